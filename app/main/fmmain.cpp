#include "app/main/fmmain.h"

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
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <numeric>

namespace {

constexpr int kRowRole = Qt::UserRole + 1;
// The key a mapping table's key cell held before the user's edit.
constexpr int kPreviousKeyRole = Qt::UserRole + 2;

// A side column's width when nothing is cut, as its last fit measured it.
int NaturalWidth(const QScrollArea* scroll) { return scroll ? scroll->property("naturalWidth").toInt() : 0; }

template <typename T>
T* Named(T* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* w = new QWidget(parent);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  for (QWidget* c : widgets) l->addWidget(c);
  return w;
}

void SelectText(QComboBox* box, const QString& text) {
  const int i = box->findText(text, Qt::MatchFixedString);
  if (i >= 0) box->setCurrentIndex(i);
}

// Review rows sort by the numeric value of date and amount columns, by text otherwise.
class TReviewItem : public QTreeWidgetItem {
 public:
  TReviewItem(TParsedTransaction* t, const QStringList& cells) : QTreeWidgetItem(cells), T(t) {}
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
  TParsedTransaction* T;
};

}  // namespace

QStringList TfmMain::PDFLibraryFiles() { return PDFLibraryModuleFiles(); }

bool TfmMain::isCommandLineQuiet(const QStringList& args) {
  return TCommandLine::IsCommandLineQuiet(args, SetupModeFailed);
}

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
  if (FCommandLine.Converted || isCommandLineQuiet(setup.Arguments)) return;
  ReadGeometry();
  if (!FSession->FileName.isEmpty()) edFileName->setText(FSession->FileName);
  ShowSession();
  if (FSession->HelpText().isEmpty()) SetHint(QString(), false);
  // The hint of every control of the window, shown on the control and in the help panel.
  qApp->installEventFilter(this);
  FFirstTime = true;
  FSettingsLive = true;
}

TfmMain::~TfmMain() {
  Translator().RemoveForm(this);
  TfmFiDir::FreeInstance();
}

QSize TfmMain::DesignedSize(const QRect& available) const {
  const auto* input = findChild<QScrollArea*>(QStringLiteral("paInputBox"));
  const int sides = NaturalWidth(input) + NaturalWidth(paOutputBox);
  const int columns = std::max(input->widget()->sizeHint().height(), paOutputBox->widget()->sizeHint().height());
  const int chrome = menuBar()->sizeHint().height() + statusBar()->sizeHint().height() +
                     edFileName->sizeHint().height() + 40;
  return DesignedWindowSize(sides, columns, chrome, available.size());
}

void TfmMain::ReadGeometry() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  QList<QRect> screens;
  for (const QScreen* sc : QGuiApplication::screens()) screens.append(sc->availableGeometry());
  const TWindowPlace place = TWindowSettings::ReadPlace(AppStorage(), available, DesignedSize(available), screens);
  resize(place.Frame.size());
  move(place.Frame.topLeft());
  if (place.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
  if (place.InputWidth > 0 && place.OutputWidth > 0) {
    // The widths the user gave the side columns come back once the window has its width.
    FRestoredSideWidths = {place.InputWidth, place.OutputWidth};
    FUserMovedSplit = true;
  }
  FStoredMappingHeights = place.MappingSizes;
  if (!place.MappingSizes.isEmpty()) FMappingSplit->setSizes(place.MappingSizes);
  // The heights the mapping page shows become the ones to keep once it has been laid out.
  FMappingSplit->installEventFilter(this);
}

// --- layout -------------------------------------------------------------------------------

namespace {

QLabel* NamedLabel(const QString& text, const char* name, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  if (name) l->setObjectName(QString::fromLatin1(name));
  return l;
}

QFormLayout* Form(QWidget* w) {
  auto* f = new QFormLayout(w);
  f->setContentsMargins(0, 2, 0, 2);
  f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  f->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // On a narrow column a label goes above its field instead of cutting either.
  f->setRowWrapPolicy(QFormLayout::WrapLongRows);
  return f;
}

// The narrowest a side column becomes; past that it scrolls.
constexpr int kMinSideWidth = 150;   // pixels
// The narrowest the payee and memo columns of the list become to make room.
constexpr int kMinTextColumnWidth = 90;  // pixels

// A side column: as wide as its widest control when there is room, else narrower and
// scrolled, so it never widens the window.
QScrollArea* SideColumn(QWidget* box, QScrollArea* scroll = nullptr) {
  if (!scroll) scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  // Every control is reachable without scrolling sideways: the column is never narrower
  // than its controls at their narrowest (captions wrapped, labels above their fields).
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(box);
  return scroll;
}

void FitSideColumn(QScrollArea* scroll) {
  QWidget* box = scroll->widget();
  // Captions may have changed since the last fit (another language): every layout of the
  // column and every control in it are measured again.
  for (QLayout* l : box->findChildren<QLayout*>()) l->invalidate();
  for (QWidget* w : box->findChildren<QWidget*>()) w->updateGeometry();
  if (box->layout()) box->layout()->activate();
  box->adjustSize();
  const int w = box->minimumSizeHint().width();
  scroll->setProperty("naturalWidth", std::max(w, box->sizeHint().width()) +
                                          scroll->verticalScrollBar()->sizeHint().width());
  // A few pixels over the measured least: a form that wraps its rows rounds its columns.
  constexpr int kSlack = 8;  // pixels
  scroll->setMinimumWidth(std::max(kMinSideWidth, w + scroll->verticalScrollBar()->sizeHint().width() + kSlack));
}

}  // namespace

void TfmMain::BuildControls() {
  auto* central = new QWidget(this);
  auto* top = new QVBoxLayout(central);
  top->setContentsMargins(6, 6, 6, 6);
  edFileName = Named(new QLineEdit(central), "edFileName");
  edFileName->setPlaceholderText(sFileNamePlaceholder);
  btReadFile = Named(new QPushButton(QStringLiteral("Browse"), central), "btReadFile");
  btPasteFromClipboard = Named(new QPushButton(QStringLiteral("Paste"), central), "btPasteFromClipboard");
  btPasteFromClipboard->hide();
  top->addWidget(Row(central, {edFileName, btReadFile, btPasteFromClipboard}));
  auto* split = new QSplitter(central);
  split->setObjectName(QStringLiteral("MainSplit"));
  FMainSplit = split;
  // A width the user gives the columns stays theirs.
  connect(split, &QSplitter::splitterMoved, this, [this] { FUserMovedSplit = true; });
  auto* left = BuildLeftColumn();
  split->addWidget(left);
  split->addWidget(BuildCentre());
  split->addWidget(BuildRightColumn());
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  split->setStretchFactor(2, 0);
  for (int i = 0; i < 3; ++i) split->setCollapsible(i, false);
  top->addWidget(split, 1);
  setCentralWidget(central);
  BuildMenu();
  statusBar()->setSizeGripEnabled(true);
  laStatusCount = Named(new QLabel(statusBar()), "laStatusCount");
  statusBar()->addPermanentWidget(laStatusCount);
  btReadFile->setFocus();
}

