// The records of a BIFF8 sheet that describe rows and columns: ROW (height, hidden, row
// format) and COLINFO (blocks of columns).

#include "excel/model/rowrecords.h"
#include "excel/model/sheet.h"
#include "excel/model/workbookglobals.h"
#include "excel/readers/biffdispatch.h"
#include "excel/readers/biffrecordreader.h"

namespace xls {

void RecordDispatcher::ReadRow(const TBytes& payload) {
  // A ROW shorter than its 16 bytes carries nothing this reader can trust.
  if (payload.size() < 16) return;
  const std::int32_t row = UInt16AtOffset(payload, 0);
  const std::int32_t height = UInt16AtOffset(payload, 6) & 0x3FFF;
  const std::uint8_t options = payload[12];
  const std::uint16_t xfWord = UInt16AtOffset(payload, 14);
  const bool hasXF = (options & 0x80) != 0;
  const std::int32_t xf = hasXF ? CellXF(xfWord & 0x0FFF) : 0;
  // Made in place: a sheet has a ROW record for nearly every row.
  TRowRecord record = TRowRecord::FromValues(
      xf, height, (options & 0x20) != 0, (options & 0x10) != 0, (options & 0x40) != 0, hasXF, options & 0x07,
      (xfWord & 0x1000) != 0, (xfWord & 0x2000) != 0, (xfWord & 0x4000) != 0);
  record.Reserved2 = UInt16AtOffset(payload, 10);
  FSheet->Cells.SetRowRecord(row, record);
}

void RecordDispatcher::ReadColInfo(const TBytes& payload) {
  if (payload.size() < 10) return;
  FSheet->ColInfo.AddColInfoRecord(UInt16AtOffset(payload, 0), UInt16AtOffset(payload, 2),
                                   UInt16AtOffset(payload, 4), CellXF(UInt16AtOffset(payload, 6)),
                                   UInt16AtOffset(payload, 8));
}

}  // namespace xls
