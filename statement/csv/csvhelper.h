#pragma once
// Which files take the delimited-text road: CSV and TXT files, and Excel workbooks, whose
// active sheet is read as delimited text.

#include <QString>

class TCSVHelper {
 public:
  TCSVHelper() = delete;
  // True for an extension that contains ".XLS" or is exactly ".CSV" or ".TXT" (any case).
  static bool IsCSVFile(const QString& AFileName);
  // True for an extension that contains ".XLS" (.xls, .xlsx, .xlsm ...).
  static bool isExcelFile(const QString& AFileName);
};
