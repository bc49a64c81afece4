#include "app/update/setupticket.h"

#include "app/update/updatedescriptor.h"
#include "platform/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file as the system knows it, whatever name leads to it.
struct TFileIdentity {
  unsigned long long Device = 0;
  unsigned long long Inode = 0;
  bool operator==(const TFileIdentity&) const = default;
};

bool IdentityOf(const QString& path, TFileIdentity& id) {
  struct stat st {};
  if (stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  id.Device = static_cast<unsigned long long>(st.st_dev);
  id.Inode = static_cast<unsigned long long>(st.st_ino);
  return true;
}

bool ReadNumber(const QString& text, const QString& name, unsigned long long& value) {
  bool ok = false;
  value = DescriptorValue(text, name).toULongLong(&ok);
  return ok;
}

QString AbsoluteClean(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

}  // namespace

bool TSetupTicket::Write(const QString& folder, const QString& newProgram, const QString& target,
                         QString& error) {
  TFileIdentity program, installed;
  if (!IdentityOf(newProgram, program)) {
    error = QStringLiteral("The new program %1 is not there").arg(newProgram);
    return false;
  }
  if (!IdentityOf(target, installed)) {
    error = QStringLiteral("There is no program at %1 to update").arg(target);
    return false;
  }
  const QString path = AbsoluteClean(target);
  if (path.contains(u'\n') || path.contains(u'\r')) {
    error = QStringLiteral("The name of the program to update holds a line break");
    return false;
  }
  const QByteArray text = "target=" + path.toUtf8() +
                          "\ntarget-device=" + QByteArray::number(installed.Device) +
                          "\ntarget-inode=" + QByteArray::number(installed.Inode) +
                          "\nprogram-device=" + QByteArray::number(program.Device) +
                          "\nprogram-inode=" + QByteArray::number(program.Inode) + "\n";
  QFile file(QDir(folder).filePath(QString::fromUtf16(kSetupTicketName)));
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      file.write(text) != text.size() || !file.flush()) {
    error = QStringLiteral("Cannot write the setup ticket: %1").arg(file.errorString());
    file.close();
    file.remove();
    return false;
  }
  return true;
}

bool TSetupTicket::Admits(const QString& runningProgram, const QString& dest, const QString& tempFolder,
                          QString& why) {
  auto refuse = [&](const char* reason) {
    why = QString::fromLatin1(reason);
    return false;
  };
  const QFileInfo running(runningProgram);
  const QString folder = running.absolutePath();
  const QFileInfo folderInfo(folder);
  const QString temp = QFileInfo(tempFolder).canonicalFilePath();
  if (!folderInfo.fileName().startsWith(QString::fromUtf16(kUpdateFolderPrefix)) || temp.isEmpty() ||
      QFileInfo(folderInfo.absolutePath()).canonicalFilePath() != temp)
    return refuse("this program does not run from a download folder of the updater");

  // The folder and the ticket are this user's alone: nobody else can have put them there.
  struct stat st {};
  if (lstat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
      st.st_uid != geteuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    return refuse("the download folder is not private to this user");
  const QString ticketPath = QDir(folder).filePath(QString::fromUtf16(kSetupTicketName));
  if (lstat(QFile::encodeName(ticketPath).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_uid != geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 || st.st_size > kMaxSetupTicketBytes)
    return refuse("the updater left no ticket for this program");
  QFile ticket(ticketPath);
  if (!ticket.open(QIODevice::ReadOnly)) return refuse("the updater's ticket cannot be read");
  const QString text = QString::fromUtf8(ticket.read(kMaxSetupTicketBytes));

  TFileIdentity program, expectedProgram, installed, expectedTarget;
  const QString target = DescriptorValue(text, QStringLiteral("target"));
  if (target.isEmpty() || !ReadNumber(text, QStringLiteral("program-device"), expectedProgram.Device) ||
      !ReadNumber(text, QStringLiteral("program-inode"), expectedProgram.Inode) ||
      !ReadNumber(text, QStringLiteral("target-device"), expectedTarget.Device) ||
      !ReadNumber(text, QStringLiteral("target-inode"), expectedTarget.Inode))
    return refuse("the updater's ticket is damaged");
  if (!IdentityOf(runningProgram, program) || !(program == expectedProgram))
    return refuse("the updater's ticket was left for another program");
  if (AbsoluteClean(dest) != target || !IdentityOf(dest, installed) || !(installed == expectedTarget))
    return refuse("the file named is not the program that began the update");
  why.clear();
  return true;
}

QString TSetupTicket::Refusal(const QString& why) {
  return QStringLiteral(
             "\"setup\" is the last step of an update and runs only when the updater starts it; "
             "nothing was changed (%1)")
      .arg(why);
}

QString SetupStageRefusal(const QString& dest) {
  QString why;
  return TSetupTicket::Admits(ProgramFileName(), dest, TempFolder(), why) ? QString()
                                                                          : TSetupTicket::Refusal(why);
}
