// The update archive reader and the extraction of the new program from it.
#include "app/update/ziparchive.h"
#include "app/update/myunzip.h"
#include "app/update/xlshash.h"

#include "tests/app/update/zipbuilder.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

// Checks the zip reader, from its stream window up to the extraction of the program and its
// modules, and the hash table. Archives are built in memory, spoiled by changed bytes or by false
// header fields, and then read through a memory stream or written to a fresh folder for
// extraction. The reader works on a borrowed stream, which the tests declare before the archive so
// that it lives longer. Extraction is judged by what lies on disk afterwards as well as by the
// result, since a refusal must leave nothing behind.
QString WriteFile(const QString& folder, const QString& name, const QByteArray& bytes) {
  const QString path = folder + u'/' + name;
  QFile f(path);
  // EXPECT and not ASSERT: ASSERT returns without a value, which does not compile in a function
  // that returns a path.
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
  return path;
}

QByteArray ReadAll(xls::TStream& s) {
  QByteArray out;
  // A small odd size makes longer entries take many reads and end on a partial one: 4800 bytes
  // come as 14 full buffers and a rest of 138.
  char buf[333];
  for (;;) {
    const std::int64_t n = s.Read(buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, n);
  }
  return out;
}

QByteArray Program(int n) {
  QByteArray b;
  // 251 is prime, so the bytes run through 251 different values (0, 138, 25, ...) before they
  // repeat, and a lost or shifted piece shows in the comparison. The product is an int: n must not
  // go above 271182, or it overflows.
  for (int i = 0; i < n; ++i) b.append(char((i * 7919) % 251));
  return b;
}

std::unique_ptr<xls::TMemoryStream> Memory(const QByteArray& bytes) {
  return xls::MemoryStreamFromBytes(xls::TBytes(bytes.begin(), bytes.end()));
}

TEST(ZipArchive, OpensAndReadsEntries) {
  const QByteArray text = QByteArray("statement lines ").repeated(300);
  const QByteArray zip = BuildZip({{"Setup\\APP.EXE", "stored"},
                                   {"C:/x/a.exe", "drive"},
                                   {"empty.txt", ""},
                                   {"deflated.txt", text, true},
                                   {"late.txt", "data after", true, false, true},
                                   {"folder/", "", false, true}},
                                  QByteArray(1000, 'c'));
  auto stream = Memory(zip);
  TZipArchive archive;
  archive.OpenArchive(stream.get());
  const TZipEntries& entries = archive.ZipEntries();
  // The folder counts as an entry too, although it cannot be opened.
  EXPECT_EQ(entries.Count(), 6);
  // Names are looked up without regard to case and with "/" for "\", and a drive such as "C:" is
  // dropped from the stored name.
  EXPECT_TRUE(entries.Exists("setup/app.exe"));
  EXPECT_TRUE(entries.Exists("x/a.exe"));
  EXPECT_FALSE(entries.Exists("C:/x/a.exe/y"));
  EXPECT_EQ(entries.GetUncompressedSize("DEFLATED.TXT"), static_cast<std::uint32_t>(text.size()));
  // An unknown name gives 0, the same as an empty file; only Exists tells them apart.
  EXPECT_EQ(entries.GetUncompressedSize("none"), 0u);
  EXPECT_EQ(ReadAll(*archive.OpenFile("setup/app.exe")), "stored");
  EXPECT_EQ(ReadAll(*archive.OpenFile("empty.txt")), "");
  EXPECT_EQ(ReadAll(*archive.OpenFile("deflated.txt")), text);
  // Sizes deferred to a data descriptor come from the central directory.
  EXPECT_EQ(ReadAll(*archive.OpenFile("late.txt")), "data after");
  // An absent name gives null, while a folder, which is there but has no data, throws.
  EXPECT_EQ(archive.OpenFile("absent"), nullptr);
  try {
    archive.OpenFile("folder/");
    ADD_FAILURE() << "a folder opened";
  } catch (const xls::Exception& e) {
    EXPECT_EQ(e.Message(), "Can't get the stream for folder");
  }
}

