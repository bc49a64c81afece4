#include "statement/loading/statementtext.h"

#include "platform/codepage.h"
#include "platform/textutil.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace {

bool StartsWith(const QByteArray& b, std::initializer_list<unsigned char> mark) {
  if (b.size() < qsizetype(mark.size())) return false;
  qsizetype i = 0;
  for (unsigned char c : mark) {
    if (static_cast<unsigned char>(b[i++]) != c) return false;
  }
  return true;
}

QString FromUtf16LE(const char* data, qsizetype size) {
  QString s(size / 2, Qt::Uninitialized);
  for (qsizetype i = 0; i + 1 < size; i += 2) {
    s[i / 2] =
        QChar(char16_t(static_cast<unsigned char>(data[i]) | (static_cast<unsigned char>(data[i + 1]) << 8)));
  }
  return s;
}

QString FromUtf16BE(const char* data, qsizetype size) {
  QString s(size / 2, Qt::Uninitialized);
  for (qsizetype i = 0; i + 1 < size; i += 2) {
    s[i / 2] =
        QChar(char16_t((static_cast<unsigned char>(data[i]) << 8) | static_cast<unsigned char>(data[i + 1])));
  }
  return s;
}

bool IsValidUtf8WithNonAscii(const QByteArray& b) {
  bool nonAscii = false;
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData());
  const qsizetype n = b.size();
  for (qsizetype i = 0; i < n;) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra;
    char32_t min;
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      min = 0x10000;
    } else {
      return false;
    }
    if (i + extra >= n) return false;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const unsigned char d = p[i + k];
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    nonAscii = true;
    i += extra + 1;
  }
  return nonAscii;
}

// A text of 16-bit little-endian units has NULs in most high bytes and few in the low.
// Shift-JIS (code page 932) throughout, with its Japanese text in words: every lead byte
// has its trail byte, and most double-byte characters stand beside another one. A Western
// text whose accented letter happens to make a lead and trail pair has such pairs alone,
// between plain letters, so it keeps its code page.
bool LooksLikeShiftJis(const QByteArray& b) {
  qsizetype pairs = 0, inRuns = 0;
  qsizetype run = 0;  // double-byte characters in a row so far
  auto endRun = [&] {
    if (run >= 2) inRuns += run;
    run = 0;
  };
  for (qsizetype i = 0; i < b.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    if (c < 0x80) {
      endRun();
      continue;
    }
    if (c >= 0xA1 && c <= 0xDF) {  // half-width katakana, one byte each
      ++run;
      continue;
    }
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (!lead || i + 1 >= b.size()) return false;
    const unsigned char t = static_cast<unsigned char>(b[i + 1]);
    if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
    ++i;
    ++pairs;
    ++run;
  }
  endRun();
  return pairs > 0 && inRuns * 3 >= (pairs * 2);
}

// Cyrillic text in Windows-1251: its letters are the bytes 0xC0 to 0xFF (and Ё, ё, the
// Ukrainian Є, І, Ї and their small forms below them), and its words are runs of them. The
// Western page has its accented letters there too, but a Western word holds one or two
// among plain letters ("Gebühr", "ação"): most of the letters stand in runs of three or more
// only in a Cyrillic text.
bool LooksLikeCp1251(const QByteArray& b) {
  constexpr qsizetype kMinRunLetters = 3;
  auto cyrillic = [](unsigned char c) {
    return c >= 0xC0 || c == 0xA8 || c == 0xB8 || c == 0xAA || c == 0xBA || c == 0xAF || c == 0xBF ||
           c == 0xB2 || c == 0xB3 || c == 0xA5 || c == 0xB4;
  };
  qsizetype letters = 0, inRuns = 0, runs = 0, run = 0, other = 0;
  auto endRun = [&] {
    if (run >= kMinRunLetters) {
      inRuns += run;
      ++runs;
    }
    run = 0;
  };
  for (const char ch : b) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      endRun();
      continue;
    }
    if (!cyrillic(c)) {
      // Quotes, dashes and the no-break space of the page stand between words.
      ++other;
      endRun();
      continue;
    }
    ++letters;
    ++run;
  }
  endRun();
  return runs >= 2 && inRuns * 2 > letters && other * 4 < letters;
}

