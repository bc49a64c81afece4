/*
 * Checks the hash dictionary through its public calls: growth, enumeration order, error texts, key
 * comparison and, for TFVDictionary, ownership of values. Each test builds its own dictionary, so
 * no state passes between tests. KeysOf copies the key sequence into a QStringList, which lets one
 * expectation check both content and order.
 */
#include "excel/model/dictionary.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace xls {
namespace {

QStringList KeysOf(const TuDictionary<QString, int>& d) {
  QStringList keys;
  for (const QString& k : d.Keys()) keys.append(k);
  return keys;
}

TEST(TuDictionary, BucketCounts) {
  struct Case {
    std::int64_t n, buckets;
  };
  // The expected values fit n * 1.5 + 1 rounded half to even: 11 gives 17.5 and so 18, 17 gives
  // 26.5 and so 26. For 0 the result is 17 instead of 1.
  const Case cases[] = {{0, 17}, {11, 18}, {17, 26}, {26, 40}, {40, 61}, {61, 92}};
  for (const Case& c : cases) EXPECT_EQ(TuBaseDictionary::BucketCountFor(c.n), c.buckets) << c.n;
}

TEST(TuDictionary, GrowsOnlyWhenEverySlotIsUsed) {
  TuDictionary<int, int> d;
  EXPECT_EQ(d.BucketCount(), 17);
  EXPECT_EQ(d.EntryCapacity(), 17);
  for (int i = 0; i < 17; ++i) d.Add(i * 31, i);
  EXPECT_EQ(d.BucketCount(), 17);
  // The 17 entries above fill every slot, so this one forces growth to 26, the value of
  // BucketCountFor(17). Older keys must still be found under the new bucket count.
  d.Add(1000, 17);
  EXPECT_EQ(d.BucketCount(), 26);
  EXPECT_EQ(d.EntryCapacity(), 26);
  for (int i = 0; i < 17; ++i) EXPECT_EQ(d.GetItem(i * 31), i);
  EXPECT_EQ(d.GetItem(1000), 17);
}

TEST(TuDictionary, ErrorsLeaveTheDictionaryUnchanged) {
  TuDictionary<QString, int> d;
  d.Add(QStringLiteral("a"), 1);
  try {
    d.Add(QStringLiteral("a"), 2);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Duplicated key in uDictionary"));
  }
  try {
    d.GetItem(QStringLiteral("b"));
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Key not found in uDictionary"));
  }
  EXPECT_EQ(d.GetItem(QStringLiteral("a")), 1);
  EXPECT_EQ(d.Count(), 1);
  int v = 5;
  // Keys are case-sensitive by default, so this misses, and a miss overwrites the 5 in v with 0.
  EXPECT_FALSE(d.TryGetValue(QStringLiteral("A"), v));
  EXPECT_EQ(v, 0);
  // Removing an absent key does nothing and does not throw.
  d.Remove(QStringLiteral("zz"));
  EXPECT_EQ(d.Count(), 1);
}

TEST(TuDictionary, EnumerationFollowsSlots) {
  TuDictionary<QString, int> d;
  for (const char* k : {"one", "two", "three", "four"}) d.Add(QString::fromLatin1(k), 0);
  d.Remove(QStringLiteral("two"));
  EXPECT_EQ(KeysOf(d), (QStringList{"one", "three", "four"}));
  d.Remove(QStringLiteral("four"));
  d.Add(QStringLiteral("five"), 5);  // takes the slot freed last ("four")
  d.Add(QStringLiteral("six"), 6);   // then the one before ("two")
  // Both freed slots are taken by now, so this key goes into a new slot at the end.
  d.Add(QStringLiteral("seven"), 7);
  EXPECT_EQ(KeysOf(d), (QStringList{"one", "six", "three", "five", "seven"}));
  EXPECT_EQ(d.Count(), 5);
  EXPECT_EQ(d.GetItem(QStringLiteral("six")), 6);
  std::vector<int> values;
  auto e = d.Values().GetEnumerator();
  while (e.MoveNext()) values.push_back(e.Current());
  EXPECT_EQ(values, (std::vector<int>{0, 6, 0, 5, 7}));
  EXPECT_FALSE(e.MoveNext());
}

TEST(TuDictionary, CaseInsensitiveKeysTakeTheLatestSpelling) {
  TuDictionary<QString, int> d(0, TCaseInsensitiveStringComparer::Instance());
  d.Add(QStringLiteral("Sheet1"), 1);
  d.Add(QStringLiteral("Data"), 2);
  // The match keeps slot 0 but replaces the stored key as well as the value.
  d.AddOrSetValue(QStringLiteral("SHEET1"), 3);
  EXPECT_EQ(KeysOf(d), (QStringList{"SHEET1", "Data"}));
  EXPECT_EQ(d.GetItem(QStringLiteral("sheet1")), 3);
  EXPECT_TRUE(d.ContainsKey(QStringLiteral("DATA")));
  EXPECT_THROW(d.Add(QStringLiteral("data"), 9), Exception);
}

TEST(TuDictionary, ManyKeysSurviveGrowthAndRemoval) {
  TuDictionary<QString, int> d;
  for (int i = 0; i < 3000; ++i) d.Add(QStringLiteral("k%1").arg(i), i);
  for (int i = 0; i < 3000; i += 2) d.Remove(QStringLiteral("k%1").arg(i));
  for (int i = 0; i < 3000; ++i) {
    int v = -1;
    EXPECT_EQ(d.TryGetValue(QStringLiteral("k%1").arg(i), v), i % 2 == 1) << i;
    if (i % 2 == 1) {
      EXPECT_EQ(v, i);
    }
  }
  EXPECT_EQ(d.Count(), 1500);
  d.Clear();
  EXPECT_EQ(d.Count(), 0);
  EXPECT_EQ(d.BucketCount(), 17);
  EXPECT_EQ(KeysOf(d), QStringList());
}

// Counts its live instances in an int owned by the test, which must outlive them.
struct TTracked {
  explicit TTracked(int* alive) : alive_(alive) { ++*alive_; }
  ~TTracked() { --*alive_; }
  int* alive_;
};

TEST(TFVDictionary, OwnsItsValues) {
  int alive = 0;
  {
    TFVDictionary<int, TTracked> d;
    for (int i = 0; i < 5; ++i) d.Add(i, std::make_unique<TTracked>(&alive));
    d.Remove(1);
    EXPECT_EQ(alive, 4);
    // The new object raises the count to 5 and the release of the old one brings it back to 4.
    d.AddOrSetValue(2, std::make_unique<TTracked>(&alive));
    EXPECT_EQ(alive, 4);
    // Storing the value already held keeps it alive.
    d.AddOrSetValue(3, d.GetItem(3));
    EXPECT_EQ(alive, 4);
    // A refused value is destroyed too, so the count does not rise.
    EXPECT_THROW(d.Add(0, std::make_unique<TTracked>(&alive)), Exception);
    EXPECT_EQ(alive, 4);
    d.Clear();
    EXPECT_EQ(alive, 0);
    d.Add(7, std::make_unique<TTracked>(&alive));
  }
  EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace xls
