#pragma once
// The cells of one sheet: one entry per row (created up to the highest row touched; rows in
// between cost one empty pointer, and none while the rows came one after another), each holding
// its cells sorted by column and its ROW record.
// A cell is a column/XF word plus either an inline RK number or a reference to its record, so
// plain numbers cost no object, blank cells share one record and text cells share their entry of
// the shared string table.

#include "excel/model/baserecord.h"
#include "excel/model/rowrecords.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace xls {

class TSheetComments;

class TColInfoList;
class TSheetGlobals;
class TWorkbookGlobals;
class TXlsFile;
class TSSTEntry;
class TFormulaRecord;

inline constexpr std::int32_t MaxRowIndex = 1048575;
inline constexpr std::int32_t MaxColIndex = 16383;

// Twelve bytes, four-aligned: a row of a million-row sheet holds its cells in the row entry,
// and every byte of a cell is a megabyte there. A number is kept in the cell itself, as its RK
// word when that holds it exactly and as the double otherwise, so numbers cost no record.
#pragma pack(push, 4)
struct TCell {
  static constexpr std::uint32_t kInlineFlag = 0x80000000u;
  static constexpr std::uint32_t kDoubleFlag = 0x40000000u;

  std::uint32_t ColXF = 0;  // bits 0-15 XF, 16-29 column, 30 the inline number is a double, 31 inline
  union {
    TBaseRecord* Record = nullptr;
    std::uint32_t Rk;  // the RK word of an inline RK cell
    double Number;     // the value of an inline double cell
  };

  // Takes the record over: an RK or NUMBER record goes inline and is freed at once. The column
  // is taken modulo 16,384 and the XF modulo 65,536; callers check their ranges first.
  static TCell Make(std::int32_t column, std::int32_t xf, TBaseRecord* record);
  static TCell MakeInline(std::int32_t column, std::int32_t xf, std::uint32_t rk);
  // An inline number: its RK word when that gives the value back exactly, else the double.
  static TCell MakeNumber(std::int32_t column, std::int32_t xf, double value);
  static TCell MakeBlank(std::int32_t column, std::int32_t xf);

  // An inline number (RK word or double); such a cell has no record.
  bool IsInline() const { return (ColXF & kInlineFlag) != 0; }
  double InlineNumber() const { return (ColXF & kDoubleFlag) != 0 ? Number : RKToDouble(Rk); }
  std::int32_t GetCol() const { return static_cast<std::int32_t>((ColXF >> 16) & 0x3FFF); }
  std::int32_t GetXF() const { return static_cast<std::int32_t>(ColXF & 0xFFFF); }
  TBaseRecord* GetRecord() const { return IsInline() ? nullptr : Record; }
  TFormulaRecord* GetFormulaRecord() const;
  TSSTEntry* GetSSTEntry() const;
  bool HasContent() const { return IsInline() || Record != nullptr; }
  bool IsVoid() const { return !HasContent(); }
  bool IsBlank() const;
  // A cell that shows something: not void and not a blank.
  bool HasValue() const { return HasContent() && !IsBlank(); }
  void Clear() { *this = TCell(); }
  TCellValue GetValue(const IRichTextFonts* fonts) const;
  void ReleaseRecord();
  TCell CloneFor(const TSheetInfo* target) const;
};
#pragma pack(pop)
static_assert(sizeof(TCell) == 12);

// The cell array of one row: a few cells are kept in the row entry itself, so the rows of a
// statement (a handful of columns each) cost no allocation of their own.
class TCellArray {
 public:
  static constexpr std::size_t kInline = 6;
  TCellArray() = default;
  ~TCellArray() { release(); }
  TCellArray(const TCellArray&) = delete;
  TCellArray& operator=(const TCellArray&) = delete;

