// A quiet conversion of a large statement killed (SIGKILL) at moments spread over its run:
// afterwards the output name holds what it held before (nothing, or the old file) or the
// whole new QBO, never a part of one, and no temporary file of the save is left in the
// output folder. The moments come from one measured run; nothing here bounds a duration.
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

constexpr int kRows = 2000000;
constexpr int kKills = 20;
constexpr qint64 kTailBytes = 65536;

QString ProgramPath() { return QCoreApplication::applicationDirPath() + "/tallyvane"; }

// Two million rows of varied dates, payees and amounts, written in large pieces.
bool WriteStatement(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QByteArray chunk = "Date,Description,Amount\n";
  for (int i = 0; i < kRows; ++i) {
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%02d/%02d/2025,SHOP %d,-%d.%02d\n", 1 + i % 12,
                                1 + i % 28, i, i % 1000, i % 100);
    chunk.append(line, n);
    if (chunk.size() > (1 << 20)) {
      if (f.write(chunk) != chunk.size()) return false;
      chunk.clear();
    }
  }
  return f.write(chunk) == chunk.size() && f.flush();
}

// Starts the program as a user does in quiet mode, without a display; output goes nowhere.
pid_t Start(const QString& input, const QString& output, const QString& configFolder) {
  std::vector<QByteArray> env = EnvironmentWithoutDisplay(configFolder);
  std::vector<QByteArray> args{QFile::encodeName(ProgramPath()), QFile::encodeName(input),
                               QFile::encodeName(output)};
  std::vector<char*> envp, argv;
  for (QByteArray& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  for (QByteArray& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    if (null < 0) _exit(127);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return pid;
}

// The end of a QBO without the transaction ids, which carry the time of the run.
QByteArray Tail(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  f.seek(std::max<qint64>(0, f.size() - kTailBytes));
  QString tail = QString::fromLatin1(f.readAll());
  tail.replace(QRegularExpression(QStringLiteral("<FITID>[^\\r\\n]*")), QStringLiteral("<FITID>"));
  return tail.toLatin1();
}

TEST(KilledConversion, LeavesTheOldStateOrTheWholeFileAndNoTemporaryFile) {
  if (!QFileInfo::exists(ProgramPath())) GTEST_SKIP() << "the program is not built";
  const QString folder = MakeTempFolder();
  const QString input = folder + "/statement.csv";
  ASSERT_TRUE(WriteStatement(input));
  const QString config = folder + "/config";
  QDir().mkpath(config);
  MarkInstalled(config);

  // One whole run: the QBO a finished conversion writes, and how long a conversion lasts.
  QDir().mkdir(folder + "/whole");
  const QString reference = folder + "/whole/out.qbo";
  const auto begin = std::chrono::steady_clock::now();
  const pid_t first = Start(input, reference, config);
  ASSERT_GT(first, 0);
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  const auto duration = std::chrono::steady_clock::now() - begin;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const qint64 wholeSize = QFileInfo(reference).size();
  const QByteArray wholeTail = Tail(reference);
  ASSERT_TRUE(wholeTail.endsWith("</OFX>\r\n") || wholeTail.endsWith("</OFX>\n"));
  QFile::remove(reference);

  const QString outFolder = folder + "/out";
  QDir().mkdir(outFolder);
  const QString output = outFolder + "/out.qbo";
  const QByteArray old = "old output\n";
  const quint32 seed = QRandomGenerator::global()->generate();
  RecordProperty("seed", std::to_string(seed));
  QRandomGenerator random(seed);
  int killedRunning = 0, finished = 0, whole = 0;
  for (int i = 0; i < kKills; ++i) {
    const bool withOld = i % 2 == 1;
    SCOPED_TRACE(testing::Message() << "kill " << i << (withOld ? " over an old file" : " with no file")
                                    << ", seed " << seed);
    QFile::remove(output);
    if (withOld) {
      QFile f(output);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(old);
    }
    // One moment in each twentieth of the run, anywhere within it.
    const auto moment = std::chrono::duration_cast<std::chrono::microseconds>(
        duration * ((i + random.generateDouble()) / kKills));
    const pid_t pid = Start(input, output, config);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(moment);
    // A run that ended already is a zombie until waited for, so its id is not reused.
    kill(pid, SIGKILL);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++killedRunning;
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      ++finished;
    }

    const QFileInfo info(output);
    if (!info.exists()) {
      EXPECT_FALSE(withOld) << "the old file is gone";
    } else {
      QFile f(output);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const QByteArray head = f.read(old.size() + 1);
      if (withOld && head == old) {
        EXPECT_EQ(info.size(), old.size());
      } else {
        // Otherwise it is the new file, and whole.
        EXPECT_EQ(info.size(), wholeSize) << "a partial QBO";
        EXPECT_EQ(Tail(output), wholeTail) << "a partial QBO";
        ++whole;
      }
    }
    for (const QString& name :
         QDir(outFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
      EXPECT_EQ(name, "out.qbo") << "left behind in the output folder";
  }
  RecordProperty("killed_running", killedRunning);
  RecordProperty("finished", finished);
  RecordProperty("whole_outputs", whole);
  // The early moments fall inside every run, so the kills did meet running conversions.
  EXPECT_GT(killedRunning, 0);
  QDir(folder).removeRecursively();
}

}  // namespace
