#pragma once
// The order in which transactions marked for output are written: by account (ListID as
// text, code unit by code unit), then by calendar day of Date, then by Row.
//
// Days are compared as whole calendar days (the date with its time cut off), not by
// truncating the difference of two date values: the latter makes 0.6 equal 1.4 and 1.4
// equal 2.2 while 0.6 precedes 2.2, which is no order at all and lets a sort scramble the
// list. A transaction without an account sorts as one with an empty ListID.

#include <functional>
#include <vector>

class TParsedTransaction;

// Negative, 0 or positive as a sorts before, with or after b.
using TTransactionCompare = std::function<int(const TParsedTransaction* a, const TParsedTransaction* b)>;

TTransactionCompare TransactionComparer();

// Stable sort of list with compare (TransactionComparer when empty).
void SortTransactions(std::vector<TParsedTransaction*>& list, const TTransactionCompare& compare = {});
