// A card's export is written as a card account (CREDITCARD) because its rows name the card
// they were paid with, whatever the file or its accounts are called; a bank account's export
// that names a debit card, or a card on some rows only, stays a bank account. The built
// program converts each file quietly and the QBO is read back by the independent readers;
// the window's session proposes the same type.

#include "app/main/accountmapping.h"
#include "statement/model/parsedaccount.h"
#include "tests/app/main/programrun.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <ostream>

namespace {

struct TTypeCase {
  const char* File;  // under tests/
  const char* Type;  // the account type the QBO's statement gives
};

void PrintTo(const TTypeCase& c, std::ostream* os) { *os << c.File; }

const TTypeCase kCases[] = {
    {"app/main/data/capitalone.csv", "CREDITCARD"},
    {"statement/csv/data/pcmastercard.csv", "CREDITCARD"},
    {"app/main/data/layouts/card-export-ru.csv", "CREDITCARD"},
    {"app/main/data/wblayouts/card-table-offset.xlsx", "CREDITCARD"},
    {"app/main/data/wblayouts/card-table-offset-text.xlsx", "CREDITCARD"},
    {"statement/csv/data/schwab-checking.csv", "CHECKING"},
    {"app/main/data/first.csv", "CHECKING"},
    {"app/main/data/statement.xlsx", "CHECKING"},
    {"app/main/data/cardtype/card-column-on-purchases.csv", "CHECKING"},
    {"app/main/data/cardtype/debit-card-number.csv", "CHECKING"},
};

std::string CaseName(const ::testing::TestParamInfo<TTypeCase>& info) {
  std::string n;
  const std::string file = info.param.File;
  for (const char ch : file.substr(file.rfind('/') + 1))
    n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
}

class CardTypeQuiet : public ::testing::TestWithParam<TTypeCase> {};

TEST_P(CardTypeQuiet, TheQboStatementHasTheStatementsType) {
  const TTypeCase& c = GetParam();
  if (!ProgramIsBuilt()) GTEST_SKIP() << "the program is not built";
  const QString folder = MakeTempFolder();
  const QString output = folder + QStringLiteral("/out.qbo");
  const TProgramRun run =
      RunTallyvane({TestDataPath(QLatin1String(c.File)), output}, folder + QStringLiteral("/config"));
  ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_QBO_READS_BACK(output, check);
  const QJsonArray accounts = check.ReadBack[QStringLiteral("accounts")].toArray();
  ASSERT_EQ(accounts.size(), 1);
  const QJsonObject a = accounts[0].toObject();
  // ofxparse's account kinds: 1 bank, 2 credit card.
  const bool card = QByteArray(c.Type) == "CREDITCARD";
  EXPECT_EQ(a[QStringLiteral("kind")].toString(), card ? QStringLiteral("2") : QStringLiteral("1"));
  if (!card) {
    EXPECT_EQ(a[QStringLiteral("account_type")].toString(), QLatin1String(c.Type));
  }
  EXPECT_GT(a[QStringLiteral("transactions")].toArray().size(), 0);
}

class CardTypeLoad : public SessionTest, public ::testing::WithParamInterface<TTypeCase> {};

TEST_P(CardTypeLoad, TheAccountMappingProposesTheStatementsType) {
  const TTypeCase& c = GetParam();
  session->ClearForNewSelection();
  ASSERT_EQ(session->LoadFileByExtension(TestDataPath(QLatin1String(c.File))), TLoadOutcome::Loaded);
  session->UpdateAccountMapping();
  ASSERT_EQ(session->Mapping().Rows().size(), 1u);
  EXPECT_EQ(TAccountMapping::AccountTypes().value(session->Mapping().Rows()[0].TypeIndex),
            QLatin1String(c.Type));
}

INSTANTIATE_TEST_SUITE_P(Files, CardTypeQuiet, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Files, CardTypeLoad, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
