// The main window keeps what the user gave it: the language the identity names, the wait
// cursor of every load, unique keys in the mapping tables, the stored heights and widths of
// its parts, the ids typed into its boxes, the files dropped on it, the page a load asks
// for, a file named twice, the advice to paste a workbook, the toolkit's own words in the
// window's language and the desktop's opener that finds no program.
#include "app/dialogs/fidir.h"
#include "app/dialogs/widgetservices.h"
#include "app/main/fmmain.h"
#include "app/main/maintexts.h"
#include "app/main/windowreport.h"
#include "app/services/myapp.h"
#include "app/services/storage.h"
#include "app/services/translator.h"
#include "tests/app/main/windowfixture.h"
#include "tests/support/qstringprinter.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

// The build's readers, noting whether the wait cursor showed while each file was parsed.
class TCursorWatchingReaders : public TStatementReaders {
 public:
  explicit TCursorWatchingReaders(std::vector<bool>& waits) : FWaits(waits) {}
  bool CSVAvailable() const override { return FReal->CSVAvailable(); }
  QChar DetectFieldSeparator(const QStringList& lines, QChar d) override { return FReal->DetectFieldSeparator(lines, d); }
  void JoinBrokenLines(QStringList& lines, QChar s) override { FReal->JoinBrokenLines(lines, s); }
  void TrimLeadingEmptyLines(QStringList& lines) override { FReal->TrimLeadingEmptyLines(lines); }
  void SetNoBodyDetection(bool v) override { FReal->SetNoBodyDetection(v); }
  void SetReleaseReadLines(bool v) override { FReal->SetReleaseReadLines(v); }
  bool LoadProfile(const QString& f, const QString& d) override { return FReal->LoadProfile(f, d); }
  void DetectProfile(const QStringList& lines, const QString& d) override { FReal->DetectProfile(lines, d); }
  TCSVProfileOutputs ProfileOutputs() const override { return FReal->ProfileOutputs(); }
  TCSVConfig Profile() const override { return FReal->Profile(); }
  void SetProfile(const TCSVConfig& c) override { FReal->SetProfile(c); }
  int ParseCSVLines(QStringList& lines, const QString& label, const TCSVHeaderSink& header, const TCSVRowSink& row,
                    std::vector<TParsedTransaction*>& transactions) override {
    Note();
    return FReal->ParseCSVLines(lines, label, header, row, transactions);
  }
  bool StatementFilesAvailable() const override { return FReal->StatementFilesAvailable(); }
  int ParseStatementByExtension(const QString& f, QStringList& lines, std::vector<TParsedTransaction*>& t,
                                const TLoadCallback& callback) override {
    Note();
    return FReal->ParseStatementByExtension(f, lines, t, callback);
  }

 private:
  void Note() {
    const QCursor* c = QApplication::overrideCursor();
    FWaits.push_back(c && c->shape() == Qt::WaitCursor);
  }
  std::unique_ptr<TStatementReaders> FReal = MakeStatementReaders();
  std::vector<bool>& FWaits;
};

class WindowKeepsTest : public WindowTest {
 protected:
  std::unique_ptr<TfmMain> CreateWatched(std::vector<bool>& waits, const QStringList& args = {}) {
    TMainWindowSetup setup;
    setup.Arguments = args;
    setup.ProgramFolder = programFolder;
    setup.Readers = std::make_unique<TCursorWatchingReaders>(waits);
    return std::make_unique<TfmMain>(std::move(setup));
  }
  QString IniText() const {
    QFile f(AppStorage().FileName());
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
  }
  static void Drop(QWidget* target, const QList<QUrl>& urls) {
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents();
  }
};

TEST_F(WindowKeepsTest, TheIdentityNamesTheLanguageOfTheWindow) {
  Translator().SetLanguage(QStringLiteral("de"));
  auto w = Create();
  EXPECT_EQ(MyApp().Language, "de");
  w->LanguageItemClick(QStringLiteral("fr"));
  EXPECT_EQ(MyApp().Language, "fr");
  Translator().SetLanguage(QStringLiteral("default"));
}

