// Excel statements on the main window's load road.

#include "statement/loading/excelload.h"
#include "excel/model/celllist.h"
#include "excel/model/sheet.h"
#include "excel/model/stream.h"
#include "excel/model/workbook.h"
#include "excel/model/workbookglobals.h"
#include "excel/model/xlsfile.h"
#include "platform/formatsettings.h"
#include "statement/loading/statementtext.h"
#include "app/main/maintexts.h"
#include "statement/model/parsedtransaction.h"
#include "tests/app/main/qboreadback.h"
#include "tests/app/main/sessionfixture.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

class ExcelLoadTest : public SessionTest {};

TEST_F(ExcelLoadTest, AnXlsxStatementBecomesTransactions) {
  session->ClearForNewSelection();
  const QString before = FormatSettings().ShortDateFormat;
  EXPECT_EQ(session->LoadFileByExtension(Data("statement.xlsx")), TLoadOutcome::Loaded);
  EXPECT_EQ(FormatSettings().ShortDateFormat, before);
  EXPECT_TRUE(fakeMessages.Messages.empty());
  ASSERT_EQ(session->Transactions().size(), 4u);
  const TParsedTransaction* salary = session->Transactions()[1];
  EXPECT_DOUBLE_EQ(salary->Amount(), 2500.0);
  EXPECT_EQ(salary->Memo(), QStringLiteral("SALARY ACME, INC."));
  EXPECT_DOUBLE_EQ(session->Transactions()[2]->Amount(), -1234.56);
  // The empty sheet row between the entries is not a source line.
  EXPECT_EQ(session->SourceLines().size(), 5);
  EXPECT_EQ(session->SourceLines()[0], QStringLiteral("Date,Description,Amount,Balance"));
}

TEST_F(ExcelLoadTest, AWorkbookThatCannotBeReadGivesTheExcelMessage) {
  for (const char* name : {"damaged.xlsx", "empty.xls"}) {
    const QString file = Out(name);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    if (QByteArray(name).startsWith("damaged")) f.write("PK\x03\x04 broken");
    f.close();
    fakeMessages.Messages.clear();
    const QString before = FormatSettings().ShortDateFormat;
    EXPECT_EQ(session->LoadFileByExtension(file), TLoadOutcome::Unreadable) << name;
    EXPECT_EQ(FormatSettings().ShortDateFormat, before);
    ASSERT_EQ(fakeMessages.Messages.size(), 1u) << name;
    // The message says why, after the advice.
    const QString reason = QByteArray(name).startsWith("damaged") ? QStringLiteral("the workbook is damaged: ")
                                                                  : QStringLiteral("the file is empty");
    EXPECT_TRUE(fakeMessages.Messages[0].Text.startsWith(sCannotOpenExcel + QStringLiteral("\n\n") + reason))
        << fakeMessages.Messages[0].Text.toStdString();
    EXPECT_TRUE(session->Transactions().empty());
  }
}

TEST_F(ExcelLoadTest, AnXlsxStatementConvertsQuietly) {
  const QString output = Out("statement.qbo");
  const TQuietResult r = session->LoadFromCommandLine({Data("statement.xlsx"), output}, false);
  ASSERT_TRUE(r.Written) << r.Error.toStdString();
  EXPECT_QBO_READS_BACK(output, check);
  int count = 0;
  for (const auto& a : check.ReadBack["accounts"].toArray())
    count += a.toObject()["transactions"].toArray().size();
  EXPECT_EQ(count, 4);
}

QString WorkbookData(const char* name) {
  return QStringLiteral(TALLYVANE_TEST_DATA "/excel/readers/data/") + QString::fromLatin1(name);
}

// One number far to the right of the statement changes nothing of what is written.
TEST_F(ExcelLoadTest, AStrayNumberAtXFD8000LeavesTheStatementAsItIs) {
  const QString output = Out("stray.qbo");
  const TQuietResult r =
      session->LoadFromCommandLine({WorkbookData("statement-stray-number-xfd8000.xlsx"), output}, false);
  ASSERT_TRUE(r.Written) << r.Error.toStdString();
  EXPECT_QBO_READS_BACK(output, check);
  QStringList amounts;
  for (const auto& a : check.ReadBack["accounts"].toArray())
    for (const auto& t : a.toObject()["transactions"].toArray()) amounts.append(t.toObject()["amount"].toString());
  EXPECT_EQ(amounts, (QStringList{QStringLiteral("-4.50"), QStringLiteral("1500.00")}));
}

