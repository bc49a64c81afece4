// The main window says what it did and can be worked from the keyboard: the status bar's
// count, the outcome of Convert and of loads in the help panel, a failure shown once, links
// the desktop cannot open, shortcuts, access keys, Space and the list's context menu, the
// settings kept as they change, the first-run notice and the small things of the window.
#include "app/dialogs/converterfirstnotice.h"
#include "app/dialogs/csvmapper.h"
#include "app/dialogs/hinthelper.h"
#include "app/dialogs/mnemonics.h"
#include "app/dialogs/windowtexts.h"
#include "app/main/fmmain.h"
#include "app/main/maintexts.h"
#include "statement/loading/pdfload.h"
#include "app/main/windowlayout.h"
#include "app/main/windowreport.h"
#include "statement/view/parsedtransactionview.h"
#include "app/services/businessmodel.h"
#include "app/services/myapp.h"
#include "app/services/storage.h"
#include "app/services/translator.h"
#include "platform/inifile.h"
#include "tests/app/main/windowfixture.h"
#include "tests/app/support/envscope.h"
#include "tests/support/qstringprinter.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QScrollArea>
#include <QSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>

#include <set>

namespace {

QString PdfData(const char* path) { return TestDataPath(QStringLiteral("pdf/") + QLatin1String(path)); }

// Adds to the window fixture the ways these tests act on the window and read back what it said:
// loading by name, the count in the status bar, the help panel, the settings on disk and the texts
// of the message boxes.
class WindowFeedbackTest : public WindowTest {
 protected:
  // Calls the handler of the Return key directly, so the load runs without the window being shown
  // or having the focus.
  void Load(TfmMain& w, const QString& file) {
    w.edFileName->setText(file);
    w.edFileNameReturn();
  }
  static QString Count(TfmMain& w) { return w.laStatusCount->text(); }
  // The help shown when the mouse rests on a control.
  static void RestOn(QWidget* w) {
    // The event goes straight to the control, so there is no wait for the toolkit's tool tip delay
    // and no need to move the real pointer.
    QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &e);
  }
  // The settings file as it is on disk now, without the window closing.
  QString Stored(const QString& key) {
    TIniFile ini(AppStorage().FileName());
    return ini.ReadString(QStringLiteral("main"), key, QStringLiteral("<none>"));
  }
  // A list is stored in two places: its length under the key in the section main, its entries
  // under 0, 1, 2 and so on in the section main_ plus the key. A missing length reads as 0 and
  // gives an empty list.
  QStringList StoredList(const QString& key) {
    TIniFile ini(AppStorage().FileName());
    QStringList items;
    const int n = ini.ReadString(QStringLiteral("main"), key, QStringLiteral("0")).toInt();
    for (int i = 0; i < n; ++i)
      items.append(ini.ReadString(QStringLiteral("main_") + key, QString::number(i), QString()));
    return items;
  }
  QStringList MessageTexts() const {
    QStringList t;
    for (const auto& m : fakeMessages.Messages) t.append(m.Text);
    return t;
  }

};

TEST_F(WindowFeedbackTest, TheStatusBarCountsCheckedAndListedTransactions) {
  auto w = Create();
  EXPECT_EQ(Count(*w), "");
  Load(*w, Data("second.csv"));
  ASSERT_EQ(w->lvImport->topLevelItemCount(), 3);
  EXPECT_EQ(Count(*w), "3 of 3 checked");
  w->lvImport->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(Count(*w), "2 of 3 checked");
  w->lvImport->topLevelItem(0)->setSelected(true);
  // The argument 1 unchecks the selected rows. Row 1 is unchecked already and row 0 is the one
  // selected, so only row 2 stays checked.
  w->SelectedCheckClick(1);
  EXPECT_EQ(Count(*w), "1 of 3 checked");
  // A failed load takes the old count away.
  const QString broken = Out("broken.csv");
  QFile f(broken);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The length is given because the data starts with a zero byte, where a plain C string would
  // end: six control bytes and the six letters make 12.
  f.write(QByteArray("\0\0\0\x01\x02\0binary", 12));
  f.close();
  Load(*w, broken);
  EXPECT_EQ(Count(*w), "");
  // The first check ties the panel to the shared text function, the second pins the wording
  // itself, which the first would let change unnoticed.
  EXPECT_EQ(w->laHelpHint->text(), WindowFailureText(TStatementText::TReadFailure::NotText, broken));
  EXPECT_EQ(w->laHelpHint->text(), "This is not a statement (the file holds binary data, not text): " + broken);
}

