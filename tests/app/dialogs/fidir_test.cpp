// The bank-ID directory lines, the lookup dialog over small hand-made directory files, and
// the folder search.
#include "app/dialogs/fidir.h"

#include "app/dialogs/filesearcher.h"
#include "app/dialogs/modalrunner.h"
#include "platform/messagebox.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <atomic>

namespace {

void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Two header lines, then banks; fields separated by TABs.
const QByteArray kDirectory =
    "FIDIR\nID\tNUM\tNAME\n"
    "3000\t12\tWells Fargo\tx\tactive\t&WEB-CONNECT BANKING CREDIT CARD\n"
    "3101\tFirst Welsh Bank\tx\tACTIVE\n"
    "5555\tGreen Credit Union\tx\tactive\t&web-connect invest\n"
    "\tNameless\tx\tactive\t&WEB-CONNECT BANKING\n"
    "\tNameless and typeless\n";

TEST(FiDirLine, FieldsGiveIdNameAndSupportedTypes) {
  struct Case {
    const char* line;
    bool listed;
    const char* id;
    const char* description;
    const char* supports;
  } cases[] = {
      {"3000\t12\tWells Fargo\tx\tactive\t&WEB-CONNECT BANKING CREDIT CARD", true, "3000", "Wells Fargo",
       "CHECKING,SAVINGS,CREDITLINE,CREDITCARD"},
      {"3000\t12\tWells Fargo\tx\tactive", true, "3000", "Wells Fargo", ""},
      {"4000", true, "4000", "", ""},
      {"4001\t7\t9", true, "4001", "9", ""},
      {"\tBank\tx\t&WEB-CONNECT INVEST", true, "", "Bank", "INVESTMENT"},
      {"\tBank\tx\tactive", false, "", "Bank", ""},
      // The field right after the name is passed over.
      {"4002\tBank\t&WEB-CONNECT BANKING", true, "4002", "Bank", ""},
  };
  for (const Case& c : cases) {
    TFiDirEntry e;
    EXPECT_EQ(TfmFiDir::ParseLine(QString::fromUtf8(c.line), e), c.listed) << c.line;
    EXPECT_EQ(e.ID, c.id) << c.line;
    EXPECT_EQ(e.Description, c.description) << c.line;
    EXPECT_EQ(e.Supports, c.supports) << c.line;
  }
}

class FiDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = MakeTempFolder();
    file = folder + "/fidir.txt";
    Write(file, kDirectory);
  }
  void TearDown() override { TfmFiDir::FreeInstance(); }
  QStringList Ids() const {
    QStringList ids;
    QTreeWidget* list = TfmFiDir::Instance().ListView1;
    for (int i = 0; i < list->topLevelItemCount(); ++i) ids.append(list->topLevelItem(i)->text(0));
    return ids;
  }
  QString folder, file;
};

TEST_F(FiDirTest, TheFilterKeepsBanksWhoseIdOrNameHoldsIt) {
  TfmFiDir& form = TfmFiDir::Instance();
  form.PopulateList(file, QString(), false);
  EXPECT_EQ(Ids(), QStringList({"3000", "3101", "5555", ""}));
  EXPECT_EQ(form.ListView1->topLevelItem(1)->text(2), TfmFiDir::sNotAllowed);
  form.PopulateList(file, QStringLiteral("wel"), false);
  EXPECT_EQ(Ids(), QStringList({"3000", "3101"}));
  EXPECT_TRUE(form.ListComplete());
  form.PopulateList(file, QStringLiteral("55"), false);
  EXPECT_EQ(Ids(), QStringList({"5555"}));
}

TEST_F(FiDirTest, SelectGivesTheRowsIdAndTypesAndTheCountryButtonsTheirDefaults) {
  struct Case {
    int action;  // 0 Select on row 0, 1 US, 2 Canada, 3 Close
    const char* id;
    const char* supports;
  } cases[] = {
      {0, "3000", "CHECKING,SAVINGS,CREDITLINE,CREDITCARD"}, {1, "3000", ""}, {2, "2", ""}, {3, "", ""}};
  for (const Case& c : cases) {
    ModalRunnerScope runner([&](QDialog& d) {
      auto& form = static_cast<TfmFiDir&>(d);
      form.ListView1->setCurrentItem(form.ListView1->topLevelItem(c.action == 0 ? 0 : 2));
      QPushButton* b[] = {form.btSelect, form.Button1, form.Button2, form.btClose};
      b[c.action]->click();
      return d.result();
    });
    const TINTUBID r = TfmFiDir::SelectBankID(file);
    EXPECT_EQ(r.id, c.id) << c.action;
    // "US" returns 3000 even with another row selected; its types are not that row's.
    if (c.action != 1) { EXPECT_EQ(r.supports, c.supports) << c.action; }
  }
}

