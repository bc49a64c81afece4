#pragma once
// Conversion between UTF-16 text and Windows code pages (1252, 1250, 1251, 932, 936, 949,
// 950, 1255, 437, 850 ...), over iconv for the byte code pages. Characters that a code page
// cannot hold become '?', as on the original platform; bytes that do not decode become
// U+FFFD, except the five bytes that code page 1252 leaves undefined, which map to the
// control characters of the same value.

#include <QByteArray>
#include <QString>

namespace codepage {

inline constexpr int kAnsi = 1252;       // what "ANSI" means unless a setting says otherwise
inline constexpr int kUtf16LE = 1200;
inline constexpr int kUtf16BE = 1201;
inline constexpr int kUtf8 = 65001;

// True when this build can convert the code page.
bool IsSupported(int codePage);
// The iconv name of a code page, empty when unknown.
QByteArray IconvName(int codePage);

QByteArray Encode(const QString& text, int codePage);
QString Decode(const QByteArray& bytes, int codePage);
QString Decode(const char* data, qsizetype size, int codePage);

}  // namespace codepage
