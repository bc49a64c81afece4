#include "platform/pictureformat.h"

#include "platform/datetime.h"
#include "platform/textutil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Appends v in decimal, zero-padded to width.
void AppendDigits(QString& out, long long v, int width) {
  char buf[32];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  for (int pad = width - static_cast<int>(ptr - buf); pad > 0; --pad) out.append(u'0');
  for (const char* c = buf; c < ptr; ++c) out.append(QChar::fromLatin1(*c));
}

// Picture letters are ASCII; other code units are never letters of a picture.
QChar AsciiUpper(QChar c) {
  const char16_t u = c.unicode();
  return u >= u'a' && u <= u'z' ? QChar(char16_t(u - 32)) : c;
}

// ---------------------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------------------

// The decimal digits of |value| with the position of the decimal point: value equals
// 0.d1d2d3... * 10^point. Digits hold no leading zeros; an all-zero value has no digits.
struct Decimal {
  std::string digits;
  int point = 0;

  bool IsZero() const { return digits.empty(); }
};

// The shortest round-trip digits of |value|, so that rounding works on the number as it
// was written (1.005) rather than on its binary neighbour (1.00499999999999989...).
Decimal ShortestDigits(double value) {
  Decimal d;
  if (value == 0) return d;
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  const char* e = std::find(buf, ptr, 'e');
  for (const char* c = buf; c < e; ++c)
    if (*c != '.') d.digits.push_back(*c);
  int exponent = 0;
  std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), ptr, exponent);
  d.point = exponent + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps `keep` digits (counted from the first one), rounding half away from zero.
void RoundToDigits(Decimal& d, int keep) {
  if (keep < 0) {
    d.digits.clear();
    d.point = 0;
    return;
  }
  if (static_cast<int>(d.digits.size()) <= keep) return;
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') {
      d.digits[i] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.point = 0;
}

// Rounds to `decimals` places after the decimal point.
void RoundToDecimals(Decimal& d, int decimals) {
  if (d.IsZero()) return;
  RoundToDigits(d, d.point + decimals);
}

// What one picture section asks for.
struct Section {
  QString text;
  int intPlaces = 0;      // digit placeholders before the point
  int intZeros = 0;       // integer digits always written (from the first "0" on)
  int fracZeros = 0;      // fraction digits always written
  int fracPlaces = 0;     // fraction digits at most
  bool grouping = false;  // "," before the point
  bool hasPoint = false;
  bool scientific = false;
  bool anyDigits = false;
  // Only digit placeholders and at most one point ("0.00", "#0.##"), after a prefix of
  // minus signs written as they stand ("-0.00").
  bool plain = false;
  int prefix = 0;
};

// Splits at ";" outside quotes.
std::vector<QString> SplitSections(const QString& picture) {
  std::vector<QString> sections(1);
  QChar quote;
  for (QChar c : picture) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u';') {
      sections.emplace_back();
      continue;
    }
    sections.back().append(c);
  }
  return sections;
}

bool IsExponentAt(const QString& s, int i) {
  return (s[i] == u'E' || s[i] == u'e') && i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-');
}

Section AnalyseSection(const QString& text) {
  Section s;
  s.text = text;
  while (s.prefix < text.size() && text[s.prefix] == u'-') ++s.prefix;
  s.plain = s.prefix < text.size() && text.count(u'.') <= 1 &&
            std::all_of(text.begin() + s.prefix, text.end(),
                        [](QChar c) { return c == u'0' || c == u'#' || c == u'.'; });
  QChar quote;
  bool seenZero = false;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (IsExponentAt(text, i)) {
      s.scientific = true;
      break;  // the exponent's own zeros are not mantissa places
    } else if (c == u'0' || c == u'#') {
      s.anyDigits = true;
      if (s.hasPoint) {
        ++s.fracPlaces;
        if (c == u'0') s.fracZeros = s.fracPlaces;
      } else {
        ++s.intPlaces;
        if (c == u'0') seenZero = true;
        if (seenZero) ++s.intZeros;
      }
    } else if (c == u'.' && !s.hasPoint) {
      s.hasPoint = true;
    } else if (c == u',' && !s.hasPoint) {
      s.grouping = true;
    }
  }
  return s;
}

// The sections of the picture last used: writers print thousands of values with one
// picture, so it is analysed once.
const std::vector<Section>& AnalysedSections(const QString& picture) {
  thread_local QString cachedPicture;
  thread_local std::vector<Section> cached;
  if (cached.empty() || picture != cachedPicture) {
    cached.clear();
    const std::vector<QString> texts = SplitSections(picture);
    for (std::size_t i = 0; i < texts.size() && i < 3; ++i) cached.push_back(AnalyseSection(texts[i]));
    cachedPicture = picture;
  }
  return cached;
}

