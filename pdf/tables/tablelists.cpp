/*
 * Builds the phrase lists that tell titles, totals, balance lines and column headers of statement
 * tables apart, and the text tests used along with them. Each list function makes one string of
 * quoted, comma-separated phrases at its first call and hands out that same string afterwards;
 * wider lists are joined from narrower ones. The match functions pass a text and such a list to
 * one shared keyword classifier and differ only in the mode. The other tests read a single text,
 * for a month, a card holder, a bare name or a domain name, or compare places on the page to find
 * a dated next line or the start of the description column.
 */
#include "pdf/tables/tablelists.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "pdf/page/page.h"
#include "pdf/page/phraselists.h"
#include "pdf/page/textelement.h"
#include "pdf/tables/keywordclassifier.h"
#include "statement/text/columnmatches.h"
#include "statement/text/datehelper.h"
#include "statement/text/matchhelper.h"

// Puts each phrase in quotes and sets commas between them, so A and B become "A","B". The quotes
// keep a phrase with blanks or a comma of its own in one piece. Phrases stay in the order given,
// and repeats are not removed.
QString PhraseList(std::initializer_list<const char16_t*> phrases) {
  QStringList out;
  for (const char16_t* p : phrases) {
    // The pointer carries no length, so the phrase is read up to its terminating zero; the
    // literals in the lists below end that way.
    QString q = QString::fromUtf16(p);
    // Inner quotes are doubled before the outer pair is added. In the other order the outer quotes
    // would be doubled too and would no longer mark where the phrase begins and ends.
    q.replace(u'"', QStringLiteral("\"\""));
    out << u'"' + q + u'"';
  }
  return out.join(u',');
}

// Joins finished lists without quoting them again, since their phrases already carry quotes. A
// phrase found in two of the lists appears twice in the result.
QString JoinLists(std::initializer_list<QString> lists) {
  QStringList out;
  // An empty list is left out, because joining it would put two commas side by side, or one at an
  // end, and so add an empty entry.
  for (const QString& l : lists)
    if (!l.isEmpty()) out << l;
  return out.join(u',');
}

// Defines a function that returns a list by reference. The string is a local static: it is built
// at the first call, once even if several threads make that call, and the reference stays valid
// while the program runs. The variadic part carries the commas between the phrases into the
// braces.
#define TV_LIST(name, ...)                                 \
  const QString& name() {                                  \
    static const QString list = PhraseList({__VA_ARGS__}); \
    return list;                                           \
  }
// Like TV_LIST, but joins lists that exist already. The arguments are evaluated inside the first
// call, so a union of other list functions builds those first, whatever the order in which source
// files are initialised. A PhraseList call may stand among the arguments, as its parentheses
// protect its commas from the preprocessor.
#define TV_UNION(name, ...)                               \
  const QString& name() {                                 \
    static const QString list = JoinLists({__VA_ARGS__}); \
    return list;                                          \
  }

// A change to a narrow list spreads through the unions below. A phrase added here also enters
// SectionTitleMatches and BalanceTotalPhrases, and through them BalanceTotalAndNotices and
// SectionAndBalanceTotal, the last of which receives it twice. Before adding a phrase to any of
// these lists, follow the unions that name it, since they serve other questions than the narrow
// list does.
TV_LIST(TotalsTitles, u"TOTAL DEBITS", u"TOTAL CREDITS", u"TOTAL INTEREST", u"TOTAL DEPOSIT", u"TOTAL WITH",
        u"TOTAL CHAR", u"TOTAL PAY", u"TOTAL EL", u"TOTAL ADD", u"TOTAL SUB", u"TOTAL NEW", u"TOTAL CHE",
        u"TOTAL ATM", u"TOTAL FEE", u"TOTAL DES")
TV_LIST(TableStopPhrases, u"Please detach here", u"Gap in check sequence", u"THERE WERE", u"continued on",
        u"PLEASE EXAMINE", u"NEW BALANCE", u"MINIMUM PAYMENT", u"PAYMENT DUE DATE", u"AMOUNT PAID",
        u"TOTAL DUES")
