/*
 * Tests the reading of QIF text, from the split of a single line up to whole sample files. The
 * reading tests go through Read, which hands the lines to TQIFParser::ParseStrings, collects the
 * transactions in the fixture's list_ and returns their number. Tables of cases compare the list
 * as one text made by Dump, while other tests look at single fields. Accounts are kept apart from
 * the list in a store shared through TParsedAccount, so several tests that read more than once
 * clear the list and free the accounts in between.
 */
#include "statement/qif/qifparser.h"

#include "statement/model/security.h"
#include "tests/statement/support/readerfixture.h"
#include "tests/support/test_support.h"

#include "platform/clock.h"

#include <QRandomGenerator>

#include <utility>

namespace {

class QIFReaderTest : public StatementReaderTest {
 protected:
  // An empty callback, order or currency stands for a caller that gives none, so a test names just
  // the options it is about.
  int Read(const QStringList& lines, const TLoadCallback& cb = {}, const QString& order = QString(),
           const QString& currency = QString()) {
    return TQIFParser::ParseStrings(lines, list_, cb, order, currency);
  }
};

// Value is what remains once the tag and a sub-tag are taken off; FullValue still has the sub-tag
// and its colon. They differ for "MNote: paid", where Value is "paid" and FullValue is "Note:
// paid".
struct TSplitCase {
  const char* Line;
  const char* Tag;
  const char* SubTag;
  const char* Value;
  const char* FullValue;
};

// Outer blanks and enclosing quotes are removed before the tag is read. A tag is one letter, but
// two after X or K, and a lone K stands by itself. The colon splits the text of an M line but not
// that of a P line, so a payee such as "Note: paid" stays whole in Value.
const TSplitCase kSplitCases[] = {
    {"!Type:Bank", "!", "Type", "Bank", "Type:Bank"},
    {"!Account", "!", "", "Account", "Account"},
    {"  MNote: paid  ", "M", "Note", "paid", "Note: paid"},
    {"PNote: paid", "P", "", "Note: paid", "Note: paid"},
    {"\"D01/02/2019\"", "D", "", "01/02/2019", "01/02/2019"},
    {"XA12 Main St", "XA", "", "12 Main St", "12 Main St"},
    {"KC", "KC", "", "", ""},
    {"K", "K", "", "", ""},
    {"", "", "", "", ""},
    {"^", "^", "", "", ""},
};

TEST(SplitQIFLineTest, Cases) {
  for (const TSplitCase& c : kSplitCases) {
    const TagValue tv = SplitQIFLine(QString::fromUtf8(c.Line));
    EXPECT_EQ(tv.Tag.toStdString(), c.Tag) << c.Line;
    EXPECT_EQ(tv.SubTag.toStdString(), c.SubTag) << c.Line;
    EXPECT_EQ(tv.Value.toStdString(), c.Value) << c.Line;
    EXPECT_EQ(tv.FullValue.toStdString(), c.FullValue) << c.Line;
  }
}

// Expected is the text from Dump: a line in brackets for the account, starting with its type code,
// then one line per record with date, amount, name and memo. A record with a memo but no name
// reads "1.00 |Note: paid".
struct TReadCase {
  const char* Name;
  const char* Text;
  int Count;
  const char* Expected;
};

// Several cases turn on where a record ends. In the blank line case, the first blank is followed
// by a C line and closes the record, while the second is followed by a P line and does not, so
// "Later" becomes the name of the second record. In the charge case T has given -12.50 already and
// U-99 is ignored; the next record has just a U line, so its -7 counts.
const TReadCase kReadCases[] = {
    {"no header reads records of one untyped account", "D01/05/2019\nPShop\nT-12.50\n^\nD01/06/2019\nT3\n^",
     2, "[0  ]\n2019-01-05 13:00:00 -12.50 Shop|\n2019-01-06 13:00:00 3.00 |"},
    {"a type header names the account", "!Type:Bank\nD01/05/2019\nT1\n^", 1,
     "[1 Bank ]\n2019-01-05 13:00:00 1.00 |"},
    {"text after the record end is the next line", "!Type:Bank\nD01/05/2019\nT1\n^D01/06/2019\nT2\n^", 2,
     "[1 Bank ]\n2019-01-05 13:00:00 1.00 |\n2019-01-06 13:00:00 2.00 |"},
    {"a blank line ends a record only before a cleared status",
     "!Type:Bank\nD01/05/2019\nT1\n\nCX\nD01/06/2019\nT2\n\nPLater\n^", 2,
     "[1 Bank ]\n2019-01-05 13:00:00 1.00 |\n2019-01-06 13:00:00 2.00 Later|"},
    {"the memo keeps its colon", "!Type:Bank\nD01/05/2019\nMNote: paid\nT1\n^", 1,
     "[1 Bank ]\n2019-01-05 13:00:00 1.00 |Note: paid"},
    {"a charge and a later U line", "!Type:CCard\nD01/05/2019\nT-12.50\nU-99\n^\nD01/06/2019\nU-7\n^", 2,
     "[2 CCard ]\n2019-01-05 13:00:00 -12.50 |\n2019-01-06 13:00:00 -7.00 |"},
    {"records without a touch are dropped", "!Type:Bank\n^\n\n^\nZunknown\n^", 0, ""},
    {"a date that does not read keeps the record without a date", "!Type:Bank\nDsoon\nT5\n^", 1,
     "[1 Bank ]\nnodate 5.00 |"},
    {"a header ends a record that lacks its end mark",
     "!Type:Bank\nD01/05/2019\nT1\n!Type:Cat\nNFood\nD01/06/2019\n^", 1,
     "[1 Bank ]\n2019-01-05 13:00:00 1.00 |"},
    {"category and skipped lists give no transactions",
     "!Type:Cat\nNFood\nDMeals\nE\nB100\n^\n!Type:Class\nNX\n^\n!Option:AutoSwitch\n!Account\nNA\nTBank\n^\n"
     "!Clear:AutoSwitch\n!Type:Bank\nD01/05/2019\nT1\n^",
     1, "[1 Bank ]\n2019-01-05 13:00:00 1.00 |"},
    {"memorized transactions are templates, not statement lines",
     "!Type:Memorized\nKC\nPRent\nT-500\n^\n!Type:Bank\nD01/05/2019\nT1\n^", 1,
     "[1 Bank ]\n2019-01-05 13:00:00 1.00 |"},
    {"dates in day-first order", "!Type:Bank\nD13/01/2019\nT1\n^", 1,
     "[1 Bank ]\n2019-01-13 13:00:00 1.00 |"},
};

class QIFReadCaseTest : public QIFReaderTest, public ::testing::WithParamInterface<TReadCase> {};

TEST_P(QIFReadCaseTest, Reads) {
  const TReadCase& c = GetParam();
  // The date order is picked by the words "day-first" in the case's name, so renaming that case
  // would change how its date 13/01/2019 is read.
  const QString order =
      std::string(c.Name).find("day-first") != std::string::npos ? QStringLiteral("d/m/y") : QString();
  EXPECT_EQ(Read(Lines(c.Text), {}, order), c.Count);
  EXPECT_EQ(Dump(list_), c.Expected);
}

// Test names may hold just letters, digits and underscores, so other characters are replaced. The
// results must still differ from one another, or the cases cannot be registered.
INSTANTIATE_TEST_SUITE_P(Cases, QIFReadCaseTest, ::testing::ValuesIn(kReadCases), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.Name; *p; ++p) n += std::isalnum(*p) ? *p : '_';
  return n;
});

