#pragma once
// A request over Qt Network, with the time-outs, caps and cancel of THttpOptions.

#include "platform/httpclient.h"

THttpResult TransferOverNetwork(const THttpOptions& options, const QByteArray& verb, const QUrl& url,
                                const QByteArray& contentType, const QByteArray& body, QIODevice* sink);
