#include "statement/text/datehelper.h"

#include "platform/datetime.h"
#include "platform/formatsettings.h"
#include "platform/textutil.h"
#include "statement/text/matchhelper.h"
#include "statement/text/numberunits.h"
#include "statement/text/unitset.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

int DefaultYear = 0;
int DefaultMonth = 0;

namespace {

// Upper-case order texts; their indexes are those of the confirmation weights.
const std::array<QString, 3> kOrderTexts = {QStringLiteral("M/D/Y"), QStringLiteral("D/M/Y"),
                                            QStringLiteral("Y/M/D")};

const std::array<const char16_t*, 12> kEnglishShortMonths = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                             u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
const std::array<const char16_t*, 12> kEnglishLongMonths = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December"};
// Monday to Sunday.
const std::array<const char16_t*, 7> kWeekDays = {u"MONDAY", u"TUESDAY",  u"WEDNESDAY", u"THURSDAY",
                                                  u"FRIDAY", u"SATURDAY", u"SUNDAY"};
const std::array<const char16_t*, 7> kShortWeekDays = {u"MON", u"TUE", u"WED", u"THU",
                                                       u"FRI", u"SAT", u"SUN"};

const char16_t* const kTimeZones[] = {u"AST",  u"EST",  u"EDT", u"CST",  u"CDT",  u"MST",
                                      u"MDT",  u"PST",  u"PDT", u"AKST", u"AKDT", u"HST",
                                      u"HAST", u"HADT", u"SST", u"SDT",  u"CHST"};

const QString kMonthKeywords = QStringLiteral(
    R"("JAN","FEB","MAR","APR","MAY","JUN","JUL","AUG","SEP","OCT","NOV","DEC","JANUARY","FEBRUARY","MARCH","APRIL","JUNE","JULY","AUGUST","SEPTEMBER","OCTOBER","NOVEMBER","DECEMBER")");

struct TMonthTranslation {
  const char16_t* from;
  const char16_t* to;
};

// Afrikaans, Portuguese, Spanish and French names, then short forms (some with accents
// decoded through the wrong code page, as statements carry them).
constexpr TMonthTranslation kMonthTranslations[] = {
    {u"Januarie", u"January"},
    {u"Februarie", u"February"},
    {u"Maart", u"March"},
    {u"Mei", u"May"},
    {u"Junie", u"June"},
    {u"Julie", u"July"},
    {u"Augustus", u"August"},
    {u"Desember", u"December"},
    {u"janeiro", u"January"},
    {u"fevereiro", u"February"},
    {u"março", u"March"},
    {u"abril", u"April"},
    {u"maio", u"May"},
    {u"junho", u"June"},
    {u"julho", u"July"},
    {u"agosto", u"August"},
    {u"setembro", u"September"},
    {u"outubro", u"October"},
    {u"novembro", u"November"},
    {u"dezembro", u"December"},
    {u"enero", u"January"},
    {u"febrero", u"February"},
    {u"marzo", u"March"},
    {u"abril", u"April"},
    {u"mayo", u"May"},
    {u"junio", u"June"},
    {u"julio", u"July"},
    {u"agosto", u"August"},
    {u"septiembre", u"September"},
    {u"octubre", u"October"},
    {u"noviembre", u"November"},
    {u"diciembre", u"December"},
    {u"janvier", u"January"},
    {u"février", u"February"},
    {u"mars", u"March"},
    {u"avril", u"April"},
    {u"mai", u"May"},
    {u"juin", u"June"},
    {u"juillet", u"July"},
    {u"août", u"August"},
    {u"septembre", u"September"},
    {u"octobre", u"October"},
    {u"novembre", u"November"},
    {u"décembre", u"December"},
    {u"fŽvr", u"Feb"},
    {u"fév", u"Feb"},
    {u"fev", u"Feb"},
    {u"avr", u"Apr"},
    {u"aoû", u"Aug"},
    {u"aožt", u"Aug"},
    {u"aou", u"Aug"},
    {u"ago", u"Aug"},
    {u"ene", u"Jan"},
    {u"déc", u"Dec"},
    {u"dŽc", u"Dec"},
    {u"dic", u"Dec"},
    {u"juin", u"Jun"},
    {u"juil", u"Jul"},
    {u"abr", u"apr"},
    {u"marzo", u"mar"},
};

// German names, after the guarded "Januar" and "Februar".
constexpr TMonthTranslation kGermanMonths[] = {{u"März", u"March"},      {u"MYE", u"May"},
                                               {u"Juni", u"June"},       {u"Juli", u"July"},
                                               {u"Oktober", u"October"}, {u"Dezember", u"December"}};

// The shape look of texts of several words (WordShapeRefused) counts on every translation
// putting letters for letters: no digit, blank or field separator on either side.
constexpr bool LettersOnly(const char16_t* s) {
  if (!*s) return false;
  for (; *s; ++s)
    if ((*s >= u'0' && *s <= u'9') || *s == u' ' || *s == u',' || *s == u'-' || *s == u'.' || *s == u'/' ||
        *s == u'\'' || *s == u':')
      return false;
  return true;
}
template <std::size_t N>
constexpr bool TranslationsOfLetters(const TMonthTranslation (&list)[N]) {
  for (const TMonthTranslation& tr : list)
    if (!LettersOnly(tr.from) || !LettersOnly(tr.to)) return false;
  return true;
}
static_assert(TranslationsOfLetters(kMonthTranslations) && TranslationsOfLetters(kGermanMonths));

// Month words of the program's languages, lower case, in their usual long, genitive and
// abbreviated forms. They are read only in the shape of a whole date (a day, the word, a
// year or a dot, a time; see ReadMonthWordDate): as loose words ("set", "lis", "out", "mar")
// they are ordinary words of descriptions.
struct TLocalMonth {
  const char16_t* word;
  int month;
};
constexpr TLocalMonth kLocalMonths[] = {
    // English
    {u"jan", 1},
    {u"feb", 2},
    {u"mar", 3},
    {u"apr", 4},
    {u"may", 5},
    {u"jun", 6},
    {u"jul", 7},
    {u"aug", 8},
    {u"sep", 9},
    {u"sept", 9},
    {u"oct", 10},
    {u"nov", 11},
    {u"dec", 12},
    {u"january", 1},
    {u"february", 2},
    {u"march", 3},
    {u"april", 4},
    {u"june", 6},
    {u"july", 7},
    {u"august", 8},
    {u"september", 9},
    {u"october", 10},
    {u"november", 11},
    {u"december", 12},
    // German
    {u"januar", 1},
    {u"jän", 1},
    {u"jänner", 1},
    {u"februar", 2},
    {u"mär", 3},
    {u"mrz", 3},
    {u"märz", 3},
    {u"mai", 5},
    {u"juni", 6},
    {u"juli", 7},
    {u"okt", 10},
    {u"oktober", 10},
    {u"dez", 12},
    {u"dezember", 12},
    // French
    {u"janv", 1},
    {u"janvier", 1},
    {u"févr", 2},
    {u"fév", 2},
    {u"février", 2},
    {u"mars", 3},
    {u"avr", 4},
    {u"avril", 4},
    {u"juin", 6},
    {u"juil", 7},
    {u"juillet", 7},
    {u"août", 8},
    {u"aoû", 8},
    {u"septembre", 9},
    {u"octobre", 10},
    {u"novembre", 11},
    {u"déc", 12},
    {u"décembre", 12},
    // Spanish
    {u"ene", 1},
    {u"enero", 1},
    {u"febrero", 2},
    {u"marzo", 3},
    {u"abr", 4},
    {u"abril", 4},
    {u"mayo", 5},
    {u"junio", 6},
    {u"julio", 7},
    {u"ago", 8},
    {u"agosto", 8},
    {u"set", 9},
    {u"septiembre", 9},
    {u"setiembre", 9},
    {u"octubre", 10},
    {u"noviembre", 11},
    {u"dic", 12},
    {u"diciembre", 12},
    // Italian
    {u"gen", 1},
    {u"gennaio", 1},
    {u"febbraio", 2},
    {u"mag", 5},
    {u"maggio", 5},
    {u"giu", 6},
    {u"giugno", 6},
    {u"lug", 7},
    {u"luglio", 7},
    {u"settembre", 9},
    {u"ott", 10},
    {u"ottobre", 10},
    {u"dicembre", 12},
    {u"aprile", 4},
    {u"marzo", 3},
    // Portuguese
    {u"janeiro", 1},
    {u"fev", 2},
    {u"fevereiro", 2},
    {u"março", 3},
    {u"mai", 5},
    {u"maio", 5},
    {u"junho", 6},
    {u"julho", 7},
    {u"setembro", 9},
    {u"out", 10},
    {u"outubro", 10},
    {u"novembro", 11},
    {u"dez", 12},
    {u"dezembro", 12},
    // Polish
    {u"sty", 1},
    {u"styczeń", 1},
    {u"stycznia", 1},
    {u"lut", 2},
    {u"luty", 2},
    {u"lutego", 2},
    {u"marzec", 3},
    {u"marca", 3},
    {u"kwi", 4},
    {u"kwiecień", 4},
    {u"kwietnia", 4},
    {u"maj", 5},
    {u"maja", 5},
    {u"cze", 6},
    {u"czerwiec", 6},
    {u"czerwca", 6},
    {u"lip", 7},
    {u"lipiec", 7},
    {u"lipca", 7},
    {u"sie", 8},
    {u"sierpień", 8},
    {u"sierpnia", 8},
    {u"wrz", 9},
    {u"wrzesień", 9},
    {u"września", 9},
    {u"paź", 10},
    {u"październik", 10},
    {u"października", 10},
    {u"lis", 11},
    {u"listopad", 11},
    {u"listopada", 11},
    {u"gru", 12},
    {u"grudzień", 12},
    {u"grudnia", 12},
    // Russian
    {u"янв", 1},
    {u"январь", 1},
    {u"января", 1},
    {u"фев", 2},
    {u"февр", 2},
    {u"февраль", 2},
    {u"февраля", 2},
    {u"мар", 3},
    {u"март", 3},
    {u"марта", 3},
    {u"апр", 4},
    {u"апрель", 4},
    {u"апреля", 4},
    {u"май", 5},
    {u"мая", 5},
    {u"июн", 6},
    {u"июнь", 6},
    {u"июня", 6},
    {u"июл", 7},
    {u"июль", 7},
    {u"июля", 7},
    {u"авг", 8},
    {u"август", 8},
    {u"августа", 8},
    {u"сен", 9},
    {u"сент", 9},
    {u"сентябрь", 9},
    {u"сентября", 9},
    {u"окт", 10},
    {u"октябрь", 10},
    {u"октября", 10},
    {u"ноя", 11},
    {u"нояб", 11},
    {u"ноябрь", 11},
    {u"ноября", 11},
    {u"дек", 12},
    {u"декабрь", 12},
    {u"декабря", 12},
    // Ukrainian
    {u"січ", 1},
    {u"січень", 1},
    {u"січня", 1},
    {u"лют", 2},
    {u"лютий", 2},
    {u"лютого", 2},
    {u"бер", 3},
    {u"берез", 3},
    {u"березень", 3},
    {u"березня", 3},
    {u"кві", 4},
    {u"квіт", 4},
    {u"квітень", 4},
    {u"квітня", 4},
    {u"тра", 5},
    {u"трав", 5},
    {u"травень", 5},
    {u"травня", 5},
    {u"чер", 6},
    {u"черв", 6},
    {u"червень", 6},
    {u"червня", 6},
    {u"лип", 7},
    {u"липень", 7},
    {u"липня", 7},
    {u"сер", 8},
    {u"серп", 8},
    {u"серпень", 8},
    {u"серпня", 8},
    {u"вер", 9},
    {u"верес", 9},
    {u"вересень", 9},
    {u"вересня", 9},
    {u"жов", 10},
    {u"жовт", 10},
    {u"жовтень", 10},
    {u"жовтня", 10},
    {u"лис", 11},
    {u"лист", 11},
    {u"листопад", 11},
    {u"листопада", 11},
    {u"гру", 12},
    {u"груд", 12},
    {u"грудень", 12},
    {u"грудня", 12},
};

// The month of a word of kLocalMonths (any letter case), 0 when it is none.
int LocalMonth(QStringView word) {
  // Letter case is compared unit by unit, so only a word of the same length can be equal;
  // the lengths are measured once rather than on every look.
  // Two first units that are both ASCII fold alike only when they are the same letter in
  // either case, so most words are told apart there without the full comparison.
  struct TMeasured {
    QStringView word;
    int month;
    char16_t head;  // the first unit in lower case when ASCII, else 0
  };
  auto asciiLower = [](QStringView w) -> char16_t {
    if (w.isEmpty() || w[0].unicode() >= 0x80) return 0;
    const char16_t c = w[0].unicode();
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
  };
  static const std::vector<TMeasured> measured = [&asciiLower] {
    std::vector<TMeasured> list;
    for (const TLocalMonth& m : kLocalMonths)
      list.push_back({QStringView(m.word), m.month, asciiLower(QStringView(m.word))});
    return list;
  }();
  const char16_t head = asciiLower(word);
  for (const TMeasured& m : measured) {
    if (m.word.size() != word.size() || (head && m.head && head != m.head)) continue;
    if (word.compare(m.word, Qt::CaseInsensitive) == 0) return m.month;
  }
  return 0;
}

bool IsDigitUnit(QChar c) { return c >= u'0' && c <= u'9'; }

bool ReadYear(const QString& part, int currentYear, int& year, int& written);

// "05.01.24", "5.1.2024": a day, a month and a year of two or four digits between two dots.
// No amount is written so, so such a text is a date also where "." separates no dates
// (a file whose other dates carry slashes or hyphens).
bool IsDottedDayMonthYear(QStringView t) {
  qsizetype i = 0;
  auto run = [&] {
    const qsizetype from = i;
    while (i < t.size() && IsDigitUnit(t[i])) ++i;
    return i - from;
  };
  const qsizetype a = run();
  if (a < 1 || (a > 2 && a != 4) || i >= t.size() || t[i++] != u'.') return false;
  const qsizetype b = run();
  if (b < 1 || b > 2 || i >= t.size() || t[i++] != u'.') return false;
  const qsizetype c = run();
  if (i != t.size()) return false;
  return a == 4 ? c >= 1 && c <= 2 : c == 2 || c == 4;
}

// "07.03.": a day and a month of two digits each, each followed by a dot, as German, Swiss
// and Polish statements date their rows without a year. No amount ends in a dot, so such a
// text is a day and a month whether or not the dot separates dates elsewhere; the year is
// the one the caller gives (none given, none read).
bool IsDottedDayMonth(QStringView t) {
  return t.size() == 6 && IsDigitUnit(t[0]) && IsDigitUnit(t[1]) && t[2] == u'.' && IsDigitUnit(t[3]) &&
         IsDigitUnit(t[4]) && t[5] == u'.';
}

// "07.03." as "07/MAR": the languages that write it so put the day first, so the month is
// named and reads so in every order; any other text unchanged.
QString DottedDayMonthAsSlashed(const QString& t) {
  const QString trimmed = Trim(t);
  if (!IsDottedDayMonth(trimmed)) return t;
  const int month = (trimmed[3].unicode() - u'0') * 10 + (trimmed[4].unicode() - u'0');
  if (month < 1 || month > 12) return t;
  return trimmed.left(2) + u'/' + QString::fromUtf16(kEnglishShortMonths[std::size_t(month - 1)]).toUpper();
}

// "2024.01.15." and "15.01.2024. 10:12": the dot that some languages write after the year
// (or after the day that ends a year-first date), before the end or a time. The text
// without it, or an empty text when there is none.
QString WithoutDotAfterYear(const QString& s) {
  const QStringView t = QStringView(s).trimmed();
  qsizetype dots = 0, i = 0;
  for (; i < t.size() && (IsDigitUnit(t[i]) || t[i] == u'.'); ++i) dots += t[i] == u'.';
  // Three dots with the last right before the end or a blank.
  if (dots != 3 || i < 2 || t[i - 1] != u'.' || (i < t.size() && t[i] != u' ')) return QString();
  if (!IsDottedDayMonthYear(t.left(i - 1))) return QString();
  return t.left(i - 1).toString() + t.mid(i).toString();
}

// A time of day after a date and a blank, its hours and minutes parted by a point or a
// letter, as banks of the program's languages write it: "14.32", "14.32.05", "8.05", "14h32",
// "08h05m", and "Uhr" after it ("14.32 Uhr"). The text before the time, or an empty text when
// the text ends in no such time. Hours run to 23 and minutes and seconds to 59, and the time
// needs a date before it, so no amount and no date ("15.01.2024", "1.05") is taken for one.
QString WithoutPointTime(const QString& s) {
  QStringView t = QStringView(s).trimmed();
  auto endsWithWord = [&](QStringView word) {
    return t.size() > word.size() && t.endsWith(word, Qt::CaseInsensitive) && t[t.size() - word.size() - 1] == u' ';
  };
  if (endsWithWord(u"Uhr")) t = t.chopped(3).trimmed();
  const qsizetype blank = t.lastIndexOf(u' ');
  if (blank < 1) return QString();
  QStringView time = t.mid(blank + 1);
  if (time.size() > 1 && (time.back() == u'm' || time.back() == u'M') && !time.contains(u'.')) time.chop(1);
  auto number = [](QStringView v, int most) {
    if (v.isEmpty() || v.size() > 2) return false;
    int n = 0;
    for (QChar c : v) {
      if (c < u'0' || c > u'9') return false;
      n = n * 10 + (c.unicode() - u'0');
    }
    return n <= most;
  };
  qsizetype mark = 0;
  while (mark < time.size() && time[mark] >= u'0' && time[mark] <= u'9') ++mark;
  if (mark == 0 || mark == time.size()) return QString();
  const QChar sep = time[mark];
  if (sep != u'.' && sep != u'h' && sep != u'H') return QString();
  const QStringList parts = time.toString().split(sep);
  if (parts.size() < 2 || parts.size() > (sep == u'.' ? 3 : 2) || !number(parts[0], 23)) return QString();
  for (qsizetype i = 1; i < parts.size(); ++i)
    if (parts[i].size() != 2 || !number(parts[i], 59)) return QString();
  const QStringView date = t.left(blank).trimmed();
  if (date.isEmpty() || !IsDigitUnit(date.back())) return QString();
  return date.toString();
}

// A day, a month word and a year, as banks of the program's languages write them: "24 lug
// 2024. 02:59:45", "12 janv.", "05. Okt. 2024", "15-Jan-2024", "12 лис 2024 10:15". The day
// may carry a dot, the word a dot (an abbreviation), the year a dot; a time of hours and
// minutes (and seconds) may follow. Without a year only a dotted abbreviation, or a word
// joined to its day by a hyphen, is a date:
// "3 set" is as likely a quantity, "1 Maggio" a holiday. True with the fields when the text has that shape.
bool ReadMonthWordDate(const QString& s, int yearToUse, int currentYear, int& day, int& month, int& year) {
  const QStringView t = QStringView(s).trimmed();
  if (t.size() < 5 || t.size() > 40 || !IsDigitUnit(t[0])) return false;
  qsizetype i = 0;
  auto digits = [&](qsizetype most) {
    const qsizetype from = i;
    while (i < t.size() && i - from < most + 1 && IsDigitUnit(t[i])) ++i;
    return t.mid(from, i - from);
  };
  auto dot = [&] {
    if (i < t.size() && t[i] == u'.') {
      ++i;
      return true;
    }
    return false;
  };
  auto gap = [&](bool dashes) {
    const qsizetype from = i;
    while (i < t.size() &&
           (t[i] == u' ' || t[i] == QChar(0x00A0) || (dashes && (t[i] == u'-' || t[i] == u'/'))))
      ++i;
    return i > from;
  };
  // The Spanish and Portuguese "de" (and "del") between the day, the month and the year:
  // "15 de enero de 2024", "15 de janeiro de 2024". Skipped with the blank after it.
  auto connective = [&] {
    qsizetype j = i;
    while (j < t.size() && t[j].isLetter() && j - i < 3) ++j;
    const QStringView w = t.mid(i, j - i);
    if (j >= t.size() || t[j] != u' ' ||
        (w.compare(u"de", Qt::CaseInsensitive) != 0 && w.compare(u"del", Qt::CaseInsensitive) != 0))
      return;
    i = j;
    gap(false);
  };
  const QStringView dayText = digits(2);
  if (dayText.size() > 2) return false;
  const bool dayDot = dot();
  const qsizetype gapStart = i;
  if (!gap(true) && !dayDot) return false;
  // "03-Set": the day joined to the word by a hyphen alone, as a date column prints it.
  const bool dashJoined = !dayDot && i == gapStart + 1 && t[gapStart] == u'-';
  connective();
  const qsizetype wordStart = i;
  while (i < t.size() && t[i].isLetter()) ++i;
  const QStringView word = t.mid(wordStart, i - wordStart);
  if (word.size() < 3 || word.size() > 13) return false;
  month = LocalMonth(word);
  if (month == 0) return false;
  const bool wordDot = dot();
  QStringView yearText;
  const qsizetype afterWord = i;
  if (gap(true) || wordDot) {
    connective();
    if (i < t.size() && IsDigitUnit(t[i])) {
      yearText = digits(4);
      // A time right after the word ("12 janv. 10:15") has no year.
      if (i < t.size() && t[i] == u':') {
        i = afterWord;
        yearText = QStringView();
        gap(true);
      } else if (yearText.size() != 2 && yearText.size() != 4) {
        return false;
      } else {
        dot();
      }
    }
  }
  // A time of day: hh:mm or hh:mm:ss.
  gap(false);
  if (i < t.size()) {
    auto twoDigits = [&] {
      const QStringView d = digits(2);
      return d.size() >= 1 && d.size() <= 2;
    };
    if (!twoDigits() || i >= t.size() || t[i] != u':') return false;
    ++i;
    if (digits(2).size() != 2) return false;
    if (i < t.size() && t[i] == u':') {
      ++i;
      if (digits(2).size() != 2) return false;
    }
    gap(false);
    if (i != t.size()) return false;
  }
  day = dayText.toInt();
  if (yearText.isEmpty()) {
    // Only an abbreviation marked by its dot, or joined to its day by a hyphen ("03-Set"),
    // stands for a month without a year: "1 Maggio" is as often the name of a holiday as a
    // date, "3 set" a quantity.
    if (yearToUse < 1 || !(wordDot || dashJoined)) return false;
    year = yearToUse;
  } else {
    int written = 0;
    if (!ReadYear(yearText.toString(), currentYear, year, written)) return false;
  }
  return day >= 1;
}

struct TDateState {
  bool initialised = false;
  QString preferred;
  QString confirmed;
  std::array<int, 3> weights = {0, 0, 0};
  // The last text an upper-case confirmation weighed and the order it is (-1 for none):
  // the rows of a statement confirm the same text over and over. The copy keeps the text's
  // buffer alive and unchanged, so a text sharing it is the same text.
  QString weighedText;
  int weighedOrder = -1;
  int currentYear = 0;
  bool dotAsSeparator = true;
  bool dotConfirmed = false;
  bool dottedAlways = false;
  bool separatorsValid = false;
  QStringList separators;
};

TDateState& RawState() {
  static TDateState state;
  return state;
}

int ThisYear() { return YearOf(Date()); }

// The per-unit upper case of AnsiUpperCase and of the case-ignoring searches.
char16_t UnitUpper(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
  return char16_t(QChar::toUpper(char32_t(c)));
}

TUnitSet UpperUnits(QStringView s) { return TUnitSet::Of(s, UnitUpper); }

// A fixed pattern with the units a text must hold for a case-ignoring search to find it,
// and those its replacement brings in.
// The names are the program's literals and are read where they lie: the tables of month,
// day and zone names are made at the first date that holds a letter, and a copy of each name
// would give a one-row conversion a hundred blocks more to make.
QString LiteralText(const char16_t* text) {
  return QString::fromRawData(reinterpret_cast<const QChar*>(text), qsizetype(std::char_traits<char16_t>::length(text)));
}

struct TPattern {
  QString From;
  QString To;
  TUnitSet Needs;
  TUnitSet Gives;
  TPattern(const char16_t* from, const char16_t* to)
      : From(LiteralText(from)), To(to ? LiteralText(to) : QString()), Needs(UpperUnits(From)), Gives(UpperUnits(To)) {}
};

// One case-ignoring replacement of p in t, skipped when t cannot hold it; have follows t.
void ReplaceIfPresent(QString& t, TUnitSet& have, const TPattern& p, unsigned flags) {
  if (!have.Covers(p.Needs)) return;
  QString r = StringReplace(t, p.From, p.To, flags);
  // StringReplace hands the text back shared when it found nothing.
  if (r.constData() == t.constData() && r.size() == t.size()) return;
  have.AddAll(p.Gives);
  t = std::move(r);
}

bool HasDigitOneToNine(const QString& s) {
  for (QChar c : s)
    if (c >= u'1' && c <= u'9') return true;
  return false;
}

void StartUp(TDateState& st, bool keepDefaultYear);

TDateState& State() {
  TDateState& st = RawState();
  // A year set by a caller before the first use of the recogniser is kept.
  if (!st.initialised) StartUp(st, true);
  return st;
}

void StartUp(TDateState& st, bool keepDefaultYear) {
  st.initialised = true;
  st.weights = {0, 0, 0};
  st.dotAsSeparator = true;
  st.dotConfirmed = false;
  st.separatorsValid = false;
  st.separators.clear();
  st.currentYear = ThisYear();
  if (!keepDefaultYear || DefaultYear == 0) DefaultYear = st.currentYear;
  if (!keepDefaultYear) DefaultMonth = 0;
  const QString shortFormat = FormatSettings().ShortDateFormat;
  // A year-first locale starts with month/day/year, the common order of such statements.
  if (!shortFormat.isEmpty() && UpperCase(shortFormat.left(1)) == QStringLiteral("Y"))
    TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
  else
    TDateHelper::SetPreferredDateFormat(shortFormat);
}

// Val-style reading: a text that is no number gives the default.
int IntOr(const QString& s, int def) {
  int v = 0;
  return TryStrToInt(s, v) ? v : def;
}

bool HasLetter(const QString& s) {
  for (QChar c : s)
    if (c.isLetter()) return true;
  return false;
}

// Every month keyword is letters; a text with no letter is none of them (most questions are
// about numbers), and its match would cost a normalisation of the text.
// The answer depends on the text alone (the keyword and translation lists are constants), and
// a statement asks it of the same words over and over: answers are kept, a bounded number.
bool IsMonthWord(const QString& s) {
  if (!HasLetter(s)) return false;
  constexpr qsizetype kMaxKeptWords = 4096;
  static QHash<QString, bool> kept;
  if (const auto it = kept.constFind(s); it != kept.cend()) return it.value();
  const bool month = TDateHelper::MonthMatch(s, true, false);
  if (kept.size() >= kMaxKeptWords) kept.clear();
  kept.insert(s, month);
  return month;
}

QString ReplaceAll(const QString& s, const QString& from, const QString& to) {
  return StringReplace(s, from, to, rfReplaceAll);
}
QString ReplaceFirst(const QString& s, const QString& from, const QString& to) {
  return StringReplace(s, from, to, 0);
}
QString RemoveFirst(const QString& s, const QString& what) { return StringReplace(s, what, QString(), 0); }

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Four digits, ":", one or two digits, ":", one or two digits, then the end or a blank.
bool IsColonYearFirstDate(const QString& t) {
  auto digits = [&](qsizetype from, qsizetype count) {
    for (qsizetype i = from; i < from + count; ++i)
      if (i >= t.size() || !IsAsciiDigit(t[i])) return false;
    return true;
  };
  if (!digits(0, 4) || t.size() < 8 || t[4] != u':') return false;
  qsizetype p = 5;
  for (int part = 0; part < 2; ++part) {
    const qsizetype start = p;
    while (p < t.size() && p - start < 3 && IsAsciiDigit(t[p])) ++p;
    const qsizetype n = p - start;
    if (n < 1 || n > 2) return false;
    if (part == 0) {
      if (p >= t.size() || t[p] != u':') return false;
      ++p;
    }
  }
  return p == t.size() || t[p] == u' ';
}

// Ordinal suffixes ("1ST", "22ND", "3RD", "15TH") are removed only where they follow a
// digit, so month names keep their letters ("AUGUST", "AGOSTO").
QString RemoveFirstOrdinal(const QString& s, const QString& suffix) {
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = s.indexOf(suffix, from);
    if (at < 0) return s;
    if (at > 0 && IsAsciiDigit(s[at - 1])) {
      QString out = s;
      out.remove(at, suffix.size());
      return out;
    }
    from = at + 1;
  }
}

