// XLSX workbooks read into the model and written as the import road's delimited text.

#include "excel/model/cellrecords.h"
#include "excel/model/engineerrors.h"
#include "excel/model/sheet.h"
#include "excel/model/stream.h"
#include "excel/model/workbook.h"
#include "excel/model/workbookglobals.h"
#include "excel/model/xlsfile.h"
#include "platform/formatsettings.h"
#include "tests/excel/readers/readertestutil.h"
#include "tests/excel/readers/sheetexport.h"

#include <gtest/gtest.h>

#include <iterator>

namespace xls {
namespace {

using testing::ErrorOf;
using testing::FixtureStream;

// The workbook's active sheet as the main window receives it: ",", UTF-8, dates year first.
QString SheetText(TXlsFile& file) {
  TMemoryStream out;
  file.SaveToStream(out, ffText, QLatin1Char(','), kCodePageUtf8);
  QByteArray bytes(reinterpret_cast<const char*>(out.Memory()), out.Length());
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  return QString::fromUtf8(bytes.mid(3));
}

struct Opened {
  int Error = -1;  // adapter error number, 1000 + core error number, -2 another exception
  QString Message;
  QString Text;
};

Opened OpenFixture(const QString& name) {
  FormatSettingsScope scope;
  FormatSettings() = TFormatSettings::EnglishUS();
  FormatSettings().ShortDateFormat = QStringLiteral("YYYY/MM/DD");
  Opened result;
  try {
    auto stream = FixtureStream(name);
    TXlsFile file;
    file.OpenStream(*stream);
    result.Text = SheetText(file);
  } catch (const EEngineXlsAdapterException& e) {
    result.Error = e.ErrorNumber;
    result.Message = e.Message();
  } catch (const EEngineCoreException& e) {
    result.Error = 1000 + e.ErrorNumber;
    result.Message = e.Message();
  } catch (const Exception& e) {
    result.Error = -2;
    result.Message = e.Message();
  }
  return result;
}

TEST(XlsxLoader, AStatementBecomesTheLinesASpreadsheetShows) {
  const Opened o = OpenFixture(QStringLiteral("statement.xlsx"));
  ASSERT_EQ(o.Error, -1) << o.Message.toStdString();
  EXPECT_EQ(o.Text, QStringLiteral("Date,Description,Amount,Balance\r\n"
                                   "2025/01/01,COFFEE SHOP,-4.50,995.50\r\n"
                                   "2025/01/02,\"SALARY ACME, INC.\",\"2,500.00\",\"3,495.50\"\r\n"
                                   ",,,\r\n"
                                   "2025/01/04,\"RENT \"\"MAIN ST\"\"\",\"-1,234.56\",\"2,260.94\"\r\n"
                                   "2025/01/05,CARD FEE,-2.00,\"2,258.94\"\r\n"));
}

TEST(XlsxLoader, CellsAndRowsWithAndWithoutReferences) {
  struct Case {
    const char* Fixture;
    const char* Text;
  };
  const Case cases[] = {
      // Rows without r follow each other; r="10" jumps; a cell's digits are not read; "$B$2"
      // is column B; r="12" has no letters and takes the next column; t="s" without v and an
      // empty inlineStr are blanks / an empty text; t="d" becomes its serial.
      {"cells-kinds.xlsx",
       "1,2,,,,\r\n,1500,7,,,\r\n,,,,,\r\n,,,,,\r\n,,,,,\r\n,,,,,\r\n,,,,,\r\n,,,,,\r\n,,,,,\r\n,,,TRUE,,\r\n"
       "#N/A,plain text,,,43861,-0.25\r\n"},
      // Right to left, and the later of two cells for C1 wins.
      {"cells-right-to-left.xlsx", "1,2,33,,5\r\n"},
      // The second sheet is active; its t="d" cell is a plain serial of the 1904 system and
      // its date-formatted serial shows that date.
      {"active-second-sheet.xlsx", "42399,2020/01/31\r\n"},
      // Texts of all runs joined; the escape _x000D_ is a CR, so the field is quoted.
      {"sst-rich.xlsx", "Bold plain,abc,\"line\rone&two\"\r\n"},
  };
  for (const Case& c : cases) {
    const Opened o = OpenFixture(QString::fromLatin1(c.Fixture));
    EXPECT_EQ(o.Error, -1) << c.Fixture << ": " << o.Message.toStdString();
    EXPECT_EQ(o.Text, QString::fromLatin1(c.Text)) << c.Fixture;
  }
}

// Rows that writers give in the plain form are read straight from the text; the same rows
// with a comment in each go through the general reader. Both read alike, including rows cut
// by the reader's decoding chunks and values the plain road leaves to the general one.
TEST(XlsxLoader, PlainRowsReadAsTheGeneralReaderReadsThem) {
  const Opened plain = OpenFixture(QStringLiteral("rows-plain-form.xlsx"));
  const Opened general = OpenFixture(QStringLiteral("rows-general-form.xlsx"));
  ASSERT_EQ(plain.Error, -1) << plain.Message.toStdString();
  ASSERT_EQ(general.Error, -1) << general.Message.toStdString();
  EXPECT_EQ(plain.Text, general.Text);
  const QStringList lines = plain.Text.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 3014);
  const char* const expected[] = {
      "Date,Description,Amount,,,",
      "2025/01/01,COFFEE SHOP,-4.50,\"1,234,567.89\",1E+22,0.1",
      "TRUE,FALSE,#N/A,#SPILL!,caf\u00e9 \U0001F600,43861.5",
      ",7.00,8,9,,10",
      ",,,,,",
      "1,\"SALARY, ACME\",,,,",
      ",,,,12abc,yes",
      ",,,,,",
      "1,,33,,,",
      "aAb,x & y,5,,,",
      "2.5,0.00,,,,",
      "2,inline,,,,",
      "\"99,999,999,999.00\",,,,,",
      "2023/03/29,RENT \u00c9TAGE,-291.34,19.18,14,",
  };
  for (int i = 0; i < static_cast<int>(std::size(expected)); ++i)
    EXPECT_EQ(lines[i], QString::fromUtf8(expected[i])) << "line " << i + 1;
  EXPECT_EQ(lines[3001], QStringLiteral("2023/10/03,RENT \u00c9TAGE,328.38,\"4,112.74\",3002,"));
}

TEST(XlsxLoader, WorkbookPartSettings) {
  auto stream = FixtureStream(QStringLiteral("active-second-sheet.xlsx"));
  TXlsFile file;
  file.OpenStream(*stream);
  EXPECT_EQ(file.GetActiveSheet(), 2);
  EXPECT_EQ(file.GetSheetCount(), 2);
  EXPECT_EQ(file.GetActiveSheetByName(), QStringLiteral("Data"));
  EXPECT_EQ(file.Workbook().Globals->GetSheetVisible(0), sv_Hidden);
  EXPECT_TRUE(file.GetDates1904());
  // Asked for, but nothing recalculates here: the cached results are what the export shows.
  EXPECT_TRUE(file.GetFullCalcOnLoad());
  EXPECT_EQ(file.LoadedFileFormat(), ffXlsx);
}

// Each crafted file gives a clear engine error or a sound reading, in bounded time.
TEST(XlsxLoader, BadInput) {
  struct Case {
    const char* Fixture;
    int Error;
    const char* Text;
  };
  const Case cases[] = {
      // A format id beyond the 32-bit range names nothing: the cell shows General.
      {"numfmt-id-4294967295.xlsx", -1, "1.5\r\n"},
      {"sst-unique-count-huge.xlsx", -1, "first,second\r\n"},
      // A value at the sheet's far corner: the export refuses 17 billion fields.
      {"lone-cell-xfd1048576.xlsx", 49, ""},
      // A formatted blank far away does not stretch the exported range.
      {"styled-blank-far-away.xlsx", -1, "1,2\r\n"},
      {"row-r-zero.xlsx", 37, ""},
      {"row-r-99999999.xlsx", 37, ""},
      {"row-past-last-column.xlsx", 38, ""},
      {"sheet-without-sheetid.xlsx", -1, "1\r\n"},
      // Error texts of newer versions and other values a type cannot hold keep their text.
      {"error-texts-unknown.xlsx", -1, "#SPILL!,#CALC!,#DIV/0!,#BLOCKED!,yes,12abc\r\n"},
      // Style indexes past the end of cellXfs read as the default format.
      {"style-index-past-cellxfs.xlsx", -1, "0.5,2\r\n"},
      // The array formula is not spread over its reference; the members keep their values.
      {"array-formula-whole-sheet.xlsx", -1, "4,2\r\n6,3\r\n"},
      {"truncated-sheet.xlsx", -2, ""},
      // An unknown element larger than any text the reader collects is passed over.
      {"unknown-element-17mb.xlsx", -1, "1\r\n"},
      // One part named by several sheets, and a part inflating to 400 times its size.
      {"sheets-naming-one-part.xlsx", 4, ""},
      {"part-repeating-one-cell.xlsx", -2, ""},
      // A value at A and at XFD on each of 2,100 rows: 34 million fields of text.
      {"values-at-a-and-xfd.xlsx", 49, ""},
  };
  for (const Case& c : cases) {
    const Opened o = OpenFixture(QString::fromLatin1(c.Fixture));
    EXPECT_EQ(o.Error, c.Error) << c.Fixture << ": " << o.Message.toStdString();
    if (c.Error == -1) {
      EXPECT_EQ(o.Text, QString::fromLatin1(c.Text)) << c.Fixture;
    }
    if (c.Error >= 0) {
      EXPECT_FALSE(o.Message.isEmpty()) << c.Fixture;
    }
  }
}

// A workbook whose file has no BIFF8 globals BOF of its own reports the generation of the
// built one; a BIFF8 file reports what its BOF says.
TEST(XlsxLoader, FilesWithoutABiff8BofReportTheBuiltOnesVersion) {
  struct Case {
    const char* Fixture;
    TExcelFileFormat Version;
  };
  const Case cases[] = {
      {"statement.xlsx", v2007},
      {"old/b2-statement.xls", v2007},
      {"old/b4-statement.xls", v2007},
      // The generation and build of fileVersion make the BOF.
      {"file-version-2019.xlsx", v2019},
      {"file-version-2010.xlsx", v2010},
  };
  for (const Case& c : cases)
    EXPECT_EQ(testing::OpenedFixture(QString::fromLatin1(c.Fixture))->GetExcelVersion(), c.Version)
        << c.Fixture;
  EXPECT_EQ(testing::OpenedFixture(QStringLiteral("file-version-2010.xlsx"))
                ->Workbook()
                .Globals->PrecisionAsDisplayed,
            1);
  EXPECT_EQ(
      testing::OpenedFixture(QStringLiteral("statement.xlsx"))->Workbook().Globals->PrecisionAsDisplayed, 0);
}

// The calculation and workbook options of calcPr, workbookPr and fileVersion land in the
// workbook's options; a bare element gives each default.
TEST(XlsxLoader, WorkbookAndCalculationOptions) {
  struct Case {
    const char* Fixture;
    std::uint64_t RecalcId;
    bool Iterate;
    std::int32_t IterateCount;
    double IterateDelta;
    bool CalcOnSave;
    std::int32_t Threads;
    bool ForceFull;
    bool Compress;
    bool CheckCompat;
    std::uint32_t BookExt;
    std::uint8_t RefreshAll;
    bool SaveLinkValues;
    bool HideBorders;
    std::int32_t UpdateLinks;
    const char* CodeName;
    const char* FileCodeName;
  };
  const Case cases[] = {
      {"workbook-options-set.xlsx", 191029, true, 250, 0.05, false, 4, true, false, true, 0x2F, 1, false,
       true, 2, "ThisWorkbook", "{37E998C4-C9E5-D4B9}"},
      {"workbook-options-bare.xlsx", 0, false, 100, 0.001, true, -1, false, true, false, 0x10, 0, true, false,
       0, "", ""},
      // concurrentCalc off means one thread, whatever the count; calcId 0 is no id.
      {"workbook-options-other.xlsx", 0, false, 100, 0.001, true, 0, false, true, false, 0x10, 0, true, false,
       1, "", ""},
  };
  for (const Case& c : cases) {
    const auto file = testing::OpenedFixture(QString::fromLatin1(c.Fixture));
    const xls::TWorkbookGlobals& g = *file->Workbook().Globals;
    EXPECT_EQ(g.GetRecalcId(), c.RecalcId) << c.Fixture;
    EXPECT_EQ(g.Iterate, c.Iterate) << c.Fixture;
    EXPECT_EQ(g.IterateCount, c.IterateCount) << c.Fixture;
    EXPECT_DOUBLE_EQ(g.IterateDelta, c.IterateDelta) << c.Fixture;
    EXPECT_EQ(g.CalcOnSave, c.CalcOnSave) << c.Fixture;
    EXPECT_EQ(g.GetCalcThreadCount(), c.Threads) << c.Fixture;
    EXPECT_EQ(g.GetForceFullCalculation(), c.ForceFull) << c.Fixture;
    EXPECT_EQ(g.GetAutoCompressPictures(), c.Compress) << c.Fixture;
    EXPECT_EQ(g.GetCheckCompatibility(), c.CheckCompat) << c.Fixture;
    EXPECT_TRUE(g.HasBookExt()) << c.Fixture;
    EXPECT_EQ(g.GetBookExtOptions(), c.BookExt) << c.Fixture;
    EXPECT_EQ(g.RefreshAll, c.RefreshAll) << c.Fixture;
    EXPECT_EQ(g.GetSaveExternalLinkValues(), c.SaveLinkValues) << c.Fixture;
    EXPECT_EQ(g.GetHideBorderUnselectedTables(), c.HideBorders) << c.Fixture;
    EXPECT_EQ(g.GetUpdateLinks(), c.UpdateLinks) << c.Fixture;
    EXPECT_EQ(g.GetCodeName(), QString::fromLatin1(c.CodeName)) << c.Fixture;
    EXPECT_EQ(g.FileCodeName, QString::fromLatin1(c.FileCodeName)) << c.Fixture;
  }
  // A workbook without the elements keeps the options a new workbook has.
  const auto plain = testing::OpenedFixture(QStringLiteral("statement.xlsx"));
  const xls::TWorkbookGlobals& g = *plain->Workbook().Globals;
  EXPECT_FALSE(g.HasBookExt());
  EXPECT_EQ(g.GetCalcThreadCount(), -1);
  EXPECT_FALSE(g.GetAutoCompressPictures());
  EXPECT_TRUE(g.GetCheckCompatibility());
}

// Where a cell lands and what the cells of an array formula's range hold.
TEST(XlsxLoader, CellPlacesAndFormulaRanges) {
  struct Case {
    const char* Fixture;
    const char* Text;
  };
  const Case cases[] = {
      // The letters of r move the cell forward whatever their case and whatever its row part
      // says; r naming a column already passed, or no column, takes the next column.
      {"cell-refs-letters-only.xlsx", "1,,3,4,5,,7,8,9\r\n1,,3,4,,,,,\r\n"},
      // The member B1 keeps its value and its own format, the members the file leaves out
      // hold the formula without a result, down to row 4; a range that does not begin at its
      // master cell and a data table without formula text are not spread.
      {"array-formula-spread.xlsx", "200.00%,20,1,,7,\r\n4,,2,,,1\r\n,,3,,,\r\n,,,,,\r\n"},
  };
  for (const Case& c : cases) {
    const Opened o = OpenFixture(QString::fromLatin1(c.Fixture));
    ASSERT_EQ(o.Error, -1) << c.Fixture << ": " << o.Message.toStdString();
    EXPECT_EQ(o.Text, QString::fromLatin1(c.Text)) << c.Fixture;
  }
  // The members keep the array's formula: a value of the file is its cached result.
  const auto file = testing::OpenedFixture(QStringLiteral("array-formula-spread.xlsx"));
  const TCellList& cells = file->Workbook().Sheets->GetSheet(0).Cells;
  struct Member {
    std::int32_t row, col;
    double cached;
  };
  for (const auto& [row, col, cached] : {Member{0, 1, 20.0}, Member{1, 0, 4.0}, Member{3, 1, 0.0}}) {
    std::int32_t at = 0;
    ASSERT_TRUE(cells.RowAt(row) && cells.RowAt(row)->Find(col, at)) << row << "," << col;
    const TFormulaRecord* formula = cells.RowAt(row)->GetCell(at).GetFormulaRecord();
    ASSERT_NE(formula, nullptr) << row << "," << col;
    EXPECT_EQ(formula->Text, QStringLiteral("C1:C4*2"));
    EXPECT_EQ(formula->CachedResult.Number, cached);
  }
}

// The lines are as wide as the table; the one stray number far to the right makes only its
// own line as wide as the sheet.
TEST(XlsxLoader, AStrayValueWidensOnlyItsOwnLine) {
  const Opened o = OpenFixture(QStringLiteral("statement-stray-number-xfd8000.xlsx"));
  ASSERT_EQ(o.Error, -1) << o.Message.toStdString();
  const QStringList lines = o.Text.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 8001);  // the last line break ends an empty piece
  EXPECT_EQ(lines[0], QStringLiteral("Date,Description,Amount"));
  EXPECT_EQ(lines[2], QStringLiteral("03/02/2025,PAYROLL,1500"));
  EXPECT_EQ(lines[3], QStringLiteral(",,"));
  EXPECT_EQ(lines[7998], QStringLiteral(",,"));
  EXPECT_EQ(lines[7999], QString(16383, u',') + u'1');
}

