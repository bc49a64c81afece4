/*
 * Checks the helpers that the dialogs share: message boxes, opening files and addresses, the
 * history of a combo box, hints for controls, and folder paths. Where a helper would reach the
 * user or the desktop, a fake service is installed through a scope object, the helper is called,
 * and the test then reads what the fake recorded. Captions and hint entries are shared by the
 * whole process, so tests set the captions they rely on, and the one that changes the hints puts
 * them back. The folder tests point the environment at a temporary home first.
 */
#include "app/dialogs/uiutils.h"

#include "app/dialogs/hinthelper.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/shell.h"
#include "platform/textutil.h"
#include "tests/app/support/envscope.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Answers are taken in order, and a box with none left gives IDOK here. ShowMessageBox falls back
// to the message caption when none is passed, while ShowMessage uses the application title.
TEST(MessageBoxes, CaptionsAndAnswers) {
  TFakeMessageService fake;
  MessageServiceScope scope(fake);
  SetMessageCaption(QStringLiteral("Tallyvane"));
  SetApplicationTitle(QStringLiteral("Tallyvane Converter"));

  EXPECT_EQ(ShowMessageBox(QStringLiteral("one"), MB_ICONINFORMATION | MB_OK), IDOK);
  fake.Answers = {IDCANCEL};
  EXPECT_EQ(ShowMessageBox(QStringLiteral("two"), MB_OKCANCEL, QStringLiteral("Own caption")), IDCANCEL);
  fake.Answers = {IDYES, IDNO};
  EXPECT_TRUE(AskYesNo(QStringLiteral("three?")));
  EXPECT_FALSE(AskYesNo(QStringLiteral("four?")));
  ShowMessage(sCannotSaveToFile);

  // The loop below runs over the recorded messages and uses the same index for expected[], so a
  // sixth message would read past the end of that array.
  ASSERT_EQ(fake.Messages.size(), 5u);
  struct Expected {
    const char* text;
    const char* caption;
    unsigned flags;
  } expected[] = {
      {"one", "Tallyvane", MB_ICONINFORMATION | MB_OK},
      {"two", "Own caption", MB_OKCANCEL},
      {"three?", "Tallyvane", MB_ICONQUESTION | MB_YESNO},
      {"four?", "Tallyvane", MB_ICONQUESTION | MB_YESNO},
      {"Cannot save to this file", "Tallyvane Converter", MB_OK},
  };
  for (size_t i = 0; i < fake.Messages.size(); ++i) {
    EXPECT_EQ(fake.Messages[i].Text, QString::fromUtf8(expected[i].text));
    EXPECT_EQ(fake.Messages[i].Caption, QString::fromUtf8(expected[i].caption));
    EXPECT_EQ(fake.Messages[i].Flags, expected[i].flags);
  }
}

// The MB_DEFBUTTON flag counts within the button set: the second of OK and Cancel is IDCANCEL. A
// count past the end of the set falls back to the first button.
TEST(MessageBoxes, DefaultButtons) {
  struct Case {
    unsigned flags;
    int button;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON3, IDYES},  // no third button: the first
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {0xE, IDOK},  // unknown button set
  };
  for (const Case& c : cases) EXPECT_EQ(DefaultMessageButton(c.flags), c.button) << c.flags;
}

