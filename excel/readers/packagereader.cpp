/*
 * Reads the parts of a ZIP-based package together with their content types and relationships.
 * GetPart ties the pieces together: it loads the content-type table if that has not been done,
 * opens the entry, looks up its type and attaches its relationships from a cache keyed by source
 * name. Part names carry a leading slash and ZIP entry names do not, so small helpers convert
 * between the two. An unexpected element or a part that ends early raises "Invalid file.". Parts
 * point into the relationship cache, so the package reader must outlive them.
 */
#include "excel/readers/packagereader.h"

#include "excel/model/comparers.h"
#include "excel/model/hashing.h"
#include "excel/readers/readererrors.h"
#include "excel/readers/xmlreader.h"

#include <algorithm>

namespace xls {

namespace {

const QString& InvalidFile()
{
    static const QString text = QStringLiteral("Invalid file.");
    return text;
}

// Element names of the content-types and relationship parts, switched on by hash.
const std::uint32_t kTypesHash = SwitchHash(QStringLiteral("Types"));
const std::uint32_t kDefaultHash = SwitchHash(QStringLiteral("Default"));
const std::uint32_t kOverrideHash = SwitchHash(QStringLiteral("Override"));
const std::uint32_t kRelationshipsHash = SwitchHash(QStringLiteral("Relationships"));
const std::uint32_t kRelationshipHash = SwitchHash(QStringLiteral("Relationship"));

// Strips a single slash, "/xl/workbook.xml" to "xl/workbook.xml"; a name without one is returned
// unchanged, so callers may pass either form.
QString EntryName(const QString& partName)
{
    return partName.startsWith(QLatin1Char('/')) ? partName.mid(1) : partName;
}

QString WithLeadingSlash(const QString& name)
{
    return name.startsWith(QLatin1Char('/')) ? name : QLatin1Char('/') + name;
}

// dir/_rels/name.rels for /dir/name, _rels/.rels for the package.
QString RelationshipEntryName(const QString& sourcePartName)
{
    if (sourcePartName.isEmpty())
        return QStringLiteral("_rels/.rels");
    QString entry = EntryName(sourcePartName);
    qsizetype slash = entry.lastIndexOf(QLatin1Char('/'));
    // For "/xl/workbook.xml" the last slash of the entry is at 2, giving "xl/" + "_rels/" +
    // "workbook.xml" + ".rels". Without a slash the index is -1, so the folder is empty and the
    // whole name follows "_rels/".
    return entry.left(slash + 1) + QStringLiteral("_rels/") + entry.mid(slash + 1) + QStringLiteral(".rels");
}

// Moves to the next tag; the part ending first means the part is cut off.
void NextTagOrInvalid(TXmlReader& xml)
{
    if (!xml.ReadNextTag())
        RaisePlainError(InvalidFile());
}

}  // namespace

void TRelationships::Add(TRelationship relationship)
{
    // The size before push_back is the index the new item will get, and the Id has to be read
    // before the item is moved from.
    FById.Add(relationship.Id, static_cast<int>(FItems.size()));
    FItems.push_back(std::move(relationship));
}

// Returns null for an unknown Id. The pointer goes into the vector, so a later Add may invalidate
// it.
const TRelationship* TRelationships::Find(const QString& id) const
{
    int index = -1;
    if (!FById.TryGetValue(id, index))
        return nullptr;
    return &FItems[static_cast<size_t>(index)];
}

const TRelationship& TRelationships::GetRelationship(const QString& id) const
{
    return FItems[static_cast<size_t>(FById.GetItem(id))];
}

std::vector<TRelationship> TRelationships::OfType(const QString& type) const
{
    std::vector<TRelationship> result;
    for (const TRelationship& r : FItems)
        if (r.Type == type)
            result.push_back(r);
    return result;
}

TContentTypes::TContentTypes()
    : FDefaults(0, TXlIStringComparer::GetOrdinalStringComparer()),
      FOverrides(0, TXlIStringComparer::GetOrdinalStringComparer())
{
}

void TContentTypes::AddDefault(const QString& extension, const QString& contentType)
{
    FDefaults.Add(extension, contentType);
}

void TContentTypes::AddOverride(const QString& partName, const QString& contentType)
{
    // Keys are stored with the slash, and ContentTypeOf adds it too, so both spellings of a part
    // name meet.
    FOverrides.Add(WithLeadingSlash(partName), contentType);
}

// An override for the exact part wins; the default for the extension is a fallback, "png" for
// "/xl/media/image1.png".
QString TContentTypes::ContentTypeOf(const QString& partName) const
{
    QString type;
    if (FOverrides.TryGetValue(WithLeadingSlash(partName), type))
        return type;
    qsizetype dot = partName.lastIndexOf(QLatin1Char('.'));
    QString extension = dot < 0 ? partName : partName.mid(dot + 1);
    FDefaults.TryGetValue(extension, type);
    return type;
}

// Takes over the stream but borrows the relationships, which must not be null because the methods
// dereference them unchecked.
TPackagePartReader::TPackagePartReader(std::unique_ptr<TStream> stream, const QString& partName,
                                       const QString& contentType, const TRelationships* relationships)
    : FStream(std::move(stream)), FPartName(partName), FContentType(contentType), FRelationships(relationships)
{
}

std::vector<TRelationship> TPackagePartReader::GetRelationships() const
{
    std::vector<TRelationship> result;
    for (int i = 0; i < FRelationships->Count(); ++i)
        result.push_back(FRelationships->GetItem(i));
    // Strings compare by code unit, so "rId10" comes before "rId2". Equal Ids keep their written
    // order because the sort is stable.
    std::stable_sort(result.begin(), result.end(),
                     [](const TRelationship& a, const TRelationship& b) { return a.Id < b.Id; });
    return result;
}

// FStream is declared before FZip, so it exists when its raw pointer is passed to Open and is
// destroyed after the ZIP reader.
TPackageReader::TPackageReader(TStream* stream)
    : FStream(std::make_unique<TBufferedReadStream>(stream)), FZip(std::make_unique<TZippyReader>(true))
{
    FZip->Open(FStream.get(), false);
}

bool TPackageReader::PartExists(const QString& partName) const
{
    return FZip->HasEntry(EntryName(partName));
}

void TPackageReader::LoadContentTypes()
{
    // Filled as a local and stored at the end: if parsing throws, FContentTypes stays null and the
    // next GetPart tries again.
    auto types = std::make_unique<TContentTypes>();
    std::unique_ptr<TStream> entry = FZip->OpenEntry(QStringLiteral("[Content_Types].xml"));
    TXmlReader xml(entry.get());
    if (!xml.ReadNextTag() || SwitchHash(xml.LocalName()) != kTypesHash)
        RaisePlainError(InvalidFile());
    // A self-closing root has no end tag; entering the loop would run off the end of the part and
    // raise an error.
    if (!xml.IsEmptyElement()) {
        for (;;) {
            NextTagOrInvalid(xml);
            std::uint32_t name = SwitchHash(xml.LocalName());
            if (name == kTypesHash)
                break;
            if (name == kDefaultHash)
                types->AddDefault(xml.GetAttribute(QStringLiteral("Extension")),
                                  xml.GetAttribute(QStringLiteral("ContentType")));
            else if (name == kOverrideHash)
                types->AddOverride(xml.GetAttribute(QStringLiteral("PartName")),
                                   xml.GetAttribute(QStringLiteral("ContentType")));
            else
                RaisePlainError(InvalidFile());
            // An entry written as a start and end tag yields a second tag, which is consumed here
            // so that it is not taken for another entry.
            if (!xml.IsEmptyElement())
                NextTagOrInvalid(xml);
        }
    }
    FContentTypes = std::move(types);
}

std::unique_ptr<TRelationships> TPackageReader::LoadRelationships(const QString& sourcePartName)
{
    auto list = std::make_unique<TRelationships>();
    QString entryName = RelationshipEntryName(sourcePartName);
    // A part without a relationship entry is normal and gets an empty list, not an error.
    if (!FZip->HasEntry(entryName))
        return list;
    std::unique_ptr<TStream> entry = FZip->OpenEntry(entryName);
    TXmlReader xml(entry.get());
    if (!xml.ReadNextTag() || SwitchHash(xml.LocalName()) != kRelationshipsHash)
        RaisePlainError(InvalidFile());
    if (xml.IsEmptyElement())
        return list;
    for (;;) {
        NextTagOrInvalid(xml);
        std::uint32_t name = SwitchHash(xml.LocalName());
        if (name == kRelationshipsHash)
            break;
        if (name != kRelationshipHash)
            RaisePlainError(InvalidFile());
        TRelationship r;
        r.Id = xml.GetAttribute(QStringLiteral("Id"));
        r.Target = xml.GetAttribute(QStringLiteral("Target"));
        r.Type = xml.GetAttribute(QStringLiteral("Type"));
        r.External = xml.GetAttribute(QStringLiteral("TargetMode")) == QStringLiteral("External");
        bool hasEndTag = !xml.IsEmptyElement();
        // The Id is the lookup key, so a relationship without one is dropped; its end tag is still
        // consumed below.
        if (!r.Id.isEmpty())
            list->Add(std::move(r));
        if (hasEndTag)
            NextTagOrInvalid(xml);
    }
    return list;
}

// The lists live on the heap behind the map, so returned references stay valid as the cache grows.
// If loading throws, nothing is cached and the next call reads again.
const TRelationships& TPackageReader::GetRelationships(const QString& sourcePartName)
{
    auto it = FRelationshipCache.find(sourcePartName);
    if (it == FRelationshipCache.end())
        it = FRelationshipCache.emplace(sourcePartName, LoadRelationships(sourcePartName)).first;
    return *it->second;
}

std::vector<TRelationship> TPackageReader::GetRelationshipsOfType(const QString& sourcePartName, const QString& type)
{
    return GetRelationships(sourcePartName).OfType(type);
}

const TRelationship& TPackageReader::GetRelationship(const QString& sourcePartName, const QString& id)
{
    return GetRelationships(sourcePartName).GetRelationship(id);
}

QString TPackageReader::GetPackageRelationshipTarget(const QString& type)
{
    std::vector<TRelationship> found = GetRelationshipsOfType(QString(), type);
    if (found.empty())
        return QString();
    // Package relationships start from the root, so adding the slash turns "xl/workbook.xml" into
    // a name GetPart accepts.
    return WithLeadingSlash(found.front().Target);
}

std::unique_ptr<TPackagePartReader> TPackageReader::GetPart(const QString& partName)
{
    if (!FContentTypes)
        LoadContentTypes();
    QString name = WithLeadingSlash(partName);
    std::unique_ptr<TStream> stream = FZip->OpenEntry(EntryName(name));
    QString contentType = FContentTypes->ContentTypeOf(name);
    if (contentType.isEmpty())
        RaisePlainError(QStringLiteral("File doesn't have a valid content-type"));
    // The name already has its slash here, so both spellings passed to GetPart share one cache
    // entry.
    const TRelationships& relationships = GetRelationships(name);
    return std::make_unique<TPackagePartReader>(std::move(stream), name, contentType, &relationships);
}

QString TPackageReader::ResolveTarget(const QString& sourcePartName, const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target;
    qsizetype slash = sourcePartName.lastIndexOf(QLatin1Char('/'));
    // Source "/xl/workbook.xml" and target "worksheets/sheet1.xml" give
    // "/xl/worksheets/sheet1.xml". An empty source puts the target at the root.
    QString text = (slash < 0 ? QString() : sourcePartName.left(slash)) + QLatin1Char('/') + target;
    // Each "/../" takes the folder before it along; one at the very start has none to take.
    const QString up = QStringLiteral("/../");
    // The search restarts after each removal because the joined text can hold a further "/../". In
    // "/xl/worksheets/../drawings/drawing1.xml" it is found at 14 and the folder's slash at 3,
    // leaving "/xl/drawings/drawing1.xml".
    for (qsizetype at = text.indexOf(up); at >= 0; at = text.indexOf(up)) {
        if (at == 0) {
            // Removes three of the four characters, so "/../a.xml" keeps its leading slash and
            // becomes "/a.xml".
            text.remove(0, up.size() - 1);
            continue;
        }
        qsizetype folderStart = text.lastIndexOf(QLatin1Char('/'), at - 1);
        text = text.left(folderStart + 1) + text.mid(at + up.size());
    }
    return text;
}

}  // namespace xls
