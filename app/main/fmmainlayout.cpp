// The window's layout: the three columns and their controls, and the widths of the side
// columns and of the review list's columns as the window and its contents change size.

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

#include <numeric>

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

using namespace fmmainparts;

// Adds the natural widths of the two side columns, takes the taller of their contents and a height
// for what surrounds them, and leaves the final choice to DesignedWindowSize together with the
// work area's size. Call it only after BuildControls: the left column is found by its object name,
// and both columns are used without a null check.
QSize TfmMain::DesignedSize(const QRect& available) const {
  const auto* input = findChild<QScrollArea*>(QStringLiteral("paInputBox"));
  const int sides = NaturalWidth(input) + NaturalWidth(paOutputBox);
  // The content widgets are asked rather than the scroll areas, because a scroll area's own size
  // hint is capped and would not tell how tall a long column really is. The taller column decides,
  // so the shorter one has room to spare.
  const int columns = std::max(input->widget()->sizeHint().height(), paOutputBox->widget()->sizeHint().height());
  // The height outside the columns: menu bar, status bar and the file name row from their own
  // hints, plus a fixed 40 pixels for the margins and gaps between them.
  const int chrome = menuBar()->sizeHint().height() + statusBar()->sizeHint().height() +
                     edFileName->sizeHint().height() + 40;
  return DesignedWindowSize(sides, columns, chrome, available.size());
}

// --- layout -------------------------------------------------------------------------------

void TfmMain::BuildControls() {
  // Puts the file name row on top and a splitter with the three columns below it. The columns are
  // added left, centre, right, and the indexes 0, 1 and 2 used for the stretch factors, and the
  // order of sizes in ArrangeColumns, rely on that order.
  auto* central = new QWidget(this);
  auto* top = new QVBoxLayout(central);
  top->setContentsMargins(6, 6, 6, 6);
  edFileName = Named(new QLineEdit(central), "edFileName");
  edFileName->setPlaceholderText(sFileNamePlaceholder);
  btReadFile = Named(new QPushButton(QStringLiteral("Browse"), central), "btReadFile");
  btPasteFromClipboard = Named(new QPushButton(QStringLiteral("Paste"), central), "btPasteFromClipboard");
  // Built and named like the other controls but hidden, so it takes no room in the row until
  // something shows it.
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
  // Only the centre has a stretch factor, so when the window grows or shrinks the list takes the
  // change and the side columns keep their widths as far as their minimums allow.
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  split->setStretchFactor(2, 0);
  // Dragging a handle stops at a column's minimum width instead of folding the column away to
  // nothing.
  for (int i = 0; i < 3; ++i) split->setCollapsible(i, false);
  top->addWidget(split, 1);
  setCentralWidget(central);
  BuildMenu();
  statusBar()->setSizeGripEnabled(true);
  laStatusCount = Named(new QLabel(statusBar()), "laStatusCount");
  statusBar()->addPermanentWidget(laStatusCount);
  // Focus requested before the window is shown takes effect once it becomes active, so the
  // keyboard starts on Browse and not in the file name field.
  btReadFile->setFocus();
}

