#pragma once
// What one HTTP request is asked to keep to (its time-outs, its body cap, its callbacks) and
// what it gives back: shared by the client (platform/httpclient.h) and the network side that
// runs the request (platform/httptransfer.h).

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

enum class THttpError {
  None,
  InvalidUrl,      // not an absolute http or https address
  InsecureScheme,  // plain http where the request asked for https
  ConnectTimeout,  // no reply headers within the connect time-out
  ReadTimeout,     // no data within the read time-out once the reply began
  TotalTimeout,    // the whole request took longer than its limit
  Cancelled,       // the cancel callback answered true
  TooLarge,        // the body passed its cap
  CutShort,        // the connection ended before the announced length arrived
  HttpStatus,      // the server answered with a status of 400 or more
  Network,         // any other failure of the connection or of TLS
  Sink,            // the body could not be written where the caller wanted it
};

struct THttpOptions {
  int ConnectTimeoutMs = 10000;  // until the reply's headers arrive
  int ReadTimeoutMs = 15000;     // the longest silence once the reply began
  int TotalTimeoutMs = 0;        // the whole request; 0 for no limit
  std::int64_t MaxBodyBytes = 16 * 1024 * 1024;
  bool HttpsOnly = false;
  // Certificates to trust besides the system's, for a server with its own authority, in PEM.
  QList<QByteArray> ExtraCaCertificates;
  // Called as body bytes arrive: received so far and the announced length (-1 when the
  // server gives none). Runs inside the request's event loop.
  std::function<void(std::int64_t received, std::int64_t total)> Progress;
  // Asked as data arrives and about ten times a second besides; true ends the request.
  std::function<bool()> Cancel;
};

struct THttpResult {
  THttpError Error = THttpError::None;
  QString ErrorText;  // for a person to read; empty on success
  int Status = 0;     // the HTTP status, 0 when none arrived
  std::int64_t ContentLength = -1;
  std::int64_t Received = 0;  // body bytes received
  QByteArray Body;            // the body, unless it went to a sink
  bool Ok() const { return Error == THttpError::None; }
};
