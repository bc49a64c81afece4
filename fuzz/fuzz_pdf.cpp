// Reads the input as a whole PDF file through the page loop of each PDF library and on
// through the table search and the conversion, as a load of a PDF statement does. The
// libraries take a file name, so each input is written to a scratch file first.

#include "pdf/tables/pdfstatementparser.h"
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/text/datehelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The modules lie beside the fuzz target, as beside the program.
    static const QString modules = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    static const QString path = [] {
        TDateHelper::Initialize();
        QStringList libraries;
        TPDFStatementParser::FillPDFLibraries(libraries);
        return QDir::tempPath() + QStringLiteral("/fuzz_pdf-%1.pdf").arg(getpid());
    }();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    // 0 is the block library, 1 the character library.
    for (std::uint8_t library : {std::uint8_t(0), std::uint8_t(1)}) {
        TPDFStatementParser parser(library);
        parser.Extractor().SetModuleFolder(modules);
        std::vector<TParsedTransaction*> found;
        parser.Parse(path, found, {}, {}, {});
        TDateHelper::Initialize();
        TParsedAccount::FreeAccounts();
    }
    return 0;
}
