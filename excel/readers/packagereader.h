#pragma once
// An Open Packaging Conventions package over the ZIP reader: its content types, the
// relationships of each part (read on first use) and its parts as read streams.

#include "excel/model/dictionary.h"
#include "excel/readers/bufferedreadstream.h"
#include "excel/readers/zippyreader.h"

#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace xls {

struct TRelationship {
    QString Id;
    QString Target;  // as written
    QString Type;
    bool External = false;
};

// The relationships of one source part, in the order they were written; Ids compare exactly.
class TRelationships {
public:
    void Add(TRelationship relationship);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TRelationship& GetItem(int index) const { return FItems.at(static_cast<size_t>(index)); }
    // "Key not found in uDictionary" when absent.
    const TRelationship& GetRelationship(const QString& id) const;
    const TRelationship* Find(const QString& id) const;
    std::vector<TRelationship> OfType(const QString& type) const;

private:
    std::vector<TRelationship> FItems;
    TuDictionary<QString, int> FById;
};

// Extension and part-name content types, both without regard to case.
class TContentTypes {
public:
    TContentTypes();
    void AddDefault(const QString& extension, const QString& contentType);
    void AddOverride(const QString& partName, const QString& contentType);
    // Empty when neither an override nor a default names the part.
    QString ContentTypeOf(const QString& partName) const;

private:
    TuDictionary<QString, QString> FDefaults;
    TuDictionary<QString, QString> FOverrides;
};

class TPackagePartReader {
public:
    TPackagePartReader(std::unique_ptr<TStream> stream, const QString& partName, const QString& contentType,
                       const TRelationships* relationships);

    TStream* Stream() const { return FStream.get(); }
    const QString& PartName() const { return FPartName; }
    const QString& ContentType() const { return FContentType; }
    const TRelationship& GetRelationship(const QString& id) const { return FRelationships->GetRelationship(id); }
    // Sorted by Id in ordinal order.
    std::vector<TRelationship> GetRelationships() const;
    std::vector<TRelationship> GetRelationshipsOfType(const QString& type) const { return FRelationships->OfType(type); }
    const TRelationships& Relationships() const { return *FRelationships; }

private:
    std::unique_ptr<TStream> FStream;
    QString FPartName;
    QString FContentType;
    const TRelationships* FRelationships;
};

class TPackageReader {
public:
    // The stream is borrowed; "Invalid zip file." and the other ZIP errors propagate.
    explicit TPackageReader(TStream* stream);

    bool PartExists(const QString& partName) const;
    std::unique_ptr<TPackagePartReader> GetPart(const QString& partName);
    // The first package relationship of that type, with a leading slash; empty when none.
    QString GetPackageRelationshipTarget(const QString& type);
    // The empty source name stands for the package itself.
    const TRelationships& GetRelationships(const QString& sourcePartName);
    std::vector<TRelationship> GetRelationshipsOfType(const QString& sourcePartName, const QString& type);
    const TRelationship& GetRelationship(const QString& sourcePartName, const QString& id);

    // A relationship target resolved against the part that names it.
    static QString ResolveTarget(const QString& sourcePartName, const QString& target);

private:
    void LoadContentTypes();
    std::unique_ptr<TRelationships> LoadRelationships(const QString& sourcePartName);

    std::unique_ptr<TBufferedReadStream> FStream;
    std::unique_ptr<TZippyReader> FZip;
    std::unique_ptr<TContentTypes> FContentTypes;
    std::map<QString, std::unique_ptr<TRelationships>> FRelationshipCache;
};

}  // namespace xls
