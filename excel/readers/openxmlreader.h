#pragma once
// The reader the XLSX loaders walk a package with: it finds the workbook part of a
// transitional or strict package, opens parts by relationship, steps through their XML
// element by element with markup-compatibility alternatives resolved, and reads typed
// attributes.

#include "excel/model/bytes.h"
#include "excel/model/excelversion.h"
#include "excel/model/stream.h"
#include "excel/readers/openxmlnamespaces.h"
#include "excel/readers/packagereader.h"
#include "excel/readers/xmlreader.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace xls {

struct TXlsxAttribute {
    QString NamespaceURI;
    QString LocalName;
    QString Value;
    QString Prefix;
};

// The password state of one open, handed to the decryption of an encrypted package.
class TEncryptionData {
public:
    // Asked for a password when the one given does not open the file; false gives up.
    using TPasswordEvent = std::function<bool(QString& password)>;

    explicit TEncryptionData(const QString& openPassword = QString(), TPasswordEvent onPassword = {})
        : Password(openPassword), FOnPassword(std::move(onPassword))
    {
    }
    bool HasOnPassword() const { return static_cast<bool>(FOnPassword); }
    bool CallOnPassword()
    {
        return FOnPassword ? FOnPassword(Password) : false;
    }

    QString Password;

private:
    TPasswordEvent FOnPassword;
};

class TOpenXmlManager {
public:
    const TOpenXmlNamespaces& Namespaces() const { return *FNamespaces; }

protected:
    const TOpenXmlNamespaces* FNamespaces = &TOpenXmlNamespaces::Transitional();
};

class TOpenXmlReader : public TOpenXmlManager {
public:
    // Raises adapter error 4 when the package names no workbook part (findMainPart), adapter
    // error 52 for an encrypted package without encryption data; with checkSignature a
    // stream that is no ZIP archive only sets NotAPackage.
    TOpenXmlReader(TStream* stream, bool checkSignature, bool findMainPart, int errorActions, bool recoveryMode,
                   const QString& fileName, std::unique_ptr<TEncryptionData> encryptionData);
    ~TOpenXmlReader();
    // A reader over one bare XML stream, without a package.
    static std::unique_ptr<TOpenXmlReader> NewOpenXmlReader(TStream* stream, bool strict);

    bool NotAPackage() const { return FNotAPackage; }
    bool Strict() const { return FNamespaces->IsStrict(); }
    const QString& MainPartName() const { return FMainPartName; }
    const QString& MainNamespace() const { return FMainNamespace; }
    const QString& FileName() const { return FFileName; }
    int ErrorActions() const { return FErrorActions; }
    bool RecoveryMode() const { return FRecoveryMode; }
    TExcelFileFormat FileFormat() const { return FFileFormat; }
    TEncryptionData* GetEncryptionData() const { return FEncryptionData.get(); }
    static void EmptyBytes(TBytes& bytes) { bytes.clear(); }
    // Told the local name of every tag skipped inside an alternative.
    void SetSkippedTagObserver(std::function<void(const QString&)> observer) { FObserver = std::move(observer); }

    // Part selection.
    void OpenMainPart(bool& isMacroEnabled, bool& isTemplate);
    void OpenPartByRelationshipType(const QString& type, const QString& mainNamespace);
    void OpenSharedStringsPart();
    void OpenStylesPart();
    void OpenConnectionsPart();
    void OpenXmlMapsPart();
    void OpenRelatedPart(const QString& id);
    // The name of the part a relationship of the main part points to, as OpenRelatedPart
    // would open it.
    QString RelatedPartName(const QString& id) const;
    // The same without raising: an empty name when the main part has no relationship of that
    // id; exists tells whether the package holds the part it names.
    QString FindRelatedPart(const QString& id, bool& exists) const;
    void OpenRelatedPartWithPrefix(const QString& id, const QString& mainNamespace);
    void OpenPackagePart(const QString& packageRelationshipType, const QString& mainNamespace);
    void OpenPartByName(const QString& partName, const QString& mainNamespace);
    void SelectFromCurrentPartAndPush(const QString& id, const QString& mainNamespace);
    void PushPart();
    void PopPart();
    std::vector<QString> GetRelatedPartNames(const QString& type) const;
    bool HasRelatedPart(const QString& type);
    void PushFileFormat(TExcelFileFormat level);
    void PopFileFormat();
    const TPackagePartReader* CurrentPart() const { return FPart.get(); }

