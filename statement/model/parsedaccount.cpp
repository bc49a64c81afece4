#include "statement/model/parsedaccount.h"

#include "statement/model/security.h"
#include "statement/text/matchhelper.h"

#include "platform/clock.h"
#include "platform/textutil.h"

#include <QHash>

#include <algorithm>
#include <iterator>

namespace {

// Base of the number part of ListID.
constexpr std::int64_t kListIdBase = 10000000;

// The account registry (non-owning, creation order) and the store that owns the accounts
// made with TParsedAccount::Create. Held on the heap and emptied by FreeAccounts, so no
// account is destroyed by a static destructor after other units are gone.
struct AccountStore {
  std::vector<TParsedAccount*> registry;
  std::vector<std::unique_ptr<TParsedAccount>> owned;
  // Accounts made so far in this process; numbers ListID so that it never repeats.
  std::int64_t serial = 0;
  // Whether any account was given a parent since the store was last emptied: only then
  // must a destroyed account be looked for among the others' parents.
  bool parentLinks = false;
  // The registry's accounts by label, each list in creation order: the readers look an
  // account up by label for every row, and a walk over all accounts made that quadratic
  // in the number of accounts.
  QHash<QString, std::vector<TParsedAccount*>> byLabel;
};

AccountStore& Store() {
  static AccountStore* store = new AccountStore;
  return *store;
}

constexpr std::size_t npos = static_cast<std::size_t>(-1);

}  // namespace

TParsedAccount::TParsedAccount() {
  AccountStore& store = Store();
  store.registry.push_back(this);
  // The number counts every account ever made rather than the registry's size: after an
  // account is destroyed the size falls back, and two accounts made within one
  // millisecond would otherwise share a ListID and have their transactions interleaved
  // when the output is sorted by account.
  ++store.serial;
  FSerial = store.serial;
  FListID = IntToStr(store.serial + kListIdBase) + u'-' + IntToStr(static_cast<std::int64_t>(GetTickCount()));
  FIndexed = true;
  FIndexedLabel = AccountLabel();
  store.byLabel[FIndexedLabel].push_back(this);
}

namespace {
void Unfile(QHash<QString, std::vector<TParsedAccount*>>& byLabel, const QString& label, TParsedAccount* a) {
  auto it = byLabel.find(label);
  if (it == byLabel.end()) return;
  std::vector<TParsedAccount*>& list = it.value();
  list.erase(std::remove(list.begin(), list.end(), a), list.end());
  if (list.empty()) byLabel.erase(it);
}
}  // namespace

void TParsedAccount::Reindex() {
  if (!FIndexed) return;
  QString label = AccountLabel();
  if (label == FIndexedLabel) return;
  auto& byLabel = Store().byLabel;
  Unfile(byLabel, FIndexedLabel, this);
  std::vector<TParsedAccount*>& list = byLabel[label];
  // Kept in creation order, which is the registry's: the first is the one a walk finds.
  const auto at = std::upper_bound(list.begin(), list.end(), this,
                                   [](const TParsedAccount* x, const TParsedAccount* y) { return x->FSerial < y->FSerial; });
  list.insert(at, this);
  FIndexedLabel = std::move(label);
}

void TParsedAccount::SetAccountName(const QString& v) {
  FAccountName = v;
  Reindex();
}

void TParsedAccount::SetAccountID(const QString& v) {
  FAccountID = v;
  Reindex();
}

void TParsedAccount::SetAccountType(std::uint8_t v) {
  FAccountType = v;
  Reindex();
}

