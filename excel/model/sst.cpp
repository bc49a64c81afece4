/*
 * Interns the text of cells: equal strings become one entry with a reference count, built in place
 * inside large byte blocks and named by a four-byte handle. Loaders open a load, add strings in
 * file order and let cells fetch entries by file index; texts given by value take the same route
 * without the index. Lookup is an open-addressed table of handles, which can be dropped and
 * rebuilt by walking the blocks. Because entries stand in raw bytes, the table runs their
 * destructors itself, and whole blocks can move to another table without changing an entry's
 * address.
 */
#include "excel/model/sst.h"

#include "excel/model/engineerrors.h"
#include "excel/model/hashing.h"
#include "excel/model/lists.h"

#include <algorithm>
#include <cstring>

namespace xls {

namespace {

// Tables are pre-sized to at most this many strings; beyond it they grow as strings arrive.
constexpr std::int64_t kMaxPresizedStrings = 65536;
// Must stay a power of two: slots are masked with the size minus one, and growth only doubles.
// Sixteen slots hold eight entries before the table grows.
constexpr std::size_t kFirstSlots = 16;

// Where a hash starts its probe in a table of slots (a power of two): the multiplication
// spreads hashes that differ in their high bits only.
std::size_t FirstSlot(std::uint32_t hash, std::size_t size) {
  return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> 32) &
         (size - 1);
}

}  // namespace

bool TSSTEntry::NeedsWideCharacters(const QString& text) {
  for (QChar c : text)
    if (c.unicode() > 0xFF) return true;
  return false;
}

// Five Latin-1 characters without extra data take 16 + 5 = 21 bytes, rounded up to 24. The sum
// must agree with StoredBytes, which finds the next entry when the blocks are walked.
std::size_t TSSTEntry::BlockSize(const QString& text, bool wide, bool hasExtra) {
  const std::size_t bytes = sizeof(TSSTEntry) + (hasExtra ? sizeof(TExtra*) : 0) +
                            static_cast<std::size_t>(text.size()) * (wide ? 2 : 1);
  return (bytes + 7) & ~std::size_t{7};
}

// The block behind the entry must already have BlockSize bytes for the same arguments, since the
// pointer and the units are written past the object's end. FHasExtra is settled in the initializer
// list, before the body moves the run and phonetic bytes away.
TSSTEntry::TSSTEntry(const QString& text, bool wide, std::uint8_t optionFlags, TBytes runBytes,
                     TBytes phoneticBytes)
    : FOptionFlags(optionFlags),
      FWide(wide ? 1 : 0),
      FHasExtra(NeedsExtra(text, runBytes, phoneticBytes) ? 1 : 0) {
  const auto length = static_cast<std::int32_t>(text.size());
  // A length of 4,194,303 or more is stored as that marker, and the real length then stands in the
  // extra data, which NeedsExtra demands for such a text.
  FShortLength =
      static_cast<std::uint32_t>(length) < kLongLength ? static_cast<std::uint32_t>(length) : kLongLength;
  if (FHasExtra) {
    TExtra* extra = new TExtra{std::move(runBytes), std::move(phoneticBytes), length};
    std::memcpy(RoomAfter(), &extra, sizeof extra);
  }
  auto* units = const_cast<std::uint8_t*>(Units());
  if (FWide) {
    std::memcpy(units, text.utf16(), static_cast<std::size_t>(length) * 2);
  } else {
    const QChar* chars = text.constData();
    for (std::int32_t i = 0; i < length; ++i) units[i] = static_cast<std::uint8_t>(chars[i].unicode());
  }
}

// Frees only the extra data; the block belongs to the table, or to operator delete for an entry
// made alone.
TSSTEntry::~TSSTEntry() {
  if (FHasExtra) delete Extra();
}

TSSTEntry* TSSTEntry::MakeIn(void* block, const QString& text, bool wide, std::uint8_t optionFlags,
                             TBytes runBytes, TBytes phoneticBytes) {
  return new (block) TSSTEntry(text, wide, optionFlags, std::move(runBytes), std::move(phoneticBytes));
}

