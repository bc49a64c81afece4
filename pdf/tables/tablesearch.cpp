// The table search: the page loop of a run and the pass over each page's elements that
// cuts the text into statement tables.
#include <algorithm>
#include <cstdlib>

#include <QRegularExpression>

#include "pdf/page/applog.h"
#include "pdf/page/phraselists.h"
#include "pdf/page/stablemergesort.h"
#include "pdf/page/textelementorderings.h"
#include "pdf/tables/closingbalance.h"
#include "pdf/tables/pdfstatementparser.h"
#include "pdf/tables/tablelists.h"
#include "platform/datetime.h"
#include "platform/textutil.h"
#include "statement/text/amounthelper.h"
#include "statement/text/columnmatches.h"
#include "statement/text/datehelper.h"
#include "statement/text/matchhelper.h"
#include "statement/text/parsercommons.h"

namespace {

// The rules at one element either consume it, shrink the page or move on; this many
// rounds at one index without moving means a rule keeps rewriting the same element, and
// the pass goes on with the next one.
constexpr int kMaxRoundsAtOneIndex = 200;
// Section titles of 40 characters or more are running text.
constexpr int kMaxTitleLength = 40;
// The last pages searched for the statement type when page 1 does not tell it.
constexpr int kLastPagesScanned = 3;

TTextElement* At(const TPage* page, int k) {
  return k >= 0 && k < static_cast<int>(page->Texts.size()) ? page->Texts[static_cast<size_t>(k)].get()
                                                            : nullptr;
}
int Count(const TPage* page) { return static_cast<int>(page->Texts.size()); }

bool HasDigit(const QString& s) {
  return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}
bool OnlyDots(const QString& s) {
  return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u'.'; });
}
bool Up(const TTextElement* e, const char16_t* word) {
  return e && AnsiUpperCase(e->Value()).contains(QStringView(word));
}
bool IntegerIn(const QString& s, long long lo, long long hi, long long* out = nullptr) {
  long long v = 0;
  if (!ReadDecimalInteger(s, v) || v < lo || v > hi) return false;
  if (out) *out = v;
  return true;
}
void Log(const QString& s) {
  if (AppLogEnabled()) AppLog(s);
}

// A line that states a balance or a total with its amount ("Solde créditeur au 31/01/2025
// 900,00", "Saldo al 31/03 1.000,00"): its words are no column titles, whatever title words
// ("créditeur", "Saldo") it holds.
bool BalanceLine(const TPage* page, int i) {
  const TTextElement* g = At(page, i);
  if (!g || !g->isText()) return false;
  // The line's words from its start: the element may be a word of it already set apart.
  auto onLine = [g](const TTextElement* e) { return std::abs(e->Top - g->Top) * 2 < std::max(g->Height, 1); };
  int first = i;
  while (first > 0 && i - first < 8 && onLine(At(page, first - 1)) && At(page, first - 1)->isText() &&
         At(page, first - 1)->Left < g->Left)
    --first;
  QString words;
  for (int k = first; k <= i; ++k) words += (k > first ? QStringLiteral(" ") : QString()) + At(page, k)->Value();
  if (!MatchStarts(words, BalanceTotalPhrases())) return false;
  const QString& v = g->Value();
  const qsizetype blank = v.lastIndexOf(u' ');
  if (blank > 0 && TAmountHelper::isThisAmount(v.mid(blank + 1))) return true;
  for (int k = i + 1; k < Count(page) && k <= i + 8; ++k) {
    const TTextElement* e = At(page, k);
    if (e->Top >= g->Bottom()) break;
    if (e->isAmount()) return true;
  }
  return false;
}

// Joins w into g: g's text becomes text, its width reaches w's right edge unless kept, and
// w leaves the page.
void JoinInto(TPage* page, int i, const QString& text, bool keepWidth) {
  TTextElement* g = At(page, i);
  TTextElement* w = At(page, i + 1);
  g->SetValue(text);
  if (!keepWidth && w) g->Width = std::max(w->Right() - g->Left, 1);
  ReleasePageElement(page, i + 1);
}

}  // namespace

void TPDFStatementParser::Run(TPageList& pages, std::vector<TParsedTransaction*>& transactions) {
  TDateHelper::ConsiderDotAsSeparator(true);
  FState = TRunState();
  FClosingBalanceFound = FOpeningBalanceFound = false;
  FClosingBalance = FOpeningBalance = TPrintedBalance();
  BankOption = 0;
  StatementType = stNone;
  // Where a row stands is asked of the pages only for a row that cannot be read.
  FPages = &pages;
  FPageLines.assign(pages.size(), TPageLines());
  for (size_t pi = 0; pi < pages.size(); ++pi) {
    TPage* page = pages[pi].get();
    FState.PageIndex = static_cast<int>(pi);
    if (AppLogEnabled()) {
      for (int k = 0; k < 4; ++k) AppLog(QString(77, u'='));
      AppLog(QStringLiteral("processing page:") + IntToStr(page->Number));
    }
    FState.DateTitleSeen = false;
    FState.PageDateCount = 0;
    if (pi == 0) BankOption = DetermineBank(page->Filename, BankOption);
    if (!FClosingBalanceFound) FClosingBalanceFound = FindClosingBalance(*page, FClosingBalance);
    if (!FOpeningBalanceFound) FOpeningBalanceFound = FindOpeningBalance(*page, FOpeningBalance);
    std::vector<std::pair<int, int>>& words = FPageLines[pi].Words;
    words.reserve(page->Texts.size());
    for (const std::unique_ptr<TTextElement>& e : page->Texts)
      words.emplace_back(e->Top, e->Top + std::max(e->Height, 1));
    PreparePage(page);
    if (pi == 0 && StatementType == stNone) ScanLastPages(pages);

    if (!CurrentTable) {
      FlushTable(false, QString(), false);
      Log(QStringLiteral("flush for new page"));
    } else if (pi > 0) {
      for (int k = 0; k + 2 < Count(page); ++k) {
        TTextElement* g = At(page, k);
        if (HeaderMatchSure(g, At(page, k + 1), BankOption, QString()) &&
            TTextElement::TextOnlyOnLine(g, k, page)) {
          if (WebPrinted || BankOption == 31)
            FlushTable(true, CurrentTable->HeaderText, false);
          else
            FlushTable(false, QString(), false);
          break;
        }
      }
    }
    TablePass(page);
  }
  ConvertTables(transactions);
  FPages = nullptr;
  FPageLines.clear();
}

