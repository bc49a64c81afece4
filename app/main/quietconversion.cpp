#include "app/main/quietconversion.h"

#include "app/main/mainstart.h"

TQuietResult RunQuietConversion(const QStringList& args, std::unique_ptr<TStatementReaders> readers) {
  // The statements alone, without the window's session: nothing here is shown or asked.
  TStatementSelection selection(std::move(readers));
  TMainStart::ReadSettings(selection);
  return selection.LoadFromCommandLine(args, SetupModeFailed);
}
