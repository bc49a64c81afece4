#pragma once
// The number run of a format section: digit placeholders with the decimal point, grouping
// and scaling commas, percent, exponents and fractions, rendered from the value's decimal
// digits.

#include "excel/model/formatsectionstate.h"

namespace xls {

// Reads and renders the run from the section's position to its end. False (the position
// unchanged) when the rest of the section holds no digit placeholder.
bool TryNumberRun(TSectionState& state);

}  // namespace xls
