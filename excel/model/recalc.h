#pragma once
// Recalculation of a workbook's formulas: the values and formulas of every sheet are handed to
// the calculation engine (libixion), which parses them and orders them by their dependencies;
// each formula is evaluated in that order (engine/formulaeval.h) and its result stored in its formula
// cell as the cell's result.

#include <cstdint>

namespace xls {

class TWorkbook;

// What one recalculation did, for the callers that report it.
struct TRecalcCounts {
  std::int32_t Evaluated = 0;  // results computed and stored
  std::int32_t Kept = 0;       // formulas that cannot be evaluated: their saved results stay
};

// Evaluates every formula of every sheet, sheet by sheet in dependency order, and stores each
// result in its cell. A formula that cannot be evaluated (a function or name not known here,
// an array or shared formula, a circular reference) keeps the result saved in the file,
// and the formulas that refer to it compute with that result. When the engine fails as a
// whole, no cell changes.
TRecalcCounts RecalcWorkbook(TWorkbook& workbook);

}  // namespace xls
