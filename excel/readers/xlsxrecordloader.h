#pragma once
// Fills the workbook from the parts of an XLSX package: the workbook part (sheet directory,
// workbook window, date system, calculation properties), the shared strings, the styles
// (number formats, fonts, cell and style formats, named styles) and the sheet parts.

#include "excel/model/celllist.h"
#include "excel/model/richstring.h"
#include "excel/readers/openxmlreader.h"
#include "excel/readers/xlsxrowscanner.h"

#include <QSet>
#include <QString>
#include <cstdint>

namespace xls {

class TXlsFile;
class TSST;
class TWorkbookGlobals;
class TSheetList;
class TSheet;

class TXlsxRecordLoader {
 public:
  TXlsxRecordLoader(TOpenXmlReader& reader, TSST& sst, TXlsFile& file);

  void ReadWorkbook(TWorkbookGlobals& globals, bool& isMacroEnabled);
  void ReadStyles(TWorkbookGlobals& globals);
  void ReadSharedStrings(TWorkbookGlobals& globals);
  // Appends one sheet to the list and fills it from the part the relationship names. A part
  // that an earlier sheet already named is refused: a workbook listing thousands of sheets
  // over one part would otherwise load that part once for each.
  void ReadSheetPart(const QString& relationshipId, TSheetList& sheets, TWorkbookGlobals& globals);
  TEncryptionData* GetEncryptionData() const { return FReader.GetEncryptionData(); }

  // An si item or an inline string: the text of its t elements, runs only where rPr is given.
  void ReadRichString(TWorkbookGlobals& globals, QString& text, TRTFRuns& runs);

 private:
  void ReadWorkbookElement(TWorkbookGlobals& globals);
  void ReadBookViews(TWorkbookGlobals& globals);
  void ReadWorkbookView(TWorkbookGlobals& globals);
  void ReadCalcPr(TWorkbookGlobals& globals);
  // The application generation and build that saved the file make the globals' BOF.
  void ReadFileVersion(TWorkbookGlobals& globals);
  void ReadSheets(TWorkbookGlobals& globals);
  void ReadSheet(TWorkbookGlobals& globals);
  void ReadWorkbookPr(TWorkbookGlobals& globals);
  void ReadStyleSheet(TWorkbookGlobals& globals);
  void ReadNumFmts(TWorkbookGlobals& globals);
  void ReadFonts(TWorkbookGlobals& globals);
  void ReadFont(TXlFont& font);
  void ReadCellStyles(TWorkbookGlobals& globals);
  void ReadSheetElement(TSheet& sheet, TWorkbookGlobals& globals);
  void ReadCols(TSheet& sheet);
  void ReadSheetFormatPr(TSheet& sheet);
  void ReadSheetViews(TSheet& sheet);
  void ReadSheetData(TSheet& sheet, TWorkbookGlobals& globals);
  // A row on the general road; its end tag (or its empty tag) is left current.
  void ReadRow(TSheet& sheet, TWorkbookGlobals& globals, std::int32_t& currentRow);
  // The row the text after the current tag starts with, when it has the plain form; false,
  // with nothing read or stored, when the general road must read it.
  bool ReadPlainRow(TSheet& sheet, TWorkbookGlobals& globals, std::int32_t& currentRow);
  void ReadCell(TSheet& sheet, TWorkbookGlobals& globals, std::int32_t row, std::int32_t& currentCol);
  void SpreadFormulaRange(TSheet& sheet, QStringView ref, std::int32_t row, std::int32_t col);
  // The cell of a c element without a formula or an inline string, from its type (of the
  // loader's cell types) and the text of its v element.
  TCell ValueCell(std::int32_t col, std::int32_t xf, int type, QStringView value, bool dates1904);
  // Passes over the current element and everything inside it without keeping its text.
  void Skip();
  // Calls each child of the current element, leaving the reader after its end tag.
  template <class F>
  void ForEachChild(F&& child) {
    const QString raw = FReader.GetRawName();
    if (FReader.IsEmptyElement()) {
      FReader.NextTag();
      return;
    }
    if (!FReader.NextTag()) RaiseTruncated();
    while (!FReader.AtEndOfElement(raw)) child();
  }
  [[noreturn]] static void RaiseTruncated();

  TOpenXmlReader& FReader;
  TSST& FSST;
  TXlsFile& FFile;
  // The sheet parts loaded so far, folded to lower case as the package finds its parts.
  QSet<QString> FSheetParts;
  TXlsxScannedRow FScannedRow;
  // Set once an array formula of the sheet was spread over more than one cell: from then on
  // a cell landing on a member keeps the array's formula and gives it only its value.
  bool FKeepFormulas = false;
};

}  // namespace xls
