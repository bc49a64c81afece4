// The accessors of the workbook interface, the workbook and its globals and sheets that the
// export road does not call: sheet directory queries, per-sheet forms of the cell accessors,
// column formats, printer data, workbook options, FONT payloads and the old BIFF strings.

#include "excel/model/biffstrings.h"
#include "excel/model/cellrecords.h"
#include "excel/model/engineerrors.h"
#include "excel/model/fontrecords.h"
#include "excel/model/formatrecords.h"
#include "excel/model/rowrecords.h"
#include "excel/model/sheet.h"
#include "excel/model/stream.h"
#include "excel/model/workbook.h"
#include "excel/model/xfrecords.h"
#include "excel/model/xlsfile.h"

#include <gtest/gtest.h>

#include <QUuid>
#include <functional>

#include "tests/support/qstringprinter.h"
#include "tests/support/test_support.h"

namespace xls {
namespace {

// "core n" or "adapter n" for an engine error, the message of another exception, or "none".
QString ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EEngineCoreException& e) {
    return QStringLiteral("core %1").arg(e.ErrorNumber);
  } catch (const EEngineXlsAdapterException& e) {
    return QStringLiteral("adapter %1").arg(e.ErrorNumber);
  } catch (const Exception& e) {
    return e.Message();
  }
  return QStringLiteral("none");
}

TBytes Hex(const char* text) {
  TBytes out;
  for (const QString& b : QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts))
    out.push_back(static_cast<std::uint8_t>(b.toUInt(nullptr, 16)));
  return out;
}

TEST(WorkbookInterface, EveryAccessorNeedsAnOpenWorkbook) {
  TXlsFile file;
  const std::function<void()> calls[] = {
      [&] { file.GetSheetVisible(1); }, [&] { file.FindSheetByGuid(QUuid()); },
      [&] { file.GetIsTemplate(); },    [&] { file.SetIsTemplate(true); },
      [&] { file.SetDates1904(true); }, [&] { file.SetRowHidden(1, true); },
      [&] { file.GetRowHidden(1, 1); }, [&] { file.ColCountInRow(1, 1); },
  };
  for (const auto& call : calls) EXPECT_EQ(ErrorOf(call), QStringLiteral("core 2"));
  EXPECT_EQ(file.GetSheetListCount(), 0);
}

TEST(WorkbookInterface, SheetsOfANewWorkbook) {
  TXlsFile file;
  file.NewFile(3);
  TWorkbook& wb = file.Workbook();
  EXPECT_EQ(file.GetSheetListCount(), 3);
  EXPECT_EQ(file.GetSheetVisible(2), sv_Visible);
  EXPECT_EQ(ErrorOf([&] { file.GetSheetVisible(4); }), QStringLiteral("adapter 34"));
  EXPECT_EQ(file.FindSheetByGuid(wb.Sheets->GetSheet(1).SheetGuid), 2);
  EXPECT_EQ(file.FindSheetByGuid(QUuid::createUuid()), 0);

  EXPECT_FALSE(file.GetIsTemplate());
  file.SetIsTemplate(true);
  EXPECT_TRUE(wb.GetIsTemplate());
  wb.SetIsTemplate(false);
  EXPECT_FALSE(file.GetIsTemplate());

  EXPECT_FALSE(file.GetDates1904());
  file.SetDates1904(true);
  EXPECT_TRUE(file.GetDates1904());

  EXPECT_FALSE(wb.GetR1C1());
  wb.SetR1C1(true);
  EXPECT_TRUE(wb.GetR1C1());
  EXPECT_FALSE(wb.Globals->A1References);

  EXPECT_EQ(wb.GetSheetKind(0), skWorksheet);
  EXPECT_EQ(&wb.AsWorkSheet(2), &wb.Sheets->GetSheet(2));
  wb.Sheets->Add(std::make_unique<TXlChart>(wb.Globals.get(), QUuid::createUuid()));
  EXPECT_EQ(wb.GetSheetKind(3), skChart);
  EXPECT_EQ(ErrorOf([&] { wb.AsWorkSheet(3); }), QStringLiteral("Invalid class typecast"));

  // Sheets appended up to a count, each finished as a loaded sheet; none when there are as many.
  wb.AddEmptySheetsUpTo(6);
  EXPECT_EQ(wb.Sheets->Count(), 6);
  EXPECT_EQ(wb.GetSheetKind(5), skWorksheet);
  EXPECT_TRUE(wb.Sheets->GetSheet(5).Eof != nullptr);
  EXPECT_NE(wb.Sheets->GetSheet(4).SheetGuid, wb.Sheets->GetSheet(5).SheetGuid);
  wb.AddEmptySheetsUpTo(2);
  EXPECT_EQ(wb.Sheets->Count(), 6);
}

