// The signed update descriptor and the comparison of versions.
#include "app/update/updatedescriptor.h"

#include "tests/app/update/updatefixture.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <utility>

namespace {

// Checks how a signed update text becomes a descriptor, and when a published version counts as
// newer than the running one. The descriptor tests sign a text with a key pair made on the spot
// and hand it to the parser with the public key and a fixed moment, so the machine's clock plays
// no part. A refused text must give a reason and leave the descriptor empty. Expiry and sequence
// are tried apart from the signature, each with a text that is otherwise in order.
TEST(UpdateVersion, NewerByNumberPartByPart) {
  const struct {
    const char* Published;
    const char* Running;
    bool Newer;
  } cases[] = {
      {"1.10", "1.9", true},
      {"1.9", "1.10", false},
      {"2.0", "1.99.99", true},
      {"1.2", "1.2.0", false},
      {"1.2.0.1", "1.2", true},
      {"1.0", "1.0.0-partner", false},
      {"1.1", "1.0.0-partner", true},
      {"", "1.0", false},
      {"1.0", "", false},
      {"1.x", "1.0", false},
      {"1..2", "1.0", false},
      {"1.2.", "1.0", false},
      {"2.0-beta", "1.0", false},
      {" 2.0 ", "1.0", true},
      {"9999999999", "1.0", false},
      {"1.2.3.4.5.6.7.8.9", "1.0", false},
      {"+2", "1.0", false},
      {"0002.0", "1.5", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsNewerVersion(QString::fromLatin1(c.Published), QString::fromLatin1(c.Running)), c.Newer)
        << c.Published << " against " << c.Running;
}

// The moment the checks below run at.
TDescriptorFreshness At(const char* utc, quint64 lastSequence = 0) {
  TDescriptorFreshness f;
  // The "Z" at the end makes the text UTC, so the result does not shift with the machine's time
  // zone.
  f.NowUtcMs = QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODate).toMSecsSinceEpoch();
  f.LastSequence = lastSequence;
  return f;
}

TEST(UpdateDescriptor, SignatureAndFields) {
  const TDescriptorFreshness fresh = At("2026-06-01T00:00:00Z");
  // The second pair signs nothing; its public key shows that a good signature is refused under
  // another key.
  TTestSigningKey key, other;
  const QByteArray archive = "PK archive bytes";
  const QByteArray text = DescriptorText("2.1", archive, "Reads more banks.");
  TUpdateDescriptor d;
  QString error;
  ASSERT_TRUE(ParseSignedDescriptor(key.Sign(text), key.Public, fresh, d, error)) << error.toStdString();
  EXPECT_EQ(d.Version, "2.1");
  EXPECT_EQ(d.Description, "Reads more banks.");
  EXPECT_EQ(d.ArchiveSha256.toHex(), Sha256Hex(archive));
  EXPECT_EQ(d.ArchiveSize, archive.size());
  EXPECT_EQ(d.Sequence, 1u);
  EXPECT_EQ(d.ExpiresUtcMs, At("2099-01-01T00:00:00Z").NowUtcMs);
  // Windows line ends and a missing final line end are fine.
  QByteArray crlf = key.Sign(QByteArray(text).replace("\n", "\r\n"));
  // The line ends were changed before signing, so the signature covers the "\r" bytes too and must
  // be checked over the text as received. The chop takes off the "\n" after the signature.
  crlf.chop(1);
  ASSERT_TRUE(ParseSignedDescriptor(crlf, key.Public, fresh, d, error)) << error.toStdString();
  EXPECT_EQ(d.Version, "2.1");

  const QByteArray signedText = key.Sign(text);
  QByteArray flipped = signedText;
  // Turns "version" into "veRsion": one letter changed under an untouched signature.
  flipped[2] = 'R';
  // A good expiry and sequence, so that the checksum is the only thing wrong in the next two
  // texts.
  const QByteArray tail = "expires=2099-01-01T00:00:00Z\nsequence=1\n";
  const QByteArray noHash = key.Sign("version=2.1\ndescription=x\n" + tail);
  const QByteArray shortHash = key.Sign("version=2.1\nsha256=abcd\n" + tail);
  // The signature must be the last line, so even a line added below it is refused. "AAAA" is
  // proper Base64 but decodes to 3 bytes, where a signature has 64.
  const struct {
    const char* Name;
    QByteArray Bytes;
    QByteArray Key;
  } bad[] = {
      {"other key", signedText, other.Public},
      {"changed text", flipped, key.Public},
      {"line added after the signature", signedText + "version=9.9\n", key.Public},
      {"unsigned", text, key.Public},
      {"signature not Base64", text + "signature=!!!\n", key.Public},
      {"signature too short", text + "signature=AAAA\n", key.Public},
      {"no checksum", noHash, key.Public},
      {"short checksum", shortHash, key.Public},
      {"no key", signedText, QByteArray()},
      {"empty", QByteArray(), key.Public},
  };
  for (const auto& b : bad) {
    EXPECT_FALSE(ParseSignedDescriptor(b.Bytes, b.Key, fresh, d, error)) << b.Name;
    EXPECT_FALSE(error.isEmpty()) << b.Name;
    // The descriptor still held "2.1" from the accepted text above, so an empty version shows that
    // a refusal clears old values.
    EXPECT_TRUE(d.Version.isEmpty()) << b.Name;
  }
}

// An older signed descriptor cannot be replayed: each names its expiry and its sequence,
// both signed, and the check refuses an expired one and one older than the newest accepted.
TEST(UpdateDescriptor, ExpiryAndSequence) {
  TTestSigningKey key;
  const QByteArray archive = "PK archive bytes";
  // There is no description or size here, and the first two rows are still accepted: both fields
  // may be left out.
  const QByteArray head = "version=2.1\nsha256=" + Sha256Hex(archive) + "\n";
  // The expiry is exclusive: a descriptor that ends at this very second has expired. The sequence
  // may equal the last one, so the same descriptor can be read again: with 7 accepted, 7 passes
  // and 6 does not. The 30 February row runs in January, so that the date is refused as no date
  // and not as past.
  const struct {
    const char* Name;
    QByteArray Fields;  // after the version and the checksum
    TDescriptorFreshness Fresh;
    const char* Error;  // a part of the reason; empty when accepted
  } cases[] = {
      {"fresh", "expires=2026-07-01T00:00:00Z\nsequence=7\n", At("2026-06-01T00:00:00Z", 6), ""},
      {"same sequence again", "expires=2026-07-01T00:00:00Z\nsequence=7\n", At("2026-06-01T00:00:00Z", 7),
       ""},
      {"older sequence", "expires=2026-07-01T00:00:00Z\nsequence=6\n", At("2026-06-01T00:00:00Z", 7),
       "older than one accepted before"},
      {"expired", "expires=2026-05-31T23:59:59Z\nsequence=7\n", At("2026-06-01T00:00:00Z"), "expired"},
      {"expires this very second", "expires=2026-06-01T00:00:00Z\nsequence=7\n", At("2026-06-01T00:00:00Z"),
       "expired"},
      {"no expiry", "sequence=7\n", At("2026-06-01T00:00:00Z"), "no valid expiry"},
      {"expiry without a zone", "expires=2026-07-01T00:00:00\nsequence=7\n", At("2026-06-01T00:00:00Z"),
       "no valid expiry"},
      {"expiry as a day only", "expires=2026-07-01\nsequence=7\n", At("2026-06-01T00:00:00Z"),
       "no valid expiry"},
      {"expiry on no day", "expires=2026-02-30T00:00:00Z\nsequence=7\n", At("2026-01-01T00:00:00Z"),
       "no valid expiry"},
      {"no sequence", "expires=2026-07-01T00:00:00Z\n", At("2026-06-01T00:00:00Z"), "no valid sequence"},
      {"negative sequence", "expires=2026-07-01T00:00:00Z\nsequence=-1\n", At("2026-06-01T00:00:00Z"),
       "no valid sequence"},
      {"sequence past 64 bits", "expires=2026-07-01T00:00:00Z\nsequence=99999999999999999999\n",
       At("2026-06-01T00:00:00Z"), "no valid sequence"},
      {"sequence not a number", "expires=2026-07-01T00:00:00Z\nsequence=7a\n", At("2026-06-01T00:00:00Z"),
       "no valid sequence"},
  };
  for (const auto& c : cases) {
    TUpdateDescriptor d;
    QString error;
    const bool ok = ParseSignedDescriptor(key.Sign(head + c.Fields), key.Public, c.Fresh, d, error);
    EXPECT_EQ(ok, *c.Error == 0) << c.Name << ": " << error.toStdString();
    if (ok) {
      EXPECT_EQ(d.Sequence, 7u) << c.Name;
      EXPECT_EQ(d.Version, "2.1") << c.Name;
    } else {
      EXPECT_TRUE(error.contains(QString::fromLatin1(c.Error))) << c.Name << ": " << error.toStdString();
      // The version and checksum in the head are good, so empty fields show that nothing half read
      // is handed out.
      EXPECT_TRUE(d.Version.isEmpty()) << c.Name;
      EXPECT_TRUE(d.ArchiveSha256.isEmpty()) << c.Name;
    }
  }
  // The two fields are signed like every other: changing either breaks the signature.
  QByteArray signedText = key.Sign(head + "expires=2026-07-01T00:00:00Z\nsequence=7\n");
  for (const auto& [from, to] : {std::pair<QByteArray, QByteArray>{"2026-07-01", "2027-07-01"},
                                 std::pair<QByteArray, QByteArray>{"sequence=7", "sequence=8"}}) {
    TUpdateDescriptor d;
    QString error;
    // Both edits would pass the freshness check, with a later expiry or with 8 after 7, so only
    // the signature can refuse them.
    EXPECT_FALSE(ParseSignedDescriptor(QByteArray(signedText).replace(from, to), key.Public,
                                       At("2026-06-01T00:00:00Z", 7), d, error))
        << to.constData();
    EXPECT_TRUE(error.contains("not valid")) << error.toStdString();
  }
}

TEST(UpdateDescriptor, ValuesByName) {
  // Names must match whole, so "versionx" is not taken for "version". Blanks around name and value
  // are dropped, and the value runs from the first "=", which keeps "a=b" in one piece.
  const QString text = "name=x\r\nversion = 1.2 \ndescription=a=b\n=odd\nversionx=3\n";
  EXPECT_EQ(DescriptorValue(text, "version"), "1.2");
  EXPECT_EQ(DescriptorValue(text, "description"), "a=b");
  EXPECT_EQ(DescriptorValue(text, "missing"), "");
}

}  // namespace
