/*
 * Searches, cuts, splits, folds and compares QString values for callers that choose a comparison
 * by number. The functions hold no state and work on copies, so their arguments stay as they were.
 * Case is ignored by folding both operands first and then matching them exactly. The foldings map
 * one code unit to one code unit, which is what lets an index found in a folded copy be used in
 * the original text. Ranges that overrun a text are clipped, whereas the surrogate test raises.
 */
#include "excel/model/enginetext.h"

#include "excel/model/rtlexceptions.h"

#include <algorithm>

namespace xls {

namespace {

// A letter whose capital form is longer, such as the German sharp s, stays as it is, because QChar
// maps one unit to one unit.
QString PerUnitUpper(const QString& s) {
  QString out = s;
  for (QChar& c : out) c = c.toUpper();
  return out;
}

// The text in the case the kind searches with.
QString SearchForm(const QString& s, int kind) {
  if (kind == 1 || kind == 5) return UpperInvariant(s);
  if (kind == 3) return PerUnitUpper(s);
  // Kind 2 comes through unfolded: searching does no collation, so it finds exact matches just
  // like 0 and 4.
  return s;
}

// Prefix and suffix tests fold kinds 1 and 5 with the Unicode mapping, whereas searching and
// comparing fold just a to z for them. An accented letter and its capital therefore match here
// under kind 1 but differ in SameTextByComparison.
bool IgnoresCaseForAffix(int kind) { return kind == 1 || kind == 3 || kind == 5; }

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

bool IsEmptyText(const QString& text) { return text.isEmpty(); }

QString ReplaceText(const QString& text, const QString& oldText, const QString& newText) {
  // QString::replace would match an empty pattern at every position and insert newText there.
  if (oldText.isEmpty()) return text;
  QString out = text;
  return out.replace(oldText, newText, Qt::CaseSensitive);
}

QString DeleteText(const QString& text, qsizetype start, qsizetype count) {
  if (start < 0 || count <= 0 || start >= text.size()) return text;
  QString out = text;
  // Comparing count with the remaining length avoids forming start + count, which could overflow.
  out.remove(start, std::min(count, text.size() - start));
  return out;
}

QString InsertText(const QString& text, qsizetype position, const QString& piece) {
  QString out = text;
  // Without the clamp QString::insert would fill a gap beyond the end with blanks.
  out.insert(std::clamp<qsizetype>(position, 0, text.size()), piece);
  return out;
}

QString Substring(const QString& text, qsizetype start, qsizetype length) {
  // The part of the range before the text is taken off the length: start -2 and length 5 on
  // "abcdef" become 0 and 3, giving "abc".
  if (start < 0) {
    length += start;
    start = 0;
  }
  if (start >= text.size() || length <= 0) return QString();
  return text.mid(start, std::min(length, text.size() - start));
}

QString SubstringFrom(const QString& text, qsizetype start) {
  return Substring(text, start, text.size() - std::max<qsizetype>(start, 0));
}

QString PadLeft(const QString& text, qsizetype width, QChar fill) {
  if (text.size() >= width) return text;
  return QString(width - text.size(), fill) + text;
}

qsizetype IndexOfText(const QString& text, const QString& sought, int kind) {
  return IndexOfTextFrom(text, sought, 0, kind);
}

qsizetype IndexOfTextFrom(const QString& text, const QString& sought, qsizetype start, int kind) {
  if (start < 0) start = 0;
  // Tested before the end check, so an empty search text is found at start even when start lies
  // beyond the text.
  if (sought.isEmpty()) return start;
  if (start >= text.size()) return -1;
  return SearchForm(text, kind).indexOf(SearchForm(sought, kind), start, Qt::CaseSensitive);
}

qsizetype LastIndexOfText(const QString& text, const QString& sought, int kind) {
  // An empty search text is reported at the last character, index 2 in "abc", not after it.
  if (sought.isEmpty()) return text.isEmpty() ? 0 : text.size() - 1;
  return SearchForm(text, kind).lastIndexOf(SearchForm(sought, kind), -1, Qt::CaseSensitive);
}

qsizetype LastIndexOfAnyChar(const QString& text, const QString& characters, qsizetype count) {
  const qsizetype n = count < 0 ? text.size() : std::min(count, text.size());
  for (qsizetype i = n - 1; i >= 0; --i)
    if (characters.contains(text[i])) return i;
  return -1;
}

qsizetype IndexOfOrdinal(const QString& text, const QString& sought) {
  if (sought.isEmpty()) return 0;
  return text.indexOf(sought, 0, Qt::CaseSensitive);
}

QStringList SplitText(const QString& text, const QString& delimiters) {
  return SplitByChars(text, delimiters, false);
}

QStringList SplitByChars(const QString& text, const QString& delimiters, bool merge) {
  auto isDelimiter = [&](QChar c) { return delimiters.isEmpty() ? c.isSpace() : delimiters.contains(c); };
  QStringList pieces;
  qsizetype i = 0;
  const qsizetype n = text.size();
  if (!merge) {
    qsizetype pieceStart = 0;
    for (; i < n; ++i) {
      if (isDelimiter(text[i])) {
        pieces.append(text.mid(pieceStart, i - pieceStart));
        pieceStart = i + 1;
      }
    }
    // The rest after the last delimiter is a piece even when empty, so "a,,b," split at commas
    // yields "a", "", "b", "".
    pieces.append(text.mid(pieceStart));
    return pieces;
  }
  while (i < n && isDelimiter(text[i])) ++i;
  // ",,a,,b,," split at commas gives "a", "b" and the empty last piece; an empty text, or one made
  // up of delimiters, gives a single empty piece.
  for (;;) {
    const qsizetype pieceStart = i;
    while (i < n && !isDelimiter(text[i])) ++i;
    pieces.append(text.mid(pieceStart, i - pieceStart));
    if (i >= n) break;
    while (i < n && isDelimiter(text[i])) ++i;
    if (i >= n) {
      pieces.append(QString());
      break;
    }
  }
  return pieces;
}

bool StartsWithText(const QString& text, const QString& prefix) {
  return text.startsWith(prefix, Qt::CaseSensitive);
}

bool StartsWithByComparison(const QString& text, const QString& prefix, int kind) {
  if (prefix.size() > text.size()) return false;
  if (IgnoresCaseForAffix(kind)) return PerUnitUpper(text.left(prefix.size())) == PerUnitUpper(prefix);
  return text.startsWith(prefix, Qt::CaseSensitive);
}

bool EndsWithByComparison(const QString& text, const QString& suffix, int kind) {
  if (suffix.size() > text.size()) return false;
  if (IgnoresCaseForAffix(kind)) return PerUnitUpper(text.right(suffix.size())) == PerUnitUpper(suffix);
  return text.endsWith(suffix, Qt::CaseSensitive);
}

bool SameTextByComparison(const QString& a, const QString& b, int kind) {
  switch (kind) {
    case 0:
    case 4:
      return a == b;
    case 1:
    case 5:
      // The folding keeps the length, so texts of different size cannot match and the size test
      // spares two copies.
      return a.size() == b.size() && UpperInvariant(a) == UpperInvariant(b);
    case 2:
      return QString::localeAwareCompare(a, b) == 0;
    case 3:
      return QString::localeAwareCompare(PerUnitUpper(a), PerUnitUpper(b)) == 0;
    default:
      return false;
  }
}

int CompareTextByComparison(const QString& a, const QString& b, int kind) {
  switch (kind) {
    case 0:
    case 4:
      // Qt promises just the sign of its result, so Sign reduces it to -1, 0 or 1.
      return Sign(QString::compare(a, b, Qt::CaseSensitive));
    case 1:
    case 5:
      return Sign(QString::compare(UpperInvariant(a), UpperInvariant(b), Qt::CaseSensitive));
    case 2:
      return Sign(QString::localeAwareCompare(a, b));
    case 3:
      return Sign(QString::localeAwareCompare(PerUnitUpper(a), PerUnitUpper(b)));
    default:
      return 0;
  }
}

int CompareSubTextsByComparison(const QString& a, qsizetype startA, const QString& b, qsizetype startB,
                                qsizetype length, int kind) {
  // Both pieces are clipped to their texts, so a range reaching past an end takes part with fewer
  // characters.
  return CompareTextByComparison(Substring(a, startA, length), Substring(b, startB, length), kind);
}

QString UpperText(const QString& text, bool locale) {
  return locale ? PerUnitUpper(text) : UpperInvariant(text);
}

QString UpperInvariant(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    if (c >= u'a' && c <= u'z') c = QChar(static_cast<char16_t>(c.unicode() - 32));
  return out;
}

QString LowerInvariant(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    if (c >= u'A' && c <= u'Z') c = QChar(static_cast<char16_t>(c.unicode() + 32));
  return out;
}

QChar UpperChar(QChar c) { return c.toUpper(); }
QChar LowerChar(QChar c) { return c.toLower(); }
bool IsDigitChar(QChar c) { return c.isDigit(); }
bool IsLetterChar(QChar c) { return c.isLetter(); }
bool IsWhiteSpaceChar(QChar c) { return c.isSpace(); }

bool IsSurrogatePairAt(const QString& text, qsizetype position) {
  if (position < 0 || position >= text.size())
    throw EArgumentOutOfRangeException(
        QStringLiteral("Position %1 is outside a text of %2 characters").arg(position).arg(text.size()));
  // The bounds test stands before the second access, so a high surrogate that ends the text gives
  // false. The position of a low half gives false too.
  return text[position].isHighSurrogate() && position + 1 < text.size() &&
         text[position + 1].isLowSurrogate();
}

std::uint32_t ShortTextKey(const QString& text) {
  const qsizetype n = std::min<qsizetype>(text.size(), 8);
  std::uint32_t key = 0;
  for (qsizetype i = 1; i <= n; ++i) {
    const std::uint32_t low = text[i - 1].unicode() & 0xFF;
    // The modulo keeps the shift below 32, as a wider shift of a 32-bit value is undefined. With 8
    // characters the first is shifted by 56 % 32 = 24, as is the fifth, and their bytes are added
    // with unsigned wrap-around. Different texts can therefore share a key.
    key += low << (((n - i) * 8) % 32);
  }
  return key;
}

}  // namespace xls
