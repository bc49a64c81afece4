// Builds, orders and frees statement transactions the way a load and a conversion do, and
// prints amounts and dates through the picture formatter.
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/model/transactioncomparer.h"

#include "platform/pictureformat.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LoadSortFree(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TParsedAccount* accounts[3] = {TParsedAccount::Create(), TParsedAccount::Create(),
                                   TParsedAccount::Create()};
    std::vector<TParsedTransaction*> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
      auto t = std::make_unique<TParsedTransaction>();
      t->SetRow(i + 1);
      t->SetDate(43000.5 + (i * 7919) % 365);
      t->SetAmount((i % 2 ? -1 : 1) * (i % 1000) / 7.0);
      t->SetPayee(QStringLiteral("PAYEE %1").arg(i % 500));
      t->SetMemo(QStringLiteral("MEMO"));
      list.push_back(accounts[i % 3]->AddTransaction(std::move(t)));
    }
    SortTransactions(list);
    TParsedTransaction::FreeAll(list);
    for (TParsedAccount* a : accounts) TParsedAccount::Free(a);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadSortFree)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FormatFloat(benchmark::State& state) {
  double v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatFloat(QStringLiteral("0.00;-0.00"), v - 5000.125));
    v += 1.37;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatFloat);

void BM_FormatDateTime(benchmark::State& state) {
  double v = 43000.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatDateTime(QStringLiteral("yyyymmddhhnnss"), v));
    v += 0.37;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatDateTime);

}  // namespace

BENCHMARK_MAIN();