// Central European text in Windows-1250 (Polish, Czech, Slovak ...): the bytes of ą, ł, ż,
// Ą, Ł, Ż, Ź, ľ, Ľ, ť and Ť are signs in the Western page (¹ ³ ¿ ¥ £ ¯ ¼ ¾ and two undefined
// bytes), which a Western text puts beside digits or blanks ("£12.50", "¿Qué", "³") and a
// 1250 text inside its words ("Wodoci¹gi", "£ódŸ", "¯abka"). The page is taken when such
// bytes stand inside words and more of them do than elsewhere.
bool LooksLikeCp1250(const QByteArray& b) {
  auto sign1252 = [](unsigned char c) {
    return c == 0xB9 || c == 0xB3 || c == 0xBF || c == 0xA5 || c == 0xA3 || c == 0xAF || c == 0xBC ||
           c == 0xBE || c == 0x8D || c == 0x8F || c == 0x9D;
  };
  auto letter = [](unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; };
  auto lowerOrAccented = [](unsigned char c) { return (c >= 'a' && c <= 'z') || c >= 0xDF; };
  auto wordByte = [&](unsigned char c) { return letter(c) || c >= 0xC0 || sign1252(c); };
  auto at = [&](qsizetype i) { return static_cast<unsigned char>(i >= 0 && i < b.size() ? b[i] : ' '); };
  qsizetype inWords = 0, elsewhere = 0;
  for (qsizetype i = 0; i < b.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    if (c < 0x80 || !sign1252(c)) continue;
    // Inside a word, at the end of one of two letters or more ("był", not "m³"), or at the
    // start of one before a small letter ("¯abka", not "¿Qué").
    const bool inside = (wordByte(at(i - 1)) && wordByte(at(i + 1))) ||
                        (wordByte(at(i - 1)) && wordByte(at(i - 2))) ||
                        (!wordByte(at(i - 1)) && lowerOrAccented(at(i + 1)));
    (inside ? inWords : elsewhere)++;
  }
  return inWords > 0 && inWords > elsewhere;
}

bool LooksLikeUtf16LE(const QByteArray& b) {
  const qsizetype n = std::min<qsizetype>(b.size() & ~qsizetype(1), 4096);
  if (n < 4) return false;
  qsizetype oddNul = 0, evenNul = 0;
  for (qsizetype i = 0; i < n; i += 2) {
    if (b[i] == 0) ++evenNul;
    if (b[i + 1] == 0) ++oddNul;
  }
  const qsizetype units = n / 2;
  return oddNul * 10 >= units * 6 && evenNul * 10 < units;
}

// The same for big-endian units: NULs in most low bytes.
bool LooksLikeUtf16BE(const QByteArray& b) {
  const qsizetype n = std::min<qsizetype>(b.size() & ~qsizetype(1), 4096);
  if (n < 4) return false;
  qsizetype oddNul = 0, evenNul = 0;
  for (qsizetype i = 0; i < n; i += 2) {
    if (b[i] == 0) ++evenNul;
    if (b[i + 1] == 0) ++oddNul;
  }
  const qsizetype units = n / 2;
  return evenNul * 10 >= units * 6 && oddNul * 10 < units;
}

}  // namespace

// Plain ASCII reads the same in UTF-8 and every Western code page.
// Whether the n bytes at p are ASCII without NUL; odd counts the control units among them
// that IsText counts against a text. Eight bytes are tested at a time: most are printable.
static bool ScanAscii(const char* p, qsizetype n, qsizetype& odd) {
  odd = 0;
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  qsizetype i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x;
    std::memcpy(&x, p + i, 8);
    if (x & kHigh) return false;
    // With every byte below 0x80: some byte below 0x20, or some byte equal to 0x7F.
    const std::uint64_t control = (x - 0x20 * kOnes) & ~x & kHigh;
    const std::uint64_t del = ((x ^ (0x7F * kOnes)) - kOnes) & ~(x ^ (0x7F * kOnes)) & kHigh;
    if (!control && !del) continue;
    for (int k = 0; k < 8; ++k) {
      const unsigned char u = static_cast<unsigned char>(p[i + k]);
      if (u == 0) return false;
      if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != 0x0B && u != 0x0C && u != 0x1A) || u == 0x7F)
        ++odd;
    }
  }
  for (; i < n; ++i) {
    const unsigned char u = static_cast<unsigned char>(p[i]);
    if (u >= 0x80 || u == 0) return false;
    if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != 0x0B && u != 0x0C && u != 0x1A) || u == 0x7F)
      ++odd;
  }
  return true;
}

