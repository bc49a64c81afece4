#include "pdf/tables/closingbalance.h"

#include "pdf/tables/accountsections.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "pdf/tables/tablelists.h"
#include "statement/text/amounthelper.h"
#include "statement/text/titlewords.h"

namespace {

const QString& PrintedClosingPhrases();

// The phrases that name the balance at the end of the statement period, in the languages
// the program ships: the statement lines' own, and the rows of the shared title table that
// close a delimited statement ("Saldo neu", "End balance"), so the two readers know the same.
const QString& ClosingBalancePhrases() {
  static const QString list = JoinLists({PrintedClosingPhrases(), TitleList(TTitleList::ClosingBalanceRow)});
  return list;
}

const QString& PrintedClosingPhrases() {
  return TV_KEYWORDS(u"NEW BALANCE", u"CLOSING BALANCE", u"ENDING BALANCE", u"STATEMENT BALANCE",
        u"NEUER KONTOSTAND", u"NEUER SALDO", u"ENDSALDO", u"NOUVEAU SOLDE", u"SOLDE FINAL", u"SALDO FINAL",
        u"SALDO FINALE", u"SALDO DI CHIUSURA", u"NIEUW SALDO", u"EINDSALDO", u"SALDO KOŃCOWE",
        u"SALDO KONCOWE", u"SALDO ATUAL", u"ИСХОДЯЩИЙ ОСТАТОК", u"ВИХІДНИЙ ЗАЛИШОК",
        u"UTGÅENDE SALDO", u"LOPPUSALDO", u"SCHLUSSSALDO", u"KONTOSTAND PER", u"KONTOSTAND NEU",
        u"SOLDE DE CLÔTURE", u"SOLDE DE CLOTURE", u"SALDO CONTABILE FINALE", u"SALDO FINALE CONTABILE",
        // the balance the last page carries forward is the one the statement closes on
        u"BALANCE CARRIED FORWARD",
        // the new balance of a card bill
        u"NUOVO SALDO", u"NUEVO SALDO", u"SALDO PENDIENTE", u"NOVO SALDO", u"NYTT SALDO", u"ZADŁUŻENIE NA KONIEC OKRESU",
        u"ZADLUZENIE NA KONIEC OKRESU");
}

bool ThousandsGroup(const QString& w) {
  if (w.isEmpty() || w.size() > 3) return false;
  for (QChar c : w)
    if (!c.isDigit()) return false;
  return true;
}

// The side a printed balance is on, from a marker after the amount ("1,234.56 CR",
// "1,234.56 (Dr)", "1,234.56Cr."): +1 in credit, -1 in debit, 0 when unmarked.
int BalanceMark(const QString& word) {
  QString w = word.toUpper();
  w.remove(u'(');
  w.remove(u')');
  w.remove(u'.');
  if (w.endsWith(QStringLiteral("CR"))) return 1;
  if (w.endsWith(QStringLiteral("DR"))) return -1;
  return 0;
}

// The amount as printed without its marker; the amount recogniser would read either marker
// as a minus sign.
bool MarkedAmount(const QString& word, double& value, int& mark) {
  mark = BalanceMark(word);
  if (!TAmountHelper::TryConvertAmount(word, value)) return false;
  if (mark != 0) value = std::abs(value);
  return true;
}

// The last blank-separated word of s that reads as an amount, with the groups of digits
// before it where thousands are set apart by blanks (2 356,54), and the marker after it.
// A year written after the phrase ("Closing balance as of Dec 31, 2024"): four digits
// without a separator, which no printed balance has.
bool LooksLikeYear(const QString& w) {
  if (w.size() != 4) return false;
  for (const QChar c : w)
    if (!c.isDigit()) return false;
  const int y = w.toInt();
  return y >= 1900 && y <= 2100;
}

bool LastAmount(const QString& s, double& value, int& mark) {
  const QStringList words = s.split(u' ', Qt::SkipEmptyParts);
  for (qsizetype k = words.size() - 1; k > 0; --k) {
    // The phrase ends on a date: the balance is printed after it, in an element of its own.
    if (LooksLikeYear(words[k])) return false;
    if (!TAmountHelper::isThisAmount(words[k])) continue;
    QString amount = words[k];
    for (qsizetype g = k - 1; g > 0 && ThousandsGroup(words[g]); --g) amount = words[g] + amount;
    if (!MarkedAmount(amount, value, mark)) return false;
    if (mark == 0 && k + 1 < words.size()) mark = BalanceMark(words[k + 1]);
    return true;
  }
  return false;
}

// The same for the balance the period starts from, with the shared table's opening rows.
const QString& PrintedOpeningPhrases();
const QString& OpeningBalancePhrases() {
  static const QString list = JoinLists({PrintedOpeningPhrases(), TitleList(TTitleList::OpeningBalanceRow)});
  return list;
}

const QString& PrintedOpeningPhrases() {
  return TV_KEYWORDS(u"BEGINNING BALANCE", u"OPENING BALANCE", u"PREVIOUS BALANCE", u"BALANCE FORWARD",
                     u"ALTER KONTOSTAND", u"ALTER SALDO", u"ANCIEN SOLDE", u"SALDO ANTERIOR",
                     u"SALDO INICIAL", u"SALDO INIZIALE", u"OUD SALDO", u"BEGINSALDO", u"SALDO POCZATKOWE",
                     u"SALDO POCZĄTKOWE", u"ВХОДЯЩИЙ ОСТАТОК", u"ВХІДНИЙ ЗАЛИШОК", u"INNGÅENDE SALDO",
                     u"ALKUSALDO", u"SALDOVORTRAG", u"KONTOSTAND ALT", u"SALDO VORMONAT",
                     u"KONTOSTAND VORMONAT", u"VORTRAG VORMONAT", u"SALDO POPRZEDNI", u"SALDO POPRZEDNIE",
                     u"SALDO ANTERIORE", u"SOLDE INITIAL", u"SOLDE DE DÉBUT", u"SOLDE DE DEBUT",
                     u"ОСТАТОК НА НАЧАЛО", u"ЗАЛИШОК НА ПОЧАТОК");
}

// The phrases that name a balance on a date, in the languages the program ships: the line
// says by its place, above the rows or under them, whether it opens or closes the period.
const QString& DatedBalancePhrases() {
  return TV_KEYWORDS(u"KONTOSTAND AM", u"SALDO AM", u"SOLDE AU", u"SOLDE CRÉDITEUR AU", u"SOLDE CREDITEUR AU",
                     u"SOLDE DÉBITEUR AU", u"SOLDE DEBITEUR AU", u"SALDO AL", u"SALDO DEL", u"SALDO PER",
                     u"SALDO EM", u"SALDO NA DZIEŃ", u"SALDO NA DZIEN", u"SALDO OP", u"SALDO PÅ",
                     u"BALANCE AS OF", u"BALANCE AS AT", u"BALANCE ON", u"ОСТАТОК НА", u"ЗАЛИШОК НА");
}

// "Solde débiteur au ...": a balance the line itself calls overdrawn.
const QString& DebitBalanceWords() { return TV_KEYWORDS(u"SOLDE DÉBITEUR", u"SOLDE DEBITEUR"); }

// The words a card bill names the amount owed with, in the languages the program ships: a
// line of these words alone closes the bill ("Całkowite zadłużenie 832,60", "Saldo deudor
// 238,65", "Sollsaldo 485,80").
const QString& DebtBalancePhrases() {
  return TV_KEYWORDS(u"ZADŁUŻENIE", u"ZADLUZENIE", u"CAŁKOWITE ZADŁUŻENIE", u"CALKOWITE ZADLUZENIE",
                     u"ЗАДОЛЖЕННОСТЬ", u"ОБЩАЯ ЗАДОЛЖЕННОСТЬ", u"ЗАБОРГОВАНІСТЬ", u"ЗАГАЛЬНА ЗАБОРГОВАНІСТЬ",
                     u"SALDO DEUDOR", u"SOLDE DÉBITEUR", u"SOLDE DEBITEUR", u"DEBIT BALANCE", u"SOLLSALDO",
                     u"NEUER SOLLSALDO", u"SALDO A DEBITO", u"SALDO DEBITORE", u"SALDO DEVEDOR",
                     // the amount to pay ("Att betala 2 625,00")
                     u"ATT BETALA", u"TOTALT ATT BETALA", u"Å BETALE", u"MAKSETTAVA",
                     // and in the other languages, where the bill sums its operations on a total
                     // line that is no balance ("Total des opérations") and debits the amount
                     // later ("Montant à débiter le 05/07/2025 142,25")
                     u"MONTANT À DÉBITER", u"MONTANT A DEBITER", u"SOLDE À PAYER", u"SOLDE A PAYER",
                     u"IMPORTE A PAGAR", u"IMPORTO DA PAGARE", u"MONTANTE A PAGAR", u"TOTAL A PAGAR",
                     u"ZU ZAHLENDER BETRAG", u"MONTANT À PAYER", u"MONTANT A PAYER", u"VALOR A PAGAR",
                     u"KWOTA DO ZAPŁATY", u"KWOTA DO ZAPLATY", u"DO ZAPŁATY", u"DO ZAPLATY", u"AMOUNT DUE",
                     u"TOTAL AMOUNT DUE", u"СУММА К ОПЛАТЕ", u"СУМА ДО СПЛАТИ", u"ZAHLBETRAG");
}

// The same words name the debt the bill opens with where the line says it is the earlier
// period's ("Saldo deudor anterior", "Задолженность на начало периода", "Sollsaldo Vormonat").
const QString& EarlierPeriodWords() {
  return TV_KEYWORDS(u"ANTERIOR", u"PRÉCÉDENT", u"PRECEDENT", u"PREVIOUS", u"PRIOR", u"VORMONAT",
                     u"VORPERIODE", u"POPRZEDNI", u"НА НАЧАЛО", u"НА ПОЧАТОК", u"ПРЕДЫДУЩ", u"ПОПЕРЕДН");
}

}  // namespace

