#pragma once
// The run-time library's exception family that the engine's helpers raise and its callers
// catch: range and overflow errors, conversion errors, stream read and write errors and the
// missing-resource error. Each carries its message as text; what() gives it in UTF-8.

#include <QByteArray>
#include <QString>
#include <exception>

namespace xls {

class Exception : public std::exception {
 public:
  explicit Exception(const QString& message) : message_(message), utf8_(message.toUtf8()) {}
  const QString& Message() const { return message_; }
  const char* what() const noexcept override { return utf8_.constData(); }

 private:
  QString message_;
  QByteArray utf8_;
};

class ERangeError : public Exception {
 public:
  using Exception::Exception;
  ERangeError() : Exception(QStringLiteral("Range check error")) {}
};

class EArgumentOutOfRangeException : public Exception {
 public:
  using Exception::Exception;
  EArgumentOutOfRangeException() : Exception(QStringLiteral("Argument out of range")) {}
};

class EIntOverflow : public Exception {
 public:
  using Exception::Exception;
  EIntOverflow() : Exception(QStringLiteral("Integer overflow")) {}
};

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A checked conversion of an object to a class it is not.
class EInvalidCast : public Exception {
 public:
  using Exception::Exception;
  EInvalidCast() : Exception(QStringLiteral("Invalid class typecast")) {}
};

class EStreamError : public Exception {
 public:
  using Exception::Exception;
};

class EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

class EWriteError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

class EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

class EFCreateError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace xls
