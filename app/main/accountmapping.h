#pragma once
// The account mapping of the main window without its controls: one row per statement
// account, with the target account id and OFX account type the output will carry, and the
// choices remembered between runs.
//
// Remembered choices are keyed by the account itself (its type and label), not by the row
// it happens to stand in, so one statement's id is never proposed for another account that
// lands in the same row.

#include "statement/loading/statementreaders.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class TParsedAccount;
class TParsedTransaction;

struct TAccountMappingRow {
  TParsedAccount* Account = nullptr;  // not owned
  QString Label;
  QString AccountID;  // the proposal shown in the row's id box
  int TypeIndex = 0;  // position in AccountTypes()
};

class TAccountMapping {
 public:
  static constexpr int kMemorizedLimit = 10;

  const std::vector<TAccountMappingRow>& Rows() const { return FRows; }
  const QStringList& MemorizedAccounts() const { return FMemorizedAccounts; }
  const QStringList& MemorizedAccountMapping() const { return FMemorizedAccountMapping; }
  void SetMemorized(const QStringList& accounts, const QStringList& mapping);
  // The entries of every type box: "CHECKING", "SAVINGS", "CREDITCARD", ...
  static const QStringList& AccountTypes();

  // Forgets the rows (the accounts are gone); the remembered choices stay.
  void Clear();
  // Merges the accounts of transactions by label (letter case ignored): every transaction
  // moves to the first account seen with its label. Adds a row for every such account
  // that has none. profile is null when no delimited text is loaded. The number of rows
  // added.
  int UpdateAccountMapping(const std::vector<TParsedTransaction*>& transactions,
                           const TCSVProfileOutputs* profile);
  // Adds the row of A unless it has one; true when added.
  bool AddAccountMapping(TParsedAccount* A, const TCSVProfileOutputs* profile);

  // The user typed an id or chose a type in row n; out-of-range rows are ignored.
  void AccountIDChanged(int n, const QString& text);
  void AccountTypeChanged(int n, const QString& text);
  // After a conversion: target ids that differ from the statement's own go to the front
  // of the remembered ids, at most kMemorizedLimit of them.
  void MemorizeAccountMapping();

  // Empty when every account of the transactions list writes would get an id of its own,
  // written as it stands; otherwise one line naming the first account whose id cannot be
  // written, or the first two accounts that would share one (the accounting program would
  // merge them).
  static QString AccountIDProblem(const std::vector<TParsedTransaction*>& list);

  // The remembered-choice keys of an account: "A" + type name + "@" + label, "T@" + label.
  static QString IDKey(const TParsedAccount& A);
  static QString TypeKey(const TParsedAccount& A);

 private:
  QString Memorized(const QString& key) const;
  void Memorize(const QString& key, const QString& value);

  std::vector<TAccountMappingRow> FRows;
  QSet<const TParsedAccount*> FRowAccounts;  // the accounts of FRows
  QStringList FMemorizedAccounts;
  QStringList FMemorizedAccountMapping;
};
