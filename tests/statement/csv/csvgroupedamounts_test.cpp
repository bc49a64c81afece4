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

// Rows with more fields than the header that read right stay as they are: trailing empty
// fields, an untitled column after the amount; an unquoted comma in a last description keeps
// the whole description (below).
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
       "Date,Amount,Description\n01/02/2019,-3.50,Shop, Inc\n01/03/2019,2.00,Tea\n", "-3.50", "Shop, Inc"},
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

// The unquoted commas of a text in the last column ("Shop, Main St") cut it into fields after
// the header's columns: the text is read whole, as the line writes it, where the header's
// width is one the file's rows have and nothing else can have made the row wider. Where the
// rows are all wider (a column the header leaves untitled), a comma in another column may
// have moved the fields, or the separator is another, the row reads as it stands.
TEST_F(CSVGroupedAmountsTest, CommasOfALastTextKeepTheWholeText) {
  const struct {
    const char* name;
    const char* text;
    QStringList memos;  // of each row, in order
    QStringList payees;
  } cases[] = {
      {"description last",
       "Date,Amount,Description\n01/02/2019,-3.50,Shop, Main St, Springfield\n01/03/2019,2.00,Tea\n",
       {"Shop, Main St, Springfield", "Tea"}, {}},
      {"the first row wider",
       "Date,Debit,Credit,Balance,Details\n01/02/2019,3.50,,96.50,Shop, Main St\n01/03/2019,,2.00,98.50,Tea\n",
       {"Shop, Main St", "Tea"}, {}},
      {"empty fields after the text are the line's habit",
       "Date,Amount,Description,\n01/02/2019,-3.50,Shop, Inc,\n01/03/2019,2.00,Tea,\n", {"Shop, Inc", "Tea"},
       {}},
      {"payee last", "Date,Amount,Payee\n01/02/2019,-3.50,Shop, Inc\n01/03/2019,2.00,Tea Room\n", {},
       {"Shop, Inc", "Tea Room"}},
      {"quoted amount before the text",
       "Date,Amount,Description\n01/02/2019,\"-1,003.50\",Shop, Inc\n01/03/2019,2.00,Tea\n", {"Shop, Inc", "Tea"},
       {}},
      {"every row wider: an untitled column",
       "Date,Amount,Description\n01/02/2019,-3.50,Shop,X1\n01/03/2019,2.00,Tea,X2\n", {"Shop", "Tea"}, {}},
      {"a quote in the rest of the line",
       "Date,Amount,Description\n01/02/2019,-3.50,Shop,\"X, Y\"\n01/03/2019,2.00,Tea\n", {"Shop", "Tea"}, {}},
      {"another text column before the last",
       "Date,Amount,Payee,Description\n01/02/2019,-3.50,Shop, Inc,Coffee\n01/03/2019,2.00,Tea Room,Tea\n",
       {"Inc", "Tea"}, {"Shop", "Tea Room"}},
      {"semicolons", "Date;Amount;Description\n01/02/2019;-3.50;Shop; Inc\n01/03/2019;2.00;Tea\n",
       {"Shop", "Tea"}, {}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    TParsedAccount::FreeAccounts();
    const auto list = LoadText(QString::fromUtf8(tc.text));
    ASSERT_EQ(list.size(), 2u);
    QStringList memos, payees;
    for (const TParsedTransaction* t : list) {
      EXPECT_FALSE(t->IsUnreadable()) << t->Unreadable().toStdString();
      memos.append(t->RawMemo());
      payees.append(t->RawName());
    }
    if (!tc.memos.isEmpty()) {
      EXPECT_EQ(memos, tc.memos);
    }
    if (!tc.payees.isEmpty()) {
      EXPECT_EQ(payees, tc.payees);
    }
  }
}

}  // namespace
