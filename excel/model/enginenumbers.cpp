#include "excel/model/enginenumbers.h"

#include "excel/model/rtlexceptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace xls {

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// The decimal digits of |x| rounded to at most precision significant digits, without
// trailing zeros, and the decimal exponent e so that |x| = 0.d1d2... * 10^e.
void DecimalDigits(double x, int precision, std::string& digits, int& exponent) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::scientific);
  std::string text(buffer, result.ptr);
  auto mantissaDigits = [](const std::string& t) {
    std::string d;
    for (char c : t) {
      if (c == 'e') break;
      if (c >= '0' && c <= '9') d += c;
    }
    return d;
  };
  if (static_cast<int>(mantissaDigits(text).size()) > precision) {
    result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::scientific,
                           precision - 1);
    text.assign(buffer, result.ptr);
  }
  digits = mantissaDigits(text);
  const auto ePos = text.find('e');
  int e10 = 0;
  std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0), text.data() + text.size(), e10);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  exponent = e10 + 1;
}

}  // namespace

bool TryParseDecimalText(const QString& text, QChar decimalSeparator, double& value) {
  qsizetype i = 0, end = text.size();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;
  std::string ascii;
  ascii.reserve(static_cast<std::size_t>(end - i));
  if (i < end && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') ascii += '-';
    ++i;
  }
  int mantissaDigits = 0;
  bool seenSeparator = false;
  for (; i < end; ++i) {
    const QChar c = text[i];
    if (c >= u'0' && c <= u'9') {
      ascii += static_cast<char>(c.unicode());
      ++mantissaDigits;
    } else if (c == decimalSeparator && !seenSeparator) {
      ascii += '.';
      seenSeparator = true;
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return false;
  if (i < end && (text[i] == u'e' || text[i] == u'E')) {
    ascii += 'e';
    ++i;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
      if (text[i] == u'-') ascii += '-';
      ++i;
    }
    int exponentDigits = 0;
    for (; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i, ++exponentDigits)
      ascii += static_cast<char>(text[i].unicode());
    if (exponentDigits == 0) return false;
  }
  if (i != end) return false;
  double v = 0;
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
  if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size() || !std::isfinite(v))
    return false;
  value = v;
  return true;
}

double TextToFloat(const QString& text, int settingsChoice) {
  const TEngineFormatSettings& settings =
      settingsChoice == 1 ? CurrentFormatSettings() : FixedFormatSettings();
  double value = 0;
  if (!TryParseDecimalText(text, settings.Active().DecimalSeparator, value))
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
  return value;
}

QString RemoveGroupSeparators(const QString& text, QChar thousandSeparator, QChar decimalSeparator) {
  QString s = text;
  // 1-based positions, as the rule is stated.
  qsizetype p = s.indexOf(decimalSeparator) + 1;
  if (p == 0) p = s.size() + 1;
  for (;;) {
    const qsizetype q = p - 4;
    if (q < 1) break;
    if (s[q - 1] == thousandSeparator && q > 1) {
      s.remove(q - 1, 1);
      p = q;
    } else {
      p -= 3;
    }
  }
  return s;
}

bool TryTextToFloat(const QString& text, const TEngineFormatSettings& settings, double& value) {
  const TFormatSettings& s = settings.Active();
  QString work = text;
  if (!s.ThousandSeparator.isNull() && work.size() > 3)
    work = RemoveGroupSeparators(work, s.ThousandSeparator, s.DecimalSeparator);
  return TryParseDecimalText(work, s.DecimalSeparator, value);
}

QString IntToText(std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::int64_t TextToInt64(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  std::string ascii;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') ascii += '-';
    ++i;
  }
  const qsizetype firstDigit = i;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    ascii += static_cast<char>(text[i].unicode());
  std::int64_t value = 0;
  if (i == firstDigit || i != text.size() ||
      std::from_chars(ascii.data(), ascii.data() + ascii.size(), value).ec != std::errc())
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return value;
}

std::int32_t TextToInt(const QString& text) {
  const std::int64_t value = TextToInt64(text);
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return static_cast<std::int32_t>(value);
}

int CompareIntegers(std::int64_t a, std::int64_t b) { return (a > b) - (a < b); }
int CompareBytes(std::uint8_t a, std::uint8_t b) { return (a > b) - (a < b); }

int CompareDoubles(double a, double b) {
  const double tolerance = std::max(1e-12, 1e-12 * std::min(std::fabs(a), std::fabs(b)));
  if (std::fabs(a - b) <= tolerance) return 0;
  return a < b ? -1 : 1;
}

