/*
 * Turns text into encoded bytes for a stream through two buffers. The Write overloads gather
 * UTF-16 units in FChars, EncodeWaiting converts them into FBytes, and WriteBytesToStream passes
 * those on. Text can therefore wait in either buffer until Flush empties both, in that order. The
 * stream is not owned and must outlive the writer, because the destructor flushes too.
 */
#include "excel/model/textwriter.h"

#include "excel/model/rtlexceptions.h"
#include "platform/codepage.h"

#include <cstring>

namespace xls {

namespace {

QString CannotEncodeText() {
  return QStringLiteral("The file contains a string that can't be encoded in the encoding.");
}

}  // namespace

TXmlStreamWriter::TXmlStreamWriter(TStream* stream, std::int32_t codePage, std::int32_t byteBufferSize,
                                   bool writeByteOrderMark)
    : FStream(stream), FCodePage(codePage), FChars(kCharCapacity) {
  // UTF-8 and UTF-16 are encoded by this class itself, so only other code pages need support from
  // the codepage functions. An unsupported one throws before anything is written.
  if (FCodePage != codepage::kUtf8 && FCodePage != codepage::kUtf16LE && FCodePage != codepage::kUtf16BE &&
      !codepage::IsSupported(FCodePage))
    throw Exception(CannotEncodeText());
  // At least 16 bytes, so the byte-order mark below fits whatever size was asked for.
  FBytes.resize(static_cast<std::size_t>(byteBufferSize > 16 ? byteBufferSize : 16));
  // The mark is only placed in the buffer here and reaches the stream with the first block of
  // bytes.
  if (writeByteOrderMark && FStream->Position() == 0) {
    if (FCodePage == codepage::kUtf8) {
      const std::uint8_t bom[] = {0xEF, 0xBB, 0xBF};
      std::memcpy(FBytes.data(), bom, 3);
      FBytesUsed = 3;
    } else if (FCodePage == codepage::kUtf16LE) {
      FBytes[0] = 0xFF, FBytes[1] = 0xFE, FBytesUsed = 2;
    } else if (FCodePage == codepage::kUtf16BE) {
      FBytes[0] = 0xFE, FBytes[1] = 0xFF, FBytesUsed = 2;
    }
  }
}

TXmlStreamWriter::~TXmlStreamWriter() {
  try {
    Flush();
  } catch (...) {
    // A destructor must not throw; callers that care flush first.
  }
}

void TXmlStreamWriter::Write(QChar c) {
  if (FCharsUsed + 1 > FChars.size()) EncodeWaiting();
  FChars[FCharsUsed++] = c.unicode();
}

void TXmlStreamWriter::Write(const QString& text) {
  Write(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

// Text that does not fit behind the waiting units forces them out first: with 4000 waiting and 200
// arriving, 4200 exceeds 4096, so the 4000 are encoded and the 200 start at index 0.
void TXmlStreamWriter::Write(const char16_t* text, std::size_t n) {
  if (n == 0) return;
  if (FCharsUsed + n > FChars.size()) EncodeWaiting();
  // By now FChars is empty, as such a text can never have fitted, so only n counts. A text of
  // 10000 units grows the buffer to 11024, and it stays that large.
  if (n > FChars.size()) FChars.resize(n + 1024);
  std::memcpy(FChars.data() + FCharsUsed, text, n * sizeof(char16_t));
  FCharsUsed += n;
}

// Plain decimal digits without grouping, independent of the locale.
void TXmlStreamWriter::Write(std::int64_t value) { Write(QString::number(value)); }

void TXmlStreamWriter::WriteBytesToStream() {
  if (FBytesUsed == 0) return;
  WriteStreamFully(*FStream, FBytes.data(), static_cast<std::int64_t>(FBytesUsed));
  FBytesUsed = 0;
}

// Room for the worst case is made before the loop, so the loop can write through a bare pointer
// without checking each byte. For 1000 units that is 3000 bytes; a buffer of 2000 is emptied and
// grown to 4024.
void TXmlStreamWriter::AppendUtf8(const char16_t* text, std::size_t n) {
  // At most three bytes per code unit (a surrogate pair gives four for two units).
  const std::size_t needed = FBytesUsed + 3 * n;
  if (needed > FBytes.size()) {
    WriteBytesToStream();
    if (3 * n > FBytes.size()) FBytes.resize(3 * n + 1024);
  }
  // Taken only after the resize, which may move the buffer.
  std::uint8_t* out = FBytes.data() + FBytesUsed;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t c = text[i];
    if (c < 0x80) {
      *out++ = static_cast<std::uint8_t>(c);
      continue;
    }
    // Two bytes: U+00E9 becomes C3 A9.
    if (c < 0x800) {
      *out++ = static_cast<std::uint8_t>(0xC0 | (c >> 6));
      *out++ = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
      continue;
    }
    // Joins a surrogate pair and skips its second unit: D83D DE00 gives 0x1F600, written as F0 9F
    // 98 80.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
      *out++ = static_cast<std::uint8_t>(0xF0 | (c >> 18));
      *out++ = static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F));
      *out++ = static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F));
      *out++ = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
      continue;
    }
    // A lone surrogate has no UTF-8 form: the replacement character stands for it.
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    *out++ = static_cast<std::uint8_t>(0xE0 | (c >> 12));
    *out++ = static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
  }
  FBytesUsed = static_cast<std::size_t>(out - FBytes.data());
}