// Stacks the input groups in a plain widget and wraps it in a scroll area, which is what the
// splitter receives. Each group has a container widget of its own, so a group can be shown or
// hidden in one call and the layout closes the gap.
QWidget* TfmMain::BuildLeftColumn() {
  auto* box = new QWidget;
  auto* l = new QVBoxLayout(box);
  l->setContentsMargins(4, 0, 4, 0);

  paCSVMapping = Named(new QWidget(box), "paCSVMapping");
  cbProfiles = Named(new QComboBox(paCSVMapping), "cbProfiles");
  cbProfiles->addItem(AutoProfileItem());
  // With this policy the box asks for room for 12 characters, whatever its items are, so a long
  // profile name cannot widen the whole column.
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
  // The items are the libraries' display names in the order the function gives them, so a selected
  // index refers to that order.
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
  // Radio buttons with the same parent exclude each other. The group box is that parent here,
  // which keeps this pair independent of the separator buttons in the other group box.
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
  // These buttons have no fields in the class; outside this loop they can be reached only through
  // their object names or their group box.
  for (const auto& [text, name] : separators) {
    auto* rb = Named(new TWrapRadioButton(QString::fromLatin1(text), rgFieldSeparator), name);
    // Fills a grid two columns wide, row by row: n = 0 and 1 go to row 0, n = 2 to row 1, column
    // 0, and n = 3 to row 1, column 1.
    fl->addWidget(rb, n / 2, n % 2);
    // Auto Detect starts as the choice. Checking it in code starts no reload, because the handler
    // below listens to clicked, which setChecked does not emit.
    if (n == 0) rb->setChecked(true);
    ++n;
    // The separator is always detected; the choice only reloads.
    connect(rb, &QRadioButton::clicked, this, [this] { ReloadFromOptions(); });
  }
  auto* il = new QVBoxLayout(paCSVInput);
  il->setContentsMargins(0, 0, 0, 0);
  // Created without a parent; il takes it over in addLayout. Only the encoding needs a label
  // beside it, so the other controls go straight into il below this form.
  auto* el = new QFormLayout;
  el->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  // A label that leaves too little room for its field moves above it, so a long translated caption
  // costs height instead of width.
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
  // Keeps room for about five lines of text, so hints shorter than that do not change the panel's
  // height as they come and go.
  laHelpHint->setMinimumHeight(laHelpHint->fontMetrics().lineSpacing() * 5);
  btHint = Named(new QPushButton(QStringLiteral("Help"), paHelp), "btHint");
  btHint->hide();
  auto* hl = new QVBoxLayout(paHelp);
  hl->setContentsMargins(0, 0, 0, 0);
  hl->addWidget(laHelpHint);
  hl->addWidget(btHint);
  l->addWidget(paHelp);
  // The stretch takes the spare height, so the groups stay together at the top of a tall window.
  l->addStretch(1);
  QScrollArea* scroll = SideColumn(box);
  // The left scroll area has no field: DesignedSize, ArrangeColumns and FitSideColumns look it up
  // by exactly this name. If the name changes here alone, ArrangeColumns returns early and the
  // columns are no longer shared out.
  scroll->setObjectName(QStringLiteral("paInputBox"));
  FitSideColumn(scroll);
  return scroll;
}

