#pragma once
// Helpers of the container reader tests.

#include "excel/model/rtlexceptions.h"
#include "excel/model/stream.h"

#include "tests/support/test_support.h"

#include <QString>
#include <functional>
#include <memory>
#include <ostream>

#include "tests/support/qstringprinter.h"

namespace xls::testing {

// The message of the engine or run-time exception the action raises, or "no error".
inline QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("no error");
}

inline std::unique_ptr<TMemoryStream> TextStream(const QByteArray& bytes)
{
    auto stream = std::make_unique<TMemoryStream>();
    stream->Write(bytes.constData(), bytes.size());
    stream->SetPosition(0);
    return stream;
}

inline std::unique_ptr<TMemoryStream> FixtureStream(const QString& name)
{
    return TextStream(ReadTestData(QStringLiteral("excel/readers/data/") + name));
}

// Reads a stream to its end in pieces of the given size.
inline QByteArray ReadAll(TStream& stream, int piece = 4096)
{
    QByteArray out;
    QByteArray buffer(piece, '\0');
    for (;;) {
        std::int64_t got = stream.Read(buffer.data(), piece);
        if (got <= 0)
            break;
        out.append(buffer.constData(), got);
    }
    return out;
}

}  // namespace xls::testing
