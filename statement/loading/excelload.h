#pragma once
// The main window's Excel road: the active sheet of a workbook becomes the delimited lines the
// statement import parses, as if the sheet had been saved as CSV.

#include "excel/model/xlsfile.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>

class TExcelLoad {
 public:
  TExcelLoad() = delete;

  // Empty sheet rows dropped from the text; more than this many stay.
  static constexpr int kMaxDroppedEmptyLines = 92;
  // A sheet of this many lines and more has its lines and records made in large pages.
  static constexpr std::size_t kLargePagesFromLines = 10000;

  // Opens the workbook with format detection and writes its active sheet (hidden rows and
  // columns too) as UTF-8 delimited text with the delimiter, the built-in dates year first;
  // the process short date format is restored afterwards. False, with lines empty, when the
  // workbook cannot be read; error receives the reason in a few words ("the workbook is
  // password-protected", "the workbook is damaged: " and the damage the engine found).
  // plainRows, when given, tells whether every line is one row whose cells' texts hold no
  // quote, line break, control character or odd space (U+009D, U+00A0): its only quotes are
  // those around the fields holding the delimiter, and no line needs joining or unwrapping.
  // dates1904, when given, tells whether the workbook counts its dates from 1904.
  static bool ReadSheetLines(const QString& fileName, QChar delimiter, QStringList& lines,
                             QString* error = nullptr, bool* plainRows = nullptr, bool* dates1904 = nullptr);
  // Tells whether a sheet's lines hold a statement table.
  using TTableTest = std::function<bool(const QStringList& lines)>;
  // The same, where the workbook has several sheets and holdsTable finds no table on the
  // active one (an account summary before the sheet of transactions): the first other sheet,
  // in the workbook's order, whose lines hold one. Without such a sheet, the active one.
  // Where the active sheet holds a table, the other visible sheets holding one under the
  // same title line (an account or a month a sheet), and sharing no row with it, are read
  // with it as one text in the workbook's order, each opened by its name where the name
  // gives an account number its lines do not.
  static bool ReadTableSheetLines(const QString& fileName, QChar delimiter, const TTableTest& holdsTable,
                                  QStringList& lines, QString* error = nullptr, bool* plainRows = nullptr,
                                  bool* dates1904 = nullptr);
  // The same over a workbook held in a stream, of the given format or any the detection finds.
  static bool ReadSheetLines(xls::TStream& stream, xls::TFileFormats format, QChar delimiter,
                             QStringList& lines, QString* error = nullptr, bool* plainRows = nullptr);
  // Drops the lines that are empty after trimming or hold nothing but the delimiter (or
  // commas), at most kMaxDroppedEmptyLines of them.
  static void DropEmptySheetLines(QStringList& lines, QChar delimiter);
  // Whether a sheet's line is empty in that sense.
  static bool IsEmptySheetLine(const QString& line, QChar delimiter);

 private:
  static bool ReadLinesOf(const std::function<void(xls::TXlsFile&)>& open, QChar delimiter,
                          QStringList& lines, QString* error, bool* plainRows,
                          const TTableTest& holdsTable = {}, bool* dates1904 = nullptr);
};
