#include "excel/model/hashing.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace xls {

namespace {

constexpr std::uint32_t kC1 = 0xCC9E2D51;
constexpr std::uint32_t kC2 = 0x1B873593;

inline std::uint32_t Rotl(std::uint32_t x, int r) { return (x << r) | (x >> (32 - r)); }

inline std::uint32_t FMix32(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x85EBCA6B;
  h ^= h >> 13;
  h *= 0xC2B2AE35;
  h ^= h >> 16;
  return h;
}

std::int32_t HashBytes(const void* bytes, std::int64_t count, std::uint32_t seed) {
  return static_cast<std::int32_t>(MurmurHash3Buffer(bytes, count, seed));
}

void LittleEndian32(std::int32_t v, std::uint8_t out[4]) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

void LittleEndian64(std::uint64_t u, std::uint8_t out[8]) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

}  // namespace

std::uint32_t MurmurHash3Buffer(const void* bytes, std::int64_t byteCount, std::uint32_t seed) {
  const auto* data = static_cast<const std::uint8_t*>(bytes);
  const std::int64_t blocks = byteCount / 4;
  std::uint32_t h = seed;
  for (std::int64_t i = 0; i < blocks; ++i) {
    const std::uint8_t* p = data + i * 4;
    std::uint32_t k = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                      (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    k *= kC1;
    k = Rotl(k, 15);
    k *= kC2;
    h ^= k;
    h = Rotl(h, 13);
    h = h * 5 + 0xE6546B64;
  }
  const std::uint8_t* tail = data + blocks * 4;
  std::uint32_t k = 0;
  switch (byteCount & 3) {
    case 3:
      k ^= static_cast<std::uint32_t>(tail[2]) << 16;
      [[fallthrough]];
    case 2:
      k ^= static_cast<std::uint32_t>(tail[1]) << 8;
      [[fallthrough]];
    case 1:
      k ^= tail[0];
      k *= kC1;
      k = Rotl(k, 15);
      k *= kC2;
      h ^= k;
  }
  h ^= static_cast<std::uint32_t>(byteCount);
  return FMix32(h);
}

std::uint32_t OrdinalHash(const QString& text) {
  if (text.isEmpty()) return 0;
  // QChar is one UTF-16 code unit in host order; the hash is defined over little-endian units.
  if constexpr (std::endian::native == std::endian::little) {
    return MurmurHash3Buffer(text.utf16(), text.size() * 2, 0);
  } else {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(text.size()) * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
      bytes[static_cast<std::size_t>(2 * i)] = static_cast<std::uint8_t>(text[i].unicode() & 0xFF);
      bytes[static_cast<std::size_t>(2 * i + 1)] = static_cast<std::uint8_t>(text[i].unicode() >> 8);
    }
    return MurmurHash3Buffer(bytes.data(), static_cast<std::int64_t>(bytes.size()), 0);
  }
}

std::uint32_t SwitchHash(const QString& text) { return OrdinalHash(text); }

std::int32_t GetStringHashCode(const QString& text) {
  if (text.isEmpty()) return 0;
  return static_cast<std::int32_t>(OrdinalHash(text));
}

std::int32_t HashBoolean(bool value) { return value ? 1 : 0; }

std::int32_t HashInt64(std::int64_t value) {
  std::uint8_t bytes[8];
  LittleEndian64(static_cast<std::uint64_t>(value), bytes);
  return HashBytes(bytes, 8, 0);
}

std::int32_t HashDouble(double value) {
  int exponent = 0;
  double mantissa = std::frexp(value, &exponent);
  if (mantissa == 0) mantissa = 0.0;  // makes -0.0 positive
  std::uint64_t bits;
  std::memcpy(&bits, &mantissa, sizeof bits);
  std::uint8_t mantissaBytes[8];
  LittleEndian64(bits, mantissaBytes);
  std::uint8_t exponentBytes[4];
  LittleEndian32(exponent, exponentBytes);
  const std::uint32_t seed = MurmurHash3Buffer(mantissaBytes, 8, 0);
  return HashBytes(exponentBytes, 4, seed);
}

std::int32_t HashInt32Array(const std::int32_t* values, std::int64_t lastIndex) {
  std::uint32_t h = 17;
  for (std::int64_t i = 0; i <= lastIndex; ++i) {
    std::uint8_t bytes[4];
    LittleEndian32(values[i], bytes);
    h = MurmurHash3Buffer(bytes, 4, h);
  }
  return static_cast<std::int32_t>(h);
}

std::int32_t HashInt32Array(const std::vector<std::int32_t>& values) {
  return HashInt32Array(values.data(), static_cast<std::int64_t>(values.size()) - 1);
}

std::int32_t HashValues(const TVarRecs& values) {
  std::vector<std::int32_t> codes;
  codes.reserve(values.size());
  for (const TVarRec& v : values) {
    std::int32_t code = 0;
    switch (v.Kind) {
      case TVarRec::vtInteger:
        code = static_cast<std::int32_t>(v.Int);
        break;
      case TVarRec::vtBoolean:
        code = HashBoolean(v.Int != 0);
        break;
      case TVarRec::vtChar:
        code = GetStringHashCode(QString(QChar(static_cast<char16_t>(v.Int & 0xFF))));
        break;
      case TVarRec::vtExtended:
        code = HashDouble(v.Float);
        break;
      case TVarRec::vtString:
      case TVarRec::vtUnicodeString:
        code = GetStringHashCode(v.Text);
        break;
      case TVarRec::vtObject:
        code = v.Object ? v.Object->GetHashCode() : 0;
        break;
      case TVarRec::vtInt64:
        code = HashInt64(v.Int);
        break;
      default:
        code = 0;
        break;
    }
    codes.push_back(code);
  }
  return HashInt32Array(codes);
}

}  // namespace xls
