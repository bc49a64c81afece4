#pragma once
// The records a sheet and the workbook window hold: ROW (height, hidden flag, row format),
// column blocks in a run-length list, DEFAULTROWHEIGHT, WINDOW1 (the active sheet), and the
// BOF and EOF records that open and close each section.

#include "excel/model/baserecord.h"
#include "excel/model/bytes.h"
#include "excel/model/excelversion.h"

#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace xls {

class TRowRecord final : public TBaseRowColRecord {
 public:
  static constexpr std::int32_t kRecordId = 0x0208;
  static constexpr std::int32_t kMaxHeight = 8192;  // twips

  TRowRecord() = default;
  // The XF is kept only with has-XF and inside 0..65535; the height is clamped to 0..8192.
  static std::unique_ptr<TRowRecord> CreateFromValues(std::int32_t xf, std::int32_t height, bool hidden,
                                                      bool collapsed, bool customHeight, bool hasXF,
                                                      std::int32_t outlineLevel, bool thickTop,
                                                      bool thickBottom, bool phonetic);
  static std::unique_ptr<TRowRecord> CreateForRow(std::int32_t height);
  // The same records by value, for loaders that hand them to the cell storage directly.
  static TRowRecord FromValues(std::int32_t xf, std::int32_t height, bool hidden, bool collapsed,
                               bool customHeight, bool hasXF, std::int32_t outlineLevel, bool thickTop,
                               bool thickBottom, bool phonetic);
  static TRowRecord ForRow(std::int32_t height);

  TBaseRecord* CloneFor(const TSheetInfo*) const override { return new TRowRecord(*this); }
  std::int32_t RecordId() const override { return kRecordId; }

  bool GetHidden() const { return (Options & 0x20) != 0; }
  void SetHidden(bool hidden) { Options = hidden ? (Options | 0x20) : (Options & ~0x20); }
  std::int32_t OutlineLevel() const { return Options & 7; }
  bool Collapsed() const { return (Options & 0x10) != 0; }
  bool CustomHeight() const { return (Options & 0x40) != 0; }
  bool HasXF() const { return (Options & 0x80) != 0; }
  std::int32_t GetXF() const { return HasXF() ? XF : 0; }
  // Any option but the hidden bit, a hidden bit unlike hiddenByDefault, or another height.
  bool DiffersFromDefault(std::int32_t defaultHeight, bool hiddenByDefault) const;

  std::int32_t XF = 0;
  std::uint8_t Options = 0;  // bits 0-2 outline level, 4 collapsed, 5 hidden, 6 custom height, 7 has XF
  std::uint16_t Height = 255;
  std::uint16_t Reserved2 = 0;
  std::uint8_t Flags = 0;  // bit 0 thick top, bit 1 thick bottom, bit 2 phonetic
};

// One block of columns with the same width, XF and options.
class TColInfo {
 public:
  // Without automaticWidth the width counts as set by the user (option bit 1).
  TColInfo(std::int32_t first, std::int32_t last, std::int32_t width, std::int32_t xf, std::int32_t options,
           bool automaticWidth);
  // Width, XF and options; the columns do not count.
  bool SameFormat(const TColInfo& other) const {
    return Width == other.Width && XF == other.XF && Options == other.Options;
  }
  bool IsHidden() const { return (Options & 1) != 0; }
  bool HasStandardWidth() const { return (Options & 2) == 0 && Width == 2340; }
  // The outline level, 0 to 7, in option bits 8 to 10.
  std::int32_t OutlineLevel() const { return (Options >> 8) & 7; }
  void SetOutlineLevel(std::int32_t level) { Options = (Options & ~0x0700) | ((level & 7) << 8); }

  std::int32_t FirstColumn;
  std::int32_t LastColumn;
  std::int32_t Width;  // 1/256 of a character
  std::int32_t XF;
  std::int32_t Options;  // bit 0 hidden, bit 1 user width, bits 8-10 outline level
};

// Column blocks sorted by first column, never overlapping; a new block cuts what it covers out
// of others and joins equal neighbours.
class TRleList {
 public:
  explicit TRleList(std::int32_t maximum) : FMaximum(maximum) {}
  // The block covering column, null when none.
  const TColInfo* ItemAt(std::int32_t column) const;
  void MergeItem(const TColInfo& item);
  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  const TColInfo& GetItem(std::int32_t index) const { return FItems.at(static_cast<std::size_t>(index)); }
  void Clear() { FItems.clear(); }
  std::int32_t Maximum() const { return FMaximum; }

