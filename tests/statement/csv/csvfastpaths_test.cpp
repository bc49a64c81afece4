// The shortcuts of the delimited-text reader against the general routines they stand in
// for: each must give what the general one gives, on every input it takes.
#include "statement/csv/csvlines.h"
#include "statement/csv/csvparser.h"
#include "statement/csv/phrasefilter.h"
#include "statement/text/amounthelper.h"
#include "statement/text/matchhelper.h"
#include "statement/text/utils.h"

#include "platform/textutil.h"

#include "tests/statement/csv/csvtestsupport.h"
#include "tests/support/qstringprinter.h"

#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace {

using CSVFastPathsTest = CSVTest;

// Texts close to the phrases of a list: each phrase as written, in other letter cases,
// with digits, punctuation and blanks in it, cut short and run on, plus the usual run of
// descriptions and random texts over the units the matcher treats specially.
QStringList NearTexts(const QString& list, std::mt19937& random) {
  QStringList texts = {"", " ", "POS PURCHASE COFFEE SHOP 100000", "ACH DEPOSIT PAYROLL", "Total", "TOTAL:",
                       "total 12", "T", "TO", "Closing balance", "closing-balance 2019", "PAYMENT SOLDE",
                       "Payment Status", "Итого", "Saldo początkowe 01.01", "1234", "((", "Balance brought forward"};
  for (const QString& phrase : TMatchHelper::SplitPhrases(list)) {
    texts << phrase << phrase.toLower() << phrase + QStringLiteral(" 2019") << QStringLiteral("01/31 ") + phrase
          << phrase.left(2) << phrase.left(phrase.size() - 1) << phrase + u'S' << QString(phrase).replace(u' ', u'-')
          << QString(phrase).insert(1, QStringLiteral(" .#")) << QStringLiteral("(") + phrase + QStringLiteral("):");
  }
  const char16_t alphabet[] = u" .-/#()'0159aAbBlLtToOsSéÉИ\t";
  std::uniform_int_distribution<int> length(0, 12);
  std::uniform_int_distribution<std::size_t> unit(0, std::size(alphabet) - 2);
  for (int i = 0; i < 2000; ++i) {
    QString t;
    for (int n = length(random); n > 0; --n) t += QChar(alphabet[unit(random)]);
    texts << t;
  }
  return texts;
}

TEST_F(CSVFastPathsTest, PhraseFilterRefusesOnlyWhatTheMatcherRefuses) {
  std::mt19937 random(31);
  for (const QString* list : {&StatedBalancePhrases, &StatedTotalWords, &BalanceTotalPhrases, &DebitMarkers,
                              &CreditMarkers, &NotPostedMarkers}) {
    const TExactPhraseFilter filter(*list);
    for (const QString& text : NearTexts(*list, random)) {
      SCOPED_TRACE(text.toStdString() + " in " + list->left(30).toStdString());
      if (TMatchHelper::Match(text, *list, true)) {
        EXPECT_TRUE(filter.MayMatch(text, false));
      }
      QString words = text;
      words.remove(QRegularExpression(QStringLiteral("[0-9]")));
      if (TMatchHelper::Match(words, *list, true)) {
        EXPECT_TRUE(filter.MayMatch(text, true));
      }
    }
  }
  // What it is for: the descriptions of ordinary rows go no further.
  const TExactPhraseFilter balances(StatedBalancePhrases);
  for (const char* description : {"POS PURCHASE COFFEE SHOP 100000", "ACH DEPOSIT PAYROLL ACME CORP 100001",
                                  "CHECK 1234", "Amazon Marketplace"})
    EXPECT_FALSE(balances.MayMatch(QString::fromLatin1(description), true)) << description;
}

