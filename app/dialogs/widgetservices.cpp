/*
 * Shows the program's message boxes, prompts and file dialogs as toolkit windows, and hands
 * addresses and folders to the desktop. InstallWidgetServices puts one long-lived object of each
 * service into the platform seams, after which callers reach them only through those seams. The
 * dialogs translate the flags, filters and paths of the platform layer into the toolkit's form,
 * run modally and translate the answer back. Opening is different: the external opener is started
 * and left to run, and a failure comes back later through a callback that shows a message box.
 */
#include "app/dialogs/widgetservices.h"

#include "app/dialogs/uiutils.h"
#include "app/main/windowreport.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace {

// Used in both directions: to add the buttons, and to find which id belongs to the button pressed.
// An unknown id gives NoButton.
QMessageBox::StandardButton ToQt(int id) {
  switch (id) {
    case IDOK:
      return QMessageBox::Ok;
    case IDCANCEL:
      return QMessageBox::Cancel;
    case IDABORT:
      return QMessageBox::Abort;
    case IDRETRY:
      return QMessageBox::Retry;
    case IDIGNORE:
      return QMessageBox::Ignore;
    case IDYES:
      return QMessageBox::Yes;
    case IDNO:
      return QMessageBox::No;
    default:
      return QMessageBox::NoButton;
  }
}

