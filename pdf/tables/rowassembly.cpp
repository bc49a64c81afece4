// Row assembly: the cells of one transaction row gathered from the page, repaired, and
// aligned to the table's header.
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>

#include "pdf/page/applog.h"
#include "pdf/page/phraselists.h"
#include "pdf/page/stablemergesort.h"
#include "pdf/page/textelementorderings.h"
#include "pdf/tables/completetable.h"
#include "pdf/tables/parserstate.h"
#include "pdf/tables/tablelists.h"
#include "platform/textutil.h"
#include "statement/text/amounthelper.h"
#include "statement/text/columnmatches.h"
#include "statement/text/datehelper.h"
#include "statement/text/matchhelper.h"

namespace {

TTextElement* At(const TPage* page, int k) {
  return k >= 0 && k < static_cast<int>(page->Texts.size()) ? page->Texts[static_cast<size_t>(k)].get()
                                                            : nullptr;
}

int Count(const TPage* page) { return static_cast<int>(page->Texts.size()); }

bool PositiveInteger(const QString& s) {
  long long v = 0;
  return ReadDecimalInteger(s, v) && v > 0;
}

// n begins inside t's horizontal span.
bool StartsInside(const TTextElement& n, const TTextElement& t) {
  return n.Left > t.Left && n.Left < t.Right();
}

bool OverlapsHorizontally(const TTextElement& a, const TTextElement& b) {
  return a.Right() >= b.Left && b.Right() >= a.Left;
}

// The share of a width that the first part of a split value takes; at least 1.
int Share(int width, int partLength, int wholeLength) {
  if (partLength == 0 || wholeLength == 0) return 1;
  return width * partLength / wholeLength;
}

void Log(const QString& s) {
  if (AppLogEnabled()) AppLog(s);
}

// Two amounts with blanks between their thousands, printed a small gap apart, that the
// extraction gave as one text ("64 000,00 75 654,80"): each ends in two decimals, so the
// first ends where its decimals do. Their cells are told apart only where a money title
// stands over each part, so a text of the description column stays whole.
bool SplitJoinedAmounts(TPage* page, int i, const std::vector<TTextElement*>& titles) {
  TTextElement* t = At(page, i);
  const QString& v = t->Value();
  if (v.size() < 9 || !v.contains(u' ')) return false;
  // Both amounts begin with a sign or a digit and end with one: the words of a description
  // are turned down before the pattern is tried.
  auto signOrDigit = [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+'; };
  if (!signOrDigit(v.front()) || !signOrDigit(v.back())) return false;
  static const QRegularExpression pair(QStringLiteral(
      "^([-+]?\\d{1,3}(?:[ \\x{00A0}\\x{202F}]\\d{3})*[.,]\\d{2}[-+]?) ([-+]?\\d{1,3}(?:[ \\x{00A0}\\x{202F}]\\d{3})*[.,]\\d{2}[-+]?)$"));
  const QRegularExpressionMatch m = pair.match(v);
  if (!m.hasMatch()) return false;
  const QString first = m.captured(1), second = m.captured(2);
  const int length = static_cast<int>(v.size());
  const int firstWidth = std::max(Share(t->Width, static_cast<int>(first.size()), length), 1);
  const int secondLeft = t->Left + Share(t->Width, static_cast<int>(first.size()) + 1, length);
  const int secondWidth = std::max(t->Right() - secondLeft + 1, 1);
  // The money title each part's right edge falls under or nearest before.
  auto titleOver = [&](int left, int right) -> const TTextElement* {
    for (const TTextElement* h : titles)
      if ((TCompleteTable::HeaderTextMap(h->Value()) & (hmBalance | hmDebit | hmCredit)) != 0 &&
          h->Left <= right && h->Right() >= left)
        return h;
    return nullptr;
  };
  const TTextElement* over1 = titleOver(t->Left, t->Left + firstWidth - 1);
  const TTextElement* over2 = titleOver(secondLeft, secondLeft + secondWidth - 1);
  if (!over1 || !over2 || over1 == over2) return false;
  Log(QStringLiteral("two amounts in one text: ") + v);
  const int top = t->Top, height = t->Height;
  t->SetValue(first);
  t->Width = firstWidth;
  InsertPageElement(page, i + 1, second, top, secondLeft, height, secondWidth);
  return true;
}

// A currency printed before or after an amount, glued on or a blank apart ("€12,3O",
// "-€12,3O", "12,3OEUR", "12,3O €"), is taken off; the text is returned as it is where none is.
QString WithoutCurrency(const QString& text) {
  QString v = text;
  // A sign may stand before the currency ("-€12,3O").
  const int sign = !v.isEmpty() && (v.front() == u'-' || v.front() == u'+') ? 1 : 0;
  if (v.size() > sign && v[sign].category() == QChar::Symbol_Currency)
    v.remove(sign, 1);
  else if (v.size() > 3 && IsCurrencyWord(v.left(3)))
    v = v.mid(3);
  if (!v.isEmpty() && v.back().category() == QChar::Symbol_Currency)
    v.chop(1);
  else if (v.size() > 3 && IsCurrencyWord(v.right(3)))
    v.chop(3);
  return v == text ? text : Trim(v);
}

// A text printed where an amount stands that does not read as one: digits in groups with
// their two decimals, where a letter stands for a digit or the groups are out of place, as a
// damaged print or extraction gives ("1.2.3,45", "12,3O", "-45.1O", "1,234.5l"). A currency
// may stand before or after it. An amount that reads (a rate or a reference kept as text) is none.
bool DamagedAmount(const QString& printed) {
  constexpr qsizetype kMaxLength = 24;  // characters
  if (printed.size() > kMaxLength) return false;
  const QString text = WithoutCurrency(printed);
  if (text.size() < 4) return false;
  static const QRegularExpression shape(QStringLiteral(
      "^[-+(]?[0-9OolI]{1,7}(?:[.,' \\x{00A0}\\x{202F}][0-9OolI]{1,3})*[.,][0-9OolI]{2}[-+)]?$"));
  if (!shape.match(text).hasMatch() || TTextElement::CheckIfAmount(text) || TTextElement::CheckIfAmount(printed))
    return false;
  int digits = 0, letters = 0;
  for (const QChar c : text) {
    if (c.isDigit())
      ++digits;
    else if (c.isLetter())
      ++letters;
  }
  return digits >= 2 && letters <= 2;
}

// A whole amount as banks print it in a column of money: "100", "-50", "1 200", "1'200",
// "100 €", "EUR 100", "100,-" and "100.-" (German and Swiss prints of a sum without cents),
// its sign before or after it. Returned as its plain value ("-1200"); empty where the text
// is no such amount.
// The decimal mark of a ",-" or ".-" that ends v and stands for no cents, v without it; a
// null character where v has none.
QChar ChopNoCents(QString& v) {
  for (const QStringView dash : {u",--", u".--", u",-", u".-", u",\u2014", u".\u2014", u",\u2013", u".\u2013"})
    if (v.endsWith(dash) && v.size() > dash.size()) {
      v.chop(dash.size());
      return dash.front();
    }
  return QChar();
}

QString WholeAmountText(const QString& printed) {
  constexpr qsizetype kMaxLength = 24;  // characters
  if (printed.size() > kMaxLength || printed.contains(u'\n')) return QString();
  QString v = Trim(WithoutCurrency(Trim(printed)));
  const QChar cents = ChopNoCents(v);
  // With a comma for the cents a point groups thousands ("1.200,-"), and the other way round.
  if (cents == u',') v.replace(u'.', u' ');
  if (cents == u'.') v.replace(u',', u' ');
  bool negative = false;
  if (!v.isEmpty() && (v.front() == u'-' || v.front() == u'+')) {
    negative = v.front() == u'-';
    v = Trim(WithoutCurrency(Trim(v.mid(1))));  // "-€100"
  } else if (!v.isEmpty() && (v.back() == u'-' || v.back() == u'+')) {
    negative = v.back() == u'-';
    v.chop(1);
    v = Trim(v);
  }
  static const QRegularExpression shape(
      QStringLiteral("^(?:[1-9][0-9]{0,8}|[1-9][0-9]{0,2}(?:[ '\\x{00A0}\\x{202F}\\x{2009}][0-9]{3}){1,3})$"));
  if (!shape.match(v).hasMatch()) return QString();
  QString digits;
  for (const QChar c : v)
    if (c.isDigit()) digits += c;
  return negative ? u'-' + digits : digits;
}

}  // namespace

QString TCompleteTable::DamagedDateWord(const QString& text) {
  static const QRegularExpression shape(
      QStringLiteral("^[0-9A-Za-z#]{1,4}([/.\\-])[0-9A-Za-z#]{1,4}\\1"
                     "(?:[0-9A-Za-z#]{2,4}(?=\\s|$)|[0-9A-Za-z#]{1,3}[0-9#](?=[A-Za-z]))"));
  // Where the library set no blank between the cells, the words of the next cell follow
  // the date's last digit directly.
  const QRegularExpressionMatch found = shape.match(text);
  if (!found.hasMatch()) return QString();
  const QString word = found.captured(0);
  if (TAmountHelper::isThisAmount(word)) return QString();
  int digits = 0, letters = 0;
  for (const QChar c : word) {
    if (c.isDigit() || c == u'#')
      ++digits;
    else if (c.isLetter())
      ++letters;
  }
  return digits >= 4 && letters <= 2 ? word : QString();
}

bool TCompleteTable::FirstInLine(TPage* page, TTextElement* first, int ifirst) {
  TLine line;
  line.AddText(first);
  bool may = ifirst == 0;
  if (!may) {
    int p = ifirst - 1;
    TTextElement* prev = At(page, p);
    if (prev && prev->ElementType == tenumber && ifirst > 1) prev = At(page, ifirst - 2);
    may = prev == nullptr || prev->Middle() < first->Top || first->Right() < prev->Left;
  }
  if (may) {
    for (int k = ifirst + 1; k < Count(page); ++k) {
      TTextElement* e = At(page, k);
      if (e->Middle() > line.Bottom) break;
      line.AddText(e);
    }
  }
  StableMergeSort(line.Texts, CompareTextElementColumns);
  const size_t n = line.Texts.size();
  return (n > 2 || (n == 2 && first->isDate())) && line.Texts[0] == first;
}

bool TCompleteTable::OnlyInLine(TPage* page, TTextElement* first, int ifirst) {
  bool alone = ifirst == 0;
  if (!alone) {
    TTextElement* prev = At(page, ifirst - 1);
    if (prev && prev->ElementType == tenumber && ifirst > 1) prev = At(page, ifirst - 2);
    alone = prev == nullptr || prev->Top + prev->Height / 2 < first->Top;
  }
  if (!alone) return false;
  TLine line;
  line.AddText(first);
  for (int k = ifirst + 1; k < Count(page); ++k) {
    TTextElement* e = At(page, k);
    if (e->Top + e->Height / 2 > line.Bottom) break;
    line.AddText(e);
  }
  return line.Texts.size() == 1;
}

bool TCompleteTable::LineComplete(const TLine& line) const {
  const TTextElement* balance = BalanceColumn();
  const TTextElement* check = CheckColumn();
  int bits = 0;
  for (size_t k = 0; k < line.Texts.size(); ++k) {
    const TTextElement* e = line.Texts[k];
    if (AnsiUpperCase(e->Value()).contains(QStringLiteral("BALANCE"))) {
      bits |= 2;
      continue;
    }
    if (balance && OverlapsHorizontally(*e, *balance)) continue;
    if (e->ElementType == tenumber && (e->AmountValue() == 0 || k == 0)) continue;
    if (check && OverlapsHorizontally(*e, *check)) {
      bits |= 1;
      continue;
    }
    bits |= e->Map();
  }
  return bits > 6;
}

void TCompleteTable::BreakLine(TTextElement* t, int tindex, TPage* page) {
  if (!t || t->Value().isEmpty() || At(page, tindex) != t) return;
  const int W = t->Width;
  const int L = t->Value().size();
  QStringList words = t->Value().split(u' ', Qt::SkipEmptyParts);
  while (words.size() > 1) {
    const QString& w = words.back();
    if (!TTextElement::CheckIfAmount(w) && !TTextElement::CheckIfDate(w) && !TTextElement::CheckIfNumber(w))
      break;
    const int width = W * w.size() / L;
    InsertPageElement(page, tindex + 1, w, t->Top, t->Right() - width + 1, t->Height, width);
    t->Width = (L - w.size() - 1) * W / L;
    words.removeLast();
  }
  t->SetValue(words.join(u' '));
  t->Width = t->Value().size() * W / L;
}

bool TCompleteTable::NoticeBelowLastRow(const TPage* page, int i, const TLine& row) const {
  // A wrapped description goes on in the description column; a line that begins where the
  // dates stand and holds none is a notice or a footer, not more of the row above. Only
  // where no date follows on the page (the table's last row): between rows such a line is
  // left to the other rules.
  const TTextElement* t = At(page, i);
  if (!t || !row.AmountText || !t->isText() || t->Top < row.Bottom || Header.Texts.size() < 2 ||
      !IsDateColumn(Header.Texts[0]->Value()))
    return false;
  const TTextElement* dates = Header.Texts[0];
  const int descriptionLeft = Header.Texts[1]->Left;
  if (t->Left >= descriptionLeft || t->Right() < dates->Left || t->StartsWithDate()) return false;
  // A line that begins with a date that does not read and holds an amount is the table's last
  // row with its date damaged, no notice: it is read as a row like the rows above it.
  if (!DamagedDateWord(Trim(t->Value())).isEmpty()) {
    for (int k = i + 1; k < Count(page); ++k) {
      const TTextElement* e = At(page, k);
      if (e->Top > t->Middle()) break;
      if (e->isAmount()) return false;
    }
  }
  // A page of many such lines would read the rest of the page for each; the index after
  // which no date stands is kept while the page keeps its elements.
  const size_t count = page->Texts.size();
  if (page == FNoDatePage && count == FNoDateCount && i >= FNoDateAfter) return true;
  for (int k = i + 1; k < Count(page); ++k) {
    const TTextElement* e = At(page, k);
    if (e->isDate() || e->StartsWithDate()) return false;  // on the line, or a row that follows
  }
  FNoDatePage = page;
  FNoDateCount = count;
  FNoDateAfter = i;
  return true;
}

bool TCompleteTable::BareHolderLine(TPage* page, int i, const QString& line) const {
  if (StatementType != stCreditCard || BareHolderLeft < 0) return false;
  TTextElement* g = page->Texts[static_cast<size_t>(i)].get();
  if (std::abs(g->Left - BareHolderLeft) > std::max(g->Height, 1)) return false;
  const QStringList name = BareNameWords(line);
  // A city the row above prints on a line of its own ("NEW YORK") shares no word with the
  // first holder's name; a second card's holder mostly shares the family name.
  const bool shared = std::any_of(name.begin(), name.end(), [this](const QString& w) {
    return w.size() >= 2 && BareHolderName.contains(w);
  });
  return shared && NextLineDated(page, i) && !TTextElement::AmountOnLine(g, i, page);
}

TLine* TCompleteTable::FindLine(TPage* page, TTextElement* first, int& ifirst) {
  TLine* row = MakeRow();
  int i = ifirst;
  int leftAnchor = first->Left;
  QString sdate, smemo;

  // The first element.
  if (first->ElementType == tenumber && BankOption == 5) {
    row->AddText(first);
    TTextElement* e = At(page, ifirst + 1);
    if (ifirst < Count(page) - 2 && e && e->isText() && e->ExtractDate(sdate, smemo)) {
      TTextElement* d = MakeElement(sdate, e->Top, e->Left, e->Height, 1);
      d->SetYear(DefaultYear);
      row->AddText(d);
      const int s = smemo.isEmpty() ? e->Width - 1 : e->Width * (sdate.size() + 1) / smemo.size();
      e->SetValue(smemo);
      if (Header.Texts.size() > 2 && MatchContains(Header.Texts[1]->Value(), DateColumnAltMatches)) {
        e->Left = Header.Texts[2]->Left;
        e->Width = Header.Texts[2]->Width;
      } else {
        e->Left += s;
        // A long date before a short memo would leave no width at all.
        e->Width = std::max(e->Width - s, 1);
      }
      e->SetYear(DefaultYear);
    }
  } else if (first->isText() && first->ExtractDate(sdate, smemo)) {
    const int s = Share(first->Width, sdate.size(), first->Value().size());
    InsertPageElement(page, ifirst + 1, smemo, first->Top, first->Left + s, first->Height,
                      std::max(first->Width - s - 1, 1));
    first->SetValue(sdate);
    first->Width = s;
    row->AddText(first);
  } else if (!first->isDate() && Header.Texts.size() > 1 && Header.Texts[0]->Right() < first->Left &&
             MatchStarts(Header.Texts[0]->Value(), DateColumnShortMatches) &&
             !TTextElement::DateOnLine(first, ifirst, page)) {
    TTextElement* carried =
        MakeElement(LastDate, first->Top, Header.Left, first->Height, Header.Texts[0]->Width);
    carried->SetYear(DefaultYear);
    carried->SetIsArtificial(true);
    row->AddText(carried);
    row->AddText(first);
  } else if (first->isDate() && Header.Texts.size() > 1 &&
             MatchWhole(Header.Texts[0]->Value(), DescriptionColumnShortMatches())) {
    TTextElement* former = Header.Texts[0];
    TTextElement* title =
        MakeElement(QStringLiteral("DATE"), former->Top, former->Left, first->Height, first->Width);
    Header.Texts.insert(Header.Texts.begin(), title);
    former->Left += first->Width + 1;
    former->SetValue(QStringLiteral("MEMO"));
    row->AddText(first);
  } else {
    row->AddText(first);
  }
  first->SetYear(DefaultYear);
  if (AppLogEnabled()) Log(QStringLiteral("first to line: ") + first->Value());
  {
    // first stands at ifirst unless a repair above moved it; a search of the page for each
    // row would read the whole page once per row.
    const int at = At(page, ifirst) == first ? ifirst : PageIndexOf(page, first);
    TTextElement* n = At(page, at + 1);
    if (first->isText() && n && PositiveInteger(n->Value()) && n->Top == first->Top &&
        IsMonthName(first->Value())) {
      first->SetValue(first->Value() + u' ' + n->Value());
      ReleasePageElement(page, at + 1);
    }
  }

  bool moneyBeforeDescription = false;
  for (size_t a = 0; a < Header.Texts.size() && !moneyBeforeDescription; ++a) {
    if (!MatchWhole(Header.Texts[a]->Value(), AmountColumnMatches)) continue;
    for (size_t d = a; d < Header.Texts.size(); ++d)
      if (MatchWhole(Header.Texts[d]->Value(), DescriptionColumnMatches)) {
        moneyBeforeDescription = true;
        break;
      }
  }
  bool dateSeen = false, secondDate = false, moneySeen = false, secondMoney = false, severalRows = false;

  while (i < Count(page) - 1) {
    ++i;
    TTextElement* t = At(page, i);
    TTextElement* next = At(page, i + 1);
    TTextElement* lastTitle = Header.Texts.empty() ? nullptr : Header.Texts.back();

    if (t->Value() == u"$" || (BesideLeft > 0 && t->Left >= BesideLeft)) continue;
    if (SplitJoinedAmounts(page, i, Header.Texts)) {
      t = At(page, i);
      next = At(page, i + 1);
    }

    // The line naming the next card's holder starts a section of its own.
    // A line in the description column goes on with the row (a hotel's city, a card number
    // the merchant printed).
    if (t->Top >= row->Bottom && t->isText() && row->AmountText && !t->isDate()) {
      QString line = t->Value();
      for (int k = i + 1; k < Count(page) && std::abs(At(page, k)->Top - t->Top) < 3; ++k)
        line += u' ' + At(page, k)->Value();
      if (MaskedCardNumberAtEnd(line) && !BeginsInDescriptionColumn(t->Left, t->Height, Header.Texts)) break;
      // A card bill may print the holder's line in the description column too, where only its
      // words tell it from more of the row's description.
      if (StatementType == stCreditCard && HolderLineInText(line) && !TTextElement::AmountOnLine(t, i, page)) break;
      if (BareHolderLine(page, i, line)) break;
    }

    // A total or balance line below the row.
    if (t->Top >= row->Bottom) {
      bool total = false, amountOnLine = false;
      if (t->isAmount()) {
        if (next) {
          total = MatchStarts(next->Value(), BalanceTotalPhrases());
          if (row->AmountText && next->Top > t->Bottom()) {
            i += 2;
            break;
          }
        }
      } else {
        // A line of a total word and its amount ("TOTAL 123.45", "Totale", "Total geral") is
        // a row of its own: the conversion tells a total from a booking by its words, the
        // rows it sums and the balances, and cutting it here took a row's text with it.
        total = MatchStarts(t->Value(), BalanceTotalPhrases());
        if (total) amountOnLine = TTextElement::AmountOnLine(t, i, page);
      }
      if (total && row->AmountText && (t->isAmount() || amountOnLine)) {
        i += 2;
        break;
      }
      next = At(page, i + 1);
    }

    // A reference number printed in the description column stays text.
    if (t->ElementType == tenumber && !row->Texts.empty() && t->Left - row->Right < t->Height &&
        !t->Broken()) {
      for (size_t k = 0; k + 1 < Header.Texts.size(); ++k) {
        const TTextElement* h = Header.Texts[k];
        const TTextElement* h2 = Header.Texts[k + 1];
        if (t->Left >= h->Left && t->Right() <= h2->Left &&
            MatchStarts(h->Value(), DescriptionColumnMatches) && MatchStarts(h2->Value(), MoneyTitles())) {
          t->SetTreatAsText(true);
          break;
        }
      }
    }

    // The rate of a foreign-currency detail line ("EUR 48.00 @ 1.0931") is part of that
    // line's text, not an amount of the row.
    if (t->ElementType == tenumber) {
      const TTextElement* before = At(page, i - 1);
      if (before && before->isText() && before->Value().endsWith(u'@') && std::abs(before->Top - t->Top) < 3)
        t->SetTreatAsText(true);
    }

    if (t->isText()) {
      if (MatchContains(t->Value(), HeaderTitleMatches()) && !t->Value().contains(u' ') &&
          t->Value().contains(u'.') && !IsDomainName(t->Value()))
        t->SetValue(QString(t->Value()).replace(u'.', u' '));
      TTextElement::BreakIt(t, i, page);
      TTextElement* a1 = At(page, i + 1);
      TTextElement* a2 = At(page, i + 2);
      if (MatchStarts(t->Value(), TV_KEYWORDS(u"CASHBACK")) && a1 && a2 && a1->isAmount() && a2->isAmount()) {
        t->SetValue(t->Value() + a1->Value());
        ReleasePageElement(page, i + 1);
      }
      next = At(page, i + 1);
    }

    // Lines below a complete row.
    if (!row->Texts.empty() && lastTitle) {
      const TTextElement* last = row->Texts.back();
      if (t->isDate() && t->Top > last->Top && last->ElementType == tenumber &&
          MatchWhole(lastTitle->Value(), BalanceColumnMatches) && lastTitle->Left < last->Right())
        break;
      // A dated row with its money whose next line begins with a date in the description
      // column: that line is the row's second one (its value or payment date, then more
      // text). It ends the row here, as it does below a balance, so that it joins the row as
      // text and its date stays out of the memo whichever money columns the table has.
      if (t->isDate() && t->Top > last->Top && row->DateText && row->AmountText && t->FitsMemoColumn(*this) &&
          !TTextElement::AmountOnLine(t, i, page))
        break;
      // Places first: the phrase lists are asked only about texts where a title could stand,
      // and the joined text of two elements is made only then.
      if (t->Top > last->Top && MatchStarts(t->Value(), BalanceTotalAndNotices())) break;
      if (t->Left <= row->Left && t->Top > row->Top && MatchStarts(t->Value(), SectionTitleMatches())) break;
      if (next && t->Left <= last->Left && t->Top > last->Top &&
          MatchStarts(t->Value() + next->Value(), SectionTitleMatches()))
        break;
      if (lastTitle->Right() < t->Left && MatchContains(lastTitle->Value(), AmountAndBalanceTitles()) &&
          row->AmountText && !checks)
        continue;
    }

    if (t->isDate()) {
      if (dateSeen)
        secondDate = true;
      else
        dateSeen = true;
    }
    if (t->isAmount()) {
      if (!secondDate && !moneySeen)
        moneySeen = true;
      else if (moneySeen && dateSeen)
        secondMoney = true;
    }
    severalRows = secondDate || secondMoney;
    t->SetYear(DefaultYear);

    // Values far right of the last money column.
    if (lastTitle && MatchContains(lastTitle->Value(), DateLikeMoneyTitles()) && row->AmountText) {
      const bool farRight = t->Left > Header.Right + lastTitle->Width ||
                            ((BankOption == 5 || BankOption == 15) && t->Left > Header.Right);
      if (farRight && !moneyBeforeDescription) continue;
    }

    if (t->isText() && row->Texts.size() == 1 && first->isDate()) leftAnchor = t->Left;

    // Repairs of pieces printed apart. A CR or DB marker printed after the amount stays with
    // it as a marker: the sign it gives depends on its side, not on a minus sign, which a
    // card statement's amounts would have turned round.
    if (t->ElementType == tenumber && next &&
        (next->Value() == u"-" || MatchWhole(next->Value(), TV_KEYWORDS(u"CR", u"DB"))) &&
        (next->Top == t->Top || StartsInside(*next, *t))) {
      // Glued, so that the value stays one amount ("400.00CR").
      QString marker = next->Value().toUpper();
      marker.remove(u'.');
      t->SetValue(next->Value() == u"-" ? u'-' + t->Value() : t->Value() + marker);
      ReleasePageElement(page, i + 1);
      next = At(page, i + 1);
    }
    if (t->ElementType == tenumber && next && next->ElementType == tenumber &&
        next->Value().startsWith(u'.') && !t->Value().contains(u'.') &&
        (next->Top == t->Top || StartsInside(*next, *t))) {
      t->SetValue(t->Value() + next->Value());
      t->Width = next->Right() - t->Left;
      ReleasePageElement(page, i + 1);
      next = At(page, i + 1);
    }
    if (t->Value() == u"0" && next && next->ElementType == tenumber && std::abs(t->Top - next->Top) < 3 &&
        StartsInside(*next, *t)) {
      ReleasePageElement(page, i);
      t = At(page, i);
      next = At(page, i + 1);
    }
    if (t->Value() == u"-" && next && next->isAmount() && next->Top == t->Top &&
        next->Left - t->Right() < next->Width) {
      t->SetValue(u'-' + next->Value());
      t->Left = next->Left;
      ReleasePageElement(page, i + 1);
      next = At(page, i + 1);
    }
    if (t->isText() && row->DateText == nullptr && t->ExtractDate(sdate, smemo)) {
      const int w = Share(t->Width, sdate.size(), t->Value().size());
      TTextElement* d = InsertPageElement(page, i, sdate, t->Top, t->Left, t->Height, w);
      t->SetValue(smemo);
      t->Left += w;
      t = d;
      next = At(page, i + 1);
    } else if (t->isText()) {
      QString samount;
      if (t->ExtractAmount(samount, smemo)) {
        const int w = Share(t->Width, samount.size(), t->Value().size());
        TTextElement* a = InsertPageElement(page, i, samount, t->Top, t->Left, t->Height, w);
        t->SetValue(smemo);
        t->Left += w;
        t = a;
        next = At(page, i + 1);
      }
    }
    if (t->isText() && next && PositiveInteger(next->Value()) && next->Top == t->Top &&
        IsMonthName(t->Value())) {
      t->SetValue(t->Value() + u' ' + next->Value());
      ReleasePageElement(page, i + 1);
      next = At(page, i + 1);
    }

    // Where the row ends.
    if (t->Top >= row->Bottom) {
      if (t->isDate() && Header.Texts.size() > 1 && Header.Texts[0]->Right() > t->Left) break;
      if (row->AmountText && !moneyBeforeDescription && t->FitsElementVertically(*row->AmountText) &&
          !t->FitsMemoColumn(*this))
        break;
      if (!row->Texts.empty() && MatchStarts(row->Texts[0]->Value(), TV_KEYWORDS(u"CARD NUMBER"))) break;
      if (NoticeBelowLastRow(page, i, *row)) {
        Log(QStringLiteral("break - notice under the last row"));
        break;
      }
    }
    if (t->Top > row->Bottom + row->LastLineHeight &&
        !(moneyBeforeDescription && lastTitle && t->Left >= lastTitle->Left)) {
      Log(QStringLiteral("break because lower"));
      break;
    }
    if (BankOption == 5 && row->AmountText && !moneyBeforeDescription) break;
    const bool belowMiddle = t->Top > row->Middle;
    if (belowMiddle) {
      if (MatchStarts(t->Value(), SectionAndBalanceTotal())) break;
      if (!row->Texts.empty() && !row->Texts[0]->isText() && t->Left < row->Texts[0]->Left) break;
    }
    if ((belowMiddle && row->AmountText && !severalRows) ||
        (row->AmountText && t->Top > row->AmountText->Middle())) {
      if ((t->isDate() || t->StartsWithDate()) && t->Left == row->Left) break;
      if (MatchStarts(t->Value(), TV_KEYWORDS(u"TOTAL", u"CLOSINGBALANCE"))) break;
      if (BankOption == 1 && std::abs(t->Left - leftAnchor) < 2) break;
      bool goOn = false;
      if (TTextElement::AmountOnLine(t, i, page) && row->AmountText) {
        if (moneyBeforeDescription &&
            (t->Left >= row->Texts.back()->Left || (lastTitle && t->Left >= lastTitle->Left))) {
          goOn = true;
        } else {
          break;
        }
      }
      if (!goOn) {
        if (BankOption == 4 && row->AmountText &&
            (MatchWhole(t->Value(), TV_KEYWORDS(u"VIS", u"DD", u"BP", u"CR", u"ATM", u"TFR", u"SO", u"DR")) ||
             t->Value() == u")))"))
          break;
        if ((BankOption == 5 || BankOption == 8) && row->AmountText && belowMiddle) break;
        if (t->isText() && t->Left > row->Left) {
          bool amountAhead = false;
          for (int k = i + 1; k < Count(page); ++k) {
            const TTextElement* e = At(page, k);
            if (e->Top > t->Middle()) break;
            if (e->isAmount() && (Header.Texts.empty() || e->Left < Header.Right)) {
              amountAhead = true;
              break;
            }
          }
          if (amountAhead) break;
        }
      }
    }
    if (!Header.Texts.empty() && t->Right() < Header.Texts[0]->Left &&
        (row->Texts.empty() || t->Right() < row->Texts[0]->Left)) {
      if (AppLogEnabled())
        Log(t->Value() + QStringLiteral(" - skipping this because outside header and line boundaries"));
      continue;
    }
    if (Header.Texts.size() <= 2 || moneyBeforeDescription || t->FitsLineVertically(Header) ||
        t->Left > Header.Right) {
      if (AppLogEnabled()) Log(QStringLiteral("added to line: ") + t->Value());
      row->AddText(t);
    }
  }

  Log(QStringLiteral("line complete"));
  StableMergeSort(row->Texts, CompareTextElementColumns);
  if (Header.Texts.size() > 1) {
    const std::uint8_t map = HeaderMap();
    if ((map & hmDate) == 0) AddDateToHeader(*row);
    // A balance column alone is no amount column: the row's last amount is its balance.
    if ((map & (hmDebit | hmCredit)) == 0 && !BalanceOnlyHeader()) AddAmountToHeader(*row);
  }
  if (Header.Texts.size() > 2) AdjustLineToHeader(*row);
  // An amount marked CR or DR speaks for its own row only: the conversion reads the marks
  // (a table whose every amount is marked alike is a credits or debits table), so one
  // refund in a card statement does not turn every purchase into money in.
  ifirst = i;
  return row;
}

void TCompleteTable::AdjustLineToHeader(TLine& line) {
  const std::vector<TTextElement*>& H = Header.Texts;
  const int nh = static_cast<int>(H.size());
  for (TTextElement* e : line.Texts) e->HeaderElement = nullptr;
  int start = 0;
  int tallest = 0;
  bool inserted = false, multiple = false, refusedDate = false;
  // The titles' kinds, asked of each title once per row rather than once per title and cell.
  // A title's kinds follow from its words alone, and a table's titles come back on every
  // row: they are kept for the titles seen last (a header's titles are few).
  struct TTitleKinds {
    QString Title;
    bool Money = false;
    bool Date = false;
    bool Amounts = false;  // a money title of a debit, credit or amount column, no balance
  };
  static std::vector<TTitleKinds> lastTitles;
  constexpr size_t kKeptTitles = 32;
  std::vector<char> money(static_cast<size_t>(nh)), dates(static_cast<size_t>(nh));
  std::vector<const TTextElement*> amountTitles;
  for (size_t k = 0; k < H.size(); ++k) {
    const QString& title = H[k]->Value();
    auto kept = std::find_if(lastTitles.begin(), lastTitles.end(),
                             [&title](const TTitleKinds& t) { return t.Title == title; });
    if (kept == lastTitles.end()) {
      if (lastTitles.size() >= kKeptTitles) lastTitles.erase(lastTitles.begin());
      const bool isMoney = IsAmountColumn(title);
      lastTitles.push_back({title, isMoney, IsDateColumn(title),
                            isMoney && (HeaderTextMap(title) & (hmDebit | hmCredit)) != 0});
      kept = lastTitles.end() - 1;
    }
    money[k] = kept->Money;
    dates[k] = kept->Date;
    if (kept->Amounts) amountTitles.push_back(H[k]);
  }
  // A whole number on the date's line that stands under a money title and under no other
  // is that column's amount printed without decimals ("100", "1 200", "100,-"): read as no
  // amount, the row would lose it and give its description to the row above. A reference,
  // a cheque number or a year stands under the text's or its own title, and a page number
  // on no dated line.
  if (line.DateText && !line.DateText->IsArtificial()) {
    const TTextElement* date = line.DateText;
    for (TTextElement* e : line.Texts) {
      if (e->isDate() || e == date) continue;
      if (std::abs(e->Top - date->Top) * 2 >= std::max(date->Height, 1)) continue;
      int under = -1, titles = 0;
      for (int k = 0; k < nh; ++k)
        if (OverlapsHorizontally(*e, *H[static_cast<size_t>(k)])) {
          under = k;
          ++titles;
        }
      if (titles != 1 || !money[static_cast<size_t>(under)]) continue;
      // "2.450,-" reads as an amount, its dash as a minus sign.
      if (QString v = Trim(WithoutCurrency(e->Value())); e->isAmount() && ChopNoCents(v).isNull()) continue;
      // A column that holds an amount on this line already has its value: the number
      // beside it is some other number printed near it (the last group of an account
      // number), not a second amount.
      const TTextElement* title = H[static_cast<size_t>(under)];
      if (std::any_of(line.Texts.begin(), line.Texts.end(), [&](const TTextElement* f) {
            return f != e && f->isAmount() && !f->isDate() && OverlapsHorizontally(*f, *title);
          }))
        continue;
      if (const QString plain = WholeAmountText(e->Value()); !plain.isEmpty()) {
        if (AppLogEnabled()) Log(QStringLiteral("whole amount: ") + e->Value());
        e->SetValue(plain);
        e->SetWholeAmount(e->ElementType == tenumber);
      }
    }
  }
  // A number printed so close left of a signed amount that the extractor gave both as one
  // word ("18912-105,70", "77031-8,35", or "2874-1" before "889,36" of "-1 889,36") under an
  // amount title: the digits before the sign are the number's, the sign and what follows the
  // amount's. Read whole it is no amount, and the row would lose its amount and join the row
  // above. Taken apart only where the row holds no amount under that title already.
  for (size_t k = 0; k < line.Texts.size(); ++k) {
    TTextElement* e = line.Texts[k];
    if (e->isAmount() || e->isDate()) continue;
    const QString& v = e->Value();
    // Most words of a line are no such thing: the shape's first two digits and its sign are
    // looked for before the pattern, which the table search would otherwise ask of every word
    // of every line it tries.
    if (v.size() < 4 || !v[0].isDigit() || !v[1].isDigit() || (!v.contains(u'-') && !v.contains(QChar(0x2212))))
      continue;
    static const QRegularExpression glued(QStringLiteral("^([0-9]{2,})([-\\x{2212}][0-9][0-9 .,']*)$"));
    const QRegularExpressionMatch m = glued.match(v);
    if (!m.hasMatch()) continue;
    const auto title = std::find_if(amountTitles.begin(), amountTitles.end(),
                                    [&](const TTextElement* h) { return OverlapsHorizontally(*e, *h); });
    if (title == amountTitles.end()) continue;
    const QString number = m.captured(1), amount = m.captured(2);
    // The amount part reads alone ("-105,70") or leads the group of thousands of the
    // amount right of it ("-1" before "889,36").
    const TTextElement* next = k + 1 < line.Texts.size() ? line.Texts[k + 1] : nullptr;
    const bool leads = next && next->isAmount() && OverlapsHorizontally(*next, **title) &&
                       amount.size() <= 4 && TTextElement::CheckIfAmount(amount + u' ' + next->Value());
    if (!TTextElement::CheckIfAmount(amount) && !leads) continue;
    if (!leads && std::any_of(line.Texts.begin(), line.Texts.end(), [&](const TTextElement* f) {
          return f != e && f->isAmount() && !f->isDate() && OverlapsHorizontally(*f, **title);
        }))
      continue;
    const int width = static_cast<int>(static_cast<long long>(e->Width) * amount.size() / v.size());
    if (leads) {
      // The sign and the leading group join the amount right of them.
      TTextElement* whole = line.Texts[k + 1];
      whole->Width += whole->Left - (e->Left + e->Width - width);
      whole->Left = e->Left + e->Width - width;
      whole->SetValue(amount + u' ' + whole->Value());
      e->Width -= width;
      e->SetValue(number);
      if (AppLogEnabled()) Log(QStringLiteral("glued sign split: ") + number + u'|' + whole->Value());
      continue;
    }
    TTextElement* tail = MakeElement(amount, e->Top, e->Left + e->Width - width, e->Height, width);
    tail->SetBroken(true);
    e->Width -= width;
    e->SetValue(number);
    line.Texts.insert(line.Texts.begin() + static_cast<std::ptrdiff_t>(k) + 1, tail);
    if (AppLogEnabled()) Log(QStringLiteral("glued sign split: ") + number + u'|' + amount);
    ++k;
  }
  // The same number run into an amount grouped by commas or points, with no blank between
  // ("189121,809.00" of "18912" and "1,809.00"): no amount has a leading group of more than
  // three digits. Its groups are parted by blanks ("189121 809.00"), for the conversion to
  // read as the printed balances say where the amount's leading group begins, or to list
  // the row as unreadable.
  for (TTextElement* e : line.Texts) {
    if (e->isAmount() || e->isDate()) continue;
    // Four digits, a group and two decimals at the least, ending in a separator and two digits.
    const QString& w = e->Value();
    if (w.size() < 11 || !(w[0].isDigit() || w[0] == u'-' || w[0] == u'+') || !w.back().isDigit() ||
        (w[w.size() - 3] != u',' && w[w.size() - 3] != u'.'))
      continue;
    static const QRegularExpression run(
        QStringLiteral("^([-+]?[0-9]{4,})([,.])([0-9]{3}(?:\\2[0-9]{3})*)([.,][0-9]{2})$"));
    const QRegularExpressionMatch m = run.match(e->Value());
    if (!m.hasMatch() || m.captured(4).front() == m.captured(2).front()) continue;
    if (std::none_of(amountTitles.begin(), amountTitles.end(),
                     [&](const TTextElement* h) { return OverlapsHorizontally(*e, *h); }))
      continue;
    QString groups = m.captured(3);
    groups.replace(m.captured(2).front(), u' ');
    e->SetValue(m.captured(1) + u' ' + groups + m.captured(4));
    if (AppLogEnabled()) Log(QStringLiteral("number run into amount: ") + e->Value());
  }
  // A number of more than three digits closer left of an amount of three integer digits
  // ("111181 722,00") than a word space may hold the amount's leading group, printed against
  // it ("1 722,00" beside "0422 7020 11118"): it goes with the amount, for the conversion to
  // read it as the printed balances say or list the row as unreadable.
  for (size_t k = 0; k + 1 < line.Texts.size(); ++k) {
    TTextElement* e = line.Texts[k];
    TTextElement* f = line.Texts[k + 1];
    const QString& v = e->Value();
    // A run of digits may read as a date ("111181"); beside the amount it is none.
    if (e == line.DateText || v.size() <= 3 || !std::all_of(v.begin(), v.end(), [](QChar c) { return c.isDigit(); }))
      continue;
    if (!f->isAmount() || f->isDate() || f->Value().isEmpty() || !f->Value().front().isDigit()) continue;
    int lead = 0;
    while (lead < f->Value().size() && f->Value()[lead].isDigit()) ++lead;
    if (lead != 3 || lead + 3 != f->Value().size() || (f->Value()[3] != u',' && f->Value()[3] != u'.')) continue;
    if (f->Left - e->Right() - 1 >= std::max(e->Height, 2) / 2 || std::abs(f->Top - e->Top) * 2 >= e->Height) continue;
    if (std::none_of(amountTitles.begin(), amountTitles.end(),
                     [&](const TTextElement* h) { return OverlapsHorizontally(*f, *h); }))
      continue;
    f->Width = f->Right() - e->Left + 1;
    f->Left = e->Left;
    f->SetValue(v + u' ' + f->Value());
    if (AppLogEnabled()) Log(QStringLiteral("number against amount: ") + f->Value());
    line.Texts.erase(line.Texts.begin() + static_cast<std::ptrdiff_t>(k));
  }
  // A cell under a debit, credit or amount title that reads as no amount is kept aside
  // before the alignment gives it to the description or leaves it out, so that the row is
  // not taken for a line of more description.
  for (const TTextElement* e : line.Texts) {
    if (line.UnreadAmountTitle) break;
    if (e->isAmount() || e->isDate()) continue;
    for (const TTextElement* h : amountTitles) {
      if (!OverlapsHorizontally(*e, *h)) continue;
      if (const QString text = Trim(e->Value()); DamagedAmount(text)) {
        line.UnreadAmount = text;
        line.UnreadAmountTitle = h;
      }
      break;
    }
  }
  // Two amounts under one such title whose boxes cover each other on lines apart are two
  // rows printed closer than their letters are high that the page's lines could not tell
  // apart: the column takes one cell, and the other amount would be lost without a word.
  // The same amount drawn twice a little apart (a bold face) is one. Two amounts drawn over
  // each other on one line, most of the narrower one's width under the other, are two rows
  // printed at the same height: no box tells which belongs to which.
  for (size_t a = 0; a < line.Texts.size() && line.CrowdedAmounts.isEmpty(); ++a) {
    const TTextElement* x = line.Texts[a];
    if (!x->isAmount()) continue;
    for (size_t b = a + 1; b < line.Texts.size(); ++b) {
      const TTextElement* y = line.Texts[b];
      if (!y->isAmount()) continue;
      if (y->Top == x->Top &&
          (x->Value() == y->Value() ||
           (std::min(x->Right(), y->Right()) - std::max(x->Left, y->Left)) * 2 <= std::min(x->Width, y->Width)))
        continue;
      const TTextElement* upper = y->Top < x->Top ? y : x;
      const TTextElement* lower = upper == x ? y : x;
      if (lower->Top > upper->Bottom()) continue;
      if (x->Value() == y->Value() && (lower->Top - upper->Top) * 8 < upper->Height) continue;
      const bool oneTitle = std::any_of(amountTitles.begin(), amountTitles.end(), [&](const TTextElement* h) {
        return OverlapsHorizontally(*x, *h) && OverlapsHorizontally(*y, *h);
      });
      if (!oneTitle) continue;
      line.CrowdedAmounts = upper->Value() + u' ' + lower->Value();
      break;
    }
  }
  for (int hi = 0; hi < nh; ++hi) {
    TTextElement* h = H[static_cast<size_t>(hi)];
    TTextElement* prev = hi > 0 ? H[static_cast<size_t>(hi - 1)] : nullptr;
    TTextElement* nextT = hi + 1 < nh ? H[static_cast<size_t>(hi + 1)] : nullptr;
    const bool hMoney = money[static_cast<size_t>(hi)];
    const bool prevMoney = prev && money[static_cast<size_t>(hi - 1)];
    const bool nextMoney = nextT && money[static_cast<size_t>(hi + 1)];
    const bool hDate = dates[static_cast<size_t>(hi)];
    int cells = 0;
    int k = start;
    while (k < static_cast<int>(line.Texts.size())) {
      TTextElement* e = line.Texts[static_cast<size_t>(k)];
      TTextElement* e2 =
          k + 1 < static_cast<int>(line.Texts.size()) ? line.Texts[static_cast<size_t>(k + 1)] : nullptr;
      tallest = std::max(tallest, e->Height);
      if (nextT && e->Left >= nextT->Left) break;
      // "4.20" or "12.50" under a money title is an amount that a dotted day.month reading
      // took for a date; a date with its year ("04.02.2025") is none.
      if (hMoney && e->isDate() && e->Right() >= h->Left && e->Left <= h->Right() &&
          e->Value().count(u'.') + e->Value().count(u',') == 1 && TAmountHelper::isThisAmount(e->Value()))
        e->ElementType = tenumber;
      if (hMoney && !e->isAmount() && !prevMoney) {
        if (prev && !dates[static_cast<size_t>(hi - 1)]) {
          e->HeaderElement = prev;
          start = ++k;
        } else {
          line.Texts.erase(line.Texts.begin() + k);
        }
        continue;
      }
      if (hMoney && (e->Value() == u"(" || e->Value() == u")" || e->Value() == u"-")) {
        line.Texts.erase(line.Texts.begin() + k);
        continue;
      }
      const bool overlaps = OverlapsHorizontally(*e, *h);
      const bool rightOfH = e->Left > h->Right();
      bool assigned = overlaps && (!nextT || e->HMiddle() < nextT->Left);
      assigned = assigned || (rightOfH && !hMoney && !hDate && !e->isAmount() &&
                              ((nextMoney && (!e2 || e2->isAmount())) || !nextT ||
                               (e->Right() < nextT->Left && nextT->Right() > e->Left)));
      assigned = assigned || (nextT == H.back() && rightOfH && !hMoney && e2 && e2->isAmount() && nextMoney);
      // A number with more text after it on its line, before the next column, is a word of this
      // column's text ("Pobyt 07.08 - 10.08", a stay a hotel row prints): no column takes it
      // later, and it would be lost.
      assigned = assigned || (rightOfH && !hMoney && !hDate && nextT && e->isAmount() && e2 && !e2->isAmount() &&
                              e2->Left > e->Right() && std::abs(e2->Top - e->Top) * 2 < e->Height &&
                              e2->Right() < nextT->Left);
      assigned = assigned || (overlaps && hDate && e->isDate());
      assigned = assigned || (hMoney && !nextMoney && e->isAmount() && (!e2 || !e2->isAmount()) && rightOfH &&
                              (!nextT || !e2 || e2->Left >= nextT->Left));
      assigned = assigned || (e->Left < h->Left && !hMoney);
      assigned = assigned || (hMoney && e->isAmount() && e->HMiddle() > h->Left &&
                              e->HMiddle() < h->Right() && cells == 0);
      assigned = assigned ||
                 (rightOfH && (!nextT || e->Right() < nextT->Left) && hMoney && nextMoney && e->isAmount());
      assigned = assigned || e->Left == h->Left;
      if (assigned && hDate && !e->isDate() && !e->Value().isEmpty()) {
        assigned = false;
        refusedDate = refusedDate || !DamagedDateWord(Trim(e->Value())).isEmpty();
      }
      if (!nextT) assigned = true;
      if (assigned) {
        e->HeaderElement = h;
        start = k + 1;
        if (++cells > 1) multiple = true;
        // The message is built only for a log: rows ask this for every cell.
        if (AppLogEnabled()) Log(QStringLiteral("for ") + h->Value() + QStringLiteral(" found ") + e->Value());
        if ((hDate || hMoney) && e->Top > line.Top) e->Top = line.Top;
        if (nextT && (hMoney || hDate || (!nextMoney && e->Left > nextT->Left)) &&
            !(e->Value() == u"0" && nextT->ElementType == tenumber))
          break;
      }
      ++k;
    }
    if (cells == 0) {
      if (AppLogEnabled()) Log(QStringLiteral("inserting empty for ") + h->Value());
      TTextElement* empty = MakeElement(QString(), line.Top, h->Left, tallest, 1);
      empty->HeaderElement = h;
      start = std::min(start, static_cast<int>(line.Texts.size()));
      line.Texts.insert(line.Texts.begin() + start, empty);
      ++start;
      inserted = true;
    }
  }
  line.Texts.erase(std::remove_if(line.Texts.begin(), line.Texts.end(),
                                  [](const TTextElement* e) { return e->HeaderElement == nullptr; }),
                   line.Texts.end());
  if ((inserted || multiple) && !refusedDate) {
    StableMergeSort(line.Texts, CompareTextElementColumns);
  } else if (inserted || multiple) {
    // A date that does not read, refused by the date columns and given to the description,
    // stands left of the empty cells inserted for the date titles right of its own: by place
    // it would come before them, and every cell after it would be read under the wrong
    // title, the row's amount as no amount at all. The cells go in the order of their
    // titles, as the conversion reads cell j under title j; only the cells of one title keep
    // their order on the page.
    const auto titleIndex = [&H](const TTextElement* e) {
      return static_cast<int>(std::find(H.begin(), H.end(), e->HeaderElement) - H.begin());
    };
    StableMergeSort(line.Texts, [&titleIndex](const TTextElement* a, const TTextElement* b) {
      if (a->HeaderElement != b->HeaderElement) return titleIndex(a) - titleIndex(b);
      return CompareTextElementColumns(a, b);
    });
  }
  if (multiple) {
    // Cells of one column join into the first, in one pass; a column that gathered thousands
    // of pieces (stray letters under one row) is typed once its text is long (see
    // kLongTextLength) rather than once per piece.
    // A join followed by more cells of its column is gathered untyped too where its typing
    // would change nothing (see SettingChangesNothing): a description of many words is typed
    // once whole rather than at every word. A long gathering stays untyped to its end.
    std::vector<TTextElement*>& cells = line.Texts;
    TTextElement* gatherer = nullptr;
    QString gathered;
    bool gatheredLong = false;
    auto finish = [&] {
      if (gatherer) gatherer->SetValue(gathered);
      gatherer = nullptr;
    };
    size_t kept = 0;
    for (size_t k = 1; k < cells.size(); ++k) {
      TTextElement* earlier = cells[kept];
      TTextElement* later = cells[k];
      if (later->HeaderElement != earlier->HeaderElement) {
        finish();
        cells[++kept] = later;
        continue;
      }
      const QString& current = gatherer == earlier ? gathered : earlier->Value();
      if (current != later->Value()) {
        if (gatherer == earlier && gatheredLong) {
          // Values are trimmed: an empty one adds a blank that the setter would take away.
          if (!later->Value().isEmpty()) {
            gathered += u' ';
            gathered += later->Value();
          }
        } else {
          QString joined;
          joined.reserve(current.size() + 1 + later->Value().size());
          joined += current;
          joined += u' ';
          joined += later->Value();
          const bool more = k + 1 < cells.size() && cells[k + 1]->HeaderElement == earlier->HeaderElement;
          if (joined.size() > kLongTextLength) {
            gathered = Trim(joined);
            gatherer = earlier;
            gatheredLong = true;
          } else if (more && TTextElement::SettingChangesNothing(joined)) {
            gathered = std::move(joined);
            gatherer = earlier;
            gatheredLong = false;
          } else {
            gatherer = nullptr;
            earlier->SetValue(joined);
          }
        }
      }
      if (later->Bottom() > earlier->Bottom()) {
        earlier->Height = later->Bottom() - earlier->Top + 1;
        line.Bottom = std::max(line.Bottom, earlier->Bottom());
      }
      if (AppLogEnabled())
        Log(QStringLiteral("joined: ") + (gatherer == earlier ? gathered : earlier->Value()));
      later->SetValue(QString());
    }
    finish();
    if (!cells.empty()) cells.resize(kept + 1);
  }
  while (static_cast<int>(line.Texts.size()) < nh) {
    TTextElement* title = H[line.Texts.size()];
    TTextElement* empty = MakeElement(QString(), line.Top, title->Left, tallest, 1);
    empty->HeaderElement = title;
    line.Texts.push_back(empty);
  }
}
