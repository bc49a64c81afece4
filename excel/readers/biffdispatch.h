#pragma once
// Files each record the BIFF8 loader has read into the workbook model: the globals while the
// globals substream is read, else the sheet being loaded. Records that feed the text export
// are decoded; records that only serve saving, printing, formulas or drawings (a chart
// embedded in a sheet included) are kept as read with the globals or the sheet; the index
// records are dropped.

#include "excel/model/bytes.h"
#include "excel/readers/workbookloader.h"

#include <QString>
#include <cstddef>
#include <cstdint>

namespace xls {

class TBaseSection;
class TBiffRecordReader;

// The most records a section keeps as read; a file of tiny records would otherwise take far
// more memory than its size.
inline constexpr std::size_t kMaxKeptRecords = 100000;
class TSheet;
class TSST;
class TWorkbookGlobals;

class RecordDispatcher {
 public:
  // Texts go into sst: the globals' own table, or one kept only for the load.
  RecordDispatcher(TWorkbookGlobals& globals, TSST& sst, TBiffRecordReader& reader, const QString& password);

  // The record the reader has just read.
  void Dispatch(bool globals);
  void EnterSheet(TSheet& sheet);
  void LeaveSheet();
  bool SheetEnded() const { return FSheetEnded; }
  // Where the XFCRC values and XFEXT records of the globals go; none: they are dropped.
  void AttachWorkbookLoader(TWorkbookLoader* state) { FWorkbookLoader = state; }

 private:
  // One handler per record family, each in the file of its family.
  void GlobalsRecord(int id, const TBytes& payload);
  void ReadSST();
  void ReadFont(const TBytes& payload);
  void ReadFormat(const TBytes& payload);
  void ReadXF(const TBytes& payload);
  void ReadBoundSheet(const TBytes& payload);
  void ReadWindow1(const TBytes& payload);
  void ReadStyle(const TBytes& payload);

  void SheetRecord(int id, const TBytes& payload);
  void ReadNumber(const TBytes& payload);
  void ReadRK(const TBytes& payload);
  void ReadMulRK(const TBytes& payload);
  void ReadMulBlank(const TBytes& payload);
  void ReadBlank(const TBytes& payload);
  void ReadBoolErr(const TBytes& payload);
  void ReadLabelSST(const TBytes& payload);
  void ReadLabel(const TBytes& payload);
  void ReadRString(const TBytes& payload);
  void ReadFormula(const TBytes& payload);
  void ReadString();
  void ReadRow(const TBytes& payload);
  void ReadColInfo(const TBytes& payload);
  void ReadColumnDefaults(const TBytes& payload);
  void ReadGcw(const TBytes& payload);
  void ReadCalcOption(int id, const TBytes& payload);
  // The record just read joins the section's records kept for writers (the reader gives up
  // its payload: call it after the payload has been read).
  void KeepRecord(TBaseSection& section);
  // A globals record kept for writers: with the file-sharing records inside the interface
  // block and for WRITEPROT, WRITEACCESS and FILESHARING, else with the globals.
  void KeepGlobalsRecord(int id);
  // Records neither decoded nor kept.
  static bool IsDroppedRecord(int id);

  // The cell-XF position of a file XF number.
  std::int32_t CellXF(std::uint16_t fileXF) const;
  // Row and column of a cell record; false (the cell is dropped) when the column lies
  // beyond the sheet's last one.
  bool CellPosition(const TBytes& payload, std::int32_t& row, std::int32_t& col, std::int32_t& xf) const;
  // ARRAY, TABLE and SHRFMLA belong to the last FORMULA of the sheet; without one the file is
  // damaged.
  void RequireFormula(int id) const;

  TWorkbookGlobals& FGlobals;
  TSST& FSst;
  TBiffRecordReader& FReader;
  QString FPassword;
  TSheet* FSheet = nullptr;
  TWorkbookLoader* FWorkbookLoader = nullptr;
  bool FSheetEnded = false;
  // A chart or other substream nested in the sheet: its records are passed over.
  int FNestedDepth = 0;
  // Where the last FORMULA of the sheet stands: a STRING gives that formula its text result,
  // whatever records came between them. The cell is looked up again when the STRING comes,
  // as a later record for the same cell may have replaced the formula.
  bool FHasFormula = false;
  std::int32_t FLastFormulaRow = 0;
  std::int32_t FLastFormulaCol = 0;
  // The last FORMULA says it belongs to a shared formula (option bit 3).
  bool FLastFormulaShared = false;
  // The sheet has shown a drawing (MSODRAWING), whose OBJ and TXO records may follow, and a
  // conditional-format header (CONDFMT, CONDFMT12), whose rules may follow.
  bool FHasDrawing = false;
  bool FHasCondFmt = false;
  // The id of the record filed before the current one.
  int FPreviousId = 0;
  // Between INTERFACEHDR and INTERFACEEND.
  bool FInInterfaceBlock = false;
};

}  // namespace xls
