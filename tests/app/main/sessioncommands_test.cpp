// The main window's commands over a session, without the window: the checks before a load,
// where the open dialogs start, pasted text, a kept mapping profile, the view's formats, the
// IIF command and the mapping tables' rules.

#include "app/main/sessioncommands.h"

#include "app/main/maintexts.h"
#include "app/services/myapp.h"
#include "app/services/storage.h"
#include "platform/folders.h"
#include "statement/model/parsedtransaction.h"
#include "tests/app/main/sessionfixture.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Each test runs commands on the fixture's session and checks the effect in up to three places:
// the result, the session's own state, and what the fake message and shell services recorded. The
// fakes keep their records for the whole test, so message counts grow from step to step and a
// later check picks the newest message by its index. Tests that load a file directly call
// ClearForNewSelection first, as the starting point that the command under test then changes.
class SessionCommandsTest : public SessionTest {};

TEST_F(SessionCommandsTest, AProgramFolderWithoutBothModulesSendsTheUserToTheDownload) {
  const QString program = Out("program/");
  QDir().mkpath(program);
  const QStringList modules = PDFLibraryModuleFiles();
  // An assertion that stops the test, because modules[0] and modules[1] are indexed below.
  ASSERT_EQ(modules.size(), 2);
  // Nothing, one module, both.
  EXPECT_TRUE(PDFLibraryMissing(program));
  // Opening for writing creates an empty file, which the temporary QFile closes at the end of the
  // statement; the check is content with the name alone.
  QFile(program + modules[0]).open(QIODevice::WriteOnly);
  EXPECT_TRUE(PDFLibraryMissing(program));
  // Both refusals count, with no module and with one: each shows a message and opens the download
  // page once.
  ASSERT_EQ(fakeMessages.Messages.size(), 2u);
  EXPECT_EQ(fakeMessages.Messages[1].Text, DownloadCompleteVersionText(program));
  EXPECT_EQ(fakeShell.Opened, (std::vector<QString>{MyApp().DownloadWebURL, MyApp().DownloadWebURL}));
  QFile(program + modules[1]).open(QIODevice::WriteOnly);
  EXPECT_FALSE(PDFLibraryMissing(program));
  EXPECT_EQ(fakeMessages.Messages.size(), 2u);
}

TEST_F(SessionCommandsTest, TheOpenDialogStartsAtTheNamedFileTheLastOneOrTheDownloads) {
  const QString here = CopyData("first.csv");
  const QString gone = Out("gone/old.csv");
  struct {
    const char* name;
    QString current, lastRun, initialDir, fileName;
  } const cases[] = {
      {"the box names a file", here, QString(), folder + u'/', "first.csv"},
      {"the box names a file in a folder that is gone", gone, here, DownloadsFolder(), "old.csv"},
      {"the box is empty: the file of the last run", QString(), here, folder + u'/', "first.csv"},
      {"the file of the last run is gone", QString(), gone, DownloadsFolder(), QString()},
      {"nothing named", QString(), QString(), DownloadsFolder(), QString()},
  };
  for (const auto& c : cases) {
    // The current name wins over the last run even when its folder is gone: gone/old.csv keeps the
    // name old.csv but starts in the downloads, although the last run's file exists. A last run
    // that is gone loses its name too.
    const TFileDialogOptions d = StatementOpenDialog(c.current, c.lastRun);
    EXPECT_EQ(d.InitialDir, c.initialDir) << c.name;
    EXPECT_EQ(d.FileName, c.fileName) << c.name;
    EXPECT_TRUE(d.AllowMultiSelect) << c.name;
    EXPECT_EQ(d.Title, sOpenDialogTitle) << c.name;
    EXPECT_EQ(d.Filter, StatementOpenFilter()) << c.name;
  }
  const TFileDialogOptions iif = IIFOpenDialog();
  EXPECT_EQ(iif.InitialDir, DownloadsFolder());
  EXPECT_FALSE(iif.AllowMultiSelect);
  EXPECT_EQ(FiDirOpenDialog("/opt/fidir/").InitialDir, "/opt/fidir/");
}

