// The conversion of statement tables into transactions: column roles from the header,
// the sign of the amounts, the reading of each row, and the rows that are kept.
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "pdf/page/applog.h"
#include "pdf/page/phraselists.h"
#include "pdf/tables/accountsections.h"
#include "pdf/tables/balancecheck.h"
#include "pdf/tables/pdfstatementparser.h"
#include "pdf/tables/tablelists.h"
#include "platform/datetime.h"
#include "platform/pictureformat.h"
#include "platform/textutil.h"
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/text/amounthelper.h"
#include "statement/text/columnmatches.h"
#include "statement/text/datehelper.h"
#include "statement/text/matchhelper.h"
#include "statement/text/parsercommons.h"
#include "statement/text/titlewords.h"

namespace {

struct TFirstGroup {
  int date = -1, post = -1, credit = -1, debit = -1, amount = -1, check = -1, description = -1, type = -1,
      balance = -1, reference = -1, currency = -1;
  // The amount in the currency paid, beside the amount booked: part of the memo.
  int original = -1;
};
struct TOtherGroup {
  int date = -1, check = -1, reference = -1, description = -1, type = -1, amount = -1, balance = -1;
};

void Log(const QString& s) {
  if (AppLogEnabled()) AppLog(s);
}

class TRoleSearch {
 public:
  TRoleSearch(const QStringList& header, bool exact, bool start)
      : FHeader(header), FExact(exact), FStart(start) {}
  // Searches role when it is still free; a hit leaves the exclusion list holding its title.
  void Find(int& role, const QString& list) {
    if (role < 0) role = TMatchHelper::MatchList(FHeader, list, FExact, FStart, QString(), &FExclude);
  }
  int FindWith(const QString& list, bool exact, bool start) {
    return TMatchHelper::MatchList(FHeader, list, exact, start, QString(), &FExclude);
  }
  void SetMode(bool exact, bool start) {
    FExact = exact;
    FStart = start;
  }

