// Excel 5.0 and Excel 95 workbooks: their cells, texts in the code page of the workbook or of
// the cell's font, and the damaged files refused with a clear error and nothing loaded.

#include "excel/model/sheet.h"
#include "excel/model/workbook.h"
#include "excel/model/workbookglobals.h"
#include "excel/model/xlsfile.h"
#include "excel/readers/biff2workbook.h"
#include "excel/readers/biff5records.h"
#include "excel/readers/biff5workbook.h"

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
      // Names, a named style, header, footer, page breaks and user names leave the cells alone;
      // a name's expression running past its record is cut there.
      {"b2-platform-records.xls", kOldStatement},
      {"b4-platform-records.xls", kOldStatement},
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

namespace xls {
namespace {

TBytes Hex(const char* text) {
  const QByteArray bytes = QByteArray::fromHex(QByteArray(text).replace(' ', ""));
  return TBytes(bytes.begin(), bytes.end());
}

TBytes Record(int id, const TBytes& payload) {
  TBytes out(4 + payload.size());
  out[0] = static_cast<std::uint8_t>(id & 0xFF);
  out[1] = static_cast<std::uint8_t>(id >> 8);
  out[2] = static_cast<std::uint8_t>(payload.size() & 0xFF);
  out[3] = static_cast<std::uint8_t>(payload.size() >> 8);
  std::copy(payload.begin(), payload.end(), out.begin() + 4);
  return out;
}

// The records of a rewritten stream, as (id, payload).
std::vector<std::pair<int, TBytes>> Records(const TBytes& stream) {
  std::vector<std::pair<int, TBytes>> out;
  for (std::size_t at = 0; at + 4 <= stream.size();) {
    const int id = stream[at] | (stream[at + 1] << 8);
    const std::size_t size = stream[at + 2] | (stream[at + 3] << 8);
    out.emplace_back(id, TBytes(stream.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                stream.begin() + static_cast<std::ptrdiff_t>(at + 4 + size)));
    at += 4 + size;
  }
  return out;
}

TEST(Biff5Loader, RecordsNoCellNeedsTakeTheirBiff8Form) {
  const TBytes bof5 = Record(0x0809, Hex("00 05 05 00 BB 0D CA 07"));
  struct Case {
    const char* name;
    int id;
    const char* biff5;
    const char* biff8;
  } cases[] = {
      {"horizontal page breaks", 0x001B, "02 00 0A 00 14 00", "02 00 0A 00 00 00 FF 00 14 00 00 00 FF 00"},
      {"a break count the record does not hold", 0x001A, "09 00 03 00", "01 00 03 00 00 00 FF 00"},
      {"header", 0x0014, "03 61 62 63", "03 00 00 61 62 63"},
      {"a header text cut by the record's end", 0x0014, "0A 61 62", "02 00 00 61 62"},
      {"empty footer", 0x0015, "", ""},
      {"file sharing", 0x005B, "01 00 34 12 02 4A F6", "01 00 34 12 02 00 00 4A F6"},
      {"named style", 0x0293, "10 00 03 4D 79 53", "10 00 03 00 00 4D 79 53"},
      {"built-in style", 0x0293, "00 80 03 FF", "00 80 03 FF"},
      {"defined name with a description and a status text", 0x0018,
       "00 00 00 04 07 00 00 00 00 00 00 05 00 03 4E 61 6D 65 25 00 00 05 00 00 01 64 65 73 63 72 73 74 61",
       "00 00 00 04 07 00 00 00 00 00 00 05 00 03 00 4E 61 6D 65 25 00 00 05 00 00 01 00 64 65 73 63 72 00 "
       "73 74 "
       "61"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBytes stream = bof5;
    const TBytes record = Record(c.id, Hex(c.biff5));
    stream.insert(stream.end(), record.begin(), record.end());
    const auto out = Records(RewriteBiff5Stream(stream));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].first, c.id);
    EXPECT_EQ(out[1].second, Hex(c.biff8));
  }
  // The user of WRITEACCESS at the start of 112 bytes of zeros.
  {
    TBytes stream = bof5;
    const TBytes record = Record(0x005C, Hex("02 4A 6F"));
    stream.insert(stream.end(), record.begin(), record.end());
    const auto out = Records(RewriteBiff5Stream(stream));
    TBytes expected = Hex("02 00 00 4A 6F");
    expected.resize(112, 0);
    EXPECT_EQ(out.at(1).second, expected);
  }
  // A name's fields and texts; a sheet index of 0 is a name of the whole workbook.
  const TNameRecord name =
      ConvertBiff5Name(Hex("02 00 41 03 00 00 00 00 02 00 01 00 00 00 41 62 63 4D"), 1252);
  EXPECT_EQ(name.Options, 2);
  EXPECT_EQ(name.Shortcut, u'A');
  EXPECT_EQ(name.Name, QStringLiteral("Abc"));
  EXPECT_EQ(name.SheetIndex, 1);
  EXPECT_EQ(name.MenuText, QStringLiteral("M"));
  EXPECT_TRUE(name.Tokens.empty());
  EXPECT_THROW(ConvertBiff5Name(Hex("00 00"), 1252), ERangeError);
}

TEST(Biff5Loader, AfterABiff8GlobalsBofTextsAreBiff8Strings) {
  TBytes stream = Record(0x0809, Hex("00 05 05 00 BB 0D CA 07"));
  const TBytes label = Hex("00 00 00 00 0F 00 02 00 01 16 04 17 04");
  for (const TBytes& r :
       {Record(0x000A, {}), Record(0x0809, Hex("00 06 05 00 AA 1F CD 07 C9 00 01 00 06 04 00 00")),
        Record(0x0204, label), Record(0x000A, {})})
    stream.insert(stream.end(), r.begin(), r.end());
  const auto out = Records(RewriteBiff5Stream(stream));
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[3].first, 0x0204);
  EXPECT_EQ(out[3].second, label);
}

