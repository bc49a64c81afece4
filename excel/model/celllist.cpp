/*
 * Keeps the cells of a sheet by row and column, with the row records beside them. A cell holds
 * either a number or a record it owns, and cells move as raw bytes, so releasing a record is an
 * explicit step. Cells out of column order are appended and mark their row, which is sorted when a
 * lookup, a trim or an ordered read settles it. Row entries live in pool blocks and keep their
 * addresses. While rows arrive without gaps an entry is found by number; otherwise the store
 * spreads into a table of pointers.
 */
#include "excel/model/celllist.h"

#include "excel/model/cellrecords.h"
#include "excel/model/engineerrors.h"
#include "excel/model/lists.h"
#include "excel/model/sheet.h"
#include "excel/model/sheetcomments.h"
#include "excel/model/sst.h"
#include "excel/model/workbookglobals.h"
#include "platform/largepages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

namespace xls {

// --- TCell -----------------------------------------------------------------------------

TCell TCell::Make(std::int32_t column, std::int32_t xf, TBaseRecord* record) {
  // Takes over the caller's reference to record. The column goes to bits 16 to 29 and the XF to
  // the low 16: column 3 with XF 21 gives 0x30015. A number that fits in the cell is copied out
  // and its record released; otherwise the cell keeps the record.
  TCell cell;
  cell.ColXF =
      ((static_cast<std::uint32_t>(column) & 0x3FFFu) << 16) | (static_cast<std::uint32_t>(xf) & 0xFFFFu);
  if (!record) return cell;
  const TBaseRowColRecord* rowCol = record->AsRowCol();
  if (rowCol) {
    const TRecordStorageKind kind = rowCol->StorageKind();
    if (kind == rskInlineRK) {
      cell.Rk = rowCol->InlineRK();
      cell.ColXF |= kInlineFlag;
      TBaseRecord::Release(record);
      return cell;
    }
    // The record id is what makes the static_cast below valid. The value is read before the
    // release, after which the record must not be touched.
    if (kind == rskByReference && record->RecordId() == TNumberRecord::kRecordId) {
      cell.Number = static_cast<const TNumberRecord*>(record)->Value;
      cell.ColXF |= kInlineFlag | kDoubleFlag;
      TBaseRecord::Release(record);
      return cell;
    }
  }
  cell.Record = record;
  return cell;
}

TCell TCell::MakeInline(std::int32_t column, std::int32_t xf, std::uint32_t rk) {
  TCell cell = Make(column, xf, nullptr);
  cell.ColXF |= kInlineFlag;
  cell.Rk = rk;
  return cell;
}

TCell TCell::MakeNumber(std::int32_t column, std::int32_t xf, double value) {
  // The RK form is tried first; a value without one is stored as a full double, and kDoubleFlag
  // tells the two apart.
  std::uint32_t rk = 0;
  if (DoubleToRK(value, rk)) return MakeInline(column, xf, rk);
  TCell cell = Make(column, xf, nullptr);
  cell.ColXF |= kInlineFlag | kDoubleFlag;
  cell.Number = value;
  return cell;
}


TCell TCell::MakeBlank(std::int32_t column, std::int32_t xf) { return Make(column, xf, SharedBlankRecord()); }

TFormulaRecord* TCell::GetFormulaRecord() const { return dynamic_cast<TFormulaRecord*>(GetRecord()); }

TSSTEntry* TCell::GetSSTEntry() const { return dynamic_cast<TSSTEntry*>(GetRecord()); }

// Blank is told by identity with the shared record that MakeBlank passes in, not by the record's
// type.
bool TCell::IsBlank() const { return !IsInline() && Record == SharedBlankRecord(); }

TCellValue TCell::GetValue(const IRichTextFonts* fonts) const {
  if (IsInline()) return TCellValue::FromNumber(InlineNumber());
  if (const TCellRecord* cell = Record ? Record->AsCell() : nullptr) return cell->ReadValue(fonts);
  return TCellValue::Empty();
}

void TCell::ReleaseRecord() {
  if (!IsInline()) TBaseRecord::Release(Record);
  Record = nullptr;
}

TCell TCell::CloneFor(const TSheetInfo* target) const {
  TCell copy = *this;
  if (!IsInline()) copy.Record = TBaseRecord::CopyTo(Record, target);
  return copy;
}

// --- TCellArray ---------------------------------------------------------------------------

void TCellArray::reserve(std::size_t n) {
  if (n <= capacity()) return;
  // The count is 30 bits wide, beside the flags of its word.
  if (n > kMaxCount) throw std::bad_alloc();
  auto* grown = static_cast<TCell*>(std::malloc(n * sizeof(TCell)));
  if (!grown) throw std::bad_alloc();
  // Ownership of the records moves with the bytes, so nothing is released here. The old block is
  // freed after the copy, and a failed allocation leaves the array as it was.
  std::memcpy(static_cast<void*>(grown), data(), size() * sizeof(TCell));
  if (on_heap()) std::free(heap());
  set_heap(grown, n);
}

void TCellArray::push_back(const TCell& cell) {
  const std::size_t n = size();
  if (n == capacity()) reserve(static_cast<std::size_t>(GrowCapacity(static_cast<std::int64_t>(n))));
  data()[n] = cell;
  set_size(n + 1);
}

void TCellArray::insert(std::size_t index, const TCell& cell) {
  const std::size_t n = size();
  if (n == capacity()) reserve(static_cast<std::size_t>(GrowCapacity(static_cast<std::int64_t>(n))));
  TCell* cells = data();
  std::memmove(static_cast<void*>(cells + index + 1), cells + index, (n - index) * sizeof(TCell));
  cells[index] = cell;
  set_size(n + 1);
}

void TCellArray::erase(std::size_t index) {
  const std::size_t n = size();
  TCell* cells = data();
  // The caller must have released or taken over the cell's record, since its bytes are simply
  // overwritten. The index must be below the size, or the unsigned count wraps.
  std::memmove(static_cast<void*>(cells + index), cells + index + 1, (n - index - 1) * sizeof(TCell));
  set_size(n - 1);
}

void TCellArray::shrink_to_fit() {
  const std::size_t n = size();
  if (!on_heap() || n == heap_capacity()) return;
  TCell* block = heap();
  // A row that fits goes back into the inline storage. This also covers n = 0, so the realloc
  // below is not asked for zero bytes.
  if (n <= kInline) {
    std::memcpy(static_cast<void*>(FStorage), block, n * sizeof(TCell));
    std::free(block);
    FWord &= ~kHeapBit;
    return;
  }
  auto* shrunk = static_cast<TCell*>(std::realloc(block, n * sizeof(TCell)));
  // A failed realloc leaves the old block valid, so the array just keeps its larger capacity.
  if (shrunk) set_heap(shrunk, n);
}

void TCellArray::release() {
  if (on_heap()) std::free(heap());
  FWord = 0;
}

// --- TBaseRowColRecordList ---------------------------------------------------------------

TBaseRowColRecordList::TBaseRowColRecordList(std::int32_t capacity) {
  if (capacity > 0) FItems.reserve(static_cast<std::size_t>(capacity));
}

TBaseRowColRecordList::~TBaseRowColRecordList() {
  for (TCell& c : FItems) c.ReleaseRecord();
}

// Const because reads such as Find and GetCell trigger it; an unmarked row returns at once.
// Columns 1, 3, 2, 3 sort to 1, 2, 3, 3; the first 3 is released and three cells remain.
void TBaseRowColRecordList::Settle() const {
  if (!FItems.marked()) return;
  FItems.set_marked(false);
  // The sort must be stable: equal columns have to keep their arrival order for the later cell to
  // win.
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const TCell& a, const TCell& b) { return a.GetCol() < b.GetCol(); });
  // Of the cells of one column the one that arrived last is the last of its run.
  std::size_t out = 0;
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    if (i + 1 < FItems.size() && FItems[i + 1].GetCol() == FItems[i].GetCol()) {
      FItems[i].ReleaseRecord();
      continue;
    }
    FItems[out++] = FItems[i];
  }
  FItems.resize_down(out);
}

