/*
 * Runs the main window over one TMainSession, which holds the options, the loaded transactions,
 * the review rows and the account mapping. A user action typically copies the controls into the
 * options with OptionsFromControls, has the session load, rebuild or convert, and redraws through
 * ShowSession or FillList. Two guards keep this from feeding back on itself: FSyncing is set while
 * code fills widgets, so that change handlers ignore it, and TLoading raises FBusyDepth during a
 * load, while handlers test Busy() before they start work. List items find their review row by the
 * index stored under kRowRole.
 */
#include "app/main/fmmain.h"
#include "app/main/fmmainparts.h"

#include "app/dialogs/about.h"
#include "app/dialogs/appicon.h"
#include "app/dialogs/converterfirstnotice.h"
#include "app/dialogs/csvmapper.h"
#include "app/dialogs/fidir.h"
#include "app/dialogs/hinthelper.h"
#include "app/dialogs/selftranslate.h"
#include "app/dialogs/uiutils.h"
#include "app/dialogs/widgetservices.h"
#include "app/dialogs/wrapbuttons.h"
#include "app/dialogs/windowtexts.h"
#include "app/main/conversion.h"
#include "app/main/fmmaintranslation.h"
#include "app/main/helppanel.h"
#include "app/main/logpage.h"
#include "app/main/mainstart.h"
#include "app/main/maintexts.h"
#include "app/main/menuservices.h"
#include "statement/loading/pdfload.h"
#include "app/main/sessioncommands.h"
#include "app/main/windowlayout.h"
#include "app/main/windowreport.h"
#include "app/main/windowsettings.h"
#include "app/dialogs/windowkeys.h"
#include "app/dialogs/mnemonics.h"
#include "app/services/businessmodel.h"
#include "app/services/myapp.h"
#include "app/services/storage.h"
#include "app/update/selfupdater.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/shell.h"
#include "platform/textutil.h"
#include "statement/text/amounthelper.h"
#include "statement/view/currencylist.h"
#include "statement/view/parsedtransactionview.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <numeric>

using namespace fmmainparts;

namespace {

// Review rows sort by the numeric value of date and amount columns, by text otherwise.
class TReviewItem : public QTreeWidgetItem {
 public:
  TReviewItem(TParsedTransaction* t, const QStringList& cells) : QTreeWidgetItem(cells), T(t) {}
  // As text "100.00" sorts before "20.00", so both transactions go to CompareByColumn when the
  // sorted column is of one of the listed kinds. Any other column, or an item of another class,
  // falls back to Qt's comparison.
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    const auto* o = dynamic_cast<const TReviewItem*>(&other);
    if (o) {
      for (TColumnKind kind : {TColumnKind::Date, TColumnKind::Amount, TColumnKind::Withdrawal,
                               TColumnKind::Deposit, TColumnKind::RowNumber}) {
        if (TParsedTransactionView::ColumnIndex(kind) == column) {
          bool numeric = false;
          return TReviewList::CompareByColumn(T, o->T, kind, numeric) < 0;
        }
      }
    }
    return QTreeWidgetItem::operator<(other);
  }
  // Not owned, and used by every such comparison while sorting, so the list has to be refilled
  // once the session has replaced its transactions.
  TParsedTransaction* T;
};

}  // namespace

QStringList TfmMain::PDFLibraryFiles() { return PDFLibraryModuleFiles(); }

bool TfmMain::isCommandLineQuiet(const QStringList& args) {
  return TCommandLine::IsCommandLineQuiet(args, SetupModeFailed);
}

// The order of the steps matters. The controls are built before settings go into them, the profile
// list is filled before ControlsFromOptions runs, and ConnectEvents comes after both, so these
// first values do not reach the handlers that reload files or store settings. The command line is
// loaded last, when PumpMessages and LoadProgress are in place to report on it.
TfmMain::TfmMain(TMainWindowSetup setup)
    : QMainWindow(nullptr), FSession(std::make_unique<TMainSession>(std::move(setup.Readers))) {
  setObjectName(QStringLiteral("fmMain"));
  // The two PDF libraries belong to a complete installation; without them the user is sent
  // to the download page and the windowed application ends. The creation runs on, so a
  // quiet conversion still happens.
  const QString programFolder =
      IncludeTrailingPathDelimiter(setup.ProgramFolder.isEmpty() ? ProgramFolder() : setup.ProgramFolder);
  FEndRequested = PDFLibraryMissing(programFolder);

  FQuiet = isCommandLineQuiet(setup.Arguments);
  BuildControls();
  setWindowTitle(MyApp().Caption());
  setWindowIcon(ApplicationIcon());
  SetApplicationTitle(MyApp().Caption());

  // The stored settings, the identity and the first-run mark, as the quiet conversion reads
  // them too.
  FFirstTimeRun = TMainStart::ReadSettings(*FSession);
  // A QSpinBox ends at 99 by default and clamps what it is given, so the range has to be set
  // before a year goes in. With 2024 in the options it runs from 1900 to 2124.
  edYear->setRange(1900, FSession->Options.Year + 100);

  if (!CompanyStorage().StorageFolder().isEmpty()) AddTranslationPath(CompanyStorage().StorageFolder());
  Translator().Translate(this);
  PopulateColumnHeader();
  pcMain->setCurrentIndex(0);
  pcSource->setCurrentIndex(0);
  FValues = TWindowSettings::ReadValues(AppStorage(), *FSession);
  BankID->addItems(FValues.BankIDList);
  BranchID->addItems(FValues.BranchIDList);
  UpdateProfileList();
  ControlsFromOptions();
  ConnectEvents();

  FSession->PumpMessages = [this] { ShowProgress(); };
  FSession->LoadProgress = [this](int count) {
    pcMain->setTabText(0, TransactionsTabText(count));
  };

  {
    const TLoading loading(*this);
    FCommandLine = FSession->LoadFromCommandLine(setup.Arguments, SetupModeFailed);
  }
  // A quiet run ends the construction here: the stored geometry, the first display, the
  // application-wide event filter and the two flags at the end are for a window the user will see.
  if (FCommandLine.Converted || isCommandLineQuiet(setup.Arguments)) return;
  ReadGeometry();
  if (!FSession->FileName.isEmpty()) edFileName->setText(FSession->FileName);
  ShowSession();
  if (FSession->HelpText().isEmpty()) SetHint(QString(), false);
  // The hint of every control of the window, shown on the control and in the help panel.
  qApp->installEventFilter(this);
  // Arms ApplicationEvents1Idle, which acts once and then clears the flag.
  FFirstTime = true;
  FSettingsLive = true;
}

