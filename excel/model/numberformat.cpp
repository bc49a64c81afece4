#include "excel/model/numberformat.h"

#include "excel/model/cellvalue.h"
#include "excel/model/datetimerender.h"
#include "excel/model/engineerrors.h"
#include "excel/model/engineformatsettings.h"
#include "excel/model/formatdigits.h"
#include "excel/model/formatsectionstate.h"
#include "excel/model/numberrun.h"
#include "excel/model/xldatetime.h"

#include <array>
#include <cmath>
#include <optional>

namespace xls {

namespace {

QChar Upper(QChar c) { return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c; }

bool StartsWithGeneral(const QString& s, int at) {
  static const char16_t kWord[] = u"GENERAL";
  if (at + 7 > s.size()) return false;
  for (int k = 0; k < 7; ++k)
    if (Upper(s[at + k]) != QChar(kWord[k])) return false;
  return true;
}

// A colour tag as the very first token of a section: sets the colour and moves past it.
bool TryColourTag(TSectionState& st, TFormatColor& colour, const TFormatWorkbook* workbook) {
  const QString& s = st.Section;
  if (st.Pos != 0 || s.isEmpty() || s[0] != u'[') return false;
  const int close = s.indexOf(u']', 1);
  if (close < 0) return false;
  TFormatColor c;
  if (!FormatColorFromName(s.mid(1, close - 1), workbook, c)) return false;
  colour = c;
  st.Pos = close + 1;
  return true;
}

// Any other bracket: a "[$text]" writes its text; conditions, late colours and unknown tags
// are skipped. An unclosed bracket swallows the rest of the section.
bool TryOtherBracket(TSectionState& st) {
  const QString& s = st.Section;
  if (st.AtEnd() || s[st.Pos] != u'[') return false;
  if (st.Pos + 1 < s.size() && s[st.Pos + 1] == u'$') {
    int i = st.Pos + 2;
    while (i < s.size() && s[i] != u'-' && s[i] != u']') ++i;
    st.Out += s.mid(st.Pos + 2, i - (st.Pos + 2));
  }
  const int close = s.indexOf(u']', st.Pos + 1);
  st.Pos = close < 0 ? s.size() : close + 1;
  return true;
}

bool IsLiteralChar(QChar c) {
  static const char16_t kLiterals[] = u" $()!^&'-\u00B4~{}=<>/";
  if (c.unicode() >= 0xFF) return false;
  if (c >= u'1' && c <= u'9') return true;
  for (const char16_t* p = kLiterals; *p; ++p)
    if (c == QChar(*p)) return true;
  return false;
}

}  // namespace

// The character at i with its low surrogate when it is a surrogate pair.
int CharLengthAt(const QString& s, int i) {
  if (i + 1 < s.size() && s[i].isHighSurrogate() && s[i + 1].isLowSurrogate()) return 2;
  return 1;
}

bool TryLiteral(TSectionState& st) {
  const QString& s = st.Section;
  if (st.AtEnd()) return false;
  const QChar c = s[st.Pos];
  if (IsLiteralChar(c)) {
    st.Out += c;
    ++st.Pos;
    return true;
  }
  if (c == u'\\' || c == u'*' || c == u'_') {
    if (st.Pos + 1 >= s.size()) {
      ++st.Pos;
      return true;
    }
    const int n = CharLengthAt(s, st.Pos + 1);
    // "_c" stands for a space as wide as c; "*c" fills the cell with c, written once here.
    st.Out += c == u'_' ? QString(u' ') : s.mid(st.Pos + 1, n);
    st.Pos += 1 + n;
    return true;
  }
  if (c == u'"') {
    const int close = s.indexOf(u'"', st.Pos + 1);
    const int end = close < 0 ? s.size() : close;
    st.Out += s.mid(st.Pos + 1, end - st.Pos - 1);
    st.Pos = close < 0 ? s.size() : close + 1;
    return true;
  }
  return false;
}

namespace {

// Renders one section with the number x and applies the sign rule.
QString RenderSection(const QString& section, double x, bool signHandled, bool dates1904,
                      TFormatColor& colour, const TFormatWorkbook* workbook) {
  TSectionState st(CurrentFormatSettings().Active());
  st.Section = section;
  st.X = x;
  st.Dates1904 = dates1904;
  st.SignHandled = signHandled;
  TryColourTag(st, colour, workbook);
  while (!st.AtEnd() && !st.Finished) {
    const int before = st.Pos;
    TryLocaleTag(st, st.Out, false);
    TryElapsedTime(st);
    if (st.Finished) break;
    TryOtherBracket(st);
    TryLiteral(st);
    TryDateTimeRun(st);
    if (st.Finished) break;
    if (!st.HasDate && !st.HasTime) {
      TryNumberRun(st);
      if (st.Finished) break;
    }
    if (!st.AtEnd() && st.Section[st.Pos] == u'@') {
      st.Out += TXlNumberFormat::GeneralNumberText(x);
      st.AtSeen = true;
      ++st.Pos;
    }
    if (st.Pos != before) continue;
    // Nothing took the character: the value in the general form.
    const QString g = std::isfinite(x)
                          ? GeneralFloatText(std::fabs(x), 15, st.Settings().DecimalSeparator, false)
                          : QStringLiteral("#NUM!");
    if (StartsWithGeneral(st.Section, st.Pos)) {
      st.Out += g;
      st.AllZero = false;
      st.Pos += 7;
    } else {
      st.Out = g;
      break;
    }
  }
  if (st.NoSign) return st.Out;
  bool minus = x < 0;
  if (st.AtSeen || st.SignHandled) minus = false;
  if ((st.HasDate || st.HasTime) && !dates1904) minus = false;
  if (st.AllZero && !st.HasDate && !st.HasTime) minus = false;
  return minus ? QStringLiteral("-") + st.Out : st.Out;
}

// The date-time a value shows when its section is undefined or its format empty.
QString DateTimeGeneralText(double dateTime) {
  const TFormatSettings& s = CurrentFormatSettings().Active();
  QString text;
  if (!RenderPattern(QStringLiteral("c"), s, dateTime, text)) return OverflowText();
  return text;
}

bool Dates1904Of(const TFormatWorkbook* workbook) { return workbook != nullptr && workbook->GetDates1904(); }

// "0.00" and "#,##0.00", the formats of nearly every amount, written straight from the
// rounded digits: the text the section renderer gives, without reading the section for each
// cell. False for every other section and for values the renderer scales (13 digits and
// more before the point).
bool FixedTwoDecimalsText(const QString& section, double x, QString& out) {
  const bool grouped = section == u"#,##0.00";
  if (!grouped && section != u"0.00") return false;
  if (!std::isfinite(x) || std::fabs(x) >= 1e13) return false;
  const TFormatSettings& settings = CurrentFormatSettings().Active();
  const std::string fixed = FixedScaledText(std::fabs(x), 0, 2);  // "1234.56"
  if (fixed.size() < 4 || fixed[fixed.size() - 3] != '.') return false;
  const std::size_t point = fixed.size() - 3;
  bool allZero = true;
  for (char c : fixed) allZero = allZero && (c == '0' || c == '.');
  out.clear();
  out.reserve(static_cast<qsizetype>(fixed.size() + fixed.size() / 3 + 2));
  if (x < 0 && !allZero) out += u'-';
  const bool separate = grouped && !settings.ThousandSeparator.isNull();
  for (std::size_t i = 0; i < point; ++i) {
    out += QChar(fixed[i]);
    const std::size_t left = point - i - 1;
    if (separate && left > 0 && left % 3 == 0) out += settings.ThousandSeparator;
  }
  out += settings.DecimalSeparator;
  out += QChar(fixed[point + 1]);
  out += QChar(fixed[point + 2]);
  return true;
}

// A sheet uses a handful of formats for many thousands of cells: each format text is split
// into its sections once and kept, not split again for every cell. The split depends on
// the text alone. The reference stays good until the cache is next asked for another text.
const TFormatSections& CompiledSections(const QString& format) {
  constexpr std::size_t kKept = 16;
  struct TCache {
    std::array<std::optional<TFormatSections>, kKept> Entries;
    std::size_t Last = 0;  // the entry found or made last
    std::size_t Next = 0;  // the entry made next
  };
  thread_local TCache cache;
  if (cache.Entries[cache.Last] && cache.Entries[cache.Last]->FormatText == format)
    return *cache.Entries[cache.Last];
  for (std::size_t i = 0; i < kKept; ++i) {
    if (cache.Entries[i] && cache.Entries[i]->FormatText == format) {
      cache.Last = i;
      return *cache.Entries[i];
    }
  }
  cache.Last = cache.Next;
  cache.Next = (cache.Next + 1) % kKept;
  return cache.Entries[cache.Last].emplace(format);
}

}  // namespace

void TXlNumberFormat::FormatValue(const TCellValue& cell, const QString& format, TFormatColor& colour,
                                  TRichString& result, const TFormatWorkbook* workbook) {
  // A formula shows its cached result.
  const TCellValue value = cell.Kind == cvkFormula ? TCellValue::FromFormulaValue(cell.CachedResult) : cell;
  QString text;
  switch (value.Kind) {
    case cvkEmpty:
      break;
    case cvkNumber:
      text = FormatNumber(value.Number, format, colour, workbook);
      break;
    case cvkDateTime:
      text = FormatDateTime(value.Number, format, colour, workbook);
      break;
    case cvkString: {
      bool keepRuns = false;
      text = FormatString(value.Text.Text(), format, colour, workbook, keepRuns);
      if (keepRuns) {
        result = value.Text;
        return;
      }
      break;
    }
    case cvkBoolean:
      text = value.Number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
      break;
    case cvkError:
      text = GetErrorText(value.AsError());
      break;
    default:
      text = value.ToString();
      break;
  }
  result = TRichString::Create(text);
}

QString TXlNumberFormat::RenderedSection(double x, const QString& section) {
  TFormatColor colour;
  return RenderSection(section, x, false, false, colour, nullptr);
}

QString TXlNumberFormat::GeneralNumberText(double x) {
  // Neither infinities nor NaN are numbers a cell can hold; they show as the number error.
  if (!std::isfinite(x)) return QStringLiteral("#NUM!");
  const double a = std::fabs(x);
  const int precision = a < 1E10 ? 10 : a < 1E11 ? 11 : 6;
  return GeneralFloatText(x, precision, FormatSettings().DecimalSeparator, true);
}

QString TXlNumberFormat::FormatNumber(double x, const QString& format, TFormatColor& colour,
                                      const TFormatWorkbook* workbook) {
  if (x == 0 && workbook != nullptr && workbook->HidesZeroValues()) return QString();
  if (format.isEmpty()) return GeneralNumberText(x);
  const TFormatSections& sections = CompiledSections(format);
  const TSectionChoice choice = sections.SelectSection(x);
  if (!choice.Ok) return OverflowText();
  if (choice.Undefined) return GeneralNumberText(x);
  QString fast;
  if (!choice.SignHandled && FixedTwoDecimalsText(choice.Text, x, fast)) return fast;
  const bool dates1904 = Dates1904Of(workbook);
  const TSystemTag tag = FindSystemTag(choice.Text);
  if (tag != TSystemTag::None) {
    double dateTime = 0;
    if (!XlDateTime::TryToDateTime(dates1904, x, dateTime)) return OverflowText();
    return RenderSystemDateTime(tag, dateTime);
  }
  return RenderSection(choice.Text, x, choice.SignHandled, dates1904, colour, workbook);
}

QString TXlNumberFormat::FormatDateTime(double dateTime, const QString& format, TFormatColor& colour,
                                        const TFormatWorkbook* workbook) {
  if (format.isEmpty()) return DateTimeGeneralText(dateTime);
  const bool dates1904 = Dates1904Of(workbook);
  double serial = 0;
  if (!XlDateTime::TryToSerial(dates1904, dateTime, serial)) return OverflowText();
  const TFormatSections& sections = CompiledSections(format);
  const TSectionChoice choice = sections.SelectSection(serial);
  if (!choice.Ok) return OverflowText();
  if (choice.Undefined) return DateTimeGeneralText(dateTime);
  const TSystemTag tag = FindSystemTag(choice.Text);
  if (tag != TSystemTag::None) return RenderSystemDateTime(tag, dateTime);
  if (serial >= 0) return RenderSection(choice.Text, serial, choice.SignHandled, dates1904, colour, workbook);
  if (!dates1904) return OverflowText();
  // The section renders the magnitude; its own sign rule sees a positive number.
  return QStringLiteral("-") +
         RenderSection(choice.Text, -serial, choice.SignHandled, dates1904, colour, workbook);
}

QString TXlNumberFormat::FormatString(const QString& text, const QString& format, TFormatColor& colour,
                                      const TFormatWorkbook* workbook, bool& keepRuns) {
  keepRuns = false;
  const TFormatSections& sections = CompiledSections(format);
  if (!text.isEmpty() && !sections.HasTextFormat()) {
    keepRuns = true;
    return text;
  }
  if (format.isEmpty()) return text;
  const TFormatSection& f = sections.TextSection();
  TSectionState st(CurrentFormatSettings().Active());
  st.Section = f.Text;
  if (sections.Count < 4 && (f.Text.isEmpty() || !f.Text.contains(u'@'))) {
    if (!f.Text.isEmpty()) {
      TFormatColor c = colour;
      if (TryColourTag(st, c, workbook) &&
          (st.AtEnd() || (StartsWithGeneral(st.Section, st.Pos) && st.Pos + 7 == st.Section.size())))
        colour = c;
    }
    return text;
  }
  TryColourTag(st, colour, workbook);
  while (!st.AtEnd()) {
    const int before = st.Pos;
    if (TryOtherBracket(st)) continue;
    if (TryLiteral(st)) continue;
    if (st.Section[st.Pos] == u'@') {
      st.Out += text;
      ++st.Pos;
      continue;
    }
    if (st.Pos == before) return text;
  }
  return st.Out;
}

QString LocaleShortDateFormat() {
  const QString pattern = FormatSettings().ShortDateFormat;
  int years = 0, months = 0, days = 0;
  QChar first;
  for (QChar c : pattern) {
    const QChar u = Upper(c);
    if (u != u'Y' && u != u'M' && u != u'D') continue;
    if (first.isNull()) first = u;
    (u == u'Y' ? years : u == u'M' ? months : days) += 1;
  }
  if (first.isNull()) return QStringLiteral("mm/dd/yyyy");
  const QString y = years >= 4 ? QStringLiteral("yyyy") : QStringLiteral("yy");
  const QString m = months >= 2 ? QStringLiteral("mm") : QStringLiteral("m");
  const QString d = days >= 2 ? QStringLiteral("dd") : QStringLiteral("d");
  auto isDateLetter = [](QChar c) {
    const QChar u = Upper(c);
    return u == u'D' || u == u'M' || u == u'Y';
  };
  int i = 0;
  while (i < pattern.size() && !isDateLetter(pattern[i])) ++i;
  while (i < pattern.size() && isDateLetter(pattern[i])) ++i;
  QString sep;
  if (i >= pattern.size() || pattern[i] == u'/')
    sep = QStringLiteral("/");
  else
    sep = QStringLiteral("\\") + pattern[i];  // shown as it stands, not as the date separator
  if (first == u'D') return d + sep + m + sep + y;
  if (first == u'M') return m + sep + d + sep + y;
  return y + sep + m + sep + d;
}

QString LocaleShortDateTimeFormat() {
  const QString t = FormatSettings().LongTimeFormat;
  int h = -1;
  for (int i = 0; i < t.size(); ++i)
    if (Upper(t[i]) == u'H') {
      h = i;
      break;
    }
  QString hour = QStringLiteral("hh");
  QString sep;
  if (h >= 0) {
    if (h == t.size() - 1 || Upper(t[h + 1]) != u'H') hour = QStringLiteral("h");
    int j = h;
    while (j < t.size() && Upper(t[j]) == u'H') ++j;
    if (j < t.size()) {
      const QChar u = Upper(t[j]);
      if (u == u'H' || u == u'M' || u == u'S' || u == u'T')
        sep.clear();
      else if (t[j] == u':')
        sep = QStringLiteral(":");
      else
        sep = QStringLiteral("\\") + t[j];
    }
  }
  return LocaleShortDateFormat() + u' ' + hour + sep + QStringLiteral("mm");
}

}  // namespace xls
