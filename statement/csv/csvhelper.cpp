/*
 * Sorts files by name alone, without opening them; both file tests upper-case the extension first
 * and share one Excel check.
 */
#include "statement/csv/csvhelper.h"

#include "platform/textutil.h"

namespace {

// The extension with its dot, upper-cased; empty when the last path part has no dot.
QString UpperExtension(const QString& fileName) {
  const qsizetype slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
  const qsizetype dot = fileName.lastIndexOf(u'.');
  // In "jan.csv/data" the dot at 3 precedes the slash at 7, so the folder's ending is ignored.
  if (dot < 0 || dot < slash) return QString();
  return AnsiUpperCase(fileName.mid(dot));
}

}  // namespace

bool TCSVHelper::IsCSVFile(const QString& AFileName) {
  const QString ext = UpperExtension(AFileName);
  return IsExcelExtension(ext) || ext == QStringLiteral(".CSV") ||
         ext == QStringLiteral(".TXT");
}

bool TCSVHelper::isExcelFile(const QString& AFileName) {
  return IsExcelExtension(UpperExtension(AFileName));
}

bool TCSVHelper::IsExcelExtension(const QString& AUpperExt) {
  // Case matters here: a lower-case ".xls" gives false.
  return AUpperExt.contains(QStringLiteral(".XLS")) || AUpperExt == QStringLiteral(".PXL");
}
