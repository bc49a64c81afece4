#pragma once
// What a load of a statement file is asked to do and what it says: the options it reads
// with, its outcome, and the listener that hears what it has to tell as it happens (the
// window shows it, a quiet conversion keeps only the reasons). TStatementLoader
// (statement/loading/statementloader.h) is the road itself.

#include "statement/loading/statementreader.h"
#include "statement/loading/statementtext.h"

#include <QString>

#include <cstddef>

enum class TLoadOutcome {
  NoFile,        // the name names no existing file
  Loaded,        // read (possibly without transactions)
  Unreadable,    // the file could not be read
  NotAvailable,  // this build has no reader for the file type
  Ignored,       // an extension no reader takes
};

// The choices of the window's input controls that a load reads with.
struct TStatementLoadOptions {
  QString InputEncoding = QStringLiteral("[auto]");
  QString InputDateFormat = QStringLiteral("M/D/Y");
  int Year = 0;
  int PDFLibrary = 0;
  QString PDFPassword;
  bool NoBodyDetection = false;
  // The mapping profile chosen for delimited text (empty: its layout is detected), and its
  // file (empty when there is no such file: the current profile is kept).
  QString ProfileName;
  QString ProfileFile;
  // Nobody sees the text: it may be let go of as it is read, and no source is kept.
  bool Windowless = false;
  // Nothing is asked or shown (a quiet conversion): a PDF password is not asked for.
  bool Quiet = false;
  // The delimited text read is kept for a later reload (false while reloading).
  bool KeepSource = true;
};

// What one delimited text's parse gave.
struct TDelimitedParse {
  std::size_t Before = 0;  // the transactions listed before it
  int Count = 0;           // the transactions it added
  // No transaction came with the chosen profile: it was dropped and the layout detected.
  bool ProfileDropped = false;
  // A file's parse, or pasted text, asks for the source to be checked when nothing was found.
  bool RemapOnEmpty = false;
};

// What a load gave besides its transactions.
struct TStatementLoad {
  TLoadOutcome Outcome = TLoadOutcome::NoFile;
  TStatementRoad Road = TStatementRoad::None;
  // One line saying why the file could not be read; empty when it could.
  QString ReadFailure;
  // Why a file that was read gave no transactions, for the command line; empty for none.
  QString LoadError;
  // A workbook's sheet holds no table of transactions.
  bool NoTransactionTable = false;
  // The password that opened a protected PDF; empty when none was needed.
  QString PDFPassword;
};

class TStatementLoadListener {
 public:
  virtual ~TStatementLoadListener() = default;
  // This build has no reader for the road's files.
  virtual void ReaderNotAvailable(TStatementRoad road) {}
  // fileName gave no text: failure says why; reason holds the system's words where known.
  virtual void ReadFailed(const QString& fileName, TStatementText::TReadFailure failure,
                          const QString& reason) {}
  // The workbook engine refused the file: reason says why.
  virtual void WorkbookRefused(const QString& fileName, const QString& reason) {}
  // A workbook's sheet holds no table of transactions.
  virtual void NoTransactionTable(const QString& fileName) {}
  // The PDF library refused the file, with its message.
  virtual void PDFRefused(const QString& fileName, const QString& message) {}
  // A PDF was read but gave no transactions: text says so (it has no text, or no table).
  virtual void PDFWithoutTransactions(const QString& fileName, const QString& text) {}
  // The password for a protected PDF; called only in a load that is not quiet.
  virtual QString AskPDFPassword() { return {}; }
  // An OFX, QFX, QBO or QIF statement that is not whole: text says why, and nothing is kept.
  virtual void StatementRefused(const QString& fileName, const QString& text) {}
  // The reader replaces the transactions listed with the file's (OFX, QFX, QBO, QIF): what
  // the earlier files loaded is let go of, with their accounts.
  virtual void ReplacingTransactions() {}
  // While a file is read: a PDF's pages, an OFX or QIF file's transactions (count so far,
  // stage as TLoadCallback gives it), a delimited text's rows (its 0-based line).
  virtual void PDFProgress() {}
  virtual void StatementProgress(int stage, int count) {}
  virtual void DelimitedRow(unsigned rowNumber) {}
  // A delimited text's parse ended: the listener applies what the window keeps of it.
  virtual void DelimitedParsed(const TDelimitedParse& parse) {}
};
