#include "statement/text/matchhelper.h"

#include "platform/textutil.h"


#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Characters that carry no meaning in a title; they are removed from the value (not from
// the phrases, so a phrase that holds one of them never matches).
constexpr char16_t kValueNoise[] = {u'(', u')', u':',  u'/', u'$', u'€', u'£', u'¥', u'Â',  u'™', u'®',
                                    u'*', u'&', u'\\', u'|', u'.', u'=', u'-', u'#', u'\'', u'`'};

bool IsValueNoise(char16_t c) {
  // Most units of a value are letters, digits and blanks, none of them noise.
  if (c < 0x80) {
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
        return true;
      default:
        return false;
    }
  }
  for (char16_t n : kValueNoise)
    if (c == n) return true;
  return false;
}

// The unit upper-cased as AnsiUpperCase does it.
char16_t UpperUnit(char16_t c) {
  if (c < 0x80) return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
  return QChar::toUpper(c);
}

// The value as the phrases are written: noise and blanks dropped, upper-cased. One pass
// into a buffer, since every title and text element of a file goes through here.
// "Payment Status" or "Payment Source" must not read as "PAYMENTS": the blank after
// "PAYMENT" stays as "_" where the text is longer than five units without its noise.
std::u16string& NormaliseUnits(std::u16string_view sValue, std::u16string& out);
std::u16string& NormaliseUnits(const QString& sValue, std::u16string& out) {
  return NormaliseUnits(std::u16string_view(reinterpret_cast<const char16_t*>(sValue.constData()),
                                            std::size_t(sValue.size())),
                        out);
}

std::u16string& NormaliseUnits(std::u16string_view sValue, std::u16string& out) {
  const std::size_t n = sValue.size();
  if (out.size() < n) out.resize(n);
  char16_t* const begin = out.data();
  char16_t* end = begin;
  for (const char16_t c : sValue)
    if (!IsValueNoise(c)) *end++ = UpperUnit(c);
  std::u16string_view kept(begin, static_cast<std::size_t>(end - begin));
  if (kept.size() > 5) {
    constexpr std::u16string_view kPaymentS = u"PAYMENT S";
    for (std::size_t at = kept.find(kPaymentS); at != std::u16string_view::npos;
         at = kept.find(kPaymentS, at + 9))
      begin[at + 7] = u'_';
  }
  end = std::remove(begin, end, u' ');
  out.resize(static_cast<std::size_t>(end - begin));
  return out;
}

QStringList NormalisePhrases(const QString& matchesAsString) {
  QString list = AnsiUpperCase(matchesAsString);
  list.remove(QChar(u' '));
  list.remove(QChar(u'.'));
  return TMatchHelper::SplitPhrases(list);
}

// The normalised phrases of one keyword list, one after the other in one buffer. A list is
// built once and then matched against every title and text element of a file; building it
// is part of every start-up, so it is one pass over the list's text rather than a string
// and a set entry per phrase. The lists are of a few hundred phrases at most, and a value
// is compared only with the phrases its units leave a chance.
struct TPhraseList {
  QString Source;  // holds the list's text, so its address stays its own while cached
  std::u16string Units;
  std::vector<std::size_t> Ends;       // where each phrase ends in Units
  std::vector<std::uint64_t> Units64;  // of each phrase: UnitBits of its units
  qsizetype MaxLength = 0;             // of the longest phrase, in code units

  std::u16string_view Phrase(std::size_t i) const {
    const std::size_t from = i == 0 ? 0 : Ends[i - 1];
    return std::u16string_view(Units).substr(from, Ends[i] - from);
  }
};

// One bit for each unit of text, by its low six bits: a phrase holding a unit whose bit a
// value lacks cannot stand in that value, which rules out most phrases of a list at once.
std::uint64_t UnitBits(std::u16string_view text) {
  std::uint64_t bits = 0;
  for (const char16_t c : text) bits |= std::uint64_t(1) << (c & 63);
  return bits;
}

