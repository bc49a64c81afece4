#pragma once
// The part of a workbook that belongs to no sheet: fonts, number formats, cell and style XFs,
// named styles, borders and fills, the sheet directory, the shared string table, the workbook
// window (the active sheet), the 1904 date flag and the workbook options the loaders keep.

#include "excel/model/boundsheets.h"
#include "excel/model/fontrecords.h"
#include "excel/model/formatrecords.h"
#include "excel/model/rowrecords.h"
#include "excel/model/sheet.h"
#include "excel/model/sst.h"
#include "excel/model/xfrecords.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace xls {

class TXlsFile;
class TBaseRecordLoader;

// The formula functions the workbook's formulas have named, by upper-cased name, for a
// formula engine to look up once; nothing on the way to text fills it.
struct TFunctionCache {
  QHash<QString, std::int32_t> Functions;
};

// The sheets the workbook's formulas may refer to, for a formula engine: an XLSX load sizes
// the table to the sheet directory. (The external references of a BIFF file are among the
// records the globals keep as read.)
struct TReferences {
  std::int32_t LocalSheetCount = 0;
};

class TWorkbookGlobals final : public TBaseSection {
 public:
  explicit TWorkbookGlobals(TXlsFile* file);
  ~TWorkbookGlobals() override;

  // The BIFF globals substream, read by the binary loaders.
  void LoadFromStream(TBaseRecordLoader& loader, std::unique_ptr<TBOFRecord> bof);
  // After every load: a BOF (when wanted) and an EOF, one WINDOW1, one cell XF, the "Normal"
  // style and one font, so that the active sheet, cell XF 0 and font 0 always exist.
  void EnsureDefaults(bool bofWanted);
  // The hidden built-in styles of the row and column outline levels 1 - 7 that the workbook
  // lacks, each with a style XF of its own made from the Normal style's; none when the
  // workbook has no style XF to make them from.
  void AddOutlineStyles();
  // Border and fill indexes of every XF made canonical, so that equal formats compare equal.
  void MakeAllXFsUnique();
  void CreateXFMap();
  void FreeXFMap() { XFMap.reset(); }

  // Appends an empty WINDOW1 slot; the loader fills the last slot.
  void AddWindow1Slot() { Window1.emplace_back(); }
  // The active sheet (0-based) of WINDOW1 slot 0; 0 without one.
  std::int32_t GetActiveSheet() const;
  void SetActiveSheet(std::int32_t index);
  std::int32_t GetFirstVisibleTab() const;
  void SetFirstVisibleTab(std::int32_t index);

  std::int32_t SheetCount() const { return BoundSheets.Count(); }
  QString GetSheetName(std::int32_t index) const { return BoundSheets.GetSheetName(index); }
  QStringList SheetNames() const {
    QStringList names;
    for (std::int32_t i = 0; i < SheetCount(); ++i) names.push_back(GetSheetName(i));
    return names;
  }
  TXlsSheetVisible GetSheetVisible(std::int32_t index) const { return BoundSheets.GetSheetVisibility(index); }
  std::int32_t GetSheetOptions(std::int32_t index) const { return BoundSheets.GetItem(index).OptionFlags(); }
  QString GetSheetPartId(std::int32_t index) const { return BoundSheets.GetItem(index).RelationshipId(); }
  // Registers the entry's name (adapter error 35 when taken), then the sheet id.
  void AddBoundSheet(std::uint32_t sheetId, std::unique_ptr<TBoundSheetRecord> record);
  // count new sheet entries at index, index + 1, ... with unique names made from the base name.
  void InsertBoundSheets(std::int32_t index, std::int32_t optionFlags, std::int32_t count,
                         const QString& baseName) {
    BoundSheets.InsertSheets(index, optionFlags, count, baseName);
  }
  // The workbook-wide data of a second workbook (read from a Pocket Excel file) moves into
  // this one, a new workbook made from the template, which supplies the styles: the other's
  // BOF, shared strings, sheet directory, WINDOW1 records and code page replace this one's;
  // its cell XFs are appended, translated to this workbook's fonts, formats, borders and
  // fills; its font 0 replaces font 0 and its further fonts are appended. What moves is
  // taken out of the other.
  void TakeSheetDataFrom(TWorkbookGlobals& other);

  // The complete format of cell XF i (style XF i); an index outside the list reads XF 0.
  TXlFormat GetCellFormat(std::int32_t xf) const;
  TXlFormat GetStyleFormat(std::int32_t xf) const;
  // The named style gets a style XF made from the format: a new one when the name has none,
  // else its own is replaced and the cell XFs that follow it take the new attributes. The
  // result is the style XF's position.
  std::int32_t AddStyleFormat(const TXlFormat& format, const QString& styleName);
  void AddPreservedStyleXml(const QString& element) { PreservedStyles.push_back(element); }

