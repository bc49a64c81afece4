// Whole statements through both PDF libraries (fixtures and their expected transactions
// made by data/make_statements.py and data/make_layout_statements*.py): the parse gives the
// (date, signed amount) list beside each file, and fills an account of the statement's type
// with its printed closing balance (a card's as owed, negative).
// Names and memos are compared on the written file (tests/app/main/pdfload_test.cpp).
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include "tablestestsupport.h"
#include "tests/pdf/tables/expectedstatement.h"
#include "tests/support/test_support.h"

namespace {

struct RoadCase {
  const char* name;
  int library;  // an index of FillPDFLibraries: 0 the block library, 1 the character library
};

std::string CaseName(const ::testing::TestParamInfo<RoadCase>& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (ch == '-') ch = '_';
  return n + (info.param.library == 1 ? "_chars" : "_blocks");
}

struct TExpected {
  QStringList Rows;  // "YYYY-MM-DD amount"
  QString Type;
  QString Balance;
};

TExpected Expected(const char* name) {
  const TExpectedStatement e = ReadExpectedStatement(QString::fromUtf8(name));
  TExpected out{{}, e.Type, e.Balance};
  for (const QString& line : e.Rows) out.Rows << line.section(u'\t', 0, 0) + u' ' + line.section(u'\t', 1, 1);
  return out;
}

class StatementRoadTest : public TablesTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(StatementRoadTest, GivesTheExpectedTransactions) {
  QStringList libraries;
  TPDFStatementParser::FillPDFLibraries(libraries);
  TPDFStatementParser parser(static_cast<std::uint8_t>(GetParam().library));
  const QString file = TestDataPath(QStringLiteral("pdf/tables/data/") + QString::fromUtf8(GetParam().name) +
                                    QStringLiteral(".pdf"));
  ASSERT_TRUE(parser.Parse(file, found, {}, {}, {})) << parser.LastMessage().toStdString();
  const TExpected expected = Expected(GetParam().name);
  EXPECT_EQ(Summary(), expected.Rows) << Memos().join(u'|').toStdString();
  ASSERT_FALSE(found.empty());
  const TParsedAccount* account = found.front()->Account();
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(
      account->AccountType() == atCreditCard ? QStringLiteral("CREDITCARD") : QStringLiteral("CHECKING"),
      expected.Type);
  if (expected.Balance != u"-") {
    EXPECT_EQ(QString::asprintf("%.2f", account->Balance()), expected.Balance);
  }
}

const RoadCase kRoadCases[] = {
    {"withdrawals-deposits-balance", 0},
    {"withdrawals-deposits-balance", 1},
    {"deposits-and-checks-sections", 0},
    {"deposits-and-checks-sections", 1},
    {"card-cr-amounts", 0},
    {"card-cr-amounts", 1},
    {"december-january-no-years", 0},
    {"december-january-no-years", 1},
    {"two-line-descriptions", 0},
    {"two-line-descriptions", 1},
    {"multi-page-header-repeated", 0},
    {"multi-page-header-repeated", 1},
    {"no-header-line", 0},
    {"no-header-line", 1},
    {"rotated-page-statement", 0},
    {"rotated-page-statement", 1},
    {"french-debit-credit-continental", 0},
    {"french-debit-credit-continental", 1},
    {"spanish-amount-balance-continental", 0},
    {"spanish-amount-balance-continental", 1},
    {"dutch-dashed-dates-continental", 0},
    {"dutch-dashed-dates-continental", 1},
    {"leap-february-no-years", 0},
    {"leap-february-no-years", 1},
    {"uk-statement-date-day-month", 0},
    {"uk-statement-date-day-month", 1},
    {"debit-credit-wrapped-descriptions", 0},
    {"debit-credit-wrapped-descriptions", 1},
    {"unsigned-amounts-running-balance", 0},
    {"unsigned-amounts-running-balance", 1},
    {"balance-grid-and-summary-lines", 0},
    {"balance-grid-and-summary-lines", 1},
    {"card-exchange-and-subtotal-lines", 0},
    {"card-exchange-and-subtotal-lines", 1},
    {"post-date-value-date", 0},
    {"post-date-value-date", 1},
    {"ruled-table-across-pages", 0},
    {"ruled-table-across-pages", 1},
    {"ruled-debit-credit-page-totals", 0},
    {"ruled-debit-credit-page-totals", 1},
    {"ruled-unsigned-balance-across-pages", 0},
    {"ruled-unsigned-balance-across-pages", 1},
    {"ruled-small-font-on-bottom-rule", 0},
    {"ruled-small-font-on-bottom-rule", 1},
    {"landscape-page-statement", 0},
    {"landscape-page-statement", 1},
    {"german-giro-continental", 0},
    {"german-giro-continental", 1},
    {"italian-dare-avere-continental", 0},
    {"italian-dare-avere-continental", 1},
    {"polish-iso-dates-continental", 0},
    {"polish-iso-dates-continental", 1},
    {"portuguese-debito-credito-continental", 0},
    {"portuguese-debito-credito-continental", 1},
    {"russian-dotted-dates-cyrillic", 0},
    {"russian-dotted-dates-cyrillic", 1},
    {"ukrainian-balance-cyrillic", 0},
    {"ukrainian-balance-cyrillic", 1},
    {"notice-under-last-row", 0},
    {"notice-under-last-row", 1},
    {"ruled-cropped-last-row-after-footer", 0},
    {"ruled-cropped-last-row-after-footer", 1},
    {"ruled-embedded-font-row-text-objects", 0},
    {"ruled-embedded-font-row-text-objects", 1},
    {"ruled-debits-printed-lower", 0},
    {"ruled-debits-printed-lower", 1},
    {"ruled-type0-identity-h", 0},
    {"ruled-type0-identity-h", 1},
    {"ruled-type0-debit-credit-row-objects", 0},
    {"ruled-type0-debit-credit-row-objects", 1},
    // data/make_layout_statements.py
    {"minus-sign-debits-english", 0},
    {"minus-sign-debits-english", 1},
    {"minus-sign-debits-german", 0},
    {"minus-sign-debits-german", 1},
    {"sign-column-dr-cr", 0},
    {"sign-column-dr-cr", 1},
    {"sign-column-d-c-letters", 0},
    {"sign-column-d-c-letters", 1},
    {"sign-column-af-bij-dutch", 0},
    {"sign-column-af-bij-dutch", 1},
    {"card-trailing-c-d-letters", 0},
    {"card-trailing-c-d-letters", 1},
    {"card-cr-dr-suffixes", 0},
    {"card-cr-dr-suffixes", 1},
    {"card-payments-printed-negative", 0},
    {"card-payments-printed-negative", 1},
    {"card-word-in-rows-current-account", 0},
    {"card-word-in-rows-current-account", 1},
    {"card-word-inside-title-word", 0},
    {"card-word-inside-title-word", 1},
    {"year-end-period-english", 0},
    {"year-end-period-english", 1},
    {"year-end-period-french", 0},
    {"year-end-period-french", 1},
    {"titles-spanish-cargos-abonos", 0},
    {"titles-spanish-cargos-abonos", 1},
    {"titles-currency-english", 0},
    {"titles-currency-english", 1},
    {"titles-currency-french", 0},
    {"titles-currency-french", 1},
    // data/make_layout_statements_signs.py
    {"sign-word-before-amount-french", 0},
    {"sign-word-before-amount-french", 1},
    {"sign-word-before-amount-english", 0},
    {"sign-word-before-amount-english", 1},
    {"sign-word-before-amount-german", 0},
    {"sign-word-before-amount-german", 1},
    {"marker-cr-dr-current-account", 0},
    {"marker-cr-dr-current-account", 1},
    {"marker-glued-rupee-lakh", 0},
    {"marker-glued-rupee-lakh", 1},
    {"card-negative-payment-german", 0},
    {"card-negative-payment-german", 1},
    {"card-negative-abonos-spanish", 0},
    {"card-negative-abonos-spanish", 1},
    {"card-negative-credit-french", 0},
    {"card-negative-credit-french", 1},
    {"card-markers-glued-english", 0},
    {"card-markers-glued-english", 1},
    {"unsigned-balance-french", 0},
    {"unsigned-balance-french", 1},
    {"unsigned-balance-german", 0},
    {"unsigned-balance-german", 1},
    {"unsigned-balance-spanish", 0},
    {"unsigned-balance-spanish", 1},
    {"balance-breaking-line-english", 0},
    {"balance-breaking-line-english", 1},
    {"balance-breaking-line-german", 0},
    {"balance-breaking-line-german", 1},
    {"amount-narrow-space-euro-french", 0},
    {"amount-narrow-space-euro-french", 1},
    {"amount-apostrophe-swiss", 0},
    {"amount-apostrophe-swiss", 1},
    {"amount-rupee-lakh", 0},
    {"amount-rupee-lakh", 1},
    {"amount-glued-code-german", 0},
    {"amount-glued-code-german", 1},
    {"year-period-spanish", 0},
    {"year-period-spanish", 1},
    {"year-period-french", 0},
    {"year-period-french", 1},
    {"year-period-portuguese", 0},
    {"year-period-portuguese", 1},
    {"year-period-dutch", 0},
    {"year-period-dutch", 1},
    {"year-period-italian", 0},
    {"year-period-italian", 1},
    {"year-statement-date-box", 0},
    {"year-statement-date-box", 1},
    {"balance-each-page-english", 0},
    {"balance-each-page-english", 1},
    {"balance-each-page-german", 0},
    {"balance-each-page-german", 1},
    {"date-with-time-english", 0},
    {"date-with-time-english", 1},
    {"date-with-time-italian", 0},
    {"date-with-time-italian", 1},
    {"date-with-time-german", 0},
    {"date-with-time-german", 1},
    {"date-dashed-month-english", 0},
    {"date-dashed-month-english", 1},
    {"date-day-month-word-english", 0},
    {"date-day-month-word-english", 1},
    {"date-day-month-word-french", 0},
    {"date-day-month-word-french", 1},
    {"two-accounts-checking-savings-english", 0},
    {"two-accounts-checking-savings-english", 1},
    {"two-accounts-giro-card-german", 0},
    {"two-accounts-giro-card-german", 1},
    {"two-accounts-corriente-ahorro-spanish", 0},
    {"two-accounts-corriente-ahorro-spanish", 1},
    // data/make_layout_statements_rows.py
    {"titles-norwegian-ut-inn", 0},
    {"titles-norwegian-ut-inn", 1},
    {"titles-norwegian-ut-av-konto", 0},
    {"titles-norwegian-ut-av-konto", 1},
    {"titles-finnish-signed-loppusaldo", 0},
    {"titles-finnish-signed-loppusaldo", 1},
    {"titles-finnish-pano-otto", 0},
    {"titles-finnish-pano-otto", 1},
    {"titles-swiss-belastung-chf", 0},
    {"titles-swiss-belastung-chf", 1},
    {"two-line-titles-spanish", 0},
    {"two-line-titles-spanish", 1},
    {"two-line-titles-english", 0},
    {"two-line-titles-english", 1},
    {"two-line-titles-german", 0},
    {"two-line-titles-german", 1},
    {"date-column-last-english", 0},
    {"date-column-last-english", 1},
    {"date-column-last-french", 0},
    {"date-column-last-french", 1},
    {"not-transactions-english", 0},
    {"not-transactions-english", 1},
    {"not-transactions-german", 0},
    {"not-transactions-german", 1},
    {"dated-second-line-english", 0},
    {"dated-second-line-english", 1},
    {"dated-second-line-finnish", 0},
    {"dated-second-line-finnish", 1},
    {"rows-at-page-top-to", 0},
    {"rows-at-page-top-to", 1},
    {"card-holder-sections-and-details", 0},
    {"card-holder-sections-and-details", 1},
    {"description-ending-in-a-date", 0},
    {"description-ending-in-a-date", 1},
    {"description-ending-in-an-iso-date", 0},
    {"description-ending-in-an-iso-date", 1},
    {"ligatures-in-descriptions", 0},
    {"ligatures-in-descriptions", 1},
    {"extracted-text-english", 0},
    {"extracted-text-english", 1},
    {"extracted-text-french", 0},
    {"extracted-text-french", 1},
};

INSTANTIATE_TEST_SUITE_P(BothLibraries, StatementRoadTest, ::testing::ValuesIn(kRoadCases), CaseName);

// The memos expected of the table and row layouts, read against an extraction of their own:
// every word of each memo stands in poppler's pdftotext text of the file (ligatures spelled
// out as Unicode's compatibility forms give them, accents off as the written file has them).
TEST(StatementRoadText, TheMemoWordsStandInPdftotextsText) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const char* const layouts[] = {"titles-norwegian-ut-inn",
                                 "titles-norwegian-ut-av-konto",
                                 "titles-finnish-signed-loppusaldo",
                                 "titles-finnish-pano-otto",
                                 "titles-swiss-belastung-chf",
                                 "two-line-titles-spanish",
                                 "two-line-titles-english",
                                 "two-line-titles-german",
                                 "date-column-last-english",
                                 "date-column-last-french",
                                 "not-transactions-english",
                                 "not-transactions-german",
                                 "dated-second-line-english",
                                 "dated-second-line-finnish",
                                 "rows-at-page-top-to",
                                 "card-holder-sections-and-details",
                                 "description-ending-in-a-date",
                                 "description-ending-in-an-iso-date",
                                 "ligatures-in-descriptions",
                                 "extracted-text-english",
                                 "extracted-text-french"};
  for (const char* name : layouts) {
    QProcess p;
    p.start(pdftotext, {TestDataPath(QStringLiteral("pdf/tables/data/") + QString::fromUtf8(name) +
                                     QStringLiteral(".pdf")),
                        QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(-1)) << name;
    QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KD);
    text.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const QSet<QString> printed(words.begin(), words.end());
    const TExpectedStatement e = ReadExpectedStatement(QString::fromUtf8(name));
    ASSERT_FALSE(e.Rows.isEmpty()) << name;
    for (const QString& row : e.Rows)
      for (const QString& word : row.section(u'\t', 3, 3).split(u' ', Qt::SkipEmptyParts))
        EXPECT_TRUE(printed.contains(word)) << name << ": " << word.toStdString();
  }
}

}  // namespace
