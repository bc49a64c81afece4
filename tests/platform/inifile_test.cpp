/*
 * Reads and writes INI files in the layout Windows programs use, and checks that nothing in them
 * is lost on the way. Most tests change a file through one TIniFile and then look at its bytes or
 * open a second object on it, because the first would answer from memory. Section and key names
 * match whatever their case, and the first of several equal ones counts. A change is written at
 * once unless a batch is open. A failed write leaves the old file whole, and a file that could not
 * be loaded is not written at all.
 */
#include "platform/inifile.h"

#include "platform/textutil.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>

#include <csignal>

namespace {

// Gives each caller a copy in a new folder, so writes do not touch the fixture. QFile::copy
// carries the permissions over, so they are set again: a read-only fixture would otherwise make
// the write tests fail.
QString CopyFixture(const QString& name) {
  const QString target = MakeTempFolder() + u'/' + name;
  QFile::copy(TestDataPath(QStringLiteral("platform/data/ini/") + name), target);
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
  return target;
}

// A file that cannot be opened gives the same empty array as an empty file. The callers expect
// some content, so they fail in either case.
QByteArray Bytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT leaves only this helper, not the test that called it. The file is flushed and closed
// when f goes out of scope, so the bytes are there on return.
void WriteBytes(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The fallback "<missing>" tells an absent key from an empty one. Quotes round a value are taken
// off but the spaces inside them stay, and a comment line is not found as a key.
TEST(IniFile, ReadsWhatWindowsWrote) {
  struct Case {
    const char* file;
    const char* section;
    const char* key;
    QString expected;
  } cases[] = {
      {"windows-ansi.ini", "main", "lastfolder", QStringLiteral(u"C:\\Users\\Renée\\Documents")},
      {"windows-ansi.ini", "Main", "DECIMALS", QStringLiteral("2")},
      {"windows-ansi.ini", "main", "Quoted", QStringLiteral("  spaced  ")},
      // Of two equal keys the first counts.
      {"windows-ansi.ini", "main", "LANGUAGE", QStringLiteral("fr")},
      {"windows-ansi.ini", "main_recent", "2", QStringLiteral(u"C:\\café.csv")},
      {"windows-ansi.ini", "main", "; a comment the program never wrote", QStringLiteral("<missing>")},
      {"windows-utf8-bom.ini", "MAIN", "payee", QStringLiteral(u"Straße €")},
      {"windows-utf16le.ini", "main", "name", QStringLiteral(u"Здравствуй")},
      {"windows-utf16le.ini", "main", "count", QStringLiteral("0x1F")},
  };
  for (const Case& c : cases) {
    TIniFile ini(CopyFixture(QString::fromUtf8(c.file)));
    EXPECT_TRUE(ini.Loaded());
    EXPECT_EQ(
        ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("<missing>")),
        c.expected)
        << c.file << " " << c.key;
  }
}

TEST(IniFile, KeepsTheEncodingItFoundAndLosesNothingOfAnAnsiFile) {
  struct Case {
    const char* file;
    TIniFile::TEncoding read;
    TIniFile::TEncoding written;
    // The first bytes of the file after the change. The UTF-16 row gives its length, 2 for the
    // mark and 4 for two characters, because its zero bytes would otherwise cut it short.
    QByteArray start;
  } cases[] = {
      {"windows-ansi.ini", TIniFile::TEncoding::Ansi, TIniFile::TEncoding::Utf8, "[MAIN]\r\n"},
      {"windows-utf8-bom.ini", TIniFile::TEncoding::Utf8Bom, TIniFile::TEncoding::Utf8Bom,
       "\xEF\xBB\xBF[main]\r\n"},
      {"windows-utf16le.ini", TIniFile::TEncoding::Utf16LE, TIniFile::TEncoding::Utf16LE,
       QByteArray("\xFF\xFE[\0M\0", 6)},
  };
  for (const Case& c : cases) {
    const QString file = CopyFixture(QString::fromUtf8(c.file));
    TIniFile ini(file);
    EXPECT_EQ(ini.Encoding(), c.read) << c.file;
    ASSERT_TRUE(ini.WriteString(QStringLiteral("main"), QStringLiteral("Added"), QStringLiteral(u"ß–ω")));
    // The write is what changes the encoding: the ANSI file becomes UTF-8 without a mark, which
    // can hold the added text, while the files that had a mark keep both mark and encoding.
    EXPECT_EQ(ini.Encoding(), c.written) << c.file;
    EXPECT_TRUE(Bytes(file).startsWith(c.start)) << c.file;
    TIniFile again(file);
    EXPECT_EQ(again.ReadString(QStringLiteral("MAIN"), QStringLiteral("added"), QString()),
              QStringLiteral(u"ß–ω"));
  }
  // The untouched lines of the ANSI file, the comment included, come back unchanged.
  const QString file = CopyFixture(QStringLiteral("windows-ansi.ini"));
  TIniFile ini(file);
  // Even a plain digit moves the whole file to UTF-8, so the old é must be converted along with
  // it. Only the value of Decimals differs afterwards; both language lines stay, in their order.
  ini.WriteString(QStringLiteral("main"), QStringLiteral("Decimals"), QStringLiteral("3"));
  EXPECT_EQ(QString::fromUtf8(Bytes(file)),
            QStringLiteral(u"[MAIN]\r\nLastFolder=C:\\Users\\Renée\\Documents\r\nDecimals=3\r\n"
                           u"; a comment the program never wrote\r\nQuoted=\"  spaced  \"\r\nLanguage=fr\r\n"
                           u"language=de\r\n\r\n[Main_Recent]\r\n0=C:\\a.csv\r\n1=\r\n2=C:\\café.csv\r\n"));
}

TEST(IniFile, WritesSectionsAndKeysInTheProfileLayout) {
  const QString file = MakeTempFolder() + QStringLiteral("/new.ini");
  TIniFile ini(file);
  EXPECT_FALSE(QFileInfo::exists(file));
  ini.WriteString(QStringLiteral("main"), QStringLiteral("A"), QStringLiteral(" one "));
  ini.WriteString(QStringLiteral("main_L"), QStringLiteral("0"), QStringLiteral("x"));
  ini.WriteString(QStringLiteral("MAIN"), QStringLiteral("b"), QStringLiteral("two"));
  ini.WriteString(QStringLiteral("main"), QStringLiteral("a"), QStringLiteral("uno"));
  // The first spelling of a name stays: MAIN and a find [main] and A. The new key b goes to the
  // end of its own section, ahead of the blank line, although [main_L] was already there.
  EXPECT_EQ(Bytes(file), QByteArray("[main]\r\nA=uno\r\nb=two\r\n\r\n[main_L]\r\n0=x\r\n"));
  // Two blank lines before the next header: new keys must go in after the last key and not after
  // the blanks, which still stand between k49 and [next] at the end. The bare line feeds come back
  // as CR LF.
  ini.SetText(QStringLiteral("[main]\nA=1\n\n\n[next]\nz=9\n"));
  for (int i = 0; i < 50; ++i)
    ini.WriteString(QStringLiteral("main"), u'k' + IntToStr(i), u'v' + IntToStr(i));
  EXPECT_EQ(ini.ReadString(QStringLiteral("main"), QStringLiteral("a"), QString()), QStringLiteral("1"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("main"), QStringLiteral("K0"), QString()), QStringLiteral("v0"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("main"), QStringLiteral("k49"), QString()), QStringLiteral("v49"));
  // The 50 new keys and A.
  EXPECT_EQ(ini.ReadSection(QStringLiteral("main")).size(), 51);
  EXPECT_TRUE(ini.Text().startsWith(QStringLiteral("[main]\r\nA=1\r\nk0=v0\r\n")));
  EXPECT_TRUE(ini.Text().endsWith(QStringLiteral("k49=v49\r\n\r\n\r\n[next]\r\nz=9\r\n")));
  ini.SetText(QStringLiteral("[main]\r\nA=uno\r\nb=two\r\n\r\n[main_L]\r\n0=x\r\n"));

  ini.DeleteKey(QStringLiteral("Main"), QStringLiteral("A"));
  ini.EraseSection(QStringLiteral("MAIN_l"));
  // Erasing a section takes its header and keys but leaves the blank line that stood before it.
  EXPECT_EQ(Bytes(file), QByteArray("[main]\r\nb=two\r\n\r\n"));
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("main_L")));
  EXPECT_EQ(ini.ReadSections(), QStringList{QStringLiteral("main")});
}

