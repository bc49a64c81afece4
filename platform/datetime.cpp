/*
 * Turns calendar and clock fields into day counts with a fraction, and back. Encoding and decoding
 * share one month table and one day offset, so a change to either must suit both directions. The
 * Try encoders check ranges before computing, and the plain encoders wrap them. The year, month
 * and day getters each run the full date decoder.
 */
#include "platform/datetime.h"

#include <cmath>

namespace {

// Days before each month, row 1 for leap years. The thirteenth entry lets a month's length be the
// difference of two neighbours, December included.
constexpr int kDaysToMonth[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                     {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};
// Days from 0001-01-01 to 1899-12-30.
constexpr int kDateDelta = 693594;
constexpr double kMsecPerDay = 86400000.0;

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  const int leap = IsLeapYear(year) ? 1 : 0;
  return kDaysToMonth[leap][month] - kDaysToMonth[leap][month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& out) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  const int leap = IsLeapYear(year) ? 1 : 0;
  const int y = year - 1;
  // Leap days are counted over the finished years only; the current year's comes from the table
  // row. For 30 December 1899: 692770 + 474 - 18 + 4 + 334 + 30 = 693594, which less kDateDelta
  // gives 0.
  const long long days = (long long)y * 365 + y / 4 - y / 100 + y / 400 + kDaysToMonth[leap][month - 1] + day;
  out = double(days - kDateDelta);
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& out) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
    return false;
  out = (double(hour) * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / kMsecPerDay;
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime d = 0;
  return TryEncodeDate(year, month, day, d) ? d : 0;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
  TDateTime t = 0;
  return TryEncodeTime(hour, minute, second, msec, t) ? t : 0;
}

TDateTime DateOf(TDateTime dt) { return std::trunc(dt); }
// The sign is dropped: -1.25 is 06:00 on 29 December 1899, not a time before that day.
TDateTime TimeOf(TDateTime dt) { return std::fabs(dt - std::trunc(dt)); }

void DecodeDate(TDateTime dt, int& year, int& month, int& day) {
  long long t = (long long)std::trunc(dt) + kDateDelta;  // days since 0001-01-01 minus one
  // Days before year 1 decode to all zeros, which no real date gives.
  if (t <= 0) {
    year = month = day = 0;
    return;
  }
  // Counting from zero makes the divisions below yield finished cycles.
  t -= 1;
  constexpr int kD1 = 365, kD4 = kD1 * 4 + 1, kD100 = kD4 * 25 - 1, kD400 = kD100 * 4 + 1;
  long long y = 1;
  y += (t / kD400) * 400;
  t %= kD400;
  long long i = t / kD100;
  long long d = t % kD100;
  // The last day of a 400-year cycle divides out to a fifth century, so it is put back into the
  // fourth. 31 December 2000 leaves 146096, giving i = 4 and d = 0, corrected to 3 and 36524.
  if (i == 4) {
    i = 3;
    d += kD100;
  }
  y += i * 100;
  y += (d / kD4) * 4;
  d %= kD4;
  i = d / kD1;
  d %= kD1;
  // The same correction for day 366 of a leap year, which would otherwise start a fifth year.
  if (i == 4) {
    i = 3;
    d += kD1;
  }
  y += i;
  const int leap = IsLeapYear(int(y)) ? 1 : 0;
  int m = 1;
  while (m < 12 && d >= kDaysToMonth[leap][m]) ++m;
  year = int(y);
  month = m;
  day = int(d - kDaysToMonth[leap][m - 1] + 1);
}

void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& msec) {
  long long ms = (long long)std::llround(TimeOf(dt) * kMsecPerDay);
  // Rounding can reach a full day; the time stops at 23:59:59.999, since the date part is decoded
  // separately and could not take a carry.
  if (ms >= (long long)kMsecPerDay) ms = (long long)kMsecPerDay - 1;
  hour = int(ms / 3600000);
  ms %= 3600000;
  minute = int(ms / 60000);
  ms %= 60000;
  second = int(ms / 1000);
  msec = int(ms % 1000);
}

int DayOfWeek(TDateTime dt) {
  long long d = (long long)std::trunc(dt) + kDateDelta;
  // Day 0 gives 693594 % 7 = 6, so 7, a Saturday. Adding 7 keeps the remainder from going negative
  // for early dates.
  return int(((d % 7) + 7) % 7) + 1;
}

int YearOf(TDateTime dt) {
  int y, m, d;
  DecodeDate(dt, y, m, d);
  return y;
}
int MonthOf(TDateTime dt) {
  int y, m, d;
  DecodeDate(dt, y, m, d);
  return m;
}
int DayOf(TDateTime dt) {
  int y, m, d;
  DecodeDate(dt, y, m, d);
  return d;
}
