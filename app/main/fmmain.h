#pragma once
// TfmMain: the one main window. It lays out the controls, keeps them and the session's
// options in step and forwards their events; loading, review, mapping and conversion are
// the session's (TMainSession). Every control's objectName is the name translations and
// hints are keyed on.
//
// Its creation reads the settings and handles the command line; for a quiet command line
// it converts and the window is never shown.

#include "app/main/mainsession.h"
#include "app/main/windowsettings.h"
#include "app/services/translator.h"

#include <QList>
#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QSplitter;
class QCloseEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;

struct TMainWindowSetup {
  QStringList Arguments;  // the command line without the program name
  // The folder where the two PDF-library modules must lie; the program's own when empty.
  QString ProgramFolder;
  // The readers; the build's own when null.
  std::unique_ptr<TStatementReaders> Readers;
};

class TfmMain : public QMainWindow, public ITranslatable {
  Q_OBJECT
 public:
  explicit TfmMain(TMainWindowSetup setup);
  ~TfmMain() override;

  // A quiet command line: true when the arguments are at least two and the last ends in ".qbo".
  static bool isCommandLineQuiet(const QStringList& args);
  // The file names of the two PDF-library modules.
  static QStringList PDFLibraryFiles();

  TMainSession& Session() { return *FSession; }
  const TQuietResult& CommandLineResult() const { return FCommandLine; }
  // The creation found a PDF library missing: the application ends instead of running.
  bool EndRequested() const { return FEndRequested; }
  bool FirstTimeRun() const { return FFirstTimeRun; }
  // The window's part in translation: one key replaces one caption, column title, hint or
  // message; after a pass the list columns are built again.
  void Translate(std::uint32_t iKey, const QString& value) override;
  void PostTranslate() override;
  QString GetTranslateSectionName() const override { return QStringLiteral("TfmMain"); }
  // The Language menu, rebuilt each time it opens from the languages that have a file.
  void mnLanguageClick();
  void LanguageItemClick(const QString& code);
  void mnAddEditTranslationClick();
  void Submitselectedtranslation1Click();

  // --- events, public so that tests can run them ---
  void btReadFileClick();
  // Loads files chosen together, as Browse does with the dialog's choice; also what files
  // dropped on the window give.
  void LoadFiles(const QStringList& files);
  void btSaveClick();
  void edFileNameReturn();
  void ApplicationEvents1Idle();
  void btSetUSINTUBIDClick();
  void btSetCanadaINTUBIDClick();
  void btLookUpINTUBIDClick();
  void btReviewMappingClick();
  void SelectedCheckClick(int tag);
  void ReloadFromOptions();   // an input option changed
  void RebuildFromOptions();  // a payee/memo option or decimals changed
  void ShowDatesChange();
  void edYearChange();
  void ckNoBodyDetectionClick();
  // Writes the settings, as closing the window does.
  void WriteSettings();
  // Writes the mappings and the output settings as soon as they change, so a crash or a kill
  // loses nothing; one write of the whole settings file.
  void WriteChangedSettings();
  void btPasteFromClipboardClick();
  void mnConvertIIFClick();
  void mnAboutClick();
  void mnCheckForUpdatesClick();
  // A new row for the table's rule, after the current row; its key cell is edited.
  void AddMappingRow(QTableWidget* table);
  // The help panel: with asIs the text itself, else the hint of the control or key s.
  QString SetHint(const QString& s, bool asIs);
  // Space on the list: the selected rows are all checked, or all unchecked when they were.
  void ToggleSelectedChecks();
  // The list's context menu: Check, Uncheck and Change +/- of the selected rows.
  QMenu* ListContextMenu();
  // Shares the width between the side columns and the list (until the user moves the
  // splitter), and fits the list's payee and memo columns so every column up to the memo
  // shows.
  void ArrangeColumns();
  // The size the window opens at on a screen whose work area is available.
  QSize DesignedSize(const QRect& available) const;

