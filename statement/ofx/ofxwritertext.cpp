// Date texts, ASCII folding, element lines and the encoding of the saved bytes.

#include "statement/ofx/ofxwritertext.h"

#include "platform/codepage.h"
#include "platform/datetime.h"
#include "platform/pictureformat.h"
#include "platform/textutil.h"
#include "statement/ofx/ofxparser.h"
#include "statement/ofx/ofxtransliteration.h"
#include "statement/ofx/ofxwriteroptions.h"
#include "statement/text/utils.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace ofxwriter {

namespace {

// The calendar the run time formats: 1 January 0001 to 31 December 9999.
constexpr double kFirstDate = -693593.0;
constexpr double kEndDate = 2958466.0;

bool IsFormattable(TDateTime d) { return std::isfinite(d) && d >= kFirstDate && d < kEndDate; }

void AppendDigits(QString& out, int value, int width) {
  QChar buffer[8];
  for (int i = width - 1; i >= 0; --i) {
    buffer[i] = QChar(char16_t(u'0' + value % 10));
    value /= 10;
  }
  out.append(buffer, width);
}

// YYYYMMDDHHNNSS, plus ZZZ when withMsec, then the two tails.
QString Stamp(TDateTime d, bool withMsec, QStringView tail = {}, QStringView tail2 = {}) {
  int year, month, day, hour, minute, second, msec;
  DecodeDate(d, year, month, day);
  DecodeTime(d, hour, minute, second, msec);
  QString out;
  out.reserve(17 + tail.size() + tail2.size());
  AppendDigits(out, year, 4);
  AppendDigits(out, month, 2);
  AppendDigits(out, day, 2);
  AppendDigits(out, hour, 2);
  AppendDigits(out, minute, 2);
  AppendDigits(out, second, 2);
  if (withMsec) AppendDigits(out, msec, 3);
  out.append(tail).append(tail2);
  return out;
}

TDateTime NowFormattable() {
  const TDateTime now = Now();
  return IsFormattable(now) ? now : 0.0;
}

// Characters of the ANSI code page with no decomposition to an ASCII letter, and the
// typographic punctuation that has an obvious ASCII stand-in.
char16_t FoldSpecial(char16_t c) {
  switch (c) {
    case 0x00A0:
      return u' ';
    case 0x00C6:
      return u'A';  // Æ
    case 0x00E6:
      return u'a';
    case 0x00D0:
      return u'D';  // Ð
    case 0x00F0:
      return u'd';
    case 0x00D8:
      return u'O';  // Ø
    case 0x00F8:
      return u'o';
    case 0x0110:
      return u'D';  // Đ
    case 0x0111:
      return u'd';
    case 0x0141:
      return u'L';  // Ł
    case 0x0142:
      return u'l';
    case 0x0152:
      return u'O';  // Œ
    case 0x0153:
      return u'o';
    case 0x00AD:
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2212:
      return u'-';
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x2032:
    case 0x00B4:
      return u'\'';
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2033:
      return u'"';
    default:
      return 0;
  }
}

char16_t FoldToAscii(char16_t c) {
  if (const char16_t special = FoldSpecial(c)) return special;
  const QString decomposed = QChar(c).decomposition();
  if (!decomposed.isEmpty()) {
    const char16_t base = decomposed.at(0).unicode();
    if ((base >= u'A' && base <= u'Z') || (base >= u'a' && base <= u'z') || (base >= u'0' && base <= u'9'))
      return base;
  }
  return u'?';
}

// Bytes are handed to the device in pieces of about this size.
constexpr qsizetype kWriteChunk = 1 << 16;

}  // namespace

QString TimeZoneSuffix() {
  int hours = CurrentClock().UtcOffsetMinutes(Now()) / 60;  // truncates toward zero
  if (hours > 12) hours = 12;
  return u'[' + IntToStr(hours) + u']';
}

QString FormatOFXDateTime(TDateTime d, const QString& suffix) {
  if (d == 0 || !IsFormattable(d)) d = NowFormattable();
  return Stamp(d, false, u".000", suffix);
}

