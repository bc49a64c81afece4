// Reading an OFX file and writing it out as QBO keeps every transaction: the written file
// reads back, with this reader and independently, with the same transactions.

#include "statement/ofx/ofxparser.h"
#include "statement/ofx/ofxwriteroptions.h"

#include "tests/statement/ofx/qbocheck.h"
#include "tests/statement/support/readerfixture.h"
#include "tests/support/test_support.h"

#include "platform/clock.h"

#include <QFile>
#include <QJsonArray>

#include <cmath>

namespace {

// The parameter is the name of a sample file in the ofxparse data folder.
class OFXRoundTripTest : public StatementReaderTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // A fixed moment and zone, so the written dates and offsets do not depend on the machine.
  OFXRoundTripTest() : clock_(EncodeDate(2024, 3, 1), -300), clockScope_(clock_) {}

  // Must stay declared before clockScope_: members are built in this order and the scope is built
  // from the clock.
  FixedClock clock_;
  ClockScope clockScope_;
  TOFXWriterOptionsScope optionsScope_;
};

TEST_P(OFXRoundTripTest, KeepsEveryTransaction) {
  const QString relative = QStringLiteral("statement/ofx/data/ofxparse/") + QString::fromUtf8(GetParam());
  const int n = TOFXParser::ParseStrings(QString::fromUtf8(ReadTestData(relative)).split(u'\n'), list_, {});
  // A sample that reads as empty would let all the comparisons below pass without comparing
  // anything.
  ASSERT_GT(n, 0);
  struct TSeen {
    TDateTime Date;
    double Amount;
    QString Reference;
  };
  std::vector<TSeen> before;
  // Copies the values instead of keeping pointers, so the comparison rests on what the first read
  // gave, whatever writing and the second read do to the objects.
  for (const TParsedTransaction* t : list_) before.push_back({t->Date(), t->Amount(), t->Reference()});

  const QString path = MakeTempFolder() + QStringLiteral("/out.qbo");
  ASSERT_TRUE(TOFXParser::CreateOFXFile(path, QStringLiteral("Western"), 0, list_, QString(), QString(),
                                        QStringLiteral("3000"), false, 2, 4));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList written = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));

  std::vector<TParsedTransaction*> again;
  // Fatal, because the loop below indexes both lists up to n.
  ASSERT_EQ(TOFXParser::ParseStrings(written, again, {}), n);
  for (int i = 0; i < n; ++i) {
    // Seconds survive; milliseconds are not written.
    EXPECT_NEAR(again[i]->Date(), before[i].Date, 1.0 / 86400) << i;
    // Amounts are written with two decimals here, so half a cent is the most that rounding may
    // take.
    EXPECT_NEAR(again[i]->Amount(), before[i].Amount, 0.005) << i;
    EXPECT_EQ(again[i]->Reference(), before[i].Reference) << i;
  }

  EXPECT_QBO_PASSES(path, check);
  int theirs = 0;
  // The independent reader groups transactions by account, so its total is the sum over the
  // accounts.
  for (const QJsonValue& a : check.ReadBack.value(QStringLiteral("accounts")).toArray())
    theirs += a.toObject().value(QStringLiteral("transactions")).toArray().size();
  EXPECT_EQ(theirs, n);
}

INSTANTIATE_TEST_SUITE_P(Files, OFXRoundTripTest,
                         ::testing::Values("bank_medium.ofx", "checking.ofx", "investment_medium.ofx",
                                           "fidelity.ofx", "vanguard.ofx"),
                         [](const auto& info) {
                           std::string n;
                           // Stops at the dot, so checking.ofx gives the test name checking.
                           for (const char* p = info.param; *p && *p != '.'; ++p)
                             n += std::isalnum(*p) ? *p : '_';
                           return n;
                         });

}  // namespace
