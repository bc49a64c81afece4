#pragma once
// The engine's chained hash dictionary. Entries live in one array with as many slots as there
// are buckets (17, 26, 40, 61, 92 ...); each entry keeps its masked hash, so growing never
// hashes a key again. Enumeration runs in slot order: insertion order, except that a key
// added after a removal takes the most recently freed slot.

#include "excel/model/comparers.h"
#include "excel/model/hashing.h"
#include "excel/model/rtlexceptions.h"

#include <QString>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace xls {

[[noreturn]] inline void RaiseKeyNotFound() {
  throw Exception(QStringLiteral("Key not found in uDictionary"));
}
[[noreturn]] inline void RaiseDuplicatedKey() {
  throw Exception(QStringLiteral("Duplicated key in uDictionary"));
}

// Exact comparison: case-sensitive for text.
template <class K>
class TDefaultEqualityComparer final : public IEqualityComparer<K> {
 public:
  bool Equals(const K& a, const K& b) const override { return a == b; }
  std::int32_t GetHashCode(const K& value) const override {
    if constexpr (std::same_as<K, QString>) {
      return static_cast<std::int32_t>(OrdinalHash(value));
    } else if constexpr (std::integral<K> || std::is_enum_v<K>) {
      return HashInt64(static_cast<std::int64_t>(value));
    } else {
      return static_cast<std::int32_t>(std::hash<K>{}(value));
    }
  }
  static const TDefaultEqualityComparer* Instance() {
    static const TDefaultEqualityComparer instance;
    return &instance;
  }
};

class TuBaseDictionary {
 public:
  virtual ~TuBaseDictionary() = default;
  std::int32_t Count() const { return count_; }
  // Slots ever used; every walk over the entries stops there.
  std::int32_t EntrySlotCount() const { return count_ + freeCount_; }
  std::int32_t BucketCount() const { return static_cast<std::int32_t>(buckets_.size()); }

  // n * 1.5 + 1, halves to even, at least 17.
  static std::int32_t BucketCountFor(std::int64_t n) {
    const double exact = static_cast<double>(n) * 1.5 + 1;
    const double rounded = std::nearbyint(exact);
    if (rounded > std::numeric_limits<std::int32_t>::max()) throw EIntOverflow();
    return std::max<std::int32_t>(17, static_cast<std::int32_t>(rounded));
  }

 protected:
  void ResizeBuckets(std::int32_t n) { buckets_.assign(static_cast<std::size_t>(n), -1); }

  std::int32_t count_ = 0;
  std::vector<std::int32_t> buckets_;
  std::int32_t freeList_ = -1;
  std::int32_t freeCount_ = 0;
};

template <class K, class V>
class TuDictionary : public TuBaseDictionary {
 public:
  struct TEntry {
    std::int32_t HashCode = -1;  // 0..0x7FFFFFFF live, -1 freed
    std::int32_t Next = -1;
    K Key{};
    V Value{};
  };

  // Walks the live entries in slot order.
  template <bool Keys>
  class TEnumerator {
   public:
    explicit TEnumerator(const TuDictionary* d) : d_(d) {}
    bool MoveNext() {
      const std::int32_t limit = d_->EntrySlotCount();
      if (position_ >= limit) return false;
      ++position_;
      while (position_ < limit && d_->entries_[static_cast<std::size_t>(position_)].HashCode < 0) ++position_;
      return position_ < limit;
    }
    const auto& Current() const {
      const TEntry& e = d_->entries_[static_cast<std::size_t>(position_)];
      if constexpr (Keys)
        return e.Key;
      else
        return e.Value;
    }

   private:
    const TuDictionary* d_;
    std::int32_t position_ = -1;
  };

