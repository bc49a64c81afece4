#pragma once
// Recognition of statement dates written in any order and style (01/15/2019, 15.01.2019,
// 2019-01-15, Jan 15 2019, 15 janvier 2019, 15JAN19, dates without a year), and of dates
// and date ranges inside longer texts.
//
// The recogniser learns: every date that reads in only one field order (its day is above
// 12) adds a confirmation weight to that order, and a reader can afterwards make the most
// confirmed order the preferred one and read its file again. That learning state is
// process-wide and is set by the readers before they read.
//
// Order texts handed out are the lower-case "m/d/y", "d/m/y" and "y/m/d"; order texts handed
// in are matched without regard to case. Every converted date carries the time 13:00.

#include "platform/clock.h"

#include <QString>
#include <QStringList>

#include <vector>

// The year given to dates written without one; the main window sets it from its year
// setting, the PDF import from the statement period.
extern int DefaultYear;
// The month of a statement period's start, set by the PDF import.
extern int DefaultMonth;

// Everything the recogniser has learnt and been told, as one value: a caller that reads a
// text only to show it (a preview) keeps the state and puts it back afterwards, so that the
// next real read starts where it would have started.
struct TDateHelperState {
  QString Preferred;
  QString Confirmed;
  int Weights[3] = {0, 0, 0};
  int CurrentYear = 0;
  bool DotAsSeparator = true;
  bool DotConfirmed = false;
  int DefaultYear = 0;
  int DefaultMonth = 0;
};

// How a range word joins the two dates of a period.
enum class TRangeJoin {
  EitherEnd,  // either date may be missing: the one found stands for both
  BothEnds,   // both dates must read, as the word is short enough to stand in other texts too
  Dash,       // a dash anywhere between the dates, not a word of its own
};

// One step of the date-range reading, in the order FindDateRange takes them.
struct TDateRangeWord {
  QString Word;     // upper case, found as a word of its own (the dash: anywhere)
  QString Opening;  // the word that may open such a range ("FROM ... TO"): the text up to it goes first
  int Skip;         // units from the word's start to where the second date's text begins
  TRangeJoin Join;
};

class TDateHelper {
 public:
  TDateHelper() = delete;

  static TDateHelperState SaveState();
  static void RestoreState(const TDateHelperState& state);

  // Indexes of the three field orders, also the indexes of the confirmation weights.
  static constexpr int kMDY = 0;
  static constexpr int kDMY = 1;
  static constexpr int kYMD = 2;

  // Start-up state: this year from the clock, DefaultYear := CurrentYear, the preferred
  // order from the locale's short date format (month first when that format starts with
  // the year), weights cleared, "." allowed as a separator and not confirmed. Runs on first
  // use; start-up and tests call it again to start from a known state.
  static void Initialize();

  // True when s is a date; aDate receives it at 13:00, or 0 when s is no date. An empty
  // aDateFormat means the preferred order; YearToUse 0 means DefaultYear, a negative
  // YearToUse means that the text must carry its own year.
  static bool ConvertDate(const QString& s, TDateTime& aDate, const QString& aDateFormat, int YearToUse);
  // The same with the current order.
  static bool ConvertDate(const QString& s, TDateTime& aDate, int YearToUse);
  // Converts with the current order and DefaultYear into a scratch date (weights change).
  static bool IsDate(const QString& s);
  // True only for a text that ConvertDate turns down in the recogniser's present state
  // whatever the order asked for, with the same YearToUse, and without learning anything:
  // a quick look at the text's shape that spares a full conversion of most words and
  // amounts. False says nothing: the text must still be converted.
  static bool CannotBeDate(const QString& s, int YearToUse = 0);
  // Whether CannotBeDate's answer for s may change with the year asked with or with what the
  // recogniser has learnt (the dot, the default year, the order): only for a text of digits
  // and separators within the shape look's length that holds a digit from 1 to 9. Any other
  // text is turned down, or not, by its units, letters and words and the regional settings.
  static bool ShapeAnswerReadsState(const QString& s);
  // Whether an ASCII upper-case text holds a name of letters that a step of the conversion
  // removes, translates or reads as a month (the shape look's first question), and the
  // names themselves.
  static bool HoldsShapeName(QStringView upper);
  static QStringList ShapeNameList();
  // The orders (bit 1 << kMDY, 1 << kDMY, 1 << kYMD) in which s reads as a date; nothing is
  // learnt. 0 when s is no date.
  static int FittingDateOrders(const QString& s, int YearToUse);
  // The one order of a column (or a file) of date texts, decided from all of them: the order
  // the most texts read in, so a text that reads in one order only decides for every text,
  // two-digit years included; ties go to preferred (the preferred order when empty), then
  // to M/D/Y, D/M/Y, Y/M/D. Empty when no text is a date.
  static QString DecideDateOrder(const QStringList& texts, const QString& preferred, int YearToUse = 0);