TEST(IniFile, LineBreaksInAValueCannotAddKeysOrSections) {
  const QString file = MakeTempFolder() + QStringLiteral("/breaks.ini");
  TIniFile ini(file);
  // Written as it stands, this value would add a section and a key. Each break character becomes
  // one space, so CR LF leaves two spaces after "shop" and the single line feed leaves one.
  ini.WriteString(QStringLiteral("main"), QStringLiteral("Payee"), QStringLiteral("shop\r\n[evil]\nkey=1"));
  TIniFile again(file);
  EXPECT_EQ(again.ReadString(QStringLiteral("main"), QStringLiteral("Payee"), QString()),
            QStringLiteral("shop  [evil] key=1"));
  EXPECT_FALSE(again.SectionExists(QStringLiteral("evil")));
}

TEST(IniFile, BatchedChangesWriteOnce) {
  const QString file = MakeTempFolder() + QStringLiteral("/batch.ini");
  TIniFile ini(file);
  // Until EndUpdate the changes stay in memory, so the file does not exist yet at the check below.
  // EndUpdate then writes both keys and reports whether that worked.
  ini.BeginUpdate();
  ini.WriteString(QStringLiteral("main"), QStringLiteral("a"), QStringLiteral("1"));
  ini.WriteString(QStringLiteral("main"), QStringLiteral("b"), QStringLiteral("2"));
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_TRUE(ini.EndUpdate());
  EXPECT_EQ(Bytes(file), QByteArray("[main]\r\na=1\r\nb=2\r\n"));
}

