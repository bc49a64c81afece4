/*
 * Keeps an XFCRC record's count and checksum for the later XFExtApply test.
 */
#include "excel/readers/workbookloader.h"

namespace xls {

void TWorkbookLoader::ReadXFCRC(const TBytes& payload) {
  if (payload.size() < 20) return;
  XFCount = UInt16AtOffset(payload, 14);
  XFChecksum = UInt32AtOffset(payload, 16);
}

}  // namespace xls
