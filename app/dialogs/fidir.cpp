/*
 * Finds a tab-separated bank directory on the computer, lists its entries under a search box and
 * returns the chosen id with the account types it supports. LookupINTUBID searches for the file
 * and passes its path to SelectBankID, which fills one shared form and runs it. That form outlives
 * a run, so its loaded lines, search text and filled list are reused while file and filter stay
 * the same. Filling pumps events; FFilling, FNeedRepopulate and FComplete make a keystroke during
 * a fill stop it and ask for another instead of nesting.
 */
#include "app/dialogs/fidir.h"

#include "app/dialogs/filesearcher.h"
#include "app/dialogs/modalrunner.h"
#include "app/dialogs/uiutils.h"
#include "statement/loading/statementtext.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/textutil.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

QString sNoBankDirectory =
    QStringLiteral("Cannot find Bank ID directory. Quickbooks must be installed to do this lookup.");
QString sSearchingBankDirectory = QStringLiteral("Looking for the bank ID directory... %1 folders looked in.");
QString sStopSearch = QStringLiteral("Stop");
QString sSearchStopped = QStringLiteral("(the search was stopped)");
QString sSearchTooMany = QStringLiteral("(the search ended after %1 folders)");
const QString TfmFiDir::sNotAllowed = QStringLiteral("NOT ALLOWED, MIGHT NOT IMPORT");

