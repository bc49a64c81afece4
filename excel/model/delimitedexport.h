#pragma once
// The active sheet of a workbook as delimited text: one line per row of the used range, one
// field per column, each cell rendered with its number format as a spreadsheet shows it.

#include "excel/model/cellrange.h"
#include "excel/model/textwriter.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

namespace xls {

class TXlsFile;

// An export writes at most this many fields (a million rows of 32 columns): a sheet whose only
// cell lies at its far corner would otherwise turn into 17 GB of delimiters, and the
// statement road reads every field of the text again.
inline constexpr std::int64_t kMaxExportFields = std::int64_t{1} << 25;

// The rows and columns that hold only blank cells carrying a format, after the last row and
// right of the last column holding a value, are written while they add at most this many
// empty fields; a far-away styled blank would otherwise write a million empty lines.
inline constexpr std::int64_t kMaxBlankPaddingFields = 4096;

bool TextNeedsQuoting(QChar delimiter, const QString& text);
QString QuoteText(const QString& text, QChar quote);

// The used range of the active sheet, 1-based: up to the last row with a row entry and the
// last column with a stored cell, formatted blanks included, within the blank-padding bound
// above; 0 when the sheet holds nothing.
void UsedRange(const TXlsFile& file, std::int32_t& lastRow, std::int32_t& lastCol);

// A set range is 1-based and inclusive; the unset range is the used range. Where lone values far
// right of the table would pad every line with more than a million empty fields in all, each
// line of the used range is as wide as the table (the widest row of two values or more) or as
// its own last value, whichever is wider: a stray value widens its own line only.
void ExportRangeAsDelimitedText(TXmlStreamWriter& writer, const TXlsFile& file, QChar delimiter,
                                const TXlsCellRange& range, bool exportHidden);
void ExportDelimitedText(TXmlStreamWriter& writer, const TXlsFile& file, QChar delimiter, bool exportHidden);
// The lines of a sheet's delimited text, kept as UTF-8 while the workbook lives beside them:
// in UTF-16 with a string each they would be several times the size of the text's bytes.
class TTextLines {
 public:
  // Appends one line (UTF-8, without its line end).
  void Append(const char* utf8, std::size_t n) {
    FBytes.append(utf8, n);
    FEnds.push_back(FBytes.size());
    FAscii = false;
  }
  // Room for n more ASCII bytes of the line being written, ended by EndLine.
  char* Extend(std::size_t n) {
    const std::size_t used = FBytes.size();
    FBytes.resize(used + n);
    return FBytes.data() + used;
  }
  void EndLine() { FEnds.push_back(FBytes.size()); }
  std::size_t Count() const { return FEnds.size(); }
  // Marks the text as holding a row that does not read back as one plainly quoted line.
  void NoteUnplainRow() { FPlainRows = false; }
  // Whether every line is a whole row of its own whose quotes each open a field at its start
  // or close it at its end, with no quote, control character or odd space (U+009D, U+00A0)
  // anywhere else: a line that splits back into its cells' texts without any other rule.
  bool PlainRows() const { return FPlainRows; }
  // The lines decoded; the store is empty afterwards.
  QStringList Take();

 private:
  std::string FBytes;
  std::vector<std::size_t> FEnds;
  bool FPlainRows = true;
  // No line was appended as UTF-8: every byte is ASCII, and each is its own character.
  bool FAscii = true;
};

// The lines of the used range's text as reading its UTF-8 form back gives them: a row whose
// cells hold line breaks is more than one line, a lone surrogate is the replacement character.
void ExportDelimitedLines(TTextLines& lines, const TXlsFile& file, QChar delimiter, bool exportHidden);

}  // namespace xls
