#pragma once
// The shared string table: every text cell of a loaded workbook refers to one entry, which is
// itself the cell's record and counts the cells that refer to it. Equal texts (same text, same
// flags, same runs, same phonetic data) share one entry, found by hash.

#include "excel/model/baserecord.h"
#include "excel/model/bytes.h"
#include "excel/model/richstring.h"

#include <QString>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace xls {

class TSST;

class TSSTEntry final : public TCellRecord {
 public:
  static constexpr std::int32_t kRecordId = 0x00FD;
  ~TSSTEntry() override;
  TSSTEntry(const TSSTEntry&) = delete;
  TSSTEntry& operator=(const TSSTEntry&) = delete;
  // A text as the loaders add it: compressed unless a character needs 16 bits. Its units are
  // kept in the entry's own block, one allocation for both. Entries of a table stand in the
  // table's blocks; one made here is handed to a table, which keeps a copy.
  static std::unique_ptr<TSSTEntry> FromText(const QString& text, TBytes runBytes = {});
  // Option flags as BIFF8 strings keep them: bit 0 16-bit characters, bit 2 phonetic data,
  // bit 3 rich-text runs. Run bytes are BIFF8 run entries (first character, font index).
  static std::unique_ptr<TSSTEntry> Create(const QString& text, std::uint8_t optionFlags, TBytes runBytes = {},
                                           TBytes phoneticBytes = {});

  // An entry made alone is one block: the entry, then the address of its runs and phonetic
  // data when it has any, then its units.
  static void operator delete(void* block) { ::operator delete(block); }

  // A copy for another sheet is one more reference to the same entry; a release one less. The
  // table owns the entry either way.
  TBaseRecord* CloneFor(const TSheetInfo*) const override;
  void FreeRecord() override { --Refs; }
  std::int32_t RecordId() const override { return kRecordId; }
  TCellValue ReadValue(const IRichTextFonts* fonts) const override;
  TCellNumber ReadNumber() const override { return {Length() == 0 ? 0.0 : 1.0, 3, 255}; }

  QString Text() const;
  // The text's units as the entry keeps them, a byte each (Latin-1) unless WideUnits: for a
  // writer that copies them without making a string.
  bool WideUnits() const { return FWide != 0; }
  const std::uint8_t* StoredUnits() const { return Units(); }
  std::int32_t TextLength() const { return Length(); }
  std::uint8_t OptionFlags() const { return static_cast<std::uint8_t>(FOptionFlags); }
  bool HasRuns() const { return (FOptionFlags & 8) != 0 && FHasExtra && !Extra()->Runs.empty(); }
  // The phonetic block as the file gave it; empty without one.
  TBytes PhoneticBytes() const { return FHasExtra ? Extra()->Phonetic : TBytes(); }
  bool SameString(const TSSTEntry& other) const;

 private:
  friend class TSST;
  // The runs and phonetic data, which few strings have, apart from the entry, and the length
  // of a text too long for the entry's own field.
  struct TExtra {
    TBytes Runs;
    TBytes Phonetic;
    std::int32_t Length = 0;
  };
  // The short length that says the length stands in the extra data.
  static constexpr std::uint32_t kLongLength = (1u << 22) - 1;
  static bool NeedsExtra(const QString& text, const TBytes& runBytes, const TBytes& phoneticBytes) {
    return !runBytes.empty() || !phoneticBytes.empty() || text.size() >= kLongLength;
  }
  // Bytes an entry of text needs with what follows it, a multiple of eight.
  static std::size_t BlockSize(const QString& text, bool wide, bool hasExtra);
  static bool NeedsWideCharacters(const QString& text);
  // Makes the entry in block, which has BlockSize bytes.
  static TSSTEntry* MakeIn(void* block, const QString& text, bool wide, std::uint8_t optionFlags, TBytes runBytes,
                           TBytes phoneticBytes);
  TSSTEntry(const QString& text, bool wide, std::uint8_t optionFlags, TBytes runBytes, TBytes phoneticBytes);
  static void* operator new(std::size_t, void* block) { return block; }
  std::uint8_t* RoomAfter() { return reinterpret_cast<std::uint8_t*>(this + 1); }
  const std::uint8_t* RoomAfter() const { return reinterpret_cast<const std::uint8_t*>(this + 1); }
  TExtra* Extra() const {
    TExtra* extra;
    std::memcpy(&extra, RoomAfter(), sizeof extra);
    return extra;
  }
  const std::uint8_t* Units() const { return RoomAfter() + (FHasExtra ? sizeof(TExtra*) : 0); }
  std::int32_t Length() const {
    return FShortLength == kLongLength ? Extra()->Length : static_cast<std::int32_t>(FShortLength);
  }
  std::size_t UnitBytes() const { return static_cast<std::size_t>(Length()) * (FWide ? 2 : 1); }
  // The bytes the entry takes in its table's block with what follows it, as BlockSize gave them.
  std::size_t StoredBytes() const {
    return (sizeof(TSSTEntry) + (FHasExtra ? sizeof(TExtra*) : 0) + UnitBytes() + 7) & ~std::size_t{7};
  }
  // The hash the table finds the entry by, of its units as stored.
  std::uint32_t UnitHash() const;

 public:
  // A workbook may hold a million strings, each of a few dozen characters: the entry is
  // 16 bytes before its units, a byte each while every character fits in eight bits.
  std::int32_t Refs = 0;

