// The element orderings and the sort that takes them.
#include "pdf/page/textelementorderings.h"

#include <random>

#include "pagetestsupport.h"
#include "pdf/page/stablemergesort.h"

namespace {

class OrderingsTest : public PageModelTest {};

TEST_F(OrderingsTest, CharAndStrictLeftOrderings) {
  TTextElement a(QStringLiteral("A"), 10, 50, 10, 10), b(QStringLiteral("B"), 10, 20, 10, 10),
      c(QStringLiteral("C"), 5, 90, 10, 10);
  EXPECT_GT(CompareTextElementChars(&a, &b), 0);
  EXPECT_LT(CompareTextElementChars(&c, &b), 0);
  EXPECT_EQ(CompareTextElementChars(&a, &a), 0);
  EXPECT_EQ(CompareTextElementChars(nullptr, &a), 0);
  EXPECT_LT(CompareTextElementStrictLeft(&c, &a) * -1, 0);
  EXPECT_EQ(CompareTextElementStrictLeft(nullptr, nullptr), 0);
}

TEST_F(OrderingsTest, ColumnOrdering) {
  TTextElement header(QStringLiteral("Amount"));
  struct Case {
    int aTop, aLeft, aHeight, aWidth;
    int bTop, bLeft, bHeight, bWidth;
    bool sameColumn;
    int sign;
  } cases[] = {
      // One column: by Top even when Left differs.
      {200, 100, 20, 50, 100, 90, 20, 50, true, 1},
      // One column, overlapping vertically: by Left.
      {100, 120, 20, 50, 105, 100, 20, 50, true, 1},
      // No column: by Left.
      {100, 300, 20, 50, 500, 100, 20, 50, false, 1},
      // No column, overlapping horizontally and far apart vertically: by Top.
      {500, 100, 20, 50, 100, 110, 20, 50, false, 1},
      // No column, overlapping horizontally, same row (Top within 1): equal.
      {100, 100, 20, 50, 101, 100, 20, 50, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.aTop << "," << c.aLeft << " vs " << c.bTop << "," << c.bLeft);
    TTextElement a(QStringLiteral("1"), c.aTop, c.aLeft, c.aHeight, c.aWidth);
    TTextElement b(QStringLiteral("2"), c.bTop, c.bLeft, c.bHeight, c.bWidth);
    if (c.sameColumn) a.HeaderElement = b.HeaderElement = &header;
    const int r = CompareTextElementColumns(&a, &b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign);
  }
  TTextElement x(QStringLiteral("X"), 10, 10, 5, 5), y(QStringLiteral("X"), 10, 10, 50, 50);
  EXPECT_EQ(CompareTextElementColumns(&x, &y), 0);
}

// The column ordering is not transitive; the sort must still return every element once.
TEST_F(OrderingsTest, MergeSortToleratesAnOrderingThatIsNotStrictWeak) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> pos(0, 400), size(5, 80);
  for (int round = 0; round < 50; ++round) {
    std::vector<std::unique_ptr<TTextElement>> owned;
    std::vector<TTextElement*> items;
    for (int i = 0; i < 200; ++i) {
      owned.push_back(std::make_unique<TTextElement>(QStringLiteral("V"), pos(rng), pos(rng), size(rng), size(rng)));
      items.push_back(owned.back().get());
    }
    std::vector<TTextElement*> sorted = items;
    StableMergeSort(sorted, CompareTextElementColumns);
    std::sort(sorted.begin(), sorted.end());
    std::sort(items.begin(), items.end());
    ASSERT_EQ(sorted, items);
  }
}

TEST_F(OrderingsTest, MergeSortIsStable) {
  std::vector<std::pair<int, int>> v = {{2, 0}, {1, 1}, {2, 2}, {1, 3}, {0, 4}, {2, 5}};
  StableMergeSort(v, [](const auto& a, const auto& b) { return a.first - b.first; });
  const std::vector<std::pair<int, int>> expected = {{0, 4}, {1, 1}, {1, 3}, {2, 0}, {2, 2}, {2, 5}};
  EXPECT_EQ(v, expected);
}

}  // namespace
