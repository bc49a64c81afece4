#pragma once
// New workbooks and new empty sheets are never built from nothing: they are loaded from small
// template workbooks kept in the program's raw-data resource "EmptyFiles_zip", a ZIP archive
// of BIFF8 workbooks.

#include "excel/model/bytes.h"
#include "excel/model/excelversion.h"
#include "excel/model/stream.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace xls {

// The archive entry of a generation; any value outside the generations takes the 2003 one.
QString TemplateEntryName(std::int32_t version);

// The template workbook of a generation as a new memory stream at position 0. EResNotFound
// without the resource, "Key not found in uDictionary" without the entry.
std::unique_ptr<TMemoryStream> LoadTemplateWorkbook(std::int32_t version);

// The worksheet substream of a template, read once from the archive and its compound file, so
// that any number of empty sheets can be loaded from it without reading the containers again.
class TTemplateWorkbook {
 public:
  // Adapter error 7 for a template without a "Workbook" stream, 4 for one whose globals
  // substream does not end or whose next substream is no worksheet.
  explicit TTemplateWorkbook(std::int32_t version);
  // The records from the worksheet's BOF to the end of the stream.
  const TBytes& SheetRecords() const { return FSheetRecords; }

 private:
  TBytes FSheetRecords;
};

}  // namespace xls
