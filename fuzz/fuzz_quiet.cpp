// The whole quiet conversion in memory: the first byte picks the file type (delimited text,
// OFX or QIF), the rest are the file's bytes. They are decoded and judged as the program
// does, read with the layout detection or the statement reader, and every readable record
// is written as a QBO document.

#include "statement/loading/statementtext.h"
#include "fuzz/fuzzqbo.h"
#include "statement/csv/csvconfig.h"
#include "statement/csv/csvdetection.h"
#include "statement/csv/csvlines.h"
#include "statement/csv/csvparser.h"
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/ofx/ofxparser.h"
#include "statement/loading/statementreader.h"
#include "statement/text/datehelper.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const char* const kNames[] = {"in.csv", "in.txt", "in.ofx", "in.qif"};
  const QString name = QString::fromLatin1(kNames[data[0] % 4]);
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  const QString text = TStatementText::Decode(bytes, QStringLiteral("[auto]"));
  if (!TStatementText::IsText(text)) return 0;
  QStringList lines = TStatementText::SplitLines(text);

  std::vector<TParsedTransaction*> list;
  if (name.endsWith(u".csv") || name.endsWith(u".txt")) {
    const QChar separator = DetectFieldSeparator(lines, u',');
    JoinBrokenLines(lines, separator);
    TrimLeadingEmptyLines(lines);
    if (name.endsWith(u".txt")) TStatementText::ApplyReportColumns(lines);
    TCSVConfig config;
    ResetCSVConfig(config);
    DetectCSVConfig(lines, TDateHelper::GetCurrentDateFormat(), config);
    ParseCSVLines(lines, config, nullptr, &list, {}, {}, name);
  } else {
    ParseStatementByExtension(name, lines, list, {}, QString(), QString());
  }
  WriteReadableAndFree(list);
  return 0;
}