 private:
  // The length, up to four million characters; a longer text keeps it in the extra data.
  std::uint32_t FShortLength : 22 = 0;
  std::uint32_t FOptionFlags : 8;
  std::uint32_t FWide : 1 = 0;
  std::uint32_t FHasExtra : 1 = 0;
};
static_assert(sizeof(TSSTEntry) == 16);

class TSST {
 public:
  TSST();
  ~TSST();
  TSST(const TSST&) = delete;
  TSST& operator=(const TSST&) = delete;

  // Starts the file-order index of a load. The declared count only pre-sizes the tables, and
  // never beyond a bound, since a file may declare any number.
  void BeginLoading(std::int64_t declaredUniqueCount);
  // The next string of the file (the n-th si of sharedStrings.xml, the n-th SST string):
  // de-duplicated, and appended to the file-order index.
  void AddLoadedString(const QString& text, std::uint8_t optionFlags, TBytes runBytes = {},
                       TBytes phoneticBytes = {});
  // The same for a text as FromText makes it.
  void AddLoadedText(const QString& text, TBytes runBytes = {});
  // The same for an entry made alone, which is freed.
  void AddLoadedEntry(std::unique_ptr<TSSTEntry> entry);
  // The entry of a file index, with one more reference: adapter error 4 beyond the strings
  // read, "Index out of bounds" for a negative index.
  TSSTEntry* UseEntry(std::int64_t index);
  // A text given by value (inline strings, LABEL cells): an equal entry gets one more
  // reference, otherwise a new entry with one reference is added.
  TSSTEntry* AddString(const QString& text, TBytes runBytes = {});
  TSSTEntry* AddRichString(const TRichString& text, IRichTextFonts* fonts);
  // The file's own strings are all read: the index by text is given back until a text is
  // looked up or added again, when it is made anew from the entries. A workbook of a million
  // strings would otherwise hold 8 MB of it beside the rows its sheets load.
  void SetTextIndexAside();
  // Drops the file-order index; the entries stay.
  void EndLoading();
  // The other table's entries become this table's and the other is left empty, as when the
  // strings of a second workbook move in with its sheets. An entry of this table that cells
  // still refer to stays alive (cells of both workbooks keep their counts); one that no cell
  // refers to is freed.
  void TakeFrom(TSST& other);

  std::int32_t Count() const { return static_cast<std::int32_t>(FCount); }
  std::int32_t LoadedCount() const { return static_cast<std::int32_t>(FLoadIndex.size()); }
  // Preserved XML of sharedStrings.xml that no reader uses.
  void AddPreservedRecord(const QString& element) { FPreserved.push_back(element); }

 private:
  // An entry's place: the number of its block (from 1; 0 is no entry) and its offset there in
  // eights of bytes. A slot of four bytes, not a pointer, for each of a million strings.
  using THandle = std::uint32_t;
  static constexpr int kOffsetBits = 15;
  static constexpr std::size_t kBlockBytes = std::size_t{8} << kOffsetBits;  // 256 KB
  static constexpr std::size_t kMaxBlocks = std::size_t{1} << (32 - kOffsetBits);

  TSSTEntry* At(THandle handle) const {
    return reinterpret_cast<TSSTEntry*>(FBlocks[handle >> kOffsetBits].get() +
                                        (static_cast<std::size_t>(handle & ((1u << kOffsetBits) - 1)) << 3));
  }
  // Room for an entry of bytes (a multiple of eight) at the end of the blocks.
  THandle Allocate(std::size_t bytes);
  // Gives back the room of the entry Allocate made last.
  void Unallocate(THandle handle);
  // Makes an entry and interns it: the handle of an equal entry, or of the new one. Option
  // flags below 0 are those FromText gives the text.
  THandle Add(const QString& text, std::int32_t optionFlags, TBytes runBytes, TBytes phoneticBytes);
  // The slot of an entry equal to entry, or the empty slot where it would go.
  std::size_t SlotOf(const TSSTEntry& entry) const;
  void Grow(std::size_t atLeast);
  // Makes the index by text again where it was set aside.
  void RestoreTextIndex();
  // Calls f with the handle of every entry in the blocks, in their order. Valid while every
  // entry there is alive and found by text, as in a table set aside.
  template <class F>
  void ForEachStored(F f) const;
  // The slots of other's entries once its blocks follow this table's first blocks.
  static THandle Moved(THandle handle, std::size_t blocksBefore) {
    return handle == 0 ? 0 : handle + static_cast<THandle>((blocksBefore - 1) << kOffsetBits);
  }

  // The blocks the entries stand in, one after another; block 0 is none, so that handle 0 is
  // no entry. An entry longer than a block has a block of its own.
  std::vector<std::unique_ptr<std::uint8_t[]>> FBlocks;
  std::size_t FCurrent = 0;  // the block being filled
  std::size_t FUsed = 0;     // bytes used of it
  // The bytes used of each block, so that its entries can be walked one after another.
  std::vector<std::uint32_t> FBlockUsed;
  // The entries by text: an open-addressed table at most half full; empty while set aside.
  std::vector<THandle> FSlots;
  bool FTextIndexAside = false;
  // Entries of another table were taken over: the blocks may hold entries that are no longer
  // found by text or are gone, so the index is never set aside.
  bool FTookOver = false;
  std::size_t FCount = 0;
  // Entries still referred to that an equal entry of a table taken over replaced: owned, but
  // no longer found by text.
  std::vector<TSSTEntry*> FDetached;
  std::vector<THandle> FLoadIndex;
  std::vector<QString> FPreserved;
};

}  // namespace xls
