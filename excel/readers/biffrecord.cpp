/*
 * Holds a record's payload together with an owned, singly linked chain of continuation links, and
 * gives the rest of the loader ways to read, copy, measure and write that chain. Sequential
 * readers keep a cursor, a record pointer and an offset, which the read functions advance across
 * links, so successive calls pick up where the last one stopped. Cloning, writing and sizing walk
 * the chain in a loop. The free functions at the end are range-checked stores and small byte and
 * number helpers that work on plain arrays.
 */
#include "excel/readers/biffrecord.h"

#include "excel/model/engineerrors.h"
#include "excel/model/rtlexceptions.h"

#include <algorithm>
#include <cstring>

namespace xls {

bool IsContinueRecordId(int id) {
  switch (id) {
    case 0x003C:  // CONTINUE
    case 0x043C:  // CONTINUEBIGNAME
    case 0x0812:  // CONTINUEFRT
    case 0x0875:  // CONTINUEFRT11
    case 0x087F:  // CONTINUEFRT12
    case 0x089F:  // CRTMLFRTCONTINUE
      return true;
    default:
      return false;
  }
}

TxBaseRecord::TxBaseRecord(int id, TBytes data) : FId(id), FData(std::move(data)) {}

TxBaseRecord::TxBaseRecord(int id, std::unique_ptr<TContinueRecord>& pending, TBytes data)
    : FId(id), FData(std::move(data)), FContinue(std::move(pending)) {}

// Moving a link's successor out before the link is freed leaves that link with an empty chain, so
// its own destructor has nothing further to release and the stack depth stays constant.
TxBaseRecord::~TxBaseRecord() {
  // A file may hold a very long chain of CONTINUE records: unlink them one by one instead of
  // letting each link's destructor free the next.
  std::unique_ptr<TContinueRecord> next = std::move(FContinue);
  while (next) next = std::move(next->FContinue);
}

// Only the tail can take a link, so code that builds a chain must keep track of the last one, as
// CloneFor does.
void TxBaseRecord::AddContinue(std::unique_ptr<TContinueRecord> link) {
  if (FContinue) RaiseCoreError(0);
  FContinue = std::move(link);
}

std::uint8_t TxBaseRecord::ReadByte(int offset) const {
  if (offset < 0 || offset >= DataSize()) throw ERangeError();
  return FData[static_cast<std::size_t>(offset)];
}

// Comparing count with the space left, rather than adding it to offset, keeps a huge count from
// overflowing int. A count of 0 at the very end is valid and gives an empty array.
TBytes TxBaseRecord::CopyPayload(int offset, int count) const {
  if (offset < 0 || count < 0 || offset > DataSize() || count > DataSize() - offset) throw ERangeError();
  return TBytes(FData.begin() + offset, FData.begin() + offset + count);
}

void ReadBytesAcrossContinue(const TxBaseRecord*& record, int& offset, std::uint8_t* destination,
                             std::int64_t count) {
  while (count > 0) {
    if (offset > record->DataSize()) RaiseXlsAdapterError(14);
    // The move to the next link waits until more bytes are wanted, so a read that ends exactly at
    // a payload's end leaves the cursor there. Empty links are skipped by the same step. Reading
    // 10 bytes from offset 8220 of an 8224-byte payload takes 4 there and 6 from the next link,
    // leaving offset at 6.
    if (offset == record->DataSize()) {
      const TxBaseRecord* next = record->Continue();
      if (!next) RaiseXlsAdapterError(14);
      record = next;
      offset = 0;
      continue;
    }
    const std::int64_t n = std::min<std::int64_t>(count, record->DataSize() - offset);
    if (destination) {
      std::memcpy(destination, record->Data().data() + offset, static_cast<std::size_t>(n));
      destination += n;
    }
    offset += static_cast<int>(n);
    count -= n;
  }
}

}  // namespace xls

