#pragma once
// The base of every record object the workbook keeps: cell records, ROW records, fonts, XFs and
// the other workbook records. A record is given back through its own release operation, so a
// record shared by many cells (the blank record, a shared string) decides itself what a release
// means.

#include "excel/model/bytes.h"
#include "excel/model/cellvalue.h"

#include <cstdint>

namespace xls {

class IRichTextFonts;
class TSheetInfo;
class TBaseRowColRecord;
class TCellRecord;

class TBaseRecord {
 public:
  virtual ~TBaseRecord() = default;
  TBaseRecord() = default;
  TBaseRecord(const TBaseRecord&) = default;
  TBaseRecord& operator=(const TBaseRecord&) = delete;

  // A copy of the record for a target sheet; shared records answer themselves.
  virtual TBaseRecord* CloneFor(const TSheetInfo* target) const = 0;
  virtual std::int32_t RecordId() const = 0;
  virtual bool HoldsNonFinite() const { return false; }
  virtual void FreeRecord() { delete this; }
  // The writing side, for records kept as they were read: the record with its header (and
  // those of its continuations) appended to a BIFF stream, and its sizes there. A record
  // class that is never written has no BIFF form: asking for one is an internal error.
  virtual void WriteBiff(TBytes& out) const;
  virtual void WritePocket(TBytes&) const {}
  virtual std::int64_t SizeWithHeaders() const;
  virtual std::int64_t SizeWithoutHeaders() const;
  // Ordering against another record for sorted lists; records of no order compare equal.
  virtual std::int32_t CompareWith(const TBaseRecord&) const { return 0; }
  // The record as a cell record, or null: asked once for every cell of a sheet as it is stored
  // and as it is exported, where a type search would cost more than the rest of the step.
  virtual const TBaseRowColRecord* AsRowCol() const { return nullptr; }
  virtual const TCellRecord* AsCell() const { return nullptr; }

  static TBaseRecord* CopyTo(const TBaseRecord* record, const TSheetInfo* target) {
    return record ? record->CloneFor(target) : nullptr;
  }
  static void Release(TBaseRecord* record) {
    if (record) record->FreeRecord();
  }
};

// How a cell keeps its record: by reference, as an inline RK word (the record object is freed
// at once), or as a reference to the one shared blank record.
enum TRecordStorageKind : std::int32_t { rskByReference = 0, rskInlineRK = 1, rskSharedBlank = 2 };

class TBaseRowColRecord : public TBaseRecord {
 public:
  const TBaseRowColRecord* AsRowCol() const override { return this; }
  virtual TRecordStorageKind StorageKind() const { return rskByReference; }
  // Only for rskInlineRK records: the RK word the cell keeps.
  virtual std::uint32_t InlineRK() const { return 0; }
};

// The numeric view of a cell: kind 0 empty, 1 number, 3 text, 4 boolean, 5 error; the error code
// is 255 when the value is no error.
struct TCellNumber {
  double Number = 0;
  std::int32_t Kind = 0;
  std::uint8_t ErrorCode = 255;
};

class TCellRecord : public TBaseRowColRecord {
 public:
  const TCellRecord* AsCell() const override { return this; }
  // fonts decode the runs of rich texts; null gives the plain text.
  virtual TCellValue ReadValue(const IRichTextFonts* fonts) const { return TCellValue::Empty(); }
  virtual TCellNumber ReadNumber() const { return {}; }
};

}  // namespace xls
