#pragma once
// The sector cache under compound-file stream reads: reading a record in pieces touches the
// file once per sector at most. Sectors of a chain mostly lie one after the other; while they
// do, each read of the file takes twice as many of them, up to a window of 64 KB, so a big
// stream costs some hundred reads, not one seek and read per sector.

#include "excel/readers/ole2header.h"

#include <cstdint>

namespace xls {

class TSectorBuffer {
public:
    TSectorBuffer(const TOle2Header& header, TStream* stream);

    void Load(std::uint32_t sector);
    // Copies min(limit - offset, wanted) bytes from offset of the held sector into
    // destination (when given) and returns the count. Bytes the file does not hold (a
    // sector cut short by the end of the file) are an end-of-stream error, never stale data.
    std::int64_t CopyOut(void* destination, int offset, int limit, std::int64_t wanted) const;

private:
    const TOle2Header& FHeader;
    TStream* FStream;
    TBytes FData;
    // The file's bytes held: from FWindowStart, FWindowValid of them; FWindowShort when the
    // file ended before the window did.
    std::int64_t FWindowStart = -1;
    std::int64_t FWindowValid = 0;
    bool FWindowShort = false;
    std::int64_t FNextRead = 0;
    // The held sector: its offset in FData and the bytes of it the file holds.
    std::int64_t FSector = -1;
    std::int64_t FOffset = 0;
    int FValid = 0;
};

}  // namespace xls
