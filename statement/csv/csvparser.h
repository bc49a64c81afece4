#pragma once
// Conversion of the data lines of a delimited statement into transactions, by a mapping
// profile that detection made or the user saved.

#include "statement/csv/csvconfig.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TParsedTransaction;

// Called for each data line with its 0-based index in the statement, the column names,
// its fields, the profile and the caller's label; the result is not used.
using TCSVRowCallback =
    std::function<bool(unsigned RowNumber, const QStringList& Header, const QStringList& Row,
                       const TCSVConfig& CSVConfig, const QString& aLabel)>;
// Called once with the column names.
using TCSVHeaderCallback = std::function<void(const QStringList& Header)>;

// Marker values of a debit/credit column.
extern const QString DebitMarkers;
extern const QString CreditMarkers;
// Values of a posting state column that mark a row as not yet posted.
extern const QString NotPostedMarkers;
// Descriptions that start one of these are balance and total lines, not transactions.
extern const QString BalanceTotalPhrases;
// A description or name that is one of these (digits aside) states a balance, a turnover or
// a total of the statement, dated and with an amount or not: never a transaction.
extern const QString StatedBalancePhrases;
// The same for a description that is only one of these words, on a line without a payee.
extern const QString StatedTotalWords;

// Converts the data lines (leading blank lines are removed from lines) into transactions
// appended to transactions, each owned by its account. header, when given, receives the
// column names. Either callback may be empty; without a list only the callbacks run.
// Returns the number of transactions appended. With releaseRead, each line read after the
// first transaction was made is freed (emptied in lines), so a caller that needs no second
// parse does not hold the whole text beside the transactions; a parse that makes none
// leaves every line as it was.
int ParseCSVLines(QStringList& lines, const TCSVConfig& config, QStringList* header,
                  std::vector<TParsedTransaction*>* transactions, const TCSVHeaderCallback& onHeader,
                  const TCSVRowCallback& onRow, const QString& label, bool releaseRead = false);
// Fills t from one line's fields; true when the line gave a transaction (a date, an amount
// or a quantity). Only a transaction that is kept is assigned to an account.
bool RowToTransaction(unsigned lineIndex, const QStringList& names, const QStringList& fields,
                      TParsedTransaction& t, const QString& label, const TCSVConfig& config);
// The trimmed field of the column named name (case ignored); empty when there is none.
QString GetFieldValue(const QString& name, const QStringList& names, const QStringList& fields);
// The same, telling whether the column exists.
bool TryGetFieldValue(const QString& name, const QStringList& names, const QStringList& fields,
                      QString& value);
