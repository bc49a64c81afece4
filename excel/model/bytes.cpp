/*
 * Copies, compares and builds byte arrays, with range checks ahead of the copying. The copy
 * functions write into a target that already has its size and do not grow it; a range that does
 * not fit raises ERangeError before a byte is moved. A count of 0 returns before the checks, so
 * offsets are not looked at then. Where the source is a raw pointer its length is unknown, and the
 * caller has to vouch for it.
 */
#include "excel/model/bytes.h"

#include "excel/model/rtlexceptions.h"

#include <QString>
#include <algorithm>
#include <cstring>

namespace xls {

namespace {

// True when [offset, offset + count) lies inside an array of the given size.
bool RangeInside(std::int64_t offset, std::int64_t count, std::int64_t size) {
  // Compares count with size - offset because offset + count could overflow. For size 10 and
  // offset 6, a count of 4 fits and 5 does not; offset 10 allows only a count of 0.
  return offset >= 0 && count >= 0 && offset <= size && count <= size - offset;
}

[[noreturn]] void RaiseOutside(std::int64_t offset, std::int64_t count, std::int64_t size) {
  throw ERangeError(QStringLiteral("Range of %1 bytes at offset %2 is outside an array of %3 bytes")
                        .arg(count)
                        .arg(offset)
                        .arg(size));
}

}  // namespace

void CopyByteArrayRange(const TBytes& source, std::int64_t sourceOffset, TBytes& target,
                        std::int64_t targetOffset, std::int64_t count) {
  if (count == 0) return;
  const auto sourceSize = static_cast<std::int64_t>(source.size());
  const auto targetSize = static_cast<std::int64_t>(target.size());
  if (!RangeInside(sourceOffset, count, sourceSize)) RaiseOutside(sourceOffset, count, sourceSize);
  if (!RangeInside(targetOffset, count, targetSize)) RaiseOutside(targetOffset, count, targetSize);
  // Source and target may be the same array with overlapping ranges, which memmove handles and
  // memcpy would not.
  std::memmove(target.data() + targetOffset, source.data() + sourceOffset, static_cast<std::size_t>(count));
}

void MoveBytesToArray(const TBytes& source, TBytes& target, std::int64_t count) {
  if (count == 0) return;
  const auto sourceSize = static_cast<std::int64_t>(source.size());
  const auto targetSize = static_cast<std::int64_t>(target.size());
  if (source.empty() || target.empty() || count < 0 || count > sourceSize || count > targetSize)
    RaiseOutside(0, count, std::min(sourceSize, targetSize));
  std::memmove(target.data(), source.data(), static_cast<std::size_t>(count));
}

void CopyBufferToByteArray(const void* source, std::int64_t sourceOffset, TBytes& target,
                           std::int64_t targetOffset, std::int64_t count) {
  if (count == 0) return;
  const auto targetSize = static_cast<std::int64_t>(target.size());
  // The size of a raw source is not known, so the error reports 0 for it.
  if (source == nullptr || sourceOffset < 0) RaiseOutside(sourceOffset, count, 0);
  if (!RangeInside(targetOffset, count, targetSize)) RaiseOutside(targetOffset, count, targetSize);
  std::memmove(target.data() + targetOffset, static_cast<const std::uint8_t*>(source) + sourceOffset,
               static_cast<std::size_t>(count));
}

bool SameByteArrays(const TBytes& a, const TBytes& b) {
  if (a.size() != b.size()) return false;
  // Two empty arrays are equal without a memcmp call, as data() of an empty vector may be null.
  return a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0;
}

// Takes the last index, not a count: 3 copies 4 bytes.
TBytes ByteArrayFromBuffer(const void* buffer, std::int64_t lastIndex) {
  if (lastIndex < 0) throw ERangeError();
  return ByteArrayFromBufferCount(buffer, lastIndex + 1);
}

TBytes ByteArrayFromBufferCount(const void* buffer, std::int64_t count) {
  if (count < 1 || buffer == nullptr) throw ERangeError();
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  return TBytes(bytes, bytes + count);
}

// Here -1 means an empty array, the one case the unchecked form refuses; anything lower still
// raises.
TBytes ByteArrayFromBufferChecked(const void* buffer, std::int64_t lastIndex) {
  if (lastIndex == -1) return {};
  return ByteArrayFromBuffer(buffer, lastIndex);
}

void RaiseReadOutside(const TBytes& data, std::int64_t offset, std::int64_t count) {
  RaiseOutside(offset, count, static_cast<std::int64_t>(data.size()));
}

// Low byte first. The cast to unsigned keeps the sign out of the shift: -2 is 0xFFFE and gives FE
// FF.
TBytes Int16ToBytes(std::int16_t value) {
  const auto u = static_cast<std::uint16_t>(value);
  return {static_cast<std::uint8_t>(u & 0xFF), static_cast<std::uint8_t>(u >> 8)};
}

bool SameGuid(const TGuid& a, const TGuid& b) { return a == b; }

}  // namespace xls