TEST_F(WindowFeedbackTest, ConvertSaysWhatItWroteOrWhyThereWasNothingToWrite) {
  auto w = Create();
  // With no file loaded there is nothing to convert; further down a loaded file with all rows
  // unchecked gets a different message, so the user can tell the two apart.
  w->btSaveClick();
  EXPECT_EQ(MessageTexts(), QStringList{sNothingToConvert});
  Load(*w, Data("second.csv"));
  for (int i = 0; i < w->lvImport->topLevelItemCount(); ++i)
    w->lvImport->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
  w->btSaveClick();
  EXPECT_EQ(MessageTexts(), (QStringList{sNothingToConvert, sNothingCheckedToConvert}));
  // Both refusals come before the save dialog, so the user is not asked for a file name in vain.
  EXPECT_TRUE(fakeDialogs.SaveCalls.empty());
  w->lvImport->topLevelItem(0)->setCheckState(0, Qt::Checked);
  w->lvImport->topLevelItem(2)->setCheckState(0, Qt::Checked);
  const QString output = Out("two.qbo");
  // The answer of the fake dialog has to be queued before the click, since the click asks for it
  // and writes the file at once.
  fakeDialogs.SaveAnswers.push_back(output);
  w->btSaveClick();
  ASSERT_TRUE(QFileInfo::exists(output));
  const QString said = "2 transactions written to " + output;
  EXPECT_EQ(w->statusBar()->currentMessage(), said);
  EXPECT_EQ(w->laHelpHint->text(), said);
  EXPECT_EQ(Count(*w), "2 of 3 checked");
}

TEST_F(WindowFeedbackTest, TheHelpPanelKeepsTheLoadResultWhereAControlHasNoHint) {
  auto w = Create();
  Load(*w, Data("second.csv"));
  // The expected text is built from the same constant the window uses, with the number put in for
  // %d, so it stays right if the wording changes.
  const QString loaded = QString(sFileLoadedTransactions).replace("%d", "3");
  EXPECT_EQ(w->laHelpHint->text(), loaded);
  // These controls have no hint of their own. Resting on them must leave the load result standing
  // instead of blanking the panel. The list is entered through its viewport, the widget that gets
  // the mouse events.
  for (QWidget* noHint : {static_cast<QWidget*>(w->lvImport->viewport()), static_cast<QWidget*>(w->pcMain),
                          static_cast<QWidget*>(w->btReadFile)}) {
    RestOn(noHint);
    EXPECT_EQ(w->laHelpHint->text(), loaded) << noHint->objectName().toStdString();
  }
  RestOn(w->edINTUBID);
  EXPECT_EQ(w->laHelpHint->text(), THintHelper::GetHint("edINTUBID", QString()).Hint);
}

TEST_F(WindowFeedbackTest, TheHelpPanelCountsTheFileJustLoaded) {
  struct Case {
    const char* Name;
    QString First, Then;
    // A value of -1 takes the expected number from the session after the load; zero or more states
    // it outright, as the 5 of the PDF case does.
    int Count;
  } cases[] = {
      {"OFX after CSV", Data("first.csv"), Data("bank_medium.ofx"), -1},
      {"QIF after CSV", Data("first.csv"), Data("default.qif"), -1},
      {"PDF after CSV", Data("first.csv"), PdfData("tables/data/card-cr-amounts.pdf"), 5},
  };
  for (const Case& c : cases) {
    // Both files are loaded into the same window, so a number left over from the CSV file would
    // show up in the second message. A new window per case keeps the cases apart.
    auto w = Create();
    Load(*w, c.First);
    Load(*w, c.Then);
    const int count = c.Count >= 0 ? c.Count : static_cast<int>(w->Session().Transactions().size());
    // Without this check a load that found nothing could pass, with 0 expected and 0 shown.
    ASSERT_GT(count, 0) << c.Name;
    EXPECT_EQ(w->laHelpHint->text(), QString(sFileLoadedTransactions).replace("%d", QString::number(count)))
        << c.Name;
    EXPECT_EQ(Count(*w), QString("%1 of %1 checked").arg(w->lvImport->topLevelItemCount())) << c.Name;
  }
}

