#include "excel/model/cellrecords.h"
#include "excel/model/sheet.h"
#include "excel/model/workbook.h"
#include "excel/model/workbookglobals.h"
#include "excel/model/xfrecords.h"
#include "excel/model/xlsfile.h"
#include "excel/readers/biff8workbook.h"
#include "excel/readers/biffrecord.h"

#include "tests/excel/model/formattestsupport.h"
#include "tests/excel/readers/readertestutil.h"
#include "tests/excel/readers/sheetexport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>

namespace xls {
namespace {

using testing::ErrorOf;
using testing::FixtureStream;

// The active sheet of a fixture as the statement import reads it, or the error of the open.
QString ExportOf(const QString& fixture) {
  return testing::ExportOfStream(*FixtureStream(QStringLiteral("biff/") + fixture));
}

const QString kStatement = QStringLiteral(
    "Date,Description,Amount,Balance\r\n"
    "2024/01/01,Coffee \u00e9clair,\"-1,234.50\",\"10,000.25\"\r\n"
    "2024/01/02,Salary; March,\"2,500.00\",\"12,500.25\"\r\n"
    "2024/01/03,Caf\u00e9 \u4e2d,-40.00,\"12,460.00\"\r\n"
    "1,200.00%,,\r\n"
    "TRUE,#DIV/0!,,text result\r\n"
    "TRUE,#N/A,,\r\n");

TEST(Biff8Loader, StatementCellsRenderWithTheirFormats) {
  // NUMBER with a custom date, RK with the regional date, LABELSST and LABEL, MULRK and
  // MULBLANK, BOOLERR, cached FORMULA results (number, text with its STRING, boolean, error,
  // empty text) and the fixed number formats of the XFs.
  EXPECT_EQ(ExportOf(QStringLiteral("biff-statement.xls")), kStatement);
}

// Numbers an RK word can hold are kept inline; whichever way a number is kept, it reads back
// bit for bit.
// A PALETTE record gives the workbook its own colours in place of the standard ones; a count
// beyond the record reads the colours it holds.
TEST(Biff8Loader, ThePaletteOfTheFile) {
  TBytes stream;
  auto record = [&stream](std::uint16_t id, std::initializer_list<std::uint8_t> payload) {
    const auto size = static_cast<unsigned>(payload.size());
    for (const unsigned v : {id & 0xFFu, unsigned{id} >> 8, size & 0xFFu, size >> 8})
      stream.push_back(static_cast<std::uint8_t>(v));
    for (const std::uint8_t b : payload) stream.push_back(b);
  };
  record(0x0809, {0x00, 0x06, 0x05, 0x00, 0xFE, 0x1C, 0xCD, 0x07, 0, 0, 0, 0, 0, 0, 0, 0});
  record(0x0092, {0x05, 0x00, 0x12, 0x34, 0x56, 0x00, 0xAB, 0xCD, 0xEF, 0x00});
  record(0x000A, {});
  TXlsFile file;
  LoadBiff8Records(file.Workbook(), stream);
  std::uint32_t argb = 0;
  ASSERT_TRUE(file.PaletteColor(1, argb));
  EXPECT_EQ(argb, 0xFF123456u);
  ASSERT_TRUE(file.PaletteColor(2, argb));
  EXPECT_EQ(argb, 0xFFABCDEFu);
  ASSERT_TRUE(file.PaletteColor(3, argb));  // the standard red
  EXPECT_EQ(argb, 0xFFFF0000u);
}

TEST(Biff8Loader, NumbersReadBackBitForBit) {
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           -80.19,
                           0.1,
                           0.3,
                           1.0 / 3,
                           1234567.89,
                           999920.81,
                           536870912.0,
                           536870911.0,
                           -536870912.0,
                           1099511627776.0,
                           1e-300,
                           5e-324,
                           1e300,
                           123456789.123,
                           -0.01,
                           5368709.11,
                           1.5};
  auto stream = FixtureStream(QStringLiteral("biff/number-values-exact.xls"));
  TXlsFile file;
  file.OpenStream(*stream);
  const TCellList& cells = file.Workbook().Sheets->GetSheet(0).Cells;
  for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
    int xf = 0;
    const TCellValue value = cells.GetCellValue(i, 0, -1, xf);
    EXPECT_EQ(value.Kind, cvkNumber) << i;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value.Number), std::bit_cast<std::uint64_t>(values[i])) << i;
  }
  EXPECT_EQ(cells.RowCount(), static_cast<int>(std::size(values)));
}

