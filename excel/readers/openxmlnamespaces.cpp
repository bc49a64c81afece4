/*
 * Builds the URI table of one OpenXML form, transitional or strict, by joining a host, a path base
 * and a local name. Callers reach the two tables through Transitional() and Strict(), which
 * construct them on first use, and then ask for a URI by index or an index by URI. An index has
 * the same meaning in both tables, so code that uses the header's constants works with either
 * form.
 */
#include "excel/readers/openxmlnamespaces.h"

namespace xls {

namespace {

const QString kTransitionalHost = QStringLiteral("http://schemas.openxmlformats.org");
const QString kStrictHost = QStringLiteral("http://purl.oclc.org");

}  // namespace

const QString& TOpenXmlNamespaces::MarkupCompatibility()
{
    static const QString uri = kTransitionalHost + QStringLiteral("/markup-compatibility/2006");
    return uri;
}

const QString& TOpenXmlNamespaces::MicrosoftSchemasHost()
{
    static const QString host = QStringLiteral("http://schemas.microsoft.com");
    return host;
}

TOpenXmlNamespaces::TOpenXmlNamespaces(bool strict) : FStrict(strict)
{
    // s, o, d and p are path bases that end in a slash; e and c hold the two names whose spelling
    // differs between the forms, such as extendedProperties against extended-properties.
    QString s, o, d, p, e, c;
    if (strict) {
        s = kStrictHost + QStringLiteral("/ooxml/spreadsheetml/");
        o = kStrictHost + QStringLiteral("/ooxml/officeDocument/");
        // The strict table has no package base of its own, so its thumbnail entry falls under
        // officeDocument.
        p = o;
        d = kStrictHost + QStringLiteral("/ooxml/drawingml/");
        e = QStringLiteral("extendedProperties");
        c = QStringLiteral("customProperties");
    } else {
        s = kTransitionalHost + QStringLiteral("/spreadsheetml/2006/");
        o = kTransitionalHost + QStringLiteral("/officeDocument/2006/");
        d = kTransitionalHost + QStringLiteral("/drawingml/2006/");
        p = kTransitionalHost + QStringLiteral("/package/2006/");
        e = QStringLiteral("extended-properties");
        c = QStringLiteral("custom-properties");
    }
    const QString r = o + QStringLiteral("relationships/");
    // The position is the index, so sharedStrings must stay at 2 and connections at 13 to match
    // the header. Leaving an entry out shifts the later ones and still compiles, with an empty
    // string in the last slot.
    FUris = {
        s + QStringLiteral("main"),
        r + QStringLiteral("officeDocument"),
        r + QStringLiteral("sharedStrings"),
        r + QStringLiteral("styles"),
        r + QStringLiteral("externalLinkPath"),
        r + QStringLiteral("image"),
        r + QStringLiteral("theme"),
        o + QStringLiteral("relationships"),
        d + QStringLiteral("main"),
        d + QStringLiteral("spreadsheetDrawing"),
        d + QStringLiteral("chart"),
        d + QStringLiteral("chartDrawing"),
        r + QStringLiteral("chartUserShapes"),
        r + QStringLiteral("connections"),
        r + QStringLiteral("xmlMaps"),
        r + QStringLiteral("queryTable"),
        o + e,
        r + e,
        o + QStringLiteral("docPropsVTypes"),
        o + c,
        r + c,
        r + QStringLiteral("customXml"),
        r + QStringLiteral("customXmlProps"),
        o + QStringLiteral("customXmlDataProps"),
        o + QStringLiteral("customXml"),
        r + QStringLiteral("printerSettings"),
        r + QStringLiteral("pivotCacheDefinition"),
        r + QStringLiteral("pivotTable"),
        s + QStringLiteral("main"),
        r + QStringLiteral("table"),
        r + QStringLiteral("hyperlink"),
        r + QStringLiteral("comments"),
        r + QStringLiteral("drawing"),
        r + QStringLiteral("worksheet"),
        r + QStringLiteral("dialogsheet"),
        r + QStringLiteral("chartsheet"),
        r + QStringLiteral("chart"),
        r + QStringLiteral("externalLink"),
        r + QStringLiteral("oleObject"),
        p + QStringLiteral("relationships/metadata/thumbnail"),
    };
}

const TOpenXmlNamespaces& TOpenXmlNamespaces::Transitional()
{
    static const TOpenXmlNamespaces table(false);
    return table;
}

const TOpenXmlNamespaces& TOpenXmlNamespaces::Strict()
{
    static const TOpenXmlNamespaces table(true);
    return table;
}

// The first match wins: the spreadsheet main URI stands at 0 and again at 28, and a search for it
// gives 0.
int TOpenXmlNamespaces::IndexOf(const QString& uri) const
{
    for (int i = 0; i < kCount; ++i)
        if (FUris[static_cast<size_t>(i)] == uri)
            return i;
    return -1;
}

}  // namespace xls