 private:
  const QStringList& FHeader;
  bool FExact, FStart;
  QStringList FExclude;
};

const QString& ValueDateTitles() { return TV_KEYWORDS(u"WERT", u"WERTSTELLUNG", u"VALUTA"); }

enum class TDateKind { None, Plain, Booking, Value };

// What a date title says of its dates, in any of the shared table's languages: the date the
// bank booked the row, the date interest counts from, or a date of no stated kind (the
// transaction's, the purchase's).
TDateKind DateKindOf(QString title) {
  const qsizetype hash = title.indexOf(QStringLiteral(" #"));
  if (hash > 0) title = title.left(hash);
  if (MatchWhole(title, TitleListOfRole(TTitleRole::ValueDate)) || MatchWhole(title, ValueDateTitles()) ||
      MatchWhole(title, TV_KEYWORDS(u"VALUE DATE")))
    return TDateKind::Value;
  if (MatchStarts(title, TV_KEYWORDS(u"POST", u"EFFDATE")) ||
      MatchWhole(title, TitleListOfRole(TTitleRole::BookingDate)))
    return TDateKind::Booking;
  if (MatchWhole(title, TitleListOfRole(TTitleRole::Date)) || TCompleteTable::IsDateColumn(title))
    return TDateKind::Plain;
  return TDateKind::None;
}

// Of two date columns the posted date is the booking date, wherever it stands; a value
// date is the posted date only where no other date column is printed. The same holds for
// every language's titles (the delimited-text reader takes value dates so too).
void ChoosePostedDate(const QStringList& header, TFirstGroup& g1, const TOtherGroup& g2,
                      const TOtherGroup& g3) {
  if (g1.date < 0) return;
  // A further group's date is taken only where that group has an amount of its own.
  const int g2date = g2.date > 2 && g2.amount > 2 ? g2.date : -1;
  const int g3date = g3.date > 5 && g3.amount > 5 ? g3.date : -1;
  auto unused = [&](int i) {
    for (int taken : {g1.date, g1.post, g1.credit, g1.debit, g1.amount, g1.check, g1.description, g1.type,
                      g1.balance, g1.reference, g1.currency, g1.original, g2date, g3date})
      if (taken == i) return false;
    return true;
  };
  const int count = static_cast<int>(header.size());
  if (DateKindOf(header[g1.date]) == TDateKind::Value)
    for (int i = 0; i < count; ++i) {
      const TDateKind k = DateKindOf(header[i]);
      if (unused(i) && (k == TDateKind::Plain || k == TDateKind::Booking)) {
        Log(QStringLiteral("value date ") + header[g1.date] + QStringLiteral(" gives way to ") + header[i]);
        g1.date = i;
        break;
      }
    }
  if (g1.post < 0 && DateKindOf(header[g1.date]) != TDateKind::Booking)
    for (int i = 0; i < count; ++i)
      if (unused(i) && DateKindOf(header[i]) == TDateKind::Booking) {
        g1.post = i;
        break;
      }
}

void AssignRoles(TCompleteTable& table, TFirstGroup& g1, TOtherGroup& g2, TOtherGroup& g3) {
  QStringList header;
  for (const TTextElement* t : table.Header.Texts) header << t->Value();
  static const QString& postTest = TV_KEYWORDS(u"POST", u"EFFDATE");
  static const QString& postSearch = TV_KEYWORDS(u"POST", u"EFF DATE");
  static const QString& row = TV_KEYWORDS(u"ROW");
  const bool exacts[3] = {true, false, false};
  const bool starts[3] = {true, true, false};
  const QString* dateLists[3] = {&DateColumnMatches, &DateColumnShortMatches, &DateColumnAltMatches};
  TRoleSearch search(header, true, true);
  for (int pass = 0; pass < 3; ++pass) {
    search.SetMode(exacts[pass], starts[pass]);
    const QString& dates = *dateLists[pass];
    int ignored = -1;
    search.Find(ignored, IgnoredColumnMatches);
    // The PDF's own titles of columns that give a row no value: the time of day, a rate, the
    // amount in the currency paid beside the one booked ("Original amount", "Fremdwährung").
    // Whole titles only: "Taxa" starts "Taxable amount".
    if (pass == 0) search.Find(ignored, TitleListOfRole(TTitleRole::Ignored));
    // The amount in the currency paid ("Original amount", "Importe divisa") before the
    // amount titles, which some of its titles hold.
    if (pass == 0) search.Find(g1.original, TitleListOfRole(TTitleRole::OriginalAmount));
    // A value-date title (German "Wert", "Valuta") holds dates, never the amount that the
    // shared amount titles would read in it ("wert").
    if (pass == 0) {
      int valueDate = -1;
      search.Find(valueDate, ValueDateTitles());
    }
    search.Find(g1.date, dates);
    if (g1.date >= 0 && g1.post < 0) {
      if (MatchStarts(header[g1.date], postTest)) {
        const int title = g1.date;
        g1.post = title;
        g1.date = -1;
        search.Find(g1.date, dates);
        if (g1.date < 0) {
          g1.date = title;
          g1.post = -1;
        }
      } else {
        g1.post = search.FindWith(postSearch, false, true);
      }
    }
    search.Find(g1.credit, CreditColumnMatches);
    search.Find(g1.debit, DebitColumnMatches);
    if (pass == 0) {
      search.Find(g1.credit, LocalCreditTitles());
      search.Find(g1.debit, LocalDebitTitles());
    }
    if (g1.credit < 0 && g1.debit < 0) search.Find(g1.amount, AmountColumnMatches);
    if (g1.credit < 0 && g1.debit < 0) search.Find(g1.amount, LocalAmountTitles());
    search.Find(g1.check, CheckColumnMatches);
    if (g1.check < 0 && table.checks) search.Find(g1.check, row);
    search.Find(g1.description, DescriptionColumnMatches);
    search.Find(g1.description, LocalDescriptionTitles());
    search.Find(g1.type, TypeColumnMatches());
    search.Find(g1.balance, BalanceColumnMatches);
    search.Find(g1.balance, LocalBalanceTitles());
    search.Find(g1.reference, ReferenceColumnMatches());
    // The reference titles of the program's languages, of the shared title table.
    if (pass == 0) search.Find(g1.reference, TitleList(TTitleList::PdfReferenceWords));
    search.Find(g1.currency, CurrencyColumnMatches);
    if (g1.date >= 0 &&
        (g1.description >= 0 || g1.type >= 0 || g1.check >= 0 || g1.amount >= 0 || g1.reference >= 0)) {
      for (TOtherGroup* g : {&g2, &g3}) {
        search.Find(g->date, dates);
        search.Find(g->check, CheckColumnMatches);
        if (g == &g2) search.Find(g->reference, ReferenceColumnMatches());
        search.Find(g->description, DescriptionColumnMatches);
        search.Find(g->type, TypeColumnMatches());
        search.Find(g->amount, AmountColumnMatches);
        if (g == &g2)
          search.Find(g->balance, BalanceColumnMatches);
        else
          search.Find(g->reference, ReferenceColumnMatches());
      }
    }
  }
  ChoosePostedDate(header, g1, g2, g3);
}

// The roles of the headers read so far, for the tables after them: a statement repeats a
// header or two on every page, and the roles follow from the titles and the table's check
// flag alone. Kept for one conversion of tables; with the log on every table is read anew,
// so the log tells of each.
struct TRoleMemo {
  struct TEntry {
    QStringList Header;
    bool Checks = false;
    TFirstGroup G1;
    TOtherGroup G2, G3;
  };
  // A few headers are kept: a statement that prints more is read as it would be without.
  static constexpr size_t kMaxHeaders = 8;
  std::vector<TEntry> Entries;
};

// AssignRoles for fresh groups, through the memo.
void AssignRolesKept(TCompleteTable& table, TFirstGroup& g1, TOtherGroup& g2, TOtherGroup& g3,
                     TRoleMemo& memo) {
  if (AppLogEnabled()) {
    AssignRoles(table, g1, g2, g3);
    return;
  }
  const auto& texts = table.Header.Texts;
  auto same = [&](const TRoleMemo::TEntry& e) {
    if (e.Checks != table.checks || e.Header.size() != static_cast<qsizetype>(texts.size())) return false;
    for (size_t k = 0; k < texts.size(); ++k)
      if (e.Header[static_cast<qsizetype>(k)] != texts[k]->Value()) return false;
    return true;
  };
  const auto found = std::find_if(memo.Entries.begin(), memo.Entries.end(), same);
  if (found != memo.Entries.end()) {
    g1 = found->G1;
    g2 = found->G2;
    g3 = found->G3;
    return;
  }
  AssignRoles(table, g1, g2, g3);
  if (memo.Entries.size() >= TRoleMemo::kMaxHeaders) return;
  TRoleMemo::TEntry entry;
  for (const TTextElement* t : texts) entry.Header << t->Value();
  entry.Checks = table.checks;
  entry.G1 = g1;
  entry.G2 = g2;
  entry.G3 = g3;
  memo.Entries.push_back(std::move(entry));
}

// The side a marker printed with an amount puts it on: +1 money in ("400.00 C", "CR",
// "250.00 Cr.", "(Cr)", "12,50 Bij"), -1 money out ("23.10 D", "DR", "Dr.", "Af"), 0 unmarked.
// A marker is a word of its own after the digits or glued to them; letters inside a longer
// word (a currency code such as "CRC") are none.
int AmountMark(const QString& text) {
  QString upper = AnsiUpperCase(text);
  upper.remove(u'(');
  upper.remove(u')');
  upper.remove(u'.');
  upper = Trim(upper);
  qsizetype start = upper.size();
  while (start > 0 && upper[start - 1].isLetter()) --start;
  const QString word = upper.mid(start);
  if (word.isEmpty() || start == 0) return 0;
  const QChar before = upper[start - 1];
  if (!before.isDigit() && !before.isSpace()) return 0;
  static const QStringList credit = {QStringLiteral("C"), QStringLiteral("CR"), QStringLiteral("BIJ")};
  static const QStringList debit = {QStringLiteral("D"), QStringLiteral("DR"), QStringLiteral("DB"),
                                    QStringLiteral("AF")};
  if (credit.contains(word)) return 1;
  if (debit.contains(word)) return -1;
  return 0;
}

// The sign of an amount-column value. The reversed sign feeds the debit and credit rules
// that follow, so a table known to hold only withdrawals never gives a positive amount.
double SignedAmount(const TCompleteTable& table, bool card, double x, const QString& text) {
  // A marked amount: a credit marker is money in, a debit marker money out, whatever the
  // table holds (a card's payment marked CR is money in to the card account as well).
  const int mark = AmountMark(text);
  if (mark > 0) return std::fabs(x);
  if (mark < 0) return -std::fabs(x);
  const QString upper = AnsiUpperCase(text);
  if (upper.contains(QStringLiteral("CR"))) return std::fabs(x);
  if (upper.contains(QStringLiteral("DR"))) return -std::fabs(x);
  if (card && (table.debits || table.credits)) {
    if (table.debits) return -std::fabs(x);
    return std::fabs(x);
  }
  if (table.reversed) x = -x;
  if (table.debits) return -std::fabs(x);
  if (table.credits && x < 0) return std::fabs(x);
  return x;
}

// An amount printed without a sign marker of its own (a minus sign is no marker).
bool UnmarkedAmount(const TTextElement& e) {
  if (!e.isAmount() || AmountMark(e.Value()) != 0) return false;
  const QString upper = AnsiUpperCase(e.Value());
  return !upper.contains(QStringLiteral("CR")) && !upper.contains(QStringLiteral("DR"));
}

bool After0(TDateTime d) { return d > 0; }

// Where a table starts: its page, then the top of its first row.
TFilePlace TablePlace(const TCompleteTable& table) {
  return {table.PageIndex, table.Lines.empty() ? 0 : table.Lines.front()->Top};
}

// Where each row of a table stands. Rows come in reading order, and a table runs on over
// pages without a header of its own: a row above the one before it is on the next page.
std::vector<TFilePlace> RowPlaces(const TCompleteTable& table) {
  std::vector<TFilePlace> places;
  places.reserve(table.Lines.size());
  int page = table.PageIndex, top = -1;
  for (const TLine* row : table.Lines) {
    if (row->Top < top) ++page;
    top = row->Top;
    places.push_back({page, top});
  }
  return places;
}

// The line a card statement prints under a foreign purchase: the amount in the other
// currency and the rate ("EUR 48.00 @ 1.09"). It says how the amount came about and is
// neither a transaction nor part of the payee's name, whether the row took it into its
// description or it stands as a row of its own.
const QRegularExpression& ExchangeLine() {
  static const QRegularExpression line(
      QStringLiteral("(^|\\s)[A-Z]{3}\\s*[0-9][0-9.,']*\\s*@\\s*[0-9][0-9.,]*\\s*$"));
  return line;
}

bool IsExchangeLine(const QString& text) {
  if (!text.contains(u'@')) return false;
  const QRegularExpressionMatch m = ExchangeLine().match(text);
  return m.hasMatch() && Trim(text.left(m.capturedStart())).isEmpty();
}

QString WithoutExchangeLine(const QString& text) {
  if (!text.contains(u'@')) return text;
  const QRegularExpressionMatch m = ExchangeLine().match(text);
  return m.hasMatch() ? Trim(text.left(m.capturedStart())) : text;
}

// Moves d into year y; a 29 February that year does not have keeps the date as read.
void MoveToYear(TDateTime& d, int y) {
  int year = 0, month = 0, day = 0;
  DecodeDate(d, year, month, day);
  TDateTime moved = 0;
  if (year == y || !TryEncodeDate(y, month, day, moved)) return;
  d = moved + (d - std::floor(d));
}

// The balance a statement part printed last, for the tables that print a balance and no
// amount.
struct TBalanceTrail {
  bool Known = false;
  double Value = 0;
};

// A row of a table whose only money column is the running balance: its amount is the step
// from the balance before it (the opening balance for the first row, where the statement
// prints one). A first balance with nothing before it is where the account stood, no row.
void ReadBalanceStep(TParsedTransaction& t, const TLine& row, int balance, TBalanceTrail& trail) {
  if (balance < 0 || balance >= static_cast<int>(row.Texts.size()) ||
      !row.Texts[static_cast<size_t>(balance)]->isAmount())
    return;
  if (trail.Known) t.SetAmount(std::round((t.Balance() - trail.Value) * 100.0) / 100.0);
  trail = {true, t.Balance()};
}

// A line whose own first words name a balance or a total ("Solde créditeur au 31/01/2025
// 900,00") is no transaction, wherever those words stand: a balance line printed from the
// left margin puts them in the date column, not the description.
bool BalanceLineWords(const TLine& row, int description) {
  for (size_t j = 0; j < row.Texts.size(); ++j) {
    const TTextElement* e = row.Texts[j];
    if (e->Value().isEmpty()) continue;
    if (static_cast<int>(j) == description || !e->isText()) return false;
    return MatchStarts(e->Value(), BalanceTotalPhrases()) && !MatchContains(e->Value(), BalanceExceptionWords());
  }
  return false;
}

// A text whose first word is a total word of one of the program's languages ("Totale
// operazioni", "Total de movimientos", "Summe der Umsätze", "Итого за период", "Sous-total
// carte 1234"), or is one ("Gesamtbetrag").
bool StartsWithTotalWord(const QString& text) {
  const QString t = Trim(text);
  const qsizetype blank = t.indexOf(u' ');
  QString first = blank < 0 ? t : t.left(blank);
  // "Total:", "Summe."
  while (first.size() > 1 && (first.back() == u':' || first.back() == u'.')) first.chop(1);
  // The words that total a part of a table, one card's purchases or one day's.
  static const QStringList subtotals = {QStringLiteral("SUBTOTAL"),   QStringLiteral("SUB-TOTAL"),
                                        QStringLiteral("SOUS-TOTAL"), QStringLiteral("ZWISCHENSUMME"),
                                        QStringLiteral("SUBTOTALE"),  QStringLiteral("SUBTOTAAL")};
  return !t.isEmpty() && (MatchWhole(first, TotalRowWords()) || subtotals.contains(first.toUpper()));
}

// A text of a total word followed only by words of what it totals, of the card or account
// it is for, or of its period ("Totale operazioni del periodo", "Summe der Umsätze im
// Februar", "Итого за период", "Total for card ending 4567"): no merchant's name, unlike
// "TOTAL ENERGIES NORD" or "Total Fitness".
bool BareTotalLine(const QString& text) {
  if (!StartsWithTotalWord(text)) return false;
  static const QSet<QString> kTotalled = {
      // en
      QStringLiteral("OF"), QStringLiteral("FOR"), QStringLiteral("THE"), QStringLiteral("THIS"),
      QStringLiteral("TRANSACTIONS"), QStringLiteral("TRANSACTION"), QStringLiteral("PERIOD"),
      QStringLiteral("STATEMENT"), QStringLiteral("MONTH"), QStringLiteral("CARD"), QStringLiteral("ENDING"),
      QStringLiteral("IN"), QStringLiteral("AMOUNT"), QStringLiteral("OPERATIONS"), QStringLiteral("TO"),
      // de
      QStringLiteral("DER"), QStringLiteral("DES"), QStringLiteral("UMSÄTZE"), QStringLiteral("UMSAETZE"),
      QStringLiteral("BUCHUNGEN"), QStringLiteral("IM"), QStringLiteral("ZEITRAUM"), QStringLiteral("MONAT"),
      QStringLiteral("FÜR"), QStringLiteral("DEN"), QStringLiteral("KARTE"), QStringLiteral("BIS"),
      QStringLiteral("VOM"),
      // fr
      QStringLiteral("DU"), QStringLiteral("DE"), QStringLiteral("LA"), QStringLiteral("LE"),
      QStringLiteral("AU"), QStringLiteral("OPÉRATIONS"), QStringLiteral("MOIS"), QStringLiteral("PÉRIODE"),
      QStringLiteral("PERIODE"), QStringLiteral("CARTE"),
      // it
      QStringLiteral("OPERAZIONI"), QStringLiteral("MOVIMENTI"), QStringLiteral("DEL"),
      QStringLiteral("DELLE"), QStringLiteral("DEI"), QStringLiteral("PERIODO"), QStringLiteral("MESE"),
      QStringLiteral("CARTA"), QStringLiteral("AL"), QStringLiteral("DAL"),
      // es, pt
      QStringLiteral("MOVIMIENTOS"), QStringLiteral("OPERACIONES"), QStringLiteral("MES"),
      QStringLiteral("TARJETA"), QStringLiteral("DOS"), QStringLiteral("DAS"), QStringLiteral("DO"),
      QStringLiteral("DA"), QStringLiteral("MOVIMENTOS"), QStringLiteral("LANÇAMENTOS"),
      QStringLiteral("LANCAMENTOS"), QStringLiteral("OPERAÇÕES"), QStringLiteral("OPERACOES"),
      QStringLiteral("PERÍODO"), QStringLiteral("MÊS"), QStringLiteral("CARTÃO"), QStringLiteral("CARTAO"),
      QStringLiteral("A"),
      // pl
      QStringLiteral("OPERACJI"), QStringLiteral("OPERACJE"), QStringLiteral("TRANSAKCJI"),
      QStringLiteral("ZA"), QStringLiteral("OKRES"), QStringLiteral("MIESIĄC"), QStringLiteral("KARTA"),
      QStringLiteral("KARTY"), QStringLiteral("W"), QStringLiteral("OKRESIE"),
      // ru, uk
      QStringLiteral("ЗА"), QStringLiteral("ПЕРИОД"), QStringLiteral("ОПЕРАЦИЙ"), QStringLiteral("ОПЕРАЦИЯМ"),
      QStringLiteral("ПО"), QStringLiteral("МЕСЯЦ"), QStringLiteral("КАРТЕ"), QStringLiteral("КАРТА"),
      QStringLiteral("С"), QStringLiteral("ПЕРІОД"), QStringLiteral("ОПЕРАЦІЙ"), QStringLiteral("ОПЕРАЦІЯХ"),
      QStringLiteral("МІСЯЦЬ"), QStringLiteral("КАРТКА"), QStringLiteral("КАРТКОЮ"), QStringLiteral("З"),
      // the money out and in a line of two totals names ("Summe Soll / Summe Haben", "Total
      // débit / Total crédit", "Razem obciążenia / uznania")
      QStringLiteral("SOLL"), QStringLiteral("HABEN"), QStringLiteral("LASTSCHRIFTEN"), QStringLiteral("GUTSCHRIFTEN"),
      QStringLiteral("BELASTUNGEN"), QStringLiteral("DEBIT"), QStringLiteral("CREDIT"), QStringLiteral("DEBITS"),
      QStringLiteral("CREDITS"), QStringLiteral("DÉBIT"), QStringLiteral("CRÉDIT"), QStringLiteral("DÉBITS"),
      QStringLiteral("CRÉDITS"), QStringLiteral("DEBITOS"), QStringLiteral("CREDITOS"), QStringLiteral("DÉBITOS"),
      QStringLiteral("CRÉDITOS"), QStringLiteral("CARGOS"), QStringLiteral("ABONOS"), QStringLiteral("DARE"),
      QStringLiteral("AVERE"), QStringLiteral("ADDEBITI"), QStringLiteral("ACCREDITI"), QStringLiteral("OBCIĄŻENIA"),
      QStringLiteral("OBCIĄŻEŃ"), QStringLiteral("UZNANIA"), QStringLiteral("UZNAŃ"), QStringLiteral("WINIEN"),
      QStringLiteral("MA"), QStringLiteral("ДЕБЕТ"), QStringLiteral("КРЕДИТ"), QStringLiteral("СПИСАНИЯ"),
      QStringLiteral("ПОСТУПЛЕНИЯ"), QStringLiteral("СПИСАННЯ"), QStringLiteral("НАДХОДЖЕННЯ"), QStringLiteral("UND"),
      QStringLiteral("ET"), QStringLiteral("AND"), QStringLiteral("Y"), QStringLiteral("E"), QStringLiteral("I"),
      QStringLiteral("И"), QStringLiteral("ТА")};
  const QStringList words = Trim(text).split(u' ', Qt::SkipEmptyParts);
  for (qsizetype k = 1; k < words.size(); ++k) {
    QString w = words[k].toUpper();
    while (!w.isEmpty() && QStringLiteral(":.,;()").contains(w.back())) w.chop(1);
    while (!w.isEmpty() && QStringLiteral(":(").contains(w.front())) w.remove(0, 1);
    if (w.isEmpty() || w == u"-") continue;
    // A date, a year, a card's number in full or masked ("XXXX", "****1234").
    bool figures = true;
    for (const QChar c : w)
      if (!c.isDigit() && !QStringLiteral("X*/.-").contains(c)) figures = false;
    // A currency its amount is in ("Total EUR", "Summe in CHF"), or a total word again after a
    // "/" ("Summe Soll / Summe Haben").
    if (figures || kTotalled.contains(w) || IsMonthName(w) || TAmountHelper::IsCurrency(w) ||
        (w.size() == 1 && w.front().category() == QChar::Symbol_Currency) || StartsWithTotalWord(w))
      continue;
    return false;
  }
  return true;
}

void CompleteKept(TParsedTransaction& t) {
  if (!t.TransType().isEmpty()) {
    t.SetRawMemo(Trim(t.RawMemo() + u' ' + t.TransType()));
    t.SetTransType(QString());
  }
  if (t.RawMemo().isEmpty() && !t.CheckNum().isEmpty())
    t.SetRawMemo(QStringLiteral("Check #") + t.CheckNum());
}

}  // namespace

