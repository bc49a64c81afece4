/*
 * Works out which role each title of a table's header plays (date, description, debit, credit,
 * amount, balance) and makes up titles where a table was printed without them. HeaderTextMap turns
 * one title into role bits, and HeaderMap and BalanceOnlyHeader build on it, while the column
 * finders match the header's words directly. ArtificialHeader, AddDateToHeader and
 * AddAmountToHeader derive titles from the cells of a row. Rows and headers hold plain pointers:
 * the page owns the printed elements, the table owns the ones it makes, and an element taken off
 * the page is kept in Released.
 */
#include "pdf/tables/completetable.h"

#include "pdf/page/phraselists.h"

#include <algorithm>
#include <vector>

#include "pdf/page/stablemergesort.h"
#include "pdf/page/textelementorderings.h"
#include "pdf/tables/parserstate.h"
#include "pdf/tables/tablelists.h"
#include "platform/textutil.h"
#include "statement/text/columnmatches.h"
#include "statement/text/matchhelper.h"

namespace {

// No made-up title is wider than this (model units).
constexpr int kMaxMadeTitleWidth = 100;

// The flags run from strict to loose: fullmatch wins over start, and with neither set a word
// anywhere in the title is enough.
bool InMode(const QString& s, const QString& list, bool fullmatch, bool start) {
  if (fullmatch) return MatchWhole(s, list);
  return start ? MatchStarts(s, list) : MatchContains(s, list);
}

// Both edges count, so an element ending at 100 overlaps a span starting at 100.
bool Overlaps(const TTextElement& e, int left, int right) { return e.Right() >= left && right >= e.Left; }

}  // namespace

// Every element after the index moves down by one, so a caller walking the page by index must
// allow for that.
void ReleasePageElement(TPage* page, int index) {
  if (!page || index < 0 || index >= static_cast<int>(page->Texts.size())) return;
  // Moved before the erase: erasing alone would destroy the element while rows may still point to
  // it.
  page->Released.push_back(std::move(page->Texts[static_cast<size_t>(index)]));
  page->Texts.erase(page->Texts.begin() + index);
}

// Compares addresses, not text, so an element that was released from the page gives -1 even if
// another prints the same words.
int PageIndexOf(const TPage* page, const TTextElement* e) {
  if (!page || !e) return -1;
  for (size_t i = 0; i < page->Texts.size(); ++i)
    if (page->Texts[i].get() == e) return static_cast<int>(i);
  return -1;
}

TTextElement* InsertPageElement(TPage* page, int index, const QString& value, int top, int left, int height,
                                int width) {
  // A negative index inserts at the front and one past the end appends; the page itself must not
  // be null.
  index = std::clamp(index, 0, static_cast<int>(page->Texts.size()));
  auto e = std::make_unique<TTextElement>(value, top, left, height, width);
  TTextElement* raw = e.get();
  page->Texts.insert(page->Texts.begin() + index, std::move(e));
  // The pointer outlives later insertions, since the vector moves only the owning pointers and not
  // the elements.
  return raw;
}

bool TTextElement::FitsMemoColumn(const TCompleteTable& C) const {
  const TTextElement* memo = C.MemoColumn();
  return memo != nullptr && FitsElementVertically(*memo);
}

TTextElement* TCompleteTable::MakeElement(const QString& value, int top, int left, int height, int width) {
  FMade.push_back(std::make_unique<TTextElement>(value, top, left, height, width));
  return FMade.back().get();
}

TLine* TCompleteTable::MakeRow() {
  FRows.push_back(std::make_unique<TLine>());
  return FRows.back().get();
}

void TCompleteTable::SortHeader() { StableMergeSort(Header.Texts, CompareTextElementColumns); }

// The order of the tests decides where a title matches several lists: date goes before money, and
// debit and credit before amount, so a title in both the debit and the amount lists is a debit.
std::uint8_t TCompleteTable::HeaderTextMapPrecise(const QString& s, bool fullmatch, bool start) {
  // Must come before the plain date test, which would return the date role alone for a title that
  // is in both lists.
  if (fullmatch && MatchWhole(s, DescriptionColumnShortMatches()) && !MatchContains(s, DateColumnAltMatches))
    return hmDate | hmDescription;
  if (fullmatch) {
    if (MatchWhole(s, DateColumnMatches)) return hmDate;
  } else if (start) {
    if (MatchStarts(s, DateColumnShortMatches)) return hmDate;
  } else if (MatchContains(s, DateColumnAltMatches)) {
    return hmDate;
  }
  if (InMode(s, DebitColumnMatches, fullmatch, start)) return hmDebit;
  if (InMode(s, CreditColumnMatches, fullmatch, start)) return hmCredit;
  // These two lists count only as a whole title, in the strict pass; the other local lists follow
  // the mode asked for.
  if (fullmatch && MatchWhole(s, LocalDebitTitles())) return hmDebit;
  if (fullmatch && MatchWhole(s, LocalCreditTitles())) return hmCredit;
  if (InMode(s, AmountColumnMatches, fullmatch, start)) return hmAmount;
  if (InMode(s, LocalAmountTitles(), fullmatch, start)) return hmAmount;
  if (InMode(s, BalanceColumnMatches, fullmatch, start)) return hmBalance;
  if (InMode(s, LocalBalanceTitles(), fullmatch, start)) return hmBalance;
  if (InMode(s, DescriptionLikeMatches(), fullmatch, start)) return hmDescription;
  if (InMode(s, LocalDescriptionTitles(), fullmatch, start)) return hmDescription;
  return 0;
}

