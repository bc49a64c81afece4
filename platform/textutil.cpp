/*
 * Maps, compares, searches, edits and converts UTF-16 text. The case-ignoring routines instantiate
 * shared templates with a one-unit mapping, so the choice between AsciiUpper and UnitUpper decides
 * which letters count as equal. The internal finders take 0-based offsets and return -1 for no
 * match; Pos and PosText turn that into 1-based positions and 0. The number parsers write their
 * output argument only on success.
 */
#include "platform/textutil.h"

#include "platform/formatsettings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace {

inline char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }
inline char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }
// Units below 0x80 are settled without the Unicode tables. Surrogate halves are mapped one at a
// time, so letters outside the basic plane keep their case.
inline char16_t UnitUpper(char16_t c) { return c < 0x80 ? AsciiUpper(c) : QChar::toUpper(c); }
inline char16_t UnitLower(char16_t c) { return c < 0x80 ? AsciiLower(c) : QChar::toLower(c); }

template <char16_t (*F)(char16_t)>
QString MapUnits(const QString& s) {
  // Most texts handed in are already in the wanted case; they are handed back shared rather
  // than copied. A null text still comes back as an empty one, as a mapped copy does.
  const char16_t* src = reinterpret_cast<const char16_t*>(s.constData());
  const qsizetype n = s.size();
  qsizetype first = 0;
  while (first < n && F(src[first]) == src[first]) ++first;
  if (first == n && !s.isNull()) return s;
  // out shares the buffer of s until the non-const data() call detaches it, so s stays untouched.
  // The units before first already have the wanted case and are skipped: for "ABc" mapped to upper
  // case, work starts at index 2.
  QString out = s;
  char16_t* d = reinterpret_cast<char16_t*>(out.data());
  for (qsizetype i = first; i < out.size(); ++i) d[i] = F(d[i]);
  return out;
}

template <char16_t (*F)(char16_t)>
int CompareUnits(const QString& a, const QString& b) {
  // Order goes by the numeric value of the mapped units, not by a language's collation. When the
  // common part is equal the shorter text comes first, so "ab" against "ABC" gives -1.
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t x = F(a.at(i).unicode()), y = F(b.at(i).unicode());
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Find with an explicit unit mapping; from is 0-based. The pattern is mapped once, and
// each place is tried on its first unit before the rest, since the recognisers search
// short texts for dozens of patterns that are mostly absent.
template <char16_t (*F)(char16_t)>
qsizetype FindUnits(const QString& s, const QString& sub, qsizetype from) {
  const qsizetype n = s.size(), m = sub.size();
  // Refusing an empty pattern also keeps the read of pattern[0] below valid.
  if (m == 0 || from < 0 || from + m > n) return -1;
  // Patterns of up to 64 units are mapped on the stack; a longer one goes to heapPattern, which
  // has to live as long as pattern points into it.
  constexpr qsizetype kStackPattern = 64;
  char16_t stackPattern[kStackPattern];
  std::u16string heapPattern;
  char16_t* pattern = stackPattern;
  if (m > kStackPattern) {
    heapPattern.resize(size_t(m));
    pattern = heapPattern.data();
  }
  const char16_t* sp = reinterpret_cast<const char16_t*>(sub.constData());
  for (qsizetype j = 0; j < m; ++j) pattern[j] = F(sp[j]);
  const char16_t* text = reinterpret_cast<const char16_t*>(s.constData());
  const char16_t head = pattern[0];
  for (qsizetype i = from; i + m <= n; ++i) {
    if (F(text[i]) != head) continue;
    qsizetype j = 1;
    while (j < m && F(text[i + j]) == pattern[j]) ++j;
    if (j == m) return i;
  }
  return -1;
}

// The exact search; the texts are short, where a first-unit scan beats a general one.
qsizetype FindSame(const QString& s, const QString& sub, qsizetype from) {
  const qsizetype n = s.size(), m = sub.size();
  // The view's own find would report an empty pattern at from, so it is turned away here to agree
  // with FindUnits.
  if (m == 0 || from < 0 || from + m > n) return -1;
  const std::u16string_view text(reinterpret_cast<const char16_t*>(s.constData()), size_t(n));
  const std::u16string_view pattern(reinterpret_cast<const char16_t*>(sub.constData()), size_t(m));
  const size_t at = text.find(pattern, size_t(from));
  return at == std::u16string_view::npos ? -1 : qsizetype(at);
}

// The ASCII text of s when every unit is ASCII, for from_chars.
bool ToAscii(const QString& s, std::string& out) {
  out.clear();
  out.reserve(size_t(s.size()));
  for (QChar c : s) {
    // On failure out keeps the units copied so far, so the result must be checked before out is
    // used.
    if (c.unicode() > 0x7F) return false;
    out.push_back(char(c.unicode()));
  }
  return true;
}

// Digits of a Val-style integer: sign, then decimal or hex after "$", "0x", "0X".
template <typename T>
bool ParseInt(const QString& text, T& value) {
  std::string s;
  if (!ToAscii(text, s)) return false;
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  // The sign is taken before the base prefix, so "-$10" reads as -16.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Nothing but blanks, a sign or a prefix was given, as in "-" or "$".
  if (i >= s.size()) return false;
  using U = std::make_unsigned_t<T>;
  // Parsing into the unsigned type leaves room for the magnitude of the lowest negative value, and
  // makes from_chars refuse a second minus sign, as in "--5".
  U magnitude = 0;
  const char* first = s.data() + i;
  const char* last = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(first, last, magnitude, base);
  if (ec != std::errc() || ptr != last) return false;
  // For int the limit is 2147483647, or 2147483648 after a minus, so "-2147483648" is accepted and
  // "2147483648" is not. Values too big even for U were already refused through ec.
  const U limit = negative ? U(std::numeric_limits<T>::max()) + 1 : U(std::numeric_limits<T>::max());
  if (base == 10 && magnitude > limit) return false;
  // Hexadecimal forms may spell the full unsigned range ($FFFFFFFF is -1), as the run time allows.
  value = negative ? T(U(0) - magnitude) : T(magnitude);
  return true;
}

}  // namespace

