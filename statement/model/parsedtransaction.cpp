/*
 * Fills, links and destroys the records of single statement transactions. Texts pass through
 * punctuation clean-up and go into one compact text store; rarer fields live in a separate extras
 * block, and split links in another. A record has at most one owner, a parent record or an
 * account, while the account it is listed in may be a different matter: a split line is owned by
 * its parent yet stands in an account's list. Moving and freeing therefore first take ownership
 * from the owner, and the destructor then clears the listing.
 */
#include "statement/model/parsedtransaction.h"

#include "statement/model/parsedaccount.h"
#include "statement/model/security.h"
#include "statement/text/matchhelper.h"
#include "statement/text/parsercommons.h"

#include "platform/pictureformat.h"
#include "platform/textutil.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Payees that are only a generic bank phrase; the memo then says who was paid.
const QString kGenericPayeePhrases = QStringLiteral(
    "\"DEBIT PURCHASE\",\"DEBIT CARD PURCHASE\",\"Mobile Purchase Sign Based\",\"DEBIT PIN PURCHASE\","
    "\"POS PURCHASE\",\"BILL PAYMENT\",\"ACH ELECTRONIC CREDIT\",\"OTHER DECREASE\",\"INCOMING WIRE "
    "TRANSFER\"");
// Small card purchases at these merchants are money out.
const QString kSmallPurchaseMerchants = QStringLiteral("\"STARBUCKS\",\"DONALDS\",\"SHELL\",\"EXXO\"");
// A card payment ("PAYMENT - THANK YOU") is money in on a card statement.
const QString kPaymentThanks = QStringLiteral("\"PAYMENTTHANK\"");
// Below this magnitude a merchant purchase counts as a small one.
constexpr double kSmallPurchaseLimit = 200.0;

// NormalizePunctuation only ever changes a text holding one of these code units; most
// statement texts hold none, and skipping them keeps big loads cheap.
QString Normalized(const QString& s) {
  // A first pass many units at a time rules out most texts.
  if (!MayNeedPunctuationChange(s)) return s;
  // QChar holds a single UTF-16 code unit, so the text can be read as char16_t. The four units
  // looked for lie outside the surrogate range, so a match is never half of a longer character.
  const char16_t* u = reinterpret_cast<const char16_t*>(s.constData());
  const qsizetype n = s.size();
  for (qsizetype i = 0; i < n; ++i)
    if (u[i] == u'&' || u[i] == 0x00B7 || u[i] == 0x2022 || u[i] == 0x2018) return NormalizePunctuation(s);
  return s;
}

// Repeats because one pass only halves a run: four blanks become two, then one. A single replace
// would leave double blanks behind in any run longer than two.
QString CollapseDoubleBlanks(QString s) {
  while (s.contains(QStringLiteral("  "))) s.replace(QStringLiteral("  "), QStringLiteral(" "));
  return s;
}

}  // namespace

TParsedTransaction::TParsedTransaction() = default;

// One shared empty string that lives until shut-down, so a function returning a reference has
// something lasting to refer to when there is no text.
const QString& TParsedTransaction::EmptyText() {
  static const QString empty;
  return empty;
}

// The shared empty list to refer to when a record has no split lines, so that no list need be made
// just to be read.
const std::vector<std::unique_ptr<TParsedTransaction>>& TParsedTransaction::NoSplits() {
  static const std::vector<std::unique_ptr<TParsedTransaction>> none;
  return none;
}

