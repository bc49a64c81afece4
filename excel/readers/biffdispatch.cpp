#include "excel/readers/biffdispatch.h"

#include "excel/model/engineerrors.h"
#include "excel/model/rowrecords.h"
#include "excel/model/sheet.h"
#include "excel/model/workbookglobals.h"
#include "excel/readers/biffrecordreader.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace xls {

RecordDispatcher::RecordDispatcher(TWorkbookGlobals& globals, TSST& sst, TBiffRecordReader& reader,
                                   const QString& password)
    : FGlobals(globals), FSst(sst), FReader(reader), FPassword(password) {}

void RecordDispatcher::EnterSheet(TSheet& sheet) {
  FSheet = &sheet;
  FSheetEnded = false;
  FNestedDepth = 0;
  FHasFormula = false;
  FLastFormulaShared = false;
  FHasDrawing = false;
  FHasCondFmt = false;
}

void RecordDispatcher::LeaveSheet() {
  FSheet = nullptr;
  FHasFormula = false;
  FNestedDepth = 0;
}

void RecordDispatcher::Dispatch(bool globals) {
  const int id = FReader.Id();
  // The reader joins every CONTINUE to the record before it: one that comes here on its own
  // continues nothing, and the stream is damaged.
  if (id == kContinueId) RaiseXlsAdapterError(4);
  if (globals || !FSheet)
    GlobalsRecord(id, FReader.Payload());
  else
    SheetRecord(id, FReader.Payload());
  FPreviousId = id;
}

void RecordDispatcher::RequireFormula(int id) const {
  if (!FHasFormula) RaiseXlsAdapterError(4);
  // A shared formula's tokens follow the first cell that uses them.
  if (id == 0x04BC && !FLastFormulaShared) RaiseXlsAdapterError(4);
}

std::int32_t RecordDispatcher::CellXF(std::uint16_t fileXF) const {
  return FGlobals.XFMap ? FGlobals.XFMap->CellXFIndex(fileXF) : fileXF;
}

void RecordDispatcher::GlobalsRecord(int id, const TBytes& payload) {
  switch (id) {
    case kFilePassId:
      FReader.StartDecryption(payload, FPassword);
      break;
    case 0x087C:  // XFCRC
      if (FWorkbookLoader) FWorkbookLoader->ReadXFCRC(payload);
      break;
    case 0x087D:  // XFEXT
      if (FWorkbookLoader) FWorkbookLoader->AddXFExt(FReader.TakeRecord());
      break;
    case 0x013D:  // TABID
      FGlobals.BoundSheets.LoadTabIds(payload);
      break;
    case 0x00FC:
      ReadSST();
      break;
    case 0x0031:
      ReadFont(payload);
      break;
    case 0x041E:
      ReadFormat(payload);
      break;
    case 0x00E0:
      ReadXF(payload);
      break;
    case kBoundSheetId:
      ReadBoundSheet(payload);
      break;
    case 0x003D:
      ReadWindow1(payload);
      break;
    case 0x0293:
      ReadStyle(payload);
      break;
    case 0x0022:  // DATEMODE
      FGlobals.Dates1904 = UInt16OrZero(payload, 0) == 1 ? 1 : 0;
      break;
    case 0x0092:  // PALETTE: a count, then red, green, blue and a spare byte per colour
      if (payload.size() >= 2) {
        const auto count = std::min<std::size_t>({UInt16OrZero(payload, 0), (payload.size() - 2) / 4, 56});
        FGlobals.Palette.clear();
        for (std::size_t i = 0; i < count; ++i) {
          const std::size_t at = 2 + 4 * i;
          FGlobals.Palette.push_back((std::uint32_t{payload[at]} << 16) |
                                     (std::uint32_t{payload[at + 1]} << 8) | payload[at + 2]);
        }
      }
      break;
    case 0x0042:  // CODEPAGE
      if (payload.size() >= 2) FGlobals.CodePage = UInt16OrZero(payload, 0);
      break;
    case 0x0060:  // TEMPLATE
      FGlobals.IsTemplate = true;
      break;
    case kEofId:
      FGlobals.SetEOF(std::make_unique<TEOFRecord>());
      break;
    case kInterfaceHdrId:
      FInInterfaceBlock = true;
      KeepGlobalsRecord(id);
      break;
    case 0x00E2:  // INTERFACEEND: the last record of the interface block
      KeepGlobalsRecord(id);
      FInInterfaceBlock = false;
      break;
    default:
      // Names, external references, drawings, pivot caches, protection and the workbook's
      // other options: nothing on the way to text reads them; they are kept as read, for
      // writers.
      ReadCalcOption(id, payload);
      if (!IsDroppedRecord(id)) KeepGlobalsRecord(id);
      break;
  }
}