// Statements that Python writers save with formulas and no results (or 0), asking for a
// calculation on load: the quiet conversion writes the amounts and the closing balance the
// formulas compute. A row whose amount is an error value is named and left out (status 2).
TEST_F(ExcelLoadTest, RecalculatedStatementsConvertWithTheirComputedBalances) {
  const struct {
    const char* Fixture;
    bool EveryRow;
    const char* Amounts;
    const char* Balance;
  } cases[] = {
      {"card-xlsxwriter.xlsx", true, "-45.68 2100.00 -60.56 -12.50 -19.99 -102.35 -0.01", "2109.34"},
      {"kontoauszug-dates.xlsx", true, "-850.00 -64.34 -262.95 3200.10 0.13", "3022.94"},
      {"releve-carte.xlsx", false, "-3.80 1500.00 -78.45 -2.50", "1415.25"},
      {"balance-running.xlsx", true, "100.00 -40.00 12.50", "72.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Fixture);
    session->ClearForNewSelection();
    const QString output = Out("recalc.qbo");
    QFile::remove(output);
    const TQuietResult r = session->LoadFromCommandLine(
        {WorkbookData((std::string("recalc/") + c.Fixture).c_str()), output}, false);
    ASSERT_TRUE(r.Written) << r.Error.toStdString();
    EXPECT_EQ(r.LeftOut.isEmpty(), c.EveryRow) << r.LeftOut.join(u'\n').toStdString();
    EXPECT_QBO_READS_BACK(output, check);
    QStringList amounts;
    const QJsonArray accounts = check.ReadBack["accounts"].toArray();
    ASSERT_EQ(accounts.size(), 1);
    for (const auto& t : accounts[0].toObject()["transactions"].toArray())
      amounts.append(t.toObject()["amount"].toString());
    EXPECT_EQ(amounts.join(u' ').toStdString(), c.Amounts);
    EXPECT_EQ(QString::asprintf("%.2f", accounts[0].toObject()["balance"].toString().toDouble()).toStdString(),
              c.Balance);
  }
}

// The lines of a sheet are those of its exported text decoded whole and split at every line
// end, whatever the cells hold: characters beyond Latin-1 and beyond the basic plane, line
// breaks of each kind inside a cell, a line break at a cell's end, empty rows between.
TEST(ExcelLoad, SheetLinesAreThoseOfTheWholeTextDecoded) {
  const QStringList texts = {QStringLiteral("Caf\u00e9 cr\u00e8me"), QStringLiteral("\u0417\u0430\u0440\u043f\u043b\u0430\u0442\u0430"),
                             QStringLiteral("\u652f\u6255\u3044"), QString::fromUtf8("\xF0\x9F\x92\xB3 card"),
                             QStringLiteral("two\nlines"), QStringLiteral("cr\ronly"), QStringLiteral("cr lf\r\nin a cell"),
                             QStringLiteral("ends with a break\n"), QStringLiteral("\r\n"), QStringLiteral("plain")};
  xls::TXlsFile file;
  file.NewFile(1);
  xls::TSheet& sheet = file.Workbook().Sheets->GetSheet(0);
  for (int i = 0; i < texts.size(); ++i) {
    const int row = i * 2 + (i % 3 == 0 ? 1 : 0);  // rows left empty between some
    sheet.Cells.AddRecord(xls::TCell::Make(i % 3, 0, file.Workbook().Globals->Sst.AddString(texts[i])), row);
    sheet.Cells.AddRecord(xls::TCell::MakeNumber(3, 0, -80.19 * i), row);
  }
  xls::TMemoryStream saved;
  file.SaveToStream(saved, xls::ffXls, u',', xls::kCodePageUtf8);
  xls::TMemoryStream text;
  {
    const QString dates = FormatSettings().ShortDateFormat;
    FormatSettings().ShortDateFormat = QStringLiteral("YYYY/MM/DD");
    file.SaveToStream(text, xls::ffText, u',', xls::kCodePageUtf8);
    FormatSettings().ShortDateFormat = dates;
  }
  const QByteArray bytes(reinterpret_cast<const char*>(text.Memory()), static_cast<qsizetype>(text.Length()));
  const QStringList expected = TStatementText::SplitLines(TStatementText::Decode(bytes, QStringLiteral("UTF8")));
  ASSERT_GT(expected.size(), texts.size());
  saved.Seek(0, xls::TSeekOrigin::soBeginning);
  QStringList lines;
  QString reason;
  ASSERT_TRUE(TExcelLoad::ReadSheetLines(saved, xls::ffXls, u',', lines, &reason)) << reason.toStdString();
  EXPECT_EQ(lines, expected);
}

// A workbook the engine refuses gives the engine's reason, on one line.
TEST(ExcelLoad, ARefusedWorkbookGivesTheEnginesReason) {
  const struct {
    const char* Fixture;
    const char* Reason;
  } cases[] = {
      {"sheets-naming-one-part.xlsx",
       "the workbook is damaged: Sheet 2 names the part /xl/worksheets/sheet1.xml, which an earlier sheet already "
       "names."},
      {"part-repeating-one-cell.xlsx",
       "the workbook is damaged: The part xl/worksheets/sheet1.xml inflates to 74800302 bytes from 181682, more "
       "than 32 times its compressed size: no workbook part needs that."},
      {"values-at-a-and-xfd.xlsx",
       "the workbook is damaged: The sheet is too large to write as text: 2100 rows by 16384 columns, more than "
       "33554432 cells."},
  };
  for (const auto& c : cases) {
    QStringList lines;
    QString reason;
    EXPECT_FALSE(TExcelLoad::ReadSheetLines(WorkbookData(c.Fixture), u',', lines, &reason)) << c.Fixture;
    EXPECT_EQ(reason, QString::fromLatin1(c.Reason));
    EXPECT_TRUE(lines.isEmpty());
  }
}

TEST(ExcelLoad, EmptySheetRowsAreDroppedUpToTheLimit) {
  QStringList lines{QStringLiteral("a;b"), QStringLiteral(";;;"), QStringLiteral(",,"), QStringLiteral("  "),
                    QStringLiteral("x;;")};
  TExcelLoad::DropEmptySheetLines(lines, u';');
  EXPECT_EQ(lines, (QStringList{QStringLiteral("a;b"), QStringLiteral("x;;")}));
  QStringList many;
  for (int i = 0; i < 100; ++i) many.append(QStringLiteral(",,,"));
  TExcelLoad::DropEmptySheetLines(many, u',');
  EXPECT_EQ(many.size(), 100 - TExcelLoad::kMaxDroppedEmptyLines);
  QStringList full{QStringLiteral("a;b"), QStringLiteral(" x "), QStringLiteral(";y")};
  const QStringList before = full;
  TExcelLoad::DropEmptySheetLines(full, u';');
  EXPECT_EQ(full, before);
}

// A workbook whose active sheet is an account summary is read from the first other sheet that
// holds a table; where none does, or the workbook has one sheet, the active sheet stands.
TEST_F(ExcelLoadTest, TheTableIsReadFromTheFirstSheetThatHoldsOne) {
  struct TSheetCase {
    const char* name;
    const char* file;
    const char* tableTitle;  // the line that makes a sheet's lines a table
    const char* firstLine;
  };
  const TSheetCase cases[] = {
      {"the second sheet", "layouts6/second-sheet-en.xlsx", "Date,Description,Amount", "Date,Description,Amount"},
      {"no sheet holds one", "layouts6/second-sheet-en.xlsx", "none", "Account summary,"},
      {"the active sheet holds one", "statement.xlsx", "none", "Date,Description,Amount,Balance"},
  };
  for (const TSheetCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString title = QString::fromUtf8(c.tableTitle);
    int tested = 0;
    const TExcelLoad::TTableTest holdsTable = [&](const QStringList& lines) {
      ++tested;
      return lines.contains(title);
    };
    QStringList lines;
    QString reason;
    ASSERT_TRUE(TExcelLoad::ReadTableSheetLines(Data(c.file), u',', holdsTable, lines, &reason))
        << reason.toStdString();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], QString::fromUtf8(c.firstLine));
    // A workbook of one sheet is read as it always was, without the test.
    if (std::string(c.file) == "statement.xlsx") {
      EXPECT_EQ(tested, 0);
    }
  }
}

}  // namespace
