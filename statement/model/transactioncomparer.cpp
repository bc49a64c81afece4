#include "statement/model/transactioncomparer.h"

#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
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

// The program's own order, sorted on copies of what it compares: the account's place among
// the accounts' ListIDs, the calendar day and the row, beside each transaction. The merge
// passes then read one array in turn instead of two transactions scattered in memory per
// comparison. The keys order as CompareTransactions does and the sort is stable, so the
// list comes out as the merge sort of the transactions gives it.
void SortByKeys(std::vector<TParsedTransaction*>& list) {
  struct TKey {
    double Day;
    int Account;  // -1: no transaction, which sorts first
    int Row;
    TParsedTransaction* T;
  };
  // The accounts by ListID; accounts of one ListID share a place, and no account is placed
  // as an empty ListID. A statement's transactions come in runs of one account.
  std::vector<const TParsedAccount*> accounts;
  {
    std::unordered_set<const TParsedAccount*> seen;
    const TParsedAccount* last = nullptr;
    bool any = false;
    for (const TParsedTransaction* t : list) {
      if (!t || (any && t->Account() == last)) continue;
      any = true;
      last = t->Account();
      if (seen.insert(last).second) accounts.push_back(last);
    }
  }
  static const QString kNoAccount;
  const auto listID = [](const TParsedAccount* a) -> const QString& { return a ? a->ListID() : kNoAccount; };
  std::sort(accounts.begin(), accounts.end(), [&](const TParsedAccount* a, const TParsedAccount* b) {
    return QString::compare(listID(a), listID(b), Qt::CaseSensitive) < 0;
  });
  std::unordered_map<const TParsedAccount*, int> place;
  for (std::size_t i = 0, rank = 0; i < accounts.size(); ++i) {
    if (i > 0 && QString::compare(listID(accounts[i - 1]), listID(accounts[i]), Qt::CaseSensitive) != 0) ++rank;
    place.emplace(accounts[i], int(rank));
  }
  std::vector<TKey> keys;
  keys.reserve(list.size());
  const TParsedAccount* last = nullptr;
  int lastPlace = -1;
  for (TParsedTransaction* t : list) {
    if (!t) {
      keys.push_back({0.0, -1, 0, nullptr});
      continue;
    }
    if (lastPlace < 0 || t->Account() != last) {
      last = t->Account();
      lastPlace = place.at(last);
    }
    keys.push_back({DayOf(t->Date()), lastPlace, t->Row(), t});
  }
  std::stable_sort(keys.begin(), keys.end(), [](const TKey& a, const TKey& b) {
    if (a.Account != b.Account) return a.Account < b.Account;
    if (a.Day != b.Day) return a.Day < b.Day;
    return a.Row < b.Row;
  });
  for (std::size_t i = 0; i < keys.size(); ++i) list[i] = keys[i].T;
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
  if (!sorted) SortByKeys(list);
}
