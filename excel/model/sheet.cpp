#include "excel/model/sheet.h"

#include "excel/model/engineerrors.h"
#include "excel/model/enginenumbers.h"
#include "excel/model/lists.h"
#include "excel/readers/biffrecord.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace xls {

void TSheetGlobals::EnsureDefaults() {
  if (!DefaultRowHeight) DefaultRowHeight = std::make_unique<TDefaultRowHeightRecord>();
}

TColInfoList::TColInfoList(TWorkbookGlobals* globals, bool standardWidthAllowed)
    : StandardWidthAllowed(standardWidthAllowed), FGlobals(globals) {}

void TColInfoList::AddColInfoRecord(std::int32_t first, std::int32_t last, std::int32_t width,
                                    std::int32_t xf, std::int32_t options) {
  // A COLINFO reaching BIFF8's last column 255 stands for the rest of the sheet.
  if (last > 254) last = kBound;
  if (first < 0 || last > kBound || last < first) return;
  AddColInfo(TColInfo(first, last, width, xf, options, true));
}

std::int32_t TColInfoList::UsedColCount() const {
  if (FBlocks.Count() == 0) return 0;
  const std::int32_t last = FBlocks.GetItem(FBlocks.Count() - 1).LastColumn;
  if (last < MaxColIndex) return last + 1;
  if (FBlocks.Count() < 2) return 0;
  return FBlocks.GetItem(FBlocks.Count() - 2).LastColumn + 1;
}

std::int32_t TColInfoList::DefaultColWidth() const {
  if (DialogWidths) return 256;
  if (UsesStandardWidth()) return StandardWidth;
  const std::int32_t n = DefaultWidth < 0 ? 8 : DefaultWidth;
  if (n == 8) return 2340;
  if (n == 10) return 2925;
  return RoundHalfEvenToInt((n + 0.43) * 256 * 1.09);
}

void TColInfoList::Clear() {
  DefaultWidth = -1;
  StandardWidth = -1;
  FBlocks.Clear();
}

void TColInfoList::CopyFrom(const TColInfoList& other) {
  if (&other == this) RaiseXlsAdapterError(0);
  DefaultWidth = other.DefaultWidth;
  StandardWidth = other.StandardWidth;
  FBlocks = other.FBlocks;
}

TSheet::TSheet(TWorkbookGlobals* globals, const QUuid& guid, bool isMacroSheet)
    : Globals(globals),
      SheetGuid(guid),
      ColInfo(globals, false),
      Cells(globals, isMacroSheet, &SheetGlobals, &ColInfo) {}

TSheet::~TSheet() = default;

void TSheet::AfterLoad() {
  if (!Bof) Bof = CreateSheetBofRecord(Kind());
  if (!Eof) Eof = std::make_unique<TEOFRecord>();
  SheetGlobals.EnsureDefaults();
}

void TSheet::NormalizeRows() {
  Cells.NormalizeRows(GetDefaultRowHeight(), GetDefaultRowOptions(), &Comments);
}

bool TSheet::IsRowHidden(std::int32_t row) const {
  const std::optional<TRowRecord> r = Cells.GetRowRecord(row);
  return r && r->GetHidden();
}

void TSheet::SetRowHidden(std::int32_t row, bool hidden) {
  Cells.EnsureRowRecord(row);
  TRowRecord r = *Cells.GetRowRecord(row);
  r.SetHidden(hidden);
  Cells.ReplaceRowRecord(row, r);
}

void TSheet::SetColFormat(std::int32_t column, std::int32_t xf, bool applyToCells) {
  if (column < 0 || column > MaxColIndex) return;
  const std::int32_t target = std::max(xf, 0);
  if (const TColInfo* block = ColInfo.BlockAt(column)) {
    if (block->XF != target)
      ColInfo.AddColInfo(TColInfo(column, column, block->Width, target, block->Options, true));
  } else if (xf >= 0) {
    ColInfo.AddColInfo(TColInfo(column, column, ColInfo.DefaultColWidth(), target, 0, true));
  }
  if (!applyToCells) return;
  for (std::int32_t row = 0; row < Cells.RowCount(); ++row) {
    TCellAndRowRecordList* entry = Cells.RowAt(row);
    std::int32_t index = 0;
    if (!entry || !entry->Find(column, index)) continue;
    TCell cell = entry->GetCell(index);
    cell.ColXF = (cell.ColXF & ~0xFFFFu) | (static_cast<std::uint32_t>(target) & 0xFFFFu);
    entry->SetCell(index, cell);
  }
}