QWidget* TfmMain::BuildLeftColumn() {
  auto* box = new QWidget;
  auto* l = new QVBoxLayout(box);
  l->setContentsMargins(4, 0, 4, 0);

  paCSVMapping = Named(new QWidget(box), "paCSVMapping");
  cbProfiles = Named(new QComboBox(paCSVMapping), "cbProfiles");
  cbProfiles->addItem(AutoProfileItem());
  cbProfiles->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbProfiles->setMinimumContentsLength(12);
  btReviewMapping = Named(new QPushButton(QStringLiteral("Review Mapping"), paCSVMapping), "btReviewMapping");
  btReviewMapping->setEnabled(false);
  auto* ml = new QVBoxLayout(paCSVMapping);
  ml->setContentsMargins(0, 0, 0, 0);
  ml->addWidget(cbProfiles);
  ml->addWidget(btReviewMapping);
  l->addWidget(paCSVMapping);

  paInputDateFormat = Named(new QWidget(box), "paInputDateFormat");
  cbInputDateFormat = Named(new QComboBox(paInputDateFormat), "cbInputDateFormat");
  cbInputDateFormat->addItems(InputDateFormatItems());
  cbInputDateFormat->setToolTip(QStringLiteral("Input date format"));
  edYear = Named(new QSpinBox(paInputDateFormat), "edYear");
  auto* dl = Form(paInputDateFormat);
  dl->addRow(NamedLabel(QStringLiteral("Input Dates:"), "laCSVDateFormat", paInputDateFormat),
             cbInputDateFormat);
  dl->addRow(NamedLabel(QStringLiteral("Set year if missing:"), "laDefaultYear", paInputDateFormat), edYear);
  l->addWidget(paInputDateFormat);

  paPDFParser = Named(new QWidget(box), "paPDFParser");
  PDFLibrary = Named(new QComboBox(paPDFParser), "PDFLibrary");
  PDFLibrary->addItems(PDFLibraryDisplayNames());
  PDFLibrary->setToolTip(QStringLiteral("Try another library if selected is not extracting correctly"));
  PDFPassword = Named(new QLineEdit(paPDFParser), "PDFPassword");
  PDFPassword->setEchoMode(QLineEdit::Password);
  auto* pl = Form(paPDFParser);
  pl->addRow(NamedLabel(QStringLiteral("PDF Library:"), "laPDFLibrary", paPDFParser), PDFLibrary);
  pl->addRow(NamedLabel(QStringLiteral("PDF Password:"), "laPDFPassword", paPDFParser), PDFPassword);
  l->addWidget(paPDFParser);

  paCSVInput = Named(new QWidget(box), "paCSVInput");
  InputEncoding = Named(new QComboBox(paCSVInput), "InputEncoding");
  InputEncoding->addItems(InputEncodingItems());
  rgCreditCardSwitch =
      Named(new QGroupBox(QStringLiteral("Charges/Withdrawals"), paCSVInput), "rgCreditCardSwitch");
  rbChargesNegative =
      Named(new TWrapRadioButton(QStringLiteral("Negative"), rgCreditCardSwitch), "rbChargesNegative");
  rbChargesPositive =
      Named(new TWrapRadioButton(QStringLiteral("Positive"), rgCreditCardSwitch), "rbChargesPositive");
  rbChargesNegative->setChecked(true);
  auto* cl = new QHBoxLayout(rgCreditCardSwitch);
  cl->addWidget(rbChargesNegative);
  cl->addWidget(rbChargesPositive);
  cl->addStretch(1);
  ckNoBodyDetection = Named(new TWrapCheckBox(QStringLiteral("Parse as is"), paCSVInput), "ckNoBodyDetection");
  rgFieldSeparator = Named(new QGroupBox(QStringLiteral("Field separator"), paCSVInput), "rgFieldSeparator");
  auto* fl = new QGridLayout(rgFieldSeparator);
  int n = 0;
  const std::pair<const char*, const char*> separators[] = {{"Auto Detect", "rbSeparatorAuto"},
                                                            {"Comma (,)", "rbSeparatorComma"},
                                                            {"Semicolon (;)", "rbSeparatorSemicolon"},
                                                            {"Tab", "rbSeparatorTab"}};
  for (const auto& [text, name] : separators) {
    auto* rb = Named(new TWrapRadioButton(QString::fromLatin1(text), rgFieldSeparator), name);
    fl->addWidget(rb, n / 2, n % 2);
    if (n == 0) rb->setChecked(true);
    ++n;
    // The separator is always detected; the choice only reloads.
    connect(rb, &QRadioButton::clicked, this, [this] { ReloadFromOptions(); });
  }
  auto* il = new QVBoxLayout(paCSVInput);
  il->setContentsMargins(0, 0, 0, 0);
  auto* el = new QFormLayout;
  el->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  el->setRowWrapPolicy(QFormLayout::WrapLongRows);
  el->addRow(NamedLabel(QStringLiteral("Input encoding:"), "laInputEncoding", paCSVInput), InputEncoding);
  il->addLayout(el);
  il->addWidget(rgCreditCardSwitch);
  il->addWidget(ckNoBodyDetection);
  il->addWidget(rgFieldSeparator);
  l->addWidget(paCSVInput);

  paSwitchPayeeMemo = Named(new QWidget(box), "paSwitchPayeeMemo");
  SwitchPayeeMemo =
      Named(new TWrapCheckBox(QStringLiteral("Switch Payee and Memo"), paSwitchPayeeMemo), "SwitchPayeeMemo");
  auto* sl = new QVBoxLayout(paSwitchPayeeMemo);
  sl->setContentsMargins(0, 0, 0, 0);
  sl->addWidget(SwitchPayeeMemo);
  l->addWidget(paSwitchPayeeMemo);

  paHelp = Named(new QWidget(box), "paHelp");
  laHelpHint = Named(new QLabel(paHelp), "laHelpHint");
  laHelpHint->setWordWrap(true);
  laHelpHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  laHelpHint->setFrameShape(QFrame::StyledPanel);
  laHelpHint->setMargin(4);
  // The help text wraps to the column's width instead of widening it.
  laHelpHint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  laHelpHint->setMinimumHeight(laHelpHint->fontMetrics().lineSpacing() * 5);
  btHint = Named(new QPushButton(QStringLiteral("Help"), paHelp), "btHint");
  btHint->hide();
  auto* hl = new QVBoxLayout(paHelp);
  hl->setContentsMargins(0, 0, 0, 0);
  hl->addWidget(laHelpHint);
  hl->addWidget(btHint);
  l->addWidget(paHelp);
  l->addStretch(1);
  QScrollArea* scroll = SideColumn(box);
  scroll->setObjectName(QStringLiteral("paInputBox"));
  FitSideColumn(scroll);
  return scroll;
}

