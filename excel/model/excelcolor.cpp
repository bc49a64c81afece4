/*
 * Builds, reads, orders and hashes a tagged colour value whose kind decides which of its fields
 * counts. The factories go through Create, which normalises the tint and checks the theme, so
 * later code can rely on both. Getters raise for a wrong kind, while comparison and hashing pick
 * the field by kind and ignore the others. A BIFF index is translated either to an automatic
 * colour through a small table or to a palette position by subtracting 7.
 */
#include "excel/model/excelcolor.h"

#include "excel/model/engineerrors.h"
#include "excel/model/enginenumbers.h"
#include "excel/model/hashing.h"

#include <cmath>

namespace xls {

namespace {

// BIFF index of automatic colours 1 to 20.
constexpr int kAutomaticBiffIndex[21] = {0x7FFF, 64, 65, 77, 78, 79, 81, 127, 0x7FFF, 66, 67,
                                         68,     69, 70, 71, 72, 73, 74, 75,  76,     80};

bool IsValidTheme(TThemeColor theme) { return (theme >= 0 && theme <= 11) || (theme >= 256 && theme <= 259); }

// Comparing instead of subtracting cannot overflow, whatever the two values are.
template <class T>
int Order(T a, T b) {
  return (a > b) - (a < b);
}

}  // namespace

std::uint32_t StandardPaletteColor(std::int32_t position) {
  static constexpr std::uint32_t kPalette[56] = {
      0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,  //
      0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,  //
      0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,  //
      0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,  //
      0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,  //
      0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,  //
      0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
  };
  if (position < 1 || position > 56) return 0;
  return kPalette[position - 1];
}

QString ColorTypeName(std::int32_t kind) {
  switch (kind) {
    case ctAutomatic:
      return QStringLiteral("Automatic");
    case ctRGB:
      return QStringLiteral("RGB");
    case ctTheme:
      return QStringLiteral("Theme");
    case ctIndexed:
      return QStringLiteral("Indexed");
    default:
      return QString();
  }
}

int AutomaticColorToBiffIndex(TAutomaticColor automatic) {
  if (automatic < 0 || automatic > 20) return -1;
  return kAutomaticBiffIndex[automatic];
}

TAutomaticColor BiffIndexToAutomaticColor(int biffIndex) {
  // 0x7FFF stands in the table twice, at 0 and 8; the answer is 8, since 0 is the result for an
  // index not found.
  if (biffIndex == 0x7FFF) return 8;
  for (int a = 1; a <= 20; ++a)
    if (kAutomaticBiffIndex[a] == biffIndex) return a;
  return 0;
}

TExcelColor TExcelColor::Create(std::int32_t kind, TAutomaticColor automatic, TThemeColor theme,
                                std::int32_t index, std::int64_t rgb, double tint, bool skipRangeCheck) {
  TExcelColor c;
  // NaN is tested by itself because it fails both comparisons and would slip through the clamp.
  if (std::isnan(tint) || tint < -1) tint = -1;
  if (tint > 1) tint = 1;
  c.colorType_ = kind;
  c.automatic_ = automatic;
  c.theme_ = theme;
  c.index_ = index;
  c.rgb_ = rgb;
  c.tint_ = tint;
  // This check ignores skipRangeCheck, which covers just the palette index.
  if (kind == ctTheme && !IsValidTheme(theme)) RaiseCoreError(165, {QStringLiteral("Theme")});
  // Index 57 becomes BIFF index 64 and so automatic colour 1; index 0 or below becomes plain
  // automatic. index_ keeps the number passed in, but the colour no longer compares by it.
  if (kind == ctIndexed && !skipRangeCheck && (index < 1 || index > 56)) {
    c.colorType_ = ctAutomatic;
    // index + 7 stays far from overflow: indexes are BIFF values.
    c.automatic_ = index >= 57 && index <= 0x7FFF ? BiffIndexToAutomaticColor(index + 7) : 0;
  }
  return c;
}

// The fields this kind does not use get fixed fillers, so StoredIndex returns -9 here.
TExcelColor TExcelColor::Automatic() { return Create(ctAutomatic, 0, -1, -9, 0xFFFFFFFF, 0, true); }

TExcelColor TExcelColor::FromAutomatic(TAutomaticColor automatic) {
  return Create(ctAutomatic, automatic, -1, -9, 0xFFFFFFFF, 0, true);
}

TExcelColor TExcelColor::FromArgb(std::uint32_t argb, double tint) {
  return Create(ctRGB, 0, -1, -9, static_cast<std::int64_t>(argb), tint, true);
}

TExcelColor TExcelColor::FromRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue, double tint) {
  const std::uint32_t argb =
      0xFF000000u | (static_cast<std::uint32_t>(red) << 16) | (static_cast<std::uint32_t>(green) << 8) | blue;
  return FromArgb(argb, tint);
}