std::unique_ptr<TSSTEntry> TSSTEntry::Create(const QString& text, std::uint8_t optionFlags, TBytes runBytes,
                                             TBytes phoneticBytes) {
  const bool wide = NeedsWideCharacters(text);
  void* block = ::operator new(BlockSize(text, wide, NeedsExtra(text, runBytes, phoneticBytes)));
  // The placement form of new frees nothing when the constructor throws, so the block is given
  // back here.
  try {
    return std::unique_ptr<TSSTEntry>(
        MakeIn(block, text, wide, optionFlags, std::move(runBytes), std::move(phoneticBytes)));
  } catch (...) {
    ::operator delete(block);
    throw;
  }
}

std::unique_ptr<TSSTEntry> TSSTEntry::FromText(const QString& text, TBytes runBytes) {
  std::uint8_t flags = NeedsWideCharacters(text) ? 1 : 0;
  if (!runBytes.empty()) flags |= 8;
  return Create(text, flags, std::move(runBytes));
}

QString TSSTEntry::Text() const {
  // Nearly every entry has no extra data, and then its short length is the length.
  const std::uint8_t* units = RoomAfter();
  std::int32_t length = static_cast<std::int32_t>(FShortLength);
  // The units start after the pointer to the extra data, and only an entry with such data can have
  // a length beyond the short field.
  if (FHasExtra) {
    units += sizeof(TExtra*);
    length = Length();
  }
  if (length == 0) return QString();
  if (FWide) return QString(reinterpret_cast<const QChar*>(units), length);
  return QString::fromLatin1(reinterpret_cast<const char*>(units), length);
}

// Covers the units alone, so the same characters with different runs or flags probe from the same
// slot and are told apart by SameString.
std::uint32_t TSSTEntry::UnitHash() const {
  return MurmurHash3Buffer(Units(), static_cast<std::int64_t>(UnitBytes()), 0);
}

// The count changes although the method is const, because the shared entry itself serves as the
// copy.
TBaseRecord* TSSTEntry::CloneFor(const TSheetInfo*) const {
  auto* self = const_cast<TSSTEntry*>(this);
  ++self->Refs;
  return self;
}

TCellValue TSSTEntry::ReadValue(const IRichTextFonts* fonts) const {
  if (HasRuns() && fonts)
    return TCellValue::FromRichString(TRichString::CreateFromBiff8Runs(Text(), Extra()->Runs, *fonts));
  return TCellValue::FromString(Text());
}

bool TSSTEntry::SameString(const TSSTEntry& other) const {
  // Stands in for missing extra data, so that an entry without any compares as one with empty runs
  // and empty phonetic bytes.
  static const TExtra kNone;
  const TExtra& extra = FHasExtra ? *Extra() : kNone;
  const TExtra& otherExtra = other.FHasExtra ? *other.Extra() : kNone;
  // The units' width follows from the characters, so equal texts are equal blocks.
  const std::int32_t length = Length();
  return FOptionFlags == other.FOptionFlags && length == other.Length() && FWide == other.FWide &&
         (length == 0 || std::memcmp(Units(), other.Units(), UnitBytes()) == 0) &&
         extra.Runs == otherExtra.Runs && extra.Phonetic == otherExtra.Phonetic;
}

// Block 0 is a null placeholder with no bytes used, which keeps handle 0 free to mean an empty
// slot.
TSST::TSST() : FBlockUsed(1, 0), FSlots(kFirstSlots, 0) { FBlocks.emplace_back(); }

// Ends entries whatever their reference count, so cells must not use them afterwards. With the
// index aside the slots are empty, and the entries are reached through the blocks instead.
TSST::~TSST() {
  if (FTextIndexAside) {
    ForEachStored([this](THandle h) { At(h)->~TSSTEntry(); });
    return;
  }
  for (THandle h : FSlots)
    if (h) At(h)->~TSSTEntry();
  for (TSSTEntry* e : FDetached) e->~TSSTEntry();
}