TEST_F(WindowKeepsTest, EveryLoadShowsTheWaitCursor) {
  std::vector<bool> waits;
  auto w = CreateWatched(waits, {Data("first.csv")});
  struct Case {
    const char* What;
    std::function<void()> Run;
  };
  const Case cases[] = {
      {"the command line", [] {}},
      {"Browse",
       [&] {
         fakeDialogs.OpenAnswers.push_back(QStringList{Data("first.csv"), Data("second.csv")});
         w->btReadFileClick();
       }},
      {"a typed name",
       [&] {
         w->edFileName->setText(Data("checking.ofx"));
         w->edFileNameReturn();
       }},
      {"a reload", [&] {
         w->edFileName->setText(Data("first.csv"));
         w->edFileNameReturn();
         waits.clear();
         w->rbChargesPositive->click();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    if (std::string(c.What) != "the command line") waits.clear();
    c.Run();
    ASSERT_FALSE(waits.empty());
    for (bool wait : waits) EXPECT_TRUE(wait);
    // Once the load is done the pointer is the normal one again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

TEST_F(WindowKeepsTest, AMappingTableHoldsEachKeyOnce) {
  auto w = Create();
  w->pcMain->setCurrentWidget(w->tsPayeeMapping);
  struct Case {
    const char* Typed;
    bool Kept;
  };
  const Case cases[] = {{"COFFEE", true}, {"coffee", false}, {"  COFFEE ", false}, {"TEA", true}};
  int rows = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    fakeMessages.Messages.clear();
    w->PayeeMapping->setCurrentCell(w->PayeeMapping->rowCount() - 1, 0);
    w->AddMappingRow(w->PayeeMapping);
    ++rows;
    const int r = w->PayeeMapping->currentRow();
    w->PayeeMapping->item(r, 1)->setText(QStringLiteral("OUT"));
    w->PayeeMapping->item(r, 0)->setText(QLatin1String(c.Typed));
    if (c.Kept) {
      EXPECT_TRUE(fakeMessages.Messages.empty());
    } else {
      ASSERT_EQ(fakeMessages.Messages.size(), 1u);
      EXPECT_EQ(fakeMessages.Messages[0].Text, DuplicateMappingKeyText(QString(c.Typed).trimmed()));
      // The key goes back to what the row had: none, so the row is left out.
      EXPECT_EQ(w->PayeeMapping->item(r, 0)->text(), "");
    }
  }
  EXPECT_EQ(w->Session().Options.PayeeMapping, (QStringList{"COFFEE=OUT", "TEA=OUT"}));
  EXPECT_EQ(w->PayeeMapping->rowCount(), rows);
}

TEST_F(WindowKeepsTest, RulesReadFromTheSettingsFileKeepTheFirstOfEachKey) {
  AssignStorageFiles(MyApp().Name);
  AppStorage().WriteStringList("payeemapping", {"COFFEE=CAFE", "coffee=OTHER", "TEA=T"});
  AppStorage().WriteStringList("categorymapping", {"Food=Meals", "FOOD=Drinks"});
  auto w = Create();
  EXPECT_EQ(w->Session().Options.PayeeMapping, (QStringList{"COFFEE=CAFE", "TEA=T"}));
  EXPECT_EQ(w->Session().Options.CategoryMapping, QStringList{"Food=Meals"});
  EXPECT_EQ(w->PayeeMapping->rowCount(), 2);
  // Loading a statement adds the payees the table lacks, each once.
  w->edFileName->setText(Data("first.csv"));
  w->edFileNameReturn();
  QStringList keys;
  for (const QString& rule : w->Session().Options.PayeeMapping) keys.append(rule.section(u'=', 0, 0).toUpper());
  keys.removeDuplicates();
  EXPECT_EQ(keys.size(), w->Session().Options.PayeeMapping.size());
}

// The heights of the mapping tables and the widths of the side columns are the user's: a run
// that never showed the mapping page, or never moved a splitter, keeps what is stored.
TEST_F(WindowKeepsTest, StoredHeightsAndWidthsSurviveARunThatNeverShowedThem) {
  AssignStorageFiles(MyApp().Name);
  AppStorage().WriteInteger("PayeeMapping.height", 200);
  AppStorage().WriteInteger("CategoryMapping.height", 150);
  AppStorage().WriteInteger("InputColumn.width", 260);
  AppStorage().WriteInteger("OutputColumn.width", 300);
  for (int run = 0; run < 2; ++run) {
    auto w = Create({Data("first.csv")});
    w->close();
  }
  const QString ini = IniText();
  EXPECT_TRUE(ini.contains("PayeeMapping.height=200")) << ini.toStdString();
  EXPECT_TRUE(ini.contains("CategoryMapping.height=150")) << ini.toStdString();
  EXPECT_TRUE(ini.contains("InputColumn.width=260")) << ini.toStdString();
  EXPECT_TRUE(ini.contains("OutputColumn.width=300")) << ini.toStdString();

  // Shown, the window gives the columns their stored widths, and keeps them over a load.
  auto w = Create({Data("first.csv")});
  w->resize(1280, 800);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  EXPECT_EQ(w->FMainSplit->sizes().value(0), 260);
  EXPECT_EQ(w->FMainSplit->sizes().value(2), 300);
  w->edFileName->setText(Data("second.csv"));
  w->edFileNameReturn();
  EXPECT_EQ(w->FMainSplit->sizes().value(0), 260);
  EXPECT_EQ(w->FMainSplit->sizes().value(2), 300);
  // The mapping page shown and its tables resized by the user: those heights are kept.
  w->pcMain->setCurrentWidget(w->tsPayeeMapping);
  QCoreApplication::processEvents();
  const int total = w->FMappingSplit->sizes().value(0) + w->FMappingSplit->sizes().value(1) +
                    w->FMappingSplit->sizes().value(2);
  w->FMappingSplit->setSizes({120, total - 120 - 90, 90});
  const QList<int> shown = w->FMappingSplit->sizes();
  w->close();
  const QString after = IniText();
  EXPECT_TRUE(after.contains(QStringLiteral("PayeeMapping.height=%1").arg(shown[0]))) << after.toStdString();
  EXPECT_TRUE(after.contains(QStringLiteral("CategoryMapping.height=%1").arg(shown[2]))) << after.toStdString();
}

TEST_F(WindowKeepsTest, BankAndBranchIdsTypedInAreKeptAsEntries) {
  {
    auto w = Create();
    for (QComboBox* box : {w->BankID, w->BranchID}) {
      box->lineEdit()->setText(box == w->BankID ? QStringLiteral("021000021") : QStringLiteral("0042"));
      emit box->lineEdit()->editingFinished();
    }
    w->BankID->lineEdit()->setText(QStringLiteral("011000015"));
    emit w->BankID->lineEdit()->editingFinished();
    w->close();
  }
  const QString ini = IniText();
  EXPECT_TRUE(ini.contains("[main_BankIDList]")) << ini.toStdString();
  EXPECT_TRUE(ini.contains("021000021")) << ini.toStdString();
  EXPECT_TRUE(ini.contains("[main_BranchNumberList]")) << ini.toStdString();
  EXPECT_TRUE(ini.contains("0042")) << ini.toStdString();
  auto w = Create();
  EXPECT_EQ(w->BankID->currentText(), "011000015");
  QStringList entries;
  for (int i = 0; i < w->BankID->count(); ++i) entries.append(w->BankID->itemText(i));
  EXPECT_EQ(entries, (QStringList{"011000015", "021000021"}));
  EXPECT_EQ(w->BranchID->findText("0042"), 0);
}

TEST_F(WindowKeepsTest, DroppedFilesLoadAsBrowseLoadsThem) {
  auto w = Create();
  struct Case {
    const char* What;
    QWidget* Target;
  };
  const Case cases[] = {{"the list", w->lvImport->viewport()}, {"the file-name box", w->edFileName}, {"the window", w.get()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    w->Session().ClearForNewSelection();
    // The list passes a drop to the window, as a file manager's drag finds it.
    QWidget* receiver = c.Target == w->lvImport->viewport() ? static_cast<QWidget*>(w.get()) : c.Target;
    Drop(receiver, {QUrl::fromLocalFile(Data("first.csv")), QUrl::fromLocalFile(Data("second.csv"))});
    EXPECT_EQ(w->lvImport->topLevelItemCount(), 5);
    EXPECT_EQ(w->edFileName->text(), Data("second.csv"));
  }
  EXPECT_FALSE(w->lvImport->acceptDrops());
  // A drop of text or of an address is no file: nothing loads.
  w->Session().ClearForNewSelection();
  w->edFileName->clear();
  Drop(w.get(), {QUrl(QStringLiteral("https://example.com/statement.csv"))});
  EXPECT_EQ(w->Session().Transactions().size(), 0u);
}

TEST_F(WindowKeepsTest, AGoodLoadAfterAnEmptyOneShowsTheList) {
  const QString empty = Out("notes.csv");
  {
    QFile f(empty);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Some notes\nwithout any transaction\n");
  }
  for (const QString& good : {Data("first.csv"), Data("checking.ofx"),
                              TestDataPath(QStringLiteral("pdf/tables/data/no-header-line.pdf"))}) {
    SCOPED_TRACE(good.toStdString());
    auto w = Create();
    w->LoadFiles({empty});
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsSource);
    EXPECT_EQ(w->pcSource->currentWidget(), w->tsSourceRawView);
    w->LoadFiles({good});
    EXPECT_GT(w->lvImport->topLevelItemCount(), 0);
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsGrid);
    EXPECT_EQ(w->pcSource->currentWidget(), w->tsSourceTableView);
  }
}

TEST_F(WindowKeepsTest, AFileNamedTwiceOnTheCommandLineIsLoadedOnceAndSaidSo) {
  auto w = Create({Data("first.csv"), Data("second.csv"), Data("first.csv")});
  EXPECT_EQ(w->lvImport->topLevelItemCount(), 5);
  ASSERT_EQ(fakeMessages.Messages.size(), 1u);
  EXPECT_EQ(fakeMessages.Messages[0].Text,
            "the same input is given twice: " + Data("first.csv") + " and " + Data("first.csv"));
}

TEST_F(WindowKeepsTest, TheAdviceToPasteAWorkbookShowsThePasteButton) {
  auto w = Create();
  EXPECT_FALSE(w->btPasteFromClipboard->isVisibleTo(w.get()));
  const QString damaged = Out("damaged.xlsx");
  {
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("PK\x03\x04", 4) + QByteArray(200, '\x7f'));
  }
  w->LoadFiles({damaged});
  ASSERT_FALSE(fakeMessages.Messages.empty());
  EXPECT_TRUE(fakeMessages.Messages[0].Text.startsWith(sCannotOpenExcel));
  EXPECT_TRUE(w->btPasteFromClipboard->isVisibleTo(w.get()));
}

TEST_F(WindowKeepsTest, TheToolkitsOwnWordsFollowTheWindowsLanguage) {
  struct Case {
    const char* Language;
    const char* Ctrl;
    const char* No;
  };
  const Case cases[] = {{"de", "Strg+O", "&Nein"}, {"fr", "Ctrl+O", "&Non"}, {"en", "Ctrl+O", "&No"}};
  auto w = Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Language);
    Translator().SetLanguage(QLatin1String(c.Language));
    EXPECT_EQ(w->mnLoad->shortcut().toString(QKeySequence::NativeText), QLatin1String(c.Ctrl));
    QDialogButtonBox buttons(QDialogButtonBox::No);
    EXPECT_EQ(buttons.button(QDialogButtonBox::No)->text(), QLatin1String(c.No));
  }
  Translator().SetLanguage(QStringLiteral("default"));
}

