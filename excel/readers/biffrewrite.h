#pragma once
// Pieces shared by the loaders of the older BIFF versions, which rewrite each record they
// need into its BIFF8 layout for the BIFF8 record loader.

#include "excel/model/bytes.h"

#include <QString>
#include <cstdint>

namespace xls {

void AppendUInt16(TBytes& out, std::uint32_t value);
void AppendUInt32(TBytes& out, std::uint32_t value);
// A record in the BIFF8 stream: a payload longer than a BIFF8 record holds goes on in
// CONTINUE records.
void AppendBiff8Record(TBytes& out, int id, const TBytes& payload);
// A BIFF8 string: its character count (two bytes when wideCount, else one, at most 255), the
// option byte and the characters, one byte each when all fit, else UTF-16.
void AppendBiff8String(TBytes& out, const QString& text, bool wideCount);
// A record of fixed fields (prefix) ending in a text with a 16-bit count. A text too long for
// one BIFF8 record goes on in CONTINUE records, each with its own option byte, and the count
// covers the whole text.
void AppendBiff8TextRecord(TBytes& out, int id, TBytes prefix, const QString& text);
// The code page a CODEPAGE record names; one this system cannot convert reads as
// Windows-1252.
int WorkbookCodePage(int value);
// The code page a caller asks the texts of an old workbook to be read with; one this system
// cannot convert is an error, as the caller meant that one and no other.
int CallerCodePage(int codePage);
// The code page of a font's Windows character set; 0 for the workbook's own.
int CharsetCodePage(int charset);
// The 8-bit text of count bytes at offset; a text running past the record is a range error
// naming the record.
QString OldText(const TBytes& payload, std::size_t offset, std::size_t count, int codePage,
                const char* record);
// The 20-byte BIFF8 XF of a 16-byte BIFF5 XF.
TBytes Biff8XFFromBiff5(const TBytes& payload);

}  // namespace xls
