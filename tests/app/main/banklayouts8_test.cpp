// Statement exports of the program's ten languages in classes the earlier fixture folders
// left unread or never showed: dates with a time written with a point or a letter, debit
// and credit letters glued to the amount, files of several accounts named in a column of
// their own, key and value lines above the table, UTF-16 tab-separated text, workbooks
// whose table starts right of the first column under the bank's name, signs in a column of
// their own, card exports with the amount in the currency paid, and workbooks with hidden
// columns and filtered rows. Each converts through the quiet command line to exactly its
// transactions, account kind and stated balance, a file of several accounts to a statement
// for each with its own id, read back by the independent readers, and loads into the window
// with the same rows. The fixtures and what each must give (expected.json) are made by
// data/layouts8/make_layouts8.py.

#include "tests/app/main/layoutexpected.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <iterator>
#include <set>
#include <string>

namespace {

// The files the readers read, in the script's order.
const char* const kLayouts[] = {
    "time-point-it.csv",
    "time-point-seconds-de.csv",
    "time-letter-fr.csv",
    "time-point-iso-pl.csv",
    "time-point-short-ru.csv",
    "time-point-uhr-de.csv",
    "time-letter-pt.csv",
    "glued-sh-tab-de.txt",
    "glued-sh-semicolon-de.csv",
    "glued-drcr-tab-en.txt",
    "glued-dh-pipe-es.csv",
    "glued-drcr-comma-fr.txt",
    "glued-sh-spaces-de.csv",
    "accounts-konto-de.csv",
    "accounts-number-en.csv",
    "accounts-cuenta-es.csv",
    "accounts-rachunek-pl.csv",
    "accounts-schet-ru.csv",
    "accounts-compte-fr.csv",
    "one-account-konto-de.csv",
    "one-account-number-en.csv",
    "preamble-de.csv",
    "preamble-fr.csv",
    "preamble-es.csv",
    "preamble-it.csv",
    "preamble-pl.csv",
    "preamble-en.csv",
    "utf16-tab-en.txt",
    "utf16-tab-de.csv",
    "utf16be-tab-fr.txt",
    "utf16-tab-ru.txt",
    "utf16-nobom-pl.txt",
    "offset-table-en.xlsx",
    "offset-table-de.xlsx",
    "offset-table-it.xlsx",
    "offset-table-es.xlsx",
    "offset-table-fr.xlsx",
    "sign-column-en.csv",
    "sign-column-de.csv",
    "sign-column-es.csv",
    "sign-column-it.csv",
    "sign-column-pl.csv",
    "sign-before-fr.csv",
    "card-foreign-en.csv",
    "card-foreign-de.csv",
    "card-foreign-fr.csv",
    "card-foreign-es.csv",
    "card-foreign-it.csv",
    "hidden-column-en.xlsx",
    "filtered-rows-de.xlsx",
    "hidden-and-filtered-fr.xlsx",
    "filtered-rows-es.xlsx",
    "hidden-column-ru.xlsx",
};

const TLayoutExpected& Expected() {
  static const TLayoutExpected expected(QStringLiteral("app/main/data/layouts8/"));
  return expected;
}

QJsonObject Entry(const char* file) { return Expected().All()[QString::fromUtf8(file)].toObject(); }

QStringList RowsOf(const QJsonArray& list) {
  QStringList rows;
  for (const QJsonValue r : list) {
    const QJsonArray f = r.toArray();
    rows.append(f[0].toString() + u' ' + f[1].toString() + u' ' + f[2].toString());
  }
  rows.sort();
  return rows;
}

std::string CaseName(const ::testing::TestParamInfo<const char*>& info) { return FileCaseName(info.param); }

TEST(BankLayouts8, EveryFileOfTheScriptIsTested) {
  ASSERT_FALSE(Expected().All().isEmpty());
  std::set<QString> names;
  for (const char* f : kLayouts) names.insert(QString::fromUtf8(f));
  for (const QString& file : Expected().All().keys()) EXPECT_TRUE(names.count(file)) << file.toStdString();
  EXPECT_EQ(names.size(), std::size(kLayouts));
  EXPECT_EQ(qsizetype(names.size()), Expected().All().size());
}

class BankLayouts8Program : public ::testing::TestWithParam<const char*> {};

// A file of one account is held to its rows, kind and balance; a file that names its accounts
// gives a statement for each, in the order the file first names them, with the account's
// number as its id and its own rows.
TEST_P(BankLayouts8Program, WritesEveryTransactionAndEachAccount) {
  const char* file = GetParam();
  const QJsonArray accounts = Entry(file)[QStringLiteral("accounts")].toArray();
  if (accounts.isEmpty()) {
    ExpectQuietConversion(Expected(), file);
    return;
  }
  if (!ProgramIsBuilt()) GTEST_SKIP() << "the program is not built";
  const QString folder = MakeTempFolder();
  const QString output = folder + QStringLiteral("/out.qbo");
  const TProgramRun run = RunTallyvane({Expected().Path(file), output}, folder + "/config",
                                       QStringLiteral("ofxoutputencoding=Unicode"));
  ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_QBO_READS_BACK(output, check);
  EXPECT_EQ(ReadBackRows(check).join(u'\n').toStdString(), Expected().Rows(file).join(u'\n').toStdString());
  const QJsonArray written = check.ReadBack[QStringLiteral("accounts")].toArray();
  ASSERT_EQ(written.size(), accounts.size());
  for (qsizetype i = 0; i < accounts.size(); ++i) {
    const QJsonObject want = accounts[i].toObject();
    const QJsonObject got = written[i].toObject();
    EXPECT_EQ(got[QStringLiteral("account_id")].toString(), want[QStringLiteral("id")].toString());
    EXPECT_EQ(got[QStringLiteral("kind")].toString(), Expected().Kind(file));
    QStringList rows;
    for (const QJsonValue& v : got[QStringLiteral("transactions")].toArray()) {
      const QJsonObject t = v.toObject();
      double amount = 0;
      TryStrToFloat(t[QStringLiteral("amount")].toString(), amount, u'.');
      rows.append(t[QStringLiteral("date")].toString().left(8) + u' ' + AmountText(amount) + u' ' +
                  t[QStringLiteral("payee")].toString());
    }
    rows.sort();
    EXPECT_EQ(rows.join(u'\n').toStdString(), RowsOf(want[QStringLiteral("rows")].toArray()).join(u'\n').toStdString())
        << want[QStringLiteral("id")].toString().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts8Program, ::testing::ValuesIn(kLayouts), CaseName);

class BankLayouts8Load : public SessionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BankLayouts8Load, TheWindowListsTheSameTransactions) {
  const char* file = GetParam();
  session->ClearForNewSelection();
  ASSERT_EQ(session->LoadFileByExtension(Expected().Path(file)), TLoadOutcome::Loaded);
  EXPECT_EQ(ListedRows(*session).join(u'\n').toStdString(), Expected().Rows(file).join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts8Load, ::testing::ValuesIn(kLayouts), CaseName);

}  // namespace
