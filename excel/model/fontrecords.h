#pragma once
// The workbook's fonts, numbered the BIFF way: font positions 0 to 3 are BIFF indexes 0 to 3,
// position 4 and on are BIFF indexes 5 and on (BIFF has no font 4).

#include "excel/model/baserecord.h"
#include "excel/model/richstring.h"
#include "excel/model/xlfont.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace xls {

class TFontRecord final : public TBaseRecord {
 public:
  static constexpr std::int32_t kRecordId = 0x0031;
  static std::unique_ptr<TFontRecord> CreateFromFont(const TXlFont& font, bool indexed = true);

  TBaseRecord* CloneFor(const TSheetInfo*) const override;
  std::int32_t RecordId() const override { return kRecordId; }
  TXlFont ToXlFont() const;
  // Name (exactly), height, colour, style, underline, family, character set and scheme.
  bool Equals(const TFontRecord& other) const;
  std::int32_t GetHashCode() const;

  QString Name;
  std::int32_t Height = 200;  // twentieths of a point
  TExcelColor Color;
  std::int32_t Style = 0;      // TXlFontStyles bits
  std::int32_t Underline = 0;  // 0 none .. 4 double accounting
  std::uint8_t Family = 0;
  std::uint8_t CharSet = 0;
  std::int32_t Scheme = 0;
  bool OptionBit0 = false;
  std::uint8_t Reserved = 0;
  // False only for a font the list keeps out of its dictionary.
  bool Indexed = true;
};

class TFontRecordList final : public IRichTextFonts {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  // By list position; "Index out of bounds" outside the list.
  const TFontRecord& GetItem(std::int32_t position) const;
  TFontRecord& GetItem(std::int32_t position);
  // Appends as it stands (a FONT record or a font of the styles part); the BIFF index.
  std::int32_t Add(std::unique_ptr<TFontRecord> font);
  void Clear();

  // Index 4 reads as 0, indexes above 4 as the position before; outside the list font 0; an
  // empty list gives the default font.
  TXlFont GetFont(int biffIndex) const override;
  // The BIFF index of an equal font, appended when the list has none.
  int AddFont(const TXlFont& font) override;
  // Replaces font 0 (appends to an empty list).
  void SetFont0(const TXlFont& font);
  // The other list's first font replaces font 0 (appended to an empty list), its further fonts
  // are appended in order; the other list is left empty.
  void TakeFontsFrom(TFontRecordList& other);

  static std::int32_t BiffIndexToPosition(std::int32_t biffIndex) {
    return biffIndex > 4 ? biffIndex - 1 : (biffIndex == 4 ? 0 : biffIndex);
  }
  static std::int32_t PositionToBiffIndex(std::int32_t position) {
    return position > 3 ? position + 1 : position;
  }

 private:
  void BuildDictionary();
  std::vector<std::unique_ptr<TFontRecord>> FItems;
  // Hash of a font to the lowest BIFF index of the fonts with that hash; built on first AddFont.
  std::unordered_multimap<std::int32_t, std::int32_t> FDictionary;
  bool FHasDictionary = false;
};

}  // namespace xls
