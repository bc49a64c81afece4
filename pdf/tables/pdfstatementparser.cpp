#include "pdf/tables/pdfstatementparser.h"

#include <exception>
#include <vector>

#include "pdf/page/applog.h"
#include "pdf/page/pdfextractordebenu.h"
#include "pdf/page/pdfextractorpdfium.h"
#include "pdf/tables/tablelists.h"
#include "platform/textutil.h"
#include "statement/text/datehelper.h"
#include "statement/text/matchhelper.h"

int BankOption = 0;
int StatementType = 0;
QString LastPDFPassword;
int FoxitLibraryIndex = -1;
int PDFiumLibraryIndex = -3;

void SetLastPDFPassword(const QString& text) { LastPDFPassword = text; }
QString GetLastPDFPassword() { return LastPDFPassword; }

namespace {

enum TBankMatch { bmContains, bmStarts, bmWhole };

struct TBankRule {
  int from1;  // the current code must be 0 or one of from1, from2 (-1 for none)
  int from2;
  std::vector<const char16_t*> keywords;
  TBankMatch mode;
  int result;
};

// Rules tried in order; the first whose condition and keywords hold decides. Keywords that
// stand for a bank's web address or service number are written as the matching sees them.
const std::vector<TBankRule>& BankRules() {
  static const std::vector<TBankRule> rules = {
      {1,
       -1,
       {u"VISA Business Platinum Avion", u"ESSO VISA CLASSIC", u"RBC REWARDS VISA",
        u"RBC BUISNESS CASH BACK MASTERCARD", u"RBC Rewards", u"VISA PLATINUM"},
       bmContains,
       15},
      {-1, -1, {u"RBC", u"ROYALBANKOFCANADA"}, bmContains, 1},
      {-1, -1, {u"COMMONWEALTH"}, bmContains, 35},
      {2, -1, {u"EMERALD"}, bmContains, 3},
      {-1, -1, {u"TDCANADA", u"18668228273", u"TDSTM"}, bmContains, 3},
      {-1, -1, {u"TDBANK", u"TDCANADA"}, bmContains, 2},
      {26, -1, {u"BMOHARRIS", u"HARRISBANK"}, bmContains, 30},
      {-1, -1, {u"BMO", u"Bank of Montreal"}, bmContains, 26},
      {-1, -1, {u"HSBC"}, bmContains, 4},
      {-1, -1, {u"fnbonline.com", u"FNBBusiness"}, bmContains, 20},
      {-1, -1, {u"CHASE", u"JPMorgan Chase"}, bmStarts, 6},
      {-1, -1, {u"CAPITALONE"}, bmContains, 5},
      {-1, -1, {u"NAB"}, bmWhole, 7},
      {-1, -1, {u"18007862265"}, bmWhole, 8},
      {-1, -1, {u"www.usbank.com"}, bmContains, 9},
      {-1, -1, {u"American Express"}, bmContains, 10},
      {-1, -1, {u"PNC"}, bmContains, 21},
      {-1, -1, {u"NCB"}, bmContains, 11},
      {-1, -1, {u"mysynchrony.com"}, bmContains, 12},
      {-1, -1, {u"BBT"}, bmContains, 13},
      {-1, -1, {u"KEYBANK"}, bmContains, 16},
      {-1, -1, {u"bank of america"}, bmContains, 17},
      {-1, -1, {u"suntrust.com"}, bmContains, 18},
      {-1, -1, {u"CITIZENS"}, bmContains, 19},
      {-1, -1, {u"SMILE CURRENT ACCOUNT"}, bmContains, 22},
      {-1, -1, {u"AAdvantage"}, bmContains, 24},
      {-1, -1, {u"ABSA"}, bmContains, 27},
      {-1, -1, {u"navyfederal.org"}, bmContains, 25},
      {-1, -1, {u"santander"}, bmContains, 23},
      {-1, -1, {u"53.com"}, bmContains, 14},
      {-1, -1, {u"discover"}, bmContains, 29},
      {-1, -1, {u"BARCLAYS"}, bmContains, 31},
      {-1, -1, {u"TRUEEARNINGS"}, bmContains, 32},
      {-1, -1, {u"regions.com"}, bmContains, 33},
      {-1, -1, {u"Guilford"}, bmContains, 34},
      {-1, -1, {u"CITIBANK"}, bmContains, 36},
  };
  return rules;
}

// The keyword texts of the rules, built once so the matcher keeps their phrases.
const std::vector<QString>& BankRuleLists() {
  static const std::vector<QString> lists = [] {
    std::vector<QString> out;
    for (const TBankRule& r : BankRules()) {
      QStringList phrases;
      for (const char16_t* k : r.keywords) phrases << QString::fromUtf16(k);
      out.push_back(QStringLiteral("\"") + phrases.join(QStringLiteral("\",\"")) + u'"');
    }
    return out;
  }();
  return lists;
}

// Whether one of the phrases stands in s as whole words: blanks and punctuation inside the
// phrase may be missing from s (a text layer that glues words), but the match must begin
// and end where a word of s does, so "VISA" is not found in "DIVISAS" or "ADVISABLE".
// The phrases are given folded (FoldedPhrases).
bool ContainsWholePhrase(const QString& s, const std::vector<QString>& phrases) {
  QString folded;
  std::vector<qsizetype> from;  // the index in s of each character of folded
  folded.reserve(s.size());
  from.reserve(static_cast<size_t>(s.size()));
  for (qsizetype k = 0; k < s.size(); ++k) {
    if (!s[k].isLetterOrNumber()) continue;
    folded += s[k].toUpper();
    from.push_back(k);
  }
  auto wordEdge = [&s](qsizetype k) { return k < 0 || k >= s.size() || !s[k].isLetterOrNumber(); };
  for (const QString& p : phrases) {
    for (qsizetype at = folded.indexOf(p); at >= 0; at = folded.indexOf(p, at + 1)) {
      const qsizetype first = from[static_cast<size_t>(at)];
      const qsizetype last = from[static_cast<size_t>(at + p.size() - 1)];
      if (wordEdge(first - 1) && wordEdge(last + 1)) return true;
    }
  }
  return false;
}

// The phrases upper-cased, with only their letters and digits.
std::vector<QString> FoldedPhrases(std::initializer_list<const char16_t*> phrases) {
  std::vector<QString> out;
  for (const char16_t* phrase : phrases) {
    QString p;
    for (const QChar c : QString::fromUtf16(phrase))
      if (c.isLetterOrNumber()) p += c.toUpper();
    if (!p.isEmpty()) out.push_back(p);
  }
  return out;
}

}  // namespace

