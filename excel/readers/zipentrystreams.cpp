/*
 * Reads one zip entry straight out of the archive stream, either as stored bytes or by inflating
 * raw deflate data on the fly. Both readers keep their own position and put the archive back where
 * they need it before reading, so several of them can take turns on one archive. When a CRC check
 * is attached, each read feeds it the bytes delivered, and the sum is compared once they reach the
 * entry's full size. The stored reader can seek anywhere within the entry, while the inflating one
 * can only rewind to the start or skip forward by decompressing.
 */
#include "excel/readers/zipentrystreams.h"

#include "excel/readers/readererrors.h"

#include <algorithm>
#include <climits>

namespace xls {

namespace {

// Compressed bytes read from the archive at a time.
constexpr std::int64_t kInputChunkBytes = 65536;
// Bytes inflated at a time while skipping forward.
constexpr std::int64_t kSkipChunkBytes = 16384;

}  // namespace

// Adds to the running CRC only the bytes that extend the run already summed from the start of the
// entry, because a CRC has to be computed in order. With FUpTo at 100, a block at 60 of 100 bytes
// skips its first 40, sums the other 60 and moves FUpTo to 160. A block that starts beyond FUpTo
// leaves a gap and is ignored, so the sum resumes only when a block covers that point.
void TEntryCrcCheck::Feed(std::int64_t pos, const std::uint8_t* data, std::int64_t count)
{
    if (count <= 0 || pos > FUpTo || pos + count <= FUpTo)
        return;
    const std::int64_t skip = FUpTo - pos;
    for (std::int64_t at = skip; at < count;) {
        // zlib takes the length as a 32-bit uInt, so a longer block is summed in pieces, each
        // continuing from the previous CRC.
        const auto piece = static_cast<uInt>(std::min<std::int64_t>(count - at, UINT_MAX));
        FCrc = static_cast<std::uint32_t>(crc32(FCrc, data + at, piece));
        at += piece;
    }
    FUpTo = pos + count;
}

// Does nothing until the run covers the whole entry, so a caller that reads only part of it gets
// no verdict on the data. After a mismatch FUpTo stays at the end, and calling this again throws
// again.
void TEntryCrcCheck::CheckWhenComplete() const
{
    if (FUpTo == FSize && FCrc != FExpected)
        throw EZDecompressionError(QStringLiteral("The zip entry \"%1\" is damaged: its data does not match "
                                                  "its CRC-32 (%2 recorded, %3 read).")
                                       .arg(FName)
                                       .arg(FExpected, 8, 16, QLatin1Char('0'))
                                       .arg(FCrc, 8, 16, QLatin1Char('0')));
}

TStoredStream::TStoredStream(TStream* archive, std::int64_t start, std::int64_t size, bool compressionStream)
    : FArchive(archive), FStart(start), FSize(size), FCompressionStream(compressionStream)
{
}

TStoredStream::TStoredStream(TStream* archive, std::int64_t start, std::int64_t size, const TEntryCrcCheck& check)
    : TStoredStream(archive, start, size)
{
    FCheck = std::make_unique<TEntryCrcCheck>(check);
}

std::int64_t TStoredStream::Read(void* buffer, std::int64_t count)
{
    if (FCompressionStream)
        RaisePlainError(QStringLiteral("Can't read from a compression stream."));
    if (count <= 0)
        return 0;
    // Other readers may have moved the shared archive since the last call, so its position is
    // compared with the one expected here.
    if (FArchive->Position() != FStart + FPosition)
        FArchive->Seek(FStart + FPosition, TSeekOrigin::soBeginning);
    // Clamps to the entry's end, since the bytes after it in the archive belong to something else.
    std::int64_t n = std::min(count, FSize - FPosition);
    if (n <= 0)
        return 0;
    std::int64_t got = FArchive->Read(buffer, n);
    if (got > 0) {
        if (FCheck) {
            FCheck->Feed(FPosition, static_cast<const std::uint8_t*>(buffer), got);
            FCheck->CheckWhenComplete();
        }
        FPosition += got;
    }
    return got;
}

std::int64_t TStoredStream::Write(const void*, std::int64_t)
{
    return 0;
}

std::int64_t TStoredStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    std::int64_t base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? FPosition : FSize;
    std::int64_t target = 0;
    // The end itself is a valid target, and the addition is checked for overflow before the range
    // test relies on it. In an entry of 100 bytes, offset -10 from the end gives 90.
    if (__builtin_add_overflow(base, offset, &target) || target < 0 || target > FSize)
        RaisePlainError(QStringLiteral("Trying to read after the end of the stream."));
    // Asking for the current position, as with offset 0 from the current one, still works on a
    // compression stream.
    if (FCompressionStream && target != FPosition)
        RaisePlainError(QStringLiteral("Can't seek in a compression stream."));
    FArchive->Seek(FStart + target, TSeekOrigin::soBeginning);
    FPosition = target;
    return FPosition;
}

