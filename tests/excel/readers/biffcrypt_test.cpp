#include "excel/readers/biffcrypt.h"
#include "excel/model/xlsfile.h"
#include "excel/readers/biffrecordreader.h"
#include "excel/readers/excelstring.h"
#include "excel/readers/ole2file.h"

#include "tests/excel/readers/readertestutil.h"

#include <gtest/gtest.h>

namespace xls {
namespace {

using testing::ErrorOf;
using testing::FixtureStream;

// Reads the globals of a fixture up to its SST and gives its first string, or the error.
QString FirstSharedString(const QString& fixture, const QString& password = QString()) {
  QString result;
  QString error = ErrorOf([&] {
    auto stream = FixtureStream(QStringLiteral("biff/") + fixture);
    TOle2File file(stream.get());
    file.SelectStream(QStringLiteral("Workbook"));
    TBiffRecordReader reader(file);
    reader.ReadRecordHeader();
    while (!reader.AtEnd()) {
      reader.ReadRecord();
      if (reader.Id() == kFilePassId) reader.StartDecryption(reader.Payload(), password);
      if (reader.Id() == 0x00FC) {
        auto record = reader.TakeRecord();
        const TxBaseRecord* at = record.get();
        int offset = 8;
        TExcelString s(2);
        s.LoadFromRecord(at, offset, true);
        result = s.Text();
        return;
      }
    }
  });
  return result.isEmpty() ? error : result;
}

TEST(BiffDecryption, TheDefaultPasswordOpensEveryMethod) {
  struct Case {
    const char* fixture;
    const char* password;
    QString expected;
  } cases[] = {
      {"biff-statement.xls", "", QStringLiteral("Date")},
      {"encrypted-rc4-default.xls", "", QStringLiteral("Date")},
      {"encrypted-cryptoapi-default.xls", "", QStringLiteral("Date")},
      {"encrypted-cryptoapi-40bit.xls", "", QStringLiteral("Date")},
      {"encrypted-xor-default.xls", "", QStringLiteral("Date")},
      {"encrypted-rc4-password.xls", "secret", QStringLiteral("Date")},
      {"encrypted-xor-password.xls", "secret", QStringLiteral("Date")},
      {"encrypted-rc4-password.xls", "", QStringLiteral("Invalid password to open or create a file.")},
      {"encrypted-xor-password.xls", "", QStringLiteral("Invalid password to open or create a file.")},
      {"encrypted-rc4-wrong-verifier.xls", "", QStringLiteral("Invalid password to open or create a file.")},
      {"encrypted-cryptoapi-default.xls", "other",
       QStringLiteral("Invalid password to open or create a file.")},
      {"encrypted-cryptoapi-bad-salt.xls", "",
       QStringLiteral("This encryption method is not currently supported by this engine.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " / " + c.password);
    EXPECT_EQ(FirstSharedString(QString::fromLatin1(c.fixture), QString::fromLatin1(c.password)), c.expected);
  }
}

// The workbook's open password, and a password handler asked when that one fails; the
// password that opened the file is kept.
TEST(BiffDecryption, TheOpenPasswordAndThePasswordHandler) {
  struct Case {
    const char* name;
    const char* password;  // given before the open
    const char* answer;    // the handler's, nullptr: no handler
    QString error;
    const char* kept;
    int asked;
  } cases[] = {
      {"no password", "", nullptr, QStringLiteral("Invalid password to open or create a file."), "", 0},
      {"the right one", "secret", nullptr, QStringLiteral("no error"), "secret", 0},
      {"asked for it", "", "secret", QStringLiteral("no error"), "secret", 1},
      // A wrong answer is tried, the handler asked again; the same answer again gives up.
      {"a wrong answer", "wrong", "guess", QStringLiteral("Invalid password to open or create a file."),
       "wrong", 2},
      {"no answer", "", "", QStringLiteral("Invalid password to open or create a file."), "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TXlsFile file;
    file.Protection().SetOpenPassword(QString::fromLatin1(c.password));
    int asked = 0;
    if (c.answer)
      file.Protection().OnPassword = [&](TOnPasswordEventArgs& args) {
        EXPECT_EQ(args.FileKind, ffXls);
        ++asked;
        args.Password = QString::fromLatin1(c.answer);
      };
    auto stream = FixtureStream(QStringLiteral("biff/encrypted-rc4-password.xls"));
    EXPECT_EQ(ErrorOf([&] { file.OpenStream(*stream); }), c.error);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(file.Protection().OpenPassword(), QString::fromLatin1(c.kept));
  }
  // A file without encryption opens whatever password is given, and keeps it.
  TXlsFile plain;
  plain.Protection().SetOpenPassword(QStringLiteral("unused"));
  plain.OpenStream(*FixtureStream(QStringLiteral("biff/biff-statement.xls")));
  EXPECT_GE(plain.GetSheetCount(), 1);
  EXPECT_EQ(plain.Protection().OpenPassword(), QStringLiteral("unused"));
}

TEST(BiffDecryption, ShortOrUnknownHeadersAreRefused) {
  const QString unsupported =
      QStringLiteral("This encryption method is not currently supported by this engine.");
  for (const TBytes& payload :
       {TBytes{}, TBytes{0, 0, 1}, TBytes{1, 0, 1, 0, 1, 0}, TBytes{1, 0, 2, 0, 2, 0}}) {
    EXPECT_EQ(ErrorOf([&] { CreateBiffDecryptor(payload, false); }), unsupported);
  }
}

TEST(BiffDecryption, XorPasswordsTakeOneByteACharacterAndAtMost15) {
  EXPECT_EQ(XorPasswordBytes(QStringLiteral("\u0100ab")), (TBytes{0x01, 'a', 'b'}));
  EXPECT_EQ(XorPasswordBytes(QString(20, QLatin1Char('x'))).size(), 15u);
}

}  // namespace
}  // namespace xls
