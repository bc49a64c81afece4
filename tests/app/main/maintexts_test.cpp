// What the main window says in its help panel, status bar, tabs and dialogs, built without
// a window.

#include "app/dialogs/hinthelper.h"
#include "app/dialogs/windowtexts.h"
#include "app/main/helppanel.h"
#include "app/main/maintexts.h"
#include "app/main/windowreport.h"
#include "app/services/myapp.h"
#include "statement/view/parsedtransactioncolumnnames.h"
#include "statement/view/parsedtransactionview.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpPanel, AControlGivesItsHintAndOneWithoutGivesThePanelsOwnText) {
  // The label and the edit box of one setting both have a hint. A control without one, or no name
  // at all, gets the panel's default text, while its Hint stays empty so a caller can tell the two
  // apart.
  struct {
    const char* control;
    bool hasHint;
  } const cases[] = {{"edINTUBID", true}, {"laINTUBID", true}, {"lvImport", false}, {"", false}};
  for (const auto& c : cases) {
    const THelpPanelHint hint = HelpPanelHint(QString::fromLatin1(c.control));
    EXPECT_EQ(!hint.Hint.isEmpty(), c.hasHint) << c.control;
    EXPECT_EQ(hint.Text, c.hasHint ? hint.Hint : sHelpPanelDefault) << c.control;
    EXPECT_TRUE(hint.ButtonURL.isEmpty()) << c.control;
  }
  EXPECT_TRUE(HelpPanelHint(QStringLiteral("edINTUBID")).Hint.startsWith("INTU.BID defines bank label"));
  EXPECT_EQ(HelpPanelText(QString()), sHelpPanelDefault);
  EXPECT_EQ(HelpPanelText(QStringLiteral("3 transactions written")), "3 transactions written");
}

TEST(HelpPanel, TheFirstControlTheProgramNamedGivesTheHint) {
  struct {
    QStringList namesUpward;
    // Names run from the innermost widget outward. Empty names and those starting with qt_, which
    // Qt gives its own inner widgets, are skipped, and the first one left wins: edINTUBID comes
    // before its panel paINTUBID. If none is left, the result is empty.
    const char* name;
  } const cases[] = {
      {{"qt_scrollarea_viewport", "lvImport", "tsGrid"}, "lvImport"},
      {{"", "", "edINTUBID", "paINTUBID"}, "edINTUBID"},
      {{"qt_spinbox_lineedit", ""}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HintControlName(c.namesUpward), c.name) << c.namesUpward.join(u',').toStdString();
  // A hint is text, never markup.
  EXPECT_EQ(HintToolTipHtml(QStringLiteral("a <b> & c")), "<div style='width:200px'>a &lt;b&gt; &amp; c</div>");
}

TEST(StatusTexts, TheCountOfCheckedRowsAndTheTabWhileLoading) {
  std::vector<TReviewRow> rows(3);
  // Rows start out checked, so unchecking one of 3 gives 2 of 3. An empty list gives an empty
  // text, not a count of zero.
  rows[1].Checked = false;
  EXPECT_EQ(CheckedCountText(rows), "2 of 3 checked");
  EXPECT_EQ(CheckedCountText(std::vector<TReviewRow>{}), "");
  EXPECT_EQ(TransactionsTabText(120), "Transactions (120)");
}

TEST(StatusTexts, AnAccountWithoutNameIdOrTypeIsTheDefaultOne) {
  // The title is a global that other tests share, so it is put back at the end. Only EXPECT may
  // stand in between: a failed ASSERT would return at once and leave the changed title behind.
  const QString before = sDefaultAccountTitle;
  sDefaultAccountTitle = QStringLiteral("Standard");
  EXPECT_EQ(AccountMappingTitle(QStringLiteral("Default")), "Standard");
  EXPECT_EQ(AccountMappingTitle(QStringLiteral("Checking:1234")), "Checking:1234");
  sDefaultAccountTitle = before;
}

TEST(StatusTexts, TheListsColumnsTakeTheTitlesInForce) {
  TParsedTransactionView::Initialize();
  const QString before = ColumnNames().Deposit;
  ColumnNames().Deposit = QStringLiteral("Einzahlung");
  const QStringList titles = ListColumnTitles();
  // The titles are already copied into the list, so the shared name can be restored before the
  // first ASSERT that could leave the test early.
  ColumnNames().Deposit = before;
  ASSERT_EQ(titles.size(), TParsedTransactionView::Header().size());
  EXPECT_EQ(titles[TParsedTransactionView::ColumnIndex(TColumnKind::Deposit)], "Einzahlung");
  EXPECT_EQ(titles[TParsedTransactionView::ColumnIndex(TColumnKind::Date)], ColumnNames().Date);
}

TEST(DialogTexts, TheFiltersAndTheMissingDirectoryNameWhatTheyOffer) {
  EXPECT_TRUE(StatementOpenFilter().endsWith("|All Files (*.*)|*.*"));
  EXPECT_TRUE(StatementOpenFilter().contains("*.CSV;*.TXT;*.XLS*;*.PXL;*.HTM*;*.TAB;*.PDF;*.QFX;*.QBO;*.OFX;*.QIF"));
  EXPECT_EQ(IIFOpenFilter(), "(CSV, Excel)|*.CSV;*.XLS*;*.PXL|All Files (*.*)|*.*");
  EXPECT_TRUE(FiDirOpenFilter().contains(" (fidir*.txt)|fidir*.txt|All Files (*.*)|*.*"));
  // The message, the folders and the advice are set apart by blank lines, with one folder to a
  // line.
  const QString text = NoBankDirectoryText(QStringLiteral("No directory."), {"/opt/a", "/home/u/b"});
  EXPECT_EQ(text, "No directory.\n\n" + sLookedForFiDirIn + "\n/opt/a\n/home/u/b\n\n" + sChooseFiDirFile);
}

TEST(DialogTexts, TheDownloadNoticeNamesTheMakersSiteAndTheFolder) {
  const QString before = MyApp().DownloadWebURL;
  // Only the host is shown to the user; the scheme and the path after the host fall away. The
  // shared address is restored at the end, with no ASSERT before it.
  MyApp().DownloadWebURL = QStringLiteral("https://downloads.example.org/get/complete");
  EXPECT_EQ(DownloadCompleteVersionText("/opt/tallyvane/"),
            sDownloadCompleteVersion + "downloads.example.org, /opt/tallyvane/");
  // An address without a host is named whole.
  MyApp().DownloadWebURL = QStringLiteral("downloads");
  EXPECT_EQ(DownloadCompleteVersionText("/p/"), sDownloadCompleteVersion + "downloads, /p/");
  MyApp().DownloadWebURL = before;
}

}  // namespace
