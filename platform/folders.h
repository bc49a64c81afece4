#pragma once
// The special folders of the user and the machine, and path helpers with the run time's
// rules. Folders come back with a trailing separator where the name says so. A folder the
// platform does not know comes back empty, never as the root directory: an empty text
// with a separator added would put settings and profiles at the top of the file system.

#include <QString>

enum class TSpecialFolder {
  AppData,        // the user's application data: $XDG_CONFIG_HOME, else ~/.config
  CommonAppData,  // all users' application data: /etc/xdg
  Documents,      // the user's documents folder
  Profile,        // the user's home folder
  Temp,           // the temporary folder
};

// The folder's path without a trailing separator; empty when the platform has none.
QString SpecialFolderPath(TSpecialFolder folder);

// S with one trailing separator; an empty S stays empty.
QString IncludeTrailingPathDelimiter(const QString& s);
// The folder part of a file name, with its trailing separator ("" for a bare name).
QString ExtractFilePath(const QString& fileName);

// Each with a trailing separator, or empty when the platform has no such folder.
QString AppDataFolder();
QString CommonAppDataFolder();
QString MyDocumentsFolder();
QString TempFolder();
// "Downloads" in the user's profile folder, or MyDocumentsFolder when there is none.
QString DownloadsFolder();
// The folder of the running executable, with a trailing separator.
QString ProgramFolder();
// The running executable's full path.
QString ProgramFileName();

// base (MyDocumentsFolder when empty) + name + separator, created with any missing parents.
// A folder that cannot be created is returned all the same; an empty result means no base
// folder was known. The prompt is not shown (kept for callers that pass one).
QString ForceNamedFolder(const QString& name, const QString& prompt, const QString& baseFolder);
