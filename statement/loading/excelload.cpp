#include "statement/loading/excelload.h"

#include "excel/model/delimitedexport.h"
#include "excel/model/engineerrors.h"
#include "excel/model/rtlexceptions.h"
#include "excel/model/stream.h"
#include "excel/model/xlsfile.h"
#include "platform/formatsettings.h"
#include "platform/largepages.h"

#include <QSet>

#include <algorithm>
#include <exception>
#include <new>
#include <vector>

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

// The line of column titles among a sheet's first lines: two or more cells of words, none
// with a digit ("Date;Description;Amount"), which a bank name, an account line or a row of
// values is not. Empty when the sheet has none.
QString TitleLineOf(const QStringList& lines, QChar delimiter) {
  constexpr qsizetype kTitleLinesSearched = 30;
  for (qsizetype i = 0; i < lines.size() && i < kTitleLinesSearched; ++i) {
    const QString& line = lines[i];
    int titled = 0;
    bool digit = false;
    for (const QString& cell : line.split(delimiter)) {
      bool letter = false;
      for (const QChar c : cell) {
        letter = letter || c.isLetter();
        digit = digit || c.isDigit();
      }
      titled += letter;
    }
    if (titled >= 2 && !digit) return line;
  }
  return QString();
}

// Whether a sheet's name names an account by its number ("Konto 0532013000", "12345678"):
// a run of six digits or more, which a year or a month's number is not.
bool NamesAccountNumber(const QString& name) {
  constexpr int kAccountDigits = 6;
  int run = 0;
  for (const QChar c : name) {
    run = c.isDigit() ? run + 1 : 0;
    if (run >= kAccountDigits) return true;
  }
  return false;
}

// A workbook of one account (or one month) a sheet writes each sheet under the same title
// line: the visible sheets that hold such a table are read as one text, in the workbook's
// order, so no sheet's rows are left behind. A sheet whose name gives its account number and
// that names none above its titles opens with its name, the heading line of an account's
// block. Sheets that share a row are no such set (a sheet of all rows beside a sheet for each
// month): then the active sheet is read alone, as before.
void JoinSheetsOfOneTable(xls::TXlsFile& workbook, QChar delimiter, const TExcelLoad::TTableTest& holdsTable,
                          QStringList& lines, bool& plain) {
  const QString title = TitleLineOf(lines, delimiter);
  if (title.isEmpty()) return;
  const std::int32_t active = workbook.GetActiveSheet();
  struct TSheetText {
    QString Name;
    QStringList Lines;
  };
  std::vector<TSheetText> sheets;
  bool allPlain = plain;
  for (std::int32_t sheet = 1; sheet <= workbook.GetSheetListCount(); ++sheet) {
    if (sheet == active) {
      sheets.push_back({workbook.GetSheetName(sheet), lines});
      continue;
    }
    if (workbook.GetSheetVisible(sheet) != xls::sv_Visible) continue;
    QStringList other;
    bool otherPlain = false;
    try {
      workbook.SetActiveSheet(sheet);
      xls::TTextLines text = workbook.SaveAsTextLines(delimiter);
      otherPlain = text.PlainRows();
      other = text.Take();
    } catch (const xls::Exception&) {
      continue;
    }
    if (!other.contains(title) || !holdsTable(other)) continue;
    allPlain = allPlain && otherPlain;
    sheets.push_back({workbook.GetSheetName(sheet), std::move(other)});
  }
  if (sheets.size() < 2) return;
  QSet<QString> rows;
  for (const TSheetText& sheet : sheets) {
    const qsizetype from = sheet.Lines.indexOf(title) + 1;
    for (qsizetype i = from; i < sheet.Lines.size(); ++i) {
      const QString& line = sheet.Lines[i];
      if (line == title || TExcelLoad::IsEmptySheetLine(line, delimiter)) continue;
      if (rows.contains(line)) return;
      rows.insert(line);
    }
  }
  QStringList joined;
  for (const TSheetText& sheet : sheets) {
    const qsizetype at = sheet.Lines.indexOf(title);
    bool namedAbove = false;
    for (qsizetype i = 0; i < at; ++i)
      namedAbove = namedAbove || std::any_of(sheet.Lines[i].cbegin(), sheet.Lines[i].cend(),
                                             [](QChar c) { return c.isDigit(); });
    if (!joined.isEmpty()) joined.append(QString());
    if (!namedAbove && NamesAccountNumber(sheet.Name)) joined.append(sheet.Name);
    joined.append(sheet.Lines);
  }
  lines = std::move(joined);
  plain = allPlain;
}

}  // namespace

bool TExcelLoad::IsEmptySheetLine(const QString& line, QChar delimiter) {
  return QStringView(line).trimmed().isEmpty() || OnlyDelimiters(line, delimiter);
}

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
        } else {
          JoinSheetsOfOneTable(workbook, delimiter, holdsTable, lines, plain);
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
  auto empty = [delimiter](const QString& line) { return IsEmptySheetLine(line, delimiter); };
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