// Builds the pages of the main tab widget: transactions, issues, source, log and mapping. The
// pages and the tab widget itself are created without a parent; addTab takes over the pages, and
// the splitter takes over the returned widget.
QWidget* TfmMain::BuildCentre() {
  pcMain = Named(new QTabWidget, "pcMain");
  tsGrid = Named(new QWidget, "tsGrid");
  lvImport = Named(new QTreeWidget(tsGrid), "lvImport");
  lvImport->setRootIsDecorated(false);
  // The tree measures one row and uses its height for the others, which keeps long lists quick. In
  // return no row may need more height than the rest, or its text would be cut.
  lvImport->setUniformRowHeights(true);
  lvImport->setAlternatingRowColors(true);
  lvImport->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lvImport->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The tree does not reorder its rows by itself, so they stay in the order they were filled in.
  // The header remains clickable, and a click is merely reported as a signal.
  lvImport->setSortingEnabled(false);
  lvImport->header()->setSectionsClickable(true);
  // Otherwise the last column would stretch over the leftover width and ignore the width
  // FitListColumns sets for it.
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
  // The list opens no menu by itself; a right click or the menu key arrives as the
  // customContextMenuRequested signal.
  lvImport->setContextMenuPolicy(Qt::CustomContextMenu);
  // Two filters are needed: key presses go to the list itself, while mouse and tooltip events over
  // its rows go to its viewport.
  lvImport->installEventFilter(this);
  lvImport->viewport()->installEventFilter(this);
  ShowDates = Named(new QComboBox(tsGrid), "ShowDates");
  ShowDates->addItems(ShowDatesItems());
  ShowDates->setToolTip(QStringLiteral("Show date format"));
  btSave = Named(new QPushButton(QStringLiteral("Convert"), tsGrid), "btSave");
  btSave->setToolTip(QStringLiteral("Please click this button to convert \r\ndata you've just loaded"));
  // One and a half times the width the button asks for with its first caption, so a hint of 80
  // pixels gives 120. It is set once as a minimum; a longer caption can still make the button
  // wider.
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
  // No field keeps this text box, so code outside this method has to find it by its object name.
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
  // Each line of the source stays on one line and scrolls sideways, so the raw view shows the line
  // structure of the text as it is.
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
  // Makes one mapping table with no rows and two columns, and adds it to the vertical splitter.
  // The order of the three calls below is therefore the order from top to bottom. The event filter
  // lets the window see the table's keys, which the note above the tables tells the user to press.
  auto makeTable = [&](const char* name, const char* left, const char* right) {
    auto* t = Named(new QTableWidget(0, 2, FMappingSplit), name);
    t->setHorizontalHeaderLabels({QString::fromLatin1(left), QString::fromLatin1(right)});
    // The two columns share the table's width equally and follow it; in this mode the user cannot
    // drag them.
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
  // Hidden tabs stay in the tab widget and keep their indexes, so showing one later does not shift
  // the others. The index is looked up from the page, so the order of the addTab calls can change
  // without touching these lines.
  pcMain->setTabVisible(pcMain->indexOf(tsIssues), false);
  pcMain->setTabVisible(pcMain->indexOf(tsLog), false);
  return pcMain;
}

// Stacks the output groups from top to bottom in a plain widget that is put into paOutputBox at
// the end. Groups that start hidden are built all the same, so their fields are valid pointers
// whether or not the group is on screen.
QWidget* TfmMain::BuildRightColumn() {
  paOutputBox = Named(new QScrollArea, "paOutputBox");
  auto* box = new QWidget;
  auto* l = new QVBoxLayout(box);
  l->setContentsMargins(4, 0, 4, 0);

  paINTUBID = Named(new QWidget(box), "paINTUBID");
  edINTUBID = Named(new QComboBox(paINTUBID), "edINTUBID");
  // The list only offers values; one that is not in it can be typed.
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
  // The spin box clamps to its range: 8 set from code for amounts becomes 6, while shares accept
  // up to 10.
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
  // The empty third column takes the spare width, so the two spin boxes keep their natural size
  // next to their labels. The Comma button spans into it and so has room for a longer caption.
  dl->setColumnStretch(2, 1);
  l->addWidget(grOutDecimals);

  paOutputOFX = Named(new QWidget(box), "paOutputOFX");
  edOFXCurrency = Named(new QComboBox(paOutputOFX), "edOFXCurrency");
  QStringList currencies;
  TAmountHelper::FillCurrencies(currencies);
  // The recogniser names the common currencies twice; a choice list shows each once.
  currencies.removeDuplicates();
  // The text joins code and description, for instance USD followed by a dash and its description,
  // and the bare code is stored as the item's data. Code that needs the currency should read the
  // data and not take the text apart.
  for (const QString& c : currencies) {
    edOFXCurrency->addItem(c + QStringLiteral(" - ") + TCurrencyList::GetDescription(c), c);
  }
  edOFXCurrency->setCurrentIndex(0);
  // The box shows the code; the list that drops down shows the descriptions in full.
  edOFXCurrency->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Wide enough for the code and some of its name; the list shows the names whole.
  edOFXCurrency->setMinimumContentsLength(8);
  // Must come after the items are added, since it measures their widest text; 24 pixels are added
  // to it. Without it the drop-down list could be as narrow as the box and cut the descriptions.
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
  // Adding items to an empty combo box selects the first one; -1 clears that, so no target counts
  // as chosen at the start.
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

  // Starts empty and keeps the place for the account mapping rows. Since it stands before the
  // stretch, rows added later appear right under the groups above and not at the bottom of the
  // column.
  FAccountMappingBox = new QVBoxLayout;
  l->addLayout(FAccountMappingBox);
  l->addStretch(1);
  // Unlike the left column, the scroll area exists already, so it is passed in. The width is
  // fitted last, when the column has its full contents.
  SideColumn(box, paOutputBox);
  FitSideColumn(paOutputBox);
  return paOutputBox;
}

// Measures the columns from the texts now in the list, so it has to run again when the rows or the
// titles change. It records the result as the natural widths and then lets ArrangeColumns narrow
// the payee and memo columns to what the window allows.
void TfmMain::FitListColumns() {
  // Each column as wide as its widest text (the header looks at a sample of the rows on a
  // long list), never narrower than its title; a very long memo is cut at a width that
  // still leaves the columns after it in reach.
  QHeaderView* h = lvImport->header();
  h->setResizeContentsPrecision(2000);
  // At an average character width of 7 pixels the limit is 630; at 3 it would be 270, so 320
  // applies.
  const int cap = std::max(320, h->fontMetrics().averageCharWidth() * 90);
  for (int c = 0; c < lvImport->columnCount(); ++c) {
    lvImport->resizeColumnToContents(c);
    const int title = h->fontMetrics().horizontalAdvance(lvImport->headerItem()->text(c)) + 28;
    // The wider of title and contents wins, each with its own padding, and the limit is applied
    // last. A title of 60 and contents of 70 give max(88, 82) = 88; a memo of 1500 gives 1512 and
    // is held at a limit of 630.
    lvImport->setColumnWidth(c, std::min(cap, std::max(title, lvImport->columnWidth(c) + 12)));
  }
  // The natural widths are kept apart from the columns' actual ones because fitting changes the
  // latter. If each fit started from the current widths, a column narrowed in a small window would
  // never get its width back in a larger one.
  FNaturalColumnWidths.clear();
  for (int c = 0; c < lvImport->columnCount(); ++c) FNaturalColumnWidths.push_back(lvImport->columnWidth(c));
  ArrangeColumns();
}

// Sums the columns from the first up to the memo; those after it are left out and may need
// scrolling. ArrangeColumns passes the result to ShareWindowWidth as the width the list asks for.
int TfmMain::ListWantedWidth() const {
  const int memo = TParsedTransactionView::ColumnIndex(TColumnKind::Memo);
  const int payee = TParsedTransactionView::ColumnIndex(TColumnKind::Payee);
  std::vector<int> natural = FNaturalColumnWidths;
  // Before FitListColumns has run there are no measured widths, so the current ones stand in for
  // them.
  if (natural.empty()) {
    for (int c = 0; c < lvImport->columnCount(); ++c) natural.push_back(lvImport->columnWidth(c));
  }
  int wanted = 0;
  for (int c = 0; c <= memo && c < static_cast<int>(natural.size()); ++c) {
    const int n = natural[static_cast<std::size_t>(c)];
    // Payee and memo are the columns that can give way, so they count for no more than
    // kMinTextColumnWidth; one that is naturally narrower counts with its own width. The other
    // columns count in full.
    wanted += (c == memo || c == payee) ? std::min(n, kMinTextColumnWidth) : n;
  }
  // The list's frame and scroll bar, and the page around it.
  return wanted + lvImport->verticalScrollBar()->sizeHint().width() + 2 * lvImport->frameWidth() + 24;
}

// Works out widths from the natural ones for the viewport as it is now. A first attempt holds
// payee and memo to kMinTextColumnWidth; if the columns up to the memo still do not fit, a second
// one allows a third of that.
void TfmMain::FitListToViewport() {
  // The stored widths are matched to the columns by index. When the counts differ, the columns
  // have not been measured since they changed, and nothing is set until FitListColumns has run.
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
    // Only the two flexible columns are written, and only when their width differs, so a resize
    // that changes nothing causes no needless header updates. The range check comes first, so an
    // index outside the list is never used.
    if (c >= 0 && c < static_cast<int>(widths.size()) && lvImport->columnWidth(c) != widths[static_cast<std::size_t>(c)])
      lvImport->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
  }
}