// Writes the number into the section's picture. d is already rounded for the section.
QString RenderSection(const Section& s, const Decimal& d, int exponent, const TFormatSettings& fs) {
  // Integer digits, most significant first, padded to the forced width.
  std::string intDigits;
  for (int i = 0; i < d.point; ++i)
    intDigits.push_back(i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0');
  if (static_cast<int>(intDigits.size()) < s.intZeros)
    intDigits.insert(0, std::size_t(s.intZeros - intDigits.size()), '0');
  // Fraction digits up to the section's maximum, then trailing zeros past the forced ones
  // dropped.
  std::string fracDigits;
  for (int i = 0; i < s.fracPlaces; ++i) {
    const int index = d.point + i;
    fracDigits.push_back(index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0');
  }
  while (static_cast<int>(fracDigits.size()) > s.fracZeros && fracDigits.back() == '0') fracDigits.pop_back();

  const int n = static_cast<int>(intDigits.size());
  const bool grouping = s.grouping && !s.scientific;
  QString out;
  out.reserve(s.text.size() + n + n / 3 + 2);
  // Appends the integer digit whose place (counted from the units, 0-based) is place.
  auto putIntDigit = [&](int place) {
    out.append(QChar(intDigits[n - 1 - place]));
    if (grouping && place > 0 && place % 3 == 0) out.append(fs.ThousandSeparator);
  };
  auto putAllIntDigitsFrom = [&](int lowestPlace) {
    for (int place = n - 1; place >= lowestPlace; --place) putIntDigit(place);
  };

  int intPlaceSeen = 0;
  int fracPlaceSeen = 0;
  bool intDone = false;
  bool pointPassed = false;
  QChar quote;
  const QString& t = s.text;
  for (int i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (!quote.isNull()) {
      if (c == quote)
        quote = QChar();
      else
        out.append(c);
      continue;
    }
    if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (IsExponentAt(t, i)) {
      if (!intDone && s.intPlaces == 0) {
        putAllIntDigitsFrom(0);
        intDone = true;
      }
      out.append(c);
      const bool alwaysSign = t[i + 1] == u'+';
      int width = 0;
      int j = i + 2;
      while (j < t.size() && t[j] == u'0') {
        ++width;
        ++j;
      }
      if (exponent < 0)
        out.append(u'-');
      else if (alwaysSign)
        out.append(u'+');
      AppendDigits(out, exponent < 0 ? -(long long)exponent : exponent, width);
      i = j - 1;
    } else if ((c == u'0' || c == u'#') && !pointPassed) {
      const int place = s.intPlaces - 1 - intPlaceSeen;
      if (intPlaceSeen == 0)
        putAllIntDigitsFrom(place);
      else if (place < n)
        putIntDigit(place);
      ++intPlaceSeen;
      if (intPlaceSeen == s.intPlaces) intDone = true;
    } else if (c == u'0' || c == u'#') {
      if (fracPlaceSeen < static_cast<int>(fracDigits.size())) out.append(QChar(fracDigits[fracPlaceSeen]));
      ++fracPlaceSeen;
    } else if (c == u'.' && !pointPassed) {
      if (!intDone && s.intPlaces == 0) {
        putAllIntDigitsFrom(0);
        intDone = true;
      }
      pointPassed = true;
      if (!fracDigits.empty()) out.append(fs.DecimalSeparator);
    } else if (c == u',') {
      // Grouping marker only.
    } else {
      out.append(c);
    }
  }
  return out;
}

// Formats |value| (sign handled by the caller) with one section; sets zero when the value
// rounds to zero at the section's precision.
// What RenderSection writes for a plain section: its prefix, every integer digit (at least
// the forced ones), then the point and the fraction digits when there are any. Amounts are written
// with such pictures by the thousand.
QString RenderPlain(const Section& s, const Decimal& d, const TFormatSettings& fs) {
  const int digits = static_cast<int>(d.digits.size());
  const int intCount = std::max(d.point, 0);
  const int pad = std::max(s.intZeros - intCount, 0);
  int fracCount = s.fracPlaces;
  const auto fracDigit = [&](int i) {
    const int index = d.point + i;
    return index >= 0 && index < digits ? d.digits[index] : '0';
  };
  while (fracCount > s.fracZeros && fracDigit(fracCount - 1) == '0') --fracCount;
  QString out(s.prefix + pad + intCount + (fracCount > 0 ? 1 + fracCount : 0), Qt::Uninitialized);
  QChar* at = out.data();
  for (int i = 0; i < s.prefix; ++i) *at++ = u'-';
  for (int i = 0; i < pad; ++i) *at++ = u'0';
  for (int i = 0; i < intCount; ++i) *at++ = QChar(char16_t(i < digits ? d.digits[i] : '0'));
  if (fracCount > 0) {
    *at++ = fs.DecimalSeparator;
    for (int i = 0; i < fracCount; ++i) *at++ = QChar(char16_t(fracDigit(i)));
  }
  return out;
}

QString FormatMagnitude(const Section& s, double value, const TFormatSettings& fs, bool& zero) {
  Decimal d = ShortestDigits(value);
  if (s.plain) {
    RoundToDecimals(d, s.fracPlaces);
    zero = d.IsZero();
    return RenderPlain(s, d, fs);
  }
  int exponent = 0;
  if (s.scientific) {
    const int lead = s.intPlaces > 0 ? s.intPlaces : 1;
    if (!d.IsZero()) {
      RoundToDigits(d, lead + s.fracPlaces);
      if (!d.IsZero()) {
        exponent = d.point - lead;
        d.point = lead;
      }
    }
  } else {
    RoundToDecimals(d, s.fracPlaces);
  }
  zero = d.IsZero();
  return RenderSection(s, d, exponent, fs);
}

// ---------------------------------------------------------------------------------------
// Dates
// ---------------------------------------------------------------------------------------

// How deep "c", "ddddd", "t" and friends may nest through the settings' own formats.
constexpr int kMaxDateNesting = 2;
// 1 January 0001 and 1 January 10000 as date values.
constexpr double kMinDateTime = -693593.0;
constexpr double kMaxDateTime = 2958466.0;

bool StartsWithText(const QString& s, int i, const char* word) {
  for (int k = 0; word[k]; ++k)
    if (i + k >= s.size() || AsciiUpper(s[i + k]) != QChar::fromLatin1(word[k])) return false;
  return true;
}

// Whether an am/pm marker follows position i, which puts h and hh on the 12-hour clock.
bool HasAmPmAfter(const QString& picture, int i) {
  QChar quote;
  for (int k = i; k < picture.size(); ++k) {
    const QChar c = picture[k];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == u'"' || c == u'\'') {
      quote = c;
      continue;
    }
    if (StartsWithText(picture, k, "AM/PM") || StartsWithText(picture, k, "A/P") ||
        StartsWithText(picture, k, "AMPM"))
      return true;
  }
  return false;
}

void AppendDateTime(QString& out, const QString& picture, TDateTime dt, const TFormatSettings& fs,
                    int nesting) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  DecodeDate(dt, year, month, day);
  DecodeTime(dt, hour, minute, second, msec);
  bool lastWasHour = false;
  int i = 0;
  const int size = picture.size();
  auto runLength = [&](QChar letter) {
    int k = i;
    while (k < size && AsciiUpper(picture[k]) == letter) ++k;
    return k - i;
  };
  while (i < size) {
    const QChar c = picture[i];
    const QChar u = AsciiUpper(c);
    if (c == u'"' || c == u'\'') {
      int k = i + 1;
      while (k < size && picture[k] != c) out.append(picture[k++]);
      i = k + 1;
      continue;
    }
    if (u == u'Y') {
      const int count = runLength(u);
      AppendDigits(out, count <= 2 ? year % 100 : year, count <= 2 ? 2 : 4);
      i += count;
      lastWasHour = false;
    } else if (u == u'M') {
      const int count = runLength(u);
      if (lastWasHour && count <= 2) {
        AppendDigits(out, minute, count == 1 ? 1 : 2);
      } else if (count == 1) {
        AppendDigits(out, month, 1);
      } else if (count == 2) {
        AppendDigits(out, month, 2);
      } else if (month >= 1 && month <= 12) {
        out.append(count == 3 ? fs.ShortMonthNames[month - 1] : fs.LongMonthNames[month - 1]);
      }
      i += count;
      lastWasHour = false;
    } else if (u == u'D') {
      const int count = runLength(u);
      const int weekday = DayOfWeek(dt) - 1;
      switch (count) {
        case 1:
          AppendDigits(out, day, 1);
          break;
        case 2:
          AppendDigits(out, day, 2);
          break;
        case 3:
          if (weekday >= 0 && weekday < 7) out.append(fs.ShortDayNames[weekday]);
          break;
        case 4:
          if (weekday >= 0 && weekday < 7) out.append(fs.LongDayNames[weekday]);
          break;
        case 5:
          if (nesting < kMaxDateNesting) AppendDateTime(out, fs.ShortDateFormat, dt, fs, nesting + 1);
          break;
        default:
          if (nesting < kMaxDateNesting) AppendDateTime(out, fs.LongDateFormat, dt, fs, nesting + 1);
          break;
      }
      i += count;
      lastWasHour = false;
    } else if (u == u'H') {
      const int count = runLength(u);
      int h = hour;
      if (HasAmPmAfter(picture, i + count)) {
        h = hour % 12;
        if (h == 0) h = 12;
      }
      AppendDigits(out, h, count == 1 ? 1 : 2);
      i += count;
      lastWasHour = true;
    } else if (u == u'N') {
      const int count = runLength(u);
      AppendDigits(out, minute, count == 1 ? 1 : 2);
      i += count;
      lastWasHour = false;
    } else if (u == u'S') {
      const int count = runLength(u);
      AppendDigits(out, second, count == 1 ? 1 : 2);
      i += count;
      lastWasHour = false;
    } else if (u == u'Z') {
      const int count = runLength(u);
      AppendDigits(out, msec, count == 1 ? 1 : 3);
      i += count;
      lastWasHour = false;
    } else if (u == u'T') {
      const int count = runLength(u);
      if (nesting < kMaxDateNesting)
        AppendDateTime(out, count == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, dt, fs, nesting + 1);
      i += count;
      lastWasHour = false;
    } else if (u == u'C') {
      if (nesting < kMaxDateNesting) {
        AppendDateTime(out, fs.ShortDateFormat, dt, fs, nesting + 1);
        if (hour != 0 || minute != 0 || second != 0 || msec != 0) {
          out.append(u' ');
          AppendDateTime(out, fs.LongTimeFormat, dt, fs, nesting + 1);
        }
      }
      ++i;
      lastWasHour = false;
    } else if (u == u'A' && StartsWithText(picture, i, "AMPM")) {
      out.append(hour < 12 ? fs.TimeAMString : fs.TimePMString);
      i += 4;
    } else if (u == u'A' && StartsWithText(picture, i, "AM/PM")) {
      // The marker keeps the letter case it is written in.
      const QString word = picture.mid(i + (hour < 12 ? 0 : 3), 2);
      out.append(word);
      i += 5;
    } else if (u == u'A' && StartsWithText(picture, i, "A/P")) {
      out.append(picture[i + (hour < 12 ? 0 : 2)]);
      i += 3;
    } else if (c == u'/') {
      out.append(fs.DateSeparator);
      ++i;
    } else if (c == u':') {
      out.append(fs.TimeSeparator);
      ++i;
    } else {
      out.append(c);
      ++i;
    }
  }
}

}  // namespace

