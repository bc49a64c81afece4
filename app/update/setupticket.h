#pragma once
// The ticket that lets the setup stage run. "tallyvane setup FILE" overwrites FILE with the
// running program, so it must run only as the last step of an update this program's updater
// began: the updater downloads the new program into a folder of its own and, before starting
// it there, leaves beside it a ticket naming the installed program by path and by file
// identity (device and inode) and the new program by identity. Any other start of the setup
// stage is refused before anything changes.

#include <QString>

// The private download folders are made in the temporary folder under this prefix.
inline constexpr const char16_t* kUpdateFolderPrefix = u"tallyvane-update-";
// The ticket's file name inside the download folder.
inline constexpr const char16_t* kSetupTicketName = u"setup-ticket";
// The longest ticket read.
inline constexpr qint64 kMaxSetupTicketBytes = 4096;

class TSetupTicket {
 public:
  TSetupTicket() = delete;

  // Written by the updater into its download folder once the new program lies there: target
  // is the installed program the setup stage is to replace. False with the reason in error
  // when either file is not there or the ticket cannot be written.
  static bool Write(const QString& folder, const QString& newProgram, const QString& target, QString& error);

  // True when runningProgram may replace dest: it lies in a download folder directly inside
  // tempFolder that only this user can enter, the ticket there was left by this user for
  // this very copy of the program, and dest is, by absolute path and by file identity, the
  // installed program the ticket names. Otherwise false with the reason in why, a sentence
  // that names no path.
  static bool Admits(const QString& runningProgram, const QString& dest, const QString& tempFolder,
                     QString& why);

  // The one line said when the setup stage is refused; why as Admits gives it.
  static QString Refusal(const QString& why);
};

// Empty when the running program may replace dest as the updater's setup stage, else the
// one line that refuses it.
QString SetupStageRefusal(const QString& dest);
