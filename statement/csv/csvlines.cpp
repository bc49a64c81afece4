#include "statement/csv/csvlines.h"

#include "statement/text/amounthelper.h"
#include "statement/text/datehelper.h"
#include "statement/text/matchhelper.h"
#include "statement/text/numberunits.h"
#include "statement/text/titlewords.h"
#include "statement/text/utils.h"

#include "platform/formatsettings.h"
#include "platform/textutil.h"
#include "platform/unitscan.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool& NoBodyFlag() {
  static bool flag = false;
  return flag;
}

// Blanks around quotes are spaces and tabs, except a tab that separates the fields: in a
// tab-separated file the tab before a quote must still count as the separator.
bool IsBlank(QChar c, QChar separator) { return c == u' ' || (c == u'\t' && separator != u'\t'); }

// The quote state of a line read from its start; fed piece by piece, it gives the state of
// the pieces joined, which lets broken lines be joined in one pass.
struct QuoteScan {
  bool inside = false;
  bool anyNonBlank = false;
  QChar lastNonBlank;

  // Only a quote changes the state, and only the last unit before it that is no blank
  // decides what it does: the scan goes from quote to quote.
  void Feed(const QString& text, QChar separator) {
    const QStringView view(text);
    const char16_t* units = view.utf16();
    const qsizetype n = view.size();
    for (qsizetype i = 0; i < n;) {
      qsizetype quote = view.indexOf(u'"', i);
      if (quote < 0) quote = n;
      for (qsizetype k = quote; k > i; --k) {
        if (!IsBlank(QChar(units[k - 1]), separator)) {
          anyNonBlank = true;
          lastNonBlank = QChar(units[k - 1]);
          break;
        }
      }
      if (quote >= n) return;
      // A doubled quote inside quotes is a quote character, as the field splitting reads it.
      if (inside && quote + 1 < n && units[quote + 1] == u'"') {
        lastNonBlank = QChar(u'"');
        i = quote + 2;
        continue;
      }
      if (inside || !anyNonBlank || lastNonBlank == separator) inside = !inside;
      anyNonBlank = true;
      lastNonBlank = QChar(u'"');
      i = quote + 1;
    }
  }
};

// Once a date is written with slashes or hyphens, a dot in a value is a decimal point and
// never a date separator ("12.05" must stay an amount).
void NoteDateSeparator(const QString& f) {
  if (TDateHelper::IsDotConsideredAsSeparator() && (f.contains(u'/') || f.contains(u'-')) && CSVIsDate(f))
    TDateHelper::ConsiderDotAsSeparator(false);
}

// Makes f the n units at from, in f's own buffer when it has one to itself: the field list
// is kept from line to line, so a field usually costs no allocation.
void SetUnits(QString& f, const QChar* from, qsizetype n) {
  f.resize(n);
  std::copy(from, from + n, f.data());
}

// Where the first unit c stands in units[from, end), or end. Eight units are compared at a
// time, the last eight of the range read again where it is no multiple of eight: a line's
// fields are looked through for their separators on every row of a statement.
qsizetype FindUnit(const char16_t* units, qsizetype from, qsizetype end, char16_t c) {
  if (end - from < 8) {
    while (from < end && units[from] != c) ++from;
    return from;
  }
  const TUnits8 needle = EightOf(c);
  const auto firstIn = [&](qsizetype at, qsizetype& found) {
    const int lane = FirstLaneSet(TUnits8(LoadEight(units + at) == needle));
    found = at + lane;
    return lane < 8;
  };
  qsizetype found = end;
  for (qsizetype at = from; at + 8 <= end; at += 8)
    if (firstIn(at, found)) return found;
  // The units not yet compared are the last (end - from) % 8; those before them in the last
  // eight were compared already and held no c.
  if ((end - from) % 8 != 0 && firstIn(end - 8, found)) return found;
  return end;
}

// Whether c stands in text: sixteen units compared at a time, with one test of them all,
// since a line asked whether it holds a quote mostly holds none and is read to its end.
bool HoldsUnit(QStringView text, char16_t c) {
  const char16_t* units = text.utf16();
  const qsizetype n = text.size();
  if (n < 16) {
    for (qsizetype i = 0; i < n; ++i)
      if (units[i] == c) return true;
    return false;
  }
  const TUnits8 needle = EightOf(c);
  TUnits8 hits = {};
  const auto compare = [&](qsizetype at) {
    hits |= TUnits8(LoadEight(units + at) == needle) | TUnits8(LoadEight(units + at + 8) == needle);
  };
  qsizetype at = 0;
  for (; at + 16 <= n; at += 16) compare(at);
  // The last sixteen units again where the length is no multiple of sixteen.
  if (at < n) compare(n - 16);
  return AnyLaneSet(hits);
}

// Walks the fields of a line without quotes, each the text between two separators: f gets
// the field's bounds [from, to) and its bounds trimmed [b, e), and returns whether to go on.
// The line itself is trimmed first, so blanks at its ends make no field of their own.
template <typename F>
void ForEachPlainField(const QString& line, QChar separator, F&& f) {
  if (line.isEmpty()) return;
  const char16_t* units = reinterpret_cast<const char16_t*>(line.constData());
  const char16_t sep = separator.unicode();
  qsizetype begin = 0, end = line.size();
  while (begin < end && units[begin] <= u' ') ++begin;
  while (end > begin && units[end - 1] <= u' ') --end;
  for (qsizetype from = begin;;) {
    const qsizetype to = FindUnit(units, from, end, sep);
    qsizetype b = from, e = to;
    while (b < e && units[b] <= u' ') ++b;
    while (e > b && units[e - 1] <= u' ') --e;
    if (!f(from, to, b, e) || to >= end) return;
    from = to + 1;
  }
}

