#pragma once
// Matching of values and column titles against keyword lists. A keyword list is one text of
// comma-separated phrases, each normally in double quotes ("DATE","DATUM","POST"); inside
// quotes a doubled quote stands for one quote character. Matching removes punctuation and
// blanks and upper-cases both sides, so "MONEY IN" matches the title "Money-In" and
// "DATE DE L'OPÉRATION" the title "Date de l’opération".

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The phrases of a keyword list as Match compares them, one after the other: phrase i is
// Units[Ends[i-1], Ends[i]) (from 0 for the first), Bits[i] has bit (u & 63) set for each
// unit u of it, MaxLength is the length of the longest; ClosedAtEnd says the list's text ends
// with the quote that closes its last phrase. The owner of a constant list may
// make it ahead of time (AddPhraseTable); the storage must outlive every match.
struct TPhraseTable {
  const char16_t* Units = nullptr;
  const std::size_t* Ends = nullptr;
  const std::uint64_t* Bits = nullptr;
  std::size_t Count = 0;
  std::size_t MaxLength = 0;
  bool ClosedAtEnd = false;
};

class TMatchHelper {
 public:
  TMatchHelper() = delete;

  // True when the normalised value matches at least one phrase of the list (or the extra
  // phrase). Modes: exact (HasToBeExact; HastoStartWith is then ignored), starts-with
  // (HastoStartWith), contains (neither). An empty ExtraValue is not used.
  static bool Match(const QString& sValue, const QString& MatchesAsString, bool HasToBeExact = false,
                    bool HastoStartWith = false, const QString& ExtraValue = QString());

  // The zero-based index of the first entry of list that matches and passes the exclusion,
  // additional and negative tests, or -1. When an entry is found, ExcludeList is given and
  // dry is false, the upper-cased entry is added to ExcludeList, so chained searches over
  // one title list never give the same title to two roles. Empty NegativeMatch and
  // AdditionalMatch texts are not used.
  static int MatchList(const QStringList& list, const QString& MatchesAsString, bool HasToBeExact = false,
                       bool HastoStartWith = false, const QString& ExtraValue = QString(),
                       QStringList* ExcludeList = nullptr, const QString& NegativeMatch = QString(),
                       bool NegativeMatchStart = false, const QString& AdditionalMatch = QString(),
                       bool dry = false);

  // Splits a keyword list in comma notation into its phrases (quotes removed, doubled
  // quotes undone). Blanks outside quotes separate phrases too; an empty text gives none.
  static QStringList SplitPhrases(const QString& MatchesAsString);

  // The two sides as Match compares them: a value without punctuation and blanks, upper-
  // cased, and a list's phrases upper-cased without blanks and dots. A caller that matches
  // many values against many lists at once works on these.
  static QString NormalisedValue(const QString& sValue);
  // The same units into a buffer the caller keeps, for a caller that reads them once.
  static const std::u16string& NormaliseValueInto(const QString& sValue, std::u16string& units);
  static QStringList NormalisedPhrases(const QString& MatchesAsString);
  // Whether NormalisedValue of the text (a program literal) is the normalised value given,
  // without making a string of it.
  static bool NormalisesTo(const char16_t* text, const QString& normalised);
  // Whether matching drops the unit from the value as punctuation carrying no meaning in a
  // title. The phrases drop it too (IsPhraseNoiseUnit), so either side may write it.
  static constexpr bool IsNoiseUnit(char16_t c) {
    switch (c) {
      case u'(':
      case u')':
      case u':':
      case u'/':
      case u'$':
      case u'*':
      case u'&':
      case u'\\':
      case u'|':
      case u'.':
      case u'=':
      case u'-':
      case u'#':
      case u'\'':
      case u'`':
      case u'\u20AC':  // euro sign
      case u'\u00A3':  // pound sign
      case u'\u00A5':  // yen sign
      case u'\u00C2':  // left before a no-break space read as Latin-1
      case u'\u2122':  // trade mark sign
      case u'\u00AE':  // registered sign
      case u'\u2019':  // right single quotation mark, the apostrophe of typeset titles
        return true;
      default:
        return false;
    }
  }
  // The same units, dropped from a phrase unless the phrase is of them alone; but for the
  // capital A with circumflex, a letter in a typed phrase ("PÂQUES"), never the remnant of a
  // misread no-break space the value side drops.
  static constexpr bool IsPhraseNoiseUnit(char16_t c) { return c != u'\u00C2' && IsNoiseUnit(c); }

  // Gives Match the phrases of a constant list made ahead of time, so the list's text is
  // not taken apart at run time. The text must be kept (its buffer is how Match finds the
  // list again) and the table must be what the text gives (PhrasesFromText).
  static void AddPhraseTable(const QString& MatchesAsString, const TPhraseTable& table);
  // The phrases Match compares values of the list with (those NormalisedPhrases gives), made
  // once for the list and kept as Match keeps them; read them before the next match.
  static const TPhraseTable& PhrasesOfList(const QString& MatchesAsString);

  // For tests: the phrases (units and bits) and the longest length Match uses for a list,
  // and those the list's text gives when it is taken apart anew.
  struct TPhrase {
    std::u16string Units;
    std::uint64_t Bits = 0;
    bool operator==(const TPhrase&) const = default;
  };
  static std::vector<TPhrase> PhrasesInUse(const QString& MatchesAsString, std::size_t& maxLength);
  static std::vector<TPhrase> PhrasesFromText(const QString& MatchesAsString, std::size_t& maxLength);
};
