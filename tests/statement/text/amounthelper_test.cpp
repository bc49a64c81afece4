#include "statement/text/amounthelper.h"

#include "platform/formatsettings.h"
#include "tests/support/qstringprinter.h"

#include <QSet>

#include <cmath>
#include <iterator>
#include <random>
#include <utility>

#include <gtest/gtest.h>

namespace {

struct AmountCase {
  const char* text;
  bool ok;
  double value;
};

class AmountHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FormatSettings() = TFormatSettings::EnglishUS();
    TAmountHelper::SetDecimalSeparator(QString());
  }
  void TearDown() override { TAmountHelper::SetDecimalSeparator(QString()); }
  FormatSettingsScope scope_;
};

void ExpectAmounts(const std::vector<AmountCase>& cases, bool keepalphas) {
  for (const auto& c : cases) {
    double d = 77;
    const bool ok = TAmountHelper::TryConvertAmount(QString::fromUtf8(c.text), d, keepalphas);
    EXPECT_EQ(ok, c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(d, c.value) << c.text;
    }
  }
}

TEST_F(AmountHelperTest, ConvertsNationalAndBankStyles) {
  ExpectAmounts(
      {
          {"(1,234.56)", true, -1234.56},
          {"1,234.56-", true, -1234.56},
          {"-(100)", true, 100},
          {"1.234,56", true, 1234.56},
          {"1 234,56", true, 1234.56},
          {"12,5", true, 12.5},
          {"12,50", true, 12.5},
          {"1,2345", true, 1.2345},
          {"1,234", true, 1234},
          {"12,345", true, 12345},
          // A credit marker is money in, a debit marker money out.
          {"123.45 CR", true, 123.45},
          {"123.45CR", true, 123.45},
          {"123.45 DR", true, -123.45},
          {"123.45DR", true, -123.45},
          {"12.50Dr", true, -12.50},
          {"123.45 D", true, -123.45},
          {"123.45D", true, -123.45},
          {"123.45DB", true, -123.45},
          {"123.45C", true, 123.45},
          {"USD 12.00", true, 12},
          {"12.00 EUR", true, 12},
          {"$12.00", true, 12},
          {"€12.00", true, 12},
          {"â‚¬12.00", true, 12},
          {"1\u00A0234,56", true, 1234.56},
          {"+42", true, 42},
          {"-0.5", true, -0.5},
          {"999999999999.99", true, 999999999999.99},
          // Beyond the largest amount on either side of zero: no amount.
          {"-99999999999999999", false, 0},
          {"-12345678901234567890123456789012345678901234567890", false, 0},
          {"12345678901234567890123456789012345678901234567890", false, 0},
          // Two signs, and grouping marks where no grouping puts them.
          {"--5", false, 0},
          {"+-5", false, 0},
          {"1,2,3,4", false, 0},
          {"1234,56,7", false, 0},
          {"12,34,567.00", true, 1234567},
          {"1,234,567.89", true, 1234567.89},
          {"-1.234.567,89", true, -1234567.89},
          {"Total 12.50 now", true, 12.5},
      },
      false);
}

