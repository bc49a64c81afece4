/*
 * Encodes doubles in the 32-bit RK form where that loses nothing, and lets cell records report
 * themselves either as a full cell value or as a number with a kind and an error code. DoubleToRK
 * holds the encoding rule; CanBeRK and TRKRecord::CreateFromValue both go through it, so test and
 * constructor agree. Formula records answer from their cached result, without calculating.
 */
#include "excel/model/cellrecords.h"

#include "excel/model/engineerrors.h"

#include <bit>
#include <cmath>

namespace xls {


namespace {

bool TryIntegerRK(double value, std::uint32_t flags, std::uint32_t& rk) {
  // A 30-bit signed integer.
  if (!(value >= -536870912.0 && value <= 536870911.0)) return false;
  if (value != std::floor(value)) return false;
  const auto n = static_cast<std::int32_t>(value);
  // Bit 1 marks an integer and bit 0 a hundredfold value: 1000001 becomes 4000006. The shift is
  // done unsigned so that negative numbers keep their bits.
  rk = (static_cast<std::uint32_t>(n) << 2) | 2u | flags;
  return true;
}

bool TryFloatRK(double value, std::uint32_t flags, std::uint32_t& rk) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  // The low 32 bits are dropped and two more give way to the flags, so 0.5 fits and 0.1 does not.
  if ((bits & 0x3FFFFFFFFull) != 0) return false;
  rk = static_cast<std::uint32_t>(bits >> 32) | flags;
  return true;
}

}  // namespace

bool DoubleToRK(double value, std::uint32_t& rk) {
  if (!std::isfinite(value)) return false;
  std::uint32_t candidate = 0;
  // The float form goes first and keeps the sign of -0.0, which the integer form would lose; rk is
  // written only on success.
  if (TryFloatRK(value, 0, candidate) || TryIntegerRK(value, 0, candidate)) {
    rk = candidate;
    return true;
  }
  // The hundredfold value, kept only when dividing it back gives the very same number.
  const double scaled = value * 100.0;
  // 1.1 * 100 comes out slightly above 110, so the product is rounded before the integer test; an
  // overflow to infinity fails the final comparison.
  if ((TryIntegerRK(std::nearbyint(scaled), 1, candidate) || TryFloatRK(scaled, 1, candidate)) &&
      RKToDouble(candidate) == value) {
    rk = candidate;
    return true;
  }
  return false;
}

bool CanBeRK(double value) {
  std::uint32_t rk;
  return DoubleToRK(value, rk);
}

bool TNumberRecord::HoldsNonFinite() const { return !std::isfinite(Value); }

std::unique_ptr<TRKRecord> TRKRecord::CreateFromValue(double value) {
  std::uint32_t rk = 0;
  if (!DoubleToRK(value, rk)) RaiseCoreError(1, {value});
  return std::make_unique<TRKRecord>(rk);
}

TBlankRecord* SharedBlankRecord() {
  static TBlankRecord blank;
  return &blank;
}

std::uint8_t TBoolErrRecord::ErrorCode() const {
  // A code outside the eight reads as "#N/A": an error cell never shows as empty.
  return IsValidErrorCode(Value) ? Value : static_cast<std::uint8_t>(ErrNA);
}

TCellValue TBoolErrRecord::ReadValue(const IRichTextFonts*) const {
  return IsError ? TCellValue::FromError(ErrorCode()) : TCellValue::FromBoolean(Value != 0);
}

TCellNumber TBoolErrRecord::ReadNumber() const {
  if (IsError) return {0, 5, ErrorCode()};
  return {Value != 0 ? 1.0 : 0.0, 4, 255};
}

std::unique_ptr<TFormulaRecord> TFormulaRecord::CreateFromText(std::int32_t row, std::int32_t col,
                                                               const QString& text,
                                                               const TSingleFormulaValue& cachedResult) {
  auto record = std::make_unique<TFormulaRecord>();
  record->Row = row;
  record->Col = col;
  record->Text = text;
  record->CachedResult = cachedResult;
  record->Span = TFormulaSpan::SingleCell();
  return record;
}

TCellValue TFormulaRecord::ReadValue(const IRichTextFonts*) const {
  return TCellValue::FromFormula(TFormula::Create(Text, CachedResult, Span));
}

TCellNumber TFormulaRecord::ReadNumber() const {
  switch (CachedResult.Kind) {
    case fvkNumber:
    case fvkDateTime:
      return {CachedResult.Number, 1, 255};
    // The text itself is not returned: the number only tells empty (0) from non-empty (1).
    case fvkStringValue:
      return {CachedResult.Text.isEmpty() ? 0.0 : 1.0, 3, 255};
    case fvkBoolean:
      return {CachedResult.Number != 0 ? 1.0 : 0.0, 4, 255};
    case fvkError:
      return {0, 5, static_cast<std::uint8_t>(CachedResult.Number)};
    default:
      return {};
  }
}

}  // namespace xls
