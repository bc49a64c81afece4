// Opens the input as a ZIP archive and reads every entry to its end.

#include "excel/readers/zippyreader.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto stream = FuzzStream(data, size);
    try {
        xls::TZippyReader zip(true);
        if (!zip.TryOpen(stream.get(), false))
            return 0;
        for (int i = 0; i < zip.Entries().Count(); ++i) {
            try {
                auto entry = zip.OpenEntry(zip.Entries().GetEntry(i)->Name);
                Drain(*entry);
            } catch (const xls::Exception&) {
            }
        }
    } catch (const xls::Exception&) {
    }
    return 0;
}