TEST_F(SessionCommandsTest, ATypedNameLoadsOnlyAnExistingFileAsANewSelection) {
  session->ClearForNewSelection();
  ASSERT_EQ(session->LoadFileByExtension(Data("first.csv")), TLoadOutcome::Loaded);
  ASSERT_EQ(session->Transactions().size(), 2u);
  // An empty name, a missing file and a folder that does exist. The two transactions must survive
  // each refusal, so the name has to be checked before anything is cleared.
  for (const QString& name : {QString(), Out("missing.csv"), folder}) {
    session->FileName = name;
    EXPECT_FALSE(LoadTypedFile(*session)) << name.toStdString();
    EXPECT_EQ(session->Transactions().size(), 2u) << name.toStdString();
  }
  session->FileName = Data("second.csv");
  EXPECT_TRUE(LoadTypedFile(*session));
  // The first file's transactions are gone: the name began a new selection.
  EXPECT_EQ(session->LoadList(), QStringList{QString::number(session->Transactions().size())});
  EXPECT_EQ(session->LoadedFiles(), QStringList{Data("second.csv")});
  EXPECT_EQ(session->FileName, Data("second.csv"));
}

TEST_F(SessionCommandsTest, PastedTextIsReadSeparatedByTabsAndTheSeparatorComesBack) {
  session->ClearForNewSelection();
  session->LoadFileByExtension(Data("first.csv"));
  // The two rows of first.csv are still loaded here. Pasting must replace them, as adding would
  // give four; since the count is two before and after, the payees are compared as well.
  LoadPastedText(*session, "Date\tDescription\tAmount\n03/01/2025\tCOFFEE\t-4.50\n03/02/2025\tRENT\t-900.00\n");
  ASSERT_EQ(session->Transactions().size(), 2u);
  EXPECT_EQ(Payees(), (QStringList{"COFFEE", "RENT"}));
  EXPECT_DOUBLE_EQ(session->Transactions()[1]->Amount(), -900.0);
  // FormatSettings is shared state: a tab left behind as the list separator would reach whatever
  // reads these settings next.
  EXPECT_EQ(FormatSettings().ListSeparator, u',');
  EXPECT_TRUE(session->FileName.isEmpty());
  EXPECT_TRUE(fakeMessages.Messages.empty());
}

TEST_F(SessionCommandsTest, AKeptProfileBecomesTheCurrentOneAndAFailedSaveSaysWhy) {
  TStorage store;
  store.AssignFile(Out("settings.ini"));
  session->ClearForNewSelection();
  session->LoadFileByExtension(Data("first.csv"));
  // A copy of the profile, so both saves below write the same mapping whatever the session does in
  // between.
  const TCSVConfig conf = session->Readers().Profile();
  ASSERT_TRUE(KeepMappingProfile(*session, store, "Mapping1", conf));
  EXPECT_TRUE(QFileInfo(session->ProfilesFolder + "Mapping1.csvmap").isFile());
  EXPECT_EQ(session->Options.ProfileName, "Mapping1");
  EXPECT_EQ(store.ReadString("CurrentProfile", QString()), "Mapping1");
  EXPECT_TRUE(fakeMessages.Messages.empty());

  // A folder that is a file cannot take the profile: the current one stays.
  session->ProfilesFolder = CopyData("second.csv") + u'/';
  EXPECT_FALSE(KeepMappingProfile(*session, store, "Mapping2", conf));
  ASSERT_EQ(fakeMessages.Messages.size(), 1u);
  EXPECT_FALSE(fakeMessages.Messages[0].Text.isEmpty());
  // The name becomes current, in the options and in the store, only once the profile is saved; a
  // failed save therefore leaves both at Mapping1 and they still agree.
  EXPECT_EQ(session->Options.ProfileName, "Mapping1");
  EXPECT_EQ(store.ReadString("CurrentProfile", QString()), "Mapping1");
}

