// The quick shape look of the date recogniser against the full conversion: every text it
// turns down must be one the conversion turns down, in the same state, without the
// conversion learning anything from it.
#include "statement/text/datehelper.h"

#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/formatsettings.h"
#include "tests/support/qstringprinter.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace {

// One state of the recogniser a reader can leave it in.
struct TShapeEnvironment {
  const char* name;
  std::function<void()> locale;  // regional settings, before the recogniser starts
  const char* preferred;
  bool dotAllowed;
  bool dotConfirmed;
  int defaultYear;
};

void German() {
  FormatSettings().DateSeparator = u'.';
  const char* names[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                         "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  const char* shortNames[] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                              "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
  for (int m = 0; m < 12; ++m) {
    FormatSettings().LongMonthNames[std::size_t(m)] = QString::fromUtf8(names[m]);
    FormatSettings().ShortMonthNames[std::size_t(m)] = QString::fromUtf8(shortNames[m]);
  }
}

void French() {
  const char* names[] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                         "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
  const char* shortNames[] = {"janv.", "févr.", "mars",  "avr.", "mai",  "juin",
                              "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
  for (int m = 0; m < 12; ++m) {
    FormatSettings().LongMonthNames[std::size_t(m)] = QString::fromUtf8(names[m]);
    FormatSettings().ShortMonthNames[std::size_t(m)] = QString::fromUtf8(shortNames[m]);
  }
}

// Month names of letters the English ones do not begin with, and a dash between the fields.
void Finnish() {
  FormatSettings().DateSeparator = u'-';
  const char* names[] = {"tammikuu", "helmikuu", "maaliskuu", "huhtikuu", "toukokuu",  "kesakuu",
                         "heinakuu", "elokuu",   "syyskuu",   "lokakuu",  "marraskuu", "joulukuu"};
  for (int m = 0; m < 12; ++m) {
    FormatSettings().LongMonthNames[std::size_t(m)] = QString::fromUtf8(names[m]);
    FormatSettings().ShortMonthNames[std::size_t(m)] = QString::fromUtf8(names[m]).left(4);
  }
}

const std::vector<TShapeEnvironment>& Environments() {
  static const std::vector<TShapeEnvironment> list = {
      {"en-US, month first", [] {}, "m/d/y", true, false, 2019},
      {"en-US, day first, dot refused", [] {}, "d/m/y", false, false, 2019},
      // The separator list was made while the dot was refused, and the dot was confirmed after.
      {"en-US, year first, dot confirmed late", [] {}, "y/m/d", false, true, 2019},
      {"German", German, "d/m/y", true, false, 2024},
      {"French", French, "d/m/y", true, true, 2019},
      {"Finnish", Finnish, "d/m/y", true, false, 1999},
  };
  return list;
}

class DateShapeTest : public ::testing::Test {
 protected:
  DateShapeTest() : clock_(EncodeDate(2019, 6, 15) + 0.5), clockScope_(clock_) {}
  void TearDown() override {
    FormatSettings() = TFormatSettings::EnglishUS();
    TDateHelper::Initialize();
  }

  void Enter(const TShapeEnvironment& e) {
    FormatSettings() = TFormatSettings::EnglishUS();
    e.locale();
    TDateHelper::Initialize();
    TDateHelper::SetCurrentYear(2019);
    DefaultYear = e.defaultYear;
    TDateHelper::SetPreferredDateFormat(QString::fromUtf8(e.preferred));
    TDateHelper::ConsiderDotAsSeparator(e.dotAllowed);
    // The separator list is made now, before the dot is confirmed.
    TDateHelper::GetDateSeparators();
    TDateHelper::DateDotSeparatorConfirmed(e.dotConfirmed);
  }

  // Every text the look turns down is turned down by the conversion in each order asked
  // for, and the conversion confirms no order with it. Gives the number turned down.
  int ExpectRefusalsHold(const std::vector<QString>& texts, const TShapeEnvironment& e) {
    static const char* const kOrders[] = {"", "m/d/y", "d/m/y", "y/m/d", "Y/M/D"};
    static const int kYears[] = {0, -1, 2021};
    int refused = 0;
    for (const QString& text : texts) {
      for (int year : kYears) {
        if (!TDateHelper::CannotBeDate(text, year)) continue;
        ++refused;
        for (const char* order : kOrders) {
          const TDateHelperState before = TDateHelper::SaveState();
          TDateTime d = -1;
          EXPECT_FALSE(TDateHelper::ConvertDate(text, d, QString::fromUtf8(order), year))
              << e.name << ": \"" << text.toStdString() << "\" order " << order << " year " << year;
          const TDateHelperState after = TDateHelper::SaveState();
          EXPECT_EQ(after.Confirmed, before.Confirmed) << e.name << ": " << text.toStdString();
          for (int i = 0; i < 3; ++i)
            EXPECT_EQ(after.Weights[i], before.Weights[i]) << e.name << ": " << text.toStdString();
          TDateHelper::RestoreState(before);
        }
      }
    }
    return refused;
  }

  FormatSettingsScope formatScope_;
  FixedClock clock_;
  ClockScope clockScope_;
};

// Texts of the shapes statements print, dates among them, and the near misses of each rule
// the look follows.
std::vector<QString> ChosenShapes() {
  const char* const texts[] = {
      // Amounts and numbers.
      "-18.50",
      "100,425.00",
      "1,234.56",
      "12,34",
      "0.00",
      "80.00",
      "1.5",
      "12.5",
      "12.31",
      "31.12",
      "13.13",
      // Days and months with their dots, as German and Polish rows print them.
      "07.03.",
      "31.12.",
      "07.13.",
      "00.03.",
      "7.03.",
      "07.03..",
      "5",
      "05",
      "12",
      "123",
      "1234",
      "12345",
      "123456",
      "1234567",
      "12345678",
      "123456789",
      "2019",
      "20190115",
      "20191301",
      "15012019",
      "01152019",
      "190115",
      "150119",
      "011519",
      "99999999",
      "2147483648",
      "1.2.3.4",
      "1-2-3-4",
      "1/2/3/4",
      "1/2/",
      "/1/2",
      "1//2",
      "1,2,3",
      "1,2",
      "1.2.",
      "1..2",
      "12.2019",
      "1.2019",
      "01.15",
      "15.01",
      "13.01",
      "01.13",
      "1.1.19",
      "15.01.2019",
      "2019.01.15",
      "2019-01-15",
      "2019/13/01",
      "01/15/2019",
      "15/01/2019",
      "1/2/2025",
      "01/02/2025",
      "02/29/2020",
      "02/29/2019",
      "29.02",
      "02-29",
      "1/2",
      "12/31",
      "31/12",
      "13/13",
      "0/12",
      "12/0",
      "00/00/0000",
      "1/2/99",
      "1/2/69",
      "1/2/70",
      "1/2/1901",
      "1/2/1902",
      "1/2/9998",
      "1/2/9999",
      "10,000.00",
      "1,000",
      "1,000,000",
      "-1",
      "-12",
      "-1-2",
      "1-",
      "12-",
      "1.",
      "12.",
      ".5",
      ",5",
      "1,",
      "12,345.6",
      // Words and memos.
      "ITEM 46",
      "ITEM46",
      "CHECK 1043",
      "Check #1043",
      "Balance 100.00",
      "BALANCE FORWARD 12/31/2024",
      "PAYROLL 12",
      "ATM 12 34",
      "REF 0x1F",
      "REF $1F",
      "1/$C/$D",
      "$1,234.00",
      "+12.00",
      "12.00 CR",
      "12.00CR",
      "12.00 DR",
      "01/15X",
      "1/15XY",
      "01/15XY",
      "X1/15",
      "AB 1/15",
      "15JAN19",
      "15 JAN 2019",
      "Jan 15, 2019",
      "15 janvier 2019",
      "15. März 2019",
      "15 Mei 2019",
      "TIME 12",
      "ITEM 1 MEI",
      "I TEM 12",
      "IT#EM 12",
      "IT*EM 12",
      "JA N 15 2019",
      "JA#N 15",
      "DE C 15 2019",
      "15 DEC",
      "15TH JAN",
      "1ST 2",
      "22ND 3",
      "3RD 4",
      "4TH 5",
      "MON 1/2/2019",
      "TUESDAY 01/15/2019",
      "12:30",
      "2019:01:15",
      "1/2/2019 (UTC)",
      "EST 1/2/2019",
      "1/2/2019 PM",
      "Q1 2019",
      "Q 1/2/2019",
      "AB12CD",
      "AB/12/CD",
      "A/B/C/",
      "AB/CD/EF",
      "xx/15/2019",
      "ab.cd.2019",
      "TOUKO 15 2019",
      "15 touko 2019",
      "tammi 15",
      "elo 1 2019",
      "sep 1 2019",
      "okt 1 2019",
      "Okt. 1 2019",
      "1 févr. 2019",
      "1 janv. 2019",
      "janv 1",
      "Mär 1",
      "PAGE 2 OF 200",
      "Statement period 01/01/2025 to 12/31/2025",
      "Date",
      "Description",
      "Amount",
      "Balance",
      // Month words of the other languages in the shape of a date, and beside it.
      "24 lug 2024. 02:59:45",
      "12 lis 2024",
      "05 wrz 2024",
      "03 out 2024",
      "12 set 2024",
      "05. Okt. 2024",
      "12 sty 2024",
      "3 set",
      "12 lis 2024 kupno",
      "05.01.24",
      "5.1.2024",
      "2024.01.15.",
      "15.01.2024.",
      "2024.01.15. 10:12",
      "1.2.3.",
      "12.2019.",
      // Month names of other languages across blanks, and names that are names again once
      // translated.
      "ACH CREDIT ACME INC 5089",
      "ATM WITHDRAWAL 4005 MAIN ST",
      "15 MA I 2019",
      "15 AUGUSTUSUS 2019",
      "15 AUGUST US 2019",
      "AUGUSTUSUS 15",
      "15 Augustus",
      "3 MEIO 2019",
  };
  std::vector<QString> list;
  for (const char* t : texts) list.push_back(QString::fromUtf8(t));
  return list;
}

// Texts of one to most pieces drawn at random.
std::vector<QString> RandomTexts(unsigned seed, int count, const std::vector<QString>& pieces, int most) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> pieceCount(1, most);
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::vector<QString> list;
  list.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) {
    QString t;
    const int n = pieceCount(random);
    for (int k = 0; k < n; ++k) t += pieces[piece(random)];
    list.push_back(t);
  }
  return list;
}

