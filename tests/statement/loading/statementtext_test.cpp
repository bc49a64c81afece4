#include "statement/loading/statementtext.h"
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/ofx/ofxparser.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>

namespace {

struct DecodeCase {
  const char* Name;
  QByteArray Bytes;
  QString Choice;
  QString Expected;
};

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
      {"auto utf-32 little-endian mark", QByteArray("\xFF\xFE\0\0" "C\0\0\0" "\xE9\0\0\0" "\x3B\xF6\x01\0", 16),
       "[auto]", QStringLiteral("C\u00E9\U0001F63B")},
      {"auto utf-32 big-endian mark", QByteArray("\0\0\xFE\xFF" "\0\0\0C" "\0\0\0\xE9", 12), "[auto]",
       QStringLiteral("C\u00E9")},
      // "スーパー東京,-1200" in Shift-JIS: words of double-byte characters.
      {"auto shift-jis", "\x83\x58\x81\x5B\x83\x70\x81\x5B\x93\x8C\x8B\x9E,-1200", "[auto]",
       QStringLiteral("\u30B9\u30FC\u30D1\u30FC\u6771\u4EAC,-1200")},
      // Accented letters alone between plain ones stay Western, even where each with the
      // next letter would make a Shift-JIS pair.
      {"auto ansi letters that pair as shift-jis", "Caf\xE9s M\xFCller \xE9t\xE9", "[auto]",
       QStringLiteral("Caf\u00E9s M\u00FCller \u00E9t\u00E9")},
      // "Żabka Łódź;Wodociągi;był" in Windows-1250: the bytes of Ż, Ł, ą and ł are signs in
      // the Western page, here inside words.
      {"auto windows-1250", "\xAF" "abka \xA3\xF3" "d\x9F;Wodoci\xB9gi;by\xB3", "[auto]",
       QStringLiteral("\u017Babka \u0141\u00F3d\u017A;Wodoci\u0105gi;by\u0142")},
      // The same bytes as Western signs beside digits and blanks, or before a capital.
      {"auto ansi pound, superscripts and question mark", "\xA3" "12.50;\xBFQu\xE9?;10 m\xB3;\xBD \xB9", "[auto]",
       QStringLiteral("\u00A3" "12.50;\u00BFQu\u00E9?;10 m\u00B3;\u00BD \u00B9")},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(TStatementText::Decode(c.Bytes, c.Choice), c.Expected) << c.Name;
  }
}

TEST(StatementText, SplitsEveryKindOfLineBreak) {
  EXPECT_EQ(TStatementText::SplitLines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
  EXPECT_EQ(TStatementText::SplitLines("a\n\nb\n"), (QStringList{"a", "", "b"}));
  EXPECT_TRUE(TStatementText::SplitLines("").isEmpty());
}

// The lines of random texts of line ends, blanks, letters and units beyond them are those a
// unit-by-unit cut gives.
TEST(StatementText, SplitLinesCutsAsUnitByUnit) {
  const auto unitByUnit = [](const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar c = text[i];
      if (c != u'\r' && c != u'\n') continue;
      lines.append(text.mid(start, i - start));
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
  };
  const char16_t units[] = {u'\r', u'\n', u'\r', u'\n',  u'\t',  u'\v', u'\f',
                            0,     u' ',  u'a',  0x0D0D, 0x0A0A, 0x2028};
  std::mt19937 random(5);
  for (int round = 0; round < 5000; ++round) {
    QString text;
    for (int k = int(random() % 40); k > 0; --k) text.append(QChar(units[random() % std::size(units)]));
    const QStringList lines = TStatementText::SplitLines(text);
    const QStringList expected = unitByUnit(text);
    ASSERT_EQ(lines, expected) << round;
    for (qsizetype k = 0; k < lines.size(); ++k) ASSERT_EQ(lines[k].isNull(), expected[k].isNull()) << round;
  }
}

// An ASCII file is checked and cut into lines from its bytes, several at a time: line ends
// and control bytes at every place within those runs, doubled, lone and at the very end
// give the verdict IsText gives and the lines SplitLines gives.
TEST(StatementText, AsciiFileLinesAreTheTextsLines) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("lines.csv"));
  std::mt19937 random(28);
  const char ends[][3] = {"\n", "\r\n", "\r", "\n\n", "\r\r"};
  for (int round = 0; round < 300; ++round) {
    QByteArray bytes;
    for (int line = int(random() % 6); line > 0; --line) {
      for (int n = int(random() % 20); n > 0; --n) bytes += char('a' + random() % 26);
      bytes += ends[random() % std::size(ends)];
    }
    for (int n = int(random() % 12); n > 0; --n) bytes += char('0' + random() % 10);
    // Now and then a control byte, which the file may hold one in a hundred of.
    const char controls[] = {'\t', '\x01', '\x0B', '\x0C', '\x1A', '\x1F', '\x7F', '\0'};
    if (round % 3 == 0 && !bytes.isEmpty())
      bytes[qsizetype(random() % bytes.size())] = controls[random() % std::size(controls)];
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    QStringList lines;
    if (bytes.isEmpty()) continue;
    const QString text = QString::fromLatin1(bytes);
    ASSERT_EQ(TStatementText::ReadLines(path, QStringLiteral("[auto]"), lines, nullptr), TStatementText::IsText(text))
        << bytes.toStdString();
    if (TStatementText::IsText(text)) {
      EXPECT_EQ(lines, TStatementText::SplitLines(text)) << bytes.toStdString();
    }
  }
}

