#pragma once
// The entry point of the PDF import: one parser per load extracts the file's positioned
// text through the chosen library, searches the pages for statement tables and turns them
// into transactions.
//
// The pages live for one Parse; the parser owns its extractor and every table it started,
// with their rows and made-up elements, until it is freed. Every transaction belongs to
// the account labelled "Default" from birth; the list handed back refers to them.

#include <QString>
#include <QStringList>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "pdf/page/page.h"
#include "pdf/page/pdfextractor.h"
#include "pdf/tables/accountsections.h"
#include "pdf/tables/balancecheck.h"
#include "pdf/tables/closingbalance.h"
#include "pdf/tables/completetable.h"
#include "pdf/tables/parserstate.h"

class TParsedTransaction;
class TParsedAccount;

// Progress: Parse calls it once, with stage 1 and "extract", after the text extraction.
using TPDFParserCallback = std::function<void(int stage, const QString& stext)>;

void SetLastPDFPassword(const QString& text);
QString GetLastPDFPassword();

// What a whole import found, so the caller can tell a locked or damaged file from a
// statement without transactions.
enum class TPDFParseOutcome {
  Transactions,    // at least one transaction was found
  NoText,          // the file opened but holds no text (a scan)
  NoTransactions,  // text, but no transaction table
  Unreadable,      // the file could not be opened (missing, damaged, locked, no library)
};

// Rows kept since a table began or since its last total line: the magnitudes of their money
// out and money in and their sum, which a total line under them states.
struct TRowSums {
  double Out = 0;
  double In = 0;
  double Net = 0;
  void Add(double amount) {
    (amount < 0 ? Out : In) += std::fabs(amount);
    Net += amount;
  }
  bool Stated(double amount) const {
    const double a = std::fabs(amount);
    auto same = [a](double v) { return std::fabs(a - std::fabs(v)) < 0.005; };
    return a > 0 && (same(Net) || same(Out) || same(In));
  }
};

// A day heading whose rows a page's foot left open: the rows at the top of the next page,
// before any heading of their own, take its date.
struct TOpenDayHeading {
  QString Date;  // empty where no heading is open
  int Left = 0;       // where the heading begins
  int RowsLeft = -1;  // where its rows begin
  int Page = -1;      // the page whose foot left it open
};

class TPDFStatementParser {
 public:
  explicit TPDFStatementParser(std::uint8_t PDFLibrary);
  ~TPDFStatementParser();
  TPDFStatementParser(const TPDFStatementParser&) = delete;
  TPDFStatementParser& operator=(const TPDFStatementParser&) = delete;

  // Runs one import and appends what it finds to transactions. True when the file was read
  // (with or without transactions); false when it could not be opened, with the reason in
  // LastMessage.
  bool Parse(const QString& filename, std::vector<TParsedTransaction*>& transactions,
             const TPDFParserCallback& Callback, const TPDFAskForPassword& FunctionAskForPassword,
             const TPDFVisualParseCallback& visualCallback);
  // The table search and the conversion over pages already extracted.
  void Run(TPageList& pages, std::vector<TParsedTransaction*>& transactions);

  // Fills list with the two library choices and remembers their indexes.
  static void FillPDFLibraries(QStringList& list);
  static int DetermineBank(const QString& s, int currentOption);
  static int DetermineType(const QString& s, int currentType);
  // Whether a line of the title area names the statement a card's bill by a word that in a
  // row is a booking text.
  static bool TitleNamesCard(const QString& s);