TV_LIST(NonTransactionTitles, u"RETURNED CHECKS", u"Summary of checks written", u"Items returned unpaid",
        u"CHECKS LISTED ARE ALSO", u"Summary of Automatic Deductions", u"DAILY LEDGER", u"DAILY BALANCES",
        u"DAILY BALANCE SUMMARY", u"DAILY ENDING", u"DAILY BALANCE", u"SERVICE CHARGE SUMMARY",
        u"CHECKS PAID SUMMARY", u"Daily Ledger Balances", u"INTEREST CHARGE CALCULATION", u"SUMMARY OF YOUR",
        u"DAILY BALANCE INFORMATION", u"SUMMARY OF ACCOUNTS", u"Summary of Checks", u"Interessi Creditori",
        u"Riassunto scalare", u"Saldo complessivo", u" Movimentazione depositi vincolati",
        u"Zůstatek podle data", u"Business Value Checking Summary", u"Premier Rewards", u"Activity summary",
        u"DAILY BALANCE SUMMARY", u"ACCOUNT BALANCE SUMMARY", u"BALANCE BY DATE", u"ACCOUNT SUMMARY",
        u"Your Credit Interest Rate Summary", u"PREVIOUSLYBILLEDINVOICES", u"OVERDRAFTPROTECTION",
        // Boxes of coming payments and tables of fees, interest and points after the
        // transactions, in the program's languages.
        u"COMING UP", u"UPCOMING PAYMENTS", u"SCHEDULED PAYMENTS", u"FEES AND INTEREST SUMMARY",
        u"FEE SUMMARY", u"INTEREST SUMMARY", u"REWARDS SUMMARY", u"POINTS SUMMARY", u"Entgeltaufstellung",
        u"Vorgemerkte Umsätze", u"Récapitulatif des frais", u"Opérations à venir", u"Resumen de comisiones",
        u"Próximos movimientos", u"Riepilogo commissioni", u"Overzicht kosten", u"Zestawienie opłat",
        u"Resumo de tarifas", u"Сводка комиссий", u"Зведення комісій")
TV_LIST(StatementInfoTitles, u"STATEMENT DATE", u"AVERAGE COLLECTED", u"AVERAGE LENDER", u"ACCOUNT NUMBER",
        u"CHEQUE ACCOUNT NUMBER", u"CLASSIC BUSINESS ACC", u"STATEMENT OF ACCOUNT", u"DETAILED STATEMENT",
        u"REGULARCHECKING")
TV_LIST(ActivityTitles, u"ACCOUNT ACTIVITY", u"ACCOUNT ACTIVITY SUMMARY", u"Transactions by Date",
        u"Transaksiegeskiedenis", u"TRANSACTIONS", u"TRANSACTION HISTORY", u"ACCOUNT DETAIL",
        u"Details of your account activity", u"TRANSACTIONDETAIL", u"TRANSACTION DETAILS CONTINUED",
        u"Account Activity Details", u"ATM Transaction Summary", u"Your Premier Bank Account details",
        u"ACTIVITY IN DATE ORDER", u"YOUR DETAILED STATEMENT", u"Account transaction details",
        u"Card transaction details", u"DAILY ACCOUNT ACTIVITY", u"Extrato", u"ACCOUNT DETAIL",
        u"DETAILEDSTATEMENT", u"HERESWHATHAPPENED", u"NEW ACTIVITY", u"TRANSACCIONES", u"ACTIVITYONSTATEMENT",
        u"DETAILEDSTATEMENT", u"Detalle de Movimientos Realizados")
TV_LIST(WithdrawalsTitles, u"PURCHASES", u"WITHDRAWALS", u"ELECTRONIC PAYMENTS", u"SUBTRACTIONS", u"CHARGES",
        u"OTHER WITHDRAWALS AND CHARGES", u"FEES", u"DEBITS", u"SERVICE FEES", u"NEW CHARGES",
        u"SERVICE CHARGES", u"CARDWITHDRAWALS", u"BANKING CHECK CARD WITHDRAWALS",
        u"ONLINE AND ELECTRONIC BANKING DEDUCTIONS", u"OTHER DEDUCTIONS", u"OTHER DEBITS",
        u"ATM DEBIT CARD WITHDRAWALS", u"OTHER WITHDRAWALS", u"ELECTRONIC DEBITS", u"OTHER DEBITS",
        u"CHECK CARD PURCHASES", u"ATM/Misc. Check Card Transactions", u"ACH DEDUCTIONS", u"OTHER DEDUCTIONS",
        u"POS Purchases", u"ELECTRONIC WITHDRAWALS", u"plateb", u"OTROS DÉBITOS", u"DÉBITOS", u"CARGOS",
        u"ÉBITOS", u"ARGOS", u"Transfer Out and Debits", u"STANDARD PURCHASES", u"Purchases and Adjustments",
        u"Online and Electronic Banking Deductions", u"ATMMisc Check Card Transactions", u"NEWCHARGES",
        u"CURRENTPURCHASES", u"STANDARDPURCHASES")
TV_LIST(DepositsTitles, u"DEPOSITS", u"ADDITIONS", u"PAYMENTSANDCREDITS", u"PAYMENTSANDOTHERCREDITS",
        u"CREDITS", u"CUSTOMERDEPOSITS", u"Electronic Deposits", u"ALL CREDIT ACTIVITY", u"OTHERDEPOSITS",
        u"CURRENTPURCHASES", u"ATM DEPOSITS", u"OTHER ADDITIONS", u"ACH ADDITIONS",
        u"ATM Deposits and Additions", u"CRÉDITOS", u"RÉDITOS", u"Transfer In and Credits", u"Money Added")
TV_LIST(ChecksTitles, u"CHECKS", u"CHEQUES", u"PAPER CHECKS", u"designates gap in check sequence",
        u"SUMMARY BY CHECK NUMBER", u"CHECKS CLEARED", u"Checks and Substitute Checks", u"CHECK TRANSACTIONS",
        u"CHECKS IN NUMBER ORDER", u"NOCHECKS")
