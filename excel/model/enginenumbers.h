#pragma once
// Number conversions and arithmetic helpers of the engine. Text is read and written with an
// explicit set of regional settings, never with the C locale.

#include "excel/model/engineformatsettings.h"
#include "excel/model/engineobject.h"

#include <QString>
#include <cstdint>

namespace xls {

// Optional blanks, a sign, digits with at most one decimal separator, an optional exponent;
// the result is finite. False for anything else.
bool TryParseDecimalText(const QString& text, QChar decimalSeparator, double& value);
// With settingsChoice 1 the current settings, else the fixed ones. Raises EConvertError.
double TextToFloat(const QString& text, int settingsChoice);
// Group separators are removed first where they stand at the group positions.
bool TryTextToFloat(const QString& text, const TEngineFormatSettings& settings, double& value);
// Deletes the thousands separators found exactly every three digits left of the decimal
// separator ("1,234,567.5" loses both, "12,34" keeps its one).
QString RemoveGroupSeparators(const QString& text, QChar thousandSeparator, QChar decimalSeparator);

QString IntToText(std::int64_t value);
// Decimal text with optional leading blanks and a sign; raises EConvertError otherwise or
// when the value does not fit.
std::int32_t TextToInt(const QString& text);
std::int64_t TextToInt64(const QString& text);

int CompareIntegers(std::int64_t a, std::int64_t b);
int CompareBytes(std::uint8_t a, std::uint8_t b);
// Equal within |a - b| <= max(1E-12, 1E-12 * the smaller magnitude).
int CompareDoubles(double a, double b);
bool ObjectsEqual(const TEngineObject* a, const TEngineObject* b);
bool IsInfiniteDouble(double x);
double FloorDouble(double x);
// The remainder with the sign of x: y * frac(x / y).
double FModDouble(double x, double y);
// Halves go to the even neighbour; computed in extended precision.
double RoundHalfEven(double x);
// digits decimals (negative: tens, hundreds...); outside -20..20 raises ERangeError.
double RoundToDigits(double x, int digits);
// RoundHalfEven as an integer; values beyond the 32-bit range saturate and NaN gives 0, so a
// stored code of any size reads back without undefined conversion.
std::int32_t RoundHalfEvenToInt(double x);
double RoundTo8Decimals(double x);
double TruncDouble(double x);

// The general form: the shortest text of at most precision significant digits, fixed
// notation unless the decimal exponent passes precision or the value is below 1E-4, then
// "d.dddE-n" with at least minExponentDigits exponent digits (no "+").
QString FloatToTextGeneral(double x, int precision, int minExponentDigits, QChar decimalSeparator);
// "d.dddE+n": at most precision significant digits, trailing zeros dropped, at least
// minExponentDigits exponent digits, "+" before a positive exponent when asked.
QString FloatToTextScientific(double x, int precision, int minExponentDigits, bool plusSign,
                              QChar decimalSeparator);
// The general form with "E+" for positive exponents ("1.5E+10", "1.5E-10").
QString FloatToTextWithExponentSign(double x, int precision, int digits,
                                    const TEngineFormatSettings& settings);

}  // namespace xls