// The fields of a line are the same whether the list was empty or held another line's.
TEST_F(CSVFastPathsTest, SplitIntoAKeptListGivesTheFreshFields) {
  const QString lines[] = {"01/15/2019,Coffee shop,-3.50,100.00,REF1",
                           "a,,  ,b",
                           "x",
                           "  ,  ,  ",
                           "",
                           "one,two,three,four,five,six,seven",
                           "a,\"b,c\",d",
                           "12.05,01/02/2019,z",
                           "short,line"};
  QStringList kept;
  for (int round = 0; round < 2; ++round) {
    for (const QString& line : lines) {
      SCOPED_TRACE(line.toStdString());
      TDateHelper::ConsiderDotAsSeparator(true);
      QStringList fresh;
      SplitCSVLine(line, fresh, u',');
      const bool dotAfterFresh = TDateHelper::IsDotConsideredAsSeparator();
      TDateHelper::ConsiderDotAsSeparator(true);
      SplitCSVLine(line, kept, u',');
      EXPECT_EQ(TDateHelper::IsDotConsideredAsSeparator(), dotAfterFresh);
      ASSERT_EQ(kept, fresh);
      for (qsizetype i = 0; i < fresh.size(); ++i) EXPECT_EQ(kept[i].isNull(), fresh[i].isNull()) << i;
    }
  }
  // The caller's copy of the list keeps its own fields.
  QStringList fields;
  SplitCSVLine(QStringLiteral("a,b,c"), fields, u',');
  const QStringList copy = fields;
  SplitCSVLine(QStringLiteral("x,y"), fields, u',');
  EXPECT_EQ(copy, QStringList({"a", "b", "c"}));
  EXPECT_EQ(fields, QStringList({"x", "y"}));
}

// Separators are found wherever they stand in a line: fields of every length from none to
// past two blocks of eight units, in every order, with commas and with tabs.
TEST_F(CSVFastPathsTest, SplitFindsSeparatorsAtEveryPlace) {
  for (const QChar separator : {QChar(u','), QChar(u'\t')}) {
    for (int first = 0; first < 20; ++first) {
      for (int second = 0; second < 20; ++second) {
        // Begun and ended by a field of text: blanks at a line's ends (a tab) are no field.
        QStringList parts{QStringLiteral("x")};
        for (const int length : {first, second, (first * 7 + second) % 19, 1})
          parts.append(QString(length, QChar(char16_t(u'a' + parts.size()))));
        parts.append(QStringLiteral("y"));
        const QString line = parts.join(separator);
        SCOPED_TRACE(line.toStdString());
        QStringList fields;
        SplitCSVLine(line, fields, separator);
        EXPECT_EQ(fields, line.split(separator));
      }
    }
  }
}

// A quote opening a field that never closes is found wherever it stands in a line, and a
// line of the same length without it has none open.
TEST_F(CSVFastPathsTest, OpenQuoteFoundAtEveryPlace) {
  for (int before = 0; before < 40; ++before) {
    for (int after = 0; after < 20; ++after) {
      const QString head(before, QChar(u'a')), tail(after, QChar(u'b'));
      const QString open = head + QStringLiteral(",\"") + tail;
      EXPECT_TRUE(HasOpenQuote(open, u',')) << open.toStdString();
      QStringList fields;
      SplitCSVLine(open, fields, u',');
      EXPECT_EQ(fields.size(), 2) << open.toStdString();
      EXPECT_FALSE(HasOpenQuote(head + QStringLiteral(",x") + tail, u',')) << open.toStdString();
    }
  }
}

// Odd spaces and control units are blanked wherever they stand in a line, and units outside
// the common range that are neither are kept: the joined lines are the lines with their odd
// spaces replaced, one at every place of lines up to past five blocks of eight units.
TEST_F(CSVFastPathsTest, OddSpacesFoundAtEveryPlace) {
  for (const char16_t unit : {char16_t(0x01), char16_t(0x1F), char16_t(0x9D), char16_t(0xA0), char16_t(0x9E),
                              char16_t(0xE9), char16_t(0x20AC)}) {
    for (int length = 1; length < 42; ++length) {
      for (int at = 0; at < length; ++at) {
        QString line(length, QChar(u'a'));
        line[at] = QChar(unit);
        QStringList lines{line};
        JoinBrokenLines(lines, u',');
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0], ReplaceOddSpaces(line)) << int(unit) << " at " << at << " of " << length;
      }
    }
  }
}