// The phrases of a list as NormalisePhrases gives them: the text upper-cased, blanks and
// dots dropped, then split as SplitPhrases splits (quotes removed, doubled quotes undone,
// other units up to the blank separating unquoted phrases). Upper-casing makes no blank
// and no dot, so dropping them first or after is the same.
void BuildPhrases(const QString& matchesAsString, TPhraseList& list) {
  const std::size_t size = std::size_t(matchesAsString.size());
  const char16_t* in = reinterpret_cast<const char16_t*>(matchesAsString.constData());
  // Upper-casing and dropping blanks and dots by a table for ASCII units, the bulk of a list.
  static constexpr auto kAscii = [] {
    std::array<char16_t, 128> upper{};
    for (char16_t c = 0; c < 128; ++c) upper[c] = c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
    return upper;
  }();
  std::u16string text(size, u'\0');
  char16_t* const t = text.data();
  std::size_t n = 0;
  for (std::size_t k = 0; k < size; ++k) {
    const char16_t c = in[k];
    const char16_t u = c < 0x80 ? kAscii[c] : UpperUnit(c);
    t[n] = u;
    n += u != u' ' && u != u'.';
  }
  // The phrases are never longer together than the text they come from.
  list.Units.resize(n);
  char16_t* const out = list.Units.data();
  std::size_t w = 0, from = 0;
  std::uint64_t bits = 0;
  const auto put = [&](char16_t c) {
    out[w++] = c;
    bits |= std::uint64_t(1) << (c & 63);
  };
  const auto endPhrase = [&] {
    list.Ends.push_back(w);
    list.Units64.push_back(bits);
    list.MaxLength = std::max(list.MaxLength, qsizetype(w - from));
    from = w;
    bits = 0;
  };
  const auto isBlank = [&](std::size_t k) { return k < n && t[k] <= 32; };
  std::size_t i = 0;
  while (isBlank(i)) ++i;
  while (i < n) {
    if (t[i] == u'"') {
      ++i;
      while (i < n) {
        while (i < n && t[i] != u'"') put(t[i++]);
        if (i >= n) break;
        if (i + 1 < n && t[i + 1] == u'"') {
          put(u'"');
          i += 2;
          continue;
        }
        ++i;
        break;
      }
    } else {
      while (i < n && t[i] > 32 && t[i] != u',') put(t[i++]);
    }
    endPhrase();
    while (isBlank(i)) ++i;
    if (i < n && t[i] == u',') {
      if (i + 1 == n) endPhrase();
      do {
        ++i;
      } while (isBlank(i));
    }
  }
  list.Units.resize(w);
}

// The keyword lists are a few program literals matched against every title and text
// element of a file, so their normalised phrases are kept instead of being rebuilt per call.
// A list is found again by the address of its text first: the cache holds a reference to
// that text, so the buffer can be neither freed nor changed while the entry lives (a
// shared text is copied before it is changed), and the same address and length mean the
// same text. Only a list seen at a new address is compared in full.
TPhraseList& CachedPhrases(const QString& matchesAsString) {
  constexpr std::size_t kMaxCachedLists = 64;
  static std::vector<std::unique_ptr<TPhraseList>> cache;
  static TPhraseList* last = nullptr;
  const QChar* data = matchesAsString.constData();
  const qsizetype size = matchesAsString.size();
  if (last && last->Source.constData() == data && last->Source.size() == size) return *last;
  for (const auto& entry : cache)
    if (entry->Source.constData() == data && entry->Source.size() == size) return *(last = entry.get());
  for (const auto& entry : cache)
    if (entry->Source == matchesAsString) return *(last = entry.get());
  if (cache.size() >= kMaxCachedLists) {
    if (last == cache.front().get()) last = nullptr;
    cache.erase(cache.begin());
  }
  auto entry = std::make_unique<TPhraseList>();
  entry->Source = matchesAsString;
  BuildPhrases(matchesAsString, *entry);
  cache.push_back(std::move(entry));
  return *(last = cache.back().get());
}

bool PhraseMatches(const QString& phrase, const QString& value, bool exact, bool startsWith) {
  if (exact) return phrase == value;
  if (phrase.isEmpty()) return false;
  if (startsWith) return value.startsWith(phrase);
  return value.contains(phrase);
}

}  // namespace

