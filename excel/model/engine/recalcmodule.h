#pragma once
// The calculation module beside the converter (libtallyvane_recalc.so): the recalculation of
// workbooks with the calculation engine it links, loaded the first time a workbook asks for
// it, so a conversion of any other file never loads the engine.

#include "excel/model/recalc.h"
#include "platform/version.h"

inline constexpr const char* kRecalcModuleFileName = "libtallyvane_recalc.so";
// What the module and the program must agree on: the calls between them and the version.
inline constexpr const char* kRecalcModuleStamp = "tallyvane-recalc/1/" TALLYVANE_VERSION;
inline constexpr const char* kRecalcModuleStampSymbol = "TallyvaneRecalcModuleStamp";
inline constexpr const char* kRecalcModuleRecalcSymbol = "TallyvaneRecalcWorkbook";
// RecalcWorkbook, its counts in counts; an exception it raises passes through.
using TRecalcModuleRecalcProc = void (*)(xls::TWorkbook& workbook, xls::TRecalcCounts& counts);
