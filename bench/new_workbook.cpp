// New workbooks from the built-in template: the time to make n empty sheets, and to insert a
// run of them in front of a workbook that already has many (the later sheets and their names
// move once per run).
#include "excel/model/templates.h"
#include "excel/model/xlsfile.h"

#include <benchmark/benchmark.h>

namespace {

void BM_NewFile(benchmark::State& state) {
  const auto count = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    xls::TXlsFile file;
    file.NewFile(count);
    benchmark::DoNotOptimize(file.GetSheetCount());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_NewFile)->Arg(3)->Arg(1000)->Arg(65531)->Unit(benchmark::kMillisecond);

// What every single sheet would cost if each one read the template's archive and compound
// file again.
void BM_ReadTemplate(benchmark::State& state) {
  for (auto _ : state) {
    xls::TTemplateWorkbook source(xls::v2003);
    benchmark::DoNotOptimize(source.SheetRecords().size());
  }
}
BENCHMARK(BM_ReadTemplate)->Unit(benchmark::kMicrosecond);

void BM_InsertInFront(benchmark::State& state) {
  const auto count = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    xls::TXlsFile file;
    file.NewFile(30000);
    state.ResumeTiming();
    file.InsertAndCopySheets(0, 1, count);
    benchmark::DoNotOptimize(file.GetSheetCount());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_InsertInFront)->Arg(1)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
