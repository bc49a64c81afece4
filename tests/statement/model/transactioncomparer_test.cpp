/*
 * Checks the order of parsed transactions: by account list ID, then calendar day, then row, with a
 * transaction without an account ahead of those that have one. The first tests put hand-picked
 * pairs to the comparer; the later ones run SortTransactions on whole lists and check neighbours,
 * or compare the result with that of a second sort. Accounts are kept by TParsedAccount itself, so
 * the fixture empties that store before and after each test.
 */
#include "statement/model/transactioncomparer.h"

#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"

#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

class TransactionComparerTest : public ::testing::Test {
 protected:
  void SetUp() override { TParsedAccount::FreeAccounts(); }
  void TearDown() override { TParsedAccount::FreeAccounts(); }

  static TParsedTransaction* Make(TParsedAccount& a, double date, int row) {
    TParsedTransaction* t = TParsedTransaction::Create(a);
    t->SetDate(date);
    t->SetRow(row);
    return t;
  }
};

TEST_F(TransactionComparerTest, OrdersByAccountThenDayThenRow) {
  FixedClock clock(43000);
  ClockScope scope(clock);
  TParsedAccount* a = TParsedAccount::Create();
  TParsedAccount* b = TParsedAccount::Create();
  ASSERT_LT(a->ListID(), b->ListID());
  const TTransactionCompare cmp = TransactionComparer();
  struct Case {
    const char* what;
    TParsedTransaction* x;
    TParsedTransaction* y;
    int sign;
  };
  // Where keys disagree, the higher one must win. In the first case b's transaction has the
  // earlier day and the lower row, 43000 against 43100 and 1 against 9, yet must come out greater
  // by its account. In the second, day 43001 outweighs row 1 being below row 2.
  const Case cases[] = {
      {"account first", Make(*b, 43000.5, 1), Make(*a, 43100.5, 9), 1},
      {"then day", Make(*a, 43001.5, 1), Make(*a, 43000.5, 2), 1},
      {"same day: row", Make(*a, 43000.5, 2), Make(*a, 43000.9, 3), -1},
      {"0.4 apart on one day: row", Make(*a, 43000.9, 5), Make(*a, 43000.5, 4), 1},
      {"equal", Make(*a, 43000.5, 4), Make(*a, 43000.5, 4), 0},
  };
  for (const Case& c : cases) {
    const int r = cmp(c.x, c.y);
    // Only the sign of the answer is fixed, not its size: 7 gives 1 - 0 = 1, and -7 gives 0 - 1 =
    // -1.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.what;
    const int back = cmp(c.y, c.x);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.what << " (reversed)";
  }
}

TEST_F(TransactionComparerTest, DaysAreCalendarDaysSoTheOrderIsTransitive) {
  // Less than a day apart pairwise, yet 0.6 and 2.2 lie on different days: an order by the
  // truncated difference would call a = b and b = c but a < c.
  TParsedAccount* acc = TParsedAccount::Create();
  // Rows run 3, 2, 1 against the days, so a day wrongly taken as equal shows up: a and b are 0.8
  // apart, which truncates to 0, and the row would then put a after b.
  TParsedTransaction* a = Make(*acc, 43000.6, 3);
  TParsedTransaction* b = Make(*acc, 43001.4, 2);
  TParsedTransaction* c = Make(*acc, 43002.2, 1);
  const TTransactionCompare cmp = TransactionComparer();
  EXPECT_LT(cmp(a, b), 0);
  EXPECT_LT(cmp(b, c), 0);
  EXPECT_LT(cmp(a, c), 0);
}

TEST_F(TransactionComparerTest, TransactionWithoutAccountSortsFirst) {
  TParsedAccount* acc = TParsedAccount::Create();
  TParsedTransaction* in = Make(*acc, 43000.5, 1);
  TParsedTransaction loose;
  // Five days later than the other transaction, so the date alone would put it last.
  loose.SetDate(43005.5);
  const TTransactionCompare cmp = TransactionComparer();
  EXPECT_LT(cmp(&loose, in), 0);
  EXPECT_GT(cmp(in, &loose), 0);
  EXPECT_EQ(cmp(&loose, &loose), 0);
  EXPECT_LT(cmp(nullptr, &loose), 0);
}

