#pragma once
// A file that holds the statements of several accounts (a checking and a savings account,
// an account and its card) names each account above its own part: "Account number
// 000123456", "IBAN DE89 ...", "Kreditkarte 4111 XXXX XXXX 1234". Each part then gives a
// statement of its own, with its own id, type and balances.

#include <QString>
#include <vector>

#include "pdf/page/page.h"
#include "pdf/tables/closingbalance.h"

// Where something stands in the file: its page (from 0), then its top on that page.
struct TFilePlace {
  int Page = 0;
  int Top = 0;
  bool operator<(const TFilePlace& o) const { return Page != o.Page ? Page < o.Page : Top < o.Top; }
};

// An account named on a page.
struct TAccountMark {
  TFilePlace Place;
  QString Id;         // the number as printed, blanks left out
  bool Card = false;  // the words around it name a card
};

// A balance printed on a page, where it stands.
struct TBalanceAt {
  TFilePlace Place;
  TPrintedBalance Balance;
};

// Appends the accounts the page names, in reading order.
void FindAccountMarks(const TPage& page, int pageIndex, std::vector<TAccountMark>& marks);
// Appends every closing (or opening) balance the page prints, in reading order.
void FindBalancesAt(const TPage& page, int pageIndex, bool closing, std::vector<TBalanceAt>& balances);
// Appends every balance the page prints with its date ("Kontostand am 31.10.2025 800,00",
// "Solde au 30/04/2025 400,00"), in reading order. Such a line opens the period when printed
// above the rows and closes it when printed under them.
void FindDatedBalancesAt(const TPage& page, int pageIndex, std::vector<TBalanceAt>& balances);