TfmMain::~TfmMain() {
  Translator().RemoveForm(this);
  TfmFiDir::FreeInstance();
}

void TfmMain::ConnectEvents() {
  connect(btReadFile, &QPushButton::clicked, this, [this] { btReadFileClick(); });
  connect(btSave, &QPushButton::clicked, this, [this] { btSaveClick(); });
  connect(edFileName, &QLineEdit::returnPressed, this, [this] { edFileNameReturn(); });
  connect(edINTUBID->lineEdit(), &QLineEdit::editingFinished, this, [this] { PushComboHistory(edINTUBID); });
  // A bank or branch id typed in becomes an entry of its box, kept for the next run.
  for (QComboBox* box : {BankID, BranchID}) {
    // On Enter Qt would otherwise insert the typed text by itself, beside the entry
    // PushComboHistory makes.
    box->setInsertPolicy(QComboBox::NoInsert);
    connect(box->lineEdit(), &QLineEdit::editingFinished, this, [box] { PushComboHistory(box); });
  }
  edYear->installEventFilter(this);
  // Files dragged from a file manager onto the window or the file-name box load as Browse
  // loads them.
  setAcceptDrops(true);
  edFileName->installEventFilter(this);
  connect(btSetUSINTUBID, &QPushButton::clicked, this, [this] { btSetUSINTUBIDClick(); });
  connect(btSetCanadaINTUBID, &QPushButton::clicked, this, [this] { btSetCanadaINTUBIDClick(); });
  connect(btLookUpINTUBID, &QPushButton::clicked, this, [this] { btLookUpINTUBIDClick(); });
  connect(btReviewMapping, &QPushButton::clicked, this, [this] { btReviewMappingClick(); });
  connect(btPasteFromClipboard, &QPushButton::clicked, this, [this] { btPasteFromClipboardClick(); });
  connect(btHint, &QPushButton::clicked, this, [this] {
    if (!btHint->toolTip().isEmpty()) OpenAddressOrShow(btHint->toolTip());
  });
  connect(SelectedCheck, &QPushButton::clicked, this, [this] { SelectedCheckClick(0); });
  connect(SelectedUncheck, &QPushButton::clicked, this, [this] { SelectedCheckClick(1); });
  connect(SelectedChangeSign, &QPushButton::clicked, this, [this] { SelectedCheckClick(2); });
  connect(cbProfiles, &QComboBox::currentIndexChanged, this, [this] { ReloadFromOptions(); });
  connect(cbInputDateFormat, &QComboBox::currentIndexChanged, this, [this] { ReloadFromOptions(); });
  connect(InputEncoding, &QComboBox::currentIndexChanged, this, [this] { ReloadFromOptions(); });
  // Another library or date order reads a loaded PDF again.
  auto reparsePDF = [this] {
    // A change made by code while FSyncing is set is not the user's and must not start another
    // load.
    if (Busy() || FSyncing) return;
    OptionsFromControls();
    bool reparsed = false;
    {
      const TLoading loading(*this);
      reparsed = ReparsePDF(*FSession);
    }
    if (reparsed) ShowSession();
  };
  connect(PDFLibrary, &QComboBox::currentIndexChanged, this, reparsePDF);
  // This box is also connected to ReloadFromOptions above. Qt calls slots in the order they were
  // connected, so the general reload runs first and the PDF is looked at afterwards.
  connect(cbInputDateFormat, &QComboBox::currentIndexChanged, this, reparsePDF);
  // The clicked signal comes from the user's click and not from setChecked, so putting options
  // into the buttons cannot start a reload, as toggled would.
  connect(rbChargesNegative, &QRadioButton::clicked, this, [this] { ReloadFromOptions(); });
  connect(rbChargesPositive, &QRadioButton::clicked, this, [this] { ReloadFromOptions(); });
  connect(ckNoBodyDetection, &QCheckBox::clicked, this, [this] { ckNoBodyDetectionClick(); });
  connect(edYear, &QSpinBox::valueChanged, this, [this] { edYearChange(); });
  connect(ShowDates, &QComboBox::currentIndexChanged, this, [this] { ShowDatesChange(); });
  for (QCheckBox* box : {DuplicateMemoPayee, AllowEmptyName, SwitchPayeeMemo, OFXRegenerateReferences})
    connect(box, &QCheckBox::clicked, this, [this] { RebuildFromOptions(); });
  connect(edDecimalAmounts, &QSpinBox::valueChanged, this, [this] { RebuildFromOptions(); });
  connect(edDecimalShares, &QSpinBox::valueChanged, this, [this] { RebuildFromOptions(); });
  connect(lvImport, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
    if (FSyncing) return;
    // The signal comes for a change in any column, and the check state is simply stored again. The
    // row is taken from kRowRole because a sorted list shows items at other positions than their
    // rows have.
    FSession->Review().SetChecked(item->data(0, kRowRole).toInt(), item->checkState(0) == Qt::Checked);
    ShowTransactionCount();
  });
  connect(lvImport, &QTreeWidget::itemSelectionChanged, this,
          [this] { SelectedPanel->setEnabled(!lvImport->selectedItems().isEmpty()); });
  connect(lvImport, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (!lvImport->selectedItems().isEmpty()) ListContextMenu()->popup(lvImport->viewport()->mapToGlobal(at));
  });
  connect(lvImport, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    if (Busy()) return;
    OptionsFromControls();
    // ChangeSign is given the options, which is why the controls were read just before; the item
    // is then brought up to date on its own, without refilling the list.
    FSession->Review().ChangeSign(item->data(0, kRowRole).toInt(), FSession->Options);
    RefreshItem(item);
  });
  connect(lvImport->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    const Qt::SortOrder order =
        (lvImport->sortColumn() == column && lvImport->header()->sortIndicatorOrder() == Qt::AscendingOrder)
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
    lvImport->sortItems(column, order);
  });
  for (QTableWidget* table : {PayeeMapping, PayeeCategoryMapping, CategoryMapping}) {
    connect(table, &QTableWidget::itemChanged, this, [this, table](QTableWidgetItem* item) {
      if (FSyncing) return;
      // Only column 0 holds keys. A refused key has already been set back in its cell, so the
      // options and the list can stay as they are.
      if (item && item->column() == 0 && !KeepMappingKeyUnique(table, item)) return;
      ReadMappingTables();
      FSession->RepopulateItems();
      FillList();
      WriteChangedSettings();
    });
  }
  // The output settings are kept as they change.
  auto keep = [this] { WriteChangedSettings(); };
  // These connections are made after those that reload or rebuild, so for a box that has both, the
  // new value is applied first and stored second.
  for (QComboBox* box : {edINTUBID, BankID, BranchID})
    connect(box, &QComboBox::currentTextChanged, this, keep);
  for (QComboBox* box : {edOFXCurrency, cbOFXOutputEncoding, ShowDates, cbInputDateFormat, PDFLibrary, InputEncoding})
    connect(box, &QComboBox::currentIndexChanged, this, keep);
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           ForceCurrency, ckDeterministicReference, DuplicateMemoPayee, AllowEmptyName, OFXRegenerateReferences,
           rbOutDot, rbOutComma, OpenAfterSave, SwitchPayeeMemo, ckNoBodyDetection, rbChargesNegative,
           rbChargesPositive})
    connect(b, &QAbstractButton::toggled, this, keep);
  for (QSpinBox* box : {edDecimalAmounts, edDecimalShares}) connect(box, &QSpinBox::valueChanged, this, keep);
  // The balance is stored when editing ends, not at each key, so a half-typed number is not kept.
  connect(OFXBalance, &QLineEdit::editingFinished, this, keep);
}