// Works for every kind of owner because ownership has been settled by the time it runs; what
// remains is to drop the split lines and the account's listing.
TParsedTransaction::~TParsedTransaction() {
  // Split lines first: each one leaves whatever account it stands in.
  while (SplitList() && !SplitList()->empty()) {
    // The line is taken out of the list and cut from its parent before it dies, so its own
    // destructor never sees a half-destroyed parent. The list is shorter on each pass, which ends
    // the loop.
    std::unique_ptr<TParsedTransaction> split = std::move(SplitList()->back());
    SplitList()->pop_back();
    split->FSplitLinks->Owner = nullptr;
    split.reset();
  }
  if (FAccount) {
    // Destroyed by its parent or its outside owner; the account only listed it.
    std::unique_ptr<TParsedTransaction> entry = FAccount->RemoveTransaction(this);
    // Should the account still have owned this record, the pointer handed back refers to the
    // object being destroyed right now. Letting it go without deleting prevents a second
    // destruction.
    entry.release();
  }
}

// The account owns the new record from the start; the reference parameter means there is no way to
// make an ownerless one here.
TParsedTransaction* TParsedTransaction::Create(TParsedAccount& owner) {
  return owner.AddTransaction(std::make_unique<TParsedTransaction>());
}

// Destroys only what a parent record or an account owns. For null, or for a record held by someone
// outside, it returns false and leaves the record alone, since its holder will delete it.
bool TParsedTransaction::Free(TParsedTransaction* t) {
  if (!t) return false;
  std::unique_ptr<TParsedTransaction> owned = t->ReleaseFromOwner();
  if (!owned) return false;
  // An account that owned it still lists it; the destructor takes it out of that list.
  owned.reset();
  return true;
}

// Frees many records in one go, with the same ownership rules as Free(). Nulls and duplicates in
// the list are allowed: the first sight of a record raises its mark from 1 to 2, and later ones
// are skipped. Each account's list is rebuilt once instead of being shifted for every record. The
// marks of survivors must end at 0, or the next call would misjudge them.
void TParsedTransaction::FreeAll(const std::vector<TParsedTransaction*>& list) {
  // Marks instead of lookups: 1 = asked for, 2 = classified. Everything is classified
  // before anything is destroyed, since destroying a parent destroys its split lines,
  // which may stand in the list too.
  for (TParsedTransaction* t : list)
    if (t) t->FFreeMark = 1;
  std::vector<TParsedTransaction*> splits;
  std::vector<TParsedTransaction*> unowned;
  std::unordered_map<TParsedAccount*, std::size_t> byAccount;
  // Whether a marked transaction will be destroyed here: a split line always is (by its
  // parent or on its own), a top-level one when its account owns it.
  auto goes = [](const TParsedTransaction* p) {
    if (p->FFreeMark == 0) return false;
    if (p->Owner()) return true;
    if (!p->FAccount) return false;
    const std::size_t index = p->FAccount->IndexOf(p);
    return index != static_cast<std::size_t>(-1) && p->FAccount->FOwned[index] != nullptr;
  };
  for (TParsedTransaction* t : list) {
    if (!t || t->FFreeMark != 1) continue;
    t->FFreeMark = 2;
    if (t->Owner()) {
      // The whole chain of parents is checked, not just the nearest one. If any of them is about
      // to be destroyed, this line goes with it, and freeing it separately would leave a dangling
      // pointer in the work list.
      bool ancestorGoesToo = false;
      for (const TParsedTransaction* p = t->Owner(); p; p = p->Owner())
        if (goes(p)) ancestorGoesToo = true;
      if (!ancestorGoesToo) splits.push_back(t);
    } else if (t->FAccount) {
      ++byAccount[t->FAccount];
    } else {
      unowned.push_back(t);
    }
  }
  // Split lines whose parents stay go first, one by one. This also takes them out of their
  // accounts' lists before those lists are compacted below.
  for (TParsedTransaction* t : splits) Free(t);
  for (auto& [account, count] : byAccount) {
    std::vector<std::unique_ptr<TParsedTransaction>> destroy;
    destroy.reserve(count);
    std::vector<TParsedTransaction*> keptList;
    std::vector<std::unique_ptr<TParsedTransaction>> keptOwned;
    // Only an estimate of the room needed: with 10 listed and 3 asked for, 7 places are reserved.
    // The min() keeps the unsigned subtraction from wrapping round.
    keptList.reserve(account->FTransactions.size() - std::min(count, account->FTransactions.size()));
    keptOwned.reserve(keptList.capacity());
    // Mark 3: destroyed with this compaction. Split lines of such a parent leave the list
    // here too; taking each out of it one by one as its parent goes would cost a search and
    // a shift of the list per line.
    constexpr int kGoes = 3;
    // A separate pass, since a split line may stand before its parent in the list. All doomed
    // records must carry their mark before the next pass asks about parents.
    for (std::size_t i = 0; i < account->FTransactions.size(); ++i) {
      TParsedTransaction* t = account->FTransactions[i];
      if (t->FFreeMark != 0 && account->FOwned[i]) t->FFreeMark = kGoes;
    }
    auto ownerGoes = [](const TParsedTransaction* t) {
      for (const TParsedTransaction* p = t->Owner(); p; p = p->Owner())
        if (p->FFreeMark == kGoes) return true;
      return false;
    };
    for (std::size_t i = 0; i < account->FTransactions.size(); ++i) {
      TParsedTransaction* t = account->FTransactions[i];
      if (t->FFreeMark == kGoes) {
        // Clearing the account first keeps the destructor from searching the list for a record
        // that has already been left out of it.
        t->FAccount = nullptr;
        destroy.push_back(std::move(account->FOwned[i]));
      } else if (!account->FOwned[i] && ownerGoes(t)) {
        // Its parent destroys it below; here it only loses its listing. It is not added to the
        // destroy list, because the account does not own it.
        t->FAccount = nullptr;
      } else {
        // Listed but owned elsewhere: it stays, and so does its place in the list.
        t->FFreeMark = 0;
        // IndexOf() starts its search at this hint, so it is set to the place in the new list. The
        // record and its owner slot are pushed together, which keeps both vectors in step.
        t->FListHint = static_cast<std::uint32_t>(keptList.size());
        keptList.push_back(t);
        keptOwned.push_back(std::move(account->FOwned[i]));
      }
    }
    // The compacted lists are put in place before anything is destroyed, so code run by the
    // destructors finds the account in a consistent state. The date range is refreshed only if
    // transactions remain.
    account->FTransactions.swap(keptList);
    account->FOwned.swap(keptOwned);
    if (!account->FTransactions.empty()) account->RefreshMinMaxDate();
    destroy.clear();
  }
  for (TParsedTransaction* t : unowned) t->FFreeMark = 0;
}

