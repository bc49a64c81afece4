#pragma once
// The sheets of a workbook: the sheet kinds, what a sheet owns (its cells, column information,
// per-sheet settings and window), the list that holds them, and the column information with
// its run-length blocks. Names and visibility live in the globals' sheet directory: sheet i is
// the sheet of directory entry i.

#include "excel/model/celllist.h"
#include "excel/model/rowrecords.h"
#include "excel/model/sheetcomments.h"

#include <QStringList>
#include <QUuid>
#include <cstdint>
#include <memory>
#include <vector>

namespace xls {

class TWorkbookGlobals;
class TBaseRecordLoader;

// Records that open and close a section, and what no reader uses, kept for writers.
class TBaseSection {
 public:
  virtual ~TBaseSection() = default;
  void SetBOF(std::unique_ptr<TBOFRecord> bof) { Bof = std::move(bof); }
  void SetEOF(std::unique_ptr<TEOFRecord> eof) { Eof = std::move(eof); }
  void AddPreservedRecord(const QString& element) { Preserved.push_back(element); }

  std::unique_ptr<TBOFRecord> Bof;
  std::unique_ptr<TEOFRecord> Eof;
  QStringList Preserved;
  // Records kept as they were read for writers: the whole substream of a sheet this road
  // does not read (a chart sheet, a sheet of an unknown kind), nested BOF and EOF included.
  std::vector<std::unique_ptr<TBaseRecord>> MiscRecords;
};

class TSheetGlobals {
 public:
  // Creates a DEFAULTROWHEIGHT record (255 twips, no options) when missing; a sheet without a
  // GUTS record has gutters and outline levels of 0.
  void EnsureDefaults();

  std::uint8_t PrintHeadings = 0;
  std::uint8_t PrintGridlines = 0;
  std::uint8_t GridlinesSet = 1;
  std::unique_ptr<TDefaultRowHeightRecord> DefaultRowHeight;
  TGutsRecord Guts;
  std::uint8_t SheetOptions[8] = {1, 0, 0, 1, 1, 0, 1, 0};  // byte 1: dialog sheet
};

class TColInfoList {
 public:
  static constexpr std::int32_t kBound = MaxColIndex + 1;  // a block ending here reaches the sheet's end

  TColInfoList(TWorkbookGlobals* globals, bool standardWidthAllowed);
  // A BIFF COLINFO: a last column above 254 reaches the end of the sheet; a block with a
  // negative first column, a last column beyond the bound or last < first is ignored.
  void AddColInfoRecord(std::int32_t first, std::int32_t last, std::int32_t width, std::int32_t xf,
                        std::int32_t options);
  // Clipped to 0..16,384 and merged.
  void AddColInfo(const TColInfo& block) { FBlocks.MergeItem(block); }
  const TColInfo* BlockAt(std::int32_t column) const { return FBlocks.ItemAt(column); }
  std::int32_t Count() const { return FBlocks.Count(); }
  const TColInfo& GetItem(std::int32_t index) const { return FBlocks.GetItem(index); }
  std::int32_t UsedColCount() const;
  // The standard width (STANDARDWIDTH) stands for the default one.
  bool UsesStandardWidth() const {
    return StandardWidthAllowed && StandardWidth >= 0 && (DefaultWidth < 0 || DefaultWidth == 8);
  }
  std::int32_t DefaultColWidth() const;
  void Clear();
  // Both widths and every block of the other list; adapter error 0 for a list copied onto
  // itself.
  void CopyFrom(const TColInfoList& other);

  std::int32_t DefaultWidth = 8;    // characters; negative: none
  std::int32_t StandardWidth = -1;  // 1/256 character; -1: none
  bool StandardWidthAllowed = false;
  bool DialogWidths = false;

 private:
  TWorkbookGlobals* FGlobals;
  TRleList FBlocks{kBound};
};

// The sheet kinds: 0 worksheet, 1 chart sheet, 2 dialog sheet, 3 macro sheet, 4 any other.
enum TSheetKind : std::int32_t { skWorksheet = 0, skChart = 1, skDialog = 2, skMacro = 3, skUnsupported = 4 };

class TSheet : public TBaseSection {
 public:
  TSheet(TWorkbookGlobals* globals, const QUuid& guid, bool isMacroSheet);
  ~TSheet() override;

