#pragma once
// The string routines the system was written against, with their semantics: positions are
// 1-based UTF-16 code units, upper-casing is per code unit (ASCII-only where the name says
// so), and number parsing never consults the C locale.

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>

// ASCII-only upper and lower case (UpperCase, LowerCase) and per-code-unit case
// (AnsiUpperCase, AnsiLowerCase: QChar::toUpper on each unit, so lengths never change).
QString UpperCase(const QString& s);
QString LowerCase(const QString& s);
QString AnsiUpperCase(const QString& s);
QString AnsiLowerCase(const QString& s);
// Case-ignoring comparisons, ASCII-only (SameText, CompareText) and per code unit (Ansi...).
bool SameText(const QString& a, const QString& b);
int CompareText(const QString& a, const QString& b);
bool AnsiSameText(const QString& a, const QString& b);
int AnsiCompareText(const QString& a, const QString& b);

// 1-based position of sub in s at or after offset, 0 when absent (or sub is empty).
int Pos(const QString& sub, const QString& s, int offset = 1);
// As Pos, comparing per-code-unit upper case.
int PosText(const QString& sub, const QString& s, int offset = 1);
// Count code units from 1-based index; out-of-range parts are clipped.
QString Copy(const QString& s, int index, int count);
// Removes count units at 1-based index.
void Delete(QString& s, int index, int count);
void Insert(const QString& sub, QString& s, int index);

// Trim removes leading and trailing characters up to and including ' ' (controls too).
QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);

enum TReplaceFlag : unsigned { rfReplaceAll = 1, rfIgnoreCase = 2 };
// Replaces the first (or every) occurrence of oldPattern; rfIgnoreCase compares per-code-unit
// upper case. An empty pattern leaves s as it is.
QString StringReplace(const QString& s, const QString& oldPattern, const QString& newPattern, unsigned flags);

bool StartsText(const QString& sub, const QString& s);   // per-code-unit case-ignoring
bool EndsText(const QString& sub, const QString& s);
bool ContainsText(const QString& s, const QString& sub);

// Integers as the run time's Val reads them: optional leading blanks, a sign, decimal
// digits or hexadecimal after "$", "0x" or "0X"; no trailing characters; no overflow.
bool TryStrToInt(const QString& s, int& value);
bool TryStrToInt64(const QString& s, std::int64_t& value);
int StrToIntDef(const QString& s, int def);
std::int64_t StrToInt64Def(const QString& s, std::int64_t def);

// Floats with an explicit decimal separator: optional blanks around, a sign, digits with at
// most one decimal separator, an optional exponent. No thousands separators, no "inf", "nan"
// or hexadecimal forms; the result is finite.
bool TryStrToFloat(const QString& s, double& value, QChar decimalSeparator);
// As above with FormatSettings().DecimalSeparator.
bool TryStrToFloat(const QString& s, double& value);
double StrToFloatDef(const QString& s, double def, QChar decimalSeparator);

// The shortest decimal text that reads back as the same double ("0.1", "1E20", "-2.5"),
// with the given decimal separator.
QString FloatToStrShortest(double v, QChar decimalSeparator = u'.');
// The run time's FloatToStr: 15 significant digits, general format, with
// FormatSettings().DecimalSeparator.
QString FloatToStr(double v);
QString IntToStr(std::int64_t v);

// Splits on a single character, keeping empty fields.
QStringList SplitString(const QString& s, QChar separator);
