/*
 * Runs one request to its end over Qt Network and blocks the caller in a local event loop
 * meanwhile. Signals of the reply and three timers drive a few lambdas that share the result, the
 * reply and the first failure seen. A failure aborts the reply, the reply's end quits the loop,
 * and only then is the outcome settled into a single error. The address is expected to have been
 * checked by the caller.
 */
#include "platform/http/networktransfer.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

namespace {

// How often the cancel callback is asked while nothing arrives.
constexpr int kCancelPollMs = 100;

}  // namespace

THttpResult TransferOverNetwork(const THttpOptions& options, const QByteArray& verb, const QUrl& url,
                                const QByteArray& contentType, const QByteArray& body, QIODevice* sink) {
  THttpResult result;
  const QString scheme = url.scheme().toLower();
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  // Redirects are followed, except from https to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setRawHeader("Accept-Charset", "UTF-8");
  if (!contentType.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
  if (scheme == u"https" && !options.ExtraCaCertificates.isEmpty()) {
    // Starting from the default configuration keeps the usual authorities; the extra ones are
    // added to them.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    for (const QByteArray& pem : options.ExtraCaCertificates)
      ssl.addCaCertificates(QSslCertificate::fromData(pem, QSsl::Pem));
    request.setSslConfiguration(ssl);
  }

  // A GET sends no body, whatever was passed in; any other verb is sent as given, with its body.
  QNetworkReply* reply =
      verb == "GET" ? manager.get(request) : manager.sendCustomRequest(request, verb, body);
  QEventLoop loop;
  THttpError failure = THttpError::None;
  int failureTimeout = 0;
  bool started = false;  // headers or data have arrived: the read time-out applies

  // One timer serves two limits: it starts with the connect time-out, and each sign of life
  // restarts it with the read time-out.
  QTimer silence;
  silence.setSingleShot(true);
  silence.start(options.ConnectTimeoutMs);
  QTimer total;
  total.setSingleShot(true);
  if (options.TotalTimeoutMs > 0) total.start(options.TotalTimeoutMs);
  QTimer poll;
  poll.start(kCancelPollMs);

  // The first failure wins, and a reply that has already finished is left alone. The failure is
  // recorded before abort(), because abort() makes the reply emit finished.
  auto fail = [&](THttpError error, int timeoutMs = 0) {
    if (failure != THttpError::None || reply->isFinished()) return;
    failure = error;
    failureTimeout = timeoutMs;
    reply->abort();
  };
  auto alive = [&] {
    started = true;
    silence.start(options.ReadTimeoutMs);
  };
  auto askCancel = [&] {
    if (options.Cancel && options.Cancel()) fail(THttpError::Cancelled);
  };

  QObject::connect(&silence, &QTimer::timeout, &loop, [&] {
    fail(started ? THttpError::ReadTimeout : THttpError::ConnectTimeout,
         started ? options.ReadTimeoutMs : options.ConnectTimeoutMs);
  });
  QObject::connect(&total, &QTimer::timeout, &loop,
                   [&] { fail(THttpError::TotalTimeout, options.TotalTimeoutMs); });
  QObject::connect(&poll, &QTimer::timeout, &loop, askCancel);
  // Sent bytes count as a sign of life too, so a long upload is held to the read time-out and not
  // to the connect one.
  QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, [&](qint64 sent, qint64) {
    if (sent > 0) alive();
  });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
    alive();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // An announced length above the cap ends the request before the body is read; without one the
    // length stays -1 and never trips the check.
    if (length.isValid()) result.ContentLength = length.toLongLong();
    if (result.ContentLength > options.MaxBodyBytes) fail(THttpError::TooLarge);
  });
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
    alive();
    const QByteArray chunk = reply->readAll();
    // Bytes are counted before they are kept. With a cap of 100, 90 received and a chunk of 20,
    // Received becomes 110 while the body stays at 90.
    result.Received += chunk.size();
    if (result.Received > options.MaxBodyBytes) {
      fail(THttpError::TooLarge);
      return;
    }
    if (sink) {
      if (sink->write(chunk) != chunk.size()) {
        fail(THttpError::Sink);
        return;
      }
    } else {
      result.Body += chunk;
    }
    if (options.Progress) options.Progress(result.Received, result.ContentLength);
    askCancel();
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // If the reply were already finished, its quit would have come before the loop ran and exec()
  // would wait for a signal that never comes.
  if (!reply->isFinished()) loop.exec();

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  result.Status = status.isValid() ? status.toInt() : 0;
  if (failure == THttpError::None) {
    // What is still buffered when the reply ends.
    const QByteArray rest = reply->readAll();
    if (!rest.isEmpty()) {
      result.Received += rest.size();
      if (result.Received > options.MaxBodyBytes) {
        failure = THttpError::TooLarge;
      } else if (sink) {
        if (sink->write(rest) != rest.size()) failure = THttpError::Sink;
      } else {
        result.Body += rest;
      }
    }
  }
  // The order of these cases matters. Our own failure comes first, since abort() also leaves an
  // error on the reply; a status of 400 or more comes before the reply's error, since Qt reports
  // such answers as errors as well.
  if (failure != THttpError::None) {
    result.Error = failure;
    result.ErrorText = HttpErrorText(failure, url, failureTimeout);
  } else if (result.Status >= 400) {
    result.Error = THttpError::HttpStatus;
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    result.ErrorText = QStringLiteral("%1 answered %2 %3")
                           .arg(url.toDisplayString(QUrl::RemoveUserInfo))
                           .arg(result.Status)
                           .arg(reason)
                           .trimmed();
  } else if (reply->error() != QNetworkReply::NoError &&
             !(result.ContentLength >= 0 && result.Received < result.ContentLength)) {
    // A reply that ended below its announced length is kept out of this case: 400 of 1000 bytes
    // falls through and is reported as CutShort.
    result.Error = THttpError::Network;
    result.ErrorText = reply->errorString();
  } else if (options.HttpsOnly && reply->url().scheme().toLower() != u"https") {
    // This looks at the address the request ended at after redirects, not the one it began with.
    result.Error = THttpError::InsecureScheme;
    result.ErrorText = HttpErrorText(result.Error, reply->url(), 0);
  } else if (result.ContentLength >= 0 && result.Received != result.ContentLength) {
    result.Error = THttpError::CutShort;
    result.ErrorText = HttpErrorText(result.Error, url, 0);
  }
  delete reply;
  return result;
}
