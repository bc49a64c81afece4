#pragma once
// The shared string table: every text cell of a loaded workbook refers to one entry, which is
// itself the cell's record and counts the cells that refer to it. Equal texts (same text, same
// flags, same runs, same phonetic data) share one entry, found by hash.

#include "excel/model/baserecord.h"
#include "excel/model/bytes.h"
#include "excel/model/richstring.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace xls {

class TSSTEntry final : public TCellRecord {
 public:
  static constexpr std::int32_t kRecordId = 0x00FD;
  // Option flags as BIFF8 strings keep them: bit 0 16-bit characters, bit 2 phonetic data,
  // bit 3 rich-text runs. Run bytes are BIFF8 run entries (first character, font index).
  TSSTEntry(const QString& text, std::uint8_t optionFlags, TBytes runBytes = {}, TBytes phoneticBytes = {});
  ~TSSTEntry() override;
  TSSTEntry(const TSSTEntry&) = delete;
  TSSTEntry& operator=(const TSSTEntry&) = delete;
  // A text as the loaders add it: compressed unless a character needs 16 bits. Its units are
  // kept in the entry's own block, one allocation for both.
  static std::unique_ptr<TSSTEntry> FromText(const QString& text, TBytes runBytes = {});

  // Entries are made and freed with the global functions; FromText asks for room for the units
  // after the entry.
  struct TUnitsRoom {
    std::size_t Bytes;
  };
  static void* operator new(std::size_t size) { return ::operator new(size); }
  static void* operator new(std::size_t size, TUnitsRoom room) { return ::operator new(size + room.Bytes); }
  static void operator delete(void* block) { ::operator delete(block); }
  static void operator delete(void* block, TUnitsRoom) { ::operator delete(block); }

  // A copy for another sheet is one more reference to the same entry; a release one less. The
  // table owns the entry either way.
  TBaseRecord* CloneFor(const TSheetInfo*) const override;
  void FreeRecord() override { --Refs; }
  std::int32_t RecordId() const override { return kRecordId; }
  TCellValue ReadValue(const IRichTextFonts* fonts) const override;
  TCellNumber ReadNumber() const override { return {FLength == 0 ? 0.0 : 1.0, 3, 255}; }

  QString Text() const;
  std::uint8_t OptionFlags() const { return FOptionFlags; }
  std::int32_t Hash() const { return FHash; }
  bool HasRuns() const { return (FOptionFlags & 8) != 0 && FExtra && !FExtra->Runs.empty(); }
  // The phonetic block as the file gave it; empty without one.
  TBytes PhoneticBytes() const { return FExtra ? FExtra->Phonetic : TBytes(); }
  bool SameString(const TSSTEntry& other) const;

 private:
  // Beside the reference count, so that an entry of a million-string table fills no padding.
  std::int32_t FHash;

 public:
  std::int32_t Refs = 0;

 private:
  // A workbook may hold a million strings, each of a few dozen characters: the entry keeps
  // its text as one block of units, a byte each while every character fits in eight bits,
  // and the runs and phonetic data, which few strings have, apart.
  struct TExtra {
    TBytes Runs;
    TBytes Phonetic;
  };
  TSSTEntry(const QString& text, std::uint8_t optionFlags, TBytes runBytes, TUnitsRoom room);
  void StoreUnits(const QString& text, std::uint8_t* units);
  std::uint8_t* RoomAfter() { return reinterpret_cast<std::uint8_t*>(this + 1); }

  // The units: a block of their own, or the room after the entry in the entry's block.
  std::uint8_t* FUnits = nullptr;
  std::unique_ptr<TExtra> FExtra;
  std::int32_t FLength = 0;
  std::uint8_t FOptionFlags;
  bool FWide = false;
};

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
  void AddLoadedEntry(std::unique_ptr<TSSTEntry> entry);
  // The entry of a file index, with one more reference: adapter error 4 beyond the strings
  // read, "Index out of bounds" for a negative index.
  TSSTEntry* UseEntry(std::int64_t index);
  // A text given by value (inline strings, LABEL cells): an equal entry gets one more
  // reference, otherwise a new entry with one reference is added.
  TSSTEntry* AddString(const QString& text, TBytes runBytes = {});
  TSSTEntry* AddRichString(const TRichString& text, IRichTextFonts* fonts);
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
  // The entry equal to entry, which is then freed, or entry itself, now owned by the table.
  TSSTEntry* Intern(std::unique_ptr<TSSTEntry> entry);
  // The slot of an entry equal to entry, or the empty slot where it would go.
  std::size_t SlotOf(const TSSTEntry& entry) const;
  void Grow(std::size_t atLeast);

  // The entries by text: an open-addressed table at most half full, a slot a pointer, which a
  // million strings need far less memory for than a node each.
  std::vector<TSSTEntry*> FSlots;
  std::size_t FCount = 0;
  // Entries still referred to that an equal entry of a table taken over replaced: owned, but
  // no longer found by text.
  std::vector<TSSTEntry*> FDetached;
  std::vector<TSSTEntry*> FLoadIndex;
  std::vector<QString> FPreserved;
};

}  // namespace xls
