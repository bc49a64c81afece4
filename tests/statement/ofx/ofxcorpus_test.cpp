// Every real OFX file of the test data is read by this reader and, independently, by
// ofxparse (ofxreadcheck.py); the transactions found per account must agree in count,
// amount and date, or the case says why they cannot.

#include "statement/ofx/ofxparser.h"

#include "tests/statement/support/readerfixture.h"
#include "tests/support/test_support.h"

#include "platform/textutil.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <cmath>

namespace {

constexpr int kToolMissing = 77;

struct TCorpusCase {
  const char* File;
  int Count;             // transactions this reader finds
  const char* Rejected;  // why ofxparse refuses the file, when it does
};

const TCorpusCase kCorpus[] = {
    {"bank_medium.ofx", 3, nullptr},
    {"bank_small.ofx", 0, nullptr},
    {"checking.ofx", 3, nullptr},
    {"error_message.ofx", 0, nullptr},
    {"fidelity.ofx", 17, nullptr},
    {"investment_medium.ofx", 3, nullptr},
    {"multiple_accounts.ofx", 0, nullptr},
    {"signon_fail.ofx", 0, nullptr},
    {"signon_success.ofx", 0, nullptr},
    {"td_ameritrade.ofx", 0, nullptr},
    {"vanguard.ofx", 1, nullptr},
    // ofxparse refuses a whole file for one bad field; this reader keeps every transaction
    // and leaves the field that does not read at its default, for the user to review.
    {"fail-date_missing.ofx", 3, "Missing Transaction Date"},
    {"fail-decimal_error.ofx", 1, "Invalid Transaction Amount"},
    {"fail-empty_balance.ofx", 1, "Empty ledger balance"},
    // ofxparse stops with an IndexError on the empty elements of this file.
    {"ofx-v102-empty-tags.ofx", 1, "IndexError"},
};

QJsonObject RunOfxparse(const QString& path, bool& missing) {
  missing = false;
  const QString python = QStringLiteral("/usr/bin/python3");
  if (!QFileInfo::exists(python)) {
    missing = true;
    return {};
  }
  QProcess p;
  p.start(python, {TestDataPath(QStringLiteral("statement/ofx/ofxreadcheck.py")), path});
  p.waitForFinished(-1);
  if (p.exitCode() == kToolMissing) {
    missing = true;
    return {};
  }
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// "YYYYMMDDHHMMSS" as a date-time.
TDateTime ParseStamp(const QString& s) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  if (s.size() != 14 || !TryStrToInt(s.mid(0, 4), y) || !TryStrToInt(s.mid(4, 2), mo) ||
      !TryStrToInt(s.mid(6, 2), d) || !TryStrToInt(s.mid(8, 2), h) || !TryStrToInt(s.mid(10, 2), mi) ||
      !TryStrToInt(s.mid(12, 2), se))
    return 0;
  return EncodeDate(y, mo, d) + EncodeTime(h, mi, se, 0);
}

class OFXCorpusTest : public StatementReaderTest, public ::testing::WithParamInterface<TCorpusCase> {};

TEST_P(OFXCorpusTest, AgreesWithOfxparse) {
  const TCorpusCase& c = GetParam();
  const QString relative = QStringLiteral("statement/ofx/data/ofxparse/") + QString::fromUtf8(c.File);
  const QStringList lines = QString::fromUtf8(ReadTestData(relative)).split(u'\n');
  const int n = TOFXParser::ParseStrings(lines, list_, {});
  EXPECT_EQ(n, c.Count);
  ASSERT_EQ(list_.size(), static_cast<std::size_t>(n));

  bool missing = false;
  const QJsonObject theirs = RunOfxparse(TestDataPath(relative), missing);
  if (missing) GTEST_SKIP() << "python3-ofxparse is not installed";
  if (c.Rejected) {
    EXPECT_TRUE(theirs.value(QStringLiteral("error")).toString().contains(QString::fromUtf8(c.Rejected)))
        << theirs.value(QStringLiteral("error")).toString().toStdString();
    return;
  }
  ASSERT_FALSE(theirs.contains(QStringLiteral("error")))
      << theirs.value(QStringLiteral("error")).toString().toStdString();

  // ofxparse lists statements without transactions too; this reader drops their accounts.
  std::vector<QJsonObject> accounts;
  for (const QJsonValue& v : theirs.value(QStringLiteral("accounts")).toArray())
    if (!v.toObject().value(QStringLiteral("transactions")).toArray().isEmpty())
      accounts.push_back(v.toObject());

  std::size_t at = 0;
  for (const QJsonObject& account : accounts) {
    const QJsonArray tx = account.value(QStringLiteral("transactions")).toArray();
    ASSERT_LE(at + tx.size(), list_.size());
    const TParsedAccount* ours = list_[at]->Account();
    EXPECT_EQ(ours->AccountID(), account.value(QStringLiteral("account_id")).toString());
    for (const QJsonValue& v : tx) {
      const TParsedTransaction* t = list_[at++];
      EXPECT_EQ(t->Account(), ours);
      double amount = 0;
      ASSERT_TRUE(TryStrToFloat(v.toObject().value(QStringLiteral("amount")).toString(), amount, u'.'));
      EXPECT_NEAR(t->Amount(), amount, 1e-9) << t->Reference().toStdString();
      // ofxparse moves times to UTC by the zone the file states; this reader keeps the
      // statement's own local time. They may differ by whole hours, at most 14.
      const TDateTime date = t->InvestmentAction().isEmpty() ? t->Date() : t->TradeDate();
      const double hours = (ParseStamp(v.toObject().value(QStringLiteral("date")).toString()) - date) * 24;
      EXPECT_LE(std::fabs(hours), 14.0) << t->Reference().toStdString();
      EXPECT_NEAR(hours, std::round(hours), 1e-6) << t->Reference().toStdString();
    }
  }
  EXPECT_EQ(at, list_.size());
}

INSTANTIATE_TEST_SUITE_P(Files, OFXCorpusTest, ::testing::ValuesIn(kCorpus), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.File; *p && *p != '.'; ++p) n += std::isalnum(*p) ? *p : '_';
  return n;
});

// What the broken files read as: nothing is lost, bad fields stay at their defaults.
TEST_F(StatementReaderTest, BrokenCorpusFilesKeepTheirTransactions) {
  const struct {
    const char* File;
    const char* Expected;
  } cases[] = {
      {"fail-date_missing.ofx",
       "[1 CHECKING 192639749]\nnodate -80.00 TestFail1|\nnodate 200.00 TestFail2|\nnodate 200.00 "
       "TestFail2|"},
      {"fail-decimal_error.ofx", "[1 CHECKING 192639749]\nnodate 120.00 Fail1|"},
      {"fail-empty_balance.ofx", "[1 CHECKING 192639749]\n2011-03-08 02:00:00 120.00 Foobar|"},
      {"ofx-v102-empty-tags.ofx", "[0  12345678]\n2018-05-07 12.34 |CBA:Transfer"},
  };
  for (const auto& c : cases) {
    if (!c.Expected) continue;
    list_.clear();
    const QString relative = QStringLiteral("statement/ofx/data/ofxparse/") + QString::fromUtf8(c.File);
    TOFXParser::ParseStrings(QString::fromUtf8(ReadTestData(relative)).split(u'\n'), list_, {});
    EXPECT_EQ(Dump(list_), c.Expected) << c.File;
  }
}

}  // namespace
