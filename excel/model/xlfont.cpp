/*
 * Builds fonts through one factory that fills every field and compares them field by field, so a
 * field added to the struct must also go into Create and Equals.
 */
#include "excel/model/xlfont.h"

namespace xls {

TXlFont TXlFont::Create(const QString& name, std::int32_t height, const TExcelColor& color,
                        TXlFontStyles style, TXlUnderline underline, std::uint8_t family,
                        std::uint8_t charSet, TFontScheme scheme) {
  TXlFont f;
  f.Name = name;
  f.Height = height;
  f.Color = color;
  f.Style = style;
  f.Underline = underline;
  f.Family = family;
  f.CharSet = charSet;
  f.Scheme = scheme;
  return f;
}

TXlFont TXlFont::InitDefault() {
  return Create(QStringLiteral("Arial"), 200, TExcelColor::FromAutomatic(8), 0, 0, 0, 0, 0);
}

// Height -1 differs from the struct's own initial 0, so Equals tells this font from a
// default-constructed one.
TXlFont TXlFont::InitEmpty() { return Create(QString(), -1, TExcelColor::Automatic(), 0, 0, 0, 0, 0); }

bool TXlFont::Equals(const TXlFont& other) const {
  return Name == other.Name && Height == other.Height && Color.Equals(other.Color) && Style == other.Style &&
         Underline == other.Underline && Family == other.Family && CharSet == other.CharSet &&
         Scheme == other.Scheme;
}

}  // namespace xls