TEST(WorkbookInterface, CellAccessorsOfAGivenSheet) {
  TXlsFile file;
  file.NewFile(2);
  TSheet& second = file.Workbook().Sheets->GetSheet(1);
  second.Cells.AddRecord(TCell::Make(1, 0, new TNumberRecord(7)), 2);
  second.Cells.AddRecord(TCell::Make(4, 0, new TNumberRecord(8)), 2);
  std::int32_t xf = -1;
  EXPECT_EQ(file.GetCellValueIndexed(2, 3, 2, xf).Number, 8);
  EXPECT_EQ(file.ColCountInRow(2, 3), 2);
  EXPECT_EQ(file.ColCountInRow(1, 3), 0);
  EXPECT_EQ(file.ColFromIndex(2, 3, 2), 5);
  EXPECT_EQ(file.ColFromIndex(2, 3, 3), 0);
  EXPECT_EQ(ErrorOf([&] { file.ColCountInRow(3, 1); }), QStringLiteral("adapter 34"));
  EXPECT_EQ(ErrorOf([&] { file.ColCountInRow(2, 0); }), QStringLiteral("core 3"));

  // Hiding a row of the active sheet (sheet 1) leaves the other sheet's row as it was.
  file.SetRowHidden(3, true);
  EXPECT_TRUE(file.GetRowHidden(3));
  EXPECT_TRUE(file.GetRowHidden(1, 3));
  EXPECT_FALSE(file.GetRowHidden(2, 3));
}

TEST(WorkbookInterface, FormatsOfCellAndStyleXFsAndThePalette) {
  TXlsFile file;
  file.NewFile(1);
  // The template's cell XF 0, and its style XFs: the first (counted from 1) is "Normal", the
  // sixteenth (the template's XF 16, after its one cell XF) shows format 43.
  EXPECT_EQ(file.GetFormat(0).Font.Name, QStringLiteral("Arial"));
  EXPECT_FALSE(file.GetFormat(0).IsStyle);
  EXPECT_TRUE(file.GetStyleFormat(1).Format.isEmpty());
  EXPECT_TRUE(file.GetStyleFormat(16).Format.contains(QStringLiteral("#,##0.00")));

  struct Case {
    int Index;
    bool Found;
    std::uint32_t Argb;
  };
  const Case cases[] = {{0, false, 0},          {1, true, 0xFF000000},  {3, true, 0xFFFF0000},
                        {17, true, 0xFF9999FF}, {56, true, 0xFF333333}, {57, false, 0}};
  for (const Case& c : cases) {
    std::uint32_t argb = 0;
    EXPECT_EQ(file.PaletteColor(c.Index, argb), c.Found) << c.Index;
    if (c.Found) {
      EXPECT_EQ(argb, c.Argb) << c.Index;
    }
  }
  // A palette the file gave replaces the standard colours it covers.
  file.Workbook().Globals->Palette = {0x123456};
  std::uint32_t argb = 0;
  ASSERT_TRUE(file.PaletteColor(1, argb));
  EXPECT_EQ(argb, 0xFF123456u);
  ASSERT_TRUE(file.PaletteColor(2, argb));
  EXPECT_EQ(argb, 0xFFFFFFFFu);
}

