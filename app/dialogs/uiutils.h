#pragma once
// The shell's small shared services: the one message-box routine (the product name as
// caption), the plain message dialog (the application title as caption), the PDF password
// prompt, the history of a choice box, and opening files and web pages. The boxes go
// through the message seam of the platform layer, so nothing here waits on a window in a
// test or on a machine without a display.

#include <QString>

class QComboBox;

// The default caption of ShowMessageBox; the identity sets it to the product name.
void SetMessageCaption(const QString& caption);
QString MessageCaption();

// The application title: the caption of the plain message dialog.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// A modal message box with flags' buttons and icon (MB_* of platform/messagebox.h) and the
// caption, or the message caption when caption is empty. The button pressed (IDOK, ...).
int ShowMessageBox(const QString& text, unsigned flags, const QString& caption = QString());
// ShowMessageBox with the question icon and Yes and No; true for Yes.
bool AskYesNo(const QString& text);
// The plain message dialog: the text, an OK button, the application title as caption.
void ShowMessage(const QString& text);
// Prompts "PDF Password:" with masked input; the text typed, or empty when cancelled.
QString AskPDFPassword();

// Puts the box's trimmed text first among its items unless an item already holds it (any
// letter case), keeping at most 10 items.
void PushComboHistory(QComboBox* box);
inline constexpr int kComboHistoryLimit = 10;

// Ask the desktop to open a web page or a document; failures are not reported.
void ShellOpenURL(const QString& url);
void ShellOpenFile(const QString& fileName);

// Shown when the output file of a conversion cannot be written; translated by the main window.
extern QString sCannotSaveToFile;
