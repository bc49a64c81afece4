#include "pdf/page/textelementorderings.h"

#include <cstdlib>

#include "pdf/page/textelement.h"

int CompareTextElementChars(const TTextElement* a, const TTextElement* b) {
  if (!a || !b || a == b) return 0;
  if (a->Top != b->Top) return a->Top < b->Top ? -1 : 1;
  if (a->Left != b->Left) return a->Left < b->Left ? -1 : 1;
  return 0;
}

int CompareTextElementStrictLeft(const TTextElement* a, const TTextElement* b) {
  if (!a || !b || a == b) return 0;
  return a->Left < b->Left ? -1 : (a->Left > b->Left ? 1 : 0);
}

int CompareTextElementColumns(const TTextElement* a, const TTextElement* b) {
  if (!a || !b || a == b) return 0;
  if (a->Value() == b->Value() && a->Top == b->Top && a->Left == b->Left) return 0;
  if (a->HeaderElement != nullptr && a->HeaderElement == b->HeaderElement) {
    int d = a->Top - b->Top;
    if (a->Bottom() > b->Top && b->Bottom() > a->Top) d = 0;
    return d != 0 ? d : a->Left - b->Left;
  }
  const int dy = std::abs(a->Top - b->Top);
  int r = a->Left - b->Left;
  if (a->Right() > b->Left && b->Right() > a->Left && dy > a->Height / 2) r = 0;
  if (r != 0) return r;
  return dy > 1 ? a->Top - b->Top : 0;
}

TTextElementComparer TextElementCharComparer() { return CompareTextElementChars; }
TTextElementComparer TextElementStrictLeftComparer() { return CompareTextElementStrictLeft; }
TTextElementComparer TextElementColumnComparer() { return CompareTextElementColumns; }