  template <bool Keys>
  class TView {
   public:
    explicit TView(const TuDictionary* d) : d_(d) {}
    TEnumerator<Keys> GetEnumerator() const { return TEnumerator<Keys>(d_); }
    struct iterator {
      TEnumerator<Keys> e;
      bool valid;
      const auto& operator*() const { return e.Current(); }
      iterator& operator++() {
        valid = e.MoveNext();
        return *this;
      }
      bool operator!=(const iterator& other) const { return valid != other.valid; }
    };
    iterator begin() const {
      iterator it{TEnumerator<Keys>(d_), false};
      it.valid = it.e.MoveNext();
      return it;
    }
    iterator end() const { return iterator{TEnumerator<Keys>(d_), false}; }

   private:
    const TuDictionary* d_;
  };
  using TuDictKeyEnumerator = TEnumerator<true>;
  using TuDictValueEnumerator = TEnumerator<false>;
  using TuDictKeyEnumerable = TView<true>;
  using TuDictValueEnumerable = TView<false>;

  // A null comparer means exact comparison of K. The comparer is not owned and must outlive
  // the dictionary (the shared comparers live for the whole run).
  explicit TuDictionary(std::int32_t capacity = 0, const IEqualityComparer<K>* comparer = nullptr)
      : comparer_(comparer ? comparer : TDefaultEqualityComparer<K>::Instance()) {
    SetCapacity(capacity);
  }
  TuDictionary(const TuDictionary&) = delete;
  TuDictionary& operator=(const TuDictionary&) = delete;

  void Add(const K& key, V value) { Insert(key, std::move(value), true); }
  void AddOrSetValue(const K& key, V value) { Insert(key, std::move(value), false); }

  void Remove(const K& key) {
    const TFound f = FindEntry(key);
    if (f.index < 0) return;
    TEntry& e = entries_[static_cast<std::size_t>(f.index)];
    if (f.previous < 0)
      buckets_[static_cast<std::size_t>(f.bucket)] = e.Next;
    else
      entries_[static_cast<std::size_t>(f.previous)].Next = e.Next;
    e.HashCode = -1;
    e.Next = freeList_;
    e.Key = K{};
    if (OwnsObjects()) FreeValue(e.Value);
    e.Value = V{};
    freeList_ = f.index;
    ++freeCount_;
    --count_;
  }

  bool TryGetValue(const K& key, V& value) const {
    const TFound f = FindEntry(key);
    if (f.index < 0) {
      value = V{};
      return false;
    }
    value = entries_[static_cast<std::size_t>(f.index)].Value;
    return true;
  }

  const V& GetItem(const K& key) const {
    const TFound f = FindEntry(key);
    if (f.index < 0) RaiseKeyNotFound();
    return entries_[static_cast<std::size_t>(f.index)].Value;
  }

  bool ContainsKey(const K& key) const { return FindEntry(key).index >= 0; }

  virtual void Clear() {
    if (OwnsObjects())
      for (std::int32_t i = 0; i < EntrySlotCount(); ++i)
        if (entries_[static_cast<std::size_t>(i)].HashCode >= 0)
          FreeValue(entries_[static_cast<std::size_t>(i)].Value);
    count_ = 0;
    freeList_ = -1;
    freeCount_ = 0;
    entries_ = std::vector<TEntry>();
    buckets_ = std::vector<std::int32_t>();
    SetCapacity(0);
  }

  // BucketCountFor(n) buckets and as many entry slots; entries keep their slots and are
  // linked into the new buckets by their stored hashes.
  void SetCapacity(std::int32_t n) {
    const std::int32_t buckets = BucketCountFor(std::max(n, EntrySlotCount()));
    ResizeBuckets(buckets);
    entries_.resize(static_cast<std::size_t>(buckets));
    for (std::int32_t i = 0; i < EntrySlotCount(); ++i) {
      TEntry& e = entries_[static_cast<std::size_t>(i)];
      if (e.HashCode < 0) continue;
      const std::int32_t b = e.HashCode % buckets;
      e.Next = buckets_[static_cast<std::size_t>(b)];
      buckets_[static_cast<std::size_t>(b)] = i;
    }
  }
  std::int32_t EntryCapacity() const { return static_cast<std::int32_t>(entries_.size()); }

