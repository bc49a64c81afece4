#pragma once
// The program's workbook road over the fuzz input: the active sheet becomes delimited lines,
// which take the statement step (separator, broken lines, empty rows, layout detection, rows
// to transactions) and are written as a QBO document.

#include "statement/loading/excelload.h"
#include "fuzz/fuzzqbo.h"
#include "fuzz/fuzzsupport.h"
#include "statement/csv/csvconfig.h"
#include "statement/csv/csvdetection.h"
#include "statement/csv/csvlines.h"
#include "statement/csv/csvparser.h"
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/ofx/ofxparser.h"
#include "statement/text/datehelper.h"

#include <QStringList>

#include <vector>

inline void ConvertWorkbook(const std::uint8_t* data, std::size_t size, xls::TFileFormats format) {
  auto stream = FuzzStream(data, size);
  QStringList lines;
  if (!TExcelLoad::ReadSheetLines(*stream, format, u',', lines)) return;
  const QChar separator = DetectFieldSeparator(lines, u',');
  JoinBrokenLines(lines, separator);
  TrimLeadingEmptyLines(lines);
  TExcelLoad::DropEmptySheetLines(lines, separator);
  TCSVConfig config;
  ResetCSVConfig(config);
  DetectCSVConfig(lines, TDateHelper::GetCurrentDateFormat(), config);
  std::vector<TParsedTransaction*> list;
  ParseCSVLines(lines, config, nullptr, &list, {}, {}, QStringLiteral("in.xlsx"));
  WriteReadableAndFree(list);
}