TV_LIST(SummaryTitles, u"CARDHOLDER SUMMARY", u"SUMMARY THIS PERIOD", u"STATEMENT OF ACCOUNT")
TV_LIST(TitleExclusionWords, u"RATES", u"TRANSIT", u"CARD", u"PREMIER")
TV_LIST(JoinedTitleWords, u"CHECKINGACTIVITY", u"CHECKINGACTIVITYCONTINUED", u"OVERDRAFTPROTECTION",
        u"HERESWHAT", u"HERESWHATHAPPENED", u"MMJJ", u"MMDD", u"RECEIPTNO", u"RECEIPTNUM", u"STATEMENTDATE",
        u"SUMMARYOFCHECKS", u"OTHERDEBITS", u"PAYMENTINFORMATION", u"CARDHOLDERSUMAMRY", u"DAILYBALANCE",
        u"YOURTRANSACTIONDETAILS", u"REGULARCHECKING", u"SERIAL#", u"CHECK#", u"DAILYENDING", u"DAILYACCOUNT",
        u"DAILYACCOUNTACTIVITY")
TV_LIST(BalanceLabelWords, u"PREVIOUSBALANCE", u"STATEMENTDATE", u"PURCHASESANDOTHERCHARGES", u"CASHADVANCES")
TV_UNION(SectionTitleMatches, TotalsTitles(), NonTransactionTitles(), ActivityTitles(),
         PhraseList({u"TRANSFERS"}), ChecksTitles(), DepositsTitles(), WithdrawalsTitles(),
         PhraseList({u"Please detach here", u"Gap in check sequence", u"THERE WERE", u"continued on",
                     u"PLEASE EXAMINE"}))

TV_LIST(DescriptionColumnShortMatches, u"DETAILS", u"DESCRIPTION", u"TRANSACTION", u"ACTIVITY DESCRIPTION",
        u"eskrivning", u"Beskrivning", u"beskrywing")
TV_LIST(TypeColumnMatches, u"TRANSACTION TYPE", u"TYPE", u"GST TYPE")
TV_LIST(ReferenceColumnMatches, u"REF NUMBER", u"REFERENCE", u"ACCOUNT", u"DOCUMENTO", u"CPF CNPJ",
        u"Agência", u"Banco do", u"CPF dos", u"TRANSACTION ID", u"TRANSACTION TYPE", u"TicketNo", u"REF",
        u"FOREIGN SPEND", u"RECEIPT NO", u"Referencia", u"TRACEID")
TV_UNION(DescriptionLikeMatches, DescriptionColumnMatches, CheckColumnMatches, TypeColumnMatches(),
         ReferenceColumnMatches())

TV_LIST(SummaryFieldMatches, u"PAYMENTMETHOD", u"AMOUNTS", u"MINIMUM PAYMENT", u"TRANSFER", u"TRANSIT",
        u"PAYMENTDUEDATE", u"AVAILABLECREDIT", u"DEBITACCOUNT", u"DUEDATE", u"CREDITLINE", u"CREDITAVAILABLE",
        u"CREDITLIMIT", u"ADDITIONALBENEFITS", u"PAYMENTSRECEIVED")
TV_LIST(QualifierTitleMatches, u"INSTRUMENT", u"VALUE", u"ADDITIONAL", u"CCY", u"ITEM", u"FEE", u"CARD")
TV_LIST(DateTitleWordMatches, u"DATE", u"EFF", u"POST", u"TRANS", u"TRAN", u"OF TRANSACTION", u"POSTING",
        u"POSTED", u"Datum", u"transactie", u"boeking", u"DATE DE", u"EFFECTIVE", u"TXN", u"OPER", u"LIQ",
        u"BOOKED AND", u"OPERAZIONE", u"COMPLETION")

TV_LIST(DebitTypeWords, u"DIRECT DEBIT", u"DEBIT", u"DR", u"DB", u"D", u"0", u"AF", u"DŽBITO", u"D_BITO",
        u"DBITO", u"DÉBITO")
TV_LIST(CreditTypeWords, u"CREDIT", u"CR", u"KREDIT", u"C", u"1", u"BIJ", u"CRŽDITO", u"CR_DITO", u"CRDITO",
        u"CRÉDITO")
