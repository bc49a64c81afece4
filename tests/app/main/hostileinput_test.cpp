// Hostile and faulty input through the built program, run as a user runs it in quiet mode:
// for each case the exit status, exactly one line on standard error when it fails, no
// output (or the old one unchanged), the inputs unchanged, no temporary file left behind,
// no abort, and a bound on memory. A guard kills a run that hangs; it is no timing limit.
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

namespace {

#ifdef TALLYVANE_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// A run that takes longer than this is taken for a hang and killed.
constexpr int kHangGuardSeconds = kSanitized ? 900 : 300;

// The memory a run may take. Under AddressSanitizer the same program needs more: every
// block carries a header and a redzone (for the many small blocks of a parse up to as much
// again as the block), the shadow adds an eighth of all that, and freed blocks wait in a
// quarantine of fixed size. So a bound of B bytes becomes 2 x 9/8 x B plus the quarantine
// and the runtime's own tables, which keeps every case to the same measure in both builds.
constexpr rlim_t kQuarantineMiB = 256;
constexpr rlim_t MemoryBound(rlim_t bytes) {
  return kSanitized ? bytes / 4 * 9 + ((kQuarantineMiB + 64) << 20) : bytes;
}

// How the sanitizers end a faulty run: with an abort (a signal the table sees), never with
// the exit status 1 the program gives a refused input. Leaks count as faults too.
QByteArray SanitizerEnvironment(const char* name, const char* options) {
  // Ours come after any the caller set (for this test program), so they win.
  QByteArray given = qgetenv(name);
  if (!given.isEmpty()) given += ':';
  return QByteArray(name) + '=' + given + options;
}

struct TRun {
  int ExitCode = -1;  // -1 when killed by a signal
  int Signal = 0;
  bool Hung = false;
  QStringList ErrorLines;
  long MaxRssKiB = 0;
};

struct TLimits {
  rlim_t FileSize = RLIM_INFINITY;  // bytes a file may grow to: a disk that fills up
  rlim_t Memory = RLIM_INFINITY;    // bytes: the address space, or the sanitizers' resident memory
};

QString ProgramPath() { return QCoreApplication::applicationDirPath() + "/tallyvane"; }

// Runs the program with raw byte arguments, no display, stdin from /dev/null.
TRun RunProgram(const std::vector<QByteArray>& args, const QString& configFolder, const TLimits& limits = {},
                const std::vector<QByteArray>& extraEnvironment = {}) {
  const QByteArray program = QFile::encodeName(ProgramPath());
  std::vector<QByteArray> envStore = EnvironmentWithoutDisplay(configFolder);
  envStore.insert(envStore.end(), extraEnvironment.begin(), extraEnvironment.end());
  if (kSanitized) {
    // The sanitizers reserve terabytes of address space for their shadow, so an address
    // space limit would stop every run at its start; their own resident-memory limit
    // takes its place.
    QByteArray asan = "abort_on_error=1:detect_leaks=1:quarantine_size_mb=" + QByteArray::number(kQuarantineMiB);
    if (limits.Memory != RLIM_INFINITY) asan += ":hard_rss_limit_mb=" + QByteArray::number(limits.Memory >> 20);
    std::erase_if(envStore, [](const QByteArray& e) {
      return e.startsWith("ASAN_OPTIONS=") || e.startsWith("UBSAN_OPTIONS=");
    });
    envStore.push_back(SanitizerEnvironment("ASAN_OPTIONS", asan.constData()));
    envStore.push_back(
        SanitizerEnvironment("UBSAN_OPTIONS", "halt_on_error=1:abort_on_error=1:print_stacktrace=1"));
    std::erase_if(envStore, [](const QByteArray& e) { return e.startsWith("LSAN_OPTIONS="); });
    envStore.push_back("LSAN_OPTIONS=print_suppressions=0:suppressions=" TALLYVANE_TEST_DATA "/app/main/data/leaks.supp");
  }
  std::vector<char*> envp;
  for (QByteArray& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<QByteArray> argStore{program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (QByteArray& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  // Standard error comes through a pipe: a file would meet the size limit itself.
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    if (in < 0) _exit(127);
    dup2(in, 0);
    dup2(pipeFds[1], 2);
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    close(pipeFds[1]);
    // A file that reaches its size limit fails the write (as on a full disk) instead of
    // ending the process.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit fsize{limits.FileSize, limits.FileSize};
    setrlimit(RLIMIT_FSIZE, &fsize);
    if (limits.Memory != RLIM_INFINITY && !kSanitized) {
      const rlimit as{limits.Memory, limits.Memory};
      setrlimit(RLIMIT_AS, &as);
    }
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(pipeFds[1]);
  fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
  TRun run;
  QByteArray errors;
  auto drain = [&] {
    char buffer[65536];
    for (;;) {
      const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      errors.append(buffer, n);
    }
  };
  if (pid < 0) {
    close(pipeFds[0]);
    return run;
  }
  int status = 0;
  rusage usage{};
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    drain();
    if (done == pid) break;
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(kHangGuardSeconds)) {
      run.Hung = true;
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.Signal = WTERMSIG(status);
  run.MaxRssKiB = usage.ru_maxrss;
  drain();
  close(pipeFds[0]);
  run.ErrorLines = QString::fromUtf8(errors).split(u'\n', Qt::SkipEmptyParts);
  return run;
}

QByteArray Digest(const QString& path) {
  // Only regular files: opening a pipe would wait for a writer.
  if (!QFileInfo(path).isFile()) return {};
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash h(QCryptographicHash::Sha256);
  h.addData(&f);
  return h.result();
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray RandomBytes(qsizetype n, quint32 seed) {
  QRandomGenerator random(seed);
  QByteArray b(n, Qt::Uninitialized);
  for (qsizetype i = 0; i < n; ++i) b[i] = char(random.bounded(256));
  return b;
}

QByteArray Utf16(const QByteArray& utf8, bool bigEndian, bool mark) {
  const QString text = QString::fromUtf8(utf8);
  QByteArray out;
  if (mark) out += bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    const char hi = char(u >> 8), lo = char(u & 0xFF);
    out += bigEndian ? QByteArray{&hi, 1} + QByteArray{&lo, 1} : QByteArray{&lo, 1} + QByteArray{&hi, 1};
  }
  return out;
}

const QByteArray kGoodCsv =
    "Date,Description,Amount\r\n03/01/2025,CORNER COFFEE,-4.50\r\n03/02/2025,PAYROLL,1500.00\r\n";

QByteArray CsvWithAmount(const QByteArray& amount) {
  return "Date,Description,Amount\n03/01/2025,CORNER COFFEE," + amount + "\n03/02/2025,PAYROLL,1500.00\n";
}
QByteArray CsvWithDate(const QByteArray& date) {
  return "Date,Description,Amount\n03/01/2025,CORNER COFFEE,-4.50\n" + date + ",PAYROLL,1500.00\n";
}

enum class TOutput {
  None,       // no output file exists afterwards
  Unchanged,  // the old output file is there, byte for byte
  Written,    // a QBO was written
};

struct THostileCase {
  std::string Name;
  // Makes the inputs in folder; returns the arguments (the output name last).
  std::function<std::vector<QByteArray>(const QString& folder)> Prepare;
  int ExitCode;
  const char* ErrorPart;  // a part of the one line on standard error; empty when it succeeds
  TOutput Output;
  bool Big = false;           // run with a memory limit
  bool NeedsNonRoot = false;  // permissions mean nothing to root
  TLimits Limits{};
  std::vector<QByteArray> Environment{};  // "NAME=value" entries added to the run's environment
  const char* OutputPart = "";            // a text the written QBO holds; empty for none
  const char* OutputAbsent = "";          // a text the written QBO must not hold; empty for none
};

void PrintTo(const THostileCase& c, std::ostream* os) { *os << c.Name; }

QByteArray Name(const QString& path) { return QFile::encodeName(path); }

// One input file of the given name and bytes, converted to out.qbo.
std::function<std::vector<QByteArray>(const QString&)> OneFile(const QString& name, QByteArray bytes) {
  return [name, bytes](const QString& folder) -> std::vector<QByteArray> {
    Write(folder + "/" + name, bytes);
    return {Name(folder + "/" + name), Name(folder + "/out.qbo")};
  };
}

// As OneFile, with an old out.qbo already in place.
std::function<std::vector<QByteArray>(const QString&)> OverOld(const QString& name, QByteArray bytes) {
  return [name, bytes](const QString& folder) -> std::vector<QByteArray> {
    Write(folder + "/out.qbo", "old output\n");
    Write(folder + "/" + name, bytes);
    return {Name(folder + "/" + name), Name(folder + "/out.qbo")};
  };
}

// A file written in pieces by make, so a big input never lies whole in this process.
std::function<std::vector<QByteArray>(const QString&)> BigFile(const QString& name,
                                                               std::function<void(QFile&)> make) {
  return [name, make](const QString& folder) -> std::vector<QByteArray> {
    QFile f(folder + "/" + name);
    if (!f.open(QIODevice::WriteOnly)) return {};
    make(f);
    f.close();
    return {Name(folder + "/" + name), Name(folder + "/out.qbo")};
  };
}

void Repeat(QFile& f, const QByteArray& head, const QByteArray& piece, qint64 count, const QByteArray& tail) {
  f.write(head);
  QByteArray block;
  const qint64 perBlock = std::max<qint64>(1, (1 << 20) / std::max<qsizetype>(1, piece.size()));
  for (qint64 i = 0; i < perBlock; ++i) block += piece;
  qint64 left = count;
  while (left >= perBlock) {
    f.write(block);
    left -= perBlock;
  }
  for (qint64 i = 0; i < left; ++i) f.write(piece);
  f.write(tail);
}

const QByteArray kOfxHead =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD"
    "<BANKACCTFROM><BANKID>1<ACCTID>2<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>";
const QByteArray kOfxTail = "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";

QByteArray OfxWithAmount(const QByteArray& amount) {
  return kOfxHead + "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250301<TRNAMT>" + amount +
         "<FITID>1<NAME>SHOP</STMTTRN>" + kOfxTail;
}

// A workbook fixture of the workbook tests, converted to out.qbo.
std::function<std::vector<QByteArray>(const QString&)> WorkbookFixture(const QString& name) {
  QFile f(QStringLiteral(TALLYVANE_TEST_DATA "/excel/readers/data/") + name);
  const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  return OneFile(name, bytes);
}

// Workbooks whose size on disk says nothing of what they would cost: a stray value at the far
// right of a statement, a part that inflates hundreds of times over, sheets that all name one
// part, a value at A and XFD on every row.
void AddWbxCases(std::vector<THostileCase>& cases) {
  cases.push_back({"xlsx stray number at XFD8000", WorkbookFixture("statement-stray-number-xfd8000.xlsx"), 0, "",
                   TOutput::Written});
  cases.push_back({"xlsx part inflating 400 to 1", WorkbookFixture("part-repeating-one-cell.xlsx"), 1,
                   "the workbook is damaged: The part xl/worksheets/sheet1.xml inflates to 74800302 bytes from 181682",
                   TOutput::None});
  cases.push_back({"xlsx sheets naming one part", WorkbookFixture("sheets-naming-one-part.xlsx"), 1,
                   "Sheet 2 names the part /xl/worksheets/sheet1.xml, which an earlier sheet already names.",
                   TOutput::None});
  cases.push_back({"xlsx values at A and XFD on every row", WorkbookFixture("values-at-a-and-xfd.xlsx"), 1,
                   "The sheet is too large to write as text: 2100 rows by 16384 columns", TOutput::None});
  // Formulas nested and chained thousands deep in a workbook to be recalculated keep their
  // saved results; the statement converts.
  QFile deep(QStringLiteral(TALLYVANE_TEST_DATA "/excel/readers/data/recalc/deep-formulas.xlsx"));
  const QByteArray deepBytes = deep.open(QIODevice::ReadOnly) ? deep.readAll() : QByteArray();
  cases.push_back({"xlsx formulas nested 5,000 deep", OneFile(QStringLiteral("deep-formulas.xlsx"), deepBytes), 0, "",
                   TOutput::Written});
}

// Sheet rows in the plain form that the loader reads straight from the text, with a row or
// column outside the sheet, or cut off inside a cell: refused with the same clear message as
// on the general road.
void AddWbCases(std::vector<THostileCase>& cases) {
  for (const auto& [name, error] : std::vector<std::pair<const char*, const char*>>{
           {"row-r-zero.xlsx", "the workbook is damaged: Invalid Row (0)"},
           {"row-r-99999999.xlsx", "the workbook is damaged: Invalid Row (99999999)"},
           {"row-past-last-column.xlsx", "the workbook is damaged: Invalid Column (16385)"},
           {"truncated-sheet.xlsx", "the workbook is damaged: Reached the end of the xml file."}}) {
    cases.push_back({std::string("xlsx plain row ") + name, WorkbookFixture(QLatin1String(name)), 1, error,
                     TOutput::None});
  }
}

// Rows that are transactions but do not read are left out and named, each on a line of its
// own, while the rows that read are written (exit status 2); lines that are no transactions
// are not named.
void AddRowsCases(std::vector<THostileCase>& cases) {
  for (const auto& [amount, error] : std::vector<std::pair<const char*, const char*>>{
           {"abc", "line 2: unreadable amount \"abc\""},
           {"", "line 2: no amount (none given)"},
           {"#DIV/0!", "line 2: unreadable amount \"#DIV/0!\""},
           {"TRUE", "line 2: unreadable amount \"TRUE\""}}) {
    cases.push_back({std::string("CSV amount word ") + amount, OverOld("word.csv", CsvWithAmount(amount)), 2, error,
                     TOutput::Written});
  }
  cases.push_back({"CSV empty date", OneFile("nodate.csv", CsvWithDate("")), 2,
                   "line 3: no date that could be read (none given); left out", TOutput::Written});
  cases.push_back({"CSV date ####", OneFile("hashes.csv", CsvWithDate("####")), 2,
                   "line 3: no date that could be read (date \"####\"); left out", TOutput::Written});
  cases.push_back({"CSV notes, titles and totals between the rows",
                   OneFile("notes.csv", QByteArray(kGoodCsv) + "\r\nNotes:,in USD,\r\nDate,Description,Amount\r\n"
                                                               ",Total,1495.50\r\n,,1495.50\r\n"),
                   0, "", TOutput::Written});
  for (const char* name : {"cell-values.xlsx", "cell-references.xlsx"}) {
    const QByteArray bytes = ReadTestData(QStringLiteral("app/main/data/rowreasons/") + QLatin1String(name));
    const bool leftOut = QByteArray(name) == "cell-values.xlsx";
    cases.push_back({std::string("XLSX ") + name, OneFile(QLatin1String(name), bytes), leftOut ? 2 : 0,
                     leftOut ? "line 3: unreadable amount \"#DIV/0!\"; left out" : "", TOutput::Written});
  }
}

// Signs and digits of other scripts, quote runs and unclosed quotes in delimited text: a
// debit stays a debit, no row goes without a word, a long run of quotes costs linear time.
void AddCsvRound4Cases(std::vector<THostileCase>& cases) {
  for (const auto& [name, amount] : std::vector<std::pair<const char*, QByteArray>>{
           {"U+2212 minus", "\xE2\x88\x92" "4.50"},
           {"U+2013 en dash", "\xE2\x80\x93" "4.50"},
           {"U+FF0D full-width hyphen", "\xEF\xBC\x8D" "4.50"},
           {"full-width digits", "\xEF\xBC\x8D\xEF\xBC\x94\xEF\xBC\x8E\xEF\xBC\x95\xEF\xBC\x90"},
           {"Arabic-Indic digits", "-\xD9\xA4.\xD9\xA5\xD9\xA0"}}) {
    THostileCase c{std::string("CSV debit with ") + name, OneFile("sign.csv", CsvWithAmount(amount)), 0, "",
                   TOutput::Written};
    c.OutputPart = "<TRNAMT>-4.50";
    cases.push_back(c);
  }
  THostileCase dash{"CSV debit with the cp1252 en dash", OneFile("dash.csv", CsvWithAmount("\x96" "4.50")), 0, "",
                    TOutput::Written};
  dash.OutputPart = "<TRNAMT>-4.50";
  cases.push_back(dash);
  THostileCase wideDate{"CSV date in full-width digits",
                        OneFile("wide.csv", CsvWithDate("\xEF\xBC\x90\xEF\xBC\x93/\xEF\xBC\x90\xEF\xBC\x92/"
                                                        "\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x95")),
                        0, "", TOutput::Written};
  wideDate.OutputPart = "<DTPOSTED>20250302";
  cases.push_back(wideDate);
  // Digits of a script the recognisers do not read are named with their line.
  cases.push_back({"CSV amount in Devanagari digits",
                   OverOld("deva.csv", CsvWithAmount("\xE0\xA5\xAA.\xE0\xA5\xAB\xE0\xA5\xA6")), 2,
                   "line 2: unreadable amount", TOutput::Written});
  // Ten million quote characters on one line, alone and before the fields of a row.
  for (const auto& [name, after] :
       std::vector<std::pair<const char*, QByteArray>>{{"alone", "\n"}, {"before a row", ",x,1.00\n"}}) {
    // A copy, since clang does not capture structured bindings.
    const QByteArray tail = after;
    cases.push_back({std::string("CSV line of 10 MB of quotes ") + name, BigFile("quotes.csv", [tail](QFile& f) {
                       Repeat(f, QByteArray(kGoodCsv), "\"\"", 5000000, tail);
                     }),
                     0, "", TOutput::Written});
  }
  // A quote that opens and stays open over more lines than a field may span.
  QByteArray open = "Date,Description,Amount\n03/01/2025,\"CORNER COFFEE\n";
  for (int i = 0; i < 70; ++i) open += "more text\n";
  open += "end\",-4.50\n03/02/2025,PAYROLL,1500.00\n";
  cases.push_back({"CSV quoted field over 70 lines", OneFile("open.csv", open), 2,
                   "line 2: unreadable quoted field (its quote is not closed within 50 lines)", TOutput::Written});
}

// "setup FILE" as a user may type it, taking it for "input output.qbo": only the updater
// starts that stage, so these are refused and FILE (the last argument) stays as it was,
// whether a Qt platform is named or there is no display at all.
void AddUpdCases(std::vector<THostileCase>& cases) {
  const char* kRefused = "\"setup\" is the last step of an update and runs only when the updater starts it";
  auto setup = [](const QString& name, const QByteArray& bytes) {
    return [name, bytes](const QString& folder) -> std::vector<QByteArray> {
      Write(folder + "/" + name, bytes);
      return {"setup", Name(folder + "/" + name)};
    };
  };
  for (const char* platform : {"offscreen", "minimal", ""}) {
    std::vector<QByteArray> env;
    if (*platform) env.push_back(QByteArray("QT_QPA_PLATFORM=") + platform);
    const std::string where = *platform ? std::string(" (") + platform + ")" : std::string(" (no display)");
    for (auto [name, file, bytes] :
         {std::tuple{"setup over an old output", "out.qbo", QByteArray("old output\n")},
          std::tuple{"setup over a statement", "statement.csv", kGoodCsv}}) {
      THostileCase c{name + where, setup(file, bytes), 1, kRefused, TOutput::Unchanged};
      c.Environment = env;
      cases.push_back(c);
    }
  }
}

// Many accounts in one file, a settings file of repeated sections, QIF splits that do not
// add up, QIF dates of either order, one input given twice, control characters in names,
// UTF-32 and Shift-JIS text.
void AddQifCases(std::vector<THostileCase>& cases) {
  // The account mapping and the account store work by lookup, not by a walk per account.
  cases.push_back({"a QIF of 100,000 account blocks",
                   BigFile("accounts.qif",
                           [](QFile& f) {
                             for (int i = 0; i < 100000; ++i)
                               f.write("!Account\nNSAVINGS " + QByteArray::number(i) +
                                       "\nTBank\n^\n!Type:Bank\nD03/01/2025\nT-1.00\nPSHOP\n^\n");
                           }),
                   0, "", TOutput::Written});
  cases.push_back({"an OFX of 100,000 statements",
                   BigFile("statements.ofx",
                           [](QFile& f) {
                             f.write("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX><BANKMSGSRSV1>\r\n");
                             for (int i = 0; i < 100000; ++i)
                               f.write("<STMTTRNRS><TRNUID>1<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>" +
                                       QByteArray::number(i) +
                                       "<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST><DTSTART>20250301"
                                       "<DTEND>20250331<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250302<TRNAMT>-1.00"
                                       "<FITID>1<NAME>SHOP</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS>\r\n");
                             f.write("</BANKMSGSRSV1></OFX>\r\n");
                           }),
                   0, "", TOutput::Written});
  // Repeats of a section are never read; they must not cost more than their text.
  THostileCase repeats{"a settings file of 200,000 repeated list sections",
                       [](const QString& folder) -> std::vector<QByteArray> {
                         QDir().mkpath(folder + "/config/Quillmark");
                         QFile f(folder + "/config/Quillmark/Tallyvane.ini");
                         if (f.open(QIODevice::WriteOnly))
                           Repeat(f, "[main]\r\npayeemapping=1\r\n",
                                  "[main_payeemapping]\r\n0=CORNER COFFEE=Coffee\r\n", 200000, "");
                         f.close();
                         Write(folder + "/in.csv", kGoodCsv);
                         return {Name(folder + "/in.csv"), Name(folder + "/out.qbo")};
                       },
                       0, "", TOutput::Written};
  repeats.Limits.Memory = MemoryBound(rlim_t(512) << 20);
  cases.push_back(repeats);
  // The part of a total its split lines leave out is written as a line of its own.
  THostileCase splits{"QIF splits that do not add up to the total",
                      OneFile("splits.qif",
                              "!Type:Bank\nD03/01/2025\nT-100.00\nPSHOP\nSFood\n$-1.00\nSHome\n$-2.00\n^\n"),
                      0, "", TOutput::Written};
  splits.OutputPart = "<TRNAMT>-97.00";
  cases.push_back(splits);
  // Dates that read in either order go month first, as in a delimited text, in any locale;
  // the statement starts on the first date as finally read.
  for (const char* locale : {"C", "C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "en_GB.UTF-8", "en_US.UTF-8"}) {
    THostileCase dates{std::string("a QIF whose dates all read in either order under ") + locale,
                       OneFile("dates.qif", "!Type:Bank\nD03/01/2025\nT-1.00\nPA\n^\nD03/02/2025\nT-2.00\nPB\n^\n"),
                       0, "", TOutput::Written};
    dates.OutputPart = "<DTSTART>20250301";
    dates.Environment = {QByteArray("LC_ALL=") + locale, QByteArray("LANG=") + locale};
    cases.push_back(dates);
  }
  // One file given twice would convert every transaction twice.
  cases.push_back({"the same input twice",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     Write(folder + "/in.csv", kGoodCsv);
                     return {Name(folder + "/in.csv"), Name(folder + "/in.csv"), Name(folder + "/out.qbo")};
                   },
                   1, "the same input is given twice: ", TOutput::None});
  cases.push_back({"the same input once more through a link",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     Write(folder + "/in.csv", kGoodCsv);
                     QFile::link(folder + "/in.csv", folder + "/again.csv");
                     return {Name(folder + "/in.csv"), Name(folder + "/again.csv"), Name(folder + "/out.qbo")};
                   },
                   1, "/in.csv and ", TOutput::None});
  // Wide and Japanese text is read, not taken for binary data.
  {
    QByteArray wide("\xFF\xFE\0\0", 4);
    for (const char c : kGoodCsv) wide += QByteArray(1, c) + QByteArray(3, '\0');
    THostileCase utf32{"a UTF-32 CSV with a byte-order mark", OneFile("wide.csv", wide), 0, "", TOutput::Written};
    utf32.OutputPart = "<TRNAMT>-4.50";
    cases.push_back(utf32);
    // Written in Unicode, so the names are kept as they are and nothing is said.
    THostileCase sjis{"a Shift-JIS CSV",
                      [](const QString& folder) -> std::vector<QByteArray> {
                        QDir().mkpath(folder + "/config/Quillmark");
                        Write(folder + "/config/Quillmark/Tallyvane.ini",
                              "[main]\ninstalled=46000\nofxoutputencoding=Unicode\n");
                        Write(folder + "/sjis.csv",
                              "Date,Description,Amount\r\n03/01/2025,\x83\x58\x81\x5B\x83\x70\x81\x5B\x93\x8C"
                              "\x8B\x9E,-1200\r\n");
                        return {Name(folder + "/sjis.csv"), Name(folder + "/out.qbo")};
                      },
                      0, "", TOutput::Written};
    sjis.OutputPart = "<NAME>\xE3\x82\xB9\xE3\x83\xBC\xE3\x83\x91\xE3\x83\xBC\xE6\x9D\xB1\xE4\xBA\xAC";
    cases.push_back(sjis);
  }
  // A name's line break or escape sequence never reaches standard error as it stands.
  cases.push_back({"a missing input whose name holds a line break",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     return {Name(folder + "/no\ntallyvane: converted 3 transactions\x1b[2K.csv"),
                             Name(folder + "/out.qbo")};
                   },
                   1, "no\\ntallyvane: converted 3 transactions\\x1b[2K.csv", TOutput::None});
}

// A PDF of tests/pdf/page/data/hostile read with the named library (the settings' name).
std::function<std::vector<QByteArray>(const QString&)> HostilePdf(const QString& file, const QString& library,
                                                                   const QString& from = QStringLiteral(
                                                                       "pdf/page/data/hostile/")) {
  return [file, library, from](const QString& folder) -> std::vector<QByteArray> {
    QFile in(TestDataPath(from + file));
    if (!in.open(QIODevice::ReadOnly)) return {};
    Write(folder + "/" + file, in.readAll());
    QDir().mkpath(folder + "/config/Quillmark");
    Write(folder + "/config/Quillmark/Tallyvane.ini", "[main]\npdflib=" + library.toUtf8() + "\n");
    return {Name(folder + "/" + file), Name(folder + "/out.qbo")};
  };
}

// PDFs whose page trees, page sizes and contents are hostile (tests/pdf/page/data/hostile,
// made by make_hostile.py), read with each PDF library: every page that exists is read, or
// the file is refused in one line that says why.
void AddPdfxCases(std::vector<THostileCase>& cases) {
  struct TPdfCase {
    const char* File;
    const char* Library;  // the settings' name of the library
    int ExitCode;
    const char* ErrorPart;
  };
  const char* const kNoPages = "its page tree holds no page that can be read";
  const char* const kSenseless = "page 1 is ";
  const char* const kHandler = "encrypted with a security handler this program does not support";
  const char* const kTooMuch = "page 1 holds more text than this PDF library lays out";
  const TPdfCase rows[] = {
      {"page-count-claim.pdf", "Foxit", 0, ""},
      {"page-count-claim.pdf", "PDFium", 1, kNoPages},
      {"page-tree-loop-claim.pdf", "Foxit", 0, ""},
      {"page-tree-loop-claim.pdf", "PDFium", 1, kNoPages},
      {"media-box-overflow.pdf", "Foxit", 1, kSenseless},
      {"media-box-overflow.pdf", "PDFium", 1, kSenseless},
      {"unknown-security-handler.pdf", "Foxit", 1, kHandler},
      {"unknown-security-handler.pdf", "PDFium", 1, kHandler},
      {"rotated-45-degrees.pdf", "Foxit", 0, ""},
      {"rotated-45-degrees.pdf", "PDFium", 0, ""},
      {"tall-page-20000-rows.pdf", "Foxit", 0, ""},
      {"tall-page-20000-rows.pdf", "PDFium", 1, kTooMuch},
      {"table-and-30000-letters.pdf", "Foxit", 1, "no transactions found"},
      {"table-and-30000-letters.pdf", "PDFium", 1, kTooMuch},
  };
  for (const TPdfCase& r : rows) {
    const QString file = QString::fromUtf8(r.File);
    const QString library = QString::fromUtf8(r.Library);
    cases.push_back({std::string("PDF ") + r.File + " with " + r.Library, HostilePdf(file, library), r.ExitCode,
                     r.ErrorPart, r.ExitCode == 0 ? TOutput::Written : TOutput::None});
  }
}

// Text whose matrices and spacing overflow every float, among a statement's rows, read with
// each PDF library: the rows are written, the rest adds nothing.
void AddPdfextCases(std::vector<THostileCase>& cases) {
  for (const char* library : {"Foxit", "PDFium"}) {
    THostileCase c{std::string("PDF text matrices past every float with ") + library,
                   HostilePdf(QStringLiteral("hostile-text-matrices.pdf"), QString::fromUtf8(library)), 0, "",
                   TOutput::Written};
    c.OutputPart = "<NAME>PAYROLL DEPOSIT";
    cases.push_back(c);
  }
}

// Workbooks that read wrongly or without a word (data/hostile4, made by
// make_hostile4_fixtures.py): a changed byte under an unchanged CRC-32, a sheet whose part is
// missing, date cells holding NaN or an infinity, and true date cells whose format puts the
// day or the month first while no day is above 12.
void AddWbRound4Cases(std::vector<THostileCase>& cases) {
  auto fixture = [](const char* name) {
    QFile f(QStringLiteral(TALLYVANE_TEST_DATA "/excel/readers/data/hostile4/") + QLatin1String(name));
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    return OneFile(QLatin1String(name), bytes);
  };
  cases.push_back({"xlsx entry not matching its CRC-32", fixture("crc-one-byte-changed.xlsx"), 1,
                   "the workbook is damaged: The zip entry \"xl/worksheets/sheet1.xml\" is damaged: its data does "
                   "not match its CRC-32",
                   TOutput::None});
  cases.push_back({"xlsx sheet part missing", fixture("sheet-part-missing.xlsx"), 1,
                   "The sheet \"Statement\" is the part /xl/worksheets/sheet1.xml, which the file does not contain.",
                   TOutput::None});
  for (const char* name : {"date-cell-nan.xlsx", "date-cell-infinity.xlsx", "date-cell-minus-infinity.xlsx"})
    cases.push_back({std::string("xlsx ") + name, fixture(name), 2, "line 2: no date that could be read",
                     TOutput::Written});
  // 5 March 2024 stays 5 March whatever order the cell's format shows it in.
  for (const char* name : {"dates-day-first.xlsx", "dates-day-first-dots.xlsx", "dates-month-first.xlsx"}) {
    THostileCase c{std::string("xlsx ") + name, fixture(name), 0, "", TOutput::Written};
    c.OutputPart = "<DTPOSTED>20240305";
    cases.push_back(std::move(c));
  }
}

// Rows a viewer does not show (and a scan's recognised text, which it does show), ligatures,
// a file cut short, a content stream that inflates to 2 GB and flat page trees of 20,000 and
// 60,000 pages (tests/pdf/page/data/hostile, made by make_hostile.py), read with each PDF
// library. What the character library's text interface cannot tell (colour, clip, covering,
// render mode) it reads as before.
void AddPdfRound4Cases(std::vector<THostileCase>& cases) {
  struct TPdfCase {
    const char* File;
    const char* Library;
    int ExitCode;
    const char* ErrorPart;
    const char* OutputPart;
    const char* OutputAbsent;
  };
  const char* const kHidden = "<NAME>HIDDEN TRANSFER";
  const char* const kShown = "<NAME>WHITE ON NAVY";
  const char* const kCut = "cut short (an interrupted download or copy?): its end is missing";
  const char* const kInflates = "inflates to more than 64 MB";
  const TPdfCase rows[] = {
      {"hidden-row-outside-media-box.pdf", "Foxit", 0, "", kShown, kHidden},
      {"hidden-row-outside-media-box.pdf", "PDFium", 0, "", kShown, kHidden},
      {"hidden-row-outside-crop-box.pdf", "Foxit", 0, "", kShown, kHidden},
      {"hidden-row-outside-crop-box.pdf", "PDFium", 0, "", kShown, kHidden},
      {"hidden-row-white-on-white.pdf", "Foxit", 0, "", kShown, kHidden},
      {"hidden-row-white-on-white.pdf", "PDFium", 0, "", kShown, ""},
      {"hidden-row-clipped-away.pdf", "Foxit", 0, "", kShown, kHidden},
      {"hidden-row-clipped-away.pdf", "PDFium", 0, "", kShown, ""},
      {"hidden-row-under-a-filled-box.pdf", "Foxit", 0, "", kShown, kHidden},
      {"hidden-row-under-a-filled-box.pdf", "PDFium", 0, "", kShown, ""},
      {"hidden-row-tiny-text.pdf", "Foxit", 0, "", kShown, kHidden},
      {"hidden-row-tiny-text.pdf", "PDFium", 0, "", kShown, kHidden},
      {"hidden-row-render-mode-3.pdf", "Foxit", 0, "", kShown, kHidden},
      {"hidden-row-render-mode-3.pdf", "PDFium", 0, "", kShown, ""},
      {"ocr-layer-over-image.pdf", "Foxit", 0, "", "<NAME>PAYROLL DEPOSIT", ""},
      {"ocr-layer-over-image.pdf", "PDFium", 0, "", "<NAME>PAYROLL DEPOSIT", ""},
      {"ligatures.pdf", "Foxit", 0, "", "<NAME>Waffle Bar", ""},
      {"ligatures.pdf", "PDFium", 0, "", "<NAME>Waffle Bar", ""},
      {"cut-at-two-thirds.pdf", "Foxit", 1, kCut, "", ""},
      {"cut-at-two-thirds.pdf", "PDFium", 1, kCut, "", ""},
      {"content-inflating-to-2-gb.pdf", "Foxit", 1, kInflates, "", ""},
      {"content-inflating-to-2-gb.pdf", "PDFium", 1, kInflates, "", ""},
      {"flat-tree-20000-pages.pdf", "Foxit", 0, "", "<NAME>PAYROLL DEPOSIT", ""},
      {"flat-tree-20000-pages.pdf", "PDFium", 0, "", "<NAME>PAYROLL DEPOSIT", ""},
      {"flat-tree-60000-pages.pdf", "Foxit", 0, "", "<NAME>PAYROLL DEPOSIT", ""},
      {"flat-tree-60000-pages.pdf", "PDFium", 0, "", "<NAME>PAYROLL DEPOSIT", ""},
  };
  for (const TPdfCase& r : rows) {
    // Under the sanitizers the 60,000 pages take ten minutes; the 20,000-page tree shows the
    // same flat cost per page there.
    if (kSanitized && std::string_view(r.File) == "flat-tree-60000-pages.pdf" && r.ExitCode == 0) continue;
    THostileCase c{std::string("PDF ") + r.File + " with " + r.Library,
                   HostilePdf(QString::fromUtf8(r.File), QString::fromUtf8(r.Library)), r.ExitCode, r.ErrorPart,
                   r.ExitCode == 0 ? TOutput::Written : TOutput::None};
    c.OutputPart = r.OutputPart;
    c.OutputAbsent = r.OutputAbsent;
    cases.push_back(c);
  }
}

// Debits printed with a typeset minus (U+2212), as typesetting programs print them: every
// debit row is written, with its sign, by each library.
void AddTypesetMinusPdfCases(std::vector<THostileCase>& cases) {
  struct TMinusCase {
    const char* File;
    const char* Debit;
  };
  for (const TMinusCase& r : {TMinusCase{"minus-sign-debits-english.pdf", "<TRNAMT>-1234.56"},
                              TMinusCase{"minus-sign-debits-german.pdf", "<TRNAMT>-700.00"}}) {
    for (const char* library : {"Foxit", "PDFium"}) {
      THostileCase c{std::string("PDF ") + r.File + " with " + library,
                     HostilePdf(QString::fromUtf8(r.File), QString::fromUtf8(library),
                                QStringLiteral("pdf/tables/data/")),
                     0, "", TOutput::Written};
      c.OutputPart = r.Debit;
      cases.push_back(c);
    }
  }
}

// Typeset minus signs in an OFX amount, repeated references, cut statement files, closing
// balances that are no amount, many accounts in one delimited file, and names the error line
// must show as they are.
void AddQboRound4Cases(std::vector<THostileCase>& cases) {
  for (const char* minus : {"\u2212", "\u2013", "\uFF0D"}) {
    THostileCase c{std::string("OFX amount with the minus ") + minus,
                   OneFile("minus.ofx", OfxWithAmount(QByteArray(minus) + "12.50")), 0, "", TOutput::Written};
    c.OutputPart = "<TRNAMT>-12.50";
    cases.push_back(c);
  }
  {
    THostileCase c{"CSV reference column of one value",
                   OneFile("ref.csv", "Date,Description,Amount,Reference\n03/01/2025,A,-1.00,R1\n"
                                      "03/02/2025,B,-2.00,R1\n03/03/2025,C,-3.00,R1\n"),
                   0, "", TOutput::Written};
    c.OutputPart = "<FITID>R1-3";
    cases.push_back(c);
  }
  const QByteArray whole = OfxWithAmount("-1.00");
  cases.push_back({"OFX cut inside its last transaction",
                   OverOld("cut.ofx", whole.left(whole.indexOf("<TRNAMT>") + 10)), 1,
                   "the file is cut short: it ends inside a transaction after 0 complete transactions "
                   "(</STMTTRN>, </STMTRS> and </OFX> are missing)",
                   TOutput::Unchanged});
  cases.push_back({"OFX without its closing tags", OneFile("open.ofx", whole.left(whole.indexOf("</BANKTRANLIST>"))),
                   1, "ends inside a statement after 1 complete transaction (</STMTRS> and </OFX> are missing)",
                   TOutput::None});
  for (const char* balance : {"1e308", "abc", "999999999999999.99"}) {
    cases.push_back({std::string("OFX LEDGERBAL ") + balance,
                     OneFile("bal.ofx", QByteArray(whole).replace("</BANKTRANLIST>", QByteArray("</BANKTRANLIST><LEDGERBAL><BALAMT>") +
                                                                                      balance + "</LEDGERBAL>")),
                     1, "is not an amount", TOutput::None});
  }
  {
    THostileCase c{"OFX LEDGERBAL with a decimal comma",
                   OneFile("comma.ofx", QByteArray(whole).replace("</BANKTRANLIST>",
                                                                  "</BANKTRANLIST><LEDGERBAL><BALAMT> 1 234,56 </LEDGERBAL>")),
                   0, "", TOutput::Written};
    c.OutputPart = "<BALAMT>1234.56";
    cases.push_back(c);
  }
  {
    // Each row its own account, read with a profile that maps the account-number column:
    // the registry is searched by label once per row.
    THostileCase c{"CSV of 20,000 rows in 20,000 accounts",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     const QString profiles = folder + "/config/Quillmark/CSV Mappings";
                     QDir().mkpath(profiles);
                     Write(profiles + "/accounts.csvmap", "DATE=Date\r\nNAME=Description\r\nAMOUNT=Amount\r\n"
                                                          "ACCOUNTID=Account Number\r\nSPLITCOUNT=0\r\nHASHEADER=1\r\n"
                                                          "STARTLINE=1\r\nFIELDSEPARATOR=,\r\n");
                     QByteArray csv = "Date,Description,Amount,Account Number\n";
                     for (int i = 0; i < 20000; ++i)
                       csv += "03/" + QByteArray::number(1 + i % 28).rightJustified(2, '0') + "/2025,SHOP " +
                              QByteArray::number(i) + ",-1.00," + QByteArray::number(100000 + i) + "\n";
                     Write(folder + "/accounts.csv", csv);
                     return {"accounts", Name(folder + "/accounts.csv"), Name(folder + "/out.qbo")};
                   },
                   0, "", TOutput::Written};
    c.OutputPart = "<ACCTID>119999";
    cases.push_back(c);
  }
  cases.push_back({"bidirectional controls in an input name",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     return {Name(folder) + "/invoice\xE2\x80\xAE" "fdp.csv", Name(folder + "/out.qbo")};
                   },
                   1, "invoice\\u202efdp.csv", TOutput::None});
  cases.push_back({"bidirectional isolate in an input name",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     return {Name(folder) + "/a\xE2\x81\xA7" "b.csv", Name(folder + "/out.qbo")};
                   },
                   1, "a\\u2067b.csv", TOutput::None});
  cases.push_back({"input path longer than the system allows",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     QByteArray path = Name(folder);
                     while (path.size() < 5000) path += "/" + QByteArray(200, 'd');
                     return {path + "/in.csv", Name(folder + "/out.qbo")};
                   },
                   1, "cannot open the input file: the path is longer than the system allows", TOutput::None});
  cases.push_back({"input name longer than the system allows",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     return {Name(folder) + "/" + QByteArray(300, 'n') + ".csv", Name(folder + "/out.qbo")};
                   },
                   1, "a name in the path is longer than the system allows (304 bytes, at most 255)", TOutput::None});
}

