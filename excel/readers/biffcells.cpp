// The cell records of a BIFF8 sheet: numbers, RK numbers and their runs, blanks, booleans and
// errors, texts through the shared string table, and formulas with their cached result.

#include "excel/model/biffstrings.h"
#include "excel/model/cellrecords.h"
#include "excel/model/engineerrors.h"
#include "excel/model/sheet.h"
#include "excel/model/sst.h"
#include "excel/model/workbookglobals.h"
#include "excel/readers/biffdispatch.h"
#include "excel/readers/biffrecordreader.h"
#include "excel/readers/excelstring.h"

#include <QString>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>

namespace xls {

namespace {

// A record too short for its fixed fields: named with what it needed.
void RequireSize(const TBytes& payload, std::size_t size, const char* record) {
  if (payload.size() < size)
    throw ERangeError(QStringLiteral("%1 record: expected at least %2 bytes, found %3")
                          .arg(QLatin1String(record))
                          .arg(size)
                          .arg(payload.size()));
}

// Result types of a FORMULA whose cached value is no number (the word at 12 is 0xFFFF).
constexpr std::uint8_t kResultText = 0;
constexpr std::uint8_t kResultBoolean = 1;
constexpr std::uint8_t kResultError = 2;
constexpr std::uint8_t kResultEmptyText = 3;

bool KnownErrorCode(std::uint8_t code) {
  switch (code) {
    case 0:
    case 7:
    case 15:
    case 23:
    case 29:
    case 36:
    case 42:
    case 43:
      return true;
    default:
      return false;
  }
}

// The text of a STRING or LABEL: read flat when the record has no continuation, else across
// its chain.
QString RecordText(TBiffRecordReader& reader, int offset) {
  if (!reader.Chain()) return ReadBiff8UnicodeString(true, reader.Payload(), offset).Text;
  auto record = reader.TakeRecord();
  const TxBaseRecord* at = record.get();
  int position = offset;
  TExcelString text(2);
  text.LoadFromRecord(at, position, false);
  return text.Text();
}

}  // namespace

bool RecordDispatcher::CellPosition(const TBytes& payload, std::int32_t& row, std::int32_t& col,
                                    std::int32_t& xf) const {
  RequireSize(payload, 6, "Cell");
  row = UInt16AtOffset(payload, 0);
  col = UInt16AtOffset(payload, 2);
  xf = CellXF(UInt16AtOffset(payload, 4));
  // BIFF8 columns go to 255, but the field is 16 bits wide: a cell beyond the sheet's last
  // column cannot be shown and is dropped.
  return col <= MaxColIndex;
}

void RecordDispatcher::ReadNumber(const TBytes& payload) {
  RequireSize(payload, 14, "NUMBER");
  std::int32_t row, col, xf;
  if (!CellPosition(payload, row, col, xf)) return;
  const double x = DoubleAtOffset(payload, 6);
  // A number an RK word holds bit for bit is kept inline, as an RK cell is: most amounts of a
  // statement are cents, and a sheet of them would otherwise cost an object per cell.
  std::uint32_t rk = 0;
  if (DoubleToRK(x, rk) && std::bit_cast<std::uint64_t>(RKToDouble(rk)) == std::bit_cast<std::uint64_t>(x)) {
    FSheet->Cells.AddRecord(TCell::MakeInline(col, xf, rk), row);
    return;
  }
  FSheet->Cells.AddRecord(TCell::Make(col, xf, new TNumberRecord(x)), row);
}

void RecordDispatcher::ReadRK(const TBytes& payload) {
  RequireSize(payload, 10, "RK");
  std::int32_t row, col, xf;
  if (!CellPosition(payload, row, col, xf)) return;
  FSheet->Cells.AddRecord(TCell::MakeInline(col, xf, UInt32AtOffset(payload, 6)), row);
}

void RecordDispatcher::ReadMulRK(const TBytes& payload) {
  RequireSize(payload, 4, "MULRK");
  const std::int32_t row = UInt16AtOffset(payload, 0);
  const std::int32_t first = UInt16AtOffset(payload, 2);
  // The number of cells follows from the length (6 bytes each after the row and first
  // column, 2 for the last-column field, which is not trusted); cells past the sheet's last
  // column are dropped.
  const auto length = static_cast<std::int64_t>(payload.size());
  for (std::int64_t n = 0; 4 + (n + 1) * 6 < length; ++n) {
    const std::int64_t col = first + n;
    if (col > MaxColIndex) break;
    const std::int32_t xf = CellXF(UInt16AtOffset(payload, 4 + 6 * n));
    FSheet->Cells.AddRecord(
        TCell::MakeInline(static_cast<std::int32_t>(col), xf, UInt32AtOffset(payload, 6 + 6 * n)), row);
  }
}

void RecordDispatcher::ReadMulBlank(const TBytes& payload) {
  RequireSize(payload, 4, "MULBLANK");
  const std::int32_t row = UInt16AtOffset(payload, 0);
  const std::int32_t first = UInt16AtOffset(payload, 2);
  const auto length = static_cast<std::int64_t>(payload.size());
  for (std::int64_t n = 0; 4 + n * 2 + 2 < length; ++n) {
    const std::int64_t col = first + n;
    if (col > MaxColIndex) break;
    const std::int32_t xf = CellXF(UInt16AtOffset(payload, 4 + 2 * n));
    FSheet->Cells.AddRecord(TCell::MakeBlank(static_cast<std::int32_t>(col), xf), row);
  }
}

void RecordDispatcher::ReadBlank(const TBytes& payload) {
  std::int32_t row, col, xf;
  if (!CellPosition(payload, row, col, xf)) return;
  FSheet->Cells.AddRecord(TCell::MakeBlank(col, xf), row);
}

void RecordDispatcher::ReadBoolErr(const TBytes& payload) {
  RequireSize(payload, 8, "BOOLERR");
  std::int32_t row, col, xf;
  if (!CellPosition(payload, row, col, xf)) return;
  FSheet->Cells.AddRecord(TCell::Make(col, xf, new TBoolErrRecord(payload[6], payload[7])), row);
}

void RecordDispatcher::ReadLabelSST(const TBytes& payload) {
  RequireSize(payload, 10, "LABELSST");
  std::int32_t row, col, xf;
  if (!CellPosition(payload, row, col, xf)) return;
  TSSTEntry* entry = FSst.UseEntry(UInt32AtOffset(payload, 6));
  FSheet->Cells.AddRecord(TCell::Make(col, xf, entry), row);
}

void RecordDispatcher::ReadLabel(const TBytes& payload) {
  RequireSize(payload, 8, "LABEL");
  std::int32_t row, col, xf;
  if (!CellPosition(payload, row, col, xf)) return;
  const QString text = RecordText(FReader, 6);
  FSheet->Cells.AddRecord(TCell::Make(col, xf, FSst.AddString(text)), row);
}

void RecordDispatcher::ReadRString(const TBytes& payload) {
  RequireSize(payload, 8, "RSTRING");
  std::int32_t row, col, xf;
  if (!CellPosition(payload, row, col, xf)) return;
  if (FReader.Chain()) {
    // A text long enough to go on in CONTINUE records: its runs follow it there, and the
    // text is read as a LABEL's.
    FSheet->Cells.AddRecord(TCell::Make(col, xf, FSst.AddString(RecordText(FReader, 6))), row);
    return;
  }
  const TBiff8StringField text = ReadBiff8UnicodeString(true, payload, 6);
  // The run count and the runs follow the string; runs the record does not hold are not read.
  const std::int64_t countAt = 6 + text.Size;
  const std::int64_t count =
      countAt + 2 <= static_cast<std::int64_t>(payload.size()) ? UInt16AtOffset(payload, countAt) : 0;
  const std::int64_t runsAt = countAt + 2;
  const std::int64_t available =
      std::max<std::int64_t>(0, static_cast<std::int64_t>(payload.size()) - runsAt) / 4;
  const std::int64_t runs = std::min(count, available);
  const std::span<const std::uint8_t> runBytes =
      runs > 0 ? std::span<const std::uint8_t>(payload.data() + runsAt, static_cast<std::size_t>(runs * 4))
               : std::span<const std::uint8_t>();
  FSheet->Cells.AddRecord(TCell::Make(col, xf,
                                      FSst.AddRichString(TRichString::CreateFromBiff8Runs(
                                                                     text.Text, runBytes, FGlobals.Fonts),
                                                                 &FGlobals.Fonts)),
                          row);
}

void RecordDispatcher::ReadFormula(const TBytes& payload) {
  RequireSize(payload, 16, "FORMULA");
  std::int32_t row, col, xf;
  const bool shown = CellPosition(payload, row, col, xf);
  // A formula dropped for its column still takes the STRING that follows it.
  FHasFormula = true;
  FLastFormulaShared = (UInt16AtOffset(payload, 14) & 0x0008) != 0;
  FLastFormulaRow = row;
  FLastFormulaCol = col;
  if (!shown) return;
  auto formula = std::make_unique<TFormulaRecord>();
  formula->Row = row;
  formula->Col = col;
  formula->OptionFlags = UInt16AtOffset(payload, 14);
  // The expression is not read: no calculation runs here, and the cached result is what the
  // export shows, so a damaged or unknown expression costs nothing.
  if (UInt16AtOffset(payload, 12) == 0xFFFF) {
    switch (payload[6]) {
      case kResultText:
        // The STRING that follows gives the text.
        formula->SetCachedValue(TFormulaValue::FromString(QString()));
        break;
      case kResultBoolean:
        formula->SetCachedValue(TFormulaValue::FromBoolean(payload[8] == 1));
        break;
      case kResultError:
        if (KnownErrorCode(payload[8])) formula->SetCachedValue(TFormulaValue::FromError(payload[8]));
        break;
      case kResultEmptyText:
        formula->SetCachedValue(TFormulaValue::FromString(QString()));
        break;
      default:
        break;
    }
  } else {
    formula->SetCachedValue(TFormulaValue::FromNumber(DoubleAtOffset(payload, 6)));
  }
  FSheet->Cells.AddRecord(TCell::Make(col, xf, formula.release()), row);
}

void RecordDispatcher::ReadString() {
  // A STRING with no formula before it in its sheet belongs to nothing: the record stream is
  // out of order.
  if (!FHasFormula) RaiseXlsAdapterError(4);
  const QString text = RecordText(FReader, 0);
  TCellAndRowRecordList* entry = FSheet->Cells.RowAt(FLastFormulaRow);
  std::int32_t at = 0;
  if (!entry || !entry->Find(FLastFormulaCol, at)) return;
  // A later cell record for the same cell replaced the formula: its value stands.
  if (TFormulaRecord* formula = entry->GetCell(at).GetFormulaRecord()) formula->SetStringResult(text);
}

}  // namespace xls
