#include "statement/text/utils.h"

#include "tests/support/qstringprinter.h"

#include <gtest/gtest.h>

namespace {

TEST(TextUtilsTest, ReplaceOddSpaces) {
  const struct {
    QString in, out;
  } cases[] = {
      {QStringLiteral("a\u00A0b"), QStringLiteral("a b")},
      {QStringLiteral("a\u001Fb"), QStringLiteral("a b")},
      {QStringLiteral("a\u009Db\u0001c"), QStringLiteral("a b c")},
      {QStringLiteral("a\tb\r\n\v\f"), QStringLiteral("a\tb\r\n\v\f")},
      // U+C2A0 is a Hangul syllable and stays.
      {QStringLiteral("\uC2A0\uB2E4"), QStringLiteral("\uC2A0\uB2E4")},
      {QStringLiteral("1\u00C2\u00A0234"), QStringLiteral("1\u00C2 234")},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceOddSpaces(c.in), c.out);
}

TEST(TextUtilsTest, FNV1aHash) {
  EXPECT_EQ(FNV1aHash(QString()), QStringLiteral("2166136261"));
  // Published FNV-1a test vectors.
  EXPECT_EQ(FNV1aHash(QStringLiteral("a")), QStringLiteral("3826002220"));
  EXPECT_EQ(FNV1aHash(QStringLiteral("foobar")), QStringLiteral("3214735720"));
  // UTF-8 bytes, not UTF-16 units.
  EXPECT_EQ(FNV1aHash(QStringLiteral("\u00E9")), FNV1aHash(QString::fromUtf8("\xC3\xA9")));
  EXPECT_NE(FNV1aHash(QStringLiteral("\u00E9")), FNV1aHash(QStringLiteral("e")));
}

TEST(TextUtilsTest, SmallHelpers) {
  EXPECT_TRUE(ValueInRange(5, 5, 5));
  EXPECT_FALSE(ValueInRange(6, 1, 5));
  EXPECT_FALSE(ValueInRange(0, 1, 5));
  EXPECT_EQ(IntMax(-3, -7), -3);
  EXPECT_EQ(Iif(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
  EXPECT_EQ(Iif(false, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b"));
  EXPECT_EQ(JoinStrings(QStringLiteral(", "), {}), QString());
  EXPECT_EQ(JoinStrings(QStringLiteral(";"), {"a", "b", "c"}), QStringLiteral("a;b;c"));
  EXPECT_EQ(JoinStrings(QStringLiteral("|"), {"a", "b"}, [](const QString& s) { return s.toUpper(); }),
            QStringLiteral("A|B"));
}

}  // namespace