std::vector<THostileCase> Cases() {
  std::vector<THostileCase> cases;
  // Random bytes under every statement extension.
  for (const char* ext : {"csv", "txt", "qif", "ofx", "qfx", "qbo"}) {
    for (quint32 seed : {1u, 4u, 7u}) {
      cases.push_back({"random bytes",
                       OneFile(QString("r%1.%2").arg(seed).arg(ext), RandomBytes(200000, seed)), 1,
                       "not a statement", TOutput::None});
    }
  }
  for (const char* ext : {"xls", "xlsx", "pdf"}) {
    for (quint32 seed : {2u, 5u}) {
      cases.push_back({"random bytes",
                       OneFile(QString("r%1.%2").arg(seed).arg(ext), RandomBytes(200000, seed)), 1,
                       "cannot read input file", TOutput::None});
    }
  }
  cases.push_back({"random bytes over an old output", OverOld("r.qif", RandomBytes(200000, 9)), 1,
                   "not a statement", TOutput::Unchanged});
  cases.push_back({"empty file", OneFile("empty.csv", ""), 1, "no transactions found", TOutput::None});
  cases.push_back({"one byte", OneFile("one.qif", "D"), 1, "no transactions found", TOutput::None});
  cases.push_back({"NUL mid-file",
                   OneFile("nul.csv", kGoodCsv.left(40) + QByteArray(1, '\0') + kGoodCsv.mid(40)), 1,
                   "not a statement", TOutput::None});
  cases.push_back(
      {"UTF-16 LE with a mark", OneFile("le.csv", Utf16(kGoodCsv, false, true)), 0, "", TOutput::Written});
  cases.push_back({"UTF-16 LE without a mark", OneFile("le0.csv", Utf16(kGoodCsv, false, false)), 0, "",
                   TOutput::Written});
  cases.push_back(
      {"UTF-16 BE with a mark", OneFile("be.csv", Utf16(kGoodCsv, true, true)), 0, "", TOutput::Written});
  cases.push_back({"UTF-16 BE without a mark", OneFile("be0.csv", Utf16(kGoodCsv, true, false)), 0, "",
                   TOutput::Written});
  cases.push_back({"invalid UTF-8 in a payee",
                   OneFile("latin.csv", CsvWithAmount("-4.50").replace("CORNER", "CAF\xC9")), 0, "",
                   TOutput::Written});
  cases.push_back({"CR-only line ends", OneFile("cr.csv", QByteArray(kGoodCsv).replace("\r\n", "\r")), 0, "",
                   TOutput::Written});
  // Amounts that are none.
  for (const char* amount :
       {"1e308", "inf", "nan", "0x1A", "--5", "1,2,3,4", "12345678901234567890123456789012345678901234567890",
        "-12345678901234567890123456789012345678901234567890"}) {
    cases.push_back({std::string("CSV amount ") + amount,
                     OverOld("amount.csv", CsvWithAmount('"' + QByteArray(amount) + '"')), 2,
                     "line 2: unreadable amount", TOutput::Written});
  }
  cases.push_back({"OFX amount inf", OneFile("inf.ofx", OfxWithAmount("inf")), 1, "unreadable amount \"inf\"",
                   TOutput::None});
  cases.push_back(
      {"OFX amount 1e308", OneFile("e.ofx", OfxWithAmount("1e308")), 1, "unreadable amount", TOutput::None});
  cases.push_back({"every amount zero over an old output",
                   OverOld("zero.csv", "Date,Description,Amount\n03/01/2025,A,0.00\n03/02/2025,B,-0\n"), 1,
                   "every amount is zero", TOutput::Unchanged});
  cases.push_back({"QIF amount", OneFile("a.qif", "!Type:Bank\nD03/01/2025\nT--5\nPSHOP\n^\n"), 1,
                   "line 3: unreadable amount \"--5\"", TOutput::None});
  // Dates that are none.
  for (const char* date : {"99/99/9999", "02/29/2023", "29/02/2023"}) {
    cases.push_back({std::string("CSV date ") + date, OneFile("date.csv", CsvWithDate(date)), 2,
                     "line 3: no date that could be read (date", TOutput::Written});
  }
  cases.push_back({"QIF date",
                   OneFile("d.qif", "!Type:Bank\nD03/01/2025\nT-4.50\nPA\n^\nD02/29/2023\nT1\nPB\n^\n"), 2,
                   "line 6: no date that could be read (date \"02/29/2023\"); left out", TOutput::Written});
  cases.push_back({"QIF record without a date",
                   OneFile("nodate.qif", "!Type:Bank\nD03/01/2025\nT-4.50\nPA\n^\nT1\nPB\n^\n"), 2,
                   "no date that could be read (none given); left out", TOutput::Written});
  cases.push_back({"OFX date",
                   OneFile("d.ofx", kOfxHead +
                                        "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20239999<TRNAMT>-1"
                                        "<FITID>1<NAME>SHOP</STMTTRN>" +
                                        kOfxTail),
                   1, "no date that could be read", TOutput::None});
  // Lengths the format cannot carry.
  cases.push_back({"10-million-character FITID and ACCTID",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     Write(folder + "/long.ofx",
                           QByteArray(kOfxHead).replace("<ACCTID>2", "<ACCTID>" + QByteArray(10000000, '7')) +
                               "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250301<TRNAMT>-1<FITID>" +
                               QByteArray(10000000, 'F') + "<NAME>SHOP</STMTTRN>" + kOfxTail);
                     return {Name(folder + "/long.ofx"), Name(folder + "/out.qbo")};
                   },
                   0, "", TOutput::Written});
  // Outputs.
  cases.push_back({"output into a missing folder",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     Write(folder + "/in.csv", kGoodCsv);
                     return {Name(folder + "/in.csv"), Name(folder + "/none/out.qbo")};
                   },
                   1, "cannot write the output file", TOutput::None});
  cases.push_back({"output into a read-only folder",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     Write(folder + "/in.csv", kGoodCsv);
                     QDir().mkdir(folder + "/ro");
                     chmod(QFile::encodeName(folder + "/ro").constData(), 0555);
                     return {Name(folder + "/in.csv"), Name(folder + "/ro/out.qbo")};
                   },
                   1, "cannot write the output file", TOutput::None, false, true});
  {
    THostileCase full{"a disk that fills up part way",
                      OverOld("in.csv",
                              [] {
                                QByteArray csv = "Date,Description,Amount\n";
                                for (int i = 0; i < 450; ++i)
                                  csv += "03/" + QByteArray::number(1 + i % 28).rightJustified(2, '0') +
                                         "/2025,SHOP NUMBER " + QByteArray::number(i) + ",-" +
                                         QByteArray::number(i) + ".25\n";
                                return csv;
                              }()),
                      1, "cannot write the output file", TOutput::Unchanged};
    full.Limits.FileSize = 32768;
    cases.push_back(full);
    THostileCase none = full;
    none.Name = "a disk without any room";
    none.Limits.FileSize = 0;
    cases.push_back(none);
  }
  cases.push_back({"output onto its input through a link",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     Write(folder + "/in.csv", kGoodCsv);
                     QFile::link(folder + "/in.csv", folder + "/link.qbo");
                     return {Name(folder + "/in.csv"), Name(folder + "/link.qbo")};
                   },
                   1, "the output file is also an input", TOutput::None});
  cases.push_back({"output onto its input through ../",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     QDir().mkdir(folder + "/sub");
                     Write(folder + "/in.qbo", OfxWithAmount("-1.00"));
                     return {Name(folder + "/in.qbo"), Name(folder + "/sub/../in.qbo")};
                   },
                   1, "the output file is also an input", TOutput::None});
  cases.push_back({"output onto a folder",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     Write(folder + "/in.csv", kGoodCsv);
                     QDir().mkdir(folder + "/dir.qbo");
                     return {Name(folder + "/in.csv"), Name(folder + "/dir.qbo")};
                   },
                   1, "the output name is a folder", TOutput::None});
  cases.push_back({"output onto a FIFO",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     Write(folder + "/in.csv", kGoodCsv);
                     mkfifo(QFile::encodeName(folder + "/out.qbo").constData(), 0644);
                     return {Name(folder + "/in.csv"), Name(folder + "/out.qbo")};
                   },
                   1, "not a regular file", TOutput::None});
  cases.push_back({"output name that is not UTF-8",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     Write(folder + "/in.csv", kGoodCsv);
                     return {Name(folder + "/in.csv"), Name(folder) + "/out\xFF.qbo"};
                   },
                   1, "is not valid UTF-8", TOutput::None});
  // Inputs.
  cases.push_back({"a FIFO as input",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     mkfifo(QFile::encodeName(folder + "/pipe.csv").constData(), 0644);
                     return {Name(folder + "/pipe.csv"), Name(folder + "/out.qbo")};
                   },
                   1, "not a regular file", TOutput::None});
  cases.push_back({"an unreadable input",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     Write(folder + "/in.csv", kGoodCsv);
                     chmod(QFile::encodeName(folder + "/in.csv").constData(), 0);
                     return {Name(folder + "/in.csv"), Name(folder + "/out.qbo")};
                   },
                   1, "cannot open the file", TOutput::None, false, true});
  cases.push_back({"input name that is not UTF-8",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     const QByteArray name = Name(folder) + "/in\xFF.csv";
                     const int fd = open(name.constData(), O_WRONLY | O_CREAT, 0644);
                     if (fd >= 0) {
                       [[maybe_unused]] auto n = write(fd, kGoodCsv.constData(), size_t(kGoodCsv.size()));
                       close(fd);
                     }
                     return {name, Name(folder + "/out.qbo")};
                   },
                   1, "is not valid UTF-8", TOutput::None});
  cases.push_back({"names with blanks, a newline and non-ASCII",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     const QString in = folder + QString::fromUtf8("/st\xC3\xA4tement one\nJan.csv");
                     Write(in, kGoodCsv);
                     return {Name(in), Name(folder + "/out.qbo")};
                   },
                   0, "", TOutput::Written});
  cases.push_back({"an input named -platform",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     Write(folder + "/-platform", kGoodCsv);
                     QDir::setCurrent(folder);
                     return {"-platform", Name(folder + "/out.qbo")};
                   },
                   1, "no reader for this file type", TOutput::None});
  cases.push_back(
      {"a window asked for without a display",
       [](const QString& folder) -> std::vector<QByteArray> { return {Name(folder + "/out.qbo")}; }, 1,
       "no display", TOutput::None});
  cases.push_back({"1 GiB and one byte",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     QFile f(folder + "/big.csv");
                     if (f.open(QIODevice::WriteOnly)) f.resize((qint64(1) << 30) + 1);  // sparse
                     return {Name(folder + "/big.csv"), Name(folder + "/out.qbo")};
                   },
                   1, "larger than the 1 GiB", TOutput::None});
  // Profiles and settings.
  cases.push_back({"a profile with a huge split count",
                   [](const QString& folder) -> std::vector<QByteArray> {
                     const QString profiles = folder + "/config/Quillmark/CSV Mappings";
                     QDir().mkpath(profiles);
                     Write(folder + "/in.csv", kGoodCsv);
                     Write(profiles + "/huge.csvmap",
                           "DATE=Date\nAMOUNT=Amount\nNAME=Description\nHASHEADER=1\nFIELDSEPARATOR=,\n"
                           "SPLITCOUNT=2147483647\nSPLIT2147483647=Amount\n");
                     return {"huge", Name(folder + "/in.csv"), Name(folder + "/out.qbo")};
                   },
                   0, "", TOutput::Written});
  // Sizes.
  cases.push_back({"a QIF record of many splits",
                   BigFile("splits.qif",
                           [](QFile& f) {
                             Repeat(f, "!Type:Bank\nD03/01/2025\nT-300000\nPSHOP\n", "SGroceries\n$-1\n",
                                    kSanitized ? 100000 : 1000000, "^\n");
                           }),
                   0, "", TOutput::Written});
  cases.push_back(
      {"a 100 MB single-line OFX",
       BigFile("line.ofx",
               [](QFile& f) {
                 Repeat(f, kOfxHead,
                        "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250301<TRNAMT>-1.00<FITID>X<NAME>SHOP</STMTTRN>",
                        1200000, kOfxTail);
               }),
       -2, "", TOutput::None, true});
  cases.push_back({"49.5 MB of transaction start tags",
                   BigFile("tags.ofx", [](QFile& f) { Repeat(f, kOfxHead, "<STMTTRN>", 5500000, kOfxTail); }),
                   1, "no transactions found", TOutput::None, true});
  cases.push_back(
      {"OFX nested a million levels deep",
       BigFile("deep.ofx",
               [](QFile& f) { Repeat(f, "OFXHEADER:100\r\n\r\n<OFX>", "<A>", 1000000, "</OFX>"); }),
       1, "no transactions found", TOutput::None, true});
  cases.push_back(
      {"a CSV line of a million fields",
       BigFile("wide.csv", [](QFile& f) { Repeat(f, "Date,Amount\n03/01/2025,-1", ",x", 1000000, "\n"); }),
       -2, "", TOutput::None, true});
  cases.push_back({"a 200 MB CSV",
                   BigFile("big.csv",
                           [](QFile& f) {
                             Repeat(f, "Date,Description,Amount\n",
                                    "03/01/2025,CORNER COFFEE SHOP 1234 SPRINGFIELD,-4.50\n", 3600000, "");
                           }),
                   -2, "", TOutput::None, true});
  AddRowsCases(cases);
  AddUpdCases(cases);
  AddQifCases(cases);
  AddPdfxCases(cases);
  AddWbxCases(cases);
  AddWbCases(cases);
  AddPdfextCases(cases);
  AddWbRound4Cases(cases);
  AddPdfRound4Cases(cases);
  AddTypesetMinusPdfCases(cases);
  AddCsvRound4Cases(cases);
  AddQboRound4Cases(cases);
  return cases;
}

