#include "statement/text/utils.h"

#include <QByteArray>

#include <charconv>

QString ReplaceOddSpaces(const QString& s) {
  // U+009D is left by code pages that map that byte to itself. U+C2A0 is a Hangul
  // syllable, not a broken no-break space, so Korean descriptions keep it; the bytes
  // C2 A0 of a UTF-8 no-break space read through a single-byte code page give "Â" and
  // U+00A0, and the U+00A0 becomes a blank here like any no-break space.
  auto odd = [](char16_t u) {
    return u == 0x009D || u == 0x00A0 || (u >= 1 && u <= 8) || (u >= 14 && u <= 31);
  };
  // Most texts hold none: they are given back shared, not copied.
  const char16_t* units = reinterpret_cast<const char16_t*>(s.constData());
  const qsizetype n = s.size();
  qsizetype first = 0;
  while (first < n && !odd(units[first])) ++first;
  if (first == n) return s;
  QString result = s;
  for (qsizetype i = first; i < n; ++i)
    if (odd(units[i])) result[i] = u' ';
  return result;
}

bool ValueInRange(std::int32_t value, std::int32_t low, std::int32_t high) {
  return low <= value && value <= high;
}

QString FNV1aHash(const QString& s) {
  std::uint32_t hash = 2166136261u;
  const QByteArray bytes = s.toUtf8();
  for (char b : bytes) {
    hash ^= static_cast<std::uint8_t>(b);
    hash *= 16777619u;
  }
  char buffer[16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, hash).ptr;
  return QString::fromLatin1(buffer, end - buffer);
}

std::int32_t IntMax(std::int32_t a, std::int32_t b) { return a > b ? a : b; }

QString Iif(bool flag, const QString& a, const QString& b) { return flag ? a : b; }

QString JoinStrings(const QString& separator, const QStringList& list,
                    const std::function<QString(const QString&)>& map) {
  QString result;
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (i > 0) result += separator;
    result += map ? map(list[i]) : list[i];
  }
  return result;
}