// Searches by jumping the distance between columns. With columns 0, 1, 5, 6 and 5 wanted, probe is
// cut from 5 to 3, sees 6, moves back 1 and finds index 2. If the column is missing, index is the
// place to insert it, 0 for an empty row.
bool TBaseRowColRecordList::Find(std::int32_t column, std::int32_t& index) const {
  Settle();
  std::int32_t lo = 0;
  std::int32_t hi = Count() - 1;
  std::int32_t probe = column;
  // Columns strictly increase, so a row without gaps finds a column at its own index.
  while (true) {
    if (probe > hi) probe = hi;
    if (probe < lo) probe = lo;
    if (lo > hi) {
      index = probe;
      return false;
    }
    const std::int32_t c = FItems[static_cast<std::size_t>(probe)].GetCol();
    if (c == column) {
      index = probe;
      return true;
    }
    if (column < c)
      hi = probe - 1;
    else
      lo = probe + 1;
    // Columns rise by at least one per index, so the wanted cell is no further away than this
    // difference.
    probe += column - c;
  }
}

// Takes over the cell's record. Cells in rising columns are plain appends. Once the row is marked,
// later cells are appended without comparing columns, and Settle picks the winner.
void TBaseRowColRecordList::AddOrReplace(const TCell& cell) {
  const std::int32_t col = cell.GetCol();
  if (FItems.empty() || (!FItems.marked() && FItems.back().GetCol() < col)) {
    AppendCell(cell);
    return;
  }
  if (!FItems.marked() && FItems.back().GetCol() == col) {
    ReplaceAt(Count() - 1, cell);
    return;
  }
  // Out of column order: kept at the end until the row is settled.
  AppendCell(cell);
  FItems.set_marked(true);
}

