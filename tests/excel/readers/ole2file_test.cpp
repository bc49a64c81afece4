/*
 * Checks how TOle2File finds named streams inside a compound file and serves their bytes, and how
 * it refuses damaged files. A test opens a fixture, wraps it in a TOle2File and selects a stream;
 * size, position and reads then refer to that selection until the next one replaces it. Expected
 * contents are computed by Pattern rather than stored, and ReadStream fetches a whole stream for
 * comparison. Failures are compared by their exact message, which ErrorOf returns as text, with
 * "no error" when nothing was thrown.
 */
#include "excel/readers/ole2file.h"

#include "tests/excel/readers/readertestutil.h"

#include <gtest/gtest.h>

namespace xls {
namespace {

using testing::ErrorOf;
using testing::FixtureStream;

// The bytes the fixture script writes into stream number seed.
QByteArray Pattern(int n, int seed)
{
    // Byte i is (i * 7 + seed) mod 256, so seed 1 gives 1, 8, 15 and so on. Streams with different
    // small seeds differ at every position, which exposes a read served from the wrong stream.
    QByteArray out(n, '\0');
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<char>((i * 7 + seed) & 0xFF);
    return out;
}

QByteArray ReadStream(TOle2File& file, const QString& name)
{
    // Selecting comes first because Size() belongs to the selected stream. It also starts again at
    // position 0, so a stream already read to its end can be read whole once more.
    file.SelectStream(name);
    QByteArray out(static_cast<int>(file.Size()), '\0');
    file.Read(out.data(), out.size());
    return out;
}

TEST(Ole2File, ReadsFatAndMiniStreams)
{
    auto stream = FixtureStream("ole2-streams.cfb");
    // The file works on a borrowed pointer. The stream is declared first so that it is destroyed
    // last and outlives its reader.
    TOle2File file(stream.get());
    struct Case {
        QString name;
        int size;
        int seed;
    } cases[] = {
        {QStringLiteral("Workbook"), 5000, 1},
        {QStringLiteral("Small"), 100, 2},
        {QStringLiteral("Cutoff"), 4096, 3},  // exactly the cutoff: through the FAT
        {QStringLiteral("Below"), 4095, 4},   // one byte less: through the mini stream
    };
    // One TOle2File serves all four streams in turn, so each selection has to switch cleanly
    // between the FAT and the mini stream.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(ReadStream(file, c.name), Pattern(c.size, c.seed));
    }
}

TEST(Ole2File, PieceByPieceReadsMatchOneRead)
{
    auto stream = FixtureStream("ole2-streams.cfb");
    TOle2File file(stream.get());
    for (const QString& name : {QStringLiteral("Workbook"), QStringLiteral("Below")}) {
        file.SelectStream(name);
        QByteArray pieces;
        // Each full round takes 4 + 509 = 513 bytes, so the read boundaries drift by one byte a
        // round against 512-byte blocks. For the 5000 bytes of Workbook, nine rounds take 4617,
        // and the last takes 4 + 379.
        while (!file.Eof(0)) {
            // A record header, then a payload, as the record loaders read.
            char header[4];
            // Both lengths are cut to what is left, because a read past the end throws instead of
            // returning fewer bytes.
            std::int64_t n = std::min<std::int64_t>(4, file.Size() - file.Position());
            file.Read(header, n);
            pieces.append(header, n);
            QByteArray payload(static_cast<int>(std::min<std::int64_t>(509, file.Size() - file.Position())), '\0');
            file.Read(payload.data(), payload.size());
            pieces += payload;
        }
        EXPECT_EQ(pieces, ReadStream(file, name));
    }
}

TEST(Ole2File, SelectsByNameIgnoringAsciiCase)
{
    auto stream = FixtureStream("ole2-storage.cfb");
    TOle2File file(stream.get());
    EXPECT_TRUE(file.TrySelectStream(QStringLiteral("WORKBOOK"), true));
    EXPECT_EQ(file.Size(), 5000);
    // Two entries named Small: the first in directory order wins.
    EXPECT_TRUE(file.TrySelectStream(QStringLiteral("small"), true));
    EXPECT_EQ(file.Size(), 100);
    EXPECT_FALSE(file.TrySelectStream(QStringLiteral("Book"), true));
    EXPECT_EQ(file.Size(), 0);  // the earlier selection is gone
    // Where TrySelectStream returns false for a missing name, SelectStream throws.
    EXPECT_EQ(ErrorOf([&] { file.SelectStream(QStringLiteral("Book")); }),
              QStringLiteral("The file format is not xls 2 or up."));
    // A storage is selected but has no stream size.
    EXPECT_TRUE(file.TrySelectStream(QStringLiteral("Sub"), true));
    EXPECT_EQ(file.Size(), 0);
}

TEST(Ole2File, SelectsByPath)
{
    auto stream = FixtureStream("ole2-storage.cfb");
    TOle2File file(stream.get());
    // A path puts a zero character before each part and starts at the root entry. Without the root
    // entry, as in the last check, even an existing stream is not found.
    const QChar z(0);
    EXPECT_TRUE(file.TrySelectStream(QString(z) + QStringLiteral("Root Entry") + z + QStringLiteral("Workbook"), true));
    EXPECT_EQ(file.Size(), 5000);
    EXPECT_TRUE(file.TrySelectStream(QString(z) + QStringLiteral("Root Entry") + z + QStringLiteral("Sub") + z
                                         + QStringLiteral("Small"),
                                     true));
    EXPECT_EQ(file.Size(), 0);  // the storage's own Small, not the first one
    EXPECT_FALSE(file.TrySelectStream(QString(z) + QStringLiteral("Workbook"), true));
}

TEST(Ole2File, ReadLimitsAndPositions)
{
    auto stream = FixtureStream("ole2-streams.cfb");
    TOle2File file(stream.get());
    file.SelectStream(QStringLiteral("Workbook"));
    QByteArray buffer(5001, '\0');
    // A read that asks for too much moves nothing: the position stays 0, so the 5000-byte read
    // after it still gets the whole stream.
    EXPECT_EQ(ErrorOf([&] { file.Read(buffer.data(), 5001); }),
              QStringLiteral("End of stream reached with 1 bytes left to read"));
    EXPECT_EQ(file.Position(), 0);
    EXPECT_EQ(ErrorOf([&] { file.Read(buffer.data(), 5000); }), QStringLiteral("no error"));
    // Eof(n) holds when at most n bytes are left: at 4997 three of the 5000 remain, at 4996 four
    // do.
    file.SetPosition(4997);
    EXPECT_TRUE(file.Eof(3));
    file.SetPosition(4996);
    EXPECT_FALSE(file.Eof(3));
    // Seek takes an absolute position but only goes forward, so 10 is refused after 4998.
    // SetPosition may go back, as the move to 2000 shows, but not past the end.
    file.Seek(4998);
    EXPECT_EQ(file.Position(), 4998);
    EXPECT_EQ(ErrorOf([&] { file.Seek(10); }), QStringLiteral("Error reading Excel records. File invalid"));
    EXPECT_EQ(ErrorOf([&] { file.SetPosition(5001); }),
              QStringLiteral("Invalid OLE Stream operation on stream: \"\""));
    file.SetPosition(2000);
    char c;
    file.Read(&c, 1);
    EXPECT_EQ(c, Pattern(5000, 1)[2000]);
}

TEST(Ole2File, OpensRelativeToTheStreamPosition)
{
    // Offsets inside the file count from where the stream stood when it was opened. If they
    // counted from the stream's start, every lookup here would land 300 bytes too early.
    QByteArray bytes = QByteArray(300, 'j') + ReadTestData(QStringLiteral("excel/readers/data/ole2-streams.cfb"));
    auto stream = testing::TextStream(bytes);
    stream->Seek(300, TSeekOrigin::soBeginning);
    TOle2File file(stream.get());
    EXPECT_EQ(ReadStream(file, QStringLiteral("Small")), Pattern(100, 2));
    EXPECT_EQ(ReadStream(file, QStringLiteral("Workbook")), Pattern(5000, 1));
}

TEST(Ole2File, TolerantOpenOfOtherFiles)
{
    for (const char* name : {"ole2-not-compound.bin", "zip-two-entries.zip"}) {
        SCOPED_TRACE(name);
        auto stream = FixtureStream(QString::fromLatin1(name));
        // A start other than 0 shows that the tolerant open puts the stream back where it was, so
        // that another reader can try it, rather than merely rewinding it.
        stream->Seek(2, TSeekOrigin::soBeginning);
        TOle2File file(stream.get(), true);
        EXPECT_TRUE(file.NotCompound());
        EXPECT_EQ(stream->Position(), 2);
        EXPECT_FALSE(file.TrySelectStream(QStringLiteral("Workbook"), true));
        stream->Seek(0, TSeekOrigin::soBeginning);
        EXPECT_EQ(ErrorOf([&] { TOle2File strict(stream.get()); }),
                  QStringLiteral("The file format is not xls 2 or up."));
    }
}

TEST(Ole2File, HostileFiles)
{
    const QString invalid = QStringLiteral("Error reading Excel records. File invalid");
    struct Case {
        const char* file;
        QString error;  // from opening, selecting "Workbook" or reading it whole
    } cases[] = {
        {"ole2-sector-shift-30.cfb", invalid},
        {"ole2-cyclic-fat.cfb", invalid},
        {"ole2-cyclic-difat.cfb", invalid},
        {"ole2-difat-ends-early.cfb", invalid},
        {"ole2-fat-count-huge.cfb", invalid},
        {"ole2-start-past-end.cfb", QStringLiteral("End of stream reached with 512 bytes left to read")},
        {"ole2-size-4gb.cfb", invalid},
        {"ole2-short-sector.cfb", QStringLiteral("End of stream reached with 300 bytes left to read")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto stream = FixtureStream(QString::fromLatin1(c.file));
        // Opening, selecting and reading share one lambda, since the damage may show at any of
        // these steps.
        EXPECT_EQ(ErrorOf([&] {
                      TOle2File file(stream.get());
                      ReadStream(file, QStringLiteral("Workbook"));
                  }),
                  c.error);
    }
}

TEST(Ole2File, DirectoryLoopEndsTheNameSearch)
{
    auto stream = FixtureStream("ole2-directory-loop.cfb");
    TOle2File file(stream.get());
    // Only a name that is absent drives the search through the whole directory and into the loop.
    // The loop is reported by throwing, even from TrySelectStream.
    EXPECT_EQ(ErrorOf([&] { file.TrySelectStream(QStringLiteral("Missing"), true); }),
              QStringLiteral("Error reading Excel records. File invalid"));
}

// Reads in any order give the stream's bytes, whether its sectors follow each other in the
// file or lie scattered, read ahead in a window or one by one.
TEST(Ole2File, ReadsAtAnyPositionMatchTheStream)
{
    struct Case {
        const char* file;
        int size;
        int seed;
    } cases[] = {{"ole2-streams.cfb", 5000, 1}, {"ole2-scattered-chain.cfb", 20000, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto stream = FixtureStream(QString::fromLatin1(c.file));
        TOle2File file(stream.get());
        const QByteArray expected = Pattern(c.size, c.seed);
        EXPECT_EQ(ReadStream(file, QStringLiteral("Workbook")), expected);
        // Reading another stream in between checks that nothing kept from it is served once
        // Workbook is selected again.
        EXPECT_EQ(ReadStream(file, QStringLiteral("Small")), Pattern(100, 2));
        file.SelectStream(QStringLiteral("Workbook"));
        // A fixed start value gives the same positions on every run, so a failure can be repeated.
        // The unsigned arithmetic wraps by definition.
        std::uint32_t state = 12345;
        for (int i = 0; i < 300; ++i) {
            state = state * 1103515245u + 12345u;
            const int at = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(c.size));
            // The length, 0 to 1499, is cut at the stream's end: at 4900 of 5000, a draw of 1200
            // becomes 100.
            const int n = std::min(c.size - at, static_cast<int>((state >> 4) % 1500));
            file.SetPosition(at);
            QByteArray piece(n, '\0');
            file.Read(piece.data(), n);
            ASSERT_EQ(piece, expected.mid(at, n)) << at << " " << n;
        }
    }
}

TEST(Ole2File, ShortSectorStillReadsWhatTheFileHolds)
{
    auto stream = FixtureStream("ole2-short-sector.cfb");
    TOle2File file(stream.get());
    file.SelectStream(QStringLiteral("Workbook"));
    // 4700 is 5000 less the 300 bytes that reading this stream whole reports as missing. The
    // incomplete last sector must not fail a read that stays within the bytes present.
    QByteArray head(4700, '\0');
    file.Read(head.data(), head.size());
    EXPECT_EQ(head, Pattern(5000, 1).left(4700));
}

}  // namespace
}  // namespace xls
