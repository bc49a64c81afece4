/*
 * Drives one session object through loading files, reloading them, converting and running a
 * command line. Message boxes, the save dialog and the shell are fakes: a test queues the answers
 * before it calls Convert, then reads what was recorded. Loads add to or replace the session's
 * transactions, mapping rows and load list, and the accounts sit in a list reached through
 * TParsedAccount rather than through the session. ClearForNewSelection therefore comes first
 * wherever earlier loads must not count. Written output is judged by reading it back, and refused
 * output by comparing the bytes on disk.
 */
#include "tests/app/main/sessionfixture.h"

#include "app/dialogs/uiutils.h"
#include "app/main/maintexts.h"
#include "statement/model/parsedaccount.h"
#include "tests/app/main/qboreadback.h"

#include <QFileInfo>
#include <QJsonArray>

#include <utility>
#include <vector>

namespace {

class LoadTest : public SessionTest {};

// Delimited files add up until the selection is cleared. The three files hold 2, 3 and 1
// transactions, and the load list keeps the running total after each one: 2, then 2 + 3 = 5, then
// 5 + 1 = 6.
TEST_F(LoadTest, DelimitedFilesOfOneSelectionAccumulate) {
  session->ClearForNewSelection();
  for (const char* f : {"first.csv", "second.csv", "third.csv"}) {
    EXPECT_EQ(session->LoadFileByExtension(Data(f)), TLoadOutcome::Loaded) << f;
  }
  EXPECT_EQ(session->Transactions().size(), 6u);
  EXPECT_EQ(session->Review().Count(), 6);
  EXPECT_EQ(session->LoadList(), (QStringList{"2", "5", "6"}));
  // The source shows the last file.
  EXPECT_EQ(session->SourceLines().size(), 2);
  EXPECT_EQ(session->SourceRows().size(), 1u);
  // The help text counts the last file only, 1 transaction, while the session holds 6.
  EXPECT_EQ(session->HelpText(), "The file is loaded and 1 bank or credit card transactions are found.");
  EXPECT_TRUE(fakeMessages.Messages.empty());
}

// The two kinds of file behave differently: delimited files add to the list, a statement file
// empties it first. The 2 + 3 = 5 transactions give way to the 3 of the statement, not to 8.
TEST_F(LoadTest, AStatementFileReplacesWhatCameBeforeIt) {
  session->ClearForNewSelection();
  session->LoadFileByExtension(Data("first.csv"));
  session->LoadFileByExtension(Data("second.csv"));
  ASSERT_EQ(session->Transactions().size(), 5u);
  EXPECT_EQ(session->LoadFileByExtension(Data("checking.ofx")), TLoadOutcome::Loaded);
  EXPECT_EQ(session->Transactions().size(), 3u);
  // Nothing of the delimited loads is left: no account, no mapping row, no load entry.
  ASSERT_EQ(TParsedAccount::Accounts().size(), 1u);
  EXPECT_EQ(TParsedAccount::Accounts()[0]->AccountID(), "1452687~7");
  ASSERT_EQ(session->Mapping().Rows().size(), 1u);
  EXPECT_TRUE(session->LoadList().isEmpty());
  EXPECT_EQ(session->LoadedFiles(), QStringList{Data("checking.ofx")});
}

TEST_F(LoadTest, ReloadingAStatementFileDoesNotDoubleIt) {
  // ReloadFile takes no argument, so the name of the file is set on the session before the load.
  session->FileName = Data("checking.ofx");
  session->LoadFileByExtension(session->FileName);
  // Unchecking a row makes the review differ from a fresh load before the reloads run. The checks
  // below cover counts and accounts, not whether the mark survives.
  session->Review().SetChecked(0, false);
  session->ReloadFile();
  session->ReloadFile();
  EXPECT_EQ(session->Transactions().size(), 3u);
  EXPECT_EQ(TParsedAccount::Accounts().size(), 1u);
  EXPECT_EQ(session->Mapping().Rows().size(), 1u);
  // The comparison is by pointer: a transaction still tied to an account object of an earlier load
  // would fail here even if both accounts had the same ID.
  for (TParsedTransaction* t : session->Transactions())
    EXPECT_EQ(t->Account(), TParsedAccount::Accounts()[0]);
}

TEST_F(LoadTest, AReloadParsesEveryDelimitedFileOfTheSelection) {
  session->ClearForNewSelection();
  for (const char* f : {"first.csv", "second.csv", "third.csv"}) session->LoadFileByExtension(Data(f));
  // Only the last file is named here, yet all 6 transactions are expected back, so the reload has
  // to go by the whole selection and not by FileName alone.
  session->FileName = Data("third.csv");
  session->Options.CreditCardSwitch = 1;
  session->ReloadFile();
  ASSERT_EQ(session->Transactions().size(), 6u);
  // Each file's amounts are negated once.
  EXPECT_DOUBLE_EQ(session->Transactions()[0]->Amount(), 4.5);
  // Rows 0 and 1 come from the first file and row 5 is the only row of the third. A second
  // negation would turn 4.5 back into -4.5, so these values catch a file that is negated again
  // when a later one is parsed.
  EXPECT_DOUBLE_EQ(session->Transactions()[1]->Amount(), -1500);
  EXPECT_DOUBLE_EQ(session->Transactions()[5]->Amount(), 900);
  EXPECT_EQ(session->LoadList().size(), 3);
}

// A PDF and delimited text loaded together: every reload, whichever file was named last and
// whichever option asked for it, keeps the PDF's transactions beside the text's.
TEST_F(LoadTest, AReloadKeepsTheTransactionsOfEveryLoadedFile) {
  const QString pdf = TestDataPath(QStringLiteral("pdf/tables/data/no-header-line.pdf"));
  const QString csv = Data("first.csv");
  struct Case {
    const char* What;
    QStringList Files;
    bool Positive;
  };
  // The delimited file gives 2 of the 6 transactions and the PDF the other 4. Both orders are
  // tried because the file loaded last must not decide what a reload keeps.
  const Case cases[] = {
      {"PDF first, charges made positive", {pdf, csv}, true},
      {"PDF first, a reload without a change", {pdf, csv}, false},
      {"PDF last, charges made positive", {csv, pdf}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The case before may have left the switch at 1. Without this reset the amounts noted below
    // would already be negated and the expected signs would be wrong.
    session->Options.CreditCardSwitch = 0;
    ASSERT_TRUE(session->LoadSelection(c.Files));
    ASSERT_EQ(session->Transactions().size(), 6u);
    // Names and amounts are copied out, so the comparison after the reload does not depend on the
    // old transaction objects still being there.
    std::vector<std::pair<QString, double>> before;
    for (const TParsedTransaction* t : session->Transactions()) before.emplace_back(t->RawName(), t->Amount());
    // The switch changes after the load, so only the reload can apply it.
    session->Options.CreditCardSwitch = c.Positive ? 1 : 0;
    session->ReloadFile();
    ASSERT_EQ(session->Transactions().size(), 6u);
    EXPECT_EQ(session->Review().PrepareTransactionList().size(), 6u);
    for (std::size_t i = 0; i < before.size(); ++i) {
      const TParsedTransaction* t = session->Transactions()[i];
      // Rows are matched by position, so a reload must keep the order of the files as well as
      // their content. It is an ASSERT because the amounts of two different rows would say
      // nothing.
      ASSERT_EQ(t->RawName(), before[i].first);
      // A row counts as delimited text when its name or memo holds one of these two words. That
      // works only while no row of the PDF contains them.
      const QString text = t->RawName() + t->RawMemo();
      const bool fromText = text.contains(QStringLiteral("COFFEE")) || text.contains(QStringLiteral("PAYROLL"));
      // The charges switch applies to delimited text only.
      const double sign = c.Positive && fromText ? -1 : 1;
      EXPECT_DOUBLE_EQ(t->Amount(), sign * before[i].second) << t->RawName().toStdString();
    }
  }
}

TEST_F(LoadTest, ChargesPositiveNegatesEachFileOnce) {
  // Here the switch is on before the first load, so each load negates its own rows. If the second
  // load went over the whole list again, the first amount would be back at -4.5.
  session->Options.CreditCardSwitch = 1;
  session->ClearForNewSelection();
  session->LoadFileByExtension(Data("first.csv"));
  session->LoadFileByExtension(Data("third.csv"));
  ASSERT_EQ(session->Transactions().size(), 3u);
  EXPECT_DOUBLE_EQ(session->Transactions()[0]->Amount(), 4.5);
  EXPECT_DOUBLE_EQ(session->Transactions()[1]->Amount(), -1500);
  EXPECT_DOUBLE_EQ(session->Transactions()[2]->Amount(), 900);
}

TEST_F(LoadTest, AReportWithSpaceAlignedColumnsIsRead) {
  EXPECT_EQ(session->LoadFileByExtension(Data("report.txt")), TLoadOutcome::Loaded);
  ASSERT_EQ(session->Transactions().size(), 2u);
  EXPECT_DOUBLE_EQ(session->Transactions()[0]->Amount(), -4.5);
  EXPECT_DOUBLE_EQ(session->Transactions()[1]->Amount(), 1500);
  EXPECT_TRUE(session->SourceLines()[1].contains(u'\t'));
}

TEST_F(LoadTest, ReadsAStatementInTheChosenEncoding) {
  // The accented letter is what tells the encodings apart: it is two bytes in UTF-8 (C3 89) and a
  // different pair in UTF-16, while plain ASCII text could pass under a wrong single-byte choice.
  const QString text = QStringLiteral("Date,Description,Amount\n03/01/2025,CAF\u00C9 DU PARC,-4.50\n");
  struct Case {
    const char* Name;
    QByteArray Bytes;
    QString Choice;
  };
  // Starts with the byte order mark of little-endian UTF-16, which gives the automatic choice
  // something to go by.
  QByteArray utf16("\xFF\xFE", 2);
  for (QChar c : text) {
    // The low byte goes first, to match the mark: U+00C9 is written as C9 00 and a comma as 2C 00.
    utf16.append(char(c.unicode() & 0xFF));
    utf16.append(char(c.unicode() >> 8));
  }
  const Case cases[] = {
      {"utf-8 automatic", text.toUtf8(), "[auto]"},
      {"utf-16 automatic", utf16, "[auto]"},
      {"utf-16 chosen", utf16, "Unicode"},
      {"utf-8 chosen", text.toUtf8(), "UTF8"},
  };
  for (const Case& c : cases) {
    // Each case writes the same file name again. Without clearing, the rows of the earlier cases
    // would add up and the count would not stay at 1.
    session->ClearForNewSelection();
    const QString file = Out("enc.csv");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.Bytes);
    // Closing flushes the buffered bytes to disk before the session opens the same file.
    f.close();
    session->Options.InputEncoding = c.Choice;
    session->LoadFileByExtension(file);
    ASSERT_EQ(session->Transactions().size(), 1u) << c.Name;
    EXPECT_EQ(session->Transactions()[0]->Payee(), QStringLiteral("CAF\u00C9 DU PARC")) << c.Name;
  }
}

TEST_F(LoadTest, QIFFilesAreRead) {
  EXPECT_EQ(session->LoadFileByExtension(Data("default.qif")), TLoadOutcome::Loaded);
  EXPECT_GT(session->Transactions().size(), 0u);
  EXPECT_GE(session->Mapping().Rows().size(), 1u);
}

TEST_F(LoadTest, FilesNoReaderTakesGiveAClearResult) {
  const QString tab = Out("x.tab");
  const QString pdf = Out("x.pdf");
  const QString xlsx = Out("x.xlsx");
  // The same delimited bytes go out under three extensions, so a difference in outcome comes from
  // the extension and the reader it leads to. Each QFile closes at the end of its turn, before any
  // load.
  for (const QString& f : {tab, pdf, xlsx}) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Date,Amount\n01/01/2025,1\n");
  }
  struct Case {
    QString File;
    TLoadOutcome Outcome;
    QString Message;
  };
  // Only the damaged PDF brings up a message. An extension without a reader and a missing file are
  // reported through the outcome alone, and it is left to the caller to say something.
  const Case cases[] = {
      {tab, TLoadOutcome::Ignored, ""},
      {pdf, TLoadOutcome::Unreadable, QStringLiteral("The PDF file is damaged or is not a PDF file.")},
      // Delimited text named as a workbook is read as what it is.
      {xlsx, TLoadOutcome::Loaded, ""},
      {Out("missing.csv"), TLoadOutcome::NoFile, ""},
  };
  for (const Case& c : cases) {
    // The fake keeps its messages from case to case, so they are cleared for the count of 1 below
    // to hold.
    fakeMessages.Messages.clear();
    session->ClearForNewSelection();
    EXPECT_EQ(session->LoadFileByExtension(c.File), c.Outcome) << c.File.toStdString();
    EXPECT_EQ(session->Transactions().size(), c.File == xlsx ? 1u : 0u);
    if (c.Message.isEmpty()) {
      EXPECT_TRUE(fakeMessages.Messages.empty());
    } else {
      ASSERT_EQ(fakeMessages.Messages.size(), 1u);
      EXPECT_EQ(fakeMessages.Messages[0].Text, c.Message);
    }
  }
}