// Character classes of the letter/digit split: digits, separators, everything else.
int CharClass(QChar c) {
  if (IsAsciiDigit(c)) return 0;
  if (c == u' ' || c == u',' || c == u'-' || c == u'.' || c == u'/') return 1;
  return 2;
}

QString SplitLettersFromDigits(const QString& s) {
  QString out;
  out.reserve(s.size() + 8);
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (i > 0) {
      const int a = CharClass(s[i - 1]);
      const int b = CharClass(s[i]);
      if (a != 1 && b != 1 && a != b) out += u'/';
    }
    out += s[i];
  }
  return out;
}

// A two-digit-year window anchored at the reference year; four-digit years as written.
bool ReadYear(const QString& part, int currentYear, int& year, int& written) {
  const QString t = Trim(part);
  if (t.isEmpty() || part.size() > 4) return false;
  int y = 0;
  if (!TryStrToInt(t, y) || y < 0 || y > 9998) return false;
  const bool accepted = y > 1901 || (y < 70 && 2000 + y < currentYear + 30) ||
                        (y >= 70 && y <= 1901 && 1900 + y < currentYear + 30);
  if (!accepted) return false;
  written = y;
  year = y < 70 ? 2000 + y : (y <= 99 ? 1900 + y : y);
  return true;
}