void TXmlStreamWriter::EncodeWaiting() {
  if (FCharsUsed == 0) return;
  // More than a quarter of the byte buffer in use: hand it to the stream first.
  if (FBytes.size() - FBytesUsed < 3 * FBytesUsed) WriteBytesToStream();
  if (FCodePage == codepage::kUtf8) {
    AppendUtf8(FChars.data(), FCharsUsed);
  } else if (FCodePage == codepage::kUtf16LE || FCodePage == codepage::kUtf16BE) {
    // Each unit takes two bytes, and surrogates pass through unchanged. U+20AC is written as AC 20
    // in little-endian order and 20 AC in big-endian.
    const std::size_t needed = 2 * FCharsUsed;
    if (FBytesUsed + needed > FBytes.size()) {
      WriteBytesToStream();
      if (needed > FBytes.size()) FBytes.resize(needed + 1024);
    }
    const bool big = FCodePage == codepage::kUtf16BE;
    for (std::size_t i = 0; i < FCharsUsed; ++i) {
      const char16_t c = FChars[i];
      FBytes[FBytesUsed++] = static_cast<std::uint8_t>(big ? (c >> 8) : (c & 0xFF));
      FBytes[FBytesUsed++] = static_cast<std::uint8_t>(big ? (c & 0xFF) : (c >> 8));
    }
  } else {
    // The encoded length is known only afterwards, so the bytes go to a temporary first and room
    // is made from its size.
    const QByteArray bytes =
        codepage::Encode(QString::fromUtf16(FChars.data(), static_cast<qsizetype>(FCharsUsed)), FCodePage);
    const auto n = static_cast<std::size_t>(bytes.size());
    if (FBytesUsed + n > FBytes.size()) {
      WriteBytesToStream();
      if (n > FBytes.size()) FBytes.resize(n + 1024);
    }
    std::memcpy(FBytes.data() + FBytesUsed, bytes.constData(), n);
    FBytesUsed += n;
  }
  // Each branch has taken the whole block, so the callers can fill FChars from the start again.
  FCharsUsed = 0;
}

// Encoding comes first because it adds to the bytes that the second step writes. With nothing
// waiting both steps return at once, so repeated calls do no harm.
void TXmlStreamWriter::Flush() {
  EncodeWaiting();
  WriteBytesToStream();
}

}  // namespace xls
