// New workbooks made from the built-in template, empty sheets inserted from it, and the merge
// of a second workbook's globals and sheets into a new one.

#include "excel/model/cellrecords.h"
#include "excel/model/engineerrors.h"
#include "excel/model/sheet.h"
#include "excel/model/sst.h"
#include "excel/model/templates.h"
#include "excel/model/workbook.h"
#include "excel/model/xlsfile.h"

#include <gtest/gtest.h>

#include <QUuid>
#include <functional>

#include "tests/support/qstringprinter.h"

namespace xls {
namespace {

// What an action left behind: the defaults mean that it returned without a core error.
struct TFailure {
  int core = -1;  // core error number, -1 for none
  QString message;
};

// Runs the action and turns a core exception into its number and message. Other exception types
// pass through and fail the calling test, so they can't be taken for the expected error.
TFailure FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EEngineCoreException& e) {
    return {e.ErrorNumber, e.Message()};
  }
  return {};
}

// Sheet numbers of TXlsFile start at 1, while the Sheets list inside the workbook starts at 0; the
// tests below use both.
QStringList SheetNames(const TXlsFile& file) {
  QStringList names;
  for (int i = 1; i <= file.GetSheetCount(); ++i) names << file.GetSheetName(i);
  return names;
}

// Copies the bytes, so the result stays valid after the stream is gone.
QByteArray BytesOf(const TMemoryStream& s) {
  return QByteArray(reinterpret_cast<const char*>(s.Memory()), static_cast<qsizetype>(s.Length()));
}

// Exports the active sheet as comma-separated UTF-8 text. Callers that want another sheet must
// call SetActiveSheet first. The expected texts begin with the UTF-8 byte order mark EF BB BF.
QByteArray ActiveSheetText(TXlsFile& file) {
  TMemoryStream out;
  file.SaveToStream(out, ffText, u',', kCodePageUtf8);
  return BytesOf(out);
}

// A loaded workbook with the named sheets and nothing else, as a loader would leave it.
void FillByHand(TXlsFile& file, const QStringList& names) {
  TWorkbook& wb = file.Workbook();
  wb.Clear();
  for (const QString& name : names) {
    // The id is the count before the addition plus one, so the sheets get 1, 2, 3 and so on. The
    // directory entry and the sheet object are added in the same pass, which keeps the two lists
    // in the same order.
    wb.Globals->AddBoundSheet(static_cast<std::uint32_t>(wb.Globals->SheetCount() + 1),
                              TBoundSheetRecord::CreateFromValues(0, name, 0));
    wb.Sheets->Add(std::make_unique<TWorkSheet>(wb.Globals.get(), QUuid::createUuid()));
    wb.Sheets->Last()->AfterLoad();
  }
  // The defaults and the end-of-load step come after the sheets are in place, and the active sheet
  // is settled last, when there are sheets to choose from.
  wb.Globals->EnsureDefaults(true);
  wb.EndOfLoad();
  file.FixActiveSheet();
}

TEST(NewWorkbook, SheetCountOutsideTheRangeIsCoreError5) {
  // 0 and 65532 lie one step outside the two ends of the range, and -1 stands for negative counts.
  // A fresh file for each count lets the last check show that the refused call left no sheets
  // behind.
  for (int count : {0, 65532, -1}) {
    TXlsFile file;
    const TFailure f = FailureOf([&] { file.NewFile(count); });
    EXPECT_EQ(f.core, 5) << count;
    EXPECT_EQ(f.message,
              QStringLiteral("Invalid value for parameter \"SheetCount\": %1 is not on the range 1 - 65531")
                  .arg(count));
    EXPECT_EQ(file.GetSheetCount(), 0);
  }
}

