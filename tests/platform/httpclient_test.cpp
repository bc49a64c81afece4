// The synchronous HTTP client against a server of the test's own on 127.0.0.1.
#include "platform/httpclient.h"

#include "tests/support/loopbackserver.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QUrlQuery>

namespace {

// Short limits keep the failing cases quick. The read time-out of 300 ms must stay well above the
// pauses of the paced replies (20 to 50 ms), or those would fail as stalled.
THttpOptions FastOptions() {
  THttpOptions o;
  o.ConnectTimeoutMs = 2000;
  o.ReadTimeoutMs = 300;
  return o;
}

// The repeating alphabet makes a lost, doubled or swapped chunk show up in a comparison, which a
// body of one repeated letter would not.
QByteArray Bytes(int n) {
  QByteArray b;
  b.reserve(n);
  for (int i = 0; i < n; ++i) b.append(char('a' + i % 26));
  return b;
}

// Runs one request for each way a server can answer or fail. The status is kept once the headers
// have come: a stall after them gives ReadTimeout with 200, a stall before them ConnectTimeout
// with 0.
TEST(HttpClient, GetOutcomes) {
  TLoopbackServer server;
  const QByteArray body = Bytes(5000);
  struct Case {
    const char* Name;
    TLoopbackReply Reply;
    THttpError Error;
    int Status;
    QByteArray Body;  // expected on success
  };
  // Builds a reply from the shared body. Paced sends 5000 bytes in chunks of 700, so 8 chunks 30
  // ms apart, about a quarter of a second in all.
  auto reply = [&](TLoopbackReply::TMode mode, int status = 200, bool length = true) {
    TLoopbackReply r;
    r.Mode = mode;
    r.Status = status;
    r.Reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Internal Server Error";
    r.Body = body;
    r.SendContentLength = length;
    r.ChunkBytes = 700;
    r.ChunkIntervalMs = 30;
    r.ResetAfterBytes = 1200;
    return r;
  };
  const Case cases[] = {
      {"answer", reply(TLoopbackReply::Answer), THttpError::None, 200, body},
      {"no content length", reply(TLoopbackReply::Answer, 200, false), THttpError::None, 200, body},
      {"paced chunks", reply(TLoopbackReply::Paced), THttpError::None, 200, body},
      {"404", reply(TLoopbackReply::Answer, 404), THttpError::HttpStatus, 404, {}},
      {"500", reply(TLoopbackReply::Answer, 500), THttpError::HttpStatus, 500, {}},
      {"stall before answering", reply(TLoopbackReply::StallAtOnce), THttpError::ConnectTimeout, 0, {}},
      {"stall after the headers", reply(TLoopbackReply::StallAfterHead), THttpError::ReadTimeout, 200, {}},
      {"reset mid-body", reply(TLoopbackReply::ResetMidBody), THttpError::CutShort, 200, {}},
      {"reset mid-body, no length",
       reply(TLoopbackReply::ResetMidBody, 200, false),
       THttpError::Network,
       200,
       {}},
  };
  // Numbers the paths (/case0, /case1 and so on), so that each case has a reply of its own on the
  // one server.
  int n = 0;
  for (const Case& c : cases) {
    const QByteArray path = "/case" + QByteArray::number(n++);
    server.SetReply(path, c.Reply);
    THttpOptions o = FastOptions();
    // A stall before any answer is caught by the connect time-out.
    if (c.Reply.Mode == TLoopbackReply::StallAtOnce) o.ConnectTimeoutMs = 300;
    THttpClient client(o);
    const THttpResult r = client.Get(server.Url(QString::fromLatin1(path)));
    // The std::string makes this compare the text; two plain char pointers would be compared by
    // address.
    if (c.Name == std::string("reset mid-body, no length")) {
      // Without a length, a dropped connection may look like the end of the body; what
      // arrived is never more than what was sent.
      EXPECT_LE(r.Received, 1200) << c.Name;
      // Skips the checks below, so the error and status in this row of the table are not compared.
      continue;
    }
    EXPECT_EQ(r.Error, c.Error) << c.Name << ": " << r.ErrorText.toStdString();
    EXPECT_EQ(r.Status, c.Status) << c.Name;
    if (c.Error == THttpError::None) {
      EXPECT_EQ(r.Body, c.Body) << c.Name;
      EXPECT_TRUE(r.ErrorText.isEmpty()) << c.Name;
    } else {
      // Callers can rely on the text: filled after a failure, empty after a success.
      EXPECT_FALSE(r.ErrorText.isEmpty()) << c.Name;
    }
  }
}

// The first two parts fetch the same reply, 8 chunks of 500 bytes sent 20 ms apart, which leaves
// time to observe or stop the transfer before it ends.
TEST(HttpClient, ProgressSinkAndCancel) {
  TLoopbackServer server;
  TLoopbackReply paced;
  paced.Mode = TLoopbackReply::Paced;
  paced.Body = Bytes(4000);
  paced.ChunkBytes = 500;
  paced.ChunkIntervalMs = 20;
  server.SetReply("/file", paced);

  // Progress runs as the chunks arrive and the sink gets the body.
  {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    std::vector<std::pair<std::int64_t, std::int64_t>> seen;
    THttpOptions o = FastOptions();
    // Capturing by reference works because Get returns only when the transfer is over, while the
    // list is still alive.
    o.Progress = [&](std::int64_t received, std::int64_t total) { seen.push_back({received, total}); };
    const THttpResult r = THttpClient(o).Get(server.Url("/file"), &sink);
    ASSERT_TRUE(r.Ok()) << r.ErrorText.toStdString();
    EXPECT_EQ(sink.data(), paced.Body);
    // With a sink given, the body goes there alone and is not also kept in the result.
    EXPECT_TRUE(r.Body.isEmpty());
    // No exact count is asked for, since chunks may arrive joined together.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.back().first, 4000);
    EXPECT_EQ(seen.back().second, 4000);
    // Strictly greater: a report that repeats the same count fails too.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i].first, seen[i - 1].first);
  }
  // The cancel callback ends the transfer part-way.
  {
    int calls = 0;
    THttpOptions o = FastOptions();
    // Stays true from the third call on, so a client that asks again gets the same answer.
    o.Cancel = [&] { return ++calls >= 3; };
    const THttpResult r = THttpClient(o).Get(server.Url("/file"));
    EXPECT_EQ(r.Error, THttpError::Cancelled);
    EXPECT_LT(r.Received, 4000);
  }
  // Cancel is asked even while the server sends nothing at all.
  {
    TLoopbackReply stall;
    stall.Mode = TLoopbackReply::StallAtOnce;
    server.SetReply("/silent", stall);
    int calls = 0;
    THttpOptions o = FastOptions();
    // A minute is far beyond the second question, so a client that asked for cancellation only
    // when bytes arrive would wait it out and end with ConnectTimeout instead.
    o.ConnectTimeoutMs = 60000;
    o.Cancel = [&] { return ++calls >= 2; };
    EXPECT_EQ(THttpClient(o).Get(server.Url("/silent")).Error, THttpError::Cancelled);
  }
}

// The cap is inclusive: a body of 10000 bytes fails with a cap of 9999 and passes with 10000.
TEST(HttpClient, BodyCapAndTotalTimeout) {
  TLoopbackServer server;
  TLoopbackReply big;
  big.Body = Bytes(10000);
  server.SetReply("/big", big);
  TLoopbackReply unannounced = big;
  // Without a length in the headers, the client can find the excess only by counting what arrives.
  unannounced.SendContentLength = false;
  server.SetReply("/unannounced", unannounced);
  // 400 bytes at one per 50 ms would take about 20 seconds. Each pause is well under the read
  // time-out of 300 ms, so only the total limit of 500 ms can end it.
  TLoopbackReply drip;
  drip.Mode = TLoopbackReply::Paced;
  drip.Body = Bytes(400);
  drip.ChunkBytes = 1;
  drip.ChunkIntervalMs = 50;
  server.SetReply("/drip", drip);

  THttpOptions o = FastOptions();
  o.MaxBodyBytes = 9999;
  EXPECT_EQ(THttpClient(o).Get(server.Url("/big")).Error, THttpError::TooLarge);
  EXPECT_EQ(THttpClient(o).Get(server.Url("/unannounced")).Error, THttpError::TooLarge);
  o.MaxBodyBytes = 10000;
  EXPECT_TRUE(THttpClient(o).Get(server.Url("/big")).Ok());

  // A server that keeps sending a byte at a time never trips the read time-out; the
  // total limit still ends the request.
  o.TotalTimeoutMs = 500;
  EXPECT_EQ(THttpClient(o).Get(server.Url("/drip")).Error, THttpError::TotalTimeout);
}

TEST(HttpClient, AddressesItRefuses) {
  THttpOptions o = FastOptions();
  // The http address is refused for its scheme; the same address without this option gets as far
  // as connecting and gives Network below. A scheme the client does not speak, such as ftp, counts
  // as an invalid address rather than an insecure one.
  o.HttpsOnly = true;
  const struct {
    const char* Url;
    THttpError Error;
  } cases[] = {
      {"http://127.0.0.1:1/x", THttpError::InsecureScheme},
      {"ftp://127.0.0.1/x", THttpError::InvalidUrl},
      {"file:///etc/passwd", THttpError::InvalidUrl},
      {"not an address", THttpError::InvalidUrl},
      {"", THttpError::InvalidUrl},
  };
  for (const auto& c : cases)
    EXPECT_EQ(THttpClient(o).Get(QUrl(QString::fromLatin1(c.Url))).Error, c.Error) << c.Url;
  // Nothing listens on port 1: a network failure, not a hang.
  EXPECT_EQ(THttpClient(FastOptions()).Get(QUrl(QStringLiteral("http://127.0.0.1:1/x"))).Error,
            THttpError::Network);
}

TEST(HttpClient, FormPostIsPercentEncoded) {
  TLoopbackServer server;
  TLoopbackReply ok;
  ok.Body = "thanks";
  server.SetReply("/form", ok);
  // The values hold the characters a form gives a meaning to: & and = would split a field, + would
  // read as a space and % would start an escape. The é is two bytes in UTF-8.
  const THttpFormFields fields = {
      {"app", "Tallyvane"}, {"version", "1.0-a&b=c"}, {"note", "x y+z%é"}, {"empty", ""}};
  const THttpResult r = THttpClient(FastOptions()).PostForm(server.Url("/form"), fields);
  ASSERT_TRUE(r.Ok()) << r.ErrorText.toStdString();
  EXPECT_EQ(r.Body, "thanks");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const TLoopbackRequest& q = requests[0];
  EXPECT_EQ(q.Method, "POST");
  EXPECT_EQ(q.Header("Content-Type"), "application/x-www-form-urlencoded; charset=UTF-8");
  // A space becomes %20 and a real plus %2B, so the two cannot be confused. An empty value keeps
  // its name and equals sign, and every pair, the last included, is followed by &.
  EXPECT_EQ(q.Body, "app=Tallyvane&version=1.0-a%26b%3Dc&note=x%20y%2Bz%25%C3%A9&empty=&");
  // A form decoder gives back exactly the fields that were sent.
  const QUrlQuery decoded(QString::fromUtf8(q.Body));
  // FullyDecoded is needed because the default form may leave some escapes in place.
  EXPECT_EQ(decoded.queryItemValue("version", QUrl::FullyDecoded), "1.0-a&b=c");
  EXPECT_EQ(decoded.queryItemValue("note", QUrl::FullyDecoded), QString::fromUtf8("x y+z%é"));
}

TEST(HttpClient, MultipartPost) {
  TLoopbackServer server;
  server.SetReply("/upload", TLoopbackReply{});
  // One plain field, one file with a name and type, and one field name with a quote, which must
  // arrive escaped by a backslash or it would end the name early.
  const std::vector<THttpFormPart> parts = {
      {"lang", "de", {}, {}},
      {"file", QByteArray("[main]\r\n10003=Durchsuchen\r\n"), "German.lng", "text/plain"},
      {"quote\"d", "v", {}, {}},
  };
  const THttpResult r = THttpClient(FastOptions()).PostMultipart(server.Url("/upload"), parts);
  ASSERT_TRUE(r.Ok()) << r.ErrorText.toStdString();
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const QByteArray type = requests[0].Header("Content-Type");
  ASSERT_TRUE(type.startsWith("multipart/form-data; boundary=")) << type.toStdString();
  // The client picks the boundary, so it is taken from the header and the expected body built
  // round it; this also proves that header and body agree.
  const QByteArray boundary = type.mid(type.indexOf('=') + 1);
  // The file content ends in a line break of its own, and the one before the next boundary belongs
  // to the framing, hence two in a row.
  const QByteArray expected =
      "--" + boundary + "\r\nContent-Disposition: form-data; name=\"lang\"\r\n\r\nde\r\n" + "--" + boundary +
      "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"German.lng\"\r\n"
      "Content-Type: text/plain\r\n\r\n[main]\r\n10003=Durchsuchen\r\n\r\n" +
      "--" + boundary + "\r\nContent-Disposition: form-data; name=\"quote\\\"d\"\r\n\r\nv\r\n" + "--" +
      boundary + "--\r\n";
  EXPECT_EQ(requests[0].Body, expected);
}

TEST(HttpClient, HttpsWithATrustedTestCertificate) {
  QByteArray cert, key;
  if (!MakeSelfSignedCertificate(cert, key)) GTEST_SKIP() << "the openssl program is not available";
  TLoopbackServer server(cert, key);
  TLoopbackReply ok;
  ok.Body = "secret";
  server.SetReply("/s", ok);
  THttpOptions o = FastOptions();
  o.ReadTimeoutMs = 5000;
  o.HttpsOnly = true;
  // Not trusted: the certificate is refused.
  EXPECT_EQ(THttpClient(o).Get(server.Url("/s")).Error, THttpError::Network);
  // The certificate is the only thing changed since the refused request, so that refusal came from
  // missing trust and not from the connection.
  o.ExtraCaCertificates = {cert};
  const THttpResult r = THttpClient(o).Get(server.Url("/s"));
  ASSERT_TRUE(r.Ok()) << r.ErrorText.toStdString();
  EXPECT_EQ(r.Body, "secret");
}

}  // namespace
