/*
 * Loads the two sector tables into flat lists in which entry n holds the sector that follows
 * sector n. The FAT comes first, through the sector numbers in the header and the DIFAT chain,
 * because the MiniFAT's own sectors are found by following FAT links. While loading, a detector
 * notes the entries that lead somewhere already reached. GetNextSector refuses to step from those,
 * while WalkChain skips that test and relies on its step count to end.
 */
#include "excel/readers/ole2fat.h"

#include "excel/readers/readererrors.h"
#include "excel/readers/streambytes.h"

#include <algorithm>
#include <cstring>

namespace xls {

namespace {

// Room the detectors keep beyond the entries the header promises.
constexpr std::int64_t kFatDetectorSlack = 125;
constexpr std::int64_t kMiniFatDetectorSlack = 16;

std::uint32_t U32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
           | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

void ReadTableSector(const TOle2Header& header, TStream& stream, std::uint32_t sector, TBytes& buffer,
                     std::uint8_t fill)
{
    int size = header.SectorSize();
    buffer.resize(static_cast<size_t>(size));
    stream.Seek(header.SectorPosition(sector), TSeekOrigin::soBeginning);
    std::int64_t got = ReadSectorBytes(stream, buffer, size);
    // With a fill of 0xFF the missing table entries read as 0xFFFFFFFF, which the detector does
    // not take for a link.
    if (got < size)
        std::fill(buffer.begin() + got, buffer.end(), fill);
}

TOleCycleDetector::TOleCycleDetector(std::int64_t targets) : FReached(static_cast<size_t>(std::max<std::int64_t>(targets, 0)))
{
}

void TOleCycleDetector::MarkChainStart(std::uint32_t sector)
{
    // A start outside the tracked range is ignored here; Visit treats any link out there as a
    // revisit anyway.
    if (sector < FReached.size())
        FReached[sector] = true;
}

void TOleCycleDetector::Visit(std::uint32_t value, std::uint32_t index)
{
    // Values with the top bit set are markers such as end of chain or free, not links to follow.
    if (static_cast<std::int32_t>(value) < 0)
        return;
    // An entry that points at itself is a loop even when nothing reached it before, so the test
    // below would miss it.
    if (value == index)
        FRevisits.insert(index);
    // If entry 5 and then entry 9 both lead to sector 7, the first marks 7 as reached and the
    // second makes 9 a revisit. Stepping from 5 still works, while stepping from 9 raises an
    // error.
    if (value < FReached.size() && !FReached[value])
        FReached[value] = true;
    else
        FRevisits.insert(index);
}

std::uint32_t TOle2SectorTable::GetItem(std::int64_t index) const
{
    if (index < 0 || index >= Count())
        RaiseIndexError();
    return FEntries[static_cast<size_t>(index)];
}

std::uint32_t TOle2SectorTable::GetNextSector(std::uint32_t index) const
{
    if (!FRevisits.empty() && FRevisits.count(index) != 0)
        RaiseAdapterError(4);
    return GetItem(index);
}

TOle2FAT::TOle2FAT(const TOle2Header& header, TStream* stream) : FHeader(header), FStream(stream)
{
}

bool TOle2FAT::CoversFile() const
{
    // Entries past the sectors the file holds can only describe sectors that do not exist.
    return Count() >= FHeader.SectorsInFile();
}

void TOle2FAT::Load()
{
    const int entriesPerSector = FHeader.SectorSize() / 4;
    std::uint32_t fatSectors = FHeader.FatSectorCount();
    // Both counts come from the file, so they are checked before any memory is sized from them.
    if (fatSectors > static_cast<std::uint64_t>(FHeader.SectorsInFile())
        || FHeader.DifatSectorCount() > static_cast<std::uint64_t>(FHeader.SectorsInFile()))
        RaiseAdapterError(4);
    // The shift turns sectors into 4-byte entries: with 512-byte sectors it is 9 - 2 = 7, so 3 FAT
    // sectors promise 384 entries.
    std::int64_t promised = static_cast<std::int64_t>(fatSectors) << (FHeader.SectorShift() - 2);
    TOleCycleDetector detector(promised + kFatDetectorSlack);
    // Nothing may lead back to the start of a chain.
    detector.MarkChainStart(FHeader.FirstDirectorySector());
    if (FHeader.FirstDifatSector() > 0)
        detector.MarkChainStart(FHeader.FirstDifatSector());
    if (FHeader.FirstMiniFatSector() > 0)
        detector.MarkChainStart(FHeader.FirstMiniFatSector());
    // Loading stops once the table covers the file, so at most about one sector of entries beyond
    // the file's sector count is needed, whatever the header promises.
    FEntries.reserve(static_cast<size_t>(std::min<std::int64_t>(promised, FHeader.SectorsInFile() + entriesPerSector))
                     + kFatDetectorSlack);

    // The first FAT sector numbers sit in the header itself; DIFAT sectors only continue that
    // list.
    TBytes buffer(TOle2Header::kDifatArrayBytes);
    FStream->Seek(FHeader.StartPosition() + TOle2Header::kDifatArrayOffset, TSeekOrigin::soBeginning);
    ReadStreamBytes(*FStream, buffer, 0, false, TOle2Header::kDifatArrayBytes);
    AddDifatEntries(buffer, TOle2Header::kDifatArrayBytes, detector);

    std::uint32_t current = FHeader.FirstDifatSector();
    std::vector<bool> seen(static_cast<size_t>(FHeader.SectorsInFile()));
    for (std::uint32_t i = 0; i < FHeader.DifatSectorCount(); ++i) {
        // The header's count drives the loop, so a chain that ends before it is an error.
        if (current == TOle2Header::kEndOfChain)
            RaiseAdapterError(4);
        // A DIFAT chain that comes back to one of its sectors would never end.
        if (current < seen.size()) {
            if (seen[current])
                RaiseAdapterError(4);
            seen[current] = true;
        }
        ReadTableSector(FHeader, *FStream, current, buffer, 0xFF);
        // The last 4 bytes link to the next DIFAT sector and must not be read as a FAT sector. A
        // 512-byte sector thus holds 127 numbers, with the link at byte 508.
        AddDifatEntries(buffer, FHeader.SectorSize() - 4, detector);
        current = U32(buffer.data() + FHeader.SectorSize() - 4);
    }
    FRevisits = detector.TakeRevisits();
}

void TOle2FAT::AddDifatEntries(const TBytes& buffer, int length, TOleCycleDetector& detector)
{
    const int entriesPerSector = FHeader.SectorSize() / 4;
    for (int at = 0; at + 4 <= length; at += 4) {
        if (CoversFile())
            return;
        std::uint32_t sector = U32(buffer.data() + at);
        if (sector == TOle2Header::kEndOfChain)
            return;
        if (sector == TOle2Header::kFreeSector) {
            // Keeps the index of every later FAT sector.
            FEntries.insert(FEntries.end(), static_cast<size_t>(entriesPerSector), TOle2Header::kFreeSector);
        } else {
            AddFatSector(sector, detector);
        }
    }
}

void TOle2FAT::AddFatSector(std::uint32_t sector, TOleCycleDetector& detector)
{
    TBytes buffer;
    ReadTableSector(FHeader, *FStream, sector, buffer, 0xFF);
    const int entriesPerSector = FHeader.SectorSize() / 4;
    for (int k = 0; k < entriesPerSector; ++k) {
        std::uint32_t value = U32(buffer.data() + 4 * k);
        // The list size is this entry's own index only until the push, so the visit has to come
        // first.
        detector.Visit(value, static_cast<std::uint32_t>(FEntries.size()));
        FEntries.push_back(value);
    }
}

std::uint32_t TOle2FAT::WalkChain(std::uint32_t start, std::int64_t steps)
{
    std::uint32_t sector = start;
    std::int64_t done = 0;
    // The cached walk helps only from the same start and for at least as many steps. After a walk
    // of 10 steps, a request for 12 follows two links, but a request for 8 starts over. A step
    // count of -1 means nothing is cached yet.
    if (FWalkSteps >= 0 && start == FWalkStart && steps >= FWalkSteps) {
        sector = FWalkReached;
        done = FWalkSteps;
    }
    // If the chain ends early, the end marker is itself used as an index, and GetItem raises the
    // index error.
    for (; done < steps; ++done)
        sector = GetItem(sector);
    // Stored only after the whole walk succeeded, so a failed walk leaves the earlier cache
    // usable.
    FWalkStart = start;
    FWalkSteps = steps;
    FWalkReached = sector;
    return sector;
}

TOle2MiniFAT::TOle2MiniFAT(const TOle2Header& header, TStream* stream, const TOle2FAT& fat)
    : FHeader(header), FStream(stream), FFat(fat)
{
}

void TOle2MiniFAT::Load()
{
    std::uint32_t count = FHeader.MiniFatSectorCount();
    if (count > static_cast<std::uint64_t>(FHeader.SectorsInFile()))
        RaisePlainAdapterMessage(4);
    std::int64_t promised = static_cast<std::int64_t>(count) << (FHeader.SectorShift() - 2);
    TOleCycleDetector detector(promised + kMiniFatDetectorSlack);
    FEntries.reserve(static_cast<size_t>(promised + kMiniFatDetectorSlack));
    const int entriesPerSector = FHeader.SectorSize() / 4;
    std::uint32_t current = FHeader.FirstMiniFatSector();
    TBytes buffer;
    for (std::uint32_t i = 0; i < count; ++i) {
        // As with the DIFAT, the header's count must not exceed the length of the chain.
        if (current == TOle2Header::kEndOfChain)
            RaisePlainAdapterMessage(4);
        ReadTableSector(FHeader, *FStream, current, buffer, 0xFF);
        for (int k = 0; k < entriesPerSector; ++k) {
            std::uint32_t value = U32(buffer.data() + 4 * k);
            detector.Visit(value, static_cast<std::uint32_t>(FEntries.size()));
            FEntries.push_back(value);
        }
        // MiniFAT sectors are chained in the FAT, so that table must be loaded by now. The checked
        // step makes a looping chain fail with an error.
        current = FFat.GetNextSector(current);
    }
    FRevisits = detector.TakeRevisits();
}

std::uint32_t TOle2MiniFAT::WalkChain(std::uint32_t start, std::int64_t steps)
{
    // Cached like the FAT's walk: sequential reads of a small stream go on from the last
    // mini sector instead of walking from the start each time.
    std::uint32_t sector = start;
    std::int64_t done = 0;
    if (FWalkSteps >= 0 && start == FWalkStart && steps >= FWalkSteps) {
        sector = FWalkReached;
        done = FWalkSteps;
    }
    // The links followed here number mini sectors, not file sectors; MiniStreamSector translates
    // them.
    for (; done < steps; ++done)
        sector = GetItem(sector);
    FWalkStart = start;
    FWalkSteps = steps;
    FWalkReached = sector;
    return sector;
}

}  // namespace xls