// Decides between three cases: stored side widths waiting to be restored, an automatic share while
// the user has not moved the splitter, and otherwise leaving the splitter as it is. It runs on
// each resize and show of the window and after the list or the side columns are measured.
void TfmMain::ArrangeColumns() {
  auto* input = findChild<QScrollArea*>(QStringLiteral("paInputBox"));
  // A resize event can arrive before the controls are built, and then there is nothing to arrange.
  if (!FMainSplit || !input || !paOutputBox) return;
  if (!FRestoredSideWidths.isEmpty() && FUserMovedSplit) {
    // Three columns have two handles between them, so a splitter 1012 wide with handles of 6
    // leaves 1000 to share.
    const int total = FMainSplit->width() - 2 * FMainSplit->handleWidth();
    // A window not shown yet has no width of its own to share.
    if (total > 0 && FMainSplit->isVisible()) {
      const int left = FRestoredSideWidths.value(0), right = FRestoredSideWidths.value(1);
      // The list keeps room of its own on a window narrower than the last one.
      const int list = std::max(total / 4, total - left - right);
      const int scale = left + right;
      const int room = total - list;
      // Both sides shrink in proportion when the list needs its quarter. With 1000 in total and
      // stored widths of 300 and 500, the list gets max(250, 200) = 250 and 750 remains: the left
      // becomes 300 * 750 / 800 = 281 and the right the other 469. The right takes the remainder,
      // so rounding loses no pixel. When there is room enough, both get exactly their stored
      // widths.
      FMainSplit->setSizes({left * room / scale, list, room - left * room / scale});
      // The stored widths are used once. From then on the splitter's own sizes hold, and later
      // calls skip both branches while the split counts as the user's.
      FRestoredSideWidths.clear();
    }
  } else if (!FUserMovedSplit) {
    const int total = FMainSplit->width() - 2 * FMainSplit->handleWidth();
    if (total > 0) {
      const TColumnShares shares =
          ShareWindowWidth(total, NaturalWidth(input), NaturalWidth(paOutputBox), ListWantedWidth(), kMinSideWidth);
      // Setting sizes from code does not emit splitterMoved, so this does not mark the split as
      // moved by the user and the next resize shares the width again.
      FMainSplit->setSizes({shares.Left, shares.List, shares.Right});
    }
  }
  // Comes after the splitter is settled, because the list's viewport width depends on it. It also
  // runs when the splitter was left alone, as the window may have changed size.
  FitListToViewport();
}

void TfmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ArrangeColumns();
}

// Needed besides resizeEvent: stored side widths are applied only while the splitter is visible,
// so a resize before the window is shown leaves them waiting for this call.
void TfmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  ArrangeColumns();
}

void TfmMain::FitSideColumns() {
  // The columns are as wide as their widest caption in the language in force, so a longer
  // translation is never cut at their edge; the list in the middle gives up the room.
  if (auto* input = findChild<QScrollArea*>(QStringLiteral("paInputBox"))) FitSideColumn(input);
  if (paOutputBox) FitSideColumn(paOutputBox);
  // Another language gives the columns its own widths, and English gives back English ones.
  FUserMovedSplit = false;
  // The flag has to be cleared before this call, or ArrangeColumns would keep the old split and
  // the newly fitted columns would not get their widths.
  ArrangeColumns();
}