// The flags also carry the button set and the default button, so they are masked before the icon
// is compared.
QMessageBox::Icon IconOf(unsigned flags) {
  switch (flags & MB_ICONMASK) {
    case MB_ICONERROR:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONWARNING:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// FilterIndex counts from 1. For "CSV files|*.csv|All files|*.*" and index 2, i is 1 and the
// result is "All files (*.*)". Index 0 or one past the end gives an empty string, which names no
// filter to the dialog.
QString SelectedFilter(const TFileDialogOptions& options) {
  const QStringList filters = QtFileFilter(options.Filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  const int i = options.FilterIndex - 1;
  return i >= 0 && i < filters.size() ? filters[i] : QString();
}

// With InitialDir "/data" and FileName "out.csv" the dialog starts at "/data/out.csv"; an absolute
// FileName ignores InitialDir, and without a FileName only the folder is given.
QString StartPath(const TFileDialogOptions& options) {
  if (options.FileName.isEmpty()) return options.InitialDir;
  if (QFileInfo(options.FileName).isAbsolute() || options.InitialDir.isEmpty()) return options.FileName;
  return QDir(options.InitialDir).filePath(options.FileName);
}

// A question or message during a load (a PDF's password, a file that cannot be read) is
// answered with the normal pointer, not the load's wait cursor.
class TNormalCursor {
 public:
  // Override cursors form a stack. The arrow is pushed only over an existing one, and FPushed
  // remembers that, so the destructor pops exactly what was pushed even if the cursor state
  // changed meanwhile.
  TNormalCursor() : FPushed(QApplication::overrideCursor() != nullptr) {
    if (FPushed) QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~TNormalCursor() {
    if (FPushed) QApplication::restoreOverrideCursor();
  }
  // A copy would pop the cursor stack a second time and take away the load's own wait cursor.
  TNormalCursor(const TNormalCursor&) = delete;
  TNormalCursor& operator=(const TNormalCursor&) = delete;

 private:
  bool FPushed;
};

}  // namespace

int TWidgetMessageService::MessageBox(const QString& text, const QString& caption, unsigned flags) {
  QMessageBox box(IconOf(flags), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
  // A message may name a file, a folder or an address the user wants to copy.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  const std::vector<int> buttons = MessageButtons(flags);
  for (int id : buttons) box.addButton(ToQt(id));
  const int def = DefaultMessageButton(flags);
  box.setDefaultButton(ToQt(def));
  // Escape and the window's close button then count as Cancel.
  if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end())
    box.setEscapeButton(ToQt(IDCANCEL));
  const TNormalCursor normal;
  const int pressed = box.exec();
  for (int id : buttons)
    if (ToQt(id) == pressed) return id;
  // Reached when the result matches none of the buttons. A box with a single button reports that
  // one; otherwise it is IDCANCEL, which AskYesNo reads as "not Yes".
  return buttons.size() == 1 ? buttons.front() : IDCANCEL;
}

// The incoming value is the text first shown in the field, and it is replaced only on OK, so a
// cancelled prompt leaves the caller's string as it was.
bool TWidgetMessageService::InputQuery(const QString& caption, const QString& prompt, bool masked,
                                       QString& value) {
  bool ok = false;
  const TNormalCursor normal;
  const QString text = QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                                             masked ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
  if (ok) value = text;
  return ok;
}

// files is written only when something was chosen. The filter the user ends up with stays in the
// local variable and is not given back.
bool TWidgetFileDialogService::OpenFiles(const TFileDialogOptions& options, QStringList& files) {
  QString selected = SelectedFilter(options);
  const QString filter = QtFileFilter(options.Filter);
  QWidget* parent = QApplication::activeWindow();
  QStringList chosen;
  if (options.AllowMultiSelect) {
    chosen = QFileDialog::getOpenFileNames(parent, options.Title, StartPath(options), filter, &selected);
  } else {
    const QString one =
        QFileDialog::getOpenFileName(parent, options.Title, StartPath(options), filter, &selected);
    // A cancelled dialog returns an empty name; adding it would make a list of one empty file and
    // look like a choice.
    if (!one.isEmpty()) chosen << one;
  }
  if (chosen.isEmpty()) return false;
  files = chosen;
  return true;
}

bool TWidgetFileDialogService::SaveFile(const TFileDialogOptions& options, QString& file) {
  QString selected = SelectedFilter(options);
  QFileDialog::Options qtOptions;
  if (!options.OverwritePrompt) qtOptions |= QFileDialog::DontConfirmOverwrite;
  QString chosen =
      QFileDialog::getSaveFileName(QApplication::activeWindow(), options.Title, StartPath(options),
                                   QtFileFilter(options.Filter), &selected, qtOptions);
  if (chosen.isEmpty()) return false;
  // DefaultExt comes without its dot: "report" with "csv" becomes "report.csv", while "report.v2"
  // already has a suffix and stays as it is.
  if (!options.DefaultExt.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
    chosen += u'.' + options.DefaultExt;
  file = chosen;
  return true;
}

namespace {

// The path is searched once, at the first call, and the result is kept. An empty name set through
// SetOpener makes Open and Explore fall back to QDesktopServices.
QString& OpenerSlot() {
  static QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  return opener;
}

}  // namespace

QString TDesktopShellService::Opener() { return OpenerSlot(); }

void TDesktopShellService::SetOpener(const QString& program) { OpenerSlot() = program; }

QProcess* TDesktopShellService::StartOpener(const QString& opener, const QUrl& url, std::function<void()> onFailure) {
  // The opener may stay until the browser it started ends: it is watched, never waited for,
  // and left running when the program ends first.
  auto* process = new QProcess;
  process->setProgram(opener);
  // The address goes as one argument without a shell between, so spaces and quotes in it need no
  // quoting.
  process->setArguments({url.toString(QUrl::FullyEncoded)});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  // Both handlers below share this one callback. Only one of them calls it, because a process that
  // failed to start never reports finished.
  auto failed = std::make_shared<std::function<void()>>(std::move(onFailure));
  QObject::connect(process, &QProcess::finished, process, [process, failed](int code, QProcess::ExitStatus status) {
    // Deleted later rather than at once, since the process is still in the middle of emitting this
    // signal.
    process->deleteLater();
    // The opener's own failures: the target is missing (2), no program can open it (3), the
    // program it found failed (4). A browser it waited for may end with any code of its own.
    if (status == QProcess::NormalExit && code >= 2 && code <= 4 && *failed) (*failed)();
  });
  QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
    // Other errors, such as a crash, are followed by finished, which does the deleting; doing it
    // here as well is needed only for a process that never ran.
    if (error != QProcess::FailedToStart) return;
    process->deleteLater();
    if (*failed) (*failed)();
  });
  // Started only after both handlers are connected, as a failed start may be reported before start
  // returns.
  process->start();
  return process;
}

// A path that exists wins over reading the target as an address. True means that the request was
// handed over, not that anything opened; an empty target is no valid address and gives false.
bool TDesktopShellService::Open(const QString& target) {
  const QUrl url = QFileInfo::exists(target) ? QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath())
                                             : QUrl::fromUserInput(target);
  if (!url.isValid()) return false;
  // The desktop's opener takes the address even when no browser is behind it; its end
  // says whether one was, and the user then gets the address to copy.
  if (const QString opener = Opener(); !opener.isEmpty()) {
    // The target is captured by value because the callback runs after Open has returned.
    StartOpener(opener, url, [target] { ShowMessageBox(CannotOpenAddressText(target), MB_ICONINFORMATION); });
    return true;
  }
  return QDesktopServices::openUrl(url);
}

bool TDesktopShellService::Explore(const QString& folder) {
  // A file address needs a full path, so a relative folder is resolved against the working
  // directory.
  const QUrl url = QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath());
  if (const QString opener = Opener(); !opener.isEmpty()) {
    StartOpener(opener, url, [folder] { ShowMessageBox(CannotOpenFolderText(folder), MB_ICONINFORMATION); });
    return true;
  }
  return QDesktopServices::openUrl(url);
}

QString QtFileFilter(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList out;
  // Parts come in pairs of description and patterns. A last part without a partner is dropped, so
  // an empty filter gives an empty result.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(u';', u' ');
    // Descriptions often show their patterns already ("CSV files (*.csv)"); the dialog reads
    // the patterns from the parentheses, so they are put there once.
    QString description = parts[i];
    // "CSV files (*.csv)|*.csv;*.txt" is cut to "CSV files" here and comes out as "CSV files
    // (*.csv *.txt)".
    if (description.contains(u'(')) description = description.left(description.indexOf(u'(')).trimmed();
    out << description + QStringLiteral(" (") + patterns + u')';
  }
  return out.join(QStringLiteral(";;"));
}

bool HasDisplay() {
  // Also false when no application object exists yet, so the services must be installed after it
  // is built.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != u"offscreen" && platform != u"minimal";
}

void InstallWidgetServices() {
  if (!HasDisplay()) return;
  // Static because the seams are given the addresses: the objects must outlive every later call.
  static TWidgetMessageService messages;
  static TWidgetFileDialogService files;
  static TDesktopShellService shell;
  SetMessageService(&messages);
  SetFileDialogService(&files);
  SetShellService(&shell);
}
