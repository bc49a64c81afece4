#include "platform/pictureformat.h"

#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct FloatCase {
  const char* picture;
  double value;
  const char* expected;
};

class FormatFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatTest, RendersPicture) {
  FormatSettingsScope scope;
  FormatSettings() = TFormatSettings::EnglishUS();
  const FloatCase& c = GetParam();
  EXPECT_EQ(FormatFloat(QString::fromUtf8(c.picture), c.value), QString::fromUtf8(c.expected))
      << "picture " << c.picture << " value " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FormatFloatTest,
    ::testing::Values(
        // Half away from zero on the shortest decimal digits, not on the binary value.
        FloatCase{"0.00", 1.005, "1.01"}, FloatCase{"0.00", 2.675, "2.68"},
        FloatCase{"0.00", -2.675, "-2.68"}, FloatCase{"0.00", 0.125, "0.13"}, FloatCase{"0", 0.5, "1"},
        FloatCase{"0", 2.5, "3"}, FloatCase{"0", -0.5, "-1"}, FloatCase{"0.00", 9.995, "10.00"},
        FloatCase{"0.00", 99.999, "100.00"},
        // Two sections: the negative one writes its own sign.
        FloatCase{"0.00;-0.00", -12.5, "-12.50"}, FloatCase{"0.00;-0.00", 1234.5, "1234.50"},
        FloatCase{"#,##0.00;(#,##0.00)", -1234, "(1,234.00)"},
        // A value that rounds to zero never shows a minus sign.
        FloatCase{"0.00;-0.00", -0.001, "0.00"}, FloatCase{"0.00", -0.004, "0.00"},
        // Zero section, and an empty negative section falling back to the first.
        FloatCase{"#,##0.00;;Zero", 0, "Zero"}, FloatCase{"#,##0.00;;Zero", -5, "-5.00"},
        FloatCase{"#,##0.00;;Zero", 0.001, "Zero"},
        // Thousands grouping from a comma anywhere before the point.
        FloatCase{",0.00;-,0.00", 1234.5, "1,234.50"},
        FloatCase{",0.00;-,0.00", -1234567.891, "-1,234,567.89"}, FloatCase{"#,##0.00", 0.5, "0.50"},
        FloatCase{"#,##0.00", 1234, "1,234.00"}, FloatCase{"#,##0", 999, "999"},
        FloatCase{"#,##0", 1000000, "1,000,000"},
        // Optional digits.
        FloatCase{"#.##", 0, ""}, FloatCase{"#.##", 0.5, ".5"}, FloatCase{"#.##", 1234, "1234"},
        FloatCase{"0.##", 1.5, "1.5"}, FloatCase{"0.##", 1, "1"}, FloatCase{"0.0#", 1.5, "1.5"},
        FloatCase{"0.0#", 1.256, "1.26"},
        // No decimal places: the point is not written.
        FloatCase{"0.;-0.", 12.3, "12"}, FloatCase{"0.;-0.", -12.5, "-13"},
        // Forced integer digits and literals.
        FloatCase{"000", 7, "007"}, FloatCase{"0.00 \"EUR\"", 5, "5.00 EUR"},
        FloatCase{"$0.00", -5, "-$5.00"}, FloatCase{"'#'0", 3, "#3"},
        // Scientific.
        FloatCase{"0.000E+00", 1234, "1.234E+03"}, FloatCase{"0.000E+00", 0.5, "5.000E-01"},
        FloatCase{"#.###E-0", 1234, "1.234E3"}, FloatCase{"0.000E+00", 0, "0.000E+00"},
        // Magnitudes far from 1.
        FloatCase{"0.000000", 1e-7, "0.000000"}, FloatCase{"0.00", 1e20, "100000000000000000000.00"},
        FloatCase{"0.000000", 1.5e-6, "0.000002"},
        // Pictures that say little.
        FloatCase{"", -1.5, "-1.5"}, FloatCase{";", 1234.5678, "1234.5678"}, FloatCase{"\"n/a\"", 5, "n/a"},
        FloatCase{"0.00;;", -2, "-2.00"}, FloatCase{"\"open", 5, "open"},
        // Not a number.
        FloatCase{"0.00", std::numeric_limits<double>::quiet_NaN(), "NAN"},
        FloatCase{"0.00", -std::numeric_limits<double>::infinity(), "-INF"}));

TEST(FormatFloat, UsesTheProcessSeparators) {
  FormatSettingsScope scope;
  FormatSettings().DecimalSeparator = u',';
  FormatSettings().ThousandSeparator = u'.';
  EXPECT_EQ(FormatFloat(",0.00;-,0.00", 1234.5), "1.234,50");
  EXPECT_EQ(FormatFloat("0.00", -0.5), "-0,50");
}

