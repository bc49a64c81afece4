#pragma once
// Equality comparers handed to the dictionaries, and the engine's three shared text
// comparers. Equal texts always hash alike under the same comparer.

#include <QString>
#include <cstdint>

namespace xls {

template <class K>
class IEqualityComparer {
 public:
  virtual ~IEqualityComparer() = default;
  virtual bool Equals(const K& a, const K& b) const = 0;
  virtual std::int32_t GetHashCode(const K& value) const = 0;
};

class TXlStringComparer : public IEqualityComparer<QString> {
 public:
  virtual std::int32_t Compare(const QString& a, const QString& b) const = 0;
  // The shared case-sensitive ordinal comparer.
  static const TXlStringComparer* GetStringComparer();
};

class TXlIStringComparer : public TXlStringComparer {
 public:
  // The shared ordinal comparer that ignores case by full Unicode lower-casing.
  static const TXlStringComparer* GetOrdinalStringComparer();
};

// Ordinal comparison; with CaseSensitive 0 both sides are lower-cased code unit by code unit
// first. Compare orders by the UTF-16LE bytes (low byte first), not by code units.
class TXlOrdinalStringComparer final : public TXlIStringComparer {
 public:
  explicit TXlOrdinalStringComparer(bool caseSensitive) : CaseSensitive(caseSensitive ? 1 : 0) {}
  std::int32_t Compare(const QString& a, const QString& b) const override;
  bool Equals(const QString& a, const QString& b) const override;
  std::int32_t GetHashCode(const QString& value) const override;

  std::uint8_t CaseSensitive;
};

// Folds only the 26 ASCII letters, so "é" and "É" stay different.
class TCaseInsensitiveStringComparer final : public TXlStringComparer {
 public:
  std::int32_t Compare(const QString& a, const QString& b) const override;
  bool Equals(const QString& a, const QString& b) const override;
  std::int32_t GetHashCode(const QString& value) const override;
  static const TCaseInsensitiveStringComparer* Instance();
};

}  // namespace xls
