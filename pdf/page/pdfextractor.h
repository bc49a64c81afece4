#pragma once
// The base of the two text extractors: it fixes what an extractor delivers, runs an
// extraction and turns the raw pieces of every page into visual lines and merged words.

#include <QString>
#include <functional>

#include "pdf/page/page.h"

// Asks the user for a PDF password; empty when the user cancels.
using TPDFAskForPassword = std::function<QString()>;
// Accepted for the callers' sake and never called.
using TPDFVisualParseCallback = std::function<void(TTextElement*)>;

// How the last Parse ended, so the window can tell a locked file from a scan (which opens
// and gives pages without text) and a missing library from a damaged file.
enum class TPDFExtractResult {
  Opened,            // pages were delivered (possibly without text)
  FileNotFound,      // no pages
  LibraryMissing,    // the PDF-library module is not in the program folder
  PasswordRefused,   // protected, and the password was wrong or not given
  Damaged,           // not a PDF, or too damaged to open
  NoExtractor,       // the base class was asked to parse
  UnsupportedEncryption,  // encrypted by a security handler the library lacks: no password helps
  NoPages,           // opened, but its page tree holds no page that can be read
  PageRefused,       // a page was not read (its size, or more text than the library lays out)
  CutShort,          // the file's end is missing (an interrupted download or copy)
  Oversized          // a stream inflates past what any page's text needs
};

class TPDFExtractor {
 public:
  TPDFExtractor() = default;
  virtual ~TPDFExtractor() = default;
  TPDFExtractor(const TPDFExtractor&) = delete;
  TPDFExtractor& operator=(const TPDFExtractor&) = delete;

  // The password tried first when the PDF is protected; after a run it holds the one the
  // user typed, for the next file.
  const QString& Password() const { return FPassword; }
  void SetPassword(const QString& p) { FPassword = p; }
  const TPDFAskForPassword& FunctionPassword() const { return FAskForPassword; }
  void SetFunctionPassword(TPDFAskForPassword f) { FAskForPassword = std::move(f); }
  // The folder the PDF-library module is loaded from; empty means the program folder.
  const QString& ModuleFolder() const { return FModuleFolder; }
  void SetModuleFolder(const QString& folder) { FModuleFolder = folder; }

  TPDFExtractResult LastResult() const { return FLastResult; }
  // What made a page refused: "page 3 is 1e+20 x 1 points".
  const QString& LastResultDetail() const { return FLastDetail; }
  // A sentence for the user about LastResult; empty when pages were delivered.
  QString LastResultMessage() const;

  // Parse, then PostParse.
  void Process(const QString& fileName, TPageList& pages, const TPDFVisualParseCallback& visualparsecallback);
  // The same Texts as Process, each page's Chars and Lines let go once its Texts are made:
  // for a reader of the Texts alone.
  void ProcessTexts(const QString& fileName, TPageList& pages, const TPDFVisualParseCallback& visualparsecallback);
  // Appends one page per PDF page with its raw elements in Chars.
  virtual void Parse(const QString& fileName, TPageList& pages, const TPDFVisualParseCallback& visualparsecallback);
  // Builds every page's Lines and merged Texts from its Chars.
  static void PostParse(TPageList& pages, const TPDFVisualParseCallback& visualparsecallback);
  static void PostParsePage(TPage& page);
  // Empties the page's Chars and Lines, their arrays too; Texts and Released stay.
  static void ReleaseRawPieces(TPage& page);

 protected:
  // Asks through FunctionPassword (empty when none is set) and keeps the answer in Password.
  QString AskPassword();
  // Reads the file's own bytes before a library is given it; false (with the result set)
  // when the file is cut short or a stream of it inflates past the bound.
  bool FileFactsAllowReading(const QString& fileName);
  void SetLastResult(TPDFExtractResult r, const QString& detail = QString()) {
    FLastResult = r;
    FLastDetail = detail;
  }

 private:
  QString FPassword;
  TPDFAskForPassword FAskForPassword;
  QString FModuleFolder;
  TPDFExtractResult FLastResult = TPDFExtractResult::Opened;
  QString FLastDetail;
};

// Text the user sees for each result (empty for Opened); detail names a refused page.
QString PDFExtractResultMessage(TPDFExtractResult r, const QString& detail = QString());