namespace {

constexpr int kRepopulateDelay = 500;  // milliseconds after the last keystroke
// Milliseconds a fill may run before waiting events are handled.
constexpr std::uint32_t kPumpInterval = 500;
const QString kDirectoryName = QStringLiteral("fidir.txt");
const QString kProgramDirectoryName = QStringLiteral("fidir-qbo.txt");
const QString kSearchPlaceholder = QStringLiteral("Type here to search...");

// Holds the one form. It is made on first use by Instance, and after FreeInstance has emptied the
// slot the next use makes a new one.
std::unique_ptr<TfmFiDir>& InstanceSlot() {
  static std::unique_ptr<TfmFiDir> instance;
  return instance;
}

// An empty string is not a number, so an empty field ends the run of numbers in ParseLine. Only
// the digits 0 to 9 count.
bool IsWholeNumber(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

void Append(QString& list, const QString& item) {
  if (!list.isEmpty()) list += u',';
  list += item;
}

}  // namespace

// Takes the first field as the id, skips the whole numbers after it and reads the next field as
// the description. With | for a tab, 123|45|First Bank|x|Active|Banking&Web-Connect gives the id
// 123, the description First Bank, Active set and CHECKING,SAVINGS,CREDITLINE as the supported
// types.
bool TfmFiDir::ParseLine(const QString& line, TFiDirEntry& entry) {
  entry = TFiDirEntry();
  const QStringList fields = line.split(u'\t');
  entry.ID = fields.value(0);
  qsizetype i = 1;
  while (i < fields.size() && IsWholeNumber(fields[i])) ++i;
  qsizetype description = i;
  if (i >= fields.size()) {
    // Nothing but numbers after the id: the last of them stands as the name.
    description = fields.size() > 1 ? fields.size() - 1 : -1;
    // For 123|45|67 the name is 67. A line with an id alone has description at -1 and keeps an
    // empty name.
    if (description > 0) entry.Description = fields[description];
  } else {
    entry.Description = fields[description];
    bool active = false;
    // The field directly after the description is passed over; the marks are looked for from the
    // second one on.
    for (qsizetype k = description + 2; k < fields.size(); ++k) {
      const QString f = UpperCase(fields[k]);
      if (!active && f.contains(QStringLiteral("ACTIVE"))) active = true;
      if (f.contains(QStringLiteral("&WEB-CONNECT"))) {
        if (f.contains(QStringLiteral("BANKING")))
          Append(entry.Supports, QStringLiteral("CHECKING,SAVINGS,CREDITLINE"));
        if (f.contains(QStringLiteral("CREDIT"))) Append(entry.Supports, QStringLiteral("CREDITCARD"));
        if (f.contains(QStringLiteral("INVEST"))) Append(entry.Supports, QStringLiteral("INVESTMENT"));
        // The first field with this mark settles the supported types and ends the scan, so ACTIVE
        // counts only up to and including that field.
        break;
      }
    }
    entry.Active = active;
  }
  // An id is enough to keep a line; without one it needs both a description and supported types.
  // PopulateList drops the rest.
  return !entry.ID.isEmpty() || (!entry.Description.isEmpty() && !entry.Supports.isEmpty());
}

// Tries the places in a fixed order and stops at the first hit: the masks under the common data
// folder, the program's own folder, then the user's folder. The result is empty when none has the
// file. searched, if given, collects the places for a message, and given lets a caller watch or
// stop the search from outside.
QString TfmFiDir::FindDirectoryFile(const QString& userFolder, QStringList* searched, TMyFileSearcher* given) {
  const QString common = CommonAppDataFolder();
  QStringList masks;
  if (!common.isEmpty()) {
    masks << common + QStringLiteral("Intuit/QuickBook*") << common + QStringLiteral("Intuit/Quicken*")
          << common + QStringLiteral("Quicken*");
  }
  if (searched) *searched = masks;
  TMyFileSearcher own;
  TMyFileSearcher& searcher = given ? *given : own;
  // A search cut short says so after the place it was looking in.
  auto noteEnd = [&searcher, searched] {
    // The masks can be empty, and last() needs at least one entry.
    if (!searched || searched->isEmpty()) return;
    if (searcher.LastEnd() == TMyFileSearcher::TEnd::Stopped) {
      searched->last() += u' ' + sSearchStopped;
    } else if (searcher.LastEnd() == TMyFileSearcher::TEnd::TooMany) {
      searched->last() += u' ' + QString(sSearchTooMany).replace(QStringLiteral("%1"), QString::number(searcher.EnteredCount()));
    }
  };
  QString path = searcher.SearchForFile(masks, kDirectoryName);
  if (path.isEmpty()) noteEnd();
  // A stop by the user ends the whole lookup, while a search that reached its folder limit goes on
  // to the next places.
  if (path.isEmpty() && searcher.LastEnd() == TMyFileSearcher::TEnd::Stopped) return QString();
  if (path.isEmpty()) {
    const QString beside = ProgramFolder() + kProgramDirectoryName;
    if (searched) searched->append(beside);
    if (QFileInfo(beside).isFile()) path = beside;
  }
  if (path.isEmpty() && !userFolder.isEmpty()) {
    const QString folder = IncludeTrailingPathDelimiter(userFolder);
    if (searched) searched->append(folder);
    // Both file names are tried directly in the folder before a search is started there, and that
    // search looks for the first name alone.
    for (const QString& name : {kDirectoryName, kProgramDirectoryName}) {
      if (QFileInfo(folder + name).isFile()) {
        path = folder + name;
        break;
      }
    }
    if (path.isEmpty()) {
      path = searcher.SearchForFileInDirectory(folder, kDirectoryName);
      if (path.isEmpty()) noteEnd();
    }
  }
  return path;
}

// Runs FindDirectoryFile on a worker thread while a local event loop keeps the windows responding.
// The worker writes path and places through references, and they are read here only after wait(),
// so they need no lock. For the same reason the function must not return before the worker has
// ended. stop is atomic because it is set while the search is running.
QString TfmFiDir::FindDirectoryFileInBackground(const QString& userFolder, QStringList* searched, QWidget* parent) {
  TMyFileSearcher searcher;
  std::atomic<bool> stop{false};
  searcher.SetStop(&stop);
  QString path;
  QStringList places;
  QEventLoop loop;
  std::unique_ptr<QThread> worker(
      QThread::create([&] { path = FindDirectoryFile(userFolder, &places, &searcher); }));
  QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
  // A range from 0 to 0 shows a busy bar, since the number of folders is not known beforehand.
  QProgressDialog progress(QString(sSearchingBankDirectory).replace(QStringLiteral("%1"), QStringLiteral("0")),
                           sStopSearch, 0, 0, parent);
  progress.setObjectName(QStringLiteral("fmFiDirSearch"));
  progress.setWindowTitle(QStringLiteral("Bank ID Lookup"));
  progress.setWindowModality(Qt::WindowModal);
  // A quick search shows nothing.
  progress.setMinimumDuration(500);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  // Only raises the flag; the wait below goes on until the worker has seen it and finished.
  QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&stop] { stop = true; });
  QTimer tick;
  tick.setInterval(100);
  QObject::connect(&tick, &QTimer::timeout, &progress, [&] {
    progress.setLabelText(
        QString(sSearchingBankDirectory).replace(QStringLiteral("%1"), QString::number(searcher.EnteredCount())));
  });
  worker->start();
  tick.start();
  progress.setValue(0);
  // The loop lives in this thread, so finished reaches it as a queued call. If the worker ends
  // just after the test, quit is still delivered once the loop runs.
  if (!worker->isFinished()) loop.exec();
  worker->wait();
  tick.stop();
  progress.close();
  if (searched) *searched = places;
  return path;
}

