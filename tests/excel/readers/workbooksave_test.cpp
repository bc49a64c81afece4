// Saving a workbook as XLS or XLSX: every sheet comes back, through this program's readers and
// through gnumeric, with the text the original shows; the failures leave no file behind.

#include "excel/model/engineerrors.h"
#include "excel/model/workbook.h"
#include "excel/model/workbookglobals.h"
#include "excel/model/xlsfile.h"

#include "tests/excel/model/formattestsupport.h"
#include "tests/excel/readers/readertestutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace xls {
namespace {

using testing::ErrorOf;
using testing::FixtureStream;

// Workbooks of every format the program reads, with texts, numbers with built-in and own
// formats, dates, booleans, errors, formulas with their results, rich texts, several sheets
// with another than the first active, and hidden zeros.
const char* const kFixtures[] = {
    "statement.xlsx",
    "cells-kinds.xlsx",
    "sst-rich.xlsx",
    "active-second-sheet.xlsx",
    "error-texts-unknown.xlsx",
    "corpus/date.xlsx",
    "corpus/errors.xlsx",
    "corpus/any_sheets.xlsx",
    "corpus/temperature.xlsx",
    "corpus/issues.xlsx",
    "recalc/balance-running.xlsx",
    "recalc/dates-1904.xlsx",
    "edges/hidden-zeros.xlsx",
    "edges/hidden-zeros.xls",
    "biff/biff-statement.xls",
    "biff/biff-active-second.xls",
    "biff/boolerr-odd-codes.xls",
    "biff/formula-cached-results.xls",
    "biff/number-values-exact.xls",
    "biff/rstring-runs.xls",
    "old/b5-platform-records.xls",
    "old/b4-statement.xls",
    "old/b2-statement.xls",
    "pxl/statement-v2.pxl",
};

struct TSheetTexts {
  QStringList Names;
  QStringList Texts;
  std::int32_t Active = 0;
};

QString ActiveSheetText(TXlsFile& file) {
  TMemoryStream out;
  file.SaveToStream(out, ffText, QLatin1Char(','), kCodePageUtf8);
  return QString::fromUtf8(reinterpret_cast<const char*>(out.Memory()), out.Length());
}

// The text of each sheet, the active one last so that the workbook is left as it was.
TSheetTexts TextsOf(TXlsFile& file) {
  TSheetTexts t;
  t.Active = file.GetActiveSheet();
  for (std::int32_t s = 1; s <= file.GetSheetListCount(); ++s) {
    t.Names << file.GetSheetName(s);
    file.SetActiveSheet(s);
    t.Texts << ActiveSheetText(file);
  }
  file.SetActiveSheet(t.Active);
  return t;
}

TSheetTexts TextsOfFile(const QString& path) {
  TXlsFile file;
  file.Open(path);
  return TextsOf(file);
}

void ExpectSameTexts(const TSheetTexts& saved, const TSheetTexts& original) {
  EXPECT_EQ(saved.Names, original.Names);
  EXPECT_EQ(saved.Active, original.Active);
  ASSERT_EQ(saved.Texts.size(), original.Texts.size());
  for (qsizetype i = 0; i < saved.Texts.size(); ++i)
    EXPECT_EQ(saved.Texts[i].toStdString(), original.Texts[i].toStdString()) << "sheet " << i + 1;
}

class WorkbookSave : public ::testing::Test {
 protected:
  void SetUp() override {
    FormatSettings().ShortDateFormat = QStringLiteral("YYYY/MM/DD");
    ASSERT_TRUE(FDir.isValid());
  }
  QString Path(const QString& name) const { return FDir.filePath(name); }
  static QString FixturePath(const char* name) {
    return TestDataPath(QStringLiteral("excel/readers/data/") + QString::fromLatin1(name));
  }
  // The fixture saved under a name whose extension chooses the format.
  QString Saved(TXlsFile& file, const char* fixture, const char* extension) {
    const QString path = Path(QFileInfo(QString::fromLatin1(fixture)).completeBaseName() + QLatin1Char('.') +
                              QLatin1String(extension));
    QFile::remove(path);
    file.Save(path, ffAutomatic, QLatin1Char(','), 0);
    return path;
  }