template <class F>
void TSST::ForEachStored(F f) const {
  for (std::size_t b = 1; b < FBlocks.size(); ++b) {
    const std::size_t used = FBlockUsed[b];
    for (std::size_t at = 0; at < used;) {
      const auto h = static_cast<THandle>((b << kOffsetBits) | (at >> 3));
      // The size is read before f, which may end the entry.
      at += At(h)->StoredBytes();
      f(h);
    }
  }
}

void TSST::SetTextIndexAside() {
  // Walking the blocks needs a live entry at every step and no two equal ones; after a takeover
  // neither is certain, so the index then stays.
  if (FTextIndexAside || FTookOver || !FDetached.empty()) return;
  // Assigning a new vector gives the memory back, which clear() would not.
  FSlots = std::vector<THandle>();
  FTextIndexAside = true;
}

void TSST::RestoreTextIndex() {
  if (!FTextIndexAside) return;
  // Finds the smallest doubling that leaves the table at most half full: 9 entries do not fit in
  // half of 16, so 32 slots are made. The flag falls only after the slots are allocated, so a
  // failure there leaves the table still set aside.
  std::size_t size = kFirstSlots;
  while (size / 2 < FCount) size *= 2;
  FSlots.assign(size, 0);
  FTextIndexAside = false;
  // Every entry in the blocks is another text: none of them was equal to one before it.
  ForEachStored([this](THandle h) { FSlots[SlotOf(*At(h))] = h; });
}

TSST::THandle TSST::Allocate(std::size_t bytes) {
  // The filling position is left alone, so small entries continue in the current block after a
  // long one.
  if (bytes > kBlockBytes) {
    // A block of its own, after the one being filled, which goes on being filled.
    if (FBlocks.size() >= kMaxBlocks) throw std::bad_alloc();
    // Reserving first means the push_back below cannot throw once the block is added, which keeps
    // both vectors the same length.
    FBlockUsed.reserve(FBlocks.size() + 1);
    FBlocks.emplace_back(new std::uint8_t[bytes]);
    FBlockUsed.push_back(static_cast<std::uint32_t>(bytes));
    return static_cast<THandle>((FBlocks.size() - 1) << kOffsetBits);
  }
  // An entry may end exactly at the block's end. Otherwise the rest of the old block stays unused,
  // and its recorded byte count stops a walk before that gap.
  if (FCurrent == 0 || FUsed + bytes > kBlockBytes) {
    // Block numbers have the upper 17 bits of a handle, so 131,072 blocks, the placeholder
    // included, is the limit.
    if (FBlocks.size() >= kMaxBlocks) throw std::bad_alloc();
    FBlockUsed.reserve(FBlocks.size() + 1);
    FBlocks.emplace_back(new std::uint8_t[kBlockBytes]);
    FBlockUsed.push_back(0);
    FCurrent = FBlocks.size() - 1;
    FUsed = 0;
  }
  const THandle handle = static_cast<THandle>((FCurrent << kOffsetBits) | (FUsed >> 3));
  FUsed += bytes;
  FBlockUsed[FCurrent] = static_cast<std::uint32_t>(FUsed);
  return handle;
}

// Works only for the latest allocation, whose entry must already be destroyed or never have been
// completed. A block opened for it stays as the current one, empty.
void TSST::Unallocate(THandle handle) {
  const std::size_t block = handle >> kOffsetBits;
  if (block != FCurrent) {
    // A block of its own, the last one made.
    FBlocks.pop_back();
    FBlockUsed.pop_back();
    return;
  }
  FUsed = static_cast<std::size_t>(handle & ((1u << kOffsetBits) - 1)) << 3;
  FBlockUsed[FCurrent] = static_cast<std::uint32_t>(FUsed);
}

