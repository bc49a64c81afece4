/*
 * Checks the text helpers: searching, splitting, editing, comparing, case mapping, surrogate pairs
 * and a 32-bit key for short texts. Searches and comparisons take an integer kind that decides how
 * case is treated, and the tables run the same texts through several kinds to show where these
 * part. Positions are zero-based UTF-16 units. The editing functions clip positions past the end,
 * while IsSurrogatePairAt throws for them.
 */
#include "excel/model/enginetext.h"
#include "excel/model/rtlexceptions.h"

#include <gtest/gtest.h>

namespace xls {
namespace {

TEST(EngineText, IndexOfByKind) {
  struct Case {
    QString text, sought;
    int kind;
    qsizetype expected;
  };
  const Case cases[] = {
      {QStringLiteral("mysheet"), QStringLiteral("SHEET"), 1, 2},
      {QStringLiteral("mysheet"), QStringLiteral("SHEET"), 5, 2},
      {QStringLiteral("mysheet"), QStringLiteral("SHEET"), 0, -1},
      {QStringLiteral("mysheet"), QStringLiteral("SHEET"), 4, -1},
      {QStringLiteral("caf\u00E9"), QStringLiteral("\u00C9"), 1, -1},
      {QStringLiteral("caf\u00E9"), QStringLiteral("\u00C9"), 3, 3},
      {QStringLiteral("abc"), QString(), 0, 0},
      {QString(), QStringLiteral("a"), 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IndexOfText(c.text, c.sought, c.kind), c.expected)
        << c.text.toStdString() << " kind " << c.kind;
  EXPECT_EQ(IndexOfTextFrom(QStringLiteral("abab"), QStringLiteral("ab"), 1, 0), 2);
  // An empty sought text is found at the start position itself, here 3.
  EXPECT_EQ(IndexOfTextFrom(QStringLiteral("abab"), QString(), 3, 0), 3);
  EXPECT_EQ(LastIndexOfText(QStringLiteral("abAB"), QStringLiteral("ab"), 1), 2);
  EXPECT_EQ(LastIndexOfText(QStringLiteral("abAB"), QStringLiteral("ab"), 0), 0);
  EXPECT_EQ(LastIndexOfAnyChar(QStringLiteral("a.b,c"), QStringLiteral(".,"), -1), 3);
  // The last argument is an exclusive end: the comma at 3 is left out and the point at 1 is found.
  // With -1 the search covers the whole text.
  EXPECT_EQ(LastIndexOfAnyChar(QStringLiteral("a.b,c"), QStringLiteral(".,"), 3), 1);
  EXPECT_EQ(LastIndexOfAnyChar(QStringLiteral("abc"), QStringLiteral(".,"), -1), -1);
}

TEST(EngineText, Splitting) {
  struct Case {
    QString text, delimiters;
    bool merge;
    QStringList expected;
  };
  // Empty delimiters mean splitting at blanks. Merging treats a run of delimiters as one and drops
  // a leading run, but a trailing one still leaves an empty last piece: "  a  b " gives "a", "b"
  // and "". No case gives an empty list; an empty text yields one empty piece.
  const Case cases[] = {
      {QStringLiteral("a//b"), QStringLiteral("/"), false, {"a", "", "b"}},
      {QString(), QStringLiteral("/"), false, {""}},
      {QStringLiteral("a,b;c"), QStringLiteral(",;"), false, {"a", "b", "c"}},
      {QStringLiteral("a b"), QString(), false, {"a", "b"}},
      {QStringLiteral("  a  b "), QString(), true, {"a", "b", ""}},
      {QStringLiteral("a//b"), QStringLiteral("/"), true, {"a", "b"}},
      {QStringLiteral("//"), QStringLiteral("/"), true, {""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SplitByChars(c.text, c.delimiters, c.merge), c.expected) << c.text.toStdString();
  EXPECT_EQ(SplitText(QStringLiteral("a//b"), QStringLiteral("/")), (QStringList{"a", "", "b"}));
}

TEST(EngineText, EditingKeepsInsideTheText) {
  // Matches are taken from the left without overlap: "aa" at 0 becomes "b" and the single "a" left
  // over stays, giving "ba".
  EXPECT_EQ(ReplaceText(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b")),
            QStringLiteral("ba"));
  EXPECT_EQ(ReplaceText(QStringLiteral("aAa"), QStringLiteral("a"), QStringLiteral("x")),
            QStringLiteral("xAx"));
  // An empty sought text leaves the text as it is, so there is no endless match.
  EXPECT_EQ(ReplaceText(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
  EXPECT_EQ(DeleteText(QStringLiteral("abcdef"), 1, 2), QStringLiteral("adef"));
  // A count running past the end is cut to what is there, and a start past the end, as in the next
  // check, removes nothing.
  EXPECT_EQ(DeleteText(QStringLiteral("abc"), 2, 10), QStringLiteral("ab"));
  EXPECT_EQ(DeleteText(QStringLiteral("abc"), 5, 1), QStringLiteral("abc"));
  EXPECT_EQ(InsertText(QStringLiteral("ac"), 1, QStringLiteral("b")), QStringLiteral("abc"));
  EXPECT_EQ(InsertText(QStringLiteral("ab"), 9, QStringLiteral("c")), QStringLiteral("abc"));
  EXPECT_EQ(Substring(QStringLiteral("abcdef"), 2, 3), QStringLiteral("cde"));
  EXPECT_EQ(Substring(QStringLiteral("abc"), 1, 10), QStringLiteral("bc"));
  EXPECT_EQ(Substring(QStringLiteral("abc"), 5, 1), QString());
  EXPECT_EQ(SubstringFrom(QStringLiteral("abc"), 1), QStringLiteral("bc"));
  EXPECT_EQ(PadLeft(QStringLiteral("7"), 3, u'0'), QStringLiteral("007"));
  EXPECT_EQ(PadLeft(QStringLiteral("1234"), 3, u'0'), QStringLiteral("1234"));
}

TEST(EngineText, ComparisonKinds) {
  struct Case {
    QString a, b;
    int kind;
    bool same;
    int order;
  };
  // The case-sensitive kinds put "abc" after "ABC" because lower-case letters have the higher
  // codes. For the unknown kind 9 the two functions disagree: equal texts are not the same, yet
  // their order is 0. A caller must not take one result for the other.
  const Case cases[] = {
      {QStringLiteral("abc"), QStringLiteral("ABC"), 0, false, 1},
      {QStringLiteral("abc"), QStringLiteral("ABC"), 1, true, 0},
      {QStringLiteral("abc"), QStringLiteral("ABC"), 3, true, 0},
      {QStringLiteral("abc"), QStringLiteral("ABC"), 4, false, 1},
      {QStringLiteral("abc"), QStringLiteral("ABC"), 5, true, 0},
      {QStringLiteral("abc"), QStringLiteral("abd"), 1, false, -1},
      {QStringLiteral("abc"), QStringLiteral("abc"), 9, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameTextByComparison(c.a, c.b, c.kind), c.same) << "kind " << c.kind;
    EXPECT_EQ(CompareTextByComparison(c.a, c.b, c.kind), c.order) << "kind " << c.kind;
  }
  // Compares three characters, from position 2 of the first text and position 0 of the second:
  // "ABC" against "abc".
  EXPECT_EQ(CompareSubTextsByComparison(QStringLiteral("xxABC"), 2, QStringLiteral("abcyy"), 0, 3, 1), 0);
  EXPECT_TRUE(StartsWithByComparison(QStringLiteral("Sheet1"), QStringLiteral("SHEET"), 1));
  EXPECT_FALSE(StartsWithByComparison(QStringLiteral("Sheet1"), QStringLiteral("SHEET"), 0));
  EXPECT_TRUE(EndsWithByComparison(QStringLiteral("book.XLSX"), QStringLiteral(".xlsx"), 5));
  EXPECT_FALSE(EndsWithByComparison(QStringLiteral("book.XLSX"), QStringLiteral(".xlsx"), 4));
  EXPECT_FALSE(StartsWithText(QStringLiteral("ab"), QStringLiteral("abc")));
}

TEST(EngineText, CaseAndCharacterClasses) {
  EXPECT_EQ(UpperText(QStringLiteral("stra\u00DFe \u00E9"), false), QStringLiteral("STRA\u00DFE \u00E9"));
  EXPECT_EQ(UpperText(QStringLiteral("stra\u00DFe \u00E9"), true), QStringLiteral("STRA\u00DFE \u00C9"));
  EXPECT_EQ(LowerInvariant(QStringLiteral("AB\u00C9")), QStringLiteral("ab\u00C9"));
  EXPECT_TRUE(IsDigitChar(u'7'));
  EXPECT_TRUE(IsLetterChar(QChar(0x00E9)));
  EXPECT_TRUE(IsWhiteSpaceChar(u'\t'));
}

TEST(EngineText, SurrogatePairs) {
  // The emoji takes two units, so the text has length 3 with the high half at 1 and the low half
  // at 2. Only the position of the high half counts as a pair, and 3 is already out of range.
  const QString text = QStringLiteral("a\U0001F600");
  EXPECT_FALSE(IsSurrogatePairAt(text, 0));
  EXPECT_TRUE(IsSurrogatePairAt(text, 1));
  EXPECT_FALSE(IsSurrogatePairAt(text, 2));
  EXPECT_THROW(IsSurrogatePairAt(text, 3), EArgumentOutOfRangeException);
  EXPECT_THROW(IsSurrogatePairAt(text, -1), EArgumentOutOfRangeException);
  // A lone high surrogate at the end is no pair.
  EXPECT_FALSE(IsSurrogatePairAt(QString(QChar(0xD83D)), 0));
}

// Up to four characters are packed one per byte, first character highest: "xf" is 0x78 and 0x66,
// so 0x7866. The longer cases fit rotating the key left by 8 bits and adding the next character:
// 0x61626364 becomes 0x62636461, and adding 0x65 gives 0x626364C6. The ninth character has no
// effect, so different texts can share a key and a match alone does not prove equality.
TEST(EngineText, ShortTextKey) {
  struct Case {
    QString text;
    std::uint32_t key;
  };
  const Case cases[] = {
      {QString(), 0},
      {QStringLiteral("t"), 0x74},
      {QStringLiteral("xf"), 0x7866},
      {QStringLiteral("row"), 0x726F77},
      {QStringLiteral("abcd"), 0x61626364},
      // The fifth character folds onto the first one's byte.
      {QStringLiteral("abcde"), 0x62636465 + 0x61},
      {QStringLiteral("abcdefgh"), 0x61626364u + 0x65666768u},
      {QStringLiteral("abcdefghi"), 0x61626364u + 0x65666768u},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortTextKey(c.text), c.key) << c.text.toStdString();
}

}  // namespace
}  // namespace xls
