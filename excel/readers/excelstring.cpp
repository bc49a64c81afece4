#include "excel/readers/excelstring.h"

#include "excel/model/biffstrings.h"
#include "excel/model/hashing.h"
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

}  // namespace xls