namespace {

// Where no day above 12 settles the order, the statement's period may: among the orders
// that read every date (open, a bit per order), the one that puts more of them in the
// period's first month or the month after it (02.03.2025 of a March statement is the second
// of March). Empty when none does better than the order chosen so far. dates holds each
// distinct text with the number of times it is printed.
QString PeriodDateOrder(const QHash<QString, int>& dates, int open, const QString& chosen) {
  if (DefaultMonth <= 0) return QString();
  const TDateHelperState saved = TDateHelper::SaveState();
  int inPeriod[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    if ((open & (1 << i)) == 0) continue;
    // Every date reads in this order, which the conversion tries first.
    const QString order = TDateHelper::GetDateFormatByIndex(i);
    for (auto it = dates.cbegin(); it != dates.cend(); ++it) {
      TDateTime d = 0;
      if (!TDateHelper::ConvertDate(it.key(), d, order, 0) || d <= 0) continue;
      const int m = MonthOf(d);
      if (m == DefaultMonth || m == DefaultMonth % 12 + 1) inPeriod[i] += it.value();
    }
  }
  TDateHelper::RestoreState(saved);
  const int at = TDateHelper::GetDateFormatIndex(chosen);
  int best = at >= 0 && (open & (1 << at)) != 0 ? at : -1;
  for (int i = 0; i < 3; ++i)
    if ((open & (1 << i)) != 0 && (best < 0 || inPeriod[i] > inPeriod[best])) best = i;
  return best >= 0 && best != at ? TDateHelper::GetDateFormatByIndex(best) : QString();
}

// Calls use with each cell of the kept tables' rows in the columns pick names of a table's
// roles (pick gives column indices, -1 for a role the table lacks).
template <typename Pick, typename Use>
void ForEachRoleCell(const std::vector<std::unique_ptr<TCompleteTable>>& tables, TRoleMemo& roles, Pick pick,
                     Use use) {
  for (const std::unique_ptr<TCompleteTable>& t : tables) {
    if (t->skip) continue;
    TFirstGroup g1;
    TOtherGroup g2, g3;
    AssignRolesKept(*t, g1, g2, g3, roles);
    for (const TLine* row : t->Lines)
      for (const int j : pick(g1))
        if (j >= 0 && j < static_cast<int>(row->Texts.size())) use(row->Texts[static_cast<size_t>(j)]);
  }
}

// The order the dates of the tables' date columns read in, when they decide one: a day above
// 12 in any of them settles it for all, whatever the page read before (a period, or an amount
// such as "7.20" that reads as 20 July too). Where they leave it open, the period's own
// dates decide, else the months of the period (PeriodDateOrder). Empty when the order stays.
QString PrintedDateOrder(const std::vector<std::unique_ptr<TCompleteTable>>& tables,
                         const QStringList& periodWords, TRoleMemo& roles) {
  QStringList texts;
  ForEachRoleCell(
      tables, roles, [](const TFirstGroup& g1) { return std::array{g1.date, g1.post}; },
      [&texts](const TTextElement* e) {
        if (e->isDate()) texts << e->Value();
      });
  const QString current = TDateHelper::GetCurrentDateFormat();
  const QString decided = TDateHelper::DecideDateOrder(texts, current);
  const QString chosen = decided.isEmpty() ? current : decided;
  const QString settled = chosen == current ? QString() : chosen;
  if (texts.isEmpty()) return settled;
  // A statement prints a few hundred distinct dates on thousands of rows.
  QHash<QString, int> dates;
  for (const QString& text : texts) ++dates[text];
  int open = ~0;
  for (auto it = dates.cbegin(); it != dates.cend() && open != 0; ++it)
    open &= TDateHelper::FittingDateOrders(it.key(), 0);
  if ((open & (open - 1)) == 0) return settled;
  // Rows that read in more than one order alike (all days 12 or less) take the order of the
  // period the statement prints, where a day above 12 in it settles one.
  int period = 0;
  for (const QString& word : periodWords)
    if (const int f = TDateHelper::FittingDateOrders(word, 0); f != 0) period = period == 0 ? f : period & f;
  const int both = open & period;
  if (both != 0 && (both & (both - 1)) == 0)
    for (int i = 0; i < 3; ++i)
      if (both == (1 << i)) return TDateHelper::GetDateFormatByIndex(i);
  if (const QString months = PeriodDateOrder(dates, open, chosen); !months.isEmpty()) return months;
  return settled;
}

// The first word of a row that is meant as a date but does not read as one (see
// TCompleteTable::DamagedDateWord). The word stands in the date cell, or leads the cell
// after it where the line's words ran together. A word, a reference, a time or an amount
// there is none: such rows are no transactions, or read under the date of the row above. Of
// a table with two date columns side by side (a booking and a value date, a card's
// transaction and posting date), firstDate to lastDate, the word stands in either, or leads
// the cell after both where neither read. Empty when the row begins otherwise.
QString DamagedDate(const TLine& row, int firstDate, int lastDate) {
  for (size_t j = 0; j < row.Texts.size() && static_cast<int>(j) <= lastDate + 1; ++j) {
    const QString text = Trim(row.Texts[j]->Value());
    if (text.isEmpty()) continue;
    if (static_cast<int>(j) < firstDate) return QString();
    return TCompleteTable::DamagedDateWord(text);
  }
  return QString();
}

// The decimals an amount is printed with: 2 for "1.234,56", 1 for "12,5", 3 for "1,234.567";
// -1 where the text does not say (no decimal mark, or three digits after a lone mark, which
// may as well group thousands).
int PrintedDecimals(const QString& text) {
  int last = -1, marks = 0;
  QChar mark;
  for (int i = 0; i < text.size(); ++i)
    if (text[i] == u'.' || text[i] == u',') {
      if (marks == 0 || text[i] != mark) ++marks;
      mark = text[i];
      last = i;
    }
  if (last < 0) return -1;
  int digits = 0;
  for (int i = last + 1; i < text.size() && text[i].isDigit(); ++i) ++digits;
  if (digits == 0 || (digits == 3 && marks < 2)) return -1;
  return digits;
}

// True when the money the tables print has two decimals: three amounts or more say so, every
// amount has a decimal mark, and one (or one in ten) at most has other decimals. A statement
// of amounts with no, one or three decimals (yen, dinars), or that leaves out the zeros at
// the end ("12.5", "100", "45.25"), is none.
bool PrintsTwoDecimals(const std::vector<std::unique_ptr<TCompleteTable>>& tables, TRoleMemo& roles) {
  int two = 0, other = 0, none = 0;
  ForEachRoleCell(
      tables, roles, [](const TFirstGroup& g1) { return std::array{g1.amount, g1.debit, g1.credit, g1.balance}; },
      [&](const TTextElement* e) {
        // A whole amount ("100") among them says nothing of the decimals the others have.
        if (!e->isAmount() || e->IsWholeAmount()) return;
        const int decimals = PrintedDecimals(e->Value());
        if (decimals == 2)
          ++two;
        else if (decimals > 0)
          ++other;
        else if (!e->Value().contains(u'.') && !e->Value().contains(u','))
          ++none;
      });
  return two >= 3 && none == 0 && other <= std::max(1, two / 10);
}

// The mark that groups thousands in a statement whose amounts print two decimals after one
// and the same mark ("1.234,56" and "12,50": the point); null where they do not agree.
QChar GroupMarkOfTwoDecimals(const std::vector<std::unique_ptr<TCompleteTable>>& tables, TRoleMemo& roles) {
  int comma = 0, point = 0;
  ForEachRoleCell(
      tables, roles, [](const TFirstGroup& g1) { return std::array{g1.amount, g1.debit, g1.credit, g1.balance}; },
      [&](const TTextElement* e) {
        if (!e->isAmount() || e->IsWholeAmount() || PrintedDecimals(e->Value()) != 2) return;
        const QString& text = e->Value();
        for (int i = text.size() - 1; i >= 0; --i)
          if (text[i] == u'.' || text[i] == u',') {
            ++(text[i] == u',' ? comma : point);
            break;
          }
      });
  if (comma > 0 && point == 0) return u'.';
  if (point > 0 && comma == 0) return u',';
  return QChar();
}

// The integer digits of an amount text with two decimals, and whether a group mark or blank
// parts them ("1 394,30", "1.394,30", "1'394.30"); -1 where the text is no such amount.
int IntegerDigits(const QString& text, bool& grouped) {
  const int decimals = PrintedDecimals(text);
  if (decimals != 2) return -1;
  int digits = 0;
  grouped = false;
  bool seen = false;
  const int mark = static_cast<int>(std::max(text.lastIndexOf(u'.'), text.lastIndexOf(u',')));
  for (int i = mark - 1; i >= 0; --i) {
    const QChar c = text[i];
    if (c.isDigit()) {
      ++digits;
      seen = true;
    } else if (seen && (c == u' ' || c == u'.' || c == u',' || c == u'\'' || c == QChar(0x00A0) ||
                        c == QChar(0x202F)) &&
               i > 0 && text[i - 1].isDigit()) {
      grouped = true;
    } else if (seen) {
      break;
    }
  }
  return digits;
}

// True when the statement groups the thousands of its amounts: amounts of four integer
// digits or more print a group mark or blank, one (or one in four) at most prints none.
bool GroupsThousands(const std::vector<std::unique_ptr<TCompleteTable>>& tables, TRoleMemo& roles) {
  int grouped = 0, plain = 0;
  ForEachRoleCell(
      tables, roles, [](const TFirstGroup& g1) { return std::array{g1.amount, g1.debit, g1.credit, g1.balance}; },
      [&](const TTextElement* e) {
        if (!e->isAmount() || e->IsWholeAmount()) return;
        bool marked = false;
        if (IntegerDigits(Trim(e->Value()), marked) < 4) return;
        ++(marked ? grouped : plain);
      });
  return grouped >= 2 && plain <= std::max(1, grouped / 4);
}

// An amount cell whose digits no amount of the statement's shape has, as a number printed
// against the amount gives it: a word of more than three digits just before a group of three
// that may be a later group of thousands ("0205 481121 722,00": the account's last digits run
// into the leading "1" of "1 722,00", or stand apart from "722,00"), or four integer digits
// or more with no group mark where the statement groups its thousands ("5521249,50" of
// "5521" and "249,50"). Where the number ends and the amount begins cannot be told from the
// text. A leading group of one or two digits ("0205 48112 1 674,00") begins the amount: the
// number before it is in the cell all the same.
bool BreaksGroupShape(const QString& text, bool groupsThousands) {
  // Most cells are one word: asked of every amount cell, that case is answered without
  // splitting it.
  if (!text.contains(u' ')) {
    if (!groupsThousands || std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) return false;
    bool grouped = false;
    return IntegerDigits(text, grouped) > 3 && !grouped;
  }
  QStringList words;
  for (const QString& w : text.split(u' ', Qt::SkipEmptyParts))
    if (std::any_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); })) words << w;
  if (words.isEmpty()) return false;
  auto leadingDigits = [](QString w) {
    if (w.startsWith(u'-') || w.startsWith(u'+') || w.startsWith(QChar(0x2212))) w = w.mid(1);
    int n = 0;
    while (n < w.size() && w[n].isDigit()) ++n;
    return n;
  };
  auto allDigits = [&](const QString& w) { return leadingDigits(w) > 0 && leadingDigits(w) == w.size(); };
  if (words.size() > 1) {
    qsizetype k = words.size() - 1;
    int lead = leadingDigits(words[k]);
    while (lead == 3 && k > 0 && allDigits(words[k - 1]) && words[k - 1].size() <= 3) lead = leadingDigits(words[--k]);
    return lead > 0 && k > 0 && allDigits(words[k - 1]) && leadingDigits(words[k - 1]) > 3;
  }
  bool grouped = false;
  return groupsThousands && IntegerDigits(words.front(), grouped) > 3 && !grouped;
}

