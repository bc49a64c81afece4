#pragma once
// Decimal digits of doubles as the number-format engine needs them. Every rounding works on
// the 18-significant-digit decimal expansion of the stored double and rounds half up at the
// last kept digit, so 2.675 (stored as 2.67499999999999982...) gives "2.67" with two
// decimals while 0.005 (stored as 0.00500000000000000010...) gives "0.01".

#include <QChar>
#include <QString>
#include <string>

namespace xls {

// value = 0.Digits × 10^Exponent; Digits holds no leading zero, and is empty for zero.
struct TDecimalExpansion {
  std::string Digits;
  int Exponent = 0;
  bool Negative = false;
};

// The 18-digit expansion of a finite double.
TDecimalExpansion DecimalExpansion(double x);

// Rounds half up so that at most `significant` digits remain and no digit lies beyond
// `decimals` places after the point (when decimals >= 0); trailing zeros are dropped.
void RoundExpansion(TDecimalExpansion& e, int significant, int decimals);

// The expansion of x / 10^scale rounded as RoundExpansion does, made from the shortest
// digits where they need no rounding (the same digits, found faster).
TDecimalExpansion RoundedExpansion(double x, int significant, int decimals, int scale);

// The general form: x rounded to `precision` significant digits, trailing zeros dropped,
// fixed notation when the number of integer digits lies in -3..precision, else one digit,
// the rest after the separator, "E", the exponent's sign ("+" only with exponentPlus) and
// the exponent without leading zeros. x must be finite.
QString GeneralFloatText(double x, int precision, QChar decimalSeparator, bool exponentPlus);
// The same text into `out`, which holds at least kGeneralFloatChars units (precision at most
// 17); gives the number of units written.
constexpr int kGeneralFloatChars = 48;
int GeneralFloatChars(double x, int precision, char16_t decimalSeparator, bool exponentPlus, char16_t* out);

// The fixed-point text of a finite, non-negative x with `decimals` decimals (0..15) and at
// most 15 significant digits, with "." as the point ("0.50", "1234", "0.00"). Integer digits
// beyond the 15th are written as zeros, never in scientific form.
std::string FixedFloatText(double x, int decimals);
// The same for x / 10^scale, the division done on the decimal digits so that it is exact.
std::string FixedScaledText(double x, int scale, int decimals);

}  // namespace xls
