/*
 * Drives the main window through its widgets and click handlers and checks what it shows, what its
 * session holds, what it stores and which files it writes. Message boxes, file dialogs and the
 * shell are fakes that record calls and give queued answers, so an answer is queued before the
 * click that needs it. A window reads the settings while it is made and writes them when it
 * closes, so tests store values first and make a second window to see what lasted. Settings,
 * language, column names and menu services belong to the process, and a test that changes the last
 * three puts them back. The final test checks the IIF conversion without a window.
 */
#include "app/main/fmmain.h"

#include "app/main/maintexts.h"
#include "app/services/businessmodel.h"
#include "app/services/myapp.h"
#include "app/services/storage.h"
#include "app/services/translator.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/app/support/envscope.h"
#include "app/dialogs/csvmapper.h"
#include "app/dialogs/fidir.h"
#include "app/dialogs/hinthelper.h"
#include "app/dialogs/mnemonics.h"
#include "app/dialogs/modalrunner.h"
#include "app/main/iifconversion.h"
#include "app/main/menuservices.h"
#include "statement/view/parsedtransactioncolumnnames.h"
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Gives a test its own settings folder and program folder below the session fixture's folder, so
// stored values of one test do not reach the next.
class MainWindowTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    InitializeBusinessModel();
    // Set before any storage is assigned, so that the settings file is looked for below the test's
    // folder and not in the user's own configuration.
    env.Set("XDG_CONFIG_HOME", (folder + "/config").toLocal8Bit());
    // The slash at the end is needed: file names are appended to this string directly, and the
    // message about missing libraries ends with it.
    programFolder = folder + "/program/";
    QDir().mkpath(programFolder);
  }
  void TearDown() override {
    // The storage outlives the windows, so the name a test assigned is taken back before the base
    // class clears up.
    AssignStorageFiles(QString());
    SessionTest::TearDown();
  }
  // Creates empty files under the names the window itself asks for. Their presence is enough for
  // the check at start; a test that leaves this call out gets the message about the download.
  void InstallPDFLibraries() {
    for (const QString& f : TfmMain::PDFLibraryFiles()) {
      QFile file(programFolder + f);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
  // The arguments act as a command line: one file is loaded into the window, while an input and an
  // output file are converted quietly before this returns. Settings a test wants the window to
  // find must be stored before the call.
  std::unique_ptr<TfmMain> Create(const QStringList& args = {}) {
    TMainWindowSetup setup;
    setup.Arguments = args;
    setup.ProgramFolder = programFolder;
    return std::make_unique<TfmMain>(std::move(setup));
  }
  // Gives the settings file as raw text, or a null string when it cannot be opened. A check that a
  // key is absent would pass on a missing file too, so pair it with a check for a key that must be
  // there.
  QString IniText() {
    QFile f(AppStorage().FileName());
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
  }

  EnvScope env;
  QString programFolder;
};

TEST_F(MainWindowTest, NamesItsControlsForTranslationsAndHints) {
  InstallPDFLibraries();
  auto w = Create();
  // These object names are keys, not decoration: hints, for one, are asked for by name, as in
  // SetHint("edINTUBID"). Renaming a widget cuts it off from such lookups without any compile
  // error, and this list catches that.
  const char* names[] = {"edFileName", "btReadFile", "btPasteFromClipboard", "paCSVMapping", "cbProfiles",
                         "btReviewMapping", "cbInputDateFormat", "edYear", "PDFLibrary", "PDFPassword",
                         "InputEncoding", "rgCreditCardSwitch", "ckNoBodyDetection", "rgFieldSeparator",
                         "SwitchPayeeMemo", "laHelpHint", "btHint", "pcMain", "tsGrid", "lvImport",
                         "SelectedPanel", "SelectedCheck", "SelectedUncheck", "SelectedChangeSign", "ShowDates",
                         "btSave", "tsIssues", "tsSource", "pcSource", "tsSourceTableView", "CSVView",
                         "tsSourceRawView", "meFileSource", "tsLog", "tsPayeeMapping", "PayeeMapping",
                         "PayeeCategoryMapping", "CategoryMapping", "paOutputBox", "edINTUBID", "btLookUpINTUBID",
                         "btSetUSINTUBID", "btSetCanadaINTUBID", "grOutDecimals", "rbOutDot", "rbOutComma",
                         "edDecimalAmounts", "edDecimalShares", "edOFXCurrency", "ForceCurrency", "OFXBalance",
                         "BankID", "BranchID", "cbOFXOutputEncoding", "ckDeterministicReference",
                         "DuplicateMemoPayee", "AllowEmptyName", "OFXRegenerateReferences", "OpenAfterSave",
                         "cbTarget", "edOutputCSVDateFormat"};
  for (const char* n : names) EXPECT_NE(w->findChild<QWidget*>(QLatin1String(n)), nullptr) << n;
  EXPECT_EQ(w->GetTranslateSectionName(), "TfmMain");
  EXPECT_EQ(w->windowTitle(), MyApp().Caption());
  EXPECT_FALSE(w->EndRequested());
  EXPECT_TRUE(fakeMessages.Messages.empty());
}

// With no library files the constructor still completes. It shows one message that names the
// folder, opens the download page and leaves EndRequested() true for the caller to act on.
TEST_F(MainWindowTest, AMissingPDFLibrarySendsTheUserToTheDownloadPage) {
  auto w = Create();
  EXPECT_TRUE(w->EndRequested());
  ASSERT_EQ(fakeMessages.Messages.size(), 1u);
  EXPECT_EQ(fakeMessages.Messages[0].Text,
            "Please download complete version from www.quillmark.com, " + programFolder);
  EXPECT_EQ(fakeShell.Opened, std::vector<QString>{MyApp().DownloadWebURL});
}

TEST_F(MainWindowTest, FirstStartUsesTheCountryDefaultsAndMarksTheRun) {
  InstallPDFLibraries();
  auto w = Create();
  EXPECT_TRUE(w->FirstTimeRun());
  // The window assigns the storage itself, so the mark can be read here without a call to
  // AssignStorageFiles. This stored value makes the next start an ordinary one.
  EXPECT_FALSE(AppStorage().ReadString("installed", QString()).isEmpty());
  EXPECT_EQ(w->edINTUBID->currentText(), "3000");
  EXPECT_EQ(w->edINTUBID->toolTip(), kDefaultINTUBIDSupports);
  EXPECT_EQ(w->edOFXCurrency->currentData().toString(), "USD");
  EXPECT_TRUE(w->ForceCurrency->isChecked());
  EXPECT_TRUE(w->DuplicateMemoPayee->isChecked());
  w->btSetCanadaINTUBIDClick();
  EXPECT_EQ(w->edINTUBID->currentText(), "2");
  EXPECT_EQ(w->edOFXCurrency->currentData().toString(), "CAD");
  EXPECT_TRUE(w->ForceCurrency->isChecked());  // Canada leaves the force flag alone
  // The first window is destroyed before the second is made, so the second can learn of the
  // earlier run from the stored mark alone.
  w.reset();
  auto again = Create();
  EXPECT_FALSE(again->FirstTimeRun());
}

TEST_F(MainWindowTest, StoredValuesWinOverTheCountryDefault) {
  InstallPDFLibraries();
  // The storage has to be assigned under the application's name before the writes, so that they
  // land in the file the window will read.
  AssignStorageFiles(MyApp().Name);
  AppStorage().WriteString("INTUBID", "1234");
  AppStorage().WriteBoolean("ForceCurrency", false);
  AppStorage().WriteString("DefaultCurrency", "EUR");
  // The stored format is matched without regard to case: "d/m/y" selects the entry "D/M/Y". The
  // unknown value "nonsense" stored for showdates below selects no entry of its own and ends as
  // "MM/DD/YYYY".
  AppStorage().WriteString("inputdateformat", "d/m/y");
  AppStorage().WriteString("showdates", "nonsense");
  auto w = Create();
  EXPECT_EQ(w->edINTUBID->currentText(), "1234");
  EXPECT_FALSE(w->ForceCurrency->isChecked());
  EXPECT_EQ(w->edOFXCurrency->currentData().toString(), "EUR");
  EXPECT_EQ(w->cbInputDateFormat->currentText(), "D/M/Y");
  EXPECT_EQ(w->ShowDates->currentText(), "MM/DD/YYYY");
}

TEST_F(MainWindowTest, TheFirstIdleOpensTheFileDialogOnlyWithoutAFile) {
  InstallPDFLibraries();
  {
    auto w = Create();
    w->ApplicationEvents1Idle();
    // The second idle must do nothing, or the dialog would come back whenever the program has no
    // work. The count of one below covers both calls.
    w->ApplicationEvents1Idle();
    EXPECT_EQ(fakeDialogs.OpenCalls.size(), 1u);
    EXPECT_TRUE(fakeDialogs.OpenCalls[0].AllowMultiSelect);
  }
  fakeDialogs.OpenCalls.clear();
  auto w = Create({Data("first.csv")});
  EXPECT_EQ(w->lvImport->topLevelItemCount(), 2);
  EXPECT_EQ(w->edFileName->text(), Data("first.csv"));
  w->ApplicationEvents1Idle();
  EXPECT_TRUE(fakeDialogs.OpenCalls.empty());
}

TEST_F(MainWindowTest, BrowseLoadsEveryChosenFileAndUncheckedRowsStayUnchecked) {
  InstallPDFLibraries();
  auto w = Create();
  // One answer is queued for two clicks in this test. The first click takes it and loads 2 + 3
  // rows; the second finds none left, which counts as cancelling.
  fakeDialogs.OpenAnswers.push_back(QStringList{Data("first.csv"), Data("second.csv")});
  w->btReadFileClick();
  ASSERT_EQ(w->lvImport->topLevelItemCount(), 5);
  EXPECT_TRUE(w->btReviewMapping->isEnabled());
  w->lvImport->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
  w->DuplicateMemoPayee->click();  // rebuilds the list
  ASSERT_EQ(w->lvImport->topLevelItemCount(), 5);
  EXPECT_EQ(w->lvImport->topLevelItem(1)->checkState(0), Qt::Unchecked);
  // The check marks must survive the rebuild of the list in the session as well as on screen: 5
  // rows less the unchecked one leave 4 to convert.
  EXPECT_EQ(w->Session().Review().PrepareTransactionList().size(), 4u);
  // Cancelling the dialog keeps what is loaded.
  w->btReadFileClick();
  EXPECT_EQ(w->lvImport->topLevelItemCount(), 5);
}

TEST_F(MainWindowTest, TheSelectionBarChecksUnchecksAndFlipsSigns) {
  InstallPDFLibraries();
  auto w = Create({Data("second.csv")});
  ASSERT_EQ(w->lvImport->topLevelItemCount(), 3);
  w->lvImport->topLevelItem(0)->setSelected(true);
  w->lvImport->topLevelItem(2)->setSelected(true);
  EXPECT_FALSE(w->SelectedPanel->isHidden());
  // The argument chooses the action: 1 unchecks the selected rows, 0 checks them and 2 changes
  // their sign. Two of three rows are selected, so unchecking leaves 1 to convert. The selection
  // has to outlast the click, since the next call checks the same two rows and brings the count
  // back to 3.
  w->SelectedCheckClick(1);
  EXPECT_EQ(w->Session().Review().PrepareTransactionList().size(), 1u);
  w->SelectedCheckClick(0);
  EXPECT_EQ(w->Session().Review().PrepareTransactionList().size(), 3u);
  const double before = w->Session().Transactions()[0]->Amount();
  // Without this, row 2 would still be selected and its sign would change along with that of row
  // 0.
  w->lvImport->clearSelection();
  w->lvImport->topLevelItem(0)->setSelected(true);
  w->SelectedCheckClick(2);
  EXPECT_DOUBLE_EQ(w->Session().Transactions()[0]->Amount(), -before);
}

TEST_F(MainWindowTest, EachAccountGetsAMappingRow) {
  InstallPDFLibraries();
  auto w = Create({Data("bank_medium.ofx")});
  const auto groups = w->paOutputBox->findChildren<QGroupBox*>();
  int rows = 0;
  QComboBox* idBox = nullptr;
  for (QGroupBox* g : groups) {
    // The box of an account is recognised by its title, which equals the label of the mapping row.
    // The file gives one account, so exactly one box must match.
    if (g->title() == w->Session().Mapping().Rows()[0].Label) {
      ++rows;
      // value(0) gives a null pointer when the box holds no combo box, which the assertion below
      // turns into a plain failure instead of a crash.
      idBox = g->findChildren<QComboBox*>().value(0);
    }
  }
  ASSERT_EQ(rows, 1);
  ASSERT_NE(idBox, nullptr);
  EXPECT_EQ(idBox->currentText(), "12300 000012345678");
  // Typing a new ID reaches the account in the session at once, with no button to confirm it.
  idBox->setCurrentText("99");
  EXPECT_EQ(w->Session().Mapping().Rows()[0].Account->TargetAccountID(), "99");
  ASSERT_NE(w->AccountMappingLabel, nullptr);
  EXPECT_EQ(w->AccountMappingLabel->text(), "Map Accounts:");
}

TEST_F(MainWindowTest, ConvertWritesThroughTheSaveDialog) {
  InstallPDFLibraries();
  auto w = Create({Data("third.csv")});
  fakeDialogs.SaveAnswers.push_back(Out("from-window.qbo"));
  w->btSaveClick();
  EXPECT_TRUE(QFileInfo::exists(Out("from-window.qbo")));
  ASSERT_EQ(fakeDialogs.SaveCalls.size(), 1u);
  // The name proposed to the user is the input's base name with the extension of the output
  // format: third.csv gives third.qbo.
  EXPECT_EQ(fakeDialogs.SaveCalls[0].FileName, "third.qbo");
}

TEST_F(MainWindowTest, AQuietCreationConvertsAndStoresNoSettings) {
  const QString output = Out("quiet.qbo");
  // The library files are left out on purpose: a quiet conversion of a CSV file must not depend on
  // them.
  auto w = Create({Data("first.csv"), output});
  EXPECT_TRUE(w->CommandLineResult().Written) << w->CommandLineResult().Error.toStdString();
  EXPECT_TRUE(QFileInfo::exists(output));
  // The missing libraries are reported, and the conversion still ran.
  EXPECT_TRUE(w->EndRequested());
  // The window is destroyed before the file is read, so that anything it writes on its way out is
  // seen. The mark "installed" is expected, but the options are not: a quiet run must leave the
  // user's stored choices alone.
  w.reset();
  const QString ini = IniText();
  EXPECT_TRUE(ini.contains("installed"));
  EXPECT_FALSE(ini.contains("outputdecimals"));
}

TEST_F(MainWindowTest, ClosingWritesTheSettings) {
  InstallPDFLibraries();
  {
    auto w = Create();
    w->AllowEmptyName->setChecked(true);
    w->edINTUBID->setCurrentText("4321");
    w->close();
  }
  EXPECT_TRUE(AppStorage().ReadBoolean("allowemptyname", false));
  EXPECT_EQ(AppStorage().ReadString("INTUBID", QString()), "4321");
  // No profile was chosen, and closing must not store an empty choice as if one had been.
  EXPECT_FALSE(AppStorage().ValueStored("CurrentProfile"));
  auto w = Create();
  EXPECT_TRUE(w->AllowEmptyName->isChecked());
  EXPECT_EQ(w->edINTUBID->currentText(), "4321");
}

TEST_F(MainWindowTest, TheLibraryChoiceShowsTheLibrariesUsedAndStoresTheOldNames) {
  InstallPDFLibraries();
  AssignStorageFiles(MyApp().Name);
  // The stored names differ from those shown: "PDFium" stands for the entry "poppler", and
  // choosing "MuPDF" stores "Foxit". Keep the stored names as they are, or the choice in existing
  // settings files is no longer recognised.
  AppStorage().WriteString("pdflib", "PDFium");
  {
    auto w = Create();
    ASSERT_EQ(w->PDFLibrary->count(), 2);
    EXPECT_EQ(w->PDFLibrary->itemText(0), "MuPDF");
    EXPECT_EQ(w->PDFLibrary->itemText(1), "poppler");
    EXPECT_EQ(w->PDFLibrary->currentText(), "poppler");
    w->PDFLibrary->setCurrentIndex(0);
    w->close();
  }
  EXPECT_EQ(AppStorage().ReadString("pdflib", QString()), "Foxit");
}

TEST_F(MainWindowTest, ReviewMappingSavesTheProfileSelectsItAndReloads) {
  InstallPDFLibraries();
  auto w = Create({Data("first.csv")});
  ASSERT_TRUE(w->btReviewMapping->isEnabled());
  ASSERT_EQ(w->lvImport->topLevelItemCount(), 2);
  QString proposed;
  {
    // The scope stands in for running a dialog: the callback gets the form, does what a user would
    // do, and its return value is the dialog's result. The inner braces end this scope before the
    // second callback is installed.
    ModalRunnerScope runner([&](QDialog& d) {
      auto& form = static_cast<TfmCSVMapper&>(d);
      proposed = form.edProfile->text();
      // The description becomes the memo as well as the payee.
      form.TargetBox(1)->setCurrentText("Description");
      // The blanks round the name are trimmed before it becomes a file name, so the profile is
      // saved as "My Bank.csvmap".
      form.edProfile->setText("  My Bank ");
      form.btOk->click();
      return d.result();
    });
    w->btReviewMappingClick();
  }
  EXPECT_EQ(proposed, "Mapping1");
  const QString profile = w->Session().ProfilesFolder + "My Bank.csvmap";
  ASSERT_TRUE(QFileInfo::exists(profile));
  EXPECT_EQ(w->cbProfiles->currentText(), "My Bank");
  EXPECT_EQ(AppStorage().ReadString("CurrentProfile", QString()), "My Bank");
  ASSERT_EQ(w->Session().Transactions().size(), 2u);
  // The memo comes from the mapping just saved, which shows that the file was loaded again without
  // a further click.
  EXPECT_EQ(w->Session().Transactions()[0]->RawMemo(), "CORNER COFFEE");
  // A name that would leave the profiles folder is refused, and nothing is written.
  ModalRunnerScope runner([&](QDialog& d) {
    // The callback returns Accepted without pressing btOk, so the refusal checked here has to come
    // from the window that handles the result, not from the form's button.
    static_cast<TfmCSVMapper&>(d).edProfile->setText("../escape");
    return int(QDialog::Accepted);
  });
  w->btReviewMappingClick();
  EXPECT_FALSE(QFileInfo::exists(w->Session().ProfilesFolder + "../escape.csvmap"));
  ASSERT_FALSE(fakeMessages.Messages.empty());
  EXPECT_TRUE(fakeMessages.Messages.back().Text.contains("profile name"));
}

TEST_F(MainWindowTest, LookUpFillsTheBankIdFromTheDirectoryTheUserChose) {
  InstallPDFLibraries();
  const QString directory = folder + "/banks/fidir.txt";
  QDir().mkpath(folder + "/banks");
  {
    QFile f(directory);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Two heading lines come first, then a row of fields separated by tabs. The last field is what
    // the tooltip is made from: "CREDIT" in it gives "CREDITCARD".
    f.write("H1\nH2\n1234\tOne Bank\tx\tactive\t&WEB-CONNECT CREDIT\n");
  }
  auto w = Create();
  // Nothing in the usual places: the user is told, and may name the file.
  fakeMessages.Answers.push_back(IDYES);
  fakeDialogs.OpenAnswers.push_back(QStringList{directory});
  ModalRunnerScope runner([](QDialog& d) {
    auto& form = static_cast<TfmFiDir&>(d);
    form.ListView1->setCurrentItem(form.ListView1->topLevelItem(0));
    form.btSelect->click();
    return d.result();
  });
  w->btLookUpINTUBIDClick();
  ASSERT_EQ(fakeMessages.Messages.size(), 1u);
  EXPECT_TRUE(fakeMessages.Messages[0].Text.startsWith(sNoBankDirectory));
  EXPECT_EQ(w->edINTUBID->currentText(), "1234");
  EXPECT_EQ(w->edINTUBID->toolTip(), "CREDITCARD");
  // The folder is remembered and searched first next time: no question then.
  w->close();
  // The new window is completely built before the assignment destroys the old one. The old window
  // therefore has to be closed first, or the folder would not be stored in time. The callback
  // above is still in force and answers the second dialog too.
  w = Create();
  fakeMessages.Messages.clear();
  w->edINTUBID->setCurrentText("3000");
  w->btLookUpINTUBIDClick();
  EXPECT_TRUE(fakeMessages.Messages.empty());
  EXPECT_EQ(w->edINTUBID->currentText(), "1234");
  // The form is kept as a shared instance beyond the window's life, so it is released here to keep
  // its list out of later tests.
  TfmFiDir::FreeInstance();
}

TEST_F(MainWindowTest, MappingRulesCanBeWrittenBeforeAnyLoad) {
  InstallPDFLibraries();
  auto w = Create();
  QTableWidget* t = w->PayeeMapping;
  ASSERT_EQ(t->rowCount(), 0);
  // Down adds a row when there is no row below the current one, here in an empty table, and Insert
  // adds one as well: 0, 1, 2 rows. Up followed by Down stays within the two rows and adds
  // nothing.
  QTest::keyClick(t, Qt::Key_Down);
  ASSERT_EQ(t->rowCount(), 1);
  // The blanks are stored with the key but ignored in matching: "CORNER COFFEE" has no blank at
  // its end and is still matched, and the blank before COFFEE survives in the result "CORNER
  // Coffee Shop".
  t->item(0, 0)->setText(" COFFEE ");
  t->item(0, 1)->setText("Coffee Shop");
  QTest::keyClick(t, Qt::Key_Insert);
  ASSERT_EQ(t->rowCount(), 2);
  t->item(1, 0)->setText("PAYROLL");
  t->item(1, 1)->setText("Acme");
  QTest::keyClick(t, Qt::Key_Up);
  QTest::keyClick(t, Qt::Key_Down);  // not on the last row: moves, adds nothing
  EXPECT_EQ(t->rowCount(), 2);
  w->close();
  // The rule with blanks round its key comes back as it was written.
  auto again = Create({Data("first.csv")});
  EXPECT_EQ(again->Session().Options.PayeeMapping.mid(0, 2),
            QStringList({" COFFEE =Coffee Shop", "PAYROLL=Acme"}));
  // A key without "*" replaces the part of the payee it matches.
  EXPECT_EQ(again->Session().Transactions()[0]->MappedPayee(), "CORNER Coffee Shop");
}

TEST_F(MainWindowTest, SettingsOfEarlierVersionsAndThePlaceOfTheWindowComeBack) {
  InstallPDFLibraries();
  AssignStorageFiles(MyApp().Name);
  // Earlier versions read the input encoding under "encoding".
  AppStorage().WriteString("encoding", "UTF8");
  {
    auto w = Create();
    EXPECT_EQ(w->InputEncoding->currentText(), "UTF8");
    w->resize(1000, 650);
    w->move(30, 40);
    w->close();
  }
  // The value read under the old key is written back under the new one, so settings move over at
  // the first close.
  EXPECT_EQ(AppStorage().ReadString("inputencoding", QString()), "UTF8");
  EXPECT_EQ(AppStorage().ReadInteger("formwidth", 0), 1000);
  EXPECT_TRUE(AppStorage().ValueStored("PayeeMapping.height"));
  EXPECT_TRUE(AppStorage().ValueStored("CategoryMapping.height"));
  auto w = Create();
  EXPECT_EQ(w->size(), QSize(1000, 650));
  // A place on no screen gives the centred place.
  w->close();
  // Written after the close, because closing stores the window's own place and would replace this
  // value.
  AppStorage().WriteInteger("formleft", -50000);
  auto far = Create();
  // The centred place depends on the screen the test runs on, so the check only rules out the
  // stored -50000.
  EXPECT_GT(far->x(), -1000);
}

TEST_F(MainWindowTest, TheSideColumnsShowEveryControlOnA1280By800Screen) {
  InstallPDFLibraries();
  auto w = Create({Data("first.csv")});
  const QSize size = w->DesignedSize(QRect(0, 0, 1280, 800));
  EXPECT_LE(size.width(), 1280);
  EXPECT_LE(size.height(), 800);
  w->resize(size);
  w->show();
  // The sizes and scroll ranges below are settled only once the window is really shown.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  // Every control shows without scrolling up and down; the list comes first for the width,
  // so a side column may scroll sideways a little.
  for (const char* name : {"paInputBox", "paOutputBox"}) {
    auto* column = w->findChild<QScrollArea*>(QLatin1String(name));
    ASSERT_NE(column, nullptr) << name;
    EXPECT_EQ(column->verticalScrollBar()->maximum(), 0) << name;
    // A scroll bar's maximum is the part of the content that does not fit, so at most a fifth may
    // be hidden: a column 300 wide may scroll by up to 60.
    EXPECT_LE(column->horizontalScrollBar()->maximum(), column->widget()->width() / 5) << name;
  }
  // The list's columns are as wide as their texts.
  const QFontMetrics fm(w->lvImport->font());
  const int payee = TParsedTransactionView::ColumnIndex(TColumnKind::Payee);
  EXPECT_GE(w->lvImport->columnWidth(payee), fm.horizontalAdvance("CORNER COFFEE"));
}

// The captions of the two side columns that do not show whole: a control that reaches past
// the column (its visible width when the column must not scroll sideways, else what it
// scrolls over), or one narrower than its caption needs.
QStringList CutSideControls(TfmMain& w, bool mayScroll = false) {
  // An empty list means that all captions show whole. A missing column returns an entry of its
  // own, so that the caller's comparison with an empty text fails instead of passing with nothing
  // checked.
  QStringList cut;
  for (const char* name : {"paInputBox", "paOutputBox"}) {
    auto* column = w.findChild<QScrollArea*>(QLatin1String(name));
    if (!column) return {QStringLiteral("no column ") + QLatin1String(name)};
    QWidget* viewport = column->viewport();
    for (QWidget* c : column->widget()->findChildren<QWidget*>()) {
      // Visibility is asked relative to the window, so a control that is merely scrolled out of
      // view still counts, while one hidden on purpose is skipped.
      if (!c->isVisibleTo(&w)) continue;
      QString text;
      if (auto* l = qobject_cast<QLabel*>(c)) {
        if (l->wordWrap()) continue;  // the help panel wraps its text to the column
        text = l->text();
      } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        text = b->text();
      } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
        text = g->title();
      }
      // Widgets of other kinds leave the text empty and are passed over here, as are controls
      // without a caption.
      if (text.isEmpty()) continue;
      QWidget* within = mayScroll ? column->widget() : viewport;
      const QRect r(c->mapTo(within, QPoint(0, 0)), c->size());
      // QRect::right() is left + width - 1, hence the >=: in a width of 300, a control at 200 that
      // is 100 wide ends at 299 and fits, while one that is 101 wide ends at 300 and is cut.
      if (r.right() >= within->width() || c->width() < c->minimumSizeHint().width())
        cut.append(QLatin1String(name) + QStringLiteral(": ") + text);
    }
  }
  return cut;
}

