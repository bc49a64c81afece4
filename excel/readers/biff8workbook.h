#pragma once
// Opens the BIFF8 workbook stream of an XLS file into the workbook of a workbook interface.

#include "excel/model/bytes.h"

namespace xls {

class TOle2File;
class TWorkbook;
class TXlsFile;

// file has its "Workbook" (or BIFF8 "Book") stream selected. Engine errors propagate; the
// workbook keeps what was read up to the failure.
void LoadBiff8Workbook(TXlsFile& xls, TOle2File& file);

// Loads the BIFF8 records an older workbook was rewritten into; a failed load leaves the
// workbook empty. Without mapXFs the cell records already name their cell XF positions and
// are taken as they are.
void LoadBiff8Records(TWorkbook& workbook, const TBytes& biff8, bool mapXFs = true);

}  // namespace xls
