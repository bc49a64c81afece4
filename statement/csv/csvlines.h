#pragma once
// Preparation of delimited statement lines and the field splitting every reader of
// delimited lines uses. Statements come from banks, spreadsheets and copy-paste, so the
// rules are lenient: records quoted as a whole, quoted fields broken over lines, odd
// spaces, stray quotes.

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>

// A line never gives more fields than this (the widest worksheet has 16,384 columns); the
// rest of a longer line is not read, so a huge line of separators cannot exhaust memory.
constexpr int kMaxCSVFields = 16384;
// A quoted field may run over at most this many lines; a quote that stays open longer is
// taken as a stray quote and the lines are left as they are.
constexpr int kMaxJoinedLines = 50;

// A field longer than this is neither a date, an amount nor a column title: the recognisers
// would only spend time on it (a huge line must not take minutes).
constexpr int kMaxValueLength = 256;

// The date and amount tests of the delimited-text reader, with the length limit above.
// An empty order means the current one.
// Conversions are remembered for one reading (a statement repeats its dates), and a
// remembered date that confirmed a date order confirms it again, as a fresh conversion would.
bool CSVConvertDate(const QString& s, double& date, const QString& order = QString());
// The last conversion CSVConvertDate made with a reading, so that converting the same text
// again (the same field read twice, the same date on the next row) can be had without the
// lookup: while the remembered conversions and their state stand, the conversion would find
// it there and replay it, giving the same date and confirming the same order once more.
struct TCSVDateReading {
  QString text;             // a copy in its own buffer
  bool ok = false;
  double date = 0;
  bool early = true;        // refused on its text alone, whatever the state
  bool remembered = false;  // the conversion stands in the remembered ones
  int confirmed = -1;       // the order it confirms, -1 for none
  quint64 generation = 0;   // of the remembered conversions it stands in
};
// CSVConvertDate, replaying reading when it is of s and still stands; reading is then the
// conversion of s.
bool CSVConvertDate(const QString& s, double& date, const QString& order, TCSVDateReading& reading);
// Forgets the remembered conversions; a reading starts with it.
void ResetCSVDateCache();
// TAmountHelper::TryConvertAmount with shortcuts for plain numbers ("-1234.56"), which
// most amount fields are and which that conversion leaves as they stand, and for numbers
// grouped by commas ("-1,234.56"), which it reads without their commas.
bool CSVTryConvertAmount(const QString& s, double& value, bool keepalphas);
// True when a hyphen stands between two digits: an account number of digit groups or a
// date, never an amount (CSVTryConvertAmount refuses such texts).
bool HasHyphenBetweenDigits(const QString& s);
// True when s is a plain number of digits with an optional leading minus and one point.
bool IsPlainNumber(const QString& s);
// True when s is a number grouped in threes by commas, with a point and decimals, as
// spreadsheets format amounts: an optional leading minus, one to three digits (the first no
// zero), one or more groups ",ddd", a point and at least one digit ("-99,079.19").
bool IsGroupedNumber(const QString& s);
bool CSVIsDate(const QString& s);
bool CSVIsAmount(const QString& s);
// True when a column's title names a sign column ("Sign", "Vorzeichen", "Znak"), whose "-"
// and "+" say whether the amount beside them is a debit or a credit.
bool IsSignColumnTitle(const QString& title);

// Whether the lines are a workbook sheet's text, and which date system its day numbers count
// in: a sheet keeps a date left in the General number format as its day number ("45306"),
// which only the sheet's own system makes a date.
enum class TSheetDaySerials : std::uint8_t { None, From1900, From1904 };
void SetSheetDaySerials(TSheetDaySerials serials);
// A date column's value read as such a day number: five digits, an optional fraction (the
// time, dropped), a day from 1990 to 2069; false for anything else, and for every text while
// the lines are no sheet's.
bool SheetDaySerialDate(const QString& s, double& date);

// When set, no header line is searched and the data start at the first line.
void SetNoBodyDetection(bool value);
bool NoBodyDetection();

// Deletes lines from the top while the top line is blank after trimming.
void TrimLeadingEmptyLines(QStringList& lines);
// A whole record that was exported as one quoted field ("...""") made a plain record again.
QString UnwrapQuotedLine(const QString& line);
// True when the line ends inside an open quoted field.
bool HasOpenQuote(const QString& line, QChar separator);
// The line with each field written as a text formula (="0012345", or "=""0012345""" quoted
// once more), as exports write the texts a spreadsheet program must not read as numbers,
// made the quoted text it holds ("0012345"). Other fields stay as they are.
QString UnwrapTextFormulas(const QString& line, QChar separator);
// Unwraps quoted records, blanks odd spaces and joins lines that end inside a quoted field
// with the lines that close it (joined by a space); fields written as text formulas are
// unwrapped.
void JoinBrokenLines(QStringList& lines, QChar separator);
// The separator with the most fields over the first lines: the default, then ",", tab,
// ";" and "|"; ties go to the earlier one.
QChar DetectFieldSeparator(const QStringList& lines, QChar defaultSeparator);
// Splits one line into trimmed fields. An empty line gives no field; a separator at the
// end adds an empty field.
void SplitCSVLine(const QString& line, QStringList& fields, QChar separator);
// Splits a line whose every quote opens a field at its very start or closes it just before a
// separator or the line's end (no quote inside a field, no blank beside those quotes, no blank
// leading the line, the separator no blank nor quote, the line no record quoted whole) into
// the fields SplitCSVLine gives for it, in one pass; false, with nothing done, for any other
// line. A sheet's text is such lines: a field is quoted only for the delimiter in its text.
bool SplitPlainlyQuotedLine(const QString& line, QStringList& fields, QChar separator);
// While one stands, SplitCSVLine tries each line with quotes as a plainly quoted one first.
class TPlainlyQuotedLinesScope {
 public:
  TPlainlyQuotedLinesScope();
  ~TPlainlyQuotedLinesScope();
  TPlainlyQuotedLinesScope(const TPlainlyQuotedLinesScope&) = delete;
  TPlainlyQuotedLinesScope& operator=(const TPlainlyQuotedLinesScope&) = delete;

 private:
  bool FBefore;
};
// The field at index (0-based) of what SplitCSVLine gives for the line, with the same effect
// on the dot as a date separator, without building the other fields; empty when the line has
// no such field. scratch is used for lines that need a whole split.
QString SplitCSVField(const QString& line, QChar separator, qsizetype index, QStringList& scratch);
// The same field as a view into line, or into scratch for a line that needs a whole split;
// it holds until either changes.
QStringView SplitCSVFieldView(const QString& line, QChar separator, qsizetype index, QStringList& scratch);
// One letter per field: D date, F number with decimals, N whole number, S other text, and
// emptyLetter for a blank field. The date tests feed the date-order confirmation weights.
QString FieldTypePattern(const QStringList& fields, QChar emptyLetter);
