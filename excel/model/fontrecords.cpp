#include "excel/model/fontrecords.h"

#include "excel/model/hashing.h"
#include "excel/model/lists.h"

#include <iterator>

namespace xls {

std::unique_ptr<TFontRecord> TFontRecord::CreateFromFont(const TXlFont& font, bool indexed) {
  auto r = std::make_unique<TFontRecord>();
  r->Name = font.Name;
  r->Height = font.Height;
  r->Color = font.Color;
  r->Style = font.Style;
  r->Underline = font.Underline;
  r->Family = font.Family;
  r->CharSet = font.CharSet;
  r->Scheme = font.Scheme;
  r->Indexed = indexed;
  return r;
}

TBaseRecord* TFontRecord::CloneFor(const TSheetInfo*) const {
  auto* copy = new TFontRecord(*this);
  copy->Indexed = true;
  return copy;
}

TXlFont TFontRecord::ToXlFont() const {
  return TXlFont::Create(Name, Height, Color, static_cast<TXlFontStyles>(Style), Underline, Family, CharSet,
                         Scheme);
}

bool TFontRecord::Equals(const TFontRecord& other) const {
  return Name == other.Name && Height == other.Height && Color.Equals(other.Color) && Style == other.Style &&
         Underline == other.Underline && Family == other.Family && CharSet == other.CharSet &&
         Scheme == other.Scheme;
}

std::int32_t TFontRecord::GetHashCode() const {
  return HashValues({Name, Height, Color.GetHashCode(), Style, Underline, static_cast<int>(Family),
                     static_cast<int>(CharSet), Scheme});
}

const TFontRecord& TFontRecordList::GetItem(std::int32_t position) const {
  if (position < 0 || position >= Count()) RaiseIndexOutOfBounds();
  return *FItems[static_cast<std::size_t>(position)];
}

TFontRecord& TFontRecordList::GetItem(std::int32_t position) {
  if (position < 0 || position >= Count()) RaiseIndexOutOfBounds();
  return *FItems[static_cast<std::size_t>(position)];
}

std::int32_t TFontRecordList::Add(std::unique_ptr<TFontRecord> font) {
  const std::int32_t biff = PositionToBiffIndex(Count());
  if (FHasDictionary && font->Indexed) FDictionary.emplace(font->GetHashCode(), biff);
  FItems.push_back(std::move(font));
  return biff;
}

void TFontRecordList::Clear() {
  FItems.clear();
  FDictionary.clear();
  FHasDictionary = false;
}

TXlFont TFontRecordList::GetFont(int biffIndex) const {
  if (FItems.empty()) return TXlFont::InitDefault();
  std::int32_t p = BiffIndexToPosition(biffIndex);
  if (p < 0 || p >= Count()) p = 0;
  return FItems[static_cast<std::size_t>(p)]->ToXlFont();
}

void TFontRecordList::BuildDictionary() {
  FDictionary.clear();
  FDictionary.reserve(FItems.size() + 8);
  for (std::int32_t p = 0; p < Count(); ++p)
    if (FItems[static_cast<std::size_t>(p)]->Indexed)
      FDictionary.emplace(FItems[static_cast<std::size_t>(p)]->GetHashCode(), PositionToBiffIndex(p));
  FHasDictionary = true;
}

int TFontRecordList::AddFont(const TXlFont& font) {
  auto record = TFontRecord::CreateFromFont(font);
  if (!FHasDictionary) BuildDictionary();
  const auto [first, last] = FDictionary.equal_range(record->GetHashCode());
  std::int32_t best = -1;
  for (auto it = first; it != last; ++it) {
    const std::int32_t biff = it->second;
    if ((best < 0 || biff < best) && GetItem(BiffIndexToPosition(biff)).Equals(*record)) best = biff;
  }
  if (best >= 0) return best;
  return Add(std::move(record));
}

void TFontRecordList::TakeFontsFrom(TFontRecordList& other) {
  if (&other == this || other.FItems.empty()) return;
  auto first = other.FItems.begin();
  if (FItems.empty())
    FItems.push_back(std::move(*first));
  else
    FItems[0] = std::move(*first);
  FItems.insert(FItems.end(), std::make_move_iterator(first + 1), std::make_move_iterator(other.FItems.end()));
  FHasDictionary = false;
  FDictionary.clear();
  other.Clear();
}

void TFontRecordList::SetFont0(const TXlFont& font) {
  if (FItems.empty()) {
    Add(TFontRecord::CreateFromFont(font));
    return;
  }
  FItems[0] = TFontRecord::CreateFromFont(font);
  FHasDictionary = false;
}

}  // namespace xls
