#pragma once
// What the help panel at the left of the main window shows for a control: its hint, or the
// panel's own text when it has none, and the address of the help button. No widgets: the
// window names the control under the mouse, tests name it themselves.

#include <QString>
#include <QStringList>

struct THelpPanelHint {
  QString Hint;       // the control's hint; empty when it has none
  QString Text;       // what the panel shows: the hint, else the panel's own text
  QString ButtonURL;  // the help button's address; empty hides the button
};

// The hint of a control or hint key.
THelpPanelHint HelpPanelHint(const QString& controlOrKey);
// The control whose hint applies, from the names of the control under the mouse and of its
// parents up to the window (in that order): the first one named by the program, since the
// toolkit's own parts ("qt_...") and unnamed ones have no hint.
QString HintControlName(const QStringList& namesUpward);
// The hint as a tool tip, wrapped at about 200 pixels.
QString HintToolTipHtml(const QString& hint);
// The panel after a language change: the outcome of the last load, else the panel's own text.
QString HelpPanelText(const QString& loadText);
