// A sheet whose window is set not to show zero values exports its zeros as empty fields, in
// every format that can say so, as the spreadsheet shows the sheet.

#include "excel/model/sheet.h"
#include "excel/model/workbook.h"
#include "excel/model/xlsfile.h"

#include "tests/excel/readers/readertestutil.h"
#include "tests/excel/readers/sheetexport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace xls {
namespace {

using testing::FixtureStream;

QString FixtureName(const char* name) { return QStringLiteral("edges/") + QString::fromLatin1(name); }

QString ExportOf(const char* fixture) { return testing::ExportOfStream(*FixtureStream(FixtureName(fixture))); }

const char* const kHidingFixtures[] = {"hidden-zeros.xls", "hidden-zeros.xlsx", "hidden-zeros-biff5.xls",
                                       "hidden-zeros-biff4.xls", "hidden-zeros-biff2.xls"};

TEST(HiddenZeros, EveryFormatExportsTheZerosOfSuchASheetAsEmptyFields) {
  // A formula's cached 0 is a zero as well; 0.5 and texts are untouched.
  for (const char* fixture : kHidingFixtures) {
    SCOPED_TRACE(fixture);
    EXPECT_EQ(ExportOf(fixture), QStringLiteral(",5,0.5\r\n1.5,,x\r\n"));
  }
  EXPECT_EQ(ExportOf("shown-zeros.xls"), QStringLiteral("0,5,0.5\r\n1.5,0,x\r\n"));
}

TEST(HiddenZeros, TheWorkbookAsksTheActiveSheetsWindow) {
  struct Case {
    const char* Fixture;
    bool Hides;
  };
  const Case cases[] = {{"hidden-zeros.xls", true}, {"hidden-zeros.xlsx", true}, {"shown-zeros.xls", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fixture);
    TXlsFile file;
    file.OpenStream(*FixtureStream(FixtureName(c.Fixture)));
    EXPECT_EQ(file.HidesZeroValues(), c.Hides);
  }
  // No active sheet, nothing hidden.
  EXPECT_FALSE(TXlsFile().HidesZeroValues());
}

// gnumeric, an independent reader, shows the same text for each sheet when it writes the
// cells as they are displayed.
TEST(HiddenZeros, GnumericShowsTheSameText) {
  const QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
  // tools/setup.sh installs gnumeric, so in CI a missing ssconvert is a failure, not a skip.
  if (ssconvert.isEmpty() && !qEnvironmentVariableIsEmpty("CI")) FAIL() << "gnumeric's ssconvert is not installed";
  if (ssconvert.isEmpty()) GTEST_SKIP() << "gnumeric's ssconvert is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* fixture : kHidingFixtures) {
    SCOPED_TRACE(fixture);
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    QProcess run;
    run.start(ssconvert, {QStringLiteral("-O"), QStringLiteral("format=preserve"),
                          QStringLiteral("--export-type=Gnumeric_stf:stf_assistant"),
                          TestDataPath(QStringLiteral("excel/readers/data/") + FixtureName(fixture)), out});
    ASSERT_TRUE(run.waitForFinished(-1));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString theirs = QString::fromUtf8(written.readAll()).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    EXPECT_EQ(ExportOf(fixture), theirs);
  }
}

}  // namespace
}  // namespace xls