TParsedAccount::~TParsedAccount() {
  // Last first. What this account owns is destroyed; what it only lists (split lines,
  // transactions owned elsewhere) is let go, so each transaction is destroyed once.
  while (!FTransactions.empty()) {
    TParsedTransaction* t = FTransactions.back();
    std::unique_ptr<TParsedTransaction> owned = std::move(FOwned.back());
    FTransactions.pop_back();
    FOwned.pop_back();
    t->FAccount = nullptr;
    owned.reset();
  }
  AccountStore& store = Store();
  if (FIndexed) Unfile(store.byLabel, FIndexedLabel, this);
  auto& registry = store.registry;
  // Accounts are mostly destroyed newest first (a reader dropping the account it just made,
  // FreeAccounts emptying the store), so the search starts at the end: a file of 100,000
  // accounts is then freed in linear time.
  if (auto it = std::find(registry.rbegin(), registry.rend(), this); it != registry.rend())
    registry.erase(std::next(it).base());
  // Children refer to their parent without owning it.
  if (store.parentLinks) {
    for (TParsedAccount* a : registry)
      if (a->FParentAccount == this) a->FParentAccount = nullptr;
    for (const auto& a : store.owned)
      if (a && a->FParentAccount == this) a->FParentAccount = nullptr;
  }
  for (const TAccountNotify& notify : FNotifiers)
    if (notify) notify(this);
}

TParsedAccount* TParsedAccount::Create() {
  AccountStore& store = Store();
  store.owned.push_back(std::make_unique<TParsedAccount>());
  return store.owned.back().get();
}

bool TParsedAccount::Free(TParsedAccount* a) {
  if (!a) return false;
  auto& owned = Store().owned;
  for (std::size_t i = owned.size(); i-- > 0;) {
    if (owned[i].get() == a) {
      std::unique_ptr<TParsedAccount> doomed = std::move(owned[i]);
      owned.erase(owned.begin() + static_cast<std::ptrdiff_t>(i));
      doomed.reset();
      return true;
    }
  }
  return false;
}

void TParsedAccount::SetAccountRawType(const QString& v) {
  FAccountRawType = Trim(v);
  FAccountType = GetAccountType(FAccountRawType);
  Reindex();
}

void TParsedAccount::SetTargetAccountRawType(const QString& v) {
  FTargetAccountRawType = Trim(v);
  FTargetAccountType = GetAccountType(FTargetAccountRawType);
}

void TParsedAccount::AddViewNotify(TAccountNotify notify) { FNotifiers.push_back(std::move(notify)); }

std::size_t TParsedAccount::IndexOf(const TParsedTransaction* t) const {
  const std::size_t n = FTransactions.size();
  if (n == 0 || t->FAccount != this) return npos;
  // Removals only ever move entries towards the front, so search down from the hint first.
  const std::size_t hint = std::min<std::size_t>(t->FListHint, n - 1);
  for (std::size_t i = hint + 1; i-- > 0;)
    if (FTransactions[i] == t) return i;
  for (std::size_t i = hint + 1; i < n; ++i)
    if (FTransactions[i] == t) return i;
  return npos;
}

void TParsedAccount::Append(TParsedTransaction* t, std::unique_ptr<TParsedTransaction> owned) {
  FTransactions.push_back(t);
  FOwned.push_back(std::move(owned));
  t->FAccount = this;
  t->FListHint = static_cast<std::uint32_t>(FTransactions.size() - 1);
  UpdateMinMaxDateForTransaction(t);
}

void TParsedAccount::ReserveMore(std::size_t count) {
  const std::size_t wanted = FTransactions.size() + count;
  if (wanted <= FTransactions.capacity()) return;
  FTransactions.reserve(wanted);
  FOwned.reserve(wanted);
}

std::unique_ptr<TParsedTransaction> TParsedAccount::Unlist(std::size_t index) {
  TParsedTransaction* t = FTransactions[index];
  // An account emptied keeps the range of what it held last.
  if (FTransactions.size() == 1) EnsureDateRange();
  std::unique_ptr<TParsedTransaction> owned = std::move(FOwned[index]);
  FTransactions.erase(FTransactions.begin() + static_cast<std::ptrdiff_t>(index));
  FOwned.erase(FOwned.begin() + static_cast<std::ptrdiff_t>(index));
  t->FAccount = nullptr;
  const TDateTime d = t->Date();
  if (!FTransactions.empty() && d != 0 && (d == FMinDate || d == FMaxDate)) FDateRangeStale = true;
  return owned;
}