TV_UNION(BalanceTotalPhrases,
         PhraseList({u"START BALANCE", u"CLOSING TOTAL", u"TOTAL OF", u"SUBTOTAL", u"SALDO AWAL",
                     u"SALDO AKHIR", u"SOLDE", u"CLOSING BALANCE", u"NEW BALANCE", u"OPENING BALANCE",
                     u"TOTALS YEAR", u"ANCIEN SOLDE", u"TOTAUX", u"SOLDE EN EUROS",
                     u"BALANCE BROUGHT FORWARD", u"Saldo oorgebring", u"Average credit balance",
                     u"SALDO ANTERIOR", u"SALDO INICIAL", u"Openingsaldo", u"Afsluitingsaldo",
                     u"BALANCE FORWARD", u"TOTALS", u"TOTAL WITHDRAWALS", u"TOTAL DEPOSITS",
                     u"NET AMOUNT ACTIVITY", u"CLOSING TOTALS", u"TOTAL CHECKS", u"TOTAL CHECKS PAID",
                     u"Votre ancien solde", u"Votre nouveau solde", u"TOTAL PAYMENT ACTIVITY",
                     u"TOTAL PURCHASE ACTIVITY", u"TOTAL CHECKS PAID", u"Total des opérations",
                     u"Nouveau solde", u"TOTAL TRANSACTIONS THIS", u"TOTAL OTHER", u"SALDO INIZIALE",
                     u"SALDO FINALE", u"TOTAL ATM", u"Zůstatek", u"ALANCE", u"MINIMUM DUE",
                     u"PLEASE PAY AT LEAST", u"OPEN BALANCE", u"CLOSE BALANCE", u"RESULTS TOTAL",
                     u"TOTAL TRANSACTIONS FOR", u"TOTAL PURCHASES", u"NET AMOUNT OF MONTHLY", u"LESSTHAN",
                     u"DISCLAIMER",
                     // Balance lines under the table that continued the last row's memo.
                     u"ENDING BALANCE", u"BEGINNING BALANCE", u"PREVIOUS BALANCE", u"TOTAL AMOUNT DUE",
                     u"ALTER KONTOSTAND", u"NEUER KONTOSTAND", u"SALDO FINAL", u"NIEUW SALDO",
                     // The amount a card bill debits or asks to be paid, under its total.
                     u"MONTANT À DÉBITER", u"MONTANT A DEBITER", u"SOLDE À PAYER", u"SOLDE A PAYER",
                     u"IMPORTE A PAGAR", u"IMPORTO DA PAGARE", u"MONTANTE A PAGAR", u"TOTAL A PAGAR",
                     u"ZU ZAHLENDER BETRAG", u"MONTANT À PAYER", u"MONTANT A PAYER", u"VALOR A PAGAR",
                     u"KWOTA DO ZAPŁATY", u"KWOTA DO ZAPLATY", u"DO ZAPŁATY", u"DO ZAPLATY", u"AMOUNT DUE",
                     u"СУММА К ОПЛАТЕ", u"СУМА ДО СПЛАТИ", u"ZAHLBETRAG",
                     // Rate and year-to-date summary lines of savings statements.
                     u"DIVIDEND RATE",
                     u"ANNUAL PERCENTAGE YIELD",
                     u"YEAR TO DATE",
                     // Balances printed with their date, above the first row or under the last,
                     // and the closing lines of the languages the lists above lack.
                     u"KONTOSTAND AM",
                     u"KONTOSTAND PER",
                     u"SALDO AM",
                     u"BALANCE AS OF",
                     u"BALANCE AS AT",
                     u"BALANCE ON",
                     u"SOLDE AU",
                     u"SALDO AL",
                     u"SALDO PER",
                     u"SALDO NA DZIEN",
                     u"SALDO EM",
                     u"ОСТАТОК НА",
                     u"ЗАЛИШОК НА",
                     u"ВХОДЯЩИЙ ОСТАТОК",
                     u"ИСХОДЯЩИЙ ОСТАТОК",
                     u"ВХІДНИЙ ЗАЛИШОК",
                     u"ВИХІДНИЙ ЗАЛИШОК",
                     u"INNGÅENDE SALDO",
                     u"UTGÅENDE SALDO",
                     u"ALKUSALDO",
                     u"LOPPUSALDO",
                     u"SALDOVORTRAG",
                     u"SCHLUSSSALDO",
                     u"SALDO VORMONAT",
                     u"KONTOSTAND VORMONAT",
                     u"SALDO POCZĄTKOWE",
                     u"SALDO POCZATKOWE",
                     u"SALDO KOŃCOWE",
                     u"SALDO KONCOWE",
                     u"SALDO POPRZEDNIE",
                     // The amount a card bill owes, named by a debt word.
                     u"ZADŁUŻENIE",
                     u"ZADLUZENIE",
                     u"CAŁKOWITE ZADŁUŻENIE",
                     u"CALKOWITE ZADLUZENIE",
                     u"ЗАДОЛЖЕННОСТЬ",
                     u"ОБЩАЯ ЗАДОЛЖЕННОСТЬ",
                     u"ЗАБОРГОВАНІСТЬ",
                     u"ЗАГАЛЬНА ЗАБОРГОВАНІСТЬ",
                     u"SALDO DEUDOR",
                     u"SOLLSALDO",
                     u"SALDO A DEBITO",
                     u"SALDO DEVEDOR"}),
         TotalsTitles())