// Settling first gives the index its meaning in column order. The cell's column is not compared
// with its neighbours, so the index should come from Find.
void TBaseRowColRecordList::InsertAt(std::int32_t index, const TCell& cell) {
  Settle();
  if (index < 0 || index > Count()) RaiseIndexOutOfBounds();
  FItems.insert(static_cast<std::size_t>(index), cell);
}

void TBaseRowColRecordList::ReplaceAt(std::int32_t index, const TCell& cell) {
  if (index < 0 || index >= Count()) RaiseIndexOutOfBounds();
  TCell& slot = FItems[static_cast<std::size_t>(index)];
  slot.ReleaseRecord();
  slot = cell;
}

void TBaseRowColRecordList::DeleteAt(std::int32_t index) {
  Settle();
  if (index < 0 || index >= Count()) RaiseIndexOutOfBounds();
  FItems[static_cast<std::size_t>(index)].ReleaseRecord();
  FItems.erase(static_cast<std::size_t>(index));
}

TCell TBaseRowColRecordList::ExtractAt(std::int32_t index) {
  Settle();
  if (index < 0 || index >= Count()) RaiseIndexOutOfBounds();
  TCell cell = FItems[static_cast<std::size_t>(index)];
  FItems.erase(static_cast<std::size_t>(index));
  return cell;
}

void TBaseRowColRecordList::ClearCells() {
  for (std::size_t i = FItems.size(); i-- > 0;) FItems[i].ReleaseRecord();
  FItems.release();
}

const TCell& TBaseRowColRecordList::GetCell(std::int32_t index) const {
  Settle();
  if (index < 0 || index >= Count()) RaiseIndexOutOfBounds();
  return FItems[static_cast<std::size_t>(index)];
}

// Unlike ReplaceAt, this does not release the old cell's record; AddRecordAt relies on that to put
// the same record back with another XF.
void TBaseRowColRecordList::SetCell(std::int32_t index, const TCell& cell) {
  Settle();
  if (index < 0 || index >= Count()) RaiseIndexOutOfBounds();
  FItems[static_cast<std::size_t>(index)] = cell;
}

std::int32_t TBaseRowColRecordList::AppendCell(const TCell& cell) {
  FItems.push_back(cell);
  return Count() - 1;
}

void TBaseRowColRecordList::SetCapacity(std::int32_t n) {
  if (n > Capacity()) FItems.reserve(static_cast<std::size_t>(n));
}

void TBaseRowColRecordList::TrimCells() {
  Settle();
  FItems.shrink_to_fit();
}