void TSheet::DropPrinterDriverData() {
  // The option word at offset 10; bit 2 says no printer data is present.
  constexpr std::size_t kOptionsAt = 10;
  if (SetupRecord.empty()) return;
  PrinterDriverData.clear();
  if (SetupRecord.size() > kOptionsAt) SetupRecord[kOptionsAt] |= 0x04;
}

bool TSheet::IsColHidden(std::int32_t column) const {
  const TColInfo* block = ColInfo.BlockAt(column);
  return block && block->IsHidden();
}

void TSheet::SetSelected(bool selected) {
  Window2Options = selected ? (Window2Options | 0x0600) : (Window2Options & ~0x0600);
}

std::int32_t TSheet::GetDefaultRowHeight() const {
  return SheetGlobals.DefaultRowHeight ? SheetGlobals.DefaultRowHeight->Height : 255;
}

std::int32_t TSheet::GetDefaultRowOptions() const {
  return SheetGlobals.DefaultRowHeight ? SheetGlobals.DefaultRowHeight->Options : 0;
}

void TSheet::SwapContentsWith(TSheet& other) {
  if (&other == this) RaiseXlsAdapterError(0);
  SheetGlobals.DefaultRowHeight = std::move(other.SheetGlobals.DefaultRowHeight);
  ColInfo.Clear();
  ColInfo.CopyFrom(other.ColInfo);
  Cells.TakeRowsFrom(other.Cells);
  std::swap(Comments, other.Comments);
  Window2Options = other.Window2Options;
}

void TSheet::CopySettingsInto(TSheet& copy) const {
  if (Bof) copy.Bof = std::make_unique<TBOFRecord>(Bof->Payload);
  if (Eof) copy.Eof = std::make_unique<TEOFRecord>();
  copy.Preserved = Preserved;
  for (const auto& record : MiscRecords)
    copy.MiscRecords.emplace_back(TBaseRecord::CopyTo(record.get(), nullptr));
  copy.Dimensions.reset(TBaseRecord::CopyTo(Dimensions.get(), nullptr));
  copy.BackgroundPicture.reset(TBaseRecord::CopyTo(BackgroundPicture.get(), nullptr));
  TSheetGlobals& settings = copy.SheetGlobals;
  settings.PrintHeadings = SheetGlobals.PrintHeadings;
  settings.PrintGridlines = SheetGlobals.PrintGridlines;
  settings.GridlinesSet = SheetGlobals.GridlinesSet;
  if (SheetGlobals.DefaultRowHeight)
    settings.DefaultRowHeight = std::make_unique<TDefaultRowHeightRecord>(*SheetGlobals.DefaultRowHeight);
  std::copy(std::begin(SheetGlobals.SheetOptions), std::end(SheetGlobals.SheetOptions), settings.SheetOptions);
  settings.Guts = SheetGlobals.Guts;
  copy.Window2Options = Window2Options;
  if (SheetWindow1) copy.SheetWindow1 = std::make_unique<TWindow1Record>(*SheetWindow1);
  copy.SetupRecord = SetupRecord;
  copy.PrinterDriverData = PrinterDriverData;
}

const TBaseRecord* TSheet::GetAutoFilter(const QUuid& view) const {
  // USERSVIEWBEGIN opens a custom view, its GUID first in its payload, and USERSVIEWEND
  // closes it; the records between them are the view's.
  constexpr int kViewBegin = 0x01AA, kViewEnd = 0x01AB, kAutoFilterInfo = 0x009D;
  bool inView = false;
  QUuid current;
  for (const auto& record : MiscRecords) {
    switch (record->RecordId()) {
      case kViewBegin: {
        inView = true;
        current = QUuid();
        const auto* raw = dynamic_cast<const TxBaseRecord*>(record.get());
        if (raw && raw->Data().size() >= 16) {
          const TBytes& d = raw->Data();
          current = QUuid(static_cast<uint>(d[0] | (d[1] << 8) | (d[2] << 16) | (uint{d[3]} << 24)),
                          static_cast<ushort>(d[4] | (d[5] << 8)), static_cast<ushort>(d[6] | (d[7] << 8)), d[8],
                          d[9], d[10], d[11], d[12], d[13], d[14], d[15]);
        }
        break;
      }
      case kViewEnd:
        inView = false;
        break;
      case kAutoFilterInfo:
        if (inView ? (!view.isNull() && current == view) : view.isNull()) return record.get();
        break;
      default:
        break;
    }
  }
  return nullptr;
}

