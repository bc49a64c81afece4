#include "statement/loading/excelload.h"

#include "excel/model/engineerrors.h"
#include "excel/model/rtlexceptions.h"
#include "excel/model/stream.h"
#include "excel/model/xlsfile.h"
#include "platform/formatsettings.h"

#include <cstring>
#include <exception>
#include <new>
#include <memory>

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

// The lines of UTF-8 text, as decoding it whole and then splitting it at CR, LF and CR LF
// gives them (a mark at the start is no character; a line end at the very end starts no
// line), without the decoded text of a million-row sheet held beside its lines. The bytes
// of CR and LF stand for nothing else in UTF-8, so each line decodes alone to the same.
QStringList SplitUtf8Lines(const char* p, qsizetype n) {
  QStringList lines;
  qsizetype i = n >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
  qsizetype start = i;
  for (; i < n; ++i) {
    if (p[i] != '\r' && p[i] != '\n') continue;
    lines.append(QString::fromUtf8(p + start, i - start));
    if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.append(QString::fromUtf8(p + start, n - start));
  return lines;
}

bool OnlyDelimiters(const QString& line, QChar delimiter) {
  for (QChar c : line)
    if (c != delimiter && c != u',') return false;
  return true;
}

}  // namespace

bool TExcelLoad::ReadSheetLines(const QString& fileName, QChar delimiter, QStringList& lines,
                                QString* error) {
  return ReadLinesOf([&](xls::TXlsFile& workbook) { workbook.Open(fileName); }, delimiter, lines, error);
}

bool TExcelLoad::ReadSheetLines(xls::TStream& stream, xls::TFileFormats format, QChar delimiter,
                                QStringList& lines, QString* error) {
  return ReadLinesOf([&](xls::TXlsFile& workbook) { workbook.OpenStream(stream, format); }, delimiter, lines,
                     error);
}

bool TExcelLoad::ReadLinesOf(const std::function<void(xls::TXlsFile&)>& open, QChar delimiter,
                             QStringList& lines, QString* error) {
  lines.clear();
  TShortDateScope dates;
  try {
    // Each form of the sheet goes as soon as the next is made, so a sheet of a million rows
    // is held at most twice at any moment: the workbook before its text, the text's bytes
    // before its lines, which are decoded one at a time.
    auto text = std::make_unique<xls::TMemoryStream>();
    {
      xls::TXlsFile workbook;
      open(workbook);
      workbook.SaveToStream(*text, xls::ffText, delimiter, xls::kCodePageUtf8);
    }
    lines = SplitUtf8Lines(reinterpret_cast<const char*>(text->Memory()), static_cast<qsizetype>(text->Length()));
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
  int dropped = 0;
  QStringList kept;
  kept.reserve(lines.size());
  for (const QString& line : lines) {
    if (dropped < kMaxDroppedEmptyLines && (line.trimmed().isEmpty() || OnlyDelimiters(line, delimiter))) {
      ++dropped;
      continue;
    }
    kept.append(line);
  }
  lines = std::move(kept);
}
