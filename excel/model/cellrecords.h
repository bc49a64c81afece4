#pragma once
// The value records a cell of the workbook refers to: numbers, RK numbers, the shared blank,
// booleans and errors, formulas with their cached result, and texts kept outside the shared
// string table. Every loader builds them through the value constructors below; the binary
// loaders add constructors from their record payloads.

#include "excel/model/baserecord.h"
#include "excel/model/formula.h"
#include "excel/model/formulavalue.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace xls {

// RKToDouble (bytes.h) reads the 32-bit RK form of a number.
bool DoubleToRK(double value, std::uint32_t& rk);
bool CanBeRK(double value);

class TNumberRecord final : public TCellRecord {
 public:
  static constexpr std::int32_t kRecordId = 0x0203;
  explicit TNumberRecord(double value) : Value(value) {}
  static std::unique_ptr<TNumberRecord> CreateFromValue(double value) {
    return std::make_unique<TNumberRecord>(value);
  }
  TBaseRecord* CloneFor(const TSheetInfo*) const override { return new TNumberRecord(Value); }
  std::int32_t RecordId() const override { return kRecordId; }
  bool HoldsNonFinite() const override;
  TCellValue ReadValue(const IRichTextFonts*) const override { return TCellValue::FromNumber(Value); }
  TCellNumber ReadNumber() const override { return {Value, 1, 255}; }

  double Value;
};

class TRKRecord final : public TCellRecord {
 public:
  static constexpr std::int32_t kRecordId = 0x027E;
  explicit TRKRecord(std::uint32_t rk) : Rk(rk) {}
  // Core error 1 with the value when it has no RK form; test CanBeRK first.
  static std::unique_ptr<TRKRecord> CreateFromValue(double value);
  TBaseRecord* CloneFor(const TSheetInfo*) const override { return new TRKRecord(Rk); }
  std::int32_t RecordId() const override { return kRecordId; }
  TRecordStorageKind StorageKind() const override { return rskInlineRK; }
  std::uint32_t InlineRK() const override { return Rk; }
  TCellValue ReadValue(const IRichTextFonts*) const override {
    return TCellValue::FromNumber(RKToDouble(Rk));
  }
  TCellNumber ReadNumber() const override { return {RKToDouble(Rk), 1, 255}; }

  std::uint32_t Rk;
};

// A formatted cell without a value. One instance serves every blank cell of the process.
class TBlankRecord final : public TCellRecord {
 public:
  static constexpr std::int32_t kRecordId = 0x0201;
  TBaseRecord* CloneFor(const TSheetInfo*) const override { return const_cast<TBlankRecord*>(this); }
  std::int32_t RecordId() const override { return kRecordId; }
  void FreeRecord() override {}
  TRecordStorageKind StorageKind() const override { return rskSharedBlank; }
};
TBlankRecord* SharedBlankRecord();

class TBoolErrRecord final : public TCellRecord {
 public:
  static constexpr std::int32_t kRecordId = 0x0205;
  TBoolErrRecord(std::uint8_t value, std::uint8_t isError) : Value(value), IsError(isError) {}
  static std::unique_ptr<TBoolErrRecord> CreateFromBoolean(bool value) {
    return std::make_unique<TBoolErrRecord>(value ? 1 : 0, 0);
  }
  static std::unique_ptr<TBoolErrRecord> CreateFromError(int code) {
    return std::make_unique<TBoolErrRecord>(static_cast<std::uint8_t>(code), 1);
  }
  static std::unique_ptr<TBoolErrRecord> CreateFromBytes(std::uint8_t value, std::uint8_t isError) {
    return std::make_unique<TBoolErrRecord>(value, isError);
  }
  TBaseRecord* CloneFor(const TSheetInfo*) const override { return new TBoolErrRecord(Value, IsError); }
  std::int32_t RecordId() const override { return kRecordId; }
  TCellValue ReadValue(const IRichTextFonts*) const override;
  TCellNumber ReadNumber() const override;
  // The error an error cell holds.
  std::uint8_t ErrorCode() const;

  std::uint8_t Value;
  std::uint8_t IsError;  // 0 boolean, else error
};

// A formula cell. The formula itself is kept as the text the file gave (no calculation engine
// reads it here); the export shows the cached result.
class TFormulaRecord final : public TCellRecord {
 public:
  static constexpr std::int32_t kRecordId = 0x0006;
  TFormulaRecord() = default;
  static std::unique_ptr<TFormulaRecord> CreateFromText(std::int32_t row, std::int32_t col,
                                                        const QString& text,
                                                        const TSingleFormulaValue& cachedResult);
  TBaseRecord* CloneFor(const TSheetInfo*) const override { return new TFormulaRecord(*this); }
  std::int32_t RecordId() const override { return kRecordId; }
  TCellValue ReadValue(const IRichTextFonts*) const override;
  TCellNumber ReadNumber() const override;
  void SetCachedValue(const TSingleFormulaValue& value) { CachedResult = value; }
  void SetStringResult(const QString& text) { CachedResult = TFormulaValue::FromString(text); }

  std::int32_t Row = 0;
  std::int32_t Col = 0;
  QString Text;
  TSingleFormulaValue CachedResult;
  TFormulaSpan Span;
  std::uint16_t OptionFlags = 0;
};

// A text cell whose text is not in the shared string table (an XLSX cell of type str).
class TxLabelRecord final : public TCellRecord {
 public:
  static constexpr std::int32_t kRecordId = 0x0204;
  explicit TxLabelRecord(const QString& text) : Text(text) {}
  TBaseRecord* CloneFor(const TSheetInfo*) const override { return new TxLabelRecord(Text); }
  std::int32_t RecordId() const override { return kRecordId; }
  TCellValue ReadValue(const IRichTextFonts*) const override { return TCellValue::FromString(Text); }
  TCellNumber ReadNumber() const override { return {Text.isEmpty() ? 0.0 : 1.0, 3, 255}; }

  QString Text;
};

}  // namespace xls
