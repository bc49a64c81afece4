#pragma once
// The engine's growable lists. Capacity grows 0, 4, 8 ... 512, 1024, 2024, 3024 (doubling below
// 1,000 items, then 1,000 at a time), so large cell and record lists do not over-allocate.
// Slots a deletion vacates are cleared. An object list either owns its objects (it frees
// what it removes, replaces or clears) or only refers to them.

#include "excel/model/rtlexceptions.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace xls {

[[noreturn]] inline void RaiseIndexOutOfBounds() {
  throw EArgumentOutOfRangeException(QStringLiteral("Index out of bounds"));
}

// The next capacity of a full list of capacity n.
inline std::int32_t GrowCapacity(std::int64_t n) {
  const std::int64_t next = n == 0 ? 4 : (n < 1000 ? 2 * n : n + 1000);
  if (next > std::numeric_limits<std::int32_t>::max()) throw EIntOverflow();
  return static_cast<std::int32_t>(next);
}

template <class T>
class TuList {
 public:
  TuList() = default;
  virtual ~TuList() = default;
  TuList(const TuList&) = default;
  TuList& operator=(const TuList&) = default;
  TuList(TuList&&) noexcept = default;
  TuList& operator=(TuList&&) noexcept = default;

  std::int32_t Count() const { return count_; }
  std::int32_t Capacity() const { return static_cast<std::int32_t>(items_.size()); }
  // Never drops items: the new capacity is at least Count.
  void SetCapacity(std::int32_t n) { Resize(std::max(n, count_)); }

  std::int32_t Add(T item) {
    if (count_ >= Capacity()) Resize(GrowCapacity(count_));
    items_[static_cast<std::size_t>(count_)] = std::move(item);
    return count_++;
  }

  void AddRepeated(const T& value, std::int32_t n) {
    if (n <= 0) return;
    Reserve(n);
    for (std::int32_t i = 0; i < n; ++i) items_[static_cast<std::size_t>(count_ + i)] = value;
    count_ += n;
  }

  void AddArray(const T* source, std::int32_t n) {
    if (n <= 0) return;
    if (!items_.empty() && source >= items_.data() && source < items_.data() + items_.size()) {
      // The list's own items: growing would move them away from under source.
      const std::vector<T> copy(source, source + n);
      AddArray(copy.data(), n);
      return;
    }
    Reserve(n);
    std::copy(source, source + n, items_.begin() + count_);
    count_ += n;
  }

  const T& GetItem(std::int32_t i) const {
    CheckIndex(i);
    return items_[static_cast<std::size_t>(i)];
  }
  const T& operator[](std::int32_t i) const { return GetItem(i); }
  virtual void SetItem(std::int32_t i, T item) { ItemRef(i) = std::move(item); }

  void Insert(std::int32_t i, T item) {
    if (i < 0 || i > count_) RaiseIndexOutOfBounds();
    if (count_ >= Capacity()) Resize(GrowCapacity(count_));
    std::move_backward(items_.begin() + i, items_.begin() + count_, items_.begin() + count_ + 1);
    items_[static_cast<std::size_t>(i)] = std::move(item);
    ++count_;
  }

  virtual void Delete(std::int32_t i) {
    CheckIndex(i);
    items_[static_cast<std::size_t>(i)] = T{};
    std::move(items_.begin() + i + 1, items_.begin() + count_, items_.begin() + i);
    items_[static_cast<std::size_t>(count_ - 1)] = T{};
    --count_;
  }

  virtual void DeleteRange(std::int32_t i, std::int32_t n) {
    if (n == 0) return;
    CheckRange(i, n);
    std::fill(items_.begin() + i, items_.begin() + i + n, T{});
    std::move(items_.begin() + i + n, items_.begin() + count_, items_.begin() + i);
    std::fill(items_.begin() + count_ - n, items_.begin() + count_, T{});
    count_ -= n;
  }