  virtual TSheetKind Kind() const = 0;
  // A BIFF sheet substream, read by the binary loaders (the workbook hands them the sheet).
  void LoadFromStream(TBaseRecordLoader& loader, std::unique_ptr<TBOFRecord> bof);
  // A BOF, an EOF and the default per-sheet records for whatever the file lacked.
  void AfterLoad();
  void NormalizeRows();

  bool IsRowHidden(std::int32_t row) const;
  void SetRowHidden(std::int32_t row, bool hidden);
  bool IsColHidden(std::int32_t column) const;
  bool HasColInfo(std::int32_t column) const { return ColInfo.BlockAt(column) != nullptr; }
  void SetSelected(bool selected);
  bool Selected() const { return (Window2Options & 0x0600) != 0; }
  // The window shows zero values (bit 4 of the option word); a sheet set to hide them shows
  // a cell holding the number 0 as empty.
  bool ShowsZeroValues() const { return (Window2Options & kWindowShowZeros) != 0; }
  void SetShowsZeroValues(bool show) {
    Window2Options = show ? (Window2Options | kWindowShowZeros) : (Window2Options & ~kWindowShowZeros);
  }
  static constexpr std::int32_t kWindowShowZeros = 0x0010;
  std::int32_t GetDefaultRowHeight() const;
  std::int32_t GetDefaultRowOptions() const;
  void ResetPrinterSettings() {}
  // The sheet's background picture (BITMAP), replacing the one it had.
  void SetBackgroundPicture(std::unique_ptr<TBaseRecord> picture) { BackgroundPicture = std::move(picture); }
  // The autofilter of the sheet (a null GUID) or of its custom view with that GUID: the
  // AUTOFILTERINFO record among those the sheet keeps as read, which the AUTOFILTER records of
  // its columns follow. Null when there is none.
  const TBaseRecord* GetAutoFilter(const QUuid& view) const;
  // The column's default format (an XF below 0 reads as 0): the block covering the column is
  // split to give it that XF, or, when none covers it and xf >= 0, a block of the default
  // width is made for it. With applyToCells every stored cell of the column takes the XF too.
  void SetColFormat(std::int32_t column, std::int32_t xf, bool applyToCells);
  // A new workbook or sheet carries no printer's settings: the printer-driver data goes and
  // the page setup says it has none (SETUP option bit 2).
  void DropPrinterDriverData();
  // Takes over the contents of the other sheet (of another workbook): its DEFAULTROWHEIGHT
  // record, a copy of its column information, its rows with their cells, and its window
  // options. The other sheet is left without rows and without a DEFAULTROWHEIGHT record.
  void SwapContentsWith(TSheet& other);
  // A copy of this sheet for a place in the same workbook (target: these globals when null):
  // a sheet of the same kind with a new GUID and a copy of every member, its text cells one
  // more reference each to the same shared strings. The copy comes out unselected.
  std::unique_ptr<TSheet> Clone(TWorkbookGlobals* target) const;
  // A sheet of the same kind that keeps only this sheet's settings: its records, sheet
  // options, window, page setup and the default and standard column widths, with no cells,
  // column blocks or comments.
  std::unique_ptr<TSheet> CopySettingsTo(TWorkbookGlobals* target) const;

  TWorkbookGlobals* Globals;
  QUuid SheetGuid;
  TSheetGlobals SheetGlobals;
  TColInfoList ColInfo;
  TCellList Cells;
  // The last DIMENSIONS record read, for writers; the extent the export uses comes from the
  // cells.
  std::unique_ptr<TBaseRecord> Dimensions;
  std::unique_ptr<TBaseRecord> BackgroundPicture;
  TSheetComments Comments;
  // The option word of the sheet window (WINDOW2): bit 4 zero values shown, bits 9 and 10 the
  // tab selected and shown.
  std::int32_t Window2Options = 0x06B6;
  std::unique_ptr<TWindow1Record> SheetWindow1;  // one-sheet BIFF2-4 files only
  // The conditional formats are to be evaluated again before anything shows them: the values
  // they test may have changed. The sheet keeps no conditional formats, only this mark.
  bool ConditionalFormatsDirty = false;
  // The page setup's SETUP payload and the printer-driver data (PLS), kept as read; empty when
  // the file had none.
  TBytes SetupRecord;
  TBytes PrinterDriverData;

