/*
 * Turns the payloads of older name, page-break, text and style records into BIFF8 payloads, one
 * record per call and with no state kept between calls. A NAME takes two steps: one of two
 * parsers, chosen by file version, fills a TNameRecord, and Biff8NamePayload serialises it. The
 * other converters go straight from payload to payload. Texts are read through ClippedText, so a
 * length byte that promises too much shortens the text, while a NAME too short for its first
 * fields throws.
 */
#include "excel/readers/biff5records.h"

#include "excel/model/engineerrors.h"
#include "excel/readers/biffrewrite.h"

#include <algorithm>

namespace xls {

namespace {

// The 8-bit text of count bytes at offset, cut at the end of the payload.
QString ClippedText(const TBytes& payload, std::size_t offset, std::size_t count, int codePage) {
  // This test also keeps the subtraction below from wrapping round, since both operands are
  // unsigned.
  if (offset >= payload.size()) return {};
  return OldText(payload, offset, std::min(count, payload.size() - offset), codePage, "");
}

// A BIFF8 string without its count: the option byte and the characters.
void AppendUncountedString(TBytes& out, const QString& text) {
  TBytes counted;
  AppendBiff8String(counted, text, true);
  // The first two bytes are the 16-bit count, dropped because a NAME keeps its lengths among its
  // fixed fields.
  out.insert(out.end(), counted.begin() + 2, counted.end());
}

}  // namespace

TNameRecord ConvertBiff5Name(const TBytes& payload, int codePage) {
  if (payload.size() < 3) throw ERangeError(QStringLiteral("NAME record: expected at least 3 bytes"));
  TNameRecord name;
  name.Options = UInt16AtOffset(payload, 0);
  name.Shortcut = payload[2];
  const std::size_t nameLength = payload.size() > 3 ? payload[3] : 0;
  // Fixed fields missing from a short record read as 0, so a record of 3 bytes gives an unnamed,
  // workbook-wide name without an expression.
  const std::size_t expressionSize = payload.size() >= 6 ? UInt16AtOffset(payload, 4) : 0;
  const std::int32_t sheet = payload.size() >= 10 ? UInt16AtOffset(payload, 8) : 0;
  name.SheetIndex = sheet - 1;
  name.Name = ClippedText(payload, 14, nameLength, codePage);
  // The position follows the declared length, not the clipped text: a name that runs past the
  // record leaves no tokens.
  const std::size_t expressionAt = 14 + nameLength;
  if (expressionAt < payload.size()) {
    const std::size_t taken = std::min(expressionSize, payload.size() - expressionAt);
    name.Tokens.assign(payload.begin() + static_cast<std::ptrdiff_t>(expressionAt),
                       payload.begin() + static_cast<std::ptrdiff_t>(expressionAt + taken));
  }
  // The texts follow one another after the expression, each as long as its length byte says.
  std::size_t at = expressionAt + expressionSize;
  // The order must match that of the length bytes at 10 to 13.
  QString* texts[] = {&name.MenuText, &name.Description, &name.HelpTopic, &name.StatusText};
  for (int i = 0; i < 4; ++i) {
    const std::size_t length = payload.size() > static_cast<std::size_t>(10 + i) ? payload[10 + i] : 0;
    if (length > 0) *texts[i] = ClippedText(payload, at, length, codePage);
    // Advances by the declared length even when the text was cut, so the texts after a cut one
    // come out empty.
    at += length;
  }
  return name;
}

TNameRecord ConvertBiff2To4Name(const TBytes& payload, int version, int codePage) {
  if (payload.size() < 5) throw ERangeError(QStringLiteral("NAME record: expected at least 5 bytes"));
  TNameRecord name;
  const std::size_t nameLength = payload[3];
  std::size_t nameAt, expressionSize;
  if (version == 2) {
    const std::uint8_t options = payload[0];
    const std::uint8_t command = payload[1];
    const bool macro = (options & 0x02) != 0;
    // Options 0x06 with command 1 give 10 | 0x10 = 0x1A; with command 2 they give 8 | 0x10 = 0x18,
    // and the shortcut is then read too.
    name.Options = static_cast<std::uint16_t>((macro ? (command == 1 ? 10 : 8) : 0) | ((options & 0x04) ? 0x10 : 0));
    if (macro && command != 1) name.Shortcut = payload[2];
    expressionSize = payload[4];
    nameAt = 5;
  } else {
    name.Options = payload[0];
    name.Shortcut = payload[2];
    expressionSize = payload.size() >= 6 ? UInt16AtOffset(payload, 4) : 0;
    nameAt = 6;
  }
  name.Name = ClippedText(payload, nameAt, nameLength, codePage);
  const std::size_t expressionAt = nameAt + nameLength;
  if (expressionAt < payload.size())
    name.Tokens.assign(payload.begin() + static_cast<std::ptrdiff_t>(expressionAt),
                       payload.begin() +
                           static_cast<std::ptrdiff_t>(expressionAt + std::min(expressionSize, payload.size() - expressionAt)));
  if (version == 2) {
    // The built-in names by their BIFF8 codes.
    static const char* const kBuiltIn[] = {"Consolidate_Area", "Auto_Open", "Auto_Close", "Extract",
                                           "Database",         "Criteria",  "Print_Area", "Print_Titles",
                                           "Recorder",         "Data_Form"};
    // The index in the table is the code, so its order must not change: "print_area" becomes the
    // single character 6, and 0x20 marks the name as built-in.
    for (int code = 0; code < 10; ++code)
      if (name.Name.compare(QLatin1String(kBuiltIn[code]), Qt::CaseInsensitive) == 0) {
        name.Name = QString(QChar(code));
        name.Options |= 0x20;
        break;
      }
  }
  return name;
}

TBytes Biff8NamePayload(const TNameRecord& name) {
  TBytes out;
  AppendUInt16(out, name.Options);
  out.push_back(static_cast<std::uint8_t>(name.Shortcut & 0xFF));
  // Each length is stored in one byte, hence the cut to 255 characters before the size is written.
  const QString text = name.Name.left(255);
  out.push_back(static_cast<std::uint8_t>(text.size()));
  AppendUInt16(out, static_cast<std::uint32_t>(name.Tokens.size()));
  AppendUInt16(out, 0);
  // Undoes the parser's shift: -1 for the whole workbook is written as 0, and sheet 0 as 1.
  AppendUInt16(out, static_cast<std::uint32_t>(name.SheetIndex + 1));
  const QString texts[] = {name.MenuText.left(255), name.Description.left(255), name.HelpTopic.left(255),
                           name.StatusText.left(255)};
  for (const QString& t : texts) out.push_back(static_cast<std::uint8_t>(t.size()));
  AppendUncountedString(out, text);
  out.insert(out.end(), name.Tokens.begin(), name.Tokens.end());
  // An empty text adds nothing, not even an option byte, whereas the name has its option byte even
  // when empty.
  for (const QString& t : texts)
    if (!t.isEmpty()) AppendUncountedString(out, t);
  return out;
}

TBytes ConvertPageBreaks(const TBytes& payload) {
  // The count at 0 is not trusted: the positions the record holds are the breaks.
  const std::size_t n = payload.size() >= 2 ? (payload.size() - 2) / 2 : 0;
  TBytes out;
  AppendUInt16(out, static_cast<std::uint32_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    AppendUInt16(out, UInt16AtOffset(payload, static_cast<std::int64_t>(2 + 2 * i)));
    AppendUInt16(out, 0);
    AppendUInt16(out, 255);
  }
  return out;
}

TBytes ConvertBiff5StringAt(const TBytes& payload, std::size_t prefix, std::size_t textAt, bool wideLength,
                            int codePage) {
  if (payload.empty()) return {};
  TBytes out(payload.begin(),
             payload.begin() + static_cast<std::ptrdiff_t>(std::min(prefix, payload.size())));
  // A payload shorter than the prefix is padded with zeros, so the string starts at the same
  // offset whatever the input.
  out.resize(prefix, 0);
  std::size_t length = 0;
  if (textAt < payload.size())
    length = wideLength && textAt + 1 < payload.size()
                 ? UInt16AtOffset(payload, static_cast<std::int64_t>(textAt))
                 : payload[textAt];
  // When a wide length has just one byte left, that byte is taken as the length, but the text
  // would start past the end and comes out empty.
  AppendBiff8String(out, ClippedText(payload, textAt + (wideLength ? 2 : 1), length, codePage), true);
  return out;
}

TBytes ConvertBiff5WriteAccess(const TBytes& payload, int codePage) {
  constexpr std::size_t kSize = 112;
  QString user = payload.empty() ? QString() : ClippedText(payload, 1, payload[0], codePage);
  TBytes text;
  AppendBiff8String(text, user, true);
  // The count and the option byte take 3 bytes; the characters take 1 or 2 each.
  while (text.size() > kSize) {
    // An empty user name encodes to 3 bytes, so the loop ends. With one-byte characters 109 fit (3
    // + 109 = 112), with two-byte ones 54 (3 + 108 = 111).
    user.chop(1);
    text.clear();
    AppendBiff8String(text, user, true);
  }
  text.resize(kSize, 0);
  return text;
}

TBytes ConvertBiff5Style(const TBytes& payload, int codePage) {
  // A payload too short to hold the flag word is handed back unchanged, as a built-in style is.
  if (payload.size() < 2 || (UInt16AtOffset(payload, 0) & 0x8000) != 0) return payload;
  return ConvertBiff5StringAt(payload, 2, 2, false, codePage);
}

}  // namespace xls