  // --- controls (named as in the layout) ---
  QLineEdit* edFileName = nullptr;
  QPushButton* btReadFile = nullptr;
  QPushButton* btPasteFromClipboard = nullptr;
  QWidget* paCSVMapping = nullptr;
  QComboBox* cbProfiles = nullptr;
  QPushButton* btReviewMapping = nullptr;
  QWidget* paInputDateFormat = nullptr;
  QComboBox* cbInputDateFormat = nullptr;
  QSpinBox* edYear = nullptr;
  QWidget* paPDFParser = nullptr;
  QComboBox* PDFLibrary = nullptr;
  QLineEdit* PDFPassword = nullptr;
  QWidget* paCSVInput = nullptr;
  QComboBox* InputEncoding = nullptr;
  QGroupBox* rgCreditCardSwitch = nullptr;
  QRadioButton* rbChargesNegative = nullptr;
  QRadioButton* rbChargesPositive = nullptr;
  QCheckBox* ckNoBodyDetection = nullptr;
  QGroupBox* rgFieldSeparator = nullptr;
  QWidget* paSwitchPayeeMemo = nullptr;
  QCheckBox* SwitchPayeeMemo = nullptr;
  QWidget* paHelp = nullptr;
  QLabel* laHelpHint = nullptr;
  QPushButton* btHint = nullptr;
  QTabWidget* pcMain = nullptr;
  QWidget* tsGrid = nullptr;
  QTreeWidget* lvImport = nullptr;
  QWidget* SelectedPanel = nullptr;
  QPushButton* SelectedCheck = nullptr;
  QPushButton* SelectedUncheck = nullptr;
  QPushButton* SelectedChangeSign = nullptr;
  QComboBox* ShowDates = nullptr;
  QPushButton* btSave = nullptr;
  QWidget* tsIssues = nullptr;
  QWidget* tsSource = nullptr;
  QTabWidget* pcSource = nullptr;
  QWidget* tsSourceTableView = nullptr;
  QTableWidget* CSVView = nullptr;
  QWidget* tsSourceRawView = nullptr;
  QPlainTextEdit* meFileSource = nullptr;
  QWidget* tsLog = nullptr;
  QWidget* tsPayeeMapping = nullptr;
  QTableWidget* PayeeMapping = nullptr;
  QTableWidget* PayeeCategoryMapping = nullptr;
  QTableWidget* CategoryMapping = nullptr;
  QScrollArea* paOutputBox = nullptr;
  QWidget* paINTUBID = nullptr;
  QComboBox* edINTUBID = nullptr;
  QPushButton* btLookUpINTUBID = nullptr;
  QPushButton* btSetUSINTUBID = nullptr;
  QPushButton* btSetCanadaINTUBID = nullptr;
  QGroupBox* grOutDecimals = nullptr;
  QRadioButton* rbOutDot = nullptr;
  QRadioButton* rbOutComma = nullptr;
  QSpinBox* edDecimalAmounts = nullptr;
  QSpinBox* edDecimalShares = nullptr;
  QWidget* paOutputOFX = nullptr;
  QComboBox* edOFXCurrency = nullptr;
  QCheckBox* ForceCurrency = nullptr;
  QLineEdit* OFXBalance = nullptr;
  QComboBox* BankID = nullptr;
  QComboBox* BranchID = nullptr;
  QComboBox* cbOFXOutputEncoding = nullptr;
  QCheckBox* ckDeterministicReference = nullptr;
  QCheckBox* DuplicateMemoPayee = nullptr;
  QCheckBox* AllowEmptyName = nullptr;
  QCheckBox* OFXRegenerateReferences = nullptr;
  QWidget* paOutputExtras = nullptr;
  QCheckBox* OpenAfterSave = nullptr;
  QWidget* paTarget = nullptr;
  QComboBox* cbTarget = nullptr;
  QWidget* paOutputCSV = nullptr;
  QLineEdit* edOutputCSVDateFormat = nullptr;
  QLabel* AccountMappingLabel = nullptr;
  QLabel* laStatusCount = nullptr;  // "11 of 12 checked" at the right of the status bar
  QMenu* mnFile = nullptr;
  QMenu* mnEdit = nullptr;
  QMenu* mnLanguage = nullptr;
  QMenu* mnHelp = nullptr;
  QAction* mnLoad = nullptr;
  QAction* mnSave = nullptr;
  QAction* mnOpenMappingFolder = nullptr;
  QAction* mnConvertIIF = nullptr;
  QAction* mnExit = nullptr;
  QAction* mnSubmitTranslation = nullptr;
  QAction* mnOnlineHelp = nullptr;
  QAction* mnCheckForUpdates = nullptr;
  QAction* mnAbout = nullptr;
  QSplitter* FMappingSplit = nullptr;
  QMenu* FListMenu = nullptr;
  QSplitter* FMainSplit = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildControls();
  void BuildMenu();
  QWidget* BuildLeftColumn();
  QWidget* BuildCentre();
  QWidget* BuildRightColumn();
  void ConnectEvents();
  void OptionsFromControls();
  void ControlsFromOptions();
  void ShowSession();  // the list, the source, the tables, the mapping rows, the hint
  void PopulateColumnHeader();
  void FillList();
  void RefreshItem(QTreeWidgetItem* item);
  void FillSourceViews();
  void FillMappingTables();
  void ReadMappingTables();
  // False, with a message and the key put back, when the key the user typed into item is
  // the key of another row of table.
  bool KeepMappingKeyUnique(QTableWidget* table, QTableWidgetItem* item);
  void UpdateAccountMappingRows();
  void UpdateProfileList();
  void UpdateAvailableControls();
  bool Busy() const { return FBusyDepth > 0; }
  void ReadGeometry();
  void FitListColumns();
  void ShowProgress();
  void ShowTransactionCount();  // the status bar after a load
  // The side columns as wide as their widest caption in the language in force.
  void FitSideColumns();
  bool ShowHintOf(QWidget* w, QEvent* event);
  // A drag of local files over the window or a drop of them; false for other drags.
  bool DropEvent(QEvent* event);
  // The width the list needs for its columns up to the memo, the payee and memo narrowed.
  int ListWantedWidth() const;
  void FitListToViewport();