TPDFStatementParser::TPDFStatementParser(std::uint8_t PDFLibrary) {
  if (static_cast<int>(PDFLibrary) == PDFiumLibraryIndex)
    FPDFExtractor = std::make_unique<TPDFExtractorPDFium>();
  else
    FPDFExtractor = std::make_unique<TPDFExtractorDebenu>();
}

TPDFStatementParser::~TPDFStatementParser() = default;

void TPDFStatementParser::FillPDFLibraries(QStringList& list) {
  list.clear();
  list << QStringLiteral("Foxit");
  FoxitLibraryIndex = static_cast<int>(list.size()) - 1;
  list << QStringLiteral("PDFium");
  PDFiumLibraryIndex = static_cast<int>(list.size()) - 1;
}

int TPDFStatementParser::DetermineBank(const QString& s, int currentOption) {
  const std::vector<TBankRule>& rules = BankRules();
  for (size_t k = 0; k < rules.size(); ++k) {
    const TBankRule& r = rules[k];
    if (currentOption != 0 && currentOption != r.from1 && currentOption != r.from2) continue;
    const QString& list = BankRuleLists()[k];
    const bool hit = r.mode == bmContains ? MatchContains(s, list)
                     : r.mode == bmStarts ? MatchStarts(s, list)
                                          : MatchWhole(s, list);
    if (!hit) continue;
    if (AppLogEnabled()) AppLog(QStringLiteral("bank:") + IntToStr(r.result));
    return r.result;
  }
  return currentOption;
}