// One record with many letters, then one with special values. Repeated A lines and repeated XA
// lines are joined with a blank, the L line is divided at the slash into category and tag, and the
// check number "N/A" counts as none.
TEST_F(QIFReaderTest, RecordLetters) {
  ASSERT_EQ(
      Read(Lines("!Type:Bank\nD 1/ 5/2019\nN101\nPShop\nA12 Main St\nASpringfield\nXAFlat 2\nXAFloor 1\n"
                 "LFood/Trip\nCX\nFyes\nKD\nT-4\n^\nD01/06/2019\nNN/A\nT1\n$7\n^"),
           {}, QString(), QStringLiteral("EUR")),
      2);
  const TParsedTransaction* t = list_[0];
  // The raw text keeps its blanks, though the date is read without regard to them.
  EXPECT_EQ(t->RawDate(), " 1/ 5/2019");
  EXPECT_EQ(DumpDate(t->Date()), "2019-01-05 13:00:00");
  EXPECT_EQ(t->CheckNum(), "101");
  EXPECT_EQ(t->RawName(), "Shop");
  EXPECT_EQ(t->Address(), "12 Main St Springfield");
  EXPECT_EQ(t->Address2(), "Flat 2 Floor 1");
  EXPECT_EQ(t->RawJustCategory(), "Food");
  EXPECT_EQ(t->RawTag(), "Trip");
  EXPECT_EQ(t->Cleared(), "X");
  EXPECT_EQ(t->Reimbursed(), "yes");
  EXPECT_EQ(t->TransType(), "Deposit transaction");
  // The outgoing amount is given without a sign: T-4 gives 4.
  EXPECT_EQ(t->AmountOut(), 4);
  EXPECT_EQ(t->Row(), 1);
  EXPECT_EQ(t->Account()->Currency(), "EUR");
  EXPECT_EQ(list_[1]->CheckNum(), "");
  EXPECT_EQ(list_[1]->AmountTransferred(), 7);  // "$" without a split on a record with an amount
  EXPECT_EQ(list_[1]->Amount(), 1);
}

