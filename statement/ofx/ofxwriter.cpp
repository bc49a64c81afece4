// The QBO writer: a list of transactions as an OFX 1.02 SGML document with INTU.BID.

#include "platform/formatsettings.h"
#include "platform/pictureformat.h"
#include "platform/textutil.h"
#include "statement/model/parsedaccount.h"
#include "statement/ofx/ofxparser.h"
#include "statement/ofx/ofxwriteroptions.h"
#include "statement/ofx/ofxwritertext.h"
#include "statement/text/amounthelper.h"
#include "statement/text/utils.h"

#include <QHash>
#include <QSaveFile>

#include <memory>

using namespace ofxwriter;

namespace {

// The aggregates of one kind of statement.
struct TStatementKind {
  const char16_t* MessageSet;
  const char16_t* Response;
  const char16_t* Statement;
  const char16_t* AccountAggregate;
  const char16_t* TransactionList;
};

enum TKindIndex { kiBank = 0, kiCreditCard = 1, kiInvestment = 2 };

// In the order the OFX document type wants the message sets.
constexpr TStatementKind kKinds[] = {
    {u"BANKMSGSRSV1", u"STMTTRNRS", u"STMTRS", u"BANKACCTFROM", u"BANKTRANLIST"},
    {u"CREDITCARDMSGSRSV1", u"CCSTMTTRNRS", u"CCSTMTRS", u"CCACCTFROM", u"BANKTRANLIST"},
    {u"INVSTMTMSGSRSV1", u"INVSTMTTRNRS", u"INVSTMTRS", u"INVACCTFROM", u"INVTRANLIST"},
};

constexpr int kCreditCardType = 2;
constexpr int kInvestmentType = 4;
constexpr int kCreditLineType = 7;
constexpr int kSavingsType = 8;

// Code units kept of NAME, of the name before the description is added, and of the name
// that goes into a deterministic FITID.
constexpr int kNameLength = 32;
constexpr int kLongNameLength = 255;
constexpr int kHashNameLength = 30;
constexpr int kCheckNumLength = 12;

inline TParsedTransaction* AsPtr(TParsedTransaction* p) { return p; }
inline TParsedTransaction* AsPtr(const std::unique_ptr<TParsedTransaction>& p) { return p.get(); }

// The type code that chooses a statement's aggregates: the account's final type, or the
// default account type's for accounts without a type (and for no account at all).
int StatementTypeCode(const TParsedAccount* A) {
  const int code = A ? A->FinalAccountType() : 0;
  if (code != 0) return code;
  return TParsedAccount::GetAccountType(OFXWriterOptions().DefaultAccountType);
}

TKindIndex KindOf(int typeCode) {
  if (typeCode == kCreditCardType) return kiCreditCard;
  if (typeCode == kInvestmentType) return kiInvestment;
  return kiBank;
}

QString Tag(const char16_t* name) { return QString::fromUtf16(name); }
QString Open(const char16_t* name) { return u'<' + Tag(name) + u'>'; }
QString Close(const char16_t* name) { return QStringLiteral("</") + Tag(name) + u'>'; }

QString PadLeft(const QString& s, int width) {
  return s.size() >= width ? s : QString(width - s.size(), u'0') + s;
}

QString BankIDOf(const TParsedAccount* A) {
  const TOFXWriterOptions& o = OFXWriterOptions();
  QString id = o.DefaultBankID;
  if (o.KeepAsInSource && A && !A->BankID().isEmpty()) id = A->BankID();
  return PadLeft(Trim(id), 9);
}

QString AccountIDOf(const TParsedAccount* A) {
  QString id = A ? Trim(A->TargetAccountID()) : QString();
  if (id.isEmpty()) id = Trim(A && !A->AccountID().isEmpty() ? A->AccountID() : OFXWriterOptions().DefaultAccountID);
  id.remove(u'-');
  id = TOFXParser::CleanAccountID(id);
  if (id.isEmpty()) id = QStringLiteral("1");
  return PadLeft(id, 6);
}

QString CurrencyOf(const TParsedAccount* A) {
  const TOFXWriterOptions& o = OFXWriterOptions();
  QString currency = (A && !A->Currency().isEmpty() && !o.ForceCurrency) ? A->Currency() : o.DefaultCurrency;
  currency = UpperCase(Trim(currency));
  // CURDEF is required; an empty default would make the statement unreadable.
  return currency.isEmpty() ? QStringLiteral("USD") : currency;
}

QString BankAccountType(int typeCode) {
  if (typeCode == kCreditLineType) return QStringLiteral("CREDITLINE");
  if (typeCode == kSavingsType) return QStringLiteral("SAVINGS");
  if (typeCode == 0) return OFXWriterOptions().DefaultAccountType;
  return QStringLiteral("CHECKING");
}

QString RemoveMarkup(QString s) {
  s = StringReplace(s, QStringLiteral("<br>"), QString(), rfReplaceAll | rfIgnoreCase);
  s.remove(u'>');
  s.remove(u'<');
  return s;
}

// The process decimal separator for one document, put back however the run ends.
class TDecimalSeparatorScope {
 public:
  explicit TDecimalSeparatorScope(QChar separator) : saved_(FormatSettings().DecimalSeparator) {
    FormatSettings().DecimalSeparator = separator;
  }
  ~TDecimalSeparatorScope() { FormatSettings().DecimalSeparator = saved_; }
  TDecimalSeparatorScope(const TDecimalSeparatorScope&) = delete;
  TDecimalSeparatorScope& operator=(const TDecimalSeparatorScope&) = delete;

