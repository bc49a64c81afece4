#pragma once
// The balances a statement prints hold its rows to account: each running balance is the
// one before it plus the rows between them, and the closing balance the opening one plus
// every row. The check reads a statement's rows against them once, after its tables are
// converted: it decides the sign of an amount the columns left open, and leaves out a line
// whose amount the balances show is no transaction (a limit granted, an amount reserved).

#include <vector>

class TParsedTransaction;

// One kept row of the statement, in the order printed.
struct TBalanceRow {
  TParsedTransaction* Transaction = nullptr;
  bool HasBalance = false;  // the row printed a running balance (the transaction's Balance)
  bool SignOpen = false;    // an unsigned amount that no column, marker or title signed
  bool SignByCard = false;  // an amount signed by the card bill's usual sign alone, no marker
  bool Left = false;        // set by the check: the row is no transaction
  bool Unread = false;      // a transaction whose amount could not be read
  // An undated line of a total word whose amount sums no rows above it: the balances around
  // it decide whether it is a transaction; the check clears the mark where they say it is.
  bool TotalLine = false;
  // A total line of a total word alone ("Summe", "Page total"): a page or table total far
  // more often than a booking, so it is left out unless the balances add up only with it.
  bool TotalAlone = false;
};

struct TBalanceFrame {
  bool OpeningFound = false;
  double Opening = 0;
  bool ClosingFound = false;
  double Closing = 0;
};

// Signs and leaves out rows as the balances say; the rows marked Left are to be dropped.
// Balances around a row whose amount could not be read decide nothing: without its amount
// they need not add up. A total line they do not decide keeps its mark, and its amount
// decides nothing either; one of a total word alone is left out instead.
void CheckAgainstBalances(std::vector<TBalanceRow>& rows, const TBalanceFrame& frame);
