// Opens the input as an OpenXML package and walks the workbook part and every part it
// relates to, in both markup-compatibility modes.

#include "excel/readers/openxmlreader.h"
#include "fuzz/fuzzsupport.h"

namespace {

void WalkPart(xls::TOpenXmlReader& reader)
{
    int n = 0;
    while (reader.NextTag()) {
        reader.GetQualifiedName();
        reader.GetAttributes();
        if (!reader.IsEndTag() && ++n % 5 == 0)
            reader.ReadElementText();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto stream = FuzzStream(data, size);
    try {
        xls::TOpenXmlReader reader(stream.get(), true, true, 0, false, QString(), nullptr);
        if (reader.NotAPackage())
            return 0;
        bool macro = false, templ = false;
        reader.OpenMainPart(macro, templ);
        std::vector<QString> ids;
        while (reader.NextTag()) {
            QString id = reader.GetRelationshipAttribute(QStringLiteral("id"));
            if (!id.isEmpty())
                ids.push_back(id);
        }
        reader.OpenSharedStringsPart();
        WalkPart(reader);
        reader.OpenStylesPart();
        WalkPart(reader);
        reader.PushFileFormat(xls::v2013);
        for (const QString& id : ids) {
            try {
                reader.OpenRelatedPart(id);
                WalkPart(reader);
            } catch (const xls::Exception&) {
            }
        }
    } catch (const xls::Exception&) {
    }
    return 0;
}