 protected:
  // What a copy of either kind takes: the records and settings, not the contents.
  void CopySettingsInto(TSheet& copy) const;
  // A new, empty sheet of this sheet's class with its kind's flags.
  virtual std::unique_ptr<TSheet> CreateSameKind(TWorkbookGlobals* globals, const QUuid& guid) const = 0;
};

class TTemplateWorkbook;

class TWorkSheet final : public TSheet {
 public:
  TWorkSheet(TWorkbookGlobals* globals, const QUuid& guid, bool isDialog = false);
  TSheetKind Kind() const override { return FDialog ? skDialog : skWorksheet; }
  // Fills this new, empty worksheet from the worksheet substream of a template; the
  // template's globals (fonts, formats, XFs) never reach this sheet's workbook. The sheet
  // comes out unselected.
  void LoadFromTemplate(const TTemplateWorkbook& source);

 protected:
  std::unique_ptr<TSheet> CreateSameKind(TWorkbookGlobals* globals, const QUuid& guid) const override {
    return std::make_unique<TWorkSheet>(globals, guid, FDialog);
  }

 private:
  bool FDialog;
};

class TXlChart final : public TSheet {
 public:
  TXlChart(TWorkbookGlobals* globals, const QUuid& guid) : TSheet(globals, guid, false) {}
  TSheetKind Kind() const override { return skChart; }

 protected:
  std::unique_ptr<TSheet> CreateSameKind(TWorkbookGlobals* globals, const QUuid& guid) const override {
    return std::make_unique<TXlChart>(globals, guid);
  }
};

class TMacroSheet final : public TSheet {
 public:
  TMacroSheet(TWorkbookGlobals* globals, const QUuid& guid);
  TSheetKind Kind() const override { return skMacro; }
  std::uint8_t SheetFlag = 0;

 protected:
  std::unique_ptr<TSheet> CreateSameKind(TWorkbookGlobals* globals, const QUuid& guid) const override;
};

// A sheet of a kind this road cannot read; it keeps its place so that sheet i still matches
// directory entry i.
class TXlUnsupportedSheet final : public TSheet {
 public:
  TXlUnsupportedSheet(TWorkbookGlobals* globals, const QUuid& guid) : TSheet(globals, guid, false) {}
  TSheetKind Kind() const override { return skUnsupported; }
  std::int32_t SubstreamType = 0;

 protected:
  std::unique_ptr<TSheet> CreateSameKind(TWorkbookGlobals* globals, const QUuid& guid) const override;
};

class TSheetList {
 public:
  std::int32_t Add(std::unique_ptr<TSheet> sheet);
  void Insert(std::int32_t index, std::unique_ptr<TSheet> sheet);
  // Inserts a run of sheets at index, moving the later sheets once for the whole run.
  void InsertRange(std::int32_t index, std::vector<std::unique_ptr<TSheet>> sheets);
  // Sheet i of this list takes the contents of sheet i of the other, for every sheet of this
  // list; "Index out of bounds" when the other list is shorter.
  void SwapContentsWith(TSheetList& other);
  std::int32_t Count() const { return static_cast<std::int32_t>(FSheets.size()); }
  // "Index out of bounds" outside the list.
  TSheet& GetSheet(std::int32_t index) const;
  // Replaces the sheet at an index, freeing the one it replaces; "Index out of bounds" outside
  // the list.
  void SetSheet(std::int32_t index, std::unique_ptr<TSheet> sheet);
  TSheet* Last() const { return FSheets.empty() ? nullptr : FSheets.back().get(); }
  std::int32_t IndexOfGuid(const QUuid& guid) const;
  // Every sheet's conditional formats are to be evaluated again.
  void MarkFormatsDirty() {
    for (const auto& sheet : FSheets) sheet->ConditionalFormatsDirty = true;
  }
  void Clear() { FSheets.clear(); }

 private:
  std::vector<std::unique_ptr<TSheet>> FSheets;
};

}  // namespace xls
