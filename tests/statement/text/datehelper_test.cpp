#include "statement/text/datehelper.h"

#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/formatsettings.h"
#include "platform/textutil.h"
#include "tests/support/qstringprinter.h"

#include <iterator>
#include <random>

#include <gtest/gtest.h>

namespace {

constexpr double k13h = 13.0 / 24.0;

TDateTime Day(int y, int m, int d) { return EncodeDate(y, m, d) + k13h; }

// Every case starts from the recogniser's start-up state with the clock and the reference
// year in 2019, the en-US locale and month/day/year preferred.
class DateHelperTest : public ::testing::Test {
 protected:
  DateHelperTest() : clock_(EncodeDate(2019, 6, 15) + 0.5), clockScope_(clock_) {}
  void SetUp() override {
    FormatSettings() = TFormatSettings::EnglishUS();
    TDateHelper::Initialize();
    TDateHelper::SetCurrentYear(2019);
    DefaultYear = 2019;
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
  }
  void TearDown() override { TDateHelper::Initialize(); }

  FormatSettingsScope formatScope_;
  FixedClock clock_;
  ClockScope clockScope_;
};

struct DateCase {
  const char* text;
  TDateTime expected;  // 0: no date
};

void ExpectDates(const std::vector<DateCase>& cases, int yearToUse = 0) {
  for (const auto& c : cases) {
    TDateTime d = -1;
    const bool ok = TDateHelper::ConvertDate(QString::fromUtf8(c.text), d, QString(), yearToUse);
    EXPECT_EQ(ok, c.expected != 0) << c.text;
    EXPECT_EQ(d, c.expected) << c.text;
  }
}

TEST_F(DateHelperTest, ReadsCommonStyles) {
  ExpectDates({
      {"01/15/2019", Day(2019, 1, 15)},
      {"15/01/2019", Day(2019, 1, 15)},
      {"2019-01-15", Day(2019, 1, 15)},
      {"01/02/2019", Day(2019, 1, 2)},
      {"15.01.2019", Day(2019, 1, 15)},
      {"Jan 15, 2019", Day(2019, 1, 15)},
      {"January 15 2019", Day(2019, 1, 15)},
      {"15 janvier 2019", Day(2019, 1, 15)},
      {"15JAN19", Day(2019, 1, 15)},
      {"Tuesday January 15 2019 1:45 PM EST", Day(2019, 1, 15)},
      {"2019-01-15T13:45:00", Day(2019, 1, 15)},
      {"01/15/2019 1:45 PM", Day(2019, 1, 15)},
      {"15 Jan", Day(2019, 1, 15)},
      {"20190115", Day(2019, 1, 15)},
      {"15012019", Day(2019, 1, 15)},
      {"150119", Day(2019, 1, 15)},
      {"JAN15/JAN16", Day(2019, 1, 15)},
      {"15 de enero 2019", Day(2019, 1, 15)},
      {"15. Januar 2019", Day(2019, 1, 15)},
      {"01/15/2019 10:30:00", Day(2019, 1, 15)},
      {"March 1st 2019", Day(2019, 3, 1)},
      // Year first with colons, alone and with a time.
      {"2019:01:15", Day(2019, 1, 15)},
      {"2019:1:5", Day(2019, 1, 5)},
      {"2019:01:15 10:30:00", Day(2019, 1, 15)},
  });
}

// Month words of the program's languages, as banks write them: abbreviated with or without
// a dot, a dot after the day or the year, a time after the date. They read in any order
// asked for and confirm none.
TEST_F(DateHelperTest, MonthWordsOfTheProgramsLanguages) {
  const std::vector<DateCase> cases = {
      {"24 lug 2024. 02:59:45", Day(2024, 7, 24)},
      {"03 set 2024. 11:05", Day(2024, 9, 3)},
      {"12 janv. 2024", Day(2024, 1, 12)},
      {"03 févr. 2024", Day(2024, 2, 3)},
      {"15 juil. 2019", Day(2019, 7, 15)},
      {"12 janv.", Day(2019, 1, 12)},
      {"05. Okt. 2024", Day(2024, 10, 5)},
      {"12. Mai 2024", Day(2024, 5, 12)},
      {"3-Dez-2024", Day(2024, 12, 3)},
      {"12 lis 2024", Day(2024, 11, 12)},
      {"05 wrz 2024", Day(2024, 9, 5)},
      {"03 paź 2024", Day(2024, 10, 3)},
      {"12 września 2024", Day(2024, 9, 12)},
      {"12 set 2024", Day(2024, 9, 12)},
      {"03 out 2024", Day(2024, 10, 3)},
      {"07 fev 2024", Day(2024, 2, 7)},
      {"12 янв. 2024", Day(2024, 1, 12)},
      {"05 мая 2024 10:15", Day(2024, 5, 5)},
      {"03 ОКТ 2024", Day(2024, 10, 3)},
      {"12 лис 2024", Day(2024, 11, 12)},
      {"07 березня 2024", Day(2024, 3, 7)},
      {"12 ene. 2024", Day(2024, 1, 12)},
      {"03 sept. 2024", Day(2024, 9, 3)},
      {"03 SEP 2024", Day(2024, 9, 3)},
      {"15-Jan-2024", Day(2024, 1, 15)},
      {"07-Okt-2024", Day(2024, 10, 7)},
      {"03-Set-2024", Day(2024, 9, 3)},
      {"07-Paź-2024", Day(2024, 10, 7)},
      {"07-окт-2024", Day(2024, 10, 7)},
      // Without a year: a dotted abbreviation, or a word joined to its day by a hyphen.
      {"03-Set", Day(2019, 9, 3)},
      {"07-Okt", Day(2019, 10, 7)},
      {"07. Okt.", Day(2019, 10, 7)},
      {"03 - Set", 0},
      // A day and a month of two digits, each with its dot, in the year given.
      {"07.03.", Day(2019, 3, 7)},
      {"29.12.", Day(2019, 12, 29)},
      {"7.03.", 0},
      {"07.3.", 0},
      {"32.01.", 0},
      {"12.50", 0},
      // The Spanish and Portuguese "de" between the parts.
      {"15 de enero de 2024", Day(2024, 1, 15)},
      {"3 de janeiro de 2024", Day(2024, 1, 3)},
      {"15 de enero del 2024", Day(2024, 1, 15)},
      {"15 DE ENERO DE 2024", Day(2024, 1, 15)},
      // A dot after the year of a dotted date, with or without a time.
      {"2024.01.15.", Day(2024, 1, 15)},
      {"2024.01.14. 10:12", Day(2024, 1, 14)},
      {"15.01.2024.", Day(2024, 1, 15)},
      {"2024.01.15..", 0},
      {"1.234.567.", 0},
      // Words outside the shape of a date stay words: a plain abbreviation without a year,
      // a word after the year, a time that is none, a day too large.
      {"3 set", 0},
      {"1 Maggio", 0},
      {"12 lis", 0},
      {"12 lis 2024 kupno", 0},
      {"12 out of 20", 0},
      {"12 lug 2024 2:5", 0},
      {"32 lug 2024", 0},
      {"12 lugano 2024", 0},
      {"set 12 2024", 0},
      {"15 de 2024", 0},
      {"15 de de enero 2024", 0},
      {"15 des enero 2024", 0},
  };
  for (const char* order : {"m/d/y", "d/m/y", "y/m/d"}) {
    for (const auto& c : cases) {
      TDateHelper::ResetDateFormatWeights();
      TDateTime d = -1;
      const bool ok = TDateHelper::ConvertDate(QString::fromUtf8(c.text), d, QString::fromLatin1(order), 0);
      EXPECT_EQ(ok, c.expected != 0) << c.text << " " << order;
      if (ok) {
        EXPECT_EQ(d, c.expected) << c.text << " " << order;
      }
    }
  }
  EXPECT_EQ(TDateHelper::FittingDateOrders(QStringLiteral("24 lug 2024"), 0), 7);
  EXPECT_EQ(TDateHelper::FittingDateOrders(QStringLiteral("12 лис 2024"), 0), 7);
  // A day above 12 written with a local month word confirms no order.
  TDateHelper::ResetDateFormatWeights();
  TDateTime d = 0;
  ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("24 lug 2024"), d, QString(), 0));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TDateHelper::DateFormatWeight(i), 0) << i;
}

