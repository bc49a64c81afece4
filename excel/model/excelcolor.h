#pragma once
// The colour of the workbook model: automatic, an explicit ARGB value, a theme colour or a
// palette entry, each with a tint from -1 to 1. BIFF colour indexes 8 to 63 are palette
// positions 1 to 56; indexes from 64 up name the automatic (system) colours.

#include <QString>
#include <cstdint>

namespace xls {

enum TColorType : std::int32_t { ctAutomatic = 0, ctRGB = 1, ctTheme = 2, ctIndexed = 3 };
QString ColorTypeName(std::int32_t kind);

// 0 plain automatic; 1 to 20 the automatic colours BIFF numbers from 64 up (8 = 0x7FFF, the
// font's automatic colour).
using TAutomaticColor = std::int32_t;
using TThemeColor = std::int32_t;

// BIFF colour index of an automatic colour (0 and 8 give 0x7FFF), -1 for no such colour.
int AutomaticColorToBiffIndex(TAutomaticColor automatic);
// The automatic colour of a BIFF index of 64 or more, 0 when the index names none.
TAutomaticColor BiffIndexToAutomaticColor(int biffIndex);

// The standard palette's colour at position 1 - 56 as 0xRRGGBB (BIFF indexes 8 - 63); 0 outside.
std::uint32_t StandardPaletteColor(std::int32_t position);

class TExcelColor {
 public:
  // Clears every field, clamps the tint to -1..1 (not a number gives -1), checks a theme
  // number (core error 165) and, unless skipped, turns a palette index outside 1..56 into the
  // automatic colour of BIFF index (index + 7).
  static TExcelColor Create(std::int32_t kind, TAutomaticColor automatic, TThemeColor theme,
                            std::int32_t index, std::int64_t rgb, double tint, bool skipRangeCheck);
  static TExcelColor Automatic();
  static TExcelColor FromAutomatic(TAutomaticColor automatic);
  static TExcelColor FromArgb(std::uint32_t argb, double tint = 0);
  static TExcelColor FromRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue, double tint = 0);
  static TExcelColor FromTheme(TThemeColor theme, double tint = 0);
  static TExcelColor FromIndex(std::int32_t index, double tint = 0);
  static TExcelColor FromBiffColorIndex(std::uint16_t biffIndex);

  std::int32_t ColorType() const { return colorType_; }
  double Tint() const { return tint_; }
  // Each requires its kind and raises core error 163 otherwise.
  std::int64_t GetRGB() const;
  TAutomaticColor GetAutomatic() const;
  // The palette position 1..56; BIFF indexes 0 to 7 read as 1 to 8.
  std::int32_t GetIndex() const;
  TThemeColor GetTheme() const;
  // The index as stored (BIFF index minus 7), for any kind.
  std::int32_t StoredIndex() const { return index_; }
  bool HasColor() const { return colorType_ != ctAutomatic; }

  // -1, 0 or 1: kind, then tint to 8 decimals, then the value of the kind.
  int CompareTo(const TExcelColor& other) const;
  bool Equals(const TExcelColor& other) const { return CompareTo(other) == 0; }
  std::int32_t GetHashCode() const;
  friend bool operator==(const TExcelColor& a, const TExcelColor& b) { return a.Equals(b); }

 private:
  void RequireKind(std::int32_t kind, const char* property) const;

  std::int32_t colorType_ = ctAutomatic;
  TAutomaticColor automatic_ = 0;
  std::int64_t rgb_ = 0;
  std::int32_t index_ = 0;
  TThemeColor theme_ = 0;
  double tint_ = 0;
};

}  // namespace xls
