// Reads the input as the lines of a QIF file, as the main window hands them over.

#include "statement/model/parsedaccount.h"
#include "statement/qif/qifparser.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList lines =
        QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split(u'\n');
    std::vector<TParsedTransaction*> list;
    TQIFParser::ParseStrings(lines, list, {}, QString(), QString());
    TParsedAccount::FreeAccounts();
    return 0;
}