// A day and a month word without a year, as a column of dates prints it, in every language
// the program reads; the free-text reading above still refuses such pairs.
TEST_F(DateHelperTest, DayMonthWordsOfADateColumn) {
  struct Case {
    const char* text;
    const char* english;
  };
  const Case cases[] = {
      {"02 жов", "02 OCT"},  {"3 set", "03 SEP"},   {"1 Maggio", "01 MAY"}, {"12 lis", "12 NOV"},
      {"07 paź", "07 OCT"},  {"15 окт", "15 OCT"},  {"4 out", "04 OCT"},    {"09 Okt", "09 OCT"},
      {"18 dic", "18 DEC"},  {"5 janv.", "05 JAN"}, {"15-mag", "15 MAY"},   {"1. Mai", "01 MAY"},
      {"31 грудня", "31 DEC"}, {"12 lis 2024", ""}, {"32 lis", ""},         {"0 lis", ""},
      {"12 out of 20", ""},  {"123 set", ""},       {"12 lugano", ""},      {"lis 12", ""},
      {"12", ""},            {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TDateHelper::DayMonthWordAsEnglish(QString::fromUtf8(c.text)), QString::fromUtf8(c.english)) << c.text;
    if (*c.english) {
      TDateTime d = 0;
      EXPECT_TRUE(TDateHelper::ConvertDate(QString::fromUtf8(c.english), d, QStringLiteral("d/m/y"), 2025)) << c.text;
    }
  }
}

