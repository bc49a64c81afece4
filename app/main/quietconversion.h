#pragma once
// The conversion of a command line without the window: a session started from the stored
// settings as the window starts its own, the inputs loaded and the QBO written. Needs only a
// core application object.

#include "app/main/mainsession.h"

#include <QStringList>

#include <memory>

// args: the command line without the program's name. readers: the build's own when null.
TQuietResult RunQuietConversion(const QStringList& args, std::unique_ptr<TStatementReaders> readers = nullptr);