bool RecordDispatcher::IsDroppedRecord(int id) {
  switch (id) {
    // The index records (INDEX, DBCELL, EXTSST and the like) and the cached values of
    // external references describe the stream as it was written; a writer makes its own.
    case 0x0059:
    case 0x005A:
    case 0x00D7:
    case 0x00ED:
    case 0x00EF:
    case 0x00FF:
    case 0x0161:
    case 0x01C2:
    case 0x020B:
    case 0x1060:
    case 0x1068:
      return true;
    default:
      return false;
  }
}

void RecordDispatcher::KeepRecord(TBaseSection& section) {
  // Tiny records would take far more memory than the file: past the limit they are read and
  // passed over.
  if (section.MiscRecords.size() >= kMaxKeptRecords) return;
  section.MiscRecords.push_back(FReader.TakeRecord());
}

void RecordDispatcher::KeepGlobalsRecord(int id) {
  // The file-sharing records and the interface block go with the file's sharing settings.
  const bool sharing = FInInterfaceBlock || id == 0x005C || id == 0x005B || id == 0x0086;
  if (!sharing) {
    KeepRecord(FGlobals);
    return;
  }
  if (FGlobals.FileSharingRecords.size() >= kMaxKeptRecords) return;
  FGlobals.FileSharingRecords.push_back(FReader.TakeRecord());
}

void RecordDispatcher::SheetRecord(int id, const TBytes& payload) {
  if (FNestedDepth > 0) {
    // A chart (or any substream) embedded in the sheet holds no cell of the sheet; its
    // records are kept with the sheet's.
    if (id == kBofId)
      ++FNestedDepth;
    else if (id == kEofId)
      --FNestedDepth;
    KeepRecord(*FSheet);
    return;
  }
  switch (id) {
    case 0x0203:
      ReadNumber(payload);
      break;
    case 0x027E:
      ReadRK(payload);
      break;
    case 0x00BD:
      ReadMulRK(payload);
      break;
    case 0x00BE:
      ReadMulBlank(payload);
      break;
    case 0x0201:
      ReadBlank(payload);
      break;
    case 0x0205:
      ReadBoolErr(payload);
      break;
    case 0x00FD:
      ReadLabelSST(payload);
      break;
    case 0x0204:
      ReadLabel(payload);
      break;
    case 0x00D6:
      ReadRString(payload);
      break;
    case 0x0006:
    case 0x0406:
      ReadFormula(payload);
      break;
    case 0x0207:
      ReadString();
      break;
    case 0x0021:  // ARRAY
    case 0x0221:
    case 0x0236:  // TABLE
    case 0x04BC:  // SHRFMLA
      RequireFormula(id);
      KeepRecord(*FSheet);
      break;
    case 0x0200:  // DIMENSIONS: kept for writers; the extent comes from the cells
      FSheet->Dimensions = FReader.TakeRecord();
      break;
    case 0x0061:  // INTL: an international macro sheet; other sheets ignore it
      if (auto* macro = dynamic_cast<TMacroSheet*>(FSheet)) macro->SheetFlag = 1;
      break;
    case 0x00EC:  // MSODRAWING
      FHasDrawing = true;
      KeepRecord(*FSheet);
      break;
    case 0x005D:  // OBJ and TXO belong inside a drawing
    case 0x01B6:
      if (!FHasDrawing) RaiseXlsAdapterError(4);
      KeepRecord(*FSheet);
      break;
    case 0x01B0:  // CONDFMT, CONDFMT12
    case 0x0879:
      FHasCondFmt = true;
      KeepRecord(*FSheet);
      break;
    case 0x01B1:  // CF, CF12: a rule of the conditional format before it
    case 0x087A:
      if (!FHasCondFmt) RaiseXlsAdapterError(33);
      KeepRecord(*FSheet);
      break;
    case 0x0800:  // HLINKTOOLTIP: the tip of the HLINK just before it
      if (FPreviousId != 0x01B8) RaiseXlsAdapterError(4);
      KeepRecord(*FSheet);
      break;
    case 0x1002:  // CHART: only a chart sheet holds one
      RaiseXlsAdapterError(4);
    case 0x0208:
      ReadRow(payload);
      break;
    case 0x007D:
      ReadColInfo(payload);
      break;
    case 0x0055:  // DEFCOLWIDTH
      FSheet->ColInfo.DefaultWidth = UInt16OrZero(payload, 0);
      break;
    case 0x0099:  // STANDARDWIDTH
      if (payload.size() >= 2) FSheet->ColInfo.StandardWidth = UInt16OrZero(payload, 0);
      break;
    case 0x0225:  // DEFAULTROWHEIGHT: options, then the height of rows without a ROW record
      if (payload.size() >= 4) {
        auto record = std::make_unique<TDefaultRowHeightRecord>();
        record->Options = UInt16AtOffset(payload, 0);
        record->Height = UInt16AtOffset(payload, 2);
        FSheet->SheetGlobals.DefaultRowHeight = std::move(record);
      }
      break;
    case 0x0080:  // GUTS: the outline gutters
      if (payload.size() >= 8)
        for (int i = 0; i < 4; ++i) FSheet->SheetGlobals.Guts.Values[i] = UInt16AtOffset(payload, 2 * i);
      break;
    case 0x023E:  // WINDOW2
      if (payload.size() >= 2) FSheet->Window2Options = UInt16OrZero(payload, 0);
      break;
    case 0x0020:  // column default formats of a BIFF2 sheet, as its loader passes them on
      ReadColumnDefaults(payload);
      break;
    case 0x00AB:  // GCW: the columns whose width is the standard one
      ReadGcw(payload);
      break;
    case 0x00A1:  // SETUP: the page setup, kept for the printer-data option a new sheet clears
      FSheet->SetupRecord = payload;
      break;
    case 0x004D:  // PLS: the printer driver's own data
      FSheet->PrinterDriverData = payload;
      break;
    case 0x00E9:  // BITMAP: the sheet's background picture
      FSheet->SetBackgroundPicture(FReader.TakeRecord());
      break;
    case 0x001C:  // NOTE: only its place is kept; the text and its drawing are not shown
      if (payload.size() >= 4) FSheet->Comments.Add(UInt16AtOffset(payload, 0), UInt16AtOffset(payload, 2));
      break;
    case kBofId:
      FNestedDepth = 1;
      KeepRecord(*FSheet);
      break;
    case kEofId:
      FSheet->SetEOF(std::make_unique<TEOFRecord>());
      FSheetEnded = true;
      break;
    default:
      // Drawings, hyperlinks, filters, pivot tables, the rest of the page setup and the
      // window: nothing on the way to text reads them; they are kept as read, for writers.
      ReadCalcOption(id, payload);
      if (!IsDroppedRecord(id)) KeepRecord(*FSheet);
      break;
  }
}