class HostileInput : public testing::TestWithParam<THostileCase> {};

TEST_P(HostileInput, TheProgramRefusesOrConvertsCleanly) {
  if (!QFileInfo::exists(ProgramPath())) GTEST_SKIP() << "the program is not built";
  const QString saved = QDir::currentPath();
  const THostileCase& c = GetParam();
  {
    if (c.NeedsNonRoot && geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    SCOPED_TRACE(c.Name);
    const QString folder = MakeTempFolder();
    QDir().mkpath(folder + "/config");
    const std::vector<QByteArray> args = c.Prepare(folder);
    ASSERT_FALSE(args.empty());
    // Every file of the folder but the output, before the run.
    const QString output = QFile::decodeName(args.back());
    std::vector<std::pair<QString, QByteArray>> before;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
      if (f.absoluteFilePath() == QFileInfo(output).absoluteFilePath()) continue;
      if (f.size() < (qint64(1) << 30))
        before.push_back({f.absoluteFilePath(), Digest(f.absoluteFilePath())});
    }
    const QByteArray oldOutput = Digest(output);
    TLimits limits = c.Limits;
    // Big inputs run with a bound on memory: they convert or say that memory ran out.
    if (c.Big) limits.Memory = MemoryBound(rlim_t(2) << 30);
    const TRun r = RunProgram(args, folder + "/config", limits, c.Environment);
    QDir::setCurrent(saved);
    RecordProperty("max_rss_kib", std::to_string(r.MaxRssKiB));
    const std::string errors = r.ErrorLines.join(u'\n').toStdString();

    EXPECT_FALSE(r.Hung);
    // Under the sanitizers a failed allocation ends the run instead of throwing, so there
    // the bound reached is the one way a big input may end that the program cannot report.
    const bool boundReached = kSanitized && c.ExitCode == -2 && r.Signal == SIGABRT &&
                              r.ErrorLines.join(u'\n').contains("hard rss limit exhausted");
    if (boundReached) {
      EXPECT_FALSE(QFileInfo::exists(output));
      EXPECT_FALSE(r.ErrorLines.join(u'\n').contains("runtime error")) << errors;
    } else if (c.ExitCode == -2) {
      EXPECT_EQ(r.Signal, 0) << "the program ended on a signal\n" << errors;
      // Either converted (rows left out, if any, named), or refused in one line.
      EXPECT_TRUE(r.ExitCode == 0 || r.ExitCode == 1 || r.ExitCode == 2) << r.ExitCode;
      if (r.ExitCode == 1) {
        EXPECT_EQ(r.ErrorLines.size(), 1) << r.ErrorLines.join(u'\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(output));
      }
    } else {
      EXPECT_EQ(r.Signal, 0) << "the program ended on a signal\n" << errors;
      EXPECT_EQ(r.ExitCode, c.ExitCode) << errors;
      if (c.ExitCode == 1) {
        EXPECT_EQ(r.ErrorLines.size(), 1) << r.ErrorLines.join(u'\n').toStdString();
        const QString line = r.ErrorLines.value(0);
        EXPECT_TRUE(line.startsWith("tallyvane: ")) << line.toStdString();
        EXPECT_TRUE(line.contains(QString::fromUtf8(c.ErrorPart))) << line.toStdString();
      } else if (c.ExitCode == 2) {
        // Written, and each row left out named on a line of its own.
        EXPECT_GE(r.ErrorLines.size(), 1);
        for (const QString& line : r.ErrorLines) {
          EXPECT_TRUE(line.startsWith("tallyvane: ")) << line.toStdString();
          EXPECT_TRUE(line.endsWith("; left out")) << line.toStdString();
        }
        EXPECT_TRUE(r.ErrorLines.value(0).contains(QString::fromUtf8(c.ErrorPart))) << errors;
      } else {
        EXPECT_TRUE(r.ErrorLines.isEmpty()) << r.ErrorLines.join(u'\n').toStdString();
      }
      switch (c.Output) {
        case TOutput::None:
          if (QFileInfo(output).isFile() && oldOutput.isEmpty()) ADD_FAILURE() << "an output was written";
          break;
        case TOutput::Unchanged:
          EXPECT_EQ(Digest(output), oldOutput) << "the old output changed";
          break;
        case TOutput::Written: {
          QFile f(output);
          EXPECT_TRUE(f.open(QIODevice::ReadOnly));
          const QByteArray qbo = f.readAll();
          EXPECT_TRUE(qbo.contains("<STMTTRN>"));
          EXPECT_TRUE(qbo.contains("</OFX>"));
          EXPECT_TRUE(qbo.contains(c.OutputPart)) << c.OutputPart;
          if (*c.OutputAbsent) { EXPECT_FALSE(qbo.contains(c.OutputAbsent)) << c.OutputAbsent; }
          // No line longer than the format's longest element allows.
          qsizetype longest = 0;
          for (const QByteArray& line : qbo.split('\n')) longest = std::max(longest, line.size());
          EXPECT_LT(longest, 400);
          break;
        }
      }
    }
    for (const auto& [path, digest] : before)
      EXPECT_EQ(Digest(path), digest) << "input changed: " << path.toStdString();
    // No temporary file of a save is left behind.
    for (const QString& name : QDir(QFileInfo(output).absolutePath()).entryList(QDir::Files | QDir::Hidden))
      EXPECT_FALSE(name.contains(".qbo.")) << name.toStdString();
    // Memory bound: the inputs here are small, apart from the big ones, which run limited.
    if (!boundReached) { EXPECT_LT(r.MaxRssKiB, long(MemoryBound(rlim_t(c.Big ? 2 : 1) << 30) >> 10)) << "KiB"; }
    QDir(folder).removeRecursively();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileInput, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<THostileCase>& info) {
                           std::string name = std::to_string(info.index) + "_";
                           for (const char ch : info.param.Name)
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

}  // namespace