void TBaseRowColRecordList::CopyCellsFrom(const TBaseRowColRecordList* source, const TSheetInfo* target) {
  if (source == this) RaiseXlsAdapterError(0);
  if (!source) return;
  // Once settled, the source hands over its cells in column order, and replaced duplicates are not
  // cloned.
  source->Settle();
  SetCapacity(Capacity() + source->Count());
  for (const TCell& c : source->FItems) AddOrReplace(c.CloneFor(target));
}

const TCell* TBaseRowColRecordList::LastCell() const {
  Settle();
  return FItems.empty() ? nullptr : &FItems.back();
}

// --- TCellAndRowRecordList --------------------------------------------------------------

std::optional<TRowRecord> TCellAndRowRecordList::GetRowRecord() const {
  if (!HasRowRecord()) return std::nullopt;
  TRowRecord record;
  record.XF = FRowXF;
  record.Height = FRowHeight;
  record.Reserved2 = FRowReserved2;
  record.Options = FRowOptions;
  // kRowPresent is the store's own mark inside the flags byte; it is taken out here and put in by
  // SetRowRecord.
  record.Flags = static_cast<std::uint8_t>(FRowFlags & ~kRowPresent);
  return record;
}

void TCellAndRowRecordList::SetRowRecord(const TRowRecord& record) {
  FRowXF = static_cast<std::uint16_t>(record.XF);
  FRowHeight = record.Height;
  FRowReserved2 = record.Reserved2;
  FRowOptions = record.Options;
  FRowFlags = static_cast<std::uint8_t>((record.Flags & ~kRowPresent) | kRowPresent);
}

// --- TRowEntryBlock ------------------------------------------------------------------------

TRowEntryBlock::TRowEntryBlock(std::size_t capacity)
    : FCapacity(capacity), FLarge(capacity * sizeof(TCellAndRowRecordList) >= platform::kLargePageSize) {
  // This is raw memory; Emplace constructs the entries one at a time, and the destructor destroys
  // just those. FLarge also records which allocator must free the block.
  const std::size_t bytes = capacity * sizeof(TCellAndRowRecordList);
  void* memory = FLarge ? platform::AllocateLargeBlock(bytes)
                        : ::operator new(bytes, std::align_val_t(alignof(TCellAndRowRecordList)));
  if (!memory) throw std::bad_alloc();
  FEntries = static_cast<TCellAndRowRecordList*>(memory);
}

TRowEntryBlock::~TRowEntryBlock() {
  for (std::size_t i = 0; i < FCount; ++i) FEntries[i].~TCellAndRowRecordList();
  if (FLarge)
    platform::FreeLargeBlock(FEntries, FCapacity * sizeof(TCellAndRowRecordList));
  else
    ::operator delete(FEntries, std::align_val_t(alignof(TCellAndRowRecordList)));
}

TCellAndRowRecordList* TRowEntryBlock::Emplace() {
  // There is no check against FCapacity here: NewEntry keeps count and opens another block in
  // time.
  TCellAndRowRecordList* entry = new (FEntries + FCount) TCellAndRowRecordList();
  ++FCount;
  return entry;
}

// --- TCellList ----------------------------------------------------------------------------

TCellList::TCellList(TWorkbookGlobals* globals, bool isMacroSheet, TSheetGlobals* sheetGlobals,
                     TColInfoList* colInfo)
    : FGlobals(globals), FColInfo(colInfo), FSheetGlobals(sheetGlobals), FIsMacroSheet(isMacroSheet) {}

TCellList::~TCellList() = default;

// Leaves the dense form, in which row FDenseFirst + n is pool entry n. With first row 4 and three
// rows, the table gets seven slots: four nulls, then entries 0 to 2. It is built before the state
// changes, so a failed allocation leaves the store dense and intact.
void TCellList::Spread() {
  if (!FDense) return;
  std::vector<TCellAndRowRecordList*> rows(FDenseFirst + FDenseRows, nullptr);
  for (std::size_t n = 0; n < FDenseRows; ++n) rows[FDenseFirst + n] = PoolEntry(n);
  FRows.swap(rows);
  FDense = false;
  FDenseFirst = FDenseRows = 0;
  FDenseLast = nullptr;
}

