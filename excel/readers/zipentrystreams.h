#pragma once
// Read streams over one ZIP entry: stored entries straight from the archive, deflated ones
// through zlib's raw inflate. Both borrow the archive stream and reposition it themselves
// before every read, so several entry streams may be open over one archive.

#include "excel/model/rtlexceptions.h"
#include "excel/model/stream.h"

#include <memory>
#include <zlib.h>

namespace xls {

// The CRC-32 of an entry's data as it is handed out, checked against the one the archive
// records when the last byte has been read: one changed byte would otherwise turn into another
// amount without a word. Bytes read again after a seek back are not counted twice.
class TEntryCrcCheck {
public:
    TEntryCrcCheck(const QString& name, std::uint32_t expected, std::int64_t size)
        : FName(name), FExpected(expected), FSize(size) {}
    // The bytes of data at pos were handed out.
    void Feed(std::int64_t pos, const std::uint8_t* data, std::int64_t count);
    // Raises when every byte has been handed out and the CRC differs.
    void CheckWhenComplete() const;
    void Restart() { FCrc = 0; FUpTo = 0; }

private:
    QString FName;
    std::uint32_t FExpected;
    std::int64_t FSize;
    std::uint32_t FCrc = 0;
    std::int64_t FUpTo = 0;
};

class TStoredStream : public TStream {
public:
    TStoredStream(TStream* archive, std::int64_t start, std::int64_t size, bool compressionStream = false);
    // The same, with the data checked against the CRC-32 the archive records for the entry.
    TStoredStream(TStream* archive, std::int64_t start, std::int64_t size, const TEntryCrcCheck& check);

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override;
    void SetSize(std::int64_t newSize) override;

private:
    TStream* FArchive;
    std::int64_t FStart;
    std::int64_t FPosition = 0;
    std::int64_t FSize;
    bool FCompressionStream;
    std::unique_ptr<TEntryCrcCheck> FCheck;
};

// Raised for deflate data that zlib rejects or that does not match the entry's sizes.
class EZDecompressionError : public Exception {
public:
    using Exception::Exception;
};

class TXDecompressStream : public TStream {
public:
    // Inflates compressedSize bytes of the archive from start; the result must be exactly
    // uncompressedSize bytes long, so a size that lies is an error rather than lost or
    // invented data, and no entry yields more than it declares.
    TXDecompressStream(TStream* archive, std::int64_t start, std::int64_t compressedSize, std::int64_t uncompressedSize);
    // The same, with the inflated data checked against the entry's CRC-32.
    TXDecompressStream(TStream* archive, std::int64_t start, std::int64_t compressedSize, std::int64_t uncompressedSize,
                       const TEntryCrcCheck& check);
    ~TXDecompressStream() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    // Forward only; a seek to 0 starts inflating again.
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override;
    void SetSize(std::int64_t newSize) override;

private:
    void Reset();
    void FillInput();
    // Inflates into out; returns the bytes produced and sets FEnded at the deflate end.
    std::int64_t InflateInto(std::uint8_t* out, std::int64_t count);
    void CheckEndAfterDeclaredSize();
    [[noreturn]] void RaiseZlibError(int code);

    TStream* FArchive;
    std::int64_t FStart;
    std::int64_t FCompressedSize;
    std::int64_t FUncompressedSize;
    std::int64_t FInputRead = 0;   // compressed bytes taken from the archive
    std::int64_t FPosition = 0;    // uncompressed bytes handed out
    bool FEnded = false;
    bool FEndChecked = false;
    z_stream FZ{};
    std::unique_ptr<std::uint8_t[]> FInput;
    std::unique_ptr<TEntryCrcCheck> FCheck;
};

}  // namespace xls
