#pragma once
// The column keyword lists shared by the delimited-text reader and the PDF import, in
// comma notation for TMatchHelper. Duplicates inside a list are harmless and kept, since
// the lists are matched in order and the first hit wins.
//
// These are constants with static storage; read them from functions, not from the
// initialisers of other globals.

#include <QString>

extern const QString DateColumnMatches;         // date column titles, the full list
extern const QString DateColumnShortMatches;    // date column titles for starts-with matching
extern const QString DateColumnAltMatches;      // date column titles for contains matching
extern const QString CreditColumnMatches;       // credit (money in) column titles
extern const QString DebitColumnMatches;        // debit (money out) column titles
extern const QString AmountColumnMatches;       // signed amount column titles
extern const QString MoneyColumnMatches;        // debit, credit, amount and balance titles joined
extern const QString CheckColumnMatches;        // check or document number column titles
extern const QString DescriptionColumnMatches;  // description or memo column titles
extern const QString BalanceColumnMatches;      // running balance column titles
extern const QString PayeeColumnMatches;        // payee column titles
extern const QString IgnoredColumnMatches;      // titles of columns that are never mapped
extern const QString PostingStateColumnMatches;  // titles of a column saying whether a row is posted
extern const QString CurrencyColumnMatches;     // currency column titles
extern const QString AccountWordMatches;        // account words that disqualify a check-number title
extern const QString HeaderWordMatches;         // every title word that makes a line look like a header
