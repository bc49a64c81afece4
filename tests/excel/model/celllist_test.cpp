/*
 * Exercises the cell store of a worksheet from the single packed cell up to whole rows. Cells go
 * in through AddRecord, are kept sorted by column within their row, and come back through
 * GetCellValue with their format index. Rows may be sparse, and NormalizeRows decides which row
 * records are added or dropped. Text cells share counted entries in the workbook's string table,
 * so several tests follow Refs to see that moving, copying, replacing and clearing neither leak
 * nor release twice.
 */
#include "excel/model/celllist.h"
#include "excel/model/cellrecords.h"
#include "excel/model/engineerrors.h"
#include "excel/model/rtlexceptions.h"
#include "excel/model/sheet.h"
#include "excel/model/sst.h"
#include "excel/model/workbookglobals.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace xls {
namespace {

// Gives the error number of the adapter exception the action raises, or -1 when it raises nothing.
// Other exception types pass through and fail the test.
int AdapterErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EEngineXlsAdapterException& e) {
    return e.ErrorNumber;
  }
  return -1;
}

// Lists the columns in stored order without sorting them, so a row that is out of order shows.
std::vector<int> ColumnsOf(const TCellAndRowRecordList& row) {
  std::vector<int> cols;
  for (int i = 0; i < row.Count(); ++i) cols.push_back(row.GetCell(i).GetCol());
  return cols;
}

// The order of the members matters: the sheet is built with a pointer to globals, so globals has
// to be constructed before it and destroyed after it, and cells is a reference into the sheet.
struct SheetFixture : ::testing::Test {
  TWorkbookGlobals globals{nullptr};
  TWorkSheet sheet{&globals, QUuid::createUuid()};
  TCellList& cells = sheet.Cells;

  // The new record is handed over to the cell; the caller must not delete it.
  void AddNumber(int row, int col, double x) {
    cells.AddRecord(TCell::Make(col, 0, new TNumberRecord(x)), row);
  }
  double NumberAt(int row, int col) {
    // The -1 asks for a lookup by column; a value from 0 up would name a position within the row.
    int xf = 0;
    return cells.GetCellValue(row, col, -1, xf).AsNumber();
  }
};

TEST(Cell, WordsPackColumnXFAndInlineNumbers) {
  const TCell inlineCell = TCell::Make(5, 17, TRKRecord::CreateFromValue(12.34).release());
  EXPECT_TRUE(inlineCell.IsInline());
  EXPECT_EQ(inlineCell.GetCol(), 5);
  EXPECT_EQ(inlineCell.GetXF(), 17);
  EXPECT_DOUBLE_EQ(inlineCell.GetValue(nullptr).AsNumber(), 12.34);
  // Callers check ranges; the word itself keeps 14 column bits.
  EXPECT_EQ(TCell::Make(16384, 0, nullptr).GetCol(), 0);
  // A blank cell carries a format but no value, so it exists in the row and still reports HasValue
  // as false.
  EXPECT_TRUE(TCell::MakeBlank(3, 1).IsBlank());
  EXPECT_FALSE(TCell::MakeBlank(3, 1).HasValue());
  EXPECT_LE(sizeof(TCell), 16u);
}