TEST_F(MainWindowTest, EveryCaptionOfTheSideColumnsShowsWholeInEveryLanguage) {
  InstallPDFLibraries();
  struct Screen {
    int width, height;
  };
  for (const char* code : {"en", "de", "ru", "pl", "fr", "es", "it", "pt", "uk"}) {
    for (const Screen screen : {Screen{1280, 800}, Screen{1920, 1080}}) {
      SCOPED_TRACE(std::string(code) + " " + std::to_string(screen.width));
      // The language of the last run is in force when the window is made.
      Translator().SetLanguage(QLatin1String(code));
      auto w = Create({Data("bank_medium.ofx")});
      const QSize size = w->DesignedSize(QRect(0, 0, screen.width, screen.height));
      EXPECT_LE(size.width(), screen.width);
      EXPECT_LE(size.height(), screen.height);
      w->resize(size);
      w->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
      EXPECT_EQ(w->size(), size);
      // On the smaller screen the list comes first and a side column may scroll sideways.
      EXPECT_EQ(CutSideControls(*w, screen.width < 1920).join(u'\n').toStdString(), "");
      Translator().SetLanguage(QStringLiteral("en"));
    }
  }
  // A language chosen while the window is open widens the columns at once; the window keeps
  // its size.
  auto w = Create({Data("bank_medium.ofx")});
  const QSize size = w->DesignedSize(QRect(0, 0, 1280, 800));
  w->resize(size);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  for (const char* code : {"de", "ru", "pl", "en"}) {
    SCOPED_TRACE(code);
    Translator().SetLanguage(QLatin1String(code));
    // Lets the posted layout events run, so that the columns are measured at their new widths and
    // not at those of the previous language.
    QCoreApplication::processEvents();
    EXPECT_EQ(w->size(), size);
    EXPECT_EQ(CutSideControls(*w, true).join(u'\n').toStdString(), "");
  }
  // The process-wide texts are those of the code again ("en" is the code's texts).
  FinalizeTranslator();
}

