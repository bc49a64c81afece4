#pragma once
// The ZIP archive reader under XLSX packages and the built-in template archive: it finds
// the central directory from the end of the archive (ZIP64 included), lists the entries and
// opens one as a read stream. It never writes files: entry names are only lookup keys.

#include "excel/model/dictionary.h"
#include "excel/model/stream.h"

#include "platform/clock.h"

#include <QString>
#include <memory>
#include <vector>

namespace xls {

struct TZipFileInfo {
    QString Name;  // every backslash turned into "/"
    std::uint32_t CompressionMethod = 0;
    TDateTime ModificationTime = 0;
    std::uint32_t Crc32 = 0;  // checked as the entry's data is read
    std::int64_t CompressedSize = 0;
    std::int64_t UncompressedSize = 0;
    std::int64_t LocalHeaderOffset = 0;
};

// The entries in central-directory order and a lookup by name; of two entries with one
// name the lookup keeps the later one, the list both.
class TZipFileList {
public:
    explicit TZipFileList(bool caseInsensitive);

    int Count() const { return static_cast<int>(FEntries.size()); }
    TZipFileInfo* GetEntry(int index) const;
    TZipFileInfo* Last() const;
    void Add(std::unique_ptr<TZipFileInfo> entry);
    // nullptr when absent.
    TZipFileInfo* Find(const QString& name) const;
    void Clear();

private:
    std::vector<std::unique_ptr<TZipFileInfo>> FEntries;
    // Compares names with the shared ordinal comparer, with or without case.
    TuDictionary<QString, TZipFileInfo*> FByName;
};

class TZippyReader {
public:
    explicit TZippyReader(bool caseInsensitive);
    ~TZippyReader();
    TZippyReader(const TZippyReader&) = delete;
    TZippyReader& operator=(const TZippyReader&) = delete;

    // Raises "Invalid zip file." when the central directory cannot be found or read.
    void Open(TStream* stream, bool ownsStream);
    // False for an archive that is not valid; a stream read error closes the archive and
    // propagates.
    bool TryOpen(TStream* stream, bool ownsStream);
    void Close();

    bool HasEntry(const QString& name) const;
    // The caller owns the stream; it borrows the archive, which must stay open.
    std::unique_ptr<TStream> OpenEntry(const QString& name);

    TZipFileList& Entries() { return FEntries; }

private:
    bool ReadDirectory();
    bool ReadCentralHeader(std::int64_t& pos, std::int64_t endOfDirectory, TZipFileInfo& entry);
    bool CheckEntryRanges(std::int64_t directoryOffset) const;

    TZipFileList FEntries;
    TStream* FStream = nullptr;
    std::unique_ptr<TStream> FOwnedStream;
};

}  // namespace xls
