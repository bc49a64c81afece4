// The shortcuts of the delimited-text reader against the general routines they stand in
// for: each must give what the general one gives, on every input it takes.
#include "statement/csv/csvlines.h"
#include "statement/csv/csvparser.h"
#include "statement/csv/phrasefilter.h"
#include "statement/text/amounthelper.h"
#include "statement/text/matchhelper.h"

#include "platform/textutil.h"

#include "tests/statement/csv/csvtestsupport.h"
#include "tests/support/qstringprinter.h"

#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <random>

namespace {

using CSVFastPathsTest = CSVTest;

// Texts close to the phrases of a list: each phrase as written, in other letter cases,
// with digits, punctuation and blanks in it, cut short and run on, plus the usual run of
// descriptions and random texts over the units the matcher treats specially.
QStringList NearTexts(const QString& list, std::mt19937& random) {
  QStringList texts = {"", " ", "POS PURCHASE COFFEE SHOP 100000", "ACH DEPOSIT PAYROLL", "Total", "TOTAL:",
                       "total 12", "T", "TO", "Closing balance", "closing-balance 2019", "PAYMENT SOLDE",
                       "Payment Status", "Итого", "Saldo początkowe 01.01", "1234", "((", "Balance brought forward"};
  for (const QString& phrase : TMatchHelper::SplitPhrases(list)) {
    texts << phrase << phrase.toLower() << phrase + QStringLiteral(" 2019") << QStringLiteral("01/31 ") + phrase
          << phrase.left(2) << phrase.left(phrase.size() - 1) << phrase + u'S' << QString(phrase).replace(u' ', u'-')
          << QString(phrase).insert(1, QStringLiteral(" .#")) << QStringLiteral("(") + phrase + QStringLiteral("):");
  }
  const char16_t alphabet[] = u" .-/#()'0159aAbBlLtToOsSéÉИ\t";
  std::uniform_int_distribution<int> length(0, 12);
  std::uniform_int_distribution<std::size_t> unit(0, std::size(alphabet) - 2);
  for (int i = 0; i < 2000; ++i) {
    QString t;
    for (int n = length(random); n > 0; --n) t += QChar(alphabet[unit(random)]);
    texts << t;
  }
  return texts;
}

TEST_F(CSVFastPathsTest, PhraseFilterRefusesOnlyWhatTheMatcherRefuses) {
  std::mt19937 random(31);
  for (const QString* list : {&StatedBalancePhrases, &StatedTotalWords, &BalanceTotalPhrases, &DebitMarkers,
                              &CreditMarkers, &NotPostedMarkers}) {
    const TExactPhraseFilter filter(*list);
    for (const QString& text : NearTexts(*list, random)) {
      SCOPED_TRACE(text.toStdString() + " in " + list->left(30).toStdString());
      if (TMatchHelper::Match(text, *list, true)) {
        EXPECT_TRUE(filter.MayMatch(text, false));
      }
      QString words = text;
      words.remove(QRegularExpression(QStringLiteral("[0-9]")));
      if (TMatchHelper::Match(words, *list, true)) {
        EXPECT_TRUE(filter.MayMatch(text, true));
      }
    }
  }
  // What it is for: the descriptions of ordinary rows go no further.
  const TExactPhraseFilter balances(StatedBalancePhrases);
  for (const char* description : {"POS PURCHASE COFFEE SHOP 100000", "ACH DEPOSIT PAYROLL ACME CORP 100001",
                                  "CHECK 1234", "Amazon Marketplace"})
    EXPECT_FALSE(balances.MayMatch(QString::fromLatin1(description), true)) << description;
}

// The fields of a line are the same whether the list was empty or held another line's.
TEST_F(CSVFastPathsTest, SplitIntoAKeptListGivesTheFreshFields) {
  const QString lines[] = {"01/15/2019,Coffee shop,-3.50,100.00,REF1",
                           "a,,  ,b",
                           "x",
                           "  ,  ,  ",
                           "",
                           "one,two,three,four,five,six,seven",
                           "a,\"b,c\",d",
                           "12.05,01/02/2019,z",
                           "short,line"};
  QStringList kept;
  for (int round = 0; round < 2; ++round) {
    for (const QString& line : lines) {
      SCOPED_TRACE(line.toStdString());
      TDateHelper::ConsiderDotAsSeparator(true);
      QStringList fresh;
      SplitCSVLine(line, fresh, u',');
      const bool dotAfterFresh = TDateHelper::IsDotConsideredAsSeparator();
      TDateHelper::ConsiderDotAsSeparator(true);
      SplitCSVLine(line, kept, u',');
      EXPECT_EQ(TDateHelper::IsDotConsideredAsSeparator(), dotAfterFresh);
      ASSERT_EQ(kept, fresh);
      for (qsizetype i = 0; i < fresh.size(); ++i) EXPECT_EQ(kept[i].isNull(), fresh[i].isNull()) << i;
    }
  }
  // The caller's copy of the list keeps its own fields.
  QStringList fields;
  SplitCSVLine(QStringLiteral("a,b,c"), fields, u',');
  const QStringList copy = fields;
  SplitCSVLine(QStringLiteral("x,y"), fields, u',');
  EXPECT_EQ(copy, QStringList({"a", "b", "c"}));
  EXPECT_EQ(fields, QStringList({"x", "y"}));
}

// Plain numbers read to the same double as the general decimal conversion gives.
TEST_F(CSVFastPathsTest, PlainAmountsReadAsTheDecimalConversion) {
  std::mt19937_64 random(7);
  QStringList numbers = {"0", "-0", "-0.00", "0.1", "0.3", "1.005", "2.675", "-80.19", "1000001.00",
                         "999999999999999", "9999999999999999", "0.000000000000001", "123456789012.345",
                         "00012.50", "-00000000000000.10", "4503599627370497", "9007199254740993"};
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + int(random() % 17);
    QString s = random() % 2 ? QStringLiteral("-") : QString();
    const int point = int(random() % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point && d > 0) s += u'.';
      s += QChar(u'0' + int(random() % 10));
    }
    numbers << s;
  }
  for (const QString& s : numbers) {
    if (s.size() > TAmountHelper::kMaxAmountLength) continue;
    double expected = 0, value = 0;
    ASSERT_TRUE(TryStrToFloat(s, expected, u'.')) << s.toStdString();
    if (std::fabs(expected) > TAmountHelper::kMaxAmount) continue;
    ASSERT_TRUE(CSVTryConvertAmount(s, value, false)) << s.toStdString();
    EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << s.toStdString();
  }
}

}  // namespace