TEST_F(SessionCommandsTest, TheViewsDecimalsAndDatesReachTheListedRows) {
  EXPECT_FALSE(ApplyViewDecimals(*session));  // nothing listed: nothing to show again
  session->ClearForNewSelection();
  session->LoadFileByExtension(Data("first.csv"));
  // Columns are found by kind, so the checks don't depend on the order of the columns.
  const int amount = TParsedTransactionView::ColumnIndex(TColumnKind::Amount);
  const int date = TParsedTransactionView::ColumnIndex(TColumnKind::Date);
  ASSERT_EQ(session->Review().Rows()[0].Cells[amount], "-4.50");
  session->Options.DecimalAmounts = 3;
  // The cells hold finished text, so the option is set first and the command then writes them
  // again: -4.5 goes from "-4.50" to "-4.500".
  EXPECT_TRUE(ApplyViewDecimals(*session));
  EXPECT_EQ(session->Review().Rows()[0].Cells[amount], "-4.500");
  session->Options.ShowDates = QStringLiteral("YYYY-MM-DD");
  ApplyViewDates(*session);
  EXPECT_EQ(session->Review().Rows()[0].Cells[date], "2025-03-01");
  // The way back is checked on rows that are already listed, without another load.
  session->Options.DecimalAmounts = 2;
  session->Options.ShowDates = QStringLiteral("MM/DD/YYYY");
  ApplyViewDecimals(*session);
  ApplyViewDates(*session);
  EXPECT_EQ(session->Review().Rows()[0].Cells[date], "03/01/2025");
}

TEST_F(SessionCommandsTest, TheIIFCommandAsksBeforeReplacingAndStopsAtAFailure) {
  const QString csv = Out("rows.csv");
  {
    // The block ends the QFile's life, which flushes and closes it before the command reads the
    // rows.
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("TRNS,1/2/2025,Rent\r\n");
  }
  ConvertIIFFiles({csv});
  ASSERT_EQ(fakeMessages.Messages.size(), 1u);
  // The result stands beside the input under the same base name, and with no earlier file there is
  // no question, just this one message.
  EXPECT_EQ(fakeMessages.Messages[0].Text, FileCreatedText(Out("rows.IIF")));
  // The user keeps the file written before: nothing else happens.
  QFile(Out("rows.IIF")).open(QIODevice::WriteOnly | QIODevice::Truncate);
  // One answer is scripted though the file is given twice. The total rises from one message to
  // two, so the refusal ends the whole run, and the size of 0 shows the emptied file was not
  // written.
  fakeMessages.Answers = {IDNO};
  ConvertIIFFiles({csv, csv});
  ASSERT_EQ(fakeMessages.Messages.size(), 2u);
  EXPECT_EQ(fakeMessages.Messages[1].Text, FileExistsOverwriteText(Out("rows.IIF")));
  EXPECT_EQ(QFileInfo(Out("rows.IIF")).size(), 0);
  // A workbook that cannot be opened stops the files after it.
  ConvertIIFFiles({Out("book.xls"), csv});
  // The third message is the failure itself. A fourth, asking about rows.IIF, would mean that the
  // run went on to the CSV file.
  ASSERT_EQ(fakeMessages.Messages.size(), 3u);
  EXPECT_TRUE(fakeMessages.Messages[2].Text.startsWith(sCannotOpenExcel + "\n\n"));
  EXPECT_EQ(QFileInfo(Out("rows.IIF")).size(), 0);
}

TEST_F(SessionCommandsTest, TheMappingTablesRowsAndTheirRules) {
  struct {
    const char* rule;
    const char* key;
    const char* value;
  } const cells[] = {{"SHOP=Shop", "SHOP", "Shop"},
                     {"EMPTY=", "EMPTY", ""},
                     {"NO VALUE", "NO VALUE", ""},
                     {"A=B=C", "A", "B=C"}};
  // The first equals sign divides a rule, so "A=B=C" gives A and "B=C"; without one the whole text
  // is the key and the value is empty.
  for (const auto& c : cells)
    EXPECT_EQ(MappingRuleCells(c.rule), (std::pair<QString, QString>{c.key, c.value})) << c.rule;
  // The way back drops a row without a key but keeps an empty value. An equals sign inside a key
  // becomes a space: "1=1=one" would be read again as key "1" with value "1=one".
  EXPECT_EQ(MappingRules({{"SHOP", "Shop"}, {"", "no key"}, {"1=1", "one"}, {"*FUEL*", ""}}),
            (QStringList{"SHOP=Shop", "1 1=one", "*FUEL*="}));
}

}  // namespace
