// The hidden "Log" page: Enter in its search box selects the next log line holding the text.

#include "app/main/logpage.h"
#include "app/main/logsearch.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QStringList kLines = {"10:00:01: header collected", "10:00:01: header Date is found",
                            "10:00:02: final header", "10:00:02: DUPLICATE Amount 120 40",
                            "10:00:03: final header end"};

TEST(LogSearch, TheNextLineAfterTheSelectedOneIgnoringCase) {
  struct Case {
    int Selected;
    QString Text;
    int Next;
  };
  const Case cases[] = {
      {-1, "HEADER", 0},     // nothing selected: from the first line
      {0, "header", 1},      // after the selected line
      {1, "Final Header", 2},
      {2, "final header", 4},
      {4, "header", -1},     // no later line: no wrap to the first
      {-1, "duplicate", 3},
      {-1, "missing", -1},
      {2, "", 3},            // an empty text is in every line
      {9, "header", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TLogSearch::NextLine(kLines, c.Selected, c.Text), c.Next) << c.Selected << " " << c.Text.toStdString();
}

TEST(LogPage, EnterInTheSearchBoxSelectsTheNextMatch) {
  TLogPage page;
  ASSERT_EQ(page.pcLog->count(), 2);
  EXPECT_EQ(page.pcLog->tabText(1), QStringLiteral("Visual Parse"));
  // Nothing writes to the list.
  EXPECT_EQ(page.lbLog->count(), 0);
  page.lbLog->addItems(kLines);
  page.edLogSearch->setText(QStringLiteral("final"));
  QTest::keyClick(page.edLogSearch, Qt::Key_Return);
  EXPECT_EQ(page.lbLog->currentRow(), 2);
  QTest::keyClick(page.edLogSearch, Qt::Key_Return);
  EXPECT_EQ(page.lbLog->currentRow(), 4);
  // No later match leaves the selection where it is.
  QTest::keyClick(page.edLogSearch, Qt::Key_Return);
  EXPECT_EQ(page.lbLog->currentRow(), 4);
}

}  // namespace