bool ObjectsEqual(const TEngineObject* a, const TEngineObject* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return a->Equals(b);
}

bool IsInfiniteDouble(double x) { return std::isinf(x); }
double FloorDouble(double x) { return std::floor(x); }

double FModDouble(double x, double y) {
  const long double q = static_cast<long double>(x) / y;
  return static_cast<double>(y * (q - std::trunc(q)));
}

double RoundHalfEven(double x) {
  // nearbyint rounds with the current mode, which the program never changes from
  // round-to-nearest-even.
  return static_cast<double>(std::nearbyint(static_cast<long double>(x)));
}

std::int32_t RoundHalfEvenToInt(double x) {
  if (std::isnan(x)) return 0;
  const double r = RoundHalfEven(x);
  if (r <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (r >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(r);
}

double RoundToDigits(double x, int digits) {
  if (digits < -20 || digits > 20) throw ERangeError();
  if (digits == 0) return RoundHalfEven(x);
  // Powers of ten up to 1E20 are exact in extended precision, so scale by multiplying for
  // decimals and by dividing for tens.
  long double factor = 1;
  for (int i = 0; i < std::abs(digits); ++i) factor *= 10;
  if (digits > 0) return static_cast<double>(std::nearbyint(static_cast<long double>(x) * factor) / factor);
  return static_cast<double>(std::nearbyint(static_cast<long double>(x) / factor) * factor);
}

double RoundTo8Decimals(double x) { return RoundToDigits(x, 8); }
double TruncDouble(double x) { return std::trunc(x); }

QString FloatToTextGeneral(double x, int precision, int minExponentDigits, QChar decimalSeparator) {
  if (std::isnan(x)) return QStringLiteral("NAN");
  if (std::isinf(x)) return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (x == 0) return QStringLiteral("0");
  precision = std::clamp(precision, 1, 17);
  minExponentDigits = std::clamp(minExponentDigits, 0, 4);
  std::string digits;
  int exponent = 0;
  DecimalDigits(x, precision, digits, exponent);
  QString out;
  if (x < 0) out += u'-';
  const int n = static_cast<int>(digits.size());
  if (exponent > precision || exponent < -3)
    return FloatToTextScientific(x, precision, minExponentDigits, false, decimalSeparator);
  if (exponent <= 0) {
    out += u'0';
    out += decimalSeparator;
    out += QString(-exponent, u'0');
    out += QString::fromLatin1(digits.data(), n);
  } else if (n <= exponent) {
    out += QString::fromLatin1(digits.data(), n);
    out += QString(exponent - n, u'0');
  } else {
    out += QString::fromLatin1(digits.data(), exponent);
    out += decimalSeparator;
    out += QString::fromLatin1(digits.data() + exponent, n - exponent);
  }
  return out;
}

QString FloatToTextScientific(double x, int precision, int minExponentDigits, bool plusSign,
                              QChar decimalSeparator) {
  if (!std::isfinite(x) || x == 0)
    return FloatToTextGeneral(x, precision, minExponentDigits, decimalSeparator);
  precision = std::clamp(precision, 1, 17);
  minExponentDigits = std::clamp(minExponentDigits, 0, 4);
  std::string digits;
  int exponent = 0;
  DecimalDigits(x, precision, digits, exponent);
  QString out;
  if (x < 0) out += u'-';
  out += QChar(digits[0]);
  if (digits.size() > 1) {
    out += decimalSeparator;
    out += QString::fromLatin1(digits.data() + 1, static_cast<qsizetype>(digits.size()) - 1);
  }
  out += u'E';
  const int e = exponent - 1;
  if (e < 0)
    out += u'-';
  else if (plusSign)
    out += u'+';
  const QString exponentText = IntToText(std::abs(e));
  out += QString(std::max<qsizetype>(0, minExponentDigits - exponentText.size()), u'0') + exponentText;
  return out;
}

QString FloatToTextWithExponentSign(double x, int precision, int digits,
                                    const TEngineFormatSettings& settings) {
  QString text = FloatToTextGeneral(x, precision, digits, settings.Active().DecimalSeparator);
  const qsizetype e = text.indexOf(u'E');
  if (e >= 0 && e + 1 < text.size() && text[e + 1].isDigit()) text.insert(e + 1, u'+');
  return text;
}

}  // namespace xls
