/*
 * Checks the text helpers on exact strings: casing, one-based searching and copying, trimming,
 * replacing, and conversion between text and numbers. Casing and comparison come in an ASCII-only
 * form and a wider one that works on single UTF-16 units; case-blind search and replace match
 * accented letters as the wider one does. Conversions from text report failure through their
 * return value. FloatToStr reads its decimal separator from the shared FormatSettings(), while
 * TryStrToFloat is handed one with each call.
 */
#include "platform/formatsettings.h"
#include "platform/textutil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TextUtil, UpperCasingKeepsLengths) {
  EXPECT_EQ(UpperCase(u"straße é"_qs), u"STRAßE é"_qs);  // ASCII only
  EXPECT_EQ(AnsiUpperCase(u"straße é"_qs), u"STRAßE É"_qs);  // per unit: ß has no one-unit upper case
  EXPECT_TRUE(AnsiSameText(u"Café"_qs, u"CAFÉ"_qs));
  EXPECT_FALSE(SameText(u"Café"_qs, u"CAFÉ"_qs));
  EXPECT_TRUE(SameText(u"Total"_qs, u"TOTAL"_qs));
}

// A position counts from the start of the whole text, not from the offset: b in abcb from offset 3
// is at 4. Zero means not found, and an empty pattern or an offset of 0 gives zero too. pos is the
// case-sensitive answer and posText the case-blind one, so B in abcb gives 0 and 2.
TEST(TextUtil, PositionsAreOneBased) {
  struct Case {
    const char16_t* sub;
    const char16_t* s;
    int offset;
    int pos;
    int posText;
  } cases[] = {
      {u"b", u"abcb", 1, 2, 2},  {u"b", u"abcb", 3, 4, 4}, {u"B", u"abcb", 1, 0, 2},
      {u"", u"abc", 1, 0, 0},    {u"x", u"abc", 1, 0, 0},  {u"c", u"abc", 0, 0, 0},
      {u"abcd", u"abc", 1, 0, 0}, {u"é", u"CAFÉ", 1, 0, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pos(QString::fromUtf16(c.sub), QString::fromUtf16(c.s), c.offset), c.pos);
    EXPECT_EQ(PosText(QString::fromUtf16(c.sub), QString::fromUtf16(c.s), c.offset), c.posText);
  }
  EXPECT_EQ(Copy(u"abcdef"_qs, 2, 3), u"bcd"_qs);
  // A count that reaches past the end is cut to what is left.
  EXPECT_EQ(Copy(u"abcdef"_qs, 5, 10), u"ef"_qs);
  EXPECT_EQ(Copy(u"abcdef"_qs, 7, 1), QString());
}

TEST(TextUtil, TrimRemovesControlsAndBlanks) {
  EXPECT_EQ(Trim(u"\t a b \r\n"_qs), u"a b"_qs);
  EXPECT_EQ(TrimLeft(u"  a "_qs), u"a "_qs);
  EXPECT_EQ(TrimRight(u"  a "_qs), u"  a"_qs);
  EXPECT_EQ(Trim(u"\u00A0a"_qs), u"\u00A0a"_qs);  // a no-break space is not a blank here
}

TEST(TextUtil, StringReplace) {
  EXPECT_EQ(StringReplace(u"a-b-c"_qs, u"-"_qs, u"+"_qs, 0), u"a+b-c"_qs);
  EXPECT_EQ(StringReplace(u"a-b-c"_qs, u"-"_qs, u""_qs, rfReplaceAll), u"abc"_qs);
  EXPECT_EQ(StringReplace(u"Total TOTAL"_qs, u"total"_qs, u"x"_qs, rfReplaceAll | rfIgnoreCase), u"x x"_qs);
  EXPECT_EQ(StringReplace(u"aaa"_qs, u"aa"_qs, u"a"_qs, rfReplaceAll), u"aa"_qs);  // no rescan of output
  EXPECT_EQ(StringReplace(u"abc"_qs, u""_qs, u"x"_qs, rfReplaceAll), u"abc"_qs);
}

// The searches behind Pos, PosText and StringReplace: patterns longer than the text or
// than a short buffer, starts near the end, and per-unit upper case beyond ASCII.
TEST(TextUtil, SearchEdges) {
  const QString longPattern(100, u'x');
  // The text has 104 units: ab, 100 x at positions 3 to 102, c at 103 and d at 104. So cd is found
  // from offset 103 but not from 104, and offset 105 lies just past the end.
  const QString text = u"ab"_qs + longPattern + u"cd"_qs;
  EXPECT_EQ(Pos(longPattern, text), 3);
  EXPECT_EQ(PosText(QString(100, u'X'), text), 3);
  EXPECT_EQ(PosText(QString(101, u'X'), text), 0);
  EXPECT_EQ(StringReplace(text, QString(100, u'X'), u"-"_qs, rfIgnoreCase), u"ab-cd"_qs);
  EXPECT_EQ(Pos(u"cd"_qs, text, 103), 103);
  EXPECT_EQ(Pos(u"cd"_qs, text, 104), 0);
  EXPECT_EQ(Pos(u"d"_qs, text, 105), 0);
  EXPECT_EQ(Pos(u"abc"_qs, u"ab"_qs), 0);
  EXPECT_EQ(PosText(u"ÉTÉ"_qs, u"un été"_qs), 4);
  EXPECT_EQ(PosText(u"I"_qs, u"\u0131"_qs), 1);  // dotless i upper-cases to I
  EXPECT_EQ(StringReplace(u"Août AOÛT août"_qs, u"AOÛT"_qs, u"Aug"_qs, rfReplaceAll | rfIgnoreCase), u"Aug Aug Aug"_qs);
  // The emoji is two surrogate units, which have to match unchanged while y still matches Y.
  EXPECT_TRUE(ContainsText(u"x\U0001F600y"_qs, u"\U0001F600Y"_qs));
  EXPECT_EQ(AnsiUpperCase(u"ABC 12"_qs), u"ABC 12"_qs);
  EXPECT_EQ(AnsiUpperCase(u"ABc"_qs), u"ABC"_qs);
  EXPECT_TRUE(AnsiUpperCase(QString()).isEmpty());
}

