#pragma once
// The "Bank ID Lookup": the INTU.BID of a bank picked from the bank-ID directory that an
// installed accounting program ships ("fidir.txt"), with a search box that filters the
// list half a second after the last keystroke, and the default identifiers of the United
// States and Canada. The dialog is made by the first lookup and kept, so the search text
// and the list survive from one lookup to the next.

#include "app/services/translator.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;

struct TINTUBID {
  QString id;
  QString supports;  // the account types the bank takes through Web Connect
};

// One bank of the directory file.
struct TFiDirEntry {
  QString ID;
  QString Description;
  QString Supports;  // empty when the bank takes no Web Connect file
  bool Active = false;
};

class TMyFileSearcher;

class TfmFiDir : public QDialog, public ITranslatable {
  Q_OBJECT

 public:
  // The directory file is read whole; a larger file is no bank directory.
  static constexpr qint64 kMaxDirectorySize = qint64(64) << 20;

  // The whole lookup: finds the directory file (the accounting programs' folders, then
  // fidir-qbo.txt in the program folder, then userFolder), shows the dialog on it, and
  // gives the chosen id. Without a directory file it says so and where it looked.
  static TINTUBID LookupINTUBID(const QString& userFolder = QString());
  // The directory file the lookup would use, or empty; searched holds the places tried.
  // With a searcher, its stop and bound apply, and a search cut short adds why to the
  // place where it ended in searched.
  static QString FindDirectoryFile(const QString& userFolder, QStringList* searched = nullptr,
                                   TMyFileSearcher* searcher = nullptr);
  // The same search on a thread of its own while the window stays responsive: after half a
  // second a progress dialog shows how far it got, with a button that stops it.
  static QString FindDirectoryFileInBackground(const QString& userFolder, QStringList* searched,
                                               QWidget* parent = nullptr);
  // Shows the dialog on a directory file.
  static TINTUBID SelectBankID(const QString& fileName);
  // The one dialog of the process (made on first use), and its end.
  static TfmFiDir& Instance();
  static void FreeInstance();

  // Reads one line of the directory; false for a line that names no bank.
  static bool ParseLine(const QString& line, TFiDirEntry& entry);
  // What the list's "Supports" column shows for a bank without supported types.
  static const QString sNotAllowed;

  // Fills the list from the file with the rows whose id or name contains filter.
  void PopulateList(const QString& fileName, const QString& filter, bool force);
  const QStringList& GetFiDirList();
  void ActivateRepopulation();
  // True when the list holds every row of its filter (a filling was not cut short).
  bool ListComplete() const { return FComplete; }
  // The chosen result after the dialog closed with OK.
  TINTUBID Result() const;

  // The dialog takes part in translation like every other window, so its texts follow the
  // chosen language.
  void Translate(std::uint32_t iKey, const QString& value) override;
  QString GetTranslateSectionName() const override { return QStringLiteral("TfmFiDir"); }
  void PostTranslate() override {}
  ~TfmFiDir() override;

  QLineEdit* edSearch = nullptr;
  QTreeWidget* ListView1 = nullptr;
  QLineEdit* edINTUBID = nullptr;
  QPushButton* Button1 = nullptr;  // "US"
  QPushButton* Button2 = nullptr;  // "Canada"
  QPushButton* btSelect = nullptr;
  QPushButton* btClose = nullptr;
  QLabel* laSearch = nullptr;
  QLabel* laNotListed = nullptr;
  QLabel* laBankID = nullptr;
  QLabel* laDefault = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TfmFiDir();
  void edSearchChange();
  void edSearchEnter();
  void edSearchExit();
  void Timer1Timer();
  void ListView1Click();

  QStringList FList;
  QString FFileName;
  QString FFilter;
  bool FComplete = false;
  bool FTimerEnabled = true;
  QString FSearchString;
  bool FNeedRepopulate = true;
  bool FFilling = false;
};

// The lookup's message when no directory file is found.
extern QString sNoBankDirectory;
// The progress of the search for the directory file: %1 the folders looked in so far.
extern QString sSearchingBankDirectory;
extern QString sStopSearch;
// Said after a folder whose search was stopped, and after one that held too many folders.
extern QString sSearchStopped;
extern QString sSearchTooMany;