QWidget* TfmMain::BuildCentre() {
  pcMain = Named(new QTabWidget, "pcMain");
  tsGrid = Named(new QWidget, "tsGrid");
  lvImport = Named(new QTreeWidget(tsGrid), "lvImport");
  lvImport->setRootIsDecorated(false);
  lvImport->setUniformRowHeights(true);
  lvImport->setAlternatingRowColors(true);
  lvImport->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lvImport->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvImport->setSortingEnabled(false);
  lvImport->header()->setSectionsClickable(true);
  lvImport->header()->setStretchLastSection(false);
  SelectedPanel = Named(new QWidget(tsGrid), "SelectedPanel");
  SelectedCheck = Named(new QPushButton(QStringLiteral("Check"), SelectedPanel), "SelectedCheck");
  SelectedUncheck = Named(new QPushButton(QStringLiteral("Uncheck"), SelectedPanel), "SelectedUncheck");
  SelectedChangeSign =
      Named(new QPushButton(QStringLiteral("Change + / -"), SelectedPanel), "SelectedChangeSign");
  auto* sl = new QHBoxLayout(SelectedPanel);
  sl->setContentsMargins(0, 0, 0, 0);
  sl->addWidget(NamedLabel(QStringLiteral("Selected:"), "laSelected", SelectedPanel));
  sl->addWidget(SelectedCheck);
  sl->addWidget(SelectedUncheck);
  sl->addWidget(SelectedChangeSign);
  sl->addStretch(1);
  // Always there, so its commands can be found; usable while rows are selected.
  SelectedPanel->setEnabled(false);
  lvImport->setContextMenuPolicy(Qt::CustomContextMenu);
  lvImport->installEventFilter(this);
  lvImport->viewport()->installEventFilter(this);
  ShowDates = Named(new QComboBox(tsGrid), "ShowDates");
  ShowDates->addItems(ShowDatesItems());
  ShowDates->setToolTip(QStringLiteral("Show date format"));
  btSave = Named(new QPushButton(QStringLiteral("Convert"), tsGrid), "btSave");
  btSave->setToolTip(QStringLiteral("Please click this button to convert \r\ndata you've just loaded"));
  btSave->setMinimumWidth(btSave->sizeHint().width() * 3 / 2);
  auto* gl = new QVBoxLayout(tsGrid);
  gl->addWidget(lvImport, 1);
  gl->addWidget(SelectedPanel);
  auto* bottom = new QWidget(tsGrid);
  auto* bl = new QHBoxLayout(bottom);
  bl->setContentsMargins(0, 0, 0, 0);
  bl->addWidget(NamedLabel(QStringLiteral("Show Dates:"), "laShowDates", bottom));
  bl->addWidget(ShowDates);
  bl->addStretch(1);
  bl->addWidget(btSave);
  gl->addWidget(bottom);
  pcMain->addTab(tsGrid, sTransactions);

  tsIssues = Named(new QWidget, "tsIssues");
  auto* issues = new QVBoxLayout(tsIssues);
  auto* issuesNote = new QLabel(QStringLiteral(
      "Any messages below indicate if the file you are trying to convert needs to be adjusted to convert "
      "successfully."));
  issuesNote->setWordWrap(true);
  issues->addWidget(issuesNote);
  auto* meIssues = Named(new QPlainTextEdit(tsIssues), "meIssues");
  meIssues->setReadOnly(true);
  issues->addWidget(meIssues);
  pcMain->addTab(tsIssues, QStringLiteral("Issues"));
  tsSource = Named(new QWidget, "tsSource");
  pcSource = Named(new QTabWidget(tsSource), "pcSource");
  tsSourceTableView = Named(new QWidget, "tsSourceTableView");
  CSVView = Named(new QTableWidget(tsSourceTableView), "CSVView");
  CSVView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  (new QVBoxLayout(tsSourceTableView))->addWidget(CSVView);
  tsSourceRawView = Named(new QWidget, "tsSourceRawView");
  meFileSource = Named(new QPlainTextEdit(tsSourceRawView), "meFileSource");
  meFileSource->setReadOnly(true);
  meFileSource->setLineWrapMode(QPlainTextEdit::NoWrap);
  (new QVBoxLayout(tsSourceRawView))->addWidget(meFileSource);
  pcSource->addTab(tsSourceTableView, QStringLiteral("Table View"));
  pcSource->addTab(tsSourceRawView, QStringLiteral("Raw View"));
  (new QVBoxLayout(tsSource))->addWidget(pcSource);
  pcMain->addTab(tsSource, QStringLiteral("Source"));
  tsLog = Named(new TLogPage, "tsLog");
  pcMain->addTab(tsLog, QStringLiteral("Log"));
  tsPayeeMapping = Named(new QWidget, "tsPayeeMapping");
  auto* ml = new QVBoxLayout(tsPayeeMapping);
  auto* note =
      Named(new QLabel(QStringLiteral("Press Insert or Down Arrow in a table to add a rule. Keys: Payee "
                                      "(replaces that part), Payee* (starts with), *Payee (ends with), "
                                      "*Payee* (contains)."),
                       tsPayeeMapping),
            "laMappingNote");
  note->setWordWrap(true);
  ml->addWidget(note);
  FMappingSplit = new QSplitter(Qt::Vertical, tsPayeeMapping);
  FMappingSplit->setObjectName(QStringLiteral("MappingSplit"));
  auto makeTable = [&](const char* name, const char* left, const char* right) {
    auto* t = Named(new QTableWidget(0, 2, FMappingSplit), name);
    t->setHorizontalHeaderLabels({QString::fromLatin1(left), QString::fromLatin1(right)});
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    t->verticalHeader()->hide();
    t->installEventFilter(this);
    FMappingSplit->addWidget(t);
    return t;
  };
  PayeeMapping = makeTable("PayeeMapping", "Input Payee", "Output Payee");
  PayeeCategoryMapping = makeTable("PayeeCategoryMapping", "Input Payee", "Output Category");
  CategoryMapping = makeTable("CategoryMapping", "Input Category", "Output Category");
  ml->addWidget(FMappingSplit, 1);
  pcMain->addTab(tsPayeeMapping, QStringLiteral("Payee and Category Mapping"));
  pcMain->setTabVisible(pcMain->indexOf(tsIssues), false);
  pcMain->setTabVisible(pcMain->indexOf(tsLog), false);
  return pcMain;
}

