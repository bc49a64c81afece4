#include "pdf/tables/accountsections.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>

#include "pdf/tables/parserstate.h"
#include "pdf/tables/pdfstatementparser.h"
#include "pdf/tables/tablelists.h"

namespace {

// The words a statement names an account or a card by, in the languages the program ships,
// with the kinds of account printed before a number.
const QString& AccountNumberPhrases() {
  return TV_KEYWORDS(
      u"ACCOUNT NUMBER", u"ACCOUNT NO", u"KONTONUMMER", u"KONTO NR", u"IBAN", u"NUMERO DE COMPTE",
      u"NUMÉRO DE COMPTE", u"NUMERO DE CUENTA", u"NÚMERO DE CUENTA", u"NUMERO DI CONTO", u"NUMERO CONTO",
      u"REKENINGNUMMER", u"NUMER RACHUNKU", u"NÚMERO DA CONTA", u"NUMERO DA CONTA", u"НОМЕР СЧЕТА",
      u"НОМЕР РАХУНКУ", u"CARD NUMBER", u"KARTENNUMMER", u"NUMERO DE TARJETA", u"NÚMERO DE TARJETA",
      u"NUMÉRO DE CARTE", u"CHECKING ACCOUNT", u"SAVINGS ACCOUNT", u"CURRENT ACCOUNT", u"CREDIT CARD ACCOUNT",
      u"GIROKONTO", u"SPARKONTO", u"TAGESGELDKONTO", u"KREDITKARTE", u"COMPTE COURANT", u"COMPTE EPARGNE",
      u"COMPTE ÉPARGNE", u"CUENTA CORRIENTE", u"CUENTA DE AHORRO", u"CONTO CORRENTE", u"BETAALREKENING",
      u"SPAARREKENING", u"RACHUNEK BIEŻĄCY", u"CONTA CORRENTE",
      // savings accounts and the numbers of the remaining languages
      u"LIVRET", u"COMPTE SUR LIVRET", u"CONTO DEPOSITO", u"LIBRETTO DI RISPARMIO", u"CONTA POUPANÇA",
      u"CONTA POUPANCA", u"RACHUNEK OSZCZĘDNOŚCIOWY", u"KONTO OSZCZĘDNOŚCIOWE", u"PRIVATKONTO", u"LÖNEKONTO",
      u"KORTNUMMER", u"NUMER KARTY", u"NUMERO CARTA", u"NÚMERO DO CARTÃO", u"ТЕКУЩИЙ СЧЕТ",
      u"СБЕРЕГАТЕЛЬНЫЙ СЧЕТ", u"ПОТОЧНИЙ РАХУНОК", u"ОЩАДНИЙ РАХУНОК",
      // Russian prints "ё" as often as "е"; Portugal names the current account "à ordem"
      u"ТЕКУЩИЙ СЧЁТ", u"СБЕРЕГАТЕЛЬНЫЙ СЧЁТ", u"НОМЕР СЧЁТА", u"CONTA À ORDEM", u"CONTA A ORDEM",
      u"CONTA DE DEPÓSITOS À ORDEM",
      // savings and deposit accounts named by a shorter kind before their number ("Cuenta
      // ahorro ES12 ...", "Conto risparmio IT60 ...", "Deposit account 12-3456-...")
      u"CUENTA AHORRO", u"CUENTA AHORROS", u"CUENTA DE AHORROS", u"CUENTA NÓMINA", u"CUENTA NOMINA",
      u"CONTO RISPARMIO", u"CONTO DI RISPARMIO", u"DEPOSIT ACCOUNT", u"TAGESGELD", u"FESTGELDKONTO",
      u"COMPTE D'ÉPARGNE", u"COMPTE D'EPARGNE", u"CONTA DE POUPANÇA", u"CONTA DE POUPANCA",
      u"RACHUNEK OSZCZEDNOSCIOWY", u"KONTO OSZCZEDNOSCIOWE", u"НАКОПИТЕЛЬНЫЙ СЧЕТ", u"НАКОПИТЕЛЬНЫЙ СЧЁТ",
      u"ДЕПОЗИТНЫЙ СЧЕТ", u"ДЕПОЗИТНЫЙ СЧЁТ", u"ДЕПОЗИТНИЙ РАХУНОК", u"НАКОПИЧУВАЛЬНИЙ РАХУНОК",
      // the cheque account of France and Canada, written with and without its accent and "de"
      u"COMPTE CHÈQUES", u"COMPTE CHEQUES", u"COMPTE DE CHÈQUES", u"COMPTE DE CHEQUES", u"CHEQUING ACCOUNT",
      // a card named by its kind before its number, as an account beside it is
      u"TARJETA DE CRÉDITO", u"TARJETA DE CREDITO", u"CARTE DE CRÉDIT", u"CARTE DE CREDIT",
      u"CARTA DI CREDITO", u"KARTA KREDYTOWA", u"CARTÃO DE CRÉDITO", u"CARTAO DE CREDITO", u"КРЕДИТНАЯ КАРТА",
      u"КРЕДИТНА КАРТКА");
}

// The phrases among those that name a card's number.
const QString& CardNumberPhrases() {
  return TV_KEYWORDS(u"CARD NUMBER", u"KARTENNUMMER", u"NUMERO DE TARJETA", u"NÚMERO DE TARJETA",
                     u"NUMÉRO DE CARTE", u"CREDIT CARD ACCOUNT", u"KREDITKARTE", u"KORTNUMMER", u"NUMER KARTY",
                     u"NUMERO CARTA", u"NÚMERO DO CARTÃO", u"TARJETA DE CRÉDITO", u"TARJETA DE CREDITO",
                     u"CARTE DE CRÉDIT", u"CARTE DE CREDIT", u"CARTA DI CREDITO", u"KARTA KREDYTOWA",
                     u"CARTÃO DE CRÉDITO", u"CARTAO DE CREDITO", u"КРЕДИТНАЯ КАРТА", u"КРЕДИТНА КАРТКА");
}

// The longest id a written statement carries (its ACCTID).
constexpr qsizetype kLongestAccountId = 22;

int DigitsIn(const QString& w) {
  return static_cast<int>(std::count_if(w.begin(), w.end(), [](QChar c) { return c.isDigit(); }));
}

// A word of an account number: digits, letters of an IBAN's country or a mask, dashes.
bool NumberWord(const QString& w) {
  for (const QChar c : w)
    if (!c.isLetterOrNumber() && c != u'-' && c != u'*' && c != u'/') return false;
  return DigitsIn(w) > 0 || std::all_of(w.begin(), w.end(), [](QChar c) { return c == u'X' || c == u'*'; });
}

// The number after the words that name it: the first word with a digit or a mask and the
// number words after it, joined ("DE89 3704 0044 0532 0130 00", "4111 XXXX XXXX 1234").
QString NumberAfter(const QStringList& words) {
  qsizetype k = 0;
  while (k < words.size() && !NumberWord(words[k])) ++k;
  QString id;
  for (; k < words.size() && NumberWord(words[k]); ++k) id += words[k];
  if (DigitsIn(id) < 4) return QString();
  // An IBAN longer than the 22 characters a statement's id can hold (Spain's, France's,
  // Italy's) is written as the national account number inside it, after its country code
  // and check digits: an id the file cannot carry would stop the whole conversion.
  static const QRegularExpression iban(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]+$"));
  if (id.size() > kLongestAccountId && iban.match(id).hasMatch()) id = id.mid(4).right(kLongestAccountId);
  return id;
}

// A card's brand ("VISA", "AMERICAN EXPRESS") among the words.
bool BrandAt(const QStringList& words, qsizetype k) {
  static const QStringList brands = {QStringLiteral("VISA"), QStringLiteral("MASTERCARD"),
                                     QStringLiteral("MAESTRO"), QStringLiteral("AMEX"),
                                     QStringLiteral("DISCOVER"), QStringLiteral("DINERS")};
  if (brands.contains(words[k])) return true;
  return words[k] == u"EXPRESS" && k > 0 && words[k - 1] == u"AMERICAN";
}

// The number of a card named by its brand, the bank's name often before it ("Example Visa
// Card XXXX XXXX XXXX 1234", "Example Mastercard Gold 5412 XXXX XXXX 0042"): after the brand
// at most a few words of the card's kind, then a number of a card's length. A brand and a
// short number in a booking text ("VISA 1234") is how one payment was made, not a card.
QString BrandCardNumber(const QStringList& words) {
  constexpr qsizetype kMostKindWords = 3, kShortestCard = 12, kLongestCard = 19;
  qsizetype k = 0;
  while (k < words.size() && !NumberWord(words[k]) && !BrandAt(words, k)) ++k;
  if (k == words.size() || !BrandAt(words, k)) return QString();
  qsizetype n = k + 1;
  while (n < words.size() && !NumberWord(words[n]) && n - k <= kMostKindWords) ++n;
  QString id;
  for (; n < words.size() && NumberWord(words[n]); ++n) id += words[n];
  if (id.size() < kShortestCard || id.size() > kLongestCard || DigitsIn(id.right(4)) != 4) return QString();
  return id;
}

}  // namespace