TCellAndRowRecordList* TCellList::NewEntry() {
  if (FPool.empty() || FPoolUsed == FPoolCapacity) {
    // The next block doubles the last one up to kPoolChunk; once that size is reached,
    // kLargePoolChunk is used. FPoolUsed counts entries in the last block, FPoolCount those handed
    // out by the whole store.
    const std::size_t size = FPool.empty()                 ? kFirstPoolChunk
                             : FPoolCapacity >= kPoolChunk ? kLargePoolChunk
                                                           : std::min(kPoolChunk, 2 * FPoolCapacity);
    FPool.push_back(std::make_unique<TRowEntryBlock>(size));
    FPoolCapacity = size;
    FPoolUsed = 0;
  }
  TCellAndRowRecordList* entry = FPool.back()->Emplace();
  ++FPoolUsed;
  ++FPoolCount;
  return entry;
}

TCellAndRowRecordList& TCellList::GetRowEntry(std::int32_t row) {
  if (row < 0 || row >= RowCount()) RaiseIndexOutOfBounds();
  if (FDense) {
    if (static_cast<std::size_t>(row) >= FDenseFirst) return *PoolEntry(static_cast<std::size_t>(row) - FDenseFirst);
    Spread();
  }
  auto& slot = FRows[static_cast<std::size_t>(row)];
  if (!slot) {
    slot = NewEntry();
    slot->SetCapacity(PrevRowCellCount(row));
  }
  return *slot;
}

std::int32_t TCellList::ColCountInRow(std::int32_t row) const {
  const TCellAndRowRecordList* entry = RowAt(row);
  return entry ? entry->Count() : 0;
}

// A new row gets room for as many cells as the row above it, which spares regrowth when rows are
// alike.
std::int32_t TCellList::PrevRowCellCount(std::int32_t row) const {
  return row < 1 ? 0 : ColCountInRow(row - 1);
}

// Finds or makes the entry of a row whose range the caller has checked. In dense form the last
// row, an earlier one and the next one are served by number. A jump, such as row 5 after rows 0
// and 1, or a row before the first, spreads the store.
TCellAndRowRecordList& TCellList::EntryForWrite(std::int32_t row) {
  if (FDense) {
    const auto r = static_cast<std::size_t>(row);
    // The first entry of the store sets where its rows begin.
    if (FPoolCount == 0) FDenseFirst = r;
    // n wraps when r lies before FDenseFirst, so each test below asks for r >= FDenseFirst first.
    const std::size_t n = r - FDenseFirst;
    if (r >= FDenseFirst && n + 1 == FDenseRows) return *FDenseLast;
    if (r >= FDenseFirst && n < FDenseRows) return *PoolEntry(n);
    if (r >= FDenseFirst && n == FDenseRows) {
      // The next row: a new entry, or the one of a row dropped from the end before.
      TCellAndRowRecordList* entry = n < FPoolCount ? PoolEntry(n) : NewEntry();
      ++FDenseRows;
      FDenseLast = entry;
      entry->SetCapacity(PrevRowCellCount(row));
      return *entry;
    }
    Spread();
  }
  // Rows in between get no entry object until something lands in them.
  if (row >= RowCount()) FRows.resize(static_cast<std::size_t>(row) + 1, nullptr);
  return GetRowEntry(row);
}

void TCellList::SettleLastRow() {
  if (TCellAndRowRecordList* last = RowAt(FLastRow)) last->TrimCells();
}

// The store is responsible for the cell's record from the call on: on a bad row or a failed insert
// it is released before the error leaves. When writing moves to another row, the previous one is
// sorted and trimmed.
void TCellList::AddRecordAnywhere(const TCell& cell, std::int32_t row) {
  if (row < 0 || row > MaxRowIndex) {
    TCell doomed = cell;
    doomed.ReleaseRecord();
    RaiseXlsAdapterError(37, {row});
  }
  TCell stored = cell;
  try {
    EntryForWrite(row).AddOrReplace(stored);
  } catch (...) {
    stored.ReleaseRecord();
    throw;
  }
  if (row != FLastRow) {
    SettleLastRow();
    FLastRow = row;
  }
}