// The text with each doubled quote made one, in one pass (a replace of every pair moves the
// rest of a line of a million quotes once per some pairs).
QString UndoubledQuotes(QStringView text) {
  QString out(text.size(), Qt::Uninitialized);
  QChar* w = out.data();
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    *w++ = text[i];
    if (text[i] == u'"' && i + 1 < n && text[i + 1] == u'"') ++i;
  }
  out.truncate(w - out.constData());
  return out;
}

// A whole record exported as one quoted field: "a,b,c" or "a,""b"",c" made plain again.
QString UnwrapWholeRecord(const QString& trimmed, QChar separator) {
  if (trimmed.size() < 2 || !trimmed.startsWith(u'"') || !trimmed.endsWith(u'"')) return trimmed;
  const QStringView inner = QStringView(trimmed).mid(1, trimmed.size() - 2);
  const qsizetype sep = inner.indexOf(separator);
  if (sep < 0) return trimmed;
  const qsizetype quote = inner.indexOf(u'"');
  if (quote >= 0 && !(quote > sep && quote + 1 < inner.size() && inner[quote + 1] == u'"')) return trimmed;
  return UndoubledQuotes(inner);
}

// The number of fields SplitCSVLine gives, without building them: separator detection
// tries every candidate on the first lines, which may be huge.
qsizetype CountCSVFields(const QString& line, QChar separator) {
  if (line.isEmpty()) return 0;
  const QString t = UnwrapWholeRecord(Trim(line), separator);
  const qsizetype n = t.size();
  qsizetype count = 0;
  bool inside = false;
  bool anyNonBlank = false;
  QChar lastNonBlank;
  qsizetype fieldStart = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = t[i];
    if (c == u'"') {
      if (inside) {
        if (i + 1 < n && t[i + 1] == u'"')
          ++i;
        else
          inside = false;
      } else if (!anyNonBlank || lastNonBlank == separator) {
        inside = true;
      }
    } else if (c == separator && !inside) {
      if (++count >= kMaxCSVFields) return count;
      fieldStart = i + 1;
    }
    if (!IsBlank(c, separator)) {
      anyNonBlank = true;
      lastNonBlank = c;
    }
  }
  if (inside) {
    for (qsizetype i = fieldStart; i < n; ++i)
      if (t[i] == separator && ++count >= kMaxCSVFields) return count;
  }
  return count + 1;
}

}  // namespace

namespace {

struct RememberedDate {
  bool ok = false;
  double date = 0;
  int confirmed = -1;  // the order index the conversion confirmed, -1 for none
};

// What a conversion depends on besides its text; the remembered conversions hold for one.
struct DateState {
  QString order;
  int defaultYear = 0;
  int currentYear = 0;
  bool dot = false;
  bool dotted = false;  // dotted dates read whatever the dot
  QChar dateSeparator;
};

struct DateCacheData {
  DateState state;
  QHash<QString, RememberedDate> dates;
  quint64 generation = 0;  // counts the times the remembered conversions were forgotten

  void Clear() {
    dates.clear();
    ++generation;
  }
};

DateCacheData& DateCache() {
  static DateCacheData cache;
  return cache;
}

// Remembered conversions of one reading; beyond this many the cache starts afresh.
constexpr qsizetype kMaxRememberedDates = 50000;

// Account numbers are digit groups joined by hyphens ("11600006-00000000-87654321",
// "12345678-12345678"). An amount never has a hyphen between two digits, and a date's
// groups have at most four digits.
struct THyphenGroups {
  bool inner = false;      // a hyphen with a digit on either side
  bool longGroup = false;  // such a hyphen beside a run of more than four digits
};

THyphenGroups HyphenGroups(const QString& s) {
  constexpr int kMaxDateGroup = 4;  // digits
  THyphenGroups g;
  int run = 0;
  bool afterInner = false;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c >= u'0' && c <= u'9') {
      ++run;
      if (afterInner && run > kMaxDateGroup) g.longGroup = true;
      continue;
    }
    if (c == u'-' && run > 0 && i + 1 < s.size() && s[i + 1] >= u'0' && s[i + 1] <= u'9') {
      g.inner = true;
      if (run > kMaxDateGroup) g.longGroup = true;
      afterInner = true;
    } else {
      afterInner = false;
    }
    run = 0;
  }
  return g;
}

// What a date text must hold to be read at all, found in one pass: a digit other than 0,
// and whether it holds a hyphen (then its digit groups are looked at).
struct TDateUnits {
  bool nonZeroDigit = false;
  bool hyphen = false;
};

TDateUnits DateUnits(const QString& s) {
  TDateUnits d;
  for (const QChar q : s) {
    const char16_t c = q.unicode();
    d.nonZeroDigit = d.nonZeroDigit || (c >= u'1' && c <= u'9');
    d.hyphen = d.hyphen || c == u'-';
  }
  return d;
}

