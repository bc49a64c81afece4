/*
 * Renders a serial date with patterns and compares the text. Some letters stand for whole formats
 * taken from the settings, so the four formats set at the start decide what those cases give.
 */
#include "excel/model/datetimerender.h"

#include "excel/model/engineformatsettings.h"
#include "tests/support/qstringprinter.h"

#include <gtest/gtest.h>

namespace xls {
namespace {

TEST(DateTimeRender, AppliesThePatternLanguage) {
  TFormatSettings s = CopyFixedFormatSettings();
  s.ShortDateFormat = u"m/d/yyyy"_qs;
  s.LongDateFormat = u"dddd, mmmm d, yyyy"_qs;
  s.ShortTimeFormat = u"h:nn ampm"_qs;
  s.LongTimeFormat = u"hh:nn:ss"_qs;
  const double t = 43731.75 + 1.5 / 86400;  // Monday 23 September 2019 18:00:01.500
  struct Case {
    const char* Pattern;
    const char* Expected;
  };
  // An "m" after an hour means minutes, so "h:m" gives 18:0, but in "d/m:s" it is the month. A
  // marker such as "am/pm" turns 18 into 6 even though it comes after the hour.
  const Case cases[] = {
      {"d dd ddd dddd", "23 23 Mon Monday"},
      {"ddddd", "9/23/2019"},
      {"dddddd", "Monday, September 23, 2019"},
      {"m mm mmm mmmm", "9 09 Sep September"},
      {"h:m", "18:0"},
      {"yy yyyy", "19 2019"},
      {"h:nn:ss.zzz", "18:00:01.500"},
      {"hh am/pm", "06 pm"},
      {"h AM/PM", "6 PM"},
      {"h a/p", "6 p"},
      {"h ampm", "6 PM"},
      {"t", "6:00 PM"},
      {"tt", "18:00:01"},
      {"c", "9/23/2019 18:00:01"},
      {"aaa aaaa", "Mon Monday"},
      {"d/m:s", "23/9:1"},
      {"\"d\" 'm' x", "d m x"},
  };
  for (const Case& c : cases) {
    QString text;
    ASSERT_TRUE(RenderPattern(QString::fromUtf8(c.Pattern), s, t, text)) << c.Pattern;
    EXPECT_EQ(text, QString::fromUtf8(c.Expected)) << c.Pattern;
  }
  QString text;
  // With no time part, "c" leaves the time out altogether.
  EXPECT_TRUE(RenderPattern(u"c"_qs, s, 43731, text));
  EXPECT_EQ(text, u"9/23/2019"_qs);
  // Within half a millisecond of midnight: the next day.
  EXPECT_TRUE(RenderPattern(u"d h:nn:ss"_qs, s, 43731 + 86399.9996 / 86400, text));
  EXPECT_EQ(text, u"24 0:00:00"_qs);
  // Serials out of range and NaN must be reported as false.
  EXPECT_FALSE(RenderPattern(u"d"_qs, s, 1E300, text));
  EXPECT_FALSE(RenderPattern(u"d"_qs, s, std::numeric_limits<double>::quiet_NaN(), text));
  // A pattern that names itself does not recurse for ever.
  s.ShortDateFormat = u"ddddd"_qs;
  EXPECT_FALSE(RenderPattern(u"ddddd"_qs, s, 43731, text));
}

}  // namespace
}  // namespace xls
