#pragma once
// Which code units a text holds, as a quick test that a pattern cannot occur in it. The
// recognisers try dozens of fixed patterns (month names, week days, currency codes) on
// every text element of a statement, and most of them share no letter with the text.
//
// A set records the ASCII units of a text (after an optional per-unit mapping such as
// upper-casing) and whether any unit maps outside ASCII. A pattern may occur only when every
// one of its units is in the set; the set of a text that has lost units since it was taken
// is still a safe superset.

#include <QString>
#include <QStringView>
#include <cstdint>

class TUnitSet {
 public:
  TUnitSet() = default;

  template <typename Map>
  static TUnitSet Of(QStringView s, Map map) {
    TUnitSet set;
    for (QChar c : s) set.Add(map(c.unicode()));
    return set;
  }
  static TUnitSet Of(QStringView s) {
    return Of(s, [](char16_t c) { return c; });
  }

  void Add(char16_t u) {
    if (u < 0x80)
      FBits[u >> 6] |= std::uint64_t(1) << (u & 63);
    else
      FOther = true;
  }
  void AddAll(const TUnitSet& other) {
    FBits[0] |= other.FBits[0];
    FBits[1] |= other.FBits[1];
    FOther = FOther || other.FOther;
  }
  // True when every unit of pattern is also in this set (so the pattern may occur).
  bool Covers(const TUnitSet& pattern) const {
    return (pattern.FBits[0] & ~FBits[0]) == 0 && (pattern.FBits[1] & ~FBits[1]) == 0 &&
           (!pattern.FOther || FOther);
  }
  bool Has(char16_t u) const { return u < 0x80 ? (FBits[u >> 6] >> (u & 63)) & 1 : FOther; }

 private:
  std::uint64_t FBits[2] = {0, 0};
  bool FOther = false;
};
