// The table model: the role of column titles, usable headers, the column tests and the
// header made up from a row.
#include "pdf/tables/completetable.h"
#include "tablestestsupport.h"

#include <random>
#include <vector>

#include "pdf/tables/tablelists.h"
#include "statement/text/titlewords.h"

namespace {

class CompleteTableTest : public TablesTest {
 protected:
  TTextElement* Title(TCompleteTable& t, const QString& value, int left, int width = 80) {
    TTextElement* e = t.MakeElement(value, 100, left, 30, width);
    t.Header.AddText(e);
    return e;
  }
  QStringList Titles(const TCompleteTable& t) const {
    QStringList out;
    for (const TTextElement* e : t.Header.Texts) out << e->Value();
    return out;
  }
};

TEST_F(CompleteTableTest, RolesOfTitles) {
  const struct {
    const char* title;
    int role;
  } cases[] = {{"Details", 24},     {"Description", 24}, {"Transaction Date", 16}, {"Posting Date", 16},
               {"Debit Amount", 2}, {"Withdrawals", 2},  {"Deposits", 4},          {"Money In", 4},
               {"Amount", 6},       {"Balance", 1},      {"Check No.", 8},         {"Memo", 8},
               {"Page", 0},         {"Payment Date", 2}};
  for (const auto& c : cases)
    EXPECT_EQ(TCompleteTable::HeaderTextMap(QString::fromUtf8(c.title)), c.role) << c.title;
}

TEST_F(CompleteTableTest, AHeaderIsCompleteWithDateDescriptionAndMoney) {
  const struct {
    QStringList titles;
    int role;
    bool complete;
    bool found;
  } cases[] = {
      {{"Date", "Description", "Amount"}, 30, true, true},
      // A running balance alone: each row's amount is its step.
      {{"Date", "Description", "Balance"}, 25, true, true},
      {{"Описание", "Дата", "Остаток"}, 25, true, true},
      // The date and the text under one title beside a balance: a summary box, no table.
      {{"Details", "Balance", "Memo"}, 25, false, true},
      {{"Date", "Description"}, 24, false, false},
      {{"Details", "Withdrawals", "Balance"}, 27, true, true},
      {{"Date", "Amount"}, 22, false, false},
  };
  for (const auto& c : cases) {
    TCompleteTable t;
    int left = 0;
    for (const QString& s : c.titles) Title(t, s, left += 100);
    EXPECT_EQ(t.HeaderMap(), c.role) << c.titles.join(u',').toStdString();
    EXPECT_EQ(t.HeaderComplete(), c.complete) << c.titles.join(u',').toStdString();
    EXPECT_EQ(t.HeaderFound(), c.found) << c.titles.join(u',').toStdString();
  }
}

TEST_F(CompleteTableTest, DateAndMoneyColumns) {
  EXPECT_TRUE(TCompleteTable::IsDateColumn(QStringLiteral("Payment Date")));
  EXPECT_FALSE(TCompleteTable::IsDateColumn(QStringLiteral("Reference Date")));
  EXPECT_FALSE(TCompleteTable::IsAmountColumn(QStringLiteral("Payment Method")));
  EXPECT_FALSE(TCompleteTable::IsAmountColumn(QStringLiteral("Posting Date")));
  EXPECT_TRUE(TCompleteTable::IsAmountColumn(QStringLiteral("Debit")));
}

TEST_F(CompleteTableTest, AMadeUpHeaderNamesTheCellsOfARow) {
  const struct {
    QStringList cells;
    QStringList titles;
  } cases[] = {
      {{"12/01", "AMAZON", "25.00"}, {"Date", "Memo", "Amount"}},
      {{"1234", "12/01", "50.00"}, {"Check", "Date", "Amount"}},
      {{"17", "AMAZON", "25.00"}, {"Row #", "Memo", "Amount"}},
      {{"12/01", "AMAZON", "25.00", "12/02", "STORE", "3.10"},
       {"Date", "Memo", "Amount", "Date 2", "Amount 2"}},
  };
  for (const auto& c : cases) {
    TCompleteTable t;
    TPageList pages;
    TPage& page = NewPage(pages);
    TLine row;
    int left = 100;
    for (const QString& v : c.cells) {
      row.AddText(Add(page, v, 500, left, 150));
      left += 200;
    }
    t.ArtificialHeader(row);
    EXPECT_EQ(Titles(t), c.titles) << c.cells.join(u',').toStdString();
    EXPECT_TRUE(t.IsHeaderArtificial);
    for (const TTextElement* title : t.Header.Texts) EXPECT_LE(title->Width, 100);
  }
}

TEST_F(CompleteTableTest, AMadeUpHeaderLeavesAFoundHeaderAlone) {
  TCompleteTable t;
  Title(t, "Date", 100);
  Title(t, "Description", 300);
  Title(t, "Amount", 600);
  TPageList pages;
  TLine row;
  row.AddText(Add(NewPage(pages), "12/01", 500, 100, 100));
  t.ArtificialHeader(row);
  EXPECT_EQ(Titles(t), (QStringList{"Date", "Description", "Amount"}));
  EXPECT_FALSE(t.IsHeaderArtificial);
}

TEST_F(CompleteTableTest, CellsGoToTheirColumnsAndMissingOnesAreEmpty) {
  const struct {
    QStringList cells;
    QList<int> lefts;
    QStringList expected;
  } cases[] = {
      {{"12/01", "SHOP", "5.00", "100.00"}, {100, 300, 1000, 1300}, {"12/01", "SHOP", "5.00", "100.00"}},
      {{"SHOP", "5.00", "100.00"}, {300, 1000, 1300}, {"", "SHOP", "5.00", "100.00"}},
      {{"12/01", "SHOP", "5.00"}, {100, 300, 1000}, {"12/01", "SHOP", "5.00", ""}},
  };
  for (const auto& c : cases) {
    TCompleteTable t;
    Title(t, "Date", 100);
    Title(t, "Description", 300, 400);
    Title(t, "Amount", 1000);
    Title(t, "Balance", 1300);
    TPageList pages;
    TPage& page = NewPage(pages);
    TLine row;
    for (int k = 0; k < c.cells.size(); ++k) row.AddText(Add(page, c.cells[k], 500, c.lefts[k], 90));
    t.AdjustLineToHeader(row);
    QStringList cells;
    for (const TTextElement* e : row.Texts) cells << e->Value();
    EXPECT_EQ(cells, c.expected) << c.cells.join(u',').toStdString();
    for (size_t k = 0; k < row.Texts.size(); ++k) EXPECT_EQ(row.Texts[k]->HeaderElement, t.Header.Texts[k]);
  }
}

// A number inside a line of text, past the end of its column's short title (a hotel's stay,
// a count), is a word of the text: no column right of it takes it. A number with no more
// text after it before the money is the money.
TEST_F(CompleteTableTest, NumbersInsideALineOfTextStayInTheText) {
  const struct {
    QStringList cells;
    QList<int> lefts;
    int money;  // the index of the cell the page typed as money ("07.08" with the "-" after it)
    QStringList expected;
  } cases[] = {
      {{"Pobyt", "07.08 -", "10.08"}, {300, 420, 530}, 1, {"", "Pobyt 07.08 - 10.08", ""}},
      {{"Stay", "12.50", "nights"}, {300, 420, 530}, 1, {"", "Stay 12.50 nights", ""}},
      {{"12/01", "SHOP", "12.50", "EUR"}, {100, 300, 420, 530}, 2, {"12/01", "SHOP 12.50 EUR", ""}},
      {{"12/01", "SHOP", "15.00"}, {100, 300, 1000}, 2, {"12/01", "SHOP", "15.00"}},
  };
  for (const auto& c : cases) {
    TCompleteTable t;
    Title(t, "Date", 100);
    Title(t, "Opis", 300, 90);
    Title(t, "Amount", 1000);
    TPageList pages;
    TPage& page = NewPage(pages);
    TLine row;
    for (int k = 0; k < c.cells.size(); ++k) {
      TTextElement* e = Add(page, c.cells[k], 500, c.lefts[k], 90);
      if (k == c.money) e->ElementType = tenumber;
      // A day and month the dotted reading took for a date ("10.08").
      if (k != c.money && e->Value().count(u'.') == 1) e->ElementType = tedate;
      row.AddText(e);
    }
    t.AdjustLineToHeader(row);
    QStringList cells;
    for (const TTextElement* e : row.Texts) cells << e->Value();
    EXPECT_EQ(cells, c.expected) << c.cells.join(u',').toStdString();
  }
}

// A card holder's line ends in the card's number, masked but for its last digits, or names
// the card by those digits; the number alone is no holder's line.
TEST(CardHolderLineTest, EndsInAMaskedNumberOrTheCardsLastDigits) {
  const struct {
    const char* text;
    bool holder;
  } cases[] = {
      {"JANE EXAMPLE XXXX XXXX XXXX 1234", true},  {"MAX BEISPIEL 4111 XXXX XXXX 1234", true},
      {"J EXAMPLE ****5678", true},                {"MRS A EXAMPLE CARD ENDING 8765", true},
      {"Mr J Example card ending in 4321", true},  {"J EXAMPLE CARD NUMBER ENDING 1111", true},
      {"CARD ENDING SOON 1234", false},            {"SHOP 1234", false},
      {"PHONE SHOP XXXX1234 TOP UP", false},       {"ENDING 8765", false},
      {"J EXAMPLE XXXX-XXXX-XXXX-1234", true},     {"J EXAMPLE ****-5678 \n", true},
      {"J EXAMPLE XXXX 12345", false},             {"J EXAMPLE XXXX 123", false},
      {"SPRINGFIELD IL 90000", false},             {"XXXX", false},
      {"4971 XXXX XXXX 1234", false},              {"XXXX XXXX XXXX 1234", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskedCardNumberAtEnd(QString::fromUtf8(c.text)), c.holder) << c.text;
}

// A holder's line in the description column is told from more of a description by its words:
// a holder word, a form of address or a card word with its masked number, then a name. A city,
// a masked card number, a reference or a merchant's words alone go on with the row above.
TEST(CardHolderLineTest, InTheTextColumnItIsANameAfterAHolderWordAnAddressOrACard) {
  const struct {
    const char* text;
    bool holder;
  } cases[] = {
      {"M JEAN DUPONT", true},
      {"MME CLAIRE MARTIN", true},
      {"MR J EXAMPLE", true},
      {"Frau Erika Beispiel", true},
      {"Pani Anna Przykład", true},
      {"Г-Н ИВАНОВ И.И.", true},
      {"Karteninhaber: Max Beispiel", true},
      {"CARDHOLDER: MRS ANNE EXAMPLE", true},
      {"Card holder JOHN EXAMPLE", true},
      {"Titular: ANA EJEMPLO", true},
      {"TITULAR ANA EJEMPLO XXXX XXXX XXXX 1111", true},
      {"Posiadacz karty: Jan Przykład", true},
      {"Держатель карты: Иванов Иван", true},
      {"CARTE 4971 XXXX XXXX 1234 - MME MARTIN", true},
      {"CARTE N° 4971 XXXX XXXX 5678 M DUPONT", true},
      {"Karte 4111 **** **** 9876 Max Beispiel", true},
      {"ANNECY", false},
      {"Konstanz", false},
      {"4971 XXXX XXXX 1234", false},
      {"CARTE 4971 XXXX XXXX 1234", false},
      {"Réf. 00458712", false},
      {"Anreise 03.08. Abreise 06.08.", false},
      {"M", false},
      {"MR 12345", false},
      {"Titular: 0012345678", false},
      {"CARTE BANCAIRE PAIEMENT", false},
      {"M JEAN DUPONT ET FILS SARL PARIS", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HolderLineInText(QString::fromUtf8(c.text)), c.holder) << c.text;
}

// A line beginning in the description column, right of the dates, goes on with the row above;
// one beginning where the dates stand may be a holder's line. Without a text column right of
// another no line is said to begin in it.
TEST_F(CompleteTableTest, ALineBeginsInTheDescriptionColumnRightOfTheDates) {
  const struct {
    QStringList titles;
    QList<int> lefts;
    int line;
    bool inText;
  } cases[] = {
      {{"Date", "Description", "Amount"}, {100, 400, 2000}, 400, true},
      {{"Date", "Description", "Amount"}, {100, 400, 2000}, 380, true},  // within its height
      {{"Date", "Description", "Amount"}, {100, 400, 2000}, 100, false},
      {{"Trans Date", "Post Date", "Description", "Amount"}, {100, 300, 600, 2000}, 600, true},
      {{"Trans Date", "Post Date", "Description", "Amount"}, {100, 300, 600, 2000}, 300, false},
      {{"Description", "Date", "Amount"}, {100, 900, 2000}, 100, false},
      {{"Date", "Amount", "Balance"}, {100, 1000, 2000}, 400, false},
  };
  for (const auto& c : cases) {
    TCompleteTable t;
    for (int k = 0; k < c.titles.size(); ++k) Title(t, c.titles[k], c.lefts[k]);
    EXPECT_EQ(BeginsInDescriptionColumn(c.line, 30, t.Header.Texts), c.inText)
        << c.titles.join(u',').toStdString() << " at " << c.line;
  }
}

}  // namespace

// The roles kept for the titles seen last are the roles the three readings give, for every
// title of the shared table and pieces of titles, asked in random order so that titles come
// back after others pushed them out.
TEST_F(CompleteTableTest, KeptTitleRolesAreTheReadRoles) {
  std::vector<QString> titles;
  for (const TTitleWord& w : TitleWords()) {
    const QString t = QString::fromUtf16(w.Title);
    titles.push_back(t);
    titles.push_back(t.toUpper());
    titles.push_back(t.left(t.size() / 2));
  }
  for (const char* extra : {"", "Page", "ITEM 17", "01/01/2025", "Saldo CHF", "Debit (USD)"})
    titles.push_back(QString::fromUtf8(extra));
  auto read = [](const QString& s) {
    std::uint8_t r = TCompleteTable::HeaderTextMapPrecise(s, true, true);
    if (r == 0) r = TCompleteTable::HeaderTextMapPrecise(s, false, true);
    if (r == 0) r = TCompleteTable::HeaderTextMapPrecise(s, false, false);
    return r;
  };
  std::mt19937 random(4242);
  std::uniform_int_distribution<size_t> pick(0, titles.size() - 1);
  for (int k = 0; k < 20000; ++k) {
    // Runs of the same few titles, as a table's rows ask them, between random ones.
    const QString& s = titles[k % 7 < 4 ? (k % 4) : pick(random)];
    ASSERT_EQ(TCompleteTable::HeaderTextMap(s), read(s)) << s.toStdString();
  }
}

// Month names kept for the texts asked before answer as the month reading does.
TEST_F(CompleteTableTest, KeptMonthNamesAreTheReadNames) {
  std::vector<QString> texts;
  for (const QString& w : TDateHelper::LanguageMonthWords()) {
    texts.push_back(w);
    texts.push_back(w.toUpper());
    texts.push_back(w + u'.');
  }
  for (const char* extra : {"January", "SEPT", "Mai", "MAIN", "ITEM", "01/01/2025", "", "Decembre", "12"})
    texts.push_back(QString::fromUtf8(extra));
  std::mt19937 random(4343);
  std::uniform_int_distribution<size_t> pick(0, texts.size() - 1);
  for (int k = 0; k < 20000; ++k) {
    const QString& s = texts[pick(random)];
    ASSERT_EQ(IsMonthName(s), s.size() <= 15 && TDateHelper::MonthMatch(s, true, true)) << s.toStdString();
  }
}

// A merchant's web address keeps its dots; titles glued by dots and other dotted texts are
// no address.
TEST(DomainNameTest, WebAddressesEndInATopLevelDomain) {
  const struct {
    const char* text;
    bool domain;
  } cases[] = {
      {"NETFLIX.COM", true},     {"Booking.com", true},   {"AMAZON.CO.UK", true}, {"allegro.pl", true},
      {"ROZETKA.COM.UA", true},  {"BLA-BLA-CAR.FR", true}, {"CHECK.NO", false},   {"TRANS.DATE", false},
      {"REF.NO", false},         {"12.COM", false},       {"NETFLIX.", false},    {".COM", false},
      {"NETFLIX COM", false},    {"NETFLIX..COM", false}, {"NETFLIX.COM/BILL", false}, {"SARL.Paris", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDomainName(QString::fromUtf8(c.text)), c.domain) << c.text;
}
