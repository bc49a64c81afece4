/*
 * Pins down how cell addresses, sheet names and ranges are read, written and bounded. The column
 * and row scanners work on one part of the text each, and TCellAddress is tested on whole A1
 * references, parsed and written back. The grid ends at row 1048576 and column 16384 (XFD), and
 * the tables place cases on both sides of those limits. Range sizes and moves must raise on 32-bit
 * overflow instead of wrapping.
 */
#include "excel/model/celladdress.h"
#include "excel/model/engineerrors.h"

#include <gtest/gtest.h>

#include <limits>

namespace xls {
namespace {

// The result is the position where the row digits should begin, or -1 on refusal. In "$AB$12" it
// is 4, because the dollar after the letters is consumed too, and the column is 1 * 26 + 2 = 28.
// Letters that run to the end of the text are accepted, so "AB" gives 2, its length; a caller must
// not assume that a digit follows.
TEST(CellAddress, ColumnLetters) {
  struct Case {
    const char* text;
    bool allowDollar;
    qsizetype position;
    std::int32_t column;
  };
  const Case cases[] = {
      {"A1", true, 1, 1},    {"$AB$12", true, 4, 28}, {"XFD1", true, 3, 16384}, {"xfd1", true, 3, 16384},
      {"XFE1", true, -1, 0}, {"ABCD1", true, -1, 0},  {"1", true, -1, 0},       {"", true, -1, 0},
      {"$A1", false, -1, 0}, {"AB", true, 2, 28},     {"$$$$A1", true, -1, 0},
  };
  for (const Case& c : cases) {
    std::int32_t column = 0;
    EXPECT_EQ(ColumnLettersToIndex(QString::fromLatin1(c.text), 0, c.allowDollar, column), c.position)
        << c.text;
    // The column is compared after success alone; what a refused text leaves in it is not promised
    // here.
    if (c.position >= 0) {
      EXPECT_EQ(column, c.column) << c.text;
    }
  }
}

// The digits must run to the end of the text, so "12a" is refused as a whole. Leading zeros are
// allowed, and a number too long for 32 bits must be refused, not wrapped into a valid row.
TEST(CellAddress, RowDigits) {
  struct Case {
    const char* text;
    qsizetype position;
    std::int32_t row;
  };
  const Case cases[] = {
      {"1048576", 7, 1048576}, {"1048577", -1, 0},       {"12a", -1, 0}, {"0", -1, 0}, {"", -1, 0},
      {"007", 3, 7},           {"99999999999999", -1, 0}};
  for (const Case& c : cases) {
    std::int32_t row = 0;
    EXPECT_EQ(RowDigitsToIndex(QString::fromLatin1(c.text), 0, row), c.position) << c.text;
    if (c.position >= 0) {
      EXPECT_EQ(row, c.row) << c.text;
    }
  }
}

// There is no zero digit in column letters: 26 is Z, 27 is AA, and 702 = 26 * 26 + 26 is ZZ. Zero
// and negative columns give an empty text.
TEST(CellAddress, ColumnIndexToLetters) {
  struct Case {
    std::int32_t column;
    const char* letters;
  };
  const Case cases[] = {{1, "A"},    {26, "Z"},    {27, "AA"},     {52, "AZ"}, {53, "BA"},
                        {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}, {0, ""},    {-5, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(ColumnIndexToLetters(c.column), QString::fromLatin1(c.letters)) << c.column;
}

TEST(CellAddress, ParseAndWriteA1) {
  struct Case {
    const char* text;
    bool ok;
    std::int32_t row, col;
    bool rowAbsolute, colAbsolute;
  };
  const Case cases[] = {
      {"A1", true, 1, 1, false, false},    {"$B$3", true, 3, 2, true, true},
      {"c$7", true, 7, 3, true, false},    {"XFD1048576", true, 1048576, 16384, false, false},
      {"A0", false, 0, 0, false, false},   {"A1B", false, 0, 0, false, false},
      {"A$$1", false, 0, 0, false, false}, {"$$A1", false, 0, 0, false, false},
      {"1A", false, 0, 0, false, false},   {"A1048577", false, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    TCellAddress a;
    ASSERT_EQ(TCellAddress::TryParseA1(QString::fromLatin1(c.text), a), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(a.Row, c.row) << c.text;
    EXPECT_EQ(a.Col, c.col) << c.text;
    EXPECT_EQ(a.RowAbsolute, c.rowAbsolute) << c.text;
    EXPECT_EQ(a.ColAbsolute, c.colAbsolute) << c.text;
    // Writing back restores the dollars from the two flags but not the case of the letters: "c$7"
    // returns as "C$7".
    EXPECT_EQ(a.ToString(), QString::fromLatin1(c.text).toUpper()) << c.text;
  }
  TCellAddress onSheet = TCellAddress::Create(5, 3);
  onSheet.Sheet = QStringLiteral("My Sheet");
  EXPECT_EQ(onSheet.ToString(), QStringLiteral("'My Sheet'!C5"));
}

TEST(CellAddress, SetRowAndColStayOnTheGrid) {
  TCellAddress a = TCellAddress::Create(1, 1);
  // Row 0 is accepted here although the parser refuses "A0".
  a.SetRow(0);
  a.SetRow(1048576);
  a.SetCol(16384);
  try {
    a.SetRow(1048577);
    FAIL();
  } catch (const EEngineCoreException& e) {
    EXPECT_EQ(e.ErrorNumber, 3);
    EXPECT_EQ(e.Message(), QStringLiteral("Invalid row index: \"1048577\""));
  }
  try {
    a.SetCol(-1);
    FAIL();
  } catch (const EEngineCoreException& e) {
    EXPECT_EQ(e.ErrorNumber, 4);
    EXPECT_EQ(e.Message(), QStringLiteral("Invalid column index: \"-1\""));
  }
  // The refused calls left the last valid row and column in place.
  EXPECT_EQ(a.Row, 1048576);
  EXPECT_EQ(a.Col, 16384);
}

// Quotes go around a name that could be read as something else: a cell inside the grid, a row or
// column shorthand, or a boolean. XFD1048576 is quoted while XFE1 and R1048577 lie off the grid
// and stay bare. Spaces, a leading digit and non-ASCII letters need quotes as well, and an
// apostrophe inside is doubled. After a "[Book1]" prefix the rest decides, so a leading digit
// there counts too.
TEST(CellAddress, SheetNameQuoting) {
  struct Case {
    const char* name;
    const char* written;
  };
  const Case cases[] = {
      {"Sheet1", "Sheet1"},
      {"A1", "'A1'"},
      {"R2C3", "'R2C3'"},
      {"C5", "'C5'"},
      {"TRUE", "'TRUE'"},
      {"false", "'false'"},
      {"My Sheet", "'My Sheet'"},
      {"2019", "'2019'"},
      {"O'Brien", "'O''Brien'"},
      {"R", "'R'"},
      {"c", "'c'"},
      {"RC", "RC"},
      {"R[1]", "'R[1]'"},
      {"R[-1]", "'R[-1]'"},
      {"R1048577", "R1048577"},
      {"_data.v2", "_data.v2"},
      {"Q?", "Q?"},
      {"[Book1]Sheet1", "[Book1]Sheet1"},
      {"[Book1]1x", "'[Book1]1x'"},
      {"[Book1", "'[Book1'"},
      {"Caf\xC3\xA9", "'Caf\xC3\xA9'"},
      {"XFD1048576", "'XFD1048576'"},
      {"XFE1", "XFE1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuoteSheetName(QString::fromUtf8(c.name)), QString::fromUtf8(c.written)) << c.name;
}

TEST(CellRange, NullAndArithmetic) {
  const TXlsCellRange null = TXlsCellRange::Null();
  EXPECT_TRUE(null.IsNull());
  // A null range still counts as one row by one column, so a caller has to test IsNull and not the
  // size.
  EXPECT_EQ(null.RowCount(), 1);
  EXPECT_EQ(null.ColCount(), 1);
  EXPECT_FALSE(TXlsCellRange::Create(-1, -1, -1, -1).IsNull());
  const TXlsCellRange full = TXlsCellRange::FullSheet();
  EXPECT_EQ(full.RowCount(), 1048576);
  EXPECT_EQ(full.ColCount(), 16384);
  const TXlsCellRange r = TXlsCellRange::Create(2, 3, 5, 4);
  EXPECT_TRUE(r.HasRow(5));
  EXPECT_FALSE(r.HasRow(6));
  EXPECT_TRUE(r.HasCol(3));
  EXPECT_FALSE(r.HasCol(2));
  // The arguments are first row, first column, last row, last column. Moving keeps the span: rows
  // 2 to 5 become 10 to 13.
  EXPECT_EQ(r.OffsetTo(10, 20), TXlsCellRange::Create(10, 20, 13, 21));
  // Kind 3 ignores the row given and starts the rows at 0, and kind 2 does the same with the
  // columns; the span is kept in both.
  EXPECT_EQ(r.OffsetByKind(10, 20, 3), TXlsCellRange::Create(0, 20, 3, 21));
  EXPECT_EQ(r.OffsetByKind(10, 20, 2), TXlsCellRange::Create(10, 0, 13, 1));
  EXPECT_THROW(TXlsCellRange::Create(std::numeric_limits<std::int32_t>::min(), 0,
                                     std::numeric_limits<std::int32_t>::max(), 0)
                   .RowCount(),
               EIntOverflow);
  // The range has four rows, so its last one would be three past the largest 32-bit value.
  EXPECT_THROW(r.OffsetTo(std::numeric_limits<std::int32_t>::max(), 0), EIntOverflow);
}

}  // namespace
}  // namespace xls
