#pragma once
// The records of an Excel 2.x-95 workbook that no cell depends on (defined names, page
// breaks, headers and footers, the file-sharing and write-access user names, named styles),
// rewritten into their BIFF8 layout. Their texts are 8-bit in a code page; a text that runs
// past its record is cut at the record's end, as these records are not worth refusing a
// workbook over.

#include "excel/model/bytes.h"

#include <QString>
#include <cstdint>

namespace xls {

// A defined name as the NAME record gives it.
struct TNameRecord {
  std::uint16_t Options = 0;
  // The keyboard shortcut; 0 for none.
  char16_t Shortcut = 0;
  QString Name;
  // 0-based sheet of a local name; -1 for a name of the whole workbook.
  std::int32_t SheetIndex = -1;
  QString MenuText;
  QString Description;
  QString HelpTopic;
  QString StatusText;
  // The expression as the file stores it. Turning the tokens of the older version into BIFF8
  // ones is the formula engine's work, which this reader does not have; no cell reads them.
  TBytes Tokens;
};

// A BIFF5 NAME: options at 0, shortcut at 2, name length at 3, expression size at 4, sheet
// (1-based, 0 for the workbook) at 8, the four text lengths at 10-13, the name from 14, the
// expression after it and the four texts after that. Fewer than 3 bytes is a range error.
TNameRecord ConvertBiff5Name(const TBytes& payload, int codePage);
// A NAME of Excel 2.x (version 2: option byte at 0, command byte at 1, shortcut at 2, name
// length at 3, an 8-bit expression size at 4, the name from 5) or 3.x/4.x (option word at 0,
// shortcut at 2, name length at 3, a 16-bit expression size at 4, the name from 6); the
// expression follows the name. Excel 2.x names its built-in names by text: they become the
// one-character codes BIFF8 gives them. Fewer than 5 bytes is a range error.
TNameRecord ConvertBiff2To4Name(const TBytes& payload, int version, int codePage);
// The BIFF8 NAME of a name: the fixed fields, the name and the texts as BIFF8 strings without
// a count, the expression between them.
TBytes Biff8NamePayload(const TNameRecord& name);

// HORIZONTALPAGEBREAKS and VERTICALPAGEBREAKS: the BIFF5 list of 16-bit positions becomes the
// BIFF8 one of (position, 0, 255). The count is that of the positions the record holds.
TBytes ConvertPageBreaks(const TBytes& payload);

// The first prefix bytes of the payload, then the 8-bit text whose length (2 bytes when
// wideLength, else 1) stands at textAt, as a BIFF8 string with a 2-byte count. An empty
// payload stays empty.
TBytes ConvertBiff5StringAt(const TBytes& payload, std::size_t prefix, std::size_t textAt, bool wideLength,
                            int codePage);

// WRITEACCESS: the user name with its 8-bit length at 0, as a BIFF8 string at the start of
// 112 bytes of zeros; a name too long for them is cut.
TBytes ConvertBiff5WriteAccess(const TBytes& payload, int codePage);

// STYLE: a built-in style (bit 15 of the word at 0) keeps its 4 bytes; a named one gets its
// 8-bit name at 2 as a BIFF8 string with a 2-byte count.
TBytes ConvertBiff5Style(const TBytes& payload, int codePage);

}  // namespace xls