  std::size_t size() const { return FWord & kCountMask; }
  std::size_t capacity() const { return on_heap() ? heap_capacity() : kInline; }
  bool empty() const { return size() == 0; }
  TCell* begin() { return data(); }
  TCell* end() { return data() + size(); }
  const TCell* begin() const { return data(); }
  const TCell* end() const { return data() + size(); }
  TCell& operator[](std::size_t i) { return data()[i]; }
  const TCell& operator[](std::size_t i) const { return data()[i]; }
  TCell& back() { return data()[size() - 1]; }
  const TCell& back() const { return data()[size() - 1]; }
  void reserve(std::size_t n);
  void push_back(const TCell& cell);
  // Appends a cell to an unmarked array whose cells all lie left of it, where room is left;
  // false, changing nothing, otherwise.
  bool append_in_order(const TCell& cell) {
    const std::size_t n = size();
    if (marked() || n == capacity() || (n > 0 && back().GetCol() >= cell.GetCol())) return false;
    data()[n] = cell;
    set_size(n + 1);
    return true;
  }
  void insert(std::size_t index, const TCell& cell);
  void erase(std::size_t index);
  void resize_down(std::size_t n) {
    if (n < size()) set_size(n);
  }
  void shrink_to_fit();
  // Empties the array and gives back its memory; the mark is cleared.
  void release();
  // One bit the owner keeps with the array (the row's cells wait to be sorted), so that a
  // row entry of a big sheet carries no padding for a flag of its own.
  bool marked() const { return (FWord & kMarkBit) != 0; }
  void set_marked(bool mark) { FWord = mark ? FWord | kMarkBit : FWord & ~kMarkBit; }

  // A row holds at most this many cells (see reserve).
  static constexpr std::size_t kMaxCount = (std::size_t{1} << 30) - 1;

 private:
  static constexpr std::uint32_t kCountMask = (1u << 30) - 1;
  static constexpr std::uint32_t kHeapBit = 1u << 30;
  static constexpr std::uint32_t kMarkBit = 1u << 31;
  // Where the cells stand in a block of their own, the inline room holds the block's address
  // and, after it, its capacity.
  static constexpr std::size_t kCapacityAt = sizeof(TCell*);
  bool on_heap() const { return (FWord & kHeapBit) != 0; }
  TCell* inline_cells() { return reinterpret_cast<TCell*>(FStorage); }
  const TCell* inline_cells() const { return reinterpret_cast<const TCell*>(FStorage); }
  TCell* heap() const {
    TCell* block;
    std::memcpy(&block, FStorage, sizeof block);
    return block;
  }
  std::size_t heap_capacity() const {
    std::uint32_t n;
    std::memcpy(&n, FStorage + kCapacityAt, sizeof n);
    return n;
  }
  void set_heap(TCell* block, std::size_t capacity) {
    const auto n = static_cast<std::uint32_t>(capacity);
    std::memcpy(FStorage, &block, sizeof block);
    std::memcpy(FStorage + kCapacityAt, &n, sizeof n);
    FWord |= kHeapBit;
  }
  void set_size(std::size_t n) { FWord = (FWord & ~kCountMask) | static_cast<std::uint32_t>(n); }
  TCell* data() { return on_heap() ? heap() : inline_cells(); }
  const TCell* data() const { return on_heap() ? heap() : inline_cells(); }

  // The inline cells, or the address and capacity of the cells' own block, which take their
  // place in a row of more cells than they hold. Four-aligned, as the cells are, so that a
  // row entry of a big sheet is a multiple of four bytes, not of eight.
  alignas(TCell) unsigned char FStorage[kInline * sizeof(TCell)];
  // The count (bits 0-29), whether the cells have a block of their own (bit 30) and the mark
  // (bit 31): one word beside the cells.
  std::uint32_t FWord = 0;
};

