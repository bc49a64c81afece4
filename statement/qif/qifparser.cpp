#include "statement/qif/qifparser.h"

#include "statement/model/parsedaccount.h"
#include "statement/model/parsedcategory.h"
#include "statement/model/parsedtransaction.h"
#include "statement/model/security.h"
#include "statement/text/amounthelper.h"
#include "statement/text/datehelper.h"

#include "platform/textutil.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// The text without leading and trailing characters up to and including ' '.
QStringView TrimView(QStringView s) {
  qsizetype b = 0;
  qsizetype e = s.size();
  while (b < e && s[b].unicode() <= u' ') ++b;
  while (e > b && s[e - 1].unicode() <= u' ') --e;
  return s.mid(b, e - b);
}

// The trimmed line without its enclosing double quotes.
QStringView Unquoted(QStringView line) {
  QStringView s = TrimView(line);
  if (s.startsWith(u'"')) {
    s = s.mid(1);
    if (s.endsWith(u'"')) s.chop(1);
  }
  return s;
}

}  // namespace

TagValue SplitQIFLine(const QString& line) {
  TagValue r;
  const QStringView s = Unquoted(line);
  if (s.isEmpty()) return r;
  const qsizetype tagLength = (s[0] == u'K' || s[0] == u'X') ? std::min<qsizetype>(2, s.size()) : 1;
  r.Tag = s.left(tagLength).toString();
  r.FullValue = s.mid(tagLength).toString();
  r.Value = r.FullValue;
  if (r.Tag == u"M" || r.Tag == u"!") {
    const qsizetype colon = r.Value.indexOf(u':');
    if (colon >= 0) {
      r.SubTag = Trim(r.Value.left(colon));
      r.Value = Trim(r.Value.mid(colon + 1));
    }
  }
  return r;
}

namespace {

enum class ESection { Ignore, AccountBlock, Transactions, Categories, Memorized, Securities, Skipped };

// The type code a QIF account type names; 0 when the table has none.
std::uint8_t QIFAccountType(const QString& value) {
  const QString v = UpperCase(value);
  if (v == u"BANK") return atBank;
  if (v == u"CCARD") return atCreditCard;
  if (v == u"CASH") return atCash;
  if (v == u"INVST") return atInvestment;
  if (v == u"OTH A") return atAsset;
  if (v == u"OTH L") return atLiability;
  return atNone;
}

void SetQIFAccountType(TParsedAccount& a, const QString& value) {
  a.SetAccountRawType(value);  // derives the general type code
  if (const std::uint8_t code = QIFAccountType(value)) a.SetAccountType(code);
}

class TQIFReadRun {
 public:
  TQIFReadRun(const QStringList& list, std::vector<TParsedTransaction*>& out, const TLoadCallback& callback,
              const QString& dateFormat, const QString& currency)
      : FLines(list), FOut(out), FCallback(callback), FDateFormat(dateFormat), FCurrency(currency) {}

  int Run();

 private:
  bool Report(int stage, int progress) const { return !FCallback || FCallback(stage, progress); }
  // Whether the next line to read begins with the record letter "C".
  bool NextLineIsCleared() const;
  void SetSection(ESection s);
  // True when the header line was one of the known section headers.
  bool HandleHeader(const TagValue& tv);
  void NewAccount();
  void EnsureAccount() {
    if (!FAccount) NewAccount();
  }
  void HandleCategoryLine(const TagValue& tv, bool end);
  void HandleSecurityLine(const TagValue& tv, bool end);
  void HandleAccountLine(const TagValue& tv, bool end);
  void HandleTransactionLine(const TagValue& tv);
  void StartSplit();
  // When the split lines of t do not add up to its total, the rest becomes a split line
  // of its own, so writing the lines in place of the total loses nothing.
  void AddRemainderSplit(TParsedTransaction* t);
  void EndRecord();
  void DateInOneOrder();
  // The amount of a T, U or $ line; a text with a digit that reads as no amount marks the
  // record unreadable.
  double ReadAmount(const QString& text);

  const QStringList& FLines;
  std::vector<TParsedTransaction*>& FOut;
  const TLoadCallback& FCallback;
  const QString FDateFormat;
  const QString FCurrency;

