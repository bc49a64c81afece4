#pragma once
// One workbook in memory: its globals and its sheets. A load files everything into them and
// ends with the same normalisation for every format.

#include "excel/model/sheet.h"
#include "excel/model/workbookglobals.h"

#include <cstdint>
#include <memory>

namespace xls {

class TXlsFile;
class TBaseRecordLoader;
class TVirtualCellReader;
class TXlsxRecordLoader;

class TWorkbook {
 public:
  explicit TWorkbook(TXlsFile* file);
  ~TWorkbook();
  TWorkbook(const TWorkbook&) = delete;
  TWorkbook& operator=(const TWorkbook&) = delete;

  // Frees globals and sheets and starts afresh.
  void Clear();
  // A binary workbook, substream by substream (the binary loaders provide this).
  void LoadFromStream(TBaseRecordLoader& loader);
  // An XLSX package through the part loader; reports whether the main part has macros.
  void LoadFromXlsx(TXlsxRecordLoader& loader, bool& isMacroEnabled);
  // End of every load: shared-string loading ends and every sheet's rows are normalised.
  void EndOfLoad();

  std::int32_t GetActiveSheetIndex() const { return Globals->GetActiveSheet(); }
  // Only that sheet selected; it becomes the active tab, the first tab visible.
  void SetActiveSheetIndex(std::int32_t index);
  bool IsWorkSheet(std::int32_t index) const;
  TSheetKind GetSheetKind(std::int32_t index) const { return Sheets->GetSheet(index).Kind(); }
  // The sheet as a worksheet; EInvalidCast for a sheet of another kind.
  TWorkSheet& AsWorkSheet(std::int32_t index) const;
  bool GetIsTemplate() const { return Globals->IsTemplate; }
  void SetIsTemplate(bool isTemplate) { Globals->IsTemplate = isTemplate; }
  // The R1C1 reference style is the negation of the globals' A1 flag.
  bool GetR1C1() const { return !Globals->A1References; }
  void SetR1C1(bool r1c1) { Globals->A1References = !r1c1; }
  // Appends new empty worksheets until the list holds count sheets.
  void AddEmptySheetsUpTo(std::int32_t count);
  void NormalizeAllRows();

  // Inserts count sheets at the 0-based position, with unique names made from "Sheet": copies
  // of sheet sourceIndex of this workbook, or, for sourceIndex -1, empty sheets made from the
  // template of the given generation. The template is read once however many sheets are
  // asked for, and the sheets after the position move once for the whole run. Adapter error
  // 34 for a source index or a position outside the workbook. Sheets of another workbook are
  // not copied (source must be null or this workbook).
  void InsertSheets(bool copyNames, std::int32_t sourceIndex, TWorkbook* source, std::int32_t count,
                    std::int32_t position, std::int32_t version);
  // The globals and then the sheet contents of other (a workbook read from a Pocket Excel
  // file, with as many sheets as this one) move into this workbook, a new one made from the
  // template: sheet i of this workbook takes the contents of sheet i of the other.
  void MergePxlWorkbook(TWorkbook& other);

  TXlsFile* File;
  std::unique_ptr<TWorkbookGlobals> Globals;
  std::unique_ptr<TSheetList> Sheets;
  bool Loaded = false;
  // Set for a load in virtual mode: the cells go to its handlers, not into the sheets.
  TVirtualCellReader* VirtualReader = nullptr;
  // Set for a load in virtual mode: the table the load's texts go into, freed after the load.
  TSST* LoadingSstOverride = nullptr;
  // The table a load puts its texts into: the globals' own, unless a load has its own.
  TSST& LoadingSst() const { return LoadingSstOverride ? *LoadingSstOverride : Globals->Sst; }
};

}  // namespace xls
