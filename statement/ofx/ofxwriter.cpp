// The QBO writer: a list of transactions as an OFX 1.02 SGML document with INTU.BID.

#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/formatsettings.h"
#include "platform/pictureformat.h"
#include "platform/textutil.h"
#include "statement/model/parsedaccount.h"
#include "statement/ofx/ofxparser.h"
#include "statement/ofx/ofxtransliteration.h"
#include "statement/ofx/ofxwriteroptions.h"
#include "statement/ofx/ofxwritertext.h"
#include "statement/text/amounthelper.h"
#include "statement/text/utils.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <cmath>
#include <unordered_set>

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

int gLastTransliterated = 0;
QString gLastWriteError;
constexpr int kInvestmentType = 4;
constexpr int kCreditLineType = 7;
constexpr int kSavingsType = 8;

// Code units kept of NAME, of the name before the description is added, and of the name
// that goes into a deterministic FITID.
constexpr int kNameLength = 32;
constexpr int kLongNameLength = 255;
constexpr int kHashNameLength = 30;
constexpr int kCheckNumLength = 12;
// The longest ACCTID the format carries, in characters.
constexpr int kAccountIDLength = 22;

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

// A routing or branch number as a statement gives it: letters and digits, at most `longest`
// of them. A broker's domain name, which an investment statement puts in the same place, is
// none.
bool IsStatementRoutingID(const QString& text, qsizetype longest) {
  const QString id = Trim(text);
  if (id.isEmpty() || id.size() > longest) return false;
  return std::all_of(id.begin(), id.end(), [](QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
  });
}

constexpr qsizetype kBankIDLength = 9;     // characters of BANKID
constexpr qsizetype kBranchIDLength = 22;  // characters of BRANCHID

QString BankIDOf(const TParsedAccount* A) {
  const TOFXWriterOptions& o = OFXWriterOptions();
  // The statement's own routing number names the bank the accounting program already knows
  // the account under; the default bank id is for statements that give none.
  if (A && IsStatementRoutingID(A->BankID(), kBankIDLength)) return Trim(A->BankID());
  QString id = o.DefaultBankID;
  if (o.KeepAsInSource && A && !A->BankID().isEmpty()) id = A->BankID();
  return PadLeft(Trim(id), 9);
}

QString BranchIDOf(const TParsedAccount* A) {
  if (A && IsStatementRoutingID(A->BranchID(), kBranchIDLength)) return Trim(A->BranchID());
  return OFXWriterOptions().BranchID;
}

QString AccountIDOf(const TParsedAccount* A) { return TOFXParser::AccountIDText(TOFXParser::AccountIDSource(A)); }

QString CurrencyOf(const TParsedAccount* A) {
  const TOFXWriterOptions& o = OFXWriterOptions();
  QString currency = (A && !A->Currency().isEmpty() && !o.ForceCurrency) ? A->Currency() : o.DefaultCurrency;
  currency = UpperCase(Trim(currency));
  // CURDEF is required; an empty default would make the statement unreadable.
  return currency.isEmpty() ? QStringLiteral("USD") : currency;
}

// The decimals an account's amounts are written with: those the options ask for, or three
// where the account's currency has three (dinars, rials), its statement printed three or one
// of its amounts has a third decimal, so that no amount is rounded to a sum the statement
// does not state.
// True for an amount of three decimals, the last not 0 (12.125): two would round it. The
// noise of a sum in binary (2.67 kept as 2.6699999999) is none, and neither is an amount of
// more decimals (a price times a quantity), which no statement prints as money.
bool HasThirdDecimal(double amount) {
  const double hundredths = amount * 100, thousandths = amount * 1000;
  return std::fabs(hundredths - std::round(hundredths)) > 0.05 &&
         std::fabs(thousandths - std::round(thousandths)) < 1e-6 * std::max(1.0, std::fabs(thousandths));
}

int AccountDecimals(const TParsedAccount* A, int asked, bool thirdDecimal) {
  static const QStringList threeDecimals = {QStringLiteral("BHD"), QStringLiteral("IQD"), QStringLiteral("JOD"),
                                            QStringLiteral("KWD"), QStringLiteral("LYD"), QStringLiteral("OMR"),
                                            QStringLiteral("TND")};
  int decimals = asked;
  if (A && A->PrintedDecimals() > decimals) decimals = std::min(A->PrintedDecimals(), 13);
  if (decimals < 3 && (thirdDecimal || threeDecimals.contains(CurrencyOf(A)))) decimals = 3;
  return decimals;
}

QString BankAccountType(int typeCode) {
  if (typeCode == kCreditLineType) return QStringLiteral("CREDITLINE");
  if (typeCode == kSavingsType) return QStringLiteral("SAVINGS");
  if (typeCode == 0) return OFXWriterOptions().DefaultAccountType;
  return QStringLiteral("CHECKING");
}