TParsedTransaction* TParsedAccount::AddTransaction(std::unique_ptr<TParsedTransaction> t) {
  if (!t) return nullptr;
  TParsedTransaction* raw = t.get();
  if (raw->FAccount == this) {
    // Listed here already without being owned: the entry takes the ownership.
    const std::size_t index = IndexOf(raw);
    if (index != npos) FOwned[index] = std::move(t);
    return raw;
  }
  if (TParsedAccount* other = raw->FAccount) {
    const std::size_t index = other->IndexOf(raw);
    if (index != npos) other->Unlist(index).release();  // that entry did not own it
  }
  Append(raw, std::move(t));
  return raw;
}

void TParsedAccount::AddTransaction(TParsedTransaction* t) {
  if (!t || t->FAccount == this) return;
  std::unique_ptr<TParsedTransaction> owned;
  if (TParsedAccount* other = t->FAccount) {
    // A transaction stands in one account's list at a time; moving it carries the
    // ownership along, so destroying either account can never free it twice.
    const std::size_t index = other->IndexOf(t);
    if (index != npos) owned = other->Unlist(index);
  }
  Append(t, std::move(owned));
}

std::unique_ptr<TParsedTransaction> TParsedAccount::RemoveTransaction(TParsedTransaction* t) {
  if (!t) return nullptr;
  const std::size_t index = IndexOf(t);
  if (index == npos) return nullptr;
  return Unlist(index);
}

void TParsedAccount::UpdateMinMaxDateForTransaction(const TParsedTransaction* t) {
  // A stale range is recomputed from the whole list, this transaction included.
  if (FDateRangeStale) return;
  const TDateTime d = t->Date();
  // 0 means "no date": a transaction not dated yet must not pull the range back to 1899,
  // after which the next dated one would replace the real start of the range.
  if (d == 0) return;
  if (FMinDate == 0 || FMinDate > d) FMinDate = d;
  if (d > FMaxDate) FMaxDate = d;
}

void TParsedAccount::RefreshMinMaxDate() {
  FDateRangeStale = false;
  FMinDate = 0;
  FMaxDate = 0;
  for (const TParsedTransaction* t : FTransactions) UpdateMinMaxDateForTransaction(t);
}

void TParsedAccount::EnsureDateRange() const {
  if (!FDateRangeStale) return;
  const_cast<TParsedAccount*>(this)->RefreshMinMaxDate();
}

QString TParsedAccount::GetAccountLabel(const QString& name, const QString& id, const QString& rawType) {
  if (!name.isEmpty() && !id.isEmpty()) return name + u':' + id;
  if (!id.isEmpty()) return id;
  if (!name.isEmpty()) return name;
  if (!rawType.isEmpty()) return rawType;
  return QStringLiteral("Default");
}

QString TParsedAccount::AccountLabel() const {
  const QString label = GetAccountLabel(FAccountName, FAccountID, FAccountRawType);
  if (label.isEmpty() && FAccountType == 0) return QStringLiteral("Default");
  return label;
}

QString TParsedAccount::GetAccountID() const {
  if (FAccountID.isEmpty()) return FSubAccountID;
  if (!FSubAccountID.isEmpty() && FSubAccountID != FAccountID) return FAccountID + u'-' + FSubAccountID;
  return FAccountID;
}

QString TParsedAccount::FinalAccountID() const {
  return FTargetAccountID.isEmpty() ? GetAccountID() : FTargetAccountID;
}

QString TParsedAccount::FinalAccountName() const {
  return FTargetAccountName.isEmpty() ? FAccountName : FTargetAccountName;
}

QString TParsedAccount::FinalAccountRawType() const {
  return FTargetAccountRawType.isEmpty() ? FAccountRawType : FTargetAccountRawType;
}

std::uint8_t TParsedAccount::FinalAccountType() const {
  return FTargetAccountRawType.isEmpty() ? FAccountType : FTargetAccountType;
}