TEST_F(DateHelperTest, MonthNamesThatHoldAnOrdinalSuffix) {
  ExpectDates({
      {"August 15 2019", Day(2019, 8, 15)},
      {"AUG 15 2019", Day(2019, 8, 15)},
      {"15 agosto 2019", Day(2019, 8, 15)},
      {"August 1st 2019", Day(2019, 8, 1)},
      {"22nd August 2019", Day(2019, 8, 22)},
  });
}

TEST_F(DateHelperTest, RefusesWhatIsNoDate) {
  ExpectDates({
      {"Tuesday, January 15, 2019", 0},
      {"Balance 01/15/2019", 0},
      {"12,34", 0},
      {"$12.01", 0},
      {"0/0/0000", 0},
      {"12", 0},
      {"", 0},
      {"13/13/2019", 0},
      {"01/15/2019/7", 0},
      {"1:45", 0},
      {"JAN 15 99999", 0},
      {"not a date at all", 0},
      {"2019:13:45", 0},
      {"12:30:45", 0},
  });
}

// A time after the date, its hours and minutes parted by a point or a letter, is no part of
// the date; a number after a date that is no time of day leaves the text no date.
TEST_F(DateHelperTest, TimesWrittenWithAPointOrALetter) {
  ExpectDates({
      {"15/01/2019 14.32", Day(2019, 1, 15)},
      {"15.01.2019 14.32.05", Day(2019, 1, 15)},
      {"2019-01-15 8.05", Day(2019, 1, 15)},
      {"01/15/2019 23.59", Day(2019, 1, 15)},
      {"15.01.2019 0.00", Day(2019, 1, 15)},
      {"15.01.2019 14.32 Uhr", Day(2019, 1, 15)},
      {"15/01/2019 14h32", Day(2019, 1, 15)},
      {"15-01-2019 08h05m", Day(2019, 1, 15)},
      {"15 janv. 2019 14h32", Day(2019, 1, 15)},
      {"15/01/2019 24.00", 0},
      {"15/01/2019 14.60", 0},
      {"15/01/2019 14.3", 0},
      {"15/01/2019 1234.50", 0},
      {"15/01/2019 14.32.05.10", 0},
      {"15/01/2019 14h32.05", 0},
      {"14.32", 0},
      {"Payment 14.32", 0},
      {"Uhr 14.32", 0},
  });
}

TEST_F(DateHelperTest, TwoDigitYearWindow) {
  ExpectDates({
      {"01/15/48", Day(2048, 1, 15)},
      {"01/15/49", 0},
      {"01/15/70", Day(1970, 1, 15)},
      {"01/15/99", Day(1999, 1, 15)},
  });
}

TEST_F(DateHelperTest, TwentyNinthOfFebruaryOnlyInLeapYears) {
  // A 29 February that does not exist is no date, not a success without a date.
  ExpectDates({
      {"02/29/2019", 0},
      {"02/29/2020", Day(2020, 2, 29)},
      {"29.02.2019", 0},
  });
}

TEST_F(DateHelperTest, EightDigitDayFirstDates) {
  ExpectDates({
      {"25122019", Day(2019, 12, 25)},
      {"31012019", Day(2019, 1, 31)},
      {"20191231", Day(2019, 12, 31)},
  });
}

TEST_F(DateHelperTest, YearRequiredOrGiven) {
  TDateTime d = -1;
  EXPECT_FALSE(TDateHelper::ConvertDate(QStringLiteral("15 Jan"), d, QString(), -1));
  EXPECT_EQ(d, 0);
  EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("15 Jan"), d, QString(), 2017));
  EXPECT_EQ(d, Day(2017, 1, 15));
  DefaultYear = 2018;
  EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("15 Jan"), d, QString(), 0));
  EXPECT_EQ(d, Day(2018, 1, 15));
}