  // Held while a load or a reload runs: the wait cursor shows, and commands that arrive
  // while the load lets paint events through are refused.
  class TLoading {
   public:
    explicit TLoading(TfmMain& window);
    ~TLoading();
    TLoading(const TLoading&) = delete;
    TLoading& operator=(const TLoading&) = delete;

   private:
    TfmMain& FWindow;
  };

  std::unique_ptr<TMainSession> FSession;
  TQuietResult FCommandLine;
  bool FEndRequested = false;
  bool FFirstTime = false;
  bool FFirstTimeRun = false;
  int FBusyDepth = 0;
  bool FSyncing = false;
  QVBoxLayout* FAccountMappingBox = nullptr;
  // The paths and lists kept between runs; the bank-ID directory's folder is the one the
  // user chose when the usual places lack it.
  TWindowValues FValues;
  bool FQuiet = false;
  bool FSettingsLive = false;  // the creation is done: changes are the user's
  bool FUserMovedSplit = false;
  // The mapping tables' heights as stored, and whether the page has been shown since, so
  // that its own heights replace them.
  QList<int> FStoredMappingHeights;
  // The side columns' stored widths, until the window has a width to give them.
  QList<int> FRestoredSideWidths;
  bool FMappingHeightsShown = false;
  std::vector<int> FNaturalColumnWidths;  // of the list, as its texts need them
  // The title and group boxes of the account mapping rows; destroyed with their parent.
  std::vector<QWidget*> FAccountMappingLayouts;
};