// Gives the five texts as views of the stored bytes, without building QStrings. The views own
// nothing, so use them before the record's texts change or the record goes. On false, out is left
// as it was and the caller has to read the texts another way.
bool TParsedTransaction::WrittenTexts(TWrittenTexts& out) const {
  std::string_view bytes[TCompactTexts::kSlots];
  if (!FTexts.Bytes(bytes)) return false;
  out.CheckNum = bytes[kCheckNum];
  out.MappedPayee = bytes[kMappedPayee];
  out.Memo = bytes[kMemo];
  out.Reference = bytes[kReference];
  out.Reference2 = bytes[kReference2];
  return true;
}

// Offers the clean-up of the setters to callers that store texts through SetFilledTexts(), which
// does none itself.
QString TParsedTransaction::NormalizedText(const QString& s) { return Normalized(s); }

// Reads the three texts in one call on the store instead of three. The two arrays run in parallel,
// so their order must match.
void TParsedTransaction::FillSourceTexts(QString& rawMemo, QString& rawName, QString& rawJustCategory) const {
  const int which[] = {kRawMemo, kRawName, kRawJustCategory};
  QString* const out[] = {&rawMemo, &rawName, &rawJustCategory};
  FTexts.Get(which, out, 3);
}

// Stores four texts at once, exactly as given: unlike SetMemo() and SetPayee() it cleans up
// nothing, and the mapped payee may differ from the payee.
void TParsedTransaction::SetFilledTexts(const QString& memo, const QString& payee, const QString& mappedPayee,
                                        const QString& mappedCategory) {
  const int which[] = {kMemo, kPayee, kMappedPayee, kMappedCategory};
  const QString* texts[] = {&memo, &payee, &mappedPayee, &mappedCategory};
  FTexts.Set(which, texts, 4);
  FMemoSet = true;
  Touch();
}

