// The converter's recalculation: the calculation module beside it, loaded at the first
// workbook that asks for it, so a run that recalculates nothing never loads the engine.
#include "app/main/programmodule.h"
#include "excel/model/engine/recalcmodule.h"
#include "excel/model/engineerrors.h"

namespace {

// Opened once, at the first call (a function's static is made once, whatever the threads).
const TProgramModuleEntry& RecalcModule() {
  static const TProgramModuleEntry entry =
      OpenProgramModuleEntry(kRecalcModuleFileName, kRecalcModuleStampSymbol, kRecalcModuleStamp,
                             QStringLiteral("The calculation module"), kRecalcModuleRecalcSymbol);
  return entry;
}

}  // namespace

namespace xls {

// Without the module the workbook cannot be recalculated as it asks: the conversion fails
// with the reason rather than giving the saved results as if they were computed.
TRecalcCounts RecalcWorkbook(TWorkbook& workbook) {
  const TProgramModuleEntry& module = RecalcModule();
  if (!module.Entry) throw EEngineException(module.Why);
  TRecalcCounts counts;
  reinterpret_cast<TRecalcModuleRecalcProc>(module.Entry)(workbook, counts);
  return counts;
}

}  // namespace xls
