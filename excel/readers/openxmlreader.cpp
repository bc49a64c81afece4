/*
 * Opens an XLSX package, or one bare XML stream, and presents its current part as a sequence of
 * tags with markup-compatibility alternatives already resolved. The constructor tests for
 * encryption, then the signature, then finds the workbook part and with it the namespace form. The
 * open methods resolve relationship targets and go through MakeCurrent, which replaces FPart and
 * FXml. Navigation then passes through SettleTag, whose choice between alternatives depends on
 * FFileFormat. With no current part, NextTag and the end tests report an end and typed attributes
 * give their defaults, so a loader can run over an optional part that is absent.
 */
#include "excel/readers/openxmlreader.h"

#include "excel/model/engineerrors.h"
#include "excel/model/enginenumbers.h"
#include "excel/readers/ole2file.h"
#include "excel/readers/readererrors.h"

#include <QRegularExpression>
#include <charconv>

namespace xls {

namespace {

// Markup-compatibility alternatives nest at most this deep.
constexpr int kMaxChoiceDepth = 100;

const QString kAlternateContent = QStringLiteral("AlternateContent");
const QString kChoice = QStringLiteral("Choice");
const QString kFallback = QStringLiteral("Fallback");

const QString kMacroEnabledMain = QStringLiteral("application/vnd.ms-excel.sheet.macroEnabled.main+xml");
const QString kMacroEnabledTemplate = QStringLiteral("application/vnd.ms-excel.template.macroEnabled.main+xml");
const QString kTemplateMain = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml");

// An encrypted package needs the engine's decryption, which this program does not carry:
// such a workbook is refused as an encryption it cannot read.
std::unique_ptr<TStream> DecryptPackage(TStream&, TEncryptionData&)
{
    RaiseAdapterError(54);
}

// Both streams must be present; a compound file that lacks either counts as unencrypted and goes
// on to the later checks. Probing may move the stream, so the caller saves and restores its
// position.
bool IsEncryptedPackage(TStream* stream)
{
    std::unique_ptr<TOle2File> ole = TOle2File::CreateTolerant(stream, true);
    return !ole->NotCompound() && ole->TrySelectStream(QStringLiteral("EncryptionInfo"), true)
           && ole->TrySelectStream(QStringLiteral("EncryptedPackage"), true);
}

[[noreturn]] void RaiseNotAnInteger(const QString& text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

}  // namespace

TOpenXmlReader::TOpenXmlReader(TStream* stream, bool checkSignature, bool findMainPart, int errorActions,
                               bool recoveryMode, const QString& fileName,
                               std::unique_ptr<TEncryptionData> encryptionData)
    : FFileName(fileName), FErrorActions(errorActions), FRecoveryMode(recoveryMode),
      FEncryptionData(std::move(encryptionData))
{
    TStream* source = stream;
    const std::int64_t start = stream->Position();
    // An encrypted workbook is a compound file and not a ZIP archive, so this test has to precede
    // the signature check, which would otherwise report it as NotAPackage.
    bool encrypted = IsEncryptedPackage(stream);
    stream->SetPosition(start);
    if (encrypted) {
        if (!FEncryptionData)
            RaiseAdapterError(52);
        FDecryptedStream = DecryptPackage(*stream, *FEncryptionData);
        source = FDecryptedStream.get();
        source->SetPosition(0);
    }
    if (checkSignature) {
        const std::int64_t at = source->Position();
        std::uint8_t signature[4] = {0, 0, 0, 0};
        // A ZIP archive with entries starts with the letters PK and the bytes 3 and 4. A stream
        // shorter than four bytes fails on the count. The position is put back before the verdict,
        // so the package reader starts where the signature did.
        std::int64_t got = source->Read(signature, 4);
        source->SetPosition(at);
        if (got != 4 || signature[0] != 0x50 || signature[1] != 0x4B || signature[2] != 0x03 || signature[3] != 0x04) {
            FNotAPackage = true;
            // FPackage stays null from here on: opening a part by relationship type then does
            // nothing, while opening one by id raises adapter error 4.
            return;
        }
    }
    FPackage = std::make_unique<TPackageReader>(source);
    if (findMainPart) {
        // The transitional relationship type is tried first, and FNamespaces changes only when the
        // strict one finds the part. Without findMainPart the namespaces stay transitional and
        // FMainPartName stays empty.
        FMainPartName = FPackage->GetPackageRelationshipTarget(TOpenXmlNamespaces::Transitional().Uri(TOpenXmlNamespaces::kOfficeDocument));
        if (FMainPartName.isEmpty()) {
            FMainPartName = FPackage->GetPackageRelationshipTarget(TOpenXmlNamespaces::Strict().Uri(TOpenXmlNamespaces::kOfficeDocument));
            if (!FMainPartName.isEmpty())
                FNamespaces = &TOpenXmlNamespaces::Strict();
        }
        if (FMainPartName.isEmpty())
            RaiseAdapterError(4);
    }
}

TOpenXmlReader::~TOpenXmlReader() = default;

std::unique_ptr<TOpenXmlReader> TOpenXmlReader::NewOpenXmlReader(TStream* stream, bool strict)
{
    // The default constructor is private, which std::make_unique cannot call, hence the plain new.
    std::unique_ptr<TOpenXmlReader> reader(new TOpenXmlReader());
    reader->FNamespaces = strict ? &TOpenXmlNamespaces::Strict() : &TOpenXmlNamespaces::Transitional();
    reader->FXml = std::make_unique<TXmlReader>(stream);
    reader->FMainNamespace = reader->FNamespaces->Uri(TOpenXmlNamespaces::kMain);
    return reader;
}

// The XML reader goes first because it reads from the stream that the part supplies.
void TOpenXmlReader::ClosePart()
{
    FXml.reset();
    FPart.reset();
}

// The old part is closed before anything can fail, so after an error here no part is current.
// mainNamespace decides which elements GetQualifiedName reports by their bare name.
void TOpenXmlReader::MakeCurrent(const QString& partName, const QString& mainNamespace)
{
    ClosePart();
    if (!FPackage)
        RaiseAdapterError(4);
    FPart = FPackage->GetPart(partName);
    FXml = std::make_unique<TXmlReader>(FPart->Stream());
    FMainNamespace = mainNamespace;
}

void TOpenXmlReader::OpenMainPart(bool& isMacroEnabled, bool& isTemplate)
{
    MakeCurrent(FMainPartName, FNamespaces->Uri(TOpenXmlNamespaces::kMain));
    const QString& type = FPart->ContentType();
    // The macro-enabled template type sets both flags; a content type outside the three constants
    // leaves both false.
    isMacroEnabled = type == kMacroEnabledMain || type == kMacroEnabledTemplate;
    isTemplate = type == kTemplateMain || type == kMacroEnabledTemplate;
}

// A missing relationship is no error: the previous part is closed, none takes its place and
// NextTag returns false. When several relationships have the type, the first is opened.
void TOpenXmlReader::OpenPartByRelationshipType(const QString& type, const QString& mainNamespace)
{
    ClosePart();
    if (!FPackage)
        return;
    std::vector<TRelationship> found = FPackage->GetRelationshipsOfType(FMainPartName, type);
    if (found.empty())
        return;
    MakeCurrent(TPackageReader::ResolveTarget(FMainPartName, found.front().Target), mainNamespace);
}

void TOpenXmlReader::OpenSharedStringsPart()
{
    OpenPartByRelationshipType(FNamespaces->Uri(TOpenXmlNamespaces::kSharedStrings), FNamespaces->Uri(TOpenXmlNamespaces::kMain));
}

void TOpenXmlReader::OpenStylesPart()
{
    OpenPartByRelationshipType(FNamespaces->Uri(TOpenXmlNamespaces::kStyles), FNamespaces->Uri(TOpenXmlNamespaces::kMain));
}

void TOpenXmlReader::OpenConnectionsPart()
{
    OpenPartByRelationshipType(FNamespaces->Uri(TOpenXmlNamespaces::kConnections), FNamespaces->Uri(TOpenXmlNamespaces::kMain));
}

void TOpenXmlReader::OpenXmlMapsPart()
{
    OpenPartByRelationshipType(FNamespaces->Uri(TOpenXmlNamespaces::kXmlMaps), FNamespaces->Uri(TOpenXmlNamespaces::kMain));
}

void TOpenXmlReader::OpenRelatedPart(const QString& id)
{
    OpenRelatedPartWithPrefix(id, FNamespaces->Uri(TOpenXmlNamespaces::kMain));
}

QString TOpenXmlReader::RelatedPartName(const QString& id) const
{
    if (!FPackage)
        RaiseAdapterError(4);
    return TPackageReader::ResolveTarget(FMainPartName, FPackage->GetRelationship(FMainPartName, id).Target);
}

// A relationship whose target is absent from the package gives a name with exists false, so a
// caller can tell it from an unknown id, which gives an empty name.
QString TOpenXmlReader::FindRelatedPart(const QString& id, bool& exists) const
{
    if (!FPackage)
        RaiseAdapterError(4);
    exists = false;
    const TRelationship* r = FPackage->GetRelationships(FMainPartName).Find(id);
    if (!r)
        return QString();
    const QString name = TPackageReader::ResolveTarget(FMainPartName, r->Target);
    exists = FPackage->PartExists(name);
    return name;
}

void TOpenXmlReader::OpenRelatedPartWithPrefix(const QString& id, const QString& mainNamespace)
{
    if (!FPackage)
        RaiseAdapterError(4);
    const TRelationship& r = FPackage->GetRelationship(FMainPartName, id);
    MakeCurrent(TPackageReader::ResolveTarget(FMainPartName, r.Target), mainNamespace);
}

// Looks among the relationships of the package itself, not those of the workbook part. If there is
// none of the type, no part is left current.
void TOpenXmlReader::OpenPackagePart(const QString& packageRelationshipType, const QString& mainNamespace)
{
    ClosePart();
    if (!FPackage)
        return;
    QString name = FPackage->GetPackageRelationshipTarget(packageRelationshipType);
    if (!name.isEmpty())
        MakeCurrent(name, mainNamespace);
}

// An empty name leaves the current part open, unlike OpenPackagePart, which closes it first.
void TOpenXmlReader::OpenPartByName(const QString& partName, const QString& mainNamespace)
{
    if (!partName.isEmpty())
        MakeCurrent(partName, mainNamespace);
}

// The id belongs to the current part, and the target is resolved relative to that part, not to the
// workbook part.
void TOpenXmlReader::SelectFromCurrentPartAndPush(const QString& id, const QString& mainNamespace)
{
    if (!FPart)
        RaiseAdapterError(4);
    const TRelationship& r = FPart->GetRelationship(id);
    // This must be done before PushPart, which moves FPart away and leaves it null.
    QString target = TPackageReader::ResolveTarget(FPart->PartName(), r.Target);
    PushPart();
    MakeCurrent(target, mainNamespace);
}

// The saved XML reader keeps its place, so PopPart resumes at the same tag. Until another part is
// opened there is no current one, though FMainNamespace keeps its value.
void TOpenXmlReader::PushPart()
{
    FPartStack.push_back({std::move(FXml), std::move(FPart), FMainNamespace});
}

// The current part is closed even when the stack is empty, so an unmatched call leaves no part
// open.
void TOpenXmlReader::PopPart()
{
    ClosePart();
    if (FPartStack.empty())
        return;
    TXlState& state = FPartStack.back();
    FXml = std::move(state.Xml);
    FPart = std::move(state.Part);
    FMainNamespace = state.MainNamespace;
    FPartStack.pop_back();
}

// Works from the current part, whereas HasRelatedPart asks about the workbook part. The names are
// not checked for existence in the package.
std::vector<QString> TOpenXmlReader::GetRelatedPartNames(const QString& type) const
{
    std::vector<QString> names;
    if (!FPart)
        return names;
    for (const TRelationship& r : FPart->GetRelationshipsOfType(type))
        names.push_back(TPackageReader::ResolveTarget(FPart->PartName(), r.Target));
    return names;
}

// A relationship alone is not enough: its target must also exist in the package.
bool TOpenXmlReader::HasRelatedPart(const QString& type)
{
    if (!FPackage)
        return false;
    for (const TRelationship& r : FPackage->GetRelationshipsOfType(FMainPartName, type))
        if (FPackage->PartExists(TPackageReader::ResolveTarget(FMainPartName, r.Target)))
            return true;
    return false;
}

// The level decides which Choice branches are accepted, so it has to be pushed before the reader
// steps onto the alternatives it should govern.
void TOpenXmlReader::PushFileFormat(TExcelFileFormat level)
{
    FFileFormatStack.push_back(FFileFormat);
    FFileFormat = level;
}

void TOpenXmlReader::PopFileFormat()
{
    if (FFileFormatStack.empty())
        return;
    FFileFormat = FFileFormatStack.back();
    FFileFormatStack.pop_back();
}

bool TOpenXmlReader::NextTag()
{
    if (!FXml || !FXml->ReadNextTag())
        return false;
    return SettleTag();
}

bool TOpenXmlReader::IsMarkupCompatibility(const QString& local)
{
    // Comparing the local name first limits the namespace lookup to the three names that can
    // matter.
    if (local != kChoice && local != kFallback && local != kAlternateContent)
        return false;
    return FXml->GetNamespaceURI() == TOpenXmlNamespaces::MarkupCompatibility();
}

// Loops until the current tag is one a caller should see. Take an AlternateContent with a Choice
// holding a and a Fallback holding b, followed by c: callers see a then c if the Choice is
// accepted, otherwise b then c. On an ordinary tag it returns without moving, so calling it again
// does no harm.
bool TOpenXmlReader::SettleTag()
{
    for (;;) {
        const QString& local = FXml->LocalName();
        if (!FXml->IsEndTag() && local == kAlternateContent) {
            // The test comes before the depth rises: an element met at depth 100 can still be
            // entered, one met at 101 raises.
            if (FChoiceDepth > kMaxChoiceDepth)
                RaiseAdapterError(4);
            if (FXml->IsEmptyElement()) {
                if (!FXml->ReadNextTag())
                    return false;
                continue;
            }
            if (!EnterAlternateContent())
                return false;
            continue;
        }
        if (FChoiceDepth > 0 && FXml->IsEndTag() && IsMarkupCompatibility(local)) {
            // The entered branch ends: the rest of its alternatives is passed over.
            --FChoiceDepth;
            // FBranchNamespaces holds one entry for each entered branch, so it must grow and
            // shrink together with FChoiceDepth.
            FBranchNamespaces.pop_back();
            if (local != kAlternateContent)
                SkipRestOfAlternateContent();
            if (!FXml->ReadNextTag())
                return false;
            continue;
        }
        return true;
    }
}

// On an AlternateContent start tag: enters the first acceptable branch, so that its
// children stand in the element's place, or passes the element when none is.
bool TOpenXmlReader::EnterAlternateContent()
{
    if (!FXml->ReadNextTag())
        RaiseAdapterError(4);
    for (;;) {
        // This is the end tag of AlternateContent itself: no branch was acceptable, so the element
        // vanishes and reading goes on behind it.
        if (FXml->IsEndTag())
            return FXml->ReadNextTag();
        const QString local = FXml->LocalName();
        bool isMc = FXml->GetNamespaceURI() == TOpenXmlNamespaces::MarkupCompatibility();
        bool isChoice = isMc && local == kChoice;
        QString branchNamespace;
        bool enter = false;
        if (isChoice) {
            enter = ChoiceAccepted();
            if (enter) {
                const QStringList prefixes = FXml->GetAttribute(QStringLiteral("Requires")).split(
                    QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
                if (!prefixes.isEmpty())
                    branchNamespace = FXml->LookupNamespace(prefixes.front());
            }
        } else if (isMc && local == kFallback) {
            enter = true;
        }
        if (enter) {
            // An empty branch has no end tag to lower the depth again, so it is finished here
            // without raising it.
            if (FXml->IsEmptyElement()) {
                SkipRestOfAlternateContent();
                return FXml->ReadNextTag();
            }
            ++FChoiceDepth;
            FBranchNamespaces.push_back(branchNamespace);
            if (!FXml->ReadNextTag())
                RaiseAdapterError(4);
            // The tag now current may be the branch's own end tag or a nested AlternateContent;
            // the loop in SettleTag deals with both.
            return true;
        }
        // A refused branch is passed whole, which leaves the following sibling or the closing tag
        // current for the next round.
        if (!FXml->SkipElement())
            RaiseAdapterError(4);
    }
}

// Each listed prefix must map to an accepted namespace; one refusal rejects the branch. With no
// prefixes listed the loop has nothing to refuse and the Choice is accepted. Prefixes are resolved
// while the Choice tag is current, since their bindings depend on the scope.
bool TOpenXmlReader::ChoiceAccepted()
{
    const QStringList prefixes = FXml->GetAttribute(QStringLiteral("Requires")).split(
        QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& prefix : prefixes)
        if (!NamespaceAccepted(FXml->LookupNamespace(prefix)))
            return false;
    return true;
}

// Up to v2007, the initial level, every namespace is refused, and above v2019 every one is
// accepted. In between, the k2010 paths are accepted at any level and the k2013 paths only from
// v2013 on. The comparison covers the whole URI, host included.
bool TOpenXmlReader::NamespaceAccepted(const QString& uri) const
{
    if (FFileFormat <= v2007)
        return false;
    if (FFileFormat > v2019)
        return true;
    const QString& host = TOpenXmlNamespaces::MicrosoftSchemasHost();
    static const char* const k2010[] = {"/office/drawing/2010/main", "/office/spreadsheetml/2009/9/main"};
    static const char* const k2013[] = {"/office/spreadsheetml/2010/11/main", "/office/drawing/2012/timeslicer",
                                        "/office/webextensions/webextension/2010/11", "/office/drawing/2012/slicer"};
    for (const char* path : k2010)
        if (uri == host + QLatin1String(path))
            return true;
    if (FFileFormat >= v2013)
        for (const char* path : k2013)
            if (uri == host + QLatin1String(path))
                return true;
    return false;
}

// Raw tags up to the end tag of the AlternateContent element that holds the current tag.
void TOpenXmlReader::SkipRestOfAlternateContent()
{
    // Counts nested AlternateContent elements still open, so that an inner end tag is not taken
    // for the outer one. Empty ones are not counted because they have no end tag.
    int depth = 0;
    for (;;) {
        if (!FXml->ReadNextTag())
            RaiseAdapterError(4);
        const QString& local = FXml->LocalName();
        // The observer also hears end tags, including the final AlternateContent. Branches refused
        // before the chosen one are passed by FXml->SkipElement and are not reported.
        if (FObserver)
            FObserver(local);
        if (local != kAlternateContent)
            continue;
        if (FXml->IsEndTag()) {
            // The end tag stays current; callers make the step past it themselves.
            if (depth == 0)
                return;
            --depth;
        } else if (!FXml->IsEmptyElement()) {
            ++depth;
        }
    }
}

// An element of the part's main namespace gives just its local name, such as row; any other gives
// its URI, a colon and the local name, so equal local names from different vocabularies stay
// distinct.
QString TOpenXmlReader::GetQualifiedName()
{
    if (!FXml)
        return QString();
    QString uri = FXml->GetNamespaceURI();
    if (uri == FMainNamespace)
        return FXml->LocalName();
    return uri + QLatin1Char(':') + FXml->LocalName();
}

const QString& TOpenXmlReader::GetLocalName() const
{
    static const QString empty;
    return FXml ? FXml->LocalName() : empty;
}

// Gives c for an element named c, but 0 for row or when no part is open, so callers can switch on
// the result without comparing strings.
char16_t TOpenXmlReader::GetSingleCharName() const
{
    const QString& local = GetLocalName();
    return local.size() == 1 ? local[0].unicode() : 0;
}

const QString& TOpenXmlReader::GetRawName() const
{
    static const QString empty;
    return FXml ? FXml->QualifiedName() : empty;
}

QString TOpenXmlReader::GetElementNamespace()
{
    return FXml ? FXml->GetNamespaceURI() : QString();
}

// Meant as a loop condition over children: false while a child is current, true once the end tag
// has been reached and stepped past. Without a part it is true at once, which ends the loop.
bool TOpenXmlReader::AtEndOfElement(const QString& rawName)
{
    if (!FXml)
        return true;
    if (!AtEndTagOf(rawName))
        return false;
    // The result is ignored because nothing needs to follow the end tag of a root element.
    NextTag();
    return true;
}

// rawName is the prefixed name as GetRawName gives it. An end tag with another name means the
// caller has lost its place in the nesting, and that raises rather than ending the wrong loop.
bool TOpenXmlReader::AtEndTagOf(const QString& rawName)
{
    if (!FXml)
        return true;
    if (!SettleTag())
        RaiseAdapterError(4);
    if (!FXml->IsEndTag())
        return false;
    if (FXml->QualifiedName() != rawName)
        RaiseAdapterError(4);
    return true;
}

bool TOpenXmlReader::AtEndOfElementPopFormat(const QString& rawName)
{
    if (!FXml)
        return true;
    if (!SettleTag())
        RaiseAdapterError(4);
    // The format is popped before the step past the end tag, because that step settles the next
    // tag, and alternatives found there belong to the outer level.
    if (FXml->IsEndTag())
        PopFileFormat();
    return AtEndOfElement(rawName);
}

// Steps past a tag whose content is of no interest. For a start and end of a followed by b, b
// becomes current; if a has a child, the child does. Running out of tags raises adapter error 4.
void TOpenXmlReader::FinishTag()
{
    if (!FXml)
        return;
    // The name is copied because stepping on replaces the reader's current one.
    const QString rawName = FXml->QualifiedName();
    if (!NextTag())
        RaiseAdapterError(4);
    if (FXml->IsEndTag() && FXml->QualifiedName() == rawName && !NextTag())
        RaiseAdapterError(4);
}

QString TOpenXmlReader::ReadElementText()
{
    if (!FXml)
        return QString();
    QString text = FXml->ReadElementText();
    // The XML reader has moved on by a raw step, so the tag it stopped at may open or close an
    // alternative and must be settled here.
    if (!FXml->AtEnd())
        SettleTag();
    return text;
}

QString TOpenXmlReader::GetOuterXml()
{
    QString markup = FXml ? FXml->GetOuterXml() : QString();
    // A missing reader also ends up here with empty markup, so FXml is not null below.
    if (markup.isEmpty())
        RaiseAdapterError(4);
    if (!FXml->AtEnd())
        SettleTag();
    return markup;
}

void TOpenXmlReader::SkipElement()
{
    if (!FXml)
        return;
    if (FXml->SkipElement())
        SettleTag();
}

QString TOpenXmlReader::GetAttribute(const QString& localName)
{
    return FXml ? FXml->GetAttribute(localName) : QString();
}

QString TOpenXmlReader::GetAttributeInNamespace(const QString& localName, const QString& uri)
{
    return FXml ? FXml->GetAttribute(localName, uri) : QString();
}

QString TOpenXmlReader::GetRelationshipAttribute(const QString& localName)
{
    return GetAttributeInNamespace(localName, FNamespaces->Uri(TOpenXmlNamespaces::kRelationshipIds));
}

// Namespaces are resolved now, while the tag is current, because the meaning of a prefix can
// change with the next one.
std::vector<TXlsxAttribute> TOpenXmlReader::GetAttributes()
{
    std::vector<TXlsxAttribute> result;
    if (!FXml)
        return result;
    for (const TXmlAttribute& a : FXml->GetAttributes())
        result.push_back({FXml->LookupNamespace(a.Prefix), a.LocalName, a.Value, a.Prefix});
    return result;
}

// Empty text counts as absent. The spellings are matched exactly, so True with a capital raises
// instead of falling back to a default.
std::optional<bool> TOpenXmlReader::ReadNullableBoolAttribute(const QString& name)
{
    QString text = GetAttribute(name);
    if (text.isEmpty())
        return std::nullopt;
    if (text == u"1" || text == u"true" || text == u"on")
        return true;
    if (text == u"0" || text == u"false" || text == u"off")
        return false;
    RaiseCoreError(1, {TVarRec(text)}, 0);
}

bool TOpenXmlReader::ReadBoolAttribute(const QString& name, bool defaultValue)
{
    return ReadNullableBoolAttribute(name).value_or(defaultValue);
}

std::optional<std::int32_t> TOpenXmlReader::ReadNullableIntAttribute(const QString& name)
{
    QString text = GetAttribute(name);
    if (text.isEmpty())
        return std::nullopt;
    return TextToInt(text);
}

std::int32_t TOpenXmlReader::ReadIntAttribute(const QString& name, std::int32_t defaultValue)
{
    return ReadNullableIntAttribute(name).value_or(defaultValue);
}

std::int64_t TOpenXmlReader::ReadInt64Attribute(const QString& name, std::int64_t defaultValue)
{
    QString text = GetAttribute(name);
    return text.isEmpty() ? defaultValue : TextToInt64(text);
}

// Reads bare hexadecimal digits, so 1F gives 31; a sign, a 0x prefix, spaces or trailing
// characters raise.
std::int64_t TOpenXmlReader::ReadHexInt64Attribute(const QString& name, std::int64_t defaultValue)
{
    QString text = GetAttribute(name);
    if (text.isEmpty())
        return defaultValue;
    QByteArray ascii = text.toLatin1();
    // Parsing as unsigned admits all 64 bits: sixteen F digits are accepted and become -1 in the
    // cast, while a value needing more than 64 bits raises.
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value, 16);
    if (ec != std::errc() || end != ascii.constData() + ascii.size() || text.size() != ascii.size())
        RaiseNotAnInteger(text);
    return static_cast<std::int64_t>(value);
}

double TOpenXmlReader::ReadDoubleAttribute(const QString& name, double defaultValue)
{
    QString text = GetAttribute(name);
    return text.isEmpty() ? defaultValue : TextToFloat(text, 0);
}

}  // namespace xls
