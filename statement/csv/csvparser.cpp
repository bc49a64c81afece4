#include "statement/csv/csvparser.h"

#include "statement/csv/cardcolumn.h"
#include "statement/csv/csvdetection.h"
#include "statement/csv/csvlines.h"
#include "statement/csv/phrasefilter.h"
#include "statement/csv/runningbalance.h"
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/text/amounthelper.h"
#include "statement/text/columnmatches.h"
#include "statement/text/datehelper.h"
#include "statement/text/matchhelper.h"
#include "statement/text/parsercommons.h"
#include "statement/text/titlewords.h"

#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/formatsettings.h"
#include "platform/textutil.h"
#include "platform/unitscan.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

const QString DebitMarkers = QStringLiteral(
    "\"DEBIT\",\"DIRECT "
    "DEBIT\",\"DR\",\"DB\",\"D\",\"0\",\"AF\",\"DŽBITO\",\"D_BITO\",\"DBITO\",\"DÉBITO\",\"CHK\",\"CHECK\","
    "\"POS\","
    // The words of the program's languages that a kind column writes for money out.
    "\"DÉBIT\",\"CARGO\",\"ADDEBITO\",\"OBCIĄŻENIE\",\"СПИСАНИЕ\",\"СПИСАННЯ\",\"ДЕБЕТ\"");
const QString CreditMarkers = QStringLiteral(
    "\"CREDIT\",\"CR\",\"KREDIT\",\"C\",\"1\",\"BIJ\",\"CRŽDITO\",\"CR_DITO\",\"CRDITO\",\"CRÉDITO\","
    "\"DEP\",\"K\","
    "\"CRÉDIT\",\"ABONO\",\"ACCREDITO\",\"UZNANIE\",\"ЗАЧИСЛЕНИЕ\",\"ЗАРАХУВАННЯ\",\"КРЕДИТ\"");
const QString NotPostedMarkers = QStringLiteral(
    "\"PENDING\",\"NOT POSTED\",\"UNPOSTED\",\"PENDIENTE\",\"PENDENTE\",\"EN ATTENTE\",\"IN ATTESA\","
    "\"AUSSTEHEND\",\"VORGEMERKT\",\"OCZEKUJĄCA\",\"OCZEKUJĄCE\",\"В ОБРАБОТКЕ\",\"ОЖИДАЕТ\","
    "\"В ОЧІКУВАННІ\",\"FÜGGŐBEN\",\"FÜGGŐ\",\"FÜGGŐ TÉTEL\",\"NICHT GEBUCHT\",\"NON COMPTABILISÉ\"");
const QString BalanceTotalPhrases = QStringLiteral(
    "\"START BALANCE\",\"CLOSING TOTAL\",\"TOTAL OF\",\"SUBTOTAL\",\"SALDO AWAL\",\"SALDO "
    "AKHIR\",\"SOLDE\",\"CLOSING BALANCE\",\"NEW BALANCE\",\"OPENING BALANCE\",\"TOTALS YEAR\",\"ANCIEN "
    "SOLDE\",\"TOTAUX\",\"SOLDE EN EUROS\",\"BALANCE BROUGHT FORWARD\",\"Saldo oorgebring\",\"Average credit "
    "balance\",\"SALDO ANTERIOR\",\"SALDO INICIAL\",\"Openingsaldo\",\"Afsluitingsaldo\",\"BALANCE "
    "FORWARD\",\"TOTALS\",\"TOTAL WITHDRAWALS\",\"TOTAL DEPOSITS\",\"NET AMOUNT ACTIVITY\",\"CLOSING "
    "TOTALS\",\"TOTAL CHECKS\",\"TOTAL CHECKS PAID\",\"Votre ancien solde\",\"Votre nouveau solde\",\"TOTAL "
    "PAYMENT ACTIVITY\",\"TOTAL PURCHASE ACTIVITY\",\"TOTAL CHECKS PAID\",\"Total des opérations\",\"Nouveau "
    "solde\",\"TOTAL TRANSACTIONS THIS\",\"TOTAL OTHER\",\"SALDO INIZIALE\",\"SALDO FINALE\",\"TOTAL "
    "ATM\",\"Zůstatek\",\"ALANCE\",\"MINIMUM DUE\",\"PLEASE PAY AT LEAST\",\"OPEN BALANCE\",\"CLOSE "
    "BALANCE\",\"RESULTS TOTAL\",\"TOTAL TRANSACTIONS FOR\",\"TOTAL PURCHASES\",\"NET AMOUNT OF "
    "MONTHLY\",\"LESSTHAN\",\"DISCLAIMER\",\"TOTAL DEBITS\",\"TOTAL CREDITS\",\"TOTAL INTEREST\",\"TOTAL "
    "DEPOSIT\",\"TOTAL WITH\",\"TOTAL CHAR\",\"TOTAL PAY\",\"TOTAL EL\",\"TOTAL ADD\",\"TOTAL SUB\",\"TOTAL "
    "NEW\",\"TOTAL CHE\",\"TOTAL ATM\",\"TOTAL FEE\",\"TOTAL DES\"");

const QString StatedBalancePhrases = QStringLiteral(
    "\"OPENING BALANCE\",\"CLOSING BALANCE\",\"START BALANCE\",\"END BALANCE\",\"BALANCE BROUGHT FORWARD\","
    "\"BALANCE CARRIED FORWARD\",\"TURNOVER\","
    "\"Likutis pradžiai\",\"Likutis pabaigai\",\"Apyvarta\",\"Pradinis likutis\",\"Galutinis likutis\","
    "\"Anfangssaldo\",\"Endsaldo\",\"Saldo alt\",\"Saldo neu\","
    "\"Solde initial\",\"Solde final\",\"Ancien solde\",\"Nouveau solde\",\"Total des opérations\","
    "\"Saldo inicial\",\"Saldo final\",\"Saldo anterior\","
    "\"Saldo iniziale\",\"Saldo finale\",\"Totale movimenti\","
    "\"Saldo początkowe\",\"Saldo końcowe\",\"Obroty\","
    "\"Входящий остаток\",\"Исходящий остаток\",\"Обороты\","
    "\"Вхідний залишок\",\"Вихідний залишок\",\"Обороти\","
    "\"Nyitó egyenleg\",\"Záró egyenleg\"");
const QString StatedTotalWords = QStringLiteral(
    "\"TOTAL\",\"TOTALS\",\"Summe\",\"Gesamt\",\"Totale\",\"Suma\",\"Razem\",\"Итого\",\"Всего\",\"Разом\"");

namespace {

// Bank transaction codes above this one are debits.
constexpr int kHighestCreditCode = 399;

// Trim for a field, which the splitting has trimmed already nearly always: such a field is
// handed back as it is, without the call.
QString TrimField(const QString& f) {
  if (f.isEmpty() || (f.front().unicode() > u' ' && f.back().unicode() > u' ')) return f;
  return Trim(f);
}

bool AllBlank(const QStringList& fields) {
  for (const QString& f : fields)
    if (!TrimField(f).isEmpty()) return false;
  return true;
}

int FirstDataLine(const TCSVConfig& config) {
  return (config.CHasHeader ? 1 : 0) + (config.StartLine > 1 ? config.StartLine - 1 : 0);
}

// ExtractCheckNumber looks for CHECK, CHEQUE, CHQ or CHK (its clean-up only ever puts
// blanks in); a text without "CHE", "CHQ" or "CHK" has none, and most descriptions need not
// go through that clean-up.
// Whether s holds "CHE", "CHQ" or "CHK" in any letter case; the Kelvin sign folds to a "k".
bool HasCheckHead(const QString& s) {
  const char16_t* u = reinterpret_cast<const char16_t*>(s.constData());
  const qsizetype n = s.size();
  const auto headAt = [&](qsizetype i) {
    if ((u[i] | 0x20) != u'c' || (u[i + 1] | 0x20) != u'h') return false;
    const char16_t third = u[i + 2];
    if (third == 0x212A) return true;
    const char16_t lower = third | 0x20;
    return third < 0x80 && (lower == u'e' || lower == u'q' || lower == u'k');
  };
  // Every memo of a statement is asked: eight places at a time are looked at for a "c",
  // and only where one stands is the head read.
  constexpr TUnits8 kCaseBit = EightOf(0x20);
  constexpr TUnits8 kC = EightOf(u'c');
  qsizetype i = 0;
  for (; i + 10 <= n; i += 8) {
    if (!AnyLaneSet(TUnits8((LoadEight(u + i) | kCaseBit) == kC))) continue;
    for (qsizetype k = i; k < i + 8; ++k)
      if (headAt(k)) return true;
  }
  for (; i + 2 < n; ++i)
    if (headAt(i)) return true;
  return false;
}

QString CheckNumberIn(const QString& s) { return HasCheckHead(s) ? ExtractCheckNumber(s) : QString(); }

double ConvertNumber(const QString& s) {
  double d = 0;
  return CSVTryConvertAmount(s, d, false) ? d : 0;
}

bool IsDebitMarker(const QString& value) {
  return TMatchHelper::Match(AnsiUpperCase(value), DebitMarkers, true);
}
bool IsCreditMarker(const QString& value) {
  return TMatchHelper::Match(AnsiUpperCase(value), CreditMarkers, true);
}

// The letters and words of a marker column that its title made one ("S/H", "Debe/Haber",
// "Wn/Ma"): in no other column do they say debit or credit. 1 debit, 2 credit, else 0.
int TitledMarkerType(const QString& value) {
  static const QString debits = QStringLiteral("\"S\",\"SOLL\",\"DEBE\",\"WN\",\"WINIEN\"");
  static const QString credits = QStringLiteral("\"H\",\"HABEN\",\"HABER\",\"MA\"");
  const QString upper = AnsiUpperCase(Trim(value));
  if (TMatchHelper::Match(upper, debits, true)) return 1;
  if (TMatchHelper::Match(upper, credits, true)) return 2;
  return 0;
}

bool HasLetter(const QString& s) {
  for (const QChar c : s)
    if (c.isLetter()) return true;
  return false;
}

bool HasDigit(const QString& s) {
  for (const QChar c : s)
    if (c >= u'0' && c <= u'9') return true;
  return false;
}

// What a spreadsheet shows where it cannot give a value: "####" for a date or number it
// cannot show, and its error values ("#DIV/0!", "#N/A").
bool IsSheetErrorText(const QString& s) {
  if (s.isEmpty() || s.front() != u'#') return false;
  if (std::all_of(s.begin(), s.end(), [](QChar c) { return c == u'#'; })) return true;
  for (const char16_t* error :
       {u"#NULL!", u"#DIV/0!", u"#VALUE!", u"#REF!", u"#NAME?", u"#NUM!", u"#N/A", u"#GETTING_DATA"})
    if (s.compare(QString::fromUtf16(error), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// What a record shows of a source text that could not be read: its kind and a bounded
// quotation of it.
QString UnreadableText(const char* what, const QString& text) {
  constexpr qsizetype kMaxQuoted = 40;  // characters
  const QString quoted = text.size() > kMaxQuoted ? text.left(kMaxQuoted) + QStringLiteral("...") : text;
  return QString::fromLatin1(what) + QStringLiteral(" \"") + quoted + u'"';
}

// What a record whose line holds a quote that never closed shows instead of a missing or
// misplaced value: the quote swallowed the fields after it, so the value is not missing.
QString OpenQuoteText() {
  return QStringLiteral("quoted field (its quote is not closed within ") + IntToStr(kMaxJoinedLines) +
         QStringLiteral(" lines)");
}

// A comma-separated export that writes its amounts with comma digit groups and without
// quotes ("2,345.67") splits each such amount into pieces: "2" and "345.67". These tell
// such pieces apart.

// The first piece of a grouped number: an optional sign, bracket and currency sign, then one
// to three digits, the first not 0. Leading blanks are the field's own; trailing ones would
// stand between the number's pieces.
bool IsGroupHead(QStringView s) {
  qsizetype i = 0;
  while (i < s.size() && s[i].unicode() <= u' ') ++i;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) ++i;
  if (i < s.size() && s[i] == u'(') ++i;
  if (i < s.size() && (s[i] == u'$' || s[i] == u'£' || s[i] == u'€' || s[i] == u'¥')) ++i;
  const qsizetype digits = i;
  while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') ++i;
  return i == s.size() && i - digits >= 1 && i - digits <= 3 && s[digits] != u'0';
}

// A following piece of a grouped number: three digits, and for the last piece also the
// decimals, a closing bracket or a trailing minus, and blanks at its end.
bool IsGroupTail(QStringView s, bool last) {
  if (s.size() < 3) return false;
  for (qsizetype i = 0; i < 3; ++i)
    if (s[i] < u'0' || s[i] > u'9') return false;
  if (!last) return s.size() == 3;
  qsizetype i = 3;
  if (i < s.size() && s[i] == u'.') {
    const qsizetype point = i++;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') ++i;
    if (i == point + 1) return false;
  }
  if (i < s.size() && (s[i] == u')' || s[i] == u'-')) ++i;
  while (i < s.size() && s[i].unicode() <= u' ') ++i;
  return i == s.size();
}

// For each separator of a line, in order, whether no blank stands beside it: the fields are
// trimmed, and a number's group commas are never written with blanks, as prose's commas are.
// Empty when the separators found are not the fields' (a quote the split reads otherwise).
std::vector<bool> BareSeparators(const QString& line, QChar separator, qsizetype fieldCount) {
  std::vector<bool> bare;
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] == u'"') quoted = !quoted;
    if (quoted || line[i] != separator) continue;
    bare.push_back(i > 0 && line[i - 1].unicode() > u' ' && i + 1 < line.size() &&
                   line[i + 1].unicode() > u' ');
  }
  if (qsizetype(bare.size()) != fieldCount - 1) bare.clear();
  return bare;
}