TEST(ZipArchive, WindowStreamBounds) {
  auto base = Memory("0123456789");
  // The window covers bytes 2 to 6 of the base, and its own positions run from 0. A read of 10
  // stops at its end with 5 bytes; a seek to 2 before the end lands on 5 - 2 = 3, which leaves
  // "56" to read.
  TZipSubStream window(base.get(), 2, 5);
  char buf[10] = {};
  EXPECT_EQ(window.Read(buf, 10), 5);
  EXPECT_EQ(QByteArray(buf, 5), "23456");
  EXPECT_EQ(window.Seek(-2, xls::TSeekOrigin::soEnd), 3);
  EXPECT_EQ(window.Read(buf, 10), 2);
  // The second and third rows both aim at position 6, one past the end of a window of 5 bytes.
  const struct {
    std::int64_t Offset;
    xls::TSeekOrigin Origin;
    const char* Message;
  } bad[] = {{-1, xls::TSeekOrigin::soBeginning, "negative position"},
             {6, xls::TSeekOrigin::soBeginning, "invalid position"},
             {1, xls::TSeekOrigin::soEnd, "invalid position"}};
  for (const auto& b : bad) {
    try {
      window.Seek(b.Offset, b.Origin);
      ADD_FAILURE() << b.Message;
    } catch (const xls::Exception& e) {
      EXPECT_EQ(e.Message(), QString::fromLatin1(b.Message));
    }
  }
}

TEST(ZipArchive, RefusesDamagedArchives) {
  const QByteArray good = BuildZip({{"a.txt", "abc"}});
  QByteArray badCount = good;
  // Without a comment the end record is the last 22 bytes, so 12 from the end is its offset 10,
  // the low byte of the total count. In the same way, 6 from the end below is offset 16, the low
  // byte of the directory's offset.
  badCount[good.size() - 12] = char(200);  // total entries: more than the directory holds
  QByteArray badOffset = good;
  badOffset[good.size() - 6] = char(0x7F);  // the directory's offset past the end record
  TZipBuildEntry shrunk{"s.txt", "abc"};
  // The first row is a bare end record, the form of an archive without entries, and it is refused
  // as well. The row with a bad local header has a good first entry: the headers are checked on
  // opening, not when a file is first read. The last row keeps a whole end record whose directory
  // is gone.
  const struct {
    const char* Name;
    QByteArray Zip;
  } cases[] = {
      {"22 bytes", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')},
      {"no end record", QByteArray(5000, 'x')},
      {"local header signature", BuildZip({{"a.txt", "abc"}, {"b.txt", "d", false, false, false, true}})},
      {"entry count", badCount},
      {"directory offset", badOffset},
      {"cut before the directory", good.left(10) + good.right(22)},
  };
  for (const auto& c : cases) {
    auto stream = Memory(c.Zip);
    TZipArchive archive;
    try {
      archive.OpenArchive(stream.get());
      ADD_FAILURE() << c.Name << " opened";
    } catch (const xls::Exception& e) {
      EXPECT_TRUE(e.Message().startsWith("Can't open zip archive"))
          << c.Name << ": " << e.Message().toStdString();
    }
  }
  // Another method than stored or deflated.
  QByteArray shrunkZip = BuildZip({shrunk});
  shrunkZip[8] = 1;  // local header method
  const qsizetype cd = shrunkZip.indexOf(QByteArray("PK\x01\x02", 4));
  // The central header has one more two-byte field in front, so its method lies at 10 and not at
  // 8. Both are changed so that the two headers agree and the method is the only reason to refuse.
  shrunkZip[cd + 10] = 1;
  auto stream = Memory(shrunkZip);
  TZipArchive archive;
  // Opening must succeed, as an exception here would fail the test: an unsupported method matters
  // only once that entry is asked for.
  archive.OpenArchive(stream.get());
  EXPECT_THROW(archive.OpenFile("s.txt"), xls::Exception);
}

TEST(ZipArchive, ReadsAnArchiveMadeByAnotherWriter) {
  const QString folder = MakeTempFolder();
  const QByteArray program = Program(200000);
  WriteFile(folder, "payload.bin", program);
  QProcess python;
  python.setWorkingDirectory(folder);
  // The archive comment puts the end record 322 bytes before the end of the file (22 + 300), so
  // the reader has to search backwards for it. The script uses bare file names and relies on the
  // working folder set above.
  python.start("python3", {"-c",
                           "import zipfile\n"
                           "z = zipfile.ZipFile('Tallyvane.zip', 'w', zipfile.ZIP_DEFLATED)\n"
                           "z.write('payload.bin', 'Tallyvane')\n"
                           "z.writestr('readme.txt', 'hello')\n"
                           "z.comment = b'x' * 300\n"
                           "z.close()\n"});
  if (!python.waitForFinished(30000) || python.exitCode() != 0) GTEST_SKIP() << "python3 is not available";
  const QString target = folder + "/out";
  QDir().mkpath(target);
  QString error;
  const QString path = ExtractSetupFromZip(folder + "/Tallyvane.zip", target, 1 << 20, &error);
  ASSERT_EQ(path, target + "/Tallyvane") << error.toStdString();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), program);
}

// The archive as the updater leaves it: in a folder of its own, beside the private folder
// it is extracted into.
struct TExtraction {
  QString Folder;
  QString Zip;
  QString Target;
};
TExtraction PrepareExtraction(const QByteArray& zip) {
  const QString folder = MakeTempFolder();
  const QString target = folder + "/private";
  QDir().mkpath(target);
  return {folder, WriteFile(folder, "Tallyvane.zip", zip), target};
}