TV_LIST(BalanceExceptionWords, u"CREDIT BALANCE", u"DEBIT BALANCE", u"SERVICE")
// A row holding only one of these words adds up the rows above it.
TV_LIST(TotalRowWords, u"NIL", u"TOTAL", u"LESSTHAN", u"PAGE TOTAL", u"PAGE TOTALS", u"TOTAL THIS PAGE",
        u"TOTALS", u"SUMME", u"GESAMT", u"TOTAUX", u"TOTALE", u"TOTAAL", u"RAZEM", u"SUMA", u"ИТОГО", u"РАЗОМ",
        u"YHTEENSÄ", u"SUMMA", u"TOTALT", u"GESAMTBETRAG", u"GESAMTSUMME", u"ŁĄCZNIE", u"ВСЕГО", u"УСЬОГО",
        u"ВСЬОГО", u"TOTALES", u"TOTALI", u"TOTAIS")

TV_UNION(HeaderAndCheckTitles, HeaderTitleMatches(), CheckColumnMatches)
TV_UNION(DateShortAndCheckTitles, DateColumnShortMatches, CheckColumnMatches)
TV_UNION(DepositsAndChecksTitles, DepositsTitles(), ChecksTitles())
TV_UNION(WithdrawalsAndChecksTitles, WithdrawalsTitles(), ChecksTitles())
TV_UNION(WithdrawalsDepositsActivity, WithdrawalsTitles(), DepositsTitles(), ActivityTitles())
TV_UNION(WithdrawalsDepositsChecks, WithdrawalsTitles(), DepositsTitles(), ChecksTitles())
TV_UNION(WithdrawalsAndDeposits, WithdrawalsTitles(), DepositsTitles())
TV_UNION(ChecksAndDeposits, ChecksTitles(), DepositsTitles())
TV_UNION(BalanceTotalAndNotices, BalanceTotalPhrases(),
         PhraseList({u"Please detach here", u"Gap in check sequence", u"THERE WERE", u"continued on",
                     u"PLEASE EXAMINE"}))
TV_UNION(SectionAndBalanceTotal, SectionTitleMatches(), BalanceTotalPhrases())
TV_UNION(DateLikeMoneyTitles, DateColumnMatches, DebitColumnMatches, CreditColumnMatches, AmountColumnMatches,
         ReferenceColumnMatches(), BalanceColumnMatches)
TV_UNION(AmountAndBalanceTitles, AmountColumnMatches, BalanceColumnMatches)
TV_UNION(MoneyTitles, AmountColumnMatches, DebitColumnMatches, CreditColumnMatches, BalanceColumnMatches)

namespace {

// The table search asks the same few keyword lists about the same texts many times over
// (each rule, each header test); every text is classified once against all of them.

bool KeptMatch(const QString& s, const QString& list, TKeywordClassifier::TMode mode) {
  // Taken once: the rules ask hundreds of thousands of questions a statement.
  static TKeywordClassifier& classifier = TKeywordClassifier::Instance();
  // The list travels as its whole text, so it must have the quoted, comma-separated form that
  // PhraseList and JoinLists produce.
  return classifier.Match(s, list, mode);
}

}  // namespace

// This wrapper and the two after it ask the same classifier about the same kind of list; only the
// mode differs. Choosing between them decides how strictly a phrase has to fit the text.
bool MatchContains(const QString& s, const QString& list) {
  return KeptMatch(s, list, TKeywordClassifier::mContains);
}
bool MatchStarts(const QString& s, const QString& list) {
  return KeptMatch(s, list, TKeywordClassifier::mStarts);
}
bool MatchWhole(const QString& s, const QString& list) {
  return KeptMatch(s, list, TKeywordClassifier::mWhole);
}

// Answers from a table of earlier answers where it can and asks the date helper only about texts
// it has not kept. The text is the key exactly as given, so the same name in other letter case or
// with a blank around it takes an entry of its own.
bool IsMonthName(const QString& s) {
  // No month name of any language read here is this long; longer texts skip the lookup.
  constexpr int kLongestMonthName = 15;
  // Stands before the table lookup, so that long descriptions neither cost a hash nor fill the
  // table. A text of 15 characters is still looked up, one of 16 is not.
  if (s.size() > kLongestMonthName) return false;
  // Asked of the first text of every row; a statement prints the same dates again and again.
  constexpr qsizetype kMaxKept = 4096;
  static QHash<QString, bool> kept;
  // A kept false counts as an answer just like a kept true, which is why the search tests for the
  // entry and not for its value. The find also adds nothing to the table when the text is new.
  if (const auto it = kept.constFind(s); it != kept.cend()) return it.value();
  const bool month = TDateHelper::MonthMatch(s, true, true);
  // The table is emptied in one go when it holds 4096 texts, and this happens before the insert,
  // so it never grows past that number. Only speed is lost: a forgotten text is simply asked about
  // again. The answer just found is held in a local and survives the clearing.
  if (kept.size() >= kMaxKept) kept.clear();
  kept.insert(s, month);
  return month;
}

