// The window's place, paths and id lists through the settings file, without a window.

#include "app/main/windowsettings.h"

#include "app/main/mainsettings.h"
#include "app/services/storage.h"
#include "tests/app/main/sessionfixture.h"

#include <QFile>

namespace {

// Runs the window's place, paths and lists through an ini file in the test's own folder and checks
// what TWindowSettings makes of them. The first test stores raw integers and reads a place from
// them. The later ones write through the store or session and, where a round trip matters, read
// back through a second TStorage on the same file, so the values must be visible outside the
// object that wrote them. The session is shared state too: ReadValues sets its save name and
// folder, and WriteAtClose can change its options.
class WindowSettingsTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    store.AssignFile(Out("settings.ini"));
  }
  TStorage store;
};

struct TPlaceCase {
  const char* name;
  // Stored values; a negative one is not stored.
  int left, top, width, height;
  // Zero is stored like a positive height, so only a negative value leaves the key out.
  int payeeHeight, categoryHeight;
  QRect frame;
  // Empty when the stored heights are not used; otherwise payee table, the table between, category
  // table.
  QList<int> mappingSizes;
};

// One screen of 1280 by 800 whose work area starts below a panel of 30 pixels; the window
// as designed is 1000 by 700.
const QRect kAvailable(0, 30, 1280, 770);
// The fallback corner follows from these two: (1280 - 1000) / 2 = 140 and 30 + (770 - 700) / 2 =
// 65. It stays at 140, 65 even in the rows that keep a stored size of 900 by 600.
const QSize kDesigned(1000, 700);

// The middle height is what the outer two leave of 300, but at least 100: 300 - 50 - 40 = 210,
// while 300 - 150 - 120 = 30 becomes 100. A left edge of 1200 shows only 80 pixels of a screen
// 1280 wide, so that place is dropped.
TEST_F(WindowSettingsTest, TheStoredPlaceComesBackWhereAScreenCanShowIt) {
  const TPlaceCase cases[] = {
      {"nothing stored: centred at the designed size", -1, -1, -1, -1, -1, -1, QRect(140, 65, 1000, 700), {}},
      {"a place and size on the screen", 10, 40, 900, 600, -1, -1, QRect(10, 40, 900, 600), {}},
      {"a size too small gives the designed one", 10, 40, 300, 200, -1, -1, QRect(10, 40, 1000, 700), {}},
      {"a size too large gives the designed one", 10, 40, 30000, 600, -1, -1, QRect(10, 40, 1000, 700), {}},
      {"a place off every screen is centred", 5000, 40, 900, 600, -1, -1, QRect(140, 65, 900, 600), {}},
      {"less than 100 pixels on the screen is centred", 1200, 40, 900, 600, -1, -1, QRect(140, 65, 900, 600), {}},
      {"both table heights keep 100 for the one between", -1, -1, -1, -1, 150, 120, QRect(140, 65, 1000, 700),
       {150, 100, 120}},
      {"small tables leave the rest of 300 between", -1, -1, -1, -1, 50, 40, QRect(140, 65, 1000, 700),
       {50, 210, 40}},
      {"one height missing keeps the design", -1, -1, -1, -1, 150, 0, QRect(140, 65, 1000, 700), {}},
      {"a height past 10000 keeps the design", -1, -1, -1, -1, 150, 10000, QRect(140, 65, 1000, 700), {}},
  };
  for (const TPlaceCase& c : cases) {
    // Negative values are skipped, not cleared, so without a new file a later row would still find
    // the keys of an earlier one.
    QFile::remove(Out("settings.ini"));
    store.AssignFile(Out("settings.ini"));
    const std::pair<const char*, int> values[] = {{"formleft", c.left},          {"formtop", c.top},
                                                  {"formwidth", c.width},        {"formheight", c.height},
                                                  {"PayeeMapping.height", c.payeeHeight},
                                                  {"CategoryMapping.height", c.categoryHeight}};
    for (const auto& [key, value] : values) {
      if (value >= 0) store.WriteInteger(QString::fromLatin1(key), value);
    }
    const TWindowPlace place = TWindowSettings::ReadPlace(store, kAvailable, kDesigned, {kAvailable});
    EXPECT_EQ(place.Frame, c.frame) << c.name;
    EXPECT_EQ(place.MappingSizes, c.mappingSizes) << c.name;
    EXPECT_FALSE(place.Maximized) << c.name;
  }
}

