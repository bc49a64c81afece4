#include "excel/readers/ole2header.h"

#include "excel/readers/readererrors.h"
#include "excel/readers/streambytes.h"

#include <cstring>

namespace xls {

namespace {

constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// Sector sizes from 128 bytes (one directory entry) to 64 KB; files use 512 or 4096. A
// larger shift would make every sector read a huge allocation.
constexpr int kMinSectorShift = 7;
constexpr int kMaxSectorShift = 16;

}  // namespace

TOle2Header::TOle2Header(TStream* stream)
{
    FStart = stream->Position();
    std::int64_t size = stream->Size();
    if (size - FStart < kHeaderBytes) {
        FNotCompound = true;
        return;
    }
    TBytes bytes(kHeaderBytes);
    ReadStreamBytes(*stream, bytes, 0, true, kHeaderBytes);
    std::memcpy(FBytes.data(), bytes.data(), kHeaderBytes);
    if (std::memcmp(FBytes.data(), kSignature, sizeof kSignature) != 0) {
        FNotCompound = true;
        stream->Seek(FStart, TSeekOrigin::soBeginning);
        return;
    }
    FSectorShift = FBytes[30] | (FBytes[31] << 8);
    FMiniSectorShift = FBytes[32] | (FBytes[33] << 8);
    FCutoff = U32(56);
    if (FSectorShift < kMinSectorShift || FSectorShift > kMaxSectorShift || FMiniSectorShift > FSectorShift)
        RaiseAdapterError(4);
    FSectorSize = 1 << FSectorShift;
    FBytesInFile = size - FStart;
    FSectorsInFile = (FBytesInFile + FSectorSize - 1) >> FSectorShift;
}

std::uint32_t TOle2Header::U32(int offset) const
{
    return static_cast<std::uint32_t>(FBytes[offset]) | (static_cast<std::uint32_t>(FBytes[offset + 1]) << 8)
           | (static_cast<std::uint32_t>(FBytes[offset + 2]) << 16)
           | (static_cast<std::uint32_t>(FBytes[offset + 3]) << 24);
}

std::int64_t TOle2Header::SectorPosition(std::uint32_t sector) const
{
    // At most (2^32) << 16 past the start: no 64-bit overflow is possible.
    return FStart + ((static_cast<std::int64_t>(sector) + 1) << FSectorShift);
}

}  // namespace xls
