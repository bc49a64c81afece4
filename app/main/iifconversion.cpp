#include "app/main/iifconversion.h"

#include "platform/filenames.h"
#include "statement/loading/statementtext.h"
#include "excel/model/rtlexceptions.h"
#include "excel/model/xlsfile.h"
#include "platform/codepage.h"
#include "platform/textutil.h"
#include "statement/csv/csvlines.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <exception>
#include <filesystem>
#include <system_error>

namespace {

// The workbook engine opens the input and saves its active sheet as TAB-separated ANSI text
// into a file of its own beside the output, which then takes the output's place: an output
// that already exists stays as it was until the new one is whole.
bool SaveWorkbookAsIIF(const QString& input, const QString& output, QString& error) {
  const QFileInfo target(output);
  QTemporaryFile part(target.absolutePath() + QStringLiteral("/.iif-XXXXXX"));
  if (!part.open()) {
    error = QStringLiteral("Cannot write ") + output;
    return false;
  }
  part.close();
  try {
    xls::TXlsFile workbook;
    workbook.Open(input);
    workbook.OverwriteAllowed = true;
    workbook.Save(part.fileName(), xls::ffText, u'\t', codepage::kAnsi);
  } catch (const xls::Exception& e) {
    error = e.Message();
    return false;
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
    return false;
  }
  std::error_code failed;
  std::filesystem::rename(QFile::encodeName(part.fileName()).toStdString(),
                          QFile::encodeName(output).toStdString(), failed);
  if (failed) {
    error = QStringLiteral("Cannot write ") + output;
    return false;
  }
  part.setAutoRemove(false);
  return true;
}

}  // namespace

TWorkbookTabSaver& TIIFConversion::WorkbookSaver() {
  static TWorkbookTabSaver saver = SaveWorkbookAsIIF;
  return saver;
}

QString TIIFConversion::TargetName(const QString& input) {
  const QString ext = ExtractFileExt(input);
  return input.left(input.size() - ext.size()) + QStringLiteral(".IIF");
}

QStringList TIIFConversion::CSVToIIFLines(const QStringList& csvLines) {
  QStringList out;
  out.reserve(csvLines.size());
  QStringList fields;
  for (const QString& line : csvLines) {
    SplitCSVLine(line, fields, u',');
    for (QString& f : fields) f.replace(u'\t', u' ');
    out.append(fields.join(u'\t'));
  }
  return out;
}

bool TIIFConversion::Convert(const QString& input, const QString& output, QString& error) {
  if (UpperCase(ExtractFileExt(input)) != u".CSV") {
    TWorkbookTabSaver& saver = WorkbookSaver();
    return saver && saver(input, output, error);
  }
  QFile in(input);
  if (in.size() > TStatementText::kMaxFileSize || !in.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("Cannot read ") + input;
    return false;
  }
  const QStringList lines = TStatementText::SplitLines(codepage::Decode(in.readAll(), codepage::kAnsi));
  QByteArray bytes;
  for (const QString& line : CSVToIIFLines(lines)) bytes += codepage::Encode(line, codepage::kAnsi) + "\r\n";
  QSaveFile out(output);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
    error = QStringLiteral("Cannot write ") + output;
    return false;
  }
  return true;
}
