#pragma once
// Date-time values (days since 30 December 1899, the fraction the time of day) as text, with
// the pictures of regional settings: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes right
// after an hour), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c, am/pm, a/p, ampm, "/" and ":"
// for the settings' separators, and quoted literals.

#include "platform/formatsettings.h"

#include <QString>

namespace xls {

// Splits a date-time into its calendar parts; the time is rounded to the millisecond.
void DecodeEngineDateTime(double dateTime, int& year, int& month, int& day, int& hour, int& minute,
                          int& second, int& msec);
QString FormatDateTimeText(const QString& picture, double dateTime, const TFormatSettings& settings);
// The short date, then a blank and the long time unless the time of day is zero.
QString DateTimeToText(double dateTime, const TFormatSettings& settings);

}  // namespace xls
