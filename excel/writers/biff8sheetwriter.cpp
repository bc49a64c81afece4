#include "excel/writers/biff8sheetwriter.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Record identifiers.
constexpr std::uint16_t kBOF = 0x0809;
constexpr std::uint16_t kEOF = 0x000A;
constexpr std::uint16_t kCodePage = 0x0042;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kWindow1 = 0x003D;
constexpr std::uint16_t kFont = 0x0031;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kXF = 0x00E0;
constexpr std::uint16_t kStyle = 0x0293;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kSST = 0x00FC;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kDimensions = 0x0200;
constexpr std::uint16_t kWindow2 = 0x023E;
constexpr std::uint16_t kLabelSST = 0x00FD;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kBlank = 0x0201;
constexpr std::uint16_t kRow = 0x0208;

// Largest record body; longer data goes on in CONTINUE records.
constexpr int kMaxRecordData = 8224;
// Style formats 0 to 14 and the default cell format 15 come first.
constexpr int kFirstCellXF = 16;
// Workbook-defined number formats are numbered from here.
constexpr int kFirstCustomFormat = 164;
constexpr int kMaxCustomFormats = 200;

void Put16(QByteArray& b, std::uint16_t v) {
  b.append(static_cast<char>(v & 0xFF));
  b.append(static_cast<char>(v >> 8));
}

void Put32(QByteArray& b, std::uint32_t v) {
  Put16(b, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(b, static_cast<std::uint16_t>(v >> 16));
}

void PutDouble(QByteArray& b, double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  Put32(b, static_cast<std::uint32_t>(bits));
  Put32(b, static_cast<std::uint32_t>(bits >> 32));
}

void PutUtf16(QByteArray& b, const QString& s) {
  for (const QChar c : s) Put16(b, c.unicode());
}

void Record(QByteArray& out, std::uint16_t id, const QByteArray& data) {
  Put16(out, id);
  Put16(out, static_cast<std::uint16_t>(data.size()));
  out += data;
}

// A string with a one-byte length, stored as UTF-16 (at most 255 characters).
QByteArray ShortString(const QString& s) {
  QByteArray b;
  const QString t = s.left(255);
  b.append(static_cast<char>(t.size()));
  b.append(static_cast<char>(1));
  PutUtf16(b, t);
  return b;
}

QByteArray Bof(std::uint16_t kind) {
  QByteArray b;
  Put16(b, 0x0600);  // BIFF8
  Put16(b, kind);
  Put16(b, 0x0DBB);  // build and year of the writing program's format level
  Put16(b, 0x07CC);
  Put32(b, 0);
  Put32(b, 0x00000006);
  return b;
}

QByteArray Font() {
  QByteArray b;
  Put16(b, 200);      // 10 points, in twentieths
  Put16(b, 0);        // no attributes
  Put16(b, 0x7FFF);   // window text colour
  Put16(b, 400);      // normal weight
  Put16(b, 0);        // no super- or subscript
  b.append(char(0));  // not underlined
  b.append(char(0));  // family
  b.append(char(0));  // character set
  b.append(char(0));
  b += ShortString(QStringLiteral("Arial"));
  return b;
}

QByteArray Xf(std::uint16_t format, bool style) {
  QByteArray b;
  Put16(b, 0);  // font 0
  Put16(b, format);
  // Style formats: locked, a style, no parent. Cell formats: locked, child of style 0.
  Put16(b, style ? 0xFFF5 : 0x0001);
  b.append(static_cast<char>(0x20));  // general alignment, bottom
  b.append(char(0));
  b.append(char(0));
  // Which attributes a cell format sets itself: its number format.
  b.append(static_cast<char>(style ? 0xF4 : 0x04));
  Put32(b, 0);       // no borders
  Put32(b, 0);       // border colours, no pattern
  Put16(b, 0x20C0);  // pattern colours: system foreground and background
  return b;
}

}  // namespace

TBiff8SheetWriter::TBiff8SheetWriter(const QString& sheetName) { FBook.AddSheet(sheetName); }

