#include "statement/text/matchhelper.h"

#include "platform/textutil.h"


#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

bool IsValueNoise(char16_t c) { return TMatchHelper::IsNoiseUnit(c); }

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
  // Upper-casing makes no blank, dot, quote or comma, so the phrases may be split first; the
  // noise is told from the units as written, as on the value side.
  QString list = matchesAsString;
  list.remove(QChar(u' '));
  list.remove(QChar(u'.'));
  QStringList phrases = TMatchHelper::SplitPhrases(list);
  for (QString& phrase : phrases) {
    QString kept;
    for (const QChar c : phrase)
      if (!TMatchHelper::IsPhraseNoiseUnit(c.unicode())) kept += c;
    phrase = AnsiUpperCase(kept.isEmpty() ? phrase : kept);
  }
  return phrases;
}

// The normalised phrases of one keyword list, one after the other in one buffer. A list is
// built once and then matched against every title and text element of a file; building it
// is part of every start-up, so it is one pass over the list's text rather than a string
// and a set entry per phrase. The lists are of a few hundred phrases at most, and a value
// is compared only with the phrases its units leave a chance.
struct TPhraseList {
  QString Source;  // holds the list's text, so its address stays its own while cached
  // The phrases Match reads: over the vectors below, or over a table made ahead of time.
  TPhraseTable Table;
  std::u16string Units;
  std::vector<std::size_t> Ends;       // where each phrase ends in Units
  std::vector<std::uint64_t> Units64;  // of each phrase: UnitBits of its units
  std::size_t MaxLength = 0;           // of the longest phrase, in code units
  bool ClosedAtEnd = false;            // the text ends with the quote closing its last phrase

  void Publish() {
    Table = TPhraseTable{Units.data(), Ends.data(), Units64.data(), Ends.size(), MaxLength, ClosedAtEnd};
  }
};

std::u16string_view PhraseOf(const TPhraseTable& table, std::size_t i) {
  const std::size_t from = i == 0 ? 0 : table.Ends[i - 1];
  return std::u16string_view(table.Units + from, table.Ends[i] - from);
}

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
// The phrases are put after those the list holds already; gives whether the text ends with
// the quote that closes its last phrase.
bool AppendPhrases(std::u16string_view matchesAsString, TPhraseList& list) {
  const std::size_t size = matchesAsString.size();
  const char16_t* in = matchesAsString.data();
  // Upper-casing and dropping blanks and dots by a table for ASCII units, the bulk of a list.
  static constexpr auto kAscii = [] {
    std::array<char16_t, 128> upper{};
    for (char16_t c = 0; c < 128; ++c) upper[c] = c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
    return upper;
  }();
  std::u16string text(size, u'\0');
  char16_t* const t = text.data();
  // Which units are noise is told from them as written (a lower-case letter may upper-case
  // to a unit of noise), as on the value side.
  std::vector<bool> isNoise(size);
  std::size_t n = 0;
  for (std::size_t k = 0; k < size; ++k) {
    const char16_t c = in[k];
    const char16_t u = c < 0x80 ? kAscii[c] : UpperUnit(c);
    t[n] = u;
    isNoise[n] = TMatchHelper::IsPhraseNoiseUnit(c);
    n += u != u' ' && u != u'.';
  }
  // The phrases are never longer together than the text they come from.
  const std::size_t base = list.Units.size();
  list.Units.resize(base + n);
  char16_t* const out = list.Units.data();
  std::size_t w = base, from = base, closedAt = 0;
  std::uint64_t bits = 0;
  // The noise the value side drops goes from the phrase too, so "Date de l'opération" or
  // "Soll/Haben" in a list matches the title as written; a phrase of noise alone keeps it.
  std::u16string noise;
  const auto put = [&](char16_t c, bool noiseUnit) {
    if (noiseUnit) {
      noise += c;
      return;
    }
    out[w++] = c;
    bits |= std::uint64_t(1) << (c & 63);
  };
  const auto endPhrase = [&] {
    if (w == from)
      for (const char16_t c : noise) {
        out[w++] = c;
        bits |= std::uint64_t(1) << (c & 63);
      }
    noise.clear();
    list.Ends.push_back(w);
    list.Units64.push_back(bits);
    list.MaxLength = std::max(list.MaxLength, w - from);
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
        while (i < n && t[i] != u'"') {
          put(t[i], isNoise[i]);
          ++i;
        }
        if (i >= n) break;
        if (i + 1 < n && t[i + 1] == u'"') {
          put(u'"', false);
          i += 2;
          continue;
        }
        closedAt = ++i;
        break;
      }
    } else {
      while (i < n && t[i] > 32 && t[i] != u',') {
        put(t[i], isNoise[i]);
        ++i;
      }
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
  return n > 0 && closedAt == n;
}