void RecordDispatcher::ReadCalcOption(int id, const TBytes& payload) {
  // The workbook's calculation options, written into every sheet by BIFF8 and the globals by
  // older writers; a payload too short keeps the option as it was.
  switch (id) {
    case 0x000D:  // CALCMODE: 0 manual, 1 automatic, -1 automatic except tables
      if (payload.size() >= 2) {
        const auto mode = static_cast<std::int16_t>(UInt16AtOffset(payload, 0));
        FGlobals.CalcMode = mode == -1 ? 2 : (mode == 0 ? 0 : 1);
      }
      break;
    case 0x000C:  // CALCCOUNT
      if (payload.size() >= 2) FGlobals.IterateCount = UInt16AtOffset(payload, 0);
      break;
    case 0x000F:  // REFMODE: 1 A1, 0 R1C1
      if (payload.size() >= 2) FGlobals.A1References = UInt16AtOffset(payload, 0) != 0;
      break;
    case 0x0010:  // DELTA
      if (payload.size() >= 8) {
        const double delta = DoubleAtOffset(payload, 0);
        if (std::isfinite(delta)) FGlobals.IterateDelta = delta;
      }
      break;
    case 0x0011:  // ITERATION
      if (payload.size() >= 2) FGlobals.Iterate = UInt16AtOffset(payload, 0) != 0;
      break;
    case 0x005F:  // SAVERECALC
      if (payload.size() >= 2) FGlobals.CalcOnSave = UInt16AtOffset(payload, 0) != 0;
      break;
    case 0x000E:  // PRECISION: 0 when the workbook calculates with the values as displayed
      if (payload.size() >= 2) FGlobals.PrecisionAsDisplayed = UInt16AtOffset(payload, 0) == 0 ? 1 : 0;
      break;
    default:
      break;
  }
}

void RecordDispatcher::ReadColumnDefaults(const TBytes& payload) {
  // First column, count, then one XF word per column; 0 leaves the column alone.
  if (payload.size() < 4) return;
  const int first = UInt16AtOffset(payload, 0);
  const auto count = std::min<std::size_t>(UInt16AtOffset(payload, 2), (payload.size() - 4) / 2);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint16_t xf = UInt16AtOffset(payload, static_cast<int>(4 + 2 * i));
    if (xf == 0) continue;
    const std::int32_t cellXF = CellXF(xf);
    if (cellXF > 0) FSheet->SetColFormat(first + static_cast<int>(i), cellXF, false);
  }
}

void RecordDispatcher::ReadGcw(const TBytes& payload) {
  // A 16-bit bit count (32 bytes), then a bit per column 0 - 255: a set bit says the column
  // has the standard width, not one the user set.
  if (payload.size() != 34) return;
  // Changed after the walk: merging a block may join it with its neighbours.
  std::vector<TColInfo> changed;
  for (std::int32_t i = 0; i < FSheet->ColInfo.Count(); ++i) {
    const TColInfo& block = FSheet->ColInfo.GetItem(i);
    const std::int32_t c = block.FirstColumn;
    if (c < 0 || c > 255 || (payload[2 + static_cast<std::size_t>(c / 8)] & (1u << (c % 8))) == 0) continue;
    if ((block.Options & 2) == 0) continue;
    changed.push_back(block);
    changed.back().Options &= ~2;
  }
  for (const TColInfo& block : changed) FSheet->ColInfo.AddColInfo(block);
}

}  // namespace xls
