#pragma once
// The complete format of a cell or a named style: number format text, font, borders, fill,
// alignment, protection and the link to its parent style.

#include "excel/model/xlborders.h"
#include "excel/model/xlfill.h"
#include "excel/model/xlfont.h"

#include <QString>
#include <cstdint>

namespace xls {

// Which members of a font a rich-text run or a differential format sets.
struct TXlApplyFont {
  bool Flag = false;  // set by the conditional-format readers, clear for rich-text runs
  bool Name = false;
  bool Height = false;
  bool Color = false;
  std::uint16_t Style = 0;  // mask of the nine style bits
  bool Underline = false;
  bool Family = false;
  bool CharSet = false;
  bool Scheme = false;

  void Clear() { *this = TXlApplyFont(); }
  friend bool operator==(const TXlApplyFont&, const TXlApplyFont&) = default;
};

// For a cell format a set flag means the member follows the parent style; AutomaticChoice
// asks the XF builder to work the others out against the parent.
struct TLinkedStyle {
  bool AutomaticChoice = false;
  bool NumberFormat = false;
  bool Font = false;
  bool Alignment = false;
  bool Border = false;
  bool Fill = false;
  bool Protection = false;

  void SetAllApplyFlags(bool value);
  // The six member flags, NumberFormat to Protection.
  void CopyMemberFlags(const TLinkedStyle& source);
  friend bool operator==(const TLinkedStyle&, const TLinkedStyle&) = default;
};

// BIFF horizontal alignment 0 general .. 7 distributed; vertical 0 top .. 4 distributed.
using THXlAlignment = std::int32_t;
using TVXlAlignment = std::int32_t;
// 0 by context, 1 left to right, 2 right to left.
using TXlReadingOrder = std::int32_t;

struct TXlFormat {
  QString InitialisedMark;  // "n" once made; empty for a format whose members are all unset
  TXlFillPattern FillPattern;
  bool IsStyle = false;
  TXlFont Font;
  TXlBorders Borders;
  QString Format;  // empty: General
  THXlAlignment HorizontalAlignment = 0;
  TVXlAlignment VerticalAlignment = 0;
  bool Locked = false;
  bool Hidden = false;
  bool WrapText = false;
  bool ShrinkToFit = false;
  std::uint8_t Rotation = 0;  // 0-90 counter-clockwise, 91-180 clockwise by value - 90, 255 stacked
  std::uint8_t Indent = 0;
  bool QuotePrefix = false;
  QString ParentStyle;
  TLinkedStyle StyleLinks;
  TXlReadingOrder ReadingOrder = 0;

  // Calibri 11 pt in theme colour 257, no fill, bottom-aligned, locked.
  static TXlFormat CreateDefault();
  // Every member zero or empty, all link flags set.
  static TXlFormat CreateEmpty();
  // As CreateEmpty with an unset font and no mark.
  static TXlFormat InitEmpty();
  bool IsNull() const { return InitialisedMark.isEmpty(); }
  bool HasValue() const { return !IsNull(); }
  // Fill, font and borders copied member by member; the gradient is cloned.
  TXlFormat Clone() const { return *this; }
  QString GetParentStyleName() const;
};

}  // namespace xls
