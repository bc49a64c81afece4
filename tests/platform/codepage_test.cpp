/*
 * Converts text to code page bytes and back, and checks both directions against fixed pairs. A
 * character the page lacks must become a question mark, and a byte it cannot read must still leave
 * the rest of the text. The tests share no state and can run in any order.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, RoundTripsThroughByteCodePages) {
  struct Case {
    int codePage;
    const char16_t* text;
    // Read up to the first zero byte, so a row cannot hold one. In the first row the split literal
    // keeps the 5 out of the \x80 escape.
    const char* bytes;
  } cases[] = {
      {1252, u"Caf\u00e9 \u20ac5", "Caf\xe9 \x80" "5"},
      {1250, u"\u0141\u00f3d\u017a", "\xa3\xf3\x64\x9f"},
      {1251, u"\u0411\u0430\u043d\u043a", "\xc1\xe0\xed\xea"},
      {1255, u"\u05e9\u05dc\u05d5\u05dd", "\xf9\xec\xe5\xed"},
      {932, u"\u9280\u884c", "\x8b\xe2\x8d\x73"},
      {437, u"\u00e9", "\x82"},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(codepage::Encode(text, c.codePage), QByteArray(c.bytes)) << c.codePage;
    EXPECT_EQ(codepage::Decode(QByteArray(c.bytes), c.codePage), text) << c.codePage;
  }
}

TEST(CodePage, UnencodableBecomesQuestionMark) {
  EXPECT_EQ(codepage::Encode(u"a\u0416b"_qs, 1252), QByteArray("a?b"));
  EXPECT_EQ(codepage::Encode(u"a\U0001F600b"_qs, 1252), QByteArray("a?b"));  // one '?' per character
}

TEST(CodePage, UndecodableBytesDoNotStopTheText) {
  EXPECT_EQ(codepage::Decode(QByteArray("a\x81z"), 1252), u"a\u0081z"_qs);
  EXPECT_EQ(codepage::Decode(QByteArray("a\x82"), 932), u"a\uFFFD"_qs);  // truncated lead byte
}

TEST(CodePage, UnicodeForms) {
  EXPECT_EQ(codepage::Encode(u"\u00e9"_qs, codepage::kUtf8), QByteArray("\xc3\xa9"));
  EXPECT_EQ(codepage::Encode(u"A"_qs, codepage::kUtf16LE), QByteArray("A\0", 2));
  // The length must be given: the first byte is zero, and without it the array would be empty.
  EXPECT_EQ(codepage::Decode(QByteArray("\0A", 2), codepage::kUtf16BE), u"A"_qs);
  EXPECT_TRUE(codepage::IsSupported(950));
  EXPECT_FALSE(codepage::IsSupported(12345));
}

}  // namespace
