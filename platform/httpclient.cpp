/*
 * Turns the public calls into single requests: it builds the form bodies, checks the address and
 * passes the work to RunHttpTransfer. Get, PostForm and PostMultipart all go through Run, so a
 * refused address never reaches the network side. The error sentences are made here for both
 * sides.
 */
#include "platform/httpclient.h"

#include "platform/httptransfer.h"

#include <QUuid>

namespace {

// Percent-encodes a form name or value as UTF-8. Only unreserved characters stay as they
// are, so "&", "=", "+", "%" and blanks in a value can never split or join fields.
QByteArray FormEncode(const QString& text) { return QUrl::toPercentEncoding(text); }

}  // namespace

QString HttpErrorText(THttpError error, const QUrl& url, int timeoutMs) {
  // A user name or password in the address is left out, so it does not show up in messages.
  const QString where = url.toDisplayString(QUrl::RemoveUserInfo);
  switch (error) {
    case THttpError::None:
      return {};
    case THttpError::InvalidUrl:
      return QStringLiteral("Not a web address: %1").arg(where);
    case THttpError::InsecureScheme:
      return QStringLiteral("Refused to use an unencrypted address: %1").arg(where);
    case THttpError::ConnectTimeout:
      return QStringLiteral("No answer from %1 within %2 ms").arg(where).arg(timeoutMs);
    case THttpError::ReadTimeout:
      return QStringLiteral("The transfer from %1 stalled for %2 ms").arg(where).arg(timeoutMs);
    case THttpError::TotalTimeout:
      return QStringLiteral("The request to %1 took longer than %2 ms").arg(where).arg(timeoutMs);
    case THttpError::Cancelled:
      return QStringLiteral("The transfer from %1 was cancelled").arg(where);
    case THttpError::TooLarge:
      return QStringLiteral("The answer from %1 is larger than expected").arg(where);
    case THttpError::CutShort:
      return QStringLiteral("The answer from %1 was cut short").arg(where);
    case THttpError::Sink:
      return QStringLiteral("The data from %1 could not be saved").arg(where);
    // These two have no fixed sentence: their text comes from the server's status line or from the
    // reply, so the answer here is empty.
    case THttpError::HttpStatus:
    case THttpError::Network:
      break;
  }
  return {};
}

THttpClient::THttpClient(THttpOptions options) : FOptions(std::move(options)) {}

QByteArray THttpClient::FormBody(const THttpFormFields& fields) {
  QByteArray body;
  // The fields ("a", "1&2") and ("b", "x y") give "a=1%262&b=x%20y&"; no fields give an empty
  // body.
  for (const auto& [name, value] : fields) body += FormEncode(name) + '=' + FormEncode(value) + '&';
  return body;
}

THttpResult THttpClient::Get(const QUrl& url, QIODevice* sink) { return Run("GET", url, {}, {}, sink); }

THttpResult THttpClient::PostForm(const QUrl& url, const THttpFormFields& fields) {
  return Run("POST", url, "application/x-www-form-urlencoded; charset=UTF-8", FormBody(fields), nullptr);
}

THttpResult THttpClient::PostMultipart(const QUrl& url, const std::vector<THttpFormPart>& parts) {
  // A random boundary that the parts are checked against, so no value can end the body early.
  QByteArray boundary;
  for (;;) {
    boundary = "----tallyvane" + QUuid::createUuid().toByteArray(QUuid::Id128);
    bool clash = false;
    // Only the values are searched, because they go into the body unescaped.
    for (const THttpFormPart& p : parts) clash = clash || p.Value.contains(boundary);
    if (!clash) break;
  }
  // Quotes and line breaks in a name would change the part's header: they are escaped.
  auto quoted = [](const QString& s) {
    QByteArray out = s.toUtf8();
    // Backslashes must be doubled first; otherwise the ones added in front of quotes would be
    // doubled as well. The name a"b becomes "a\"b" with its outer quotes.
    out.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + out + '"';
  };
  QByteArray body;
  for (const THttpFormPart& p : parts) {
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=" + quoted(p.Name);
    if (!p.FileName.isEmpty()) {
      body += "; filename=" + quoted(p.FileName) + "\r\n";
      QByteArray type = p.ContentType.isEmpty() ? QByteArray("application/octet-stream") : p.ContentType;
      // The type goes into the header without quotes, so line breaks are dropped to keep it on one
      // line.
      type.replace('\r', "").replace('\n', "");
      body += "Content-Type: " + type;
    }
    // The first line break ends the last header line of either kind of part, the second makes the
    // blank line that begins the value. The one after the value belongs to the next boundary, not
    // to the value.
    body += "\r\n\r\n" + p.Value + "\r\n";
  }
  // The two dashes after the boundary mark the end of the whole body; with no parts this line is
  // all there is.
  body += "--" + boundary + "--\r\n";
  return Run("POST", url, "multipart/form-data; boundary=" + boundary, body, nullptr);
}

THttpResult THttpClient::Run(const QByteArray& verb, const QUrl& url, const QByteArray& contentType,
                             const QByteArray& body, QIODevice* sink) {
  THttpResult result;
  const QString scheme = url.scheme().toLower();
  // A relative address has no scheme or host and is refused here as well.
  if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
    result.Error = THttpError::InvalidUrl;
    result.ErrorText = HttpErrorText(result.Error, url, 0);
    return result;
  }
  // This covers only the address given; where redirects lead is checked after the transfer.
  if (FOptions.HttpsOnly && scheme != u"https") {
    result.Error = THttpError::InsecureScheme;
    result.ErrorText = HttpErrorText(result.Error, url, 0);
    return result;
  }

  return RunHttpTransfer(FOptions, verb, url, contentType, body, sink);
}
