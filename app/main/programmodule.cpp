#include "app/main/programmodule.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <cstring>

// Not ProgramFolder(): with an application object that asks Qt, which may fall back to argv[0]
// and PATH when /proc is not there, and a module must never be found by what the caller controls.
QString RunningProgramFolder() {
  const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
  if (program.isEmpty() || !QFileInfo(program).isAbsolute()) return QString();
  return QFileInfo(program).absolutePath() + u'/';
}

TProgramModule OpenProgramModule(const char* fileName, const char* stampSymbol, const char* stamp,
                                 const QString& what) {
  TProgramModule module;
  const QString folder = RunningProgramFolder();
  if (folder.isEmpty()) {
    module.Why = QStringLiteral("%1 cannot be found: the program's folder is unknown").arg(what);
    return module;
  }
  module.Path = folder + QString::fromLatin1(fileName);
  if (!QFileInfo(module.Path).isFile()) {
    module.Why = QStringLiteral("%1 %2 is missing").arg(what, module.Path);
    return module;
  }
  // Every symbol now: a module that does not fit this program fails here, not halfway
  // through its work. It stays loaded, since objects made by it live to the end.
  void* handle = dlopen(QFile::encodeName(module.Path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    module.Why = QStringLiteral("%1 %2 cannot be loaded").arg(what, module.Path);
    module.Detail = QString::fromLocal8Bit(why ? why : "unknown error");
    return module;
  }
  const auto stampProc = reinterpret_cast<const char* (*)()>(dlsym(handle, stampSymbol));
  if (!stampProc || std::strcmp(stampProc(), stamp) != 0) {
    module.Why = QStringLiteral("%1 %2 belongs to another version of the program").arg(what, module.Path);
    return module;
  }
  module.Handle = handle;
  return module;
}

TProgramModuleEntry OpenProgramModuleEntry(const char* fileName, const char* stampSymbol, const char* stamp,
                                           const QString& what, const char* entrySymbol) {
  const TProgramModule module = OpenProgramModule(fileName, stampSymbol, stamp, what);
  TProgramModuleEntry entry;
  if (module.Handle) entry.Entry = dlsym(module.Handle, entrySymbol);
  if (!entry.Entry) {
    entry.Why = module.Why.isEmpty() ? QStringLiteral("%1 %2 cannot be loaded").arg(what, module.Path) : module.Why;
    if (!module.Detail.isEmpty()) entry.Why += QStringLiteral(": ") + module.Detail;
  }
  return entry;
}
