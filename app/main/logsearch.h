#pragma once
// The search of the main window's log list: the next line after the selected one (from the
// first when none is selected) that holds a text, letter case ignored.

#include <QString>
#include <QStringList>

class TLogSearch {
 public:
  TLogSearch() = delete;

  // The index of the next line holding text, or -1 when no later line holds it; selected is
  // the selected line's index, below 0 for none.
  static int NextLine(const QStringList& lines, int selected, const QString& text);
};