// The cells of one row, strictly ascending by column once the row is settled. Cells that
// arrive out of column order are appended and sorted when the row is settled, so a row filled
// from right to left costs n log n, not n squared.
class TBaseRowColRecordList {
 public:
  explicit TBaseRowColRecordList(std::int32_t capacity = 0);
  // Not virtual: the entries are made and destroyed as TCellAndRowRecordList, and a pointer to
  // a table of virtual functions would cost every row of a big sheet eight bytes.
  ~TBaseRowColRecordList();
  TBaseRowColRecordList(const TBaseRowColRecordList&) = delete;
  TBaseRowColRecordList& operator=(const TBaseRowColRecordList&) = delete;

  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  bool HasCells() const { return !FItems.empty(); }
  // Settles the row first. index is the cell's position, or the insertion position when absent.
  bool Find(std::int32_t column, std::int32_t& index) const;
  // A later cell for an occupied column replaces the earlier one (its record is released).
  void AddOrReplace(const TCell& cell);
  // The cell appended where it is the row's new last one and room is left; false otherwise.
  bool AppendInOrder(const TCell& cell) { return FItems.append_in_order(cell); }
  void InsertAt(std::int32_t index, const TCell& cell);
  void ReplaceAt(std::int32_t index, const TCell& cell);
  void DeleteAt(std::int32_t index);
  TCell ExtractAt(std::int32_t index);
  void ClearCells();
  const TCell& GetCell(std::int32_t index) const;
  // A cell of a row settled before (by Find, say), without the check of GetCell: index lies
  // within 0..Count()-1.
  const TCell& SettledCell(std::int32_t index) const { return FItems[static_cast<std::size_t>(index)]; }
  void SetCell(std::int32_t index, const TCell& cell);
  std::int32_t AppendCell(const TCell& cell);
  std::int32_t Capacity() const { return static_cast<std::int32_t>(FItems.capacity()); }
  void SetCapacity(std::int32_t n);
  // Settles the row and gives back the spare capacity.
  void TrimCells();
  // Sorts cells that arrived out of order; of two cells for one column the later one stays.
  void Settle() const;
  void CopyCellsFrom(const TBaseRowColRecordList* source, const TSheetInfo* target);
  // The cell with the highest column, settled; null for an empty row.
  const TCell* LastCell() const;

 private:
  // Its mark: cells arrived out of column order and wait for Settle.
  mutable TCellArray FItems;
};

class TCellAndRowRecordList final : public TBaseRowColRecordList {
 public:
  using TBaseRowColRecordList::TBaseRowColRecordList;
  bool HasCells() const { return TBaseRowColRecordList::HasCells() || HasRowRecord(); }

  bool HasRowRecord() const { return (FRowFlags & kRowPresent) != 0; }
  // The row's ROW record, none for a row without one.
  std::optional<TRowRecord> GetRowRecord() const;
  // Replaces the row's ROW record.
  void SetRowRecord(const TRowRecord& record);
  void ResetRowRecord() { FRowFlags = 0; }

 private:
  static constexpr std::uint8_t kRowPresent = 0x80;
  // The ROW record's fields, kept in the entry itself: nearly every row has one, and a row
  // costs neither an allocation nor the record object's own size for it. The XF is 0..65535
  // as the record keeps it; the flags use bits 0-2, so bit 7 tells a row with a record.
  std::uint16_t FRowXF = 0;
  std::uint16_t FRowHeight = 0;
  std::uint16_t FRowReserved2 = 0;
  std::uint8_t FRowOptions = 0;
  std::uint8_t FRowFlags = 0;
};
// Six inline cells, their word and the ROW record's fields: 84 bytes a row of a big sheet.
static_assert(sizeof(TCellAndRowRecordList) == 84);

// A block of row entries that never moves, made one entry at a time as rows arrive. Blocks of
// many entries stand on large pages, so that filling the rows of a big sheet costs few page
// faults.
class TRowEntryBlock {
 public:
  explicit TRowEntryBlock(std::size_t capacity);
  ~TRowEntryBlock();
  TRowEntryBlock(const TRowEntryBlock&) = delete;
  TRowEntryBlock& operator=(const TRowEntryBlock&) = delete;

  std::size_t Capacity() const { return FCapacity; }
  // The next entry, made now; the caller keeps within the capacity.
  TCellAndRowRecordList* Emplace();
  // An entry made before.
  TCellAndRowRecordList* At(std::size_t index) const { return FEntries + index; }

 private:
  TCellAndRowRecordList* FEntries;
  std::size_t FCapacity;
  std::size_t FCount = 0;
  bool FLarge;
};

