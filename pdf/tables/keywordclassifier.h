#pragma once
// The answers of the table search's keyword questions (does this text contain, start with or
// equal a phrase of that list?), found for every list at once. The rules ask a few dozen
// lists about the same text element again and again; each text is read once through one
// automaton over the phrases of every list seen so far, which gives the three answers of
// every list as bits, and a question afterwards is a bit test.
//
// The answers are those of TMatchHelper::Match on the same text and list. A list is known by
// the address of its text: every list asked about here is a program constant that lives as
// long as the process.

#include <QString>

#include <bitset>
#include <memory>

class TKeywordClassifier {
 public:
  enum TMode { mContains = 0, mStarts = 1, mWhole = 2 };

  // The process-wide classifier of the table search (one PDF parse runs at a time).
  static TKeywordClassifier& Instance();

  TKeywordClassifier();
  ~TKeywordClassifier();
  TKeywordClassifier(const TKeywordClassifier&) = delete;
  TKeywordClassifier& operator=(const TKeywordClassifier&) = delete;

  bool Match(const QString& s, const QString& list, TMode mode);

  // The most lists answered by bits; a question about a further list is answered by
  // TMatchHelper::Match directly.
  static constexpr std::size_t kMaxLists = 256;
  using TBits = std::bitset<kMaxLists>;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};