 private:
  QChar saved_;
};

}  // namespace


bool TOFXParser::CreateOFXFile(const QString& aFileName, const QString& encoding, std::uint8_t OFXTarget,
                               const std::vector<TParsedTransaction*>& Transactionlist, const QString& bankid,
                               const QString& branchid, const QString& intubid, bool DecimalComma,
                               int AmountDecimals, int SharesDecimals) {
  QStringList lines;
  CreateOFX(OFXTarget, Transactionlist, lines, bankid, branchid, intubid, DecimalComma, AmountDecimals,
            SharesDecimals);
  if (aFileName.isEmpty()) return false;
  // The bytes go to a temporary file beside the target, renamed over it only when all of
  // them were written: a failed save never leaves a partial QBO behind.
  QSaveFile file(aFileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!WriteOFXLines(file, lines, encoding)) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

void TOFXParser::CreateOFX(std::uint8_t /*OFXTarget*/, const std::vector<TParsedTransaction*>& Transactionlist,
                           QStringList& lines, const QString& /*bankid*/, const QString& /*branchid*/,
                           const QString& intubid, bool DecimalComma, int AmountDecimals, int SharesDecimals) {
  TDecimalSeparatorScope separator(DecimalComma ? u',' : u'.');
  const auto decimals = [](int d) { return static_cast<std::uint8_t>(d < 0 ? 0 : (d > 13 ? 13 : d)); };
  const QString amountFormat = TAmountHelper::PrepareAmountFormat(decimals(AmountDecimals));
  TWriteRun run;
  run.SharesFormat = TAmountHelper::PrepareAmountFormat(decimals(SharesDecimals));

  AddOFXHeader(lines, intubid);

  // Each kind of statement goes into its own message set, the sets in the order the
  // document type wants them: a bank account and a credit card in one file stay valid OFX.
  QStringList bodies[3];
  const TParsedAccount* firstOfKind[3] = {nullptr, nullptr, nullptr};
  bool kindUsed[3] = {false, false, false};

  const TParsedAccount* current = nullptr;
  bool statementOpen = false;
  TKindIndex currentKind = kiBank;
  for (TParsedTransaction* t : Transactionlist) {
    if (!t) continue;
    bool hasAmount = t->Amount() != 0;
    if (!hasAmount && t->SplitParent() && OFXWriterOptions().SplitsSeparate) {
      // A split parent whose lines cancel out still moves money on each line.
      for (const auto& s : t->Splits())
        if (AsPtr(s) && AsPtr(s)->Amount() != 0) hasAmount = true;
    }
    if (!hasAmount) continue;
    const TParsedAccount* account = t->Account();
    if (!statementOpen || account != current) {
      if (statementOpen) AddAccountFooter(bodies[currentKind], current, amountFormat, run);
      current = account;
      run.StatementType = StatementTypeCode(account);
      currentKind = KindOf(run.StatementType);
      if (!kindUsed[currentKind]) {
        kindUsed[currentKind] = true;
        firstOfKind[currentKind] = account;
      }
      AddAccountHeader(bodies[currentKind], account, run);
      statementOpen = true;
    }
    AddTransaction(bodies[currentKind], t, amountFormat, run);
  }
  if (statementOpen) AddAccountFooter(bodies[currentKind], current, amountFormat, run);

  for (int k = 0; k < 3; ++k) {
    if (!kindUsed[k]) continue;
    AddAccountTypeHeader(lines, firstOfKind[k]);
    lines.append(std::move(bodies[k]));
    AddAccountTypeFooter(lines, firstOfKind[k]);
  }
  AddOFXFooter(lines);
}

void TOFXParser::AddOFXHeader(QStringList& OFXLines, const QString& INTUBID) {
  const QString& encoding = OFXWriterOptions().Encoding;
  OFXLines << QStringLiteral("OFXHEADER:100") << QStringLiteral("DATA:OFXSGML") << QStringLiteral("VERSION:102")
           << QStringLiteral("SECURITY:NONE");
  if (encoding == u"Japanese")
    OFXLines << QStringLiteral("ENCODING:USASCII") << QStringLiteral("CHARSET:932");
  else if (encoding == u"Hebrew")
    OFXLines << QStringLiteral("ENCODING:USASCII") << QStringLiteral("CHARSET:1255");
  else if (encoding == u"Unicode" || encoding == u"UTF8")
    OFXLines << QStringLiteral("ENCODING:UTF-8") << QStringLiteral("CHARSET:CSUNICODE");
  else
    OFXLines << QStringLiteral("ENCODING:USASCII") << QStringLiteral("CHARSET:1252");
  OFXLines << QStringLiteral("COMPRESSION:NONE") << QStringLiteral("OLDFILEUID:NONE")
           << QStringLiteral("NEWFILEUID:NONE") << QString();
  OFXLines << QStringLiteral("<OFX>") << QStringLiteral("<SIGNONMSGSRSV1>") << QStringLiteral("<SONRS>")
           << QStringLiteral("<STATUS>") << QStringLiteral("<CODE>0") << QStringLiteral("<SEVERITY>INFO")
           << QStringLiteral("<MESSAGE>OK") << QStringLiteral("</STATUS>");
  OFXLines << QStringLiteral("<DTSERVER>") + OFXDateToStr(0);
  OFXLines << QStringLiteral("<LANGUAGE>ENG");
  TransactionItemToOFX(OFXLines, QStringLiteral("INTU.BID"), INTUBID);
  OFXLines << QStringLiteral("</SONRS>") << QStringLiteral("</SIGNONMSGSRSV1>");
}

void TOFXParser::AddOFXFooter(QStringList& OFXLines) { OFXLines << QStringLiteral("</OFX>"); }

void TOFXParser::AddAccountTypeHeader(QStringList& OFXLines, const TParsedAccount* A) {
  OFXLines << Open(kKinds[KindOf(StatementTypeCode(A))].MessageSet);
}

void TOFXParser::AddAccountTypeFooter(QStringList& OFXLines, const TParsedAccount* A) {
  OFXLines << Close(kKinds[KindOf(StatementTypeCode(A))].MessageSet);
}

void TOFXParser::AddAccountHeader(QStringList& OFXLines, const TParsedAccount* A, const QString& /*AmountFormat*/,
                                  const QString& SharesFormat) {
  TWriteRun run;
  run.SharesFormat = SharesFormat;
  AddAccountHeader(OFXLines, A, run);
}

void TOFXParser::AddAccountHeader(QStringList& OFXLines, const TParsedAccount* A, TWriteRun& run) {
  const int typeCode = StatementTypeCode(A);
  const TKindIndex kind = KindOf(typeCode);
  const TStatementKind& k = kKinds[kind];
  const TDateTime minDate = A ? A->MinDate() : 0;
  const TDateTime maxDate = A ? A->MaxDate() : 0;
  OFXLines << Open(k.Response) << QStringLiteral("<TRNUID>0") << QStringLiteral("<STATUS>")
           << QStringLiteral("<CODE>0") << QStringLiteral("<SEVERITY>INFO") << QStringLiteral("<MESSAGE>OK")
           << QStringLiteral("</STATUS>");
  OFXLines << Open(k.Statement);
  if (kind == kiInvestment) OFXLines << QStringLiteral("<DTASOF>") + FormatOFXDateTime(maxDate, run.Suffix);
  TransactionItemToOFX(OFXLines, QStringLiteral("CURDEF"), CurrencyOf(A));
  OFXLines << Open(k.AccountAggregate);
  if (kind == kiInvestment) {
    OFXLines << QStringLiteral("<BROKERID>1");
  } else if (kind == kiBank) {
    TransactionItemToOFX(OFXLines, QStringLiteral("BANKID"), BankIDOf(A));
    TransactionItemToOFX(OFXLines, QStringLiteral("BRANCHID"), OFXWriterOptions().BranchID);
  }
  OFXLines << QStringLiteral("<ACCTID>") + AccountIDOf(A);
  if (kind == kiBank) TransactionItemToOFX(OFXLines, QStringLiteral("ACCTTYPE"), BankAccountType(typeCode));
  OFXLines << Close(k.AccountAggregate) << Open(k.TransactionList);
  OFXLines << QStringLiteral("<DTSTART>") + FormatOFXDateTime(minDate, run.Suffix);
  OFXLines << QStringLiteral("<DTEND>") + FormatOFXDateTime(maxDate, run.Suffix);
}

void TOFXParser::AddAccountFooter(QStringList& OFXLines, const TParsedAccount* A, const QString& AmountFormat,
                                  const QString& SharesFormat) {
  TWriteRun run;
  run.SharesFormat = SharesFormat;
  AddAccountFooter(OFXLines, A, AmountFormat, run);
}

void TOFXParser::AddAccountFooter(QStringList& OFXLines, const TParsedAccount* A, const QString& AmountFormat,
                                  TWriteRun& run) {
  const TKindIndex kind = KindOf(StatementTypeCode(A));
  const TStatementKind& k = kKinds[kind];
  OFXLines << Close(k.TransactionList);
  if (kind != kiInvestment) {
    const TOFXWriterOptions& o = OFXWriterOptions();
    const double balance = o.BalanceSet ? o.Balance : (A ? A->Balance() : 0.0);
    OFXLines << QStringLiteral("<LEDGERBAL>") << QStringLiteral("<BALAMT>") + FormatFloat(AmountFormat, balance)
             << QStringLiteral("<DTASOF>") + FormatOFXDateTime(A ? A->MaxDate() : 0, run.Suffix) << QStringLiteral("</LEDGERBAL>");
  }
  OFXLines << Close(k.Statement) << Close(k.Response);
}

void TOFXParser::AddTransaction(QStringList& OFXLines, TParsedTransaction* T, const QString& AmountFormat,
                                const QString& SharesFormat) {
  TWriteRun run;
  run.SharesFormat = SharesFormat;
  AddTransaction(OFXLines, T, AmountFormat, run);
}

void TOFXParser::AddTransaction(QStringList& OFXLines, TParsedTransaction* T, const QString& AmountFormat,
                                TWriteRun& run) {
  if (!T) return;
  if (!(T->SplitParent() && OFXWriterOptions().SplitsSeparate)) {
    AddOneTransaction(OFXLines, T, AmountFormat, run);
    return;
  }
  // The parent stands for its split lines: each goes out as a transaction of its own,
  // dated like the parent and named after its category and the parent's payee.
  for (const auto& item : T->Splits()) {
    TParsedTransaction* s = AsPtr(item);
    if (!s) continue;
    s->SetDate(T->Date());
    s->SetMappedPayee(s->RawCategory() + QStringLiteral("- ") + T->MappedPayee());
    if (s->RawMemo().isEmpty())
      s->SetRawMemo(s->RawCategory().isEmpty() ? T->RawMemo() : s->RawCategory() + QStringLiteral(" - ") + T->RawMemo());
    s->SetMemo(s->RawMemo());
    if (s->Amount() != 0) AddOneTransaction(OFXLines, s, AmountFormat, run);
  }
}

void TOFXParser::AddOneTransaction(QStringList& OFXLines, TParsedTransaction* T, const QString& AmountFormat,
                                   TWriteRun& run) {
  const TOFXWriterOptions& o = OFXWriterOptions();
  const bool investment = run.StatementType >= 0 && KindOf(run.StatementType) == kiInvestment;

  // The check number loses markup before it is tested, so a check number made only of
  // markup does not turn the transaction into a check without a number.
  const QString checkNum = RemoveMarkup(T->CheckNum());
  if (checkNum != T->CheckNum()) T->SetCheckNum(checkNum);
  // A split line may carry no account of its own; it belongs to its parent's statement.
  const int typeCode = run.StatementType >= 0 ? run.StatementType : T->FinalAccountType();
  bool isCheck = !checkNum.isEmpty() && typeCode != kCreditCardType;
  if (isCheck && !o.NonNumericChecks) {
    int n = 0;
    isCheck = TryStrToInt(checkNum, n) && n != 0;
  }

  const double amount = T->Amount();
  const QString trnType = amount > 0 ? QStringLiteral("CREDIT") : (isCheck ? QStringLiteral("CHECK") : QStringLiteral("DEBIT"));
  const QString datePosted = FormatOFXDateTime(T->Date(), run.Suffix);
  const QString trnAmount = FormatFloat(AmountFormat, amount);

  QString name = RemoveMarkup(T->MappedPayee());
  QString memo = RemoveMarkup(T->Memo());
  if (o.Encoding == u"Western") {
    name = NormalizeASCII(LeftUnits(Trim(name), kLongNameLength));
    memo = NormalizeASCII(LeftUnits(Trim(memo), kLongNameLength));
  }
  if (o.AddDescriptionToPayee) name = name + u' ' + memo;
  name = NormalizeASCII(LeftUnits(Trim(name), kNameLength));
  memo = NormalizeASCII(LeftUnits(Trim(memo), o.MemoLimit));
  name.replace(u'&', u' ');
  memo.replace(u'&', u' ');
  memo = Trim(memo + u' ' + T->Reference2());

  const QString fitid = MakeFITID(T, datePosted, trnAmount, name, run);

  if (investment) OFXLines << QStringLiteral("<INVBANKTRAN>");
  OFXLines << QStringLiteral("<STMTTRN>");
  TransactionItemToOFX(OFXLines, QStringLiteral("TRNTYPE"), trnType);
  TransactionItemToOFX(OFXLines, QStringLiteral("DTPOSTED"), datePosted);
  TransactionItemToOFX(OFXLines, QStringLiteral("TRNAMT"), trnAmount);
  TransactionItemToOFX(OFXLines, QStringLiteral("FITID"), fitid);
  if (isCheck) TransactionItemToOFX(OFXLines, QStringLiteral("CHECKNUM"), LeftUnits(checkNum, kCheckNumLength));
  TransactionItemToOFX(OFXLines, QStringLiteral("NAME"), name);
  TransactionItemToOFX(OFXLines, QStringLiteral("MEMO"), memo);
  OFXLines << QStringLiteral("</STMTTRN>");
  if (investment) OFXLines << QStringLiteral("<SUBACCTFUND>CASH") << QStringLiteral("</INVBANKTRAN>");
}

QString TOFXParser::MakeFITID(const TParsedTransaction* T, const QString& datePosted, const QString& amount,
                              const QString& name, TWriteRun& run) {
  const TOFXWriterOptions& o = OFXWriterOptions();
  const QString reference = Trim(T->Reference());
  if (!reference.isEmpty() && !o.GenerateUniqueReference) return reference;
  if (o.DeterministicReference) {
    const QString id = u'R' + FNV1aHash(datePosted + amount + UpperCase(LeftUnits(name, kHashNameLength)));
    // Two purchases alike in date, amount and name are still two transactions: later ones
    // get their rank in the file, so an import does not fold them into one, and the same
    // file gives the same FITIDs again.
    const int seen = ++run.HashedFITIDs[id];
    return seen == 1 ? id : id + u'-' + IntToStr(seen);
  }
  return u'R' + NowStamp() + IntToStr(NextReferenceNumber());
}

QString TOFXParser::OFXAccountType(const QString& RawAccountType) {
  switch (TParsedAccount::GetAccountType(RawAccountType)) {
    case 1: return QStringLiteral("CHECKING");
    case kCreditCardType: return QStringLiteral("CREDITCARD");
    case kInvestmentType: return QStringLiteral("INVESTMENT");
    case kCreditLineType: return QStringLiteral("CREDITLINE");
    case kSavingsType: return QStringLiteral("SAVINGS");
    default: return QStringLiteral("CHECKING");
  }
}
