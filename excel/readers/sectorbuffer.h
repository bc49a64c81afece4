#pragma once
// The one-sector cache under compound-file stream reads: reading a record in pieces touches
// the file once per sector.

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
    std::int64_t FSector = -1;
    int FValid = 0;
};

}  // namespace xls
