#pragma once
// The common base of the engine's reference objects: the value hashing of records reaches
// an object through its own hash code, the message formatting through its class name, and
// equality of objects met through references through its own Equals.

#include <QString>
#include <cstdint>

namespace xls {

class TEngineObject {
 public:
  virtual ~TEngineObject() = default;
  virtual QString ClassName() const { return QStringLiteral("TEngineObject"); }
  // Identity unless a kind of object defines value equality.
  virtual bool Equals(const TEngineObject* other) const { return other == this; }
  virtual std::int32_t GetHashCode() const {
    const auto bits = reinterpret_cast<std::uintptr_t>(this);
    return static_cast<std::int32_t>(bits ^ (bits >> 32));
  }
};

}  // namespace xls
