#include "platform/atomicfile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

std::atomic<bool> gUnnamedAllowed{true};

const QString kMarker = QStringLiteral(".tallyvane-");
const QString kSuffix = QStringLiteral(".tmp");

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// The process id in a temporary name, or 0 when the name is not one of ours.
pid_t OwnerOf(const QString& entryName, const QString& targetName) {
  const QString prefix = u'.' + targetName + kMarker;
  if (!entryName.startsWith(prefix) || !entryName.endsWith(kSuffix)) return 0;
  const QString middle = entryName.mid(prefix.size(), entryName.size() - prefix.size() - kSuffix.size());
  const qsizetype dash = middle.indexOf(u'-');
  if (dash <= 0 || middle.size() - dash - 1 != 6) return 0;
  for (qsizetype i = dash + 1; i < middle.size(); ++i)
    if (!middle[i].isLetter() || middle[i].unicode() > 127) return 0;
  bool ok = false;
  const qlonglong pid = middle.left(dash).toLongLong(&ok);
  if (!ok || pid <= 0 || pid > 0x7FFFFFFF || middle[0] == u'+') return 0;
  return static_cast<pid_t>(pid);
}

}  // namespace

void TAtomicFile::SetUnnamedFilesAllowed(bool allowed) { gUnnamedAllowed = allowed; }

bool TAtomicFile::IsTemporaryNameOf(const QString& entryName, const QString& targetFileName) {
  return OwnerOf(entryName, QFileInfo(targetFileName).fileName()) != 0;
}

TAtomicFile::TAtomicFile(const QString& fileName) {
  const QFileInfo info(fileName);
  // A link stays a link: the file it names is the one replaced.
  if (info.isSymLink())
    FTarget = info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
  else
    FTarget = info.absoluteFilePath();
  FFolder = QFileInfo(FTarget).absolutePath();
}

TAtomicFile::~TAtomicFile() { Discard(); }

bool TAtomicFile::Fail(const QString& what, int error) {
  FError = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
  Discard();
  return false;
}

QString TAtomicFile::NewTemporaryPath() const {
  // Six letters from the system's random source in one request: the toolkit's seeded
  // generator first fills a state of its own, which costs a one-row conversion a tenth of
  // its time.
  quint32 values[6];
  QRandomGenerator::system()->fillRange(values);
  QString letters;
  for (const quint32 v : values) letters += QChar(char16_t(u'a' + v % 26));
  return FFolder + QStringLiteral("/.") + QFileInfo(FTarget).fileName() + kMarker +
         QString::number(getpid()) + u'-' + letters + kSuffix;
}

void TAtomicFile::RemoveStaleFiles() const {
  // Every save looks through its folder, which may hold thousands of files: the names are
  // read as the system gives them, and only those starting as ours are decoded and looked
  // at. Names are UTF-8, so a name is ours only where its bytes start as the prefix's do.
  const QString targetName = QFileInfo(FTarget).fileName();
  const QByteArray prefix = Native(u'.' + targetName + kMarker);
  const QByteArray folder = Native(FFolder);
  const int dir = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  // The entries are read a block at a time into the stack: the C library's directory stream
  // would take a 32 KB block of the heap, fresh memory that a one-row conversion faults in.
  alignas(8) char block[4096];
  for (;;) {
    const ssize_t got = getdents64(dir, block, sizeof block);
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(block + at);
      at += entry->d_reclen;
      if (std::strncmp(entry->d_name, prefix.constData(), std::size_t(prefix.size())) != 0) continue;
      const pid_t owner = OwnerOf(QFile::decodeName(entry->d_name), targetName);
      // A save that still runs keeps its file; only the files of ended processes go.
      if (owner == 0 || owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH) continue;
      const QByteArray path = folder + '/' + entry->d_name;
      struct stat st {};
      if (lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode)) unlink(path.constData());
    }
  }
  close(dir);
}

