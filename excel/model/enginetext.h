#pragma once
// The engine's text operations: positions are zero-based code units, and comparisons take a
// numbered kind (0 and 4 ordinal, 1 and 5 ASCII letters folded, 2 locale collation, 3 locale
// collation ignoring case; any other kind: never equal, ordering 0).

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace xls {

bool IsEmptyText(const QString& text);
// Every occurrence of oldText, left to right, not overlapping; an empty oldText changes nothing.
QString ReplaceText(const QString& text, const QString& oldText, const QString& newText);
QString DeleteText(const QString& text, qsizetype start, qsizetype count);
QString InsertText(const QString& text, qsizetype position, const QString& piece);
QString Substring(const QString& text, qsizetype start, qsizetype length);
QString SubstringFrom(const QString& text, qsizetype start);
QString PadLeft(const QString& text, qsizetype width, QChar fill);

qsizetype IndexOfText(const QString& text, const QString& sought, int kind);
qsizetype IndexOfTextFrom(const QString& text, const QString& sought, qsizetype start, int kind);
qsizetype LastIndexOfText(const QString& text, const QString& sought, int kind);
// Among the first count characters (all when count < 0).
qsizetype LastIndexOfAnyChar(const QString& text, const QString& characters, qsizetype count);
qsizetype IndexOfOrdinal(const QString& text, const QString& sought);

// n delimiters give n + 1 pieces, empty ones included. No delimiters: split at white space.
QStringList SplitText(const QString& text, const QString& delimiters);
// With merge a run of delimiters separates two pieces, leading delimiters give no piece and
// trailing ones leave one empty last piece.
QStringList SplitByChars(const QString& text, const QString& delimiters, bool merge);

bool StartsWithText(const QString& text, const QString& prefix);
bool StartsWithByComparison(const QString& text, const QString& prefix, int kind);
bool EndsWithByComparison(const QString& text, const QString& suffix, int kind);
bool SameTextByComparison(const QString& a, const QString& b, int kind);
int CompareTextByComparison(const QString& a, const QString& b, int kind);
int CompareSubTextsByComparison(const QString& a, qsizetype startA, const QString& b, qsizetype startB,
                                qsizetype length, int kind);

// With the flag every code unit is upper-cased by the Unicode tables (lengths never change);
// without it only a..z.
QString UpperText(const QString& text, bool locale);
QString UpperInvariant(const QString& text);
QString LowerInvariant(const QString& text);
QChar UpperChar(QChar c);
QChar LowerChar(QChar c);
bool IsDigitChar(QChar c);
bool IsLetterChar(QChar c);
bool IsWhiteSpaceChar(QChar c);
// A position outside the text raises EArgumentOutOfRangeException.
bool IsSurrogatePairAt(const QString& text, qsizetype position);

// Up to 4 characters: the big-endian packing of their low bytes ("row" is 0x00726F77);
// longer texts (8 characters at most count) fold back onto the low bits.
std::uint32_t ShortTextKey(const QString& text);

}  // namespace xls
