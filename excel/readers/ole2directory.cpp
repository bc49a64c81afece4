/*
 * Keeps a private copy of one raw 128-byte directory entry and decodes its little-endian fields on
 * request, with helpers to decode and compare names straight from a sector buffer.
 */
#include "excel/readers/ole2directory.h"

#include "excel/readers/readererrors.h"

#include <cstring>

namespace xls {

TOle2Directory::TOle2Directory(const std::uint8_t* raw)
{
    std::memcpy(FRaw.data(), raw, kEntryBytes);
    // Only the low 32 bits of the size count, as an unsigned size.
    FStreamSize = static_cast<std::uint32_t>(I32(120));
}

std::int32_t TOle2Directory::I32(int offset) const
{
    // Each byte is widened to unsigned before the shift, so a high top byte cannot disturb the
    // sign. The bytes FF FF FF FF come out as -1, which path searches treat as no link.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(FRaw[offset])
                                     | (static_cast<std::uint32_t>(FRaw[offset + 1]) << 8)
                                     | (static_cast<std::uint32_t>(FRaw[offset + 2]) << 16)
                                     | (static_cast<std::uint32_t>(FRaw[offset + 3]) << 24));
}

QString TOle2Directory::Name() const
{
    return DecodeName(FRaw.data());
}

QString TOle2Directory::DecodeName(const std::uint8_t* raw)
{
    // The length field counts bytes with the terminating zero; only its low byte is used.
    int length = raw[64];
    // A length of 10 gives (10 - 2) / 2 = 4 characters. Lengths outside 2 to 64 give an empty
    // name, which also keeps the loop inside the first 64 bytes.
    if (length < 2 || length > 64)
        return QString();
    int units = (length - 2) / 2;
    QString name(units, Qt::Uninitialized);
    for (int i = 0; i < units; ++i)
        name[i] = QChar(static_cast<char16_t>(raw[2 * i] | (raw[2 * i + 1] << 8)));
    return name;
}

bool TOle2Directory::SameName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        // Only a to z are folded; other letters must match exactly.
        if (x >= u'a' && x <= u'z')
            x = static_cast<char16_t>(x - 32);
        if (y >= u'a' && y <= u'z')
            y = static_cast<char16_t>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

TOneDirEntry* TDirEntryList::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        RaiseIndexError();
    return FItems[static_cast<size_t>(index)].get();
}

}  // namespace xls
