#pragma once
// Cell and style formats (XF records) as the workbook keeps them, the canonical border and fill
// lists they point into, the named styles, and the map that turns the XF numbers of a BIFF file
// into positions of the cell-XF and style-XF lists.

#include "excel/model/baserecord.h"
#include "excel/model/xlborders.h"
#include "excel/model/xlfill.h"
#include "excel/model/xlformat.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace xls {

class TFontRecordList;
class TFormatRecordList;
class TWorkbookGlobals;
struct TXFExtension;

// Border sets, each kept once: adding gives the position of an equal entry or appends.
class TBorderList {
 public:
  std::int32_t Add(const TXlBorders& borders);
  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  // Outside the list: the empty border set.
  TXlBorders GetItem(std::int32_t position) const;
  void Clear();

 private:
  std::vector<TXlBorders> FItems;
  std::unordered_multimap<std::int32_t, std::int32_t> FByHash;
};

// Fills, each kept once. The first two entries of every workbook are the patterns 1 (none)
// and 18 (the grey 12.5 % hatch), as Excel's own files begin.
class TPatternList {
 public:
  // Adapter error 86 for a gradient pattern without a gradient.
  std::int32_t Add(const TXlFillPattern& fill);
  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  TXlFillPattern GetItem(std::int32_t position) const;
  void EnsureStandardEntries();
  void Clear();

 private:
  std::vector<TXlFillPattern> FItems;
  std::unordered_multimap<std::int32_t, std::int32_t> FByHash;
};

// The named styles: each name points at a style-XF position.
class TStyleRecordList {
 public:
  struct TStyle {
    QString Name;
    std::int32_t StyleXF = 0;
    std::int32_t BuiltInId = -1;  // -1 for a user style
    std::int32_t Level = -1;
    bool Hidden = false;
    bool CustomBuiltIn = false;
    QStringList Preserved;
  };
  // -1 when no style has the name (an empty name or one of 256 characters or more finds none).
  std::int32_t StyleXFOfName(const QString& name) const;
  // The name of the last style pointing at the position; empty when none.
  QString NameOfStyleXF(std::int32_t styleXF) const;
  bool Contains(const QString& name) const { return StyleXFOfName(name) >= 0; }
  // Re-points an existing name or adds one; core errors 155 and 156 for an empty or too long name.
  void SetStyle(const QString& name, std::int32_t styleXF);
  void Add(TStyle style);
  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  const TStyle& GetItem(std::int32_t position) const;
  void Clear() { FItems.clear(); }

 private:
  std::vector<TStyle> FItems;
};

// The name of built-in style number n ("Normal", "Comma", ... "RowLevel_1" with a level).
QString BuiltInStyleName(std::int32_t number, std::int32_t level = 0);
// The number of a built-in style name (trimmed, ASCII case ignored), -1 for none.
std::int32_t BuiltInStyleNumber(const QString& name, std::int32_t& level);
// The format of built-in style number n as a new workbook gets it: the default format, with the
// built-in number format of the Comma, Currency and Percent styles.
TXlFormat BuiltInStyleFormat(std::int32_t number);

class TXFRecord final : public TBaseRecord {
 public:
  static constexpr std::int32_t kRecordId = 0x00E0;
  // The parent of a style XF.
  static constexpr std::int32_t kNoParent = 4095;

  TXFRecord();
  // fontIndex is a BIFF font index; borderId and fillId are positions in the border and pattern
  // lists. For a style XF the parent becomes 4095 and the quote prefix false.
  static std::unique_ptr<TXFRecord> CreateFromXlsx(
      std::int32_t fontIndex, const TLinkedStyle& linkFlags, bool pivotButton, std::uint8_t indent,
      std::uint8_t readingOrder, std::uint8_t rotation, bool quotePrefix, bool shrink, bool wrap, bool hidden,
      bool locked, std::int32_t verticalAlignment, std::int32_t horizontalAlignment, std::int32_t parentXfId,
      bool isStyle, std::int32_t borderId, std::int32_t fillId, std::int32_t numFmtId);
  // The XF of a complete format: font, number format, border and fill found or added in the
  // workbook's lists.
  static std::unique_ptr<TXFRecord> CreateFromFormat(const TXlFormat& format, bool createMissingStyles,
                                                     bool replaceFont0, TWorkbookGlobals& globals);

