/*
 * Moves bytes between streams and byte arrays, checking the array range before the stream is
 * touched. The exact calls go through the stream helpers that transfer the whole count, while the
 * others accept a short read but raise the end-of-stream error when the first read yields nothing.
 */
#include "excel/readers/streambytes.h"

#include "excel/readers/readererrors.h"

namespace xls {

namespace {

// Pieces in which a stream is copied into memory.
constexpr std::int64_t kCopyPieceBytes = 4095;

void CheckRange(const TBytes& array, std::int64_t offset, std::int64_t count)
{
    // The count is compared with the room left after offset, as offset + count could overflow. The
    // earlier test of offset keeps that difference from going negative.
    if (offset < 0 || count < 0 || offset > static_cast<std::int64_t>(array.size())
        || count > static_cast<std::int64_t>(array.size()) - offset)
        throw ERangeError(QStringLiteral("Range check error"));
}

}  // namespace

std::int64_t ReadStreamBytes(TStream& stream, TBytes& array, std::int64_t offset, bool exact, std::int64_t count)
{
    // A zero count returns before the range check, so offset is not looked at.
    if (count == 0)
        return 0;
    CheckRange(array, offset, count);
    if (exact) {
        ReadStreamFully(stream, array.data() + offset, count);
        return count;
    }
    std::int64_t got = stream.Read(array.data() + offset, count);
    if (got <= 0)
        RaiseEndOfStream(count);
    return got;
}

std::int64_t ReadSectorBytes(TStream& stream, TBytes& array, std::int64_t count)
{
    // Only this first read insists on a byte; later ones just end the loop, and the caller sees
    // the shortfall in the result.
    std::int64_t got = ReadStreamBytes(stream, array, 0, false, count);
    while (got < count) {
        std::int64_t more = stream.Read(array.data() + got, count - got);
        if (more <= 0)
            break;
        got += more;
    }
    return got;
}

void ReadStreamBytesExact(TStream& stream, TBytes& array, std::int64_t offset, std::int64_t count)
{
    ReadStreamBytes(stream, array, offset, true, count);
}

void WriteStreamBytes(TStream& stream, const TBytes& array, std::int64_t offset, std::int64_t count)
{
    if (count == 0)
        return;
    CheckRange(array, offset, count);
    WriteStreamFully(stream, array.data() + offset, count);
}

void CopyStreamToMemory(TStream& source, TMemoryStream& target)
{
    char piece[kCopyPieceBytes];
    target.Seek(0, TSeekOrigin::soEnd);
    for (;;) {
        std::int64_t got = source.Read(piece, kCopyPieceBytes);
        if (got <= 0)
            break;
        WriteStreamFully(target, piece, got);
    }
}

}  // namespace xls