TEST_F(DateHelperTest, DotSeparator) {
  TDateTime d = 0;
  TDateHelper::ConsiderDotAsSeparator(false);
  EXPECT_FALSE(TDateHelper::IsDotConsideredAsSeparator());
  EXPECT_FALSE(TDateHelper::ConvertDate(QStringLiteral("15.01.2019"), d, QString(), 0));
  {
    // A delimited statement's reader: a day, a month and a year between two dots are no
    // amount, so a date whatever the switch ("05.01.24" beside slashed value dates).
    const TDottedDatesScope dotted;
    for (const char* text : {"15.01.2019", "15.1.2019", "15.01.19", "2019.01.15"}) {
      EXPECT_TRUE(TDateHelper::ConvertDate(QString::fromUtf8(text), d, QString(), 0)) << text;
      EXPECT_EQ(d, Day(2019, 1, 15)) << text;
    }
    for (const char* text : {"15.01", "15.012.2019", "115.01.2019", "15.01.201", "1.234.56"})
      EXPECT_FALSE(TDateHelper::ConvertDate(QString::fromUtf8(text), d, QString(), 0)) << text;
  }
  EXPECT_FALSE(TDateHelper::DottedDatesAlways());
  EXPECT_FALSE(TDateHelper::ConvertDate(QStringLiteral("15.01.2019"), d, QString(), 0));
  EXPECT_FALSE(TDateHelper::GetDateSeparators().contains(QStringLiteral(".")));
  TDateHelper::DateDotSeparatorConfirmed(true);
  EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
  EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("15.01.2019"), d, QString(), 0));
  EXPECT_EQ(d, Day(2019, 1, 15));
  TDateHelper::ConsiderDotAsSeparator(true);
  EXPECT_EQ(TDateHelper::GetDateSeparators(), (QStringList{QStringLiteral("/"), QStringLiteral("-"),
                                                           QStringLiteral("."), QStringLiteral("'")}));
}

TEST_F(DateHelperTest, LocaleSeparatorComesFirst) {
  FormatSettings().DateSeparator = u'.';
  TDateHelper::ConsiderDotAsSeparator(true);
  EXPECT_EQ(TDateHelper::GetDateSeparators(), (QStringList{QStringLiteral("."), QStringLiteral("/"),
                                                           QStringLiteral("-"), QStringLiteral("'")}));
}

TEST_F(DateHelperTest, ConfirmationWeights) {
  const struct {
    const char* text;
    int mdy, dmy, ymd;
  } cases[] = {
      {"01/15/2019", 1, 0, 0},   {"15/01/2019", 0, 1, 0},
      {"2019-01-15", 0, 0, 1},   {"01/02/2019", 0, 0, 0},  // ambiguous
      {"15012019", 0, 0, 0},                               // split by length
      {"20190115", 0, 0, 1},                               // read as year/month/day
      {"Jan 15, 2019", 1, 0, 0}, {"Jan 15 19", 0, 0, 0},   // no separator and a two-digit year
      {"01/15/19", 1, 0, 0},                               // a two-digit year of the last five years
      {"01/15/12", 0, 0, 0},                               // an older two-digit year
      {"01/15/1999", 0, 0, 0},
  };
  for (const auto& c : cases) {
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    TDateTime d = 0;
    EXPECT_TRUE(TDateHelper::ConvertDate(QString::fromUtf8(c.text), d, QString(), 0)) << c.text;
    EXPECT_EQ(TDateHelper::DateFormatWeight(TDateHelper::kMDY), c.mdy) << c.text;
    EXPECT_EQ(TDateHelper::DateFormatWeight(TDateHelper::kDMY), c.dmy) << c.text;
    EXPECT_EQ(TDateHelper::DateFormatWeight(TDateHelper::kYMD), c.ymd) << c.text;
  }
}

TEST_F(DateHelperTest, LearningCycle) {
  // A day-first file read with month/day/year preferred: the unambiguous dates confirm
  // day/month/year, the reader rescans and the ambiguous dates read again day-first.
  TDateTime d = 0;
  ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("03/04/2019"), d, QString(), 0));
  EXPECT_EQ(d, Day(2019, 3, 4));
  ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("25/04/2019"), d, QString(), 0));
  ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("26/04/2019"), d, QString(), 0));
  EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QStringLiteral("D/M/Y"));
  EXPECT_TRUE(TDateHelper::RescanNeeded());
  TDateHelper::SetConfirmedAsPreferredDateFormat();
  EXPECT_FALSE(TDateHelper::RescanNeeded());
  EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), QStringLiteral("d/m/y"));
  ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("03/04/2019"), d, QString(), 0));
  EXPECT_EQ(d, Day(2019, 4, 3));
  TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
  EXPECT_EQ(TDateHelper::DateFormatWeight(TDateHelper::kDMY), 0);
  EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), QStringLiteral("m/d/y"));
}

TEST_F(DateHelperTest, ConfirmedAsPreferredTiesAndNoWeights) {
  for (int i = 0; i < 3; ++i) {
    TDateHelper::SetConfirmedDateFormat(QStringLiteral("m/d/y"));
    TDateHelper::SetConfirmedDateFormat(QStringLiteral("d/m/y"));
  }
  TDateHelper::SetConfirmedAsPreferredDateFormat();
  EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), QStringLiteral("m/d/y"));

  TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
  TDateHelper::SetConfirmedDateFormat(QStringLiteral("y/m/d"));
  TDateHelper::ResetDateFormatWeights();
  TDateHelper::SetConfirmedAsPreferredDateFormat();
  EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), QStringLiteral("y/m/d"));
}

