/*
 * Converts fonts between the model's font value, the bytes of a FONT record and a list of font
 * records. The list numbers its fonts by BIFF index, and AddFont reuses an equal font by looking
 * up its hash in a dictionary built on first need. That dictionary is derived from the items, so a
 * change to a listed font's value has to drop or extend it; records reach their list through Owner
 * for this. The byte view reads and writes fixed offsets, with the name stored after the fixed
 * part.
 */
#include "excel/model/fontrecords.h"

#include "excel/model/biffstrings.h"
#include "excel/model/hashing.h"
#include "excel/model/lists.h"
#include "excel/model/rtlexceptions.h"

#include <algorithm>
#include <iterator>

namespace xls {

// Owner is not set here; the list sets it when it takes the record.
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
  // The copy belongs to no list yet: with Owner left in place, SetColor on the copy would drop the
  // lookup of the original's list.
  copy->Owner = nullptr;
  return copy;
}

TXlFont TFontRecord::ToXlFont() const {
  return TXlFont::Create(Name, Height, Color, static_cast<TXlFontStyles>(Style), Underline, Family, CharSet,
                         Scheme);
}

// Indexed, OptionBit0 and Reserved are left out, so a font read from a file matches an equal model
// font whatever those hold. GetHashCode must not cover a field that is missing here.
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

void TFontRecord::SetColor(const TExcelColor& color) {
  Color = color;
  // The colour is part of the hash, so the owner's lookup would still file this font under its old
  // value.
  if (Owner) Owner->DropDictionary();
}

void TFontRecord::SetScheme(std::int32_t scheme) {
  Scheme = scheme;
  if (Owner) Owner->DropDictionary();
}

std::int32_t TFontRecordList::Add(std::unique_ptr<TFontRecord> font) {
  // The count before the insertion is the new font's position.
  const std::int32_t biff = PositionToBiffIndex(Count());
  font->Owner = this;
  // The hash is taken before the move, which leaves font null. Without a dictionary nothing is
  // recorded, as BuildDictionary later reads the items.
  if (FHasDictionary && font->Indexed) FDictionary.emplace(font->GetHashCode(), biff);
  FItems.push_back(std::move(font));
  return biff;
}

void TFontRecordList::SetItem(std::int32_t position, std::unique_ptr<TFontRecord> font) {
  if (position < 0 || position >= Count()) RaiseIndexOutOfBounds();
  std::unique_ptr<TFontRecord>& slot = FItems[static_cast<std::size_t>(position)];
  // The font that goes may be the one the lookup names for its value: the lookup is made
  // again on the next AddFont.
  if (FHasDictionary && slot && slot->Indexed) DropDictionary();
  slot = std::move(font);
  if (slot) slot->Owner = this;
  // A dictionary still exists here when the replaced font was not in the lookup; then the new font
  // is simply added to it.
  if (FHasDictionary && slot && slot->Indexed)
    FDictionary.emplace(slot->GetHashCode(), PositionToBiffIndex(position));
}

void TFontRecordList::SetFont(std::int32_t biffIndex, const TXlFont& font) {
  // BIFF font numbering leaves out index 4, so there is no font to replace.
  if (biffIndex == 4) return;
  SetItem(BiffIndexToPosition(biffIndex), TFontRecord::CreateFromFont(font));
}

std::uint8_t TFontDat::ByteAt(std::size_t at) const {
  if (at >= FData.size()) throw ERangeError(QStringLiteral("FONT record: no byte at offset %1").arg(at));
  return FData[at];
}

void TFontDat::SetByte(std::size_t at, std::uint8_t value) {
  // A short buffer grows to the fixed size with zeros, so the offset must lie within the fixed
  // part or the existing data.
  if (FData.size() < kFixedSize) FData.resize(kFixedSize, 0);
  FData[at] = value;
}

