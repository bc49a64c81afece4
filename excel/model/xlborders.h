#pragma once
// Cell borders. A workbook keeps each distinct border set once, so equality and hash agree:
// a line of style 0 is no line whatever its colour, and all automatic colours count alike.

#include "excel/model/comparers.h"
#include "excel/model/excelcolor.h"

#include <QString>
#include <cstdint>

namespace xls {

// The BIFF line style number, 0 none to 13.
using TXlBorderStyle = std::int32_t;
// 0 none, 1 top-left to bottom-right, 2 bottom-left to top-right, 3 both.
using TXlDiagonalBorder = std::int32_t;

struct TXlOneBorder {
  TXlBorderStyle Style = 0;
  TExcelColor Color;

  static TXlOneBorder Create(TXlBorderStyle style, const TExcelColor& color) {
    return TXlOneBorder{style, color};
  }
  bool Equals(const TXlOneBorder& other) const;
  std::int32_t GetHashCode() const;
};

struct TXlBorders {
  TXlOneBorder Left, Right, Top, Bottom, Diagonal;
  TXlDiagonalBorder DiagonalLines = 0;
  // "T" once made by Create; empty in a record that was only zero-filled.
  QString InitialisedMark;

  // The four sides without a line in the automatic colour; no diagonal.
  static TXlBorders Create();
  void SetAllSides(TXlBorderStyle style, const TExcelColor& color);
  bool IsNull() const { return InitialisedMark.isEmpty(); }
  bool HasValue() const { return !IsNull(); }
  bool Equals(const TXlBorders& other) const;
  std::int32_t GetHashCode() const;
};

class TBorderEqualityComparer final : public IEqualityComparer<TXlBorders> {
 public:
  bool Equals(const TXlBorders& a, const TXlBorders& b) const override { return a.Equals(b); }
  std::int32_t GetHashCode(const TXlBorders& value) const override { return value.GetHashCode(); }
};

}  // namespace xls