TEST_F(WindowFeedbackTest, AFailedLoadIsShownOnceThenOnlyInTheHelpPanel) {
  auto w = Create();
  const QString damaged = PdfData("page/data/random-bytes.pdf");
  Load(*w, damaged);
  ASSERT_EQ(fakeMessages.Messages.size(), 1u);
  const QString why = fakeMessages.Messages[0].Text;
  w->cbInputDateFormat->setCurrentIndex(1);
  // Switches between the entries 0 and 1, whichever is current, so the index really changes and
  // the box sends its signal.
  w->PDFLibrary->setCurrentIndex(1 - w->PDFLibrary->currentIndex());
  w->cbInputDateFormat->setCurrentIndex(2);
  // Changing a setting after the failure must not bring up the same message box again; the reason
  // stays readable in the help panel.
  EXPECT_EQ(fakeMessages.Messages.size(), 1u) << MessageTexts().join('|').toStdString();
  EXPECT_EQ(w->laHelpHint->text(), why);
  // Naming the file again is a new load, which says it again.
  Load(*w, damaged);
  EXPECT_EQ(fakeMessages.Messages.size(), 2u);
}

TEST_F(WindowFeedbackTest, LinksTheDesktopCannotOpenAreShownToCopy) {
  auto w = Create();
  // The fake desktop now refuses what it is asked to open, which stands for a system without a
  // browser or file manager.
  fakeShell.Accept = false;
  struct Case {
    const char* Name;
    std::function<void()> Run;
    QString Shown;
  } cases[] = {
      {"Online Help", [&] { w->mnOnlineHelp->trigger(); }, CannotOpenAddressText(MyApp().ManualURL)},
      {"Open guide",
       [&] {
         auto notice = TConverterFirstNotice::Create(w.get());
         notice->btOpenGuide->click();
       },
       CannotOpenAddressText(MyApp().ManualURL)},
      {"Open Mapping Folder", [&] { w->mnOpenMappingFolder->trigger(); },
       CannotOpenFolderText(w->Session().ProfilesFolder)},
  };
  for (const Case& c : cases) {
    // The messages are cleared before each case, so the count of one below belongs to this link
    // alone.
    fakeMessages.Messages.clear();
    c.Run();
    ASSERT_EQ(fakeMessages.Messages.size(), 1u) << c.Name;
    EXPECT_EQ(fakeMessages.Messages[0].Text, c.Shown) << c.Name;
  }
  // The address stands alone on the last line of the message, where it is easy to select and copy.
  EXPECT_TRUE(CannotOpenAddressText(MyApp().ManualURL).endsWith(u'\n' + MyApp().ManualURL));
  // A desktop that opens them says nothing.
  fakeShell.Accept = true;
  fakeMessages.Messages.clear();
  w->mnOnlineHelp->trigger();
  w->mnOpenMappingFolder->trigger();
  EXPECT_TRUE(fakeMessages.Messages.empty());
}

TEST_F(WindowFeedbackTest, ShortcutsOpenLoadConvertAndHelp) {
  auto w = Create();
  w->show();
  w->activateWindow();
  // Qt matches these shortcuts against the active window, so keys sent before the window is active
  // could be lost.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(fakeDialogs.OpenCalls.size(), 1u);
  QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
  // With nothing loaded, Convert ends in its message. That message is the proof that Ctrl+S
  // reached it, and no save dialog has to be answered.
  EXPECT_EQ(MessageTexts(), QStringList{sNothingToConvert});
  QTest::keyClick(w.get(), Qt::Key_F1);
  EXPECT_EQ(fakeShell.Opened, std::vector<QString>{MyApp().ManualURL});
}

