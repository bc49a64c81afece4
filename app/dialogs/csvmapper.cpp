/*
 * Lets the user bind the columns of a delimited file to transaction fields and edit the account
 * values of the output. Create makes the form and BuildRows fills it: the column names are read
 * first, then one choice box per target is built and recorded in FTargets, then the preview is
 * parsed. FTargets ties each box to a member of TCSVConfig, and both the preview titles and
 * ApplyTo work from it. The dialog works on copies; the caller's values change in ApplyTo, which
 * DoCSVMapping calls after an accept.
 */
#include "app/dialogs/csvmapper.h"

#include "app/dialogs/modalrunner.h"
#include "platform/textutil.h"
#include "statement/csv/csvparser.h"
#include "statement/ofx/ofxparser.h"
#include "statement/text/amounthelper.h"
#include "statement/text/datehelper.h"
#include "statement/view/parsedtransactioncolumnnames.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kMinDropDownRows = 8;
// The preview shows at most this many rows; the mapping reads the whole file all the same.
constexpr int kPreviewRowLimit = 2000;

// Lets an open list take about half of the work area: 1040 pixels and a box 24 high give 1040 / 2
// / 24 = 21 rows. Without a screen, work is 0 and the minimum of 8 holds. The box height is kept
// at 1 or more because it is a divisor.
int DropDownRows(const QComboBox* box) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int work = screen ? screen->availableGeometry().height() : 0;
  const int h = std::max(1, box->sizeHint().height());
  return std::max(kMinDropDownRows, work / 2 / h);
}

QComboBox* PickList(QWidget* parent, const QStringList& items) {
  auto* box = new QComboBox(parent);
  box->addItems(items);
  box->setEditable(false);
  box->setMaxVisibleItems(DropDownRows(box));
  return box;
}