// True for a line that ends in a card number belonging to a named holder, in one of two forms: a
// masked number with letters somewhere before it, or the words for a card ending in four digits.
// Cheap tests on the last characters come first, and the expressions run only on lines that pass
// them.
bool MaskedCardNumberAtEnd(const QString& s) {
  // One to three groups of four mask characters, each with at most one blank or dash after it,
  // then four digits at the very end. "XXXX-XXXX-1234" fits with two groups, "XXXX1234" with one.
  static const QRegularExpression masked(QStringLiteral("(?:[X*]{4}[ -]?){1,3}[0-9]{4}$"));
  // Some bills name the card by its last digits only: "MRS A EXAMPLE CARD ENDING 8765".
  static const QRegularExpression ending(QStringLiteral("\\bCARD (?:NUMBER )?ENDING(?: IN)? [0-9]{4}$"),
                                         QRegularExpression::CaseInsensitiveOption);
  const QString t = s.trimmed();
  // Both end in four digits, after a mask letter (a blank or dash between) or after a blank:
  // a line that does not, most lines below a row, is not searched.
  const qsizetype n = t.size();
  // Four digits need one character before them to be judged by. This also keeps the index n - 5
  // used below from going negative.
  if (n < 5) return false;
  // Compares with the plain digits 0 to 9, as the expressions do; a Unicode digit test would let
  // through digits of other scripts.
  for (qsizetype k = n - 4; k < n; ++k)
    if (t[k] < u'0' || t[k] > u'9') return false;
  const auto mask = [](QChar c) { return c == u'X' || c == u'*'; };
  const QChar before = t[n - 5];
  // Looks one character further left when a blank or dash parts the mask from the digits. In "XXXX
  // 1234" the length is 9, so t[4] is the blank and t[3] the mask letter. The test n > 5 keeps t[n
  // - 6] inside the text.
  const bool afterMask = mask(before) || ((before == u' ' || before == u'-') && n > 5 && mask(t[n - 6]));
  // This form is accepted without asking for a name in front, so "CARD ENDING 8765" passes by
  // itself. It has to be tried before the mask test, which would turn such a line away for having
  // no mask letter.
  if (before == u' ' && ending.match(t).hasMatch()) return true;
  if (!afterMask) return false;
  // The number alone ("4971 XXXX XXXX 1234", the card a merchant printed under its row) names
  // no holder.
  const QRegularExpressionMatch m = masked.match(t);
  // The quick test saw a single mask letter, which an ordinary word can supply: "BOX 1234" gets
  // this far because of its X and fails here for want of four of them.
  if (!m.hasMatch()) return false;
  // What stands before the masked groups decides. For "4971 XXXX XXXX 1234" the match starts at 5
  // and the lead "4971 " has no letter, so the answer is false; for "A EXAMPLE XXXX 1234" the lead
  // has letters and the answer is true.
  const QString lead = t.left(m.capturedStart());
  return std::any_of(lead.begin(), lead.end(), [](QChar c) { return c.isLetter(); });
}

