// Walks the input as an XML part: every tag, its attributes and namespace, and the text of
// every other element.

#include "excel/readers/xmlreader.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto stream = FuzzStream(data, size);
    try {
        xls::TXmlReader xml(stream.get());
        bool more = xml.ReadNextTag();
        int n = 0;
        while (more) {
            xml.GetAttributes();
            xml.GetAttribute(QStringLiteral("r"));
            xml.GetNamespaceURI();
            ++n;
            if (!xml.IsEndTag() && n % 3 == 0) {
                xml.ReadElementText();
                more = !xml.AtEnd();
            } else if (!xml.IsEndTag() && n % 7 == 0) {
                xml.GetOuterXml();
                more = !xml.AtEnd();
            } else if (!xml.IsEndTag() && n % 11 == 0) {
                more = xml.SkipElement();
            } else {
                more = xml.ReadNextTag();
            }
        }
    } catch (const xls::Exception&) {
    }
    return 0;
}
