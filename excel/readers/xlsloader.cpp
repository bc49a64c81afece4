#include "excel/model/engineerrors.h"
#include "excel/model/workbook.h"
#include "excel/model/xlsfile.h"
#include "excel/readers/biff2workbook.h"
#include "excel/readers/biff5workbook.h"
#include "excel/readers/biff8workbook.h"
#include "excel/readers/ole2file.h"

namespace xls {

namespace {

// A "Book" stream holds BIFF8 when its first record is a BIFF8 globals BOF; the position is
// put back.
bool IsBiff8BookStream(TOle2File& container) {
  if (container.Size() < 8) return false;
  std::uint8_t head[8] = {};
  const std::int64_t at = container.Position();
  container.Read(head, 8);
  container.SetPosition(at);
  return (head[0] | (head[1] << 8)) == 0x0809 && (head[4] | (head[5] << 8)) == 0x0600 &&
         (head[6] | (head[7] << 8)) == 0x0005;
}

}  // namespace

bool LoadXlsWorkbook(TXlsFile& file, TStream& stream, bool tolerant, std::int32_t codePage) {
  const std::int64_t start = stream.Position();
  {
    // Asked tolerantly first: a bare BIFF2-4 stream is no compound file.
    TOle2File container(&stream, true);
    if (!container.NotCompound()) {
      if (container.TrySelectStream(QStringLiteral("Workbook"), true) ||
          (container.TrySelectStream(QStringLiteral("Book"), tolerant) && IsBiff8BookStream(container))) {
        try {
          LoadBiff8Workbook(file, container);
        } catch (...) {
          // A workbook that failed to load is not handed on half filled.
          file.Workbook().Clear();
          throw;
        }
        return true;
      }
      if (container.TrySelectStream(QStringLiteral("Book"), true)) {
        LoadBiff5Workbook(file, container, codePage);
        return true;
      }
    }
  }
  stream.SetPosition(start);
  if (!IsBiff2To4Stream(stream)) {
    // Without tolerance, the compound file's own error says what the stream is not.
    if (!tolerant) TOle2File strict(&stream, false);
    return false;
  }
  LoadBiff2To4Workbook(file, stream, codePage);
  return true;
}

}  // namespace xls