std::uint8_t TCompleteTable::HeaderTextMap(const QString& s) {
  // A title's roles follow from its words alone, and the rows of a table ask about the same
  // few titles on every row: the answers for the titles seen last are kept.
  struct TKept {
    QString Title;
    std::uint8_t Map;
  };
  static std::vector<TKept> kept;
  constexpr size_t kKeptTitles = 32;
  for (const TKept& k : kept)
    if (k.Title == s) return k.Map;
  // Strict to loose, stopping at the first pass that finds a role. A title starting with a debit
  // word and holding a date word further on is a debit by the second pass; the third alone would
  // call it a date.
  std::uint8_t r = HeaderTextMapPrecise(s, true, true);
  if (r == 0) r = HeaderTextMapPrecise(s, false, true);
  if (r == 0) r = HeaderTextMapPrecise(s, false, false);
  // The oldest entry goes first, and a hit does not renew a title's place. Titles without a role
  // are kept too, as 0.
  if (kept.size() >= kKeptTitles) kept.erase(kept.begin());
  kept.push_back({s, r});
  return r;
}

std::uint8_t TCompleteTable::HeaderMap() const {
  std::uint8_t r = 0;
  for (const TTextElement* t : Header.Texts) r |= HeaderTextMap(t->Value());
  return r;
}

bool TCompleteTable::BalanceOnlyHeader() const {
  // Each role from a title of its own: a "DETAILS" title (date and description at once)
  // beside a balance is a summary box's look, not a table of dated rows.
  bool date = false, description = false, balance = false;
  for (const TTextElement* t : Header.Texts) {
    const std::uint8_t r = HeaderTextMap(t->Value());
    // A debit or credit title settles it at once; an amount title does not, it just sets none of
    // the three flags.
    if ((r & (hmDebit | hmCredit)) != 0) return false;
    date = date || r == hmDate;
    description = description || (r & hmDescription) != 0;
    balance = balance || r == hmBalance;
  }
  return date && description && balance;
}

bool TCompleteTable::InLines(const TTextElement* element) const {
  if (std::find(Header.Texts.begin(), Header.Texts.end(), element) != Header.Texts.end()) return true;
  if (Lines.empty()) return false;
  // Every row but the last is finished and goes into the index once; the last may still be
  // changing and is read as it stands. Rows taken away (never done) start the index anew.
  if (FIndexedRows > Lines.size() - 1 || (FIndexedRows > 0 && FFirstIndexed != Lines.front())) {
    // With 5 rows, 4 are indexed; if one is then taken away, 4 is more than the 3 that may be
    // indexed, and the set is rebuilt.
    FRowCells.clear();
    FIndexedRows = 0;
  }
  for (; FIndexedRows + 1 < Lines.size(); ++FIndexedRows)
    FRowCells.insert(Lines[FIndexedRows]->Texts.begin(), Lines[FIndexedRows]->Texts.end());
  FFirstIndexed = Lines.front();
  if (FRowCells.count(element) != 0) return true;
  const TLine* last = Lines.back();
  return std::find(last->Texts.begin(), last->Texts.end(), element) != last->Texts.end();
}

bool TCompleteTable::IsDateColumn(const QString& s) {
  const bool date = MatchWhole(s, DateColumnMatches) || MatchStarts(s, DateColumnShortMatches) ||
                    MatchContains(s, DateColumnAltMatches);
  return date && !MatchContains(s, ReferenceColumnMatches()) && !MatchContains(s, DescriptionColumnMatches);
}

bool TCompleteTable::IsAmountColumn(const QString& s) {
  // A money word is not enough: a title that also reads as a date, description or reference is
  // turned down.
  return MatchContains(s, MoneyColumnMatches) && !IsDateColumn(s) &&
         !MatchContains(s, DescriptionColumnMatches) && !MatchContains(s, ReferenceColumnMatches()) &&
         !MatchContains(s, TV_KEYWORDS(u"METHOD", u"REFERENCE"));
}

namespace {
TTextElement* FirstTitleStarting(const TLine& header, const QString& list) {
  for (TTextElement* t : header.Texts)
    if (MatchStarts(t->Value(), list)) return t;
  return nullptr;
}
}  // namespace

TTextElement* TCompleteTable::MemoColumn() const {
  return FirstTitleStarting(Header, DescriptionColumnMatches);
}
TTextElement* TCompleteTable::CheckColumn() const { return FirstTitleStarting(Header, CheckColumnMatches); }
TTextElement* TCompleteTable::BalanceColumn() const {
  // Asks BalanceColumnMatches alone, so a title HeaderTextMap knows only from LocalBalanceTitles
  // is not found here.
  return FirstTitleStarting(Header, BalanceColumnMatches);
}