// Searches in the calling thread. An empty result means that no file was found or that the dialog
// was closed without a choice.
TINTUBID TfmFiDir::LookupINTUBID(const QString& userFolder) {
  QStringList searched;
  const QString path = FindDirectoryFile(userFolder, &searched);
  if (!path.isEmpty() && QFileInfo(path).isFile()) return SelectBankID(path);
  ShowMessageBox(sNoBankDirectory + QStringLiteral("\n\nLooked for ") + kDirectoryName +
                     QStringLiteral(" in:\n") + searched.join(u'\n'),
                 MB_ICONINFORMATION);
  return {};
}

TfmFiDir& TfmFiDir::Instance() {
  std::unique_ptr<TfmFiDir>& slot = InstanceSlot();
  if (!slot) slot.reset(new TfmFiDir());
  return *slot;
}

// Destroys the form with its loaded lines and search text; a reference obtained from Instance
// earlier is no longer valid.
void TfmFiDir::FreeInstance() { InstanceSlot().reset(); }

TINTUBID TfmFiDir::SelectBankID(const QString& fileName) {
  TfmFiDir& form = Instance();
  // Passes the search text left from the previous run. If the file and filter are unchanged and
  // the last fill was complete, the list is shown as it stands.
  form.PopulateList(fileName, form.FSearchString, false);
  if (RunModal(form) != QDialog::Accepted) return {};
  return form.Result();
}