TEST_F(QIFReaderTest, InvestmentRecords) {
  ASSERT_EQ(Read(Lines("!Type:Security\nNAcme Corp\nSACM\nTStock\n^\nNNo Symbol\nTFund\n^\n"
                       "!Type:Invst\nD8/25/93\nNBuy\nYAcme Corp\nI11.03\nQ9.066\nO1.5\nT100.00\n^\n"
                       "D8/26/93\nNSell\nYNo Symbol\nT5\n^")),
            2);
  // The account type changes the meaning of the N line: in an investment record it is the action,
  // so the check number stays empty.
  EXPECT_EQ(list_[0]->Account()->AccountType(), atInvestment);
  EXPECT_EQ(list_[0]->InvestmentAction(), "Buy");
  EXPECT_EQ(list_[0]->RawInvestmentAction(), "Buy");
  EXPECT_EQ(list_[0]->CheckNum(), "");
  EXPECT_DOUBLE_EQ(list_[0]->Price(), 11.03);
  EXPECT_DOUBLE_EQ(list_[0]->Quantity(), 9.066);
  EXPECT_DOUBLE_EQ(list_[0]->Commission(), 1.5);
  // The record itself has no symbol. Its Y line names the security, and the symbol comes from the
  // security record of that name read earlier.
  EXPECT_EQ(list_[0]->Ticker(), "ACM");
  EXPECT_EQ(list_[0]->SecurityID(), "1");
  // A security record without a symbol does not borrow the previous record's.
  ASSERT_EQ(SecurityList().Count(), 1);
  EXPECT_EQ(list_[1]->Ticker(), "");
}

