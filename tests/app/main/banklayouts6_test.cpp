// Statement exports of the program's ten languages in classes no earlier fixture folder
// showed: money in and money out under other titles, a currency after a preposition in the
// amount's title, a sign column of its own, digit groups of no-break spaces and apostrophes,
// amounts glued to their currency code, dates with a time zone, dates without a year in a
// period across the new year, a table of balances only, the date column last, titles over
// two lines, card exports that print their charges positive, and workbooks whose table is on
// a later sheet or whose cells carry month-word and currency formats. Each converts through
// the quiet command line to exactly its transactions, account kind and stated balance, read
// back by the independent readers, and loads into the window with the same rows. The
// fixtures and what each must give (expected.json) are made by
// data/layouts6/make_layouts6.py.

#include "tests/app/main/layoutexpected.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The files the readers read, in the script's order.
const char* const kLayouts[] = {
    "wplywy-wydatki-pl.csv",
    "prihod-rashod-ru.csv",
    "nadkhodzhennya-spysannya-uk.csv",
    "eingang-ausgang-de.csv",
    "ingresos-gastos-es.csv",
    "versamenti-prelievi-it.csv",
    "retraits-depots-fr.csv",
    "entradas-saidas-pt.csv",
    "money-out-in-en.csv",
    "einnahmen-ausgaben-de.csv",
    "abonos-cargos-es.csv",
    "withdrawals-deposits-tab-en-ca.txt",
    "amount-in-eur-en.csv",
    "betrag-in-eur-de.csv",
    "kwota-w-pln-pl.csv",
    "summa-v-rub-ru.csv",
    "importo-in-euro-it.csv",
    "montant-en-eur-fr.csv",
    "importe-en-eur-es.csv",
    "valor-em-brl-pt.csv",
    "suma-v-uah-uk.csv",
    "debit-credit-cad-en-ca.csv",
    "sign-column-en.csv",
    "vorzeichen-de.csv",
    "znak-pl.csv",
    "znak-ru.csv",
    "segno-it.csv",
    "signe-fr.csv",
    "nbsp-groups-fr.csv",
    "narrow-nbsp-fr.csv",
    "nbsp-groups-ru.csv",
    "narrow-nbsp-pl.csv",
    "apostrophe-groups-de-ch.csv",
    "apostrophe-groups-it-ch.csv",
    "right-quote-groups-fr-ch.csv",
    "code-after-de.csv",
    "code-before-en.csv",
    "code-after-pl.csv",
    "code-before-it.csv",
    "iso-zulu-en.csv",
    "iso-offset-de.csv",
    "iso-millis-pl.csv",
    "iso-offset-pt.csv",
    "no-year-new-year-de.csv",
    "no-year-new-year-en.csv",
    "no-year-period-fr.csv",
    "no-year-period-pl.csv",
    "balance-only-en.csv",
    "balance-only-de.csv",
    "balance-only-es.csv",
    "balance-only-uk.csv",
    "date-last-en.csv",
    "date-last-de.csv",
    "date-last-es.csv",
    "date-last-pl.csv",
    "two-line-titles-en.csv",
    "two-line-titles-de.csv",
    "two-line-titles-fr.csv",
    "two-line-titles-it.csv",
    "card-purchases-positive-en.csv",
    "card-purchases-positive-de.csv",
    "card-purchases-positive-es.csv",
    "card-purchases-positive-fr.csv",
    "second-sheet-en.xlsx",
    "second-sheet-de.xlsx",
    "second-sheet-pl.xlsx",
    "second-sheet-ru.xlsx",
    "month-word-cells-en.xlsx",
    "month-word-cells-de.xlsx",
    "month-word-cells-fr.xlsx",
    "currency-format-pl.xlsx",
    "currency-format-en.xlsx",
    "currency-format-it.xlsx",
    "text-beside-numbers-uk.xlsx",
    "text-beside-numbers-pt.xlsx",
};

const TLayoutExpected& Expected() {
  static const TLayoutExpected expected(QStringLiteral("app/main/data/layouts6/"));
  return expected;
}

std::string CaseName(const ::testing::TestParamInfo<const char*>& info) { return FileCaseName(info.param); }

TEST(BankLayouts6, EveryFileOfTheScriptIsTested) { ExpectEveryFileListed(Expected(), kLayouts); }

class BankLayouts6Program : public ::testing::TestWithParam<const char*> {};

TEST_P(BankLayouts6Program, WritesEveryTransactionAndTheStatedBalance) {
  ExpectQuietConversion(Expected(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts6Program, ::testing::ValuesIn(kLayouts), CaseName);

class BankLayouts6Load : public SessionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BankLayouts6Load, TheWindowListsTheSameTransactions) {
  const char* file = GetParam();
  session->ClearForNewSelection();
  ASSERT_EQ(session->LoadFileByExtension(Expected().Path(file)), TLoadOutcome::Loaded);
  EXPECT_EQ(ListedRows(*session).join(u'\n').toStdString(), Expected().Rows(file).join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts6Load, ::testing::ValuesIn(kLayouts), CaseName);

}  // namespace
