// The OFX reader: follows a small set of tags of the OFX body and turns statements into
// registry accounts and their transactions. The structure is not validated; unknown tags
// are passed over, so the SGML form of OFX 1.x and the XML form of 2.x read alike.

#include "statement/ofx/ofxparser.h"
#include "statement/ofx/ofxtokenizer.h"

#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/model/security.h"
#include "statement/text/amounthelper.h"
#include "statement/text/datehelper.h"

#include "platform/datetime.h"
#include "platform/formatsettings.h"
#include "platform/textutil.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <memory>

namespace {

enum class ETag : std::uint8_t {
  None,
  // security list
  SecList,
  SecInfoEnd,
  SecListEnd,
  UniqueId,
  UniqueIdType,
  SecName,
  Ticker,
  // statement frame
  StmtRs,
  CcStmtRs,
  InvStmtRs,
  BankTranList,
  StmtRsEnd,
  CcStmtRsEnd,
  InvStmtRsEnd,
  OfxEnd,
  // account values
  AcctId,
  CcAcctTo,
  CcAcctToEnd,
  BankAcctTo,
  BankAcctToEnd,
  BankId,
  BrokerId,
  BranchId,
  IntuBid,
  Org,
  Fid,
  AcctType,
  DtStart,
  DtEnd,
  CurDef,
  LedgerBal,
  AvailBal,
  LedgerBalEnd,
  BalAmt,
  // transaction frame
  StmtTrn,
  StmtTrnEnd,
  InvTranStart,
  InvTranEnd,
  // transaction values
  TrnType,
  DtPosted,
  DtUser,
  DtSettle,
  DtTrade,
  TrnAmt,
  FitId,
  Name,
  Memo,
  CheckNum,
  RefNum,
  CurRate,
  CurSym,
  Units,
  UnitPrice,
  Markup,
  Commission,
  Fees,
  OptSellType,
  OptBuyType,
};

// The aggregates that hold one investment transaction each; the tag name is its action.
constexpr std::array<const char16_t*, 20> kInvestmentTransactions = {
    u"BUYDEBT",    u"BUYMF",    u"BUYOPT",    u"BUYOTHER",       u"BUYSTOCK", u"CLOSUREOPT", u"INCOME",
    u"INVEXPENSE", u"JRNLFUND", u"JRNLSEC",   u"MARGININTEREST", u"REINVEST", u"RETOFCAP",   u"SELLDEBT",
    u"SELLMF",     u"SELLOPT",  u"SELLOTHER", u"SELLSTOCK",      u"SPLIT",    u"TRANSFER"};

const QHash<QString, ETag>& TagTable() {
  static const QHash<QString, ETag> table = [] {
    QHash<QString, ETag> t;
    const auto add = [&t](const char16_t* name, ETag tag) { t.insert(QString::fromUtf16(name), tag); };
    add(u"<SECLIST>", ETag::SecList);
    add(u"</SECINFO>", ETag::SecInfoEnd);
    add(u"</SECLIST>", ETag::SecListEnd);
    add(u"<UNIQUEID>", ETag::UniqueId);
    add(u"<UNIQUEIDTYPE>", ETag::UniqueIdType);
    add(u"<SECNAME>", ETag::SecName);
    add(u"<TICKER>", ETag::Ticker);
    add(u"<STMTRS>", ETag::StmtRs);
    add(u"<CCSTMTRS>", ETag::CcStmtRs);
    add(u"<INVSTMTRS>", ETag::InvStmtRs);
    add(u"<BANKTRANLIST>", ETag::BankTranList);
    add(u"</STMTRS>", ETag::StmtRsEnd);
    add(u"</CCSTMTRS>", ETag::CcStmtRsEnd);
    add(u"</INVSTMTRS>", ETag::InvStmtRsEnd);
    add(u"</OFX>", ETag::OfxEnd);
    add(u"<ACCTID>", ETag::AcctId);
    add(u"<CCACCTTO>", ETag::CcAcctTo);
    add(u"</CCACCTTO>", ETag::CcAcctToEnd);
    add(u"<BANKACCTTO>", ETag::BankAcctTo);
    add(u"</BANKACCTTO>", ETag::BankAcctToEnd);
    add(u"<BANKID>", ETag::BankId);
    add(u"<BROKERID>", ETag::BrokerId);
    add(u"<BRANCHID>", ETag::BranchId);
    add(u"<INTU.BID>", ETag::IntuBid);
    add(u"<ORG>", ETag::Org);
    add(u"<FID>", ETag::Fid);
    add(u"<ACCTTYPE>", ETag::AcctType);
    add(u"<DTSTART>", ETag::DtStart);
    add(u"<DTEND>", ETag::DtEnd);
    add(u"<CURDEF>", ETag::CurDef);
    add(u"<LEDGERBAL>", ETag::LedgerBal);
    add(u"<AVAILBAL>", ETag::AvailBal);
    add(u"</LEDGERBAL>", ETag::LedgerBalEnd);
    add(u"<BALAMT>", ETag::BalAmt);
    add(u"<STMTTRN>", ETag::StmtTrn);
    add(u"</STMTTRN>", ETag::StmtTrnEnd);
    add(u"<TRNTYPE>", ETag::TrnType);
    add(u"<DTPOSTED>", ETag::DtPosted);
    add(u"<DTUSER>", ETag::DtUser);
    add(u"<DTSETTLE>", ETag::DtSettle);
    add(u"<DTTRADE>", ETag::DtTrade);
    add(u"<TRNAMT>", ETag::TrnAmt);
    add(u"<TOTAL>", ETag::TrnAmt);
    add(u"<FITID>", ETag::FitId);
    add(u"<NAME>", ETag::Name);
    add(u"<MEMO>", ETag::Memo);
    add(u"<CHECKNUM>", ETag::CheckNum);
    add(u"<REFNUM>", ETag::RefNum);
    add(u"<CURRATE>", ETag::CurRate);
    add(u"<CURSYM>", ETag::CurSym);
    add(u"<UNITS>", ETag::Units);
    add(u"<UNITPRICE>", ETag::UnitPrice);
    add(u"<MARKUP>", ETag::Markup);
    add(u"<COMMISSION>", ETag::Commission);
    add(u"<FEES>", ETag::Fees);
    add(u"<OPTSELLTYPE>", ETag::OptSellType);
    add(u"<OPTBUYTYPE>", ETag::OptBuyType);
    for (const char16_t* name : kInvestmentTransactions) {
      const QString n = QString::fromUtf16(name);
      t.insert(u'<' + n + u'>', ETag::InvTranStart);
      t.insert(QStringLiteral("</") + n + u'>', ETag::InvTranEnd);
    }
    return t;
  }();
  return table;
}

// "&amp;" in any letter case becomes "&"; other entities stay as written.
QString UnescapeAmpersand(QStringView v) {
  QString s = v.toString();
  if (v.contains(u"&amp;", Qt::CaseInsensitive))
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
  return s;
}

// The minus signs typesetting and word processing put in place of "-": a Unicode minus, an
// en dash and a full-width hyphen. A debit written with one is still a debit.
QString WithPlainMinus(const QString& v) {
  QString s = v;
  for (QChar& c : s) {
    const char16_t u = c.unicode();
    if (u == 0x2212 || u == 0x2013 || u == 0xFF0D) c = u'-';
  }
  return s;
}

// The number in the process decimal separator, as the account's raw balance keeps it: 15
// significant digits hold every balance an amount may be, and print no binary noise.
QString BalanceText(double value) {
  QString s = QString::number(value, 'g', 15);
  const QChar sep = FormatSettings().DecimalSeparator;
  if (sep != u'.') s.replace(u'.', sep);
  return s;
}

// The texts collected for the open transaction; empty means absent.
struct TTransactionTexts {
  QString TrnType, DtPosted, DtUser, DtSettle, DtTrade, Amount, FitId, Name, Memo, CheckNum, RefNum;
  QString CurRate, CurSym, UniqueId, UniqueIdType, Units, UnitPrice, Markup, Commission, Fees;
  QString OptSellType, OptBuyType, Action;
};

struct TSecurityTexts {
  QString Id, IdType, Name, Ticker;
};

class TOFXReadRun {
 public:
  TOFXReadRun(const QStringList& list, const TLoadCallback& callback) : FTokens(list), FCallback(callback) {}
  TOFXReadRun(QStringList&& list, const TLoadCallback& callback) : FTokens(std::move(list)), FCallback(callback) {}

