// The memory a quiet conversion needs grows with its input by a bounded factor: the built
// program converts large statements inside an address-space limit of the program's own
// baseline (a one-transaction conversion) plus five times the input, writing every
// transaction. A guard kills a run that hangs; it is no timing limit.
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kHangGuardSeconds = 300;

struct TRun {
  int ExitCode = -1;  // -1 when killed by a signal
  long MaxRssKiB = 0;
};

// Runs the program quietly on input, writing output, with an address-space limit (0: none).
TRun Convert(const QString& input, const QString& output, const QString& config, rlim_t addressSpace) {
  const QByteArray program = QFile::encodeName(QCoreApplication::applicationDirPath() + "/tallyvane");
  const QByteArray in = QFile::encodeName(input), out = QFile::encodeName(output);
  // envStore owns the bytes that envp points into, so it has to live until execve. All of this is
  // built before the fork, because a child of a program with threads should not allocate memory
  // before it calls execve.
  std::vector<QByteArray> envStore = EnvironmentWithoutDisplay(config);
  std::vector<char*> envp;
  for (QByteArray& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(in.constData()),
                  const_cast<char*>(out.constData()), nullptr};
  TRun run;
  const pid_t pid = fork();
  // A failed fork returns the defaults, so callers see -1, the same as for a run that was killed.
  if (pid < 0) return run;
  if (pid == 0) {
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull < 0) _exit(127);
    dup2(devNull, 0);
    dup2(devNull, 1);
    dup2(devNull, 2);
    // The limit is set in the child, so the test program itself is not bound by it, and it stays
    // in force across execve.
    if (addressSpace != 0) {
      const rlimit as{addressSpace, addressSpace};
      setrlimit(RLIMIT_AS, &as);
    }
    execve(argv[0], argv, envp.data());
    // Reached only when execve fails. _exit leaves out the exit handlers and the buffered output
    // that the child copied from the test program.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    // With WNOHANG the call returns 0 while the child still runs, so the loop looks again every 20
    // ms. wait4 also fills in the resource usage of this one child, unmixed with earlier runs.
    if (wait4(pid, &status, WNOHANG, &usage) == pid) break;
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(kHangGuardSeconds)) {
      kill(pid, SIGKILL);
      // After the kill a blocking wait collects the child, so no zombie is left and the exit code
      // stays -1.
      wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
  // Linux gives the peak resident size in KiB.
  run.MaxRssKiB = usage.ru_maxrss;
  return run;
}

// A bank statement of n transactions, every element on one line when oneLine.
QByteArray OFXStatement(int n, bool oneLine) {
  // Only the elements lose their line breaks; the header keeps its own in both forms. On one line,
  // a reader that works line by line gets almost the whole file as a single line.
  const char* sep = oneLine ? "" : "\r\n";
  std::string s =
      "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
      "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n";
  for (const char* e : {"<OFX>", "<BANKMSGSRSV1>", "<STMTTRNRS>", "<TRNUID>1", "<STMTRS>", "<CURDEF>USD",
                        "<BANKACCTFROM>", "<BANKID>121000248", "<ACCTID>123456789", "<ACCTTYPE>CHECKING",
                        "</BANKACCTFROM>", "<BANKTRANLIST>", "<DTSTART>20190101", "<DTEND>20191231"})
    s += std::string(e) + sep;
  static const char* const kPayees[] = {"POS PURCHA", "ACH DEPOSI", "CHECK 1042", "ONLINE TRA"};
  char buffer[256];
  for (int i = 0; i < n; ++i) {
    const int cents = (i % 7 == 0 ? 1 : -1) * (100 + (i * 7919) % 250000);
    // The sign is printed apart from the digits, since / and % of a negative number are both
    // negative in C++: -8019 cents has to come out as -80.19.
    const int magnitude = cents < 0 ? -cents : cents;
    // There are 300 transactions to a day and 28 days to a month, so every date exists: number
    // 8400 falls on February 1. The FITID is the running number, so no two transactions look like
    // duplicates. The temporary string behind the memo lives until the call is done.
    std::snprintf(buffer, sizeof buffer,
                  "<STMTTRN>%s<TRNTYPE>%s%s<DTPOSTED>2019%02d%02d%s<TRNAMT>%s%d.%02d%s<FITID>%d%s<NAME>%s %d%s%s"
                  "</STMTTRN>%s",
                  sep, cents > 0 ? "CREDIT" : "DEBIT", sep, 1 + (i / 8400) % 12, 1 + (i / 300) % 28, sep,
                  cents < 0 ? "-" : "", magnitude / 100, magnitude % 100, sep, i, sep, kPayees[i % 4], i % 977,
                  sep, i % 4 == 0 ? (std::string("<MEMO>CARD 4417") + sep).c_str() : "", sep);
    s += buffer;
  }
  for (const char* e : {"</BANKTRANLIST>", "<LEDGERBAL>", "<BALAMT>1000.00", "<DTASOF>20191231", "</LEDGERBAL>",
                        "</STMTRS>", "</STMTTRNRS>", "</BANKMSGSRSV1>", "</OFX>"})
    s += std::string(e) + sep;
  return QByteArray::fromStdString(s + "\r\n");
}

