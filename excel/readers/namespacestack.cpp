/*
 * Tracks prefix declarations in one flat list, tagging each with the element depth that made it,
 * so leaving an element pops its entries off the back. Lookups run from the back, which lets an
 * inner declaration hide an outer one, and a one-entry cache answers a repeated prefix without a
 * search.
 */
#include "excel/readers/namespacestack.h"

namespace xls {

namespace {

// A cleared cache holds a prefix no document can declare.
const QString& ClearedCachePrefix()
{
    static const QString prefix = QString(QChar(1)) + QChar(2) + QChar(1);
    return prefix;
}

}  // namespace

TNamespaceStack::TNamespaceStack()
{
    FLevel = 1;
    FEntries.push_back({1, QStringLiteral("xml"), QStringLiteral("xml")});
    // The empty prefix starts out bound to an empty URI, so looking up the default namespace
    // succeeds before a document declares one.
    FEntries.push_back({1, QString(), QString()});
    ClearCache();
}

void TNamespaceStack::ClearCache()
{
    // Most elements leave without a lookup in between: clearing twice costs nothing.
    if (FCacheCleared)
        return;
    FCachePrefix = ClearedCachePrefix();
    FCacheURI.clear();
    FCacheCleared = true;
}

void TNamespaceStack::EnterElement()
{
    // A pending leave must run before the level rises, or the closed element's declarations would
    // stay in scope here.
    RunPendingLeave();
    ++FLevel;
}

void TNamespaceStack::LeaveElement()
{
    --FLevel;
    while (!FEntries.empty() && FEntries.back().Level > FLevel)
        FEntries.pop_back();
    FLeavePending = false;
    // The cached answer may come from an entry just popped.
    ClearCache();
}

void TNamespaceStack::DeclarePrefix(const QString& prefix, const QString& uri)
{
    FEntries.push_back({FLevel, prefix, uri});
    FCachePrefix = prefix;
    FCacheURI = uri;
    FCacheCleared = false;
}

bool TNamespaceStack::LookupNamespace(const QString& prefix, QString& uri)
{
    if (prefix == FCachePrefix) {
        uri = FCacheURI;
        return true;
    }
    for (auto it = FEntries.rbegin(); it != FEntries.rend(); ++it) {
        if (it->Prefix == prefix) {
            FCachePrefix = prefix;
            FCacheURI = it->NamespaceURI;
            FCacheCleared = false;
            uri = it->NamespaceURI;
            return true;
        }
    }
    return false;
}

std::vector<const TNamespaceAndLevel*> TNamespaceStack::DeclaredAtCurrentLevel() const
{
    std::vector<const TNamespaceAndLevel*> result;
    for (const auto& e : FEntries)
        if (e.Level == FLevel)
            result.push_back(&e);
    return result;
}

}  // namespace xls
