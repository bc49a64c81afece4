/*
 * Checks how TXlNumberFormat turns numbers into text under fixed separators and date settings. A
 * table of format, value and expected text runs through FormatNumber one case at a time. A second
 * test covers the short cut for plain amounts: it sends many values through FormatNumber and
 * through RenderedSection and expects equal texts. Both tests change the global format settings,
 * and scope objects put these back at the end.
 */
#include "excel/model/numberformat.h"

#include "excel/model/engineformatsettings.h"
#include "platform/formatsettings.h"
#include "tests/excel/model/formattestsupport.h"
#include "tests/support/qstringprinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace xls {
namespace {

using testing::FixedSettingsScope;
using testing::TestWorkbook;

// Drops the colour that a format section can set, as these tests compare the text alone.
QString Num(double x, const QString& format, const TFormatWorkbook* wb = nullptr) {
  TFormatColor colour;
  return TXlNumberFormat::FormatNumber(x, format, colour, wb);
}

// The texts are UTF-8 and are converted in the test body, which lets the table be a plain constant
// array.
struct NumberCase {
  const char* Format;
  double Value;
  const char* Expected;
};

class NumberFormatTable : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormatTable, Renders) {
  // Must come before the formatting call: separators and date order come from global settings, and
  // the expected texts assume the fixed ones.
  FixedSettingsScope fixed;
  const NumberCase& c = GetParam();
  EXPECT_EQ(Num(c.Value, QString::fromUtf8(c.Format)), QString::fromUtf8(c.Expected))
      << "format " << c.Format << " value " << c.Value;
}

// Several results depend on the stored double: 2.675 lies just below its written value and gives
// 2.67, while 0.005 lies just above and gives 0.01. In times the fraction is the part of the day,
// so 43731.75 is 18:00, and [h] counts whole days too, so 1.5 gives 36. A backslash between two
// question marks keeps them and the following slash from forming a trigraph.
const NumberCase kNumberCases[] = {
    // General (empty format)
    {"", 1234567.891, "1234567.891"},
    {"", 0.1 + 0.2, "0.3"},
    {"", 1.5E12, "1.5E+12"},
    {"", 123456.7891234, "123456.7891"},
    {"", 0.00001234, "1.234E-5"},
    {"", 0.0001, "0.0001"},
    {"", -5, "-5"},
    {"", 123456789012.0, "1.23457E+11"},
    {"", 12345678901.0, "12345678901"},
    {"General", 1234567.891234, "1234567.891234"},
    {"General;-General", -2.5, "-2.5"},
    {"[Red]General", -2.5, "-2.5"},
    // Fixed decimals, rounding on the stored double
    {"0.00", 2.675, "2.67"},
    {"0.00", 0.005, "0.01"},
    {"0.00", -0.001, "0.00"},
    {"0.00", 0.001, "0.00"},
    {"0.00", 0.009, "0.01"},
    {"0.00", 1234.5, "1234.50"},
    {"0", 1000, "1000"},
    {"0", 0.4, "0"},
    {"#", 0, ""},
    {"#,##0.00", 1234567.891, "1,234,567.89"},
    {"#,##0.00", -1234.5, "-1,234.50"},
    {"#,##0", -0.4, "0"},
    {"#,##0", 999999.5, "1,000,000"},
    {"000", 7, "007"},
    {"0.00%", 0.1234, "12.34%"},
    {"0%", 0.5, "50%"},
    // Exponents
    {"0.00E+00", 12345, "1.23E+04"},
    {"0.00E+00", 0.00012, "1.20E-04"},
    {"##0.0E+0", 12345, "12.3E+3"},
    {"0.00E+00", 0, "0.00E+00"},
    {"0.00E-00", 12345, "1.23E04"},
    {"0.00E-00", 0.00012, "1.20E-04"},
    // Scaling
    {"#,##0,", 1234567, "1,235"},
    {"0.0,,", 1234567, "1.2"},
    // Fractions
    {"# ?/?", 1.5, "1 1/2"},
    {"# ?/?", 0.5, " 1/2"},
    {"# ?/8", 0.3, " 2/8"},
    {"?/???", 0.5, "1/2  "},
    {"# ?\?/??", 3.14159, "3  1/7 "},  // the last convergent within 99, not the best fraction
    {"# ?/4", 2.9, "3  "},        // a zero numerator writes no bar
    // Sections and literals
    {"0;(0)", -5, "(5)"},
    {"0;(0)", 0, "0"},
    {"0;-0;\"zero\"", 0, "zero"},
    {"$0.00", -5, "-$5.00"},
    {"\"abc\"", -5, "-abc"},
    {"[>100]0;[<-100]0", 50, "###################"},
    {"[=0]\"none\";0.00", 0, "none"},
    {"[<100]0.0;0.00", 150, "150.00"},
    {"[<100]0.0;0.00", -5, "-5.0"},
    {"@", 5, "5"},
    {"0;@", -5, "-5"},
    {"\\;0", 5, ";5"},
    // Not finite
    {"0.00", std::numeric_limits<double>::infinity(), "#NUM!"},
    {"0.00", std::numeric_limits<double>::quiet_NaN(), "#NUM!"},
    {"# ?/?", std::numeric_limits<double>::infinity(), "#NUM!"},
    {"", std::numeric_limits<double>::quiet_NaN(), "#NUM!"},
    {"0.00E+00", -std::numeric_limits<double>::infinity(), "#NUM!"},
    // Dates and times in the 1900 system
    {"m/d/yyyy", 43731, "9/23/2019"},
    {"yyyy/mm/dd", 43731.75, "2019/09/23"},
    {"dd-mmm-yy", 43731.75, "23-Sep-19"},
    {"d-mmm-yy", 43731.75, "23-Sep-19"},
    {"mmmm d, yyyy", 43731.75, "September 23, 2019"},
    {"mmmmm", 43731.75, "S"},
    {"h:mm AM/PM", 43731.75, "6:00 PM"},
    {"hh:mm:ss", 43731.75, "18:00:00"},
    {"h:mm a/p", 43731.75, "6:00 P"},
    {"m/d/yyyy h:mm AM/PM", 43731.75, "9/23/2019 6:00 PM"},
    {"mm:ss", 43731.75 + 65.0 / 86400, "01:05"},
    {"mm/dd", 43731.75, "09/23"},
    {"[h]:mm:ss", 1.5, "36:00:00"},
    {"[h]:mm", 1.5, "36:00"},
    {"[mm]", 0.5, "720"},
    {"[ss]", -0.5, "-43200"},
    {"ss.00", 0.25 / 86400, "00.25"},
    {"d/m/yyyy", -1, "###################"},
    {"d h:mm:ss", 43731 + (86399.9996 / 86400), "24 0:00:00"},
    {"yyyy-mm-dd", 2958466, "###################"},
    {"yyyy-mm-dd", 1E300, "###################"},
    {"[h]:mm", 3E6, "###################"},
    {"dd/mm/yyyy", 60, "28/02/1900"},  // the fictitious 29 February
};

