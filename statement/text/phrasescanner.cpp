#include "statement/text/phrasescanner.h"

#include <QChar>

#include <deque>
#include <string>

namespace {

char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

}  // namespace

TPhraseScanner::TPhraseScanner(const char16_t* const* phrases, std::size_t count, TFold fold) : FFold(fold) {
  Q_ASSERT(count <= kMaxPhrases);
  struct TNode {
    std::uint16_t Next[kAlphabet] = {};
    TFound Ends;
  };
  std::size_t units = 1;
  for (std::size_t p = 0; p < count; ++p) units += std::char_traits<char16_t>::length(phrases[p]);
  std::vector<TNode> nodes(1);
  nodes.reserve(units);
  for (std::size_t p = 0; p < count && p < kMaxPhrases; ++p) {
    const char16_t* s = phrases[p];
    bool ascii = *s != 0;
    for (const char16_t* q = s; *q; ++q)
      if (*q >= kAlphabet) ascii = false;
    if (!ascii) {
      FAlways.set(p);
      continue;
    }
    std::size_t node = 0;
    for (const char16_t* q = s; *q; ++q) {
      const char16_t c = AsciiUpper(*q);
      std::uint16_t next = nodes[node].Next[c];
      if (next == 0) {
        next = std::uint16_t(nodes.size());
        nodes.emplace_back();
        nodes[node].Next[c] = next;
      }
      node = next;
    }
    nodes[node].Ends.set(p);
  }
  // Breadth first: every missing transition goes where the longest suffix would, and a
  // node ends every phrase its longest proper suffix ends. A unit no phrase holds leads
  // back to the root from everywhere, as the zeroed moves already say.
  std::vector<int> used;
  {
    bool seen[kAlphabet] = {};
    for (std::size_t p = 0; p < count && p < kMaxPhrases; ++p)
      for (const char16_t* q = phrases[p]; *q; ++q)
        if (*q < kAlphabet) seen[AsciiUpper(*q)] = true;
    for (int c = 0; c < kAlphabet; ++c)
      if (seen[c]) used.push_back(c);
  }
  std::vector<std::uint16_t> fail(nodes.size(), 0);
  std::deque<std::uint16_t> queue;
  for (int c : used)
    if (nodes[0].Next[c]) queue.push_back(nodes[0].Next[c]);
  while (!queue.empty()) {
    const std::uint16_t node = queue.front();
    queue.pop_front();
    nodes[node].Ends |= nodes[fail[node]].Ends;
    for (int c : used) {
      const std::uint16_t next = nodes[node].Next[c];
      if (next) {
        fail[next] = nodes[fail[node]].Next[c];
        queue.push_back(next);
      } else {
        nodes[node].Next[c] = nodes[fail[node]].Next[c];
      }
    }
  }
  Q_ASSERT(nodes.size() < kEnds);
  std::vector<std::uint16_t> mark(nodes.size());
  FEnds.reserve(nodes.size());
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    mark[k] = nodes[k].Ends.any() ? kEnds : 0;
    FEnds.push_back(nodes[k].Ends);
  }
  // A lower-case letter moves where its capital does, so the scan needs no case mapping
  // for ASCII text.
  FNext.resize(nodes.size() * kAlphabet);
  std::uint16_t* out = FNext.data();
  for (const TNode& n : nodes) {
    for (int c = 0; c < kAlphabet; ++c) {
      const std::uint16_t next = n.Next[c >= 'a' && c <= 'z' ? c - 32 : c];
      *out++ = std::uint16_t(next | mark[next]);
    }
  }
}

TPhraseScanner::TFound TPhraseScanner::Scan(QStringView text) const {
  TFound found = FAlways;
  std::size_t node = 0;
  const char16_t* s = text.utf16();
  const qsizetype n = text.size();
  const std::uint16_t* next = FNext.data();
  const TFound* ends = FEnds.data();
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
    const std::uint16_t move = next[node * kAlphabet + c];
    node = move & ~kEnds;
    if (move & kEnds) found |= ends[node];
  }
  return found;
}