int TBiff8SheetWriter::AddNumberFormat(const QString& code) {
  const qsizetype known = FCodes.indexOf(code);
  if (known >= 0) return static_cast<int>(known);
  if (FCodes.size() >= kMaxCustomFormats) return -1;
  FCodes.append(code);
  // Every format of this sheet is a workbook-defined one, so they number alike.
  return FBook.AddNumberFormat(code);
}

bool TBiff8SheetWriter::Number(int row, int column, double value, int format) {
  if (format < 0 || format >= FCodes.size()) return false;
  return FBook.Number(0, row, column, value, format);
}

int TBiff8WorkbookWriter::AddSheet(const QString& name) {
  FSheets.emplace_back();
  FSheets.back().Name = name.left(31);
  return static_cast<int>(FSheets.size() - 1);
}

int TBiff8WorkbookWriter::AddNumberFormat(const QString& code) {
  for (std::size_t i = 0; i < FCellXfs.size(); ++i)
    if (FCellXfs[i] >= kFirstCustomFormat && FFormats[FCellXfs[i] - kFirstCustomFormat] == code)
      return static_cast<int>(i);
  if (FFormats.size() >= kMaxCustomFormats) return -2;
  FFormats.append(code);
  FCellXfs.push_back(static_cast<std::uint16_t>(kFirstCustomFormat + FFormats.size() - 1));
  return static_cast<int>(FCellXfs.size() - 1);
}

int TBiff8WorkbookWriter::AddBuiltInFormat(std::uint16_t index) {
  if (index >= kFirstCustomFormat) return -2;
  for (std::size_t i = 0; i < FCellXfs.size(); ++i)
    if (FCellXfs[i] == index) return static_cast<int>(i);
  FCellXfs.push_back(index);
  return static_cast<int>(FCellXfs.size() - 1);
}

void TBiff8WorkbookWriter::SetHideZeros(int sheet, bool hide) {
  if (sheet >= 0 && sheet < SheetCount()) FSheets[static_cast<std::size_t>(sheet)].HideZeros = hide;
}

int TBiff8WorkbookWriter::Place(int sheet, int row, int column, int format) {
  if (sheet < 0 || sheet >= SheetCount()) return -1;
  if (format != kGeneral && (format < 0 || static_cast<std::size_t>(format) >= FCellXfs.size())) return -1;
  if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns) return -1;
  TSheetData& s = FSheets[static_cast<std::size_t>(sheet)];
  if (row < s.LastRow || (row == s.LastRow && column <= s.LastColumn)) return -1;
  s.LastRow = row;
  s.LastColumn = column;
  s.MaxColumn = std::max(s.MaxColumn, column);
  return format == kGeneral ? kFirstCellXF - 1 : kFirstCellXF + format;
}

void TBiff8WorkbookWriter::CellRecord(int sheet, std::uint16_t id, int row, int column, int xf,
                                      const QByteArray& value) {
  QByteArray b;
  Put16(b, static_cast<std::uint16_t>(row));
  Put16(b, static_cast<std::uint16_t>(column));
  Put16(b, static_cast<std::uint16_t>(xf));
  b += value;
  Record(FSheets[static_cast<std::size_t>(sheet)].Cells, id, b);
}

bool TBiff8WorkbookWriter::Text(int sheet, int row, int column, const QString& text, int format) {
  // A cell holds at most 32,767 characters.
  if (text.size() > 32767) return false;
  const int xf = Place(sheet, row, column, format);
  if (xf < 0) return false;
  auto found = FStringIndex.constFind(text);
  std::uint32_t index = 0;
  if (found != FStringIndex.constEnd()) {
    index = *found;
  } else {
    index = static_cast<std::uint32_t>(FStrings.size());
    FStrings.append(text);
    FStringIndex.insert(text, index);
  }
  ++FStringUses;
  QByteArray b;
  Put32(b, index);
  CellRecord(sheet, kLabelSST, row, column, xf, b);
  return true;
}

bool TBiff8WorkbookWriter::Number(int sheet, int row, int column, double value, int format) {
  const int xf = Place(sheet, row, column, format);
  if (xf < 0) return false;
  QByteArray b;
  PutDouble(b, value);
  CellRecord(sheet, kNumber, row, column, xf, b);
  return true;
}

