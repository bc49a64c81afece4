#pragma once
// The one object through which the program uses the workbook engine: open a workbook with
// automatic format detection, ask for its sheets, rows and cells, and save the active sheet as
// delimited text.

#include "excel/model/boundsheets.h"
#include "excel/model/cellvalue.h"
#include "excel/model/excelversion.h"
#include "excel/model/numberformat.h"
#include "excel/model/protection.h"
#include "excel/model/stream.h"
#include "excel/model/xlformat.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace xls {

class TWorkbook;
class TSheet;
struct TFunctionCache;
struct TReferences;
class TTextLines;

// 0 automatic detection, 1 XLS, 2 delimited text, 3 Pocket Excel, 4 XLSX, 5 XLSM.
enum TFileFormats : std::int32_t {
  ffAutomatic = 0,
  ffXls = 1,
  ffText = 2,
  ffPxl = 3,
  ffXlsx = 4,
  ffXlsm = 5,
};

// When a save recalculates: 0 when a recalculation is pending (a workbook that asks for a full
// calculation on load), 1 at every save, 2 never at a save, 3 at every save and at once when a
// recalculation becomes pending.
enum TRecalcMode : std::int32_t { rmSmart = 0, rmAlways = 1, rmManual = 2, rmForced = 3 };

// Code pages of the text save; 0 stands for no encoding given (UTF-8).
inline constexpr std::int32_t kCodePageUtf8 = 65001;
inline constexpr std::int32_t kCodePageUtf16LE = 1200;
inline constexpr std::int32_t kCodePageUtf16BE = 1201;

// The most sheets a workbook can hold.
inline constexpr std::int32_t kMaxSheetCount = 65531;

// What the three virtual-cell events carry. A reader that hands cells to handlers instead of
// storing them asks at the start which sheet to read (0: none), hands each cell with its
// sheet, row, column (1-based), value and XF, and says when it is done.
struct TVirtualCellStartReadingEventArgs {
  QStringList SheetNames;
  std::int32_t NextSheet = 0;
};
struct TVirtualCellReadEventArgs {
  std::int32_t Sheet = 0;
  std::int32_t Row = 0;
  std::int32_t Col = 0;
  TCellValue Value;
  std::int32_t XF = 0;
  std::int32_t NextSheet = 0;
};
struct TVirtualCellEndReadingEventArgs {};

class TExcelFile;
using TVirtualCellStartReadingEventHandler = std::function<void(TExcelFile&, TVirtualCellStartReadingEventArgs&)>;
using TVirtualCellReadEventHandler = std::function<void(TExcelFile&, TVirtualCellReadEventArgs&)>;
using TVirtualCellEndReadingEventHandler = std::function<void(TExcelFile&, TVirtualCellEndReadingEventArgs&)>;

// The document's properties as the writers keep them; nothing read on the way to text fills
// them.
class TDocumentProperties {
 public:
  QString GetProperty(const QString& name) const { return FValues.value(name.toUpper()); }
  void SetProperty(const QString& name, const QString& value) { FValues.insert(name.toUpper(), value); }

 private:
  QHash<QString, QString> FValues;
};

class TExcelFile : public TFormatWorkbook {
 public:
  ~TExcelFile() override = default;
  static std::int32_t PaletteCount() { return 56; }
  static std::int32_t DefaultEncoding(std::int32_t codePage) {
    return codePage == 0 ? kCodePageUtf8 : codePage;
  }
  // Core error 6 when max < min, core error 5 outside min..max.
  static void CheckParameterRange(std::int64_t value, std::int64_t min, std::int64_t max,
                                  const QString& name);
  // As CheckParameterRange, unless the text names an object by its path (it holds a
  // backslash, an at sign or a vertical bar) rather than by an index.
  static void CheckParameterRangeUnlessPath(const QString& text, std::int64_t value, std::int64_t min,
                                            std::int64_t max, const QString& name) {
    if (text.contains(u'\\') || text.contains(u'@') || text.contains(u'|')) return;
    CheckParameterRange(value, min, max, name);
  }