// The value of a plain number (IsPlainNumber), or of a grouped one (IsGroupedNumber) read
// without its commas, where it can be had without the general decimal conversion and with
// its result: up to 15 digits are an exact integer and a power of ten up to 10^15 is exact,
// so one division rounds as the decimal conversion does. Only a grouped number is searched
// for commas.
template <bool Grouped>
bool PlainNumberValue(const QString& s, double& value) {
  constexpr int kMaxExactDigits = 15;
  static constexpr double kPowers[kMaxExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char16_t* u = reinterpret_cast<const char16_t*>(s.constData());
  const qsizetype n = s.size();
  qsizetype i = n > 0 && u[0] == u'-' ? 1 : 0;
  const bool negative = i == 1;
  std::uint64_t digits = 0;
  int count = 0;
  int decimals = 0;
  bool point = false;
  for (; i < n; ++i) {
    if (u[i] == u'.') {
      point = true;
      continue;
    }
    if (Grouped && u[i] == u',') continue;
    if (++count > kMaxExactDigits) return false;
    digits = digits * 10 + (u[i] - u'0');
    if (point) ++decimals;
  }
  const double v = double(digits) / kPowers[decimals];
  value = negative ? -v : v;
  return true;
}

// The characters ReplaceOddSpaces blanks; most lines hold none and need no copy.
bool HasOddSpace(const QString& s) {
  // The units of almost every line lie from 32 to 0x9C: one pass over all of them that the
  // compiler can run several units at a time, then the exact test only where one does not.
  const char16_t* u = reinterpret_cast<const char16_t*>(s.constData());
  const qsizetype n = s.size();
  if (n >= 8) {
    // Whether any unit lies outside 32 to 0x9C.
    constexpr TUnits8 kBlank = EightOf(32);
    constexpr TUnits8 kAboveCommon = EightOf(0x9C);
    if (!AnyEightMatch(u, n, [&](TUnits8 v) { return TUnits8(v < kBlank) | TUnits8(v > kAboveCommon); }))
      return false;
  } else {
    char16_t least = 0xFFFF, most = 0;
    for (qsizetype i = 0; i < n; ++i) {
      least = std::min(least, u[i]);
      most = std::max(most, u[i]);
    }
    if (least >= 32 && most < 0x009D) return false;
  }
  for (QChar c : s) {
    const char16_t u = c.unicode();
    if (u >= 32 && u < 0x009D) continue;  // the units of almost every line
    if (u == 0x009D || u == 0x00A0 || (u >= 1 && u <= 8) || (u >= 14 && u <= 31)) return true;
  }
  return false;
}

QString BlankOddSpaces(const QString& s) { return HasOddSpace(s) ? ReplaceOddSpaces(s) : s; }

}  // namespace

// Whether plain numbers read as they stand: not so while a fixed decimal comma is set.
bool& PlainNumbersReadAsWritten() {
  static bool value = true;
  return value;
}

// Whether numbers grouped in threes by commas, with a point and decimals ("-99,079.19", as
// spreadsheets format amounts), read as the same digits without their commas: not so while
// a fixed decimal comma is set. Until a reading has probed it, such texts take the general
// conversion.
bool& GroupedNumbersReadAsWritten() {
  static bool value = false;
  return value;
}

namespace {

// Whether the two readings above were probed since the last reset. A reading is reset
// several times before a file's first row, and probing asks the general conversion four
// times, so the probe waits for the first number of either shape.
bool gNumbersProbed = true;

void ProbeNumberReadings() {
  const auto reads = [](const QString& text, double expected) {
    double probe = 0;
    return TAmountHelper::TryConvertAmount(text, probe, false) && probe == expected;
  };
  PlainNumbersReadAsWritten() = reads(QStringLiteral("-1.25"), -1.25);
  GroupedNumbersReadAsWritten() = reads(QStringLiteral("-1,234.25"), -1234.25) &&
                                  reads(QStringLiteral("12,345,678.5"), 12345678.5) &&
                                  reads(QStringLiteral("1,000.125"), 1000.125);
  gNumbersProbed = true;
}

}  // namespace

void ResetCSVDateCache() {
  DateCache().Clear();
  gNumbersProbed = false;
}

bool IsPlainNumber(const QString& s) {
  const qsizetype n = s.size();
  qsizetype i = n > 0 && s[0] == u'-' ? 1 : 0;
  const qsizetype digitsFrom = i;
  while (i < n && s[i].isDigit() && s[i].unicode() < 128) ++i;
  if (i == digitsFrom) return false;
  if (i == n) return true;
  if (s[i] != u'.') return false;
  const qsizetype decimalsFrom = ++i;
  while (i < n && s[i].unicode() >= u'0' && s[i].unicode() <= u'9') ++i;
  return i == n && i > decimalsFrom;
}

bool IsGroupedNumber(const QString& s) {
  const qsizetype n = s.size();
  qsizetype i = n > 0 && s[0] == u'-' ? 1 : 0;
  const auto digit = [&](qsizetype k) { return k < n && s[k].unicode() >= u'0' && s[k].unicode() <= u'9'; };
  // One to three digits, the first no zero, then at least one group of three.
  if (!digit(i) || s[i] == u'0') return false;
  const qsizetype lead = i;
  while (digit(i) && i - lead < 3) ++i;
  bool grouped = false;
  while (i < n && s[i] == u',') {
    if (!digit(i + 1) || !digit(i + 2) || !digit(i + 3)) return false;
    i += 4;
    grouped = true;
  }
  if (!grouped || i >= n || s[i] != u'.' || !digit(i + 1)) return false;
  for (++i; i < n; ++i)
    if (!digit(i)) return false;
  return true;
}

bool HasHyphenBetweenDigits(const QString& s) { return s.contains(u'-') && HyphenGroups(s).inner; }

