#include "pdf/tables/balancecheck.h"

#include <algorithm>
#include <cmath>

#include "statement/model/parsedtransaction.h"

namespace {

constexpr double kCent = 0.005;

bool Same(double a, double b) { return std::fabs(a - b) < kCent; }

// The rows after one running balance up to and including the next one that prints its own.
struct TSegment {
  size_t First = 0, Last = 0;  // Last holds the balance the segment ends on
  double Change = 0;           // that balance less the one before the segment
};

double Sum(const std::vector<TBalanceRow>& rows, const TSegment& s, size_t without) {
  double sum = 0;
  for (size_t k = s.First; k <= s.Last; ++k)
    if (k != without && !rows[k].Left) sum += rows[k].Transaction->Amount();
  return sum;
}

// A row whose amount the balances cannot be held to: one that could not be read, or a total
// line they have not decided.
bool Undecided(const TBalanceRow& r) { return r.Unread || (r.TotalLine && !r.Left); }

// The segment holds a row whose amount could not be read.
bool HoldsUnread(const std::vector<TBalanceRow>& rows, const TSegment& s) {
  for (size_t k = s.First; k <= s.Last; ++k)
    if (Undecided(rows[k])) return true;
  return false;
}

// A total line between two balances the statement prints (the opening one or a row's running
// balance before it, a row's or the closing one after it) is no transaction where the rows
// between add up to their change without it, and one where they do only with it. Balances
// around another row that does not read, or no balance on either side, decide nothing, but a
// line of a total word alone is then left out: it is kept only where they add up with it.
void DecideTotalLines(std::vector<TBalanceRow>& rows, const TBalanceFrame& frame) {
  for (size_t k = 0; k < rows.size(); ++k) {
    if (!rows[k].TotalLine || rows[k].Left) continue;
    bool before = frame.OpeningFound, after = frame.ClosingFound;
    double from = frame.Opening, to = frame.Closing;
    size_t first = 0, last = rows.size();
    for (size_t j = k; j-- > 0;) {
      if (!rows[j].HasBalance) continue;
      before = true;
      from = rows[j].Transaction->Balance();
      first = j + 1;
      break;
    }
    for (size_t j = k + 1; j < rows.size(); ++j) {
      if (!rows[j].HasBalance) continue;
      after = true;
      to = rows[j].Transaction->Balance();
      last = j + 1;
      break;
    }
    if (!before || !after) {
      if (rows[k].TotalAlone) rows[k].Left = true;
      continue;
    }
    double without = 0;
    bool undecided = false;
    for (size_t j = first; j < last; ++j) {
      // A later line of a total word alone is left out unless its own balances need it.
      if (j == k || rows[j].Left || (rows[j].TotalAlone && rows[j].TotalLine)) continue;
      if (Undecided(rows[j])) undecided = true;
      without += rows[j].Transaction->Amount();
    }
    if (!undecided && Same(without + rows[k].Transaction->Amount(), to - from) && !Same(without, to - from)) {
      rows[k].TotalLine = false;
    } else if (rows[k].TotalAlone || (!undecided && Same(without, to - from))) {
      rows[k].Left = true;
    }
  }
}

// A row whose amount alone breaks the segment: every other row of it adds up to the change.
// Only a row without a balance of its own, and only where exactly one row fits.
bool LeaveOutOne(std::vector<TBalanceRow>& rows, const TSegment& s) {
  const double sum = Sum(rows, s, rows.size());
  size_t found = 0, hits = 0;
  for (size_t k = s.First; k < s.Last; ++k) {
    if (rows[k].HasBalance || rows[k].Left) continue;
    if (Same(sum - rows[k].Transaction->Amount(), s.Change)) {
      found = k;
      ++hits;
    }
  }
  if (hits != 1) return false;
  rows[found].Left = true;
  return true;
}

// An amount left unsigned whose other sign makes the segment add up, where one row fits.
bool FlipOne(std::vector<TBalanceRow>& rows, const TSegment& s) {
  const double sum = Sum(rows, s, rows.size());
  size_t found = 0, hits = 0;
  for (size_t k = s.First; k <= s.Last; ++k) {
    if (!rows[k].SignOpen || rows[k].Left) continue;
    if (Same(sum - 2 * rows[k].Transaction->Amount(), s.Change)) {
      found = k;
      ++hits;
    }
  }
  if (hits != 1) return false;
  TParsedTransaction* t = rows[found].Transaction;
  t->SetAmount(-t->Amount());
  rows[found].SignOpen = false;
  return true;
}

// A card bill prints its purchases either way round: as the debt they add (positive) or as
// money out (negative). Where the bill's opening and closing debt only add up with every
// amount the card's usual sign gave the other way round, the bill printed them the other way.
bool FlipCardSigns(std::vector<TBalanceRow>& rows, double change) {
  double conventional = 0, other = 0;
  size_t count = 0;
  for (const TBalanceRow& r : rows) {
    if (r.Left) continue;
    if (r.SignByCard) {
      conventional += r.Transaction->Amount();
      ++count;
    } else {
      other += r.Transaction->Amount();
    }
  }
  if (count == 0 || Same(conventional, 0) || !Same(other - conventional, change)) return false;
  for (TBalanceRow& r : rows)
    if (r.SignByCard && !r.Left) r.Transaction->SetAmount(-r.Transaction->Amount());
  return true;
}

}  // namespace

