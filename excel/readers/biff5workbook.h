#pragma once
// Opens the workbook stream of an Excel 5.0 or Excel 95 file (BIFF5/7, the "Book" stream of
// an OLE2 file). Each record that the text export needs is rewritten into its BIFF8 layout,
// with every 8-bit text decoded through its code page, and the rewritten stream is read by
// the BIFF8 record loader.

#include "excel/model/bytes.h"

namespace xls {

class TOle2File;
class TXlsFile;

// The BIFF5/7 record stream rewritten as a BIFF8 one. Adapter error 54 for an encrypted
// stream, 4 for a damaged record structure, 13 for a record cut by the end of the stream.
// A codePage other than 0 is the caller's: every 8-bit text is read with it and the file's
// CODEPAGE record is passed over.
TBytes RewriteBiff5Stream(const TBytes& stream, int codePage = 0);

// file has its "Book" stream selected. Engine errors propagate.
void LoadBiff5Workbook(TXlsFile& xls, TOle2File& file, int codePage = 0);

}  // namespace xls