void TStoredStream::SetSize(std::int64_t)
{
    RaisePlainError(QStringLiteral("Invalid stream operation"));
}

std::int64_t TStoredStream::Size()
{
    return FSize;
}

TXDecompressStream::TXDecompressStream(TStream* archive, std::int64_t start, std::int64_t compressedSize,
                                       std::int64_t uncompressedSize)
    : FArchive(archive),
      FStart(start),
      FCompressedSize(compressedSize),
      FUncompressedSize(uncompressedSize),
      FInput(new std::uint8_t[kInputChunkBytes])
{
    // Window bits -15: raw deflate data without a zlib header, as ZIP stores it.
    int rc = inflateInit2(&FZ, -15);
    if (rc != Z_OK)
        RaiseZlibError(rc);
}

TXDecompressStream::TXDecompressStream(TStream* archive, std::int64_t start, std::int64_t compressedSize,
                                       std::int64_t uncompressedSize, const TEntryCrcCheck& check)
    : TXDecompressStream(archive, start, compressedSize, uncompressedSize)
{
    FCheck = std::make_unique<TEntryCrcCheck>(check);
}

TXDecompressStream::~TXDecompressStream()
{
    inflateEnd(&FZ);
}

void TXDecompressStream::RaiseZlibError(int code)
{
    QString text = QString::fromLatin1(zError(code));
    if (FZ.msg != nullptr)
        text += QStringLiteral(": ") + QString::fromLatin1(FZ.msg);
    throw EZDecompressionError(text);
}

// The zlib state, the input counters, the output position and the CRC run describe the same point
// in the data, so they go back to the start together.
void TXDecompressStream::Reset()
{
    inflateReset(&FZ);
    FZ.next_in = nullptr;
    FZ.avail_in = 0;
    FInputRead = 0;
    FPosition = 0;
    FEnded = false;
    FEndChecked = false;
    if (FCheck)
        FCheck->Restart();
}

// Called only when the previous chunk is used up, as it overwrites the buffer zlib reads from. A
// short read is fine because FInputRead advances by what actually arrived.
void TXDecompressStream::FillInput()
{
    std::int64_t want = std::min(kInputChunkBytes, FCompressedSize - FInputRead);
    if (want <= 0)
        return;
    if (FArchive->Position() != FStart + FInputRead)
        FArchive->Seek(FStart + FInputRead, TSeekOrigin::soBeginning);
    std::int64_t got = FArchive->Read(FInput.get(), want);
    if (got <= 0)
        throw EZDecompressionError(QStringLiteral("The compressed data of the zip entry is cut short."));
    FInputRead += got;
    FZ.next_in = FInput.get();
    FZ.avail_in = static_cast<uInt>(got);
}