QString RemoveMarkup(QString s) {
  if (!s.contains(u'<') && !s.contains(u'>')) return s;  // "<br>" holds both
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

bool TOFXParser::CreateOFXFile(const QString& aFileName, const QString& encoding, std::uint8_t /*OFXTarget*/,
                               const std::vector<TParsedTransaction*>& Transactionlist,
                               const QString& /*bankid*/, const QString& /*branchid*/, const QString& intubid,
                               bool DecimalComma, int AmountDecimals, int SharesDecimals) {
  gLastWriteError.clear();
  if (aFileName.isEmpty()) {
    gLastWriteError = QStringLiteral("no file name");
    return false;
  }
  // The bytes go to a temporary file beside the target that takes its place only when all
  // of them are on disk: a failed save, an error while the document is built or a process
  // killed part way never leaves a partial QBO behind, nor the temporary file.
  TAtomicFile file(aFileName);
  // Unbuffered: the sink hands over large pieces, and a write that fails (a full disk) must
  // be seen here, not lost in a buffer flushed only while the file is committed.
  if (!file.Open()) {
    gLastWriteError = file.ErrorString();
    return false;
  }
  TOFXByteSink sink(file.Device(), encoding);
  // The header and the text folding follow the encoding the bytes are written in, which the
  // caller names here; the encoding option may say otherwise (a quiet conversion sets none).
  WriteDocument(sink, Transactionlist, encoding, intubid, DecimalComma, AmountDecimals, SharesDecimals);
  if (!sink.Finish()) {
    gLastWriteError = QStringLiteral("cannot write ") + aFileName + QStringLiteral(": ") + file.Device().errorString();
    file.Cancel();
    return false;
  }
  if (!file.Commit()) {
    gLastWriteError = file.ErrorString();
    return false;
  }
  return true;
}

QString TOFXParser::LastWriteError() { return gLastWriteError; }

void TOFXParser::CreateOFX(std::uint8_t /*OFXTarget*/,
                           const std::vector<TParsedTransaction*>& Transactionlist, QStringList& lines,
                           const QString& /*bankid*/, const QString& /*branchid*/, const QString& intubid,
                           bool DecimalComma, int AmountDecimals, int SharesDecimals) {
  TOFXListSink sink(lines);
  WriteDocument(sink, Transactionlist, OFXWriterOptions().Encoding, intubid, DecimalComma, AmountDecimals,
                SharesDecimals);
}

int TOFXParser::LastTransliteratedCount() { return gLastTransliterated; }

bool TOFXParser::WritesTransaction(const TParsedTransaction* t) {
  if (!t) return false;
  if (t->Amount() != 0) return true;
  // A split parent whose lines cancel out still moves money on each line.
  if (t->SplitParent() && OFXWriterOptions().SplitsSeparate)
    for (const auto& s : t->Splits())
      if (AsPtr(s) && AsPtr(s)->Amount() != 0) return true;
  return false;
}

void TOFXParser::WriteDocument(TOFXLineSink& out, const std::vector<TParsedTransaction*>& Transactionlist,
                               const QString& encoding, const QString& intubid, bool DecimalComma,
                               int AmountDecimals, int SharesDecimals) {
  TDecimalSeparatorScope separator(DecimalComma ? u',' : u'.');
  const auto decimals = [](int d) { return static_cast<std::uint8_t>(d < 0 ? 0 : (d > 13 ? 13 : d)); };
  TWriteRun run;
  run.Encoding = encoding;
  run.ExpectedFITIDs = Transactionlist.size();
  gLastTransliterated = 0;
  run.AmountFormat = TAmountHelper::PrepareAmountFormat(decimals(AmountDecimals));
  run.SharesFormat = TAmountHelper::PrepareAmountFormat(decimals(SharesDecimals));
  run.AmountDecimals = decimals(AmountDecimals);
  const int baseDecimals = run.AmountDecimals;
  // The accounts one of whose written amounts has a third decimal.
  std::unordered_set<const TParsedAccount*> thirdDecimals;
  if (baseDecimals < 3)
    for (const TParsedTransaction* t : Transactionlist)
      if (t && HasThirdDecimal(t->Amount())) thirdDecimals.insert(t->Account());

  AddOFXHeader(out, intubid, run);

  // Each kind of statement goes into its own message set, the sets in the order the
  // document type wants them, so a bank account and a credit card in one file stay valid
  // OFX. One pass over the list per kind; a statement is one run of consecutive written
  // transactions of one account, as the caller ordered them.
  for (int kind = kiBank; kind <= kiInvestment; ++kind) {
    const TParsedAccount* firstAccount = nullptr;
    bool messageSetOpen = false;
    bool statementOpen = false;
    const TParsedAccount* current = nullptr;
    const TParsedAccount* typed = nullptr;  // the account typeCode was last worked out for
    int typeCode = StatementTypeCode(nullptr);
    for (std::size_t i = 0; i < Transactionlist.size(); ++i) {
      TParsedTransaction* t = Transactionlist[i];
      TParsedTransaction::PrefetchAhead(Transactionlist, i);
      if (!WritesTransaction(t)) continue;
      const TParsedAccount* account = t->Account();
      if (account != typed) {
        typed = account;
        typeCode = StatementTypeCode(account);
      }
      if (KindOf(typeCode) != kind) {
        // Another account's run ends this statement, as in the caller's order.
        if (statementOpen) AddAccountFooter(out, current, run);
        statementOpen = false;
        continue;
      }
      if (statementOpen && account != current) {
        AddAccountFooter(out, current, run);
        statementOpen = false;
      }
      if (!statementOpen) {
        if (!messageSetOpen) {
          firstAccount = account;
          out << Open(kKinds[kind].MessageSet);
          messageSetOpen = true;
        }
        current = account;
        run.StatementType = typeCode;
        // Each statement's amounts and balances go out with its own decimals.
        if (const int d = AccountDecimals(account, baseDecimals, thirdDecimals.count(account) > 0);
            d != run.AmountDecimals) {
          run.AmountDecimals = d;
          run.AmountFormat = TAmountHelper::PrepareAmountFormat(static_cast<std::uint8_t>(d));
        }
        AddAccountHeader(out, account, run);
        statementOpen = true;
      }
      AddTransaction(out, t, run);
    }
    if (statementOpen) AddAccountFooter(out, current, run);
    if (messageSetOpen) out << Close(kKinds[KindOf(StatementTypeCode(firstAccount))].MessageSet);
  }
  out << QStringLiteral("</OFX>");
  gLastTransliterated = int(run.Transliterated.size());
}

void TOFXParser::AddOFXHeader(QStringList& OFXLines, const QString& INTUBID) {
  TOFXListSink sink(OFXLines);
  AddOFXHeader(sink, INTUBID, TWriteRun());
}

void TOFXParser::AddOFXHeader(TOFXLineSink& out, const QString& INTUBID, const TWriteRun& run) {
  const QString& encoding = run.Encoding;
  out << QStringLiteral("OFXHEADER:100") << QStringLiteral("DATA:OFXSGML") << QStringLiteral("VERSION:102")
      << QStringLiteral("SECURITY:NONE");
  if (encoding == u"Japanese")
    out << QStringLiteral("ENCODING:USASCII") << QStringLiteral("CHARSET:932");
  else if (encoding == u"Hebrew")
    out << QStringLiteral("ENCODING:USASCII") << QStringLiteral("CHARSET:1255");
  else if (encoding == u"Unicode" || encoding == u"UTF8")
    out << QStringLiteral("ENCODING:UTF-8") << QStringLiteral("CHARSET:CSUNICODE");
  else
    out << QStringLiteral("ENCODING:USASCII") << QStringLiteral("CHARSET:1252");
  out << QStringLiteral("COMPRESSION:NONE") << QStringLiteral("OLDFILEUID:NONE")
      << QStringLiteral("NEWFILEUID:NONE") << QString();
  out << QStringLiteral("<OFX>") << QStringLiteral("<SIGNONMSGSRSV1>") << QStringLiteral("<SONRS>")
      << QStringLiteral("<STATUS>") << QStringLiteral("<CODE>0") << QStringLiteral("<SEVERITY>INFO")
      << QStringLiteral("<MESSAGE>OK") << QStringLiteral("</STATUS>");
  out << QStringLiteral("<DTSERVER>") + FormatOFXDateTime(0, run.Suffix);
  out << QStringLiteral("<LANGUAGE>ENG");
  AddItem(out, QStringLiteral("INTU.BID"), INTUBID);
  out << QStringLiteral("</SONRS>") << QStringLiteral("</SIGNONMSGSRSV1>");
}

void TOFXParser::AddOFXFooter(QStringList& OFXLines) { OFXLines << QStringLiteral("</OFX>"); }

void TOFXParser::AddAccountTypeHeader(QStringList& OFXLines, const TParsedAccount* A) {
  OFXLines << Open(kKinds[KindOf(StatementTypeCode(A))].MessageSet);
}

void TOFXParser::AddAccountTypeFooter(QStringList& OFXLines, const TParsedAccount* A) {
  OFXLines << Close(kKinds[KindOf(StatementTypeCode(A))].MessageSet);
}

void TOFXParser::AddAccountHeader(QStringList& OFXLines, const TParsedAccount* A, const QString& AmountFormat,
                                  const QString& SharesFormat) {
  TOFXListSink sink(OFXLines);
  TWriteRun run;
  run.AmountFormat = AmountFormat;
  run.SharesFormat = SharesFormat;
  AddAccountHeader(sink, A, run);
}

void TOFXParser::AddAccountHeader(TOFXLineSink& out, const TParsedAccount* A, const TWriteRun& run) {
  const int typeCode = StatementTypeCode(A);
  const TKindIndex kind = KindOf(typeCode);
  const TStatementKind& k = kKinds[kind];
  const TDateTime minDate = A ? A->MinDate() : 0;
  const TDateTime maxDate = A ? A->MaxDate() : 0;
  out << Open(k.Response) << QStringLiteral("<TRNUID>0") << QStringLiteral("<STATUS>")
      << QStringLiteral("<CODE>0") << QStringLiteral("<SEVERITY>INFO") << QStringLiteral("<MESSAGE>OK")
      << QStringLiteral("</STATUS>");
  out << Open(k.Statement);
  if (kind == kiInvestment) out << QStringLiteral("<DTASOF>") + FormatOFXDateTime(maxDate, run.Suffix);
  AddItem(out, QStringLiteral("CURDEF"), CurrencyOf(A));
  out << Open(k.AccountAggregate);
  if (kind == kiInvestment) {
    // The broker the statement named (a domain name), else the placeholder.
    out << QStringLiteral("<BROKERID>") + TOFXParser::AccountIDText(A ? A->BankID() : QString(), false);
  } else if (kind == kiBank) {
    AddItem(out, QStringLiteral("BANKID"), BankIDOf(A));
    AddItem(out, QStringLiteral("BRANCHID"), BranchIDOf(A));
  }
  out << QStringLiteral("<ACCTID>") + AccountIDOf(A);
  if (kind == kiBank) AddItem(out, QStringLiteral("ACCTTYPE"), BankAccountType(typeCode));
  out << Close(k.AccountAggregate) << Open(k.TransactionList);
  out << QStringLiteral("<DTSTART>") + FormatOFXDateTime(minDate, run.Suffix);
  out << QStringLiteral("<DTEND>") + FormatOFXDateTime(maxDate, run.Suffix);
}

void TOFXParser::AddAccountFooter(QStringList& OFXLines, const TParsedAccount* A, const QString& AmountFormat,
                                  const QString& SharesFormat) {
  TOFXListSink sink(OFXLines);
  TWriteRun run;
  run.AmountFormat = AmountFormat;
  run.SharesFormat = SharesFormat;
  AddAccountFooter(sink, A, run);
}

void TOFXParser::AddAccountFooter(TOFXLineSink& out, const TParsedAccount* A, const TWriteRun& run) {
  const TKindIndex kind = KindOf(StatementTypeCode(A));
  const TStatementKind& k = kKinds[kind];
  out << Close(k.TransactionList);
  if (kind != kiInvestment) {
    const TOFXWriterOptions& o = OFXWriterOptions();
    const double balance = o.BalanceSet ? o.Balance : (A ? A->Balance() : 0.0);
    out << QStringLiteral("<LEDGERBAL>")
        << QStringLiteral("<BALAMT>") + FormatFloat(run.AmountFormat, balance)
        << QStringLiteral("<DTASOF>") + FormatOFXDateTime(A ? A->MaxDate() : 0, run.Suffix)
        << QStringLiteral("</LEDGERBAL>");
  }
  out << Close(k.Statement) << Close(k.Response);
}

void TOFXParser::AddTransaction(QStringList& OFXLines, TParsedTransaction* T, const QString& AmountFormat,
                                const QString& SharesFormat) {
  TOFXListSink sink(OFXLines);
  TWriteRun run;
  run.AmountFormat = AmountFormat;
  run.SharesFormat = SharesFormat;
  AddTransaction(sink, T, run);
}

void TOFXParser::AddTransaction(TOFXLineSink& out, TParsedTransaction* T, TWriteRun& run) {
  if (!T) return;
  if (!(T->SplitParent() && OFXWriterOptions().SplitsSeparate)) {
    AddOneTransaction(out, T, run);
    return;
  }
  // The parent stands for its split lines: each goes out as a transaction of its own,
  // dated like the parent and named after its category and the parent's payee.
  for (const auto& item : T->Splits()) {
    TParsedTransaction* s = AsPtr(item);
    if (!s) continue;
    s->SetDate(T->Date());
    // A line without a category (the rest of a total its lines did not cover) keeps the
    // parent's name as it stands.
    s->SetMappedPayee(s->RawCategory().isEmpty() ? T->MappedPayee()
                                                 : s->RawCategory() + QStringLiteral("- ") + T->MappedPayee());
    if (s->RawMemo().isEmpty())
      s->SetRawMemo(s->RawCategory().isEmpty() ? T->RawMemo()
                                               : s->RawCategory() + QStringLiteral(" - ") + T->RawMemo());
    s->SetMemo(s->RawMemo());
    if (s->Amount() != 0) AddOneTransaction(out, s, run);
  }
}

void TOFXParser::AddOneTransaction(TOFXLineSink& out, TParsedTransaction* T, TWriteRun& run) {
  if (TOFXByteSink* bytes = out.AsByteSink(); bytes && AddASCIITransaction(*bytes, T, run)) return;
  const TParsedTransaction::TTextBatch batch(*T);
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
  const QString trnType =
      amount > 0 ? QStringLiteral("CREDIT") : (isCheck ? QStringLiteral("CHECK") : QStringLiteral("DEBIT"));
  const QString datePosted = run.DateText(T->Date());
  const QString trnAmount = FormatFloat(run.AmountFormat, amount);

  QString name = RemoveMarkup(T->MappedPayee());
  QString memo = RemoveMarkup(T->Memo());
  // NormalizeASCII changes only Western text, and what it gives is printable ASCII, which
  // cutting, trimming and joining keep so; the cut to the final lengths needs no second fold.
  if (run.Encoding == u"Western") {
    const QString longName = LeftUnits(Trim(name), kLongNameLength);
    const QString longMemo = LeftUnits(Trim(memo), kLongNameLength);
    bool nameChanged = false, memoChanged = false;
    name = FoldToASCII(longName, nameChanged);
    memo = FoldToASCII(longMemo, memoChanged);
    if (nameChanged) run.Transliterated.insert(longName);
    if (memoChanged) run.Transliterated.insert(longMemo);
  } else if (const int codePage = CodePageOf(run.Encoding); codePage != codepage::kUtf8) {
    // A code page of another script (932, 1255) would write what it lacks as '?'.
    bool nameChanged = false, memoChanged = false;
    const QString originalName = name, originalMemo = memo;
    name = FitToCodePage(name, codePage, nameChanged);
    memo = FitToCodePage(memo, codePage, memoChanged);
    if (nameChanged) run.Transliterated.insert(Trim(originalName));
    if (memoChanged) run.Transliterated.insert(Trim(originalMemo));
  }
  if (o.AddDescriptionToPayee) name = name + u' ' + memo;
  name = LeftUnits(Trim(name), kNameLength);
  memo = LeftUnits(Trim(memo), o.MemoLimit);
  name.replace(u'&', u' ');
  memo.replace(u'&', u' ');
  if (!T->Reference2().isEmpty()) memo = Trim(memo + u' ' + T->Reference2());

  const QString fitid = MakeFITID(T, datePosted, trnAmount, name, run);

  if (investment) out << QStringLiteral("<INVBANKTRAN>");
  out << QStringLiteral("<STMTTRN>");
  AddItem(out, QStringLiteral("TRNTYPE"), trnType);
  AddItem(out, QStringLiteral("DTPOSTED"), datePosted);
  AddItem(out, QStringLiteral("TRNAMT"), trnAmount);
  AddItem(out, QStringLiteral("FITID"), fitid);
  if (isCheck) AddItem(out, QStringLiteral("CHECKNUM"), LeftUnits(checkNum, kCheckNumLength));
  AddItem(out, QStringLiteral("NAME"), name);
  AddItem(out, QStringLiteral("MEMO"), memo);
  out << QStringLiteral("</STMTTRN>");
  if (investment) out << QStringLiteral("<SUBACCTFUND>CASH") << QStringLiteral("</INVBANKTRAN>");
}

namespace {

// What a byte is to the fast road, as bits: kChanged marks the bytes AddItem changes
// (control characters, markup, "&"), kRefused those a text of that road may not hold at all
// (control characters, markup and every byte outside ASCII), kAmpersand "&", kNonASCII the
// bytes outside ASCII. Each text is looked at once and these say what it needs.
constexpr unsigned char kChanged = 1, kRefused = 2, kAmpersand = 4, kNonASCII = 8;
struct TByteKinds {
  unsigned char Kind[256] = {};
  constexpr TByteKinds() {
    for (int c = 0; c < 256; ++c) {
      const bool markup = c == '<' || c == '>';
      if (c < 0x20 || markup || c == '&') Kind[c] |= kChanged;
      if (c < 0x20 || markup || c >= 0x80) Kind[c] |= kRefused;
      if (c == '&') Kind[c] |= kAmpersand;
      if (c >= 0x80) Kind[c] |= kNonASCII;
    }
  }
};
constexpr TByteKinds kByteKinds;

unsigned char KindsOf(std::string_view s) {
  // A long value is first tested many bytes at a time; a short one costs no more byte by byte.
  if (s.size() >= 8 && HasOnlyPlainItemBytes(s)) return 0;
  unsigned char any = 0;
  for (char c : s) any |= kByteKinds.Kind[static_cast<unsigned char>(c)];
  return any;
}

std::string_view TrimmedBytes(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string_view(s.data() + b, e - b);
}

std::string_view LeftBytes(std::string_view s, int count) {
  return count <= 0 ? std::string_view() : std::string_view(s.data(), std::min(s.size(), std::size_t(count)));
}

// An ASCII text in bytes, into out; false for any other.
bool ASCIIBytes(const QString& text, std::string& out) {
  out.resize(std::size_t(text.size()));
  const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (in[i] >= 0x80) return false;
    out[std::size_t(i)] = static_cast<char>(in[i]);
  }
  return true;
}

// The value AddItem writes for bytes: trimmed, without markup, "&" escaped and control
// characters as blanks; kinds are the value's (KindsOf), so a value without bytes to change
// is only trimmed. The result may stand in scratch.
std::string_view ItemBytes(std::string_view value, unsigned char kinds, std::string& scratch) {
  std::string_view v = TrimmedBytes(value);
  if (!(kinds & kChanged)) return v;
  scratch.clear();
  for (char c : v) {
    if (c == '<' || c == '>') continue;
    if (c == '&')
      scratch += "&amp;";
    else
      scratch += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  }
  return TrimmedBytes(scratch);
}

// Text with every "&" as a blank, in out unless it holds none.
std::string_view WithoutAmpersands(std::string_view s, unsigned char kinds, std::string& out) {
  if (!(kinds & kAmpersand)) return s;
  out.assign(s);
  std::replace(out.begin(), out.end(), '&', ' ');
  return out;
}

char* PutBytes(char* out, std::string_view s) {
  std::memcpy(out, s.data(), s.size());
  return out + s.size();
}

// The fixed lines and tags are literals: their lengths are known where they are copied, so
// each copy is a few moves instead of a call.
template <std::size_t N>
char* PutLiteral(char* out, const char (&text)[N]) {
  std::memcpy(out, text, N - 1);
  return out + (N - 1);
}

template <std::size_t N>
char* PutLine(char* out, const char (&line)[N]) {
  out = PutLiteral(out, line);
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

// One element line.
template <std::size_t N>
char* PutElement(char* out, const char (&tag)[N], std::string_view value, bool close) {
  *out++ = '<';
  out = PutLiteral(out, tag);
  *out++ = '>';
  out = PutBytes(out, value);
  if (close) {
    *out++ = '<';
    *out++ = '/';
    out = PutLiteral(out, tag);
    *out++ = '>';
  }
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

// An item's line; nothing for a value that comes to nothing, as AddItem.
template <std::size_t N>
char* PutItem(char* out, const char (&tag)[N], std::string_view value, bool close) {
  return value.empty() ? out : PutElement(out, tag, value, close);
}

}  // namespace

bool TOFXParser::AddASCIITransaction(TOFXByteSink& out, const TParsedTransaction* T, TWriteRun& run) {
  const TOFXWriterOptions& o = OFXWriterOptions();
  // Options few conversions set take the general road.
  if (o.AddDescriptionToPayee || o.DeterministicReference || !o.NonNumericChecks || run.AmountDecimals < 0)
    return false;
  const bool western = run.Encoding == u"Western";
  if (!western && CodePageOf(run.Encoding) != codepage::kUtf8) return false;
  TParsedTransaction::TWrittenTexts texts;
  if (!T->WrittenTexts(texts)) return false;
  const unsigned char checkKinds = KindsOf(texts.CheckNum);
  const unsigned char nameKinds = KindsOf(texts.MappedPayee);
  const unsigned char memoKinds = KindsOf(texts.Memo);
  const unsigned char referenceKinds = KindsOf(texts.Reference);
  const unsigned char reference2Kinds = KindsOf(texts.Reference2);
  if (((checkKinds | nameKinds | memoKinds) & kRefused) || ((referenceKinds | reference2Kinds) & kNonASCII))
    return false;
  const std::string_view reference = TrimmedBytes(texts.Reference);
  const bool ownReference = !reference.empty() && !o.GenerateUniqueReference;
  if (ownReference && reference.size() > 255) return false;  // cut and hashed there
  const QChar separator = FormatSettings().DecimalSeparator;
  if (separator.unicode() >= 0x80) return false;

  thread_local std::string date, dateItem, name, memo, fitidItem, checkItem, memoItem, scratch;
  thread_local QString dateOfBytes;
  thread_local std::string_view dateView;
  // Runs of one date share one date text; its bytes are made once per run.
  const QString dateText = run.DateText(T->Date());
  if (dateText.constData() != dateOfBytes.constData() || dateText.size() != dateOfBytes.size() ||
      dateOfBytes.isNull()) {
    dateOfBytes = QString();
    if (!ASCIIBytes(dateText, date)) return false;
    dateView = ItemBytes(date, KindsOf(date), dateItem);
    dateOfBytes = dateText;
  }
  const double amount = T->Amount();
  char amountText[kPlainAmountRoom];
  const int amountSize = PlainAmountText(amount, run.AmountDecimals, static_cast<char>(separator.unicode()), amountText);
  if (amountSize < 0) return false;

  const std::string_view checkNum = texts.CheckNum;
  const int typeCode = run.StatementType >= 0 ? run.StatementType : T->FinalAccountType();
  const bool isCheck = !checkNum.empty() && typeCode != kCreditCardType;

  // As the general road: plain ASCII text is its own fold, then cut, trimmed and without "&".
  // What is left holds no byte AddItem changes, so it is only trimmed once more there.
  std::string_view nameView = texts.MappedPayee;
  std::string_view memoView = texts.Memo;
  if (western) {
    nameView = LeftBytes(TrimmedBytes(nameView), kLongNameLength);
    memoView = LeftBytes(TrimmedBytes(memoView), kLongNameLength);
  }
  nameView = TrimmedBytes(WithoutAmpersands(LeftBytes(TrimmedBytes(nameView), kNameLength), nameKinds, name));
  memoView = WithoutAmpersands(LeftBytes(TrimmedBytes(memoView), o.MemoLimit), memoKinds, memo);
  if (!texts.Reference2.empty()) {
    if (memoView.data() != memo.data()) memo.assign(memoView);
    memo += ' ';
    memo += texts.Reference2;
    memoView = ItemBytes(TrimmedBytes(memo), reference2Kinds, memoItem);
  } else {
    memoView = TrimmedBytes(memoView);
  }

  std::string_view fitid;
  char generated[96];
  if (ownReference) {
    fitid = ItemBytes(reference, referenceKinds, fitidItem);
    // A reference the statement gave before is ranked there.
    if (!run.NoteFITID(T->Account(), fitid)) return false;
  } else {
    if (run.Stamp.isEmpty()) run.Stamp = NowStamp();
    if (!ASCIIBytes(run.Stamp, scratch) || scratch.size() > 64) return false;
    generated[0] = 'R';
    char* at = std::copy(scratch.begin(), scratch.end(), generated + 1);
    at = std::to_chars(at, generated + sizeof generated, NextReferenceNumber()).ptr;
    const std::string_view made(generated, std::size_t(at - generated));
    fitid = ItemBytes(made, KindsOf(made), fitidItem);
  }
  const std::string_view check =
      isCheck ? ItemBytes(LeftBytes(checkNum, kCheckNumLength), checkKinds, checkItem) : std::string_view();

  const bool investment = run.StatementType >= 0 && KindOf(run.StatementType) == kiInvestment;
  const bool close = o.CloseAllTags;
  // The fixed lines and tags of one statement line, opened and closed, take under 256 bytes.
  constexpr qsizetype kFixedRoom = 256;
  char* const begin = out.Reserve(kFixedRoom + amountSize +
                                  qsizetype(dateView.size() + fitid.size() + check.size() + nameView.size() +
                                            memoView.size()));
  char* at = begin;
  if (investment) at = PutLine(at, "<INVBANKTRAN>");
  at = PutLine(at, "<STMTTRN>");
  // The type and the amount are plain words and digits: nothing to trim or escape.
  constexpr std::string_view kCredit = "CREDIT", kCheck = "CHECK", kDebit = "DEBIT";
  at = PutElement(at, "TRNTYPE", amount > 0 ? kCredit : (isCheck ? kCheck : kDebit), close);
  at = PutItem(at, "DTPOSTED", dateView, close);
  at = PutElement(at, "TRNAMT", std::string_view(amountText, std::size_t(amountSize)), close);
  at = PutItem(at, "FITID", fitid, close);
  at = PutItem(at, "CHECKNUM", check, close);
  at = PutItem(at, "NAME", nameView, close);
  at = PutItem(at, "MEMO", memoView, close);
  at = PutLine(at, "</STMTTRN>");
  if (investment) {
    at = PutLine(at, "<SUBACCTFUND>CASH");
    at = PutLine(at, "</INVBANKTRAN>");
  }
  out.Commit(at);
  return true;
}

QString TOFXParser::MakeFITID(const TParsedTransaction* T, const QString& datePosted, const QString& amount,
                              const QString& name, TWriteRun& run) {
  const TOFXWriterOptions& o = OFXWriterOptions();
  const QString reference = Trim(T->Reference());
  if (!reference.isEmpty() && !o.GenerateUniqueReference) {
    // The second and later transactions of a statement that carry one reference get their
    // rank after it ("A-2"), as hashed FITIDs do; a rank another reference already holds
    // is passed over.
    const TParsedAccount* account = T->Account();
    QString id = FitFITID(reference);
    if (run.NoteFITID(account, WrittenItemText(id).toStdString())) return id;
    int& rank = run.NextRank(account, reference.toStdString());
    do {
      id = FitFITID(reference + u'-' + IntToStr(rank++));
    } while (!run.NoteFITID(account, WrittenItemText(id).toStdString()));
    return id;
  }
  if (o.DeterministicReference) {
    const QString id = u'R' + FNV1aHash(datePosted + amount + UpperCase(LeftUnits(name, kHashNameLength)));
    // Two purchases alike in date, amount and name are still two transactions: later ones
    // get their rank in the file, so an import does not fold them into one, and the same
    // file gives the same FITIDs again.
    const int seen = ++run.HashedFITIDs[id];
    return seen == 1 ? id : id + u'-' + IntToStr(seen);
  }
  if (run.Stamp.isEmpty()) run.Stamp = NowStamp();
  // Built in one block: a statement makes one of these per transaction.
  const QString number = IntToStr(NextReferenceNumber());
  QString id;
  id.reserve(1 + run.Stamp.size() + number.size());
  id.append(u'R').append(run.Stamp).append(number);
  return id;
}

namespace {
// A number written with separators: digits with dashes and spaces between them.
bool IsFormattedNumber(const QString& s) {
  bool digit = false;
  for (QChar c : s) {
    if (c >= u'0' && c <= u'9')
      digit = true;
    else if (c != u'-' && c != u' ')
      return false;
  }
  return digit;
}

bool IsWritableIDCharacter(QChar c) {
  return c.unicode() > u' ' && c.unicode() < 0x7F && c != u'<' && c != u'>' && c != u'&';
}
}  // namespace

QString TOFXParser::AccountIDText(const QString& text, bool padNumbers) {
  const QString id = Trim(text);
  // A number keeps the form every earlier conversion gave it (its digits, at least six),
  // so the accounting program goes on seeing the same account.
  if (IsFormattedNumber(id)) {
    const QString digits = CleanAccountID(id);
    return padNumbers ? LeftUnits(PadLeft(digits, 6), kAccountIDLength) : digits;
  }
  // Any other id is written as it stands: "X0000001" is not the account "0000001". One of
  // separators only is no id.
  QString out;
  if (std::none_of(id.begin(), id.end(), [](QChar c) { return c.isLetterOrNumber(); })) return padNumbers ? QStringLiteral("000001") : QStringLiteral("1");
  for (QChar c : id)
    if (IsWritableIDCharacter(c) || c == u' ') out.append(c);
  out = LeftUnits(Trim(out), kAccountIDLength);
  if (out.isEmpty()) return padNumbers ? QStringLiteral("000001") : QStringLiteral("1");
  return out;
}

QString TOFXParser::AccountIDSource(const TParsedAccount* A) {
  QString id = A ? Trim(A->TargetAccountID()) : QString();
  if (id.isEmpty())
    id = Trim(A && !A->AccountID().isEmpty() ? A->AccountID() : OFXWriterOptions().DefaultAccountID);
  return id;
}

QString TOFXParser::AccountIDWriteProblem(const QString& text) {
  const QString id = Trim(text);
  if (id.isEmpty() || IsFormattedNumber(id)) return QString();
  for (QChar c : id) {
    if (IsWritableIDCharacter(c) || c == u' ') continue;
    if (c == u'<' || c == u'>' || c == u'&') return QStringLiteral("the character \"") + c + QStringLiteral("\" cannot be written");
    return QStringLiteral("the character U+") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0') +
           QStringLiteral(" cannot be written");
  }
  if (id.size() > kAccountIDLength)
    return QStringLiteral("it is longer than ") + IntToStr(kAccountIDLength) + QStringLiteral(" characters");
  return QString();
}

QString TOFXParser::OFXAccountType(const QString& RawAccountType) {
  switch (TParsedAccount::GetAccountType(RawAccountType)) {
    case 1:
      return QStringLiteral("CHECKING");
    case kCreditCardType:
      return QStringLiteral("CREDITCARD");
    case kInvestmentType:
      return QStringLiteral("INVESTMENT");
    case kCreditLineType:
      return QStringLiteral("CREDITLINE");
    case kSavingsType:
      return QStringLiteral("SAVINGS");
    default:
      return QStringLiteral("CHECKING");
  }
}
