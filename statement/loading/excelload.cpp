#include "statement/loading/excelload.h"

#include "excel/model/delimitedexport.h"
#include "excel/model/engineerrors.h"
#include "excel/model/rtlexceptions.h"
#include "excel/model/stream.h"
#include "excel/model/xlsfile.h"
#include "platform/formatsettings.h"
#include "platform/largepages.h"

#include <algorithm>
#include <exception>
#include <new>

namespace {

// The built-in date formats 14 and 22 follow the process short date format; the statement
// road reads dates year first most reliably.
class TShortDateScope {
 public:
  TShortDateScope() : FSaved(FormatSettings().ShortDateFormat) {
    FormatSettings().ShortDateFormat = QStringLiteral("YYYY/MM/DD");
  }
  ~TShortDateScope() { FormatSettings().ShortDateFormat = FSaved; }
  TShortDateScope(const TShortDateScope&) = delete;
  TShortDateScope& operator=(const TShortDateScope&) = delete;

 private:
  QString FSaved;
};

// The engine's reason, as a user can act on it.
QString ReasonOf(int errorNumber, const QString& message) {
  switch (errorNumber) {
    case 5:   // a password-protected file
    case 52:  // the password does not open it (no password is asked for here)
    case 54:  // an encryption the engine does not decrypt
      return QStringLiteral("the workbook is password-protected");
    case 65:  // none of the workbook formats
      return QStringLiteral("it is no workbook of a format this program reads");
    case 84:
      return QStringLiteral("the file is empty");
    default:
      return QStringLiteral("the workbook is damaged: ") + message;
  }
}

bool OnlyDelimiters(const QString& line, QChar delimiter) {
  for (QChar c : line)
    if (c != delimiter && c != u',') return false;
  return true;
}

}  // namespace

bool TExcelLoad::ReadSheetLines(const QString& fileName, QChar delimiter, QStringList& lines, QString* error,
                                bool* plainRows, bool* dates1904) {
  return ReadLinesOf([&](xls::TXlsFile& workbook) { workbook.Open(fileName); }, delimiter, lines, error,
                     plainRows, {}, dates1904);
}

bool TExcelLoad::ReadTableSheetLines(const QString& fileName, QChar delimiter, const TTableTest& holdsTable,
                                     QStringList& lines, QString* error, bool* plainRows, bool* dates1904) {
  return ReadLinesOf([&](xls::TXlsFile& workbook) { workbook.Open(fileName); }, delimiter, lines, error,
                     plainRows, holdsTable, dates1904);
}

bool TExcelLoad::ReadSheetLines(xls::TStream& stream, xls::TFileFormats format, QChar delimiter,
                                QStringList& lines, QString* error, bool* plainRows) {
  return ReadLinesOf([&](xls::TXlsFile& workbook) { workbook.OpenStream(stream, format); }, delimiter, lines,
                     error, plainRows);
}

bool TExcelLoad::ReadLinesOf(const std::function<void(xls::TXlsFile&)>& open, QChar delimiter,
                             QStringList& lines, QString* error, bool* plainRows, const TTableTest& holdsTable,
                             bool* dates1904) {
  lines.clear();
  if (plainRows) *plainRows = false;
  if (dates1904) *dates1904 = false;
  TShortDateScope dates;
  try {
    // The sheet's text is made as its lines straight away, without a text file's stream and
    // its splitting. A sheet of a million rows is held at most twice at any moment: the
    // workbook beside the lines' UTF-8 bytes, then those bytes beside the decoded lines.
    xls::TTextLines text;
    {
      xls::TXlsFile workbook;
      open(workbook);
      if (dates1904) *dates1904 = workbook.GetDates1904();
      text = workbook.SaveAsTextLines(delimiter);
      if (holdsTable && workbook.GetSheetListCount() > 1) {
        bool plain = text.PlainRows();
        lines = text.Take();
        if (!holdsTable(lines)) {
          const std::int32_t active = workbook.GetActiveSheet();
          for (std::int32_t sheet = 1; sheet <= workbook.GetSheetListCount(); ++sheet) {
            if (sheet == active) continue;
            // A sheet that gives no text (a chart, a damaged part) is passed over: the
            // active sheet's text stands.
            bool otherPlain = false;
            QStringList otherLines;
            try {
              workbook.SetActiveSheet(sheet);
              xls::TTextLines other = workbook.SaveAsTextLines(delimiter);
              otherPlain = other.PlainRows();
              otherLines = other.Take();
            } catch (const xls::Exception&) {
              continue;
            }
            if (!holdsTable(otherLines)) continue;
            lines = std::move(otherLines);
            plain = otherPlain;
            break;
          }
        }
        if (plainRows) *plainRows = plain;
        if (lines.size() >= qsizetype(kLargePagesFromLines)) platform::AllocateSmallBlocksOnLargePages();
        return true;
      }
    }
    if (plainRows) *plainRows = text.PlainRows();
    // The workbook's model is gone; the lines and the records read from them live until the
    // conversion ends, so a big sheet's are made in large pages, as a big text file's are.
    if (text.Count() >= kLargePagesFromLines) platform::AllocateSmallBlocksOnLargePages();
    lines = text.Take();
    return true;
  } catch (const xls::EEngineXlsAdapterException& e) {
    if (error) *error = ReasonOf(e.ErrorNumber, e.Message());
  } catch (const xls::EFOpenError& e) {
    if (error) *error = QStringLiteral("the file cannot be opened: ") + e.Message();
  } catch (const xls::Exception& e) {
    if (error) *error = QStringLiteral("the workbook is damaged: ") + e.Message();
  } catch (const std::bad_alloc&) {
    // The load's caller says that memory ran out, and frees what the other files loaded.
    lines.clear();
    throw;
  } catch (const std::exception& e) {
    if (error) *error = QString::fromUtf8(e.what());
  }
  lines.clear();
  // The reason ends a line of its own on standard error: a line break from the file (a part
  // or sheet name) must not start another one.
  if (error)
    for (QChar& c : *error)
      if (c.category() == QChar::Other_Control) c = u' ';
  return false;
}

void TExcelLoad::DropEmptySheetLines(QStringList& lines, QChar delimiter) {
  auto empty = [delimiter](const QString& line) {
    return QStringView(line).trimmed().isEmpty() || OnlyDelimiters(line, delimiter);
  };
  // Most sheets have no such line: their list is left as it is.
  const auto first = std::find_if(lines.cbegin(), lines.cend(), empty);
  if (first == lines.cend()) return;
  int dropped = 0;
  QStringList kept;
  kept.reserve(lines.size());
  for (const QString& line : lines) {
    if (dropped < kMaxDroppedEmptyLines && empty(line)) {
      ++dropped;
      continue;
    }
    kept.append(line);
  }
  lines = std::move(kept);
}