void TCellList::AddRecordAt(const TCell& cell, std::int32_t row, bool keepFormula) {
  if (!keepFormula || !cell.HasContent() || row < 0 || row > MaxRowIndex) {
    AddRecord(cell, row);
    return;
  }
  TCellAndRowRecordList& entry = EntryForWrite(row);
  std::int32_t at = 0;
  TFormulaRecord* kept = nullptr;
  if (entry.Find(cell.GetCol(), at)) kept = entry.GetCell(at).GetFormulaRecord();
  if (!kept) {
    AddRecord(cell, row);
    return;
  }
  // A member of an array formula: the cell keeps the array's formula and takes only the value
  // (and the format) the file gives it.
  TCell incoming = cell;
  try {
    kept->SetCachedValue(incoming.GetValue(FGlobals ? &FGlobals->Fonts : nullptr).ToFormulaValue());
  } catch (...) {
    incoming.ReleaseRecord();
    throw;
  }
  // Make wraps the same record with the new XF, and SetCell does not release the old slot, so kept
  // passes over with its reference. ReplaceAt would release it first.
  if (entry.GetCell(at).GetXF() != incoming.GetXF())
    entry.SetCell(at, TCell::Make(incoming.GetCol(), incoming.GetXF(), kept));
  incoming.ReleaseRecord();
  if (row != FLastRow) {
    SettleLastRow();
    FLastRow = row;
  }
}

// The first record of a row wins and a later one is ignored; ReplaceRowRecord is the way to
// overwrite. record must not be null.
void TCellList::SetRowRecord(std::int32_t row, std::unique_ptr<TRowRecord> record) {
  if (row < 0 || row > MaxRowIndex) RaiseXlsAdapterError(37, {row});
  TCellAndRowRecordList& entry = EntryForWrite(row);
  if (!entry.HasRowRecord()) entry.SetRowRecord(*record);
}

void TCellList::SetRowRecord(std::int32_t row, const TRowRecord& record) {
  if (row < 0 || row > MaxRowIndex) RaiseXlsAdapterError(37, {row});
  TCellAndRowRecordList& entry = EntryForWrite(row);
  if (!entry.HasRowRecord()) entry.SetRowRecord(record);
}

bool TCellList::HasRowRecord(std::int32_t row) const {
  const TCellAndRowRecordList* entry = RowAt(row);
  return entry && entry->HasRowRecord();
}

std::optional<TRowRecord> TCellList::GetRowRecord(std::int32_t row) const {
  const TCellAndRowRecordList* entry = RowAt(row);
  return entry ? entry->GetRowRecord() : std::nullopt;
}

void TCellList::ReplaceRowRecord(std::int32_t row, const TRowRecord& record) {
  if (row < 0 || row > MaxRowIndex) RaiseXlsAdapterError(37, {row});
  EntryForWrite(row).SetRowRecord(record);
}

std::int32_t TCellList::DefaultRowHeight() const {
  if (!FSheetGlobals || !FSheetGlobals->DefaultRowHeight) return 255;
  return FSheetGlobals->DefaultRowHeight->Height;
}

std::unique_ptr<TRowRecord> TCellList::NewDefaultRowRecord() const {
  return TRowRecord::CreateForRow(DefaultRowHeight());
}

void TCellList::EnsureRowRecord(std::int32_t row) {
  if (!HasRowRecord(row)) SetRowRecord(row, NewDefaultRowRecord());
}