// Limits the size of files this process may write, so a write stops half-way as on a full
// disk (whatever rights the tests run with).
class FileSizeLimit {
 public:
  // The signal is ignored before the limit is set, because by default SIGXFSZ ends the process;
  // ignored, the write just returns an error. Only the soft limit is lowered, since a process
  // without special rights could not raise the hard one again.
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in reverse order: with the handler put back first, the limit would for a moment be in
  // force with the signal active.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  // The limit holds for the whole process, not just for one file, so an object of this class
  // should live only as long as the write under test.
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST(IniFile, AWriteStoppedHalfWayKeepsTheOldFileWholeAndNamesIt) {
  const QString file = MakeTempFolder() + QStringLiteral("/full.ini");
  WriteBytes(file, "[main]\r\nkeep=1\r\n");
  TIniFile ini(file);
  // 20000 characters are well past the limit of 4096 bytes, so the write cannot finish.
  const QString big(20000, u'x');
  bool written = true;
  {
    // Ends before the checks, so that neither the test output nor the later UpdateFile is held to
    // the limit.
    FileSizeLimit limit(4096);
    written = ini.WriteString(QStringLiteral("main"), QStringLiteral("big"), big);
  }
  EXPECT_FALSE(written);
  EXPECT_TRUE(ini.LastError().contains(file)) << ini.LastError().toStdString();
  EXPECT_EQ(Bytes(file), QByteArray("[main]\r\nkeep=1\r\n"));
  // The folder holds nothing else: no half-written file is left beside the old one.
  EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files), QStringList{QStringLiteral("full.ini")});
  // The value stays for this run and goes to the file with the next write that succeeds.
  EXPECT_EQ(ini.ReadString(QStringLiteral("main"), QStringLiteral("big"), QString()), big);
  EXPECT_TRUE(ini.UpdateFile());
  EXPECT_EQ(TIniFile(file).ReadString(QStringLiteral("main"), QStringLiteral("big"), QString()), big);
}

TEST(IniFile, AMissingFolderIsAFailureNotACrash) {
  const QString file = MakeTempFolder() + QStringLiteral("/gone/sub/x.ini");
  TIniFile ini(file);
  // The missing folders are not created. The write fails with the path in the message, yet the
  // value can still be read from memory.
  EXPECT_FALSE(ini.WriteString(QStringLiteral("main"), QStringLiteral("a"), QStringLiteral("1")));
  EXPECT_TRUE(ini.LastError().contains(file));
  EXPECT_EQ(ini.ReadString(QStringLiteral("main"), QStringLiteral("a"), QString()), QStringLiteral("1"));
}

