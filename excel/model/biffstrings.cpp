/*
 * Turns the text fields of BIFF payloads into QString and writes code-page text back out as BIFF8
 * strings. The code-page readers hand over to the BIFF8 parser when the code page is 0, so one
 * call serves old and new records. A string that runs on into later records is read by a separate
 * loop, which keeps its place in the caller's record, position and flags. The two appenders at the
 * bottom of it all do no bounds checks, so their callers limit the count first.
 */
#include "excel/model/biffstrings.h"

#include "excel/model/engineerrors.h"
#include "excel/model/rtlexceptions.h"
#include "excel/readers/biffrecord.h"
#include "platform/codepage.h"

#include <algorithm>

namespace xls {

namespace {

// Each byte becomes the UTF-16 unit of the same value. The text is grown once and then filled, so
// count bytes must be readable at bytes.
void AppendLatin1(QString& text, const std::uint8_t* bytes, std::int64_t count) {
  const qsizetype start = text.size();
  text.resize(start + count);
  QChar* out = text.data() + start;
  for (std::int64_t i = 0; i < count; ++i) out[i] = QChar(static_cast<char16_t>(bytes[i]));
}

// Units are stored low byte first: the bytes 41 30 give U+3041. Reads 2 * units bytes.
void AppendUtf16(QString& text, const std::uint8_t* bytes, std::int64_t units) {
  const qsizetype start = text.size();
  text.resize(start + units);
  QChar* out = text.data() + start;
  for (std::int64_t i = 0; i < units; ++i)
    out[i] = QChar(static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
}

}  // namespace

QString WidenLatin1(const TBytes& bytes, std::int64_t start, std::int64_t count) {
  QString text;
  if (start < 0 || start >= static_cast<std::int64_t>(bytes.size()) || count <= 0) return text;
  count = std::min<std::int64_t>(count, static_cast<std::int64_t>(bytes.size()) - start);
  AppendLatin1(text, bytes.data() + start, count);
  return text;
}

TBiff8StringField ReadBiff8UnicodeString(bool wideCount, const TBytes& payload, std::int64_t offset,
                                         std::int32_t givenCount) {
  TBiff8StringField result;
  const std::int64_t start = offset;
  std::int64_t count = givenCount;
  if (givenCount < 0) {
    if (wideCount) {
      count = UInt16AtOffset(payload, offset);
      offset += 2;
    } else {
      if (offset < 0 || offset >= static_cast<std::int64_t>(payload.size())) throw ERangeError();
      count = payload[static_cast<std::size_t>(offset)];
      offset += 1;
    }
  }
  const auto size = static_cast<std::int64_t>(payload.size());
  // A payload that ends right after the count gives an empty text, and Size then covers the count
  // field alone.
  if (offset >= size) {
    result.Size = offset - start;
    return result;
  }
  const std::uint8_t options = payload[static_cast<std::size_t>(offset)];
  offset += 1;
  std::int64_t runCount = 0;
  std::int64_t extendedSize = 0;
  // The run count (2 bytes) comes before the phonetic size (4 bytes), and both come before the
  // characters. A field cut off by the payload's end counts as 0, but the offset still moves past
  // it.
  if (options & kStringRich) {
    if (offset + 2 <= size) runCount = UInt16AtOffset(payload, offset);
    offset += 2;
  }
  if (options & kStringPhonetic) {
    if (offset + 4 <= size) extendedSize = UInt32AtOffset(payload, offset);
    offset += 4;
  }
  const int charSize = (options & kStringUtf16) ? 2 : 1;
  // With a 2-byte count of 5, 8-bit characters and 2 rich runs, this is 2 + 1 + 2 for the fields,
  // 5 for the text and 8 for the runs: 18 bytes.
  result.Size = offset - start + count * charSize + runCount * 4 + extendedSize;
  if (charSize == 2) {
    // Has to come before AppendUtf16, which reads without a check. The offset may already lie past
    // the end after a cut-off field, so that is tested before the subtraction.
    if (count > 0 && (offset > size || count * 2 > size - offset)) throw ERangeError();
    AppendUtf16(result.Text, payload.data() + offset, count);
  } else {
    result.Text = WidenLatin1(payload, offset, count);
  }
  return result;
}

// On return record and position stand just after the last character taken, so the caller can read
// on from there. Text that ends exactly at a payload's end leaves position at that end, without a
// step to the next record.
void ReadBiff8StringContinue(const TxBaseRecord*& record, int& position, QString& text, std::int32_t wanted,
                             std::uint8_t& flags) {
  // The option byte in force for the current piece of characters.
  std::uint8_t current = flags;
  while (text.size() < wanted) {
    if (position > record->DataSize()) RaiseXlsAdapterError(14);
    if (position == record->DataSize()) {
      const TxBaseRecord* next = record->Continue();
      if (!next || next->DataSize() < 1) RaiseXlsAdapterError(14);
      record = next;
      // The new piece sets its own width. With 10 characters wanted and 6 read as 8-bit, a next
      // payload whose option byte is 1 supplies the other 4 as 8 bytes, and position ends at 9.
      current = next->Data()[0];
      position = 1;
      if ((current & kStringUtf16) && !(flags & kStringUtf16)) flags |= kStringUtf16;
      continue;
    }
    const int charSize = (current & kStringUtf16) ? 2 : 1;
    const std::int64_t left = record->DataSize() - position;
    const std::int64_t wantedBytes = static_cast<std::int64_t>(wanted - text.size()) * charSize;
    std::int64_t taken = std::min(wantedBytes, left);
    // Keeps whole UTF-16 units only: of 5 bytes left, 4 are taken, and if more text is wanted the
    // next round finds the single byte and raises.
    taken -= taken % charSize;
    if (taken == 0) {
      // Half a UTF-16 unit before the end of a payload: the file is damaged.
      RaiseXlsAdapterError(14);
    }
    const std::uint8_t* bytes = record->Data().data() + position;
    if (charSize == 2)
      AppendUtf16(text, bytes, taken / 2);
    else
      AppendLatin1(text, bytes, taken);
    position += static_cast<int>(taken);
  }
}

namespace {

// count is in bytes, so a multi-byte code page can give fewer characters than count.
QString CodePageText(const TBytes& payload, std::int64_t offset, std::int64_t count, int codePage) {
  const auto size = static_cast<std::int64_t>(payload.size());
  if (offset >= size || count <= 0) return QString();
  count = std::min(count, size - offset);
  return codepage::Decode(reinterpret_cast<const char*>(payload.data() + offset),
                          static_cast<qsizetype>(count), codePage);
}

}  // namespace

QString ReadBiffLengthPrefixedString(bool wideLength, const TBytes& payload, std::int64_t offset,
                                     int codePage) {
  if (codePage == 0) return ReadBiff8UnicodeString(wideLength, payload, offset).Text;
  if (offset < 0 || offset >= static_cast<std::int64_t>(payload.size()))
    throw ERangeError(QStringLiteral("String length at offset %1 lies outside the record of %2 bytes")
                          .arg(offset)
                          .arg(payload.size()));
  const std::int64_t length =
      wideLength ? UInt16AtOffset(payload, offset) : payload[static_cast<std::size_t>(offset)];
  return CodePageText(payload, offset + (wideLength ? 2 : 1), length, codePage);
}

// wideLength matters only without a code page and with a negative count, when the count is read
// from the payload after all.
QString ReadBiffCharacters(bool wideLength, const TBytes& payload, std::int64_t offset, int codePage,
                           std::int32_t count) {
  if (codePage == 0) return ReadBiff8UnicodeString(wideLength, payload, offset, count).Text;
  return CodePageText(payload, offset, count, codePage);
}

// With a 6-byte prefix and the text "AB", the result is the prefix, the count 02 00, the option
// byte 00 and 41 42: 11 bytes.
TBytes ConvertBiff5StringAt(bool wideLength, const TBytes& payload, std::int64_t prefixLength, int codePage,
                            std::int64_t position) {
  if (payload.empty()) return {};
  const QString text = ReadBiffLengthPrefixedString(wideLength, payload, position, codePage);
  const auto prefix = std::clamp<std::int64_t>(prefixLength, 0, static_cast<std::int64_t>(payload.size()));
  TBytes out(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(prefix));
  // One character above U+00FF makes the whole text 16-bit, since a single option byte covers all
  // its characters.
  const bool wide = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
  // An old text is at most 65,535 bytes, and no code page makes more characters of them.
  const auto count = static_cast<std::uint16_t>(std::min<qsizetype>(text.size(), 0xFFFF));
  out.push_back(static_cast<std::uint8_t>(count & 0xFF));
  out.push_back(static_cast<std::uint8_t>(count >> 8));
  out.push_back(wide ? kStringUtf16 : 0);
  for (qsizetype i = 0; i < count; ++i) {
    const char16_t c = text[i].unicode();
    out.push_back(static_cast<std::uint8_t>(c & 0xFF));
    if (wide) out.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return out;
}

TBytes ConvertBiff5StringRecord(bool wideLength, const TBytes& payload, std::int64_t prefixLength,
                                int codePage) {
  return ConvertBiff5StringAt(wideLength, payload, prefixLength, codePage, prefixLength);
}

}  // namespace xls
