#pragma once
// The namespace and relationship-type URIs of OpenXML packages, by index, in the
// transitional and the strict form. Both tables are built once and shared read-only.

#include <QString>
#include <array>

namespace xls {

class TOpenXmlNamespaces {
public:
    static constexpr int kCount = 40;
    // Indexes the readers use by name.
    static constexpr int kMain = 0;
    static constexpr int kOfficeDocument = 1;
    static constexpr int kSharedStrings = 2;
    static constexpr int kStyles = 3;
    static constexpr int kRelationshipIds = 7;
    static constexpr int kConnections = 13;
    static constexpr int kXmlMaps = 14;

    static const TOpenXmlNamespaces& Transitional();
    static const TOpenXmlNamespaces& Strict();

    const QString& Uri(int index) const { return FUris.at(static_cast<size_t>(index)); }
    // -1 when the URI is not in the table.
    int IndexOf(const QString& uri) const;
    bool IsStrict() const { return FStrict; }

    // The markup-compatibility namespace, the same in both forms.
    static const QString& MarkupCompatibility();
    // Excel's extension namespaces live on this host.
    static const QString& MicrosoftSchemasHost();

private:
    explicit TOpenXmlNamespaces(bool strict);

    std::array<QString, kCount> FUris;
    bool FStrict;
};

}  // namespace xls
