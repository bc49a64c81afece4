// The translation editor: the grid keeps every key, saving writes a language file the
// translator reads back, and the upload goes over HTTPS to the maker's address.
#include "app/dialogs/selftranslate.h"

#include "app/services/translator.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "tests/support/loopbackserver.h"
#include "tests/support/qstringprinter.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QSslCertificate>
#include <QTableWidget>

namespace {

QStringList Split(const char* text) { return QString::fromUtf8(text).split(u'\n'); }

// The rows follow the target lines: one section and three keys make four rows. Key 10016 is only
// in the base and gets no row; 10099 is only in the target and shows its own text as the original.
TEST(TranslationGrid, KeysStayWithTheirRows) {
  TTranslationGrid grid;
  const QStringList base = Split("[TfmMain]\n10003=Browse\n 10015 =Transactions\n10016=Source");
  const QStringList target = Split("[TfmMain]\n10003=Durchsuchen\n10015= Buchungen\n10099=Nur hier");
  grid.Load(base, true, target, true);
  ASSERT_EQ(grid.Rows().size(), 4u);
  EXPECT_TRUE(grid.Rows()[0].Section);
  EXPECT_EQ(grid.Rows()[1].Original, "Browse");
  EXPECT_EQ(grid.Rows()[1].Translation, "Durchsuchen");
  EXPECT_EQ(grid.Rows()[2].Original, "Transactions");  // keys compare trimmed
  EXPECT_EQ(grid.Rows()[3].Original, "Nur hier");      // no base text: its own
  EXPECT_FALSE(grid.Dirty());
  grid.SetTranslation(0, QStringLiteral("ignored on a section row"));
  grid.SetTranslation(2, QStringLiteral("Umsätze\n[neu]"));
  EXPECT_TRUE(grid.Dirty());
  // Row 0 is a section, so its text was ignored and the header comes out unchanged. In row 2 the
  // line feed becomes a space and the square brackets become round ones, which keeps the value on
  // one line of the file. The key is written trimmed.
  EXPECT_EQ(grid.Lines(), Split("[TfmMain]\n10003=Durchsuchen\n10015=Umsätze (neu)\n10099=Nur hier"));
}

// Both sources have the one key 1, so the translation alone shows which list was loaded. An
// available but empty target counts like a missing one: the base then fills both columns.
TEST(TranslationGrid, WhichLinesFillTheGrid) {
  const QStringList base = Split("1=base");
  const QStringList target = Split("1=target");
  struct Case {
    const char* Name;
    bool BaseAvailable, TargetAvailable;
    QStringList Target;
    const char* Expected;  // the translation of the one row; "" when the grid stays empty
  } cases[] = {
      {"target file", true, true, target, "target"},
      {"new language: the base lines", true, false, {}, "base"},
      {"empty target file: the base lines", true, true, {}, "base"},
      {"neither: unchanged", false, false, {}, ""},
  };
  for (const Case& c : cases) {
    TTranslationGrid grid;
    grid.Load(base, c.BaseAvailable, c.Target, c.TargetAvailable);
    if (!*c.Expected) {
      EXPECT_TRUE(grid.Rows().empty()) << c.Name;
    } else {
      ASSERT_EQ(grid.Rows().size(), 1u) << c.Name;
      EXPECT_EQ(grid.Rows()[0].Translation, QString::fromLatin1(c.Expected)) << c.Name;
      EXPECT_EQ(grid.Rows()[0].Original, "base") << c.Name;
    }
  }
}

// The address keeps the home's path, drops query and fragment and puts one slash before lib,
// whether or not the home ends with one. A home with http, ftp or no scheme gives an empty
// address.
TEST(TranslationUpload, Address) {
  struct Case {
    const char* Home;
    const char* Url;
  } cases[] = {
      {"https://www.quillmark.com/", "https://www.quillmark.com/lib/translate.php"},
      {"https://www.quillmark.com", "https://www.quillmark.com/lib/translate.php"},
      {"https://www.quillmark.com/tallyvane", "https://www.quillmark.com/tallyvane/lib/translate.php"},
      {"https://www.quillmark.com/tallyvane/?x=1#y", "https://www.quillmark.com/tallyvane/lib/translate.php"},
      {"http://www.quillmark.com/", ""},
      {"ftp://www.quillmark.com/", ""},
      {"www.quillmark.com", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TfmSelfTranslate::UploadURL(QString::fromLatin1(c.Home)), QString::fromLatin1(c.Url)) << c.Home;
  }
}

// The saved texts are copied while the fixture is constructed, before SetUp changes the language.
// Each fake is declared ahead of the scope that refers to it, so on destruction the scope goes
// first.
class SelfTranslateTest : public ::testing::Test {
 protected:
  // The trailing slash lets the tests append file names straight to the folder. The locale name
  // de_DE is what the editor offers as target de-de, while the current language is the built-in
  // de.
  void SetUp() override {
    folder = MakeTempFolder() + u'/';
    Translator().SetCurrentLocaleName(QStringLiteral("de_DE"));
    Translator().AddPath(folder);
    Translator().SetLanguage(QStringLiteral("de"));
  }
  void TearDown() override {
    FinalizeTranslator();
    // The editor's messages are process-wide; later tests expect the code's own.
    sLanguageFileNotSaved = saved[0];
    sReceivedResponse = saved[1];
    sUnableToSendFile = saved[2];
    sSendLanguageFileQuestion = saved[3];
    sSaveLanguageFileTitle = saved[4];
    sNoTargetLanguage = saved[5];
  }
  // The order must match the indexes in TearDown: all six are held as QString, so a swap would
  // compile and put one message's text into another.
  const QString saved[6] = {sLanguageFileNotSaved,     sReceivedResponse,      sUnableToSendFile,
                            sSendLanguageFileQuestion, sSaveLanguageFileTitle, sNoTargetLanguage};
  QString folder;
  TFakeMessageService messages;
  MessageServiceScope messageScope{messages};
  TFakeFileDialogService dialogs;
  FileDialogServiceScope dialogScope{dialogs};
};

TEST_F(SelfTranslateTest, ANewTranslationStartsFromTheBaseAndSavesEveryKey) {
  TfmSelfTranslate editor;
  // The built-in de is current and the user's language is de-de: a new translation of de-de
  // based on de.
  EXPECT_TRUE(editor.rbCreateNewTranslation->isChecked());
  EXPECT_EQ(editor.GetTargetLanguage(), "de-de");
  EXPECT_EQ(editor.GetExistingLanguage(), "de");
  ASSERT_GT(editor.listTranslation->rowCount(), 100);
  EXPECT_EQ(editor.windowTitle(), "Übersetzen Sie selbst! (Vielen Dank im Voraus!)");

  // Column 0 holds the original and column 1 the translation. The row is searched by its text, not
  // by a fixed number; -1 remains when no row matches, and the ASSERT below stops the test.
  int browse = -1;
  for (int i = 0; i < editor.listTranslation->rowCount(); ++i) {
    if (editor.listTranslation->item(i, 0)->text() == "Durchsuchen") browse = i;
  }
  ASSERT_GE(browse, 0);
  editor.listTranslation->item(browse, 1)->setText(QStringLiteral("Auswählen"));
  EXPECT_TRUE(editor.Grid().Dirty());

  messages.Answers = {IDNO};  // no upload
  ASSERT_TRUE(editor.btSaveClick());
  EXPECT_EQ(editor.SavedFileName(), folder + "de-de.lng");

  // The saved file is a whole language file again: every key of the built-in one is there.
  TOstrelTranslator reader(QStringLiteral("Tallyvane"));
  // A separate translator reads the folder, so the comparison does not rest on what Translator()
  // already holds.
  reader.AddPath(folder);
  QStringList saved, builtIn;
  reader.GetLanguageFile(QStringLiteral("de-de"), saved);
  reader.GetLanguageFile(QStringLiteral("de"), builtIn);
  ASSERT_EQ(saved.size(), builtIn.size());
  for (int i = 0; i < saved.size(); ++i) {
    if (builtIn[i].startsWith(QLatin1String("10003="))) {
      EXPECT_EQ(saved[i], "10003=Auswählen");
    } else {
      EXPECT_EQ(saved[i], builtIn[i]);
    }
  }
  EXPECT_EQ(reader.GetTranslationType(QStringLiteral("de-de")), TTranlationLanguageFileType::tlftFile);
}

TEST_F(SelfTranslateTest, AnEditStopsTheGridFromReloadingOnAnotherBase) {
  TfmSelfTranslate editor;
  // Row 5 stands for the whole table: its text has to differ between de and fr for a reload to
  // show there.
  const QString first = editor.listTranslation->item(5, 1)->text();
  editor.cbExistingLanguageLocale->setCurrentIndex(
      editor.cbExistingLanguageLocale->findData(QStringLiteral("fr")));
  EXPECT_NE(editor.listTranslation->item(5, 1)->text(), first);  // not edited yet: reloads
  editor.listTranslation->item(5, 1)->setText(QStringLiteral("edited"));
  editor.cbExistingLanguageLocale->setCurrentIndex(
      editor.cbExistingLanguageLocale->findData(QStringLiteral("it")));
  EXPECT_EQ(editor.listTranslation->item(5, 1)->text(), "edited");
  // An explicit load replaces the table even after an edit, and the edited text is lost.
  editor.btLoadClick();
  EXPECT_NE(editor.listTranslation->item(5, 1)->text(), "edited");
}

TEST_F(SelfTranslateTest, WithoutATargetLanguageNothingIsSaved) {
  TfmSelfTranslate editor;
  // Index -1 deselects the language. With an empty code the file would be called just ".lng",
  // which is why that name is checked below.
  editor.cbLanguageLocale->setCurrentIndex(-1);
  EXPECT_FALSE(editor.btSaveClick());
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text, sNoTargetLanguage);
  EXPECT_FALSE(QFile::exists(folder + ".lng"));
  EXPECT_TRUE(dialogs.SaveCalls.empty());
}