void TFontDat::SetUInt16(std::size_t at, std::int32_t value) {
  // Low byte first: 700 = 0x02BC is stored as BC 02.
  SetByte(at, static_cast<std::uint8_t>(value & 0xFF));
  SetByte(at + 1, static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

std::int32_t TFontDat::StyleOf(const TBytes& payload) {
  const std::uint16_t options = UInt16AtOffset(payload, 2);
  std::int32_t style = 0;
  // Bold means a weight of exactly 700; 600 reads as not bold.
  if (UInt16AtOffset(payload, 6) == 700) style |= fsBold;
  if (options & 0x02) style |= fsItalic;
  if (options & 0x08) style |= fsStrikeOut;
  if (options & 0x10) style |= fsOutline;
  if (options & 0x20) style |= fsShadow;
  if (options & 0x40) style |= fsCondense;
  if (options & 0x80) style |= fsExtend;
  const std::uint16_t escapement = UInt16AtOffset(payload, 8);
  if (escapement == 1) style |= fsSuperscript;
  if (escapement == 2) style |= fsSubscript;
  return style;
}

void TFontDat::SetStyle(std::int32_t style) {
  // Bit 0 survives from the old options; the rest is rebuilt from style, so bits without a style
  // flag are cleared.
  std::int32_t options = UInt16AtOffset(FData, 2) & 1;
  if (style & fsItalic) options |= 0x02;
  if (style & fsStrikeOut) options |= 0x08;
  if (style & fsOutline) options |= 0x10;
  if (style & fsShadow) options |= 0x20;
  if (style & fsCondense) options |= 0x40;
  if (style & fsExtend) options |= 0x80;
  SetUInt16(2, options);
  SetUInt16(6, (style & fsBold) ? 700 : 400);
  // The field holds one value, so superscript wins when both flags are set.
  SetUInt16(8, (style & fsSuperscript) ? 1 : ((style & fsSubscript) ? 2 : 0));
}

std::int32_t TFontDat::GetUnderline() const {
  switch (ByteAt(10)) {
    case 0x01:
      return 1;
    case 0x02:
      return 2;
    case 0x21:
      return 3;
    case 0x22:
      return 4;
    default:
      return 0;
  }
}

void TFontDat::SetUnderline(std::int32_t underline) {
  static constexpr std::uint8_t kBytes[] = {0x00, 0x01, 0x02, 0x21, 0x22};
  // The bounds test guards the table; a value outside 0 to 4 is written as no underline.
  SetByte(10, underline >= 0 && underline <= 4 ? kBytes[underline] : 0);
}

QString TFontDat::GetName(int codePage) const {
  return ReadBiffLengthPrefixedString(false, FData, kFixedSize, codePage);
}

void TFontDat::SetName(const QString& name) {
  if (FData.size() < kFixedSize) FData.resize(kFixedSize, 0);
  // Cuts off the old name, so that the new one starts right after the fixed part.
  FData.resize(kFixedSize);
  // The length goes into a single byte, hence at most 255 code units.
  const QString text = name.left(255);
  // One unit above 0xFF makes the whole name two bytes per unit. "Arial" needs 7 bytes: length,
  // flag and five low bytes.
  const bool wide = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
  FData.push_back(static_cast<std::uint8_t>(text.size()));
  FData.push_back(wide ? kStringUtf16 : 0);
  for (QChar c : text) {
    FData.push_back(static_cast<std::uint8_t>(c.unicode() & 0xFF));
    if (wide) FData.push_back(static_cast<std::uint8_t>(c.unicode() >> 8));
  }
}

// Every FONT layout reaches the model as a FONT (0x0031) record, whichever id it was read as.
std::unique_ptr<TFontRecord> TFontRecord::CreateFromBiff(std::int32_t, int codePage, const TBytes& payload) {
  TBytes copy = payload;
  const TFontDat dat(copy);
  auto record = CreateFromFont(TXlFont());
  record->Height = dat.GetHeight();
  record->OptionBit0 = dat.GetOptionBit0();
  // An index of 0x7FFF arrives as automatic colour 8.
  record->Color = TExcelColor::FromBiffColorIndex(dat.GetColorIndex());
  record->Style = dat.GetStyle();
  record->Underline = dat.GetUnderline();
  record->Family = dat.GetFamily();
  record->CharSet = dat.GetCharSet();
  record->Reserved = dat.GetReserved();
  // The scheme is not taken from the payload; SetScheme can supply it later.
  record->Scheme = 0;
  record->Name = dat.GetName(codePage);
  return record;
}

void TFontRecordList::Clear() {
  FItems.clear();
  FDictionary.clear();
  FHasDictionary = false;
}

TXlFont TFontRecordList::GetFont(int biffIndex) const {
  if (FItems.empty()) return TXlFont::InitDefault();
  std::int32_t p = BiffIndexToPosition(biffIndex);
  // An index without a font reads as the first font instead of raising, unlike GetItem.
  if (p < 0 || p >= Count()) p = 0;
  return FItems[static_cast<std::size_t>(p)]->ToXlFont();
}

// Fonts with Indexed false stay out, so AddFont does not offer them for reuse.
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
  // Different fonts can share a hash, so candidates are compared in full. The lowest BIFF index
  // wins, which makes the answer independent of the order of the entries.
  for (auto it = first; it != last; ++it) {
    const std::int32_t biff = it->second;
    if ((best < 0 || biff < best) && GetItem(BiffIndexToPosition(biff)).Equals(*record)) best = biff;
  }
  if (best >= 0) return best;
  return Add(std::move(record));
}

void TFontRecordList::TakeFontsFrom(TFontRecordList& other) {
  // Taking from itself would move fonts within the list being filled and then clear it.
  if (&other == this || other.FItems.empty()) return;
  auto first = other.FItems.begin();
  if (FItems.empty())
    FItems.push_back(std::move(*first));
  else
    FItems[0] = std::move(*first);
  // The other list's first font has replaced position 0 and the rest go to the end: 3 fonts taking
  // 4 make 6, with the other's position 1 landing at 3.
  FItems.insert(FItems.end(), std::make_move_iterator(first + 1),
                std::make_move_iterator(other.FItems.end()));
  for (auto& font : FItems) font->Owner = this;
  DropDictionary();
  // The moved-from slots are null, so the other list must not keep them.
  other.Clear();
}

void TFontRecordList::SetFont0(const TXlFont& font) {
  if (FItems.empty()) {
    Add(TFontRecord::CreateFromFont(font));
    return;
  }
  FItems[0] = TFontRecord::CreateFromFont(font);
  FItems[0]->Owner = this;
  // The lookup may still hold the old font's hash for this position.
  DropDictionary();
}

}  // namespace xls
