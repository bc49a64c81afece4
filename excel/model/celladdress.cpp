/*
 * Converts cell addresses between A1 text and numbers, and decides when a sheet name needs
 * apostrophes in a reference. Parsing runs left to right: the column reader returns the position
 * where it stopped, and the row reader must use up the rest. Both write their result only on
 * success, so a failed parse leaves the caller's value alone. The quoting check reuses the same
 * parser to spot names that read as cells.
 */
#include "excel/model/celladdress.h"

#include "excel/model/engineerrors.h"
#include "excel/model/enginenumbers.h"

namespace xls {

namespace {

bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsNameStart(QChar c) { return IsAsciiLetter(c) || c == u'_' || c == u'\\'; }
bool IsNameChar(QChar c) { return IsNameStart(c) || IsAsciiDigit(c) || c == u'?' || c == u'.'; }

// A run of name characters from i, the first one a name start; the position after it.
qsizetype PlainNameEnd(const QString& s, qsizetype i) {
  // The -1 cannot equal a text size, so IsPlainName turns down an empty name or a bad first
  // character.
  if (i >= s.size() || !IsNameStart(s[i])) return -1;
  ++i;
  while (i < s.size() && IsNameChar(s[i])) ++i;
  return i;
}

bool IsPlainName(const QString& s) {
  qsizetype i = 0;
  if (s.startsWith(u'[')) {
    // A workbook prefix "[Book.xlsx]" before the sheet name.
    const qsizetype close = s.indexOf(u']');
    if (close < 0) return false;
    for (qsizetype k = 1; k < close; ++k)
      if (!IsNameChar(s[k])) return false;
    i = close + 1;
    if (i == s.size()) return true;
  }
  return PlainNameEnd(s, i) == s.size();
}

// One part of an R1C1 reference after its letter: a number, a bracketed offset, or nothing.
bool ReadR1C1Part(const QString& s, qsizetype& i, std::int64_t& value) {
  value = 0;
  if (i < s.size() && s[i] == u'[') {
    qsizetype k = i + 1;
    const bool negative = k < s.size() && s[k] == u'-';
    if (negative) ++k;
    const qsizetype digits = k;
    // Ten digits at most keep value well inside 64 bits; an eleventh is not "]", so the check
    // below fails.
    while (k < s.size() && IsAsciiDigit(s[k]) && k - digits < 10)
      value = value * 10 + (s[k++].unicode() - u'0');
    if (k == digits || k >= s.size() || s[k] != u']') return false;
    if (negative) value = -value;
    i = k + 1;
    return true;
  }
  const qsizetype digits = i;
  while (i < s.size() && IsAsciiDigit(s[i]) && i - digits < 10)
    value = value * 10 + (s[i++].unicode() - u'0');
  // No digits at all is accepted with value 0; a digit left over after ten is not.
  return !(i < s.size() && IsAsciiDigit(s[i]));
}

bool LooksLikeR1C1(const QString& s) {
  qsizetype i = 0;
  bool hasRow = false, hasCol = false;
  std::int64_t row = 0, col = 0;
  if (i < s.size() && (s[i] == u'R' || s[i] == u'r')) {
    ++i;
    if (!ReadR1C1Part(s, i, row)) return false;
    hasRow = true;
  }
  if (i < s.size() && (s[i] == u'C' || s[i] == u'c')) {
    ++i;
    if (!ReadR1C1Part(s, i, col)) return false;
    hasCol = true;
  }
  if ((!hasRow && !hasCol) || i != s.size()) return false;
  // The row decides when both parts are there: "R2C3" is tested on 2. A bare "R" gives 0 and
  // fails, so QuoteSheetName compares the single letters itself.
  const std::int64_t decisive = hasRow ? row : col;
  return decisive >= 1 && decisive <= kMaxRowCount;
}

}  // namespace

TCellAddress TCellAddress::Create(std::int32_t row, std::int32_t col) {
  TCellAddress a;
  a.Row = row;
  a.Col = col;
  return a;
}

void TCellAddress::SetRow(std::int32_t row) {
  if (row < 0 || row > kMaxRowCount) RaiseCoreError(3, {row});
  Row = row;
}

void TCellAddress::SetCol(std::int32_t col) {
  if (col < 0 || col > kMaxColCount) RaiseCoreError(4, {col});
  Col = col;
}

QString TCellAddress::ToString() const {
  QString out;
  if (!Sheet.isEmpty()) out += QuoteSheetName(Sheet) + u'!';
  if (ColAbsolute) out += u'$';
  out += ColumnIndexToLetters(Col);
  if (RowAbsolute) out += u'$';
  out += IntToText(Row);
  return out;
}

bool TCellAddress::TryParseA1(QStringView text, TCellAddress& address) {
  // "$B$3" runs: i is 1 after the dollar, column 2 leaves i at 2, the second dollar makes it 3,
  // row 3.
  TCellAddress parsed;
  qsizetype i = 0;
  parsed.ColAbsolute = text.startsWith(u'$');
  if (parsed.ColAbsolute) ++i;
  std::int32_t column = 0;
  i = ColumnLettersToIndex(text, i, false, column);
  if (i < 0) return false;
  parsed.Col = column;
  parsed.RowAbsolute = i < text.size() && text[i] == u'$';
  if (parsed.RowAbsolute) ++i;
  std::int32_t row = 0;
  if (RowDigitsToIndex(text, i, row) < 0) return false;
  parsed.Row = row;
  address = parsed;
  return true;
}

qsizetype ColumnLettersToIndex(QStringView text, qsizetype start, bool allowDollar, std::int32_t& column) {
  std::int32_t value = 0;
  qsizetype i = start;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'$' && allowDollar) continue;
    const char16_t upper = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c.unicode() - 32) : c.unicode();
    if (upper < u'A' || upper > u'Z') break;
    if (i - start > kMaxColumnLetters) return -1;
    // Letters count 1 to 26 with no zero: "XFD" runs 24, 24 * 26 + 6 = 630, 630 * 26 + 4 = 16,384.
    value = value * 26 + (upper - u'A' + 1);
  }
  if (value < 1 || value > kMaxColCount) return -1;
  column = value;
  return i;
}

