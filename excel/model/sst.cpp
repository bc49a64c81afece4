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
constexpr std::size_t kFirstSlots = 16;

bool NeedsWideCharacters(const QString& text) {
  for (QChar c : text)
    if (c.unicode() > 0xFF) return true;
  return false;
}

// Where a hash starts its probe in a table of slots (a power of two): the multiplication
// spreads hashes that differ in their high bits only.
std::size_t FirstSlot(std::int32_t hash, std::size_t size) {
  return static_cast<std::size_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(hash)) *
                                   0x9E3779B97F4A7C15ull) >> 32) & (size - 1);
}

}  // namespace

TSSTEntry::TSSTEntry(const QString& text, std::uint8_t optionFlags, TBytes runBytes, TBytes phoneticBytes)
    : FHash(GetStringHashCode(text)),
      FLength(static_cast<std::int32_t>(text.size())),
      FOptionFlags(optionFlags),
      FWide(NeedsWideCharacters(text)) {
  if (FLength > 0) StoreUnits(text, new std::uint8_t[static_cast<std::size_t>(FLength) * (FWide ? 2 : 1)]);
  if (!runBytes.empty() || !phoneticBytes.empty())
    FExtra = std::make_unique<TExtra>(TExtra{std::move(runBytes), std::move(phoneticBytes)});
}

TSSTEntry::TSSTEntry(const QString& text, std::uint8_t optionFlags, TBytes runBytes, TUnitsRoom)
    : FHash(GetStringHashCode(text)),
      FLength(static_cast<std::int32_t>(text.size())),
      FOptionFlags(optionFlags),
      FWide((optionFlags & 1) != 0) {
  if (FLength > 0) StoreUnits(text, RoomAfter());
  if (!runBytes.empty()) FExtra = std::make_unique<TExtra>(TExtra{std::move(runBytes), TBytes()});
}

TSSTEntry::~TSSTEntry() {
  if (FUnits != RoomAfter()) delete[] FUnits;
}

void TSSTEntry::StoreUnits(const QString& text, std::uint8_t* units) {
  FUnits = units;
  if (FWide) {
    std::memcpy(units, text.utf16(), static_cast<std::size_t>(FLength) * 2);
  } else {
    const QChar* chars = text.constData();
    for (std::int32_t i = 0; i < FLength; ++i) units[i] = static_cast<std::uint8_t>(chars[i].unicode());
  }
}

std::unique_ptr<TSSTEntry> TSSTEntry::FromText(const QString& text, TBytes runBytes) {
  const bool wide = NeedsWideCharacters(text);
  std::uint8_t flags = wide ? 1 : 0;
  if (!runBytes.empty()) flags |= 8;
  const TUnitsRoom room{static_cast<std::size_t>(text.size()) * (wide ? 2 : 1)};
  return std::unique_ptr<TSSTEntry>(new (room) TSSTEntry(text, flags, std::move(runBytes), room));
}

QString TSSTEntry::Text() const {
  if (FLength == 0) return QString();
  if (FWide) return QString(reinterpret_cast<const QChar*>(FUnits), FLength);
  return QString::fromLatin1(reinterpret_cast<const char*>(FUnits), FLength);
}

TBaseRecord* TSSTEntry::CloneFor(const TSheetInfo*) const {
  auto* self = const_cast<TSSTEntry*>(this);
  ++self->Refs;
  return self;
}

TCellValue TSSTEntry::ReadValue(const IRichTextFonts* fonts) const {
  if (HasRuns() && fonts)
    return TCellValue::FromRichString(TRichString::CreateFromBiff8Runs(Text(), FExtra->Runs, *fonts));
  return TCellValue::FromString(Text());
}

bool TSSTEntry::SameString(const TSSTEntry& other) const {
  static const TExtra kNone;
  const TExtra& extra = FExtra ? *FExtra : kNone;
  const TExtra& otherExtra = other.FExtra ? *other.FExtra : kNone;
  // The units' width follows from the characters, so equal texts are equal blocks.
  return FHash == other.FHash && FOptionFlags == other.FOptionFlags && FLength == other.FLength &&
         FWide == other.FWide &&
         (FLength == 0 ||
          std::memcmp(FUnits, other.FUnits, static_cast<std::size_t>(FLength) * (FWide ? 2 : 1)) == 0) &&
         extra.Runs == otherExtra.Runs && extra.Phonetic == otherExtra.Phonetic;
}

TSST::TSST() : FSlots(kFirstSlots, nullptr) {}

TSST::~TSST() {
  for (TSSTEntry* e : FSlots) delete e;
  for (TSSTEntry* e : FDetached) delete e;
}

std::size_t TSST::SlotOf(const TSSTEntry& entry) const {
  const std::size_t mask = FSlots.size() - 1;
  std::size_t slot = FirstSlot(entry.Hash(), FSlots.size());
  while (FSlots[slot] && !FSlots[slot]->SameString(entry)) slot = (slot + 1) & mask;
  return slot;
}

void TSST::Grow(std::size_t atLeast) {
  std::size_t size = FSlots.size();
  while (size / 2 < atLeast) size *= 2;
  if (size == FSlots.size()) return;
  std::vector<TSSTEntry*> old(size, nullptr);
  old.swap(FSlots);
  for (TSSTEntry* e : old)
    if (e) FSlots[SlotOf(*e)] = e;
}

void TSST::BeginLoading(std::int64_t declaredUniqueCount) {
  FLoadIndex.clear();
  const std::int64_t n = std::clamp<std::int64_t>(declaredUniqueCount, 0, kMaxPresizedStrings);
  FLoadIndex.reserve(static_cast<std::size_t>(n));
  Grow(FCount + static_cast<std::size_t>(n));
}

TSSTEntry* TSST::Intern(std::unique_ptr<TSSTEntry> entry) {
  std::size_t slot = SlotOf(*entry);
  if (FSlots[slot]) return FSlots[slot];
  if (FCount + 1 > FSlots.size() / 2) {
    Grow(FCount + 1);
    slot = SlotOf(*entry);
  }
  FSlots[slot] = entry.release();
  ++FCount;
  return FSlots[slot];
}

void TSST::AddLoadedEntry(std::unique_ptr<TSSTEntry> entry) {
  FLoadIndex.push_back(Intern(std::move(entry)));
}

TSSTEntry* TSST::UseEntry(std::int64_t index) {
  if (index >= static_cast<std::int64_t>(FLoadIndex.size())) RaiseXlsAdapterError(4);
  if (index < 0) RaiseIndexOutOfBounds();
  TSSTEntry* e = FLoadIndex[static_cast<std::size_t>(index)];
  ++e->Refs;
  return e;
}

TSSTEntry* TSST::AddString(const QString& text, TBytes runBytes) {
  TSSTEntry* e = Intern(TSSTEntry::FromText(text, std::move(runBytes)));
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

void TSST::EndLoading() { FLoadIndex = std::vector<TSSTEntry*>(); }

void TSST::TakeFrom(TSST& other) {
  if (&other == this) return;
  std::vector<TSSTEntry*> own(kFirstSlots, nullptr);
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
  for (TSSTEntry* e : own) {
    if (!e) continue;
    if (e->Refs <= 0) {
      delete e;
      continue;
    }
    const std::size_t slot = SlotOf(*e);
    if (FSlots[slot]) {
      FDetached.push_back(e);
      continue;
    }
    if (FCount + 1 > FSlots.size() / 2) Grow(FCount + 1);
    FSlots[SlotOf(*e)] = e;
    ++FCount;
  }
}

}  // namespace xls
