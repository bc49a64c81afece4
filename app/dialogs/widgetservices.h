#pragma once
// The window-based message boxes, prompts, file dialogs and desktop shell, installed in the
// platform seams when the program runs with a display.

#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/shell.h"

class TWidgetMessageService : public TMessageService {
 public:
  int MessageBox(const QString& text, const QString& caption, unsigned flags) override;
  bool InputQuery(const QString& caption, const QString& prompt, bool masked, QString& value) override;
};

class TWidgetFileDialogService : public TFileDialogService {
 public:
  bool OpenFiles(const TFileDialogOptions& options, QStringList& files) override;
  bool SaveFile(const TFileDialogOptions& options, QString& file) override;
};

class TDesktopShellService : public TShellService {
 public:
  bool Open(const QString& target) override;
  bool Explore(const QString& folder) override;
};

// "CSV files|*.csv;*.txt|All files|*.*" as the dialogs take it: "CSV files (*.csv *.txt);;All files (*.*)".
QString QtFileFilter(const QString& filter);

// True when windows can be shown (a display, not the offscreen or minimal platform).
bool HasDisplay();
// Installs the window-based services when HasDisplay(); the console defaults stay otherwise.
void InstallWidgetServices();
