/*
 * Gives a group of captions keyboard marks that differ as long as free letters or digits remain.
 * Each caption is first reduced to its plain text, positions are chosen in that text, and the
 * marked caption is then rebuilt from it. Positions always count plain characters, so stripping
 * and position finding must read "&" by the same rules.
 */
#include "app/dialogs/mnemonics.h"

#include <vector>

namespace {

// Positions in the plain caption of the characters that can carry a key, best first.
std::vector<qsizetype> Candidates(const QString& plain) {
  // Word starts go before other characters: "Save As" gives 0, 5, 1, 2, 3, 6.
  std::vector<qsizetype> starts, others;
  for (qsizetype i = 0; i < plain.size(); ++i) {
    const QChar c = plain[i];
    // Half of a surrogate pair is no character by itself, so it cannot carry a key.
    if (!c.isLetterOrNumber() || c.isSurrogate()) continue;
    const bool wordStart = i == 0 || !plain[i - 1].isLetterOrNumber();
    (wordStart ? starts : others).push_back(i);
  }
  starts.insert(starts.end(), others.begin(), others.end());
  return starts;
}

// Plain ampersands are doubled so that they show as text: "R&D" marked at 0 becomes "&R&&D". With
// -1 only the doubling is done.
QString Marked(const QString& plain, qsizetype at) {
  QString escaped;
  for (qsizetype i = 0; i < plain.size(); ++i) {
    if (i == at) escaped += u'&';
    escaped += plain[i];
    if (plain[i] == u'&') escaped += u'&';
  }
  return escaped;
}

// The position in the plain caption of the marked character; -1 without a mark.
// An "&" marks the letter or digit after it; before anything else it is a plain "&".
bool MarksNext(const QString& caption, qsizetype i) {
  return caption[i] == u'&' && i + 1 < caption.size() && caption[i + 1].isLetterOrNumber();
}

qsizetype MarkedPosition(const QString& caption) {
  qsizetype plainIndex = 0;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // A doubled "&" is skipped as a pair; otherwise the second one in "&&B" would be taken as
    // marking B.
    if (caption[i] == u'&' && i + 1 < caption.size() && caption[i + 1] == u'&') {
      ++i;
    } else if (MarksNext(caption, i)) {
      return plainIndex;
    }
    ++plainIndex;
  }
  return -1;
}

}  // namespace

QString StripMnemonic(const QString& caption) {
  QString plain;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size() && caption[i + 1] == u'&') {
      ++i;
      plain += u'&';
    } else if (!MarksNext(caption, i)) {
      plain += caption[i];
    }
  }
  return plain;
}

QChar MnemonicOf(const QString& caption) {
  const qsizetype at = MarkedPosition(caption);
  const QString plain = StripMnemonic(caption);
  return at >= 0 && at < plain.size() ? plain[at].toUpper() : QChar();
}

// Two passes let existing marks win over caption order: "Save" and "&Stop" become "S&ave" and
// "&Stop", since S is reserved before Save chooses. The result has one caption for each input, in
// the same order.
QStringList AssignMnemonics(const QStringList& captions, const QString& taken) {
  // Keys are compared in upper case, so "s" and "S" count as the same key.
  QString used = taken.toUpper();
  QStringList result;
  std::vector<qsizetype> chosen(static_cast<std::size_t>(captions.size()), -1);
  std::vector<QString> plains;
  for (const QString& c : captions) plains.push_back(StripMnemonic(c));
  // A key the caption already marks is kept when it is free.
  for (qsizetype n = 0; n < captions.size(); ++n) {
    const qsizetype at = MarkedPosition(captions[n]);
    const QString& plain = plains[static_cast<std::size_t>(n)];
    if (at < 0 || at >= plain.size()) continue;
    const QChar key = plain[at].toUpper();
    if (!key.isLetterOrNumber() || used.contains(key)) continue;
    used += key;
    chosen[static_cast<std::size_t>(n)] = at;
  }
  for (qsizetype n = 0; n < captions.size(); ++n) {
    if (chosen[static_cast<std::size_t>(n)] >= 0) continue;
    const QString& plain = plains[static_cast<std::size_t>(n)];
    const std::vector<qsizetype> candidates = Candidates(plain);
    for (qsizetype at : candidates) {
      const QChar key = plain[at].toUpper();
      if (used.contains(key)) continue;
      used += key;
      chosen[static_cast<std::size_t>(n)] = at;
      break;
    }
    // Every letter taken: share the first one.
    if (chosen[static_cast<std::size_t>(n)] < 0 && !candidates.empty())
      chosen[static_cast<std::size_t>(n)] = candidates.front();
  }
  for (qsizetype n = 0; n < captions.size(); ++n) {
    const qsizetype at = chosen[static_cast<std::size_t>(n)];
    const QString& plain = plains[static_cast<std::size_t>(n)];
    // The position is still -1 only for a caption without a usable letter or digit.
    result.append(at >= 0 ? Marked(plain, at) : Marked(plain, -1));
  }
  return result;
}