TEST(IniFile, AFileOfManyReadPiecesLoadsWhole) {
  // Keys on both sides of every 64 KB read, and one file of exactly the largest size allowed.
  const QString file = MakeTempFolder() + QStringLiteral("/many.ini");
  QByteArray text("[main]\r\n");
  // Comes to about 418,000 bytes, more than six pieces of 64 KB. The line length varies with the
  // number of digits, so the piece edges fall at different places within a line.
  for (int k = 0; k < 20000; ++k) text += "key" + QByteArray::number(k) + "=value " + QByteArray::number(k) + "\r\n";
  WriteBytes(file, text);
  {
    const TIniFile ini(file);
    EXPECT_TRUE(ini.Loaded());
    for (int k = 0; k < 20000; ++k) {
      EXPECT_EQ(ini.ReadString(QStringLiteral("main"), QStringLiteral("key%1").arg(k), QString()),
                QStringLiteral("value %1").arg(k));
    }
  }
  text += "last=end\r\n";
  // Fills the file to exactly the limit with one long comment line. The key "last" stands before
  // it, and the text so far must be shorter than the limit for the count to be positive.
  text.append(TIniFile::kMaxFileSize - text.size(), ';');
  WriteBytes(file, text);
  const TIniFile full(file);
  EXPECT_TRUE(full.Loaded()) << full.LastError().toStdString();
  EXPECT_EQ(full.ReadString(QStringLiteral("main"), QStringLiteral("last"), QString()), QStringLiteral("end"));
}

TEST(IniFile, AFileThatCannotBeLoadedIsNeverOverwritten) {
  const QString file = MakeTempFolder() + QStringLiteral("/huge.ini");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[main]\r\na=1\r\n");
    // Grows the file to one byte over the limit, which with the test above pins the limit from
    // both sides. The keys at the start stay intact.
    ASSERT_TRUE(f.resize(TIniFile::kMaxFileSize + 1));
  }
  TIniFile ini(file);
  EXPECT_FALSE(ini.Loaded());
  // Nothing is taken from a refused file, not even its readable start.
  EXPECT_EQ(ini.ReadString(QStringLiteral("main"), QStringLiteral("a"), QStringLiteral("def")),
            QStringLiteral("def"));
  // Memory holds none of the old content, so a write here would replace the whole file with the
  // one new key.
  EXPECT_FALSE(ini.WriteString(QStringLiteral("main"), QStringLiteral("b"), QStringLiteral("2")));
  EXPECT_TRUE(ini.LastError().contains(QStringLiteral("too large")));
  EXPECT_EQ(QFileInfo(file).size(), TIniFile::kMaxFileSize + 1);
}

TEST(IniFile, ParsesOddLines) {
  // A header counts without its closing bracket, and a lone CR ends a line. Only the first equals
  // sign splits, so "k = a=b" gives "a=b". Quotes come off only as a matching pair: "x' and a
  // single quote mark stay as they are. A key before any header belongs to no section, and a line
  // without an equals sign gives the fallback.
  struct Case {
    QString text;
    QString section, key, expected;
  } cases[] = {
      {QStringLiteral("[ main ]\nk=v"), QStringLiteral("main"), QStringLiteral("k"), QStringLiteral("v")},
      {QStringLiteral("[main\nk=v"), QStringLiteral("main"), QStringLiteral("k"), QStringLiteral("v")},
      {QStringLiteral("[main]\rk = a=b\r"), QStringLiteral("main"), QStringLiteral("k"),
       QStringLiteral("a=b")},
      {QStringLiteral("[main]\nk='x'"), QStringLiteral("main"), QStringLiteral("k"), QStringLiteral("x")},
      {QStringLiteral("[main]\nk=\"x'"), QStringLiteral("main"), QStringLiteral("k"), QStringLiteral("\"x'")},
      {QStringLiteral("[main]\nk=\""), QStringLiteral("main"), QStringLiteral("k"), QStringLiteral("\"")},
      {QStringLiteral("k=before\n[main]\nk=v"), QStringLiteral("main"), QStringLiteral("k"),
       QStringLiteral("v")},
      {QStringLiteral("[main]\nlonely\n"), QStringLiteral("main"), QStringLiteral("lonely"),
       QStringLiteral("-")},
      {QStringLiteral("[a]\nk=1\n[main]\nk=2\n[A]\nk=3"), QStringLiteral("a"), QStringLiteral("k"),
       QStringLiteral("1")},
      {QString(), QStringLiteral("main"), QStringLiteral("k"), QStringLiteral("-")},
  };
  for (const Case& c : cases) {
    // The file does not exist; SetText hands the text straight to the parser.
    TIniFile ini(MakeTempFolder() + QStringLiteral("/x.ini"));
    ini.SetText(c.text);
    EXPECT_EQ(ini.ReadString(c.section, c.key, QStringLiteral("-")), c.expected) << c.text.toStdString();
  }
}

}  // namespace

