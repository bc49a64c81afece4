#include "excel/readers/pxlworkbook.h"

#include "excel/model/engineerrors.h"
#include "excel/model/stream.h"
#include "excel/model/workbook.h"
#include "excel/readers/biff8workbook.h"
#include "excel/readers/biffrecordreader.h"
#include "excel/readers/biffrewrite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace xls {

namespace {

// The records of a Pocket Excel file: type byte, the fixed payload size in version 1 and in
// version 2, and the BIFF8 record of the same meaning (0 for one that stops the load).
struct TPxlRecordType {
  std::uint8_t Type;
  std::uint8_t Size1;
  std::uint8_t Size2;
  std::uint16_t Biff8Id;
};

constexpr TPxlRecordType kRecordTypes[] = {
    {0x01, 5, 5, 0x0201},    // BLANK
    {0x03, 13, 13, 0x0203},  // NUMBER
    {0x04, 7, 7, 0x0204},    // LABEL, its text follows
    {0x05, 7, 7, 0x0205},    // BOOLERR
    {0x06, 16, 16, 0x0006},  // FORMULA, its tokens follow
    {0x07, 2, 2, 0x0207},    // STRING (a formula's text result), its text follows
    {0x08, 8, 8, 0x0208},    // ROW
    {0x09, 4, 4, 0x0809},    // BOF
    {0x0A, 0, 0, 0x000A},    // EOF
    {0x18, 5, 7, 0x0018},    // NAME, its text and tokens follow
    {0x1D, 9, 9, 0x001D},    // SELECTION
    {0x1E, 1, 1, 0x041E},    // FORMAT, its text follows
    {0x25, 4, 4, 0x0225},    // DEFAULTROWHEIGHT
    {0x2F, 14, 14, 0},       // FILEPASS
    {0x31, 15, 15, 0x0031},  // FONT, its name follows
    {0x3D, 4, 4, 0x003D},    // WINDOW1
    {0x3E, 3, 5, 0x023E},    // WINDOW2
    {0x41, 9, 9, 0x0041},    // PANE
    {0x42, 2, 2, 0x0042},    // CODEPAGE
    {0x55, 6, 6, 0x0055},    // DEFCOLWIDTH
    {0x7D, 6, 9, 0x007D},    // COLINFO
    {0x85, 2, 2, 0x0085},    // BOUNDSHEET, its name follows
    {0x8C, 4, 4, 0x008C},    // COUNTRY
    {0xE0, 22, 22, 0x00E0},  // XF
};

constexpr std::uint8_t kBofType = 0x09;
constexpr std::uint8_t kEofType = 0x0A;
constexpr std::uint8_t kFilePassType = 0x2F;
constexpr int kVersion1 = 9;
constexpr int kVersion2 = 270;
constexpr int kVersion2b = 271;

const TPxlRecordType* FindType(std::uint8_t type) {
  for (const TPxlRecordType& t : kRecordTypes)
    if (t.Type == type) return &t;
  return nullptr;
}

std::uint16_t U16(const TBytes& payload, std::size_t offset) {
  return static_cast<std::uint16_t>(payload[offset] | (payload[offset + 1] << 8));
}

void PutU16(TBytes& out, std::size_t offset, std::uint32_t value) {
  out[offset] = static_cast<std::uint8_t>(value & 0xFF);
  out[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// The width of a column of the given pixels in 1/256 of a character of the default font
// (Arial 10, whose digits are 7 pixels wide).
std::uint16_t ColumnWidthOfPixels(std::uint32_t pixels) {
  const double width = std::round(pixels * 256.0 / 7.0 + 0.00001);
  return static_cast<std::uint16_t>(std::min(width, 65535.0));
}

}  // namespace

std::uint8_t PxlColourIndex(std::uint8_t code) {
  return code >= 128 ? 64 : static_cast<std::uint8_t>((code + 8) & 127);
}

TPxlRecordLoader::TPxlRecordLoader(TStream& stream, std::int32_t xfOffset, const QString& fileName)
    : FStream(stream),
      FXFOffset(xfOffset),
      FFileName(fileName),
      FSize(stream.Size()),
      FPosition(stream.Position()) {}

bool TPxlRecordLoader::IsPxlStream(TStream& stream) {
  const std::int64_t start = stream.Position();
  if (stream.Size() - start < 5) return false;
  std::uint8_t head[5] = {};
  std::int64_t got = 0;
  while (got < 5) {
    const std::int64_t n = stream.Read(head + got, 5 - got);
    if (n < 1) break;
    got += n;
  }
  stream.SetPosition(start);
  if (got < 5) return false;
  const int version = head[1] | (head[2] << 8);
  return head[0] == kBofType && (version == kVersion1 || version == kVersion2 || version == kVersion2b) &&
         (head[3] | (head[4] << 8)) == kBofGlobals;
}

void TPxlRecordLoader::Read(std::uint8_t* into, std::int64_t count) {
  if (count <= 0) return;
  ReadStreamFully(FStream, into, count);
  FPosition += count;
}

TBytes TPxlRecordLoader::ReadPayload(std::int64_t count) {
  TBytes payload(static_cast<std::size_t>(count));
  Read(payload.data(), count);
  return payload;
}

QString TPxlRecordLoader::ReadText(std::uint32_t count) {
  if (FVersion == 2) {
    const TBytes raw = ReadPayload(static_cast<std::int64_t>(count) * 2);
    QString text(static_cast<qsizetype>(count), Qt::Uninitialized);
    for (std::uint32_t i = 0; i < count; ++i) text[i] = QChar(U16(raw, 2 * std::size_t{i}));
    return text;
  }
  const TBytes raw = ReadPayload(count);
  QString text(static_cast<qsizetype>(count), Qt::Uninitialized);
  // US-ASCII: a byte outside it has no character and reads as a question mark.
  for (std::uint32_t i = 0; i < count; ++i) text[i] = QChar(raw[i] < 0x80 ? raw[i] : u'?');
  return text;
}

void TPxlRecordLoader::Skip(std::int64_t count) {
  std::uint8_t buffer[4096];
  while (count > 0) {
    const std::int64_t piece = std::min<std::int64_t>(count, sizeof buffer);
    Read(buffer, piece);
    count -= piece;
  }
}

std::uint16_t TPxlRecordLoader::XF(std::uint32_t fileXF) const {
  const std::int64_t xf = std::int64_t{fileXF} + FXFOffset;
  if (xf < 0 || xf > 0xFFFF)
    throw EIntOverflow(QStringLiteral("Pocket Excel XF %1 moved by %2 does not fit an XF number")
                           .arg(fileXF)
                           .arg(FXFOffset));
  return static_cast<std::uint16_t>(xf);
}

TBytes TPxlRecordLoader::CellHead(const TBytes& payload) const {
  TBytes out(6, 0);
  out[0] = payload[0];
  out[1] = payload[1];
  out[2] = payload[2];
  PutU16(out, 4, XF(U16(payload, 3)));
  return out;
}

TBytes TPxlRecordLoader::RewriteAsBiff8() {
  FOut.clear();
  while (!AtEnd()) {
    std::uint8_t type = 0;
    Read(&type, 1);
    // A password-protected file: nothing after this record is read.
    if (type == kFilePassType) {
      if (FFileName.isEmpty())
        throw EEngineXlsAdapterException(QStringLiteral("The file is password protected"), 5);
      RaiseXlsAdapterError(5, {FFileName});
    }
    const TPxlRecordType* entry = FindType(type);
    if (!entry) RaiseXlsAdapterError(61, {static_cast<std::int32_t>(type)});
    // Only a BOF can come first, and it sets the version the sizes depend on.
    if (FVersion == 0 && type != kBofType) RaiseXlsAdapterError(60);
    const TBytes payload = ReadPayload(FVersion == 1 ? entry->Size1 : entry->Size2);
    if (FDepth == 0) {
      // Between substreams only a BOF means something; an EOF there closes nothing.
      if (type == kBofType)
        Bof(payload);
      else if (type != kEofType)
        RaiseXlsAdapterError(4);
      continue;
    }
    if (type == kBofType) {
      // A substream inside a substream holds nothing of the sheet: it is read past.
      ++FDepth;
      continue;
    }
    if (type == kEofType) {
      if (--FDepth == 0) EndSubstream();
      continue;
    }
    Record(type, payload);
  }
  // The end of the stream ends an open substream as its EOF would.
  if (FDepth > 0) EndSubstream();
  return std::move(FOut);
}

void TPxlRecordLoader::EndSubstream() {
  if (!FWindow2.empty()) AppendBiff8Record(FOut, 0x023E, FWindow2);
  FWindow2.clear();
  AppendBiff8Record(FOut, kEofId, {});
  FDepth = 0;
}

void TPxlRecordLoader::Emit(int id, const TBytes& payload) {
  if (FDepth == 1) AppendBiff8Record(FOut, id, payload);
}

void TPxlRecordLoader::EmitText(int id, TBytes prefix, const QString& text) {
  if (FDepth == 1) AppendBiff8TextRecord(FOut, id, std::move(prefix), text);
}

void TPxlRecordLoader::Bof(const TBytes& payload) {
  const int version = U16(payload, 0);
  if (FVersion == 0) {
    if (version == kVersion1)
      FVersion = 1;
    else if (version == kVersion2 || version == kVersion2b)
      FVersion = 2;
    else
      RaiseXlsAdapterError(60);
  }
  static constexpr std::uint8_t kBiff8Bof[16] = {0x00, 0x06, 0, 0, 0xD3, 0x18, 0xCD, 0x07,
                                                 0, 0, 0, 0, 0x06, 0x03, 0x00, 0x00};
  TBytes out(std::begin(kBiff8Bof), std::end(kBiff8Bof));
  out[2] = payload[2];
  out[3] = payload[3];
  FDepth = 1;
  FGlobals = U16(payload, 2) == kBofGlobals;
  Emit(kBofId, out);
}

void TPxlRecordLoader::Formula(const TBytes& payload) {
  TBytes out = CellHead(payload);
  out.insert(out.end(), payload.begin() + 5, payload.begin() + 13);
  out.push_back(payload[13] & 0x5B);
  out.resize(22, 0);
  // The expression is not converted: no calculation runs here and the cached result is what
  // the export shows. Its bytes are read past; their length is a 16-bit field.
  Skip(U16(payload, 14));
  Emit(0x0006, out);
}

void TPxlRecordLoader::Xf(const TBytes& payload) {
  const std::size_t a = FVersion == 1 ? 2 : 0;
  TBytes out(20, 0);
  out[0] = payload[0];
  out[1] = payload[1];
  PutU16(out, 2, U16(payload, 2 + a));
  out[4] = 1;  // locked, a cell XF of style XF 0
  const std::uint8_t align = payload[10 + a];
  out[6] = static_cast<std::uint8_t>((align & 15) | ((((align >> 4) - 1) & 3) << 4));
  out[9] = 0xFC;
  const std::uint8_t flags = payload[11 + a];
  if (flags & 0x02) out[10] = 1;
  if (flags & 0x08) out[10] |= 0x10;
  if (flags & 0x01) out[11] |= 1;
  if (flags & 0x04) out[11] |= 0x10;
  if (FVersion == 2) {
    PutU16(out, 12, PxlColourIndex(payload[19]) * 128u + PxlColourIndex(payload[17]));
    PutU16(out, 14, PxlColourIndex(payload[18]) * 128u + PxlColourIndex(payload[16]));
  } else {
    PutU16(out, 12, 0x2040);
    PutU16(out, 14, 0x2040);
  }
  if (payload[14] == 255) {
    out[18] = 0xC0;
  } else {
    out[17] = 4;
    out[18] = PxlColourIndex(payload[14]) | 0x80;
  }
  out[19] = 0x20;
  Emit(0x00E0, out);
}

void TPxlRecordLoader::Record(int type, const TBytes& payload) {
  const TPxlRecordType& entry = *FindType(static_cast<std::uint8_t>(type));
  const int id = entry.Biff8Id;
  TBytes out;
  switch (type) {
    case 0x01:
      Emit(id, CellHead(payload));
      return;
    case 0x03:
      out = CellHead(payload);
      out.insert(out.end(), payload.begin() + 5, payload.begin() + 13);
      Emit(id, out);
      return;
    case 0x04:
      EmitText(id, CellHead(payload), ReadText(U16(payload, 5)));
      return;
    case 0x05:
      out = CellHead(payload);
      out.push_back(payload[5]);
      out.push_back(payload[6]);
      Emit(id, out);
      return;
    case 0x06:
      Formula(payload);
      return;
    case 0x07:
      EmitText(id, {}, ReadText(FVersion == 1 ? payload[0] : U16(payload, 0)));
      return;
    case 0x08: {
      out.assign(16, 0);
      out[0] = payload[0];
      out[1] = payload[1];
      const std::uint32_t height = U16(payload, 2);
      // Version 1 gives pixels, 15 twips each; the field holds 15 bits.
      PutU16(out, 6, FVersion == 1 ? std::min<std::uint32_t>(height * 15, 0x7FFF) : height);
      out[12] = (payload[4] & 1) ? 0xE0 : 0xC0;
      PutU16(out, 14, XF(U16(payload, 6)));
      Emit(id, out);
      return;
    }
    case 0x18: {
      // A defined name: its text and its expression follow. The export reads no names, so
      // both are read past.
      const std::size_t a = FVersion == 2 ? 2 : 0;
      const std::uint32_t chars = payload[a];
      Skip(FVersion == 2 ? std::int64_t{chars} * 2 : chars);
      Skip(U16(payload, a + 1));
      return;
    }
    case 0x1D:
      out.assign(15, 0);
      out[0] = 3;
      out[1] = payload[6];
      out[2] = payload[7];
      out[3] = payload[8];
      PutU16(out, 7, 1);
      out[9] = payload[0];
      out[10] = payload[1];
      out[11] = payload[3];
      out[12] = payload[4];
      out[13] = payload[2];
      out[14] = payload[5];
      Emit(id, out);
      return;
    case 0x1E: {
      if (FNextFormatIndex > 0xFFFF) RaiseXlsAdapterError(82);
      AppendUInt16(out, static_cast<std::uint32_t>(FNextFormatIndex++));
      EmitText(id, std::move(out), ReadText(payload[0]));
      return;
    }
    case 0x25:
      out.assign(4, 0);
      if (payload[0] & 1) out[0] = 2;
      out[2] = payload[2];
      out[3] = payload[3];
      Emit(id, out);
      return;
    case 0x31: {
      out.assign(payload.begin(), payload.begin() + 14);
      PutU16(out, 4, PxlColourIndex(payload[4]));
      AppendBiff8String(out, ReadText(payload[14]), false);
      Emit(id, out);
      return;
    }
    case 0x3D:
      // The first window of the workbook names the active sheet; later ones, and windows
      // inside sheets, are read for nothing.
      if (!FGlobals || FWindow1Seen) return;
      FWindow1Seen = true;
      out.assign(18, 0);
      out[8] = 0x38;
      out[10] = payload[2];
      out[11] = payload[3];
      PutU16(out, 16, 600);
      Emit(id, out);
      return;
    case 0x3E:
      out.assign(18, 0);
      out[2] = payload[0];
      out[3] = payload[1];
      out[4] = payload[2];
      if (FVersion == 2) {
        if (payload[3] & 0x08) out[0] |= 0x08;
        if (payload[4] & 0x01) out[1] |= 0x01;
      }
      out[0] |= 0xB6;
      out[6] = 64;
      // The sheet keeps the options of its last window: one is written, at the sheet's end.
      if (FDepth == 1) FWindow2 = std::move(out);
      return;
    case 0x41:
      out = payload;
      out.push_back(0);
      Emit(id, out);
      return;
    case 0x42:
    case 0x8C:
      Emit(id, payload);
      return;
    case 0x55:
      out = {payload[3], 0};
      Emit(id, out);
      return;
    case 0x7D:
      out.assign(12, 0);
      if (FVersion == 1) {
        PutU16(out, 0, U16(payload, 0));
        PutU16(out, 2, U16(payload, 0));
        PutU16(out, 4, ColumnWidthOfPixels(U16(payload, 2) & 0x3FFF));
        PutU16(out, 6, XF(U16(payload, 4)));
        out[8] = (payload[3] >> 6) & 1;
      } else {
        std::copy_n(payload.begin(), 6, out.begin());
        PutU16(out, 6, XF(U16(payload, 6)));
        out[8] = payload[8] & 1;
      }
      Emit(id, out);
      return;
    case 0x85:
      out.assign(6, 0);
      AppendBiff8String(out, ReadText(payload[1]), false);
      Emit(id, out);
      return;
    case 0xE0:
      Xf(payload);
      return;
    default:
      // Every type of the table has its conversion above.
      RaiseXlsAdapterError(60);
  }
}

void LoadPxlWorkbook(TWorkbook& workbook, TStream& stream, std::int32_t xfOffset, const QString& fileName) {
  workbook.Clear();
  TBytes biff8;
  try {
    biff8 = TPxlRecordLoader(stream, xfOffset, fileName).RewriteAsBiff8();
  } catch (...) {
    workbook.Clear();
    throw;
  }
  // The file's XFs are all cell XFs and its cells already carry their XF positions.
  LoadBiff8Records(workbook, biff8, false);
}

}  // namespace xls