TEST_F(LoadTest, ADelimitedFileWithoutTransactionsPointsAtTheSource) {
  const QString empty = Out("empty.csv");
  QFile file(empty);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A header without rows still counts as Loaded. That nothing was found shows in three other
  // places: the request for the source page, the help text and one message.
  file.write("Date,Description,Amount\n");
  file.close();
  EXPECT_EQ(session->LoadFileByExtension(empty), TLoadOutcome::Loaded);
  EXPECT_TRUE(session->Transactions().empty());
  EXPECT_TRUE(session->ShowSourcePage());
  EXPECT_EQ(session->HelpText(), sFileLoadedNoTransactions);
  ASSERT_EQ(fakeMessages.Messages.size(), 1u);
  EXPECT_EQ(fakeMessages.Messages[0].Text, sNoTransactionsCheckSource);
}

TEST_F(LoadTest, ANewYearKeepsTheYearsTheDatesCarry) {
  session->FileName = Data("newyear.csv");
  session->LoadFileByExtension(session->FileName);
  ASSERT_EQ(session->Transactions().size(), 2u);
  session->SetYear(2018);
  // The list is fetched anew after SetYear and its size asserted first, so the indexing below
  // stays in range whatever SetYear did to the transactions.
  ASSERT_EQ(session->Transactions().size(), 2u);
  EXPECT_EQ(YearOf(session->Transactions()[0]->Date()), 2024);
  EXPECT_EQ(YearOf(session->Transactions()[1]->Date()), 2025);
}

