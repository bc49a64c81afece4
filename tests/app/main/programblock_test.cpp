// The built program's quiet mode, run as a user runs it: exit status and standard error.
#include "tests/app/main/qboreadback.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

struct RunResult {
  int ExitCode = -1;
  QString Errors;
};

// output, when given, receives the standard output.
RunResult RunQuiet(const QStringList& args, const QString& configFolder, QString* output = nullptr) {
  MarkInstalled(configFolder);
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", configFolder);
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  env.remove("QT_QPA_PLATFORM");
  process.setProcessEnvironment(env);
  process.start(QCoreApplication::applicationDirPath() + "/tallyvane", args);
  process.closeWriteChannel();  // never waits for input
  process.waitForFinished(-1);
  if (output) *output = QString::fromLocal8Bit(process.readAllStandardOutput());
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(QuietProgram, ExitsWithZeroOnlyWhenTheOutputWasWritten) {
  const QString program = QCoreApplication::applicationDirPath() + "/tallyvane";
  if (!QFileInfo::exists(program)) GTEST_SKIP() << "the program is not built";
  const QString folder = MakeTempFolder();
  const QString input = TestDataPath("app/main/data/first.csv");
  struct Case {
    const char* Name;
    QStringList Args;
    QString Output;
    int ExitCode;
    QString LastLine;
  };
  const Case cases[] = {
      {"written", {input, folder + "/ok.qbo"}, folder + "/ok.qbo", 0, ""},
      {"missing input", {folder + "/none.csv", folder + "/a.qbo"}, folder + "/a.qbo", 1,
       "tallyvane: input file not found: " + folder + "/none.csv"},
      {"unwritable output", {input, folder + "/no/b.qbo"}, folder + "/no/b.qbo", 1,
       "tallyvane: cannot write the output file: " + folder + "/no/b.qbo (cannot create a file in " + folder +
           "/no: No such file or directory)"},
  };
  for (const Case& c : cases) {
    const RunResult r = RunQuiet(c.Args, folder + "/config");
    EXPECT_EQ(r.ExitCode, c.ExitCode) << c.Name << "\n" << r.Errors.toStdString();
    EXPECT_EQ(QFileInfo::exists(c.Output), c.ExitCode == 0) << c.Name;
    if (!c.LastLine.isEmpty()) {
      const QStringList lines = r.Errors.split(u'\n', Qt::SkipEmptyParts);
      ASSERT_FALSE(lines.isEmpty()) << c.Name;
      EXPECT_EQ(lines.last(), c.LastLine) << c.Name;
    }
  }
}

// The command line's own questions are answered on standard output without a display, and a
// mistyped profile name is said to be one, with the names there are.
TEST(QuietProgram, AnswersHelpAndVersionAndNamesAnUnknownProfile) {
  const QString program = QCoreApplication::applicationDirPath() + "/tallyvane";
  if (!QFileInfo::exists(program)) GTEST_SKIP() << "the program is not built";
  const QString folder = MakeTempFolder();
  const QString input = TestDataPath("app/main/data/first.csv");
  const QString withProfiles = folder + "/profiles";
  const QString profiles = withProfiles + "/Quillmark/CSV Mappings";
  ASSERT_TRUE(QDir().mkpath(profiles));
  for (const char* name : {"Beta.csvmap", "alpha.csvmap"}) {
    QFile f(profiles + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  struct Case {
    const char* Name;
    QStringList Args;
    QString Config;
    int ExitCode;
    QString OutputStart;  // standard output begins so; empty: standard output stays empty
    QString LastLine;     // the last line of standard error; empty: none
  };
  const Case cases[] = {
      {"help", {"--help"}, folder + "/a", 0, "Usage: tallyvane [FILE...]\n", ""},
      {"short help", {"-h"}, folder + "/a", 0, "Usage: tallyvane [FILE...]\n", ""},
      {"version", {"--version"}, folder + "/a", 0, "Tallyvane ", ""},
      {"unknown profile, none stored",
       {"Chase", input, folder + "/c.qbo"},
       folder + "/a",
       1,
       "",
       "tallyvane: no mapping profile named Chase; there are no mapping profiles in " + folder +
           "/a/Quillmark/CSV Mappings/"},
      {"unknown profile, two stored",
       {"Chase", input, folder + "/d.qbo"},
       withProfiles,
       1,
       "",
       "tallyvane: no mapping profile named Chase; the mapping profiles are: alpha, Beta"},
      {"missing input named as a statement",
       {"none.csv", input, folder + "/e.qbo"},
       folder + "/a",
       1,
       "",
       "tallyvane: input file not found: none.csv"},
  };
  for (const Case& c : cases) {
    QString output;
    const RunResult r = RunQuiet(c.Args, c.Config, &output);
    EXPECT_EQ(r.ExitCode, c.ExitCode) << c.Name << "\n" << r.Errors.toStdString();
    if (c.OutputStart.isEmpty()) {
      EXPECT_TRUE(output.isEmpty()) << c.Name << "\n" << output.toStdString();
    } else {
      EXPECT_TRUE(output.startsWith(c.OutputStart)) << c.Name << "\n" << output.toStdString();
    }
    const QStringList lines = r.Errors.split(u'\n', Qt::SkipEmptyParts);
    if (c.LastLine.isEmpty()) {
      EXPECT_TRUE(lines.isEmpty()) << c.Name << "\n" << r.Errors.toStdString();
    } else {
      ASSERT_FALSE(lines.isEmpty()) << c.Name;
      EXPECT_EQ(lines.last(), c.LastLine) << c.Name;
    }
  }
  // The usage names the forms, the profile and the exit status.
  QString usage;
  RunQuiet({"--help"}, folder + "/a", &usage);
  for (const char* part : {"[PROFILE] INPUT... OUTPUT.qbo", "--version", "PROFILE is", "Exit status: 0"})
    EXPECT_TRUE(usage.contains(QString::fromLatin1(part))) << part;
}

// A Pocket Excel statement converts under its own extension, and the export tool shows its
// sheet as the import reads it.
TEST(QuietProgram, ConvertsAPocketExcelStatement) {
  const QString bin = QCoreApplication::applicationDirPath();
  if (!QFileInfo::exists(bin + "/tallyvane") || !QFileInfo::exists(bin + "/xlsheet"))
    GTEST_SKIP() << "the programs are not built";
  const QString folder = MakeTempFolder();
  const QString input = folder + "/pocket.pxl";
  ASSERT_TRUE(QFile::copy(TestDataPath("excel/readers/data/pxl/statement-v2.pxl"), input));
  const RunResult r = RunQuiet({input, folder + "/pocket.qbo"}, folder + "/config");
  ASSERT_EQ(r.ExitCode, 0) << r.Errors.toStdString();
  EXPECT_QBO_READS_BACK(folder + "/pocket.qbo", check);
  QStringList rows;
  for (const QJsonValue& a : check.ReadBack["accounts"].toArray())
    for (const QJsonValue& t : a.toObject()["transactions"].toArray())
      rows.append(t.toObject()["date"].toString().left(8) + u' ' + t.toObject()["amount"].toString());
  rows.sort();
  EXPECT_EQ(rows, QStringList({"20240115 -4.50", "20240116 2500.00", "20240117 -40.25", "20240118 -1234.56"}));

  QProcess sheet;
  sheet.start(bin + "/xlsheet", {input});
  sheet.waitForFinished(-1);
  ASSERT_EQ(sheet.exitCode(), 0) << sheet.readAllStandardError().toStdString();
  QByteArray text = sheet.readAllStandardOutput();
  if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
  EXPECT_EQ(text, ReadTestData("excel/readers/data/pxl/statement-v2.pxl.expected"));
}


// A statement saved by each older spreadsheet generation converts with the built program,
// and the QBO holds its transactions, read back by an independent reader.
TEST(QuietProgram, ConvertsStatementsOfTheOlderWorkbookFormats) {
  if (!QFileInfo::exists(QCoreApplication::applicationDirPath() + "/tallyvane"))
    GTEST_SKIP() << "the program is not built";
  const QStringList oldRows = {"20240115 -4.50", "20240116 2500.00", "20240117 -40.25"};
  const QStringList pocketRows = {"20240115 -4.50", "20240116 2500.00", "20240117 -40.25",
                                  "20240118 -1234.56"};
  struct Case {
    const char* Fixture;
    const char* Name;  // the name the user's file has
    QStringList Rows;
  };
  const Case cases[] = {
      {"excel/readers/data/old/statement-biff7.xls", "excel95.xls", oldRows},
      {"excel/readers/data/old/b2-statement.xls", "excel2.xls", oldRows},
      {"excel/readers/data/old/b3-statement.xls", "excel3.xls", oldRows},
      {"excel/readers/data/old/b4-statement.xls", "excel4.xls", oldRows},
      {"excel/readers/data/pxl/statement-v1.pxl", "pocket1.pxl", pocketRows},
      {"excel/readers/data/pxl/statement-v2.pxl", "pocket2.pxl", pocketRows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString folder = MakeTempFolder();
    const QString input = folder + "/" + QString::fromLatin1(c.Name);
    ASSERT_TRUE(QFile::copy(TestDataPath(QString::fromLatin1(c.Fixture)), input));
    const RunResult r = RunQuiet({input, folder + "/out.qbo"}, folder + "/config");
    ASSERT_EQ(r.ExitCode, 0) << r.Errors.toStdString();
    EXPECT_QBO_READS_BACK(folder + "/out.qbo", check);
    QStringList rows;
    for (const QJsonValue& a : check.ReadBack["accounts"].toArray())
      for (const QJsonValue& t : a.toObject()["transactions"].toArray())
        rows.append(t.toObject()["date"].toString().left(8) + u' ' + t.toObject()["amount"].toString());
    rows.sort();
    EXPECT_EQ(rows, c.Rows);
  }
}

// The quiet road loads neither the widgets nor the graphics library, nor the window module,
// and a run that sends nothing loads no network library; the dynamic loader's own account
// of the files it maps says so.
TEST(QuietProgram, LoadsNoWindowOrNetworkLibrary) {
  const QString program = QCoreApplication::applicationDirPath() + "/tallyvane";
  if (!QFileInfo::exists(program)) GTEST_SKIP() << "the program is not built";
  const QString folder = MakeTempFolder();
  MarkInstalled(folder + "/config");
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", folder + "/config");
  env.insert("LD_DEBUG", "files");
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  env.remove("QT_QPA_PLATFORM");
  process.setProcessEnvironment(env);
  process.start(program, {TestDataPath("app/main/data/first.csv"), folder + "/out.qbo"});
  process.closeWriteChannel();
  process.waitForFinished(-1);
  ASSERT_EQ(process.exitCode(), 0);
  ASSERT_TRUE(QFileInfo::exists(folder + "/out.qbo"));
  const QString loads = QString::fromLocal8Bit(process.readAllStandardError());
  // The account is there: the core library is named in it.
  ASSERT_TRUE(loads.contains("libQt6Core.so")) << loads.left(2000).toStdString();
  for (const char* library : {"libQt6Widgets", "libQt6Gui", "libtallyvane_window", "libX11", "libGL",
                              "libQt6Network", "libtallyvane_http", "libssl", "libkrb5"})
    EXPECT_FALSE(loads.contains(QString::fromLatin1(library))) << library;
}

// A copy of the program without its window module still converts quietly; asked for the
// window, it says in one line why there is none and ends.
TEST(QuietProgram, SaysSoWhenTheWindowModuleCannotBeLoaded) {
  const QString built = QCoreApplication::applicationDirPath() + "/tallyvane";
  if (!QFileInfo::exists(built)) GTEST_SKIP() << "the program is not built";
  struct Case {
    const char* Name;
    QByteArray Module;  // what lies where the module belongs; empty: nothing
    const char* Says;
  };
  const Case cases[] = {
      {"missing", "", "is missing, so the window cannot start"},
      {"not a library", "MZ not a library", "cannot be loaded, so the window cannot start"},
  };
  for (const Case& c : cases) {
    const QString folder = MakeTempFolder();
    const QString program = folder + "/bin/tallyvane";
    ASSERT_TRUE(QDir().mkpath(folder + "/bin"));
    ASSERT_TRUE(QFile::copy(built, program));
    const QString module = folder + "/bin/libtallyvane_window.so";
    if (!c.Module.isEmpty()) {
      QFile f(module);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.Module);
    }
    // A module in the current folder or on the library path is never taken instead.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/libtallyvane_window.so",
                            folder + "/libtallyvane_window.so"));
    MarkInstalled(folder + "/config");
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", folder + "/config");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LD_LIBRARY_PATH", folder);
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(folder);
    run.start(program, {});
    run.closeWriteChannel();
    // A guard against a window that starts after all, not a timing limit.
    if (!run.waitForFinished(300000)) {
      run.kill();
      run.waitForFinished();
      ADD_FAILURE() << c.Name << ": the window started";
      continue;
    }
    const QStringList lines = QString::fromUtf8(run.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(run.exitCode(), 1) << c.Name;
    ASSERT_EQ(lines.size(), 1) << c.Name << ": " << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith("tallyvane: the window module " + module)) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QString::fromLatin1(c.Says))) << lines[0].toStdString();

    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    QProcess quiet;
    quiet.setProcessEnvironment(env);
    quiet.start(program, {TestDataPath("app/main/data/first.csv"), folder + "/out.qbo"});
    quiet.closeWriteChannel();
    quiet.waitForFinished(-1);
    EXPECT_EQ(quiet.exitCode(), 0) << c.Name << ": " << quiet.readAllStandardError().toStdString();
    EXPECT_QBO_READS_BACK(folder + "/out.qbo", check);
  }
}

}  // namespace
