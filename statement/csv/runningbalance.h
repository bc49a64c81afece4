#pragma once
// The running balance of a statement: of two money columns, the balance is the one whose
// value moves from row to row by the other's amount. A statement writes it after each entry
// or before it, and lists its rows oldest or newest first.

#include <vector>

enum class TRunningBalance {
  None,    // the balances do not follow the amounts
  After,   // each balance includes its own row's amount
  Before,  // each balance is the one before its row's amount
};

// How balances (one per row, in the file's order) follow amounts (the same rows): for every
// two neighbouring rows the balance moves by the amount of one of them, in one direction
// for the whole file. Needs two rows at least and an amount that is not 0.
TRunningBalance RunningBalanceOf(const std::vector<double>& amounts, const std::vector<double>& balances);

// Whether balances that each include their own row's amount (one per row, in the file's
// order) show the rows listed newest first: every balance is the one before it less that
// row's amount, and the rows do not follow oldest first as well. Needs two rows at least.
bool BalancesRunNewestFirst(const std::vector<double>& amounts, const std::vector<double>& balances);
