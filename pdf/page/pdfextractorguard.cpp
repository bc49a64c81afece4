#include "pdf/page/pdfextractorguard.h"

#include <zlib.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// Both libraries look for the end of a file in its last kilobyte; trailing blanks and
// zero bytes (a download padded to a block) are not part of it.
constexpr qsizetype kEndWindow = 1024;
// A stream's dictionary is looked for this far before its data.
constexpr qsizetype kDictionaryWindow = 8192;
constexpr size_t kInflateChunk = 256 * 1024;
// Bytes of the smallest object: "<<>>" and its offset in an object stream.
constexpr long long kSmallestObject = 8;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The number after key in text ("/Size 42"), or 0.
long long NumberAfter(QByteArrayView text, QByteArrayView key) {
  const qsizetype at = text.lastIndexOf(key);
  if (at < 0) return 0;
  qsizetype i = at + key.size();
  while (i < text.size() && IsBlank(text[i])) ++i;
  long long n = 0;
  for (; i < text.size() && IsDigit(text[i]) && n < (1LL << 40); ++i) n = n * 10 + (text[i] - '0');
  return n;
}

// The object count of the last cross-reference section: the trailer before startxref, or the
// dictionary of the cross-reference stream it points at.
long long ObjectCount(QByteArrayView data, qsizetype end) {
  const QByteArrayView tail = data.sliced(0, end).last(std::min<qsizetype>(end, kEndWindow));
  const qsizetype sx = tail.lastIndexOf(QByteArrayView("startxref"));
  if (sx < 0) return 0;
  const qsizetype sxAt = end - tail.size() + sx;
  const qsizetype trailerFrom = std::max<qsizetype>(0, sxAt - 4096);
  const QByteArrayView before = data.sliced(trailerFrom, sxAt - trailerFrom);
  const qsizetype trailer = before.lastIndexOf(QByteArrayView("trailer"));
  if (trailer >= 0) return NumberAfter(before.sliced(trailer), "/Size");
  const long long offset = NumberAfter(tail.sliced(sx), "startxref");
  if (offset <= 0 || offset >= end) return 0;
  const QByteArrayView section = data.sliced(offset, std::min<qsizetype>(4096, end - offset));
  const qsizetype close = section.indexOf(QByteArrayView("stream"));
  return NumberAfter(close >= 0 ? section.first(close) : section, "/Size");
}

bool HasName(QByteArrayView dictionary, QByteArrayView name) {
  for (qsizetype at = dictionary.indexOf(name); at >= 0; at = dictionary.indexOf(name, at + 1)) {
    const qsizetype after = at + name.size();
    if (after >= dictionary.size() || !IsNameChar(dictionary[after])) return true;
  }
  return false;
}

// Streams the check measures: compressed with Flate alone, and not an image or an embedded
// file (never drawn as text; a scan's pixels may rightly take a hundred megabytes).
bool Measured(QByteArrayView dictionary) {
  if (!HasName(dictionary, "/FlateDecode") && !HasName(dictionary, "/Fl")) return false;
  for (const char* skip : {"/Image", "/EmbeddedFile", "/ASCIIHexDecode", "/AHx", "/ASCII85Decode", "/A85",
                           "/LZWDecode", "/LZW", "/RunLengthDecode", "/RL", "/DCTDecode", "/DCT", "/JPXDecode",
                           "/JBIG2Decode", "/CCITTFaxDecode", "/CCF", "/Crypt"})
    if (HasName(dictionary, skip)) return false;
  return true;
}

// Bytes the data inflates to, counted up to limit + 1; data that is no Flate stream (an
// encrypted one) counts what came out before the error.
long long Inflated(QByteArrayView data, long long limit, std::vector<unsigned char>& scratch) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return 0;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  long long left = data.size();
  long long total = 0;
  scratch.resize(kInflateChunk);
  for (;;) {
    if (z.avail_in == 0 && left > 0) {
      const uInt step = static_cast<uInt>(std::min<long long>(left, 1 << 30));
      z.avail_in = step;
      left -= step;
    }
    z.next_out = scratch.data();
    z.avail_out = static_cast<uInt>(scratch.size());
    const int r = inflate(&z, Z_NO_FLUSH);
    total += static_cast<long long>(scratch.size() - z.avail_out);
    if (total > limit || r != Z_OK) break;
  }
  inflateEnd(&z);
  return total;
}