// The readings an amount cell in doubt (see BreaksGroupShape) may stand for, each with what
// is left of the number printed against it: its last groups with none to three of the
// digits before them as the leading group ("722,00", "1 722,00", "21 722,00", "121 722,00"
// of "0205 481121 722,00", leaving "0205 481121" to "0205 481"), or the last one to all but
// one of the integer digits of a word with no group mark ("9,50" to "521249,50" of
// "5521249,50").
struct TDoubtfulReading {
  double Value = 0;
  QString Number;
};

std::vector<TDoubtfulReading> DoubtfulReadings(const QString& text) {
  QStringList words;
  for (const QString& w : text.split(u' ', Qt::SkipEmptyParts))
    if (std::any_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); })) words << w;
  std::vector<TDoubtfulReading> out;
  if (words.isEmpty()) return out;
  auto digitsOnly = [](const QString& w) {
    QString d;
    for (const QChar c : w)
      if (c.isDigit()) d += c;
    return d;
  };
  const QString last = words.back();
  const int mark = static_cast<int>(std::max(last.lastIndexOf(u'.'), last.lastIndexOf(u',')));
  if (mark < 0) return out;
  const QString cents = digitsOnly(last.mid(mark + 1));
  if (words.size() == 1) {
    const QString whole = digitsOnly(last.left(mark));
    for (int n = 1; n < whole.size(); ++n)
      out.push_back({(whole.right(n) + u'.' + cents).toDouble(), whole.left(whole.size() - n)});
    return out;
  }
  qsizetype k = words.size() - 1;
  QString groups = digitsOnly(last.left(mark));
  while (k > 0 && groups.size() % 3 == 0 && digitsOnly(words[k - 1]).size() == words[k - 1].size() &&
         words[k - 1].size() <= 3)
    groups.prepend(words[--k]);
  if (k == 0) return out;
  const QString before = digitsOnly(words[k - 1]);
  const QStringList ahead = words.mid(0, k - 1);
  // A leading group of one or two digits is the amount's first: the number before it is
  // all the number's.
  const int most = groups.size() % 3 == 0 ? 3 : 0;
  for (int n = 0; n <= most && n < before.size(); ++n) {
    QStringList number = ahead;
    number << before.left(before.size() - n);
    out.push_back({(before.right(n) + groups + u'.' + cents).toDouble(), number.join(u' ')});
  }
  return out;
}

// The value of a money cell. A whole amount grouped by the statement's group mark ("2.600"
// among "1.234,56") is thousands, which the recogniser alone may read as decimals (2.60).
double CellAmount(const QString& text, QChar groupMark, QChar threeMark = QChar()) {
  if (!threeMark.isNull()) {
    // "63,125" among "1 875,250": three decimals, which the recogniser alone may read as
    // thousands (63125).
    const double x = TAmountHelper::ConvertAmount(text);
    if (text.count(threeMark) == 1 && !text.contains(threeMark == u',' ? u'.' : u',') &&
        std::fabs(x) >= 1000 && std::fmod(x, 1) == 0) {
      int digits = 0;
      for (int i = text.indexOf(threeMark) + 1; i < text.size() && text[i].isDigit(); ++i) ++digits;
      if (digits == 3) return x / 1000;
    }
    return x;
  }
  const QChar decimalMark = groupMark == u'.' ? u',' : u'.';
  if (groupMark.isNull() || !text.contains(groupMark) || text.contains(decimalMark))
    return TAmountHelper::ConvertAmount(text);
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] != groupMark) continue;
    // A group mark between a digit and three digits, no fourth after them.
    if (i == 0 || !text[i - 1].isDigit() || i + 3 >= text.size() || !text[i + 1].isDigit() ||
        !text[i + 2].isDigit() || !text[i + 3].isDigit() || (i + 4 < text.size() && text[i + 4].isDigit()))
      return TAmountHelper::ConvertAmount(text);
  }
  return TAmountHelper::ConvertAmount(QString(text).remove(groupMark));
}

// The balance as the account's statement prints it: with two decimals, or three where its
// amounts have three.
QString BalanceText(const TParsedAccount& account, double value) {
  return FormatFloat(account.PrintedDecimals() == 3 ? QStringLiteral("0.000") : QStringLiteral("0.00"), value);
}

