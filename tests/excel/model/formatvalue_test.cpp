// The whole road of one cell value through its format: kinds, the workbook's options,
// colours, locale and system tags, and the regional built-in formats.

#include "excel/model/cellvalue.h"
#include "excel/model/engineformatsettings.h"
#include "excel/model/numberformat.h"
#include "platform/formatsettings.h"
#include "tests/excel/model/formattestsupport.h"
#include "tests/support/qstringprinter.h"

#include <gtest/gtest.h>

namespace xls {
namespace {

using testing::FixedSettingsScope;
using testing::TestWorkbook;

// Runs one value through FormatValue and returns only the plain text. Colour and result are new on
// each call, so nothing carries over between two expectations. With no workbook there is no
// palette to resolve numbered colours.
QString Show(const TCellValue& v, const QString& format, const TFormatWorkbook* wb = nullptr,
             TFormatColor* colourOut = nullptr) {
  TFormatColor colour;
  TRichString result;
  TXlNumberFormat::FormatValue(v, format, colour, result, wb);
  if (colourOut) *colourOut = colour;
  return result.Text();
}

TEST(FormatValue, RendersEveryKind) {
  // Must come before the first Show, since separators, names and default date formats are read
  // from the process settings.
  FixedSettingsScope fixed;
  struct Case {
    TCellValue Value;
    const char* Format;
    const char* Expected;
  };
  TFormula formula;
  // Booleans and errors ignore the number format, and so does text unless the format has a text
  // section that changes it. A date serial of 30 shows as 29 under "0": date-times count from 30
  // December 1899, while Excel's serials include a 29 February 1900 that never existed, so early
  // dates differ by one and 43731 does not. An empty format adds the time only when the serial has
  // a fraction. Dates outside the range give a row of # signs.
  const Case cases[] = {
      {TCellValue::Empty(), "0.00", ""},
      {TCellValue::FromBoolean(true), "", "TRUE"},
      {TCellValue::FromBoolean(false), "0.00", "FALSE"},
      {TCellValue::FromError(7), "0.00", "#DIV/0!"},
      {TCellValue::FromError(42), "", "#N/A"},
      {TCellValue::FromNumber(-5), "", "-5"},
      {TCellValue::FromString(u"abc"_qs), "0.00", "abc"},
      {TCellValue::FromString(u"abc"_qs), "\"Name: \"@", "Name: abc"},
      {TCellValue::FromString(u"abc"_qs), "@", "abc"},
      {TCellValue::FromString(u"abc"_qs), "@ x", "abc"},
      {TCellValue::FromDateTime(43731.75), "yyyy/mm/dd hh:mm", "2019/09/23 18:00"},
      {TCellValue::FromDateTime(43731.75), "", "09/23/2019 18:00:00"},
      {TCellValue::FromDateTime(43731), "", "09/23/2019"},
      {TCellValue::FromDateTime(43731), "0.00", "43731.00"},
      {TCellValue::FromDateTime(30), "0", "29"},
      {TCellValue::FromDateTime(-5), "yyyy", "###################"},
      {TCellValue::FromDateTime(5E6), "yyyy", "###################"},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(c.Value, QString::fromUtf8(c.Format)), QString::fromUtf8(c.Expected))
      << c.Format;
}

// A formula cell is formatted by its cached result, not by its text: 0.25 under 0% gives 25%. An
// error result ignores the format, just as a plain error value does.
TEST(FormatValue, ShowsAFormulaByItsCachedResult) {
  FixedSettingsScope fixed;
  TCellValue v;
  v.Kind = cvkFormula;
  v.Text = TRichString::Create(u"=1/4"_qs);
  v.CachedResult = TFormulaValue::FromNumber(0.25);
  EXPECT_EQ(Show(v, u"0%"_qs), u"25%"_qs);
  v.CachedResult = TFormulaValue::FromError(7);
  EXPECT_EQ(Show(v, u"0%"_qs), u"#DIV/0!"_qs);
}

TEST(FormatValue, HandsBackTheRichTextOfAnUnformattedString) {
  FixedSettingsScope fixed;
  // One run starting at character 1 is enough to see whether the runs survive.
  const TRichString rich = TRichString::CreateWithRuns(u"abc"_qs, {TRTFRun::Create(1, TXlFont())});
  TFormatColor colour;
  TRichString result;
  TXlNumberFormat::FormatValue(TCellValue::FromRichString(rich), u"0.00"_qs, colour, result, nullptr);
  EXPECT_EQ(result.RunCount(), 1);
  // The same result object is passed again on purpose. A text section builds new text, so the run
  // left by the first call has to disappear.
  TXlNumberFormat::FormatValue(TCellValue::FromRichString(rich), u"\"x\"@"_qs, colour, result, nullptr);
  EXPECT_EQ(result.Text(), u"xabc"_qs);
  EXPECT_EQ(result.RunCount(), 0);
}

TEST(FormatValue, FollowsTheWorkbook) {
  FixedSettingsScope fixed;
  TestWorkbook wb;
  EXPECT_EQ(Show(TCellValue::FromNumber(0), QString(), &wb), u"0"_qs);
  // Hiding zeros blanks only a value of zero; the 1 below still shows.
  wb.HideZeros = true;
  EXPECT_EQ(Show(TCellValue::FromNumber(0), QString(), &wb), QString());
  EXPECT_EQ(Show(TCellValue::FromNumber(1), QString(), &wb), u"1"_qs);
  wb.HideZeros = false;
  wb.Dates1904 = true;
  EXPECT_EQ(Show(TCellValue::FromNumber(0), u"d/m/yyyy"_qs, &wb), u"1/1/1904"_qs);
  // In the 1904 system a negative serial is shown as the date of its magnitude behind a minus
  // sign: 1 is 2 January 1904, hence -2/1/1904.
  EXPECT_EQ(Show(TCellValue::FromNumber(-1), u"d/m/yyyy"_qs, &wb), u"-2/1/1904"_qs);
  // A date-time of 1461 is 31 December 1903. The 1904 system starts 1462 days later than the usual
  // count, so this is serial -1 and must match the line above.
  EXPECT_EQ(Show(TCellValue::FromDateTime(1461), u"d/m/yyyy"_qs, &wb), u"-2/1/1904"_qs);
  // Half a day is 43200 seconds, and the sign is kept.
  EXPECT_EQ(Show(TCellValue::FromNumber(-0.5), u"[ss]"_qs, &wb), u"-43200"_qs);
  // A magnitude past the date range shows the overflow text instead of stopping the export.
  EXPECT_EQ(Show(TCellValue::FromNumber(-4E6), u"d/m/yyyy"_qs, &wb), u"###################"_qs);
  // Back in the 1900 system the same -1 has no date at all and gives the overflow text.
  wb.Dates1904 = false;
  EXPECT_EQ(Show(TCellValue::FromNumber(-1), u"d/m/yyyy"_qs, &wb), u"###################"_qs);
}

TEST(FormatValue, SetsTheColourOfATag) {
  FixedSettingsScope fixed;
  TestWorkbook wb;
  TFormatColor colour;
  EXPECT_EQ(Show(TCellValue::FromNumber(5), u"[Red]0.00"_qs, nullptr, &colour), u"5.00"_qs);
  EXPECT_EQ(colour.Argb, 0xFFFF0000u);
  // Without a workbook the numbered colour stays empty, but the tag is still removed from the
  // text.
  EXPECT_EQ(Show(TCellValue::FromNumber(5), u"[COLOR10]0"_qs, nullptr, &colour), u"5"_qs);
  EXPECT_TRUE(colour.IsEmpty());
  EXPECT_EQ(Show(TCellValue::FromNumber(5), u"[COLOR10]0"_qs, &wb, &colour), u"5"_qs);
  EXPECT_EQ(colour.Argb, 0xFF00000Au);
  EXPECT_EQ(Show(TCellValue::FromNumber(-2.5), u"[Red]General"_qs, nullptr, &colour), u"-2.5"_qs);
  EXPECT_EQ(colour.Argb, 0xFFFF0000u);
  EXPECT_EQ(Show(TCellValue::FromString(u"x"_qs), u"[Blue]General"_qs, nullptr, &colour), u"x"_qs);
  EXPECT_TRUE(colour.IsEmpty());  // an unformatted text comes back as it is
  // An empty string takes the colour when the format is nothing but the tag, yet not when a digit
  // placeholder follows it.
  EXPECT_EQ(Show(TCellValue::FromString(QString()), u"[Blue]"_qs, nullptr, &colour), QString());
  EXPECT_EQ(colour.Argb, 0xFF0000FFu);
  EXPECT_EQ(Show(TCellValue::FromString(QString()), u"[Blue]0"_qs, nullptr, &colour), QString());
  EXPECT_TRUE(colour.IsEmpty());
  EXPECT_EQ(Show(TCellValue::FromString(u"x"_qs), u"0;0;0;[Green]@"_qs, nullptr, &colour), u"x"_qs);
  EXPECT_EQ(colour.Argb, 0xFF008000u);
}

// The locale id in the tag picks the month and day names and the text before the hyphen is the
// currency sign. Separators keep coming from the process settings, so a German tag still gives
// €1,234.50. An id with no known culture leaves the names as they were.
TEST(FormatValue, UsesTheNamesOfALocaleTagButTheCurrentSeparators) {
  FixedSettingsScope fixed;
  EXPECT_EQ(Show(TCellValue::FromNumber(43731), u"[$-407]dddd, d. mmmm yyyy"_qs), u"Montag, 23. September 2019"_qs);
  EXPECT_EQ(Show(TCellValue::FromNumber(43732), u"[$-40C]mmmm"_qs), u"septembre"_qs);
  EXPECT_EQ(Show(TCellValue::FromNumber(1234.5), u"[$€-407]#,##0.00"_qs), u"€1,234.50"_qs);
  EXPECT_EQ(Show(TCellValue::FromNumber(43731), u"[$-9999]mmmm"_qs), u"September"_qs);
  // Changing the process settings switches the separators even under an English tag, which proves
  // where they come from.
  FormatSettings().DecimalSeparator = u',';
  FormatSettings().ThousandSeparator = u'.';
  EXPECT_EQ(Show(TCellValue::FromNumber(-1234.5), u"[$€-409]#,##0.00"_qs), u"-€1.234,50"_qs);
}

// F800 and F400 stand for the system long date and long time, read from the process settings; the
// hexadecimal id may be in lower case. The tag is enough by itself, as the format with nothing
// after it shows.
TEST(FormatValue, RendersTheSystemDateAndTimeTags) {
  FixedSettingsScope fixed;
  FormatSettings().LongDateFormat = u"dddd, mmmm d, yyyy"_qs;
  FormatSettings().LongTimeFormat = u"h:mm:ss AMPM"_qs;
  EXPECT_EQ(Show(TCellValue::FromNumber(43731.75), u"[$-F800]dddd, mmmm dd, yyyy"_qs),
            u"Monday, September 23, 2019"_qs);
  EXPECT_EQ(Show(TCellValue::FromNumber(43731.75), u"[$-f400]h:mm:ss AM/PM"_qs), u"6:00:00 PM"_qs);
  EXPECT_EQ(Show(TCellValue::FromDateTime(43731.75), u"[$-F800]"_qs), u"Monday, September 23, 2019"_qs);
  EXPECT_EQ(Show(TCellValue::FromNumber(3E6), u"[$-F800]"_qs), u"###################"_qs);
}

// Formats 14 and 22 are derived from the regional patterns. Letters become lower case, MMM shrinks
// to mm, and seconds and the AM/PM mark are dropped. "/" and ":" stay as they are, while other
// separators get a backslash to make them literal. Patterns with no usable part, such as ggg and
// tt, fall back to mm/dd/yyyy and hhmm.
TEST(FormatValue, BuildsTheRegionalBuiltInFormats) {
  FixedSettingsScope fixed;
  struct Case {
    const char* ShortDate;
    const char* LongTime;
    const char* Format14;
    const char* Format22;
  };
  const Case cases[] = {
      {"YYYY/MM/DD", "h:mm:ss AMPM", "yyyy/mm/dd", "yyyy/mm/dd h:mm"},
      {"M/d/yyyy", "HH:mm:ss", "m/d/yyyy", "m/d/yyyy hh:mm"},
      {"dd.MM.yy", "H.mm.ss", "dd\\.mm\\.yy", "dd\\.mm\\.yy h\\.mm"},
      {"yyyy-MM-dd", "hh:mm:ss tt", "yyyy\\-mm\\-dd", "yyyy\\-mm\\-dd hh:mm"},
      {"d MMM yyyy", "HHmmss", "d\\ mm\\ yyyy", "d\\ mm\\ yyyy hhmm"},
      {"ggg", "tt", "mm/dd/yyyy", "mm/dd/yyyy hhmm"},
  };
  for (const Case& c : cases) {
    // Both functions read the settings when called, so they have to be set anew for each case.
    FormatSettings().ShortDateFormat = QString::fromUtf8(c.ShortDate);
    FormatSettings().LongTimeFormat = QString::fromUtf8(c.LongTime);
    EXPECT_EQ(LocaleShortDateFormat(), QString::fromUtf8(c.Format14)) << c.ShortDate;
    EXPECT_EQ(LocaleShortDateTimeFormat(), QString::fromUtf8(c.Format22)) << c.ShortDate << " " << c.LongTime;
  }
  FormatSettings().ShortDateFormat = u"YYYY/MM/DD"_qs;
  EXPECT_EQ(Show(TCellValue::FromNumber(43731), LocaleShortDateFormat()), u"2019/09/23"_qs);
  // An unescaped "/" is a placeholder for the current date separator, so the same built format now
  // shows dots.
  FormatSettings().DateSeparator = u'.';
  EXPECT_EQ(Show(TCellValue::FromNumber(43731), LocaleShortDateFormat()), u"2019.09.23"_qs);
}

}  // namespace
}  // namespace xls