  testing::FixedSettingsScope FSettings;
  QTemporaryDir FDir;
};

TEST_F(WorkbookSave, EverySheetReopensWithTheTextOfTheOriginal) {
  for (const char* fixture : kFixtures) {
    for (const char* extension : {"xls", "xlsx"}) {
      SCOPED_TRACE(std::string(fixture) + " as " + extension);
      TXlsFile file;
      file.Open(FixturePath(fixture));
      if (std::string_view(extension) == "xlsx" && file.GetDates1904()) continue;
      const TSheetTexts original = TextsOf(file);
      const QString path = Saved(file, fixture, extension);
      EXPECT_EQ(file.GetFileName(), path);
      TXlsFile reopened;
      reopened.Open(path);
      EXPECT_EQ(reopened.LoadedFileFormat(), std::string_view(extension) == "xls" ? ffXls : ffXlsx);
      ExpectSameTexts(TextsOf(reopened), original);
    }
  }
}

TEST_F(WorkbookSave, TheFormatAskedForWinsOverTheExtensionAndStreamsTakeIt) {
  TXlsFile file;
  file.Open(FixturePath("cells-kinds.xlsx"));
  const TSheetTexts original = TextsOf(file);
  for (const TFileFormats format : {ffXls, ffXlsx}) {
    SCOPED_TRACE(format);
    TMemoryStream stream;
    file.SaveToStream(stream, format, QLatin1Char(','), 0);
    stream.SetPosition(0);
    TXlsFile reopened;
    reopened.OpenStream(stream);
    EXPECT_EQ(reopened.LoadedFileFormat(), format == ffXls ? ffXls : ffXlsx);
    ExpectSameTexts(TextsOf(reopened), original);
  }
  // Macros are not kept, so no macro-enabled workbook is written.
  TMemoryStream xlsm;
  try {
    file.SaveToStream(xlsm, ffXlsm, QLatin1Char(','), 0);
    ADD_FAILURE() << "saved";
  } catch (const EEngineXlsAdapterException& e) {
    EXPECT_EQ(e.ErrorNumber, 65);
  }
  // A .txt name with format 1 is still an XLS workbook.
  const QString path = Path(QStringLiteral("named.txt"));
  file.Save(path, ffXls, QLatin1Char(','), 0);
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.read(8) == QByteArray::fromHex("D0CF11E0A1B11AE1"));
}

TEST_F(WorkbookSave, The1904DateSystemIsKeptInXlsAndRefusedInXlsx) {
  TXlsFile file;
  file.Open(FixturePath("biff/date-1904.xls"));
  ASSERT_TRUE(file.GetDates1904());
  const TSheetTexts original = TextsOf(file);
  TXlsFile reopened;
  reopened.Open(Saved(file, "date-1904.xls", "xls"));
  EXPECT_TRUE(reopened.GetDates1904());
  ExpectSameTexts(TextsOf(reopened), original);
  // The XLSX writer cannot mark the date system: the save fails and leaves no file.
  const QString xlsx = Path(QStringLiteral("date-1904.xlsx"));
  try {
    file.Save(xlsx, ffAutomatic, QLatin1Char(','), 0);
    ADD_FAILURE() << "saved";
  } catch (const EEngineXlsAdapterException& e) {
    EXPECT_EQ(e.ErrorNumber, 65);
  }
  EXPECT_FALSE(QFile::exists(xlsx));
}

