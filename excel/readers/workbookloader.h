#pragma once
// What one load of the workbook globals keeps for the XF extensions: the XF count and
// checksum that an XFCRC record announces, and the XFEXT records read. The extensions (colours
// beyond the palette) apply only when the announced values are those of the XF records read,
// that is when no older writer changed the XFs after the extensions were written.

#include "excel/model/bytes.h"
#include "excel/readers/biffrecord.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace xls {

class TWorkbookLoader {
 public:
  // XFCRC: a 12-byte future-record header, 2 reserved bytes, the XF count (16-bit) at 14 and
  // the checksum (32-bit) at 16. A shorter payload announces nothing.
  void ReadXFCRC(const TBytes& payload);
  void AddXFExt(std::unique_ptr<TxBaseRecord> record) { XFExt.push_back(std::move(record)); }
  // The XFEXT records apply to XF records of this count and checksum.
  bool XFExtApply(std::int32_t xfCount, std::uint32_t xfChecksum) const {
    return XFCount >= 0 && XFCount == xfCount && XFChecksum == xfChecksum;
  }

  std::int32_t XFCount = -1;
  std::uint32_t XFChecksum = 0;
  std::vector<std::unique_ptr<TxBaseRecord>> XFExt;
};

}  // namespace xls