// The split of a line holding quotes as it was first written, field by field into fresh
// strings: the split into the kept list must give the same fields, null and empty texts
// alike, and the same date-separator decision.
namespace quotedsplit {

bool IsBlank(QChar c, QChar separator) { return c == u' ' || (c == u'\t' && separator != u'\t'); }

QString FinishField(const QString& field) {
  const QString f = Trim(field);
  qsizetype k = 0;
  const qsizetype n = f.size();
  while (n - 2 * k >= 3 && f[k] == u'"' && f[n - 1 - k] == u'"') ++k;
  return k == 0 ? f : Trim(f.mid(k, n - 2 * k));
}

void AddField(QStringList& fields, const QString& field) {
  const QString f = FinishField(field);
  fields.append(f);
  if (TDateHelper::IsDotConsideredAsSeparator() && (f.contains(u'/') || f.contains(u'-')) && CSVIsDate(f))
    TDateHelper::ConsiderDotAsSeparator(false);
}

QString UnwrapWholeRecord(const QString& trimmed, QChar separator) {
  if (trimmed.size() < 2 || !trimmed.startsWith(u'"') || !trimmed.endsWith(u'"')) return trimmed;
  const QString inner = trimmed.mid(1, trimmed.size() - 2);
  const qsizetype sep = inner.indexOf(separator);
  if (sep < 0) return trimmed;
  const qsizetype quote = inner.indexOf(u'"');
  if (quote >= 0 && !(quote > sep && quote + 1 < inner.size() && inner[quote + 1] == u'"')) return trimmed;
  return QString(inner).replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

QStringList Split(const QString& line, QChar separator) {
  QStringList fields;
  const QString t = UnwrapWholeRecord(Trim(line), separator);
  const qsizetype n = t.size();
  QString field;
  bool inside = false;
  qsizetype fieldStart = 0;
  const auto mayOpen = [&](qsizetype i) {
    qsizetype j = i;
    while (j > 0 && IsBlank(t[j - 1], separator)) --j;
    return j == 0 || t[j - 1] == separator;
  };
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = t[i];
    if (c == u'"') {
      if (inside) {
        if (i + 1 < n && t[i + 1] == u'"') {
          field += u'"';
          ++i;
        } else {
          inside = false;
        }
      } else if (mayOpen(i)) {
        inside = true;
      } else {
        field += c;
      }
    } else if (c == separator && !inside) {
      AddField(fields, field);
      field.clear();
      fieldStart = i + 1;
      if (fields.size() >= kMaxCSVFields) return fields;
    } else {
      field += c;
    }
  }
  if (inside) {
    field.clear();
    qsizetype from = fieldStart;
    for (;;) {
      const qsizetype sep = t.indexOf(separator, from);
      if (sep < 0) break;
      AddField(fields, t.mid(from, sep - from));
      if (fields.size() >= kMaxCSVFields) return fields;
      from = sep + 1;
    }
    field = t.mid(from);
  }
  AddField(fields, field);
  return fields;
}

}  // namespace quotedsplit

// Whether a line leaves a quote open, read unit by unit.
bool OpenQuoteUnitByUnit(const QString& text, QChar separator) {
  bool inside = false, anyNonBlank = false;
  QChar lastNonBlank;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'"' && inside && i + 1 < text.size() && text[i + 1] == u'"') {
      ++i;
      lastNonBlank = c;
      continue;
    }
    if (c == u'"' && (inside || !anyNonBlank || lastNonBlank == separator)) inside = !inside;
    if (!quotedsplit::IsBlank(c, separator)) {
      anyNonBlank = true;
      lastNonBlank = c;
    }
  }
  return inside;
}

