#include "app/main/reviewlist.h"

#include "platform/datetime.h"
#include "platform/textutil.h"
#include "statement/model/parsedtransaction.h"
#include "statement/model/transactioncomparer.h"
#include "statement/text/datehelper.h"
#include "statement/text/parsercommons.h"

#include <QSet>

#include <algorithm>
#include <cmath>

void TReviewList::Clear() {
  FRows.clear();
  FUnchecked.clear();
  FCheckedNotPosted.clear();
}

void TReviewList::UpdateTransactionsView(const std::vector<TParsedTransaction*>& transactions,
                                         const TMainOptions& options) {
  // Marks of transactions that left the list must not outlive them: a later transaction
  // may take the same address.
  std::unordered_set<const TParsedTransaction*> keep;
  std::unordered_set<const TParsedTransaction*> keepChecked;
  FRows.clear();
  FRows.reserve(transactions.size());
  for (std::size_t i = 0; i < transactions.size(); ++i) {
    TParsedTransaction* t = transactions[i];
    TParsedTransaction::PrefetchAhead(transactions, i);
    if (!t) continue;
    TReviewRow row;
    row.T = t;
    // An unreadable record is listed for the user to see, and never written.
    if (t->IsUnreadable()) row.Checked = false;
    // A record the statement marks as not yet posted comes in unchecked; the user may check it.
    if (!t->NotPosted().isEmpty()) {
      if (FCheckedNotPosted.count(t))
        keepChecked.insert(t);
      else
        row.Checked = false;
    }
    if (FUnchecked.count(t)) {
      row.Checked = false;
      keep.insert(t);
    }
    FRows.push_back(std::move(row));
    t->SetRow(static_cast<int>(FRows.size()));
    Fill(FRows.back(), options);
  }
  FUnchecked = std::move(keep);
  FCheckedNotPosted = std::move(keepChecked);
}

void TReviewList::RepopulateItems(const TMainOptions& options) {
  for (TReviewRow& row : FRows) Fill(row, options);
}

void TReviewList::SetChecked(int row, bool checked) {
  if (row < 0 || row >= Count()) return;
  TReviewRow& r = FRows[static_cast<std::size_t>(row)];
  if (checked && r.T && r.T->IsUnreadable()) return;
  r.Checked = checked;
  if (checked) {
    FUnchecked.erase(r.T);
    if (r.T && !r.T->NotPosted().isEmpty()) FCheckedNotPosted.insert(r.T);
  } else {
    FUnchecked.insert(r.T);
    FCheckedNotPosted.erase(r.T);
  }
}

void TReviewList::ChangeSign(int row, const TMainOptions& options) {
  if (row < 0 || row >= Count()) return;
  TReviewRow& r = FRows[static_cast<std::size_t>(row)];
  NegateAmounts(*r.T);
  Fill(r, options);
}

std::vector<TParsedTransaction*> TReviewList::PrepareTransactionList() const {
  std::vector<TParsedTransaction*> list;
  // Made once at its most: grown row by row, a million rows take some twenty blocks in turn,
  // each copied into the next.
  list.reserve(FRows.size());
  for (const TReviewRow& row : FRows) {
    if (row.Checked && row.T && !row.T->IsUnreadable()) list.push_back(row.T);
  }
  SortTransactions(list, TransactionComparer());
  return list;
}

void TReviewList::Fill(TReviewRow& row, const TMainOptions& options) {
  if (!row.T) return;
  FillTransaction(*row.T, options);
  if (KeepCells) row.Cells = RowCells(*row.T);
}

namespace {

// Payee and memo as the options make them from the raw texts: each as given to its setter
// (the Arg) and as the setter stores it, which the later steps read.
struct TPayeeMemo {
  QString MemoArg, Memo;
  QString PayeeArg, Payee;
};

// What ApplyPayeeMemoOptions leaves in the record, worked out without setting anything.
TPayeeMemo PayeeMemo(QString memo, QString name, const TParsedTransaction& T, const TMainOptions& options) {
  if (options.SwitchPayeeMemo) std::swap(memo, name);
  TPayeeMemo r;
  const auto setMemo = [&r](QString v) {
    r.Memo = TParsedTransaction::NormalizedText(v);
    r.MemoArg = std::move(v);
  };
  const auto setPayee = [&r](QString v) {
    r.Payee = TParsedTransaction::NormalizedText(v);
    r.PayeeArg = std::move(v);
  };
  setMemo(memo);
  if (!name.isEmpty()) {
    setPayee(std::move(name));
  } else if (options.AllowEmptyName) {
    setPayee(QString());
  } else {
    setPayee(CleanPayee(r.Memo));
  }
  if (memo.isEmpty() && options.DuplicateMemoPayee) setMemo(r.Payee);
  if (r.Memo.isEmpty()) {
    const QString reference = T.Reference();
    if (!reference.isEmpty()) setMemo(QStringLiteral("Reference ") + reference);
  }
  if (r.Payee.isEmpty() && !options.AllowEmptyName) {
    const QString check = T.CheckNum();
    setPayee(check.isEmpty() ? QStringLiteral("No payee") : QStringLiteral("CHECK ") + check);
  }
  return r;
}

}  // namespace

