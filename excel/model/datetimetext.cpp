/*
 * Turns a day count with a fractional time of day into calendar parts, and writes those parts
 * through a picture string. Both public routes first pass through PartsOf, which splits the value
 * into whole days and milliseconds and derives the date, clock time and weekday from them. Append
 * then walks the picture and calls itself, directly or through AppendDateTime, when a token stands
 * for one of the settings' own pictures. The depth argument travels along that recursion and
 * bounds it.
 */
#include "excel/model/datetimetext.h"

#include "excel/model/enginenumbers.h"
#include "excel/model/enginetext.h"

#include <cmath>
#include <cstdint>

namespace xls {

namespace {

constexpr std::int64_t kMsecsPerDay = 86400000;
// Days from 30 December 1899 to 1 January 1970.
constexpr std::int64_t kUnixEpochOffset = 25569;

// Gregorian date of a day number, worked out in 400-year eras of 146097 days, with years starting
// on 1 March so that a leap day comes last. Day 0 gives z 719468, era 4, doe 135080, yoe 369, doy
// 306 and mp 10, which is 1 January 1970.
void CivilFromDays(std::int64_t daysSince1970, int& year, int& month, int& day) {
  const std::int64_t z = daysSince1970 + 719468;
  // Division truncates toward zero, so a negative z is shifted first to round down; doe then stays
  // within 0 to 146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close the March-based year, so they belong to the next calendar year.
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Whole days and the milliseconds of the time of day. A time that rounds to midnight belongs
// to the next day (away from the epoch for negative values, whose date part counts away from
// zero). Values beyond the calendar's years read as the epoch.
void SplitDateTime(double dateTime, std::int64_t& days, std::int64_t& ms) {
  // Also keeps the integer conversion below within range.
  if (!std::isfinite(dateTime) || std::fabs(dateTime) > 3e6) dateTime = 0;
  days = static_cast<std::int64_t>(std::trunc(dateTime));
  // The fraction counts forward from midnight even for negative values: -1.25 is day -1 at 06:00,
  // not 18:00.
  ms = std::llround(std::fabs(dateTime - std::trunc(dateTime)) * kMsecsPerDay);
  // 1.9999999999 rounds to 86400000 ms and becomes day 2 at midnight, so the hour never reaches
  // 24.
  if (ms >= kMsecsPerDay) {
    ms -= kMsecsPerDay;
    days += dateTime >= 0 ? 1 : -1;
  }
}

QString Padded(int value, int width) { return PadLeft(IntToText(value), width, u'0'); }

// Starts with the given lower-case word, ignoring case.
bool StartsWithWord(const QString& s, qsizetype i, const char* word) {
  for (qsizetype k = 0; word[k] != 0; ++k)
    if (i + k >= s.size() || s[i + k].toLower() != QChar(word[k])) return false;
  return true;
}

// Looks through the whole picture in advance, because the marker usually follows the hour it
// affects. Quoted text is skipped, so a literal holding "a/p" does not switch the clock.
bool HasAmPm(const QString& picture) {
  QChar quote;
  for (qsizetype i = 0; i < picture.size(); ++i) {
    const QChar c = picture[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == u'"' || c == u'\'') {
      quote = c;
      continue;
    }
    if (StartsWithWord(picture, i, "am/pm") || StartsWithWord(picture, i, "a/p") ||
        StartsWithWord(picture, i, "ampm"))
      return true;
  }
  return false;
}

// The month runs from 1 to 12 and the weekday from 0 to 6; Append indexes the name arrays with
// them unchecked.
struct TParts {
  int year, month, day, hour, minute, second, msec, dayOfWeek;  // dayOfWeek 0 = Sunday
};

void Append(QString& out, const QString& picture, const TParts& p, double dateTime, const TFormatSettings& s,
            int depth);

void AppendDateTime(QString& out, double dateTime, const TParts& p, const TFormatSettings& s, int depth) {
  Append(out, s.ShortDateFormat, p, dateTime, s, depth + 1);
  if (p.hour != 0 || p.minute != 0 || p.second != 0 || p.msec != 0) {
    out += u' ';
    Append(out, s.LongTimeFormat, p, dateTime, s, depth + 1);
  }
}

void Append(QString& out, const QString& picture, const TParts& p, double dateTime, const TFormatSettings& s,
            int depth) {
  // The settings' own pictures may name each other (c, ddddd, t); a cycle stops here.
  if (depth > 2) return;
  // Decided for each picture by itself: a marker inside a nested time picture leaves the hours of
  // the outer one alone.
  const bool twelveHour = HasAmPm(picture);
  QChar lastToken;
  qsizetype i = 0;
  const qsizetype n = picture.size();
  while (i < n) {
    const QChar c = picture[i];
    if (c == u'"' || c == u'\'') {
      qsizetype j = i + 1;
      while (j < n && picture[j] != c) ++j;
      // An unclosed quote takes the rest of the picture, and i then passes n and ends the loop.
      out += picture.mid(i + 1, j - i - 1);
      i = j + 1;
      continue;
    }
    QChar token = c.toUpper();
    qsizetype count = 1;
    if (token.isLetter() && token.unicode() < 128) {
      while (i + count < n && picture[i + count].toUpper() == token) ++count;
      // Only letters update lastToken, so the colon in "hh:mm" does not hide the hour. The token
      // is stored as N, so in "h:mm mm" the second run is the month again.
      if (token == u'M' && lastToken == u'H') token = u'N';
      lastToken = token;
    }
    switch (token.unicode()) {
      case u'Y':
        out += count <= 2 ? Padded(p.year % 100, 2) : Padded(p.year, 4);
        break;
      case u'M':
        if (count <= 2)
          out += Padded(p.month, static_cast<int>(count));
        else if (count == 3)
          out += s.ShortMonthNames[p.month - 1];
        else
          out += s.LongMonthNames[p.month - 1];
        break;
      case u'D':
        if (count <= 2)
          out += Padded(p.day, static_cast<int>(count));
        else if (count == 3)
          out += s.ShortDayNames[p.dayOfWeek];
        else if (count == 4)
          out += s.LongDayNames[p.dayOfWeek];
        else if (count == 5)
          Append(out, s.ShortDateFormat, p, dateTime, s, depth + 1);
        else
          Append(out, s.LongDateFormat, p, dateTime, s, depth + 1);
        break;
      case u'H': {
        int hour = p.hour;
        if (twelveHour) {
          // Hours 0 and 12 both show as 12, and 13 shows as 1.
          hour %= 12;
          if (hour == 0) hour = 12;
        }
        out += Padded(hour, count >= 2 ? 2 : 1);
        break;
      }
      case u'N':
        out += Padded(p.minute, count >= 2 ? 2 : 1);
        break;
      case u'S':
        out += Padded(p.second, count >= 2 ? 2 : 1);
        break;
      case u'Z':
        out += Padded(p.msec, count >= 2 ? 3 : 1);
        break;
      case u'T':
        Append(out, count == 1 ? s.ShortTimeFormat : s.LongTimeFormat, p, dateTime, s, depth + 1);
        break;
      case u'C':
        AppendDateTime(out, dateTime, p, s, depth);
        break;
      case u'A':
        if (StartsWithWord(picture, i, "am/pm")) {
          // The marker's letters come from the picture itself, which keeps their case; "ampm"
          // takes the settings' strings instead.
          out += p.hour < 12 ? picture.mid(i, 2) : picture.mid(i + 3, 2);
          // Steps over the whole marker; the shared advance by count would leave "m/pm" to be read
          // as tokens.
          i += 5;
          continue;
        }
        if (StartsWithWord(picture, i, "a/p")) {
          out += p.hour < 12 ? picture.mid(i, 1) : picture.mid(i + 2, 1);
          i += 3;
          continue;
        }
        if (StartsWithWord(picture, i, "ampm")) {
          out += p.hour < 12 ? s.TimeAMString : s.TimePMString;
          i += 4;
          continue;
        }
        out += picture.mid(i, count);
        break;
      case u'/':
        out += s.DateSeparator;
        break;
      case u':':
        out += s.TimeSeparator;
        break;
      default:
        out += picture.mid(i, count);
        break;
    }
    i += count;
  }
}

TParts PartsOf(double dateTime) {
  TParts p{};
  std::int64_t days = 0, ms = 0;
  SplitDateTime(dateTime, days, ms);
  CivilFromDays(days - kUnixEpochOffset, p.year, p.month, p.day);
  p.hour = static_cast<int>(ms / 3600000);
  p.minute = static_cast<int>(ms / 60000 % 60);
  p.second = static_cast<int>(ms / 1000 % 60);
  p.msec = static_cast<int>(ms % 1000);
  // 30 December 1899 was a Saturday.
  p.dayOfWeek = static_cast<int>(((days + 6) % 7 + 7) % 7);
  return p;
}

}  // namespace

void DecodeEngineDateTime(double dateTime, int& year, int& month, int& day, int& hour, int& minute,
                          int& second, int& msec) {
  const TParts p = PartsOf(dateTime);
  year = p.year;
  month = p.month;
  day = p.day;
  hour = p.hour;
  minute = p.minute;
  second = p.second;
  msec = p.msec;
}

// An empty picture gives the same text as "c", since both reach AppendDateTime at depth 0.
QString FormatDateTimeText(const QString& picture, double dateTime, const TFormatSettings& settings) {
  const TParts p = PartsOf(dateTime);
  QString out;
  if (picture.isEmpty())
    AppendDateTime(out, dateTime, p, settings, 0);
  else
    Append(out, picture, p, dateTime, settings, 0);
  return out;
}

QString DateTimeToText(double dateTime, const TFormatSettings& settings) {
  return FormatDateTimeText(QStringLiteral("c"), dateTime, settings);
}

}  // namespace xls