bool ReadDay(const QString& part, int& day) {
  const QString t = Trim(part);
  int d = 0;
  if (t.size() > 2 || !TryStrToInt(t, d) || d <= 0) return false;
  day = d;
  return true;
}

bool ReadMonth(const QString& part, int& month) {
  const QString t = Trim(part);
  if (t.isEmpty()) return false;
  int m = 0;
  if (TryStrToInt(t, m)) {
    month = m;
    return true;
  }
  m = TDateHelper::LocateMonth(t);
  if (m <= 0) return false;
  month = m;
  return true;
}

// The first occurrence of an alphabetic keyword that stands as a word of its own, so that
// "TO" is not found in "OCTOBER" nor "AU" in "AUGUST". 1-based, 0 when absent.
int PosWord(const QString& word, const QString& s) {
  // A plain search: the texts asked about are short, shorter than what the toolkit's search
  // prepares for, and a range's words are asked about one after another.
  const std::u16string_view text(reinterpret_cast<const char16_t*>(s.constData()), static_cast<size_t>(s.size()));
  const std::u16string_view sought(reinterpret_cast<const char16_t*>(word.constData()),
                                   static_cast<size_t>(word.size()));
  size_t from = 0;
  for (;;) {
    const size_t found = text.find(sought, from);
    if (found == std::u16string_view::npos) return 0;
    const qsizetype at = static_cast<qsizetype>(found);
    const qsizetype end = at + word.size();
    const bool startOk = at == 0 || !s[at - 1].isLetter();
    const bool endOk = end >= s.size() || !s[end].isLetter();
    if (startOk && endOk) return int(at + 1);
    from = at + 1;
  }
}

// The runs of letters of a text, where a word of letters only stands as a word of its own
// exactly where PosWord finds it: a range's words are looked for in one text one after the
// other, and the text is read once for all of them.
class TLetterRuns {
 public:
  // Reads s, which is to live as long as the runs are asked about.
  void Read(const QString& s) {
    FText = &s;
    FCount = 0;
    FListed = true;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
      if (!s[i].isLetter()) {
        ++i;
        continue;
      }
      const qsizetype from = i;
      while (i < n && s[i].isLetter()) ++i;
      if (FCount == kMaxRuns) {
        FListed = false;
        return;
      }
      FRuns[FCount++] = {from, i - from};
    }
  }
  bool HasText() const { return FText != nullptr; }
  void Forget() { FText = nullptr; }

  // PosWord(word, text) for a word of letters only.
  int Pos(const QString& word) const {
    if (!FListed) return PosWord(word, *FText);
    const QStringView text(*FText);
    for (int k = 0; k < FCount; ++k)
      if (FRuns[k].second == word.size() && text.sliced(FRuns[k].first, FRuns[k].second) == QStringView(word))
        return int(FRuns[k].first + 1);
    return 0;
  }

  static bool LettersOnly(const QString& word) {
    return !word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
  }

 private:
  static constexpr int kMaxRuns = 32;  // a text of more runs is searched as it stands
  const QString* FText = nullptr;
  std::array<std::pair<qsizetype, qsizetype>, kMaxRuns> FRuns;
  int FCount = 0;
  bool FListed = true;
};

}  // namespace

void TDateHelper::Initialize() { StartUp(RawState(), false); }

bool TDateHelper::ConvertDate(const QString& s, TDateTime& aDate, const QString& aDateFormatIn,
                              int YearToUse) {
  return Read(s, aDate, aDateFormatIn, YearToUse, nullptr);
}

int TDateHelper::FittingDateOrders(const QString& s, int YearToUse) {
  TDateTime scratch = 0;
  int fitting = 0;
  Read(s, scratch, QString(), YearToUse, &fitting);
  return fitting;
}

QString TDateHelper::DecideDateOrder(const QStringList& texts, const QString& preferred, int YearToUse) {
  int counts[3] = {0, 0, 0};
  bool any = false;
  // A column prints the same few hundred dates on thousands of rows, and a text's orders
  // follow from the text alone (nothing is learnt while they are found): each is read once.
  QHash<QString, int> known;
  for (const QString& text : texts) {
    auto found = known.constFind(text);
    if (found == known.constEnd()) found = known.insert(text, FittingDateOrders(text, YearToUse));
    const int fitting = found.value();
    for (int i = 0; i < 3; ++i)
      if (fitting & (1 << i)) ++counts[i];
    any = any || fitting != 0;
  }
  if (!any) return QString();
  const int first = std::max(0, GetDateFormatIndex(preferred.isEmpty() ? State().preferred : preferred));
  int best = first;
  for (int i = 0; i < 3; ++i)
    if (counts[i] > counts[best]) best = i;
  return GetDateFormatByIndex(best);
}