// Texts in and near the shape of a date that names its month with a word of the program's
// languages: every word of the conversion's own table, in three letter cases, with or without
// its dot, between a day and a year or a time, and now and then a piece too many or missing.
std::vector<QString> MonthWordTexts(unsigned seed, int count) {
  std::vector<QString> words;
  for (const QString& w : TDateHelper::LanguageMonthWords()) {
    words.push_back(w);
    words.push_back(w.toUpper());
    words.push_back(w.left(1).toUpper() + w.mid(1));
  }
  static const char* const days[] = {"1", "05", "12", "29", "31", "32", "0", "123", "1.", "12."};
  static const char* const gaps[] = {" ", " ", "-", "/", "  ", "", "\u00a0", ". "};
  static const char* const years[] = {"2024", "24", "2019", "99", "202", "2024.", "", "", "1/2/2019"};
  static const char* const tails[] = {"",       "",  "",    " 10:15", " 02:59:45", " 1:2",
                                      " kupno", "X", " 12", ".",      ":"};
  std::mt19937 random(seed);
  auto pick = [&](auto& list) {
    return QString::fromUtf8(
        list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)]);
  };
  std::uniform_int_distribution<std::size_t> word(0, words.size() - 1);
  std::uniform_int_distribution<int> coin(0, 3);
  std::vector<QString> list;
  list.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) {
    QString t = pick(days) + pick(gaps) + words[word(random)];
    if (coin(random) == 0) t += u'.';
    t += pick(gaps) + pick(years) + pick(tails);
    if (coin(random) == 0) t.prepend(pick(tails).trimmed());
    list.push_back(t);
  }
  return list;
}

