#pragma once
// The update descriptor the maker publishes beside the update archive, and the comparison
// of versions.
//
// The descriptor is UTF-8 text of name=value lines. It names the published version, a
// description for the user, the archive's SHA-256 and size, the moment it expires
// ("expires=2027-01-31T00:00:00Z", UTC) and its sequence number ("sequence=42", one higher
// for each descriptor the maker signs), and ends with a line "signature=" + the Base64
// Ed25519 signature of every byte before that line. Nothing in it is used before the
// signature has been checked against the program's built-in public key. The expiry and the
// sequence keep a descriptor from being replayed: an expired one is refused, and so is one
// older than a descriptor this program has already accepted.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

struct TUpdateDescriptor {
  QString Version;
  QString Description;
  QByteArray ArchiveSha256;       // 32 bytes
  std::int64_t ArchiveSize = -1;  // bytes; -1 when the descriptor does not say
  std::int64_t ExpiresUtcMs = 0;  // milliseconds since 1970-01-01 UTC
  std::uint64_t Sequence = 0;
};

// What an accepted descriptor must be fresher than.
struct TDescriptorFreshness {
  std::int64_t NowUtcMs = 0;       // the time of the check, milliseconds since 1970-01-01 UTC
  std::uint64_t LastSequence = 0;  // the highest sequence accepted before; 0 for none
};

// The longest descriptor accepted.
inline constexpr std::int64_t kMaxDescriptorBytes = 64 * 1024;

// Checks the signature of bytes with the 32-byte Ed25519 public key, reads the fields and
// checks them against freshness. False with the reason in error when the signature is
// missing or wrong, when the archive's hash is not 64 hexadecimal digits, when the expiry or
// the sequence is missing or malformed, when the descriptor has expired, or when its
// sequence is below freshness.LastSequence.
bool ParseSignedDescriptor(const QByteArray& bytes, const QByteArray& publicKey,
                           const TDescriptorFreshness& freshness, TUpdateDescriptor& descriptor,
                           QString& error);

// The value of name in name=value lines (the first such line); empty when missing.
QString DescriptorValue(const QString& text, const QString& name);

// Versions are dot-separated decimal numbers compared part by part, a missing part counting
// as 0 ("1.10" is newer than "1.9", "1.2" equals "1.2.0"). A suffix after "-" (the origin of
// the running version) is not part of the number.
// False for an empty or malformed version.
bool ParseVersion(const QString& version, std::vector<std::uint32_t>& parts);
// True only when both versions are well-formed and published is greater than running.
bool IsNewerVersion(const QString& published, const QString& running);