TEST_F(SelfTranslateTest, AFolderThatCannotBeWrittenAsksForAnotherPlace) {
  TfmSelfTranslate editor;
  // A directory at this path makes opening the file for writing fail even for root, which taking
  // away write permission would not do.
  QDir().mkpath(folder + "de-de.lng");  // a folder in the file's place
  const QString other = MakeTempFolder() + "/mine.lng";
  dialogs.SaveAnswers = {other};
  // The answers are used in order: OK to the message that the file was not saved, then No to the
  // question about sending it.
  messages.Answers = {IDOK, IDNO};
  ASSERT_TRUE(editor.btSaveClick());
  EXPECT_EQ(editor.SavedFileName(), other);
  ASSERT_EQ(dialogs.SaveCalls.size(), 1u);
  EXPECT_EQ(dialogs.SaveCalls[0].Title, sSaveLanguageFileTitle);
  EXPECT_EQ(messages.Messages[0].Text, sLanguageFileNotSaved);
  EXPECT_TRUE(QFile::exists(other));
}

TEST_F(SelfTranslateTest, TheUploadIsAMultipartFormOverHttps) {
  QByteArray certificate, key;
  if (!MakeSelfSignedCertificate(certificate, key)) GTEST_SKIP() << "openssl is not installed";
  TLoopbackServer server(certificate, key);
  TLoopbackReply reply;
  reply.Body = "Thank you";
  server.SetReply("/tallyvane/lib/translate.php", reply);
  // UploadOptions() gives access to one shared object, so a copy is kept and put back after the
  // call. The self-signed certificate is added as a CA because the certificate check would
  // otherwise refuse the server.
  const THttpOptions saved = TfmSelfTranslate::UploadOptions();
  TfmSelfTranslate::UploadOptions().ExtraCaCertificates = {certificate};
  TfmSelfTranslate::UploadOptions().TotalTimeoutMs = 5000;

  const QString file = folder + "de-de.lng";
  {
    // The inner block destroys f, which flushes and closes the file before SendLanguageFile reads
    // it.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[TfmMain]\r\n10003=Auswählen\r\n");
  }
  const QString home = server.Url(QStringLiteral("/tallyvane")).toString();
  EXPECT_TRUE(TfmSelfTranslate::SendLanguageFile(QStringLiteral("de-de"), file, QStringLiteral("Tallyvane"),
                                                 QStringLiteral("1.0.0"), home));
  TfmSelfTranslate::UploadOptions() = saved;
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text, sReceivedResponse + "\nThank you");

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Method, "POST");
  // A parser outside the program checks the form. The boundary is named in the Content-Type
  // header, so the script gets that header as an argument and the body on standard input.
  QProcess parser;
  parser.start(QStringLiteral("python3"), {TestDataPath(QStringLiteral("app/dialogs/multipartcheck.py")),
                                           QString::fromLatin1(requests[0].Header("Content-Type"))});
  ASSERT_TRUE(parser.waitForStarted());
  parser.write(requests[0].Body);
  parser.closeWriteChannel();
  ASSERT_TRUE(parser.waitForFinished());
  ASSERT_EQ(parser.exitCode(), 0) << parser.readAllStandardError().toStdString();
  // The values come as hex, so the CR LF inside the file cannot split an output line: "1.0.0"
  // arrives as 312e302e30. trimmed() removes the final line end, which would otherwise count as a
  // fifth part.
  const QStringList parts = QString::fromLatin1(parser.readAllStandardOutput()).trimmed().split(u'\n');
  ASSERT_EQ(parts.size(), 4);
  EXPECT_EQ(parts[0], "type - " + QByteArray("Tallyvane").toHex());
  EXPECT_EQ(parts[1], "version - " + QByteArray("1.0.0").toHex());
  EXPECT_EQ(parts[2], "language - " + QByteArray("de-de").toHex());
  EXPECT_EQ(parts[3], "file de-de.lng " + QByteArray("[TfmMain]\r\n10003=Auswählen\r\n").toHex());
}

TEST_F(SelfTranslateTest, AFailedUploadNamesTheSupportAddress) {
  TLoopbackServer plain;  // plain HTTP is never used for the upload
  const QString file = folder + "xx.lng";
  QFile(file).open(QIODevice::WriteOnly);
  // Two failures lead to the same message: an http home, for which UploadURL gives no address, and
  // an https port where no server is expected to answer.
  for (const QString& home :
       {plain.Url(QStringLiteral("/")).toString(), QStringLiteral("https://127.0.0.1:1/")}) {
    messages.Messages.clear();
    EXPECT_FALSE(TfmSelfTranslate::SendLanguageFile(QStringLiteral("xx"), file, QStringLiteral("Tallyvane"),
                                                    QStringLiteral("1.0.0"), home));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text, sUnableToSendFile + " support@quillmark.com.");
  }
  EXPECT_TRUE(plain.Requests().empty());
}

}  // namespace
