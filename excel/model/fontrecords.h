#pragma once
// The workbook's fonts, numbered the BIFF way: font positions 0 to 3 are BIFF indexes 0 to 3,
// position 4 and on are BIFF indexes 5 and on (BIFF has no font 4).

#include "excel/model/baserecord.h"
#include "excel/model/bytes.h"
#include "excel/model/richstring.h"
#include "excel/model/xlfont.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace xls {

// The fields of a FONT payload (BIFF5 and BIFF8): height, option flags, colour index,
// weight, escapement, underline, family, character set, a reserved byte, from byte 14 the
// name. A payload too short for a field is a range error.
class TFontDat {
 public:
  static constexpr std::size_t kFixedSize = 14;
  explicit TFontDat(TBytes& payload) : FData(payload) {}

  std::int32_t GetHeight() const { return UInt16AtOffset(FData, 0); }
  bool GetOptionBit0() const { return (UInt16AtOffset(FData, 2) & 1) != 0; }
  std::uint16_t GetColorIndex() const { return UInt16AtOffset(FData, 4); }
  // The TXlFontStyles bits of the option flags, the weight and the escapement.
  std::int32_t GetStyle() const { return StyleOf(FData); }
  // The style bits (bold, italic, ... subscript) a FONT payload of 10 bytes or more gives.
  static std::int32_t StyleOf(const TBytes& payload);
  // 0 none, 1 single, 2 double, 3 single accounting, 4 double accounting.
  std::int32_t GetUnderline() const;
  std::uint8_t GetFamily() const { return ByteAt(11); }
  std::uint8_t GetCharSet() const { return ByteAt(12); }
  std::uint8_t GetReserved() const { return ByteAt(13); }
  // With a code page (not 0), an 8-bit length and bytes in it; without, a BIFF8 string with
  // an 8-bit count.
  QString GetName(int codePage) const;

  void SetHeight(std::int32_t height) { SetUInt16(0, height); }
  void SetOptionBit0(bool set) { SetUInt16(2, (UInt16AtOffset(FData, 2) & ~1) | (set ? 1 : 0)); }
  void SetColorIndex(std::uint16_t index) { SetUInt16(4, index); }
  // Weight, escapement and the style option bits; option bit 0 is left as it is.
  void SetStyle(std::int32_t style);
  void SetUnderline(std::int32_t underline);
  void SetFamily(std::uint8_t family) { SetByte(11, family); }
  void SetCharSet(std::uint8_t charSet) { SetByte(12, charSet); }
  void SetReserved(std::uint8_t reserved) { SetByte(13, reserved); }
  // The name as a BIFF8 string with an 8-bit count (at most 255 characters) after the fixed
  // part; the payload is cut or grown to hold it.
  void SetName(const QString& name);

 private:
  std::uint8_t ByteAt(std::size_t at) const;
  void SetByte(std::size_t at, std::uint8_t value);
  void SetUInt16(std::size_t at, std::int32_t value);
  TBytes& FData;
};

class TFontRecordList;

class TFontRecord final : public TBaseRecord {
 public:
  static constexpr std::int32_t kRecordId = 0x0031;
  // Every field read through TFontDat; the name decoded with the code page (0: as BIFF8).
  static std::unique_ptr<TFontRecord> CreateFromBiff(std::int32_t recordId, int codePage,
                                                     const TBytes& payload);
  static std::unique_ptr<TFontRecord> CreateFromFont(const TXlFont& font, bool indexed = true);

  TBaseRecord* CloneFor(const TSheetInfo*) const override;
  std::int32_t RecordId() const override { return kRecordId; }
  TXlFont ToXlFont() const;
  // Name (exactly), height, colour, style, underline, family, character set and scheme.
  bool Equals(const TFontRecord& other) const;
  std::int32_t GetHashCode() const;
  // Change the font in place; the list holding it looks its fonts up afresh.
  void SetColor(const TExcelColor& color);
  void SetScheme(std::int32_t scheme);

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
  // The list that holds the font, none before it is added.
  TFontRecordList* Owner = nullptr;
};

class TFontRecordList final : public IRichTextFonts {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  // By list position; "Index out of bounds" outside the list.
  const TFontRecord& GetItem(std::int32_t position) const;
  TFontRecord& GetItem(std::int32_t position);
  // Appends as it stands (a FONT record or a font of the styles part); the BIFF index.
  std::int32_t Add(std::unique_ptr<TFontRecord> font);
  // Replaces the font at a list position ("Index out of bounds" outside the list); the font
  // lookup of AddFont learns of both the font that goes and the one that comes.
  void SetItem(std::int32_t position, std::unique_ptr<TFontRecord> font);
  // Replaces the font of a BIFF index in place; index 4, which BIFF does not have, is ignored.
  void SetFont(std::int32_t biffIndex, const TXlFont& font);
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
  friend class TFontRecord;
  void BuildDictionary();
  void DropDictionary() {
    FDictionary.clear();
    FHasDictionary = false;
  }
  std::vector<std::unique_ptr<TFontRecord>> FItems;
  // Hash of a font to the lowest BIFF index of the fonts with that hash; built on first AddFont.
  std::unordered_multimap<std::int32_t, std::int32_t> FDictionary;
  bool FHasDictionary = false;
};

}  // namespace xls
