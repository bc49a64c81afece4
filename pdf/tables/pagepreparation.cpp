// Page preparation: one pass over a page's elements before the table search that cleans
// texts, repairs split or glued tokens, classifies the statement on page 1 and watches for
// the statement period.
#include <QDate>
#include <QSet>

#include <algorithm>
#include <cstdlib>

#include "pdf/page/applog.h"
#include "pdf/page/phraselists.h"
#include "pdf/tables/pdfstatementparser.h"
#include "pdf/tables/tablelists.h"
#include "pdf/tables/titlelines.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/textutil.h"
#include "statement/text/amounthelper.h"
#include "statement/text/columnmatches.h"
#include "statement/text/datehelper.h"

namespace {

// Rules that examine an element again after changing it do so at most this often, so a
// rule that keeps rewriting one element cannot hold the pass.
constexpr int kMaxRoundsAtOneIndex = 50;
// Classification stops once this many dates were met on page 1.
constexpr int kMaxClassifyingDates = 10;

TTextElement* At(const TPage* page, int k) {
  return k >= 0 && k < static_cast<int>(page->Texts.size()) ? page->Texts[static_cast<size_t>(k)].get()
                                                            : nullptr;
}
int Count(const TPage* page) { return static_cast<int>(page->Texts.size()); }

bool IntegerIn(const QString& s, long long lo, long long hi) {
  long long v = 0;
  return ReadDecimalInteger(s, v) && v >= lo && v <= hi;
}

qsizetype DigitCount(const QString& s) {
  qsizetype n = 0;
  for (const QChar c : s)
    if (c >= u'0' && c <= u'9') ++n;
  return n;
}

// The phrases that give a statement's date where it prints no period.
const QString& StatementDatePhrases() {
  return TV_KEYWORDS(u"STATEMENT DATE", u"STATEMENT CLOSING DATE", u"CLOSING DATE", u"STATEMENT ISSUED",
                     u"DATE OF STATEMENT", u"KONTOAUSZUGSDATUM", u"DATE DU RELEVE", u"FECHA DEL EXTRACTO",
                     u"DATA ESTRATTO", u"DATA WYCIAGU", u"DATA DO EXTRATO", u"AFSCHRIFTDATUM",
                     u"DATE DU RELEVÉ", u"DATA WYCIĄGU", u"AUSZUGSDATUM", u"DATUM DES AUSZUGS",
                     u"DATA DELL'ESTRATTO", u"FECHA DE EMISIÓN", u"DATA DE EMISSÃO", u"ДАТА ВЫПИСКИ",
                     u"ДАТА ВИПИСКИ",
                     // the date a card bill is settled on, the last of its period
                     u"FECHA DE LIQUIDACIÓN", u"FECHA DE LIQUIDACION", u"FECHA DE CIERRE",
                     u"ABRECHNUNGSDATUM", u"DATE D'ARRÊTÉ", u"DATE D'ARRETE", u"DATA DI CHIUSURA",
                     u"DATA DE FECHO", u"DATA ZAMKNIĘCIA", u"DATA ZAMKNIECIA", u"ДАТА ФОРМИРОВАНИЯ",
                     u"ДАТА ФОРМУВАННЯ");
}

// The words before a period's first digit where they name a section of no transactions (a
// fee summary), else nothing.
QString SectionTitleBeforePeriod(const QString& text) {
  qsizetype n = 0;
  while (n < text.size() && !text[n].isDigit()) ++n;
  const QString title = text.left(n).trimmed();
  if (title.isEmpty()) return QString();
  return MatchStarts(AnsiUpperCase(TPDFStatementParser::SectionCleanUp(title)), NonTransactionTitles())
             ? title
             : QString();
}

// A date written out with its year, 0 for any other text.
TDateTime DateWrittenIn(const QString& text) {
  TDateTime d = 0;
  if (!TDateHelper::ConvertDate(text, d, 0) || d <= 0) return 0;
  return text.contains(IntToStr(YearOf(d))) ? d : 0;
}

// The year of a date written out with its year, 0 for any other text.
int YearWrittenIn(const QString& text) {
  const TDateTime d = DateWrittenIn(text);
  return d > 0 ? YearOf(d) : 0;
}

// The date printed under a title in a box of titles above values ("STATEMENT DATE" over
// "01-07-2023"): the first date of the next line down that stands under the title.
const TTextElement* DateUnderTitle(const TPage* page, int i) {
  const TTextElement* g = At(page, i);
  constexpr int kLookAhead = 12;
  for (int k = i + 1; k < Count(page) && k <= i + kLookAhead; ++k) {
    const TTextElement* e = At(page, k);
    if (e->Top <= g->Top) continue;
    if (e->Top > g->Top + 3 * std::max(g->Height, 1)) break;
    if (e->Left < g->Right() && e->Right() > g->Left) return e->isDate() ? e : nullptr;
  }
  return nullptr;
}

// The year of a date written out with its year, in g after the phrase or in w on g's line.
// The date after the phrase may be written in words ("Closing date January 17, 2025"): its
// last one to three words are tried.
TDateTime StatementDate(const TTextElement* g, const TTextElement* w) {
  const QStringList words = g->Value().split(u' ', Qt::SkipEmptyParts);
  for (qsizetype n = 1; n <= 3 && n < words.size(); ++n)
    if (const TDateTime d = DateWrittenIn(words.mid(words.size() - n).join(u' '))) return d;
  if (w && w->isDate() && std::abs(w->Top - g->Top) * 2 < std::max(g->Height, 1)) return DateWrittenIn(w->Value());
  return 0;
}

// The texts of g's line from g on, joined by blanks, when the line holds more than g: a
// phrase whose words the file prints one by one ("Fecha" "de" "liquidación" "20/01/2025")
// reads as the line it is. Empty when g stands alone.
QString LineFrom(const TPage* page, int i) {
  const TTextElement* g = At(page, i);
  constexpr int kMostWords = 8;
  QString line = g->Value();
  int joined = 0;
  for (int k = i + 1; k < Count(page) && k <= i + kMostWords; ++k) {
    const TTextElement* e = At(page, k);
    if (std::abs(e->Top - g->Top) * 2 >= std::max(g->Height, 1) || e->Left < g->Left) break;
    line += u' ' + e->Value();
    ++joined;
  }
  return joined > 0 ? line : QString();
}

// A line that states a balance with its amount ("Solde créditeur au 30/06/2025 1 980,40"):
// taken apart as a period's dates, its words would stand under the columns as a row's.
bool StatedBalance(const QString& s) {
  const qsizetype blank = s.lastIndexOf(u' ');
  return blank > 0 && MatchStarts(s, BalanceTotalPhrases()) && TAmountHelper::isThisAmount(s.mid(blank + 1));
}

// A day of the week as the program's languages print it beside a date, whole or short, with
// or without its dot or comma ("So", "ven.", "mié", "czw.", "Пн", "Wednesday,").
bool WeekDayWord(const QString& word) {
  static const QSet<QString> days = [] {
    QSet<QString> list;
    for (const char16_t* day :
         {u"mon", u"tue", u"tues", u"wed", u"thu", u"thur", u"thurs", u"fri", u"sat", u"sun", u"monday", u"tuesday",
          u"wednesday", u"thursday", u"friday", u"saturday", u"sunday",
          // German
          u"mo", u"di", u"mi", u"do", u"fr", u"sa", u"so", u"montag", u"dienstag", u"mittwoch", u"donnerstag",
          u"freitag", u"samstag", u"sonnabend", u"sonntag",
          // French, Spanish, Italian
          u"lun", u"mar", u"mer", u"jeu", u"ven", u"sam", u"dim", u"lundi", u"mardi", u"mercredi", u"jeudi",
          u"vendredi", u"samedi", u"dimanche", u"mié", u"mie", u"jue", u"vie", u"sáb", u"sab", u"dom", u"lunes",
          u"martes", u"miércoles", u"miercoles", u"jueves", u"viernes", u"sábado", u"sabado", u"domingo", u"gio",
          u"lunedì", u"lunedi", u"martedì", u"martedi", u"mercoledì", u"mercoledi", u"giovedì", u"giovedi",
          u"venerdì", u"venerdi", u"sabato", u"domenica",
          // Portuguese
          u"seg", u"ter", u"qua", u"qui", u"sex", u"segunda", u"terça", u"quarta", u"quinta", u"sexta",
          u"segunda-feira", u"terça-feira", u"quarta-feira", u"quinta-feira", u"sexta-feira",
          // Polish
          u"pon", u"wt", u"śr", u"czw", u"pt", u"sob", u"niedz", u"nd", u"ndz", u"poniedziałek", u"wtorek",
          u"środa", u"czwartek", u"piątek", u"sobota", u"niedziela",
          // Russian and Ukrainian
          u"пн", u"вт", u"ср", u"чт", u"пт", u"сб", u"вс", u"нд", u"понедельник", u"вторник", u"среда",
          u"четверг", u"пятница", u"суббота", u"воскресенье", u"понеділок", u"вівторок", u"середа", u"четвер",
          u"п'ятниця", u"субота", u"неділя"})
      list.insert(QString::fromUtf16(day));
    return list;
  }();
  // The first two units of every name above whose first two are ASCII, so that most words of
  // a page are turned down without a lower-case copy. Every name has two units or more, and
  // the dot or comma taken off below is never one of them.
  static const std::vector<bool> asciiHeads = [] {
    std::vector<bool> heads(128 * 128);
    for (const QString& day : days)
      if (day[0].unicode() < 0x80 && day[1].unicode() < 0x80)
        heads[static_cast<size_t>(day[0].unicode() * 128 + day[1].unicode())] = true;
    return heads;
  }();
  if (word.isEmpty() || word.size() > 14 || word[0].isDigit()) return false;
  if (word.size() >= 2) {
    const char16_t a = word[0].unicode(), b = word[1].unicode();
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    if (a < 0x80 && b < 0x80 && !asciiHeads[static_cast<size_t>(lower(a) * 128 + lower(b))]) return false;
  }
  QString w = word.toLower();
  if (w.endsWith(u'.') || w.endsWith(u',')) w.chop(1);
  return days.contains(w);
}

// The text of a date printed with the day of the week before or after it ("So 02.03.2025",
// "ven. 02/05/2025 Retrait DAB", "02/08/2025 sáb"), the day left out; false for any other
// text, and for a date that reads with its day as printed.
bool DateWithoutWeekDay(const QString& text, QString& date) {
  const qsizetype first = text.indexOf(u' ');
  if (first <= 0) return false;
  const qsizetype second = text.indexOf(u' ', first + 1);
  const QString one = text.left(first);
  const QString two = second < 0 ? text.mid(first + 1) : text.mid(first + 1, second - first - 1);
  const bool dayFirst = WeekDayWord(one);
  if (!dayFirst && !WeekDayWord(two)) return false;
  if (TTextElement::CheckIfDate(one + u' ' + two)) return false;
  if (dayFirst && TTextElement::CheckIfDate(two)) {
    date = text.mid(first + 1);
    return true;
  }
  // A day after the date only where nothing follows it: in a line of one run ("02/03/2025 SAT
  // TV 45.00") the word may begin the description.
  if (!dayFirst && second < 0 && TTextElement::CheckIfDate(one)) {
    date = one;
    return true;
  }
  return false;
}


// The date a line printed alone says, the day of the week left out ("Donnerstag, 3. April
// 2025", "Monday, March 3, 2025", "03/05/2025"); empty where the line is anything else.
QString HeadingDate(const QString& line) {
  QString text = line;
  const qsizetype blank = text.indexOf(u' ');
  if (blank > 0 && WeekDayWord(text.left(blank))) text = text.mid(blank + 1);
  if (TTextElement::CheckIfDate(text)) return text;
  // The question just asked, when it turned the text down and confirmed nothing, gives the
  // same no again.
  if (TTextElement::KnownNotADate(text)) return QString();
  // The shape look first: a text it turns down is no date, and asking the conversion of it
  // would learn nothing.
  TDateTime d = 0;
  if (text.size() >= 6 && text.size() <= 24 && DigitCount(text) >= 5 && !TDateHelper::CannotBeDate(text, 0) &&
      TDateHelper::ConvertDate(text, d, 0) && d > 0)
    return text;
  return QString();
}

// A page's lines as runs of its elements [begin, end): an element joins the line of the one
// that began it while their tops are less than half that one's height apart.
struct TSpan {
  int begin, end;
};

std::vector<TSpan> LineSpans(TPage* page) {
  std::vector<TSpan> lines;
  for (int i = 0; i < Count(page);) {
    const TTextElement* g = At(page, i);
    const int height = std::max(g->Height, 1);
    int j = i + 1;
    while (j < Count(page) && std::abs(At(page, j)->Top - g->Top) * 2 < height) ++j;
    lines.push_back({i, j});
    i = j;
  }
  return lines;
}

// Rows grouped under day headings: a date on a line of its own, the rows under it printed
// without one, set in from the heading. Each such row takes its heading's date as though it
// printed it, so that the table reads as any dated table; the heading line goes. A line
// under a heading that prints a date of its own, or begins where the heading does (a closing
// balance, a footer), ends the heading's reach. A heading whose rows run to the page's foot
// reaches over the break (open carries it): the rows at the top of the next page, before
// any heading of their own, take its date, under the page's repeated name, titles and
// carried balance. A closing balance or total after the page's last row ends its reach.
void DateRowsUnderHeadings(TPage* page, int pageIndex, TOpenDayHeading& open) {
  const std::vector<TSpan> lines = LineSpans(page);
  // The work is planned first and done from the page's end, so that indices stay valid.
  struct TStep {
    int at;
    bool heading;
    QString date;
    int left, width;
  };
  std::vector<TStep> steps;
  QString date;
  int headingLeft = 0, rowsLeft = -1;
  bool titled = false;
  // Whether the heading came over from the page before and no row of this page took it yet:
  // the page's furniture above its first row does not end its reach.
  bool carried = false;
  if (!open.Date.isEmpty() && open.Page == pageIndex - 1 && open.RowsLeft >= 0) {
    date = open.Date;
    headingLeft = open.Left;
    rowsLeft = open.RowsLeft;
    carried = true;
  }
  // The date of the page's last row that took one, while nothing but words (a footer, a page
  // number, a carried balance) stands after it.
  QString lastRowDate;
  auto carriedLine = [&](const TSpan& line) {
    for (int k = line.begin; k < line.end; ++k) {
      const TTextElement* e = At(page, k);
      if (e->isText())
        return MatchStarts(e->Value(), CarriedSumPhrases()) ||
               (MatchStarts(e->Value(), BalanceTotalPhrases()) && MatchContains(e->Value(), CarriedSumPhrases()));
    }
    return false;
  };
  for (size_t n = 0; n < lines.size(); ++n) {
    const TSpan& line = lines[n];
    const TTextElement* first = At(page, line.begin);
    QString text;
    bool dated = false, money = false;
    for (int k = line.begin; k < line.end; ++k) {
      const TTextElement* e = At(page, k);
      text += (k > line.begin ? QStringLiteral(" ") : QString()) + e->Value();
      dated = dated || e->isDate() || e->StartsWithDate();
      money = money || e->isAmount();
    }
    const QString heading = money ? QString() : HeadingDate(text);
    if (!heading.isEmpty()) {
      // A heading only where the next line is a row of its own set in from it.
      bool opens = false;
      if (n + 1 < lines.size()) {
        const TSpan& below = lines[n + 1];
        bool belowDated = false, belowMoney = false;
        for (int k = below.begin; k < below.end; ++k) {
          belowDated = belowDated || At(page, k)->isDate() || At(page, k)->StartsWithDate();
          belowMoney = belowMoney || At(page, k)->isAmount();
        }
        opens = !belowDated && belowMoney && At(page, below.begin)->Left > first->Left + first->Height;
      }
      date = opens ? heading : QString();
      headingLeft = first->Left;
      rowsLeft = -1;
      carried = false;
      lastRowDate.clear();
      if (opens) steps.push_back({line.begin, true, QString(), 0, 0});
      // The titles over the first heading name no date column: one is set over the dates the
      // rows now hold, so that the money titles keep their places.
      if (opens && !titled && n > 0) {
        const TSpan& above = lines[n - 1];
        bool words = above.end - above.begin >= 2;
        for (int k = above.begin; k < above.end && words; ++k)
          words = At(page, k)->isText() && !At(page, k)->StartsWithDate();
        if (words && At(page, above.begin)->Left > first->Left + first->Height)
          steps.push_back({above.begin, false, QStringLiteral("DATE"), first->Left,
                           std::max(At(page, above.begin)->Left - first->Left - 1, 1)});
      }
      titled = titled || opens;
      continue;
    }
    if (dated || (money && !carriedLine(line))) lastRowDate.clear();
    if (date.isEmpty()) continue;
    // A balance carried over a page break is no row of the heading.
    if (money && carriedLine(line)) continue;
    if (dated || first->Left <= headingLeft + first->Height / 2) {
      if (carried && !dated && !money) continue;
      date.clear();
      continue;
    }
    if (!money) continue;
    if (rowsLeft < 0) rowsLeft = first->Left;
    if (std::abs(first->Left - rowsLeft) > first->Height) continue;
    if (carried && !titled) {
      // The page's repeated titles over its first row name no date column either.
      for (size_t m = n; m-- > 0;) {
        const TSpan& above = lines[m];
        bool words = above.end - above.begin >= 2;
        for (int k = above.begin; k < above.end && words; ++k)
          words = At(page, k)->isText() && !At(page, k)->StartsWithDate();
        if (!words || At(page, above.begin)->Left <= headingLeft + first->Height) continue;
        steps.push_back({above.begin, false, QStringLiteral("DATE"), headingLeft,
                         std::max(At(page, above.begin)->Left - headingLeft - 1, 1)});
        break;
      }
      titled = true;
    }
    carried = false;
    lastRowDate = date;
    steps.push_back({line.begin, false, date, headingLeft, std::max(first->Left - headingLeft - 1, 1)});
  }
  open.Date = lastRowDate;
  open.Left = headingLeft;
  open.RowsLeft = rowsLeft;
  open.Page = pageIndex;
  std::stable_sort(steps.begin(), steps.end(), [](const TStep& a, const TStep& b) { return a.at < b.at; });
  for (auto s = steps.rbegin(); s != steps.rend(); ++s) {
    if (s->heading) {
      const int top = At(page, s->at)->Top;
      while (s->at < Count(page) && At(page, s->at)->Top == top) ReleasePageElement(page, s->at);
      continue;
    }
    const TTextElement* first = At(page, s->at);
    TTextElement* d = InsertPageElement(page, s->at, s->date, first->Top, s->left, first->Height, s->width);
    d->SetIsArtificial(true);
  }
}


// A column of "+" and "-" printed before unsigned amounts: each sign goes into the amount
// beside it ("-" and "65,70" read as "-65,70"), so that it signs the amount and does not end
// the description. A sign belongs to the amount after it only where it stands nearer that
// amount than the text before it, and only where signs stand so on two lines or more at one
// place, a column; a dash between words or after an amount stays as printed.
void SignsBeforeAmounts(TPage* page) {
  std::vector<int> signs;
  for (int i = 1; i + 1 < Count(page); ++i) {
    const TTextElement* s = At(page, i);
    if (s->Value() != u"+" && s->Value() != u"-") continue;
    const TTextElement* before = At(page, i - 1);
    const TTextElement* after = At(page, i + 1);
    const int height = std::max(s->Height, 1);
    if (std::abs(before->Top - s->Top) * 2 >= height || std::abs(after->Top - s->Top) * 2 >= height) continue;
    if (!after->isAmount() || before->isAmount() || before->isDate()) continue;
    const QString& a = after->Value();
    if (a.startsWith(u'-') || a.startsWith(u'+') || a.endsWith(u'-') || a.startsWith(u'(')) continue;
    const int gapAfter = after->Left - s->Right();
    const int gapBefore = s->Left - before->Right();
    if (gapAfter < 0 || gapBefore <= gapAfter) continue;
    signs.push_back(i);
  }
  // The signs' places sorted, so that those near each sign are counted by two searches.
  std::vector<int> lefts;
  lefts.reserve(signs.size());
  for (int i : signs) lefts.push_back(At(page, i)->Left);
  std::sort(lefts.begin(), lefts.end());
  std::vector<int> column;
  for (int i : signs) {
    const TTextElement* s = At(page, i);
    const auto from = std::lower_bound(lefts.begin(), lefts.end(), s->Left - s->Height);
    const auto to = std::upper_bound(lefts.begin(), lefts.end(), s->Left + s->Height);
    if (to - from >= 2) column.push_back(i);
  }
  for (auto c = column.rbegin(); c != column.rend(); ++c) {
    TTextElement* amount = At(page, *c + 1);
    if (At(page, *c)->Value() == u"-") amount->SetValue(u'-' + amount->Value());
    ReleasePageElement(page, *c);
  }
}


// A row of dots after a description that leads the eye to its amount ("CORNER CAFE .....",
// "Miete . . . . ."): at least four dots, single blanks between them allowed. The text
// before it is returned trimmed, empty when there is none or no leader.
QString TextBeforeLeader(const QString& v) {
  int dots = 0;
  int k = v.size();
  while (k > 0 && (v[k - 1] == u'.' || (v[k - 1] == u' ' && k > 1 && v[k - 2] == u'.'))) {
    if (v[k - 1] == u'.') ++dots;
    --k;
  }
  if (dots < 4) return {};
  return Trim(v.left(k));
}

// A footnote mark printed after an amount ("12.50*", "12,50 ¹", "99,05 (1)", "4.20 †") is
// no part of it: glued on, a superscript or a bracketed number would otherwise read as a
// further digit of the amount or keep it from being one. The amount before the mark, or
// an empty text when the value is no amount with a mark.
QString AmountBeforeMark(const QString& v) {
  int k = v.size();
  if (k < 2) return {};
  auto superscript = [](QChar c) {
    return c == QChar(0x00B9) || c == QChar(0x00B2) || c == QChar(0x00B3) ||
           (c.unicode() >= 0x2070 && c.unicode() <= 0x2079);
  };
  if (v[k - 1] == u'*') {
    while (k > 0 && v[k - 1] == u'*' && v.size() - k < 3) --k;
  } else if (superscript(v[k - 1]) || v[k - 1] == QChar(0x2020) || v[k - 1] == QChar(0x2021)) {
    --k;
  } else if (k >= 4 && v[k - 1] == u')' && v[k - 2].isDigit() && v[k - 3] == u'(' && v[k - 4] == u' ') {
    // "(1)" only apart from the amount: "(12.50)" is the amount's own sign.
    k -= 3;
  } else {
    return {};
  }
  const QString amount = Trim(v.left(k));
  if (amount.isEmpty() || !amount.back().isDigit() || !TTextElement::CheckIfAmount(amount)) return {};
  return amount;
}


// The month a heading of its own names with its year ("March 2025", "März 2025", "Marzo de
// 2025", "Март 2025 г."), as "yyyy-mm"; empty for any other text.
QString MonthHeading(const QString& line) {
  const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
  if (words.size() < 2 || words.size() > 3) return QString();
  int year = 0;
  if (words.size() == 3) {
    const QString& w = words[1];
    if (w.compare(u"de", Qt::CaseInsensitive) == 0) {
      year = words[2].size() == 4 ? words[2].toInt() : 0;
    } else if (words[2] == u"г." || words[2] == u"р.") {
      year = w.size() == 4 ? w.toInt() : 0;
    }
  } else {
    year = words[1].size() == 4 ? words[1].toInt() : 0;
  }
  if (year < 1990 || year > 2100 || !words[0].front().isLetter()) return QString();
  const QString day = TDateHelper::DayMonthWordAsEnglish(QStringLiteral("1 ") + words[0]);
  const int month = day.isEmpty() ? 0 : TDateHelper::LocateMonth(day.mid(3));
  if (month < 1 || month > 12) return QString();
  return QStringLiteral("%1-%2").arg(year, 4, 10, QChar(u'0')).arg(month, 2, 10, QChar(u'0'));
}

// The day a row under a month heading prints alone ("04", "4."), 0 when the text is no day.
int BareDay(QStringView v) {
  if (v.endsWith(u'.')) v.chop(1);
  if (v.isEmpty() || v.size() > 2 || !std::all_of(v.begin(), v.end(), [](QChar c) { return c.isDigit(); }))
    return 0;
  const int day = v.toInt();
  return day >= 1 && day <= 31 ? day : 0;
}

// Rows dated by the day alone under a heading of their month ("March 2025" over "04 CORNER
// CAFE -153.05"): each day becomes the whole date of its month, so that the table reads as
// any dated table, and the heading line goes. A heading only where a row of a bare day and
// money follows it; a row printing a whole date of its own ends its reach. The month open at
// a page's foot (open) dates the bare days at the top of the next page.
void DaysUnderMonthHeadings(TPage* page, int pageIndex, TOpenDayHeading& open) {
  const std::vector<TSpan> lines = LineSpans(page);
  auto dayRow = [&](const TSpan& line) {
    bool money = false;
    for (int k = line.begin + 1; k < line.end; ++k) money = money || At(page, k)->isAmount();
    return money && BareDay(At(page, line.begin)->Value()) > 0;
  };
  QString month = open.Page == pageIndex - 1 ? open.Date : QString();
  std::vector<int> headings;
  for (size_t n = 0; n < lines.size(); ++n) {
    const TSpan& line = lines[n];
    if (line.end - line.begin <= 2) {
      QString text;
      for (int k = line.begin; k < line.end; ++k)
        text += (k > line.begin ? QStringLiteral(" ") : QString()) + At(page, k)->Value();
      const QString heading = MonthHeading(text);
      if (!heading.isEmpty() && n + 1 < lines.size() && dayRow(lines[n + 1])) {
        month = heading;
        headings.push_back(line.begin);
        continue;
      }
    }
    if (month.isEmpty()) continue;
    TTextElement* first = At(page, line.begin);
    if (first->isDate() || first->StartsWithDate()) {
      month.clear();
      continue;
    }
    if (!dayRow(line)) continue;
    const int day = BareDay(first->Value());
    const QDate date(month.left(4).toInt(), month.mid(5).toInt(), 1);
    if (day > date.daysInMonth()) continue;
    first->SetValue(month + u'-' + (day < 10 ? QStringLiteral("0") : QString()) + QString::number(day));
  }
  open.Date = month;
  open.Page = pageIndex;
  for (auto h = headings.rbegin(); h != headings.rend(); ++h) {
    const int top = At(page, *h)->Top;
    while (*h < Count(page) && At(page, *h)->Top == top) ReleasePageElement(page, *h);
  }
}

}  // namespace

