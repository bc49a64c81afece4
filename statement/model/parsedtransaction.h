#pragma once
// One statement transaction: the record every reader fills, the review list shows and the
// QBO writer turns into a statement line. It also serves as a split line of another
// transaction.
//
// Invariants kept by the setters:
// - the amount is a credit part AmountIn and a debit part AmountOut of which at most one
//   is non-zero after any amount setter; Amount is their difference;
// - statement texts that users see pass through NormalizePunctuation on the way in;
// - every setter but those of Selected and RawInvestmentAction marks the record touched,
//   so a reader can drop a record that nothing filled.
//
// Ownership: exactly one owner at a time.
// - A split line is owned by its parent (Splits holds it).
// - Otherwise a transaction handed to an account as std::unique_ptr is owned by it
//   (TParsedAccount::AddTransaction), and one made with Create(account) is born there.
// - A transaction nobody handed over is owned by whoever holds its std::unique_ptr; it may
//   still stand in an account's list (SwitchAccount, AssignAccount), which then only refers
//   to it, as it does for split lines that stand in their parent's account.
// Destroying a transaction frees its split lines and takes it out of its account's list;
// destroying an account frees what it owns and lets go of what it only lists, so a split
// line that stands in two lists is destroyed once.

#include "platform/clock.h"
#include "statement/model/compacttexts.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

class TParsedAccount;

class TParsedTransaction {
 public:
  TParsedTransaction();
  ~TParsedTransaction();
  TParsedTransaction(const TParsedTransaction&) = delete;
  TParsedTransaction& operator=(const TParsedTransaction&) = delete;

  // A new, untouched transaction owned by owner from birth; returns it.
  static TParsedTransaction* Create(TParsedAccount& owner);
  // Destroys t through whichever owner holds it (its parent or its account). Returns false
  // and does nothing for a transaction owned by an outside std::unique_ptr, or for null.
  static bool Free(TParsedTransaction* t);
  // Destroys each listed transaction once through its owner, cheaply for whole lists (each
  // account's list is compacted once). Entries owned outside, nulls and repeats are skipped.
  static void FreeAll(const std::vector<TParsedTransaction*>& list);

  // Keeps the record's texts unpacked while it lives, for a run of sets and gets on one
  // record (a line read, a row filled, a record written), and packs them once at its end.
  // Nested batches on one record leave the packing to the outermost.
  class TTextBatch {
   public:
    explicit TTextBatch(const TParsedTransaction& t) : FTexts(t.FTexts.Open() ? &t.FTexts : nullptr) {}
    ~TTextBatch() {
      // Without memory for the packed block the texts simply stay unpacked.
      if (FTexts) try {
          FTexts->Close();
        } catch (const std::bad_alloc&) {
        }
    }
    TTextBatch(const TTextBatch&) = delete;
    TTextBatch& operator=(const TTextBatch&) = delete;

   private:
    TCompactTexts* FTexts;
  };

  // The stored texts a QBO statement line is made of, as UTF-8 bytes that stay valid until
  // one of the record's texts is set; false while a batch holds them unpacked.
  struct TWrittenTexts {
    std::string_view CheckNum, MappedPayee, Memo, Reference, Reference2;
  };
  bool WrittenTexts(TWrittenTexts& out) const;
  // A pass over a large list asks for the records a few places on while it works on one:
  // the record (ahead) and, once that has come, its texts (near), so the reads overlap.
  static void PrefetchAhead(const std::vector<TParsedTransaction*>& list, std::size_t i) {
    constexpr std::size_t kNear = 4, kAhead = 8;
    if (i + kAhead < list.size()) __builtin_prefetch(list[i + kAhead]);
    if (i + kNear < list.size() && list[i + kNear]) list[i + kNear]->FTexts.Prefetch();
  }

