#pragma once
// One statement account: what the source says about it, what the user mapped it to, and
// its transactions in reading order. Every account of the process stands in one account
// registry, which readers search by label so that the transactions of one account found in
// different places of a source end up together.
//
// Ownership: the registry refers to accounts without owning them. Accounts made with
// Create() are owned by the process-wide account store until Free() or shut-down
// (FreeAccounts()); an account may also be owned by a std::unique_ptr of its maker. It
// joins the registry in its constructor and leaves it in its destructor.

#include "statement/model/parsedtransaction.h"

#include "platform/clock.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TParsedAccount;

// Account type codes.
enum : std::uint8_t {
  atNone = 0,
  atBank = 1,
  atCreditCard = 2,
  atCash = 3,
  atInvestment = 4,
  atAsset = 5,
  atLiability = 6,
  atCreditLine = 7,
  atSavings = 8,
  atInvoice = 9,
  atBill = 10,
};

// Called with the account when it is destroyed.
using TAccountNotify = std::function<void(TParsedAccount* sender)>;

class TParsedAccount {
 public:
  TParsedAccount();
  ~TParsedAccount();
  TParsedAccount(const TParsedAccount&) = delete;
  TParsedAccount& operator=(const TParsedAccount&) = delete;

  // A new, empty account owned by the account store; it is in the registry.
  static TParsedAccount* Create();
  // Destroys an account the store owns; false (nothing done) for any other pointer.
  static bool Free(TParsedAccount* a);

  TDateTime MinDate() const {
    EnsureDateRange();
    return FMinDate;
  }
  TDateTime MaxDate() const {
    EnsureDateRange();
    return FMaxDate;
  }
  const QString& AccountName() const { return FAccountName; }
  void SetAccountName(const QString& v);
  const QString& BankID() const { return FBankID; }
  void SetBankID(const QString& v) { FBankID = v; }
  const QString& BranchID() const { return FBranchID; }
  void SetBranchID(const QString& v) { FBranchID = v; }
  const QString& AccountID() const { return FAccountID; }
  void SetAccountID(const QString& v);
  const QString& SubAccountID() const { return FSubAccountID; }
  void SetSubAccountID(const QString& v) { FSubAccountID = v; }
  const QString& AccountRawType() const { return FAccountRawType; }
  // Trims the text and derives AccountType from it.
  void SetAccountRawType(const QString& v);
  std::uint8_t AccountType() const { return FAccountType; }
  void SetAccountType(std::uint8_t v);
  const QString& Currency() const { return FCurrency; }
  void SetCurrency(const QString& v) { FCurrency = v; }
  const QString& RawBalance() const { return FRawBalance; }
  void SetRawBalance(const QString& v) { FRawBalance = v; }
  // The decimals the statement prints its amounts with where they are more than two (3 for
  // "1,250.500"), so that they are written as printed; 0 where the statement says nothing.
  int PrintedDecimals() const { return FPrintedDecimals; }
  void SetPrintedDecimals(int v) { FPrintedDecimals = v; }
  double Balance() const { return FBalance; }
  void SetBalance(double v) { FBalance = v; }
  // Reading order; includes split lines that stand in this account.
  const std::vector<TParsedTransaction*>& Transactions() const { return FTransactions; }
  const QString& FileName() const { return FFileName; }
  void SetFileName(const QString& v) { FFileName = v; }
  const QString& IntuBID() const { return FIntuBID; }
  void SetIntuBID(const QString& v) { FIntuBID = v; }
  const QString& FinancialOrganization() const { return FFinancialOrganization; }
  void SetFinancialOrganization(const QString& v) { FFinancialOrganization = v; }
  const QString& FinancialOrganizationID() const { return FFinancialOrganizationID; }
  void SetFinancialOrganizationID(const QString& v) { FFinancialOrganizationID = v; }
  const QString& TargetAccountName() const { return FTargetAccountName; }
  void SetTargetAccountName(const QString& v) { FTargetAccountName = v; }
  const QString& TargetAccountID() const { return FTargetAccountID; }
  void SetTargetAccountID(const QString& v) { FTargetAccountID = v; }
  const QString& TargetAccountRawType() const { return FTargetAccountRawType; }
  // Trims the text and derives TargetAccountType from it.
  void SetTargetAccountRawType(const QString& v);
  std::uint8_t TargetAccountType() const { return FTargetAccountType; }
  void SetTargetAccountType(std::uint8_t v) { FTargetAccountType = v; }
  // Identity text given at creation: "<10000000 + serial>-<tick count>". The serial counts
  // every account the process made, so two live accounts never share a ListID.
  const QString& ListID() const { return FListID; }
  int OrderID() const { return FOrderID; }
  void SetOrderID(int v) { FOrderID = v; }
  TParsedAccount* ParentAccount() const { return FParentAccount; }