QString NowStamp() { return Stamp(NowFormattable(), true); }

}  // namespace ofxwriter

QString TOFXParser::TWriteRun::DateText(TDateTime d) {
  if (d == 0 || !ofxwriter::IsFormattable(d)) return ofxwriter::FormatOFXDateTime(d, Suffix);
  if (d != FLastDate || FLastDateText.isEmpty() || FLastSuffix != Suffix) {
    FLastDateText = ofxwriter::FormatOFXDateTime(d, Suffix);
    FLastDate = d;
    FLastSuffix = Suffix;
  }
  return FLastDateText;
}

namespace ofxwriter {

QString LeftUnits(const QString& s, int count) {
  if (count <= 0) return QString();
  if (count >= s.size()) return s;
  if (s.at(count - 1).isHighSurrogate() && s.at(count).isLowSurrogate()) --count;
  return s.left(count);
}

QString WrittenItemText(const QString& value) {
  const QString v = Trim(value);
  QString cleaned;
  cleaned.reserve(v.size() + 8);
  for (QChar c : v) {
    if (c == u'<' || c == u'>') continue;
    // A bare "&" would start an entity reference and a line break would split the element,
    // so neither reaches the file as it stands.
    if (c == u'&')
      cleaned.append(u"&amp;");
    else if (c.unicode() < 0x20)
      cleaned.append(u' ');
    else
      cleaned.append(c);
  }
  return Trim(cleaned);
}

QString FitFITID(const QString& reference) {
  constexpr int kFITIDLength = 255;  // characters
  if (reference.size() <= kFITIDLength) return reference;
  const QString hash = FNV1aHash(reference);
  return LeftUnits(reference, kFITIDLength - 1 - int(hash.size())) + u'-' + hash;
}

int PlainAmountText(double value, int decimals, char separator, char* out) {
  if (!std::isfinite(value) || decimals < 0 || decimals > 13) return -1;
  // Most amounts are a whole number of the last decimal (12.34 at two): when value is the
  // double nearest units / 10^decimals, those digits are its shortest round-trip digits
  // (two decimals of at most 15 significant digits never meet in one double) and nothing
  // is left to round.
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13};
  constexpr double kExactUnits = 1e15;
  const double scaled = std::fabs(value) * kPowers[decimals];
  if (scaled < kExactUnits) {
    const auto units = static_cast<std::int64_t>(std::nearbyint(scaled));
    if (units != 0 && static_cast<double>(units) / kPowers[decimals] == std::fabs(value)) {
      char digits[24];
      char* end = std::to_chars(digits, digits + sizeof digits, units).ptr;
      int count = int(end - digits);
      char* at = out;
      if (value < 0) *at++ = '-';
      const int intCount = count - decimals;
      if (intCount <= 0) {
        *at++ = '0';
      } else {
        at = std::copy(digits, digits + intCount, at);
      }
      if (decimals > 0) {
        *at++ = separator;
        for (int i = intCount; i < 0; ++i) *at++ = '0';
        at = std::copy(digits + std::max(intCount, 0), end, at);
      }
      return int(at - out);
    }
  }
  // The shortest round-trip digits of |value|: value = 0.d1d2d3... * 10^point.
  char digits[24];
  int count = 0;
  int point = 0;
  if (value != 0) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    if (ec != std::errc()) return -1;
    const char* e = std::find(buffer, end, 'e');
    for (const char* c = buffer; c < e; ++c)
      if (*c != '.') digits[count++] = *c;
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), end, exponent);
    point = exponent + 1;
    while (count > 0 && digits[count - 1] == '0') --count;
  }
  // Rounded half away from zero at the decimals, on those digits.
  if (count > 0) {
    const int keep = point + decimals;
    if (keep < 0) {
      count = 0;
    } else if (count > keep) {
      const bool up = digits[keep] >= '5';
      count = keep;
      if (up) {
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
          ++digits[i];
        } else {
          std::memmove(digits + 1, digits, std::size_t(count));
          digits[0] = '1';
          ++count;
          ++point;
        }
      }
      while (count > 0 && digits[count - 1] == '0') --count;
    }
  }
  char* at = out;
  // A value that rounds to nothing is written as a positive zero.
  if (count == 0) point = 0;
  if (count > 0 && value < 0) *at++ = '-';
  const int intCount = std::max(point, 0);
  if (intCount == 0) *at++ = '0';
  for (int i = 0; i < intCount; ++i) *at++ = i < count ? digits[i] : '0';
  if (decimals > 0) {
    *at++ = separator;
    for (int i = 0; i < decimals; ++i) {
      const int index = point + i;
      *at++ = index >= 0 && index < count ? digits[index] : '0';
    }
  }
  return int(at - out);
}

