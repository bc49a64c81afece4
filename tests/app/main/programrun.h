#pragma once
// A quiet run of the built program on statement files, as a user starts it from a shell,
// and the transactions of the QBO it wrote as an independent reader sees them.

#include "tests/app/main/qboreadback.h"

#include <QString>
#include <QStringList>

struct TProgramRun {
  int ExitCode = -1;
  QString Errors;
};

// Whether build/bin/tallyvane exists beside the test program.
bool ProgramIsBuilt();

// Runs the program with args under the settings folder configFolder (an XDG_CONFIG_HOME,
// marked as installed); settings, when not empty, are the [main] lines its settings file
// holds first (e.g. "ofxoutputencoding=Unicode").
TProgramRun RunTallyvane(const QStringList& args, const QString& configFolder,
                         const QString& settings = QString());

// One line per written transaction, "YYYYMMDD<TAB>amount<TAB>name", in the order written.
QStringList TransactionLines(const TQboReadBack& check);
