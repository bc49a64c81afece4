// Checks the renderer against an independent spreadsheet's rendering of the same cells
// (data/numfmt-reference.tsv, made by data/make_numfmt_reference.py with gnumeric's
// ssconvert). Rows where the engine deliberately shows something else are listed below with
// the reason.

#include "excel/model/engineformatsettings.h"
#include "excel/model/numberformat.h"
#include "platform/formatsettings.h"
#include "platform/textutil.h"
#include "tests/support/qstringprinter.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace xls {
namespace {

// Gives the settings for a locale name of the reference table. The name C means the fixed
// settings; the others start from US English and replace only what differs. An unknown name
// silently gets plain US English, so a new locale in the table needs a branch here.
TFormatSettings LocaleSettings(const QString& locale) {
  if (locale == u"C"_qs) return CopyFixedFormatSettings();
  TFormatSettings s = TFormatSettings::EnglishUS();
  if (locale == u"de-DE"_qs) {
    s.DecimalSeparator = u',';
    s.ThousandSeparator = u'.';
    s.DateSeparator = u'.';
    s.ShortDateFormat = u"dd.MM.yyyy"_qs;
    s.LongTimeFormat = u"HH:mm:ss"_qs;
  } else if (locale == u"en-GB"_qs) {
    s.ShortDateFormat = u"dd/MM/yyyy"_qs;
    s.LongTimeFormat = u"HH:mm:ss"_qs;
  }
  return s;
}

// One accepted deviation. Ours is the text the engine must give, and Why is printed when it gives
// another.
struct Difference {
  const char* Format;
  const char* Value;
  const char* Ours;
  const char* Why;
};

// Where the two differ on purpose.
const Difference kDifferences[] = {
    {"General", "1234567.891", "1234567.891",
     "gnumeric's General shortens to the column width; the export has no column width and shows up to 10 digits"},
    {"0.00", "0.005", "0.01",
     "the stored double lies just above 0.005 and rounds half up on its 18-digit expansion; gnumeric rounds it down"},
    {"# ?/?", "1.5", "1 1/2", "gnumeric pads the fraction to a fixed width; the engine writes one blank per unused ?"},
    {"# ?/?", "0.5", " 1/2", "as above: the integer place writes one blank"},
    {"# ?/?", "-2.25", "-2 1/4", "fraction padding"},
    {"# ?/?", "3", "3  ", "fraction padding: the zero numerator writes one blank and no bar"},
    {"# ?\?/??", "3.14159", "3  1/7 ", "fraction padding"},
    {"# ?/8", "0.3", " 2/8", "fraction padding"},
    {"?/???", "0.5", "1/2  ", "fraction padding: unused denominator places become trailing blanks"},
    {"dd/mm/yyyy", "60", "28/02/1900",
     "serial 60 is the 29 February 1900 that never was; the engine shows the 28th, gnumeric shows nothing"},
    {"h:mm:ss", "0.999999", "23:59:59",
     "the engine rounds the time to the millisecond and shows whole seconds; gnumeric rounds to the shown second"},
};

// Looks for an exact match of format and value. The locale is not compared, so an entry holds for
// that pair in whichever locale it occurs. Null means that the two renderings must agree.
const Difference* FindDifference(const QString& format, const QString& value) {
  for (const Difference& d : kDifferences)
    if (format == QString::fromUtf8(d.Format) && value == QString::fromUtf8(d.Value)) return &d;
  return nullptr;
}

// One line of the table, kept as text. The value is converted only in the test, because its type
// depends on Kind.
struct Row {
  QString Locale, Kind, Format, Value, Shown;
};

std::vector<Row> ReadReference() {
  const QString text = QString::fromUtf8(ReadTestData(u"excel/model/data/numfmt-reference.tsv"_qs));
  std::vector<Row> rows;
  for (const QString& line : text.split(u'\n')) {
    // Skips blank lines and comment lines that start with a number sign.
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const QStringList f = line.split(u'\t');
    // The split keeps empty fields, so a row whose shown text is empty still has five. A line with
    // another count fails the test but doesn't stop the reading, so all bad lines show up in one
    // run.
    if (f.size() != 5) {
      ADD_FAILURE() << "bad reference line: " << line.toStdString();
      continue;
    }
    rows.push_back({f[0], f[1], f[2], f[3], f[4]});
  }
  return rows;
}

TEST(NumberFormatReference, AgreesWithIndependentRendering) {
  const std::vector<Row> rows = ReadReference();
  // Without a lower limit an empty or cut-off table would pass, since the loop would have little
  // or nothing to compare.
  ASSERT_GE(rows.size(), 80u);
  int checked = 0;
  for (const Row& r : rows) {
    // Made anew for each row and before the settings change, so one row's locale can't reach the
    // next.
    FormatSettingsScope restore;
    FormatSettings() = LocaleSettings(r.Locale);
    TFormatColor colour;
    QString ours;
    // Kind s marks a text value, which goes through FormatString; the other rows hold numbers.
    if (r.Kind == u"s"_qs) {
      bool keepRuns = false;
      ours = TXlNumberFormat::FormatString(r.Value, r.Format, colour, nullptr, keepRuns);
    } else {
      double v = 0;
      // The table writes numbers with a decimal point in all locales, so the point is passed here
      // and not taken from the settings, which for de-DE would expect a comma.
      ASSERT_TRUE(TryStrToFloat(r.Value, v, u'.')) << r.Value.toStdString();
      ours = TXlNumberFormat::FormatNumber(v, r.Format, colour, nullptr);
    }
    // gnumeric writes negative numbers with U+2212 MINUS SIGN; the engine, like Excel, with
    // the hyphen-minus.
    QString reference = r.Shown;
    reference.replace(QChar(0x2212), u'-');
    if (const Difference* d = FindDifference(r.Format, r.Value)) {
      // A listed pair is checked twice: it must still differ from the reference, so that outdated
      // entries come to light, and it must equal the listed text, so that it can't drift to a
      // third result.
      EXPECT_NE(ours, reference) << "listed difference no longer differs: " << d->Format << " " << d->Value;
      EXPECT_EQ(ours, QString::fromUtf8(d->Ours)) << d->Format << " " << d->Value << " (" << d->Why << ")";
    } else {
      EXPECT_EQ(ours, reference) << r.Locale.toStdString() << " format " << r.Format.toStdString() << " value "
                                 << r.Value.toStdString();
    }
    ++checked;
  }
  // Confirms that the loop reached the end for every row that was read.
  EXPECT_EQ(checked, int(rows.size()));
}

// The locale rows of the table hold the format texts of the built-in formats 14 and 22.
TEST(NumberFormatReference, BuiltInDateFormatsOfThreeLocales) {
  struct Case {
    const char* Locale;
    const char* Short;
    const char* ShortTime;
  };
  // The de-DE texts hold a backslash before each point, which makes the point a literal character.
  // The hours follow the long time setting: HH:mm:ss leads to hh:mm, while US English gives h:mm.
  const Case cases[] = {
      {"en-US", "m/d/yyyy", "m/d/yyyy h:mm"},
      {"de-DE", "dd\\.mm\\.yyyy", "dd\\.mm\\.yyyy hh:mm"},
      {"en-GB", "dd/mm/yyyy", "dd/mm/yyyy hh:mm"},
  };
  const std::vector<Row> rows = ReadReference();
  for (const Case& c : cases) {
    FormatSettingsScope restore;
    FormatSettings() = LocaleSettings(QString::fromUtf8(c.Locale));
    // These functions read the global settings, so they must be called after the locale is set
    // above.
    EXPECT_EQ(LocaleShortDateFormat(), QString::fromUtf8(c.Short)) << c.Locale;
    EXPECT_EQ(LocaleShortDateTimeFormat(), QString::fromUtf8(c.ShortTime)) << c.Locale;
    int found = 0;
    for (const Row& r : rows)
      if (r.Locale == QString::fromUtf8(c.Locale) &&
          (r.Format == QString::fromUtf8(c.Short) || r.Format == QString::fromUtf8(c.ShortTime)))
        ++found;
    // Ties the table to the engine: one row must use the date format and one the format with time,
    // each spelled as the engine builds it. If the engine's text changed, the reference rows would
    // no longer cover these formats, and the count would fall below 2.
    EXPECT_EQ(found, 2) << c.Locale;
  }
}

}  // namespace
}  // namespace xls
