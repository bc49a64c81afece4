#include "app/main/quietconversion.h"

#include "app/main/mainstart.h"

TQuietResult RunQuietConversion(const QStringList& args, std::unique_ptr<TStatementReaders> readers) {
  TMainSession session(std::move(readers));
  TMainStart::ReadSettings(session);
  return session.LoadFromCommandLine(args, SetupModeFailed);
}