// The shapes statements print beyond the plain ones: markers glued to the number in any
// case, typeset group marks, currency signs and codes before or after, Indian grouping. Each
// is read the same whether words around it are dropped or refused.
TEST_F(AmountHelperTest, ReadsMarkersGroupMarksAndCurrenciesAsPrinted) {
  const std::vector<AmountCase> cases = {
      {"0.00Dr", true, 0},
      {"12.50Cr", true, 12.5},
      {"12.50cr", true, 12.5},
      {"12.50dr", true, -12.5},
      {"1,234.56 Dr", true, -1234.56},
      {"1.234,56Cr", true, 1234.56},
      {"CR 12.50", true, 12.5},
      {"1,23,456.00Cr.", true, 123456},
      {"2,340.50Dr.", true, -2340.5},
      {"1,234.56 (Cr)", true, 1234.56},
      {"1,234.56 (Dr)", true, -1234.56},
      {"DR 12.50", true, -12.5},
      {"1\u202F234,56", true, 1234.56},
      {"1\u00A0234.56", true, 1234.56},
      {"-1\u202F234\u202F567,89", true, -1234567.89},
      {"1'234.56", true, 1234.56},
      {"1\u2019234.56", true, 1234.56},
      {"-1'234.56", true, -1234.56},
      {"1 234,56 €", true, 1234.56},
      {"1\u00A0234,56\u00A0€", true, 1234.56},
      {"€ 1.234,56", true, 1234.56},
      {"9,99EUR", true, 9.99},
      {"9,99 EUR", true, 9.99},
      {"12.50CHF", true, 12.5},
      {"₹1,23,456.78", true, 123456.78},
      {"₹ 500.00", true, 500},
      {"Rs. 1,234.00", true, 1234},
      {"-845,30 грн", true, -845.3},
      {"3 354,70 ГРН", true, 3354.7},
      {"-211,40 zł", true, -211.4},
      {"1 588,60 ZŁ", true, 1588.6},
      {"-1 250,00 ₽", true, -1250},
      {"₴ 480,00", true, 480},
      {"INR 2,50,000.00", true, 250000},
      {"12,34,56,789.00", true, 123456789},
      {"9,99.99", true, 999.99},
      {"1,23,45.60", true, 12345.6},
  };
  ExpectAmounts(cases, false);
  ExpectAmounts(cases, true);
  ExpectAmounts({{",99.99", false, 0}, {"123,45.60", false, 0}, {"1,2,3.00", false, 0}}, false);
  // A Soll or Haben letter after decimals written with a comma, glued on or apart, is read
  // past where words are dropped; the column's letters sign the amount.
  ExpectAmounts({{"12,50S", true, 12.5},
                 {"2345,67H", true, 2345.67},
                 {"12,5s", true, 12.5},
                 {"1,234S", true, 1234},
                 {"12,50 S", true, 12.5},
                 {"2 345,67H", true, 2345.67}},
                false);
  // The Polish side marks, and the Russian and Ukrainian ones, after the number: glued on,
  // after a blank, after the currency, in either case; the debit side is money out.
  ExpectAmounts({{"850,00Wn", true, -850},
                 {"12,50 Ma", true, 12.5},
                 {"1 234,50 wn", true, -1234.5},
                 {"2.345,67ma", true, 2345.67},
                 {"12,50 PLN Wn", true, -12.5},
                 {"1 234,56 Дт", true, -1234.56},
                 {"12,50Кт", true, 12.5},
                 {"12,50 ДТ", true, -12.5}},
                false);
}

TEST_F(AmountHelperTest, RefusesWhatIsNoAmount) {
  ExpectAmounts(
      {
          {"", false, 0},
          {".", false, 0},
          {"1E5", false, 0},
          {"1000000000000.00", false, 0},
          {"abc", false, 0},
          {"inf", false, 0},
          {"-inf", false, 0},
          {"nan", false, 0},
          {"INFINITY", false, 0},
          {"0x1A", false, 0},
          {"1e308", false, 0},
          {"--", false, 0},
      },
      false);
}

TEST_F(AmountHelperTest, KeepAlphasRefusesWords) {
  ExpectAmounts(
      {
          {"Total 12.50 now", false, 0},
          {"12.50", true, 12.5},
          {"(12.50)", true, -12.5},
          {"12.50 CR", true, 12.5},
      },
      true);
}

TEST_F(AmountHelperTest, EarlyRefusalsLeaveTheResultAlone) {
  double d = 7;
  EXPECT_FALSE(TAmountHelper::TryConvertAmount(QString(121, u'1'), d));
  EXPECT_EQ(d, 7);
  EXPECT_FALSE(TAmountHelper::TryConvertAmount(QStringLiteral("1.234.56"), d));
  EXPECT_EQ(d, 7);
  // Other refusals clear it.
  EXPECT_FALSE(TAmountHelper::TryConvertAmount(QStringLiteral("abc"), d));
  EXPECT_EQ(d, 0);
  // 120 characters are still looked at.
  d = 7;
  EXPECT_FALSE(TAmountHelper::TryConvertAmount(QString(120, u'1'), d));
  EXPECT_EQ(d, 0);
}

TEST_F(AmountHelperTest, CommaDecimalLocale) {
  FormatSettings().DecimalSeparator = u',';
  FormatSettings().ThousandSeparator = u'.';
  ExpectAmounts(
      {
          {"12,345", true, 12.345},
          {"1,234.56", true, 1234.56},
          {"1.234,56", true, 1234.56},
          {"12,5", true, 12.5},
          {"(1,234.56)", true, -1234.56},
          {"100", true, 100},
      },
      false);
  EXPECT_FALSE(TAmountHelper::isThisEAmount(QStringLiteral("1.23457E+15")));
  EXPECT_TRUE(TAmountHelper::isThisEAmount(QStringLiteral("1,23457E+15")));
}

