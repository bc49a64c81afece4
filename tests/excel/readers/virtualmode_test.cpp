// Virtual mode: every cell a load would store goes to the read handler instead, sheet by
// sheet, and the handlers choose which sheets are read.

#include "excel/model/sheet.h"
#include "excel/model/workbook.h"
#include "excel/model/xlsfile.h"

#include "tests/excel/readers/readertestutil.h"
#include "tests/excel/readers/sheetexport.h"

#include <gtest/gtest.h>

#include <vector>

namespace xls {
namespace {

using testing::ErrorOf;
using testing::FixtureStream;

struct TSeenCell {
  std::int32_t Sheet, Row, Col, XF;
  QString Value;
  bool operator==(const TSeenCell&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TSeenCell& c) {
  return out << c.Sheet << "!" << c.Row << "," << c.Col << " xf " << c.XF << " " << c.Value.toStdString();
}

// The cells a plain open stores, sheet by sheet and row by row.
std::vector<TSeenCell> StoredCells(const TXlsFile& file) {
  std::vector<TSeenCell> cells;
  for (std::int32_t sheet = 1; sheet <= file.GetSheetListCount(); ++sheet) {
    const std::int32_t rows = file.Workbook().Sheets->GetSheet(sheet - 1).Cells.RowCount();
    for (std::int32_t row = 1; row <= rows; ++row)
      for (std::int32_t i = 1; i <= file.ColCountInRow(sheet, row); ++i) {
        std::int32_t xf = 0;
        const TCellValue value = file.GetCellValueIndexed(sheet, row, i, xf);
        cells.push_back({sheet, row, file.ColFromIndex(sheet, row, i), xf, value.ToString()});
      }
  }
  return cells;
}

// Opens the fixture in virtual mode; start picks the first sheet (negative: left alone), and
// stopAt ends the reading at that many cells (0: never).
std::vector<TSeenCell> VirtualCells(TXlsFile& file, const QString& fixture, int start = -1, int stopAt = 0) {
  std::vector<TSeenCell> cells;
  file.VirtualMode = true;
  if (start >= 0)
    file.VirtualCellStartReadingEventHandler = [start](TExcelFile&, TVirtualCellStartReadingEventArgs& args) {
      args.NextSheet = start;
    };
  file.VirtualCellReadEventHandler = [&cells, stopAt](TExcelFile&, TVirtualCellReadEventArgs& args) {
    cells.push_back({args.Sheet, args.Row, args.Col, args.XF, args.Value.ToString()});
    if (stopAt > 0 && static_cast<int>(cells.size()) == stopAt) args.NextSheet = 0;
  };
  file.OpenStream(*FixtureStream(fixture));
  return cells;
}

std::int32_t StoredRows(const TXlsFile& file) {
  std::int32_t rows = 0;
  for (std::int32_t i = 0; i < file.GetSheetListCount(); ++i) rows += file.Workbook().Sheets->GetSheet(i).Cells.RowCount();
  return rows;
}

TEST(VirtualMode, EveryCellGoesToTheHandlerAndNoneIsStored) {
  for (const char* fixture : {"biff/biff-statement.xls", "old/statement-biff7.xls", "old/b2-statement.xls",
                              "statement.xlsx", "active-second-sheet.xlsx", "pxl/two-sheets.pxl"}) {
    SCOPED_TRACE(fixture);
    const QString name = QString::fromLatin1(fixture);
    const auto plain = testing::OpenedFixture(name);
    const std::vector<TSeenCell> stored = StoredCells(*plain);
    ASSERT_FALSE(stored.empty());
    TXlsFile file;
    QStringList names;
    file.VirtualCellStartReadingEventHandler = [&names](TExcelFile&, TVirtualCellStartReadingEventArgs& args) {
      names = args.SheetNames;
    };
    EXPECT_EQ(VirtualCells(file, name), stored);
    // The workbook keeps its sheets, names and formats, without cells.
    EXPECT_EQ(file.GetSheetCount(), plain->GetSheetCount());
    EXPECT_EQ(file.GetSheetListCount(), plain->GetSheetListCount());
    EXPECT_EQ(names.size(), plain->GetSheetCount());
    EXPECT_EQ(StoredRows(file), 0);
    EXPECT_EQ(file.GetActiveSheet(), plain->GetActiveSheet());
  }
}

TEST(VirtualMode, TheHandlersChooseTheSheets) {
  for (const char* fixture : {"biff/biff-statement.xls", "active-second-sheet.xlsx"}) {
    SCOPED_TRACE(fixture);
    const QString name = QString::fromLatin1(fixture);
    const std::vector<TSeenCell> stored = StoredCells(*testing::OpenedFixture(name));
    std::vector<TSeenCell> second;
    for (const TSeenCell& c : stored)
      if (c.Sheet == 2) second.push_back(c);
    ASSERT_FALSE(second.empty());
    {
      // The start event names the second sheet: the first is passed over.
      TXlsFile file;
      EXPECT_EQ(VirtualCells(file, name, 2), second);
      EXPECT_EQ(file.GetSheetListCount(), 2);
    }
    {
      // No sheet at all.
      TXlsFile file;
      EXPECT_TRUE(VirtualCells(file, name, 0).empty());
      EXPECT_EQ(file.GetSheetListCount(), 2);
    }
    {
      // A cell ends the reading.
      TXlsFile file;
      EXPECT_EQ(VirtualCells(file, name, -1, 1), std::vector<TSeenCell>{stored.front()});
      EXPECT_EQ(file.GetSheetListCount(), 2);
    }
    {
      // A sheet read already cannot be asked for again.
      TXlsFile file;
      file.VirtualMode = true;
      file.VirtualCellReadEventHandler = [](TExcelFile&, TVirtualCellReadEventArgs& args) {
        if (args.Sheet == 2) args.NextSheet = 1;
      };
      const QString first = testing::OpenedFixture(name)->GetSheetName(1);
      EXPECT_EQ(ErrorOf([&] { file.OpenStream(*FixtureStream(name)); }),
                QStringLiteral("Sheet \"%1\" has already been processed and can't be read again.").arg(first));
    }
  }
}

// The texts of a load in virtual mode live only as long as the load. One that fails part-way,
// with text cells of the failing sheet already filed, leaves no cell behind that could refer
// to them; a sanitizer build sees any that does.
TEST(VirtualMode, ALoadThatFailsKeepsNoTextCells) {
  struct TCase {
    const char* Fixture;
    const char* Error;
  };
  const TCase cases[] = {
      {"biff/labelsst-outside-after-texts.xls", "Error reading Excel records. File invalid"},
      {"old/b5-cut-inside-record.xls", "End of stream reached with 8 bytes left to read"},
      {"old/b2-cut-inside-record.xls", "End of stream reached with 16 bytes left to read"},
      {"texts-then-truncated.xlsx", "Reached the end of the xml file."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Fixture);
    TXlsFile file;
    std::vector<TSeenCell> seen;
    file.VirtualMode = true;
    file.VirtualCellReadEventHandler = [&seen](TExcelFile&, TVirtualCellReadEventArgs& args) {
      seen.push_back({args.Sheet, args.Row, args.Col, args.XF, args.Value.ToString()});
    };
    EXPECT_EQ(ErrorOf([&] { file.OpenStream(*FixtureStream(QString::fromLatin1(c.Fixture))); }),
              QString::fromLatin1(c.Error));
    EXPECT_EQ(StoredRows(file), 0);
    // The sheets read whole went to the handler with their texts.
    for (const TSeenCell& cell : seen) EXPECT_FALSE(cell.Value.isEmpty()) << cell;
  }
}

// Handlers that leave by an exception of their own in the middle of a sheet: the rest of that
// sheet's cells, texts among them, are still filed, and must not outlive the load's texts.
TEST(VirtualMode, AHandlerThatThrowsLeavesNoTextCells) {
  struct THandlerStop {};
  for (const char* fixture : {"biff/biff-statement.xls", "old/statement-biff7.xls", "old/b2-statement.xls",
                              "statement.xlsx", "active-second-sheet.xlsx", "pxl/two-sheets.pxl"}) {
    SCOPED_TRACE(fixture);
    TXlsFile file;
    file.VirtualMode = true;
    int seen = 0;
    file.VirtualCellReadEventHandler = [&seen](TExcelFile&, TVirtualCellReadEventArgs&) {
      if (++seen == 2) throw THandlerStop();
    };
    bool stopped = false;
    try {
      file.OpenStream(*FixtureStream(QString::fromLatin1(fixture)));
    } catch (const THandlerStop&) {
      stopped = true;
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(StoredRows(file), 0);
  }
}

// A new workbook's template is the workbook's own: none of it goes to the handlers.
TEST(VirtualMode, ANewWorkbookKeepsItsTemplate) {
  TXlsFile file;
  file.VirtualMode = true;
  int started = 0;
  file.VirtualCellStartReadingEventHandler = [&started](TExcelFile&, TVirtualCellStartReadingEventArgs&) {
    ++started;
  };
  file.NewFile(2);
  EXPECT_EQ(started, 0);
  EXPECT_EQ(file.GetSheetCount(), 2);
}

}  // namespace
}  // namespace xls