// The balance the element at k prints with its phrase, or the next element on its line.
// anywhere: the phrase may stand inside the line ("Previous debit balance"), not only first.
static bool BalanceAt(const TPage& page, size_t k, const QString& phrases, TPrintedBalance& balance,
                      bool anywhere = false) {
  const auto& texts = page.Texts;
  const TTextElement& e = *texts[k];
  if (!e.isText() || !(anywhere ? MatchContains(e.Value(), phrases) : MatchStarts(e.Value(), phrases)))
    return false;
  if (LastAmount(e.Value(), balance.Value, balance.Mark)) return true;
  if (k + 1 < texts.size()) {
    const TTextElement& n = *texts[k + 1];
    auto onLine = [&e](const TTextElement& t) { return std::abs(t.Top - e.Top) * 2 < std::max(e.Height, 1); };
    if (n.isAmount() && onLine(n) && MarkedAmount(n.Value(), balance.Value, balance.Mark)) {
      if (balance.Mark == 0 && k + 2 < texts.size() && onLine(*texts[k + 2]))
        balance.Mark = BalanceMark(texts[k + 2]->Value());
      return true;
    }
  }
  return false;
}

static bool FindBalance(const TPage& page, const QString& phrases, TPrintedBalance& balance) {
  for (size_t k = 0; k < page.Texts.size(); ++k)
    if (BalanceAt(page, k, phrases, balance)) return true;
  return false;
}

