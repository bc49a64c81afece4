#pragma once
// A BIFF record as it was read: its id, its payload and the chain of continuation records
// that carried the rest of it. Fields are decoded on demand with range-checked
// little-endian reads, and reads that run off the end of a payload move into the chain.

#include "excel/model/bytes.h"

#include <cstdint>
#include <memory>

namespace xls {

// The ids whose records carry the rest of the record before them.
inline constexpr int kContinueId = 0x003C;
bool IsContinueRecordId(int id);

// The most payload bytes a BIFF8 writer puts into one record; what a loader accepts is
// kMaxRecordDataSize.
inline constexpr int kMaxBiff8RecordSize = 8224;

class TContinueRecord;

class TxBaseRecord {
 public:
  TxBaseRecord(int id, TBytes data);
  // Takes the pending continuation chain over and leaves the caller's pointer empty.
  TxBaseRecord(int id, std::unique_ptr<TContinueRecord>& pending, TBytes data);
  virtual ~TxBaseRecord();
  TxBaseRecord(const TxBaseRecord&) = delete;
  TxBaseRecord& operator=(const TxBaseRecord&) = delete;

  int RecordId() const { return FId; }
  const TBytes& Data() const { return FData; }
  int DataSize() const { return static_cast<int>(FData.size()); }
  TContinueRecord* Continue() const { return FContinue.get(); }
  // Attaches the first link of the chain; a record that has one already is an internal error.
  void AddContinue(std::unique_ptr<TContinueRecord> link);

  std::uint16_t ReadUInt16(int offset) const { return UInt16AtOffset(FData, offset); }
  std::int16_t ReadInt16(int offset) const { return static_cast<std::int16_t>(ReadUInt16(offset)); }
  std::uint32_t ReadUInt32(int offset) const { return UInt32AtOffset(FData, offset); }
  std::uint8_t ReadByte(int offset) const;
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

}  // namespace xls
