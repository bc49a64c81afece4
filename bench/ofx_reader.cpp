// The OFX reader on a year of a busy account: a 100,000-transaction OFX 1.02 statement
// (about 30 MB) through TOFXParser::ParseStrings. The same file is then read once by
// ofxparse (bench/ofxparse_time.py) and both times are reported with their ratio.

#include "statement/model/parsedaccount.h"
#include "statement/ofx/ofxparser.h"
#include "statement/ofx/ofxtokenizer.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kTransactions = 100000;

// An SGML statement as banks write it: one element per line, indented, aggregates closed.
QByteArray MakeStatement(int count) {
  QByteArray out;
  out.reserve(count * 320 + 2000);
  out +=
      "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
      "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
      "<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n"
      "<DTSERVER>20240301120000.000[-5:EST]\r\n<LANGUAGE>ENG\r\n<FI>\r\n<ORG>Bench Bank\r\n<FID>1001\r\n"
      "</FI>\r\n<INTU.BID>3000\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n"
      "<TRNUID>1\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n<STMTRS>\r\n<CURDEF>USD\r\n"
      "<BANKACCTFROM>\r\n<BANKID>122000661\r\n<ACCTID>1234567890\r\n<ACCTTYPE>CHECKING\r\n"
      "</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<DTSTART>20230101\r\n<DTEND>20231231\r\n";
  const char* payees[] = {"POS PURCHASE GROCERY STORE #1182 SPRINGFIELD",
                          "ACH ELECTRONIC CREDIT PAYROLL ACME CORP", "CHECK",
                          "ONLINE TRANSFER TO SAVINGS XXXXXX1234", "DEBIT CARD PURCHASE COFFEE & CO"};
  char line[512];
  for (int i = 0; i < count; ++i) {
    const int day = i * 365 / count;
    const int month = 1 + day / 31 % 12;
    const int dom = 1 + day % 28;
    const bool credit = i % 7 == 0;
    const int cents = (i * 7919) % 250000 + 1;
    std::snprintf(line, sizeof line,
                  "<STMTTRN>\r\n  <TRNTYPE>%s\r\n  <DTPOSTED>2023%02d%02d120000.000[-5:EST]\r\n"
                  "  <DTUSER>2023%02d%02d\r\n  <TRNAMT>%s%d.%02d\r\n  <FITID>2023%08d\r\n"
                  "  <SIC>5411\r\n  <NAME>%s\r\n  <MEMO>%s REF %08d POSTED 2023-%02d-%02d BRANCH 0042\r\n"
                  "</STMTTRN>\r\n",
                  credit ? "CREDIT" : "DEBIT", month, dom, month, dom, credit ? "" : "-", cents / 100,
                  cents % 100, i, payees[i % 5], payees[(i + 2) % 5], i, month, dom);
    out += line;
  }
  out +=
      "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>12345.67\r\n<DTASOF>20231231\r\n</LEDGERBAL>\r\n"
      "</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
  return out;
}

// Seconds ofxparse takes for the file, or a negative value when it cannot run.
double TimeOfxparse(const QString& path, long long& found) {
  const QString script =
      QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/ofxparse_time.py");
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), {script, path});
  if (!p.waitForFinished(-1) || p.exitCode() != 0) return -1;
  const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
  if (parts.size() != 2) return -1;
  found = parts[1].toLongLong();
  // The script prints with a "." whatever the locale; read it without the C locale.
  double seconds = 0;
  const std::string text = parts[0].toStdString();
  const auto dot = text.find('.');
  seconds = std::stoll(text.substr(0, dot));
  if (dot != std::string::npos) {
    double scale = 0.1;
    for (std::size_t i = dot + 1; i < text.size(); ++i, scale /= 10) seconds += (text[i] - '0') * scale;
  }
  return seconds;
}

void BM_OFXParseStrings(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("statement.ofx"));
  const QByteArray bytes = MakeStatement(kTransactions);
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
      state.SkipWithError("cannot write the statement");
      return;
    }
  }
  // The main window hands the reader the file's lines.
  const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));

  double best = 1e9;
  int read = 0;
  for (auto _ : state) {
    std::vector<TParsedTransaction*> list;
    const auto start = std::chrono::steady_clock::now();
    read = TOFXParser::ParseStrings(lines, list, {});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, seconds);
    state.PauseTiming();
    TParsedAccount::FreeAccounts();
    state.ResumeTiming();
  }
  state.counters["transactions"] = read;
  state.counters["MB"] = bytes.size() / 1e6;
  state.counters["best_s"] = best;

  // ofxparse takes minutes on this file; TALLYVANE_SKIP_OFXPARSE=1 leaves it out while
  // profiling the reader.
  if (qEnvironmentVariableIsSet("TALLYVANE_SKIP_OFXPARSE")) return;
  long long theirs = 0;
  const double ofxparse = TimeOfxparse(path, theirs);
  if (ofxparse > 0) {
    state.counters["ofxparse_s"] = ofxparse;
    state.counters["ofxparse_transactions"] = static_cast<double>(theirs);
    state.counters["times_faster"] = ofxparse / best;
  } else {
    state.SetLabel("ofxparse did not run");
  }
}
BENCHMARK(BM_OFXParseStrings)->Unit(benchmark::kMillisecond)->Iterations(5);

// The tokenizer alone over the same lines: the floor under the reader's time.
void BM_OFXTokenizer(benchmark::State& state) {
  const QStringList lines = QString::fromLatin1(MakeStatement(kTransactions)).split(QStringLiteral("\r\n"));
  for (auto _ : state) {
    TOFXTokenizer tokens(lines);
    long long n = 0;
    while (tokens.Next()) n += tokens.Value().size();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_OFXTokenizer)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
