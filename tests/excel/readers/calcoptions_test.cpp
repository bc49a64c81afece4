// The calculation options of a BIFF workbook (its sheets' calculation block) reach the
// workbook interface's accessors; the text is untouched by them.

#include "excel/model/workbook.h"
#include "excel/model/xlsfile.h"

#include "tests/excel/readers/readertestutil.h"
#include "tests/excel/readers/sheetexport.h"

#include <gtest/gtest.h>

namespace xls {
namespace {

using testing::FixtureStream;

TEST(CalcOptions, TheSheetsCalculationBlockGivesTheWorkbooksOptions) {
  struct Case {
    const char* Fixture;
    std::int32_t Mode;
    bool Iterate;
    std::int32_t Count;
    double MaxChange;
    bool OnSave;
    bool R1C1;
  };
  const Case cases[] = {
      {"calc-options-set.xls", 0, true, 50, 0.01, false, true},
      // A DELTA cut short keeps the default.
      {"calc-options-tables.xls", 2, false, 100, 0.001, true, false},
      {"biff-statement.xls", 1, false, 100, 0.001, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fixture);
    const QString name = QStringLiteral("biff/") + QString::fromLatin1(c.Fixture);
    TXlsFile file;
    file.OpenStream(*FixtureStream(name));
    EXPECT_EQ(file.GetCalcMode(), c.Mode);
    EXPECT_EQ(file.GetCalcIterate(), c.Iterate);
    EXPECT_EQ(file.GetCalcIterationCount(), c.Count);
    EXPECT_DOUBLE_EQ(file.GetCalcMaxChange(), c.MaxChange);
    EXPECT_EQ(file.GetCalcOnSave(), c.OnSave);
    EXPECT_EQ(file.Workbook().GetR1C1(), c.R1C1);
  }
  EXPECT_EQ(testing::ExportOfStream(*FixtureStream(QStringLiteral("biff/calc-options-set.xls"))),
            QStringLiteral("1.5,x\r\n"));
}

}  // namespace
}  // namespace xls
