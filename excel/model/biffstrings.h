#pragma once
// The BIFF8 unicode string fields of record payloads: a character count, an option byte, then
// 8-bit or 16-bit characters with optional rich-text and phonetic blocks. A string may run on
// into CONTINUE records, where each piece of characters starts with a fresh option byte.

#include "excel/model/bytes.h"

#include <QString>
#include <cstdint>

namespace xls {

class TxBaseRecord;

// Option byte bits of a BIFF8 string.
inline constexpr std::uint8_t kStringUtf16 = 0x01;
inline constexpr std::uint8_t kStringPhonetic = 0x04;
inline constexpr std::uint8_t kStringRich = 0x08;

struct TBiff8StringField {
  QString Text;
  // From the offset to the end of the phonetic block, whether or not the payload holds all.
  std::int64_t Size = 0;
};

// The string at offset of one payload, its count 2 bytes wide when wideCount, else 1, or the
// count given (givenCount >= 0) with no count field. 8-bit characters past the payload are cut
// off; 16-bit ones past it are a range error.
TBiff8StringField ReadBiff8UnicodeString(bool wideCount, const TBytes& payload, std::int64_t offset,
                                         std::int32_t givenCount = -1);

// Appends characters until text holds wanted characters, moving into the continuation chain
// at the end of each payload; flags gains the UTF-16 bit when a later piece is UTF-16.
// A chain that ends first is adapter error 14.
void ReadBiff8StringContinue(const TxBaseRecord*& record, int& position, QString& text, std::int32_t wanted,
                             std::uint8_t& flags);

// codePage 0 stands for none: the text is then a BIFF8 unicode string.
// With a code page, a 1-byte (2-byte when wideLength) length and that many bytes in it, cut
// at the payload's end; without, a BIFF8 unicode string with that count size.
QString ReadBiffLengthPrefixedString(bool wideLength, const TBytes& payload, std::int64_t offset,
                                     int codePage);
// count characters at offset: bytes in the code page, or, without one, a BIFF8 unicode string
// whose count is the given one (no count field).
QString ReadBiffCharacters(bool wideLength, const TBytes& payload, std::int64_t offset, int codePage,
                           std::int32_t count);
// The payload of an old record in its BIFF8 layout: its first prefixLength bytes, then the
// 8-bit text at position as a BIFF8 string with a 2-byte count (UTF-16 only when a character
// needs it). An empty payload stays empty.
TBytes ConvertBiff5StringAt(bool wideLength, const TBytes& payload, std::int64_t prefixLength, int codePage,
                            std::int64_t position);
// The same with the text right after the prefix.
TBytes ConvertBiff5StringRecord(bool wideLength, const TBytes& payload, std::int64_t prefixLength,
                                int codePage);

// One text per byte (code points 0 to 255); count is cut at the array's end.
QString WidenLatin1(const TBytes& bytes, std::int64_t start, std::int64_t count);

}  // namespace xls