// Recognises a holder's line by its first word, in three ways: a word for the holder, a form of
// address, or a word for the card followed by its masked number. Whatever the opening, the words
// left over must pass nameFrom, so an opening without a name after it is refused.
bool HolderLineInText(const QString& s) {
  // A holder's line is a name and perhaps a card: a line of more words is a description.
  constexpr qsizetype kMaxWords = 9;
  // Runs of blanks shrink to one and the text goes to upper case, because the word lists below are
  // in capitals and are compared exactly. Masks written with a small x are recognised for the same
  // reason.
  QStringList words = s.simplified().toUpper().split(u' ', Qt::SkipEmptyParts);
  // The lower limit also guarantees that words[1], read below without a check of its own, exists.
  if (words.size() < 2 || words.size() > kMaxWords) return false;
  static const QStringList kHolderWords = {
      QStringLiteral("CARDHOLDER"),    QStringLiteral("KARTENINHABER"), QStringLiteral("KARTENINHABERIN"),
      QStringLiteral("INHABER"),       QStringLiteral("TITULAIRE"),     QStringLiteral("TITULAR"),
      QStringLiteral("TITOLARE"),      QStringLiteral("POSIADACZ"),     QStringLiteral("ДЕРЖАТЕЛЬ"),
      QStringLiteral("ВЛАСНИК")};
  // Forms with and without the dot are both listed, because only a colon is cut from the first
  // word before the comparison.
  static const QStringList kAddresses = {
      QStringLiteral("M"),     QStringLiteral("M."),    QStringLiteral("MME"),   QStringLiteral("MLLE"),
      QStringLiteral("MR"),    QStringLiteral("MR."),   QStringLiteral("MRS"),   QStringLiteral("MRS."),
      QStringLiteral("MS"),    QStringLiteral("MS."),   QStringLiteral("MISS"),  QStringLiteral("HERR"),
      QStringLiteral("FRAU"),  QStringLiteral("SR"),    QStringLiteral("SR."),   QStringLiteral("SRA"),
      QStringLiteral("SRA."),  QStringLiteral("SIG."),  QStringLiteral("SIG.RA"), QStringLiteral("PAN"),
      QStringLiteral("PANI"),  QStringLiteral("Г-Н"),   QStringLiteral("Г-ЖА")};
  static const QStringList kCardWords = {QStringLiteral("CARD"),  QStringLiteral("CARTE"), QStringLiteral("KARTE"),
                                         QStringLiteral("TARJETA"), QStringLiteral("CARTA"), QStringLiteral("CARTÃO"),
                                         QStringLiteral("KARTA"), QStringLiteral("КАРТА"), QStringLiteral("КАРТКА")};
  // Fits one word of a number split at blanks: exactly four mask characters, or four digits with
  // any number of mask characters before them, none included. "XXXX", "1111" and "XXXXXXXX1111"
  // all fit.
  static const QRegularExpression maskedPart(QStringLiteral("^(?:[X*]{4}|[X*]*[0-9]{4})$"));
  // The words of a name: letters, with the dots, hyphens and apostrophes of initials and
  // double names, and no digit.
  auto nameFrom = [&words](qsizetype from) {
    // A lone hyphen may part the opening from the name and is stepped over once.
    if (from < words.size() && words[from] == u"-") ++from;
    // Nothing is left after the opening. Callers rely on this check and may pass an index equal to
    // the number of words.
    if (from >= words.size()) return false;
    // At least one word must have two characters or more, so that initials alone, as in "A B", do
    // not make a name while "A EXAMPLE" does.
    bool longWord = false;
    for (qsizetype k = from; k < words.size(); ++k) {
      const QString& w = words[k];
      for (const QChar c : w)
        if (!c.isLetter() && c != u'.' && c != u'-' && c != u'\'') return false;
      // Refuses words that start with a dot, hyphen or apostrophe, which the character test above
      // lets through. The word cannot be empty here: the split drops empty parts, and a word
      // emptied by cutting its colon is skipped before the call.
      if (!w.front().isLetter()) return false;
      longWord = longWord || w.size() >= 2;
    }
    return longWord;
  };
  QString first = words.front();
  // Only the copy loses its colon, so that "TITULAR:" is found in the list. The word in the list
  // itself stays as it was, which does no harm, since the name is read from a later index.
  if (first.endsWith(u':')) first.chop(1);
  if (kHolderWords.contains(first) || (first == u"CARD" && words[1].startsWith(QStringLiteral("HOLDER")))) {
    // A masked card number may follow the name ("TITULAR ANA EJEMPLO XXXX XXXX XXXX 1111").
    while (words.size() > 2 && maskedPart.match(words.back()).hasMatch()) words.removeLast();
    // The two-word opening takes up words 0 and 1, the others only word 0. For "CARD HOLDER XXXX
    // 1111" the loop above removes both number parts, two words remain, and nameFrom(2) finds no
    // name.
    qsizetype from = first == u"CARD" ? 2 : 1;
    // The colon may stand alone or hang on the next word. A colon standing alone is skipped, while
    // a word keeps its text and loses only the colon, because the name test accepts no colon.
    if (from < words.size() && (words[from] == u":" || words[from].endsWith(u':'))) {
      if (words[from] != u":") words[from].chop(1);
      if (words[from] == u":" || words[from].isEmpty()) ++from;
    }
    return nameFrom(from);
  }
  // A form of address is a weaker sign than a word for the holder, so the line is held to five
  // words in all, the address included.
  if (kAddresses.contains(first)) return words.size() <= 5 && nameFrom(1);
  if (kCardWords.contains(first)) {
    // For "CARTE N° XXXX XXXX XXXX 1111 A EXAMPLE" the number sign moves k to 2, the loop takes
    // four number parts and stops at 6, and the name is read from there.
    qsizetype k = 1;
    if (k < words.size() && (words[k] == u"N°" || words[k] == u"NO" || words[k] == u"NR" || words[k] == u"№")) ++k;
    const qsizetype numberAt = k;
    while (k < words.size() && maskedPart.match(words[k]).hasMatch()) ++k;
    // The number masked but for its last digits, then the holder's name.
    const QString number = words.mid(numberAt, k - numberAt).join(QString());
    // The count is tested first because number.back() needs a text that is not empty. The number
    // must come in at least two parts, end in a digit and hold a mask character, so "CARD 1111
    // 2222 A EXAMPLE" is refused as unmasked.
    if (k - numberAt < 2 || !number.back().isDigit() || !(number.contains(u'X') || number.contains(u'*')))
      return false;
    return nameFrom(k);
  }
  return false;
}

