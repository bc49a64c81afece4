// The check of a statement's rows against the balances it prints: signs the columns left
// open, lines the balances show are no transactions, and statements whose balances say
// nothing reliable (newest first, or another account's).
#include "pdf/tables/balancecheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"

namespace {

struct TRowCase {
  double amount;
  bool hasBalance;
  double balance;
  bool signOpen;
  bool unread = false;  // a transaction whose amount could not be read (amount 0)
  bool total = false;   // a total line whose amount sums no rows above it
  bool alone = false;   // that line is of a total word alone ("Summe", "Page total")
};

// The rows the balance check reads, each a new transaction of the default account.
std::vector<TBalanceRow> BalanceRowsOf(const std::vector<TRowCase>& cases) {
  TParsedAccount* account = TParsedAccount::FindOrCreateAccount(QStringLiteral("Default"));
  std::vector<TBalanceRow> rows;
  for (const TRowCase& r : cases) {
    TParsedTransaction* t = TParsedTransaction::Create(*account);
    t->SetAmount(r.amount);
    if (r.hasBalance) t->SetBalance(r.balance);
    rows.push_back({t, r.hasBalance, r.signOpen, false});
    rows.back().Unread = r.unread;
    rows.back().TotalLine = r.total;
    rows.back().TotalAlone = r.alone;
  }
  return rows;
}

struct TCheckCase {
  const char* what;
  std::vector<TRowCase> rows;
  TBalanceFrame frame;
  std::vector<double> amounts;  // after the check; rows left out are left out of this list
};

class BalanceCheckTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (TParsedAccount* a : std::vector<TParsedAccount*>(TParsedAccount::Accounts()))
      TParsedAccount::Free(a);
    TParsedAccount::ClearAccounts();
  }
};

TEST_F(BalanceCheckTest, RowsAgreeWithThePrintedBalances) {
  const TBalanceFrame none;
  const TBalanceFrame opened{true, 1000, false, 0};
  const TBalanceFrame both{true, 1000, true, 1260};
  const TBalanceFrame twoWays{true, 1000, true, 2000};
  const std::vector<TCheckCase> cases = {
      {"unsigned amounts take the balance's change",
       {{2100, true, 3100, true}, {88.10, true, 3011.90, true}, {7.60, true, 3004.30, true}},
       opened,
       {2100, -88.10, -7.60}},
      {"without an opening balance the first row keeps its sign",
       {{50, true, 950, true}, {20, true, 930, true}, {30, true, 960, true}},
       none,
       {50, -20, 30}},
      {"a dated line without a balance that breaks the step is left out",
       {{-64.20, true, 935.80, false},
        {2300, true, 3235.80, false},
        {1000, false, 0, false},
        {-145, true, 3090.80, false}},
       opened,
       {-64.20, 2300, -145}},
      {"rows between two balances that add up stay",
       {{-10, false, 0, false}, {-20, false, 0, false}, {-30, true, 940, false}},
       opened,
       {-10, -20, -30}},
      {"two rows that could each be left out: neither is",
       {{-5, true, 995, false},
        {-10, false, 0, false},
        {-10, false, 0, false},
        {-30, true, 955, false},
        {-1, true, 954, false}},
       opened,
       {-5, -10, -10, -30, -1}},
      {"a statement running newest first decides nothing",
       {{-50, true, 900, false},
        {-25, true, 950, false},
        {-25, true, 975, false},
        {-20, false, 0, false},
        {-5, true, 1000, false}},
       none,
       {-50, -25, -25, -20, -5}},
      {"a signed row between balances of its own that step the other way takes their sign",
       {{-81.20, true, 918.80, false}, {-2320, true, 3238.80, false}, {-14.60, true, 3224.20, false}},
       opened,
       {-81.20, 2320, -14.60}},
      {"a signed row that breaks the step by another amount keeps its sign",
       {{-81.20, true, 918.80, false}, {-2320, true, 3000, false}, {-14.60, true, 2985.40, false}},
       opened,
       {-81.20, -2320, -14.60}},
      {"a signed row that breaks the step of balances that mostly disagree keeps its sign",
       {{-50, true, 1050, false}, {-20, true, 1070, false}, {-30, true, 1040, false}},
       opened,
       {-50, -20, -30}},
      {"opening and closing balances sign the one row they can",
       {{500, false, 0, false}, {-40, false, 0, false}, {200, false, 0, true}},
       both,
       {500, -40, -200}},
      {"opening and closing balances that two rows could mend decide nothing",
       {{1000, false, 0, false}, {70, false, 0, true}, {70, false, 0, true}},
       twoWays,
       {1000, 70, 70}},
      // Without the amount of a row that could not be read its segment need not add up: a
      // row of the opposite amount beside it is no line to leave out.
      {"the rows around a row whose amount could not be read stay",
       {{-30, false, 0, false},
        {0, false, 0, false, true},
        {-20, true, 480, false},
        {1000, true, 1480, false},
        {-55, true, 1425, false}},
       {true, 500, false, 0},
       {-30, 0, -20, 1000, -55}},
      {"opening and closing balances around a row that could not be read sign nothing",
       {{500, false, 0, false}, {-40, false, 0, false}, {200, false, 0, true}, {0, false, 0, false, true}},
       both,
       {500, -40, 200, 0}},
      // The rows after the last running balance end on the closing balance.
      {"a line after the last balance that alone keeps the rows from the closing balance is left out",
       {{-30, true, 970, false}, {-15, false, 0, false}, {250000000, false, 0, false}},
       {true, 1000, true, 955},
       {-30, -15}},
      {"rows after the last balance that reach the closing balance stay",
       {{-30, true, 970, false}, {-15, false, 0, false}, {-20, false, 0, false}},
       {true, 1000, true, 935},
       {-30, -15, -20}},
      {"two lines after the last balance that could each be left out: neither is",
       {{-30, true, 970, false}, {-10, false, 0, false}, {-10, false, 0, false}},
       {true, 1000, true, 960},
       {-30, -10, -10}},
      {"without a closing balance the rows after the last balance stay",
       {{-30, true, 970, false}, {500, false, 0, false}},
       opened,
       {-30, 500}},
      {"a row that could not be read after the last balance keeps the others",
       {{-30, true, 970, false}, {0, false, 0, false, true}, {-15, false, 0, false}},
       {true, 1000, true, 900},
       {-30, 0, -15}},
  };
  for (const TCheckCase& c : cases) {
    std::vector<TBalanceRow> rows = BalanceRowsOf(c.rows);
    CheckAgainstBalances(rows, c.frame);
    std::vector<double> kept;
    for (const TBalanceRow& r : rows)
      if (!r.Left) kept.push_back(std::round(r.Transaction->Amount() * 100) / 100);
    EXPECT_EQ(kept, c.amounts) << c.what;
    for (const TBalanceRow& r : rows) TParsedTransaction::Free(r.Transaction);
  }
}