// True when the money the tables print has three decimals (dinars, rials, "1,250.500"):
// three amounts or more, each with three digits after its last mark, and read as decimals,
// not as thousands ("45.125" as 45.125 beside "1,250.500").
bool PrintsThreeDecimals(const std::vector<std::unique_ptr<TCompleteTable>>& tables, TRoleMemo& roles,
                         QChar& decimalMark) {
  int three = 0, other = 0, fractions = 0;
  int marks[2] = {0, 0};  // amounts with a group mark before a decimal comma, a decimal point
  ForEachRoleCell(
      tables, roles, [](const TFirstGroup& g1) { return std::array{g1.amount, g1.debit, g1.credit, g1.balance}; },
      [&](const TTextElement* e) {
        if (!e->isAmount() || e->IsWholeAmount()) return;
        const QString& text = e->Value();
        int last = -1;
        for (int i = 0; i < text.size(); ++i)
          if (text[i] == u'.' || text[i] == u',') last = i;
        int digits = 0;
        for (int i = last + 1; last >= 0 && i < text.size() && text[i].isDigit(); ++i) ++digits;
        if (digits != 3) {
          ++other;
          return;
        }
        ++three;
        for (int i = 0; i < last; ++i)
          if (text[i] != text[last] && (text[i] == u'.' || text[i] == u',' || text[i] == u' ' || text[i] == u'\'')) {
            ++marks[text[last] == u'.' ? 1 : 0];
            break;
          }
        const double thousandths = TAmountHelper::ConvertAmount(text) * 1000;
        if (std::fmod(std::fabs(std::round(thousandths)), 1000) != 0) ++fractions;
      });
  decimalMark = marks[0] > 0 && marks[1] == 0 ? u',' : marks[1] > 0 && marks[0] == 0 ? u'.' : QChar();
  return three >= 3 && other == 0 && fractions > 0;
}

// True when a date reads in one of the day-first and month-first orders, not in the one the
// statement's dates are read in ("02.13.2024" among dates printed day first). A statement
// prints a few hundred distinct dates on thousands of rows: known holds the orders of each
// text already looked at.
bool ReadsOnlyInOtherOrder(const QString& text, QHash<QString, int>& known) {
  const int current = TDateHelper::GetDateFormatIndex(TDateHelper::GetCurrentDateFormat());
  if (current != TDateHelper::kDMY && current != TDateHelper::kMDY) return false;
  const int other = current == TDateHelper::kDMY ? TDateHelper::kMDY : TDateHelper::kDMY;
  auto found = known.constFind(text);
  if (found == known.constEnd()) found = known.insert(text, TDateHelper::FittingDateOrders(text, 0));
  const int fitting = found.value();
  return (fitting & (1 << current)) == 0 && (fitting & (1 << other)) != 0;
}

// The row holds a text printed as an amount that does not read as one under the title of
// its debit, credit or amount column.
bool UnreadAmountColumn(const TLine& row, const TCompleteTable& table, const TFirstGroup& g1) {
  if (!row.UnreadAmountTitle) return false;
  for (const int column : {g1.amount, g1.debit, g1.credit})
    if (column >= 0 && column < static_cast<int>(table.Header.Texts.size()) &&
        table.Header.Texts[static_cast<size_t>(column)] == row.UnreadAmountTitle)
      return true;
  return false;
}

// The row holds an amount under one of the table's money titles.
bool HoldsMoney(const TLine& row, const TFirstGroup& g1) {
  for (const int column : {g1.amount, g1.debit, g1.credit})
    if (column >= 0 && column < static_cast<int>(row.Texts.size()) && row.Texts[static_cast<size_t>(column)]->isAmount())
      return true;
  return false;
}

// Some line of the table holds a date of its own in its date column.
bool HoldsDatedLine(const TCompleteTable& table, const TFirstGroup& g1) {
  for (const int column : {g1.date, g1.post}) {
    if (column < 0) continue;
    for (const TLine* row : table.Lines)
      if (column < static_cast<int>(row->Texts.size()) && row->Texts[static_cast<size_t>(column)]->DateValue() > 0 &&
          !row->Texts[static_cast<size_t>(column)]->IsArtificial())
        return true;
  }
  return false;
}

// A table that prints each row's description on a line of its own above the line of its
// date and money, which the rows took as more of the row above: the table's first line is a
// description alone, its last row holds none, and every other row's description stands
// below its date, nearer the next row's line than its own. Each description then belongs
// to the row below it; read as it was joined, each row would take its neighbour's text and
// the first would be lost.
bool DescriptionsAboveRows(const TCompleteTable& table, const TFirstGroup& g1) {
  const size_t n = table.Lines.size();
  if (g1.description < 0 || g1.date < 0 || n < 3) return false;
  auto cell = [](const TLine& row, int column) -> const TTextElement* {
    return column >= 0 && column < static_cast<int>(row.Texts.size()) ? row.Texts[static_cast<size_t>(column)]
                                                                        : nullptr;
  };
  auto blank = [&](const TLine& row, int column) {
    const TTextElement* e = cell(row, column);
    return !e || Trim(e->Value()).isEmpty();
  };
  auto money = [&](const TLine& row) {
    for (const int column : {g1.amount, g1.debit, g1.credit})
      if (const TTextElement* e = cell(row, column); e && e->isAmount()) return true;
    return false;
  };
  const TLine& first = *table.Lines[0];
  if (blank(first, g1.description)) return false;
  for (size_t j = 0; j < first.Texts.size(); ++j)
    if ((static_cast<int>(j) == g1.description) == Trim(first.Texts[j]->Value()).isEmpty()) return false;
  for (size_t i = 1; i < n; ++i) {
    const TLine& row = *table.Lines[i];
    const TTextElement* date = cell(row, g1.date);
    if (!date || !After0(date->DateValue()) || !money(row)) return false;
    if (i + 1 == n) return blank(row, g1.description);
    const TTextElement* text = cell(row, g1.description);
    const TTextElement* next = cell(*table.Lines[i + 1], g1.date);
    if (blank(row, g1.description) || !next || text->Top <= date->Top ||
        next->Top - text->Top >= text->Top - date->Top)
      return false;
  }
  return false;
}

// Marks a transaction whose value of what (its "date", its "amount") does not read as
// unreadable, with the page and the line of the page its row stands on.
void MarkUnreadable(TParsedTransaction& t, const QString& what, const QString& value, int page, int line) {
  constexpr qsizetype kMaxQuoted = 40;  // characters
  const QString quoted = value.size() > kMaxQuoted ? value.left(kMaxQuoted) + QStringLiteral("...") : value;
  t.AddUnreadable(what + QStringLiteral(" \"") + quoted + u'"');
  t.SetSourcePage(page);
  t.SetSourceLine(line);
  CompleteKept(t);
}

}  // namespace

void TPDFStatementParser::RowPlaceOnPage(int pageIndex, int top, int& page, int& line) const {
  page = pageIndex + 1;
  line = 0;
  if (!FPages || pageIndex < 0 || pageIndex >= static_cast<int>(FPages->size()) ||
      pageIndex >= static_cast<int>(FPageLines.size()))
    return;
  const TPage& source = *(*FPages)[static_cast<size_t>(pageIndex)];
  if (source.Number > 0) page = source.Number;
  TPageLines& lines = FPageLines[static_cast<size_t>(pageIndex)];
  if (!lines.Made) {
    lines.Made = true;
    // The printed lines are the bands of the page's words as extracted: words whose
    // heights overlap stand on one line.
    std::sort(lines.Words.begin(), lines.Words.end());
    for (const auto& [from, to] : lines.Words) {
      if (!lines.Bottoms.empty() && from < lines.Bottoms.back())
        lines.Bottoms.back() = std::max(lines.Bottoms.back(), to);
      else
        lines.Bottoms.push_back(to);
    }
  }
  // The row's line is the first whose bottom is under the row's top.
  const auto under = std::upper_bound(lines.Bottoms.begin(), lines.Bottoms.end(), top);
  line = static_cast<int>(under - lines.Bottoms.begin()) + 1;
}

// A card bill prints its purchases as the debt they add, or from the holder's side as money
// out ("49,99-" beside a payment "300,00+"), and then its debt as well ("Neuer Saldo
// 338,44-"). The holder's side shows in the signs themselves: most amounts that only the
// card's usual sign signed were printed as money out, some as money in, and the closing debt
// was printed negative, which the usual reading takes for a balance in the holder's favour.
// Such a bill keeps the signs it prints, its rows' and its balances'.
void TPDFStatementParser::ReadFromHolderSide(TStatementPart& part) {
  if (!part.Card || !part.Frame.ClosingFound || part.Frame.Closing <= 0) return;
  size_t out = 0, in = 0;
  for (const TBalanceRow& r : part.Rows)
    if (r.SignByCard && r.Transaction->Amount() != 0) (r.Transaction->Amount() > 0 ? out : in) += 1;
  if (in == 0 || out <= in) return;
  Log(QStringLiteral("card bill printed from the holder's side"));
  for (TBalanceRow& r : part.Rows) {
    if (!r.SignByCard) continue;
    r.Transaction->SetAmount(-r.Transaction->Amount());
    if (r.HasBalance) r.Transaction->SetBalance(-r.Transaction->Balance());
    r.SignByCard = false;
  }
  part.Frame.Closing = -part.Frame.Closing;
  if (part.Frame.OpeningFound) part.Frame.Opening = -part.Frame.Opening;
  part.Account->SetBalance(part.Frame.Closing);
  part.Account->SetRawBalance(BalanceText(*part.Account, part.Frame.Closing));
}