bool CSVTryConvertAmount(const QString& s, double& value, bool keepalphas) {
  // A plain number has no hyphen between digits (its only hyphen leads), so it needs no
  // account-number test.
  const bool fits = s.size() <= TAmountHelper::kMaxAmountLength;
  const bool plain = fits && IsPlainNumber(s);
  if (!gNumbersProbed && (plain || (fits && IsGroupedNumber(s)))) ProbeNumberReadings();
  if (PlainNumbersReadAsWritten() && plain) {
    double v = 0;
    if (!PlainNumberValue<false>(s, v) && !TryStrToFloat(s, v, u'.')) return false;
    value = 0;
    if (std::fabs(v) > TAmountHelper::kMaxAmount) return false;
    value = v;
    return true;
  }
  // Such a number has no hyphen between digits either. One of more than 15 digits, or past
  // the largest amount, is left to the general conversion.
  if (GroupedNumbersReadAsWritten() && fits && IsGroupedNumber(s)) {
    double v = 0;
    if (PlainNumberValue<true>(s, v) && std::fabs(v) <= TAmountHelper::kMaxAmount) {
      value = v;
      return true;
    }
  }
  if (HasHyphenBetweenDigits(s)) {
    value = 0;
    return false;
  }
  return TAmountHelper::TryConvertAmount(s, value, keepalphas);
}

namespace {

// The orders as the confirmation stores them (upper case), so a replay copies nothing.
const std::array<QString, 3>& ConfirmedOrders() {
  static const std::array<QString, 3> kConfirmedOrders = {
      UpperCase(UpperCase(TDateHelper::GetDateFormatByIndex(0))),
      UpperCase(UpperCase(TDateHelper::GetDateFormatByIndex(1))),
      UpperCase(UpperCase(TDateHelper::GetDateFormatByIndex(2)))};
  return kConfirmedOrders;
}

void Confirm(int confirmed) {
  if (confirmed >= 0) TDateHelper::SetConfirmedUpperDateFormat(ConfirmedOrders()[std::size_t(confirmed)]);
}

// Whether the remembered conversions hold for order and the date settings now; when they
// do not and forget is set, they are forgotten and made those of now.
bool DateStateHolds(const QString& order, bool forget) {
  // The current order as GetCurrentDateFormat gives it, without a copy: asked on every row.
  static const QString kNoOrder;
  const QStringList& orders = TDateHelper::GetDefaultDateFormats();
  const qsizetype index = order.isEmpty() ? std::max(TDateHelper::GetDateFormatIndex(QString()), 0) : 0;
  const QString& resolved = !order.isEmpty() ? order : index < orders.size() ? orders[index] : kNoOrder;
  DateCacheData& cache = DateCache();
  // Compared piece by piece with the kept state, so a call that finds it unchanged (nearly
  // every call) copies no text.
  const int currentYear = TDateHelper::CurrentYear();
  const bool dot = TDateHelper::IsDotConsideredAsSeparator();
  const bool dotted = TDateHelper::DottedDatesAlways();
  const QChar dateSeparator = FormatSettings().DateSeparator;
  DateState& kept = cache.state;
  const bool sameOrder = kept.order.size() == resolved.size() &&
                         (kept.order.constData() == resolved.constData() || kept.order == resolved);
  if (sameOrder && kept.defaultYear == DefaultYear && kept.currentYear == currentYear &&
      kept.dot == dot && kept.dotted == dotted && kept.dateSeparator == dateSeparator)
    return true;
  if (forget) {
    cache.Clear();
    kept = DateState{resolved, DefaultYear, currentYear, dot, dotted, dateSeparator};
  }
  return false;
}

// Makes the reading one of s. Its text is a copy in its own buffer: sharing the field's
// would make the next line's field, written over in place, allocate afresh.
void Note(TCSVDateReading& reading, const QString& s, bool ok, double date, bool early, bool remembered,
          int confirmed, quint64 generation) {
  reading.text.resize(s.size());
  std::copy(s.constData(), s.constData() + s.size(), reading.text.data());
  reading.ok = ok;
  reading.date = date;
  reading.early = early;
  reading.remembered = remembered;
  reading.confirmed = confirmed;
  reading.generation = generation;
}

bool ConvertDate(const QString& written, double& date, const QString& order, TCSVDateReading* reading) {
  date = 0;
  if (reading) Note(*reading, written, false, 0, true, false, -1, 0);
  // Every date names a day, a month or a year with a digit other than 0; such texts fail
  // the conversion without touching its state.
  if (written.size() > kMaxValueLength) return false;
  // A date in full-width or Arabic-Indic digits is read as one in ASCII digits.
  const QString s = AsciiNumberUnits(written);
  const TDateUnits units = DateUnits(s);
  if (!units.nonZeroDigit) return false;
  if (units.hyphen && HyphenGroups(s).longGroup) return false;
  DateStateHolds(order, true);
  DateCacheData& cache = DateCache();
  const QString& resolved = cache.state.order;
  if (const auto it = cache.dates.constFind(s); it != cache.dates.constEnd()) {
    Confirm(it->confirmed);
    date = it->date;
    if (reading) Note(*reading, written, it->ok, it->date, false, true, it->confirmed, cache.generation);
    return it->ok;
  }
  int before[3];
  for (int i = 0; i < 3; ++i) before[i] = TDateHelper::DateFormatWeight(i);
  RememberedDate r;
  r.ok = TDateHelper::ConvertDate(s, r.date, resolved, 0);
  date = r.date;
  int changed = 0;
  for (int i = 0; i < 3; ++i) {
    const int delta = TDateHelper::DateFormatWeight(i) - before[i];
    if (delta == 0) continue;
    changed += delta == 1 ? 1 : 2;
    r.confirmed = i;
  }
  // Only a conversion that confirmed one order once can be replayed exactly.
  if (changed <= 1) {
    if (cache.dates.size() >= kMaxRememberedDates) cache.Clear();
    cache.dates.insert(s, r);
  }
  if (reading) Note(*reading, written, r.ok, r.date, false, changed <= 1, r.confirmed, cache.generation);
  return r.ok;
}

}  // namespace

bool CSVConvertDate(const QString& s, double& date, const QString& order) {
  return ConvertDate(s, date, order, nullptr);
}