QWidget* TfmMain::BuildRightColumn() {
  paOutputBox = Named(new QScrollArea, "paOutputBox");
  auto* box = new QWidget;
  auto* l = new QVBoxLayout(box);
  l->setContentsMargins(4, 0, 4, 0);

  paINTUBID = Named(new QWidget(box), "paINTUBID");
  edINTUBID = Named(new QComboBox(paINTUBID), "edINTUBID");
  edINTUBID->setEditable(true);
  btLookUpINTUBID = Named(new QPushButton(QStringLiteral("Look up"), paINTUBID), "btLookUpINTUBID");
  btSetUSINTUBID = Named(new QPushButton(QStringLiteral("US"), paINTUBID), "btSetUSINTUBID");
  btSetCanadaINTUBID = Named(new QPushButton(QStringLiteral("Canada"), paINTUBID), "btSetCanadaINTUBID");
  auto* il = Form(paINTUBID);
  il->addRow(NamedLabel(QStringLiteral("INTU.BID:"), "laINTUBID", paINTUBID), edINTUBID);
  // Three buttons side by side would set the column's narrowest width in a long language.
  il->addRow(btLookUpINTUBID);
  il->addRow(Row(paINTUBID, {btSetUSINTUBID, btSetCanadaINTUBID}));
  l->addWidget(paINTUBID);

  grOutDecimals = Named(new QGroupBox(QStringLiteral("Decimals"), box), "grOutDecimals");
  rbOutDot = Named(new TWrapRadioButton(QStringLiteral("Dot"), grOutDecimals), "rbOutDot");
  rbOutComma = Named(new TWrapRadioButton(QStringLiteral("Comma"), grOutDecimals), "rbOutComma");
  rbOutDot->setChecked(true);
  edDecimalAmounts = Named(new QSpinBox(grOutDecimals), "edDecimalAmounts");
  edDecimalAmounts->setRange(0, 6);
  edDecimalAmounts->setValue(2);
  edDecimalShares = Named(new QSpinBox(grOutDecimals), "edDecimalShares");
  edDecimalShares->setRange(0, 10);
  edDecimalShares->setValue(6);
  auto* dl = new QGridLayout(grOutDecimals);
  dl->addWidget(rbOutDot, 0, 0);
  dl->addWidget(rbOutComma, 0, 1, 1, 2);
  dl->addWidget(NamedLabel(QStringLiteral("Amounts:"), "laAmountFormat", grOutDecimals), 1, 0);
  dl->addWidget(edDecimalAmounts, 1, 1);
  dl->addWidget(NamedLabel(QStringLiteral("Shares:"), "laSharesFormat", grOutDecimals), 2, 0);
  dl->addWidget(edDecimalShares, 2, 1);
  dl->setColumnStretch(2, 1);
  l->addWidget(grOutDecimals);

  paOutputOFX = Named(new QWidget(box), "paOutputOFX");
  edOFXCurrency = Named(new QComboBox(paOutputOFX), "edOFXCurrency");
  QStringList currencies;
  TAmountHelper::FillCurrencies(currencies);
  // The recogniser names the common currencies twice; a choice list shows each once.
  currencies.removeDuplicates();
  for (const QString& c : currencies) {
    edOFXCurrency->addItem(c + QStringLiteral(" - ") + TCurrencyList::GetDescription(c), c);
  }
  edOFXCurrency->setCurrentIndex(0);
  // The box shows the code; the list that drops down shows the descriptions in full.
  edOFXCurrency->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Wide enough for the code and some of its name; the list shows the names whole.
  edOFXCurrency->setMinimumContentsLength(8);
  edOFXCurrency->view()->setMinimumWidth(edOFXCurrency->view()->sizeHintForColumn(0) + 24);
  ForceCurrency = Named(new TWrapCheckBox(QStringLiteral("Force"), paOutputOFX), "ForceCurrency");
  OFXBalance = Named(new QLineEdit(QStringLiteral("0.00"), paOutputOFX), "OFXBalance");
  BankID = Named(new QComboBox(paOutputOFX), "BankID");
  BankID->setEditable(true);
  BankID->setToolTip(QStringLiteral("Try to enter bank id as 9 digits number (add leading zeros)"));
  BranchID = Named(new QComboBox(paOutputOFX), "BranchID");
  BranchID->setEditable(true);
  BranchID->setToolTip(QStringLiteral("Leave empty unless your software needs it"));
  cbOFXOutputEncoding = Named(new QComboBox(paOutputOFX), "cbOFXOutputEncoding");
  cbOFXOutputEncoding->addItems(OutputEncodingItems());
  ckDeterministicReference = Named(
      new TWrapCheckBox(QStringLiteral("Generate the reference from date, amount, payee, check"), paOutputOFX),
      "ckDeterministicReference");
  DuplicateMemoPayee =
      Named(new TWrapCheckBox(QStringLiteral("Get Memo from Name"), paOutputOFX), "DuplicateMemoPayee");
  DuplicateMemoPayee->setChecked(true);
  AllowEmptyName = Named(new TWrapCheckBox(QStringLiteral("Allow empty name"), paOutputOFX), "AllowEmptyName");
  OFXRegenerateReferences =
      Named(new TWrapCheckBox(QStringLiteral("Regenerate references"), paOutputOFX), "OFXRegenerateReferences");
  auto* ol = Form(paOutputOFX);
  ol->addRow(NamedLabel(QStringLiteral("Currency:"), "laOFXDefaultCurrency", paOutputOFX),
             Row(paOutputOFX, {edOFXCurrency, ForceCurrency}));
  ol->addRow(NamedLabel(QStringLiteral("End balance:"), "laBalance", paOutputOFX), OFXBalance);
  ol->addRow(NamedLabel(QStringLiteral("Bank ID:"), "laOFXBankID", paOutputOFX), BankID);
  ol->addRow(NamedLabel(QStringLiteral("Branch ID:"), "laOFXBranchID", paOutputOFX), BranchID);
  ol->addRow(NamedLabel(QStringLiteral("Encoding:"), "laOFXEncoding", paOutputOFX), cbOFXOutputEncoding);
  ol->addRow(ckDeterministicReference);
  ol->addRow(DuplicateMemoPayee);
  ol->addRow(AllowEmptyName);
  ol->addRow(OFXRegenerateReferences);
  l->addWidget(paOutputOFX);

  // Present but never shown: the older "Duplicate Name as Memo when missing" panel.
  auto* paDuplicatePayeeMemo = Named(new QWidget(box), "paDuplicatePayeeMemo");
  (new QVBoxLayout(paDuplicatePayeeMemo))
      ->addWidget(
          Named(new TWrapCheckBox(QStringLiteral("Duplicate Name as Memo when missing"), paDuplicatePayeeMemo),
                "DuplicatePayeeMemo"));
  paDuplicatePayeeMemo->hide();
  l->addWidget(paDuplicatePayeeMemo);

  paOutputExtras = Named(new QWidget(box), "paOutputExtras");
  OpenAfterSave = Named(new TWrapCheckBox(QStringLiteral("Open After Save"), paOutputExtras), "OpenAfterSave");
  auto* xl = new QVBoxLayout(paOutputExtras);
  xl->setContentsMargins(0, 0, 0, 0);
  xl->addWidget(OpenAfterSave);
  l->addWidget(paOutputExtras);

  paTarget = Named(new QWidget(box), "paTarget");
  cbTarget = Named(new QComboBox(paTarget), "cbTarget");
  cbTarget->addItems({QStringLiteral("Quicken 2016"), QStringLiteral("Quicken 2015"),
                      QStringLiteral("Quicken 2014"), QStringLiteral("YNAB"),
                      QStringLiteral("As regular QFX")});
  cbTarget->setCurrentIndex(-1);
  auto* tl = new QHBoxLayout(paTarget);
  tl->addWidget(NamedLabel(QStringLiteral("Target:"), "laTarget1", paTarget));
  tl->addWidget(cbTarget);
  paTarget->hide();
  l->addWidget(paTarget);
  paOutputCSV = Named(new QWidget(box), "paOutputCSV");
  edOutputCSVDateFormat =
      Named(new QLineEdit(QStringLiteral("YYYY-MM-DD"), paOutputCSV), "edOutputCSVDateFormat");
  (new QVBoxLayout(paOutputCSV))->addWidget(edOutputCSVDateFormat);
  paOutputCSV->hide();
  l->addWidget(paOutputCSV);

  FAccountMappingBox = new QVBoxLayout;
  l->addLayout(FAccountMappingBox);
  l->addStretch(1);
  SideColumn(box, paOutputBox);
  FitSideColumn(paOutputBox);
  return paOutputBox;
}

