// The parser frame: the library choice, the bank and statement-type detectors and the
// section-title clean-up.
#include "pdf/page/pdfextractordebenu.h"
#include "pdf/page/pdfextractorpdfium.h"
#include "tablestestsupport.h"

namespace {

class DetectionTest : public TablesTest {};

TEST_F(DetectionTest, TheLibraryIndexChoosesTheExtractor) {
  PDFiumLibraryIndex = -3;
  for (int choice : {0, 1, 255}) {
    TPDFStatementParser parser(static_cast<std::uint8_t>(choice));
    EXPECT_NE(dynamic_cast<TPDFExtractorDebenu*>(&parser.Extractor()), nullptr)
        << "before filling, " << choice;
  }
  QStringList list{"old", "items", "here"};
  TPDFStatementParser::FillPDFLibraries(list);
  EXPECT_EQ(list, (QStringList{"Foxit", "PDFium"}));
  EXPECT_EQ(FoxitLibraryIndex, 0);
  EXPECT_EQ(PDFiumLibraryIndex, 1);
  const struct {
    int choice;
    bool pdfium;
  } cases[] = {{0, false}, {1, true}, {255, false}};
  for (const auto& c : cases) {
    TPDFStatementParser parser(static_cast<std::uint8_t>(c.choice));
    EXPECT_EQ(dynamic_cast<TPDFExtractorPDFium*>(&parser.Extractor()) != nullptr, c.pdfium) << c.choice;
  }
}

TEST_F(DetectionTest, BankRules) {
  const struct {
    const char* text;
    int current;
    int bank;
  } cases[] = {
      {"RBC Rewards", 0, 15},
      {"ROYAL BANK OF CANADA", 0, 1},
      {"VISA PLATINUM card", 1, 15},
      {"TD CANADA", 0, 3},
      {"EMERALD card", 2, 3},
      {"TD BANK", 0, 2},
      {"NAB", 0, 7},
      {"NAB TRANSACTION", 0, 0},
      {"JPMorgan Chase Bank", 0, 6},
      {"Pay to CHASE", 0, 0},
      {"HSBC", 6, 6},
      {"BMO Harris", 26, 30},
      {"American Express", 0, 10},
      {"nothing known", 0, 0},
      {"CITIBANK", 0, 36},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TPDFStatementParser::DetermineBank(QString::fromUtf8(c.text), c.current), c.bank) << c.text;
}

TEST_F(DetectionTest, StatementTypes) {
  const struct {
    const char* text;
    int current;
    int type;
  } cases[] = {
      {"VISA DEBIT CARD", 0, 0},
      {"CHEQUING ACCOUNT", 0, 1},
      {"Credit Card Statement", 0, 2},
      {"Business Checking", 2, 2},
      {"Credit Card", 1, 1},
      {"MINIMUM PAYMENT DUE", 0, 2},
      // A card word counts only as whole words, spaces inside it may be missing.
      {"Example Rewards VISA Card", 0, 2},
      {"CUENTA EN DIVISAS USD", 0, 0},
      {"ADVISABLE RATES", 0, 0},
      {"VISA-Karte", 0, 2},
      {"RBCREWARDSVISA", 0, 2},
      {"Spark Business", 0, 2},
      {"MASTERCARDS", 0, 0},
      // "Credit card" in a title, in the case and number a language puts it there.
      {"Wyciąg karty kredytowej", 0, 2},
      {"Rozliczenie kartą kredytową", 0, 2},
      {"Kreditkartenabrechnung", 0, 2},
      {"Relevé de carte de crédit", 0, 2},
      {"Relevé de vos cartes de crédit", 0, 2},
      {"Extracto de tarjeta de crédito", 0, 2},
      {"Estratto conto carta di credito", 0, 2},
      {"Fatura do cartão de crédito", 0, 2},
      {"Выписка по кредитной карте", 0, 2},
      {"Отчёт по кредитной карты", 0, 2},
      {"Виписка за кредитною карткою", 0, 2},
      {"Виписка по кредитній картці", 0, 2},
      // A card alone, or a word that only begins like one, is no credit card.
      {"Wyciąg z rachunku", 0, 0},
      {"Płatność kartą", 0, 0},
      {"Carte bancaire", 0, 0},
      {"Выписка по карте", 0, 0},
      {"Кредитной картотеке", 0, 0},
      {"Kreditkartenabrechnungen", 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TPDFStatementParser::DetermineType(QString::fromUtf8(c.text), c.current), c.type) << c.text;
}

TEST_F(DetectionTest, SectionTitlesLoseTheirCount) {
  EXPECT_EQ(TPDFStatementParser::SectionCleanUp(QStringLiteral("2 DEPOSITS")), QStringLiteral("DEPOSITS"));
  EXPECT_EQ(TPDFStatementParser::SectionCleanUp(QStringLiteral("0 DEPOSITS")), QStringLiteral("0 DEPOSITS"));
  EXPECT_EQ(TPDFStatementParser::SectionCleanUp(QStringLiteral("DEPOSITS")), QStringLiteral("DEPOSITS"));
}

TEST_F(DetectionTest, HeaderStarts) {
  TPageList pages;
  TPage& page = NewPage(pages);
  TTextElement* date = Add(page, "Date", 100, 100, 60);
  TTextElement* description = Add(page, "Description", 100, 300, 200);
  TTextElement* day = Add(page, "01/02/2025", 100, 600, 120);
  TTextElement* longText = Add(page, "Date of the statement printed on paper", 100, 100, 500);
  TTextElement* balance = Add(page, "Balance", 100, 100, 60);
  TTextElement* withdrawals = Add(page, "Debits", 100, 100, 60);
  TTextElement* deposits = Add(page, "Credits", 100, 300, 60);
  EXPECT_TRUE(TPDFStatementParser::HeaderMatchSure(date, description, 0, QString()));
  EXPECT_FALSE(TPDFStatementParser::HeaderMatchSure(date, day, 0, QString()));
  EXPECT_FALSE(TPDFStatementParser::HeaderMatchSure(longText, description, 0, QString()));
  EXPECT_FALSE(TPDFStatementParser::HeaderMatchSure(balance, description, 0, QString()));
  EXPECT_TRUE(TPDFStatementParser::HeaderMatchSure(balance, description, 11, QString()));
  EXPECT_TRUE(TPDFStatementParser::HeaderMatchSure(withdrawals, deposits, 0, QString()));
  EXPECT_FALSE(TPDFStatementParser::HeaderMatch(QString(46, u'a') + QStringLiteral("Date")));
  EXPECT_TRUE(TPDFStatementParser::HeaderMatch(QStringLiteral("Description")));
}

// The balance a statement prints, with the marker that may follow it, as its account's
// balance: a card owes what it prints unmarked.
TEST_F(DetectionTest, PrintedBalances) {
  const struct {
    const char* line;
    bool card;
    double balance;
  } cases[] = {
      {"Closing balance 2,866.65", false, 2866.65},
      {"Closing balance -45.10", false, -45.10},
      {"Closing balance 1,234.56 (Cr)", false, 1234.56},
      {"Closing balance 1,234.56 DR", false, -1234.56},
      {"Closing balance 1,234.56CR", false, 1234.56},
      {"New Balance 1,181.57", true, -1181.57},
      {"New Balance -20.00", true, 20.00},
      {"New Balance 35.00 Cr.", true, 35.00},
      {"Neuer Kontostand 1.403,04", false, 1403.04},
  };
  for (const auto& c : cases) {
    TPageList pages;
    TPage& page = NewPage(pages);
    Add(page, QString::fromUtf8(c.line), 100, 100, 900);
    TPrintedBalance printed;
    ASSERT_TRUE(FindClosingBalance(page, printed)) << c.line;
    EXPECT_DOUBLE_EQ(printed.AccountBalance(c.card), c.balance) << c.line;
  }
  // The amount in the element after the phrase, its marker in the one after that.
  TPageList pages;
  TPage& page = NewPage(pages);
  Add(page, QStringLiteral("Closing balance"), 100, 100, 300);
  Add(page, QStringLiteral("512.00"), 100, 500, 100);
  Add(page, QStringLiteral("DR"), 100, 610, 40);
  TPrintedBalance printed;
  ASSERT_TRUE(FindClosingBalance(page, printed));
  EXPECT_DOUBLE_EQ(printed.AccountBalance(false), -512.00);
  // A phrase that ends on the date it was struck: the year is no balance.
  for (const char* phrase : {"Closing balance as of Dec 31, 2024", "Saldo final al 31/12/2024",
                             "Neuer Kontostand am 31.12. 2024"}) {
    TPageList more;
    TPage& dated = NewPage(more);
    Add(dated, QString::fromUtf8(phrase), 100, 100, 300);
    Add(dated, QStringLiteral("1,234.56"), 100, 500, 100);
    TPrintedBalance atDate;
    ASSERT_TRUE(FindClosingBalance(dated, atDate)) << phrase;
    EXPECT_DOUBLE_EQ(atDate.AccountBalance(false), 1234.56) << phrase;
  }
}

// A line naming the amount owed by a debt word alone closes the statement on the debit
// side; the same words with the earlier period's, or with a date, do not.
TEST_F(DetectionTest, DebtWordsCloseOnTheAmountOwed) {
  const struct {
    const char* line;
    bool card;
    double balance;  // 0: no closing balance
  } cases[] = {
      {"Całkowite zadłużenie 832,60", true, -832.60},
      {"Задолженность на конец периода 6 385,50", true, -6385.50},
      {"Заборгованість на кінець періоду 2 932,30", true, -2932.30},
      {"Saldo deudor 238,65", true, -238.65},
      {"Solde débiteur 182,25", true, -182.25},
      {"Saldo a debito 194,65", true, -194.65},
      {"Sollsaldo 485,80", false, -485.80},
      {"Saldo deudor anterior 610,00", true, 0},
      {"Zadłużenie z poprzedniego okresu 1 250,00", true, 0},
      {"Задолженность на начало периода 14 000,00", true, 0},
      {"Sollsaldo Vormonat 410,00", true, 0},
      {"Solde débiteur au 31/07/2025 182,25", true, 0},
  };
  for (const auto& c : cases) {
    TPageList pages;
    TPage& page = NewPage(pages);
    Add(page, QString::fromUtf8(c.line), 100, 100, 900);
    TPrintedBalance printed;
    ASSERT_EQ(FindClosingBalance(page, printed), c.balance != 0) << c.line;
    if (c.balance != 0) {
      EXPECT_DOUBLE_EQ(printed.AccountBalance(c.card), c.balance) << c.line;
    }
  }
  // The bill's heading names the debt it opens with, its foot the debt it closes on.
  TPageList pages;
  TPage& page = NewPage(pages);
  Add(page, QStringLiteral("Saldo deudor anterior 610,00"), 100, 100, 500);
  Add(page, QStringLiteral("Saldo deudor 238,65"), 900, 100, 500);
  std::vector<TBalanceAt> closings;
  FindBalancesAt(page, 0, true, closings);
  ASSERT_EQ(closings.size(), 1u);
  EXPECT_DOUBLE_EQ(closings[0].Balance.AccountBalance(true), -238.65);
}

}  // namespace

namespace {

// The accounts a page names above their parts: the number after the words, in the same
// element or the next ones on its line, and whether the words name a card.
TEST_F(DetectionTest, AccountsNamedOnAPage) {
  const struct {
    std::vector<const char*> line;  // the elements of one line
    const char* id;                 // empty: no account named
    bool card;
  } cases[] = {
      {{"Account number 000123456"}, "000123456", false},
      {{"Account number:", "000123456", "Sort code 12-34-56"}, "000123456", false},
      {{"IBAN DE89 3704 0044 0532 0130 00"}, "DE89370400440532013000", false},
      {{"Kreditkarte 4111 XXXX XXXX 1234"}, "4111XXXXXXXX1234", true},
      {{"Card number", "XXXX XXXX XXXX 9876"}, "XXXXXXXXXXXX9876", true},
      {{"Savings Account 000987654"}, "000987654", false},
      {{"Cuenta corriente", "0049 1500 05 1234567890"}, "00491500051234567890", false},
      {{"Conta à ordem n.º 0035 0123 00012345678"}, "0035012300012345678", false},
      {{"Текущий счёт № 40817810000001234567"}, "40817810000001234567", false},
      {{"Tarjeta de crédito 4940 XXXX XXXX 3456"}, "4940XXXXXXXX3456", true},
      {{"Carta di credito", "5555 XXXX XXXX 4444"}, "5555XXXXXXXX4444", true},
      // An IBAN longer than a written id can be gives the national number inside it.
      {{"Cuenta corriente ES91 2100 0418 4502 0005 1332"}, "21000418450200051332", false},
      {{"IBAN FR76 3000 4000 1234 5678 9012 345"}, "0004000123456789012345", false},
      {{"Account summary"}, "", false},
      {{"Account number 12"}, "", false},
      {{"TRANSFER TO ACCOUNT 12345678"}, "", false},
  };
  for (const auto& c : cases) {
    TPageList pages;
    TPage& page = NewPage(pages);
    int left = 100;
    for (const char* text : c.line) {
      Add(page, QString::fromUtf8(text), 200, left, 400);
      left += 450;
    }
    Add(page, QStringLiteral("Date"), 400, 100, 100);
    std::vector<TAccountMark> marks;
    FindAccountMarks(page, 0, marks);
    const QString line = QString::fromUtf8(c.line.front());
    if (*c.id == 0) {
      EXPECT_TRUE(marks.empty()) << line.toStdString();
      continue;
    }
    ASSERT_EQ(marks.size(), 1u) << line.toStdString();
    EXPECT_EQ(marks[0].Id, QString::fromUtf8(c.id));
    EXPECT_EQ(marks[0].Card, c.card) << line.toStdString();
    EXPECT_EQ(marks[0].Place.Top, 200);
  }
}

}  // namespace