// Pictures of digits and a point are written by a shorter road; an empty quoted literal
// ("") changes nothing in the text but sends the picture down the general one, so both must
// give the same text for every value.
TEST(FormatFloat, PlainPicturesWriteWhatTheGeneralRendererWrites) {
  FormatSettingsScope scope;
  FormatSettings() = TFormatSettings::EnglishUS();
  const char* pictures[] = {"0.00", "0.00;-0.00", "#0.00", "0", "#", "#.##", "0.##", "0.0#", ".00",
                            "000.000", "0.", "0.;-0.", "--0.00", "0.00;--0.00", "0.0000000000000"};
  const double values[] = {0,      0.001,   -0.001,  0.005,  -0.005,   0.5,     1,       -1,       1.005,
                           2.675,  -2.675,  9.995,   99.999, 1234.5,   -1234.5, 1e-7,    1.5e-6,   123456789.125,
                           1e20,   -1e20,   0.125,   7,      -80.19,   999761.43, 1e-300, 4.35e15, -0.0};
  for (const char* picture : pictures) {
    const QString plain = QString::fromUtf8(picture);
    QString general = plain;
    // The literal goes into every section, after the first character.
    general.replace(u';', QStringLiteral("\"\";"));
    general.append(QStringLiteral("\"\""));
    for (double value : values)
      EXPECT_EQ(FormatFloat(plain, value), FormatFloat(general, value)) << picture << " " << value;
  }
}

TEST(FormatFloat, TakesExplicitSettings) {
  TFormatSettings fs = TFormatSettings::EnglishUS();
  fs.DecimalSeparator = u',';
  fs.ThousandSeparator = u' ';
  EXPECT_EQ(FormatFloat("#,##0.00", 1234567.5, fs), "1 234 567,50");
}

struct DateCase {
  const char* picture;
  int year, month, day, hour, minute, second, msec;
  const char* expected;
};

class FormatDateTimeTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(FormatDateTimeTest, RendersPicture) {
  FormatSettingsScope scope;
  FormatSettings() = TFormatSettings::EnglishUS();
  // A separator unlike "/" shows which slashes are the locale's and which are literal.
  FormatSettings().DateSeparator = u'-';
  const DateCase& c = GetParam();
  const TDateTime dt = EncodeDate(c.year, c.month, c.day) + EncodeTime(c.hour, c.minute, c.second, c.msec);
  EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.picture), dt), QString::fromUtf8(c.expected)) << c.picture;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FormatDateTimeTest,
    ::testing::Values(DateCase{"MM/DD/YYYY", 2019, 3, 5, 13, 0, 0, 0, "03-05-2019"},
                      DateCase{"MM\"/\"DD\"/\"YYYY", 2019, 3, 5, 13, 0, 0, 0, "03/05/2019"},
                      DateCase{"DD.MM.YYYY", 2019, 3, 5, 13, 0, 0, 0, "05.03.2019"},
                      DateCase{"YYYY-MM-DD", 2019, 3, 5, 13, 0, 0, 0, "2019-03-05"},
                      DateCase{"yyyymmddhhnnss", 2019, 9, 5, 13, 0, 7, 0, "20190905130007"},
                      DateCase{"d/m/yy", 2019, 3, 5, 0, 0, 0, 0, "5-3-19"},
                      DateCase{"dddd, mmmm d, yyyy", 2019, 3, 5, 0, 0, 0, 0, "Tuesday, March 5, 2019"},
                      DateCase{"ddd mmm", 2019, 3, 5, 0, 0, 0, 0, "Tue Mar"},
                      DateCase{"h:mm", 2019, 3, 5, 13, 5, 0, 0, "13:05"},
                      DateCase{"hh:nn am/pm", 2019, 3, 5, 13, 5, 0, 0, "01:05 pm"},
                      DateCase{"h:nn AM/PM", 2019, 3, 5, 0, 5, 0, 0, "12:05 AM"},
                      DateCase{"h a/p", 2019, 3, 5, 9, 0, 0, 0, "9 a"},
                      DateCase{"hh:nn ampm", 2019, 3, 5, 15, 0, 0, 0, "03:00 PM"},
                      DateCase{"ss.zzz", 2019, 3, 5, 0, 0, 4, 56, "04.056"},
                      DateCase{"'yyyy' yyyy", 2019, 3, 5, 0, 0, 0, 0, "yyyy 2019"},
                      DateCase{"ddddd", 2019, 3, 5, 0, 0, 0, 0, "3-5-2019"},
                      DateCase{"c", 2019, 3, 5, 13, 5, 0, 0, "3-5-2019 1:05:00 PM"},
                      DateCase{"c", 2019, 3, 5, 0, 0, 0, 0, "3-5-2019"}));

TEST(FormatDateTime, DayZeroIsTheEndOf1899) { EXPECT_EQ(FormatDateTime("YYYY-MM-DD", 0), "1899-12-30"); }

TEST(FormatDateTime, ValuesOutsideTheCalendarGiveNothing) {
  EXPECT_EQ(FormatDateTime("YYYY-MM-DD", 1e300), "");
  EXPECT_EQ(FormatDateTime("YYYY-MM-DD", -1e9), "");
  EXPECT_EQ(FormatDateTime("YYYY-MM-DD", std::nan("")), "");
}

}  // namespace