int CodePageOf(const QString& encoding) {
  if (encoding == u"Japanese") return 932;
  if (encoding == u"Hebrew") return 1255;
  if (encoding == u"Unicode" || encoding == u"UTF8") return codepage::kUtf8;
  return codepage::kAnsi;
}

QByteArray EncodeOFXLines(const QStringList& lines, const QString& encoding) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  TOFXByteSink sink(buffer, encoding);
  for (const QString& line : lines) sink.Line(line);
  sink.Finish();
  return buffer.data();
}

bool HasOnlyPlainItemBytes(std::string_view s) {
  const auto plain = [](char b) {
    const unsigned char c = static_cast<unsigned char>(b);
    return c >= 0x20 && c < 0x80 && c != '<' && c != '>' && c != '&';
  };
  const std::size_t n = s.size();
  if (n < 8) return std::all_of(s.begin(), s.end(), plain);
  // Sixteen bytes at a time, the last sixteen read again where the length is no multiple of
  // sixteen; a value of eight to fifteen bytes as its first eight and its last eight.
  using TBytes = unsigned char __attribute__((vector_size(16)));
  const auto splat = [](unsigned char c) { return TBytes{c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c}; };
  const TBytes blank = splat(0x20), last = splat(0x7F), open = splat('<'), close = splat('>'),
               ampersand = splat('&');
  const auto badOf = [&](const TBytes& v) {
    return TBytes(v < blank) | TBytes(v > last) | TBytes(v == open) | TBytes(v == close) | TBytes(v == ampersand);
  };
  TBytes bad = {};
  if (n < 16) {
    TBytes v;
    std::memcpy(&v, s.data(), 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, s.data() + n - 8, 8);
    bad = badOf(v);
  } else {
    for (std::size_t i = 0;; i += 16) {
      if (i > n - 16) i = n - 16;
      TBytes v;
      std::memcpy(&v, s.data() + i, sizeof v);
      bad |= badOf(v);
      if (i == n - 16) break;
    }
  }
  std::uint64_t halves[2];
  std::memcpy(halves, &bad, sizeof halves);
  return (halves[0] | halves[1]) == 0;
}

}  // namespace ofxwriter

using namespace ofxwriter;

TOFXByteSink::TOFXByteSink(QIODevice& device, const QString& encoding)
    : device_(device), codePage_(CodePageOf(encoding)) {
  // The buffer keeps its size for the whole document; used_ says how much of it is filled.
  buffer_.resize(kWriteChunk + 4096);
  if (codePage_ == codepage::kUtf8) Put("\xEF\xBB\xBF", 3);
}

QString TOFXLineSink::ElementLine(QStringView tag, QStringView value, bool close) {
  QString line;
  line.reserve(tag.size() * 2 + value.size() + 5);
  line.append(u'<').append(tag).append(u'>').append(value);
  if (close) line.append(u"</").append(tag).append(u'>');
  return line;
}

void TOFXLineSink::Element(QStringView tag, QStringView value, bool close) {
  Line(ElementLine(tag, value, close));
}

char* TOFXByteSink::Room(qsizetype count) {
  if (used_ + count > buffer_.size()) buffer_.resize(std::max(buffer_.size() * 2, used_ + count));
  char* at = buffer_.data() + used_;
  used_ += count;
  return at;
}