static bool ScanAscii(const QByteArray& b, qsizetype& odd) { return ScanAscii(b.constData(), b.size(), odd); }

static bool IsAscii(const QByteArray& b) {
  qsizetype odd = 0;
  return ScanAscii(b, odd);
}

// SplitLines of the n bytes at p read as Latin-1, appended to lines, for bytes that may be
// followed by more: unless atEnd, the text after the last line end is left, and so is a CR
// at the very end, which the next byte may make a CR LF. Line ends are searched for from
// searchFrom (the bytes before it hold none). Returns the bytes used.
static qsizetype SplitAsciiLines(const char* p, qsizetype n, qsizetype searchFrom, bool atEnd, QStringList& lines) {
  qsizetype start = 0;
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  // Whether some byte of x is a line end; the bytes are ASCII, so none has its high bit set.
  auto holdsLineEnd = [&](std::uint64_t x) {
    const std::uint64_t lf = x ^ (0x0A * kOnes), cr = x ^ (0x0D * kOnes);
    return (((lf - kOnes) & ~lf) | ((cr - kOnes) & ~cr)) & kHigh;
  };
  for (qsizetype i = std::max<qsizetype>(searchFrom, 0); i < n; ++i) {
    // Lines are tens of bytes: eight at a time up to the next line end.
    for (std::uint64_t x; i + 8 <= n && (std::memcpy(&x, p + i, 8), !holdsLineEnd(x));) i += 8;
    if (i >= n) break;
    const char c = p[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 == n && !atEnd) break;
      lines.append(QString::fromLatin1(p + start, i - start));
      if (c == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (!atEnd) return start;
  if (start < n) lines.append(QString::fromLatin1(p + start, n - start));
  return n;
}

TStatementText::TAsciiRead TStatementText::ReadAsciiLines(QIODevice& file, QStringList& lines, qsizetype pieceSize) {
  lines.clear();
  pieceSize = std::max<qsizetype>(pieceSize, 1);
  const qint64 size = file.size();  // a guess for the list's size; the reading goes to the end
  QByteArray buffer;                // the bytes read and not yet cut into lines
  // A file smaller than a piece is read in pieces of its size and one byte more, the last
  // read finding its end: a block of a whole piece would be a mapping of its own for a few
  // bytes. Should the file fill such a piece (it grew), the pieces are whole again.
  qsizetype piece = pieceSize;
  if (!file.isSequential() && size >= 0 && size < pieceSize) piece = qsizetype(size) + 1;
  // Room for a piece and what a piece leaves, so the block is made once: a large block given
  // back and asked for again each piece comes back as fresh pages to be cleared.
  buffer.reserve(2 * piece);
  qsizetype searchFrom = 0;
  qint64 total = 0;
  qsizetype odd = 0;
  bool reserved = false;
  for (;;) {
    const qsizetype kept = buffer.size();
    buffer.resize(kept + piece);
    const qint64 got = file.read(buffer.data() + kept, piece);
    if (got < 0) {
      lines.clear();
      return TAsciiRead::ReadError;
    }
    buffer.resize(kept + qsizetype(got));
    if (got == piece) piece = pieceSize;
    total += got;
    // A file that grows while it is read is held to the same limit.
    if (total > kMaxFileSize) {
      lines.clear();
      return TAsciiRead::TooBig;
    }
    qsizetype pieceOdd = 0;
    if (!ScanAscii(buffer.constData() + kept, qsizetype(got), pieceOdd)) {
      lines.clear();
      return TAsciiRead::NotAscii;
    }
    odd += pieceOdd;
    const bool atEnd = got == 0;
    const qsizetype used = SplitAsciiLines(buffer.constData(), buffer.size(), searchFrom, atEnd, lines);
    // The first lines tell how long the others are: the list is made once at its size. At
    // most one entry per kMinReservedLine bytes is reserved, less than the bytes would take,
    // so a file that starts with many empty lines costs no more than before.
    if (!reserved && lines.size() > 0 && used > 0 && size > used) {
      reserved = true;
      constexpr qint64 kMinReservedLine = 32;  // bytes
      const qint64 expected = size / used * lines.size() + size % used * lines.size() / used;
      lines.reserve(qsizetype(std::min<qint64>(expected + expected / 16 + 16, size / kMinReservedLine)));
    }
    if (atEnd) break;
    // Moved down in place: the block keeps its room for the next piece.
    const qsizetype left = buffer.size() - used;
    std::memmove(buffer.data(), buffer.constData() + used, std::size_t(left));
    buffer.resize(left);
    // What is left holds no line end but perhaps a final CR.
    searchFrom = std::max<qsizetype>(buffer.size() - 1, 0);
  }
  // The one per cent of control characters IsText allows.
  if (odd * 100 > total) {
    lines.clear();
    return TAsciiRead::NotText;
  }
  return TAsciiRead::Lines;
}

namespace {

// Characters up to ' ' are trimmed, as the markup reader trims its lines.
template <typename Char>
void TrimRange(const Char* p, qsizetype& begin, qsizetype& end) {
  while (begin < end && static_cast<char16_t>(p[begin]) <= u' ') ++begin;
  while (end > begin && static_cast<char16_t>(p[end - 1]) <= u' ') --end;
}

template <typename Char>
qsizetype FindIn(const Char* p, qsizetype from, qsizetype end, const char* what) {
  const qsizetype n = qsizetype(std::strlen(what));
  for (qsizetype i = from; i + n <= end; ++i) {
    qsizetype k = 0;
    while (k < n && static_cast<char16_t>(p[i + k]) == static_cast<unsigned char>(what[k])) ++k;
    if (k == n) return i;
  }
  return -1;
}

QString Text(const char* p, qsizetype n) { return QString::fromLatin1(p, n); }
QString Text(const char16_t* p, qsizetype n) { return QString(reinterpret_cast<const QChar*>(p), n); }
void Append(QString& s, const char* p, qsizetype n) { s.append(QLatin1String(p, n)); }
void Append(QString& s, const char16_t* p, qsizetype n) { s.append(reinterpret_cast<const QChar*>(p), n); }

// ReadMarkupPieces of the characters p[0, n): Latin-1 bytes or UTF-16 code units.
template <typename Char>
QStringList MarkupPieces(const Char* p, qsizetype n) {
  QStringList out;
  QString piece;
  // Appends p[b, e) to the pieces; a full piece ends just before the next "<".
  const auto feed = [&](qsizetype b, qsizetype e) {
    while (b < e) {
      if (piece.size() < TStatementText::kMarkupPiece) {
        if (piece.isEmpty()) piece.reserve(TStatementText::kMarkupPiece + 256);
        const qsizetype take = std::min(e - b, TStatementText::kMarkupPiece - piece.size());
        Append(piece, p + b, take);
        b += take;
        continue;
      }
      qsizetype lt = b;
      while (lt < e && p[lt] != Char('<')) ++lt;
      Append(piece, p + b, lt - b);
      b = lt;
      if (lt < e) {
        out.append(piece);
        piece = QString();
      }
    }
  };
  bool body = false;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= n; ++i) {
    if (i < n && p[i] != Char('\r') && p[i] != Char('\n')) continue;
    if (i == n && start >= n) break;
    qsizetype b = start, e = i;
    if (i < n) {
      if (p[i] == Char('\r') && i + 1 < n && p[i + 1] == Char('\n')) ++i;
      start = i + 1;
    }
    if (body) {
      TrimRange(p, b, e);
      feed(b, e);
      continue;
    }
    qsizetype at = FindIn(p, b, e, "<OFX");
    if (at < 0) at = FindIn(p, b, e, "<OFC");
    if (at < 0) {
      out.append(Text(p + b, e - b));
      continue;
    }
    // The body's first tag ends the line; what follows it is the body.
    qsizetype cut = at + 4;
    while (cut < e && p[cut] != Char('>')) ++cut;
    cut = cut < e ? cut + 1 : at + 4;
    out.append(Text(p + b, cut - b));
    body = true;
    qsizetype rb = cut, re = e;
    TrimRange(p, rb, re);
    feed(rb, re);
  }
  if (!piece.isEmpty()) out.append(piece);
  return out;
}

}  // namespace

QStringList TStatementText::SplitMarkupPieces(const QString& text) {
  return MarkupPieces(reinterpret_cast<const char16_t*>(text.constData()), text.size());
}

QString TStatementText::DecodeAuto(const QByteArray& bytes) {
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF}))
    return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
  // UTF-32 first: its little-endian mark begins with the UTF-16 one.
  if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return QStringDecoder(QStringConverter::Utf32LE)(bytes.mid(4));
  if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return QStringDecoder(QStringConverter::Utf32BE)(bytes.mid(4));
  if (StartsWith(bytes, {0xFF, 0xFE})) return FromUtf16LE(bytes.constData() + 2, bytes.size() - 2);
  if (StartsWith(bytes, {0xFE, 0xFF})) return FromUtf16BE(bytes.constData() + 2, bytes.size() - 2);
  if (IsAscii(bytes)) return QString::fromLatin1(bytes);
  if (IsValidUtf8WithNonAscii(bytes)) return QString::fromUtf8(bytes);
  if (LooksLikeUtf16LE(bytes)) return FromUtf16LE(bytes.constData(), bytes.size());
  if (LooksLikeUtf16BE(bytes)) return FromUtf16BE(bytes.constData(), bytes.size());
  if (LooksLikeCp1251(bytes)) return codepage::Decode(bytes, 1251);
  if (LooksLikeShiftJis(bytes)) return codepage::Decode(bytes, 932);
  if (LooksLikeCp1250(bytes)) return codepage::Decode(bytes, 1250);
  return codepage::Decode(bytes, codepage::kAnsi);
}

