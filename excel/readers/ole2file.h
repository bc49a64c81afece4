#pragma once
// Reads an OLE2 compound file (structured storage): selects one stream by name or path and
// reads it sequentially as a plain byte stream. The FAT and MiniFAT are read when the file
// opens; directory and data sectors are read on demand.

#include "excel/readers/bufferedreadstream.h"
#include "excel/readers/ole2directory.h"
#include "excel/readers/ole2fat.h"
#include "excel/readers/ole2header.h"
#include "excel/readers/sectorbuffer.h"

#include <QString>
#include <memory>

namespace xls {

class TOle2File {
public:
    // Opens the compound file at the stream's current position; without tolerance a stream
    // that is no compound file raises "The file format is not xls 2 or up.".
    explicit TOle2File(TStream* stream, bool tolerant = false);
    static std::unique_ptr<TOle2File> Create(TStream* stream) { return std::make_unique<TOle2File>(stream, false); }
    static std::unique_ptr<TOle2File> CreateTolerant(TStream* stream, bool tolerant)
    {
        return std::make_unique<TOle2File>(stream, tolerant);
    }

    // Set in tolerant mode when the stream is no compound file; the object is then only
    // good for asking this.
    bool NotCompound() const { return FNotCompound; }

    void SelectStream(const QString& name) { TrySelectStream(name, false); }
    // By name, or by path when the name begins with U+0000 (names split at U+0000, the
    // first naming the root). Not found: false when returnFalse, else adapter error 7.
    bool TrySelectStream(const QString& name, bool returnFalse);

    void Read(void* destination, std::int64_t count);
    void Seek(std::int64_t target);
    bool Eof(std::int64_t extra);
    std::int64_t Position() const { return FPosition; }
    void SetPosition(std::int64_t position);
    std::int64_t Size() const;

    // The entries of the whole directory in directory order, with raw copies.
    std::unique_ptr<TDirEntryList> ReadDirectoryTree();

private:
    std::unique_ptr<TOle2Directory> FindEntryByName(const QString& name);
    std::unique_ptr<TOle2Directory> FindEntryByPath(const QString& path);
    int FindPathNode(TDirEntryList& tree, const QStringList& names);
    void CheckStreamFits(const TOle2Directory& entry) const;
    void ReadFatStream(std::uint8_t* destination, std::int64_t count);
    void ReadMiniStream(std::uint8_t* destination, std::int64_t count);
    std::uint32_t MiniStreamSector(std::uint32_t index);

    bool FWritingMode = false;
    bool FNotCompound = false;
    std::unique_ptr<TBufferedReadStream> FStream;
    std::unique_ptr<TOle2Header> FHeader;
    std::unique_ptr<TOle2FAT> FFat;
    std::unique_ptr<TOle2MiniFAT> FMiniFat;
    std::unique_ptr<TSectorBuffer> FSectors;
    std::unique_ptr<TOle2Directory> FRoot;
    std::unique_ptr<TOle2Directory> FSelected;
    std::int64_t FPosition = 0;
    std::vector<std::uint32_t> FRootChain;
};

}  // namespace xls
