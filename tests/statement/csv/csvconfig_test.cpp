/*
 * Checks how a column mapping for delimited files is reset, stored and used. SaveCSVConfig turns a
 * TCSVConfig into NAME=value lines and LoadCSVConfig turns such lines back, so several tests send
 * one through both and compare. GetColumnNames makes a unique title for each column from the first
 * lines of a file, and ListMappedColumns collects the columns a mapping refers to. The defaults
 * depend on shared state, the list separator in FormatSettings() and the preferred format in
 * TDateHelper, so a test that needs particular values sets them before the reset or load.
 */
#include "statement/csv/csvconfig.h"

#include "tests/statement/csv/csvtestsupport.h"
#include "tests/support/qstringprinter.h"

namespace {

using CSVConfigTest = CSVTest;

TEST_F(CSVConfigTest, ResetGivesTheDefaults) {
  FormatSettings().ListSeparator = u';';
  TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y"));
  TCSVConfig c;
  c.DateField = QStringLiteral("Date");
  c.EntryField = QStringLiteral("Entry");
  c.OutputAccountIIFType = QStringLiteral("BANK");
  c.OutputBankID = QStringLiteral("123");
  c.SplitCount = 2;
  c.SplitFields = QStringList{QStringLiteral("a"), QStringLiteral("b")};
  c.CHasHeader = false;
  c.StartLine = 7;
  ResetCSVConfig(c);
  EXPECT_EQ(c.DateField, "");
  EXPECT_EQ(c.OutputBankID, "");
  // EntryField and OutputAccountIIFType keep their values through a reset, unlike DateField and
  // OutputBankID.
  EXPECT_EQ(c.EntryField, "Entry");
  EXPECT_EQ(c.OutputAccountIIFType, "BANK");
  EXPECT_TRUE(c.CHasHeader);
  EXPECT_EQ(c.StartLine, 1);
  EXPECT_EQ(c.CFieldSeparator, u';');
  EXPECT_EQ(c.CDateFormat, "d/m/y");
  EXPECT_EQ(c.SplitCount, 0);
  EXPECT_TRUE(c.SplitFields.isEmpty());
  EXPECT_EQ(c.SplitAmountPattern, "Split");
  EXPECT_EQ(c.SplitCategoryPattern, "SplitCategory");
}

TEST_F(CSVConfigTest, SavesInFileOrderAndLoadsBack) {
  TCSVConfig c;
  ResetCSVConfig(c);
  c.DateField = QStringLiteral("Date");
  c.MemoField = QStringLiteral("Description");
  c.AmountField = QStringLiteral("Amount");
  QStringList lines;
  SaveCSVConfig(c, lines);
  // Fields left empty get no line, but SPLITCOUNT is written even when it is 0. The order is fixed
  // by the writer, and the date format is not among the lines.
  EXPECT_EQ(lines, (QStringList{"DATE=Date", "MEMO=Description", "AMOUNT=Amount", "SPLITCOUNT=0",
                                "HASHEADER=1", "STARTLINE=1", "FIELDSEPARATOR=,", "SPLITAMOUNTPATTERN=Split",
                                "SPLITCATEGORYPATTERN=SplitCategory"}));
  // The preference changes between save and load to show where the date format comes from: the
  // loaded mapping takes y/m/d, the preference at load time. Saving again still gives the same
  // lines.
  TDateHelper::SetPreferredDateFormat(QStringLiteral("y/m/d"));
  TCSVConfig back;
  LoadCSVConfig(lines, back);
  EXPECT_EQ(back.DateField, "Date");
  EXPECT_EQ(back.MemoField, "Description");
  EXPECT_EQ(back.AmountField, "Amount");
  EXPECT_EQ(back.CDateFormat, "y/m/d");
  QStringList again;
  SaveCSVConfig(back, again);
  EXPECT_EQ(again, lines);
}

TEST_F(CSVConfigTest, FullProfileRoundTrips) {
  TCSVConfig c;
  ResetCSVConfig(c);
  c.NameField = QStringLiteral("Payee");
  c.AmountOutField = QStringLiteral("Out");
  c.TickerField = QStringLiteral("Sym");
  c.BalanceField = QStringLiteral("Bal");
  c.CFieldSeparator = u'\t';
  c.CHasHeader = false;
  c.StartLine = 3;
  c.OutputCurrency = QStringLiteral("EUR");
  c.OutputAccountIIFType = QStringLiteral("not stored");
  c.SplitCount = 2;
  c.SplitFields = QStringList{QStringLiteral("S1"), QStringLiteral("S2")};
  // The second split has no category, so no SPLITCATEGORY2 line is written; loading puts an empty
  // string back in its place, which keeps both split lists at two entries.
  c.SplitCategoryFields = QStringList{QStringLiteral("C1"), QString()};
  QStringList lines;
  SaveCSVConfig(c, lines);
  EXPECT_EQ(lines, (QStringList{"OUT=Out", "NAME=Payee", "SPLITCOUNT=2", "SPLIT1=S1", "SPLITCATEGORY1=C1",
                                "SPLIT2=S2", "BALANCE=Bal", "HASHEADER=0", "STARTLINE=3", "FIELDSEPARATOR=\t",
                                "OUTPUTCURRENCY=EUR", "TICKER=Sym", "SPLITAMOUNTPATTERN=Split",
                                "SPLITCATEGORYPATTERN=SplitCategory"}));
  TCSVConfig back;
  LoadCSVConfig(lines, back);
  EXPECT_EQ(back.CFieldSeparator, u'\t');
  EXPECT_FALSE(back.CHasHeader);
  EXPECT_EQ(back.StartLine, 3);
  EXPECT_EQ(back.SplitCount, 2);
  EXPECT_EQ(back.SplitFields, (QStringList{"S1", "S2"}));
  EXPECT_EQ(back.SplitCategoryFields, (QStringList{"C1", ""}));
  EXPECT_EQ(back.OutputAccountIIFType, "");
  EXPECT_EQ(back.TickerField, "Sym");
}

struct LoadCase {
  const char* name;
  QStringList lines;
  bool hasHeader;
  int startLine;
  int splitCount;
  const char* nameField;
  const char* splitPattern;
};

// A load does not fall back to the reset defaults throughout: without a HASHEADER line the header
// flag is false, and a missing split pattern stays empty. Only 1 counts as a header. A start line
// that is 0, missing or unreadable becomes 1. A split count of two billion comes down to 2 when
// SPLIT1 and SPLITCATEGORY2 are present, and to 0 when no split line is.
TEST_F(CSVConfigTest, LoadReadsDamagedAndOddValues) {
  const LoadCase cases[] = {
      {"payee name accepted", {"PAYEE=Who", "HASHEADER=1"}, true, 1, 0, "Who", ""},
      {"name wins over payee", {"NAME=Name", "PAYEE=Who"}, false, 1, 0, "Name", ""},
      {"header yes is no header", {"HASHEADER=yes"}, false, 1, 0, "", ""},
      {"start line 0", {"STARTLINE=0"}, false, 1, 0, "", ""},
      {"start line missing", {"SPLITAMOUNTPATTERN=S"}, false, 1, 0, "", "S"},
      {"start line not a number", {"STARTLINE=x"}, false, 1, 0, "", ""},
      {"negative split count", {"SPLITCOUNT=-3"}, false, 1, 0, "", ""},
      {"names ignore case", {"hasheader=1", "startline=4", "Name=N"}, true, 4, 0, "N", ""},
      {"huge split count", {"SPLITCOUNT=2000000000", "SPLIT1=A", "SPLITCATEGORY2=B"}, false, 1, 2, "", ""},
      {"huge split count, no splits", {"SPLITCOUNT=2000000000"}, false, 1, 0, "", ""},
      {"value keeps later equals", {"NAME=a=b"}, false, 1, 0, "a=b", ""},
  };
  for (const LoadCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    TCSVConfig c;
    LoadCSVConfig(tc.lines, c);
    EXPECT_EQ(c.CHasHeader, tc.hasHeader);
    EXPECT_EQ(c.StartLine, tc.startLine);
    EXPECT_EQ(c.SplitCount, tc.splitCount);
    // The list has to be as long as the count, so that code going through the splits by number
    // stays inside it.
    EXPECT_EQ(c.SplitFields.size(), tc.splitCount);
    EXPECT_EQ(c.NameField, tc.nameField);
    EXPECT_EQ(c.SplitAmountPattern, tc.splitPattern);
    EXPECT_EQ(c.CFieldSeparator, u',');
  }
}

struct NamesCase {
  const char* name;
  QStringList lines;
  bool hasHeader;
  int startLine;
  bool result;
  QStringList names;
};

// An empty title becomes Field plus its one-based position, while a repeated one gets its
// zero-based position added: in Date,,Amount,Amount the second column is Field2 and the fourth
// Amount3. A wider line after the first one used adds columns only if a further line follows it,
// so Field5 appears with three lines but not with two.
TEST_F(CSVConfigTest, ColumnNames) {
  const NamesCase cases[] = {
      {"empty titles and repeats",
       {"Date,,Amount,Amount", "1,2,3,4", "1,2,3,4"},
       true,
       1,
       true,
       {"Date", "Field2", "Amount", "Amount3"}},
      {"wider data line",
       {"Date,,Amount,Amount", "1,2,3,4,5", "1,2,3,4"},
       true,
       1,
       true,
       {"Date", "Field2", "Amount", "Amount3", "Field5"}},
      {"one data line adds nothing",
       {"Date,,Amount,Amount", "1,2,3,4,5"},
       true,
       1,
       true,
       {"Date", "Field2", "Amount", "Amount3"}},
      {"repeats ignore case and blanks",
       {"Memo,MEMO , memo", "a,b,c", "a,b,c"},
       true,
       1,
       true,
       {"Memo", "MEMO1", "memo2"}},
      {"without header",
       {"1/2/2019,x,3", "1/2/2019,x,3,4", "z"},
       false,
       1,
       true,
       {"Field1", "Field2", "Field3", "Field4"}},
      {"start line past the end", {"a,b", "c,d"}, true, 3, false, {}},
      {"start line 0 reads the first data line", {"a,b", "c,d,e"}, false, 0, true, {"Field1", "Field2"}},
  };
  for (const NamesCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    TCSVConfig c;
    ResetCSVConfig(c);
    c.CHasHeader = tc.hasHeader;
    c.StartLine = tc.startLine;
    // The old entry must be gone afterwards, even when the call returns false because the start
    // line is past the end.
    QStringList names{"stale"};
    EXPECT_EQ(GetColumnNames(tc.lines, names, c), tc.result);
    EXPECT_EQ(names, tc.names);
  }
}

// The suffix is the column's position, so the last of 5000 equal titles is A4999.
TEST_F(CSVConfigTest, ManyRepeatedTitlesAreNumbered) {
  QString header;
  for (int i = 0; i < 5000; ++i) header += i ? QStringLiteral(",A") : QStringLiteral("A");
  TCSVConfig c;
  ResetCSVConfig(c);
  QStringList names;
  ASSERT_TRUE(GetColumnNames(QStringList{header}, names, c));
  ASSERT_EQ(names.size(), 5000);
  EXPECT_EQ(names[0], "A");
  EXPECT_EQ(names[1], "A1");
  EXPECT_EQ(names[4999], "A4999");
}

// Names are appended after what the list already holds, in a fixed order rather than the order of
// assignment. D is listed twice because two fields use it, the empty split category is left out,
// and split amounts come before split categories.
TEST_F(CSVConfigTest, MappedColumnsInOrderWithSplits) {
  TCSVConfig c;
  ResetCSVConfig(c);
  c.TickerField = QStringLiteral("T");
  c.DateField = QStringLiteral("D");
  c.BalanceField = QStringLiteral("B");
  c.MemoField = QStringLiteral("D");
  c.SplitCount = 2;
  c.SplitFields = QStringList{QStringLiteral("S1"), QStringLiteral("S2")};
  c.SplitCategoryFields = QStringList{QString(), QStringLiteral("C2")};
  QStringList list{"kept"};
  ListMappedColumns(c, list);
  EXPECT_EQ(list, (QStringList{"kept", "D", "D", "B", "T", "S1", "S2", "C2"}));
}

}  // namespace
