/*
 * Picks the column whose title names a card number, then tallies how many transactions have a
 * digit in that column. CardNumberColumn gives the 0-based index of the first fitting title, or
 * -1. Count takes a negative FColumn to mean no such column and leaves both tallies alone.
 */
#include "statement/csv/cardcolumn.h"

#include "platform/textutil.h"
#include "statement/text/matchhelper.h"

namespace {

// Titles of a card's number column, matched whole after punctuation and blanks are removed.
const QString kCardNumberTitles = QStringLiteral(
    "\"CARD NO\",\"CARD NUMBER\",\"CARD NUM\",\"CARD\",\"CARD USED FOR TRANSACTION\",\"CARD USED\","
    "\"CARD MEMBER\",\"CREDIT CARD\",\"CREDIT CARD NUMBER\",\"CREDIT CARD NO\",\"CARDHOLDER NUMBER\",\"CARD LAST 4\",\"LAST 4 DIGITS\","
    "\"Kartennummer\",\"Karte\",\"Kreditkarte\",\"Kreditkartennummer\",\"Carta di credito\",\"Tarjeta\",\"Numero carta\",\"Numéro de carte\",\"Numéro carte\",\"Número de tarjeta\","
    "\"Número do cartão\",\"Kaartnummer\",\"Numer karty\",\"Номер карты\",\"Номер картки\",\"Kártyaszám\"");

bool HasDigit(const QString& s) {
  for (const QChar c : s)
    if (c >= u'0' && c <= u'9') return true;
  return false;
}

}  // namespace

int CardNumberColumn(const QStringList& names) {
  constexpr qsizetype kMaxTitle = 64;  // characters
  for (int i = 0; i < names.size(); ++i) {
    const QString title = Trim(names[i]);
    if (title.isEmpty() || title.size() > kMaxTitle) continue;
    // A debit card belongs to a bank account.
    if (AnsiUpperCase(title).contains(QStringLiteral("DEBIT"))) continue;
    if (TMatchHelper::Match(title, kCardNumberTitles, true)) return i;
  }
  return -1;
}

void TCardDecision::Count(const QStringList& fields) {
  if (FColumn < 0) return;
  ++FTransactions;
  // A row too short to reach the column still counts as a transaction. One ASCII digit is enough,
  // so a masked "****1234" counts as named.
  if (FColumn < fields.size() && HasDigit(fields[FColumn])) ++FNamed;
}