// Returns fewer bytes than asked only when the deflate data has ended; running out of input before
// that throws.
std::int64_t TXDecompressStream::InflateInto(std::uint8_t* out, std::int64_t count)
{
    std::int64_t produced = 0;
    while (produced < count && !FEnded) {
      // With the input used up, zlib may still hold the last bits of the data: it is asked
      // once more, and only a call that makes no progress means the data is cut short.
      if (FZ.avail_in == 0 && FInputRead < FCompressedSize) FillInput();
      // avail_out is 32 bits wide, so a larger request is served over several rounds.
      std::int64_t room = std::min<std::int64_t>(count - produced, UINT_MAX);
      FZ.next_out = out + produced;
      FZ.avail_out = static_cast<uInt>(room);
      int rc = inflate(&FZ, Z_NO_FLUSH);
      produced += room - FZ.avail_out;
      if (rc == Z_STREAM_END) {
        FEnded = true;
        } else if (rc == Z_BUF_ERROR) {
          // No progress: only possible when the input ran out.
          if (FZ.avail_in != 0) RaiseZlibError(rc);
          if (FInputRead >= FCompressedSize)
            throw EZDecompressionError(QStringLiteral("The compressed data of the zip entry is cut short."));
        } else if (rc != Z_OK) {
            RaiseZlibError(rc);
        }
    }
    return produced;
}

// Tries to inflate one byte beyond the declared size, which also lets zlib consume an end marker
// it has not reached yet. The flag makes later calls return at once: a checked read asking for 120
// bytes of a 100-byte entry comes here twice.
void TXDecompressStream::CheckEndAfterDeclaredSize()
{
    if (FEndChecked)
        return;
    FEndChecked = true;
    if (!FEnded) {
        std::uint8_t extra;
        if (InflateInto(&extra, 1) != 0)
            throw EZDecompressionError(QStringLiteral("The zip entry holds more data than its declared size."));
    }
}

std::int64_t TXDecompressStream::Read(void* buffer, std::int64_t count)
{
    if (count <= 0)
        return 0;
    std::int64_t want = std::min(count, FUncompressedSize - FPosition);
    std::int64_t produced = 0;
    if (want > 0) {
        produced = InflateInto(static_cast<std::uint8_t*>(buffer), want);
        if (produced < want)
            throw EZDecompressionError(QStringLiteral("The zip entry holds less data than its declared size."));
        if (FCheck)
            FCheck->Feed(FPosition, static_cast<const std::uint8_t*>(buffer), produced);
        FPosition += produced;
        // At the declared end the data must end too, and only then is its CRC known to be
        // the one of the whole entry.
        if (FCheck && FPosition == FUncompressedSize) {
            CheckEndAfterDeclaredSize();
            FCheck->CheckWhenComplete();
        }
    }
    // The caller wanted more than the entry declares: the deflate data must end here.
    if (produced < count)
        CheckEndAfterDeclaredSize();
    return produced;
}

std::int64_t TXDecompressStream::Write(const void*, std::int64_t)
{
    RaisePlainError(QStringLiteral("Invalid stream operation"));
}

std::int64_t TXDecompressStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    std::int64_t base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? FPosition : FUncompressedSize;
    std::int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        RaisePlainError(QStringLiteral("Invalid stream operation"));
    if (target == FPosition)
        return FPosition;
    if (target < FPosition) {
        if (target != 0)
            RaisePlainError(QStringLiteral("Invalid stream operation"));
        Reset();
        return 0;
    }
    // Skipped bytes go through Read, so they count towards the CRC and meet the same size checks.
    // Moving 40000 bytes ahead takes reads of 16384, 16384 and 7232.
    std::uint8_t scratch[kSkipChunkBytes];
    while (FPosition < target) {
        std::int64_t got = Read(scratch, std::min(kSkipChunkBytes, target - FPosition));
        // A target beyond the declared size stops here, and the returned position is then the end
        // of the entry rather than the target.
        if (got <= 0)
            break;
    }
    return FPosition;
}

void TXDecompressStream::SetSize(std::int64_t)
{
    RaisePlainError(QStringLiteral("Invalid stream operation"));
}

std::int64_t TXDecompressStream::Size()
{
    return FUncompressedSize;
}

}  // namespace xls