// Whether fields[from] to fields[from + extra] joined with commas are one grouped amount.
bool IsGroupedAmount(const QStringList& fields, const std::vector<bool>& bare, qsizetype from, int extra) {
  if (extra < 1 || !IsGroupHead(fields[from]) || bare.empty()) return false;
  for (int k = 1; k <= extra; ++k)
    if (!bare[std::size_t(from + k - 1)] || !IsGroupTail(fields[from + k], k == extra)) return false;
  const bool open = fields[from].contains(u'(');
  const bool close = fields[from + extra].contains(u')');
  return open == close;
}

// The columns of a profile resolved once against the column names, so a big file does not
// look every field name up again on every line.
class RowReader {
 public:
  RowReader(const TCSVConfig& config, const QStringList& names) : config_(config) {
    for (int i = 0; i < names.size(); ++i) {
      const QString key = AnsiUpperCase(names[i]);
      if (!index_.contains(key)) index_.insert(key, i);
    }
    date_ = Resolve(config.DateField);
    // Only a date column that its title names reads a sheet's day numbers: a column of
    // numbers found without one may hold anything.
    dateTitled_ = config.CHasHeader && date_.index >= 0 && date_.index < names.size() &&
                  names[date_.index] != QStringLiteral("Field") + IntToStr(date_.index + 1);
    marker_ = Resolve(config.ColumnTypeField);
    signColumn_ = marker_.mapped && IsSignColumnTitle(config.ColumnTypeField);
    check_ = Resolve(config.CheckField);
    reference_ = Resolve(config.ReferenceField);
    reference2_ = Resolve(config.Reference2Field);
    amount_ = Resolve(config.AmountField);
    amountIn_ = Resolve(config.AmountInField);
    amountOut_ = Resolve(config.AmountOutField);
    name_ = Resolve(config.NameField);
    memo_ = Resolve(config.MemoField);
    category_ = Resolve(config.CategoryField);
    tag_ = Resolve(config.TagField);
    parentClass_ = Resolve(config.ParentClassField);
    class_ = Resolve(config.ClassField);
    iifType_ = Resolve(config.IIFTypeField);
    invItem_ = Resolve(config.InvItemFIeld);
    address_ = Resolve(config.AddressField);
    cleared_ = Resolve(config.ClearedField);
    reimbursed_ = Resolve(config.ReimbursedField);
    investmentAction_ = Resolve(config.InvestmentActionField);
    securityName_ = Resolve(config.SecurityNameField);
    ticker_ = Resolve(config.TickerField);
    price_ = Resolve(config.PriceField);
    quantity_ = Resolve(config.QuantityField);
    commission_ = Resolve(config.CommissionField);
    transferred_ = Resolve(config.AmountTransferredField);
    balance_ = Resolve(config.BalanceField);
    bankID_ = Resolve(config.BankIDField);
    account_ = Resolve(config.AccountField);
    accountID_ = Resolve(config.AccountIDField);
    currency_ = Resolve(config.CurrencyField);
    accountType_ = Resolve(config.AccountTypeField);
    // A column saying whether each row is posted, unless the profile gives its title a role.
    {
      QStringList mapped;
      ListMappedColumns(config, mapped);
      for (QString& m : mapped) m = AnsiUpperCase(m);
      for (const QString& m : mapped)
        if (const auto it = index_.constFind(m); it != index_.constEnd())
          lastMapped_ = std::max(lastMapped_, it.value());
      // "State" itself before titles that only start with a state word ("Stato operazione").
      for (const bool exact : {true, false}) {
        for (int i = 0; i < names.size() && state_.index < 0; ++i) {
          if (mapped.contains(AnsiUpperCase(names[i]))) continue;
          if (names[i].size() <= kMaxValueLength &&
              TMatchHelper::Match(names[i], PostingStateColumnMatches, exact, !exact)) {
            state_.mapped = true;
            state_.index = i;
            stateName_ = Trim(names[i]);
          }
        }
      }
    }
    // A column of the transaction's kind may say a row is pending too ("FÜGGŐ TÉTEL").
    {
      QStringList mapped;
      ListMappedColumns(config, mapped);
      for (int i = 0; i < names.size() && kind_.index < 0; ++i) {
        if (i == state_.index || names[i].size() > kMaxValueLength) continue;
        if (mapped.contains(names[i]) && i != marker_.index) continue;
        if (TMatchHelper::Match(names[i], TitleList(TTitleList::KindColumn), true)) {
          kind_.mapped = true;
          kind_.index = i;
          kindName_ = Trim(names[i]);
        }
      }
    }
    // A booking date left empty while the transaction's own date or time is filled: the bank
    // has not booked the row yet. The other date column gives its date.
    if (date_.index >= 0 && date_.index < names.size() &&
        TMatchHelper::Match(names[date_.index], TitleListOfRole(TTitleRole::BookingDate), true)) {
      for (int i = 0; i < names.size() && pendingDate_.index < 0; ++i) {
        if (i == date_.index || names[i].size() > kMaxValueLength) continue;
        if (TMatchHelper::Match(names[i], TitleListOfRole(TTitleRole::ValueDate), true)) continue;
        if (TMatchHelper::Match(names[i], TitleListOfRole(TTitleRole::Date), true) ||
            TMatchHelper::Match(names[i], DateColumnMatches, true)) {
          pendingDate_.mapped = true;
          pendingDate_.index = i;
          bookingName_ = Trim(names[date_.index]);
        }
      }
    }
    amountMapped_ = amount_.mapped || amountIn_.mapped || amountOut_.mapped;
    // Columns past the amount that have only the names given to untitled columns.
    amountLast_ = config.CHasHeader && amount_.index > 0;
    for (int i = amount_.index + 1; amountLast_ && i < names.size(); ++i)
      amountLast_ = names[i] == QStringLiteral("Field") + IntToStr(i + 1);
    // "Description1" continues in "Description2", "Description3" ...; generated names
    // ("Field1") are plain columns.
    const QString& memoName = config.MemoField;
    if (memo_.mapped && memoName.endsWith(u'1') && !memoName.startsWith(QStringLiteral("Field"))) {
      const QString base = memoName.left(memoName.size() - 1);
      for (int k = 2; k <= names.size() + 1; ++k) {
        const auto it = index_.constFind(AnsiUpperCase(base + IntToStr(k)));
        if (it == index_.constEnd()) break;
        memoContinuations_.push_back(it.value());
      }
    }
    for (int i = 0; i < config.SplitCount; ++i) {
      Split split;
      split.amountName = i < config.SplitFields.size() ? config.SplitFields[i] : QString();
      split.amount = Resolve(split.amountName);
      split.category =
          Resolve(i < config.SplitCategoryFields.size() ? config.SplitCategoryFields[i] : QString());
      if (split.amount.mapped) splits_.push_back(split);
    }
    for (const Column* c : {&amount_, &amountIn_, &amountOut_, &balance_, &memo_, &name_}) {
      if (c->index < 0 || std::any_of(absorbers_.begin(), absorbers_.end(),
                                      [&](const Absorber& a) { return a.index == c->index; }))
        continue;
      absorbers_.push_back({c->index, c != &memo_ && c != &name_});
    }
    std::sort(absorbers_.begin(), absorbers_.end(),
              [](const Absorber& a, const Absorber& b) { return a.index < b.index; });
  }

  // Steps that read the line's values into t; true when t then has a date, an amount or a
  // quantity, which is all the later steps can leave as they are. dateRead, when given, is
  // the last date conversion: the date field just read for the order weights, or the
  // previous row's date, costs no second conversion.
  bool Fill(const QStringList& fields, TParsedTransaction& t, TCSVDateReading* dateRead = nullptr) const {
    // Date.
    if (date_.mapped) {
      const QString raw = Value(date_, fields);
      t.SetRawDate(raw);
      TDateTime d = 0;
      const QString& order = dateOrder_.isEmpty() ? config_.CDateFormat : dateOrder_;
      if (dateRead ? CSVConvertDate(raw, d, order, *dateRead) : CSVConvertDate(raw, d, order)) {
        t.SetDate(d);
      } else if (dateTitled_ && SheetDaySerialDate(raw, d)) {
        t.SetDate(d);
      } else if (raw.isEmpty() && pendingDate_.mapped) {
        const QString own = Value(pendingDate_, fields);
        if (!own.isEmpty() && CSVConvertDate(own, d, order)) {
          t.SetRawDate(own);
          t.SetDate(d);
        }
      }
    }
    // Debit/credit marker.
    if (marker_.mapped) {
      const QString v = Value(marker_, fields);
      if (!v.isEmpty()) {
        t.SetTransType(v);
        const int type = MarkerType(v);
        if (type != 0) t.SetTransactionType(type);
      }
    }
    // Check number.
    if (check_.mapped) {
      QString v = Trim(Value(check_, fields));
      if (!v.isEmpty() && v != QStringLiteral("0")) {
        v.remove(u'\'');
        v.remove(u'"');
        std::int64_t number = 0;
        const bool isNumber = TryStrToInt64(v, number) && number >= 1;
        if (!isNumber && (IsDebitMarker(v) || IsCreditMarker(v))) v.clear();
        const QString extracted = CheckNumberIn(v);
        t.SetCheckNum(extracted.isEmpty() ? v : extracted);
      }
    }
    // References.
    if (reference_.mapped) SetIfAny(t, &TParsedTransaction::SetReference, Value(reference_, fields));
    if (reference2_.mapped) SetIfAny(t, &TParsedTransaction::SetReference2, Value(reference2_, fields));
    // Amounts. A text with a digit that reads as no amount ("1e308", "--5", fifty digits)
    // makes the record unreadable rather than a zero.
    double value = 0;
    bool amountBad = false;
    bool amountGiven = false;  // some amount column holds a text
    QString amountWord;        // the first amount text of words only ("abc", "N/A")
    // A marker signs the unsigned amount of its row; an amount that carries its own sign
    // ("-12.50", "(12.50)", "+12.50", "12.50 DR") is kept as written.
    bool ownSign = false;
    auto amountIn = [&](const Column& c) {
      const QString text = Value(c, fields);
      if (!text.isEmpty()) amountGiven = true;
      // An error value is no amount, though its digits ("#DIV/0!") would read as one.
      if (IsSheetErrorText(text)) {
        if (amountWord.isEmpty()) amountWord = text;
        return false;
      }
      if (CSVTryConvertAmount(text, value, false)) {
        ownSign = value < 0 || text.startsWith(u'+');
        return true;
      }
      if (TAmountHelper::MeantAsNumber(text)) {
        t.AddUnreadable(openQuote_ ? OpenQuoteText() : UnreadableText("amount", text));
        amountBad = true;
      } else if (amountWord.isEmpty() && HasLetter(text)) {
        amountWord = text;
      }
      return false;
    };
    if (!amount_.mapped) {
      if (config_.AmountInField != config_.AmountOutField) {
        if (amountIn_.mapped && amountIn(amountIn_)) t.SetAmountIn(std::fabs(value));
        if (amountOut_.mapped && amountIn(amountOut_)) t.SetAmountOut(std::fabs(value));
      } else if (amountIn_.mapped && amountIn(amountIn_)) {
        if (t.TransactionType() == 1 && !ownSign) value = -std::fabs(value);
        SetSigned(t, value);
      }
    } else if (amountIn(amount_)) {
      if (t.TransactionType() == 1 && !ownSign) value = -std::fabs(value);
      SetSigned(t, value);
    }
    // Payee.
    if (name_.mapped) {
      const QString v = Value(name_, fields);
      if (!v.isEmpty()) t.SetRawName(v);
      if (t.CheckNum().isEmpty() || SameText(t.CheckNum(), QStringLiteral("N/A")))
        t.SetCheckNum(CheckNumberIn(v));
    }
    // Memo, with its continuation columns.
    if (memo_.mapped) {
      const QString v = Value(memo_, fields);
      if (!v.isEmpty()) t.SetMemoAndRawMemo(v);
      if (!memoContinuations_.empty()) {
        QString memo = t.RawMemo();
        for (int column : memoContinuations_) {
          const QString more = Trim(column < fields.size() ? fields[column] : QString());
          if (more.isEmpty()) continue;
          if (!memo.isEmpty()) memo += u' ';
          memo += more;
        }
        t.SetRawMemo(memo);
        t.SetMemo(t.RawMemo());
      }
      if (t.CheckNum().isEmpty()) {
        const QString check = CheckNumberIn(v);
        if (!check.isEmpty()) t.SetCheckNum(check);
      }
    }
    // Texts.
    if (category_.mapped) SetIfAny(t, &TParsedTransaction::SetRawCategory, Value(category_, fields));
    if (tag_.mapped) SetIfAny(t, &TParsedTransaction::SetRawTag, Value(tag_, fields));
    if (parentClass_.mapped) SetIfAny(t, &TParsedTransaction::SetParentClass, Value(parentClass_, fields));
    if (class_.mapped) SetIfAny(t, &TParsedTransaction::SetRawClass, Value(class_, fields));
    if (iifType_.mapped) SetIfAny(t, &TParsedTransaction::SetIIFType, Value(iifType_, fields));
    if (invItem_.mapped) SetIfAny(t, &TParsedTransaction::SetInvItem, Value(invItem_, fields));
    if (address_.mapped) SetIfAny(t, &TParsedTransaction::SetAddress, Value(address_, fields));
    if (cleared_.mapped) SetIfAny(t, &TParsedTransaction::SetCleared, Value(cleared_, fields));
    if (reimbursed_.mapped) SetIfAny(t, &TParsedTransaction::SetReimbursed, Value(reimbursed_, fields));
    if (investmentAction_.mapped)
      SetIfAny(t, &TParsedTransaction::SetInvestmentAction, Value(investmentAction_, fields));
    if (securityName_.mapped) {
      const QString v = Value(securityName_, fields);
      if (!v.isEmpty()) {
        t.SetSecurityName(v);
        t.SetSecurityType(QStringLiteral("INTERNAL"));
        t.RegisterSecurityByName();
      }
    }
    if (ticker_.mapped) {
      const QString v = Value(ticker_, fields);
      if (!v.isEmpty()) {
        t.SetTicker(v);
        t.RegisterSecurityByName();
      }
    }
    // Numbers: a mapped column always sets its field, 0 when it does not read.
    if (price_.mapped) t.SetPrice(ConvertNumber(Value(price_, fields)));
    if (quantity_.mapped) t.SetQuantity(ConvertNumber(Value(quantity_, fields)));
    if (commission_.mapped) t.SetCommission(std::fabs(ConvertNumber(Value(commission_, fields))));
    if (transferred_.mapped) t.SetAmountTransferred(ConvertNumber(Value(transferred_, fields)));
    // An empty balance cell gives no balance, not a balance of 0.00.
    if (balance_.mapped) {
      const QString balance = Value(balance_, fields);
      double b = 0;
      if (!balance.isEmpty() && CSVTryConvertAmount(balance, b, false)) t.SetBalance(b);
    }
    // Without a date column no line says when it was booked: a line with an amount or a
    // quantity is a record listed as unreadable, never one dated by the day of the
    // conversion. A line without either (a picture renamed to .csv) is no record at all.
    const bool anAmount = t.Amount() != 0 || t.Quantity() != 0;
    if (!date_.mapped) {
      if (!anAmount && !amountBad) return false;
      if (!amountBad) t.AddUnreadable(QStringLiteral("date (no date column)"));
      return true;
    }
    // Which rows are transactions that failed to read, rather than lines that are no
    // transaction at all (headings, repeated titles, notes, totals), is told by their date
    // column: a date, or a text that could be one (it holds a digit, or is what a
    // spreadsheet shows for a date it cannot show), makes the line a record; so does an
    // empty date on a line with an amount and a name or description. A date column
    // holding words ("Date" repeated, "Notes:") is no record.
    const QString rawDate = TrimField(t.RawDate());
    const bool dated = t.Date() != 0 || HasDigit(rawDate) || IsSheetErrorText(rawDate);
    const bool named = !t.RawName().isEmpty() || !t.RawMemo().isEmpty();
    const bool amountRead = anAmount || t.AmountIn() != 0 || t.AmountOut() != 0;
    // A record with words where its amount belongs ("abc", "N/A") has no amount that the
    // file gave: it is listed as unreadable, never as a 0.00 that would not be written.
    const bool wordOnly = !amountRead && !amountBad && !amountWord.isEmpty();
    if (dated || (rawDate.isEmpty() && named && (anAmount || amountBad || wordOnly))) {
      if (wordOnly) {
        t.AddUnreadable(openQuote_ ? OpenQuoteText() : UnreadableText("amount", amountWord));
        amountBad = true;
      } else if (t.Date() != 0 && named && !amountGiven && amountMapped_ && t.Quantity() == 0) {
        // A dated, named record whose amount columns are all empty: the same.
        t.AddUnreadable(openQuote_ ? OpenQuoteText() : QStringLiteral("amount (missing)"));
        amountBad = true;
      }
      // The date column's own missing value is reported once the file's date order is
      // known; a dated record stands as it is.
      if (t.Date() != 0) return true;
      return anAmount || amountBad;
    }
    return false;
  }