QString TStatementText::Decode(const QByteArray& bytes, const QString& encodingChoice) {
  const QString choice = UpperCase(encodingChoice);
  auto pageWithoutUtf8Mark = [&](int page) {
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF}))
      return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    return codepage::Decode(bytes, page);
  };
  if (choice.contains(u"[AUTO]")) return DecodeAuto(bytes);
  if (choice.contains(u"UTF8")) {
    const qsizetype skip = StartsWith(bytes, {0xEF, 0xBB, 0xBF}) ? 3 : 0;
    return QString::fromUtf8(bytes.constData() + skip, bytes.size() - skip);
  }
  if (choice.contains(u"WEST")) return pageWithoutUtf8Mark(codepage::kAnsi);
  if (choice.contains(u"UNICODE")) {
    const qsizetype skip = StartsWith(bytes, {0xFF, 0xFE}) ? 2 : 0;
    return FromUtf16LE(bytes.constData() + skip, bytes.size() - skip);
  }
  if (choice.contains(u"HEBREW")) return pageWithoutUtf8Mark(1255);
  if (choice.contains(u"JAPAN")) return pageWithoutUtf8Mark(932);
  if (choice.contains(u"POL")) return pageWithoutUtf8Mark(1250);
  return DecodeAuto(bytes);
}

