#pragma once
// Names in a script the chosen encoding of a QBO file cannot hold are written in Latin
// letters ("Иванов" as "Ivanov") rather than as question marks, which an accounting program
// would match to no payee. The transaction keeps its own text; only the written copy changes.

#include <QString>
#include <QStringView>

namespace ofxwriter {

// The Latin transliteration of text, in ASCII: Cyrillic, Greek, Hebrew, Japanese, Chinese
// and the other scripts with a transliteration, and accented Latin letters as their base
// letters. A character without one (an emoji) stays as it is.
QString TransliterateToASCII(QStringView text);

// Whether the code page can hold the character c (one code unit, or a surrogate pair).
bool CodePageHolds(QStringView c, int codePage);

// text with every run of characters the code page cannot hold written in Latin letters;
// what has no transliteration either becomes '?'. changed is set when any character was
// replaced.
QString FitToCodePage(const QString& text, int codePage, bool& changed);

}  // namespace ofxwriter
