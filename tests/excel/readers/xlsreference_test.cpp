// The XLS files of other projects, read here and by three independent readers: python3-xlrd
// (raw values), LibreOffice and gnumeric (the text each cell shows). The tables were written
// by data/xlsref/make_references.py; this test reads only the tables.

#include "excel/model/xlsfile.h"

#include "tests/excel/model/formattestsupport.h"
#include "tests/excel/readers/readertestutil.h"

#include <gtest/gtest.h>
#include <QMap>
#include <QStringList>

namespace xls {
namespace {

using testing::FixtureStream;

const char* const kFiles[] = {"OOM_alloc",
                              "any_sheets",
                              "capitalized_wbook_stream",
                              "date",
                              "empty-string",
                              "formula-date-format",
                              "gh548_incorrect_sst_unique_count",
                              "issue219",
                              "issue343",
                              "issue_271",
                              "issue_385",
                              "issue_646_unsupported_formula_function",
                              "merged_range",
                              "picture",
                              "sst_continue",
                              "xls_cross_sheet_chart",
                              "xls_formula_columns_beyond_z",
                              "xls_ref_String"};

// Cells where a reader differs for a reason of its own, by file and "row,column" (0-based).
struct TExplained {
  const char* file;
  const char* cell;  // nullptr: every cell whose texts differ only in spaces
  const char* reason;
};
const TExplained kExplained[] = {
    {"OOM_alloc", nullptr,
     "accounting formats \"_(* #,##0_)\": the fill character '*' pads with one more space here "
     "than LibreOffice's text export"},
    {"empty-string", "0,1",
     "LibreOffice recalculates the formula; the cached result is FALSE (gnumeric, xlrd)"},
    {"issue_646_unsupported_formula_function", "0,0",
     "LibreOffice recalculates an unknown function to #NAME?; the cached result is 1 (gnumeric)"},
    {"xls_formula_columns_beyond_z", "0,0",
     "LibreOffice recalculates; the cached result is the empty text (xlrd)"},
    {"xls_formula_columns_beyond_z", "1,0",
     "LibreOffice recalculates; the cached result is the empty text (xlrd)"},
    {"formula-date-format", "0,0",
     "a date format with day and month as numbers before the year is written year first, as the "
     "import road's short date is, so the reader of the text never guesses their order"},
    {"formula-date-format", "1,0",
     "a date format with day and month as numbers before the year is written year first"},
};

const TExplained* Explanation(const QString& file, int row, int col, const QString& ours,
                              const QString& theirs) {
  const QString cell = QStringLiteral("%1,%2").arg(row).arg(col);
  for (const TExplained& e : kExplained) {
    if (file != QLatin1String(e.file)) continue;
    if (e.cell && cell == QLatin1String(e.cell)) return &e;
    if (!e.cell && QString(ours).remove(QLatin1Char(' ')) == QString(theirs).remove(QLatin1Char(' ')))
      return &e;
  }
  return nullptr;
}

using TGrid = QMap<QPair<int, int>, QString>;

// A CSV text (double-quote quoting) as its non-empty cells.
TGrid ParseCsv(const QString& text) {
  TGrid grid;
  int row = 0, col = 0;
  QString field;
  bool quoted = false;
  auto flush = [&] {
    if (!field.isEmpty()) grid[{row, col}] = field;
    field.clear();
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
        field += u'"';
        ++i;
      } else if (c == u'"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u',') {
      flush();
      ++col;
    } else if (c == u'\n' || c == u'\r') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      flush();
      ++row;
      col = 0;
    } else {
      field += c;
    }
  }
  flush();
  return grid;
}

// gnumeric writes the used range only: the grid moved so that its first row and column with
// a cell are 0, as the other grid is moved too before they are compared.
TGrid Trimmed(const TGrid& grid) {
  int top = INT_MAX, left = INT_MAX;
  for (auto it = grid.begin(); it != grid.end(); ++it) {
    top = std::min(top, it.key().first);
    left = std::min(left, it.key().second);
  }
  TGrid out;
  for (auto it = grid.begin(); it != grid.end(); ++it)
    out[{it.key().first - top, it.key().second - left}] = it.value();
  return out;
}