  // Releases the items array: capacity 0 again.
  virtual void Clear() {
    items_ = std::vector<T>();
    count_ = 0;
  }

  // The items in use, for loops and block copies.
  const T* Data() const { return items_.data(); }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + count_; }

 protected:
  T& ItemRef(std::int32_t i) {
    CheckIndex(i);
    return items_[static_cast<std::size_t>(i)];
  }
  void CheckIndex(std::int32_t i) const {
    if (i < 0 || i >= count_) RaiseIndexOutOfBounds();
  }
  void CheckRange(std::int32_t i, std::int32_t n) const {
    if (i < 0 || i > count_ || n < 0 || n > count_ - i) RaiseIndexOutOfBounds();
  }

 private:
  void Resize(std::int32_t capacity) { items_.resize(static_cast<std::size_t>(capacity)); }
  void Reserve(std::int32_t n) {
    const std::int64_t needed = static_cast<std::int64_t>(count_) + n;
    if (needed > std::numeric_limits<std::int32_t>::max()) throw EIntOverflow();
    if (Capacity() < needed) Resize(GrowCapacity(needed));
  }

  std::vector<T> items_;
  std::int32_t count_ = 0;
};

// The name most engine code uses.
template <class T>
using TFList = TuList<T>;

template <class T>
class TuObjectList : public TuList<T*> {
 public:
  explicit TuObjectList(std::int32_t capacity = 0, bool ownsObjects = true) : NotOwning(ownsObjects ? 0 : 1) {
    this->SetCapacity(capacity);
  }
  ~TuObjectList() override { FreeAll(); }
  TuObjectList(const TuObjectList&) = delete;
  TuObjectList& operator=(const TuObjectList&) = delete;

  bool OwnsObjects() const { return NotOwning == 0; }

  using TuList<T*>::Add;
  // Only an owning list takes an object this way.
  std::int32_t Add(std::unique_ptr<T> item) {
    if (!OwnsObjects())
      throw Exception(QStringLiteral("A list that does not own its objects cannot take one over"));
    const std::int32_t index = TuList<T*>::Add(item.get());
    item.release();
    return index;
  }

  T* GetObject(std::int32_t i) const { return this->GetItem(i); }

  // An owning list frees the object it replaces (unless it is the same object), so no
  // replaced object is lost.
  void SetItem(std::int32_t i, T* item) override {
    T*& slot = this->ItemRef(i);
    if (OwnsObjects() && slot != item) delete slot;
    slot = item;
  }

  void Delete(std::int32_t i) override {
    this->CheckIndex(i);
    if (OwnsObjects()) {
      delete this->ItemRef(i);
      this->ItemRef(i) = nullptr;
    }
    TuList<T*>::Delete(i);
  }

  void DeleteRange(std::int32_t i, std::int32_t n) override {
    if (n == 0) return;
    this->CheckRange(i, n);
    if (OwnsObjects())
      for (std::int32_t k = i; k < i + n; ++k) {
        delete this->ItemRef(k);
        this->ItemRef(k) = nullptr;
      }
    TuList<T*>::DeleteRange(i, n);
  }

  void Clear() override {
    FreeAll();
    TuList<T*>::Clear();
  }

  // Stored inverted: 0 means the list owns its objects.
  std::uint8_t NotOwning;

 private:
  void FreeAll() {
    if (!OwnsObjects()) return;
    for (std::int32_t k = 0; k < this->Count(); ++k) {
      delete this->ItemRef(k);
      this->ItemRef(k) = nullptr;
    }
  }
};

// The typed object list most engine code uses: owning, capacity 4.
template <class T>
class TuVList : public TuObjectList<T> {
 public:
  TuVList() : TuObjectList<T>(4, true) {}
  TuVList(std::int32_t capacity, bool ownsObjects) : TuObjectList<T>(capacity, ownsObjects) {}
};

template <class T>
using TFVList = TuVList<T>;

}  // namespace xls
