// Statement exports of the program's ten languages in classes no earlier fixture folder
// showed: a separator line above the header, fields written as text formulas, dates with
// the time of the booking, printed reports whose header repeats on every page, debit and
// credit marks after the amount, and workbooks with merged titles and totals around the
// table, day numbers as dates, or a header of two rows under a merged group title. Each
// converts through the quiet command line to exactly its transactions, account kind and
// stated balance, read back by the independent readers, and loads into the window with the
// same rows. The fixtures and what each must give (expected.json) are made by
// data/layouts7/make_layouts7.py.

#include "tests/app/main/layoutexpected.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

namespace {

// The files the readers read, in the script's order.
const char* const kLayouts[] = {
    "sep-line-de.csv",
    "sep-line-en.csv",
    "sep-line-fr.csv",
    "sep-line-pl.csv",
    "sep-line-tab-it.txt",
    "sep-line-es.csv",
    "text-formulas-en.csv",
    "text-formulas-de.csv",
    "text-formulas-es.csv",
    "text-formulas-pt.csv",
    "text-formulas-ru.csv",
    "text-formulas-quoted-it.csv",
    "date-time-de.csv",
    "date-time-ampm-en.csv",
    "date-time-seconds-fr.csv",
    "date-time-pl.csv",
    "date-time-ru.csv",
    "date-time-it.csv",
    "report-pages-en.csv",
    "report-pages-de.csv",
    "report-pages-fr.csv",
    "report-pages-es.csv",
    "report-pages-uk.csv",
    "report-pages-it.csv",
    "dr-cr-after-en.csv",
    "dr-cr-after-en-ca.csv",
    "s-h-after-de.csv",
    "d-c-after-fr.csv",
    "d-c-after-es.csv",
    "dr-cr-after-currency-en.csv",
    "titled-totals-en.xlsx",
    "titled-totals-de.xlsx",
    "titled-totals-it.xlsx",
    "titled-totals-fr.xlsx",
    "titled-totals-pl.xlsx",
    "titled-totals-pt.xlsx",
    "serial-dates-en.xlsx",
    "serial-dates-de.xlsx",
    "serial-times-es.xlsx",
    "yyyymmdd-numbers-pl.xlsx",
    "yyyymmdd-numbers-en.xlsx",
    "serial-dates-ru.xlsx",
    "two-row-header-en.xlsx",
    "two-row-header-de.xlsx",
    "two-row-header-fr.xlsx",
    "two-row-header-it.xlsx",
    "two-row-header-es.xlsx",
    "two-row-header-ru.xlsx",
};

const TLayoutExpected& Expected() {
  static const TLayoutExpected expected(QStringLiteral("app/main/data/layouts7/"));
  return expected;
}

std::string CaseName(const ::testing::TestParamInfo<const char*>& info) { return FileCaseName(info.param); }

TEST(BankLayouts7, EveryFileOfTheScriptIsTested) {
  ASSERT_FALSE(Expected().All().isEmpty());
  std::set<QString> names;
  for (const char* f : kLayouts) names.insert(QString::fromUtf8(f));
  for (const QString& file : Expected().All().keys()) EXPECT_TRUE(names.count(file)) << file.toStdString();
  EXPECT_EQ(names.size(), std::size(kLayouts));
  EXPECT_EQ(qsizetype(names.size()), Expected().All().size());
}

class BankLayouts7Program : public ::testing::TestWithParam<const char*> {};

TEST_P(BankLayouts7Program, WritesEveryTransactionAndTheStatedBalance) {
  ExpectQuietConversion(Expected(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts7Program, ::testing::ValuesIn(kLayouts), CaseName);

class BankLayouts7Load : public SessionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BankLayouts7Load, TheWindowListsTheSameTransactions) {
  const char* file = GetParam();
  session->ClearForNewSelection();
  ASSERT_EQ(session->LoadFileByExtension(Expected().Path(file)), TLoadOutcome::Loaded);
  EXPECT_EQ(ListedRows(*session).join(u'\n').toStdString(), Expected().Rows(file).join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts7Load, ::testing::ValuesIn(kLayouts), CaseName);

}  // namespace
