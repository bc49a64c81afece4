/*
 * Maintains the sheet directory as three structures that have to agree: the entries in sheet
 * order, a dictionary from folded name to index, and a list of sheet ids. Adding and renaming go
 * to the dictionary first, because it refuses a name that is taken, and the entry changes only
 * afterwards. A rename therefore belongs to the list's SetSheetName; setting the name on an entry
 * directly leaves the dictionary with the old one. Inserting a run of sheets prepares names and
 * records, then updates ids, dictionary and entries in that order.
 */
#include "excel/model/boundsheets.h"

#include "excel/model/engineerrors.h"
#include "excel/model/lists.h"

#include <algorithm>
#include <iterator>

namespace xls {

namespace {
// The limit for a name an entry stores. Names that pass through MakeValidSheetName are cut to the
// shorter limit below.
constexpr qsizetype kMaxSheetNameLength = 255;
constexpr qsizetype kMaxValidSheetNameLength = 31;
// The TABID record holds at most this many ids, and an id is a 16-bit number below 0xFFFF.
constexpr std::size_t kMaxSheetIds = 4112;
constexpr std::uint32_t kMaxSheetId = 0xFFFE;
}  // namespace

// Only the low 16 bits of the flags are kept, which hold the visibility and the sheet type.
std::unique_ptr<TBoundSheetRecord> TBoundSheetRecord::CreateFromValues(std::int32_t optionFlags,
                                                                       const QString& name,
                                                                       std::int64_t streamOffset) {
  auto r = std::make_unique<TBoundSheetRecord>();
  r->FOptionFlags = optionFlags & 0xFFFF;
  r->SetSheetName(name);
  r->FStreamOffset = streamOffset;
  return r;
}

std::unique_ptr<TBoundSheetRecord> TBoundSheetRecord::CreateWithRelationship(std::int32_t optionFlags,
                                                                             const QString& relationshipId,
                                                                             const QString& name) {
  auto r = CreateFromValues(optionFlags, name, 0);
  r->FRelationshipId = relationshipId;
  return r;
}

// The stored bits and the enum number the states differently: bits 0, 1, 2 are visible, hidden,
// very hidden, while the enum has 2, 0, 1. The unused bit value 3 reads as visible.
TXlsSheetVisible TBoundSheetRecord::Visibility() const {
  switch (FOptionFlags & 3) {
    case 1:
      return sv_Hidden;
    case 2:
      return sv_VeryHidden;
    default:
      return sv_Visible;
  }
}

void TBoundSheetRecord::SetVisibility(TXlsSheetVisible visible) {
  const std::int32_t bits = visible == sv_Hidden ? 1 : (visible == sv_VeryHidden ? 2 : 0);
  // Clears only bits 0-1, so the sheet type stays: 0x0201 made very hidden becomes 0x0202.
  FOptionFlags = (FOptionFlags & ~3) | bits;
}

void TBoundSheetRecord::SetSheetName(const QString& name) {
  if (name.size() > kMaxSheetNameLength) RaiseXlsAdapterError(15);
  FName = name;
}

// The form under which names are stored and looked up. Only a..z are folded, so "Data" and "DATA"
// share a key, while letters outside ASCII must match exactly.
QString TSheetNameList::Key(const QString& name) {
  QString key = name;
  for (QChar& c : key)
    if (c.unicode() >= 'a' && c.unicode() <= 'z') c = QChar(c.unicode() - 'a' + 'A');
  return key;
}

void TSheetNameList::Add(const QString& name, std::int32_t index) {
  const QString key = Key(name);
  // Tested first because QHash::insert would silently replace the index of the sheet that has the
  // name.
  if (FNames.contains(key)) RaiseXlsAdapterError(35, {name});
  FNames.insert(key, index);
}

std::int32_t TSheetNameList::IndexOfOrNegative(const QString& name) const {
  return FNames.value(Key(name), -1);
}

std::int32_t TSheetNameList::IndexOf(const QString& name) const {
  const std::int32_t i = IndexOfOrNegative(name);
  if (i < 0) RaiseCoreError(9, {name});
  return i;
}

void TSheetNameList::Remove(const QString& name) { FNames.remove(Key(name)); }

// Works on keys, so "Data" to "DATA" finds its own entry as taken and passes because the index is
// the same. The index is copied out before the removal, which ends the iterator's validity.
void TSheetNameList::Rename(const QString& oldName, const QString& newName) {
  if (oldName == newName) return;
  const auto old = FNames.constFind(Key(oldName));
  if (old == FNames.constEnd()) throw Exception(QStringLiteral("Assertion failure"));
  const std::int32_t index = old.value();
  const auto taken = FNames.constFind(Key(newName));
  if (taken != FNames.constEnd() && taken.value() != index) RaiseXlsAdapterError(35, {newName});
  FNames.remove(Key(oldName));
  FNames.insert(Key(newName), index);
}

void TSheetNameList::SetIndex(const QString& name, std::int32_t index) { FNames.insert(Key(name), index); }

// With base "Sheet", first number 2 and both "Sheet2" and "SHEET3" taken, the result is "Sheet4"
// and used is 4.
QString TSheetNameList::FreeNumberedName(const QString& baseName, std::int64_t firstNumber,
                                         std::int64_t& used) const {
  // At most Count() numbers can be taken, so this ends within Count() + 1 steps.
  std::int64_t n = firstNumber;
  QString candidate = baseName + QString::number(n);
  while (FNames.contains(Key(candidate))) candidate = baseName + QString::number(++n);
  used = n;
  return candidate;
}

// The cut comes first, so an apostrophe that becomes the last character through it is replaced
// too. Each replacement is one for one and keeps the length: "a/b:c'" becomes "a_b.c_".
QString MakeValidSheetName(const QString& name) {
  QString result = name.left(kMaxValidSheetNameLength);
  for (QChar& c : result) {
    switch (c.unicode()) {
      case '/':
      case '\\':
      case '?':
      case '[':
      case ']':
      case '*':
        c = QLatin1Char('_');
        break;
      case ':':
        c = QLatin1Char('.');
        break;
      default:
        break;
    }
  }
  if (result.isEmpty()) return QStringLiteral(" ");
  if (result.endsWith(QLatin1Char('\''))) result[result.size() - 1] = QLatin1Char('_');
  return result;
}

void TBoundSheetList::Add(std::unique_ptr<TBoundSheetRecord> record) {
  // Count() is the position the entry is about to get, so this has to run before the push. A taken
  // name raises here and leaves the entries as they were.
  FNames.Add(record->SheetName(), Count());
  FSheets.push_back(std::move(record));
}

void TBoundSheetList::AddSheetId(std::uint32_t id) {
  FSheetIds.push_back(id);
  if (id > FHighestId) FHighestId = id;
}

void TBoundSheetList::SetSheetName(std::int32_t index, const QString& name) {
  TBoundSheetRecord& record = GetItem(index);
  // Long names can collide after the cut: two that share their first 31 characters are the same
  // name here.
  const QString valid = MakeValidSheetName(name);
  FNames.Rename(record.SheetName(), valid);
  record.SetSheetName(valid);
}

void TBoundSheetList::LoadTabIds(const TBytes& payload) {
  FSheetIds.clear();
  FHighestId = 0;
  // An odd last byte is no id.
  for (std::size_t at = 0; at + 2 <= payload.size(); at += 2) {
    const std::uint32_t id = UInt16AtOffset(payload, static_cast<std::int64_t>(at));
    if (id == 0) {
      FSheetIds.clear();
      FHighestId = 0;
      return;
    }
    AddSheetId(id);
  }
}

void TBoundSheetList::InsertSheets(std::int32_t index, std::int32_t optionFlags, std::int32_t count,
                                   const QString& baseName) {
  if (index < 0 || index > Count() || count < 0) RaiseIndexOutOfBounds();
  if (count == 0) return;
  // Names and records are made first, so a failure changes nothing.
  std::vector<std::unique_ptr<TBoundSheetRecord>> added;
  added.reserve(static_cast<std::size_t>(count));
  std::int64_t used = 0;
  for (std::int32_t j = 0; j < count; ++j) {
    // One by one, each search would start at the count of names + 1; every number between
    // that start and the last one used is taken, so the search goes on after it.
    const std::int64_t start = std::max<std::int64_t>(std::int64_t{FNames.Count()} + j + 1, used + 1);
    // The dictionary does not grow during this loop, so j stands in for the names already made.
    // With Sheet1, Sheet2 and Sheet4 present, the first search starts at 4 and gives Sheet5, and
    // the second starts at 6 and gives Sheet6.
    added.push_back(
        TBoundSheetRecord::CreateFromValues(optionFlags, FNames.FreeNumberedName(baseName, start, used), 0));
  }

  // The ids are trusted only while there is one per sheet.
  if (FSheetIds.size() != FSheets.size()) FSheetIds.clear();
  if (!FSheetIds.empty()) {
    if (FSheetIds.size() + static_cast<std::size_t>(count) > kMaxSheetIds ||
        std::uint64_t{FHighestId} + static_cast<std::uint64_t>(count) > kMaxSheetId) {
      FSheetIds.clear();
      FHighestId = 0;
    } else {
      std::vector<std::uint32_t> ids(static_cast<std::size_t>(count));
      // New ids go on from the highest one, so none in the list is repeated: two sheets inserted
      // at 1 into ids 1, 4, 2 give 1, 5, 6, 4, 2.
      for (std::uint32_t& id : ids) id = ++FHighestId;
      FSheetIds.insert(FSheetIds.begin() + index, ids.begin(), ids.end());
    }
  }

  // Runs before the entries move, while i is still the old position. Inserting 2 sheets at index 1
  // of 3 sends the names at 1 and 2 to 3 and 4, which frees 1 and 2 for the new names.
  for (std::int32_t i = index; i < Count(); ++i)
    FNames.SetIndex(FSheets[static_cast<std::size_t>(i)]->SheetName(), i + count);
  for (std::int32_t j = 0; j < count; ++j)
    FNames.Add(added[static_cast<std::size_t>(j)]->SheetName(), index + j);
  FSheets.insert(FSheets.begin() + index, std::make_move_iterator(added.begin()),
                 std::make_move_iterator(added.end()));
}

const TBoundSheetRecord& TBoundSheetList::GetItem(std::int32_t index) const {
  if (index < 0 || index >= Count()) RaiseIndexOutOfBounds();
  return *FSheets[static_cast<std::size_t>(index)];
}

// Entries are held by pointer, so a reference stays good while others are added or inserted; Clear
// ends it.
TBoundSheetRecord& TBoundSheetList::GetItem(std::int32_t index) {
  if (index < 0 || index >= Count()) RaiseIndexOutOfBounds();
  return *FSheets[static_cast<std::size_t>(index)];
}

// All four members are reset together: a name left in the dictionary would make a later Add of
// that name fail.
void TBoundSheetList::Clear() {
  FNames = TSheetNameList();
  FSheets.clear();
  FSheetIds.clear();
  FHighestId = 0;
}

}  // namespace xls