void TPDFStatementParser::PreparePage(TPage* page) {
  const bool first = FState.PageIndex == 0;
  // The accounts the page names and the balances it prints, read before any element is
  // split or joined.
  if (first) {
    FAccountMarks.clear();
    FClosingsAt.clear();
    FOpeningsAt.clear();
    FDatedAt.clear();
    FPeriodWords.clear();
  }
  FindAccountMarks(*page, FState.PageIndex, FAccountMarks);
  FindBalancesAt(*page, FState.PageIndex, true, FClosingsAt);
  FindBalancesAt(*page, FState.PageIndex, false, FOpeningsAt);
  FindDatedBalancesAt(*page, FState.PageIndex, FDatedAt);
  // Titles of the shared table first, so that every rule below reads a line of them as the
  // header line its English counterpart is.
  ReadSharedTitleLines(page);
  DaysUnderMonthHeadings(page, FState.PageIndex, FState.MonthHeading);
  DateRowsUnderHeadings(page, FState.PageIndex, FState.DayHeading);
  SignsBeforeAmounts(page);
  int i = 0;
  int lastI = -1, rounds = 0;
  // Where the line being read on page 1 stands (0 height before the first), and whether
  // its first element is a date.
  int lineTop = 0, lineHeight = 0;
  bool dateRow = false;
  // Whether a line beginning with a date has been read on page 1: the title area is over.
  bool pastTitle = false;
  while (i < Count(page) - 2) {
    if (i == lastI) {
      if (++rounds > kMaxRoundsAtOneIndex) {
        ++i;
        continue;
      }
    } else {
      lastI = i;
      rounds = 0;
    }
    TTextElement* g = At(page, i);
    if (g->Value().contains(u'_') || g->Value().contains(u'|')) {
      g->SetValue(Trim(QString(g->Value()).replace(u'_', u' ')));
      g->SetValue(Trim(QString(g->Value()).replace(u'|', u' ')));
    }
    if (g->Value().isEmpty()) {
      ReleasePageElement(page, i);
      continue;
    }
    if (i == 0 && g->Value().startsWith(QStringLiteral("https://"))) WebPrinted = true;
    if (g->Value().startsWith(QStringLiteral("RUZOV")) && g->Value().size() > 20) {
      ReleasePageElement(page, i);
      continue;
    }
    if (const QString amount = AmountBeforeMark(g->Value()); !amount.isEmpty()) g->SetValue(amount);
    if (g->isText() && g->Value().endsWith(u'.')) {
      if (const QString text = TextBeforeLeader(g->Value()); !text.isEmpty()) g->SetValue(text);
    }
    // Nothing but pairs of dots (a leader line): removing every ".." leaves nothing.
    if (const QString& v = g->Value();
        v.size() % 2 == 0 && std::all_of(v.begin(), v.end(), [](QChar c) { return c == u'.'; })) {
      ReleasePageElement(page, i);
      continue;
    }
    if (g->isText()) {
      QString date;
      // The cell keeps the place the day took: the date column's title may stand over the
      // day alone ("Date" over "ven. 02/05/2025").
      if (DateWithoutWeekDay(g->Value(), date)) g->SetValue(date);
    }
    if (first && (lineHeight == 0 || std::abs(g->Top - lineTop) * 2 >= lineHeight)) {
      lineTop = g->Top;
      lineHeight = std::max(g->Height, 1);
      // A line that came as one text beginning with its date ("03/03/2025 VISA DEBIT ...")
      // begins with a date as well.
      TDateTime leading = 0;
      const QString firstWord = g->Value().section(u' ', 0, 0, QString::SectionSkipEmpty);
      dateRow =
          g->isDate() || (firstWord.size() >= 6 && firstWord.size() < g->Value().size() &&
                          firstWord.front().isDigit() && TDateHelper::ConvertDate(firstWord, leading, 0));
      pastTitle = pastTitle || dateRow;
    }
    if (first) {
      if (g->isDate()) ++FState.PageDateCount;
      if (FState.PageDateCount < kMaxClassifyingDates && g->Top < page->Height / 2 &&
          (BankOption == 0 || BankOption == 1 || BankOption == 2)) {
        BankOption = DetermineBank(g->Value(), BankOption);
        if (BankOption == 6 || BankOption == 13 || BankOption == 16) FState.KeepHeaderDefault = false;
        if (BankOption == 6) FState.HeaderSearchOnlyInChecks = true;
        if (BankOption == 3 || BankOption == 15) StatementType = stCreditCard;
        if (BankOption == 20) StatementType = stChecking;
      }
      // A card word in a transaction row (a line that begins with its date: "VISA DEBIT",
      // "MASTERCARD REFUND") says how one payment was made, not what the account is.
      if ((StatementType == stNone || BankOption == 5) && !dateRow)
        StatementType = DetermineType(g->Value(), StatementType);
      if (StatementType == stNone && !pastTitle && TitleNamesCard(g->Value())) StatementType = stCreditCard;
    }

    TTextElement* w = At(page, i + 1);
    if (first && StatementType == stNone && !dateRow)
      StatementType = DetermineType(g->Value() + u' ' + w->Value(), stNone);
    if (g->Value() == u"TD" && w->Value() == u"CANADA") {
      g->SetValue(g->Value() + u' ' + w->Value());
      ReleasePageElement(page, i + 1);
      ++i;
      continue;
    }
    if (g->isText() && w->Top == g->Top && w->Value().size() <= 2 && IntegerIn(w->Value(), 1, 31) &&
        IsMonthName(g->Value())) {
      g->SetValue(g->Value() + u' ' + w->Value());
      ReleasePageElement(page, i + 1);
      continue;
    }
    {
      // A year and a month joined by a dash (2019-Jan) are taken apart. The part before the
      // dash must be the year alone, so a text already taken apart is not taken apart again.
      const QString& s = w->Value();
      const int dash = s.indexOf(u'-');
      if (dash > 0 && IntegerIn(s.left(dash), 2000, 1LL << 40) &&
          TDateHelper::MonthMatch(s.mid(dash + 1), false, true)) {
        w->SetValue(s.left(dash) + QStringLiteral(" - ") + s.mid(dash + 1));
        TTextElement::BreakIt(w, i + 1, page);
        continue;
      }
    }
    if (g->isDate() && w->Top == g->Top && w->Value().size() == 4 && IntegerIn(w->Value(), 2001, 1LL << 40)) {
      g->SetValue(g->Value() + u' ' + w->Value());
      ReleasePageElement(page, i + 1);
      continue;
    }
    if (w->Top == g->Top && MatchWhole(g->Value(), TV_KEYWORDS(u"P", u"PAGE")) &&
        w->Value().startsWith(IntToStr(page->Number) + u'/')) {
      g->SetValue(g->Value() + u' ' + w->Value());
      ReleasePageElement(page, i + 1);
      ++i;
      continue;
    }
    if (MatchWhole(g->Value(), TV_KEYWORDS(u"CREDIT")) && MatchStarts(w->Value(), TV_KEYWORDS(u"LIMIT"))) {
      g->SetValue(g->Value() + u' ' + w->Value());
      ReleasePageElement(page, i + 1);
      continue;
    }
    TTextElement* v = At(page, i + 2);
    if (v && g->isDate() && v->isDate() && w->Value() == u"-" && w->Top == g->Top && v->Top == g->Top) {
      g->SetValue(g->Value() + QStringLiteral(" - ") + v->Value());
      ReleasePageElement(page, i + 2);
      ReleasePageElement(page, i + 1);
    }
    if (MatchStarts(g->Value(), HeaderTitleMatches()) && !MatchStarts(g->Value(), SectionTitleMatches()) &&
        !MatchStarts(g->Value(), NoticeAndIgnoredPhrases()) &&
        !MatchWhole(g->Value(), HeaderTitleMatches()) && g->Value().contains(u' '))
      TTextElement::BreakIt(g, i, page);
    const bool rangeShape =
        g->isText() && (g->StartsWithDate() || g->DateRangePattern()) && !StatedBalance(g->Value());
    TDateTime d1 = 0, d2 = 0;
    // A period in the other languages ("Periodo 01/03/2022 a 31/03/2022", "vom ... bis ...")
    // is read where both its dates are, until the statement's period is known. Its words
    // are short enough to stand in a row's text too, so the text itself is kept.
    const bool otherPeriod = !rangeShape && !FState.PeriodFound && g->isText() &&
                             DigitCount(g->Value()) >= 8 && TDateHelper::FindDateRange(g->Value(), d1, d2) &&
                             d1 > 0 && d2 > 0;
    if (rangeShape || otherPeriod) {
      QString sdate, smemo;
      if (!otherPeriod && !TDateHelper::FindDateRange(g->Value(), d1, d2)) {
        if (g->ExtractDate(sdate, smemo) && !g->Value().startsWith(sdate + u' ')) {
          // A date printed without a blank before its text ("22 janv.Loyer", "03 SEPTesco"):
          // taken apart at its blanks, its day would stand apart from its month's name.
          const int w = std::max(1, static_cast<int>(static_cast<long long>(g->Width) * sdate.size() /
                                                     std::max<qsizetype>(g->Value().size(), 1)));
          InsertPageElement(page, i + 1, smemo, g->Top, g->Left + w, g->Height, std::max(g->Width - w, 1));
          g->SetValue(sdate);
          g->Width = w;
          continue;
        }
        TTextElement::BreakIt(g, i, page);
      } else {
        // The period is no table content; a section title printed before it
        // ("Entgeltaufstellung 01.08.2025 bis 31.08.2025") still opens its section.
        if (d1 > 0 && d2 > 0 && FPeriodWords.isEmpty()) FPeriodWords = g->Value().split(u' ', Qt::SkipEmptyParts);
        if (!otherPeriod) g->SetValue(SectionTitleBeforePeriod(g->Value()));
        if (d1 > 0 && d2 > 0) {
          if (!CurrentTable) FlushTable(false, QString(), false);
          CrossYear(d1, d2);
          if (d1 > d2) d1 = d2;
          const int y = YearOf(d1);
          if (y > 2000 && y < 2100 && y <= TDateHelper::CurrentYear() &&
              (y != DefaultYear || !FState.PeriodFound)) {
            DefaultYear = y;
            DefaultMonth = MonthOf(d1);
            FState.PeriodFound = true;
            if (AppLogEnabled()) AppLog(QStringLiteral("--------1") + IntToStr(y));
          }
        }
      }
    }
    // A statement without a period still names its date (statement date, closing date):
    // rows printed without a year take its year, not the current one. The phrase may be
    // printed word by word.
    const bool seekDate = !FState.PeriodFound && g->isText();
    const bool wholePhrase = seekDate && MatchStarts(g->Value(), StatementDatePhrases());
    const QString line = seekDate && !wholePhrase && !g->Value().contains(u' ') ? LineFrom(page, i) : QString();
    const bool datePhrase = !line.isEmpty() && MatchStarts(line, StatementDatePhrases());
    if (wholePhrase || datePhrase) {
      const TTextElement* w = i + 1 < Count(page) ? At(page, i + 1) : nullptr;
      TDateTime d = 0;
      if (datePhrase) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        for (qsizetype n = 1; n <= 3 && n < words.size() && d <= 0; ++n)
          d = DateWrittenIn(words.mid(words.size() - n).join(u' '));
      } else {
        d = StatementDate(g, w);
      }
      if (d <= 0)
        if (const TTextElement* under = DateUnderTitle(page, i)) d = DateWrittenIn(under->Value());
      const int y = d > 0 ? YearOf(d) : 0;
      if (y > 2000 && y < 2100 && y <= TDateHelper::CurrentYear()) {
        DefaultYear = y;
        FState.PeriodFound = true;
        // The rows lie in the weeks before the statement's date: a statement of early
        // January holds December rows of the year before.
        constexpr int kDaysBeforeStatementDate = 45;
        if (!CurrentTable) FlushTable(false, QString(), false);
        CrossYear(d - kDaysBeforeStatementDate, d);
        if (AppLogEnabled()) AppLog(QStringLiteral("--------5") + IntToStr(y));
      }
    }
    if (first && !FState.PeriodFound && !FState.LineYearFound && !dateRow &&
        DigitCount(g->Value()) >= 6) {
      // Neither a period nor a statement date so far, but a line of the first page that
      // dates itself and is no row (an opening balance "Kontostand am 30.04.2025", "Printed
      // 02/05/2025"): rows printed without a year take its year rather than the current
      // one, until a period says otherwise.
      for (const QString& word : g->Value().split(u' ', Qt::SkipEmptyParts)) {
        if (DigitCount(word) < 6) continue;
        const int y = YearWrittenIn(word);
        if (y > 2000 && y < 2100 && y <= TDateHelper::CurrentYear()) {
          DefaultYear = y;
          FState.LineYearFound = true;
          if (AppLogEnabled()) AppLog(QStringLiteral("--------6") + IntToStr(y));
          break;
        }
      }
    }
    if (!FState.PeriodFound && MatchStarts(g->Value(), DateColumnMatches)) FState.DateTitleSeen = true;
    if (FState.DateTitleSeen && g->isDate()) {
      const int y = YearOf(g->DateValue());
      const int n = YearOf(::Date());
      if (y != DefaultYear && n - 5 < y && y <= n) {
        DefaultYear = y;
        FState.DateTitleSeen = false;
      }
    }
    QString s1, s2;
    if (TDateHelper::TwoDatesTogether(g->Value(), s1, s2)) {
      g->Width /= 2;
      g->SetValue(s1);
      InsertPageElement(page, i + 1, s2, g->Top, g->Left + g->Width, g->Height, g->Width);
      continue;
    }
    ++i;
  }
}
