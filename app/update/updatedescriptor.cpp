#include "app/update/updatedescriptor.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

#include <sodium.h>

namespace {

constexpr int kMaxVersionParts = 8;
constexpr int kMaxVersionPartDigits = 9;  // fits 32 bits

const QByteArray kSignaturePrefix = "signature=";

constexpr int kMaxSequenceDigits = 19;  // fits 64 bits

// "YYYY-MM-DDTHH:MM:SSZ": a moment in UTC, said in full so no reader guesses a time zone.
std::optional<std::int64_t> ReadUtcTime(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z$"));
  if (!form.match(text).hasMatch()) return std::nullopt;
  const QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
  if (!moment.isValid()) return std::nullopt;
  return moment.toMSecsSinceEpoch();
}

std::optional<std::uint64_t> ReadSequence(const QString& text) {
  if (text.isEmpty() || text.size() > kMaxSequenceDigits) return std::nullopt;
  std::uint64_t v = 0;
  for (QChar c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    v = v * 10 + static_cast<std::uint64_t>(c.unicode() - u'0');
  }
  return v;
}

}  // namespace

QString DescriptorValue(const QString& text, const QString& name) {
  const QStringList lines = text.split(u'\n');
  for (QString line : lines) {
    if (line.endsWith(u'\r')) line.chop(1);
    const qsizetype eq = line.indexOf(u'=');
    if (eq > 0 && line.left(eq).trimmed() == name) return line.mid(eq + 1).trimmed();
  }
  return {};
}

bool ParseSignedDescriptor(const QByteArray& bytes, const QByteArray& publicKey,
                           const TDescriptorFreshness& freshness, TUpdateDescriptor& descriptor,
                           QString& error) {
  descriptor = {};
  if (sodium_init() < 0) {
    error = QStringLiteral("The signature library could not start");
    return false;
  }
  if (publicKey.size() != crypto_sign_PUBLICKEYBYTES) {
    error = QStringLiteral("The program holds no valid update key");
    return false;
  }
  // The signature line is the last line; what it signs is everything before it.
  QByteArray body = bytes;
  while (body.endsWith('\n') || body.endsWith('\r')) body.chop(1);
  const qsizetype lineStart = body.lastIndexOf('\n') + 1;
  const QByteArray last = body.mid(lineStart).trimmed();
  if (!last.startsWith(kSignaturePrefix)) {
    error = QStringLiteral("The update descriptor is not signed");
    return false;
  }
  const auto decoded = QByteArray::fromBase64Encoding(last.mid(kSignaturePrefix.size()),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.size() != crypto_sign_BYTES) {
    error = QStringLiteral("The signature of the update descriptor is malformed");
    return false;
  }
  const QByteArray signedPart = body.left(lineStart);
  if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(decoded.decoded.constData()),
                                  reinterpret_cast<const unsigned char*>(signedPart.constData()),
                                  static_cast<unsigned long long>(signedPart.size()),
                                  reinterpret_cast<const unsigned char*>(publicKey.constData())) != 0) {
    error = QStringLiteral("The signature of the update descriptor is not valid");
    return false;
  }
  const QString text = QString::fromUtf8(signedPart);
  descriptor.Version = DescriptorValue(text, QStringLiteral("version"));
  descriptor.Description = DescriptorValue(text, QStringLiteral("description"));
  const QString hash = DescriptorValue(text, QStringLiteral("sha256"));
  const QByteArray raw = QByteArray::fromHex(hash.toLatin1());
  bool hex = hash.size() == 64;
  for (QChar c : hash)
    hex = hex && ((c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f'));
  if (!hex || raw.size() != 32) {
    descriptor = {};
    error = QStringLiteral("The update descriptor names no valid archive checksum");
    return false;
  }
  descriptor.ArchiveSha256 = raw;
  bool ok = false;
  const qlonglong size = DescriptorValue(text, QStringLiteral("size")).toLongLong(&ok);
  descriptor.ArchiveSize = ok && size > 0 ? size : -1;

  const QString expires = DescriptorValue(text, QStringLiteral("expires"));
  std::optional<std::int64_t> expiresMs = ReadUtcTime(expires);
  std::optional<std::uint64_t> sequence = ReadSequence(DescriptorValue(text, QStringLiteral("sequence")));
  const auto refuse = [&](const QString& why) {
    descriptor = {};
    error = why;
    return false;
  };
  if (!expiresMs) return refuse(QStringLiteral("The update descriptor names no valid expiry"));
  if (!sequence) return refuse(QStringLiteral("The update descriptor names no valid sequence number"));
  if (freshness.NowUtcMs >= *expiresMs)
    return refuse(QStringLiteral("The update descriptor expired at %1").arg(expires));
  if (*sequence < freshness.LastSequence)
    return refuse(QStringLiteral("The update descriptor is older than one accepted before (sequence %1, "
                                 "accepted %2)")
                      .arg(*sequence)
                      .arg(freshness.LastSequence));
  descriptor.ExpiresUtcMs = *expiresMs;
  descriptor.Sequence = *sequence;
  error.clear();
  return true;
}

bool ParseVersion(const QString& version, std::vector<std::uint32_t>& parts) {
  parts.clear();
  QString number = version.trimmed();
  const qsizetype dash = number.indexOf(u'-');
  if (dash >= 0) number.truncate(dash);
  if (number.isEmpty()) return false;
  const QStringList pieces = number.split(u'.');
  if (pieces.size() > kMaxVersionParts) return false;
  for (const QString& p : pieces) {
    if (p.isEmpty() || p.size() > kMaxVersionPartDigits) return false;
    std::uint32_t v = 0;
    for (QChar c : p) {
      if (c < u'0' || c > u'9') return false;
      v = v * 10 + static_cast<std::uint32_t>(c.unicode() - u'0');
    }
    parts.push_back(v);
  }
  return true;
}

bool IsNewerVersion(const QString& published, const QString& running) {
  // A published version carries no origin suffix.
  if (published.contains(u'-')) return false;
  std::vector<std::uint32_t> a, b;
  if (!ParseVersion(published, a) || !ParseVersion(running, b)) return false;
  const std::size_t n = std::max(a.size(), b.size());
  a.resize(n, 0);
  b.resize(n, 0);
  return a > b;
}
