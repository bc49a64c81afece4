// The calculation module's two entry points. It takes the workbook model from the program that
// loads it; its own functions bind inside it (linked -Bsymbolic-functions), so its
// RecalcWorkbook is never the program's, which loads this module.
#include "excel/model/engine/recalcmodule.h"

extern "C" __attribute__((visibility("default"))) const char* TallyvaneRecalcModuleStamp() {
  return kRecalcModuleStamp;
}

extern "C" __attribute__((visibility("default"))) void TallyvaneRecalcWorkbook(xls::TWorkbook& workbook,
                                                                                xls::TRecalcCounts& counts) {
  counts = xls::RecalcWorkbook(workbook);
}
