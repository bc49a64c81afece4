#include "pdf/page/textelement.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <QHash>

#include "pdf/page/linebox.h"
#include "pdf/tables/keywordclassifier.h"
#include "platform/flattable.h"
#include "platform/formatsettings.h"
#include "platform/texthash.h"
#include "platform/textutil.h"
#include "statement/text/amounthelper.h"
#include "statement/text/datehelper.h"
#include "statement/text/matchhelper.h"

namespace {

// A currency sign, or one of the codes EUR, GBP and USD as written, anywhere in s; one pass.
bool HoldsCurrencyMark(const QString& s) {
  const QStringView v(s);
  const qsizetype n = v.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = v[i].unicode();
    if (c == u'$' || c == u'€' || c == u'£' || c == u'¥') return true;
    if ((c == u'E' || c == u'G' || c == u'U') && i + 3 <= n) {
      const QStringView code = v.sliced(i, 3);
      if (code == u"EUR" || code == u"GBP" || code == u"USD") return true;
    }
  }
  return false;
}

// ConvertDate with the current order, kept for the parse while a TRecogniserMemoScope lives.
// The form with textHash takes TextHash(s), for a caller that looks the text up elsewhere too.
bool ConvertKeptDate(const QString& s, TDateTime& d, int yearToUse);
bool ConvertKeptDate(const QString& s, std::size_t textHash, TDateTime& d, int yearToUse);

// IsDate through the kept conversions.
bool ReadsAsDate(const QString& s, std::size_t textHash) {
  TDateTime scratch = 0;
  return ConvertKeptDate(s, textHash, scratch, 0);
}
bool ReadsAsDate(const QString& s) { return ReadsAsDate(s, TextHash(s)); }

// The dot is a decimal point when nothing after it says otherwise, so it stops counting as
// a date separator for the rest of the run.
void DotIsDecimalPoint(const QString& s, bool commaAfterDot, bool currencyMark) {
  if (s.contains(u'.') && !commaAfterDot && !currencyMark && TDateHelper::IsDotConsideredAsSeparator())
    TDateHelper::ConsiderDotAsSeparator(false);
}

// Every order a conversion confirms adds one to its weight.
int DateWeightSum() {
  return TDateHelper::DateFormatWeight(TDateHelper::kMDY) + TDateHelper::DateFormatWeight(TDateHelper::kDMY) +
         TDateHelper::DateFormatWeight(TDateHelper::kYMD);
}

}  // namespace

namespace {

// The currency codes the amount clean-up removes, as a bit per three-letter word; empty when
// a code is not three ASCII capitals, and the shape check then decides nothing.
struct TCodeWords {
  std::vector<bool> Bits = std::vector<bool>(26 * 26 * 26);
  bool Usable = true;
  static int Index(char16_t a, char16_t b, char16_t c) {
    return ((a - u'A') * 26 + (b - u'A')) * 26 + (c - u'A');
  }
};

const TCodeWords& CodeWords() {
  static const TCodeWords words = [] {
    TCodeWords w;
    auto capital = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    for (const QString& code : TAmountHelper::Currencies()) {
      if (code.size() != 3 || !capital(code[0]) || !capital(code[1]) || !capital(code[2])) {
        w.Usable = false;
        break;
      }
      w.Bits[static_cast<size_t>(
          TCodeWords::Index(code[0].unicode(), code[1].unicode(), code[2].unicode()))] = true;
    }
    return w;
  }();
  return words;
}

// A word of capitals no step of the amount clean-up can take a letter from, and that keeps
// a letter once every "R" is gone: no currency code, none of the removed or sign-giving
// pieces (RD, POS, CR, DB, OD, KT once the R's are out), no leading D (the " D" and " DR"
// markers) in it.
bool WordStays(const char16_t* w, qsizetype n, const TCodeWords& codes) {
  for (qsizetype i = 0; i + 1 < n; ++i) {
    const char16_t a = w[i], b = w[i + 1];
    if ((a == u'R' && b == u'D') || (a == u'C' && b == u'R') || (a == u'D' && b == u'B') ||
        (a == u'O' && b == u'D'))
      return false;
    if (i + 2 < n) {
      const char16_t c = w[i + 2];
      if ((a == u'P' && b == u'O' && c == u'S') ||
          codes.Bits[static_cast<size_t>(TCodeWords::Index(a, b, c))])
        return false;
    }
  }
  if (w[0] == u'D') return false;
  char16_t previous = 0;
  bool letterLeft = false;
  for (qsizetype i = 0; i < n; ++i) {
    if (w[i] == u'R') continue;
    if (previous == u'K' && w[i] == u'T') return false;
    previous = w[i];
    letterLeft = true;
  }
  return letterLeft;
}

}  // namespace

bool CannotBeAmount(QStringView s) {
  if (s.size() > TAmountHelper::kMaxAmountLength) return true;
  const TCodeWords& codes = CodeWords();
  const QChar decimal = FormatSettings().DecimalSeparator;
  if (!codes.Usable || decimal.unicode() >= 0x80 || decimal.isLetter()) return false;
  const qsizetype n = s.size();
  const char16_t* u = reinterpret_cast<const char16_t*>(s.constData());
  for (qsizetype i = 0; i < n; ++i)
    if (u[i] >= 0x80) return false;
  qsizetype lastDigit = -1;
  for (qsizetype i = n; i-- > 0;)
    if (u[i] >= u'0' && u[i] <= u'9') {
      lastDigit = i;
      break;
    }
  char16_t word[TAmountHelper::kMaxAmountLength];
  qsizetype i = 0;
  while (i < lastDigit) {
    const char16_t c = u[i];
    if (c == u' ' || (c >= u'0' && c <= u'9')) {
      ++i;
      continue;
    }
    // A run of units that are neither digits nor blanks; digits and blanks stay where they
    // are through the clean-up, so its letters meet no other run's.
    qsizetype n2 = 0;
    bool letters = true;
    for (; i < n && u[i] != u' ' && !(u[i] >= u'0' && u[i] <= u'9'); ++i) {
      const char16_t x = u[i];
      if (x >= u'a' && x <= u'z')
        word[n2++] = char16_t(x - 32);
      else if (x >= u'A' && x <= u'Z')
        word[n2++] = x;
      else
        letters = false;
    }
    // A digit after the run keeps it off the end, where the marker rules read.
    if (letters && i <= lastDigit && WordStays(word, n2, codes)) return true;
  }
  return false;
}

