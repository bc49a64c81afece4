/*
 * Finds the user's and the machine's folders from the environment, fixed paths and Qt, and builds
 * folder names on top of them. SpecialFolderPath returns paths without a trailing separator, and
 * the named wrappers add one. Unknown folders travel through as empty strings, which
 * IncludeTrailingPathDelimiter leaves empty; every step that joins a name to a folder has to test
 * for that first.
 */
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// An environment folder counts only when it is set and absolute; a relative one would be
// taken from wherever the program happens to run.
QString AbsoluteFromEnvironment(const char* name) {
  const QString value = qEnvironmentVariable(name);
  return !value.isEmpty() && QDir::isAbsolutePath(value) ? value : QString();
}

// The length test keeps the root "/" intact, while "/home/a//" becomes "/home/a".
QString WithoutTrailingSeparator(QString path) {
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  return path;
}

QString HomeFolder() { return AbsoluteFromEnvironment("HOME"); }

}  // namespace

QString SpecialFolderPath(TSpecialFolder folder) {
  switch (folder) {
    case TSpecialFolder::AppData: {
      const QString config = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
      if (!config.isEmpty()) return WithoutTrailingSeparator(config);
      const QString home = HomeFolder();
      // The empty test comes before joining; otherwise a missing home would give "/.config" at the
      // root.
      return home.isEmpty() ? QString() : WithoutTrailingSeparator(home) + QStringLiteral("/.config");
    }
    case TSpecialFolder::CommonAppData:
      return QStringLiteral("/etc/xdg");
    case TSpecialFolder::Documents: {
      // Without a home folder Qt would answer with a folder under the root directory.
      if (HomeFolder().isEmpty()) return {};
      return WithoutTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
    case TSpecialFolder::Profile:
      return WithoutTrailingSeparator(HomeFolder());
    case TSpecialFolder::Temp:
      return WithoutTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
  }
  return {};
}

QString IncludeTrailingPathDelimiter(const QString& s) {
  // Adding a separator to an empty string would turn "no folder" into the root directory.
  if (s.isEmpty() || s.endsWith(u'/')) return s;
  return s + u'/';
}

QString ExtractFilePath(const QString& fileName) {
  // Only the forward slash separates here, unlike in ExtractFileName, which also accepts a
  // backslash.
  const qsizetype slash = fileName.lastIndexOf(u'/');
  return slash < 0 ? QString() : fileName.left(slash + 1);
}

QString AppDataFolder() { return IncludeTrailingPathDelimiter(SpecialFolderPath(TSpecialFolder::AppData)); }
QString CommonAppDataFolder() {
  return IncludeTrailingPathDelimiter(SpecialFolderPath(TSpecialFolder::CommonAppData));
}
QString MyDocumentsFolder() {
  return IncludeTrailingPathDelimiter(SpecialFolderPath(TSpecialFolder::Documents));
}
QString TempFolder() { return IncludeTrailingPathDelimiter(SpecialFolderPath(TSpecialFolder::Temp)); }

QString DownloadsFolder() {
  const QString profile = SpecialFolderPath(TSpecialFolder::Profile);
  // With an empty profile the name would be a bare "Downloads", looked up in the working
  // directory.
  if (!profile.isEmpty()) {
    const QString downloads = IncludeTrailingPathDelimiter(profile) + QStringLiteral("Downloads");
    // The folder is used only when it already exists; it is not created here.
    if (QFileInfo(downloads).isDir()) return downloads + u'/';
  }
  return MyDocumentsFolder();
}

QString ProgramFileName() {
  // Qt can tell the path only once the application object exists. Before that, the link the system
  // keeps for the running process is resolved instead.
  if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString ProgramFolder() { return ExtractFilePath(ProgramFileName()); }

QString ForceNamedFolder(const QString& name, const QString& prompt, const QString& baseFolder) {
  Q_UNUSED(prompt);
  const QString base = baseFolder.isEmpty() ? MyDocumentsFolder() : baseFolder;
  // Without this stop, the folder would be created relative to the working directory.
  if (base.isEmpty()) return {};
  // The inner call joins base and name, the outer one ends the result: "/home/a/Documents" and
  // "Reports" give "/home/a/Documents/Reports/". An empty name gives the base itself.
  const QString folder = IncludeTrailingPathDelimiter(IncludeTrailingPathDelimiter(base) + name);
  QDir().mkpath(folder);
  return folder;
}
