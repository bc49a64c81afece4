// The network module's entry points.
#include "platform/http/httpmodule.h"

#include "platform/http/networktransfer.h"

extern "C" {

// The text is fixed when the module is built, so a module built for another version string answers
// with a different stamp.
__attribute__((visibility("default"))) const char* TallyvaneHttpModuleStamp() { return kHttpModuleStamp; }

// The answer goes out through a reference, as THttpModuleTransferProc declares it.
__attribute__((visibility("default"))) void TallyvaneHttpTransfer(const THttpOptions& options,
                                                                  const QByteArray& verb, const QUrl& url,
                                                                  const QByteArray& contentType,
                                                                  const QByteArray& body, QIODevice* sink,
                                                                  THttpResult& result) {
  // This replaces whatever the caller's result held before, failure or success.
  result = TransferOverNetwork(options, verb, url, contentType, body, sink);
}

}  // extern "C"