QStringList TStatementText::SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  const char16_t* u = reinterpret_cast<const char16_t*>(text.constData());
  for (qsizetype i = 0; i < n; ++i) {
    // Almost every unit lies above both line ends: one comparison passes it.
    if (u[i] > u'\r' || (u[i] != u'\r' && u[i] != u'\n')) continue;
    lines.append(text.mid(start, i - start));
    if (u[i] == u'\r' && i + 1 < n && u[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.append(text.mid(start));
  return lines;
}

bool TStatementText::IsText(const QString& text) {
  // Real statements carry a stray control character now and then (the readers blank them);
  // random bytes hold one in about every eight characters.
  constexpr qsizetype kMaxOddPerCent = 1;
  qsizetype odd = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == 0) return false;
    if (u < 0x20) {
      if (u != u'\t' && u != u'\n' && u != u'\r' && u != 0x0B && u != 0x0C && u != 0x1A) ++odd;
    } else if ((u >= 0x7F && u <= 0x9F) || u == 0xFFFD) {
      ++odd;
    }
  }
  return odd * 100 <= text.size() * kMaxOddPerCent;
}

bool TStatementText::ReadLines(const QString& fileName, const QString& encodingChoice, QStringList& lines,
                               TReadFailure* failure) {
  return ReadText(fileName, encodingChoice, lines, failure, false);
}