QString UpperCase(const QString& s) { return MapUnits<AsciiUpper>(s); }
QString LowerCase(const QString& s) { return MapUnits<AsciiLower>(s); }
// Unlike UpperCase, this also maps letters beyond ASCII: "é" becomes "É" here and stays as it is
// there.
QString AnsiUpperCase(const QString& s) { return MapUnits<UnitUpper>(s); }
QString AnsiLowerCase(const QString& s) { return MapUnits<UnitLower>(s); }
// The mapping never changes a length, so texts of different sizes cannot be equal and the scan is
// skipped.
bool SameText(const QString& a, const QString& b) { return a.size() == b.size() && CompareUnits<AsciiUpper>(a, b) == 0; }
int CompareText(const QString& a, const QString& b) { return CompareUnits<AsciiUpper>(a, b); }
bool AnsiSameText(const QString& a, const QString& b) {
  return a.size() == b.size() && CompareUnits<UnitUpper>(a, b) == 0;
}
int AnsiCompareText(const QString& a, const QString& b) { return CompareUnits<UnitUpper>(a, b); }

int Pos(const QString& sub, const QString& s, int offset) {
  if (offset < 1) return 0;
  const qsizetype at = FindSame(s, sub, offset - 1);
  return at < 0 ? 0 : int(at + 1);
}

int PosText(const QString& sub, const QString& s, int offset) {
  if (offset < 1) return 0;
  const qsizetype at = FindUnits<UnitUpper>(s, sub, offset - 1);
  return at < 0 ? 0 : int(at + 1);
}

// An index below 1 moves to 1 without shortening count, so Copy("abc", -1, 2) gives "ab".
QString Copy(const QString& s, int index, int count) {
  if (index < 1) index = 1;
  if (count <= 0 || index > s.size()) return {};
  return s.mid(index - 1, count);
}

// Unlike Copy, an index below 1 is not clamped here: nothing is removed.
void Delete(QString& s, int index, int count) {
  if (index < 1 || index > s.size() || count <= 0) return;
  s.remove(index - 1, count);
}

// The index is clamped at both ends, so a far too large one appends and one below 1 prepends.
void Insert(const QString& sub, QString& s, int index) {
  if (index < 1) index = 1;
  if (index > s.size() + 1) index = int(s.size()) + 1;
  s.insert(index - 1, sub);
}

QString Trim(const QString& s) {
  // The second loop stops at b, so a text of blanks alone leaves an empty range instead of a
  // negative one.
  qsizetype b = 0, e = s.size();
  while (b < e && s.at(b).unicode() <= u' ') ++b;
  while (e > b && s.at(e - 1).unicode() <= u' ') --e;
  return s.mid(b, e - b);
}

