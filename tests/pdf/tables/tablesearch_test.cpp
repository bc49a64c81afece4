// The table search and the conversion on pages built from elements: the statement period
// and the year of dates, the sign of amounts, rows that are dropped or continue the one
// above, and pages of nonsense that must neither hang nor crash.
#include <random>

#include "tablestestsupport.h"

namespace {

struct Cell {
  const char* text;
  int left;
  int width;
};

class TableSearchTest : public TablesTest {
 protected:
  // One printed line of cells at top; lines 40 units apart read as separate rows.
  void Line(TPage& page, int top, std::initializer_list<Cell> cells) {
    for (const Cell& c : cells) Add(page, QString::fromUtf8(c.text), top, c.left, c.width);
  }
  void Header(TPage& page, int top) {
    Line(page, top,
         {{"Date", 100, 90}, {"Description", 400, 250}, {"Amount", 1500, 150}, {"Balance", 1900, 150}});
  }
  void Row(TPage& page, int top, const char* date, const char* text, const char* amount,
           const char* balance) {
    Line(page, top, {{date, 100, 150}, {text, 400, 400}, {amount, 1500, 150}, {balance, 1900, 150}});
  }
  QStringList RunPages(TPageList& pages) {
    TPDFStatementParser parser(0);
    parser.Run(pages, found);
    return Summary();
  }
};

TEST_F(TableSearchTest, APeriodOverNewYearGivesEachRowItsYear) {
  TPageList pages;
  TPage& page = NewPage(pages);
  Line(page, 100, {{"EXAMPLE BANK", 100, 400}});
  Line(page, 150, {{"Statement period 11/28/2018 to 01/27/2019", 100, 1200}});
  Header(page, 300);
  Row(page, 350, "12/03", "SHOP", "-5.00", "95.00");
  Row(page, 400, "01/05", "STORE", "-6.00", "89.00");
  Line(page, 600, {{"End of statement", 100, 400}});
  EXPECT_EQ(RunPages(pages), (QStringList{"2018-12-03 -5.00", "2019-01-05 -6.00"}));
  EXPECT_EQ(DefaultYear, 2018);
  EXPECT_EQ(DefaultMonth, 11);
}

TEST_F(TableSearchTest, A29FebruaryKeepsItsYearWhenTheOtherHasNone) {
  TPageList pages;
  TPage& page = NewPage(pages);
  Line(page, 100, {{"EXAMPLE BANK", 100, 400}});
  Line(page, 150, {{"Statement period 02/01/2023 to 01/31/2024", 100, 1200}});
  Header(page, 300);
  Row(page, 350, "02/29/2024", "LEAP DAY SHOP", "-5.00", "95.00");
  Row(page, 400, "03/01/2024", "STORE", "-6.00", "89.00");
  Line(page, 600, {{"End of statement", 100, 400}});
  EXPECT_EQ(RunPages(pages), (QStringList{"2024-02-29 -5.00", "2023-03-01 -6.00"}));
}

TEST_F(TableSearchTest, TotalsAreDroppedAndTextRowsContinueTheRowAbove) {
  TPageList pages;
  TPage& page = NewPage(pages);
  Line(page, 100, {{"EXAMPLE BANK", 100, 400}});
  Line(page, 150, {{"Statement period 03/01/2025 to 03/31/2025", 100, 1200}});
  Header(page, 300);
  Row(page, 350, "03/02/2025", "OPENING BALANCE", "0.00", "100.00");
  Row(page, 400, "03/03/2025", "HARDWARE", "-5.00", "95.00");
  Line(page, 440, {{"03/03/2025", 100, 150}, {"STORE 12 SPRINGFIELD", 400, 400}});
  Row(page, 500, "03/04/2025", "SALARY", "100.00", "195.00");
  Line(page, 560, {{"TOTAL", 400, 150}, {"95.00", 1500, 150}});
  Line(page, 700, {{"End of statement", 100, 400}});
  EXPECT_EQ(RunPages(pages), (QStringList{"2025-03-03 -5.00", "2025-03-04 100.00"}));
  EXPECT_EQ(Memos(), (QStringList{"HARDWARE STORE 12 SPRINGFIELD", "SALARY"}));
}

TEST_F(TableSearchTest, WithdrawalsAndDepositsSectionsSignTheirAmounts) {
  TPageList pages;
  TPage& page = NewPage(pages);
  Line(page, 100, {{"EXAMPLE BANK", 100, 400}});
  Line(page, 150, {{"Statement period 04/01/2025 to 04/30/2025", 100, 1200}});
  Line(page, 300, {{"WITHDRAWALS", 100, 300}});
  Line(page, 350, {{"Date", 100, 90}, {"Description", 400, 250}, {"Amount", 1500, 150}});
  Line(page, 400, {{"04/02/2025", 100, 150}, {"RENT", 400, 300}, {"900.00", 1500, 150}});
  Line(page, 600, {{"DEPOSITS", 100, 300}});
  Line(page, 650, {{"Date", 100, 90}, {"Description", 400, 250}, {"Amount", 1500, 150}});
  Line(page, 700, {{"04/05/2025", 100, 150}, {"SALARY", 400, 300}, {"1,500.00", 1500, 150}});
  Line(page, 900, {{"End of statement", 100, 400}});
  EXPECT_EQ(RunPages(pages), (QStringList{"2025-04-02 -900.00", "2025-04-05 1500.00"}));
}

TEST_F(TableSearchTest, ACardStatementTurnsAPlainAmountColumnAround) {
  TPageList pages;
  TPage& page = NewPage(pages);
  Line(page, 100, {{"EXAMPLE CARD", 100, 400}});
  Line(page, 150, {{"Your MASTERCARD statement", 100, 800}});
  Line(page, 200, {{"Statement period 05/01/2025 to 05/31/2025", 100, 1200}});
  Line(page, 350, {{"Date", 100, 90}, {"Description", 400, 250}, {"Amount", 1500, 150}});
  Line(page, 400, {{"05/02/2025", 100, 150}, {"BOOK STORE", 400, 300}, {"23.10", 1500, 150}});
  Line(page, 450, {{"05/05/2025", 100, 150}, {"PAYMENT THANK YOU", 400, 300}, {"-400.00", 1500, 150}});
  Line(page, 650, {{"End of statement", 100, 400}});
  EXPECT_EQ(RunPages(pages), (QStringList{"2025-05-02 -23.10", "2025-05-05 400.00"}));
  EXPECT_EQ(StatementType, stCreditCard);
}

// Heading lines that hold title words ("Credit", "debit balance", "Sollsaldo") over a line
// that prints an amount are no titles: the header is the line of titles under them.
TEST_F(TableSearchTest, HeadingLinesOfTitleWordsOverAnAmountAreNoHeader) {
  const struct {
    const char* title;
    const char* debt;
    const char* date;
    const char* text;
    const char* amount;
  } cases[] = {
      {"Credit card statement", "Previous debit balance 545.00", "Date", "Transaction details", "Amount"},
      {"Kreditkartenabrechnung", "Sollsaldo Vormonat 410,00", "Datum", "Verwendungszweck", "Betrag"},
  };
  for (const auto& c : cases) {
    // Each statement is read afresh.
    TearDown();
    found.clear();
    SetUp();
    TPageList pages;
    TPage& page = NewPage(pages);
    Line(page, 100, {{"EXAMPLE CARD SERVICES", 100, 500}});
    Line(page, 150, {{c.title, 100, 600}});
    Line(page, 200, {{"Statement period 06/01/2025 to 06/30/2025", 100, 1200}});
    Line(page, 250, {{c.debt, 100, 700}});
    Line(page, 350, {{c.date, 100, 90}, {c.text, 400, 400}, {c.amount, 1500, 150}});
    Line(page, 400, {{"06/02/2025", 100, 150}, {"BOOK STORE", 400, 300}, {"23.10", 1500, 150}});
    Line(page, 450, {{"06/05/2025", 100, 150}, {"GROCERY MARKET", 400, 300}, {"88.40", 1500, 150}});
    Line(page, 650, {{"End of statement", 100, 400}});
    EXPECT_EQ(RunPages(pages), (QStringList{"2025-06-02 -23.10", "2025-06-05 -88.40"})) << c.title;
    EXPECT_EQ(Memos(), (QStringList{"BOOK STORE", "GROCERY MARKET"})) << c.title;
  }
}

// Two titles that also read as one ("Date" "Opération" as "Date opération", "Date" "Valeur" as
// "Date valeur") name two columns where a column's width lies between them, and one where they
// stand a word apart: the rows keep their text and their money, balances grouped by blanks
// among them.
TEST_F(TableSearchTest, TitlesThatAlsoReadAsOneNameTwoColumnsOnlyWhenApart) {
  const struct {
    Cell first;
    Cell second;    // {nullptr} where the first is the only title before the text's
    Cell text;      // {nullptr} where the second titles the text
    bool twoDates;  // the second titles a date column of its own
  } cases[] = {
      {{"Date", 100, 90}, {"Opération", 400, 200}, {nullptr, 0, 0}, false},
      {{"Date", 100, 90}, {"Valeur", 330, 130}, {"Libellé", 700, 150}, true},
      {{"Date", 100, 90}, {"opération", 200, 200}, {"Libellé", 700, 150}, false},
      {{"Date opération", 100, 300}, {nullptr, 0, 0}, {"Libellé", 700, 150}, false},
  };
  for (const auto& c : cases) {
    TearDown();
    found.clear();
    SetUp();
    TPageList pages;
    TPage& page = NewPage(pages);
    const int textLeft = c.text.text ? c.text.left : c.second.left;
    std::vector<Cell> titles{c.first};
    if (c.second.text) titles.push_back(c.second);
    if (c.text.text) titles.push_back(c.text);
    Line(page, 100, {{"CAISSE EXEMPLE", 100, 400}});
    Line(page, 150, {{"Relevé du 01/07/2025 au 31/07/2025", 100, 1000}});
    for (const Cell& t : titles) Add(page, QString::fromUtf8(t.text), 300, t.left, t.width);
    Line(page, 300, {{"Débit", 1480, 110}, {"Crédit", 1790, 130}, {"Solde", 2170, 120}});
    auto row = [&](int top, const char* date, const char* text, const char* debit, const char* credit,
                   const char* balance) {
      Add(page, QString::fromUtf8(date), top, 100, 210);
      if (c.twoDates) Add(page, QString::fromUtf8(date), top, c.second.left, 210);
      Add(page, QString::fromUtf8(text), top, textLeft, 430);
      if (debit) Add(page, QString::fromUtf8(debit), top, 1480, 110);
      if (credit) Add(page, QString::fromUtf8(credit), top, 1750, 170);
      Add(page, QString::fromUtf8(balance), top, 2120, 170);
    };
    row(350, "15/07/2025", "Prélèvement Électricité", "88,40", nullptr, "1 121,60");
    row(400, "18/07/2025", "Virement Salaire", nullptr, "2 450,00", "3 571,60");
    row(450, "21/07/2025", "Retrait DAB", "60,00", nullptr, "3 511,60");
    Line(page, 600, {{"Solde au 31/07/2025 3 511,60", 100, 700}});
    EXPECT_EQ(RunPages(pages), (QStringList{"2025-07-15 -88.40", "2025-07-18 2450.00", "2025-07-21 -60.00"}))
        << c.first.text;
    EXPECT_EQ(Memos(), (QStringList{"Prélèvement Électricité", "Virement Salaire", "Retrait DAB"})) << c.first.text;
  }
}

TEST_F(TableSearchTest, RowsWithoutAHeaderBecomeTablesOfTheirOwn) {
  TPageList pages;
  TPage& page = NewPage(pages);
  Line(page, 100, {{"EXAMPLE BANK", 100, 400}});
  Line(page, 300, {{"10/03/2025", 100, 150}, {"TRANSFER IN", 400, 300}, {"250.00", 1500, 150}});
  Line(page, 350, {{"10/11/2025", 100, 150}, {"WITHDRAWAL", 400, 300}, {"-40.00", 1500, 150}});
  Line(page, 550, {{"End of statement", 100, 400}});
  TPDFStatementParser parser(0);
  parser.Run(pages, found);
  EXPECT_EQ(Summary(), (QStringList{"2025-10-03 250.00", "2025-10-11 -40.00"}));
  int withRows = 0;
  for (const auto& t : parser.CompleteTables)
    if (!t->Lines.empty()) {
      ++withRows;
      EXPECT_TRUE(t->IsHeaderArtificial);
    }
  EXPECT_EQ(withRows, 2);
}

// Pages of words, dates, amounts, titles and notices in random places: every run ends and
// yields only transactions with a date and an amount.
TEST_F(TableSearchTest, PagesOfNonsenseEndWithoutHarm) {
  const char* words[] = {"Date",
                         "Description",
                         "Amount",
                         "Balance",
                         "DEPOSITS",
                         "CHECKS",
                         "WITHDRAWALS",
                         "TOTAL",
                         "12/01",
                         "01/15/2025",
                         "5.00",
                         "-12.50",
                         "CR",
                         "-",
                         "1234",
                         "Jan",
                         "15",
                         "TRANSFERS",
                         "from",
                         "to",
                         "Balance forward",
                         "Transaction",
                         "details",
                         "=",
                         "...",
                         "PAGE",
                         "1/2",
                         "2019",
                         "Debits",
                         "Credits",
                         "CONTINUED ON THE NEXT PAGE",
                         "01/0502/05",
                         "ACCOUNT ACTIVITY",
                         "Check No.",
                         "^",
                         ""};
  std::mt19937 rng(20250131);
  for (int round = 0; round < 40; ++round) {
    TPageList pages;
    for (int p = 0; p < 3; ++p) {
      TPage& page = NewPage(pages);
      const int n = 20 + static_cast<int>(rng() % 120);
      for (int k = 0; k < n; ++k) {
        const int top = static_cast<int>(rng() % 3000);
        Add(page, QString::fromUtf8(words[rng() % (sizeof(words) / sizeof(words[0]))]), top,
            static_cast<int>(rng() % 2400), 1 + static_cast<int>(rng() % 400),
            1 + static_cast<int>(rng() % 60));
      }
      StableMergeSortTexts(page);
    }
    TPDFStatementParser parser(0);
    parser.Run(pages, found);
    for (const TParsedTransaction* t : found) {
      EXPECT_GT(t->Date(), 0);
      EXPECT_NE(t->Amount(), 0);
    }
    TParsedTransaction::FreeAll(found);
    found.clear();
  }
}

}  // namespace
