/*
 * Orders, matches and hashes text for sorting and for dictionary keys, without regard to language
 * rules. Shared instances are built on first use and handed out by pointer, so callers must not
 * delete them. Within a comparer, Equals and GetHashCode fold case in the same way, which lets a
 * dictionary find a key in whatever case it accepts.
 */
#include "excel/model/comparers.h"

#include "excel/model/hashing.h"

#include <algorithm>

namespace xls {

namespace {

QString LowerPerCodeUnit(const QString& s) {
  QString out = s;
  for (QChar& c : out) c = c.toLower();
  return out;
}

inline char16_t AsciiUpper(char16_t c) {
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

QString AsciiUpperText(const QString& s) {
  QString out = s;
  for (QChar& c : out) c = QChar(AsciiUpper(c.unicode()));
  return out;
}

// Bytes are compared low half first: U+0100 has low byte 00 and sorts before "A", U+0041. When one
// text starts the other, the shorter comes first.
std::int32_t CompareLittleEndianBytes(const QString& a, const QString& b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t x = a[i].unicode();
    const char16_t y = b[i].unicode();
    if (x == y) continue;
    const int lowX = x & 0xFF, lowY = y & 0xFF;
    if (lowX != lowY) return lowX - lowY;
    return (x >> 8) - (y >> 8);
  }
  return static_cast<std::int32_t>(a.size() - b.size());
}

}  // namespace

const TXlStringComparer* TXlStringComparer::GetStringComparer() {
  static const TXlOrdinalStringComparer instance(true);
  return &instance;
}

const TXlStringComparer* TXlIStringComparer::GetOrdinalStringComparer() {
  static const TXlOrdinalStringComparer instance(false);
  return &instance;
}

std::int32_t TXlOrdinalStringComparer::Compare(const QString& a, const QString& b) const {
  if (CaseSensitive) return CompareLittleEndianBytes(a, b);
  return CompareLittleEndianBytes(LowerPerCodeUnit(a), LowerPerCodeUnit(b));
}

bool TXlOrdinalStringComparer::Equals(const QString& a, const QString& b) const {
  // Lower-casing code unit by code unit keeps the length, so differing sizes settle the
  // case-insensitive test too.
  if (a.size() != b.size()) return false;
  if (CaseSensitive) return a == b;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a[i].toLower() != b[i].toLower()) return false;
  return true;
}

std::int32_t TXlOrdinalStringComparer::GetHashCode(const QString& value) const {
  return static_cast<std::int32_t>(OrdinalHash(CaseSensitive ? value : LowerPerCodeUnit(value)));
}

// Letters are folded up, not down, which decides their place against signs: "_" (0x5F) sorts after
// "a", compared as 0x41.
std::int32_t TCaseInsensitiveStringComparer::Compare(const QString& a, const QString& b) const {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t x = AsciiUpper(a[i].unicode());
    const char16_t y = AsciiUpper(b[i].unicode());
    if (x != y) return static_cast<std::int32_t>(x) - static_cast<std::int32_t>(y);
  }
  return static_cast<std::int32_t>(a.size() - b.size());
}

bool TCaseInsensitiveStringComparer::Equals(const QString& a, const QString& b) const {
  return Compare(a, b) == 0;
}

std::int32_t TCaseInsensitiveStringComparer::GetHashCode(const QString& value) const {
  // The same folding as Compare, so "Ab" and "aB" hash alike.
  return GetStringHashCode(AsciiUpperText(value));
}

const TCaseInsensitiveStringComparer* TCaseInsensitiveStringComparer::Instance() {
  static const TCaseInsensitiveStringComparer instance;
  return &instance;
}

}  // namespace xls
