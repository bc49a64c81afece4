// The converter's recalculation: the calculation module beside it, loaded at the first
// workbook that asks for it, so a run that recalculates nothing never loads the engine.
#include "app/main/programmodule.h"
#include "excel/model/engine/recalcmodule.h"
#include "excel/model/engineerrors.h"

#include <mutex>

namespace {

struct TLoadedRecalcModule {
  TRecalcModuleRecalcProc Recalc = nullptr;
  QString Why;  // why there is none
};

const TLoadedRecalcModule& RecalcModule() {
  static TLoadedRecalcModule loaded;
  static std::once_flag once;
  std::call_once(once, [] {
    const TProgramModuleEntry entry =
        OpenProgramModuleEntry(kRecalcModuleFileName, kRecalcModuleStampSymbol, kRecalcModuleStamp,
                               QStringLiteral("The calculation module"), kRecalcModuleRecalcSymbol);
    loaded.Recalc = reinterpret_cast<TRecalcModuleRecalcProc>(entry.Entry);
    loaded.Why = entry.Why;
  });
  return loaded;
}

}  // namespace

namespace xls {

// Without the module the workbook cannot be recalculated as it asks: the conversion fails
// with the reason rather than giving the saved results as if they were computed.
TRecalcCounts RecalcWorkbook(TWorkbook& workbook) {
  const TLoadedRecalcModule& module = RecalcModule();
  if (!module.Recalc) throw EEngineException(module.Why);
  TRecalcCounts counts;
  module.Recalc(workbook, counts);
  return counts;
}

}  // namespace xls
