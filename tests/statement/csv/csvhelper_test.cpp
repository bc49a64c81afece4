/*
 * Puts each file name of one table to two predicates that look at the name alone and ignore letter
 * case; every Excel name listed must count as a CSV file too.
 */
#include "statement/csv/csvhelper.h"

#include <gtest/gtest.h>

namespace {

struct FileCase {
  const char* name;
  bool csv;
  bool excel;
};

TEST(CSVHelperTest, DelimitedTextRoadByExtension) {
  // Only the ending of the last path part decides: "/tmp/x.csv/file" and "e.csv.bak" are neither
  // kind.
  const FileCase cases[] = {
      {"a.csv", true, false},      {"A.TXT", true, false},        {"b.xls", true, true},
      {"b.xlsx", true, true},      {"b.xlsm", true, true},        {"c.pdf", false, false},
      {"d.qif", false, false},     {"noextension", false, false}, {"/tmp/x.csv/file", false, false},
      {"e.csv.bak", false, false}, {"f.Csv", true, false},       {"g.pxl", true, true},
      {"g.PXL", true, true},       {"g.pxls", false, false},
  };
  for (const FileCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    EXPECT_EQ(TCSVHelper::IsCSVFile(QString::fromUtf8(tc.name)), tc.csv);
    EXPECT_EQ(TCSVHelper::isExcelFile(QString::fromUtf8(tc.name)), tc.excel);
  }
}

}  // namespace