void BuildPhrases(const QString& matchesAsString, TPhraseList& list) {
  list.ClosedAtEnd = AppendPhrases(
      std::u16string_view(reinterpret_cast<const char16_t*>(matchesAsString.constData()),
                          std::size_t(matchesAsString.size())),
      list);
  list.Publish();
}

void AppendTable(const TPhraseTable& table, TPhraseList& list) {
  const std::size_t base = list.Units.size();
  list.Units.append(table.Units, table.Count == 0 ? 0 : table.Ends[table.Count - 1]);
  list.Ends.reserve(list.Ends.size() + table.Count);
  for (std::size_t i = 0; i < table.Count; ++i) list.Ends.push_back(base + table.Ends[i]);
  list.Units64.insert(list.Units64.end(), table.Bits, table.Bits + table.Count);
  list.MaxLength = std::max(list.MaxLength, table.MaxLength);
  list.ClosedAtEnd = table.ClosedAtEnd;
}

// The keyword lists are a few program literals matched against every title and text
// element of a file, so their normalised phrases are kept instead of being rebuilt per call.
// A list is found again by the address of its text first: the cache holds a reference to
// that text, so the buffer can be neither freed nor changed while the entry lives (a
// shared text is copied before it is changed), and the same address and length mean the
// same text. Only a list seen at a new address is compared in full. The tables made ahead
// of time stay for the whole run; the lists taken apart here are a bounded few.
constexpr std::size_t kMaxCachedLists = 64;

struct TPhraseCache {
  // The lists are made at their usual size once: grown a step at a time from a few entries,
  // each step's block is of another size, and the first blocks of each size cost a fresh
  // page of memory apiece, the start-up of a one-row conversion's largest part.
  static constexpr std::size_t kUsualGiven = 128;  // the title lists and groups made ahead
  TPhraseCache() {
    Lists.reserve(kMaxCachedLists);
    Given.reserve(kUsualGiven);
    GivenAt.reserve(kUsualGiven);
    ListsAt.reserve(kMaxCachedLists);
  }
  // Where each entry's text lies and how long it is, for the look by address: each start-up
  // asks for some hundred lists, and going through every entry for each was a quarter of
  // its matching of titles. An address and length stand for one entry of each vector at most.
  struct TAt {
    const QChar* Data;
    qsizetype Size;
    bool operator==(const TAt&) const = default;
  };
  struct TAtHash {
    std::size_t operator()(const TAt& at) const {
      return std::hash<const void*>()(at.Data) ^ (std::size_t(at.Size) * 0x9E3779B97F4A7C15ull);
    }
  };
  static TAt AtOf(const QString& text) { return {text.constData(), text.size()}; }
  std::vector<std::unique_ptr<TPhraseList>> Lists;
  std::vector<std::unique_ptr<TPhraseList>> Given;
  std::unordered_map<TAt, TPhraseList*, TAtHash> GivenAt;
  std::unordered_map<TAt, TPhraseList*, TAtHash> ListsAt;
  TPhraseList* Last = nullptr;
};

TPhraseCache& PhraseCache() {
  static TPhraseCache cache;
  return cache;
}

std::u16string_view UnitsOf(const QString& text) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(text.constData()), std::size_t(text.size()));
}

// Most lists read together are lists already known joined by commas, often with a few
// phrases of their own. A known list whose text ends with the quote closing its last phrase
// leaves nothing open for what follows its comma: the joined text's phrases are then the
// known list's followed by those of the rest, as long as a rest follows (a comma at the very
// end is an empty phrase of its own). So a list is put together from the known lists it
// starts with, and only the rest is taken apart.
void ComposePhrases(const TPhraseCache& cache, std::u16string_view text, TPhraseList& list) {
  for (;;) {
    const TPhraseList* whole = nullptr;
    const TPhraseList* head = nullptr;
    for (const auto* entries : {&cache.Given, &cache.Lists})
      for (const auto& entry : *entries) {
        const std::u16string_view known = UnitsOf(entry->Source);
        if (known.empty() || known.size() > text.size() || known.back() != text[known.size() - 1] ||
            std::memcmp(known.data(), text.data(), known.size() * sizeof(char16_t)) != 0)
          continue;
        if (known.size() == text.size()) {
          whole = entry.get();
        } else if (entry->Table.ClosedAtEnd && text[known.size()] == u',' && known.size() + 1 < text.size() &&
                   (!head || head->Source.size() < entry->Source.size())) {
          head = entry.get();
        }
      }
    if (whole) return AppendTable(whole->Table, list);
    if (!head) {
      list.ClosedAtEnd = AppendPhrases(text, list);
      return;
    }
    AppendTable(head->Table, list);
    text.remove_prefix(std::size_t(head->Source.size()) + 1);
  }
}