QString TrimLeft(const QString& s) {
  qsizetype b = 0;
  while (b < s.size() && s.at(b).unicode() <= u' ') ++b;
  return s.mid(b);
}

QString TrimRight(const QString& s) {
  qsizetype e = s.size();
  while (e > 0 && s.at(e - 1).unicode() <= u' ') --e;
  return s.left(e);
}

QString StringReplace(const QString& s, const QString& oldPattern, const QString& newPattern, unsigned flags) {
  if (oldPattern.isEmpty()) return s;
  const bool ignoreCase = flags & rfIgnoreCase;
  QString out;
  qsizetype from = 0;
  for (;;) {
    const qsizetype at =
        ignoreCase ? FindUnits<UnitUpper>(s, oldPattern, from) : FindSame(s, oldPattern, from);
    if (at < 0) break;
    out.append(QStringView(s).mid(from, at - from));
    out.append(newPattern);
    // The search resumes behind the match in s and never looks at inserted text, so replacing "a"
    // with "aa" everywhere still ends.
    from = at + oldPattern.size();
    if (!(flags & rfReplaceAll)) break;
  }
  // from moves only after a match, and then by at least one unit, so 0 means that nothing was
  // replaced.
  if (from == 0) return s;
  out.append(QStringView(s).mid(from));
  return out;
}

// An empty sub counts as a start of every text, and EndsText treats it likewise, whereas
// ContainsText returns false for it.
bool StartsText(const QString& sub, const QString& s) {
  return sub.size() <= s.size() && CompareUnits<UnitUpper>(s.left(sub.size()), sub) == 0;
}
bool EndsText(const QString& sub, const QString& s) {
  return sub.size() <= s.size() && CompareUnits<UnitUpper>(s.right(sub.size()), sub) == 0;
}
bool ContainsText(const QString& s, const QString& sub) { return FindUnits<UnitUpper>(s, sub, 0) >= 0; }

bool TryStrToInt(const QString& s, int& value) { return ParseInt<int>(s, value); }
bool TryStrToInt64(const QString& s, std::int64_t& value) { return ParseInt<std::int64_t>(s, value); }
// A def that is itself a possible value cannot be told from a parsed one; use TryStrToInt where
// the difference matters.
int StrToIntDef(const QString& s, int def) {
  int v = 0;
  return TryStrToInt(s, v) ? v : def;
}
std::int64_t StrToInt64Def(const QString& s, std::int64_t def) {
  std::int64_t v = 0;
  return TryStrToInt64(s, v) ? v : def;
}