std::unique_ptr<TSheet> TSheet::Clone(TWorkbookGlobals* target) const {
  std::unique_ptr<TSheet> copy = CreateSameKind(target ? target : Globals, QUuid::createUuid());
  CopySettingsInto(*copy);
  copy->ColInfo.CopyFrom(ColInfo);
  copy->ColInfo.DialogWidths = ColInfo.DialogWidths;
  copy->Cells.CopyRowsFrom(Cells);
  copy->Comments = Comments;
  copy->SetSelected(false);
  return copy;
}

std::unique_ptr<TSheet> TSheet::CopySettingsTo(TWorkbookGlobals* target) const {
  std::unique_ptr<TSheet> copy = CreateSameKind(target ? target : Globals, QUuid::createUuid());
  CopySettingsInto(*copy);
  copy->ColInfo.DefaultWidth = ColInfo.DefaultWidth;
  copy->ColInfo.StandardWidth = ColInfo.StandardWidth;
  return copy;
}

TWorkSheet::TWorkSheet(TWorkbookGlobals* globals, const QUuid& guid, bool isDialog)
    : TSheet(globals, guid, false), FDialog(isDialog) {
  ColInfo.StandardWidthAllowed = true;
  if (isDialog) SheetGlobals.SheetOptions[1] = 1;
}

TMacroSheet::TMacroSheet(TWorkbookGlobals* globals, const QUuid& guid) : TSheet(globals, guid, true) {
  ColInfo.StandardWidthAllowed = true;
}

std::unique_ptr<TSheet> TMacroSheet::CreateSameKind(TWorkbookGlobals* globals, const QUuid& guid) const {
  auto sheet = std::make_unique<TMacroSheet>(globals, guid);
  sheet->SheetFlag = SheetFlag;
  return sheet;
}

std::unique_ptr<TSheet> TXlUnsupportedSheet::CreateSameKind(TWorkbookGlobals* globals,
                                                            const QUuid& guid) const {
  auto sheet = std::make_unique<TXlUnsupportedSheet>(globals, guid);
  sheet->SubstreamType = SubstreamType;
  return sheet;
}

std::int32_t TSheetList::Add(std::unique_ptr<TSheet> sheet) {
  FSheets.push_back(std::move(sheet));
  return Count() - 1;
}

void TSheetList::Insert(std::int32_t index, std::unique_ptr<TSheet> sheet) {
  if (index < 0 || index > Count()) RaiseIndexOutOfBounds();
  FSheets.insert(FSheets.begin() + index, std::move(sheet));
}

void TSheetList::InsertRange(std::int32_t index, std::vector<std::unique_ptr<TSheet>> sheets) {
  if (index < 0 || index > Count()) RaiseIndexOutOfBounds();
  FSheets.insert(FSheets.begin() + index, std::make_move_iterator(sheets.begin()),
                 std::make_move_iterator(sheets.end()));
}

void TSheetList::SwapContentsWith(TSheetList& other) {
  if (&other == this) RaiseXlsAdapterError(0);
  for (std::int32_t i = 0; i < Count(); ++i) GetSheet(i).SwapContentsWith(other.GetSheet(i));
}

TSheet& TSheetList::GetSheet(std::int32_t index) const {
  if (index < 0 || index >= Count()) RaiseIndexOutOfBounds();
  return *FSheets[static_cast<std::size_t>(index)];
}

void TSheetList::SetSheet(std::int32_t index, std::unique_ptr<TSheet> sheet) {
  if (index < 0 || index >= Count()) RaiseIndexOutOfBounds();
  FSheets[static_cast<std::size_t>(index)] = std::move(sheet);
}

std::int32_t TSheetList::IndexOfGuid(const QUuid& guid) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (FSheets[static_cast<std::size_t>(i)]->SheetGuid == guid) return i;
  return -1;
}

}  // namespace xls
