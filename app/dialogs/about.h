#pragma once
// The About box: icon, product name, version, copyright line and a link to the product's
// web page.

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;

class TfmAbout : public QDialog {
  Q_OBJECT

 public:
  // Shows the box modally, centred on parent (the main window).
  static void ShowForm(const QString& ProductName, const QString& ProductVersion, const QString& ProductURL,
                       int FirstYear, QWidget* parent = nullptr);
  // The box, filled but not shown.
  static std::unique_ptr<TfmAbout> CreateForm(const QString& ProductName, const QString& ProductVersion,
                                              const QString& ProductURL, int FirstYear,
                                              QWidget* parent = nullptr);
  // "Copyright © first-current maker", or one year when the first is not earlier than this one.
  static QString GetCopyright(int FirstYear);

  void wwwClick();
  void wwwMouseEnter();
  void wwwMouseLeave();

  QLabel* imLogo = nullptr;
  QLabel* lbProduct = nullptr;
  QLabel* lbVersion = nullptr;
  QLabel* lbCopyright = nullptr;
  QLabel* www = nullptr;
  QPushButton* btOK = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TfmAbout(QWidget* parent);
};
