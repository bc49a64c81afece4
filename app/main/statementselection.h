#pragma once
// The statements of one selection of files, without the window: the files loaded through the
// statement loader (statement/loading) into one transaction list, the review list over it,
// the account mapping, and the conversion of a command line. The quiet conversion runs on this
// alone; the window's session (TMainSession) adds what only the window does (the save dialog,
// a selection of files chosen together, the year box).
//
// Ownership: the transactions belong to their accounts (the statement model); the selection
// lists them without owning them. Clearing frees the listed transactions and the accounts
// of the registry, so nothing of an earlier load survives into the next.

#include "app/main/accountmapping.h"
#include "app/main/commandline.h"
#include "app/main/loadedstatements.h"
#include "app/main/mainoptions.h"
#include "app/main/reviewlist.h"
#include "app/main/windowreport.h"
#include "statement/loading/statementloader.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TParsedTransaction;

struct TQuietResult {
  bool Converted = false;  // a command line with inputs and an output was handled
  bool Written = false;
  QString Error;  // one line, empty when written
  // One line said beside a written file (names written in Latin letters); empty for none.
  QString Note;
  // One line for each row of the inputs that was not written (unreadable, not yet posted,
  // repeated from another input), naming its file, its line and why; empty when every
  // row was written.
  QStringList LeftOut;
};

class TStatementSelection : private TStatementLoadListener {
 public:
  explicit TStatementSelection(std::unique_ptr<TStatementReaders> readers = MakeStatementReaders());
  ~TStatementSelection() override;
  TStatementSelection(const TStatementSelection&) = delete;
  TStatementSelection& operator=(const TStatementSelection&) = delete;

  TMainOptions Options;
  // The file-name box's text; empty stands for the placeholder.
  QString FileName;
  // The folder of the mapping profiles, with a trailing separator.
  QString ProfilesFolder;
  // Called, at most every 200 ms, while a load runs; the window lets paint events through.
  std::function<void()> PumpMessages;
  // Called with the number of transactions listed while an OFX or QIF file is read.
  std::function<void(int count)> LoadProgress;

  // --- state shown by the window ---
  const std::vector<TParsedTransaction*>& Transactions() const { return FTransactions; }
  // The transactions the last selection's files repeat from earlier files of it.
  const std::vector<TRepeatedTransaction>& RepeatedTransactions() const { return FRepeated; }
  // The file the transaction at index of Transactions() came from.
  QString FileOfTransaction(std::size_t index) const { return FLoaded.FileOf(index); }
  TReviewList& Review() { return FReview; }
  TAccountMapping& Mapping() { return FMapping; }
  const QStringList& SourceLines() const { return FLoader.SourceLines(); }
  const QStringList& SourceHeader() const { return FLoader.SourceHeader(); }
  const std::vector<QStringList>& SourceRows() const { return FLoader.SourceRows(); }
  const QStringList& LoadList() const { return FLoadList; }
  const QStringList& LoadedFiles() const { return FLoadedFiles; }
  const QString& HelpText() const { return FHelpText; }
  // A load's outcome in the help panel is put in the language in force again.
  void RetranslateHelpText();
  // True when the last load asks for the source page (nothing found).
  bool ShowSourcePage() const { return FShowSourcePage; }
  // True once a message told the user to paste a workbook's rows from the clipboard.
  bool OffersPaste() const { return FOffersPaste; }
  TStatementReaders& Readers() { return FLoader.Readers(); }

  // --- loading ---
  void ClearListView();
  // Empties the source lines too, as a new selection of files does.
  void ClearForNewSelection();
  // Loads a file through the statement loader, which chooses its reader by its content and
  // name; an OFX, QFX, QBO or QIF file replaces the list, any other file adds to it.
  TLoadOutcome LoadFileByExtension(const QString& fileName);
  // The command line's refusal of a file whose reading would replace the transactions
  // loaded so far; empty when it may be loaded.
  QString ReplacingFileRefusal(const QString& fileName) const;
  // One line saying why the last Unreadable outcome came about.
  const QString& ReadFailure() const { return FReadFailure; }
  // Reads delimited text taken from the clipboard under the label "Clipboard"; the number
  // of transactions found.
  int LoadFromClipboard(const QString& text);
  // Parses the delimited texts read since the last clearing again (a new profile, date
  // order, charges choice); other files are read again.
  void ReloadFile();
  void ReloadCSVFile();
  // Clears and loads every file of the last selection again.
  void ReloadLoadedFiles();
  // "[auto]" or nothing selected gives an empty name.
  QString CurrentProfileName() const { return Options.ProfileName; }
  QString ProfileFileName(const QString& profile) const;
  bool ProfileExists(const QString& profile) const;
  // The profile names of the folder, in the folder's order, "[auto]" first; empty when none.
  QStringList ProfileItems() const;