// Splits line into the kept list with the dot rule as dot, and holds fields, empty-or-null
// values, the dot rule after the split and the open-quote answer to the reference's.
void ExpectSplitAsReference(const QString& line, QChar separator, bool dot, const QStringList& expected,
                            bool dotAfter, QStringList& kept) {
  TDateHelper::ConsiderDotAsSeparator(dot);
  SplitCSVLine(line, kept, separator);
  ASSERT_EQ(TDateHelper::IsDotConsideredAsSeparator(), dotAfter);
  ASSERT_EQ(kept, expected);
  for (qsizetype k = 0; k < expected.size(); ++k) ASSERT_EQ(kept[k].isNull(), expected[k].isNull()) << k;
  ASSERT_EQ(HasOpenQuote(line, separator), OpenQuoteUnitByUnit(line, separator));
}

TEST_F(CSVFastPathsTest, QuotedLinesSplitIntoAKeptListAsIntoFreshFields) {
  std::mt19937 random(47);
  QStringList lines = {"\"a,b,c\"",
                       "\"a,\"\"b\"\",c\"",
                       "2017/09/22,Grocery Store 31,-920.81,\"99,079.19\",100001",
                       "\"\"",
                       "\"",
                       "a,\"",
                       "\" , \"",
                       "5\" PIPE,\"x\"",
                       "\"\"\"a\"\"\",b",
                       "  \"a\"  ,  \"b\"  ",
                       "x,\"open,y,z",
                       "\"12.05\",\"01/02/2019\"",
                       "\t\"a\"\t,b",
                       "a,b,\"\"\"\"\"\"\"\""};
  const char16_t alphabet[] = u"\"\",,  \tab1/-.;é";
  for (int i = 0; i < 20000; ++i) {
    QString line;
    for (int n = int(random() % 24); n > 0; --n)
      line += QChar(alphabet[random() % (std::size(alphabet) - 1)]);
    if (!line.contains(u'"')) line.insert(int(random() % (line.size() + 1)), u'"');
    lines << line;
  }
  QStringList kept;
  for (const QChar separator : {QChar(u','), QChar(u';'), QChar(u'\t')}) {
    for (const QString& line : lines) {
      SCOPED_TRACE(line.toStdString());
      const bool dot = random() % 2 == 0;
      TDateHelper::ConsiderDotAsSeparator(dot);
      const QStringList expected = quotedsplit::Split(line, separator);
      const bool dotAfter = TDateHelper::IsDotConsideredAsSeparator();
      ASSERT_NO_FATAL_FAILURE(ExpectSplitAsReference(line, separator, dot, expected, dotAfter, kept));
      // One field of the line, as the date-order pass takes it, is that field of the split.
      for (qsizetype index = 0; index <= expected.size(); ++index) {
        TDateHelper::ConsiderDotAsSeparator(dot);
        QStringList scratch;
        const QStringView field = SplitCSVFieldView(line, separator, index, scratch);
        ASSERT_EQ(TDateHelper::IsDotConsideredAsSeparator(), dotAfter) << index;
        const QString wanted = index < expected.size() ? expected[index] : QString();
        ASSERT_EQ(field.toString(), wanted) << index;
        ASSERT_EQ(field.isNull(), wanted.isNull()) << index;
      }
    }
  }
}

