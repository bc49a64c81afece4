#pragma once
// Builds small ZIP archives in memory for the archive tests, with knobs to damage them the
// ways a hostile or broken download would.

#include <QByteArray>
#include <QString>

#include <zlib.h>
#include <cstdint>
#include <optional>
#include <vector>

struct TZipBuildEntry {
  QByteArray Name;
  QByteArray Data;
  bool Deflate = false;
  bool Folder = false;
  bool DataDescriptor = false;  // sizes and CRC after the data, zero in the local header
  bool BadLocalSignature = false;
  std::optional<std::uint32_t> Crc{};             // a CRC that differs from the data's
  std::optional<std::uint32_t> UncompressedSize{};  // a size that differs from the data's
  std::optional<std::uint32_t> UnixMode{};          // made on Unix with this mode (e.g. 0120777, a link)
};

inline QByteArray RawDeflate(const QByteArray& data) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  QByteArray out(static_cast<int>(deflateBound(&z, data.size())) + 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(static_cast<int>(z.total_out));
  deflateEnd(&z);
  return out;
}

inline QByteArray BuildZip(const std::vector<TZipBuildEntry>& entries, const QByteArray& comment = {}) {
  auto u16 = [](QByteArray& b, std::uint32_t v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
  };
  auto u32 = [&](QByteArray& b, std::uint32_t v) {
    u16(b, v & 0xFFFF);
    u16(b, v >> 16);
  };
  QByteArray zip, cd;
  for (const TZipBuildEntry& e : entries) {
    const QByteArray stored = e.Deflate ? RawDeflate(e.Data) : e.Data;
    const std::uint32_t crc = e.Crc.value_or(static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(e.Data.constData()), static_cast<uInt>(e.Data.size()))));
    const std::uint32_t size = e.UncompressedSize.value_or(static_cast<std::uint32_t>(e.Data.size()));
    const std::uint32_t offset = static_cast<std::uint32_t>(zip.size());
    const std::uint16_t flags = e.DataDescriptor ? 8 : 0;
    const std::uint16_t method = e.Deflate ? 8 : 0;
    zip.append(e.BadLocalSignature ? QByteArray("PK\x07\x08", 4) : QByteArray("PK\x03\x04", 4));
    u16(zip, 20);
    u16(zip, flags);
    u16(zip, method);
    u32(zip, 0);
    u32(zip, e.DataDescriptor ? 0 : crc);
    u32(zip, e.DataDescriptor ? 0 : static_cast<std::uint32_t>(stored.size()));
    u32(zip, e.DataDescriptor ? 0 : size);
    u16(zip, static_cast<std::uint32_t>(e.Name.size()));
    u16(zip, 0);
    zip += e.Name + stored;
    if (e.DataDescriptor) {
      zip.append("PK\x07\x08", 4);
      u32(zip, crc);
      u32(zip, static_cast<std::uint32_t>(stored.size()));
      u32(zip, size);
    }
    cd.append("PK\x01\x02", 4);
    u16(cd, e.UnixMode ? 0x0314 : 20);
    u16(cd, 20);
    u16(cd, flags);
    u16(cd, method);
    u32(cd, 0);
    u32(cd, crc);
    u32(cd, static_cast<std::uint32_t>(stored.size()));
    u32(cd, size);
    u16(cd, static_cast<std::uint32_t>(e.Name.size()));
    u16(cd, 0);
    u16(cd, 0);
    u16(cd, 0);
    u16(cd, 0);
    u32(cd, (e.Folder ? 16 : 32) | (e.UnixMode.value_or(0) << 16));
    u32(cd, offset);
    cd += e.Name;
  }
  const std::uint32_t cdOffset = static_cast<std::uint32_t>(zip.size());
  zip += cd;
  zip.append("PK\x05\x06", 4);
  u16(zip, 0);
  u16(zip, 0);
  u16(zip, static_cast<std::uint32_t>(entries.size()));
  u16(zip, static_cast<std::uint32_t>(entries.size()));
  u32(zip, static_cast<std::uint32_t>(cd.size()));
  u32(zip, cdOffset);
  u16(zip, static_cast<std::uint32_t>(comment.size()));
  zip += comment;
  return zip;
}

// The modules an update archive carries beside the program, each with bytes of its own.
inline std::vector<TZipBuildEntry> ModuleEntries() {
  return {{"libtallyvane_window.so", "window module", true},
          {"libtallyvane_http.so", "network module"},
          {"libtallyvane_pdfchar.so", "character module"},
          {"libtallyvane_pdfblock.so", QByteArray(5000, 'b'), true}};
}

// entries followed by the modules, minus the one named without (none when empty); replaced,
// when given, stands in place of its module of the same name.
inline std::vector<TZipBuildEntry> WithModules(std::vector<TZipBuildEntry> entries, const QByteArray& without = {},
                                               const std::optional<TZipBuildEntry>& replaced = {}) {
  for (const TZipBuildEntry& m : ModuleEntries()) {
    if (m.Name == without) continue;
    entries.push_back(replaced && replaced->Name == m.Name ? *replaced : m);
  }
  return entries;
}
