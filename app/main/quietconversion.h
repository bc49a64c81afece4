#pragma once
// The conversion of a command line without the window: the statements of a selection
// (TStatementSelection, not the window's session) started from the stored settings as the
// window starts its own, the inputs loaded and the QBO written. Needs only a
// core application object.

#include "app/main/statementselection.h"

#include <QStringList>

#include <memory>

// args: the command line without the program's name. readers: the build's own when null.
TQuietResult RunQuietConversion(const QStringList& args,
                                std::unique_ptr<TStatementReaders> readers = nullptr);
