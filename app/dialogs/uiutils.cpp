#include "app/dialogs/uiutils.h"

#include "platform/messagebox.h"
#include "platform/shell.h"
#include "platform/textutil.h"

#include <QComboBox>
#include <QFileInfo>

QString sCannotSaveToFile = QStringLiteral("Cannot save to this file");

namespace {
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

QString AskPDFPassword() {
  QString password;
  if (!MessageService().InputQuery(MessageCaption(), QStringLiteral("PDF Password:"), true, password))
    return {};
  return password;
}

void PushComboHistory(QComboBox* box) {
  if (!box) return;
  const QString text = Trim(box->currentText());
  // A blank box is not a choice worth remembering.
  if (text.isEmpty()) return;
  for (int i = 0; i < box->count(); ++i)
    if (AnsiSameText(box->itemText(i), text)) return;
  // Changing the items may move the current index, which would replace what the user typed.
  const QString typed = box->currentText();
  box->insertItem(0, text);
  while (box->count() > kComboHistoryLimit) box->removeItem(box->count() - 1);
  if (box->isEditable()) box->setEditText(typed);
}

void ShellOpenURL(const QString& url) { ShellService().Open(url); }

void ShellOpenFile(const QString& fileName) { ShellService().Open(fileName); }