QString TMatchHelper::NormalisedValue(const QString& sValue) {
  thread_local std::u16string units;
  NormaliseUnits(sValue, units);
  return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

bool TMatchHelper::IsNoiseUnit(char16_t c) { return IsValueNoise(c); }

bool TMatchHelper::NormalisesTo(const char16_t* text, const QString& normalised) {
  thread_local std::u16string units;
  NormaliseUnits(std::u16string_view(text), units);
  return std::u16string_view(units) ==
         std::u16string_view(reinterpret_cast<const char16_t*>(normalised.constData()), std::size_t(normalised.size()));
}

QStringList TMatchHelper::NormalisedPhrases(const QString& MatchesAsString) {
  return NormalisePhrases(MatchesAsString);
}

QStringList TMatchHelper::SplitPhrases(const QString& text) {
  QStringList result;
  const qsizetype n = text.size();
  qsizetype i = 0;
  // Every unit up to the blank separates unquoted phrases, NUL included, so each round of
  // the loop below moves on.
  auto isBlank = [&](qsizetype k) { return k < n && text[k].unicode() <= 32; };
  while (isBlank(i)) ++i;
  while (i < n) {
    QString phrase;
    if (text[i] == u'"') {
      ++i;
      while (i < n) {
        // The units up to the next quote go in at once.
        qsizetype j = i;
        while (j < n && text[j] != u'"') ++j;
        if (j > i) phrase.append(text.constData() + i, j - i);
        i = j;
        if (i >= n) break;
        if (i + 1 < n && text[i + 1] == u'"') {
          phrase += u'"';
          i += 2;
          continue;
        }
        ++i;
        break;
      }
    } else {
      const qsizetype start = i;
      while (i < n && text[i].unicode() > 32 && text[i] != u',') ++i;
      phrase = text.mid(start, i - start);
    }
    result.append(phrase);
    while (isBlank(i)) ++i;
    if (i < n && text[i] == u',') {
      if (i + 1 == n) result.append(QString());
      do {
        ++i;
      } while (isBlank(i));
    }
  }
  return result;
}

bool TMatchHelper::Match(const QString& sValue, const QString& MatchesAsString, bool HasToBeExact,
                         bool HastoStartWith, const QString& ExtraValue) {
  thread_local std::u16string units;
  NormaliseUnits(sValue, units);
  TPhraseList& list = CachedPhrases(MatchesAsString);
  // A value longer than every phrase equals none of them.
  if (HasToBeExact && ExtraValue.isEmpty() && static_cast<qsizetype>(units.size()) > list.MaxLength)
    return false;
  const std::u16string_view value(units);
  const bool startsWith = !HasToBeExact && HastoStartWith;
  const std::uint64_t valueBits = UnitBits(value);
  if (HasToBeExact) {
    // An equal phrase holds the value's units and no other.
    for (std::size_t i = 0; i < list.Ends.size(); ++i)
      if (list.Units64[i] == valueBits && list.Phrase(i) == value) return true;
  } else {
    for (std::size_t i = 0; i < list.Ends.size(); ++i) {
      if (list.Units64[i] & ~valueBits) continue;
      const std::u16string_view phrase = list.Phrase(i);
      if (phrase.empty()) continue;
      if (startsWith ? value.starts_with(phrase) : value.find(phrase) != std::u16string_view::npos) return true;
    }
  }
  // The extra phrase keeps its spaces and dots, so one that holds a space never matches.
  if (!ExtraValue.isEmpty() &&
      PhraseMatches(AnsiUpperCase(ExtraValue), QString::fromUtf16(value.data(), qsizetype(value.size())),
                    HasToBeExact, startsWith))
    return true;
  return false;
}

namespace {

// The upper-cased entries of the last list of titles asked about: a reading asks about one
// list many times over, for every role. The list is kept, so its buffer can be neither
// freed nor changed while it is kept (a shared list is copied before it is changed): the
// same buffer and size mean the same titles.
const QStringList& UpperEntries(const QStringList& list) {
  thread_local QStringList source;
  thread_local QStringList upper;
  if (source.constData() != list.constData() || source.size() != list.size() || source.isEmpty()) {
    source = list;
    upper.clear();
    upper.reserve(list.size());
    // The locale's upper case of every unit; no unit beyond ASCII upper-cases into a to z,
    // so this is also the ASCII upper case of it.
    for (const QString& entry : list) upper.append(AnsiUpperCase(entry));
  }
  return upper;
}

}  // namespace

int TMatchHelper::MatchList(const QStringList& list, const QString& MatchesAsString, bool HasToBeExact,
                            bool HastoStartWith, const QString& ExtraValue, QStringList* ExcludeList,
                            const QString& NegativeMatch, bool NegativeMatchStart,
                            const QString& AdditionalMatch, bool dry) {
  int found = -1;
  QString foundEntry;
  const QStringList& upper = UpperEntries(list);
  for (int i = 0; i < list.size(); ++i) {
    const QString& entry = upper[i];
    if (ExcludeList) {
      bool excluded = false;
      for (const QString& taken : *ExcludeList) {
        if (AnsiSameText(taken, entry)) {
          excluded = true;
          break;
        }
      }
      if (excluded) continue;
    }
    if (!AdditionalMatch.isEmpty() && !entry.contains(AdditionalMatch)) continue;
    if (!NegativeMatch.isEmpty() && Match(entry, NegativeMatch, false, NegativeMatchStart)) continue;
    // Repeated titles are numbered "AMOUNT #2"; they match as the title itself.
    QString name = entry;
    const int hash = Pos(QStringLiteral("#"), entry);
    int number = 0;
    if (hash > 0 && TryStrToInt(entry.mid(hash), number)) name = Trim(entry.left(hash - 1));
    if (Match(name, MatchesAsString, HasToBeExact, HastoStartWith, ExtraValue)) {
      found = i;
      foundEntry = entry;
      break;
    }
  }
  if (found >= 0 && ExcludeList && !dry) ExcludeList->append(foundEntry);
  return found;
}
