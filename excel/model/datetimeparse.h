#pragma once
// The lenient date and time text parser of the engine. XLSX cells of type "d" store their
// value as text («2019-09-23T10:20:30»); the parser tries ordered lists of date, month-day and
// time patterns against such a text and gives the date-time (days since 30 December 1899,
// the time of day as the fraction). The lists are chosen by the order of day, month and year
// in the settings' short date format.

#include "platform/formatsettings.h"

#include <QString>
#include <array>

namespace xls {

// The regional names and patterns one parse works with.
struct DateTimeFormatInfo {
  QString DatePattern;
  QString MonthDayPattern;
  QString AMDesignator;
  QString PMDesignator;
  QString TimeSeparator;
  QString DateSeparator;
  std::array<QString, 12> LongMonthNames;   // January first
  std::array<QString, 12> ShortMonthNames;
  std::array<QString, 7> LongDayNames;      // Sunday first
  std::array<QString, 7> ShortDayNames;
};

DateTimeFormatInfo DateTimeFormatInfoFromSettings(const TFormatSettings& settings);

// Style bits of a parse.
enum : unsigned {
  dtsTrimStart = 1,        // white space at the start of the text and of each pattern
  dtsTrimEnd = 2,          // white space at the end
  dtsInnerWhiteSpace = 4,  // exact digit counts also accept fewer digits
  dtsNoCurrentDate = 8,    // a text without a date part gets day 0 instead of today
  dtsIgnored = 16,
};

// The texts of the parser's failures.
QString DateTimeNotRecognizedText();   // "String was not recognized as a valid DateTime."

// Parses with the current settings (settingsChoice 1) or the engine's fixed settings (any
// other choice), style dtsNoCurrentDate; raises EConvertError when nothing matches.
double TextToDateTime(const QString& text, int settingsChoice);

// Tries every pattern combination. Without raiseOnError a failure gives false (serial is
// then meaningless); with it, EConvertError is raised.
bool TryParseDateTimeText(const QString& text, const TFormatSettings& settings, unsigned style,
                          bool raiseOnError, double& serial);

// Matches the text against the first pattern followed by the second. incomplete reports
// that the patterns matched but text was left over at a point where more could follow.
bool MatchDateTimePattern(const QString& text, const QString& firstPattern, const QString& secondPattern,
                          unsigned style, const DateTimeFormatInfo& info, double& serial, bool& incomplete);

}  // namespace xls
