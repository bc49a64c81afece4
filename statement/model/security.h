#pragma once
// Securities named by investment statements, and the process-wide registry that gives
// each one a stable id across the transactions of a load.

#include <QString>

#include <memory>
#include <utility>
#include <vector>

struct TSecurity {
  QString ID;
  QString TypeID;
  QString Name;
  QString Ticker;
};

// (key, record) pairs in insertion order; owns its records. Keys compare without regard
// to case (per code unit) and a lookup takes the first equal key.
class TSecurityList {
 public:
  TSecurity* Find(const QString& key) const;
  // Appends a new empty record under key and returns it (no lookup first).
  TSecurity* Add(const QString& key);
  int Count() const { return static_cast<int>(FItems.size()); }
  const QString& Key(int index) const { return FItems[index].first; }
  TSecurity* Item(int index) const { return FItems[index].second.get(); }

 private:
  std::vector<std::pair<QString, std::unique_ptr<TSecurity>>> FItems;
};

// The registry, created on first use.
TSecurityList& SecurityList();
// Whether the registry has been created (the Populate operations do nothing before).
bool SecurityListExists();
// Frees the registry with its records; the next SecurityList() starts afresh.
void FreeSecurityList();

// Files a security under upper-cased type (empty = "INTERNAL") + ":" + id. A new record's
// ID is its 0-based position in the registry and its TypeID the type; new or found, Name
// and Ticker take the given values. Returns the record.
TSecurity* AddSecurityByUniqueID(const QString& id, const QString& type, const QString& name,
                                 const QString& ticker);
// Files a security under its upper-cased, trimmed name. A new record's ID is its 1-based
// position, TypeID "INTERNAL"; new or found, Name takes name, Ticker takes ticker when it is
// not empty, TypeID takes type (also when empty). Returns the record.
TSecurity* AddSecurityByName(const QString& name, const QString& ticker, const QString& type);
