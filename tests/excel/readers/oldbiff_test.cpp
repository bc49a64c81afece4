// Excel 5.0 and Excel 95 workbooks: their cells, texts in the code page of the workbook or of
// the cell's font, and the damaged files refused with a clear error and nothing loaded.

#include "excel/model/sheet.h"
#include "excel/model/workbook.h"
#include "excel/model/xlsfile.h"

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

// The active sheet as the statement import reads it, or the error of the open.
QString ExportOf(const QString& fixture) {
  return testing::ExportOfStream(*FixtureStream(QStringLiteral("old/") + fixture));
}

TEST(Biff5Loader, WorkbooksOfOtherWritersExportTheirCells) {
  struct Case {
    const char* fixture;
    QString expected;
  } cases[] = {
      // Dates and amounts keep the formats the file gives them.
      {"statement-biff7.xls", QStringLiteral("Date,Description,Amount,Balance\r\n"
                                             "2024-01-15,Coffee shop,-4.50,995.50\r\n"
                                             "2024-01-16,Salary March,2500.00,3495.50\r\n"
                                             "2024-01-17,Caf\u00e9 Z\u00fcrich,-40.25,3455.25\r\n")},
      // Globals of version 5 with sheets whose BOF says version 8.
      {"biff5_write.xls",
       QStringLiteral("1,2,3,\r\nTRUE,FALSE,,sheetjs\r\nfoo,bar,2014/02/19,0.3\r\nbaz,,qux,\r\n")},
      {"misc_biff5_parsing.xls", QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    EXPECT_EQ(ExportOf(QString::fromLatin1(c.fixture)), c.expected);
  }
}

TEST(Biff5Loader, TextsDecodeThroughTheirCodePage) {
  // A cell's text follows its font's character set (Cyrillic, Greek, alternating); a formula's
  // text result and a font of character set 0 follow the workbook's code page.
  EXPECT_EQ(ExportOf(QStringLiteral("b5-font-charsets.xls")),
            QStringLiteral("Caf\u00e9\r\n\u041f\u0440\u0438\u0432\u0435\u0442\r\n\u0393\u03b5\u03b9\u03ac\r\n"
                           "\u0414\u0430\r\nZ\u00fcrich\r\n2024/01/15\r\n"));
  struct Case {
    const char* fixture;
  } cases[] = {
      {"b5-codepage-mac.xls"},
      {"b5-codepage-8001.xls"},
      // A code page this system lacks reads as Windows-1252 and the load goes on.
      {"b5-codepage-missing.xls"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    EXPECT_EQ(ExportOf(QString::fromLatin1(c.fixture)), QStringLiteral("Caf\u00e9,12.5\r\n"));
  }
}

TEST(Biff5Loader, LongTextsAndRecordsTheExportDoesNotNeed) {
  // 9,000 characters over CONTINUE records come back whole, in more than one BIFF8 record.
  EXPECT_EQ(ExportOf(QStringLiteral("b5-long-label-continued.xls")), QString(9000, QChar(0x042F)) + "\r\n");
  // Counts of runs and name texts that promise more than the record holds read nothing past it.
  EXPECT_EQ(ExportOf(QStringLiteral("b5-rstring-runs-past-end.xls")), QStringLiteral("abc\r\n7\r\n"));
  EXPECT_EQ(ExportOf(QStringLiteral("b5-name-texts-past-end.xls")), QStringLiteral("kept\r\n"));
  // A note keeps its empty row, which the export writes as an empty line; its text's second
  // record (row 0xFFFF) names no place.
  EXPECT_EQ(ExportOf(QStringLiteral("b5-note-on-empty-row.xls")), QStringLiteral("7\r\n\r\n"));
  const auto noted = testing::OpenedFixture(QStringLiteral("old/b5-note-on-empty-row.xls"));
  EXPECT_EQ(noted->Workbook().Sheets->GetSheet(0).Comments.Count(), 1);
  EXPECT_EQ(noted->Workbook().Sheets->GetSheet(0).Cells.RowCount(), 2);
  // Continuations longer together than one record are carried over whole.
  EXPECT_EQ(ExportOf(QStringLiteral("b5-number-long-continued.xls")), QStringLiteral("5\r\nafter\r\n"));
}

TEST(Biff5Loader, DamagedWorkbooksAreRefusedWithNothingLoaded) {
  struct Case {
    const char* fixture;
    QString error;
  } cases[] = {
      {"b5-filepass.xls",
       QStringLiteral("This encryption method is not currently supported by this engine.")},
      {"b5-continue-first.xls", QStringLiteral("Error reading Excel records. File invalid")},
      {"b5-record-too-long.xls", QStringLiteral("Error reading Excel records. File invalid")},
      {"b5-cut-inside-record.xls", QStringLiteral("End of stream reached with 8 bytes left to read")},
      {"b5-label-past-end.xls",
       QStringLiteral("LABEL record: a text of 50 bytes runs past the record's 11 bytes")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    EXPECT_EQ(ExportOf(QString::fromLatin1(c.fixture)), c.error);
    // The workbook that failed to open holds no sheet of the file.
    auto stream = FixtureStream(QStringLiteral("old/") + QString::fromLatin1(c.fixture));
    TXlsFile file;
    ErrorOf([&] { file.OpenStream(*stream); });
    EXPECT_EQ(file.Workbook().Sheets->Count(), 0);
  }
}

}  // namespace
}  // namespace xls

namespace xls {
namespace {

const QString kOldStatement = QStringLiteral(
    "Date,Description,Amount,\r\n"
    "2024-01-15,Coffee shop,-4.50,-9\r\n"
    "2024-01-16,Salary March,2500.00,5000\r\n"
    "2024-01-17,Caf\u00e9 Z\u00fcrich,-40.25,-80.5\r\n");

TEST(Biff2To4Loader, WorksheetsOfEachVersionExportTheirCells) {
  struct Case {
    const char* fixture;
    QString expected;
  } cases[] = {
      // Fonts, formats and XFs among the cells; a formula no converter knows keeps its cached
      // value.
      {"b2-statement.xls", kOldStatement},
      {"b3-statement.xls", kOldStatement},
      {"b4-statement.xls", kOldStatement},
      // INTEGER through the XF of an IXFE; a STRING result decoded with the Mac code page.
      {"b2-integer-ixfe-string.xls", QStringLiteral("Date,Description,Amount\r\n,,\r\n,,\r\n,,\r\n,,\r\n"
                                                    "65535.00,Caf\u00e9,\r\n")},
      // A column default reaching past the record and the sheet styles nothing.
      {"b2-columndefault-huge.xls",
       QStringLiteral("Date,Description,Amount,\r\n2024-01-15,Coffee shop,-4.50,-9\r\n")},
      // Two stray bytes after the last record end the sheet like an EOF.
      {"b2-ends-without-eof.xls",
       QStringLiteral("Date,Description,Amount,\r\n2024-01-15,Coffee shop,-4.50,-9\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    EXPECT_EQ(ExportOf(QString::fromLatin1(c.fixture)), c.expected);
  }
}

// A BIFF2 column default gives the column the XF of its attribute (the cells stay as they
// are); GCW says which columns have the standard width rather than one the user set.
TEST(Biff2To4Loader, ColumnDefaultsAndStandardWidths) {
  TXlsFile file;
  file.OpenStream(*FixtureStream(QStringLiteral("old/b2-columndefault.xls")));
  const TSheet& sheet = file.Workbook().Sheets->GetSheet(0);
  const TColInfo* dated = sheet.ColInfo.BlockAt(1);
  ASSERT_NE(dated, nullptr);
  EXPECT_EQ(dated->XF, sheet.Cells.GetCellXF(1, 0, -1));
  EXPECT_NE(dated->XF, 0);
  EXPECT_EQ(dated->FirstColumn, 1);
  EXPECT_EQ(dated->LastColumn, 1);
  EXPECT_EQ(sheet.ColInfo.BlockAt(2), nullptr);
  EXPECT_EQ(ExportOf(QStringLiteral("b2-columndefault.xls")),
            QStringLiteral("Date,Description,Amount,\r\n2024-01-15,Coffee shop,-4.50,-9\r\n"));

  TXlsFile widths;
  widths.OpenStream(*FixtureStream(QStringLiteral("old/b4-gcw.xls")));
  const TSheet& b4 = widths.Workbook().Sheets->GetSheet(0);
  ASSERT_NE(b4.ColInfo.BlockAt(2), nullptr);
  ASSERT_NE(b4.ColInfo.BlockAt(5), nullptr);
  EXPECT_EQ(b4.ColInfo.BlockAt(2)->Options & 2, 0);
  EXPECT_EQ(b4.ColInfo.BlockAt(5)->Options & 2, 2);
}

TEST(Biff2To4Loader, TheSheetIsNamedAfterTheFile) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("Budget [2019].xls"));
  ASSERT_TRUE(QFile::copy(TestDataPath(QStringLiteral("excel/readers/data/old/b3-statement.xls")), path));
  TXlsFile file;
  file.Open(path);
  EXPECT_EQ(file.Workbook().Sheets->Count(), 1);
  EXPECT_EQ(file.Workbook().Globals->BoundSheets.GetSheetName(0), QStringLiteral("Budget _2019_"));
}

TEST(Biff2To4Loader, UnreadableStreamsEndWithTheirErrorAndNothingLoaded) {
  const QString notAFormat = QStringLiteral(
      "The file is not on any on the formats supported by this engine (Excel 2 or newer, pxl, text or "
      "xlsx).\" ");
  struct Case {
    const char* fixture;
    QString error;
  } cases[] = {
      {"b2-filepass.xls",
       QStringLiteral("This encryption method is not currently supported by this engine.")},
      {"b2-cut-inside-record.xls", QStringLiteral("End of stream reached with 16 bytes left to read")},
      // Streams that no loader reads.
      {"b4-workbook-bof.xls", notAFormat},
      {"b8-bof-16-bytes.xls", notAFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    EXPECT_EQ(ExportOf(QString::fromLatin1(c.fixture)), c.error);
    auto stream = FixtureStream(QStringLiteral("old/") + QString::fromLatin1(c.fixture));
    TXlsFile file;
    ErrorOf([&] { file.OpenStream(*stream); });
    // Nothing of the file is loaded; a stream no loader reads leaves the fresh one-sheet
    // workbook of the last attempt, with no rows.
    EXPECT_EQ(file.Workbook().Sheets->Count(), c.error == notAFormat ? 1 : 0);
    if (c.error == notAFormat) {
      EXPECT_EQ(file.GetRowCount(), 0);
    }
  }
}

}  // namespace
}  // namespace xls