// When page 1 does not say what kind of statement this is, the last pages may (a card
// statement's payment slip, a checking statement's notices). Only the type is looked for:
// the bank was fixed by page 1, and a late page must not change the layout rules.
void TPDFStatementParser::ScanLastPages(TPageList& pages) {
  int scanned = 0;
  for (size_t pi = pages.size(); pi-- > 1 && scanned < kLastPagesScanned && StatementType == stNone;
       ++scanned) {
    for (const std::unique_ptr<TTextElement>& e : pages[pi]->Texts) {
      if (!e->isText()) continue;
      StatementType = DetermineType(e->Value(), StatementType);
      if (StatementType != stNone) break;
    }
  }
}

void TPDFStatementParser::YearFromNumber(const TTextElement* g) {
  const TLine& H = CurrentTable->Header;
  long long y = 0;
  if (g->ElementType == tenumber && H.Texts.size() >= 2 && g->Left < H.Texts[0]->Right() &&
      IntegerIn(g->Value(), 2000, 2100, &y))
    DefaultYear = static_cast<int>(y);
}

void TPDFStatementParser::CrossYear(TDateTime d1, TDateTime d2) {
  if (YearOf(d2) == YearOf(d1) + 1) {
    if (!CurrentTable) FlushTable(false, QString(), false);
    CurrentTable->fromdate = d1;
    CurrentTable->todate = d2;
  } else {
    DefaultYear = YearOf(d1);
  }
}

namespace {
// The day-0 and order corrections of a period.
void CorrectPeriod(TDateTime& d1, TDateTime& d2) {
  if (d1 <= 0) d1 = d2;
  if (d2 <= 0) d2 = d1;
  if (d1 > d2) d1 = d2;
}
bool PlausibleYear(int y) { return y > 2000 && y < 2100 && y <= TDateHelper::CurrentYear(); }
}  // namespace

bool TPDFStatementParser::PeriodRules(TPage* page, TTextElement* g, int i) {
  static const QString& from = TV_KEYWORDS(u"FROM", u"DU");
  static const QString& to = TV_KEYWORDS(u"TO", u"AU");
  TTextElement* w = At(page, i + 1);
  TTextElement* v = At(page, i + 2);
  TDateTime d1 = 0, d2 = 0;
  if (w && w->isDate() && MatchContains(g->Value(), from) && MatchContains(g->Value(), to)) {
    g->SetValue(g->Value() + u' ' + w->Value());
    ReleasePageElement(page, i + 1);
    w = nullptr;
    v = At(page, i + 2);
  }
  // Sets the default year from d1 when it is new; the whole-period rules.
  auto takeYear = [&](bool needNew) {
    const int y = YearOf(d1);
    if (d1 > 0 && PlausibleYear(y) && (!needNew || y != DefaultYear)) {
      DefaultYear = y;
      DefaultMonth = MonthOf(d1);
      FState.PeriodFound = true;
      return true;
    }
    return false;
  };
  if (g->isText() && MatchContains(g->Value(), from) && MatchContains(g->Value(), to) &&
      TDateHelper::FindDateRange(g->Value(), d1, d2)) {
    if (d1 > 0 && d2 > 0) CrossYear(d1, d2);
    CorrectPeriod(d1, d2);
    takeYear(true);
  }
  auto yearInText = [&]() {
    const QString& s = g->Value();
    const int at = s.indexOf(QStringLiteral("20"));
    if (at < 0 || !MatchContains(s, TV_KEYWORDS(u"as of", u"year", u"TO", u"THROUGH", u"TOTAL"))) return;
    long long y = 0;
    const QString four = s.mid(at, 4);
    if (four.size() == 4 && ReadDecimalInteger(four, y) && PlausibleYear(static_cast<int>(y)) &&
        y != DefaultYear) {
      DefaultYear = static_cast<int>(y);
      FState.PeriodFound = true;
    }
  };
  if (!g->isDate() || FState.PeriodFound) {
    if (g->ElementType == tenumber && CurrentTable->Header.Texts.size() >= 2 &&
        g->Left < CurrentTable->Header.Texts[0]->Right() && IntegerIn(g->Value(), 2000, 2100)) {
      YearFromNumber(g);
    } else if (g->isText()) {
      if (TDateHelper::FindDateRange(g->Value(), d1, d2)) {
        if (d1 > 0 && d2 > 0) CrossYear(d1, d2);
        const int y1 = YearOf(d1);
        if (YearOf(d2) != y1 + 1 && PlausibleYear(y1)) {
          DefaultYear = y1;
          FState.PeriodFound = true;
          return true;
        }
        CorrectPeriod(d1, d2);
        if (takeYear(true)) return true;
      }
      if (!FState.PeriodFound) yearInText();
    }
  } else {
    QString r = g->Value();
    if (w && w->isDate() && w->DateValue() - g->DateValue() > 20)
      r += QStringLiteral(" - ") + w->Value();
    else if (v && v->isDate() && v->DateValue() - g->DateValue() > 20)
      r += QStringLiteral(" - ") + v->Value();
    if (TDateHelper::FindDateRange(r, d1, d2)) {
      if (d1 > 0 && d2 > 0) CrossYear(d1, d2);
      CorrectPeriod(d1, d2);
      takeYear(true);
    }
    if (!FState.PeriodFound) yearInText();
  }
  return false;
}

