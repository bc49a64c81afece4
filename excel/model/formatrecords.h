#pragma once
// The workbook's number formats: custom formats by their index, over the built-in formats 0 to
// 49. Indexes come from the file and may be any 32-bit number, so the list keeps only the
// indexes it was given, never one slot per number below them.

#include "excel/model/bytes.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>

namespace xls {

// The text of built-in format 0 .. 49, empty for the others; 14 and 22 follow the current
// short date and time settings each time they are asked for.
QString BuiltInFormatString(std::int32_t index);
// The Pocket Excel built-in formats 0 .. 157.
QString PocketExcelBuiltInFormatString(std::int32_t index);

class TFormatRecord {
 public:
  static constexpr std::int32_t kRecordId = 0x041E;
  // A negative index is adapter error 82; a text of 256 characters or more adapter error 81
  // unless recovery is allowed (then the record is made and the problem traced).
  static std::unique_ptr<TFormatRecord> Create(const QString& text, const QString& fileName,
                                               bool allowRecovery, std::int32_t index);
  // A BIFF8 FORMAT payload: the index in bytes 0-1, the text a BIFF8 string with a 16-bit
  // count from offset 2 (a payload too short for the index is a range error).
  static std::unique_ptr<TFormatRecord> CreateFromBiff8(const TBytes& payload);

  std::int32_t Index = 0;
  QString FormatString;
};

class TFormatRecordList {
 public:
  // Stores the record at its index, replacing an earlier one.
  void AddFormatRecord(std::unique_ptr<TFormatRecord> record);
  // The custom format at the index, else the built-in one (0 .. 49), else the empty text.
  QString GetFormatString(std::int64_t index) const;
  // The index of a custom or built-in format with that text, else a new custom format at the
  // larger of 164 and one past the highest index used.
  std::int32_t FindOrAddFormat(const QString& text);
  std::int32_t Count() const { return static_cast<std::int32_t>(FByIndex.size()); }
  // One past the highest index used; 0 for an empty list.
  std::int64_t SlotCount() const {
    return FByIndex.empty() ? 0 : static_cast<std::int64_t>(FByIndex.rbegin()->first) + 1;
  }
  std::int32_t LowestCustomIndex() const { return FLowestCustomIndex; }
  const TFormatRecord* Find(std::int32_t index) const;
  void Clear();

 private:
  std::map<std::int32_t, std::unique_ptr<TFormatRecord>> FByIndex;
  QHash<QString, std::int32_t> FByText;
  std::int32_t FLowestCustomIndex = 0;
};

// The text of the format stored at the index of a workbook read from a Pocket Excel file, else
// the Pocket Excel built-in format of that number, else the empty text.
QString GetPocketExcelFormat(const TFormatRecordList& list, std::int32_t index);

}  // namespace xls