void TPDFStatementParser::ConvertTables(std::vector<TParsedTransaction*>& transactions) {
  if (TDateHelper::RescanNeeded()) TDateHelper::SetConfirmedAsPreferredDateFormat();
  TRoleMemo roles;
  if (const QString order = PrintedDateOrder(CompleteTables, FPeriodWords, roles); !order.isEmpty())
    TDateHelper::SetPreferredDateFormat(order);
  const bool twoDecimals = PrintsTwoDecimals(CompleteTables, roles);
  QChar threeMark;  // the decimal mark of a statement of three decimals, where its amounts show it
  const bool threeDecimals = !twoDecimals && PrintsThreeDecimals(CompleteTables, roles, threeMark);
  const QChar groupMark = twoDecimals ? GroupMarkOfTwoDecimals(CompleteTables, roles) : QChar();
  const bool groupsThousands = twoDecimals && GroupsThousands(CompleteTables, roles);
  QHash<QString, int> dateOrders;  // the orders each date text of the rows reads in
  TDateTime lastDate = 0;
  // The statements of the file: one, or one for each account it names above its own part.
  std::vector<TStatementPart> parts = StatementParts();
  // Where each total line the balances are to decide stands, to name it where they cannot.
  std::unordered_map<const TParsedTransaction*, std::pair<int, int>> totalPlaces;
  for (TStatementPart& part : parts) {
    // What the statement says of its account: a card statement fills a card account, and
    // the closing balance it prints is the account's ledger balance, as an OFX ledger
    // balance is: it is taken over the balance after the last row.
    TParsedAccount* account = part.Account;
    if (part.Card) account->SetAccountRawType(QStringLiteral("CREDITCARD"));
    if (threeDecimals) account->SetPrintedDecimals(3);
    if (part.Frame.ClosingFound) {
      account->SetBalance(part.Frame.Closing);
      account->SetRawBalance(BalanceText(*account, part.Frame.Closing));
    }
  }
  std::vector<TBalanceTrail> trails(parts.size());
  // Where each part's last kept row stands; page -1 before the first.
  std::vector<TFilePlace> lastKept(parts.size(), TFilePlace{-1, 0});
  for (size_t k = 0; k < parts.size(); ++k)
    if (parts[k].Frame.OpeningFound) trails[k] = {true, parts[k].Frame.Opening};
  for (size_t tableIndex = 0; tableIndex < CompleteTables.size(); ++tableIndex) {
    TCompleteTable& table = *CompleteTables[tableIndex];
    // The table's signs follow the account it starts in; each row goes to the account
    // named last above it, as a table can run on from one account's part into the next.
    const TStatementPart& first = parts[PartAt(parts, TablePlace(table))];
    const bool card = first.Card;
    if (table.skip) {
      Log(QStringLiteral("skip"));
      continue;
    }
    if (BankOption == 20 && StatementType == stChecking) table.reversed = true;
    if (BankOption == 26 && card) table.credits = false;
    TFirstGroup g1;
    TOtherGroup g2, g3;
    AssignRolesKept(table, g1, g2, g3, roles);

    // A table whose every amount carries CR (DR) lists money in (out) only.
    int marked[2] = {0, 0}, amounts = 0;
    const int markColumn = g1.amount >= 0 ? g1.amount : g1.credit >= 0 ? g1.credit : g1.debit;
    for (const TLine* row : table.Lines) {
      if (markColumn < 0 || markColumn >= static_cast<int>(row->Texts.size())) continue;
      const TTextElement* e = row->Texts[static_cast<size_t>(markColumn)];
      if (!e->isAmount()) continue;
      ++amounts;
      const QString upper = AnsiUpperCase(e->Value());
      if (upper.contains(QStringLiteral("CR")))
        ++marked[0];
      else if (upper.contains(QStringLiteral("DR")))
        ++marked[1];
    }
    if (amounts > 0 && marked[0] == amounts) table.credits = true;
    if (amounts > 0 && marked[1] == amounts) table.debits = true;

    table.HasNegatives = table.HasPositives = false;
    // The amount column's values, read once for the signs here and for the rows below.
    std::vector<double> amountValues(table.Lines.size());
    std::vector<char> amountRead(table.Lines.size());
    for (size_t rowIndex = 0; rowIndex < table.Lines.size(); ++rowIndex) {
      const TLine* row = table.Lines[rowIndex];
      if (g1.amount < 0 || g1.amount >= static_cast<int>(row->Texts.size())) continue;
      const TTextElement* e = row->Texts[static_cast<size_t>(g1.amount)];
      if (!e->isAmount()) continue;
      const double x = CellAmount(e->Value(), groupMark, threeMark);
      amountValues[rowIndex] = x;
      amountRead[rowIndex] = 1;
      if (x > 0) table.HasPositives = true;
      if (x < 0) table.HasNegatives = true;
    }
    if (table.HasPositives && table.HasNegatives) table.credits = table.debits = false;
    if (card) table.reversed = true;
    if (g1.check >= 0 && !table.credits) table.debits = table.checks = true;
    if (g1.check >= 0 && table.credits) g1.check = -1;

    const bool useSecond = g2.date > 2 && g2.amount > 2 &&
                           (g2.check > 2 || g2.description > 2 || g2.type > 2 || g2.reference > 2);
    const bool useThird = g3.date > 5 && g3.amount > 5 &&
                          (g3.check > 5 || g3.description > 5 || g3.type > 5 || g3.reference > 5);
    TParsedTransaction* previous = nullptr;
    // The rows since the table began or its last total line; a total line may sum them, or
    // every row of its statement part (a bill's total under the totals of its cards, each
    // card's rows a table of their own under its holder's line).
    TRowSums sums;
    // An amount column that no sign, marker, title or statement type signs: the balances may.
    const bool signsOpen =
        g1.amount >= 0 && !table.HasNegatives && !table.debits && !table.credits && !table.reversed;
    const bool balanceSteps =
        g1.balance >= 0 && g1.amount < 0 && g1.debit < 0 && g1.credit < 0 && table.BalanceOnlyHeader();
    const std::vector<TFilePlace> rowPlaces = RowPlaces(table);
    // The date columns side by side from the date's: the posting date's, or a value date's
    // that no role reads.
    int firstDateColumn = g1.date, lastDateColumn = g1.date;
    if (g1.post >= 0 && g1.date >= 0) {
      firstDateColumn = std::min(g1.date, g1.post);
      lastDateColumn = std::max(g1.date, g1.post);
    }
    while (lastDateColumn >= 0 && lastDateColumn + 1 < static_cast<int>(table.Header.Texts.size()) &&
           TCompleteTable::IsDateColumn(table.Header.Texts[static_cast<size_t>(lastDateColumn + 1)]->Value()))
      ++lastDateColumn;
    const bool textAbove = DescriptionsAboveRows(table, g1);
    QString above;  // the description printed over the row to come
    const bool undatedTable = !HoldsDatedLine(table, g1);
    // The running balance of the row above, where it printed one: an amount whose digits are
    // in doubt reads where the step between the two balances confirms it.
    double balanceAbove = 0;
    bool hasBalanceAbove = false;
    for (size_t rowIndex = 0; rowIndex < table.Lines.size(); ++rowIndex) {
      const TLine* row = table.Lines[rowIndex];
      if (textAbove && rowIndex == 0) {
        above = row->Texts[static_cast<size_t>(g1.description)]->Value();
        continue;
      }
      const size_t partIndex = PartAt(parts, rowPlaces[rowIndex]);
      // Lines of money without a date of their own under the line that closes the account
      // after its rows (a block of savings, deposits or securities held) sum up what the
      // account holds: no transactions, however they would borrow the last row's date.
      if (undatedTable && lastKept[partIndex].Page >= 0 && HoldsMoney(*row, g1) &&
          std::any_of(FClosingsAt.begin(), FClosingsAt.end(), [&](const TBalanceAt& c) {
            return lastKept[partIndex] < c.Place && c.Place < rowPlaces[rowIndex] &&
                   PartAt(parts, c.Place) == partIndex;
          }))
        continue;
      TStatementPart& part = parts[partIndex];
      TParsedAccount* account = part.Account;
      // Every kept row of the account, for the check against the balances it prints; the
      // running balance goes on from table to table (a table a page).
      std::vector<TBalanceRow>& balanceRows = part.Rows;
      TParsedTransaction* T = TParsedTransaction::Create(*account);
      TParsedTransaction* T2 = nullptr;
      TParsedTransaction* T3 = nullptr;
      bool artificial = false;
      QString otherOrderDate;  // a date of the row that reads only in the other day-month order
      QString oddDecimals;     // an amount of the row printed with other than the statement's two decimals
      QString shapeDoubt;      // an amount of the row whose digits a number printed against it may hold
      int doubtColumn = -1;
      // The amount in the currency paid and that currency's code, as printed.
      QString original, originalCurrency;
      for (size_t jj = 0; jj < row->Texts.size(); ++jj) {
        const int j = static_cast<int>(jj);
        const TTextElement* e = row->Texts[jj];
        const QString& text = e->Value();
        // Only the date columns are read as dates; converting every cell would cost a date
        // conversion each.
        TDateTime dv = (j == g1.date || j == g1.post) ? e->DateValue() : 0;
        if (After0(dv) && otherOrderDate.isEmpty() && ReadsOnlyInOtherOrder(Trim(text), dateOrders)) {
          otherOrderDate = Trim(text);
          dv = 0;
        }
        if (twoDecimals && oddDecimals.isEmpty() && (j == g1.debit || j == g1.credit || j == g1.amount) &&
            e->isAmount())
          if (const int decimals = PrintedDecimals(text); decimals > 0 && decimals != 2) oddDecimals = Trim(text);
        if (twoDecimals && shapeDoubt.isEmpty() && (j == g1.debit || j == g1.credit || j == g1.amount) &&
            e->isAmount() && BreaksGroupShape(Trim(text), groupsThousands)) {
          shapeDoubt = Trim(text);
          doubtColumn = j;
        }
        if (j == g1.date) {
          if (!After0(dv) && !After0(T->Date())) {
            T->SetDate(lastDate);
            artificial = true;
          }
          if (After0(dv)) {
            T->SetDate(dv);
            lastDate = T->Date();
            artificial = e->IsArtificial();
          }
        } else if (j == g1.post) {
          if (After0(dv)) {
            T->SetDate(dv);
            lastDate = T->Date();
            artificial = e->IsArtificial();
          }
        } else if (j == g1.debit) {
          if (e->isAmount()) T->SetAmountOut(std::fabs(CellAmount(text, groupMark, threeMark)));
        } else if (j == g1.credit) {
          if (e->isAmount()) T->SetAmountIn(std::fabs(CellAmount(text, groupMark, threeMark)));
        } else if (j == g1.amount) {
          if (e->isAmount()) {
            const double x =
                amountRead[rowIndex] ? amountValues[rowIndex] : CellAmount(text, groupMark, threeMark);
            T->SetAmount(SignedAmount(table, card, x, text));
          }
        } else if (j == g1.check) {
          int p = text.indexOf(u'^') + 1;
          const int q = text.indexOf(u'*') + 1;
          if (p > 0 && p < q) p = q;
          if (p < 1) {
            T->SetCheckNum(StripSpecialCharacters(text));
          } else {
            T->SetRawMemo(Trim(T->RawMemo() + u' ' + text.mid(p)));
            T->SetCheckNum(StripSpecialCharacters(text.left(p - 1)));
          }
        } else if (j == g1.description) {
          // Where descriptions stand above their rows, the text joined to this row is the next
          // row's, and this row's is the one kept from the line above.
          const QString own = textAbove ? std::exchange(above, text) : text;
          QString memo = T->RawMemo();
          if (!memo.isEmpty()) memo += u' ';
          T->SetRawMemo(memo + StripPaymentPhrasesKeepingTrailingDate(WithoutExchangeLine(own)));
          if (T->CheckNum().isEmpty()) T->SetCheckNum(ExtractCheckNumber(T->RawMemo()));
        } else if (j == g1.reference) {
          T->SetReference2(text);
          if (T->CheckNum().isEmpty()) T->SetCheckNum(ExtractCheckNumber(T->RawMemo()));
        } else if (j == g1.type) {
          bool sign = false;
          const QString marker = AnsiUpperCase(Trim(text));
          if (!table.MarkerOut.isEmpty() && (marker == table.MarkerOut || marker == table.MarkerIn)) {
            // A marker its column's title named: the sign only.
            T->SetTransactionType(marker == table.MarkerOut ? 1 : 2);
            sign = true;
          } else if (marker == u"+" || marker == u"-") {
            // A plus or a minus in the sign column, whatever markers its title names.
            T->SetTransactionType(marker == u"-" ? 1 : 2);
            sign = true;
          } else if (!text.isEmpty()) {
            if (MatchWhole(text, DebitTypeWords()))
              T->SetTransactionType(1);
            else if (MatchWhole(text, CreditTypeWords()))
              T->SetTransactionType(2);
            // A marker of a sign column ("DR", "C", "Af") gives the sign only; a type word
            // ("DIRECT DEBIT", "CREDIT") also tells what the transaction was.
            sign = T->TransactionType() != 0 && AmountMark(QStringLiteral("0 ") + text) != 0;
          }
          if (!sign) T->SetTransType(text);
        } else if (j == g1.balance) {
          // A balance marked in credit or in debit ("1,234.56 Cr") is on the side it names;
          // an unmarked one follows the table's sign.
          const double x = CellAmount(text, groupMark, threeMark);
          const int mark = AmountMark(text);
          T->SetBalance(mark != 0 ? mark * std::fabs(x) : table.reversed ? -x : x);
        } else if (j == g1.original) {
          original = Trim(text);
        } else if (g1.original >= 0 && j > g1.original && originalCurrency.isEmpty() &&
                   IsCurrencyWord(text.section(u' ', 0, 0, QString::SectionSkipEmpty))) {
          // The code of the currency paid, in a column of its own after that amount (or run
          // together with the rate beside it: "CHF 0,9415").
          originalCurrency = text.section(u' ', 0, 0, QString::SectionSkipEmpty);
        }
        auto readOther = [&](const TOtherGroup& g, TParsedTransaction*& t, const char* trace) {
          if (!t) t = TParsedTransaction::Create(*account);
          if (j == g.date) {
            TDateTime d = 0;
            if (TDateHelper::ConvertDate(text, d, 0)) t->SetDate(d);
          } else if (j == g.amount) {
            double x = TAmountHelper::ConvertAmount(text);
            if (table.debits) x = -std::fabs(x);
            t->SetAmount(x);
          } else if (j == g.check) {
            t->SetCheckNum(StripSpecialCharacters(text));
          } else if (j == g.description) {
            t->SetRawMemo(text);
            if (t->CheckNum().isEmpty()) t->SetCheckNum(ExtractCheckNumber(t->RawMemo()));
          } else if (j == g.reference) {
            t->SetReference2(text);
            Log(QString::fromLatin1(trace) + text);
          } else if (j == g.type) {
            t->SetTransType(text);
          }
        };
        if (useSecond) readOther(g2, T2, "Reference2:");
        if (useThird) readOther(g3, T3, "Reference3:");
      }

      // The posting date is the transaction's date whichever of the two date columns comes
      // first (Post Date | Value Date as well as Trans Date | Post Date).
      if (g1.post >= 0 && g1.post < static_cast<int>(row->Texts.size())) {
        const TTextElement* p = row->Texts[static_cast<size_t>(g1.post)];
        const TDateTime dv = ReadsOnlyInOtherOrder(Trim(p->Value()), dateOrders) ? 0 : p->DateValue();
        if (After0(dv)) {
          T->SetDate(dv);
          lastDate = T->Date();
          artificial = p->IsArtificial();
        }
      }
      // The amount in the currency paid goes with the memo, after the text and its reference:
      // the amount booked is the transaction.
      if (!original.isEmpty()) {
        const QString paid = originalCurrency.isEmpty() || original.contains(originalCurrency)
                                 ? original
                                 : original + u' ' + originalCurrency;
        T->SetReference2(Trim(T->Reference2() + u' ' + paid));
      }
      const bool balancePrinted = g1.balance >= 0 && g1.balance < static_cast<int>(row->Texts.size()) &&
                                  row->Texts[static_cast<size_t>(g1.balance)]->isAmount();
      // The step between the printed balances chooses among the readings of an amount in
      // doubt, and confirms the one reading of an amount whose leading group is plain; with
      // no step for several readings, or none or more than one that fits it, the row is
      // listed as unreadable rather than read at an amount the statement may not state.
      if (!shapeDoubt.isEmpty() && oddDecimals.isEmpty()) {
        std::vector<TDoubtfulReading> fits = DoubtfulReadings(shapeDoubt);
        if (balancePrinted && hasBalanceAbove) {
          const double step = std::fabs(T->Balance() - balanceAbove);
          std::erase_if(fits, [step](const TDoubtfulReading& r) { return std::fabs(step - r.Value) >= 0.005; });
        } else if (fits.size() > 1) {
          fits.clear();
        }
        if (fits.size() != 1) {
          oddDecimals = shapeDoubt;
        } else {
          const double x = fits.front().Value;
          if (doubtColumn == g1.debit)
            T->SetAmountOut(x);
          else if (doubtColumn == g1.credit)
            T->SetAmountIn(x);
          else
            T->SetAmount(T->Amount() < 0 ? -x : x);
          // The number's digits go to its own column, where the table has one.
          if (g1.reference >= 0) T->SetReference2(Trim(T->Reference2() + u' ' + fits.front().Number));
        }
      }
      if (balancePrinted) {
        balanceAbove = T->Balance();
        hasBalanceAbove = true;
      }
      if (balanceSteps) ReadBalanceStep(*T, *row, g1.balance, trails[partIndex]);
      const QString m = T->RawMemo() + T->CheckNum();
      // What of the row does not read where it is a transaction that cannot be read: it is
      // listed with its place and its value, never written.
      QString unreadWhat, unreadValue;
      // A row with its date and its description whose debit, credit or amount cell holds what
      // was printed as an amount but does not read as one: read as no amount, it would be
      // dropped and give its description to the row above. A balance or total line stays no
      // row.
      if (T->Amount() == 0 && After0(T->Date()) && !m.isEmpty() && UnreadAmountColumn(*row, table, g1) &&
          !(MatchContains(m, BalanceTotalPhrases()) && !MatchContains(m, BalanceExceptionWords())) &&
          !BalanceLineWords(*row, g1.description) && !MatchWhole(m, TotalRowWords())) {
        unreadWhat = QStringLiteral("amount");
        unreadValue = row->UnreadAmount;
      }
      // Two rows whose amounts stand over each other in one column were read as one: either
      // amount alone would be a row the statement does not state.
      if (unreadWhat.isEmpty() && !row->CrowdedAmounts.isEmpty() && After0(T->Date())) {
        unreadWhat = QStringLiteral("amount");
        unreadValue = row->CrowdedAmounts;
      }
      // "12,3" among amounts printed with two decimals lost a digit: read as 12.30 it would
      // be a sum the statement does not state.
      if (unreadWhat.isEmpty() && !oddDecimals.isEmpty() && After0(T->Date()) &&
          !(MatchContains(m, BalanceTotalPhrases()) && !MatchContains(m, BalanceExceptionWords())) &&
          !BalanceLineWords(*row, g1.description) && !MatchWhole(m, TotalRowWords())) {
        unreadWhat = QStringLiteral("amount");
        unreadValue = oddDecimals;
      }
      if (unreadWhat.isEmpty() && previous && T->Amount() == 0 && After0(T->Date()) &&
          !T->RawMemo().isEmpty() && !MatchStarts(T->RawMemo(), BalanceTotalPhrases()) &&
          !IsExchangeLine(T->RawMemo()))
        previous->SetRawMemo(previous->RawMemo() + u' ' + T->RawMemo());
      bool drop = T->Amount() == 0;
      drop = drop || (MatchContains(m, BalanceTotalPhrases()) && !MatchContains(m, BalanceExceptionWords()) &&
                      (artificial || MatchStarts(T->RawMemo(), BalanceTotalPhrases())));
      drop = drop || BalanceLineWords(*row, g1.description);
      // An undated line of a total word alone ("Summe -100,00", "Page total") is a table's or
      // a page's total unless the balances add up only with it.
      const bool totalAlone = !drop && artificial && T->Amount() != 0 && After0(T->Date()) &&
                              MatchWhole(m, TotalRowWords()) && !MatchWhole(m, TV_KEYWORDS(u"NIL", u"LESSTHAN"));
      drop = drop || (MatchWhole(m, TotalRowWords()) && !totalAlone);
      // An undated line that begins with a total word and states the sum of the rows above
      // it (or of their money out or in) totals them: a purchase at a station named "Total"
      // printed under another of its day keeps its own amount.
      bool totalLine = false;
      if (!drop && artificial && StartsWithTotalWord(T->RawMemo()) &&
          (sums.Stated(T->Amount()) || part.Kept.Stated(T->Amount()))) {
        Log(QStringLiteral("total line: ") + T->RawMemo());
        drop = true;
        sums = TRowSums();
      } else if (!drop && artificial && T->Amount() != 0 && After0(T->Date()) &&
                 (totalAlone || BareTotalLine(T->RawMemo()))) {
        // Its words make it no transaction, its amount does not: the balances decide, and
        // where they cannot it is listed rather than written or dropped.
        Log(QStringLiteral("total line of no sum: ") + T->RawMemo());
        totalLine = true;
        int page = 0, line = 0;
        RowPlaceOnPage(rowPlaces[rowIndex].Page, row->Top, page, line);
        totalPlaces.emplace(T, std::make_pair(page, line));
      }
      drop = drop || (artificial && m.isEmpty());
      // A row with its amount and its description, no balance or total, that begins with a
      // date that does not read (in either date column of a table with two), and no row
      // dated before it to lend it a date.
      if (unreadWhat.isEmpty() && !drop && !After0(T->Date()) && g1.date >= 0) {
        if (const QString date = DamagedDate(*row, firstDateColumn, lastDateColumn); !date.isEmpty()) {
          unreadWhat = QStringLiteral("date");
          unreadValue = date;
        }
      }
      // A row dated "02.13.2024" among dates printed day first: its date is damaged, and read
      // the other way round it would be a day the statement does not mean.
      if (unreadWhat.isEmpty() && !drop && !otherOrderDate.isEmpty()) {
        unreadWhat = QStringLiteral("date");
        unreadValue = otherOrderDate;
      }
      drop = drop || !After0(T->Date());
      if (!unreadWhat.isEmpty()) {
        int page = 0, line = 0;
        RowPlaceOnPage(rowPlaces[rowIndex].Page, row->Top, page, line);
        MarkUnreadable(*T, unreadWhat, unreadValue, page, line);
        transactions.push_back(T);
        // A line of more description under it is its own, not the row's above.
        previous = T;
        // The balances printed around it cannot be checked without its amount.
        TBalanceRow unread;
        unread.Transaction = T;
        unread.Unread = true;
        balanceRows.push_back(unread);
      } else if (drop) {
        TParsedTransaction::Free(T);
      } else {
        if (T->TransactionType() == 1) T->SetAmount(-std::fabs(T->Amount()));
        if (T->TransactionType() == 2) T->SetAmount(std::fabs(T->Amount()));
        CompleteKept(*T);
        if (After0(table.fromdate) && After0(table.todate)) {
          TDateTime d = T->Date();
          if (MonthOf(d) >= MonthOf(table.fromdate)) MoveToYear(d, YearOf(table.fromdate));
          if (MonthOf(table.todate) >= MonthOf(d)) MoveToYear(d, YearOf(table.todate));
          if (d != T->Date()) T->SetDate(d);
        }
        T->SetRawMemo(T->RawMemo());
        transactions.push_back(T);
        previous = T;
        lastKept[partIndex] = rowPlaces[rowIndex];
        if (!totalLine) {
          sums.Add(T->Amount());
          part.Kept.Add(T->Amount());
        }
        TBalanceRow checked;
        checked.Transaction = T;
        checked.TotalLine = totalLine;
        checked.TotalAlone = totalLine && totalAlone;
        checked.HasBalance = g1.balance >= 0 && g1.balance < static_cast<int>(row->Texts.size()) &&
                             row->Texts[static_cast<size_t>(g1.balance)]->isAmount();
        checked.SignOpen = signsOpen && T->TransactionType() == 0 &&
                           g1.amount < static_cast<int>(row->Texts.size()) &&
                           AmountMark(row->Texts[static_cast<size_t>(g1.amount)]->Value()) == 0;
        checked.SignByCard = card && table.reversed && !table.debits && !table.credits &&
                             T->TransactionType() == 0 && g1.amount >= 0 &&
                             g1.amount < static_cast<int>(row->Texts.size()) &&
                             UnmarkedAmount(*row->Texts[static_cast<size_t>(g1.amount)]);
        balanceRows.push_back(checked);
      }
      for (TParsedTransaction* other : {T2, T3}) {
        if (!other) continue;
        if (other->Amount() != 0 && After0(other->Date())) {
          CompleteKept(*other);
          transactions.push_back(other);
        } else {
          TParsedTransaction::Free(other);
        }
      }
    }
  }
  for (TStatementPart& part : parts) ReadFromHolderSide(part);
  std::unordered_set<TParsedTransaction*> left;
  for (TStatementPart& part : parts) {
    CheckAgainstBalances(part.Rows, part.Frame);
    for (const TBalanceRow& r : part.Rows) {
      if (r.Left) {
        left.insert(r.Transaction);
      } else if (r.TotalLine) {
        const auto [page, line] = totalPlaces.at(r.Transaction);
        MarkUnreadable(
            *r.Transaction, QStringLiteral("total line"),
            r.Transaction->RawMemo() + u' ' + QString::number(std::fabs(r.Transaction->Amount()), 'f', 2),
            page, line);
        r.Transaction->AddUnreadable(QStringLiteral("the sum of no rows above it"));
      }
    }
  }
  if (!left.empty()) {
    // Only this statement's rows are left out: the caller's list may hold other files' too.
    std::erase_if(transactions, [&left](TParsedTransaction* t) { return left.count(t) != 0; });
    TParsedTransaction::FreeAll(std::vector<TParsedTransaction*>(left.begin(), left.end()));
  }
  // The account widened its range with each date as it was first read; dates moved into
  // the statement's year since, and rows read and then dropped, must not stay in it.
  for (TStatementPart& part : parts) part.Account->RefreshMinMaxDate();
}

