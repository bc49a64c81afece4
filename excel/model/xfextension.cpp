#include "excel/model/xfextension.h"

#include "excel/model/xlfill.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace xls {

TXFExtProperty::TXFExtProperty(const TXFExtProperty& other)
    : Kind(other.Kind), Color(other.Color), Value(other.Value),
      Gradient(other.Gradient ? other.Gradient->Clone() : nullptr) {}

TXFExtProperty& TXFExtProperty::operator=(const TXFExtProperty& other) {
  if (this != &other) {
    Kind = other.Kind;
    Color = other.Color;
    Value = other.Value;
    Gradient = other.Gradient ? other.Gradient->Clone() : nullptr;
  }
  return *this;
}

TXFExtProperty::TXFExtProperty(TXFExtProperty&&) noexcept = default;
TXFExtProperty& TXFExtProperty::operator=(TXFExtProperty&&) noexcept = default;
TXFExtProperty::~TXFExtProperty() = default;

namespace {

constexpr std::size_t kHeadSize = 20;
constexpr std::size_t kFullColorSize = 16;
constexpr std::size_t kGradientHeadSize = 48;  // the geometry and the stop count
constexpr std::size_t kGradientStopSize = 22;
// An extension names one of at most 4,050 XFs and sets each kind once; more properties than
// kinds only repeat.
constexpr std::uint16_t kMaxProperties = 64;

// A colour of the kinds the extensions use: 0 automatic, 1 a palette index, 2 red, green and
// blue bytes, 3 a theme colour. False for a colour that is not set or cannot be.
bool ColorOf(std::uint16_t type, std::uint32_t value, double tint, TExcelColor& out) {
  if (!std::isfinite(tint)) return false;
  tint = std::clamp(tint, -1.0, 1.0);
  switch (type) {
    case 0:
      out = TExcelColor::Automatic();
      return true;
    case 1: {
      const auto index = static_cast<std::uint16_t>(value);
      out = index >= 8 && index <= 63 && tint != 0 ? TExcelColor::FromIndex(index - 7, tint)
                                                   : TExcelColor::FromBiffColorIndex(index);
      return true;
    }
    case 2:
      out = TExcelColor::FromRgb(static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value >> 16), tint);
      return true;
    case 3:
      if (value > 11) return false;
      out = TExcelColor::FromTheme(static_cast<TThemeColor>(value), tint);
      return true;
    default:
      return false;
  }
}

bool FullColor(const TBytes& payload, std::size_t at, TExcelColor& out) {
  const auto tint = static_cast<std::int16_t>(UInt16AtOffset(payload, static_cast<std::int64_t>(at) + 2));
  return ColorOf(UInt16AtOffset(payload, static_cast<std::int64_t>(at)),
                 UInt32AtOffset(payload, static_cast<std::int64_t>(at) + 4), tint / 32767.0, out);
}

// type (0 linear, 1 path), the angle, the four edges of a path, the stop count, then per stop
// its colour type and value, position and tint.
std::unique_ptr<TExcelGradient> Gradient(const TBytes& payload, std::size_t at, std::size_t size) {
  if (size < kGradientHeadSize) return nullptr;
  const auto offset = static_cast<std::int64_t>(at);
  std::unique_ptr<TExcelGradient> gradient;
  const std::uint32_t type = UInt32AtOffset(payload, offset);
  if (type == 0) {
    auto linear = std::make_unique<TExcelLinearGradient>();
    linear->RotationAngle = DoubleAtOffset(payload, offset + 4);
    gradient = std::move(linear);
  } else if (type == 1) {
    auto path = std::make_unique<TExcelRectangularGradient>();
    path->Left = DoubleAtOffset(payload, offset + 12);
    path->Right = DoubleAtOffset(payload, offset + 20);
    path->Top = DoubleAtOffset(payload, offset + 28);
    path->Bottom = DoubleAtOffset(payload, offset + 36);
    gradient = std::move(path);
  } else {
    return nullptr;
  }
  const std::uint32_t declared = UInt32AtOffset(payload, offset + 44);
  const std::size_t fits = (size - kGradientHeadSize) / kGradientStopSize;
  std::vector<TGradientStop> stops;
  for (std::size_t i = 0; i < std::min<std::size_t>(declared, fits); ++i) {
    const std::int64_t stop = offset + static_cast<std::int64_t>(kGradientHeadSize + i * kGradientStopSize);
    const double position = DoubleAtOffset(payload, stop + 6);
    TExcelColor color;
    if (!std::isfinite(position) ||
        !ColorOf(UInt16AtOffset(payload, stop), UInt32AtOffset(payload, stop + 2), DoubleAtOffset(payload, stop + 14),
                 color))
      continue;
    stops.push_back(TGradientStop::Create(color, std::clamp(position, 0.0, 1.0)));
  }
  gradient->SetStops(std::move(stops));
  return gradient;
}

}  // namespace

bool TXFExtension::Parse(const TBytes& payload, TXFExtension& out) {
  out = TXFExtension{};
  if (payload.size() < kHeadSize) return false;
  out.XFNumber = UInt16AtOffset(payload, 14);
  const std::uint16_t count = std::min(UInt16AtOffset(payload, 18), kMaxProperties);
  std::size_t at = kHeadSize;
  for (std::uint16_t i = 0; i < count && at + 4 <= payload.size(); ++i) {
    const std::uint16_t kind = UInt16AtOffset(payload, static_cast<std::int64_t>(at));
    const std::size_t size = UInt16AtOffset(payload, static_cast<std::int64_t>(at) + 2);
    if (size < 4 || at + size > payload.size()) break;
    const std::size_t data = at + 4;
    const std::size_t dataSize = size - 4;
    TXFExtProperty property;
    property.Kind = kind;
    bool keep = false;
    switch (kind) {
      case xekForeground:
      case xekBackground:
      case xekTopBorder:
      case xekBottomBorder:
      case xekLeftBorder:
      case xekRightBorder:
      case xekDiagonalBorder:
      case xekTextColor:
        keep = dataSize >= kFullColorSize && FullColor(payload, data, property.Color);
        break;
      case xekGradient:
        property.Gradient = Gradient(payload, data, dataSize);
        keep = property.Gradient != nullptr;
        break;
      case xekFontScheme:
      case xekIndent:
        // Excel writes the font scheme as one byte.
        keep = dataSize >= 1;
        if (keep)
          property.Value = dataSize >= 2 ? UInt16AtOffset(payload, static_cast<std::int64_t>(data)) : payload[data];
        break;
      default:
        break;
    }
    if (keep) out.Properties.push_back(std::move(property));
    at += size;
  }
  return true;
}

namespace {

std::array<std::uint32_t, 256> MakeChecksumTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t index = 0; index < 256; ++index) {
    std::uint32_t value = index << 24;
    for (int bit = 0; bit < 8; ++bit) value = (value & 0x80000000u) ? (value << 1) ^ 0xAFu : value << 1;
    table[index] = value;
  }
  return table;
}

}  // namespace

std::uint32_t XFChecksum(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = MakeChecksumTable();
  for (std::size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
  return crc;
}

}  // namespace xls