  qsizetype FIndex = 0;
  // The rest of a line that began with "^": it is read as the next line. Kept as a view
  // into the list's line, so a line of many "^" is not copied once per "^".
  QStringView FPending;
  bool FHasPending = false;

  ESection FSection = ESection::Transactions;
  TParsedAccount* FAccount = nullptr;
  TParsedTransaction* FOpen = nullptr;   // owned by FAccount
  TParsedTransaction* FSplit = nullptr;  // owned by FOpen
  std::optional<TParsedCategory> FCategory;
  QString FSecurityName, FSecuritySymbol, FSecurityType;
  int FCount = 0;
  int FCategoryCount = 0;
  int FRecordLine = 0;      // 1-based line the open record began on
  bool FHasAmount = false;  // the open record had a T, U or $ line
  bool FHasTotal = false;   // the open record had a T or U line giving its total
};

double TQIFReadRun::ReadAmount(const QString& text) {
  FHasAmount = true;
  double amount = 0;
  if (TAmountHelper::TryConvertAmount(text, amount, false)) return amount;
  if (TAmountHelper::MeantAsNumber(text)) {
    constexpr qsizetype kMaxQuoted = 40;  // characters
    FOpen->AddUnreadable(QStringLiteral("amount \"") + text.left(kMaxQuoted) + u'"');
    FOpen->SetSourceLine(static_cast<int>(FIndex));
  }
  return 0;
}

bool TQIFReadRun::NextLineIsCleared() const {
  QStringView next;
  if (FHasPending)
    next = FPending;
  else if (FIndex < FLines.size())
    next = FLines[FIndex];
  else
    return false;
  return Unquoted(next).startsWith(u'C');
}

void TQIFReadRun::NewAccount() {
  FAccount = TParsedAccount::Create();
  FAccount->SetCurrency(FCurrency);
}

void TQIFReadRun::SetSection(ESection s) {
  // A header ends whatever record was open, so a missing "^" cannot merge the record into
  // the next section's first one.
  if (FSection == ESection::Transactions || FSection == ESection::Memorized) EndRecord();
  if (FSection == ESection::Categories && s != ESection::Categories) FCategory.reset();
  FSection = s;
}

bool TQIFReadRun::HandleHeader(const TagValue& tv) {
  const QString sub = AnsiUpperCase(tv.SubTag);
  const QString value = AnsiUpperCase(tv.Value);
  if (sub == u"OPTION" && value == u"AUTOSWITCH") {
    SetSection(ESection::Skipped);
  } else if (sub == u"CLEAR" && value == u"AUTOSWITCH") {
    SetSection(ESection::Ignore);
  } else if (sub.isEmpty() && value == u"ACCOUNT") {
    SetSection(ESection::AccountBlock);
    // The replaced account keeps the running balances its records were given.
    if (FAccount && !FAccount->HasTransactions()) TParsedAccount::Free(FAccount);
    NewAccount();
  } else if (sub == u"TYPE") {
    if (value == u"CAT") {
      SetSection(ESection::Categories);
    } else if (value == u"MEMORIZED") {
      SetSection(ESection::Memorized);
    } else if (value == u"CLASS" || value == u"TAG" || value == u"PRICES" || value == u"BUDGET" ||
               value == u"INVITEM" || value == u"TEMPLATE") {
      SetSection(ESection::Skipped);
    } else if (value == u"SECURITY") {
      SetSection(ESection::Securities);
    } else {
      SetSection(ESection::Transactions);
      EnsureAccount();
      if (FAccount->AccountType() == atNone) {
        SetQIFAccountType(*FAccount, tv.Value);
        // An account block may have named the account without giving its type.
        if (FAccount->AccountName().isEmpty()) FAccount->SetAccountName(FAccount->AccountRawType());
      }
    }
  } else {
    return false;
  }
  return true;
}

void TQIFReadRun::HandleCategoryLine(const TagValue& tv, bool end) {
  if (end) {
    FCategory.reset();  // categories are not part of the result
    return;
  }
  if (!FCategory) {
    FCategory.emplace();
    FCategory->SetRow(++FCategoryCount);
  }
  TParsedCategory& c = *FCategory;
  if (tv.Tag == u"N")
    c.SetName(tv.Value);
  else if (tv.Tag == u"D")
    c.SetDescription(tv.Value);
  else if (tv.Tag == u"I")
    c.SetCategoryType(QStringLiteral("I"));
  else if (tv.Tag == u"E")
    c.SetCategoryType(QStringLiteral("E"));
  else if (tv.Tag == u"B")
    c.SetBudget(TAmountHelper::ConvertAmount(tv.Value));
  else if (tv.Tag == u"T")
    c.SetTax(true);
  else if (tv.Tag == u"R")
    c.SetTaxSchedule(tv.Value);
}

void TQIFReadRun::HandleSecurityLine(const TagValue& tv, bool end) {
  if (end) {
    if (!FSecurityName.isEmpty() && !FSecuritySymbol.isEmpty())
      AddSecurityByName(FSecurityName, FSecuritySymbol, FSecurityType);
    // Each record stands alone: one without a symbol must not take the previous one's.
    FSecurityName.clear();
    FSecuritySymbol.clear();
    FSecurityType.clear();
    return;
  }
  if (tv.Tag == u"N")
    FSecurityName = tv.Value;
  else if (tv.Tag == u"S")
    FSecuritySymbol = tv.Value;
  else if (tv.Tag == u"T")
    FSecurityType = tv.Value;
}

void TQIFReadRun::HandleAccountLine(const TagValue& tv, bool end) {
  if (end) {
    FSection = ESection::Ignore;
    return;
  }
  if (tv.Tag == u"N")
    FAccount->SetAccountName(tv.Value);
  else if (tv.Tag == u"T")
    SetQIFAccountType(*FAccount, tv.Value);
}

void TQIFReadRun::StartSplit() {
  TParsedTransaction* t = FOpen;
  if (!t->SplitPart()) t->SetSplitParent(true);
  auto split = std::make_unique<TParsedTransaction>();
  split->SetDate(t->Date());
  split->SetRawDate(t->RawDate());
  split->SetPayee(t->Payee());
  split->SetSplitPart(true);
  TParsedTransaction* line = split.get();
  t->AddSplitTransaction(std::move(split));
  // The split line also stands in the account's list; its parent owns it.
  if (TParsedAccount* a = t->Account()) a->AddTransaction(line);
  FSplit = line;
}

void TQIFReadRun::AddRemainderSplit(TParsedTransaction* t) {
  double lines = 0;
  for (const auto& split : t->Splits()) lines += split->Amount();
  const double rest = t->Amount() - lines;
  // Half a cent: what the sum of the lines may differ from the total by rounding alone.
  constexpr double kRoundingSlack = 0.005;
  if (std::abs(rest) < kRoundingSlack) return;
  FOpen = t;
  StartSplit();
  FOpen = nullptr;
  FSplit->SetAmount(rest);
  FSplit = nullptr;
}

void TQIFReadRun::HandleTransactionLine(const TagValue& tv) {
  if (!FOpen) {
    FOpen = TParsedTransaction::Create(*FAccount);
    FSplit = nullptr;
    FRecordLine = static_cast<int>(FIndex);
    FHasAmount = false;
    FHasTotal = false;
  }
  TParsedTransaction* t = FOpen;
  const QString& tag = tv.Tag;
  if (tag.size() == 1) {
    switch (tag[0].unicode()) {
      case u'D': {
        // Some writers repeat a date among the split lines (the date of a split's own
        // entry): the record keeps the date it was given before its splits.
        if (FSplit && t->Date() != 0) break;
        t->SetRawDate(tv.Value);
        QString compact = tv.Value;
        compact.remove(u' ');
        TDateTime d = 0;
        // A date that does not read stays empty; the raw text shows what the file held.
        if (TDateHelper::ConvertDate(compact, d, FDateFormat, 0)) t->SetDate(d);
        break;
      }
      case u'M':
        t->SetRawMemo(tv.FullValue);
        t->SetMemo(tv.FullValue);
        break;
      case u'P':
        t->SetRawName(tv.Value);
        t->SetPayee(tv.Value);
        break;
      case u'N':
        if (FAccount->AccountType() == atInvestment) {
          t->SetInvestmentAction(tv.Value);
          t->SetRawInvestmentAction(tv.Value);
        } else {
          t->SetCheckNum(tv.Value == u"N/A" ? QString() : tv.Value);
        }
        break;
      case u'U':
        if (t->Amount() != 0) break;
        [[fallthrough]];
      case u'T': {
        const double amount = ReadAmount(tv.Value);
        FHasTotal = true;
        if (amount > 0) {
          t->SetAmountIn(amount);
          t->SetAmountOut(0);
        } else {
          t->SetAmountOut(amount == 0 ? 0.0 : -amount);
          t->SetAmountIn(0);
        }
        break;
      }
      case u'A':
        t->SetAddress(Trim(t->Address() + u' ' + tv.Value));
        break;
      case u'L':
        t->SetRawCategory(tv.Value);
        break;
      case u'C':
        t->SetCleared(tv.Value);
        break;
      case u'F':
        t->SetReimbursed(tv.Value);
        break;
      case u'Y':
        t->SetSecurityName(tv.Value);
        break;
      case u'I':
        t->SetPrice(TAmountHelper::ConvertAmount(tv.Value));
        break;
      case u'Q':
        t->SetQuantity(TAmountHelper::ConvertAmount(tv.Value));
        break;
      case u'O':
        t->SetCommission(TAmountHelper::ConvertAmount(tv.Value));
        break;
      case u'S':
        if (!FSplit || FSplit->HasCategory()) StartSplit();
        FSplit->SetRawCategory(tv.Value);
        t->SetTouched();
        break;
      case u'E':
        if (!FSplit || FSplit->HasMemo()) StartSplit();
        FSplit->SetRawMemo(tv.Value);
        FSplit->SetMemo(tv.Value);
        break;
      case u'$': {
        const double amount = ReadAmount(tv.Value);
        if (FSplit)
          FSplit->SetAmount(amount);
        else if (t->Amount() != 0)
          t->SetAmountTransferred(amount);
        else
          t->SetAmount(amount);
        break;
      }
      default:
        break;
    }
    return;
  }
  if (tag == u"XA") {
    t->SetAddress2(Trim(t->Address2() + u' ' + tv.Value));
  } else if (tag == u"KC") {
    t->SetTransType(QStringLiteral("Check transaction"));
  } else if (tag == u"KD") {
    t->SetTransType(QStringLiteral("Deposit transaction"));
  } else if (tag == u"KP") {
    t->SetTransType(QStringLiteral("Payment transaction"));
  } else if (tag == u"KI") {
    t->SetTransType(QStringLiteral("Investment transaction"));
  } else if (tag == u"KE") {
    t->SetTransType(QStringLiteral("Electronic payee transaction"));
  }
}

void TQIFReadRun::EndRecord() {
  TParsedTransaction* t = FOpen;
  FOpen = nullptr;
  FSplit = nullptr;
  if (!t) return;
  // Memorized transactions are templates for future entries, not statement lines: they
  // are neither counted nor kept nor added to the balance.
  if (!t->isTouched() || FSection == ESection::Memorized) {
    TParsedTransaction::Free(t);
    return;
  }
  // A record with neither a date line nor an amount line is no transaction (text that is
  // no QIF at all gives such records).
  if (t->RawDate().isEmpty() && !FHasAmount) {
    TParsedTransaction::Free(t);
    return;
  }
  // Its line, for the report of a date no reading can give.
  if (t->Date() == 0 && !t->IsUnreadable()) t->SetSourceLine(FRecordLine);
  ++FCount;
  t->SetRow(FCount);
  t->PopulateSecurityByName();
  if (t->SplitParent()) {
    bool anyAmount = false;
    for (const auto& s : t->Splits()) anyAmount = anyAmount || s->Amount() != 0;
    if (!anyAmount) {
      t->SetSplitParent(false);
      std::vector<TParsedTransaction*> splits;
      for (const auto& s : t->Splits()) splits.push_back(s.get());
      for (TParsedTransaction* s : splits) TParsedTransaction::Free(s);
    }
  }
  if (t->SplitParent() && FHasTotal) AddRemainderSplit(t);
  if (!t->SplitPart()) {
    TParsedAccount* a = t->Account();
    a->SetBalance(a->Balance() + t->AmountIn() - t->AmountOut());
    t->SetComputedBalance(a->Balance());
  }
  FOut.push_back(t);
}

// A file has one date order, decided from all its dates: a date that reads in one order
// only ("8/15/13") decides it for every date of the file, two-digit years included. The
// decided order becomes the preferred one, so nothing reads the file again in another.
void TQIFReadRun::DateInOneOrder() {
  QStringList texts;
  for (const TParsedTransaction* t : FOut) {
    QString compact = t->RawDate();
    compact.remove(u' ');
    if (!compact.isEmpty()) texts.append(compact);
  }
  texts.removeDuplicates();
  const QString order = TDateHelper::DecideDateOrder(texts, FDateFormat);
  if (order.isEmpty()) return;
  TDateHelper::SetPreferredDateFormat(order);
  std::vector<TParsedAccount*> redated;
  for (TParsedTransaction* t : FOut) {
    QString compact = t->RawDate();
    compact.remove(u' ');
    TDateTime d = 0;
    if (compact.isEmpty() || !TDateHelper::ConvertDate(compact, d, order, 0) || d == t->Date()) continue;
    const TDateTime old = t->Date();
    t->SetDate(d);
    for (const auto& split : t->Splits())
      if (split->Date() == old) split->SetDate(d);
    if (t->Account() && (redated.empty() || redated.back() != t->Account())) redated.push_back(t->Account());
  }
  // The statement's first and last dates come from the dates now read, each account's
  // worked out once (a per-record refresh would walk the account once per record).
  std::sort(redated.begin(), redated.end());
  redated.erase(std::unique(redated.begin(), redated.end()), redated.end());
  for (TParsedAccount* a : redated) a->RefreshMinMaxDate();
}

int TQIFReadRun::Run() {
  FOut.clear();
  TDateHelper::SetPreferredDateFormat(FDateFormat);
  Report(kLoadStart, 0);
  static const QString kEnd = QStringLiteral("^");
  for (;;) {
    QStringView view;
    if (FHasPending) {
      view = FPending;
      FHasPending = false;
    } else if (FIndex < FLines.size()) {
      view = FLines[FIndex++];
    } else {
      break;
    }
    if (!Report(kLoadProgress, FCount)) break;

    view = TrimView(view);
    if (view.size() > 1 && view.startsWith(u'^')) {
      FPending = view.mid(1);
      FHasPending = true;
      view = kEnd;
    }
    // Records separated by blank lines: the blank ends the record when the next one
    // begins with its cleared status.
    if (view.isEmpty() && FOpen && FOpen->isTouched() && NextLineIsCleared()) view = kEnd;
    const QString line = view.toString();

    const TagValue tv = SplitQIFLine(line);
    if (tv.Tag == u"!" && HandleHeader(tv)) continue;
    const bool end = tv.Tag == u"^";
    switch (FSection) {
      case ESection::Categories:
        HandleCategoryLine(tv, end);
        break;
      case ESection::Securities:
        HandleSecurityLine(tv, end);
        break;
      case ESection::AccountBlock:
        HandleAccountLine(tv, end);
        break;
      case ESection::Transactions:
      case ESection::Memorized:
        EnsureAccount();
        if (end)
          EndRecord();
        else
          HandleTransactionLine(tv);
        break;
      case ESection::Ignore:
      case ESection::Skipped:
        break;
    }
  }
  if (FSection == ESection::Transactions || FSection == ESection::Memorized) EndRecord();
  DateInOneOrder();
  if (FAccount && !FAccount->HasTransactions()) TParsedAccount::Free(FAccount);
  FAccount = nullptr;
  Report(kLoadEnd, FCount);
  return FCount;
}

}  // namespace

int TQIFParser::ParseStrings(const QStringList& list, std::vector<TParsedTransaction*>& transactions,
                             const TLoadCallback& LoadCallback, const QString& aDateFormat,
                             const QString& aCurrency) {
  TQIFReadRun run(list, transactions, LoadCallback, aDateFormat, aCurrency);
  return run.Run();
}