  // A date inside a longer text: leading words that neither start with a digit nor are a
  // month are dropped; the rest must be a date with its own year.
  static bool FindDate(const QString& s, TDateTime& d1);
  // A from-to period ("from 01/01/2019 to 01/31/2019", "du ... au ...", "Dec 1 - Dec 31, 2018").
  static bool FindDateRange(const QString& s, TDateTime& d1, TDateTime& d2);
  // The words and the dash that join the two dates of a range, in the order FindDateRange
  // tries them: the one list both that reading and the quick range look in the PDF import use.
  static const std::vector<TDateRangeWord>& DateRangeWords();
  // The month words of the program's languages that are read only in the shape of a whole date
  // ("12 lis 2024", "05. Okt. 2024"), lower case, as the conversion knows them.
  static const QStringList& LanguageMonthWords();
  static bool IsDateRange(const QString& s);
  // Four words, number word number word, whose pairs are both dates ("12 JAN 15 JAN").
  static bool TwoDatesTogether(const QString& s, QString& d1, QString& d2);

  // The month 1 to 12 named by s (English, the locale's names, or a translated name), 0 when none.
  static int LocateMonth(const QString& s);
  static bool HasMonth(const QString& s);
  // Keyword match of MonthToEnglish(sValue) against the English month names and abbreviations.
  static bool MonthMatch(const QString& sValue, bool HasToBeExact = false, bool HastoStartWith = false,
                         const QString& ExtraValue = QString());
  // s with foreign month names (Afrikaans, Portuguese, Spanish, French, German) made English.
  static QString MonthToEnglish(const QString& s);
  // A day and a month word of any of the program's languages without a year ("02 жов",
  // "3 set", "15-mag"), written the English way ("02 OCT"); empty for any other text. Read
  // only where the text stands in a column of dates: in free text such a pair is as often a
  // holiday ("1 Maggio") or a quantity ("3 set") as a date.
  static QString DayMonthWordAsEnglish(const QString& s);

  // "m/d/y", "d/m/y", "y/m/d".
  static const QStringList& GetDefaultDateFormats();
  // The locale's date separator, then "/", "-", "." (only while the dot is allowed) and "'".
  static const QStringList& GetDateSeparators();
  // Index 0 to 2 of the order whose first letter is that of aShortDateFormat (the preferred
  // order when empty), -1 when none fits.
  static int GetDateFormatIndex(const QString& aShortDateFormat);
  // Entry i of list (of the default orders when list is null); negative i counts as 0, an
  // index past the end gives an empty text.
  static QString GetDateFormatByIndex(int i, const QStringList* list = nullptr);
  // The lower-case order text of the preferred order ("m/d/y" when it fits none).
  static QString GetCurrentDateFormat();

  // Preferred and confirmed order := the order s names ("m/d/y" when none); weights cleared.
  static void SetPreferredDateFormat(const QString& s);
  // Confirmed order := s; the weight of that order grows by one.
  static void SetConfirmedDateFormat(const QString& s);
  // The same for an order that is upper case already, as the confirmed order is kept: no
  // new text is made, so replaying a remembered conversion costs no allocation.
  static void SetConfirmedUpperDateFormat(const QString& upper);
  // The most confirmed order (ties to the lower index; the confirmed order when no weight)
  // becomes preferred and confirmed.
  static void SetConfirmedAsPreferredDateFormat();
  // True when the preferred and the confirmed order differ.
  static bool RescanNeeded();
  static void ResetDateFormatWeights();
  // The confirmation weight of order index (kMDY, kDMY, kYMD); 0 for any other index.
  static int DateFormatWeight(int index);
  static const QString& PreferredDateFormat();
  static QString ConfirmedDateFormat();

  // The reference year of the two-digit-year window.
  static int CurrentYear();
  static void SetCurrentYear(int y);
  // CurrentYear := this year, from the process clock.
  static void InitCurrentYear();

  // Whether "." may separate date fields; changing it rebuilds the separator list.
  static void ConsiderDotAsSeparator(bool value);
  // Set by readers once "." is known to separate the dates of a file.
  static void DateDotSeparatorConfirmed(bool value);
  // True when the dot is allowed or confirmed.
  static bool IsDotConsideredAsSeparator();
  // While set, a day, a month and a year between two dots ("05.01.24", "2024.01.15") read as
  // a date also where "." separates no dates: a delimited statement switches the dot off once
  // another column holds slashed dates, and its dotted date column is still dates.
  static void ReadDottedDatesAlways(bool value);
  static bool DottedDatesAlways();

  // A date picture made safe for formatting: double quotes removed, every character other
  // than D, M and Y quoted ("MM/DD/YYYY" gives MM"/"DD"/"YYYY).
  static QString NormalizeDateFormat(const QString& s);

 private:
  // ConvertDate; with fitting, every order is tried, the orders that fit are set as bits
  // and no order is confirmed.
  static bool Read(const QString& s, TDateTime& aDate, const QString& aDateFormat, int YearToUse,
                   int* fitting);
  // The numbers and the English, locale and translated month names of Read; a day, a month
  // word of the other languages and a year are read after it.
  static bool ReadNumbersAndNames(const QString& s, TDateTime& aDate, const QString& aDateFormat,
                                  int YearToUse, int* fitting);
};

// Sets TDateHelper::ReadDottedDatesAlways for its life and restores the value before it.
class TDottedDatesScope {
 public:
  TDottedDatesScope() : FBefore(TDateHelper::DottedDatesAlways()) {
    TDateHelper::ReadDottedDatesAlways(true);
  }
  ~TDottedDatesScope() { TDateHelper::ReadDottedDatesAlways(FBefore); }
  TDottedDatesScope(const TDottedDatesScope&) = delete;
  TDottedDatesScope& operator=(const TDottedDatesScope&) = delete;

 private:
  bool FBefore;
};