  // A text as the setters that normalise punctuation store it.
  static QString NormalizedText(const QString& s);
  // The raw texts the review list fills a record from, read at once.
  void FillSourceTexts(QString& rawMemo, QString& rawName, QString& rawJustCategory) const;
  // Stores the texts SetMemo, SetPayee, SetMappedPayee and SetMappedCategory store, given
  // as they store them (memo, payee and mapped payee through NormalizedText), with one
  // rebuild of the record's texts and none when it holds them already: filling a row of the
  // review list sets these four on every record.
  void SetFilledTexts(const QString& memo, const QString& payee, const QString& mappedPayee,
                      const QString& mappedCategory);

  // --- stored properties ---
  bool Selected() const { return FSelected; }
  void SetSelected(bool v) { FSelected = v; }
  int Row() const { return FRow; }
  void SetRow(int v) {
    FRow = v;
    Touch();
  }
  int Id() const { return 0; }
  int TransactionId() const { return FTransactionId; }
  void SetTransactionId(int v) {
    FTransactionId = v;
    Touch();
  }
  QString RawDate() const { return FTexts.Get(kRawDate); }
  void SetRawDate(const QString& v) {
    FTexts.Set(kRawDate, v);
    Touch();
  }
  TDateTime Date() const { return FDate; }
  // Also fills InitiatedDate while that is 0 and widens the account's date range.
  void SetDate(TDateTime v);
  // OFX statements give most lines settle and trade dates equal to the posted date: those
  // are kept as a mark, and the rest with the rarely filled fields.
  TDateTime SettleDate() const { return FSettleIsDate ? FDate : (FExtras ? FExtras->SettleDate : 0); }
  void SetSettleDate(TDateTime v) {
    FSettleIsDate = v == FDate;
    if (!FSettleIsDate && (FExtras || v != 0)) Extra().SettleDate = v;
    Touch();
  }
  TDateTime TradeDate() const { return FTradeIsDate ? FDate : (FExtras ? FExtras->TradeDate : 0); }
  void SetTradeDate(TDateTime v) {
    FTradeIsDate = v == FDate;
    if (!FTradeIsDate && (FExtras || v != 0)) Extra().TradeDate = v;
    Touch();
  }
  TDateTime InitiatedDate() const { return FInitiatedDate; }
  void SetInitiatedDate(TDateTime v) {
    FInitiatedDate = v;
    Touch();
  }
  // Direction marker from the source: 0 none, 1 debit, 2 credit.
  int TransactionType() const { return FTransactionType; }
  void SetTransactionType(int v) {
    FTransactionType = v;
    Touch();
  }
  double AmountIn() const { return FAmountIn; }
  void SetAmountIn(double v);
  double AmountOut() const { return FAmountOut; }
  void SetAmountOut(double v);
  int Category() const { return FExtras ? FExtras->Category : 0; }
  void SetCategory(int v) {
    Extra().Category = v;
    Touch();
  }
  double Rate() const { return FExtras ? FExtras->Rate : 1.0; }
  void SetRate(double v) {
    if (FExtras || v != 1.0) Extra().Rate = v;
    Touch();
  }
  const QString& RawClass() const { return FExtras ? FExtras->RawClass : EmptyText(); }
  void SetRawClass(const QString& v) {
    Extra().RawClass = v;
    Touch();
  }
  const QString& ParentClass() const { return FExtras ? FExtras->ParentClass : EmptyText(); }
  void SetParentClass(const QString& v) {
    Extra().ParentClass = v;
    Touch();
  }
  const QString& IIFType() const { return FExtras ? FExtras->IIFType : EmptyText(); }
  void SetIIFType(const QString& v) {
    Extra().IIFType = v;
    Touch();
  }
  QString RawJustCategory() const { return FTexts.Get(kRawJustCategory); }
  QString RawTag() const { return FTexts.Get(kRawTag); }
  // Commas become the " /" tag separator ('a , b, c ,d' is stored as 'a /b /c /d').
  void SetRawTag(const QString& v);
  QString RawMemo() const { return FTexts.Get(kRawMemo); }
  void SetRawMemo(const QString& v);
  QString Memo() const { return FTexts.Get(kMemo); }
  void SetMemo(const QString& v);
  // SetMemo and SetRawMemo of one text, which is normalised once.
  void SetMemoAndRawMemo(const QString& v);
  QString Payee() const { return FTexts.Get(kPayee); }
  // Sets MappedPayee to the same text.
  void SetPayee(const QString& v);
  QString RawName() const { return FTexts.Get(kRawName); }
  void SetRawName(const QString& v);
  const QString& NameType() const { return FExtras ? FExtras->NameType : EmptyText(); }
  void SetNameType(const QString& v);
  // The unique transaction id (the FITID of the QBO output).
  QString Reference() const { return FTexts.Get(kReference); }
  void SetReference(const QString& v);
  QString Reference2() const { return FTexts.Get(kReference2); }
  void SetReference2(const QString& v);
  QString CheckNum() const { return FTexts.Get(kCheckNum); }
  void SetCheckNum(const QString& v);
  QString TransType() const { return FTexts.Get(kTransType); }
  void SetTransType(const QString& v) {
    FTexts.Set(kTransType, v);
    Touch();
  }
  int AlreadyAdded() const { return FExtras ? FExtras->AlreadyAdded : 0; }
  void SetAlreadyAdded(int v) {
    Extra().AlreadyAdded = v;
    Touch();
  }
  // The account the transaction stands in, or null.
  TParsedAccount* Account() const { return FAccount; }
  double Balance() const { return FBalance; }
  void SetBalance(double v) {
    FBalance = v;
    FHasBalance = true;
    Touch();
  }
  // True once a running balance was given: 0.00 is a balance, no balance is none.
  bool HasBalance() const { return FHasBalance; }
  // A running balance the reader worked out from the amounts, which the statement does
  // not print: shown in the list, never taken for the statement's closing balance.
  void SetComputedBalance(double v) {
    FBalance = v;
    Touch();
  }
  const QString& Address() const { return FExtras ? FExtras->Address : EmptyText(); }
  void SetAddress(const QString& v);
  const QString& Address2() const { return FExtras ? FExtras->Address2 : EmptyText(); }
  void SetAddress2(const QString& v);
  const QString& Cleared() const { return FExtras ? FExtras->Cleared : EmptyText(); }
  void SetCleared(const QString& v) {
    Extra().Cleared = v;
    Touch();
  }
  const QString& Reimbursed() const { return FExtras ? FExtras->Reimbursed : EmptyText(); }
  void SetReimbursed(const QString& v) {
    Extra().Reimbursed = v;
    Touch();
  }
  const QString& InvestmentAction() const { return FExtras ? FExtras->InvestmentAction : EmptyText(); }
  void SetInvestmentAction(const QString& v) {
    Extra().InvestmentAction = v;
    Touch();
  }
  const QString& RawInvestmentAction() const { return FExtras ? FExtras->RawInvestmentAction : EmptyText(); }
  void SetRawInvestmentAction(const QString& v) { Extra().RawInvestmentAction = v; }
  const QString& SecurityName() const { return FExtras ? FExtras->SecurityName : EmptyText(); }
  void SetSecurityName(const QString& v) {
    Extra().SecurityName = v;
    Touch();
  }
  const QString& SecurityID() const { return FExtras ? FExtras->SecurityID : EmptyText(); }
  void SetSecurityID(const QString& v) {
    Extra().SecurityID = v;
    Touch();
  }
  const QString& Ticker() const { return FExtras ? FExtras->Ticker : EmptyText(); }
  void SetTicker(const QString& v) {
    Extra().Ticker = v;
    Touch();
  }
  const QString& SecurityType() const { return FExtras ? FExtras->SecurityType : EmptyText(); }
  void SetSecurityType(const QString& v) {
    Extra().SecurityType = v;
    Touch();
  }
  // The stored price, or one derived from Amount, Commission and Quantity when it is 0.
  double Price() const;
  void SetPrice(double v) {
    Extra().Price = v;
    Touch();
  }
  double Quantity() const { return FExtras ? FExtras->Quantity : 0; }
  void SetQuantity(double v) {
    Extra().Quantity = v;
    Touch();
  }
  double Commission() const { return FExtras ? FExtras->Commission : 0; }
  void SetCommission(double v) {
    Extra().Commission = v;
    Touch();
  }
  double AmountTransferred() const { return FExtras ? FExtras->AmountTransferred : 0; }
  void SetAmountTransferred(double v) {
    Extra().AmountTransferred = v;
    Touch();
  }
  bool isTouched() const { return FTouched; }
  const std::vector<std::unique_ptr<TParsedTransaction>>& Splits() const {
    return FSplitLinks && FSplitLinks->Splits ? *FSplitLinks->Splits : NoSplits();
  }
  bool SplitPart() const { return FSplitPart; }
  void SetSplitPart(bool v) {
    FSplitPart = v;
    Touch();
  }
  bool SplitParent() const { return FSplitParent; }
  void SetSplitParent(bool v) {
    FSplitParent = v;
    Touch();
  }
  // The transaction whose split line this is, or null.
  TParsedTransaction* SplitOwner() const { return FSplitLinks ? FSplitLinks->Owner : nullptr; }
  double Fees() const { return FExtras ? FExtras->Fees : 0; }
  void SetFees(double v) {
    Extra().Fees = v;
    Touch();
  }
  double Markup() const { return FExtras ? FExtras->Markup : 0; }
  void SetMarkup(double v) {
    Extra().Markup = v;
    Touch();
  }
  const QString& OptionSellType() const { return FExtras ? FExtras->OptionSellType : EmptyText(); }
  void SetOptionSellType(const QString& v) {
    Extra().OptionSellType = v;
    Touch();
  }
  const QString& OptionBuyType() const { return FExtras ? FExtras->OptionBuyType : EmptyText(); }
  void SetOptionBuyType(const QString& v) {
    Extra().OptionBuyType = v;
    Touch();
  }
  bool IsAdjustment() const { return FExtras ? FExtras->IsAdjustment : false; }
  void SetIsAdjustment(bool v) {
    Extra().IsAdjustment = v;
    Touch();
  }
  const QString& Entry() const { return FExtras ? FExtras->Entry : EmptyText(); }
  void SetEntry(const QString& v) {
    Extra().Entry = v;
    Touch();
  }
  bool Billable() const { return FExtras ? FExtras->Billable : false; }
  void SetBillable(bool v) {
    Extra().Billable = v;
    Touch();
  }
  QString MappedPayee() const { return FTexts.Get(kMappedPayee); }
  void SetMappedPayee(const QString& v);
  // What of the source could not be read (`date "99/99/9999"`, `amount "--5"`); empty for
  // a readable record. An unreadable record is shown, never written: it has no date or no
  // amount that the file gave.
  const QString& Unreadable() const { return FExtras ? FExtras->Unreadable : EmptyText(); }
  bool IsUnreadable() const { return FExtras && !FExtras->Unreadable.isEmpty(); }
  // Adds a part to what could not be read.
  void AddUnreadable(const QString& what) {
    QString& u = Extra().Unreadable;
    if (!u.isEmpty()) u += QStringLiteral(", ");
    u += what;
  }
  // Why the statement marks the record as not yet posted (`State: PENDING`); empty for a
  // posted one. Such a record is listed unchecked and written only when the user checks it.
  const QString& NotPosted() const { return FExtras ? FExtras->NotPosted : EmptyText(); }
  void SetNotPosted(const QString& why) { Extra().NotPosted = why; }
  // The 1-based line of the source the record began on; 0 when unknown.
  int SourceLine() const { return FExtras ? FExtras->SourceLine : 0; }
  void SetSourceLine(int v) { Extra().SourceLine = v; }
  // The 1-based page of a paged source (a PDF) the record stands on, its SourceLine then
  // counting the lines of that page; 0 for a source without pages.
  int SourcePage() const { return FExtras ? FExtras->SourcePage : 0; }
  void SetSourcePage(int v) { Extra().SourcePage = v; }
  const QString& InvItem() const { return FExtras ? FExtras->InvItem : EmptyText(); }
  void SetInvItem(const QString& v) {
    Extra().InvItem = v;
    Touch();
  }
  // The stored currency, else the account's; empty without either.
  QString Currency() const;
  void SetCurrency(const QString& v);
  QString MappedCategory() const { return FTexts.Get(kMappedCategory); }
  void SetMappedCategory(const QString& v) {
    FTexts.Set(kMappedCategory, v);
    Touch();
  }

