#pragma once
// The tips window shown once after the first start: what to check when converting each kind
// of file. It is laid out in code, sized after the main window.

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

class TConverterFirstNotice : public QDialog {
  Q_OBJECT

 public:
  // Builds the window and shows it modally; mainWindow (may be null) places and sizes it.
  static void Show(QWidget* mainWindow = nullptr);
  // The window, built but not shown.
  static std::unique_ptr<TConverterFirstNotice> Create(QWidget* mainWindow);
  // The notice's text, its lines joined with line breaks.
  static QString NoticeText();
  // The same lines laid out: the first as a lead paragraph, each heading a paragraph of its
  // own, the items under it a list.
  static QString NoticeHtml();

  // Opens the guide page of the identity.
  void OpenGuideClick();

  QPushButton* btOk = nullptr;
  QPushButton* btOpenGuide = nullptr;
  QScrollArea* sbNotice = nullptr;
  QLabel* lbNotice = nullptr;

 private:
  explicit TConverterFirstNotice(QWidget* mainWindow);
};
