#pragma once
// MurmurHash3 (x86, 32-bit) over the UTF-16LE code units of a text, and the value hashes
// built on it. The XML readers switch on SwitchHash of a name, so these values are fixed:
// they must never change with the platform or the build.

#include "excel/model/varrec.h"

#include <QString>
#include <cstdint>

namespace xls {

std::uint32_t MurmurHash3Buffer(const void* bytes, std::int64_t byteCount, std::uint32_t seed);
// Seed 0, 2 bytes per code unit, no case folding; the empty text gives 0.
std::uint32_t OrdinalHash(const QString& text);
std::uint32_t SwitchHash(const QString& text);
// 0 for the empty text without hashing, else OrdinalHash.
std::int32_t GetStringHashCode(const QString& text);

std::int32_t HashBoolean(bool value);
std::int32_t HashInt64(std::int64_t value);
// -0.0 and 0.0 hash alike.
std::int32_t HashDouble(double value);
// Elements 0 .. lastIndex, each folded in as the seed of the next.
std::int32_t HashInt32Array(const std::int32_t* values, std::int64_t lastIndex);
std::int32_t HashInt32Array(const std::vector<std::int32_t>& values);
std::int32_t HashValues(const TVarRecs& values);

}  // namespace xls