// Sets the posted date. The first date given also becomes the initiated date, while later changes
// leave that one alone. The account is told afterwards so that its date range can take in the new
// date.
void TParsedTransaction::SetDate(TDateTime v) {
  // Settle and trade dates marked as the posted date keep the date they were given.
  if (v != FDate) {
    // While the flag is set, the settle date is not stored but read as the posted date, so the old
    // value must be written down before FDate changes. A zero old date with no extras block needs
    // no storing, which spares making the block.
    if (FSettleIsDate && (FExtras || FDate != 0)) Extra().SettleDate = FDate;
    if (FTradeIsDate && (FExtras || FDate != 0)) Extra().TradeDate = FDate;
    FSettleIsDate = FTradeIsDate = false;
  }
  FDate = v;
  if (FInitiatedDate == 0) FInitiatedDate = v;
  if (FAccount) FAccount->UpdateMinMaxDateForTransaction(this);
  Touch();
}

// Splits a signed amount into two unsigned sides: -12.5 gives 0 in and 12.5 out. Zero clears both
// sides but still counts as an amount that was set.
void TParsedTransaction::SetAmount(double v) {
  FAmountIn = 0;
  FAmountOut = 0;
  if (v > 0)
    FAmountIn = v;
  else if (v < 0)
    FAmountOut = -v;
  FAmountSet = true;
  Touch();
}

// A nonzero value clears the other side, but zero leaves it alone. A row with 50 in its out column
// and 0 in its in column thus keeps the 50, whichever column is read first.
void TParsedTransaction::SetAmountIn(double v) {
  FAmountIn = v;
  if (v != 0) FAmountOut = 0;
  FAmountSet = true;
  Touch();
}

void TParsedTransaction::SetAmountOut(double v) {
  FAmountOut = v;
  if (v != 0) FAmountIn = 0;
  FAmountSet = true;
  Touch();
}

// Turns a comma-separated tag list into the slash form: "a , b" becomes "a,b" and then "a /b". The
// blanks around commas have to go before the last replacement, after which there are no commas
// left to find them by.
void TParsedTransaction::SetRawTag(const QString& v) {
  QString s = Normalized(v);
  s.replace(QStringLiteral(" , "), QStringLiteral(","));
  s.replace(QStringLiteral(", "), QStringLiteral(","));
  s.replace(QStringLiteral(" ,"), QStringLiteral(","));
  s.replace(QStringLiteral(","), QStringLiteral(" /"));
  FTexts.Set(kRawTag, s);
  Touch();
}

void TParsedTransaction::SetRawMemo(const QString& v) {
  FTexts.Set(kRawMemo, Normalized(v));
  Touch();
}

void TParsedTransaction::SetMemo(const QString& v) {
  FTexts.Set(kMemo, Normalized(v));
  FMemoSet = true;
  Touch();
}

// Cleans the text once and stores it in both places, so memo and raw memo start out equal.
void TParsedTransaction::SetMemoAndRawMemo(const QString& v) {
  const QString memo = Normalized(v);
  const int which[] = {kMemo, kRawMemo};
  const QString* texts[] = {&memo, &memo};
  FTexts.Set(which, texts, 2);
  FMemoSet = true;
  Touch();
}

// Also resets the mapped payee to the same text. A mapping set earlier is lost, so call
// SetMappedPayee() after this one.
void TParsedTransaction::SetPayee(const QString& v) {
  const QString payee = Normalized(v);
  const int which[] = {kPayee, kMappedPayee};
  const QString* texts[] = {&payee, &payee};
  FTexts.Set(which, texts, 2);
  Touch();
}

