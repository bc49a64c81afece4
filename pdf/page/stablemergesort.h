#pragma once
// A stable merge sort for the element orderings. Some orderings of the page model are not
// strict weak orders (the column ordering treats overlapping boxes as equal), which
// std::sort and std::stable_sort do not allow; this sort only ever asks whether the right
// item must come before the left one, so any comparer gives a permutation of the input in
// bounded time.

#include <cstddef>
#include <utility>
#include <vector>

// cmp(a, b) returns a negative number when a comes before b, 0 when they are equal.
template <typename T, typename Compare>
void StableMergeSort(std::vector<T>& items, Compare cmp) {
  const std::size_t n = items.size();
  if (n < 2) return;
  std::vector<T> buffer(n);
  std::vector<T>* from = &items;
  std::vector<T>* to = &buffer;
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      const std::size_t mid = std::min(lo + width, n);
      const std::size_t hi = std::min(lo + 2 * width, n);
      std::size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) {
        if (cmp((*from)[j], (*from)[i]) < 0)
          (*to)[k++] = std::move((*from)[j++]);
        else
          (*to)[k++] = std::move((*from)[i++]);
      }
      while (i < mid) (*to)[k++] = std::move((*from)[i++]);
      while (j < hi) (*to)[k++] = std::move((*from)[j++]);
    }
    std::swap(from, to);
  }
  if (from != &items) items = std::move(*from);
}
