#pragma once
// The owning list of records the workbook keeps in file order (sheet entries, fonts, XFs,
// styles): a record leaves through the list (freed when removed, replaced or cleared unless
// detached first), and a subclass learns of each record added or deleted through its hooks.

#include "excel/model/baserecord.h"
#include "excel/model/engineerrors.h"
#include "excel/model/lists.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace xls {

template <class T>
class TBaseRecordList {
 public:
  TBaseRecordList() = default;
  virtual ~TBaseRecordList() = default;
  TBaseRecordList(const TBaseRecordList&) = delete;
  TBaseRecordList& operator=(const TBaseRecordList&) = delete;

  // A copy of a record for another workbook or sheet.
  virtual std::unique_ptr<T> CloneRecord(const T& record) const {
    return std::unique_ptr<T>(static_cast<T*>(TBaseRecord::CopyTo(&record, nullptr)));
  }
  std::int64_t TotalSizeWithHeaders() const {
    std::int64_t size = 0;
    for (const auto& r : FItems)
      if (r) size += r->SizeWithHeaders();
    return size;
  }
  std::int64_t TotalSizeWithoutHeaders() const {
    std::int64_t size = 0;
    for (const auto& r : FItems)
      if (r) size += r->SizeWithoutHeaders();
    return size;
  }
  virtual void Delete(std::int32_t index) {
    CheckIndex(index);
    OnDelete(FItems[static_cast<std::size_t>(index)].get(), index);
    FItems.erase(FItems.begin() + index);
  }
  virtual void Clear() {
    for (std::int32_t i = Count() - 1; i >= 0; --i) OnDelete(FItems[static_cast<std::size_t>(i)].get(), i);
    FItems.clear();
  }
  // A stable sort, so records the comparer holds equal keep their order.
  virtual void Sort(const std::function<bool(const T&, const T&)>& less) {
    std::stable_sort(FItems.begin(), FItems.end(),
                     [&](const auto& a, const auto& b) { return less(*a, *b); });
    FSorted = true;
  }
  // Clones of every record of the other list appended in order; the list itself is an
  // internal error.
  virtual void CopyFrom(const TBaseRecordList* other) {
    if (!other) return;
    if (other == this) RaiseXlsAdapterError(0);
    for (const auto& r : other->FItems) {
      FItems.push_back(r ? CloneRecord(*r) : nullptr);
      OnAdd(FItems.back().get(), Count() - 1);
    }
  }

  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  T* GetItem(std::int32_t index) const {
    CheckIndex(index);
    return FItems[static_cast<std::size_t>(index)].get();
  }
  void Add(std::unique_ptr<T> record) {
    FItems.push_back(std::move(record));
    OnAdd(FItems.back().get(), Count() - 1);
    FSorted = false;
  }
  void Insert(std::int32_t index, std::unique_ptr<T> record) {
    if (index < 0 || index > Count()) RaiseIndexOutOfBounds();
    FItems.insert(FItems.begin() + index, std::move(record));
    OnAdd(FItems[static_cast<std::size_t>(index)].get(), index);
  }
  void Replace(std::int32_t index, std::unique_ptr<T> record) {
    CheckIndex(index);
    auto& slot = FItems[static_cast<std::size_t>(index)];
    if (slot) OnDelete(slot.get(), index);
    slot = std::move(record);
    FSorted = false;
    if (slot) OnAdd(slot.get(), index);
  }
  // The entry becomes empty and the record goes to the caller.
  std::unique_ptr<T> Detach(std::int32_t index) {
    CheckIndex(index);
    return std::move(FItems[static_cast<std::size_t>(index)]);
  }
  bool Sorted() const { return FSorted; }

 protected:
  virtual void OnAdd(T*, std::int32_t) {}
  virtual void OnDelete(T*, std::int32_t) {}

 private:
  void CheckIndex(std::int32_t index) const {
    if (index < 0 || index >= Count()) RaiseIndexOutOfBounds();
  }
  std::vector<std::unique_ptr<T>> FItems;
  bool FSorted = true;
};

}  // namespace xls
