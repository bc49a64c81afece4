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

#include "tests/app/main/layoutexpected.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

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

const TLayoutExpected& Expected() {
  static const TLayoutExpected expected(QStringLiteral("app/main/data/layouts5/"));
  return expected;
}

std::string CaseName(const ::testing::TestParamInfo<const char*>& info) { return FileCaseName(info.param); }

TEST(BankLayouts5, EveryFileOfTheScriptIsTested) { ExpectEveryFileListed(Expected(), kLayouts); }

class BankLayouts5Program : public ::testing::TestWithParam<const char*> {};

TEST_P(BankLayouts5Program, WritesEveryTransactionAndTheStatedBalance) {
  ExpectQuietConversion(Expected(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts5Program, ::testing::ValuesIn(kLayouts), CaseName);

class BankLayouts5Load : public SessionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BankLayouts5Load, TheWindowListsTheSameTransactions) {
  const char* file = GetParam();
  session->ClearForNewSelection();
  ASSERT_EQ(session->LoadFileByExtension(Expected().Path(file)), TLoadOutcome::Loaded);
  EXPECT_EQ(ListedRows(*session).join(u'\n').toStdString(), Expected().Rows(file).join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts5Load, ::testing::ValuesIn(kLayouts), CaseName);

}  // namespace