void FindAccountMarks(const TPage& page, int pageIndex, std::vector<TAccountMark>& marks) {
  const auto& texts = page.Texts;
  for (size_t k = 0; k < texts.size(); ++k) {
    const TTextElement& e = *texts[k];
    if (!e.isText()) continue;
    const bool named = MatchStarts(e.Value(), AccountNumberPhrases());
    // A card named by its brand only where its line starts: inside a row the brand is the
    // payment's.
    const bool lineStart = k == 0 || std::abs(texts[k - 1]->Top - e.Top) * 2 >= std::max(e.Height, 1);
    if (!named && !lineStart) continue;
    QStringList words = e.Value().toUpper().split(u' ', Qt::SkipEmptyParts);
    // The number may stand in the next elements of the line.
    for (size_t n = k + 1; n < texts.size() && n <= k + 6; ++n) {
      const TTextElement& next = *texts[n];
      if (std::abs(next.Top - e.Top) * 2 >= std::max(e.Height, 1)) break;
      words << next.Value().toUpper().split(u' ', Qt::SkipEmptyParts);
    }
    const QString id = named ? NumberAfter(words) : BrandCardNumber(words);
    if (id.isEmpty()) continue;
    TAccountMark mark;
    mark.Place = {pageIndex, e.Top};
    mark.Id = id;
    mark.Card = !named || MatchStarts(e.Value(), CardNumberPhrases()) ||
                TPDFStatementParser::DetermineType(words.join(u' '), stNone) == stCreditCard;
    marks.push_back(mark);
  }
}