  // Marks t as not yet posted when the row's state says so ("PENDING").
  void MarkNotPosted(const QStringList& fields, TParsedTransaction& t) const {
    for (const auto& [column, title] : {std::pair{&state_, &stateName_}, std::pair{&kind_, &kindName_}}) {
      if (!column->mapped) continue;
      const QString v = Value(*column, fields);
      if (v.isEmpty() || v.size() > kMaxValueLength) continue;
      if (TMatchHelper::Match(v, NotPostedMarkers, true)) {
        t.SetNotPosted(*title + QStringLiteral(": ") + v);
        return;
      }
    }
    if (pendingDate_.mapped && t.Date() != 0 && Value(date_, fields).isEmpty() &&
        !Value(pendingDate_, fields).isEmpty())
      t.SetNotPosted(bookingName_ + QStringLiteral(": empty"));
  }

  // 1 for a debit marker or a debit transaction code, 2 for a credit marker, else 0. A
  // marker column repeats a few values, so each is judged once per reading.
  int MarkerType(const QString& v) const {
    if (const auto it = markerTypes_.constFind(v); it != markerTypes_.constEnd()) return it.value();
    int code = 0;
    int type = 0;
    // The matcher takes a minus for noise, so the signs are compared as they stand.
    const QStringView sign = QStringView(v).trimmed();
    if (signColumn_ && (sign == u"-" || sign == u"+"))
      type = sign == u"-" ? 1 : 2;
    else if (IsDebitMarker(v) || (TryStrToInt(v, code) && code > kHighestCreditCode))
      type = 1;
    else if (IsCreditMarker(v))
      type = 2;
    else
      type = TitledMarkerType(v);
    constexpr qsizetype kMaxMarkers = 1000;
    if (markerTypes_.size() < kMaxMarkers) markerTypes_.insert(v, type);
    return type;
  }

  bool DateMapped() const { return date_.mapped; }

  // A row that ends before the amount column while the amount is the last titled column
  // left out a field in between (an empty detail), not its amount: its last field, when it
  // reads as an amount, moves to the amount column.
  void AlignShortRow(QStringList& fields) const {
    if (!amountLast_ || fields.size() < 2 || fields.size() > amount_.index) return;
    double value = 0;
    if (!CSVTryConvertAmount(Trim(fields.back()), value, false)) return;
    const QString last = fields.takeLast();
    while (fields.size() < amount_.index) fields.append(QString());
    fields.append(last);
  }
  // The fields of the header line, 0 without a header: a first row wider than the header
  // (one that a split amount widened) names columns after them.
  void SetHeaderFields(const QStringList& header) {
    titled_ = header.size();
    named_ = titled_;
    while (named_ > 0 && QStringView(header[named_ - 1]).trimmed().isEmpty()) --named_;
  }
  qsizetype TitledColumns() const { return titled_; }
  // What a row with more fields than the header was found to be.
  enum class TExtraFields { Fit, Rejoined, Untrusted };

  // Rejoins, in a comma-separated row with more fields than columns, the amounts that the
  // commas of their digit groups split ("2", "345.67" back to "2,345.67"), where that is the
  // only way the row's pieces fit its columns. A row whose amounts the pieces may have moved
  // and that no one way explains is Untrusted: reading it as it stands would give a wrong
  // amount. Trailing empty fields and commas in a text column that leave the amounts where
  // they are change nothing.
  TExtraFields RejoinGroupedAmounts(QStringList& fields, const QString& line) const {
    const qsizetype columns = titled_;
    if (config_.CFieldSeparator != u',' || columns == 0 || fields.size() <= columns || absorbers_.empty())
      return TExtraFields::Fit;
    // Without a number's head followed by one of its groups nothing was split.
    bool split = false;
    for (qsizetype i = 0; !split && i + 1 < fields.size(); ++i)
      split =
          IsGroupHead(fields[i]) && (IsGroupTail(fields[i + 1], false) || IsGroupTail(fields[i + 1], true));
    if (!split) return TExtraFields::Fit;
    const std::vector<bool> bare = BareSeparators(line, config_.CFieldSeparator, fields.size());
    // Whether field i starts a number that field i + 1 goes on: no blank at the comma between
    // them nor at the one before.
    auto cuts = [&](qsizetype i) {
      return !bare.empty() && i + 1 < fields.size() && bare[std::size_t(i)] &&
             (i == 0 || bare[std::size_t(i - 1)]) && IsGroupHead(fields[i]) &&
             (IsGroupTail(fields[i + 1], false) || IsGroupTail(fields[i + 1], true));
    };
    const int surplus = int(fields.size() - columns);
    // A few pieces at most: an amount of more groups is rare, and the ways grow fast.
    constexpr int kMostPieces = 6;
    const int most = std::min(surplus, kMostPieces);
    std::vector<int> take(absorbers_.size(), 0);
    std::vector<int> rejoin;
    int rejoins = 0;
    int others = 0;
    // Whether the pieces given by take fit the columns; sets amountTaken when an amount
    // column takes a piece.
    auto fits = [&](bool& amountTaken) {
      amountTaken = false;
      int shift = 0;
      for (std::size_t a = 0; a < absorbers_.size(); ++a) {
        const qsizetype from = absorbers_[a].index + shift;
        const int extra = take[a];
        shift += extra;
        if (from >= fields.size() && extra == 0) continue;
        if (from + extra >= fields.size()) return false;
        // A piece that starts a grouped number may not end a column when the next column
        // starts with the number's next group: that cuts a number apart.
        const bool cut = cuts(from + extra);
        if (!absorbers_[a].amount) {
          if (extra > 0 && cut) return false;
          // A comma in a text is followed by more of the text.
          for (int k = 0; k < extra; ++k)
            if (fields[from + k].isEmpty() || fields[from + k + 1].isEmpty()) return false;
          continue;
        }
        double value = 0;
        if (extra == 0) {
          const QString v = Trim(fields[from]);
          if (cut || (!v.isEmpty() && !CSVTryConvertAmount(v, value, false))) return false;
          continue;
        }
        if (!IsGroupedAmount(fields, bare, from, extra)) return false;
        if (!CSVTryConvertAmount(Trim(fields.mid(from, extra + 1).join(u',')), value, false)) return false;
        amountTaken = true;
      }
      return true;
    };
    // Every way of giving `left` more pieces to the columns from absorber a on.
    std::function<void(std::size_t, int)> walk = [&](std::size_t a, int left) {
      if (rejoins > 1 || (rejoins > 0 && others > 0)) return;
      if (a == absorbers_.size()) {
        if (left != 0) return;
        bool amountTaken = false;
        if (!fits(amountTaken)) return;
        if (!amountTaken) {
          ++others;
        } else if (++rejoins == 1) {
          rejoin = take;
        }
        return;
      }
      for (int k = 0; k <= left; ++k) {
        take[a] = k;
        walk(a + 1, left - k);
      }
      take[a] = 0;
    };
    // The fewest pieces that explain the row: empty fields after the last column are the
    // file's habit, not pieces of an amount, unless no fit leaves them over.
    for (int used = 0; used <= most && rejoins + others == 0; ++used) {
      // The pieces not given to a column must be empty trailing fields.
      bool restEmpty = true;
      for (qsizetype i = columns + used; restEmpty && i < fields.size(); ++i)
        restEmpty = Trim(fields[i]).isEmpty();
      if (restEmpty) walk(0, used);
    }
    if (rejoins == 1 && others == 0) {
      QStringList joined;
      joined.reserve(fields.size());
      qsizetype i = 0;
      for (std::size_t a = 0; a < absorbers_.size(); ++a) {
        const qsizetype from = absorbers_[a].index + (i - joined.size());
        while (i < from) joined.append(fields[i++]);
        joined.append(fields.mid(from, rejoin[a] + 1).join(u','));
        i = from + rejoin[a] + 1;
      }
      while (i < fields.size()) joined.append(fields[i++]);
      fields = std::move(joined);
      return TExtraFields::Rejoined;
    }
    if (rejoins > 0) return TExtraFields::Untrusted;
    // No way of rejoining fits, yet an amount looks like the start of a number that goes on
    // in the next field.
    for (const Absorber& a : absorbers_) {
      if (!a.amount || a.index + 1 >= fields.size()) continue;
      const QString& next = fields[a.index + 1];
      if (IsGroupHead(fields[a.index]) && (IsGroupTail(next, false) || IsGroupTail(next, true)))
        return TExtraFields::Untrusted;
    }
    return TExtraFields::Fit;
  }
  // Rejoins, in a comma-separated row whose surplus fields all follow its last column, the
  // pieces that the unquoted commas of that column's text cut ("Coffee Shop, Main St"), where
  // the column is the description or the payee: read as it stands, the text would end at its
  // first comma. Only where rows of the header's width are the file's own, no column is
  // mapped past the header, no other text column stands between the last amount
  // and it, and the amounts before it read: untitled columns after the text, or a comma in
  // an earlier column, are never taken for the text's own.
  bool RejoinTextTail(QStringList& fields, const QString& line) const {
    const qsizetype columns = named_;
    if (!TextEndsTheHeader() || fields.size() <= columns) return false;
    const int last = int(columns - 1);
    // Empty fields after the text are the file's habit, not pieces of it.
    qsizetype end = fields.size();
    while (end > columns && QStringView(fields[end - 1]).trimmed().isEmpty()) --end;
    if (end == columns) return false;
    // A comma in a text is followed by more of the text.
    for (qsizetype i = last; i < end; ++i)
      if (QStringView(fields[i]).trimmed().isEmpty()) return false;
    int lastAmount = -1;
    for (const Absorber& a : absorbers_) {
      if (!a.amount || a.index >= last) continue;
      lastAmount = std::max(lastAmount, a.index);
      const QString v = Trim(fields[a.index]);
      double value = 0;
      if (!v.isEmpty() && !CSVTryConvertAmount(v, value, false)) return false;
    }
    for (const Absorber& a : absorbers_)
      if (!a.amount && a.index != last && a.index > lastAmount) return false;
    // The text as the line writes it, blanks after its commas kept; a quote in it would be
    // read otherwise by the split, so such a row stays as it is.
    qsizetype from = 0;
    bool quoted = false;
    for (int seen = 0; from < line.size() && seen < last; ++from) {
      if (line[from] == u'"') quoted = !quoted;
      if (!quoted && line[from] == u',') ++seen;
    }
    QStringView text = QStringView(line).mid(from);
    if (text.contains(u'"')) return false;
    while (!text.isEmpty() && (text.back() == u',' || text.back().unicode() <= u' ')) text.chop(1);
    fields[last] = text.toString();
    fields.resize(columns);
    return true;
  }
  // Whether the rows are comma-separated under a header whose last column, the rightmost
  // one mapped, is the description or the payee.
  bool TextEndsTheHeader() const {
    const int last = int(named_ - 1);
    return config_.CFieldSeparator == u',' && named_ > 0 && lastMapped_ == last &&
           ((memo_.mapped && memo_.index == last) || (name_.mapped && name_.index == last));
  }
  // Whether a row of this many fields is no wider than the header: then the header's width
  // is one the rows have, and a wider row is one whose text holds commas.
  bool FitsHeader(const QStringList& fields) const {
    if (fields.size() <= named_) return named_ > 0;
    qsizetype end = fields.size();
    while (end > named_ && QStringView(fields[end - 1]).trimmed().isEmpty()) --end;
    return named_ > 0 && end <= named_;
  }
  // The date order of the whole date column, decided from its values; empty keeps the
  // profile's.
  void SetDateOrder(const QString& order) { dateOrder_ = order; }
  // The date order the rows are read with.
  const QString& DateOrder() const { return dateOrder_.isEmpty() ? config_.CDateFormat : dateOrder_; }
  // Whether the row to be read next holds a quote that never closed.
  void SetOpenQuote(bool open) { openQuote_ = open; }
  // Whether the rows name no account of their own: a reading of them all feeds one account.
  bool NoAccountColumns() const {
    return bankID_.index < 0 && account_.index < 0 && accountID_.index < 0 && currency_.index < 0 &&
           accountType_.index < 0;
  }
  // The account the rows of a reading without account columns go to from here on: a file of
  // one block per account switches it at each account's heading.
  void SetRowsAccount(TParsedAccount* account) { defaultAccount_ = account; }
  // The statement id an account number of the file is written as.
  static QString AccountIDOf(const QString& written) { return StatementAccountID(written); }

