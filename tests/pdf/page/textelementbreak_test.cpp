// Splitting of run-together elements and the neighbourhood tests.
#include "pagetestsupport.h"
#include "pdf/page/textelement.h"

namespace {

// Adds no state of its own, only a row type and a checker for the tests that compare geometry as
// well as text.
class TextElementBreakTest : public PageModelTest {
 protected:
  // One expected element. Both edges are inclusive: five characters at 10 units apiece starting at
  // 0 give left 0 and right 49.
  struct Piece {
    QString value;
    int left, right;
    // Set for pieces cut off behind the first one by BreakIt. The first piece, and the titles
    // BreakHeader produces, are expected to have it false.
    bool broken;
  };
  // Compares in list order, so a piece with the right text at the wrong index fails too. Top and
  // Height are fixed at 10 and 20 here, so callers must add their source text with those values;
  // the pieces are expected to inherit them.
  static void ExpectTexts(const TPage& page, const std::vector<Piece>& expected) {
    // Checked before the loop so that indexing cannot run past the end of page.Texts.
    ASSERT_EQ(page.Texts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      const TTextElement& e = *page.Texts[i];
      EXPECT_EQ(e.Value(), expected[i].value);
      EXPECT_EQ(e.Left, expected[i].left);
      EXPECT_EQ(e.Right(), expected[i].right);
      EXPECT_EQ(e.Broken(), expected[i].broken);
      EXPECT_EQ(e.Top, 10);
      EXPECT_EQ(e.Height, 20);
    }
  }
};

TEST_F(TextElementBreakTest, BreakItPlacesWordsProportionally) {
  TPage page;
  // 23 characters over a width of 230 make 10 units per character, which keeps the expected edges
  // easy to work out.
  TTextElement* t = AddText(page, QStringLiteral("01/02 COFFEE SHOP 12.50"), 10, 0, 20, 230);
  TTextElement::BreakIt(t, 0, &page);
  // The first word stays at the left edge and the later ones are packed without gaps towards the
  // right: 179..228, 139..178, 79..138. The width of the three blanks therefore collects between
  // 49 and 79, instead of COFFEE starting at its character offset of 60.
  ExpectTexts(page, {{QStringLiteral("01/02"), 0, 49, false},
                     {QStringLiteral("COFFEE"), 79, 138, true},
                     {QStringLiteral("SHOP"), 139, 178, true},
                     {QStringLiteral("12.50"), 179, 228, true}});
  EXPECT_EQ(page.Texts[0]->ElementType, tedate);
  EXPECT_EQ(page.Texts[3]->ElementType, tenumber);
}

TEST_F(TextElementBreakTest, BreakItKeepsDatesAndAmountsOfSeveralWordsWhole) {
  struct Case {
    const char* value;
    // Expected values in page order. Quotes hold a phrase together but are dropped from the
    // result, so the quoted case expects the bare words.
    std::vector<const char*> groups;
  } cases[] = {
      {"JAN 15 2019 PAYMENT", {"JAN 15 2019", "PAYMENT"}},
      {"DEC 31 STORE", {"DEC 31", "STORE"}},
      {"ARR 12/31/2019 X", {"ARR 12/31/2019", "X"}},
      {"\"QUOTED WORDS\" END", {"QUOTED WORDS", "END"}},
      {"NOBLANK", {"NOBLANK"}},
      // Words without a digit or a separator join no date or amount, wherever they stand.
      {"PAYMENT ON JAN 15 2019", {"PAYMENT", "ON", "JAN 15 2019"}},
      {"REFUND USD 12.50 STORE", {"REFUND", "USD 12.50", "STORE"}},
      {"PAID 1,234.56 CR TODAY", {"PAID", "1,234.56 CR", "TODAY"}},
      {"TOTAL 1 234,56 EUR", {"TOTAL", "1 234,56 EUR"}},
      {"CARD PURCHASE HARDWARE STORE 4000", {"CARD", "PURCHASE", "HARDWARE", "STORE", "4000"}},
      {"15 JAN 2019 ATM 4005 MAIN ST", {"15 JAN 2019", "ATM", "4005", "MAIN", "ST"}},
      // Blanks join groups of thousands only: the last group of an account number printed
      // beside an amount stays apart, the amount whole.
      {"FR76 2160 144 2 400,00", {"FR76", "2160", "144", "2 400,00"}},
      {"UA90 0123 481 12 400,00", {"UA90", "0123", "481", "12 400,00"}},
      // A group of more than three digits leads no amount: an account's last group of four or
      // five digits stays apart from an amount of hundreds, signed or not.
      {"COMPTE 0205 48112 400,00", {"COMPTE", "0205", "48112", "400,00"}},
      {"REF 2025 77031 -249,50", {"REF", "2025", "77031", "-249,50"}},
      {"PL61 1090 2874 905,10", {"PL61", "1090", "2874", "905,10"}},
      {"VIREMENT 12 345 678,90", {"VIREMENT", "12 345 678,90"}},
      {"RETRAIT 1 234,56", {"RETRAIT", "1 234,56"}},
      {"03 04 2025 LOYER", {"03 04 2025", "LOYER"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // BreakIt changes the page it is given, so a fresh one per case keeps the element at index 0
    // and the count free of earlier pieces.
    TPage page;
    TTextElement* t = AddText(page, QString::fromUtf8(c.value), 10, 0, 20, 400);
    TTextElement::BreakIt(t, 0, &page);
    // A wrong count ends the whole test, so the cases after it do not run.
    ASSERT_EQ(page.Texts.size(), c.groups.size());
    for (size_t i = 0; i < c.groups.size(); ++i) EXPECT_EQ(page.Texts[i]->Value(), QString::fromUtf8(c.groups[i]));
  }
}

TEST_F(TextElementBreakTest, BreakItInsertsBehindTheElementNotAtTheEnd) {
  TPage page;
  AddText(page, QStringLiteral("BEFORE"), 10, 0, 20, 60);
  TTextElement* t = AddText(page, QStringLiteral("A B"), 10, 100, 20, 30);
  AddText(page, QStringLiteral("AFTER"), 10, 200, 20, 50);
  // The index passed must be the element's own position in Texts, here 1. B has to land at 2 and
  // push AFTER to 3, because the line searches depend on list order.
  TTextElement::BreakIt(t, 1, &page);
  ASSERT_EQ(page.Texts.size(), 4u);
  EXPECT_EQ(page.Texts[1]->Value(), QStringLiteral("A"));
  EXPECT_EQ(page.Texts[2]->Value(), QStringLiteral("B"));
  EXPECT_EQ(page.Texts[3]->Value(), QStringLiteral("AFTER"));
  // An index that does not hold the element changes nothing.
  TTextElement::BreakIt(page.Texts[3].get(), 0, &page);
  EXPECT_EQ(page.Texts.size(), 4u);
}

TEST_F(TextElementBreakTest, BreakHeaderGivesOneElementPerTitle) {
  TPage page;
  TTextElement* t = AddText(page, QStringLiteral("Date Description Amount"), 10, 0, 20, 230);
  TTextElement::BreakHeader(t, 0, &page);
  // Unlike BreakIt, the titles keep the gaps of their blanks. Description begins at character 5
  // and Amount at character 17, which at 10 units each, less one, gives 49 and 169.
  ExpectTexts(page, {{QStringLiteral("Date"), 0, 39, false},
                     {QStringLiteral("Description"), 49, 158, false},
                     {QStringLiteral("Amount"), 169, 228, false}});

  TPage four;
  t = AddText(four, QStringLiteral("Date Description Amount Balance"), 10, 0, 20, 310);
  TTextElement::BreakHeader(t, 0, &four);
  ExpectTexts(four, {{QStringLiteral("Date"), 0, 39, false},
                     {QStringLiteral("Description"), 49, 158, false},
                     {QStringLiteral("Amount"), 169, 228, false},
                     {QStringLiteral("Balance"), 239, 308, false}});
}

TEST_F(TextElementBreakTest, BreakHeaderJoinsTitlesAndLeavesNotices) {
  struct Case {
    const char* value;
    // Two words forming one title become a single element with the blank removed. Text without
    // titles stays whole, and so does a notice, even when titles such as Date and Amount follow
    // it.
    std::vector<const char*> result;
  } cases[] = {
      {"POST DATE", {"POSTDATE"}},
      {"Please see reverse", {"Please see reverse"}},
      {"CONTINUED ON THE NEXT PAGE Date Amount", {"CONTINUED ON THE NEXT PAGE Date Amount"}},
      {"COFFEE SHOP", {"COFFEE SHOP"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TPage page;
    TTextElement* t = AddText(page, QString::fromUtf8(c.value), 10, 0, 20, 300);
    TTextElement::BreakHeader(t, 0, &page);
    ASSERT_EQ(page.Texts.size(), c.result.size());
    for (size_t i = 0; i < c.result.size(); ++i) EXPECT_EQ(page.Texts[i]->Value(), QString::fromUtf8(c.result[i]));
  }
}

TEST_F(TextElementBreakTest, TextOnlyOnLine) {
  TPage page;
  TTextElement* first = AddText(page, QStringLiteral("PAYMENT"), 100, 0, 20, 50);
  AddText(page, QStringLiteral("THANK YOU"), 100, 60, 20, 50);
  AddText(page, QStringLiteral("12.50"), 130, 60, 20, 50);  // next line: not looked at
  EXPECT_TRUE(TTextElement::TextOnlyOnLine(first, 0, &page));
  AddText(page, QStringLiteral("X"), 100, 200, 20, 10);
  // Inserted right behind first instead of appended, so that in list order the amount comes before
  // the element at Top 130. The pointer first stays valid because the vector holds unique_ptr and
  // moves only those.
  page.Texts.insert(page.Texts.begin() + 1, std::make_unique<TTextElement>(QStringLiteral("9.99"), 100, 55, 20, 5));
  EXPECT_FALSE(TTextElement::TextOnlyOnLine(first, 0, &page));
}

TEST_F(TextElementBreakTest, AmountOnLineStopsAtTheBottomDateOnLineLooksAtIt) {
  // tfirst spans 100..119; the element at Top 119 starts exactly at its Bottom.
  TPage page;
  TTextElement* first = AddText(page, QStringLiteral("01/02/2019"), 100, 0, 20, 50);
  AddText(page, QStringLiteral("COFFEE"), 100, 60, 20, 50);
  AddText(page, QStringLiteral("12.50"), 119, 200, 20, 50);
  // 12.50 is an amount, but its Top equals the Bottom of first (100 + 20 - 1 = 119), and the
  // amount search already excludes that position.
  EXPECT_FALSE(TTextElement::AmountOnLine(first, 0, &page));

  TPage dates;
  first = AddText(dates, QStringLiteral("START"), 100, 0, 20, 50);
  AddText(dates, QStringLiteral("01/03/2019"), 119, 200, 20, 50);
  // Same geometry with the opposite result: the date search still includes an element whose Top
  // equals Bottom. Sharing one comparison between the two functions would break one of these
  // expectations.
  EXPECT_TRUE(TTextElement::DateOnLine(first, 0, &dates));
}

TEST_F(TextElementBreakTest, OnLineWalksSplitRunTogetherText) {
  TPage page;
  TTextElement* first = AddText(page, QStringLiteral("01/02/2019"), 100, 0, 20, 50);
  AddText(page, QStringLiteral("COFFEE SHOP 12.50"), 100, 60, 20, 170);
  // The query has a side effect: it splits the run-together text in the page to find the amount.
  // Callers holding indexes behind first must expect them to shift; here two elements become four.
  EXPECT_TRUE(TTextElement::AmountOnLine(first, 0, &page));
  ASSERT_EQ(page.Texts.size(), 4u);
  EXPECT_EQ(page.Texts[3]->Value(), QStringLiteral("12.50"));

  // A notice is never split, so its amount stays hidden.
  TPage notice;
  first = AddText(notice, QStringLiteral("01/02/2019"), 100, 0, 20, 50);
  AddText(notice, QStringLiteral("MINIMUM PAYMENT 12.50"), 100, 60, 20, 210);
  EXPECT_FALSE(TTextElement::AmountOnLine(first, 0, &notice));
  // The count shows that the notice was left in one piece, not split and then rejected.
  EXPECT_EQ(notice.Texts.size(), 2u);

  TPage withDate;
  first = AddText(withDate, QStringLiteral("START"), 100, 0, 20, 50);
  AddText(withDate, QStringLiteral("PAID 01/03/2019"), 100, 60, 20, 150);
  // The date is the second word of its element, so it has to be found inside run-together text, as
  // the amount was above.
  EXPECT_TRUE(TTextElement::DateOnLine(first, 0, &withDate));
}

}  // namespace
