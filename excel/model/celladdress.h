#pragma once
// A cell address with its A1 text form ("$B$3", "'My Sheet'!C5"), and the parsing of column
// letters and row digits the XLSX cell reader places cells with. Rows and columns are
// 1-based.

#include "excel/model/cellrange.h"

#include <QString>
#include <cstdint>

namespace xls {

struct TCellAddress {
  std::int32_t Row = 0;
  std::int32_t Col = 0;
  bool RowAbsolute = false;
  bool ColAbsolute = false;
  QString Sheet;  // empty: the current sheet

  static TCellAddress Create(std::int32_t row, std::int32_t col);
  // 0 .. 1,048,576 and 0 .. 16,384; other values raise core errors 3 and 4 and leave the
  // address as it was.
  void SetRow(std::int32_t row);
  void SetCol(std::int32_t col);
  QString ToString() const;
  // Letters of either case, "$" before the letters and before the digits, nothing after.
  static bool TryParseA1(QStringView text, TCellAddress& address);
};

// The position after the column letters read from start, or -1 when there are none, more
// than 3, or they pass XFD; "$" is skipped where allowed.
qsizetype ColumnLettersToIndex(QStringView text, qsizetype start, bool allowDollar, std::int32_t& column);
// The end of the text when everything from start is a row number 1 .. 1,048,576, else -1.
qsizetype RowDigitsToIndex(QStringView text, qsizetype start, std::int32_t& row);
// 1 "A", 26 "Z", 27 "AA", 16,384 "XFD"; the empty text below 1.
QString ColumnIndexToLetters(std::int32_t column);
// The sheet name as a reference prefix writes it: unchanged when it is a plain name, else in
// apostrophes with inner ones doubled (also when it could be read as a cell reference or a
// boolean).
QString QuoteSheetName(const QString& name);

}  // namespace xls
