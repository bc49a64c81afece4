#pragma once
// A hash table whose entries lie side by side in one array (open addressing, linear
// probing), for the lookup tables of the recognisers: a statement's texts are looked up
// hundreds of thousands of times, and a table of nodes spread over the heap costs a cache
// miss on nearly every lookup and a free per entry when it goes. Each slot keeps the full
// hash of its key, so that a probe compares keys only where the hashes agree.
//
// Entries are only added, replaced or all cleared at once; a pointer to a value stays
// valid until the next insertion or clearing.

#include <cstddef>
#include <utility>
#include <vector>

template <typename Key, typename Value, typename Hasher>
class TFlatTable {
 public:
  std::size_t size() const { return FSize; }

  void clear() {
    FSlots.clear();
    FSize = 0;
  }

  // The value kept for key, or nullptr.
  Value* find(const Key& key) {
    if (FSize == 0) return nullptr;
    const std::size_t h = HashOf(key);
    const std::size_t mask = FSlots.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      TSlot& slot = FSlots[i];
      if (slot.Hash == 0) return nullptr;
      if (slot.Hash == h && slot.Stored == key) return &slot.Answer;
    }
  }
  const Value* find(const Key& key) const { return const_cast<TFlatTable*>(this)->find(key); }
  bool contains(const Key& key) const { return find(key) != nullptr; }

  // The same with the hash given (what Hasher gives for the key) and the key told by a test
  // of the stored ones: a caller that looks one text up in several tables hashes it once, and
  // makes no key of its own only to compare it.
  template <typename SameKey>
  Value* findHashed(std::size_t hash, SameKey sameKey) {
    if (FSize == 0) return nullptr;
    const std::size_t h = hash == 0 ? 1 : hash;
    const std::size_t mask = FSlots.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      TSlot& slot = FSlots[i];
      if (slot.Hash == 0) return nullptr;
      if (slot.Hash == h && sameKey(slot.Stored)) return &slot.Answer;
    }
  }

  // The value kept for key; value is put in only when there was none.
  Value& emplace(Key key, Value value) {
    const std::size_t h = HashOf(key);  // before the key moves into the call
    return Put(std::move(key), std::move(value), false, h);
  }
  Value& insert_or_assign(Key key, Value value) {
    const std::size_t h = HashOf(key);
    return Put(std::move(key), std::move(value), true, h);
  }
  Value& emplaceHashed(Key key, Value value, std::size_t hash) {
    return Put(std::move(key), std::move(value), false, hash == 0 ? 1 : hash);
  }
  Value& insertOrAssignHashed(Key key, Value value, std::size_t hash) {
    return Put(std::move(key), std::move(value), true, hash == 0 ? 1 : hash);
  }

 private:
  struct TSlot {
    std::size_t Hash = 0;  // 0: empty
    Key Stored{};
    Value Answer{};
  };

  static std::size_t HashOf(const Key& key) {
    const std::size_t h = Hasher()(key);
    return h == 0 ? 1 : h;
  }

  Value& Put(Key key, Value value, bool replace, std::size_t h) {
    // Grown at seven tenths full: linear probing stays short below that.
    if ((FSize + 1) * 10 > FSlots.size() * 7) Grow();
    const std::size_t mask = FSlots.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      TSlot& slot = FSlots[i];
      if (slot.Hash == 0) {
        slot.Hash = h;
        slot.Stored = std::move(key);
        slot.Answer = std::move(value);
        ++FSize;
        return slot.Answer;
      }
      if (slot.Hash == h && slot.Stored == key) {
        if (replace) slot.Answer = std::move(value);
        return slot.Answer;
      }
    }
  }

  void Grow() {
    std::vector<TSlot> old = std::move(FSlots);
    FSlots = std::vector<TSlot>(old.empty() ? 64 : old.size() * 2);
    const std::size_t mask = FSlots.size() - 1;
    for (TSlot& slot : old) {
      if (slot.Hash == 0) continue;
      std::size_t i = slot.Hash & mask;
      while (FSlots[i].Hash != 0) i = (i + 1) & mask;
      FSlots[i] = std::move(slot);
    }
  }

  std::vector<TSlot> FSlots;
  std::size_t FSize = 0;
};
