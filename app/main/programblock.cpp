#include "app/main/programblock.h"

#include "app/main/commandline.h"
#include "app/main/programunits.h"
#include "app/main/quietconversion.h"
#include "app/main/startcheck.h"
#include "app/main/usage.h"
#include "app/main/windowmodule.h"
#include "app/services/installationreport.h"
#include "app/services/storage.h"
#include "app/update/setupticket.h"
#include "platform/largepages.h"
#include "platform/messagebox.h"

#include <QCoreApplication>

#include <cstdio>
#include <optional>

namespace {

// A quiet run's exit statuses, as the usage text tells them.
constexpr int kExitWritten = 0;
constexpr int kExitNothingWritten = 1;
constexpr int kExitWrittenRowsLeftOut = 2;

// A quiet run's standard error holds its messages and its one-line result; the toolkit's
// notes about the session it runs in are not for the user.
void QuietToolkitMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// A quiet conversion shows nothing and draws nothing: a core application object is all it
// needs, so it starts fast and runs on a server without a display.
int RunQuiet(char** argv, const QStringList& args) {
  qInstallMessageHandler(QuietToolkitMessages);
  // The toolkit gets the program's name only: every argument is a file name, never one of
  // its options.
  int toolkitArgc = 1;
  char* toolkitArgv[] = {argv[0], nullptr};
  std::optional<TPlainEventLoopScope> plainLoop(std::in_place);
  QCoreApplication app(toolkitArgc, toolkitArgv);
  plainLoop.reset();
  // A quiet run says what went wrong in one line at its end; what would be message boxes
  // is kept from standard error, apart from a settings file that cannot be saved, which
  // that line does not tell.
  TFakeMessageService quietMessages;
  MessageServiceScope quietScope(quietMessages);
  QString settingsFailure;  // the first settings file that could not be saved
  TStorage::SetFailureHandler([&settingsFailure](const QString& message) {
    if (settingsFailure.isEmpty()) settingsFailure = message.section(u'\n', 0, 0);
  });
  InitializeUnits();
  AllowInstallationReports(true);
  const TQuietResult result = RunQuietConversion(args);
  FinalizeUnits();
  TStorage::SetFailureHandler(nullptr);
  if (!result.Written) {
    // The one line says why nothing was converted; a run that converted nothing has no
    // settings worth telling about.
    const QString reason = result.Error.isEmpty() ? QStringLiteral("nothing was converted") : result.Error;
    std::fprintf(stderr, "%s: %s\n", "tallyvane", TStartCheck::OneLine(reason).toUtf8().constData());
    return kExitNothingWritten;
  }
  // Each row of the inputs that was not written, on a line of its own.
  for (const QString& row : result.LeftOut)
    std::fprintf(stderr, "tallyvane: %s\n", TStartCheck::OneLine(row).toUtf8().constData());
  if (!result.Note.isEmpty())
    std::fprintf(stderr, "tallyvane: %s\n", TStartCheck::OneLine(result.Note).toUtf8().constData());
  // Converted, but the settings (mappings, bank ID) stay as they were on disk: said once.
  if (!settingsFailure.isEmpty())
    std::fprintf(stderr, "tallyvane: %s\n", TStartCheck::OneLine(settingsFailure).toUtf8().constData());
  return result.LeftOut.isEmpty() ? kExitWritten : kExitWrittenRowsLeftOut;
}

}  // namespace

int ProgramBlock(int argc, char** argv) {
  platform::KeepFreedMemoryAWhile();
  QStringList args;
  QString argumentError;
  if (!TStartCheck::DecodeArguments(argc, argv, args, argumentError)) {
    std::fprintf(stderr, "tallyvane: %s\n", TStartCheck::OneLine(argumentError).toUtf8().constData());
    return 1;
  }

  if (const std::optional<int> status = RunInformationRequest(argc, argv, args)) return *status;

  const bool setup = TCommandLine::SelectStartMode(args, SetupModeFailed) == TStartMode::Setup;
  const bool quiet = !setup && TCommandLine::IsCommandLineQuiet(args, SetupModeFailed);
  if (quiet) return RunQuiet(argv, args);
  // Only the updater starts the setup stage; any other "setup FILE" leaves FILE alone.
  if (setup) {
    if (const QString refusal = SetupStageRefusal(args[1]); !refusal.isEmpty()) {
      std::fprintf(stderr, "tallyvane: %s\n", refusal.toUtf8().constData());
      return 1;
    }
  }
  if (!TStartCheck::DisplayAvailable()) {
    std::fprintf(stderr, "tallyvane: %s\n", TStartCheck::NoDisplayMessage().toUtf8().constData());
    return 1;
  }
  return RunWindowModule(argc, argv, args, setup);
}
