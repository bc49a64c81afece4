#pragma once
// The font of the workbook model.

#include "excel/model/excelcolor.h"

#include <QString>
#include <cstdint>

namespace xls {

// Style bits: 0 bold, 1 italic, 2 strikeout, 3 superscript, 4 subscript, 5 outline,
// 6 shadow, 7 condense, 8 extend.
using TXlFontStyles = std::uint16_t;
enum TXlFontStyle : TXlFontStyles {
  fsBold = 1 << 0,
  fsItalic = 1 << 1,
  fsStrikeOut = 1 << 2,
  fsSuperscript = 1 << 3,
  fsSubscript = 1 << 4,
  fsOutline = 1 << 5,
  fsShadow = 1 << 6,
  fsCondense = 1 << 7,
  fsExtend = 1 << 8,
};

// 0 none, 1 single, 2 double, 3 single accounting, 4 double accounting.
using TXlUnderline = std::int32_t;
// 0 none, 1 minor, 2 major (the theme font roles of XLSX).
using TFontScheme = std::int32_t;

struct TXlFont {
  QString Name;
  std::int32_t Height = 0;  // twentieths of a point; -1 unset
  TExcelColor Color;
  TXlFontStyles Style = 0;
  TXlUnderline Underline = 0;
  std::uint8_t Family = 0;
  std::uint8_t CharSet = 0;  // Windows character set, as in BIFF FONT records
  TFontScheme Scheme = 0;

  static TXlFont Create(const QString& name, std::int32_t height, const TExcelColor& color,
                        TXlFontStyles style, TXlUnderline underline, std::uint8_t family,
                        std::uint8_t charSet, TFontScheme scheme);
  // Arial 10 pt in the font's automatic colour.
  static TXlFont InitDefault();
  // Every member unset.
  static TXlFont InitEmpty();
  void Assign(const TXlFont& source) { *this = source; }
  bool Equals(const TXlFont& other) const;
  friend bool operator==(const TXlFont& a, const TXlFont& b) { return a.Equals(b); }
};

}  // namespace xls