QByteArray CSVStatement(int n) {
  std::string s = "Date,Payee,Memo,Amount,Balance\r\n";
  char buffer[256];
  long long balance = 100000000;
  for (int i = 0; i < n; ++i) {
    const int cents = (i % 7 == 0 ? 1 : -1) * (100 + (i * 7919) % 250000);
    balance += cents;
    const int magnitude = cents < 0 ? -cents : cents;
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/2019,DEBIT CARD PURCHASE GROCERY %d,STORE %d,%s%d.%02d,%lld.%02lld\r\n",
                  1 + (i / 8400) % 12, 1 + (i / 300) % 28, i % 977, i % 61, cents < 0 ? "-" : "", magnitude / 100,
                  magnitude % 100, balance / 100, balance % 100);
    s += buffer;
  }
  return QByteArray::fromStdString(s);
}

qsizetype Count(const QString& path, const QByteArray& what) {
  QFile f(path);
  // A missing output gives -1, which can never equal an expected count.
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return f.readAll().count(what);
}

// The smallest address-space limit, in steps of 16 MiB, under which the program converts a
// one-transaction statement: what it needs whatever the input.
rlim_t BaselineAddressSpace(const QString& folder) {
  // The file stays in the folder, and the test uses it again for its run without a limit.
  const QString input = folder + "/one.ofx";
  QFile f(input);
  if (!f.open(QIODevice::WriteOnly) || f.write(OFXStatement(1, true)) < 0) return 0;
  f.close();
  constexpr rlim_t kStep = rlim_t(16) << 20;
  // The range from 16 MiB to 1 GiB is halved until the gap is at most 16 MiB: 520 MiB is tried
  // first, then 268 MiB if that converts. The result is a limit that was seen to work, never an
  // untested one.
  rlim_t low = kStep, high = rlim_t(1) << 30;  // low fails, high converts
  if (Convert(input, folder + "/one.qbo", folder, low).ExitCode == 0) return low;
  // If even 1 GiB is not enough there is no baseline, and 0 tells the test so.
  if (Convert(input, folder + "/one.qbo", folder, high).ExitCode != 0) return 0;
  while (high - low > kStep) {
    const rlim_t mid = (low + high) / 2;
    QFile::remove(folder + "/one.qbo");
    (Convert(input, folder + "/one.qbo", folder, mid).ExitCode == 0 ? high : low) = mid;
  }
  return high;
}

// Transactions is both the number handed to Make and the number that has to be found in the
// output.
struct TBoundCase {
  const char* Name;
  const char* File;
  int Transactions;
  QByteArray (*Make)(int);
};

TEST(QuietConversionMemory, StaysWithinFiveTimesTheInputAboveTheBaseline) {
#ifdef TALLYVANE_SANITIZED
  GTEST_SKIP() << "an address sanitizer reserves more address space than any limit allows";
#endif
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path();
  MarkInstalled(folder);
  const rlim_t baseline = BaselineAddressSpace(folder);
  // This must stop the test, because a baseline of 0 stands for a failed search and no limit could
  // be derived from it.
  ASSERT_GT(baseline, rlim_t(0));
  // A run without a limit gives the resident size for the smallest input, the base of the second
  // bound below.
  const TRun small = Convert(folder + "/one.ofx", folder + "/one.qbo", folder, 0);
  ASSERT_EQ(small.ExitCode, 0);
  RecordProperty("baseline_address_space_bytes", std::to_string(baseline));
  RecordProperty("baseline_max_rss_kib", std::to_string(small.MaxRssKiB));

  const TBoundCase cases[] = {
      {"300,000 transactions on one line", "big.ofx", 300000, [](int n) { return OFXStatement(n, true); }},
      {"200,000 CSV rows", "big.csv", 200000, &CSVStatement},
  };
  for (const TBoundCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString input = folder + '/' + c.File;
    const QString output = folder + "/out.qbo";
    // Both cases write the same output name, so a file left from the first could otherwise be
    // counted for the second.
    QFile::remove(output);
    qint64 size = 0;
    {
      // The block frees the generated bytes and closes the file, so the input is complete on disk
      // before the program starts.
      const QByteArray bytes = c.Make(c.Transactions);
      size = bytes.size();
      QFile f(input);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      ASSERT_EQ(f.write(bytes), size);
    }
    const TRun run = Convert(input, output, folder, baseline + rlim_t(5 * size));
    EXPECT_EQ(run.ExitCode, 0) << "input " << size << " bytes, baseline " << baseline << " bytes";
    // Every transaction is written.
    EXPECT_EQ(Count(output, "<STMTTRN>"), c.Transactions);
    // The second bound is on memory really used, in KiB: an input of 10 MiB may add 5 * 10485760 /
    // 1024 = 51200 KiB to the small run.
    EXPECT_LT(run.MaxRssKiB, small.MaxRssKiB + 5 * size / 1024) << "KiB";
    RecordProperty(std::string(c.File) + "_input_bytes", std::to_string(size));
    RecordProperty(std::string(c.File) + "_max_rss_kib", std::to_string(run.MaxRssKiB));
    QFile::remove(input);
  }
}

}  // namespace