  // --- computed properties ---
  double Amount() const { return FAmountIn - FAmountOut; }
  void SetAmount(double v);
  // RawJustCategory, then " /" and the trimmed RawTag when there is one.
  QString RawCategory() const;
  // Splits at the first "/" into RawJustCategory and RawTag; sets MappedCategory.
  void SetRawCategory(const QString& v);
  QString ClassTag() const;
  QString Notes() const;
  QString Description() const;
  QString DescriptionOriginal() const { return Description(); }
  QString NotesWithoutCategory() const;
  QString AccountName() const;
  QString BankID() const;
  QString BranchID() const;
  QString AccountRawType() const;
  QString IntuBID() const;
  QString FinancialOrganization() const;
  QString FinancialOrganizationID() const;
  QString FileName() const;
  QString AccountID() const;
  int AccountType() const;
  int FinalAccountType() const;
  int AccountOrderId() const;
  double AccountBalance() const;
  QString ParentAccountID() const;
  QString ParentAccountName() const;
  QString ParentAccountType() const;

  // --- flags ---
  bool HasAmount() const { return FAmountSet; }
  bool HasCategory() const { return FCategorySet; }
  bool HasMemo() const { return FMemoSet; }
  bool HasCategoryOrMemo() const { return FCategorySet || FMemoSet; }
  void SetTouched() { FTouched = true; }
  void SetNotTouched() { FTouched = false; }

