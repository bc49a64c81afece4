/*
 * Turns date and time text into a serial day number by trying fixed lists of patterns until one
 * matches. TextToDateTime calls TryParseDateTimeText, which picks a date list by the order of
 * year, month and day in the short date format. Each trial goes through MatchDateTimePattern,
 * which sets up a new matcher, so a failed trial leaves nothing behind for the next. A trial that
 * uses up its pattern but not the text may report itself incomplete, and that is the signal to try
 * again with a second pattern for the rest.
 */
#include "excel/model/datetimeparse.h"

#include "excel/model/engineformatsettings.h"
#include "excel/model/rtlexceptions.h"
#include "platform/clock.h"
#include "platform/datetime.h"

#include <cmath>
#include <vector>

namespace xls {

namespace {

// The first match wins, so order counts. Without dtsInnerWhiteSpace a run of f asks for as many
// digits as it has letters, so "1:2:3.45" falls through the longer fractions down to "H:m:s.ff".
const char16_t* const kTimePatterns[] = {
    u"H:m:s.fff zzz", u"H:m:s.fffffffzzz", u"H:m:s.fffffff", u"H:m:s.ffffff", u"H:m:s.ffffffzzz",
    u"H:m:s.fffff",   u"H:m:s.ffff",       u"H:m:s.fff",     u"H:m:s.ff",     u"H:m:s.f",
    u"H:m:s tt zzz",  u"H:m:szzz",         u"H:m:s",         u"H:mzzz",       u"H:m",
    u"H tt",          u"H'時'm'分's'秒'",
};

// Date lists by the order of year (Y), month (M) and day (D) in the short date format.
const std::vector<QString>& DatePatternsYMD() {
  // A slash stands for nearly any separator and four M take a month by number or by name, while
  // three M take names only. A closing T asks for a literal T in the text, as in
  // "2024-03-05T10:20".
  static const std::vector<QString> list = {
      u"yyyy/M/dT"_qs,   u"M/yyyy/dT"_qs,   u"yyyy'年'M'月'd'日'"_qs, u"yyyy/MMMM/d"_qs,
      u"yyyy/d/MMM"_qs,  u"MMMM/d/yyyy"_qs, u"d/MMM/yyyy"_qs,          u"MMMM/yyyy/d"_qs,
      u"d/yyyy/MMM"_qs,  u"yy/MMMM/d"_qs,   u"yy/d/MMM"_qs,            u"MMM/yy/d"_qs};
  return list;
}
const std::vector<QString>& DatePatternsYDM() {
  // "2024/5/3" is 5 March here, through "yyyy/d/MMMM"; the YMD list reads it as 3 May.
  static const std::vector<QString> list = {
      u"yyyy/M/dT"_qs,   u"M/yyyy/dT"_qs,  u"yyyy'年'M'月'd'日'"_qs, u"yyyy/d/MMMM"_qs,
      u"yyyy/MMM/d"_qs,  u"d/MMMM/yyyy"_qs, u"MMM/d/yyyy"_qs,         u"d/yyyy/MMMM"_qs,
      u"MMM/yyyy/d"_qs,  u"yy/d/M"_qs};
  return list;
}
const std::vector<QString>& DatePatternsDMY() {
  // "3/4/2024" becomes 3 April through "d/MMMM/yyyy". With "3/4/24" the four-letter year finds too
  // few digits, and "d/MMMM/yy" takes it.
  static const std::vector<QString> list = {
      u"yyyy/M/dT"_qs,  u"M/yyyy/dT"_qs,  u"yyyy'年'M'月'd'日'"_qs, u"yyyy/MMMM/d"_qs, u"yyyy/d/MMM"_qs,
      u"d/MMMM/yyyy"_qs, u"MMM/d/yyyy"_qs, u"MMMM/yyyy/d"_qs,         u"d/yyyy/MMM"_qs,  u"d/MMMM/yy"_qs,
      u"yy/MMM/d"_qs,   u"d/yy/MMM"_qs,   u"yy/d/MMM"_qs,            u"MMM/d/yy"_qs,    u"MMM/yy/d"_qs};
  return list;
}
const std::vector<QString>& DatePatternsMDY() {
  static const std::vector<QString> list = {
      u"yyyy/M/dT"_qs,   u"M/yyyy/dT"_qs,  u"yyyy'年'M'月'd'日'"_qs, u"yyyy/MMMM/d"_qs, u"yyyy/d/MMM"_qs,
      u"MMMM/d/yyyy"_qs, u"d/MMM/yyyy"_qs, u"MMMM/yyyy/d"_qs,         u"d/yyyy/MMM"_qs,  u"MMMM/d/yy"_qs,
      u"MMM/yy/d"_qs,    u"d/MMM/yy"_qs,   u"yy/MMM/d"_qs,            u"d/yy/MMM"_qs,    u"yy/d/MMM"_qs};
  return list;
}
const std::vector<QString>& DatePatternsOther() {
  // The fallback for a format that lacks day, month or year, or has the year in the middle:
  // numeric months only, and the day after the month.
  static const std::vector<QString> list = {u"yyyy/M/dT"_qs,  u"yyyy/M/d"_qs,
                                            u"M/yyyy/dT"_qs,  u"M/yyyy/d"_qs,
                                            u"yyyy'年'M'月'd'日'"_qs, u"yyyy'-'M'-'dT"_qs,
                                            u"yyyy'-'M'-'d"_qs};
  return list;
}

// Position of the first of the letters, -1 when absent.
int FirstOf(const QString& s, QChar a, QChar b) {
  for (int i = 0; i < s.size(); ++i)
    if (s[i] == a || s[i] == b) return i;
  return -1;
}

const std::vector<QString>& ChooseDatePatterns(const QString& shortDate) {
  // Only the first place of each letter counts: "dd/MM/yyyy" gives 0, 3 and 6, which is day,
  // month, year. A small m is looked for only when there is no capital M.
  const int d = FirstOf(shortDate, u'd', u'D');
  int m = shortDate.indexOf(u'M');
  if (m < 0) m = shortDate.indexOf(u'm');
  const int y = FirstOf(shortDate, u'y', u'Y');
  if (d < 0 || m < 0 || y < 0) return DatePatternsOther();
  if (y < m && m < d) return DatePatternsYMD();
  if (y < d && d < m) return DatePatternsYDM();
  if (d < m && m < y) return DatePatternsDMY();
  if (m < d && d < y) return DatePatternsMDY();
  return DatePatternsOther();
}

const DateTimeFormatInfo& InvariantInfo() {
  static const DateTimeFormatInfo info = DateTimeFormatInfoFromSettings(CopyFixedFormatSettings());
  return info;
}

bool IsAsciiLetterFoldEqual(QChar a, QChar b) {
  if (a == b) return true;
  const char16_t x = a.unicode(), y = b.unicode();
  // Letters outside a to z must match exactly, so "MÄRZ" is not taken for "März".
  auto fold = [](char16_t c) -> char16_t { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; };
  return fold(x) == fold(y);
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The values one match collects; -1 means "not read".
struct TDateParts {
  // A field below zero is still free, which lets Store refuse a second value for it.
  int Year = -1, Month = -1, Day = -1, Hour = -1, Minute = -1, Second = -1;
  double Fraction = -1;
  int Designator = -1;  // 0 AM, 1 PM
  int DayName = -1;     // 0 Sunday
  bool Utc = false;
  bool ZoneRead = false;
};

class TPatternMatcher {
 public:
  // Text and format info are held by reference and must outlive the matcher. One matcher serves
  // one Run, as neither the position nor the parts are reset.
  TPatternMatcher(const QString& text, unsigned style, const DateTimeFormatInfo& info)
      : text_(text), style_(style), info_(info), inv_(InvariantInfo()) {}

  bool Run(const QString& first, const QString& second, double& serial, bool& incomplete);

 private:
  bool AtEnd() const { return v_ >= text_.size(); }
  QChar Ch(int i) const { return i < text_.size() ? text_[i] : QChar(); }
  bool LetterAt(int i) const { return i < text_.size() && text_[i].isLetter(); }

  bool StartsWithFold(const QString& word, int at) const {
    if (word.isEmpty() || at + word.size() > text_.size()) return false;
    for (int i = 0; i < word.size(); ++i)
      if (!IsAsciiLetterFoldEqual(text_[at + i], word[i])) return false;
    return true;
  }
  // Reads minDigits..maxDigits decimal digits.
  bool ReadNumber(int minDigits, int maxDigits, int& value, int* count = nullptr) {
    // Digits read stay consumed even when there are too few, so a caller that goes on after false
    // must put v_ back itself. value is then left alone.
    int n = 0;
    long long x = 0;
    while (n < maxDigits && !AtEnd() && IsDigit(text_[v_])) {
      x = x * 10 + (text_[v_].unicode() - u'0');
      ++v_;
      ++n;
    }
    if (count) *count = n;
    if (n < minDigits) return false;
    value = int(x);
    return true;
  }
  // Digit counts: an exact width relaxes to 1..width with inner white space allowed.
  int MinFor(int exact) const { return (style_ & dtsInnerWhiteSpace) ? 1 : exact; }
  template <std::size_t N>
  int SearchNames(const std::array<QString, N>& own, const std::array<QString, N>& inv);
  bool RemoveAtPartStart(bool allowNames);
  bool MatchLetters(const QString& pat, int& p);
  static bool Store(int& field, int value) {
    if (field >= 0) return false;
    field = value;
    return true;
  }

  const QString& text_;
  unsigned style_;
  const DateTimeFormatInfo& info_;
  const DateTimeFormatInfo& inv_;
  int v_ = 0;
  TDateParts parts_;
};

template <std::size_t N>
int TPatternMatcher::SearchNames(const std::array<QString, N>& own, const std::array<QString, N>& inv) {
  // The longer spelling is tried first: with "Sept" in the settings and "Sep" as the invariant
  // name, "Sept 5" must not leave a "t" behind. When several entries fit, the last one wins. v_
  // moves only on a hit.
  for (int i = int(N) - 1; i >= 0; --i) {
    const QString& a = own[i].size() >= inv[i].size() ? own[i] : inv[i];
    const QString& b = own[i].size() >= inv[i].size() ? inv[i] : own[i];
    for (const QString* name : {&a, &b}) {
      if (StartsWithFold(*name, v_)) {
        v_ += name->size();
        return i;
      }
    }
  }
  return -1;
}

// The text may lose, before a pattern part, a UTC mark, a designator, a day name, one blank
// or comma; each removal starts the test over.
bool TPatternMatcher::RemoveAtPartStart(bool allowNames) {
  bool removed = false;
  for (;;) {
    if (AtEnd()) return removed;
    // The letter test keeps a word that merely begins with Z or GMT from being eaten.
    if (text_[v_] == u'Z' && !LetterAt(v_ + 1)) {
      ++v_;
      parts_.Utc = true;
    } else if (StartsWithFold(u"GMT"_qs, v_) && !LetterAt(v_ + 3)) {
      v_ += 3;
      parts_.Utc = true;
    } else if ([&] {
                 if (!allowNames) return false;
                 // PM is tried before AM, and the index tells them apart. Because a part is
                 // cleaned even when its pattern is empty, "3:15 PM" matches "H:m": the blank and
                 // PM go before the empty second part, and the hour becomes 15.
                 const QString* designators[] = {&inv_.PMDesignator, &info_.PMDesignator, &inv_.AMDesignator,
                                                 &info_.AMDesignator};
                 for (int k = 0; k < 4; ++k) {
                   const QString& d = *designators[k];
                   if (StartsWithFold(d, v_) && !LetterAt(v_ + d.size())) {
                     v_ += d.size();
                     parts_.Designator = k < 2 ? 1 : 0;
                     return true;
                   }
                 }
                 return false;
               }()) {
    } else if ([&] {
                 if (!allowNames) return false;
                 const int save = v_;
                 int day = SearchNames(info_.LongDayNames, inv_.LongDayNames);
                 // A day name that runs on into more letters is given back, so "Sat" is not cut
                 // out of "Saturn".
                 if (day >= 0 && LetterAt(v_)) day = -1, v_ = save;
                 if (day < 0) {
                   day = SearchNames(info_.ShortDayNames, inv_.ShortDayNames);
                   if (day >= 0 && LetterAt(v_)) day = -1, v_ = save;
                 }
                 if (day < 0) return false;
                 parts_.DayName = day;
                 return true;
               }()) {
    } else if (text_[v_].isSpace() || text_[v_] == u',') {
      ++v_;
    } else {
      return removed;
    }
    removed = true;
  }
}

// One run of equal pattern letters (or one literal pattern character) against the text.
bool TPatternMatcher::MatchLetters(const QString& pat, int& p) {
  const QChar c = pat[p];
  int k = 1;
  while (p + k < pat.size() && pat[p + k] == c) ++k;
  int value = 0;
  switch (c.unicode()) {
    case u'd':
      p += k;
      if (k <= 2) return ReadNumber(k == 1 ? 1 : MinFor(2), 2, value) && Store(parts_.Day, value);
      {
        const int day = k == 3 ? SearchNames(info_.ShortDayNames, inv_.ShortDayNames)
                               : SearchNames(info_.LongDayNames, inv_.LongDayNames);
        return day >= 0 && Store(parts_.DayName, day);
      }
    case u'M': {
      p += k;
      if (k == 1) return ReadNumber(1, 2, value) && Store(parts_.Month, value);
      if (k == 2) return false;  // two-digit months only match exactly, which no list asks for
      int month = -1;
      // Digits are welcome under four M, so "yyyy/MMMM/d" reads "2024/3/5" as well as
      // "2024/March/5".
      if (k >= 4 && !AtEnd() && IsDigit(text_[v_])) {
        if (!ReadNumber(1, 2, value)) return false;
        month = value;
      } else {
        // Long names go first, or "March" would match as "Mar" and leave "ch" in the text.
        const int i = SearchNames(info_.LongMonthNames, inv_.LongMonthNames);
        const int j = i >= 0 ? i : SearchNames(info_.ShortMonthNames, inv_.ShortMonthNames);
        if (j < 0) return false;
        month = j + 1;
      }
      return Store(parts_.Month, month);
    }
    case u'y': {
      p += k;
      int count = 0;
      bool ok;
      if (k == 1)
        ok = ReadNumber(1, 2, value, &count);
      else if (k <= 3)
        ok = ReadNumber(MinFor(2), 2, value, &count);
      else
        ok = ReadNumber(3, 4, value, &count);
      if (!ok) return false;
      // Two-digit years turn at 30: 29 becomes 2029 and 30 becomes 1930. Three or four digits are
      // taken as written.
      if (count <= 2) value += value < 30 ? 2000 : 1900;
      return Store(parts_.Year, value);
    }
    case u'h':
      p += k;
      if (!ReadNumber(k == 1 ? 1 : MinFor(2), 2, value) || value > 12) return false;
      // 12 on a twelve-hour clock counts as 0; Run adds 12 for PM.
      return Store(parts_.Hour, value == 12 ? 0 : value);
    case u'H':
      p += k;
      if (!ReadNumber(k == 1 ? 1 : MinFor(2), 2, value) || value >= 24) return false;
      return Store(parts_.Hour, value);
    case u'm':
      p += k;
      if (!ReadNumber(k == 1 ? 1 : MinFor(2), 2, value) || value > 59) return false;
      return Store(parts_.Minute, value);
    case u's':
      p += k;
      if (!ReadNumber(k == 1 ? 1 : MinFor(2), 2, value) || value > 59) return false;
      return Store(parts_.Second, value);
    case u'f':
    case u'F': {
      p += k;
      if (k > 7) return false;
      long long digits = 0;
      int n = 0;
      while (n < k && !AtEnd() && IsDigit(text_[v_])) digits = digits * 10 + (text_[v_++].unicode() - u'0'), ++n;
      // F may match no digits at all, while f wants its full run, or one digit when inner white
      // space is allowed.
      const int need = c == u'F' ? 0 : ((style_ & dtsInnerWhiteSpace) ? 1 : k);
      if (n < need) return false;
      while (!AtEnd() && IsDigit(text_[v_])) ++v_;  // further digits carry no more precision
      if (parts_.Fraction >= 0) return false;
      parts_.Fraction = n == 0 ? 0.0 : double(digits) / std::pow(10.0, n);
      return true;
    }
    case u't': {
      p += k;
      if (AtEnd()) return false;
      if (!text_[v_].isLetter()) {
        if (!info_.AMDesignator.isEmpty()) return false;
        return true;  // an empty designator
      }
      const QString* cands[] = {&info_.PMDesignator, &inv_.PMDesignator, &info_.AMDesignator, &inv_.AMDesignator};
      for (int i = 0; i < 4; ++i) {
        const QString& d = *cands[i];
        if (d.isEmpty()) continue;
        const QString want = k == 1 ? d.left(1) : d;
        if (StartsWithFold(want, v_)) {
          v_ += want.size();
          if (parts_.Designator >= 0) return false;
          parts_.Designator = i < 2 ? 1 : 0;
          return true;
        }
      }
      return false;
    }
    case u'z': {
      p += k;
      if (AtEnd() || (text_[v_] != u'+' && text_[v_] != u'-')) return false;
      ++v_;
      if (!ReadNumber(k == 2 ? MinFor(2) : 1, 2, value)) return false;
      if (k >= 3) {
        // The minutes are optional when matching leniently.
        const int save = v_;
        // "+02:00", "+0200" and "+02" all pass. If no digit follows, the separator is given back
        // and stays in the text for the next pattern part.
        if (!AtEnd() && (text_[v_] == info_.TimeSeparator.front() || text_[v_] == u':')) ++v_;
        if (!AtEnd() && IsDigit(text_[v_])) {
          if (!ReadNumber(MinFor(2), 2, value)) v_ = save;
        } else {
          v_ = save;
        }
      }
      if (parts_.ZoneRead) return false;
      parts_.ZoneRead = true;
      return true;
    }
    case u'K':
      p += k;
      if (AtEnd()) return true;
      if (text_[v_] == u'Z') {
        ++v_;
        parts_.Utc = true;
      } else if (text_[v_] == u'+' || text_[v_] == u'-') {
        const int save = v_;
        ++v_;
        bool ok = ReadNumber(2, 2, value);
        if (ok && !AtEnd() && !IsDigit(text_[v_]) && text_[v_] == info_.TimeSeparator.front()) ++v_;
        ok = ok && ReadNumber(2, 2, value);
        if (!ok) v_ = save;  // anything else reads nothing
      }
      return true;
    case u'Z':
      p += k;
      for (int i = 0; i < k; ++i) {
        if (AtEnd() || text_[v_] != u'Z') return false;
        ++v_;
        parts_.Utc = true;
      }
      return true;
    case u'G':
      ++p;
      if (AtEnd() || text_[v_] != u'G') return false;
      ++v_;
      if (p + 1 < pat.size() && pat[p] == u'M' && pat[p + 1] == u'T' && Ch(v_) == u'M' && Ch(v_ + 1) == u'T') {
        p += 2;
        v_ += 2;
        parts_.Utc = true;
      }
      return true;
    case u':':
      ++p;
      if (AtEnd()) return false;
      if (text_[v_] == u':' || (!info_.TimeSeparator.isEmpty() && text_[v_] == info_.TimeSeparator.front())) {
        ++v_;
        return true;
      }
      return false;
    case u'/': {
      ++p;
      if (AtEnd()) return false;
      const QChar t = text_[v_];
      if (t.isLetter() || t.isDigit()) return false;
      // The slash takes "-", "." or another sign, so one pattern serves many separators. Time
      // separators are refused, or "10:20" could pass as a month and day pair.
      if (t == u':' || (!info_.TimeSeparator.isEmpty() && t == info_.TimeSeparator.front())) return false;
      ++v_;
      return true;
    }
    case u'.':
      if (!AtEnd() && text_[v_] == u'.') {
        ++p;
        ++v_;
        return true;
      }
      if (p + 1 < pat.size() && pat[p + 1] == u'F') {
        ++p;
        while (p < pat.size() && pat[p] == u'F') ++p;
        return true;
      }
      return false;
    default:
      ++p;
      if (AtEnd() || text_[v_] != c) return false;
      ++v_;
      return true;
  }
}

// What is left of the pattern must be able to match nothing: K marks and one dot with F letters.
// ".FFFK" passes, while ":s" does not, so "10:20" fails "H:m:s".
bool IsMatchedPatternRest(const QString& rest) {
  QString r;
  for (QChar c : rest)
    if (c != u'K') r += c;
  if (r.isEmpty()) return true;
  if (r.size() < 2 || r[0] != u'.') return false;
  for (int i = 1; i < r.size(); ++i)
    if (r[i] != u'F') return false;
  return true;
}

QString TrimBy(const QString& s, unsigned style) {
  int a = 0, b = s.size();
  if (style & dtsTrimStart)
    while (a < b && s[a].isSpace()) ++a;
  if (style & dtsTrimEnd)
    while (b > a && s[b - 1].isSpace()) --b;
  return s.mid(a, b - a);
}

bool TPatternMatcher::Run(const QString& first, const QString& secondPattern, double& serial, bool& incomplete) {
  incomplete = false;
  // The empty third part gives RemoveAtPartStart one more turn after the second pattern, so a mark
  // or blank at the very end of the text can still go.
  const QString pats[3] = {TrimBy(first, style_), TrimBy(secondPattern, style_), QString()};
  const bool allowNames = !first.endsWith(u'T');
  int part = 0;
  int p = 0;
  bool partStarted = false;
  while (!AtEnd()) {
    const QString& pat = pats[part];
    if (!partStarted) {
      partStarted = true;
      RemoveAtPartStart(allowNames);
      if (AtEnd()) break;
    }
    if (p >= pat.size()) {
      if (part == 2) break;
      ++part;
      p = 0;
      partStarted = false;
      continue;
    }
    const QChar c = pat[p];
    if (c == u'\'' || c == u'"') {
      // Quoted characters must match one for one, such as 年 after the year; a missing end quote
      // makes the rest literal.
      int close = pat.indexOf(c, p + 1);
      if (close < 0) close = pat.size();
      for (int i = p + 1; i < close; ++i) {
        if (AtEnd() || text_[v_] != pat[i]) return false;
        ++v_;
      }
      p = close + 1;
      continue;
    }
    if (c == u'\\') {
      if (p + 1 >= pat.size()) return false;
      if (AtEnd() || text_[v_] != pat[p + 1]) return false;
      ++v_;
      p += 2;
      continue;
    }
    if (c == u'%') {
      ++p;
      continue;
    }
    const QChar t = text_[v_];
    // Blanks in the text may stand where the pattern has none; a comma is skipped like a blank
    // only at a slash or blank of the pattern.
    if (t.isSpace() || (t == u',' && (c == u'/' || c.isSpace()))) {
      while (!AtEnd() && (text_[v_].isSpace() || text_[v_] == u',')) ++v_;
      while (p < pat.size() && (pat[p].isSpace() || pat[p] == u',')) ++p;
      // The blank itself stands in for the slash unless the date separator follows. So "5 March
      // 2024" fits "d/MMMM/yyyy" and "March 5, 2024" fits "MMMM/d/yyyy".
      if (p < pat.size() && pat[p] == u'/' && (AtEnd() || info_.DateSeparator.isEmpty() ||
                                               text_[v_] != info_.DateSeparator.front()))
        ++p;
      continue;
    }
    if (!MatchLetters(pat, p)) return false;
  }

  QString rest = pats[part].mid(p);
  for (int i = part + 1; i < 3; ++i) rest += pats[i];
  if (!IsMatchedPatternRest(rest)) return false;
  if (!AtEnd()) {
    // The pattern is used up but text is left. Stopping between two digits or two letters means a
    // number or word was cut, so a second pattern is worth trying only at other places: "2024/3/5
    // 10:20" stops before "10" and is flagged.
    if (v_ > 0) {
      const QChar a = text_[v_ - 1], b = text_[v_];
      const bool same = (a.isDigit() && b.isDigit()) || (a.isLetter() && b.isLetter());
      incomplete = !same;
    }
    return false;
  }

  TDateParts& d = parts_;
  int hour = d.Hour < 0 ? 0 : d.Hour;
  const int minute = d.Minute < 0 ? 0 : d.Minute;
  const int second = d.Second < 0 ? 0 : d.Second;
  const double fraction = d.Fraction < 0 ? 0.0 : d.Fraction;
  int year = d.Year, month = d.Month, day = d.Day;
  // Time alone: 30 December 1899 is day 0, so the serial is then just the fraction of a day;
  // without the style bit today's date is used.
  if (year < 0 && month < 0 && day < 0) {
    if (style_ & dtsNoCurrentDate) {
      year = 1899, month = 12, day = 30;
    } else {
      DecodeDate(Date(), year, month, day);
    }
  } else {
    // "March 2024" means 1 March 2024, and a day and month without a year fall in the current
    // year.
    if (day < 0) day = 1;
    if (month < 0) month = 1;
    if (year < 0) year = YearOf(Date());
  }
  // 12 AM becomes 0 and 3 PM becomes 15, while 12 PM stays 12 and an hour above 12 is not raised
  // again.
  if (d.Designator == 0 && hour == 12) hour = 0;
  if (d.Designator == 1 && hour < 12) hour += 12;
  // The month is checked before DaysInMonth is asked about it; 29 February 2023 passes here and
  // fails the day test.
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  if (hour > 23 || minute > 59 || second > 59) return false;
  TDateTime date = 0;
  if (!TryEncodeDate(year, month, day, date)) return false;
  // Fractions are cut to whole milliseconds: 0.1239 gives 123. Above 0.999 they are rounded, so
  // 0.9996 gives 1000 and carries into the next second.
  const double ms = fraction <= 0.999 ? std::trunc(fraction * 1000.0) : std::round(fraction * 1000.0);
  const double time = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + ms) / 86400000.0;
  // Before 1899 the date counts away from zero while the time stays a positive fraction.
  serial = date < 0 ? date - time : date + time;
  // DayOfWeek counts Sunday as 1, DayName as 0. A wrong day name fails the match although serial
  // is already set, so go by the return value.
  if (d.DayName >= 0 && DayOfWeek(date) - 1 != d.DayName) return false;
  return true;
}

}  // namespace

DateTimeFormatInfo DateTimeFormatInfoFromSettings(const TFormatSettings& s) {
  DateTimeFormatInfo info;
  info.DatePattern = s.ShortDateFormat;
  info.MonthDayPattern = s.ShortDateFormat;
  info.AMDesignator = s.TimeAMString;
  info.PMDesignator = s.TimePMString;
  info.TimeSeparator = QString(s.TimeSeparator);
  info.DateSeparator = QString(s.DateSeparator);
  info.LongMonthNames = s.LongMonthNames;
  info.ShortMonthNames = s.ShortMonthNames;
  info.LongDayNames = s.LongDayNames;
  info.ShortDayNames = s.ShortDayNames;
  return info;
}

QString DateTimeNotRecognizedText() { return QStringLiteral("String was not recognized as a valid DateTime."); }

bool MatchDateTimePattern(const QString& text, const QString& firstPattern, const QString& secondPattern,
                          unsigned style, const DateTimeFormatInfo& info, double& serial, bool& incomplete) {
  const QString t = TrimBy(text, style);
  TPatternMatcher matcher(t, style, info);
  return matcher.Run(firstPattern, secondPattern, serial, incomplete);
}

// Tries full dates, then month and day pairs, then times, with the time before or after the date;
// the first match ends the search. Failure throws when raiseOnError is set and otherwise returns
// false.
bool TryParseDateTimeText(const QString& text, const TFormatSettings& settings, unsigned style,
                          bool raiseOnError, double& serial) {
  auto fail = [&]() {
    if (raiseOnError) throw EConvertError(DateTimeNotRecognizedText());
    return false;
  };
  serial = 0;
  if (text.isEmpty()) return fail();
  const DateTimeFormatInfo info = DateTimeFormatInfoFromSettings(settings);
  const std::vector<QString>& dates = ChooseDatePatterns(info.DatePattern);
  if (dates.empty()) {
    if (raiseOnError) throw EConvertError(QStringLiteral("There is no valid date time format."));
    return false;
  }
  bool incomplete = false;
  bool inner = false;
  for (const QString& d : dates) {
    if (MatchDateTimePattern(text, d, QString(), style, info, serial, incomplete)) return true;
    // The 17 time patterns are tried only after this date pattern stopped at a word or number
    // boundary, which spares hopeless trials.
    if (incomplete)
      for (const char16_t* t : kTimePatterns)
        if (MatchDateTimePattern(text, d, QString::fromUtf16(t), style, info, serial, inner)) return true;
  }

  const QString& md = info.MonthDayPattern;
  const int dPos = FirstOf(md, u'd', u'D');
  const int mPos = FirstOf(md, u'M', u'm');
  if (dPos < 0 || mPos < 0) {
    if (raiseOnError) throw EConvertError(QStringLiteral("Order of month and date is not defined by ") + md);
    return false;
  }
  std::vector<QString> monthDays;
  // "5/3" becomes 5 March when the day comes first and 3 May otherwise. The other patterns cover a
  // month with a year, or a day with a named month.
  if (dPos < mPos)
    monthDays = {u"d/MMMM"_qs, u"MMM/yy"_qs, u"yyyy/MMMM"_qs};
  else
    monthDays = {u"MMMM/d"_qs, u"d/MMM"_qs, u"yyyy/MMMM"_qs};
  for (const QString& m : monthDays)
    if (MatchDateTimePattern(text, m, QString(), style, info, serial, inner)) return true;

  for (const char16_t* t : kTimePatterns) {
    const QString tp = QString::fromUtf16(t);
    if (MatchDateTimePattern(text, tp, QString(), style, info, serial, incomplete)) return true;
    // A time that ends early may be followed by a date, as in "10:20 2024/3/5". The pairs are
    // tried before full dates, but a pair fails when a year is left over.
    if (!incomplete) continue;
    for (const QString& m : monthDays)
      if (MatchDateTimePattern(text, tp, m, style, info, serial, inner)) return true;
    // Patterns ending in T are left out, as that T leads into a time and the time is read already.
    for (const QString& d : dates)
      if (!d.endsWith(u'T') && MatchDateTimePattern(text, tp, d, style, info, serial, inner)) return true;
  }
  return fail();
}

// Choice 1 takes the current regional settings, any other the fixed ones. Text that fits nothing
// throws EConvertError; a time alone such as "6:00" gives 0.25.
double TextToDateTime(const QString& text, int settingsChoice) {
  double serial = 0;
  const TFormatSettings settings = settingsChoice == 1 ? CopyCurrentFormatSettings() : CopyFixedFormatSettings();
  TryParseDateTimeText(text, settings, dtsNoCurrentDate, true, serial);
  return serial;
}

}  // namespace xls
