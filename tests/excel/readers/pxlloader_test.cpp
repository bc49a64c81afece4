// Pocket Excel workbooks: the files of both versions export the values they were made of, the
// detection leaves the stream alone for the readers after it, and refused files end with their
// error and nothing loaded.

#include "excel/model/sheet.h"
#include "excel/model/workbook.h"
#include "excel/model/xlsfile.h"
#include "excel/readers/pxlworkbook.h"

#include "tests/excel/model/formattestsupport.h"
#include "tests/excel/readers/readertestutil.h"
#include "tests/excel/readers/sheetexport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace xls {
namespace {

using testing::ErrorOf;
using testing::FixtureStream;
using testing::TextStream;

const QString kNotAFormat = QStringLiteral(
    "The file is not on any on the formats supported by this engine (Excel 2 or newer, pxl, text or "
    "xlsx).\" ");

// The active sheet as the statement import reads it, or the error of the open.
QString ExportOf(TStream& stream) { return testing::ExportOfStream(stream); }

QString ExportOf(const QString& fixture) { return ExportOf(*FixtureStream(QStringLiteral("pxl/") + fixture)); }

QString Expected(const QString& fixture) {
  return QString::fromUtf8(ReadTestData(QStringLiteral("excel/readers/data/pxl/") + fixture + ".expected"));
}

TEST(PxlLoader, WorkbooksOfBothVersionsExportTheValuesTheyWereMadeOf) {
  struct Case {
    const char* fixture;
  } cases[] = {
      // One byte per character; dates in a custom format (233), amounts in the second (234),
      // a balance formula's cached number in built-in format 1 of the file ("0.00").
      {"statement-v1.pxl"},
      // UTF-16 texts; dates in the file's built-in 156 ("m/d/yyyy").
      {"statement-v2.pxl"},
      // The second of two sheets is the active one.
      {"two-sheets.pxl"},
      // A formula's text result, a boolean, a blank and a text longer than a BIFF8 record.
      {"text-formula.pxl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const QString fixture = QString::fromLatin1(c.fixture);
    EXPECT_EQ(ExportOf(fixture), Expected(fixture));
  }
}

TEST(PxlLoader, AWorkbookOfManySheetsKeepsEachSheet) {
  auto stream = FixtureStream(QStringLiteral("pxl/two-sheets.pxl"));
  TXlsFile file;
  file.OpenStream(*stream);
  EXPECT_EQ(file.LoadedFileFormat(), ffPxl);
  ASSERT_EQ(file.GetSheetCount(), 2);
  EXPECT_EQ(file.GetSheetName(1), QStringLiteral("January"));
  EXPECT_EQ(file.GetSheetName(2), QStringLiteral("February"));
  EXPECT_EQ(file.GetActiveSheet(), 2);
  file.SetActiveSheet(1);
  EXPECT_EQ(file.GetCellValue(2, 2).ToString(), QStringLiteral("Caf\u00e9 Z\u00fcrich"));
}

TEST(PxlLoader, TheFileMergesIntoANewWorkbookAfterItsCellFormat) {
  auto stream = FixtureStream(QStringLiteral("pxl/statement-v1.pxl"));
  TXlsFile file;
  file.OpenStream(*stream);
  // The new workbook's one cell XF, then the file's four.
  EXPECT_EQ(file.Workbook().Globals->CellXFs.Count(), 5);
  std::int32_t xf = -1;
  file.GetCellValueIndexed(2, 3, xf);  // an amount, file XF 2
  EXPECT_EQ(xf, 3);
  // Formats by their text: the file's own, and its built-in 1, which is "0" in other files.
  EXPECT_EQ(file.GetFormatString(2), QStringLiteral("yyyy-mm-dd"));
  EXPECT_EQ(file.GetFormatString(3), QStringLiteral("0.00;-0.00"));
  EXPECT_EQ(file.GetFormatString(4), QStringLiteral("0.00"));
}

TEST(PxlLoader, SheetsMissingFromTheFileAreNotInvented) {
  // Only the globals: a workbook without sheets, as an XLS file of no sheets opens.
  const QByteArray globals("\x09\x09\x00\x05\x00" "\x85\x00\x01" "A" "\x0A", 10);
  TXlsFile empty;
  auto stream = TextStream(globals);
  empty.OpenStream(*stream);
  EXPECT_EQ(empty.Workbook().Sheets->Count(), 0);
  EXPECT_EQ(empty.GetActiveSheet(), 0);
  EXPECT_EQ(ErrorOf([&] { empty.GetRowCount(); }), QStringLiteral("There is no open file."));

  // Two sheets declared, the file cut after the first: that sheet opens, and is active.
  const QByteArray whole = ReadTestData(QStringLiteral("excel/readers/data/pxl/two-sheets.pxl"));
  const QByteArray sheetBof("\x09\x0E\x01\x10\x00", 5);
  const qsizetype second = whole.indexOf(sheetBof, whole.indexOf(sheetBof) + 1);
  ASSERT_GT(second, 0);
  auto cut = TextStream(whole.left(second));
  TXlsFile file;
  file.OpenStream(*cut);
  EXPECT_EQ(file.Workbook().Sheets->Count(), 1);
  EXPECT_EQ(file.GetActiveSheet(), 1);
  EXPECT_EQ(file.GetCellValue(2, 2).ToString(), QStringLiteral("Caf\u00e9 Z\u00fcrich"));
}

TEST(PxlLoader, TheFormatTestLeavesTheStreamWhereItWas) {
  struct Case {
    QByteArray head;
    bool pxl;
  } cases[] = {
      {QByteArray("\x09\x09\x00\x05\x00", 5), true},
      {QByteArray("\x09\x0E\x01\x05\x00", 5), true},  // 270
      {QByteArray("\x09\x0F\x01\x05\x00", 5), true},  // 271
      {QByteArray("\x09\x08\x00\x05\x00", 5), false},
      {QByteArray("\x09\x09\x00\x10\x00", 5), false},  // a worksheet BOF first
      {QByteArray("\x0A\x09\x00\x05\x00", 5), false},
      {QByteArray("\x09\x09\x00\x05", 4), false},  // too short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head.toHex().toStdString());
    // At the start and further into a stream alike.
    for (const QByteArray& prefix : {QByteArray(), QByteArray("xyz")}) {
      auto stream = TextStream(prefix + c.head + QByteArray("\x0A", 1));
      stream->SetPosition(prefix.size());
      EXPECT_EQ(TPxlRecordLoader::IsPxlStream(*stream), c.pxl);
      EXPECT_EQ(stream->Position(), prefix.size());
    }
  }
}

TEST(PxlLoader, TheFirstBofSetsTheVersion) {
  struct Case {
    QByteArray bof;
    std::int32_t version;
  } cases[] = {
      {QByteArray("\x09\x09\x00\x05\x00", 5), 1},
      {QByteArray("\x09\x0E\x01\x05\x00", 5), 2},
      {QByteArray("\x09\x0F\x01\x05\x00", 5), 2},
  };
  for (const Case& c : cases) {
    // A text read by the version's rule: "AB" in UTF-16 is 4 bytes, in US-ASCII 2.
    const QByteArray format = c.version == 2 ? QByteArray("\x1E\x02" "A\0B\0", 6) : QByteArray("\x1E\x02" "AB", 4);
    auto stream = TextStream(c.bof + format + QByteArray("\x0A", 1));
    TPxlRecordLoader loader(*stream, 0, QString());
    loader.RewriteAsBiff8();
    EXPECT_EQ(loader.Version(), c.version);
    EXPECT_EQ(loader.Position(), stream->Size());
  }
  // A version the format test would refuse, read regardless.
  auto stream = TextStream(QByteArray("\x09\x08\x00\x05\x00\x0A", 6));
  EXPECT_EQ(ErrorOf([&] { TPxlRecordLoader(*stream, 0, QString()).RewriteAsBiff8(); }),
            QStringLiteral("The Pocket Excel file (pxl) is not on a format this engine can understand. "));
}

TEST(PxlLoader, XFsFontsFormatsAndRowsInTheWorkbookRead) {
  // The file's XFs come after the one cell XF of the template: offset 1.
  auto stream = FixtureStream(QStringLiteral("pxl/statement-v1.pxl"));
  TWorkbook workbook(nullptr);
  LoadPxlWorkbook(workbook, *stream, 1, QString());
  const TWorkbookGlobals& globals = *workbook.Globals;
  ASSERT_EQ(workbook.Sheets->Count(), 1);
  const TSheet& sheet = workbook.Sheets->GetSheet(0);
  // Amount cells (file XF 2) name cell XF 3, where the merge puts the file's third XF.
  std::int32_t xf = -1;
  sheet.Cells.GetCellValue(1, 2, -1, xf);
  EXPECT_EQ(xf, 3);
  sheet.Cells.GetCellValue(1, 0, -1, xf);
  EXPECT_EQ(xf, 2);
  // The file's own formats are numbered from 233 in file order.
  ASSERT_NE(globals.Formats.Find(233), nullptr);
  EXPECT_EQ(globals.Formats.Find(233)->FormatString, QStringLiteral("yyyy-mm-dd"));
  ASSERT_NE(globals.Formats.Find(234), nullptr);
  EXPECT_EQ(globals.Formats.Find(234)->FormatString, QStringLiteral("0.00;-0.00"));
  EXPECT_EQ(globals.CellXFs.GetItem(2).FormatIndex, 234);
  // A row 20 pixels high is 300 twips.
  ASSERT_TRUE(sheet.Cells.GetRowRecord(0).has_value());
  EXPECT_EQ(sheet.Cells.GetRowRecord(0)->Height, 300);
  // Font colour codes: 0 is palette index 8, 2 is 10.
  ASSERT_GE(globals.Fonts.Count(), 2);
  EXPECT_EQ(globals.Fonts.GetItem(0).Name, QStringLiteral("Tahoma"));
  EXPECT_EQ(globals.Fonts.GetItem(0).Color, TExcelColor::FromBiffColorIndex(8));
  EXPECT_EQ(globals.Fonts.GetItem(1).Color, TExcelColor::FromBiffColorIndex(10));

  // Codes from 128 on are the automatic colour.
  auto v2 = FixtureStream(QStringLiteral("pxl/statement-v2.pxl"));
  TWorkbook second(nullptr);
  LoadPxlWorkbook(second, *v2, 1, QString());
  ASSERT_GE(second.Globals->Fonts.Count(), 2);
  EXPECT_EQ(second.Globals->Fonts.GetItem(1).Color, TExcelColor::FromBiffColorIndex(64));
}

TEST(PxlLoader, AnXFThatNoLongerFitsItsFieldIsRefused) {
  // A blank cell of file XF 65535 moved by one.
  const QByteArray file("\x09\x0E\x01\x10\x00" "\x01\x00\x00\x00\xFF\xFF" "\x0A", 12);
  auto stream = TextStream(file);
  EXPECT_EQ(ErrorOf([&] { TPxlRecordLoader(*stream, 1, QString()).RewriteAsBiff8(); }),
            QStringLiteral("Pocket Excel XF 65535 moved by 1 does not fit an XF number"));
  stream->SetPosition(0);
  EXPECT_NO_THROW(TPxlRecordLoader(*stream, 0, QString()).RewriteAsBiff8());
}

TEST(PxlLoader, APasswordStopsTheLoadBeforeAnythingAfterIt) {
  auto stream = FixtureStream(QStringLiteral("pxl/filepass.pxl"));
  TPxlRecordLoader loader(*stream, 0, QStringLiteral("budget.pxl"));
  EXPECT_EQ(ErrorOf([&] { loader.RewriteAsBiff8(); }), QStringLiteral("File \"budget.pxl\" is password protected"));
  // The BOF and the type byte of the FILEPASS record, nothing more.
  EXPECT_EQ(loader.Position(), 6);
  EXPECT_EQ(stream->Position(), 6);

  // Opened from a file, the message names it.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("locked.pxl"));
  ASSERT_TRUE(QFile::copy(TestDataPath(QStringLiteral("excel/readers/data/pxl/filepass.pxl")), path));
  TXlsFile file;
  EXPECT_EQ(ErrorOf([&] { file.Open(path); }), QStringLiteral("File \"%1\" is password protected").arg(path));
  EXPECT_EQ(file.Workbook().Sheets->Count(), 0);
}

TEST(PxlLoader, RefusedFilesEndWithTheirErrorAndNothingLoaded) {
  struct Case {
    const char* fixture;
    QString error;
  } cases[] = {
      // A stream without a file name: the message has no place for one.
      {"filepass.pxl", QStringLiteral("The file is password protected")},
      {"unknown-type.pxl",
       QStringLiteral("The Pocket Excel file (pxl) is not on a format this engine can understand. Unknown "
                      "Token: \"0x77\" ")},
      {"truncated.pxl", QStringLiteral("Stream read error")},
      {"version-8.pxl", kNotAFormat},
      {"sheet-bof-first.pxl", kNotAFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    EXPECT_EQ(ExportOf(QString::fromLatin1(c.fixture)), c.error);
    // No part of the file is left behind: a file refused while it is read leaves no sheet, a
    // stream that is no Pocket Excel file the fresh one-sheet workbook of the attempt.
    auto stream = FixtureStream(QStringLiteral("pxl/") + QString::fromLatin1(c.fixture));
    TXlsFile file;
    ErrorOf([&] { file.OpenStream(*stream); });
    const std::int32_t sheets = c.error == kNotAFormat ? 1 : 0;
    EXPECT_EQ(file.Workbook().Sheets->Count(), sheets);
    EXPECT_EQ(file.GetSheetCount(), sheets);
    if (sheets == 1) {
      EXPECT_EQ(file.GetRowCount(), 0);
    }
  }
}

TEST(PxlLoader, RecordsOutsideTheirSubstreamAreNotTakenAsCells) {
  const QByteArray globals("\x09\x0E\x01\x05\x00" "\x85\x00\x01" "A\0" "\x0A", 11);
  const QByteArray sheetBof("\x09\x0E\x01\x10\x00", 5);
  const QByteArray label("\x04\x00\x00\x00\x00\x00\x02\x00" "o\0k\0", 12);  // A1 "ok"
  const QByteArray number("\x03\x01\x00\x00\x00\x00" "\x00\x00\x00\x00\x00\x00\xF0\x3F", 14);  // A2 1
  struct Case {
    const char* name;
    QByteArray file;
    QString result;
  } cases[] = {
      {"a cell between substreams", globals + number + sheetBof + label + "\x0A",
       QStringLiteral("Error reading Excel records. File invalid")},
      // A substream inside the sheet is read past; the sheet goes on after it.
      {"a nested substream", globals + sheetBof + sheetBof + number + "\x0A" + label + "\x0A",
       QStringLiteral("ok\r\n")},
      // Repeated EOFs between substreams close nothing.
      {"EOFs between substreams", globals + "\x0A\x0A" + sheetBof + label + "\x0A\x0A",
       QStringLiteral("ok\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExportOf(*TextStream(c.file)), c.result);
  }
}

TEST(PxlLoader, VersionOneTextsAreUsAscii) {
  // A byte outside US-ASCII has no character there and shows as a question mark.
  const QByteArray file("\x09\x09\x00\x05\x00" "\x85\x00\x01" "A" "\x0A"
                        "\x09\x09\x00\x10\x00" "\x04\x00\x00\x00\x00\x00\x04\x00" "Caf\xE9" "\x0A",
                        28);
  EXPECT_EQ(ExportOf(*TextStream(file)), QStringLiteral("Caf?\r\n"));
}

TEST(PxlLoader, AskedForByFormatAnyOtherStreamLeavesAFreshWorkbook) {
  auto pxl = FixtureStream(QStringLiteral("pxl/statement-v1.pxl"));
  TXlsFile file;
  file.OpenStream(*pxl, ffPxl);
  EXPECT_EQ(file.LoadedFileFormat(), ffPxl);
  EXPECT_EQ(file.GetSheetCount(), 1);
  // Any other stream opens as the new empty workbook the attempt made, without an error.
  auto other = FixtureStream(QStringLiteral("pxl/version-8.pxl"));
  TXlsFile fresh;
  EXPECT_EQ(ErrorOf([&] { fresh.OpenStream(*other, ffPxl); }), QStringLiteral("no error"));
  EXPECT_EQ(fresh.Workbook().Sheets->Count(), 1);
  EXPECT_EQ(fresh.GetRowCount(), 0);
}

}  // namespace
}  // namespace xls
