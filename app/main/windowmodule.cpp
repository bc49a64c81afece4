#include "app/main/windowmodule.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

namespace {

int Refuse(const QString& why) {
  std::fprintf(stderr, "tallyvane: %s\n", why.toUtf8().constData());
  return 1;
}

}  // namespace

QString RunningProgramFolder() {
  const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
  if (program.isEmpty() || !QFileInfo(program).isAbsolute()) return QString();
  return QFileInfo(program).absolutePath() + u'/';
}

int RunWindowModule(int argc, char** argv, const QStringList& args, bool setup) {
  const QString folder = RunningProgramFolder();
  if (folder.isEmpty()) return Refuse(QStringLiteral("cannot find the program's folder, so the window cannot start"));
  const QString path = folder + QString::fromLatin1(kWindowModuleFileName);
  if (!QFileInfo(path).isFile())
    return Refuse(QStringLiteral("the window module %1 is missing, so the window cannot start; "
                                 "the quiet conversion still runs")
                      .arg(path));
  // Every symbol now: a module that does not fit this program fails here, not halfway
  // through the window. The module stays loaded until the process ends, since the
  // toolkit's objects refer into it up to the end.
  void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = dlerror();
    return Refuse(QStringLiteral("the window module %1 cannot be loaded, so the window cannot start: %2")
                      .arg(path, QString::fromLocal8Bit(why ? why : "unknown error")));
  }
  const auto stamp = reinterpret_cast<TWindowModuleStampProc>(dlsym(module, kWindowModuleStampSymbol));
  const auto block = reinterpret_cast<TWindowModuleBlockProc>(dlsym(module, kWindowModuleBlockSymbol));
  if (!stamp || !block || std::strcmp(stamp(), kWindowModuleStamp) != 0)
    return Refuse(QStringLiteral("the window module %1 belongs to another version of the program, "
                                 "so the window cannot start")
                      .arg(path));
  return block(argc, argv, args, setup);
}
