#pragma once
// The workbook written as an XLS or XLSX file through the program's writers: every sheet with
// its name, its cells' values (a formula as the result it holds), the number format of each
// cell, the active sheet, hidden zeros and the date system.

#include "excel/model/stream.h"

namespace xls {

class TXlsFile;

// Adapter error 65 for what the XLS format cannot hold: a cell beyond its 65,536 rows and 256
// columns, more than 200 number formats of the workbook's own.
void SaveWorkbookAsXls(const TXlsFile& file, TStream& stream);
// Adapter error 65 when the workbook counts its dates from 1904 (the XLSX writer has no way of
// saying so, and shifted dates would change the numbers) or the XLSX library cannot be loaded
// or write the file.
void SaveWorkbookAsXlsx(const TXlsFile& file, TStream& stream);

}  // namespace xls
