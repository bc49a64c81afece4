#include "excel/model/sst.h"

#include "excel/model/engineerrors.h"
#include "excel/model/hashing.h"
#include "excel/model/lists.h"

#include <algorithm>

namespace xls {

namespace {

// Tables are pre-sized to at most this many strings; beyond it they grow as strings arrive.
constexpr std::int64_t kMaxPresizedStrings = 65536;

bool NeedsWideCharacters(const QString& text) {
  for (QChar c : text)
    if (c.unicode() > 0xFF) return true;
  return false;
}

}  // namespace

TSSTEntry::TSSTEntry(const QString& text, std::uint8_t optionFlags, TBytes runBytes, TBytes phoneticBytes)
    : Text(text),
      OptionFlags(optionFlags),
      RunBytes(std::move(runBytes)),
      PhoneticBytes(std::move(phoneticBytes)),
      Hash(GetStringHashCode(text)) {}

std::unique_ptr<TSSTEntry> TSSTEntry::FromText(const QString& text, TBytes runBytes) {
  std::uint8_t flags = NeedsWideCharacters(text) ? 1 : 0;
  if (!runBytes.empty()) flags |= 8;
  return std::make_unique<TSSTEntry>(text, flags, std::move(runBytes));
}

TBaseRecord* TSSTEntry::CloneFor(const TSheetInfo*) const {
  auto* self = const_cast<TSSTEntry*>(this);
  ++self->Refs;
  return self;
}

TCellValue TSSTEntry::ReadValue(const IRichTextFonts* fonts) const {
  if (HasRuns() && fonts)
    return TCellValue::FromRichString(TRichString::CreateFromBiff8Runs(Text, RunBytes, *fonts));
  return TCellValue::FromString(Text);
}

bool TSSTEntry::SameString(const TSSTEntry& other) const {
  return Hash == other.Hash && OptionFlags == other.OptionFlags && Text == other.Text &&
         RunBytes == other.RunBytes && PhoneticBytes == other.PhoneticBytes;
}

TSST::TSST() { FEntries.reserve(16); }

TSST::~TSST() {
  for (TSSTEntry* e : FEntries) delete e;
  for (TSSTEntry* e : FDetached) delete e;
}

void TSST::BeginLoading(std::int64_t declaredUniqueCount) {
  FLoadIndex.clear();
  const std::int64_t n = std::clamp<std::int64_t>(declaredUniqueCount, 0, kMaxPresizedStrings);
  FLoadIndex.reserve(static_cast<std::size_t>(n));
  FEntries.reserve(FEntries.size() + static_cast<std::size_t>(n));
}

TSSTEntry* TSST::Intern(std::unique_ptr<TSSTEntry> entry) {
  auto found = FEntries.find(entry.get());
  if (found != FEntries.end()) return *found;
  TSSTEntry* raw = entry.release();
  FEntries.insert(raw);
  return raw;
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
  std::unordered_set<TSSTEntry*, THash, TEqual> own;
  own.swap(FEntries);
  FEntries.swap(other.FEntries);
  FDetached.insert(FDetached.end(), other.FDetached.begin(), other.FDetached.end());
  other.FDetached.clear();
  FLoadIndex.swap(other.FLoadIndex);
  other.FLoadIndex.clear();
  FPreserved.swap(other.FPreserved);
  other.FPreserved.clear();
  for (TSSTEntry* e : own) {
    if (e->Refs <= 0)
      delete e;
    else if (!FEntries.insert(e).second)
      FDetached.push_back(e);
  }
}

}  // namespace xls