// Blanks are accepted in front but not behind, $ and 0x both introduce hex and need a digit after
// them, and the value has to fit an int.
TEST(TextUtil, IntegersFollowValRules) {
  struct Case {
    const char16_t* text;
    bool ok;
    long long value;
  } cases[] = {
      {u"42", true, 42},           {u"  -7", true, -7},        {u"+3", true, 3},
      {u"$1F", true, 31},          {u"0x1f", true, 31},        {u"0X1F", true, 31},
      {u"0x", false, 0},           {u"$", false, 0},           {u"", false, 0},
      {u"12 ", false, 0},          {u"1.5", false, 0},         {u"2147483647", true, 2147483647},
      {u"2147483648", false, 0},   {u"-2147483648", true, -2147483648LL},
      {u"99999999999999999999", false, 0}, {u"１２", false, 0},  // full-width digits are not digits here
  };
  for (const Case& c : cases) {
    int v = -1;
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(TryStrToInt(text, v), c.ok) << text.toStdString();
    if (c.ok) { EXPECT_EQ(v, c.value) << text.toStdString(); }
  }
  EXPECT_EQ(StrToIntDef(u"x"_qs, 9), 9);
}

// A thousands comma is refused even where the point is the separator. Either side of the separator
// may be empty, as in .5 and 5., but a bare sign or an exponent without digits is no number, nor
// is 1e400, which a double cannot hold.
TEST(TextUtil, FloatsUseTheGivenSeparatorOnly) {
  struct Case {
    const char16_t* text;
    char16_t sep;
    bool ok;
    double value;
  } cases[] = {
      {u"1.5", u'.', true, 1.5},    {u"1,5", u',', true, 1.5},     {u"1,5", u'.', false, 0},
      {u" -0.25 ", u'.', true, -0.25}, {u"1e3", u'.', true, 1000}, {u"1.5E-2", u'.', true, 0.015},
      {u"1,000.00", u'.', false, 0}, {u"inf", u'.', false, 0},      {u"nan", u'.', false, 0},
      {u"0x10", u'.', false, 0},     {u"1e400", u'.', false, 0},    {u"", u'.', false, 0},
      {u".5", u'.', true, 0.5},      {u"5.", u'.', true, 5},        {u"-", u'.', false, 0},
      {u"1e", u'.', false, 0},       {u"1..2", u'.', false, 0},     {u"--1", u'.', false, 0},
      // Trimmed as Trim trims: control units go, a no-break space stays and is no digit.
      {u"\t\x01" u"7.5\r", u'.', true, 7.5}, {u"\u00A0" u"7.5", u'.', false, 0}, {u"+-5", u'.', false, 0},
      {u"1e+2", u'.', true, 100},     {u"+", u'.', false, 0},
      // Longer than any amount: read all the same.
      {u"0.0000000000000000000000000000000000000000000000000000000000000000000000000125", u'.', true, 1.25e-74},
  };
  for (const Case& c : cases) {
    double v = -1;
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(TryStrToFloat(text, v, QChar(c.sep)), c.ok) << text.toStdString();
    if (c.ok) { EXPECT_DOUBLE_EQ(v, c.value) << text.toStdString(); }
  }
}

// Fifteen significant digits hide binary noise, so 0.1 + 0.2, stored as slightly more than 0.3,
// prints as 0.3. 123456789012345 just fits, while 1e15 needs sixteen digits and turns to
// scientific form.
TEST(TextUtil, FloatToStrGeneralFifteenDigits) {
  FormatSettingsScope scope;
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {0, "0"},          {1.5, "1.5"},         {-2.25, "-2.25"},     {0.1 + 0.2, "0.3"},
      {1e15, "1E15"},    {123456789012345.0, "123456789012345"},    {0.0001, "0.0001"},
      {0.000001, "1E-06"}, {100, "100"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.v), QString::fromLatin1(c.text)) << c.text;
  FormatSettings().DecimalSeparator = u',';
  EXPECT_EQ(FloatToStr(1.5), u"1,5"_qs);
  EXPECT_EQ(FloatToStrShortest(0.1, u','), u"0,1"_qs);
}

}  // namespace