TEST(ExtractSetupFromZip, WritesOnlyTheExpectedProgram) {
  const QByteArray program = Program(150000);
  struct Case {
    const char* Name;
    QByteArray Zip;
    bool Extracted;
  };
  TZipBuildEntry badCrc{"Tallyvane", program, true};
  // The data stays whole and only the stored checksum is false, so the extraction has to compute
  // its own and compare.
  badCrc.Crc = 12345;
  TZipBuildEntry longer{"Tallyvane", program};
  // The header promises 150010 bytes where 150000 are stored; the next entry promises 149990 and
  // unpacks to more.
  longer.UncompressedSize = program.size() + 10;
  TZipBuildEntry shorter{"Tallyvane", program, true};
  shorter.UncompressedSize = program.size() - 10;
  TZipBuildEntry huge{"Tallyvane", "tiny"};
  // Claims almost 4 GiB for 4 bytes of data. The cap passed below is 1 << 20, or 1048576 bytes, so
  // the claimed size alone is enough to refuse.
  huge.UncompressedSize = 0xFFFFFFF0u;
  TZipBuildEntry link{"Tallyvane", "/usr/bin/sh"};
  // Octal 0120000 marks a symbolic link, whose data is the path it points to; 0100000 below marks
  // a plain file. The pair shows that the file type decides, not the mere presence of a Unix mode.
  link.UnixMode = 0120777;
  TZipBuildEntry plainUnix{"Tallyvane", program, true};
  plainUnix.UnixMode = 0100755;
  const QByteArray good = BuildZip({{"readme.txt", "r"}, {"TALLYVANE", program, true}});
  // The name must be the whole entry name, in any case of letters: "TALLYVANE" is taken,
  // "bin/Tallyvane" is not.
  const Case cases[] = {
      {"made on Unix, a plain file", BuildZip({plainUnix}), true},
      {"a symbolic link", BuildZip({link}), false},
      {"deflated, name in capitals", good, true},
      {"stored", BuildZip({{"tallyvane", program}}), true},
      {"missing", BuildZip({{"other", program}}), false},
      {"only in a folder", BuildZip({{"bin/Tallyvane", program}}), false},
      {"climbing out", BuildZip({{"../Tallyvane", program}}), false},
      {"absolute", BuildZip({{"/tmp/x/Tallyvane", program}}), false},
      {"damaged", good.left(good.size() / 2), false},
      {"not an archive", QByteArray("MZ") + program, false},
      {"wrong CRC", BuildZip({badCrc}), false},
      {"size larger than the data", BuildZip({longer}), false},
      {"size smaller than the data", BuildZip({shorter}), false},
      {"size beyond the cap", BuildZip({huge}), false},
  };
  for (const Case& c : cases) {
    const auto [folder, zipPath, target] = PrepareExtraction(c.Zip);
    QString error;
    const QString path = ExtractSetupFromZip(zipPath, target, 1 << 20, &error);
    EXPECT_EQ(!path.isEmpty(), c.Extracted) << c.Name << ": " << error.toStdString();
    const QStringList written = QDir(target).entryList(QDir::Files | QDir::NoDotAndDotDot);
    // The two are the archive and the private folder. "../Tallyvane" would land here as a third.
    EXPECT_EQ(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 2) << c.Name;
    EXPECT_FALSE(QFileInfo::exists("/tmp/x/Tallyvane")) << c.Name;
    if (!c.Extracted) {
      EXPECT_TRUE(written.isEmpty()) << c.Name;
      EXPECT_FALSE(error.isEmpty()) << c.Name;
      continue;
    }
    // The file gets the fixed name, even when the archive spells it "TALLYVANE".
    EXPECT_EQ(path, target + "/Tallyvane") << c.Name;
    EXPECT_EQ(written, QStringList{"Tallyvane"}) << c.Name;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), program) << c.Name;
    EXPECT_TRUE(QFileInfo(path).isExecutable()) << c.Name;
    EXPECT_FALSE(f.permissions() &
                 (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::WriteGroup));
  }
}