TEST(XlsxLoader, AMillionTinyCells) {
  auto stream = FixtureStream(QStringLiteral("million-tiny-cells.xlsx"));
  TXlsFile file;
  file.OpenStream(*stream);
  EXPECT_EQ(file.GetRowCount(), 1000);
  EXPECT_EQ(file.ColCountInRow(1000), 1000);
  const QString text = SheetText(file);
  EXPECT_EQ(text.size(), 1000 * (1000 * 2 - 1 + 2));
}

TEST(XlsFile, TheOpenRoadRefusesWhatIsNoWorkbook) {
  struct Case {
    QByteArray Bytes;
    int Error;
  };
  const Case cases[] = {
      {QByteArray(), 84},
      {QByteArray("Date,Amount\r\n01/01/2025,1\r\n"), 65},
      // A ZIP signature makes it a package; the ZIP reader's own error says what is wrong.
      {QByteArray("PK\x03\x04 not really a zip", 22), -2},
  };
  for (const Case& c : cases) {
    auto stream = testing::TextStream(c.Bytes);
    TXlsFile file;
    int error = -1;
    try {
      file.OpenStream(*stream);
    } catch (const EEngineXlsAdapterException& e) {
      error = e.ErrorNumber;
    } catch (const Exception&) {
      error = -2;
    }
    EXPECT_EQ(error, c.Error) << c.Bytes.left(10).toStdString();
  }
  auto atEnd = testing::TextStream("abc");
  atEnd->SetPosition(3);
  TXlsFile file;
  EXPECT_EQ(ErrorOf([&] { file.OpenStream(*atEnd); }), GetXlsAdapterMessage(85));
  TMemoryStream out;
  EXPECT_EQ(ErrorOf([&] { file.SaveToStream(out, ffText, u',', 0); }), GetCoreMessage(2));
}

TEST(XlsFile, SaveWritesAFileAndRemovesAHalfWrittenOne) {
  const QString folder = MakeTempFolder();
  auto stream = FixtureStream(QStringLiteral("statement.xlsx"));
  TXlsFile file;
  file.OpenStream(*stream);
  const QString target = folder + QStringLiteral("/sheet.iif");
  file.Save(target, ffText, QLatin1Char('\t'), 1252);
  QFile written(target);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.readAll().startsWith("Date\tDescription\tAmount\tBalance\r\n"));
  // The file exists now and overwriting is not allowed.
  EXPECT_THROW(file.Save(target, ffText, QLatin1Char('\t'), 1252), Exception);

  auto far = FixtureStream(QStringLiteral("lone-cell-xfd1048576.xlsx"));
  TXlsFile big;
  big.OpenStream(*far);
  const QString refused = folder + QStringLiteral("/big.csv");
  EXPECT_THROW(big.Save(refused, ffText, QLatin1Char(','), 0), EEngineException);
  EXPECT_FALSE(QFile::exists(refused));
}

}  // namespace
}  // namespace xls
