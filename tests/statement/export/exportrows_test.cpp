/*
 * Checks the rows of text that TParsedTransactionView builds for its export layouts against fixed
 * expected values. Most tests take the one check the fixture makes, change a field or an output
 * format, and compare whole rows or single columns. Accounts, output formats, format settings and
 * column titles are state shared between tests, so the fixture sets up the first three around each
 * test, and the test that changes titles puts them back itself.
 */
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/view/parsedtransactioncolumnnames.h"
#include "statement/view/parsedtransactionview.h"

#include "platform/datetime.h"
#include "platform/formatsettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/support/qstringprinter.h"

namespace {

using View = TParsedTransactionView;

class ExportRowsTest : public ::testing::Test {
 protected:
  // The whole FormatSettings value is replaced first and DateSeparator set after it; the other
  // order would lose the dash.
  void SetUp() override {
    TParsedAccount::FreeAccounts();
    View::Initialize();
    FormatSettings() = TFormatSettings::EnglishUS();
    // Unlike "/", so a slash in the output shows the picture's own literal.
    FormatSettings().DateSeparator = u'-';
    account_ = TParsedAccount::Create();
    account_->SetAccountName(QString::fromUtf8("Compte Épargne"));
    account_->SetAccountRawType("CHECKING");
    account_->SetAccountID("555");
  }
  void TearDown() override {
    TParsedAccount::FreeAccounts();
    View::Initialize();
  }

  // A check of 1234.5 paid on 5 March 2019.
  TParsedTransaction& Check() {
    TParsedTransaction& t = *TParsedTransaction::Create(*account_);
    t.SetRow(3);
    t.SetDate(EncodeDate(2019, 3, 5) + 13.0 / 24);
    t.SetAmount(-1234.5);
    t.SetPayee("Landlord");
    t.SetMemo("March rent");
    t.SetReference2("R-1");
    t.SetCheckNum("1001");
    t.SetRawCategory("Rent");
    t.SetRawClass("Home");
    return t;
  }

