#include "app/services/storage.h"

#include "platform/datetime.h"
#include "platform/formatsettings.h"
#include "platform/messagebox.h"
#include "tests/app/support/envscope.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>

namespace {

QByteArray Bytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& file, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(file).path());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A store on a fresh file in its own folder.
struct StoreOnFile {
  QString file = MakeTempFolder() + QStringLiteral("/Tallyvane.ini");
  TStorage store;
  StoreOnFile() { store.AssignFile(file); }
  explicit StoreOnFile(const QByteArray& content) {
    WriteBytes(file, content);
    store.AssignFile(file);
  }
};

// Collects what the stores report instead of showing it.
struct FailureRecorder {
  std::vector<QString> messages;
  FailureRecorder() {
    TStorage::SetFailureHandler([this](const QString& m) { messages.push_back(m); });
  }
  ~FailureRecorder() { TStorage::SetFailureHandler(nullptr); }
};

TEST(Storage, StringListLayout) {
  StoreOnFile s;
  s.store.WriteStringList(QStringLiteral("Recent"),
                          {QStringLiteral("a.csv"), QString(), QStringLiteral("c.csv")});
  EXPECT_EQ(Bytes(s.file),
            QByteArray("[main]\r\nRecent=3\r\n\r\n[main_Recent]\r\n0=a.csv\r\n1=\r\n2=c.csv\r\n"));
  QStringList read{QStringLiteral("old")};
  s.store.ReadStringList(QStringLiteral("recent"), read);
  EXPECT_EQ(read, (QStringList{QStringLiteral("a.csv"), QStringLiteral("c.csv")}));

  s.store.WriteStringList(QStringLiteral("Recent"), {QStringLiteral("only")});
  EXPECT_EQ(Bytes(s.file), QByteArray("[main]\r\nRecent=1\r\n\r\n[main_Recent]\r\n0=only\r\n"));

  s.store.WriteStringList(QStringLiteral("Recent"), {});
  EXPECT_EQ(Bytes(s.file), QByteArray("[main]\r\n\r\n"));
  EXPECT_FALSE(s.store.ValueStored(QStringLiteral("Recent")));
  s.store.ReadStringList(QStringLiteral("Recent"), read);
  EXPECT_TRUE(read.isEmpty());
}

TEST(Storage, StringListCountFromTheFileIsNotTrusted) {
  struct Case {
    const char* name;
    QByteArray file;
    QStringList expected;
  } cases[] = {
      {"count far above the items", "[main]\nL=2147483647\n[main_L]\n0=a\n1=b\n", {"a", "b"}},
      {"count below the items", "[main]\nL=1\n[main_L]\n0=a\n1=b\n", {"a"}},
      {"gaps", "[main]\nL=4\n[main_L]\n3=d\n0=a\n", {"a", "d"}},
      {"keys that are no index", "[main]\nL=2000000000\n[main_L]\n01=x\nfoo=y\n1=b\n", {"b"}},
      {"negative count", "[main]\nL=-5\n[main_L]\n0=a\n", {}},
      {"no section", "[main]\nL=3\n", {}},
  };
  for (const Case& c : cases) {
    StoreOnFile s(c.file);
    QStringList read;
    s.store.ReadStringList(QStringLiteral("L"), read);
    EXPECT_EQ(read, c.expected) << c.name;
  }
}

TEST(Storage, IntegersAndBooleans) {
  struct Case {
    const char* stored;
    int integer;   // ReadInteger with the default -7
    bool boolean;  // ReadBoolean with the default true
  } cases[] = {
      {"31", 31, true},
      {"0x1F", 31, true},
      {"0X1f", 31, true},
      {"$1F", 31, true},
      {"0x", -7, true},
      {"0X", -7, true},
      {"abc", -7, true},
      {"yes", -7, true},
      {"2", 2, true},
      {"0", 0, false},
      {"-2147483648", std::numeric_limits<int>::min(), true},
      {"2147483648", -7, true},
      {"99999999999", -7, true},
      {"0x100000000", -7, true},
      {"1.5", -7, true},
      {"", -7, true},
  };
  for (const Case& c : cases) {
    StoreOnFile s(QByteArray("[main]\r\nValue=") + c.stored + "\r\n");
    EXPECT_EQ(s.store.ReadInteger(QStringLiteral("Value"), -7), c.integer) << c.stored;
    EXPECT_EQ(s.store.ReadBoolean(QStringLiteral("Value"), true), c.boolean) << c.stored;
  }
  StoreOnFile s;
  s.store.WriteInteger(QStringLiteral("N"), -42);
  s.store.WriteBoolean(QStringLiteral("B"), true);
  s.store.WriteBoolean(QStringLiteral("C"), false);
  EXPECT_EQ(Bytes(s.file), QByteArray("[main]\r\nN=-42\r\nB=1\r\nC=0\r\n"));
}