  // The date column's place in a row, negative when the profile has none.
  int DateIndex() const { return date_.index; }
  // The date column's field, or null when the profile has none.
  const QString* DateText(const QStringList& fields) const {
    return date_.index >= 0 && date_.index < fields.size() ? &fields[date_.index] : nullptr;
  }
  // The field of the one signed amount column, where the file has such a column alone (no
  // debit and credit columns, no marker column).
  const QString* LoneAmountText(const QStringList& fields) const {
    if (!amount_.mapped || amountIn_.mapped || amountOut_.mapped || marker_.mapped) return nullptr;
    return amount_.index >= 0 && amount_.index < fields.size() ? &fields[amount_.index] : nullptr;
  }

  // The row's text in the column of the transaction's kind, null without one.
  const QString* KindText(const QStringList& fields) const {
    return kind_.mapped && kind_.index >= 0 && kind_.index < fields.size() ? &fields[kind_.index] : nullptr;
  }

  // The steps that place a kept transaction: its account, its splits, its investment action.
  void Finish(const QStringList& fields, TParsedTransaction& t) const {
    MarkNotPosted(fields, t);
    AssignRowAccount(fields, t);
    AddSplits(fields, t);
    CompleteInvestment(fields, t);
  }

 private:
  struct Column {
    bool mapped = false;  // the profile names a column
    int index = -1;       // its position among the names, -1 when it is no column
  };
  struct Split {
    QString amountName;
    Column amount;
    Column category;
  };

  Column Resolve(const QString& name) const {
    Column c;
    if (name.isEmpty()) return c;
    c.mapped = true;
    c.index = index_.value(AnsiUpperCase(name), -1);
    return c;
  }
  static QString Value(const Column& c, const QStringList& fields) {
    return c.index >= 0 && c.index < fields.size() ? TrimField(fields[c.index]) : QString();
  }
  static void SetIfAny(TParsedTransaction& t, void (TParsedTransaction::*setter)(const QString&),
                       const QString& v) {
    if (!v.isEmpty()) (t.*setter)(v);
  }
  static void SetSigned(TParsedTransaction& t, double value) {
    if (value >= 0)
      t.SetAmountIn(value);
    else
      t.SetAmountOut(-value);
  }

  // An account number found under its title as a statement's id is written: blanks and
  // dashes left out, an IBAN longer than the 22 characters the id holds as the national
  // number inside it (after its country code and check digits, its last 22 characters),
  // another longer number by its first 22 characters. An id the file cannot carry would
  // stop the whole conversion.
  static QString StatementAccountID(const QString& written) {
    constexpr qsizetype kLongestAccountId = 22;
    QString id;
    for (const QChar c : written)
      if (c != u' ' && c != u'-' && c != QChar(0x00A0)) id += c;
    if (id.size() <= kLongestAccountId) return id;
    const bool iban = id.size() > 4 && id[0].isUpper() && id[1].isUpper() && id[2].isDigit() && id[3].isDigit();
    return iban ? id.mid(4).right(kLongestAccountId) : id.left(kLongestAccountId);
  }

  void AssignRowAccount(const QStringList& fields, TParsedTransaction& t) const {
    // Most statements have no account columns: every row goes to the default account.
    if (bankID_.index < 0 && account_.index < 0 && accountID_.index < 0 && currency_.index < 0 &&
        accountType_.index < 0) {
      // Every row then goes to the account the first one found or made: nothing of this
      // reading renames it or makes another of its label ahead of it, so the label is looked
      // up once, not once a row.
      if (!defaultAccount_) {
        static const QString kDefaultLabel = TParsedAccount::GetAccountLabel(QString(), QString(), QString());
        defaultAccount_ = t.AssignAccount(kDefaultLabel);
      } else {
        t.SwitchAccount(defaultAccount_);
      }
      return;
    }
    const QString bankID = Value(bankID_, fields);
    const QString name = Trim(Value(account_, fields));
    const QString id = config_.AccountColumnsFound ? StatementAccountID(Value(accountID_, fields))
                                                   : Value(accountID_, fields);
    QString currency = Value(currency_, fields);
    double number = 0;
    if (currency.size() != 3 || TryStrToFloat(currency, number, u'.')) currency.clear();
    const QString type = Trim(Value(accountType_, fields));
    if (bankID.isEmpty() && name.isEmpty() && id.isEmpty() && currency.isEmpty() && type.isEmpty()) {
      t.AssignAccount(TParsedAccount::GetAccountLabel(QString(), QString(), QString()));
      return;
    }
    TParsedAccount* account = t.AssignAccount(TParsedAccount::GetAccountLabel(name, id, type));
    account->SetAccountName(name);
    account->SetAccountRawType(type);
    if (!type.isEmpty()) account->SetAccountType(TParsedAccount::GetAccountType(type));
    if (account->AccountType() == 0) account->SetAccountType(TParsedAccount::GetAccountType(name));
    account->SetBankID(bankID);
    account->SetAccountID(id);
    account->SetCurrency(currency);
  }

  void AddSplits(const QStringList& fields, TParsedTransaction& t) const {
    std::vector<std::unique_ptr<TParsedTransaction>> added;
    for (const Split& s : splits_) {
      auto split = std::make_unique<TParsedTransaction>();
      split->SetDate(t.Date());
      split->SetRawName(t.RawName());
      split->SetRawCategory(Trim(s.amountName));
      double value = 0;
      if (CSVTryConvertAmount(Value(s.amount, fields), value, false))
        split->SetAmount(t.Amount() < 0 ? -value : value);
      if (s.category.mapped) split->SetRawCategory(Value(s.category, fields));
      if (split->Amount() != 0) added.push_back(std::move(split));
    }
    // A single split is no split: its category goes to the transaction itself.
    if (added.size() == 1) {
      if (t.RawCategory().isEmpty()) t.SetRawCategory(added.front()->RawCategory());
      t.SetSplitParent(false);
      return;
    }
    for (auto& split : added) t.AddSplitTransaction(std::move(split));
  }

  void CompleteInvestment(const QStringList& fields, TParsedTransaction& t) const {
    if (t.Price() == 0 && t.Quantity() == 0) return;
    if (t.SecurityName().isEmpty() && !t.RawMemo().isEmpty()) {
      QString memo = AnsiUpperCase(t.RawMemo());
      for (const char16_t* noise : {u" WASH SALE ", u" SPONS ADR ", u" CL A "})
        memo = StringReplace(memo, QString::fromUtf16(noise), QStringLiteral("@"), 0);
      const qsizetype at = memo.indexOf(u'@');
      if (at >= 0) t.SetSecurityName(Trim(memo.left(at)));
    }
    const QString type = AnsiUpperCase(t.TransType());
    if (t.InvestmentAction().isEmpty() && !type.isEmpty() &&
        QStringLiteral("BUY,SELL,PURCHASE,SALE,").contains(type + u','))
      t.SetInvestmentAction(t.TransType());
    const QString action = t.InvestmentAction();
    if (SameText(action, QStringLiteral("SALE")) || SameText(action, QStringLiteral("SOLD")))
      t.SetInvestmentAction(QStringLiteral("SELL"));
    else if (SameText(action, QStringLiteral("PURCHASE")) || SameText(action, QStringLiteral("BOUGHT")))
      t.SetInvestmentAction(QStringLiteral("BUY"));
    if (!t.SecurityName().isEmpty() && t.InvestmentAction().isEmpty()) {
      if (t.Amount() > 0) t.SetInvestmentAction(QStringLiteral("BUY"));
      if (t.Amount() < 0) t.SetInvestmentAction(QStringLiteral("SELL"));
    }
    t.SetQuantity(std::fabs(t.Quantity()));
    // The stored price, not the one the getter derives while none is stored.
    if (price_.mapped) t.SetPrice(std::fabs(ConvertNumber(Value(price_, fields))));
  }

  const TCSVConfig& config_;
  QHash<QString, int> index_;
  bool signColumn_ = false;  // the marker column is titled as a sign: its "-" and "+" sign
  Column date_, marker_, check_, reference_, reference2_, amount_, amountIn_, amountOut_, name_, memo_;
  bool dateTitled_ = false;  // the date column has a title of its own
  Column category_, tag_, parentClass_, class_, iifType_, invItem_, address_, cleared_, reimbursed_;
  Column investmentAction_, securityName_, ticker_, price_, quantity_, commission_, transferred_, balance_;
  Column bankID_, account_, accountID_, currency_, accountType_;
  std::vector<int> memoContinuations_;
  // The columns a split amount's pieces may have gone to, in their order: the amount columns
  // and the texts that may hold commas.
  struct Absorber {
    int index = -1;
    bool amount = false;
  };
  std::vector<Absorber> absorbers_;
  int lastMapped_ = -1;  // the rightmost column the profile maps
  qsizetype titled_ = 0;       // the fields of the header line
  qsizetype named_ = 0;        // those up to its last title, without the empty ones after it
  bool amountLast_ = false;    // the amount is the last column with a title
  bool amountMapped_ = false;  // the profile names an amount column
  Column state_;               // the posting state column, found by its title
  QString stateName_;
  Column kind_;  // a column of the transaction's kind, found by its title
  QString kindName_;
  Column pendingDate_;  // the transaction's own date beside a booking date, found by its title
  QString bookingName_;
  QString dateOrder_;
  bool openQuote_ = false;
  mutable QHash<QString, int> markerTypes_;
  std::vector<Split> splits_;
  mutable TParsedAccount* defaultAccount_ = nullptr;  // not owned; of a reading without account columns
};