char* TOFXByteSink::Reserve(qsizetype count) {
  if (used_ + count > buffer_.size()) buffer_.resize(std::max(buffer_.size() * 2, used_ + count));
  return buffer_.data() + used_;
}

void TOFXByteSink::Commit(const char* end) {
  used_ = end - buffer_.constData();
  if (used_ >= kWriteChunk) Flush();
}

void TOFXByteSink::Put(const char* bytes, qsizetype count) { std::memcpy(Room(count), bytes, size_t(count)); }

void TOFXByteSink::Append(QStringView text) {
  // ASCII is the same in every code page written here; only other text needs converting.
  // The units are copied as they are checked; text that turns out not to be ASCII is taken
  // back and converted as a whole.
  const qsizetype at = used_;
  char* out = Room(text.size());
  const char16_t* in = text.utf16();
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (in[i] >= 0x80) {
      used_ = at;
      const QByteArray bytes =
          codePage_ == codepage::kUtf8 ? text.toUtf8() : codepage::Encode(text.toString(), codePage_);
      Put(bytes.constData(), bytes.size());
      return;
    }
    out[i] = static_cast<char>(in[i]);
  }
}

void TOFXByteSink::EndLine() {
  Put("\r\n", 2);
  if (used_ >= kWriteChunk) Flush();
}

void TOFXByteSink::Line(QStringView text) {
  Append(text);
  EndLine();
}

void TOFXByteSink::Element(QStringView tag, QStringView value, bool close) {
  // Most elements are ASCII through and through: those take their room once and are copied
  // as they are checked. Any other is taken back and written piece by piece.
  const qsizetype at = used_;
  const qsizetype size = tag.size() + value.size() + 4 + (close ? tag.size() + 3 : 0);
  char* out = Room(size);
  const auto copy = [&out](QStringView text) {
    const char16_t* in = text.utf16();
    const qsizetype n = text.size();
    char16_t any = 0;
    for (qsizetype i = 0; i < n; ++i) {
      any |= in[i];
      out[i] = static_cast<char>(in[i]);
    }
    out += n;
    return any < 0x80;
  };
  *out++ = '<';
  bool ascii = copy(tag);
  *out++ = '>';
  ascii = copy(value) && ascii;
  if (close) {
    *out++ = '<';
    *out++ = '/';
    ascii = copy(tag) && ascii;
    *out++ = '>';
  }
  *out++ = '\r';
  *out++ = '\n';
  if (ascii) {
    if (used_ >= kWriteChunk) Flush();
    return;
  }
  used_ = at;
  Put("<", 1);
  Append(tag);
  Put(">", 1);
  Append(value);
  if (close) {
    Put("</", 2);
    Append(tag);
    Put(">", 1);
  }
  EndLine();
}

void TOFXByteSink::Flush() {
  if (ok_ && used_ > 0 && device_.write(buffer_.constData(), used_) != used_) ok_ = false;
  used_ = 0;
}

bool TOFXByteSink::Finish() {
  Flush();
  return ok_;
}

QString TOFXParser::OFXDateToStr(TDateTime d, const QString& ADateFormat) {
  const QString suffix = TimeZoneSuffix();
  if (ADateFormat.isEmpty()) return FormatOFXDateTime(d, suffix);
  if (d == 0 || !IsFormattable(d)) d = NowFormattable();
  return FormatDateTime(ADateFormat, d) + suffix;
}

QString TOFXParser::OFXDateToStrShort(TDateTime d) { return OFXDateToStr(d, QStringLiteral("YYYYMMDD")); }

QString TOFXParser::CleanAccountID(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (QChar c : s)
    if (c >= u'0' && c <= u'9') out.append(c);
  return out;
}

QString TOFXParser::NormalizeASCII(const QString& s) {
  if (OFXWriterOptions().Encoding != u"Western") return s;
  return FoldToASCII(s);
}

QString TOFXParser::FoldToASCII(const QString& s) {
  bool changed = false;
  return FoldToASCII(s, changed);
}

