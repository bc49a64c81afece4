#pragma once
// The fixed part of a compound file's header and the sector geometry taken from it.

#include "excel/model/stream.h"

#include <array>
#include <cstdint>

namespace xls {

class TOle2Header {
public:
    static constexpr int kHeaderBytes = 76;
    static constexpr int kDifatArrayOffset = 76;
    static constexpr int kDifatArrayBytes = 436;
    static constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
    static constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;

    // Reads the header at the stream's current position. Without the signature (or with
    // fewer than 76 bytes left) NotCompound() is set and the stream is put back; with it,
    // the geometry is checked and a header no reader could follow is adapter error 4.
    explicit TOle2Header(TStream* stream);

    bool NotCompound() const { return FNotCompound; }
    std::int64_t StartPosition() const { return FStart; }
    int SectorShift() const { return FSectorShift; }
    int SectorSize() const { return FSectorSize; }
    int MiniSectorShift() const { return FMiniSectorShift; }
    int MiniSectorSize() const { return 1 << FMiniSectorShift; }
    std::uint32_t MiniStreamCutoff() const { return FCutoff; }
    std::uint32_t FatSectorCount() const { return U32(44); }
    std::uint32_t FirstDirectorySector() const { return U32(48); }
    std::uint32_t FirstMiniFatSector() const { return U32(60); }
    std::uint32_t MiniFatSectorCount() const { return U32(64); }
    std::uint32_t FirstDifatSector() const { return U32(68); }
    std::uint32_t DifatSectorCount() const { return U32(72); }
    // Sectors the stream can hold after the start (the header's own slot included), an
    // upper bound for every count and chain the header promises.
    std::int64_t SectorsInFile() const { return FSectorsInFile; }
    std::int64_t BytesInFile() const { return FBytesInFile; }
    // Stream position of sector n.
    std::int64_t SectorPosition(std::uint32_t sector) const;

private:
    std::uint32_t U32(int offset) const;

    std::array<std::uint8_t, kHeaderBytes> FBytes{};
    bool FNotCompound = false;
    std::int64_t FStart = 0;
    int FSectorShift = 9;
    int FSectorSize = 512;
    int FMiniSectorShift = 6;
    std::uint32_t FCutoff = 4096;
    std::int64_t FSectorsInFile = 0;
    std::int64_t FBytesInFile = 0;
};

}  // namespace xls
