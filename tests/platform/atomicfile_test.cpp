// A file saved whole or not at all, on both roads: an unnamed temporary file, and a named
// one where the file system has no unnamed files.
#include "platform/atomicfile.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// The names in folder, hidden ones too.
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

// A process id that has just ended.
pid_t EndedProcess() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

class AtomicFile : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    TAtomicFile::SetUnnamedFilesAllowed(GetParam());
    folder_ = MakeTempFolder();
    target_ = folder_ + "/out.qbo";
  }
  void TearDown() override { TAtomicFile::SetUnnamedFilesAllowed(true); }

  QString folder_, target_;
};

TEST_P(AtomicFile, ANewFileAppearsWholeOnCommit) {
  TAtomicFile file(target_);
  ASSERT_TRUE(file.Open()) << file.ErrorString().toStdString();
  ASSERT_EQ(file.Device().write("first half, "), 12);
  // Before the commit the target does not exist.
  EXPECT_FALSE(QFile::exists(target_));
  ASSERT_EQ(file.Device().write("second half"), 11);
  ASSERT_TRUE(file.Commit()) << file.ErrorString().toStdString();
  EXPECT_EQ(Read(target_), "first half, second half");
  EXPECT_EQ(Entries(folder_), QStringList{"out.qbo"});
  // The umask applies to a new file as to any other.
  const mode_t mask = umask(0);
  umask(mask);
  struct stat st {};
  ASSERT_EQ(stat(QFile::encodeName(target_).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST_P(AtomicFile, AnOldFileStaysUntilTheCommitAndKeepsItsPermissions) {
  Write(target_, "old");
  chmod(QFile::encodeName(target_).constData(), 0640);
  TAtomicFile file(target_);
  ASSERT_TRUE(file.Open());
  file.Device().write("new bytes");
  EXPECT_EQ(Read(target_), "old");
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(Read(target_), "new bytes");
  struct stat st {};
  ASSERT_EQ(stat(QFile::encodeName(target_).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(folder_), QStringList{"out.qbo"});
}

TEST_P(AtomicFile, ACancelOrAnUncommittedFileLeavesTheOldOneAndNothingBeside) {
  Write(target_, "old");
  {
    TAtomicFile file(target_);
    ASSERT_TRUE(file.Open());
    file.Device().write("new");
    file.Cancel();
    EXPECT_FALSE(file.Commit());
  }
  {
    TAtomicFile file(target_);
    ASSERT_TRUE(file.Open());
    file.Device().write("new");
  }
  EXPECT_EQ(Read(target_), "old");
  EXPECT_EQ(Entries(folder_), QStringList{"out.qbo"});
}

TEST_P(AtomicFile, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
  Write(folder_ + "/real.qbo", "old");
  ASSERT_TRUE(QFile::link(folder_ + "/real.qbo", target_));
  TAtomicFile file(target_);
  ASSERT_TRUE(file.Open());
  file.Device().write("new");
  ASSERT_TRUE(file.Commit());
  EXPECT_TRUE(QFileInfo(target_).isSymLink());
  EXPECT_EQ(Read(folder_ + "/real.qbo"), "new");
}

TEST_P(AtomicFile, AFolderThatCannotBeWrittenFailsWithAReason) {
  TAtomicFile file(folder_ + "/missing/out.qbo");
  EXPECT_FALSE(file.Open());
  EXPECT_FALSE(file.ErrorString().isEmpty());
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(Entries(folder_), QStringList{});
}

// A save killed part way: its temporary file, if it had a name, goes with the next save.
TEST_P(AtomicFile, AKilledSaveLeavesNothingForGood) {
  Write(target_, "old");
  const pid_t child = fork();
  if (child == 0) {
    TAtomicFile file(target_);
    if (file.Open()) file.Device().write(QByteArray(100000, 'x'));
    kill(getpid(), SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(Read(target_), "old");
  // An unnamed file went with the process; a named one is still there.
  EXPECT_EQ(Entries(folder_).size(), GetParam() ? 1 : 2) << Entries(folder_).join(' ').toStdString();
  TAtomicFile next(target_);
  ASSERT_TRUE(next.Open());
  next.Device().write("next");
  ASSERT_TRUE(next.Commit());
  EXPECT_EQ(Read(target_), "next");
  EXPECT_EQ(Entries(folder_), QStringList{"out.qbo"});
}

INSTANTIATE_TEST_SUITE_P(Roads, AtomicFile, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "Unnamed" : "Named");
});

TEST(AtomicFileNames, OnlyTheFilesOfEndedSavesOfTheSameTargetAreRemoved) {
  const QString folder = MakeTempFolder();
  const QString ended = QString::number(EndedProcess());
  const QString running = QString::number(getppid());
  struct TCase {
    QString Name;
    bool Removed;
  };
  const TCase cases[] = {
      {".out.qbo.tallyvane-" + ended + "-abcdef.tmp", true},
      {".out.qbo.tallyvane-" + running + "-abcdef.tmp", false},  // a save that still runs
      {".out.qbo.tallyvane-" + ended + "-abc.tmp", false},       // not our pattern
      {".out.qbo.tallyvane-" + ended + "-abcdef.tmp~", false},
      {".other.qbo.tallyvane-" + ended + "-abcdef.tmp", false},  // another target's
      {"out.qbo.tallyvane-" + ended + "-abcdef.tmp", false},
      {"out.qbo.bak", false},
  };
  for (const TCase& c : cases) Write(folder + "/" + c.Name, "x");
  // A folder of our pattern is no file of ours either.
  QDir().mkdir(folder + "/.out.qbo.tallyvane-" + ended + "-ghijkl.tmp");
  TAtomicFile file(folder + "/out.qbo");
  ASSERT_TRUE(file.Open());
  file.Cancel();
  for (const TCase& c : cases) {
    EXPECT_EQ(QFile::exists(folder + "/" + c.Name), !c.Removed) << c.Name.toStdString();
    EXPECT_EQ(TAtomicFile::IsTemporaryNameOf(c.Name, folder + "/out.qbo"), c.Removed || c.Name.contains(running))
        << c.Name.toStdString();
  }
  EXPECT_TRUE(QFileInfo(folder + "/.out.qbo.tallyvane-" + ended + "-ghijkl.tmp").isDir());
}

// Names beyond ASCII are matched as the file system holds them, and a link of our pattern
// is left, as is the file it names.
TEST(AtomicFileNames, NamesBeyondAsciiAndLinks) {
  const QString folder = MakeTempFolder();
  const QString ended = QString::number(EndedProcess());
  const QString target = QString::fromUtf8("Kontoauszüge März.qbo");
  const QString ours = "." + target + ".tallyvane-" + ended + "-abcdef.tmp";
  const QString otherCase = QString::fromUtf8(".KONTOAUSZÜGE MÄRZ.qbo.tallyvane-") + ended + "-abcdef.tmp";
  Write(folder + "/" + ours, "x");
  Write(folder + "/" + otherCase, "x");
  Write(folder + "/kept", "x");
  const QString link = "." + target + ".tallyvane-" + ended + "-ghijkl.tmp";
  ASSERT_TRUE(QFile::link(folder + "/kept", folder + "/" + link));
  TAtomicFile file(folder + "/" + target);
  ASSERT_TRUE(file.Open());
  file.Cancel();
  EXPECT_FALSE(QFile::exists(folder + "/" + ours));
  EXPECT_TRUE(QFile::exists(folder + "/" + otherCase));
  EXPECT_TRUE(QFileInfo(folder + "/" + link).isSymLink());
  EXPECT_TRUE(QFile::exists(folder + "/kept"));
}

}  // namespace
