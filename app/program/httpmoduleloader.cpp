// The converter's network side: the network module beside it, loaded at the first request,
// so a run that sends nothing never loads the network libraries.
#include "app/main/programmodule.h"
#include "platform/http/httpmodule.h"
#include "platform/httptransfer.h"

#include <mutex>

namespace {

struct TLoadedHttpModule {
  THttpModuleTransferProc Transfer = nullptr;
  QString Why;  // why there is none
};

const TLoadedHttpModule& HttpModule() {
  static TLoadedHttpModule loaded;
  static std::once_flag once;
  std::call_once(once, [] {
    const TProgramModuleEntry entry =
        OpenProgramModuleEntry(kHttpModuleFileName, kHttpModuleStampSymbol, kHttpModuleStamp,
                               QStringLiteral("The network module"), kHttpModuleTransferSymbol);
    loaded.Transfer = reinterpret_cast<THttpModuleTransferProc>(entry.Entry);
    loaded.Why = entry.Why;
  });
  return loaded;
}

}  // namespace

THttpResult RunHttpTransfer(const THttpOptions& options, const QByteArray& verb, const QUrl& url,
                            const QByteArray& contentType, const QByteArray& body, QIODevice* sink) {
  const TLoadedHttpModule& module = HttpModule();
  THttpResult result;
  if (!module.Transfer) {
    result.Error = THttpError::Network;
    result.ErrorText = module.Why;
    return result;
  }
  module.Transfer(options, verb, url, contentType, body, sink, result);
  return result;
}