TEST_F(DateHelperTest, OrderTexts) {
  EXPECT_EQ(TDateHelper::GetDefaultDateFormats(),
            (QStringList{QStringLiteral("m/d/y"), QStringLiteral("d/m/y"), QStringLiteral("y/m/d")}));
  const struct {
    const char* text;
    int index;
  } cases[] = {{"dd.MM.yyyy", 1}, {"M/d/yyyy", 0}, {"YYYY-MM-DD", 2}, {"x", -1}, {"", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QString::fromUtf8(c.text)), c.index) << c.text;
  EXPECT_EQ(TDateHelper::GetDateFormatByIndex(-5), QStringLiteral("m/d/y"));
  EXPECT_EQ(TDateHelper::GetDateFormatByIndex(3), QString());
  const QStringList custom{QStringLiteral("a"), QStringLiteral("b")};
  EXPECT_EQ(TDateHelper::GetDateFormatByIndex(1, &custom), QStringLiteral("b"));
  TDateHelper::SetPreferredDateFormat(QStringLiteral("nonsense"));
  EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), QStringLiteral("m/d/y"));
}

// The order of a column is the one the most of its texts read in, a text counting as often
// as it is printed; ties go to the preferred order. Deciding learns nothing.
TEST_F(DateHelperTest, DecideDateOrderCountsEveryText) {
  const struct {
    std::vector<const char*> texts;
    const char* preferred;
    const char* decided;
  } cases[] = {
      {{"13/01/2019", "13/01/2019", "01/14/2019"}, "m/d/y", "d/m/y"},
      {{"13/01/2019", "01/14/2019", "01/14/2019"}, "d/m/y", "m/d/y"},
      {{"13/01/2019", "01/14/2019"}, "d/m/y", "d/m/y"},
      {{"13/01/2019", "01/14/2019"}, "m/d/y", "m/d/y"},
      {{"01/14/2019", "13/01/2019", "01/14/2019", "13/01/2019", "13/01/2019"}, "m/d/y", "d/m/y"},
      {{"2019/01/13", "2019/01/13", "13/01/2019"}, "m/d/y", "y/m/d"},
      {{"05/06/2019", "05/06/2019"}, "d/m/y", "d/m/y"},
      {{"TOTAL", "12.50"}, "m/d/y", ""},
      {{}, "m/d/y", ""},
  };
  for (const auto& c : cases) {
    QStringList texts;
    for (const char* t : c.texts) texts << QString::fromUtf8(t);
    SCOPED_TRACE(texts.join(u' ').toStdString());
    EXPECT_EQ(TDateHelper::DecideDateOrder(texts, QString::fromUtf8(c.preferred)),
              QString::fromUtf8(c.decided));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TDateHelper::DateFormatWeight(i), 0);
  }
}

TEST_F(DateHelperTest, StartUpOrderFromTheLocale) {
  const struct {
    const char* shortFormat;
    const char* order;
  } cases[] = {
      {"dd/MM/yyyy", "d/m/y"}, {"yyyy-MM-dd", "m/d/y"}, {"M/d/yyyy", "m/d/y"}, {"d.M.yyyy", "d/m/y"}};
  for (const auto& c : cases) {
    FormatSettings().ShortDateFormat = QString::fromUtf8(c.shortFormat);
    TDateHelper::Initialize();
    EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), QString::fromUtf8(c.order)) << c.shortFormat;
    EXPECT_EQ(TDateHelper::CurrentYear(), 2019);
    EXPECT_EQ(DefaultYear, 2019);
  }
}

TEST_F(DateHelperTest, DayFirstLocaleReadsDayFirst) {
  TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y"));
  ExpectDates({{"03/04/2019", Day(2019, 4, 3)}, {"01/15/2019", Day(2019, 1, 15)}});
  TDateTime d = 0;
  EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("03/04/2019"), d, QStringLiteral("M/D/Y"), 0));
  EXPECT_EQ(d, Day(2019, 3, 4));
}