void TfmMain::BuildMenu() {
  auto menu = [this](const char* title, const char* name) {
    QMenu* m = menuBar()->addMenu(QString::fromLatin1(title));
    m->setObjectName(QString::fromLatin1(name));
    return m;
  };
  auto item = [this](QMenu* m, const char* title, const char* name, auto handler) {
    QAction* a = m->addAction(QString::fromLatin1(title), this, handler);
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  mnFile = menu("File", "mnFile");
  mnLoad = item(mnFile, "Load...", "mnLoad", [this] { btReadFileClick(); });
  mnLoad->setShortcut(QKeySequence::Open);
  mnSave = item(mnFile, "Save...", "mnSave", [this] { btSaveClick(); });
  mnSave->setShortcut(QKeySequence::Save);
  mnOpenMappingFolder = item(mnFile, "Open Mapping Folder", "mnOpenMappingFolder",
                             [this] { ExploreFolderOrShow(FSession->ProfilesFolder); });
  mnConvertIIF = item(mnFile, "Convert Excel with IIF layout to IIF format...", "mnConvertIIF",
                      [this] { mnConvertIIFClick(); });
  mnConvertIIF->setVisible(false);
  mnFile->addSeparator();
  mnExit = item(mnFile, "Exit", "mnExit", [this] { close(); });
  mnEdit = menu("Edit", "mnEdit");
  mnLanguage = menu("Language", "mnLanguage");
  connect(mnLanguage, &QMenu::aboutToShow, this, [this] { mnLanguageClick(); });
  mnLanguageClick();
  mnHelp = menu("Help", "mnHelp");
  mnOnlineHelp = item(mnHelp, "Online Help", "mnOnlineHelp", [] { OpenAddressOrShow(MyApp().ManualURL); });
  mnOnlineHelp->setShortcut(QKeySequence::HelpContents);
  mnCheckForUpdates =
      item(mnHelp, "Check For Updates...", "mnCheckForUpdates", [this] { mnCheckForUpdatesClick(); });
  mnHelp->addSeparator();
  mnAbout = item(mnHelp, "About", "mnAbout", [this] { mnAboutClick(); });
}

void TfmMain::ConnectEvents() {
  connect(btReadFile, &QPushButton::clicked, this, [this] { btReadFileClick(); });
  connect(btSave, &QPushButton::clicked, this, [this] { btSaveClick(); });
  connect(edFileName, &QLineEdit::returnPressed, this, [this] { edFileNameReturn(); });
  connect(edINTUBID->lineEdit(), &QLineEdit::editingFinished, this, [this] { PushComboHistory(edINTUBID); });
  // A bank or branch id typed in becomes an entry of its box, kept for the next run.
  for (QComboBox* box : {BankID, BranchID}) {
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
  connect(cbInputDateFormat, &QComboBox::currentIndexChanged, this, reparsePDF);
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
      if (item && item->column() == 0 && !KeepMappingKeyUnique(table, item)) return;
      ReadMappingTables();
      FSession->RepopulateItems();
      FillList();
      WriteChangedSettings();
    });
  }
  // The output settings are kept as they change.
  auto keep = [this] { WriteChangedSettings(); };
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
  connect(OFXBalance, &QLineEdit::editingFinished, this, keep);
}

// --- keeping controls and options in step --------------------------------------------------

void TfmMain::OptionsFromControls() {
  TMainOptions& o = FSession->Options;
  o.ProfileName = cbProfiles->currentIndex() <= 0 ? QString() : cbProfiles->currentText();
  o.InputDateFormat = cbInputDateFormat->currentText();
  o.Year = edYear->value();
  o.PDFLibrary = PDFLibrary->currentIndex();
  o.PDFPassword = PDFPassword->text();
  o.InputEncoding = InputEncoding->currentText();
  o.CreditCardSwitch = rbChargesPositive->isChecked() ? 1 : 0;
  o.NoBodyDetection = ckNoBodyDetection->isChecked();
  o.SwitchPayeeMemo = SwitchPayeeMemo->isChecked();
  o.AllowEmptyName = AllowEmptyName->isChecked();
  o.DuplicateMemoPayee = DuplicateMemoPayee->isChecked();
  o.ShowDates = ShowDates->currentText();
  o.DecimalAmounts = edDecimalAmounts->value();
  o.DecimalShares = edDecimalShares->value();
  o.INTUBID = Trim(edINTUBID->currentText());
  o.INTUBIDSupports = edINTUBID->toolTip();
  o.Currency = edOFXCurrency->currentData().toString();
  o.ForceCurrency = ForceCurrency->isChecked();
  o.Balance = OFXBalance->text();
  o.BankID = BankID->currentText();
  o.BranchID = BranchID->currentText();
  o.OutputEncoding = cbOFXOutputEncoding->currentText();
  o.DeterministicReference = ckDeterministicReference->isChecked();
  o.RegenerateReferences = OFXRegenerateReferences->isChecked();
  o.DecimalComma = rbOutComma->isChecked();
  o.OpenAfterSave = OpenAfterSave->isChecked();
  o.OutputCSVDateFormat = edOutputCSVDateFormat->text();
  FSession->FileName = Trim(edFileName->text());
  ReadMappingTables();
}

void TfmMain::ControlsFromOptions() {
  const bool syncing = FSyncing;
  FSyncing = true;
  const QSignalBlocker blocks[] = {QSignalBlocker(cbProfiles),     QSignalBlocker(cbInputDateFormat),
                                   QSignalBlocker(edYear),         QSignalBlocker(InputEncoding),
                                   QSignalBlocker(ShowDates),      QSignalBlocker(edDecimalAmounts),
                                   QSignalBlocker(edDecimalShares)};
  const TMainOptions& o = FSession->Options;
  cbProfiles->setCurrentIndex(o.ProfileName.isEmpty() ? 0 : std::max(0, cbProfiles->findText(o.ProfileName)));
  SelectText(cbInputDateFormat, o.InputDateFormat);
  edYear->setValue(o.Year);
  PDFLibrary->setCurrentIndex(std::max(0, o.PDFLibrary));
  PDFPassword->setText(o.PDFPassword);
  SelectText(InputEncoding, o.InputEncoding);
  (o.CreditCardSwitch == 1 ? rbChargesPositive : rbChargesNegative)->setChecked(true);
  ckNoBodyDetection->setChecked(o.NoBodyDetection);
  SwitchPayeeMemo->setChecked(o.SwitchPayeeMemo);
  AllowEmptyName->setChecked(o.AllowEmptyName);
  DuplicateMemoPayee->setChecked(o.DuplicateMemoPayee);
  SelectText(ShowDates, o.ShowDates);
  edDecimalAmounts->setValue(o.DecimalAmounts);
  edDecimalShares->setValue(o.DecimalShares);
  edINTUBID->setCurrentText(o.INTUBID);
  edINTUBID->setToolTip(o.INTUBIDSupports);
  const int currency = edOFXCurrency->findData(o.Currency);
  edOFXCurrency->setCurrentIndex(currency);
  ForceCurrency->setChecked(o.ForceCurrency);
  OFXBalance->setText(o.Balance);
  BankID->setCurrentText(o.BankID);
  BranchID->setCurrentText(o.BranchID);
  SelectText(cbOFXOutputEncoding, o.OutputEncoding);
  ckDeterministicReference->setChecked(o.DeterministicReference);
  OFXRegenerateReferences->setChecked(o.RegenerateReferences);
  (o.DecimalComma ? rbOutComma : rbOutDot)->setChecked(true);
  OpenAfterSave->setChecked(o.OpenAfterSave);
  FillMappingTables();
  FSyncing = syncing;
}