TEST_F(AmountHelperTest, FixedDecimalSeparator) {
  TAmountHelper::SetDecimalSeparator(QStringLiteral(","));
  EXPECT_DOUBLE_EQ(TAmountHelper::ConvertAmount(QStringLiteral("12,345")), 12.345);
  TAmountHelper::SetDecimalSeparator(QStringLiteral("."));
  EXPECT_DOUBLE_EQ(TAmountHelper::ConvertAmount(QStringLiteral("12,345")), 12345);
  // A comma that groups no thousands makes no amount.
  EXPECT_DOUBLE_EQ(TAmountHelper::ConvertAmount(QStringLiteral("1,2345")), 0);
}

TEST_F(AmountHelperTest, Cleanup) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {" (12.00) ", "-12.00"}, {"1.234,56", "1234.56"}, {"12.00 cr", "12.00 "},
      {"12.00 od", "12.00 -"}, {"12.00D", "-12.00"},    {"gbp 5", "5"},
      {"POS 5", "5"},          {"1'234.50", "1234.50"}, {",..", ","},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TAmountHelper::AmountCleanup(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(AmountHelperTest, ExponentAmounts) {
  EXPECT_TRUE(TAmountHelper::isThisEAmount(QStringLiteral("1.23457E+15")));
  EXPECT_TRUE(TAmountHelper::isThisEAmount(QStringLiteral("1.23457e+15")));
  EXPECT_FALSE(TAmountHelper::isThisEAmount(QStringLiteral("1E5")));
  EXPECT_FALSE(TAmountHelper::isThisEAmount(QStringLiteral("123456789012345")));
  EXPECT_FALSE(TAmountHelper::isThisEAmount(QStringLiteral("INFE")));
  EXPECT_FALSE(TAmountHelper::isThisEAmount(QStringLiteral("1E999")));
}

TEST_F(AmountHelperTest, IsThisAmount) {
  EXPECT_FALSE(TAmountHelper::isThisAmount(QString()));
  EXPECT_TRUE(TAmountHelper::isThisAmount(QStringLiteral("12.00")));
  EXPECT_FALSE(TAmountHelper::isThisAmount(QStringLiteral("Total 12.00")));
  EXPECT_EQ(TAmountHelper::ConvertAmount(QStringLiteral("none")), 0);
}

// The quick answer for texts without digits is the conversion's own: under every decimal
// separator and fixed separator, with and without words kept, a text it calls no amount never
// converts, and a text of digits of any script the conversion reads is left to it.
TEST_F(AmountHelperTest, TextsWithoutDigitsHoldNoAmount) {
  struct Case {
    const char16_t* Text;
    bool NoAmount;
  };
  const Case cases[] = {
      {u"", true},           {u" ", true},          {u"Description", true}, {u"Amount (EUR)", true},
      {u"-", true},          {u".", true},          {u",", true},           {u"()", true},
      {u"NaN", true},        {u"inf", true},        {u"-INFINITY", true},   {u"E", true},
      {u"CR", true},         {u"DR.", true},        {u"\u20ac", true},      {u"\u00af$", true},
      {u"US$ .", true},      {u"OD", true},         {u"\u00a0", true},      {u"12.50", false},
      {u"Store 31", false},  {u"1E5", false},       {u"\uff11\uff12", false}, {u"\u0661\u0662", false},
      {u"(0)", false},       {u"-.5", false},
  };
  for (const QChar decimal : {QChar(u'.'), QChar(u',')}) {
    for (const QString& fixed : {QString(), QStringLiteral(","), QStringLiteral(".")}) {
      FormatSettings().DecimalSeparator = decimal;
      FormatSettings().ThousandSeparator = decimal == u'.' ? QChar(u',') : QChar(u'.');
      TAmountHelper::SetDecimalSeparator(fixed);
      for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        SCOPED_TRACE(text.toStdString() + " decimal " + QString(decimal).toStdString() + " fixed " +
                     fixed.toStdString());
        EXPECT_EQ(TAmountHelper::HoldsNoAmount(text), c.NoAmount);
        if (!c.NoAmount) continue;
        for (bool keepalphas : {false, true}) {
          double d = 0;
          EXPECT_FALSE(TAmountHelper::TryConvertAmount(text, d, keepalphas));
        }
        EXPECT_FALSE(TAmountHelper::isThisAmount(text));
      }
    }
  }
  // A decimal separator that is a digit could turn a point into one: no quick answer then.
  FormatSettings().DecimalSeparator = u'5';
  TAmountHelper::SetDecimalSeparator(QString());
  EXPECT_FALSE(TAmountHelper::HoldsNoAmount(QStringLiteral(".")));
}

