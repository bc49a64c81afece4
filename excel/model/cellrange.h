#pragma once
// The sheet grid every format opens into, and the cell range the export and the cell lists
// pass around. Rows and columns are 1-based here.

#include <cstdint>

namespace xls {

inline constexpr std::int32_t kMaxRowCount = 1048576;  // rows 1 .. 1,048,576
inline constexpr std::int32_t kMaxColCount = 16384;    // columns 1 .. 16,384 (A .. XFD)
inline constexpr std::int32_t kMaxZeroBasedRow = 0xFFFFF;
inline constexpr std::int32_t kMaxZeroBasedCol = 0x3FFF;
inline constexpr int kMaxColumnLetters = 3;
// Largest row height kept, in twentieths of a point.
inline constexpr std::int32_t MaxRowHeight = 8192;

struct TXlsCellRange {
  bool IsSet = false;
  std::int32_t Left = -1;
  std::int32_t Top = -1;
  std::int32_t Right = -1;
  std::int32_t Bottom = -1;

  // Always set, whatever the bounds.
  static TXlsCellRange Create(std::int32_t top, std::int32_t left, std::int32_t bottom, std::int32_t right) {
    return TXlsCellRange{true, left, top, right, bottom};
  }
  static TXlsCellRange Null() { return TXlsCellRange(); }
  static TXlsCellRange FullSheet() { return Create(1, 1, kMaxRowCount, kMaxColCount); }
  bool IsNull() const { return !IsSet; }
  // Arithmetic that leaves the 32-bit range raises EIntOverflow.
  std::int32_t RowCount() const;
  std::int32_t ColCount() const;
  bool HasRow(std::int32_t r) const { return Top <= r && r <= Bottom; }
  bool HasCol(std::int32_t c) const { return Left <= c && c <= Right; }
  // The same size with its top-left corner at (newTop, newLeft).
  TXlsCellRange OffsetTo(std::int32_t newTop, std::int32_t newLeft) const;
  // Kind 3 keeps the rows at 0 offset, kind 2 the columns (the cell lists' insert and delete).
  TXlsCellRange OffsetByKind(std::int32_t newTop, std::int32_t newLeft, int kind) const;
  friend bool operator==(const TXlsCellRange&, const TXlsCellRange&) = default;
};

}  // namespace xls