// A balance or total line: its description (or the text in its date or payee column)
// starts with a balance phrase and it lacks a date or an amount. "Closing balance,,5000.00"
// has no date and must not become a deposit; a dated line with an amount stays a
// transaction, whatever it is called.
bool IsBalanceLine(const TParsedTransaction& t) {
  // A text that is nothing but a balance or turnover phrase (with its date or count) states
  // the statement's balance even on a dated line with an amount: the opening, turnover and
  // closing records of a statement export.
  // Every line is tested: the text without its digits goes into one kept buffer, and the
  // quick filters refuse almost every description before it is normalised.
  thread_local QString words;
  // The closing-row words of the title table join the stated balances.
  static const QString stated = StatedBalancePhrases + u',' + TitleList(TTitleList::ClosingBalanceRow) + u',' +
                                TitleList(TTitleList::OpeningBalanceRow);
  static const TExactPhraseFilter balancePhrases(stated);
  static const TExactPhraseFilter totalWords(StatedTotalWords);
  const QString memo = t.RawMemo();
  const QString name = t.RawName();
  for (const QString* text : {&memo, &name}) {
    if (text->isEmpty() || text->size() > kMaxValueLength || !balancePhrases.MayMatch(*text, true)) continue;
    words.resize(text->size());
    QChar* out = words.data();
    for (const QChar c : *text)
      if (!c.isDigit()) *out++ = c;
    words.resize(out - words.constData());
    if (!HasLetter(words)) continue;
    if (TMatchHelper::Match(words, stated, true)) return true;
  }
  // "Total" alone is a total line; a payee of that name ("TOTAL" the fuel station) is not,
  // so the word counts only as the whole description of a line without another payee.
  if (!memo.isEmpty() && memo.size() <= kMaxValueLength && (name.isEmpty() || name == memo) &&
      totalWords.MayMatch(memo, false) && TMatchHelper::Match(memo, StatedTotalWords, true))
    return true;
  // The same word as the only text of an undated line, where the file's one text column is
  // read as the payee ("Concepto", "Empfänger"): no purchase is written without its date.
  if (memo.isEmpty() && t.Date() == 0 && !name.isEmpty() && name.size() <= kMaxValueLength &&
      totalWords.MayMatch(name, false) && TMatchHelper::Match(name, StatedTotalWords, true))
    return true;
  // An undated line whose text begins with that word as a word of its own ("Summe Soll",
  // "Итого за период", "Total des débits") sums the rows above it.
  if (t.Date() == 0) {
    static const QStringList totals = TMatchHelper::SplitPhrases(StatedTotalWords);
    for (const QString* text : {&memo, &name}) {
      const QString head = Trim(text->left(kMaxValueLength));
      for (const QString& word : totals)
        if (head.size() > word.size() && head.startsWith(word, Qt::CaseInsensitive) &&
            !head[word.size()].isLetterOrNumber())
          return true;
    }
  }
  if (t.Date() != 0 && t.Amount() != 0) return false;
  for (const QString& text : {memo, name, t.RawDate()})
    if (!text.isEmpty() &&
        (TMatchHelper::Match(text.left(kMaxValueLength), BalanceTotalPhrases, false, true) ||
         TMatchHelper::Match(text.left(kMaxValueLength), TitleList(TTitleList::ClosingBalanceRow), false,
                             true) ||
         TMatchHelper::Match(text.left(kMaxValueLength), TitleList(TTitleList::BalanceOnDateRow), false,
                             true)))
      return true;
  return false;
}

// A transaction read again under another date takes its initiated date and its splits' dates
// along where they stood on the old one.
void MoveDate(TParsedTransaction* t, TDateTime d) {
  const TDateTime old = t->Date();
  t->SetDate(d);
  if (t->InitiatedDate() == old) t->SetInitiatedDate(d);
  for (const auto& split : t->Splits())
    if (split->Date() == old) split->SetDate(d);
}

// Dates every transaction again in the order now preferred. The initiated date and the
// split lines follow a date they took from the old reading, and the accounts' date ranges
// are rebuilt, since a range only ever widens while dates are set.
void Redate(const std::vector<TParsedTransaction*>& list, std::size_t from) {
  std::set<TParsedAccount*> accounts;
  for (std::size_t i = from; i < list.size(); ++i) {
    TParsedTransaction* t = list[i];
    TDateTime d = 0;
    if (!CSVConvertDate(t->RawDate(), d)) continue;
    MoveDate(t, d);
    if (t->Account()) accounts.insert(t->Account());
  }
  for (TParsedAccount* a : accounts) a->RefreshMinMaxDate();
}

// The running balance of each transaction is the balance after it: a statement that writes
// the balance before each entry has its amounts added.
void BalanceAfterEachRow(const std::vector<TParsedTransaction*>& list, std::size_t from) {
  std::vector<double> amounts, balances;
  // Made once at their size: a statement of a million rows would copy them over and over.
  amounts.reserve(from < list.size() ? list.size() - from : 0);
  balances.reserve(from < list.size() ? list.size() - from : 0);
  for (std::size_t i = from; i < list.size(); ++i) {
    amounts.push_back(list[i]->Amount());
    balances.push_back(list[i]->Balance());
  }
  if (RunningBalanceOf(amounts, balances) != TRunningBalance::Before) return;
  for (std::size_t i = from; i < list.size(); ++i)
    list[i]->SetBalance(list[i]->Balance() + list[i]->Amount());
}

// The balance a closing row states ("Closing Balance,,3042.40", ";SALDO FINALE;3.042,40"):
// its balance cell, or else its amount. False for any other balance or total row.
bool ClosingRowBalance(const TParsedTransaction& t, double& value) {
  bool closing = false;
  for (const QString& text : {t.RawMemo(), t.RawName(), t.RawDate()})
    closing = closing ||
              (!text.isEmpty() && TMatchHelper::Match(text.left(kMaxValueLength),
                                                      TitleList(TTitleList::ClosingBalanceRow), false, true));
  if (!closing) return false;
  if (t.HasBalance() && t.Balance() != 0) {
    value = t.Balance();
    return true;
  }
  value = t.Amount();
  return value != 0;
}

// The year a statement's own period gives the dates it writes without one, for the read of
// that file: an account line above the table that states the period ("Statement
// period,01/01/2024 to 01/31/2024", "Zeitraum;01.01.2024 - 31.01.2024"). A period across
// the new year ("15.12.2023 - 14.01.2024") gives its first year to such dates, and the next
// year to those whose day comes before the period's start (NewYearDates). The year given
// before is back once the file is read.
class TStatedPeriodYear {
 public:
  TStatedPeriodYear(const QStringList& lines, int firstLine, QChar separator) : saved_(DefaultYear) {
    for (int li = 0; li < firstLine && li < lines.size(); ++li) {
      if (lines[li].size() > kMaxValueLength * 4) continue;
      // The fields of the line as words of one text: "Zeitraum;01.01.2024 - 31.01.2024".
      QString text = lines[li];
      text.replace(separator, u' ');
      text.remove(u'"');
      TDateTime d1 = 0, d2 = 0;
      if (!TDateHelper::FindDateRange(text, d1, d2) || d1 <= 0 || d2 < d1) continue;
      constexpr double kLongestPeriodDays = 366;
      if (YearOf(d1) + 1 == YearOf(d2) && d2 - d1 <= kLongestPeriodDays)
        start_ = std::floor(d1);
      else if (YearOf(d1) != YearOf(d2))
        return;
      DefaultYear = YearOf(d1);
      return;
    }
  }
  ~TStatedPeriodYear() { DefaultYear = saved_; }
  TStatedPeriodYear(const TStatedPeriodYear&) = delete;
  TStatedPeriodYear& operator=(const TStatedPeriodYear&) = delete;

  // Of a period across the new year, the rows dated before its start in its first year whose
  // date reads into the next year when that is the year given: they wrote no year of their
  // own, and their day falls into the period's second year.
  void NewYearDates(const std::vector<TParsedTransaction*>& list, std::size_t from, const QString& order) const {
    if (start_ <= 0) return;
    const int first = YearOf(start_);
    std::set<TParsedAccount*> accounts;
    for (std::size_t i = from; i < list.size(); ++i) {
      TParsedTransaction* t = list[i];
      const TDateTime old = t->Date();
      if (old <= 0 || old >= start_ || YearOf(old) != first) continue;
      DefaultYear = first + 1;
      TDateTime d = 0;
      const bool read = CSVConvertDate(t->RawDate(), d, order);
      DefaultYear = first;
      if (!read || YearOf(d) != first + 1) continue;
      MoveDate(t, d);
      if (t->Account()) accounts.insert(t->Account());
    }
    for (TParsedAccount* a : accounts) a->RefreshMinMaxDate();
  }

 private:
  int saved_;
  TDateTime start_ = 0;  // the first day of a period across the new year
};

// How an amount is written: with a credit marker after its number ("2,345.67CR",
// "2345.67 Cr", "12,50 Ma"), with a sign of its own (a minus, before or after, brackets, a
// debit marker such as "DR" or "Wn"), with a lone Soll or Haben letter after its number ("12,50 S", "2.345,67 H"), or
// plain.
enum class TAmountMark { Plain, CreditSuffix, Signed, SollLetter, HabenLetter };

TAmountMark AmountMarkOf(const QString& text) {
  // Read from the end without copies: this runs on every row of the file.
  const char16_t* u = reinterpret_cast<const char16_t*>(text.constData());
  qsizetype end = text.size();
  while (end > 0 && (u[end - 1] == u' ' || u[end - 1] == u'\t' || u[end - 1] == 0xA0)) --end;
  for (qsizetype i = 0; i < end; ++i)
    if (u[i] == u'-' || u[i] == u'(' || u[i] == 0x2212) return TAmountMark::Signed;
  auto upper = [&](qsizetype i) { return char16_t(u[i] >= u'a' && u[i] <= u'z' ? u[i] - 0x20 : u[i]); };
  // The letters of a marker after the number, a blank between them allowed.
  qsizetype letters = end;
  while (letters > 0 && upper(letters - 1) >= u'A' && upper(letters - 1) <= u'Z' && end - letters < 3) --letters;
  const qsizetype count = end - letters;
  if (count == 0 || count > 2) return TAmountMark::Plain;
  qsizetype digit = letters;
  while (digit > 0 && u[digit - 1] == u' ') --digit;
  if (digit == 0 || u[digit - 1] < u'0' || u[digit - 1] > u'9') return TAmountMark::Plain;
  const char16_t first = upper(letters), second = count == 2 ? upper(letters + 1) : u'\0';
  // "Wn" and "Ma", the Polish marks of the two sides, are as "DR" and "CR".
  if ((first == u'C' && second == u'R') || (first == u'M' && second == u'A')) return TAmountMark::CreditSuffix;
  if ((first == u'D' && (second == u'R' || second == u'B' || second == u'\0')) || (first == u'W' && second == u'N'))
    return TAmountMark::Signed;
  if (first == u'S' && second == u'\0') return TAmountMark::SollLetter;
  if (first == u'H' && second == u'\0') return TAmountMark::HabenLetter;
  return TAmountMark::Plain;
}

// A card's or bank's one amount column that marks its credits with "CR" after the number
// and writes no sign on any row: the plain amounts are the money out.
void PlainAmountsBesideCreditSuffixes(const std::vector<std::pair<TParsedTransaction*, TAmountMark>>& marks) {
  bool credit = false;
  for (const auto& [t, mark] : marks) {
    if (mark == TAmountMark::Signed || t->Amount() < 0) return;
    credit = credit || mark == TAmountMark::CreditSuffix;
  }
  if (!credit) return;
  for (const auto& [t, mark] : marks)
    if (mark == TAmountMark::Plain && t->Amount() > 0 && t->Splits().empty()) t->SetAmount(-t->Amount());
}

// One amount column whose every amount carries the letter of its side after the number, as
// German banks write Soll and Haben ("12,50 S", "2.345,67 H"), and no other sign: the S rows
// are the money out. A column where some amount lacks the letter is left as it is read.
void AmountsBesideSollHabenLetters(const std::vector<std::pair<TParsedTransaction*, TAmountMark>>& marks) {
  bool soll = false;
  for (const auto& [t, mark] : marks) {
    if ((mark != TAmountMark::SollLetter && mark != TAmountMark::HabenLetter) || t->Amount() < 0) return;
    soll = soll || mark == TAmountMark::SollLetter;
  }
  if (!soll) return;
  for (const auto& [t, mark] : marks)
    if (mark == TAmountMark::SollLetter && t->Amount() > 0 && t->Splits().empty()) t->SetAmount(-t->Amount());
}