// Gives rows with cells a row record, and takes it from empty rows that match the default and
// carry no comment. Going from the bottom up lets such rows at the end fall away in turn: with ten
// rows, 9 goes first, then 8 is the last and can go too.
void TCellList::NormalizeRows(std::int32_t defaultHeight, std::int32_t defaultRowOptions,
                              const TSheetComments* comments) {
  SettleLastRow();
  const bool hiddenByDefault = (defaultRowOptions & 2) != 0;
  for (std::int32_t row = RowCount() - 1; row >= 0; --row) {
    TCellAndRowRecordList* entry = RowAt(row);
    if (!entry) continue;
    entry->Settle();
    if (entry->Count() > 0 && !entry->HasRowRecord()) {
      entry->SetRowRecord(TRowRecord::ForRow(DefaultRowHeight()));
      continue;
    }
    if (entry->Count() == 0 && entry->HasRowRecord() &&
        !entry->GetRowRecord()->DiffersFromDefault(defaultHeight, hiddenByDefault) &&
        !(comments && comments->HasCommentInRow(row))) {
      // In dense form the entry stays in the pool and EntryForWrite may hand it out again, so the
      // old record must not remain in it.
      entry->ResetRowRecord();
      if (row == RowCount() - 1) {
        if (FDense) {
          --FDenseRows;
          FDenseLast = FDenseRows > 0 ? PoolEntry(FDenseRows - 1) : nullptr;
        } else {
          FRows.pop_back();
        }
      }
    }
  }
  FLastRow = -1;
}

TXlsFile* TCellList::GetFile() const { return FGlobals ? FGlobals->File : nullptr; }

// In a settled row the last cell has the highest column; + 1 turns that zero-based column into a
// count, so 4 gives 5.
std::int32_t TCellList::GetColCount() const {
  std::int32_t result = 0;
  for (std::int32_t row = 0; row < RowCount(); ++row)
    if (const TCellAndRowRecordList* entry = RowAt(row))
      if (const TCell* last = entry->LastCell()) result = std::max(result, last->GetCol() + 1);
  return result;
}

// Rows go upward, so the last one with a value sets lastRow; cells are scanned from the right up
// to the first value. Both results are counts: a single value at row 2, column 3 gives 3 and 4,
// and no value gives 0 and 0.
void TCellList::GetValueExtent(std::int32_t& lastRow, std::int32_t& lastCol) const {
  lastRow = 0;
  lastCol = 0;
  for (std::int32_t row = 0; row < RowCount(); ++row) {
    const TCellAndRowRecordList* entry = RowAt(row);
    if (!entry) continue;
    entry->Settle();
    for (std::int32_t i = entry->Count() - 1; i >= 0; --i) {
      const TCell& cell = entry->SettledCell(i);
      if (!cell.HasValue()) continue;
      lastRow = row + 1;
      lastCol = std::max(lastCol, cell.GetCol() + 1);
      break;
    }
  }
}

std::int32_t TCellList::LastValueColumn(std::int32_t row) const {
  const TCellAndRowRecordList* entry = RowAt(row);
  if (!entry) return 0;
  entry->Settle();
  for (std::int32_t i = entry->Count() - 1; i >= 0; --i)
    if (entry->SettledCell(i).HasValue()) return entry->SettledCell(i).GetCol() + 1;
  return 0;
}

// Only rows with two or more values count, and the scan stops at the second. A lone title in
// column 9 is ignored; a row with values in columns 0 to 3 gives 4.
std::int32_t TCellList::TableWidth() const {
  std::int32_t width = 0;
  for (std::int32_t row = 0; row < RowCount(); ++row) {
    const TCellAndRowRecordList* entry = RowAt(row);
    if (!entry) continue;
    std::int32_t values = 0;
    std::int32_t last = 0;
    entry->Settle();
    for (std::int32_t i = entry->Count() - 1; i >= 0 && values < 2; --i) {
      const TCell& cell = entry->SettledCell(i);
      if (!cell.HasValue()) continue;
      if (values++ == 0) last = cell.GetCol() + 1;
    }
    if (values >= 2) width = std::max(width, last);
  }
  return width;
}

// An index of 0 or more picks the cell by its place in the row, and column then serves just the
// error; a negative index looks the column up. xf stays -1 where no cell is found.
TCellValue TCellList::GetCellValue(std::int32_t row, std::int32_t column, std::int32_t index,
                                   std::int32_t& xf) const {
  if (row < 0 || row > MaxRowIndex) RaiseXlsAdapterError(37, {row});
  xf = -1;
  if (index < 0) {
    if (column < 0 || column > MaxColIndex) RaiseXlsAdapterError(38, {column});
  } else if (index >= ColCountInRow(row)) {
    RaiseXlsAdapterError(38, {column});
  }
  const TCellAndRowRecordList* entry = RowAt(row);
  if (!entry) return TCellValue::Empty();
  std::int32_t at = index;
  if (index < 0 && !entry->Find(column, at)) return TCellValue::Empty();
  const TCell& cell = entry->GetCell(at);
  xf = cell.GetXF();
  return cell.GetValue(FGlobals ? &FGlobals->Fonts : nullptr);
}

