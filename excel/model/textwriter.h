#pragma once
// A buffered text writer over a byte stream: characters are collected and encoded in blocks,
// bytes are handed to the stream in blocks, so the many small writes of the delimited-text
// export (one per field, one per delimiter) cost one copy each.

#include "excel/model/stream.h"

#include <QChar>
#include <QString>
#include <cstdint>
#include <vector>

namespace xls {

class TXmlStreamWriter {
 public:
  // codePage 65001 UTF-8, 1200 and 1201 UTF-16, any other a single- or double-byte code page.
  // The byte-order mark is written only when asked for and the stream is at position 0.
  TXmlStreamWriter(TStream* stream, std::int32_t codePage, std::int32_t byteBufferSize,
                   bool writeByteOrderMark);
  ~TXmlStreamWriter();
  TXmlStreamWriter(const TXmlStreamWriter&) = delete;
  TXmlStreamWriter& operator=(const TXmlStreamWriter&) = delete;

  void Write(QChar c);
  void Write(char16_t c) { Write(QChar(c)); }
  void Write(const QString& text);
  void Write(const char16_t* text, std::size_t n);
  void Write(std::int64_t value);
  void WriteLine() { Write(QStringLiteral("\r\n")); }
  void WriteLine(const QString& text) {
    Write(text);
    WriteLine();
  }
  // Encodes what waits and hands every byte to the stream.
  void Flush();
  void Close() { Flush(); }

 private:
  static constexpr std::int32_t kCharCapacity = 4096;
  void EncodeWaiting();
  void WriteBytesToStream();
  void AppendUtf8(const char16_t* text, std::size_t n);

  TStream* FStream;
  std::int32_t FCodePage;
  std::vector<std::uint8_t> FBytes;
  std::size_t FBytesUsed = 0;
  std::vector<char16_t> FChars;
  std::size_t FCharsUsed = 0;
};

}  // namespace xls