// A column format splits the block that covers the column, or makes one of the default width.
TEST(SheetColumns, ColumnFormats) {
  struct Case {
    const char* Name;
    bool Covered;  // a block of columns 2-6, width 3000, XF 5, hidden
    std::int32_t Column, XF;
    std::int32_t Blocks;                    // blocks afterwards
    std::int32_t XFAt, WidthAt, OptionsAt;  // of the block at Column; -1: none
  };
  const Case cases[] = {
      {"inside a block", true, 4, 9, 3, 9, 3000, 1},
      {"same XF as the block", true, 4, 5, 1, 5, 3000, 1},
      {"negative XF inside a block", true, 2, -3, 2, 0, 3000, 1},
      {"no block", false, 4, 9, 1, 9, 2340, 0},
      {"no block, negative XF", false, 4, -1, 0, -1, -1, -1},
  };
  for (const Case& c : cases) {
    TXlsFile file;
    file.NewFile(1);
    TSheet& sheet = file.Workbook().Sheets->GetSheet(0);
    sheet.ColInfo.Clear();
    if (c.Covered) sheet.ColInfo.AddColInfoRecord(2, 6, 3000, 5, 1);
    sheet.SetColFormat(c.Column, c.XF, false);
    EXPECT_EQ(sheet.ColInfo.Count(), c.Blocks) << c.Name;
    const TColInfo* at = sheet.ColInfo.BlockAt(c.Column);
    if (c.XFAt < 0) {
      EXPECT_EQ(at, nullptr) << c.Name;
      continue;
    }
    ASSERT_NE(at, nullptr) << c.Name;
    EXPECT_EQ(at->XF, c.XFAt) << c.Name;
    EXPECT_EQ(at->Width, c.WidthAt) << c.Name;
    EXPECT_EQ(at->Options, c.OptionsAt) << c.Name;
    // A block of another XF is split to give the column its own.
    if (c.Blocks != 1 || !c.Covered) {
      EXPECT_EQ(at->FirstColumn, c.Column) << c.Name;
    }
  }

  // Applied to the cells, every stored cell of the column takes the XF; others keep theirs.
  TXlsFile file;
  file.NewFile(1);
  TSheet& sheet = file.Workbook().Sheets->GetSheet(0);
  sheet.Cells.AddRecord(TCell::Make(1, 0, new TNumberRecord(1)), 0);
  sheet.Cells.AddRecord(TCell::Make(1, 0, new TNumberRecord(2)), 5);
  sheet.Cells.AddRecord(TCell::Make(2, 0, new TNumberRecord(3)), 5);
  sheet.SetColFormat(1, 7, true);
  EXPECT_EQ(sheet.Cells.GetCellXF(0, 1, -1), 7);
  EXPECT_EQ(sheet.Cells.GetCellXF(5, 1, -1), 7);
  EXPECT_EQ(sheet.Cells.GetCellXF(5, 2, -1), 0);
}

TEST(SheetColumns, PrinterDriverDataDropped) {
  TXlsFile file;
  file.NewFile(1);
  TSheet& sheet = file.Workbook().Sheets->GetSheet(0);
  // The template's page setup says it holds no printer data.
  ASSERT_GT(sheet.SetupRecord.size(), 10u);
  EXPECT_EQ(sheet.SetupRecord[10] & 0x04, 0x04);
  sheet.SetupRecord[10] = 0;
  sheet.PrinterDriverData = Hex("01 02 03");
  sheet.DropPrinterDriverData();
  EXPECT_TRUE(sheet.PrinterDriverData.empty());
  EXPECT_EQ(sheet.SetupRecord[10], 0x04);
  // Without a page setup there is nothing to say it in, and the data stays.
  sheet.SetupRecord.clear();
  sheet.PrinterDriverData = Hex("01");
  sheet.DropPrinterDriverData();
  EXPECT_EQ(sheet.PrinterDriverData.size(), 1u);
}

TEST(WorkbookGlobalsOptions, DefaultsAndSetters) {
  TWorkbookGlobals g(nullptr);
  EXPECT_TRUE(g.GetSaveExternalLinkValues());
  EXPECT_FALSE(g.GetHideBorderUnselectedTables());
  EXPECT_EQ(g.GetUpdateLinks(), 0);
  EXPECT_EQ(g.GetCalcThreadCount(), -1);
  EXPECT_FALSE(g.GetForceFullCalculation());
  EXPECT_FALSE(g.GetAutoCompressPictures());
  EXPECT_TRUE(g.GetCheckCompatibility());
  EXPECT_TRUE(g.GetCodeName().isEmpty());

  g.SetHideBorderUnselectedTables(true);
  g.SetSaveExternalLinkValues(false);
  g.SetUpdateLinks(2);
  g.SetCalcThreadCount(4);
  g.SetForceFullCalculation(true);
  g.SetAutoCompressPictures(true);
  g.SetCheckCompatibility(false);
  g.SetCodeName(QStringLiteral("ThisWorkbook"));
  EXPECT_TRUE(g.GetHideBorderUnselectedTables());
  EXPECT_FALSE(g.GetSaveExternalLinkValues());
  EXPECT_EQ(g.GetUpdateLinks(), 2);
  EXPECT_EQ(g.GetCalcThreadCount(), 4);
  EXPECT_TRUE(g.GetForceFullCalculation());
  EXPECT_TRUE(g.GetAutoCompressPictures());
  EXPECT_FALSE(g.GetCheckCompatibility());
  EXPECT_EQ(g.GetCodeName(), QStringLiteral("ThisWorkbook"));

  g.SetHideBorderUnselectedTables(false);
  g.SetCalcThreadCount(-1);
  g.SetCodeName(QString());
  EXPECT_FALSE(g.GetHideBorderUnselectedTables());
  EXPECT_FALSE(g.GetSaveExternalLinkValues());
  EXPECT_EQ(g.GetCalcThreadCount(), -1);
  EXPECT_TRUE(g.GetCodeName().isEmpty());
}

