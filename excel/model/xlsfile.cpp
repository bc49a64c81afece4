/*
 * Opens, queries, recalculates and saves a workbook behind an interface that counts sheets, rows
 * and columns from 1, while the model below counts from 0. OpenStream picks a TryOpen method,
 * which fills the workbook and ends in FixActiveSheet; saving resolves the format, prepares the
 * sheets, recalculates if the mode asks for it, and then writes. The active sheet is held as a
 * number, as a pointer and inside the workbook, and the three must agree. Code that replaces or
 * clears the sheets therefore drops the pointer first and sets it again afterwards.
 */
#include "excel/model/xlsfile.h"

#include "excel/model/delimitedexport.h"
#include "excel/model/engineerrors.h"
#include "excel/model/excelcolor.h"
#include "excel/model/recalc.h"
#include "excel/model/sst.h"
#include "excel/model/templates.h"
#include "excel/model/textwriter.h"
#include "excel/model/virtualcells.h"
#include "excel/model/workbook.h"
#include "excel/model/workbooksave.h"
#include "excel/readers/openxmlreader.h"
#include "excel/readers/pxlworkbook.h"
#include "excel/readers/xlsxrecordloader.h"

#include <QFile>
#include <QFileInfo>

namespace xls {

namespace {

// The text writer's byte buffer on the save road.
constexpr std::int32_t kTextByteBuffer = 8192;

// In virtual mode, the reader that hands the cells of one load to the handlers, attached to
// the workbook being filled for as long as the load runs, and the shared string table of that
// load: the handlers get the texts as values, so the workbook keeps none of them. The table
// goes with the load; cells still in the sheets (a load that failed part-way, or handlers that
// left before a sheet was passed on) would refer into it, so every sheet is emptied first.
class TVirtualLoad {
 public:
  // An inactive guard attaches nothing and leaves FSst null, which is how the destructor knows
  // that the cells of an ordinary load must stay.
  TVirtualLoad(TExcelFile& file, TWorkbook& workbook, bool active) : FWorkbook(workbook), FReader(file) {
    if (!active) return;
    FWorkbook.VirtualReader = &FReader;
    FSst = std::make_unique<TSST>();
    FWorkbook.LoadingSstOverride = FSst.get();
  }
  ~TVirtualLoad() {
    FWorkbook.VirtualReader = nullptr;
    if (!FSst) return;
    // The cells go while FSst is still alive; as a member it is destroyed only after this body has
    // run.
    if (FWorkbook.Sheets)
      for (std::int32_t i = 0; i < FWorkbook.Sheets->Count(); ++i) FWorkbook.Sheets->GetSheet(i).Cells.Clear();
    FWorkbook.LoadingSstOverride = nullptr;
  }
  TVirtualLoad(const TVirtualLoad&) = delete;
  TVirtualLoad& operator=(const TVirtualLoad&) = delete;