std::int32_t TCellList::GetCellXF(std::int32_t row, std::int32_t column, std::int32_t index) const {
  std::int32_t xf = -1;
  GetCellValue(row, column, index, xf);
  return xf;
}

// Moves the rows of source here and leaves it empty but usable. Where both stores have a row,
// cells from source win on equal columns, while a row record already here stays.
void TCellList::TakeRowsFrom(TCellList& source) {
  if (&source == this) RaiseXlsAdapterError(0);
  SettleLastRow();
  source.SettleLastRow();
  // The pool's blocks move, so the entries are no longer found by their number.
  Spread();
  source.Spread();
  // The entries live in the source's pool blocks, which move here with them. They go in front
  // of this store's own blocks, so that new entries keep coming from the block in use.
  const bool hadPool = !FPool.empty();
  FPool.insert(FPool.begin(), std::make_move_iterator(source.FPool.begin()),
               std::make_move_iterator(source.FPool.end()));
  // With no blocks of its own before, this store now ends in a block from source. Setting used
  // equal to capacity treats that block as full, so the next entry opens a new one.
  if (!hadPool) FPoolUsed = FPoolCapacity = source.FPoolCapacity;
  if (FRows.empty()) {
    FRows.swap(source.FRows);
  } else {
    if (source.FRows.size() > FRows.size()) FRows.resize(source.FRows.size(), nullptr);
    for (std::size_t r = 0; r < source.FRows.size(); ++r) {
      TCellAndRowRecordList* from = source.FRows[r];
      if (!from) continue;
      TCellAndRowRecordList*& into = FRows[r];
      if (!into) {
        into = from;
        continue;
      }
      // Cells are taken from the end, so erasing shifts nothing. They arrive in falling columns
      // and can mark the row, which TrimCells below sorts.
      while (from->Count() > 0) {
        TCell cell = from->ExtractAt(from->Count() - 1);
        try {
          into->AddOrReplace(cell);
        } catch (...) {
          cell.ReleaseRecord();
          throw;
        }
      }
      into->TrimCells();
      if (!into->HasRowRecord() && from->HasRowRecord()) into->SetRowRecord(*from->GetRowRecord());
      from->ResetRowRecord();
    }
  }
  source.FRows.clear();
  source.FPool.clear();
  source.FPoolUsed = source.FPoolCapacity = source.FPoolCount = 0;
  source.FDense = true;
  source.FDenseFirst = source.FDenseRows = 0;
  source.FDenseLast = nullptr;
  source.FLastRow = -1;
  FLastRow = -1;
}

// Clones the cells, so source keeps its own. Rows go upward, which lets a gapless source stay
// dense in an empty store. A row record from source replaces the one here.
void TCellList::CopyRowsFrom(const TCellList& source) {
  if (&source == this) RaiseXlsAdapterError(0);
  for (std::int32_t r = 0; r < source.RowCount(); ++r) {
    const TCellAndRowRecordList* from = source.RowAt(r);
    if (!from) continue;
    TCellAndRowRecordList& into = EntryForWrite(r);
    into.SetCapacity(from->Capacity());
    into.CopyCellsFrom(from, nullptr);
    if (from->HasRowRecord()) into.SetRowRecord(*from->GetRowRecord());
  }
}

// The row pointers go first, then the blocks, whose entries release their records as they are
// destroyed. The store is dense again, and its next written row sets FDenseFirst.
void TCellList::Clear() {
  FRows.clear();
  FPool.clear();
  FPoolUsed = FPoolCapacity = FPoolCount = 0;
  FDense = true;
  FDenseFirst = FDenseRows = 0;
  FDenseLast = nullptr;
  FLastRow = -1;
}

}  // namespace xls
