// Lines: the box they grow, the elements they remember and the text tests.
#include "pdf/page/line.h"

#include "pagetestsupport.h"

namespace {

// Feeds elements to a TLine through AddText and checks what it builds up: the box, the first date
// and amount, the type map and the word searches. The line points at elements the test owns, and
// the fixture resets the date state that typing an element reads and changes.
class LineTest : public PageModelTest {};

TEST_F(LineTest, AddTextGrowsTheBoxAndRemembersFirstDateAndAmount) {
  TTextElement date(QStringLiteral("01/02/2019"), 100, 10, 20, 50);
  TTextElement whole(QStringLiteral("1234"), 95, 70, 30, 20);
  TTextElement amount(QStringLiteral("12.50"), 102, 200, 10, 40);
  TTextElement amount2(QStringLiteral("13.50"), 102, 300, 10, 40);
  TLine line;
  line.AddText(&date);
  EXPECT_EQ(line.Left, 10);
  // Edges are inclusive: Right is 10 + 50 - 1 = 59 and Bottom is 100 + 20 - 1 = 119.
  EXPECT_EQ(line.Right, 59);
  EXPECT_EQ(line.Top, 100);
  EXPECT_EQ(line.Bottom, 119);
  EXPECT_EQ(line.Middle, 109);
  line.AddText(&whole);
  line.AddText(&amount);
  line.AddText(&amount2);
  EXPECT_EQ(line.DateText, &date);
  EXPECT_EQ(line.AmountText, &amount);  // the whole number does not count
  EXPECT_EQ(line.Top, 95);
  EXPECT_EQ(line.Bottom, 124);
  EXPECT_EQ(line.Right, 339);
  EXPECT_EQ(line.Middle, 124 - 5);  // from the element just added
  EXPECT_EQ(line.LastLineHeight, 10);
  EXPECT_EQ(line.Map(), QStringLiteral("DNNN"));

  line.Clear();
  // Clear empties the list and zeroes the box, but DateText and Middle keep their old values.
  EXPECT_TRUE(line.Texts.empty());
  EXPECT_EQ(line.Left + line.Right + line.Top + line.Bottom, 0);
  EXPECT_EQ(line.DateText, &date);
  EXPECT_EQ(line.Middle, 119);
}

// Both boxes cover only row 50, so Bottom - Top is 0 and Height has to raise it to 1.
TEST_F(LineTest, HeightIsAtLeastOne) {
  TTextElement a(QStringLiteral("A"), 50, 0, 1, 5), b(QStringLiteral("B"), 50, 10, 1, 5);
  TLine line;
  line.AddText(&a);
  line.AddText(&b);
  EXPECT_EQ(line.Height(), 1);
}

TEST_F(LineTest, HasTextLooksUpToTheGivenIndex) {
  TTextElement a(QStringLiteral("Opening balance")), b(QStringLiteral("Closing Total"));
  TLine line;
  line.AddText(&a);
  line.AddText(&b);
  struct Case {
    const char* words;
    // Last index searched, inclusive; -1 searches the whole line, and an index past the end is
    // accepted.
    int until;
    bool expected;
  } cases[] = {
      {"\"TOTAL\",\"SUM\"", -1, true},
      {"\"TOTAL\",\"SUM\"", 0, false},
      {"BALANCE", 0, true},
      {"nothing,else", 5, false},
      {"\"\"", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(line.HasText(QString::fromUtf8(c.words), c.until), c.expected);
  }
  // Unlike the stored text, the searched word has no blank: the match ignores blanks as well as
  // case.
  EXPECT_TRUE(line.HasTextMatch(QStringLiteral("\"CLOSINGTOTAL\""), -1));
}

TEST_F(LineTest, CommaWords) {
  // A comma inside quotes does not split, and a doubled quote stands for one.
  EXPECT_EQ(SplitCommaWords(QStringLiteral("\"A,B\",C,\"D\"\"E\"")),
            (QStringList{QStringLiteral("A,B"), QStringLiteral("C"), QStringLiteral("D\"E")}));
}

}  // namespace
