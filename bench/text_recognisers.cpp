// The recognisers run on every field of every row of a statement; these measure one field.
#include "statement/text/amounthelper.h"
#include "statement/text/columnmatches.h"
#include "statement/text/datehelper.h"
#include "statement/text/matchhelper.h"
#include "statement/text/parsercommons.h"

#include <benchmark/benchmark.h>

namespace {

const QString kDates[] = {QStringLiteral("01/15/2019"), QStringLiteral("15.01.2019"),
                          QStringLiteral("Jan 15, 2019"), QStringLiteral("2019-01-15T13:45:00"),
                          QStringLiteral("Coffee shop")};
const QString kAmounts[] = {QStringLiteral("1,234.56"), QStringLiteral("(12.00)"), QStringLiteral("12.00 CR"),
                            QStringLiteral("USD 5.00"), QStringLiteral("Coffee shop")};

void BM_ConvertDate(benchmark::State& state) {
  TDateHelper::Initialize();
  for (auto _ : state)
    for (const QString& s : kDates) {
      TDateTime d = 0;
      benchmark::DoNotOptimize(TDateHelper::ConvertDate(s, d, QString(), 0));
    }
}
BENCHMARK(BM_ConvertDate);

void BM_TryConvertAmount(benchmark::State& state) {
  for (auto _ : state)
    for (const QString& s : kAmounts) {
      double d = 0;
      benchmark::DoNotOptimize(TAmountHelper::TryConvertAmount(s, d));
    }
}
BENCHMARK(BM_TryConvertAmount);

void BM_HeaderWordMatch(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(TMatchHelper::Match(QStringLiteral("Transaction Amount"), HeaderWordMatches));
}
BENCHMARK(BM_HeaderWordMatch);

void BM_CleanPayee(benchmark::State& state) {
  TDateHelper::Initialize();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        CleanPayee(QStringLiteral("VISA DEBIT PURCHASE 12/15 STARBUCKS #123 SEATTLE WA")));
}
BENCHMARK(BM_CleanPayee);

}  // namespace

BENCHMARK_MAIN();
