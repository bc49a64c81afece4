/*
 * Checks conversion between text and numbers, rounding, comparison helpers and the format settings
 * behind them. Parsing and formatting depend on a settings object, either the fixed one, with a
 * point as decimal separator, or the current one, which is the process's own and follows changes
 * made to it. Parsing failures come back as EConvertError from the TextTo functions and as false
 * from TryTextToFloat.
 */
#include "excel/model/enginenumbers.h"
#include "excel/model/engineformatsettings.h"
#include "excel/model/rtlexceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace xls {
namespace {

TEST(EngineNumbers, TextToFloatWithTheFixedSettings) {
  struct Case {
    QString text;
    bool ok;
    double value;
  };
  // Blanks around the number and a missing integer or fraction part are accepted. A lone point, an
  // exponent without digits, a group separator, hexadecimal, the words inf and nan and a value too
  // large for a double are refused.
  const Case cases[] = {
      {QStringLiteral("1.5E3"), true, 1500}, {QStringLiteral("-2.25"), true, -2.25},
      {QStringLiteral(" 7 "), true, 7},      {QStringLiteral(".5"), true, 0.5},
      {QStringLiteral("5."), true, 5},       {QStringLiteral("1e-2"), true, 0.01},
      {QStringLiteral("1,5"), false, 0},     {QStringLiteral(""), false, 0},
      {QStringLiteral("."), false, 0},       {QStringLiteral("1e"), false, 0},
      {QStringLiteral("inf"), false, 0},     {QStringLiteral("nan"), false, 0},
      {QStringLiteral("1e999"), false, 0},   {QStringLiteral("0x10"), false, 0},
      {QStringLiteral("1.2.3"), false, 0},
  };
  for (const Case& c : cases) {
    if (c.ok) {
      EXPECT_EQ(TextToFloat(c.text, 0), c.value) << c.text.toStdString();
    } else {
      EXPECT_THROW(TextToFloat(c.text, 0), EConvertError) << c.text.toStdString();
    }
  }
}

TEST(EngineNumbers, TryTextToFloatRemovesGroupSeparators) {
  struct Case {
    QString text;
    bool ok;
    double value;
  };
  // A separator is dropped only where it marks a proper group of three digits. In "12,34" it stays
  // in the text, so the parse that follows fails, as it does for a leading separator.
  const Case cases[] = {
      {QStringLiteral("1,234.5"), true, 1234.5}, {QStringLiteral("1,234,567.5"), true, 1234567.5},
      {QStringLiteral("1234"), true, 1234},      {QStringLiteral("12,34"), false, 0},
      {QStringLiteral(",123"), false, 0},
  };
  for (const Case& c : cases) {
    double v = -1;
    EXPECT_EQ(TryTextToFloat(c.text, FixedFormatSettings(), v), c.ok) << c.text.toStdString();
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text.toStdString();
    }
  }
  EXPECT_EQ(RemoveGroupSeparators(QStringLiteral("1,234,567.5"), u',', u'.'), QStringLiteral("1234567.5"));
  EXPECT_EQ(RemoveGroupSeparators(QStringLiteral("12,34"), u',', u'.'), QStringLiteral("12,34"));
}

TEST(EngineNumbers, CurrentSettingsFollowTheProcess) {
  FormatSettingsScope scope;
  FormatSettings().DecimalSeparator = u',';
  // The second argument selects the settings: 1 takes the current ones, where the comma is now the
  // decimal separator, and 0 the fixed ones, where the same text is refused.
  EXPECT_EQ(TextToFloat(QStringLiteral("1,5"), 1), 1.5);
  EXPECT_THROW(TextToFloat(QStringLiteral("1,5"), 0), EConvertError);
  EXPECT_EQ(FloatToTextWithExponentSign(1.5e20, 15, 0, CurrentFormatSettings()), QStringLiteral("1,5E+20"));
}