// Pieces of dates, amounts and words, and single units.
const std::vector<QString>& WordPieces() {
  static const std::vector<QString> pieces = [] {
    std::vector<QString> list;
    for (const char* p :
         {"0",   "1",   "2",   "9",    "12",      "13",   "15",   "29",      "31",    "32",       "00",
          "02",  "19",  "69",  "70",   "99",      "2019", "1901", "2025",    "9999",  "20190115", ".",
          ",",   "/",   "-",   " ",    "  ",      ". ",   ", ",   " - ",     "#",     "*",        "$",
          ":",   "(",   "'",   "ITEM", "CHECK",   "REF",  "AB",   "X",       "Q",     "JAN",      "jan",
          "Jan", "DEC", "Mei", "MEI",  "mai",     "ST",   "TH",   "ND",      "RD",    "DE",       "TUE",
          "SUN", "EST", "PM",  "UTC",  "janvier", "févr", "März", "Okt",     "touko", "tammi",    "ago",
          "lug", "lis", "set", "out",  "wrz",     "Ž",    "é",    "BALANCE", "0x",    "1F",       "CR",
          "DR",  "IT",  "EM",  "M",    "E",       "I",    "T"})
      list.push_back(QString::fromUtf8(p));
    // Every month word of the conversion's table, as written and in capitals.
    for (const QString& w : TDateHelper::LanguageMonthWords()) {
      list.push_back(w);
      list.push_back(w.toUpper());
    }
    return list;
  }();
  return pieces;
}

