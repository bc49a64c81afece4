/*
 * Exercises the growable list TuList and the object lists TuVList and TuObjectList: how capacity
 * grows, which indexes are refused, how order holds through inserts and deletes, and who frees the
 * stored objects. The value-list tests compare contents through begin and end, or read slots
 * through Data. The object-list tests store TTracked items, whose shared counter shows at any
 * moment how many are still alive. Inner scopes end the lists before the last counter checks, so
 * those checks cover the list destructors as well.
 */
#include "excel/model/lists.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace xls {
namespace {

TEST(TuList, GrowCapacitySteps) {
  struct Case {
    std::int64_t n, next;
  };
  // The step starts at 4 and doubles below 1000 (999 gives 1998). From 1000 on it adds 1000, so
  // 2024 gives 3024 and not 4048.
  const Case cases[] = {{0, 4}, {4, 8}, {999, 1998}, {1000, 2000}, {2024, 3024}};
  for (const Case& c : cases) EXPECT_EQ(GrowCapacity(c.n), c.next) << c.n;
  // The next step after the largest 32-bit count does not fit the type, so growth must throw
  // instead of wrapping to a negative capacity.
  EXPECT_THROW(GrowCapacity(std::numeric_limits<std::int32_t>::max()), EIntOverflow);
}

TEST(TuList, AddGrowsAndClearReleases) {
  TuList<int> list;
  EXPECT_EQ(list.Capacity(), 0);
  EXPECT_EQ(list.Add(10), 0);
  EXPECT_EQ(list.Capacity(), 4);
  std::vector<std::int32_t> capacities;
  // With the item added above, the list ends at 1100 items. Doubling runs up to 1024, which is
  // past 1000, so the last step gives 1024 + 1000 = 2024.
  for (int i = 1; i < 1100; ++i) {
    list.Add(i);
    if (capacities.empty() || capacities.back() != list.Capacity()) capacities.push_back(list.Capacity());
  }
  EXPECT_EQ(capacities, (std::vector<std::int32_t>{4, 8, 16, 32, 64, 128, 256, 512, 1024, 2024}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
  list.SetCapacity(10);
  EXPECT_EQ(list.Capacity(), 10);
}

TEST(TuList, IndexChecks) {
  TuList<int> list;
  for (int i = 0; i < 5; ++i) list.Add(i);
  EXPECT_THROW(list.GetItem(5), EArgumentOutOfRangeException);
  EXPECT_THROW(list.GetItem(-1), EArgumentOutOfRangeException);
  EXPECT_THROW(list.Delete(5), EArgumentOutOfRangeException);
  EXPECT_THROW(list.SetItem(5, 0), EArgumentOutOfRangeException);
  // Insert accepts an index equal to Count, which appends, so 6 is the first index refused for
  // five items.
  EXPECT_THROW(list.Insert(6, 0), EArgumentOutOfRangeException);
  // The start is valid here, but 3 + 3 = 6 runs past the five items.
  EXPECT_THROW(list.DeleteRange(3, 3), EArgumentOutOfRangeException);
  EXPECT_THROW(list.DeleteRange(0, -1), EArgumentOutOfRangeException);
  try {
    list.GetItem(5);
  } catch (const EArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Index out of bounds"));
  }
  // An empty range at the very end is allowed and removes nothing.
  list.DeleteRange(5, 0);
  EXPECT_EQ(list.Count(), 5);
  list.Insert(5, 50);
  EXPECT_EQ(list.GetItem(5), 50);
  // Unchanged by the failed calls.
  EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{0, 1, 2, 3, 4, 50}));
}

TEST(TuList, InsertDeleteKeepOrderAndClearVacatedSlots) {
  TuList<QString> list;
  for (const char* s : {"a", "b", "c", "d", "e"}) list.Add(QString::fromLatin1(s));
  // The steps give a x b c d e, then x b c d e, then x d e.
  list.Insert(1, QStringLiteral("x"));
  list.Delete(0);
  list.DeleteRange(1, 2);
  EXPECT_EQ(QStringList(list.begin(), list.end()), (QStringList{"x", "d", "e"}));
  // The slots beyond Count hold empty texts again.
  EXPECT_TRUE(list.Data()[3].isNull());
  EXPECT_TRUE(list.Data()[4].isNull());
  EXPECT_TRUE(list.Data()[5].isNull());
}

TEST(TuList, RepeatedAndArrayAppends) {
  TuList<std::uint32_t> chain;
  chain.AddRepeated(0xFFFFFFFE, 3);
  const std::uint32_t more[] = {1, 2, 3, 4};
  chain.AddArray(more, 2);
  // A zero or negative count adds nothing and does not throw.
  chain.AddArray(more, 0);
  chain.AddRepeated(9, -1);
  EXPECT_EQ(std::vector<std::uint32_t>(chain.begin(), chain.end()),
            (std::vector<std::uint32_t>{0xFFFFFFFE, 0xFFFFFFFE, 0xFFFFFFFE, 1, 2}));
  // Room for the 3 repeated values: GrowCapacity(3).
  EXPECT_EQ(chain.Capacity(), 6);
  // Appending the list to itself reads its items before it grows.
  chain.AddArray(chain.Data(), chain.Count());
  // Five items are appended to themselves, so item 9 repeats item 4 and item 5 repeats item 0.
  EXPECT_EQ(chain.Count(), 10);
  EXPECT_EQ(chain[9], 2u);
  EXPECT_EQ(chain[5], 0xFFFFFFFEu);
}

// Adds one to an outside counter while it lives and takes it off when destroyed; the counter must
// outlive the object.
struct TTracked {
  explicit TTracked(int* alive) : alive_(alive) { ++*alive_; }
  ~TTracked() { --*alive_; }
  int* alive_;
};

TEST(TuObjectList, OwningListFreesWhatItRemovesOrReplaces) {
  int alive = 0;
  {
    TuVList<TTracked> list;
    EXPECT_EQ(list.Capacity(), 4);
    for (int i = 0; i < 6; ++i) list.Add(std::make_unique<TTracked>(&alive));
    EXPECT_EQ(alive, 6);
    list.Delete(0);
    EXPECT_EQ(alive, 5);
    list.DeleteRange(0, 2);
    EXPECT_EQ(alive, 3);
    // Replacing an item frees the one it replaces; storing the same object again keeps it.
    list.SetItem(0, new TTracked(&alive));
    EXPECT_EQ(alive, 3);
    list.SetItem(0, list.GetItem(0));
    EXPECT_EQ(alive, 3);
    list.Clear();
    EXPECT_EQ(alive, 0);
    // One item is left in the list, so that the check after the scope tests the destructor.
    list.Add(std::make_unique<TTracked>(&alive));
  }
  EXPECT_EQ(alive, 0);
}

TEST(TuObjectList, NonOwningListFreesNothing) {
  int alive = 0;
  TTracked a(&alive), b(&alive);
  {
    TuObjectList<TTracked> list(0, false);
    EXPECT_EQ(list.NotOwning, 1);
    list.Add(&a);
    list.Add(&b);
    list.SetItem(0, &b);
    list.Delete(1);
    // A list that owns nothing could not free an object handed over with its ownership, so this
    // overload throws. The refused object is destroyed, which leaves the count at a and b.
    EXPECT_THROW(list.Add(std::make_unique<TTracked>(&alive)), Exception);
  }
  EXPECT_EQ(alive, 2);
}

}  // namespace
}  // namespace xls
