#pragma once
// Opens an Excel 2.x, 3.x or 4.x worksheet file (a bare BIFF2, BIFF3 or BIFF4 record stream)
// as a workbook of one sheet. Its fonts, formats and XFs, which come among the sheet's
// records, are gathered into a globals substream; every record the text export needs is
// rewritten into its BIFF8 layout and the result is read by the BIFF8 record loader.

#include "excel/model/bytes.h"

#include <QString>

namespace xls {

class TStream;
class TXlsFile;

// True when the stream at its position begins with the BOF of a BIFF2-4 worksheet; the
// position is put back.
bool IsBiff2To4Stream(TStream& stream);

// The record stream rewritten as a BIFF8 workbook of one sheet of that name.
// A codePage other than 0 is the caller's: every 8-bit text is read with it and the file's
// CODEPAGE record is passed over.
TBytes RewriteBiff2To4Stream(const TBytes& stream, const QString& sheetName, int codePage = 0);

// Reads the stream from its position to its end. Engine errors propagate and leave the
// workbook empty.
void LoadBiff2To4Workbook(TXlsFile& xls, TStream& stream, int codePage = 0);

}  // namespace xls
