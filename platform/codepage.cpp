#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace codepage {

namespace {

struct Named {
  int codePage;
  const char* name;
};

constexpr Named kNames[] = {
    {437, "CP437"},         {737, "CP737"},         {775, "CP775"},        {850, "CP850"},
    {852, "CP852"},         {855, "CP855"},         {857, "CP857"},        {860, "CP860"},
    {861, "CP861"},         {862, "CP862"},         {863, "CP863"},        {865, "CP865"},
    {866, "CP866"},         {869, "CP869"},         {874, "CP874"},        {932, "CP932"},
    {936, "CP936"},         {949, "CP949"},         {950, "CP950"},        {1250, "CP1250"},
    {1251, "CP1251"},       {1252, "CP1252"},       {1253, "CP1253"},      {1254, "CP1254"},
    {1255, "CP1255"},       {1256, "CP1256"},       {1257, "CP1257"},      {1258, "CP1258"},
    {10000, "MACINTOSH"},   {20127, "ASCII"},       {20866, "KOI8-R"},     {21866, "KOI8-U"},
    {28591, "ISO-8859-1"},  {28592, "ISO-8859-2"},  {28595, "ISO-8859-5"}, {28597, "ISO-8859-7"},
    {28599, "ISO-8859-9"},  {28605, "ISO-8859-15"}, {51932, "EUC-JP"},     {54936, "GB18030"},
    {50220, "ISO-2022-JP"}, {51949, "EUC-KR"},
};

// Code page 1252 leaves these bytes undefined; Windows passes them through as C1 controls.
bool IsCp1252Hole(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }
  void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t cd_;
};

// Opening an iconv descriptor costs far more than converting a short cell text, and a
// workbook may hold texts of several code pages side by side. Each thread keeps one
// descriptor per direction and code page for its whole life; a descriptor is not shared
// between threads, and its shift state is reset before every use.
Converter& CachedConverter(bool encode, const char* name) {
  thread_local std::map<std::pair<bool, std::string>, std::unique_ptr<Converter>> cache;
  std::unique_ptr<Converter>& slot = cache[{encode, std::string(name)}];
  if (!slot) slot = encode ? std::make_unique<Converter>(name, "UTF-16LE") : std::make_unique<Converter>("UTF-16LE", name);
  if (slot->ok()) slot->reset();
  return *slot;
}

}  // namespace

QByteArray IconvName(int codePage) {
  for (const Named& n : kNames)
    if (n.codePage == codePage) return QByteArray(n.name);
  return {};
}

bool IsSupported(int codePage) {
  if (codePage == kUtf8 || codePage == kUtf16LE || codePage == kUtf16BE) return true;
  const QByteArray name = IconvName(codePage);
  if (name.isEmpty()) return false;
  return CachedConverter(true, name.constData()).ok();
}

QByteArray Encode(const QString& text, int codePage) {
  if (codePage == kUtf8) return text.toUtf8();
  if (codePage == kUtf16LE || codePage == kUtf16BE) {
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
      const char16_t u = text.at(i).unicode();
      const char lo = char(u & 0xFF), hi = char(u >> 8);
      out[2 * i] = codePage == kUtf16LE ? lo : hi;
      out[2 * i + 1] = codePage == kUtf16LE ? hi : lo;
    }
    return out;
  }
  const QByteArray name = IconvName(codePage);
  Converter& c = CachedConverter(true, name.isEmpty() ? "CP1252" : name.constData());
  if (!c.ok()) return text.toLatin1();
  QByteArray out;
  out.reserve(text.size());
  char buffer[16];
  const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
  const qsizetype n = text.size();
  // One character at a time, so a character the code page lacks becomes '?' without losing
  // the rest; stateful encodings are flushed at the end.
  for (qsizetype i = 0; i < n;) {
    qsizetype len = (QChar::isHighSurrogate(units[i]) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) ? 2 : 1;
    char* in = const_cast<char*>(reinterpret_cast<const char*>(units + i));
    size_t inLeft = size_t(len) * 2;
    char* o = buffer;
    size_t outLeft = sizeof buffer;
    const size_t r = iconv(c.get(), &in, &inLeft, &o, &outLeft);
    if (r == size_t(-1) || r > 0) {
      // r > 0 counts irreversible (approximated) conversions: Windows gives '?' there too.
      c.reset();
      out.append('?');
    } else {
      out.append(buffer, o - buffer);
    }
    i += len;
  }
  char* o = buffer;
  size_t outLeft = sizeof buffer;
  iconv(c.get(), nullptr, nullptr, &o, &outLeft);
  out.append(buffer, o - buffer);
  return out;
}

QString Decode(const char* data, qsizetype size, int codePage) {
  if (size <= 0) return {};
  if (codePage == kUtf8) return QString::fromUtf8(data, size);
  if (codePage == kUtf16LE || codePage == kUtf16BE) {
    QString out(size / 2, Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i + 1 < size; i += 2) {
      const unsigned char a = static_cast<unsigned char>(data[i]), b = static_cast<unsigned char>(data[i + 1]);
      d[i / 2] = QChar(codePage == kUtf16LE ? char16_t(a | (b << 8)) : char16_t(b | (a << 8)));
    }
    return out;
  }
  const QByteArray name = IconvName(codePage);
  Converter& c = CachedConverter(false, name.isEmpty() ? "CP1252" : name.constData());
  if (!c.ok()) return QString::fromLatin1(data, size);
  QString out;
  out.reserve(size);
  char16_t buffer[1024];
  char* in = const_cast<char*>(data);
  size_t inLeft = size_t(size);
  while (inLeft > 0) {
    char* o = reinterpret_cast<char*>(buffer);
    size_t outLeft = sizeof buffer;
    const size_t r = iconv(c.get(), &in, &inLeft, &o, &outLeft);
    out.append(reinterpret_cast<const QChar*>(buffer), (reinterpret_cast<char16_t*>(o) - buffer));
    if (r == size_t(-1)) {
      if (errno == E2BIG) continue;
      // An invalid or truncated sequence: one byte becomes one replacement character.
      const unsigned char b = static_cast<unsigned char>(*in);
      out.append(codePage == 1252 && IsCp1252Hole(b) ? QChar(char16_t(b)) : QChar(QChar::ReplacementCharacter));
      ++in;
      --inLeft;
      c.reset();
    }
  }
  // Flush what a stateful decoder holds back (code page 1255 waits for combining marks).
  char* o = reinterpret_cast<char*>(buffer);
  size_t outLeft = sizeof buffer;
  iconv(c.get(), nullptr, nullptr, &o, &outLeft);
  out.append(reinterpret_cast<const QChar*>(buffer), (reinterpret_cast<char16_t*>(o) - buffer));
  return out;
}

QString Decode(const QByteArray& bytes, int codePage) { return Decode(bytes.constData(), bytes.size(), codePage); }

}  // namespace codepage