bool TAtomicFile::Open() {
  Discard();
  FError.clear();
  RemoveStaleFiles();
  const QByteArray target = Native(FTarget);
  struct stat old {};
  const bool replaces = stat(target.constData(), &old) == 0;
  FReplaces = replaces;
  // A new file gets the usual permissions (the umask applies); a replaced one keeps its own.
  const mode_t mode = replaces ? (old.st_mode & 07777) : 0666;

  FUnnamed = false;
  // Naming an unnamed file goes through its /proc link.
  if (gUnnamedAllowed && access("/proc/self/fd", X_OK) == 0) {
    FFd = open(Native(FFolder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (FFd >= 0)
      FUnnamed = true;
    else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
      return Fail(QStringLiteral("cannot create a file in ") + FFolder, errno);
  }
  if (!FUnnamed) {
    for (int attempt = 0; attempt < 100 && FFd < 0; ++attempt) {
      FTemporary = NewTemporaryPath();
      FFd = open(Native(FTemporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (FFd < 0 && errno != EEXIST) {
        FTemporary.clear();
        return Fail(QStringLiteral("cannot create a file in ") + FFolder, errno);
      }
    }
    if (FFd < 0) {
      FTemporary.clear();
      return Fail(QStringLiteral("cannot create a file in ") + FFolder, EEXIST);
    }
  }
  if (replaces && fchmod(FFd, mode) != 0) return Fail(QStringLiteral("cannot set the permissions"), errno);
  if (!FDevice.open(FFd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
    return Fail(QStringLiteral("cannot write"), EIO);
  return true;
}

bool TAtomicFile::Commit() {
  if (FFd < 0) {
    if (FError.isEmpty()) FError = QStringLiteral("the file is not open");
    return false;
  }
  if (!FDevice.flush() || FDevice.error() != QFileDevice::NoError) {
    FError = FDevice.errorString();
    Discard();
    return false;
  }
  FDevice.close();
  if (fdatasync(FFd) != 0) return Fail(QStringLiteral("cannot write ") + FTarget, errno);
  const QByteArray target = Native(FTarget);
  if (FUnnamed) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(FFd);
    // A target that was there at the open is most likely there still: its name cannot be
    // linked to, so the file goes straight to a name of its own beside it. A target that
    // has come since fails the link and takes the same road.
    if (FReplaces || linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) != 0) {
      if (!FReplaces && errno != EEXIST) return Fail(QStringLiteral("cannot write ") + FTarget, errno);
      // The old file goes only in the rename, so it is there until the new one is whole.
      for (int attempt = 0; attempt < 100 && FTemporary.isEmpty(); ++attempt) {
        const QString candidate = NewTemporaryPath();
        if (linkat(AT_FDCWD, self.constData(), AT_FDCWD, Native(candidate).constData(), AT_SYMLINK_FOLLOW) == 0)
          FTemporary = candidate;
        else if (errno != EEXIST)
          return Fail(QStringLiteral("cannot write ") + FTarget, errno);
      }
      if (FTemporary.isEmpty()) return Fail(QStringLiteral("cannot write ") + FTarget, EEXIST);
    }
  }
  if (!FTemporary.isEmpty()) {
    if (rename(Native(FTemporary).constData(), target.constData()) != 0)
      return Fail(QStringLiteral("cannot write ") + FTarget, errno);
    FTemporary.clear();
  }
  // Every byte was on disk before the rename, so the close has nothing left to fail on.
  close(FFd);
  FFd = -1;
  // The new name on disk too, so a power cut after the save finds the new file.
  const int folder = open(Native(FFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

void TAtomicFile::Cancel() { Discard(); }

void TAtomicFile::Discard() {
  if (FDevice.isOpen()) FDevice.close();
  if (!FTemporary.isEmpty()) {
    unlink(Native(FTemporary).constData());
    FTemporary.clear();
  }
  if (FFd >= 0) {
    close(FFd);
    FFd = -1;
  }
}
