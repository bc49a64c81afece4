/*
 * Sizes and moves cell ranges, computing each bound in 64 bits and narrowing it through one check,
 * so a result outside 32 bits raises EIntOverflow instead of wrapping.
 */
#include "excel/model/cellrange.h"

#include "excel/model/rtlexceptions.h"

#include <limits>

namespace xls {

namespace {

std::int32_t Checked(std::int64_t v) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    throw EIntOverflow();
  return static_cast<std::int32_t>(v);
}

}  // namespace

std::int32_t TXlsCellRange::RowCount() const { return Checked(static_cast<std::int64_t>(Bottom) - Top + 1); }
std::int32_t TXlsCellRange::ColCount() const { return Checked(static_cast<std::int64_t>(Right) - Left + 1); }

TXlsCellRange TXlsCellRange::OffsetTo(std::int32_t newTop, std::int32_t newLeft) const {
  TXlsCellRange r = *this;
  r.Top = newTop;
  r.Left = newLeft;
  // Both bounds are inclusive, hence the - 1: rows 3 to 7 count 5, so newTop 10 gives Bottom 14.
  r.Bottom = Checked(static_cast<std::int64_t>(newTop) + RowCount() - 1);
  r.Right = Checked(static_cast<std::int64_t>(newLeft) + ColCount() - 1);
  return r;
}

TXlsCellRange TXlsCellRange::OffsetByKind(std::int32_t newTop, std::int32_t newLeft, int kind) const {
  return OffsetTo(kind == 3 ? 0 : newTop, kind == 2 ? 0 : newLeft);
}

}  // namespace xls
