#pragma once
// One positioned piece of page text. Positions and sizes are integers in model units of
// 1/300 inch from the top-left corner of the page, Top growing downward. The element's
// type (text, number, date) follows from its value whenever the value is set.

#include <QString>
#include <QStringView>

struct TLineBox;
class TPage;
class TCompleteTable;

enum TTextElementType { tenull = 0, tetext = 1, tenumber = 2, tedate = 3 };

// The class bits of Map, or-ed over a row by the row assembly.
constexpr int emText = 1;
constexpr int emAmount = 2;
constexpr int emDate = 4;

// A box as the PDF library reported it: PDF points on the PDF's upward y axis.
struct TPDFRect {
  double Top = 0;
  double Left = 0;
  double Bottom = 0;
  double Right = 0;
};

// Points to model units: 300/72 cut after eight decimals.
constexpr double kPointsToModel = 4.16666666;
// A text longer than this (UTF-16 units) is no date and no amount, whatever is joined to
// it. Typing reads a value whole, so pieces joined one by one onto such a text are gathered
// and the text typed once: a line or a column of thousands of pieces would otherwise be
// typed once per piece.
constexpr int kLongTextLength = 256;

class TTextElement {
 public:
  explicit TTextElement(const QString& aValue);
  TTextElement(const QString& aValue, int aTop, int aLeft, int aHeight, int aWidth);

  const QString& Value() const { return FValue; }
  // Trims and stores the text and derives ElementType from it (and from TreatAsText). The
  // typing reads and changes the process-wide date-separator state of the date recogniser.
  void SetValue(const QString& aValue);
  int Year() const { return FYear; }
  void SetYear(int y) { FYear = y; }
  bool Broken() const { return FBroken; }
  void SetBroken(bool b) { FBroken = b; }
  bool IsArtificial() const { return FIsArtificial; }
  void SetIsArtificial(bool b) { FIsArtificial = b; }
  bool TreatAsText() const { return FTreatAsText; }
  // Setting it makes the element text; clearing it keeps the type until the value is set anew.
  void SetTreatAsText(bool b);
  // True only when SetValue(s) would keep s as it is and change nothing in the recognisers'
  // state, in the state they are in: a text joined on the way to a longer one need not be
  // typed. False says nothing.
  static bool SettingChangesNothing(const QString& s);

  int Right() const { return Left + Width - 1; }
  int Bottom() const { return Top + Height - 1; }
  int Middle() const;
  int HMiddle() const;
  double AmountValue() const;
  double DateValue() const;
  const QString& OutputValue() const { return FValue; }

  // Box tests, inclusive of the edges.
  bool FitsLine(const TLineBox& L) const;
  bool FitsLineHorizontally(const TLineBox& L) const;
  bool FitsLineVertically(const TLineBox& Header) const;
  bool FitsElementVertically(const TTextElement& t) const;
  bool UnderLine(const TLineBox& L) const;
  // The table has a memo column and the element overlaps it horizontally.
  bool FitsMemoColumn(const TCompleteTable& C) const;

  bool isText() const { return ElementType == tetext; }
  bool isDate() const { return ElementType == tedate; }
  bool isAmount() const;
  bool isWholeNumber() const;
  // A whole number ("100", "-1 200") that its column and its row show to be money: it is an
  // amount though it has no decimals. Setting the value anew clears it.
  bool IsWholeAmount() const { return FWholeAmount; }
  void SetWholeAmount(bool b) { FWholeAmount = b; }
  int Map() const;
  QString ElementTypeAsString() const;

  // Split a leading date (amount) of at most 19 characters off the value; the longest
  // prefix that ends before a blank wins. False, with both left as they were, when none.
  bool ExtractDate(QString& sdate, QString& smemo) const;
  bool ExtractAmount(QString& samount, QString& smemo) const;
  bool StartsWithDate() const;
  bool DateRangePattern() const;

  static bool CheckIfAmount(const QString& s);
  static bool CheckIfDate(const QString& s);
  // True only when the date recogniser is known to turn s down in the state it is in now,
  // confirming no date order: converting s again would read nothing and change nothing.
  // False says nothing.
  static bool KnownNotADate(const QString& s);
  static bool CheckIfNumber(const QString& s);

  // Split the element found at tindex of the page's Texts into word groups (dates and
  // amounts kept whole) or into column titles; the pieces follow it in the list.
  static void BreakIt(TTextElement* t, int tindex, TPage* page);
  static void BreakHeader(TTextElement* t, int tindex, TPage* page);
  // Neighbourhood tests on the page's Texts around tfirst at tindex.
  static bool TextOnlyOnLine(TTextElement* tfirst, int tindex, TPage* page);
  static bool AmountOnLine(TTextElement* tfirst, int tindex, TPage* page);
  static bool DateOnLine(TTextElement* tfirst, int tindex, TPage* page);

  int Top = 0;
  int Height = 0;
  int Left = 0;
  int Width = 0;
  TTextElementType ElementType = tenull;
  int LineNumber = 0;
  const TTextElement* HeaderElement = nullptr;  // not owned

 private:
  QString FValue;
  // The amount answer for FValue, asked many times per element by the row rules; valid
  // while the parse whose answers it was taken under goes on (see TRecogniserMemoScope).
  mutable int FAmountParse = 0;
  mutable bool FAmountAnswer = false;
  int FYear = 0;
  bool FIsArtificial = false;
  bool FTreatAsText = false;
  bool FBroken = false;
  bool FWholeAmount = false;
};

// While one lives, the answers of the date and amount recognisers for element texts are
// kept and reused: a parse types the same texts again and again (pieces split and joined,
// rows tried twice). Regional settings and the preferred date order must not change while
// it lives. Scopes nest; the answers go with the outermost.
class TRecogniserMemoScope {
 public:
  TRecogniserMemoScope();
  ~TRecogniserMemoScope();
  TRecogniserMemoScope(const TRecogniserMemoScope&) = delete;
  TRecogniserMemoScope& operator=(const TRecogniserMemoScope&) = delete;
};

// True only when the amount recogniser (TAmountHelper::isThisAmount) says no to s, decided
// from its shape without the clean-up: a text longer than any amount, or an ASCII text with a
// word of letters, followed somewhere by a digit, from which the clean-up can take no letter
// (a letter left over is no amount). False says nothing.
bool CannotBeAmount(QStringView s);

// True only when the date-range reading (TDateHelper::FindDateRange) says no to s without
// converting anything: each of its readings needs one of its words or a dash
// (TDateHelper::DateRangeWords, the list the reading itself goes through) and a digit from 1
// to 9 after it, and the words that need both dates a digit on either side. An ASCII text
// without a digit, or without such a word or a dash, has no range; nor has one without letters
// whose first dash is its first unit (a negative amount), as the dash needs a date before it.
bool CannotBeDateRange(const QString& s);

// A plain decimal integer with an optional leading sign; false for anything else.
bool ReadDecimalInteger(const QString& s, long long& value);