TEST(FontRecords, FontPayloadFieldsBothWays) {
  // Height 240, italic and strikeout with option bit 0, colour 10, weight 700, subscript,
  // double accounting underline, family 2, character set 238, reserved 7, "Arial" (BIFF8).
  TBytes payload = Hex("F0 00 0B 00 0A 00 BC 02 02 00 22 02 EE 07 05 00 41 72 69 61 6C");
  const auto font = TFontRecord::CreateFromBiff(0x0031, 0, payload);
  EXPECT_EQ(font->Height, 240);
  EXPECT_TRUE(font->OptionBit0);
  EXPECT_EQ(font->Style, fsBold | fsItalic | fsStrikeOut | fsSubscript);
  EXPECT_EQ(font->Underline, 4);
  EXPECT_EQ(font->Family, 2);
  EXPECT_EQ(font->CharSet, 238);
  EXPECT_EQ(font->Reserved, 7);
  EXPECT_EQ(font->Name, QStringLiteral("Arial"));
  EXPECT_TRUE(font->Color.Equals(TExcelColor::FromBiffColorIndex(10)));
  // A BIFF5 name: an 8-bit length and bytes in the code page; weight 800 is not bold.
  TBytes biff5 = Hex("C8 00 00 00 FF 7F 20 03 00 00 00 00 00 00 02 C4 E9");
  const auto old = TFontRecord::CreateFromBiff(0x0031, 1252, biff5);
  EXPECT_EQ(old->Name, QStringLiteral("\u00C4\u00E9"));
  EXPECT_EQ(old->Style, 0);
  EXPECT_NE(ErrorOf([] { TFontRecord::CreateFromBiff(0x0031, 0, Hex("C8 00 00")); }), QStringLiteral("none"));

  // Written back through the setters, the fields read the same.
  TBytes written;
  TFontDat out(written);
  out.SetHeight(240);
  out.SetOptionBit0(true);
  out.SetColorIndex(10);
  out.SetStyle(fsBold | fsItalic | fsStrikeOut | fsSubscript);
  out.SetUnderline(4);
  out.SetFamily(2);
  out.SetCharSet(238);
  out.SetReserved(7);
  out.SetName(QStringLiteral("Arial"));
  EXPECT_EQ(written, payload);
}

TEST(FontRecords, ReplacedFontsAreFoundByValue) {
  TFontRecordList fonts;
  TXlFont a = TXlFont::InitDefault();
  TXlFont b = a;
  b.Name = QStringLiteral("Courier");
  TXlFont c = a;
  c.Height = 300;
  EXPECT_EQ(fonts.AddFont(a), 0);
  EXPECT_EQ(fonts.AddFont(b), 1);
  // Font 1 becomes c: b is no longer found, c is found where it now stands.
  fonts.SetFont(1, c);
  EXPECT_EQ(fonts.AddFont(c), 1);
  EXPECT_EQ(fonts.AddFont(b), 2);
  EXPECT_EQ(fonts.Count(), 3);
  // BIFF index 4 does not exist; 5 is list position 4.
  fonts.AddFont([&] {
    TXlFont f = a;
    f.Height = 1;
    return f;
  }());
  fonts.AddFont([&] {
    TXlFont f = a;
    f.Height = 2;
    return f;
  }());
  fonts.SetFont(4, b);
  EXPECT_EQ(fonts.GetItem(3).Height, 1);
  fonts.SetFont(5, b);
  EXPECT_EQ(fonts.GetItem(4).Name, QStringLiteral("Courier"));
  EXPECT_EQ(fonts.AddFont(b), 2);  // of equal fonts the lowest index wins
  EXPECT_EQ(ErrorOf([&] { fonts.SetFont(9, a); }), QStringLiteral("Index out of bounds"));
}

