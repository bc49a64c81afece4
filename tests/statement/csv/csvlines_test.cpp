/*
 * Feeds short in-memory lines to the functions that turn raw delimited text into fields, and
 * compares the results with tables of expected values. The steps covered are repairing a list of
 * lines (joining, unwrapping, trimming), choosing the separator, splitting a line and judging what
 * a field holds. Repair has to come before splitting, since a field may run over several lines.
 * Two settings live outside the calls: whether a dot may separate dates, which splitting itself
 * can switch off, and the day number system of a sheet. Tests that depend on either set it first.
 */
#include "statement/csv/csvlines.h"

#include "tests/statement/csv/csvtestsupport.h"
#include "tests/support/qstringprinter.h"

namespace {

using CSVLinesTest = CSVTest;

struct SplitCase {
  const char* name;
  QString line;
  QChar separator;
  QStringList fields;
};

TEST_F(CSVLinesTest, SplitsFields) {
  // A quote opens a field only at its start, blanks aside, so the one in 5" PIPE is plain text. A
  // quote that never closes is plain text too: "Coffee keeps its quote and the comma after it
  // still separates, which saves the amount. A record quoted as a whole is unwrapped first and
  // then split, giving three fields for "a,b,c". An empty line has no fields, while a line of
  // blanks has one empty field.
  const SplitCase cases[] = {
      {"quoted separator", "a,\"b,c\",d", u',', {"a", "b,c", "d"}},
      {"trailing separator", "a,b,", u',', {"a", "b", ""}},
      {"trailing separator and blank", "a,b, ", u',', {"a", "b", ""}},
      {"doubled quotes", "\"x\"\"y\"\"z\"", u',', {"x\"y\"z"}},
      {"empty line", "", u',', {}},
      {"blank line", "   ", u',', {""}},
      {"fields trimmed", " a ,  b  ", u',', {"a", "b"}},
      {"whole record quoted", "\"a,b,c\"", u',', {"a", "b", "c"}},
      {"whole record with doubled quotes", "\"a,\"\"b,c\"\",d\"", u',', {"a", "b,c", "d"}},
      {"quote after blanks opens", "a, \"b,c\"", u',', {"a", "b,c"}},
      {"tab separated quoted", "a\t\"b\tc\"\td", u'\t', {"a", "b\tc", "d"}},
      {"semicolons", "1;\"x;y\";-2,50", u';', {"1", "x;y", "-2,50"}},
      {"quote inside a field is a character",
       "01/02/2019,5\" PIPE,-12.50",
       u',',
       {"01/02/2019", "5\" PIPE", "-12.50"}},
      {"quote inside a word", "a,O\"Brien,3", u',', {"a", "O\"Brien", "3"}},
      {"unclosed quote leaves the rest readable",
       "01/02/2019,\"Coffee,-3.50",
       u',',
       {"01/02/2019", "\"Coffee", "-3.50"}},
      {"closed then more text", "\"ab\"cd,e", u',', {"abcd", "e"}},
      {"field still in quotes after trim", "a,  \"\"\"b\"\"\"  ", u',', {"a", "b"}},
  };
  for (const SplitCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    // The leftover entry proves that a split replaces the list: if it only appended, even the
    // empty line would come back with one field.
    QStringList fields{"stale"};
    SplitCSVLine(tc.line, fields, tc.separator);
    EXPECT_EQ(fields, tc.fields);
  }
}

// QString's == takes a null and an empty string as equal, so a comparison of whole lists cannot
// tell a field with nothing between its separators from one holding blanks. Here the two are told
// apart by isNull. The tab is tried as well because it is white space itself and must not be
// trimmed away as a blank.
TEST_F(CSVLinesTest, MissingFieldsAreNullAndBlankOnesEmpty) {
  for (const QChar separator : {QChar(u','), QChar(u'\t')}) {
    QStringList fields;
    SplitCSVLine(QStringLiteral("a,,  ,b").replace(u',', separator), fields, separator);
    ASSERT_EQ(fields.size(), 4);
    EXPECT_TRUE(fields[1].isNull());
    EXPECT_TRUE(fields[2].isEmpty());
    EXPECT_FALSE(fields[2].isNull());
    EXPECT_EQ(fields[3], "b");
  }
}

// One field of a line is the field SplitCSVLine gives there, and taking it decides the dot
// as a date separator as splitting the whole line does.
TEST_F(CSVLinesTest, OneFieldIsTheFieldOfTheWholeSplit) {
  const QString lines[] = {
      "01/15/2019,Coffee,-3.50",  " 12.05 , 01-02-2019 ,x", "a,\"b,c\",01/02/2019", "a,b,",
      "a,b, ",                    "   ",                    "x",                    "  ,  ,  ",
      "12.05,15.01.2019,z",       "\"a,b,c\"",              "1;2/3/2019;x",         "5\" PIPE,01/02/19",
  };
  for (const QString& line : lines) {
    // No line here has more than three fields, so -1, 3 and 4 lie outside every one of them and
    // must give an empty string instead of failing.
    for (qsizetype index = -1; index < 5; ++index) {
      SCOPED_TRACE(line.toStdString() + " field " + std::to_string(index));
      const QChar separator = line.contains(u';') ? u';' : u',';
      // Splitting can switch this setting off as a side effect, so it is turned on again before
      // each of the two calls. Without the second reset the single-field call would start from
      // what the full split left, and the comparison of the two outcomes would prove nothing.
      TDateHelper::ConsiderDotAsSeparator(true);
      QStringList fields;
      SplitCSVLine(line, fields, separator);
      const bool dotAfterSplit = TDateHelper::IsDotConsideredAsSeparator();
      const QString whole = index >= 0 && index < fields.size() ? fields[index] : QString();
      TDateHelper::ConsiderDotAsSeparator(true);
      QStringList scratch;
      EXPECT_EQ(SplitCSVField(line, separator, index, scratch), whole);
      EXPECT_EQ(TDateHelper::IsDotConsideredAsSeparator(), dotAfterSplit);
    }
  }
}

TEST_F(CSVLinesTest, SlashDateSwitchesTheDotSeparatorOff) {
  TDateHelper::ConsiderDotAsSeparator(true);
  QStringList fields;
  // A dotted number alone decides nothing and leaves the setting on; the slash date in the next
  // line switches it off although 12.05 stands beside it.
  SplitCSVLine(QStringLiteral("12.05,x"), fields, u',');
  EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
  SplitCSVLine(QStringLiteral("01/15/2019,12.05"), fields, u',');
  EXPECT_FALSE(TDateHelper::IsDotConsideredAsSeparator());
}

TEST_F(CSVLinesTest, LineWithTooManyFieldsIsCut) {
  QString line;
  line.reserve(2 * (kMaxCSVFields + 100));
  // Each round adds one digit and one comma, so the line holds over a hundred fields more than the
  // limit. The split stops at kMaxCSVFields and drops the rest.
  for (int i = 0; i < kMaxCSVFields + 100; ++i) line += QStringLiteral("1,");
  QStringList fields;
  SplitCSVLine(line, fields, u',');
  EXPECT_EQ(fields.size(), kMaxCSVFields);
}

struct OpenQuoteCase {
  const char* name;
  QString line;
  bool open;
};

TEST_F(CSVLinesTest, OpenQuote) {
  // A doubled quote inside a quoted field stands for one character and closes nothing, so a,"x""y
  // is still open at its end.
  const OpenQuoteCase cases[] = {
      {"no quote", "a,b", false},
      {"closed", "a,\"b\",c", false},
      {"open after separator", "a,\"line one", true},
      {"open at start", "\"line one", true},
      {"quote inside a field", "a,5\" pipe", false},
      {"doubled quote inside", "a,\"x\"\"y", true},
  };
  for (const OpenQuoteCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    EXPECT_EQ(HasOpenQuote(tc.line, u','), tc.open);
  }
}

struct JoinCase {
  const char* name;
  QStringList lines;
  QStringList joined;
};

TEST_F(CSVLinesTest, JoinsBrokenLines) {
  // The parts of a broken field are joined with one space. A record quoted as a whole loses its
  // outer quotes and each inner pair becomes one quote: "a,""b"",c""" turns into a,"b",c".
  // No-break spaces become plain ones. A quote that no later line closes joins nothing, so the
  // lines after it stay separate records.
  const JoinCase cases[] = {
      {"two parts", {"a,\"line one", "line two\",b", "c,d"}, {"a,\"line one line two\",b", "c,d"}},
      {"three parts", {"a,\"one", "two", "three\",b"}, {"a,\"one two three\",b"}},
      {"unwrapped record", {"\"a,\"\"b\"\",c\"\"\"", "x"}, {"a,\"b\",c\"", "x"}},
      {"escaped quotes inside a broken field",
       {"a,\"say \"\"hi", "there\"\"\",b"},
       {"a,\"say \"\"hi there\"\"\",b"}},
      {"odd spaces", {QString::fromUtf16(u"a\u00A0b,c")}, {"a b,c"}},
      {"stray quote is left alone", {"a,\"never closed", "b,1", "c,2"}, {"a,\"never closed", "b,1", "c,2"}},
      {"open quote on the last line", {"x,y", "a,\"open"}, {"x,y", "a,\"open"}},
      // The list is made afresh only from the first line that changes: lines before and after it stay.
      {"nothing to change", {"x,y", "", "a,b", "c,d"}, {"x,y", "", "a,b", "c,d"}},
      {"a join after plain lines", {"x,y", "", "a,\"one", "two\",b", "c,d"}, {"x,y", "", "a,\"one two\",b", "c,d"}},
      {"odd spaces on the last line only", {"x,y", "a,b", QString::fromUtf16(u"c\u00A0d,e")}, {"x,y", "a,b", "c d,e"}},
      {"an unwrapped record after plain lines", {"x,y", "\"a,\"\"b\"\",c\"\"\""}, {"x,y", "a,\"b\",c\""}},
      {"a join on the first line", {"a,\"one", "two\",b", "", "c,d"}, {"a,\"one two\",b", "", "c,d"}},
  };
  for (const JoinCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    QStringList lines = tc.lines;
    JoinBrokenLines(lines, u',');
    EXPECT_EQ(lines, tc.joined);
  }
}

// Exports write texts a spreadsheet must keep as typed as text formulas; only a whole field
// of that shape is one, and a formula's text may hold the separator.
TEST_F(CSVLinesTest, TextFormulasAreTheTextsTheyHold) {
  struct FormulaCase {
    const char* name;
    QString line;
    QChar separator;
    QString unwrapped;
  };
  // Only the equals sign goes; the quotes stay, because they still shield a separator inside the
  // text: ="a,b",1 becomes "a,b",1 and splits into two fields. A formula quoted once more,
  // "=""15/01/2024""", first loses its outer quotes and doubled pairs, then its equals sign.
  const FormulaCase cases[] = {
      {"dates and account numbers", "=\"000123\";=\"15.01.2024\";Shop;-12,50", u';', "\"000123\";\"15.01.2024\";Shop;-12,50"},
      {"a blank before the sign", "a, =\"0012\" ,b", u',', "a, \"0012\" ,b"},
      {"quoted once more", "\"=\"\"15/01/2024\"\"\";Shop;-12,50", u';', "\"15/01/2024\";Shop;-12,50"},
      {"the separator inside the formula", "=\"a,b\",1", u',', "\"a,b\",1"},
      {"the last field", "Shop\t=\"-12.50\"", u'\t', "Shop\t\"-12.50\""},
      {"a formula that does not end the field", "=\"12\"x,b", u',', "=\"12\"x,b"},
      {"a formula never closed", "a,=\"12,b", u',', "a,=\"12,b"},
      {"an equals sign inside a quoted text", "\"x =\"\"y\"\"\",=\"1\"", u',', "\"x =\"\"y\"\"\",\"1\""},
      {"an equals sign in a plain text", "a=\"b\",c", u',', "a=\"b\",c"},
      {"no formula", "a,b,c", u',', "a,b,c"},
  };
  for (const FormulaCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    EXPECT_EQ(UnwrapTextFormulas(tc.line, tc.separator), tc.unwrapped);
  }
  QStringList lines{"Date,Amount", "=\"01/15/2024\",=\"-12.50\""};
  // Joining also unwraps the formulas, so the split that follows sees ordinary quoted fields and
  // gives the bare date and amount.
  JoinBrokenLines(lines, u',');
  QStringList fields;
  SplitCSVLine(lines[1], fields, u',');
  EXPECT_EQ(fields, (QStringList{"01/15/2024", "-12.50"}));
}

// A sheet keeps a date left in the General format as its day number; only a sheet's date
// column reads one, in the sheet's own date system.
TEST_F(CSVLinesTest, SheetDayNumbersAreDatesOnlyOfSheets) {
  struct SerialCase {
    const char* name;
    TSheetDaySerials serials;
    QString text;
    bool read;
    int year, month, day;
  };
  // The two systems count from different days, 1462 apart: 43844 + 1462 = 45306, so both numbers
  // mean 15 January 2024. A fraction is the time of day and is dropped. The limits keep other
  // whole numbers, such as 4711 or 20240115, from passing as dates.
  const SerialCase cases[] = {
      {"1900 system", TSheetDaySerials::From1900, "45306", true, 2024, 1, 15},
      {"a time after the day", TSheetDaySerials::From1900, "45306.60417", true, 2024, 1, 15},
      {"1904 system", TSheetDaySerials::From1904, "43844", true, 2024, 1, 15},
      {"the first day read", TSheetDaySerials::From1900, "32874", true, 1990, 1, 1},
      {"the last day read", TSheetDaySerials::From1900, "62093", true, 2069, 12, 31},
      {"before 1990", TSheetDaySerials::From1900, "32873", false, 0, 0, 0},
      {"past 2069", TSheetDaySerials::From1900, "62094", false, 0, 0, 0},
      {"a count beyond the days", TSheetDaySerials::From1900, "65535", false, 0, 0, 0},
      {"four digits", TSheetDaySerials::From1900, "4711", false, 0, 0, 0},
      {"yyyymmdd", TSheetDaySerials::From1900, "20240115", false, 0, 0, 0},
      {"a sign", TSheetDaySerials::From1900, "-45306", false, 0, 0, 0},
      {"a point without a fraction", TSheetDaySerials::From1900, "45306.", false, 0, 0, 0},
      {"a comma", TSheetDaySerials::From1900, "45306,5", false, 0, 0, 0},
      {"delimited text", TSheetDaySerials::None, "45306", false, 0, 0, 0},
  };
  for (const SerialCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    // The system is not an argument of the conversion but a setting kept between calls, so each
    // case sets its own.
    SetSheetDaySerials(tc.serials);
    double date = 0;
    EXPECT_EQ(SheetDaySerialDate(tc.text, date), tc.read);
    if (tc.read) {
      EXPECT_EQ(date, EncodeDate(tc.year, tc.month, tc.day));
    }
  }
  // Puts the setting back whatever the last case used, so that later tests do not read plain
  // numbers as dates.
  SetSheetDaySerials(TSheetDaySerials::None);
}

TEST_F(CSVLinesTest, QuoteOpenLongerThanTheJoinLimitIsStray) {
  QStringList lines{"a,\"open"};
  // The closing quote comes kMaxJoinedLines + 1 lines after the opening one, just too far, so
  // nothing is joined and the list must come back unchanged.
  for (int i = 0; i < kMaxJoinedLines; ++i) lines.append(QStringLiteral("middle"));
  lines.append(QStringLiteral("closed\",b"));
  const QStringList before = lines;
  JoinBrokenLines(lines, u',');
  EXPECT_EQ(lines, before);
}

TEST_F(CSVLinesTest, StrayQuoteDoesNotSwallowTheFile) {
  QStringList lines{"01/02/2019,\"Coffee,-3.50"};
  for (int i = 0; i < 20000; ++i) lines.append(QStringLiteral("01/03/2019,Tea,-2.00"));
  JoinBrokenLines(lines, u',');
  // Stops the test here if lines were joined, as the next check needs a second line to exist.
  ASSERT_EQ(lines.size(), 20001);
  EXPECT_EQ(lines[1], "01/03/2019,Tea,-2.00");
}

TEST_F(CSVLinesTest, TrimsLeadingEmptyLines) {
  QStringList lines{"", "  ", "\t", "a", "", "b"};
  // Only the leading run is removed; the empty line between "a" and "b" stays, and a list of
  // nothing but blank lines ends up empty.
  TrimLeadingEmptyLines(lines);
  EXPECT_EQ(lines, (QStringList{"a", "", "b"}));
  QStringList blank{"", " "};
  TrimLeadingEmptyLines(blank);
  EXPECT_TRUE(blank.isEmpty());
}

struct SeparatorCase {
  const char* name;
  QStringList lines;
  QChar defaultSeparator;
  QChar expected;
};

TEST_F(CSVLinesTest, DetectsTheSeparator) {
  // The default wins when there is nothing to count and on a tie, as in "a;b,c" with one of each.
  // In the padding case a raw count would be 12 semicolons to 4 commas, yet the comma must win,
  // because separators with only blanks between them do not count.
  const SeparatorCase cases[] = {
      {"no lines", {}, u',', u','},
      {"no separator at all", {"abc", "def"}, u';', u';'},
      {"semicolons beat the default comma",
       {"Date;Debit;Credit;Balance", "01/02/2019;1,50;;3,00"},
       u',',
       u';'},
      {"tabs", {"a\tb\tc", "1\t2\t3"}, u',', u'\t'},
      {"pipes", {"a|b|c", "1|2|3"}, u',', u'|'},
      {"tie goes to the default", {"a;b,c"}, u',', u','},
      {"padding runs do not vote", {"a,b", "; ; ; ; ,; ; ; ; ,; ; ; ; ,"}, u',', u','},
  };
  for (const SeparatorCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    EXPECT_EQ(DetectFieldSeparator(tc.lines, tc.defaultSeparator), tc.expected);
  }
}

TEST_F(CSVLinesTest, FieldTypes) {
  // The pattern has one letter per field: D for a date, F for a number with decimals, N for a
  // whole number, S for other text. The caller chooses the letter for empty fields, which blank
  // ones get too.
  EXPECT_EQ(FieldTypePattern(QStringList{"01/15/2019", "12.50", "12", "Coffee", ""}, u'E'), "DFNSE");
  EXPECT_EQ(FieldTypePattern(QStringList{"12.00", " "}, u'x'), "Fx");
}

// Account numbers of digit groups are neither amounts nor dates; amounts and dates that
// carry hyphens of their own still read.
TEST_F(CSVLinesTest, AccountNumbersAreNeitherAmountsNorDates) {
  struct Case {
    const char* text;
    bool amount;
    bool date;
  };
  // A leading hyphen is a sign and hyphens in a year-month-day text belong to the date, but digit
  // groups joined by hyphens must fail both conversions.
  const Case cases[] = {
      {"11600006-00000000-87654321", false, false},
      {"12345678-12345678", false, false},
      {"10918001-00000123-45670001", false, false},
      {"2023-01-05", false, true},
      {"-12.50", true, false},
      {"1000", true, false},
  };
  for (const Case& c : cases) {
    double value = 0;
    EXPECT_EQ(CSVTryConvertAmount(QString::fromUtf8(c.text), value, true), c.amount) << c.text;
    double date = 0;
    EXPECT_EQ(CSVConvertDate(QString::fromUtf8(c.text), date), c.date) << c.text;
  }
}

}  // namespace
