// Statement exports in classes the earlier fixture folders left unread or never showed:
// titles holding an apostrophe or a slash, workbook amounts written as text with their
// currency, date columns of day serials and typed dates, workbooks of one account a sheet,
// empty columns between the values, totals and closing-balance rows labelled where the date
// belongs, and headers of two rows. Each converts through the quiet command line to exactly
// its transactions, account kind and stated balance, a workbook of several accounts to a
// statement for each with its own id, read back by the independent readers, and loads into
// the window with the same rows. The fixtures and what each must give (expected.json) are
// made by data/layouts10/make_layouts10.py.

#include "tests/app/main/layoutexpected.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

// The files the readers read, in the script's order.
const char* const kLayouts[] = {
    "title-apostrophe-fr.csv",
    "title-typeset-apostrophe-fr.csv",
    "title-slash-it.csv",
    "title-slash-de.csv",
    "title-slash-en-ca.csv",
    "title-slash-pl.csv",
    "text-currency-de.xlsx",
    "text-currency-fr.xls",
    "text-currency-pl.xlsx",
    "text-currency-it.xls",
    "text-currency-pt.xlsx",
    "text-currency-ru.xls",
    "mixed-dates-de.xlsx",
    "mixed-dates-en.xls",
    "mixed-dates-fr.xlsx",
    "mixed-dates-pl.xls",
    "mixed-dates-it.xlsx",
    "sheets-konto-de.xlsx",
    "sheets-account-en.xls",
    "sheets-cuenta-es.xlsx",
    "sheets-rachunek-pl.xls",
    "sheets-months-de.xlsx",
    "sheets-copy-en.xlsx",
    "sheets-hidden-fr.xlsx",
    "gaps-de.csv",
    "gaps-en.csv",
    "gaps-fr.txt",
    "gaps-es.csv",
    "gaps-it.csv",
    "gaps-ru.csv",
    "foot-date-label-it.csv",
    "foot-date-label-de.csv",
    "foot-date-label-en.xlsx",
    "foot-date-label-fr.xls",
    "foot-date-label-pl.csv",
    "foot-date-label-es.xlsx",
    "two-row-de.csv",
    "two-row-en.csv",
    "two-row-it.csv",
    "two-row-fr.xls",
    "two-row-es.xls",
};

const TLayoutExpected& Expected() {
  static const TLayoutExpected expected(QStringLiteral("app/main/data/layouts10/"));
  return expected;
}

std::string CaseName(const ::testing::TestParamInfo<const char*>& info) { return FileCaseName(info.param); }

TEST(BankLayouts10, EveryFileOfTheScriptIsTested) {
  ExpectEveryFileListed(Expected(), kLayouts);
  EXPECT_EQ(qsizetype(std::size(kLayouts)), Expected().All().size());
}

class BankLayouts10Program : public ::testing::TestWithParam<const char*> {};

TEST_P(BankLayouts10Program, WritesEveryTransactionAndEachAccount) { ExpectEachAccountConverts(Expected(), GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts10Program, ::testing::ValuesIn(kLayouts), CaseName);

class BankLayouts10Load : public SessionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BankLayouts10Load, TheWindowListsTheSameTransactions) {
  const char* file = GetParam();
  session->ClearForNewSelection();
  ASSERT_EQ(session->LoadFileByExtension(Expected().Path(file)), TLoadOutcome::Loaded);
  EXPECT_EQ(ListedRows(*session).join(u'\n').toStdString(), Expected().Rows(file).join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts10Load, ::testing::ValuesIn(kLayouts), CaseName);

}  // namespace
