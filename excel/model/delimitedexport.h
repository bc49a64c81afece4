#pragma once
// The active sheet of a workbook as delimited text: one line per row of the used range, one
// field per column, each cell rendered with its number format as a spreadsheet shows it.

#include "excel/model/cellrange.h"
#include "excel/model/textwriter.h"

#include <QChar>
#include <QString>
#include <cstdint>

namespace xls {

class TXlsFile;

// An export writes at most this many fields (a million rows of 32 columns): a sheet whose only
// cell lies at its far corner would otherwise turn into 17 GB of delimiters, and the
// statement road reads every field of the text again.
inline constexpr std::int64_t kMaxExportFields = std::int64_t{1} << 25;

bool TextNeedsQuoting(QChar delimiter, const QString& text);
QString QuoteText(const QString& text, QChar quote);

// A set range is 1-based and inclusive; the unset range is the used range: from A1 to the last row and column holding a cell that
// shows something (cells that only carry formatting do not stretch it). Where lone values far
// right of the table would pad every line with more than a million empty fields in all, each
// line of the used range is as wide as the table (the widest row of two values or more) or as
// its own last value, whichever is wider: a stray value widens its own line only.
void ExportRangeAsDelimitedText(TXmlStreamWriter& writer, const TXlsFile& file, QChar delimiter,
                                const TXlsCellRange& range, bool exportHidden);
void ExportDelimitedText(TXmlStreamWriter& writer, const TXlsFile& file, QChar delimiter, bool exportHidden);

}  // namespace xls