bool CSVConvertDate(const QString& s, double& date, const QString& order, TCSVDateReading& reading) {
  if (reading.text.size() == s.size() && reading.text == s) {
    if (reading.early) {
      date = 0;
      return false;
    }
    if (reading.remembered && reading.generation == DateCache().generation && DateStateHolds(order, false)) {
      Confirm(reading.confirmed);
      date = reading.date;
      return reading.ok;
    }
  }
  return ConvertDate(s, date, order, &reading);
}

bool CSVIsDate(const QString& s) {
  double scratch = 0;
  return CSVConvertDate(s, scratch);
}

bool CSVIsAmount(const QString& s) { return s.size() <= kMaxValueLength && TAmountHelper::isThisAmount(s); }

void SetNoBodyDetection(bool value) { NoBodyFlag() = value; }

namespace {
thread_local TSheetDaySerials gSheetDaySerials = TSheetDaySerials::None;
}  // namespace

void SetSheetDaySerials(TSheetDaySerials serials) { gSheetDaySerials = serials; }

bool SheetDaySerialDate(const QString& s, double& date) {
  if (gSheetDaySerials == TSheetDaySerials::None || s.isEmpty() || s.size() > 20) return false;
  qsizetype digits = 0;
  while (digits < s.size() && s[digits] >= u'0' && s[digits] <= u'9') ++digits;
  if (digits != 5) return false;
  if (digits < s.size()) {
    if (s[digits] != u'.' || digits + 1 == s.size()) return false;
    for (qsizetype k = digits + 1; k < s.size(); ++k)
      if (s[k] < u'0' || s[k] > u'9') return false;
  }
  // Days since 30 December 1899, as a TDateTime counts them, in the 1900 system; the 1904
  // system counts from 1 January 1904, 1,462 days later.
  const int day = QStringView(s).left(digits).toInt() + (gSheetDaySerials == TSheetDaySerials::From1904 ? 1462 : 0);
  // A statement's days; a number beyond them in a date column is something else (a count, a
  // test value), which no date must be made of.
  constexpr int kFirst = 32874;  // 1 January 1990
  constexpr int kLast = 62093;   // 31 December 2069
  if (day < kFirst || day > kLast) return false;
  date = day;
  return true;
}
bool NoBodyDetection() { return NoBodyFlag(); }

void TrimLeadingEmptyLines(QStringList& lines) {
  qsizetype blank = 0;
  while (blank < lines.size() && Trim(lines[blank]).isEmpty()) ++blank;
  if (blank > 0) lines.erase(lines.begin(), lines.begin() + blank);
}

QString UnwrapQuotedLine(const QString& line) {
  if (line.size() <= 3 || !line.startsWith(u'"') || !line.endsWith(QStringLiteral("\"\"\""))) return line;
  return UndoubledQuotes(QStringView(line).mid(1, line.size() - 2));
}

namespace {

// Whether SplitCSVLine tries plainly quoted lines first.
thread_local bool gPlainlyQuotedLines = false;
// The last line SplitPlainlyQuotedLine split, held so that its buffer stays its own: such a
// line closes every quote it opens.
thread_local QString gLastPlainlyQuoted;

}  // namespace

TPlainlyQuotedLinesScope::TPlainlyQuotedLinesScope() : FBefore(gPlainlyQuotedLines) {
  gPlainlyQuotedLines = true;
}

TPlainlyQuotedLinesScope::~TPlainlyQuotedLinesScope() {
  gPlainlyQuotedLines = FBefore;
  gLastPlainlyQuoted = QString();
}

bool HasOpenQuote(const QString& line, QChar separator) {
  if (line.constData() == gLastPlainlyQuoted.constData() && line.size() == gLastPlainlyQuoted.size() &&
      !line.isEmpty())
    return false;
  if (!HoldsUnit(line, u'"')) return false;
  QuoteScan scan;
  scan.Feed(line, separator);
  return scan.inside;
}

QString UnwrapTextFormulas(const QString& line, QChar separator) {
  // Most lines hold no equals sign: one look for it spares them the search for the pair.
  if (!HoldsUnit(line, u'=') || !line.contains(QStringLiteral("=\""))) return line;
  const qsizetype n = line.size();
  // Where the quoted text whose opening quote is at open closes: the index of its closing
  // quote, doubled quotes inside it passed over; -1 when it never closes.
  auto closing = [&](qsizetype open) {
    for (qsizetype k = open + 1; k < n; ++k) {
      if (line[k] != u'"') continue;
      if (k + 1 < n && line[k + 1] == u'"') {
        ++k;
        continue;
      }
      return k;
    }
    return qsizetype(-1);
  };
  // Whether only blanks stand between at and the next separator or the line's end.
  auto endsField = [&](qsizetype at) {
    while (at < n && line[at] != separator && line[at] == u' ') ++at;
    return at >= n || line[at] == separator;
  };
  QString out;
  qsizetype copied = 0;
  for (qsizetype i = 0;;) {
    qsizetype b = i;
    while (b < n && line[b] == u' ' && line[b] != separator) ++b;
    qsizetype next = b;  // where the rest of the field, up to its separator, begins
    if (b + 1 < n && line[b] == u'=' && line[b + 1] == u'"') {
      // ="0012345": the quoted text is the field; the sign only told a spreadsheet so.
      const qsizetype close = closing(b + 1);
      if (close > 0 && endsField(close + 1)) {
        out += QStringView(line).mid(copied, b - copied);
        copied = b + 1;
      }
      next = close < 0 ? n : close + 1;
    } else if (b + 3 < n && line[b] == u'"' && line[b + 1] == u'=' && line[b + 2] == u'"' &&
               line[b + 3] == u'"') {
      // "=""0012345""": the same formula, quoted once more by the program that saved it.
      const qsizetype inner = line.indexOf(u'"', b + 4);
      if (inner > b + 4 && inner + 2 < n && line[inner + 1] == u'"' && line[inner + 2] == u'"' &&
          endsField(inner + 3)) {
        out += QStringView(line).mid(copied, b - copied);
        out += u'"';
        out += QStringView(line).mid(b + 4, inner - b - 4);
        out += u'"';
        copied = inner + 3;
        next = inner + 3;
      } else {
        const qsizetype close = closing(b);
        next = close < 0 ? n : close + 1;
      }
    } else if (b < n && line[b] == u'"') {
      const qsizetype close = closing(b);
      next = close < 0 ? n : close + 1;
    }
    const qsizetype at = next >= n ? -1 : line.indexOf(separator, next);
    if (at < 0) break;
    i = at + 1;
  }
  if (copied == 0) return line;
  out += QStringView(line).mid(copied);
  return out;
}