TEST_F(DateHelperTest, LocateMonth) {
  const struct {
    const char* text;
    int month;
  } cases[] = {{"SEP", 9},       {"Sept", 9}, {"setembro", 9}, {"septiembre", 9},
               {"september", 9}, {"SE", 0},   {"Sept 15", 0},  {"décembre", 12},
               {"Mär", 0},       {"März", 3}, {"Oktober", 10}, {"xyz", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(TDateHelper::LocateMonth(QString::fromUtf8(c.text)), c.month) << c.text;
  EXPECT_TRUE(TDateHelper::HasMonth(QStringLiteral("Jan")));
  EXPECT_FALSE(TDateHelper::HasMonth(QStringLiteral("Ja")));
}

TEST_F(DateHelperTest, LocateMonthUsesLocaleNames) {
  FormatSettings().LongMonthNames[4] = QStringLiteral("Toukokuu");
  EXPECT_EQ(TDateHelper::LocateMonth(QStringLiteral("touko")), 5);
}

TEST_F(DateHelperTest, MonthToEnglishAndMonthMatch) {
  EXPECT_EQ(TDateHelper::MonthToEnglish(QStringLiteral("15 Januar 2019")), QStringLiteral("15 January 2019"));
  EXPECT_EQ(TDateHelper::MonthToEnglish(QStringLiteral("15 January 2019")),
            QStringLiteral("15 January 2019"));
  EXPECT_EQ(TDateHelper::MonthToEnglish(QStringLiteral("1 févr.")), QStringLiteral("1 Febr."));
  EXPECT_TRUE(TDateHelper::MonthMatch(QStringLiteral("janvier"), true));
  EXPECT_TRUE(TDateHelper::MonthMatch(QStringLiteral("Dec."), true));
  EXPECT_FALSE(TDateHelper::MonthMatch(QStringLiteral("Decimal"), true));
  EXPECT_TRUE(TDateHelper::MonthMatch(QStringLiteral("Decimal"), false, true));
}

TEST_F(DateHelperTest, FindDate) {
  TDateTime d = 0;
  EXPECT_TRUE(TDateHelper::FindDate(QStringLiteral("Statement closing 01/31/2019"), d));
  EXPECT_EQ(d, Day(2019, 1, 31));
  EXPECT_TRUE(TDateHelper::FindDate(QStringLiteral("as of Jan 31, 2019"), d));
  EXPECT_EQ(d, Day(2019, 1, 31));
  EXPECT_FALSE(TDateHelper::FindDate(QStringLiteral("Closing Jan 31"), d));
  EXPECT_EQ(d, 0);
}

TEST_F(DateHelperTest, FindDateRange) {
  const struct {
    const char* text;
    const char* order;
    TDateTime from, to;
  } cases[] = {
      {"Statement period from 01/01/2019 to 01/31/2019", "m/d/y", Day(2019, 1, 1), Day(2019, 1, 31)},
      {"du 01/01/2019 au 31/01/2019", "d/m/y", Day(2019, 1, 1), Day(2019, 1, 31)},
      {"Dec 1 - Dec 31, 2018", "m/d/y", Day(2018, 12, 1), Day(2018, 12, 31)},
      {"January 2019", "m/d/y", 0, 0},
      {"October 1, 2019 to October 31, 2019", "m/d/y", Day(2019, 10, 1), Day(2019, 10, 31)},
      {"August 1, 2019 - August 31, 2019", "m/d/y", Day(2019, 8, 1), Day(2019, 8, 31)},
      {"December 1, 2019 through December 31, 2019", "m/d/y", Day(2019, 12, 1), Day(2019, 12, 31)},
      {"01/01/2019 thru 01/31/2019", "m/d/y", Day(2019, 1, 1), Day(2019, 1, 31)},
      {"Period: to 01/31/2019", "m/d/y", Day(2019, 1, 31), Day(2019, 1, 31)},
      {"de 01/01/2019 até 31/01/2019", "d/m/y", Day(2019, 1, 1), Day(2019, 1, 31)},
      // The word between the dates in the other languages; both dates must read.
      {"Periodo 01/03/2019 a 31/03/2019", "d/m/y", Day(2019, 3, 1), Day(2019, 3, 31)},
      {"Periodo del 01/03/2019 al 31/03/2019", "d/m/y", Day(2019, 3, 1), Day(2019, 3, 31)},
      {"Periodo dal 01/02/2019 al 28/02/2019", "d/m/y", Day(2019, 2, 1), Day(2019, 2, 28)},
      {"Kontoauszug vom 01.11.2019 bis 30.11.2019", "d/m/y", Day(2019, 11, 1), Day(2019, 11, 30)},
      {"Periode van 01-04-2019 t/m 30-04-2019", "d/m/y", Day(2019, 4, 1), Day(2019, 4, 30)},
      {"Okres od 01.05.2019 do 31.05.2019", "d/m/y", Day(2019, 5, 1), Day(2019, 5, 31)},
      {"Период с 01.06.2019 по 30.06.2019", "d/m/y", Day(2019, 6, 1), Day(2019, 6, 30)},
      // The dates in words, the year followed by the word's abbreviation ("г.", "р.").
      {"Okres od 1 marca 2019 do 31 marca 2019", "d/m/y", Day(2019, 3, 1), Day(2019, 3, 31)},
      {"Período de 1 de abril de 2019 a 30 de abril de 2019", "d/m/y", Day(2019, 4, 1), Day(2019, 4, 30)},
      {"Период с 1 мая 2019 г. по 31 мая 2019 г.", "d/m/y", Day(2019, 5, 1), Day(2019, 5, 31)},
      {"Период с 01.05.2019 г. по 31.05.2019 г.", "d/m/y", Day(2019, 5, 1), Day(2019, 5, 31)},
      {"Період з 1 червня 2019 р. по 30 червня 2019 р.", "d/m/y", Day(2019, 6, 1), Day(2019, 6, 30)},
      {"Договор 2019 г.", "d/m/y", 0, 0},
      {"Pago a 01/03/2019", "d/m/y", 0, 0},
      {"Vorgemerkt bis 31.03.2019", "d/m/y", 0, 0},
      // Descriptions holding a joining word: the words either side are read only as dates.
      {"ONLINE PAYMENT TO 4002", "m/d/y", 0, 0},
      {"TRANSFER FROM SAVINGS 4007 ONLINE BANKING 90091", "m/d/y", 0, 0},
      {"PAYMENT TO 15 JAN 2019", "d/m/y", Day(2019, 1, 15), Day(2019, 1, 15)},
      {"From Dec 1, 2018 to ITEM 4002", "m/d/y", Day(2018, 12, 1), Day(2018, 12, 1)},
      {"Period to 01/31", "m/d/y", 0, 0},
      {"Periodo 01.03 a 31.03.2019", "d/m/y", 0, 0},
      // A joining word only as a word of its own: not inside another word, but right against
      // digits; and found past many other words.
      {"AUTOMATIC PAYMENT TOTAL 4002 AUTO 01/31/2019", "m/d/y", 0, 0},
      {"01/01/2019TO01/31/2019", "m/d/y", Day(2019, 1, 1), Day(2019, 1, 31)},
      {"a b c d e f g h i j k l m n o p q r s t u v w x y z aa bb cc dd ee ff gg 01/01/2019 to 01/31/2019",
       "m/d/y", Day(2019, 1, 1), Day(2019, 1, 31)},
      {"from a b c d e f g h i j k l m n o p q r s t u v w x y z aa bb cc dd ee ff gg 01/01/2019 to 01/31/2019",
       "m/d/y", Day(2019, 1, 1), Day(2019, 1, 31)},
  };
  for (const auto& c : cases) {
    TDateHelper::SetPreferredDateFormat(QString::fromUtf8(c.order));
    TDateTime d1 = -1, d2 = -1;
    EXPECT_EQ(TDateHelper::FindDateRange(QString::fromUtf8(c.text), d1, d2), c.from != 0) << c.text;
    EXPECT_EQ(d1, c.from) << c.text;
    EXPECT_EQ(d2, c.to) << c.text;
    EXPECT_EQ(TDateHelper::IsDateRange(QString::fromUtf8(c.text)), c.from != 0) << c.text;
  }
}

TEST_F(DateHelperTest, TwoDatesTogether) {
  QString a, b;
  EXPECT_TRUE(TDateHelper::TwoDatesTogether(QStringLiteral("12 JAN  15 JAN"), a, b));
  EXPECT_EQ(a, QStringLiteral("12 JAN"));
  EXPECT_EQ(b, QStringLiteral("15 JAN"));
  EXPECT_FALSE(TDateHelper::TwoDatesTogether(QStringLiteral("JAN 12 JAN 15"), a, b));
  EXPECT_FALSE(TDateHelper::TwoDatesTogether(QStringLiteral("12 JAN 15"), a, b));
  EXPECT_FALSE(TDateHelper::TwoDatesTogether(QStringLiteral("12 JAN 15 XYZ"), a, b));
}

TEST_F(DateHelperTest, NormalizeDateFormat) {
  EXPECT_EQ(TDateHelper::NormalizeDateFormat(QStringLiteral("MM/DD/YYYY")),
            QStringLiteral("MM\"/\"DD\"/\"YYYY"));
  EXPECT_EQ(TDateHelper::NormalizeDateFormat(QStringLiteral("d\".\"m")), QStringLiteral("d\".\"m"));
  EXPECT_EQ(TDateHelper::NormalizeDateFormat(QString()), QString());
}

TEST_F(DateHelperTest, CurrentYearAccessors) {
  TDateHelper::SetCurrentYear(2030);
  EXPECT_EQ(TDateHelper::CurrentYear(), 2030);
  // The two-digit window follows the reference year: 49 is 2049 once 2049 < 2030 + 30.
  ExpectDates({{"01/15/49", Day(2049, 1, 15)}, {"01/15/60", 0}});
  TDateHelper::InitCurrentYear();
  EXPECT_EQ(TDateHelper::CurrentYear(), 2019);
}

TEST_F(DateHelperTest, LongAndOddTextsEndCleanly) {
  const QString longText(5000, u'1');
  TDateTime d = -1;
  EXPECT_FALSE(TDateHelper::ConvertDate(longText, d, QString(), 0));
  EXPECT_FALSE(TDateHelper::ConvertDate(QString(300, u':'), d, QString(), 0));
  EXPECT_FALSE(TDateHelper::ConvertDate(QStringLiteral("////"), d, QString(), 0));
  EXPECT_FALSE(TDateHelper::ConvertDate(QStringLiteral("'''"), d, QString(), 0));
  EXPECT_FALSE(TDateHelper::FindDateRange(QStringLiteral("- - - TO TO"), d, d));
}

}  // namespace

// Each name is replaced in turn on the text the names before it left; names whose letters
// the text does not hold, in either case or with accents, must still be found when it does.
TEST_F(DateHelperTest, MonthToEnglishTriesEveryNameInTurn) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"15 MARZO 2019", "15 March 2019"},
      {"1 Abril / abr", "1 April / apr"},
      {"MÄRZ 3", "March 3"},
      {"märz 3", "March 3"},
      {"3 août 2019", "3 August 2019"},
      {"AOÛT", "August"},
      {"Januarie 5", "January 5"},
      {"februar februar", "February februar"},
      {"DÉCEMBRE 24", "December 24"},
      {"dŽc 24", "Dec 24"},
      {"Mei en Mai", "May en May"},
      {"juillet juil", "July Jul"},
      {"mayo mai", "May May"},
      {"no month 12", "no month 12"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TDateHelper::MonthToEnglish(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected))
        << c.text;
}

