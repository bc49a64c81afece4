// Statement exports of the program's ten languages in classes no earlier fixture folder
// showed: code pages and byte-order marks, pipes and tabs, account lines and footer totals
// around the table, quoted line breaks, debit and credit columns beside a currency column,
// month words with two-digit years, dates whose day/month order only a later row decides,
// value dates before the booking date, newest-first balances, blank lines, workbooks as
// spreadsheet programs and bank portals save them, and QIF, OFX and QFX variants. Each
// converts through the quiet command line to exactly its transactions, account kind and
// stated balance, read back by the independent readers, and loads into the window with the
// same rows. The fixtures and what each must give (expected.json) are made by
// data/layouts5/make_layouts5.py.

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
// Every file the script makes, in its order; a layout the readers cannot read yet would stay
// out of this list, and the coverage test below names it.
const char* const kLayouts[] = {
    "cp1252-accents-fr.csv",
    "cp1250-opis-pl.csv",
    "cp1251-summa-ru.csv",
    "cp1251-suma-uk.csv",
    "utf16-tab-de.txt",
    "utf16-comma-en.csv",
    "bom-concepto-es.csv",
    "cp1252-descricao-pt.csv",
    "pipe-en.txt",
    "pipe-importo-it.csv",
    "tab-valor-pt.txt",
    "comma-quoted-decimal-pt.csv",
    "preamble-totals-en.csv",
    "zeitraum-summe-de.csv",
    "periodo-totale-it.csv",
    "periode-total-fr.csv",
    "periodo-total-es.csv",
    "period-oborot-ru.csv",
    "quoted-breaks-fr.csv",
    "quoted-breaks-pl.csv",
    "quoted-breaks-en-ca.csv",
    "withdrawals-deposits-en-ca.csv",
    "obciazenia-uznania-pl.csv",
    "vytraty-nadkhodzhennya-uk.csv",
    "debito-credito-br-pt.csv",
    "amount-currency-en.csv",
    "betrag-waehrung-de.csv",
    "montant-devise-fr.csv",
    "summa-valyuta-ru.csv",
    "dd-mon-yy-en.csv",
    "dd-mon-yy-es.csv",
    "dd-mon-yy-de.csv",
    "dd-mon-yy-fr.csv",
    "mon-dd-yy-en.csv",
    "ambiguous-day-first-en.csv",
    "ambiguous-month-first-en.csv",
    "ambiguous-day-first-dashes-pt.csv",
    "ambiguous-month-first-short-en-ca.csv",
    "ambiguous-day-first-short-it.csv",
    "valuta-buchungstag-de.csv",
    "valuta-contabile-it.csv",
    "valor-operacion-es.csv",
    "valeur-operation-fr.csv",
    "waluty-ksiegowania-pl.csv",
    "newest-first-balance-en.csv",
    "newest-first-saldo-de.csv",
    "newest-first-saldo-pt.csv",
    "blank-lines-en.csv",
    "blank-lines-ru.csv",
    "portal-title-uk.xlsx",
    "portal-title-pt.xlsx",
    "red-negatives-en-ca.xlsx",
    "parenthesised-en.xlsx",
    "kontoauszug-de.xlsx",
    "movimientos-es.xlsx",
    "sst-dates-en.xls",
    "sst-soll-haben-de.xls",
    "sst-importo-it.xls",
    "sst-text-dates-ru.xls",
    "us-dates.qif",
    "day-first.qif",
    "quicken-apostrophe.qif",
    "dotted-card.qif",
    "spaced-short-year.qif",
    "sgml-timezone.ofx",
    "xml-closed.ofx",
    "intu-bid-card.qfx",
    "date-only-accents.ofx",
    "one-line-sgml.qfx",
    "xml-closed-card.qfx",
    "headerless-debit-credit-en-ca.csv",
    "headerless-signed-en.csv",
    "headerless-de.csv",
    "headerless-tab-ru.txt",
    "balance-signs-en.csv",
    "balance-signs-fr.csv",
    "balance-signs-pl.csv",
    "balance-signs-newest-first-it.csv",
    "kind-words-fr.csv",
    "kind-words-ru.csv",
    "kind-words-en.csv",
    "kind-words-pl.csv",
    "cr-suffix-card-en.csv",
    "trailing-minus-en.csv",
    "parentheses-comma-pt.csv",
    "unicode-minus-uk.csv",
    "currency-prefix-de.csv",
    "minus-after-currency-es.csv",
    "no-year-period-en.csv",
    "no-year-period-de.csv",
    "dd-mon-yy-it.csv",
    "dd-mon-yy-pl.csv",
    "dd-mon-yy-ru.csv",
    "dd-mon-yy-pt.csv",
    "ambiguous-short-dotted-de.csv",
    "ambiguous-value-date-decides-fr.csv",
    "margin-column-pl.xlsx",
    "text-minus-uk.xlsx",
    "datetime-cells-en.xlsx",
    "sst-debit-credit-fr.xls",
    "account-block.qif",
    "lf-lines-dashed.qif",
    "lf-header-sgml.ofx",
    "comma-decimals-sgml.ofx",
};

QString LayoutPath(const QString& file) {
  return TestDataPath(QStringLiteral("app/main/data/layouts5/") + file);
}

const QJsonObject& ExpectedFile() {
  static const QJsonObject all =
      QJsonDocument::fromJson(ReadTestData(QStringLiteral("app/main/data/layouts5/expected.json"))).object();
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

QString ExpectedKind(const char* file) {
  return ExpectedFile()[QString::fromUtf8(file)].toObject()[QStringLiteral("kind")].toString();
}

std::string CaseName(const ::testing::TestParamInfo<const char*>& info) { return FileCaseName(info.param); }

TEST(BankLayouts5, EveryFileOfTheScriptIsTested) {
  ASSERT_FALSE(ExpectedFile().isEmpty());
  std::set<QString> listed;
  for (const char* f : kLayouts) listed.insert(QString::fromUtf8(f));
  for (const QString& file : ExpectedFile().keys()) EXPECT_TRUE(listed.count(file)) << file.toStdString();
  EXPECT_EQ(listed.size(), std::size(kLayouts));
}

class BankLayouts5Program : public ::testing::TestWithParam<const char*> {};

TEST_P(BankLayouts5Program, WritesEveryTransactionAndTheStatedBalance) {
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
  // ofxparse's account kinds: 1 bank, 2 credit card.
  EXPECT_EQ(accounts[0].toObject()[QStringLiteral("kind")].toString(), ExpectedKind(file));
  double balance = 0;
  TryStrToFloat(accounts[0].toObject()[QStringLiteral("balance")].toString(), balance, u'.');
  // A file that states no closing balance is written with none of its own.
  const QString stated = ExpectedBalance(file);
  if (!stated.isEmpty())
    EXPECT_EQ(AmountText(balance), stated);
  else
    EXPECT_EQ(AmountText(balance), QStringLiteral("0.00"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts5Program, ::testing::ValuesIn(kLayouts), CaseName);

class BankLayouts5Load : public SessionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BankLayouts5Load, TheWindowListsTheSameTransactions) {
  const char* file = GetParam();
  session->ClearForNewSelection();
  ASSERT_EQ(session->LoadFileByExtension(LayoutPath(QString::fromUtf8(file))), TLoadOutcome::Loaded);
  EXPECT_EQ(ListedRows(*session).join(u'\n').toStdString(), ExpectedRows(file).join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts5Load, ::testing::ValuesIn(kLayouts), CaseName);

}  // namespace
