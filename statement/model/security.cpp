/*
 * Keeps one process-wide list of securities, looked up by a text key regardless of case. Both add
 * functions search first and update the record they find, so a repeated key yields the same
 * record. The list owns its records, so pointers to them die with FreeSecurityList.
 */
#include "statement/model/security.h"

#include "platform/textutil.h"

namespace {

// Created on first use and freed by FreeSecurityList (shut-down), never by a static
// destructor, so nothing runs after the process has started to tear down.
TSecurityList* gSecurityList = nullptr;

}  // namespace

TSecurity* TSecurityList::Find(const QString& key) const {
  const QString wanted = AnsiUpperCase(key);
  for (const auto& [k, record] : FItems)
    if (AnsiUpperCase(k) == wanted) return record.get();
  return nullptr;
}

// Doesn't check for duplicates: callers run Find first, since Find would return only the earlier
// of two equal keys.
TSecurity* TSecurityList::Add(const QString& key) {
  FItems.emplace_back(key, std::make_unique<TSecurity>());
  return FItems.back().second.get();
}

TSecurityList& SecurityList() {
  if (!gSecurityList) gSecurityList = new TSecurityList;
  return *gSecurityList;
}

bool SecurityListExists() { return gSecurityList != nullptr; }

void FreeSecurityList() {
  delete gSecurityList;
  // Lets a later SecurityList call start a fresh, empty list.
  gSecurityList = nullptr;
}

TSecurity* AddSecurityByUniqueID(const QString& id, const QString& type, const QString& name,
                                 const QString& ticker) {
  const QString kind = type.isEmpty() ? QStringLiteral("INTERNAL") : type;
  // Type "cusip" with id "12" gives "CUSIP:12"; an empty type gives "INTERNAL:12".
  const QString key = AnsiUpperCase(kind) + u':' + id;
  TSecurityList& list = SecurityList();
  TSecurity* record = list.Find(key);
  if (!record) {
    record = list.Add(key);
    record->ID = IntToStr(list.Count() - 1);
    record->TypeID = kind;
  }
  record->Name = name;
  record->Ticker = ticker;
  return record;
}

TSecurity* AddSecurityByName(const QString& name, const QString& ticker, const QString& type) {
  const QString key = AnsiUpperCase(Trim(name));
  TSecurityList& list = SecurityList();
  TSecurity* record = list.Find(key);
  if (!record) {
    record = list.Add(key);
    record->ID = IntToStr(list.Count());
    record->TypeID = QStringLiteral("INTERNAL");
  }
  record->Name = name;
  // An empty ticker keeps the stored one, whereas AddSecurityByUniqueID overwrites it.
  if (!ticker.isEmpty()) record->Ticker = ticker;
  record->TypeID = type;
  return record;
}
