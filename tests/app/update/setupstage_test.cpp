// "tallyvane setup FILE" run as a program: a copy of the built program that lies in an
// updater's private download folder, with or without the updater's ticket, is asked to
// replace a file the ticket does not name. It refuses in one line and changes nothing. No
// case here may be admitted: the stage would then start the replaced program's window.
#include "app/update/setupticket.h"

#include "tests/app/update/updatefixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

TEST(SetupStage, RefusesAFileTheTicketDoesNotName) {
  const QString built = QCoreApplication::applicationDirPath() + "/tallyvane";
  if (!QFileInfo::exists(built)) GTEST_SKIP() << "the program is not built";
  const struct {
    const char* Name;
    bool Ticket;        // the updater's ticket for the installed program lies beside the copy
    bool AskInstalled;  // asked to replace the installed program (only without a ticket)
    const char* Why;
  } cases[] = {
      {"ticket for the installed program, asked for a statement", true, false, "not the program that began"},
      {"no ticket, asked for a statement", false, false, "left no ticket"},
      {"no ticket, asked for the installed program", false, true, "left no ticket"},
  };
  for (const auto& c : cases) {
    const QString base = MakeTempFolder();
    const QString install = base + "/install";
    const QString temp = base + "/tmp";
    const QString folder = temp + "/tallyvane-update-test01";
    ASSERT_TRUE(QDir().mkpath(install));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString installed = install + "/tallyvane";
    const QString statement = install + "/statement.qbo";
    const QString program = folder + "/tallyvane";
    WriteBytes(installed, "old program");
    WriteBytes(statement, "OFXHEADER:100\n");
    ASSERT_TRUE(QFile::copy(built, program));
    if (c.Ticket) {
      QString error;
      ASSERT_TRUE(TSetupTicket::Write(folder, program, installed, error)) << error.toStdString();
    }
    ASSERT_FALSE(c.Ticket && c.AskInstalled) << "that run would be admitted";

    QProcessEnvironment env;
    for (const QByteArray& e : EnvironmentWithoutDisplay(base + "/config")) {
      const qsizetype eq = e.indexOf('=');
      env.insert(QString::fromLocal8Bit(e.left(eq)), QString::fromLocal8Bit(e.mid(eq + 1)));
    }
    env.insert("TMPDIR", temp);
    // With a display the old program overwrote the file at once.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(program, {"setup", c.AskInstalled ? installed : statement});
    ASSERT_TRUE(run.waitForStarted()) << c.Name;
    // A guard against a hang, not a timing limit.
    if (!run.waitForFinished(300000)) {
      run.kill();
      run.waitForFinished();
      ADD_FAILURE() << c.Name << ": the program did not end";
      continue;
    }
    const QStringList lines = QString::fromUtf8(run.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << c.Name;
    EXPECT_EQ(run.exitCode(), 1) << c.Name;
    ASSERT_EQ(lines.size(), 1) << c.Name << ": " << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith("tallyvane: \"setup\" is the last step of an update"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains("nothing was changed")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QString::fromLatin1(c.Why))) << c.Name << ": " << lines[0].toStdString();
    EXPECT_EQ(FileBytes(statement), "OFXHEADER:100\n") << c.Name;
    EXPECT_EQ(FileBytes(installed), "old program") << c.Name;
    EXPECT_EQ(QDir(install).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"statement.qbo", "tallyvane"}))
        << c.Name;
    // The copy is still there: nothing was cleaned up as after a finished update.
    EXPECT_TRUE(QFileInfo::exists(program)) << c.Name;
  }
}

}  // namespace