// --- keeping controls and options in step --------------------------------------------------

void TfmMain::FillMappingTables() {
  const TMainOptions& o = FSession->Options;
  // The earlier value is put back at the end instead of false, so a call from code that is already
  // syncing does not bring the handlers back to life too soon.
  const bool syncing = FSyncing;
  FSyncing = true;
  auto fill = [](QTableWidget* t, const QStringList& rules) {
    t->setRowCount(0);
    for (const QString& rule : rules) {
      const auto [key, value] = MappingRuleCells(rule);
      const int r = t->rowCount();
      t->insertRow(r);
      auto* keyItem = new QTableWidgetItem(key);
      // Gives KeepMappingKeyUnique a key to return to when the first edit of this row is refused.
      keyItem->setData(kPreviousKeyRole, key);
      t->setItem(r, 0, keyItem);
      t->setItem(r, 1, new QTableWidgetItem(value));
    }
  };
  fill(PayeeMapping, o.PayeeMapping);
  fill(PayeeCategoryMapping, o.PayeeCategoryMapping);
  fill(CategoryMapping, o.CategoryMapping);
  FSyncing = syncing;
}

bool TfmMain::KeepMappingKeyUnique(QTableWidget* table, QTableWidgetItem* item) {
  QStringList keys;
  // A missing cell adds an empty string, which keeps positions in keys equal to row numbers; the
  // row number passed to FindKey depends on that.
  for (int r = 0; r < table->rowCount(); ++r) keys.append(table->item(r, 0) ? table->item(r, 0)->text() : QString());
  if (TReviewList::FindKey(keys, item->text(), item->row()) < 0) {
    // The accepted key is what a later refused edit returns to: after A is changed to B, a clash
    // restores B. Storing it raises itemChanged once more; that nested pass stores an equal value,
    // which Qt does not signal, so the nesting stops there.
    item->setData(kPreviousKeyRole, item->text());
    return true;
  }
  // A second rule for a key could never apply: the key goes back to what it was.
  const QString typed = Trim(item->text());
  {
    const bool syncing = FSyncing;
    FSyncing = true;
    // Without FSyncing this would come back through itemChanged as an edit of its own and run the
    // whole check again.
    item->setText(item->data(kPreviousKeyRole).toString());
    FSyncing = syncing;
  }
  ShowMessageBox(DuplicateMappingKeyText(typed), MB_ICONINFORMATION);
  return false;
}