TEST(NewWorkbook, ThreeSheetsByDefaultTheFirstActiveAndAloneSelected) {
  TXlsFile file;
  file.NewFile();
  EXPECT_EQ(SheetNames(file), (QStringList{"Sheet1", "Sheet2", "Sheet3"}));
  EXPECT_EQ(file.Workbook().Sheets->Count(), 3);
  EXPECT_EQ(file.GetActiveSheet(), 1);
  EXPECT_EQ(file.GetActiveSheetByName(), QStringLiteral("Sheet1"));
  for (int i = 0; i < 3; ++i) {
    // Selection is kept per sheet, apart from the active sheet number, so it is checked on each of
    // the three.
    EXPECT_EQ(file.Workbook().Sheets->GetSheet(i).Selected(), i == 0) << i;
    EXPECT_EQ(file.Workbook().Sheets->GetSheet(i).Kind(), skWorksheet) << i;
  }
  EXPECT_EQ(file.LoadedFileFormat(), ffXls);
  EXPECT_TRUE(file.GetFileName().isEmpty());
  // Every sheet is a sheet of its own.
  EXPECT_NE(file.Workbook().Sheets->GetSheet(1).SheetGuid, file.Workbook().Sheets->GetSheet(2).SheetGuid);
}

TEST(NewWorkbook, TheTemplateBringsItsFontsFormatsAndOneCellFormat) {
  // Pairs of format number and text. They are looked up by number, so their order here doesn't
  // matter.
  const QList<QPair<int, QString>> formats = {
      {5, QStringLiteral("#,##0\\ \"€\";\\-#,##0\\ \"€\"")},
      {6, QStringLiteral("#,##0\\ \"€\";[Red]\\-#,##0\\ \"€\"")},
      {7, QStringLiteral("#,##0.00\\ \"€\";\\-#,##0.00\\ \"€\"")},
      {8, QStringLiteral("#,##0.00\\ \"€\";[Red]\\-#,##0.00\\ \"€\"")},
      {42, QStringLiteral("_-* #,##0\\ \"€\"_-;\\-* #,##0\\ \"€\"_-;_-* \"-\"\\ \"€\"_-;_-@_-")},
      {41, QStringLiteral("_-* #,##0\\ _€_-;\\-* #,##0\\ _€_-;_-* \"-\"\\ _€_-;_-@_-")},
      {44, QStringLiteral("_-* #,##0.00\\ \"€\"_-;\\-* #,##0.00\\ \"€\"_-;_-* \"-\"??\\ \"€\"_-;_-@_-")},
      {43, QStringLiteral("_-* #,##0.00\\ _€_-;\\-* #,##0.00\\ _€_-;_-* \"-\"??\\ _€_-;_-@_-")},
  };
  // Versions outside the generations take the same template.
  for (int version : {0, 6, -1}) {
    // Names the version in failure messages, since the same checks run three times.
    SCOPED_TRACE(version);
    TXlsFile file;
    file.NewFile(1, version);
    const TWorkbookGlobals& g = *file.Workbook().Globals;
    ASSERT_EQ(g.Fonts.Count(), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(g.Fonts.GetItem(i).Name, QStringLiteral("Arial"));
      EXPECT_EQ(g.Fonts.GetItem(i).Height, 200);
    }
    EXPECT_EQ(g.Formats.Count(), 8);
    // Together with the count of 8 this shows that the template holds these formats and no others.
    for (const auto& [index, text] : formats) EXPECT_EQ(g.Formats.GetFormatString(index), text) << index;
    EXPECT_EQ(g.Dates1904, 0);
    EXPECT_FALSE(file.GetDates1904());
    // The template's twenty style XFs and one for each of the fourteen hidden outline styles
    // it names none of.
    EXPECT_EQ(g.StyleXFs.Count(), 20 + 14);
    ASSERT_EQ(g.CellXFs.Count(), 1);
    // The one cell format hangs on style XF 0 and uses format 0. Cells in the tests below that
    // pass XF 0 get this format.
    EXPECT_EQ(g.CellXFs.GetItem(0).Parent, 0);
    EXPECT_EQ(g.CellXFs.GetItem(0).FormatIndex, 0);
    EXPECT_EQ(g.StyleXFs.GetItem(15).FormatIndex, 43);
    EXPECT_EQ(SheetNames(file), QStringList{"Sheet1"});
    EXPECT_EQ(file.GetExcelVersion(), v2003);
  }
}