TEST_F(AmountHelperTest, AmountFormats) {
  EXPECT_EQ(TAmountHelper::PrepareAmountFormat(2), QStringLiteral("0.00;-0.00"));
  EXPECT_EQ(TAmountHelper::PrepareAmountFormat(0), QStringLiteral("0.;-0."));
  EXPECT_EQ(TAmountHelper::PrepareAmountFormat(200), QStringLiteral("0.0000000000000;-0.0000000000000"));
  EXPECT_EQ(TAmountHelper::NormalizeAmountFormat(QStringLiteral("0.00")), QStringLiteral("0.00;-0.00"));
  EXPECT_EQ(TAmountHelper::NormalizeAmountFormat(QStringLiteral("0.0;(0.0)")), QStringLiteral("0.0;(0.0)"));
}

TEST_F(AmountHelperTest, CurrencyCodes) {
  const QStringList& codes = TAmountHelper::Currencies();
  ASSERT_EQ(codes.size(), 176);
  EXPECT_EQ(codes.mid(0, 8), (QStringList{"USD", "GBP", "EUR", "AUD", "CAD", "NZD", "BRL", "AED"}));
  EXPECT_EQ(codes.last(), QStringLiteral("ETH"));
  EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), 169);
  QStringList filled{QStringLiteral("old")};
  TAmountHelper::FillCurrencies(filled);
  EXPECT_EQ(filled, codes);
  // A code is one exactly when the list holds it: whole codes only, in their own case.
  for (const QString& code : codes) EXPECT_TRUE(TAmountHelper::IsCurrency(code)) << code.toStdString();
  for (const char* other : {"", "usd", "US", "USDX", "SD", "TH", "USD,GBP", ",", "XXX"})
    EXPECT_FALSE(TAmountHelper::IsCurrency(QString::fromLatin1(other))) << other;
}

}  // namespace

namespace {

// Codes are removed one after another from what the codes before them left, so removing
// one can join the letters around it into another.
TEST_F(AmountHelperTest, CleanupRemovesCodesInTurn) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"UUSDSD 5.00", "5.00"},
      {"5.00 EUREURR", "5.00 "},
      {"CADUSD 7", "7"},
      {"GBP1,234.56", "1,234.56"},
      // The code gone, the decimal comma is seen.
      {"1.234,56 BRL", "1234.56"},
      {"12.00 KTR", "12.00 "},
      {"PURCHASE FOOD STORE 12", "PUCHASE FOOD STOE 12"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TAmountHelper::AmountCleanup(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected))
        << c.text;
}

// The amount test keeps its answers, but only while both decimal separators stay: every
// answer must be the conversion's own under the settings of the moment.
TEST_F(AmountHelperTest, IsThisAmountFollowsTheSeparators) {
  // "1.234.567" is an amount only while the comma is the fixed separator (the points then
  // group).
  TAmountHelper::SetDecimalSeparator(QString());
  EXPECT_FALSE(TAmountHelper::isThisAmount(QStringLiteral("1.234.567")));
  TAmountHelper::SetDecimalSeparator(QStringLiteral(","));
  EXPECT_TRUE(TAmountHelper::isThisAmount(QStringLiteral("1.234.567")));
  TAmountHelper::SetDecimalSeparator(QString());
  EXPECT_FALSE(TAmountHelper::isThisAmount(QStringLiteral("1.234.567")));

  const char* texts[] = {"1.234,5",  "12,5", "1 234,50", "12.50", "1,234",
                         "12.00 CR", "(5)",  "1.2.3",    "1,2,3"};
  const struct {
    const char* fixed;
    char16_t decimal;
  } settings[] = {{"", u'.'}, {",", u'.'}, {".", u'.'}, {"", u','}, {",", u','}, {"", u'.'}};
  for (const auto& s : settings) {
    TAmountHelper::SetDecimalSeparator(QString::fromUtf8(s.fixed));
    FormatSettings().DecimalSeparator = s.decimal;
    for (const char* t : texts) {
      double d = 0;
      EXPECT_EQ(TAmountHelper::isThisAmount(QString::fromUtf8(t)),
                TAmountHelper::TryConvertAmount(QString::fromUtf8(t), d, true))
          << t << " fixed '" << s.fixed << "'";
    }
  }
}

}  // namespace

