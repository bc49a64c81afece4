#pragma once
// The closing balance a statement prints ("New Balance $500.00", "Ending balance 2,866.65",
// "Neuer Kontostand 1.403,04"): the ledger balance of the account the import fills.

#include "pdf/page/page.h"

// True with the first closing balance printed on the page, in reading order; the amount
// stands in the same element as the phrase or in the next one on its line. Read before the
// table search splits and joins the page's elements.
bool FindClosingBalance(const TPage& page, double& balance);
// The same for the balance the period starts from ("Beginning balance", "Saldo anterior").
bool FindOpeningBalance(const TPage& page, double& balance);