TPhraseList* FindCached(TPhraseCache& cache, const QString& matchesAsString) {
  const QChar* data = matchesAsString.constData();
  const qsizetype size = matchesAsString.size();
  TPhraseList* last = cache.Last;
  if (last && last->Source.constData() == data && last->Source.size() == size) return last;
  // A given list before one taken apart here, as they were looked through.
  for (const auto* at : {&cache.GivenAt, &cache.ListsAt})
    if (const auto found = at->find({data, size}); found != at->end()) return cache.Last = found->second;
  for (const auto* entries : {&cache.Given, &cache.Lists})
    for (const auto& entry : *entries)
      if (entry->Source == matchesAsString) return cache.Last = entry.get();
  return nullptr;
}

const TPhraseTable& CachedPhrases(const QString& matchesAsString) {
  TPhraseCache& cache = PhraseCache();
  if (TPhraseList* found = FindCached(cache, matchesAsString)) return found->Table;
  if (cache.Lists.size() >= kMaxCachedLists) {
    if (cache.Last == cache.Lists.front().get()) cache.Last = nullptr;
    cache.ListsAt.erase(TPhraseCache::AtOf(cache.Lists.front()->Source));
    cache.Lists.erase(cache.Lists.begin());
  }
  auto entry = std::make_unique<TPhraseList>();
  entry->Source = matchesAsString;
  ComposePhrases(cache, UnitsOf(matchesAsString), *entry);
  entry->Publish();
  cache.ListsAt.emplace(TPhraseCache::AtOf(entry->Source), entry.get());
  cache.Lists.push_back(std::move(entry));
  return (cache.Last = cache.Lists.back().get())->Table;
}

std::vector<TMatchHelper::TPhrase> PhrasesOf(const TPhraseTable& table) {
  std::vector<TMatchHelper::TPhrase> phrases;
  for (std::size_t i = 0; i < table.Count; ++i)
    phrases.push_back({std::u16string(PhraseOf(table, i)), table.Bits[i]});
  return phrases;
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

const std::u16string& TMatchHelper::NormaliseValueInto(const QString& sValue, std::u16string& units) {
  return NormaliseUnits(sValue, units);
}

bool TMatchHelper::NormalisesTo(const char16_t* text, const QString& normalised) {
  thread_local std::u16string units;
  NormaliseUnits(std::u16string_view(text), units);
  return std::u16string_view(units) ==
         std::u16string_view(reinterpret_cast<const char16_t*>(normalised.constData()), std::size_t(normalised.size()));
}

QStringList TMatchHelper::NormalisedPhrases(const QString& MatchesAsString) {
  return NormalisePhrases(MatchesAsString);
}

void TMatchHelper::AddPhraseTable(const QString& MatchesAsString, const TPhraseTable& table) {
  TPhraseCache& cache = PhraseCache();
  if (cache.GivenAt.contains(TPhraseCache::AtOf(MatchesAsString))) return;
  auto entry = std::make_unique<TPhraseList>();
  entry->Source = MatchesAsString;
  entry->Table = table;
  entry->MaxLength = table.MaxLength;
  cache.GivenAt.emplace(TPhraseCache::AtOf(entry->Source), entry.get());
  cache.Given.push_back(std::move(entry));
}

const TPhraseTable& TMatchHelper::PhrasesOfList(const QString& MatchesAsString) {
  return CachedPhrases(MatchesAsString);
}

std::vector<TMatchHelper::TPhrase> TMatchHelper::PhrasesInUse(const QString& MatchesAsString, std::size_t& maxLength) {
  const TPhraseTable& table = CachedPhrases(MatchesAsString);
  maxLength = table.MaxLength;
  return PhrasesOf(table);
}

std::vector<TMatchHelper::TPhrase> TMatchHelper::PhrasesFromText(const QString& MatchesAsString,
                                                                 std::size_t& maxLength) {
  TPhraseList list;
  BuildPhrases(MatchesAsString, list);
  maxLength = list.MaxLength;
  return PhrasesOf(list.Table);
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
  const TPhraseTable& list = CachedPhrases(MatchesAsString);
  // A value longer than every phrase equals none of them.
  if (HasToBeExact && ExtraValue.isEmpty() && units.size() > list.MaxLength) return false;
  const std::u16string_view value(units);
  const bool startsWith = !HasToBeExact && HastoStartWith;
  const std::uint64_t valueBits = UnitBits(value);
  if (HasToBeExact) {
    // An equal phrase holds the value's units and no other.
    for (std::size_t i = 0; i < list.Count; ++i)
      if (list.Bits[i] == valueBits && PhraseOf(list, i) == value) return true;
  } else {
    for (std::size_t i = 0; i < list.Count; ++i) {
      if (list.Bits[i] & ~valueBits) continue;
      const std::u16string_view phrase = PhraseOf(list, i);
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
