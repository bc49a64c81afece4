#pragma once
// The network side of THttpClient: one request whose address and scheme are already checked.
// The programs that link the network library call it directly; the converter loads it from
// a module of its own the first time a request is made, so a run that sends nothing never
// loads the network libraries.

#include "platform/httprequest.h"

#include <QByteArray>
#include <QUrl>

class QIODevice;

THttpResult RunHttpTransfer(const THttpOptions& options, const QByteArray& verb, const QUrl& url,
                            const QByteArray& contentType, const QByteArray& body, QIODevice* sink);