namespace xls {

namespace {

void CheckRange(std::size_t size, std::int64_t offset, std::int64_t count) {
  if (offset < 0 || count < 0 || offset > static_cast<std::int64_t>(size) ||
      count > static_cast<std::int64_t>(size) - offset)
    throw ERangeError();
}

}  // namespace

// The caller owns the returned record.
TBaseRecord* TxBaseRecord::CloneFor(const TSheetInfo*) const {
  auto* copy = new TxBaseRecord(FId, FData);
  // The chain is copied link by link, so a long chain never recurses.
  TxBaseRecord* last = copy;
  for (const TContinueRecord* link = Continue(); link; link = link->Continue()) {
    auto next = std::make_unique<TContinueRecord>(link->RecordId(), link->Data());
    TxBaseRecord* raw = next.get();
    last->AddContinue(std::move(next));
    last = raw;
  }
  return copy;
}

// Payloads are not split here: each must already fit the 16-bit length field. A payload of 8224
// bytes (0x2020) gets the length bytes 20 20.
void TxBaseRecord::WriteBiff(TBytes& out) const {
  for (const TxBaseRecord* at = this; at; at = at->Continue()) {
    const auto size = static_cast<std::uint32_t>(at->FData.size());
    out.push_back(static_cast<std::uint8_t>(at->FId & 0xFF));
    out.push_back(static_cast<std::uint8_t>((at->FId >> 8) & 0xFF));
    out.push_back(static_cast<std::uint8_t>(size & 0xFF));
    out.push_back(static_cast<std::uint8_t>((size >> 8) & 0xFF));
    out.insert(out.end(), at->FData.begin(), at->FData.end());
  }
}

// Equals the number of bytes WriteBiff appends: payloads of 8224 and 100 bytes give 8332, against
// 8324 without the two 4-byte headers.
std::int64_t TxBaseRecord::SizeWithHeaders() const {
  std::int64_t size = 0;
  for (const TxBaseRecord* at = this; at; at = at->Continue()) size += 4 + at->DataSize();
  return size;
}

std::int64_t TxBaseRecord::SizeWithoutHeaders() const {
  std::int64_t size = 0;
  for (const TxBaseRecord* at = this; at; at = at->Continue()) size += at->DataSize();
  return size;
}

void ReadBytesAcrossContinueChecked(const TxBaseRecord*& record, int& offset, std::uint8_t* destination,
                                    std::int64_t count) {
  // Tested before the pointer, because an empty array may hand over a null data pointer.
  if (count == 0) return;
  if (!destination) RaiseCoreError(0);
  ReadBytesAcrossContinue(record, offset, destination, count);
}

// The array's size on entry decides how much is read, so the caller must size it first.
void ReadArrayAcrossContinue(const TxBaseRecord*& record, int& offset, TBytes& bytes) {
  ReadBytesAcrossContinueChecked(record, offset, bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void WriteUInt16At(TBytes& data, std::int64_t offset, std::uint16_t value) {
  CheckRange(data.size(), offset, 2);
  data[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value & 0xFF);
  data[static_cast<std::size_t>(offset) + 1] = static_cast<std::uint8_t>(value >> 8);
}

void WriteUInt32At(TBytes& data, std::int64_t offset, std::uint32_t value) {
  CheckRange(data.size(), offset, 4);
  for (int i = 0; i < 4; ++i)
    data[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

std::int32_t ReadInt32At(const TBytes& data, std::int64_t offset) {
  CheckRange(data.size(), offset, 4);
  return Int32AtOffset(data, offset);
}

void ZeroBytes(TBytes& data, std::int64_t offset, std::int64_t count) {
  CheckRange(data.size(), offset, count);
  std::fill_n(data.begin() + offset, count, std::uint8_t{0});
}

// Length outranks content: {9} sorts before {1, 1}.
std::int32_t CompareByteArrays(const TBytes& a, const TBytes& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

bool SameMemory(const void* a, std::int64_t aSize, const void* b, std::int64_t bSize) {
  if (aSize != bSize) return false;
  // Empty blocks may come with null pointers, which memcmp must not be given.
  return aSize == 0 || std::memcmp(a, b, static_cast<std::size_t>(aSize)) == 0;
}

bool BytesMatchAt(const TBytes& data, std::int64_t offset, const TBytes& pattern) {
  // The offset tests come first so that the unsigned subtraction cannot wrap.
  if (pattern.empty() || offset < 0 || offset > static_cast<std::int64_t>(data.size()) ||
      pattern.size() > data.size() - static_cast<std::size_t>(offset))
    return false;
  return std::equal(pattern.begin(), pattern.end(), data.begin() + offset);
}

// The flags true, false, true give 5. The mask has 32 bits, so the list may hold at most 32 flags.
std::uint32_t PackBooleanFlags(std::initializer_list<bool> flags) {
  std::uint32_t mask = 0;
  int bit = 0;
  for (const bool flag : flags) mask |= BitIf(flag, bit++);
  return mask;
}

std::int64_t AddClamped(std::int64_t a, std::int64_t b, std::int64_t largest, std::int64_t smallest) {
  std::int64_t sum = 0;
  // A sum that does not fit 64 bits throws instead of being clamped.
  if (__builtin_add_overflow(a, b, &sum)) throw EIntOverflow();
  if (sum > largest) return largest;
  return sum < smallest ? smallest : sum;
}

}  // namespace xls