// The side a card export's column of the transaction's kind gives a row: 1 for a purchase
// or a fee, money out; 2 for a payment to the card or a refund, money in; else 0.
int CardKindSide(const QString& kind) {
  static const QString purchases = QStringLiteral(
      "\"PURCHASE\",\"SALE\",\"FEE\",\"ACHAT\",\"KAUF\",\"EINKAUF\",\"COMPRA\",\"ACQUISTO\",\"ZAKUP\","
      "\"ПОКУПКА\",\"КУПІВЛЯ\"");
  static const QString payments = QStringLiteral(
      "\"PAYMENT\",\"REFUND\",\"RETURN\",\"PAIEMENT\",\"REMBOURSEMENT\",\"ZAHLUNG\",\"GUTSCHRIFT\","
      "\"ERSTATTUNG\",\"PAGO\",\"DEVOLUCIÓN\",\"PAGAMENTO\",\"RIMBORSO\",\"SPŁATA\",\"ZWROT\","
      "\"ПОГАШЕНИЕ\",\"ВОЗВРАТ\",\"ПОГАШЕННЯ\",\"ПОВЕРНЕННЯ\"");
  const QString v = AnsiUpperCase(Trim(kind));
  if (v.isEmpty() || v.size() > kMaxValueLength) return 0;
  if (TMatchHelper::Match(v, purchases, true)) return 1;
  if (TMatchHelper::Match(v, payments, true)) return 2;
  return 0;
}

// A card export whose one amount column writes every amount without a sign, beside a column
// of the transaction's kind that names each row a purchase or a payment ("Purchase",
// "Payment", "Kauf", "Zahlung"), purchases among them: the purchases are the money out. A
// row of any other kind, or any signed amount, leaves the column as it is read.
void AmountsBesideCardKinds(const std::vector<std::pair<TParsedTransaction*, TAmountMark>>& marks,
                            const std::vector<int>& sides) {
  if (marks.empty() || marks.size() != sides.size()) return;
  bool purchase = false;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (marks[i].second != TAmountMark::Plain || marks[i].first->Amount() < 0 || sides[i] == 0) return;
    purchase = purchase || sides[i] == 1;
  }
  if (!purchase) return;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    TParsedTransaction* t = marks[i].first;
    if (sides[i] == 1 && t->Amount() > 0 && t->Splits().empty()) t->SetAmount(-t->Amount());
  }
}

// The balance an opening row states ("Opening balance,,1000.00", ";Saldo iniziale;;1.000,00"):
// its balance cell, or else its amount. False for any other row.
bool OpeningRowBalance(const TParsedTransaction& t, double& value) {
  bool opening = false;
  for (const QString& text : {t.RawMemo(), t.RawName(), t.RawDate()})
    opening = opening ||
              (!text.isEmpty() && TMatchHelper::Match(text.left(kMaxValueLength),
                                                      TitleList(TTitleList::OpeningBalanceRow), false, true));
  if (!opening) return false;
  value = t.HasBalance() ? t.Balance() : t.Amount();
  return true;
}

// One unsigned amount column beside a running balance that does not add up with them as
// they are: the balance says which way each amount went. Every row's balance must move
// from the one before it, the opening balance the file states for the first row, by
// exactly its amount, in the rows' order oldest first or newest first; else nothing turns.
void SignsFromBalances(const std::vector<TParsedTransaction*>& list, std::size_t from, const TCSVConfig& config,
                       bool haveOpening, double opening) {
  if (!haveOpening || config.AmountField.isEmpty() || config.BalanceField.isEmpty() ||
      !config.AmountInField.isEmpty() || !config.AmountOutField.isEmpty() || !config.ColumnTypeField.isEmpty() ||
      from >= list.size())
    return;
  std::vector<double> amounts, balances;
  // Made once at their size: a statement of a million rows would copy them over and over.
  amounts.reserve(from < list.size() ? list.size() - from : 0);
  balances.reserve(from < list.size() ? list.size() - from : 0);
  bool positive = false;
  for (std::size_t i = from; i < list.size(); ++i) {
    const TParsedTransaction* t = list[i];
    if (!t->HasBalance() || t->Amount() < 0 || !t->Splits().empty()) return;
    positive = positive || t->Amount() > 0;
    amounts.push_back(t->Amount());
    balances.push_back(t->Balance());
  }
  if (!positive) return;
  constexpr double kCent = 0.005;
  // The signs of one reading, or none where a row does not move the balance by its amount.
  auto signs = [&](bool newestFirst, std::vector<int>& out) {
    const std::size_t n = amounts.size();
    out.assign(n, 1);
    double before = opening;
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = newestFirst ? n - 1 - k : k;
      const double move = balances[i] - before;
      if (std::fabs(std::fabs(move) - amounts[i]) > kCent) return false;
      out[i] = move < 0 ? -1 : 1;
      before = balances[i];
    }
    return true;
  };
  std::vector<int> oldest, newest;
  const bool oldestFits = signs(false, oldest);
  const bool newestFits = signs(true, newest);
  if (oldestFits == newestFits && (!oldestFits || oldest != newest)) return;
  const std::vector<int>& chosen = oldestFits ? oldest : newest;
  if (std::find(chosen.begin(), chosen.end(), -1) == chosen.end()) return;
  for (std::size_t i = from; i < list.size(); ++i)
    if (chosen[i - from] < 0) list[i]->SetAmount(-list[i]->Amount());
}

// A table of balances without a column of amounts ("Date;Text;Balance" under an opening
// balance row): each row moved the balance from the one before it, the opening balance
// before the first, so its amount is that move. The rows go oldest first unless their dates
// run newest first. Without an opening balance, or where a row states no balance, the rows
// are left as they are: no amount is made up.
void AmountsFromBalances(const std::vector<TParsedTransaction*>& list, std::size_t from, const TCSVConfig& config,
                         bool haveOpening, double opening) {
  if (!haveOpening || config.BalanceField.isEmpty() || !config.AmountField.isEmpty() ||
      !config.AmountInField.isEmpty() || !config.AmountOutField.isEmpty() || from >= list.size())
    return;
  bool ascending = true;
  bool descending = true;
  for (std::size_t i = from; i < list.size(); ++i) {
    const TParsedTransaction* t = list[i];
    if (!t->HasBalance() || t->Amount() != 0 || !t->Splits().empty() || t->IsUnreadable() || t->Date() == 0)
      return;
    if (i > from) {
      ascending = ascending && t->Date() >= list[i - 1]->Date();
      descending = descending && t->Date() <= list[i - 1]->Date();
    }
  }
  const bool newestFirst = descending && !ascending;
  const std::size_t n = list.size() - from;
  double before = opening;
  for (std::size_t k = 0; k < n; ++k) {
    TParsedTransaction* t = list[newestFirst ? list.size() - 1 - k : from + k];
    t->SetAmount(std::round((t->Balance() - before) * 100) / 100);
    before = t->Balance();
  }
}

