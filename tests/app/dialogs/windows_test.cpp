// The windows are built, shown without a modal loop, clicked and closed.
#include "app/dialogs/about.h"
#include "app/dialogs/converterfirstnotice.h"
#include "app/services/myapp.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/shell.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QFontMetrics>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

namespace {

// The member initialisers run before the constructor body, so they copy the old identity before it
// is overwritten. MyApp() is shared by the process, and the destructor puts the three values back
// even when an ASSERT leaves the test early.
struct IdentityScope {
  QString name = MyApp().Name, version = MyApp().Version, manual = MyApp().ManualURL;
  IdentityScope() {
    MyApp().Name = QStringLiteral("Tallyvane");
    MyApp().Version = QStringLiteral("3.1.2.0-abc");
    MyApp().ManualURL = QStringLiteral("https://www.quillmark.com/support/tallyvane");
  }
  ~IdentityScope() {
    MyApp().Name = name;
    MyApp().Version = version;
    MyApp().ManualURL = manual;
  }
};

TEST(FirstNotice, LayoutTextAndButtons) {
  IdentityScope identity;
  TFakeShellService shell;
  ShellServiceScope shellScope(shell);

  std::unique_ptr<TConverterFirstNotice> notice = TConverterFirstNotice::Create(nullptr);
  // What the window is about, then the product's caption.
  EXPECT_EQ(notice->windowTitle(), QStringLiteral("Before you start - Tallyvane (3.1.2.0-abc)"));
  // Without a main window to measure, the notice takes this fixed size.
  EXPECT_EQ(notice->size(), QSize(300, 200));
  EXPECT_EQ(notice->btOk->text(), QStringLiteral("Ok"));
  EXPECT_TRUE(notice->btOk->isDefault());
  EXPECT_EQ(notice->btOpenGuide->text(), QStringLiteral("Open guide"));
  EXPECT_EQ(notice->findChild<QPushButton*>(QStringLiteral("btOk")), notice->btOk);
  EXPECT_EQ(notice->lbNotice->text(), TConverterFirstNotice::NoticeHtml());
  EXPECT_TRUE(notice->lbNotice->openExternalLinks());

  notice->show();
  // Positions are read only after the window is exposed, because the layout places the buttons
  // when the window is shown.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(notice.get()));
  // Ok sits right of Open guide, both inside the window.
  EXPECT_GT(notice->btOk->x(), notice->btOpenGuide->x());
  EXPECT_EQ(notice->btOpenGuide->x(), 20);
  // QRect::right() is x + width - 1, so 1 is added to get the true edge. The right margin is then
  // 20, the same as the left one.
  EXPECT_EQ(notice->btOk->geometry().right() + 1, notice->btOk->parentWidget()->width() - 20);
  QTest::mouseClick(notice->btOpenGuide, Qt::LeftButton);
  EXPECT_EQ(shell.Opened,
            std::vector<QString>{QStringLiteral("https://www.quillmark.com/support/tallyvane")});
  EXPECT_TRUE(notice->isVisible());
  // Opening the guide leaves the notice up; only this click closes it, with the result Accepted.
  QTest::mouseClick(notice->btOk, Qt::LeftButton);
  EXPECT_FALSE(notice->isVisible());
  EXPECT_EQ(notice->result(), QDialog::Accepted);
}

TEST(FirstNotice, SizedAfterTheMainWindow) {
  IdentityScope identity;
  // Declared before the notice so that it is destroyed after it: a parent widget deletes its
  // children, and the unique_ptr must have released the notice by then.
  QWidget mainWindow;
  mainWindow.resize(1001, 603);
  std::unique_ptr<TConverterFirstNotice> notice = TConverterFirstNotice::Create(&mainWindow);
  // The sizes fit seven tenths of the width and eight tenths of the height with the fraction cut
  // off: 1001 gives 700.7 and so 700, 603 gives 482.4 and so 482.
  EXPECT_EQ(notice->size(), QSize(700, 482));
  EXPECT_EQ(notice->parentWidget(), &mainWindow);
}

TEST(FirstNotice, TextLinesInOrder) {
  const QStringList lines = TConverterFirstNotice::NoticeText().split(u'\n');
  ASSERT_EQ(lines.size(), 20);
  EXPECT_EQ(lines[0], QStringLiteral("IMPORTANT! Please read below."));
  EXPECT_EQ(lines[1], QStringLiteral("<br>When converting CSV or Excel files:"));
  EXPECT_EQ(lines[9], lines[2]);
  EXPECT_EQ(lines[10], lines[3]);
  EXPECT_EQ(lines[13], lines[2]);
  EXPECT_EQ(lines[18], QStringLiteral("- Bank ID - Leave empty unless you know you need to set it</li>"));
  EXPECT_EQ(lines[19], QStringLiteral("- Backup your Quickbooks company file before importing"));
}

TEST(About, Copyright) {
  // Dates count in days, so adding 0.5 means noon. The fixed clock keeps the expected year
  // independent of the day the test runs.
  FixedClock clock(EncodeDate(2026, 12, 15) + 0.5);
  ClockScope scope(clock);
  // A range appears only when the first year lies before the clock's year. The same year, a later
  // one such as 2030, or 0 gives the current year alone.
  struct Case {
    int firstYear;
    const char* expected;
  } cases[] = {
      {2012, "Copyright \u00A9 2012-2026 Quillmark"}, {2025, "Copyright \u00A9 2025-2026 Quillmark"},
      {2026, "Copyright \u00A9 2026 Quillmark"},      {2030, "Copyright \u00A9 2026 Quillmark"},
      {0, "Copyright \u00A9 2026 Quillmark"},
  };
  for (const Case& c : cases) EXPECT_EQ(TfmAbout::GetCopyright(c.firstYear), QString::fromUtf8(c.expected));
}

TEST(About, FilledShownClickedAndClosed) {
  FixedClock clock(EncodeDate(2026, 12, 15));
  ClockScope scope(clock);
  TFakeShellService shell;
  ShellServiceScope shellScope(shell);

  std::unique_ptr<TfmAbout> about =
      TfmAbout::CreateForm(QStringLiteral("Tallyvane"), QStringLiteral("1.0.0-abc"),
                           QStringLiteral("https://www.quillmark.com/tallyvane"), 2012);
  EXPECT_EQ(about->objectName(), QStringLiteral("fmAbout"));
  EXPECT_EQ(about->windowTitle(), QStringLiteral("About"));
  // The designed size, widened so the whole address shows.
  EXPECT_EQ(about->height(), 190);
  EXPECT_GE(about->width(), 334);
  EXPECT_GE(about->www->width(), QFontMetrics(about->www->font()).horizontalAdvance(about->www->text()));
  EXPECT_LE(about->www->geometry().right(), about->width() - 8);
  EXPECT_EQ(about->lbProduct->text(), QStringLiteral("Tallyvane"));
  EXPECT_TRUE(about->lbProduct->font().bold());
  EXPECT_EQ(about->lbVersion->text(), QStringLiteral("Version 1.0.0-abc"));
  EXPECT_EQ(about->lbCopyright->text(), QStringLiteral(u"Copyright \u00A9 2012-2026 Quillmark"));
  EXPECT_EQ(about->www->text(), QStringLiteral("https://www.quillmark.com/tallyvane"));
  // The label shows the plain address, while the hint carries the address with the query added;
  // its last value joins product and version with a hyphen.
  EXPECT_EQ(
      about->www->toolTip(),
      QStringLiteral("https://www.quillmark.com/tallyvane?utm_source=app-win&utm_campaign=about&utm_medium="
                     "Tallyvane-1.0.0-abc"));
  EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("www")), about->www);
  EXPECT_TRUE(about->btOK->isDefault());

  about->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(about.get()));
  // Enter and Leave are sent directly instead of moving a pointer. sendEvent returns after the
  // event is handled, so the font can be checked on the next line.
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(about->www, &enter);
  EXPECT_TRUE(about->www->font().underline());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(about->www, &leave);
  EXPECT_FALSE(about->www->font().underline());

  // The click opens the hint's address, not the visible text; the text is used only when the hint
  // is empty, as the direct call to wwwClick shows.
  QTest::mouseClick(about->www, Qt::LeftButton);
  ASSERT_EQ(shell.Opened.size(), 1u);
  EXPECT_EQ(shell.Opened[0], about->www->toolTip());
  // Without a hint the link's own text is opened.
  about->www->setToolTip(QString());
  about->wwwClick();
  EXPECT_EQ(shell.Opened.back(), QStringLiteral("https://www.quillmark.com/tallyvane"));

  QTest::mouseClick(about->btOK, Qt::LeftButton);
  EXPECT_FALSE(about->isVisible());
  EXPECT_EQ(about->result(), QDialog::Accepted);
}

}  // namespace
