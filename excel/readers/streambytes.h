#pragma once
// Byte-array reads and writes on streams shared by the container readers.

#include "excel/model/stream.h"

#include <cstdint>

namespace xls {

// Reads count bytes into array at offset. Exact: every byte must arrive (ReadStreamFully).
// Not exact: one read, which may deliver fewer bytes but not none. Returns the bytes read.
std::int64_t ReadStreamBytes(TStream& stream, TBytes& array, std::int64_t offset, bool exact, std::int64_t count);
// Fills the first count bytes of array as far as the stream goes; at least one byte must
// come. Returns the bytes read.
std::int64_t ReadSectorBytes(TStream& stream, TBytes& array, std::int64_t count);
void ReadStreamBytesExact(TStream& stream, TBytes& array, std::int64_t offset, std::int64_t count);
void WriteStreamBytes(TStream& stream, const TBytes& array, std::int64_t offset, std::int64_t count);
// Appends the rest of source, from its current position, to target.
void CopyStreamToMemory(TStream& source, TMemoryStream& target);

}  // namespace xls
