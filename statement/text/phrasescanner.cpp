#include "statement/text/phrasescanner.h"

#include <QChar>

#include <algorithm>
#include <cstring>

namespace {

// Rows are completed eight moves at a time.
using TMoves = std::uint16_t __attribute__((vector_size(16)));
constexpr std::size_t kLanes = sizeof(TMoves) / sizeof(std::uint16_t);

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
  while ((std::size_t(1) << FRowShift) < std::max<std::size_t>(std::size_t(classes), kLanes)) ++FRowShift;

  // The trie of the phrases, each node numbered in the order it is made, with its parent,
  // the class that leads to it and its depth. FEnds[0] stays empty: the slot of a node
  // that ends nothing.
  const std::size_t width = std::size_t(1) << FRowShift;
  FNext.reserve(units << FRowShift);
  FNext.assign(width, 0);
  std::vector<std::uint16_t> parent(1, 0);
  std::vector<std::uint8_t> via(1, 0);
  std::vector<std::uint16_t> depth(1, 0);
  parent.reserve(units);
  via.reserve(units);
  depth.reserve(units);
  FEndSlot.assign(1, 0);
  FEndSlot.reserve(units);
  FEnds.emplace_back();
  for (std::size_t p = 0; p < count; ++p) {
    if (FAlways.test(p)) continue;
    std::size_t node = 0;
    for (const char16_t* q = phrases[p]; *q; ++q) {
      const std::uint8_t k = FClass[*q];
      const std::size_t at = (node << FRowShift) + k;
      if (FNext[at] == 0) {
        FNext[at] = std::uint16_t(FEndSlot.size());
        FNext.resize(FNext.size() + width, 0);
        parent.push_back(std::uint16_t(node));
        via.push_back(k);
        depth.push_back(std::uint16_t(depth[node] + 1));
        FEndSlot.push_back(0);
      }
      node = FNext[at];
    }
    if (FEndSlot[node] == 0) {
      FEndSlot[node] = std::uint16_t(FEnds.size());
      FEnds.emplace_back();
    }
    FEnds[FEndSlot[node]].set(p);
  }
  const std::size_t nodes = FEndSlot.size();
  Q_ASSERT(nodes < kEnds);

  // The nodes by depth, shallow first (a counting sort of the depths).
  std::vector<std::uint16_t> order(nodes);
  {
    std::vector<std::uint32_t> first(std::size_t(*std::max_element(depth.begin(), depth.end())) + 2, 0);
    for (std::size_t node = 1; node < nodes; ++node) ++first[depth[node] + 1];
    for (std::size_t d = 1; d < first.size(); ++d) first[d] += first[d - 1];
    for (std::size_t node = 1; node < nodes; ++node) order[first[depth[node]]++] = std::uint16_t(node);
  }
  // A depth at a time: every node's longest proper suffix in the trie (its fail node, which
  // is shallower) and the phrases that suffix ends, which the node ends too; the move into
  // the node carries kEnds when it ends any. Then each missing move of the depth's nodes
  // goes where their suffix's would: that row is complete and marked, so the copies carry
  // the marks. A unit no phrase holds (class 0) leads back to the root from everywhere, as
  // the zeroed moves already say.
  std::vector<std::uint16_t> fail(nodes, 0);
  for (std::size_t lo = 0, hi = 0; lo < nodes - 1; lo = hi) {
    while (hi < nodes - 1 && depth[order[hi]] == depth[order[lo]]) ++hi;
    for (std::size_t i = lo; i < hi; ++i) {
      const std::uint16_t node = order[i];
      const std::uint16_t up = parent[node];
      const std::uint16_t suffix =
          up == 0 ? 0 : std::uint16_t(FNext[(std::size_t(fail[up]) << FRowShift) + via[node]] & ~kEnds);
      fail[node] = suffix;
      if (const std::uint16_t inherited = FEndSlot[suffix]) {
        const TFound ends = FEnds[inherited];
        if (FEndSlot[node] == 0) {
          FEndSlot[node] = std::uint16_t(FEnds.size());
          FEnds.push_back(ends);
        } else {
          FEnds[FEndSlot[node]] |= ends;
        }
      }
      if (FEndSlot[node]) FNext[(std::size_t(up) << FRowShift) + via[node]] |= kEnds;
    }
    for (std::size_t i = lo; i < hi; ++i) {
      std::uint16_t* row = FNext.data() + (std::size_t(order[i]) << FRowShift);
      const std::uint16_t* suffixRow = FNext.data() + (std::size_t(fail[order[i]]) << FRowShift);
      for (std::size_t k = 0; k < width; k += kLanes) {
        TMoves moves, suffixMoves;
        std::memcpy(&moves, row + k, sizeof moves);
        std::memcpy(&suffixMoves, suffixRow + k, sizeof suffixMoves);
        moves |= suffixMoves & __builtin_convertvector(moves == 0, TMoves);
        std::memcpy(row + k, &moves, sizeof moves);
      }
    }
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
  const auto step = [&](char16_t c) {
    const std::uint16_t move = next[(node << shift) + FClass[c]];
    node = move & ~kEnds;
    if (move & kEnds) found |= ends[slot[node]];
  };
  // Statement texts are ASCII nearly always: four units are told to be so by one test, and
  // moved over without a test each.
  constexpr std::uint64_t kBeyondAscii = 0xFF80FF80FF80FF80ull;
  static_assert(kAlphabet == 0x80);
  qsizetype i = 0;
  while (i < n) {
    if (i + 4 <= n) {
      std::uint64_t four;
      std::memcpy(&four, s + i, sizeof four);
      if ((four & kBeyondAscii) == 0) {
        step(s[i]);
        step(s[i + 1]);
        step(s[i + 2]);
        step(s[i + 3]);
        i += 4;
        continue;
      }
    }
    char16_t c = s[i++];
    if (c >= kAlphabet) {
      // A few letters beyond ASCII upper-case into it (ı gives I).
      if (FFold == TFold::Ansi) c = QChar::toUpper(c);
      if (c >= kAlphabet) {
        node = 0;
        continue;
      }
    }
    step(c);
  }
  return found;
}