  // A new workbook of sheetCount empty sheets named Sheet1, Sheet2, ..., made from the 2003
  // template, sheet 1 active and the only one selected.
  void NewFile(std::int32_t sheetCount = 3) { NewFile(sheetCount, v2003); }
  // Core error 5 for a sheet count outside 1 - 65531. A version outside the generations
  // takes the 2003 template.
  virtual void NewFile(std::int32_t sheetCount, std::int32_t version) = 0;

  // The open password and the password handler the readers consult for an encrypted file.
  TProtection& Protection() { return FProtection; }
  const TProtection& Protection() const { return FProtection; }

  TDocumentProperties& DocumentProperties() { return FDocumentProperties; }

  // Each calls its handler when one is assigned, else does nothing. Every open ends with the
  // end-of-reading event.
  void OnVirtualCellStartReading(TVirtualCellStartReadingEventArgs& args) {
    if (VirtualCellStartReadingEventHandler) VirtualCellStartReadingEventHandler(*this, args);
  }
  void OnVirtualCellRead(TVirtualCellReadEventArgs& args) {
    if (VirtualCellReadEventHandler) VirtualCellReadEventHandler(*this, args);
  }
  void OnVirtualCellEndReading(TVirtualCellEndReadingEventArgs& args) {
    if (VirtualCellEndReadingEventHandler) VirtualCellEndReadingEventHandler(*this, args);
  }

  bool OverwriteAllowed = false;
  bool RecoveryMode = false;
  // The loaders hand every cell to the virtual-cell handlers instead of storing it: the
  // workbook comes out with its sheets, formats and names but no cells.
  bool VirtualMode = false;
  std::uint8_t ErrorActions = 16;
  std::int32_t LoaderOptions = 0;
  TVirtualCellStartReadingEventHandler VirtualCellStartReadingEventHandler;
  TVirtualCellReadEventHandler VirtualCellReadEventHandler;
  TVirtualCellEndReadingEventHandler VirtualCellEndReadingEventHandler;

 private:
  TProtection FProtection;
  TDocumentProperties FDocumentProperties;
};

class TXlsFile final : public TExcelFile {
 public:
  TXlsFile();
  ~TXlsFile() override;
  TXlsFile(const TXlsFile&) = delete;
  TXlsFile& operator=(const TXlsFile&) = delete;

  // The file is read through a read-only stream; the run time's open error passes unchanged.
  void Open(const QString& fileName, TFileFormats format = ffAutomatic, std::int32_t codePage = 0);
  // Adapter error 65 for a format above 5 or a stream no loader accepts (the object then
  // holds a fresh one-sheet workbook); 84 for an empty stream, 85 for a stream at its end.
  // Pocket Excel asked for on a stream that is none leaves the fresh one-sheet workbook.
  void OpenStream(TStream& stream, TFileFormats format = ffAutomatic, std::int32_t codePage = 0);
  // Format 1 writes XLS, 4 XLSX (cells with their values and number formats, a formula as its
  // result), 2 delimited text of the active sheet (with a byte-order mark when the stream is
  // at position 0); 0 is adapter error 0, 3 and 5 (the macros are not kept) adapter error 65. Core error 2 without
  // an active sheet. The template flag is as before afterwards, also on failure.
  void SaveToStream(TStream& stream, TFileFormats format, QChar delimiter, std::int32_t codePage);
  // The lines that the delimited text of the active sheet in UTF-8 reads back as, made without
  // its bytes: the same preparation as a save, the same lines as splitting the decoded text
  // at its line ends.
  TTextLines SaveAsTextLines(QChar delimiter);
  // Creates the file (exclusively unless overwriting is allowed) and deletes it again when the
  // engine fails while writing.
  void Save(const QString& fileName, TFileFormats format, QChar delimiter, std::int32_t codePage);

  using TExcelFile::NewFile;
  void NewFile(std::int32_t sheetCount, std::int32_t version) override {
    NewFileFromTemplate(sheetCount, version);
  }
  // The template is opened like any XLS file (the file name is cleared); the further sheets
  // are inserted after the first. A failure leaves the object as the failing open left it.
  void NewFileFromTemplate(std::int32_t sheetCount, std::int32_t version);
  // Inserts count sheets before sheet insertBefore (1-based): copies of sheet copyFrom, or,
  // for copyFrom 0, empty sheets from the template of the workbook's generation, named with
  // the next free "Sheet" numbers. Core error 2 without an active sheet; core error 5 for
  // copyFrom outside 0 - sheet count ("SheetFrom"), insertBefore outside 1 - sheet count + 1
  // ("SheetDest") or count outside 1 - (65531 - sheet count) ("SheetCount"), core error 6
  // when the workbook is full. The active sheet keeps its number.
  void InsertAndCopySheets(std::int32_t copyFrom, std::int32_t insertBefore, std::int32_t count);
  // The generation the workbook's globals BOF names (2003 without one); core error 2 for a
  // workbook not loaded.
  TExcelFileFormat GetExcelVersion() const;