bool CannotBeDateRange(const QString& s) {
  // Every reading needs a date after its word or dash, and a date holds a digit from 1 to 9
  // (the conversion reads no other text); the words that need both dates need two runs of
  // digits, one on either side. Other units than ASCII ones may be digits or words of their
  // own in upper case: such texts are read.
  const qsizetype n = s.size();
  const char16_t* u = reinterpret_cast<const char16_t*>(s.constData());
  int runs = 0;  // runs of digits holding one from 1 to 9
  bool inRun = false, counted = false, dash = false, anyLetter = false;
  qsizetype firstDash = -1;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = u[i];
    if (c >= 0x80) return false;
    if (c >= u'0' && c <= u'9') {
      if (!inRun) counted = false;
      inRun = true;
      if (c != u'0' && !counted) {
        counted = true;
        ++runs;
      }
      continue;
    }
    inRun = false;
    if (((c | 0x20) >= u'a' && (c | 0x20) <= u'z')) {
      anyLetter = true;
    } else if (c == u'-' && !dash) {
      firstDash = i;
      dash = true;
    }
  }
  if (runs == 0) return true;
  auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
  struct TAsciiWord {
    bool ascii;
    bool never;  // found in no ASCII text in any letter case
    std::u16string upper;
    bool letters = false;  // ASCII letters only: standing alone, it is a whole run of letters
  };
  const std::vector<TDateRangeWord>& words = TDateHelper::DateRangeWords();
  static const std::vector<TAsciiWord> asciiWords = [&words] {
    std::vector<TAsciiWord> list;
    for (const TDateRangeWord& w : words) {
      TAsciiWord a{true, false, {}};
      for (QChar qc : w.Word) {
        char16_t c = qc.unicode();
        if (c >= 0x80) a.ascii = false;
        // The case-free search folds unit by unit: a unit that folds to no ASCII unit never
        // meets an ASCII text.
        if (c >= 0x80 && (qc.isSurrogate() || qc.toCaseFolded().unicode() >= 0x80)) a.never = true;
        if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
        a.upper.push_back(c);
      }
      if (a.upper.empty()) a.ascii = false;
      a.letters = a.ascii && std::all_of(a.upper.begin(), a.upper.end(),
                                         [](char16_t c) { return c >= u'A' && c <= u'Z'; });
      list.push_back(std::move(a));
    }
    return list;
  }();
  // Whether every word but the dash holds an ASCII letter or never meets an ASCII text: a
  // text without letters (an amount, a date of digits) then has no range but by a dash.
  static const bool wordsNeedLetters = [&words] {
    for (size_t k = 0; k < words.size(); ++k) {
      if (words[k].Join == TRangeJoin::Dash || (k < asciiWords.size() && asciiWords[k].never)) continue;
      const QString& w = words[k].Word;
      // A letter of the word, of any script, meets only a letter of the text, in any case.
      if (!std::any_of(w.begin(), w.end(), [](QChar c) { return c.isLetter(); })) return false;
    }
    return true;
  }();
  if (!anyLetter && wordsNeedLetters) {
    // Without letters no opening word cuts the text, so the dash reading looks at the first
    // dash of the text itself and needs a date before it: a text that begins with its first
    // dash (a negative amount, "-80.19") has none.
    for (const TDateRangeWord& w : words)
      if (w.Join == TRangeJoin::Dash && dash && firstDash > 0) return false;
    return true;
  }
  // The text is ASCII here, so a word of ASCII units matches it in any letter case exactly
  // where it matches its upper-case copy; only words of other units need the general search.
  // Most texts fit a buffer on the stack; a longer one is copied to the heap.
  constexpr qsizetype kOnStack = 128;
  char16_t upperOnStack[kOnStack];
  std::u16string upperOnHeap;
  char16_t* upper = upperOnStack;
  if (n > kOnStack) {
    upperOnHeap.resize(static_cast<size_t>(n));
    upper = upperOnHeap.data();
  }
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = u[i];
    upper[i] = c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
  }
  const std::u16string_view view(upper, static_cast<size_t>(n));
  // The runs of letters of the text, where a word of letters only can stand alone; none
  // listed when there are more than fit, and the words are then searched for.
  constexpr int kMaxRuns = 32;
  std::u16string_view letterRuns[kMaxRuns];
  int runCount = 0;
  for (qsizetype i = 0; i < n && runCount <= kMaxRuns;) {
    if (!letter(u[i])) {
      ++i;
      continue;
    }
    const qsizetype from = i;
    while (i < n && letter(u[i])) ++i;
    if (runCount < kMaxRuns) letterRuns[runCount] = view.substr(size_t(from), size_t(i - from));
    ++runCount;
  }
  const bool runsListed = runCount <= kMaxRuns;
  // The reading's words stand as words of their own in the upper-case text.
  auto standsAlone = [&](qsizetype at, qsizetype size) {
    const qsizetype end = at + size;
    return (at == 0 || !letter(u[at - 1])) && (end >= n || !letter(u[end]));
  };
  auto hasWord = [&](size_t index) {
    const QString& word = words[index].Word;
    if (index < asciiWords.size() && asciiWords[index].never) return false;
    if (index < asciiWords.size() && asciiWords[index].ascii) {
      const std::u16string_view w(asciiWords[index].upper);
      if (asciiWords[index].letters && runsListed)
        return std::find(letterRuns, letterRuns + runCount, w) != letterRuns + runCount;
      for (size_t at = view.find(w); at != std::u16string_view::npos; at = view.find(w, at + 1))
        if (standsAlone(qsizetype(at), qsizetype(w.size()))) return true;
      return false;
    }
    for (qsizetype from = 0;;) {
      const qsizetype at = QStringView(s).indexOf(word, from, Qt::CaseInsensitive);
      if (at < 0) return false;
      if (standsAlone(at, word.size())) return true;
      from = at + 1;
    }
  };
  for (size_t k = 0; k < words.size(); ++k) {
    const TDateRangeWord& w = words[k];
    if (w.Join == TRangeJoin::Dash) {
      if (dash) return false;
    } else if ((w.Join == TRangeJoin::EitherEnd || runs >= 2) && hasWord(k)) {
      return false;
    }
  }
  return true;
}

