// Statement exports of the program's ten languages in classes the earlier fixture folders
// left unread or never showed: files of one block per account under a heading line that names
// the account, amounts with the Polish, Russian and Ukrainian side marks after them, card
// exports with a column of the transaction's type, and digit groups of narrow or thin spaces.
// Each converts through the quiet command line to exactly its transactions, account kind and
// stated balance, a file of several accounts to a statement for each with its own id, read
// back by the independent readers, and loads into the window with the same rows. The fixtures
// and what each must give (expected.json) are made by data/layouts9/make_layouts9.py.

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
    "blocks-konto-de.csv",
    "blocks-account-en.csv",
    "blocks-cuenta-es.csv",
    "blocks-rachunek-pl.csv",
    "blocks-schet-ru.csv",
    "blocks-compte-fr.csv",
    "blocks-conto-it.csv",
    "blocks-rakhunok-uk.csv",
    "sidemarks-glued-pl.csv",
    "sidemarks-blank-pl.csv",
    "sidemarks-lower-tab-pl.txt",
    "sidemarks-currency-pl.csv",
    "sidemarks-dtkt-ru.csv",
    "sidemarks-dtkt-glued-uk.csv",
    "card-type-signed-en.csv",
    "card-type-signed-fr.csv",
    "card-type-signed-de.csv",
    "narrow-space-fr.csv",
    "narrow-space-uk.csv",
    "narrow-space-ru.csv",
    "thin-space-pl.csv",
    "narrow-space-pt.csv",
    "card-type-unsigned-en.csv",
    "card-type-unsigned-de.csv",
    "card-type-unsigned-es.csv",
};

const TLayoutExpected& Expected() {
  static const TLayoutExpected expected(QStringLiteral("app/main/data/layouts9/"));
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

TEST(BankLayouts9, EveryFileOfTheScriptIsTested) {
  ASSERT_FALSE(Expected().All().isEmpty());
  std::set<QString> names;
  for (const char* f : kLayouts) names.insert(QString::fromUtf8(f));
  for (const QString& file : Expected().All().keys()) EXPECT_TRUE(names.count(file)) << file.toStdString();
  EXPECT_EQ(names.size(), std::size(kLayouts));
  EXPECT_EQ(qsizetype(names.size()), Expected().All().size());
}

class BankLayouts9Program : public ::testing::TestWithParam<const char*> {};

// A file of one account is held to its rows, kind and balance; a file that names its accounts
// gives a statement for each, in the order the file first names them, with the account's
// number as its id and its own rows.
TEST_P(BankLayouts9Program, WritesEveryTransactionAndEachAccount) {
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

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts9Program, ::testing::ValuesIn(kLayouts), CaseName);

class BankLayouts9Load : public SessionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BankLayouts9Load, TheWindowListsTheSameTransactions) {
  const char* file = GetParam();
  session->ClearForNewSelection();
  ASSERT_EQ(session->LoadFileByExtension(Expected().Path(file)), TLoadOutcome::Loaded);
  EXPECT_EQ(ListedRows(*session).join(u'\n').toStdString(), Expected().Rows(file).join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts9Load, ::testing::ValuesIn(kLayouts), CaseName);

}  // namespace