namespace {

TEST(IniFile, DamagedFilesLoadWithoutHarm) {
  struct Case {
    const char* name;
    QByteArray bytes;
    // The fallback "-" is expected where no [main] is recognised, as when stray bytes stand before
    // the bracket on its line. In the odd-length row the last byte is half a character and is
    // dropped, leaving "v".
    QString expected;  // value of [main] k
  } cases[] = {
      {"odd-length UTF-16", QByteArray("\xFF\xFE[\0m\0a\0i\0n\0]\0\n\0k\0=\0v\0x", 23), QStringLiteral("v")},
      {"UTF-16 big endian", QByteArray("\xFE\xFF\0[\0m\0a\0i\0n\0]\0\n\0k\0=\0w", 22), QStringLiteral("w")},
      {"binary junk", QByteArray("\x00\x01\xFF\n[main]\x00\nk=\x81\x8D", 18), QStringLiteral("\u0081\u008D")},
      {"junk before a header", QByteArray("\x01\xFF[main]\nk=1"), QStringLiteral("-")},
      {"only a mark", QByteArray("\xEF\xBB\xBF"), QStringLiteral("-")},
      {"lone brackets", QByteArray("[\n]\n[]\n=\n[main]\nk=z"), QStringLiteral("z")},
  };
  for (const Case& c : cases) {
    const QString file = MakeTempFolder() + QStringLiteral("/damaged.ini");
    WriteBytes(file, c.bytes);
    TIniFile ini(file);
    EXPECT_TRUE(ini.Loaded()) << c.name;
    EXPECT_EQ(ini.ReadString(QStringLiteral("main"), QStringLiteral("k"), QStringLiteral("-")), c.expected)
        << c.name;
    // Loading is not enough: each damaged file must also take a new key that a second object can
    // read back.
    EXPECT_TRUE(ini.WriteString(QStringLiteral("main"), QStringLiteral("after"), QStringLiteral("1")))
        << c.name;
    EXPECT_EQ(TIniFile(file).ReadString(QStringLiteral("main"), QStringLiteral("after"), QString()),
              QStringLiteral("1"))
        << c.name;
  }
}

}  // namespace

namespace {

// Repeats of a section are never read (the first one wins) and are written back as they
// stand; a change goes to the first one and a removal takes every one of that name.
TEST(IniFile, RepeatedSectionsAreKeptAsTheyStandAndNeverRead) {
  QString text = QStringLiteral("[main]\r\nk=first\r\n");
  // Makes 400,000 repeated headers. Comparing each one with all those before it would take some 80
  // billion steps, so a slow lookup shows up here as a test that hardly ends.
  for (int i = 0; i < 200000; ++i) text += QStringLiteral("[MAIN]\r\nk=repeat\r\n[main_list]\r\n0=x\r\n");
  const QString file = MakeTempFolder() + QStringLiteral("/repeats.ini");
  WriteBytes(file, text.toUtf8());
  TIniFile ini(file);
  ASSERT_TRUE(ini.Loaded());
  EXPECT_EQ(ini.ReadString(QStringLiteral("main"), QStringLiteral("k"), QString()), QStringLiteral("first"));
  EXPECT_EQ(ini.ReadSection(QStringLiteral("main_list")), QStringList{QStringLiteral("0")});
  EXPECT_EQ(ini.ReadSections(), (QStringList{QStringLiteral("main"), QStringLiteral("main_list")}));
  // Reading has merged or dropped nothing: the text comes back exactly, repeats included.
  EXPECT_EQ(ini.Text(), text);

  // The key has to go to the first [main]; in a repeat it would be lost to the reader below.
  ASSERT_TRUE(ini.WriteString(QStringLiteral("main"), QStringLiteral("added"), QStringLiteral("1")));
  ASSERT_TRUE(ini.EraseSection(QStringLiteral("main_list")));
  TIniFile again(file);
  EXPECT_EQ(again.ReadString(QStringLiteral("main"), QStringLiteral("added"), QString()), QStringLiteral("1"));
  EXPECT_FALSE(again.SectionExists(QStringLiteral("main_list")));
  // The count minds case, so it leaves out the first header, written [main], and finds exactly the
  // repeats.
  EXPECT_EQ(again.Text().count(QStringLiteral("[MAIN]")), 200000);
  EXPECT_EQ(again.Text().count(QStringLiteral("main_list")), 0);
}

}  // namespace
