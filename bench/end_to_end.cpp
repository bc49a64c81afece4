// What a user runs: the built program converting generated statements to QBO, timed as a
// whole process (start, read, review list, write, exit) with its peak resident memory,
// side by side in each iteration with a plain Python CSV-to-QBO script (csv_to_qbo.py) on
// the same CSV and with ofxparse reading the same OFX.
//
// The statements are written once per run by make_statements.py into a temporary folder:
// 100,000 CSV rows, 1,000,000 CSV rows and 100,000 OFX transactions. The program is the
// tallyvane beside this benchmark (build/bin); settings start empty.
//
// Counters: tallyvane_s and tallyvane_MB, peer_s and peer_MB, speedup (peer time over
// the program's), us_per_row (the program's time per transaction, equal for 100,000 and
// 1,000,000 rows when the road is linear).
//
// The one-line OFX statements of 300,000, 600,000 and 1,200,000 transactions (about 30, 60
// and 120 MB, the whole body on one line) run without a peer: their us_per_row and
// MB_per_input_MB show whether time and memory grow in step with the input.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct TRunCost {
  bool Ok = false;
  double Seconds = 0;
  double PeakMB = 0;
};

// Runs a program to its end; its wall time and the peak resident memory the kernel counted.
TRunCost Run(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  for (const std::string& e : extraEnv) envStrings.push_back(e);
  std::vector<char*> args, env;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : envStrings) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  TRunCost cost;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data()) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      cost.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      cost.PeakMB = double(usage.ru_maxrss) / 1024.0;
      cost.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return cost;
}

struct TStatements {
  QTemporaryDir Folder;
  bool Ready = false;
  std::string Path(const char* name) const { return Folder.filePath(QString::fromUtf8(name)).toStdString(); }
};

const TStatements& Statements() {
  static const std::unique_ptr<TStatements> s = [] {
    auto st = std::make_unique<TStatements>();
    const std::string script = std::string(TALLYVANE_BENCH_DIR) + "/make_statements.py";
    st->Ready =
        st->Folder.isValid() && Run({"/usr/bin/python3", script, st->Folder.path().toStdString()}, {}).Ok;
    for (const char* n : {"300000", "600000", "1200000"}) {
      const std::string name = std::string("one-line-") + n + ".ofx";
      st->Ready = st->Ready && Run({"/usr/bin/python3", script, "ofx-one-line", n, st->Path(name.c_str())}, {}).Ok;
    }
    QDir().mkpath(st->Folder.filePath(QStringLiteral("config")));
    return st;
  }();
  return *s;
}

std::string Program() { return QCoreApplication::applicationDirPath().toStdString() + "/tallyvane"; }

enum class TPeer { CsvScript, Ofxparse, None };

void EndToEnd(benchmark::State& state, const char* input, int transactions, TPeer peer) {
  const TStatements& st = Statements();
  if (!st.Ready || !QFileInfo::exists(QString::fromStdString(Program()))) {
    state.SkipWithError("the program or the generated statements are missing");
    return;
  }
  const std::string in = st.Path(input);
  const std::string out = st.Path("out.qbo");
  const std::vector<std::string> env = {"XDG_CONFIG_HOME=" + st.Path("config"), "QT_QPA_PLATFORM=offscreen"};
  const std::vector<std::string> peerArgs =
      peer == TPeer::None        ? std::vector<std::string>{}
      : peer == TPeer::CsvScript
          ? std::vector<std::string>{"/usr/bin/python3", std::string(TALLYVANE_BENCH_DIR) + "/csv_to_qbo.py",
                                     in, st.Path("peer.qbo")}
          : std::vector<std::string>{"/usr/bin/python3",
                                     std::string(TALLYVANE_BENCH_DIR) + "/ofxparse_time.py", in};
  double ours = 0, oursMB = 0, theirs = 0, theirsMB = 0;
  for (auto _ : state) {
    const TRunCost a = Run({Program(), in, out}, env);
    const TRunCost b = peerArgs.empty() ? TRunCost{} : Run(peerArgs, {});
    if (!a.Ok) {
      state.SkipWithError("tallyvane failed");
      return;
    }
    state.SetIterationTime(a.Seconds);
    ours += a.Seconds;
    oursMB = std::max(oursMB, a.PeakMB);
    if (b.Ok) {
      theirs += b.Seconds;
      theirsMB = std::max(theirsMB, b.PeakMB);
    }
  }
  const double n = double(state.iterations());
  state.counters["tallyvane_s"] = ours / n;
  state.counters["tallyvane_MB"] = oursMB;
  state.counters["peer_s"] = theirs / n;
  state.counters["peer_MB"] = theirsMB;
  state.counters["speedup"] = ours > 0 ? theirs / ours : 0;
  state.counters["us_per_row"] = ours / n / transactions * 1e6;
  const double inputMB = double(QFileInfo(QString::fromStdString(in)).size()) / (1024.0 * 1024.0);
  state.counters["MB_per_input_MB"] = inputMB > 0 ? oursMB / inputMB : 0;
}

void Csv100k(benchmark::State& s) { EndToEnd(s, "statement-100k.csv", 100000, TPeer::CsvScript); }
void Ofx100k(benchmark::State& s) { EndToEnd(s, "statement-100k.ofx", 100000, TPeer::Ofxparse); }
void Csv1M(benchmark::State& s) { EndToEnd(s, "statement-1m.csv", 1000000, TPeer::CsvScript); }
void OneLineOfx(benchmark::State& s) {
  const int n = int(s.range(0));
  const std::string name = "one-line-" + std::to_string(n) + ".ofx";
  EndToEnd(s, name.c_str(), n, TPeer::None);
}

BENCHMARK(Csv100k)
    ->Name("EndToEnd/csv_100k_rows")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(Ofx100k)
    ->Name("EndToEnd/ofx_100k_transactions")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);  // ofxparse needs well over a minute for this file
BENCHMARK(Csv1M)->Name("EndToEnd/csv_1m_rows")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(OneLineOfx)
    ->Name("EndToEnd/ofx_one_line")
    ->Arg(300000)
    ->Arg(600000)
    ->Arg(1200000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
