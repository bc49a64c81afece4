#pragma once
// Byte arrays of the readers: bounded copies and little-endian reads from record payloads.
// Every range is checked before a byte moves; a failed check raises ERangeError and leaves
// the target as it was.

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace xls {

using TBytes = std::vector<std::uint8_t>;

// Copies count bytes; count 0 does nothing (the offsets are not looked at then).
void CopyByteArrayRange(const TBytes& source, std::int64_t sourceOffset, TBytes& target,
                        std::int64_t targetOffset, std::int64_t count);
// Copies the first count bytes of source into the start of target.
void MoveBytesToArray(const TBytes& source, TBytes& target, std::int64_t count);
// Copies count bytes of a raw buffer into target. The caller vouches that the buffer holds
// sourceOffset + count bytes; the target range is checked.
void CopyBufferToByteArray(const void* source, std::int64_t sourceOffset, TBytes& target,
                           std::int64_t targetOffset, std::int64_t count);
bool SameByteArrays(const TBytes& a, const TBytes& b);

// A new array of lastIndex + 1 bytes; lastIndex -1 (or below) is a range error.
TBytes ByteArrayFromBuffer(const void* buffer, std::int64_t lastIndex);
// A new array of count bytes; a count below 1 is a range error.
TBytes ByteArrayFromBufferCount(const void* buffer, std::int64_t count);
// As ByteArrayFromBuffer, but lastIndex -1 gives the empty array without touching buffer.
TBytes ByteArrayFromBufferChecked(const void* buffer, std::int64_t lastIndex);

// Little-endian reads. The record classes check the payload length first; the reads
// check again, so a wrong length can never read past the array. Inline: a sheet's cells
// are read with millions of them.
[[noreturn]] void RaiseReadOutside(const TBytes& data, std::int64_t offset, std::int64_t count);

inline const std::uint8_t* CheckedRead(const TBytes& data, std::int64_t offset, std::int64_t count) {
  const auto size = static_cast<std::int64_t>(data.size());
  if (offset < 0 || offset > size || count > size - offset) RaiseReadOutside(data, offset, count);
  return data.data() + offset;
}

inline std::uint16_t UInt16AtOffset(const TBytes& data, std::int64_t offset) {
  const std::uint8_t* p = CheckedRead(data, offset, 2);
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t UInt32AtOffset(const TBytes& data, std::int64_t offset) {
  const std::uint8_t* p = CheckedRead(data, offset, 4);
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::int32_t Int32AtOffset(const TBytes& data, std::int64_t offset) {
  return static_cast<std::int32_t>(UInt32AtOffset(data, offset));
}

// The 32-bit RK form of a number: bit 0 divides by 100, bit 1 marks a 30-bit integer, else the
// high 30 bits of an IEEE double. Inline: every number cell of a sheet is read through it.
inline double RKToDouble(std::uint32_t rk) {
  double value;
  if (rk & 2u) {
    value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
    value = std::bit_cast<double>(bits);
  }
  return (rk & 1u) ? value / 100.0 : value;
}

inline double DoubleAtOffset(const TBytes& data, std::int64_t offset) {
  const std::uint8_t* p = CheckedRead(data, offset, 8);
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
  return std::bit_cast<double>(bits);
}
TBytes Int16ToBytes(std::int16_t value);

using TGuid = std::array<std::uint8_t, 16>;
bool SameGuid(const TGuid& a, const TGuid& b);

}  // namespace xls