// With no window to click, the console service returns the default button: MB_DEFBUTTON2 of Yes
// and No is IDNO. An input query returns false and leaves the value as it was.
TEST(MessageBoxes, WithoutADisplayTheMessageGoesToStandardError) {
  TConsoleMessageService console;
  testing::internal::CaptureStderr();
  const int pressed = console.MessageBox(QStringLiteral("No transactions"), QStringLiteral("Tallyvane"),
                                         MB_YESNO | MB_DEFBUTTON2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Tallyvane: No transactions\n");
  EXPECT_EQ(pressed, IDNO);
  QString value = QStringLiteral("unchanged");
  EXPECT_FALSE(console.InputQuery(QStringLiteral("c"), QStringLiteral("p"), true, value));
  EXPECT_EQ(value, QStringLiteral("unchanged"));
}

TEST(MessageBoxes, PdfPassword) {
  TFakeMessageService fake;
  MessageServiceScope scope(fake);
  SetMessageCaption(QStringLiteral("Tallyvane"));
  // nullopt scripts a cancelled prompt. QString compares null and empty as equal, so the checks
  // below do not tell which of the two a cancel returns.
  fake.Inputs = {QStringLiteral("s3cret"), std::nullopt};
  EXPECT_EQ(AskPDFPassword(), QStringLiteral("s3cret"));
  EXPECT_EQ(AskPDFPassword(), QString());
  EXPECT_EQ(AskPDFPassword(), QString());  // nothing scripted: cancelled
  ASSERT_EQ(fake.Prompts.size(), 3u);
  EXPECT_EQ(fake.Prompts[0].Caption, QStringLiteral("Tallyvane"));
  EXPECT_EQ(fake.Prompts[0].Prompt, QStringLiteral("PDF Password:"));
  EXPECT_TRUE(fake.Prompts[0].Masked);
}

TEST(Shell, OpenGoesThroughTheSeam) {
  TFakeShellService fake;
  ShellServiceScope scope(fake);
  ShellOpenURL(QStringLiteral("https://www.quillmark.com/support/tallyvane"));
  ShellOpenFile(QStringLiteral("/tmp/out.qbo"));
  fake.Accept = false;
  ShellOpenFile(QStringLiteral("/nowhere/x.qbo"));  // refused: nothing reported
  EXPECT_EQ(fake.Opened,
            (std::vector<QString>{QStringLiteral("https://www.quillmark.com/support/tallyvane"),
                                  QStringLiteral("/tmp/out.qbo"), QStringLiteral("/nowhere/x.qbo")}));
}

QStringList Items(const QComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
  return items;
}

// On the full box the items are 1000 to 10000; 12345 goes in front and mid(0, 9) keeps 1000 to
// 9000, so 10000 drops out and ten remain. A text already listed, compared trimmed and without
// regard to case, leaves the list and its order alone.
TEST(ComboHistory, PushesNewTextsFirstAndKeepsTen) {
  QStringList ten;
  for (int i = 1; i <= 10; ++i) ten << IntToStr(i * 1000);
  struct Case {
    const char* name;
    QStringList items;
    QString typed;
    QStringList expected;
  } cases[] = {
      {"already there after trimming", {"2", "3000"}, " 3000 ", {"2", "3000"}},
      {"already there in another case", {"abc"}, "ABC", {"abc"}},
      {"new text on a full box", ten, "12345", QStringList{"12345"} + ten.mid(0, 9)},
      {"new text, trimmed", {"1"}, "  77 ", {"77", "1"}},
      {"blank text is not remembered", {"1"}, "   ", {"1"}},
      {"empty box", {}, "3000", {"3000"}},
  };
  for (const Case& c : cases) {
    QComboBox box;
    box.setEditable(true);
    box.addItems(c.items);
    box.setEditText(c.typed);
    PushComboHistory(&box);
    EXPECT_EQ(Items(box), c.expected) << c.name;
    EXPECT_EQ(box.currentText(), c.typed) << c.name;
  }
  PushComboHistory(nullptr);
}

TEST(Hints, FirstMatchingEntryWins) {
  auto entryText = [](int order) { return THintHelper::Entries().at(order - 1).Text; };
  struct Case {
    const char* control;
    int entry;  // 0: no hint
  } cases[] = {
      {"edINTUBID", 16},
      {"edOFXCurrency", 8},
      {"ckAmountSign", 1},
      {"cbAccountType", 2},
      {"edAccountNumber", 3},
      {"edAccount#", 0},  // "#" is dropped from names: no entry is for a bare "Account"
      {"edAccountName", 4},
      {"edBankID", 6},
      {"edBranchID", 7},
      {"ckDetectCreditCard", 12},
      {"rgPDFLibrary", 20},
      {"ckCreditCardSwitch", 22},
      {"cbTarget", 23},
      {"edINTU.BID", 16},
      {"lbOpeningBalance", 5},
      {"btConvert", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    const THintPackage p = THintHelper::GetHint(QString::fromUtf8(c.control), QStringLiteral("any"));
    EXPECT_EQ(p.Hint, c.entry ? entryText(c.entry) : QString()) << c.control;
    EXPECT_TRUE(p.ButtonURL.isEmpty());
  }
  // The loop compares hints with the entries themselves and would not notice a changed text, so
  // one is spelled out here.
  EXPECT_EQ(THintHelper::GetHint(QStringLiteral("edINTUBID")).Hint,
            QStringLiteral(
                "INTU.BID defines bank label shown during import. Keep default value if your bank is not "
                "listed."));
  EXPECT_EQ(THintHelper::Entries().size(), 23u);
}

TEST(Hints, TranslationReplacesTheTextsThatHaveAKey) {
  // Entries() gives access to one shared list, so a translated text would last beyond this test if
  // the copy were not put back.
  std::vector<THintEntry> saved = THintHelper::Entries();
  EXPECT_TRUE(THintHelper::SetTranslatedText(10446, QStringLiteral("Devise")));
  EXPECT_EQ(THintHelper::GetHint(QStringLiteral("edOFXCurrency")).Hint, QStringLiteral("Devise"));
  EXPECT_FALSE(THintHelper::SetTranslatedText(0, QStringLiteral("x")));
  EXPECT_FALSE(THintHelper::SetTranslatedText(10448, QStringLiteral("x")));
  THintHelper::Entries() = saved;
  EXPECT_EQ(sHelpPanelDefault,
            QStringLiteral("Hover your mouse over things that are not clear. Visit Help page to see a brief "
                           "introduction about how the process works"));
}

// home is filled by its initialiser before SetUp runs and has no trailing slash. XDG_CONFIG_HOME
// is set as well as HOME, since an inherited value could lead the tests to the real user's folder.
class Folders : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Set("HOME", QFile::encodeName(home));
    env.Set("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
  }
  QString home = MakeTempFolder();
  EnvScope env;
};

TEST_F(Folders, SpecialFoldersEndWithASeparator) {
  EXPECT_EQ(AppDataFolder(), home + QStringLiteral("/.config/"));
  EXPECT_EQ(MyDocumentsFolder(), home + QStringLiteral("/Documents/"));
  EXPECT_EQ(CommonAppDataFolder(), QStringLiteral("/etc/xdg/"));
  EXPECT_TRUE(TempFolder().endsWith(u'/'));
  EXPECT_EQ(SpecialFolderPath(TSpecialFolder::Profile), home);
  env.Unset("XDG_CONFIG_HOME");
  EXPECT_EQ(AppDataFolder(), home + QStringLiteral("/.config/"));
}

TEST_F(Folders, DownloadsFallsBackToDocuments) {
  EXPECT_EQ(DownloadsFolder(), home + QStringLiteral("/Documents/"));
  // Downloads counts only once it exists. The second call sees the new folder, so the first answer
  // is not remembered.
  QDir().mkpath(home + QStringLiteral("/Downloads"));
  EXPECT_EQ(DownloadsFolder(), home + QStringLiteral("/Downloads/"));
}

TEST_F(Folders, ForceNamedFolder) {
  struct Case {
    const char* name;
    QString base;
    QString expected;
  } cases[] = {
      {"empty base: documents", QString(), home + QStringLiteral("/Documents/CSV Mappings/")},
      {"base without separator", home + QStringLiteral("/cfg"), home + QStringLiteral("/cfg/CSV Mappings/")},
      {"base with separator", home + QStringLiteral("/cfg2/"), home + QStringLiteral("/cfg2/CSV Mappings/")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ForceNamedFolder(QStringLiteral("CSV Mappings"),
                               QStringLiteral("Select a folder to save data file"), c.base),
              c.expected)
        << c.name;
    EXPECT_TRUE(QFileInfo(c.expected).isDir()) << c.name;
  }
  // A folder that cannot be made is returned all the same.
  QFile blocker(home + QStringLiteral("/file"));
  // A plain file where the parent folder should be makes the creation fail. The path comes back
  // anyway, so a returned name does not prove that the folder exists.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_EQ(ForceNamedFolder(QStringLiteral("x"), QString(), home + QStringLiteral("/file")),
            home + QStringLiteral("/file/x/"));
}

