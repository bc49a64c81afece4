#pragma once
// The namespace prefixes in scope while the XML reader walks a document.

#include <QString>
#include <vector>

namespace xls {

struct TNamespaceAndLevel {
    int Level = 0;
    QString Prefix;  // empty for the default namespace
    QString NamespaceURI;
};

class TNamespaceStack {
public:
    TNamespaceStack();

    int Level() const { return FLevel; }
    bool LeavePending() const { return FLeavePending; }
    void SetLeavePending() { FLeavePending = true; }

    void EnterElement();
    void LeaveElement();
    // Runs a leave that the last end or empty tag left pending.
    void RunPendingLeave()
    {
        if (FLeavePending)
            LeaveElement();
    }
    void DeclarePrefix(const QString& prefix, const QString& uri);
    bool LookupNamespace(const QString& prefix, QString& uri);

    // Declarations made at the current level, oldest first.
    std::vector<const TNamespaceAndLevel*> DeclaredAtCurrentLevel() const;

private:
    void ClearCache();

    std::vector<TNamespaceAndLevel> FEntries;
    int FLevel = 0;
    bool FLeavePending = false;
    QString FCachePrefix;
    bool FCacheCleared = false;
    QString FCacheURI;
};

}  // namespace xls
