#pragma once
// The main window's workflow without the window: the statements of a selection
// (TStatementSelection) with what only the window does on them: a selection of files chosen
// together, the year box, and Convert with its save dialog. The window shows this state and
// forwards its controls' values and events; tests drive it directly.

#include "app/main/statementselection.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

enum class TConvertOutcome {
  NoINTUBID,
  NothingChecked,
  Cancelled,
  Refused,  // the output would overwrite a loaded statement, or the user kept an existing file
  Failed,
  Written,
};

class TMainSession : public TStatementSelection {
 public:
  explicit TMainSession(std::unique_ptr<TStatementReaders> readers = MakeStatementReaders())
      : TStatementSelection(std::move(readers)) {}

  // What the last Convert did, for the status bar and the help panel; empty when it said
  // nothing (cancelled, or a message box said it).
  const QString& ConvertText() const { return FConvertText; }

  // --- loading ---
  // Loads the files chosen together, in order, after clearing. An OFX, QFX, QBO or QIF file
  // after others that gave transactions would replace them: the load stops before it with
  // the command line's message (false). beforeEach is called with each file before its load.
  bool LoadSelection(const QStringList& files, const std::function<void(const QString&)>& beforeEach = {});
  // "Mapping" + the first n from 1 that names no profile file.
  QString NewMappingName() const;

  // --- review ---
  // The year box: dates without a year take the new year.
  void SetYear(int year);

  // --- conversion ---
  TConvertOutcome Convert();
  // The folder the save dialog starts in, and the name it returned last.
  QString SaveInitialDir;
  QString SaveFileName;

 private:
  QString FConvertText;
};

// When the session's file is an existing PDF: clears the list and reads the file again with
// the current options (another library or date order). False when there is no PDF.
bool ReparsePDF(TMainSession& session);
