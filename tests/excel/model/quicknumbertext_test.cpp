// The everyday number formats written the quick way give exactly the full renderer's text, in
// every regional setting, for every kind of value a statement holds.

#include "excel/model/engineformatsettings.h"
#include "excel/model/numberformat.h"
#include "excel/model/quicknumbertext.h"
#include "platform/formatsettings.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <vector>

namespace xls {
namespace {

std::vector<double> Values() {
  std::vector<double> v = {2.675,   -2.675, 1.005,  0.005,     -0.005,  0.125,    0.5,      -0.5,
                           1.5,     2.5,    -2.5,   999.995,   9.995,   0.0049,   0.1 + 0.2, 1e-300,
                           5e-324,  1e15,   1e16,   1.5e12,    1e10,    9999999999.5,  9999999999.995,
                           1e11,    -1e11,  123456.7891234, 1234567.891, -1234.5, 0.00001234,
                           43731.0, 43731.5, 100001, 1e300,   -1.7976931348623157e308,
                           123456789012345.6, 0.99999999999, 9999999999.99999};
  for (int cents = -300000; cents <= 300000; cents += 41) v.push_back(cents / 100.0);
  for (int mills = -30000; mills <= 30000; mills += 7) v.push_back(mills / 1000.0);
  for (int k = 0; k < 3000; ++k) v.push_back(std::nextafter(k / 200.0 + 0.005, 1e9));
  for (int k = 0; k < 3000; ++k) v.push_back(-std::nextafter(k / 2.0 + 0.25, -1e9));
  // Whole numbers of every length up to past the 11 digits shown whole, and both signs.
  for (double w = 1; w < 1e13; w = w * 10 + 7) {
    for (double d : {w, w - 7, w + 1, -w}) v.push_back(d);
  }
  for (double d : {9999999999.0, 10000000000.0, 99999999999.0, -99999999999.0, 100000000000.0}) v.push_back(d);
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::int64_t> whole(-200000000000, 200000000000);
  for (int k = 0; k < 5000; ++k) v.push_back(static_cast<double>(whole(random)));
  std::uniform_real_distribution<double> amounts(-2e10, 2e10);
  for (int k = 0; k < 20000; ++k) v.push_back(amounts(random));
  for (int k = 0; k < 20000; ++k) {
    const double x = std::bit_cast<double>(random());
    if (std::isfinite(x)) v.push_back(x);
  }
  return v;
}

TEST(QuickNumberFormat, GivesTheRenderersText) {
  struct Region {
    const char* Name;
    char16_t Decimal, Thousands;
  };
  // US, German, French (no-break space), Swiss, and a setting without a thousands separator.
  const Region regions[] = {{"en", u'.', u','}, {"de", u',', u'.'}, {"fr", u',', u'\u00A0'},
                            {"ch", u'.', u'\''}, {"none", u'.', u'\0'}};
  const char16_t* formats[] = {u"", u"0", u"0.00", u"#,##0", u"#,##0.00"};
  const std::vector<double> values = Values();
  for (const Region& region : regions) {
    FormatSettingsScope scope;
    FormatSettings().DecimalSeparator = QChar(region.Decimal);
    FormatSettings().ThousandSeparator = QChar(region.Thousands);
    for (const char16_t* f : formats) {
      const QString format = QString::fromUtf16(f);
      const TQuickNumberFormat quick = TQuickNumberFormat::For(format);
      ASSERT_TRUE(quick.Known()) << qPrintable(format);
      int failures = 0, rendered = 0;
      for (double x : values) {
        char16_t text[TQuickNumberFormat::kMaxChars];
        const int n = quick.Render(x, CurrentFormatSettings().Active(), text);
        if (n == 0) continue;
        ++rendered;
        TFormatColor colour;
        const QString full = TXlNumberFormat::FormatNumber(x, format, colour, nullptr);
        const QString mine(reinterpret_cast<const QChar*>(text), n);
        if (mine != full && ++failures <= 5)
          ADD_FAILURE() << region.Name << " \"" << qPrintable(format) << "\" " << x << ": "
                        << qPrintable(mine) << " vs " << qPrintable(full);
      }
      EXPECT_EQ(failures, 0);
      // The quick form takes nearly every value; the rest go to the renderer.
      EXPECT_GT(rendered, static_cast<int>(values.size()) / 3);
    }
  }
}

TEST(QuickNumberFormat, LeavesTheRestToTheRenderer) {
  struct Case {
    const char16_t* Format;
    double X;
    bool Quick;
  };
  const Case cases[] = {
      {u"0.00", 2.675, false},  // next to a half: the full expansion decides
      {u"0.00", 0.0, false},    // a sheet may hide zeros
      {u"0.00", 1e10, false},   // too large to decide safely
      {u"0.00", NAN, false},
      {u"0.00", 12.34, true},
      {u"", 0.0, false},
      {u"", 1e300, true},
      {u"0.0", 1.25, false},    // not an everyday format
      {u"General", 1.5, false},  // the word renders with 15 digits, not as the empty format
      {u"#,##0.00;-#,##0.00", 1.5, false},
  };
  for (const Case& c : cases) {
    char16_t text[TQuickNumberFormat::kMaxChars];
    const TQuickNumberFormat quick = TQuickNumberFormat::For(QString::fromUtf16(c.Format));
    EXPECT_EQ(quick.Known() && quick.Render(c.X, CurrentFormatSettings().Active(), text) > 0, c.Quick)
        << qPrintable(QString::fromUtf16(c.Format)) << " " << c.X;
  }
}

}  // namespace
}  // namespace xls
