#pragma once
// The workbook's directory of sheets: one BOUNDSHEET entry per sheet (name, visibility, sheet
// type, stream position or, for XLSX, the relationship id of the sheet part), the sheet ids, and
// the dictionary that keeps names unique without regard to ASCII case.

#include "excel/model/bytes.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace xls {

// The visibility the workbook interface reports: 0 hidden, 1 very hidden, 2 visible.
enum TXlsSheetVisible : std::int32_t { sv_Hidden = 0, sv_VeryHidden = 1, sv_Visible = 2 };

class TBoundSheetRecord {
 public:
  static constexpr std::int32_t kRecordId = 0x0085;
  // optionFlags: bits 0-1 of the low byte are the visibility (0 visible, 1 hidden, 2 very
  // hidden), the high byte the sheet type.
  static std::unique_ptr<TBoundSheetRecord> CreateFromValues(std::int32_t optionFlags, const QString& name,
                                                             std::int64_t streamOffset);
  static std::unique_ptr<TBoundSheetRecord> CreateWithRelationship(std::int32_t optionFlags,
                                                                   const QString& relationshipId,
                                                                   const QString& name);

  std::int64_t StreamOffset() const { return FStreamOffset; }
  void SetStreamOffset(std::int64_t offset) { FStreamOffset = offset; }
  std::int32_t OptionFlags() const { return FOptionFlags; }
  std::uint8_t OptionByte() const { return static_cast<std::uint8_t>(FOptionFlags & 0xFF); }
  std::uint8_t SheetType() const { return static_cast<std::uint8_t>((FOptionFlags >> 8) & 0xFF); }
  TXlsSheetVisible Visibility() const;
  void SetVisibility(TXlsSheetVisible visible);
  const QString& SheetName() const { return FName; }
  // Adapter error 15 for a name longer than 255 characters.
  void SetSheetName(const QString& name);
  const QString& RelationshipId() const { return FRelationshipId; }

 private:
  std::int32_t FOptionFlags = 0;
  std::int64_t FStreamOffset = 0;
  QString FName;
  QString FRelationshipId;
};

// Sheet names to 0-based sheet index; a..z and A..Z compare alike, other letters exactly.
class TSheetNameList {
 public:
  // Adapter error 35 for a name already present.
  void Add(const QString& name, std::int32_t index);
  // Core error 9 for a missing name.
  std::int32_t IndexOf(const QString& name) const;
  std::int32_t IndexOfOrNegative(const QString& name) const;
  void Remove(const QString& name);
  // Points a registered name at another sheet index.
  void SetIndex(const QString& name, std::int32_t index);
  // The sheet of oldName takes newName. The same text changes nothing; a change of case
  // alone is allowed; a name another sheet has is adapter error 35. An old name that is not
  // registered is a fault of the caller.
  void Rename(const QString& oldName, const QString& newName);
  // The base name followed by the lowest number from firstNumber on that no sheet has taken
  // (the base name alone is never used); the number is given back in used.
  QString FreeNumberedName(const QString& baseName, std::int64_t firstNumber, std::int64_t& used) const;
  std::int32_t Count() const { return static_cast<std::int32_t>(FNames.size()); }

 private:
  static QString Key(const QString& name);
  QHash<QString, std::int32_t> FNames;
};

// A legal sheet name: 31 characters, / \ ? [ ] * made "_", ":" made ".", never empty, never
// ending in an apostrophe.
QString MakeValidSheetName(const QString& name);

class TBoundSheetList {
 public:
  // Registers the name (adapter error 35 when it is taken) and appends the entry.
  void Add(std::unique_ptr<TBoundSheetRecord> record);
  void AddSheetId(std::uint32_t id);
  // The ids of a TABID payload, 16 bits each in sheet order; an id of 0 means the list cannot
  // be trusted and leaves it empty.
  void LoadTabIds(const TBytes& payload);
  // Inserts count new entries at index, index + 1, ... with the option word and unique names
  // made from the base name: the number starts at the count of names + 1 and grows while the
  // name is taken, as if the sheets were inserted one by one, but the later entries and their
  // names move once for the whole run. Sheet ids follow when the id list is in step with the
  // entries and stays within the format's limits; otherwise the id list is emptied.
  void InsertSheets(std::int32_t index, std::int32_t optionFlags, std::int32_t count,
                    const QString& baseName);
  std::int32_t Count() const { return static_cast<std::int32_t>(FSheets.size()); }
  const TBoundSheetRecord& GetItem(std::int32_t index) const;
  TBoundSheetRecord& GetItem(std::int32_t index);
  QString GetSheetName(std::int32_t index) const { return GetItem(index).SheetName(); }
  TXlsSheetVisible GetSheetVisibility(std::int32_t index) const { return GetItem(index).Visibility(); }
  void SetSheetVisibility(std::int32_t index, TXlsSheetVisible visible) {
    GetItem(index).SetVisibility(visible);
  }
  // A new name for sheet index, made legal first; adapter error 35 when another sheet has it.
  void SetSheetName(std::int32_t index, const QString& name);
  const TSheetNameList& Names() const { return FNames; }
  const std::vector<std::uint32_t>& SheetIds() const { return FSheetIds; }
  std::uint32_t HighestSheetId() const { return FHighestId; }
  void Clear();

 private:
  TSheetNameList FNames;
  std::vector<std::unique_ptr<TBoundSheetRecord>> FSheets;
  std::vector<std::uint32_t> FSheetIds;
  std::uint32_t FHighestId = 0;
};

}  // namespace xls