TEST(Biff5Loader, RecordsNoCellNeedsLeaveTheCellsAsTheyWere) {
  EXPECT_EQ(ExportOf(QStringLiteral("b5-platform-records.xls")),
            QStringLiteral("\u041a\u0430\u0441\u0441\u0430\r\n"));
  const auto opened = testing::OpenedFixture(QStringLiteral("old/b5-platform-records.xls"));
  // The named style reads in the workbook's code page.
  EXPECT_TRUE(opened->Workbook().Globals->Styles.Contains(QStringLiteral("\u0421\u0443\u043c\u043c\u0430")));
}

TEST(Biff2To4Loader, PageSetupTakesItsBiff8Form) {
  struct Case {
    const char* name;
    int id;
    const char* old;
    const char* biff8;
  } cases[] = {
      {"setup keeps the old option bits", 0x00A1, "01 00 64 00 01 00 01 00 01 00 FF FF",
       "01 00 64 00 01 00 01 00 01 00 0F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
      {"page breaks", 0x001B, "01 00 0C 00", "01 00 0C 00 00 00 FF 00"},
      {"header", 0x0014, "02 41 42", "02 00 00 41 42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBytes stream = Record(0x0009, Hex("02 00 10 00"));
    const TBytes record = Record(c.id, Hex(c.old));
    stream.insert(stream.end(), record.begin(), record.end());
    bool found = false;
    for (const auto& [id, payload] : Records(RewriteBiff2To4Stream(stream, QStringLiteral("S"), 0)))
      if (id == c.id) {
        EXPECT_EQ(payload, Hex(c.biff8));
        found = true;
      }
    EXPECT_TRUE(found);
  }
}

TEST(Biff2To4Loader, NamedStylesAreFiled) {
  EXPECT_TRUE(testing::OpenedFixture(QStringLiteral("old/b4-platform-records.xls"))
                  ->Workbook()
                  .Globals->Styles.Contains(QStringLiteral("Kurs")));
}

TEST(Biff2To4Loader, NamesTakeTheirBiff8Options) {
  struct Case {
    const char* name;
    const char* payload;
    int version;
    std::uint16_t options;
    char16_t shortcut;
    QString text;
    const char* tokens;
  } cases[] = {
      {"a command macro has no shortcut", "02 01 41 04 00 4E 61 6D 65", 2, 10, 0, QStringLiteral("Name"), ""},
      {"a function macro keeps it", "06 00 4B 03 02 41 62 63 01 02", 2, 0x18, u'K', QStringLiteral("Abc"), "01 02"},
      {"a built-in name by its text", "00 00 00 0A 00 50 72 69 6E 74 5F 41 72 65 61", 2, 0x20, 0,
       QStringLiteral("\u0006"), ""},
      {"the tenth built-in name", "00 00 00 0C 00 70 72 69 6E 74 5F 74 69 74 6C 65 73", 2, 0x20, 0,
       QStringLiteral("\u0007"), ""},
      {"Excel 3 and 4 keep the option word", "20 00 00 01 03 00 06 44 00 00", 3, 0x20, 0, QStringLiteral("\u0006"),
       "44 00 00"},
      {"an expression cut by the record's end", "00 00 00 01 09 00 58 44", 4, 0, 0, QStringLiteral("X"), "44"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TNameRecord name = ConvertBiff2To4Name(Hex(c.payload), c.version, 1252);
    EXPECT_EQ(name.Options, c.options);
    EXPECT_EQ(name.Shortcut, c.shortcut);
    EXPECT_EQ(name.Name, c.text);
    EXPECT_EQ(name.Tokens, Hex(c.tokens));
    EXPECT_EQ(name.SheetIndex, -1);
  }
  EXPECT_THROW(ConvertBiff2To4Name(Hex("00 00 00 00"), 2, 1252), ERangeError);
}

TEST(Biff2To4Loader, AShortBiff8BofMakesTheTextsBiff8Strings) {
  EXPECT_EQ(ExportOf(QStringLiteral("b8-bof-6-bytes-biff8-texts.xls")),
            QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442,5\r\n"));
}

}  // namespace
}  // namespace xls