void TReviewList::ApplyPayeeMemoOptions(TParsedTransaction& T, const TMainOptions& options) {
  QString rawMemo, rawName, rawCategory;
  T.FillSourceTexts(rawMemo, rawName, rawCategory);
  const TPayeeMemo r = PayeeMemo(std::move(rawMemo), std::move(rawName), T, options);
  T.SetMemo(r.MemoArg);
  T.SetPayee(r.PayeeArg);
}

void TReviewList::FillTransaction(TParsedTransaction& T, const TMainOptions& options) {
  // Everything is worked out from the raw texts first and set at once, so a record's texts
  // are packed again once per fill, and not at all when the fill changes none of them.
  QString rawMemo, rawName, rawCategory;
  T.FillSourceTexts(rawMemo, rawName, rawCategory);
  const TPayeeMemo r = PayeeMemo(std::move(rawMemo), std::move(rawName), T, options);
  QString mappedPayee = ApplyReplacementRules(r.Payee, options.PayeeMapping, r.Payee, false);
  // Without a payee rule the mapped payee is the payee itself, normalised already.
  if (!mappedPayee.isSharedWith(r.Payee)) mappedPayee = TParsedTransaction::NormalizedText(mappedPayee);
  const QString c = ApplyReplacementRules(r.Payee, options.PayeeCategoryMapping, rawCategory, true);
  T.SetFilledTexts(r.Memo, r.Payee, mappedPayee,
                   ApplyReplacementRules(rawCategory, options.CategoryMapping, c, true));
  for (const auto& split : T.Splits()) {
    split->SetMappedCategory(ApplyReplacementRules(split->RawJustCategory(), options.CategoryMapping,
                                                   split->RawJustCategory(), true));
  }
}

QStringList TReviewList::RowCells(const TParsedTransaction& T) {
  QStringList cells;
  TParsedTransactionView::CSVRow(T, false, cells);
  if (T.IsUnreadable() && !cells.isEmpty()) {
    // The date cell says what could not be read; without a date column, the first cell.
    int column = TParsedTransactionView::ColumnIndex(TColumnKind::Date);
    if (column < 0 || column >= cells.size()) column = 0;
    cells[column] = QStringLiteral("Unreadable: ") + T.Unreadable();
  } else if (!T.NotPosted().isEmpty()) {
    // The memo cell says why the row is unchecked; the date stays as the statement gave it.
    int column = TParsedTransactionView::ColumnIndex(TColumnKind::Memo);
    if (column >= 0 && column < cells.size()) {
      const QString memo = cells[column];
      cells[column] = QStringLiteral("Not yet posted (") + T.NotPosted() + u')' +
                      (memo.isEmpty() ? QString() : QStringLiteral(": ") + memo);
    }
  }
  return cells;
}

void TReviewList::NegateAmounts(TParsedTransaction& T) {
  T.SetAmount(-T.Amount());
  for (const auto& split : T.Splits()) split->SetAmount(-split->Amount());
}

void TReviewList::AdjustYear(const std::vector<TParsedTransaction*>& transactions, int newyear) {
  for (TParsedTransaction* t : transactions) {
    if (!t || t->Date() == 0) continue;
    // A text that reads as a date only with its own year carries one: keep it.
    TDateTime own = 0;
    if (!t->RawDate().isEmpty() && TDateHelper::ConvertDate(t->RawDate(), own, -1)) continue;
    if (t->RawDate().isEmpty()) continue;
    int y, m, d;
    DecodeDate(t->Date(), y, m, d);
    if (m == 2 && d == 29 && !IsLeapYear(newyear)) d = 28;
    TDateTime day = 0;
    if (!TryEncodeDate(newyear, m, d, day)) continue;
    t->SetDate(day + TimeOf(t->Date()));
  }
  DefaultYear = newyear;
}