void TfmMain::FillMappingTables() {
  const TMainOptions& o = FSession->Options;
  const bool syncing = FSyncing;
  FSyncing = true;
  auto fill = [](QTableWidget* t, const QStringList& rules) {
    t->setRowCount(0);
    for (const QString& rule : rules) {
      const auto [key, value] = MappingRuleCells(rule);
      const int r = t->rowCount();
      t->insertRow(r);
      auto* keyItem = new QTableWidgetItem(key);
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
  for (int r = 0; r < table->rowCount(); ++r) keys.append(table->item(r, 0) ? table->item(r, 0)->text() : QString());
  if (TReviewList::FindKey(keys, item->text(), item->row()) < 0) {
    item->setData(kPreviousKeyRole, item->text());
    return true;
  }
  // A second rule for a key could never apply: the key goes back to what it was.
  const QString typed = Trim(item->text());
  {
    const bool syncing = FSyncing;
    FSyncing = true;
    item->setText(item->data(kPreviousKeyRole).toString());
    FSyncing = syncing;
  }
  ShowMessageBox(DuplicateMappingKeyText(typed), MB_ICONINFORMATION);
  return false;
}

void TfmMain::ReadMappingTables() {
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
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  const QStringList& right = TParsedTransactionView::RightColumns();
  const QStringList& header = TParsedTransactionView::Header();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto* item = new TReviewItem(rows[i].T, rows[i].Cells);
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
  pcMain->setTabText(0, sTransactions);
  FSyncing = syncing;
}

void TfmMain::FitListColumns() {
  // Each column as wide as its widest text (the header looks at a sample of the rows on a
  // long list), never narrower than its title; a very long memo is cut at a width that
  // still leaves the columns after it in reach.
  QHeaderView* h = lvImport->header();
  h->setResizeContentsPrecision(2000);
  const int cap = std::max(320, h->fontMetrics().averageCharWidth() * 90);
  for (int c = 0; c < lvImport->columnCount(); ++c) {
    lvImport->resizeColumnToContents(c);
    const int title = h->fontMetrics().horizontalAdvance(lvImport->headerItem()->text(c)) + 28;
    lvImport->setColumnWidth(c, std::min(cap, std::max(title, lvImport->columnWidth(c) + 12)));
  }
  FNaturalColumnWidths.clear();
  for (int c = 0; c < lvImport->columnCount(); ++c) FNaturalColumnWidths.push_back(lvImport->columnWidth(c));
  ArrangeColumns();
}

int TfmMain::ListWantedWidth() const {
  const int memo = TParsedTransactionView::ColumnIndex(TColumnKind::Memo);
  const int payee = TParsedTransactionView::ColumnIndex(TColumnKind::Payee);
  std::vector<int> natural = FNaturalColumnWidths;
  if (natural.empty()) {
    for (int c = 0; c < lvImport->columnCount(); ++c) natural.push_back(lvImport->columnWidth(c));
  }
  int wanted = 0;
  for (int c = 0; c <= memo && c < static_cast<int>(natural.size()); ++c) {
    const int n = natural[static_cast<std::size_t>(c)];
    wanted += (c == memo || c == payee) ? std::min(n, kMinTextColumnWidth) : n;
  }
  // The list's frame and scroll bar, and the page around it.
  return wanted + lvImport->verticalScrollBar()->sizeHint().width() + 2 * lvImport->frameWidth() + 24;
}

void TfmMain::FitListToViewport() {
  if (FNaturalColumnWidths.size() != static_cast<std::size_t>(lvImport->columnCount())) return;
  const int memo = TParsedTransactionView::ColumnIndex(TColumnKind::Memo);
  const int payee = TParsedTransactionView::ColumnIndex(TColumnKind::Payee);
  std::vector<int> widths = FitColumnsToWidth(FNaturalColumnWidths, memo, {payee, memo},
                                              lvImport->viewport()->width(), kMinTextColumnWidth);
  // A list narrower still shows the memo column, its texts cut shorter.
  if (std::accumulate(widths.begin(), widths.begin() + std::min<std::size_t>(widths.size(), memo + 1), 0) >
      lvImport->viewport()->width())
    widths = FitColumnsToWidth(FNaturalColumnWidths, memo, {payee, memo}, lvImport->viewport()->width(),
                               kMinTextColumnWidth / 3);
  for (int c : {payee, memo}) {
    if (c >= 0 && c < static_cast<int>(widths.size()) && lvImport->columnWidth(c) != widths[static_cast<std::size_t>(c)])
      lvImport->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
  }
}

void TfmMain::ArrangeColumns() {
  auto* input = findChild<QScrollArea*>(QStringLiteral("paInputBox"));
  if (!FMainSplit || !input || !paOutputBox) return;
  if (!FRestoredSideWidths.isEmpty() && FUserMovedSplit) {
    const int total = FMainSplit->width() - 2 * FMainSplit->handleWidth();
    // A window not shown yet has no width of its own to share.
    if (total > 0 && FMainSplit->isVisible()) {
      const int left = FRestoredSideWidths.value(0), right = FRestoredSideWidths.value(1);
      // The list keeps room of its own on a window narrower than the last one.
      const int list = std::max(total / 4, total - left - right);
      const int scale = left + right;
      const int room = total - list;
      FMainSplit->setSizes({left * room / scale, list, room - left * room / scale});
      FRestoredSideWidths.clear();
    }
  } else if (!FUserMovedSplit) {
    const int total = FMainSplit->width() - 2 * FMainSplit->handleWidth();
    if (total > 0) {
      const TColumnShares shares =
          ShareWindowWidth(total, NaturalWidth(input), NaturalWidth(paOutputBox), ListWantedWidth(), kMinSideWidth);
      FMainSplit->setSizes({shares.Left, shares.List, shares.Right});
    }
  }
  FitListToViewport();
}

void TfmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ArrangeColumns();
}

void TfmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  ArrangeColumns();
}

