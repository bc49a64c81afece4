#pragma once
// A quick refusal for the exact keyword test that every line of a delimited statement goes
// through (is this description a balance or a total?). Almost no description is one, and
// the full test normalises the whole text before it can say so; this one reads the text
// until its first two meaningful units or its length rule it out.

#include <QString>

#include <bitset>

class TExactPhraseFilter {
 public:
  // The phrases of a keyword list, in the notation TMatchHelper::Match reads.
  explicit TExactPhraseFilter(const QString& matchesAsString);

  // False only when TMatchHelper::Match(text, list, true) is false: text (with its digits
  // 0-9 left out when skipDigits) cannot equal any phrase. True means the full test must
  // decide; so does any text with a unit outside ASCII before the decision.
  bool MayMatch(const QString& text, bool skipDigits) const;

 private:
  static constexpr int kAscii = 128;
  std::bitset<kAscii * kAscii> FStarts;  // the first two units of the phrases of two units or more
  qsizetype FMaxLength = 0;              // of the longest phrase, in code units
};