TEST_F(LoadTest, ProfilesAreNamesInTheProfilesFolder) {
  EXPECT_TRUE(session->ProfileItems().isEmpty());
  // The first free number is offered: Mapping1 while the folder is empty, Mapping3 once 1 and 2
  // are there.
  EXPECT_EQ(session->NewMappingName(), "Mapping1");
  for (const char* n : {"Mapping1", "Mapping2"}) {
    // Empty files are enough, because the list is made from the names in the folder and not from
    // what the files contain.
    QFile f(session->ProfileFileName(QLatin1String(n)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // The automatic entry heads the list only once there is a profile to choose; with none the list
  // was empty above.
  EXPECT_EQ(session->ProfileItems(), (QStringList{"[auto]", "Mapping1", "Mapping2"}));
  EXPECT_EQ(session->NewMappingName(), "Mapping3");
  EXPECT_TRUE(session->ProfileExists("Mapping2"));
  // A name with a path in it is refused even where that path would lead back to a profile in the
  // folder. The empty name is refused too.
  EXPECT_FALSE(session->ProfileExists("../profiles/Mapping2"));
  EXPECT_FALSE(session->ProfileExists(""));
}

// --- Convert -------------------------------------------------------------------------------

class ConvertTest : public SessionTest {};

TEST_F(ConvertTest, NeedsAnINTUBID) {
  session->LoadFileByExtension(Data("first.csv"));
  // Cleared after the load, so that Convert itself meets the empty value. It has to stop before
  // the save dialog is shown.
  session->Options.INTUBID.clear();
  EXPECT_EQ(session->Convert(), TConvertOutcome::NoINTUBID);
  ASSERT_EQ(fakeMessages.Messages.size(), 1u);
  EXPECT_EQ(fakeMessages.Messages[0].Text, sSelectINTUBID);
  EXPECT_TRUE(fakeDialogs.SaveCalls.empty());
}

TEST_F(ConvertTest, NothingCheckedSaysSo) {
  session->LoadFileByExtension(Data("third.csv"));
  // The file has a single transaction, so unchecking row 0 leaves nothing to write.
  session->Review().SetChecked(0, false);
  EXPECT_EQ(session->Convert(), TConvertOutcome::NothingChecked);
  EXPECT_TRUE(fakeDialogs.SaveCalls.empty());
  ASSERT_EQ(fakeMessages.Messages.size(), 1u);
  EXPECT_EQ(fakeMessages.Messages[0].Text, sNothingCheckedToConvert);
  EXPECT_TRUE(session->ConvertText().isEmpty());
}

TEST_F(ConvertTest, WritesTheCheckedTransactionsAndOpensTheFile) {
  session->FileName = Data("second.csv");
  session->LoadFileByExtension(session->FileName);
  // One of the 3 transactions is unchecked, which leaves the 2 expected in the file that is read
  // back.
  session->Review().SetChecked(1, false);
  session->Options.OpenAfterSave = true;
  // The answer carries another extension on purpose: the file is written as chosen.qbo, and
  // nothing may appear under the name that was typed.
  fakeDialogs.SaveAnswers.push_back(Out("chosen.txt"));
  EXPECT_EQ(session->Convert(), TConvertOutcome::Written);
  ASSERT_EQ(fakeDialogs.SaveCalls.size(), 1u);
  EXPECT_EQ(fakeDialogs.SaveCalls[0].FileName, "second.qbo");
  EXPECT_TRUE(fakeDialogs.SaveCalls[0].OverwritePrompt);
  const QString written = Out("chosen.qbo");
  EXPECT_TRUE(QFileInfo::exists(written));
  EXPECT_FALSE(QFileInfo::exists(Out("chosen.txt")));
  EXPECT_EQ(fakeShell.Opened, std::vector<QString>{written});
  // The macro brings the name check into scope, with the content of the file as JSON in its
  // ReadBack.
  EXPECT_QBO_READS_BACK(written, check);
  const QJsonArray accounts = check.ReadBack["accounts"].toArray();
  ASSERT_EQ(accounts.size(), 1);
  EXPECT_EQ(accounts[0].toObject()["transactions"].toArray().size(), 2);
}

TEST_F(ConvertTest, AsksBeforeTheChangedNameOverwritesAFile) {
  session->LoadFileByExtension(Data("first.csv"));
  const QString existing = Out("keep.qbo");
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("precious");
  }
  // The dialog's own overwrite prompt can only cover the name chosen in it, keep.txt. The
  // extension is changed afterwards, so Convert has to ask again for keep.qbo, and the answer No
  // must leave that file as it was.
  fakeDialogs.SaveAnswers.push_back(Out("keep.txt"));
  fakeMessages.Answers.push_back(IDNO);
  EXPECT_EQ(session->Convert(), TConvertOutcome::Refused);
  ASSERT_EQ(fakeMessages.Messages.size(), 1u);
  EXPECT_EQ(fakeMessages.Messages[0].Text, FileExistsOverwriteText(existing));
  QFile f(existing);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "precious");
}

TEST_F(ConvertTest, NeverWritesOverALoadedStatement) {
  const QString input = CopyData("checking.ofx");
  const QString asQbo = Out("checking.qbo");
  // The statement is copied to a .qbo name so that the usual suggestion, the input's name with
  // .qbo, would be the input itself. The dialog is therefore offered checking-new.qbo.
  ASSERT_TRUE(QFile::copy(input, asQbo));
  session->FileName = asQbo;
  session->LoadFileByExtension(asQbo);
  ASSERT_EQ(session->Transactions().size(), 3u);
  const QByteArray before = ReadTestData(QStringLiteral("app/main/data/checking.ofx"));
  // The user picks the loaded file all the same. Convert refuses with a message, and the bytes on
  // disk must still equal the original test data.
  fakeDialogs.SaveAnswers.push_back(asQbo);
  EXPECT_EQ(session->Convert(), TConvertOutcome::Refused);
  EXPECT_EQ(fakeDialogs.SaveCalls[0].FileName, "checking-new.qbo");
  ASSERT_EQ(fakeMessages.Messages.size(), 1u);
  EXPECT_EQ(fakeMessages.Messages[0].Text, sOutputIsInput);
  QFile f(asQbo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
}

TEST_F(ConvertTest, AFailedWriteSaysSoAndStillRemembersTheIds) {
  session->LoadFileByExtension(Data("first.csv"));
  // Changes the ID of the first account. The new ID has to be among the memorized ones at the end
  // although no file came out, so that the user need not type it again.
  session->Mapping().AccountIDChanged(0, "4242");
  session->Options.OpenAfterSave = true;
  fakeDialogs.SaveAnswers.push_back(folder + QStringLiteral("/no/such/folder/out.qbo"));
  EXPECT_EQ(session->Convert(), TConvertOutcome::Failed);
  ASSERT_EQ(fakeMessages.Messages.size(), 1u);
  // The message names the file and why it could not be written.
  EXPECT_EQ(fakeMessages.Messages[0].Text.toStdString(),
            (sCannotSaveToFile + ": " + folder + "/no/such/folder/out.qbo\ncannot create a file in " + folder +
             "/no/such/folder: No such file or directory")
                .toStdString());
  // OpenAfterSave is on, but a file that was not written is not opened.
  EXPECT_TRUE(fakeShell.Opened.empty());
  EXPECT_EQ(session->Mapping().MemorizedAccounts(), QStringList{"4242"});
}

// --- the quiet command line --------------------------------------------------------------

class QuietTest : public SessionTest {};

TEST_F(QuietTest, ConvertsEachKindOfStatement) {
  struct Case {
    const char* Input;
    int Transactions;
  };
  const Case cases[] = {{"first.csv", 2}, {"capitalone.csv", 2}, {"checking.ofx", 3}, {"bank_medium.ofx", 3}};
  for (const Case& c : cases) {
    session->ClearForNewSelection();
    // The output name ends in capitals, as in first.csv.QBO, so the extension has to be recognized
    // whatever its case.
    const QString output = Out(c.Input) + QStringLiteral(".QBO");
    const TQuietResult r = session->LoadFromCommandLine({Data(c.Input), output}, false);
    // Converted says that the command line asked for a conversion, Written that the output came
    // out. A failed conversion has the first without the second, and then Error holds the reason.
    EXPECT_TRUE(r.Converted) << c.Input;
    ASSERT_TRUE(r.Written) << c.Input << ": " << r.Error.toStdString();
    EXPECT_QBO_READS_BACK(output, check);
    int count = 0;
    // The transactions are summed over all accounts of the output, as a statement may hold more
    // than one.
    for (const auto& a : check.ReadBack["accounts"].toArray())
      count += a.toObject()["transactions"].toArray().size();
    EXPECT_EQ(count, c.Transactions) << c.Input;
  }
}

TEST_F(QuietTest, ConvertsAQIFFile) {
  const QString output = Out("default.qbo");
  const TQuietResult r = session->LoadFromCommandLine({Data("default.qif"), output}, false);
  ASSERT_TRUE(r.Written) << r.Error.toStdString();
  EXPECT_QBO_READS_BACK(output, check);
  EXPECT_GE(check.ReadBack["accounts"].toArray().size(), 1);
}

TEST_F(QuietTest, SeveralDelimitedFilesGoIntoOneOutput) {
  const QString output = Out("all.qbo");
  // The last argument is the output and those before it are inputs. The 2 + 3 transactions end up
  // in one account.
  const TQuietResult r = session->LoadFromCommandLine({Data("first.csv"), Data("second.csv"), output}, false);
  ASSERT_TRUE(r.Written) << r.Error.toStdString();
  EXPECT_QBO_READS_BACK(output, check);
  EXPECT_EQ(check.ReadBack["accounts"].toArray()[0].toObject()["transactions"].toArray().size(), 5);
}

TEST_F(QuietTest, AProfileNamedFirstIsSelected) {
  // An empty profile is enough. If its name were taken for an input, the run would fail because no
  // such file exists.
  QFile profile(session->ProfileFileName("MyBank"));
  ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
  profile.close();
  const QString output = Out("p.qbo");
  const TQuietResult r = session->LoadFromCommandLine({"MyBank", Data("first.csv"), output}, false);
  EXPECT_TRUE(r.Written) << r.Error.toStdString();
}

TEST_F(QuietTest, FailsWithAReasonAndWritesNothing) {
  const QString empty = Out("empty.csv");
  {
    QFile f(empty);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Date,Description,Amount\n");
  }
  const QString ofxCopy = CopyData("checking.ofx");
  const QString ofxAsQbo = Out("stmt.qbo");
  ASSERT_TRUE(QFile::copy(ofxCopy, ofxAsQbo));
  const QString output = Out("out.qbo");
  struct Case {
    const char* Name;
    QStringList Args;
    QString Output;
    QString Error;
  };
  // The table only names its files. Two of them, undated.qif and x.tab, are written further down,
  // which is early enough because nothing is loaded before the loop.
  const Case cases[] = {
      {"missing input", {Out("missing.csv"), output}, output, "input file not found: " + Out("missing.csv")},
      {"missing second input",
       {Data("first.csv"), Out("gone.csv"), output},
       output,
       "input file not found: " + Out("gone.csv")},
      {"no transactions", {empty, output}, output, "no transactions found in " + empty},
      {"output is the input",
       {ofxAsQbo, ofxAsQbo},
       ofxAsQbo,
       "the output file is also an input: " + ofxAsQbo},
      {"statement after delimited text",
       {Data("first.csv"), ofxCopy, output},
       output,
       "cannot convert " + ofxCopy +
           " together with the files before it: its transactions would replace theirs"},
      {"unwritable output",
       {Data("first.csv"), folder + "/none/out.qbo"},
       folder + "/none/out.qbo",
       "cannot write the output file: " + folder + "/none/out.qbo (cannot create a file in " + folder +
           "/none: No such file or directory)"},
      {"no reader", {Out("x.tab"), output}, output, "no reader for this file type: " + Out("x.tab")},
      // A record whose date does not read is never written with the moment of the conversion;
      // a file of nothing else writes nothing (rows that read are written beside such a
      // record: LoadedStatementsTest).
      {"undated record",
       {Out("undated.qif"), output},
       output,
       Out("undated.qif") + " line 2: no date that could be read (date \"31/31/31\"); nothing written"},
  };
  {
    QFile f(Out("undated.qif"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 31 cannot be a month, so the date fails in every order of day, month and year. The date is
    // on the second line of the file, which is the line the error names.
    f.write("!Type:Bank\nD31/31/31\nT-12.50\nPShop\n^\n");
  }
  {
    QFile f(Out("x.tab"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a\tb\n");
  }
  const QByteArray stmtBefore = ReadTestData(QStringLiteral("app/main/data/checking.ofx"));
  for (const Case& c : cases) {
    session->ClearForNewSelection();
    // Where the output is also the input, the file is there before the run, so its absence cannot
    // be asked for. That case is settled by the byte comparison after the loop.
    const bool existedBefore = QFileInfo::exists(c.Output);
    const TQuietResult r = session->LoadFromCommandLine(c.Args, false);
    EXPECT_TRUE(r.Converted) << c.Name;
    EXPECT_FALSE(r.Written) << c.Name;
    EXPECT_EQ(r.Error, c.Error) << c.Name;
    if (!existedBefore) { EXPECT_FALSE(QFileInfo::exists(c.Output)) << c.Name; }
  }
  QFile f(ofxAsQbo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), stmtBefore);
}

TEST_F(QuietTest, AProfileAndAnOutputAloneConvertNothing) {
  QFile profile(session->ProfileFileName("MyBank"));
  ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
  profile.close();
  // With a profile and an output but no input there is nothing to convert. Converted stays false,
  // yet an error is given, unlike in the windowed case below.
  const TQuietResult r = session->LoadFromCommandLine({"MyBank", Out("out.qbo")}, false);
  EXPECT_FALSE(r.Converted);
  EXPECT_FALSE(r.Written);
  EXPECT_FALSE(r.Error.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Out("out.qbo")));
}

TEST_F(QuietTest, AWindowedCommandLineLoadsTheFilesThatExist) {
  // No output is named last, so the files are loaded instead of converted. The missing one is
  // passed over without an error, and FileName stays with the one that exists.
  const TQuietResult r = session->LoadFromCommandLine({Data("first.csv"), Out("missing.csv")}, false);
  EXPECT_FALSE(r.Converted);
  EXPECT_TRUE(r.Error.isEmpty());
  EXPECT_EQ(session->Transactions().size(), 2u);
  EXPECT_EQ(session->FileName, Data("first.csv"));
}

}  // namespace