  // --- splits ---
  // Takes t as a split line and returns its index, or -1 (and does nothing) for null, for
  // this record itself or one of its own parents.
  int AddSplitTransaction(std::unique_ptr<TParsedTransaction> t);
  // As above for a t already owned by an account or another parent, whose ownership moves
  // here (an account keeps listing it). Returns -1 for a t owned outside: hand that one
  // over as std::unique_ptr. A t that already is a split line here keeps its index.
  int AddSplitTransaction(TParsedTransaction* t);

  // --- accounts ---
  // Moves the transaction to the registry account of label (found or created).
  TParsedAccount* AssignAccount(const QString& label);
  // Moves the transaction to a; null changes nothing and returns null.
  TParsedAccount* SwitchAccount(TParsedAccount* a);

  // --- securities ---
  void RegisterSecurityByName();
  void PopulateSecurityByName();
  void PopulateSecurityById();

  // --- statement heuristics ---
  // Replaces a payee that is only a generic bank phrase with the memo.
  void EnhanceMemo();
  // 1 = the sign looks reversed, -1 = it looks right, 0 = no evidence.
  int NeedReverse() const;

 private:
  friend class TParsedAccount;
  // Fields few statements fill (investment, addresses, IIF details), kept apart so that
  // a plain bank line costs a fraction of the full record.
  struct Extras {
    TDateTime SettleDate = 0;
    TDateTime TradeDate = 0;
    double Rate = 1.0;
    int Category = 0;
    QString RawClass;
    QString ParentClass;
    QString IIFType;
    QString NameType;
    int AlreadyAdded = 0;
    QString Address;
    QString Address2;
    QString Cleared;
    QString Reimbursed;
    QString InvestmentAction;
    QString RawInvestmentAction;
    QString SecurityName;
    QString SecurityID;
    QString Ticker;
    QString SecurityType;
    double Price = 0;
    double Quantity = 0;
    double Commission = 0;
    double AmountTransferred = 0;
    double Fees = 0;
    double Markup = 0;
    QString OptionSellType;
    QString OptionBuyType;
    bool IsAdjustment = false;
    QString Entry;
    bool Billable = false;
    QString InvItem;
    QString Unreadable;
    QString NotPosted;
    int SourceLine = 0;
    int SourcePage = 0;
  };
  // A split line's parent and a parent's split lines: few records are either.
  struct SplitLinks {
    TParsedTransaction* Owner = nullptr;
    std::unique_ptr<std::vector<std::unique_ptr<TParsedTransaction>>> Splits;
  };
  SplitLinks& Links() {
    if (!FSplitLinks) FSplitLinks = std::make_unique<SplitLinks>();
    return *FSplitLinks;
  }
  TParsedTransaction* Owner() const { return FSplitLinks ? FSplitLinks->Owner : nullptr; }
  std::vector<std::unique_ptr<TParsedTransaction>>* SplitList() const {
    return FSplitLinks ? FSplitLinks->Splits.get() : nullptr;
  }
  Extras& Extra() {
    if (!FExtras) FExtras = std::make_unique<Extras>();
    return *FExtras;
  }
  static const QString& EmptyText();
  static const std::vector<std::unique_ptr<TParsedTransaction>>& NoSplits();
  void Touch() { FTouched = true; }
  // Ownership transfer from the current owner (parent or account), or null when the
  // transaction is owned outside.
  std::unique_ptr<TParsedTransaction> ReleaseFromOwner();
  std::unique_ptr<TParsedTransaction> ReleaseSplit(TParsedTransaction* t);
  bool IsSelfOrParent(const TParsedTransaction* t) const;
  TParsedAccount* SwitchAccountOrTouch(TParsedAccount* a);