void TfmMain::ShowProgress() {
  // A long load names the row it has reached, in the help panel and the status bar, and
  // lets the window repaint; user input waits until the load is done.
  if (!FSession->HelpText().isEmpty()) {
    laHelpHint->setText(FSession->HelpText());
    statusBar()->showMessage(FSession->HelpText());
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfmMain::FillSourceViews() {
  meFileSource->setPlainText(FSession->SourceLines().join(u'\n'));
  CSVView->setUpdatesEnabled(false);
  CSVView->setSortingEnabled(false);
  CSVView->clear();
  const QStringList& header = FSession->SourceHeader();
  const auto& rows = FSession->SourceRows();
  int columns = static_cast<int>(header.size());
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
    CSVView->horizontalHeader()->setResizeContentsPrecision(2000);
    CSVView->resizeColumnsToContents();
  }
  CSVView->setUpdatesEnabled(true);
}

void TfmMain::UpdateAccountMappingRows() {
  for (QWidget* w : FAccountMappingLayouts) delete w;
  FAccountMappingLayouts.clear();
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
    id->setCurrentText(rows[n].AccountID);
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
  const QSignalBlocker block(cbProfiles);
  const QStringList items = FSession->ProfileItems();
  if (!items.isEmpty()) {
    cbProfiles->clear();
    cbProfiles->addItems(items);
  }
  const TMainOptions& o = FSession->Options;
  cbProfiles->setCurrentIndex(o.ProfileName.isEmpty() ? 0 : std::max(0, cbProfiles->findText(o.ProfileName)));
}

void TfmMain::UpdateAvailableControls() { btReviewMapping->setEnabled(!FSession->LoadList().isEmpty()); }

void TfmMain::ShowSession() {
  ControlsFromOptions();
  FillList();
  FillSourceViews();
  UpdateAccountMappingRows();
  UpdateAvailableControls();
  // A workbook that cannot be opened is answered with the advice to paste its rows: the
  // button the advice names is there from then on.
  if (FSession->OffersPaste()) btPasteFromClipboard->show();
  if (!FSession->HelpText().isEmpty()) SetHint(FSession->HelpText(), true);
  statusBar()->clearMessage();
  ShowTransactionCount();
  // Every load shows the page its outcome asks for, whatever an earlier load left showing.
  if (!FSession->LoadList().isEmpty() || !FSession->LoadedFiles().isEmpty()) {
    if (FSession->ShowSourcePage()) {
      pcMain->setCurrentWidget(tsSource);
      pcSource->setCurrentWidget(tsSourceRawView);
    } else {
      pcMain->setCurrentWidget(tsGrid);
      pcSource->setCurrentWidget(tsSourceTableView);
    }
  }
}

void TfmMain::ShowTransactionCount() {
  if (laStatusCount) laStatusCount->setText(FSession ? CheckedCountText(FSession->Review().Rows()) : QString());
}

void TfmMain::FitSideColumns() {
  // The columns are as wide as their widest caption in the language in force, so a longer
  // translation is never cut at their edge; the list in the middle gives up the room.
  if (auto* input = findChild<QScrollArea*>(QStringLiteral("paInputBox"))) FitSideColumn(input);
  if (paOutputBox) FitSideColumn(paOutputBox);
  // Another language gives the columns its own widths, and English gives back English ones.
  FUserMovedSplit = false;
  ArrangeColumns();
}

// --- events ----------------------------------------------------------------------------------

void TfmMain::btReadFileClick() {
  if (Busy()) return;
  OptionsFromControls();
  const TFileDialogOptions dialog = StatementOpenDialog(FSession->FileName, FValues.LoadPath);
  QStringList files;
  if (!FileDialogService().OpenFiles(dialog, files) || files.isEmpty()) return;
  LoadFiles(files);
}

void TfmMain::LoadFiles(const QStringList& files) {
  if (Busy() || files.isEmpty()) return;
  OptionsFromControls();
  {
    const TLoading loading(*this);
    FSession->LoadSelection(files, [this](const QString& f) {
      edFileName->setText(f);
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
  }
  ShowSession();
}

TfmMain::TLoading::TLoading(TfmMain& window) : FWindow(window) {
  ++FWindow.FBusyDepth;
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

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
    btReadFileClick();
  }
}

void TfmMain::btSaveClick() {
  if (Busy()) return;
  if (Trim(edINTUBID->currentText()).isEmpty()) btLookUpINTUBIDClick();
  OptionsFromControls();
  FSession->Convert();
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
  FFirstTime = false;
  if (FFirstTimeRun && HasDisplay()) TConverterFirstNotice::Show(this);
  if (Trim(edFileName->text()).isEmpty()) btReadFileClick();
}

void TfmMain::btSetUSINTUBIDClick() {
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
    FValues.FiDirFolder = ExtractFilePath(path);
  }
  const TINTUBID r = TfmFiDir::SelectBankID(path);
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
  TCSVConfig conf = FSession->Readers().Profile();
  if (!TfmCSVMapper::DoCSVMapping(FSession->SourceLines(), conf, name, this) || name.isEmpty()) return;
  if (!KeepMappingProfile(*FSession, AppStorage(), name, conf)) return;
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
  edFileName->clear();
  ShowSession();
}

void TfmMain::mnConvertIIFClick() {
  if (Busy()) return;
  QStringList files;
  if (FileDialogService().OpenFiles(IIFOpenDialog(), files)) ConvertIIFFiles(files);
}

void TfmMain::mnAboutClick() {
  TfmAbout::ShowForm(MyApp().Name, MyApp().Version, QString::fromUtf16(kProductWebURL), kProductFirstYear,
                     this);
}

void TfmMain::mnCheckForUpdatesClick() {
  if (MenuServices().CheckForUpdates) {
    MenuServices().CheckForUpdates();
  } else {
    ShowMessageBox(sUpdatesNotInThisBuild, MB_ICONINFORMATION);
  }
}

void TfmMain::AddMappingRow(QTableWidget* table) {
  const bool syncing = FSyncing;
  FSyncing = true;
  const int r = table->currentRow() < 0 ? table->rowCount() : table->currentRow() + 1;
  table->insertRow(r);
  table->setItem(r, 0, new QTableWidgetItem);
  table->setItem(r, 1, new QTableWidgetItem);
  FSyncing = syncing;
  table->setCurrentCell(r, 0);
  table->editItem(table->item(r, 0));
}

QString TfmMain::SetHint(const QString& s, bool asIs) {
  if (asIs) {
    laHelpHint->setText(s);
    btHint->hide();
    return QString();
  }
  const THelpPanelHint hint = HelpPanelHint(s);
  laHelpHint->setText(hint.Text);
  btHint->setVisible(!hint.ButtonURL.isEmpty());
  btHint->setToolTip(hint.ButtonURL);
  return hint.Hint;
}

bool TfmMain::ShowHintOf(QWidget* w, QEvent* event) {
  QStringList names;
  for (QWidget* p = w; p && p != this; p = p->parentWidget()) names.append(p->objectName());
  const QString name = HintControlName(names);
  // A control without a hint leaves the help panel as it is: the outcome of a load stays
  // there while the mouse rests on the list.
  if (HelpPanelHint(name).Hint.isEmpty()) {
    QToolTip::hideText();
    return true;
  }
  const QString hint = SetHint(name, false);
  // Hidden after ten seconds.
  QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), HintToolTipHtml(hint), w, QRect(), 10000);
  return true;
}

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
  const bool allChecked = std::all_of(selected.begin(), selected.end(),
                                      [](QTreeWidgetItem* i) { return i->checkState(0) == Qt::Checked; });
  SelectedCheckClick(allChecked ? 1 : 0);
}

QMenu* TfmMain::ListContextMenu() {
  if (!FListMenu) {
    FListMenu = new QMenu(lvImport);
    FListMenu->setObjectName(QStringLiteral("ListContextMenu"));
    const std::pair<const char*, int> items[] = {
        {"ListCheck", 0}, {"ListUncheck", 1}, {"ListChangeSign", 2}};
    for (const auto& [name, tag] : items) {
      QAction* a = FListMenu->addAction(QString(), this, [this, tag = tag] { SelectedCheckClick(tag); });
      a->setObjectName(QString::fromLatin1(name));
    }
  }
  // The same words as the selection bar, in the language in force.
  const QPushButton* buttons[] = {SelectedCheck, SelectedUncheck, SelectedChangeSign};
  const QList<QAction*> actions = FListMenu->actions();
  for (int i = 0; i < 3; ++i) actions[i]->setText(StripMnemonic(buttons[i]->text()));
  ApplyMenuMnemonics(FListMenu);
  return FListMenu;
}

