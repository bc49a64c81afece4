#include "excel/model/quicknumbertext.h"

#include "excel/model/formatdigits.h"

#include <cmath>
#include <cstdint>

namespace xls {

namespace {

// Below this magnitude x × 100 lies under 2^40, so the product is off by less than 2^-12 and
// the rounding of the shown digits is decided safely away from a half.
constexpr double kMaxQuickFixed = 1e10;
// How near a half (in units of the last shown digit) the quick rounding gives way.
constexpr double kHalfMargin = 1e-3;

// The decimal digits of v into digits, the lowest first (at least one); their count.
int LowDigitsFirst(std::uint64_t v, char16_t* digits) {
  int n = 0;
  do {
    digits[n++] = char16_t(u'0' + v % 10);
    v /= 10;
  } while (v != 0);
  return n;
}

}  // namespace

TQuickNumberFormat TQuickNumberFormat::For(const QString& format) {
  TQuickNumberFormat quick;
  if (format.isEmpty()) {
    quick.FKind = TKind::General;
  } else if (format == u"0" || format == u"0.00" || format == u"#,##0" || format == u"#,##0.00") {
    quick.FKind = TKind::Fixed;
    quick.FGrouped = format.startsWith(u'#');
    quick.FDecimals = format.endsWith(u".00") ? 2 : 0;
  }
  return quick;
}

int TQuickNumberFormat::Render(double x, const TFormatSettings& settings, char16_t* out) const {
  if (!std::isfinite(x) || x == 0) return 0;
  const double a = std::fabs(x);
  if (FKind == TKind::General) {
    // A whole number of up to 11 digits shows all of them, as the general rendering below
    // would: its precision covers every digit. References and counts are such numbers.
    if (a < 1E11 && a == std::floor(a)) {
      char16_t digits[12];
      int n = LowDigitsFirst(static_cast<std::uint64_t>(a), digits);
      char16_t* p = out;
      if (x < 0) *p++ = u'-';
      while (n > 0) *p++ = digits[--n];
      return int(p - out);
    }
    const int precision = a < 1E10 ? 10 : a < 1E11 ? 11 : 6;
    return GeneralFloatChars(x, precision, settings.DecimalSeparator.unicode(), true, out);
  }
  if (FKind != TKind::Fixed || a >= kMaxQuickFixed) return 0;
  // Half up on the stored double's digits: the scaled value is exact enough to decide it
  // unless it lies next to a half, where the full expansion decides (2.675 shows 2.67).
  const double scaled = FDecimals == 2 ? a * 100 : a;
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) < kHalfMargin) return 0;
  const auto units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  char16_t digits[24];
  const int n = LowDigitsFirst(FDecimals == 2 ? units / 100 : units, digits);
  char16_t* p = out;
  // All digits zero shows no minus.
  if (x < 0 && units != 0) *p++ = u'-';
  const bool separate = FGrouped && !settings.ThousandSeparator.isNull();
  for (int i = n - 1; i >= 0; --i) {
    *p++ = digits[i];
    if (separate && i > 0 && i % 3 == 0) *p++ = settings.ThousandSeparator.unicode();
  }
  if (FDecimals == 2) {
    *p++ = settings.DecimalSeparator.unicode();
    *p++ = char16_t(u'0' + units % 100 / 10);
    *p++ = char16_t(u'0' + units % 10);
  }
  return int(p - out);
}

}  // namespace xls
