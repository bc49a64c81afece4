#pragma once
// The password settings that the readers consult when a workbook is encrypted: the password
// that opens it, and a handler asked for one when that password does not.

#include <QString>
#include <cstdint>
#include <functional>

namespace xls {

class TXlsFile;

// What a password handler is given: the kind of file being opened (the file format code), and
// the password it fills in; an empty password gives up.
class TOnPasswordEventArgs {
 public:
  explicit TOnPasswordEventArgs(std::int32_t fileKind) : FileKind(fileKind) {}
  QString Password;
  std::int32_t FileKind;
};

class TProtection {
 public:
  using TPasswordEvent = std::function<void(TOnPasswordEventArgs&)>;

  explicit TProtection(TXlsFile* owner = nullptr) : Owner(owner) {}

  // The password given for the next open; after a load, the one that opened the file. Empty
  // stands for the default password of files encrypted without one of the user's.
  const QString& OpenPassword() const { return FOpenPassword; }
  void SetOpenPassword(const QString& password) { FOpenPassword = password; }
  bool HasOnPassword() const { return static_cast<bool>(OnPassword); }
  void CallOnPassword(TOnPasswordEventArgs& args) const {
    if (OnPassword) OnPassword(args);
  }

  // 0 XOR obfuscation, 1 standard, 2 strong; only a workbook writer reads it.
  std::int32_t SaveEncryptionKind = 1;
  std::int32_t SecondOption = 0;
  TXlsFile* Owner;
  TPasswordEvent OnPassword;

 private:
  QString FOpenPassword;
};

}  // namespace xls
