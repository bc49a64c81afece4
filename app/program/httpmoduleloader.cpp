// The converter's network side: the network module beside it, loaded at the first request,
// so a run that sends nothing never loads the network libraries.
#include "app/main/programmodule.h"
#include "platform/http/httpmodule.h"
#include "platform/httptransfer.h"

namespace {

// Opened once, at the first call (a function's static is made once, whatever the threads).
const TProgramModuleEntry& HttpModule() {
  static const TProgramModuleEntry entry =
      OpenProgramModuleEntry(kHttpModuleFileName, kHttpModuleStampSymbol, kHttpModuleStamp,
                             QStringLiteral("The network module"), kHttpModuleTransferSymbol);
  return entry;
}

}  // namespace

THttpResult RunHttpTransfer(const THttpOptions& options, const QByteArray& verb, const QUrl& url,
                            const QByteArray& contentType, const QByteArray& body, QIODevice* sink) {
  const TProgramModuleEntry& module = HttpModule();
  THttpResult result;
  if (!module.Entry) {
    result.Error = THttpError::Network;
    result.ErrorText = module.Why;
    return result;
  }
  reinterpret_cast<THttpModuleTransferProc>(module.Entry)(options, verb, url, contentType, body, sink,
                                                          result);
  return result;
}