// An S line opens a split, and the E and $ lines after it give that split's memo and amount. The
// first record's splits, -20 and -10, add up to its total of -30.
TEST_F(QIFReaderTest, Splits) {
  ASSERT_EQ(Read(Lines("!Type:Bank\nD01/05/2019\nPShop\nT-30\nSFood\nELunch\n$-20\nSHome\nEBulbs\n$-10\n^\n"
                       "D01/06/2019\nT-5\nSFood\n$0\nSHome\n^")),
            2);
  const TParsedTransaction* parent = list_[0];
  ASSERT_TRUE(parent->SplitParent());
  ASSERT_EQ(parent->Splits().size(), 2u);
  const TParsedTransaction* s1 = parent->Splits()[0].get();
  const TParsedTransaction* s2 = parent->Splits()[1].get();
  EXPECT_TRUE(s1->SplitPart());
  EXPECT_EQ(s1->RawCategory(), "Food");
  EXPECT_EQ(s1->Memo(), "Lunch");
  EXPECT_EQ(s1->Amount(), -20);
  // A split has no payee or date lines of its own; it takes both from its parent.
  EXPECT_EQ(s1->Payee(), "Shop");
  EXPECT_EQ(s1->Date(), parent->Date());
  EXPECT_EQ(s2->RawCategory(), "Home");
  EXPECT_EQ(s2->Amount(), -10);
  EXPECT_EQ(s1->Account(), parent->Account());
  // Split lines stand in the account too, but are not handed out on their own.
  EXPECT_EQ(parent->Account()->Transactions().size(), 4u);
  // A record whose split lines all have no amount loses them.
  EXPECT_FALSE(list_[1]->SplitParent());
  EXPECT_TRUE(list_[1]->Splits().empty());
  // Split amounts do not count twice in the balance.
  EXPECT_EQ(parent->Balance(), -30);
  // The balance runs on from the record before: -30 and -5 make -35.
  EXPECT_EQ(list_[1]->Balance(), -35);
}

// Split lines that do not add up to the total: the rest becomes a line of its own without a
// category, so the lines written in place of the total still add up to it.
TEST_F(QIFReaderTest, SplitsThatDoNotAddUpKeepTheRest) {
  // The added line is the total less the sum of the splits: -100 less -3 leaves -97, and 50 less
  // 70 leaves -20. A difference of 0.004 is below a cent and adds no line.
  const struct {
    const char* Record;
    std::vector<double> Lines;  // the split amounts afterwards; empty when there are none
  } cases[] = {
      {"T-100.00\nSFood\n$-1.00\nSHome\n$-2.00", {-1, -2, -97}},
      {"T-10.00\nSFood\n$-4.00\nSHome\n$-6.00", {-4, -6}},
      {"T-10.00\nSFood\n$-4.00\nSHome\n$-6.004", {-4, -6.004}},  // rounding only
      {"T50\nSFood\n$80\nSHome\n$-10", {80, -10, -20}},           // lines beyond the total
      {"SFood\n$-4.00\nSHome\n$-6.00", {-4, -6}},                  // no total to compare with
      {"T-5\nSFood\n$0\nSHome", {}},
  };
  for (const auto& c : cases) {
    // Each case starts without transactions or accounts, so the records and balances of one case
    // do not reach the next.
    list_.clear();
    TParsedAccount::FreeAccounts();
    ASSERT_EQ(Read(Lines((std::string("!Type:Bank\nD01/05/2019\nPShop\n") + c.Record + "\n^").c_str())), 1)
        << c.Record;
    const TParsedTransaction* parent = list_[0];
    // This stops the test on a wrong count, because the loop below uses the expected count to
    // index the splits.
    ASSERT_EQ(parent->Splits().size(), c.Lines.size()) << c.Record;
    for (std::size_t i = 0; i < c.Lines.size(); ++i) {
      EXPECT_NEAR(parent->Splits()[i]->Amount(), c.Lines[i], 1e-9) << c.Record << " line " << i;
      EXPECT_EQ(parent->Splits()[i]->Payee(), "Shop") << c.Record;
    }
    // The records have two split lines each, so a third one can only be the added rest, and it
    // must have no category.
    if (c.Lines.size() > 2) {
      EXPECT_EQ(parent->Splits().back()->RawCategory(), "") << c.Record;
    }
  }
}