bool TStatementText::ReadMarkupPieces(const QString& fileName, QStringList& pieces, TReadFailure* failure) {
  return ReadText(fileName, QStringLiteral("[auto]"), pieces, failure, true);
}

bool TStatementText::ReadText(const QString& fileName, const QString& encodingChoice, QStringList& lines,
                              TReadFailure* failure, bool markupPieces) {
  lines.clear();
  auto fail = [&](TReadFailure why) {
    if (failure) *failure = why;
    return false;
  };
  if (failure) *failure = TReadFailure::None;
  const QFileInfo info(fileName);
  if (!info.exists()) return fail(TReadFailure::NotFound);
  // Opening a pipe would wait for a writer that may never come.
  if (!info.isFile()) return fail(TReadFailure::NotRegular);
  if (info.size() > kMaxFileSize) return fail(TReadFailure::TooBig);
  QFile file(fileName);
  // Unbuffered: the reading below asks for large pieces, which need no copy through a buffer.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return fail(TReadFailure::CannotOpen);
  if (file.size() > kMaxFileSize) return fail(TReadFailure::TooBig);
  // Plain ASCII reads the same in UTF-8 and every code page the choices name: its lines are
  // made from the bytes piece by piece, so the file's bytes are never held beside its lines.
  // A file that turns out not to be ASCII is read again whole.
  if (!markupPieces && !UpperCase(encodingChoice).contains(u"UNICODE")) {
    switch (ReadAsciiLines(file, lines)) {
      case TAsciiRead::Lines:
        return true;
      case TAsciiRead::NotText:
        return fail(TReadFailure::NotText);
      case TAsciiRead::ReadError:
        return fail(TReadFailure::ReadError);
      case TAsciiRead::TooBig:
        return fail(TReadFailure::TooBig);
      case TAsciiRead::NotAscii:
        break;
    }
    if (!file.seek(0)) return fail(TReadFailure::ReadError);
  }
  QString text;
  {
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return fail(TReadFailure::ReadError);
    if (bytes.size() > kMaxFileSize) return fail(TReadFailure::TooBig);
    qsizetype odd = 0;
    if (markupPieces && ScanAscii(bytes, odd)) {
      if (odd * 100 > bytes.size()) return fail(TReadFailure::NotText);  // the one per cent IsText allows
      lines = MarkupPieces(bytes.constData(), bytes.size());
      return true;
    }
    text = Decode(bytes, encodingChoice);
  }
  if (!IsText(text)) return fail(TReadFailure::NotText);
  lines = markupPieces ? SplitMarkupPieces(text) : SplitLines(text);
  return true;
}

QString TStatementText::FailureText(TReadFailure failure, const QString& fileName) {
  switch (failure) {
    case TReadFailure::NotFound:
      return QStringLiteral("input file not found: ") + fileName;
    case TReadFailure::NotRegular:
      return QStringLiteral("not a regular file (a folder, pipe or device): ") + fileName;
    case TReadFailure::TooBig:
      return QStringLiteral("the file is larger than the 1 GiB a statement may have: ") + fileName;
    case TReadFailure::CannotOpen:
      return QStringLiteral("cannot open the file (no permission to read it, or it is locked): ") + fileName;
    case TReadFailure::ReadError:
      return QStringLiteral("cannot read the file (a read error): ") + fileName;
    case TReadFailure::NotText:
      return QStringLiteral("not a statement (the file holds binary data, not text): ") + fileName;
    case TReadFailure::None:
      break;
  }
  return QStringLiteral("cannot read input file: ") + fileName;
}

void TStatementText::ApplyReportColumns(QStringList& lines) {
  auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  for (QString& line : lines) {
    if (line.contains(u'\t')) continue;
    QString s = line;
    for (qsizetype i = 0; i + 1 < s.size();) {
      if (s[i] == u' ' && s[i + 1] == u' ' && i > 0 && !blank(s[i - 1])) {
        s[i] = u'\t';
        i += 2;
      } else {
        ++i;
      }
    }
    for (qsizetype i = 1; i + 1 < s.size(); ++i) {
      if (s[i] == u' ' && s[i + 1] == u'$' && !blank(s[i - 1])) s[i] = u'\t';
    }
    if (s != line) line = s;
  }
}