bool TDateHelper::Read(const QString& written, TDateTime& aDate, const QString& aDateFormatIn, int YearToUse,
                       int* fitting) {
  if (ReadNumbersAndNames(written, aDate, aDateFormatIn, YearToUse, fitting)) return true;
  if (!written.isEmpty() && IsDigitUnit(written[0])) {
    if (const QString bare = WithoutDotAfterYear(written); !bare.isEmpty())
      return ReadNumbersAndNames(bare, aDate, aDateFormatIn, YearToUse, fitting);
  }
  // Month words of the other languages, only in the shape of a whole date. Such a date
  // names its month, so it reads in every order and confirms none.
  int day = 0, month = 0, year = 0;
  if (!ReadMonthWordDate(AsciiNumberUnits(written), YearToUse == 0 ? DefaultYear : YearToUse,
                         State().currentYear, day, month, year)) {
    // A time written with a point or a letter is never a part of the date before it.
    if (const QString date = WithoutPointTime(written); !date.isEmpty())
      return Read(date, aDate, aDateFormatIn, YearToUse, fitting);
    return false;
  }
  TDateTime date = 0;
  if (!TryEncodeDate(year, month, day, date)) return false;
  aDate = DateOf(date) + 780.0 / 1440.0;
  if (fitting) *fitting = (1 << kMDY) | (1 << kDMY) | (1 << kYMD);
  return true;
}

bool TDateHelper::ReadNumbersAndNames(const QString& written, TDateTime& aDate, const QString& aDateFormatIn,
                                      int YearToUse, int* fitting) {
  TDateState& st = State();
  aDate = 0;
  // Full-width and Arabic-Indic digits are read as the digits they are.
  const QString s = AsciiNumberUnits(written);
  // Every date holds a digit from 1 to 9 (the test below, after the clean-up, which never
  // brings one in), and most texts of a statement are words or amounts: those without such
  // a digit stop here, before any of the costly steps.
  if (!HasDigitOneToNine(s)) return false;
  const QString original = s;
  QString t = AnsiUpperCase(s);
  if (t.contains(QStringLiteral("BALANCE"))) return false;
  // The dots of a dotted date where the dot separates no dates: slashes, as they mean.
  if (st.dottedAlways && !IsDotConsideredAsSeparator() && IsDottedDayMonthYear(QStringView(t).trimmed()))
    t = Trim(t).replace(u'.', u'/');
  t = DottedDayMonthAsSlashed(t);
  if (YearToUse == 0) YearToUse = DefaultYear;
  const QString aDateFormat = aDateFormatIn.isEmpty() ? st.preferred : aDateFormatIn;
  // Reading the clock costs more than most steps, so it is read only when a step needs it.
  int thisYearCache = 0;
  auto thisYear = [&] {
    if (thisYearCache == 0) thisYearCache = ThisYear();
    return thisYearCache;
  };

  // Year first with colons, as some banks and cameras write dates ("2012:03:01", also with a
  // time after a blank): the colons are date separators, not those of a time.
  if (IsColonYearFirstDate(t)) {
    t[4] = u'/';
    t[t.indexOf(u':', 5)] = u'/';
  }

  // Time cut: "2019-01-15T13:45:00" and "01/15/2019 1:45 PM" lose their times.
  if (const int colon = Pos(QStringLiteral(":"), t); colon > 0) {
    int cut = 0;
    for (int i = colon - 1; i >= 1; --i) {
      if (t[i - 1] == u' ' || t[i - 1] == u'T') {
        cut = i;
        break;
      }
    }
    if (cut > 0) {
      if (colon - cut <= 3) t = t.left(cut - 1);
    } else if (colon <= 3) {
      t.clear();
    }
  }

  // "12,34" is an amount, and two characters are never a date.
  if (t.size() <= 5 && Pos(QStringLiteral(","), t) == t.size() - 2) return false;

  {
    const int space = Pos(QStringLiteral(" "), t);
    const int paren = Pos(QStringLiteral("("), t);
    const int utc = Pos(QStringLiteral("UTC"), t);
    if (space > 0 && paren > space && utc > paren) t = t.left(space - 1);
  }

  // From here to the digit test below every step only removes units or puts in blanks and
  // slashes, so the units taken now stay a superset of the text's letters.
  TUnitSet letters = UpperUnits(t);
  {
    static const auto weekDays = [] {
      std::vector<TPattern> days;
      for (std::size_t i = 0; i < kWeekDays.size(); ++i) {
        days.emplace_back(kWeekDays[i], nullptr);
        days.emplace_back(kShortWeekDays[i], nullptr);
      }
      return days;
    }();
    // A text without letters has no week day to lose; each name is removed only while the
    // text still holds a letter, and a name cannot match a text that holds none.
    for (const TPattern& day : weekDays) ReplaceIfPresent(t, letters, day, rfIgnoreCase);
  }
  t = Trim(t);

  // An embedded time hh:mm:ss.
  if (const int e = Pos(QStringLiteral(":"), t); e > 2 && e + 3 <= t.size() && t[e + 2] == u':') {
    auto nonNegative = [](const QString& x) {
      int v = 0;
      return TryStrToInt(x, v) && v >= 0;
    };
    if (nonNegative(Copy(t, e - 2, 2)) && nonNegative(Copy(t, e + 1, 2)) && nonNegative(Copy(t, e + 4, 2))) {
      t.replace(e - 3, 8, QStringLiteral(" "));
    }
  }

  {
    static const auto zones = [] {
      std::vector<TPattern> list;
      for (const char16_t* zone : kTimeZones) list.emplace_back(zone, u" ");
      return list;
    }();
    // The zones are upper-case letters searched as written; the text is upper case already.
    for (const TPattern& zone : zones)
      if (letters.Covers(zone.Needs)) t = ReplaceFirst(t, zone.From, zone.To);
  }

  t.remove(u'#');
  t = ReplaceAll(t, QStringLiteral(" - "), QStringLiteral("/"));
  t = ReplaceAll(t, QStringLiteral("-"), QStringLiteral("/"));
  t = ReplaceFirst(t, QStringLiteral("/ "), QStringLiteral("/"));

  // Each of these steps takes out or replaces words, ordinals and marks that hold a unit other
  // than a digit or a slash: a text of digits and slashes alone, as most dates of a statement
  // are by now, is left as it is by all of them.
  if (!std::all_of(t.begin(), t.end(), [](QChar c) { return IsAsciiDigit(c) || c == u'/'; })) {
    t = RemoveFirstOrdinal(t, QStringLiteral("ST"));
    t = ReplaceAll(t, QStringLiteral("DE C"), QStringLiteral("DEC"));
    t = RemoveFirst(t, QStringLiteral("DE "));
    t = RemoveFirstOrdinal(t, QStringLiteral("ND"));
    t = RemoveFirstOrdinal(t, QStringLiteral("RD"));
    t = RemoveFirst(t, QStringLiteral("THURSDAY"));
    t = RemoveFirst(t, QStringLiteral("THUR"));
    t = RemoveFirst(t, QStringLiteral("THU"));
    t = RemoveFirstOrdinal(t, QStringLiteral("TH"));

    t = ReplaceFirst(t, QStringLiteral("' "), QStringLiteral("/"));
    t = ReplaceFirst(t, QStringLiteral("'"), QStringLiteral("/"));
    t = ReplaceFirst(t, QStringLiteral("'"), QStringLiteral("/"));
    t.remove(u'Â');
    t.remove(QChar(0x00A0));
    t.remove(u'*');
    t = ReplaceAll(t, QStringLiteral(", "), QStringLiteral(","));
  }

  // "01/15X": a date with one letter glued to it.
  if (t.size() == 6) {
    const QChar sixth = t[5];
    const bool letter = (sixth >= u'A' && sixth <= u'Z') || (sixth >= u'a' && sixth <= u'z');
    if (letter && IsAsciiDigit(t[4]) && IsDate(t.left(5))) t = t.left(5);
  }

  const bool dotTest = IsDotConsideredAsSeparator();
  auto noSlashOrComma = [&]() { return !t.contains(u'/') && !t.contains(u','); };

  // "JAN. 15" and "01. 15. 2019".
  if (const int p = Pos(QStringLiteral(". "), t); p > 1 && noSlashOrComma()) {
    const QString before = t.left(p - 1);
    if ((IsMonthWord(before) || (IntOr(before, 99) < 13 && dotTest)) && IntOr(Trim(t.mid(p + 1)), 0) < 32)
      t = ReplaceAll(t, QStringLiteral(". "), QStringLiteral("/"));
  }
  if (const int p = Pos(QStringLiteral("."), t); p > 1 && noSlashOrComma()) {
    const QString before = t.left(p - 1);
    if ((IsMonthWord(before) || (IntOr(before, 99) < 13 && dotTest)) && IntOr(Trim(t.mid(p)), 0) < 32)
      t = ReplaceAll(t, QStringLiteral("."), QStringLiteral("/"));
  }
  if (const int p = Pos(QStringLiteral("."), t); p > 1 && IsMonthWord(t.left(p - 1)))
    t = ReplaceAll(t, QStringLiteral("."), QStringLiteral("/"));

  // Blanks between the fields: three rules for the shapes "15 JAN 2019", "JAN 15 2019",
  // "15 JAN" and "JAN 15". A text that is no number counts as 99.
  auto splitAtFirstSpace = [&](QString& first, QString& rest) {
    const int sp = Pos(QStringLiteral(" "), t);
    if (sp <= 1) return false;
    first = t.left(sp - 1);
    rest = t.mid(sp);
    return true;
  };
  auto monthOrSmall = [](const QString& x) { return IsMonthWord(x) || IntOr(x, 99) < 13; };
  QString F, R;
  if (splitAtFirstSpace(F, R) && noSlashOrComma()) {
    if (monthOrSmall(R) && (Pos(QStringLiteral(" "), R) > 1 || IntOr(F, 99) < 32))
      t = ReplaceAll(t, QStringLiteral(" "), QStringLiteral("/"));
  }
  if (splitAtFirstSpace(F, R)) {
    const int sp = Pos(QStringLiteral(" "), R);
    if (monthOrSmall(F) && sp > 0 && IntOr(R.mid(sp), 99) > 0)
      t = ReplaceAll(t, QStringLiteral(" "), QStringLiteral("/"));
  }
  if (splitAtFirstSpace(F, R)) {
    if ((monthOrSmall(F) && IntOr(R, 99) < 32) || (monthOrSmall(R) && IntOr(F, 99) < 32))
      t = ReplaceAll(t, QStringLiteral(" "), QStringLiteral("/"));
  }
  // A leading or trailing number far beyond any statement year.
  if (splitAtFirstSpace(F, R)) {
    int v = 0;
    const bool hasValue = TryStrToInt(F, v) || TryStrToInt(R, v);
    if (hasValue && v > thisYear() + 100) return false;
  }
  t.remove(u' ');

  // "JAN15/JAN16": the same month twice, the second a second date.
  if (const int slash = Pos(QStringLiteral("/"), t); slash >= 5 && slash <= 7) {
    const QString head = t.left(3);
    if (head == t.mid(slash, 3) && IsMonthWord(head)) t = t.left(slash - 1);
  }

  {
    bool digitSeen = false;
    for (QChar c : t) {
      if (c >= u'1' && c <= u'9') {
        digitSeen = true;
        break;
      }
      if (c == u'$' || c == u'+' || c == QChar(0x0080) || c == u'£' || c == u'¤' || c == u'¥') return false;
    }
    if (!digitSeen) return false;
  }

  t = MonthToEnglish(t);
  t = SplitLettersFromDigits(t);

  if (t.contains(u'.')) {
    if (!dotTest) return false;
    const int p = Pos(QStringLiteral("."), t);
    if (LocateMonth(t.left(p - 1)) > 0) t[p - 1] = u'/';
    if (Pos(QStringLiteral("."), t) == 3) t = ReplaceAll(t, QStringLiteral("."), QStringLiteral("/"));
  }

  t = ReplaceAll(t, QStringLiteral(", "), QStringLiteral("/"));
  t = ReplaceAll(t, QStringLiteral(","), QStringLiteral("/"));
  for (const QString& sep : GetDateSeparators())
    if (sep != QStringLiteral("/")) t = ReplaceAll(t, sep, QStringLiteral("/"));

  // yyyymmdd, taken only when it names a real date: "25122019" is day-first and is split
  // below as dd mm yyyy.
  if (!t.contains(u'/') && t.size() == 8 && IntOr(t.left(4), 0) > 1900) {
    const int y = IntOr(t.left(4), 0), m = IntOr(t.mid(4, 2), 0), d = IntOr(t.mid(6, 2), 0);
    TDateTime probe = 0;
    if (TryEncodeDate(y, m, d, probe)) t = t.left(4) + u'/' + t.mid(4, 2) + u'/' + t.mid(6, 2);
  }
  const bool wholeNumber = [&] {
    std::int64_t v = 0;
    return TryStrToInt64(t, v);
  }();

  QStringList parts = t.split(u'/');
  if (parts.size() == 2) {
    if (YearToUse < 1) return false;
    parts.append(IntToStr(YearToUse));
  }
  if (parts.size() != 3) {
    if (t.size() == 6) {
      parts = {t.mid(0, 2), t.mid(2, 2), t.mid(4, 2)};
    } else if (t.size() == 8) {
      if (aDateFormat.startsWith(u'Y'))
        parts = {t.mid(0, 4), t.mid(4, 2), t.mid(6, 2)};
      else
        parts = {t.mid(0, 2), t.mid(2, 2), t.mid(4, 4)};
    } else {
      return false;
    }
  }

  int start = 0;
  const QStringList& orders = GetDefaultDateFormats();
  for (int i = 0; i < orders.size(); ++i)
    if (AnsiSameText(orders[i], aDateFormat)) {
      start = i;
      break;
    }

  const bool originalHasSeparator =
      original.contains(u'/') || original.contains(u'.') || original.contains(u'-');
  for (int k = 0; k < 3; ++k) {
    const int order = (start + k) % 3;
    int dayIndex = 0, monthIndex = 0, yearIndex = 0;
    switch (order) {
      case TDateHelper::kMDY:
        monthIndex = 0, dayIndex = 1, yearIndex = 2;
        break;
      case TDateHelper::kDMY:
        dayIndex = 0, monthIndex = 1, yearIndex = 2;
        break;
      default:
        yearIndex = 0, monthIndex = 1, dayIndex = 2;
        break;
    }
    int day = 0, month = 0, year = 0, written = 0;
    if (!ReadDay(parts[dayIndex], day)) continue;
    if (!ReadYear(parts[yearIndex], st.currentYear, year, written)) continue;
    if (!ReadMonth(parts[monthIndex], month)) continue;
    // 29 February of a year without one is no date in this order.
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date)) continue;
    if (fitting) {
      // Every order is tried; the first that fits gives the date, and nothing is learnt.
      if (*fitting == 0) aDate = DateOf(date) + 780.0 / 1440.0;
      *fitting |= 1 << order;
      continue;
    }
    aDate = date;
    // Only a day above 12 tells the order apart, and only from a text whose year is
    // plausibly the statement's own.
    auto yearPlausible = [&] {
      return written > 2000 || ((thisYear() % 100) - 5 < written && written <= thisYear() % 100);
    };
    auto bareTextYearOk = [&] {
      return originalHasSeparator || (written > 2000 && written < thisYear() + 100);
    };
    if (day >= 13 && day <= 31 && !wholeNumber && bareTextYearOk() && yearPlausible())
      SetConfirmedDateFormat(kOrderTexts[order]);
    if (aDate > 0) aDate = DateOf(aDate) + 780.0 / 1440.0;
    return true;
  }
  return fitting && *fitting != 0;
}