// Probes one slot at a time, wrapping from the last to the first. The search ends because the
// table is kept at most half full, so an empty slot exists.
std::size_t TSST::SlotOf(const TSSTEntry& entry) const {
  const std::size_t mask = FSlots.size() - 1;
  std::size_t slot = FirstSlot(entry.UnitHash(), FSlots.size());
  while (FSlots[slot] && !At(FSlots[slot])->SameString(entry)) slot = (slot + 1) & mask;
  return slot;
}

void TSST::Grow(std::size_t atLeast) {
  std::size_t size = FSlots.size();
  while (size / 2 < atLeast) size *= 2;
  if (size == FSlots.size()) return;
  // Allocated before the swap, so a failure leaves the old table intact; the swap must precede the
  // loop, as SlotOf searches FSlots.
  std::vector<THandle> old(size, 0);
  old.swap(FSlots);
  for (THandle h : old)
    if (h) FSlots[SlotOf(*At(h))] = h;
}

void TSST::BeginLoading(std::int64_t declaredUniqueCount) {
  FLoadIndex.clear();
  // A negative count becomes 0 and a huge one 65,536, which in an empty table gives 131,072 slots.
  const std::int64_t n = std::clamp<std::int64_t>(declaredUniqueCount, 0, kMaxPresizedStrings);
  FLoadIndex.reserve(static_cast<std::size_t>(n));
  RestoreTextIndex();
  Grow(FCount + static_cast<std::size_t>(n));
}

TSST::THandle TSST::Add(const QString& text, std::int32_t optionFlags, TBytes runBytes, TBytes phoneticBytes) {
  RestoreTextIndex();
  const bool wide = TSSTEntry::NeedsWideCharacters(text);
  // Wide text with runs gets 1 | 8 = 9, the same as FromText gives.
  if (optionFlags < 0) optionFlags = (wide ? 1 : 0) | (runBytes.empty() ? 0 : 8);
  const THandle handle =
      Allocate(TSSTEntry::BlockSize(text, wide, TSSTEntry::NeedsExtra(text, runBytes, phoneticBytes)));
  // The entry is built before the lookup, since SlotOf compares finished entries; a duplicate is
  // then destroyed and its room taken back, leaving no dead bytes for a walk to meet.
  TSSTEntry* entry = nullptr;
  try {
    entry = TSSTEntry::MakeIn(At(handle), text, wide, static_cast<std::uint8_t>(optionFlags), std::move(runBytes),
                              std::move(phoneticBytes));
  } catch (...) {
    Unallocate(handle);
    throw;
  }
  std::size_t slot = SlotOf(*entry);
  if (FSlots[slot]) {
    entry->~TSSTEntry();
    Unallocate(handle);
    return FSlots[slot];
  }
  // The ninth entry in 16 slots triggers this. Growing moves entries about, so the slot found
  // earlier no longer holds and is looked up again.
  if (FCount + 1 > FSlots.size() / 2) {
    try {
      Grow(FCount + 1);
    } catch (...) {
      entry->~TSSTEntry();
      Unallocate(handle);
      throw;
    }
    slot = SlotOf(*entry);
  }
  FSlots[slot] = handle;
  ++FCount;
  return handle;
}

void TSST::AddLoadedString(const QString& text, std::uint8_t optionFlags, TBytes runBytes, TBytes phoneticBytes) {
  // A repeated string still adds an index item: "a", "b", "a" gives three file indexes but two
  // entries, the first and third sharing a handle.
  FLoadIndex.push_back(Add(text, optionFlags, std::move(runBytes), std::move(phoneticBytes)));
}

void TSST::AddLoadedText(const QString& text, TBytes runBytes) {
  FLoadIndex.push_back(Add(text, -1, std::move(runBytes), TBytes()));
}

void TSST::AddLoadedEntry(std::unique_ptr<TSSTEntry> entry) {
  const bool extra = entry->FHasExtra;
  AddLoadedString(entry->Text(), entry->OptionFlags(), extra ? entry->Extra()->Runs : TBytes(),
                  extra ? entry->Extra()->Phonetic : TBytes());
}