void TfmMain::ReadMappingTables() {
  // Rows are read in table order, and a missing cell counts as empty text, so key and value stay
  // paired.
  auto read = [](QTableWidget* t) {
    std::vector<std::pair<QString, QString>> rows;
    for (int r = 0; r < t->rowCount(); ++r)
      rows.emplace_back(t->item(r, 0) ? t->item(r, 0)->text() : QString(),
                        t->item(r, 1) ? t->item(r, 1)->text() : QString());
    return MappingRules(rows);
  };
  TMainOptions& o = FSession->Options;
  o.PayeeMapping = read(PayeeMapping);
  o.PayeeCategoryMapping = read(PayeeCategoryMapping);
  o.CategoryMapping = read(CategoryMapping);
}

// --- showing the session ---------------------------------------------------------------------

void TfmMain::PopulateColumnHeader() {
  const QStringList header = ListColumnTitles();
  lvImport->setColumnCount(static_cast<int>(header.size()));
  lvImport->setHeaderLabels(header);
  // Before anything is loaded each column is as wide as its title.
  for (int c = 0; c < header.size(); ++c)
    lvImport->setColumnWidth(c, lvImport->header()->fontMetrics().horizontalAdvance(header[c]) + 28);
  FNaturalColumnWidths.clear();
  lvImport->header()->setSortIndicatorShown(true);
  lvImport->header()->setSortIndicator(0, Qt::AscendingOrder);
}

void TfmMain::FillList() {
  const bool syncing = FSyncing;
  FSyncing = true;
  lvImport->setUpdatesEnabled(false);
  lvImport->clear();
  const auto& rows = FSession->Review().Rows();
  // Items get their text, row index and check state before they join the tree, so filling them
  // raises no itemChanged, and the tree takes them in one batch instead of being updated for each
  // row.
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  const QStringList& right = TParsedTransactionView::RightColumns();
  const QStringList& header = TParsedTransactionView::Header();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto* item = new TReviewItem(rows[i].T, rows[i].Cells);
    // The index into Review().Rows() travels with the item. It holds only until the rows are built
    // anew, so any rebuild has to be followed by FillList.
    item->setData(0, kRowRole, static_cast<int>(i));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, rows[i].Checked ? Qt::Checked : Qt::Unchecked);
    for (int c = 0; c < header.size(); ++c) {
      if (right.contains(header[c])) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    items.append(item);
  }
  lvImport->addTopLevelItems(items);
  if (!items.isEmpty()) {
    FitListColumns();
  } else {
    FNaturalColumnWidths.clear();
  }
  lvImport->setUpdatesEnabled(true);
  // Replaces the count that LoadProgress wrote into the tab's title during a load.
  pcMain->setTabText(0, sTransactions);
  FSyncing = syncing;
}

void TfmMain::ShowProgress() {
  // A long load names the row it has reached, in the help panel and the status bar, and
  // lets the window repaint; user input waits until the load is done.
  if (!FSession->HelpText().isEmpty()) {
    laHelpHint->setText(FSession->HelpText());
    statusBar()->showMessage(FSession->HelpText());
  }
  // Timers and queued calls still run here in the middle of a load, among them a LoadFiles queued
  // by a drop, so code that can be reached this way has to test Busy() before it touches the
  // session.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfmMain::FillSourceViews() {
  meFileSource->setPlainText(FSession->SourceLines().join(u'\n'));
  CSVView->setUpdatesEnabled(false);
  // With sorting on, Qt would move a row as soon as its cell in the sorted column was set, and the
  // remaining cells would land in another row. It is turned on again once the table is full.
  CSVView->setSortingEnabled(false);
  CSVView->clear();
  const QStringList& header = FSession->SourceHeader();
  const auto& rows = FSession->SourceRows();
  int columns = static_cast<int>(header.size());
  // Rows can be longer than the header. With 5 titles and a row of 7 cells the table gets 7
  // columns, and the last two show Qt's own column numbers.
  for (const QStringList& r : rows) columns = std::max(columns, static_cast<int>(r.size()));
  CSVView->setColumnCount(columns);
  CSVView->setHorizontalHeaderLabels(header);
  CSVView->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < rows[static_cast<std::size_t>(r)].size(); ++c)
      CSVView->setItem(r, c, new QTableWidgetItem(rows[static_cast<std::size_t>(r)][c]));
  }
  CSVView->setSortingEnabled(true);
  if (!rows.empty()) {
    // Limits how many rows Qt measures for the widths, so a very long file does not hold up the
    // window. It has to be set before the resize that uses it.
    CSVView->horizontalHeader()->setResizeContentsPrecision(2000);
    CSVView->resizeColumnsToContents();
  }
  CSVView->setUpdatesEnabled(true);
}