const QString& CarriedBalancePhrases() {
  static const QString list = JoinLists({BalanceTotalPhrases(), CarriedSumPhrases()});
  return list;
}

const QString& CarriedSumPhrases() {
  static const QString list =
      PhraseList({u"CARRIED FORWARD", u"BROUGHT FORWARD", u"ÜBERTRAG", u"UEBERTRAG", u"VORTRAG", u"REPORT",
                  u"A REPORTER", u"À REPORTER", u"RIPORTO", u"SALDO RIPORTATO", u"SUMA ANTERIOR", u"SUMA Y SIGUE",
                  u"TRANSPORTE", u"A TRANSPORTAR", u"SALDO TRANSPORTADO", u"SALDO A TRANSPORTAR",
                  u"ÖVERFÖRT SALDO", u"Z PRZENIESIENIA", u"DO PRZENIESIENIA", u"ПЕРЕНОС", u"ПЕРЕНЕСЕНО",
                  u"ПЕРЕНЕСЕНИЙ ЗАЛИШОК"});
  return list;
}

void TPDFStatementParser::RowRead(TLine* row, const TCompleteTable& table) {
  // Only a transaction's row can go on at the next page: one with a date of its own and an
  // amount, not a balance or total line.
  bool dated = false, amount = false;
  for (const TTextElement* e : row->Texts) {
    if (e->isDate() && !e->IsArtificial()) dated = true;
    if (e->isAmount()) amount = true;
    if (e->isText() && MatchStarts(e->Value(), CarriedBalancePhrases())) return;
  }
  if (!dated || !amount) return;
  FState.LastRow = row;
  FState.LastRowTable = &table;
  FState.LastRowPage = FState.PageIndex;
}

int TPDFStatementParser::BroughtForwardLine(TPage* page, TTextElement* g, int i, const TCompleteTable& table) {
  // The balance carried over from the page before, printed under the page's titles before its
  // first row: the balance of the last row already read, so no row; passed over whole, so
  // that a description going on below it is not taken for its own.
  if (!FState.LastRow || FState.LastRowPage != FState.PageIndex - 1 || !g->isText() ||
      !MatchStarts(g->Value(), CarriedBalancePhrases()))
    return -1;
  const TTextElement* balance = table.BalanceColumn();
  if (!balance) return -1;
  int amounts = 0, k = i + 1;
  for (; k < Count(page); ++k) {
    const TTextElement* e = At(page, k);
    if (e->Top > g->Middle()) break;
    if (e->isDate() || e->StartsWithDate()) return -1;
    if (e->isAmount()) {
      if (e->Right() < balance->Left) return -1;
      ++amounts;
    }
  }
  return amounts == 1 ? k : -1;
}

int TPDFStatementParser::ContinueLastRow(TPage* page, TTextElement* g, int i, const TCompleteTable& table) {
  // Only the first lines of a page, before any row of it, and only after a complete row at
  // the end of the page before.
  const TLine* last = FState.LastRow;
  if (!last || FState.LastRowPage != FState.PageIndex - 1 || !g->isText() || g->StartsWithDate() ||
      g->Value().isEmpty())
    return -1;
  // In the description column of both tables, the same column on both pages.
  const TTextElement* memo = table.MemoColumn();
  const TTextElement* lastMemo = FState.LastRowTable->MemoColumn();
  if (!memo || !lastMemo) return -1;
  const int tolerance = std::max(g->Height, 1);
  if (std::abs(memo->Left - lastMemo->Left) > 3 * tolerance) return -1;
  int columnEnd = page->Width;
  for (const TTextElement* title : table.Header.Texts)
    if (title->Left > memo->Left && title->Left < columnEnd) columnEnd = title->Left;
  if (g->Left < memo->Left - tolerance) return -1;
  // The line begins with g and holds words of that column only: no date, no amount, nothing
  // in another column (a balance brought forward, a page number, a heading beside it).
  if (i > 0) {
    const TTextElement* before = At(page, i - 1);
    if (before->Bottom() >= g->Top && before->Top <= g->Bottom() && before->Left < g->Left) return -1;
  }
  QString text;
  int k = i;
  for (; k < Count(page); ++k) {
    const TTextElement* e = At(page, k);
    if (e->Top > g->Middle()) break;
    if (!e->isText() || e->StartsWithDate() || e->Right() >= columnEnd) return -1;
    text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + e->Value();
  }
  // Page furniture and sections are no description: notices, balance and total lines,
  // section titles, column titles, page numbers ("Page 2 of 3", "Seite 2 von 3", "2 / 3").
  static const QRegularExpression pageNumber(
      QStringLiteral("\\d+\\s*(/|of|von|de|di|z|из|з|af|av)\\s*\\d+"), QRegularExpression::CaseInsensitiveOption);
  if (MatchStarts(text, NoticePhrases()) || MatchStarts(text, NoticeAndIgnoredPhrases()) ||
      MatchStarts(text, CarriedBalancePhrases()) || MatchStarts(text, SectionTitleMatches()) ||
      MatchWhole(text, HeaderTitleMatches()) || pageNumber.match(text).hasMatch())
    return -1;
  // The row's description takes the words, as a wrapped description on the page does.
  for (TTextElement* e : last->Texts) {
    if (e->HeaderElement != lastMemo) continue;
    e->SetValue(e->Value().isEmpty() ? text : e->Value() + u' ' + text);
    return k;
  }
  return -1;
}

