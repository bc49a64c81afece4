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

#include <iterator>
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

std::string CaseName(const ::testing::TestParamInfo<const char*>& info) { return FileCaseName(info.param); }

TEST(BankLayouts8, EveryFileOfTheScriptIsTested) {
  ExpectEveryFileListed(Expected(), kLayouts);
  EXPECT_EQ(qsizetype(std::size(kLayouts)), Expected().All().size());
}

class BankLayouts8Program : public ::testing::TestWithParam<const char*> {};

TEST_P(BankLayouts8Program, WritesEveryTransactionAndEachAccount) { ExpectEachAccountConverts(Expected(), GetParam()); }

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
