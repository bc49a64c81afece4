#pragma once
// A quick hash of short texts for the lookup tables of the recognisers, which hash the same
// short element texts (dates, amounts, a few words) hundreds of thousands of times a file:
// the toolkit's hash prepares for long keys and costs several times as much on them. The
// seed is the toolkit's per-process one, so that the buckets a file's texts fall in cannot
// be chosen by whoever wrote the file.

#include <QHashSeed>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <cstring>

// The final mix of MurmurHash3's 64-bit form: every bit of x reaches the low bits a table
// indexes with (addresses at regular strides, numbers that differ in their high bits).
constexpr std::uint64_t MixBits(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return h;
}

inline std::size_t TextHash(QStringView s) {
  static const std::uint64_t seed =
      static_cast<std::uint64_t>(QHashSeed::globalSeed()) * 0x9E3779B97F4A7C15ull;
  constexpr std::uint64_t k = 0xFF51AFD7ED558CCDull;
  const char* p = reinterpret_cast<const char*>(s.utf16());
  std::size_t bytes = static_cast<std::size_t>(s.size()) * sizeof(char16_t);
  std::uint64_t h = seed ^ (bytes * 0xC4CEB9FE1A85EC53ull);
  while (bytes >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * k;
    h ^= h >> 32;
    p += 8;
    bytes -= 8;
  }
  if (bytes > 0) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, bytes);
    h = (h ^ w) * k;
    h ^= h >> 32;
  }
  // The final mix of MurmurHash3, so that every bit of the text reaches the low bits the
  // tables index with.
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}

struct TTextHasher {
  std::size_t operator()(const QString& s) const { return TextHash(s); }
};
