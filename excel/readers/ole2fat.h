#pragma once
// The sector allocation tables of a compound file: the FAT (reached through the DIFAT) and
// the MiniFAT, each read whole when the file opens, with the cycle detector that keeps
// every chain walk finite.

#include "excel/readers/ole2header.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace xls {

// Marks every sector some table entry leads to; an entry leading to a sector already
// reached (or to itself, or outside the table) is a revisit, and no chain may step from it.
class TOleCycleDetector {
public:
    explicit TOleCycleDetector(std::int64_t targets);
    void MarkChainStart(std::uint32_t sector);
    void Visit(std::uint32_t value, std::uint32_t index);
    std::unordered_set<std::uint32_t> TakeRevisits() { return std::move(FRevisits); }

private:
    std::vector<bool> FReached;
    std::unordered_set<std::uint32_t> FRevisits;
};

// Shared by the FAT and the MiniFAT: a list of 32-bit sector numbers and the revisits.
class TOle2SectorTable {
public:
    std::int64_t Count() const { return static_cast<std::int64_t>(FEntries.size()); }
    std::uint32_t GetItem(std::int64_t index) const;
    // The entry after index; adapter error 4 when index is a revisit.
    std::uint32_t GetNextSector(std::uint32_t index) const;

protected:
    std::vector<std::uint32_t> FEntries;
    std::unordered_set<std::uint32_t> FRevisits;
};

class TOle2FAT : public TOle2SectorTable {
public:
    TOle2FAT(const TOle2Header& header, TStream* stream);
    void Load();
    // The sector reached after steps links from start, without the revisit test (the step
    // count bounds the walk); the last walk is cached so sequential reads go on from it.
    std::uint32_t WalkChain(std::uint32_t start, std::int64_t steps);

private:
    void AddDifatEntries(const TBytes& buffer, int length, TOleCycleDetector& detector);
    void AddFatSector(std::uint32_t sector, TOleCycleDetector& detector);
    bool CoversFile() const;

    const TOle2Header& FHeader;
    TStream* FStream;
    std::uint32_t FWalkStart = 0;
    std::int64_t FWalkSteps = -1;
    std::uint32_t FWalkReached = 0;
};

class TOle2MiniFAT : public TOle2SectorTable {
public:
    TOle2MiniFAT(const TOle2Header& header, TStream* stream, const TOle2FAT& fat);
    void Load();
    std::uint32_t WalkChain(std::uint32_t start, std::int64_t steps);

private:
    const TOle2Header& FHeader;
    TStream* FStream;
    const TOle2FAT& FFat;
    std::uint32_t FWalkStart = 0;
    std::int64_t FWalkSteps = -1;
    std::uint32_t FWalkReached = 0;
};

// Reads one table or directory sector: at least one byte must come; a sector the file cuts
// short is filled up with fill.
void ReadTableSector(const TOle2Header& header, TStream& stream, std::uint32_t sector, TBytes& buffer,
                     std::uint8_t fill);

}  // namespace xls
