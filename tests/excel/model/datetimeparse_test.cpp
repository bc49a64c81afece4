/*
 * Checks that date and time texts become serial day numbers, with the date in the whole part and
 * the time in the fraction. TextToDateTime reports a refused text by throwing,
 * TryParseDateTimeText by returning false, and MatchDateTimePattern tries one given pattern.
 */
#include "excel/model/datetimeparse.h"

#include "excel/model/engineformatsettings.h"
#include "excel/model/rtlexceptions.h"
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace xls {
namespace {

double Day(int y, int m, int d) { return EncodeDate(y, m, d); }
// Adding the time is right only for days whose serial is not negative. Before that the fraction
// counts away from zero, which is why the 1850 case below subtracts 0.25 for 06:00.
double At(int y, int m, int d, int h, int n, int s, int ms = 0) { return Day(y, m, d) + EncodeTime(h, n, s, ms); }

TEST(DateTimeParse, AcceptsTheTextsOfDateCells) {
  struct Case {
    const char* Text;
    double Expected;
  };
  // A zone suffix is accepted but does not shift the time: "Z" and "+02:00" both leave 10:20:30.
  // Two-digit years fall in different centuries, 19 in 2019 and 30 in 1930. A time without a date
  // gives the fraction alone.
  const Case cases[] = {
      {"2019-09-23", Day(2019, 9, 23)},
      {"2019-09-23T10:20:30", At(2019, 9, 23, 10, 20, 30)},
      {"2019-09-23T10:20:30.5", At(2019, 9, 23, 10, 20, 30, 500)},
      {"2019-09-23T10:20:30.123", At(2019, 9, 23, 10, 20, 30, 123)},
      {"2019-09-23T10:20:30Z", At(2019, 9, 23, 10, 20, 30)},
      {"2019-09-23T10:20:30+02:00", At(2019, 9, 23, 10, 20, 30)},
      {"2019-09-23 10:20", At(2019, 9, 23, 10, 20, 0)},
      {"10:20:30", EncodeTime(10, 20, 30, 0)},
      {"23 September 2019", Day(2019, 9, 23)},
      {"Sep 23, 2019", Day(2019, 9, 23)},
      {"Monday, Sep 23, 2019", Day(2019, 9, 23)},
      {"09/23/19", Day(2019, 9, 23)},
      {"09/23/30", Day(1930, 9, 23)},
      {"2019年9月23日", Day(2019, 9, 23)},
      {"1850-06-01T06:00:00", Day(1850, 6, 1) - 0.25},
      {"10 PM", EncodeTime(22, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    const double v = TextToDateTime(QString::fromUtf8(c.Text), 0);
    // The tolerance of 1E-9 days is about 0.09 milliseconds, so an error of a single millisecond
    // still fails.
    EXPECT_NEAR(v, c.Expected, 1E-9) << c.Text;
  }
}

TEST(DateTimeParse, RejectsWhatNoPatternReads) {
  // A weekday must agree with its date: 23 September 2019 was a Monday, so "Tuesday" is refused.
  const char* const bad[] = {"", "2019-02-30", "abc", "2019-13-01", "25:00", "Tuesday, Sep 23, 2019", "2019-09-23x"};
  for (const char* text : bad) {
    try {
      TextToDateTime(QString::fromUtf8(text), 0);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), u"String was not recognized as a valid DateTime."_qs) << text;
    }
    double serial = 0;
    EXPECT_FALSE(TryParseDateTimeText(QString::fromUtf8(text), CopyFixedFormatSettings(), dtsNoCurrentDate, false,
                                      serial))
        << text;
  }
}

TEST(DateTimeParse, NeedsDayAndMonthInTheShortDateFormat) {
  TFormatSettings s = CopyFixedFormatSettings();
  s.ShortDateFormat = u"yyyy"_qs;
  double serial = 0;
  // The text holds no date at all, yet the format is checked anyway and its fault is thrown even
  // from the Try function.
  try {
    TryParseDateTimeText(u"10:20"_qs, s, dtsNoCurrentDate, true, serial);
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"Order of month and date is not defined by yyyy"_qs);
  }
}

TEST(DateTimeParse, ChoosesTheListByTheShortDateOrder) {
  TFormatSettings s = CopyFixedFormatSettings();
  s.ShortDateFormat = u"dd/MM/yyyy"_qs;
  double serial = 0;
  // Read day first this is 23 September 2019; a year-first reading would give 19 September 2023.
  ASSERT_TRUE(TryParseDateTimeText(u"23 Sep 19"_qs, s, dtsNoCurrentDate, false, serial));
  EXPECT_EQ(serial, Day(2019, 9, 23));
  bool incomplete = false;
  const DateTimeFormatInfo info = DateTimeFormatInfoFromSettings(s);
  // The pattern is used up after the "T" while "10:20" remains, which sets incomplete. The second
  // call passes "H:m" for the rest and succeeds.
  EXPECT_FALSE(MatchDateTimePattern(u"2019-09-23T10:20"_qs, u"yyyy/M/dT"_qs, QString(), dtsNoCurrentDate, info,
                                    serial, incomplete));
  EXPECT_TRUE(incomplete);
  EXPECT_TRUE(MatchDateTimePattern(u"2019-09-23T10:20"_qs, u"yyyy/M/dT"_qs, u"H:m"_qs, dtsNoCurrentDate, info, serial,
                                   incomplete));
}

}  // namespace
}  // namespace xls