// Numbers live in the cell itself whatever their shape: an RK word where it holds the value
// exactly, the double otherwise, and a NUMBER record handed in is freed at once.
TEST(Cell, NumbersOfEveryShapeStayInTheCellExactly) {
  const double values[] = {0.0, -80.19, 999920.81, 1.0 / 3.0, 1e300, -1e-300, 12.34, 536870912.0,
                           std::numeric_limits<double>::infinity(), -0.0, 4.9e-324};
  for (double x : values) {
    // Both ways of building the cell, from a plain double and from a record, must end in the same
    // inline form.
    for (const TCell& cell : {TCell::MakeNumber(7, 3, x), TCell::Make(7, 3, new TNumberRecord(x))}) {
      EXPECT_TRUE(cell.IsInline()) << x;
      EXPECT_EQ(cell.GetRecord(), nullptr) << x;
      EXPECT_EQ(cell.GetCol(), 7) << x;
      EXPECT_EQ(cell.GetXF(), 3) << x;
      EXPECT_TRUE(cell.HasValue()) << x;
      const double back = cell.GetValue(nullptr).AsNumber();
      // The bytes are compared because == would take -0.0 and 0.0 for the same number.
      EXPECT_EQ(std::memcmp(&back, &x, sizeof x), 0) << x;
      EXPECT_EQ(cell.InlineNumber(), back) << x;
      const TCell copy = cell.CloneFor(nullptr);
      EXPECT_EQ(copy.GetValue(nullptr).AsNumber(), back) << x;
    }
  }
  // NaN is unequal to itself, so it cannot go through the comparisons in the loop.
  const TCell nan = TCell::MakeNumber(0, 0, std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(std::isnan(nan.GetValue(nullptr).AsNumber()));
}

TEST_F(SheetFixture, NumberCellsKeepTheirValuesThroughTheRowStore) {
  const double values[] = {-80.19, 1.0 / 3.0, 43466.0, 1e-7, -238.57};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) {
      // Even columns are given as plain numbers and odd ones as records, so both kinds sit side by
      // side in each row.
      if (c % 2 == 0)
        cells.AddRecord(TCell::MakeNumber(c, 0, values[c] * (r + 1)), r);
      else
        AddNumber(r, c, values[c] * (r + 1));
    }
  TWorkSheet copy{&globals, QUuid::createUuid()};
  copy.Cells.CopyRowsFrom(cells);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) {
      EXPECT_EQ(NumberAt(r, c), values[c] * (r + 1)) << r << "," << c;
      int xf = 0;
      EXPECT_EQ(copy.Cells.GetCellValue(r, c, -1, xf).AsNumber(), values[c] * (r + 1)) << r << "," << c;
    }
}

TEST(Cell, RKWordsRoundTripTheNumbersTheyHold) {
  for (double x : {0.0, 1.0, -1.0, 12.34, -0.01, 536870911.0, -536870912.0, 1e300, 43861.0, 0.5}) {
    std::uint32_t rk = 0;
    // Numbers that do not fit are skipped here. An RK word holds the top 30 bits of a double or a
    // signed 30-bit integer, either one optionally divided by 100: 12.34 fits as 1234 / 100, while
    // 1/3 fits neither way.
    if (DoubleToRK(x, rk)) { EXPECT_EQ(RKToDouble(rk), x) << x; }
  }
  EXPECT_TRUE(CanBeRK(12.34));
  EXPECT_TRUE(CanBeRK(45658));
  EXPECT_FALSE(CanBeRK(1.0 / 3.0));
}