bool TBiff8WorkbookWriter::Boolean(int sheet, int row, int column, bool value, int format) {
  const int xf = Place(sheet, row, column, format);
  if (xf < 0) return false;
  QByteArray b;
  b.append(static_cast<char>(value ? 1 : 0));
  b.append(char(0));  // a boolean, not an error
  CellRecord(sheet, kBoolErr, row, column, xf, b);
  return true;
}

bool TBiff8WorkbookWriter::Error(int sheet, int row, int column, std::uint8_t code, int format) {
  const int xf = Place(sheet, row, column, format);
  if (xf < 0) return false;
  QByteArray b;
  b.append(static_cast<char>(code));
  b.append(static_cast<char>(1));
  CellRecord(sheet, kBoolErr, row, column, xf, b);
  return true;
}

bool TBiff8WorkbookWriter::Blank(int sheet, int row, int column, int format) {
  const int xf = Place(sheet, row, column, format);
  if (xf < 0) return false;
  CellRecord(sheet, kBlank, row, column, xf, {});
  return true;
}

bool TBiff8WorkbookWriter::Row(int sheet, int row, bool hidden) {
  if (sheet < 0 || sheet >= SheetCount() || row < 0 || row >= kMaxRows) return false;
  TSheetData& s = FSheets[static_cast<std::size_t>(sheet)];
  if (row <= s.LastRowEntry) return false;
  s.LastRowEntry = row;
  QByteArray b;
  Put16(b, static_cast<std::uint16_t>(row));
  Put16(b, 0);  // the cells' columns are not given
  Put16(b, 0);
  Put16(b, 0x00FF);  // the default height
  Put16(b, 0);
  Put16(b, 0);
  Put32(b, hidden ? 0x000F0120 : 0x000F0100);  // hidden or not; XF 15
  Record(s.Rows, kRow, b);
  return true;
}

QByteArray TBiff8WorkbookWriter::SharedStrings() const {
  // The table is cut into CONTINUE records. A string's length and option byte stay
  // together; a string cut between two characters goes on after a new option byte.
  QByteArray out;
  QByteArray data;
  Put32(data, FStringUses);
  Put32(data, static_cast<std::uint32_t>(FStrings.size()));
  std::uint16_t id = kSST;
  auto flush = [&]() {
    Record(out, id, data);
    data.clear();
    id = kContinue;
  };
  for (const QString& s : FStrings) {
    if (data.size() + 5 > kMaxRecordData) flush();
    Put16(data, static_cast<std::uint16_t>(s.size()));
    data.append(static_cast<char>(1));  // UTF-16
    for (qsizetype i = 0; i < s.size(); ++i) {
      if (data.size() + 2 > kMaxRecordData) {
        flush();
        data.append(static_cast<char>(1));
      }
      Put16(data, s[i].unicode());
    }
  }
  flush();
  return out;
}

QByteArray TBiff8WorkbookWriter::Globals(const std::vector<std::uint32_t>& sheetOffsets) const {
  QByteArray out;
  QByteArray b;
  Record(out, kBOF, Bof(0x0005));
  Put16(b, 1200);  // the strings are UTF-16
  Record(out, kCodePage, b);
  b.clear();
  Put16(b, 0);  // window position and size, in twips
  Put16(b, 0);
  Put16(b, 0x4000);
  Put16(b, 0x2000);
  Put16(b, 0x0038);  // scroll bars and sheet tabs shown
  Put16(b, static_cast<std::uint16_t>(FActiveSheet));  // the sheet shown
  Put16(b, 0);
  Put16(b, 1);
  Put16(b, 0x0258);
  Record(out, kWindow1, b);
  b.clear();
  Put16(b, FDates1904 ? 1 : 0);  // dates count from 1900 or 1904
  Record(out, kDateMode, b);
  // Font 4 does not exist in the format's numbering, so five records give fonts 0 to 5.
  for (int i = 0; i < 5; ++i) Record(out, kFont, Font());
  for (qsizetype i = 0; i < FFormats.size(); ++i) {
    b.clear();
    Put16(b, static_cast<std::uint16_t>(kFirstCustomFormat + i));
    Put16(b, static_cast<std::uint16_t>(FFormats[i].size()));
    b.append(static_cast<char>(1));
    PutUtf16(b, FFormats[i]);
    Record(out, kFormat, b);
  }
  for (int i = 0; i < kFirstCellXF - 1; ++i) Record(out, kXF, Xf(0, true));
  Record(out, kXF, Xf(0, false));
  for (const std::uint16_t format : FCellXfs) Record(out, kXF, Xf(format, false));
  b.clear();
  Put16(b, 0x8000);  // built-in style "Normal" on format 0
  b.append(char(0));
  b.append(static_cast<char>(0xFF));
  Record(out, kStyle, b);
  for (std::size_t i = 0; i < FSheets.size(); ++i) {
    b.clear();
    Put32(b, i < sheetOffsets.size() ? sheetOffsets[i] : 0);
    Put16(b, 0);  // a visible worksheet
    b += ShortString(FSheets[i].Name);
    Record(out, kBoundSheet, b);
  }
  out += SharedStrings();
  Record(out, kEOF, {});
  return out;
}

