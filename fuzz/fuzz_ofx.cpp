// Reads the input as the lines of an OFX file, as the main window hands them over.

#include "statement/model/parsedaccount.h"
#include "statement/ofx/ofxparser.h"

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
    TOFXParser::ParseStrings(lines, list, {});
    TParsedAccount::FreeAccounts();
    return 0;
}
