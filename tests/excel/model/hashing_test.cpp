/*
 * Tests the hash functions and the string comparers that must agree with them. MurmurHash3Buffer
 * is checked against known values first, since the text and number hashes are then compared with
 * it over hand-written bytes. HashValues reduces mixed values to 32-bit integers and hashes those
 * as an array. The comparers differ in how they fold case, and texts equal under one of them must
 * have equal hashes there.
 */
#include "excel/model/hashing.h"
#include "excel/model/comparers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace xls {
namespace {

TEST(MurmurHash3, PublishedVectors) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::uint32_t seed, expected;
  };
  // Copies the characters without the terminating zero, which would change the hash.
  auto text = [](const char* s) { return std::vector<std::uint8_t>(s, s + std::strlen(s)); };
  // The lengths cover empty input, whole 4-byte blocks and tails of one to three bytes. A single
  // zero byte with seed 0 equals no bytes with seed 1: the zero adds nothing and the length 1 is
  // mixed in where the seed would be.
  const Case cases[] = {
      {{}, 0, 0},
      {{}, 1, 0x514E28B7},
      {{}, 0xFFFFFFFF, 0x81F16F39},
      {{0xFF, 0xFF, 0xFF, 0xFF}, 0, 0x76293B50},
      {{0x21, 0x43, 0x65, 0x87}, 0, 0xF55B516B},
      {{0x21, 0x43, 0x65, 0x87}, 0x5082EDEE, 0x2362F9DE},
      {{0x21, 0x43, 0x65}, 0, 0x7E4A8634},
      {{0x21, 0x43}, 0, 0xA0F7B07A},
      {{0x21}, 0, 0x72661CF4},
      {{0, 0, 0, 0}, 0, 0x2362F9DE},
      {{0, 0, 0}, 0, 0x85F0B427},
      {{0, 0}, 0, 0x30F4C306},
      {{0}, 0, 0x514E28B7},
      {text("Hello, world!"), 1234, 0xFAF6CDB3},
      {text("The quick brown fox jumps over the lazy dog"), 0x9747B28C, 0x2FA826CD},
      {text("aaaa"), 0x9747B28C, 0x5A97808A},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MurmurHash3Buffer(c.bytes.data(), static_cast<std::int64_t>(c.bytes.size()), c.seed),
              c.expected)
        << c.bytes.size() << " bytes, seed " << c.seed;
}

TEST(MurmurHash3, TextsHashTheirUtf16LittleEndianUnits) {
  EXPECT_EQ(OrdinalHash(QStringLiteral("row")), 0xE8FB06A4u);
  EXPECT_EQ(SwitchHash(QStringLiteral("sheetData")), 0x112AC6F0u);
  EXPECT_EQ(OrdinalHash(QString()), 0u);
  EXPECT_EQ(GetStringHashCode(QString()), 0);
  // An odd number of code units leaves a 2-byte tail.
  const char16_t units[] = {u'a', u'b', u'c'};
  // Each unit is written low byte first. Three units make 6 bytes: one full block and the 2-byte
  // tail.
  const std::uint8_t bytes[] = {'a', 0, 'b', 0, 'c', 0};
  EXPECT_EQ(OrdinalHash(QString::fromUtf16(units, 3)), MurmurHash3Buffer(bytes, 6, 0));
  EXPECT_NE(OrdinalHash(QStringLiteral("Row")), OrdinalHash(QStringLiteral("row")));
}

