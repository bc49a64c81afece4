// One date rule for every reader and every locale: a QIF file and a delimited text whose
// dates all read in either order are dated alike, whatever LC_ALL and LANG say, and the
// statement's first and last dates are those of the transactions as finally read.

#include "tests/app/main/programrun.h"
#include "tests/app/main/qboreadback.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

void WriteText(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
}

// The program under one locale; true when it converted.
bool ConvertUnder(const QString& locale, const QString& input, const QString& output, const QString& config) {
  MarkInstalled(config);
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
  env.insert(QStringLiteral("LC_ALL"), locale);
  env.insert(QStringLiteral("LANG"), locale);
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  process.setProcessEnvironment(env);
  process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tallyvane"), {input, output});
  process.closeWriteChannel();
  process.waitForFinished(-1);
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

TEST(LocaleDates, AmbiguousDatesReadAlikeInEveryLocale) {
  if (!ProgramIsBuilt()) GTEST_SKIP() << "the program is not built";
  const QString folder = MakeTempFolder();
  // Every date reads in both orders; the statement starts on 1 March read month first.
  WriteText(folder + "/dates.qif",
            "!Type:Bank\nD03/01/2025\nT-1.00\nPFIRST\n^\nD03/02/2025\nT-2.00\nPSECOND\n^\n"
            "D04/02/2025\nT-3.00\nPTHIRD\n^\n");
  WriteText(folder + "/dates.csv",
            "Date,Description,Amount\n03/01/2025,FIRST,-1.00\n03/02/2025,SECOND,-2.00\n04/02/2025,THIRD,-3.00\n");
  const QStringList expected{QStringLiteral("20250301\t-1.00\tFIRST"), QStringLiteral("20250302\t-2.00\tSECOND"),
                             QStringLiteral("20250402\t-3.00\tTHIRD")};
  for (const char* locale : {"C", "C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "en_GB.UTF-8", "en_US.UTF-8"}) {
    for (const char* input : {"dates.qif", "dates.csv"}) {
      SCOPED_TRACE(std::string(locale) + " " + input);
      const QString output = folder + "/out.qbo";
      QFile::remove(output);
      ASSERT_TRUE(ConvertUnder(QString::fromLatin1(locale), folder + '/' + input, output, folder + "/config"));
      EXPECT_QBO_READS_BACK(output, check);
      EXPECT_EQ(TransactionLines(check), expected);
      const QJsonObject account = check.ReadBack[QStringLiteral("accounts")].toArray().at(0).toObject();
      EXPECT_EQ(account[QStringLiteral("start_date")].toString().left(8), QStringLiteral("20250301"));
      EXPECT_EQ(account[QStringLiteral("end_date")].toString().left(8), QStringLiteral("20250402"));
    }
  }
}

}  // namespace