  int Run(std::vector<TParsedTransaction*>& transactions);
  // Why what was read is not the whole statement (the text ends inside it, a balance is no
  // amount); empty when nothing is amiss.
  const QString& Problem() const { return FProblem; }

 private:
  // The closing tags the text ends without, and how far it got; empty when it is whole.
  QString CutProblem() const;
  bool Report(int stage, int progress) const { return !FCallback || FCallback(stage, progress); }
  // Handles the current token; true when the same token is to be handled again.
  bool Handle();
  void HandleSecurity(ETag tag);
  // True when the tag was an account value.
  bool HandleAccountValue(ETag tag, QStringView value);
  void CollectTransactionValue(ETag tag, QStringView value);
  TParsedAccount* NewAccount();
  void StartStatement(ETag tag);
  void EndStatement();
  void CompleteTransaction();
  void StoreSecurity();
  void DropAccount(TParsedAccount* a);

  TOFXTokenizer FTokens;
  const TLoadCallback& FCallback;
  bool FInStatement = false;
  bool FInTransaction = false;
  bool FInLedgerBalance = false;
  bool FInCCAccountTo = false;
  bool FInBankAccountTo = false;
  bool FInSecurityList = false;
  TParsedAccount* FCurrent = nullptr;
  std::vector<TParsedAccount*> FAccounts;  // creation order
  TTransactionTexts FTexts;
  TSecurityTexts FSecurity;
  int FCount = 0;
  // The closing tag of the open statement, for saying what a cut file lacks.
  QString FStatementEnd;
  bool FDocumentClosed = false;  // "</OFX>" was read
  QString FProblem;
};

TParsedAccount* TOFXReadRun::NewAccount() {
  TParsedAccount* a = TParsedAccount::Create();
  FAccounts.push_back(a);
  FCurrent = a;
  return a;
}

void TOFXReadRun::DropAccount(TParsedAccount* a) {
  FAccounts.erase(std::remove(FAccounts.begin(), FAccounts.end(), a), FAccounts.end());
  if (FCurrent == a) FCurrent = nullptr;
  TParsedAccount::Free(a);
}

void TOFXReadRun::StoreSecurity() {
  if (!FSecurity.Id.isEmpty())
    AddSecurityByUniqueID(FSecurity.Id, FSecurity.IdType, FSecurity.Name, FSecurity.Ticker);
  FSecurity = {};
}

void TOFXReadRun::HandleSecurity(ETag tag) {
  switch (tag) {
    case ETag::SecList:
      FInSecurityList = true;
      FSecurity = {};
      break;
    case ETag::SecInfoEnd:
      StoreSecurity();
      break;
    case ETag::SecListEnd:
      FInSecurityList = false;
      StoreSecurity();
      break;
    case ETag::UniqueId:
    case ETag::UniqueIdType:
    case ETag::SecName:
    case ETag::Ticker:
      if (FInSecurityList) {
        const QString v = FTokens.Value().toString();
        if (tag == ETag::UniqueId)
          FSecurity.Id = v;
        else if (tag == ETag::UniqueIdType)
          FSecurity.IdType = v;
        else if (tag == ETag::SecName)
          FSecurity.Name = v;
        else
          FSecurity.Ticker = v;
      }
      break;
    default:
      break;
  }
}

void TOFXReadRun::StartStatement(ETag tag) {
  FInStatement = true;
  FStatementEnd = tag == ETag::CcStmtRs    ? QStringLiteral("</CCSTMTRS>")
                  : tag == ETag::InvStmtRs ? QStringLiteral("</INVSTMTRS>")
                  : tag == ETag::StmtRs    ? QStringLiteral("</STMTRS>")
                                           : QStringLiteral("</BANKTRANLIST>");
  TParsedAccount* a = NewAccount();
  if (tag == ETag::CcStmtRs) {
    a->SetAccountRawType(QStringLiteral("CREDITCARD"));
    a->SetAccountType(atCreditCard);
  } else if (tag == ETag::InvStmtRs) {
    a->SetAccountRawType(QStringLiteral("INVESTMENT"));
    a->SetAccountType(atInvestment);
  } else {
    a->SetAccountRawType(QStringLiteral("CHECKING"));
    a->SetAccountType(atBank);
  }
  FInLedgerBalance = false;
}

void TOFXReadRun::EndStatement() {
  if (FInTransaction) CompleteTransaction();
  FInTransaction = false;
  FInCCAccountTo = false;
  FInBankAccountTo = false;
  FInStatement = false;
}

bool TOFXReadRun::HandleAccountValue(ETag tag, QStringView value) {
  // The account aggregate of a transfer's destination describes the other account, not
  // this statement's: its values must not replace the statement account's.
  const bool ownAccount = !FInBankAccountTo;
  TParsedAccount* a = FCurrent;
  switch (tag) {
    case ETag::AcctId:
      if (FInCCAccountTo) {
        const QString v = value.toString();
        if (a->SubAccountID().isEmpty()) {
          a->SetSubAccountID(v);
        } else if (a->SubAccountID() != v) {
          // Card statements with several card numbers: one account per card.
          TParsedAccount* copy = NewAccount();
          copy->SetAccountID(a->AccountID());
          copy->SetAccountName(a->AccountName());
          copy->SetAccountRawType(a->AccountRawType());
          copy->SetAccountType(a->AccountType());
          copy->SetCurrency(a->Currency());
          copy->SetBankID(a->BankID());
          copy->SetBranchID(a->BranchID());
          copy->SetIntuBID(a->IntuBID());
          copy->SetSubAccountID(v);
        }
      } else if (ownAccount) {
        a->SetAccountID(value.toString());
      }
      return true;
    case ETag::CcAcctTo:
      FInCCAccountTo = true;
      return true;
    case ETag::CcAcctToEnd:
      FInCCAccountTo = false;
      return true;
    case ETag::BankAcctTo:
      FInBankAccountTo = true;
      return true;
    case ETag::BankAcctToEnd:
      FInBankAccountTo = false;
      return true;
    case ETag::BankId:
    // An investment account's broker (a domain name) stands where a bank's id stands.
    case ETag::BrokerId:
      if (ownAccount) a->SetBankID(value.toString());
      return true;
    case ETag::BranchId:
      if (ownAccount) a->SetBranchID(value.toString());
      return true;
    case ETag::IntuBid:
      a->SetIntuBID(value.toString());
      return true;
    case ETag::Org:
      a->SetFinancialOrganization(value.toString());
      return true;
    case ETag::Fid:
      a->SetFinancialOrganizationID(value.toString());
      return true;
    case ETag::AcctType:
      if (ownAccount) {
        const QString v = value.toString();
        a->SetAccountName(QString());
        a->SetAccountRawType(v);
        a->SetAccountType(TParsedAccount::GetAccountType(v));
      }
      return true;
    case ETag::DtStart:
    case ETag::DtEnd:
      return true;
    case ETag::CurDef:
      a->SetCurrency(value.toString());
      return true;
    case ETag::LedgerBal:
      FInLedgerBalance = true;
      return true;
    case ETag::AvailBal:
    case ETag::LedgerBalEnd:
      FInLedgerBalance = false;
      return true;
    case ETag::BalAmt:
      if (!FInLedgerBalance) return false;
      {
        // Read as amounts are: "1 234,56" and "1234,56" are the balance, an empty one is
        // none, and "abc", "1e308" or a number no amount reaches is no balance at all,
        // which must not become 0.00 or a figure of 309 digits.
        const QString v = WithPlainMinus(value.toString());
        double balance = 0;
        if (Trim(v).isEmpty()) {
          a->SetRawBalance(QString());
        } else if (TAmountHelper::TryConvertAmount(v, balance, false)) {
          a->SetRawBalance(BalanceText(balance));
        } else {
          a->SetRawBalance(QString());
          constexpr qsizetype kMaxQuoted = 40;  // characters
          if (FProblem.isEmpty())
            FProblem = QStringLiteral("the closing balance (LEDGERBAL) \"") + v.left(kMaxQuoted) +
                       QStringLiteral("\" is not an amount");
        }
      }
      return true;
    default:
      return false;
  }
}

void TOFXReadRun::CollectTransactionValue(ETag tag, QStringView value) {
  TTransactionTexts& x = FTexts;
  switch (tag) {
    case ETag::TrnType:
      x.TrnType = value.toString();
      break;
    case ETag::DtPosted:
      x.DtPosted = value.toString();
      break;
    case ETag::DtUser:
      x.DtUser = value.toString();
      break;
    case ETag::DtSettle:
      x.DtSettle = value.toString();
      break;
    case ETag::DtTrade:
      x.DtTrade = value.toString();
      break;
    case ETag::TrnAmt:
      x.Amount = value.toString();
      break;
    case ETag::FitId:
      x.FitId = value.toString();
      break;
    case ETag::Name:
      x.Name = UnescapeAmpersand(value);
      break;
    case ETag::Memo:
      x.Memo = UnescapeAmpersand(value);
      break;
    case ETag::CheckNum:
      x.CheckNum = value.toString();
      break;
    case ETag::RefNum:
      x.RefNum = value.toString();
      break;
    case ETag::CurRate:
      x.CurRate = value.toString();
      break;
    case ETag::CurSym:
      x.CurSym = value.toString();
      break;
    case ETag::UniqueId:
      x.UniqueId = value.toString();
      break;
    case ETag::UniqueIdType:
      x.UniqueIdType = value.toString();
      break;
    case ETag::Units:
      x.Units = value.toString();
      break;
    case ETag::UnitPrice:
      x.UnitPrice = value.toString();
      break;
    case ETag::Markup:
      x.Markup = value.toString();
      break;
    case ETag::Commission:
      x.Commission = value.toString();
      break;
    case ETag::Fees:
      x.Fees = value.toString();
      break;
    case ETag::OptSellType:
      x.OptSellType = value.toString();
      break;
    case ETag::OptBuyType:
      x.OptBuyType = value.toString();
      break;
    default:
      break;
  }
}

void TOFXReadRun::CompleteTransaction() {
  if (!FCurrent) NewAccount();
  TTransactionTexts& x = FTexts;
  // A transaction element without a date and an amount is no transaction: a file of
  // nothing but start tags must not become millions of empty records.
  if (x.DtPosted.isEmpty() && x.DtUser.isEmpty() && x.DtSettle.isEmpty() && x.DtTrade.isEmpty() &&
      x.Amount.isEmpty() && x.Units.isEmpty()) {
    FTexts = {};
    FInTransaction = false;
    FInBankAccountTo = false;
    return;
  }
  auto t = std::make_unique<TParsedTransaction>();

  // The first date present is the transaction's date; the others default to it.
  const QString* dates[] = {&x.DtPosted, &x.DtUser, &x.DtSettle, &x.DtTrade};
  TDateTime date = 0;
  const QString* first = nullptr;
  for (const QString* d : dates) {
    if (!d->isEmpty()) {
      first = d;
      date = TOFXParser::OFXStrToDate(*d);
      t->SetDate(date);
      // Kept only to tell what did not read.
      if (date == 0) t->SetRawDate(*d);
      break;
    }
  }
  const auto dateOr = [&](const QString& s) {
    if (s.isEmpty()) return date;
    return &s == first ? date : TOFXParser::OFXStrToDate(s);
  };
  t->SetInitiatedDate(dateOr(x.DtUser));
  t->SetSettleDate(dateOr(x.DtSettle));
  t->SetTradeDate(dateOr(x.DtTrade));

  if (!x.OptSellType.isEmpty()) t->SetOptionSellType(x.OptSellType);
  if (!x.OptBuyType.isEmpty()) t->SetOptionBuyType(x.OptBuyType);
  if (!x.Amount.isEmpty()) {
    double amount = 0;
    if (TAmountHelper::TryConvertAmount(WithPlainMinus(x.Amount), amount, false)) {
      t->SetAmount(amount);
    } else {
      // "inf", "1e308", fifty digits: shown as unreadable, never written as a zero.
      constexpr qsizetype kMaxQuoted = 40;  // characters
      t->AddUnreadable(QStringLiteral("amount \"") + x.Amount.left(kMaxQuoted) + u'"');
    }
  }
  if (!x.CurSym.isEmpty()) t->SetCurrency(x.CurSym);
  if (!x.CurRate.isEmpty()) {
    const double rate = TAmountHelper::ConvertAmount(x.CurRate);
    if (rate > 0) t->SetRate(rate);
  }
  if (!x.Memo.isEmpty()) {
    t->SetRawMemo(x.Memo);
    t->SetMemo(x.Memo);
  }
  if (!x.Name.isEmpty()) {
    t->SetRawName(x.Name);
    t->SetPayee(x.Name);
  }
  if (!x.CheckNum.isEmpty()) t->SetCheckNum(x.CheckNum);
  if (!x.RefNum.isEmpty()) t->SetReference2(x.RefNum);
  if (!x.FitId.isEmpty()) t->SetReference(x.FitId);
  if (!x.Action.isEmpty()) t->SetInvestmentAction(x.Action);
  if (!x.TrnType.isEmpty()) t->SetTransType(x.TrnType);
  if (!x.UniqueId.isEmpty()) {
    t->SetSecurityID(x.UniqueId);
    t->SetSecurityType(x.UniqueIdType);
  }
  if (!x.UnitPrice.isEmpty()) t->SetPrice(TAmountHelper::ConvertAmount(x.UnitPrice));
  if (!x.Commission.isEmpty()) t->SetCommission(TAmountHelper::ConvertAmount(x.Commission));
  if (!x.Units.isEmpty()) t->SetQuantity(TAmountHelper::ConvertAmount(x.Units));
  if (!x.Fees.isEmpty()) t->SetFees(TAmountHelper::ConvertAmount(x.Fees));
  if (!x.Markup.isEmpty()) t->SetMarkup(TAmountHelper::ConvertAmount(x.Markup));

  ++FCount;
  t->SetRow(FCount);
  FCurrent->AddTransaction(std::move(t));
  FTexts = {};
  FInTransaction = false;
  FInBankAccountTo = false;
}

bool TOFXReadRun::Handle() {
  const ETag tag = TagTable().value(FTokens.Tag(), ETag::None);
  const QStringView value = FTokens.Value();

  HandleSecurity(tag);
  if (tag == ETag::OfxEnd) FDocumentClosed = true;

  if (tag == ETag::StmtRs || tag == ETag::CcStmtRs || tag == ETag::InvStmtRs ||
      (tag == ETag::BankTranList && !FInStatement)) {
    if (FInStatement) {
      // A statement that was never closed ends where the next one begins.
      EndStatement();
      return true;
    }
    StartStatement(tag);
  } else if (tag == ETag::StmtRsEnd || tag == ETag::CcStmtRsEnd || tag == ETag::InvStmtRsEnd) {
    if (FInStatement)
      EndStatement();
    else
      FInStatement = true;
    FInCCAccountTo = false;
    FInLedgerBalance = false;
  }

  if (!FInStatement) {
    if (FCurrent && !FCurrent->HasTransactions()) DropAccount(FCurrent);
    return false;
  }

  if (!FCurrent) NewAccount();
  if (HandleAccountValue(tag, value)) return false;

  if (tag == ETag::StmtTrn || tag == ETag::InvTranStart) {
    if (FInTransaction) {
      // SGML statements may leave out "</STMTTRN>": the next start ends the open one.
      CompleteTransaction();
      return true;
    }
    FInTransaction = true;
    FTexts = {};
    FInBankAccountTo = false;
    if (tag == ETag::InvTranStart) FTexts.Action = FTokens.TagName().toString();
    return false;
  }
  if (tag == ETag::StmtTrnEnd || tag == ETag::InvTranEnd) {
    if (FInTransaction) CompleteTransaction();
    return false;
  }
  if (FInTransaction) CollectTransactionValue(tag, value);
  return false;
}

int TOFXReadRun::Run(std::vector<TParsedTransaction*>& transactions) {
  transactions.clear();
  Report(kLoadStart, 0);

  bool pending = false;  // the current token is to be handled again
  bool stopped = false;  // the caller stopped the reading
  for (;;) {
    if (!Report(kLoadProgress, FCount)) {
      stopped = true;
      break;
    }
    if (!pending && !FTokens.Next()) break;
    pending = Handle();
  }
  // What the text lacks is said before the open transaction and statement are let go.
  if (!stopped) {
    const QString cut = CutProblem();
    if (!cut.isEmpty()) FProblem = cut;
  }

  // Hand out account by account; accounts left without transactions (a statement that
  // listed none, the first card of a split card statement) are freed.
  int handedOut = 0;
  const std::vector<TParsedAccount*> accounts = FAccounts;
  // Reserved once for all accounts: a reserve per account would grow the list by exactly
  // one statement at a time and copy it each time (100,000 statements of one line each).
  std::size_t total = 0;
  for (const TParsedAccount* a : accounts) total += a->Transactions().size();
  transactions.reserve(total);
  for (TParsedAccount* a : accounts) {
    const auto& list = a->Transactions();
    if (list.empty()) {
      DropAccount(a);
      continue;
    }
    // Statements list newest first when the first date is the later one; the ledger
    // balance then belongs to the first transaction.
    const bool backwards = list.size() >= 2 && list.front()->Date() > list.back()->Date();
    a->ApplyBalance(backwards, backwards);
    a->PopulateSecurities();
    for (std::size_t i = 0; i < list.size(); ++i) {
      TParsedTransaction* t = list[i];
      t->EnhanceMemo();
      transactions.push_back(t);
      ++handedOut;
      if (!Report(kLoadProgress, static_cast<int>(i))) break;
    }
  }
  Report(kLoadEnd, 0);
  return handedOut;
}

QString TOFXReadRun::CutProblem() const {
  // A download that broke off leaves a text that ends before the structure it opened: the
  // part read would pass for a statement of fewer transactions and another balance.
  if (!FTokens.BodyFound() || FDocumentClosed) return QString();
  QStringList missing;
  if (FInTransaction)
    missing.append(FTexts.Action.isEmpty() ? QStringLiteral("</STMTTRN>") : QStringLiteral("</") + FTexts.Action + u'>');
  if (FInStatement && !FStatementEnd.isEmpty()) missing.append(FStatementEnd);
  missing.append(QStringLiteral("</OFX>"));
  QString list = missing.constLast();
  if (missing.size() > 1)
    list = QStringList(missing.mid(0, missing.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ") + list;
  const QString where = FInTransaction ? QStringLiteral("inside a transaction")
                        : FInStatement ? QStringLiteral("inside a statement")
                                       : QStringLiteral("before its closing tag");
  return QStringLiteral("the file is cut short: it ends ") + where + QStringLiteral(" after ") + IntToStr(FCount) +
         (FCount == 1 ? QStringLiteral(" complete transaction (") : QStringLiteral(" complete transactions (")) + list +
         (missing.size() == 1 ? QStringLiteral(" is missing)") : QStringLiteral(" are missing)"));
}

// Reads up to `count` digits at `pos`; a missing or non-numeric part reads as 0.
int DigitsAt(QStringView s, qsizetype pos, qsizetype count) {
  if (pos + count > s.size()) return 0;
  int v = 0;
  for (qsizetype i = pos; i < pos + count; ++i) {
    const char16_t c = s[i].unicode();
    if (c < u'0' || c > u'9') return 0;
    v = v * 10 + (c - u'0');
  }
  return v;
}

}  // namespace

namespace {
QString& LastProblem() {
  static QString problem;
  return problem;
}
}  // namespace

int TOFXParser::ParseStrings(const QStringList& list, std::vector<TParsedTransaction*>& transactions,
                             const TLoadCallback& LoadCallback) {
  TOFXReadRun run(list, LoadCallback);
  const int count = run.Run(transactions);
  LastProblem() = run.Problem();
  return count;
}

int TOFXParser::ParseStrings(QStringList&& list, std::vector<TParsedTransaction*>& transactions,
                             const TLoadCallback& LoadCallback) {
  TOFXReadRun run(std::move(list), LoadCallback);
  list = QStringList();
  const int count = run.Run(transactions);
  LastProblem() = run.Problem();
  return count;
}

QString TOFXParser::LastReadProblem() { return LastProblem(); }

TDateTime TOFXParser::OFXStrToDate(const QString& s) {
  QStringView text(s);
  const qsizetype zone = text.indexOf(u'[');
  if (zone >= 0) text = text.left(zone);
  int msec = 0;
  const qsizetype dot = text.indexOf(u'.');
  if (dot >= 0) {
    // Fractions of a second, read digit by digit so the locale's separator does not matter.
    int scale = 100;
    for (qsizetype i = dot + 1; i < text.size() && scale > 0; ++i) {
      const char16_t c = text[i].unicode();
      if (c < u'0' || c > u'9') {
        msec = 0;
        break;
      }
      msec += (c - u'0') * scale;
      scale /= 10;
    }
    text = text.left(dot);
  }
  const int year = DigitsAt(text, 0, 4);
  const int month = DigitsAt(text, 4, 2);
  const int day = DigitsAt(text, 6, 2);
  const int hour = DigitsAt(text, 8, 2);
  const int minute = DigitsAt(text, 10, 2);
  const int second = DigitsAt(text, 12, 2);
  TDateTime date = 0;
  TDateTime time = 0;
  if (TryEncodeDate(year, month, day, date) && TryEncodeTime(hour, minute, second, msec, time))
    return date + time;
  TDateTime converted = 0;
  if (TDateHelper::ConvertDate(text.toString(), converted, QString(), 0)) return converted;
  return 0;
}