// Read in pieces, a file gives the lines and the verdict of the whole text whatever the
// piece size: line ends (a CR LF cut between two pieces above all), long lines over many
// pieces, control bytes, NULs and non-ASCII bytes at any place.
TEST(StatementText, PiecesGiveTheLinesOfTheWholeText) {
  using TAsciiRead = TStatementText::TAsciiRead;
  std::mt19937 random(31);
  const char alphabet[] = {'a', 'b', ',', ' ', '\r', '\n', '\r', '\n', '\t', '\x01', '\0', '\xE9'};
  const qsizetype pieces[] = {1, 2, 3, 7, 8, 9, 64, 1 << 20};
  for (int round = 0; round < 2000; ++round) {
    QByteArray bytes;
    const int length = int(random() % (round % 10 == 0 ? 400 : 40));
    // Mostly plain letters, so most files are ASCII text; now and then any byte of the set.
    for (int i = 0; i < length; ++i)
      bytes += random() % 4 ? char('a' + random() % 26) : alphabet[random() % (round % 2 ? 6 : std::size(alphabet))];
    const QString text = QString::fromLatin1(bytes);
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return c != 0 && (unsigned char)c < 0x80; });
    const TAsciiRead expected = !ascii ? TAsciiRead::NotAscii
                                       : (TStatementText::IsText(text) ? TAsciiRead::Lines : TAsciiRead::NotText);
    for (const qsizetype piece : pieces) {
      QBuffer file(&bytes);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      QStringList lines{QStringLiteral("left from before")};
      const TAsciiRead got = TStatementText::ReadAsciiLines(file, lines, piece);
      ASSERT_EQ(int(got), int(expected)) << bytes.toHex().toStdString() << " in pieces of " << piece;
      if (got == TAsciiRead::Lines) {
        EXPECT_EQ(lines, TStatementText::SplitLines(text)) << bytes.toHex().toStdString() << " in pieces of " << piece;
      } else {
        EXPECT_TRUE(lines.isEmpty());
      }
    }
  }
}

// A file of many lines read in pieces: every line once, in order, with the text's line ends.
TEST(StatementText, AManyLineFileReadInPiecesKeepsEveryLine) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("many.csv"));
  QByteArray bytes;
  const char* ends[] = {"\r\n", "\n", "\r"};
  constexpr int kLines = 60000;  // about 3 MB: several pieces of the real size
  for (int i = 0; i < kLines; ++i)
    bytes += "01/02/2019,PAYEE " + QByteArray::number(i) + ",-" + QByteArray::number(i % 977) + ".25," +
             QByteArray(i % 50, 'x') + ends[i % 3];
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
  out.close();
  QStringList lines;
  ASSERT_TRUE(TStatementText::ReadLines(path, QStringLiteral("[auto]"), lines, nullptr));
  EXPECT_EQ(lines, TStatementText::SplitLines(QString::fromLatin1(bytes)));
  ASSERT_EQ(lines.size(), kLines);
  // A non-ASCII byte near the end sends the whole file down the decoding road.
  bytes[bytes.size() - 10] = '\xE9';
  ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
  out.write(bytes);
  out.close();
  ASSERT_TRUE(TStatementText::ReadLines(path, QStringLiteral("[auto]"), lines, nullptr));
  EXPECT_EQ(lines, TStatementText::SplitLines(TStatementText::DecodeAuto(bytes)));
  EXPECT_EQ(lines.size(), kLines);
}