void JoinBrokenLines(QStringList& lines, QChar separator) {
  // Built afresh rather than deleting joined lines in place, which would move the rest of a
  // big file once per join; and only from the first line that changes, since most files
  // have none and a list of every line beside the lines is no small thing for a big one.
  QStringList out;
  bool changed = false;
  const qsizetype n = lines.size();
  qsizetype i = 0;
  while (i < n) {
    const qsizetype first = i;
    QString line = BlankOddSpaces(UnwrapQuotedLine(lines[i]));
    ++i;
    qsizetype joined = 0;
    while (HoldsUnit(line, u'"')) {
      QuoteScan scan;
      scan.Feed(line, separator);
      if (!scan.inside) break;
      // Look for the line that closes the quote before joining anything: a stray quote that
      // never closes must not swallow the rest of the file into one record.
      qsizetype close = -1;
      for (qsizetype k = i; k < n && joined + (k - i + 1) <= kMaxJoinedLines; ++k) {
        scan.Feed(QStringLiteral(" "), separator);
        scan.Feed(BlankOddSpaces(lines[k]), separator);
        if (!scan.inside) {
          close = k;
          break;
        }
      }
      if (close < 0) break;
      for (qsizetype k = i; k <= close; ++k) {
        line += u' ';
        line += BlankOddSpaces(lines[k]);
      }
      joined += close - i + 1;
      i = close + 1;
      line = BlankOddSpaces(UnwrapQuotedLine(line));
    }
    line = UnwrapTextFormulas(line, separator);
    if (!changed) {
      // A line left as it was is still the line's own text.
      if (joined == 0 && line.isSharedWith(lines[first])) continue;
      changed = true;
      out.reserve(n);
      out.append(lines.mid(0, first));
    }
    out.append(line);
  }
  if (changed) lines.swap(out);
}

QChar DetectFieldSeparator(const QStringList& lines, QChar defaultSeparator) {
  if (lines.isEmpty()) return defaultSeparator;
  QList<QChar> candidates{defaultSeparator};
  for (QChar c : {QChar(u','), QChar(u'\t'), QChar(u';'), QChar(u'|')})
    if (c != defaultSeparator) candidates.append(c);
  constexpr qsizetype kSampleLines = 20;
  const qsizetype sample = std::min(kSampleLines, lines.size());
  QChar best = defaultSeparator;
  qsizetype bestTotal = -1;
  for (QChar candidate : candidates) {
    qsizetype total = 0;
    for (qsizetype i = 0; i < sample; ++i) {
      // Spreadsheet exports pad empty rows with "; ; ; ; ," runs that would vote for ";".
      QString line = lines[i];
      if (line.contains(u';')) line.remove(QStringLiteral("; ; ; ; ,"));
      total += CountCSVFields(line, candidate);
    }
    if (total > bestTotal) {
      bestTotal = total;
      best = candidate;
    }
  }
  return best;
}

namespace {
// Splits a line that holds a quote.
void SplitQuotedLine(const QString& line, QStringList& fields, QChar separator);
}  // namespace

void SplitCSVLine(const QString& line, QStringList& fields, QChar separator) {
  if (line.isEmpty()) {
    fields.clear();
    return;
  }
  if (!HoldsUnit(line, u'"')) {
    // The fields are written over the strings the list holds from the line before.
    static const QString kBlankField = Trim(QStringLiteral(" "));
    qsizetype count = 0;
    // Only a field's date can close the dot rule, and nothing in a split opens it: once it
    // is closed, the line's other fields need not ask.
    bool dotOpen = TDateHelper::IsDotConsideredAsSeparator();
    ForEachPlainField(line, separator, [&](qsizetype from, qsizetype to, qsizetype b, qsizetype e) {
      if (count == fields.size()) fields.emplaceBack();
      QString& f = fields[count++];
      // A field of blanks only is an empty, not a null, text, as trimming makes it.
      if (e > b)
        SetUnits(f, line.constData() + b, e - b);
      else
        f = to > from ? kBlankField : QString();
      if (dotOpen) {
        NoteDateSeparator(f);
        dotOpen = TDateHelper::IsDotConsideredAsSeparator();
      }
      return count < kMaxCSVFields;
    });
    fields.resize(count);
    return;
  }
  if (gPlainlyQuotedLines && SplitPlainlyQuotedLine(line, fields, separator)) return;
  // The layout detection splits each line once per question it asks of a column: a huge
  // quoted line is split once and its fields given again while the line's text stands (the
  // copy kept here holds its buffer, so the same address and length are the same text).
  constexpr qsizetype kMinRememberedLine = 65536;  // units
  struct TRememberedSplit {
    QString Line;
    QChar Separator;
    QStringList Fields;
  };
  thread_local TRememberedSplit remembered;
  const bool big = line.size() >= kMinRememberedLine;
  if (big && remembered.Separator == separator && remembered.Line.constData() == line.constData() &&
      remembered.Line.size() == line.size()) {
    fields = remembered.Fields;
    for (const QString& f : fields) NoteDateSeparator(f);
    return;
  }
  SplitQuotedLine(line, fields, separator);
  if (big) remembered = {line, separator, fields};
}

