#include "excel/readers/biff5workbook.h"

#include "excel/readers/biff5records.h"
#include "excel/readers/biffrewrite.h"

#include "excel/model/engineerrors.h"
#include "excel/model/rowrecords.h"
#include "excel/model/workbook.h"
#include "excel/model/workbookglobals.h"
#include "excel/model/xlsfile.h"
#include "excel/readers/biff8workbook.h"
#include "excel/readers/biffrecordloader.h"
#include "excel/readers/ole2file.h"
#include "platform/codepage.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace xls {

namespace {

constexpr int kContinueId = 0x003C;

class TBiff5Rewriter {
 public:
  TBiff5Rewriter(const TBytes& stream, int codePage)
      : FIn(stream),
        FCallerCodePage(codePage != 0),
        FCodePage(codePage != 0 ? CallerCodePage(codePage) : codepage::kAnsi) {}

  TBytes Run();

 private:
  // The 8-bit text of count bytes at offset, decoded with a code page; a text running past
  // the record is named as such.
  QString Text(const TBytes& payload, std::size_t offset, std::size_t count, int codePage,
               const char* record) const;
  // The code page of a cell's text: that of its font's character set, else the workbook's.
  int CellCodePage(const TBytes& payload) const;
  void Emit(int id, const TBytes& payload);
  // A record of fixed fields ending in a text with a 16-bit count; a text too long for one
  // BIFF8 record goes on in CONTINUE records, each with its own option byte.
  void EmitText(int id, TBytes prefix, const QString& text);
  void Rewrite(int id, const TBytes& payload);