// A date always holds a digit from 1 to 9; texts without one are refused whatever else
// they hold, and leave the learnt orders alone.
TEST_F(DateHelperTest, TextsWithoutANonZeroDigitAreNoDates) {
  for (const char* text : {"00/00/0000", "JAN/00/0000", "Monday", "0.0.00", "", "January", "15th"}) {
    TDateTime d = -1;
    EXPECT_FALSE(TDateHelper::ConvertDate(QString::fromUtf8(text), d, QString(), 0)) << text;
    EXPECT_EQ(d, 0) << text;
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TDateHelper::DateFormatWeight(i), 0);
}

namespace {

// A date in full-width or Arabic-Indic digits, or with full-width separators, is the date
// its digits say.
TEST_F(DateHelperTest, ReadsDigitsOfOtherScripts) {
  ExpectDates({
      {"\uFF12\uFF10\uFF11\uFF19-\uFF10\uFF11-\uFF11\uFF15", Day(2019, 1, 15)},
      {"\uFF10\uFF11\uFF0F\uFF11\uFF15\uFF0F\uFF12\uFF10\uFF11\uFF19", Day(2019, 1, 15)},
      {"\u0662\u0660\u0661\u0669-\u0660\u0661-\u0661\u0665", Day(2019, 1, 15)},
      {"\u06F1\u06F5.\u06F0\u06F1.\u06F2\u06F0\u06F1\u06F9", Day(2019, 1, 15)},
  });
}

}  // namespace

