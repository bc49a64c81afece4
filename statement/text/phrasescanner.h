#pragma once
// Finds which phrases of a fixed list occur in a text, all of them in one pass over the
// text (an Aho-Corasick automaton), so that a clean-up that removes phrases in a set order
// needs to search only for the few that a description holds.
//
// Letters are compared upper-cased the way the clean-up routines compare them: either only
// a to z (ASCII) or each UTF-16 unit by the locale's rules (ANSI), as StringReplace with
// rfIgnoreCase does. The phrases themselves must be ASCII.

#include <QString>
#include <QStringView>

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <vector>

class TPhraseScanner {
 public:
  // At most this many phrases in one list.
  static constexpr std::size_t kMaxPhrases = 256;
  using TFound = std::bitset<kMaxPhrases>;

  enum class TFold { Ascii, Ansi };

  TPhraseScanner(const char16_t* const* phrases, std::size_t count, TFold fold);

  // Bit i is set when phrase i occurs in text.
  TFound Scan(const QString& text) const { return Scan(QStringView(text)); }
  TFound Scan(QStringView text) const;

 private:
  static constexpr int kAlphabet = 128;
  // A conversion of one row builds the automaton for a handful of scans, so it is kept
  // small: the units the phrases hold are numbered as classes (both cases of a letter one
  // class, class 0 every unit no phrase holds), and each node has a row of moves for its
  // classes only, the row's width a power of two so that finding it takes a shift. A move
  // to a node that ends a phrase carries kEnds, so the common step into a node inside a
  // phrase costs one load; such a node's phrases (suffixes included) are one set of FEnds,
  // found through FEndSlot.
  static constexpr std::uint16_t kEnds = 0x8000;
  std::uint8_t FClass[kAlphabet] = {};
  unsigned FRowShift = 0;
  std::vector<std::uint16_t> FNext;
  std::vector<std::uint16_t> FEndSlot;
  std::vector<TFound> FEnds;
  TFound FAlways;  // phrases the automaton cannot hold: reported always
  TFold FFold;
};