// Digits and date separators only, the alphabet of dates and amounts, digits four times as
// likely.
const std::vector<QString>& NumberUnits() {
  static const std::vector<QString> units = [] {
    std::vector<QString> list;
    for (int k = 0; k < 4; ++k)
      for (char16_t c = u'0'; c <= u'9'; ++c) list.push_back(QString(QChar(c)));
    for (char16_t c : {u'.', u',', u'/', u'-'}) list.push_back(QString(QChar(c)));
    return list;
  }();
  return units;
}

// The pieces above with the words of rows' descriptions, for texts of many letters.
const std::vector<QString>& DescriptionPieces() {
  static const std::vector<QString> pieces = [] {
    std::vector<QString> list = WordPieces();
    for (const char* p :
         {"WITHDRAWAL", "PAYMENT", "GROCERY ",  "MARKET ",  "BRANCH",  "SPRINGFIELD", " ONLINE ", "BANKING",
          "TRANSFER ",  "ATM ",    "POS ",      "PURCHASE", "UTILITY", "REF ",        "4037 ",    " 90481",
          "DE ",        "DE",      "DEPOSIT",   "MAINST",   "1ST",     "2ND",         "3RD",      "4TH",
          "0xAB",       "0x0C",    "SEPTEMBER", "WATER",    "CITY",    "INC",         "ACME",     "PAYROLL",
          "HARDWARE",   "STORE",   "x",         "q"})
      list.push_back(QString::fromUtf8(p));
    return list;
  }();
  return pieces;
}

// Words of descriptions in which a month name of another language runs across a blank
// ("ACME INC", "MAIN ST"): the name's pieces, whole names, numbers and blanks.
const std::vector<QString>& BlankSplitNamePieces() {
  static const std::vector<QString> pieces = [] {
    std::vector<QString> list;
    for (const char* name : {"Mei", "mai", "MAIO", "mayo", "mars", "marzo", "Maart", "abril", "abr", "avr",
                             "ago", "ene", "dic", "fev", "aou", "juin", "juil", "Juni", "Juli", "MYE",
                             "Januar", "Februar", "Oktober", "Dezember", "agosto", "enero", "Junie"}) {
      const QString word = QString::fromUtf8(name);
      list.push_back(word);
      list.push_back(word.toUpper());
      for (qsizetype cut = 1; cut < word.size(); ++cut) {
        // A name followed by its own tail ("AUGUSTUSUS") is a name again once translated.
        list.push_back((word + word.mid(cut)).toUpper());
        list.push_back(word.left(cut).toUpper());
        list.push_back(word.mid(cut).toUpper());
        list.push_back(word.left(cut).toUpper() + u' ' + word.mid(cut).toUpper());
      }
    }
    for (const char* p : {" ", " ", " ", " ", " ", " ", "ACH", "CREDIT", "ACME", "INC", "ATM", "WITHDRAWAL",
                          "ST", "1ST", "5089", "4005", "12", "15", "2019", "31", "1", "/", "-", ",", "#", "*",
                          "DE", "MON", "EST", "TH", "JAN", "X", "Q"})
      list.push_back(QString::fromUtf8(p));
    return list;
  }();
  return pieces;
}

TEST_F(DateShapeTest, RefusesOnlyWhatTheConversionRefuses) {
  unsigned seed = 1;
  for (const TShapeEnvironment& e : Environments()) {
    Enter(e);
    EXPECT_GT(ExpectRefusalsHold(ChosenShapes(), e), 0) << e.name;
    EXPECT_GT(ExpectRefusalsHold(RandomTexts(seed++, 2500, WordPieces(), 6), e), 0) << e.name;
    EXPECT_GT(ExpectRefusalsHold(RandomTexts(seed++, 2500, NumberUnits(), 11), e), 0) << e.name;
    EXPECT_GT(ExpectRefusalsHold(RandomTexts(seed++, 2500, DescriptionPieces(), 14), e), 0) << e.name;
    EXPECT_GT(ExpectRefusalsHold(MonthWordTexts(seed++, 2500), e), 0) << e.name;
    EXPECT_GT(ExpectRefusalsHold(RandomTexts(seed++, 2500, BlankSplitNamePieces(), 9), e), 0) << e.name;
  }
}