  // --- review ---
  void UpdateTransactionsView();
  void RepopulateItems();

  // --- account mapping ---
  void UpdateAccountMapping();

  // --- command line ---
  // Loads the files of args; when an output name ends them, converts and writes it.
  TQuietResult LoadFromCommandLine(const QStringList& args, bool setupModeFailed);

 private:
  void SetHint(const QString& text) {
    FHelpText = text;
    FLoadResultCount = -1;
  }
  // The outcome of a load: how many transactions it found.
  void SetLoadResultHint(int count);
  TLoadOutcome LoadFileByExtensionUnguarded(const QString& fileName);
  // The output values of the profile a delimited text was read with (bank id, branch id,
  // currency) replace the options; the values they replaced come back with the next
  // selection of files, or a reading without them.
  void ApplyProfileOutputs(const TCSVProfileOutputs& outputs);
  void UndoProfileOutputs();
  struct TProfileSetting {
    bool Active = false;
    QString Before;  // the option's value before the profile set it
    QString Set;     // the value the profile set
  };
  TProfileSetting FProfileBankID, FProfileBranchID, FProfileCurrency;
  // Lets go of everything loaded without allocating.
  void DropAllLoaded();
  TQuietResult LoadFromCommandLineUnguarded(const QStringList& args, bool setupModeFailed);
  // The options the loader reads with, from the window's values.
  TStatementLoadOptions LoadOptions() const;
  // Parses delimited lines read before (a reload) or pasted; the number of transactions.
  int ParseDelimited(const QString& label, const QStringList& lines, bool remapOnEmpty);
  // --- what the loader tells (TStatementLoadListener) ---
  void ReaderNotAvailable(TStatementRoad road) override;
  void ReadFailed(const QString& fileName, TStatementText::TReadFailure failure,
                  const QString& reason) override;
  void WorkbookRefused(const QString& fileName, const QString& reason) override;
  void NoTransactionTable(const QString& fileName) override;
  void PDFRefused(const QString& fileName, const QString& message) override;
  void PDFWithoutTransactions(const QString& fileName, const QString& text) override;
  QString AskPDFPassword() override;
  void StatementRefused(const QString& fileName, const QString& text) override;
  void ReplacingTransactions() override;
  void PDFProgress() override;
  void StatementProgress(int stage, int count) override;
  void DelimitedRow(unsigned rowNumber) override;
  void DelimitedParsed(const TDelimitedParse& parse) override;
  // A load's failure or finding: in a message box the first time for this file, always in
  // the help panel.
  void ReportLoad(const QString& fileName, const QString& text, unsigned flags);
  // The lines of TQuietResult::LeftOut for the rows a conversion would not write.
  QStringList LeftOutRows() const;
  bool Throttle();
  void FreeLoaded();

  TStatementLoader FLoader;
  // What each file of the selection brought, and what a file repeated from an earlier one.
  TLoadedStatements FLoaded;
  std::vector<TRepeatedTransaction> FRepeated;
  QStringList FLoadList;
  TLoadReport FLoadReport;
  bool FLoadReported = false;  // the running load put its own text into the help panel
  int FLoadResultCount = -1;   // the help text tells this load outcome; -1 when it tells another
  bool FShowSourcePage = false;
  bool FOffersPaste = false;
  bool FReloading = false;
  bool FByExtension = false;
  // Set for the loads of a quiet conversion: nothing is asked or shown, reasons are kept.
  bool FQuietLoad = false;
  QString FLoadError;
  // A conversion from the command line: nothing is shown, nothing is reloaded.
  bool FWindowless = false;
  std::uint32_t FLastTick = 0;
  unsigned FRowsSinceClock = 0;  // delimited rows read since the clock was last read
  // Why the last file that gave no lines could not be read.
  QString FReadFailure;
  // Set by a workbook load whose sheet holds no table of transactions.
  bool FNoTransactionTable = false;

 protected:
  // Finds the transactions a file of the selection repeats from an earlier one and leaves
  // them unchecked (the user may check them); tell: say which they are, and which files
  // share one account, in a message and the help panel.
  void NoteRepeatedTransactions(bool tell);

  std::vector<TParsedTransaction*> FTransactions;
  TReviewList FReview;
  TAccountMapping FMapping;
  QStringList FLoadedFiles;
  QString FHelpText;
};
