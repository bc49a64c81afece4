// Splitting of run-together elements and the neighbourhood tests on a page's Texts.
#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

#include "pdf/page/page.h"
#include "pdf/page/phraselists.h"
#include "pdf/page/textelement.h"
#include "platform/textutil.h"
#include "statement/text/columnmatches.h"
#include "statement/text/matchhelper.h"

namespace {

bool CurrencyAfterTitle(const QString& title, const QString& word) {
  return IsCurrencyWord(word) && TMatchHelper::Match(title, ColumnTitleMatches(), true);
}

bool IsSeparator(QChar c) { return c.unicode() <= u' '; }

// Words at runs of blanks and control characters; a word that begins with a double quote
// runs to the closing quote and loses its quotes (a doubled quote stands for one).
QStringList SplitWords(const QString& s) {
  QStringList words;
  int i = 0;
  const int n = s.size();
  while (i < n && IsSeparator(s[i])) ++i;
  while (i < n) {
    QString word;
    if (s[i] == u'"') {
      ++i;
      while (i < n) {
        if (s[i] == u'"') {
          if (i + 1 < n && s[i + 1] == u'"') {
            word += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        word += s[i++];
      }
    } else {
      const int from = i;
      while (i < n && !IsSeparator(s[i])) ++i;
      word = s.mid(from, i - from);
    }
    words << word;
    while (i < n && IsSeparator(s[i])) ++i;
  }
  return words;
}


// Non-zero when s holds a digit from 1 to 9 (a date's) or a point or a comma (an amount's,
// as CheckIfAmount reads them); a text none of whose words holds either is neither.
unsigned char DateOrAmountUnits(const QString& s) {
  for (const QChar c : s)
    if ((c >= u'1' && c <= u'9') || c == u'.' || c == u',') return 1;
  return 0;
}

bool IsNotice(const QString& value) { return TMatchHelper::Match(value, NoticeAndIgnoredPhrases(), false, true); }

bool AllDigits(const QString& s) {
  return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

// Whether words joined by blanks into an amount are groups of thousands: after a word of
// digits the next word holds exactly three digits before its decimals ("2 400,00",
// "12 345 678.90"). A number printed just left of an amount (an account's last group, a
// reference: "144" beside "2 400,00") makes a middle group of another size and stays apart;
// one of more than three digits ("48112" beside "400,00") makes a leading group no amount
// has and stays apart too.
bool ThousandsGroups(const QString& joined) {
  const QStringList parts = joined.split(u' ', Qt::SkipEmptyParts);
  for (qsizetype k = 1; k < parts.size(); ++k) {
    if (!parts[k].front().isDigit()) continue;
    const QString& before = parts[k - 1];
    qsizetype run = 0;
    while (run < before.size() && before[before.size() - 1 - run].isDigit()) ++run;
    if (run == 0) continue;
    if (run > 3) return false;
    break;
  }
  for (qsizetype k = 1; k < parts.size(); ++k) {
    if (!AllDigits(parts[k - 1])) continue;
    const QString& w = parts[k];
    int digits = 0;
    while (digits < w.size() && w[digits].isDigit()) ++digits;
    if (digits == 0) continue;
    if (digits != 3) return false;
  }
  return true;
}

void InsertAfter(TPage* page, int tindex, std::unique_ptr<TTextElement> e) {
  page->Texts.insert(page->Texts.begin() + tindex + 1, std::move(e));
}

bool ValidIndex(const TTextElement* t, int tindex, const TPage* page) {
  return t && page && tindex >= 0 && tindex < static_cast<int>(page->Texts.size()) &&
         page->Texts[static_cast<size_t>(tindex)].get() == t;
}

}  // namespace

void TTextElement::BreakIt(TTextElement* t, int tindex, TPage* page) {
  if (!ValidIndex(t, tindex, page)) return;
  if (t->Value().isEmpty() || !t->Value().contains(u' ')) return;
  QStringList words = SplitWords(Trim(t->Value()));
  const int W = t->Width;
  const int L = t->Value().size();

  // What each word holds that a date or an amount needs, told once: every date holds a digit
  // from 1 to 9 and every amount a point or a comma, so words joined without either are
  // neither and are not joined to be asked.
  std::vector<unsigned char> holds(static_cast<size_t>(words.size()));
  for (qsizetype w = 0; w < words.size(); ++w) holds[static_cast<size_t>(w)] = DateOrAmountUnits(words[w]);
  auto join = [&words](qsizetype from, int count) {
    QString joined;
    qsizetype size = count - 1;
    for (int k = 0; k < count; ++k) size += words[from + k].size();
    joined.reserve(size);
    for (int k = 0; k < count; ++k) {
      if (k > 0) joined += u' ';
      joined += words[from + k];
    }
    return joined;
  };
  auto merge = [&words, &holds](qsizetype at, QString joined, int count) {
    words[at] = std::move(joined);
    for (int k = count - 1; k >= 1; --k) {
      holds[static_cast<size_t>(at)] |= holds[static_cast<size_t>(at + k)];
      holds.erase(holds.begin() + at + k);
      words.removeAt(at + k);
    }
  };
  auto held = [&holds](qsizetype from, int count) {
    unsigned char h = 0;
    for (int k = 0; k < count; ++k) h |= holds[static_cast<size_t>(from + k)];
    return h != 0;
  };
  // A date reads as printed; an amount only where its blanks part groups of thousands.
  auto joins = [](const QString& joined) {
    return CheckIfDate(joined) || (CheckIfAmount(joined) && ThousandsGroups(joined));
  };
  int i = 0;
  while (i < words.size()) {
    if (i + 1 < words.size() && AnsiUpperCase(words[i]).contains(QStringLiteral("ARR")) &&
        CheckIfDate(words[i + 1])) {
      merge(i, join(i, 2), 2);
    } else if (QString triple; i + 2 < words.size() && held(i, 3) && joins(triple = join(i, 3))) {
      merge(i, std::move(triple), 3);
    } else if (QString pair; i + 1 < words.size() && held(i, 2) && joins(pair = join(i, 2))) {
      merge(i, std::move(pair), 2);
    } else {
      ++i;
    }
  }

  for (int k = words.size() - 1; k >= 1; --k) {
    const int width = W * words[k].size() / L;
    auto e = std::make_unique<TTextElement>(words[k], t->Top, t->Right() - width, t->Height, width);
    e->SetBroken(true);
    InsertAfter(page, tindex, std::move(e));
    t->Width -= width;
  }
  if (!words.isEmpty()) t->SetValue(words[0]);
  t->Width = t->Value().size() * W / L;
}

void TTextElement::BreakHeader(TTextElement* t, int tindex, TPage* page) {
  if (!ValidIndex(t, tindex, page)) return;
  const QString value = t->Value();
  if (value.isEmpty() || IsNotice(value)) return;
  if (!TMatchHelper::Match(value, HeaderTitleMatches(), true)) {
    const QString lists[] = {DateColumnShortMatches, QString(),          AmountColumnMatches,
                             DebitColumnMatches,     CreditColumnMatches, DescriptionColumnMatches,
                             DescriptionColumnMatches, CheckColumnMatches};
    int count = 0;
    for (int n = 0; n < 8 && count < 2; ++n) {
      const bool hit = n == 1 ? TMatchHelper::Match(value, QStringLiteral("TRANSPOST"), true)
                              : TMatchHelper::Match(value, lists[n]);
      if (hit) ++count;
    }
    if (count < 2) return;
  }

  QStringList words = SplitWords(Trim(value));
  const int W = t->Width;
  const int L = value.size();

  int b = 0;
  while (b + 1 < words.size()) {
    // A currency code after a title is the column's currency ("Debit (USD)", "Saldo CHF"):
    // it stays with the title, a blank between, for the header to read it off.
    if (CurrencyAfterTitle(words[b], words[b + 1])) {
      words[b] = words[b] + u' ' + words[b + 1];
      words.removeAt(b + 1);
      ++b;
    } else if (TMatchHelper::Match(words[b] + words[b + 1], ColumnTitleMatches(), true)) {
      words[b] = words[b] + words[b + 1];
      words.removeAt(b + 1);
    } else if (b + 2 < words.size() &&
               TMatchHelper::Match(words[b] + words[b + 1] + words[b + 2], ColumnTitleMatches(), true)) {
      words[b] = words[b] + words[b + 1] + words[b + 2];
      words.removeAt(b + 2);
      words.removeAt(b + 1);
    } else {
      ++b;
    }
  }

  int placed = 0;
  for (int k = words.size() - 1; k >= 1; --k) {
    const int width = W * words[k].size() / L;
    InsertAfter(page, tindex, std::make_unique<TTextElement>(words[k], t->Top, t->Right() - width, t->Height, width));
    placed += words[k].size() + 1;
    t->Width = (L - placed) * W / L;
  }
  if (!words.isEmpty()) t->SetValue(words[0]);
  t->Width = t->Value().size() * W / L;
}

bool TTextElement::TextOnlyOnLine(TTextElement* tfirst, int tindex, TPage* page) {
  if (!ValidIndex(tfirst, tindex, page)) return false;
  const int n = static_cast<int>(page->Texts.size());
  for (int i = tindex + 1, looked = 0; i < n && looked < 4; ++i, ++looked) {
    const TTextElement* e = page->Texts[static_cast<size_t>(i)].get();
    if (e->Top > tfirst->Bottom()) break;
    if (!e->isText()) return false;
  }
  for (int i = tindex - 1, looked = 0; i >= 0 && looked < 4; --i, ++looked) {
    const TTextElement* e = page->Texts[static_cast<size_t>(i)].get();
    if (e->Bottom() < tfirst->Bottom()) break;
    if (!e->isText()) return false;
  }
  return true;
}

bool TTextElement::DateOnLine(TTextElement* tfirst, int tindex, TPage* page) {
  if (!ValidIndex(tfirst, tindex, page)) return false;
  for (int step = 0; step < 21; ++step) {
    const int i = tindex + 1 + step;
    if (i >= static_cast<int>(page->Texts.size())) break;
    TTextElement* e = page->Texts[static_cast<size_t>(i)].get();
    if (e->isText()) BreakIt(e, i, page);
    if (e->Top > tfirst->Bottom()) return false;
    if (e->isDate()) return true;
  }
  return false;
}

bool TTextElement::AmountOnLine(TTextElement* tfirst, int tindex, TPage* page) {
  if (!ValidIndex(tfirst, tindex, page)) return false;
  for (int step = 0; step < 21; ++step) {
    const int i = tindex + 1 + step;
    if (i >= static_cast<int>(page->Texts.size())) break;
    TTextElement* e = page->Texts[static_cast<size_t>(i)].get();
    if (e->isText() && e->Value().contains(u' ') && !IsNotice(e->Value())) BreakIt(e, i, page);
    if (e->Top >= tfirst->Bottom()) return false;
    if (e->isAmount()) return true;
  }
  return false;
}