  TBaseRecord* CloneFor(const TSheetInfo*) const override { return new TXFRecord(*this); }
  std::int32_t RecordId() const override { return kRecordId; }
  // FontIndex as a list position: minus 1 from 4 on; outside the list 0.
  std::int32_t ActualFontIndex(const TFontRecordList& fonts) const;
  TXlFormat GetFormat(const TStyleRecordList& styles, const TFontRecordList& fonts,
                      const TPatternList& patterns, const TBorderList& borders,
                      const TFormatRecordList& formats) const;
  // The cell's text is not laid out as a plain left-to-right line: the given horizontal
  // alignment, wrapped text, a fill or centred-across-selection alignment (5, 7), a justified
  // or distributed vertical alignment (3, 4), or stacked letters (rotation 255).
  bool HasSpecialLayout(std::int32_t alignment) const {
    return HorizontalAlignment == alignment || WrapText || HorizontalAlignment == 5 || HorizontalAlignment == 7 ||
           VerticalAlignment == 3 || VerticalAlignment == 4 || Rotation == 255;
  }
  bool Equals(const TXFRecord& other) const;
  std::int32_t GetHashCode() const;
  void AddFutureStorage(const QString& element) { FutureStorage.push_back(element); }

  std::int32_t FontIndex = 0;
  std::int32_t BorderIndex = 0;
  std::int32_t FillIndex = 0;
  std::int32_t FormatIndex = 0;
  bool QuotePrefix = false;
  bool Reserved = false;
  bool PivotButton = false;
  TLinkedStyle LinkFlags;
  bool IsStyle = false;
  std::int32_t Parent = 0;
  mutable std::int32_t HashCache = 0;
  std::int32_t HorizontalAlignment = 0;
  std::int32_t VerticalAlignment = 2;
  std::uint8_t Rotation = 0;
  bool WrapText = false;
  std::uint8_t Indent = 0;
  bool JustifyLast = false;
  bool ShrinkToFit = false;
  std::uint8_t ReadingOrder = 0;
  bool Locked = true;
  bool Hidden = false;
  // Child elements of an XLSX xf that no reader uses, kept for writing.
  QStringList FutureStorage;
};

class TXFRecordList {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  // "Index out of bounds" outside the list.
  const TXFRecord& GetItem(std::int32_t position) const;
  TXFRecord& GetItem(std::int32_t position);
  std::int32_t Add(std::unique_ptr<TXFRecord> xf);
  // Replaces the XF at a position (the cache follows).
  void SetItem(std::int32_t position, std::unique_ptr<TXFRecord> xf);
  void Clear();
  // The position of an equal XF, -1 when none.
  std::int32_t IndexOf(const TXFRecord& xf) const;
  // An empty list gets one XF made from the default cell format, whose font becomes font 0.
  void EnsureDefaultXF(TWorkbookGlobals& globals);
  // The style list gets "Normal" for style XF 0 when no style has that name.
  static void EnsureNormalStyle(TStyleRecordList& styles);
  // Moves every XF of source (the cell XFs of a workbook read from a Pocket Excel file) to the
  // end of this list, translated for the target workbook: a font index f above 0 becomes the
  // BIFF index of font position fontOffset + f (the source's fonts from 1 on are appended
  // after the target's font fontOffset; the source's font 0 replaces the target's), the
  // number format is found or added in the target by its text, and border and fill are
  // re-added to the target's lists. The source list is left empty.
  void MergePocketExcelXFs(TXFRecordList& source, std::int32_t fontOffset, const TWorkbookGlobals& sourceGlobals,
                           TWorkbookGlobals& targetGlobals);
  // Sets what an extension gives on the XF at a position: the fill's colours or gradient and the
  // border colours (found or added in the globals' lists), the text colour and font scheme (a
  // font found or added), the indent. The XF is re-filed at its position.
  void ApplyExtension(std::int32_t position, const TXFExtension& extension, TWorkbookGlobals& globals);

 private:
  std::vector<std::unique_ptr<TXFRecord>> FItems;
  std::unordered_multimap<std::int32_t, std::int32_t> FCache;
};

// While a BIFF file is read: which list each XF record went into, by file XF number.
class TBiff8XFMap {
 public:
  TBiff8XFMap(TXFRecordList& styleXFs, TXFRecordList& cellXFs) : FStyleXFs(styleXFs), FCellXFs(cellXFs) {}
  // Appends to the style list or the cell list by the record's style flag.
  void AddXF(std::unique_ptr<TXFRecord> xf);
  // The cell-list position; 0 for 0, a negative number, a number outside the map and a style XF.
  std::int32_t CellXFIndex(std::int32_t fileXF) const;
  // The style-list position; 0 outside the map and for a cell XF.
  std::int32_t StyleXFIndex(std::int32_t fileXF) const;
  std::int32_t MapXF(std::int32_t fileXF, bool& isStyle) const;
  std::int32_t TotalXFCount() const { return static_cast<std::int32_t>(FPositions.size()); }
  // Applies each extension, in order, to the XF its file number names; a number outside the
  // map is passed over.
  void ApplyXFExtensions(const std::vector<TXFExtension>& extensions, TWorkbookGlobals& globals);

 private:
  struct TBiff8XFPos {
    std::int32_t Target;
    bool IsStyle;
  };
  TXFRecordList& FStyleXFs;
  TXFRecordList& FCellXFs;
  std::vector<TBiff8XFPos> FPositions;
};

}  // namespace xls
