#pragma once
// The main window's "Log" page, which the window keeps hidden: a search box over the log
// list, and a "Visual Parse" page with a drawing panel. Nothing writes to the list; Enter in
// the search box selects the next line that holds the box's text.

#include <QWidget>

class QFrame;
class QLineEdit;
class QListWidget;
class QTabWidget;

class TLogPage : public QWidget {
  Q_OBJECT

 public:
  explicit TLogPage(QWidget* parent = nullptr);

  QLineEdit* edLogSearch = nullptr;
  QTabWidget* pcLog = nullptr;
  QListWidget* lbLog = nullptr;
  QFrame* pbVisualParse = nullptr;

  // Enter in the search box.
  void edLogSearchEnter();
};
