#pragma once
// The BIFF8 unicode string that cells, the shared string table, sheet names and STRING
// records carry, read from a position in a record and its continuation chain.

#include "excel/model/bytes.h"

#include <QString>
#include <cstdint>

namespace xls {

class TxBaseRecord;

class TExcelString {
 public:
  // lengthKind: the width in bytes (1 or 2) of the character count in the file.
  explicit TExcelString(int lengthKind = 2) : FLengthKind(lengthKind) {}

  // Reads the string at (record, offset), leaving the pair after it. With keepRichData the
  // run block and the phonetic block are kept, so the position ends after the whole string;
  // without it both stay unread and the position ends after the characters.
  void LoadFromRecord(const TxBaseRecord*& record, int& offset, bool keepRichData);

  const QString& Text() const { return FText; }
  std::uint8_t Flags() const { return FFlags; }
  bool HasRichRuns() const { return FFlags & 0x08; }
  bool HasPhonetic() const { return FFlags & 0x04; }
  int CharSize() const { return (FFlags & 0x01) ? 2 : 1; }
  // The run entries (4 bytes each) when they were kept.
  const TBytes& RunBytes() const { return FRuns; }
  std::int32_t RunCount() const { return FRunCount; }
  // The phonetic (extended) block when it was kept.
  const TBytes& PhoneticBytes() const { return FPhonetic; }
  std::int32_t GetHash() const { return FHash; }
  bool IsEmpty() const { return FText.isEmpty(); }
  void ClearRichData();
  void Clear();

 private:
  int FLengthKind;
  std::uint8_t FFlags = 0;
  QString FText;
  TBytes FRuns;
  TBytes FPhonetic;
  std::int32_t FRunCount = 0;
  std::uint32_t FPhoneticSize = 0;
  std::int32_t FHash = 0;
};

}  // namespace xls