bool TDateHelper::ConvertDate(const QString& s, TDateTime& aDate, int YearToUse) {
  return ConvertDate(s, aDate, GetCurrentDateFormat(), YearToUse);
}

bool TDateHelper::IsDate(const QString& s) {
  TDateTime scratch = 0;
  return ConvertDate(s, scratch, GetCurrentDateFormat(), 0);
}

bool TDateHelper::FindDate(const QString& s, TDateTime& d1) {
  QString t = s;
  for (int sp = Pos(QStringLiteral(" "), t); sp > 0; sp = Pos(QStringLiteral(" "), t)) {
    const QString word = t.left(sp - 1);
    if (!word.isEmpty() && (IsAsciiDigit(word[0]) || IsMonthWord(word))) break;
    t = t.mid(sp);
  }
  // The range reading asks this of the words on either side of every joining word it finds
  // ("ONLINE PAYMENT TO 4002"): the shape look turns most of them down without a conversion,
  // and a conversion it turns down would leave the date at 0 and learn nothing.
  if (CannotBeDate(t, -1)) {
    d1 = 0;
    return false;
  }
  return ConvertDate(t, d1, GetCurrentDateFormat(), -1);
}

const QStringList& TDateHelper::LanguageMonthWords() {
  static const QStringList words = [] {
    QStringList list;
    for (const TLocalMonth& m : kLocalMonths) list.append(QString::fromUtf16(m.word));
    return list;
  }();
  return words;
}

const std::vector<TDateRangeWord>& TDateHelper::DateRangeWords() {
  static const std::vector<TDateRangeWord> words = [] {
    std::vector<TDateRangeWord> list;
    auto add = [&](const char16_t* word, const char16_t* opening, int skip, TRangeJoin join) {
      list.push_back(
          {QString::fromUtf16(word), opening ? QString::fromUtf16(opening) : QString(), skip, join});
    };
    add(u"TO", u"FROM", 3, TRangeJoin::EitherEnd);
    add(u"AU", u"DU", 3, TRangeJoin::EitherEnd);
    add(u"THROUGH", nullptr, 8, TRangeJoin::BothEnds);
    add(u"THRU", nullptr, 5, TRangeJoin::BothEnds);
    add(u"-", nullptr, 1, TRangeJoin::Dash);
    add(u"ATÉ", u"DE", 3, TRangeJoin::EitherEnd);
    // The word between the two dates in the other languages of the program ("del ... al",
    // "de ... a", "vom ... bis", "van ... t/m", "od ... do", "с ... по").
    for (const char16_t* word : {u"AL", u"A", u"BIS", u"T/M", u"TOT", u"DO", u"ПО", u"TIL"})
      add(word, nullptr, static_cast<int>(QString::fromUtf16(word).size()) + 1, TRangeJoin::BothEnds);
    return list;
  }();
  return words;
}

namespace {

// Russian and Ukrainian write the word "year" shortened after a year in words or figures
// ("31 мая 2025 г.", "30 червня 2025 р."): the abbreviation goes, so that the date before
// it reads. t is upper-cased.
void DropYearAbbreviations(QString& t) {
  if (!t.contains(u'\u0413') && !t.contains(u'\u0420')) return;
  QString out;
  out.reserve(t.size());
  const qsizetype n = t.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = t[i];
    // A year's four digits, a space or none, "Г." or "Р." and the end or a space.
    if ((c == u'\u0413' || c == u'\u0420') && i + 1 < n && t[i + 1] == u'.' && (i + 2 == n || t[i + 2].isSpace())) {
      qsizetype k = out.size();
      while (k > 0 && out[k - 1] == u' ') --k;
      const bool year = k >= 4 && out[k - 1].isDigit() && out[k - 2].isDigit() && out[k - 3].isDigit() &&
                        out[k - 4].isDigit() && (k == 4 || !out[k - 5].isDigit());
      if (year) {
        out.truncate(k);
        ++i;  // the point
        continue;
      }
    }
    out += c;
  }
  t = out;
}

}  // namespace

bool TDateHelper::FindDateRange(const QString& s, TDateTime& d1, TDateTime& d2) {
  QString t = AnsiUpperCase(s);
  DropYearAbbreviations(t);
  d1 = 0;
  d2 = 0;
  const std::vector<TDateRangeWord>& words = DateRangeWords();
  // Whether each word and opening word is of letters only, told once.
  static const std::vector<std::pair<bool, bool>> lettersOnly = [&words] {
    std::vector<std::pair<bool, bool>> list;
    for (const TDateRangeWord& w : words)
      list.push_back({TLetterRuns::LettersOnly(w.Word), TLetterRuns::LettersOnly(w.Opening)});
    return list;
  }();
  TLetterRuns runs;  // of t, read when a word is first looked for in it
  auto posWord = [&](const QString& word, bool letters) {
    if (!letters) return PosWord(word, t);
    if (!runs.HasText()) runs.Read(t);
    return runs.Pos(word);
  };
  for (std::size_t k = 0; k < words.size(); ++k) {
    const TDateRangeWord& w = words[k];
    if (!w.Opening.isEmpty()) {
      if (const int p = posWord(w.Opening, lettersOnly[k].second); p > 0) {
        t = Trim(t.mid(p - 1 + w.Opening.size()));
        runs.Forget();
      }
    }
    if (w.Join == TRangeJoin::Dash) {
      if (const int p = Pos(w.Word, t); p > 1) {
        const QString before = Trim(t.left(p - 1));
        bool a = FindDate(before, d1);
        const bool b = FindDate(t.mid(p - 1 + w.Skip), d2);
        // A start written without its year ("Dec 1 - Dec 31, 2018") takes the end's year.
        if (!a && b) a = FindDate(before + QStringLiteral(", ") + IntToStr(YearOf(d2)), d1);
        if (a && b) return true;
      }
      continue;
    }
    const int p = posWord(w.Word, lettersOnly[k].first);
    if (p <= 1) continue;
    const bool a = FindDate(Trim(t.left(p - 1)), d1);
    const bool b = FindDate(t.mid(p - 1 + w.Skip), d2);
    if (w.Join == TRangeJoin::BothEnds) {
      if (a && b) return true;
      continue;
    }
    // Either end found: the other takes its value.
    if (!a && !b) continue;
    if (!a) d1 = d2;
    if (!b) d2 = d1;
    return true;
  }
  d1 = 0;
  d2 = 0;
  return false;
}

bool TDateHelper::IsDateRange(const QString& s) {
  TDateTime a = 0, b = 0;
  return FindDateRange(s, a, b);
}

