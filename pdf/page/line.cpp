#include "pdf/page/line.h"

#include <QStringList>
#include <algorithm>

#include "pdf/page/textelement.h"
#include "platform/textutil.h"
#include "statement/text/matchhelper.h"

QStringList SplitCommaWords(const QString& s) {
  QStringList words;
  int i = 0;
  const int n = s.size();
  while (i <= n) {
    QString word;
    while (i < n && s[i] == u' ') ++i;
    if (i < n && s[i] == u'"') {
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
      while (i < n && s[i] != u',') word += s[i++];
    } else {
      while (i < n && s[i] != u',') word += s[i++];
    }
    words << word;
    ++i;  // past the comma, or past the end
  }
  return words;
}

void TLine::AddText(TTextElement* T) {
  if (T->isDate() && DateText == nullptr) DateText = T;
  if (T->ElementType == tenumber && !T->isWholeNumber() && AmountText == nullptr) AmountText = T;
  const bool first = Texts.empty();
  Texts.push_back(T);
  if (first) {
    Left = T->Left;
    Top = T->Top;
    Right = T->Right();
    Bottom = T->Bottom();
  } else {
    Left = std::min(Left, T->Left);
    Top = std::min(Top, T->Top);
    Right = std::max(Right, T->Right());
    Bottom = std::max(Bottom, T->Bottom());
  }
  Middle = Bottom - T->Height / 2;
  LastLineHeight = T->Height;
}

void TLine::Clear() {
  Texts.clear();
  Top = Left = Bottom = Right = 0;
}

namespace {
int LastIndex(const std::vector<TTextElement*>& texts, int checkuntil) {
  const int last = static_cast<int>(texts.size()) - 1;
  return checkuntil < 0 ? last : std::min(checkuntil, last);
}
}  // namespace

bool TLine::HasText(const QString& s, int checkuntil) const {
  QStringList words = SplitCommaWords(s);
  for (QString& w : words) w = AnsiUpperCase(w);
  const int last = LastIndex(Texts, checkuntil);
  for (int i = 0; i <= last; ++i) {
    const QString value = AnsiUpperCase(Texts[static_cast<size_t>(i)]->Value());
    for (const QString& w : words)
      if (!w.isEmpty() && value.contains(w)) return true;
  }
  return false;
}

bool TLine::HasTextMatch(const QString& s, int checkuntil) const {
  const QStringList words = SplitCommaWords(s);
  const int last = LastIndex(Texts, checkuntil);
  for (int i = 0; i <= last; ++i)
    for (const QString& w : words)
      if (!w.isEmpty() && TMatchHelper::Match(Texts[static_cast<size_t>(i)]->Value(), w)) return true;
  return false;
}

QString TLine::Map() const {
  QString m;
  for (const TTextElement* t : Texts) {
    switch (t->ElementType) {
      case tenull:
        m += u'E';
        break;
      case tetext:
        m += u'S';
        break;
      case tenumber:
        m += u'N';
        break;
      case tedate:
        m += u'D';
        break;
      default:
        m += u'U';
    }
  }
  return m;
}