// Returns the words of a line that could be a name in capitals with nothing to mark it as a
// holder's, or an empty list if it is not one. Letter case is kept, unlike in HolderLineInText,
// because capitals are the evidence here: "ANA EJEMPLO" gives two words, "Ana Ejemplo" none.
QStringList BareNameWords(const QString& s) {
  constexpr qsizetype kMostWords = 4;
  const QStringList words = s.simplified().split(u' ', Qt::SkipEmptyParts);
  // Lines that HolderLineInText accepts are turned away, so no line counts as both a marked holder
  // and a bare name.
  if (words.size() < 2 || words.size() > kMostWords || HolderLineInText(s)) return {};
  bool longWord = false;
  for (const QString& w : words) {
    if (!w.front().isLetter()) return {};
    // Each letter must be a capital, and a single digit or other sign refuses the whole line, not
    // just its word.
    for (const QChar c : w)
      if (!(c.isLetter() && c.isUpper()) && c != u'.' && c != u'-' && c != u'\'') return {};
    longWord = longWord || w.size() >= 2;
  }
  // As in the holder test, initials alone are not enough; "A B" comes back as an empty list.
  return longWord ? words : QStringList();
}

// Tells whether the line after the one holding text i begins with a date. It walks forward through
// the page's texts, so they must be stored line by line from the top, with the texts of a line
// next to each other and its leftmost first. The page is read at once and must not be null.
bool NextLineDated(const TPage* page, int i) {
  const auto count = static_cast<int>(page->Texts.size());
  if (i < 0 || i >= count) return false;
  const TTextElement* g = page->Texts[static_cast<size_t>(i)].get();
  // A height of zero would make the comparison below fail even for texts at the same Top, and a
  // neighbour on the same line would pass for the next line.
  const int height = std::max(g->Height, 1);
  int k = i + 1;
  while (k < count && std::abs(page->Texts[static_cast<size_t>(k)]->Top - g->Top) * 2 < height) ++k;
  // The walk ran off the end of the page, so text i stands on its last line. For height 10, a text
  // whose Top differs by 4 still belongs to the line (8 < 10), while a difference of 5 starts the
  // next. Distances are measured from text i itself, so small shifts do not add up along the line.
  if (k >= count) return false;
  const TTextElement* next = page->Texts[static_cast<size_t>(k)].get();
  // Only the first text of the next line is asked; a date further along that line does not count.
  return next->isDate() || next->StartsWithDate();
}

// Tests a left edge against the header row. The titles must be ordered from left to right, as the
// one before the description title is taken as its left neighbour.
bool BeginsInDescriptionColumn(int left, int height, const std::vector<TTextElement*>& titles) {
  // Starts at 1 because the test needs a title to the left. A description title in first place is
  // therefore passed over, and a header with fewer than two titles gives false.
  for (size_t k = 1; k < titles.size(); ++k) {
    const TTextElement* title = titles[k];
    if (!MatchWhole(title->Value(), DescriptionColumnMatches)) continue;
    // The column begins past the end of the titles left of it.
    return left + height >= title->Left && left > titles[k - 1]->Right();
  }
  return false;
}

// True when the whole text is a dotted name ending in one of the listed domains. A blank, slash or
// any sign other than a hyphen refuses it, so "shop.example.com" passes while "example.com/a" does
// not.
bool IsDomainName(const QString& s) {
  // The generic domains and the country codes of the program's languages and their
  // neighbours, less Norway's "NO", which ends check titles ("CHECK.NO"); a name of other
  // letters after a dot ("SARL.Paris") is no address.
  static const QStringList kTopLevel = {
      QStringLiteral("COM"), QStringLiteral("NET"), QStringLiteral("ORG"), QStringLiteral("INFO"),
      QStringLiteral("BIZ"), QStringLiteral("IO"),  QStringLiteral("APP"), QStringLiteral("SHOP"),
      QStringLiteral("EU"),  QStringLiteral("UK"),  QStringLiteral("CA"),  QStringLiteral("US"),
      QStringLiteral("DE"),  QStringLiteral("AT"),  QStringLiteral("CH"),  QStringLiteral("FR"),
      QStringLiteral("BE"),  QStringLiteral("LU"),  QStringLiteral("ES"),  QStringLiteral("IT"),
      QStringLiteral("PT"),  QStringLiteral("BR"),  QStringLiteral("PL"),  QStringLiteral("RU"),
      QStringLiteral("UA"),  QStringLiteral("NL"),  QStringLiteral("SE"),
      QStringLiteral("DK"),  QStringLiteral("FI"),  QStringLiteral("IE"),  QStringLiteral("CZ")};
  const QStringList parts = s.split(u'.');
  // Without a dot the split gives a single part, so a bare "COM" is not taken for an address.
  if (parts.size() < 2) return false;
  for (const QString& part : parts) {
    // An empty part comes from a dot at either end or from two in a row, as in ".com", "example."
    // or "a..com".
    if (part.isEmpty()) return false;
    for (const QChar c : part)
      if (!(c.isLetterOrNumber() || c == u'-')) return false;
  }
  // The first name holds a letter: "12.COM" is no merchant's address.
  if (std::none_of(parts.front().begin(), parts.front().end(), [](QChar c) { return c.isLetter(); })) return false;
  // Only the last part is compared, in capitals, so letter case does not matter and
  // "example.co.uk" passes through its final UK.
  return kTopLevel.contains(parts.back().toUpper());
}