TEST(FontRecords, AFontChangedInPlaceIsLookedUpAfresh) {
  TFontRecordList fonts;
  TXlFont red = TXlFont::InitDefault();
  red.Color = TExcelColor::FromBiffColorIndex(10);
  EXPECT_EQ(fonts.AddFont(TXlFont::InitDefault()), 0);
  EXPECT_EQ(fonts.AddFont(red), 1);
  // Font 0 turns red: a red font is now found at 0, the lowest index.
  fonts.GetItem(0).SetColor(red.Color);
  EXPECT_EQ(fonts.AddFont(red), 0);
  fonts.GetItem(0).SetScheme(2);
  EXPECT_EQ(fonts.AddFont(red), 1);
  EXPECT_EQ(fonts.Count(), 2);
}

TEST(SheetList, ASheetReplacedAndTheStoreOfItsWorkbook) {
  TXlsFile file;
  file.NewFile(2);
  TWorkbook& wb = file.Workbook();
  const QUuid guid = QUuid::createUuid();
  wb.Sheets->SetSheet(1, std::make_unique<TXlChart>(wb.Globals.get(), guid));
  EXPECT_EQ(wb.GetSheetKind(1), skChart);
  EXPECT_EQ(wb.Sheets->IndexOfGuid(guid), 1);
  EXPECT_EQ(ErrorOf([&] { wb.Sheets->SetSheet(2, nullptr); }), QStringLiteral("Index out of bounds"));
  EXPECT_EQ(wb.Sheets->GetSheet(0).Cells.GetFile(), &file);
}

TEST(BiffStrings, OldTextsAndTheirBiff8Form) {
  // Length-prefixed texts: with a code page the bytes decode through it; without, BIFF8.
  EXPECT_EQ(ReadBiffLengthPrefixedString(false, Hex("02 C4 E9"), 0, 1252), QStringLiteral("\u00C4\u00E9"));
  EXPECT_EQ(ReadBiffLengthPrefixedString(true, Hex("00 02 00 41 42"), 1, 1251), QStringLiteral("AB"));
  EXPECT_EQ(ReadBiffLengthPrefixedString(true, Hex("03 00 01 41 00 42 00 43 00"), 0, 0),
            QStringLiteral("ABC"));
  // A length past the record keeps the bytes there are.
  EXPECT_EQ(ReadBiffLengthPrefixedString(false, Hex("09 41 42"), 0, 1252), QStringLiteral("AB"));
  EXPECT_EQ(ReadBiffCharacters(false, Hex("41 42 43"), 1, 1252, 2), QStringLiteral("BC"));
  EXPECT_EQ(ReadBiffCharacters(false, Hex("00 41 42"), 0, 0, 2), QStringLiteral("AB"));

  // A BIFF5 LABEL (row, column, XF, a 16-bit length, bytes) in its BIFF8 layout.
  EXPECT_EQ(ConvertBiff5StringRecord(true, Hex("01 00 02 00 0F 00 03 00 43 61 E9"), 6, 1252),
            Hex("01 00 02 00 0F 00 03 00 00 43 61 E9"));
  // A character above U+00FF makes the characters 16-bit.
  EXPECT_EQ(ConvertBiff5StringRecord(false, Hex("02 41 80"), 0, 1252), Hex("02 00 01 41 00 AC 20"));
  EXPECT_EQ(ConvertBiff5StringAt(false, Hex("AA BB 01 5A"), 1, 1252, 2), Hex("AA 01 00 00 5A"));
  EXPECT_TRUE(ConvertBiff5StringRecord(false, TBytes(), 0, 1252).empty());
}

