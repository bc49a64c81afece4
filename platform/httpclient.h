#pragma once
// The one HTTP client of the program: synchronous requests over Qt Network. Each request
// runs a local event loop until the reply is complete, so the caller's window keeps
// painting, and ends on its own when the connection or a read stalls beyond its time-out,
// when the body outgrows its cap, or when the caller's cancel callback says so.
//
// A reply with an HTTP error status (404, 500, ...) is a failure; the body that came with
// it is kept for the caller to look at.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QIODevice;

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

// One part of a multipart form: a plain field, or a file when FileName is set.
struct THttpFormPart {
  QString Name;
  QByteArray Value;
  QString FileName;
  QByteArray ContentType;  // "application/octet-stream" for a file when empty
};

using THttpFormFields = std::vector<std::pair<QString, QString>>;

// The sentence a failure other than HttpStatus and Network gives; timeoutMs is the limit
// that ran out.
QString HttpErrorText(THttpError error, const QUrl& url, int timeoutMs);

class THttpClient {
 public:
  explicit THttpClient(THttpOptions options = {});

  THttpOptions& Options() { return FOptions; }

  // GET url; with a sink the body is written there as it arrives instead of into Body.
  THttpResult Get(const QUrl& url, QIODevice* sink = nullptr);
  // POST of an HTML form (application/x-www-form-urlencoded, UTF-8).
  THttpResult PostForm(const QUrl& url, const THttpFormFields& fields);
  // POST of a multipart/form-data body.
  THttpResult PostMultipart(const QUrl& url, const std::vector<THttpFormPart>& parts);

  // Every pair as name=value&, both percent-encoded as UTF-8; the body ends with "&".
  static QByteArray FormBody(const THttpFormFields& fields);

 private:
  THttpResult Run(const QByteArray& verb, const QUrl& url, const QByteArray& contentType,
                  const QByteArray& body, QIODevice* sink);

  THttpOptions FOptions;
};