TEST_F(MainWindowTest, QuietAndWindowConversionsWriteTheSameBankIds) {
  InstallPDFLibraries();
  AssignStorageFiles(MyApp().Name);
  AppStorage().WriteString("DefaultBankID", "021000021");
  AppStorage().WriteString("BranchNumber", "77");
  AppStorage().WriteString("INTUBID", "1601");
  // Makes both conversions give the transactions the same references. The FITID lines are part of
  // the comparison below and need that.
  AppStorage().WriteBoolean("deterministicreference", true);
  const QString quiet = Out("quiet.qbo"), window = Out("window.qbo");
  // The quiet conversion is finished when Create returns, so the window can be dropped at once.
  Create({Data("third.csv"), quiet}).reset();
  auto w = Create({Data("third.csv")});
  fakeDialogs.SaveAnswers.push_back(window);
  w->btSaveClick();
  auto idLines = [](const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QStringList lines;
    for (const QByteArray& l : f.readAll().split('\n')) {
      const QString t = QString::fromLatin1(l).trimmed();
      // Just the lines with identifiers and amounts are compared; other differences between the
      // two files do not matter here.
      if (t.startsWith("<BANKID>") || t.startsWith("<BRANCHID>") || t.startsWith("<INTU.BID>") ||
          t.startsWith("<FITID>") || t.startsWith("<TRNAMT>"))
        lines.append(t);
    }
    return lines;
  };
  const QStringList q = idLines(quiet);
  // These two checks come before the comparison because two empty lists would be equal as well.
  // The bank ID must also keep its leading zero.
  EXPECT_TRUE(q.contains("<BANKID>021000021")) << q.join(' ').toStdString();
  EXPECT_TRUE(q.contains("<INTU.BID>1601")) << q.join(' ').toStdString();
  EXPECT_EQ(q, idLines(window));
}