// Every menu, menu item and button carries an access key; within a menu and among the menus
// of the bar no key is used twice.
void ExpectAccessKeys(TfmMain& w, const char* language) {
  std::set<QChar> bar;
  for (QAction* m : w.menuBar()->actions()) {
    if (!m->isVisible()) continue;
    const QChar key = MnemonicOf(m->text());
    EXPECT_FALSE(key.isNull()) << language << ": " << m->text().toStdString();
    // The insertion reports false when the key is already in the set, which is how a key used
    // twice is found. The menu items further down get a new set per menu, because a key may occur
    // again in another menu.
    EXPECT_TRUE(bar.insert(key).second) << language << ": " << m->text().toStdString();
    std::set<QChar> items;
    for (QAction* a : m->menu()->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      const QChar k = MnemonicOf(a->text());
      EXPECT_FALSE(k.isNull()) << language << ": " << a->text().toStdString();
      EXPECT_TRUE(items.insert(k).second) << language << ": " << a->text().toStdString();
    }
  }
  for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
    // The test asks isHidden, not isVisible, because the window is not shown here and isVisible
    // would be false for its buttons. Buttons without a caption or in a hidden parent are left
    // out.
    if (b->text().isEmpty() || b->isHidden() || !b->parentWidget() || b->parentWidget()->isHidden()) continue;
    // Names starting with qt_ belong to parts the toolkit makes itself; they and unnamed buttons
    // are not held to the rule.
    if (b->objectName().startsWith("qt_") || b->objectName().isEmpty()) continue;
    EXPECT_FALSE(MnemonicOf(b->text()).isNull()) << language << ": " << b->objectName().toStdString();
  }
}

TEST_F(WindowFeedbackTest, EveryMenuAndButtonHasAnAccessKeyInEveryLanguage) {
  auto w = Create();
  // The first pass uses the texts written in the code, since the fixture sets the language to
  // default before the window is made.
  ExpectAccessKeys(*w, "built-in");
  for (const char* code : {"de", "ru", "en"}) {
    Translator().SetLanguage(QString::fromLatin1(code));
    w->mnLanguageClick();
    ExpectAccessKeys(*w, code);
  }
  // The translator is shared by the whole program, so the language chosen here would outlast this
  // window.
  Translator().SetLanguage(QStringLiteral("en"));
  // The language files hold the captions without the marks.
  EXPECT_EQ(StripMnemonic(w->btReadFile->text()), "Browse");
}

// A caption gets its mark on the first letter not yet used by Taken or an earlier caption. Check
// takes C, so Change moves on to its h. A mark already present is kept: with E&xit holding X, Exit
// can take E. A plain ampersand is doubled so that it still shows as a character.
TEST(Mnemonics, AssignedInTurn) {
  struct Case {
    QStringList Captions;
    QString Taken;
    QStringList Expected;
  } cases[] = {
      {{"File", "Edit", "Language", "Help"}, "", {"&File", "&Edit", "&Language", "&Help"}},
      {{"Check", "Uncheck", "Change + / -"}, "", {"&Check", "&Uncheck", "C&hange + / -"}},
      {{"Save...", "Exit"}, "S", {"S&ave...", "&Exit"}},
      {{"E&xit", "Exit"}, "", {"E&xit", "&Exit"}},
      {{"A & B"}, "", {"&A && B"}},
      {{"Ok", "O"}, "OK", {"&Ok", "&O"}},  // every letter taken: shared
      {{"Обзор", "Открыть"}, "", {"&Обзор", "О&ткрыть"}},
  };
  for (const Case& c : cases) EXPECT_EQ(AssignMnemonics(c.Captions, c.Taken), c.Expected) << c.Captions.join('|').toStdString();
  EXPECT_EQ(StripMnemonic("A && &B"), "A & B");
  // The key comes back in upper case, so comparing two keys does not depend on the case of the
  // marked letter.
  EXPECT_EQ(MnemonicOf("C&hange"), QChar(u'H'));
}

