// A big statement through the delimited-text road: line preparation, layout detection and
// row conversion into transactions. Reports rows per second and the peak resident memory.

#include "statement/csv/csvconfig.h"
#include "statement/csv/csvdetection.h"
#include "statement/csv/csvlines.h"
#include "statement/csv/csvparser.h"
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/text/datehelper.h"

#include "platform/formatsettings.h"
#include "platform/textutil.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <vector>

namespace {

const char* const kPayees[] = {"POS PURCHASE COFFEE SHOP", "ACH DEPOSIT PAYROLL ACME CORP", "CHECK",
                               "ONLINE TRANSFER TO SAVINGS", "DEBIT CARD GROCERY MARKET", "ATM WITHDRAWAL MAIN ST"};

QString TwoDigits(int v) { return (v < 10 ? QStringLiteral("0") : QString()) + IntToStr(v); }

// About 80 bytes a row, like a bank export with a running balance and a reference.
QStringList StatementLines(int rows) {
  QStringList lines;
  lines.reserve(rows + 1);
  lines.append(QStringLiteral("Date,Description,Amount,Balance,Type,Reference"));
  long long balanceCents = 100000000;
  for (int i = 0; i < rows; ++i) {
    const int month = 1 + (i / 8400) % 12;
    const int day = 1 + (i / 300) % 28;
    const long long cents = (i % 7 == 0 ? 1 : -1) * (100 + (i * 7919LL) % 250000);
    balanceCents += cents;
    const QString payee = QString::fromLatin1(kPayees[i % 6]);
    const QString memo = payee + u' ' + IntToStr(i % 6 == 2 ? 1000 + i % 9000 : 100000 + i);
    const long long magnitude = cents < 0 ? -cents : cents;
    lines.append(TwoDigits(month) + u'/' + TwoDigits(day) + QStringLiteral("/2019,\"") + memo +
                 QStringLiteral(" SPRINGFIELD\",") + (cents < 0 ? QStringLiteral("-") : QString()) +
                 IntToStr(magnitude / 100) + u'.' + TwoDigits(int(magnitude % 100)) + u',' +
                 IntToStr(balanceCents / 100) + u'.' + TwoDigits(int(balanceCents % 100)) + u',' +
                 (cents < 0 ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT")) + QStringLiteral(",REF") +
                 IntToStr(10000000 + i));
  }
  return lines;
}

long PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;  // kilobytes on Linux
}

void BM_CSVStatement(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const QStringList source = StatementLines(rows);
  qsizetype bytes = 0;
  for (const QString& line : source) bytes += line.size() + 2;
  TDateHelper::Initialize();
  int count = 0;
  for (auto _ : state) {
    QStringList lines = source;
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    TDateHelper::ConsiderDotAsSeparator(true);
    TDateHelper::DateDotSeparatorConfirmed(false);
    const QChar separator = DetectFieldSeparator(lines, FormatSettings().ListSeparator);
    JoinBrokenLines(lines, separator);
    TrimLeadingEmptyLines(lines);
    TCSVConfig config;
    DetectCSVConfig(lines, TDateHelper::GetCurrentDateFormat(), config);
    std::vector<TParsedTransaction*> list;
    list.reserve(rows);
    count = ParseCSVLines(lines, config, nullptr, &list, {}, {}, QString());
    benchmark::DoNotOptimize(list.data());
    state.PauseTiming();
    TParsedAccount::FreeAccounts();
    state.ResumeTiming();
  }
  if (count != rows) state.SkipWithError("not every row became a transaction");
  state.SetItemsProcessed(state.iterations() * rows);
  state.SetBytesProcessed(state.iterations() * bytes * 1);
  state.counters["rows"] = rows;
  state.counters["file_MB"] = double(bytes) / (1024.0 * 1024.0);
  state.counters["peak_RSS_MB"] = double(PeakResidentMegabytes());
}
BENCHMARK(BM_CSVStatement)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
