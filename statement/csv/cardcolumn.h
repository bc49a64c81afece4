#pragma once
// Whether a delimited statement is a card account's: it has a column of the card's number
// ("Card No.", "Numero carta", "Номер карты"), filled on every transaction, as card
// exports have and bank account exports do not (a debit card's column stays empty on
// transfers and deposits, and is titled as a debit card's).

#include <QString>
#include <QStringList>

// The index of the column whose title names a card's number, or -1.
int CardNumberColumn(const QStringList& names);

// Counts the transactions of one file and those whose card column holds a number.
class TCardDecision {
 public:
  explicit TCardDecision(const QStringList& names) : FColumn(CardNumberColumn(names)) {}
  bool HasColumn() const { return FColumn >= 0; }
  // One transaction's fields.
  void Count(const QStringList& fields);
  // True when every transaction counted names its card.
  bool IsCard() const { return FColumn >= 0 && FTransactions > 0 && FNamed == FTransactions; }

 private:
  int FColumn = -1;
  long long FTransactions = 0;
  long long FNamed = 0;
};