TEST_F(MainWindowTest, TranslationReplacesCaptionsMessagesAndColumnTitles) {
  InstallPDFLibraries();
  auto w = Create();
  w->Translate(10003, "Parcourir");
  w->Translate(10019, "Datum");
  w->Translate(10071, "Code banque");
  w->Translate(10406, "Automatique");
  w->Translate(10456, "Le code de la banque");
  w->Translate(10211, "Nom du fichier");
  // The replaced texts are applied to the window as a whole here, so this call has to follow the
  // Translate calls.
  w->PostTranslate();
  // The window gives the captions their access keys.
  EXPECT_EQ(StripMnemonic(w->btReadFile->text()), "Parcourir");
  EXPECT_EQ(w->lvImport->headerItem()->text(TParsedTransactionView::ColumnIndex(TColumnKind::Date)), "Datum");
  // The translation holds the bare words, and the window adds the colon itself.
  EXPECT_EQ(w->findChild<QLabel*>("laOFXBankID")->text(), "Code banque:");
  EXPECT_EQ(StripMnemonic(w->rgFieldSeparator->findChildren<QRadioButton*>()[0]->text()), "Automatique");
  EXPECT_EQ(w->edFileName->placeholderText(), "Nom du fichier");
  // SetHint both returns the hint and shows it in the help panel. A name without a hint, as below,
  // brings back the panel's default text.
  EXPECT_EQ(w->SetHint("edINTUBID", false), "Le code de la banque");
  EXPECT_EQ(w->laHelpHint->text(), "Le code de la banque");
  w->SetHint("nothing", false);
  EXPECT_EQ(w->laHelpHint->text(), sHelpPanelDefault);
  // The column names, the hint and the placeholder are shared by the process and outlast this
  // window, so the English texts are put back for the tests that follow.
  ColumnNames() = TParsedTransactionColumnNames();
  THintHelper::SetTranslatedText(10456,
                                 "INTU.BID defines bank label shown during import. Keep default value if "
                                 "your bank is not listed.");
  sFileNamePlaceholder = "Type a file name here or browse and load...";
}

