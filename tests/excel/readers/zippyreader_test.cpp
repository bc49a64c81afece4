/*
 * Opens small ZIP archives with TZippyReader and checks the entry list, name lookup, the data and
 * seeking of entry streams, and the messages for damaged input. The usual path is a fixture
 * stream, then Open, then OpenEntry, then reading the returned stream to its end. The archive
 * stream stays in use after Open because entries read from it later, so it is declared before the
 * reader. Damage to the directory shows when opening the archive, whereas damage to one entry
 * shows only when that entry is opened or read.
 */
#include "excel/readers/zippyreader.h"

#include "tests/excel/readers/readertestutil.h"

#include <gtest/gtest.h>

namespace xls {
namespace {

using testing::ErrorOf;
using testing::FixtureStream;
using testing::ReadAll;

TEST(ZippyReader, ListsEntriesAndReadsStoredAndDeflated)
{
    auto stream = FixtureStream("zip-two-entries.zip");
    TZippyReader zip(true);
    // The second argument says who owns the stream: with false it stays with the test, with true
    // the reader takes it over.
    zip.Open(stream.get(), false);
    ASSERT_EQ(zip.Entries().Count(), 2);
    EXPECT_EQ(zip.Entries().GetEntry(0)->Name, QStringLiteral("xl/workbook.xml"));
    EXPECT_EQ(zip.Entries().Last()->Name, QStringLiteral("stored.txt"));
    // Method 0 means stored, so this entry's bytes lie in the archive uncompressed.
    EXPECT_EQ(zip.Entries().GetEntry(1)->CompressionMethod, 0u);

    auto deflated = zip.OpenEntry(QStringLiteral("xl/workbook.xml"));
    EXPECT_EQ(ReadAll(*deflated, 7), QByteArray("<a>hello</a>").repeated(50));
    auto stored = zip.OpenEntry(QStringLiteral("stored.txt"));
    EXPECT_EQ(ReadAll(*stored), QByteArray("0123456789").repeated(30));
    // Valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(ErrorOf([&] { zip.Entries().GetEntry(2); }), QStringLiteral("Index out of bounds"));
}

// Each entry's data is checked against the CRC-32 its central header records once the last
// byte is read; reading again from the start after a seek back counts nothing twice.
TEST(ZippyReader, EntriesWhoseDataDoesNotMatchTheirCrcAreRefused)
{
    const QByteArray archive = ReadTestData(QStringLiteral("excel/readers/data/zip-two-entries.zip"));
    struct Case {
        const char* entry;
        int reads;  // times the entry is read from the start
        bool changeCrc;
        const char* error;
    } cases[] = {
        {"xl/workbook.xml", 1, false, nullptr},
        {"stored.txt", 1, false, nullptr},
        {"xl/workbook.xml", 2, false, nullptr},
        {"stored.txt", 2, false, nullptr},
        {"xl/workbook.xml", 1, true, "The zip entry \"xl/workbook.xml\" is damaged: its data does not match its CRC-32"},
        {"stored.txt", 1, true, "The zip entry \"stored.txt\" is damaged: its data does not match its CRC-32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + (c.changeCrc ? " changed" : "") + " x" + std::to_string(c.reads));
        // A QByteArray copy shares its data until it is written to, so changing a byte below
        // leaves the original archive intact for the next case.
        QByteArray bytes = archive;
        if (c.changeCrc) {
            // The entry's central header: signature, then the CRC-32 at offset 16.
            const qsizetype name = bytes.lastIndexOf(QByteArray(c.entry));
            // The central directory comes after the local headers and their data, so the last
            // occurrence of the name is the one in the directory. Searching backwards from there
            // finds the header it belongs to.
            const qsizetype header = bytes.lastIndexOf(QByteArray("PK\x01\x02", 4), name);
            ASSERT_GT(header, 0);
            // Flipping one bit guarantees a different checksum while the entry's data stays
            // intact, so nothing but the CRC comparison can fail.
            bytes[header + 16] = static_cast<char>(bytes[header + 16] ^ 0x01);
        }
        auto stream = testing::TextStream(bytes);
        TZippyReader zip(true);
        zip.Open(stream.get(), false);
        const QString error = ErrorOf([&] {
            auto entry = zip.OpenEntry(QString::fromLatin1(c.entry));
            for (int i = 0; i < c.reads; ++i) {
                // On the first pass this stays at the start; on the second it goes back after a
                // full read, which must not carry the old checksum along.
                entry->Seek(0, TSeekOrigin::soBeginning);
                ReadAll(*entry, 7);
            }
        });
        // Only the beginning of the message is compared, so it may continue with further detail.
        if (c.error)
            EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.error))) << error.toStdString();
        else
            EXPECT_EQ(error, QStringLiteral("no error"));
    }
}