QString TOFXParser::FoldToASCII(const QString& s, bool& changed) {
  bool plain = true;
  for (QChar c : s)
    if (c.unicode() < 0x20 || c.unicode() >= 0x80) {
      plain = false;
      break;
    }
  if (plain) return s;
  const auto foldOne = [](char16_t c) -> char16_t {
    if (c < 0x20) return u' ';
    if (c < 0x80) return c;
    return QChar::isSurrogate(c) ? u'?' : FoldToAscii(c);
  };
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size();) {
    const char16_t c = s.at(i).unicode();
    const char16_t folded = foldOne(c);
    if (folded != u'?' || c == u'?') {
      out.append(QChar(folded));
      ++i;
      continue;
    }
    // Characters without an ASCII letter of their own (another script, a ligature) are
    // transliterated run by run, so a word keeps the context its letters are read in.
    const qsizetype start = i;
    while (i < s.size() && s.at(i).unicode() >= 0x80 &&
           (QChar::isSurrogate(s.at(i).unicode()) || FoldToAscii(s.at(i).unicode()) == u'?'))
      ++i;
    changed = true;
    const QString latin = TransliterateToASCII(QStringView(s).mid(start, i - start));
    for (qsizetype k = 0; k < latin.size(); ++k) {
      const char16_t l = latin.at(k).unicode();
      // A character beyond the BMP is one unknown character, whichever half is seen.
      if (QChar::isHighSurrogate(l) && k + 1 < latin.size() && latin.at(k + 1).isLowSurrogate()) ++k;
      out.append(QChar(foldOne(l)));
    }
  }
  return out;
}

QString TOFXParser::EscapeSGMLText(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (QChar c : s) {
    if (c == u'&')
      out.append(u"&amp;");
    else if (c == u'<')
      out.append(u"&lt;");
    else if (c == u'>')
      out.append(u"&gt;");
    else
      out.append(c);
  }
  return out;
}

QString TOFXParser::GetInvestmentAction(const QString& action) {
  const QString a = UpperCase(Trim(action));
  if (a.startsWith(u"BUY")) return QStringLiteral("BUY");
  if (a.startsWith(u"SELL")) return QStringLiteral("SELL");
  return a;
}

void TOFXParser::FillAccountTypes(QStringList& items) {
  items.clear();
  items << QStringLiteral("CHECKING") << QStringLiteral("SAVINGS") << QStringLiteral("CREDITCARD")
        << QStringLiteral("CREDITLINE") << QStringLiteral("INVESTMENT");
}

void TOFXParser::AddOFXTag(QStringList& OFXLines, const QString& OFXTag, const QString& value,
                           bool CloseThisTag) {
  TOFXListSink sink(OFXLines);
  AddTag(sink, OFXTag, value, CloseThisTag);
}

void TOFXParser::TransactionItemToOFX(QStringList& OFXLines, const QString& OFXType,
                                      const QString& OFXValue) {
  TOFXListSink sink(OFXLines);
  AddItem(sink, OFXType, OFXValue);
}

namespace {

// Trim's rule (every code unit up to the blank goes) on a view.
QStringView TrimmedView(QStringView v) {
  qsizetype b = 0, e = v.size();
  while (b < e && v[b].unicode() <= u' ') ++b;
  while (e > b && v[e - 1].unicode() <= u' ') --e;
  return v.mid(b, e - b);
}

}  // namespace

void TOFXParser::AddTag(TOFXLineSink& out, const QString& tag, const QString& value, bool close) {
  const QStringView v = TrimmedView(value);
  if (v.isEmpty()) return;
  out.Element(tag, v, close || OFXWriterOptions().CloseAllTags);
}

void TOFXParser::AddItem(TOFXLineSink& out, const QString& tag, const QString& value) {
  const QStringView v = TrimmedView(value);
  bool clean = true;
  for (QChar c : v)
    if (c == u'<' || c == u'>' || c == u'&' || c.unicode() < 0x20) {
      clean = false;
      break;
    }
  if (clean) {
    if (!v.isEmpty()) out.Element(tag, v, OFXWriterOptions().CloseAllTags);
    return;
  }
  AddTag(out, tag, WrittenItemText(value), false);
}