 private:
  TWorkbook& FWorkbook;
  TVirtualCellReader FReader;
  std::unique_ptr<TSST> FSst;
};

}  // namespace

// An empty range gets its own error, since no value could satisfy it. With the workbook already at
// kMaxSheetCount, InsertAndCopySheets asks for 1 to 0 and ends in error 6, not 5. The 64-bit
// arguments let callers compute limits such as sheets + 1 without overflow.
void TExcelFile::CheckParameterRange(std::int64_t value, std::int64_t min, std::int64_t max,
                                     const QString& name) {
  if (max < min) RaiseCoreError(6, {name, value});
  if (value < min || value > max) RaiseCoreError(5, {name, value, min, max});
}

TXlsFile::TXlsFile() : FWorkbook(std::make_unique<TWorkbook>(this)) { Protection().Owner = this; }

TXlsFile::~TXlsFile() = default;

// The name is set only after a successful load, so a failed open leaves it empty and not pointing
// at the previous file.
void TXlsFile::Open(const QString& fileName, TFileFormats format, std::int32_t codePage) {
  FFileName.clear();
  TFileStream stream(fileName, TFileStream::fmOpenRead);
  OpenStream(stream, format, codePage);
  FFileName = fileName;
}

// Loads the template by calling TryOpenXls directly, so the steps at the end of OpenStream, such
// as the end-of-reading event, do not run here.
void TXlsFile::NewFileFromTemplate(std::int32_t sheetCount, std::int32_t version) {
  CheckParameterRange(sheetCount, 1, kMaxSheetCount, GetParameterName(3));
  FFileName.clear();
  std::unique_ptr<TMemoryStream> stream = LoadTemplateWorkbook(version);
  // Keeps virtual mode out of the template load, whose cells would otherwise go to the handlers
  // and be cleared from the sheets. It is reset on both ways out, or later opens would ignore
  // virtual mode.
  FLoadingTemplate = true;
  try {
    TryOpenXls(*stream, false, 0);
  } catch (...) {
    FLoadingTemplate = false;
    throw;
  }
  FLoadingTemplate = false;
  if (FWorkbook->Sheets->Count() > 0) FWorkbook->Sheets->GetSheet(0).DropPrinterDriverData();
  // The template's own sheet counts as the first. For sheetCount 3 this inserts 3 - 1 = 2 sheets
  // before position 2.
  if (sheetCount >= 2) InsertAndCopySheets(0, 2, sheetCount - 1);
}

// A copyFrom of 0 is allowed and reaches the workbook as index -1, which names no sheet to copy.
// An insertBefore of sheets + 1 appends after the last sheet.
void TXlsFile::InsertAndCopySheets(std::int32_t copyFrom, std::int32_t insertBefore, std::int32_t count) {
  ActiveSheetObject();
  const std::int32_t sheets = GetSheetCount();
  CheckParameterRange(copyFrom, 0, sheets, GetParameterName(1));
  CheckParameterRange(insertBefore, 1, std::int64_t{sheets} + 1, GetParameterName(2));
  // The upper limit is the room left, so the total after insertion cannot pass kMaxSheetCount.
  CheckParameterRange(count, 1, std::int64_t{kMaxSheetCount} - sheets, GetParameterName(3));
  SetRecalcPending(true);
  FWorkbook->InsertSheets(true, copyFrom - 1, nullptr, count, insertBefore - 1, GetExcelVersion());
  // The sheet list has changed under the active sheet object.
  SetActiveSheet(FActiveSheet);
}

TExcelFileFormat TXlsFile::GetExcelVersion() const {
  if (!FWorkbook->Loaded) RaiseCoreError(2);
  const TBOFRecord* bof = FWorkbook->Globals->Bof.get();
  // A workbook can be loaded and still have no BOF record; it then counts as v2003.
  return bof ? bof->GetExcelVersion() : v2003;
}

// Tells an empty stream from one already read to its end. Reading starts at the current position,
// so a caller that has just written the stream must move it back first.
void TXlsFile::CheckStreamHasData(TStream& stream) {
  if (stream.Size() == 0) RaiseXlsAdapterError(84);
  if (stream.Position() >= stream.Size()) RaiseXlsAdapterError(85);
}

void TXlsFile::OpenStream(TStream& stream, TFileFormats format, std::int32_t codePage) {
  FFileName.clear();
  // The test relies on ffAutomatic being the lowest and ffXlsm the highest of the accepted
  // enumerators.
  if (format < ffAutomatic || format > ffXlsm) RaiseXlsAdapterError(65);
  switch (format) {
    case ffAutomatic:
      CheckStreamHasData(stream);
      // The attempts run in this order, and a failed XLS or XLSX attempt puts the stream back, so
      // the next one starts at the same byte. Pocket Excel comes last because its attempt replaces
      // the workbook before it looks at the stream.
      if (!TryOpenXls(stream, true, codePage) && !TryOpenXlsx(stream, true) && !TryOpenPxl(stream))
        RaiseXlsAdapterError(65);
      break;
    case ffXls:
      CheckStreamHasData(stream);
      TryOpenXls(stream, false, codePage);
      break;
    case ffPxl:
      CheckStreamHasData(stream);
      // A stream that is no Pocket Excel file leaves the fresh one-sheet workbook the attempt
      // made, as a caller that names the format expects of it.
      TryOpenPxl(stream);
      break;
    case ffXlsx:
    // Both names take the same road; whether macros were found in the package, not the format
    // asked for, decides what FLoadedFileFormat becomes.
    case ffXlsm:
      CheckStreamHasData(stream);
      TryOpenXlsx(stream, false);
      break;
    default:
      // Reading delimited text is not part of this road.
      RaiseXlsAdapterError(65);
  }
  if (auto* file = dynamic_cast<TFileStream*>(&stream)) FFileName = file->FileName();
  // This comes after the TryOpen call because the flag is read from the workbook just loaded, and
  // in forced mode the recalculation starts at once and needs the active sheet to be set.
  SetRecalcPending(GetFullCalcOnLoad());
  FInRecalc = false;
  // Mode 2 asks for a pass over the sheets after each open; nothing of this program needs one.
  TVirtualCellEndReadingEventArgs ended;
  OnVirtualCellEndReading(ended);
}

// Returns false, with the stream back where it was, when LoadXlsWorkbook declines the data. The
// sheet pointer is already null by then, so ActiveSheetObject raises until a later step sets it
// again.
bool TXlsFile::TryOpenXls(TStream& stream, bool tolerant, std::int32_t codePage) {
  const std::int64_t start = stream.Position();
  FActiveSheetObject = nullptr;
  const TVirtualLoad load(*this, *FWorkbook, VirtualMode && !FLoadingTemplate);
  if (!LoadXlsWorkbook(*this, stream, tolerant, codePage)) {
    stream.SetPosition(start);
    return false;
  }
  FixActiveSheet();
  FLoadedFileFormat = ffXls;
  return true;
}

// The package check comes before anything in the workbook is touched, so a stream that is no
// package leaves the contents as they were and the next attempt can use the stream.
bool TXlsFile::TryOpenXlsx(TStream& stream, bool tolerant) {
  const std::int64_t start = stream.Position();
  TProtection& protection = Protection();
  TEncryptionData::TPasswordEvent onPassword;
  if (protection.HasOnPassword())
    onPassword = [&protection](QString& password) {
      TOnPasswordEventArgs args(ffXlsx);
      protection.CallOnPassword(args);
      password = args.Password;
      return !password.isEmpty();
    };
  auto reader = std::make_unique<TOpenXmlReader>(
      &stream, tolerant, true, ErrorActions, RecoveryMode, FFileName,
      std::make_unique<TEncryptionData>(protection.OpenPassword(), std::move(onPassword)));
  if (reader->NotAPackage()) {
    // The reader holds a pointer to the stream, so it is destroyed before the position is
    // restored; nothing it does on the way out can then move the stream again.
    reader.reset();
    stream.SetPosition(start);
    return false;
  }
  // The pointer refers to a sheet of the old contents and must not outlive the Clear that follows.
  FActiveSheetObject = nullptr;
  FWorkbook->Clear();
  bool macros = false;
  {
    // The guard is declared before the loader, so the loader is given the string table that is
    // valid for this load and is destroyed before that table goes. The inner block ends both
    // before the active sheet is chosen.
    const TVirtualLoad load(*this, *FWorkbook, VirtualMode);
    TXlsxRecordLoader loader(*reader, FWorkbook->LoadingSst(), *this);
    FWorkbook->LoadFromXlsx(loader, macros);
  }
  FStrictOpenXml = reader->Strict();
  // The password that opened the package is kept for a later save.
  if (const TEncryptionData* data = reader->GetEncryptionData()) protection.SetOpenPassword(data->Password);
  FixActiveSheet();
  FLoadedFileFormat = macros ? ffXlsm : ffXlsx;
  return true;
}

bool TXlsFile::TryOpenPxl(TStream& stream) {
  QString name;
  if (auto* file = dynamic_cast<TFileStream*>(&stream)) name = file->FileName();
  // The file carries no styles of its own: a new workbook supplies them, and the file's XFs
  // come after the template's cell XFs. It is made before the stream is examined, so a stream
  // that is no Pocket Excel file leaves a fresh one-sheet workbook, never the half of another
  // attempt.
  NewFile(1);
  if (!TPxlRecordLoader::IsPxlStream(stream)) return false;
  try {
    // Taken from the new workbook before the file is read, so the file's XF numbers can be shifted
    // past the existing ones. With 21 cell XFs present, the offset is 21.
    const std::int32_t xfOffset = FWorkbook->Globals->CellXFs.Count();
    auto read = std::make_unique<TWorkbook>(this);
    {
      // The guard is tied to the temporary workbook, since that is where the cells arrive. It ends
      // before the merge, so in virtual mode the sheets merged have already been emptied.
      const TVirtualLoad load(*this, *read, VirtualMode);
      LoadPxlWorkbook(*read, stream, xfOffset, name);
    }
    const std::int32_t sheets = read->Sheets->Count();
    if (sheets == 0) {
      // Nothing to merge into a sheet: the workbook is the file's, without sheets.
      FActiveSheetObject = nullptr;
      FWorkbook = std::move(read);
    } else {
      // The new workbook has one sheet, so a file with three needs 3 - 1 = 2 more before the merge
      // can pair them up.
      if (sheets > 1) InsertAndCopySheets(0, 2, sheets - 1);
      FActiveSheetObject = nullptr;
      FWorkbook->MergePxlWorkbook(*read);
    }
  } catch (...) {
    // Neither the new workbook nor a part of the file is handed on.
    FActiveSheetObject = nullptr;
    FWorkbook->Clear();
    throw;
  }
  FixActiveSheet();
  FLoadedFileFormat = ffPxl;
  return true;
}

// Brings the three records of the active sheet into line after a load. A stored index outside
// either sheet list falls back to the first sheet; if there is no sheet at all, the number becomes
// 0 and the pointer null, the state ActiveSheetObject rejects.
void TXlsFile::FixActiveSheet() {
  std::int32_t a = FWorkbook->GetActiveSheetIndex();
  if (a < 0 || a >= FWorkbook->Globals->SheetCount() || a >= FWorkbook->Sheets->Count()) {
    FWorkbook->SetActiveSheetIndex(0);
    a = 0;
  }
  FActiveSheet = a + 1;
  FActiveSheetObject = a < FWorkbook->Sheets->Count() ? &FWorkbook->Sheets->GetSheet(a) : nullptr;
  if (!FActiveSheetObject) FActiveSheet = 0;
}

const TSheet& TXlsFile::ActiveSheetObject() const {
  if (FActiveSheet == 0 || !FActiveSheetObject) RaiseCoreError(2);
  return *FActiveSheetObject;
}

// An explicit format wins over the suffix, but the suffix still decides isTemplate. With
// ffAutomatic, "book.xltx" gives ffXlsx and true. An unknown or missing suffix leaves isTemplate
// as the caller set it and falls back to the format last loaded.
TFileFormats TXlsFile::ResolveSaveFormat(const QString& fileName, TFileFormats format,
                                         bool& isTemplate) const {
  struct TExtension {
    const char16_t* Suffix;
    TFileFormats Format;
    bool Template;
  };
  static constexpr TExtension kExtensions[] = {
      {u"xls", ffXls, false},  {u"xlt", ffXls, true},    {u"csv", ffText, false}, {u"txt", ffText, false},
      {u"tsv", ffText, false}, {u"iif", ffText, false},  {u"pxl", ffPxl, false},  {u"xlsx", ffXlsx, false},
      {u"xltx", ffXlsx, true}, {u"xlsm", ffXlsm, false}, {u"xltm", ffXlsm, true},
  };
  TFileFormats byName = ffAutomatic;
  const QString suffix = QFileInfo(fileName).suffix();
  for (const TExtension& e : kExtensions)
    if (suffix.compare(QStringView(e.Suffix), Qt::CaseInsensitive) == 0) {
      byName = e.Format;
      isTemplate = e.Template;
      break;
    }
  if (format != ffAutomatic) return format;
  return byName != ffAutomatic ? byName : FLoadedFileFormat;
}

// The template flag is changed only for the time of the write and put back on success and failure
// alike, so saving under a template suffix does not turn the open workbook into a template.
void TXlsFile::SaveToStream(TStream& stream, TFileFormats format, QChar delimiter, std::int32_t codePage) {
  ActiveSheetObject();
  const bool wasTemplate = FWorkbook->Globals->IsTemplate;
  QString target;
  // Only a file stream has a name to judge by. For other streams the target stays empty, no suffix
  // matches, and the workbook's own template flag is kept.
  if (auto* file = dynamic_cast<TFileStream*>(&stream)) target = file->FileName();
  bool isTemplate = wasTemplate;
  format = ResolveSaveFormat(target, format, isTemplate);
  FWorkbook->Globals->IsTemplate = isTemplate;
  try {
    SaveInFormat(stream, format, delimiter, codePage);
  } catch (...) {
    FWorkbook->Globals->IsTemplate = wasTemplate;
    throw;
  }
  FWorkbook->Globals->IsTemplate = wasTemplate;
}

// The active sheet is always selected and hidden sheets are deselected, unless the active one is
// itself hidden; other visible sheets keep their selection. The recalculation runs last and only
// if the mode calls for it.
void TXlsFile::PrepareSave() {
  // Every loaded or new workbook has its container; only an object never loaded lacks it.
  if (!FWorkbook->Loaded) RaiseCoreError(2);
  for (std::int32_t i = 0; i < FWorkbook->Sheets->Count(); ++i) {
    TSheet& sheet = FWorkbook->Sheets->GetSheet(i);
    if (i + 1 == FActiveSheet)
      sheet.SetSelected(true);
    else if (FWorkbook->Globals->GetSheetVisible(i) != sv_Visible)
      sheet.SetSelected(false);
  }
  Recalc(false);
}

TTextLines TXlsFile::SaveAsTextLines(QChar delimiter) {
  ActiveSheetObject();
  // The lines show calculated values, so they need the same recalculation as a save to a file.
  PrepareSave();
  TTextLines lines;
  ExportDelimitedLines(lines, *this, delimiter, true);
  return lines;
}

void TXlsFile::SaveInFormat(TStream& stream, TFileFormats format, QChar delimiter, std::int32_t codePage) {
  PrepareSave();
  switch (format) {
    case ffAutomatic:
      // There is no break here: the case relies on the raise never returning, as otherwise control
      // would fall into the XLS writer.
      RaiseXlsAdapterError(0);
    case ffXls:
      SaveWorkbookAsXls(*this, stream);
      break;
    case ffText: {
      TXmlStreamWriter writer(&stream, DefaultEncoding(codePage), kTextByteBuffer, true);
      ExportDelimitedText(writer, *this, delimiter, true);
      // The writer collects its output in a buffer, so the remainder must be pushed to the stream
      // before the save counts as done.
      writer.Flush();
      break;
    }
    case ffXlsm:
      if (FStrictOpenXml) RaiseCoreError(203);
      // The workbook keeps no macros to write, and a macro-enabled file without them is one
      // that spreadsheets refuse to open.
      RaiseXlsAdapterError(65);
    case ffXlsx:
      SaveWorkbookAsXlsx(*this, stream);
      break;
    default:
      // Pocket Excel is read, never written.
      RaiseXlsAdapterError(65);
  }
}

void TXlsFile::Save(const QString& fileName, TFileFormats format, QChar delimiter, std::int32_t codePage) {
  bool isTemplate = FWorkbook->Globals->IsTemplate;
  // The format is settled before the file is created. Only the format is passed on; SaveToStream
  // works out the template flag again from the stream's file name.
  format = ResolveSaveFormat(fileName, format, isTemplate);
  // Without leave to overwrite, the file is made only when none is there, in one step, so a
  // file that appears meanwhile is never written over.
  TFileStream stream(fileName, OverwriteAllowed ? TFileStream::fmCreate : TFileStream::fmCreateNew);
  try {
    SaveToStream(stream, format, delimiter, codePage);
  } catch (const EEngineException&) {
    // The file is this save's own: what was written of it goes.
    QFile::remove(fileName);
    throw;
  }
  FFileName = fileName;
}

// The sheet names and the loaded sheet list are counted separately, so the number must fit both.
// All three records of the active sheet change together, and only after both checks.
void TXlsFile::SetActiveSheet(std::int32_t sheet) {
  ActiveSheetObject();
  CheckParameterRange(sheet, 1, GetSheetCount(), GetParameterName(0));
  if (sheet > FWorkbook->Sheets->Count()) RaiseXlsAdapterError(34, {sheet, 1, FWorkbook->Sheets->Count()});
  FWorkbook->SetActiveSheetIndex(sheet - 1);
  FActiveSheet = sheet;
  FActiveSheetObject = &FWorkbook->Sheets->GetSheet(sheet - 1);
}

QString TXlsFile::GetActiveSheetByName() const {
  ActiveSheetObject();
  return FWorkbook->Globals->GetSheetName(FActiveSheet - 1);
}

// If the name is not found, an IndexOf result of -1 becomes 0, which the range check in
// SetActiveSheet turns into an error.
void TXlsFile::SetActiveSheetByName(const QString& name) { SetActiveSheet(GetSheetIndex(name)); }

std::int32_t TXlsFile::GetSheetCount() const { return FWorkbook->Globals->SheetCount(); }

std::int32_t TXlsFile::GetSheetListCount() const { return FWorkbook->Sheets->Count(); }

TXlsSheetVisible TXlsFile::GetSheetVisible(std::int32_t sheet) const {
  ActiveSheetObject();
  if (sheet < 1 || sheet > GetSheetCount()) RaiseXlsAdapterError(34, {sheet, 1, GetSheetCount()});
  return FWorkbook->Globals->GetSheetVisible(sheet - 1);
}

std::int32_t TXlsFile::FindSheetByGuid(const QUuid& guid) const {
  ActiveSheetObject();
  return FWorkbook->Sheets->IndexOfGuid(guid) + 1;
}

bool TXlsFile::GetIsTemplate() const {
  if (!FWorkbook->Loaded) RaiseCoreError(2);
  return FWorkbook->Globals->IsTemplate;
}

void TXlsFile::SetIsTemplate(bool isTemplate) {
  if (!FWorkbook->Loaded) RaiseCoreError(2);
  FWorkbook->Globals->IsTemplate = isTemplate;
}

TXlFormat TXlsFile::GetFormat(std::int32_t xf) const { return FWorkbook->Globals->GetCellFormat(xf); }

// Style formats are numbered from 1 here, whereas GetFormat passes its XF number through
// unchanged.
TXlFormat TXlsFile::GetStyleFormat(std::int32_t styleXf) const {
  return FWorkbook->Globals->GetStyleFormat(styleXf - 1);
}

// The limit is the loaded sheet list and not the list of names, because the result is a reference
// into the former. An active sheet is required even though another may be asked for.
const TSheet& TXlsFile::SheetObject(std::int32_t sheet) const {
  ActiveSheetObject();
  const std::int32_t count = FWorkbook->Sheets->Count();
  if (sheet < 1 || sheet > count) RaiseXlsAdapterError(34, {sheet, 1, count});
  return FWorkbook->Sheets->GetSheet(sheet - 1);
}

QString TXlsFile::GetSheetName(std::int32_t sheet) const {
  CheckParameterRange(sheet, 1, GetSheetCount(), GetParameterName(0));
  return FWorkbook->Globals->GetSheetName(sheet - 1);
}

std::int32_t TXlsFile::GetSheetIndex(const QString& name) const {
  return FWorkbook->Globals->BoundSheets.Names().IndexOf(name) + 1;
}

bool TXlsFile::GetDates1904() const { return FWorkbook->Globals->Dates1904 != 0; }

// With no active sheet the answer is false, where most queries here would raise an error.
bool TXlsFile::HidesZeroValues() const {
  return FActiveSheet != 0 && FActiveSheetObject && !FActiveSheetObject->ShowsZeroValues();
}

void TXlsFile::SetDates1904(bool dates1904) {
  ActiveSheetObject();
  FWorkbook->Globals->Dates1904 = dates1904 ? 1 : 0;
}

// Entries the workbook's own palette lacks come from the standard one: with 8 own entries, index 9
// gives at = 8, which is not below 8. The OR sets the alpha byte, making the colour opaque.
bool TXlsFile::PaletteColor(int index, std::uint32_t& argb) const {
  if (index < 1 || index > PaletteCount()) return false;
  const std::vector<std::uint32_t>& own = FWorkbook->Globals->Palette;
  const auto at = static_cast<std::size_t>(index - 1);
  argb = 0xFF000000u | (at < own.size() ? own[at] : StandardPaletteColor(index));
  return true;
}

TFunctionCache& TXlsFile::GetFunctionCache() { return FWorkbook->Globals->FunctionCache; }

const TReferences& TXlsFile::GetReferenceInfo() const { return FWorkbook->Globals->References; }

bool TXlsFile::GetFullCalcOnLoad() const { return FWorkbook->Globals->FullCalcOnLoad; }
std::int32_t TXlsFile::GetCalcMode() const { return FWorkbook->Globals->CalcMode; }
bool TXlsFile::GetCalcIterate() const { return FWorkbook->Globals->Iterate; }
std::int32_t TXlsFile::GetCalcIterationCount() const { return FWorkbook->Globals->IterateCount; }
double TXlsFile::GetCalcMaxChange() const { return FWorkbook->Globals->IterateDelta; }
bool TXlsFile::GetCalcOnSave() const { return FWorkbook->Globals->CalcOnSave; }

// Also marks the sheets' formats dirty, whichever value is passed. In forced mode a pending change
// is calculated at once and not left for the next Recalc.
void TXlsFile::SetRecalcPending(bool pending) {
  FRecalcPending = pending;
  FWorkbook->Sheets->MarkFormatsDirty();
  // An open that loaded no sheet has nothing to recalculate.
  if (pending && FRecalcMode == rmForced && FActiveSheet != 0) Recalc(true);
}

// The mode can be changed only while the workbook holds no sheets, so it has to be chosen before a
// file is opened or created.
void TXlsFile::SetRecalcMode(TRecalcMode mode) {
  if (FWorkbook->Sheets->Count() > 0) RaiseCoreError(59);
  FRecalcMode = mode;
}

bool TXlsFile::RecalcNeeded() const {
  return (FRecalcMode == rmSmart && FRecalcPending) || FRecalcMode == rmAlways || FRecalcMode == rmForced;
}

// The mutex is not recursive, so nothing that RecalcWorkbook reaches on the same thread may call
// Recalc again, not even through SetRecalcPending in forced mode. A failure resets FInRecalc but
// leaves FRecalcPending as it was, so smart mode will try again.
void TXlsFile::Recalc(bool forced) {
  const std::lock_guard<std::mutex> hold(FRecalcLock);
  ActiveSheetObject();
  FInRecalc = true;
  try {
    if (forced || RecalcNeeded()) RecalcWorkbook(*FWorkbook);
  } catch (...) {
    FInRecalc = false;
    throw;
  }
  FInRecalc = false;
  FRecalcPending = false;
}

// MaxRowIndex counts from 0, so the last row accepted is MaxRowIndex + 1; later subtractions of 1
// then stay within 0 to MaxRowIndex.
void TXlsFile::CheckRow(std::int32_t row) const {
  if (row < 1 || row > MaxRowIndex + 1) RaiseCoreError(3, {row});
}

void TXlsFile::CheckCol(std::int32_t col) const {
  if (col < 1 || col > MaxColIndex + 1) RaiseCoreError(4, {col});
}

std::int32_t TXlsFile::GetRowCount() const { return ActiveSheetObject().Cells.RowCount(); }

// Column settings can reach further than the cells. With cells up to column 5 and settings up to
// 8, the result is 8 if includeColumnInfo is set and 5 if not.
std::int32_t TXlsFile::GetColCount(std::int32_t sheet, bool includeColumnInfo) const {
  ActiveSheetObject();
  if (sheet < 1 || sheet > FWorkbook->Sheets->Count())
    RaiseXlsAdapterError(34, {sheet, 1, FWorkbook->Sheets->Count()});
  const TSheet& s = FWorkbook->Sheets->GetSheet(sheet - 1);
  const std::int32_t cells = s.Cells.GetColCount();
  return includeColumnInfo ? std::max(cells, s.ColInfo.UsedColCount()) : cells;
}

std::int32_t TXlsFile::ColCountInRow(std::int32_t row) const {
  const TSheet& s = ActiveSheetObject();
  CheckRow(row);
  return s.Cells.ColCountInRow(row - 1);
}

// The index counts stored cells, not columns. In a row with cells in columns 3 and 7, index 2
// gives 7. A missing row or an index out of range gives 0, which is no valid column.
std::int32_t TXlsFile::ColFromIndex(std::int32_t row, std::int32_t index) const {
  const TSheet& s = ActiveSheetObject();
  CheckRow(row);
  const TCellAndRowRecordList* entry = s.Cells.RowAt(row - 1);
  if (!entry || index < 1 || index > entry->Count()) return 0;
  return entry->GetCell(index - 1).GetCol() + 1;
}

std::int32_t TXlsFile::ColToIndex(std::int32_t row, std::int32_t col) const {
  const TSheet& s = ActiveSheetObject();
  CheckRow(row);
  CheckCol(col);
  const TCellAndRowRecordList* entry = s.Cells.RowAt(row - 1);
  if (!entry || entry->Count() == 0) return 0;
  std::int32_t index = 0;
  // The outcome of Find is not used, so the returned index alone does not tell whether the column
  // holds a cell.
  entry->Find(col - 1, index);
  return index + 1;
}

TCellValue TXlsFile::GetCellValueIndexed(std::int32_t row, std::int32_t index, std::int32_t& xf) const {
  const TSheet& s = ActiveSheetObject();
  CheckRow(row);
  // The -1 stands in the column's place, so the lookup goes by position in the row. GetCellValue
  // does the reverse, passing a column and -1 for the position.
  return s.Cells.GetCellValue(row - 1, -1, index - 1, xf);
}

TCellValue TXlsFile::GetCellValueIndexed(std::int32_t sheet, std::int32_t row, std::int32_t index,
                                         std::int32_t& xf) const {
  const TSheet& s = SheetObject(sheet);
  CheckRow(row);
  return s.Cells.GetCellValue(row - 1, -1, index - 1, xf);
}

std::int32_t TXlsFile::ColCountInRow(std::int32_t sheet, std::int32_t row) const {
  const TSheet& s = SheetObject(sheet);
  CheckRow(row);
  return s.Cells.ColCountInRow(row - 1);
}

std::int32_t TXlsFile::ColFromIndex(std::int32_t sheet, std::int32_t row, std::int32_t index) const {
  const TSheet& s = SheetObject(sheet);
  CheckRow(row);
  const TCellAndRowRecordList* entry = s.Cells.RowAt(row - 1);
  if (!entry || index < 1 || index > entry->Count()) return 0;
  return entry->GetCell(index - 1).GetCol() + 1;
}

bool TXlsFile::GetRowHidden(std::int32_t sheet, std::int32_t row) const {
  const TSheet& s = SheetObject(sheet);
  CheckRow(row);
  return s.IsRowHidden(row - 1);
}

void TXlsFile::SetRowHidden(std::int32_t row, bool hidden) {
  ActiveSheetObject();
  CheckRow(row);
  // ActiveSheetObject returns a const reference, so the change goes through the member pointer
  // that the call above has checked.
  FActiveSheetObject->SetRowHidden(row - 1, hidden);
}

TCellValue TXlsFile::GetCellValue(std::int32_t row, std::int32_t col) const {
  const TSheet& s = ActiveSheetObject();
  CheckRow(row);
  CheckCol(col);
  std::int32_t xf = -1;
  return s.Cells.GetCellValue(row - 1, col - 1, -1, xf);
}

QString TXlsFile::GetFormatString(std::int32_t xf) const {
  const TWorkbookGlobals& g = *FWorkbook->Globals;
  // Goes in two steps, from the cell XF to its format number and from there to the text, so cells
  // sharing a number format share one string.
  return g.Formats.GetFormatString(g.CellXFs.GetItem(xf).FormatIndex);
}

bool TXlsFile::GetRowHidden(std::int32_t row) const {
  const TSheet& s = ActiveSheetObject();
  CheckRow(row);
  return s.IsRowHidden(row - 1);
}

bool TXlsFile::GetColHidden(std::int32_t col) const {
  const TSheet& s = ActiveSheetObject();
  CheckCol(col);
  return s.IsColHidden(col - 1);
}

// Looks for a row record and not for values, so a row that has a record counts as not empty even
// if it holds no value.
bool TXlsFile::IsEmptyRow(std::int32_t row) const {
  const TSheet& s = ActiveSheetObject();
  CheckRow(row);
  return !s.Cells.HasRowRecord(row - 1);
}

bool TXlsFile::IsEmptyColumn(std::int32_t col) const {
  const TSheet& s = ActiveSheetObject();
  CheckCol(col);
  return !s.HasColInfo(col - 1);
}

void TXlsFile::GetValueExtent(std::int32_t& lastRow, std::int32_t& lastCol) const {
  ActiveSheetObject().Cells.GetValueExtent(lastRow, lastCol);
}

}  // namespace xls
