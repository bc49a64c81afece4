#include "excel/model/xlborders.h"

#include "excel/model/hashing.h"

namespace xls {

namespace {
// Every automatic colour of a line hashes to this, as every automatic colour is equal there.
constexpr std::int32_t kAutomaticLineColorHash = 6473;
}  // namespace

bool TXlOneBorder::Equals(const TXlOneBorder& other) const {
  if (Style == 0) return other.Style == 0;
  if (Style != other.Style) return false;
  if (Color.ColorType() == ctAutomatic && other.Color.ColorType() == ctAutomatic) return true;
  return Color.Equals(other.Color);
}

std::int32_t TXlOneBorder::GetHashCode() const {
  if (Style == 0) return HashInt32Array({Style});
  return HashInt32Array(
      {Style, Color.ColorType() == ctAutomatic ? kAutomaticLineColorHash : Color.GetHashCode()});
}

TXlBorders TXlBorders::Create() {
  TXlBorders b;
  b.InitialisedMark = QStringLiteral("T");
  b.SetAllSides(0, TExcelColor::Automatic());
  return b;
}

void TXlBorders::SetAllSides(TXlBorderStyle style, const TExcelColor& color) {
  Left = Right = Top = Bottom = TXlOneBorder::Create(style, color);
}

bool TXlBorders::Equals(const TXlBorders& other) const {
  return Left.Equals(other.Left) && Right.Equals(other.Right) && Top.Equals(other.Top) &&
         Bottom.Equals(other.Bottom) && Diagonal.Equals(other.Diagonal) &&
         DiagonalLines == other.DiagonalLines;
}

std::int32_t TXlBorders::GetHashCode() const {
  return HashValues({Left.GetHashCode(), Right.GetHashCode(), Top.GetHashCode(), Bottom.GetHashCode(),
                     Diagonal.GetHashCode(), DiagonalLines});
}

}  // namespace xls
