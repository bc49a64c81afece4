#include "excel/readers/bufferedreadstream.h"
#include "excel/readers/streambytes.h"

#include "tests/excel/readers/readertestutil.h"

#include <gtest/gtest.h>

namespace xls {
namespace {

using testing::ErrorOf;
using testing::TextStream;

TEST(StreamBytes, ReadsExactAndSingle)
{
    struct Case {
        const char* what;
        QByteArray data;
        bool exact;
        std::int64_t offset, count;
        QString result;  // bytes read as text, or the error
    } cases[] = {
        {"exact", "abcdef", true, 1, 4, QStringLiteral("abcd")},
        {"exact, stream short", "ab", true, 0, 4, QStringLiteral("Stream read error")},
        {"single read takes what comes", "ab", false, 0, 4, QStringLiteral("ab")},
        {"single read at the end", "", false, 0, 4, QStringLiteral("End of stream reached with 4 bytes left to read")},
        {"offset outside the array", "abcdef", true, 9, 1, QStringLiteral("Range check error")},
        {"nothing asked", "", true, 99, 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stream = TextStream(c.data);
        TBytes array(6, 0);
        QString result;
        QString error = ErrorOf([&] {
            std::int64_t got = ReadStreamBytes(*stream, array, c.offset, c.exact, c.count);
            result = QString::fromLatin1(reinterpret_cast<const char*>(array.data()) + c.offset, got);
        });
        EXPECT_EQ(error == QStringLiteral("no error") ? result : error, c.result);
    }
}

TEST(StreamBytes, CopiesAndWrites)
{
    QByteArray big(10000, 'x');
    auto source = TextStream(big);
    source->SetPosition(1);
    TMemoryStream target;
    CopyStreamToMemory(*source, target);
    EXPECT_EQ(target.Size(), 9999);

    TBytes bytes{'a', 'b', 'c'};
    TMemoryStream out;
    WriteStreamBytes(out, bytes, 1, 2);
    EXPECT_EQ(out.Size(), 2);
    EXPECT_EQ(ErrorOf([&] { WriteStreamBytes(out, bytes, 2, 5); }), QStringLiteral("Range check error"));
}

TEST(BufferedReadStream, AnswersPositionAndSizeFromMemory)
{
    auto inner = TextStream("0123456789");
    inner->SetPosition(3);
    TBufferedReadStream buffered(inner.get());
    EXPECT_EQ(buffered.Position(), 3);
    EXPECT_EQ(buffered.Size(), 10);
    char two[2];
    buffered.Read(two, 2);
    EXPECT_EQ(buffered.Position(), 5);
    EXPECT_EQ(buffered.Seek(-1, TSeekOrigin::soEnd), 9);
    EXPECT_EQ(inner->Position(), 9);
}

}  // namespace
}  // namespace xls