TEST(ValueHashes, CombiningRules) {
  // The two zeros compare equal but differ in their sign bit, so hashing the raw bits would break
  // the match.
  EXPECT_EQ(HashDouble(0.0), HashDouble(-0.0));
  EXPECT_NE(HashDouble(1.0), HashDouble(2.0));
  // With no array to read, the result is the seed 17 itself. The next check shows the same seed at
  // work on the four bytes of 5, whereas HashInt64 starts from 0.
  EXPECT_EQ(HashInt32Array(nullptr, -1), 17);
  const std::uint8_t five[4] = {5, 0, 0, 0};
  EXPECT_EQ(HashInt32Array({5}), static_cast<std::int32_t>(MurmurHash3Buffer(five, 4, 17)));
  const std::uint8_t seven[8] = {7, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(HashInt64(7), static_cast<std::int32_t>(MurmurHash3Buffer(seven, 8, 0)));
  EXPECT_EQ(HashBoolean(true), 1);
  // Each value is first reduced to one integer: true to 1, text and doubles to their own hashes. A
  // character counts as a text of length one and a null pointer as 0.
  EXPECT_EQ(HashValues({5, true, QStringLiteral("x"), 2.5}),
            HashInt32Array({5, 1, GetStringHashCode(QStringLiteral("x")), HashDouble(2.5)}));
  EXPECT_EQ(HashValues({TVarRec::Char('a')}), HashInt32Array({GetStringHashCode(QStringLiteral("a"))}));
  EXPECT_EQ(HashValues({TVarRec::PointerValue(nullptr)}), HashInt32Array({0}));
}

// Runs the same pairs through three comparers. The pair U+00E9 and U+00C9, one letter in two
// cases, separates the two that ignore case: the ordinal one folds it, the ASCII one folds only A
// to Z.
TEST(StringComparers, CaseRules) {
  const TXlStringComparer* sensitive = TXlStringComparer::GetStringComparer();
  const TXlStringComparer* ordinal = TXlIStringComparer::GetOrdinalStringComparer();
  const TCaseInsensitiveStringComparer* ascii = TCaseInsensitiveStringComparer::Instance();
  struct Case {
    QString a, b;
    bool sensitiveEqual, ordinalEqual, asciiEqual;
  };
  const Case cases[] = {
      {QStringLiteral("Sheet1"), QStringLiteral("SHEET1"), false, true, true},
      {QStringLiteral("\u00E9"), QStringLiteral("\u00C9"), false, true, false},
      {QStringLiteral("abc"), QStringLiteral("abc"), true, true, true},
      {QStringLiteral("abc"), QStringLiteral("abcd"), false, false, false},
      {QString(), QString(), true, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sensitive->Equals(c.a, c.b), c.sensitiveEqual) << c.a.toStdString();
    EXPECT_EQ(ordinal->Equals(c.a, c.b), c.ordinalEqual) << c.a.toStdString();
    EXPECT_EQ(ascii->Equals(c.a, c.b), c.asciiEqual) << c.a.toStdString();
    // Equal texts hash alike under each comparer.
    if (c.sensitiveEqual) {
      EXPECT_EQ(sensitive->GetHashCode(c.a), sensitive->GetHashCode(c.b));
    }
    // Hashes are compared only where this comparer calls the texts equal, so its hash must fold
    // case exactly as its Equals does.
    if (c.ordinalEqual) {
      EXPECT_EQ(ordinal->GetHashCode(c.a), ordinal->GetHashCode(c.b));
    }
    if (c.asciiEqual) {
      EXPECT_EQ(ascii->GetHashCode(c.a), ascii->GetHashCode(c.b));
    }
  }
  EXPECT_EQ(ascii->GetHashCode(QString()), 0);
}

TEST(StringComparers, Ordering) {
  const TXlStringComparer* sensitive = TXlStringComparer::GetStringComparer();
  const TCaseInsensitiveStringComparer* ascii = TCaseInsensitiveStringComparer::Instance();
  // Byte order of UTF-16LE: U+0100 starts with 0x00, U+00FF with 0xFF.
  EXPECT_LT(sensitive->Compare(QStringLiteral("\u0100"), QStringLiteral("\u00FF")), 0);
  // When one text is the start of the other, the shorter one sorts first.
  EXPECT_LT(sensitive->Compare(QStringLiteral("ab"), QStringLiteral("abc")), 0);
  EXPECT_GT(sensitive->Compare(QStringLiteral("b"), QStringLiteral("a")), 0);
  EXPECT_EQ(ascii->Compare(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
  // The result is the difference of the upper-case letters, -2 here, and not just a sign. Without
  // folding, 'a' - 'C' would be positive and reverse the order.
  EXPECT_EQ(ascii->Compare(QStringLiteral("a"), QStringLiteral("C")), 'A' - 'C');
  EXPECT_GT(ascii->Compare(QStringLiteral("abcd"), QStringLiteral("ABC")), 0);
}

}  // namespace
}  // namespace xls