// The lines of a sheet's text: each cell written as it stands, or quoted when it holds the
// delimiter, a quote (doubled) or a blank at either end. Under the plainly quoted scope they
// split as the general split does, and every one whose quotes only enclose fields is taken by
// the one-pass split; any other line is left to the general split.
TEST_F(CSVFastPathsTest, PlainlyQuotedLinesSplitAsTheGeneralSplit) {
  std::mt19937 random(53);
  QStringList lines = {"2017/09/22,Grocery Store 31,-920.81,\"99,079.19\",100001",
                       "\"1,000.00\",x,\"2,000.00\"",
                       "\"a,b\"",
                       "a,\"b,c\",",
                       ",\"\",",
                       "a,\"  \",b",
                       "a,\" b, \",c  ",
                       " \"a,b\",c",
                       "\"a\" ,b",
                       "\"a\"b,c",
                       "a,\"b\"\"c\",d",
                       "a,b\"c,d",
                       "a,\"open,b",
                       "x,\"\"\"a\"\"\",y",
                       "\x01\"a,\",b",
                       "12.05,\"01/02/2019\",z"};
  // Cells as a sheet gives them, and the quoting of its text.
  const char16_t alphabet[] = u"ab1/-., ;\u00e9";
  const auto cell = [&] {
    QString t;
    for (int n = int(random() % 7); n > 0; --n) t += QChar(alphabet[random() % (std::size(alphabet) - 1)]);
    if (random() % 40 == 0) t.insert(int(random() % (t.size() + 1)), u'"');
    return t;
  };
  // The delimiter each line of a sheet was written with, none for the lines above, and
  // whether a cell of it held a quote.
  std::vector<QChar> written(std::size_t(lines.size()));
  std::vector<bool> quoteInCell(std::size_t(lines.size()), false);
  for (int i = 0; i < 4000; ++i) {
    const QChar delimiter = i % 2 ? u',' : u';';
    QString line;
    bool quoteInside = false;
    for (int c = 0, cells = 1 + int(random() % 6); c < cells; ++c) {
      const QString t = cell();
      if (c > 0) line += delimiter;
      const bool quote = t.contains(delimiter) || t.contains(u'"');
      quoteInside = quoteInside || t.contains(u'"');
      line += quote ? u'"' + QString(t).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"' : t;
    }
    lines << line;
    written.push_back(delimiter);
    quoteInCell.push_back(quoteInside);
  }
  QStringList kept;
  const TPlainlyQuotedLinesScope plain;
  for (const QChar separator : {QChar(u','), QChar(u';'), QChar(u'\t')}) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const QString& line = lines[i];
      SCOPED_TRACE(line.toStdString());
      const bool dot = random() % 2 == 0;
      TDateHelper::ConsiderDotAsSeparator(dot);
      // A line without quotes takes the plain split, which the scope leaves alone.
      QStringList expected;
      if (line.contains(u'"'))
        expected = quotedsplit::Split(line, separator);
      else
        SplitCSVLine(line, expected, separator);
      const bool dotAfter = TDateHelper::IsDotConsideredAsSeparator();
      ASSERT_NO_FATAL_FAILURE(ExpectSplitAsReference(line, separator, dot, expected, dotAfter, kept));
      // A sheet's line written with this separator, whose cells hold no quote, and which
      // neither starts with a blank nor is quoted from end to end, takes the one-pass split.
      const QString trimmed = Trim(line);
      const std::size_t at = std::size_t(i);
      if (written[at] == separator && !quoteInCell[at] && !line.isEmpty() && line[0] > u' ' &&
          !(trimmed.startsWith(u'"') && trimmed.endsWith(u'"'))) {
        QStringList scratch;
        TDateHelper::ConsiderDotAsSeparator(dot);
        ASSERT_TRUE(SplitPlainlyQuotedLine(line, scratch, separator));
        ASSERT_EQ(TDateHelper::IsDotConsideredAsSeparator(), dotAfter);
        ASSERT_EQ(scratch, expected);
        for (qsizetype k = 0; k < expected.size(); ++k)
          ASSERT_EQ(scratch[k].isNull(), expected[k].isNull()) << k;
      }
    }
  }
}

