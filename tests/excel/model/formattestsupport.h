#pragma once
// Shared set-up of the number-format tests.

#include "excel/model/engineformatsettings.h"
#include "excel/model/numberformat.h"
#include "platform/formatsettings.h"

#include <cstdint>

namespace xls::testing {

// The engine's fixed settings as the process settings: "." decimal, "," thousands, "/" and
// ":" separators, "AM" and "PM", English names.
class FixedSettingsScope {
 public:
  FixedSettingsScope() { FormatSettings() = CopyFixedFormatSettings(); }

 private:
  FormatSettingsScope restore_;
};

// A workbook whose palette colour n is 0xFF0000nn.
class TestWorkbook : public TFormatWorkbook {
 public:
  bool Dates1904 = false;
  bool HideZeros = false;
  bool GetDates1904() const override { return Dates1904; }
  bool HidesZeroValues() const override { return HideZeros; }
  bool PaletteColor(int index, std::uint32_t& argb) const override {
    argb = 0xFF000000u | std::uint32_t(index);
    return true;
  }
};

}  // namespace xls::testing