  // --- workbook ---
  TWorkbook& Workbook() { return *FWorkbook; }
  const TWorkbook& Workbook() const { return *FWorkbook; }
  const QString& GetFileName() const { return FFileName; }
  void SetFileName(const QString& fileName) { FFileName = fileName; }
  TFileFormats LoadedFileFormat() const { return FLoadedFileFormat; }
  std::int32_t GetActiveSheet() const { return FActiveSheet; }
  void SetActiveSheet(std::int32_t sheet);
  QString GetActiveSheetByName() const;
  void SetActiveSheetByName(const QString& name);
  std::int32_t GetSheetCount() const;
  // The sheet objects the workbook holds (fewer than the directory's entries when a file
  // ended early).
  std::int32_t GetSheetListCount() const;
  // Core error 2 without an active sheet; adapter error 34 for a sheet outside the directory.
  TXlsSheetVisible GetSheetVisible(std::int32_t sheet) const;
  // Core error 2 without an active sheet; the 1-based place of the sheet, 0 when none has it.
  std::int32_t FindSheetByGuid(const QUuid& guid) const;
  // Core error 2 for a workbook not loaded.
  bool GetIsTemplate() const;
  void SetIsTemplate(bool isTemplate);
  // The complete format of a cell XF, and of a style XF counted from 1.
  TXlFormat GetFormat(std::int32_t xf) const;
  TXlFormat GetStyleFormat(std::int32_t styleXf) const;
  QString GetSheetName(std::int32_t sheet) const;
  std::int32_t GetSheetIndex(const QString& name) const;
  bool GetDates1904() const override;
  // Core error 2 without an active sheet.
  void SetDates1904(bool dates1904);
  // The active sheet's window lacks the show-zeros option: its zero values show as nothing.
  bool HidesZeroValues() const override;
  // The colour of palette position 1 - 56 as ARGB: the workbook's own palette where its file
  // gave one, else the standard one.
  bool PaletteColor(int index, std::uint32_t& argb) const override;
  bool GetFullCalcOnLoad() const;
  // The calculation options the workbook's file gave (CALCMODE, ITERATION, CALCCOUNT, DELTA and
  // SAVERECALC; calcPr in XLSX), for writers and a calculation engine: 0 manual, 1
  // automatic, 2 automatic but tables.
  std::int32_t GetCalcMode() const;
  bool GetCalcIterate() const;
  std::int32_t GetCalcIterationCount() const;
  double GetCalcMaxChange() const;
  bool GetCalcOnSave() const;
  bool GetRecalcPending() const { return FRecalcPending; }
  // In mode 3 a pending recalculation runs at once.
  void SetRecalcPending(bool pending);
  TRecalcMode GetRecalcMode() const { return FRecalcMode; }
  // Core error 59 once the workbook holds a sheet: the mode is chosen before anything is opened.
  void SetRecalcMode(TRecalcMode mode);
  bool RecalcNeeded() const;
  // Core error 2 without an active sheet. When forced or needed, the calculation engine
  // evaluates every formula of every sheet and stores each result in its cell; a formula it
  // cannot evaluate keeps the result saved in the file.
  void Recalc(bool forced);
  void ForceRecalc() { Recalc(true); }
  // The requested format unless it is 0 (automatic); else the one the name's extension names;
  // else the format the workbook was loaded from. isTemplate becomes what the extension says
  // and stays as it is for a name without a known extension.
  TFileFormats ResolveSaveFormat(const QString& fileName, TFileFormats format, bool& isTemplate) const;
  bool GetStrictOpenXml() const { return FStrictOpenXml; }
  void SetStrictOpenXml(bool strict) { FStrictOpenXml = strict; }
  // The formula functions and the sheet references of the workbook, for a formula engine.
  TFunctionCache& GetFunctionCache();
  const TReferences& GetReferenceInfo() const;
  // A cell-format option kept for writers and the platform; nothing on the way to text reads
  // it.
  bool GetCellXFFlag() const { return FCellXFFlag; }
  void SetCellXFFlag(bool flag) { FCellXFFlag = flag; }

