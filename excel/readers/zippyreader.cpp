#include "excel/readers/zippyreader.h"

#include "excel/model/comparers.h"
#include "excel/readers/readererrors.h"
#include "excel/readers/zipentrystreams.h"

#include "platform/codepage.h"
#include "platform/datetime.h"

#include <algorithm>
#include <cstring>

namespace xls {

namespace {

constexpr std::uint32_t kEndOfDirectorySignature = 0x06054B50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064B50;
constexpr std::uint32_t kZip64EndSignature = 0x06064B50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::int64_t kEndRecordBytes = 22;
constexpr std::int64_t kMaxCommentBytes = 65535;
// The first window searched for the end record: enough for archives without a comment.
constexpr std::int64_t kFirstWindowBytes = 1024;
constexpr std::int64_t kCentralHeaderBytes = 46;
constexpr std::int64_t kLocalHeaderBytes = 30;
// Deflate cannot expand data by more than about 1032 to 1; an entry declaring more than
// that (plus a little for tiny entries) lies about its size.
constexpr std::int64_t kMaxDeflateRatio = 1032;
constexpr std::int64_t kDeflateRatioSlackBytes = 4096;
// No part of a workbook this program loads comes near this; larger entries are refused
// rather than inflated.
constexpr std::int64_t kMaxEntryBytes = std::int64_t(2) * 1024 * 1024 * 1024;
// Workbook parts compress 5 to 30 to 1 (a statement sheet about 6 to 1). A part that
// inflates further is the same few bytes again and again, which the statement road cannot
// use: past a floor that every small part passes, it is refused before it is inflated, so
// a small file never costs minutes of parsing.
constexpr std::int64_t kMaxPartRatio = 32;
constexpr std::int64_t kPartRatioFloorBytes = std::int64_t(64) * 1024 * 1024;
// Version needed to extract above which the ZIP64 extra block is consulted.
constexpr int kZip64Version = 44;
constexpr std::uint16_t kUtf8NameFlag = 1 << 11;

std::uint16_t U16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t U32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
           | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t U64(const std::uint8_t* p)
{
    return static_cast<std::uint64_t>(U32(p)) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
}

// Reads exactly count bytes at pos; false when the stream holds fewer.
bool ReadAt(TStream& stream, std::int64_t pos, void* buffer, std::int64_t count)
{
    if (pos < 0 || count < 0 || pos > stream.Size() - count)
        return false;
    stream.Seek(pos, TSeekOrigin::soBeginning);
    auto* p = static_cast<char*>(buffer);
    while (count > 0) {
        std::int64_t got = stream.Read(p, count);
        if (got <= 0)
            return false;
        p += got;
        count -= got;
    }
    return true;
}

TDateTime DosDateTime(std::uint16_t d, std::uint16_t t)
{
    int year = 1980 + (d >> 9);
    int month = (d >> 5) & 15;
    if (((d >> 5) & 15) == 0)
        month = 1;
    if (month > 12)
        month = 12;
    int day = d & 31;
    if (day == 0)
        day = 1;
    day = std::min(day, DaysInMonth(year, month));
    int hour = t >= 0xC000 ? 23 : t >> 11;
    int minute = (t >> 5) & 63;
    if (minute >= 60)
        minute = 59;
    int second = (t & 31) >= 30 ? 59 : 2 * (t & 31);
    TDateTime date = 0;
    TDateTime time = 0;
    TryEncodeDate(year, month, day, date);
    TryEncodeTime(hour, minute, second, 0, time);
    return date + time;
}

// Finds the end-of-central-directory record: the first comment length L, from 0 up, whose
// record position holds the signature and whose comment-length field equals L.
std::int64_t FindEndRecord(TStream& stream, std::int64_t size)
{
    if (size < kEndRecordBytes)
        return -1;
    for (std::int64_t window : {kFirstWindowBytes + kEndRecordBytes, kMaxCommentBytes + kEndRecordBytes}) {
        std::int64_t count = std::min(size, window);
        std::vector<std::uint8_t> tail(static_cast<size_t>(count));
        if (!ReadAt(stream, size - count, tail.data(), count))
            return -1;
        for (std::int64_t l = 0; l + kEndRecordBytes <= count; ++l) {
            const std::uint8_t* rec = tail.data() + (count - kEndRecordBytes - l);
            if (U32(rec) == kEndOfDirectorySignature && U16(rec + 20) == l)
                return size - kEndRecordBytes - l;
        }
        if (count == size)
            break;
    }
    return -1;
}

}  // namespace

TZipFileList::TZipFileList(bool caseInsensitive)
    : FByName(0, caseInsensitive ? TXlIStringComparer::GetOrdinalStringComparer() : TXlStringComparer::GetStringComparer())
{
}

TZipFileInfo* TZipFileList::GetEntry(int index) const
{
    if (index < 0 || index >= Count())
        RaiseIndexError();
    return FEntries[static_cast<size_t>(index)].get();
}

TZipFileInfo* TZipFileList::Last() const
{
    if (FEntries.empty())
        RaisePlainError(QStringLiteral("Invalid Index."));
    return FEntries.back().get();
}

void TZipFileList::Add(std::unique_ptr<TZipFileInfo> entry)
{
    FByName.AddOrSetValue(entry->Name, entry.get());
    FEntries.push_back(std::move(entry));
}

TZipFileInfo* TZipFileList::Find(const QString& name) const
{
    TZipFileInfo* entry = nullptr;
    FByName.TryGetValue(name, entry);
    return entry;
}

void TZipFileList::Clear()
{
    FByName.Clear();
    FEntries.clear();
}

TZippyReader::TZippyReader(bool caseInsensitive) : FEntries(caseInsensitive)
{
}

TZippyReader::~TZippyReader()
{
    Close();
}

void TZippyReader::Close()
{
    FEntries.Clear();
    FOwnedStream.reset();
    FStream = nullptr;
}

void TZippyReader::Open(TStream* stream, bool ownsStream)
{
    if (!TryOpen(stream, ownsStream))
        RaisePlainError(QStringLiteral("Invalid zip file."));
}

bool TZippyReader::TryOpen(TStream* stream, bool ownsStream)
{
    Close();
    FStream = stream;
    if (ownsStream)
        FOwnedStream.reset(stream);
    try {
        if (ReadDirectory())
            return true;
        FEntries.Clear();
        return false;
    } catch (...) {
        Close();
        throw;
    }
}

bool TZippyReader::ReadDirectory()
{
    TStream& s = *FStream;
    std::int64_t size = s.Size();
    std::int64_t endPos = FindEndRecord(s, size);
    if (endPos < 0)
        return false;
    std::uint8_t rec[kEndRecordBytes];
    if (!ReadAt(s, endPos, rec, kEndRecordBytes))
        return false;
    std::uint64_t count = U16(rec + 10);
    std::uint64_t dirOffset = U32(rec + 16);
    if (dirOffset == 0xFFFFFFFFu || count == 0xFFFF) {
        std::uint8_t locator[20];
        if (!ReadAt(s, endPos - 20, locator, 20) || U32(locator) != kZip64LocatorSignature)
            return false;
        std::uint64_t zip64Pos = U64(locator + 8);
        std::uint8_t rec64[56];
        if (zip64Pos > static_cast<std::uint64_t>(endPos)
            || !ReadAt(s, static_cast<std::int64_t>(zip64Pos), rec64, 56) || U32(rec64) != kZip64EndSignature)
            return false;
        if (count == 0xFFFF)
            count = U64(rec64 + 32);
        if (dirOffset == 0xFFFFFFFFu)
            dirOffset = U64(rec64 + 48);
    }
    if (dirOffset >= static_cast<std::uint64_t>(endPos))
        return false;
    std::int64_t pos = static_cast<std::int64_t>(dirOffset);
    FEntries.Clear();
    // Each header needs at least 46 bytes before the end record, so a count that lies ends
    // at the first header that does not fit; nothing is reserved from the count.
    for (std::uint64_t i = 0; i < count; ++i) {
        auto entry = std::make_unique<TZipFileInfo>();
        if (!ReadCentralHeader(pos, endPos, *entry))
            return false;
        FEntries.Add(std::move(entry));
    }
    return CheckEntryRanges(static_cast<std::int64_t>(dirOffset));
}

bool TZippyReader::ReadCentralHeader(std::int64_t& pos, std::int64_t endOfDirectory, TZipFileInfo& entry)
{
    std::uint8_t h[kCentralHeaderBytes];
    if (pos > endOfDirectory - kCentralHeaderBytes || !ReadAt(*FStream, pos, h, kCentralHeaderBytes))
        return false;
    if (U32(h) != kCentralHeaderSignature)
        return false;
    int versionNeeded = U16(h + 6);
    std::uint16_t flags = U16(h + 8);
    std::int64_t nameLen = U16(h + 28);
    std::int64_t extraLen = U16(h + 30);
    std::int64_t commentLen = U16(h + 32);
    std::int64_t total = kCentralHeaderBytes + nameLen + extraLen + commentLen;
    if (pos > endOfDirectory - total)
        return false;
    std::vector<std::uint8_t> var(static_cast<size_t>(nameLen + extraLen));
    if (!var.empty() && !ReadAt(*FStream, pos + kCentralHeaderBytes, var.data(), nameLen + extraLen))
        return false;
    pos += total;

    const char* nameBytes = reinterpret_cast<const char*>(var.data());
    QString name = (flags & kUtf8NameFlag) ? QString::fromUtf8(nameBytes, nameLen)
                                           : codepage::Decode(nameBytes, nameLen, 437);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    entry.Name = name;
    entry.CompressionMethod = U16(h + 10);
    entry.ModificationTime = DosDateTime(U16(h + 14), U16(h + 12));
    entry.Crc32 = U32(h + 16);
    std::uint64_t compressed = U32(h + 20);
    std::uint64_t uncompressed = U32(h + 24);
    std::uint64_t offset = U32(h + 42);

    if (versionNeeded > kZip64Version) {
        const std::uint8_t* extra = var.data() + nameLen;
        std::int64_t at = 0;
        while (at + 4 <= extraLen) {
            int id = U16(extra + at);
            std::int64_t dataLen = U16(extra + at + 2);
            if (at + 4 + dataLen > extraLen)
                break;
            if (id == 1) {
                const std::uint8_t* d = extra + at + 4;
                std::int64_t used = 0;
                auto take = [&](std::uint64_t& field) {
                    if (field != 0xFFFFFFFFu)
                        return;
                    if (used + 8 <= dataLen) {
                        field = U64(d + used);
                        used += 8;
                    }
                };
                take(uncompressed);
                take(compressed);
                take(offset);
            }
            at += 4 + dataLen;
        }
    }
    // Sizes and offsets that cannot lie inside a stream are taken as a damaged header.
    constexpr std::uint64_t kMaxStreamValue = static_cast<std::uint64_t>(INT64_MAX);
    if (compressed > kMaxStreamValue || uncompressed > kMaxStreamValue || offset > kMaxStreamValue)
        return false;
    entry.CompressedSize = static_cast<std::int64_t>(compressed);
    entry.UncompressedSize = static_cast<std::int64_t>(uncompressed);
    entry.LocalHeaderOffset = static_cast<std::int64_t>(offset);
    return true;
}

// Every entry's local header and data must lie before the central directory, and no two
// entries may share bytes: overlapping entries are how crafted archives make a few bytes
// of data inflate many times over.
bool TZippyReader::CheckEntryRanges(std::int64_t directoryOffset) const
{
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
    ranges.reserve(static_cast<size_t>(FEntries.Count()));
    for (int i = 0; i < FEntries.Count(); ++i) {
        const TZipFileInfo* e = FEntries.GetEntry(i);
        std::int64_t end = 0;
        if (__builtin_add_overflow(e->LocalHeaderOffset, kLocalHeaderBytes, &end)
            || __builtin_add_overflow(end, e->CompressedSize, &end) || end > directoryOffset)
            return false;
        ranges.emplace_back(e->LocalHeaderOffset, end);
    }
    std::sort(ranges.begin(), ranges.end());
    for (size_t i = 1; i < ranges.size(); ++i)
        if (ranges[i].first < ranges[i - 1].second)
            return false;
    return true;
}

bool TZippyReader::HasEntry(const QString& name) const
{
    return FEntries.Find(name) != nullptr;
}

std::unique_ptr<TStream> TZippyReader::OpenEntry(const QString& name)
{
    QString key = name;
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const TZipFileInfo* entry = FEntries.Find(key);
    if (entry == nullptr)
        RaiseKeyNotFoundError();
    TStream& s = *FStream;
    const QString badLocal = QStringLiteral("Invalid local header in the zip file.");
    std::uint8_t h[kLocalHeaderBytes];
    if (!ReadAt(s, entry->LocalHeaderOffset, h, 4) || U32(h) != kLocalHeaderSignature
        || !ReadAt(s, entry->LocalHeaderOffset + 4, h + 4, kLocalHeaderBytes - 4))
        RaisePlainError(badLocal);
    std::int64_t dataStart = entry->LocalHeaderOffset + kLocalHeaderBytes + U16(h + 26) + U16(h + 28);
    std::int64_t size = s.Size();
    if (dataStart > size)
        RaisePlainError(badLocal);
    if (entry->CompressedSize > size - dataStart)
        RaisePlainError(QStringLiteral("The data of the zip entry runs past the end of the file."));
    s.Seek(dataStart, TSeekOrigin::soBeginning);
    switch (entry->CompressionMethod) {
    case 0:
        return std::make_unique<TStoredStream>(FStream, dataStart, entry->CompressedSize,
                                               TEntryCrcCheck(entry->Name, entry->Crc32, entry->CompressedSize));
    case 8: {
        if (entry->UncompressedSize > kMaxEntryBytes
            || entry->UncompressedSize > entry->CompressedSize * kMaxDeflateRatio + kDeflateRatioSlackBytes)
            RaisePlainError(QStringLiteral("The zip entry declares a size its compressed data cannot hold."));
        if (entry->UncompressedSize > kPartRatioFloorBytes
            && entry->UncompressedSize > entry->CompressedSize * kMaxPartRatio)
            RaisePlainError(QStringLiteral("The part %1 inflates to %2 bytes from %3, more than %4 times its "
                                           "compressed size: no workbook part needs that.")
                                .arg(entry->Name)
                                .arg(entry->UncompressedSize)
                                .arg(entry->CompressedSize)
                                .arg(kMaxPartRatio));
        return std::make_unique<TXDecompressStream>(
            FStream, dataStart, entry->CompressedSize, entry->UncompressedSize,
            TEntryCrcCheck(entry->Name, entry->Crc32, entry->UncompressedSize));
    }
    default:
        RaisePlainError(QStringLiteral("Compression mode not supported."));
    }
}

}  // namespace xls
