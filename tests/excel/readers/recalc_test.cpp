// Workbooks that ask for a full calculation on load are recalculated before their text is
// written; the fixtures (data/recalc, made by make_recalc_fixtures.py) are saved as Python
// writers save statements, with formulas and no results. The expected texts are gnumeric's
// (ssconvert --recalc) except where a line says otherwise.

#include "excel/model/engineerrors.h"
#include "excel/model/xlsfile.h"
#include "tests/excel/readers/readertestutil.h"
#include "tests/excel/readers/sheetexport.h"

#include <gtest/gtest.h>

namespace xls {
namespace {

using testing::ErrorOf;
using testing::ExportOfStream;
using testing::FixtureStream;

QString Export(const char* fixture) {
  return ExportOfStream(*FixtureStream(QStringLiteral("recalc/") + QLatin1String(fixture)));
}

TEST(Recalc, FormulasShowComputedResults) {
  struct Case {
    const char* Fixture;
    const char* Text;
  };
  const Case cases[] = {
      {"balance-running.xlsx",
       "Date,Description,Amount,Balance\r\n2024-01-02,Opening deposit,100,100\r\n"
       "2024-01-05,Grocer,-40,60\r\n2024-01-09,Refund,12.5,72.5\r\n"},
      {"balance-kontoauszug.xlsx",
       "Date,Description,Amount,Balance\r\n2023-12-30,Gehalt,2500,2500\r\n2024-01-03,Miete,-950.75,1549.25\r\n"
       "2024-01-04,B\u00e4ckerei,-3.2,1546.05\r\n2024-01-06,\u00dcberweisung,-120,1426.05\r\n"},
      // Cross-sheet references, the engine's functions, errors as values, TRUE for a
      // comparison, a date plus one day in the cell's date format.
      {"functions.xlsx",
       "Total,50.25,\r\nAverage,16.75,\r\nSign,in credit,\r\nJoined,Total: 50.25,\r\nConcatenated,Kind debit,\r\n"
       "Left,cre,\r\nLength,6,\r\nWhole,50,\r\nProduct,99.5,\r\nPower,1024,\r\nDivided by zero,#DIV/0!,\r\n"
       "Text as number,#VALUE!,\r\nPositive,TRUE,\r\nNext day,2024-02-29,2024-02-28\r\n"},
      // XLOOKUP is not known here: it keeps its saved result (gnumeric shows #NAME?), and the
      // formulas that refer to it compute with that. ROUND is computed, over a saved 0 too. Of two
      // formulas that refer to each other, the one evaluated first finds no result to use and
      // keeps its saved one (6); the other computes from it, as gnumeric shows them.
      {"kept-results.xlsx",
       "Amount,12.345\r\nRounded,12.35\r\nTwice rounded,24.7\r\nUnknown,7\r\nNever saved,12.3\r\nAdded,13.345\r\n"
       "Cycle,7\r\nCycle back,6\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fixture);
    EXPECT_EQ(Export(c.Fixture), QString::fromUtf8(c.Text));
  }
}

// The modes: 0 recalculates only a workbook that asks for it, 2 never at a save, 1 and 3 at
// every save; mode 3 recalculates as soon as the open sets the pending flag.
TEST(Recalc, ModesDecideWhenASaveRecalculates) {
  struct Case {
    TRecalcMode Mode;
    bool PendingAfterOpen;
    const char* Balance;  // the last line of the statement after the save
  };
  const Case cases[] = {
      {rmSmart, true, "2024-01-09,Refund,12.5,72.5\r\n"},
      {rmAlways, true, "2024-01-09,Refund,12.5,72.5\r\n"},
      {rmManual, true, "2024-01-09,Refund,12.5,0\r\n"},
      {rmForced, false, "2024-01-09,Refund,12.5,72.5\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Mode));
    TXlsFile file;
    file.SetRecalcMode(c.Mode);
    file.OpenStream(*FixtureStream(QStringLiteral("recalc/balance-running.xlsx")));
    EXPECT_EQ(file.GetRecalcPending(), c.PendingAfterOpen);
    EXPECT_EQ(file.RecalcNeeded(), c.Mode != rmManual);
    testing::FixedSettingsScope settings;
    FormatSettings().ShortDateFormat = QStringLiteral("YYYY/MM/DD");
    TMemoryStream out;
    file.SaveToStream(out, ffText, u',', kCodePageUtf8);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(out.Memory()), out.Length());
    EXPECT_TRUE(text.endsWith(QString::fromUtf8(c.Balance))) << text.toStdString();
    EXPECT_FALSE(file.GetRecalcPending());
  }
  // A forced recalculation runs in every mode.
  TXlsFile manual;
  manual.SetRecalcMode(rmManual);
  manual.OpenStream(*FixtureStream(QStringLiteral("recalc/balance-running.xlsx")));
  manual.ForceRecalc();
  EXPECT_EQ(manual.GetCellValue(4, 4).CachedResult.Number, 72.5);
}

TEST(Recalc, ModeIsChosenBeforeAWorkbookIsOpened) {
  TXlsFile file;
  EXPECT_EQ(ErrorOf([&] { file.Recalc(true); }), GetCoreMessage(2));
  file.NewFile(1);
  EXPECT_EQ(ErrorOf([&] { file.SetRecalcMode(rmAlways); }), GetCoreMessage(59));
  EXPECT_EQ(file.GetRecalcMode(), rmSmart);
}

// Save takes the format from the name's extension when none is asked for, and the template
// flag the extension implies.
TEST(Recalc, SaveFormatFollowsTheExtension) {
  struct Case {
    const char* Name;
    TFileFormats Asked;
    TFileFormats Format;
    bool Template;
  };
  const Case cases[] = {
      {"out.csv", ffAutomatic, ffText, false},   {"OUT.TXT", ffAutomatic, ffText, false},
      {"book.xls", ffAutomatic, ffXls, false},   {"book.xlt", ffAutomatic, ffXls, true},
      {"book.xlsx", ffAutomatic, ffXlsx, false}, {"book.xltx", ffAutomatic, ffXlsx, true},
      {"book.xlsm", ffAutomatic, ffXlsm, false}, {"book.xltm", ffAutomatic, ffXlsm, true},
      {"book.pxl", ffAutomatic, ffPxl, false},   {"book.xltx", ffText, ffText, true},
      // No known extension: the loaded format (a new file is XLS) and the flag as it was.
      {"book.dat", ffAutomatic, ffXls, false},   {"", ffAutomatic, ffXls, false},
  };
  TXlsFile file;
  file.NewFile(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    bool isTemplate = false;
    EXPECT_EQ(file.ResolveSaveFormat(QString::fromUtf8(c.Name), c.Asked, isTemplate), c.Format);
    EXPECT_EQ(isTemplate, c.Template);
  }
}

// A stream no loader accepts, or one that is no Pocket Excel file when that is asked for,
// leaves a fresh workbook of one empty sheet.
TEST(Recalc, FailedDetectionLeavesAFreshWorkbook) {
  const QByteArray text = "Date,Amount\r\n2024-01-02,5\r\n";
  TXlsFile automatic;
  EXPECT_EQ(ErrorOf([&] { automatic.OpenStream(*testing::TextStream(text)); }), GetXlsAdapterMessage(65));
  TXlsFile pxl;
  EXPECT_EQ(ErrorOf([&] { pxl.OpenStream(*testing::TextStream(text), ffPxl); }), QStringLiteral("no error"));
  for (TXlsFile* file : {&automatic, &pxl}) {
    EXPECT_EQ(file->GetSheetCount(), 1);
    EXPECT_EQ(file->GetActiveSheet(), 1);
    EXPECT_EQ(file->GetSheetName(1), QStringLiteral("Sheet1"));
    EXPECT_EQ(file->GetRowCount(), 0);
  }
}

}  // namespace
}  // namespace xls