bool TDateHelper::TwoDatesTogether(const QString& s, QString& d1, QString& d2) {
  // Most texts are not four words: they are counted before any word is made.
  int count = 0;
  bool inWord = false;
  for (QChar c : s) {
    const bool blank = c.unicode() <= u' ';
    if (!blank && !inWord) ++count;
    inWord = !blank;
  }
  if (count != 4) return false;
  QStringList words;
  QString word;
  for (QChar c : s) {
    if (c.unicode() <= u' ') {
      if (!word.isEmpty()) words.append(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.isEmpty()) words.append(word);
  if (words.size() != 4) return false;
  if (IntOr(words[0], 0) < 1 || IntOr(words[2], 0) < 1) return false;
  const QString first = words[0] + u' ' + words[1];
  const QString second = words[2] + u' ' + words[3];
  if (!IsDate(first) || !IsDate(second)) return false;
  d1 = first;
  d2 = second;
  return true;
}

namespace {

// UpperCase(name).startsWith(upper), without the copy: upper is ASCII-upper-cased already.
bool AsciiUpperStartsWith(QStringView name, QStringView upper) {
  if (name.size() < upper.size()) return false;
  for (qsizetype i = 0; i < upper.size(); ++i) {
    char16_t c = name[i].unicode();
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
    if (c != upper[i].unicode()) return false;
  }
  return true;
}

}  // namespace

int TDateHelper::LocateMonth(const QString& s) {
  const QString t = Trim(UpperCase(MonthToEnglish(s)));
  if (t.size() < 3) return 0;
  const TFormatSettings& fs = FormatSettings();
  for (int m = 1; m <= 12; ++m) {
    const QStringView names[] = {QStringView(kEnglishShortMonths[m - 1]),
                                 QStringView(kEnglishLongMonths[m - 1]), fs.ShortMonthNames[m - 1],
                                 fs.LongMonthNames[m - 1]};
    for (QStringView name : names)
      if (AsciiUpperStartsWith(name, t)) return m;
  }
  return 0;
}

bool TDateHelper::HasMonth(const QString& s) {
  const int m = LocateMonth(s);
  return m >= 1 && m <= 12;
}

bool TDateHelper::MonthMatch(const QString& sValue, bool HasToBeExact, bool HastoStartWith,
                             const QString& ExtraValue) {
  return TMatchHelper::Match(MonthToEnglish(sValue), kMonthKeywords, HasToBeExact, HastoStartWith,
                             ExtraValue);
}

QString TDateHelper::MonthToEnglish(const QString& s) {
  // Every name holds a letter; most dates hold none, and this runs several times per date.
  if (!HasLetter(s)) return s;
  static const auto translations = [] {
    std::vector<TPattern> list;
    for (const auto& tr : kMonthTranslations) list.emplace_back(tr.from, tr.to);
    return list;
  }();
  static const auto german = [] {
    std::vector<TPattern> list;
    for (const auto& tr : kGermanMonths) list.emplace_back(tr.from, tr.to);
    return list;
  }();
  static const TPattern januar(u"Januar", u"January");
  static const TPattern februar(u"Februar", u"February");
  // The names are tried in order on the text as each replacement leaves it; a name whose
  // letters the text does not hold is not searched for.
  QString t = s;
  TUnitSet have = UpperUnits(t);
  for (const TPattern& tr : translations) ReplaceIfPresent(t, have, tr, rfIgnoreCase);
  // The German names are prefixes of the English ones.
  if (have.Covers(januar.Needs) && !ContainsText(t, QStringLiteral("JANUARY")))
    ReplaceIfPresent(t, have, januar, rfIgnoreCase);
  if (have.Covers(februar.Needs) && !ContainsText(t, QStringLiteral("FEBRUARY")))
    ReplaceIfPresent(t, have, februar, rfIgnoreCase);
  for (const TPattern& tr : german) ReplaceIfPresent(t, have, tr, rfIgnoreCase);
  return t;
}

const QStringList& TDateHelper::GetDefaultDateFormats() {
  static const QStringList list = QStringLiteral("m/d/y,d/m/y,y/m/d").split(u',');
  return list;
}

const QStringList& TDateHelper::GetDateSeparators() {
  TDateState& st = State();
  if (!st.separatorsValid) {
    // Rebuilt in place, so a reference handed out earlier stays valid.
    st.separators.clear();
    auto add = [&](const QString& sep) {
      if (!st.separators.contains(sep)) st.separators.append(sep);
    };
    add(QString(FormatSettings().DateSeparator));
    add(QStringLiteral("/"));
    add(QStringLiteral("-"));
    if (IsDotConsideredAsSeparator()) add(QStringLiteral("."));
    add(QStringLiteral("'"));
    st.separatorsValid = true;
  }
  return st.separators;
}

int TDateHelper::GetDateFormatIndex(const QString& aShortDateFormat) {
  // Asked for every date of a statement: an ASCII first letter is compared as it stands.
  const QString& given = aShortDateFormat.isEmpty() ? State().preferred : aShortDateFormat;
  qsizetype at = 0;
  if (aShortDateFormat.isEmpty())
    while (at < given.size() && given[at].unicode() <= u' ') ++at;
  if (at < given.size() && given[at].unicode() < 0x80) {
    char16_t c = given[at].unicode();
    if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
    const QStringList& orders = GetDefaultDateFormats();
    for (int i = 0; i < orders.size(); ++i)
      if (!orders[i].isEmpty() && orders[i][0] == QChar(c)) return i;
    return -1;
  }
  const QString text = aShortDateFormat.isEmpty() ? Trim(State().preferred) : aShortDateFormat;
  if (text.isEmpty()) return -1;
  const QString first = AnsiLowerCase(text.left(1));
  const QStringList& orders = GetDefaultDateFormats();
  for (int i = 0; i < orders.size(); ++i)
    if (orders[i].left(1) == first) return i;
  return -1;
}

QString TDateHelper::GetDateFormatByIndex(int i, const QStringList* list) {
  const QStringList& l = list ? *list : GetDefaultDateFormats();
  if (i < 0) i = 0;
  return i < l.size() ? l[i] : QString();
}

QString TDateHelper::GetCurrentDateFormat() { return GetDateFormatByIndex(GetDateFormatIndex(QString())); }

void TDateHelper::SetPreferredDateFormat(const QString& s) {
  TDateState& st = State();
  st.preferred = GetDateFormatByIndex(GetDateFormatIndex(s));
  st.confirmed = st.preferred;
  st.weights = {0, 0, 0};
}

void TDateHelper::SetConfirmedDateFormat(const QString& s) {
  TDateState& st = State();
  st.confirmed = UpperCase(s);
  for (std::size_t i = 0; i < kOrderTexts.size(); ++i)
    if (kOrderTexts[i] == st.confirmed) ++st.weights[i];
}

void TDateHelper::SetConfirmedUpperDateFormat(const QString& upper) {
  TDateState& st = State();
  const auto same = [](const QString& a, const QString& b) {
    return a.isSharedWith(b) && a.constData() == b.constData() && a.size() == b.size();
  };
  if (!same(st.confirmed, upper)) st.confirmed = upper;
  if (!same(st.weighedText, upper)) {
    st.weighedText = upper;
    st.weighedOrder = -1;
    // The order texts differ from each other: at most one is the text.
    for (std::size_t i = 0; i < kOrderTexts.size(); ++i)
      if (kOrderTexts[i] == upper) st.weighedOrder = int(i);
  }
  if (st.weighedOrder >= 0) ++st.weights[std::size_t(st.weighedOrder)];
}

void TDateHelper::SetConfirmedAsPreferredDateFormat() {
  TDateState& st = State();
  st.preferred = st.confirmed;
  int best = 0;
  for (std::size_t i = 0; i < kOrderTexts.size(); ++i) {
    if (st.weights[i] > best) {
      best = st.weights[i];
      st.preferred = kOrderTexts[i];
      st.confirmed = kOrderTexts[i];
    }
  }
}

bool TDateHelper::RescanNeeded() {
  TDateState& st = State();
  return GetDateFormatIndex(st.preferred) != GetDateFormatIndex(st.confirmed);
}

void TDateHelper::ResetDateFormatWeights() { State().weights = {0, 0, 0}; }

int TDateHelper::DateFormatWeight(int index) {
  return index >= 0 && index < 3 ? State().weights[std::size_t(index)] : 0;
}

const QString& TDateHelper::PreferredDateFormat() { return State().preferred; }
QString TDateHelper::ConfirmedDateFormat() { return State().confirmed; }

int TDateHelper::CurrentYear() { return State().currentYear; }
void TDateHelper::SetCurrentYear(int y) { State().currentYear = y; }
void TDateHelper::InitCurrentYear() { State().currentYear = ThisYear(); }

void TDateHelper::ConsiderDotAsSeparator(bool value) {
  TDateState& st = State();
  st.dotAsSeparator = value;
  st.separatorsValid = false;
}

void TDateHelper::DateDotSeparatorConfirmed(bool value) { State().dotConfirmed = value; }

void TDateHelper::ReadDottedDatesAlways(bool value) { State().dottedAlways = value; }
bool TDateHelper::DottedDatesAlways() { return State().dottedAlways; }

TDateHelperState TDateHelper::SaveState() {
  const TDateState& st = State();
  TDateHelperState s;
  s.Preferred = st.preferred;
  s.Confirmed = st.confirmed;
  for (int i = 0; i < 3; ++i) s.Weights[i] = st.weights[std::size_t(i)];
  s.CurrentYear = st.currentYear;
  s.DotAsSeparator = st.dotAsSeparator;
  s.DotConfirmed = st.dotConfirmed;
  s.DefaultYear = DefaultYear;
  s.DefaultMonth = DefaultMonth;
  return s;
}

void TDateHelper::RestoreState(const TDateHelperState& s) {
  TDateState& st = State();
  st.preferred = s.Preferred;
  st.confirmed = s.Confirmed;
  for (int i = 0; i < 3; ++i) st.weights[std::size_t(i)] = s.Weights[i];
  st.currentYear = s.CurrentYear;
  if (st.dotAsSeparator != s.DotAsSeparator) ConsiderDotAsSeparator(s.DotAsSeparator);
  st.dotConfirmed = s.DotConfirmed;
  DefaultYear = s.DefaultYear;
  DefaultMonth = s.DefaultMonth;
}

bool TDateHelper::IsDotConsideredAsSeparator() {
  const TDateState& st = State();
  return st.dotAsSeparator || st.dotConfirmed;
}

QString TDateHelper::NormalizeDateFormat(const QString& s) {
  QString out;
  for (QChar c : s) {
    if (c == u'"') continue;
    const char16_t u = c.unicode();
    if (u == u'D' || u == u'd' || u == u'M' || u == u'm' || u == u'Y' || u == u'y')
      out += c;
    else
      out += u'"' + QString(c) + u'"';
  }
  return out;
}

namespace {

// The longest text the shape look takes; longer ones are converted.
constexpr qsizetype kMaxShapeLength = 48;  // UTF-16 units

bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// A text of digits and the separators "." "," "/" "-" only, taken through the steps of the
// conversion that such a text can meet, in their order; true when no order can read the
// fields that remain. Every step here is the conversion's own for this alphabet: nothing
// else in it can change such a text.
bool DigitShapeRefused(const QString& s, int yearToUse) {
  if (!HasDigitOneToNine(s)) return true;
  // A run of ASCII digits (an item or reference number) holds no dot, comma or separator to
  // cut it into fields, and only six or eight digits are read as one date, unless the
  // locale's separator is itself a digit.
  if (s.size() != 6 && s.size() != 8) {
    const char16_t sep = FormatSettings().DateSeparator.unicode();
    if ((sep < u'0' || sep > u'9') &&
        std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
      return true;
  }
  // "2024.01.15.": the conversion reads the text without the dot after the year as well.
  if (const QString bare = WithoutDotAfterYear(s); !bare.isEmpty() && !DigitShapeRefused(bare, yearToUse))
    return false;
  QString t = s;
  const qsizetype n = t.size();
  // "12,34" and texts of two units.
  if (n <= 5 && Pos(QStringLiteral(","), t) == n - 2) return true;
  t.replace(u'-', u'/');
  const bool dotTest = TDateHelper::IsDotConsideredAsSeparator();
  if (State().dottedAlways && !dotTest && IsDottedDayMonthYear(QStringView(s).trimmed()))
    t = Trim(s).replace(u'.', u'/');
  // "07.03." names its month for the conversion: it is left to it.
  if (IsDottedDayMonth(QStringView(Trim(s)))) return false;
  if (const int p = Pos(QStringLiteral("."), t); p > 1 && !t.contains(u'/') && !t.contains(u',')) {
    if (IntOr(t.left(p - 1), 99) < 13 && dotTest && IntOr(t.mid(p), 0) < 32) t.replace(u'.', u'/');
  }
  if (t.contains(u'.')) {
    if (!dotTest) return true;
    const int p = Pos(QStringLiteral("."), t);
    if (TDateHelper::LocateMonth(t.left(p - 1)) > 0) t[p - 1] = u'/';
    if (Pos(QStringLiteral("."), t) == 3) t.replace(u'.', u'/');
  }
  t.replace(u',', u'/');
  for (const QString& sep : TDateHelper::GetDateSeparators()) {
    if (sep == QStringLiteral("/")) continue;
    if (sep.size() != 1) return false;
    t.replace(sep[0], u'/');
  }
  if (!t.contains(u'/') && t.size() == 8 && IntOr(t.left(4), 0) > 1900) {
    const int y = IntOr(t.left(4), 0), m = IntOr(t.mid(4, 2), 0), d = IntOr(t.mid(6, 2), 0);
    TDateTime probe = 0;
    if (TryEncodeDate(y, m, d, probe)) t = t.left(4) + u'/' + t.mid(4, 2) + u'/' + t.mid(6, 2);
  }
  QStringList parts = t.split(u'/');
  if (parts.size() == 2) {
    const int year = yearToUse == 0 ? DefaultYear : yearToUse;
    if (year < 1) return true;
    parts.append(IntToStr(year));
  }
  // The field lists the conversion may split the text into, under any order asked for.
  std::vector<QStringList> splits;
  if (parts.size() == 3) {
    splits.push_back(parts);
  } else if (t.size() == 6) {
    splits.push_back({t.mid(0, 2), t.mid(2, 2), t.mid(4, 2)});
  } else if (t.size() == 8) {
    splits.push_back({t.mid(0, 4), t.mid(4, 2), t.mid(6, 2)});
    splits.push_back({t.mid(0, 2), t.mid(2, 2), t.mid(4, 4)});
  } else {
    return true;
  }
  const int currentYear = State().currentYear;
  static constexpr int kFields[3][3] = {{1, 0, 2}, {0, 1, 2}, {2, 1, 0}};  // day, month, year
  for (const QStringList& fields : splits) {
    for (const auto& f : kFields) {
      int day = 0, month = 0, year = 0, written = 0;
      if (!ReadDay(fields[f[0]], day) || !ReadYear(fields[f[2]], currentYear, year, written) ||
          !ReadMonth(fields[f[1]], month))
        continue;
      TDateTime date = 0;
      if (TryEncodeDate(year, month, day, date)) return false;
    }
  }
  return true;
}

// The letters of an ASCII text as bits, A to Z.
std::uint32_t LetterBits(QStringView s) {
  std::uint32_t bits = 0;
  for (QChar qc : s) {
    const char16_t c = qc.unicode();
    if (IsAsciiLetter(c)) bits |= 1u << ((c | 0x20) - u'a');
  }
  return bits;
}

// A name looked for in an ASCII upper-case text, with its letters for a quick refusal.
struct TShapeName {
  QString Upper;
  std::uint32_t Bits;
};

// Every name of letters that a step of the conversion removes, translates or reads as a
// month, in ASCII upper case. Names holding other units never match an ASCII text.
const std::vector<TShapeName>& ShapeNames() {
  static const std::vector<TShapeName> names = [] {
    std::vector<TShapeName> list;
    auto add = [&](const char16_t* name) {
      const QString text = QString::fromUtf16(name);
      for (QChar c : text)
        if (c.unicode() >= 0x80) return;
      list.push_back({text.toUpper(), LetterBits(text)});
    };
    // Ordinal suffixes, "DE", and "THU" (in "THUR", "THURSDAY") are removed.
    for (const char16_t* name : {u"ST", u"ND", u"RD", u"TH", u"DE"}) add(name);
    for (const char16_t* name : kWeekDays) add(name);
    for (const char16_t* name : kShortWeekDays) add(name);
    for (const char16_t* name : kTimeZones) add(name);
    for (const auto& tr : kMonthTranslations) add(tr.from);
    for (const auto& tr : kGermanMonths) add(tr.from);
    add(u"Januar");
    add(u"Februar");
    // A month field begins a name with three units or more.
    for (const char16_t* name : kEnglishShortMonths) add(name);
    // The other languages' month words, read in the shape of a whole date.
    for (const auto& m : kLocalMonths) add(m.word);
    return list;
  }();
  return names;
}

// The names above by their first two units, so that a text is looked through once rather
// than once per name. The units are ASCII (names of other units are left out).
class TShapeNameIndex {
 public:
  TShapeNameIndex() {
    std::vector<std::pair<int, QString>> headed;
    for (const TShapeName& name : ShapeNames()) {
      const QString& u = name.Upper;
      if (u.isEmpty()) {
        FEmpty = true;
      } else if (u.size() == 1) {
        FSingles.push_back(u[0].unicode());
      } else {
        headed.emplace_back(Head(u[0].unicode(), u[1].unicode()), u);
      }
    }
    std::stable_sort(headed.begin(), headed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    FFirst.assign(kHeads + 1, 0);
    for (const auto& entry : headed) ++FFirst[static_cast<std::size_t>(entry.first) + 1];
    for (std::size_t h = 0; h < kHeads; ++h) FFirst[h + 1] += FFirst[h];
    for (auto& entry : headed) FNames.push_back(std::move(entry.second));
  }
  bool HeldIn(QStringView text) const {
    if (FEmpty) return true;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
      const char16_t c = text[i].unicode();
      if (c >= 0x80) continue;  // never a unit of a name
      for (char16_t single : FSingles)
        if (single == c) return true;
      if (i + 1 >= n || text[i + 1].unicode() >= 0x80) continue;
      const std::size_t head = static_cast<std::size_t>(Head(c, text[i + 1].unicode()));
      for (std::size_t k = FFirst[head]; k < FFirst[head + 1]; ++k) {
        const QString& name = FNames[k];
        if (name.size() <= n - i && text.mid(i, name.size()) == QStringView(name)) return true;
      }
    }
    return false;
  }

 private:
  static constexpr std::size_t kHeads = 128 * 128;
  static int Head(char16_t a, char16_t b) { return (a & 0x7f) * 128 + (b & 0x7f); }
  bool FEmpty = false;
  std::vector<char16_t> FSingles;
  std::vector<std::size_t> FFirst;
  std::vector<QString> FNames;
};

// The first three letters of the locale's month names that the letter shape look searches a
// text for, taken again whenever a name is no longer the text they were taken from. A head
// holding one of the names of ShapeNames (every English month's does) is left out: it is no
// part of a text that holds none of them. Copies of the names are kept, so that their
// buffers are neither freed nor written while kept, and an unchanged address means an
// unchanged name.
struct TLocaleHeads {
  struct THead {
    std::array<char16_t, 3> Units;
    std::uint32_t Bits;
  };
  std::array<QString, 24> Names;
  bool Taken = false;
  // A name whose head holds an ASCII unit other than a letter before any other unit: the look
  // does not follow such names and turns no text down.
  bool Unfollowed = false;
  std::vector<THead> Heads;
};

const TLocaleHeads& LocaleHeads(const TFormatSettings& fs) {
  static TLocaleHeads heads;
  auto name = [&fs](std::size_t k) -> const QString& {
    return k % 2 == 0 ? fs.ShortMonthNames[k / 2] : fs.LongMonthNames[k / 2];
  };
  bool same = heads.Taken;
  for (std::size_t k = 0; k < heads.Names.size() && same; ++k)
    same = heads.Names[k].constData() == name(k).constData() && heads.Names[k].size() == name(k).size();
  if (same) return heads;
  heads.Taken = true;
  heads.Unfollowed = false;
  heads.Heads.clear();
  for (std::size_t k = 0; k < heads.Names.size(); ++k) {
    heads.Names[k] = name(k);
    const QString& n = heads.Names[k];
    if (n.size() < 3) continue;
    TLocaleHeads::THead head{};
    bool follows = true, ascii = true;
    for (qsizetype i = 0; i < 3 && ascii && follows; ++i) {
      const char16_t c = n[i].unicode();
      if (c >= 0x80) {
        ascii = false;  // never equal to an ASCII unit
      } else if (!IsAsciiLetter(c)) {
        follows = false;
      } else {
        head.Units[std::size_t(i)] = c >= u'a' ? char16_t(c - 32) : c;
      }
    }
    if (!ascii) continue;
    if (!follows) {
      heads.Unfollowed = true;
      continue;
    }
    const QStringView view(head.Units.data(), 3);
    if (TDateHelper::HoldsShapeName(view)) continue;
    head.Bits = LetterBits(view);
    heads.Heads.push_back(head);
  }
  return heads;
}

// A text of ASCII units that holds at least two letters, none of which any step of the
// conversion removes or translates, and no three letters that begin a month name: a letter
// stays in the fields, and a field holding a letter is no day, no year and no month. One
// letter may be dropped from a six-unit text ("01/15X"), so one letter is not enough.
// Letters come together only where blanks, "#" and "*" are removed, so the names are looked
// for in the text without those. Colons (times) and "(" (zones) take the text elsewhere, and
// "$" reads letters as a hexadecimal number: texts holding them are converted.
bool LetterShapeRefused(const QString& s) {
  char16_t units[kMaxShapeLength];
  qsizetype n = 0;
  int letters = 0;
  std::uint32_t have = 0;
  for (QChar qc : s) {
    char16_t c = qc.unicode();
    if (c >= 0x80 || c == u':' || c == u'(' || c == u'$') return false;
    if (c == u' ' || c == u'#' || c == u'*') continue;
    if (IsAsciiLetter(c)) {
      ++letters;
      if (c >= u'a') c = char16_t(c - 32);
      have |= 1u << (c - u'A');
    }
    units[n++] = c;
  }
  if (letters < 2) return false;
  const QStringView upper(units, n);
  if (TDateHelper::HoldsShapeName(upper)) return false;
  // The locale's month names, as the month field is compared with them: a text holding the
  // first three letters of one may be a date.
  const TLocaleHeads& heads = LocaleHeads(FormatSettings());
  if (heads.Unfollowed) return false;
  for (const TLocaleHeads::THead& head : heads.Heads)
    if ((head.Bits & ~have) == 0 && upper.contains(QStringView(head.Units.data(), 3))) return false;
  return true;
}

// Names of three letters or more found in an ASCII upper-case text in one pass: a name is
// compared only where the text holds its first three letters.
class TNameIndex {
 public:
  // Names holding other units than ASCII letters never match such a text and are left out.
  void Add(const char16_t* name) {
    const QString upper = QString::fromUtf16(name).toUpper();
    if (upper.size() < 3) return;
    for (QChar c : upper)
      if (c < u'A' || c > u'Z') return;
    const int head = Head(reinterpret_cast<const char16_t*>(upper.constData()));
    FHeads[static_cast<std::size_t>(head)] = true;
    FNames.emplace_back(head, upper);
  }
  bool FoundIn(QStringView text) const {
    const char16_t* u = text.utf16();
    const qsizetype n = text.size();
    // Each unit is read once: the letters in a row up to it tell where three begin.
    int letters = 0;
    for (qsizetype i = 0; i < n; ++i) {
      if (!Letter(u[i])) {
        letters = 0;
        continue;
      }
      if (++letters < 3) continue;
      const qsizetype at = i - 2;
      const int head = Head(u + at);
      if (!FHeads[static_cast<std::size_t>(head)]) continue;
      for (const auto& [h, name] : FNames)
        if (h == head && text.mid(at).startsWith(name)) return true;
    }
    return false;
  }

 private:
  static bool Letter(char16_t c) { return c >= u'A' && c <= u'Z'; }
  static int Head(const char16_t* u) { return ((u[0] - u'A') * 26 + (u[1] - u'A')) * 26 + (u[2] - u'A'); }
  std::vector<unsigned char> FHeads = std::vector<unsigned char>(26 * 26 * 26);
  std::vector<std::pair<int, QString>> FNames;
};

// An ASCII text whose words cannot all go into one month field. The conversion takes blanks,
// "#" and "*" out, splits letters from digits and cuts the rest into fields at ",", "-" and
// "/"; a field that holds a letter holds no digit, and only the month field may hold one (a
// day or year of letters is read as no number: "$" and "0x", the hexadecimal forms, never
// reach a field whole). So two such words left, or one that begins no month name, is no
// date. The text is turned down only when no step can take a word or a letter out: no week
// day or time zone (removed while the blanks stand), no "DE ", no translated month name, no
// colon (times), "(" (zones), "$", "'", "." inside a word or date separator of the locale
// beyond the usual ones, no month word at the start (a second date after it is cut off) and no
// letter glued to the last digit ("01/15X"). An ordinal suffix (ST, ND, RD, TH) right after a
// digit may go, once each; the words are counted as if it did.
bool WordShapeRefused(const QString& s) {
  const qsizetype n = s.size();
  // Gathered as plain units and read through views: most texts fit the buffers on the stack,
  // and the few words read as texts of their own are made only where they are needed.
  constexpr qsizetype kOnStack = 128;
  char16_t spacedOnStack[kOnStack], mergedOnStack[kOnStack];
  std::u16string spacedOnHeap, mergedOnHeap;
  char16_t* spacedUnits = spacedOnStack;
  char16_t* mergedUnits = mergedOnStack;
  if (n > kOnStack) {
    spacedOnHeap.resize(static_cast<size_t>(n));
    mergedOnHeap.resize(static_cast<size_t>(n));
    spacedUnits = spacedOnHeap.data();
    mergedUnits = mergedOnHeap.data();
  }
  qsizetype spacedCount = 0, mergedCount = 0;
  for (qsizetype i = 0; i < n; ++i) {
    char16_t c = s[i].unicode();
    if (c >= 0x80 || c < u' ' || c == u':' || c == u'(' || c == u'$' || c == u'\'') return false;
    if (c == u'#') continue;
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
    if (c == u' ' && spacedCount >= 2 && spacedUnits[spacedCount - 2] == u'D' &&
        spacedUnits[spacedCount - 1] == u'E')
      return false;
    spacedUnits[spacedCount++] = c;
    if (c != u' ' && c != u'*') mergedUnits[mergedCount++] = c;
  }
  const QStringView spaced(spacedUnits, spacedCount);
  const QStringView merged(mergedUnits, mergedCount);
  for (const QString& sep : TDateHelper::GetDateSeparators()) {
    if (sep.isEmpty()) continue;
    // The usual separators, and units the text was looked through for above ("'").
    if (sep.size() == 1) {
      const char16_t u = sep[0].unicode();
      if (u == u'/' || u == u'-' || u == u'.' || u == u',' || u == u' ' || u == u'\'' || u == u':' ||
          u == u'(' || u == u'$')
        continue;
    }
    if (s.contains(sep, Qt::CaseInsensitive)) return false;
  }
  if (merged.size() >= 3 && IsMonthWord(merged.left(3).toString())) return false;
  const qsizetype m = merged.size();
  auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
  auto separator = [](QChar c) { return c == u',' || c == u'-' || c == u'/'; };
  if (m >= 2 && IsAsciiLetter(merged[m - 1].unicode()) && digit(merged[m - 2])) return false;
  // The words, each with the forms it may take once suffixes after a digit are gone.
  int words = 0;
  // A word and what is left of it after each suffix taken off: at most four suffixes.
  QStringView forms[5];
  int formCount = 0;
  for (qsizetype i = 0; i < m;) {
    if (digit(merged[i]) || separator(merged[i])) {
      ++i;
      continue;
    }
    const qsizetype from = i;
    while (i < m && !digit(merged[i]) && !separator(merged[i])) ++i;
    QStringView word = merged.mid(from, i - from);
    if (word.contains(u'.')) return false;
    QStringView variants[5] = {word};
    int variantCount = 1;
    if (from > 0 && digit(merged[from - 1])) {
      bool used[4] = {false, false, false, false};
      static const char16_t* const kSuffixes[] = {u"ST", u"ND", u"RD", u"TH"};
      for (bool stripped = true; stripped;) {
        stripped = false;
        for (int k = 0; k < 4; ++k)
          if (!used[k] && word.startsWith(QStringView(kSuffixes[k]))) {
            used[k] = stripped = true;
            word = word.mid(2);
            variants[variantCount++] = word;
          }
      }
    }
    if (!variants[variantCount - 1].isEmpty()) ++words;
    if (words > 1) break;
    std::copy(variants, variants + variantCount, forms);
    formCount = variantCount;
  }
  // The names last, as only a text the fields turn down needs them.
  static const TNameIndex removedWithBlanks = [] {
    TNameIndex index;
    for (const char16_t* name : kWeekDays) index.Add(name);
    for (const char16_t* name : kShortWeekDays) index.Add(name);
    for (const char16_t* name : kTimeZones) index.Add(name);
    return index;
  }();
  static const TNameIndex translated = [] {
    TNameIndex index;
    for (const auto& tr : kMonthTranslations) index.Add(tr.from);
    for (const auto& tr : kGermanMonths) index.Add(tr.from);
    index.Add(u"Januar");
    index.Add(u"Februar");
    return index;
  }();
  if (words == 0) return false;
  if (words == 1) {
    // A word without a name to translate is read as the month field as it stands: a month
    // when it begins a month name. Other languages' month words are looked up only for a
    // word no longer than the longest of them.
    static const qsizetype longestLocal = [] {
      qsizetype most = 0;
      for (const TLocalMonth& m : kLocalMonths) most = std::max(most, QStringView(m.word).size());
      return most;
    }();
    // The English names measured once, not on every look.
    static const std::array<std::array<QStringView, 2>, 12> english = [] {
      std::array<std::array<QStringView, 2>, 12> names;
      for (std::size_t m = 0; m < 12; ++m)
        names[m] = {QStringView(kEnglishShortMonths[m]), QStringView(kEnglishLongMonths[m])};
      return names;
    }();
    auto beginsMonthName = [](QStringView upper) {
      if (upper.size() < 3) return false;
      const TFormatSettings& fs = FormatSettings();
      for (std::size_t m = 0; m < 12; ++m) {
        const QStringView names[] = {english[m][0], english[m][1], fs.ShortMonthNames[m], fs.LongMonthNames[m]};
        for (QStringView name : names)
          if (AsciiUpperStartsWith(name, upper)) return true;
      }
      return false;
    };
    for (int f = 0; f < formCount; ++f) {
      const QStringView form = forms[f];
      // A form holds no digit (the words are cut at them) and the text no "$", so none reads as
      // a number. A month word of the other languages reads in the shape of a whole date, from
      // the conversion's own table, so that a word added there is known here too.
      if (form.isEmpty() ||
          (translated.FoundIn(form) ? TDateHelper::LocateMonth(form.toString()) > 0 : beginsMonthName(form)) ||
          (form.size() <= longestLocal && LocalMonth(form) > 0))
        return false;
    }
  }
  if (removedWithBlanks.FoundIn(spaced)) return false;
  // A month name of another language is translated once the blanks are gone, letters put for
  // letters inside one word ("ACME INC" holds "MEI"), so two words stay two. A lone word is
  // translated with the whole text and again as the month field is read: it is a month only
  // if, so translated, it begins a month name.
  if (words > 1 || !translated.FoundIn(merged)) return true;
  for (int f = 0; f < formCount; ++f)
    if (TDateHelper::LocateMonth(TDateHelper::MonthToEnglish(forms[f].toString())) > 0) return false;
  return true;
}

bool IsDigitShape(const QString& s) {
  for (QChar qc : s) {
    const char16_t c = qc.unicode();
    if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'/' || c == u'-')) return false;
  }
  return true;
}

}  // namespace

bool TDateHelper::HoldsShapeName(QStringView upper) {
  static const TShapeNameIndex index;
  return index.HeldIn(upper);
}

QStringList TDateHelper::ShapeNameList() {
  QStringList list;
  for (const TShapeName& name : ShapeNames()) list.append(name.Upper);
  return list;
}

bool TDateHelper::ShapeAnswerReadsState(const QString& s) {
  // The digit shape alone reads the year and the separators; the letter and word shapes
  // read the locale's own separator, never the dot, which they skip as a usual one.
  return HasDigitOneToNine(s) && s.size() <= kMaxShapeLength && IsDigitShape(s);
}

QString TDateHelper::DayMonthWordAsEnglish(const QString& s) {
  const QStringView t = QStringView(s).trimmed();
  constexpr qsizetype kLongest = 2 + 1 + 1 + 13 + 1;
  if (t.size() < 4 || t.size() > kLongest || !IsDigitUnit(t[0])) return QString();
  qsizetype i = 0;
  while (i < t.size() && i < 3 && IsDigitUnit(t[i])) ++i;
  if (i > 2) return QString();
  const int day = t.left(i).toInt();
  if (day < 1 || day > 31) return QString();
  if (i < t.size() && t[i] == u'.') ++i;
  const qsizetype gapStart = i;
  while (i < t.size() && (t[i] == u' ' || t[i] == QChar(0x00A0) || t[i] == u'-')) ++i;
  if (i == gapStart || i - gapStart > 2) return QString();
  const qsizetype wordStart = i;
  while (i < t.size() && t[i].isLetter()) ++i;
  const int month = LocalMonth(t.mid(wordStart, i - wordStart));
  if (month == 0) return QString();
  if (i < t.size() && t[i] == u'.') ++i;
  if (i != t.size()) return QString();
  return (day < 10 ? QStringLiteral("0") : QString()) + IntToStr(day) + u' ' +
         QString::fromUtf16(kEnglishShortMonths[std::size_t(month - 1)]).toUpper();
}

bool TDateHelper::CannotBeDate(const QString& s, int YearToUse) {
  // Every date holds a digit from 1 to 9.
  if (!HasDigitOneToNine(s)) return true;
  if (s.size() > kMaxShapeLength) return WordShapeRefused(s);
  if (IsDigitShape(s)) return DigitShapeRefused(s, YearToUse);
  if (!LetterShapeRefused(s) && !WordShapeRefused(s)) return false;
  // The conversion reads the date before a time written with a point or a letter.
  const QString date = WithoutPointTime(s);
  return date.isEmpty() || CannotBeDate(date, YearToUse);
}