TEST_F(MainWindowTest, CheckForUpdatesSaysWhenThisBuildHasNoUpdater) {
  InstallPDFLibraries();
  auto w = Create();
  ASSERT_NE(w->findChild<QAction*>("mnCheckForUpdates"), nullptr);
  w->mnCheckForUpdatesClick();
  ASSERT_FALSE(fakeMessages.Messages.empty());
  EXPECT_EQ(fakeMessages.Messages.back().Text, sUpdatesNotInThisBuild);
  int checks = 0;
  MenuServices().CheckForUpdates = [&] { ++checks; };
  w->mnCheckForUpdatesClick();
  // The callback holds a reference to the local counter, so it has to be removed before this test
  // returns.
  MenuServices() = TMenuServices();
  EXPECT_EQ(checks, 1);
}

TEST_F(MainWindowTest, PasteLoadsTheClipboardAndSaysWhenItIsEmpty) {
  InstallPDFLibraries();
  auto w = Create();
  QGuiApplication::clipboard()->setText(QString());
  w->btPasteFromClipboardClick();
  ASSERT_EQ(fakeMessages.Messages.size(), 1u);
  EXPECT_EQ(fakeMessages.Messages[0].Text, sClipboardEmpty);
  QGuiApplication::clipboard()->setText("Date\tDescription\tAmount\n03/01/2025\tCOFFEE\t-4.50\n");
  // Some platforms do not keep the text that was set. The rest of the test is then skipped, while
  // the check of the empty clipboard above has already run.
  if (QGuiApplication::clipboard()->text().isEmpty()) GTEST_SKIP() << "no clipboard on this platform";
  w->btPasteFromClipboardClick();
  ASSERT_EQ(w->Session().Transactions().size(), 1u);
  EXPECT_DOUBLE_EQ(w->Session().Transactions()[0]->Amount(), -4.5);
  // The pasted text is separated by tabs, yet the separator of the process must still be a comma
  // after the load.
  EXPECT_EQ(FormatSettings().ListSeparator, u',');
}