INSTANTIATE_TEST_SUITE_P(Cases, NumberFormatTable, ::testing::ValuesIn(kNumberCases));

// The common amount formats take a short cut past the section renderer; on every value and
// in every separator setting they must give the renderer's text to the character.
TEST(NumberFormatShortCut, GivesTheSectionRenderersText) {
  struct Separators {
    QChar Decimal;
    QChar Thousand;
  };
  // Point and comma, the two swapped, a no-break space between groups, and last no thousands
  // separator at all.
  const Separators settings[] = {{u'.', u','}, {u',', u'.'}, {u',', QChar(0xA0)}, {u'.', QChar()}};
  // Hand-picked edges: both signs of zero, halves that round up or down, values such as 999.995
  // where rounding may add a digit and a group, and amounts close to 1e13.
  std::vector<double> values = {0,       -0.0,    0.004,   0.005,    -0.005,   0.0049999,  0.015,
                                0.125,   1,       -1,      9.995,    99.995,   999.995,    1000,
                                -1000.5, 123456.785, 999999.995, 1234567.891, 1e12 - 0.005, 9.99999999999e12,
                                -9.99999999999e12, 1e13 - 1, 2.675,   1.005,    -1.005,   0.1 + 0.2};
  // A spread of magnitudes with amounts of cents and of half cents, both signs.
  std::uint64_t seed = 88172645463325252ull;
  // The seed is fixed, so a failure comes back with the same values on the next run.
  for (int k = 0; k < 20000; ++k) {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    // Powers from 10^-3 to 10^11, as the remainder runs from 0 to 14.
    const double magnitude = std::pow(10.0, double(seed % 15) - 3);
    // Twenty bits of the seed divided by 2^20 give a fraction from 0 up to but not including 1.
    const double fraction = double(seed >> 20 & 0xFFFFF) / double(0x100000);
    double v = magnitude * fraction;
    if (k % 3 == 0) v = std::round(v * 100) / 100;
    // Puts the value on half a cent, where rounding is most delicate: 1.237 becomes (123 + 0.5) /
    // 100 = 1.235. Every third value is left as it is.
    if (k % 3 == 1) v = (std::floor(v * 100) + 0.5) / 100;
    values.push_back(k % 2 ? -v : v);
  }
  for (const Separators& sep : settings) {
    // Saves the settings before they are changed and restores them at the end of each pass, so the
    // next pass and later tests start clean.
    FormatSettingsScope restore;
    FormatSettings() = CopyFixedFormatSettings();
    FormatSettings().DecimalSeparator = sep.Decimal;
    FormatSettings().ThousandSeparator = sep.Thousand;
    for (const QString& format : {QStringLiteral("0.00"), QStringLiteral("#,##0.00")}) {
      int failures = 0;
      for (double v : values) {
        TFormatColor colour;
        const QString fast = TXlNumberFormat::FormatNumber(v, format, colour, nullptr);
        const QString full = TXlNumberFormat::RenderedSection(v, format);
        // At most five mismatches are reported for each format and setting, so that one broken
        // rule doesn't flood the log with thousands of lines.
        if (fast != full && ++failures <= 5)
          ADD_FAILURE() << format.toStdString() << " " << v << ": " << fast.toStdString() << " instead of "
                        << full.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace xls