namespace {

void SplitQuotedLine(const QString& line, QStringList& fields, QChar separator) {
  const QString t = UnwrapWholeRecord(Trim(line), separator);
  const qsizetype n = t.size();
  const char16_t* units = reinterpret_cast<const char16_t*>(t.constData());
  const char16_t sep = separator.unicode();
  static const QString kBlankField = Trim(QStringLiteral(" "));
  // The current field's units as read, quote pairs undone; a field no unit reached is a
  // null text, as a string never appended to is.
  thread_local std::u16string raw;
  raw.clear();
  bool touched = false;
  qsizetype count = 0;
  bool inside = false;
  qsizetype fieldStart = 0;  // where the current field began in t
  qsizetype run = 0;         // start of the plain characters not yet copied into the field
  auto flush = [&](qsizetype upTo) {
    if (upTo <= run) return;
    raw.append(units + run, std::size_t(upTo - run));
    touched = true;
  };
  // Ends the field: trimmed, and freed of the quote pairs that still enclose it ("""a""");
  // the pairs are counted first and cut once, so a field of a million quotes is not copied
  // once per pair. It is written over the list's string from the line before, so a field
  // usually costs no allocation. False once the list holds the most fields a line gives.
  auto finish = [&] {
    if (count == fields.size()) fields.emplaceBack();
    QString& f = fields[count++];
    if (!touched) {
      f = QString();
    } else {
      std::size_t b = 0, e = raw.size();
      const auto trim = [&] {
        while (b < e && raw[b] <= u' ') ++b;
        while (e > b && raw[e - 1] <= u' ') --e;
      };
      trim();
      std::size_t k = 0;
      while (e - b >= 2 * k + 3 && raw[b + k] == u'"' && raw[e - 1 - k] == u'"') ++k;
      if (k > 0) {
        b += k;
        e -= k;
        trim();
      }
      if (e > b)
        SetUnits(f, reinterpret_cast<const QChar*>(raw.data() + b), qsizetype(e - b));
      else
        f = kBlankField;
    }
    NoteDateSeparator(f);
    raw.clear();
    touched = false;
    return count < kMaxCSVFields;
  };
  // Whether a quote at i may open a quoted section: at the start of the line, or when the
  // last character before it that is not a blank is the separator.
  auto mayOpen = [&](qsizetype i) {
    qsizetype j = i;
    while (j > 0 && IsBlank(QChar(units[j - 1]), separator)) --j;
    return j == 0 || units[j - 1] == sep;
  };
  const auto done = [&] { fields.resize(count); };
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = units[i];
    // Only quotes and separators end a run of plain characters.
    if (c != u'"' && c != sep) continue;
    if (c == u'"') {
      if (inside) {
        flush(i);
        if (i + 1 < n && units[i + 1] == u'"') {
          raw.push_back(u'"');
          touched = true;
          ++i;
        } else {
          inside = false;
        }
        run = i + 1;
      } else if (mayOpen(i)) {
        flush(i);
        run = i + 1;
        inside = true;
      }
      // Otherwise a quote inside an unquoted field (5" PIPE) stays a character of the
      // field; opening a quoted section there would swallow the following fields, the
      // amount among them.
    } else if (!inside) {
      flush(i);
      run = i + 1;
      fieldStart = i + 1;
      if (!finish()) return done();
    }
  }
  flush(n);
  if (inside) {
    // The quote of the last field never closed: read that field and the rest of the line
    // as plain text, so the fields after a stray quote still reach their columns. Each of
    // those fields is a text, an empty one too.
    qsizetype from = fieldStart;
    for (;;) {
      const qsizetype at = t.indexOf(separator, from);
      if (at < 0) break;
      raw.assign(units + from, std::size_t(at - from));
      touched = true;
      if (!finish()) return done();
      from = at + 1;
    }
    raw.assign(units + from, std::size_t(n - from));
    touched = true;
  }
  // A field also ends at the end of the line, so a separator at the very end, or followed
  // only by blanks, leaves one more, empty field.
  finish();
  done();
}

}  // namespace