// Plain numbers read to the same double as the general decimal conversion gives.
TEST_F(CSVFastPathsTest, PlainAmountsReadAsTheDecimalConversion) {
  std::mt19937_64 random(7);
  QStringList numbers = {"0", "-0", "-0.00", "0.1", "0.3", "1.005", "2.675", "-80.19", "1000001.00",
                         "999999999999999", "9999999999999999", "0.000000000000001", "123456789012.345",
                         "00012.50", "-00000000000000.10", "4503599627370497", "9007199254740993"};
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + int(random() % 17);
    QString s = random() % 2 ? QStringLiteral("-") : QString();
    const int point = int(random() % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point && d > 0) s += u'.';
      s += QChar(u'0' + int(random() % 10));
    }
    numbers << s;
  }
  for (const QString& s : numbers) {
    if (s.size() > TAmountHelper::kMaxAmountLength) continue;
    double expected = 0, value = 0;
    ASSERT_TRUE(TryStrToFloat(s, expected, u'.')) << s.toStdString();
    if (std::fabs(expected) > TAmountHelper::kMaxAmount) continue;
    ASSERT_TRUE(CSVTryConvertAmount(s, value, false)) << s.toStdString();
    EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << s.toStdString();
  }
}

// Numbers grouped by commas read as the general conversion reads them, under every decimal
// setting: the probe at a reading's start turns the shortcut off where the commas mean
// something else. Near shapes (a leading zero, groups of two or four, no decimals, blanks,
// more than 15 digits, past the largest amount) go the general way and agree as well.
TEST_F(CSVFastPathsTest, GroupedAmountsReadAsTheGeneralConversion) {
  std::mt19937_64 random(11);
  QStringList numbers = {"1,234.56",
                         "-99,079.19",
                         "1,000.125",
                         "12,345,678.5",
                         "0,123.45",
                         "1,23.45",
                         "1,2345.67",
                         "1,234",
                         "1,234.",
                         ",123.45",
                         "1,234.5,6",
                         "999,999,999,999.99",
                         "1,000,000,000,000.00",
                         "-1,234.56-",
                         " 1,234.56",
                         "1,234.56 ",
                         "123,456,789,012,345.6",
                         "1,234,567,890,123,456.78",
                         "-0.50",
                         "12,34,567.00"};
  const char16_t noise[] = u"0123456789,.- ";
  for (int i = 0; i < 20000; ++i) {
    QString s = random() % 3 == 0 ? QStringLiteral("-") : QString();
    s += QString::fromStdString(std::to_string(1 + random() % 999));
    for (int g = int(random() % 5); g >= 0; --g)
      s += u',' + QString::fromStdString(std::to_string(random() % 1000)).rightJustified(3, u'0');
    s += u'.';
    for (int d = 1 + int(random() % 4); d > 0; --d) s += QChar(u'0' + int(random() % 10));
    if (random() % 4 == 0)
      s[qsizetype(random() % std::uint64_t(s.size()))] = QChar(noise[random() % (std::size(noise) - 1)]);
    numbers << s;
  }
  const QRegularExpression shape(QStringLiteral("^-?[1-9][0-9]{0,2}(,[0-9]{3})+\\.[0-9]+$"));
  for (const QString& fixed : {QString(), QStringLiteral("."), QStringLiteral(",")}) {
    for (const QChar decimal : {QChar(u'.'), QChar(u',')}) {
      SCOPED_TRACE(fixed.toStdString() + " fixed, decimal " + QString(decimal).toStdString());
      FormatSettings().DecimalSeparator = decimal;
      FormatSettings().ThousandSeparator = decimal == u'.' ? QChar(u',') : QChar(u'.');
      TAmountHelper::SetDecimalSeparator(fixed);
      ResetCSVDateCache();
      for (const QString& s : numbers) {
        EXPECT_EQ(IsGroupedNumber(s), shape.match(s).hasMatch()) << s.toStdString();
        if (HasHyphenBetweenDigits(s)) continue;
        double expected = 0, value = 0;
        const bool ok = TAmountHelper::TryConvertAmount(s, expected, false);
        ASSERT_EQ(CSVTryConvertAmount(s, value, false), ok) << s.toStdString();
        if (ok) {
          EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << s.toStdString();
        }
      }
    }
  }
  TAmountHelper::SetDecimalSeparator(QString());
  FormatSettings() = TFormatSettings::EnglishUS();
  ResetCSVDateCache();
}

