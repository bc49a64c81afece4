#include "platform/flattable.h"

#include "platform/texthash.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// Every key on one of four hashes, one of them 0 (the table's mark of an empty slot): keys
// share probe runs, which wrap round the end of the array.
struct TCrowdedHash {
  std::size_t operator()(int k) const { return static_cast<std::size_t>(k % 4); }
};

TEST(FlatTable, FindsWhatWasPutThroughCrowdedProbes) {
  TFlatTable<int, int, TCrowdedHash> table;
  EXPECT_EQ(table.find(0), nullptr);  // empty: no array yet
  for (int k = 0; k < 1000; ++k) table.emplace(k, k * 10);
  EXPECT_EQ(table.size(), 1000u);
  for (int k = 0; k < 1000; ++k) {
    const int* v = table.find(k);
    ASSERT_NE(v, nullptr) << k;
    EXPECT_EQ(*v, k * 10);
  }
  EXPECT_EQ(table.find(1000), nullptr);
  EXPECT_EQ(table.find(-4), nullptr);
}

TEST(FlatTable, EmplaceKeepsInsertOrAssignReplaces) {
  TFlatTable<QString, int, TTextHasher> table;
  EXPECT_EQ(table.emplace(u"01/02"_qs, 1), 1);
  EXPECT_EQ(table.emplace(u"01/02"_qs, 2), 1);  // the first answer stays
  EXPECT_EQ(table.insert_or_assign(u"01/02"_qs, 3), 3);
  EXPECT_EQ(table.size(), 1u);
  EXPECT_EQ(*table.find(u"01/02"_qs), 3);
  EXPECT_FALSE(table.contains(u"01/02 "_qs));
  EXPECT_FALSE(table.contains(QString()));
  table.emplace(QString(), 4);  // the empty text is a key like any other
  EXPECT_EQ(*table.find(QString()), 4);
}

TEST(FlatTable, ClearForgetsEverythingAndTakesNewKeys) {
  TFlatTable<QString, bool, TTextHasher> table;
  for (int k = 0; k < 300; ++k) table.emplace(QString::number(k), true);
  table.clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_FALSE(table.contains(u"7"_qs));
  table.emplace(u"7"_qs, false);
  ASSERT_TRUE(table.contains(u"7"_qs));
  EXPECT_FALSE(*table.find(u"7"_qs));
  EXPECT_EQ(table.size(), 1u);
}

// The forms with the hash given meet the plain ones on the same entries, the hash 0 too (the
// crowded hash gives it to every fourth key), through probe runs they share with other keys.
TEST(FlatTable, HashedFormsMeetThePlainOnes) {
  TFlatTable<int, int, TCrowdedHash> table;
  const TCrowdedHash hash;
  EXPECT_EQ(table.findHashed(hash(0), [](int) { return true; }), nullptr);  // empty
  for (int k = 0; k < 200; ++k) {
    if (k % 2 == 0)
      table.emplace(k, k);
    else
      table.emplaceHashed(k, k, hash(k));
  }
  EXPECT_EQ(table.size(), 200u);
  for (int k = 0; k < 200; ++k) {
    const int* plain = table.find(k);
    const int* hashed = table.findHashed(hash(k), [k](int stored) { return stored == k; });
    ASSERT_NE(plain, nullptr) << k;
    EXPECT_EQ(plain, hashed) << k;
  }
  EXPECT_EQ(table.emplaceHashed(4, 40, hash(4)), 4);  // kept, as emplace keeps
  EXPECT_EQ(table.insertOrAssignHashed(4, 41, hash(4)), 41);
  EXPECT_EQ(*table.find(4), 41);
  EXPECT_EQ(table.size(), 200u);
  EXPECT_EQ(table.findHashed(hash(200), [](int stored) { return stored == 200; }), nullptr);
}

// Entries lie in blocks of 64, 64, 128 ... 2,048, then of 4,096, and the probe array is
// rebuilt as it grows: counts on either side of the block edges and past several growths keep
// every answer, a replaced one included, and a cleared table taken past the size it had keeps
// the new ones.
TEST(FlatTable, AnswersHoldAcrossBlockEdgesGrowthAndClearing) {
  for (const int count : {63, 64, 65, 128, 129, 1000, 4095, 4096, 4097, 8193, 20000}) {
    TFlatTable<QString, int, TTextHasher> table;
    for (int k = 0; k < count; ++k) table.emplace(QString::number(k), k);
    table.insert_or_assign(QString::number(count / 2), -1);
    ASSERT_EQ(table.size(), std::size_t(count)) << count;
    for (int k = 0; k < count; ++k) {
      const int* v = table.find(QString::number(k));
      ASSERT_NE(v, nullptr) << count << " " << k;
      EXPECT_EQ(*v, k == count / 2 ? -1 : k) << count << " " << k;
    }
    EXPECT_FALSE(table.contains(QString::number(count)));
    table.clear();
    EXPECT_FALSE(table.contains(u"0"_qs)) << count;
    for (int k = 0; k < count + 100; ++k) table.emplace(QString::number(k) + u'x', 2 * k);
    EXPECT_EQ(table.size(), std::size_t(count + 100));
    for (int k = 0; k < count + 100; ++k) {
      const int* v = table.find(QString::number(k) + u'x');
      ASSERT_NE(v, nullptr) << count << " " << k;
      EXPECT_EQ(*v, 2 * k);
    }
    EXPECT_FALSE(table.contains(u"1"_qs)) << count;
  }
}

}  // namespace