// The position of name among columns (letter case ignored, as the reader finds columns); -1.
int ColumnIndex(const QStringList& columns, const QString& name) {
  // An unmapped field has an empty name, which would otherwise match a column with a blank title.
  if (name.isEmpty()) return -1;
  for (qsizetype i = 0; i < columns.size(); ++i) {
    // The first match wins when two columns share a name.
    if (SameText(columns[i], name)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// The order is tied by position to the fields array in BuildRows: entry 0 pairs Date with
// DateField, entry 3 pairs Debit with AmountOutField. Whoever adds or moves a title here must do
// the same there.
QStringList TfmCSVMapper::TargetTitles() {
  const TParsedTransactionColumnNames& n = ColumnNames();
  return {n.Date,        n.Memo,          n.Amount,      n.Debit,
          n.Credit,      n.Payee,         n.CheckNumber, n.UniqueTransactionId,
          n.AccountType, n.AccountNumber, n.DebitCredit, n.Balance};
}

// Leaves the form without widgets; BuildRows has to run before anything else is called, and Create
// sees to that.
TfmCSVMapper::TfmCSVMapper(const QStringList& csv, const TCSVConfig& config, QWidget* parent)
    : QDialog(parent), FCSVLines(csv), FConf(config) {
  setObjectName(QStringLiteral("fmCSVMapper"));
  setWindowTitle(sCSVMapperTitle);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

std::unique_ptr<TfmCSVMapper> TfmCSVMapper::Create(const QStringList& csv, const TCSVConfig& config,
                                                   const QString& profileName, QWidget* parent) {
  std::unique_ptr<TfmCSVMapper> form(new TfmCSVMapper(csv, config, parent));
  // Reading the file for the column names and the preview must not change what the next
  // real read starts from: the date recogniser's learnt state is put back afterwards.
  const TDateHelperState saved = TDateHelper::SaveState();
  // Override cursors are stacked, so this call needs its matching restore below.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  form->BuildRows(profileName);
  QApplication::restoreOverrideCursor();
  TDateHelper::RestoreState(saved);
  return form;
}

bool TfmCSVMapper::DoCSVMapping(const QStringList& csv, TCSVConfig& config, QString& profileName,
                                QWidget* parent) {
  std::unique_ptr<TfmCSVMapper> form = Create(csv, config, profileName, parent);
  if (RunModal(*form) != QDialog::Accepted) return false;
  form->ApplyTo(config, profileName);
  return true;
}

void TfmCSVMapper::BuildRows(const QString& profileName) {
  // Hidden strip of the layout values; the profile's own are kept and these never read.
  paTop = new QWidget(this);
  paTop->setObjectName(QStringLiteral("paTop"));
  {
    auto* l = new QHBoxLayout(paTop);
    auto* start = new QSpinBox(paTop);
    start->setRange(1, 10000000);
    auto* separator = new QComboBox(paTop);
    separator->addItems({QStringLiteral(","), QStringLiteral(";"), QStringLiteral(":"), QStringLiteral("|"),
                         QStringLiteral("[TAB]")});
    l->addWidget(new QLabel(QStringLiteral("Start Line:"), paTop));
    l->addWidget(start);
    l->addWidget(new QLabel(QStringLiteral("Separator:"), paTop));
    l->addWidget(separator);
    l->addWidget(new QCheckBox(QStringLiteral("Has the header"), paTop));
  }
  paTop->hide();

  // Made without a parent; the splitter takes ownership when the widget is added to it further
  // down.
  ScrollBox1 = new QScrollArea;
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setWidgetResizable(true);
  ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* rows = new QWidget;
  auto* grid = new QGridLayout(rows);
  grid->setColumnStretch(1, 1);

  // The choice lists, the lookup of the saved mapping and the preview titles all rest on FColumns,
  // so it is filled before any of them.
  GetColumnNames(FCSVLines, FColumns, FConf);
  FChoices = FColumns;
  FChoices.prepend(sDoNotUse);

  const QStringList titles = TargetTitles();
  // Pointers to members let ApplyTo write each choice straight into its field, with no comparing
  // of titles.
  QString TCSVConfig::*const fields[] = {
      &TCSVConfig::DateField,      &TCSVConfig::MemoField,       &TCSVConfig::AmountField,
      &TCSVConfig::AmountOutField, &TCSVConfig::AmountInField,   &TCSVConfig::NameField,
      &TCSVConfig::CheckField,     &TCSVConfig::ReferenceField,  &TCSVConfig::AccountTypeField,
      &TCSVConfig::AccountIDField, &TCSVConfig::ColumnTypeField, &TCSVConfig::BalanceField};
  int row = 0;
  // Puts a label and its widget on the current grid row and moves on to the next. The target boxes
  // and the output values share it, and the target rows keep the returned label in FTargets.
  auto addRow = [&](const QString& text, QWidget* box) {
    auto* label = new QLabel(text, rows);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    ++row;
    return label;
  };
  for (qsizetype i = 0; i < titles.size(); ++i) {
    QComboBox* box = PickList(rows, FChoices);
    box->setObjectName(QStringLiteral("target%1").arg(i));
    // The added 1 skips the "do not use" entry. With the columns Date, Text and Amount, a saved
    // "amount" is found at 2 and selects choice 3. A name the file does not have gives -1 and so
    // choice 0.
    box->setCurrentIndex(ColumnIndex(FColumns, FConf.*fields[i]) + 1);
    QLabel* label = addRow(titles[i], box);
    FTargets.push_back({titles[i], fields[i], box, label});
    // Connected after the starting index is set: UpdatePreviewTitles uses CSVView, which is still
    // null while these boxes are being built.
    connect(box, &QComboBox::currentIndexChanged, this, [this] { UpdatePreviewTitles(); });
  }

  QStringList types;
  TOFXParser::FillAccountTypes(types);
  AccountOFXType = PickList(rows, types);
  AccountOFXType->setObjectName(QStringLiteral("AccountOFXType"));
  // indexOf gives -1 for a type that is not in the list; max turns that into the first entry, and
  // saving then stores that entry.
  AccountOFXType->setCurrentIndex(std::max(0, static_cast<int>(types.indexOf(FConf.OutputAccountOFXType))));
  addRow(sOutputAccountType, AccountOFXType);
  AccountID = new QLineEdit(FConf.OutputAccountID, rows);
  AccountID->setObjectName(QStringLiteral("AccountID"));
  addRow(sOutputAccountID, AccountID);
  BankID = new QLineEdit(FConf.OutputBankID, rows);
  BankID->setObjectName(QStringLiteral("BankID"));
  addRow(sOutputBankID, BankID);
  BranchID = new QLineEdit(FConf.OutputBranchID, rows);
  BranchID->setObjectName(QStringLiteral("BranchID"));
  addRow(sOutputBranchID, BranchID);
  QStringList currencies;
  TAmountHelper::FillCurrencies(currencies);
  // The recogniser names the common currencies twice; a choice list shows each once.
  currencies.removeDuplicates();
  Currency = PickList(rows, currencies);
  Currency->setObjectName(QStringLiteral("Currency"));
  // Looked up after the duplicates are gone, so that the index fits the list in the box.
  Currency->setCurrentIndex(std::max(0, static_cast<int>(currencies.indexOf(FConf.OutputCurrency))));
  addRow(sOutputCurrency, Currency);
  // The empty row after the last one takes the spare height and keeps the others together at the
  // top.
  grid->setRowStretch(row, 1);
  ScrollBox1->setWidget(rows);
  // With the horizontal bar switched off, a narrower area would cut the boxes, so the rows and the
  // vertical bar must both fit.
  ScrollBox1->setMinimumWidth(rows->sizeHint().width() + ScrollBox1->verticalScrollBar()->sizeHint().width() +
                              4);

  CSVView = new QTableWidget;
  CSVView->setObjectName(QStringLiteral("CSVView"));
  CSVView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  CSVView->setSelectionBehavior(QAbstractItemView::SelectRows);
  CSVView->setShowGrid(true);
  CSVView->verticalHeader()->hide();
  CSVView->verticalHeader()->setDefaultSectionSize(CSVView->fontMetrics().height() + 6);

  edProfile = new QLineEdit;
  edProfile->setObjectName(QStringLiteral("edProfile"));
  edProfile->setPlaceholderText(sEnterProfileName);
  edProfile->installEventFilter(this);
  btOk = new QPushButton(sCSVMapperSave);
  btOk->setObjectName(QStringLiteral("btOk"));
  btOk->setDefault(true);
  Button1 = new QPushButton(sCSVMapperCancel);
  Button1->setObjectName(QStringLiteral("Button1"));
  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
  connect(edProfile, &QLineEdit::textChanged, this, [this] { edProfileChange(); });

  auto* right = new QWidget;
  auto* rl = new QVBoxLayout(right);
  rl->setContentsMargins(0, 0, 0, 0);
  rl->addWidget(CSVView, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(edProfile, 1);
  bottom->addWidget(btOk);
  bottom->addWidget(Button1);
  rl->addLayout(bottom);
  auto* split = new QSplitter;
  split->addWidget(ScrollBox1);
  split->addWidget(right);
  // The preview side gets the extra width when the dialog grows, and the mapping side cannot be
  // collapsed to nothing.
  split->setStretchFactor(1, 1);
  split->setCollapsible(0, false);
  auto* top = new QVBoxLayout(this);
  top->addWidget(paTop);
  top->addWidget(split, 1);

  // Needs FTargets and CSVView in place, and has to come before the sizing below, which measures
  // the preview's columns.
  FillPreview();

  // As tall as the rows need, within the screen's work area; wide enough for the preview.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  // Rows that need 600 pixels ask for 680, which fits a work area of 1040, where the cap is 1000.
  const int height = std::min(work.height() - 40, std::max(352, rows->sizeHint().height() + 80));
  const int preview =
      CSVView->horizontalHeader()->length() + CSVView->verticalScrollBar()->sizeHint().width() + 8;
  // With a left side of 300 and a preview of 900 the width is 300 + 900 + 24 = 1224; a preview
  // narrower than 480 counts as 480 and gives 804. The cap of the work area less 40 wins over
  // both.
  const int width =
      std::min(work.width() - 40, std::max(617, ScrollBox1->minimumWidth() + std::max(480, preview) + 24));
  resize(width, height);

  edProfile->setText(profileName);
  edProfileEnter();
  // Setting an empty name on an empty box emits no textChanged, so the state of the button is
  // worked out here by hand.
  edProfileChange();
}

void TfmCSVMapper::FillPreview() {
  // The parser is given a copy, so FCSVLines stays as the caller supplied it.
  QStringList lines = FCSVLines;
  // Holds back repainting while rows are inserted; a return before it is switched on again would
  // leave the table frozen.
  CSVView->setUpdatesEnabled(false);
  int shown = 0;
  TCSVHeaderCallback onHeader = [this](const QStringList& header) {
    CSVView->clear();
    CSVView->setRowCount(0);
    CSVView->setColumnCount(static_cast<int>(header.size()));
  };
  TCSVRowCallback onRow = [&](unsigned, const QStringList&, const QStringList& fields, const TCSVConfig&,
                              const QString&) {
    // Rows past the limit are dropped but answered with true like the others.
    if (shown >= kPreviewRowLimit) return true;
    const int r = CSVView->rowCount();
    CSVView->insertRow(r);
    // A row can have more fields than the header, and the table must grow first, since a cell
    // outside its columns would not show.
    if (fields.size() > CSVView->columnCount()) CSVView->setColumnCount(static_cast<int>(fields.size()));
    for (qsizetype c = 0; c < fields.size(); ++c)
      CSVView->setItem(r, static_cast<int>(c), new QTableWidgetItem(fields[c]));
    ++shown;
    return true;
  };
  ParseCSVLines(lines, FConf, nullptr, nullptr, onHeader, onRow, QString());
  // The titles depend on the final column count, and they come before the resizing so that the
  // measured widths include them.
  UpdatePreviewTitles();
  CSVView->resizeColumnsToContents();
  CSVView->setUpdatesEnabled(true);
}

// Asks each target box anew, so the title follows the current choices. If Amount and Balance both
// stand at choice 3, column 2 named Sum reads "Sum -> Amount, Balance". A column beyond FColumns
// has an empty name.
QString TfmCSVMapper::PreviewTitle(int c) const {
  QString title = FColumns.value(c);
  QStringList targets;
  for (const TTarget& t : FTargets) {
    if (t.Box->currentIndex() == c + 1) targets.append(t.Title);
  }
  if (!targets.isEmpty()) title += QStringLiteral(" -> ") + targets.join(QStringLiteral(", "));
  return title;
}

// Redoes the titles of all columns, because one changed box can release one column and take
// another.
void TfmCSVMapper::UpdatePreviewTitles() {
  QStringList titles;
  for (int c = 0; c < CSVView->columnCount(); ++c) titles.append(PreviewTitle(c));
  // Also creates the header items that the loop below fetches and styles.
  CSVView->setHorizontalHeaderLabels(titles);
  // A mapped column stands out, so the user sees at once what the choice took.
  for (int c = 0; c < CSVView->columnCount(); ++c) {
    QTableWidgetItem* h = CSVView->horizontalHeaderItem(c);
    if (!h) continue;
    QFont f = h->font();
    // The title differs from the plain name exactly when a target has been appended to it.
    f.setBold(titles[c] != FColumns.value(c));
    h->setFont(f);
    // A longer, bold title widens its column instead of being cut.
    const int title = QFontMetrics(f).horizontalAdvance(titles[c]) + 24;
    // Columns only grow here; a width stays as it is when a target is taken away again.
    if (CSVView->columnWidth(c) < title) CSVView->setColumnWidth(c, title);
  }
}

// An index outside the list gives null, so callers have to test the result. The box remains the
// dialog's.
QComboBox* TfmCSVMapper::TargetBox(int i) const {
  return i >= 0 && i < static_cast<int>(FTargets.size()) ? FTargets[static_cast<std::size_t>(i)].Box
                                                         : nullptr;
}

QLabel* TfmCSVMapper::TargetLabel(int i) const {
  return i >= 0 && i < static_cast<int>(FTargets.size()) ? FTargets[static_cast<std::size_t>(i)].Label
                                                         : nullptr;
}

// Writes the target fields and the five output values; the other members of config keep what the
// caller had in them.
void TfmCSVMapper::ApplyTo(TCSVConfig& config, QString& profileName) const {
  profileName = Trim(edProfile->text());
  for (const TTarget& t : FTargets) {
    const int i = t.Box->currentIndex();
    // A box without a current entry leaves its field unchanged, unlike choice 0, which empties it.
    if (i < 0) continue;
    // FChoices already includes the leading entry, so the index is used without the shift of 1
    // that PreviewTitle needs.
    config.*t.Field = i == 0 ? QString() : FChoices.value(i);
  }
  config.OutputAccountOFXType = AccountOFXType->currentText();
  config.OutputAccountID = AccountID->text();
  config.OutputBankID = BankID->text();
  config.OutputBranchID = BranchID->text();
  config.OutputCurrency = Currency->currentText();
}

// Saving needs a name that is not blank, and the prompt text itself, if typed in, does not count
// as one.
void TfmCSVMapper::edProfileChange() {
  const QString t = Trim(edProfile->text());
  btOk->setEnabled(!t.isEmpty() && t != sEnterProfileName);
}

void TfmCSVMapper::edProfileEnter() {
  QFont f = edProfile->font();
  f.setItalic(false);
  edProfile->setFont(f);
}

void TfmCSVMapper::edProfileExit() {
  // The placeholder shows in grey italics while the box is empty and disables "Save".
  QFont f = edProfile->font();
  f.setItalic(edProfile->text().isEmpty());
  edProfile->setFont(f);
  edProfileChange();
}

// Only looks at the focus changes and passes them on, so the edit box still handles them itself.
bool TfmCSVMapper::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edProfile) {
    if (event->type() == QEvent::FocusIn) edProfileEnter();
    if (event->type() == QEvent::FocusOut) edProfileExit();
  }
  return QDialog::eventFilter(watched, event);
}
