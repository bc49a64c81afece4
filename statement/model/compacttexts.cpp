#include "statement/model/compacttexts.h"

#include <cstring>
#include <limits>
#include <new>
#include <string>

namespace {

constexpr unsigned char kMaxShort = 239;
constexpr unsigned char kSameAs = 0xF0;
constexpr unsigned char kLong = 0xFF;

void Encode(const QString& text, std::string& out) {
  out.clear();
  const qsizetype n = text.size();
  out.reserve(static_cast<std::size_t>(n));
  const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = s[i];
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (u >> 6)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else if (u >= 0xD800 && u < 0xDC00 && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      const char32_t cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00);
      ++i;
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      // Any other code unit, a lone surrogate too, in three bytes.
      out.push_back(static_cast<char>(0xE0 | (u >> 12)));
      out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
}

QString Decode(const char* data, std::uint32_t size) {
  const auto* b = reinterpret_cast<const unsigned char*>(data);
  std::uint32_t i = 0;
  while (i < size && b[i] < 0x80) ++i;
  if (i == size) return QString::fromLatin1(data, static_cast<qsizetype>(size));
  // Never more code units than bytes.
  QString out(static_cast<qsizetype>(size), Qt::Uninitialized);
  char16_t* d = reinterpret_cast<char16_t*>(out.data());
  qsizetype n = 0;
  for (i = 0; i < size;) {
    const unsigned char c = b[i];
    if (c < 0x80) {
      d[n++] = c;
      i += 1;
    } else if ((c & 0xE0) == 0xC0) {
      d[n++] = static_cast<char16_t>(((c & 0x1F) << 6) | (b[i + 1] & 0x3F));
      i += 2;
    } else if ((c & 0xF0) == 0xE0) {
      d[n++] = static_cast<char16_t>(((c & 0x0F) << 12) | ((b[i + 1] & 0x3F) << 6) | (b[i + 2] & 0x3F));
      i += 3;
    } else {
      const char32_t cp = (char32_t(c & 0x07) << 18) | (char32_t(b[i + 1] & 0x3F) << 12) |
                          (char32_t(b[i + 2] & 0x3F) << 6) | char32_t(b[i + 3] & 0x3F);
      d[n++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      d[n++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
      i += 4;
    }
  }
  out.truncate(n);
  return out;
}

}  // namespace

void TCompactTexts::Views(TView (&views)[kSlots]) const {
  for (TView& v : views) v = {};
  if (!FBlock) return;
  const auto* b = reinterpret_cast<const unsigned char*>(FBlock.get());
  std::size_t pos = 0;
  unsigned char codes[kSlots];
  for (int slot = 0; slot < kSlots; ++slot) {
    const unsigned char code = b[pos++];
    codes[slot] = code;
    if (code == kLong) {
      std::uint32_t size = 0;
      for (int k = 0; k < 4; ++k) size |= std::uint32_t(b[pos++]) << (8 * k);
      views[slot].Size = size;
    } else if (code <= kMaxShort) {
      views[slot].Size = code;
    }
  }
  const char* data = FBlock.get() + pos;
  for (int slot = 0; slot < kSlots; ++slot) {
    const unsigned char code = codes[slot];
    if (code == 0) continue;
    if (code >= kSameAs && code < kSameAs + kSlots) {
      views[slot] = views[code - kSameAs];
    } else {
      views[slot].Data = data;
      data += views[slot].Size;
    }
  }
}

QString TCompactTexts::Get(int slot) const {
  if (!FBlock) return QString();
  TView views[kSlots];
  Views(views);
  return views[slot].Size == 0 ? QString() : Decode(views[slot].Data, views[slot].Size);
}

bool TCompactTexts::IsEmpty(int slot) const {
  if (!FBlock) return true;
  const auto* b = reinterpret_cast<const unsigned char*>(FBlock.get());
  std::size_t pos = 0;
  for (int k = 0; k < slot; ++k) pos += b[pos] == kLong ? 5 : 1;
  return b[pos] == 0;
}

void TCompactTexts::Set(int slot, const QString& text) {
  const QString* texts[] = {&text};
  Set(&slot, texts, 1);
}

void TCompactTexts::Set(const int* which, const QString* const* texts, int count) {
  TView views[kSlots];
  Views(views);
  std::string encoded[kSlots];
  bool changed = false;
  for (int i = 0; i < count; ++i) {
    std::string& e = encoded[which[i]];
    Encode(*texts[i], e);
    if (e.size() > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
    TView& v = views[which[i]];
    // Filling a row sets many texts to what they hold already: those cost no new block.
    changed = changed || v.Size != e.size() || (v.Size != 0 && std::memcmp(v.Data, e.data(), e.size()) != 0);
    v = {e.data(), static_cast<std::uint32_t>(e.size())};
  }
  if (!changed) return;
  unsigned char codes[kSlots];
  std::size_t headerSize = 0;
  std::size_t dataSize = 0;
  bool any = false;
  for (int slot = 0; slot < kSlots; ++slot) {
    const TView& v = views[slot];
    codes[slot] = 0;
    if (v.Size == 0) {
      headerSize += 1;
      continue;
    }
    any = true;
    int same = -1;
    for (int k = 0; k < slot && same < 0; ++k) {
      const bool holdsBytes = codes[k] != 0 && (codes[k] < kSameAs || codes[k] == kLong);
      if (holdsBytes && views[k].Size == v.Size && std::memcmp(views[k].Data, v.Data, v.Size) == 0) same = k;
    }
    if (same >= 0) {
      codes[slot] = static_cast<unsigned char>(kSameAs + same);
      headerSize += 1;
    } else if (v.Size <= kMaxShort) {
      codes[slot] = static_cast<unsigned char>(v.Size);
      headerSize += 1;
      dataSize += v.Size;
    } else {
      codes[slot] = kLong;
      headerSize += 5;
      dataSize += v.Size;
    }
  }
  if (!any) {
    FBlock.reset();
    return;
  }
  std::unique_ptr<char[]> block(new char[headerSize + dataSize]);
  auto* h = reinterpret_cast<unsigned char*>(block.get());
  std::size_t pos = 0;
  for (int slot = 0; slot < kSlots; ++slot) {
    h[pos++] = codes[slot];
    if (codes[slot] == kLong) {
      for (int k = 0; k < 4; ++k) h[pos++] = static_cast<unsigned char>(views[slot].Size >> (8 * k));
    }
  }
  for (int slot = 0; slot < kSlots; ++slot) {
    const unsigned char code = codes[slot];
    if (code == 0 || (code >= kSameAs && code != kLong)) continue;
    std::memcpy(block.get() + pos, views[slot].Data, views[slot].Size);
    pos += views[slot].Size;
  }
  FBlock = std::move(block);
}