  TuDictKeyEnumerable Keys() const { return TuDictKeyEnumerable(this); }
  TuDictValueEnumerable Values() const { return TuDictValueEnumerable(this); }

 protected:
  virtual bool OwnsObjects() const { return false; }
  virtual void FreeValue(V& value) {}

 private:
  struct TFound {
    std::int32_t index = -1;
    std::int32_t hash = 0;
    std::int32_t bucket = 0;
    std::int32_t previous = -1;
  };

  TFound FindEntry(const K& key) const {
    TFound f;
    f.hash = comparer_->GetHashCode(key) & 0x7FFFFFFF;
    f.bucket = f.hash % BucketCount();
    for (std::int32_t i = buckets_[static_cast<std::size_t>(f.bucket)]; i >= 0;
         i = entries_[static_cast<std::size_t>(i)].Next) {
      const TEntry& e = entries_[static_cast<std::size_t>(i)];
      if (e.HashCode == f.hash && comparer_->Equals(e.Key, key)) {
        f.index = i;
        return f;
      }
      f.previous = i;
    }
    f.previous = -1;
    return f;
  }

  void Insert(const K& key, V value, bool addOnly) {
    TFound f = FindEntry(key);
    if (f.index >= 0) {
      if (addOnly) RaiseDuplicatedKey();
      TEntry& e = entries_[static_cast<std::size_t>(f.index)];
      // Storing the object a dictionary already holds must not free it.
      if (OwnsObjects() && !SameValue(e.Value, value)) FreeValue(e.Value);
      e.Key = key;
      e.Value = std::move(value);
      return;
    }
    std::int32_t slot;
    if (freeCount_ < 1) {
      if (EntryCapacity() == count_) {
        SetCapacity(BucketCount());
        f.bucket = f.hash % BucketCount();
      }
      slot = count_;
    } else {
      slot = freeList_;
      freeList_ = entries_[static_cast<std::size_t>(slot)].Next;
      --freeCount_;
    }
    ++count_;
    TEntry& e = entries_[static_cast<std::size_t>(slot)];
    e.HashCode = f.hash;
    e.Next = buckets_[static_cast<std::size_t>(f.bucket)];
    e.Key = key;
    e.Value = std::move(value);
    buckets_[static_cast<std::size_t>(f.bucket)] = slot;
  }

  static bool SameValue(const V& a, const V& b) {
    if constexpr (std::is_pointer_v<V>)
      return a == b;
    else
      return false;
  }

  std::vector<TEntry> entries_;
  const IEqualityComparer<K>* comparer_;
};

template <class K, class V>
using TFDictionary = TuDictionary<K, V>;

// A dictionary that owns its values (unless NotOwningValues is set): removing, replacing or
// clearing a value frees it, and so does destruction.
template <class K, class T>
class TFVDictionary : public TuDictionary<K, T*> {
 public:
  explicit TFVDictionary(std::int32_t capacity = 0, const IEqualityComparer<K>* comparer = nullptr)
      : TuDictionary<K, T*>(capacity, comparer) {}
  ~TFVDictionary() override { this->Clear(); }

  using TuDictionary<K, T*>::Add;
  using TuDictionary<K, T*>::AddOrSetValue;
  void Add(const K& key, std::unique_ptr<T> value) {
    this->Add(key, value.get());
    value.release();
  }
  void AddOrSetValue(const K& key, std::unique_ptr<T> value) {
    this->AddOrSetValue(key, value.get());
    value.release();
  }

  std::uint8_t NotOwningValues = 0;

 protected:
  bool OwnsObjects() const override { return NotOwningValues == 0; }
  void FreeValue(T*& value) override {
    delete value;
    value = nullptr;
  }
};

}  // namespace xls
