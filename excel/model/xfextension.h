#pragma once
// Formatting that a BIFF8 file keeps beside its XF records for the colours older writers
// cannot say: theme colours and tints, RGB colours, gradient fills, the text colour and font
// scheme, and indents beyond 15. An extension names the XF it extends by its file number; it
// holds only while the XF records are those it was written for, which the XF checksum tells.

#include "excel/model/bytes.h"
#include "excel/model/excelcolor.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace xls {

class TExcelGradient;

// The kinds of property an extension sets.
enum TXFExtKind : std::uint16_t {
  xekForeground = 0x0004,  // the fill's pattern colour (the colour of a solid fill)
  xekBackground = 0x0005,  // the fill's background colour
  xekGradient = 0x0006,
  xekTopBorder = 0x0007,
  xekBottomBorder = 0x0008,
  xekLeftBorder = 0x0009,
  xekRightBorder = 0x000A,
  xekDiagonalBorder = 0x000B,
  xekTextColor = 0x000D,
  xekFontScheme = 0x000E,  // 0 none, 1 major, 2 minor
  xekIndent = 0x000F,
};

struct TXFExtProperty {
  TXFExtProperty() = default;
  TXFExtProperty(const TXFExtProperty& other);
  TXFExtProperty& operator=(const TXFExtProperty& other);
  TXFExtProperty(TXFExtProperty&&) noexcept;
  TXFExtProperty& operator=(TXFExtProperty&&) noexcept;
  ~TXFExtProperty();

  std::uint16_t Kind = 0;
  TExcelColor Color;        // the colour kinds
  std::uint16_t Value = 0;  // font scheme, indent
  std::unique_ptr<TExcelGradient> Gradient;
};

struct TXFExtension {
  std::int32_t XFNumber = 0;  // the file number of the XF it extends
  std::vector<TXFExtProperty> Properties;

  // An XFEXT payload: a 12-byte future-record header, 2 reserved bytes, the XF number, 2
  // reserved bytes, the property count, then each property as kind, size (of the whole
  // property) and data. A property cut short, of an unknown kind or with a colour that cannot
  // be (a theme beyond the scheme, an unknown colour type) is left out; a payload too short
  // for its head gives false.
  static bool Parse(const TBytes& payload, TXFExtension& out);
};

// The checksum an XFCRC record announces over the XF payloads: the CRC-32 of polynomial 0xAF
// taken most significant bit first, with no inversion, continued from crc.
std::uint32_t XFChecksum(std::uint32_t crc, const std::uint8_t* data, std::size_t size);
inline std::uint32_t XFChecksum(std::uint32_t crc, const TBytes& data) {
  return XFChecksum(crc, data.data(), data.size());
}

}  // namespace xls
