// One file given twice (by the same name, through a link or a hard link) found as one.

#include "platform/filenames.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>

#include <unistd.h>

namespace {

// The message must name the two matching inputs in the order given and spelled as given, not as
// resolved. With soft.csv, b stands first in the list but is left out of the message, since it
// matches nothing.
TEST(InputNames, TheSameFileTwiceIsFound) {
  const QString folder = MakeTempFolder();
  const QString a = folder + QStringLiteral("/a.csv");
  const QString b = folder + QStringLiteral("/b.csv");
  // Both files get the same bytes, so a comparison by content would wrongly take a and b for one
  // file.
  for (const QString& f : {a, b}) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Date,Amount\n");
  }
  // On Unix QFile::link makes a symbolic link, which has to be followed to reach a.csv; the hard
  // link needs the system call.
  ASSERT_TRUE(QFile::link(a, folder + QStringLiteral("/soft.csv")));
  ASSERT_EQ(::link(QFile::encodeName(a).constData(),
                   QFile::encodeName(folder + QStringLiteral("/hard.csv")).constData()),
            0);
  const struct {
    QStringList Inputs;
    QString Line;  // empty when every input is a file of its own
  } cases[] = {
      {{a, b}, QString()},
      {{a, b, a}, QStringLiteral("the same input is given twice: ") + a + QStringLiteral(" and ") + a},
      {{a, folder + QStringLiteral("/./a.csv")},
       QStringLiteral("the same input is given twice: ") + a + QStringLiteral(" and ") + folder +
           QStringLiteral("/./a.csv")},
      {{b, folder + QStringLiteral("/soft.csv"), a},
       QStringLiteral("the same input is given twice: ") + folder + QStringLiteral("/soft.csv and ") + a},
      {{folder + QStringLiteral("/hard.csv"), a},
       QStringLiteral("the same input is given twice: ") + folder + QStringLiteral("/hard.csv and ") + a},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SameInputTwice(c.Inputs), c.Line) << c.Inputs.join(u' ').toStdString();
  EXPECT_TRUE(SameFile(folder + QStringLiteral("/hard.csv"), a));
  EXPECT_FALSE(SameFile(a, b));
}

}  // namespace
