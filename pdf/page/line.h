#pragma once
// One visual line (or one table row): elements that share a band of the page. A line never
// owns its elements; they belong to the page.

#include "pdf/page/linebox.h"

#include <QString>
#include <vector>

class TTextElement;

class TLine : public TLineBox {
 public:
  // Appends T and grows the box to enclose it; the first date and the first amount added are
  // remembered.
  void AddText(TTextElement* T);
  // Empties the element list and the box; DateText, AmountText and Middle stay.
  void Clear();
  // s is a comma-separated word list; true when an element up to index checkuntil (the last
  // one when negative) contains one of the words, ignoring case.
  bool HasText(const QString& s, int checkuntil) const;
  // The same with a keyword match in contains mode, each word taken as a keyword list.
  bool HasTextMatch(const QString& s, int checkuntil) const;

  int Height() const { return Bottom - Top > 1 ? Bottom - Top : 1; }
  // One letter per element: E null, S text, N number, D date.
  QString Map() const;

  int Middle = 0;
  int LastLineHeight = 0;
  int AverageElementHeight = 0;
  int LineNumber = 0;
  std::vector<TTextElement*> Texts;  // not owned
  TTextElement* DateText = nullptr;    // not owned
  TTextElement* AmountText = nullptr;  // not owned
  // A row's cell under a money title that was printed as an amount but does not read as one
  // ("1.2.3,45", "12,3O"), and that title; set by the row's alignment to its header, empty
  // and null where there is none.
  QString UnreadAmount;
  const TTextElement* UnreadAmountTitle = nullptr;  // not owned
  // Two amounts under one debit, credit or amount title printed over each other, closer than
  // their letters are high ("-430,50 -990,00"): rows laid out as one whose amounts cannot be
  // told apart. Set by the row's alignment to its header, empty where there are none.
  QString CrowdedAmounts;
};

// Splits a comma-separated list; a quoted word loses its quotes (a doubled quote inside
// stands for one).
QStringList SplitCommaWords(const QString& s);