QString FormatFloat(const QString& picture, double value) {
  return FormatFloat(picture, value, FormatSettings());
}

QString FormatFloat(const QString& picture, double value, const TFormatSettings& settings) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (picture.isEmpty()) {
    // No picture: the shortest text that reads back as the value.
    return FloatToStrShortest(value, settings.DecimalSeparator);
  }
  const std::vector<Section>& sections = AnalysedSections(picture);
  // An empty first section (";0.00") says nothing about the number: print it plainly.
  if (sections[0].text.isEmpty()) return FloatToStrShortest(value, settings.DecimalSeparator);

  const bool negative = value < 0;
  const bool hasNegativeSection = sections.size() >= 2 && !sections[1].text.isEmpty();
  const bool hasZeroSection = sections.size() >= 3 && !sections[2].text.isEmpty();
  const Section& chosen = negative && hasNegativeSection ? sections[1] : sections[0];
  bool zero = false;
  QString out = FormatMagnitude(chosen, value, settings, zero);
  if (zero) {
    if (hasZeroSection) {
      bool unused = false;
      return FormatMagnitude(sections[2], 0.0, settings, unused);
    }
    if (&chosen != &sections[0]) return FormatMagnitude(sections[0], 0.0, settings, zero);
    return out;
  }
  if (negative && !hasNegativeSection) out.prepend(u'-');
  return out;
}

QString FormatDateTime(const QString& picture, TDateTime dateTime) {
  return FormatDateTime(picture, dateTime, FormatSettings());
}

QString FormatDateTime(const QString& picture, TDateTime dateTime, const TFormatSettings& settings) {
  QString out;
  out.reserve(picture.size() * 2 + 8);
  // Outside years 1 to 9999 there is no calendar date to print.
  if (!std::isfinite(dateTime) || dateTime < kMinDateTime || dateTime >= kMaxDateTime) return out;
  AppendDateTime(out, picture.isEmpty() ? QStringLiteral("c") : picture, dateTime, settings, 0);
  return out;
}