TEST(Biff8Loader, EncryptedWorkbooksOpenWithTheDefaultPasswordOnly) {
  const QString wrongPassword = QStringLiteral("Invalid password to open or create a file.");
  struct Case {
    const char* fixture;
    QString expected;
  } cases[] = {
      {"encrypted-rc4-default.xls", kStatement},
      {"encrypted-cryptoapi-default.xls", kStatement},
      {"encrypted-cryptoapi-40bit.xls", kStatement},
      {"encrypted-xor-default.xls", kStatement},
      {"encrypted-rc4-password.xls", wrongPassword},
      {"encrypted-xor-password.xls", wrongPassword},
      {"encrypted-rc4-wrong-verifier.xls", wrongPassword},
      {"encrypted-cryptoapi-bad-salt.xls",
       QStringLiteral("This encryption method is not currently supported by this engine.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    EXPECT_EQ(ExportOf(QString::fromLatin1(c.fixture)), c.expected);
  }
}

// Damaged files: each a clear error or a sound reading, in bounded time and memory.
TEST(Biff8Loader, DamagedFilesFailClearlyOrReadSoundly) {
  struct Case {
    const char* fixture;
    QString expected;
  } cases[] = {
      // The declared count only sizes the table; the one string present reads.
      {"sst-count-huge.xls", QStringLiteral("only\r\n")},
      {"labelsst-index-outside.xls", QStringLiteral("Error reading Excel records. File invalid")},
      // Cells whose columns run past the sheet's last column are dropped, not wrapped.
      {"mulrk-short.xls", QString()},
      {"record-too-long.xls", QStringLiteral("Error reading Excel records. File invalid")},
      // The CONTINUE records go to the NUMBER before them; the stream's end closes the sheet.
      {"continue-endless.xls", QStringLiteral("5\r\n")},
      // Sheets are read in stream order; their recorded positions are not followed.
      {"boundsheet-past-end.xls", QStringLiteral("1\r\n")},
      {"truncated-last-record.xls", QStringLiteral("End of stream reached with 509 bytes left to read")},
      {"sheet-without-eof.xls", QStringLiteral("8\r\n")},
      {"biff7-bof-in-workbook.xls", QStringLiteral("File is saved on an old and unsupported Excel version.")},
      // The cached value is shown; the cut expression is never needed.
      {"formula-truncated-tokens.xls", QStringLiteral("7.5\r\n")},
      // A comment's OBJ and TXO, a drawing and a chart inside the sheet are passed over.
      {"drawing-and-chart-in-sheet.xls", QStringLiteral("kept\r\n3\r\n")},
      // A STRING before any FORMULA of its sheet belongs to nothing: the file is refused.
      {"formula-stray-string.xls", QStringLiteral("Error reading Excel records. File invalid")},
      {"string-before-formula-of-its-sheet.xls", QStringLiteral("Error reading Excel records. File invalid")},
      // A STRING goes to the last FORMULA of the sheet, past a NUMBER or an RK between them,
      // and also to a FORMULA whose result is a number.
      {"formula-string-after-other-records.xls", QStringLiteral("late text,2\r\nstray,5\r\n")},
      {"sst-split-across-continue.xls", QStringLiteral("first\r\nCompressed then wide \u20ac\r\n")},
      {"biff-active-second.xls", QStringLiteral("Amount\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    EXPECT_EQ(ExportOf(QString::fromLatin1(c.fixture)), c.expected);
  }
}

// An RSTRING keeps its formatting runs, its font numbers read as the file counts them, and a run
// count larger than the record reads the runs it holds.
TEST(Biff8Loader, RichStringCellsKeepTheirRuns) {
  const auto opened = testing::OpenedFixture(QStringLiteral("biff/rstring-runs.xls"));
  const TXlsFile& file = *opened;
  const TSheet& sheet = file.Workbook().Sheets->GetSheet(0);
  const TFontRecordList& fonts = file.Workbook().Globals->Fonts;
  std::int32_t xf = 0;
  const TRichString bold = sheet.Cells.GetCellValue(0, 0, -1, xf).Text;
  EXPECT_EQ(bold.Text(), QStringLiteral("Bold plain"));
  ASSERT_EQ(bold.RunCount(), 2);
  EXPECT_EQ(bold.GetRun(0).FirstChar, 0);
  EXPECT_TRUE(bold.GetRun(0).Font.Style & fsBold);
  EXPECT_EQ(bold.GetRun(1).FirstChar, 4);
  EXPECT_FALSE(bold.GetRun(1).Font.Style & fsBold);
  const TRichString cut = sheet.Cells.GetCellValue(1, 0, -1, xf).Text;
  EXPECT_EQ(cut.Text(), QStringLiteral("cut"));
  ASSERT_EQ(cut.RunCount(), 1);
  EXPECT_EQ(cut.GetRun(0).FirstChar, 1);
  EXPECT_TRUE(bold.GetRun(0).Font.Equals(fonts.GetFont(5)));
  EXPECT_EQ(ExportOf(QStringLiteral("rstring-runs.xls")), QStringLiteral("Bold plain\r\ncut\r\n"));
}

// The empty row a note stands in stays part of the sheet, the default rows below it do not;
// the export writes every row the sheet keeps, the noted one as an empty line.
TEST(Biff8Loader, ANoteKeepsItsRow) {
  const auto opened = testing::OpenedFixture(QStringLiteral("biff/note-on-empty-row.xls"));
  const TXlsFile& file = *opened;
  const TSheet& sheet = file.Workbook().Sheets->GetSheet(0);
  EXPECT_EQ(sheet.Comments.Count(), 1);
  EXPECT_EQ(sheet.Cells.RowCount(), 3);
  EXPECT_TRUE(sheet.Cells.HasRowRecord(2));
  EXPECT_EQ(ExportOf(QStringLiteral("note-on-empty-row.xls")), QStringLiteral("1\r\n\r\n\r\n"));
}

// The named styles, the default row height with its options and the outline gutters are read
// into the model; the trailing rows are settled against that default.
TEST(Biff8Loader, StylesAndSheetSettings) {
  const auto opened = testing::OpenedFixture(QStringLiteral("biff/sheet-settings-records.xls"));
  const TXlsFile& file = *opened;
  const TWorkbookGlobals& globals = *file.Workbook().Globals;
  EXPECT_EQ(globals.Styles.StyleXFOfName(QStringLiteral("Comma")), 3);
  EXPECT_EQ(globals.Styles.StyleXFOfName(QStringLiteral("Statement")), 2);
  // A STYLE naming a cell XF points at no style.
  EXPECT_EQ(globals.Styles.StyleXFOfName(QStringLiteral("Cell XF")), -1);
  const TSheet& sheet = file.Workbook().Sheets->GetSheet(0);
  EXPECT_EQ(sheet.GetDefaultRowHeight(), 300);
  EXPECT_EQ(sheet.GetDefaultRowOptions(), 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sheet.SheetGlobals.Guts.Values[i], i + 1);
  // Row 2 (hidden, as rows are by default) goes; row 1 is shown where rows are hidden by
  // default, so it stays, and is written as an empty line.
  EXPECT_EQ(sheet.Cells.RowCount(), 2);
  EXPECT_EQ(ExportOf(QStringLiteral("sheet-settings-records.xls")), QStringLiteral("1\r\n\r\n"));
}

TEST(Biff8Loader, RecordFieldsAtTheirEdges) {
  struct Case {
    const char* fixture;
    QString expected;
  } cases[] = {
      // Boolean byte 2 of a FORMULA is false, error code 99 leaves no result; BOOLERR code 99
      // reads #N/A and boolean byte 2 true.
      {"formula-cached-results.xls", QStringLiteral("FALSE,,#N/A,TRUE\r\n")},
      // An error code outside the eight reads #N/A; any non-zero error flag marks an error.
      {"boolerr-odd-codes.xls", QStringLiteral("#N/A,#N/A,#DIV/0!,#GETTING_DATA\r\n")},
      // A hidden row is still written.
      {"row-records.xls", QStringLiteral("1\r\n2\r\n3\r\n4\r\n")},
      // DATEMODE 1: serial 0 is 1 January 1904; the WINDOW1 inside the sheet is not the
      // workbook's window.
      {"date-1904.xls", QStringLiteral("1904/01/01\r\n")},
      // Three BOUNDSHEETs: the third substream is the active sheet, the later two are not read.
      {"substreams-more-than-sheets.xls", QStringLiteral("3\r\n")},
      {"label-between-substreams.xls", QStringLiteral("Error reading Excel records. File invalid")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    EXPECT_EQ(ExportOf(QString::fromLatin1(c.fixture)), c.expected);
  }
}

TEST(Biff8Loader, RowRecordsAndSubstreamsInTheModel) {
  {
    auto stream = FixtureStream(QStringLiteral("biff/row-records.xls"));
    TXlsFile file;
    file.OpenStream(*stream);
    const TCellList& cells = file.Workbook().Sheets->GetSheet(0).Cells;
    ASSERT_TRUE(cells.GetRowRecord(3).has_value());
    EXPECT_EQ(cells.GetRowRecord(0)->Height, 255);   // 0xC0FF: bits 14 and 15 are not height
    EXPECT_EQ(cells.GetRowRecord(1)->Height, 8192);  // 0x3FFF: clamped
    EXPECT_TRUE(cells.GetRowRecord(2)->GetHidden());
    EXPECT_FALSE(cells.GetRowRecord(1)->GetHidden());
    EXPECT_EQ(cells.GetRowRecord(3)->GetXF(), 0);  // an XF word without option bit 7
    EXPECT_TRUE(file.GetRowHidden(3));
  }
  {
    auto stream = FixtureStream(QStringLiteral("biff/substreams-more-than-sheets.xls"));
    TXlsFile file;
    file.OpenStream(*stream);
    const TSheetList& sheets = *file.Workbook().Sheets;
    ASSERT_EQ(sheets.Count(), 3);
    EXPECT_EQ(sheets.GetSheet(1).Kind(), skUnsupported);
    EXPECT_EQ(file.GetActiveSheet(), 3);
  }
  {
    auto stream = FixtureStream(QStringLiteral("biff/date-1904.xls"));
    TXlsFile file;
    file.OpenStream(*stream);
    EXPECT_TRUE(file.GetDates1904());
    EXPECT_EQ(file.GetActiveSheet(), 1);
  }
}

TEST(Biff8Loader, RunsPastTheLastColumnStopThere) {
  const QString text = ExportOf(QStringLiteral("mulrk-columns-overflow.xls"));
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 2);
  // Row 0: the MULRK's cells at columns 16380 .. 16383, the other six dropped; row 1: the
  // MULBLANK's two blanks at 16382 and 16383 show nothing.
  EXPECT_EQ(lines[0].count(QLatin1Char(',')), 16383);
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral(",0,1,2,3")));
}

TEST(Biff8Loader, ModelHoldsWhatTheRecordsSay) {
  auto stream = FixtureStream(QStringLiteral("biff/biff-statement.xls"));
  TXlsFile file;
  file.OpenStream(*stream);
  const TWorkbook& book = file.Workbook();
  ASSERT_EQ(book.Sheets->Count(), 2);
  EXPECT_EQ(file.GetSheetName(1), QStringLiteral("Statement"));
  EXPECT_EQ(file.GetSheetName(2), QStringLiteral("Notes"));
  EXPECT_EQ(file.GetActiveSheet(), 1);
  // Fifteen style XFs, one more for each of the fourteen hidden outline styles the file
  // names none of, and five cell XFs; cell XF 3 is the custom date.
  EXPECT_EQ(book.Globals->StyleXFs.Count(), 15 + 14);
  EXPECT_EQ(book.Globals->CellXFs.Count(), 5);
  EXPECT_EQ(file.GetFormatString(3), QStringLiteral("dd/mm/yyyy"));
  const TSheet& sheet = book.Sheets->GetSheet(0);
  // COLINFO blocks: columns 0 and 1 with their widths.
  ASSERT_NE(sheet.ColInfo.BlockAt(1), nullptr);
  EXPECT_EQ(sheet.ColInfo.BlockAt(1)->Width, 8000);
  // The FORMULA's cached number, and a LABELSST cell.
  std::int32_t xf = 0;
  EXPECT_EQ(file.GetCellValue(3, 4).ToString(), QStringLiteral("12500.25"));
  EXPECT_EQ(file.GetCellValueIndexed(1, 1, xf).ToString(), QStringLiteral("Date"));
}

}  // namespace
}  // namespace xls

