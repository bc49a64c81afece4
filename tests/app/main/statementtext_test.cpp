/*
 * Checks how the raw bytes of a statement become text and lines: decoding by a named encoding
 * choice, splitting at line breaks, and marking the columns of a report with tabs. The tests call
 * TStatementText without an object and share no state, so their order does not matter. The
 * decoding and column tests run a table of inputs beside expected results and print the case name
 * or the input on a mismatch.
 */
#include "app/main/statementtext.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
  const char* Name;
  QByteArray Bytes;
  QString Choice;
  QString Expected;
};

// Writes the low byte of a character before the high one, so U+00E9 becomes E9 00; with bom set,
// FF FE comes first.
QByteArray Utf16LE(const QString& s, bool bom) {
  QByteArray b;
  if (bom) b.append("\xFF\xFE", 2);
  for (QChar c : s) {
    b.append(char(c.unicode() & 0xFF));
    b.append(char(c.unicode() >> 8));
  }
  return b;
}

TEST(StatementText, DecodesByTheEncodingChoice) {
  const QString cafe = QStringLiteral("Caf\u00E9,1.00");
  const DecodeCase cases[] = {
      {"auto ascii", "a,b", "[auto]", "a,b"},
      {"auto utf-8 mark", "\xEF\xBB\xBF" "Caf\xC3\xA9,1.00", "[auto]", cafe},
      {"auto utf-8 without mark", "Caf\xC3\xA9,1.00", "[auto]", cafe},
      {"auto ansi", "Caf\xE9,1.00", "[auto]", cafe},
      {"auto ansi copyright sign stays", "\xA9 Bank,1.00", "[auto]", QStringLiteral("\u00A9 Bank,1.00")},
      {"auto utf-16 mark", Utf16LE(cafe, true), "[auto]", cafe},
      {"auto utf-16 without mark", Utf16LE(cafe, false), "[auto]", cafe},
      {"utf8 choice", "\xEF\xBB\xBF" "Caf\xC3\xA9,1.00", "UTF8", cafe},
      {"western choice", "Caf\xE9,1.00", "Western (ANSI)", cafe},
      {"unicode choice", Utf16LE(cafe, true), "Unicode", cafe},
      {"polish choice", "\xB9", "Polish", QStringLiteral("\u0105")},
      {"hebrew choice", "\xE0", "Hebrew", QStringLiteral("\u05D0")},
      {"japanese choice", "\x82\xA0", "Japanese", QStringLiteral("\u3042")},
      {"unknown choice is automatic", "Caf\xC3\xA9,1.00", "whatever", cafe},
      {"truncated utf-8 reads as ansi", "Caf\xC3", "[auto]", QStringLiteral("Caf\u00C3")},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(TStatementText::Decode(c.Bytes, c.Choice), c.Expected) << c.Name;
  }
}

TEST(StatementText, SplitsEveryKindOfLineBreak) {
  EXPECT_EQ(TStatementText::SplitLines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
  // An empty line in the middle is kept, but the break that ends the text starts no further line:
  // three entries, not four.
  EXPECT_EQ(TStatementText::SplitLines("a\n\nb\n"), (QStringList{"a", "", "b"}));
  EXPECT_TRUE(TStatementText::SplitLines("").isEmpty());
}

TEST(StatementText, TurnsReportColumnsIntoTabs) {
  struct Case {
    QString In;
    QString Out;
  };
  // The first blank of a wide gap turns into the tab and the other blanks stay, so the line keeps
  // its length. A single blank becomes a tab before the dollar amount but not after the date.
  const Case cases[] = {
      {"01/02/2025  COFFEE SHOP    -4.50", "01/02/2025\t COFFEE SHOP\t   -4.50"},
      {"01/02/2025 PAYROLL $1500.00", "01/02/2025 PAYROLL\t$1500.00"},
      {"  leading blanks stay", "  leading blanks stay"},
      {"a\tb  c", "a\tb  c"},
      {"single spaces only", "single spaces only"},
  };
  for (const Case& c : cases) {
    QStringList lines{c.In};
    TStatementText::ApplyReportColumns(lines);
    EXPECT_EQ(lines[0], c.Out) << c.In.toStdString();
  }
}

}  // namespace
