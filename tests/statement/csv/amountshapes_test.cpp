// The amount shapes banks print, read through the delimited reader's whole road (layout
// detection, then conversion): markers glued on in any case, typeset group marks, currency
// signs and codes, Indian grouping.
#include "tests/statement/csv/csvtestsupport.h"
#include "tests/support/qstringprinter.h"

namespace {

class AmountShapesTest : public CSVTest {};

TEST_F(AmountShapesTest, ShapesReadAsTheAmountsTheyPrint) {
  const struct {
    const char* amount;
    double value;
  } cases[] = {
      {"0.00Dr", 0},
      {"12.50Cr", 12.5},
      {"12.50cr", 12.5},
      {"12.50Dr", -12.5},
      {"12.50 DR", -12.5},
      {"1\u202F234,56", 1234.56},
      {"-1\u00A0234,56", -1234.56},
      {"1'234.56", 1234.56},
      {"1 234,56 €", 1234.56},
      {"9,99EUR", 9.99},
      {"-9,99EUR", -9.99},
      {"₹1,23,456.78", 123456.78},
      {"9,99.99", 999.99},
      {"12,34,567.00", 1234567},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    TParsedAccount::FreeAccounts();
    const QString text = QStringLiteral(
                             "Date;Description;Amount\n01/15/2019;Corner shop;%1\n"
                             "01/16/2019;Water bill;-45.10\n01/17/2019;Salary;1500.00\n")
                             .arg(QString::fromUtf8(c.amount));
    const auto list = LoadText(text);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_DOUBLE_EQ(list[0]->Amount(), c.value);
    EXPECT_DOUBLE_EQ(list[1]->Amount(), -45.10);
  }
}

}  // namespace