int TPDFStatementParser::DetermineType(const QString& s, int currentType) {
  // A type once set is never revised.
  if (currentType != stNone) return currentType;
  static const std::vector<QString> cards = FoldedPhrases(
      {u"Platinum Card", u"Credit Limit", u"Credit Card", u"MINIMUM PAYMENT", u"PAYMENT INFORMATION",
       u"PAYMENT DUE DATE", u"CARD SERVICES", u"CREDIT LIMIT", u"VISA", u"SPARKBUSINESS", u"SPARK REWARDS",
       u"MASTERCARD", u"AMERICAN EXPRESS", u"SKYMILES", u"EMERALD", u"CARDHOLDER", u"PLATEBNÍCH KARET",
       u"Límite de crédito", u"Estado de Cuenta Platinum", u"VISA Business Platinum Avion",
       u"ESSO VISA CLASSIC", u"RBC REWARDS VISA", u"RBC BUISNESS CASH BACK MASTERCARD", u"RBC Rewards",
       u"VISA PLATINUM", u"your statements for interest charge information",
       u"CurrentPaymentsandUnappliedPayments", u"PAYMENTSLIP", u"HSBCBLACK",
       // "credit card" in the other languages, with the case and number forms a title puts it in
       // ("Wyciąg karty kredytowej", "Выписка по кредитной карте", "Виписка за кредитною карткою")
       u"Kreditkarte", u"Kreditkarten", u"Kreditkartenabrechnung", u"Kreditkartenkonto",
       u"Tarjeta de crédito", u"Tarjeta de credito", u"Tarjetas de crédito", u"Tarjetas de credito",
       u"Carte de crédit", u"Carte de credit", u"Cartes de crédit", u"Cartes de credit", u"Carta di credito",
       u"Carte di credito", u"Creditcard", u"Cartão de crédito", u"Cartao de credito", u"Cartões de crédito",
       u"Cartoes de credito", u"Karta kredytowa", u"Karty kredytowej", u"Karty kredytowe", u"Karcie kredytowej",
       u"Kartę kredytową", u"Kartą kredytową", u"Karte kredytowa", u"Kart kredytowych", u"Кредитная карта",
       u"Кредитной карты", u"Кредитной карте", u"Кредитную карту", u"Кредитной картой", u"Кредитные карты",
       u"Кредитным картам", u"Кредитных карт", u"Кредитна картка", u"Кредитної картки", u"Кредитній картці",
       u"Кредитну картку", u"Кредитною карткою", u"Кредитні картки", u"Кредитних карток", u"Кредитна карта",
       u"Кредитної карти", u"Кредитній карті", u"Кредитну карту", u"Кредитною картою", u"Kreditkort",
       u"Kredittkort", u"Luottokortti",
       // the Nordic compounds a bill's title is ("Kreditkortsfaktura", "Kredittkortfaktura")
       u"Kreditkortsfaktura", u"Kreditkortsräkning", u"Kreditkortskonto", u"Kredittkortfaktura",
       u"Kredittkortkonto", u"Luottokorttilasku"});
  static const QString cancels = PhraseList({u"TERMINAL", u"NEW", u"CREDITCARDPAYMENT", u"DEBIT"});
  static const QString checking =
      PhraseList({u"CHECKING", u"CHEQUING", u"Convenience Plus", u"CCD DEPOSIT", u"ELECTRONIC DEPOSITS",
                  u"Cheque Acc", u"Gold Business Account", u"Bank Charges", u"SAVINGSACCOUNT", u"DOCUMENTO",
                  u"PLATIMUN BUSINESS CHECKING"});
  if (ContainsWholePhrase(s, cards) && !MatchContains(s, cancels)) return stCreditCard;
  if (MatchContains(s, checking)) return stChecking;
  return stNone;
}

bool TPDFStatementParser::TitleNamesCard(const QString& s) {
  // A card's bill named by its card alone ("Kartenabrechnung", "Relevé de votre carte",
  // "Выписка по карте"), yet a current account books the card bill it pays under the same
  // words: they decide only above the first row, and only as whole words.
  static const std::vector<QString> titles = FoldedPhrases(
      {u"Kartenabrechnung", u"Card statement", u"Relevé de votre carte", u"Relevé de carte", u"Relevé carte",
       u"Estratto conto carta", u"Estratto carta", u"Wyciąg z karty", u"Wyciąg karty", u"Выписка по карте",
       u"Выписка по карточке", u"Extracto de tarjeta", u"Extracto tarjeta", u"Extrato do cartão",
       u"Extrato de cartão", u"Виписка по картці", u"Виписка за карткою", u"Виписка по карті"});
  return ContainsWholePhrase(s, titles);
}

QString TPDFStatementParser::SectionCleanUp(const QString& s) {
  const int blank = s.indexOf(u' ');
  if (blank < 0) return s;
  long long v = 0;
  if (ReadDecimalInteger(s.left(blank), v) && v > 0) return s.mid(blank + 1);
  return s;
}

