#pragma once
// A BIFF record as it was read: its id, its payload and the chain of continuation records
// that carried the rest of it. Fields are decoded on demand with range-checked
// little-endian reads, and reads that run off the end of a payload move into the chain.

#include "excel/model/baserecord.h"
#include "excel/model/bytes.h"
#include "excel/model/cellrange.h"

#include <cstdint>
#include <initializer_list>
#include <memory>

namespace xls {

// The ids whose records carry the rest of the record before them.
inline constexpr int kContinueId = 0x003C;
bool IsContinueRecordId(int id);

// The most payload bytes a BIFF8 writer puts into one record; what a loader accepts is
// kMaxRecordDataSize.
inline constexpr int kMaxBiff8RecordSize = 8224;

// Range-checked little-endian stores: a value that would not lie wholly inside the array is
// the run time's range error.
void WriteUInt16At(TBytes& data, std::int64_t offset, std::uint16_t value);
void WriteUInt32At(TBytes& data, std::int64_t offset, std::uint32_t value);
std::int32_t ReadInt32At(const TBytes& data, std::int64_t offset);
// Sets count bytes from offset to zero (range-checked).
void ZeroBytes(TBytes& data, std::int64_t offset, std::int64_t count);
// By length first, then byte by byte (unsigned): -1, 0 or 1.
std::int32_t CompareByteArrays(const TBytes& a, const TBytes& b);
// Same length and bytes; two empty blocks are equal.
bool SameMemory(const void* a, std::int64_t aSize, const void* b, std::int64_t bSize);
// True when the non-empty pattern occurs in data at offset.
bool BytesMatchAt(const TBytes& data, std::int64_t offset, const TBytes& pattern);
// Bit i set when flags[i] is true.
std::uint32_t PackBooleanFlags(std::initializer_list<bool> flags);
inline std::uint32_t BitIf(bool flag, int n) { return flag ? (1u << n) : 0u; }
// a + b held between smallest and largest.
std::int64_t AddClamped(std::int64_t a, std::int64_t b, std::int64_t largest, std::int64_t smallest);
// The highest XF a ROW record keeps: the 4000 of the old BIFF8 limit is off in this system.
inline constexpr std::int32_t MaxRowXF = 65535;

class TContinueRecord;

class TxBaseRecord : public TBaseRecord {
 public:
  TxBaseRecord(int id, TBytes data);
  // Takes the pending continuation chain over and leaves the caller's pointer empty.
  TxBaseRecord(int id, std::unique_ptr<TContinueRecord>& pending, TBytes data);
  ~TxBaseRecord() override;
  TxBaseRecord(const TxBaseRecord&) = delete;
  TxBaseRecord& operator=(const TxBaseRecord&) = delete;

  // A copy with its own payload and its own copy of the chain.
  TBaseRecord* CloneFor(const TSheetInfo* target) const override;
  std::int32_t RecordId() const override { return FId; }
  // Header and payload, then each continuation with its own header.
  void WriteBiff(TBytes& out) const override;
  std::int64_t SizeWithHeaders() const override;
  std::int64_t SizeWithoutHeaders() const override;

  const TBytes& Data() const { return FData; }
  int DataSize() const { return static_cast<int>(FData.size()); }
  TContinueRecord* Continue() const { return FContinue.get(); }
  // Attaches the first link of the chain; a record that has one already is an internal error.
  void AddContinue(std::unique_ptr<TContinueRecord> link);

  std::uint16_t ReadUInt16(int offset) const { return UInt16AtOffset(FData, offset); }
  std::int16_t ReadInt16(int offset) const { return static_cast<std::int16_t>(ReadUInt16(offset)); }
  std::uint32_t ReadUInt32(int offset) const { return UInt32AtOffset(FData, offset); }
  std::uint8_t ReadByte(int offset) const;
  // Range-checked stores into the payload.
  void WriteUInt16(int offset, std::uint16_t value) { WriteUInt16At(FData, offset, value); }
  void WriteUInt32(int offset, std::uint32_t value) { WriteUInt32At(FData, offset, value); }
  TBytes CopyPayload(int offset, int count) const;

 private:
  int FId;
  TBytes FData;
  std::unique_ptr<TContinueRecord> FContinue;
};

class TContinueRecord : public TxBaseRecord {
 public:
  using TxBaseRecord::TxBaseRecord;
};

// Copies count bytes from (record, offset) on, moving into the continuation chain at the end
// of each payload; destination may be null to pass the bytes over. Running past the last link
// is adapter error 14.
void ReadBytesAcrossContinue(const TxBaseRecord*& record, int& offset, std::uint8_t* destination,
                             std::int64_t count);

// The same with a destination required; a count of 0 does nothing.
void ReadBytesAcrossContinueChecked(const TxBaseRecord*& record, int& offset, std::uint8_t* destination,
                                    std::int64_t count);
// Fills the whole array from (record, offset) on.
void ReadArrayAcrossContinue(const TxBaseRecord*& record, int& offset, TBytes& bytes);

}  // namespace xls
