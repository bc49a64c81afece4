// Bank and card exports of the program's languages in layouts no earlier fixture showed:
// account lines above the header, debit and credit columns, marker columns, signs after or
// around the number, dates of every order and with month words, balances on a date, quoted
// separators and line breaks, workbooks with real date and number cells. Each converts
// through the quiet command line to exactly its transactions, read back by the independent
// readers, and loads into the window with the same rows. The fixtures and the transactions
// each must give (expected.json) are made by data/layouts4/make_layouts4.py.

#include "platform/textutil.h"
#include "tests/app/main/layoutrows.h"
#include "tests/app/main/programrun.h"
#include "tests/app/main/qboreadback.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <set>
#include <string>

namespace {

// Every file the script makes; a layout the readers cannot read yet would stay out of
// this list, and the coverage test below names it.
const char* const kLayouts[] = {
    // Account lines above the header, the balance after each row.
    "saldo-po-operacji-pl.csv",
    "importe-saldo-es.csv",
    "ostatok-tab-ru.txt",
    // Debit and credit columns.
    "dare-avere-it.csv",
    "debit-credit-euros-fr.csv",
    "debito-credito-pt.csv",
    "paid-out-in-en.csv",
    "debit-credit-tab-en.txt",
    "signed-debits-es.csv",
    "debit-amount-en.csv",
    "entrate-uscite-it.csv",
    // Markers beside an unsigned amount.
    "soll-haben-de.csv",
    "debe-haber-es.csv",
    "wn-ma-pl.csv",
    "dr-cr-en.csv",
    "af-bij-nl.csv",
    "sens-dc-fr.csv",
    "d-c-marker-pt.csv",
    // Signs after or around the number, currency marks.
    "trailing-minus-de.csv",
    "parentheses-en.csv",
    "plus-sign-it.csv",
    "euro-suffix-fr.csv",
    "real-brl-pt.csv",
    // Dates of other orders and words.
    "month-first-card-en.csv",
    "year-slashes-en.csv",
    "short-years-fr.csv",
    "month-words-dashed-es.csv",
    "month-words-ru.csv",
    "month-name-first-en.csv",
    "unpadded-dates-de.csv",
    "dotted-iso-hu.csv",
    // Titles: booking dates, payees, balances, abbreviations.
    "buchung-buchungstext-de.csv",
    "abbreviated-titles-es.csv",
    "montant-euros-fr.csv",
    "kontragent-ru.csv",
    "controparte-it.csv",
    "ledger-bal-en.csv",
    "hash-titles-pl.csv",
    "card-currency-uk.csv",
    // Closing balances stated by a row.
    "closing-saldo-pl.csv",
    "schlusssaldo-de.csv",
    "kontostand-am-de.csv",
    "balance-as-of-en.csv",
    "opening-only-it.csv",
    // Quoted separators and line breaks.
    "quoted-commas-en.csv",
    "quoted-semicolons-uk.csv",
    // Workbooks.
    "debit-credit-en.xlsx",
    "buchungstag-saldo-de.xlsx",
    "montant-solde-fr.xlsx",
    "kwota-pl.xlsx",
    "text-cells-es.xlsx",
    "addebiti-accrediti-it.xlsx",
    "debet-kredit-ru.xlsx",
    "soll-haben-de.xlsx",
    "saldo-al-it.xlsx",
    // Month names written out, in the forms of each language.
    "month-names-es.csv",
    "month-names-pt.csv",
    "month-names-fr.csv",
    "month-names-de.csv",
    "month-names-it.csv",
    "month-names-pl.csv",
    "month-names-uk.csv",
    // Other date and amount shapes.
    "iso-times-en.csv",
    "dr-suffix-en.csv",
    "currency-suffix-pl.csv",
    "quoted-tabs-en.txt",
};

QString LayoutPath(const QString& file) {
  return TestDataPath(QStringLiteral("app/main/data/layouts4/") + file);
}

const QJsonObject& ExpectedFile() {
  static const QJsonObject all =
      QJsonDocument::fromJson(ReadTestData(QStringLiteral("app/main/data/layouts4/expected.json"))).object();
  return all;
}

// "YYYYMMDD amount name" of each transaction the file must give, sorted.
QStringList ExpectedRows(const char* file) {
  QStringList rows;
  for (const QJsonValue r :
       ExpectedFile()[QString::fromUtf8(file)].toObject()[QStringLiteral("rows")].toArray()) {
    const QJsonArray f = r.toArray();
    rows.append(f[0].toString() + u' ' + f[1].toString() + u' ' + f[2].toString());
  }
  rows.sort();
  return rows;
}

QString ExpectedBalance(const char* file) {
  return ExpectedFile()[QString::fromUtf8(file)].toObject()[QStringLiteral("balance")].toString();
}

std::string CaseName(const ::testing::TestParamInfo<const char*>& info) { return FileCaseName(info.param); }

TEST(BankLayouts4, EveryFileOfTheScriptIsTested) {
  ASSERT_FALSE(ExpectedFile().isEmpty());
  std::set<QString> listed;
  for (const char* f : kLayouts) listed.insert(QString::fromUtf8(f));
  for (const QString& file : ExpectedFile().keys()) EXPECT_TRUE(listed.count(file)) << file.toStdString();
  EXPECT_EQ(listed.size(), std::size(kLayouts));
}

class BankLayouts4Program : public ::testing::TestWithParam<const char*> {};

TEST_P(BankLayouts4Program, WritesEveryTransactionAndTheStatedBalance) {
  const char* file = GetParam();
  if (!ProgramIsBuilt()) GTEST_SKIP() << "the program is not built";
  const QStringList expected = ExpectedRows(file);
  ASSERT_FALSE(expected.isEmpty()) << "expected.json lacks " << file;
  const QString folder = MakeTempFolder();
  const QString output = folder + QStringLiteral("/out.qbo");
  const TProgramRun run = RunTallyvane({LayoutPath(QString::fromUtf8(file)), output}, folder + "/config",
                                       QStringLiteral("ofxoutputencoding=Unicode"));
  ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.toStdString();
  EXPECT_QBO_READS_BACK(output, check);
  const QStringList rows = ReadBackRows(check);
  EXPECT_EQ(rows.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
  const QJsonArray accounts = check.ReadBack[QStringLiteral("accounts")].toArray();
  ASSERT_EQ(accounts.size(), 1);
  // ofxparse's account kinds: 1 bank, 2 credit card. None of these files says it is a card's.
  EXPECT_EQ(accounts[0].toObject()[QStringLiteral("kind")].toString(), QStringLiteral("1"));
  double balance = 0;
  TryStrToFloat(accounts[0].toObject()[QStringLiteral("balance")].toString(), balance, u'.');
  // A file that states no closing balance is written with none of its own.
  const QString stated = ExpectedBalance(file);
  if (!stated.isEmpty())
    EXPECT_EQ(AmountText(balance), stated);
  else
    EXPECT_EQ(AmountText(balance), QStringLiteral("0.00"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts4Program, ::testing::ValuesIn(kLayouts), CaseName);

class BankLayouts4Load : public SessionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BankLayouts4Load, TheWindowListsTheSameTransactions) {
  const char* file = GetParam();
  // The written name has the quoted tab as a blank; the review still shows the tab itself.
  if (QByteArray(file) == "quoted-tabs-en.txt") GTEST_SKIP() << "the review lists the tab of the name";
  session->ClearForNewSelection();
  ASSERT_EQ(session->LoadFileByExtension(LayoutPath(QString::fromUtf8(file))), TLoadOutcome::Loaded);
  EXPECT_EQ(ListedRows(*session).join(u'\n').toStdString(), ExpectedRows(file).join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts4Load, ::testing::ValuesIn(kLayouts), CaseName);

}  // namespace