TEST(Storage, LongValuesComeBackCutToTheReadLimit) {
  struct Case {
    const char* name;
    QString stored;
    QString expected;
  } cases[] = {
      {"at the limit", QString(2047, u'a'), QString(2047, u'a')},
      {"one above", QString(2048, u'b'), QString(2047, u'b')},
      {"far above", QString(100000, u'c'), QString(2047, u'c')},
      // A cut never leaves half of a character outside the basic plane.
      {"pair across the limit", QString(2046, u'd') + QStringLiteral(u"\U0001F600x"), QString(2046, u'd')},
  };
  for (const Case& c : cases) {
    StoreOnFile s;
    s.store.WriteString(QStringLiteral("Long"), c.stored);
    TStorage again;
    again.AssignFile(s.file);
    EXPECT_EQ(again.ReadString(QStringLiteral("Long"), QString()), c.expected) << c.name;
  }
}

TEST(Storage, WindowsFileWithOtherLetterCaseAndBom) {
  StoreOnFile s(
      QByteArray("\xEF\xBB\xBF[MAIN]\r\nLASTFOLDER = C:\\Data \r\nencoding=1252\r\n"
                 "[MAIN_RECENTFILES]\r\n0=a.csv\r\n1=b.csv\r\n[Main]\r\nRecentFiles=2\r\n"));
  EXPECT_EQ(s.store.ReadString(QStringLiteral("LastFolder"), QString()), QStringLiteral("C:\\Data"));
  EXPECT_EQ(s.store.ReadInteger(QStringLiteral("Encoding"), 0), 1252);
  // The second [Main] is not the section; its key is not seen, as the profile services do.
  QStringList list;
  s.store.ReadStringList(QStringLiteral("RecentFiles"), list);
  EXPECT_TRUE(list.isEmpty());
}

TEST(Storage, WithoutAFileReadsGiveDefaultsAndWritesAreIgnored) {
  TStorage store;
  EXPECT_EQ(store.ReadString(QStringLiteral("a"), QStringLiteral("def")), QStringLiteral("def"));
  store.WriteString(QStringLiteral("a"), QStringLiteral("x"));
  EXPECT_EQ(store.ReadString(QStringLiteral("a"), QStringLiteral("def")), QStringLiteral("def"));
  EXPECT_EQ(store.ReadInteger(QStringLiteral("a"), 5), 5);
  EXPECT_FALSE(store.ValueStored(QStringLiteral("a")));
  QStringList list{QStringLiteral("kept")};
  store.ReadStringList(QStringLiteral("a"), list);
  EXPECT_EQ(list, QStringList{QStringLiteral("kept")});
  store.WriteStringList(QStringLiteral("a"), list);
  store.DeleteValue(QStringLiteral("a"));
  store.Flush();
  EXPECT_TRUE(store.StorageFolder().isEmpty());
  EXPECT_TRUE(store.StorageSubfolder(QStringLiteral("CSV Mappings")).isEmpty());
}

TEST(Storage, DeleteReloadAndValueStored) {
  StoreOnFile s;
  s.store.WriteString(QStringLiteral("A"), QStringLiteral("1"));
  EXPECT_TRUE(s.store.ValueStored(QStringLiteral("a")));
  WriteBytes(s.file, "[main]\r\nA=2\r\n");
  s.store.Reload();
  EXPECT_EQ(s.store.ReadString(QStringLiteral("A"), QString()), QStringLiteral("2"));
  s.store.DeleteValue(QStringLiteral("A"));
  EXPECT_FALSE(s.store.ValueStored(QStringLiteral("A")));
  EXPECT_EQ(Bytes(s.file), QByteArray("[main]\r\n"));
}

TEST(Storage, DatesAndFloatsInTheProcessFormats) {
  FormatSettingsScope keep;
  struct Case {
    const char* dateFormat;
    QChar dateSeparator;
    QChar decimal;
    const char* dateText;
    const char* floatText;
  } cases[] = {
      {"M/d/yyyy", u'/', u'.', "3/7/2024", "1234.5"},
      {"dd.MM.yyyy", u'.', u',', "07.03.2024", "1234,5"},
      {"yyyy-MM-dd", u'-', u'.', "2024-03-07", "1234.5"},
  };
  for (const Case& c : cases) {
    FormatSettings().ShortDateFormat = QString::fromUtf8(c.dateFormat);
    FormatSettings().DateSeparator = c.dateSeparator;
    FormatSettings().DecimalSeparator = c.decimal;
    StoreOnFile s;
    s.store.WriteDate(QStringLiteral("D"), EncodeDate(2024, 3, 7));
    s.store.WriteFloat(QStringLiteral("F"), 1234.5);
    EXPECT_EQ(s.store.ReadString(QStringLiteral("D"), QString()), QString::fromUtf8(c.dateText));
    EXPECT_EQ(s.store.ReadString(QStringLiteral("F"), QString()), QString::fromUtf8(c.floatText));
    EXPECT_EQ(s.store.ReadDate(QStringLiteral("D"), 0), EncodeDate(2024, 3, 7)) << c.dateFormat;
    EXPECT_EQ(s.store.ReadFloat(QStringLiteral("F"), 0), 1234.5) << c.dateFormat;
    s.store.WriteString(QStringLiteral("D"), QStringLiteral("31/31/2024"));
    s.store.WriteString(QStringLiteral("F"), QStringLiteral("inf"));
    EXPECT_EQ(s.store.ReadDate(QStringLiteral("D"), 9.0), 9.0);
    EXPECT_EQ(s.store.ReadFloat(QStringLiteral("F"), 9.0), 9.0);
  }
}