  // --- rows and cells of the active sheet (1-based) ---
  std::int32_t GetRowCount() const;
  std::int32_t GetColCount(std::int32_t sheet, bool includeColumnInfo) const;
  std::int32_t ColCountInRow(std::int32_t row) const;
  // The column of the index-th stored cell; 0 for an empty row or an index outside the row.
  std::int32_t ColFromIndex(std::int32_t row, std::int32_t index) const;
  // The position of the stored cell at col, or of the first after it; 0 for an empty row.
  std::int32_t ColToIndex(std::int32_t row, std::int32_t col) const;
  TCellValue GetCellValueIndexed(std::int32_t row, std::int32_t index, std::int32_t& xf) const;
  // The same on a given sheet (1-based; adapter error 34 outside the sheets).
  TCellValue GetCellValueIndexed(std::int32_t sheet, std::int32_t row, std::int32_t index,
                                 std::int32_t& xf) const;
  std::int32_t ColCountInRow(std::int32_t sheet, std::int32_t row) const;
  std::int32_t ColFromIndex(std::int32_t sheet, std::int32_t row, std::int32_t index) const;
  bool GetRowHidden(std::int32_t sheet, std::int32_t row) const;
  void SetRowHidden(std::int32_t row, bool hidden);
  TCellValue GetCellValue(std::int32_t row, std::int32_t col) const;
  // Format text of a cell XF: "Index out of bounds" for an XF outside the cell XFs.
  QString GetFormatString(std::int32_t xf) const;
  bool GetRowHidden(std::int32_t row) const;
  bool GetColHidden(std::int32_t col) const;
  bool IsEmptyRow(std::int32_t row) const;
  bool IsEmptyColumn(std::int32_t col) const;
  // The sheet the workbook window names becomes the active one (the first when it names none):
  // the end of every open, and of a workbook filled in memory.
  void FixActiveSheet();
  // Highest row and column (1-based) holding a cell that shows something.
  void GetValueExtent(std::int32_t& lastRow, std::int32_t& lastCol) const;

 private:
  void SaveInFormat(TStream& stream, TFileFormats format, QChar delimiter, std::int32_t codePage);
  void PrepareSave();
  void CheckStreamHasData(TStream& stream);
  bool TryOpenXls(TStream& stream, bool tolerant, std::int32_t codePage);
  bool TryOpenXlsx(TStream& stream, bool tolerant);
  bool TryOpenPxl(TStream& stream);
  const TSheet& ActiveSheetObject() const;
  // The sheet of a 1-based number, after the active-sheet check.
  const TSheet& SheetObject(std::int32_t sheet) const;
  void CheckRow(std::int32_t row) const;
  void CheckCol(std::int32_t col) const;

  std::unique_ptr<TWorkbook> FWorkbook;
  std::int32_t FActiveSheet = 0;
  TSheet* FActiveSheetObject = nullptr;
  QString FFileName;
  bool FRecalcPending = false;
  TFileFormats FLoadedFileFormat = ffXls;
  bool FStrictOpenXml = false;
  TRecalcMode FRecalcMode = rmSmart;
  bool FInRecalc = false;
  // A template is being read for a new workbook: its cells are the workbook's own, never
  // handed to the virtual-cell handlers.
  bool FLoadingTemplate = false;
  bool FCellXFFlag = false;
  // Two recalculations of one workbook never overlap.
  std::mutex FRecalcLock;

  friend bool LoadXlsWorkbook(TXlsFile&, TStream&, bool, std::int32_t);
};

// The binary road of the detection: an OLE2 container with a "Workbook" or "Book" stream, or a
// bare BIFF2-4 stream, loaded into the file's workbook. False (stream position restored) when
// the stream is none of these. Provided by the binary loaders.
bool LoadXlsWorkbook(TXlsFile& file, TStream& stream, bool tolerant, std::int32_t codePage);

}  // namespace xls
