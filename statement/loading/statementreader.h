#pragma once
// Chooses the reader for the lines of a loaded statement file by the file's extension.

#include "statement/model/loadcallback.h"

#include <QString>
#include <QStringList>

#include <vector>

class TParsedTransaction;

// OFX, QFX, OFC, QBO and ASO files go to the OFX reader, QIF and QMTF files to the QIF
// reader (extensions compared without regard to case). Returns the number of transactions
// read; 0, with transactions untouched, for any other extension. aDateFormat and aCurrency
// are passed to the QIF reader only.
int ParseStatementByExtension(const QString& aFileName, const QStringList& list,
                              std::vector<TParsedTransaction*>& transactions,
                              const TLoadCallback& LoadCallback, const QString& aDateFormat,
                              const QString& aCurrency);
// As above; the OFX reader lets go of each line once read, and list is left empty.
int ParseStatementByExtension(const QString& aFileName, QStringList&& list,
                              std::vector<TParsedTransaction*>& transactions,
                              const TLoadCallback& LoadCallback, const QString& aDateFormat,
                              const QString& aCurrency);
// Whether the file name's extension takes it to the OFX reader.
bool IsOFXFileName(const QString& aFileName);

// What the first bytes of a statement file show it to be, whatever its name says: banks
// hand out delimited text named .xls and workbooks named .csv.
enum class TStatementContent {
  Empty,
  Text,       // no NUL in its first bytes, or a UTF-16 byte-order mark
  Ole2,       // an OLE2 compound file: an XLS workbook (or an encrypted XLSX package)
  Package,    // a ZIP package: an XLSX workbook
  Records,    // a bare record stream of an older workbook (BIFF2 to BIFF4, Pocket Excel)
  PDF,
  Binary,     // anything else
  Unreadable, // the file could not be opened
};

// The reader a statement file goes to.
enum class TStatementRoad {
  None,       // an extension no reader takes
  Workbook,   // the workbook engine, its active sheet then read as delimited text
  Delimited,  // the delimited-text reader
  PDF,
  OFXOrQIF,   // the OFX and QIF readers of ParseStatementByExtension
};

struct TStatementReaderChoice {
  TStatementRoad Road = TStatementRoad::None;
  TStatementContent Content = TStatementContent::Unreadable;
  // Set when the content took the file to another reader than its name would.
  bool ContentDecided = false;
};

TStatementContent SniffStatementContent(const QString& fileName);
// The reader for a file: by its extension, except that a file named as a workbook whose
// bytes are text is read as delimited text, and a file named .csv or .txt whose bytes are a
// workbook is read as a workbook.
TStatementReaderChoice ChooseStatementReader(const QString& fileName);
// What the content is, for a message: "delimited text", "an XLS workbook" ...
QString DescribeStatementContent(TStatementContent content);
// Whether content is a workbook the engine may open.
bool IsWorkbookContent(TStatementContent content);