  // Workbook options of the XLSX workbookPr and calcPr. Each lives in the record of its
  // name; without that record the getter gives the default noted.
  // CODENAME: an empty text removes the record.
  const QString& GetCodeName() const { return CodeName; }
  void SetCodeName(const QString& name) { CodeName = name; }
  // BOOKBOOL (made when missing): true, false, link update mode 0.
  bool GetSaveExternalLinkValues() const { return !BookBool || BookBool->SaveExternalLinkValues; }
  void SetSaveExternalLinkValues(bool save) { EnsureBookBool().SaveExternalLinkValues = save; }
  bool GetHideBorderUnselectedTables() const { return BookBool && (BookBool->Options & 0x0100) != 0; }
  void SetHideBorderUnselectedTables(bool hide) {
    TBookBool& b = EnsureBookBool();
    b.Options = hide ? (b.Options | 0x0100) : (b.Options & ~0x0100);
  }
  std::int32_t GetUpdateLinks() const { return BookBool ? BookBool->UpdateLinks : 0; }
  // 0 as the user chooses, 1 never, 2 always.
  void SetUpdateLinks(std::int32_t mode) { EnsureBookBool().UpdateLinks = mode; }
  // MTRSETTINGS: a count below 0 removes the record; -1 without one.
  std::int32_t GetCalcThreadCount() const { return CalcThreadCount ? *CalcThreadCount : -1; }
  void SetCalcThreadCount(std::int32_t count) {
    if (count < 0)
      CalcThreadCount.reset();
    else
      CalcThreadCount = count;
  }
  // FORCEFULLCALCULATION and COMPRESSPICTURES are kept only when true, COMPAT12 only when
  // false.
  bool GetForceFullCalculation() const { return ForceFullCalculation; }
  void SetForceFullCalculation(bool force) { ForceFullCalculation = force; }
  bool GetAutoCompressPictures() const { return AutoCompressPictures; }
  void SetAutoCompressPictures(bool compress) { AutoCompressPictures = compress; }
  bool GetCheckCompatibility() const { return CheckCompatibility; }
  void SetCheckCompatibility(bool check) { CheckCompatibility = check; }
  // RECALCID: the generation of the calculation engine that last calculated the file; an id
  // of 0 keeps the record there is.
  std::uint64_t GetRecalcId() const { return RecalcId; }
  void SetRecalcId(std::uint64_t id) {
    if (id != 0) RecalcId = id;
  }
  // BOOKEXT option bits (made when missing): the workbookPr flags that have no record of
  // their own. Absent, every bit is clear.
  enum : std::uint32_t {
    BookExtFilterPrivacy = 0x01,
    BookExtHidePivotFieldList = 0x02,
    BookExtPromptedSolutions = 0x04,
    BookExtPublishItems = 0x08,
    BookExtShowInkAnnotation = 0x10,
    BookExtShowPivotChartFilter = 0x20,
  };
  bool HasBookExt() const { return BookExt.has_value(); }
  std::uint32_t GetBookExtOptions() const { return BookExt ? *BookExt : 0; }
  void SetBookExtOptions(std::uint32_t options) { BookExt = options; }

  TXlsFile* File;
  TBoundSheetList BoundSheets;
  TFontRecordList Fonts;
  TFormatRecordList Formats;
  TXFRecordList StyleXFs;
  TXFRecordList CellXFs;
  TStyleRecordList Styles;
  TSST Sst;
  TBorderList Borders;
  TPatternList Patterns;
  std::unique_ptr<TBiff8XFMap> XFMap;  // only while an XLS file is read
  // One slot per WINDOW1 record in file order; slot 0 carries the active sheet.
  std::vector<std::unique_ptr<TWindow1Record>> Window1;
  // The palette a PALETTE record gave, each colour 0xRRGGBB; empty for the standard one.
  std::vector<std::uint32_t> Palette;
  std::uint8_t Dates1904 = 0;
  bool IsTemplate = false;
  // Asked for by an XLSX calcPr fullCalcOnLoad: the workbook is recalculated once it is read,
  // instead of showing the results its file saved.
  bool FullCalcOnLoad = false;
  std::int32_t CalcMode = 1;
  bool A1References = true;
  std::int32_t CodePage = -1;  // the CODEPAGE record as read, -1 without one
  QString CodeName;
  std::uint8_t Backup = 0;
  std::uint8_t ShowObjects = 0;
  std::uint8_t PrecisionAsDisplayed = 0;
  // The calculation options of CALCCOUNT, ITERATION, DELTA and SAVERECALC (calcPr in XLSX),
  // kept for writers; nothing here calculates with them.
  bool Iterate = false;
  std::int32_t IterateCount = 100;
  double IterateDelta = 0.001;
  bool CalcOnSave = true;
  // REFRESHALL: the connections are refreshed when the file opens.
  std::uint8_t RefreshAll = 0;
  // The code name of fileVersion, a name of the file itself that is not the VBA one of
  // CODENAME.
  QString FileCodeName;
  QStringList PreservedStyles;
  TFunctionCache FunctionCache;
  TReferences References;
  // The file's sharing settings as read (WRITEPROT, WRITEACCESS, FILESHARING and the records
  // of the interface block), for writers.
  std::vector<std::unique_ptr<TBaseRecord>> FileSharingRecords;

 private:
  struct TBookBool {
    // Declared so that clang sees the type constructible before the enclosing class ends.
    TBookBool() {}
    bool SaveExternalLinkValues = true;
    std::int32_t Options = 0;
    std::int32_t UpdateLinks = 0;
  };
  TBookBool& EnsureBookBool() {
    if (!BookBool) BookBool.emplace();
    return *BookBool;
  }
  std::optional<TBookBool> BookBool;
  std::optional<std::int32_t> CalcThreadCount;
  bool ForceFullCalculation = false;
  bool AutoCompressPictures = false;
  bool CheckCompatibility = true;
  std::uint64_t RecalcId = 0;
  std::optional<std::uint32_t> BookExt;
};

}  // namespace xls
