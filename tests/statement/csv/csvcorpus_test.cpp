// Real exports, read the way the main window reads a CSV file with the month-first date
// order: what a user expects of each, as counts, dates and signed amounts.

#include "tests/statement/csv/csvtestsupport.h"
#include "tests/support/qstringprinter.h"

namespace {

struct Expected {
  TDateTime date;
  double amount;
  const char* memo;
};

struct CorpusCase {
  const char* file;
  std::vector<Expected> rows;
};

class CSVCorpusTest : public CSVTest {};

TEST_F(CSVCorpusTest, StatementsGiveTheirTransactions) {
  const CorpusCase cases[] = {
      {"capitalone.csv",
       {{Day(2015, 12, 31), -1000, "Airplanes R Us"}, {Day(2015, 12, 31), 1000, "CAPITAL ONE AUTOPAY PYMT"}}},
      {"schwab-checking.csv",
       {{Day(2022, 8, 17), 20, "Deposit Mobile Banking"},
        {Day(2022, 8, 14), -103, "BMO HARRIS BANK"},
        {Day(2022, 8, 9), -75, "Check Paid #558"},
        {Day(2022, 8, 4), -57.27, "PAYPAL INST XFER 220803~ Tran: ACHDW"}}},
      {"payoneer.csv",
       {{Day(2021, 5, 3), -100, "Transaction description"},
        {Day(2021, 5, 3), 120, "Transaction description"}}},
      {"outbank.csv",
       {{Day(2019, 2, 20), 100, "Gutschrift aus Dauerauftrag"},
        {Day(2019, 2, 8), -63.89, "Lastschrifteinzug"},
        {Day(2019, 1, 21), -47, "Lastschrifteinzug"},
        {Day(2019, 1, 5), -25, "Lastschrifteinzug"}}},
      {"gls.csv", {{Day(2017, 10, 10), -98.76, "SEPA-Basislastschrift"}}},
      {"mint.csv",
       {{Day(2015, 6, 12), -1000, "Transfer from Checking"},
        {Day(2015, 6, 12), -1500, "Transfer from Savings"},
        {Day(2015, 6, 13), 2000, "Transfer to Savings"},
        {Day(2015, 6, 14), -2500, "Transfer from Savings"}}},
      {"mint_headerless.csv",
       {{Day(2015, 6, 12), -1000, "Transfer from Checking"},
        {Day(2015, 6, 12), -1500, "Transfer from Savings"},
        {Day(2015, 6, 13), 2000, "Transfer to Savings"},
        {Day(2015, 6, 14), -2500, "Transfer from Savings"}}},
      {"creditunion.csv",
       {{Day(2015, 2, 8), 50000, "Ằdøłƥh Noƴa"},
        {Day(2015, 2, 8), 50000, "Ómary Akida"},
        {Day(2015, 2, 24), 70000, "Sadrick Mtel"},
        {Day(2015, 2, 28), 65000, "Habibœ Said"},
        {Day(2015, 3, 4), 60000, "Nguluko Ómary Yahya"},
        {Day(2015, 3, 9), 75000, "Ȣasha Ramadhani"},
        {Day(2015, 3, 24), 45000, "Tchênzema Tchênzema"},
        {Day(2015, 3, 25), 50000, "Ƣunȡuƙi Chairman"}}},
      {"default.csv",
       {{Day(2015, 2, 8), 50000, "Ằdøłƥh Noƴa"},
        {Day(2015, 2, 8), 50000, "Ómary Akida"},
        {Day(2015, 2, 24), 70000, "Sadrick Mtel"},
        {Day(2015, 2, 28), 65000, "Habibœ Said"},
        {Day(2015, 3, 4), 60000, "Nguluko Ómary Yahya"},
        {Day(2015, 3, 9), 75000, "Ȣasha Ramadhani"},
        {Day(2015, 3, 24), 45000, "Tchênzema Tchênzema"},
        {Day(2015, 3, 25), 50000, "Ƣunȡuƙi Chairman"}}},
      // A card export that writes its charges unsigned: money out. The main window's sign
      // switch for charges turns them round from there.
      {"pcmastercard.csv",
       {{Day(2019, 1, 10), -36.33, "Mobil"}, {Day(2018, 12, 15), -13.98, "APL*ITUNES.COM/BILL"}}},
      // A payment processor's export: its dates stand under "created", and "transfer", which
      // starts like a date title, is empty.
      {"stripe-default.csv",
       {{Day(2021, 2, 3), 25, "Entry ID: 316, Product: Big Event 2021"},
        {Day(2021, 2, 3), 27.5, "Entry ID: 315, Product: Big Event 2021"},
        {Day(2021, 2, 2), 25, "Entry ID: 314, Product: Big Event 2021"},
        {Day(2021, 2, 2), 25, "Entry ID: 313, Product: Big Event 2021"},
        {Day(2021, 3, 16), 10, "Invoice 396BEA86-0001"}}},
      {"xero.csv",
       {{Day(2015, 1, 23), -36000, "Sales"},
        {Day(2015, 1, 23), -113000, "Sales"},
        {Day(2015, 1, 23), 36000, "Charger-baisikeli"},
        {Day(2015, 1, 23), 113000, "Baisikeli"},
        {Day(2015, 1, 24), -30000, "Sales"},
        {Day(2015, 1, 24), 15000, "Charger-baisikeli (distributor price)"},
        {Day(2015, 1, 24), 15000, "Charger-baisikeli (distributor price)"},
        {Day(2015, 1, 25), -30000, "Sales"},
        {Day(2015, 1, 25), 30000, "Charger-baisikeli (distributor price)"},
        {Day(2015, 1, 25), -113000, "Sales"},
        {Day(2015, 1, 25), 113000, "Baisikeli"},
        {Day(2015, 2, 14), 209000, "Transfer from Cash"},
        {Day(2015, 2, 14), -209000, "Transfer to Checking"}}},
  };
  for (const CorpusCase& tc : cases) {
    SCOPED_TRACE(tc.file);
    TParsedAccount::FreeAccounts();
    const auto list = Load(ReadStatementLines(QStringLiteral("statement/csv/data/") + tc.file));
    ASSERT_EQ(list.size(), tc.rows.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(list[i]->Date(), tc.rows[i].date);
      EXPECT_DOUBLE_EQ(list[i]->Amount(), tc.rows[i].amount);
      EXPECT_EQ(list[i]->Memo(), QString::fromUtf8(tc.rows[i].memo));
    }
  }
}

TEST_F(CSVCorpusTest, ColumnsOfTheCorpusFiles) {
  Load(ReadStatementLines(QStringLiteral("statement/csv/data/schwab-checking.csv")));
  EXPECT_EQ(config.CheckField, "CheckNumber");
  EXPECT_EQ(config.BalanceField, "RunningBalance");
  EXPECT_EQ(config.AmountOutField, "Withdrawal");
  EXPECT_EQ(config.AmountInField, "Deposit");

  const auto payoneer = Load(ReadStatementLines(QStringLiteral("statement/csv/data/payoneer.csv")));
  EXPECT_EQ(config.InvestmentActionField, "");
  EXPECT_EQ(config.ReferenceField, "Transaction ID");
  ASSERT_EQ(payoneer.size(), 2u);
  EXPECT_EQ(payoneer[0]->Reference(), "123");
  EXPECT_DOUBLE_EQ(payoneer[1]->Balance(), 300);

  Load(ReadStatementLines(QStringLiteral("statement/csv/data/pcmastercard.csv")));
  EXPECT_EQ(config.InvestmentActionField, "");
}

TEST_F(CSVCorpusTest, SchwabCheckNumber) {
  const auto list = Load(ReadStatementLines(QStringLiteral("statement/csv/data/schwab-checking.csv")));
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[2]->CheckNum(), "558");
  EXPECT_EQ(list[0]->CheckNum(), "");
}

}  // namespace