TEST_F(TransactionComparerTest, SortKeepsAccountsApartAndIsStable) {
  FixedClock clock(43000);  // all accounts made in one millisecond
  ClockScope scope(clock);
  TParsedAccount* first = TParsedAccount::Create();
  TParsedAccount* doomed = TParsedAccount::Create();
  // Freeing an account between two creations must not lead to an ID still in use; with equal IDs
  // the two accounts' transactions would mix.
  TParsedAccount::Free(doomed);
  TParsedAccount* second = TParsedAccount::Create();
  ASSERT_NE(first->ListID(), second->ListID());

  std::vector<TParsedTransaction*> list;
  std::mt19937 random(7);
  // Two accounts, ten days and five rows give at most 100 different keys, so 300 transactions are
  // certain to hold ties.
  for (int i = 0; i < 300; ++i) {
    TParsedAccount& acc = random() % 2 ? *first : *second;
    // Several transactions on each day and hour, rows repeating, to exercise ties.
    list.push_back(
        Make(acc, 43000 + double(random() % 10) + double(random() % 24) / 24.0, int(random() % 5)));
  }
  std::vector<TParsedTransaction*> original = list;
  SortTransactions(list);
  ASSERT_EQ(list.size(), original.size());
  const TTransactionCompare cmp = TransactionComparer();
  // Neighbours are enough: the order is transitive, and within a run of equal keys the rising
  // positions chain from pair to pair.
  for (std::size_t i = 1; i < list.size(); ++i) {
    ASSERT_LE(cmp(list[i - 1], list[i]), 0) << i;
    if (cmp(list[i - 1], list[i]) == 0) {
      // Equal keys keep their reading order.
      const auto p = std::find(original.begin(), original.end(), list[i - 1]);
      const auto q = std::find(original.begin(), original.end(), list[i]);
      EXPECT_LT(p, q) << i;
    }
  }
  // One account's transactions form one block.
  std::size_t switches = 0;
  for (std::size_t i = 1; i < list.size(); ++i)
    if (list[i]->Account() != list[i - 1]->Account()) ++switches;
  EXPECT_EQ(switches, 1u);
}

TEST_F(TransactionComparerTest, TheOwnOrderSortsAsTheGeneralMergeDoes) {
  FixedClock clock(43000);
  ClockScope scope(clock);
  TParsedAccount* first = TParsedAccount::Create();
  TParsedAccount* second = TParsedAccount::Create();
  std::mt19937 random(11);
  std::vector<TParsedTransaction*> made;
  for (int i = 0; i < 400; ++i)
    made.push_back(Make(random() % 3 ? *first : *second, 43000 + double(random() % 6) + double(random() % 4) / 4.0,
                        int(random() % 7)));
  // The same order through a comparer the sort does not know as its own.
  const TTransactionCompare own = TransactionComparer();
  const TTransactionCompare wrapped = [own](const TParsedTransaction* a, const TParsedTransaction* b) {
    return own(a, b);
  };
  std::vector<TParsedTransaction*> sortedOnce = made;
  SortTransactions(sortedOnce, wrapped);
  // Taken from the read order, not the sorted one, so ties now arrive the other way round and must
  // stay so.
  std::vector<TParsedTransaction*> reversed(made.rbegin(), made.rend());
  std::vector<TParsedTransaction*> oneTie = sortedOnce;
  std::swap(oneTie[10], oneTie[11]);
  std::vector<TParsedTransaction*> lastOut = sortedOnce;
  std::rotate(lastOut.begin(), lastOut.end() - 1, lastOut.end());
  // Transactions without an account, with no date that is a number, and before day 0 (cut
  // toward zero), among a third account's.
  TParsedTransaction loose, looseLater;
  loose.SetDate(43002.5);
  looseLater.SetDate(43001.5);
  TParsedAccount* third = TParsedAccount::Create();
  // Cut toward zero, -0.5 and 0.5 share day 0 and rows 1 and 0 decide; rounding down would put
  // -0.5 on day -1, ahead of the other. The pair shows whether both ways of sorting cut alike.
  std::vector<TParsedTransaction*> odd = {Make(*third, 43003.5, 2), &loose, Make(*second, std::nan(""), 4),
                                          Make(*second, -0.5, 1), Make(*second, 0.5, 0), &looseLater,
                                          Make(*third, 43003.25, 1), nullptr, Make(*first, 43000.5, 3)};
  odd.insert(odd.end(), made.begin(), made.begin() + 40);
  const struct {
    const char* what;
    std::vector<TParsedTransaction*> list;
  } cases[] = {{"read order", made},     {"already in order", sortedOnce}, {"reversed", reversed},
               {"two swapped", oneTie}, {"last one first", lastOut},       {"with a null", {nullptr, made[0], nullptr}},
               {"no account, no date, before day 0", odd}};
  for (const auto& c : cases) {
    // Worked out afresh for each input, since ties keep their input order. The lists are compared
    // by pointer, so two exchanged ties fail as well.
    std::vector<TParsedTransaction*> expected = c.list;
    SortTransactions(expected, wrapped);
    for (const TTransactionCompare& given : {TTransactionCompare(), own}) {
      std::vector<TParsedTransaction*> list = c.list;
      SortTransactions(list, given);
      EXPECT_EQ(list, expected) << c.what;
    }
  }
}

TEST_F(TransactionComparerTest, SortToleratesAComparerThatIsNoOrder) {
  TParsedAccount* acc = TParsedAccount::Create();
  std::vector<TParsedTransaction*> list;
  for (int i = 0; i < 100; ++i) list.push_back(Make(*acc, 43000 + i, i));
  std::vector<TParsedTransaction*> sorted = list;
  // Answers "less" both ways round: the sort must still end with every element once.
  SortTransactions(sorted, [](const TParsedTransaction*, const TParsedTransaction*) { return -1; });
  // Both lists are put in address order, so only which pointers are present counts.
  std::sort(sorted.begin(), sorted.end());
  std::sort(list.begin(), list.end());
  EXPECT_EQ(sorted, list);
  std::vector<TParsedTransaction*> empty;
  SortTransactions(empty);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