void TParsedTransaction::SetRawName(const QString& v) {
  FTexts.Set(kRawName, Normalized(v));
  Touch();
}

// The name type and the addresses are kept in the extras block, so setting one makes that block if
// the record has none yet.
void TParsedTransaction::SetNameType(const QString& v) {
  Extra().NameType = Normalized(v);
  Touch();
}

void TParsedTransaction::SetReference(const QString& v) {
  FTexts.Set(kReference, Normalized(v));
  Touch();
}

void TParsedTransaction::SetReference2(const QString& v) {
  FTexts.Set(kReference2, Normalized(v));
  Touch();
}

void TParsedTransaction::SetCheckNum(const QString& v) {
  FTexts.Set(kCheckNum, Normalized(v));
  Touch();
}

void TParsedTransaction::SetAddress(const QString& v) {
  Extra().Address = Normalized(v);
  Touch();
}

void TParsedTransaction::SetAddress2(const QString& v) {
  Extra().Address2 = Normalized(v);
  Touch();
}

void TParsedTransaction::SetMappedPayee(const QString& v) {
  FTexts.Set(kMappedPayee, Normalized(v));
  Touch();
}

// The record's own currency wins; without one it follows the account's, so a later change there
// shows here too. With neither, the result is empty.
QString TParsedTransaction::Currency() const {
  if (!FTexts.IsEmpty(kCurrency) || !FAccount) return FTexts.Get(kCurrency);
  return FAccount->Currency();
}

void TParsedTransaction::SetCurrency(const QString& v) {
  FTexts.Set(kCurrency, Normalized(v));
  Touch();
}

// A stated price wins. Otherwise it is worked out from the amount without commission: amount
// -1005, commission 5 and quantity 10 give (1005 - 5) / 10 = 100. Signs are dropped, so buys and
// sells are treated alike. With no quantity or no amount the result is 0, which also avoids a
// division by zero.
double TParsedTransaction::Price() const {
  if (!FExtras) return 0;
  const Extras& x = *FExtras;
  if (x.Price != 0) return x.Price;
  const double amount = Amount();
  if (x.Quantity == 0 || amount == 0) return 0;
  const double price = (std::fabs(amount) - std::fabs(x.Commission)) / std::fabs(x.Quantity);
  // Four decimals, ties to the even neighbour (the default rounding mode).
  return std::nearbyint(price * 10000.0) / 10000.0;
}

// Joins category and tag into one text, such as "Food /Trip" for category "Food" and tag "Trip".
// Without a tag the category stands alone.
QString TParsedTransaction::RawCategory() const {
  if (FTexts.IsEmpty(kRawTag)) return RawJustCategory();
  return RawJustCategory() + QStringLiteral(" /") + Trim(RawTag());
}

// Cuts at the first slash only: "Food/Trip/2" gives category "Food" and tag "Trip/2". Without a
// slash the tag is cleared. The mapped category is reset to the new category, so a mapping has to
// be applied afterwards.
void TParsedTransaction::SetRawCategory(const QString& v) {
  const QString s = Normalized(v);
  const int slash = s.indexOf(u'/');
  const QString category = slash >= 0 ? s.left(slash) : s;
  const QString tag = slash >= 0 ? s.mid(slash + 1) : QString();
  const int which[] = {kRawJustCategory, kRawTag, kMappedCategory};
  const QString* texts[] = {&category, &tag, &category};
  FTexts.Set(which, texts, 3);
  FCategorySet = true;
  Touch();
}

QString TParsedTransaction::ClassTag() const { return RawClass().isEmpty() ? RawTag() : RawClass(); }

// Trimming removes the joining blank when either text is empty.
QString TParsedTransaction::Notes() const { return Trim(Memo() + u' ' + Reference2()); }

