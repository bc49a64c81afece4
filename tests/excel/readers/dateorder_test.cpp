// A date cell's value is the date: where its format shows day and month as numbers before the
// year, the text says nothing of their order, so such cells are written as the built-in short
// date is (year first on the import road). Formats that leave no doubt are kept.
// The fixture is data/hostile4/date-formats.xlsx (make_hostile4_fixtures.py): 5 March 2024,
// 14:30, once in each format.

#include "tests/excel/readers/readertestutil.h"
#include "tests/excel/readers/sheetexport.h"

#include <gtest/gtest.h>

namespace xls {
namespace {

TEST(DateOrder, NumericDayAndMonthBeforeTheYearAreWrittenYearFirst) {
  struct Case {
    const char* Format;
    const char* Text;
  };
  const Case cases[] = {
      {"dd/mm/yyyy", "2024/03/05"},
      {"d/m/yy", "2024/03/05"},
      {"mm-dd-yyyy", "2024/03/05"},
      {"[$-407]dd.mm.yyyy", "2024/03/05"},
      // Year first, a month's name, a time of day, no year: shown as the format says.
      {"yyyy.mm.dd", "2024.03.05"},
      {"d-mmm-yy", "5-Mar-24"},
      {"dd/mm/yyyy hh:mm", "05/03/2024 14:30"},
      {"dddd", "Tuesday"},
      {"mmm yyyy", "Mar 2024"},
      // A literal around the date is decoration: the date is written alone.
      {"\"on \"dd/mm/yyyy", "2024/03/05"},
      {"dd/mm", "05/03"},
  };
  const QStringList lines =
      testing::ExportOfStream(*testing::FixtureStream(QStringLiteral("hostile4/date-formats.xlsx")))
          .split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), static_cast<qsizetype>(std::size(cases)) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(lines[static_cast<qsizetype>(i)], QString::fromUtf8(cases[i].Text)) << cases[i].Format;
}

}  // namespace
}  // namespace xls