void TfmMain::UpdateAccountMappingRows() {
  // Deleting a group also deletes the two boxes inside it and with them their connections, so no
  // handler of an old row can fire afterwards.
  for (QWidget* w : FAccountMappingLayouts) delete w;
  FAccountMappingLayouts.clear();
  // The label was in the deleted list too, so this pointer must not survive the early return for
  // an empty mapping.
  AccountMappingLabel = nullptr;
  const auto& rows = FSession->Mapping().Rows();
  if (rows.empty()) return;
  AccountMappingLabel = new QLabel(sMapAccounts);
  AccountMappingLabel->setObjectName(QStringLiteral("AccountMappingLabel"));
  FAccountMappingBox->addWidget(AccountMappingLabel);
  FAccountMappingLayouts.push_back(AccountMappingLabel);
  for (std::size_t n = 0; n < rows.size(); ++n) {
    auto* group = Named(new QGroupBox(AccountMappingTitle(rows[n].Label)), "grAccountMapping");
    group->setProperty("accountLabel", rows[n].Label);
    auto* id = new QComboBox(group);
    id->setEditable(true);
    id->addItems(FSession->Mapping().MemorizedAccounts());
    // Filling an empty box makes Qt select its first entry, here a remembered id. Setting the text
    // afterwards replaces that with the row's own proposal, even when the proposal is empty.
    id->setCurrentText(rows[n].AccountID);
    // The handlers below read this number back to name the edited row, so it has to equal the
    // position in Rows().
    id->setProperty("tag", static_cast<int>(n));
    auto* type = new QComboBox(group);
    type->addItems(TAccountMapping::AccountTypes());
    type->setMaxVisibleItems(10);
    type->setCurrentIndex(rows[n].TypeIndex);
    type->setProperty("tag", static_cast<int>(n));
    auto* l = new QVBoxLayout(group);
    l->setContentsMargins(6, 2, 2, 2);
    l->addWidget(Row(group, {NamedLabel(sMapAccountID, "laMapAccountID", group), id}));
    l->addWidget(Row(group, {NamedLabel(sMapAccountType, "laMapAccountType", group), type}));
    // Handlers are attached after the proposals are in, so they are not taken as the user's.
    connect(id, &QComboBox::currentTextChanged, this, [this, id](const QString& text) {
      FSession->Mapping().AccountIDChanged(id->property("tag").toInt(), text);
      WriteChangedSettings();
    });
    connect(type, &QComboBox::currentTextChanged, this, [this, type](const QString& text) {
      FSession->Mapping().AccountTypeChanged(type->property("tag").toInt(), text);
      WriteChangedSettings();
    });
    FAccountMappingBox->addWidget(group);
    FAccountMappingLayouts.push_back(group);
  }
  // The rows may need more width than the column had: it never scrolls sideways.
  FitSideColumn(paOutputBox);
  ArrangeColumns();
}

void TfmMain::UpdateProfileList() {
  // Clearing and refilling the box changes its current index, which would otherwise run
  // ReloadFromOptions and read the files again.
  const QSignalBlocker block(cbProfiles);
  const QStringList items = FSession->ProfileItems();
  if (!items.isEmpty()) {
    cbProfiles->clear();
    cbProfiles->addItems(items);
  }
  const TMainOptions& o = FSession->Options;
  // A stored profile that is not in the list gives -1 from findText, and max turns that into the
  // first entry.
  cbProfiles->setCurrentIndex(o.ProfileName.isEmpty() ? 0 : std::max(0, cbProfiles->findText(o.ProfileName)));
}

void TfmMain::UpdateAvailableControls() { btReviewMapping->setEnabled(!FSession->LoadList().isEmpty()); }

void TfmMain::ShowSession() {
  // Everything below draws from the session as the load left it, so this has to run after the load
  // and outside its TLoading scope, with the controls brought in line with the options first.
  ControlsFromOptions();
  FillList();
  FillSourceViews();
  UpdateAccountMappingRows();
  UpdateAvailableControls();
  // A workbook that cannot be opened is answered with the advice to paste its rows: the
  // button the advice names is there from then on.
  if (FSession->OffersPaste()) btPasteFromClipboard->show();
  if (!FSession->HelpText().isEmpty()) SetHint(FSession->HelpText(), true);
  // Takes away the row messages ShowProgress left in the status bar; the help panel keeps the
  // session's final text.
  statusBar()->clearMessage();
  ShowTransactionCount();
  // Every load shows the page its outcome asks for, whatever an earlier load left showing.
  if (!FSession->LoadList().isEmpty() || !FSession->LoadedFiles().isEmpty()) {
    if (FSession->ShowSourcePage()) {
      pcMain->setCurrentWidget(tsSource);
      pcSource->setCurrentWidget(tsSourceRawView);
    } else {
      // The inner page is set even though the grid is in front, so the table is what the user
      // finds on turning to the source tab.
      pcMain->setCurrentWidget(tsGrid);
      pcSource->setCurrentWidget(tsSourceTableView);
    }
  }
}

