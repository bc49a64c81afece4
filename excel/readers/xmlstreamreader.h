#pragma once
// The character source of the XML reader: bytes of a stream decoded to UTF-16 code units in
// chunks, with one character of push-back. The encoding comes from the first bytes (a
// byte-order mark or the shape of "<"); the XML declaration is never consulted.

#include "excel/model/stream.h"

#include <QStringDecoder>
#include <memory>

namespace xls {

class TXmlStreamReader {
public:
    enum TDecodingMode { dmUtf8 = 1, dmUtf16LE = 2, dmUtf16BE = 3 };

    // The stream is borrowed and read from its current position.
    explicit TXmlStreamReader(TStream* stream);

    // Raises "Reached the end of the xml file." at the end of the text.
    char16_t ReadChar()
    {
        if (FPosition >= FEnd && !Fill())
            RaiseEndOfXml();
        return FChars[FPosition++];
    }
    char16_t PeekChar()
    {
        if (FPosition >= FEnd && !Fill())
            RaiseEndOfXml();
        return FChars[FPosition];
    }
    // False at the end of the text instead of raising.
    bool TryReadChar(char16_t& c)
    {
        if (FPosition >= FEnd && !Fill())
            return false;
        c = FChars[FPosition++];
        return true;
    }
    void UnreadChar(char16_t c)
    {
        if (FPosition <= 1) {
            FChars[0] = c;
            FPosition = 0;
        } else {
            --FPosition;
            FChars[FPosition] = c;
        }
    }
    void Skip() { ReadChar(); }
    QString ReadChars(int n);
    bool Eof()
    {
        if (FPosition < FEnd)
            return false;
        return !Fill();
    }
    // Characters left in the buffer, refilling once when none are.
    int Available()
    {
        if (FPosition >= FEnd)
            Fill();
        return FEnd - FPosition;
    }

    // Direct access to the decoded run, for scanning without a call per character.
    const char16_t* Current() const { return FChars.get() + FPosition; }
    void Advance(int n) { FPosition += n; }

    [[noreturn]] static void RaiseEndOfXml();

private:
    bool Fill();

    TStream* FSource;
    TDecodingMode FMode = dmUtf8;
    std::unique_ptr<char[]> FBytes;
    int FPending = 0;
    std::unique_ptr<char16_t[]> FChars;
    int FCharCapacity = 0;
    int FPosition = 1;
    int FEnd = 1;
    bool FEndOfStream = false;
    QStringDecoder FDecoder;
};

}  // namespace xls