bool ReadDecimalInteger(const QString& s, long long& value) {
  int i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  if (i >= s.size()) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    const char16_t c = s[i].unicode();
    if (c < u'0' || c > u'9') return false;
    if (v > 100000000000000000LL) return false;  // far beyond any value the tests compare
    v = v * 10 + (c - u'0');
  }
  value = negative ? -v : v;
  return true;
}

TTextElement::TTextElement(const QString& aValue) {
  LineNumber = 0;
  SetValue(aValue);
  FYear = 0;
  FIsArtificial = false;
  FTreatAsText = false;
  FBroken = false;
  HeaderElement = nullptr;
}

TTextElement::TTextElement(const QString& aValue, int aTop, int aLeft, int aHeight, int aWidth)
    : TTextElement(aValue) {
  Top = aTop;
  Left = aLeft;
  Height = aHeight;
  Width = aWidth;
}

namespace {

// What typing a text changed in the date recogniser's separator state, so that a kept
// answer can change it the same way.
struct TTyping {
  TTextElementType type = tetext;
  bool dotConfirmed = false;  // the dot was confirmed as a date separator
  bool dotDropped = false;    // the dot stopped counting as a date separator
};

// 29 February printed without a year ("02/29", "29.02."): a date of the statement's year,
// which the period read later gives; typed before it, the default year may have no such day.
bool LeapDayWithoutYear(const QString& s) {
  static const QRegularExpression re(QStringLiteral("^(0?2[/.-]29|29[/.-]0?2)[/.]?$"));
  // Every such text holds "29": the others are not matched.
  return s.size() <= 6 && s.contains(QStringView(u"29")) && re.match(s).hasMatch();
}

bool IsDateInALeapYear(const QString& s, std::size_t textHash) {
  const int saved = DefaultYear;
  DefaultYear = 2024;
  const bool isDate = ReadsAsDate(s, textHash);
  DefaultYear = saved;
  return isDate;
}

// Texts the date recogniser said no to with nothing confirmed, kept for the parse: such an
// answer changed no state, so it stands for asking again in the same recogniser state (see
// TRecogniserMemoScope). Typing, word breaking and joining ask it of the same texts in turn.
// The forms with textHash take TextHash(s): a text being typed is looked up in several tables.
bool KnownNotADate(const QString& s, std::size_t textHash);
bool IsDateKeepingNo(const QString& s, std::size_t textHash);
// The amount recogniser's answer, kept for the parse.
bool IsAmountKept(const QString& s);
bool IsAmountKept(const QString& s, std::size_t textHash);
// IsAmountKept of s without its first unit; that text is made only when its shape leaves the
// recogniser a chance (most texts typed are words, which it turns down).
bool AmountAfterFirstUnit(const QString& s) {
  if (!s.isEmpty() && CannotBeAmount(QStringView(s).sliced(1))) return false;
  return IsAmountKept(s.mid(1));
}

// Whether the date recogniser's shape look turned s down, in this parse, for its letters and
// words alone, which no year and nothing the recogniser learns changes.
bool RefusedInAnyState(const QString& s, std::size_t textHash);

// The typing of s; inert is set when it reads nothing that a parse changes and changes
// nothing: no dot, no date range possible and a date turned down by the shape look in any
// state. Such a typing holds for every state of the recogniser.
TTyping Classify(const QString& s, std::size_t textHash, bool& inert) {
  TTyping out;
  inert = false;
  bool commaAfterDot = false, currencyMark = false;
  const int dot = s.indexOf(u'.');
  if (dot >= 0) {
    const QString after = s.mid(dot + 1);
    commaAfterDot = after.contains(u',');
    if (!commaAfterDot) currencyMark = HoldsCurrencyMark(s);
  }
  const bool secondDot = dot >= 0 && s.indexOf(u'.', dot + 1) >= 0;
  // "3.010,00", "12.345,67-": thousands grouped by dots before a decimal comma and two
  // decimals are an amount, never a day, a month of three digits and a year.
  static const QRegularExpression grouped(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+,\\d{2}[-+]?$"));
  const bool groupedAmount = commaAfterDot && grouped.match(s).hasMatch();
  // A text with a dot is asked first whether it is a date. When it is not, and the asking
  // confirmed no order, nothing the recogniser reads has changed by the second question
  // below (the range test in between only confirms orders, which a conversion never reads),
  // so the answer is known to be no again, with nothing to confirm: it is not asked twice.
  bool knownNoDate = false;
  if (dot >= 0 && groupedAmount) {
    knownNoDate = true;
  } else if (dot >= 0) {
    const int weights = DateWeightSum();
    if (KnownNotADate(s, textHash)) {
      knownNoDate = true;
    } else if (IsDateKeepingNo(s, textHash)) {
      TDateHelper::DateDotSeparatorConfirmed(true);
      out.dotConfirmed = true;
    } else {
      knownNoDate = DateWeightSum() == weights;
    }
  }

  // Steps 4 to 6 ask the date recogniser the same question with nothing changed in between;
  // it is asked once, as each question costs a full date conversion.
  bool noRange = false;
  // The keyword match of "NIL" as a whole: the text without its punctuation and blanks,
  // upper-cased, is that word.
  // Upper-casing gives an "N" only of "N" or "n" among ASCII units, so an ASCII text without
  // either is not normalised for the question.
  // The normalised word has three units, and no ASCII letter or digit is taken out by the
  // normalising: a text holding more than three of them is no "NIL" either.
  auto mayReadNil = [](const QString& text) {
    bool n = false;
    int lettersAndDigits = 0;
    for (const QChar qc : text) {
      const char16_t c = qc.unicode();
      if (c >= 0x80 || c == u'N' || c == u'n') n = true;
      if (((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) &&
          ++lettersAndDigits > 3)
        return false;
    }
    return n;
  };
  thread_local std::u16string units;
  if (mayReadNil(s) && TMatchHelper::NormaliseValueInto(s, units) == std::u16string_view(u"NIL")) {
    out.type = tenumber;
    inert = dot < 0;
  } else if (!(noRange = CannotBeDateRange(s)) && TDateHelper::IsDateRange(s)) {
    out.type = tetext;
  } else {
    const bool isDate =
        (!knownNoDate && !groupedAmount && !KnownNotADate(s, textHash) && IsDateKeepingNo(s, textHash)) ||
        (LeapDayWithoutYear(s) && IsDateInALeapYear(s, textHash));
    bool date = false;
    if (isDate && !s.contains(u'$')) {
      if (secondDot || TDateHelper::IsDotConsideredAsSeparator() || s.contains(u'/') || s.contains(u'-') ||
          s.contains(u' ')) {
        date = true;
      } else {
        // Compact forms such as 01JAN, 01JAN19, 01JAN2019.
        const int n = s.size();
        date = (n == 5 || n == 7 || n == 9) && !s.contains(u',') && !s.contains(u'.');
      }
    }
    if (date) {
      out.type = tedate;
      if (s.contains(u'/')) {
        TDateHelper::ConsiderDotAsSeparator(false);
        out.dotDropped = true;
      }
    } else if (!isDate && (IsAmountKept(s, textHash) || AmountAfterFirstUnit(s))) {
      out.type = tenumber;
      const bool before = TDateHelper::IsDotConsideredAsSeparator();
      DotIsDecimalPoint(s, commaAfterDot, currencyMark);
      out.dotDropped = before && !TDateHelper::IsDotConsideredAsSeparator();
    }
    // The amount answers read the text and the regional settings only.
    inert = dot < 0 && noRange && !isDate && !LeapDayWithoutYear(s) && RefusedInAnyState(s, textHash);
  }
  return out;
}

// The answers of the recognisers kept for one parse (see TRecogniserMemoScope). A text is
// typed, and tested for a leading date or amount, once per state of the date recogniser
// that a parse can change: the default year and whether a dot separates dates. Everything
// else the answers depend on (regional settings, reference year) stays as
// it is for the whole parse. An answer taken from here confirms no date order again, so
// each distinct text counts once towards the order a file confirms.
// The keys' hashes from the text's own (TextHash), so that one text is hashed once for all.
size_t TypingHash(size_t textHash, int stamp) { return textHash ^ (static_cast<size_t>(stamp) * 131u); }
size_t SplitHash(size_t textHash, int kind, int stamp) {
  return textHash ^ (static_cast<size_t>(stamp) * 131u) ^ static_cast<size_t>(kind);
}
size_t DateHash(size_t textHash, int state, int year) {
  return textHash ^ (static_cast<size_t>(state) * 131u) ^ (static_cast<size_t>(year) * 7919u);
}

struct TTypingKey {
  QString value;
  int stamp;
  bool operator==(const TTypingKey& o) const { return stamp == o.stamp && value == o.value; }
};
struct TTypingKeyHash {
  size_t operator()(const TTypingKey& k) const { return TypingHash(TextHash(k.value), k.stamp); }
};
struct TSplitKey {
  QString value;
  int kind;  // 0 date, 1 amount
  int stamp;
  bool operator==(const TSplitKey& o) const { return kind == o.kind && stamp == o.stamp && value == o.value; }
};
struct TSplitKeyHash {
  size_t operator()(const TSplitKey& k) const { return SplitHash(TextHash(k.value), k.kind, k.stamp); }
};
struct TSplit {
  bool found = false;
  int head = 0;  // length of the leading part; for a date answer, 1 when a no confirmed nothing
  bool glued = false;  // the rest follows the leading part without a blank
};
// A date conversion is asked of the same texts again and again (typing, word breaking,
// joining, the row's value), and a statement prints a few hundred distinct dates on thousands
// of rows. Its key holds everything the conversion reads that a parse can change.
struct TDateKey {
  QString value;
  int year;     // the year asked with
  int state;    // see DateState
  int current;  // the reference year of two-digit years
  bool operator==(const TDateKey& o) const {
    return year == o.year && state == o.state && current == o.current && value == o.value;
  }
};
struct TDateKeyHash {
  size_t operator()(const TDateKey& k) const { return DateHash(TextHash(k.value), k.state, k.year); }
};
// The answer with the order it confirmed (-1 none): a reuse confirms it again, as the
// conversion would, so the weights a file confirms are those of converting every time.
struct TKeptDate {
  bool date = false;
  TDateTime value = 0;
  int confirmed = -1;
};
struct TRecogniserMemo {
  TFlatTable<TTypingKey, TTyping, TTypingKeyHash> typings;
  TFlatTable<TSplitKey, TSplit, TSplitKeyHash> splits;
  TFlatTable<TDateKey, TKeptDate, TDateKeyHash> dates;
  // The amount recogniser's answers depend on the text and the regional settings only, not on
  // what the date recogniser has learnt: a text typed again after the default year or the
  // dot changed (a joined cell, a retyped piece) asks the same question. The amount
  // recogniser keeps a few answers of its own, too few for a whole statement's texts.
  TFlatTable<QString, bool, TTextHasher> amounts;
  QChar amountsDecimal;
  // Texts the date shape look turned down whatever the state (see
  // TDateHelper::ShapeAnswerReadsState), and the typings that hold in every state (see
  // Classify): a text typed before the statement's year is read and again after it (a
  // description split into words and joined back, every row's text) is typed once.
  TFlatTable<QString, bool, TTextHasher> refused;
  TFlatTable<QString, TTextElementType, TTextHasher> inert;
  // Texts whose setting was found to change nothing in any state (see SettingChangesNothing):
  // the words of a description are joined in the same order on every row that prints it.
  TFlatTable<QString, bool, TTextHasher> quiet;
};
// Bounds the memory of the kept answers; a table is emptied when it is full.
constexpr size_t kMaxKeptAnswers = 1 << 17;

TRecogniserMemo* gMemo = nullptr;
int gMemoDepth = 0;
// Numbers the outermost scopes, so that an answer kept on an element names its parse.
int gMemoParse = 0;

int RecogniserStamp() {
  // The conversion may make the confirmed order the preferred one at the end of a parse.
  // Asked on every typing and every kept answer: the order's first unit read in place.
  const QString& order = TDateHelper::PreferredDateFormat();
  const char16_t first = order.isEmpty() ? u'\0' : order.front().unicode();
  const int orderIndex = first == u'm' ? 1 : first == u'd' ? 2 : first == u'y' ? 3 : 0;
  return DefaultYear * 8 + (TDateHelper::IsDotConsideredAsSeparator() ? 4 : 0) + orderIndex;
}

constexpr int kDateKind = 3;

bool IsAmountKept(const QString& s, std::size_t textHash) {
  if (CannotBeAmount(s)) return false;
  if (!gMemo) return TAmountHelper::isThisAmount(s);
  const QChar decimal = FormatSettings().DecimalSeparator;
  if (gMemo->amountsDecimal != decimal) {
    gMemo->amounts.clear();
    gMemo->amountsDecimal = decimal;
  }
  if (const bool* found = gMemo->amounts.findHashed(textHash, [&s](const QString& k) { return k == s; }))
    return *found;
  const bool amount = TAmountHelper::isThisAmount(s);
  if (gMemo->amounts.size() >= kMaxKeptAnswers) gMemo->amounts.clear();
  gMemo->amounts.emplaceHashed(s, amount, textHash);
  return amount;
}

bool IsAmountKept(const QString& s) { return IsAmountKept(s, TextHash(s)); }

// The preferred order, the default year and the dot, as the conversion reads them.
int DateState() {
  const int order = TDateHelper::GetDateFormatIndex(QString()) + 1;  // 0 to 3
  const bool dot = TDateHelper::IsDotConsideredAsSeparator();
  // The separator list is made when the dot is allowed or refused, and may not follow a
  // confirmation made after it.
  const QStringList& separators = TDateHelper::GetDateSeparators();
  const bool dotListed = std::any_of(separators.begin(), separators.end(),
                                     [](const QString& sep) { return sep.size() == 1 && sep[0] == u'.'; });
  return ((DefaultYear * 4 + order) * 2 + (dot ? 1 : 0)) * 2 + (dotListed ? 1 : 0);
}

bool ConvertKeptDate(const QString& s, std::size_t textHash, TDateTime& d, int yearToUse) {
  d = 0;
  if (!gMemo) return !TDateHelper::CannotBeDate(s, yearToUse) && TDateHelper::ConvertDate(s, d, yearToUse);
  if (gMemo->refused.findHashed(textHash, [&s](const QString& k) { return k == s; })) return false;
  // Dates are looked up first: the few hundred of a statement come back on every row. Texts
  // the shape turns down are not kept, as most of them are asked about once.
  const int state = DateState();
  const int current = TDateHelper::CurrentYear();
  const std::size_t dateHash = DateHash(textHash, state, yearToUse);
  if (const TKeptDate* found = gMemo->dates.findHashed(dateHash, [&](const TDateKey& k) {
        return k.year == yearToUse && k.state == state && k.current == current && k.value == s;
      })) {
    const TKeptDate& kept = *found;
    if (kept.confirmed >= 0)
      TDateHelper::SetConfirmedDateFormat(TDateHelper::GetDateFormatByIndex(kept.confirmed));
    d = kept.value;
    return kept.date;
  }
  if (TDateHelper::CannotBeDate(s, yearToUse)) {
    if (!TDateHelper::ShapeAnswerReadsState(s)) {
      if (gMemo->refused.size() >= kMaxKeptAnswers) gMemo->refused.clear();
      gMemo->refused.emplaceHashed(s, true, textHash);
    }
    return false;
  }
  int before[3], grown = 0, confirmed = -1;
  for (int i = 0; i < 3; ++i) before[i] = TDateHelper::DateFormatWeight(i);
  const bool date = TDateHelper::ConvertDate(s, d, yearToUse);
  for (int i = 0; i < 3; ++i) {
    const int delta = TDateHelper::DateFormatWeight(i) - before[i];
    grown += delta;
    if (delta == 1) confirmed = i;
  }
  // A conversion that confirmed more than once is not kept: it is simply asked again.
  if (grown > 1) return date;
  if (gMemo->dates.size() >= kMaxKeptAnswers) gMemo->dates.clear();
  gMemo->dates.emplaceHashed(TDateKey{s, yearToUse, state, current}, TKeptDate{date, d, grown == 1 ? confirmed : -1},
                             dateHash);
  return date;
}

bool ConvertKeptDate(const QString& s, TDateTime& d, int yearToUse) {
  return ConvertKeptDate(s, gMemo ? TextHash(s) : 0, d, yearToUse);
}

bool RefusedInAnyState(const QString& s, std::size_t textHash) {
  return gMemo && gMemo->refused.findHashed(textHash, [&s](const QString& k) { return k == s; });
}

// The answer kept under the split key (s, kind, stamp), or nullptr.
const TSplit* FindSplitAnswer(const QString& s, std::size_t textHash, int kind, int stamp) {
  return gMemo->splits.findHashed(SplitHash(textHash, kind, stamp), [&](const TSplitKey& k) {
    return k.kind == kind && k.stamp == stamp && k.value == s;
  });
}

bool KnownNotADate(const QString& s, std::size_t textHash) {
  if (!gMemo) return false;
  const TSplit* found = FindSplitAnswer(s, textHash, kDateKind, RecogniserStamp());
  return found && !found->found && found->head == 1;
}

bool IsDateKeepingNo(const QString& s, std::size_t textHash) {
  if (!gMemo) return ReadsAsDate(s);
  const int stamp = RecogniserStamp();
  const int weights = DateWeightSum();
  const bool date = ReadsAsDate(s, textHash);
  if (!date && DateWeightSum() == weights) {
    if (gMemo->splits.size() >= kMaxKeptAnswers) gMemo->splits.clear();
    gMemo->splits.insertOrAssignHashed(TSplitKey{s, kDateKind, stamp}, TSplit{false, 1},
                                       SplitHash(textHash, kDateKind, stamp));
  }
  return date;
}


}  // namespace

TRecogniserMemoScope::TRecogniserMemoScope() {
  if (gMemoDepth++ == 0) {
    gMemo = new TRecogniserMemo();
    ++gMemoParse;
  }
}

TRecogniserMemoScope::~TRecogniserMemoScope() {
  if (--gMemoDepth == 0) {
    delete gMemo;
    gMemo = nullptr;
  }
}

namespace {

// The dashes typesetting programs print as a minus sign: U+2212 minus, U+2012 figure dash,
// U+2013 en dash, U+FE63 small and U+FF0D full-width hyphen-minus.
bool TypesetMinus(QChar c) {
  const char16_t u = c.unicode();
  return u == 0x2212 || u == 0x2012 || u == 0x2013 || u == 0xFE63 || u == 0xFF0D;
}

// A value that is a number with such a dash before or after it ("−1,234.56", "− 45.10",
// "12,50−") gets the ASCII minus the amount recogniser reads; a dash inside a text ("2023–24",
// "Ref – 12") stays as printed.
// The text is read through a constant view: a text that keeps its dashes stays shared with
// the caller's, not copied.
QString WithAsciiMinus(QString s) {
  const QString& c = s;
  if (c.size() < 2) return s;
  if (TypesetMinus(c.front())) {
    qsizetype k = 1;
    while (k < c.size() && c[k] == u' ') ++k;
    if (k < c.size() && c[k].isDigit() &&
        !std::any_of(c.begin() + k, c.end(), [](QChar x) { return x.isLetter(); }))
      s[0] = u'-';
  } else if (TypesetMinus(c.back()) && c[c.size() - 2].isDigit() && c.front().isDigit() &&
             !std::any_of(c.begin(), c.end(), [](QChar x) { return x.isLetter(); })) {
    s[s.size() - 1] = u'-';
  }
  return s;
}

}  // namespace

void TTextElement::SetValue(const QString& aValue) {
  const QString s = WithAsciiMinus(Trim(aValue));
  FWholeAmount = false;
  TTyping typing;
  if (gMemo) {
    const std::size_t textHash = TextHash(s);
    const int stamp = RecogniserStamp();
    const std::size_t typingHash = TypingHash(textHash, stamp);
    if (const TTyping* found = gMemo->typings.findHashed(
            typingHash, [&](const TTypingKey& k) { return k.stamp == stamp && k.value == s; })) {
      typing = *found;
      if (typing.dotConfirmed) TDateHelper::DateDotSeparatorConfirmed(true);
      if (typing.dotDropped) TDateHelper::ConsiderDotAsSeparator(false);
    } else if (const TTextElementType* kept =
                   gMemo->inert.findHashed(textHash, [&s](const QString& k) { return k == s; })) {
      typing.type = *kept;
    } else {
      bool inert = false;
      typing = Classify(s, textHash, inert);
      if (inert) {
        if (gMemo->inert.size() >= kMaxKeptAnswers) gMemo->inert.clear();
        gMemo->inert.emplaceHashed(s, typing.type, textHash);
      }
      if (gMemo->typings.size() >= kMaxKeptAnswers) gMemo->typings.clear();
      gMemo->typings.emplaceHashed(TTypingKey{s, stamp}, typing, typingHash);
    }
  } else {
    bool inert = false;
    typing = Classify(s, 0, inert);
  }
  FValue = s;
  FAmountParse = 0;
  ElementType = FTreatAsText ? tetext : typing.type;
}

bool TTextElement::SettingChangesNothing(const QString& s) {
  // The setter keeps s as it is.
  if (s.isEmpty() || s.front().unicode() <= u' ' || s.back().unicode() <= u' ' || TypesetMinus(s.front()) ||
      TypesetMinus(s.back()))
    return false;
  std::size_t textHash = 0;
  if (gMemo) {
    textHash = TextHash(s);
    const int stamp = RecogniserStamp();
    // A typing taken from the kept ones changes only the dot, as it says.
    if (const TTyping* found = gMemo->typings.findHashed(
            TypingHash(textHash, stamp), [&](const TTypingKey& k) { return k.stamp == stamp && k.value == s; }))
      return !found->dotConfirmed && !found->dotDropped;
    if (gMemo->inert.findHashed(textHash, [&s](const QString& k) { return k == s; })) return true;
    if (gMemo->quiet.findHashed(textHash, [&s](const QString& k) { return k == s; })) return true;
  }
  // Every change the typing makes follows a date conversion (of the text, or of the texts
  // beside a range word or dash), or an amount whose dot stops counting as a date separator.
  // Where the shape looks turn all of them down, in any state of the recogniser, none runs.
  if (TDateHelper::ShapeAnswerReadsState(s) || !TDateHelper::CannotBeDate(s, 0) || !CannotBeDateRange(s))
    return false;
  if (s.contains(u'.') && !(CannotBeAmount(s) && CannotBeAmount(QStringView(s).sliced(1)))) return false;
  if (gMemo) {
    if (gMemo->quiet.size() >= kMaxKeptAnswers) gMemo->quiet.clear();
    gMemo->quiet.emplaceHashed(s, true, textHash);
  }
  return true;
}

void TTextElement::SetTreatAsText(bool b) {
  FTreatAsText = b;
  if (b) ElementType = tetext;
}

int TTextElement::Middle() const { return Top + std::max(Height / 2 - 1, 0); }
int TTextElement::HMiddle() const { return Left + std::max(Width / 2 - 1, 0); }

double TTextElement::AmountValue() const { return TAmountHelper::ConvertAmount(FValue); }

double TTextElement::DateValue() const {
  TDateTime d = 0;
  if (!ConvertKeptDate(FValue, d, FYear)) return 0;
  return d;
}

bool TTextElement::FitsLine(const TLineBox& L) const {
  return Bottom() >= L.Top && L.Bottom >= Top && Right() >= L.Left && L.Right >= Left;
}

bool TTextElement::FitsLineHorizontally(const TLineBox& L) const {
  return !(Bottom() < L.Top || L.Bottom < Top);
}

bool TTextElement::FitsLineVertically(const TLineBox& Header) const {
  return !(Right() < Header.Left || Header.Right < Left);
}

bool TTextElement::FitsElementVertically(const TTextElement& t) const {
  return Right() >= t.Left && t.Right() >= Left;
}

bool TTextElement::UnderLine(const TLineBox& L) const {
  return Right() > L.Left && Left < L.Right && HMiddle() > L.Left;
}

bool TTextElement::isAmount() const {
  if (ElementType != tenumber) return false;
  if (FWholeAmount) return true;
  if (gMemo && FAmountParse == gMemoParse) return FAmountAnswer;
  const bool amount = CheckIfAmount(FValue);
  if (gMemo) {
    FAmountAnswer = amount;
    FAmountParse = gMemoParse;
  }
  return amount;
}

bool TTextElement::isWholeNumber() const {
  if (ElementType == tenumber && !FValue.contains(u'.') && !FValue.contains(u',') && FValue.size() < 6)
    return true;
  return CheckIfNumber(FValue);
}

int TTextElement::Map() const {
  switch (ElementType) {
    case tetext:
      return emText;
    case tenumber:
      return isAmount() ? emAmount : emText;
    case tedate:
      return emDate;
    default:
      return 0;
  }
}

QString TTextElement::ElementTypeAsString() const {
  switch (ElementType) {
    case tedate:
      return QStringLiteral("date");
    case tenumber:
      return QStringLiteral("number");
    default:
      return QStringLiteral("text");
  }
}

namespace {

bool AmountTest(const QString& s) {
  if (!TAmountHelper::isThisAmount(s)) return false;
  int p = s.indexOf(u'.');
  if (p < 0) p = s.indexOf(u',');
  if (p < 0) return false;
  long long v = 0;
  return ReadDecimalInteger(s.mid(p + 1, 2), v) && v >= 0;
}

// A yes-or-no answer about s kept for the parse under kind (2 amount, 3 date).
// test is called with s and its TextHash.
template <typename Test>
bool KeptAnswer(const QString& s, int kind, Test test) {
  if (!gMemo) return test(s, 0);
  const std::size_t textHash = TextHash(s);
  const int stamp = RecogniserStamp();
  if (const TSplit* found = FindSplitAnswer(s, textHash, kind, stamp)) return found->found;
  const bool answer = test(s, textHash);
  if (gMemo->splits.size() >= kMaxKeptAnswers) gMemo->splits.clear();
  gMemo->splits.emplaceHashed(TSplitKey{s, kind, stamp}, TSplit{answer, 0}, SplitHash(textHash, kind, stamp));
  return answer;
}

}  // namespace

bool TTextElement::CheckIfAmount(const QString& s) {
  // A text without "." and "," is never an amount here, and needs no recogniser.
  if (!s.contains(u'.') && !s.contains(u',')) return false;
  return KeptAnswer(s, 2, [](const QString& text, std::size_t) { return AmountTest(text); });
}

bool TTextElement::CheckIfDate(const QString& s) {
  return KeptAnswer(s, kDateKind,
                    [](const QString& text, std::size_t textHash) { return IsDateKeepingNo(text, textHash); });
}

bool TTextElement::KnownNotADate(const QString& s) { return gMemo && ::KnownNotADate(s, TextHash(s)); }

bool TTextElement::CheckIfNumber(const QString& s) {
  // The text without its carets and stars, trimmed, read as ReadDecimalInteger reads it: the
  // row rules ask it of every amount, so it is read in place.
  const char16_t* u = reinterpret_cast<const char16_t*>(s.constData());
  auto removed = [](char16_t c) { return c == u'^' || c == u'*'; };
  qsizetype b = 0, e = s.size();
  while (b < e && (removed(u[b]) || u[b] <= u' ')) ++b;
  while (e > b && (removed(u[e - 1]) || u[e - 1] <= u' ')) --e;
  bool negative = false, first = true;
  int digits = 0;
  long long v = 0;
  for (qsizetype i = b; i < e; ++i) {
    const char16_t c = u[i];
    if (removed(c)) continue;
    if (first && (c == u'+' || c == u'-')) {
      negative = c == u'-';
      first = false;
      continue;
    }
    first = false;
    if (c < u'0' || c > u'9') return false;
    if (v > 100000000000000000LL) return false;
    v = v * 10 + (c - u'0');
    ++digits;
  }
  return digits > 0 && (negative ? -v : v) > 0;
}

namespace {

// The longest prefix of at most 19 characters that ends before a blank and passes test.
template <typename Test>
TSplit FindSplit(const QString& value, Test test) {
  for (int p = std::min<int>(value.size(), 20); p >= 2; --p) {
    if (value[p - 1] != u' ') continue;
    if (test(value.left(p - 1))) return {true, p - 1};
  }
  return {};
}

// Where a date printed without a blank before its text may end: at a letter, a sign or a
// reference mark ("22.01.2024Miete", "2024-01-22PAYPAL", "22 janv.Loyer", "22.01.2024-50,00"),
// never inside a number ("12.2024", "2024-001"). After a month's name ("03 SEPTesco") the
// text must begin a word of its own, a capital before a small letter, as a month's name runs
// on into the letters of a word ("3 MARKS", "1 Decathlon") and capitals alone ("03 SEPTESCO")
// do not tell where the name ends.
bool GluedDateEnd(const QString& value, int n) {
  if (n < 2 || n >= value.size()) return false;
  const QChar before = value[n - 1], next = value[n];
  if (before == u' ' || next == u' ') return false;
  const bool sign = next == u'+' || next == u'-' || next == u'*' || next == u'#' || next == u'№';
  if (!next.isLetter() && !sign) return false;
  if (before.isDigit() || before == u'.') return true;
  if (!before.isLetter() || !next.isLetter()) return false;
  return next.isUpper() && (before.isLower() || (n + 1 < value.size() && value[n + 1].isLower()));
}

// The longest leading date of at most 19 characters printed without a blank before the text
// after it, in a text that begins with a digit and is no amount with a marker or a currency
// glued on ("12.03CR", "1.05EUR").
template <typename Test>
TSplit FindGluedDate(const QString& value, Test test) {
  if (value.isEmpty() || !value[0].isDigit()) return {};
  for (int n = std::min<int>(value.size() - 1, 19); n >= 2; --n) {
    if (!GluedDateEnd(value, n)) continue;
    if (test(value.left(n))) {
      if (TAmountHelper::isThisAmount(value)) return {};
      return {true, n, true};
    }
  }
  return {};
}

// A date's split: after a blank, or glued on where that gives the longer date.
template <typename Test>
TSplit FindDateSplit(const QString& value, Test test) {
  const TSplit blank = value.indexOf(u' ') >= 1 ? FindSplit(value, test) : TSplit{};
  const TSplit glued = FindGluedDate(value, test);
  return glued.found && (!blank.found || glued.head > blank.head) ? glued : blank;
}

template <typename Test>
bool KeptSplit(const QString& value, int kind, Test test, QString& head, QString& rest) {
  // Texts without a blank in their first 20 characters never split, but for a date glued to
  // its text at their start.
  const int blank = value.indexOf(u' ');
  const bool mayGlue = kind == 0 && !value.isEmpty() && value[0].isDigit();
  if ((blank < 1 || blank > 19) && !mayGlue) return false;
  auto find = [&] { return kind == 0 ? FindDateSplit(value, test) : FindSplit(value, test); };
  TSplit split;
  if (gMemo) {
    const std::size_t textHash = TextHash(value);
    const int stamp = RecogniserStamp();
    if (const TSplit* found = FindSplitAnswer(value, textHash, kind, stamp)) {
      split = *found;
    } else {
      if (gMemo->splits.size() >= kMaxKeptAnswers) gMemo->splits.clear();
      split = gMemo->splits.emplaceHashed(TSplitKey{value, kind, stamp}, find(),
                                          SplitHash(textHash, kind, stamp));
    }
  } else {
    split = find();
  }
  if (!split.found) return false;
  head = value.left(split.head);
  rest = Trim(value.mid(split.head + (split.glued ? 0 : 1)));
  return true;
}

}  // namespace

bool TTextElement::ExtractDate(QString& sdate, QString& smemo) const {
  return KeptSplit(
      FValue, 0, [](const QString& s) { return ReadsAsDate(s); }, sdate, smemo);
}

bool TTextElement::ExtractAmount(QString& samount, QString& smemo) const {
  return KeptSplit(
      FValue, 1, [](const QString& s) { return TAmountHelper::isThisAmount(s); }, samount, smemo);
}

bool TTextElement::StartsWithDate() const {
  QString d, m;
  return ExtractDate(d, m);
}

bool TTextElement::DateRangePattern() const {
  // Asked of every text of a page: the table search's classifier gives both answers from one
  // reading of the text, kept for the texts asked about again.
  static const QString starts = QStringLiteral("\"FROM\",\"DE\",\"EXTRATO DE\",\"DU\"");
  static const QString contains = QStringLiteral("\"TO\",\"THROUGH\",\"ATÉ\",\"AU\",\"THRU\"");
  TKeywordClassifier& classifier = TKeywordClassifier::Instance();
  return classifier.Match(FValue, starts, TKeywordClassifier::mStarts) ||
         classifier.Match(FValue, contains, TKeywordClassifier::mContains);
}