  void FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip);
  static QString SectionCleanUp(const QString& s);
  static bool HeaderMatch(const QString& s);
  static bool HeaderMatchSure(const TTextElement* t, const TTextElement* tnext, int statement,
                              const QString& lastheader);
  bool FindHeader(TPage* page, TTextElement* first, int& ifirst);

  TPDFExtractor& Extractor() { return *FPDFExtractor; }
  TPDFParseOutcome Outcome() const { return FOutcome; }
  // A sentence for the user when Parse returned false.
  const QString& LastMessage() const { return FLastMessage; }

  TCompleteTable* LastGoodTable = nullptr;  // one of CompleteTables
  TCompleteTable* CurrentTable = nullptr;   // the last of CompleteTables
  std::vector<std::unique_ptr<TCompleteTable>> CompleteTables;
  bool WebPrinted = false;

 private:
  // The working state of one run.
  struct TRunState {
    bool KeepHeaderDefault = true;
    bool HeaderSearchOnlyInChecks = false;
    bool PageStopped = false;
    bool PeriodFound = false;
    bool LineYearFound = false;  // the year of a dated line, taken while no period is known
    int PageIndex = 0;
    bool DateTitleSeen = false;
    int PageDateCount = 0;
    // The last row read, its table and the page it stands on (-1 before the first).
    TLine* LastRow = nullptr;
    const TCompleteTable* LastRowTable = nullptr;
    int LastRowPage = -1;
    TOpenDayHeading DayHeading;
    // The month heading whose rows of bare days ran to a page's foot ("yyyy-mm" in Date).
    TOpenDayHeading MonthHeading;
  };
  // A description going on at the top of a page, under the page's titles and before its
  // first row, joined to the last row of the page before; the index after its line, or -1
  // when the line at i is none.
  int ContinueLastRow(TPage* page, TTextElement* g, int i, const TCompleteTable& table);
  // The balance brought forward under a page's titles, before its first row: the index after
  // its line, or -1 when the line at i is none.
  int BroughtForwardLine(TPage* page, TTextElement* g, int i, const TCompleteTable& table);
  void RowRead(TLine* row, const TCompleteTable& table);
  void PreparePage(TPage* page);
  void ScanLastPages(TPageList& pages);
  void TablePass(TPage* page);
  // The period rules of the table pass; true when the pass moves to the next element.
  bool PeriodRules(TPage* page, TTextElement* g, int i);
  void YearFromNumber(const TTextElement* g);
  // Applies a period found by the date-range reader.
  void CrossYear(TDateTime d1, TDateTime d2);
  void ConvertTables(std::vector<TParsedTransaction*>& transactions);
  // One statement of the file: its account, whether it is a card's, where the file names it,
  // the balances it prints and the rows it holds.
  struct TStatementPart {
    TParsedAccount* Account = nullptr;
    bool Card = false;
    std::vector<TFilePlace> Starts;
    TBalanceFrame Frame;
    std::vector<TBalanceRow> Rows;
    // Its kept rows from table to table, whose sums a total line of the whole statement states.
    TRowSums Kept;
  };
  std::vector<TStatementPart> StatementParts();
  // The opening and closing balances a part [from, to) prints only with their dates, where
  // no phrase of its own gave them: the dated balance above the part's first row opens it,
  // the one under its last row closes it.
  void TakeDatedBalances(TStatementPart& part, const TFilePlace& from, const TFilePlace& to) const;
  static size_t PartAt(const std::vector<TStatementPart>& parts, const TFilePlace& at);
  // Keeps the printed signs of a card bill printed from the holder's side.
  static void ReadFromHolderSide(TStatementPart& part);

  std::unique_ptr<TPDFExtractor> FPDFExtractor;
  TRunState FState;
  // The pages of the run, while it goes on; for each, where its words stood as extracted
  // (the table search moves and makes up words) and, made the first time a row of the page
  // has to be named, the bottoms of its printed lines from the top down.
  const TPageList* FPages = nullptr;
  struct TPageLines {
    bool Made = false;
    std::vector<std::pair<int, int>> Words;  // top and bottom of each
    std::vector<int> Bottoms;
  };
  mutable std::vector<TPageLines> FPageLines;
  // The number of the page at pageIndex and the line of that page a row whose top is at
  // top stands on.
  void RowPlaceOnPage(int pageIndex, int top, int& page, int& line) const;
  TPDFParseOutcome FOutcome = TPDFParseOutcome::NoTransactions;
  bool FClosingBalanceFound = false;
  TPrintedBalance FClosingBalance;
  bool FOpeningBalanceFound = false;
  TPrintedBalance FOpeningBalance;
  // The accounts the pages name and the balances they print, where they stand.
  std::vector<TAccountMark> FAccountMarks;
  std::vector<TBalanceAt> FClosingsAt, FOpeningsAt, FDatedAt;
  // The words of the statement's period as printed ("01.12.2025", "31.12.2025"): where the
  // rows' dates leave their order open, the period's may settle it.
  QStringList FPeriodWords;
  QString FLastMessage;
};
