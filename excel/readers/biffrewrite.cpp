#include "excel/readers/biffrewrite.h"

#include "excel/model/engineerrors.h"
#include "excel/readers/biffrecord.h"
#include "platform/codepage.h"

#include <algorithm>

namespace xls {

// The code page of a Windows character set of a font; 0 when texts of that font use the
// workbook's code page.
int CharsetCodePage(int charset) {
  switch (charset) {
    case 128:
      return 932;
    case 129:
      return 949;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 238:
      return 1250;
    default:
      return 0;
  }
}

// The code page a CODEPAGE record names. One this system cannot convert falls back to
// Windows-1252: the texts may show wrong characters, but the numbers and dates of the
// workbook still load.
int WorkbookCodePage(int value) {
  int page = value;
  if (value == 367)
    page = 20127;
  else if (value == 0x8000)
    page = 10000;
  else if (value == 0x8001)
    page = 1252;
  if (page == codepage::kUtf16LE) return page;
  return codepage::IsSupported(page) ? page : codepage::kAnsi;
}

int CallerCodePage(int codePage) {
  if (codePage == codepage::kUtf16LE || codepage::IsSupported(codePage)) return codePage;
  throw Exception(QStringLiteral("The code page %1 cannot be read.").arg(codePage));
}

void AppendUInt16(TBytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void AppendUInt32(TBytes& out, std::uint32_t value) {
  AppendUInt16(out, value & 0xFFFF);
  AppendUInt16(out, value >> 16);
}

// A BIFF8 string: its character count (one or two bytes), the option byte and the characters,
// one byte each when all fit, else UTF-16.
void AppendBiff8String(TBytes& out, const QString& text, bool wideCount) {
  // BIFF5 texts are at most 65535 bytes long, and no code page makes more characters of them.
  const auto count = static_cast<std::uint32_t>(text.size());
  if (wideCount)
    AppendUInt16(out, count);
  else
    out.push_back(static_cast<std::uint8_t>(std::min<std::uint32_t>(count, 255)));
  const qsizetype written = wideCount ? text.size() : std::min<qsizetype>(text.size(), 255);
  bool narrow = true;
  for (qsizetype i = 0; i < written; ++i)
    if (text[i].unicode() > 0xFF) narrow = false;
  out.push_back(narrow ? 0 : 1);
  for (qsizetype i = 0; i < written; ++i) {
    if (narrow)
      out.push_back(static_cast<std::uint8_t>(text[i].unicode()));
    else
      AppendUInt16(out, text[i].unicode());
  }
}

void AppendBiff8Record(TBytes& out, int id, const TBytes& payload) {
  constexpr auto kMaxPayload = static_cast<std::size_t>(kMaxBiff8RecordSize);
  std::size_t at = 0;
  do {
    const std::size_t size = std::min(kMaxPayload, payload.size() - at);
    AppendUInt16(out, static_cast<std::uint32_t>(at == 0 ? id : 0x003C));
    AppendUInt16(out, static_cast<std::uint32_t>(size));
    out.insert(out.end(), payload.begin() + static_cast<std::ptrdiff_t>(at),
               payload.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
  } while (at < payload.size());
}

void AppendBiff8TextRecord(TBytes& out, int id, TBytes prefix, const QString& text) {
  constexpr qsizetype kPieceChars = 4000;  // 8000 bytes when wide, below any record limit
  const std::size_t countAt = prefix.size();
  AppendBiff8String(prefix, text.left(kPieceChars), true);
  prefix[countAt] = static_cast<std::uint8_t>(text.size() & 0xFF);
  prefix[countAt + 1] = static_cast<std::uint8_t>((text.size() >> 8) & 0xFF);
  AppendBiff8Record(out, id, prefix);
  for (qsizetype at = kPieceChars; at < text.size(); at += kPieceChars) {
    TBytes piece;
    AppendBiff8String(piece, text.mid(at, kPieceChars), true);
    // A continued text has no count of its own: only the option byte and the characters.
    piece.erase(piece.begin(), piece.begin() + 2);
    AppendBiff8Record(out, 0x003C, piece);
  }
}

QString OldText(const TBytes& payload, std::size_t offset, std::size_t count, int codePage,
                const char* record) {
  if (offset > payload.size() || count > payload.size() - offset)
    throw ERangeError(QStringLiteral("%1 record: a text of %2 bytes runs past the record's %3 bytes")
                          .arg(QLatin1String(record))
                          .arg(count)
                          .arg(payload.size()));
  const char* data = reinterpret_cast<const char*>(payload.data() + offset);
  // Most cell texts are plain ASCII, which every code page of these files reads alike: they
  // need no converter at all.
  const auto first = payload.begin() + static_cast<std::ptrdiff_t>(offset);
  if (codePage != codepage::kUtf16LE &&
      std::all_of(first, first + static_cast<std::ptrdiff_t>(count), [](std::uint8_t b) { return b < 0x80; }))
    return QString::fromLatin1(data, static_cast<qsizetype>(count));
  return codepage::Decode(data, static_cast<qsizetype>(count), codePage);
}

TBytes Biff8XFFromBiff5(const TBytes& payload) {
  TBytes out;
  out.assign(payload.begin(), payload.begin() + 7);
  const std::uint8_t orientation = payload[7] & 0x03;
  static constexpr std::uint8_t kRotation[] = {0, 255, 90, 180};
  out.push_back(kRotation[orientation]);
  AppendUInt16(out, static_cast<std::uint32_t>(payload[7] & 0xFC) << 8);
  const std::uint32_t fill = UInt32AtOffset(payload, 8);
  const std::uint32_t lines = UInt32AtOffset(payload, 12);
  const std::uint32_t bottomStyle = (fill >> 22) & 0x07, bottomColour = (fill >> 25) & 0x7F;
  const std::uint32_t topStyle = lines & 0x07, leftStyle = (lines >> 3) & 0x07,
                      rightStyle = (lines >> 6) & 0x07;
  const std::uint32_t topColour = (lines >> 9) & 0x7F, leftColour = (lines >> 16) & 0x7F,
                      rightColour = (lines >> 23) & 0x7F;
  AppendUInt32(out, leftStyle | (rightStyle << 4) | (topStyle << 8) | (bottomStyle << 12) |
                        (leftColour << 16) | (rightColour << 23));
  AppendUInt32(out, topColour | (bottomColour << 7) | (((fill >> 16) & 0x3F) << 26));
  AppendUInt16(out, (fill & 0x7F) | (((fill >> 7) & 0x7F) << 7));
  return out;
}

}  // namespace xls