void TPDFStatementParser::TablePass(TPage* page) {
  FState.PageStopped = false;
  bool pageOpened = false;
  int i = 0;
  int lastI = -1, rounds = 0;
  while (i < Count(page) - 1 && !FState.PageStopped) {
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
    TTextElement* w = At(page, i + 1);
    TTextElement* v = At(page, i + 2);
    auto refresh = [&] {
      g = At(page, i);
      w = At(page, i + 1);
      v = At(page, i + 2);
    };
    TCompleteTable* T = CurrentTable;

    // T0: rules of dots.
    if (OnlyDots(g->Value())) {
      ++i;
      continue;
    }

    // T1: token rules.
    if (g->isText() && g->Value() == u"-" && w && w->Top >= g->Top) {
      ++i;
      continue;
    }
    if (w && w->Top == g->Top && w->isDate() &&
        MatchWhole(g->Value(), TV_KEYWORDS(u"STATEMENTDATE", u"DUEDATE"))) {
      i += 2;
      continue;
    }
    if (w && w->Top == g->Top && w->isAmount() &&
        MatchWhole(g->Value(), TV_KEYWORDS(u"CREDITLINE", u"CREDITAVAILABLE", u"AVAILABLEBALANCE"))) {
      i += 2;
      continue;
    }
    if ((MatchStarts(g->Value(), HeaderTitleMatches()) ||
         (MatchStarts(g->Value(), CheckColumnMatches) &&
          MatchStarts(T->HeaderText, DepositsAndChecksTitles()))) &&
        !MatchStarts(g->Value(), SectionTitleMatches()) &&
        !MatchStarts(g->Value(), NoticeAndIgnoredPhrases())) {
      TTextElement::BreakIt(g, i, page);
      refresh();
    }
    if (g->isText() && g->StartsWithDate()) {
      TDateTime d1 = 0, d2 = 0;
      if (!TDateHelper::FindDateRange(g->Value(), d1, d2)) {
        TTextElement::BreakIt(g, i, page);
        refresh();
      }
    }
    if (g->isText() && g->Value().contains(u'.') && !HasDigit(g->Value()) && !IsDomainName(g->Value()) &&
        MatchContains(g->Value(), HeaderAndCheckTitles())) {
      g->SetValue(QString(g->Value()).replace(u'.', u' '));
      if (MatchStarts(g->Value(), DateShortAndCheckTitles())) TTextElement::BreakHeader(g, i, page);
      refresh();
    }
    // "01/01 TO 01/31" read out of order: the word printed between the dates comes after them.
    // A "TO" printed right of both dates begins the row's text ("TO GO COFFEE BAR").
    if (g->isDate() && w && w->isDate() && v && MatchWhole(v->Value(), TV_KEYWORDS(u"THROUGH", u"TO")) &&
        !(std::abs(v->Top - w->Top) * 2 < std::max(w->Height, 1) && v->Left > w->Right())) {
      const QString word = v->Value();
      v->SetValue(w->Value());
      w->SetValue(word);
      v->Top = w->Top;
      if (T->Lines.empty()) FlushTable(false, QString(), false);
      T = CurrentTable;
    }
    if (g->Value().contains(u'=')) g->SetValue(QString(g->Value()).remove(u'='));
    if (BankOption == 1 && g->Value().size() == 12 && g->Value().left(2) == g->Value().right(2))
      g->SetValue(g->Value().left(6));
    if (BankOption == 14 && g->Value().size() == 5 && g->Value()[2] == u'.') {
      g->SetValue(QString(g->Value()).replace(u'.', u'/'));
      if (w) w->SetValue(QString(w->Value()).replace(u'.', u'/'));
    }
    if (g->ElementType == tenumber && g->Value().size() <= 2 && IntegerIn(g->Value(), 1, 31) && w &&
        w->Top == g->Top && IsMonthName(w->Value())) {
      JoinInto(page, i, g->Value() + u' ' + w->Value(), true);
      refresh();
      if (w && w->isWholeNumber() && w->AmountValue() > 2000 && w->AmountValue() < 2100) {
        JoinInto(page, i, g->Value() + u' ' + w->Value(), true);
        refresh();
      }
    }
    if (g->isText() && w && w->Top == g->Top && w->Value().size() <= 2 && IntegerIn(w->Value(), 1, 31) &&
        IsMonthName(g->Value())) {
      JoinInto(page, i, g->Value() + u' ' + w->Value(), true);
      refresh();
    }
    if (g->ElementType == tenumber && w && w->Value() == u"-") {
      JoinInto(page, i, u'-' + g->Value(), false);
      refresh();
    }
    if (w && MatchWhole(g->Value() + w->Value(), JoinedTitleWords())) {
      JoinInto(page, i, g->Value() + w->Value(), false);
      continue;
    }
    if (w && w->Top == g->Top && (w->isDate() || w->isAmount() || w->isWholeNumber()) &&
        MatchStarts(g->Value(), BalanceLabelWords())) {
      JoinInto(page, i, g->Value() + w->Value(), false);
      continue;
    }
    if (w && std::abs(g->Top - w->Top) < 2 &&
        MatchStarts(SectionCleanUp(g->Value() + u' ' + w->Value()), WithdrawalsDepositsActivity())) {
      if (w->isText())
        JoinInto(page, i, g->Value() + u' ' + w->Value(), false);
      else
        i += 2;
      continue;
    }
    if (w && std::abs(g->Top - w->Top) < 2 && MatchWhole(g->Value() + w->Value(), HeaderTitleMatches())) {
      JoinInto(page, i, g->Value() + u' ' + w->Value(), false);
      refresh();
    }
    if (w && MatchWhole(g->Value(), TV_KEYWORDS(u"Transaction")) &&
        MatchWhole(w->Value(), TV_KEYWORDS(u"details"))) {
      JoinInto(page, i, g->Value() + u' ' + w->Value(), false);
      FlushTable(false, At(page, i)->Value(), false);
      CurrentTable->skip = CurrentTable->credits = CurrentTable->checks = false;
      Log(QStringLiteral("special Transaction details flush"));
      continue;
    }
    if (w && ((MatchWhole(g->Value(), TV_KEYWORDS(u"Balance")) &&
               MatchWhole(w->Value(), TV_KEYWORDS(u"forward"))) ||
              (MatchWhole(g->Value(), TV_KEYWORDS(u"Transactions by")) &&
               MatchWhole(w->Value(), TV_KEYWORDS(u"date"))) ||
              (MatchWhole(g->Value(), TV_KEYWORDS(u"Your Transaction")) &&
               MatchWhole(w->Value(), TV_KEYWORDS(u"details"))))) {
      JoinInto(page, i, g->Value() + u' ' + w->Value(), false);
      refresh();
    }
    if (g->isDate() && w && v && v->isDate() && MatchWhole(w->Value(), TV_KEYWORDS(u"through", u"to"))) {
      JoinInto(page, i, g->Value() + u' ' + w->Value(), false);
      refresh();
      JoinInto(page, i, g->Value() + u' ' + w->Value(), false);
      refresh();
      if (CurrentTable->Lines.empty()) FlushTable(false, QString(), false);
    }
    if (g->isText() && w && w->isWholeNumber() && TDateHelper::HasMonth(g->Value())) {
      JoinInto(page, i, Trim(g->Value()) + u' ' + Trim(w->Value()), false);
      refresh();
    }
    T = CurrentTable;

    // T2: header state and the period.
    if (T->HeaderFound()) {
      if (FState.PageIndex > 0 && i == 0 && !T->skip && !pageOpened) {
        bool hasDate = false;
        for (int k = 0; k < Count(page) - 1 && !hasDate; ++k) hasDate = At(page, k)->isDate();
        if (hasDate)
          FlushTable(true, T->HeaderText, false);
        else
          FlushTable(false, QString(), false);
        T = CurrentTable;
      }
      YearFromNumber(g);
    } else if (PeriodRules(page, g, i)) {
      ++i;
      continue;
    }
    pageOpened = true;
    refresh();
    if (g->Value().isEmpty() || (T->BesideLeft > 0 && g->Left >= T->BesideLeft)) {
      ++i;
      continue;
    }

    // T3: titles split over several elements.
    const QString& last = T->HeaderText;
    if (w && g->isText() && w->isText() && w->Top == g->Top && !HeaderMatchSure(g, w, BankOption, last) &&
        !HeaderMatchSure(w, nullptr, BankOption, last) &&
        (g->Value() + w->Value()).size() < kMaxTitleLength) {
      QString r = g->Value() + w->Value();
      if (v && v->isText() && v->Top == g->Top && !HeaderMatchSure(v, nullptr, BankOption, last) &&
          (r + v->Value()).size() < kMaxTitleLength)
        r += v->Value();
      if (MatchContains(r, SectionTitleMatches()) &&
          !(MatchContains(r, DepositsTitles()) && MatchContains(r, WithdrawalsTitles()))) {
        JoinInto(page, i, g->Value() + u' ' + w->Value(), false);
        refresh();
        if (w && w->isText() && w->Top == g->Top) {
          JoinInto(page, i, g->Value() + u' ' + w->Value(), false);
          refresh();
        }
      }
    }

    // T4: a second header closes the table.
    if (BankOption != 1 && BankOption != 3 && BankOption != 15 && w &&
        HeaderMatchSure(g, w, BankOption, T->HeaderText) &&
        HeaderMatchSure(w, nullptr, BankOption, T->HeaderText)) {
      Log(QStringLiteral("non td, rbc new header found flush"));
      // The titles right under a section title of no transactions (a fee summary, a rewards
      // table) head that section's table: it stays left out.
      const TTextElement* above = At(page, i - 1);
      const bool underSkipped =
          T->skip && T->Lines.empty() && above && above->Top < g->Top &&
          MatchStarts(AnsiUpperCase(SectionCleanUp(above->Value())), NonTransactionTitles());
      FlushTable(false, T->HeaderText, underSkipped);
      T = CurrentTable;
    }

    // A card holder's line ("JOHN EXAMPLE XXXX XXXX XXXX 5678") starts the section of that
    // card: the rows under it go on under the same titles, and the line is no more of the row
    // above it. The line may stand in several elements (its words broken apart): all of them
    // are read.
    auto holderLine = [&]() {
      // A holder's line is a name and a number: a line of more words is none.
      int last = i;
      while (last + 1 < Count(page) && last + 1 <= i + 16 && std::abs(At(page, last + 1)->Top - g->Top) < 3) ++last;
      const QString& end = At(page, last)->Value();
      if (end.isEmpty() || !end.back().isDigit()) return false;
      QString line = g->Value();
      for (int k = i + 1; k <= last; ++k) line += u' ' + At(page, k)->Value();
      return MaskedCardNumberAtEnd(line);
    };
    // In a card bill the holder's line may stand in the description column, known there by
    // its words alone.
    auto holderLineInText = [&]() {
      if (StatementType != stCreditCard) return false;
      QString line = g->Value();
      for (int k = i + 1; k < Count(page) && k <= i + 16 && std::abs(At(page, k)->Top - g->Top) < 3; ++k)
        line += u' ' + At(page, k)->Value();
      return HolderLineInText(line);
    };
    // A card bill may print each holder's name bare, in capitals ("JEAN DUPONT"): the name
    // right over the first block's first row, in the description column, says the bill does
    // so, and a later name printed the same way starts the next holder's section.
    auto bareHolderLine = [&]() {
      if (StatementType != stCreditCard) return false;
      QString line = g->Value();
      for (int k = i + 1; k < Count(page) && k <= i + 16 && std::abs(At(page, k)->Top - g->Top) < 3; ++k)
        line += u' ' + At(page, k)->Value();
      if (T->Lines.empty() && T->BareHolderLeft < 0) {
        const QStringList name = BareNameWords(line);
        if (!name.isEmpty() && BeginsInDescriptionColumn(g->Left, g->Height, T->Header.Texts) &&
            NextLineDated(page, i) && !TTextElement::AmountOnLine(g, i, page)) {
          T->BareHolderName = name;
          T->BareHolderLeft = g->Left;
        }
        return false;
      }
      return T->BareHolderLine(page, i, line);
    };
    // A holder's line ends the table above it and starts the holder's section.
    const auto startHolderSection = [&] {
      Log(QStringLiteral("card holder: ") + g->Value());
      FlushTable(true, QString(), false);
      T = CurrentTable;
      const int top = g->Top;
      while (i < Count(page) && std::abs(At(page, i)->Top - top) < 3) ++i;
    };
    if (g->isText() && T->HeaderFound() && (i == 0 || At(page, i - 1)->Bottom() < g->Top) && bareHolderLine() &&
        !T->Lines.empty()) {
      startHolderSection();
      continue;
    }
    if (g->isText() && T->HeaderFound() && !T->Lines.empty() && (i == 0 || At(page, i - 1)->Bottom() < g->Top) &&
        ((holderLine() && !BeginsInDescriptionColumn(g->Left, g->Height, T->Header.Texts)) ||
         holderLineInText()) &&
        !TTextElement::AmountOnLine(g, i, page)) {
      startHolderSection();
      continue;
    }

    // T5: section titles.
    const TTextElement* prev = At(page, i - 1);
    const bool summaryLine = i > 0 && w &&
                             ((MatchStarts(w->Value(), WithdrawalsAndChecksTitles()) &&
                               MatchStarts(g->Value(), DepositsTitles())) ||
                              (MatchStarts(g->Value(), WithdrawalsAndChecksTitles()) && prev &&
                               !prev->Value().isEmpty() && MatchStarts(prev->Value(), DepositsTitles())));
    if (!summaryLine) {
      const QString t = AnsiUpperCase(SectionCleanUp(g->Value()));
      const bool wBelow = !w || w->isText() || g->Top < w->Top;
      const bool excluded = MatchContains(t, TitleExclusionWords());
      auto setFlags = [&](bool d, bool c, bool ch) {
        CurrentTable->debits = d;
        CurrentTable->credits = c;
        CurrentTable->checks = ch;
        CurrentTable->skip = false;
        CurrentTable->alltransactions = false;
      };
      if (MatchContains(t, TotalsTitles()) && BankOption != 6 && BankOption != 10 && wBelow) {
        FlushTable(false, t, false);
        Log(QStringLiteral("totals"));
        ++i;
        continue;
      }
      if (MatchContains(t, TableStopPhrases()) && !excluded && !T->Lines.empty()) {
        FlushTable(false, t, false);
        Log(QStringLiteral("tablestop"));
        ++i;
        continue;
      }
      if (!T->Lines.empty() && !T->Lines.back()->Texts.empty()) {
        const TLine* row = T->Lines.back();
        const int h = row->Texts.back()->Height;
        if (g->Top > row->Bottom + 2 * h) {
          Log(QStringLiteral("flush:") + g->Value() + u':' + IntToStr(g->Top) + u';' + IntToStr(row->Bottom) +
              u';' + IntToStr(h));
          FlushTable(true, QString(), false);
          T = CurrentTable;
        }
      }
      if (MatchStarts(t, NonTransactionTitles()) && !excluded && T->HeaderFound() && !T->IsHeaderArtificial &&
          g->Left > T->Header.Right + g->Height && g->Top < T->Header.Bottom + g->Height) {
        // The title of a box beside the table, on the titles' line: the table goes on left of it.
        T->BesideLeft = g->Left;
        Log(QStringLiteral("box beside the table: ") + g->Value());
        ++i;
        continue;
      }
      if (MatchStarts(t, NonTransactionTitles()) && !excluded) {
        FlushTable(false, t, false);
        CurrentTable->skip = true;
        CurrentTable->debits = CurrentTable->credits = false;
        LastGoodTable = nullptr;
        Log(QStringLiteral("non transactions"));
        ++i;
        continue;
      }
      if (MatchStarts(t, StatementInfoTitles()) && BankOption != 22 && !excluded) {
        FlushTable(false, T->HeaderText, false);
        CurrentTable->debits = CurrentTable->credits = CurrentTable->checks = false;
        ++i;
        continue;
      }
      if (MatchStarts(t, ActivityTitles()) && StripDigitsAndSeparators(t).size() < kMaxTitleLength &&
          wBelow && !excluded) {
        FlushTable(t.startsWith(QStringLiteral("STATEMENT")), g->Value(), false);
        setFlags(false, false, false);
        Log(QStringLiteral("transactions"));
        ++i;
        continue;
      }
      if (MatchWhole(t, TV_KEYWORDS(u"TRANSFERS")) && wBelow && !excluded) {
        const bool d0 = T->debits;
        FlushTable(FState.KeepHeaderDefault, t, false);
        setFlags(false, false, false);
        if (BankOption == 16) {
          if (d0)
            CurrentTable->debits = true;
          else
            CurrentTable->credits = true;
        }
        Log(QStringLiteral("transfers"));
        ++i;
        continue;
      }
      const QString& payments = TV_KEYWORDS(u"PAYMENTS", u"CURRENTPAYMENTS");
      if ((MatchStarts(t, WithdrawalsTitles()) ||
           (MatchStarts(t, payments) && StatementType != stCreditCard)) &&
          BankOption != 3 && BankOption != 5 && wBelow &&
          (!excluded || t.contains(QStringLiteral("DEBITCARD")))) {
        const int bo = BankOption;
        if (w && v && HeaderMatchSure(w, v, BankOption, QString()))
          FlushTable(false, t, false);
        else if (bo == 6 || bo == 10 || bo == 13 || bo == 17 || bo == 19 || bo == 23)
          FlushTable(false, t, false);
        else
          FlushTable(FState.KeepHeaderDefault, t, false);
        setFlags(true, false, false);
        Log(QStringLiteral("withdrawals"));
        ++i;
        continue;
      }
      if (MatchStarts(t, SummaryTitles())) {
        FlushTable(false, g->Value(), false);
        setFlags(false, false, false);
        Log(QStringLiteral("hard brake"));
        ++i;
        continue;
      }
      if (MatchStarts(t, ChecksTitles()) &&
          (t.size() < kMaxTitleLength || t.startsWith(QStringLiteral("CONTINUED"))) && !Up(g, u"ENDING") &&
          !Up(g, u"BALANCE")) {
        const int bo = BankOption;
        if (bo == 2 || bo == 6 || bo == 10 || bo == 13 || bo == 17 || bo == 19 || bo == 21 || bo == 23) {
          FlushTable(false, t, false);
        } else {
          if (w && HeaderMatchSure(w, v, BankOption, t)) FState.KeepHeaderDefault = false;
          for (int k = i + 1; FState.KeepHeaderDefault && k < Count(page) - 1; ++k) {
            const TTextElement* e = At(page, k);
            if (e->Top > g->Bottom() && HeaderMatchSure(e, nullptr, BankOption, t))
              FState.KeepHeaderDefault = false;
          }
          FlushTable(FState.KeepHeaderDefault, t, false);
        }
        setFlags(true, false, true);
        Log(QStringLiteral("checks"));
        int j = i + 1;
        bool stopped = false;
        while (j < Count(page) - 1) {
          TTextElement* e = At(page, j);
          if (e->Top > g->Bottom() && HeaderMatchSure(e, nullptr, BankOption, t)) {
            stopped = true;
            break;
          }
          if (e->Top == g->Top && !MatchContains(e->Value(), NoticePhrases())) {
            g->SetValue(g->Value() + u' ' + e->Value());
            g->Width = std::max(e->Right() - g->Left, 1);
            ReleasePageElement(page, j);
            continue;
          }
          if (e->Top > g->Bottom()) {
            stopped = true;
            break;
          }
          if (e->Top > g->Top && HeaderMatchSure(e, nullptr, BankOption, QString())) {
            stopped = true;
            break;
          }
          ++j;
        }
        i = stopped ? std::max(j, i + 1) : i + 1;
        continue;
      }
      if ((MatchStarts(t, DepositsTitles()) || (MatchStarts(t, payments) && StatementType == stCreditCard)) &&
          !MatchContains(t, WithdrawalsTitles()) && !excluded && BankOption != 5 &&
          !(w && !w->isText() && g->Top >= w->Top)) {
        const int bo = BankOption;
        if (bo == 2 || bo == 6 || bo == 13 || bo == 17 || bo == 19 || bo == 23)
          FlushTable(false, t, false);
        else
          FlushTable(FState.KeepHeaderDefault, t, false);
        setFlags(false, true, false);
        Log(QStringLiteral("deposits"));
        ++i;
        continue;
      }
      // A card holder's line ("PAYMENTS AND CREDITS CARD ENDING 0123") ends on the card's
      // number, not on a sum: the titles stay in force for the rows under it, an undated
      // first purchase among them.
      if (MatchStarts(t, WithdrawalsDepositsChecks()) && HasDigit(g->Value()) &&
          !MaskedCardNumberAtEnd(g->Value())) {
        Log(QStringLiteral("flush for a totals line ") + g->Value());
        FlushTable(false, QString(), false);
      } else if (g->Value().startsWith(
                     QStringLiteral("IMAGES FOR YOUR PLATINUM BUSINESS CHECKING ACCOUNT"))) {
        Log(QStringLiteral("IMAGES FOR CHECKS - SKIPPING PAGE"));
        FState.PageStopped = true;
        break;
      }
    }
    T = CurrentTable;

    // T6: rows under a header.
    if (T->HeaderFound()) {
      TLine& H = T->Header;
      if (g->isDate() && !H.Texts.empty() && g->Right() < H.Left &&
          MatchContains(H.Texts[0]->Value(), DateColumnShortMatches)) {
        H.Texts[0]->Left = g->Left;
        H.Left = g->Left;
      }
      if (g->isWholeNumber() && w && MatchContains(H.Texts[0]->Value(), DateColumnShortMatches) &&
          TDateHelper::IsDate(g->Value() + u'/' + w->Value())) {
        JoinInto(page, i, g->Value() + u'/' + w->Value(), false);
        refresh();
      }
      if (g->UnderLine(H)) {
        if (T->InLines(g)) {
          ++i;
          continue;
        }
        if (g->isDate()) T->LastDate = g->Value();
        if (BankOption == 3 && !g->isDate()) {
          ++i;
          continue;
        }
        if (g->isText() && MatchStarts(g->Value(), NoticePhrases())) {
          ++i;
          continue;
        }
        if (!T->Lines.empty() && T->NoticeBelowLastRow(page, i, *T->Lines.back())) {
          // The whole printed line is passed over, so that none of its words starts a row.
          Log(QStringLiteral("notice under the last row: ") + g->Value());
          const int middle = g->Middle();
          do ++i;
          while (i < Count(page) && At(page, i)->Top <= middle);
          continue;
        }
        if (const int after = BroughtForwardLine(page, g, i, *T); after > i) {
          Log(QStringLiteral("balance brought forward at the page's top: ") + g->Value());
          i = after;
          continue;
        }
        if (const int after = ContinueLastRow(page, g, i, *T); after > i) {
          Log(QStringLiteral("continues the last row of the page before: ") + g->Value());
          i = after;
          continue;
        }
        const int before = i;
        TLine* row = T->FindLine(page, g, i);
        if (i <= before) i = before + 1;
        T->Lines.push_back(row);
        RowRead(row, *T);
        if (!T->skip) {
          if (!T->HeaderText.isEmpty()) {
            LastGoodTable = T;
          } else if (LastGoodTable) {
            T->HeaderText = LastGoodTable->HeaderText;
            T->debits = LastGoodTable->debits;
            T->credits = LastGoodTable->credits;
            T->checks = LastGoodTable->checks;
          }
        }
        continue;
      }
      ++i;
      continue;
    }

    // T7: header search and rows without a header.
    const bool balanceLine = BalanceLine(page, i);
    if (!Up(g, u"SERIAL SEQUENCE") && !balanceLine) {
      if ((!w || !w->isAmount() || w->Top != g->Top) && !MatchStarts(g->Value(), SectionTitleMatches()) &&
          !MatchStarts(g->Value(), NoticeAndIgnoredPhrases())) {
        if (g->Value().contains(u'.') && !HasDigit(g->Value()) &&
            MatchContains(g->Value(), HeaderTitleMatches()))
          g->SetValue(QString(g->Value()).replace(u'.', u' '));
        if (!w || !w->isAmount()) TTextElement::BreakHeader(g, i, page);
        refresh();
      }
    }
    if ((!FState.HeaderSearchOnlyInChecks || T->checks) && w && BankOption != 32 && !balanceLine &&
        HeaderMatchSure(g, w, BankOption, T->HeaderText)) {
      FindHeader(page, g, i);
      if (!T->HeaderFound()) {
        ++i;
        continue;
      }
      if (!T->alltransactions && !T->checks && StatementType != stCreditCard &&
          T->Header.HasText(QStringLiteral("Balance"), -1))
        T->alltransactions = true;
      continue;
    }
    // The date and the amount of a balance line ("Solde au 30/04/2025 400,00") make no row.
    if ((g->isDate() || g->isAmount()) && i > 0 && std::abs(At(page, i - 1)->Top - g->Top) * 2 < g->Height &&
        BalanceLine(page, i - 1)) {
      Log(QStringLiteral("balance line: ") + At(page, i - 1)->Value());
      const int top = g->Top;
      while (i < Count(page) && std::abs(At(page, i)->Top - top) * 2 < std::max(g->Height, 1)) ++i;
      continue;
    }
    TLine* row = nullptr;
    const int before = i;
    const bool dateLike =
        g->isDate() || g->StartsWithDate() || T->checks || (g->isWholeNumber() && w && w->isDate());
    if (dateLike && (T->Lines.empty() || (!T->InLines(g) && T->FirstInLine(page, g, i)))) {
      const bool farDate = w && w->isDate() && w->DateValue() - g->DateValue() > 20;
      if (!farDate) row = T->FindLine(page, g, i);
    }
    if (!row && g->isWholeNumber() && !T->InLines(g) && w && (w->isDate() || w->StartsWithDate()) &&
        T->FirstInLine(page, g, i))
      row = T->FindLine(page, g, i);
    if (row) {
      if (i <= before) i = before + 1;
      T->Lines.push_back(row);
      RowRead(row, *T);
      if (!T->HeaderText.isEmpty()) {
        LastGoodTable = T;
      } else if (LastGoodTable && !LastGoodTable->skip) {
        T->HeaderText = LastGoodTable->HeaderText;
        T->debits = LastGoodTable->debits;
        T->credits = LastGoodTable->credits;
        T->checks = LastGoodTable->checks;
      }
      T->ArtificialHeader(*row);
      StableMergeSort(row->Texts, CompareTextElementColumns);
      T->AdjustLineToHeader(*row);
      FlushTable(false, T->HeaderText, true);
      continue;
    }
    ++i;
  }
}