TEST(Storage, AFileThatCannotBeWrittenIsReportedOnceAndTheProgramGoesOn) {
  FailureRecorder failures;
  const QString file = MakeTempFolder() + QStringLiteral("/missing/folder/Tallyvane.ini");
  TStorage store;
  store.AssignFile(file);
  store.WriteString(QStringLiteral("A"), QStringLiteral("1"));
  store.WriteInteger(QStringLiteral("B"), 2);
  store.WriteStringList(QStringLiteral("L"), {QStringLiteral("x")});
  ASSERT_EQ(failures.messages.size(), 1u);
  EXPECT_EQ(
      failures.messages[0],
      QStringLiteral("The settings cannot be saved: The settings file %1 cannot be written: %2\n"
                     "The program goes on; changes made now last until it is closed.")
          .arg(file,
               failures.messages[0].section(QStringLiteral("cannot be written: "), 1).section(u'\n', 0, 0)));
  // This run still sees what was set.
  EXPECT_EQ(store.ReadInteger(QStringLiteral("B"), 0), 2);
  // Moving the store to another file reports that file's failures afresh.
  store.AssignFile(file + QStringLiteral("2"));
  store.WriteString(QStringLiteral("A"), QStringLiteral("1"));
  EXPECT_EQ(failures.messages.size(), 2u);
}

TEST(Storage, TheDefaultReportIsAWarningBox) {
  TFakeMessageService messages;
  MessageServiceScope scope(messages);
  TStorage store;
  store.AssignFile(MakeTempFolder() + QStringLiteral("/no/such/x.ini"));
  store.WriteString(QStringLiteral("A"), QStringLiteral("1"));
  store.WriteString(QStringLiteral("A"), QStringLiteral("2"));
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Flags, MB_ICONWARNING | MB_OK);
  EXPECT_TRUE(messages.Messages[0].Text.startsWith(QStringLiteral("The settings cannot be saved: ")));
}

TEST(Storage, Profiles) {
  StoreOnFile s;
  const QString folder = QFileInfo(s.file).path() + QStringLiteral("/CSV Mappings/");
  const QString mapping = QStringLiteral("CSV Mappings");
  const QString ext = QStringLiteral(".csvmap");
  QStringList list{QStringLiteral("stale")};
  s.store.UpdateProfileList(mapping, ext, list, QStringLiteral("[auto]"));
  EXPECT_TRUE(list.isEmpty());
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(s.store.StorageSubfolder(mapping), folder);
  EXPECT_EQ(s.store.ProfileFileName(mapping, QStringLiteral("Bank"), ext),
            folder + QStringLiteral("Bank.csvmap"));
  EXPECT_EQ(s.store.NewProfileName(mapping, QStringLiteral("Bank"), ext), QStringLiteral("Bank1"));
  WriteBytes(folder + QStringLiteral("Bank1.csvmap"), "x");
  WriteBytes(folder + QStringLiteral("Bank2.csvmap"), "x");
  WriteBytes(folder + QStringLiteral("alpha.CSVMAP"), "x");
  WriteBytes(folder + QStringLiteral("notes.txt"), "x");
  EXPECT_EQ(s.store.NewProfileName(mapping, QStringLiteral("Bank"), ext), QStringLiteral("Bank3"));
  s.store.UpdateProfileList(mapping, ext, list, QStringLiteral("[auto]"));
  EXPECT_EQ(list, (QStringList{QStringLiteral("[auto]"), QStringLiteral("alpha"), QStringLiteral("Bank1"),
                               QStringLiteral("Bank2")}));
  s.store.UpdateProfileList(mapping, ext, list, QString());
  EXPECT_EQ(list.size(), 3);
}

class StorageLocation : public ::testing::Test {
 protected:
  void SetUp() override {
    FinalizeStorage();
    env.Set("XDG_CONFIG_HOME", QFile::encodeName(config));
  }
  void TearDown() override { FinalizeStorage(); }
  QString config = MakeTempFolder();
  EnvScope env;
};

