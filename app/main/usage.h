#pragma once
// The command line's own questions: "--help" (or "-h") and "--version", answered on standard
// output without a display or a window. Each is the only argument; a file of that name is
// still reached through a path ("./-h").

#include <QString>
#include <QStringList>

#include <optional>

class TUsage {
 public:
  TUsage() = delete;

  // The forms of the command line, the profile argument and the exit status.
  static QString UsageText(const QString& programName);
  // The product name and version, as the About box shows them.
  static QString VersionText();
};

// The exit status when args ask for the usage or the version (printed), else nothing.
std::optional<int> RunInformationRequest(int argc, char** argv, const QStringList& args);