TfmFiDir::TfmFiDir() : QDialog(nullptr) {
  setObjectName(QStringLiteral("fmFiDir"));
  setWindowTitle(QStringLiteral("Bank ID Lookup"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(720, 460);

  edSearch = new QLineEdit(this);
  edSearch->setObjectName(QStringLiteral("edSearch"));
  edSearch->installEventFilter(this);
  ListView1 = new QTreeWidget(this);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setRootIsDecorated(false);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setUniformRowHeights(true);
  ListView1->setHeaderLabels(
      {QStringLiteral("Bank ID"), QStringLiteral("Description"), QStringLiteral("Supports")});
  edINTUBID = new QLineEdit(this);
  edINTUBID->setObjectName(QStringLiteral("edINTUBID"));
  Button1 = new QPushButton(QStringLiteral("US"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("Canada"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  btSelect = new QPushButton(QStringLiteral("Select"), this);
  btSelect->setObjectName(QStringLiteral("btSelect"));
  btClose = new QPushButton(QStringLiteral("Close"), this);
  btClose->setObjectName(QStringLiteral("btClose"));
  Timer1 = new QTimer(this);
  // Single shot, so each restart by a keystroke puts the fill off and a pause triggers just one.
  Timer1->setSingleShot(true);
  Timer1->setInterval(kRepopulateDelay);

  auto* top = new QVBoxLayout(this);
  auto* search = new QHBoxLayout;
  laSearch = new QLabel(QStringLiteral("Search:"), this);
  laSearch->setObjectName(QStringLiteral("laSearch"));
  search->addWidget(laSearch);
  search->addWidget(edSearch, 1);
  top->addLayout(search);
  top->addWidget(ListView1, 1);
  laNotListed = new QLabel(QStringLiteral("Not allowed or not listed? Click US or Canada to use default"), this);
  laNotListed->setObjectName(QStringLiteral("laNotListed"));
  top->addWidget(laNotListed);
  auto* bottom = new QHBoxLayout;
  laBankID = new QLabel(QStringLiteral("Bank ID:"), this);
  laBankID->setObjectName(QStringLiteral("laBankID"));
  bottom->addWidget(laBankID);
  bottom->addWidget(edINTUBID);
  laDefault = new QLabel(QStringLiteral("Default:"), this);
  laDefault->setObjectName(QStringLiteral("laDefault"));
  bottom->addWidget(laDefault);
  bottom->addWidget(Button1);
  bottom->addWidget(Button2);
  bottom->addStretch(1);
  bottom->addWidget(btSelect);
  bottom->addWidget(btClose);
  top->addLayout(bottom);

  connect(edSearch, &QLineEdit::textChanged, this, [this] { edSearchChange(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { ListView1Click(); });
  // The selection change has already put the row's id into edINTUBID, which is where Result reads
  // it.
  connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (!ListView1->selectedItems().isEmpty()) accept();
  });
  connect(Button1, &QPushButton::clicked, this, [this] {
    // The fixed id goes through the same edit box as a chosen one, so Result needs no special case
    // for it.
    edINTUBID->setText(QStringLiteral("3000"));
    accept();
  });
  connect(Button2, &QPushButton::clicked, this, [this] {
    edINTUBID->setText(QStringLiteral("2"));
    accept();
  });
  connect(btSelect, &QPushButton::clicked, this, &QDialog::accept);
  connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
  // Called by hand to set the prompt, because no focus-out event has happened yet.
  edSearchExit();
  ListView1->setFocus();
  // Comes last because Translate writes into the widgets created above.
  Translator().Translate(this);
}

// Loads the lines on first need and keeps them until PopulateList is given another file name.
// After a failed read the list stays empty, so the next call tries again and shows its message
// again. The size is checked before reading, so an oversized file is not pulled into memory.
const QStringList& TfmFiDir::GetFiDirList() {
  if (FList.isEmpty() && !FFileName.isEmpty()) {
    QFile f(FFileName);
    if (f.size() > kMaxDirectorySize) {
      ShowMessageBox(QStringLiteral("The bank ID directory ") + FFileName +
                         QStringLiteral(" is too large to be a bank ID directory."),
                     MB_ICONERROR);
    } else if (!f.open(QIODevice::ReadOnly)) {
      ShowMessageBox(QStringLiteral("Cannot read the bank ID directory ") + FFileName, MB_ICONERROR);
    } else {
      FList = TStatementText::SplitLines(TStatementText::DecodeAuto(f.readAll()));
    }
  }
  return FList;
}

void TfmFiDir::PopulateList(const QString& fileName, const QString& filter, bool force) {
  if (FFilling) {
    // A filling is running below this call (a pumped keystroke): it stops and the timer
    // fills again.
    FNeedRepopulate = true;
    return;
  }
  // While this is off, a keystroke only raises FNeedRepopulate and does not start the timer; that
  // is left to the end of this method.
  FTimerEnabled = false;
  FNeedRepopulate = false;
  const QString upper = UpperCase(filter);
  // Lines of another file are useless, so they are dropped and the list is filled even if the
  // filter is the same.
  if (fileName != FFileName) {
    FFileName = fileName;
    FList.clear();
    force = true;
  }
  const QStringList& lines = GetFiDirList();
  // A filling that was cut short left only part of its rows: the same filter fills again.
  if (force || upper != FFilter || !FComplete) {
    FFilter = upper;
    FComplete = false;
    // Must be set before the first processEvents below, since a handler run there may call this
    // method again.
    FFilling = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ListView1->setUpdatesEnabled(false);
    ListView1->clear();
    std::uint32_t last = GetTickCount();
    bool stopped = false;
    QList<QTreeWidgetItem*> batch;
    // The first two lines are not treated as entries, so a file with no more than two gives an
    // empty list.
    for (qsizetype i = 2; i < lines.size(); ++i) {
      if (GetTickCount() - last > kPumpInterval) {
        // The rows collected so far are handed to the tree before events run, so the user sees
        // them grow in number.
        ListView1->addTopLevelItems(batch);
        batch.clear();
        QCoreApplication::processEvents();
        last = GetTickCount();
      }
      // Raised by a handler that ran in processEvents. The remaining batch is still added after
      // the loop, but the fill counts as incomplete.
      if (FNeedRepopulate) {
        stopped = true;
        break;
      }
      TFiDirEntry e;
      if (!ParseLine(lines[i], e)) continue;
      // The filter matches anywhere in the id or the description, whatever the letter case; an
      // empty filter keeps all entries.
      if (!upper.isEmpty() && !UpperCase(e.ID).contains(upper) && !UpperCase(e.Description).contains(upper))
        continue;
      // A bank without supported types is listed all the same, under a marker text that Result
      // checks for.
      batch.append(
          new QTreeWidgetItem({e.ID, e.Description, e.Supports.isEmpty() ? sNotAllowed : e.Supports}));
    }
    ListView1->addTopLevelItems(batch);
    if (ListView1->topLevelItemCount() > 0) {
      for (int c = 0; c < ListView1->columnCount(); ++c) ListView1->resizeColumnToContents(c);
    }
    ListView1->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
    FFilling = false;
    FComplete = !stopped;
  }
  FTimerEnabled = true;
  // A keystroke during the filling asked for another one: it follows after the delay.
  if (FNeedRepopulate && !Timer1->isActive()) Timer1->start();
}

// Restarts the delay with each keystroke: keys at 0, 200 and 400 milliseconds lead to one fill at
// about 900.
void TfmFiDir::ActivateRepopulation() {
  if (FTimerEnabled) {
    if (Timer1->isActive()) Timer1->stop();
    Timer1->start();
  }
  FNeedRepopulate = true;
}

void TfmFiDir::Timer1Timer() {
  Timer1->stop();
  while (FNeedRepopulate) PopulateList(FFileName, FSearchString, false);
}

void TfmFiDir::edSearchChange() {
  // The placeholder is no text of the box, so every change is the user's search.
  if (edSearch->text() == FSearchString) return;
  // Stored before the timer is started, because the fill takes its filter from this member and not
  // from the box.
  FSearchString = edSearch->text();
  ActivateRepopulation();
}

void TfmFiDir::edSearchEnter() {
  if (!FSearchString.isEmpty()) return;
  // Keeps clear() from emitting textChanged, which would otherwise reach edSearchChange.
  const QSignalBlocker block(edSearch);
  edSearch->clear();
  edSearch->setPlaceholderText(QString());
}

void TfmFiDir::edSearchExit() {
  if (!FSearchString.isEmpty()) return;
  const QSignalBlocker block(edSearch);
  edSearch->clear();
  edSearch->setPlaceholderText(kSearchPlaceholder);
}

// Clearing the list for a new fill also empties the selection; the id already in the edit box then
// stays.
void TfmFiDir::ListView1Click() {
  const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
  if (!selected.isEmpty()) edINTUBID->setText(selected.first()->text(0));
}

// Reads the id from the edit box, whether it was picked, typed or set by a default button. The
// supported types come from the rows now in the list, so an id the filter has hidden returns
// without them. If several rows share the id, the first one not marked as not allowed supplies the
// types.
TINTUBID TfmFiDir::Result() const {
  TINTUBID r;
  r.id = Trim(edINTUBID->text());
  if (r.id.isEmpty()) return r;
  // The supported types of the chosen bank, when the id is one of the list's.
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = ListView1->topLevelItem(i);
    if (item->text(0) == r.id && item->text(2) != sNotAllowed) {
      r.supports = item->text(2);
      break;
    }
  }
  return r;
}

// The constructor gave the form to the translator, so it is taken back before it is gone.
TfmFiDir::~TfmFiDir() { Translator().RemoveForm(this); }

// Puts one translated text into the widget its key belongs to; keys that are not listed are
// ignored.
void TfmFiDir::Translate(std::uint32_t iKey, const QString& value) {
  switch (iKey) {
    case 17001:
      setWindowTitle(value);
      break;
    case 17002:
      ListView1->headerItem()->setText(0, value);
      break;
    case 17003:
      ListView1->headerItem()->setText(1, value);
      break;
    case 17004:
      ListView1->headerItem()->setText(2, value);
      break;
    case 17005:
      btSelect->setText(value);
      break;
    case 17006:
      btClose->setText(value);
      break;
    case 17010:
      // The prompt belongs to an empty search, so it is left alone once there is search text.
      if (FSearchString.isEmpty()) edSearch->setPlaceholderText(value);
      break;
    case 17011:
      laSearch->setText(value);
      break;
    case 17012:
      laNotListed->setText(value);
      break;
    case 17013:
      laBankID->setText(value);
      break;
    case 17014:
      laDefault->setText(value);
      break;
    case 17015:
      Button1->setText(value);
      break;
    case 17016:
      Button2->setText(value);
      break;
    default:
      break;
  }
}

// The focus events are only observed and go on to the base class, so the edit box still gets them.
bool TfmFiDir::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edSearch) {
    if (event->type() == QEvent::FocusIn) edSearchEnter();
    if (event->type() == QEvent::FocusOut) edSearchExit();
  }
  return QDialog::eventFilter(watched, event);
}