namespace {

// Minus signs that typesetting and office programs print, and digits of other scripts: a
// debit so written stays a debit, and no row of such digits is lost.
TEST_F(AmountHelperTest, ReadsOtherMinusSignsAndDigits) {
  ExpectAmounts(
      {
          {"\u221212.50", true, -12.50},  // minus sign
          {"\u201312.50", true, -12.50},  // en dash
          {"\u0096"
           "12.50",
           true, -12.50},                                   // the Windows-1252 en dash read as a C1 code
          {"\uFF0D12.50", true, -12.50},                    // full-width hyphen-minus
          {"\uFE6312.50", true, -12.50},                    // small hyphen-minus
          {"12.50\u2212", true, -12.50},                    // a trailing sign, as a trailing hyphen
          {"\uFF11\uFF12\uFF0E\uFF15\uFF10", true, 12.50},  // full-width digits and point
          {"\u0661\u0662\u066B\u0665\u0660", true, 12.50},  // Arabic-Indic digits, decimal separator
          {"\u06F1\u06F2.\u06F5\u06F0", true, 12.50},       // Extended Arabic-Indic digits
          {"\u2212\u2212"
           "5",
           false, 0},  // two signs are no amount, whatever their form
          {"\u2014"
           "12.50",
           false, 0},  // an em dash stands between words, it is no sign
      },
      true);
}

TEST_F(AmountHelperTest, DigitsOfAnyScriptAreMeantAsNumbers) {
  EXPECT_TRUE(TAmountHelper::MeantAsNumber(QStringLiteral("\u096A.\u096B\u0966")));  // Devanagari
  EXPECT_TRUE(TAmountHelper::MeantAsNumber(QStringLiteral("\uFF14")));
  EXPECT_FALSE(TAmountHelper::MeantAsNumber(QStringLiteral("abc")));
}

}  // namespace

// The clean-up's shortcut for texts of digits, ",", "." and "-" gives what every step gives,
// over random texts of those units and of the units next to them (blanks, "+", letters, a
// doubled minus, brackets), so that a text the shortcut should not take is drawn too.
TEST_F(AmountHelperTest, CleanupShortcutGivesWhatEveryStepGives) {
  static const char16_t* const pieces[] = {u"0",  u"1",  u"7",  u"9",   u"12", u"345", u",",  u".",
                                           u"-",  u"--", u"+",  u" ",   u"(",  u")",   u"D",  u"C",
                                           u"CR", u"DR", u"OD", u"EUR", u"$",  u"'",   u"\u00A0"};
  std::mt19937 random(47);
  std::uniform_int_distribution<int> count(1, 9);
  std::uniform_int_distribution<size_t> plain(0, 8), any(0, std::size(pieces) - 1);
  int shortcut = 0;
  for (int k = 0; k < 40000; ++k) {
    const bool plainOnly = k % 2 == 0;
    QString s;
    for (int n = count(random); n > 0; --n) s += QString::fromUtf16(pieces[plainOnly ? plain(random) : any(random)]);
    if (plainOnly && !s.contains(QStringLiteral("--"))) ++shortcut;
    EXPECT_EQ(TAmountHelper::AmountCleanup(s), TAmountHelper::AmountCleanupGeneral(s)) << s.toStdString();
  }
  EXPECT_GT(shortcut, 10000);
}

namespace {

// Amounts as statements print them, and their near misses, read under each fixed separator
// with the point as the locale's: a plain amount gives its value whether the clean-up runs or
// not, and a comma that groups no thousands is read as each setting reads it.
TEST_F(AmountHelperTest, PlainAmountsUnderEachFixedSeparator) {
  const struct {
    const char* text;
    double none, point, comma;  // the value with no fixed separator, "." and ","; NAN: none
  } cases[] = {
      {"-80.19", -80.19, -80.19, NAN},
      {"24,920.81", 24920.81, 24920.81, 24.92081},
      {"1,234,567.891", 1234567.891, 1234567.891, NAN},
      {"4000", 4000, 4000, 4000},
      {"1,000", 1000, 1000, 1},
      {"12,34", 12.34, 12.34, NAN},
      {"1,2345", 1.2345, NAN, 1.2345},
      {"1234,567", NAN, NAN, 1234.567},
      {"1,23.45", 123.45, 123.45, 1.2345},
      {"999999999999.99", 999999999999.99, 999999999999.99, NAN},
      {"9999999999999.99", NAN, NAN, NAN},
      {"-0.5", -0.5, -0.5, NAN},
  };
  for (const auto& c : cases) {
    const std::pair<const char*, double> settings[] = {{"", c.none}, {".", c.point}, {",", c.comma}};
    for (const auto& [fixed, expected] : settings) {
      TAmountHelper::SetDecimalSeparator(QString::fromUtf8(fixed));
      double d = -1;
      const bool read = TAmountHelper::TryConvertAmount(QString::fromUtf8(c.text), d, false);
      EXPECT_EQ(read, !std::isnan(expected)) << c.text << " fixed '" << fixed << "'";
      EXPECT_DOUBLE_EQ(d, std::isnan(expected) ? 0 : expected) << c.text << " fixed '" << fixed << "'";
    }
  }
}

}  // namespace