// Texts are counted as four words before their words are made; the answer is the reading of
// the words themselves, over random texts of dates, words and runs of blanks and tabs.
TEST_F(DateHelperTest, TwoDatesTogetherCountsWordsAsTheWordListDoes) {
  auto general = [](const QString& s, QString& d1, QString& d2) {
    QStringList words;
    QString word;
    for (QChar c : s) {
      if (c.unicode() <= u' ') {
        if (!word.isEmpty()) words.append(word);
        word.clear();
      } else {
        word += c;
      }
    }
    if (!word.isEmpty()) words.append(word);
    if (words.size() != 4) return false;
    if (StrToIntDef(words[0], 0) < 1 || StrToIntDef(words[2], 0) < 1) return false;
    const QString first = words[0] + u' ' + words[1];
    const QString second = words[2] + u' ' + words[3];
    if (!TDateHelper::IsDate(first) || !TDateHelper::IsDate(second)) return false;
    d1 = first;
    d2 = second;
    return true;
  };
  static const char* const pieces[] = {"12", "Jan", "01", "Feb", "2024", "x", " ", "  ", "\t", "31", "Dec", "-5"};
  std::mt19937 random(1175);
  std::uniform_int_distribution<int> count(0, 9);
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
  int pairs = 0;
  for (int k = 0; k < 20000; ++k) {
    QString s;
    if (k % 2 == 0) {
      // Four words in the shape of two dates, with the blanks of the pieces between.
      static const char* const days[] = {"12", "01", "31", "0", "x"};
      static const char* const months[] = {"Jan", "Feb", "Dec", "2024", "x"};
      std::uniform_int_distribution<size_t> part(0, 4), gap(6, 8);
      for (int w = 0; w < 4; ++w) {
        s += QString::fromUtf8(w % 2 == 0 ? days[part(random)] : months[part(random)]);
        s += QString::fromUtf8(pieces[gap(random)]);
      }
    } else {
      for (int n = count(random); n > 0; --n) s += QString::fromUtf8(pieces[pick(random)]);
    }
    QString a1, a2, b1, b2;
    const bool expected = general(s, b1, b2);
    pairs += expected ? 1 : 0;
    ASSERT_EQ(TDateHelper::TwoDatesTogether(s, a1, a2), expected) << s.toStdString();
    EXPECT_EQ(a1, b1);
    EXPECT_EQ(a2, b2);
  }
  EXPECT_GT(pairs, 20);
}
