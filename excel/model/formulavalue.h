#pragma once
// The cached result of a formula cell, the Excel error codes with their texts, and the span
// of an array formula.

#include <QString>
#include <cstdint>
#include <vector>

namespace xls {

// Excel error codes as BIFF error cells and formula results store them.
enum TXlFormulaErrorValue : std::uint8_t {
  ErrNull = 0x00,
  ErrDiv0 = 0x07,
  ErrValue = 0x0F,
  ErrRef = 0x17,
  ErrName = 0x1D,
  ErrNum = 0x24,
  ErrNA = 0x2A,
  ErrGettingData = 0x2B,
};

bool IsValidErrorCode(int code);
// The code's text; the empty text for a code that is no error code.
QString ErrorCodeText(int code);

// Kinds of a formula value; 6 to 10 come only from formula evaluation.
enum TFormulaValueKind : std::int32_t {
  fvkEmpty = 0,
  fvkNumber = 1,
  fvkDateTime = 2,
  fvkStringValue = 3,
  fvkBoolean = 4,
  fvkError = 5,
  fvkMissingArg = 6,
  fvkCellAddress = 7,
  fvkCellRange = 8,
  fvkRange3D = 9,
  fvkAverage = 10,
};

QString FormulaValueKindName(std::int32_t kind);

// A cell or range a reference result names (1-based rows and columns).
struct TFormulaReference {
  QString Sheet;
  std::int32_t Top = 0;
  std::int32_t Left = 0;
  std::int32_t Bottom = 0;
  std::int32_t Right = 0;
};

struct TSingleFormulaValue {
  std::int32_t Kind = fvkEmpty;
  double Number = 0;
  QString Text;
  std::vector<TFormulaReference> References;
  std::int64_t Count = 0;

  // Kind 0; the other fields are not read for that kind and stay as they are.
  void Clear() { Kind = fvkEmpty; }
  void Reset();
  QString ToString() const;
};

// Builders and typed readers; a reader on the wrong kind raises EEngineCoreException
// "Formula value is of type X and should be of type Y".
struct TFormulaValue {
  static TSingleFormulaValue FromNumber(double value);
  static TSingleFormulaValue FromInteger(std::int64_t value);
  static TSingleFormulaValue FromDateTime(double serial);
  static TSingleFormulaValue FromString(const QString& text);
  static TSingleFormulaValue FromBoolean(bool value);
  static TSingleFormulaValue FromError(int code);

  static double AsNumber(const TSingleFormulaValue& v);
  static double AsDateTime(const TSingleFormulaValue& v);
  static QString AsString(const TSingleFormulaValue& v);
  static bool AsBoolean(const TSingleFormulaValue& v);
  static int AsError(const TSingleFormulaValue& v);
};

// All zeros is one row, one column, the top-left cell.
struct TFormulaSpan {
  std::int32_t RowsMinusOne = 0;
  std::int32_t ColsMinusOne = 0;
  bool NotTopLeft = false;

  static TFormulaSpan Create(std::int32_t rows, std::int32_t columns, bool isTopLeft);
  static TFormulaSpan SingleCell() { return Create(1, 1, true); }
  std::int32_t RowCount() const { return RowsMinusOne + 1; }
  std::int32_t ColCount() const { return ColsMinusOne + 1; }
  void SetRowCount(std::int32_t n) { RowsMinusOne = n - 1; }
  void SetColCount(std::int32_t n) { ColsMinusOne = n - 1; }
  bool IsTopLeft() const { return !NotTopLeft; }
  friend bool operator==(const TFormulaSpan&, const TFormulaSpan&) = default;
};

}  // namespace xls
