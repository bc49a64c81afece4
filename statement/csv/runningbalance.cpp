#include "statement/csv/runningbalance.h"

#include <cmath>
#include <cstddef>

namespace {

// Half a cent: balances and amounts are written with two decimals.
constexpr double kTolerance = 0.005;

// True when, for every two neighbouring rows, the balance moves by sign times the amount of
// the later row (own) or of the earlier one.
bool Follows(const std::vector<double>& amounts, const std::vector<double>& balances, double sign, bool own) {
  for (std::size_t i = 1; i < balances.size(); ++i) {
    const double amount = own ? amounts[i] : amounts[i - 1];
    if (std::fabs(balances[i] - balances[i - 1] - sign * amount) > kTolerance) return false;
  }
  return true;
}

}  // namespace

TRunningBalance RunningBalanceOf(const std::vector<double>& amounts, const std::vector<double>& balances) {
  if (amounts.size() != balances.size() || amounts.size() < 2) return TRunningBalance::None;
  bool anyAmount = false;
  for (double a : amounts) anyAmount = anyAmount || std::fabs(a) > kTolerance;
  if (!anyAmount) return TRunningBalance::None;
  // Oldest first: after = previous + own amount, before = previous + previous amount.
  // Newest first: after = previous - previous amount, before = previous - own amount.
  if (Follows(amounts, balances, 1, true) || Follows(amounts, balances, -1, false))
    return TRunningBalance::After;
  if (Follows(amounts, balances, 1, false) || Follows(amounts, balances, -1, true))
    return TRunningBalance::Before;
  return TRunningBalance::None;
}

bool BalancesRunNewestFirst(const std::vector<double>& amounts, const std::vector<double>& balances) {
  if (amounts.size() != balances.size() || amounts.size() < 2) return false;
  return Follows(amounts, balances, -1, false) && !Follows(amounts, balances, 1, true);
}
