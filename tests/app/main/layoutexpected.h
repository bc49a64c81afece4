#pragma once
// What a folder of bank-layout fixtures must give, as its script wrote it to expected.json:
// each file's transactions, its account kind and its stated closing balance; and the quiet
// conversion of one file held to it through the independent readers.

#include "platform/textutil.h"
#include "tests/app/main/layoutrows.h"
#include "tests/app/main/programrun.h"
#include "tests/app/main/qboreadback.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <set>

class TLayoutExpected {
 public:
  // folder as the test data names it, e.g. "app/main/data/layouts5/".
  explicit TLayoutExpected(const QString& folder)
      : FFolder(folder),
        FAll(QJsonDocument::fromJson(ReadTestData(folder + QStringLiteral("expected.json"))).object()) {}

  QString Path(const char* file) const { return TestDataPath(FFolder + QString::fromUtf8(file)); }
  const QJsonObject& All() const { return FAll; }

  // "YYYYMMDD amount name" of each transaction the file must give, sorted.
  QStringList Rows(const char* file) const {
    QStringList rows;
    for (const QJsonValue r : Of(file)[QStringLiteral("rows")].toArray()) {
      const QJsonArray f = r.toArray();
      rows.append(f[0].toString() + u' ' + f[1].toString() + u' ' + f[2].toString());
    }
    rows.sort();
    return rows;
  }

  // The closing balance the file states, empty where it states none.
  QString Balance(const char* file) const { return Of(file)[QStringLiteral("balance")].toString(); }

  // ofxparse's account kind: "1" bank (where the script names none), "2" credit card.
  QString Kind(const char* file) const {
    const QString kind = Of(file)[QStringLiteral("kind")].toString();
    return kind.isEmpty() ? QStringLiteral("1") : kind;
  }

 private:
  QJsonObject Of(const char* file) const { return FAll[QString::fromUtf8(file)].toObject(); }

  QString FFolder;
  QJsonObject FAll;
};

// Every file the script made is in the test's list, and the list holds nothing else.
template <std::size_t N>
void ExpectEveryFileListed(const TLayoutExpected& expected, const char* const (&listed)[N]) {
  ASSERT_FALSE(expected.All().isEmpty());
  std::set<QString> names;
  for (const char* f : listed) names.insert(QString::fromUtf8(f));
  for (const QString& file : expected.All().keys()) EXPECT_TRUE(names.count(file)) << file.toStdString();
  EXPECT_EQ(names.size(), N);
}

// The quiet command line writes exactly the file's transactions, its account kind and its
// stated balance (none of its own where it states none), as the independent readers read them.
inline void ExpectQuietConversion(const TLayoutExpected& expected, const char* file) {
  if (!ProgramIsBuilt()) GTEST_SKIP() << "the program is not built";
  const QStringList rows = expected.Rows(file);
  ASSERT_FALSE(rows.isEmpty()) << "expected.json lacks " << file;
  const QString folder = MakeTempFolder();
  const QString output = folder + QStringLiteral("/out.qbo");
  const TProgramRun run = RunTallyvane({expected.Path(file), output}, folder + "/config",
                                       QStringLiteral("ofxoutputencoding=Unicode"));
  ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.toStdString();
  EXPECT_QBO_READS_BACK(output, check);
  EXPECT_EQ(ReadBackRows(check).join(u'\n').toStdString(), rows.join(u'\n').toStdString());
  const QJsonArray accounts = check.ReadBack[QStringLiteral("accounts")].toArray();
  ASSERT_EQ(accounts.size(), 1);
  EXPECT_EQ(accounts[0].toObject()[QStringLiteral("kind")].toString(), expected.Kind(file));
  double balance = 0;
  TryStrToFloat(accounts[0].toObject()[QStringLiteral("balance")].toString(), balance, u'.');
  const QString stated = expected.Balance(file);
  EXPECT_EQ(AmountText(balance), stated.isEmpty() ? QStringLiteral("0.00") : stated);
}

// A file of one account is held to its rows, kind and balance (ExpectQuietConversion); a file
// that names its accounts ("accounts" in expected.json) gives a statement for each, in the
// order the file first names them, with the account's number as its id and its own rows
// (and its own closing balance, where expected.json gives one).
inline void ExpectEachAccountConverts(const TLayoutExpected& expected, const char* file) {
  const QJsonArray accounts = expected.All()[QString::fromUtf8(file)].toObject()[QStringLiteral("accounts")].toArray();
  if (accounts.isEmpty()) {
    ExpectQuietConversion(expected, file);
    return;
  }
  if (!ProgramIsBuilt()) GTEST_SKIP() << "the program is not built";
  const QString folder = MakeTempFolder();
  const QString output = folder + QStringLiteral("/out.qbo");
  const TProgramRun run = RunTallyvane({expected.Path(file), output}, folder + "/config",
                                       QStringLiteral("ofxoutputencoding=Unicode"));
  ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_QBO_READS_BACK(output, check);
  EXPECT_EQ(ReadBackRows(check).join(u'\n').toStdString(), expected.Rows(file).join(u'\n').toStdString());
  const QJsonArray written = check.ReadBack[QStringLiteral("accounts")].toArray();
  ASSERT_EQ(written.size(), accounts.size());
  for (qsizetype i = 0; i < accounts.size(); ++i) {
    const QJsonObject want = accounts[i].toObject();
    const QJsonObject got = written[i].toObject();
    EXPECT_EQ(got[QStringLiteral("account_id")].toString(), want[QStringLiteral("id")].toString());
    EXPECT_EQ(got[QStringLiteral("kind")].toString(), expected.Kind(file));
    QStringList rows, wanted;
    for (const QJsonValue& v : got[QStringLiteral("transactions")].toArray()) {
      const QJsonObject t = v.toObject();
      double amount = 0;
      TryStrToFloat(t[QStringLiteral("amount")].toString(), amount, u'.');
      rows.append(t[QStringLiteral("date")].toString().left(8) + u' ' + AmountText(amount) + u' ' +
                  t[QStringLiteral("payee")].toString());
    }
    for (const QJsonValue r : want[QStringLiteral("rows")].toArray()) {
      const QJsonArray f = r.toArray();
      wanted.append(f[0].toString() + u' ' + f[1].toString() + u' ' + f[2].toString());
    }
    rows.sort();
    wanted.sort();
    EXPECT_EQ(rows.join(u'\n').toStdString(), wanted.join(u'\n').toStdString())
        << want[QStringLiteral("id")].toString().toStdString();
    // An account whose block states its closing balance carries it.
    if (want.contains(QStringLiteral("balance"))) {
      double balance = 0;
      TryStrToFloat(got[QStringLiteral("balance")].toString(), balance, u'.');
      EXPECT_EQ(AmountText(balance), want[QStringLiteral("balance")].toString())
          << want[QStringLiteral("id")].toString().toStdString();
    }
  }
}