void TPDFStatementParser::TakeDatedBalances(TStatementPart& part, const TFilePlace& from,
                                            const TFilePlace& to) const {
  if (FDatedAt.empty() || (part.Frame.OpeningFound && part.Frame.ClosingFound)) return;
  bool any = false;
  TFilePlace first{1 << 30, 0}, last{0, 0};
  for (const std::unique_ptr<TCompleteTable>& t : CompleteTables) {
    if (t->skip) continue;
    for (const TFilePlace& at : RowPlaces(*t)) {
      if (at < from || !(at < to)) continue;
      // A balance line the table search took for a row is left out of the transactions.
      const bool balanceLine = std::any_of(FDatedAt.begin(), FDatedAt.end(), [&at](const TBalanceAt& b) {
        return b.Place.Page == at.Page && std::abs(b.Place.Top - at.Top) < 3;
      });
      if (balanceLine) continue;
      any = true;
      if (at < first) first = at;
      if (last < at) last = at;
    }
  }
  if (!any) return;
  const TBalanceAt* opening = nullptr;
  const TBalanceAt* closing = nullptr;
  for (const TBalanceAt& b : FDatedAt) {
    if (b.Place < from || !(b.Place < to)) continue;
    if (b.Place < first && !opening) opening = &b;
    if (last < b.Place) closing = &b;
  }
  if (opening && !part.Frame.OpeningFound) {
    part.Frame.OpeningFound = true;
    part.Frame.Opening = opening->Balance.AccountBalance(part.Card);
  }
  if (closing && !part.Frame.ClosingFound) {
    part.Frame.ClosingFound = true;
    part.Frame.Closing = closing->Balance.AccountBalance(part.Card);
  }
}