void TCompleteTable::ArtificialHeader(TLine& line) {
  if (HeaderFound()) return;
  // Read before Header.Clear(), so that the made titles stand where the former header stood, or 2
  // units above the row if there was none.
  const int aTop = Header.Texts.empty() ? line.Top - 2 : Header.Top;
  Header.Clear();
  auto add = [&](const QString& title, int left, int width) {
    Header.AddText(MakeElement(title, aTop, left, 1, width));
  };
  const bool remembered = DebitColumn != nullptr && CreditColumn != nullptr;
  if (remembered) {
    add(QStringLiteral("Debit"), DebitColumn->Left, DebitColumn->Width);
    add(QStringLiteral("Credit"), CreditColumn->Left, CreditColumn->Width);
  }
  int amounts = 0, dates = 0, memos = 0;
  const int n = static_cast<int>(line.Texts.size());
  for (int k = 0; k < n; ++k) {
    TTextElement* e = line.Texts[static_cast<size_t>(k)];
    if (e->Value() == u"^" || e->Value() == u"*") continue;
    // A cell under the span the titles already cover gets none of its own, as with amounts under
    // the remembered debit and credit columns.
    if (!Header.Texts.empty() && Overlaps(*e, Header.Left, Header.Right)) continue;
    TTextElement* next = k + 1 < n ? line.Texts[static_cast<size_t>(k + 1)] : nullptr;
    int w = e->Width;
    // Ends the title just short of the next cell, which would otherwise count as covered and be
    // skipped. A cell at 50 running past the next one at 120 gets 120 - 50 - 1 = 69, ending at
    // 119.
    if (next && e->Right() >= next->Left && e->Bottom() > next->Top && next->Left - e->Left > 2)
      w = next->Left - e->Left - 1;
    w = std::min(w, kMaxMadeTitleWidth);
    TTextElement* afterNext = k + 2 < n ? line.Texts[static_cast<size_t>(k + 2)] : nullptr;
    // Tested before the row number: "1042" followed by a date and an amount fits both tests and
    // must become a check.
    if (e->isWholeNumber() && e->Value().size() < 7 && BankOption != 5 && StatementType != stCreditCard &&
        (MatchStarts(HeaderText, ChecksTitles()) ||
         (next && next->isDate() && afterNext && afterNext->isAmount()))) {
      add(QStringLiteral("Check"), e->Left, w);
      continue;
    }
    if (k == 0 && e->isWholeNumber() && e->Value().size() < 5) {
      add(QStringLiteral("Row #"), e->Left, w);
    } else if (k > 0 && line.Texts[static_cast<size_t>(k - 1)]->isAmount() && !MarkerOut.isEmpty() &&
               (AnsiUpperCase(e->Value()) == MarkerOut || AnsiUpperCase(e->Value()) == MarkerIn)) {
      // The marker a sign column's title named, after the amount it signs.
      add(QStringLiteral("TYPE"), e->Left, w);
    } else if (e->isAmount() && !remembered) {
      ++amounts;
      add(amounts == 1 ? QStringLiteral("Amount") : QStringLiteral("Amount ") + IntToStr(amounts), e->Left,
          w);
    } else if (!e->isDate() || (BankOption == 6 && dates > 0)) {
      // Takes whatever no earlier branch claimed, including a second date under BankOption 6; only
      // the first such cell gets a title.
      ++memos;
      if (memos == 1) add(QStringLiteral("Memo"), e->Left, w);
    } else {
      ++dates;
      add(dates == 1 ? QStringLiteral("Date") : QStringLiteral("Date ") + IntToStr(dates), e->Left, w);
    }
  }
  // The remembered debit and credit titles were added ahead of the cells to their left, so the
  // columns need sorting.
  SortHeader();
  IsHeaderArtificial = true;
}

void TCompleteTable::AddDateToHeader(TLine& line) {
  if (line.Texts.size() < 2 || !line.Texts[0]->isDate() || Header.Texts.empty()) return;
  // Taken before the insertion, after which Texts[0] is the new date title.
  TTextElement* former = Header.Texts[0];
  TTextElement* title =
      MakeElement(QStringLiteral("Date"), Header.Top, Header.Left, former->Height, line.Texts[0]->Width);
  Header.Texts.insert(Header.Texts.begin(), title);
  // The new title takes over the header's left edge, so the former first title moves to the row's
  // second cell, the reason two cells are required.
  former->Left = line.Texts[1]->Left;
}

void TCompleteTable::AddAmountToHeader(TLine& line) {
  if (line.Texts.size() < 2 || !line.Texts.back()->isAmount() || Header.Texts.empty()) return;
  const TTextElement* last = line.Texts.back();
  // The title copies the last cell's left edge and width to stand right over it; its height comes
  // from the first title, so an empty header is turned away above.
  Header.AddText(
      MakeElement(QStringLiteral("Amount"), Header.Top, last->Left, Header.Texts[0]->Height, last->Width));
}