TEST_F(WorkbookSave, FailuresLeaveNoFileAndTheTemplateFlagAsItWas) {
  TXlsFile file;
  file.Open(FixturePath("statement.xlsx"));
  file.SetIsTemplate(true);
  // Pocket Excel is never written: the file made for it goes again.
  const QString pxl = Path(QStringLiteral("out.pxl"));
  try {
    file.Save(pxl, ffAutomatic, QLatin1Char(','), 0);
    ADD_FAILURE() << "saved";
  } catch (const EEngineXlsAdapterException& e) {
    EXPECT_EQ(e.ErrorNumber, 65);
  }
  EXPECT_FALSE(QFile::exists(pxl));
  EXPECT_TRUE(file.GetIsTemplate());
  // A name without a known extension falls back to the loaded format, XLSX.
  const QString plain = Path(QStringLiteral("out.data"));
  file.Save(plain, ffAutomatic, QLatin1Char(','), 0);
  EXPECT_TRUE(file.GetIsTemplate());
  TXlsFile reopened;
  reopened.Open(plain);
  EXPECT_EQ(reopened.LoadedFileFormat(), ffXlsx);
  // An existing file is left as it is unless overwriting is allowed.
  QFile existing(Path(QStringLiteral("there.xls")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("keep");
  existing.close();
  EXPECT_TRUE(ErrorOf([&] {
                file.Save(existing.fileName(), ffAutomatic, QLatin1Char(','), 0);
              }).endsWith(QStringLiteral("The file exists.")));
  ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
  EXPECT_EQ(existing.readAll(), QByteArray("keep"));
  existing.close();
  file.OverwriteAllowed = true;
  file.Save(existing.fileName(), ffAutomatic, QLatin1Char(','), 0);
  EXPECT_EQ(TextsOfFile(existing.fileName()).Texts, TextsOf(file).Texts);
  // Format 0 reaching the writers, and nothing loaded.
  TMemoryStream stream;
  EXPECT_EQ(ErrorOf([&] { TXlsFile().SaveToStream(stream, ffXls, QLatin1Char(','), 0); }),
            QStringLiteral("There is no open file."));
}

TEST_F(WorkbookSave, ASheetTooLargeForXlsIsRefused) {
  TXlsFile file;
  file.Open(FixturePath("values-at-a-and-xfd.xlsx"));
  const QString path = Path(QStringLiteral("wide.xls"));
  try {
    file.Save(path, ffAutomatic, QLatin1Char(','), 0);
    ADD_FAILURE() << "saved";
  } catch (const EEngineXlsAdapterException& e) {
    EXPECT_EQ(e.ErrorNumber, 65);
  }
  EXPECT_FALSE(QFile::exists(path));
}

// gnumeric, an independent reader, shows each sheet of the saved workbook as it shows the
// original's. Left out are workbooks gnumeric reads otherwise than this program (ISO date
// cells, odd error codes and cell kinds, a BIFF5 code page, Pocket Excel), whose formulas it
// computes anew, and those whose General numbers it fits to column widths, which the writers
// do not carry.
const char* const kGnumericFixtures[] = {
    "statement.xlsx",         "corpus/errors.xlsx",          "corpus/any_sheets.xlsx",
    "corpus/issues.xlsx",     "recalc/balance-running.xlsx", "edges/hidden-zeros.xlsx",
    "edges/hidden-zeros.xls", "biff/biff-statement.xls",     "biff/biff-active-second.xls",
    "biff/rstring-runs.xls",  "old/b4-statement.xls",        "old/b2-statement.xls",
};
QStringList GnumericTexts(const QString& ssconvert, const QString& path, const QString& folder) {
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  QProcess run;
  run.start(ssconvert, {QStringLiteral("-S"), QStringLiteral("-O"), QStringLiteral("format=preserve"),
                        QStringLiteral("--export-type=Gnumeric_stf:stf_assistant"), path,
                        QDir(folder).filePath(QStringLiteral("%n.txt"))});
  if (!run.waitForFinished(-1) || run.exitCode() != 0) return {QStringLiteral("ssconvert failed on ") + path};
  QStringList texts;
  for (int n = 0;; ++n) {
    QFile sheet(QDir(folder).filePath(QStringLiteral("%1.txt").arg(n)));
    if (!sheet.open(QIODevice::ReadOnly)) break;
    texts << QString::fromUtf8(sheet.readAll());
  }
  return texts;
}

TEST_F(WorkbookSave, GnumericShowsTheSavedSheetsAsTheOriginal) {
  const QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
  // tools/setup.sh installs gnumeric, so in CI a missing ssconvert is a failure, not a skip.
  if (ssconvert.isEmpty() && !qEnvironmentVariableIsEmpty("CI"))
    FAIL() << "gnumeric's ssconvert is not installed";
  if (ssconvert.isEmpty()) GTEST_SKIP() << "gnumeric's ssconvert is not installed";
  for (const char* fixture : kGnumericFixtures) {
    const QStringList original =
        GnumericTexts(ssconvert, FixturePath(fixture), Path(QStringLiteral("original")));
    ASSERT_FALSE(original.isEmpty()) << fixture;
    for (const char* extension : {"xls", "xlsx"}) {
      SCOPED_TRACE(std::string(fixture) + " as " + extension);
      TXlsFile file;
      file.Open(FixturePath(fixture));
      if (std::string_view(extension) == "xlsx" && file.GetDates1904()) continue;
      const QString path = Saved(file, fixture, extension);
      EXPECT_EQ(GnumericTexts(ssconvert, path, Path(QStringLiteral("saved"))).join(u'|').toStdString(),
                original.join(u'|').toStdString());
    }
  }
}

}  // namespace
}  // namespace xls