TExcelColor TExcelColor::FromTheme(TThemeColor theme, double tint) {
  return Create(ctTheme, 0, theme, -9, 0xFFFFFFFF, tint, true);
}

// The one factory that leaves the range check on, so the result may be of kind ctAutomatic, for
// which GetIndex raises.
TExcelColor TExcelColor::FromIndex(std::int32_t index, double tint) {
  return Create(ctIndexed, 0, -1, index, 0xFFFFFFFF, tint, false);
}

TExcelColor TExcelColor::FromBiffColorIndex(std::uint16_t biffIndex) {
  // The top bit is dropped, so 0xFFFF is read as 0x7FFF.
  const int i = biffIndex & 0x7FFF;
  if (i >= 64) {
    const TAutomaticColor automatic = BiffIndexToAutomaticColor(i);
    return automatic != 0 ? FromAutomatic(automatic) : Automatic();
  }
  // Index 10 becomes position 3. Indexes 0 to 7 are stored as -7 to 0, which the range check would
  // turn into automatic, so it is skipped.
  return Create(ctIndexed, 0, -1, i - 7, 0xFFFFFFFF, 0, true);
}

void TExcelColor::RequireKind(std::int32_t kind, const char* property) const {
  if (colorType_ != kind)
    RaiseCoreError(163, {QStringLiteral("TExcelColor.") + QString::fromLatin1(property),
                         ColorTypeName(colorType_), ColorTypeName(kind)});
}

std::int64_t TExcelColor::GetRGB() const {
  RequireKind(ctRGB, "RGB");
  return rgb_;
}

TAutomaticColor TExcelColor::GetAutomatic() const {
  RequireKind(ctAutomatic, "Automatic");
  return automatic_;
}

std::int32_t TExcelColor::GetIndex() const {
  RequireKind(ctIndexed, "Index");
  // Stored -7 to 0 read as 1 to 8 here, while StoredIndex and CompareTo still tell them from real
  // positions 1 to 8.
  return index_ > 0 ? index_ : index_ + 8;
}

TThemeColor TExcelColor::GetTheme() const {
  RequireKind(ctTheme, "Theme");
  return theme_;
}

int TExcelColor::CompareTo(const TExcelColor& other) const {
  if (int c = Order(colorType_, other.colorType_)) return c;
  // Rounding both sides keeps equality transitive, which a tolerance would not: 0.1 and
  // 0.1000000001 count as equal.
  if (int c = Order(RoundTo8Decimals(tint_), RoundTo8Decimals(other.tint_))) return c;
  switch (colorType_) {
    case ctAutomatic:
      return Order(automatic_, other.automatic_);
    case ctRGB:
      return Order(rgb_, other.rgb_);
    case ctTheme:
      return Order(theme_, other.theme_);
    case ctIndexed:
      return Order(index_, other.index_);
    default:
      return 0;
  }
}

// Has to use the same fields and the same rounding as CompareTo, or equal colours could get
// different hashes.
std::int32_t TExcelColor::GetHashCode() const {
  const double tint = RoundTo8Decimals(tint_);
  switch (colorType_) {
    case ctAutomatic:
      return HashValues({colorType_, automatic_, tint});
    case ctRGB:
      return HashValues({colorType_, rgb_, tint});
    case ctTheme:
      return HashValues({colorType_, theme_, tint});
    case ctIndexed:
      return HashValues({colorType_, index_, tint});
    default:
      return HashValues({colorType_});
  }
}

}  // namespace xls
