// Input that is no statement, or a damaged one: a clear result (no transactions, or the rows
// that can be read), no crash, no hang, no unbounded allocation.

#include "tests/statement/csv/csvtestsupport.h"
#include "tests/support/qstringprinter.h"

namespace {

using CSVBadInputTest = CSVTest;

TEST_F(CSVBadInputTest, BinaryFileRenamedToCSV) {
  const QByteArray bytes = ReadTestData(QStringLiteral("statement/csv/data/binary-renamed.csv"));
  // The same bytes are read as UTF-8 and as code page 1252, which can give the reader different
  // text; neither may yield a transaction.
  for (const QString& text : {QString::fromUtf8(bytes), codepage::Decode(bytes, 1252)}) {
    TParsedAccount::FreeAccounts();
    const auto list = Load(LinesOf(text));
    EXPECT_TRUE(list.empty());
  }
}

struct HugeLineCase {
  const char* name;
  QString unit;
};

TEST_F(CSVBadInputTest, FiftyMegabyteSingleLine) {
  const HugeLineCase cases[] = {
      {"one huge field", QStringLiteral("x")},
      {"separators", QStringLiteral("1,")},
      {"quotes and separators", QStringLiteral("\"a,")},
  };
  constexpr qsizetype kBytes = 50 * 1024 * 1024;
  for (const HugeLineCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    // Dividing by the unit's length keeps the line near 50 million characters whatever the unit: x
    // is repeated 52428800 times, the two-character unit half as often.
    QString line = tc.unit.repeated(kBytes / tc.unit.size());
    const auto list = Load(QStringList{QStringLiteral("Date,Description,Amount"), line});
    EXPECT_LE(list.size(), 1u);
    // A transaction made from such a line is tolerated only with a date of 0.
    if (!list.empty()) { EXPECT_EQ(list[0]->Date(), 0); }
  }
}

TEST_F(CSVBadInputTest, HugeSplitCountInAProfile) {
  TCSVConfig c;
  LoadCSVConfig({"DATE=Date", "AMOUNT=Amount", "SPLITCOUNT=2000000000", "HASHEADER=1"}, c);
  // No SPLIT1 or later line backs the two billion, so the count drops to 0 and the data row is
  // still read.
  EXPECT_EQ(c.SplitCount, 0);
  QStringList lines{"Date,Amount", "01/02/2019,1.00"};
  std::vector<TParsedTransaction*> list;
  EXPECT_EQ(ParseCSVLines(lines, c, nullptr, &list, {}, {}, QString()), 1);
}

// The quote before Coffee is never closed. Taken as a field running over line ends, it would
// swallow the 1000 rows below; instead its own row still gives -3.50 and 1001 rows arrive.
TEST_F(CSVBadInputTest, StrayQuoteKeepsTheOtherRows) {
  QString text = QStringLiteral("Date,Description,Amount\n01/02/2019,\"Coffee,-3.50\n");
  for (int i = 0; i < 1000; ++i) text += QStringLiteral("01/03/2019,Tea,-2.00\n");
  const auto list = LoadText(text);
  ASSERT_EQ(list.size(), 1001u);
  EXPECT_DOUBLE_EQ(list[0]->Amount(), -3.5);
  EXPECT_DOUBLE_EQ(list[1000]->Amount(), -2.0);
}

TEST_F(CSVBadInputTest, EmptyAndBlankFiles) {
  EXPECT_TRUE(Load({}).empty());
  EXPECT_TRUE(Load({"", "   ", ""}).empty());
  EXPECT_TRUE(Load({",,,", ",,,"}).empty());
}

}  // namespace
