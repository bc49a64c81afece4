#pragma once
// The number formats that nearly every statement cell carries (General, "0", "0.00", "#,##0"
// and "#,##0.00"), recognised once per format and written straight into a buffer: the same
// text the section renderer gives, without reading the format again for each cell and
// without building a string per cell.

#include "platform/formatsettings.h"

#include <QString>

namespace xls {

class TQuickNumberFormat {
 public:
  // Room a buffer needs for any text Render writes.
  static constexpr int kMaxChars = 64;

  // The quick form of a whole format text; one that knows none renders nothing.
  static TQuickNumberFormat For(const QString& format);

  bool Known() const { return FKind != TKind::None; }
  // Writes the text of a number that is not 0 (a sheet may hide zeros) and gives its length,
  // or 0 when the value is one this form leaves to the full renderer (not finite, too large,
  // or within rounding reach of a half at the last shown digit).
  int Render(double x, const TFormatSettings& settings, char16_t* out) const;

 private:
  enum class TKind { None, General, Fixed };
  TKind FKind = TKind::None;
  int FDecimals = 0;
  bool FGrouped = false;
};

}  // namespace xls