QString TParsedTransaction::Description() const { return FTexts.IsEmpty(kPayee) ? Memo() : Payee(); }

QString TParsedTransaction::NotesWithoutCategory() const {
  const QString payee = Payee();
  const QString memo = Memo();
  if (payee.isEmpty()) return memo;
  if (memo.isEmpty()) return payee;
  return payee + QStringLiteral(": ") + memo;
}

// This and the getters below read through to the account the record is listed in. Nothing is
// copied, so switching accounts changes the answers at once; without an account they are empty or
// 0.
QString TParsedTransaction::AccountName() const { return FAccount ? FAccount->AccountName() : QString(); }
QString TParsedTransaction::BankID() const { return FAccount ? FAccount->BankID() : QString(); }
QString TParsedTransaction::BranchID() const { return FAccount ? FAccount->BranchID() : QString(); }
QString TParsedTransaction::AccountRawType() const {
  return FAccount ? FAccount->AccountRawType() : QString();
}
QString TParsedTransaction::IntuBID() const { return FAccount ? FAccount->IntuBID() : QString(); }
QString TParsedTransaction::FinancialOrganization() const {
  return FAccount ? FAccount->FinancialOrganization() : QString();
}
QString TParsedTransaction::FinancialOrganizationID() const {
  return FAccount ? FAccount->FinancialOrganizationID() : QString();
}
QString TParsedTransaction::FileName() const { return FAccount ? FAccount->FileName() : QString(); }
// Asks for GetAccountID() rather than the plain AccountID() field, which ParentAccountID() below
// uses for the parent account.
QString TParsedTransaction::AccountID() const { return FAccount ? FAccount->GetAccountID() : QString(); }
int TParsedTransaction::AccountType() const { return FAccount ? FAccount->AccountType() : 0; }
int TParsedTransaction::FinalAccountType() const { return FAccount ? FAccount->FinalAccountType() : 0; }
int TParsedTransaction::AccountOrderId() const { return FAccount ? FAccount->OrderID() : 0; }
double TParsedTransaction::AccountBalance() const { return FAccount ? FAccount->Balance() : 0; }

QString TParsedTransaction::ParentAccountID() const {
  return FAccount && FAccount->ParentAccount() ? FAccount->ParentAccount()->AccountID() : QString();
}
QString TParsedTransaction::ParentAccountName() const {
  return FAccount && FAccount->ParentAccount() ? FAccount->ParentAccount()->AccountName() : QString();
}
QString TParsedTransaction::ParentAccountType() const {
  return FAccount && FAccount->ParentAccount() ? FAccount->ParentAccount()->AccountRawType() : QString();
}

// Walks up the owner chain. The split functions use it to refuse a link that would make a record
// its own ancestor, which would turn walks like this one into endless loops.
bool TParsedTransaction::IsSelfOrParent(const TParsedTransaction* t) const {
  for (const TParsedTransaction* p = this; p; p = p->Owner())
    if (p == t) return true;
  return false;
}

// Hands a split line to the caller, or null if t is not one of this record's direct lines. Later
// lines move up one place, so positions returned earlier by AddSplitTransaction() no longer hold.
// Any account listing stays as it is.
std::unique_ptr<TParsedTransaction> TParsedTransaction::ReleaseSplit(TParsedTransaction* t) {
  if (!SplitList()) return nullptr;
  std::vector<std::unique_ptr<TParsedTransaction>>& splits = *SplitList();
  for (std::size_t i = 0; i < splits.size(); ++i) {
    if (splits[i].get() == t) {
      std::unique_ptr<TParsedTransaction> out = std::move(splits[i]);
      splits.erase(splits.begin() + static_cast<std::ptrdiff_t>(i));
      out->FSplitLinks->Owner = nullptr;
      return out;
    }
  }
  return nullptr;
}

