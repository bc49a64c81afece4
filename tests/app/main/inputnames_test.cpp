// How the command line names its inputs: one line on standard error whatever a name holds,
// and one file given twice (by the same name, through a link or a hard link) found as one.

#include "app/main/startcheck.h"
#include "tests/app/main/sessionfixture.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>

#include <unistd.h>

namespace {

TEST(InputNames, ControlCharactersAreShownEscaped) {
  const struct {
    QString Text, Shown;
  } cases[] = {
      {QStringLiteral("plain name.csv"), QStringLiteral("plain name.csv")},
      {QStringLiteral("a\nb"), QStringLiteral("a\\nb")},
      {QStringLiteral("a\r\nb\tc"), QStringLiteral("a\\r\\nb\\tc")},
      {QStringLiteral("esc\x1b[31mred"), QStringLiteral("esc\\x1b[31mred")},
      {QString(QChar(0x7F)) + QChar(0x85) + QChar(0x2028), QStringLiteral("\\x7f\\x85\\u2028")},
      {QStringLiteral("Überweisung €.csv"), QStringLiteral("Überweisung €.csv")},
  };
  for (const auto& c : cases) EXPECT_EQ(TStartCheck::OneLine(c.Text), c.Shown) << c.Text.toStdString();
}

}  // namespace

namespace {

using InputNamesSession = SessionTest;

// A run without a window chooses the toolkit's own event loop only while its core
// application is made, and never over a choice the environment makes itself.
TEST(InputNames, PlainEventLoopLeavesTheEnvironmentAsItWas) {
  const struct {
    bool Set;
    QByteArray Before, Inside;
  } cases[] = {
      {false, {}, "1"},
      {true, "0", "0"},
      {true, "", ""},
  };
  const bool wasSet = qEnvironmentVariableIsSet("QT_NO_GLIB");
  const QByteArray was = qgetenv("QT_NO_GLIB");
  for (const auto& c : cases) {
    if (c.Set)
      qputenv("QT_NO_GLIB", c.Before);
    else
      qunsetenv("QT_NO_GLIB");
    {
      const TPlainEventLoopScope scope;
      EXPECT_TRUE(qEnvironmentVariableIsSet("QT_NO_GLIB")) << c.Before.constData();
      EXPECT_EQ(qgetenv("QT_NO_GLIB"), c.Inside);
    }
    EXPECT_EQ(qEnvironmentVariableIsSet("QT_NO_GLIB"), c.Set) << c.Before.constData();
    EXPECT_EQ(qgetenv("QT_NO_GLIB"), c.Before);
  }
  if (wasSet)
    qputenv("QT_NO_GLIB", was);
  else
    qunsetenv("QT_NO_GLIB");
}

// The window's selection refuses one file chosen twice as the command line does, before
// anything is loaded.
TEST_F(InputNamesSession, TheWindowLoadsAFileChosenTwiceNotAtAll) {
  const QString file = Out("in.csv");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Date,Description,Amount\n03/01/2025,CORNER COFFEE,-4.50\n03/02/2025,PAYROLL,1500.00\n");
  }
  ASSERT_TRUE(QFile::link(file, Out("again.csv")));
  EXPECT_FALSE(session->LoadSelection({file, Out("again.csv")}));
  EXPECT_TRUE(session->Transactions().empty());
  ASSERT_EQ(fakeMessages.Messages.size(), 1u);
  EXPECT_EQ(fakeMessages.Messages[0].Text,
            QStringLiteral("the same input is given twice: ") + file + QStringLiteral(" and ") + Out("again.csv"));
  EXPECT_TRUE(session->LoadSelection({file}));
  EXPECT_EQ(session->Transactions().size(), 2u);
}

}  // namespace