TEST_F(WindowSettingsTest, WhatTheWindowKeepsAtClosingComesBackAtTheNextStart) {
  session->FileName = Out("statement.csv");
  // The saved file has to exist, if only empty, for its folder to come back as SaveInitialDir
  // below.
  QFile(Out("saved.qbo")).open(QIODevice::WriteOnly);
  session->SaveFileName = Out("saved.qbo");
  // Only the first rule has both a name and a value; the other two lack one or the other, and both
  // are dropped.
  session->Options.PayeeMapping = {"SHOP=Shop", "EMPTY=", "=nothing"};
  TWindowClosing closing;
  closing.Left = 20;
  closing.Top = 50;
  closing.Width = 1100;
  closing.Height = 720;
  closing.Maximized = true;
  closing.PayeeHeight = 140;
  closing.CategoryHeight = 160;
  TWindowValues values;
  values.FiDirFolder = Out("fidir/");
  values.QIFOutputEncoding = QStringLiteral("UTF-8");
  values.BankIDList = {"123456789", "987654321"};
  values.BranchIDList = {"001"};
  TWindowSettings::WriteAtClose(store, *session, closing, values, {"3000", "2"});
  // The rules without a value are gone from the options too, as the close handler leaves them.
  EXPECT_EQ(session->Options.PayeeMapping, QStringList{"SHOP=Shop"});

  TStorage again;
  again.AssignFile(Out("settings.ini"));
  TMainSession next;
  // The load path comes back in the result, while the save name and its folder go into the session
  // passed in.
  const TWindowValues read = TWindowSettings::ReadValues(again, next);
  EXPECT_EQ(read.LoadPath, Out("statement.csv"));
  EXPECT_EQ(read.FiDirFolder, values.FiDirFolder);
  EXPECT_EQ(read.QIFOutputEncoding, values.QIFOutputEncoding);
  EXPECT_EQ(read.BankIDList, values.BankIDList);
  EXPECT_EQ(read.BranchIDList, values.BranchIDList);
  EXPECT_EQ(next.SaveFileName, Out("saved.qbo"));
  EXPECT_EQ(next.SaveInitialDir, folder + u'/');
  const TWindowPlace place = TWindowSettings::ReadPlace(again, kAvailable, kDesigned, {kAvailable});
  EXPECT_EQ(place.Frame, QRect(20, 50, 1100, 720));
  EXPECT_TRUE(place.Maximized);
  // 300 - 140 - 160 leaves nothing, so the middle table gets its least height of 100.
  EXPECT_EQ(place.MappingSizes, (QList<int>{140, 100, 160}));
  QStringList ids;
  again.ReadStringList(QStringLiteral("INTUBIDList"), ids);
  EXPECT_EQ(ids, (QStringList{"3000", "2"}));
  TMainOptions options;
  TMainSettings::ReadFirstGroup(again, options);
  EXPECT_EQ(options.PayeeMapping, QStringList{"SHOP=Shop"});
}

TEST_F(WindowSettingsTest, ASaveNameWhoseFileIsGoneLeavesTheDialogWhereItStarts) {
  store.WriteString(QStringLiteral("savepath"), Out("gone.qbo"));
  const TWindowValues read = TWindowSettings::ReadValues(store, *session);
  EXPECT_EQ(session->SaveFileName, Out("gone.qbo"));
  // The name is kept although its file is gone; only the starting folder depends on the file.
  EXPECT_TRUE(session->SaveInitialDir.isEmpty());
  EXPECT_TRUE(read.LoadPath.isEmpty());
  // Empty paths are not written, so the last ones stay.
  session->FileName.clear();
  session->SaveFileName.clear();
  store.WriteString(QStringLiteral("loadpath"), Out("kept.csv"));
  TWindowSettings::WriteAtClose(store, *session, TWindowClosing{}, TWindowValues{}, {});
  EXPECT_EQ(store.ReadString(QStringLiteral("loadpath"), QString()), Out("kept.csv"));
  EXPECT_EQ(store.ReadString(QStringLiteral("savepath"), QString()), Out("gone.qbo"));
  // Getting the default back shows that an empty folder was not written either.
  EXPECT_EQ(store.ReadString(QStringLiteral("fidirfolder"), QStringLiteral("none")), QStringLiteral("none"));
}

TEST_F(WindowSettingsTest, ChangesAreWrittenWithoutTheEmptyRulesWhichStayInTheOptions) {
  session->Options.CategoryMapping = {"Food=Groceries", "Fuel="};
  session->Options.INTUBID = QStringLiteral("3000");
  TWindowSettings::WriteChanged(store, *session);
  // Unlike WriteAtClose, WriteChanged filters only what goes to the file, so "Fuel=" must survive
  // in the session.
  EXPECT_EQ(session->Options.CategoryMapping, (QStringList{"Food=Groceries", "Fuel="}));
  TStorage again;
  again.AssignFile(Out("settings.ini"));
  TMainOptions options;
  TMainSettings::ReadFirstGroup(again, options);
  TMainSettings::ReadSecondGroup(again, options);
  EXPECT_EQ(options.CategoryMapping, QStringList{"Food=Groceries"});
  EXPECT_EQ(options.INTUBID, "3000");
}

}  // namespace
