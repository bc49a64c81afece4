#include "statement/text/phrasescanner.h"

#include <QChar>

namespace {

char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

bool IsAscii(const char16_t* s, std::size_t alphabet) {
  if (!*s) return false;
  for (; *s; ++s)
    if (*s >= alphabet) return false;
  return true;
}

}  // namespace

TPhraseScanner::TPhraseScanner(const char16_t* const* phrases, std::size_t count, TFold fold) : FFold(fold) {
  Q_ASSERT(count <= kMaxPhrases);
  if (count > kMaxPhrases) count = kMaxPhrases;
  std::size_t units = 1;
  int classes = 1;
  for (std::size_t p = 0; p < count; ++p) {
    if (!IsAscii(phrases[p], kAlphabet)) {
      FAlways.set(p);
      continue;
    }
    for (const char16_t* q = phrases[p]; *q; ++q, ++units) {
      const char16_t c = AsciiUpper(*q);
      if (FClass[c] == 0) FClass[c] = std::uint8_t(classes++);
    }
  }
  // Lower-case letters move where their capitals do, so the scan needs no case mapping for
  // ASCII text.
  for (char16_t c = u'a'; c <= u'z'; ++c) FClass[c] = FClass[c - 32];
  while ((1 << FRowShift) < classes) ++FRowShift;
  const std::size_t width = std::size_t(1) << FRowShift;

  // The trie of the phrases. FEnds[0] stays empty: the slot of a node that ends nothing.
  FNext.reserve(units * width);
  FNext.assign(width, 0);
  FEndSlot.assign(1, 0);
  FEnds.emplace_back();
  for (std::size_t p = 0; p < count; ++p) {
    if (FAlways.test(p)) continue;
    std::size_t node = 0;
    for (const char16_t* q = phrases[p]; *q; ++q) {
      const std::size_t at = (node << FRowShift) + FClass[*q];
      std::uint16_t next = FNext[at];
      if (next == 0) {
        next = std::uint16_t(FEndSlot.size());
        FNext[at] = next;
        FNext.resize(FNext.size() + width, 0);
        FEndSlot.push_back(0);
      }
      node = next;
    }
    if (FEndSlot[node] == 0) {
      FEndSlot[node] = std::uint16_t(FEnds.size());
      FEnds.emplace_back();
    }
    FEnds[FEndSlot[node]].set(p);
  }
  const std::size_t nodes = FEndSlot.size();
  Q_ASSERT(nodes < kEnds);

  // Breadth first: every missing move goes where the longest suffix's would, and a node
  // ends every phrase its longest proper suffix ends. A unit no phrase holds (class 0)
  // leads back to the root from everywhere, as the zeroed moves already say.
  std::vector<std::uint16_t> fail(nodes, 0);
  std::vector<std::uint16_t> order;
  order.reserve(nodes);
  for (int k = 1; k < classes; ++k)
    if (FNext[k]) order.push_back(FNext[k]);
  for (std::size_t h = 0; h < order.size(); ++h) {
    const std::uint16_t node = order[h];
    const std::uint16_t suffix = fail[node];
    if (const std::uint16_t inherited = FEndSlot[suffix]) {
      const TFound ends = FEnds[inherited];
      if (FEndSlot[node] == 0) {
        FEndSlot[node] = std::uint16_t(FEnds.size());
        FEnds.push_back(ends);
      } else {
        FEnds[FEndSlot[node]] |= ends;
      }
    }
    std::uint16_t* row = FNext.data() + (std::size_t(node) << FRowShift);
    const std::uint16_t* suffixRow = FNext.data() + (std::size_t(suffix) << FRowShift);
    for (int k = 1; k < classes; ++k) {
      if (row[k]) {
        fail[row[k]] = suffixRow[k];
        order.push_back(row[k]);
      } else {
        row[k] = suffixRow[k];
      }
    }
  }
  for (std::size_t node = 0; node < nodes; ++node) {
    std::uint16_t* row = FNext.data() + (node << FRowShift);
    for (int k = 1; k < classes; ++k)
      if (FEndSlot[row[k]]) row[k] |= kEnds;
  }
}

TPhraseScanner::TFound TPhraseScanner::Scan(QStringView text) const {
  TFound found = FAlways;
  std::size_t node = 0;
  const char16_t* s = text.utf16();
  const qsizetype n = text.size();
  const std::uint16_t* next = FNext.data();
  const std::uint16_t* slot = FEndSlot.data();
  const TFound* ends = FEnds.data();
  const unsigned shift = FRowShift;
  for (qsizetype i = 0; i < n; ++i) {
    char16_t c = s[i];
    if (c >= kAlphabet) {
      // A few letters beyond ASCII upper-case into it (ı gives I).
      if (FFold == TFold::Ansi) c = QChar::toUpper(c);
      if (c >= kAlphabet) {
        node = 0;
        continue;
      }
    }
    const std::uint16_t move = next[(node << shift) + FClass[c]];
    node = move & ~kEnds;
    if (move & kEnds) found |= ends[slot[node]];
  }
  return found;
}
