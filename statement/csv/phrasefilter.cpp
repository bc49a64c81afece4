#include "statement/csv/phrasefilter.h"

#include "statement/text/matchhelper.h"

#include <QStringList>

#include <algorithm>

TExactPhraseFilter::TExactPhraseFilter(const QString& matchesAsString) {
  // Read from the phrases Match keeps for the list, which the full test takes too: the list
  // is taken apart once, without a string for each of its phrases.
  const TPhraseTable& phrases = TMatchHelper::PhrasesOfList(matchesAsString);
  for (std::size_t i = 0, from = 0; i < phrases.Count; from = phrases.Ends[i++]) {
    const std::size_t size = phrases.Ends[i] - from;
    FMaxLength = std::max(FMaxLength, qsizetype(size));
    if (size < 2) continue;
    const char16_t a = phrases.Units[from], b = phrases.Units[from + 1];
    // A value whose first units are ASCII never equals a phrase that starts otherwise.
    if (a < kAscii && b < kAscii) FStarts.set(std::size_t(a) * kAscii + b);
  }
}

bool TExactPhraseFilter::MayMatch(const QString& text, bool skipDigits) const {
  const char16_t* u = reinterpret_cast<const char16_t*>(text.constData());
  // The units of the normalised value seen so far: every unit that is no blank and no
  // noise is one (upper-cased), and the value only ever gains units beyond these (a blank
  // after "PAYMENT" is kept as a mark, never among the first seven).
  qsizetype count = 0;
  char16_t first = 0;
  for (qsizetype i = 0, n = text.size(); i < n; ++i) {
    char16_t c = u[i];
    if (c >= kAscii) return true;
    if (c == u' ' || TMatchHelper::IsNoiseUnit(c) || (skipDigits && c >= u'0' && c <= u'9')) continue;
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
    if (++count > FMaxLength) return false;
    if (count == 1) {
      first = c;
    } else if (count == 2 && !FStarts.test(std::size_t(first) * kAscii + c)) {
      return false;
    }
  }
  return true;
}