// An opener that finds no browser or file manager ends with its own failure; the user is
// then shown the address or folder to copy. One that opened it says nothing.
TEST_F(WindowKeepsTest, AnOpenerThatFindsNoProgramIsReported) {
  struct Case {
    int ExitCode;
    bool Reported;
  };
  const Case cases[] = {{0, false}, {3, true}, {4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ExitCode);
    const QString opener = Out("opener.sh");
    QFile::remove(opener);
    {
      QFile f(opener);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("#!/bin/sh\nexit " + QByteArray::number(c.ExitCode) + "\n");
    }
    QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    bool failed = false;
    QProcess* p = TDesktopShellService::StartOpener(opener, QUrl(MyApp().ManualURL), [&failed] { failed = true; });
    ASSERT_TRUE(p->waitForFinished(-1));
    QCoreApplication::processEvents();
    EXPECT_EQ(failed, c.Reported);
  }
}

}  // namespace

namespace {

// On the smallest screen, in every language the program has, every control of the side
// columns lies within them, whole: none is reached by scrolling sideways.
TEST_F(WindowKeepsTest, EverySideControlIsReachableOnA1024By768ScreenInEveryLanguage) {
  for (const char* code : {"en", "en-ca", "de", "ru", "pl", "fr", "es", "it", "pt", "uk"}) {
    SCOPED_TRACE(code);
    Translator().SetLanguage(QLatin1String(code));
    auto w = Create({Data("bank_medium.ofx")});
    const QSize size = w->DesignedSize(QRect(0, 0, 1024, 768));
    w->resize(size);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_EQ(w->size(), size);
    for (QScrollArea* column : {w->findChild<QScrollArea*>("paInputBox"), w->paOutputBox}) {
      ASSERT_NE(column, nullptr);
      EXPECT_EQ(column->horizontalScrollBar()->maximum(), 0) << column->objectName().toStdString();
      QWidget* viewport = column->viewport();
      for (QWidget* c : column->widget()->findChildren<QWidget*>()) {
        // The inner parts of the toolkit's own controls are theirs to lay out.
        if (!c->isVisibleTo(w.get()) || c->objectName().isEmpty() || c->objectName().startsWith("qt_")) continue;
        const QRect r(c->mapTo(viewport, QPoint(0, 0)), c->size());
        EXPECT_LT(r.right(), viewport->width()) << c->objectName().toStdString();
        // A caption is shown whole (wrapped where it must be).
        if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QGroupBox*>(c) || qobject_cast<QLabel*>(c)) {
          EXPECT_GE(c->width(), c->minimumSizeHint().width()) << c->objectName().toStdString();
        }
      }
    }
    // The list keeps room for its first columns.
    EXPECT_GE(w->FMainSplit->sizes().value(1), 300);
    w.reset();
    Translator().SetLanguage(QStringLiteral("default"));
  }
}

}  // namespace