  // The slots of the texts every kind of statement fills.
  enum ETextSlot : int {
    kRawDate,
    kRawJustCategory,
    kRawTag,
    kRawMemo,
    kMemo,
    kPayee,
    kRawName,
    kReference,
    kReference2,
    kCheckNum,
    kTransType,
    kMappedPayee,
    kCurrency,
    kMappedCategory,
  };
  static_assert(kMappedCategory + 1 == TCompactTexts::kSlots);

  // A statement of a million lines holds a million of these: the fields are ordered so that
  // the record packs without holes, and rarely filled ones live in Extras.
  TDateTime FDate = 0;
  TDateTime FInitiatedDate = 0;
  double FAmountIn = 0;
  double FAmountOut = 0;
  double FBalance = 0;
  TParsedAccount* FAccount = nullptr;
  std::unique_ptr<SplitLinks> FSplitLinks;
  // Mutable so that a batch may unpack the texts of a record it only reads.
  mutable TCompactTexts FTexts;
  std::unique_ptr<Extras> FExtras;
  int FRow = 0;
  int FTransactionId = 0;
  int FTransactionType = 0;
  // Where the account's list held this record when last looked up; a hint only.
  std::uint32_t FListHint = 0;
  bool FSelected : 1 = true;
  bool FTouched : 1 = false;
  bool FSplitPart : 1 = false;
  bool FSplitParent : 1 = false;
  bool FCategorySet : 1 = false;
  bool FMemoSet : 1 = false;
  bool FAmountSet : 1 = false;
  bool FHasBalance : 1 = false;
  // The settle and trade dates are the posted date (see SettleDate).
  bool FSettleIsDate : 1 = false;
  bool FTradeIsDate : 1 = false;
  // Working mark of FreeAll; 0 outside it.
  std::uint8_t FFreeMark = 0;
};