void TReviewList::MappingCleanup(QStringList& table) {
  table.erase(std::remove_if(table.begin(), table.end(),
                             [](const QString& line) {
                               const qsizetype eq = line.indexOf(u'=');
                               return eq <= 0 || eq + 1 >= line.size() || Trim(line.left(eq)).isEmpty();
                             }),
              table.end());
}

void TReviewList::KeepUniqueKeys(QStringList& table) {
  QSet<QString> seen;
  seen.reserve(table.size());
  table.erase(std::remove_if(table.begin(), table.end(),
                             [&seen](const QString& line) {
                               const qsizetype eq = line.indexOf(u'=');
                               const QString key = AnsiUpperCase(Trim(eq < 0 ? line : line.left(eq)));
                               // Rows without a key are the clean-up's to drop.
                               if (key.isEmpty()) return false;
                               if (seen.contains(key)) return true;
                               seen.insert(key);
                               return false;
                             }),
              table.end());
}

int TReviewList::FindKey(const QStringList& keys, const QString& key, int row) {
  const QString wanted = AnsiUpperCase(Trim(key));
  if (wanted.isEmpty()) return -1;
  for (int i = 0; i < keys.size(); ++i) {
    if (i != row && AnsiUpperCase(Trim(keys[i])) == wanted) return i;
  }
  return -1;
}

namespace {

// The keys of a table, upper-cased, for lookups that stay fast on statements with many payees.
QSet<QString> KeySet(const QStringList& table) {
  QSet<QString> keys;
  keys.reserve(table.size());
  for (const QString& line : table) {
    const qsizetype eq = line.indexOf(u'=');
    keys.insert(AnsiUpperCase(eq < 0 ? line : line.left(eq)));
  }
  return keys;
}

// Appends "key=" for every key the table lacks (letter case ignored), each once.
void AppendMissing(QStringList& table, const QStringList& keys) {
  QSet<QString> known = KeySet(table);
  for (const QString& k : keys) {
    const QString upper = AnsiUpperCase(k);
    if (known.contains(upper)) continue;
    known.insert(upper);
    table.append(k + u'=');
  }
}

// Keys of a mapping row cannot hold "=", which ends the key.
QString AsKey(const QString& s) { return QString(s).replace(u'=', u' '); }

void SortNoCase(QStringList& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
}

}  // namespace

void TReviewList::FillPayeeCategoryMapping(const std::vector<TParsedTransaction*>& transactions,
                                           TMainOptions& options, bool optionsApplied) {
  MappingCleanup(options.CategoryMapping);
  MappingCleanup(options.PayeeCategoryMapping);
  MappingCleanup(options.PayeeMapping);
  // Each text once: a later copy of a key sorts after the first one and would be skipped
  // as known, so leaving it out changes nothing but the cost of a long statement.
  QStringList payees, categories;
  QSet<QString> seenPayees, seenCategories;
  const auto collect = [](const QString& text, QStringList& list, QSet<QString>& seen) {
    if (text.isEmpty()) return;
    QString key = AsKey(text);
    if (seen.contains(key)) return;
    seen.insert(key);
    list.append(std::move(key));
  };
  for (TParsedTransaction* t : transactions) {
    if (!t) continue;
    if (!optionsApplied) ApplyPayeeMemoOptions(*t, options);
    collect(t->Payee(), payees, seenPayees);
    collect(t->RawJustCategory(), categories, seenCategories);
  }
  SortNoCase(payees);
  SortNoCase(categories);
  AppendMissing(options.PayeeCategoryMapping, payees);
  AppendMissing(options.PayeeMapping, payees);
  AppendMissing(options.CategoryMapping, categories);
}

int TReviewList::CompareByColumn(const TParsedTransaction* a, const TParsedTransaction* b, TColumnKind kind,
                                 bool& numeric) {
  numeric = true;
  if (!a || !b) return 0;
  auto sign = [](double x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); };
  switch (kind) {
    case TColumnKind::Date:
      return sign(a->Date() - b->Date());
    case TColumnKind::Amount:
      return sign(a->Amount() - b->Amount());
    case TColumnKind::Withdrawal:
      return sign(a->AmountOut() - b->AmountOut());
    case TColumnKind::Deposit:
      return sign(a->AmountIn() - b->AmountIn());
    case TColumnKind::RowNumber:
      return sign(double(a->Row()) - double(b->Row()));
    default:
      numeric = false;
      return 0;
  }
}
