#pragma once
// Which files take the delimited-text road: CSV and TXT files, and Excel workbooks, whose
// active sheet is read as delimited text. Also the export of transactions as delimited text,
// as a workbook or to the clipboard, for the export targets (statement/export/).

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

class TParsedTransaction;

// Export targets, by their position in the target list.
enum TCSVTarget : int {
  ctRegularCSV = 0,
  ctXLSX = 1,
  ctXLS = 2,
  ctQuickBooksOnline = 3,
  ctXero = 4,
  ctMint = 5,
  ctPOSH = 6,
  ctQBBatchChecks = 7,
  ctQBBatchDeposits = 8,
  ctQBBatchCCard = 9,
  ctPositivePay = 10,
  ctClipboard = 11,
  ctFreeAgent = 12,
  ctCSVWithSplits = 13,
};

class TCSVHelper {
 public:
  TCSVHelper() = delete;
  // True for an Excel extension (isExcelFile) or exactly ".CSV" or ".TXT" (any case).
  static bool IsCSVFile(const QString& AFileName);
  // True for an extension that contains ".XLS" (.xls, .xlsx, .xlsm ...) or is ".PXL", the
  // Pocket Excel workbooks the same reader opens.
  static bool isExcelFile(const QString& AFileName);
  // The same test on an upper-case extension with its dot.
  static bool IsExcelExtension(const QString& AUpperExt);

  // --- export ---
  // Builds the target list once and copies it into list when one is given.
  static void FillCSVTargets(QStringList* list = nullptr);
  static const QStringList& CSVTargets();
  // False for the targets that go to the clipboard.
  static bool IsFile(int CSVTarget);
  static bool HasHeader(int CSVTarget);
  // Writes the transactions for the target: a delimited file in the code page Encoding, a
  // workbook, or TAB-separated text on the clipboard. False when the target is unknown or
  // the file or the clipboard could not be written; a failed file write leaves any earlier
  // file of that name as it was.
  static bool CreateCSV(int CSVTarget, const std::vector<TParsedTransaction*>& tlist, const QString& filename,
                        int Encoding);
  // Writes an XLSX or XLS workbook beside filename and renames it over it.
  static bool CreateExcel(int CSVTarget, const std::vector<TParsedTransaction*>& tlist,
                          const QString& filename);
  // Appends the line or lines of T, its fields joined with c.
  static void TransactionToCSV(int CSVTarget, const TParsedTransaction& T, QStringList& lines, QChar c);
  // One field of a file target: quotes doubled, and the field enclosed in quotes when it
  // holds a line break, a quote, the process list separator or separator, or when it is a
  // run of more than 11 digits. Text that a spreadsheet would run as a formula is led by an
  // apostrophe.
  static QString QuoteCSVField(const QString& field, QChar separator);
};