bool SplitPlainlyQuotedLine(const QString& line, QStringList& fields, QChar separator) {
  const char16_t sep = separator.unicode();
  const qsizetype size = line.size();
  if (sep <= u' ' || sep == u'"' || size == 0) return false;
  const char16_t* units = reinterpret_cast<const char16_t*>(line.constData());
  // A blank before the first quote would change how the quote scan reads it.
  if (units[0] <= u' ') return false;
  qsizetype n = size;
  while (n > 0 && units[n - 1] <= u' ') --n;
  // A line quoted from end to end may be a whole record quoted as one field.
  if (units[0] == u'"' && units[n - 1] == u'"') return false;
  // The whole line is looked through first: nothing is written, and no date is looked at,
  // before it is known to be plain. Each field's bounds as read (a quoted field's quotes
  // excluded) tell a null field by being empty, as the general split does; a line of more
  // fields than a statement has is left to that split.
  constexpr qsizetype kMaxPlainFields = 128;
  struct TField {
    qsizetype b, e;
  };
  TField bounds[kMaxPlainFields];
  qsizetype fieldCount = 0;
  for (qsizetype from = 0;;) {
    if (fieldCount == kMaxPlainFields) return false;
    qsizetype to = from;
    if (from < n && units[from] == u'"') {
      ++to;
      while (to < n && units[to] != u'"') ++to;
      // An open quote, or a closing one followed by anything but the separator or the end.
      if (to >= n || (to + 1 < n && units[to + 1] != sep)) return false;
      bounds[fieldCount++] = {from + 1, to};
      ++to;
    } else {
      for (; to < n && units[to] != sep; ++to)
        if (units[to] == u'"') return false;
      bounds[fieldCount++] = {from, to};
    }
    if (to >= n) break;
    from = to + 1;
  }
  static const QString kBlankField = Trim(QStringLiteral(" "));
  qsizetype count = 0;
  // Only a field's date can close the dot rule and nothing here opens it: once it is closed,
  // the fields after need not ask, as in a line without quotes.
  bool dotOpen = TDateHelper::IsDotConsideredAsSeparator();
  for (qsizetype i = 0; i < fieldCount; ++i) {
    if (count == fields.size()) fields.emplaceBack();
    QString& f = fields[count++];
    qsizetype b = bounds[i].b, e = bounds[i].e;
    const bool touched = e > b;
    while (b < e && units[b] <= u' ') ++b;
    while (e > b && units[e - 1] <= u' ') --e;
    if (!touched)
      f = QString();
    else if (e > b)
      SetUnits(f, line.constData() + b, e - b);
    else
      f = kBlankField;
    if (dotOpen) {
      NoteDateSeparator(f);
      dotOpen = TDateHelper::IsDotConsideredAsSeparator();
    }
  }
  fields.resize(count);
  gLastPlainlyQuoted = line;
  return true;
}

QStringView SplitCSVFieldView(const QString& line, QChar separator, qsizetype index, QStringList& scratch) {
  if (HoldsUnit(line, u'"')) {
    const qsizetype quote = line.indexOf(u'"');
    // A field that ends before the line's first quote reads as in a line without quotes:
    // no quoted section can open before that quote, nor can the whole line be one. The
    // fields after it count only while the dot rule is still open, since each may close
    // it; then the line is split as a whole.
    if (index >= 0 && !TDateHelper::IsDotConsideredAsSeparator()) {
      const char16_t* units = reinterpret_cast<const char16_t*>(line.constData());
      const char16_t sep = separator.unicode();
      qsizetype from = 0;
      while (from < quote && units[from] <= u' ') ++from;
      for (qsizetype k = 0;; ++k) {
        qsizetype to = from;
        while (to < quote && units[to] != sep) ++to;
        if (to >= quote) break;
        if (k == index) {
          qsizetype b = from, e = to;
          while (b < e && units[b] <= u' ') ++b;
          while (e > b && units[e - 1] <= u' ') --e;
          // A field of blanks is an empty text, one of nothing a null one, as the split gives.
          if (e > b || to > from) return QStringView(line).mid(b, e - b);
          return QStringView();
        }
        from = to + 1;
      }
    }
    // Quotes bring the whole quoting rule set: such a line is split as a whole.
    SplitCSVLine(line, scratch, separator);
    return index >= 0 && index < scratch.size() ? QStringView(scratch[index]) : QStringView();
  }
  QStringView wanted;
  qsizetype count = 0;
  ForEachPlainField(line, separator, [&](qsizetype, qsizetype, qsizetype b, qsizetype e) {
    const QStringView field = QStringView(line).mid(b, e - b);
    if (count == index) wanted = field;
    // The same date-separator decision as a field added by SplitCSVLine.
    if (TDateHelper::IsDotConsideredAsSeparator() && (field.contains(u'/') || field.contains(u'-')) &&
        CSVIsDate(field.toString()))
      TDateHelper::ConsiderDotAsSeparator(false);
    ++count;
    // Once the decision is taken, the fields after the wanted one change nothing.
    return count < kMaxCSVFields && (count <= index || TDateHelper::IsDotConsideredAsSeparator());
  });
  return wanted;
}

QString SplitCSVField(const QString& line, QChar separator, qsizetype index, QStringList& scratch) {
  if (line.contains(u'"')) {
    SplitCSVLine(line, scratch, separator);
    return index >= 0 && index < scratch.size() ? scratch[index] : QString();
  }
  const QStringView field = SplitCSVFieldView(line, separator, index, scratch);
  return field.isEmpty() ? QString() : field.toString();
}

QString FieldTypePattern(const QStringList& fields, QChar emptyLetter) {
  const TDottedDatesScope dotted;  // a column of dotted dates beside slashed ones is still dates
  QString pattern;
  pattern.reserve(fields.size());
  const QChar decimal = FormatSettings().DecimalSeparator;
  for (const QString& raw : fields) {
    const QString f = Trim(raw);
    if (f.isEmpty()) {
      pattern += emptyLetter;
      continue;
    }
    TDateTime date = 0;
    if (CSVConvertDate(f, date)) {
      pattern += u'D';
      continue;
    }
    double value = 0;
    if (f.size() <= kMaxValueLength && !TAmountHelper::HoldsNoAmount(f) && CSVTryConvertAmount(f, value, true)) {
      const bool decimals =
          value != std::trunc(value) || f.contains(u'.') || (decimal != u'.' && f.contains(decimal));
      pattern += decimals ? u'F' : u'N';
      continue;
    }
    pattern += u'S';
  }
  return pattern;
}

bool IsSignColumnTitle(const QString& title) {
  return TMatchHelper::Match(title, TitleList(TTitleList::ExactMarker), true);
}
