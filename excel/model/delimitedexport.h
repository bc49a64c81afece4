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

// An export writes at most this many fields (rows times columns of the range): a sheet whose
// only cell lies at its far corner would otherwise turn into 17 GB of delimiters.
inline constexpr std::int64_t kMaxExportFields = std::int64_t{1} << 27;

bool TextNeedsQuoting(QChar delimiter, const QString& text);
QString QuoteText(const QString& text, QChar quote);

// A set range is 1-based and inclusive; the unset range is the used range: from A1 to the last row and column holding a cell that
// shows something (cells that only carry formatting do not stretch it).
void ExportRangeAsDelimitedText(TXmlStreamWriter& writer, const TXlsFile& file, QChar delimiter,
                                const TXlsCellRange& range, bool exportHidden);
void ExportDelimitedText(TXmlStreamWriter& writer, const TXlsFile& file, QChar delimiter, bool exportHidden);

}  // namespace xls