// The modules come out beside the program under their own names, all of them or none.
TEST(ExtractModulesFromZip, TakesEveryModuleOrNone) {
  TZipBuildEntry link{"libtallyvane_window.so", "/usr/lib/x86_64-linux-gnu/libc.so.6"};
  link.UnixMode = 0120777;
  TZipBuildEntry huge{"libtallyvane_pdfblock.so", "tiny"};
  huge.UncompressedSize = 0xFFFFFFF0u;
  TZipBuildEntry badCrc{"libtallyvane_pdfchar.so", "character module"};
  badCrc.Crc = 12345;
  const std::vector<TZipBuildEntry> program{{"Tallyvane", "program"}};
  struct Case {
    const char* Name;
    QByteArray Zip;
    bool Extracted;
  };
  // The spoiled module differs from row to row while the others are good, so an empty folder
  // afterwards shows that no good module stays behind when another fails.
  const Case cases[] = {
      {"all three", BuildZip(WithModules(program)), true},
      {"window module missing", BuildZip(WithModules(program, "libtallyvane_window.so")), false},
      {"block module missing", BuildZip(WithModules(program, "libtallyvane_pdfblock.so")), false},
      {"network module missing", BuildZip(WithModules(program, "libtallyvane_http.so")), false},
      {"window module only in a folder",
       BuildZip(WithModules({{"Tallyvane", "program"}, {"bin/libtallyvane_window.so", "window module"}},
                            "libtallyvane_window.so")),
       false},
      {"window module a symbolic link", BuildZip(WithModules(program, {}, link)), false},
      {"block module beyond the cap", BuildZip(WithModules(program, {}, huge)), false},
      {"character module fails its CRC", BuildZip(WithModules(program, {}, badCrc)), false},
  };
  for (const Case& c : cases) {
    const auto [folder, zipPath, target] = PrepareExtraction(c.Zip);
    QString error;
    EXPECT_EQ(ExtractModulesFromZip(zipPath, target, 1 << 20, &error), c.Extracted)
        << c.Name << ": " << error.toStdString();
    // System adds dangling links and special files, which AllEntries alone leaves out, so a link
    // left behind would show.
    const QStringList written = QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    if (!c.Extracted) {
      EXPECT_TRUE(written.isEmpty()) << c.Name << ": " << written.join(' ').toStdString();
      EXPECT_FALSE(error.isEmpty()) << c.Name;
      continue;
    }
    // QDir sorts by name, hence this order. The program is in the archive too but not in the list:
    // this call takes out the modules only.
    EXPECT_EQ(written, (QStringList{"libtallyvane_http.so", "libtallyvane_pdfblock.so", "libtallyvane_pdfchar.so",
                                    "libtallyvane_window.so"}))
        << c.Name;
    for (const TZipBuildEntry& m : ModuleEntries()) {
      QFile f(target + "/" + QString::fromLatin1(m.Name));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.Name;
      EXPECT_EQ(f.readAll(), m.Data) << c.Name << ": " << m.Name.constData();
      EXPECT_FALSE(QFileInfo(f).isSymLink()) << c.Name;
    }
  }
}

TEST(ExtractSetupFromZip, NeverWritesThroughAFileAlreadyThere) {
  const QString folder = MakeTempFolder();
  const QString zipPath = WriteFile(folder, "Tallyvane.zip", BuildZip({{"Tallyvane", "new"}}));
  const QString outside = WriteFile(folder, "outside", "keep");
  // The link has the very name the extraction writes to. Opening it for writing in the plain way
  // would follow it and overwrite the file outside.
  QFile::link(outside, folder + "/Tallyvane");
  // The 3 bytes of the entry are well under the cap of 100, so it is the name already taken that
  // stops the extraction.
  EXPECT_TRUE(ExtractSetupFromZip(zipPath, folder, 100).isEmpty());
  QFile f(outside);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "keep");
}

TEST(Hash, GrowsAndComparesExactly) {
  THashInteger h;
  EXPECT_EQ(h.BucketCount(), 8);
  // The ninth key is one more than the 8 buckets and doubles them. The values start at 100 because
  // Get gives 0 for a missing key.
  for (int i = 0; i < 9; ++i) h.Set(QStringLiteral("key%1").arg(i), i + 100);
  EXPECT_EQ(h.BucketCount(), 16);
  h.Set("Key", 1);
  EXPECT_EQ(h.Count(), 10);
  // Growing moves keys to other buckets, so each one is looked up again.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(h.Get(QStringLiteral("key%1").arg(i)), i + 100);
  EXPECT_FALSE(h.KeyExists("KEY1"));
  EXPECT_EQ(h.Get("KEY1"), 0);
  h.DeleteKey("key3");
  EXPECT_FALSE(h.KeyExists("key3"));
  EXPECT_EQ(h.Count(), 9);
  // Keys filters by the start of the name and minds case: of the 9 keys left, "Key" is not
  // counted.
  EXPECT_EQ(h.Keys("key").size(), 8);
  // Each character is added to 33 times the sum so far, and the result shifted right by 5 is added
  // once at the end: 97 * 33 + 98 = 3299, and 3299 + 103 = 3402.
  EXPECT_EQ(THash::HashOf("ab"), ((97u * 33 + 98) + ((97u * 33 + 98) >> 5)));
}

}  // namespace