  const TBytes& FIn;
  TBytes FOut;
  // The caller's code page stands for the whole file.
  bool FCallerCodePage;
  int FCodePage;
  // After a BIFF8 globals BOF the records that follow carry BIFF8 strings, not 8-bit texts:
  // they are taken as they stand.
  bool FBiff8Texts = false;
  // Character set of each font in file numbering (the file never stores font 4).
  std::vector<int> FFontCharsets;
  // Font of each XF in file order.
  std::vector<int> FXFFonts;
};

QString TBiff5Rewriter::Text(const TBytes& payload, std::size_t offset, std::size_t count, int codePage,
                             const char* record) const {
  return OldText(payload, offset, count, codePage, record);
}

// The records whose texts a BIFF8 globals BOF turns into BIFF8 strings; an XF of the BIFF8
// size is one of BIFF8 too.
bool HoldsText(int id, const TBytes& payload) {
  switch (id) {
    case 0x0014:
    case 0x0015:
    case 0x0018:
    case 0x0031:
    case 0x005B:
    case 0x005C:
    case 0x0085:
    case 0x00D6:
    case 0x0204:
    case 0x0207:
    case 0x0293:
    case 0x041E:
      return true;
    case 0x00E0:
      return payload.size() >= 20;
    default:
      return false;
  }
}

int TBiff5Rewriter::CellCodePage(const TBytes& payload) const {
  const std::uint16_t xf = UInt16OrZero(payload, 4);
  if (xf >= FXFFonts.size()) return FCodePage;
  const auto font = static_cast<std::size_t>(FXFFonts[xf]);
  if (font >= FFontCharsets.size()) return FCodePage;
  const int page = CharsetCodePage(FFontCharsets[font]);
  return page != 0 && codepage::IsSupported(page) ? page : FCodePage;
}

void TBiff5Rewriter::Emit(int id, const TBytes& payload) { AppendBiff8Record(FOut, id, payload); }

void TBiff5Rewriter::EmitText(int id, TBytes prefix, const QString& text) {
  AppendBiff8TextRecord(FOut, id, std::move(prefix), text);
}

TBytes TBiff5Rewriter::Run() {
  FOut.reserve(FIn.size() + FIn.size() / 4);
  std::size_t at = 0;
  bool first = true;
  while (at + 4 <= FIn.size()) {
    const int id = FIn[at] | (FIn[at + 1] << 8);
    const int size = FIn[at + 2] | (FIn[at + 3] << 8);
    at += 4;
    if (size > kMaxRecordDataSize) RaiseXlsAdapterError(4);
    if (static_cast<std::size_t>(size) > FIn.size() - at)
      RaiseXlsAdapterError(13, {static_cast<std::int64_t>(size - (FIn.size() - at))});
    TBytes payload(FIn.begin() + static_cast<std::ptrdiff_t>(at),
                   FIn.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += static_cast<std::size_t>(size);
    // The continuation of a record holds more of its bytes; the records rewritten here are
    // read whole.
    while (at + 4 <= FIn.size() && (FIn[at] | (FIn[at + 1] << 8)) == kContinueId) {
      const int more = FIn[at + 2] | (FIn[at + 3] << 8);
      if (more > kMaxRecordDataSize) RaiseXlsAdapterError(4);
      if (static_cast<std::size_t>(more) > FIn.size() - at - 4)
        RaiseXlsAdapterError(13, {static_cast<std::int64_t>(more - (FIn.size() - at - 4))});
      payload.insert(payload.end(), FIn.begin() + static_cast<std::ptrdiff_t>(at + 4),
                     FIn.begin() + static_cast<std::ptrdiff_t>(at + 4 + more));
      at += 4 + static_cast<std::size_t>(more);
    }
    if (id == kContinueId || (first && id != 0x0809)) RaiseXlsAdapterError(4);
    first = false;
    Rewrite(id, payload);
  }
  return std::move(FOut);
}

void TBiff5Rewriter::Rewrite(int id, const TBytes& payload) {
  TBytes out;
  if (FBiff8Texts && HoldsText(id, payload)) {
    Emit(id, payload);
    return;
  }
  switch (id) {
    case 0x0809:  // BOF: the BIFF8 one, of the same substream type
      if (!FCallerCodePage && UInt16OrZero(payload, 0) == 0x0600 && UInt16OrZero(payload, 2) == 0x0005)
        FBiff8Texts = true;
      Emit(id, ConvertBiff5BofRecord(payload)->Payload);
      return;
    case 0x002F:  // FILEPASS: the BIFF5 obfuscation is not read
      RaiseXlsAdapterError(54);
    case 0x0042:  // CODEPAGE
      if (!FCallerCodePage && payload.size() >= 2) FCodePage = WorkbookCodePage(UInt16OrZero(payload, 0));
      return;
    case 0x0031: {  // FONT: the name loses its 8-bit form
      if (payload.size() < 15) throw ERangeError(QStringLiteral("FONT record: expected at least 15 bytes"));
      if (FFontCharsets.size() == 4) FFontCharsets.push_back(0);
      FFontCharsets.push_back(payload[12]);
      out.assign(payload.begin(), payload.begin() + 14);
      AppendBiff8String(out, Text(payload, 15, payload[14], FCodePage, "FONT"), false);
      Emit(id, out);
      return;
    }
    case 0x041E: {  // FORMAT
      if (payload.size() < 3) throw ERangeError(QStringLiteral("FORMAT record: expected at least 3 bytes"));
      AppendUInt16(out, UInt16OrZero(payload, 0));
      AppendBiff8String(out, Text(payload, 3, payload[2], FCodePage, "FORMAT"), true);
      Emit(id, out);
      return;
    }
    case 0x00E0: {  // XF: borders and fill move to their BIFF8 places
      if (payload.size() < 16) throw ERangeError(QStringLiteral("XF record: expected at least 16 bytes"));
      FXFFonts.push_back(UInt16OrZero(payload, 0));
      out = Biff8XFFromBiff5(payload);
      Emit(id, out);
      return;
    }
    case 0x0085: {  // BOUNDSHEET
      if (payload.size() < 7)
        throw ERangeError(QStringLiteral("BOUNDSHEET record: expected at least 7 bytes"));
      out.assign(payload.begin(), payload.begin() + 6);
      AppendBiff8String(out, Text(payload, 7, payload[6], FCodePage, "BOUNDSHEET"), false);
      Emit(id, out);
      return;
    }
    case 0x0204: {  // LABEL
      if (payload.size() < 8) throw ERangeError(QStringLiteral("LABEL record: expected at least 8 bytes"));
      out.assign(payload.begin(), payload.begin() + 6);
      EmitText(0x0204, std::move(out),
               Text(payload, 8, UInt16OrZero(payload, 6), CellCodePage(payload), "LABEL"));
      return;
    }
    case 0x00D6: {  // RSTRING: the text as BIFF8 has it, then its runs widened to 16-bit fields
      if (payload.size() < 8) throw ERangeError(QStringLiteral("RSTRING record: expected at least 8 bytes"));
      const std::size_t length = UInt16OrZero(payload, 6);
      const QString text = Text(payload, 8, length, CellCodePage(payload), "RSTRING");
      out.assign(payload.begin(), payload.begin() + 6);
      AppendBiff8String(out, text, true);
      // A run count that promises more runs than the record holds gives the runs it holds.
      const std::size_t countAt = 8 + length;
      const std::size_t promised = countAt < payload.size() ? payload[countAt] : 0;
      const std::size_t runs =
          std::min(promised, (payload.size() - std::min(payload.size(), countAt + 1)) / 2);
      AppendUInt16(out, static_cast<std::uint16_t>(runs));
      for (std::size_t i = 0; i < runs; ++i) {
        AppendUInt16(out, payload[countAt + 1 + 2 * i]);
        AppendUInt16(out, payload[countAt + 2 + 2 * i]);
      }
      Emit(id, out);
      return;
    }
    case 0x0207: {  // STRING: a formula's text result, in the workbook's code page
      if (payload.size() < 2) throw ERangeError(QStringLiteral("STRING record: expected at least 2 bytes"));
      EmitText(id, std::move(out), Text(payload, 2, UInt16OrZero(payload, 0), FCodePage, "STRING"));
      return;
    }
    case 0x0014:  // HEADER
    case 0x0015:  // FOOTER
      Emit(id, ConvertBiff5StringAt(payload, 0, 0, false, FCodePage));
      return;
    case 0x005B:  // FILESHARING: the read-only flag and the password hash, then the user
      Emit(id, ConvertBiff5StringAt(payload, 4, 4, false, FCodePage));
      return;
    case 0x005C:  // WRITEACCESS
      Emit(id, ConvertBiff5WriteAccess(payload, FCodePage));
      return;
    case 0x001A:  // VERTICALPAGEBREAKS
    case 0x001B:  // HORIZONTALPAGEBREAKS
      Emit(id, ConvertPageBreaks(payload));
      return;
    case 0x0018:  // NAME
      Emit(id, Biff8NamePayload(ConvertBiff5Name(payload, FCodePage)));
      return;
    case 0x0293:  // STYLE
      Emit(id, ConvertBiff5Style(payload, FCodePage));
      return;
    case 0x007D:  // COLINFO: an Excel 95 width is always one the user set
      out = payload;
      if (out.size() >= 10) out[8] |= 0x02;
      Emit(id, out);
      return;
    case 0x001C:  // NOTE: its place, as BIFF8 has it; a note's text goes on in NOTE records of row 0xFFFF
      if (payload.size() >= 4 && UInt16OrZero(payload, 0) != 0xFFFF)
        Emit(id, TBytes(payload.begin(), payload.begin() + 4));
      return;
    // Records whose BIFF5 layout is the BIFF8 one in what the export reads.
    case 0x000A:  // EOF
    case 0x0022:  // DATEMODE
    case 0x003D:  // WINDOW1
    case 0x023E:  // WINDOW2
    case 0x0060:  // TEMPLATE
    case 0x0006:  // FORMULA (its cached result)
    case 0x0406:
    case 0x0203:  // NUMBER
    case 0x027E:  // RK
    case 0x00BD:  // MULRK
    case 0x00BE:  // MULBLANK
    case 0x0201:  // BLANK
    case 0x0205:  // BOOLERR
    case 0x0208:  // ROW
    case 0x0055:  // DEFCOLWIDTH
    case 0x0099:  // STANDARDWIDTH
    case 0x0225:  // DEFAULTROWHEIGHT
    case 0x0080:  // GUTS
      Emit(id, payload);
      return;
    default:
      // Names, drawings, page setup and the rest: the export needs none of them, so
      // none of their texts is read.
      return;
  }
}

}  // namespace

TBytes RewriteBiff5Stream(const TBytes& stream, int codePage) {
  return TBiff5Rewriter(stream, codePage).Run();
}

void LoadBiff5Workbook(TXlsFile& xls, TOle2File& file, int codePage) {
  TWorkbook& workbook = xls.Workbook();
  workbook.Clear();
  // The stream lies inside the file that was opened, so its size is bounded by it.
  TBytes raw(static_cast<std::size_t>(file.Size()));
  file.Read(raw.data(), static_cast<std::int64_t>(raw.size()));
  const TBytes biff8 = RewriteBiff5Stream(raw, codePage);
  raw = TBytes();
  LoadBiff8Records(workbook, biff8);
}

}  // namespace xls
