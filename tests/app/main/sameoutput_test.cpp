// The built program writes the same QBO bytes as the reference build did, on the fixtures and
// on generated statements of every reader: a faster road may not change what is written.
// The references and the generated statements are made by data/sameoutput/make_sameoutput.py
// (run it with the reference build), which also keeps the table of inputs below.
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace {

// What depends on the moment of the conversion: the server time and the time stamp of
// made-up references.
QByteArray Masked(QByteArray qbo) {
  static const QRegularExpression server(QStringLiteral("<DTSERVER>\\d{14}"));
  static const QRegularExpression stamp(QStringLiteral("<FITID>R\\d{17}"));
  QString text = QString::fromLatin1(qbo);
  text.replace(server, QStringLiteral("<DTSERVER>00000000000000"));
  text.replace(stamp, QStringLiteral("<FITID>R00000000000000000"));
  return text.toLatin1();
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SameOutput, EveryStatementConvertsToTheReferenceBytes) {
  const QString program = QCoreApplication::applicationDirPath() + "/tallyvane";
  if (!QFileInfo::exists(program)) GTEST_SKIP() << "the program is not built";
  struct Case {
    const char* Reference;
    const char* Input;  // under tests/
  };
  const Case cases[] = {
      {"bank-2000", "app/main/data/sameoutput/bank-2000.csv"},
      {"payee-memo-2000", "app/main/data/sameoutput/payee-memo-2000.csv"},
      {"compact-2000", "app/main/data/sameoutput/compact-2000.ofx"},
      {"one-line-500", "app/main/data/sameoutput/one-line-500.ofx"},
      {"bank-2000-xlsx", "app/main/data/sameoutput/bank-2000.xlsx"},
      {"statement-2000-xls", "app/main/data/sameoutput/statement-2000.xls"},
      {"first", "app/main/data/first.csv"},
      {"second", "app/main/data/second.csv"},
      {"third", "app/main/data/third.csv"},
      {"capitalone", "app/main/data/capitalone.csv"},
      {"booking-and-value-date", "app/main/data/booking-and-value-date.csv"},
      {"checking", "app/main/data/checking.ofx"},
      {"bank_medium", "app/main/data/bank_medium.ofx"},
      {"default-qif", "app/main/data/default.qif"},
      {"statement-xls", "app/main/data/statement.xls"},
      {"statement-xlsx", "app/main/data/statement.xlsx"},
  };
  const QString folder = MakeTempFolder();
  MarkInstalled(folder + "/config");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", folder + "/config");
  env.insert("LC_ALL", "C.UTF-8");
  env.insert("LANG", "C.UTF-8");
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  for (const Case& c : cases) {
    const QString output = folder + "/" + c.Reference + ".qbo";
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, {TestDataPath(c.Input), output});
    process.closeWriteChannel();
    process.waitForFinished(-1);
    ASSERT_EQ(process.exitCode(), 0) << c.Reference << ": " << process.readAllStandardError().toStdString();
    const QByteArray reference =
        ReadAll(TestDataPath(QStringLiteral("app/main/data/sameoutput/") + c.Reference + ".qbo"));
    ASSERT_FALSE(reference.isEmpty()) << c.Reference;
    const QByteArray written = Masked(ReadAll(output));
    if (written != reference) {
      // The first line that differs says more than two megabytes of bytes.
      const QList<QByteArray> a = written.split('\n'), b = reference.split('\n');
      qsizetype i = 0;
      while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
      ADD_FAILURE() << c.Reference << " differs at line " << i + 1 << ": "
                    << (i < a.size() ? a[i].toStdString() : "<end>") << " instead of "
                    << (i < b.size() ? b[i].toStdString() : "<end>");
    }
  }
}

}  // namespace
