// What every binary load ends with, the code page a caller gives, the longest record the
// loaders accept, and the parts of an XLSX sheet that are passed over unread.

#include "excel/model/sheet.h"
#include "excel/model/workbook.h"
#include "excel/model/workbookglobals.h"
#include "excel/model/xlsfile.h"

#include "tests/excel/model/formattestsupport.h"
#include "tests/excel/readers/readertestutil.h"
#include "tests/excel/readers/sheetexport.h"

#include <gtest/gtest.h>

namespace xls {
namespace {

using testing::ErrorOf;
using testing::FixtureStream;

std::unique_ptr<TMemoryStream> Edge(const char* name) {
  return FixtureStream(QStringLiteral("edges/") + QString::fromLatin1(name));
}

QString ExportOf(const char* fixture) { return testing::ExportOfStream(*Edge(fixture)); }

// Workbooks without a FONT, XF or WINDOW1 record still have a default cell format, a font,
// the Normal style and a window naming the active sheet.
TEST(EndOfLoad, BinaryWorkbooksGetTheDefaults) {
  struct Case {
    const char* Fixture;
    QString Text;
  };
  const Case cases[] = {{"globals-bare.xls", QStringLiteral("1.5,x\r\n")},
                        {"globals-bare-biff2.xls", QStringLiteral("1.5,x\r\n")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fixture);
    TXlsFile file;
    file.OpenStream(*Edge(c.Fixture));
    const TWorkbookGlobals& globals = *file.Workbook().Globals;
    EXPECT_EQ(globals.CellXFs.Count(), 1);
    ASSERT_GE(globals.Fonts.Count(), 1);
    EXPECT_EQ(globals.Styles.StyleXFOfName(QStringLiteral("Normal")), 0);
    // Normal's, and one for each of the fourteen hidden outline styles.
    EXPECT_EQ(globals.StyleXFs.Count(), 1 + 14);
    // The default cell format follows the Normal style made for it.
    EXPECT_EQ(globals.CellXFs.GetItem(0).Parent, 0);
    EXPECT_EQ(globals.Window1.size(), 1u);
    EXPECT_TRUE(globals.Bof);
    EXPECT_EQ(ExportOf(c.Fixture), c.Text);
  }
}

// A second globals substream cannot redefine what the first gave: it is passed over, and the
// sheet after it is still the workbook's one sheet.
TEST(EndOfLoad, ASecondGlobalsSubstreamIsPassedOver) {
  TXlsFile file;
  file.OpenStream(*Edge("globals-twice.xls"));
  EXPECT_EQ(file.GetSheetCount(), 1);
  EXPECT_EQ(file.GetSheetName(1), QStringLiteral("Sheet1"));
  EXPECT_EQ(file.Workbook().Globals->Fonts.Count(), 1);
  EXPECT_EQ(ExportOf("globals-twice.xls"), QStringLiteral("2.5\r\n"));
}

// A code page the caller gives is the one the texts of an old workbook are read with; the
// file's own CODEPAGE record then counts for nothing.
TEST(CallerCodePage, OldWorkbooksReadTheirTextsWithIt) {
  struct Case {
    const char* Fixture;
    std::int32_t CodePage;
    QString Text;
  };
  const Case cases[] = {
      {"codepage-mac-biff2.xls", 0, QStringLiteral("Caf\u00e9\r\n")},
      {"codepage-mac-biff2.xls", 1252, QStringLiteral("Caf\u017d\r\n")},
      {"codepage-mac-biff2.xls", 10000, QStringLiteral("Caf\u00e9\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.CodePage);
    testing::FixedSettingsScope settings;
    QString text;
    const QString error = ErrorOf([&] {
      TXlsFile file;
      file.OpenStream(*Edge(c.Fixture), ffAutomatic, c.CodePage);
      TMemoryStream out;
      file.SaveToStream(out, ffText, u',', kCodePageUtf8);
      text = QString::fromUtf8(reinterpret_cast<const char*>(out.Memory()), out.Length());
      if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    });
    EXPECT_EQ(error, QStringLiteral("no error"));
    EXPECT_EQ(text, c.Text);
  }
  // The Excel 5.0 road takes it as well.
  TXlsFile file;
  EXPECT_EQ(ErrorOf([&] { file.OpenStream(*FixtureStream(QStringLiteral("old/b5-codepage-mac.xls")), ffAutomatic, 1252); }),
            QStringLiteral("no error"));
  EXPECT_EQ(file.GetCellValue(1, 1).ToString(), QStringLiteral("Caf\u017d"));
  // One this system cannot convert is refused rather than read with another.
  EXPECT_EQ(ErrorOf([&] { TXlsFile().OpenStream(*Edge("codepage-mac-biff2.xls"), ffAutomatic, 4242); }),
            QStringLiteral("The code page 4242 cannot be read."));
}

// Every binary loader accepts a record of up to 8,233 payload bytes, a few more than a writer
// puts into one, and refuses a longer one as a damaged file.
TEST(RecordLength, TheSameLimitOnEveryBinaryRoad) {
  struct Case {
    const char* Fixture;
    QString Result;
  };
  const QString invalid = QStringLiteral("Error reading Excel records. File invalid");
  const Case cases[] = {
      {"record-8233.xls", QStringLiteral("1\r\n")},       {"record-8234.xls", invalid},
      {"record-8233-biff5.xls", QStringLiteral("1\r\n")}, {"record-8234-biff5.xls", invalid},
      {"record-8233-biff2.xls", QStringLiteral("1\r\n")}, {"record-8234-biff2.xls", invalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fixture);
    EXPECT_EQ(ExportOf(c.Fixture), c.Result);
  }
}

// What an XLSX sheet holds beyond what is read is passed over without being decoded, so a
// reference to an entity nobody defines there does not fail the open.
TEST(XlsxSheet, SkippedContentIsNotDecoded) {
  EXPECT_EQ(ExportOf("xlsx-skipped-content.xlsx"), QStringLiteral("1,2\r\n"));
}

// An empty f element is no formula: the cell is read by its value and type, so a t="s" cell
// shows its shared string. A shared-formula member keeps its cached result.
TEST(XlsxSheet, AnEmptyFormulaElementLeavesTheValue) {
  EXPECT_EQ(ExportOf("xlsx-empty-formula.xlsx"), QStringLiteral("second,7,text,9\r\n"));
}

}  // namespace
}  // namespace xls
