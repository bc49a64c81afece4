#pragma once
// Keys, certificates and signed descriptors made for the update tests.

#include "tests/support/loopbackserver.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QSslCertificate>
#include <QString>

#include <sodium.h>

inline QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

struct TTestSigningKey {
  QByteArray Public;
  QByteArray Secret;
  TTestSigningKey() {
    if (sodium_init() < 0) return;
    Public.resize(crypto_sign_PUBLICKEYBYTES);
    Secret.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(Public.data()),
                        reinterpret_cast<unsigned char*>(Secret.data()));
  }
  // text (whose lines end in "\n") followed by its signature line.
  QByteArray Sign(const QByteArray& text) const {
    QByteArray sig(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(text.constData()),
                         static_cast<unsigned long long>(text.size()),
                         reinterpret_cast<const unsigned char*>(Secret.constData()));
    return text + "signature=" + sig.toBase64() + "\n";
  }
};

inline QByteArray Sha256Hex(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A descriptor that expires long after any test runs, with sequence 1 unless told.
inline QByteArray DescriptorText(const QByteArray& version, const QByteArray& archive,
                                 const QByteArray& description = "Faster PDF import.",
                                 const QByteArray& expires = "2099-01-01T00:00:00Z", quint64 sequence = 1) {
  return "version=" + version + "\ndescription=" + description + "\nsha256=" + Sha256Hex(archive) +
         "\nsize=" + QByteArray::number(archive.size()) + "\nexpires=" + expires +
         "\nsequence=" + QByteArray::number(sequence) + "\n";
}

// One certificate for the whole test program; empty when openssl is not there.
struct TTestCertificate {
  QByteArray Pem;
  QByteArray Key;
  static const TTestCertificate& Get() {
    static TTestCertificate c = [] {
      TTestCertificate t;
      if (!MakeSelfSignedCertificate(t.Pem, t.Key)) t = {};
      return t;
    }();
    return c;
  }
  QList<QByteArray> Trust() const { return {Pem}; }
};
