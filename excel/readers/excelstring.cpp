#include "excel/readers/excelstring.h"

#include "excel/model/biffstrings.h"
#include "excel/model/engineerrors.h"
#include "excel/model/hashing.h"
#include "excel/model/richstring.h"
#include "excel/readers/biffrecord.h"

#include <algorithm>

namespace xls {

void TExcelString::Clear() {
  FFlags = 0;
  FText.clear();
  FRuns.clear();
  FPhonetic.clear();
  FRunCount = 0;
  FPhoneticSize = 0;
  FHash = 0;
}

void TExcelString::ClearRichData() {
  FFlags &= static_cast<std::uint8_t>(~(kStringRich | kStringPhonetic));
  FRuns.clear();
  FPhonetic.clear();
  FRunCount = 0;
  FPhoneticSize = 0;
}

void TExcelString::LoadFromRecord(const TxBaseRecord*& record, int& offset, bool keepRichData) {
  Clear();
  std::uint8_t countBytes[2] = {0, 0};
  ReadBytesAcrossContinue(record, offset, countBytes, FLengthKind);
  const std::int32_t count = FLengthKind == 1 ? countBytes[0] : (countBytes[0] | (countBytes[1] << 8));
  // An empty LABEL may be written without its option byte.
  if (count == 0 && !record->Continue() && record->DataSize() == 8 && offset == 8) return;
  ReadBytesAcrossContinue(record, offset, &FFlags, 1);
  if (FFlags & kStringRich) {
    std::uint8_t runs[2];
    ReadBytesAcrossContinue(record, offset, runs, 2);
    FRunCount = runs[0] | (runs[1] << 8);
  }
  if (FFlags & kStringPhonetic) {
    std::uint8_t size[4];
    ReadBytesAcrossContinue(record, offset, size, 4);
    FPhoneticSize = static_cast<std::uint32_t>(size[0] | (size[1] << 8) | (size[2] << 16)) |
                    (static_cast<std::uint32_t>(size[3]) << 24);
  }
  FText.reserve(count);
  ReadBiff8StringContinue(record, offset, FText, count, FFlags);
  if (keepRichData) {
    if (FRunCount > 0) {
      // At most 65,535 runs of 4 bytes: bounded whatever the file says.
      FRuns.resize(static_cast<std::size_t>(FRunCount) * 4);
      ReadBytesAcrossContinue(record, offset, FRuns.data(), static_cast<std::int64_t>(FRuns.size()));
    }
    // The phonetic block's size comes from the file as a 32-bit number: it is read in pieces,
    // so what is kept never outgrows the bytes the chain really holds.
    constexpr std::uint32_t kPiece = 64 * 1024;  // bytes
    for (std::uint32_t done = 0; done < FPhoneticSize;) {
      const std::uint32_t n = std::min(kPiece, FPhoneticSize - done);
      FPhonetic.resize(done + n);
      ReadBytesAcrossContinue(record, offset, FPhonetic.data() + done, n);
      done += n;
    }
  }
  FHash = GetStringHashCode(FText);
}

void TExcelString::InitFromText(IRichTextFonts* fonts, int lengthKind, const QString& text, bool forceWide,
                                const std::vector<TRTFRun>& runs) {
  Clear();
  FLengthKind = lengthKind;
  if (lengthKind == 1 && text.size() > 255) RaiseXlsAdapterError(15);
  bool wide = forceWide;
  for (const QChar c : text)
    if (c.unicode() > 0xFF) wide = true;
  FFlags = wide ? kStringUtf16 : 0;
  if (!runs.empty() && fonts) {
    std::int32_t byteCount = 0;
    FRuns = EncodeBiff8RichTextRuns(*fonts, runs, byteCount);
    FRuns.resize(static_cast<std::size_t>(byteCount));
    FRunCount = byteCount / 4;
    if (FRunCount > 0) FFlags |= kStringRich;
  }
  FText = text;
  FHash = GetStringHashCode(FText);
}

std::int64_t TExcelString::TotalSize() const {
  std::int64_t size = FLengthKind + 1 + static_cast<std::int64_t>(FText.size()) * CharSize();
  if (HasRichRuns()) size += 2 + static_cast<std::int64_t>(FRunCount) * 4;
  if (HasPhonetic()) size += 4 + static_cast<std::int64_t>(FPhoneticSize);
  return size;
}

void TExcelString::WriteBytes(TBytes& bytes, std::int64_t position, bool withCount) const {
  TBytes out;
  const auto count = static_cast<std::uint32_t>(FText.size());
  if (withCount) {
    out.push_back(static_cast<std::uint8_t>(count & 0xFF));
    if (FLengthKind == 2) out.push_back(static_cast<std::uint8_t>((count >> 8) & 0xFF));
  }
  out.push_back(FFlags);
  if (HasRichRuns()) {
    out.push_back(static_cast<std::uint8_t>(FRunCount & 0xFF));
    out.push_back(static_cast<std::uint8_t>((FRunCount >> 8) & 0xFF));
  }
  if (HasPhonetic())
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((FPhoneticSize >> (8 * i)) & 0xFF));
  for (const QChar c : FText) {
    const char16_t unit = c.unicode();
    if (CharSize() == 1) {
      if (unit > 0xFF) RaiseXlsAdapterError(15);
      out.push_back(static_cast<std::uint8_t>(unit));
    } else {
      out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
      out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
  }
  if (HasRichRuns()) {
    // A string read without its run block writes zeroed runs of the size it declares.
    TBytes runs = FRuns;
    runs.resize(static_cast<std::size_t>(FRunCount) * 4, 0);
    out.insert(out.end(), runs.begin(), runs.end());
  }
  if (HasPhonetic()) {
    // The phonetic block of a string read from a file is passed over, not kept, and its size
    // is the file's 32-bit word: such a string cannot be written back.
    if (FPhonetic.size() != FPhoneticSize) RaiseCoreError(0);
    out.insert(out.end(), FPhonetic.begin(), FPhonetic.end());
  }
  if (position < 0) throw ERangeError();
  const auto at = static_cast<std::size_t>(position);
  if (bytes.size() < at + out.size()) bytes.resize(at + out.size(), 0);
  std::copy(out.begin(), out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

bool TExcelString::Equals(const TExcelString& other) const {
  return FFlags == other.FFlags && FText == other.FText && FRuns == other.FRuns &&
         FPhonetic == other.FPhonetic;
}

}  // namespace xls