 private:
  // The index of the block covering column, or (covering false) of the last block before it, -1.
  std::int32_t Locate(std::int32_t column, bool& covering) const;
  std::int32_t FMaximum;
  std::vector<TColInfo> FItems;
};

// The outline gutters (GUTS): row and column gutter widths, then the outline levels of rows
// and columns.
struct TGutsRecord {
  std::int32_t Values[4] = {0, 0, 0, 0};
};

struct TDefaultRowHeightRecord {
  std::int32_t Height = 255;  // twips
  std::int32_t Options = 0;   // bit 1: rows hidden by default
};

class TWindow1Record final : public TBaseRecord {
 public:
  static constexpr std::int32_t kRecordId = 0x003D;
  // Position 0, 0; 20985 by 12615; flags 0x38; sheet 0 active; one selected; tab ratio 600.
  static std::unique_ptr<TWindow1Record> CreateDefault();
  // A payload shorter than the record's 18 bytes reads its missing fields as the defaults.
  static std::unique_ptr<TWindow1Record> CreateFromBiff(const TBytes& payload);

  TBaseRecord* CloneFor(const TSheetInfo*) const override { return new TWindow1Record(*this); }
  std::int32_t RecordId() const override { return kRecordId; }

  std::int32_t ActiveSheet() const { return Word(10); }
  // Also makes the first tab visible and one sheet selected.
  void SetActiveSheet(std::int32_t sheet);
  std::int32_t FirstVisibleTab() const { return Word(12); }
  void SetFirstVisibleTab(std::int32_t tab) { SetWord(12, tab); }
  std::int32_t Options() const { return Word(8); }
  void SetOptions(std::int32_t options) { SetWord(8, options); }
  void SetPosition(std::int32_t x, std::int32_t y) { SetWord(0, x), SetWord(2, y); }
  void SetSize(std::int32_t width, std::int32_t height) { SetWord(4, width), SetWord(6, height); }
  void SetTabRatio(std::int32_t ratio) { SetWord(16, ratio); }

  TBytes Payload;
  QStringList FutureStorage;

 private:
  std::int32_t Word(int offset) const { return UInt16AtOffset(Payload, offset); }
  void SetWord(int offset, std::int32_t value);
};

// A section's BOF record: version and substream type (5 globals, 0x10 worksheet, 0x20 chart,
// 0x40 macro sheet), kept with the payload as read.
class TBOFRecord final : public TBaseRecord {
 public:
  static constexpr std::int32_t kRecordId = 0x0809;
  explicit TBOFRecord(TBytes payload) : Payload(std::move(payload)) {}
  TBaseRecord* CloneFor(const TSheetInfo*) const override { return new TBOFRecord(Payload); }
  std::int32_t RecordId() const override { return kRecordId; }
  std::int32_t Version() const { return Payload.size() >= 2 ? UInt16AtOffset(Payload, 0) : 0; }
  std::int32_t GetSubstreamType() const { return Payload.size() >= 4 ? UInt16AtOffset(Payload, 2) : 0; }
  // The generation of the application that saved the file, from its version byte (and, for
  // version 8, the build number).
  TExcelFileFormat GetExcelVersion() const;

  TBytes Payload;
};
// The workbook-globals BOF of a workbook whose file had none, for the generation kind of the
// application (4 the 2007 one as the template stands, 5 the 2010 one, above 5 later ones, whose
// history flags depend on the build); a build above 0 replaces the template's.
std::unique_ptr<TBOFRecord> CreateBiff8BofRecord(std::int32_t kind, std::int32_t build = -1);
// The BOF of a sheet that had none, by its kind (0 worksheet, 1 chart, 2 dialog, 3 macro sheet;
// a dialog sheet has a worksheet's).
std::unique_ptr<TBOFRecord> CreateSheetBofRecord(std::int32_t sheetKind);
std::unique_ptr<TBOFRecord> CreateWorksheetBofRecord();
// The BIFF8 BOF that stands for a BOF of an older version: the template, of the same substream
// type.
std::unique_ptr<TBOFRecord> ConvertBiff5BofRecord(const TBytes& payload);

class TEOFRecord final : public TBaseRecord {
 public:
  static constexpr std::int32_t kRecordId = 0x000A;
  TBaseRecord* CloneFor(const TSheetInfo*) const override { return new TEOFRecord(); }
  std::int32_t RecordId() const override { return kRecordId; }
};

}  // namespace xls