// Conversions that share one reading (a row's date read for the order weights and then for
// the record, and the next row's same date) give what conversions without it give: the same
// result, the same order weights and confirmed order after every step, and the same
// remembered conversions for what follows. The texts repeat as a statement's dates do, mix
// the orders and shapes (some confirm two orders, some none, some are refused on their text
// alone); other conversions, a forgetting and a change of the dot rule come in between.
TEST_F(CSVFastPathsTest, ASharedDateReadingGivesWhatConversionsGive) {
  std::mt19937 random(31);
  QStringList shapes = {"01/02/2019", "13/02/2019", "02/13/2019", "2019-02-13", "2019-13-02", "05.06.2019",
                        "5 Jun 2019", "June 5, 2019", "31/12/19", "12/31/19", "00/00/0000", "", " ", "abc",
                        "1234567-1234", "11600006-00000000-87654321", "20190605", "6/5", "13.05", "1.5.2019",
                        "31.12.2019", "2019/06/05", "0", "32/01/2019", QString(300, u'1')};
  std::uniform_int_distribution<int> day(1, 31), month(1, 12), year(2017, 2020);
  for (int i = 0; i < 300; ++i)
    shapes << QStringLiteral("%1/%2/%3").arg(day(random), 2, 10, QChar(u'0')).arg(month(random)).arg(year(random))
           << QStringLiteral("%1-%2-%3").arg(year(random)).arg(month(random), 2, 10, QChar(u'0')).arg(day(random));
  struct Step {
    QString text;
    QString order;
    bool shared;  // made with the reading; else a conversion of its own in both runs
  };
  const QString orders[] = {QString(), "m/d/y", "d/m/y", "y/m/d", "M/D/Y"};
  std::vector<Step> steps;
  for (int i = 0; i < 6000; ++i) {
    // Runs of one date, as a statement lists the rows of one day together.
    const QString& text = shapes[int(random() % shapes.size())];
    for (int run = int(random() % 4); run >= 0; --run) {
      steps.push_back({text, QString(), true});
      steps.push_back({text, orders[random() % 9 < 7 ? 1 : random() % 5], true});
    }
    if (random() % 10 == 0) steps.push_back({shapes[int(random() % shapes.size())], orders[random() % 5], false});
  }
  struct Seen {
    bool ok;
    double date;
    int weights[3];
    bool rescan;
    bool operator==(const Seen& o) const {
      return ok == o.ok && std::memcmp(&date, &o.date, sizeof date) == 0 && weights[0] == o.weights[0] &&
             weights[1] == o.weights[1] && weights[2] == o.weights[2] && rescan == o.rescan;
    }
  };
  auto run = [&](bool shared) {
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    TDateHelper::ConsiderDotAsSeparator(true);
    ResetCSVDateCache();
    TCSVDateReading reading;
    std::vector<Seen> out;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (i == steps.size() / 3) ResetCSVDateCache();
      // The dot stops being a date separator, as a slash date makes it.
      if (i == steps.size() / 2) TDateHelper::ConsiderDotAsSeparator(false);
      double date = 0;
      const bool ok = shared && steps[i].shared ? CSVConvertDate(steps[i].text, date, steps[i].order, reading)
                                                : CSVConvertDate(steps[i].text, date, steps[i].order);
      out.push_back({ok, date,
                     {TDateHelper::DateFormatWeight(0), TDateHelper::DateFormatWeight(1),
                      TDateHelper::DateFormatWeight(2)},
                     TDateHelper::RescanNeeded()});
    }
    return out;
  };
  const std::vector<Seen> plain = run(false);
  const std::vector<Seen> withReading = run(true);
  ASSERT_EQ(plain.size(), withReading.size());
  for (std::size_t i = 0; i < plain.size(); ++i)
    ASSERT_TRUE(plain[i] == withReading[i]) << "step " << i << ": " << steps[i].text.toStdString() << " in "
                                            << steps[i].order.toStdString();
}

}  // namespace