TEST(WorkbookInterface, RangeChecksThatGiveWayToPaths) {
  struct Case {
    const char* Text;
    std::int64_t Value;
    QString Error;
  };
  const Case cases[] = {
      {"3", 3, QStringLiteral("none")},          {"9", 9, QStringLiteral("core 5")},
      {"Sheet1\\A1", 9, QStringLiteral("none")}, {"@name", 9, QStringLiteral("none")},
      {"a|b", 9, QStringLiteral("none")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf([&] {
                TExcelFile::CheckParameterRangeUnlessPath(QString::fromLatin1(c.Text), c.Value, 1, 5,
                                                          QStringLiteral("ActiveSheet"));
              }),
              c.Error)
        << c.Text;
  TXlsFile file;
  file.SetFileName(QStringLiteral("March.xls"));
  EXPECT_EQ(file.GetFileName(), QStringLiteral("March.xls"));
}

TEST(FormatRecords, Biff8FormatPayload) {
  const auto record = TFormatRecord::CreateFromBiff8(Hex("A4 00 04 00 00 30 2E 30 30"));
  EXPECT_EQ(record->Index, 164);
  EXPECT_EQ(record->FormatString, QStringLiteral("0.00"));
  EXPECT_NE(ErrorOf([] { TFormatRecord::CreateFromBiff8(Hex("A4")); }), QStringLiteral("none"));
}

TEST(SheetColumns, TheStandardWidthStandsForTheDefaultOne) {
  struct Case {
    bool Allowed;
    std::int32_t Standard, Default;
    bool Uses;
    std::int32_t Width;
  };
  const Case cases[] = {
      {true, 3000, 8, true, 3000},   {true, 3000, -1, true, 3000}, {true, 3000, 10, false, 2925},
      {false, 3000, 8, false, 2340}, {true, -1, 8, false, 2340},
  };
  for (const Case& c : cases) {
    TColInfoList list(nullptr, c.Allowed);
    list.StandardWidth = c.Standard;
    list.DefaultWidth = c.Default;
    EXPECT_EQ(list.UsesStandardWidth(), c.Uses) << c.Standard << " " << c.Default;
    EXPECT_EQ(list.DefaultColWidth(), c.Width) << c.Standard << " " << c.Default;
  }
}

TEST(WorkbookInterface, VirtualCellEventsCallTheirHandlersAndEveryOpenEndsReading) {
  TXlsFile file;
  // Without handlers nothing happens.
  TVirtualCellStartReadingEventArgs start;
  TVirtualCellReadEventArgs read;
  TVirtualCellEndReadingEventArgs end;
  file.OnVirtualCellStartReading(start);
  file.OnVirtualCellRead(read);
  file.OnVirtualCellEndReading(end);

  int started = 0, cells = 0, ended = 0;
  file.VirtualCellStartReadingEventHandler = [&](TExcelFile& sender, TVirtualCellStartReadingEventArgs& args) {
    EXPECT_EQ(&sender, &file);
    ++started;
    args.NextSheet = 2;
  };
  file.VirtualCellReadEventHandler = [&](TExcelFile&, TVirtualCellReadEventArgs& args) { cells += args.Row; };
  file.VirtualCellEndReadingEventHandler = [&](TExcelFile&, TVirtualCellEndReadingEventArgs&) { ++ended; };
  file.OnVirtualCellStartReading(start);
  EXPECT_EQ(start.NextSheet, 2);
  read.Row = 7;
  file.OnVirtualCellRead(read);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(cells, 7);
  EXPECT_EQ(ended, 0);
  const QByteArray bytes = ReadTestData(QStringLiteral("excel/readers/data/biff/biff-statement.xls"));
  TMemoryStream stream;
  stream.Write(bytes.constData(), bytes.size());
  stream.SetPosition(0);
  file.OpenStream(stream);
  EXPECT_EQ(ended, 1);
}

TEST(WorkbookInterface, DocumentPropertiesKeepWhatIsSetByName) {
  TXlsFile file;
  EXPECT_EQ(file.DocumentProperties().GetProperty(QStringLiteral("Title")), QString());
  file.DocumentProperties().SetProperty(QStringLiteral("Title"), QStringLiteral("March"));
  EXPECT_EQ(file.DocumentProperties().GetProperty(QStringLiteral("TITLE")), QStringLiteral("March"));
}

TEST(SheetList, ACopyOfTheSettingsOnlyHasNoCellsOrColumnBlocks) {
  TXlsFile file;
  file.NewFile(1);
  TSheet& sheet = file.Workbook().Sheets->GetSheet(0);
  sheet.ColInfo.DefaultWidth = 12;
  sheet.ColInfo.StandardWidth = 3000;
  sheet.SetColFormat(2, 0, false);
  sheet.SetShowsZeroValues(false);
  sheet.SetupRecord = Hex("01 02 03");
  sheet.Cells.AddRecord(TCell::Make(0, 0, new TNumberRecord(1.5)), 0);
  ASSERT_GT(sheet.ColInfo.Count(), 0);
  const std::unique_ptr<TSheet> copy = sheet.CopySettingsTo(nullptr);
  EXPECT_EQ(copy->Kind(), sheet.Kind());
  EXPECT_NE(copy->SheetGuid, sheet.SheetGuid);
  EXPECT_EQ(copy->ColInfo.Count(), 0);
  EXPECT_EQ(copy->ColInfo.DefaultWidth, 12);
  EXPECT_EQ(copy->ColInfo.StandardWidth, 3000);
  EXPECT_EQ(copy->Cells.RowCount(), 0);
  EXPECT_FALSE(copy->ShowsZeroValues());
  EXPECT_EQ(copy->SetupRecord, sheet.SetupRecord);
  ASSERT_TRUE(copy->Bof);
  // The whole copy has them.
  const std::unique_ptr<TSheet> whole = sheet.Clone(nullptr);
  EXPECT_EQ(whole->Cells.RowCount(), 1);
  EXPECT_GT(whole->ColInfo.Count(), 0);
}

TEST(SheetColumns, OutlineLevelsInTheOptionBits) {
  TColInfo block(0, 3, 2340, 15, 0x0001, true);
  EXPECT_EQ(block.OutlineLevel(), 0);
  block.SetOutlineLevel(5);
  EXPECT_EQ(block.OutlineLevel(), 5);
  EXPECT_EQ(block.Options, 0x0501);  // the hidden bit stays
  block.SetOutlineLevel(9);          // only three bits
  EXPECT_EQ(block.OutlineLevel(), 1);
}

TEST(XFRecords, SpecialLayouts) {
  struct Case {
    std::int32_t Horizontal, Vertical;
    bool Wrap;
    std::uint8_t Rotation;
    bool Special;
  };
  const Case cases[] = {{0, 2, false, 0, false}, {3, 2, false, 0, true},  {0, 2, true, 0, true},
                        {5, 2, false, 0, true},  {7, 2, false, 0, true},  {0, 3, false, 0, true},
                        {0, 4, false, 0, true},  {0, 2, false, 255, true}, {2, 1, false, 90, false}};
  for (const Case& c : cases) {
    TXFRecord xf;
    xf.HorizontalAlignment = c.Horizontal;
    xf.VerticalAlignment = c.Vertical;
    xf.WrapText = c.Wrap;
    xf.Rotation = c.Rotation;
    EXPECT_EQ(xf.HasSpecialLayout(3), c.Special) << c.Horizontal << " " << c.Vertical << " " << int(c.Rotation);
  }
}

}  // namespace
}  // namespace xls