TEST_F(FiDirTest, WithoutADirectoryTheLookupSaysSoAndWhereItLooked) {
  TFakeMessageService messages;
  MessageServiceScope scope(messages);
  const TINTUBID r = TfmFiDir::LookupINTUBID(folder + "/nothing-here");
  EXPECT_TRUE(r.id.isEmpty());
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_TRUE(messages.Messages[0].Text.startsWith(sNoBankDirectory));
  EXPECT_TRUE(messages.Messages[0].Text.contains(folder + "/nothing-here/"));
  // A folder the user named is searched too.
  EXPECT_EQ(TfmFiDir::FindDirectoryFile(folder), folder + "/fidir.txt");
}

TEST(FileSearcher, FirstMatchInNameOrderAndEveryFolderOnce) {
  const QString root = MakeTempFolder();
  Write(root + "/Quicken 2019/b/fidir.txt", "b");
  Write(root + "/Quicken 2019/a/deep/fidir.txt", "a");
  Write(root + "/Quicken 2020/fidir.txt", "2020");
  Write(root + "/Other/fidir.txt", "other");
  TMyFileSearcher searcher;
  // The first mask's tree wins; within it, folders are taken in name order.
  EXPECT_EQ(searcher.SearchForFile({root + "/Quicken*", root + "/Other*"}, "fidir.txt"),
            root + "/Quicken 2019/a/deep/fidir.txt");
  EXPECT_EQ(searcher.SearchForFile({root + "/Missing*", root + "/Other*"}, "fidir.txt"),
            root + "/Other/fidir.txt");

  // A link back up the tree is entered once, and a search that finds nothing ends.
  const QString loop = MakeTempFolder();
  QDir().mkpath(loop + "/Quicken/x");
  ASSERT_TRUE(QFile::link(loop + "/Quicken", loop + "/Quicken/x/up"));
  EXPECT_EQ(searcher.SearchForFile({loop + "/Quicken*"}, "fidir.txt"), QString());
  EXPECT_EQ(searcher.EnteredCount(), 2);
  // A name that is a path is no file name.
  EXPECT_EQ(searcher.SearchForFile({root + "/Quicken*"}, "../Other/fidir.txt"), QString());
}

// A folder that holds far more than a bank directory (a whole disk, a home folder) is searched
// within a bound on the folders entered, and a stop asked for from elsewhere ends the search.
TEST(FileSearcher, ABoundedOrStoppedSearchEndsAndSaysWhy) {
  const QString root = MakeTempFolder();
  for (int i = 0; i < 30; ++i) QDir().mkpath(root + QStringLiteral("/a%1/b").arg(i, 2, 10, QChar(u'0')));
  Write(root + "/z/fidir.txt", "z");
  struct Case {
    const char* What;
    int MaxFolders;
    bool Stop;
    QString Found;
    TMyFileSearcher::TEnd End;
    int Entered;
  };
  const Case cases[] = {
      {"the whole tree", TMyFileSearcher::kMaxFolders, false, root + "/z/fidir.txt", TMyFileSearcher::TEnd::Done, 62},
      {"a bound before the file", 10, false, QString(), TMyFileSearcher::TEnd::TooMany, 10},
      {"a stop", TMyFileSearcher::kMaxFolders, true, QString(), TMyFileSearcher::TEnd::Stopped, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TMyFileSearcher searcher;
    std::atomic<bool> stop{c.Stop};
    searcher.SetStop(&stop);
    searcher.SetMaxFolders(c.MaxFolders);
    EXPECT_EQ(searcher.SearchForFileInDirectory(root, "fidir.txt"), c.Found);
    EXPECT_EQ(searcher.LastEnd(), c.End);
    EXPECT_EQ(searcher.EnteredCount(), c.Entered);
    // The lookup names the folder whose search was cut short, and why.
    if (c.End != TMyFileSearcher::TEnd::Done) {
      QStringList searched;
      EXPECT_EQ(TfmFiDir::FindDirectoryFile(root, &searched, &searcher), QString());
      ASSERT_FALSE(searched.isEmpty());
      EXPECT_TRUE(searched.last().startsWith(root + "/ ("));
      EXPECT_TRUE(searched.last().endsWith(c.Stop ? sSearchStopped : QStringLiteral("after 10 folders)")))
          << searched.last().toStdString();
    }
  }
  // Beside the window, the search gives what the search itself gives.
  QStringList searched;
  EXPECT_EQ(TfmFiDir::FindDirectoryFileInBackground(root, &searched), root + "/z/fidir.txt");
}

}  // namespace
