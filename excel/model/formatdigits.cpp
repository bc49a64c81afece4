#include "excel/model/formatdigits.h"

#include <charconv>
#include <cmath>

namespace xls {

TDecimalExpansion DecimalExpansion(double x) {
  TDecimalExpansion e;
  e.Negative = std::signbit(x);
  if (x == 0 || !std::isfinite(x)) return e;
  char buf[64];
  // 17 digits after the first: the correctly rounded 18 significant digits.
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 17);
  const std::string sci(buf, ptr);
  const std::size_t epos = sci.find('e');
  int exp10 = 0;
  std::from_chars(sci.data() + epos + 1 + (sci[epos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exp10);
  for (std::size_t i = 0; i < epos; ++i)
    if (sci[i] != '.') e.Digits.push_back(sci[i]);
  e.Exponent = exp10 + 1;
  while (!e.Digits.empty() && e.Digits.back() == '0') e.Digits.pop_back();
  return e;
}

void RoundExpansion(TDecimalExpansion& e, int significant, int decimals) {
  int keep = significant;
  if (decimals >= 0 && e.Exponent + decimals < keep) keep = e.Exponent + decimals;
  if (keep < 0) {
    e.Digits.clear();
    return;
  }
  if (int(e.Digits.size()) <= keep) return;
  const bool up = e.Digits[std::size_t(keep)] >= '5';
  e.Digits.resize(std::size_t(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && e.Digits[std::size_t(i)] == '9') {
      e.Digits[std::size_t(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++e.Digits[std::size_t(i)];
    } else {
      e.Digits.insert(e.Digits.begin(), '1');
      ++e.Exponent;
      if (int(e.Digits.size()) > significant) e.Digits.pop_back();
    }
  }
  while (!e.Digits.empty() && e.Digits.back() == '0') e.Digits.pop_back();
}

namespace {

// The shortest digits that read back as x. When they need no rounding at the kept digits they
// are what rounding the 18-digit expansion gives: they lie within half a unit of the double's
// last bit of x (2^-53 of it), and the kept digits of at most 15 places are spaced at least
// 10^-15 of x apart, so the 18-digit expansion rounds to them and never lands on a half. That
// holds for every value a statement amount or a date serial takes, and spares the dear
// 18-digit expansion for all but the numbers that really round.
bool ShortestExpansion(double x, int significant, int decimals, int scale, TDecimalExpansion& e) {
  // Subnormal doubles carry fewer bits, so their shortest digits may be too coarse.
  if ((x != 0 && !std::isnormal(x)) || significant > 15) return false;
  e.Negative = std::signbit(x);
  e.Digits.clear();
  e.Exponent = 0;
  if (x == 0) return true;
  char buf[32];
  const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  if (ec != std::errc()) return false;
  const char* p = buf;
  char digits[24];
  int n = 0;
  for (; p < ptr && *p != 'e'; ++p)
    if (*p != '.') digits[n++] = *p;
  if (p == ptr) return false;
  ++p;
  if (p < ptr && *p == '+') ++p;
  int exp10 = 0;
  if (std::from_chars(p, ptr, exp10).ec != std::errc()) return false;
  while (n > 0 && digits[n - 1] == '0') --n;
  const int exponent = exp10 + 1 - scale;
  if (n > significant || (decimals >= 0 && n > exponent + decimals)) return false;
  e.Digits.assign(digits, static_cast<std::size_t>(n));
  e.Exponent = exponent;
  return true;
}

}  // namespace

TDecimalExpansion RoundedExpansion(double x, int significant, int decimals, int scale) {
  TDecimalExpansion e;
  if (ShortestExpansion(x, significant, decimals, scale, e)) return e;
  e = DecimalExpansion(x);
  if (!e.Digits.empty()) e.Exponent -= scale;
  RoundExpansion(e, significant, decimals);
  return e;
}

int GeneralFloatChars(double x, int precision, char16_t decimalSeparator, bool exponentPlus, char16_t* out) {
  const TDecimalExpansion e = RoundedExpansion(x, precision, -1, 0);
  char16_t* p = out;
  if (e.Digits.empty()) {
    *p++ = u'0';
    return 1;
  }
  if (e.Negative) *p++ = u'-';
  const int n = int(e.Digits.size());
  auto digits = [&](int from, int to) {
    for (int i = from; i < to; ++i) *p++ = char16_t(e.Digits[std::size_t(i)]);
  };
  if (e.Exponent >= -3 && e.Exponent <= precision) {
    if (e.Exponent <= 0) {
      *p++ = u'0';
      *p++ = decimalSeparator;
      for (int i = 0; i < -e.Exponent; ++i) *p++ = u'0';
      digits(0, n);
    } else {
      for (int i = 0; i < e.Exponent; ++i) *p++ = i < n ? char16_t(e.Digits[std::size_t(i)]) : u'0';
      if (n > e.Exponent) {
        *p++ = decimalSeparator;
        digits(e.Exponent, n);
      }
    }
    return int(p - out);
  }
  digits(0, 1);
  if (n > 1) {
    *p++ = decimalSeparator;
    digits(1, n);
  }
  const int exp10 = e.Exponent - 1;
  *p++ = u'E';
  if (exp10 < 0)
    *p++ = u'-';
  else if (exponentPlus)
    *p++ = u'+';
  char buf[16];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::abs(exp10));
  for (const char* c = buf; c < end; ++c) *p++ = char16_t(*c);
  return int(p - out);
}

QString GeneralFloatText(double x, int precision, QChar decimalSeparator, bool exponentPlus) {
  char16_t text[kGeneralFloatChars];
  const int n = GeneralFloatChars(x, precision, decimalSeparator.unicode(), exponentPlus, text);
  return QString(reinterpret_cast<const QChar*>(text), n);
}

std::string FixedFloatText(double x, int decimals) { return FixedScaledText(x, 0, decimals); }

std::string FixedScaledText(double x, int scale, int decimals) {
  const TDecimalExpansion e = RoundedExpansion(x, 15, decimals, scale);
  std::string out;
  const int n = int(e.Digits.size());
  if (n == 0 || e.Exponent <= 0) {
    out.push_back('0');
  } else {
    for (int i = 0; i < e.Exponent; ++i) out.push_back(i < n ? e.Digits[std::size_t(i)] : '0');
  }
  if (decimals > 0) {
    out.push_back('.');
    for (int k = 1; k <= decimals; ++k) {
      const int i = e.Exponent + k - 1;  // index in Digits of the k-th decimal
      out.push_back(i >= 0 && i < n ? e.Digits[std::size_t(i)] : '0');
    }
  }
  return out;
}

}  // namespace xls