size_t TPDFStatementParser::PartAt(const std::vector<TStatementPart>& parts, const TFilePlace& at) {
  // The part named last before the place; what stands before any name goes with the first.
  size_t found = 0;
  TFilePlace best{-1, 0};
  for (size_t k = 0; k < parts.size(); ++k)
    for (const TFilePlace& from : parts[k].Starts)
      if (from < at && best < from) {
        best = from;
        found = k;
      }
  return found;
}

std::vector<TPDFStatementParser::TStatementPart> TPDFStatementParser::StatementParts() {
  const bool statementCard = StatementType == stCreditCard;
  // The accounts named where a table with rows starts after them, before another account is
  // named: a number printed inside a table's rows ("TRANSFER TO ACCOUNT 12345678") owns no
  // table and names no statement.
  std::stable_sort(FAccountMarks.begin(), FAccountMarks.end(),
                   [](const TAccountMark& a, const TAccountMark& b) { return a.Place < b.Place; });
  std::vector<const TAccountMark*> owners;
  if (FAccountMarks.size() > 1) {
    for (const std::unique_ptr<TCompleteTable>& t : CompleteTables) {
      if (t->skip) continue;
      size_t m = 0;
      for (const TFilePlace& at : RowPlaces(*t)) {
        // Marks and rows both run in reading order.
        while (m < FAccountMarks.size() && FAccountMarks[m].Place < at) ++m;
        const TAccountMark* owner = m > 0 ? &FAccountMarks[m - 1] : nullptr;
        if (owner && std::find(owners.begin(), owners.end(), owner) == owners.end()) owners.push_back(owner);
      }
    }
  }
  QStringList ids;
  for (const TAccountMark* m : owners)
    if (!ids.contains(m->Id)) ids << m->Id;
  std::vector<TStatementPart> parts;
  if (ids.size() < 2) {
    TStatementPart one;
    one.Account =
        TParsedAccount::FindOrCreateAccount(TParsedAccount::GetAccountLabel(QString(), QString(), QString()));
    one.Card = statementCard;
    one.Frame.OpeningFound = FOpeningBalanceFound;
    one.Frame.Opening = FOpeningBalance.AccountBalance(one.Card);
    one.Frame.ClosingFound = FClosingBalanceFound;
    one.Frame.Closing = FClosingBalance.AccountBalance(one.Card);
    // A statement that closes every page with a balance closes with the last page's.
    if (!FClosingsAt.empty()) {
      one.Frame.ClosingFound = true;
      one.Frame.Closing = FClosingsAt.back().Balance.AccountBalance(one.Card);
    }
    TakeDatedBalances(one, {0, 0}, {1 << 30, 0});
    parts.push_back(std::move(one));
    return parts;
  }
  bool anyCard = false;
  for (const TAccountMark* m : owners) anyCard = anyCard || m->Card;
  for (const QString& id : ids) {
    TStatementPart part;
    part.Account =
        TParsedAccount::FindOrCreateAccount(TParsedAccount::GetAccountLabel(QString(), id, QString()));
    part.Account->SetAccountID(id);
    for (const TAccountMark* m : owners)
      if (m->Id == id) {
        part.Starts.push_back(m->Place);
        part.Card = part.Card || m->Card;
      }
    // Where no account is named as a card, the statement's own type holds for every part.
    if (!anyCard) part.Card = statementCard;
    if (!part.Card) part.Account->SetAccountRawType(QStringLiteral("CHECKING"));
    parts.push_back(std::move(part));
  }
  // Each part's balances are those printed from where it is named to where the next
  // account is: the first opening and the last closing balance.
  for (TStatementPart& part : parts) {
    for (const TFilePlace& from : part.Starts) {
      TFilePlace to{1 << 30, 0};
      for (const TAccountMark* m : owners)
        if (from < m->Place && m->Place < to && m->Id != part.Account->AccountID()) to = m->Place;
      for (const TBalanceAt& b : FOpeningsAt)
        if (!part.Frame.OpeningFound && !(b.Place < from) && b.Place < to) {
          part.Frame.OpeningFound = true;
          part.Frame.Opening = b.Balance.AccountBalance(part.Card);
        }
      for (const TBalanceAt& b : FClosingsAt)
        if (!(b.Place < from) && b.Place < to) {
          part.Frame.ClosingFound = true;
          part.Frame.Closing = b.Balance.AccountBalance(part.Card);
        }
      TakeDatedBalances(part, from, to);
    }
  }
  return parts;
}