std::uint8_t TParsedAccount::GetAccountType(const QString& text) {
  const QString u = AnsiUpperCase(text);
  // The keyword tests ignore blanks and punctuation ("Credit Card", "Checking Account");
  // the plain word tests look at the upper-cased text as it stands.
  if (TMatchHelper::Match(u, QStringLiteral("\"BANK\",\"CHECKING\",\"CHEQUING\",\"CREDITUNION\""), false,
                          true))
    return atBank;
  if (u.contains(QStringLiteral("CASH"))) return atCash;
  if (u.contains(QStringLiteral("INVOICE"))) return atInvoice;
  if (u.contains(QStringLiteral("BILL"))) return atBill;
  if (u.contains(QStringLiteral("CREDITLINE"))) return atCreditLine;
  if (u.contains(QStringLiteral("SAVING"))) return atSavings;
  if (TMatchHelper::Match(u, QStringLiteral("\"INVST\",\"INVESTMENT\",\"401k\""), false, true))
    return atInvestment;
  if (TMatchHelper::Match(
          u, QStringLiteral("\"CREDITCARD\",\"CCARD\",\"VISA\",\"MASTER\",\"AMERICANEXPRESS\""), false, true))
    return atCreditCard;
  return atNone;
}

QString TParsedAccount::GetAccountRawType(std::uint8_t code) {
  switch (code) {
    case atBank:
      return QStringLiteral("CHECKING");
    case atCreditCard:
      return QStringLiteral("CREDITCARD");
    case atCash:
      return QStringLiteral("CASH");
    case atInvestment:
      return QStringLiteral("INVESTMENT");
    case atAsset:
      return QStringLiteral("ASSET");
    case atLiability:
      return QStringLiteral("LIABILITY");
    case atCreditLine:
      return QStringLiteral("CREDITLINE");
    case atSavings:
      return QStringLiteral("SAVING");
    default:
      return QStringLiteral("UNKNOWN");
  }
}

const std::vector<TParsedAccount*>& TParsedAccount::Accounts() { return Store().registry; }

TParsedAccount* TParsedAccount::FindOrCreateAccount(const QString& label) {
  if (TParsedAccount* a = FirstLabelled(label)) return a;
  return Create();
}

TParsedAccount* TParsedAccount::FirstLabelled(const QString& label) {
  const auto& byLabel = Store().byLabel;
  const auto it = byLabel.constFind(label);
  return it == byLabel.constEnd() || it.value().empty() ? nullptr : it.value().front();
}

void TParsedAccount::ClearAccounts() {
  AccountStore& store = Store();
  for (TParsedAccount* a : store.registry) a->FIndexed = false;
  store.registry.clear();
  store.byLabel.clear();
}

TParsedAccount* TParsedAccount::AssignParentAccount(const QString& label, const QString& fileName) {
  TParsedAccount* parent = FirstLabelled(label);
  if (!parent) {
    parent = Create();
    parent->SetFileName(fileName);
  }
  // An account cannot be its own parent; the label would otherwise find this very account.
  if (parent != this) {
    FParentAccount = parent;
    Store().parentLinks = true;
  }
  return parent;
}

void TParsedAccount::FreeAccounts() {
  FreeSecurityList();
  AccountStore& store = Store();
  while (!store.owned.empty()) {
    std::unique_ptr<TParsedAccount> doomed = std::move(store.owned.back());
    store.owned.pop_back();
    doomed.reset();
  }
  for (TParsedAccount* a : store.registry) a->FIndexed = false;
  store.registry.clear();
  store.byLabel.clear();
  store.parentLinks = false;
}

void TParsedAccount::ApplyBalance(bool fromBeginning, bool backwards) {
  double value = 0;
  if (TryStrToFloat(FRawBalance, value))
    FBalance = value;
  else
    value = FBalance;
  if (fromBeginning) {
    for (TParsedTransaction* t : FTransactions) {
      t->SetComputedBalance(value);
      const double move = t->Amount() * t->Rate();
      value = backwards ? value - move : value + move;
    }
  } else {
    for (auto it = FTransactions.rbegin(); it != FTransactions.rend(); ++it) {
      TParsedTransaction* t = *it;
      t->SetComputedBalance(value);
      const double move = t->AmountIn() - t->AmountOut();
      value = backwards ? value + move : value - move;
    }
  }
}

void TParsedAccount::PopulateSecurities() {
  for (TParsedTransaction* t : FTransactions) t->PopulateSecurityById();
}
