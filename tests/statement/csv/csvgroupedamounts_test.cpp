// Comma-separated statements whose amounts carry comma digit groups without quotes: each
// such amount splits into fields. A row whose pieces fit its columns in one way only reads
// its whole amount; any other such row is unreadable, never a wrong amount. Rows that fit
// their columns as they are read as before.

#include "tests/statement/csv/csvtestsupport.h"
#include "tests/support/qstringprinter.h"

#include <cstdio>

namespace {

using CSVGroupedAmountsTest = CSVTest;

// What a transaction gives in the terms of the .expected files of make_grouped.py.
std::string Reading(const TParsedTransaction& t) {
  if (t.IsUnreadable()) return "unreadable";
  char text[80];
  if (t.HasBalance())
    std::snprintf(text, sizeof text, "%.2f %.2f", t.Amount(), t.Balance());
  else
    std::snprintf(text, sizeof text, "%.2f", t.Amount());
  return text;
}

TEST_F(CSVGroupedAmountsTest, SplitAmountsOfEachLayout) {
  const struct {
    const char* name;
    const char* dateOrder;
  } cases[] = {
      {"signed-en", "m/d/y"},  {"debitcredit-en", "m/d/y"}, {"balance-en", "m/d/y"},
      {"balance-fr", "d/m/y"}, {"signed-es", "d/m/y"},      {"textcomma-en", "m/d/y"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    TParsedAccount::FreeAccounts();
    const QString base = QStringLiteral("statement/csv/data/grouped/") + QString::fromLatin1(tc.name);
    const QStringList expected =
        QString::fromUtf8(ReadTestData(base + QStringLiteral(".expected"))).split(u'\n', Qt::SkipEmptyParts);
    const auto list =
        Load(ReadStatementLines(base + QStringLiteral(".csv")), QString::fromLatin1(tc.dateOrder));
    ASSERT_EQ(list.size(), std::size_t(expected.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(Reading(*list[i]), expected[qsizetype(i)].toStdString());
    }
  }
}

// Rows with more fields than the header that today read right stay as they are: trailing
// empty fields, an unquoted comma in a description, an untitled column after the amount.
TEST_F(CSVGroupedAmountsTest, OtherExtraFieldsReadAsBefore) {
  const struct {
    const char* name;
    const char* text;
    const char* amount;  // "unreadable" where the row gives none
    const char* memo;
  } cases[] = {
      {"trailing empty fields", "Date,Description,Amount\n01/02/2019,Coffee,-3.50,,\n01/03/2019,Tea,2.00,,\n",
       "-3.50", "Coffee"},
      {"comma in a last description",
       "Date,Amount,Description\n01/02/2019,-3.50,Shop, Inc\n01/03/2019,2.00,Tea\n", "-3.50", "Shop"},
      {"comma in a description before the amount",
       "Date,Description,Amount\n01/02/2019,Shop, Inc,-3.50\n01/03/2019,Tea,2.00\n", "unreadable", "Shop"},
      {"untitled column after the amount",
       "Date,Description,Amount\n01/02/2019,Coffee,-3.50,X1\n01/03/2019,Tea,2.00,X2\n", "-3.50", "Coffee"},
      {"grouped amount quoted",
       "Date,Description,Amount\n01/02/2019,Coffee,\"-2,345.67\"\n01/03/2019,Tea,2.00\n", "-2345.67",
       "Coffee"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    TParsedAccount::FreeAccounts();
    const auto list = LoadText(QString::fromUtf8(tc.text));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(Reading(*list[0]), tc.amount);
    EXPECT_EQ(list[0]->Memo(), QString::fromUtf8(tc.memo));
    EXPECT_FALSE(list[1]->IsUnreadable());
  }
}

}  // namespace
