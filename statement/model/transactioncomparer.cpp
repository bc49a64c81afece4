#include "statement/model/transactioncomparer.h"

#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The calendar day of a date value; a value that is no number counts as no date.
double DayOf(double date) { return std::isfinite(date) ? std::trunc(date) : 0.0; }

int Sign(int v) { return (v > 0) - (v < 0); }

int CompareTransactions(const TParsedTransaction* a, const TParsedTransaction* b) {
  if (a == b) return 0;
  if (!a || !b) return a ? 1 : -1;
  static const QString kNoAccount;
  if (a->Account() != b->Account()) {
    const QString& la = a->Account() ? a->Account()->ListID() : kNoAccount;
    const QString& lb = b->Account() ? b->Account()->ListID() : kNoAccount;
    if (const int c = Sign(QString::compare(la, lb, Qt::CaseSensitive)); c != 0) return c;
  }
  const double da = DayOf(a->Date());
  const double db = DayOf(b->Date());
  if (da != db) return da < db ? -1 : 1;
  return (a->Row() > b->Row()) - (a->Row() < b->Row());
}

using TCompareFunction = int (*)(const TParsedTransaction*, const TParsedTransaction*);

// Bottom-up merge sort: every index it touches is bounded by the run lengths, so even a
// caller's comparer that is no strict weak order cannot make it read out of range, and
// equal transactions keep their reading order.
template <typename TCompare>
void MergeSort(std::vector<TParsedTransaction*>& list, const TCompare& cmp) {
  const std::size_t n = list.size();
  if (n < 2) return;
  std::vector<TParsedTransaction*> buffer(n);
  std::vector<TParsedTransaction*>* from = &list;
  std::vector<TParsedTransaction*>* to = &buffer;
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      const std::size_t mid = std::min(lo + width, n);
      const std::size_t hi = std::min(lo + 2 * width, n);
      std::size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) (*to)[k++] = cmp((*from)[j], (*from)[i]) < 0 ? (*from)[j++] : (*from)[i++];
      while (i < mid) (*to)[k++] = (*from)[i++];
      while (j < hi) (*to)[k++] = (*from)[j++];
    }
    std::swap(from, to);
  }
  if (from != &list) list.swap(buffer);
}

}  // namespace

TTransactionCompare TransactionComparer() { return CompareTransactions; }

void SortTransactions(std::vector<TParsedTransaction*>& list, const TTransactionCompare& compare) {
  const TCompareFunction* own = compare.target<TCompareFunction>();
  if (compare && !(own && *own == CompareTransactions)) {
    MergeSort(list, compare);
    return;
  }
  // The program's own order is a strict weak order, so a list already in it (a statement
  // listed oldest first) is what the sort would give, and the sort calls it directly.
  bool sorted = true;
  for (std::size_t i = 1; i < list.size() && sorted; ++i) sorted = CompareTransactions(list[i], list[i - 1]) >= 0;
  if (!sorted) MergeSort(list, CompareTransactions);
}