// The later generations have templates of their own: a workbook made from one says its
// generation, so sheets added to it come from the same template, and has that generation's
// body and heading fonts.
TEST(NewWorkbook, EachGenerationHasItsOwnTemplate) {
  struct Case {
    int Version;
    const char* Heading;
  };
  // The heading font is what tells the groups apart here: Cambria for the first two versions,
  // Calibri Light for the last three.
  const Case cases[] = {{v2007, "Cambria"},
                        {v2010, "Cambria"},
                        {v2013, "Calibri Light"},
                        {v2016, "Calibri Light"},
                        {v2019, "Calibri Light"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Version);
    TXlsFile file;
    file.NewFile(2, c.Version);
    EXPECT_EQ(file.GetExcelVersion(), c.Version);
    EXPECT_EQ(SheetNames(file), (QStringList{"Sheet1", "Sheet2"}));
    const TWorkbookGlobals& g = *file.Workbook().Globals;
    // Four body fonts at index 0 to 3 are followed by three larger ones at 4 to 6, with heights
    // falling from 360 to 260.
    ASSERT_EQ(g.Fonts.Count(), 7);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(g.Fonts.GetItem(i).Name, QStringLiteral("Calibri"));
      EXPECT_EQ(g.Fonts.GetItem(i).Height, 220);
    }
    EXPECT_EQ(g.Fonts.GetItem(4).Name, QString::fromLatin1(c.Heading));
    EXPECT_EQ(g.Fonts.GetItem(4).Height, 360);
    EXPECT_EQ(g.Fonts.GetItem(5).Height, 300);
    EXPECT_EQ(g.Fonts.GetItem(6).Height, 260);
    // The cell formats and styles are those of the 2003 template.
    EXPECT_EQ(g.StyleXFs.Count(), 20 + 14);
    EXPECT_EQ(g.CellXFs.Count(), 1);
    EXPECT_EQ(g.Formats.Count(), 8);
    // Source sheet 0 means an empty sheet from the template and not a copy. Position 3 is one past
    // the two sheets, so the new one goes to the end. The version must survive this, because it
    // decides which template later sheets come from.
    file.InsertAndCopySheets(0, 3, 1);
    EXPECT_EQ(file.GetExcelVersion(), c.Version);
    EXPECT_EQ(file.GetSheetCount(), 3);
  }
}

TEST(NewWorkbook, TheTemplateArchiveHoldsTheWorkbookForEveryGeneration) {
  // Numbers outside the known versions must still yield a workbook and not an empty stream.
  for (int version : {0, 1, 5, 6, -1}) {
    std::unique_ptr<TMemoryStream> xls = LoadTemplateWorkbook(version);
    ASSERT_GT(xls->Size(), 512);
    // The stream is handed over rewound, so a reader can start at once without seeking.
    EXPECT_EQ(xls->Position(), 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(xls->Memory()), 8),
              QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  }
}

TEST(NewWorkbook, ExportsAsAnEmptySheet) {
  TXlsFile file;
  file.NewFile(3);
  EXPECT_EQ(file.GetRowCount(), 0);
  // A sheet without rows exports as the byte order mark alone, with no line end after it.
  EXPECT_EQ(ActiveSheetText(file), QByteArray("\xEF\xBB\xBF"));
}

