#include "app/main/windowmodule.h"

#include "app/main/programmodule.h"

#include <dlfcn.h>

#include <cstdio>

int RunWindowModule(int argc, char** argv, const QStringList& args, bool setup) {
  const TProgramModule module = OpenProgramModule(kWindowModuleFileName, kWindowModuleStampSymbol,
                                                  kWindowModuleStamp, QStringLiteral("the window module"));
  const auto block =
      module.Handle ? reinterpret_cast<TWindowModuleBlockProc>(dlsym(module.Handle, kWindowModuleBlockSymbol))
                    : nullptr;
  if (!block) {
    QString line =
        (module.Why.isEmpty() ? QStringLiteral("the window module %1 cannot be loaded").arg(module.Path)
                              : module.Why) +
        QStringLiteral(", so the window cannot start");
    if (!module.Detail.isEmpty()) line += QStringLiteral(": ") + module.Detail;
    std::fprintf(stderr, "tallyvane: %s\n", line.toUtf8().constData());
    return 1;
  }
  return block(argc, argv, args, setup);
}