// "object 12" for the object whose dictionary starts the view ("12 0 obj ..."), or empty.
QByteArray ObjectName(QByteArrayView data, qsizetype objAt) {
  qsizetype i = objAt;
  while (i > 0 && IsBlank(data[i - 1])) --i;
  while (i > 0 && IsDigit(data[i - 1])) --i;  // generation
  while (i > 0 && IsBlank(data[i - 1])) --i;
  const qsizetype numberEnd = i;
  while (i > 0 && IsDigit(data[i - 1]) && numberEnd - i < 10) --i;
  if (i == numberEnd) return {};
  return "object " + data.sliced(i, numberEnd - i).toByteArray();
}

// The start of the "N G obj" header nearest before at, or -1.
qsizetype ObjectHeader(QByteArrayView data, qsizetype at) {
  const qsizetype from = std::max<qsizetype>(0, at - kDictionaryWindow);
  const QByteArrayView window = data.sliced(from, at - from);
  for (qsizetype k = window.lastIndexOf(QByteArrayView("obj")); k > 0; k = window.lastIndexOf(QByteArrayView("obj"), k - 1)) {
    if (IsBlank(window[k - 1]) && (k + 3 >= window.size() || !IsNameChar(window[k + 3]))) return from + k;
  }
  return -1;
}

QString MB(long long bytes) { return QString::number(bytes >> 20) + QStringLiteral(" MB"); }

QString OversizedStream(QByteArrayView data, qsizetype end) {
  std::vector<unsigned char> scratch;
  long long total = 0;
  const QByteArrayView keyword("stream");
  for (qsizetype at = data.indexOf(keyword); at >= 0 && at < end; at = data.indexOf(keyword, at + keyword.size())) {
    // "stream" right after a dictionary's ">>" and before the end of its line.
    qsizetype b = at;
    while (b > 0 && IsBlank(data[b - 1]) && at - b < 8) --b;
    if (b < 2 || data[b - 1] != '>' || data[b - 2] != '>') continue;
    qsizetype start = at + keyword.size();
    if (start < end && data[start] == '\r') ++start;
    if (start < end && data[start] == '\n') ++start;
    if (start == at + keyword.size()) continue;
    const qsizetype header = ObjectHeader(data, b);
    if (header < 0) continue;
    if (!Measured(data.sliced(header, b - header))) continue;
    const long long bytes = Inflated(data.sliced(start, end - start), kMaxInflatedStream, scratch);
    const QByteArray name = ObjectName(data, header);
    const QString which = name.isEmpty() ? QStringLiteral("a stream") : QString::fromLatin1(name);
    if (bytes > kMaxInflatedStream)
      return QStringLiteral("its %1 inflates to more than %2, more than any page's text needs")
          .arg(which, MB(kMaxInflatedStream));
    total += bytes;
    if (total > kMaxInflatedTotal)
      return QStringLiteral("its streams inflate to more than %1 together, more than any statement's text needs")
          .arg(MB(kMaxInflatedTotal));
  }
  return QString();
}

}  // namespace

TPDFFileFacts ReadPDFFileFacts(const QString& fileName) {
  TPDFFileFacts facts;
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly) || f.size() == 0) return facts;
  // A file of a statement's size is read, not mapped: a mapped file that another program cuts
  // short while it is looked at (a sync client, a second download over the first) ends the
  // process at the first page past its new end. Only a file too big for any statement is
  // mapped rather than held in memory whole.
  QByteArray bytes;
  QByteArrayView data;
  if (f.size() <= kMaxInflatedTotal) {
    bytes = f.readAll();
    if (bytes.isEmpty()) return facts;
    data = QByteArrayView(bytes);
  } else {
    const uchar* mapped = f.map(0, f.size());
    if (!mapped) return facts;
    data = QByteArrayView(reinterpret_cast<const char*>(mapped), f.size());
  }
  qsizetype end = data.size();
  while (end > 0 && IsBlank(data[end - 1])) --end;
  const QByteArrayView tail = data.sliced(0, end).last(std::min<qsizetype>(end, kEndWindow));
  // Only a file that starts as a PDF is judged: random bytes are the libraries' to refuse.
  const bool pdf = data.first(std::min<qsizetype>(data.size(), 1024)).contains(QByteArrayView("%PDF-"));
  if (pdf && !tail.contains(QByteArrayView("%%EOF")) && !tail.contains(QByteArrayView("startxref")))
    facts.EndMissing = QStringLiteral("its end is missing: the file stops before its cross-reference table, trailer "
                                      "and end-of-file marker");
  if (!pdf) return facts;
  // No object takes less than a few bytes, so a count past that is the trailer's lie.
  facts.Objects = std::min<long long>(ObjectCount(data, end), data.size() / kSmallestObject);
  facts.Oversized = OversizedStream(data, end);
  return facts;
}