TEST(InsertSheets, NamesTakeTheNextFreeNumber) {
  struct TCase {
    QStringList before;
    int insertBefore;
    int count;
    QStringList after;
  };
  // Numbering starts at the sheet count plus one and skips names in use. With Data and Sheet3 the
  // count gives 3, which is taken, so the new sheet is Sheet4, though Sheet1 and Sheet2 are free.
  // The third case shows that the comparison ignores case: sheet3 blocks Sheet3.
  const TCase cases[] = {
      {{"Data", "Sheet3"}, 3, 1, {"Data", "Sheet3", "Sheet4"}},
      {{"Data"}, 2, 1, {"Data", "Sheet2"}},
      {{"Data", "sheet3"}, 1, 2, {"Sheet4", "Sheet5", "Data", "sheet3"}},
      {{"Sheet1", "Sheet2"}, 2, 3, {"Sheet1", "Sheet3", "Sheet4", "Sheet5", "Sheet2"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.before.join(u',').toStdString());
    TXlsFile file;
    FillByHand(file, c.before);
    file.InsertAndCopySheets(0, c.insertBefore, c.count);
    EXPECT_EQ(SheetNames(file), c.after);
    EXPECT_EQ(file.Workbook().Sheets->Count(), c.after.size());
    // The directory finds every sheet at its new place.
    for (int i = 0; i < c.after.size(); ++i) EXPECT_EQ(file.GetSheetIndex(c.after[i]), i + 1);
    // Sheet number 1 is active even in the third case, where two new sheets went in front of Data.
    EXPECT_EQ(file.GetActiveSheet(), 1);
    EXPECT_TRUE(file.GetRecalcPending());
  }
}

TEST(InsertSheets, RangeChecksOfTheArguments) {
  struct TCase {
    int copyFrom, insertBefore, count;
    const char* message;
  };
  // The limits follow from the two sheets in the file: the source may be 0 to 2, the destination 1
  // to 3 because one past the end appends, and the count at most 65531 - 2 = 65529.
  const TCase cases[] = {
      {-1, 1, 1, "Invalid value for parameter \"SheetFrom\": -1 is not on the range 0 - 2"},
      {3, 1, 1, "Invalid value for parameter \"SheetFrom\": 3 is not on the range 0 - 2"},
      {0, 0, 1, "Invalid value for parameter \"SheetDest\": 0 is not on the range 1 - 3"},
      {0, 4, 1, "Invalid value for parameter \"SheetDest\": 4 is not on the range 1 - 3"},
      {0, 1, 0, "Invalid value for parameter \"SheetCount\": 0 is not on the range 1 - 65529"},
      {0, 1, 65530, "Invalid value for parameter \"SheetCount\": 65530 is not on the range 1 - 65529"},
  };
  TXlsFile file;
  file.NewFile(2);
  // Cleared first, so that the check after the loop can show that refused calls don't ask for a
  // recalculation.
  file.SetRecalcPending(false);
  for (const TCase& c : cases) {
    const TFailure f = FailureOf([&] { file.InsertAndCopySheets(c.copyFrom, c.insertBefore, c.count); });
    EXPECT_EQ(f.core, 5) << c.message;
    EXPECT_EQ(f.message, QString::fromUtf8(c.message));
  }
  EXPECT_EQ(SheetNames(file), (QStringList{"Sheet1", "Sheet2"}));
  EXPECT_FALSE(file.GetRecalcPending());

  TXlsFile empty;
  // A file without any sheets is refused with error 2 and not with the range error 5.
  EXPECT_EQ(FailureOf([&] { empty.InsertAndCopySheets(0, 1, 1); }).core, 2);
}

TEST(InsertSheets, AFullWorkbookTakesNoMoreSheets) {
  TXlsFile file;
  // One sheet short of the maximum of 65531, so the allowed count is exactly 1 and a request for 2
  // must fail.
  file.NewFile(65530);
  ASSERT_EQ(file.GetSheetCount(), 65530);
  TFailure f = FailureOf([&] { file.InsertAndCopySheets(0, 1, 2); });
  EXPECT_EQ(f.core, 5);
  EXPECT_EQ(f.message,
            QStringLiteral("Invalid value for parameter \"SheetCount\": 2 is not on the range 1 - 1"));
  // Position 65531 is one past the last sheet, so this appends. The names checked below show that
  // numbering holds up to the limit.
  file.InsertAndCopySheets(0, 65531, 1);
  EXPECT_EQ(file.GetSheetCount(), kMaxSheetCount);
  EXPECT_EQ(file.Workbook().Sheets->Count(), kMaxSheetCount);
  EXPECT_EQ(file.GetSheetName(65530), QStringLiteral("Sheet65530"));
  EXPECT_EQ(file.GetSheetName(65531), QStringLiteral("Sheet65531"));
  f = FailureOf([&] { file.InsertAndCopySheets(0, 1, 1); });
  // With no room left the range would run from 1 to 0, so a different error, 6, reports that
  // nothing can be added.
  EXPECT_EQ(f.core, 6);
  EXPECT_EQ(
      f.message,
      QStringLiteral("Invalid value for parameter \"SheetCount\": 1 There are no elements in the list."));
  // Beyond the TABID record's room the sheet ids are dropped rather than kept wrong.
  EXPECT_TRUE(file.Workbook().Globals->BoundSheets.SheetIds().empty());
}

TEST(InsertSheets, SheetIdsFollowWhileTheyFit) {
  TXlsFile file;
  file.NewFile(1);
  file.InsertAndCopySheets(0, 1, 2);
  // The ids go with the sheets and not with their positions: the two new sheets take the next ids
  // 2 and 3 and stand in front of the old sheet, which keeps 1.
  EXPECT_EQ(file.Workbook().Globals->BoundSheets.SheetIds(), (std::vector<std::uint32_t>{2, 3, 1}));
}

TEST(InsertSheets, ACopyOfASheetKeepsItsCellsAndSharesItsTexts) {
  TXlsFile file;
  file.NewFile(1);
  TWorkbook& wb = file.Workbook();
  TSheet& first = wb.Sheets->GetSheet(0);
  // AddString leaves the entry with one reference, which stands for the cell added on the next
  // line.
  TSSTEntry* text = wb.Globals->Sst.AddString(QStringLiteral("Opening balance"));
  // Make takes the column, the XF number and the value; the row is the second argument of
  // AddRecord. Both count from 0.
  first.Cells.AddRecord(TCell::Make(0, 0, text), 0);
  first.Cells.AddRecord(TCell::Make(1, 0, new TNumberRecord(12.5)), 0);
  // A blank in row index 3, with rows 1 and 2 left empty, makes the sheet four rows long though it
  // has values only in the first.
  first.Cells.AddRecord(TCell::MakeBlank(0, 0), 3);
  first.ColInfo.AddColInfoRecord(1, 1, 4000, 0, 1);
  wb.NormalizeAllRows();

  file.InsertAndCopySheets(1, 2, 2);
  EXPECT_EQ(SheetNames(file), (QStringList{"Sheet1", "Sheet2", "Sheet3"}));
  // One reference for the first sheet's cell and one for each of the two copies. The text itself
  // is shared and not duplicated.
  EXPECT_EQ(text->Refs, 3);
  for (int sheet : {2, 3}) {
    const TSheet& copy = wb.Sheets->GetSheet(sheet - 1);
    EXPECT_FALSE(copy.Selected());
    EXPECT_NE(copy.SheetGuid, first.SheetGuid);
    EXPECT_EQ(copy.Cells.RowCount(), 4);
    EXPECT_TRUE(copy.IsColHidden(1));
    // The export writes the active sheet, so each copy is made active before its text is compared.
    file.SetActiveSheet(sheet);
    // The formatted blank of row 4 is copied too, and keeps its rows in the text.
    EXPECT_EQ(ActiveSheetText(file), QByteArray("\xEF\xBB\xBF"
                                                "Opening balance,12.5\r\n,\r\n,\r\n,\r\n"));
  }
  // Clearing one copy gives back its reference, 3 - 1 = 2, and leaves the text alive for the other
  // two sheets.
  wb.Sheets->GetSheet(1).Cells.Clear();
  EXPECT_EQ(text->Refs, 2);
}

// A second workbook as a loader leaves it: two sheets, five fonts, its own formats and XFs.
struct TPocketLike {
  // Builds globals and sheets by hand but does not call EndOfLoad. A test adds its cells first and
  // then calls it on wb before the merge.
  explicit TPocketLike(TXlsFile& owner) : wb(&owner) {
    TWorkbookGlobals& g = *wb.Globals;
    for (const char* name : {"Alpha", "Beta"})
      g.AddBoundSheet(static_cast<std::uint32_t>(g.SheetCount() + 1),
                      TBoundSheetRecord::CreateFromValues(0, QString::fromLatin1(name), 0));
    for (const char* name : {"Tahoma", "Courier", "Verdana", "Times", "Symbol"}) {
      TXlFont font = TXlFont::InitDefault();
      font.Name = QString::fromLatin1(name);
      g.Fonts.Add(TFontRecord::CreateFromFont(font));
    }
    // The format is stored under number 233, which the target workbook doesn't use for it. The
    // merge therefore has to find or add it by its text.
    g.Formats.AddFormatRecord(TFormatRecord::Create(QStringLiteral("0.000"), QString(), false, 233));
    g.Patterns.EnsureStandardEntries();
    // Starts from the first standard entry and changes only pattern and colour. The index that Add
    // returns goes into the XF with format 233, so the merge has one fill that isn't a default to
    // carry over.
    TXlFillPattern red = g.Patterns.GetItem(0);
    red.Pattern = 2;
    red.FgColor = TExcelColor::FromArgb(0xFFFF0000);
    const int redFill = g.Patterns.Add(red);
    // font, Pocket Excel format number, fill
    const int xfs[][3] = {{0, 0, 0}, {1, 18, 0}, {4, 233, redFill}, {3, 3, 0}, {2, 5, 0}};
    // The five XFs name the fonts in the order 0, 1, 4, 3, 2. A merge that numbered fonts by XF
    // order would thus give wrong results.
    for (const auto& x : xfs) {
      auto xf = std::make_unique<TXFRecord>();
      xf->FontIndex = x[0];
      xf->FormatIndex = x[1];
      xf->FillIndex = x[2];
      g.CellXFs.Add(std::move(xf));
    }
    g.Window1.push_back(TWindow1Record::CreateDefault());
    // The index counts from 0, so Beta is the active sheet, which the merged file reports as sheet
    // 2.
    g.Window1[0]->SetActiveSheet(1);
    g.CodePage = 1252;
    for (int i = 0; i < 2; ++i) {
      wb.Sheets->Add(std::make_unique<TWorkSheet>(wb.Globals.get(), QUuid::createUuid()));
      wb.Sheets->Last()->AfterLoad();
    }
  }
  // A cell's XF number once the cells sit in the template workbook, after its one cell XF.
  static int Xf(int own) { return 1 + own; }
  TWorkbook wb;
};

TEST(MergePxlWorkbook, FontsFormatsAndCellsMoveIntoTheNewWorkbook) {
  TXlsFile file;
  file.NewFile(1);
  TPocketLike other(file);
  TWorkbookGlobals& src = *other.wb.Globals;
  TSSTEntry* shared = src.Sst.AddString(QStringLiteral("Rent, May"));
  TSheet& alpha = other.wb.Sheets->GetSheet(0);
  // The number 45000 is a date serial: XF 1 has format 18, and the export at the end shows it as
  // 3/15/2023.
  alpha.Cells.AddRecord(TCell::Make(0, TPocketLike::Xf(1), new TNumberRecord(45000)), 0);
  alpha.Cells.AddRecord(TCell::Make(1, TPocketLike::Xf(0), shared), 0);
  alpha.Cells.AddRecord(TCell::Make(2, TPocketLike::Xf(2), new TNumberRecord(2.5)), 0);
  alpha.ColInfo.AddColInfoRecord(3, 3, 500, 0, 1);
  TSheet& beta = other.wb.Sheets->GetSheet(1);
  // Adding an equal text again raises the reference count of the same entry, here to 2, one for
  // each cell that uses it. Without this line the count would be too low for the cell added next.
  src.Sst.AddString(QStringLiteral("Rent, May"));
  beta.Cells.AddRecord(TCell::Make(0, TPocketLike::Xf(0), shared), 2);
  beta.Cells.AddRecord(TCell::Make(1, TPocketLike::Xf(3), new TNumberRecord(1234.5)), 2);
  beta.Window2Options = 0x06B6;
  // Ends the load of the second workbook once its cells are in, as the merge expects a finished
  // workbook.
  other.wb.EndOfLoad();

  // The loader's road: as many template sheets as the file has, then the merge.
  const int templateCellXFs = file.Workbook().Globals->CellXFs.Count();
  // TPocketLike::Xf adds exactly this number to a cell's own XF number. If the template had
  // another count, the cells would point at the wrong formats.
  EXPECT_EQ(templateCellXFs, 1);
  // The new file already has one sheet, so one less than the other workbook's two is inserted
  // behind it. The merge then finds a target sheet for each source sheet.
  file.InsertAndCopySheets(0, 2, other.wb.Sheets->Count() - 1);
  file.Workbook().MergePxlWorkbook(other.wb);
  // Called after the merge, since the active sheet now comes from the other workbook.
  file.FixActiveSheet();

  const TWorkbookGlobals& g = *file.Workbook().Globals;
  EXPECT_EQ(SheetNames(file), (QStringList{"Alpha", "Beta"}));
  EXPECT_EQ(file.GetActiveSheet(), 2);
  EXPECT_EQ(g.CodePage, 1252);

  // Font 0 is replaced, the further fonts follow the template's three others.
  ASSERT_EQ(g.Fonts.Count(), 8);
  EXPECT_EQ(g.Fonts.GetItem(0).Name, QStringLiteral("Tahoma"));
  EXPECT_EQ(g.Fonts.GetItem(3).Name, QStringLiteral("Arial"));
  EXPECT_EQ(g.Fonts.GetItem(4).Name, QStringLiteral("Courier"));

  // Each XF still names its own font, through BIFF numbering without font 4, and its format
  // by text.
  ASSERT_EQ(g.CellXFs.Count(), 6);
  struct TExpect {
    int fontIndex;
    const char* font;
    int formatIndex;
    const char* format;
  };
  // Font numbers skip 4. Courier stands at position 4 of the list and is therefore number 5, and
  // Symbol at position 7 is number 8. Formats are matched by text: Pocket number 3 is #,##0.00,
  // which is number 4 here, and 5 is #,##0, which is 3. The two texts without a number here get
  // new ones, 164 and 165.
  const TExpect expected[] = {
      {0, "Tahoma", 0, ""},        {5, "Courier", 164, "m/d/yy"}, {8, "Symbol", 165, "0.000"},
      {7, "Times", 4, "#,##0.00"}, {6, "Verdana", 3, "#,##0"},
  };
  for (int i = 0; i < 5; ++i) {
    const TXFRecord& xf = g.CellXFs.GetItem(TPocketLike::Xf(i));
    EXPECT_EQ(xf.FontIndex, expected[i].fontIndex) << i;
    // Checks the font by name as well, because an index alone could be the expected number and
    // still lead to another font.
    EXPECT_EQ(g.Fonts.GetFont(xf.FontIndex).Name, QString::fromLatin1(expected[i].font)) << i;
    EXPECT_EQ(xf.FormatIndex, expected[i].formatIndex) << i;
    EXPECT_EQ(g.Formats.GetFormatString(xf.FormatIndex), QString::fromLatin1(expected[i].format)) << i;
  }
  // The template's own custom format 5 stays for cells that name it.
  EXPECT_TRUE(g.Formats.GetFormatString(5).contains(QStringLiteral("€")));
  // The fill came along: an equal entry of this workbook's list.
  const TXlFillPattern fill = g.Patterns.GetItem(g.CellXFs.GetItem(TPocketLike::Xf(2)).FillIndex);
  EXPECT_EQ(fill.Pattern, 2);

  // Cells, texts and column information moved; the other workbook keeps none of them.
  EXPECT_EQ(g.Sst.Count(), 1);
  // The entry moved over as the same object, so the pointer taken before the merge is still valid
  // and both cells' references still count.
  EXPECT_EQ(shared->Refs, 2);
  EXPECT_EQ(src.Sst.Count(), 0);
  EXPECT_EQ(src.CellXFs.Count(), 0);
  EXPECT_EQ(other.wb.Sheets->GetSheet(0).Cells.RowCount(), 0);
  const TSheet& merged = file.Workbook().Sheets->GetSheet(0);
  // The sheet must belong to the new workbook's globals. A pointer left on the other workbook
  // would dangle once that one is destroyed.
  EXPECT_EQ(merged.Globals, file.Workbook().Globals.get());
  EXPECT_TRUE(merged.IsColHidden(3));
  // Beta is active, and its cells stand in row index 2, so two empty rows come first. Both fields
  // hold the separator, as 1234.5 is shown as 1,234.50, and so both are quoted.
  EXPECT_EQ(ActiveSheetText(file), QByteArray("\xEF\xBB\xBF,\r\n,\r\n\"Rent, May\",\"1,234.50\"\r\n"));
  file.SetActiveSheet(1);
  // The date's "m/d/yy" leaves its order to a guess: it is written as the regional short date.
  EXPECT_EQ(ActiveSheetText(file), QByteArray("\xEF\xBB\xBF"
                                              "3/15/2023,\"Rent, May\",2.500\r\n"));
}

TEST(MergePxlWorkbook, SheetCellsThatAlreadyExistKeepTheirRows) {
  TXlsFile file;
  file.NewFile(1);
  TWorkbook& wb = file.Workbook();
  TSSTEntry* own = wb.Globals->Sst.AddString(QStringLiteral("kept"));
  // An entry that no cell refers to. The final count of 1 shows that the merge drops it.
  wb.Globals->Sst.AddString(QStringLiteral("unused"))->Refs = 0;
  wb.Sheets->GetSheet(0).Cells.AddRecord(TCell::Make(0, 0, own), 1);
  TPocketLike other(file);
  TSheet& alpha = other.wb.Sheets->GetSheet(0);
  // Goes to column 1 of row 1, where the target sheet already has a cell in column 0, so the merge
  // must join two rows. The text equals the target's own but is an entry of the other workbook's
  // table.
  alpha.Cells.AddRecord(TCell::Make(1, 1, other.wb.Globals->Sst.AddString(QStringLiteral("kept"))), 1);
  alpha.Cells.AddRecord(TCell::Make(0, 1, new TNumberRecord(7)), 3);
  other.wb.EndOfLoad();

  wb.MergePxlWorkbook(other.wb);
  // The row keeps its number and both cells; the text this workbook's cell uses stays alive
  // next to the equal one that came with the other workbook.
  const TSheet& sheet = wb.Sheets->GetSheet(0);
  // Row index 3 is the last one used, which makes four rows; rows 0 and 2 have no cells.
  ASSERT_EQ(sheet.Cells.RowCount(), 4);
  EXPECT_EQ(sheet.Cells.ColCountInRow(1), 2);
  std::int32_t xf = -1;
  // GetCellValue takes the row first and then the column, the reverse of the order in which the
  // cells were added above. It also writes the cell's XF number into its last argument, which
  // isn't checked here.
  EXPECT_EQ(sheet.Cells.GetCellValue(1, 0, -1, xf).ToString(), QStringLiteral("kept"));
  EXPECT_EQ(sheet.Cells.GetCellValue(1, 1, -1, xf).ToString(), QStringLiteral("kept"));
  EXPECT_EQ(sheet.Cells.GetCellValue(3, 0, -1, xf).ToString(), QStringLiteral("7"));
  EXPECT_EQ(own->Refs, 1);
  EXPECT_EQ(wb.Globals->Sst.Count(), 1);
}

TEST(MergePxlWorkbook, GlobalsWithoutFontsTakeTheOtherFontsAsTheyAre) {
  // Built without a workbook and without template fonts, so there is no font 0 to replace and no
  // offset to add.
  TWorkbookGlobals target(nullptr);
  TWorkbookGlobals source(nullptr);
  for (const char* name : {"Tahoma", "Courier"}) {
    TXlFont font = TXlFont::InitDefault();
    font.Name = QString::fromLatin1(name);
    source.Fonts.Add(TFontRecord::CreateFromFont(font));
  }
  auto xf = std::make_unique<TXFRecord>();
  xf->FontIndex = 1;
  source.CellXFs.Add(std::move(xf));
  target.TakeSheetDataFrom(source);
  ASSERT_EQ(target.CellXFs.Count(), 1);
  // With nothing in front of them the fonts keep their places, and font 1 is still Courier.
  EXPECT_EQ(target.Fonts.GetFont(target.CellXFs.GetItem(0).FontIndex).Name, QStringLiteral("Courier"));
  EXPECT_EQ(source.Fonts.Count(), 0);
}

}  // namespace
}  // namespace xls