void TPDFStatementParser::FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip) {
  TCompleteTable* old = CurrentTable;
  if (old && old->skip && NewHeaderText.isEmpty()) keepheader = false;
  if (BankOption == 17 || BankOption == 30 || BankOption == 32 || BankOption == 33) keepheader = false;
  if (NewHeaderText.isEmpty() && (BankOption == 24 || BankOption == 25 || BankOption == 27))
    keepheader = false;
  if (old && old->alltransactions && old->Lines.empty()) old->alltransactions = false;
  if (old && !old->Lines.empty() && !old->skip) LastGoodTable = old;
  CompleteTables.push_back(std::make_unique<TCompleteTable>());
  TCompleteTable* t = CompleteTables.back().get();
  CurrentTable = t;
  if (old) {
    t->debits = old->debits;
    t->credits = old->credits;
    t->checks = old->checks;
    t->alltransactions = old->alltransactions;
    t->fromdate = old->fromdate;
    t->todate = old->todate;
    // The markers a sign column's title named sign its rows under any later header.
    t->MarkerOut = old->MarkerOut;
    t->MarkerIn = old->MarkerIn;
    t->BareHolderName = old->BareHolderName;
    t->BareHolderLeft = old->BareHolderLeft;
    t->skip = keepskip ? old->skip : false;
    if (keepheader) {
      for (TTextElement* e : old->Header.Texts) {
        e->Top = 0;
        t->Header.AddText(e);
      }
    }
    if (!old->Lines.empty() && keepheader && (BankOption == 15 || BankOption == 20 || BankOption == 21)) {
      t->debits = false;
      t->credits = false;
    }
    if (!keepheader && NewHeaderText.isEmpty()) {
      t->debits = t->credits = t->alltransactions = t->checks = t->skip = false;
    }
    if (BankOption == 4 || BankOption == 24 || BankOption == 25 || BankOption == 26) {
      t->debits = t->credits = t->checks = false;
    }
    if (LastGoodTable && LastGoodTable->HeaderText == NewHeaderText) {
      t->debits = LastGoodTable->debits;
      t->credits = LastGoodTable->credits;
      t->checks = LastGoodTable->checks;
    }
  }
  t->HeaderText = NewHeaderText;
  t->PageIndex = FState.PageIndex;
  if (AppLogEnabled()) AppLog(QStringLiteral("flush table"));
}

bool TPDFStatementParser::Parse(const QString& filename, std::vector<TParsedTransaction*>& transactions,
                                const TPDFParserCallback& Callback,
                                const TPDFAskForPassword& FunctionAskForPassword,
                                const TPDFVisualParseCallback& visualCallback) {
  TRecogniserMemoScope keepAnswers;
  // A day, a month and a year between two dots are a date on every page: no amount is
  // printed so, and a row given as one run is typed word by word after its amounts have
  // already made the dot a decimal point.
  const TDottedDatesScope dottedDates;
  // The elements are typed while the pages are extracted: a dot counts as a date separator
  // again, whatever the statement read before this one (one with slash dates turns it off).
  TDateHelper::ConsiderDotAsSeparator(true);
  TDateHelper::DateDotSeparatorConfirmed(false);
  TPageList pages;
  FPDFExtractor->SetPassword(LastPDFPassword);
  FPDFExtractor->SetFunctionPassword(FunctionAskForPassword);
  FLastMessage.clear();
  try {
    FPDFExtractor->ProcessTexts(filename, pages, visualCallback);
  } catch (const std::exception& e) {
    FOutcome = TPDFParseOutcome::Unreadable;
    FLastMessage = QStringLiteral("The PDF file could not be read: ") + QString::fromLocal8Bit(e.what());
    return false;
  }
  if (Callback) Callback(1, QStringLiteral("extract"));
  // A file that does not open is not an empty statement: the caller is told why.
  if (FPDFExtractor->LastResult() != TPDFExtractResult::Opened) {
    FOutcome = TPDFParseOutcome::Unreadable;
    FLastMessage = FPDFExtractor->LastResultMessage();
    return false;
  }
  bool hasText = false;
  // The tables are read from the merged Texts alone: the raw pieces and the lines over them
  // were let go page by page as the Texts were made.
  for (const std::unique_ptr<TPage>& p : pages)
    if (!p->Texts.empty()) hasText = true;
  const size_t before = transactions.size();
  try {
    Run(pages, transactions);
  } catch (const std::exception& e) {
    FOutcome = TPDFParseOutcome::Unreadable;
    FLastMessage = QStringLiteral("The PDF file could not be read: ") + QString::fromLocal8Bit(e.what());
    return false;
  }
  if (FPDFExtractor->Password() != LastPDFPassword) LastPDFPassword = FPDFExtractor->Password();
  FOutcome = transactions.size() > before ? TPDFParseOutcome::Transactions
             : hasText                    ? TPDFParseOutcome::NoTransactions
                                          : TPDFParseOutcome::NoText;
  return true;
}