QByteArray TBiff8WorkbookWriter::Sheet(int sheet) const {
  const TSheetData& s = FSheets[static_cast<std::size_t>(sheet)];
  QByteArray out;
  QByteArray b;
  Record(out, kBOF, Bof(0x0010));
  Put32(b, 0);
  Put32(b, static_cast<std::uint32_t>(std::max(s.LastRow, s.LastRowEntry) + 1));
  Put16(b, 0);
  Put16(b, static_cast<std::uint16_t>(s.MaxColumn + 1));
  Put16(b, 0);
  Record(out, kDimensions, b);
  out += s.Rows;
  out += s.Cells;
  b.clear();
  // Grid and headers shown; zeros unless hidden; the active sheet selected and shown.
  std::uint16_t options = 0x00B6;
  if (s.HideZeros) options &= ~0x0010;
  if (sheet == FActiveSheet) options |= 0x0600;
  Put16(b, options);
  Put16(b, 0);
  Put16(b, 0);
  Put32(b, 64);  // header colour: the system's
  Put16(b, 0);
  Put16(b, 0);
  Put32(b, 0);
  Record(out, kWindow2, b);
  Record(out, kEOF, {});
  return out;
}

QByteArray TBiff8WorkbookWriter::Finish() const {
  // The sheets start where the globals end; their length does not depend on the offsets.
  const QByteArray globals = Globals({});
  std::vector<QByteArray> sheets;
  std::vector<std::uint32_t> offsets;
  std::uint32_t offset = static_cast<std::uint32_t>(globals.size());
  for (int i = 0; i < SheetCount(); ++i) {
    sheets.push_back(Sheet(i));
    offsets.push_back(offset);
    offset += static_cast<std::uint32_t>(sheets.back().size());
  }
  QByteArray stream = Globals(offsets);
  for (const QByteArray& s : sheets) stream += s;
  return CompoundFileWithStream(QStringLiteral("Workbook"), stream);
}

namespace {

constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
constexpr std::uint32_t kDifSect = 0xFFFFFFFC;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr int kSectorSize = 512;
constexpr int kIdsPerSector = kSectorSize / 4;
// FAT sector ids the header holds; more stand in DIFAT sectors of 127 ids and a link each.
constexpr int kHeaderDifat = 109;
constexpr int kMiniStreamCutoff = 4096;

QByteArray DirectoryEntry(const QString& name, std::uint8_t type, std::uint32_t child, std::uint32_t start,
                          std::uint32_t size) {
  QByteArray e;
  if (type != 0) PutUtf16(e, name);
  e.append(QByteArray(64 - e.size(), '\0'));
  Put16(e, type != 0 ? static_cast<std::uint16_t>((name.size() + 1) * 2) : 0);
  e.append(static_cast<char>(type));
  e.append(static_cast<char>(type != 0 ? 1 : 0));  // black in the red-black tree
  Put32(e, kNoStream);
  Put32(e, kNoStream);
  Put32(e, child);
  e.append(QByteArray(16 + 4 + 8 + 8, '\0'));  // class id, state bits, times
  Put32(e, start);
  Put32(e, size);
  Put32(e, 0);
  return e;
}

}  // namespace