// Lookup with the constructor flag set ignores case and treats both slashes alike, and listed
// names use forward slashes. HasEntry answers a missing name with false, while OpenEntry throws.
TEST(ZippyReader, FindsNamesWithoutRegardToCaseAndSlashForm)
{
    auto stream = FixtureStream("zip-backslash-name.zip");
    TZippyReader zip(true);
    zip.Open(stream.get(), false);
    EXPECT_EQ(zip.Entries().GetEntry(0)->Name, QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(zip.HasEntry(QStringLiteral("xl/Workbook.XML")));
    EXPECT_NE(zip.OpenEntry(QStringLiteral("xl\\workbook.xml")), nullptr);
    EXPECT_NE(zip.OpenEntry(QStringLiteral("XL/workbook.xml")), nullptr);
    EXPECT_EQ(ErrorOf([&] { zip.OpenEntry(QStringLiteral("xl/missing.xml")); }),
              QStringLiteral("Key not found in uDictionary"));

    // A second reader can open the same stream because neither of them owns it. With the flag off,
    // a difference in case alone is a miss.
    TZippyReader exact(false);
    exact.Open(stream.get(), false);
    EXPECT_FALSE(exact.HasEntry(QStringLiteral("xl/Workbook.xml")));
}

// The first two fixtures must give the same name from different bytes: é is 82 in code page 437
// and C3 A9 in UTF-8. The name with ".." comes back unchanged, so code that builds file paths from
// entry names has to deal with it itself.
TEST(ZippyReader, DecodesNamesByTheirFlag)
{
    struct Case {
        const char* file;
        QString name;
    } cases[] = {
        {"zip-cp437-name.zip", QStringLiteral("caf\u00e9.txt")},
        {"zip-utf8-name.zip", QStringLiteral("caf\u00e9.txt")},
        {"zip-dotdot-name.zip", QStringLiteral("../../evil.xml")},
        {"zip-zip64.zip", QStringLiteral("big.xml")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto stream = FixtureStream(QString::fromLatin1(c.file));
        TZippyReader zip(true);
        zip.Open(stream.get(), false);
        ASSERT_EQ(zip.Entries().Count(), 1);
        EXPECT_EQ(zip.Entries().GetEntry(0)->Name, c.name);
        auto entry = zip.OpenEntry(c.name);
        EXPECT_GT(ReadAll(*entry).size(), 0);
    }
}

// A ZIP end record is followed by a comment of variable length, so it has no fixed place and must
// be searched for. The comment may itself contain bytes that look like an end record.
TEST(ZippyReader, FindsTheEndRecordBehindComments)
{
    for (const char* file : {"zip-comment-100.zip", "zip-fake-end-in-comment.zip"}) {
        SCOPED_TRACE(file);
        auto stream = FixtureStream(QString::fromLatin1(file));
        TZippyReader zip(true);
        zip.Open(stream.get(), false);
        ASSERT_EQ(zip.Entries().Count(), 1);
        // The temporary entry lives until the end of the whole expression, long enough for ReadAll
        // to finish with it.
        EXPECT_EQ(ReadAll(*zip.OpenEntry(QStringLiteral("a.txt"))), QByteArray("abc"));
    }
}

TEST(ZippyReader, RefusesArchivesItCannotTrust)
{
    // Each archive is damaged in one way the reader must refuse when opening.
    for (const char* file : {"zip-too-short.zip", "zip-truncated-directory.zip", "zip-count-lies.zip",
                             "zip-overlapping.zip"}) {
        SCOPED_TRACE(file);
        auto stream = FixtureStream(QString::fromLatin1(file));
        TZippyReader zip(true);
        // TryOpen reports the refusal by its result and leaves no entries behind. The same reader
        // can then be used again, and Open turns the same refusal into an exception.
        EXPECT_FALSE(zip.TryOpen(stream.get(), false));
        EXPECT_EQ(zip.Entries().Count(), 0);
        EXPECT_EQ(ErrorOf([&] { zip.Open(stream.get(), false); }), QStringLiteral("Invalid zip file."));
    }
    TMemoryStream empty;
    TZippyReader zip(true);
    EXPECT_EQ(ErrorOf([&] { zip.Open(&empty, false); }), QStringLiteral("Invalid zip file."));
}

// Each of these archives opens normally and the fault belongs to one entry. The last row shows
// that a high compression ratio is no error in itself when the declared size is true.
TEST(ZippyReader, EntryErrors)
{
    struct Case {
        const char* file;
        const char* entry;
        QString error;
    } cases[] = {
        {"zip-method-12.zip", "a.bz2", QStringLiteral("Compression mode not supported.")},
        {"zip-bomb-declared-huge.zip", "zeros.bin",
         QStringLiteral("The zip entry declares a size its compressed data cannot hold.")},
        {"zip-bomb-declared-small.zip", "zeros.bin",
         QStringLiteral("The zip entry holds more data than its declared size.")},
        {"zip-size-lies-large.zip", "a.xml", QStringLiteral("The zip entry holds less data than its declared size.")},
        {"zip-corrupt-deflate.zip", "a.xml", QStringLiteral("data error: invalid block type")},
        {"zip-bomb-honest.zip", "zeros.bin", QStringLiteral("no error")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto stream = FixtureStream(QString::fromLatin1(c.file));
        TZippyReader zip(true);
        zip.Open(stream.get(), false);
        // Opening and reading share one lambda, so the table does not say which of the two raises
        // the error.
        EXPECT_EQ(ErrorOf([&] {
                      auto entry = zip.OpenEntry(QString::fromLatin1(c.entry));
                      QByteArray data = ReadAll(*entry, 65536);
                      // Guards the size limit separately: if more bytes came out than declared,
                      // this message would match no row and the case would fail.
                      if (data.size() > entry->Size())
                          throw Exception(QStringLiteral("read past the declared size"));
                  }),
                  c.error);
    }
}

TEST(ZippyReader, StoredEntrySeeks)
{
    auto stream = FixtureStream("zip-two-entries.zip");
    TZippyReader zip(true);
    zip.Open(stream.get(), false);
    auto entry = zip.OpenEntry(QStringLiteral("stored.txt"));
    QByteArray first = ReadAll(*entry);
    entry->Seek(0, TSeekOrigin::soBeginning);
    EXPECT_EQ(ReadAll(*entry), first);
    // The entry holds 30 times ten digits. Position 300 is a valid place to seek to, where a read
    // returns 0, and 301 is the first position refused. The entry stays usable after that refusal.
    EXPECT_EQ(entry->Seek(0, TSeekOrigin::soEnd), 300);
    char c;
    EXPECT_EQ(entry->Read(&c, 1), 0);
    EXPECT_EQ(ErrorOf([&] { entry->Seek(301, TSeekOrigin::soBeginning); }),
              QStringLiteral("Trying to read after the end of the stream."));
    // Another reader moving the archive does not disturb the entry.
    entry->Seek(10, TSeekOrigin::soBeginning);
    // The entry shares this stream, so it has to return to its own position before each read;
    // otherwise the next read would deliver bytes from the start of the archive.
    stream->Seek(0, TSeekOrigin::soBeginning);
    char piece[3];
    ASSERT_EQ(entry->Read(piece, 3), 3);
    EXPECT_EQ(QByteArray(piece, 3), QByteArray("012"));
}

TEST(ZippyReader, DeflatedEntryRestartsFromZero)
{
    auto stream = FixtureStream("zip-two-entries.zip");
    TZippyReader zip(true);
    zip.Open(stream.get(), false);
    auto entry = zip.OpenEntry(QStringLiteral("xl/workbook.xml"));
    // One "<a>hello</a>" is 12 bytes long, so this lands on the start of the second copy.
    entry->Seek(12, TSeekOrigin::soBeginning);
    char piece[12];
    ASSERT_EQ(entry->Read(piece, 12), 12);
    EXPECT_EQ(QByteArray(piece, 12), QByteArray("<a>hello</a>"));
    entry->Seek(0, TSeekOrigin::soBeginning);
    // After going back, the whole 600 bytes come out again, not just the 576 left after the first
    // 24.
    EXPECT_EQ(ReadAll(*entry).size(), 600);
}

TEST(ZippyReader, OwnedStreamIsFreedOnClose)
{
    // The smart pointer gives up the stream because Open is told to own it; keeping both owners
    // would delete it twice.
    auto* stream = FixtureStream("zip-two-entries.zip").release();
    TZippyReader zip(true);
    zip.Open(stream, true);
    zip.Close();
    EXPECT_EQ(zip.Entries().Count(), 0);
    // After Close the list is empty, and Last reports that with a different message from the one
    // GetEntry uses for a bad index.
    EXPECT_EQ(ErrorOf([&] { zip.Entries().Last(); }), QStringLiteral("Invalid Index."));
}

}  // namespace
}  // namespace xls
