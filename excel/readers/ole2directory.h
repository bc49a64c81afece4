#pragma once
// Directory entries of a compound file: the raw 128 bytes of one entry, and the nodes of
// the directory tree read for a search by path.

#include "excel/model/stream.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace xls {

class TOle2Directory {
public:
    static constexpr int kEntryBytes = 128;

    explicit TOle2Directory(const std::uint8_t* raw);

    QString Name() const;
    int ObjectType() const { return FRaw[66]; }
    int Colour() const { return FRaw[67]; }
    std::int32_t LeftSibling() const { return I32(68); }
    std::int32_t RightSibling() const { return I32(72); }
    std::int32_t Child() const { return I32(76); }
    std::uint32_t StartSector() const { return static_cast<std::uint32_t>(I32(116)); }
    std::int64_t StreamSize() const { return FStreamSize; }
    const std::uint8_t* Raw() const { return FRaw.data(); }

    // Names are equal with the same length and characters, ASCII letters in either case.
    static bool SameName(const QString& a, const QString& b);
    // The entry name stored at raw, decoded with its byte length.
    static QString DecodeName(const std::uint8_t* raw);

private:
    std::int32_t I32(int offset) const;

    std::array<std::uint8_t, kEntryBytes> FRaw{};
    std::int64_t FStreamSize = 0;
};

struct TOneDirEntry {
    QString Name;
    std::int32_t Left = -1;
    std::int32_t Right = -1;
    std::int32_t Child = -1;
    bool Visited = false;
    int Colour = 0;
    int ObjectType = 0;
    std::unique_ptr<TOle2Directory> Copy;
};

// The directory's nodes in directory order.
class TDirEntryList {
public:
    TDirEntryList() { FItems.reserve(4); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TOneDirEntry* GetItem(int index) const;
    void Add(std::unique_ptr<TOneDirEntry> item) { FItems.push_back(std::move(item)); }

private:
    std::vector<std::unique_ptr<TOneDirEntry>> FItems;
};

}  // namespace xls
