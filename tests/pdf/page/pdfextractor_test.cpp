// Line building and merging of raw pieces (PostParse), on pages made up in the test.
#include "pdf/page/pdfextractor.h"

#include "pagetestsupport.h"
#include "pdf/page/applog.h"

namespace {

// Puts raw pieces into page.Chars, runs PostParsePage and checks its three results: the raw pieces
// sorted and numbered by line, the lines in page.Lines, and the merged elements in page.Texts. The
// cases vary position, size and text of a few pieces to pin when pieces share a line, when they
// merge and when a repeated one is dropped. The last test goes through Process on the base class
// instead.
class PostParseTest : public PageModelTest {
 protected:
  // Keeps the list's order, so comparing the result checks the sorting as well as the texts.
  static QStringList Values(const TTextElementList& list) {
    QStringList out;
    for (const auto& e : list) out << e->Value();
    return out;
  }
};

TEST_F(PostParseTest, SingleCharactersOfOneWordBecomeOneElement) {
  TPage page;
  // Letters are 20 wide and 21 apart, so each starts 2 units after the Right of the one before: S
  // ends at 29 and T starts at 31.
  const QString word = QStringLiteral("STATEMENT");
  // Added out of order: PostParse sorts them.
  for (int i = word.size() - 1; i >= 0; --i) AddChar(page, word.mid(i, 1), 100, 10 + i * 21, 30, 20);
  TPDFExtractor::PostParsePage(page);
  ASSERT_EQ(page.Lines.size(), 1u);
  EXPECT_EQ(Values(page.Texts), QStringList{word});
  EXPECT_EQ(page.Texts[0]->Left, 10);
  EXPECT_EQ(page.Texts[0]->Right(), 10 + 8 * 21 + 19);
  // Merged elements keep line number 0; only the raw pieces carry the number of their line,
  // counted from 1.
  EXPECT_EQ(page.Texts[0]->LineNumber, 0);
  for (const auto& c : page.Chars) EXPECT_EQ(c->LineNumber, 1);
  EXPECT_EQ(page.Chars[0]->Value(), QStringLiteral("S"));
}

TEST_F(PostParseTest, GapsDecideHowTextPiecesMerge) {
  struct Case {
    // Distance from the Right of AB, which is 99, to the Left of CD: 15 puts CD at 114. At this
    // height of 50 the pieces join directly at 15, join with a blank at 25 and stay apart at 40.
    // With -1 they overlap by position and stay apart too.
    int gap;
    QStringList expected;
  } cases[] = {
      {15, {QStringLiteral("ABCD")}},
      {25, {QStringLiteral("AB CD")}},
      {40, {QStringLiteral("AB"), QStringLiteral("CD")}},
      {-1, {QStringLiteral("AB"), QStringLiteral("CD")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    TPage page;
    TTextElement* a = AddChar(page, QStringLiteral("AB"), 100, 0, 50, 100);
    AddChar(page, QStringLiteral("CD"), 100, a->Right() + c.gap, 50, 100);
    TPDFExtractor::PostParsePage(page);
    EXPECT_EQ(Values(page.Texts), c.expected);
  }
}

TEST_F(PostParseTest, NumbersNeverMerge) {
  TPage page;
  AddChar(page, QStringLiteral("12"), 100, 0, 50, 20);
  // Left 21 is 2 units past the Right of "12" (19), a gap at which the letters of STATEMENT join;
  // the pieces stay apart because they are numbers.
  AddChar(page, QStringLiteral(".50"), 100, 21, 50, 30);
  TPDFExtractor::PostParsePage(page);
  EXPECT_EQ(Values(page.Texts), (QStringList{QStringLiteral("12"), QStringLiteral(".50")}));
}

TEST_F(PostParseTest, LineBreaks) {
  // A line of one piece 41 high at Top 100 spans 100..140: Height 40, Middle 120.
  struct Case {
    int top, height;
    size_t lines;
  } cases[] = {
      {120, 41, 1},  // Top on the middle joins
      {121, 41, 2},  // one unit lower starts a new line
      {100, 10, 1},  // a short piece joins only at the line's Top
      {101, 10, 2},
      {100, 70, 1},  // a tall piece likewise
      {101, 70, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.top << " h" << c.height);
    TPage page;
    AddChar(page, QStringLiteral("FIRST"), 100, 0, 41, 100);
    AddChar(page, QStringLiteral("SECOND"), c.top, 500, c.height, 100);
    TPDFExtractor::PostParsePage(page);
    EXPECT_EQ(page.Lines.size(), c.lines);
    // Lines are numbered from 1, so the second piece's number equals the line count: 1 when it
    // joined FIRST, 2 when it started its own line.
    EXPECT_EQ(page.Chars[1]->LineNumber, static_cast<int>(c.lines));
  }
}

TEST_F(PostParseTest, LinesReferToRawElementsByLeft) {
  TPage page;
  // Added first, yet it must come second in both the line and page.Chars; its Top of 102 is still
  // above the middle of the line that LEFT starts at 100.
  AddChar(page, QStringLiteral("RIGHT"), 102, 900, 40, 100);
  AddChar(page, QStringLiteral("LEFT"), 100, 0, 40, 100);
  AddChar(page, QStringLiteral("NEXT"), 300, 0, 40, 100);
  TPDFExtractor::PostParsePage(page);
  ASSERT_EQ(page.Lines.size(), 2u);
  ASSERT_EQ(page.Lines[0]->Texts.size(), 2u);
  EXPECT_EQ(page.Lines[0]->Texts[0]->Value(), QStringLiteral("LEFT"));
  EXPECT_EQ(page.Lines[0]->Texts[1]->Value(), QStringLiteral("RIGHT"));
  EXPECT_EQ(page.Lines[1]->LineNumber, 2);
  EXPECT_EQ(Values(page.Chars), (QStringList{QStringLiteral("LEFT"), QStringLiteral("RIGHT"), QStringLiteral("NEXT")}));
}

// The three rows above the pair matter: a page with only two elements keeps its duplicates, as the
// next test shows. If the second copy is dropped, the last two elements are "Opening" and the
// text; if both stay, they are the pair itself. The comparison is exact, so a difference in letter
// case alone keeps both.
TEST_F(PostParseTest, TextDrawnTwiceKeepsOneElement) {
  struct Case {
    const char* first;
    const char* second;
    QStringList lastTwo;  // the page's last merged elements
  } cases[] = {
      {"TOTAL", "TOTAL", {QStringLiteral("Opening"), QStringLiteral("TOTAL")}},
      // An amount with a thousands comma is one value, not a list of phrases.
      {"1,234.56", "1,234.56", {QStringLiteral("Opening"), QStringLiteral("1,234.56")}},
      // Only the same text counts; another text at the same place stays.
      {"12.50", "1250", {QStringLiteral("12.50"), QStringLiteral("1250")}},
      {"Total", "TOTAL", {QStringLiteral("Total"), QStringLiteral("TOTAL")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    TPage page;
    AddChar(page, QStringLiteral("SUMMARY"), 100, 0, 40, 200);
    AddChar(page, QStringLiteral("Account"), 200, 0, 40, 200);
    AddChar(page, QStringLiteral("Opening"), 300, 0, 40, 200);
    AddChar(page, QString::fromUtf8(c.first), 400, 600, 40, 160);
    AddChar(page, QString::fromUtf8(c.second), 400, 600, 40, 160);
    TPDFExtractor::PostParsePage(page);
    const QStringList values = Values(page.Texts);
    // Guards the mid() below, whose start would be negative with fewer than two values.
    ASSERT_GE(values.size(), 2);
    EXPECT_EQ(values.mid(values.size() - 2), c.lastTwo);
  }
}

TEST_F(PostParseTest, DuplicatesAreKeptWhileThePageHoldsTwoElements) {
  TPage page;
  AddChar(page, QStringLiteral("TOTAL"), 400, 600, 40, 160);
  AddChar(page, QStringLiteral("TOTAL"), 400, 600, 40, 160);
  TPDFExtractor::PostParsePage(page);
  EXPECT_EQ(page.Texts.size(), 2u);
}

TEST_F(PostParseTest, DashesBecomeHyphensBeforeTyping) {
  TPage page;
  // Points at the raw piece that page.Chars owns, so the check after parsing requires the dash to
  // be replaced in that same element, not just in the merged text.
  TTextElement* e = AddChar(page, QStringLiteral("01/02–01/31"), 100, 0, 40, 200);
  AddChar(page, QStringLiteral("TRANSFER — SAVINGS"), 200, 0, 40, 300);
  TPDFExtractor::PostParsePage(page);
  EXPECT_EQ(e->Value(), QStringLiteral("01/02-01/31"));
  EXPECT_EQ(Values(page.Texts), (QStringList{QStringLiteral("01/02-01/31"), QStringLiteral("TRANSFER - SAVINGS")}));
}

TEST_F(PostParseTest, ProcessWithoutAnExtractorDeliversNothing) {
  QStringList log;
  SetAppLogSink(&log);
  TPDFExtractor base;
  TPageList pages;
  base.Process(QStringLiteral("/nonexistent.pdf"), pages, {});
  // The sink points at the local log, so it is detached before the first ASSERT, which could leave
  // the test early and keep a dangling pointer.
  SetAppLogSink(nullptr);
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(base.LastResult(), TPDFExtractResult::NoExtractor);
  ASSERT_EQ(log.size(), 3);
  EXPECT_TRUE(log[1].endsWith(QStringLiteral(":no PDFExtractor descendent defined")));
  // The post parse step is logged even though no page was delivered.
  EXPECT_TRUE(log[2].endsWith(QStringLiteral(":post parse")));
}

}  // namespace
