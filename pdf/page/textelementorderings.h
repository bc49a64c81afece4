#pragma once
// The three orderings of text elements. Each comparison gives a negative number, zero or a
// positive number; a missing element, two missing elements or the same element compare
// equal. Sort with StableMergeSort: the column ordering is not a strict weak order.

#include <functional>

class TTextElement;

using TTextElementComparer = std::function<int(const TTextElement*, const TTextElement*)>;

// By Top, then by Left: reading order.
TTextElementComparer TextElementCharComparer();
// By Left only.
TTextElementComparer TextElementStrictLeftComparer();
// Elements of one column (same header) by Top, overlapping ones by Left; others by Left
// unless they overlap, then by Top.
TTextElementComparer TextElementColumnComparer();

int CompareTextElementChars(const TTextElement* a, const TTextElement* b);
int CompareTextElementStrictLeft(const TTextElement* a, const TTextElement* b);
int CompareTextElementColumns(const TTextElement* a, const TTextElement* b);