namespace xls {
namespace {

// A recalculation made pending leaves every sheet's conditional formats to be evaluated again,
// since the values they test may change.
TEST(WorkbookInterface, APendingRecalculationMarksTheConditionalFormatsOfEverySheet) {
  TXlsFile file;
  file.NewFile(3);
  for (std::int32_t i = 0; i < 3; ++i) file.Workbook().Sheets->GetSheet(i).ConditionalFormatsDirty = false;
  file.SetRecalcPending(true);
  for (std::int32_t i = 0; i < 3; ++i) EXPECT_TRUE(file.Workbook().Sheets->GetSheet(i).ConditionalFormatsDirty) << i;
}

// An XLSX workbook's reference table has a place for every sheet of its directory.
TEST(WorkbookInterface, TheReferenceTableOfAnXlsxWorkbookCoversItsSheets) {
  const QByteArray bytes = ReadTestData(QStringLiteral("excel/readers/data/active-second-sheet.xlsx"));
  TMemoryStream stream;
  stream.Write(bytes.constData(), bytes.size());
  stream.SetPosition(0);
  TXlsFile file;
  file.OpenStream(stream);
  EXPECT_EQ(file.GetReferenceInfo().LocalSheetCount, file.GetSheetCount());
  EXPECT_TRUE(file.GetFunctionCache().Functions.isEmpty());
}

}  // namespace
}  // namespace xls
