#pragma once
// Tests of UTF-16 text eight units at a time, for the scans every line or field of a big
// statement goes through: most texts hold none of what is looked for, so the whole text is
// compared in wide steps and an exact test runs only where a step finds something.

#include <QtGlobal>

#include <bit>
#include <cstdint>
#include <cstring>

using TUnits8 = std::uint16_t __attribute__((vector_size(16)));

// Eight times c.
constexpr TUnits8 EightOf(char16_t c) { return TUnits8{c, c, c, c, c, c, c, c}; }

// The eight units at `at`, wherever they lie.
inline TUnits8 LoadEight(const char16_t* at) {
  TUnits8 v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// Whether a comparison set any of its eight lanes.
inline bool AnyLaneSet(TUnits8 lanes) {
  std::uint64_t halves[2];
  std::memcpy(halves, &lanes, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// The first lane a comparison set, or 8 where it set none.
inline int FirstLaneSet(TUnits8 lanes) {
  std::uint64_t halves[2];
  std::memcpy(halves, &lanes, sizeof halves);
  if (halves[0]) return std::countr_zero(halves[0]) / 16;
  if (halves[1]) return 4 + std::countr_zero(halves[1]) / 16;
  return 8;
}

// Whether test(eight units) sets a lane anywhere in units[0, n), for n of 8 and more: the
// last eight units are read again where n is no multiple of eight, so no unit is tested
// alone.
template <class TTest>
bool AnyEightMatch(const char16_t* units, qsizetype n, TTest test) {
  TUnits8 any = {};
  for (qsizetype i = 0;; i += 8) {
    if (i > n - 8) i = n - 8;
    any |= test(LoadEight(units + i));
    if (i == n - 8) break;
  }
  return AnyLaneSet(any);
}