TEST(EngineNumbers, Integers) {
  EXPECT_EQ(TextToInt(QStringLiteral("-42")), -42);
  EXPECT_EQ(TextToInt(QStringLiteral(" 7")), 7);
  EXPECT_EQ(TextToInt64(QStringLiteral("9223372036854775807")), std::numeric_limits<std::int64_t>::max());
  // 2147483648 is one more than the largest 32-bit value, so overflow is an error and does not
  // wrap.
  for (const char* bad : {"", "12a", "2147483648", "1.0", "$10", "-"})
    EXPECT_THROW(TextToInt(QString::fromLatin1(bad)), EConvertError) << bad;
  EXPECT_EQ(IntToText(-123), QStringLiteral("-123"));
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Negative digits round to the left of
// the point: 1250 with -2 is 12.5 hundreds, hence 1200, while 1350 is 13.5 hundreds, hence 1400.
TEST(EngineNumbers, Rounding) {
  struct Case {
    double x;
    int digits;
    double expected;
  };
  const Case cases[] = {
      {2.5, 0, 2},      {3.5, 0, 4},      {-2.5, 0, -2},    {0.125, 2, 0.12},
      {0.135, 2, 0.14}, {1250, -2, 1200}, {1350, -2, 1400}, {0.123456785, 8, 0.12345678},
      {7.4, 0, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToDigits(c.x, c.digits), c.expected) << c.x << " " << c.digits;
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  // Digit counts of 21 and -21 are refused, not clamped.
  EXPECT_THROW(RoundToDigits(1, 21), ERangeError);
  EXPECT_THROW(RoundToDigits(1, -21), ERangeError);
  EXPECT_EQ(RoundHalfEvenToInt(6.5), 6);
  // The integer form does not throw: a value too large gives the largest 32-bit integer and NaN
  // gives 0.
  EXPECT_EQ(RoundHalfEvenToInt(1e300), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(RoundHalfEvenToInt(std::nan("")), 0);
}

TEST(EngineNumbers, ArithmeticHelpers) {
  // Values one part in 1e13 apart count as equal, both near 1 and near 1e6, whereas one part in a
  // thousand is a real difference.
  EXPECT_EQ(CompareDoubles(1.0, 1.0 + 1e-13), 0);
  EXPECT_EQ(CompareDoubles(1e6, 1e6 + 1e-7), 0);
  EXPECT_EQ(CompareDoubles(1.0, 1.001), -1);
  EXPECT_EQ(CompareDoubles(2.0, 1.0), 1);
  EXPECT_EQ(CompareIntegers(3, 3), 0);
  // Bytes compare as unsigned; read as signed, 200 would be -56 and the result -1.
  EXPECT_EQ(CompareBytes(200, 100), 1);
  EXPECT_EQ(FModDouble(7, 3), 1);
  // The remainder takes the sign of the dividend, as std::fmod does, so it is not a value from 0
  // to 2.
  EXPECT_EQ(FModDouble(-7, 3), -1);
  EXPECT_EQ(FloorDouble(-1.5), -2);
  EXPECT_EQ(TruncDouble(-1.5), -1);
  EXPECT_TRUE(IsInfiniteDouble(-std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(IsInfiniteDouble(std::numeric_limits<double>::max()));
  TEngineObject a, b;
  EXPECT_TRUE(ObjectsEqual(nullptr, nullptr));
  EXPECT_FALSE(ObjectsEqual(&a, nullptr));
  EXPECT_FALSE(ObjectsEqual(nullptr, &a));
  EXPECT_TRUE(ObjectsEqual(&a, &a));
  // Two separate default objects are not equal, although they hold the same state.
  EXPECT_FALSE(ObjectsEqual(&a, &b));
}

TEST(EngineNumbers, GeneralFloatText) {
  struct Case {
    double x;
    const char* general;
    const char* withSign;
  };
  // With 15 digits the exponent form starts at 1e15 upwards and below 0.0001 downwards. The two
  // columns differ only in the plus sign of a positive exponent. Rounding to 15 digits also turns
  // 0.1 + 0.2, which is slightly above 0.3, into "0.3".
  const Case cases[] = {
      {0, "0", "0"},
      {1.5e10, "15000000000", "15000000000"},
      {1.5e20, "1.5E20", "1.5E+20"},
      {1.5e-10, "1.5E-10", "1.5E-10"},
      {0.0001, "0.0001", "0.0001"},
      {0.00001, "1E-5", "1E-5"},
      {0.1 + 0.2, "0.3", "0.3"},
      {-123.456, "-123.456", "-123.456"},
      {1e15, "1E15", "1E+15"},
      {123456789012345678.0, "1.23456789012346E17", "1.23456789012346E+17"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatToTextGeneral(c.x, 15, 0, u'.'), QString::fromLatin1(c.general)) << c.general;
    EXPECT_EQ(FloatToTextWithExponentSign(c.x, 15, 0, FixedFormatSettings()),
              QString::fromLatin1(c.withSign));
  }
}

TEST(EngineFormatSettings, FixedAndCurrent) {
  const TFormatSettings& fixed = FixedFormatSettings().Active();
  EXPECT_TRUE(FixedFormatSettings().LocaleName().isEmpty());
  EXPECT_EQ(fixed.DecimalSeparator, u'.');
  EXPECT_EQ(fixed.ThousandSeparator, u',');
  EXPECT_EQ(fixed.ShortDateFormat, QStringLiteral("MM/dd/yyyy"));
  EXPECT_EQ(fixed.LongTimeFormat, QStringLiteral("HH:mm:ss"));
  EXPECT_EQ(fixed.CurrencyString, QStringLiteral("\u00A4"));
  // The name arrays start at 0, so December is 11 and Sunday is 0.
  EXPECT_EQ(fixed.LongMonthNames[11], QStringLiteral("December"));
  EXPECT_EQ(fixed.ShortDayNames[0], QStringLiteral("Sun"));

  FormatSettingsScope scope;
  FormatSettings().ShortDateFormat = QStringLiteral("YYYY/MM/DD");
  // The current settings are the process's own object, not a copy.
  EXPECT_EQ(&CurrentFormatSettings().Active(), &FormatSettings());
  EXPECT_EQ(CopyCurrentFormatSettings().ShortDateFormat, QStringLiteral("YYYY/MM/DD"));
  // The change above reaches the current settings but must leave the fixed ones alone.
  EXPECT_EQ(CopyFixedFormatSettings().ShortDateFormat, QStringLiteral("MM/dd/yyyy"));
}

}  // namespace
}  // namespace xls
