/*
 * Checks how the argument list decides what a run does: the mode it starts in, and which arguments
 * are profile, inputs and output. The tables are walked row by row, and a failing row prints its
 * arguments. Whether a profile exists is answered by a function the test passes in, so no stored
 * profile is needed.
 */
#include "app/main/commandline.h"

#include <gtest/gtest.h>

namespace {

struct ModeCase {
  QStringList Args;
  bool SetupFailed;
  TStartMode Expected;
};

// Quiet needs at least two arguments, the last ending in .qbo in any case, so out.qbo alone opens
// the window and dir.qbo/out does not count. The word setup must be lower case with exactly one
// argument after it, and it wins over the .qbo rule: setup /tmp/x.qbo gives Setup. A failed setup
// turns both into Windowed.
TEST(CommandLine, SelectsTheStartMode) {
  const ModeCase cases[] = {
      {{}, false, TStartMode::Windowed},
      {{"bank.csv"}, false, TStartMode::Windowed},
      {{"out.qbo"}, false, TStartMode::Windowed},
      {{"setup", "/opt/tallyvane/tallyvane"}, false, TStartMode::Setup},
      {{"SETUP", "/opt/tallyvane/tallyvane"}, false, TStartMode::Windowed},
      {{"setup", "/tmp/x.qbo"}, false, TStartMode::Setup},
      {{"setup", "/tmp/x.qbo"}, true, TStartMode::Windowed},
      {{"setup", "a", "b"}, false, TStartMode::Windowed},
      {{"bank.csv", "out.qbo"}, false, TStartMode::Quiet},
      {{"bank.csv", "OUT.QBO"}, false, TStartMode::Quiet},
      {{"bank.csv", "out.qbo"}, true, TStartMode::Windowed},
      {{"bank.csv", "out.ofx"}, false, TStartMode::Windowed},
      {{"bank.csv", "qbo"}, false, TStartMode::Windowed},
      {{"bank.csv", "dir.qbo/out"}, false, TStartMode::Windowed},
      {{"profile", "a.csv", "b.csv", "out.Qbo"}, false, TStartMode::Quiet},
  };
  for (const ModeCase& c : cases) {
    EXPECT_EQ(TCommandLine::SelectStartMode(c.Args, c.SetupFailed), c.Expected) << c.Args.join(' ').toStdString();
  }
}

struct SplitCase {
  QStringList Args;
  QString Profile;
  QStringList Inputs;
  QString Output;
};

TEST(CommandLine, SplitsProfileInputsAndOutput) {
  // Just the exact name MyBank exists here, so Other and the empty string stay among the inputs
  // although they come first.
  auto profileExists = [](const QString& name) { return name == u"MyBank"; };
  const SplitCase cases[] = {
      {{}, "", {}, ""},
      {{"a.csv"}, "", {"a.csv"}, ""},
      {{"a.csv", "out.qbo"}, "", {"a.csv"}, "out.qbo"},
      {{"a.csv", "b.ofx", "out.QBO"}, "", {"a.csv", "b.ofx"}, "out.QBO"},
      {{"MyBank", "a.csv", "out.qbo"}, "MyBank", {"a.csv"}, "out.qbo"},
      // The profile name alone before the output: no input, so no output either; the
      // output name is taken as an input.
      {{"MyBank", "out.qbo"}, "MyBank", {"out.qbo"}, ""},
      // An unknown first argument is an input.
      {{"Other", "a.csv", "out.qbo"}, "", {"Other", "a.csv"}, "out.qbo"},
      {{"", "a.csv", "out.qbo"}, "", {"", "a.csv"}, "out.qbo"},
      {{"a.qbo"}, "", {"a.qbo"}, ""},
  };
  for (const SplitCase& c : cases) {
    const TCommandLineSplit s = TCommandLine::Split(c.Args, false, profileExists);
    EXPECT_EQ(s.Profile, c.Profile) << c.Args.join(' ').toStdString();
    EXPECT_EQ(s.Inputs, c.Inputs) << c.Args.join(' ').toStdString();
    EXPECT_EQ(s.Output, c.Output) << c.Args.join(' ').toStdString();
  }
}

// A first argument that is neither a file with a folder nor a statement's name is taken for a
// mistyped profile name.
TEST(CommandLine, TellsAProfileNameFromAnInputName) {
  // A dot alone does not make a file name: Bank.v2 still passes for a profile, while a statement
  // extension in either case, a slash or a backslash rules it out.
  const struct {
    const char* Arg;
    bool Profile;
  } cases[] = {
      {"Chase", true},          {"My Bank", true},        {"Bank.v2", true},
      {"bank.csv", false},      {"BANK.TXT", false},      {"march.xlsx", false},
      {"march.xls", false},     {"march.xlsm", false},    {"s.pdf", false},
      {"s.ofx", false},         {"s.qfx", false},         {"s.QBO", false},
      {"s.qif", false},         {"s.pxl", false},         {"data/Chase", false},
      {"..\\Chase", false},     {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TCommandLine::LooksLikeProfileName(c.Arg), c.Profile) << c.Arg;
}

TEST(CommandLine, AFailedSetupStepIgnoresTheArguments) {
  // The callback accepts every name, so a.csv could come back as the profile if the arguments were
  // still looked at.
  const TCommandLineSplit s =
      TCommandLine::Split({"a.csv", "out.qbo"}, true, [](const QString&) { return true; });
  EXPECT_TRUE(s.Profile.isEmpty());
  EXPECT_TRUE(s.Inputs.isEmpty());
  EXPECT_TRUE(s.Output.isEmpty());
}

}  // namespace
