// The history of a choice box: a widget's, so it lives with the window.
#include "app/dialogs/uiutils.h"

#include "platform/textutil.h"

#include <QComboBox>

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