TEST(IIFConversion, CSVFieldsBecomeTabSeparatedWithQuotedCommasKept) {
  // A comma inside quotes stays in its field and the quotes go. A tab inside a field becomes a
  // blank, since it would otherwise read as a separator: "a\tb,c" gives the two fields "a b" and
  // "c".
  EXPECT_EQ(TIIFConversion::CSVToIIFLines({"!TRNS,DATE,MEMO", "TRNS,1/2/2025,\"Rent, January\"", "a\tb,c"}),
            QStringList({"!TRNS\tDATE\tMEMO", "TRNS\t1/2/2025\tRent, January", "a b\tc"}));
  EXPECT_EQ(TIIFConversion::TargetName("/x/book.xlsx"), "/x/book.IIF");
  const QString folder = MakeTempFolder();
  const QString csv = folder + "/rows.csv";
  {
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The byte E9 is not valid UTF-8 on its own. It must come out as the same single byte, so the
    // conversion may not turn the text into UTF-8 on the way.
    f.write("TRNS,\"Caf\xe9, Main St\"\r\n");
  }
  QString error;
  ASSERT_TRUE(TIIFConversion::Convert(csv, TIIFConversion::TargetName(csv), error)) << error.toStdString();
  QFile out(folder + "/rows.IIF");
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_EQ(out.readAll(), QByteArray("TRNS\tCaf\xe9, Main St\r\n"));
  // A workbook that cannot be opened gives the reason, and nothing is written.
  EXPECT_FALSE(TIIFConversion::Convert(folder + "/book.xls", folder + "/book.IIF", error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(folder + "/book.IIF"));
}

}  // namespace