// The amount owed a line names by a debt word, of this period: a debt is on the debit side
// whether or not a marker says so. A line that names its date is a dated balance, read with
// those.
static bool DebtClosingAt(const TPage& page, size_t k, TPrintedBalance& balance) {
  const QString& v = page.Texts[k]->Value();
  if (!page.Texts[k]->isText() || MatchContains(v, EarlierPeriodWords()) || MatchStarts(v, DatedBalancePhrases()))
    return false;
  if (!BalanceAt(page, k, DebtBalancePhrases(), balance)) return false;
  if (balance.Mark == 0) balance.Mark = -1;
  return true;
}

// The debt a card bill opens with: a debt word with a word of the earlier period, before
// or after it ("Saldo deudor anterior 610,00", "Previous debit balance 410.00").
static bool DebtOpeningAt(const TPage& page, size_t k, TPrintedBalance& balance) {
  const QString& v = page.Texts[k]->Value();
  if (!page.Texts[k]->isText() || !MatchContains(v, EarlierPeriodWords()) || MatchStarts(v, DatedBalancePhrases()))
    return false;
  if (!BalanceAt(page, k, DebtBalancePhrases(), balance, true)) return false;
  if (balance.Mark == 0) balance.Mark = -1;
  return true;
}

bool FindClosingBalance(const TPage& page, TPrintedBalance& balance) {
  if (FindBalance(page, ClosingBalancePhrases(), balance)) return true;
  for (size_t k = 0; k < page.Texts.size(); ++k)
    if (DebtClosingAt(page, k, balance)) return true;
  return false;
}

bool FindOpeningBalance(const TPage& page, TPrintedBalance& balance) {
  if (FindBalance(page, OpeningBalancePhrases(), balance)) return true;
  for (size_t k = 0; k < page.Texts.size(); ++k)
    if (DebtOpeningAt(page, k, balance)) return true;
  return false;
}

void FindBalancesAt(const TPage& page, int pageIndex, bool closing, std::vector<TBalanceAt>& balances) {
  const QString& phrases = closing ? ClosingBalancePhrases() : OpeningBalancePhrases();
  for (size_t k = 0; k < page.Texts.size(); ++k) {
    TBalanceAt b;
    if (!BalanceAt(page, k, phrases, b.Balance) &&
        !(closing ? DebtClosingAt(page, k, b.Balance) : DebtOpeningAt(page, k, b.Balance)))
      continue;
    b.Place = {pageIndex, page.Texts[k]->Top};
    balances.push_back(b);
  }
}

void FindDatedBalancesAt(const TPage& page, int pageIndex, std::vector<TBalanceAt>& balances) {
  for (size_t k = 0; k < page.Texts.size(); ++k) {
    TBalanceAt b;
    if (!BalanceAt(page, k, DatedBalancePhrases(), b.Balance)) continue;
    if (b.Balance.Mark == 0 && MatchStarts(page.Texts[k]->Value(), DebitBalanceWords())) b.Balance.Mark = -1;
    b.Place = {pageIndex, page.Texts[k]->Top};
    balances.push_back(b);
  }
}

double TPrintedBalance::AccountBalance(bool card) const {
  if (Mark > 0) return std::abs(Value);
  if (Mark < 0) return -std::abs(Value);
  // A card statement prints what the holder owes as a plain amount; card accounts give that
  // as a negative balance, and a balance printed negative is one in the holder's favour.
  return card ? -Value : Value;
}