  // As a member it is built before SetUp and destroyed after TearDown, so its life spans each
  // change a test makes to the settings.
  FormatSettingsScope settings_;
  TParsedAccount* account_ = nullptr;
};

TEST_F(ExportRowsTest, EveryLayoutOfOneCheck) {
  TParsedTransaction& t = Check();
  struct Case {
    const char* Name;
    std::function<QStringList(const TParsedTransaction&)> Row;
    QStringList Expected;
  };
  // An expected {} is an empty row: three Mac layouts give no columns for this check. The check
  // and card layouts turn -1234.5 into 1234.50, Mint writes 1234.50 with "debit" beside it, and
  // the deposit layout keeps the minus. Notes join the memo and the second reference with a blank.
  const Case cases[] = {
      {"QuickBooks Online", View::QBRow, {"03/05/2019", "Landlord", "-1234.50"}},
      {"batch check",
       View::QBBatchCheckRow,
       {"03/05/2019", "1001", "Landlord", "Rent", "1234.50", "March rent R-1"}},
      {"batch credit card",
       View::QBBatchCCRow,
       {"03/05/2019", "Landlord", "Rent", "1234.50", "March rent R-1"}},
      {"batch deposit",
       View::QBBatchDepositRow,
       {"03/05/2019", "Landlord", "Rent", "March rent R-1", "1001", "-1234.50"}},
      {"Mac batch credit card", View::QBMacBatchCCRow, {"", "Landlord", "", "03/05/2019", "Rent", "1234.50"}},
      {"Mac batch check", View::QBMacBatchCheckRow, {}},
      {"Mac batch deposit", View::QBMacBatchDepositRow, {}},
      {"Mac batch card payment", View::QBMacBatchCCPaymentRow, {}},
      {"Xero", View::XeroRow, {"03/05/2019", "-1234.50", "Landlord", "March rent", "R-1", "1001"}},
      {"Mint",
       View::MintRow,
       {"3/05/2019", "Landlord", "Landlord", "1234.50", "debit", "Rent", "Compte Epargne", "Home",
        "March rent R-1"}},
      {"FreeAgent", View::FreeAgentRow, {"05/03/2019", "-1234.50", "Landlord"}},
      {"POSH", View::POSHRow, {"05/03/2019", "-1234.50", "March rent"}},
      {"Positive Pay", View::PositivePayRow, {"03/05/2019", "1001", "Landlord", "1234.50"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Row(t), c.Expected) << c.Name;
}

TEST_F(ExportRowsTest, Headers) {
  EXPECT_EQ(View::QBHeader(), QStringList({"Date", "Description", "Amount"}));
  EXPECT_EQ(View::XeroHeader(),
            QStringList({"Date", "Amount", "Payee", "Description", "Reference", "Check Number"}));
  EXPECT_EQ(View::MintHeader(),
            QStringList({"Date", "Description", "Original Description", "Amount", "Transaction Type",
                         "Category", "Account Name", "Labels", "Notes"}));
  EXPECT_EQ(View::POSHHeader(), QStringList({"tran_date", "tran_amount", "description"}));
  EXPECT_EQ(View::CSVHeader(), View::Header());
  // The split header is the plain one with a title put in at index 3, so the columns from there on
  // move one to the right.
  QStringList splits = View::Header();
  splits.insert(3, "Split");
  EXPECT_EQ(View::CSVSplitsHeader(), splits);
}

TEST_F(ExportRowsTest, DescriptionFallsBackToNotesThenCategory) {
  TParsedTransaction& t = Check();
  // A mapped payee of blanks hides the raw "Landlord" yet counts as empty, so the description
  // moves on to the memo plus the second reference.
  t.SetMappedPayee("  ");
  t.SetMemo("Rent");
  EXPECT_EQ(View::QBRow(t)[1], "Rent R-1");
  EXPECT_EQ(View::FreeAgentRow(t)[2], "Rent R-1");
  t.SetMemo("");
  t.SetReference2("");
  // With both notes empty the category is next, and the mapped one wins over the raw "Rent".
  t.SetMappedCategory("Utilities");
  EXPECT_EQ(View::QBRow(t)[1], "Utilities");
  // The Mint description skips the second reference.
  t.SetMemo(" Gas ");
  t.SetReference2("R-2");
  EXPECT_EQ(View::MintRow(t)[1], "Gas");
}

// Check and card rows negate the amount, deposit rows do not: 25 gives 25.00 as a deposit but
// -25.00 on a card.
TEST_F(ExportRowsTest, BatchAmountsTurnTheSign) {
  TParsedTransaction& t = Check();
  t.SetAmount(-25);
  EXPECT_EQ(View::QBBatchCheckRow(t)[4], "25.00");
  t.SetAmount(25);
  EXPECT_EQ(View::QBBatchDepositRow(t)[5], "25.00");
  EXPECT_EQ(View::QBBatchCCRow(t)[3], "-25.00");
}

TEST_F(ExportRowsTest, OutputFormatsRuleTheLayouts) {
  TParsedTransaction& t = Check();
  View::SetOutputDateFormat("YYYY-MM-DD");
  // The part after the semicolon formats negative amounts, so -1234.5 comes out as (1234.500),
  // without a minus sign.
  View::SetOutputAmountFormat("0.000;(0.000)");
  EXPECT_EQ(View::QBRow(t), QStringList({"2019-03-05", "Landlord", "(1234.500)"}));
  // POSH and Mint fix their own date pictures, POSH its amount picture too.
  EXPECT_EQ(View::POSHRow(t)[0], "05/03/2019");
  EXPECT_EQ(View::POSHRow(t)[1], "-1234.50");
  EXPECT_EQ(View::MintRow(t)[0], "3/05/2019");
}

TEST_F(ExportRowsTest, MintTypeAndCleanup) {
  TParsedTransaction& t = Check();
  // Zero counts as a debit; credit starts above it, here at 0.01.
  t.SetAmount(0);
  EXPECT_EQ(View::MintRow(t)[4], "debit");
  t.SetAmount(0.01);
  EXPECT_EQ(View::MintRow(t)[4], "credit");
  // One letter may grow into two, as Æ into AE. Blanks at both ends are cut after the replacement,
  // so Zürich™ ends without a trailing blank.
  const struct {
    const char* In;
    const char* Out;
  } cases[] = {
      {"Café Zürich™", "Cafe Zurich"},
      {"Æsop œuvre Straße", "AEsop oeuvre Strasse"},
      // Letters the table does not hold become blanks like any other.
      {"Łódź ‹x› ˆ€", "Lod  <x> ^E"},
      {"  中文 shop ‰ ", "shop"},
      {"😀 emoji", "emoji"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(View::MintCleanup(QString::fromUtf8(c.In)), QString::fromUtf8(c.Out)) << c.In;
}

TEST_F(ExportRowsTest, SplitRowsPutTheAmountInTheirOwnColumn) {
  TParsedTransaction& t = Check();
  auto first = std::make_unique<TParsedTransaction>();
  first->SetAmount(-1000);
  first->SetMemo("rent part");
  auto second = std::make_unique<TParsedTransaction>();
  second->SetAmount(-234.5);
  // The raw pointer is taken before std::move gives the split away, and serves below to build that
  // split's own row.
  TParsedTransaction* line = first.get();
  t.AddSplitTransaction(std::move(first));
  t.AddSplitTransaction(std::move(second));

  const QStringList parent = View::CSVSplitsRow(t);
  ASSERT_EQ(parent.size(), View::CSVSplitsHeader().size());
  // Row, date, amount, split, deposit, withdrawal: a parent's in and out parts stand on its lines.
  EXPECT_EQ(parent.mid(0, 6), QStringList({"3", "03/05/2019", "-1234.50", "", "", ""}));
  EXPECT_EQ(parent[6], "Landlord");
  const QStringList split = View::CSVSplitsRow(*line);
  // These are columns 2 to 6: amount, split, deposit, withdrawal, payee. The -1000 stands under
  // split and again, without its sign, under withdrawal, while the amount column stays empty.
  EXPECT_EQ(split.mid(2, 5), QStringList({"", "-1000.00", "", "1000.00", ""}));
  EXPECT_EQ(split[7], "rent part");
  EXPECT_EQ(View::AmountFormat(), "0.00;-0.00") << "the output formats stay in force";
}

TEST_F(ExportRowsTest, DateAmountColumnsFollowTheTitlesInForce) {
  const TParsedTransactionColumnNames saved = ColumnNames();
  // Called before the titles change, so that a list kept from this call would still hold the old
  // ones and fail the check below.
  View::RightColumns();
  ColumnNames().Balance = "Saldo";
  ColumnNames().Date = "Datum";
  const QStringList titles = View::DateAmountColumns();
  EXPECT_TRUE(titles.contains("Saldo"));
  EXPECT_EQ(titles.mid(titles.size() - 4), QStringList({"Datum", "Settle Date", "Trade Date", "Initiated"}));
  EXPECT_TRUE(View::RightColumns().contains("Saldo")) << "the right-aligned titles were built anew";
  // The titles outlive the test, so they must go back. The checks above are EXPECT ones, which do
  // not leave the function on failure, so this line is still reached.
  ColumnNames() = saved;
}

}  // namespace
