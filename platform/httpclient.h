#pragma once
// The one HTTP client of the program: synchronous requests over Qt Network. Each request
// runs a local event loop until the reply is complete, so the caller's window keeps
// painting, and ends on its own when the connection or a read stalls beyond its time-out,
// when the body outgrows its cap, or when the caller's cancel callback says so.
//
// A reply with an HTTP error status (404, 500, ...) is a failure; the body that came with
// it is kept for the caller to look at.

#include "platform/httprequest.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QIODevice;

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
