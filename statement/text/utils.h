#pragma once
// Small general text and number routines shared by the readers.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// No-break spaces, U+009D and control characters other than tab, line feed, vertical tab,
// form feed and carriage return become blanks; the length never changes.
QString ReplaceOddSpaces(const QString& s);
// low <= value <= high.
bool ValueInRange(std::int32_t value, std::int32_t low, std::int32_t high);
// The 32-bit FNV-1a hash of the text's UTF-8 bytes as unsigned decimal text.
QString FNV1aHash(const QString& s);
std::int32_t IntMax(std::int32_t a, std::int32_t b);
QString Iif(bool flag, const QString& a, const QString& b);
// The lines, each passed through map when one is given, joined with the separator.
QString JoinStrings(const QString& separator, const QStringList& list,
                    const std::function<QString(const QString&)>& map = {});