void TfmMain::ShowTransactionCount() {
  if (laStatusCount) laStatusCount->setText(FSession ? CheckedCountText(FSession->Review().Rows()) : QString());
}

// --- events ----------------------------------------------------------------------------------

void TfmMain::btReadFileClick() {
  if (Busy()) return;
  OptionsFromControls();
  const TFileDialogOptions dialog = StatementOpenDialog(FSession->FileName, FValues.LoadPath);
  QStringList files;
  // Cancelling the dialog leaves the loaded files and the list as they were.
  if (!FileDialogService().OpenFiles(dialog, files) || files.isEmpty()) return;
  LoadFiles(files);
}

void TfmMain::LoadFiles(const QStringList& files) {
  // Busy() is tested here as well because a drop reaches this method through the event queue,
  // possibly while another load is under way; the dropped files are then ignored.
  if (Busy() || files.isEmpty()) return;
  OptionsFromControls();
  {
    const TLoading loading(*this);
    FSession->LoadSelection(files, [this](const QString& f) {
      edFileName->setText(f);
      // Lets the name of the file now being read appear before the reading goes on. Clicks and
      // keys stay queued until later.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
  }
  ShowSession();
}

// A depth is counted instead of a flag being set, and Qt stacks override cursors in the same way,
// so when one load runs inside another the end of the inner one leaves the window busy and the
// wait cursor up.
TfmMain::TLoading::TLoading(TfmMain& window) : FWindow(window) {
  ++FWindow.FBusyDepth;
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Being a destructor, this also runs on an early return or an exception, so the counter and the
// cursor cannot be left behind.
TfmMain::TLoading::~TLoading() {
  QApplication::restoreOverrideCursor();
  --FWindow.FBusyDepth;
}

void TfmMain::edFileNameReturn() {
  if (Busy()) return;
  OptionsFromControls();
  bool loaded = false;
  {
    const TLoading loading(*this);
    loaded = LoadTypedFile(*FSession);
  }
  if (loaded) {
    ShowSession();
  } else {
    // Text that led to no load opens the file dialog instead. The TLoading scope has to be closed
    // by now, since btReadFileClick returns at once while the window is busy.
    btReadFileClick();
  }
}

void TfmMain::btSaveClick() {
  if (Busy()) return;
  // The lookup comes before the options are read, so that an id chosen there is part of this
  // conversion. If the user gives up the lookup, the conversion goes on with the box as it is.
  if (Trim(edINTUBID->currentText()).isEmpty()) btLookUpINTUBIDClick();
  OptionsFromControls();
  FSession->Convert();
  // The rows are built again so that their id boxes offer the ids the mapping remembers after the
  // conversion, and the settings are written after that.
  UpdateAccountMappingRows();
  WriteChangedSettings();
  // What was written stays in the status bar and the help panel until the next load.
  if (!FSession->ConvertText().isEmpty()) {
    statusBar()->showMessage(FSession->ConvertText());
    SetHint(FSession->ConvertText(), true);
  }
}

void TfmMain::ApplicationEvents1Idle() {
  if (!FFirstTime) return;
  // Cleared before anything is shown, because a dialog runs its own event loop and could bring
  // this call round again.
  FFirstTime = false;
  if (FFirstTimeRun && HasDisplay()) TConverterFirstNotice::Show(this);
  // A file name already in the box, for instance from the command line, makes the opening dialog
  // needless.
  if (Trim(edFileName->text()).isEmpty()) btReadFileClick();
}

void TfmMain::btSetUSINTUBIDClick() {
  // The controls are read first so that the defaults change only their own options; writing the
  // options back would otherwise undo whatever the user had just entered elsewhere.
  OptionsFromControls();
  ApplyUSDefaults(FSession->Options);
  ControlsFromOptions();
}

void TfmMain::btSetCanadaINTUBIDClick() {
  OptionsFromControls();
  ApplyCanadaDefaults(FSession->Options);
  ControlsFromOptions();
}

void TfmMain::btLookUpINTUBIDClick() {
  QStringList searched;
  // The folder the user once named may now hold a whole disk: the search runs beside the
  // window, bounded, and the user can stop it.
  QString path = TfmFiDir::FindDirectoryFileInBackground(FValues.FiDirFolder, &searched, this);
  if (path.isEmpty()) {
    // No accounting program's directory here: say where it was looked for, and let the
    // user name the file, whose folder is then searched first next time.
    if (ShowMessageBox(NoBankDirectoryText(sNoBankDirectory, searched), MB_YESNO | MB_ICONINFORMATION) != IDYES)
      return;
    QStringList files;
    if (!FileDialogService().OpenFiles(FiDirOpenDialog(FValues.FiDirFolder), files) || files.isEmpty()) return;
    path = files.first();
    // Kept even if no bank is chosen below, so the user does not have to find the file a second
    // time.
    FValues.FiDirFolder = ExtractFilePath(path);
  }
  const TINTUBID r = TfmFiDir::SelectBankID(path);
  // Without a choice the box and the options keep the previous id.
  if (r.id.isEmpty()) return;
  edINTUBID->setCurrentText(r.id);
  edINTUBID->setToolTip(r.supports.isEmpty() ? kDefaultINTUBIDSupports : r.supports);
  OptionsFromControls();
}

void TfmMain::btReviewMappingClick() {
  if (Busy() || FSession->LoadList().isEmpty()) return;
  OptionsFromControls();
  QString name = FSession->CurrentProfileName();
  if (name.isEmpty()) name = FSession->NewMappingName();
  // The dialog works on a copy, so the readers' profile is untouched when the user cancels or the
  // profile cannot be kept.
  TCSVConfig conf = FSession->Readers().Profile();
  if (!TfmCSVMapper::DoCSVMapping(FSession->SourceLines(), conf, name, this) || name.isEmpty()) return;
  if (!KeepMappingProfile(*FSession, AppStorage(), name, conf)) return;
  // The list is refreshed before the reload, so a newly named profile is already in the box. Its
  // signals are blocked meanwhile, which leaves the reload below as the only one.
  UpdateProfileList();
  {
    const TLoading loading(*this);
    FSession->ReloadCSVFile();
  }
  ShowSession();
}

void TfmMain::btPasteFromClipboardClick() {
  if (Busy()) return;
  const QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty()) {
    ShowMessageBox(sClipboardEmpty, MB_ICONINFORMATION);
    return;
  }
  OptionsFromControls();
  {
    const TLoading loading(*this);
    LoadPastedText(*FSession, text);
  }
  // Pasted text belongs to no file, so the name of an earlier one must not stay in the box.
  edFileName->clear();
  ShowSession();
}

void TfmMain::AddMappingRow(QTableWidget* table) {
  const bool syncing = FSyncing;
  FSyncing = true;
  // The new rule goes below the current row, or at the end when there is none: row 2 current gives
  // row 3, and an empty table gives row 0.
  const int r = table->currentRow() < 0 ? table->rowCount() : table->currentRow() + 1;
  table->insertRow(r);
  table->setItem(r, 0, new QTableWidgetItem);
  table->setItem(r, 1, new QTableWidgetItem);
  // The handlers have to be live again before the editor opens, otherwise the key the user types
  // would be neither checked nor read.
  FSyncing = syncing;
  table->setCurrentCell(r, 0);
  table->editItem(table->item(r, 0));
}

// A tag of 0 checks the selected rows, 1 unchecks them and 2 changes their sign. The review row is
// changed first and RefreshItem then copies it into the item, so the list never gets ahead of the
// session.
void TfmMain::SelectedCheckClick(int tag) {
  if (Busy()) return;
  OptionsFromControls();
  // Rows are changed in place, so the selection stays for the next command.
  for (QTreeWidgetItem* item : lvImport->selectedItems()) {
    const int row = item->data(0, kRowRole).toInt();
    if (tag == 0 || tag == 1) {
      FSession->Review().SetChecked(row, tag == 0);
    } else if (tag == 2) {
      FSession->Review().ChangeSign(row, FSession->Options);
    }
    RefreshItem(item);
  }
  ShowTransactionCount();
}

void TfmMain::ToggleSelectedChecks() {
  const QList<QTreeWidgetItem*> selected = lvImport->selectedItems();
  if (selected.isEmpty()) return;
  // A mixed selection is checked as a whole first: with 2 of 3 rows checked, Space checks all 3,
  // and the next Space unchecks them.
  const bool allChecked = std::all_of(selected.begin(), selected.end(),
                                      [](QTreeWidgetItem* i) { return i->checkState(0) == Qt::Checked; });
  SelectedCheckClick(allChecked ? 1 : 0);
}

void TfmMain::RefreshItem(QTreeWidgetItem* item) {
  const int row = item->data(0, kRowRole).toInt();
  const auto& rows = FSession->Review().Rows();
  // An item whose index no longer fits the review rows is left alone instead of being read past
  // their end.
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  const bool syncing = FSyncing;
  // Setting texts and the check state raises itemChanged, which would otherwise send the value
  // just read back to the session.
  FSyncing = true;
  const TReviewRow& r = rows[static_cast<std::size_t>(row)];
  for (int c = 0; c < r.Cells.size() && c < item->columnCount(); ++c) item->setText(c, r.Cells[c]);
  item->setCheckState(0, r.Checked ? Qt::Checked : Qt::Unchecked);
  FSyncing = syncing;
}

void TfmMain::ReloadFromOptions() {
  if (Busy() || FSyncing) return;
  OptionsFromControls();
  {
    const TLoading loading(*this);
    FSession->ReloadFile();
  }
  ShowSession();
}

void TfmMain::RebuildFromOptions() {
  if (Busy() || FSyncing) return;
  OptionsFromControls();
  // No file is read here: the session's view is rebuilt, and the list is refilled only when
  // ApplyViewDecimals returns true. The source views and the account rows stay as they are.
  if (ApplyViewDecimals(*FSession)) FillList();
}

void TfmMain::ShowDatesChange() {
  if (Busy() || FSyncing) return;
  OptionsFromControls();
  // Only the way dates are shown changes, so the list is refilled without a load.
  ApplyViewDates(*FSession);
  FillList();
}

void TfmMain::edYearChange() {
  if (Busy() || FSyncing) return;
  OptionsFromControls();
  {
    const TLoading loading(*this);
    FSession->SetYear(edYear->value());
  }
  ShowSession();
}

void TfmMain::ckNoBodyDetectionClick() {
  if (Busy() || FSyncing) return;
  OptionsFromControls();
  // With nothing loaded the option is just kept for the next load.
  if (FSession->LoadedFiles().isEmpty()) return;
  {
    const TLoading loading(*this);
    FSession->ReloadLoadedFiles();
  }
  ShowSession();
}

void TfmMain::closeEvent(QCloseEvent* event) {
  // A settings file that cannot be written is reported by the store; the window still closes.
  WriteSettings();
  QMainWindow::closeEvent(event);
}

namespace {

// The local files a drag from a file manager carries, in its order; none for text or
// addresses.
QStringList DroppedFiles(const QMimeData* mime) {
  QStringList files;
  if (!mime || !mime->hasUrls()) return files;
  for (const QUrl& url : mime->urls()) {
    // A mixed drag keeps its local files and leaves out web addresses, so it is refused only when
    // no local file remains.
    if (url.isLocalFile()) files.append(QDir::toNativeSeparators(url.toLocalFile()));
  }
  return files;
}

}  // namespace

// Serves both the window's own drag handlers and the file-name box through eventFilter. True means
// the event was taken; on false the caller passes it on to the default handling, which is how
// dragged text still reaches the box.
bool TfmMain::DropEvent(QEvent* event) {
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    // QDragEnterEvent derives from QDragMoveEvent, so one cast fits both kinds.
    auto* drag = static_cast<QDragMoveEvent*>(event);
    if (DroppedFiles(drag->mimeData()).isEmpty() || Busy()) return false;
    drag->acceptProposedAction();
    return true;
  }
  if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    const QStringList files = DroppedFiles(drop->mimeData());
    if (files.isEmpty()) return false;
    drop->acceptProposedAction();
    // The drag's source waits for the drop to end: the files load once it has.
    QMetaObject::invokeMethod(this, [this, files] { LoadFiles(files); }, Qt::QueuedConnection);
    return true;
  }
  return false;
}