TEST_F(WindowFeedbackTest, SpaceAndTheContextMenuCheckAndFlipTheSelectedRows) {
  auto w = Create();
  EXPECT_FALSE(w->SelectedPanel->isHidden());
  EXPECT_FALSE(w->SelectedPanel->isEnabled());
  Load(*w, Data("second.csv"));
  ASSERT_EQ(w->lvImport->topLevelItemCount(), 3);
  w->lvImport->topLevelItem(0)->setSelected(true);
  w->lvImport->topLevelItem(2)->setSelected(true);
  EXPECT_TRUE(w->SelectedPanel->isEnabled());
  // Counts through the session's review and not through the check boxes, so it also shows that a
  // change in the list has reached the data.
  auto checked = [&] { return w->Session().Review().PrepareTransactionList().size(); };
  QTest::keyClick(w->lvImport, Qt::Key_Space);
  // All three rows start checked. Space flips the selected rows 0 and 2 and leaves row 1 alone, so
  // the count goes from 3 to 1 and back to 3.
  EXPECT_EQ(checked(), 1u);
  QTest::keyClick(w->lvImport, Qt::Key_Space);
  EXPECT_EQ(checked(), 3u);
  QMenu* menu = w->ListContextMenu();
  QStringList titles;
  for (QAction* a : menu->actions()) titles.append(StripMnemonic(a->text()));
  EXPECT_EQ(titles, (QStringList{"Check", "Uncheck", "Change + / -"}));
  // The actions are reached by position, so the comparison of titles above also guards which one
  // is triggered: 0 checks, 1 unchecks, 2 changes the sign.
  menu->actions()[1]->trigger();
  EXPECT_EQ(checked(), 1u);
  menu->actions()[0]->trigger();
  EXPECT_EQ(checked(), 3u);
  const double before = w->Session().Transactions()[2]->Amount();
  menu->actions()[2]->trigger();
  EXPECT_DOUBLE_EQ(w->Session().Transactions()[2]->Amount(), -before);
  w->lvImport->clearSelection();
  EXPECT_FALSE(w->SelectedPanel->isEnabled());
  // Without a selection the panel is disabled but keeps its place, so the layout does not jump as
  // rows are selected and cleared.
  EXPECT_FALSE(w->SelectedPanel->isHidden());
}

TEST_F(WindowFeedbackTest, MappingsAndOutputSettingsAreStoredAsTheyChange) {
  auto w = Create();
  Load(*w, Data("second.csv"));
  ASSERT_GT(w->PayeeMapping->rowCount(), 0);
  // Column 0 holds the key and column 1 what it is replaced with; the settings file stores the row
  // as key=value.
  w->PayeeMapping->item(0, 1)->setText("Coffee Shop");
  const QString rule = w->PayeeMapping->item(0, 0)->text() + "=Coffee Shop";
  EXPECT_TRUE(StoredList("payeemapping").contains(rule)) << StoredList("payeemapping").join('|').toStdString();
  w->ForceCurrency->click();
  // Compares with the state after the click, so the test holds whichever way the box was set at
  // the start.
  EXPECT_EQ(Stored("ForceCurrency"), w->ForceCurrency->isChecked() ? "1" : "0");
  w->edDecimalAmounts->setValue(3);
  EXPECT_EQ(Stored("outputdecimals"), "3");
  w->BankID->setCurrentText("123456789");
  EXPECT_EQ(Stored("DefaultBankID"), "123456789");
  QComboBox* id = nullptr;
  // The group is looked up by name and its editable box taken as the id field. If several match,
  // the last one found is used; if none does, the check below stops the test.
  for (QGroupBox* g : w->paOutputBox->findChildren<QGroupBox*>("grAccountMapping")) {
    for (QComboBox* box : g->findChildren<QComboBox*>()) {
      if (box->isEditable()) id = box;
    }
  }
  ASSERT_NE(id, nullptr);
  id->setCurrentText("4711");
  EXPECT_TRUE(StoredList("AccountMapping").join('|').contains("=4711"))
      << StoredList("AccountMapping").join('|').toStdString();
}

TEST_F(WindowFeedbackTest, TheFirstRunNoticeHasATitleParagraphsAndAList) {
  auto w = Create();
  auto notice = TConverterFirstNotice::Create(w.get());
  EXPECT_EQ(notice->windowTitle(), "Before you start - " + MyApp().Caption());
  const QString html = TConverterFirstNotice::NoticeHtml();
  EXPECT_TRUE(html.startsWith("<html><body><p><b>IMPORTANT! Please read below.</b></p>")) << html.toStdString();
  // The points of the notice must be real list items. Line breaks or leading dashes, as plain text
  // would have them, are ruled out below.
  EXPECT_EQ(html.count("<ul>"), 4);
  EXPECT_EQ(html.count("<li>"), 15);
  EXPECT_FALSE(html.contains("<br>"));
  EXPECT_FALSE(html.contains("- Check dates"));
  // The first line has room above it.
  EXPECT_GT(notice->lbNotice->contentsMargins().top(), 0);
}