// A row stating the balance on a date ("Solde au 31/01/2024", "Kontostand am 31.01.2024"):
// the date its text names and the balance it states (its balance cell, else its amount).
// False for any other row. Whether it is the closing balance the rows' dates decide.
bool BalanceOnDateRow(const TParsedTransaction& t, TDateTime& date, double& value) {
  static const QStringList phrases = [] {
    QStringList list;
    for (const TTitleWord& w : TitleWords())
      if (w.List == TTitleList::BalanceOnDateRow) list.append(AnsiUpperCase(QString::fromUtf16(w.Title)));
    // The longest first, so "Saldo al" is cut whole and not as "Saldo a".
    std::stable_sort(list.begin(), list.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return list;
  }();
  for (const QString& text : {t.RawMemo(), t.RawName(), t.RawDate()}) {
    if (text.isEmpty() || text.size() > kMaxValueLength) continue;
    const QString upper = AnsiUpperCase(Trim(text));
    for (const QString& p : phrases) {
      if (!upper.startsWith(p) || upper.size() <= p.size() || !upper[p.size()].isSpace()) continue;
      TDateTime d = 0;
      if (!CSVConvertDate(Trim(upper.mid(p.size())), d) || d == 0) break;
      value = t.HasBalance() && t.Balance() != 0 ? t.Balance() : t.Amount();
      if (value == 0) return false;
      date = d;
      return true;
    }
  }
  return false;
}

// A line that heads one account's block of a file ("Konto 0532013000", "Account:;12345678",
// "Cuenta ES91 2100 0418 4502 0005 1332"): an own-account title and the account's number, in
// one field or two, and nothing else. The number as written, empty for any other line.
QString AccountHeadingNumber(const QString& line, QChar separator, QStringList& fields) {
  static const QStringList titles = [] {
    QStringList list;
    for (const TTitleWord& w : TitleWords())
      if (w.List == TTitleList::OwnAccountNumber) list.append(AnsiUpperCase(QString::fromUtf16(w.Title)));
    // The longest first, so "Numer rachunku" is cut whole and not as "Rachunek".
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return list;
  }();
  // A heading is short and begins with its title: most lines fail here.
  qsizetype start = 0;
  while (start < line.size() && (line[start].isSpace() || line[start] == u'"')) ++start;
  if (line.size() > kMaxValueLength || start >= line.size() || !line[start].isLetter()) return QString();
  const QStringView head = QStringView(line).mid(start);
  const QChar first = head.front().toUpper();
  const auto title = std::find_if(titles.begin(), titles.end(), [&](const QString& t) {
    return t.front() == first && head.startsWith(t, Qt::CaseInsensitive);
  });
  if (title == titles.end()) return QString();
  // After its title a heading holds only the number, blanks, a colon and separators: the
  // points, slashes and commas of a row's dates and amounts are none of them.
  for (const QChar c : head.mid(title->size()))
    if (!c.isLetterOrNumber() && !c.isSpace() && c != u'-' && c != u':' && c != u'"' && c != separator)
      return QString();
  SplitCSVLine(line, fields, separator);
  QStringList given;
  for (const QString& f : fields)
    if (!Trim(f).isEmpty()) given.append(Trim(f));
  if (given.isEmpty() || given.size() > 2) return QString();
  const QString upper = AnsiUpperCase(given[0]);
  for (const QString& title : titles) {
    if (!upper.startsWith(title)) continue;
    QString rest = upper.mid(title.size());
    if (!rest.isEmpty() && rest[0] != u':' && !rest[0].isSpace()) continue;
    while (!rest.isEmpty() && (rest[0] == u':' || rest[0].isSpace())) rest = rest.mid(1);
    if (given.size() == 2) {
      if (!rest.isEmpty()) return QString();
      rest = AnsiUpperCase(given[1]);
    }
    return IsOwnAccountNumber(rest) ? rest : QString();
  }
  return QString();
}

// Whether the key of a line above the header names the account's book or current balance
// as a whole ("Saldo contabile", "Current balance", "Solde comptable"): the balance the
// export was made with, after its last row. An available balance, which holds back what is
// not yet booked, is not one of them, nor a key with more words ("Saldo contabile iniziale").
bool IsCurrentBalanceKey(const QString& key) {
  static const QString keys = QStringLiteral(
      "\"CURRENT BALANCE\",\"LEDGER BALANCE\",\"BOOK BALANCE\",\"AKTUELLER KONTOSTAND\",\"AKTUELLER SALDO\","
      "\"SOLDE ACTUEL\",\"SOLDE COMPTABLE\",\"SALDO ACTUAL\",\"SALDO CONTABLE\",\"SALDO CONTABILE\","
      "\"SALDO ATTUALE\",\"SALDO ATUAL\",\"SALDO CONTABILÍSTICO\",\"SALDO BIEŻĄCE\",\"SALDO KSIĘGOWE\","
      "\"ТЕКУЩИЙ ОСТАТОК\",\"ПОТОЧНИЙ ЗАЛИШОК\"");
  const QString upper = AnsiUpperCase(Trim(key));
  return !upper.isEmpty() && upper.size() <= kMaxValueLength && TMatchHelper::Match(upper, keys, true);
}

// The block of a file that one account heading opens: its first transaction and the
// closing balance its own lines state.
struct TAccountBlock {
  TParsedAccount* account = nullptr;
  std::size_t from = 0;
  double closingBalance = 0;
  bool closingRow = false;
  std::pair<TDateTime, double> balanceOn{0, 0};
};

// The balance of the newest row where the balances show the rows listed newest first: the
// first row of the latest date. Rows of one date carry no order of their own, so only the
// balances tell which of them came last. False where the rows run oldest first or the
// balances say nothing.
bool NewestFirstBalance(const std::vector<TParsedTransaction*>& list, std::size_t from, double& value) {
  std::vector<double> amounts, balances;
  // Made once at their size: a statement of a million rows would copy them over and over.
  amounts.reserve(from < list.size() ? list.size() - from : 0);
  balances.reserve(from < list.size() ? list.size() - from : 0);
  TDateTime latest = 0;
  for (std::size_t i = from; i < list.size(); ++i) {
    if (!list[i]->HasBalance()) return false;
    amounts.push_back(list[i]->Amount());
    balances.push_back(list[i]->Balance());
    latest = std::max(latest, list[i]->Date());
  }
  if (latest == 0 || !BalancesRunNewestFirst(amounts, balances)) return false;
  for (std::size_t i = from; i < list.size(); ++i) {
    if (list[i]->Date() != latest) continue;
    value = list[i]->Balance();
    return true;
  }
  return false;
}

// A balance stated on the date of the last row, or later, is the closing balance, unless a
// closing row already stated one; a balance on an earlier date is an opening or interim one.
void ClosingBalanceOnDate(const std::vector<TParsedTransaction*>& list, std::size_t from,
                          const std::pair<TDateTime, double>& balanceOn, double& closing, bool& closingRow) {
  if (closingRow || balanceOn.first == 0 || from >= list.size()) return;
  TDateTime latest = 0;
  for (std::size_t i = from; i < list.size(); ++i) latest = std::max(latest, list[i]->Date());
  if (latest == 0 || std::floor(balanceOn.first) < std::floor(latest)) return;
  closing = balanceOn.second;
  closingRow = true;
}

// The account's closing balance as its raw balance, in the process decimal separator: the
// conversion takes a raw balance before the rows' own.
QString RawBalanceText(double value) {
  QString s = QString::number(value, 'g', 15);
  const QChar sep = FormatSettings().DecimalSeparator;
  if (sep != u'.') s.replace(u'.', sep);
  return s;
}

// A card's export whose one amount column is unsigned on every row lists its charges as
// positive numbers: they are money out, so every amount of the file turns round. So does an
// export whose positive amounts outnumber its negative ones: a card's month is mostly
// charges, and such an export prints them positive and the payments and refunds negative.
// A marker column, or debit and credit columns, already say which way the money went. The
// window's charges switch still turns a file round after this, so a user who sets it reads
// such a file the other way, as the file's evidence is the base.
void UnsignedCardCharges(const std::vector<TParsedTransaction*>& list, std::size_t from,
                         const TCSVConfig& config) {
  if (config.AmountField.isEmpty() || !config.AmountInField.isEmpty() || !config.AmountOutField.isEmpty() ||
      !config.ColumnTypeField.isEmpty() || from >= list.size())
    return;
  std::size_t positive = 0;
  std::size_t negative = 0;
  for (std::size_t i = from; i < list.size(); ++i) {
    const TParsedAccount* a = list[i]->Account();
    if (!a || a->AccountType() != atCreditCard) return;
    positive += list[i]->Amount() > 0;
    negative += list[i]->Amount() < 0;
  }
  if (positive <= negative) return;
  for (std::size_t i = from; i < list.size(); ++i) {
    TParsedTransaction* t = list[i];
    t->SetAmount(-t->Amount());
    for (const auto& split : t->Splits()) split->SetAmount(-split->Amount());
  }
}

// Data lines looked at for evidence of the day-first order beyond the date column.
constexpr int kEvidenceLines = 1000;

// Whether a date text is written with dots after a day or month of at most two digits
// ("31.01.2024", "04.04.18"): a dotted date is day first wherever it is written.
bool IsDottedDate(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') ++i;
  if (i == 0 || i > 2 || i >= text.size() || text[i] != u'.') return false;
  return text.indexOf(u'.', i + 1) > i + 1;
}

// Whether an amount is written with a decimal comma ("12,50", "1.234,56", "-7,8").
bool HasDecimalComma(const QString& text) {
  const qsizetype comma = text.lastIndexOf(u',');
  if (comma < 1 || text.lastIndexOf(u'.') > comma) return false;
  const qsizetype decimals = text.size() - comma - 1;
  if (decimals < 1 || decimals > 2) return false;
  for (qsizetype i = comma + 1; i < text.size(); ++i)
    if (text[i] < u'0' || text[i] > u'9') return false;
  return text[comma - 1] >= u'0' && text[comma - 1] <= u'9';
}

// Whether the title is one of the date titles of a language that writes the day first.
bool DayFirstDateTitle(const QString& title) {
  const QString value = TMatchHelper::NormalisedValue(title);
  for (const TTitleWord& w : TitleWords()) {
    if (w.Role != TTitleRole::Date && w.Role != TTitleRole::BookingDate && w.Role != TTitleRole::ValueDate)
      continue;
    // English titles say nothing (both orders are written), and the languages of these
    // tables that write dates at all write them day first unless they put the year first.
    const std::string_view language(w.Language);
    if (language.empty() || language.starts_with("en")) continue;
    if (TMatchHelper::NormalisesTo(w.Title, value)) return true;
  }
  return false;
}

// The order that the file's own evidence gives when every date of the date column reads
// both day first and month first (no day above 12): dotted dates, a second date column that
// has a day above 12 (or a month-first date that is no day-first one), a decimal comma in
// the amounts, or a date title of a day-first language. Empty when the file says nothing.
QString DateOrderEvidence(const QStringList& lines, int firstLine, QChar separator, int dateIndex,
                          const QStringList& dateTexts, const QStringList& names, const TCSVConfig& config) {
  const QString monthFirst = TDateHelper::GetDateFormatByIndex(0);
  const QString dayFirst = TDateHelper::GetDateFormatByIndex(1);
  if (!dateTexts.isEmpty() && std::all_of(dateTexts.begin(), dateTexts.end(), IsDottedDate)) return dayFirst;
  const int last = std::min<int>(int(lines.size()), firstLine + kEvidenceLines);
  // Other columns of dates: each value has two date separators and fits one order at least.
  std::vector<int> fitsOnly(std::size_t(names.size()), 0);  // bit 0: month first only, bit 1: day first only
  std::vector<bool> dates(std::size_t(names.size()), true);
  std::vector<int> amountColumns;
  for (const QString& field : {config.AmountField, config.AmountInField, config.AmountOutField}) {
    const int column = field.isEmpty() ? -1 : int(names.indexOf(field));
    if (column >= 0) amountColumns.push_back(column);
  }
  bool decimalComma = false;
  QStringList fields;
  for (int li = firstLine; li < last; ++li) {
    if (!lines[li].contains(separator)) continue;
    SplitCSVLine(lines[li], fields, separator);
    for (int c = 0; c < std::min<int>(int(fields.size()), int(names.size())); ++c) {
      const QString v = Trim(fields[c]);
      if (v.isEmpty() || c == dateIndex || !dates[std::size_t(c)]) continue;
      if (std::find(amountColumns.begin(), amountColumns.end(), c) != amountColumns.end()) {
        decimalComma = decimalComma || HasDecimalComma(v);
        dates[std::size_t(c)] = false;
        continue;
      }
      int separators = 0;
      for (const QChar ch : v) separators += ch == u'.' || ch == u'/' || ch == u'-';
      const int fitting = separators >= 2 && v.size() <= 32 ? TDateHelper::FittingDateOrders(v, 0) : 0;
      if ((fitting & 3) == 0) {
        dates[std::size_t(c)] = false;
        continue;
      }
      if ((fitting & 3) == 1) fitsOnly[std::size_t(c)] |= 1;
      if ((fitting & 3) == 2) fitsOnly[std::size_t(c)] |= 2;
    }
    for (int column : amountColumns)
      if (column < fields.size()) decimalComma = decimalComma || HasDecimalComma(Trim(fields[column]));
  }
  for (std::size_t c = 0; c < fitsOnly.size(); ++c) {
    if (!dates[c]) continue;
    if (fitsOnly[c] == 2) return dayFirst;
    if (fitsOnly[c] == 1) return monthFirst;
  }
  if (decimalComma) return dayFirst;
  if (dateIndex >= 0 && dateIndex < names.size() && DayFirstDateTitle(names[dateIndex])) return dayFirst;
  return QString();
}

// The one date order of the date column, decided from all its values before any row is
// read; it becomes the preferred order, so the rows read in it. True when it was decided.
bool DecideDateOrder(const QStringList& lines, int firstLine, QChar separator, RowReader& reader,
                     const QStringList& names, const TCSVConfig& config) {
  if (!reader.DateMapped()) return false;
  QStringList dateTexts;
  QSet<QString> seen;
  QStringList scratch;
  const int dateIndex = reader.DateIndex();
  QString last;
  for (int li = firstLine; li < lines.size(); ++li) {
    if (!lines[li].contains(separator)) continue;
    // Only the date column is wanted of each line.
    QStringView text = SplitCSVFieldView(lines[li], separator, dateIndex, scratch);
    while (!text.isEmpty() && text.front().unicode() <= u' ') text = text.mid(1);
    while (!text.isEmpty() && text.back().unicode() <= u' ') text.chop(1);
    // A statement lists the rows of one day together: the date of the line before is no news.
    if (dateIndex < 0 || text.isEmpty() || text == last) continue;
    last = text.toString();
    if (!seen.contains(last)) {
      seen.insert(last);
      dateTexts.append(last);
    }
  }
  QString order = TDateHelper::DecideDateOrder(dateTexts, TDateHelper::GetCurrentDateFormat());
  if (order.isEmpty()) return false;
  // Days of 12 and less read either way: the file's own evidence decides before the locale.
  const QString monthFirst = TDateHelper::GetDateFormatByIndex(0);
  const QString dayFirst = TDateHelper::GetDateFormatByIndex(1);
  if (order == monthFirst || order == dayFirst) {
    const QString other = order == monthFirst ? dayFirst : monthFirst;
    if (TDateHelper::DecideDateOrder(dateTexts, other) == other) {
      const QString evidence =
          DateOrderEvidence(lines, firstLine, separator, dateIndex, dateTexts, names, config);
      if (!evidence.isEmpty()) order = evidence;
    }
  }
  TDateHelper::SetPreferredDateFormat(order);
  reader.SetDateOrder(order);
  return true;
}

}  // namespace

QString GetFieldValue(const QString& name, const QStringList& names, const QStringList& fields) {
  QString value;
  TryGetFieldValue(name, names, fields, value);
  return value;
}

bool TryGetFieldValue(const QString& name, const QStringList& names, const QStringList& fields,
                      QString& value) {
  value.clear();
  for (int i = 0; i < names.size(); ++i) {
    if (!AnsiSameText(names[i], name)) continue;
    if (i < fields.size()) value = Trim(fields[i]);
    return true;
  }
  return false;
}

bool RowToTransaction(unsigned lineIndex, const QStringList& names, const QStringList& fields,
                      TParsedTransaction& t, const QString& label, const TCSVConfig& config) {
  Q_UNUSED(lineIndex);
  Q_UNUSED(label);
  const RowReader reader(config, names);
  if (!reader.Fill(fields, t)) return false;
  reader.Finish(fields, t);
  return true;
}

