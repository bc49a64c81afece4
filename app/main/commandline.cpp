#include "app/main/commandline.h"

#include "app/main/conversion.h"
#include "platform/textutil.h"

bool SetupModeFailed = false;

bool TCommandLine::EndsInQbo(const QString& name) { return LowerCase(ExtractFileExt(name)) == u".qbo"; }

bool TCommandLine::IsCommandLineQuiet(const QStringList& args, bool setupModeFailed) {
  return !setupModeFailed && args.size() >= 2 && EndsInQbo(args.last());
}

TStartMode TCommandLine::SelectStartMode(const QStringList& args, bool setupModeFailed) {
  if (!setupModeFailed && args.size() == 2 && args[0] == u"setup") return TStartMode::Setup;
  if (IsCommandLineQuiet(args, setupModeFailed)) return TStartMode::Quiet;
  return TStartMode::Windowed;
}