void CheckAgainstBalances(std::vector<TBalanceRow>& rows, const TBalanceFrame& frame) {
  DecideTotalLines(rows, frame);
  std::vector<TSegment> segments;
  bool havePrevious = frame.OpeningFound;
  double previous = frame.Opening;
  size_t first = 0;
  for (size_t k = 0; k < rows.size(); ++k) {
    if (!rows[k].HasBalance) continue;
    const double balance = rows[k].Transaction->Balance();
    if (havePrevious) segments.push_back({first, k, balance - previous});
    previous = balance;
    havePrevious = true;
    first = k + 1;
  }
  // A statement that runs newest first, or whose balances belong elsewhere, does not add up
  // in most segments: nothing is decided from it then.
  size_t agree = 0, judged = 0;
  for (const TSegment& s : segments) {
    if (HoldsUnread(rows, s)) continue;
    ++judged;
    bool fits = Same(Sum(rows, s, rows.size()), s.Change);
    if (!fits && s.First == s.Last && rows[s.Last].SignOpen)
      fits = Same(std::fabs(rows[s.Last].Transaction->Amount()), std::fabs(s.Change));
    if (fits) ++agree;
  }
  if (judged > 0 && agree * 2 > judged) {
    for (const TSegment& s : segments) {
      if (HoldsUnread(rows, s) || Same(Sum(rows, s, rows.size()), s.Change)) continue;
      if (FlipOne(rows, s)) continue;
      // A row between two balances of its own whose step is its amount the other way round
      // stood in the wrong money column (a deposit under the withdrawals of a header that
      // lacks the deposits title): the balances it prints give its sign.
      TParsedTransaction* t = rows[s.Last].Transaction;
      if (s.First == s.Last && !rows[s.Last].Left && t->Amount() != 0 && Same(-t->Amount(), s.Change)) {
        t->SetAmount(-t->Amount());
        continue;
      }
      LeaveOutOne(rows, s);
    }
    // The rows after the last running balance end on the closing balance the statement
    // prints: where one of them alone keeps them from it (the registered capital in the
    // legal line at the foot of the last page), it is no transaction either.
    if (frame.ClosingFound && havePrevious && first < rows.size()) {
      const double change = frame.Closing - previous;
      double sum = 0;
      for (size_t k = first; k < rows.size(); ++k)
        if (!rows[k].Left) sum += rows[k].Transaction->Amount();
      const bool unreadTail =
          std::any_of(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end(),
                      [](const TBalanceRow& r) { return r.Unread; });
      if (!unreadTail && !Same(sum, change)) {
        size_t found = 0, hits = 0;
        for (size_t k = first; k < rows.size(); ++k)
          if (!rows[k].Left && Same(sum - rows[k].Transaction->Amount(), change)) {
            found = k;
            ++hits;
          }
        if (hits == 1) rows[found].Left = true;
      }
    }
  }
  // Without running balances, the opening and closing balances the statement prints still
  // decide the way round a card bill prints its amounts, or one sign the columns left open.
  const bool unread = std::any_of(rows.begin(), rows.end(), Undecided);
  if (segments.empty() && frame.OpeningFound && frame.ClosingFound && !rows.empty() && !unread) {
    const TSegment whole{0, rows.size() - 1, frame.Closing - frame.Opening};
    if (!Same(Sum(rows, whole, rows.size()), whole.Change) && !FlipCardSigns(rows, whole.Change))
      FlipOne(rows, whole);
  }
}
