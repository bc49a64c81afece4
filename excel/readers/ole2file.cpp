/*
 * Opens the container by reading the header, both sector tables and the root entry, then serves
 * one selected stream at a time. Selecting finds the directory entry by name or path and puts the
 * position at 0. Read checks the request against the declared size and picks the FAT or the mini
 * stream by that size; both paths advance the same position and share one sector buffer.
 */
#include "excel/readers/ole2file.h"

#include "excel/readers/readererrors.h"
#include "excel/readers/streambytes.h"

#include <QStringList>

namespace xls {

namespace {

constexpr int kTypeStream = 2;

}  // namespace

TOle2File::TOle2File(TStream* stream, bool tolerant)
{
    FStream = std::make_unique<TBufferedReadStream>(stream);
    std::int64_t start = FStream->Position();
    FHeader = std::make_unique<TOle2Header>(FStream.get());
    if (FHeader->NotCompound()) {
        if (!tolerant)
            RaisePlainAdapterMessage(7);
        FNotCompound = true;
        // Neither tables, root entry nor sector buffer exist in this state, which is why
        // TrySelectStream tests it before searching.
        FStream->Seek(start, TSeekOrigin::soBeginning);
        return;
    }
    FFat = std::make_unique<TOle2FAT>(*FHeader, FStream.get());
    FFat->Load();
    // Loading the MiniFAT follows FAT links, so the FAT has to be loaded first.
    FMiniFat = std::make_unique<TOle2MiniFAT>(*FHeader, FStream.get(), *FFat);
    FMiniFat->Load();
    TBytes sector;
    ReadTableSector(*FHeader, *FStream, FHeader->FirstDirectorySector(), sector, 0);
    // The first directory entry is the root, whose start sector begins the chain that holds the
    // mini stream.
    FRoot = std::make_unique<TOle2Directory>(sector.data());
    FSectors = std::make_unique<TSectorBuffer>(*FHeader, FStream.get());
}

bool TOle2File::TrySelectStream(const QString& name, bool returnFalse)
{
    if (FWritingMode)
        RaiseAdapterError(12, name);
    // Dropped before the search, so after a failed selection Size gives 0 and Read copies nothing,
    // rather than serving the previous stream.
    FSelected.reset();
    if (FNotCompound) {
        if (returnFalse)
            return false;
        RaiseAdapterError(7);
    }
    std::unique_ptr<TOle2Directory> found =
        (name.isEmpty() || name[0] != QChar(0)) ? FindEntryByName(name) : FindEntryByPath(name);
    if (!found) {
        if (returnFalse)
            return false;
        RaiseAdapterError(7);
    }
    CheckStreamFits(*found);
    FSelected = std::move(found);
    FPosition = 0;
    return true;
}

// A declared size the container cannot hold would let a caller size a buffer from it, and
// its reads could only end in an error anyway.
void TOle2File::CheckStreamFits(const TOle2Directory& entry) const
{
    if (entry.StreamSize() > FHeader->BytesInFile())
        RaiseAdapterError(4);
}

// Scans entries in directory order without following the tree, so the first matching name wins at
// whatever depth it lies and whatever its type. A directory chain that loops ends in the error
// from GetNextSector.
std::unique_ptr<TOle2Directory> TOle2File::FindEntryByName(const QString& name)
{
    const int perSector = FHeader->SectorSize() / TOle2Directory::kEntryBytes;
    std::uint32_t sector = FHeader->FirstDirectorySector();
    TBytes buffer;
    while (sector != TOle2Header::kEndOfChain) {
        ReadTableSector(*FHeader, *FStream, sector, buffer, 0);
        for (int i = 0; i < perSector; ++i) {
            const std::uint8_t* raw = buffer.data() + i * TOle2Directory::kEntryBytes;
            if (TOle2Directory::SameName(TOle2Directory::DecodeName(raw), name))
                return std::make_unique<TOle2Directory>(raw);
        }
        sector = FFat->GetNextSector(sector);
    }
    return nullptr;
}

std::unique_ptr<TDirEntryList> TOle2File::ReadDirectoryTree()
{
    auto tree = std::make_unique<TDirEntryList>();
    const int perSector = FHeader->SectorSize() / TOle2Directory::kEntryBytes;
    std::uint32_t sector = FHeader->FirstDirectorySector();
    TBytes buffer;
    while (sector != TOle2Header::kEndOfChain) {
        ReadTableSector(*FHeader, *FStream, sector, buffer, 0);
        // Every slot becomes a node, unused ones too, because Left, Right and Child are slot
        // numbers that index this list. Skipping one would shift the links after it.
        for (int i = 0; i < perSector; ++i) {
            auto copy = std::make_unique<TOle2Directory>(buffer.data() + i * TOle2Directory::kEntryBytes);
            auto node = std::make_unique<TOneDirEntry>();
            node->Name = copy->Name();
            node->Left = copy->LeftSibling();
            node->Right = copy->RightSibling();
            node->Child = copy->Child();
            node->Colour = copy->Colour();
            node->ObjectType = copy->ObjectType();
            node->Copy = std::move(copy);
            tree->Add(std::move(node));
        }
        sector = FFat->GetNextSector(sector);
    }
    return tree;
}

std::unique_ptr<TOle2Directory> TOle2File::FindEntryByPath(const QString& path)
{
    // Dropping the leading U+0000 keeps the split from producing an empty first name. A path of
    // three names, each preceded by U+0000, gives three levels, the first of which is compared
    // with the root.
    QStringList names = path.mid(1).split(QChar(0));
    std::unique_ptr<TDirEntryList> tree = ReadDirectoryTree();
    int found = FindPathNode(*tree, names);
    if (found < 0)
        return nullptr;
    // The tree is destroyed on return, so the entry is moved out of it.
    return std::move(tree->GetItem(found)->Copy);
}

// Depth first from the root: a node whose name matches the level's name is the result on
// the last level and otherwise leads to its child on the next level; a node that does not
// match passes the search to its left, then its right sibling. Each node is visited at most
// once, so sibling or child links that form a loop end the search instead of repeating it.
int TOle2File::FindPathNode(TDirEntryList& tree, const QStringList& names)
{
    if (tree.Count() == 0 || names.isEmpty())
        return -1;
    struct Step {
        int Node;
        int Level;
    };
    std::vector<Step> pending{{0, 0}};
    while (!pending.empty()) {
        Step step = pending.back();
        pending.pop_back();
        // Links of -1 for an absent sibling or child are dropped here, which lets the pushes below
        // go unchecked.
        if (step.Level >= names.size() || step.Node < 0)
            continue;
        TOneDirEntry* node = tree.GetItem(step.Node);
        if (node->Visited)
            continue;
        node->Visited = true;
        if (TOle2Directory::SameName(node->Name, names[step.Level])) {
            if (step.Level == names.size() - 1)
                return step.Node;
            // A match commits this branch to the node's children; its siblings are not queued.
            pending.push_back({node->Child, step.Level + 1});
        } else {
            // The left subtree is searched before the right one.
            pending.push_back({node->Right, step.Level});
            pending.push_back({node->Left, step.Level});
        }
    }
    return -1;
}

std::int64_t TOle2File::Size() const
{
    // A storage or the root entry counts as empty here, as does having no selection.
    if (!FSelected || FSelected->ObjectType() != kTypeStream)
        return 0;
    return FSelected->StreamSize();
}

void TOle2File::Read(void* destination, std::int64_t count)
{
    if (count == 0 || !FSelected)
        return;
    if (FWritingMode)
        RaiseAdapterError(12, QString());
    if (count < 0)
        RaiseAdapterError(4);
    std::int64_t end = 0;
    // The sum is checked for overflow because a wrapped negative end would pass the size test
    // below.
    if (__builtin_add_overflow(FPosition, count, &end))
        throw EIntOverflow(QStringLiteral("Integer overflow"));
    // The error carries the number of missing bytes: at position 90 of a 100-byte stream, reading
    // 15 gives an end of 105 and reports 5.
    if (end > FSelected->StreamSize())
        RaiseAdapterError(13, end - FSelected->StreamSize());
    auto* out = static_cast<std::uint8_t*>(destination);
    // The declared size alone decides where the data lives. With a cutoff of 4096, a 4096-byte
    // stream is read through the FAT and a 4095-byte one from the mini stream.
    if (FSelected->StreamSize() >= FHeader->MiniStreamCutoff())
        ReadFatStream(out, count);
    else
        ReadMiniStream(out, count);
}

void TOle2File::ReadFatStream(std::uint8_t* destination, std::int64_t count)
{
    const int shift = FHeader->SectorShift();
    const int size = FHeader->SectorSize();
    // With 512-byte sectors, position 1300 lies 1300 >> 9 = 2 links past the start sector, at
    // offset 1300 & 511 = 276.
    std::uint32_t sector = FFat->WalkChain(FSelected->StartSector(), FPosition >> shift);
    std::int64_t copied = 0;
    for (;;) {
        FSectors->Load(sector);
        int offset = static_cast<int>(FPosition & (size - 1));
        std::int64_t n = FSectors->CopyOut(destination ? destination + copied : nullptr, offset, size, count - copied);
        FPosition += n;
        copied += n;
        // Tested before stepping on, so a read that ends exactly at a sector's end does not need a
        // further link.
        if (copied >= count)
            break;
        sector = FFat->GetNextSector(sector);
        if (sector == TOle2Header::kEndOfChain)
            RaiseEndOfStream(count - copied);
    }
}

std::uint32_t TOle2File::MiniStreamSector(std::uint32_t index)
{
    // The mini stream's own chain, remembered as far as it was followed, so that mini
    // sectors met in any order cost no walk from the chain's start. A chain longer than the
    // file has sectors can only be a loop.
    if (index >= FHeader->SectorsInFile())
        RaiseAdapterError(4);
    if (FRootChain.empty())
        FRootChain.push_back(FRoot->StartSector());
    // Extends the list only as far as needed: with 3 sectors known, index 5 follows three more
    // links. GetItem does not test for revisits, so the index limit above is what bounds the
    // growth.
    while (FRootChain.size() <= index)
        FRootChain.push_back(FFat->GetItem(FRootChain.back()));
    return FRootChain[index];
}

void TOle2File::ReadMiniStream(std::uint8_t* destination, std::int64_t count)
{
    const int miniShift = FHeader->MiniSectorShift();
    const int miniSize = FHeader->MiniSectorSize();
    const int perSector = FHeader->SectorSize() / miniSize;
    const int shiftDiff = FHeader->SectorShift() - miniShift;
    std::uint32_t mini = FMiniFat->WalkChain(FSelected->StartSector(), FPosition >> miniShift);
    std::int64_t copied = 0;
    for (;;) {
        // With 64-byte mini sectors in 512-byte sectors, mini sector 21 lies in sector 21 >> 3 = 2
        // of the mini stream. There it starts at (21 % 8) << 6 = 320, so stream position 70 adds
        // 70 & 63 = 6 and gives offset 326.
        std::uint32_t sector = MiniStreamSector(mini >> shiftDiff);
        FSectors->Load(sector);
        int miniStart = static_cast<int>((mini % perSector) << miniShift);
        int offset = miniStart + static_cast<int>(FPosition & (miniSize - 1));
        // The limit is the end of this mini sector, not of the whole sector, since the bytes after
        // it may belong to another stream.
        std::int64_t n =
            FSectors->CopyOut(destination ? destination + copied : nullptr, offset, miniStart + miniSize, count - copied);
        FPosition += n;
        copied += n;
        if (copied >= count)
            break;
        mini = FMiniFat->GetNextSector(mini);
        if (mini == TOle2Header::kEndOfChain)
            RaiseEndOfStream(count - copied);
    }
}

// Moves forward only, by reading with no destination, so skipping past the end raises the same
// error as reading past it. Going back takes SetPosition.
void TOle2File::Seek(std::int64_t target)
{
    if (target < FPosition)
        RaiseAdapterError(4);
    if (target > FPosition)
        Read(nullptr, target - FPosition);
}

bool TOle2File::Eof(std::int64_t extra)
{
    if (FWritingMode)
        RaiseAdapterError(12, QString());
    // True when at most extra bytes remain: at position 96 of 100, an extra of 4 already counts as
    // the end.
    return FPosition + extra >= Size();
}

void TOle2File::SetPosition(std::int64_t position)
{
    // The position just after the last byte is allowed. No sector is loaded here; the next read
    // finds its place with WalkChain, which starts from the stream's first sector again after a
    // move back past the cached step.
    if (FWritingMode || position < 0 || position > Size())
        RaiseAdapterError(12, QString());
    FPosition = position;
}

}  // namespace xls