TSSTEntry* TSST::UseEntry(std::int64_t index) {
  if (index >= static_cast<std::int64_t>(FLoadIndex.size())) RaiseXlsAdapterError(4);
  if (index < 0) RaiseIndexOutOfBounds();
  TSSTEntry* e = At(FLoadIndex[static_cast<std::size_t>(index)]);
  ++e->Refs;
  return e;
}

TSSTEntry* TSST::AddString(const QString& text, TBytes runBytes) {
  // Add leaves the count alone, so the reference for the caller's cell is counted here, for a new
  // entry and a found one alike.
  TSSTEntry* e = At(Add(text, -1, std::move(runBytes), TBytes()));
  ++e->Refs;
  return e;
}

TSSTEntry* TSST::AddRichString(const TRichString& text, IRichTextFonts* fonts) {
  TBytes runs;
  if (fonts && text.RunCount() > 0) {
    std::int32_t byteCount = 0;
    runs = EncodeBiff8RichTextRuns(*fonts, text.GetRuns(), byteCount);
    runs.resize(static_cast<std::size_t>(std::max(0, byteCount)));
  }
  return AddString(text.Text(), std::move(runs));
}

// Afterwards UseEntry raises adapter error 4 for index 0 and above, so cells must have fetched
// their entries by then.
void TSST::EndLoading() { FLoadIndex = std::vector<THandle>(); }

void TSST::TakeFrom(TSST& other) {
  if (&other == this) return;
  // Both indexes must be present, since the merge below reads the entries of both tables from
  // their slots.
  RestoreTextIndex();
  other.RestoreTextIndex();
  FTookOver = true;
  // The other table's blocks follow this table's; its handles move with them.
  const std::size_t before = FBlocks.size();
  if (before + other.FBlocks.size() - 1 > kMaxBlocks) throw std::bad_alloc();
  FBlocks.reserve(before + other.FBlocks.size() - 1);
  FBlockUsed.reserve(before + other.FBlocks.size() - 1);
  // Only ownership of the blocks moves, not their bytes, so entry pointers held by cells of either
  // workbook stay valid.
  for (std::size_t b = 1; b < other.FBlocks.size(); ++b) {
    FBlocks.push_back(std::move(other.FBlocks[b]));
    FBlockUsed.push_back(other.FBlockUsed[b]);
  }
  other.FBlocks.resize(1);
  other.FBlockUsed.resize(1);
  // New entries open a block of their own after all of them.
  FCurrent = 0;
  FUsed = 0;
  other.FCurrent = 0;
  other.FUsed = 0;
  // With three blocks here, placeholder included, the other's block 1 becomes block 3, so its
  // handles rise by two block numbers; empty slots stay 0.
  for (THandle& h : other.FSlots) h = Moved(h, before);
  for (THandle& h : other.FLoadIndex) h = Moved(h, before);

  // The other's slots become the table as they are, and this table's former entries are then put
  // in one by one.
  std::vector<THandle> own(kFirstSlots, 0);
  own.swap(FSlots);
  FSlots.swap(other.FSlots);
  FCount = other.FCount;
  other.FCount = 0;
  FDetached.insert(FDetached.end(), other.FDetached.begin(), other.FDetached.end());
  other.FDetached.clear();
  FLoadIndex.swap(other.FLoadIndex);
  other.FLoadIndex.clear();
  FPreserved.swap(other.FPreserved);
  other.FPreserved.clear();
  for (THandle h : own) {
    if (!h) continue;
    TSSTEntry* e = At(h);
    // An entry no cell refers to ends here; its bytes stay with the block.
    if (e->Refs <= 0) {
      e->~TSSTEntry();
      continue;
    }
    const std::size_t slot = SlotOf(*e);
    if (FSlots[slot]) {
      // Its cells still point to it, so it is kept for the destructor, while later lookups find
      // the equal entry that came from the other table.
      FDetached.push_back(e);
      continue;
    }
    if (FCount + 1 > FSlots.size() / 2) Grow(FCount + 1);
    FSlots[SlotOf(*e)] = h;
    ++FCount;
  }
}

}  // namespace xls