int ParseCSVLines(QStringList& lines, const TCSVConfig& config, QStringList* header,
                  std::vector<TParsedTransaction*>* transactions, const TCSVHeaderCallback& onHeader,
                  const TCSVRowCallback& onRow, const QString& label, bool releaseRead) {
  const TDottedDatesScope dotted;  // a column of dotted dates beside slashed ones is still dates
  TDateHelper::ConsiderDotAsSeparator(true);
  ResetCSVDateCache();
  QStringList ownNames;
  QStringList& names = header ? *header : ownNames;
  TrimLeadingEmptyLines(lines);
  GetColumnNames(lines, names, config);
  if (onHeader) onHeader(names);

  RowReader reader(config, names);
  if (config.CHasHeader && config.StartLine > 0 && config.StartLine <= lines.size()) {
    QStringList headerFields;
    SplitCSVLine(lines[config.StartLine - 1], headerFields, config.CFieldSeparator);
    reader.SetHeaderFields(headerFields);
  }
  TCardDecision card(names);
  const std::size_t firstNew = transactions ? transactions->size() : 0;
  const int firstLine = FirstDataLine(config);
  const QChar separator = config.CFieldSeparator;
  const TStatedPeriodYear periodYear(lines, firstLine, separator);
  const bool orderDecided =
      transactions && DecideDateOrder(lines, firstLine, separator, reader, names, config);
  QString debitType;
  QString creditType;
  int count = 0;
  // The balance a closing row of the file states.
  double closingBalance = 0;
  bool closingRow = false;
  // The balance an opening row states, before the first transaction.
  double openingBalance = 0;
  bool openingRow = false;
  std::pair<TDateTime, double> balanceOn{0, 0};  // the last row stating the balance on a date
  // How the lone amount column wrote each kept row's amount.
  std::vector<std::pair<TParsedTransaction*, TAmountMark>> amountMarks;
  std::vector<int> kindSides;  // the side each of them names in the kind column, where there is one
  // Records whose date did not read on the first pass, with their 1-based lines.
  std::vector<std::pair<TParsedTransaction*, int>> undated;
  QStringList fields;
  TCSVDateReading dateReading;
  // Whether a data line no wider than the header was met, or, at the first wider line before
  // any, stands further on (looked for once): where every line is wider, the file has columns
  // its header leaves untitled.
  const bool textTail = reader.TextEndsTheHeader();
  bool seenFit = false;
  std::optional<bool> fitAhead;
  auto headerFits = [&](int at) {
    if (seenFit) return true;
    if (!fitAhead) {
      QStringList other;
      bool fits = false;
      for (int i = at + 1; i < lines.size() && !fits; ++i) {
        if (!lines[i].contains(separator)) continue;
        SplitCSVLine(lines[i], other, separator);
        fits = !AllBlank(other) && reader.FitsHeader(other);
      }
      fitAhead = fits;
    }
    return *fitAhead;
  };
  // At most one record a line: the lists are made once at that size rather than grown and
  // copied over and over through a long statement.
  if (transactions && firstLine < lines.size()) {
    const std::size_t most = std::size_t(lines.size() - std::max(firstLine, 0));
    // Still growing by at least half where many statements are appended one after another.
    const std::size_t wanted = transactions->size() + most;
    if (wanted > transactions->capacity())
      transactions->reserve(std::max(wanted, transactions->capacity() + transactions->capacity() / 2));
    amountMarks.reserve(most);
  }
  // A file of one block per account, each under a heading that names the account's number
  // ("Konto 0532013000", then its header and rows): each block's rows go to an account of
  // that number. One heading alone names no block: the file is that one account's.
  std::vector<int> headingLines;
  std::vector<TAccountBlock> blocks;
  if (transactions && reader.NoAccountColumns()) {
    QSet<QString> ids;
    std::vector<std::pair<int, QString>> headings;
    for (int li = 0; li < lines.size(); ++li) {
      const QString number = AccountHeadingNumber(lines[li], separator, fields);
      if (number.isEmpty()) continue;
      headings.push_back({li, RowReader::AccountIDOf(number)});
      ids.insert(headings.back().second);
    }
    if (ids.size() > 1) {
      QString above;  // the heading above the header, which opens the first block
      for (const auto& [li, id] : headings) {
        if (li < firstLine) above = id;
        else headingLines.push_back(li);
      }
      if (!above.isEmpty()) {
        TParsedAccount* account =
            TParsedAccount::FindOrCreateAccount(TParsedAccount::GetAccountLabel(QString(), above, QString()));
        account->SetAccountID(above);
        blocks.push_back({account, transactions->size()});
        reader.SetRowsAccount(account);
      }
    }
  }
  std::size_t nextHeading = 0;
  // The key and value lines above the header ("Kontostand vom 31.01.2024:;2.098,67 EUR",
  // "Solde au 31/01/2024;2 098,67") state the balance as a closing row under the table does.
  if (transactions) {
    const int above = firstLine - (config.CHasHeader ? 1 : 0);
    for (int li = 0; li < above && li < lines.size(); ++li) {
      if (lines[li].size() > kMaxValueLength * 4 || !lines[li].contains(separator)) continue;
      SplitCSVLine(lines[li], fields, separator);
      QStringList given;
      for (const QString& f : fields)
        if (!Trim(f).isEmpty()) given.append(Trim(f));
      double stated = 0;
      if (given.size() != 2 || !CSVTryConvertAmount(given[1], stated, false)) continue;
      QString key = given[0];
      while (key.endsWith(u':')) key.chop(1);
      TParsedTransaction line;
      line.SetMemoAndRawMemo(Trim(key));
      if (stated >= 0)
        line.SetAmountIn(stated);
      else
        line.SetAmountOut(-stated);
      if (ClosingRowBalance(line, stated) || IsCurrentBalanceKey(key)) {
        closingBalance = stated;
        closingRow = true;
      } else if (TDateTime on = 0; BalanceOnDateRow(line, on, stated)) {
        balanceOn = {on, stated};
      }
    }
  }
  for (int li = firstLine; li < lines.size(); ++li) {
    // The fields are copies: the line may go once they are taken.
    if (releaseRead && count > 0 && li > firstLine) lines[li - 1] = QString();
    const QString& line = lines[li];
    if (nextHeading < headingLines.size() && headingLines[nextHeading] == li) {
      ++nextHeading;
      // The lines read so far closed the block before this one.
      if (!blocks.empty()) {
        blocks.back().closingBalance = closingBalance;
        blocks.back().closingRow = closingRow;
        blocks.back().balanceOn = balanceOn;
      }
      closingBalance = 0;
      closingRow = false;
      balanceOn = {0, 0};
      const QString id = RowReader::AccountIDOf(AccountHeadingNumber(line, separator, fields));
      TParsedAccount* account =
          TParsedAccount::FindOrCreateAccount(TParsedAccount::GetAccountLabel(QString(), id, QString()));
      account->SetAccountID(id);
      blocks.push_back({account, transactions->size()});
      reader.SetRowsAccount(account);
      continue;
    }
    if (!line.contains(separator)) continue;
    SplitCSVLine(line, fields, separator);
    const qsizetype splitCount = fields.size();
    const RowReader::TExtraFields extra = reader.RejoinGroupedAmounts(fields, line);
    if (textTail) {
      const bool fits = reader.FitsHeader(fields);
      seenFit = seenFit || fits;
      if (!fits && extra == RowReader::TExtraFields::Fit && headerFits(li)) reader.RejoinTextTail(fields, line);
    }
    reader.AlignShortRow(fields);
    while (fields.size() < names.size()) fields.append(QString());
    if (AllBlank(fields)) continue;
    // The type pattern only weighs the date orders, so it is taken of the date column:
    // amounts and texts misread as dates ("13.05") are no evidence of the date order.
    if (const QString* date = reader.DateText(fields)) {
      TDateTime scratch = 0;
      CSVConvertDate(TrimField(*date), scratch, QString(), dateReading);
    }
    if (li == lines.size() - 1 && firstLine > 1) {
      bool total = false;
      for (const QString& f : fields) total = total || AnsiUpperCase(f) == QStringLiteral("TOTAL:");
      if (total) break;
    }
    if (onRow) onRow(unsigned(li), names, fields, config, label);
    if (!transactions) continue;

    auto t = std::make_unique<TParsedTransaction>();
    const TParsedTransaction::TTextBatch batch(*t);
    // The balance test comes before the account is assigned, so a line that is dropped
    // leaves no account behind and costs no account bookkeeping.
    reader.SetOpenQuote(HasOpenQuote(line, separator));
    if (!reader.Fill(fields, *t, &dateReading)) {
      // An opening row that gives only its balance ("Opening Balance,,,1000.00") is no
      // record, but its balance is the one before the first row.
      if (double stated = 0; t->HasBalance() && OpeningRowBalance(*t, stated)) {
        openingBalance = stated;
        openingRow = true;
      } else if (ClosingRowBalance(*t, stated)) {
        // Nor is a closing row that writes its label where the date belongs ("Saldo
        // finale;;2.098,67", "Closing balance" in a sheet's first column), but it states
        // the balance after the last row.
        closingBalance = stated;
        closingRow = true;
      }
      continue;
    }
    if (IsBalanceLine(*t)) {
      double stated = 0;
      if (ClosingRowBalance(*t, stated)) {
        closingBalance = stated;
        closingRow = true;
      } else if (OpeningRowBalance(*t, stated)) {
        openingBalance = stated;
        openingRow = true;
      } else if (TDateTime on = 0; BalanceOnDateRow(*t, on, stated)) {
        balanceOn = {on, stated};
      }
      continue;
    }
    // An amount its digit groups' commas may have split is no amount to convert.
    if (extra == RowReader::TExtraFields::Untrusted && !t->IsUnreadable())
      t->AddUnreadable(QStringLiteral("amount (the line has ") + IntToStr(int(splitCount)) +
                       QStringLiteral(" fields for ") + IntToStr(int(reader.TitledColumns())) +
                       QStringLiteral(" columns; a comma in an amount may have split it)"));
    reader.Finish(fields, *t);
    // Most statements are one account's: the first one gets room for every line left, once.
    // Another account of the file grows its lists as they fill.
    if (count == 0) t->Account()->ReserveMore(std::size_t(lines.size() - li));
    TParsedTransaction* kept = t->Account()->AddTransaction(std::move(t));
    transactions->push_back(kept);
    if (const QString* amount = reader.LoneAmountText(fields)) {
      amountMarks.push_back({kept, AmountMarkOf(*amount)});
      const QString* kind = reader.KindText(fields);
      if (kind && kindSides.size() + 1 == amountMarks.size()) kindSides.push_back(CardKindSide(*kind));
    }
    card.Count(fields);
    ++count;
    kept->SetRow(int(transactions->size()));
    if (kept->IsUnreadable()) kept->SetSourceLine(li + 1);
    if (kept->Date() == 0 && reader.DateMapped()) undated.push_back({kept, li + 1});
    if (kept->Date() == 0) {
      // Not stored: the attempt only weighs the date orders for the rescan below.
      TDateTime scratch = 0;
      CSVConvertDate(kept->RawDate(), scratch);
    }
    if (debitType.isEmpty() && kept->TransactionType() == 1 && !kept->TransType().isEmpty())
      debitType = kept->TransType();
    if (creditType.isEmpty() && kept->TransactionType() == 2 && !kept->TransType().isEmpty())
      creditType = kept->TransType();
  }

  if (transactions) {
    // The corrections belong to this file: transactions an earlier load appended were read
    // under their own file's markers and dates.
    if (debitType.isEmpty() && !creditType.isEmpty()) {
      for (std::size_t i = firstNew; i < transactions->size(); ++i) {
        TParsedTransaction* t = (*transactions)[i];
        if (t->TransType().isEmpty()) t->SetAmount(-t->Amount());
      }
    }
    // Before the balances are followed, which go by the dates.
    periodYear.NewYearDates(*transactions, firstNew, reader.DateOrder());
    PlainAmountsBesideCreditSuffixes(amountMarks);
    AmountsBesideSollHabenLetters(amountMarks);
    AmountsBesideCardKinds(amountMarks, kindSides);
    AmountsFromBalances(*transactions, firstNew, config, openingRow, openingBalance);
    SignsFromBalances(*transactions, firstNew, config, openingRow, openingBalance);
    if (!config.BalanceField.isEmpty()) BalanceAfterEachRow(*transactions, firstNew);
    // A closing row states the balance; else the balances may show the newest row. Each
    // account of the file's rows closes with it only where the file feeds one account.
    if (!blocks.empty()) {
      blocks.back().closingBalance = closingBalance;
      blocks.back().closingRow = closingRow;
      blocks.back().balanceOn = balanceOn;
      closingRow = false;
      balanceOn = {0, 0};
    }
    // Each block closes with the balance its own lines state, or its newest row's.
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      TAccountBlock& block = blocks[b];
      const std::size_t to = b + 1 < blocks.size() ? blocks[b + 1].from : transactions->size();
      if (block.from >= to) continue;
      const std::vector<TParsedTransaction*> own(transactions->begin() + std::ptrdiff_t(block.from),
                                                 transactions->begin() + std::ptrdiff_t(to));
      ClosingBalanceOnDate(own, 0, block.balanceOn, block.closingBalance, block.closingRow);
      double closing = block.closingBalance;
      if (block.closingRow || (!config.BalanceField.isEmpty() && NewestFirstBalance(own, 0, closing)))
        block.account->SetRawBalance(RawBalanceText(closing));
    }
    ClosingBalanceOnDate(*transactions, firstNew, balanceOn, closingBalance, closingRow);
    double closing = closingBalance;
    if (closingRow ||
        (!config.BalanceField.isEmpty() && NewestFirstBalance(*transactions, firstNew, closing))) {
      std::set<TParsedAccount*> accounts;
      for (std::size_t i = firstNew; i < transactions->size(); ++i)
        accounts.insert((*transactions)[i]->Account());
      if (accounts.size() == 1 && *accounts.begin())
        (*accounts.begin())->SetRawBalance(RawBalanceText(closing));
    }
    // A card's export is a card account, unless its rows say what account they belong to.
    if (card.IsCard())
      for (std::size_t i = firstNew; i < transactions->size(); ++i)
        if (TParsedAccount* a = (*transactions)[i]->Account(); a && a->AccountType() == 0)
          a->SetAccountType(atCreditCard);
    UnsignedCardCharges(*transactions, firstNew, config);
    if (!orderDecided && TDateHelper::RescanNeeded()) {
      TDateHelper::SetConfirmedAsPreferredDateFormat();
      Redate(*transactions, firstNew);
      periodYear.NewYearDates(*transactions, firstNew, reader.DateOrder());
    }
    // What no date order reads stays undated and is shown as unreadable, never dated by
    // the day of the conversion.
    for (const auto& [t, line] : undated) {
      if (t->Date() != 0) continue;
      t->AddUnreadable(Trim(t->RawDate()).isEmpty() ? QStringLiteral("date (missing)")
                                                    : UnreadableText("date", t->RawDate()));
      t->SetSourceLine(line);
    }
  }
  return count;
}