    // Element navigation on the current part.
    bool NextTag();
    QString GetQualifiedName();
    const QString& GetLocalName() const;
    const QString& GetElementName() const { return GetLocalName(); }
    char16_t GetSingleCharName() const;
    const QString& GetRawName() const;
    QString GetElementNamespace();
    bool IsEmptyElement() const { return FXml && FXml->IsEmptyElement(); }
    bool IsEndTag() const { return !FXml || FXml->IsEndTag(); }
    bool Eof() const { return !FXml || FXml->Eof(); }
    bool AtEndOfElement(const QString& rawName);
    bool AtEndOfElementPopFormat(const QString& rawName);
    void FinishTag();
    QString ReadElementText();
    QString GetOuterXml();
    // Passes over the current element with everything inside it, without building its text.
    void SkipElement();
    // The last step found no further tag.
    bool AtEnd() const { return !FXml || FXml->AtEnd(); }
    // The current tag is the end tag of the element rawName names (checked as AtEndOfElement
    // does), left current rather than stepped past.
    bool AtEndTagOf(const QString& rawName);
    // See TXmlReader::PendingText; for a caller whose current tag is dealt with, between
    // elements of one parent.
    QStringView PendingText() { return FXml ? FXml->PendingText() : QStringView(); }
    void SkipText(int n)
    {
        if (FXml)
            FXml->SkipText(n);
    }

    QString GetAttribute(const QString& localName);
    QString GetAttributeInNamespace(const QString& localName, const QString& uri);
    QString GetRelationshipAttribute(const QString& localName);
    bool HasAttribute(const QString& localName) { return !GetAttribute(localName).isEmpty(); }
    std::vector<TXlsxAttribute> GetAttributes();

    bool ReadBoolAttribute(const QString& name, bool defaultValue);
    std::optional<bool> ReadNullableBoolAttribute(const QString& name);
    std::int32_t ReadIntAttribute(const QString& name, std::int32_t defaultValue);
    std::optional<std::int32_t> ReadNullableIntAttribute(const QString& name);
    std::int64_t ReadInt64Attribute(const QString& name, std::int64_t defaultValue);
    std::int64_t ReadHexInt64Attribute(const QString& name, std::int64_t defaultValue);
    double ReadDoubleAttribute(const QString& name, double defaultValue);

    int ChoiceDepth() const { return FChoiceDepth; }

private:
    struct TXlState {
        std::unique_ptr<TXmlReader> Xml;
        std::unique_ptr<TPackagePartReader> Part;
        QString MainNamespace;
    };

    TOpenXmlReader() = default;
    void ClosePart();
    void MakeCurrent(const QString& partName, const QString& mainNamespace);
    // Settles the current tag: enters or passes markup-compatibility alternatives and leaves
    // finished branches. False at the end of the part.
    bool SettleTag();
    bool EnterAlternateContent();
    bool ChoiceAccepted();
    bool NamespaceAccepted(const QString& uri) const;
    void SkipRestOfAlternateContent();
    bool IsMarkupCompatibility(const QString& local);

    std::unique_ptr<TStream> FDecryptedStream;
    std::unique_ptr<TPackageReader> FPackage;
    std::unique_ptr<TPackagePartReader> FPart;
    std::unique_ptr<TXmlReader> FXml;
    QString FMainPartName;
    QString FMainNamespace;
    std::vector<TXlState> FPartStack;
    TExcelFileFormat FFileFormat = v2007;
    std::vector<TExcelFileFormat> FFileFormatStack;
    int FChoiceDepth = 0;
    std::vector<QString> FBranchNamespaces;
    QString FFileName;
    int FErrorActions = 0;
    bool FRecoveryMode = false;
    std::unique_ptr<TEncryptionData> FEncryptionData;
    bool FNotAPackage = false;
    std::function<void(const QString&)> FObserver;
};

}  // namespace xls