// On a miss the index is where the column would have to be inserted to keep the row sorted. With
// columns 1, 4 and 9, column 7 gives 2, and column 20 gives 3, the end of the row.
TEST(CellRow, FindProbesTheColumnsOwnIndexFirst) {
  TCellAndRowRecordList row;
  int index = -1;
  EXPECT_FALSE(row.Find(4, index));
  EXPECT_EQ(index, 0);
  for (int c : {1, 4, 9}) row.AddOrReplace(TCell::MakeBlank(c, 0));
  EXPECT_FALSE(row.Find(7, index));
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(row.Find(4, index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(row.Find(20, index));
  EXPECT_EQ(index, 3);
}

// Column 3 is written twice, with the values 1 and 3, so seven additions leave six cells and the
// later value stays.
TEST_F(SheetFixture, CellsArrivingInAnyOrderEndSortedAndTheLaterOneWins) {
  const int cols[] = {9, 3, 7, 3, 0, 16383, 5};
  for (int i = 0; i < 7; ++i) AddNumber(0, cols[i], i);
  ASSERT_NE(cells.RowAt(0), nullptr);
  EXPECT_EQ(ColumnsOf(*cells.RowAt(0)), (std::vector<int>{0, 3, 5, 7, 9, 16383}));
  EXPECT_EQ(NumberAt(0, 3), 3);
  EXPECT_EQ(NumberAt(0, 16383), 5);
}

TEST_F(SheetFixture, AWideRowFilledRightToLeftStaysCheap) {
  // n log n: a quadratic insert would shift 134 million cells here.
  for (int c = MaxColIndex; c >= 0; --c) AddNumber(0, c, c);
  ASSERT_EQ(cells.ColCountInRow(0), MaxColIndex + 1);
  EXPECT_EQ(cells.RowAt(0)->GetCell(100).GetCol(), 100);
}

TEST_F(SheetFixture, RowsOutsideTheSheetAreRefused) {
  EXPECT_EQ(AdapterErrorOf([&] { AddNumber(MaxRowIndex + 1, 0, 1); }), 37);
  EXPECT_EQ(AdapterErrorOf([&] { AddNumber(-1, 0, 1); }), 37);
  EXPECT_EQ(AdapterErrorOf([&] { cells.SetRowRecord(MaxRowIndex + 1, TRowRecord::CreateForRow(255)); }), 37);
  // The refused writes must not have stretched the sheet.
  EXPECT_EQ(cells.RowCount(), 0);
  int xf = 0;
  EXPECT_EQ(AdapterErrorOf([&] { cells.GetCellValue(MaxRowIndex + 1, 0, -1, xf); }), 37);
  EXPECT_EQ(AdapterErrorOf([&] { cells.GetCellValue(0, MaxColIndex + 1, -1, xf); }), 38);
  // A cell inside the grid that was never written is no error: it reads as empty, with -1 for its
  // format.
  EXPECT_TRUE(cells.GetCellValue(5, 3, -1, xf).IsEmpty());
  EXPECT_EQ(xf, -1);
}

TEST_F(SheetFixture, ALoneCellFarDownCostsNoEntryPerRowAbove) {
  AddNumber(MaxRowIndex, MaxColIndex, 1);
  // RowCount is the last row's index plus one, not the number of rows stored; the rows between may
  // be null in RowAt.
  EXPECT_EQ(cells.RowCount(), MaxRowIndex + 1);
  EXPECT_EQ(cells.RowAt(5), nullptr);
  sheet.NormalizeRows();
  EXPECT_EQ(cells.RowCount(), MaxRowIndex + 1);
  int lastRow = 0, lastCol = 0;
  cells.GetValueExtent(lastRow, lastCol);
  EXPECT_EQ(lastRow, MaxRowIndex + 1);
  EXPECT_EQ(lastCol, MaxColIndex + 1);
}

// Rows that arrive one after another from the first, across the pool's blocks; rows dropped
// from the end and written again; an earlier row written again; a row beyond a gap.
TEST_F(SheetFixture, RowsInOrderAndAfterAGapKeepTheirOwnCells) {
  constexpr int kRows = 100000;
  for (int r = 0; r < kRows; ++r) AddNumber(r, 0, r);
  // These five rows have nothing but a default row record, so NormalizeRows drops them and the
  // count falls back to kRows. The rows added next reuse indexes that were just dropped.
  for (int r = kRows; r < kRows + 5; ++r) cells.SetRowRecord(r, TRowRecord::CreateForRow(255));
  sheet.NormalizeRows();
  EXPECT_EQ(cells.RowCount(), kRows);
  for (int r = kRows; r < kRows + 3; ++r) AddNumber(r, 1, -r);
  AddNumber(7, 2, 0.5);
  // Returns nothing, as the ASSERT macros require. A fatal failure inside leaves the lambda but
  // not the test.
  const auto check = [&](int rowCount) {
    ASSERT_EQ(cells.RowCount(), rowCount);
    for (int r = 0; r < kRows + 3; ++r) {
      ASSERT_NE(cells.RowAt(r), nullptr) << r;
      ASSERT_EQ(cells.ColCountInRow(r), r == 7 ? 2 : 1) << r;
      ASSERT_EQ(r < kRows ? NumberAt(r, 0) : NumberAt(r, 1), r < kRows ? r : -r) << r;
    }
    EXPECT_EQ(NumberAt(7, 2), 0.5);
  };
  check(kRows + 3);
  // Skips seven rows, kRows + 3 to kRows + 9. They count towards RowCount but have no row of their
  // own.
  AddNumber(kRows + 10, 0, 1);
  EXPECT_EQ(cells.RowAt(kRows + 5), nullptr);
  check(kRows + 11);
  EXPECT_EQ(NumberAt(kRows + 10, 0), 1);
  // A sheet whose rows begin further down, and a row above them written afterwards.
  cells.Clear();
  EXPECT_EQ(cells.RowCount(), 0);
  AddNumber(40, 0, 1);
  AddNumber(41, 0, 2);
  EXPECT_EQ(cells.RowCount(), 42);
  EXPECT_EQ(cells.RowAt(39), nullptr);
  EXPECT_EQ(cells.RowAt(0), nullptr);
  EXPECT_EQ(NumberAt(41, 0), 2);
  // Writing above the first stored row must leave rows 40 and 41 at their own indexes, and the
  // rows between still null.
  AddNumber(3, 0, 5);
  EXPECT_EQ(cells.RowCount(), 42);
  EXPECT_EQ(cells.RowAt(39), nullptr);
  EXPECT_EQ(NumberAt(3, 0), 5);
  EXPECT_EQ(NumberAt(40, 0), 1);
  EXPECT_EQ(NumberAt(41, 0), 2);
}

TEST_F(SheetFixture, NormalizingGivesRowsWithCellsARowRecordAndDropsTrailingDefaults) {
  AddNumber(10, 0, 1);
  sheet.NormalizeRows();
  EXPECT_EQ(cells.RowCount(), 11);
  // Row 10 received its record from NormalizeRows, since it has a cell; the empty row 9 received
  // none.
  EXPECT_TRUE(cells.HasRowRecord(10));
  EXPECT_FALSE(cells.HasRowRecord(9));

  cells.Clear();
  for (int r = 0; r <= 5; ++r) {
    cells.SetRowRecord(r, TRowRecord::CreateForRow(255));
    AddNumber(r, 0, r);
  }
  cells.SetRowRecord(100, TRowRecord::CreateForRow(255));
  auto hidden = TRowRecord::CreateForRow(255);
  // Being hidden makes this record differ from a default one, so it has to survive the clean-up.
  hidden->SetHidden(true);
  cells.SetRowRecord(50, std::move(hidden));
  sheet.NormalizeRows();
  // Row 100 goes; the removal stops at row 99, an entry that only filled the gap.
  EXPECT_EQ(cells.RowCount(), 100);
  EXPECT_FALSE(cells.HasRowRecord(99));
  EXPECT_TRUE(sheet.IsRowHidden(50));
  EXPECT_FALSE(sheet.IsRowHidden(70));
}

// A row that holds only a note stays part of the sheet, and so does everything above it.
TEST_F(SheetFixture, NormalizingKeepsRowsThatHoldANote) {
  AddNumber(0, 0, 1);
  for (int r = 1; r <= 6; ++r) cells.SetRowRecord(r, TRowRecord::CreateForRow(255));
  // The note sits in row 4, so the default rows 5 and 6 are dropped and the count ends at 5.
  sheet.Comments.Add(4, 7);
  sheet.NormalizeRows();
  EXPECT_EQ(cells.RowCount(), 5);
  EXPECT_TRUE(cells.HasRowRecord(4));
  // Below the note's row default ROW records are dropped as in a sheet without notes.
  EXPECT_FALSE(cells.HasRowRecord(2));
}

TEST_F(SheetFixture, CellFormatLookupsCheckTheirArguments) {
  cells.AddRecord(TCell::Make(3, 2, new TNumberRecord(1)), 0);
  EXPECT_EQ(cells.GetCellXF(0, 3, -1), 2);
  // A position from 0 up wins over the column: position 0 is the cell in column 3, although column
  // 0 was asked for.
  EXPECT_EQ(cells.GetCellXF(0, 0, 0), 2);
  // -1 stands for no cell at that place, whether the row exists or not.
  EXPECT_EQ(cells.GetCellXF(0, 4, -1), -1);
  EXPECT_EQ(cells.GetCellXF(7, 4, -1), -1);
  // A position past the row's cells is an argument error, as for the value.
  EXPECT_EQ(AdapterErrorOf([&] { cells.GetCellXF(0, 9, 1); }), 38);
  EXPECT_EQ(AdapterErrorOf([&] { cells.GetCellXF(0, MaxColIndex + 1, -1); }), 38);
  EXPECT_EQ(AdapterErrorOf([&] { cells.GetCellXF(-1, 0, -1); }), 37);
}

TEST_F(SheetFixture, TheFirstRowRecordOfARowWins) {
  cells.SetRowRecord(2, TRowRecord::CreateForRow(300));
  // The second record is discarded; it neither replaces the first nor changes its height.
  cells.SetRowRecord(2, TRowRecord::CreateForRow(400));
  EXPECT_EQ(cells.GetRowRecord(2)->Height, 300);
  // The height is capped, 9000 becoming 8192. In the two calls below, the format 3 is reported
  // only when the sixth argument is true, and reads as 0 otherwise.
  EXPECT_EQ(TRowRecord::CreateFromValues(3, 9000, false, false, false, false, 0, false, false, false)->Height,
            8192);
  EXPECT_EQ(TRowRecord::CreateFromValues(3, 300, false, false, false, false, 0, false, false, false)->GetXF(),
            0);
  EXPECT_EQ(TRowRecord::CreateFromValues(3, 300, false, false, false, true, 0, false, false, false)->GetXF(),
            3);
}

// The blank in column 12 makes the column count 13. The value extent skips it and ends at the
// number in row 1, column 2, given as 2 and 3 because both results are one past the index.
TEST_F(SheetFixture, ColumnCountCountsFormattedBlanksButTheValueExtentDoesNot) {
  cells.AddRecord(TCell::MakeBlank(12, 1), 0);
  AddNumber(1, 2, 5);
  EXPECT_EQ(cells.GetColCount(), 13);
  int lastRow = 0, lastCol = 0;
  cells.GetValueExtent(lastRow, lastCol);
  EXPECT_EQ(lastRow, 2);
  EXPECT_EQ(lastCol, 3);
}

TEST_F(SheetFixture, TextCellsHoldOneReferenceToTheirSharedString) {
  TSSTEntry* entry = globals.Sst.AddString(QStringLiteral("abc"));
  cells.AddRecord(TCell::Make(0, 0, entry), 0);
  // Adding the same text again returns the existing entry with one more reference, which the cell
  // takes over. AddRecord must not count it a second time, or Refs would be above 2.
  cells.AddRecord(TCell::Make(1, 0, globals.Sst.AddString(QStringLiteral("abc"))), 0);
  EXPECT_EQ(entry->Refs, 2);
  EXPECT_EQ(globals.Sst.Count(), 1);
  // A number replacing a text drops one reference and frees nothing.
  AddNumber(0, 1, 7);
  EXPECT_EQ(entry->Refs, 1);
  int xf = 0;
  EXPECT_EQ(cells.GetCellValue(0, 0, -1, xf).AsString(), QStringLiteral("abc"));
}

// Enough rows to fill the small entry blocks and several of the large ones: every row keeps
// its cells through a move and a copy into other sheets, and clearing a store releases each
// entry's records once.
TEST_F(SheetFixture, ManyRowsKeepTheirCellsThroughMovesCopiesAndClears) {
  constexpr int kRows = 60000;
  TSSTEntry* entry = globals.Sst.AddString(QStringLiteral("memo"));
  cells.AddRecord(TCell::Make(1, 0, entry), 0);
  // Starts at row 1 because row 0 already took the first reference, so the total is exactly kRows.
  for (int r = 1; r < kRows; ++r) cells.AddRecord(TCell::Make(1, 0, globals.Sst.AddString(QStringLiteral("memo"))), r);
  for (int r = 0; r < kRows; r += 2) AddNumber(r, 0, r);
  EXPECT_EQ(entry->Refs, kRows);

  TWorkSheet moved{&globals, QUuid::createUuid()};
  // Moving carries the references along without counting them again, while the copy below adds one
  // for each text cell: 60000 grows to 120000.
  moved.Cells.TakeRowsFrom(cells);
  EXPECT_EQ(cells.RowCount(), 0);
  TWorkSheet copied{&globals, QUuid::createUuid()};
  copied.Cells.CopyRowsFrom(moved.Cells);
  EXPECT_EQ(entry->Refs, 2 * kRows);
  for (const TCellList* store : {&moved.Cells, &copied.Cells}) {
    ASSERT_EQ(store->RowCount(), kRows);
    // Samples both ends and some rows between. Even rows have a number and a text, odd rows the
    // text alone.
    for (const int r : {0, 1, 1023, 2044, 2045, 30000, 44444, kRows - 2, kRows - 1}) {
      int xf = 0;
      EXPECT_EQ(store->ColCountInRow(r), r % 2 == 0 ? 2 : 1) << r;
      EXPECT_EQ(store->GetCellValue(r, 1, -1, xf).AsString(), QStringLiteral("memo")) << r;
      if (r % 2 == 0) {
        EXPECT_EQ(store->GetCellValue(r, 0, -1, xf).Number, r) << r;
      }
    }
  }
  // Clearing the copy gives back its own 60000 references and leaves those of the moved rows.
  copied.Cells.Clear();
  EXPECT_EQ(entry->Refs, kRows);
}

}  // namespace
}  // namespace xls
