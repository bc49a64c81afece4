#pragma once
// The BIFF8 unicode string that cells, the shared string table, sheet names and STRING
// records carry, read from a position in a record and its continuation chain.

#include "excel/model/bytes.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace xls {

class IRichTextFonts;
class TxBaseRecord;
struct TRTFRun;

class TExcelString {
 public:
  // lengthKind: the width in bytes (1 or 2) of the character count in the file.
  explicit TExcelString(int lengthKind = 2) : FLengthKind(lengthKind) {}

  // Reads the string at (record, offset), leaving the pair after it. With keepRichData the
  // run block and the phonetic block are kept, so the position ends after the whole string;
  // without it both stay unread and the position ends after the characters.
  void LoadFromRecord(const TxBaseRecord*& record, int& offset, bool keepRichData);

  // A string to write: one byte per character unless forceWide or a character above U+00FF
  // asks for UTF-16; runs (with the fonts that number them) make a run block. With a 1-byte
  // count a text of more than 255 characters is adapter error 15.
  void InitFromText(IRichTextFonts* fonts, int lengthKind, const QString& text, bool forceWide,
                    const std::vector<TRTFRun>& runs);
  // Bytes the string takes when written with its count.
  std::int64_t TotalSize() const;
  // Writes the string at position (the count only when withCount), growing bytes as needed; a
  // character above U+00FF in a one-byte string is adapter error 15.
  void WriteBytes(TBytes& bytes, std::int64_t position, bool withCount) const;
  void CopyToBytes(TBytes& bytes, std::int64_t position) const { WriteBytes(bytes, position, true); }
  // Same flags, the same text and the same run and phonetic bytes.
  bool Equals(const TExcelString& other) const;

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