// A parent is asked before the account, because a split line may be listed in an account that does
// not own it. When the account is the owner, its slot turns null but the record stays listed. Null
// means that someone outside owns the record.
std::unique_ptr<TParsedTransaction> TParsedTransaction::ReleaseFromOwner() {
  if (TParsedTransaction* owner = Owner()) return owner->ReleaseSplit(this);
  if (FAccount) {
    const std::size_t index = FAccount->IndexOf(this);
    if (index != static_cast<std::size_t>(-1) && FAccount->FOwned[index])
      return std::move(FAccount->FOwned[index]);
  }
  return nullptr;
}

// Takes ownership and returns the line's position, or -1 when refused. The line's account listing
// is untouched, so a line may stand in an account other than its parent's.
int TParsedTransaction::AddSplitTransaction(std::unique_ptr<TParsedTransaction> t) {
  if (!t || IsSelfOrParent(t.get())) {
    // A pointer that is this record or one of its parents is owned already; never free it.
    t.release();
    return -1;
  }
  t->Links().Owner = this;
  t->SetSplitPart(true);
  SetSplitParent(true);
  SplitLinks& links = Links();
  if (!links.Splits) links.Splits = std::make_unique<std::vector<std::unique_ptr<TParsedTransaction>>>();
  links.Splits->push_back(std::move(t));
  return static_cast<int>(links.Splits->size()) - 1;
}

// Moves an existing record under this one. A line already here just returns its present position,
// so calling twice adds nothing. A record owned outside gives -1, because there is no ownership to
// take over.
int TParsedTransaction::AddSplitTransaction(TParsedTransaction* t) {
  if (!t || IsSelfOrParent(t)) return -1;
  if (t->Owner() == this) {
    const auto& splits = Splits();
    for (std::size_t i = 0; i < splits.size(); ++i)
      if (splits[i].get() == t) return static_cast<int>(i);
  }
  std::unique_ptr<TParsedTransaction> owned = t->ReleaseFromOwner();
  if (!owned) return -1;
  return AddSplitTransaction(std::move(owned));
}

// The label lookup makes an account when none matches, so the result is never null.
// SwitchAccount(), by contrast, returns null for a null account and changes nothing.
TParsedAccount* TParsedTransaction::AssignAccount(const QString& label) {
  return SwitchAccountOrTouch(TParsedAccount::FindOrCreateAccount(label));
}

TParsedAccount* TParsedTransaction::SwitchAccount(TParsedAccount* a) {
  if (!a) return nullptr;
  return SwitchAccountOrTouch(a);
}

TParsedAccount* TParsedTransaction::SwitchAccountOrTouch(TParsedAccount* a) {
  // The raw-pointer overload only lists the record when a parent or outsider owns it, and moves
  // the ownership when another account does.
  if (a != FAccount) a->AddTransaction(this);
  Touch();
  return a;
}

// Links the record to the shared security list, adding an entry if the name is new. The key is
// trimmed and in upper case, so " Acme " and "ACME" meet in the same entry. A record without a
// security name is left alone.
void TParsedTransaction::RegisterSecurityByName() {
  const QString key = AnsiUpperCase(Trim(SecurityName()));
  if (key.isEmpty()) return;
  TSecurityList& list = SecurityList();
  TSecurity* record = list.Find(key);
  if (!record) {
    record = list.Add(key);
    // Must follow Add(), so that the count already includes the new entry.
    record->ID = IntToStr(list.Count());
    record->TypeID = QStringLiteral("INTERNAL");
    record->Name = SecurityName();
    if (!Ticker().isEmpty()) record->Ticker = Ticker();
  } else if (!Ticker().isEmpty()) {
    record->Ticker = Ticker();
  } else {
    // The ticker flows both ways: a record that has one updates the entry, and one that lacks it
    // takes the entry's.
    SetTicker(record->Ticker);
  }
  SetSecurityID(record->ID);
  SetSecurityType(record->TypeID);
}