TEST_F(WindowFeedbackTest, TheLanguageMenuMarksTheLanguageInUseFromTheFirstStart) {
  for (const char* language : {"default", "de"}) {
    auto w = Create();
    Translator().SetLanguage(QString::fromLatin1(language));
    w->mnLanguageClick();
    QStringList marked;
    for (QAction* a : w->mnLanguage->actions()) {
      // The status tip of a language entry carries its code, which makes the result independent of
      // the translated caption.
      if (a->isChecked()) marked.append(a->statusTip());
    }
    // The texts of the code are English, so default has to mark en. Comparing the whole list also
    // fails when two entries are marked or none is.
    EXPECT_EQ(marked, QStringList{QString::fromLatin1(language) == "default" ? "en" : "de"}) << language;
  }
  Translator().SetLanguage(QStringLiteral("en"));
}

TEST_F(WindowFeedbackTest, SmallThings) {
  auto w = Create();
  QStringList codes;
  for (int i = 0; i < w->edOFXCurrency->count(); ++i) codes.append(w->edOFXCurrency->itemData(i).toString());
  // A set drops repeated entries, so equal sizes mean that no currency is listed twice.
  EXPECT_EQ(codes.size(), QSet<QString>(codes.begin(), codes.end()).size());
  EXPECT_EQ(codes.value(0), "USD");
  // The German input-date setting reads as a date setting.
  QStringList german;
  Translator().GetLanguageFile(QStringLiteral("de"), german);
  EXPECT_TRUE(german.contains("10422=Datumsformat der Eingabe:"));
  Translator().SetLanguage(QStringLiteral("en"));
  // A mapped column's longer, bold title is not cut.
  const QStringList csv = {"Date,Description,Amount", "01/02/2025,COFFEE,-3.50"};
  TCSVConfig conf;
  QString name = "Bank";
  auto mapper = TfmCSVMapper::Create(csv, conf, name);
  // Runs until TargetBox returns null for an index past the last column. The three columns get the
  // entries 1, 2 and 3; the limit would hold further columns at 3.
  for (int i = 0; mapper->TargetBox(i); ++i) mapper->TargetBox(i)->setCurrentIndex(std::min(i, 2) + 1);
  QHeaderView* header = mapper->CSVView->horizontalHeader();
  for (int c = 0; c < mapper->CSVView->columnCount(); ++c) {
    QTableWidgetItem* h = mapper->CSVView->horizontalHeaderItem(c);
    ASSERT_NE(h, nullptr);
    // The width is measured in the font of the title itself, as bold letters need more room than
    // the header's normal ones, and 12 pixels are asked for on top.
    EXPECT_GE(header->sectionSize(c), QFontMetrics(h->font()).horizontalAdvance(h->text()) + 12) << c;
  }
}

// The sides keep their widths while the list still gets what it wants, and the list takes the
// rest. At 1000 with a list of 600, 400 are left for sides wanting 300 each, so both get 200. No
// side drops below MinSide unless it was narrower to begin with; then the list gives way, as at
// 900, where 150 on both sides leave it 600.
TEST(WindowLayout, SharesTheWidthListFirst) {
  struct Case {
    const char* Name;
    int Total, Left, Right, List, MinSide;
    TColumnShares Expected;
  } cases[] = {
      {"room for all", 1400, 250, 400, 600, 150, {250, 750, 400}},
      {"sides give up in proportion", 1000, 300, 300, 600, 150, {200, 600, 200}},
      {"sides keep their least", 900, 300, 300, 800, 150, {150, 600, 150}},
      {"a narrow side keeps its own width", 900, 100, 400, 800, 150, {100, 650, 150}},
  };
  for (const Case& c : cases) {
    const TColumnShares s = ShareWindowWidth(c.Total, c.Left, c.Right, c.List, c.MinSide);
    EXPECT_EQ(s.Left, c.Expected.Left) << c.Name;
    EXPECT_EQ(s.List, c.Expected.List) << c.Name;
    EXPECT_EQ(s.Right, c.Expected.Right) << c.Name;
  }
  struct Fit {
    const char* Name;
    std::vector<int> Natural;
    int Width;
    std::vector<int> Expected;
  } fits[] = {
      {"fits as it is", {50, 100, 200, 300, 40}, 700, {50, 100, 200, 300, 40}},
      {"text columns give up in proportion", {50, 100, 200, 400, 40}, 450, {50, 100, 100, 200, 40}},
      {"down to their least", {50, 100, 200, 400, 40}, 200, {50, 100, 90, 90, 40}},
      {"a short text keeps its width", {50, 100, 60, 400, 40}, 350, {50, 100, 60, 140, 40}},
  };
  // Columns 0 to 3 have to fit the width; column 4 lies beyond and keeps its size. Only 2 and 3
  // may shrink: at 450 the fixed 150 leave 300 for 200 and 400, which become 100 and 200. Neither
  // goes below 90 unless it was narrower already, so at 200 the columns stay wider than the room.
  for (const Fit& f : fits) EXPECT_EQ(FitColumnsToWidth(f.Natural, 3, {2, 3}, f.Width, 90), f.Expected) << f.Name;
}