  void AddViewNotify(TAccountNotify notify);

  // --- transactions ---
  // Takes ownership of t, appends it and widens the date range; a t that stands in another
  // account leaves that list first. Returns t (null for null).
  TParsedTransaction* AddTransaction(std::unique_ptr<TParsedTransaction> t);
  // Room for count more transactions, so a long statement's lists are made once instead of
  // grown and copied again and again.
  void ReserveMore(std::size_t count);
  // Lists t here without changing who owns it (a split line, or a t owned outside), or,
  // when t is owned by another account, moves that ownership here. Nothing happens when t
  // already stands here.
  void AddTransaction(TParsedTransaction* t);
  // Takes t out of the list; its owner (if this account) hands it back to the caller, else
  // the result is null. The date range is recomputed (when next asked for) while
  // transactions remain.
  [[nodiscard]] std::unique_ptr<TParsedTransaction> RemoveTransaction(TParsedTransaction* t);
  void UpdateMinMaxDateForTransaction(const TParsedTransaction* t);
  void RefreshMinMaxDate();
  bool HasTransactions() const { return !FTransactions.empty(); }

  // --- labels and ids ---
  // name:id when both are set; else the first non-empty of id, name, raw type; else
  // "Default".
  static QString GetAccountLabel(const QString& name, const QString& id, const QString& rawType);
  QString AccountLabel() const;
  QString GetAccountID() const;
  QString FinalAccountID() const;
  QString FinalAccountName() const;
  QString FinalAccountRawType() const;
  std::uint8_t FinalAccountType() const;

  // --- account types ---
  static std::uint8_t GetAccountType(const QString& text);
  static QString GetAccountRawType(std::uint8_t code);

  // --- registry ---
  // The registry in creation order (non-owning).
  static const std::vector<TParsedAccount*>& Accounts();
  // The first registry account whose AccountLabel equals label exactly, else a new one.
  static TParsedAccount* FindOrCreateAccount(const QString& label);
  // The first registry account labelled label; null for none.
  static TParsedAccount* FirstLabelled(const QString& label);
  // Empties the registry without destroying anything; the store still frees the accounts
  // it owns at shut-down.
  static void ClearAccounts();
  // The first registry account labelled label, or a new one with FileName fileName,
  // becomes ParentAccount; returns it.
  TParsedAccount* AssignParentAccount(const QString& label, const QString& fileName);
  // Shut-down: frees the securities registry, then destroys every account the store owns,
  // last first; accounts owned elsewhere leave the registry when their owner frees them.
  static void FreeAccounts();

  // --- balances ---
  // Writes a running balance into every transaction, starting from RawBalance (read with
  // the process decimal separator; stored into Balance when it reads) or else Balance.
  void ApplyBalance(bool fromBeginning, bool backwards);

  // --- securities ---
  void PopulateSecurities();

 private:
  friend class TParsedTransaction;
  // Finds t's position in the list, starting at its hint; npos when absent.
  std::size_t IndexOf(const TParsedTransaction* t) const;
  void Append(TParsedTransaction* t, std::unique_ptr<TParsedTransaction> owned);
  std::unique_ptr<TParsedTransaction> Unlist(std::size_t index);

  // Files the account under its label again after a field of the label changed, so the
  // registry finds it by label without a walk over every account.
  void Reindex();
  // Recomputes a range that a removal may have narrowed. Removals only mark it, so taking
  // many transactions out one by one (the split lines of a big record) stays linear.
  void EnsureDateRange() const;

  mutable TDateTime FMinDate = 0;
  mutable TDateTime FMaxDate = 0;
  mutable bool FDateRangeStale = false;
  QString FAccountName;
  QString FBankID;
  QString FBranchID;
  QString FAccountID;
  QString FSubAccountID;
  QString FAccountRawType;
  std::uint8_t FAccountType = 0;
  QString FCurrency;
  QString FRawBalance;
  int FPrintedDecimals = 0;
  double FBalance = 0;
  // FTransactions[i] is owned by FOwned[i] when that is set, else by someone else.
  std::vector<TParsedTransaction*> FTransactions;
  std::vector<std::unique_ptr<TParsedTransaction>> FOwned;
  QString FFileName;
  QString FIntuBID;
  QString FFinancialOrganization;
  QString FFinancialOrganizationID;
  QString FTargetAccountName;
  QString FTargetAccountID;
  QString FTargetAccountRawType;
  std::uint8_t FTargetAccountType = 0;
  std::vector<TAccountNotify> FNotifiers;
  QString FListID;
  int FOrderID = 0;
  TParsedAccount* FParentAccount = nullptr;
  // The label the registry files the account under, and its place in creation order;
  // FIndexed is false once the account has left the registry.
  QString FIndexedLabel;
  std::int64_t FSerial = 0;
  bool FIndexed = false;
};