QByteArray CompoundFileWithStream(const QString& streamName, const QByteArray& stream) {
  // Streams below the cutoff would belong in the mini stream; padding keeps the file to
  // one kind of sector.
  QByteArray data = stream;
  if (data.size() < kMiniStreamCutoff) data.append(QByteArray(kMiniStreamCutoff - data.size(), '\0'));
  const qsizetype streamSize = data.size();
  if (data.size() % kSectorSize) data.append(QByteArray(kSectorSize - data.size() % kSectorSize, '\0'));
  const std::uint32_t streamSectors = static_cast<std::uint32_t>(data.size() / kSectorSize);

  // Sectors: the stream, one directory sector, the FAT, the DIFAT.
  std::uint32_t fatSectors = 1;
  std::uint32_t difatSectors = 0;
  for (;;) {
    const std::uint32_t total = streamSectors + 1 + fatSectors + difatSectors;
    const std::uint32_t needFat = (total + kIdsPerSector - 1) / kIdsPerSector;
    const std::uint32_t needDifat =
        needFat > kHeaderDifat ? (needFat - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1) : 0;
    if (needFat == fatSectors && needDifat == difatSectors) break;
    fatSectors = std::max(fatSectors, needFat);
    difatSectors = std::max(difatSectors, needDifat);
  }
  const std::uint32_t directorySector = streamSectors;
  const std::uint32_t firstFat = directorySector + 1;
  const std::uint32_t firstDifat = firstFat + fatSectors;

  std::vector<std::uint32_t> fat(static_cast<std::size_t>(fatSectors) * kIdsPerSector, kFreeSect);
  for (std::uint32_t i = 0; i < streamSectors; ++i) fat[i] = i + 1 < streamSectors ? i + 1 : kEndOfChain;
  fat[directorySector] = kEndOfChain;
  for (std::uint32_t i = 0; i < fatSectors; ++i) fat[firstFat + i] = kFatSect;
  for (std::uint32_t i = 0; i < difatSectors; ++i) fat[firstDifat + i] = kDifSect;

  QByteArray out;
  out.reserve(kSectorSize * (1 + streamSectors + 1 + fatSectors + difatSectors));
  out += QByteArray::fromHex("D0CF11E0A1B11AE1");
  out.append(QByteArray(16, '\0'));
  Put16(out, 0x003E);  // minor version
  Put16(out, 0x0003);  // version 3: 512-byte sectors
  Put16(out, 0xFFFE);  // little-endian
  Put16(out, 9);       // sector size 2^9
  Put16(out, 6);       // mini sector size 2^6
  out.append(QByteArray(6, '\0'));
  Put32(out, 0);  // directory sectors (not counted in version 3)
  Put32(out, fatSectors);
  Put32(out, directorySector);
  Put32(out, 0);
  Put32(out, kMiniStreamCutoff);
  Put32(out, kEndOfChain);  // no mini FAT
  Put32(out, 0);
  Put32(out, difatSectors ? firstDifat : kEndOfChain);
  Put32(out, difatSectors);
  for (int i = 0; i < kHeaderDifat; ++i)
    Put32(out, static_cast<std::uint32_t>(i) < fatSectors ? firstFat + i : kFreeSect);

  out += data;

  QByteArray directory;
  directory += DirectoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
  directory += DirectoryEntry(streamName, 2, kNoStream, 0, static_cast<std::uint32_t>(streamSize));
  directory += DirectoryEntry(QString(), 0, kNoStream, 0, 0);
  directory += DirectoryEntry(QString(), 0, kNoStream, 0, 0);
  out += directory;

  for (const std::uint32_t id : fat) Put32(out, id);

  std::uint32_t nextFat = kHeaderDifat;
  for (std::uint32_t d = 0; d < difatSectors; ++d) {
    for (int i = 0; i < kIdsPerSector - 1; ++i, ++nextFat)
      Put32(out, nextFat < fatSectors ? firstFat + nextFat : kFreeSect);
    Put32(out, d + 1 < difatSectors ? firstDifat + d + 1 : kEndOfChain);
  }
  return out;
}
