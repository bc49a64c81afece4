#pragma once
// A hash table for the lookup tables of the recognisers: a statement's texts are looked up
// hundreds of thousands of times, and a table of nodes spread over the heap costs a cache
// miss on nearly every lookup and a free per entry when it goes. The entries lie side by side
// in the order they came, in blocks that double in size and never move; an array of open
// addressing (linear probing) holds, for each used slot, the entry's number and the high half
// of its hash, so that a probe looks at an entry only where the halves agree, and each entry
// keeps its full hash, so that keys are compared only where the hashes agree.
//
// The probe array is all that grows by copying, at eight bytes a slot: a table of entries in
// its slots (a key, its answer and the hash, some forty bytes) kept a third to two thirds of
// them empty and, while it grew, its old array beside the new one; for the answers a long
// statement keeps, that was more memory touched than its pages' text.
//
// Entries are only added, replaced or all cleared at once; a pointer to a value stays
// valid until the next insertion or clearing.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <typename Key, typename Value, typename Hasher>
class TFlatTable {
 public:
  std::size_t size() const { return FSize; }

  void clear() {
    // The arrays keep their room for the entries to come.
    std::fill(FSlots.begin(), FSlots.end(), std::uint64_t{0});
    for (std::vector<TEntry>& block : FBlocks) block.clear();
    FSize = 0;
  }

  // The value kept for key, or nullptr.
  Value* find(const Key& key) {
    if (FSize == 0) return nullptr;
    const std::size_t h = HashOf(key);
    return findHashed(h, [&key](const Key& stored) { return stored == key; });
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
    const std::uint64_t tag = TagOf(h);
    const std::size_t mask = FSlots.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const std::uint64_t slot = FSlots[i];
      if (slot == 0) return nullptr;
      if ((slot & kTagMask) != tag) continue;
      TEntry& entry = EntryAt(slot);
      if (entry.Hash == h && sameKey(entry.Stored)) return &entry.Answer;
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
  struct TEntry {
    std::size_t Hash;
    Key Stored;
    Value Answer;
  };

  // A slot: 0 when empty, else the entry's number plus one in the low half and the high half
  // of its hash in the other.
  static constexpr std::uint64_t kTagMask = ~std::uint64_t{0} << 32;
  // The first block's entries; each later block holds as many as all before it, up to
  // blocks of 1 << kLastBlockShift entries (kDoublingEntries in kDoublingBlocks blocks).
  static constexpr std::size_t kFirstBlockShift = 6;
  static constexpr std::size_t kLastBlockShift = 12;
  static constexpr std::size_t kDoublingBlocks = kLastBlockShift - kFirstBlockShift + 1;
  static constexpr std::size_t kDoublingEntries = std::size_t{1} << kLastBlockShift;

  static std::size_t HashOf(const Key& key) {
    const std::size_t h = Hasher()(key);
    return h == 0 ? 1 : h;
  }
  static std::uint64_t TagOf(std::size_t h) { return static_cast<std::uint64_t>(h) & kTagMask; }

  // Entry n lies in block 0 when n < 64, in block k = bit_width(n >> 6) at n - (64 << (k - 1))
  // while the blocks double (to 4,096 entries), and past those in blocks of 4,096: a big
  // table reserves no more than one such block ahead of its entries.
  static void Locate(std::size_t n, std::size_t& block, std::size_t& offset) {
    if (n >= kDoublingEntries) {
      block = kDoublingBlocks + (n >> kLastBlockShift) - 1;
      offset = n & ((std::size_t{1} << kLastBlockShift) - 1);
      return;
    }
    block = static_cast<std::size_t>(std::bit_width(n >> kFirstBlockShift));
    offset = block == 0 ? n : n - (std::size_t{1} << (kFirstBlockShift + block - 1));
  }
  static std::size_t BlockSize(std::size_t block) {
    if (block >= kDoublingBlocks) return std::size_t{1} << kLastBlockShift;
    return block == 0 ? std::size_t{1} << kFirstBlockShift : std::size_t{1} << (kFirstBlockShift + block - 1);
  }
  TEntry& EntryAt(std::uint64_t slot) {
    std::size_t block = 0, offset = 0;
    Locate(static_cast<std::size_t>(slot & ~kTagMask) - 1, block, offset);
    return FBlocks[block][offset];
  }

  Value& Put(Key key, Value value, bool replace, std::size_t h) {
    // Grown at seven tenths full: linear probing stays short below that.
    if ((FSize + 1) * 10 > FSlots.size() * 7) Grow();
    const std::uint64_t tag = TagOf(h);
    const std::size_t mask = FSlots.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const std::uint64_t slot = FSlots[i];
      if (slot == 0) {
        std::size_t block = 0, offset = 0;
        Locate(FSize, block, offset);
        if (block == FBlocks.size()) FBlocks.emplace_back();
        std::vector<TEntry>& entries = FBlocks[block];
        // Room for the whole block at once: its entries never move.
        if (entries.capacity() == 0) entries.reserve(BlockSize(block));
        entries.push_back(TEntry{h, std::move(key), std::move(value)});
        ++FSize;
        FSlots[i] = tag | static_cast<std::uint64_t>(FSize);
        return entries.back().Answer;
      }
      if ((slot & kTagMask) != tag) continue;
      TEntry& entry = EntryAt(slot);
      if (entry.Hash == h && entry.Stored == key) {
        if (replace) entry.Answer = std::move(value);
        return entry.Answer;
      }
    }
  }

  void Grow() {
    const std::size_t size = FSlots.empty() ? 64 : FSlots.size() * 2;
    FSlots.assign(size, std::uint64_t{0});
    const std::size_t mask = size - 1;
    std::size_t n = 0;
    for (std::vector<TEntry>& block : FBlocks) {
      for (const TEntry& entry : block) {
        ++n;
        std::size_t i = entry.Hash & mask;
        while (FSlots[i] != 0) i = (i + 1) & mask;
        FSlots[i] = TagOf(entry.Hash) | static_cast<std::uint64_t>(n);
      }
    }
  }

  std::vector<std::uint64_t> FSlots;
  std::vector<std::vector<TEntry>> FBlocks;
  std::size_t FSize = 0;
};
