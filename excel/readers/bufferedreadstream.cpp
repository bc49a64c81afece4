#include "excel/readers/bufferedreadstream.h"

namespace xls {

TBufferedReadStream::TBufferedReadStream(TStream* stream)
    : FStream(stream), FSize(stream->Size()), FPosition(stream->Position())
{
}

std::int64_t TBufferedReadStream::Read(void* buffer, std::int64_t count)
{
    std::int64_t got = FStream->Read(buffer, count);
    if (got > 0)
        FPosition += got;
    return got;
}

std::int64_t TBufferedReadStream::Write(const void* buffer, std::int64_t count)
{
    return FStream->Write(buffer, count);
}

std::int64_t TBufferedReadStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    if (origin == TSeekOrigin::soCurrent && offset == 0)
        return FPosition;
    FPosition = FStream->Seek(offset, origin);
    return FPosition;
}

void TBufferedReadStream::SetSize(std::int64_t newSize)
{
    FStream->SetSize(newSize);
    FSize = newSize;
}

std::int64_t TBufferedReadStream::Size()
{
    return FSize;
}

}  // namespace xls
