#pragma once
// The formula of a cell between the record layer and the cell values: its text, the result it
// had when the file was saved, and the span of an array formula.

#include "excel/model/formulavalue.h"

#include <QString>

namespace xls {

struct TFormula {
  TSingleFormulaValue CachedResult;
  QString Text;
  TFormulaSpan Span;

  static TFormula Create(const QString& text, const TSingleFormulaValue& cachedResult,
                         const TFormulaSpan& span) {
    TFormula f;
    f.Text = text;
    f.CachedResult = cachedResult;
    f.Span = span;
    return f;
  }
  // Span and exact text; the cached results do not count.
  bool Equals(const TFormula& other) const { return Span == other.Span && Text == other.Text; }
  friend bool operator==(const TFormula& a, const TFormula& b) { return a.Equals(b); }
};

}  // namespace xls
