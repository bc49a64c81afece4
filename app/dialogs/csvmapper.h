#pragma once
// The "CSV Mapper" dialog: which column of a delimited statement feeds which transaction
// field, which account values the output carries, and the name the mapping is saved under.
// One choice box per target field is built at run time beside a preview of the file; the
// preview's column titles follow the choices as they are made.
//
// Each choice box is bound to its mapping field when it is built, so two targets whose
// titles read alike (a translation can make them so) still fill their own fields.

#include "app/dialogs/windowtexts.h"
#include "statement/csv/csvconfig.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QWidget;

class TfmCSVMapper : public QDialog {
  Q_OBJECT

 public:
  // Shows the dialog modally over csv with a copy of config. True when the user saved:
  // config then holds the chosen columns and output values and profileName the trimmed
  // name typed; false on Cancel, both left as they were.
  static bool DoCSVMapping(const QStringList& csv, TCSVConfig& config, QString& profileName,
                           QWidget* parent = nullptr);
  // The dialog, built and filled but not shown.
  static std::unique_ptr<TfmCSVMapper> Create(const QStringList& csv, const TCSVConfig& config,
                                              const QString& profileName, QWidget* parent = nullptr);
  // What OK hands back: the choices written into config and the trimmed profile name.
  void ApplyTo(TCSVConfig& config, QString& profileName) const;

  // The target titles in the order they are offered (the list's column titles in force).
  static QStringList TargetTitles();
  // The column names the choice boxes offer, "Do not use" first.
  QStringList ColumnChoices() const { return FChoices; }
  // The choice box of target i (in TargetTitles order), and its label.
  QComboBox* TargetBox(int i) const;
  QLabel* TargetLabel(int i) const;
  // The preview's title of source column c: the column's name and, when a target takes
  // it, " -> " and the target titles.
  QString PreviewTitle(int c) const;

  void edProfileChange();
  void edProfileEnter();
  void edProfileExit();

  QScrollArea* ScrollBox1 = nullptr;
  QTableWidget* CSVView = nullptr;
  QLineEdit* edProfile = nullptr;
  QPushButton* btOk = nullptr;
  QPushButton* Button1 = nullptr;
  QWidget* paTop = nullptr;
  QComboBox* AccountOFXType = nullptr;
  QLineEdit* AccountID = nullptr;
  QLineEdit* BankID = nullptr;
  QLineEdit* BranchID = nullptr;
  QComboBox* Currency = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TTarget {
    QString Title;
    QString TCSVConfig::*Field;
    QComboBox* Box;
    QLabel* Label;
  };
  TfmCSVMapper(const QStringList& csv, const TCSVConfig& config, QWidget* parent);
  void BuildRows(const QString& profileName);
  void FillPreview();
  void UpdatePreviewTitles();

  QStringList FCSVLines;
  TCSVConfig FConf;
  QStringList FColumns;  // the file's column names
  QStringList FChoices;  // "Do not use" and the column names
  std::vector<TTarget> FTargets;
};