namespace xls {
namespace {

// The ids of the records a sheet keeps as it read them.
std::vector<int> KeptIds(const TSheet& sheet) {
  std::vector<int> ids;
  for (const auto& record : sheet.MiscRecords) ids.push_back(record->RecordId());
  return ids;
}

TEST(Biff8Loader, SheetsNotReadKeepTheirRecords) {
  const auto opened = testing::OpenedFixture(QStringLiteral("biff/chart-and-unknown-sheets.xls"));
  const TWorkbook& workbook = opened->Workbook();
  ASSERT_EQ(workbook.Sheets->Count(), 4);
  EXPECT_EQ(testing::ExportOfStream(*FixtureStream(QStringLiteral("biff/chart-and-unknown-sheets.xls"))),
            QStringLiteral("5\r\n"));
  const TSheet& chart = workbook.Sheets->GetSheet(1);
  EXPECT_EQ(chart.Kind(), skChart);
  EXPECT_EQ(KeptIds(chart), (std::vector<int>{0x1002, 0x1001, 0x000A}));
  // The CONTINUE stays with the record it continues.
  const auto* units = dynamic_cast<const TxBaseRecord*>(chart.MiscRecords[1].get());
  ASSERT_NE(units, nullptr);
  ASSERT_NE(units->Continue(), nullptr);
  EXPECT_EQ(units->Continue()->DataSize(), 4);
  // A nested chart does not end the sheet of an unknown kind early.
  const TSheet& odd = workbook.Sheets->GetSheet(2);
  EXPECT_EQ(odd.Kind(), skUnsupported);
  EXPECT_EQ(KeptIds(odd), (std::vector<int>{0x00FF, 0x0809, 0x000A, 0x0203, 0x000A}));
  EXPECT_EQ(odd.Cells.RowCount(), 0);
  // The worksheet keeps its DIMENSIONS; TABID gives the sheet ids.
  const auto* dimensions = workbook.Sheets->GetSheet(0).Dimensions.get();
  ASSERT_NE(dimensions, nullptr);
  EXPECT_EQ(dimensions->RecordId(), 0x0200);
  EXPECT_EQ(workbook.Globals->BoundSheets.SheetIds(), (std::vector<std::uint32_t>{3, 1, 2, 4}));
  EXPECT_EQ(workbook.Globals->BoundSheets.HighestSheetId(), 4u);
  // INTL marks an international macro sheet.
  const auto* macro = dynamic_cast<const TMacroSheet*>(&workbook.Sheets->GetSheet(3));
  ASSERT_NE(macro, nullptr);
  EXPECT_EQ(macro->SheetFlag, 1);
  // A copy of a sheet copies what it keeps.
  const auto copy = odd.Clone(nullptr);
  EXPECT_EQ(KeptIds(*copy), KeptIds(odd));
}

TEST(Biff8Loader, RecordsOutOfTheirPlaceAreRefused) {
  struct Case {
    const char* fixture;
    QString expected;
  } cases[] = {
      {"array-without-formula.xls", QStringLiteral("Error reading Excel records. File invalid")},
      {"table-without-formula.xls", QStringLiteral("Error reading Excel records. File invalid")},
      {"shrfmla-after-unshared-formula.xls", QStringLiteral("Error reading Excel records. File invalid")},
      {"obj-without-drawing.xls", QStringLiteral("Error reading Excel records. File invalid")},
      {"txo-without-drawing.xls", QStringLiteral("Error reading Excel records. File invalid")},
      {"cf-without-condfmt.xls", QStringLiteral("Invalid conditional format record.")},
      {"hlinktooltip-not-after-hlink.xls", QStringLiteral("Error reading Excel records. File invalid")},
      {"chart-record-in-worksheet.xls", QStringLiteral("Error reading Excel records. File invalid")},
      {"continue-first.xls", QStringLiteral("Error reading Excel records. File invalid")},
      // The same records after the record they belong to.
      {"records-in-their-place.xls", QStringLiteral("1\r\n2\r\n\r\n\r\n\r\n1\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    EXPECT_EQ(ExportOf(QString::fromLatin1(c.fixture)), c.expected);
  }
}

}  // namespace
}  // namespace xls

namespace xls {
namespace {

void AppendRecord(TBytes& out, int id, const TBytes& payload) {
  out.push_back(static_cast<std::uint8_t>(id & 0xFF));
  out.push_back(static_cast<std::uint8_t>(id >> 8));
  out.push_back(static_cast<std::uint8_t>(payload.size() & 0xFF));
  out.push_back(static_cast<std::uint8_t>(payload.size() >> 8));
  out.insert(out.end(), payload.begin(), payload.end());
}

TBytes Bof(std::uint8_t type) {
  return {0x00, 0x06, type, 0x00, 0xAA, 0x1F, 0xCD, 0x07, 0, 0, 0, 0, 6, 4, 0, 0};
}

TEST(Biff8Loader, ASheetNotReadKeepsABoundedNumberOfRecords) {
  // A sheet of an unknown kind made of 150,000 empty records: each would cost far more memory
  // than its 4 bytes of file.
  TBytes stream;
  AppendRecord(stream, 0x0809, Bof(0x05));
  for (const char* name : {"A", "B"})
    AppendRecord(stream, 0x0085, {0, 0, 0, 0, 0, 0, 1, 0, static_cast<std::uint8_t>(*name)});
  AppendRecord(stream, 0x000A, {});
  AppendRecord(stream, 0x0809, Bof(0x10));
  AppendRecord(stream, 0x000A, {});
  AppendRecord(stream, 0x0809, Bof(0x80));
  for (int i = 0; i < 150000; ++i) AppendRecord(stream, 0x00FF, {});
  AppendRecord(stream, 0x000A, {});
  TXlsFile file;
  LoadBiff8Records(file.Workbook(), stream);
  ASSERT_EQ(file.Workbook().Sheets->Count(), 2);
  EXPECT_EQ(file.Workbook().Sheets->GetSheet(1).MiscRecords.size(), 100000u);
}

}  // namespace
}  // namespace xls

namespace xls {
namespace {

TBytes Xf(std::uint16_t protection) {
  TBytes payload(20, 0);
  payload[4] = static_cast<std::uint8_t>(protection & 0xFF);
  payload[5] = static_cast<std::uint8_t>(protection >> 8);
  return payload;
}

std::vector<int> KeptIds(const std::vector<std::unique_ptr<TBaseRecord>>& records) {
  std::vector<int> ids;
  for (const auto& record : records) ids.push_back(record->RecordId());
  return ids;
}

// What only writers, drawings, filters and pivot tables use is kept as read, with the globals
// or the sheet it stood in; the index records are not. The cells read as before.
TEST(Biff8Loader, RecordsOfThePlatformAreKeptAsRead) {
  TBytes stream;
  AppendRecord(stream, 0x0809, Bof(0x05));
  AppendRecord(stream, 0x0085, {0, 0, 0, 0, 0, 0, 1, 0, 'A'});
  AppendRecord(stream, 0x0018, {0x20, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N'});  // NAME
  AppendRecord(stream, 0x005C, {1, 0, 0, 'u'});                                     // WRITEACCESS
  AppendRecord(stream, 0x00E1, {0xB0, 0x04});                                       // INTERFACEHDR
  AppendRecord(stream, 0x00C1, {0, 0});                                             // MMS
  AppendRecord(stream, 0x00E2, {});                                                 // INTERFACEEND
  AppendRecord(stream, 0x01AE, {1, 0, 1, 4});                                       // SUPBOOK
  AppendRecord(stream, 0x00FF, {8, 0});                                             // EXTSST
  AppendRecord(stream, 0x000A, {});
  AppendRecord(stream, 0x0809, Bof(0x10));
  AppendRecord(stream, 0x020B, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // INDEX
  AppendRecord(stream, 0x0203, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x14, 0x40});  // NUMBER 5
  AppendRecord(stream, 0x00EC, {1, 2});                                   // MSODRAWING
  AppendRecord(stream, 0x005D, {0x15, 0, 0x12, 0, 5, 0});                 // OBJ
  AppendRecord(stream, 0x009D, {1, 0});                                   // AUTOFILTERINFO
  AppendRecord(stream, 0x00B0, {0, 0, 0, 0});                             // SXVIEW
  AppendRecord(stream, 0x00D7, {0, 0, 0, 0});                             // DBCELL
  AppendRecord(stream, 0x01B8, {0, 0, 0, 0, 0, 0, 0, 0});                 // HLINK
  AppendRecord(stream, 0x0809, Bof(0x20));                                // an embedded chart
  AppendRecord(stream, 0x1002, {0, 0, 0, 0});
  AppendRecord(stream, 0x000A, {});
  AppendRecord(stream, 0x000A, {});
  TXlsFile file;
  LoadBiff8Records(file.Workbook(), stream);
  const TWorkbookGlobals& globals = *file.Workbook().Globals;
  EXPECT_EQ(KeptIds(globals.MiscRecords), (std::vector<int>{0x0018, 0x01AE}));
  EXPECT_EQ(KeptIds(globals.FileSharingRecords), (std::vector<int>{0x005C, 0x00E1, 0x00C1, 0x00E2}));
  ASSERT_EQ(file.Workbook().Sheets->Count(), 1);
  const TSheet& sheet = file.Workbook().Sheets->GetSheet(0);
  EXPECT_EQ(KeptIds(sheet.MiscRecords),
            (std::vector<int>{0x00EC, 0x005D, 0x009D, 0x00B0, 0x01B8, 0x0809, 0x1002, 0x000A}));
  const auto* obj = dynamic_cast<const TxBaseRecord*>(sheet.MiscRecords[1].get());
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->Data(), (TBytes{0x15, 0, 0x12, 0, 5, 0}));
  std::int32_t xf = 0;
  EXPECT_EQ(sheet.Cells.GetCellValue(0, 0, -1, xf).ToString(), QStringLiteral("5"));
  EXPECT_EQ(sheet.Cells.RowCount(), 1);
}

// The row and column outline styles a workbook lacks are added hidden, each with a style XF of
// its own, so that the style every cell follows keeps its name.
TEST(Biff8Loader, TheOutlineStylesAWorkbookLacksAreAddedHidden) {
  TBytes stream;
  AppendRecord(stream, 0x0809, Bof(0x05));
  AppendRecord(stream, 0x00E0, Xf(0xFFF5));  // style XF 0: Normal
  AppendRecord(stream, 0x00E0, Xf(0xFFF5));  // style XF 1: RowLevel_2, the file's own
  AppendRecord(stream, 0x00E0, Xf(0x0001));  // cell XF 0, following Normal
  AppendRecord(stream, 0x00E0, Xf(0x0011));  // cell XF 1, following RowLevel_2
  AppendRecord(stream, 0x0293, {0x00, 0x80, 0x00, 0xFF});
  AppendRecord(stream, 0x0293, {0x01, 0x80, 0x01, 0x01});
  AppendRecord(stream, 0x000A, {});
  TXlsFile file;
  LoadBiff8Records(file.Workbook(), stream);
  const TWorkbookGlobals& g = *file.Workbook().Globals;
  EXPECT_EQ(g.GetCellFormat(0).ParentStyle, QStringLiteral("Normal"));
  EXPECT_EQ(g.GetCellFormat(1).ParentStyle, QStringLiteral("RowLevel_2"));
  ASSERT_EQ(g.StyleXFs.Count(), 2 + 13);
  std::vector<std::int32_t> styleXFs;
  QStringList names;
  for (std::int32_t i = 0; i < g.Styles.Count(); ++i) {
    const TStyleRecordList::TStyle& style = g.Styles.GetItem(i);
    names.push_back(style.Name);
    if (style.BuiltInId != 1 && style.BuiltInId != 2) continue;
    SCOPED_TRACE(style.Name.toStdString());
    EXPECT_EQ(style.Name, BuiltInStyleName(style.BuiltInId, style.Level));
    if (style.Name == QStringLiteral("RowLevel_2")) {
      EXPECT_EQ(style.StyleXF, 1);
      EXPECT_FALSE(style.Hidden);
      continue;
    }
    EXPECT_TRUE(style.Hidden);
    EXPECT_GE(style.StyleXF, 2);
    styleXFs.push_back(style.StyleXF);
  }
  for (const char* prefix : {"RowLevel_", "ColLevel_"})
    for (int level = 1; level <= 7; ++level)
      EXPECT_EQ(names.count(QString::fromLatin1(prefix) + QString::number(level)), 1) << prefix << level;
  std::sort(styleXFs.begin(), styleXFs.end());
  EXPECT_EQ(std::adjacent_find(styleXFs.begin(), styleXFs.end()), styleXFs.end());
  EXPECT_EQ(styleXFs.size(), 13u);
}

}  // namespace
}  // namespace xls

namespace xls {
namespace {

// The background picture is the sheet's, and an autofilter is found by the custom view it
// belongs to (a null GUID for the sheet's own).
TEST(Biff8Loader, TheBackgroundPictureAndTheAutofiltersOfASheet) {
  const TBytes view = {0x78, 0x56, 0x34, 0x12, 0xBC, 0x9A, 0xF0, 0xDE, 1, 2, 3, 4, 5, 6, 7, 8};
  const QUuid viewGuid(0x12345678u, 0x9ABC, 0xDEF0, 1, 2, 3, 4, 5, 6, 7, 8);
  TBytes stream;
  AppendRecord(stream, 0x0809, Bof(0x05));
  AppendRecord(stream, 0x0085, {0, 0, 0, 0, 0, 0, 1, 0, 'A'});
  AppendRecord(stream, 0x000A, {});
  AppendRecord(stream, 0x0809, Bof(0x10));
  AppendRecord(stream, 0x00E9, {9, 0, 1, 0});                     // BITMAP
  AppendRecord(stream, 0x00E9, {9, 0, 1, 0, 7});                  // a second replaces the first
  TBytes begin = view;
  begin.resize(64, 0);
  AppendRecord(stream, 0x01AA, begin);                            // USERSVIEWBEGIN
  AppendRecord(stream, 0x009D, {2, 0});                           // the view's AUTOFILTERINFO
  AppendRecord(stream, 0x01AB, {});                               // USERSVIEWEND
  AppendRecord(stream, 0x009D, {3, 0});                           // the sheet's own
  AppendRecord(stream, 0x000A, {});
  TXlsFile file;
  LoadBiff8Records(file.Workbook(), stream);
  const TSheet& sheet = file.Workbook().Sheets->GetSheet(0);
  const auto* picture = dynamic_cast<const TxBaseRecord*>(sheet.BackgroundPicture.get());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Data(), (TBytes{9, 0, 1, 0, 7}));
  const auto filterOf = [&sheet](const QUuid& guid) -> TBytes {
    const auto* record = dynamic_cast<const TxBaseRecord*>(sheet.GetAutoFilter(guid));
    return record ? record->Data() : TBytes{};
  };
  EXPECT_EQ(filterOf(QUuid()), (TBytes{3, 0}));
  EXPECT_EQ(filterOf(viewGuid), (TBytes{2, 0}));
  EXPECT_EQ(filterOf(QUuid::createUuid()), TBytes{});
  // A copy of the sheet has the picture too.
  EXPECT_NE(sheet.Clone(nullptr)->BackgroundPicture, nullptr);
}

}  // namespace
}  // namespace xls
