// Opens the input as a compound file and reads its workbook stream in record-sized pieces.

#include "excel/readers/ole2file.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto stream = FuzzStream(data, size);
    try {
        auto file = xls::TOle2File::CreateTolerant(stream.get(), true);
        if (file->NotCompound())
            return 0;
        for (const QString& name : {QStringLiteral("Workbook"), QStringLiteral("Book"), QString()}) {
            try {
                if (!file->TrySelectStream(name, true))
                    continue;
                std::uint8_t buffer[8224];
                while (!file->Eof(3)) {
                    file->Read(buffer, 4);
                    std::int64_t n = std::min<std::int64_t>(buffer[2] | (buffer[3] << 8), file->Size() - file->Position());
                    file->Read(buffer, std::min<std::int64_t>(n, sizeof buffer));
                }
            } catch (const xls::Exception&) {
            }
        }
        const QChar z(0);
        file->TrySelectStream(QString(z) + QStringLiteral("Root Entry") + z + QStringLiteral("Workbook"), true);
    } catch (const xls::Exception&) {
    }
    return 0;
}