TEST_F(StorageLocation, FilesAreFoundDirectlyOrInTheMakersFolder) {
  struct Case {
    const char* name;
    bool appDirect;
    bool companyDirect;
  } cases[] = {
      {"neither file present", false, false},
      {"application file present", true, false},
      {"maker-wide file present", false, true},
      {"both present", true, true},
  };
  for (const Case& c : cases) {
    FinalizeStorage();
    const QString folder = MakeTempFolder();
    env.Set("XDG_CONFIG_HOME", QFile::encodeName(folder));
    if (c.appDirect) WriteBytes(folder + QStringLiteral("/Tallyvane.ini"), "[main]\r\nA=direct\r\n");
    if (c.companyDirect) WriteBytes(folder + QStringLiteral("/quillmark.ini"), "[main]\r\ncin=ABC\r\n");
    AssignStorageFiles(QStringLiteral("Tallyvane"));
    EXPECT_EQ(AppStorage().FileName(), folder + (c.appDirect ? QStringLiteral("/Tallyvane.ini")
                                                             : QStringLiteral("/Quillmark/Tallyvane.ini")))
        << c.name;
    EXPECT_EQ(CompanyStorage().FileName(),
              folder + (c.companyDirect ? QStringLiteral("/quillmark.ini")
                                        : QStringLiteral("/Quillmark/quillmark.ini")))
        << c.name;
    // The maker's folder exists whenever a file was placed in it.
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/Quillmark")).isDir(), !c.appDirect || !c.companyDirect)
        << c.name;
    if (c.appDirect) {
      EXPECT_EQ(AppStorage().ReadString(QStringLiteral("a"), QString()), QStringLiteral("direct"));
    }
    if (c.companyDirect) {
      EXPECT_EQ(CompanyStorage().ReadString(QStringLiteral("CIN"), QString()), QStringLiteral("ABC"));
    }
  }
}

TEST_F(StorageLocation, FilesComeIntoBeingWithTheFirstWrite) {
  AssignStorageFiles(QStringLiteral("Tallyvane"));
  const QString app = config + QStringLiteral("/Quillmark/Tallyvane.ini");
  EXPECT_FALSE(QFileInfo::exists(app));
  AppStorage().WriteString(QStringLiteral("Language"), QStringLiteral("en"));
  EXPECT_EQ(Bytes(app), QByteArray("[main]\r\nLanguage=en\r\n"));
  EXPECT_FALSE(QFileInfo::exists(config + QStringLiteral("/Quillmark/quillmark.ini")));
}

TEST_F(StorageLocation, AnEmptyApplicationNameLeavesTheApplicationStoreAlone) {
  const QString elsewhere = MakeTempFolder() + QStringLiteral("/x.ini");
  AppStorage().AssignFile(elsewhere);
  AssignStorageFiles(QString());
  EXPECT_EQ(AppStorage().FileName(), elsewhere);
  EXPECT_EQ(CompanyStorage().FileName(), config + QStringLiteral("/Quillmark/quillmark.ini"));
}

TEST_F(StorageLocation, TheStoresAreTheSameObjectsUntilFinalized) {
  TStorage* app = &AppStorage();
  TStorage* company = &CompanyStorage();
  EXPECT_EQ(&AppStorage(), app);
  EXPECT_EQ(&CompanyStorage(), company);
  EXPECT_NE(app, company);
  AssignStorageFiles(QStringLiteral("Tallyvane"));
  AppStorage().WriteString(QStringLiteral("A"), QStringLiteral("1"));
  FinalizeStorage();
  EXPECT_TRUE(AppStorage().FileName().isEmpty());
}

TEST_F(StorageLocation, WithoutAnApplicationDataFolderNothingGoesToTheRoot) {
  FailureRecorder failures;
  env.Unset("XDG_CONFIG_HOME");
  env.Set("HOME", QByteArray());
  AssignStorageFiles(QStringLiteral("Tallyvane"));
  AssignStorageFiles(QStringLiteral("Tallyvane"));
  EXPECT_TRUE(AppStorage().FileName().isEmpty());
  EXPECT_TRUE(CompanyStorage().FileName().isEmpty());
  AppStorage().WriteString(QStringLiteral("A"), QStringLiteral("1"));
  EXPECT_EQ(AppStorage().ReadString(QStringLiteral("A"), QStringLiteral("def")), QStringLiteral("def"));
  ASSERT_EQ(failures.messages.size(), 1u);
  EXPECT_EQ(failures.messages[0], sNoSettingsFolder);
  // A relative folder in the environment does not count either.
  env.Set("XDG_CONFIG_HOME", "relative/config");
  AssignStorageFiles(QStringLiteral("Tallyvane"));
  EXPECT_TRUE(AppStorage().FileName().isEmpty());
}

}  // namespace
