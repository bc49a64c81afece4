// The network side linked into the program that uses it.
#include "platform/http/networktransfer.h"
#include "platform/httptransfer.h"

THttpResult RunHttpTransfer(const THttpOptions& options, const QByteArray& verb, const QUrl& url,
                            const QByteArray& contentType, const QByteArray& body, QIODevice* sink) {
  return TransferOverNetwork(options, verb, url, contentType, body, sink);
}
