#include "excel/model/virtualcells.h"

#include "excel/model/engineerrors.h"
#include "excel/model/sheet.h"
#include "excel/model/xlsfile.h"

namespace xls {

void TVirtualCellReader::StartReading(const QStringList& sheetNames) {
  FNames = sheetNames;
  FCount = static_cast<std::int32_t>(sheetNames.size());
  TVirtualCellStartReadingEventArgs args;
  args.SheetNames = sheetNames;
  args.NextSheet = FCount > 0 ? 1 : 0;
  FFile.OnVirtualCellStartReading(args);
  FNext = args.NextSheet - 1;
}

void TVirtualCellReader::Flush(TSheet& sheet, std::int32_t index) {
  FNext = index + 1;
  TCellList& cells = sheet.Cells;
  for (std::int32_t row = 0; row < cells.RowCount(); ++row) {
    const TCellAndRowRecordList* entry = cells.RowAt(row);
    if (!entry) continue;
    for (std::int32_t i = 0; i < entry->Count(); ++i) {
      TVirtualCellReadEventArgs args;
      args.Sheet = index + 1;
      args.Row = row + 1;
      args.Col = entry->GetCell(i).GetCol() + 1;
      args.Value = cells.GetCellValue(row, -1, i, args.XF);
      args.NextSheet = index + 1;
      FFile.OnVirtualCellRead(args);
      if (args.NextSheet == index + 1) continue;
      // A sheet read already cannot be read again: the stream has gone past it.
      if (args.NextSheet > 0 && args.NextSheet <= index)
        RaiseXlsAdapterError(90, {FNames.value(args.NextSheet - 1)});
      FNext = args.NextSheet - 1;
      cells.Clear();
      return;
    }
  }
  cells.Clear();
}

}  // namespace xls
