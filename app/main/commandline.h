#pragma once
// The program's three modes and how a command line splits into a profile, input files and
// an output name. Arguments exclude the program's own name.

#include <QString>
#include <QStringList>

// Set by the program when the "setup" step of a self-update fails; the command line is then
// not looked at again.
extern bool SetupModeFailed;

enum class TStartMode {
  Setup,     // "setup" and a path: the last step of a self-update
  Quiet,     // inputs and an output ending in ".qbo": convert without a window
  Windowed,  // the normal start
};

struct TCommandLineSplit {
  QString Profile;     // the first argument when a profile of that name exists
  QStringList Inputs;  // in order, as given
  QString Output;      // the last argument when it ends in ".qbo" and follows an input
};

class TCommandLine {
 public:
  TCommandLine() = delete;

  static TStartMode SelectStartMode(const QStringList& args, bool setupModeFailed);
  // At least two arguments and the last ends in ".qbo" (any letter case).
  static bool IsCommandLineQuiet(const QStringList& args, bool setupModeFailed);
  // profileExists tells whether a profile file of a name exists.
  template <typename ProfileExists>
  static TCommandLineSplit Split(const QStringList& args, bool setupModeFailed, ProfileExists profileExists) {
    TCommandLineSplit split;
    if (setupModeFailed || args.isEmpty()) return split;
    qsizetype first = 0;
    qsizetype count = args.size();
    if (!args[0].isEmpty() && profileExists(args[0])) {
      split.Profile = args[0];
      first = 1;
    }
    if (first < count - 1 && EndsInQbo(args[count - 1])) {
      split.Output = args[count - 1];
      --count;
    }
    for (qsizetype i = first; i < count; ++i) split.Inputs.append(args[i]);
    return split;
  }
  static bool EndsInQbo(const QString& name);
  // A name without a folder and without the extension of a statement file a load reads.
  static bool LooksLikeProfileName(const QString& arg);
};