void TfmMain::dragEnterEvent(QDragEnterEvent* event) {
  if (!DropEvent(event)) QMainWindow::dragEnterEvent(event);
}

void TfmMain::dragMoveEvent(QDragMoveEvent* event) {
  if (!DropEvent(event)) QMainWindow::dragMoveEvent(event);
}

void TfmMain::dropEvent(QDropEvent* event) {
  if (!DropEvent(event)) QMainWindow::dropEvent(event);
}

// Once the constructor has installed this filter on the application it sees the events of every
// object, so the branches test watched or the widget's window before acting. Returning true
// swallows the event.
bool TfmMain::eventFilter(QObject* watched, QEvent* event) {
  // The file-name box takes dropped text itself; dropped files load as Browse loads them.
  if (watched == edFileName && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
                                event->type() == QEvent::Drop)) {
    if (DropEvent(event)) return true;
  }
  // A wheel turn over the year box must not change the year: that reloads the files.
  if (watched == edYear && event->type() == QEvent::Wheel) return true;
  if (lvImport && watched == lvImport->viewport() && event->type() == QEvent::Resize) FitListToViewport();
  if (watched == FMappingSplit && event->type() == QEvent::Show) FMappingHeightsShown = true;
  // Space checks or unchecks every selected row, not only the current one.
  if (watched == lvImport && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
    // The event is swallowed afterwards, since Qt's own answer to Space would toggle the current
    // row once more and undo the change there.
    ToggleSelectedChecks();
    return true;
  }
  if (event->type() == QEvent::ToolTip) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w->window() == this) return ShowHintOf(w, event);
  }
  if (event->type() == QEvent::KeyPress) {
    for (QTableWidget* t : {PayeeMapping, PayeeCategoryMapping, CategoryMapping}) {
      if (watched != t) continue;
      const int key = static_cast<QKeyEvent*>(event)->key();
      // Insert adds a rule anywhere, Down Arrow on the last row (or in an empty table) one
      // at the end, so a rule can be written before any load.
      if (key == Qt::Key_Insert ||
          (key == Qt::Key_Down && (t->rowCount() == 0 || t->currentRow() == t->rowCount() - 1))) {
        // Makes the last row current so that AddMappingRow inserts below it: of 3 rows, row 2
        // becomes current and the new one is row 3. In an empty table the index is -1, no cell
        // becomes current, and the row is added as row 0.
        if (key == Qt::Key_Down) t->setCurrentCell(t->rowCount() - 1, 0);
        AddMappingRow(t);
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}