void TfmMain::RefreshItem(QTreeWidgetItem* item) {
  const int row = item->data(0, kRowRole).toInt();
  const auto& rows = FSession->Review().Rows();
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  const bool syncing = FSyncing;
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
  if (ApplyViewDecimals(*FSession)) FillList();
}

void TfmMain::ShowDatesChange() {
  if (Busy() || FSyncing) return;
  OptionsFromControls();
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
  if (FSession->LoadedFiles().isEmpty()) return;
  {
    const TLoading loading(*this);
    FSession->ReloadLoadedFiles();
  }
  ShowSession();
}

void TfmMain::WriteSettings() {
  OptionsFromControls();
  // A window placed by the user comes back there; a maximized one keeps its normal size.
  const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : frameGeometry();
  TWindowClosing place;
  place.Left = normal.x();
  place.Top = normal.y();
  place.Width = isMaximized() ? normalGeometry().width() : width();
  place.Height = isMaximized() ? normalGeometry().height() : height();
  place.Maximized = isMaximized();
  if (FUserMovedSplit) {
    const QList<int> columns = FMainSplit->sizes();
    // Widths still waiting for the window to show are kept as they were read.
    place.InputWidth = FRestoredSideWidths.isEmpty() ? columns.value(0) : FRestoredSideWidths.value(0);
    place.OutputWidth = FRestoredSideWidths.isEmpty() ? columns.value(2) : FRestoredSideWidths.value(1);
  }
  // A mapping page never laid out has no heights of its own: the stored ones stay.
  if (FMappingHeightsShown) {
    const QList<int> heights = FMappingSplit->sizes();
    place.PayeeHeight = heights.value(0);
    place.CategoryHeight = heights.value(2);
  } else if (!FStoredMappingHeights.isEmpty()) {
    place.PayeeHeight = FStoredMappingHeights.value(0);
    place.CategoryHeight = FStoredMappingHeights.value(2);
  } else {
    // Nothing stored yet: the heights the tables are designed with.
    place.PayeeHeight = PayeeMapping->sizeHint().height();
    place.CategoryHeight = CategoryMapping->sizeHint().height();
  }
  auto items = [](const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i) list.append(box->itemText(i));
    return list;
  };
  const QStringList ids = items(edINTUBID);
  FValues.BankIDList = items(BankID);
  FValues.BranchIDList = items(BranchID);
  TWindowSettings::WriteAtClose(AppStorage(), *FSession, place, FValues, ids);
}

void TfmMain::WriteChangedSettings() {
  if (!FSettingsLive || FSyncing || FQuiet || Busy()) return;
  OptionsFromControls();
  TWindowSettings::WriteChanged(AppStorage(), *FSession);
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
    if (url.isLocalFile()) files.append(QDir::toNativeSeparators(url.toLocalFile()));
  }
  return files;
}

}  // namespace

bool TfmMain::DropEvent(QEvent* event) {
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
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
        if (key == Qt::Key_Down) t->setCurrentCell(t->rowCount() - 1, 0);
        AddMappingRow(t);
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// --- translation ---------------------------------------------------------------------------

void TfmMain::Translate(std::uint32_t iKey, const QString& value) {
  ApplyTranslation(this, MainWindowTranslationTargets(), iKey, value);
}

void TfmMain::PostTranslate() {
  if (auto* tabs = pcMain) tabs->setTabText(tabs->indexOf(tsGrid), sTransactions);
  if (cbProfiles && cbProfiles->count() > 0) cbProfiles->setItemText(0, AutoProfileItem());
  if (FSession && laHelpHint) {
    FSession->RetranslateHelpText();
    laHelpHint->setText(HelpPanelText(FSession->HelpText()));
  }
  PopulateColumnHeader();
  if (FSession && !FSession->Transactions().empty()) FillList();
  // The account mapping rows keep what the user chose in them; only their captions change.
  if (AccountMappingLabel) AccountMappingLabel->setText(sMapAccounts);
  for (QLabel* l : findChildren<QLabel*>(QStringLiteral("laMapAccountID"))) l->setText(sMapAccountID);
  for (QLabel* l : findChildren<QLabel*>(QStringLiteral("laMapAccountType"))) l->setText(sMapAccountType);
  for (QGroupBox* g : findChildren<QGroupBox*>(QStringLiteral("grAccountMapping")))
    g->setTitle(AccountMappingTitle(g->property("accountLabel").toString()));
  if (FSession) ShowTransactionCount();
  ApplyMnemonics(this, menuBar());
  FitSideColumns();
}

void TfmMain::mnLanguageClick() {
  if (!mnLanguage) return;
  // The fixed entries stay; the languages are made again from what is available now.
  mnLanguage->clear();
  QAction* edit = mnLanguage->addAction(sAddEditTranslation, this, [this] { mnAddEditTranslationClick(); });
  edit->setObjectName(QStringLiteral("mnAddEditTranslation"));
  mnSubmitTranslation =
      mnLanguage->addAction(sSubmitTranslation, this, [this] { Submitselectedtranslation1Click(); });
  mnSubmitTranslation->setObjectName(QStringLiteral("mnSubmitTranslation"));
  mnLanguage->addSeparator();
  const QString current = Translator().Language();
  // Without a translation for the user's locale the window shows its built-in English,
  // which is the English entry.
  const QString inUse = current == u"default" ? QStringLiteral("en") : current;
  for (const TLanguageChoice& c : AvailableLanguageChoices(Translator())) {
    QAction* a = mnLanguage->addAction(c.Caption, this, [this, code = c.Code] { LanguageItemClick(code); });
    a->setCheckable(true);
    a->setChecked(c.Code.compare(inUse, Qt::CaseInsensitive) == 0);
    a->setStatusTip(c.Code);
  }
  ApplyMenuMnemonics(mnLanguage);
  mnSubmitTranslation->setEnabled(Translator().GetTranslationType() == TTranlationLanguageFileType::tlftFile);
}

void TfmMain::LanguageItemClick(const QString& code) {
  if (code == Translator().Language()) return;
  Translator().SetLanguage(code);
  // The identity names the language the window speaks, as at start-up.
  MyApp().Language = Translator().Language();
  AppStorage().WriteString(QStringLiteral("language"), Translator().Language());
}

void TfmMain::mnAddEditTranslationClick() {
  const QString language = TfmSelfTranslate::ShowSelfTranslate(
      Translator().Language(), MyApp().Name, MyApp().Version, QString::fromUtf16(kProductWebURL), this);
  if (!language.isEmpty()) Translator().SetLanguage(language);
}

void TfmMain::Submitselectedtranslation1Click() {
  TfmSelfTranslate::SendLanguageFile(Translator().Language(), Translator().GetFileName(), MyApp().Name,
                                     MyApp().Version, QString::fromUtf16(kProductWebURL));
}