QString Table(const QString& file, const char* kind) {
  const QByteArray bytes =
      ReadTestData(QStringLiteral("excel/readers/data/xlsref/%1.%2").arg(file, QLatin1String(kind)));
  QString text = QString::fromUtf8(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

struct TOurs {
  TGrid Shown;
  std::unique_ptr<TXlsFile> File;
};

TOurs Load(const QString& name) {
  testing::FixedSettingsScope settings;
  FormatSettings().ShortDateFormat = QStringLiteral("YYYY/MM/DD");
  TOurs ours;
  auto stream = FixtureStream(QStringLiteral("xlsref/%1.xls").arg(name));
  ours.File = std::make_unique<TXlsFile>();
  ours.File->OpenStream(*stream);
  TMemoryStream out;
  ours.File->SaveToStream(out, ffText, QLatin1Char(','), kCodePageUtf8);
  QString text = QString::fromUtf8(reinterpret_cast<const char*>(out.Memory()), out.Length());
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  ours.Shown = ParseCsv(text);
  return ours;
}

QString Unescape(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\\' && i + 1 < text.size()) {
      const QChar n = text[++i];
      out += n == u't' ? QChar(u'\t') : n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n;
    } else {
      out += text[i];
    }
  }
  return out;
}

TEST(XlsReference, RawValuesAgreeWithXlrd) {
  for (const char* file : kFiles) {
    const QString name = QString::fromLatin1(file);
    SCOPED_TRACE(file);
    const QStringList lines = Table(name, "xlrd.tsv").split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    if (lines[0].startsWith(QStringLiteral("error"))) continue;  // xlrd reads no encrypted file
    const TOurs ours = Load(name);
    const QStringList head = lines[0].split(u'\t');
    EXPECT_EQ(ours.File->GetActiveSheet(), head[1].toInt() + 1);
    int count = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QStringList f = lines[i].split(u'\t');
      const int row = f[0].toInt(), col = f[1].toInt();
      SCOPED_TRACE(lines[i].toStdString());
      TCellValue v = ours.File->GetCellValue(row + 1, col + 1);
      if (v.IsFormula()) v = TCellValue::FromFormulaValue(v.AsFormula().CachedResult);
      const QString kind = f[2];
      const QString value = f.size() > 3 ? Unescape(f[3]) : QString();
      if (kind == u"number") {
        ASSERT_TRUE(v.IsNumber() || v.IsDateTime());
        EXPECT_EQ(v.IsNumber() ? v.AsNumber() : v.AsDateTime(), value.toDouble());
      } else if (kind == u"text") {
        ASSERT_TRUE(v.IsString());
        EXPECT_EQ(v.AsString(), value);
      } else if (kind == u"boolean") {
        ASSERT_TRUE(v.IsBoolean());
        EXPECT_EQ(v.AsBoolean(), value == u"1");
      } else {
        ASSERT_TRUE(v.IsError());
        EXPECT_EQ(v.AsError(), value.toInt());
      }
      ++count;
    }
    // No cell holds a value that xlrd did not find.
    int ourCount = 0;
    for (int r = 1; r <= ours.File->GetRowCount(); ++r)
      for (int k = 1; k <= ours.File->ColCountInRow(r); ++k) {
        std::int32_t xf = 0;
        const TCellValue v = ours.File->GetCellValueIndexed(r, k, xf);
        if (!v.IsEmpty()) ++ourCount;
      }
    EXPECT_EQ(ourCount, count);
  }
}

TEST(XlsReference, ShownTextsAgreeWithLibreOfficeAndGnumericWhereTheyAgree) {
  for (const char* file : kFiles) {
    const QString name = QString::fromLatin1(file);
    SCOPED_TRACE(file);
    const TOurs ours = Load(name);
    const TGrid office = ParseCsv(Table(name, "libreoffice.csv"));
    QList<QPair<int, int>> cells = ours.Shown.keys() + office.keys();
    for (const auto& cell : cells) {
      const QString a = ours.Shown.value(cell), b = office.value(cell);
      if (a == b || Explanation(name, cell.first, cell.second, a, b)) continue;
      ADD_FAILURE() << "cell " << cell.first << "," << cell.second << ": ours \"" << a.toStdString()
                    << "\", LibreOffice \"" << b.toStdString() << "\"";
    }
    // gnumeric: where it shows what LibreOffice shows, so must this reader.
    const TGrid gnumeric = Trimmed(ParseCsv(Table(name, "gnumeric.csv")));
    const TGrid officeTrimmed = Trimmed(office), oursTrimmed = Trimmed(ours.Shown);
    for (auto it = gnumeric.begin(); it != gnumeric.end(); ++it) {
      if (officeTrimmed.value(it.key()) != it.value()) continue;
      if (Explanation(name, it.key().first, it.key().second, oursTrimmed.value(it.key()), it.value())) continue;
      EXPECT_EQ(oursTrimmed.value(it.key()), it.value())
          << "cell " << it.key().first << "," << it.key().second;
    }
  }
}

}  // namespace
}  // namespace xls