TEST_F(Folders, NoHomeFolderNeverMeansTheRoot) {
  // With an empty HOME, plain joining would give "/.config/" or "/Documents/" at the root of the
  // disk. The functions return an empty string instead, and so does ForceNamedFolder when its
  // empty base falls back to documents.
  env.Set("HOME", QByteArray());
  env.Unset("XDG_CONFIG_HOME");
  EXPECT_EQ(AppDataFolder(), QString());
  EXPECT_EQ(MyDocumentsFolder(), QString());
  EXPECT_EQ(DownloadsFolder(), QString());
  EXPECT_EQ(ForceNamedFolder(QStringLiteral("CSV Mappings"), QString(), QString()), QString());
}

// "/a/b" gives the folder "/a/", everything up to the last slash, and "name.ini" gives none. An
// empty path gets no separator, because "/" would mean the root.
TEST(PathHelpers, TrailingSeparatorsAndFolderParts) {
  struct Case {
    const char* in;
    const char* withSeparator;
    const char* folder;
  } cases[] = {
      {"", "", ""},    {"/a/b", "/a/b/", "/a/"}, {"/a/b/", "/a/b/", "/a/b/"}, {"name.ini", "name.ini/", ""},
      {"/", "/", "/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IncludeTrailingPathDelimiter(QString::fromUtf8(c.in)), QString::fromUtf8(c.withSeparator))
        << c.in;
    EXPECT_EQ(ExtractFilePath(QString::fromUtf8(c.in)), QString::fromUtf8(c.folder)) << c.in;
  }
}

}  // namespace