// Lookup only: unlike RegisterSecurityByName() it adds no entry and does not even create the list.
// A name that is not found leaves the fields as they were.
void TParsedTransaction::PopulateSecurityByName() {
  if (!SecurityListExists()) return;
  if (SecurityName().isEmpty()) {
    // An empty name clears the ID and type. Without an extras block there is nothing to clear, so
    // none is made for it.
    if (FExtras) {
      FExtras->SecurityID.clear();
      FExtras->SecurityType.clear();
    }
    return;
  }
  if (const TSecurity* record = SecurityList().Find(AnsiUpperCase(Trim(SecurityName())))) {
    Extras& x = Extra();
    x.SecurityID = record->ID;
    x.SecurityType = record->TypeID;
    x.Ticker = record->Ticker;
  }
}

// The other direction: type and ID lead to name and ticker. The key joins them with a colon, so
// type "INTERNAL" and ID "3" are looked up as "INTERNAL:3".
void TParsedTransaction::PopulateSecurityById() {
  if (!SecurityListExists() || SecurityID().isEmpty()) return;
  if (const TSecurity* record = SecurityList().Find(SecurityType() + u':' + SecurityID())) {
    Extras& x = Extra();
    x.SecurityName = record->Name;
    x.Ticker = record->Ticker;
  }
}

// Moves the informative text into the payee when a bank phrase takes its place. In the second
// branch, payee "POS PURCHASE 0412" and memo "CORNER CAFE" become payee "CORNER CAFE" and memo
// "CORNER CAFE POS PURCHASE 0412", so nothing is lost. The third branch handles the phrase in the
// memo and leaves the payee alone. The mapped payee is not changed.
void TParsedTransaction::EnhanceMemo() {
  const QString payee = Payee();
  const QString memo = Memo();
  QString newPayee = payee;
  QString newMemo = memo;
  if (TMatchHelper::Match(payee, kGenericPayeePhrases, true, false)) {
    newPayee = memo;
  } else if (TMatchHelper::Match(payee, kGenericPayeePhrases, false, true) && !memo.isEmpty() &&
             memo != payee) {
    newPayee = memo;
    newMemo = memo + u' ' + payee;
  } else if (payee != memo && TMatchHelper::Match(memo, kGenericPayeePhrases, false, true)) {
    newMemo = payee + u' ' + memo;
  }
  newPayee = CollapseDoubleBlanks(newPayee);
  newMemo = CollapseDoubleBlanks(newMemo);
  // Most records keep both texts: their block is not rebuilt.
  if (newPayee == payee && newMemo == memo) return;
  const int which[] = {kPayee, kMemo};
  const QString* texts[] = {&newPayee, &newMemo};
  FTexts.Set(which, texts, 2);
}

// Weighs whether the amount's sign contradicts the text: 1 means it does, -1 that it agrees, 0
// that the text tells nothing. A merchant purchase of +20 gives 1, one of -20 gives -1, and one of
// 200 or more is not judged.
int TParsedTransaction::NeedReverse() const {
  const QString text = AnsiUpperCase(Memo() + Payee());
  const double amount = Amount();
  int result = 0;
  if (amount != 0 && std::fabs(amount) < kSmallPurchaseLimit &&
      TMatchHelper::Match(text, kSmallPurchaseMerchants))
    result = amount > 0 ? 1 : -1;
  // Runs last, so for a nonzero amount the payment phrase overrides the merchant's verdict. The
  // signs are the other way round here, as such a payment should be positive.
  if (TMatchHelper::Match(text, kPaymentThanks)) {
    if (amount < 0)
      result = 1;
    else if (amount > 0)
      result = -1;
  }
  return result;
}

// The allocator serves 96 bytes from a class of its own and the next from 112; a million-line
// statement holds a million records.
static_assert(sizeof(TParsedTransaction) <= 96);
