#pragma once
// A typed value of an argument list: the engine passes message arguments and the parts of a
// record's hash this way, and each consumer reads the value by its kind.

#include "excel/model/engineobject.h"

#include <QChar>
#include <QString>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace xls {

struct TVarRec {
  enum TKind {
    vtInteger,
    vtBoolean,
    vtChar,      // 8-bit character
    vtExtended,  // floating point
    vtString,    // short text
    vtPointer,
    vtPChar,  // 8-bit character pointer, held as its text
    vtObject,
    vtClass,  // a class, held as its name
    vtWideChar,
    vtPWideChar,
    vtAnsiString,  // 8-bit long text, held as its text
    vtCurrency,    // fixed point, ten-thousandths
    vtVariant,     // held as its text
    vtInterface,
    vtWideString,
    vtInt64,
    vtUnicodeString,
  };

  TKind Kind = vtInteger;
  std::int64_t Int = 0;  // vtInteger, vtBoolean, vtChar (the byte), vtInt64, vtCurrency
  double Float = 0;
  QString Text;                   // the text kinds, vtClass (its name), vtWideChar (one unit)
  const void* Pointer = nullptr;  // vtPointer, vtInterface, vtPWideChar
  const TEngineObject* Object = nullptr;

  TVarRec() = default;
  TVarRec(bool value) : Kind(vtBoolean), Int(value ? 1 : 0) {}
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) TVarRec(T value) {
    if constexpr (std::is_signed_v<T> && sizeof(T) <= 4) {
      Kind = vtInteger;
    } else {
      Kind = vtInt64;
    }
    Int = static_cast<std::int64_t>(value);
  }
  TVarRec(double value) : Kind(vtExtended), Float(value) {}
  TVarRec(float value) : Kind(vtExtended), Float(value) {}
  TVarRec(const QString& value) : Kind(vtUnicodeString), Text(value) {}
  TVarRec(const char* value) : Kind(vtUnicodeString), Text(QString::fromUtf8(value)) {}
  TVarRec(const char16_t* value) : Kind(vtUnicodeString), Text(QString::fromUtf16(value)) {}
  TVarRec(QChar value) : Kind(vtWideChar), Text(value) {}
  TVarRec(const TEngineObject* value) : Kind(vtObject), Object(value) {}

  static TVarRec Char(char c) {
    TVarRec r;
    r.Kind = vtChar;
    r.Int = static_cast<unsigned char>(c);
    return r;
  }
  static TVarRec OfKind(TKind kind, const QString& text = QString()) {
    TVarRec r;
    r.Kind = kind;
    r.Text = text;
    return r;
  }
  static TVarRec Currency(std::int64_t tenThousandths) {
    TVarRec r;
    r.Kind = vtCurrency;
    r.Int = tenThousandths;
    return r;
  }
  static TVarRec PointerValue(const void* p, TKind kind = vtPointer) {
    TVarRec r;
    r.Kind = kind;
    r.Pointer = p;
    return r;
  }
};

using TVarRecs = std::vector<TVarRec>;

}  // namespace xls
