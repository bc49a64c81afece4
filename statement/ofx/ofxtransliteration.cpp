#include "statement/ofx/ofxtransliteration.h"

#include "platform/codepage.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <memory>

namespace ofxwriter {

namespace {

// Made on first use: building the transform loads its rules, which a file of plain names
// never needs.
const icu::Transliterator* LatinTransform() {
  static const std::unique_ptr<icu::Transliterator> transform = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
        icu::UnicodeString::fromUTF8("Any-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
    if (U_FAILURE(status)) t.reset();
    return t;
  }();
  return transform.get();
}

// The length of the character at i: 2 for a surrogate pair, else 1.
qsizetype CharLength(const QString& s, qsizetype i) {
  return (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) ? 2 : 1;
}

}  // namespace

QString TransliterateToASCII(QStringView text) {
  const icu::Transliterator* transform = LatinTransform();
  if (!transform || text.isEmpty()) return text.toString();
  icu::UnicodeString u(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
  transform->transliterate(u);
  return QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
}

bool CodePageHolds(QStringView c, int codePage) {
  if (c.isEmpty()) return true;
  if (codePage == codepage::kUtf8 || codePage == codepage::kUtf16LE || codePage == codepage::kUtf16BE)
    return true;
  if (c.size() == 1 && c.at(0).unicode() < 0x80) return true;
  // The code page's converter writes '?' for what it lacks.
  return codepage::Encode(c.toString(), codePage) != QByteArrayLiteral("?");
}

QString FitToCodePage(const QString& text, int codePage, bool& changed) {
  QString out;
  qsizetype i = 0;
  const qsizetype n = text.size();
  bool plain = true;
  for (QChar c : text)
    if (c.unicode() >= 0x80) {
      plain = false;
      break;
    }
  if (plain) return text;
  out.reserve(n);
  while (i < n) {
    qsizetype len = CharLength(text, i);
    if (CodePageHolds(QStringView(text).mid(i, len), codePage)) {
      out.append(QStringView(text).mid(i, len));
      i += len;
      continue;
    }
    // A run of characters the code page lacks is transliterated as a whole, so a word keeps
    // the context its letters are read in.
    const qsizetype start = i;
    while (i < n) {
      len = CharLength(text, i);
      if (CodePageHolds(QStringView(text).mid(i, len), codePage)) break;
      i += len;
    }
    changed = true;
    const QString latin = TransliterateToASCII(QStringView(text).mid(start, i - start));
    for (qsizetype k = 0; k < latin.size(); k += CharLength(latin, k)) {
      const qsizetype l = CharLength(latin, k);
      const QStringView piece = QStringView(latin).mid(k, l);
      if (piece.at(0).unicode() < 0x80 || CodePageHolds(piece, codePage))
        out.append(piece);
      else
        out.append(u'?');
    }
  }
  return out;
}

}  // namespace ofxwriter
