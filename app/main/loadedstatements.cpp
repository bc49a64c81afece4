#include "app/main/loadedstatements.h"

#include "app/main/conversion.h"
#include "platform/filenames.h"
#include "platform/textutil.h"
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"

#include <QHash>

#include <algorithm>
#include <cmath>

void TLoadedStatements::Clear() {
  FRawBefore.clear();
  FParts.clear();
  FStarts.clear();
  FChosen.clear();
}

void TLoadedStatements::BeforeLoad() {
  FRawBefore.clear();
  for (const TParsedAccount* a : TParsedAccount::Accounts())
    if (a) FRawBefore.emplace(a, a->RawBalance());
}

void TLoadedStatements::AfterLoad(const QString& file, const std::vector<TParsedTransaction*>& transactions,
                                  std::size_t from) {
  if (from >= transactions.size()) return;
  FStarts.emplace_back(from, file);
  // The file's transactions by the account they went into, in the order met.
  std::vector<TParsedAccount*> order;
  std::unordered_map<TParsedAccount*, std::vector<TParsedTransaction*>> byAccount;
  for (std::size_t i = from; i < transactions.size(); ++i) {
    TParsedTransaction* t = transactions[i];
    if (!t || !t->Account()) continue;
    auto [it, added] = byAccount.try_emplace(t->Account());
    if (added) order.push_back(t->Account());
    it->second.push_back(t);
  }
  for (TParsedAccount* a : order) {
    const std::vector<TParsedTransaction*>& own = byAccount[a];
    TPart part;
    part.File = file;
    part.First = own.front();
    // An account an earlier file made keeps that file's raw balance unless this one gave
    // its own.
    const auto before = FRawBefore.find(a);
    const bool ownRaw = before == FRawBefore.end() || before->second != a->RawBalance();
    part.HasBalance = TConversion::ClosingBalance(ownRaw ? a->RawBalance() : QString(), own, part.Balance);
    for (const TParsedTransaction* t : own)
      if (!t->SplitPart()) part.LastDate = std::max(part.LastDate, t->Date());
    FParts.push_back(std::move(part));
  }
  FRawBefore.clear();
}

void TLoadedStatements::Resolve() {
  FChosen.clear();
  std::unordered_map<const TParsedAccount*, std::vector<std::size_t>> byAccount;
  std::vector<const TParsedAccount*> order;
  for (std::size_t i = 0; i < FParts.size(); ++i) {
    const TParsedAccount* a = FParts[i].First ? FParts[i].First->Account() : nullptr;
    if (!a) continue;
    auto [it, added] = byAccount.try_emplace(a);
    if (added) order.push_back(a);
    it->second.push_back(i);
  }
  for (const TParsedAccount* a : order) {
    const std::vector<std::size_t>& parts = byAccount[a];
    if (parts.size() < 2) continue;
    TChoice choice;
    bool found = false;
    for (std::size_t i : parts) {
      const TPart& p = FParts[i];
      if (!choice.Files.contains(p.File)) choice.Files.append(p.File);
      // The statement that ends latest closes the account; of two that end on one day the
      // one read later does.
      if (p.HasBalance && (!found || p.LastDate >= FParts[choice.Part].LastDate)) {
        choice.Part = i;
        found = true;
      }
    }
    if (found) FChosen.emplace(a, std::move(choice));
  }
}

bool TLoadedStatements::ChosenBalance(const TParsedAccount& account, double& value) const {
  const auto it = FChosen.find(&account);
  if (it == FChosen.end()) return false;
  value = FParts[it->second.Part].Balance;
  return true;
}

QString TLoadedStatements::SharedAccountsText() const {
  QStringList sentences;
  for (const TParsedAccount* a : TParsedAccount::Accounts()) {
    const auto it = a ? FChosen.find(a) : FChosen.end();
    if (it == FChosen.end() || it->second.Files.size() < 2) continue;
    QStringList names;
    for (const QString& f : it->second.Files) names.append(ExtractFileName(f));
    const QString last = names.takeLast();
    sentences.append(names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last +
                     QStringLiteral(" go into one account (") + a->AccountLabel() +
                     QStringLiteral("); its closing balance is that of ") +
                     ExtractFileName(FParts[it->second.Part].File) +
                     QStringLiteral(", whose transactions end latest."));
  }
  return sentences.join(u' ');
}

namespace {
// The last start at or before index; end for none.
template <typename Starts>
auto StartOf(const Starts& starts, std::size_t index) {
  const auto it = std::upper_bound(starts.begin(), starts.end(), index,
                                   [](std::size_t i, const auto& start) { return i < start.first; });
  return it == starts.begin() ? starts.end() : std::prev(it);
}
}  // namespace

QString TLoadedStatements::FileOf(std::size_t index) const {
  const auto it = StartOf(FStarts, index);
  return it == FStarts.end() ? QString() : it->second;
}

std::size_t TLoadedStatements::PlaceInFile(std::size_t index) const {
  const auto it = StartOf(FStarts, index);
  return index - (it == FStarts.end() ? 0 : it->first) + 1;
}

namespace {

// What makes two transactions of two files the same one: the day, the amount in cents, the
// statement's name and memo texts, the reference and the check number.
QString SamenessKey(const TParsedTransaction& t) {
  const auto day = static_cast<qint64>(std::floor(t.Date()));
  const auto cents = static_cast<qint64>(std::llround(t.Amount() * 100.0));
  const QChar sep(0x1F);
  return QString::number(day) + sep + QString::number(cents) + sep + t.RawName() + sep + t.RawMemo() + sep +
         t.Reference() + sep + t.CheckNum();
}

}  // namespace

std::vector<TRepeatedTransaction> TLoadedStatements::RepeatedTransactions(
    const std::vector<TParsedTransaction*>& transactions) const {
  std::vector<TRepeatedTransaction> repeated;
  if (FStarts.size() < 2) return repeated;
  // The transactions of the files before, by key, that no later file repeated yet.
  QHash<QString, std::vector<std::size_t>> earlier;
  for (std::size_t f = 0; f < FStarts.size(); ++f) {
    const std::size_t from = FStarts[f].first;
    const std::size_t to = f + 1 < FStarts.size() ? FStarts[f + 1].first : transactions.size();
    const QString& file = FStarts[f].second;
    QHash<QString, std::size_t> used;
    std::vector<std::pair<QString, std::size_t>> kept;
    for (std::size_t i = from; i < to && i < transactions.size(); ++i) {
      TParsedTransaction* t = transactions[i];
      if (!t || t->SplitPart() || t->IsUnreadable()) continue;
      const QString key = SamenessKey(*t);
      const auto it = earlier.constFind(key);
      std::size_t& n = used[key];
      if (it != earlier.constEnd() && n < it.value().size()) {
        const std::size_t original = it.value()[n];
        repeated.push_back({t, transactions[original], file, FileOf(original), i, original});
        ++n;
      } else {
        kept.emplace_back(key, i);
      }
    }
    for (auto& [key, i] : kept) earlier[key].push_back(i);
  }
  return repeated;
}
