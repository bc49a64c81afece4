#pragma once
// What each file of a selection brought into the session's list: where its transactions
// start, and for each account it went into its own closing balance and its last date. With
// it the session tells which files share one account (its balance is then that of the
// statement that ends latest, not of the file read last) and which transactions a file
// repeats from an earlier one (the same statement saved under two names).

#include "platform/clock.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <unordered_map>
#include <vector>

class TParsedAccount;
class TParsedTransaction;

// A transaction that an earlier file of the selection holds too: same day, amount, name and
// reference.
struct TRepeatedTransaction {
  TParsedTransaction* Repeat = nullptr;
  const TParsedTransaction* Original = nullptr;
  QString RepeatFile;
  QString OriginalFile;
  std::size_t RepeatIndex = 0;    // in the session's list
  std::size_t OriginalIndex = 0;
};

class TLoadedStatements {
 public:
  void Clear();
  // Before a file is read: notes the raw balance of every account there is, so a balance
  // the file does not give is never taken for its own.
  void BeforeLoad();
  // After a file is read: transactions[from, end) are the file's.
  void AfterLoad(const QString& file, const std::vector<TParsedTransaction*>& transactions, std::size_t from);

  // Works out, for every account that more than one statement went into, the statement
  // whose transactions end latest. Run after the accounts were merged by label.
  void Resolve();
  // That statement's closing balance; false when the account has only one statement, or
  // the one that ends latest with a balance gives none.
  bool ChosenBalance(const TParsedAccount& account, double& value) const;
  // One sentence per account that several files went into, naming them and the file whose
  // balance it takes; empty when no two files share an account.
  QString SharedAccountsText() const;

  // The transactions of each file that an earlier file of the selection holds too, one for
  // one: a file holding a payment twice repeats it only where the earlier file has it twice.
  std::vector<TRepeatedTransaction> RepeatedTransactions(const std::vector<TParsedTransaction*>& transactions) const;
  // The file transactions[index] came from; empty when none was noted.
  QString FileOf(std::size_t index) const;
  // Its place among the transactions of that file, from 1.
  std::size_t PlaceInFile(std::size_t index) const;

 private:
  struct TPart {
    QString File;
    const TParsedTransaction* First = nullptr;  // finds the account the part went into
    bool HasBalance = false;
    double Balance = 0;
    TDateTime LastDate = 0;
  };
  struct TChoice {
    std::size_t Part = 0;
    QStringList Files;  // the files the account's statements came from, in load order
  };
  std::unordered_map<const TParsedAccount*, QString> FRawBefore;
  std::vector<TPart> FParts;
  // Where each file's transactions start in the list, in load order.
  std::vector<std::pair<std::size_t, QString>> FStarts;
  std::unordered_map<const TParsedAccount*, TChoice> FChosen;
};
