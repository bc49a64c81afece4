#pragma once
// The closing balance a statement prints ("New Balance $500.00", "Ending balance 2,866.65",
// "Neuer Kontostand 1.403,04"): the ledger balance of the account the import fills.

#include "pdf/page/page.h"

// A balance as the statement prints it.
struct TPrintedBalance {
  double Value = 0;  // the amount, signed as printed where no marker says otherwise
  int Mark = 0;      // +1 marked as in credit (CR), -1 as in debit (DR), 0 unmarked
  // The balance of the account it belongs to: for a card, what is owed is negative.
  double AccountBalance(bool card) const;
};

// True with the first closing balance printed on the page, in reading order; the amount
// stands in the same element as the phrase or in the next one on its line, its marker after
// it. Read before the table search splits and joins the page's elements.
bool FindClosingBalance(const TPage& page, TPrintedBalance& balance);
// The same for the balance the period starts from ("Beginning balance", "Saldo anterior").
bool FindOpeningBalance(const TPage& page, TPrintedBalance& balance);
