#pragma once
// The review list of the main window without its control: one row per loaded transaction,
// the row's check mark (whether Convert takes it) and its cell texts. Filling a row applies
// the payee and memo options and the three mapping tables to the transaction itself, so
// what the list shows is what Convert writes.
//
// A rebuild keeps the check mark of every transaction that was already listed; only
// transactions new to the list come in checked, except those the statement marks as not
// yet posted. A clearing of the window (a new load) starts over with every row checked.

#include "app/main/mainoptions.h"
#include "statement/view/parsedtransactionview.h"

#include <QString>
#include <QStringList>

#include <unordered_set>
#include <vector>

class TParsedTransaction;

struct TReviewRow {
  TParsedTransaction* T = nullptr;  // not owned
  bool Checked = true;
  QStringList Cells;
};

class TReviewList {
 public:
  // Whether rows keep their cell texts; a conversion without a window shows no list and
  // needs only what filling a row does to its transaction.
  bool KeepCells = true;

  const std::vector<TReviewRow>& Rows() const { return FRows; }
  int Count() const { return static_cast<int>(FRows.size()); }

  // Forgets every row and every check mark.
  void Clear();
  // Rebuilds all rows from transactions, in order, numbering them from 1 (the
  // transaction's Row); check marks of transactions listed before are kept.
  void UpdateTransactionsView(const std::vector<TParsedTransaction*>& transactions,
                              const TMainOptions& options);
  // Fills every row again (check marks stay).
  void RepopulateItems(const TMainOptions& options);

  void SetChecked(int row, bool checked);
  // Negates the amount of the row's transaction and of each of its splits; fills it again.
  void ChangeSign(int row, const TMainOptions& options);

  // The transactions of the checked rows, sorted for output: by account, date, row.
  std::vector<TParsedTransaction*> PrepareTransactionList() const;

  // --- rules, usable without a list ---
  // Payee and memo from the raw texts by the options.
  static void ApplyPayeeMemoOptions(TParsedTransaction& T, const TMainOptions& options);
  // The options and the mapping tables applied to T and its splits.
  static void FillTransaction(TParsedTransaction& T, const TMainOptions& options);
  // The view texts of T, one per column.
  static QStringList RowCells(const TParsedTransaction& T);
  static void NegateAmounts(TParsedTransaction& T);

  // The year of every date written without one becomes newyear; dates whose text carries
  // its own year keep it, so a statement across New Year keeps its two years.
  static void AdjustYear(const std::vector<TParsedTransaction*>& transactions, int newyear);

  // Drops the rows of a mapping table that lack a key or a value.
  static void MappingCleanup(QStringList& table);
  // Keeps the first rule of each key (letter case ignored): a later one could never apply.
  static void KeepUniqueKeys(QStringList& table);
  // The row of keys other than row that holds key (letter case ignored); -1 when none does.
  static int FindKey(const QStringList& keys, const QString& key, int row);
  // Cleans the three tables, then appends an empty rule for every payee and category of the
  // transactions that has none yet, each collection sorted without regard to case.
  // optionsApplied: the payee and memo options were applied already (the rows were filled).
  static void FillPayeeCategoryMapping(const std::vector<TParsedTransaction*>& transactions,
                                       TMainOptions& options, bool optionsApplied = false);

  // Negative, 0 or positive as row a sorts before, with or after row b by a column of the
  // given kind; false in numeric when the column sorts by its text.
  static int CompareByColumn(const TParsedTransaction* a, const TParsedTransaction* b, TColumnKind kind,
                             bool& numeric);

 private:
  void Fill(TReviewRow& row, const TMainOptions& options);

  std::vector<TReviewRow> FRows;
  std::unordered_set<const TParsedTransaction*> FUnchecked;
  // Records not yet posted that the user checked.
  std::unordered_set<const TParsedTransaction*> FCheckedNotPosted;
};