class TCellList {
 public:
  TCellList(TWorkbookGlobals* globals, bool isMacroSheet, TSheetGlobals* sheetGlobals, TColInfoList* colInfo);
  ~TCellList();
  TCellList(const TCellList&) = delete;
  TCellList& operator=(const TCellList&) = delete;

  // Number of row entries: the highest row touched + 1.
  std::int32_t RowCount() const {
    return static_cast<std::int32_t>(FDense ? FDenseFirst + FDenseRows : FRows.size());
  }
  // The entry of a row, null for a row without one (inside or beyond the entries).
  const TCellAndRowRecordList* RowAt(std::int32_t row) const {
    if (row < 0 || row >= RowCount()) return nullptr;
    const auto r = static_cast<std::size_t>(row);
    if (!FDense) return FRows[r];
    if (r + 1 == FDenseFirst + FDenseRows) return FDenseLast;
    return r < FDenseFirst ? nullptr : PoolEntry(r - FDenseFirst);
  }
  TCellAndRowRecordList* RowAt(std::int32_t row) {
    return const_cast<TCellAndRowRecordList*>(std::as_const(*this).RowAt(row));
  }
  // "Index out of bounds" outside 0..RowCount-1; an entry is made for a row inside that has none.
  TCellAndRowRecordList& GetRowEntry(std::int32_t row);
  std::int32_t ColCountInRow(std::int32_t row) const;
  std::int32_t PrevRowCellCount(std::int32_t row) const;

  // Stores a cell; a row outside 0..1,048,575 releases the cell's record and raises adapter
  // error 37. The store owns the cell's record afterwards.
  void AddRecord(const TCell& cell, std::int32_t row) {
    // A load's cells arrive one after another in the last row, each right of the one before.
    if (row == FLastRow && FDense && FDenseLast && static_cast<std::size_t>(row) + 1 == FDenseFirst + FDenseRows &&
        FDenseLast->AppendInOrder(cell))
      return;
    AddRecordAnywhere(cell, row);
  }
  // As AddRecord; with keepFormula, a cell that lands on a formula cell gives the formula its
  // value as the cached result instead of replacing it.
  void AddRecordAt(const TCell& cell, std::int32_t row, bool keepFormula);
  // The first ROW record of a row wins; a later one is freed. Rows are checked as above.
  void SetRowRecord(std::int32_t row, std::unique_ptr<TRowRecord> record);
  void SetRowRecord(std::int32_t row, const TRowRecord& record);
  bool HasRowRecord(std::int32_t row) const;
  // A copy of the row's ROW record; none for a row without one.
  std::optional<TRowRecord> GetRowRecord(std::int32_t row) const;
  // Replaces the ROW record of a row (one is made for a row without it first).
  void ReplaceRowRecord(std::int32_t row, const TRowRecord& record);
  std::int32_t DefaultRowHeight() const;
  std::unique_ptr<TRowRecord> NewDefaultRowRecord() const;
  void EnsureRowRecord(std::int32_t row);
  // End of loading: rows with cells get a ROW record; default ROW records without cells are
  // dropped from the end, unless a note stands in their row.
  void NormalizeRows(std::int32_t defaultHeight, std::int32_t defaultRowOptions,
                     const TSheetComments* comments = nullptr);
  // Highest column with a stored cell + 1 (blank cells count); 0 without cells.
  std::int32_t GetColCount() const;
  // Highest row and column with a cell that shows something, 1-based; 0 when none.
  void GetValueExtent(std::int32_t& lastRow, std::int32_t& lastCol) const;
  // The last column (1-based) holding a value in a row; 0 for a row without one.
  std::int32_t LastValueColumn(std::int32_t row) const;
  // The last column (1-based) of the widest row that holds two values or more; 0 when no row
  // does. A lone value far to the right of a table does not count.
  std::int32_t TableWidth() const;
  // By column (index < 0) or by position in the row; adapter errors 37 and 38 for bad arguments.
  TCellValue GetCellValue(std::int32_t row, std::int32_t column, std::int32_t index, std::int32_t& xf) const;
  std::int32_t GetCellXF(std::int32_t row, std::int32_t column, std::int32_t index) const;
  void Clear();
  // Moves every row entry of source into this store, as when the sheets of a second workbook
  // move into a new one, and leaves source without rows. Each row keeps its number: into an
  // empty store (the case of a new workbook) the entries move as they are; where this store
  // already has an entry for a row, the source's cells join it (a source cell replaces one in
  // the same column) and its ROW record is taken only when the row has none. Adapter error 0
  // for a store moved into itself.
  void TakeRowsFrom(TCellList& source);
  // Copies every row of source into the same row of this store: cells by their records' own
  // copy (a text cell is one more reference to the same shared string, blank cells share the
  // blank record) and the ROW records. Adapter error 0 for a store copied onto itself.
  void CopyRowsFrom(const TCellList& source);