// The right edge of the memo column in the list's viewport.
int MemoRight(TfmMain& w) {
  const int memo = TParsedTransactionView::ColumnIndex(TColumnKind::Memo);
  return w.lvImport->header()->sectionViewportPosition(memo) + w.lvImport->columnWidth(memo);
}

TEST_F(WindowFeedbackTest, TheListShowsDateToMemoAndTheWindowFitsEveryScreenInEveryLanguage) {
  struct Screen {
    int Width, Height;
  };
  const QString statement = TestDataPath(QStringLiteral("../samples/sample-statement.csv"));
  ASSERT_TRUE(QFileInfo::exists(statement)) << statement.toStdString();
  for (const char* code : {"en", "de", "ru", "pl", "fr", "es", "it", "pt", "uk"}) {
    for (const Screen screen : {Screen{1024, 768}, Screen{1280, 800}, Screen{1920, 1080}}) {
      SCOPED_TRACE(std::string(code) + " " + std::to_string(screen.Width) + "x" + std::to_string(screen.Height));
      // The language is set before the window is made, so its first layout is already worked out
      // with the translated texts.
      Translator().SetLanguage(QLatin1String(code));
      auto w = Create({statement});
      // The screen is passed in as a rectangle, so sizes other than that of the machine running
      // the test can be tried.
      const QSize size = w->DesignedSize(QRect(0, 0, screen.Width, screen.Height));
      EXPECT_LE(size.width(), screen.Width);
      EXPECT_LE(size.height(), screen.Height);
      EXPECT_LE(w->minimumSizeHint().width(), screen.Width - 16);
      w->resize(size);
      w->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
      // Nothing in the window asks for more room than the screen has.
      EXPECT_EQ(w->size(), size);
      // On the 1024 screen the memo column may need scrolling; from 1280 on it has to be in view.
      if (screen.Width >= 1280) {
        EXPECT_LE(MemoRight(*w), w->lvImport->viewport()->width()) << "the list scrolls sideways before the memo";
      }
      // The window is destroyed before the language goes back, so the change does not have to lay
      // it out once more.
      w.reset();
      Translator().SetLanguage(QStringLiteral("default"));
    }
  }
}

TEST_F(WindowFeedbackTest, TheSplitterMovesAndEnglishGivesBackTheEnglishWidths) {
  auto w = Create({Data("second.csv")});
  w->resize(w->DesignedSize(QRect(0, 0, 1280, 800)));
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  auto* split = w->findChild<QSplitter*>("MainSplit");
  ASSERT_NE(split, nullptr);
  Translator().SetLanguage(QStringLiteral("en"));
  // Layout changes are posted as events and take effect when these are processed; reading the
  // sizes earlier could give the old ones.
  QCoreApplication::processEvents();
  const QList<int> english = split->sizes();
  // The round ends with English, so widths that the longer texts pushed apart must have come back
  // exactly.
  for (const char* code : {"de", "ru", "en"}) {
    Translator().SetLanguage(QLatin1String(code));
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(split->sizes(), english);
  // A side column is never made narrower than its controls at their narrowest, so none of
  // them is ever reached by scrolling sideways.
  auto* input = w->findChild<QScrollArea*>("paInputBox");
  QList<int> narrower = english;
  narrower[0] = 60;
  // What the left column loses goes to the list, so the sum stays the same and the splitter has no
  // reason to spread a difference over the columns.
  narrower[1] += english[0] - 60;
  split->setSizes(narrower);
  QCoreApplication::processEvents();
  EXPECT_EQ(split->sizes()[0], input->minimumWidth());
  EXPECT_GT(split->sizes()[0], 60);
  // A maximum of 0 means that nothing lies outside the view. This matters because the bar is
  // switched off, so a control cut off at the side would give no sign of it.
  EXPECT_EQ(input->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(input->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

}  // namespace