// The look is worth having only if it turns down the words and amounts of a statement's rows.
TEST_F(DateShapeTest, TurnsDownTheWordsAndAmountsOfRows) {
  const struct {
    const char* text;
    bool refused;
  } cases[] = {
      {"ITEM 46", true},     {"-18.50", true},         {"100,425.00", true},    {"1,234.56", true},
      {"CHECK 1043", true},  {"Balance 100.00", true}, {"0.00", true},          {"Description", true},
      {"01/02/2025", false}, {"15.01.2019", false},    {"Jan 15, 2019", false}, {"15JAN19", false},
      {"01/15X", false},     {"15 Mei 2019", false},   {"12:30", false},        {"1/$C/$D", false},
      {"ATM WITHDRAWAL 4037 BRANCH 90481", true},
      {"ONLINE BANKING 90507 PAYROLL", true},
      {"CARD PURCHASE HARDWARE STORE 4040 SPRINGFIELD IL 90520", true},
      {"ONLINE PAYMENT TO 4042 CITY WATER DEPARTMENT 90546", true},
      {"ONLINE PAYMENT TO 4042 CITY WATER DEPARTMENT 15 JAN 2019", true},
      {"JAN 15 2019 4042", false},
      // A month name of another language across a blank, in a description of two words or
      // more; alone, such a word may still be a month.
      {"ACH CREDIT ACME INC 5089", true},
      {"ATM WITHDRAWAL 4005 MAIN ST", true},
      {"POS PURCHASE MAI SON 12", true},
      {"15 MAI 2019", false},
      {"MA I 15", false},
      // A day and a month with their dots, or a month word hyphened to its day, without a
      // year; an amount below 32 stays turned down.
      {"07.03.", false},     {"03-Set", false},        {"07-Okt-2024", false},  {"12.50", true},
      // A date with a time written with a point or a letter.
      {"15.01.2019 14.32", false}, {"15/01/2019 14h32", false}, {"15.01.2019 14.32 Uhr", false},
  };
  Enter(Environments().front());
  for (const auto& c : cases)
    EXPECT_EQ(TDateHelper::CannotBeDate(QString::fromUtf8(c.text)), c.refused) << c.text;
}

}  // namespace

namespace {

// The names looked up by their first two units find what a search for each name finds: texts
// of the names' own pieces, whole names, their heads and tails, and other ASCII units.
TEST(DateShapeNamesTest, FindsWhatASearchForEachNameFinds) {
  const QStringList names = TDateHelper::ShapeNameList();
  ASSERT_GT(names.size(), 50);
  std::vector<QString> pieces;
  for (const QString& name : names) {
    pieces.push_back(name);
    pieces.push_back(name.left(name.size() - 1));
    pieces.push_back(name.mid(1));
    pieces.push_back(name.left(2));
  }
  for (const char* p : {"0", "1", "12", "/", ".", ",", "-", "&", "X", "Q", "Z", "A", "E", "I", "O", "U", "ACME"})
    pieces.push_back(QString::fromUtf8(p));
  int held = 0, free = 0;
  for (const QString& text : RandomTexts(7, 20000, pieces, 4)) {
    bool expected = false;
    for (const QString& name : names) expected = expected || text.contains(name);
    EXPECT_EQ(TDateHelper::HoldsShapeName(text), expected) << text.toStdString();
    (expected ? held : free)++;
  }
  // Both answers are asked for often enough to count.
  EXPECT_GT(held, 1000);
  EXPECT_GT(free, 1000);
  for (const char* text : {"", "S", "ST", "XST", "SXT", "ACME INC 5089", "MAIN", "15 JAN 2019"}) {
    const QString t = QString::fromUtf8(text);
    bool expected = false;
    for (const QString& name : names) expected = expected || t.contains(name);
    EXPECT_EQ(TDateHelper::HoldsShapeName(t), expected) << text;
  }
}

}  // namespace
