#include "excel/readers/sectorbuffer.h"

#include "excel/readers/readererrors.h"
#include "excel/readers/streambytes.h"

#include <algorithm>
#include <cstring>

namespace xls {

TSectorBuffer::TSectorBuffer(const TOle2Header& header, TStream* stream)
    : FHeader(header), FStream(stream), FData(static_cast<size_t>(header.SectorSize()))
{
}

void TSectorBuffer::Load(std::uint32_t sector)
{
    if (FSector == sector)
        return;
    FSector = -1;
    FStream->Seek(FHeader.SectorPosition(sector), TSeekOrigin::soBeginning);
    FValid = static_cast<int>(ReadSectorBytes(*FStream, FData, FHeader.SectorSize()));
    FSector = sector;
}

std::int64_t TSectorBuffer::CopyOut(void* destination, int offset, int limit, std::int64_t wanted) const
{
    std::int64_t count = std::min<std::int64_t>(limit - offset, wanted);
    if (offset + count > FValid)
        RaiseEndOfStream(offset + count - FValid);
    if (destination != nullptr && count > 0)
        std::memcpy(destination, FData.data() + offset, static_cast<size_t>(count));
    return count;
}

}  // namespace xls
