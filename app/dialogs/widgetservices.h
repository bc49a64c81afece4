#pragma once
// The window-based message boxes, prompts, file dialogs and desktop shell, installed in the
// platform seams when the program runs with a display.

#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/shell.h"

#include <QString>
#include <QUrl>

#include <functional>

class QProcess;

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

  // The desktop's opener of addresses and folders, found on the path; empty when there is
  // none (the toolkit's own way is taken then). Tests name a stand-in.
  static QString Opener();
  static void SetOpener(const QString& program);
  // Starts the opener on url; when it ends without opening it (no browser or file manager
  // behind it), onFailure runs in this thread. The opener is watched, not waited for; the
  // process is given for tests to wait on, and deletes itself once it has ended.
  static QProcess* StartOpener(const QString& opener, const QUrl& url, std::function<void()> onFailure);
};

// "CSV files|*.csv;*.txt|All files|*.*" as the dialogs take it: "CSV files (*.csv *.txt);;All files (*.*)".
QString QtFileFilter(const QString& filter);

// True when windows can be shown (a display, not the offscreen or minimal platform).
bool HasDisplay();
// Installs the window-based services when HasDisplay(); the console defaults stay otherwise.
void InstallWidgetServices();