TEST(StatementText, TurnsReportColumnsIntoTabs) {
  struct Case {
    QString In;
    QString Out;
  };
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

// An OFX text of n transactions; sep goes between elements ("" puts it all on one line).
QString OFXText(int n, const QString& sep) {
  QString s = QStringLiteral("OFXHEADER:100\r\nDATA:OFXSGML\r\n\r\n  <OFX>") + sep +
              QStringLiteral("<BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD<BANKACCTFROM>") + sep +
              QStringLiteral("<ACCTID>42<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>") + sep;
  for (int i = 0; i < n; ++i) {
    s += QStringLiteral("<STMTTRN>") + sep + QStringLiteral("<TRNTYPE>DEBIT") + sep +
         QStringLiteral("<DTPOSTED>20190105") + sep + QStringLiteral("<TRNAMT>-%1.25").arg(i) + sep +
         QStringLiteral("<FITID>%1").arg(i) + sep + QStringLiteral("<NAME>  CORNER   COFFEE %1  ").arg(i) + sep +
         QStringLiteral("<MEMO>caf\u00E9 &amp; co") + sep + QStringLiteral("</STMTTRN>") + sep;
  }
  return s + QStringLiteral("</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n");
}

struct TReadBack {
  int Count = 0;
  QStringList Texts;
};

TReadBack ReadOFX(QStringList lines) {
  std::vector<TParsedTransaction*> list;
  TReadBack r;
  r.Count = TOFXParser::ParseStrings(std::move(lines), list, {});
  for (const TParsedTransaction* t : list)
    r.Texts << t->Payee() + u'|' + t->Memo() + u'|' + t->Reference() + u'|' + QString::number(t->Amount()) +
                   u'|' + QString::number(t->Date());
  for (TParsedAccount* a : TParsedAccount::Accounts()) TParsedAccount::Free(a);
  TParsedAccount::ClearAccounts();
  return r;
}

// The pieces read as the lines do: one-line and many-line texts, texts longer than a piece.
TEST(StatementText, MarkupPiecesReadAsTheLines) {
  const struct {
    const char* Name;
    int Count;
    QString Sep;
  } cases[] = {
      {"one line, one piece", 3, QString()},
      {"one line, many pieces", 3000, QString()},
      {"many lines, many pieces", 3000, QStringLiteral("\r\n   ")},
      {"lone line feeds", 50, QStringLiteral("\n")},
  };
  for (const auto& c : cases) {
    const QString text = OFXText(c.Count, c.Sep);
    const QStringList pieces = TStatementText::SplitMarkupPieces(text);
    ASSERT_GE(pieces.size(), 4) << c.Name;
    // The header lines as they are; the body line ends after its tag.
    EXPECT_EQ(pieces[0], QStringLiteral("OFXHEADER:100")) << c.Name;
    EXPECT_EQ(pieces[3], QStringLiteral("  <OFX>")) << c.Name;
    for (qsizetype i = 4; i < pieces.size(); ++i) {
      EXPECT_TRUE(pieces[i].startsWith(u'<')) << c.Name << " piece " << i;
      EXPECT_LE(pieces[i].size(), TStatementText::kMarkupPiece + 200) << c.Name;
    }
    if (c.Count > 1000) { EXPECT_GT(pieces.size(), 5) << c.Name; }
    const TReadBack fromLines = ReadOFX(TStatementText::SplitLines(text));
    const TReadBack fromPieces = ReadOFX(pieces);
    EXPECT_EQ(fromLines.Count, c.Count) << c.Name;
    EXPECT_EQ(fromPieces.Count, fromLines.Count) << c.Name;
    EXPECT_EQ(fromPieces.Texts, fromLines.Texts) << c.Name;
  }
}

// A text without a body comes line by line, as ReadLines gives it.
TEST(StatementText, MarkupWithoutBodyComesAsLines) {
  const QString text = QStringLiteral("a\r\n  b  \nc");
  EXPECT_EQ(TStatementText::SplitMarkupPieces(text), TStatementText::SplitLines(text));
}

}  // namespace
