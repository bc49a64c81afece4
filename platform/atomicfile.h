#pragma once
// A file written whole or not at all, even when the process is killed part way.
//
// The bytes go to a file without a name in the target's folder (O_TMPFILE), which gets the
// target's name only once every byte is on disk: until then a kill leaves the target as it
// was (absent or the old file) and nothing beside it, because the kernel frees an unnamed
// file with its last descriptor. Replacing an existing file needs a name for an instant (a
// link beside the target, renamed over it at once). Where the file system has no unnamed
// files, the bytes go to that name for the whole write.
//
// That name is hidden and plainly ours: "." + target name + ".tallyvane-" + process id +
// "-" + six random letters + ".tmp". A save removes such files of the same target whose
// process no longer runs, so one killed save never leaves its file behind for good.

#include <QFile>
#include <QString>

class TAtomicFile {
 public:
  explicit TAtomicFile(const QString& fileName);
  ~TAtomicFile();  // an uncommitted file is discarded
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // Opens the temporary file for writing; false when it cannot be made (ErrorString says why).
  bool Open();
  // The device the bytes go to, unbuffered, so a failing write (a full disk) shows at once.
  QFile& Device() { return FDevice; }
  // Puts every byte on disk and the file in place of the target; false leaves the target as
  // it was and no temporary file behind.
  bool Commit();
  // Throws the written bytes away.
  void Cancel();
  QString ErrorString() const { return FError; }

  // Tests take the named road a file system without unnamed files takes.
  static void SetUnnamedFilesAllowed(bool allowed);
  // The pattern of the temporary names of target fileName, for tests.
  static bool IsTemporaryNameOf(const QString& entryName, const QString& targetFileName);

 private:
  bool Fail(const QString& what, int error);
  void RemoveStaleFiles() const;
  QString NewTemporaryPath() const;
  void Discard();

  QString FTarget;  // the final path, symbolic links followed
  QString FFolder;
  QString FTemporary;  // the named temporary file, when there is one
  QFile FDevice;
  int FFd = -1;
  bool FUnnamed = false;
  bool FReplaces = false;  // the target was there when the file was opened
  QString FError;
};
