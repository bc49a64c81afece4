// The records of the BIFF8 globals substream that the text export needs: the shared string
// table, fonts, number formats, XFs, the sheet directory and the workbook window.

#include "excel/model/biffstrings.h"
#include "excel/model/engineerrors.h"
#include "excel/model/excelcolor.h"
#include "excel/model/fontrecords.h"
#include "excel/model/workbookglobals.h"
#include "excel/model/xfrecords.h"
#include "excel/model/xlfont.h"
#include "excel/readers/biffdispatch.h"
#include "excel/readers/biffrecordreader.h"
#include "excel/readers/excelstring.h"

namespace xls {

namespace {

void RequireSize(const TBytes& payload, std::size_t size, const char* record) {
  if (payload.size() < size)
    throw ERangeError(QStringLiteral("%1 record: expected at least %2 bytes, found %3")
                          .arg(QLatin1String(record))
                          .arg(size)
                          .arg(payload.size()));
}

// True when nothing of the string table is left to read at (record, offset).
bool AtChainEnd(const TxBaseRecord* record, int offset) {
  while (offset >= record->DataSize()) {
    record = record->Continue();
    if (!record) return true;
    offset = 0;
  }
  return false;
}

}  // namespace

void RecordDispatcher::ReadSST() {
  auto record = FReader.TakeRecord();
  RequireSize(record->Data(), 8, "SST");
  const std::uint32_t declared = UInt32AtOffset(record->Data(), 4);
  // The declared count only sizes the table up front, within a bound the table keeps: a file
  // may declare any number, and files that miscount exist. The strings present are read.
  FSst.BeginLoading(declared);
  const TxBaseRecord* at = record.get();
  int offset = 8;
  std::uint32_t read = 0;
  TExcelString text(2);
  while (!AtChainEnd(at, offset)) {
    try {
      text.LoadFromRecord(at, offset, true);
    } catch (const EEngineException&) {
      // Bytes after the declared strings that do not form a whole string are left alone.
      if (read >= declared) break;
      throw;
    }
    FSst.AddLoadedString(text.Text(), text.Flags(), text.HasRichRuns() ? text.RunBytes() : TBytes{},
                         text.HasPhonetic() ? text.PhoneticBytes() : TBytes{});
    ++read;
  }
  // The sheets find their strings by number; only a LABEL looks one up by its text.
  FSst.SetTextIndexAside();
}

void RecordDispatcher::ReadFont(const TBytes& payload) {
  RequireSize(payload, 14, "FONT");
  TXlFont font = TXlFont();
  auto record = TFontRecord::CreateFromFont(font);
  record->Height = UInt16AtOffset(payload, 0);
  const std::uint16_t options = UInt16AtOffset(payload, 2);
  record->OptionBit0 = (options & 1) != 0;
  record->Color = TExcelColor::FromBiffColorIndex(UInt16AtOffset(payload, 4));
  record->Style = TFontDat::StyleOf(payload);
  switch (payload[10]) {
    case 0x01:
      record->Underline = 1;
      break;
    case 0x02:
      record->Underline = 2;
      break;
    case 0x21:
      record->Underline = 3;
      break;
    case 0x22:
      record->Underline = 4;
      break;
    default:
      record->Underline = 0;
      break;
  }
  record->Family = payload[11];
  record->CharSet = payload[12];
  record->Reserved = payload[13];
  record->Scheme = 0;
  record->Name = payload.size() > 14 ? ReadBiff8UnicodeString(false, payload, 14).Text : QString();
  FGlobals.Fonts.Add(std::move(record));
}

void RecordDispatcher::ReadFormat(const TBytes& payload) {
  RequireSize(payload, 4, "FORMAT");
  const std::int32_t index = UInt16AtOffset(payload, 0);
  const QString text = ReadBiff8UnicodeString(true, payload, 2).Text;
  // Recovery allowed: a format of 256 characters or more is kept and reported to the trace.
  FGlobals.Formats.AddFormatRecord(TFormatRecord::Create(text, QString(), true, index));
}

void RecordDispatcher::ReadXF(const TBytes& payload) {
  RequireSize(payload, 20, "XF");
  auto xf = std::make_unique<TXFRecord>();
  xf->FontIndex = UInt16AtOffset(payload, 0);
  xf->FormatIndex = UInt16AtOffset(payload, 2);
  const std::uint16_t protection = UInt16AtOffset(payload, 4);
  xf->Locked = (protection & 0x01) != 0;
  xf->Hidden = (protection & 0x02) != 0;
  xf->IsStyle = (protection & 0x04) != 0;
  xf->QuotePrefix = (protection & 0x08) != 0;
  const std::int32_t parent = protection >> 4;
  const std::uint8_t alignment = payload[6];
  xf->HorizontalAlignment = alignment & 0x07;
  xf->WrapText = (alignment & 0x08) != 0;
  xf->VerticalAlignment = (alignment >> 4) & 0x07;
  xf->JustifyLast = (alignment & 0x80) != 0;
  xf->Rotation = payload[7];
  const std::uint16_t indent = UInt16AtOffset(payload, 8);
  xf->Indent = indent & 0x0F;
  xf->ShrinkToFit = (indent & 0x10) != 0;
  xf->ReadingOrder = (indent >> 6) & 0x03;
  const std::uint32_t lines = UInt32AtOffset(payload, 10);
  const std::uint32_t colours = UInt32AtOffset(payload, 14);
  const std::uint16_t pattern = UInt16AtOffset(payload, 18);

  TXlBorders borders = TXlBorders::Create();
  borders.Left.Style = lines & 0x0F;
  borders.Right.Style = (lines >> 4) & 0x0F;
  borders.Top.Style = (lines >> 8) & 0x0F;
  borders.Bottom.Style = (lines >> 12) & 0x0F;
  borders.Left.Color = TExcelColor::FromBiffColorIndex((lines >> 16) & 0x7F);
  borders.Right.Color = TExcelColor::FromBiffColorIndex((lines >> 23) & 0x7F);
  borders.DiagonalLines = (lines >> 30) & 0x03;
  borders.Top.Color = TExcelColor::FromBiffColorIndex(colours & 0x7F);
  borders.Bottom.Color = TExcelColor::FromBiffColorIndex((colours >> 7) & 0x7F);
  borders.Diagonal.Color = TExcelColor::FromBiffColorIndex((colours >> 14) & 0x7F);
  borders.Diagonal.Style = (colours >> 21) & 0x0F;
  xf->BorderIndex = FGlobals.Borders.Add(borders);

  TXlFillPattern fill = TXlFillPattern::Create();
  fill.Pattern = static_cast<std::int32_t>((colours >> 26) & 0x3F) + 1;
  fill.FgColor = TExcelColor::FromBiffColorIndex(pattern & 0x7F);
  fill.BgColor = TExcelColor::FromBiffColorIndex((pattern >> 7) & 0x7F);
  xf->FillIndex = FGlobals.Patterns.Add(fill);
  xf->PivotButton = (pattern & 0x4000) != 0;

  xf->Parent = (xf->IsStyle || !FGlobals.XFMap) ? parent : FGlobals.XFMap->StyleXFIndex(parent);
  // A set attribute bit means the XF sets that attribute itself, not its style.
  xf->LinkFlags.AutomaticChoice = false;
  xf->LinkFlags.NumberFormat = (indent & 0x0400) == 0;
  xf->LinkFlags.Font = (indent & 0x0800) == 0;
  xf->LinkFlags.Alignment = (indent & 0x1000) == 0;
  xf->LinkFlags.Border = (indent & 0x2000) == 0;
  xf->LinkFlags.Fill = (indent & 0x4000) == 0;
  xf->LinkFlags.Protection = (indent & 0x8000) == 0;
  if (FGlobals.XFMap)
    FGlobals.XFMap->AddXF(std::move(xf));
  else if (xf->IsStyle)
    FGlobals.StyleXFs.Add(std::move(xf));
  else
    FGlobals.CellXFs.Add(std::move(xf));
}

void RecordDispatcher::ReadBoundSheet(const TBytes& payload) {
  RequireSize(payload, 7, "BOUNDSHEET");
  const std::uint32_t position = UInt32AtOffset(payload, 0);
  const std::int32_t options = payload[4] | (payload[5] << 8);
  const QString name = ReadBiff8UnicodeString(false, payload, 6).Text;
  // The sheet ids come from the TABID record, which Excel writes before the sheet entries.
  FGlobals.BoundSheets.Add(TBoundSheetRecord::CreateFromValues(options, name, position));
}

void RecordDispatcher::ReadStyle(const TBytes& payload) {
  RequireSize(payload, 4, "STYLE");
  const std::uint16_t word = UInt16AtOffset(payload, 0);
  // Bits 0-11 name the style's XF; a style whose XF is no style XF points at nothing.
  bool isStyle = false;
  const std::int32_t styleXF = FGlobals.XFMap ? FGlobals.XFMap->MapXF(word & 0x0FFF, isStyle) : 0;
  if (!isStyle) return;
  // Bit 15: a built-in style, by its number and outline level (0xFF: none), else a named one.
  const QString name = (word & 0x8000) != 0
                           ? BuiltInStyleName(payload[2], payload[3] == 0xFF ? 0 : payload[3])
                           : ReadBiff8UnicodeString(true, payload, 2).Text;
  // A name the style list cannot hold is damage the cells do not depend on: it is passed over.
  if (name.isEmpty() || name.size() > 255) return;
  FGlobals.Styles.SetStyle(name, styleXF);
}

void RecordDispatcher::ReadWindow1(const TBytes& payload) {
  FGlobals.AddWindow1Slot();
  FGlobals.Window1.back() = TWindow1Record::CreateFromBiff(payload);
}

}  // namespace xls
