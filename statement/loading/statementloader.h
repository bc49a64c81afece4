#pragma once
// The one road from a statement file to its transactions: the reader chosen by the file's
// content and name, the file's text read with its encoding, the reader run, and what could not
// be read said. The statements of a selection (app/main/statementselection.h) load through
// it, for the window's session and for the quiet conversion alike; it reads files and chooses
// readers so that they do neither.
//
// What a load has to say (a file that cannot be read, a sheet without a table, a PDF the
// library refused) goes to a TStatementLoadListener as it happens: the window shows it, a quiet
// conversion keeps only the reasons. The delimited text read last stays with the loader, for
// the window's source page and for a reload with another profile.

#include "statement/loading/statementload.h"
#include "statement/loading/statementreaders.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <vector>

class TParsedTransaction;

// Whether reading a file of this name replaces the transactions listed (an OFX, QFX, QBO or
// QIF statement), by its name alone.
bool ReplacesListedTransactions(const QString& fileName);
// Whether a file of this name is read as delimited text a reload parses again (delimited text
// and workbooks), by its name alone.
bool IsDelimitedFileName(const QString& fileName);

class TStatementLoader {
 public:
  explicit TStatementLoader(std::unique_ptr<TStatementReaders> readers = MakeStatementReaders());
  ~TStatementLoader();
  TStatementLoader(const TStatementLoader&) = delete;
  TStatementLoader& operator=(const TStatementLoader&) = delete;

  TStatementReaders& Readers() { return *FReaders; }
  const TStatementReaders& Readers() const { return *FReaders; }

  // Reads fileName with the reader its content and name choose and appends its transactions
  // to transactions; an OFX, QFX, QBO or QIF statement replaces them (see
  // TStatementLoadListener::ReplacingTransactions). No file: NoFile; a name no reader takes:
  // Ignored.
  TStatementLoad Load(const QString& fileName, const TStatementLoadOptions& options,
                      std::vector<TParsedTransaction*>& transactions, TStatementLoadListener& listener);
  // Parses delimited text already in memory (pasted, or read before) under label, as a file's
  // text is parsed; the number of transactions appended.
  int ParseDelimited(const QString& label, const QStringList& lines, const TStatementLoadOptions& options,
                     std::vector<TParsedTransaction*>& transactions, TStatementLoadListener& listener,
                     bool remapOnEmpty);
  // Parses text pasted from the clipboard under the label "Clipboard".
  int ParsePastedText(const QString& text, const TStatementLoadOptions& options,
                      std::vector<TParsedTransaction*>& transactions, TStatementLoadListener& listener);

  // --- the delimited text read, for the window's source page and reloads ---
  struct TDelimitedSource {
    QString Label;
    QStringList Lines;
  };
  const QStringList& SourceLines() const { return FSourceLines; }
  const QStringList& SourceHeader() const { return FSourceHeader; }
  const std::vector<QStringList>& SourceRows() const { return FSourceRows; }
  // The texts a reload parses again, in the order they were read.
  const std::vector<TDelimitedSource>& DelimitedSources() const { return FDelimitedSources; }
  void SetDelimitedSources(std::vector<TDelimitedSource> sources) { FDelimitedSources = std::move(sources); }
  // Whether delimited text was parsed since the sources were last forgotten.
  bool DelimitedLoaded() const { return FDelimitedLoaded; }
  // Forgets the sources a reload would parse.
  void ForgetDelimitedSources();
  // Forgets the text shown too.
  void ForgetSourceText();
  // Lets go of everything held without allocating (memory ran out).
  void DropAll();

 private:
  TLoadOutcome LoadDelimited(const QString& fileName, const TStatementLoadOptions& options,
                             TStatementContent content, std::vector<TParsedTransaction*>& transactions,
                             TStatementLoadListener& listener, TStatementLoad& load);
  TLoadOutcome LoadWorkbook(const QString& fileName, const TStatementLoadOptions& options,
                            TStatementContent content, std::vector<TParsedTransaction*>& transactions,
                            TStatementLoadListener& listener, TStatementLoad& load);
  TLoadOutcome LoadPDF(const QString& fileName, const TStatementLoadOptions& options,
                       std::vector<TParsedTransaction*>& transactions, TStatementLoadListener& listener,
                       TStatementLoad& load);
  TLoadOutcome LoadStatementFile(const QString& fileName, const TStatementLoadOptions& options,
                                 std::vector<TParsedTransaction*>& transactions,
                                 TStatementLoadListener& listener, TStatementLoad& load);
  // Parses FSourceLines under label.
  int ParseSourceLines(const QString& label, const TStatementLoadOptions& options,
                       std::vector<TParsedTransaction*>& transactions, TStatementLoadListener& listener,
                       bool remapOnEmpty);

  std::unique_ptr<TStatementReaders> FReaders;
  QStringList FSourceLines;
  QStringList FSourceHeader;
  std::vector<QStringList> FSourceRows;
  std::vector<TDelimitedSource> FDelimitedSources;
  bool FDelimitedLoaded = false;
};
