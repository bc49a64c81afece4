// The window's half of the program's main block, in the window module.
#include "app/main/windowmodule.h"

#include "app/dialogs/appicon.h"
#include "app/dialogs/uiutils.h"
#include "app/dialogs/widgetservices.h"
#include "app/main/commandline.h"
#include "app/main/fmmain.h"
#include "app/main/menuservices.h"
#include "app/main/programunits.h"
#include "app/main/startcheck.h"
#include "app/services/installationreport.h"
#include "app/services/myapp.h"
#include "app/update/selfupdater.h"

#include <QApplication>
#include <QTimer>

#include <memory>

extern "C" {

__attribute__((visibility("default"))) const char* TallyvaneWindowModuleStamp() { return kWindowModuleStamp; }

__attribute__((visibility("default"))) int TallyvaneWindowBlock(int argc, char** argv,
                                                                const QStringList& args, bool setup) {
  (void)argc;
  // The toolkit gets the program's name only: every argument is a file name, never one of
  // its options.
  int toolkitArgc = 1;
  char* toolkitArgv[] = {argv[0], nullptr};
  TStartCheck::CatchFatalStartMessages();
  QApplication app(toolkitArgc, toolkitArgv);
  TStartCheck::EndStartMessageCatch();
  InitializeUnits();
  MenuServices().CheckForUpdates = [] { RunUpdateCheck(false); };
  AllowInstallationReports(true);

  if (setup) {
    // The last step of a self-update: this new program puts itself in place of the old one
    // and starts it. When that fails the program starts normally, without the command line.
    InstallWidgetServices();
    if (RunSetupStage(args[1])) {
      FinalizeUnits();
      return 0;
    }
    SetupModeFailed = true;
  }

  InstallWidgetServices();
  QApplication::setApplicationDisplayName(MyApp().Name + QStringLiteral(" Converter"));
  // The task bar shows the icon and finds the desktop entry by its name.
  QApplication::setWindowIcon(ApplicationIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("tallyvane"));
  SetApplicationTitle(MyApp().Name + QStringLiteral(" Converter"));
  int status = 0;
  {
    TMainWindowSetup setup;
    if (!SetupModeFailed) setup.Arguments = args;
    auto window = std::make_unique<TfmMain>(std::move(setup));
    if (window->EndRequested()) {
      status = 1;
    } else {
      window->show();
      QTimer::singleShot(0, window.get(), [w = window.get()] { w->ApplicationEvents1Idle(); });
      status = QApplication::exec();
    }
  }
  FinalizeUnits();
  return status;
}

}  // extern "C"