qsizetype RowDigitsToIndex(QStringView text, qsizetype start, std::int32_t& row) {
  std::int32_t value = 0;
  for (qsizetype i = start; i < text.size(); ++i) {
    if (!IsAsciiDigit(text[i])) return -1;
    value = value * 10 + (text[i].unicode() - u'0');
    // Checked after each digit, so value cannot overflow on a long text. Leading zeros pass: "01"
    // is row 1.
    if (value > kMaxRowCount) return -1;
  }
  if (value < 1) return -1;
  row = value;
  return text.size();
}

QString ColumnIndexToLetters(std::int32_t column) {
  QString letters;
  while (column > 0) {
    // Column 28 gives 27 % 26 = 1, "B", then 27 / 26 = 1, "A": the text is "AB".
    letters.prepend(QChar(static_cast<char16_t>(u'A' + (column - 1) % 26)));
    column = (column - 1) / 26;
  }
  return letters;
}

QString QuoteSheetName(const QString& name) {
  TCellAddress unused;
  const QString upper = name.toUpper();
  // A plain name can still read as something else: "AB12" is a cell, "R2C3" an R1C1 reference.
  const bool quote = !IsPlainName(name) || TCellAddress::TryParseA1(name, unused) || LooksLikeR1C1(name) ||
                     name == u"R" || name == u"r" || name == u"C" || name == u"c" || upper == u"TRUE" ||
                     upper == u"FALSE";
  if (!quote) return name;
  QString inner = name;
  inner.replace(u'\'', QStringLiteral("''"));
  return u'\'' + inner + u'\'';
}

}  // namespace xls