// A total line whose amount sums no rows: the balances on both sides of it decide whether it
// is a transaction, and where they cannot it keeps its mark (and is named to the user); one
// of a total word alone is left out then.
TEST_F(BalanceCheckTest, BalancesDecideATotalLineThatSumsNoRows) {
  struct TTotalCase {
    const char* what;
    std::vector<TRowCase> rows;
    TBalanceFrame frame;
    std::vector<double> amounts;  // the rows kept, total lines still marked among them
    int marked;                   // the total lines the balances left undecided
  };
  const TBalanceFrame none;
  const TBalanceFrame opened{true, 1000, false, 0};
  const TBalanceFrame both{true, 1000, true, 1260};
  const std::vector<TTotalCase> cases = {
      {"opening and closing balances that add up without it leave it out",
       {{300, false, 0, false}, {-40, false, 0, false}, {-999, false, 0, false, false, true}},
       both,
       {300, -40},
       0},
      {"opening and closing balances that add up only with it keep it as a transaction",
       {{300, false, 0, false},
        {-40, false, 0, false},
        {-50, false, 0, false, false, true},
        {50, false, 0, false}},
       both,
       {300, -40, -50, 50},
       0},
      {"after the last running balance the closing balance decides",
       {{300, true, 1300, false}, {-40, true, 1260, false}, {-4210.75, false, 0, false, false, true}},
       both,
       {300, -40},
       0},
      {"between two running balances they decide",
       {{300, true, 1300, false}, {-777, false, 0, false, false, true}, {-40, true, 1260, false}},
       none,
       {300, -40},
       0},
      {"without a balance after it nothing is decided",
       {{300, true, 1300, false}, {-40, true, 1260, false}, {-999, false, 0, false, false, true}},
       opened,
       {300, -40, -999},
       1},
      {"balances that add up neither way decide nothing",
       {{300, false, 0, false},
        {-40, false, 0, false},
        {-999, false, 0, false, false, true},
        {-7, false, 0, false}},
       both,
       {300, -40, -999, -7},
       1},
      {"a row whose amount could not be read beside it decides nothing",
       {{300, false, 0, false}, {0, false, 0, false, true}, {-999, false, 0, false, false, true}},
       {true, 1000, true, 1300},
       {300, 0, -999},
       1},
      // A line of a total word alone is kept only where the balances add up with it alone.
      {"a total word alone that the closing balance needs is a transaction",
       {{300, true, 1300, false}, {-40, true, 1260, false}, {-100, false, 0, false, false, true, true}},
       {true, 1000, true, 1160},
       {300, -40, -100},
       0},
      {"a total word alone between running balances that add up without it is left out",
       {{300, true, 1300, false}, {777, false, 0, false, false, true, true}, {-40, true, 1260, false}},
       none,
       {300, -40},
       0},
      {"a total word alone without a balance after it is left out",
       {{300, true, 1300, false}, {-40, true, 1260, false}, {-999, false, 0, false, false, true, true}},
       opened,
       {300, -40},
       0},
      {"a total word alone that the balances fit neither way is left out",
       {{300, false, 0, false}, {-40, false, 0, false}, {-999, false, 0, false, false, true, true},
        {-7, false, 0, false}},
       both,
       {300, -40, -7},
       0},
      {"a total word alone beside a row that could not be read is left out",
       {{300, false, 0, false}, {0, false, 0, false, true}, {-60, false, 0, false, false, true, true}},
       {true, 1000, true, 1240},
       {300, 0},
       0},
      {"two page totals and a booking of a total word: each segment decides its own",
       {{300, true, 1300, false}, {1234.5, false, 0, false, false, true, true}, {-40, true, 1260, false},
        {1234.5, false, 0, false, false, true, true}, {-10, true, 1250, false}, {-5, false, 0, false, false, true, true}},
       {true, 1000, true, 1245},
       {300, -40, -10, -5},
       0},
  };
  for (const TTotalCase& c : cases) {
    std::vector<TBalanceRow> rows = BalanceRowsOf(c.rows);
    CheckAgainstBalances(rows, c.frame);
    std::vector<double> kept;
    int marked = 0;
    for (const TBalanceRow& r : rows) {
      if (r.Left) continue;
      kept.push_back(std::round(r.Transaction->Amount() * 100) / 100);
      if (r.TotalLine) ++marked;
    }
    EXPECT_EQ(kept, c.amounts) << c.what;
    EXPECT_EQ(marked, c.marked) << c.what;
    for (const TBalanceRow& r : rows) TParsedTransaction::Free(r.Transaction);
  }
}

}  // namespace