  TWorkbookGlobals* Globals() const { return FGlobals; }
  // The workbook interface that owns the globals; none for a store without them.
  TXlsFile* GetFile() const;
  bool IsMacroSheet() const { return FIsMacroSheet; }

 private:
  TCellAndRowRecordList& EntryForWrite(std::int32_t row);
  void AddRecordAnywhere(const TCell& cell, std::int32_t row);
  void SettleLastRow();
  // A new entry from the pool.
  TCellAndRowRecordList* NewEntry();
  // The entry made number-th (from 0) while the store is dense.
  TCellAndRowRecordList* PoolEntry(std::size_t number) const {
    if (number >= kSmallPoolEntries) {
      const std::size_t rest = number - kSmallPoolEntries;
      return FPool[kSmallPoolBlocks + rest / kLargePoolChunk]->At(rest % kLargePoolChunk);
    }
    const std::size_t block = static_cast<std::size_t>(std::bit_width(number / kFirstPoolChunk + 1)) - 1;
    return FPool[block]->At(number - kFirstPoolChunk * ((std::size_t{1} << block) - 1));
  }
  // Leaves the dense form: each row's entry is written out in FRows.
  void Spread();

  TWorkbookGlobals* FGlobals;
  TColInfoList* FColInfo;
  TSheetGlobals* FSheetGlobals;
  bool FIsMacroSheet;
  std::int32_t FLastRow = -1;
  // Entry i of row i, null for a row nothing landed in. The entries live in FPool, which never
  // moves them, so a sheet of many rows costs no allocation per row entry. The blocks start
  // small and double: a sheet of a few rows, or one without cells, costs a few entries.
  std::vector<TCellAndRowRecordList*> FRows;
  // Dense: rows FDenseFirst to FDenseFirst + FDenseRows - 1 each have an entry, the n-th of
  // them the n-th the pool made, rows above have none, and FRows is empty. A sheet filled row
  // after row, as spreadsheet programs save them, needs no pointer for each of its rows so. A
  // row out of that order spreads the store: from then on FRows holds the entries.
  bool FDense = true;
  std::size_t FDenseFirst = 0;
  std::size_t FDenseRows = 0;
  // The entry of the last of those rows, which the cells of a load land in one after another.
  TCellAndRowRecordList* FDenseLast = nullptr;
  std::size_t FPoolCount = 0;  // entries made
  static constexpr std::size_t kFirstPoolChunk = 4;  // entries
  static constexpr std::size_t kPoolChunk = 1024;    // entries, the largest block of the small ones
  // Entries of each block after the small ones: 4 MB, two large pages.
  static constexpr std::size_t kLargePoolChunk = (std::size_t{4} << 20) / sizeof(TCellAndRowRecordList);
  // The small blocks, 4, 8, ... 1024 entries, and the entries they hold together.
  static constexpr std::size_t kSmallPoolBlocks = 9;
  static constexpr std::size_t kSmallPoolEntries = kFirstPoolChunk * ((std::size_t{1} << kSmallPoolBlocks) - 1);
  static_assert(kFirstPoolChunk << (kSmallPoolBlocks - 1) == kPoolChunk);
  std::vector<std::unique_ptr<TRowEntryBlock>> FPool;
  std::size_t FPoolUsed = 0;      // entries used of the last block
  std::size_t FPoolCapacity = 0;  // entries of the last block
};

}  // namespace xls
