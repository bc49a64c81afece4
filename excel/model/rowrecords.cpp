#include "excel/model/rowrecords.h"

#include "excel/model/lists.h"

#include <algorithm>

namespace xls {

std::unique_ptr<TRowRecord> TRowRecord::CreateFromValues(std::int32_t xf, std::int32_t height, bool hidden,
                                                         bool collapsed, bool customHeight, bool hasXF,
                                                         std::int32_t outlineLevel, bool thickTop,
                                                         bool thickBottom, bool phonetic) {
  return std::make_unique<TRowRecord>(FromValues(xf, height, hidden, collapsed, customHeight, hasXF,
                                                 outlineLevel, thickTop, thickBottom, phonetic));
}

TRowRecord TRowRecord::FromValues(std::int32_t xf, std::int32_t height, bool hidden, bool collapsed,
                                  bool customHeight, bool hasXF, std::int32_t outlineLevel, bool thickTop,
                                  bool thickBottom, bool phonetic) {
  TRowRecord row;
  TRowRecord* r = &row;
  r->XF = (hasXF && xf >= 0 && xf <= 65535) ? xf : 0;
  r->Height = static_cast<std::uint16_t>(std::clamp(height, 0, kMaxHeight));
  std::uint8_t options = static_cast<std::uint8_t>(outlineLevel & 7);
  if (collapsed) options |= 0x10;
  if (hidden) options |= 0x20;
  if (customHeight) options |= 0x40;
  if (hasXF) options |= 0x80;
  r->Options = options;
  r->Flags = static_cast<std::uint8_t>((thickTop ? 1 : 0) | (thickBottom ? 2 : 0) | (phonetic ? 4 : 0));
  return row;
}

std::unique_ptr<TRowRecord> TRowRecord::CreateForRow(std::int32_t height) {
  return std::make_unique<TRowRecord>(ForRow(height));
}

TRowRecord TRowRecord::ForRow(std::int32_t height) {
  TRowRecord row;
  row.Height = static_cast<std::uint16_t>(std::clamp(height, 0, kMaxHeight));
  return row;
}

bool TRowRecord::DiffersFromDefault(std::int32_t defaultHeight, bool hiddenByDefault) const {
  if ((Options & ~0x20) != 0) return true;
  if (GetHidden() != hiddenByDefault) return true;
  return Height != defaultHeight;
}

TColInfo::TColInfo(std::int32_t first, std::int32_t last, std::int32_t width, std::int32_t xf,
                   std::int32_t options, bool automaticWidth)
    : FirstColumn(first),
      LastColumn(last),
      Width(width),
      XF(xf),
      Options(automaticWidth ? options : (options | 2)) {}

std::int32_t TRleList::Locate(std::int32_t column, bool& covering) const {
  covering = false;
  auto it = std::upper_bound(FItems.begin(), FItems.end(), column,
                             [](std::int32_t c, const TColInfo& item) { return c < item.FirstColumn; });
  const auto index = static_cast<std::int32_t>(it - FItems.begin()) - 1;
  if (index >= 0 && FItems[static_cast<std::size_t>(index)].LastColumn >= column) covering = true;
  return index;
}

const TColInfo* TRleList::ItemAt(std::int32_t column) const {
  if (column < 0 || column > FMaximum) return nullptr;
  bool covering = false;
  const std::int32_t i = Locate(column, covering);
  return covering ? &FItems[static_cast<std::size_t>(i)] : nullptr;
}

void TRleList::MergeItem(const TColInfo& item) {
  TColInfo n = item;
  n.FirstColumn = std::max(n.FirstColumn, 0);
  n.LastColumn = std::min(n.LastColumn, FMaximum);
  if (n.LastColumn < n.FirstColumn) return;
  const std::int32_t f = n.FirstColumn;
  const std::int32_t l = n.LastColumn;

  // Cut F..L out of every block it overlaps, then insert the new block and join equal
  // neighbours.
  std::vector<TColInfo> result;
  result.reserve(FItems.size() + 2);
  for (const TColInfo& c : FItems) {
    if (c.LastColumn < f || c.FirstColumn > l) {
      result.push_back(c);
      continue;
    }
    if (c.FirstColumn < f) {
      TColInfo left = c;
      left.LastColumn = f - 1;
      result.push_back(left);
    }
    if (c.LastColumn > l) {
      TColInfo right = c;
      right.FirstColumn = l + 1;
      result.push_back(right);
    }
  }
  auto at = std::upper_bound(result.begin(), result.end(), f,
                             [](std::int32_t c, const TColInfo& x) { return c < x.FirstColumn; });
  at = result.insert(at, n);
  std::size_t i = static_cast<std::size_t>(at - result.begin());
  if (i + 1 < result.size() && result[i + 1].FirstColumn == result[i].LastColumn + 1 &&
      result[i + 1].SameFormat(result[i])) {
    result[i].LastColumn = result[i + 1].LastColumn;
    result.erase(result.begin() + static_cast<long>(i) + 1);
  }
  if (i > 0 && result[i - 1].LastColumn + 1 == result[i].FirstColumn && result[i - 1].SameFormat(result[i])) {
    result[i - 1].LastColumn = result[i].LastColumn;
    result.erase(result.begin() + static_cast<long>(i));
  }
  FItems = std::move(result);
}

std::unique_ptr<TWindow1Record> TWindow1Record::CreateDefault() {
  auto r = std::make_unique<TWindow1Record>();
  r->Payload = {0x00, 0x00, 0x00, 0x00, 0xF9, 0x51, 0x47, 0x31, 0x38,
                0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x58, 0x02};
  return r;
}

std::unique_ptr<TWindow1Record> TWindow1Record::CreateFromBiff(const TBytes& payload) {
  auto r = CreateDefault();
  std::copy_n(payload.begin(), std::min<std::size_t>(payload.size(), r->Payload.size()), r->Payload.begin());
  return r;
}

void TWindow1Record::SetWord(int offset, std::int32_t value) {
  Payload[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value & 0xFF);
  Payload[static_cast<std::size_t>(offset) + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void TWindow1Record::SetActiveSheet(std::int32_t sheet) {
  SetWord(10, sheet);
  SetWord(12, 0);
  SetWord(14, 1);
}

TExcelFileFormat TBOFRecord::GetExcelVersion() const {
  const std::int32_t saved = Payload.size() > 13 ? Payload[13] : 0;
  const std::int32_t build = Payload.size() >= 6 ? UInt16AtOffset(Payload, 4) : 0;
  switch (saved) {
    case 0:
    case 1:
    case 2:
    case 3:
      return v2003;
    case 4:
      return v2007;
    case 6:
      return v2010;
    case 7:
      return v2013;
    case 8:
      return build <= 16729 ? v2016 : v2019;
    default:
      return v2019;
  }
}

namespace {

// The BOF every built one starts from: BIFF8 workbook globals, build 8106 of 1997, history
// flags 0x000100C9, lowest BIFF version 6, saved by the 2007 generation.
constexpr std::uint8_t kBofTemplate[16] = {0x00, 0x06, 0x05, 0x00, 0xAA, 0x1F, 0xCD, 0x07,
                                           0xC9, 0x00, 0x01, 0x00, 0x06, 0x04, 0x00, 0x00};

// The build from which the later generations set their history flags differently.
constexpr std::int32_t kBuildOfLaterFlags = 14420;

std::unique_ptr<TBOFRecord> TemplateBof(std::int32_t substreamType) {
  TBytes p(std::begin(kBofTemplate), std::end(kBofTemplate));
  p[2] = static_cast<std::uint8_t>(substreamType & 0xFF);
  p[3] = static_cast<std::uint8_t>((substreamType >> 8) & 0xFF);
  return std::make_unique<TBOFRecord>(std::move(p));
}

}  // namespace

std::unique_ptr<TBOFRecord> CreateBiff8BofRecord(std::int32_t kind, std::int32_t build) {
  auto bof = TemplateBof(0x0005);
  TBytes& p = bof->Payload;
  if (build > 0) {
    p[4] = static_cast<std::uint8_t>(build & 0xFF);
    p[5] = static_cast<std::uint8_t>((build >> 8) & 0xFF);
  }
  if (kind == 5) {
    p[13] = 6;
  } else if (kind > 5 && build < kBuildOfLaterFlags) {
    p[13] = 7;
    p[10] = 1;
    p[9] |= 0xC0;
  } else if (kind > 5) {
    p[13] = 8;
    p[10] = 2;
    p[9] &= 0x3F;
  }
  return bof;
}

std::unique_ptr<TBOFRecord> CreateSheetBofRecord(std::int32_t sheetKind) {
  switch (sheetKind) {
    case 0:
    case 2:
      return TemplateBof(0x0010);
    case 1:
      return TemplateBof(0x0020);
    case 3:
      return TemplateBof(0x0040);
    default:
      return TemplateBof(0x0005);
  }
}

std::unique_ptr<TBOFRecord> CreateWorksheetBofRecord() { return TemplateBof(0x0010); }

std::unique_ptr<TBOFRecord> ConvertBiff5BofRecord(const TBytes& payload) {
  return TemplateBof(payload.size() >= 4 ? UInt16AtOffset(payload, 2) : 0x0005);
}

}  // namespace xls
