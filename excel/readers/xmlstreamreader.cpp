#include "excel/readers/xmlstreamreader.h"

#include "excel/readers/readererrors.h"

namespace xls {

namespace {

// Bytes read from the source at a time; at most one fewer may wait undecoded.
constexpr int kByteBufferSize = 0x8300;

}  // namespace

TXmlStreamReader::TXmlStreamReader(TStream* stream) : FSource(stream), FBytes(new char[kByteBufferSize])
{
    std::int64_t left = stream->Size() - stream->Position();
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    if (left <= 0) {
        FEndOfStream = true;
    } else if (left <= 2) {
        RaisePlainError(QStringLiteral("Invalid XML file."));
    } else {
        unsigned char b[2];
        ReadStreamFully(*stream, b, 2);
        bool pushBack = true;
        if (b[0] == 0xEF) {
            // A UTF-8 byte-order mark; its third byte is skipped unseen.
            unsigned char third;
            ReadStreamFully(*stream, &third, 1);
            pushBack = false;
        } else if (b[0] == 0xFE) {
            FMode = dmUtf16BE;
            pushBack = false;
        } else if (b[0] == 0xFF) {
            FMode = dmUtf16LE;
            pushBack = false;
        } else if (b[0] == 0x00) {
            FMode = dmUtf16BE;
        } else if (b[0] == 0x3C && b[1] == 0x00) {
            FMode = dmUtf16LE;
        }
        if (pushBack) {
            if (FPending + 2 > kByteBufferSize - 1)
                RaisePlainError(QStringLiteral("Unexpected error."));
            FBytes[FPending++] = static_cast<char>(b[0]);
            FBytes[FPending++] = static_cast<char>(b[1]);
        }
        if (FMode == dmUtf16LE)
            encoding = QStringConverter::Utf16LE;
        else if (FMode == dmUtf16BE)
            encoding = QStringConverter::Utf16BE;
    }
    // Stateful decoding keeps a sequence cut by a chunk boundary for the next chunk; a
    // byte-order mark left in the text is a character like any other.
    FDecoder = QStringDecoder(encoding, QStringConverter::Flag::ConvertInitialBom);
    FCharCapacity = static_cast<int>(FDecoder.requiredSpace(kByteBufferSize)) + 2;
    FChars.reset(new char16_t[static_cast<size_t>(FCharCapacity)]);
}

void TXmlStreamReader::RaiseEndOfXml()
{
    RaisePlainError(QStringLiteral("Reached the end of the xml file."));
}

bool TXmlStreamReader::Fill()
{
    while (!FEndOfStream) {
        int want = kByteBufferSize - FPending;
        std::int64_t got = FSource->Read(FBytes.get() + FPending, want);
        if (got < 0)
            got = 0;
        if (got < want)
            FEndOfStream = true;
        int total = FPending + static_cast<int>(got);
        FPending = 0;
        QChar* out = reinterpret_cast<QChar*>(FChars.get() + 1);
        QChar* end = FDecoder.appendToBuffer(out, QByteArrayView(FBytes.get(), total));
        FPosition = 1;
        FEnd = 1 + static_cast<int>(end - out);
        if (FEnd > FPosition)
            return true;
    }
    return false;
}

QString TXmlStreamReader::ReadChars(int n)
{
    QString result;
    result.reserve(n);
    for (int i = 0; i < n; ++i)
        result.append(QChar(ReadChar()));
    return result;
}

}  // namespace xls
