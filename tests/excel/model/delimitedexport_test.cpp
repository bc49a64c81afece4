#include "excel/model/delimitedexport.h"
#include "excel/model/cellrange.h"
#include "excel/model/cellrecords.h"
#include "excel/model/formatrecords.h"
#include "excel/model/sheet.h"
#include "excel/model/textwriter.h"
#include "excel/model/workbook.h"
#include "excel/model/xfrecords.h"
#include "excel/model/xlsfile.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <bit>
#include <cmath>
#include <random>
#include <vector>

#include "tests/support/qstringprinter.h"

namespace xls {
namespace {

QByteArray BytesOf(const TMemoryStream& s) {
  return QByteArray(reinterpret_cast<const char*>(s.Memory()), static_cast<qsizetype>(s.Length()));
}

TEST(DelimitedText, QuotingOnlyWhatNeedsIt) {
  struct Case {
    QChar Delimiter;
    QString Text;
    bool Quoted;
  };
  const Case cases[] = {
      {u',', QStringLiteral("a\"b"), true},  {u',', QStringLiteral("a,b"), true},
      {u',', QStringLiteral("a\rb"), true},  {u',', QStringLiteral("a\nb"), true},
      {u',', QStringLiteral(" a "), false},  {u'\t', QStringLiteral("a,b"), false},
      {u',', QStringLiteral("a\tb"), false}, {u';', QStringLiteral("a;b"), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextNeedsQuoting(c.Delimiter, c.Text), c.Quoted) << c.Text.toStdString();
  EXPECT_EQ(QuoteText(QStringLiteral("a\"b"), u'"'), QStringLiteral("\"a\"\"b\""));
}

TEST(TextWriter, ByteOrderMarkOnlyAtTheStartOfTheStream) {
  TMemoryStream fresh;
  {
    TXmlStreamWriter w(&fresh, kCodePageUtf8, 8192, true);
    w.Write(QStringLiteral("\u00E9"));
  }
  EXPECT_EQ(BytesOf(fresh), QByteArray("\xEF\xBB\xBF\xC3\xA9"));
  TMemoryStream later;
  later.Write("x", 1);
  {
    TXmlStreamWriter w(&later, kCodePageUtf8, 8192, true);
    w.Write(u'y');
  }
  EXPECT_EQ(BytesOf(later), QByteArray("xy"));
  TMemoryStream utf16;
  {
    TXmlStreamWriter w(&utf16, kCodePageUtf16LE, 8192, true);
    w.Write(QStringLiteral("A"));
  }
  EXPECT_EQ(BytesOf(utf16), QByteArray("\xFF\xFE"
                                       "A\0",
                                       4));
  TMemoryStream ansi;
  {
    TXmlStreamWriter w(&ansi, 1252, 8192, true);
    w.Write(QStringLiteral("\u00E9\u4E00"));
  }
  EXPECT_EQ(BytesOf(ansi), QByteArray("\xE9?"));
}

TEST(TextWriter, LongValuesAndManySmallWritesArriveWhole) {
  TMemoryStream out;
  const QString big(100000, u'\u00E9');
  {
    TXmlStreamWriter w(&out, kCodePageUtf8, 8192, false);
    for (int i = 0; i < 5000; ++i) w.Write(u'a');
    w.Write(big);
    w.Write(QStringLiteral("\U0001F600"));
  }
  const QString back = QString::fromUtf8(BytesOf(out));
  EXPECT_EQ(back, QString(5000, u'a') + big + QStringLiteral("\U0001F600"));
}

// A workbook built in memory: the export writes every row of the used range, gaps and
// hidden rows and columns included.
TEST(DelimitedText, UsedRangeGapsAndHiddenRowsAndColumns) {
  TXlsFile file;
  TWorkbook& wb = file.Workbook();
  wb.Globals->AddBoundSheet(1, TBoundSheetRecord::CreateFromValues(0, QStringLiteral("S"), 0));
  wb.Globals->EnsureDefaults(true);
  auto sheet = std::make_unique<TWorkSheet>(wb.Globals.get(), QUuid::createUuid());
  TCellList& cells = sheet->Cells;
  cells.AddRecord(TCell::Make(0, 0, new TNumberRecord(1)), 0);
  cells.AddRecord(TCell::Make(2, 0, wb.Globals->Sst.AddString(QStringLiteral("x,y"))), 0);
  cells.AddRecord(TCell::Make(3, 0, new TBoolErrRecord(1, 0)), 2);
  cells.AddRecord(TCell::MakeBlank(1, 0), 2);
  cells.AddRecord(TCell::Make(1, 0, TBoolErrRecord::CreateFromError(ErrDiv0).release()), 3);
  sheet->SetRowHidden(3, true);
  sheet->ColInfo.AddColInfoRecord(1, 1, 3000, 0, 1);
  wb.Sheets->Add(std::move(sheet));
  wb.EndOfLoad();
  file.FixActiveSheet();
  TMemoryStream out;
  file.SaveToStream(out, ffText, u',', kCodePageUtf8);
  EXPECT_EQ(QString::fromUtf8(BytesOf(out).mid(3)),
            QStringLiteral("1,,\"x,y\",\r\n,,,\r\n,,,TRUE\r\n,#DIV/0!,,\r\n"));

  TMemoryStream visible;
  TXmlStreamWriter writer(&visible, kCodePageUtf8, 8192, false);
  ExportDelimitedText(writer, file, u',', false);
  writer.Flush();
  EXPECT_EQ(QString::fromUtf8(BytesOf(visible)), QStringLiteral("1,\"x,y\",\r\n,,\r\n,,TRUE\r\n"));
}

TEST(DelimitedText, AnEmptySheetWritesNothingButTheMark) {
  TXlsFile file;
  TWorkbook& wb = file.Workbook();
  wb.Globals->AddBoundSheet(1, TBoundSheetRecord::CreateFromValues(0, QStringLiteral("S"), 0));
  wb.Globals->EnsureDefaults(true);
  auto sheet = std::make_unique<TWorkSheet>(wb.Globals.get(), QUuid::createUuid());
  sheet->Cells.SetRowRecord(4, TRowRecord::CreateForRow(600));
  wb.Sheets->Add(std::move(sheet));
  wb.EndOfLoad();
  file.FixActiveSheet();
  TMemoryStream out;
  file.SaveToStream(out, ffText, u',', kCodePageUtf8);
  EXPECT_EQ(BytesOf(out), QByteArray("\xEF\xBB\xBF"));
}

// The lines made straight from the cells are the lines of the UTF-8 text read back and split
// at every line end (CR LF, CR or LF), for cell texts that break lines, end in one, hold
// surrogate pairs or lone surrogates, and for an empty sheet.
TEST(DelimitedText, LinesAreThoseOfTheTextReadBack) {
  const QString texts[] = {
      QStringLiteral("plain"),
      QStringLiteral("two\nlines"),
      QStringLiteral("cr\rlf\r\nmixed"),
      QStringLiteral("ends in a break\r"),
      QStringLiteral("\n"),
      QString::fromUtf16(u"pair \U0001F600 kept"),
      QString(QChar(0xD83D)) + QStringLiteral(" lone high"),
      QStringLiteral("lone low ") + QChar(0xDE00),
      QString(QChar(0xFEFF)) + QStringLiteral("mark"),
      QStringLiteral("a;b"),
      QString(),
  };
  const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
  for (QChar delimiter : {QChar(u','), QChar(u';')}) {
    for (int cellCount : {0, 1, 11}) {
      SCOPED_TRACE(cellCount);
      TXlsFile file;
      TWorkbook& wb = file.Workbook();
      wb.Globals->AddBoundSheet(1, TBoundSheetRecord::CreateFromValues(0, QStringLiteral("S"), 0));
      wb.Globals->EnsureDefaults(true);
      auto sheet = std::make_unique<TWorkSheet>(wb.Globals.get(), QUuid::createUuid());
      for (int i = 0; i < cellCount; ++i) {
        if (!texts[i].isEmpty())
          sheet->Cells.AddRecord(TCell::Make(i % 3, 0, wb.Globals->Sst.AddString(texts[i])), i / 2);
        sheet->Cells.AddRecord(TCell::Make(3, 0, new TNumberRecord(i + 0.5)), i / 2);
      }
      wb.Sheets->Add(std::move(sheet));
      wb.EndOfLoad();
      file.FixActiveSheet();
      TMemoryStream out;
      file.SaveToStream(out, ffText, delimiter, kCodePageUtf8);
      const QString text = QString::fromUtf8(BytesOf(out).mid(3));
      QStringList expected = text.split(lineEnd);
      // The text ends each row with a line end; what follows the last is no line.
      if (!expected.isEmpty() && expected.back().isEmpty()) expected.removeLast();
      TTextLines lines = file.SaveAsTextLines(delimiter);
      EXPECT_EQ(lines.Count(), static_cast<std::size_t>(expected.size()));
      EXPECT_EQ(lines.Take(), expected);
      EXPECT_EQ(lines.Count(), 0u);
    }
  }
}

// Rows whose cells hold no quote, line break, control character or odd space read back as
// plainly quoted lines; a cell holding the delimiter only has its field quoted.
TEST(DelimitedText, PlainRowsAreThoseWithoutQuotesBreaksOrOddSpaces) {
  struct Case {
    QString Text;
    bool Plain;
  };
  const Case cases[] = {
      {QStringLiteral("plain"), true},
      {QStringLiteral("a,b"), true},
      {QStringLiteral("  spaced  "), true},
      {QString::fromUtf16(u"caf\u00e9 \u20ac"), true},
      {QStringLiteral("5\" pipe"), false},
      {QStringLiteral("\""), false},
      {QStringLiteral("two\nlines"), false},
      {QStringLiteral("cr\r"), false},
      {QStringLiteral("tab\there"), false},
      {QStringLiteral("bell\x07"), false},
      {QString::fromUtf16(u"no\u00a0break"), false},
      {QString::fromUtf16(u"code\u009dpage"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text.toStdString());
    TXlsFile file;
    TWorkbook& wb = file.Workbook();
    wb.Globals->AddBoundSheet(1, TBoundSheetRecord::CreateFromValues(0, QStringLiteral("S"), 0));
    wb.Globals->EnsureDefaults(true);
    auto sheet = std::make_unique<TWorkSheet>(wb.Globals.get(), QUuid::createUuid());
    sheet->Cells.AddRecord(TCell::Make(0, 0, wb.Globals->Sst.AddString(QStringLiteral("x,y"))), 0);
    sheet->Cells.AddRecord(TCell::Make(1, 0, new TNumberRecord(1.5)), 0);
    sheet->Cells.AddRecord(TCell::Make(0, 0, new TNumberRecord(2)), 1);
    sheet->Cells.AddRecord(TCell::Make(2, 0, wb.Globals->Sst.AddString(c.Text)), 1);
    wb.Sheets->Add(std::move(sheet));
    wb.EndOfLoad();
    file.FixActiveSheet();
    TTextLines lines = file.SaveAsTextLines(u',');
    EXPECT_EQ(lines.PlainRows(), c.Plain);
  }
}

// A sheet of numbers, zeros among them, built in memory with its window's show-zeros option.
TXlsFile& ZerosWorkbook(TXlsFile& file, bool showZeros) {
  TWorkbook& wb = file.Workbook();
  wb.Globals->AddBoundSheet(1, TBoundSheetRecord::CreateFromValues(0, QStringLiteral("S"), 0));
  wb.Globals->EnsureDefaults(true);
  auto sheet = std::make_unique<TWorkSheet>(wb.Globals.get(), QUuid::createUuid());
  const double values[3][3] = {{0, 5, 0.5}, {-0.0, 1, 0}, {7, 0, 2}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) sheet->Cells.AddRecord(TCell::Make(c, 0, new TNumberRecord(values[r][c])), r);
  sheet->SetShowsZeroValues(showZeros);
  wb.Sheets->Add(std::move(sheet));
  wb.EndOfLoad();
  file.FixActiveSheet();
  return file;
}

QString ExportOf(const TXlsFile& file, const TXlsCellRange& range) {
  TMemoryStream out;
  TXmlStreamWriter writer(&out, kCodePageUtf8, 8192, false);
  ExportRangeAsDelimitedText(writer, file, u',', range, true);
  writer.Flush();
  return QString::fromUtf8(BytesOf(out));
}

// A sheet whose window hides zeros shows them as empty fields; the range given is written
// as it is, its bounds 1-based and inclusive.
TEST(DelimitedText, HiddenZerosAndAGivenRange) {
  struct Case {
    bool ShowZeros;
    TXlsCellRange Range;
    QString Text;
  };
  const Case cases[] = {
      {true, TXlsCellRange(), QStringLiteral("0,5,0.5\r\n0,1,0\r\n7,0,2\r\n")},
      {false, TXlsCellRange(), QStringLiteral(",5,0.5\r\n,1,\r\n7,,2\r\n")},
      {true, TXlsCellRange::Create(2, 2, 3, 3), QStringLiteral("1,0\r\n0,2\r\n")},
      {false, TXlsCellRange::Create(2, 2, 3, 3), QStringLiteral("1,\r\n,2\r\n")},
      {false, TXlsCellRange::Create(1, 3, 1, 3), QStringLiteral("0.5\r\n")},
  };
  for (const Case& c : cases) {
    TXlsFile file;
    ZerosWorkbook(file, c.ShowZeros);
    EXPECT_EQ(file.HidesZeroValues(), !c.ShowZeros);
    EXPECT_EQ(ExportOf(file, c.Range), c.Text) << c.ShowZeros << " " << c.Range.Top << " " << c.Range.Left;
  }
}

// Blank cells that only carry a format widen the used range: a styled row under the table and
// a styled column beside it are written as empty fields, as a spreadsheet saves them. A lone
// styled blank far away would add a million lines or a row of 16,000 delimiters to every
// line: past the values such blanks are left out.
TEST(DelimitedText, FormattedBlanksWidenTheUsedRangeWithinABound) {
  struct Blank {
    std::int32_t Row, Col;  // 0-based
  };
  struct Case {
    const char* Name;
    std::vector<Blank> Blanks;
    bool RowEntryOnly;  // a row entry without cells at the blank's row instead of a cell
    QString Text;
  };
  const Case cases[] = {
      {"none", {}, false, QStringLiteral("1,2\r\n3,4\r\n")},
      {"row under the table", {{2, 0}}, false, QStringLiteral("1,2\r\n3,4\r\n,\r\n")},
      {"column beside it", {{0, 3}}, false, QStringLiteral("1,2,,\r\n3,4,,\r\n")},
      {"bare row entry below", {{3, 0}}, true, QStringLiteral("1,2\r\n3,4\r\n,\r\n,\r\n")},
      {"last row of the sheet", {{MaxRowIndex, 0}}, false, QStringLiteral("1,2\r\n3,4\r\n")},
      {"last column of the sheet", {{1, MaxColIndex}}, false, QStringLiteral("1,2\r\n3,4\r\n")},
      {"both far corners", {{MaxRowIndex, MaxColIndex}}, false, QStringLiteral("1,2\r\n3,4\r\n")},
      {"near and far", {{2, 2}, {70000, 0}}, false, QStringLiteral("1,2\r\n3,4\r\n")},
      {"beside it and far below",
       {{0, 3}, {MaxRowIndex, MaxColIndex}},
       false,
       QStringLiteral("1,2,,\r\n3,4,,\r\n")},
  };
  for (const Case& c : cases) {
    TXlsFile file;
    TWorkbook& wb = file.Workbook();
    wb.Globals->AddBoundSheet(1, TBoundSheetRecord::CreateFromValues(0, QStringLiteral("S"), 0));
    wb.Globals->EnsureDefaults(true);
    auto sheet = std::make_unique<TWorkSheet>(wb.Globals.get(), QUuid::createUuid());
    for (int r = 0; r < 2; ++r)
      for (int k = 0; k < 2; ++k)
        sheet->Cells.AddRecord(TCell::Make(k, 0, new TNumberRecord(1 + 2 * r + k)), r);
    for (const Blank& b : c.Blanks) {
      if (c.RowEntryOnly)
        sheet->Cells.SetRowRecord(b.Row, TRowRecord::CreateForRow(600));
      else
        sheet->Cells.AddRecord(TCell::MakeBlank(b.Col, 0), b.Row);
    }
    wb.Sheets->Add(std::move(sheet));
    wb.EndOfLoad();
    file.FixActiveSheet();
    EXPECT_EQ(ExportOf(file, TXlsCellRange()), c.Text) << c.Name;
  }
}

}  // namespace
}  // namespace xls

namespace xls {
namespace {

// A sheet of numbers in many formats, each kept inline as its RK word or in a record of its
// own, by choice.
void NumbersWorkbook(TXlsFile& file, const std::vector<std::vector<double>>& rows, bool inlineNumbers) {
  TWorkbook& wb = file.Workbook();
  TWorkbookGlobals& g = *wb.Globals;
  g.AddBoundSheet(1, TBoundSheetRecord::CreateFromValues(0, QStringLiteral("S"), 0));
  g.EnsureDefaults(true);
  const QString formats[] = {QStringLiteral("0.000"), QStringLiteral("#,##0.00;[Red]-#,##0.00"),
                             QStringLiteral("0%"), QStringLiteral("\"EUR \"#,##0.00"), QStringLiteral("0.00E+00"),
                             QStringLiteral("dd/mm/yyyy"), QStringLiteral("yyyy-mm-dd hh:mm"),
                             QStringLiteral("# ?/?")};
  int id = 200;
  for (const QString& f : formats) g.Formats.AddFormatRecord(TFormatRecord::Create(f, QString(), false, id++));
  // Built-in formats (General, 0, 0.00, #,##0.00, dates) and the ones above.
  const int formatIndexes[] = {0, 1, 2, 4, 10, 14, 22, 200, 201, 202, 203, 204, 205, 206, 207};
  const int firstXF = g.CellXFs.Count();
  for (int f : formatIndexes) {
    auto xf = std::make_unique<TXFRecord>();
    xf->FormatIndex = f;
    g.CellXFs.Add(std::move(xf));
  }
  const int xfCount = static_cast<int>(std::size(formatIndexes));
  auto sheet = std::make_unique<TWorkSheet>(wb.Globals.get(), QUuid::createUuid());
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const double x = rows[r][c];
      const int xf = firstXF + static_cast<int>((r * 7 + c * 3) % static_cast<std::size_t>(xfCount));
      std::uint32_t rk = 0;
      const auto col = static_cast<std::int32_t>(c);
      if (inlineNumbers) {
        ASSERT_TRUE(DoubleToRK(x, rk));
        sheet->Cells.AddRecord(TCell::MakeInline(col, xf, rk), static_cast<std::int32_t>(r));
      } else {
        sheet->Cells.AddRecord(TCell::Make(col, xf, new TNumberRecord(x)), static_cast<std::int32_t>(r));
      }
    }
  wb.Sheets->Add(std::move(sheet));
  wb.EndOfLoad();
  file.FixActiveSheet();
}

// Numbers kept inline are written from their RK word; the text must be the one the same
// numbers give through their cell values, in every format and with every delimiter.
TEST(DelimitedText, InlineNumbersWriteAsTheirValuesDo) {
  std::mt19937 random(47);
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 400; ++r) {
    std::vector<double> row;
    for (int c = 0; c < 6; ++c) {
      // Values an RK word holds exactly: cents, whole numbers, dates and times, tiny ones.
      double x = 0;
      switch (random() % 5) {
        case 0: x = (static_cast<int>(random() % 2000001) - 1000000) / 100.0; break;
        case 1: x = static_cast<int>(random() % 100000000) - 50000000; break;
        case 2: x = 36000 + random() % 20000; break;
        case 3: x = std::ldexp(static_cast<double>(random() % 1000000), -static_cast<int>(random() % 20)); break;
        default: x = -0.0 + (random() % 3); break;
      }
      std::uint32_t rk = 0;
      if (!DoubleToRK(x, rk) || std::bit_cast<std::uint64_t>(RKToDouble(rk)) != std::bit_cast<std::uint64_t>(x))
        x = 1.5;
      row.push_back(x);
    }
    rows.push_back(row);
  }
  for (QChar delimiter : {QChar(u','), QChar(u';'), QChar(u'\t'), QChar(u'.'), QChar(u' ')}) {
    SCOPED_TRACE(static_cast<int>(delimiter.unicode()));
    TXlsFile inlined, recorded;
    NumbersWorkbook(inlined, rows, true);
    NumbersWorkbook(recorded, rows, false);
    auto text = [&](const TXlsFile& file) {
      TMemoryStream out;
      TXmlStreamWriter writer(&out, kCodePageUtf8, 8192, false);
      ExportRangeAsDelimitedText(writer, file, delimiter, TXlsCellRange(), true);
      writer.Flush();
      return QString::fromUtf8(BytesOf(out));
    };
    const QString expected = text(recorded);
    EXPECT_EQ(text(inlined), expected);
    EXPECT_EQ(expected.count(u'\n'), 400);
  }
}

}  // namespace
}  // namespace xls