// The !Account block names the account that the records after the next type header belong to. Each
// account has its own running balance: 100 and 70 for the first, then the second starts again from
// zero with -5 and -11. The account's own balance is that of its last record.
TEST_F(QIFReaderTest, RunningBalancesPerAccount) {
  ASSERT_EQ(
      Read(Lines("!Account\nNChecking\nTBank\n^\n!Type:Bank\nD01/01/2019\nT100\n^\nD01/02/2019\nT-30\n^\n"
                 "!Account\nNCard\nTCCard\n^\n!Type:CCard\nD01/03/2019\nT-5\n^\nD01/04/2019\nT-6\n^")),
      4);
  const double expected[] = {100, 70, -5, -11};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(list_[i]->Balance(), expected[i]) << i;
  EXPECT_EQ(list_[0]->Account()->AccountName(), "Checking");
  EXPECT_EQ(list_[0]->Account()->AccountType(), atBank);
  EXPECT_EQ(list_[2]->Account()->AccountName(), "Card");
  EXPECT_EQ(list_[2]->Account()->AccountType(), atCreditCard);
  EXPECT_EQ(list_[0]->Account()->Balance(), 70);
}

// The header's type text is turned into a code, and the text itself is kept as the raw type. Two
// of the names contain a blank, so the type must be read to the end of the line.
TEST_F(QIFReaderTest, AccountTypes) {
  const struct {
    const char* Type;
    int Code;
  } cases[] = {{"Bank", atBank},   {"CCard", atCreditCard}, {"Cash", atCash},      {"Invst", atInvestment},
               {"Oth A", atAsset}, {"Oth L", atLiability},  {"Invoice", atInvoice}};
  for (const auto& c : cases) {
    list_.clear();
    TParsedAccount::FreeAccounts();
    ASSERT_EQ(Read(Lines((std::string("!Type:") + c.Type + "\nD01/01/2019\nT1\n^").c_str())), 1) << c.Type;
    EXPECT_EQ(list_[0]->Account()->AccountType(), c.Code) << c.Type;
    EXPECT_EQ(list_[0]->Account()->AccountRawType().toStdString(), c.Type);
  }
}

// An account header alone leaves nothing behind: accounts that got no transaction are gone when
// the read returns, and so is the account of an empty input.
TEST_F(QIFReaderTest, AccountsWithoutRecordsAreFreed) {
  EXPECT_EQ(Read(Lines("!Account\nNEmpty\nTBank\n^\n!Account\nNAlso empty\n^\n!Type:Cat\nNFood\n^")), 0);
  EXPECT_TRUE(TParsedAccount::Accounts().empty());
  EXPECT_EQ(Read(Lines("")), 0);
  EXPECT_TRUE(TParsedAccount::Accounts().empty());
}

TEST_F(QIFReaderTest, CallbackStagesAndCancel) {
  std::vector<std::pair<int, int>> calls;
  const QStringList lines = Lines("!Type:Bank\nD01/01/2019\nT1\n^\nD01/02/2019\nT2\n^");
  ASSERT_EQ(Read(lines,
                 [&](int stage, int n) {
                   calls.emplace_back(stage, n);
                   return true;
                 }),
            2);
  // One call at the start, one for each of the seven lines and one at the end make nine.
  ASSERT_EQ(calls.size(), 1u + lines.size() + 1u);
  EXPECT_EQ(calls.front(), std::make_pair(0, 0));
  // The second number counts the finished records. Index 5 is the call for the fifth line, which
  // follows the first record end, so it reports 1.
  EXPECT_EQ(calls[5], std::make_pair(1, 1));
  EXPECT_EQ(calls.back(), std::make_pair(2, 2));

  // A stop completes the record then open.
  list_.clear();
  TParsedAccount::FreeAccounts();
  int steps = 0;
  // Just the calls of stage 1 are counted, because the first half of the test is decided before
  // steps is raised. The first three lines go through and the fourth call asks to stop.
  EXPECT_EQ(Read(lines, [&](int stage, int) { return stage != 1 || ++steps <= 3; }), 1);
  EXPECT_EQ(list_.size(), 1u);
}

