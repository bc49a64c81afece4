// The QBO writer on a year of statements: 100,000 transactions across a checking account,
// a credit card and a savings account, written to one file. Reports transactions per
// second and the process's peak resident memory.

#include "statement/model/parsedaccount.h"
#include "statement/ofx/ofxparser.h"

#include "platform/datetime.h"
#include "platform/textutil.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/resource.h>

#include <memory>
#include <vector>

namespace {

constexpr int kTransactions = 100000;
constexpr int kAccounts = 3;

struct TStatements {
  std::vector<std::unique_ptr<TParsedAccount>> Accounts;
  std::vector<TParsedTransaction*> List;

  TStatements() {
    const std::uint8_t types[kAccounts] = {atBank, atCreditCard, atSavings};
    const TDateTime start = EncodeDate(2023, 1, 1);
    for (int a = 0; a < kAccounts; ++a) {
      Accounts.push_back(std::make_unique<TParsedAccount>());
      Accounts.back()->SetAccountType(types[a]);
      Accounts.back()->SetAccountID(QStringLiteral("4000-12-") + IntToStr(a));
      Accounts.back()->SetBalance(1000.0 * (a + 1));
    }
    // The caller hands the writer each account's transactions together.
    for (int a = 0; a < kAccounts; ++a) {
      const int count = kTransactions / kAccounts + (a < kTransactions % kAccounts ? 1 : 0);
      for (int i = 0; i < count; ++i) {
        TParsedTransaction* t = TParsedTransaction::Create(*Accounts[a]);
        t->SetDate(start + (i * 365) / count + 13.0 / 24.0);
        t->SetAmount(i % 7 == 0 ? 1234.56 + i % 100 : -(4.5 + (i % 997) * 0.37));
        t->SetPayee(QStringLiteral("MERCHANT NUMBER ") + IntToStr(i % 500) + QStringLiteral(" SEATTLE WA"));
        t->SetMemo(QStringLiteral("POS PURCHASE CARD 1234 REF ") + IntToStr(i));
        if (i % 2 == 0) t->SetReference(QStringLiteral("2023") + IntToStr(1000000 + i));
        if (a == 0 && i % 50 == 0) t->SetCheckNum(IntToStr(1000 + i / 50));
        List.push_back(t);
      }
    }
  }
};

TStatements& Statements() {
  static TStatements statements;
  return statements;
}

double PeakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

// The peak over the whole process, and the part of it the model of the transactions holds.
void ReportPeakMemory(benchmark::State& state, double modelPeak) {
  state.counters["peak_rss_MiB"] = PeakRssMiB();
  state.counters["model_rss_MiB"] = modelPeak;
}

void BM_CreateOFXFile(benchmark::State& state) {
  TStatements& s = Statements();
  const double modelPeak = PeakRssMiB();
  const QString path = QDir::tempPath() + QStringLiteral("/tallyvane-bench-qbo_writer.qbo");
  for (auto _ : state) {
    const bool ok = TOFXParser::CreateOFXFile(path, QStringLiteral("Western"), 0, s.List, QString(), QString(),
                                              QStringLiteral("3000"), false, 2, 4);
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("the QBO file could not be saved");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.List.size()));
  state.counters["file_MiB"] = static_cast<double>(QFile(path).size()) / (1024.0 * 1024.0);
  QFile::remove(path);
  ReportPeakMemory(state, modelPeak);
}

void BM_CreateOFXLines(benchmark::State& state) {
  TStatements& s = Statements();
  const double modelPeak = PeakRssMiB();
  for (auto _ : state) {
    QStringList lines;
    TOFXParser::CreateOFX(0, s.List, lines, QString(), QString(), QStringLiteral("3000"), false, 2, 4);
    benchmark::DoNotOptimize(lines.size());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.List.size()));
  ReportPeakMemory(state, modelPeak);
}

}  // namespace

BENCHMARK(BM_CreateOFXFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateOFXLines)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
