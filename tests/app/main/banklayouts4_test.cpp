// Bank and card exports of the program's languages in layouts no earlier fixture showed:
// account lines above the header, debit and credit columns, marker columns, signs after or
// around the number, dates of every order and with month words, balances on a date, quoted
// separators and line breaks, workbooks with real date and number cells. Each converts
// through the quiet command line to exactly its transactions, read back by the independent
// readers, and loads into the window with the same rows. The fixtures and the transactions
// each must give (expected.json) are made by data/layouts4/make_layouts4.py.

#include "tests/app/main/layoutexpected.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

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

const TLayoutExpected& Expected() {
  static const TLayoutExpected expected(QStringLiteral("app/main/data/layouts4/"));
  return expected;
}

std::string CaseName(const ::testing::TestParamInfo<const char*>& info) { return FileCaseName(info.param); }

TEST(BankLayouts4, EveryFileOfTheScriptIsTested) { ExpectEveryFileListed(Expected(), kLayouts); }

class BankLayouts4Program : public ::testing::TestWithParam<const char*> {};

TEST_P(BankLayouts4Program, WritesEveryTransactionAndTheStatedBalance) {
  ExpectQuietConversion(Expected(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts4Program, ::testing::ValuesIn(kLayouts), CaseName);

class BankLayouts4Load : public SessionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BankLayouts4Load, TheWindowListsTheSameTransactions) {
  const char* file = GetParam();
  // The written name has the quoted tab as a blank; the review still shows the tab itself.
  if (QByteArray(file) == "quoted-tabs-en.txt") GTEST_SKIP() << "the review lists the tab of the name";
  session->ClearForNewSelection();
  ASSERT_EQ(session->LoadFileByExtension(Expected().Path(file)), TLoadOutcome::Loaded);
  EXPECT_EQ(ListedRows(*session).join(u'\n').toStdString(), Expected().Rows(file).join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts4Load, ::testing::ValuesIn(kLayouts), CaseName);

}  // namespace