namespace {

// A text's hash as the set keeps it: the hash of all but its last byte above, that byte
// below. References mostly count up, so texts that differ only in a last digit are placed
// side by side (see SlotOf) and the lines of a statement look at a few slots of the table
// in turn instead of one far slot each. At most 256 texts share a hash of the rest.
std::uint64_t TextHash(std::string_view text) {
  if (text.empty()) return 0;
  const unsigned char last = static_cast<unsigned char>(text.back());
  return (std::hash<std::string_view>()(text.substr(0, text.size() - 1)) << 8) | last;
}

std::size_t SlotOf(std::uint64_t hash, std::size_t mask) { return std::size_t((hash >> 8) + (hash & 15)) & mask; }

}  // namespace

TByteTextSet::TSlot TByteTextSet::SlotFor(std::string_view text, std::uint64_t hash, std::uint64_t place) {
  TSlot slot;
  if (text.size() <= kInlineText) {
    slot.Bytes[0] = static_cast<unsigned char>(text.size() + 1);
    if (!text.empty()) std::memcpy(slot.Bytes + 1, text.data(), text.size());
    return slot;
  }
  slot.Bytes[0] = kLongText;
  const std::uint64_t upper = hash >> 8;
  std::memcpy(slot.Bytes + 1, &upper, 7);
  std::memcpy(slot.Bytes + 8, &place, sizeof place);
  return slot;
}

std::string_view TByteTextSet::TextOf(const TSlot& slot) const {
  if (slot.Bytes[0] != kLongText)
    return std::string_view(reinterpret_cast<const char*>(slot.Bytes + 1), std::size_t(slot.Bytes[0] - 1));
  std::uint64_t place;
  std::memcpy(&place, slot.Bytes + 8, sizeof place);
  const char* at = bytes_.data() + place;
  std::size_t length;
  std::memcpy(&length, at, sizeof length);
  return std::string_view(at + sizeof length, length);
}

void TByteTextSet::Grow(std::size_t size) {
  std::vector<TSlot> grown(size);
  const std::size_t mask = grown.size() - 1;
  for (const TSlot& slot : slots_) {
    if (!slot.Bytes[0]) continue;
    std::size_t i = SlotOf(TextHash(TextOf(slot)), mask);
    while (grown[i].Bytes[0]) i = (i + 1) & mask;
    grown[i] = slot;
  }
  slots_ = std::move(grown);
}

void TByteTextSet::Reserve(std::size_t count) {
  std::size_t size = slots_.empty() ? 64 : slots_.size();
  while (size / 4 * 3 < count) size *= 2;
  if (size > slots_.size()) Grow(size);
}

bool TByteTextSet::Insert(std::string_view text) {
  if ((size_ + 1) * 4 > slots_.size() * 3) Grow(slots_.empty() ? 64 : slots_.size() * 2);
  const std::uint64_t hash = TextHash(text);
  const std::size_t mask = slots_.size() - 1;
  // A long text's slot is compared without its place, which only a new text is given.
  const TSlot wanted = SlotFor(text, hash, 0);
  const std::size_t compared = text.size() <= kInlineText ? sizeof wanted.Bytes : 8;
  std::size_t i = SlotOf(hash, mask);
  for (; slots_[i].Bytes[0]; i = (i + 1) & mask) {
    if (std::memcmp(slots_[i].Bytes, wanted.Bytes, compared) != 0) continue;
    if (compared == sizeof wanted.Bytes || TextOf(slots_[i]) == text) return false;
  }
  if (text.size() <= kInlineText) {
    slots_[i] = wanted;
  } else {
    const std::size_t length = text.size();
    const std::size_t place = bytes_.size();
    bytes_.resize(place + sizeof length + text.size());
    std::memcpy(bytes_.data() + place, &length, sizeof length);
    std::memcpy(bytes_.data() + place + sizeof length, text.data(), text.size());
    slots_[i] = SlotFor(text, hash, place);
  }
  ++size_;
  return true;
}
