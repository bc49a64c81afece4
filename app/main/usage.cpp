#include "app/main/usage.h"

#include "app/main/startcheck.h"
#include "app/services/businessmodel.h"
#include "app/services/myapp.h"

#include <QCoreApplication>

#include <cstdio>
#include <optional>

QString TUsage::UsageText(const QString& programName) {
  const QString p = programName;
  return QStringLiteral("Usage: ") + p + QStringLiteral(" [FILE...]\n       ") + p +
         QStringLiteral(" [PROFILE] INPUT... OUTPUT.qbo\n       ") + p +
         QStringLiteral(
             " --help | -h | --version\n"
             "\n"
             "Without an output name the window opens with the named statements loaded.\n"
             "With a last argument ending in .qbo the statements before it (CSV, TXT, XLS, XLSX, PDF,\n"
             "OFX, QFX, QBO, QIF) are converted into that QBO file without a window, with the stored\n"
             "settings of the window.\n"
             "\n"
             "PROFILE is the name of a CSV mapping profile (a .csvmap file of the \"CSV Mappings\"\n"
             "folder) that reads the delimited statements; without it the profile chosen in the window\n"
             "is used, or the layout is detected.\n"
             "\n"
             "Rows that cannot be read (or that an earlier input holds too, or that are not yet\n"
             "posted) are left out of the QBO file; each is named on standard error with its file,\n"
             "line and reason.\n"
             "\n"
             "Exit status: 0 when the QBO file was written with every row (or the window closed\n"
             "normally); 2 when it was written and rows were left out, each named on standard\n"
             "error; 1 when nothing was written, with the reason on one line of standard error, or\n"
             "when the window cannot start without a display.\n");
}

QString TUsage::VersionText() { return MyApp().Name + u' ' + MyApp().Version + u'\n'; }

std::optional<int> RunInformationRequest(int argc, char** argv, const QStringList& args) {
  if (args.size() != 1) return std::nullopt;
  const QString& a = args[0];
  if (a != u"--help" && a != u"-h" && a != u"--version") return std::nullopt;
  // The program's own file gives the version suffix; the toolkit sees no argument.
  int toolkitArgc = 1;
  char* toolkitArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
  std::optional<TPlainEventLoopScope> plainLoop(std::in_place);
  QCoreApplication app(toolkitArgc, toolkitArgv);
  plainLoop.reset();
  InitializeBusinessModel();
  const QString text = a == u"--version" ? TUsage::VersionText() : TUsage::UsageText(QStringLiteral("tallyvane"));
  const QByteArray bytes = text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
  std::fflush(stdout);
  FinalizeBusinessModel();
  return 0;
}
