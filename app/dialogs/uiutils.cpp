/*
 * Passes message boxes, the password prompt and open requests on to the message and shell services
 * of the platform layer, filling in one of two process-wide captions that are read afresh at each
 * call.
 */
#include "app/dialogs/uiutils.h"

#include "platform/messagebox.h"
#include "platform/shell.h"

#include <QFileInfo>

QString sCannotSaveToFile = QStringLiteral("Cannot save to this file");

namespace {
// Built on first use, so it exists even for a caller that runs before main.
QString& Caption() {
  static QString caption;
  return caption;
}
QString& Title() {
  static QString title;
  return title;
}
}  // namespace

void SetMessageCaption(const QString& caption) { Caption() = caption; }
QString MessageCaption() { return Caption(); }

void SetApplicationTitle(const QString& title) { Title() = title; }
QString ApplicationTitle() { return Title(); }

int ShowMessageBox(const QString& text, unsigned flags, const QString& caption) {
  return MessageService().MessageBox(text, caption.isEmpty() ? MessageCaption() : caption, flags);
}

bool AskYesNo(const QString& text) { return ShowMessageBox(text, MB_ICONQUESTION | MB_YESNO) == IDYES; }

void ShowMessage(const QString& text) { MessageService().MessageBox(text, ApplicationTitle(), MB_OK); }

// An empty result means either cancelled or an empty password typed; the caller cannot tell which.
QString AskPDFPassword() {
  QString password;
  if (!MessageService().InputQuery(MessageCaption(), QStringLiteral("PDF Password:"), true, password))
    return {};
  return password;
}

void ShellOpenURL(const QString& url) { ShellService().Open(url); }

void ShellOpenFile(const QString& fileName) { ShellService().Open(fileName); }
