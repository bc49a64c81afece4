// The rounded digits a number format shows: the quick road through the shortest digits must
// give exactly what rounding the 18-digit expansion gives, for every kind of value a sheet
// holds.

#include "excel/model/formatdigits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace xls {
namespace {

// The rounding by the 18-digit expansion alone, the rule the quick road must match.
TDecimalExpansion Reference(double x, int significant, int decimals, int scale) {
  TDecimalExpansion e = DecimalExpansion(x);
  if (!e.Digits.empty()) e.Exponent -= scale;
  RoundExpansion(e, significant, decimals);
  return e;
}

std::string Show(const TDecimalExpansion& e) {
  return (e.Negative ? "-0." : "0.") + e.Digits + "e" + std::to_string(e.Exponent);
}

// Values of every family: amounts in cents, halves that round either way because of their
// binary form, integers, date serials with times, tiny and huge magnitudes, 15 to 17
// significant digits, and doubles drawn from their bit patterns.
std::vector<double> Values() {
  std::vector<double> v = {0.0,    -0.0,   2.675,  1.005,  0.005, -0.005, 0.125, 0.375, 2.5,
                           -2.5,   0.045,  1.045,  1234.565, 999.995, 9.995, 0.0049999999999999,
                           0.1 + 0.2, 1e-300, 5e-324, 1.7976931348623157e308, 1e15, 1e16,
                           123456789012345.6, 1234567890123456.7, 0.12345678901234567,
                           9999999999.5, 99999999999.5, 1e10, 1e11, 1e13 - 0.005, 43731.0,
                           43731.5, 43731.999999, 60.0, 59.0, 61.0, 0.00001234, 1.5e12};
  for (int cents = -250000; cents <= 250000; cents += 37) v.push_back(cents / 100.0);
  for (int mills = -20000; mills <= 20000; mills += 7) v.push_back(mills / 1000.0);
  for (int k = 0; k < 2000; ++k) v.push_back(43000 + k / 1440.0);  // serials a minute apart
  std::mt19937_64 random(31);
  for (int k = 0; k < 20000; ++k) {
    const double x = std::bit_cast<double>(random());
    if (std::isfinite(x)) v.push_back(x);
  }
  std::uniform_real_distribution<double> amounts(-1e7, 1e7);
  for (int k = 0; k < 20000; ++k) v.push_back(amounts(random));
  for (int k = 0; k < 2000; ++k) v.push_back(std::nextafter(k / 200.0 + 0.005, 1e9));
  for (int k = 0; k < 2000; ++k) v.push_back(std::nextafter(k / 200.0 + 0.005, -1e9));
  return v;
}

TEST(FormatDigits, TheShortestDigitsRoundAsTheFullExpansion) {
  struct Rule {
    int Significant, Decimals, Scale;
  };
  // General (10, 11, 15 and 6 digits), fixed decimals, and thousands scaling.
  const Rule rules[] = {{10, -1, 0}, {11, -1, 0}, {15, -1, 0}, {6, -1, 0}, {15, 0, 0},
                        {15, 2, 0},  {15, 1, 0},  {15, 4, 0},  {15, 15, 0}, {15, 2, 3},
                        {15, 1, 6},  {15, 0, -2}};
  const std::vector<double> values = Values();
  int failures = 0;
  for (const Rule& r : rules)
    for (double x : values) {
      const TDecimalExpansion quick = RoundedExpansion(x, r.Significant, r.Decimals, r.Scale);
      const TDecimalExpansion full = Reference(x, r.Significant, r.Decimals, r.Scale);
      if (quick.Digits != full.Digits || (!full.Digits.empty() && quick.Exponent != full.Exponent) ||
          quick.Negative != full.Negative) {
        if (++failures <= 10)
          ADD_FAILURE() << "x=" << std::bit_cast<std::uint64_t>(x) << " (" << x << ") rule " << r.Significant
                        << "/" << r.Decimals << "/" << r.Scale << ": " << Show(quick) << " vs " << Show(full);
      }
    }
  EXPECT_EQ(failures, 0);
}

TEST(FormatDigits, KnownTexts) {
  struct Case {
    double x;
    int decimals;
    const char* fixed;
  };
  const Case cases[] = {
      {2.675, 2, "2.67"},  // stored below the half
      {1.005, 2, "1.00"},  // stored below the half
      {0.005, 2, "0.01"},  // stored above the half
      {0.125, 2, "0.13"},  // exactly a half: up
      {999.995, 2, "1000.00"},
      {1234.5, 0, "1235"},
      {0.0, 2, "0.00"},
      {123456789012345678.0, 0, "123456789012346000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FixedFloatText(c.x, c.decimals), c.fixed) << c.x;
  EXPECT_EQ(GeneralFloatText(1234567.891234, 15, u'.', false), QStringLiteral("1234567.891234"));
  EXPECT_EQ(GeneralFloatText(123456.7891234, 10, u',', true), QStringLiteral("123456,7891"));
  EXPECT_EQ(GeneralFloatText(-0.00001234, 10, u'.', true), QStringLiteral("-1.234E-5"));
}

}  // namespace
}  // namespace xls
