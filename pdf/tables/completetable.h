#pragma once
// One statement table: the section title it stands under, its header of column titles, its
// rows, and the flags that section titles and row contents set. The table search fills it,
// the header detection gives it its titles, the row assembly builds its rows, and the
// conversion turns it into transactions.
//
// Ownership: header titles and row cells taken from a page stay the page's. Rows and the
// elements made up here (titles, empty cells, carried dates) belong to the table and live
// as long as it does, which is until the parser is freed.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "pdf/page/line.h"
#include "pdf/page/page.h"
#include "pdf/page/textelement.h"
#include "platform/clock.h"

// Column roles: bits of one title's role; a header's role is the or of its titles'.
constexpr std::uint8_t hmBalance = 1;
constexpr std::uint8_t hmDebit = 2;
constexpr std::uint8_t hmCredit = 4;
constexpr std::uint8_t hmAmount = 6;
constexpr std::uint8_t hmDescription = 8;
constexpr std::uint8_t hmDate = 16;

class TCompleteTable {
 public:
  TCompleteTable() = default;
  TCompleteTable(const TCompleteTable&) = delete;
  TCompleteTable& operator=(const TCompleteTable&) = delete;

  bool reversed = false;
  bool debits = false;
  bool credits = false;
  bool skip = false;
  bool checks = false;
  bool alltransactions = false;
  QString LastDate;
  bool IsHeaderArtificial = false;
  int PageIndex = 0;  // the page (from 0) the table started on
  // Where a box printed beside the table starts (an account summary right of the titles):
  // nothing from there to the right belongs to the table's rows. 0 when there is none.
  int BesideLeft = 0;
  TDateTime fromdate = 0;
  TDateTime todate = 0;
  QString HeaderText;
  TLine Header;
  // The two markers a sign column's title names ("S/H", "Wn/Ma", "D/A"), money out first,
  // upper-cased; empty where no title named them.
  QString MarkerOut, MarkerIn;
  // The first card holder's name where a card bill prints it bare above its first block
  // ("JEAN DUPONT"), in capitals, and where it begins; -1 where none was printed so.
  QStringList BareHolderName;
  int BareHolderLeft = -1;
  TTextElement* DebitColumn = nullptr;   // not owned
  TTextElement* CreditColumn = nullptr;  // not owned
  // Rows, owned by the table through FRows. Rows are only appended, and a row is changed
  // only while it is the last (the search finishes each row before it starts the next).
  std::vector<TLine*> Lines;
  bool HasNegatives = false;
  bool HasPositives = false;

  static std::uint8_t HeaderTextMapPrecise(const QString& s, bool fullmatch, bool start);
  static std::uint8_t HeaderTextMap(const QString& s);
  std::uint8_t HeaderMap() const;
  // A usable header: a date, a description and money, where the money is a debit, a credit
  // or an amount column, or only the running balance whose steps are the amounts.
  bool HeaderComplete() const { return HeaderMap() > 25 || BalanceOnlyHeader(); }
  // Titles of a date, a description and a running balance, and of no debit, credit or
  // amount column: each row's amount is the change of the balance it prints.
  bool BalanceOnlyHeader() const;
  bool HeaderFound() const { return Header.Texts.size() > 2; }
  bool InLines(const TTextElement* element) const;
  static bool IsDateColumn(const QString& s);
  static bool IsAmountColumn(const QString& s);
  // The leading word of text where it is meant as a date but does not read as one: three
  // groups of digits (a letter or a filler mark among them, as a damaged print gives) joined
  // by the same separator, "99/99/2025", "02/3l/2025", "2O25-02-11", "##.##.####". Empty
  // where text begins otherwise or the word is an amount.
  static QString DamagedDateWord(const QString& text);
  TTextElement* MemoColumn() const;
  TTextElement* CheckColumn() const;
  TTextElement* BalanceColumn() const;

  void ArtificialHeader(TLine& line);
  void AddDateToHeader(TLine& line);
  void AddAmountToHeader(TLine& line);

  // Row assembly.
  bool FirstInLine(TPage* page, TTextElement* first, int ifirst);
  TLine* FindLine(TPage* page, TTextElement* first, int& ifirst);
  // The page element at i starts a printed line under row, a row with its amount, in the
  // date column, and no date stands on that line or after it on the page: a notice under
  // the table.
  bool NoticeBelowLastRow(const TPage* page, int i, const TLine& row) const;
  // The line that element i begins (its text line) names the next card holder bare, printed
  // as the first holder's name was over the first block: where it began, a name in capitals
  // sharing a word with it, no amount, a dated row right under it.
  bool BareHolderLine(TPage* page, int i, const QString& line) const;
  void AdjustLineToHeader(TLine& line);
  bool OnlyInLine(TPage* page, TTextElement* first, int ifirst);
  bool LineComplete(const TLine& line) const;
  void BreakLine(TTextElement* t, int tindex, TPage* page);

  // An element made up by the table; it lives as long as the table.
  TTextElement* MakeElement(const QString& value, int top, int left, int height, int width);
  // A new row owned by the table (not yet in Lines).
  TLine* MakeRow();
  // Sorts the header titles into column order.
  void SortHeader();

 private:
  std::vector<std::unique_ptr<TTextElement>> FMade;
  std::vector<std::unique_ptr<TLine>> FRows;
  // The cells of Lines[0 .. FIndexedRows - 1], so that asking whether an element is in a row
  // does not read every row of the table again: a page of 20,000 rows asks 20,000 times.
  mutable std::unordered_set<const TTextElement*> FRowCells;
  mutable size_t FIndexedRows = 0;
  mutable const TLine* FFirstIndexed = nullptr;
  // No date stands after element FNoDateAfter of FNoDatePage while it holds FNoDateCount
  // elements (see NoticeBelowLastRow).
  mutable const TPage* FNoDatePage = nullptr;
  mutable size_t FNoDateCount = 0;
  mutable int FNoDateAfter = 0;
};

// Page elements are never freed during a parse: other structures may still point at them.
// Removing one moves it to the page's released list, which lives as long as the page.
void ReleasePageElement(TPage* page, int index);
// The index of element e in the page's Texts, or -1.
int PageIndexOf(const TPage* page, const TTextElement* e);
// Inserts a new element at index and returns it.
TTextElement* InsertPageElement(TPage* page, int index, const QString& value, int top, int left, int height,
                                int width);
