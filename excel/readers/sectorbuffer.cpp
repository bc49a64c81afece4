/*
 * Serves sector reads from one window of file bytes. Load makes a sector current, reading the file
 * only if the window lacks it, and CopyOut then copies from that sector, so Load must come first.
 */
#include "excel/readers/sectorbuffer.h"

#include "excel/readers/readererrors.h"
#include "excel/readers/streambytes.h"

#include <algorithm>
#include <cstring>

namespace xls {

namespace {

constexpr std::int64_t kWindowBytes = 64 * 1024;

}  // namespace

TSectorBuffer::TSectorBuffer(const TOle2Header& header, TStream* stream)
    : FHeader(header), FStream(stream),
      FData(static_cast<size_t>(std::max<std::int64_t>(header.SectorSize(), kWindowBytes))),
      FNextRead(header.SectorSize())
{
}

void TSectorBuffer::Load(std::uint32_t sector)
{
    if (FSector == sector)
        return;
    // Cleared first, so a read that throws leaves no sector marked as held.
    FSector = -1;
    const std::int64_t size = FHeader.SectorSize();
    const std::int64_t position = FHeader.SectorPosition(sector);
    const std::int64_t windowEnd = FWindowStart + FWindowValid;
    const bool held = FWindowStart >= 0 && position >= FWindowStart
                      && (position + size <= windowEnd || (FWindowShort && position < windowEnd));
    // With 512-byte sectors, consecutive misses read 512, 1024, 2048 bytes and so on up to the
    // buffer size.
    if (!held) {
        // A read that goes on where the window ended widens the next one; a jump starts over
        // at one sector.
        FNextRead = FWindowStart >= 0 && position == windowEnd
                        ? std::min<std::int64_t>(FNextRead * 2, static_cast<std::int64_t>(FData.size()))
                        : size;
        // The read overwrites the buffer, so the old window is void even if the read fails.
        FWindowStart = -1;
        FStream->Seek(position, TSeekOrigin::soBeginning);
        // A sector the file does not reach at all is the end of the stream, whatever the
        // window asked for.
        std::int64_t got = FStream->Read(FData.data(), FNextRead);
        if (got <= 0)
            RaiseEndOfStream(size);
        while (got < FNextRead) {
            const std::int64_t more = FStream->Read(FData.data() + got, FNextRead - got);
            if (more <= 0)
                break;
            got += more;
        }
        FWindowStart = position;
        FWindowValid = got;
        FWindowShort = got < FNextRead;
    }
    FOffset = position - FWindowStart;
    // A sector at 2048 in a window from 1024 with 1324 valid bytes holds 1024 + 1324 - 2048 = 300.
    FValid = static_cast<int>(std::min(size, FWindowStart + FWindowValid - position));
    FSector = sector;
}

std::int64_t TSectorBuffer::CopyOut(void* destination, int offset, int limit, std::int64_t wanted) const
{
    std::int64_t count = std::min<std::int64_t>(limit - offset, wanted);
    // With 300 valid bytes, 20 wanted from offset 290 fail with 10 bytes left.
    if (offset + count > FValid)
        RaiseEndOfStream(offset + count - FValid);
    if (destination != nullptr && count > 0)
        std::memcpy(destination, FData.data() + FOffset + offset, static_cast<size_t>(count));
    return count;
}

}  // namespace xls