bool TryStrToFloat(const QString& text, double& value, QChar decimalSeparator) {
  // Trimmed as Trim trims: every unit up to the blank.
  qsizetype begin = 0, end = text.size();
  while (begin < end && text.at(begin).unicode() <= u' ') ++begin;
  while (end > begin && text.at(end - 1).unicode() <= u' ') --end;
  const QStringView t = QStringView(text).mid(begin, end - begin);
  if (t.isEmpty()) return false;
  // The number as from_chars reads it; amounts fit the buffer on the stack.
  constexpr qsizetype kShort = 64;  // units
  // Each input unit writes at most one character, so a buffer of t.size() is enough. With "," as
  // separator, "-1,5E+3" is rewritten to "-1.5e3" and reads as -1500.
  char shortBuffer[kShort];
  std::string longBuffer;
  if (t.size() > kShort) longBuffer.resize(size_t(t.size()));
  char* const s = t.size() > kShort ? longBuffer.data() : shortBuffer;
  qsizetype n = 0;
  bool seenSeparator = false, seenDigit = false, seenExponent = false;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    if (c >= u'0' && c <= u'9') {
      s[n++] = char(c);
      seenDigit = true;
    } else if (c == decimalSeparator.unicode() && !seenSeparator && !seenExponent) {
      // from_chars accepts only a point, whatever separator the caller uses. A repeated separator,
      // or one after the exponent letter, reaches the last branch and fails.
      s[n++] = '.';
      seenSeparator = true;
    } else if ((c == u'+' || c == u'-') && (i == 0 || (n > 0 && s[n - 1] == 'e'))) {
      // A plus is dropped because from_chars refuses one in front of the number.
      if (c == u'-') s[n++] = '-';
    } else if ((c == u'e' || c == u'E') && seenDigit && !seenExponent) {
      s[n++] = 'e';
      seenExponent = true;
    } else {
      return false;
    }
  }
  // seenDigit is tested first because it guarantees that n is above 0 for the reads of s[n - 1].
  if (!seenDigit || s[n - 1] == 'e' || s[n - 1] == '-') return false;
  double v = 0;
  auto [ptr, ec] = std::from_chars(s, s + n, v, std::chars_format::general);
  // A magnitude beyond the range of double, such as "1e999", is reported through ec and fails
  // here.
  if (ec != std::errc() || ptr != s + n || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool TryStrToFloat(const QString& s, double& value) {
  return TryStrToFloat(s, value, FormatSettings().DecimalSeparator);
}

double StrToFloatDef(const QString& s, double def, QChar decimalSeparator) {
  double v = 0;
  return TryStrToFloat(s, v, decimalSeparator) ? v : def;
}

QString FloatToStrShortest(double v, QChar decimalSeparator) {
  if (!std::isfinite(v)) return std::isnan(v) ? QStringLiteral("NAN") : (v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
  // The shortest form of a double needs at most 24 characters, so the buffer cannot run out.
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  QString out = QString::fromLatin1(buf, ptr - buf);
  out.replace(u'e', u'E');
  if (decimalSeparator != u'.') out.replace(u'.', decimalSeparator);
  return out;
}

QString FloatToStr(double v) {
  if (!std::isfinite(v)) return FloatToStrShortest(v);
  // This also catches negative zero, which would otherwise print with a minus.
  if (v == 0) return QStringLiteral("0");
  // 15 significant digits; fixed notation when the exponent is from -5 to 14, else
  // scientific with at least two exponent digits ("1E15", "1.5E-7").
  char buf[64];
  // One digit before the point and 14 after it make the 15 significant ones. The exponent is read
  // from this text rather than computed from v, because rounding can carry into the next power of
  // ten.
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  std::string sci(buf, ptr);
  const size_t e = sci.find('e');
  std::string mantissa = sci.substr(0, e);
  const int exponent = std::stoi(sci.substr(e + 1));
  const bool negative = mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  // digits holds the significant digits without point or trailing zeros; its first digit has the
  // weight 10^exponent.
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits.push_back(c);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const QChar dec = FormatSettings().DecimalSeparator;
  QString out;
  if (negative) out.append(u'-');
  if (exponent >= -5 && exponent < 15) {
    if (exponent < 0) {
      out.append(u'0');
      out.append(dec);
      // 0.00125 has exponent -3 and digits "125", so two zeros follow the separator before them.
      out.append(QString(-exponent - 1, u'0'));
      out.append(QString::fromLatin1(digits.c_str()));
    } else {
      // 12.5 has exponent 1 and digits "125", giving "12" and then "5" behind the separator. 1500
      // has exponent 3 and digits "15", so the integer part is padded to "1500".
      const size_t intDigits = size_t(exponent) + 1;
      std::string ip = digits.substr(0, std::min(intDigits, digits.size()));
      while (ip.size() < intDigits) ip.push_back('0');
      out.append(QString::fromLatin1(ip.c_str()));
      if (digits.size() > intDigits) {
        out.append(dec);
        out.append(QString::fromLatin1(digits.c_str() + intDigits));
      }
    }
  } else {
    out.append(QChar(char16_t(digits[0])));
    if (digits.size() > 1) {
      out.append(dec);
      out.append(QString::fromLatin1(digits.c_str() + 1));
    }
    out.append(u'E');
    if (exponent < 0) out.append(u'-');
    const int ae = std::abs(exponent);
    // Only exponents from -6 to -9 need the pad, since positive ones start at 15 here: 0.000001
    // prints as "1E-06".
    if (ae < 10) out.append(u'0');
    out.append(QString::fromLatin1(std::to_string(ae).c_str()));
  }
  return out;
}

QString IntToStr(std::int64_t v) {
  // The longest value, the lowest 64-bit integer, takes 20 characters.
  char buf[32];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return QString::fromLatin1(buf, ptr - buf);
}

// "a,,b" gives three fields, and an empty text gives one empty field rather than none.
QStringList SplitString(const QString& s, QChar separator) { return s.split(separator, Qt::KeepEmptyParts); }