// The order given to a read is also stored as the preferred format in TDateHelper, where code
// outside this read sees it. With day first, 01/02/2019 is the first of February.
TEST_F(QIFReaderTest, SetsThePreferredDateOrder) {
  Read(Lines("D01/02/2019\nT1\n^"), {}, QStringLiteral("d/m/y"));
  EXPECT_EQ(TDateHelper::PreferredDateFormat(), "d/m/y");
  EXPECT_EQ(DumpDate(list_[0]->Date()), "2019-02-01 13:00:00");
}

TEST_F(QIFReaderTest, BadInput) {
  // A fixed seed, so the same random bytes come back on every run.
  QRandomGenerator rng(1993);
  for (int round = 0; round < 20; ++round) {
    QByteArray bytes(20000, '\0');
    for (char& b : bytes) b = static_cast<char>(rng.bounded(256));
    list_.clear();
    // Latin-1 has a character for every byte value, so nothing is lost before the parser sees it.
    // What it makes of the noise does not matter, as long as the returned number matches the list.
    const int n = Read(QString::fromLatin1(bytes).split(u'\n'));
    EXPECT_EQ(n, static_cast<int>(list_.size()));
  }
  // One line of record ends followed by text: each "^" is a line, read without copying
  // the rest of the line again for every one.
  list_.clear();
  QString line(1000000, u'^');
  // The million record ends before it give no records. The date alone is enough for one, and the
  // end of the input closes it without a final mark.
  line += QStringLiteral("D01/01/2019");
  EXPECT_EQ(Read({line}), 1);
}

struct TCorpusCase {
  const char* File;
  int Count;
  const char* Expected;  // the dump, when the case checks it whole
};

// Cases without a dump check the number of records and that each has a date. The xero case also
// shows that the dump repeats the account line whenever the account changes from one record to the
// next.
const TCorpusCase kCorpus[] = {
    {"creditunion.qif", 8, nullptr},
    {"default.qif", 8, nullptr},
    {"default_w_splits.qif", 8, nullptr},
    {"investment_example.qif", 2,
     "[4 Invst ]\n1993-08-25 13:00:00 1000.00 |Opening\n1993-08-25 13:00:00 100.00 |Est. price as of "
     "8/25/93"},
    {"mint.qif", 4, nullptr},
    {"mint_alt.qif", 2, nullptr},
    {"stripe-all.qif", 5, nullptr},
    {"stripe-default.qif", 5, nullptr},
    {"xero.qif", 5,
     "[1 Bank ]\n2015-01-23 13:00:00 149000.00 Sales|\n[3 Cash ]\n2015-01-25 13:00:00 -113000.00 "
     "Baisikeli|Bicycle\n"
     "[1 Bank ]\n2015-02-14 13:00:00 -209000.00 Transfer from Cash|\n[3 Cash ]\n"
     "2015-01-24 13:00:00 -30000.00 Charger-baisikeli (distributor price)|Charger\n"
     "2015-01-25 13:00:00 -30000.00 Charger-baisikeli (distributor price)|Charger"},
};

class QIFCorpusTest : public QIFReaderTest, public ::testing::WithParamInterface<TCorpusCase> {};

TEST_P(QIFCorpusTest, Reads) {
  const TCorpusCase& c = GetParam();
  const QString path = QStringLiteral("statement/qif/data/csv2ofx/") + QString::fromUtf8(c.File);
  const int n = Read(QString::fromUtf8(ReadTestData(path)).split(u'\n'));
  EXPECT_EQ(n, c.Count);
  EXPECT_EQ(list_.size(), static_cast<std::size_t>(c.Count));
  // Zero stands for a date that was not read, so each record in the samples must have a usable
  // one.
  for (const TParsedTransaction* t : list_) EXPECT_NE(t->Date(), 0) << t->RawDate().toStdString();
  if (c.Expected) { EXPECT_EQ(Dump(list_), c.Expected); }
}

// The test's name is the file name up to its first dot, so two files that differ just in their
// extension would clash.
INSTANTIATE_TEST_SUITE_P(Files, QIFCorpusTest, ::testing::ValuesIn(kCorpus), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.File; *p && *p != '.'; ++p) n += std::isalnum(*p) ? *p : '_';
  return n;
});

}  // namespace
