#include "statement/text/matchhelper.h"

#include "platform/textutil.h"
#include "statement/text/columnmatches.h"
#include "statement/text/titlewords.h"
#include "tests/support/qstringprinter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

namespace {

enum Mode { kContains, kStartsWith, kExact };

struct MatchCase {
  const char* value;
  const char* list;
  Mode mode;
  bool expected;
  const char* extra = "";
};

TEST(MatchHelperTest, Match) {
  const MatchCase cases[] = {
      {"Payments", R"("PAYMENTS")", kContains, true},
      {"Payment Status", R"("PAYMENTS")", kContains, false},
      {"Payment Source", R"("PAYMENTS")", kContains, false},
      {"Payment", R"("PAYMENTS")", kContains, false},
      {"Money-In", R"("MONEY IN")", kExact, true},
      {"moneyin", R"("MONEY IN")", kExact, true},
      // Punctuation goes from the phrase as from the value, so a title matches its own
      // words whether either side writes the apostrophe or slash.
      {"Deposit/Credit", R"("DEPOSIT/CREDIT")", kContains, true},
      {"Deposit/Credit", R"("DEPOSIT/CREDIT")", kExact, true},
      {"Deposit/Credit", R"("DEPOSIT/CREDIT")", kStartsWith, true},
      {"Deposit Credit", R"("DEPOSIT/CREDIT")", kExact, true},
      {"Deposit/Credit", R"("CREDIT")", kContains, true},
      {"Date de l'opération", R"("DATE DE L'OPÉRATION")", kExact, true},
      {"Date de l’opération", R"("DATE DE L'OPÉRATION")", kExact, true},
      {"Date de l'opération", R"("DATE DE L’OPÉRATION")", kExact, true},
      {"Date de l’opération", R"("DATE DE LOPÉRATION")", kExact, true},
      {"Data/Ora", R"("DATA/ORA")", kStartsWith, true},
      {"Soll/Haben", R"("SOLL/HABEN")", kExact, true},
      {"Crédit (USD)", "\"Crédit (USD)\"", kExact, true},
      {"Soll", R"("SOLL/HABEN")", kExact, false},
      // A phrase of punctuation alone keeps it: it must not become an empty phrase, which
      // an empty or all-punctuation value would equal.
      {"", R"("-")", kExact, false},
      {"--", R"("-","/")", kExact, false},
      {"Amount", R"("-")", kContains, false},
      // A capital circumflex a is dropped from values, where it is what a no-break space
      // read as Latin-1 leaves, never from phrases, which are typed.
      {"Pâques", R"("PÂQUES")", kExact, true},
      {"Pâques", R"("pâques")", kExact, true},
      {"Posting Date", R"("DATE")", kStartsWith, false},
      {"Posting Date", R"("DATE")", kContains, true},
      {"Date Posted", R"("DATE")", kStartsWith, true},
      {"Date Posted", R"("DATE")", kExact, false},
      {"", R"("DATE")", kContains, false},
      {"", R"("DATE")", kStartsWith, false},
      {"Buchungsdatum", R"("DATUM")", kContains, true},
      {"débit", R"("DÉBIT")", kExact, true},
      {"Amount ($)", R"("AMOUNT")", kExact, true},
      {"Ref.", R"("REF")", kExact, true},
      {"CAT", "CAT", kExact, true},
      {"CAT", "TAX", kExact, false},
      {"Value", R"("DATE")", kExact, true, "value"},
      {"Value Date", R"("DATE")", kExact, false, "value date"},  // extra phrases keep their spaces
      {"ValueDate", R"("X")", kExact, true, "VALUEDATE"},
      {"say \"hi\"", R"("SAY""HI""")", kExact, true},
      {"Trans", R"("DATE",TRANS,"POST")", kExact, true},
  };
  for (const auto& c : cases) {
    const bool got = TMatchHelper::Match(QString::fromUtf8(c.value), QString::fromUtf8(c.list),
                                         c.mode == kExact, c.mode == kStartsWith, QString::fromUtf8(c.extra));
    EXPECT_EQ(got, c.expected) << c.value << " against " << c.list << " mode " << c.mode;
  }
}

TEST(MatchHelperTest, SplitPhrases) {
  const struct {
    const char* text;
    QStringList phrases;
  } cases[] = {
      {R"("DATE","DATUM","POST")", {"DATE", "DATUM", "POST"}},
      {"CAT", {"CAT"}},
      {"", {}},
      {R"("A""B",C)", {"A\"B", "C"}},
      {R"("A",)", {"A", ""}},
      {R"("unterminated)", {"unterminated"}},
      {R"(A B,"C D")", {"A", "B", "C D"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TMatchHelper::SplitPhrases(QString::fromUtf8(c.text)), c.phrases) << c.text;
  // A NUL inside a list separates like a blank instead of stopping the split.
  EXPECT_EQ(TMatchHelper::SplitPhrases(QStringLiteral("A") + QChar(0) + QStringLiteral("B")),
            (QStringList{"A", "B"}));
}

// The split as it was written first, unit by unit: the quick split must give the same
// phrases, empty and null texts alike, on lists of quotes, doubled quotes, commas and blanks.
QStringList SplitUnitByUnit(const QString& text) {
  QStringList result;
  const qsizetype n = text.size();
  qsizetype i = 0;
  auto isBlank = [&](qsizetype k) { return k < n && text[k].unicode() <= 32; };
  while (isBlank(i)) ++i;
  while (i < n) {
    QString phrase;
    if (text[i] == u'"') {
      ++i;
      while (i < n) {
        if (text[i] == u'"') {
          if (i + 1 < n && text[i + 1] == u'"') {
            phrase += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        phrase += text[i++];
      }
    } else {
      const qsizetype start = i;
      while (i < n && text[i].unicode() > 32 && text[i] != u',') ++i;
      phrase = text.mid(start, i - start);
    }
    result.append(phrase);
    while (isBlank(i)) ++i;
    if (i < n && text[i] == u',') {
      if (i + 1 == n) result.append(QString());
      do {
        ++i;
      } while (isBlank(i));
    }
  }
  return result;
}

TEST(MatchHelperTest, SplitPhrasesAsUnitByUnit) {
  const char16_t units[] = {u'"', u'"', u'"', u',', u',', u' ', u'\t', u'A', u'b', u'\u00E9', u'\0'};
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int round = 0; round < 20000; ++round) {
    QString text;
    const int length = int(next() % 24);
    for (int k = 0; k < length; ++k) text.append(QChar(units[next() % std::size(units)]));
    const QStringList quick = TMatchHelper::SplitPhrases(text);
    const QStringList plain = SplitUnitByUnit(text);
    ASSERT_EQ(quick, plain) << text.toStdString();
    for (qsizetype k = 0; k < quick.size(); ++k)
      ASSERT_EQ(quick[k].isNull(), plain[k].isNull()) << text.toStdString();
  }
}

TEST(MatchHelperTest, NumberedDuplicatesAndExclusion) {
  const QStringList titles{"Date", "Amount", "Amount #2"};
  QStringList taken;
  EXPECT_EQ(TMatchHelper::MatchList(titles, QStringLiteral(R"("AMOUNT")"), true, false, QString(), &taken),
            1);
  EXPECT_EQ(taken, QStringList{"AMOUNT"});
  EXPECT_EQ(TMatchHelper::MatchList(titles, QStringLiteral(R"("AMOUNT")"), true, false, QString(), &taken),
            2);
  EXPECT_EQ(taken, (QStringList{"AMOUNT", "AMOUNT #2"}));
  EXPECT_EQ(TMatchHelper::MatchList(titles, QStringLiteral(R"("AMOUNT")"), true, false, QString(), &taken),
            -1);
  // "#" followed by no number is part of the title.
  EXPECT_EQ(TMatchHelper::MatchList({"Check #"}, QStringLiteral(R"("CHECK")"), true), 0);
  EXPECT_EQ(TMatchHelper::MatchList({"Amount #x"}, QStringLiteral(R"("AMOUNT")"), true), -1);
}

TEST(MatchHelperTest, ListOptions) {
  const QStringList titles{"Posting Date", "Value Date", "Description", "Amount"};
  QStringList taken;
  const QString dates = QStringLiteral(R"("DATE")");
  // Dry probes reserve nothing.
  EXPECT_EQ(TMatchHelper::MatchList(titles, dates, false, false, QString(), &taken, QString(), false,
                                    QString(), true),
            0);
  EXPECT_TRUE(taken.isEmpty());
  // The exclude list is compared without regard to case.
  taken = QStringList{"posting date"};
  EXPECT_EQ(TMatchHelper::MatchList(titles, dates, false, false, QString(), &taken), 1);
  EXPECT_EQ(taken.last(), QStringLiteral("VALUE DATE"));
  // A negative list skips titles that hold it (contains, or starts-with when asked).
  EXPECT_EQ(TMatchHelper::MatchList(titles, dates, false, false, QString(), nullptr,
                                    QStringLiteral(R"("POSTING")")),
            1);
  EXPECT_EQ(
      TMatchHelper::MatchList(titles, dates, false, false, QString(), nullptr, QStringLiteral(R"("DATE")")),
      -1);
  EXPECT_EQ(TMatchHelper::MatchList(titles, dates, false, false, QString(), nullptr,
                                    QStringLiteral(R"("DATE")"), true),
            0);
  EXPECT_EQ(TMatchHelper::MatchList(titles, dates, false, false, QString(), nullptr,
                                    QStringLiteral(R"("POSTING")"), true),
            1);
  // The additional text must stand in the upper-cased title as it is.
  EXPECT_EQ(TMatchHelper::MatchList(titles, dates, false, false, QString(), nullptr, QString(), false,
                                    QStringLiteral("VALUE")),
            1);
  EXPECT_EQ(TMatchHelper::MatchList(titles, dates, false, false, QString(), nullptr, QString(), false,
                                    QStringLiteral("value")),
            -1);
  EXPECT_EQ(TMatchHelper::MatchList({}, dates, false, false, QString(), &taken), -1);
}

TEST(MatchHelperTest, ColumnListSizes) {
  const struct {
    const char* name;
    const QString& list;
    int count;
  } lists[] = {
      {"DateColumnMatches", DateColumnMatches, 58},
      {"DateColumnShortMatches", DateColumnShortMatches, 18},
      {"DateColumnAltMatches", DateColumnAltMatches, 16},
      {"CreditColumnMatches", CreditColumnMatches, 40},
      {"DebitColumnMatches", DebitColumnMatches, 42},
      {"AmountColumnMatches", AmountColumnMatches, 22},
      {"MoneyColumnMatches", MoneyColumnMatches, 113},
      {"CheckColumnMatches", CheckColumnMatches, 21},
      {"DescriptionColumnMatches", DescriptionColumnMatches, 68},
      {"BalanceColumnMatches", BalanceColumnMatches, 9},
      {"PayeeColumnMatches", PayeeColumnMatches, 14},
      {"IgnoredColumnMatches", IgnoredColumnMatches, 3},
      {"CurrencyColumnMatches", CurrencyColumnMatches, 10},
      {"PostingStateColumnMatches", PostingStateColumnMatches, 13},
      {"AccountWordMatches", AccountWordMatches, 8},
      {"HeaderWordMatches", HeaderWordMatches, 259},
  };
  for (const auto& l : lists) EXPECT_EQ(TMatchHelper::SplitPhrases(l.list).size(), l.count) << l.name;
  const QStringList header = TMatchHelper::SplitPhrases(HeaderWordMatches);
  EXPECT_EQ(header.mid(0, 58), TMatchHelper::SplitPhrases(DateColumnMatches));
  EXPECT_EQ(header[58], QStringLiteral("DATE"));
  EXPECT_EQ(header[76], QStringLiteral("COMPLETION"));
  EXPECT_EQ(header[77], QStringLiteral("AMOUNT"));
  EXPECT_EQ(header.mid(181, 27), TMatchHelper::SplitPhrases(DescriptionColumnMatches).mid(0, 27));
  EXPECT_EQ(header[207], QStringLiteral("descrição"));
  EXPECT_EQ(header[208], QStringLiteral("TRANSACTION TYPE"));
  EXPECT_EQ(header.last(), QStringLiteral("ACCOUNTBALANCE"));
  const QStringList money = TMatchHelper::SplitPhrases(MoneyColumnMatches);
  EXPECT_EQ(money.first(), QStringLiteral("CHARGES"));
  EXPECT_EQ(money[42], QStringLiteral("PAYMENTS"));
  EXPECT_EQ(money.last(), QStringLiteral("ACCOUNTBALANCE"));
}

TEST(MatchHelperTest, TitlesAgainstColumnLists) {
  const struct {
    const char* title;
    const QString& list;
    Mode mode;
    bool expected;
  } cases[] = {
      {"Posting Date", DateColumnMatches, kExact, true},
      {"Buchungsdatum", DateColumnMatches, kExact, true},
      {"Дата", DateColumnMatches, kExact, true},
      {"Date de l'opération", DateColumnMatches, kExact, true},
      {"Date de l’opération", DateColumnMatches, kExact, true},
      {"Date de l'opération comptable", DateColumnMatches, kExact, false},
      {"Withdrawals", DebitColumnMatches, kContains, true},
      {"Deposits", CreditColumnMatches, kContains, true},
      {"Money In", CreditColumnMatches, kExact, true},
      {"Running Balance", BalanceColumnMatches, kContains, true},
      {"Check No.", CheckColumnMatches, kExact, true},
      {"Description", HeaderWordMatches, kExact, true},
      {"Hello", HeaderWordMatches, kContains, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(
        TMatchHelper::Match(QString::fromUtf8(c.title), c.list, c.mode == kExact, c.mode == kStartsWith),
        c.expected)
        << c.title;
}

}  // namespace

namespace {

// Keyword lists are remembered by where their text lies; a list built anew, or changed after
// it was matched, must match by its own phrases, never by those of a list seen before.
TEST(MatchHelperTest, ListsBuiltOrChangedAtRunTime) {
  for (int round = 0; round < 200; ++round) {
    const QString word = QStringLiteral("WORD") + IntToStr(round);
    const QString list = u'"' + word + QStringLiteral("\",\"OTHER\"");
    EXPECT_TRUE(TMatchHelper::Match(word, list, true)) << round;
    EXPECT_FALSE(TMatchHelper::Match(QStringLiteral("WORD") + IntToStr(round + 1), list, true)) << round;
  }
  QString list = QStringLiteral("\"ALPHA\"");
  list.detach();
  EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("alpha"), list, true));
  list[1] = u'B';
  EXPECT_FALSE(TMatchHelper::Match(QStringLiteral("alpha"), list, true));
  EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("blpha"), list, true));
  EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("xxblphaxx"), list));
}

// A list joined from lists already matched is put together from their phrases; it must give
// the phrases its own text gives, also where a known list's text leaves something open for
// what follows it (an unclosed quote, a blank after the quote, an unquoted phrase) and where
// nothing or only a comma follows.
TEST(MatchHelperTest, ListsJoinedFromKnownListsAreTheirOwnTextsPhrases) {
  const QString known[] = {
      TitleList(TTitleList::Date),        TitleList(TTitleList::MoreDate), DebitColumnMatches,
      QStringLiteral("\"ONE\",\"T W.O\""), QStringLiteral("\"OPEN\"\""),   QStringLiteral("\"TAB\"\t"),
      QStringLiteral("BARE,WORDS"),        QStringLiteral("\"QUOTE\"\"\"\""), QStringLiteral("\"Überweisung\""),
  };
  const QString tails[] = {
      QString(),
      QStringLiteral(","),
      QStringLiteral(",,"),
      QStringLiteral(", \"X\""),
      QStringLiteral(",\"EUR\",\"GBP\","),
      QStringLiteral("\"GLUED\""),
      QStringLiteral(",\t"),
      QStringLiteral(",tail"),
      QStringLiteral(",\"A\"\"B\""),
  };
  for (const QString& k : known) TMatchHelper::Match(QStringLiteral("x"), k);  // known from here on
  int round = 0;
  for (const QString& a : known) {
    for (const QString& tail : tails) {
      for (const QString& b : {QString(), known[0], known[1], known[4], known[7]}) {
        const QString text = a + tail + (b.isEmpty() ? QString() : u',' + b);
        std::size_t usedLongest = 0, builtLongest = 0;
        const auto used = TMatchHelper::PhrasesInUse(text, usedLongest);
        const auto built = TMatchHelper::PhrasesFromText(text, builtLongest);
        EXPECT_TRUE(used == built) << round << " " << text.left(60).toStdString();
        EXPECT_EQ(usedLongest, builtLongest) << round;
        ++round;
      }
    }
  }
}

}  // namespace

namespace {

// Match keeps each list's phrases in one buffer with a set for the exact mode and a filter
// by the units a value holds. On generated lists and values it must answer as the plain
// comparison of the value with each phrase NormalisedPhrases gives.
bool PlainMatch(const QString& value, const QString& list, bool exact, bool startsWith) {
  const QString v = TMatchHelper::NormalisedValue(value);
  for (const QString& phrase : TMatchHelper::NormalisedPhrases(list)) {
    if (exact) {
      if (phrase == v) return true;
    } else if (!phrase.isEmpty() && (startsWith ? v.startsWith(phrase) : v.contains(phrase))) {
      return true;
    }
  }
  return false;
}

TEST(MatchHelperTest, GeneratedListsAsThePlainComparison) {
  const char16_t listUnits[] = {u'"', u'"', u',', u',', u' ', u'.', u'\t', u'A', u'B', u'a', u'b',
                                u'C', u'\u00E9', u'\u00C9', u'\u0131', u'I', u'-', u'@', u'a', u'A'};
  const char16_t valueUnits[] = {u'A', u'B', u'a', u'b', u'C', u'c', u' ', u'.', u'-', u'\u00E9',
                                 u'\u0131', u'I', u'@', u'"', u'(', u'A', u'B'};
  std::uint32_t seed = 4711;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int round = 0; round < 3000; ++round) {
    QString list;
    const int length = int(next() % 40);
    for (int k = 0; k < length; ++k) list.append(QChar(listUnits[next() % std::size(listUnits)]));
    // The phrases Match keeps are those NormalisedPhrases gives (the exact-phrase filter of
    // the delimited reader reads them).
    const TPhraseTable& kept = TMatchHelper::PhrasesOfList(list);
    QStringList keptPhrases;
    for (std::size_t i = 0, from = 0; i < kept.Count; from = kept.Ends[i++])
      keptPhrases.append(QString::fromUtf16(kept.Units + from, qsizetype(kept.Ends[i] - from)));
    ASSERT_EQ(keptPhrases, TMatchHelper::NormalisedPhrases(list)) << list.toStdString();
    for (int probe = 0; probe < 12; ++probe) {
      QString value;
      const int valueLength = int(next() % 9);
      for (int k = 0; k < valueLength; ++k) value.append(QChar(valueUnits[next() % std::size(valueUnits)]));
      for (const Mode mode : {kContains, kStartsWith, kExact}) {
        const bool exact = mode == kExact, startsWith = mode == kStartsWith;
        ASSERT_EQ(TMatchHelper::Match(value, list, exact, startsWith), PlainMatch(value, list, exact, startsWith))
            << value.toStdString() << " against " << list.toStdString() << " mode " << mode;
      }
    }
  }
}

}  // namespace

namespace {

// MatchList compares titles upper-cased by the locale's rules only: for every code unit that
// is also their ASCII upper case.
TEST(MatchHelperTest, LocaleUpperCaseIsAlsoAsciiUpperCase) {
  for (char32_t c = 0; c < 0x10000; ++c) {
    const QString unit{QChar(char16_t(c))};
    ASSERT_EQ(UpperCase(AnsiUpperCase(unit)), AnsiUpperCase(unit)) << std::uint32_t(c);
  }
}

}  // namespace

namespace {

// NormalisesTo compares a literal's normalised units with a normalised value in place; it
// must agree with comparing NormalisedValue strings, for every pair of table titles and for
// values with noise, blanks and "Payment S".
TEST(MatchHelperTest, NormalisesToAsTheNormalisedStrings) {
  std::vector<const char16_t*> texts;
  for (const TTitleWord& w : TitleWords()) texts.push_back(w.Title);
  for (const char16_t* t : {u"", u" ", u"Payment Status", u"PAYMENTSTATUS", u"payment-s", u"D\u00E2te", u"DÂTE",
                            u"Date (UTC)", u"date", u"Buchungs-Datum", u"\u0131D"})
    texts.push_back(t);
  for (const char16_t* a : texts) {
    const QString value = TMatchHelper::NormalisedValue(QString::fromUtf16(a));
    for (const char16_t* b : texts)
      ASSERT_EQ(TMatchHelper::NormalisesTo(b, value),
                TMatchHelper::NormalisedValue(QString::fromUtf16(b)) == value)
          << QString::fromUtf16(a).toStdString() << " / " << QString::fromUtf16(b).toStdString();
  }
}

}  // namespace

namespace {

// MatchList keeps the upper-cased titles of the list it was last asked about; a list
// changed in place, or another list, must be matched by its own titles.
TEST(MatchHelperTest, TitleListsChangedBetweenSearches) {
  const QString dates = QStringLiteral(R"("DATE")");
  QStringList titles{"Amount", "Date"};
  EXPECT_EQ(TMatchHelper::MatchList(titles, dates, true), 1);
  titles[0] = QStringLiteral("date");
  EXPECT_EQ(TMatchHelper::MatchList(titles, dates, true), 0);
  titles.removeFirst();
  EXPECT_EQ(TMatchHelper::MatchList(titles, dates, true), 0);
  titles.clear();
  EXPECT_EQ(TMatchHelper::MatchList(titles, dates, true), -1);
  for (int round = 0; round < 50; ++round) {
    QStringList other;
    for (int k = 0; k < round % 5; ++k) other.append(QStringLiteral("Memo"));
    other.append(round % 2 ? QStringLiteral("Datum") : QStringLiteral("Date"));
    EXPECT_EQ(TMatchHelper::MatchList(other, dates, true), round % 2 ? -1 : round % 5) << round;
  }
}

}  // namespace
