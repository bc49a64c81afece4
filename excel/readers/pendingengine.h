/*
 * Provides the byte-stream interface, an in-memory stream, and the exceptions and helpers for
 * reporting failures. A stream may transfer fewer bytes than asked, so ReadStreamFully and
 * WriteStreamFully repeat the call until the count is met or throw when no progress is made. The
 * position belongs to the stream, so users of the same stream affect one another.
 */
#pragma once
// Stand-ins for the engine foundations until they land; replaced by the real headers.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <vector>

namespace xls {

enum TSeekOrigin { soBeginning = 0, soCurrent = 1, soEnd = 2 };

class TStream {
public:
    virtual ~TStream() = default;
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
    // Measures by seeking to the end and back, so the stream must be seekable and Seek must return
    // the resulting position.
    virtual std::int64_t GetSize()
    {
        std::int64_t pos = Seek(0, soCurrent);
        std::int64_t size = Seek(0, soEnd);
        Seek(pos, soBeginning);
        return size;
    }
    std::int64_t GetPosition() { return Seek(0, soCurrent); }
    void SetPosition(std::int64_t pos) { Seek(pos, soBeginning); }
};

class Exception : public std::exception {
public:
    // The UTF-8 copy is a member because what() returns a raw pointer, which has to stay valid as
    // long as the exception does.
    explicit Exception(const QString& message) : FMessage(message), FUtf8(message.toUtf8()) {}
    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// Derives directly from Exception, so a handler for EEngineException does not catch it.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

class EEngineException : public Exception {
public:
    using Exception::Exception;
};

class EEngineXlsAdapterException : public EEngineException {
public:
    EEngineXlsAdapterException(const QString& message, int number) : EEngineException(message), FErrorNumber(number) {}
    int ErrorNumber() const { return FErrorNumber; }

private:
    int FErrorNumber;
};

// Returns the text with its "{0}" still in place; the raising function fills it in. Numbers not
// listed share the internal error text.
inline QString GetXlsAdapterMessageStub(int n)
{
    switch (n) {
    case 4: return QStringLiteral("Error reading Excel records. File invalid");
    case 7: return QStringLiteral("The file format is not xls 2 or up.");
    case 12: return QStringLiteral("Invalid OLE Stream operation on stream: \"{0}\"");
    case 13: return QStringLiteral("End of stream reached with {0} bytes left to read");
    case 52: return QStringLiteral("Invalid password to open or create a file.");
    case 54: return QStringLiteral("This encryption method is not currently supported by this engine.");
    default: return QStringLiteral("Engine: Internal Error");
    }
}

// hasArg tells an empty argument from none: with it set, an empty arg removes "{0}"; without it
// the placeholder stays. The exception keeps n even when the text is the default one.
[[noreturn]] inline void RaiseXlsAdapterErrorStub(int n, const QString& arg = QString(), bool hasArg = false)
{
    QString text = GetXlsAdapterMessageStub(n);
    if (hasArg)
        text.replace(QStringLiteral("{0}"), arg);
    throw EEngineXlsAdapterException(text, n);
}

// A request for 10 bytes may arrive as 6 and then 4. On failure the bytes already read stay in the
// buffer and the stream has moved on; a count of zero or less reads nothing.
inline void ReadStreamFully(TStream& stream, void* buffer, std::int64_t count)
{
    auto* p = static_cast<char*>(buffer);
    while (count > 0) {
        std::int64_t got = stream.Read(p, count);
        if (got < 1)
            throw EReadError(QStringLiteral("Stream read error"));
        p += got;
        count -= got;
    }
}

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(QByteArray data) : FData(std::move(data)) {}
    std::int64_t Read(void* buffer, std::int64_t count) override
    {
        // With 10 bytes of data and the position at 8, a request for 5 returns 2. At or past the
        // end the result is 0.
        std::int64_t n = std::min<std::int64_t>(count, FData.size() - FPos);
        if (n <= 0)
            return 0;
        std::memcpy(buffer, FData.constData() + FPos, n);
        FPos += n;
        return n;
    }
    std::int64_t Write(const void* buffer, std::int64_t count) override
    {
        if (count <= 0)
            return 0;
        // Grows only when the write passes the end: 5 bytes at position 8 of 10 make the size 13.
        // A write inside the data overwrites and keeps the tail.
        if (FPos + count > FData.size())
            FData.resize(FPos + count);
        std::memcpy(FData.data() + FPos, buffer, count);
        FPos += count;
        return count;
    }
    // Moving past the end does not grow the data; reads there return 0 and the next write extends
    // it.
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override
    {
        std::int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? FPos : FData.size();
        FPos = base + offset;
        return FPos;
    }
    std::int64_t GetSize() override { return FData.size(); }
    const QByteArray& Data() const { return FData; }

private:
    QByteArray FData;
    std::int64_t FPos = 0;
};

}  // namespace xls

namespace xls {

using TBytes = std::vector<std::uint8_t>;

class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// The counterpart of ReadStreamFully, but it reports a stalled stream with a plain Exception.
inline void WriteStreamFully(TStream& stream, const void* buffer, std::int64_t count)
{
    auto* p = static_cast<const char*>(buffer);
    while (count > 0) {
        std::int64_t put = stream.Write(p, count);
        if (put < 1)
            throw Exception(QStringLiteral("Stream write Error"));
        p += put;
        count -= put;
    }
}

}  // namespace xls

namespace xls {
class EIntOverflow : public Exception {
public:
    using Exception::Exception;
};
}  // namespace xls
