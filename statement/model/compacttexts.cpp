#include "statement/model/compacttexts.h"

#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>

namespace {

constexpr unsigned char kMaxShort = 239;
constexpr unsigned char kSameAs = 0xF0;
constexpr unsigned char kLong = 0xFF;

// Writes text as UTF-8 at out, which has room for three bytes a code unit; returns the
// end of what was written.
char* EncodeTo(const QString& text, char* out) {
  const qsizetype n = text.size();
  const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
  // Statement texts are mostly ASCII: narrowed as they are tested, in one pass without a
  // branch per unit that the compiler runs many units at a time; any other is written over.
  char16_t any = 0;
  for (qsizetype i = 0; i < n; ++i) {
    any |= s[i];
    out[i] = static_cast<char>(s[i]);
  }
  if (any < 0x80) return out + n;
  for (qsizetype i = 0; i < n; ++i) {
    while (i + 4 <= n && ((s[i] | s[i + 1] | s[i + 2] | s[i + 3]) & 0xFF80) == 0) {
      for (int k = 0; k < 4; ++k) *out++ = static_cast<char>(s[i + k]);
      i += 4;
    }
    if (i >= n) break;
    const char16_t u = s[i];
    if (u < 0x80) {
      *out++ = static_cast<char>(u);
    } else if (u < 0x800) {
      *out++ = static_cast<char>(0xC0 | (u >> 6));
      *out++ = static_cast<char>(0x80 | (u & 0x3F));
    } else if (u >= 0xD800 && u < 0xDC00 && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      const char32_t cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00);
      ++i;
      *out++ = static_cast<char>(0xF0 | (cp >> 18));
      *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      // Any other code unit, a lone surrogate too, in three bytes.
      *out++ = static_cast<char>(0xE0 | (u >> 12));
      *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

// The UTF-8 of several texts in one buffer; view[k] is where texts[k] went, and views of
// texts not given or empty are left as they come (empty). The buffer is one kept by the
// thread, which spares a new one and filling it on every call, or local for texts too long
// to keep that much room for.
template <typename TView, int N>
void EncodeAll(const QString* const (&texts)[N], std::string& local, TView (&views)[N]) {
  static_assert(N <= 32);
  constexpr std::size_t kKeptRoom = 64 * 1024;  // bytes
  thread_local std::string kept;
  std::size_t room = 0;
  std::uint32_t given = 0;  // bit k: texts[k] holds a text; a record sets only a few
  for (int k = 0; k < N; ++k) {
    if (!texts[k] || texts[k]->isEmpty()) continue;
    given |= std::uint32_t(1) << k;
    room += 3 * static_cast<std::size_t>(texts[k]->size());
  }
  if (given == 0) return;
  std::string& buffer = room > kKeptRoom ? local : kept;
  if (buffer.size() < room) buffer.resize(room);
  char* at = buffer.data();
  for (std::uint32_t rest = given; rest != 0; rest &= rest - 1) {
    const int k = std::countr_zero(rest);
    const QString& text = *texts[k];
    // One string set in two slots (a payee that is also the mapped payee) is encoded once.
    int shared = -1;
    for (std::uint32_t m = given & ~rest; m != 0 && shared < 0; m &= m - 1) {
      const int j = std::countr_zero(m);
      if (texts[j]->constData() == text.constData() && texts[j]->size() == text.size()) shared = j;
    }
    if (shared >= 0) {
      views[k] = views[shared];
      continue;
    }
    char* end = EncodeTo(text, at);
    const std::size_t size = static_cast<std::size_t>(end - at);
    if (size > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
    views[k] = {at, static_cast<std::uint32_t>(size)};
    at = end;
  }
}

// Whether the bytes are ASCII, without a branch per byte.
bool IsASCII(const char* data, std::uint32_t size) {
  unsigned char any = 0;
  for (std::uint32_t i = 0; i < size; ++i) any |= static_cast<unsigned char>(data[i]);
  return any < 0x80;
}

// Whether text is the text whose UTF-8 (as EncodeTo writes it) the bytes are.
bool SameText(const QString& text, const char* data, std::uint32_t size) {
  if (text.isEmpty() || size == 0) return text.isEmpty() && size == 0;
  const qsizetype n = text.size();
  const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
  if (static_cast<std::uint32_t>(n) == size && IsASCII(data, size)) {
    char16_t differ = 0;
    for (qsizetype i = 0; i < n; ++i) differ |= s[i] ^ static_cast<unsigned char>(data[i]);
    return differ == 0;
  }
  // Other text is compared in its encoded form: a code unit takes at most three bytes.
  if (static_cast<std::uint64_t>(n) * 3 < size || static_cast<std::uint64_t>(n) > size) return false;
  std::string encoded(static_cast<std::size_t>(n) * 3, '\0');
  const std::size_t length = static_cast<std::size_t>(EncodeTo(text, encoded.data()) - encoded.data());
  return length == size && std::memcmp(encoded.data(), data, size) == 0;
}

QString Decode(const char* data, std::uint32_t size) {
  const auto* b = reinterpret_cast<const unsigned char*>(data);
  std::uint32_t i = 0;
  if (IsASCII(data, size)) return QString::fromLatin1(data, static_cast<qsizetype>(size));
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

struct TCompactTexts::TOpenTexts {
  // A slot is decoded the first time it is read or set; one not set to another text goes
  // back into the block as the bytes it was opened with, so a run that reads a few texts
  // and changes a few decodes and encodes only those.
  QString Texts[kSlots];        // empty texts are null, as Get gives them
  TView Views[kSlots];          // the slots' bytes in Block
  std::uint32_t Decoded = 0;    // bit k: Texts[k] holds slot k's text
  std::uint32_t Modified = 0;   // bit k: slot k was set to another text
  const char* Block = nullptr;  // the packed texts as they were opened
  bool Changed = false;

  QString& Text(int slot) {
    const std::uint32_t bit = std::uint32_t(1) << slot;
    if (!(Decoded & bit)) {
      Decoded |= bit;
      if (Views[slot].Size != 0) Texts[slot] = Decode(Views[slot].Data, Views[slot].Size);
    }
    return Texts[slot];
  }
};

std::unique_ptr<TCompactTexts::TOpenTexts>& TCompactTexts::SpareOpen() {
  thread_local std::unique_ptr<TOpenTexts> spare;
  return spare;
}

TCompactTexts::TOpenTexts* TCompactTexts::NewOpen() {
  if (std::unique_ptr<TOpenTexts>& spare = SpareOpen()) return spare.release();
  return new TOpenTexts();
}

void TCompactTexts::FreeOpen(TOpenTexts* open) {
  std::unique_ptr<TOpenTexts> owned(open);
  std::unique_ptr<TOpenTexts>& spare = SpareOpen();
  if (spare) return;
  // Only the texts decoded or set hold anything; the views are written again on opening.
  for (std::uint32_t m = owned->Decoded; m != 0; m &= m - 1) owned->Texts[std::countr_zero(m)] = QString();
  owned->Decoded = 0;
  owned->Modified = 0;
  owned->Block = nullptr;
  owned->Changed = false;
  spare = std::move(owned);
}

TCompactTexts::~TCompactTexts() {
  if (IsOpen()) {
    FreeBlock(Opened()->Block);
    FreeOpen(Opened());
  } else {
    FreeBlock(Block());
  }
}

void TCompactTexts::FreeBlock(const char* block) {
  if (block) ::operator delete(const_cast<char*>(block));
}

void TCompactTexts::Views(const char* block, TView (&views)[kSlots]) {
  for (TView& v : views) v = {};
  if (!block) return;
  const auto* b = reinterpret_cast<const unsigned char*>(block);
  // Without a long text the header is one byte a slot, and the first long code would stand
  // among those bytes: one pass then.
  if (!std::memchr(b, kLong, kSlots)) {
    const char* data = block + kSlots;
    for (int slot = 0; slot < kSlots; ++slot) {
      const unsigned char code = b[slot];
      if (code == 0) continue;
      if (code <= kMaxShort) {
        views[slot] = {data, code};
        data += code;
      } else if (code >= kSameAs && code < kSameAs + kSlots) {
        views[slot] = views[code - kSameAs];
      }
    }
    return;
  }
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
  const char* data = block + pos;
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
  if (IsOpen()) return Opened()->Text(slot);
  const char* block = Block();
  if (!block) return QString();
  if (!std::memchr(block, kLong, kSlots)) {
    // One byte a slot (see Views): the sizes before a slot give where its bytes start.
    const auto* b = reinterpret_cast<const unsigned char*>(block);
    unsigned char code = b[slot];
    if (code >= kSameAs && code < kSameAs + kSlots) {
      slot = code - kSameAs;
      code = b[slot];
    }
    if (code == 0 || code > kMaxShort) return QString();
    std::size_t at = kSlots;
    for (int k = 0; k < slot; ++k)
      if (b[k] <= kMaxShort) at += b[k];
    return Decode(block + at, code);
  }
  // Walk the header once: the sizes of the slots before this one give where its bytes start.
  const auto* b = reinterpret_cast<const unsigned char*>(block);
  std::size_t pos = 0;
  std::size_t offset = 0;
  std::uint32_t sizes[kSlots];
  unsigned char code = 0;
  std::uint32_t size = 0;
  std::size_t at = 0;
  for (int k = 0; k < kSlots; ++k) {
    const unsigned char c = b[pos++];
    std::uint32_t n = 0;
    if (c == kLong) {
      for (int j = 0; j < 4; ++j) n |= std::uint32_t(b[pos++]) << (8 * j);
    } else if (c <= kMaxShort) {
      n = c;
    }
    sizes[k] = n;
    if (k == slot) {
      code = c;
      size = n;
      at = offset;
    }
    offset += n;
  }
  if (code == 0) return QString();
  if (code >= kSameAs && code < kSameAs + kSlots) {
    const int same = code - kSameAs;
    at = 0;
    for (int k = 0; k < same; ++k) at += sizes[k];
    size = sizes[same];
  }
  return size == 0 ? QString() : Decode(block + pos + at, size);
}

void TCompactTexts::Get(const int* which, QString* const* out, int count) const {
  if (IsOpen()) {
    for (int i = 0; i < count; ++i) *out[i] = Opened()->Text(which[i]);
    return;
  }
  TView views[kSlots];
  Views(Block(), views);
  for (int i = 0; i < count; ++i) {
    const TView& v = views[which[i]];
    *out[i] = v.Size == 0 ? QString() : Decode(v.Data, v.Size);
  }
}

bool TCompactTexts::Bytes(std::string_view (&out)[kSlots]) const {
  if (IsOpen()) return false;
  TView views[kSlots];
  Views(Block(), views);
  for (int slot = 0; slot < kSlots; ++slot) out[slot] = std::string_view(views[slot].Data, views[slot].Size);
  return true;
}

bool TCompactTexts::IsEmpty(int slot) const {
  if (IsOpen()) {
    const TOpenTexts* open = Opened();
    return (open->Decoded >> slot) & 1 ? open->Texts[slot].isEmpty() : open->Views[slot].Size == 0;
  }
  const char* block = Block();
  if (!block) return true;
  const auto* b = reinterpret_cast<const unsigned char*>(block);
  std::size_t pos = 0;
  for (int k = 0; k < slot; ++k) pos += b[pos] == kLong ? 5 : 1;
  return b[pos] == 0;
}

void TCompactTexts::Set(int slot, const QString& text) {
  const QString* texts[] = {&text};
  Set(&slot, texts, 1);
}

bool TCompactTexts::Open() {
  if (IsOpen()) return false;
  TOpenTexts* open = NewOpen();
  const char* block = Block();
  Views(block, open->Views);
  open->Block = block;
  FData = reinterpret_cast<std::uintptr_t>(open) | kOpenTag;
  return true;
}

void TCompactTexts::Close() {
  if (!IsOpen()) return;
  TOpenTexts* open = Opened();
  const char* block = open->Block;
  if (open->Changed) {
    const QString* texts[kSlots];
    for (int slot = 0; slot < kSlots; ++slot)
      texts[slot] = (open->Modified >> slot) & 1 ? &open->Texts[slot] : nullptr;
    std::string buffer;
    TView views[kSlots];
    EncodeAll(texts, buffer, views);
    for (int slot = 0; slot < kSlots; ++slot)
      if (!texts[slot]) views[slot] = open->Views[slot];
    char* rebuilt = Build(views);
    FreeBlock(block);
    block = rebuilt;
  }
  FData = reinterpret_cast<std::uintptr_t>(block);
  FreeOpen(open);
}

void TCompactTexts::Set(const int* which, const QString* const* texts, int count) {
  if (IsOpen()) {
    TOpenTexts* open = Opened();
    for (int i = 0; i < count; ++i) {
      const int slot = which[i];
      const std::uint32_t bit = std::uint32_t(1) << slot;
      const QString& text = *texts[i];
      // A slot not read yet is compared with its bytes: setting a text to what it holds,
      // as filling a row does for most, costs no decoding.
      if (open->Decoded & bit) {
        QString& kept = open->Texts[slot];
        if (text.isEmpty() ? kept.isNull() : kept == text) continue;
        kept = text.isEmpty() ? QString() : text;
      } else {
        if (SameText(text, open->Views[slot].Data, open->Views[slot].Size)) continue;
        open->Decoded |= bit;
        open->Texts[slot] = text.isEmpty() ? QString() : text;
      }
      open->Modified |= bit;
      open->Changed = true;
    }
    return;
  }
  TView views[kSlots];
  Views(Block(), views);
  const QString* given[kSlots] = {};
  for (int i = 0; i < count; ++i) given[which[i]] = texts[i];
  std::string buffer;
  TView encoded[kSlots];
  EncodeAll(given, buffer, encoded);
  bool changed = false;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (!given[slot]) continue;
    const TView& e = encoded[slot];
    TView& v = views[slot];
    // Filling a row sets many texts to what they hold already: those cost no new block.
    changed = changed || v.Size != e.Size || (v.Size != 0 && std::memcmp(v.Data, e.Data, e.Size) != 0);
    v = e;
  }
  if (!changed) return;
  char* block = Build(views);
  FreeBlock(Block());
  FData = reinterpret_cast<std::uintptr_t>(block);
}

char* TCompactTexts::Build(const TView (&views)[kSlots]) {
  unsigned char codes[kSlots] = {};
  std::size_t headerSize = kSlots;
  std::size_t dataSize = 0;
  // The slots that hold bytes so far, as bits in slot order: only those can be the same text.
  std::uint32_t holding = 0;
  // Bit (size % 64) of each size held: a text whose bit is clear can be the same as none.
  std::uint64_t sizesHeld = 0;
  for (int slot = 0; slot < kSlots; ++slot) {
    const TView& v = views[slot];
    if (v.Size == 0) continue;
    int same = -1;
    const std::uint64_t sizeBit = std::uint64_t(1) << (v.Size % 64);
    for (std::uint32_t m = (sizesHeld & sizeBit) ? holding : 0; m != 0; m &= m - 1) {
      const int k = std::countr_zero(m);
      if (views[k].Size == v.Size && (views[k].Data == v.Data || std::memcmp(views[k].Data, v.Data, v.Size) == 0)) {
        same = k;
        break;
      }
    }
    if (same >= 0) {
      codes[slot] = static_cast<unsigned char>(kSameAs + same);
      continue;
    }
    holding |= std::uint32_t(1) << slot;
    sizesHeld |= sizeBit;
    dataSize += v.Size;
    if (v.Size <= kMaxShort) {
      codes[slot] = static_cast<unsigned char>(v.Size);
    } else {
      codes[slot] = kLong;
      headerSize += 4;
    }
  }
  if (holding == 0) return nullptr;
  char* block = static_cast<char*>(::operator new(headerSize + dataSize));
  auto* h = reinterpret_cast<unsigned char*>(block);
  std::size_t pos = 0;
  if (headerSize == kSlots) {
    std::memcpy(h, codes, kSlots);
    pos = kSlots;
  } else {
    for (int slot = 0; slot < kSlots; ++slot) {
      h[pos++] = codes[slot];
      if (codes[slot] == kLong)
        for (int k = 0; k < 4; ++k) h[pos++] = static_cast<unsigned char>(views[slot].Size >> (8 * k));
    }
  }
  for (std::uint32_t m = holding; m != 0; m &= m - 1) {
    const TView& v = views[std::countr_zero(m)];
    std::memcpy(block + pos, v.Data, v.Size);
    pos += v.Size;
  }
  return block;
}
