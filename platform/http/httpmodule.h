#pragma once
// The network module beside the converter (libtallyvane_http.so): the network side of
// THttpClient, loaded the first time a request is made.

#include "platform/httpclient.h"
#include "platform/version.h"

inline constexpr const char* kHttpModuleFileName = "libtallyvane_http.so";
// What the module and the program must agree on: the calls between them and the version.
inline constexpr const char* kHttpModuleStamp = "tallyvane-http/1/" TALLYVANE_VERSION;
inline constexpr const char* kHttpModuleStampSymbol = "TallyvaneHttpModuleStamp";
inline constexpr const char* kHttpModuleTransferSymbol = "TallyvaneHttpTransfer";
using THttpModuleStampProc = const char* (*)();
// RunHttpTransfer, its answer in result.
using THttpModuleTransferProc = void (*)(const THttpOptions& options, const QByteArray& verb, const QUrl& url,
                                         const QByteArray& contentType, const QByteArray& body,
                                         QIODevice* sink, THttpResult& result);
