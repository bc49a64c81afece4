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

#include <iterator>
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

std::string CaseName(const ::testing::TestParamInfo<const char*>& info) { return FileCaseName(info.param); }

TEST(BankLayouts9, EveryFileOfTheScriptIsTested) {
  ExpectEveryFileListed(Expected(), kLayouts);
  EXPECT_EQ(qsizetype(std::size(kLayouts)), Expected().All().size());
}

class BankLayouts9Program : public ::testing::TestWithParam<const char*> {};

TEST_P(BankLayouts9Program, WritesEveryTransactionAndEachAccount) { ExpectEachAccountConverts(Expected(), GetParam()); }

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
