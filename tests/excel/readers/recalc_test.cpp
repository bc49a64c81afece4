// Workbooks that ask for a full calculation on load are recalculated before their text is
// written; the fixtures (data/recalc, made by make_recalc_fixtures.py) are saved as Python
// writers save statements, with formulas and no results. The expected texts are gnumeric's
// (ssconvert --recalc) except where a line says otherwise.

#include "excel/model/engineerrors.h"
#include "excel/model/xlsfile.h"
#include "tests/excel/readers/readertestutil.h"
#include "tests/excel/readers/sheetexport.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <set>
#include <string>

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
      // Cross-sheet references, the common functions, errors as values, TRUE for a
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
    EXPECT_EQ(Export(c.Fixture).toStdString(), c.Text);
  }
}

// Statements as the two Python writers save them (made by make_recalc_fixtures.py). Their
// "dd/mm/yyyy" and "dd.mm.yyyy" dates are written year first, as the export writes every date
// of numbers alone.
TEST(Recalc, StatementsOfPythonWritersShowTheirBalances) {
  struct Case {
    const char* Fixture;
    const char* Text;
  };
  const Case cases[] = {
      // XlsxWriter saves 0 for every formula: dates by DATE, ROUND, IF with ABS, a balance from
      // another sheet, VLOOKUP into a sheet of payees (#N/A for one not there), TEXT, MOD, AND,
      // OR and NOT.
      {"card-xlsxwriter.xlsx",
       "Date,Description,Amount,Net of VAT,Debit,Credit,Category,Month,Weekend,Balance,Check\r\n"
       "2024/03/03,Grocer,-45.678,-38.38,45.68,,Food,Mar 2024,yes,204.72,\r\n"
       "2024/03/04,Salary,2100,1764.71,,2100,Income,Mar 2024,no,\"2,304.72\",\r\n"
       "2024/03/09,Fuel Stop,-60.555,-50.89,60.56,,Car,Mar 2024,yes,\"2,244.17\",\r\n"
       "2024/03/10,Cinema,-12.5,-10.50,12.5,,Leisure,Mar 2024,yes,\"2,231.67\",\r\n"
       "2024/03/16,Bookshop,-19.99,-16.80,19.99,,#N/A,Mar 2024,yes,\"2,211.68\",#N/A\r\n"
       "2024/03/23,Grocer,-102.345,-86.00,102.35,,Food,Mar 2024,yes,\"2,109.34\",review\r\n"
       "2024/03/31,Fuel Stop,-0.005,0.00,0.01,,Car,Mar 2024,yes,\"2,109.34\",\r\n"},
      // openpyxl saves no result: value dates from YEAR, MONTH and DAY (over a month's and a
      // year's end, and 29 February), amounts rounded, a balance from another sheet, VLOOKUP's
      // approximate match, a division by zero.
      {"kontoauszug-dates.xlsx",
       "Buchungstag,Valuta,Verwendungszweck,Menge,Preis,Betrag,Saldo,Gr\u00f6\u00dfe,Monat,Anteil\r\n"
       "2024/01/30,2024/02/01,Miete Januar,1,-850,-850.00,150.00,gro\u00df,2/2024,-850\r\n"
       "2024/02/02,2024/02/04,Strom,1,-64.335,-64.34,85.66,mittel,2/2024,-64.34\r\n"
       "2024/02/28,2024/03/01,Heiz\u00f6l,300,-0.8765,-262.95,-177.29,gro\u00df,3/2024,-0.8765\r\n"
       "2024/02/29,2024/03/02,Gehalt,1,3200.1,\"3,200.10\",\"3,022.81\",Eingang,3/2024,3200.1\r\n"
       "2024/12/31,2025/01/02,Zinsen,1,0.125,0.13,\"3,022.94\",Eingang,1/2025,0.13\r\n"
       "2024/03/01,2024/03/03,Kaffee,0,2.5,0.00,\"3,022.94\",Eingang,3/2024,#DIV/0!\r\n"},
      // Debit and credit columns with empty cells, an error value typed into a cell and carried
      // on (IFERROR mends the balance), TEXT, CONCATENATE, UPPER, MID, SUMIF, COUNT, AVERAGE.
      {"releve-carte.xlsx",
       "Date op\u00e9ration,Libell\u00e9,D\u00e9bit,Cr\u00e9dit,Solde,Mois,Contr\u00f4le,Code\r\n"
       "2024/05/02,carte boulangerie,3.8,,-3.8,05/2024,normal,Carte boulangerie 02\r\n"
       "2024/05/03,virement re\u00e7u,,1500,1496.2,05/2024,cr\u00e9dit,Virement re\u00e7u 03\r\n"
       "2024/05/06,pr\u00e9l\u00e8vement edf,78.45,,1417.75,05/2024,\u00e9lev\u00e9,Pr\u00e9l\u00e8vement edf 06\r\n"
       "2024/05/07,retrait dab,#N/A,,1417.75,05/2024,#N/A,Retrait dab 07\r\n"
       "2024/05/31,frais,2.5,,1415.25,05/2024,normal,Frais 31\r\n"
       ",Total d\u00e9bit,84.75,,,,,\r\n,Nombre,3,,,,,\r\n,Moyenne,#N/A,,,,,\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fixture);
    EXPECT_EQ(Export(c.Fixture).toStdString(), c.Text);
  }
}

// gnumeric, an independent reader, recalculates every fixture: each cell of every sheet holds
// the value it computes, except where a line below says why not.
TEST(Recalc, EveryCellHoldsWhatGnumericComputes) {
  const QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
  // tools/setup.sh installs gnumeric, so in CI a missing ssconvert is a failure, not a skip.
  if (ssconvert.isEmpty() && !qEnvironmentVariableIsEmpty("CI")) FAIL() << "gnumeric's ssconvert is not installed";
  if (ssconvert.isEmpty()) GTEST_SKIP() << "gnumeric's ssconvert is not installed";
  // (fixture, sheet, cell) where the two differ.
  const std::set<std::string> differences = {
      // An unknown function keeps its saved result; gnumeric shows #NAME?.
      "kept-results.xlsx!1!B4",
      // ROUND of -64.335 takes the decimal the cell shows to -64.34, as Excel does; gnumeric
      // rounds the binary value just below it to -64.33, and the balances after it follow.
      "kontoauszug-dates.xlsx!1!F3", "kontoauszug-dates.xlsx!1!G3", "kontoauszug-dates.xlsx!1!G4",
      "kontoauszug-dates.xlsx!1!G5", "kontoauszug-dates.xlsx!1!G6", "kontoauszug-dates.xlsx!1!G7",
      "kontoauszug-dates.xlsx!1!J3",
      // Where gnumeric parts from Excel, this program takes Excel's side: 2^3^2 is (2^3)^2, 64;
      // a number joins to text with 15 digits, not the 20 of gnumeric's long double; text
      // is no condition for IF (#VALUE!); serial 60 is 29 February 1900; "<>abc" counts the
      // empty cells and the errors of the range too.
      "semantics.xlsx!1!B2", "semantics.xlsx!1!B15", "semantics.xlsx!1!B43", "semantics.xlsx!1!B66",
      "semantics.xlsx!1!B103"};
  const char* fixtures[] = {"balance-running.xlsx", "balance-kontoauszug.xlsx", "functions.xlsx", "kept-results.xlsx",
                            "card-xlsxwriter.xlsx", "kontoauszug-dates.xlsx", "releve-carte.xlsx",
                            "semantics.xlsx", "dates-1904.xlsx"};
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  testing::FixedSettingsScope settings;
  for (const char* fixture : fixtures) {
    SCOPED_TRACE(fixture);
    const QString path = TestDataPath(QStringLiteral("excel/readers/data/recalc/") + QLatin1String(fixture));
    QProcess run;
    run.start(ssconvert, {QStringLiteral("--recalc"), QStringLiteral("-S"),
                          QStringLiteral("--export-type=Gnumeric_stf:stf_assistant"), QStringLiteral("-O"),
                          QStringLiteral("format=raw separator=| quoting-mode=never eol=unix"), path,
                          dir.filePath(QStringLiteral("%1.%n.txt").arg(QLatin1String(fixture)))});
    ASSERT_TRUE(run.waitForFinished(-1));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    TXlsFile file;
    file.OpenStream(*FixtureStream(QStringLiteral("recalc/") + QLatin1String(fixture)));
    file.ForceRecalc();
    for (std::int32_t sheet = 1; sheet <= file.GetSheetCount(); ++sheet) {
      QFile theirs(dir.filePath(QStringLiteral("%1.%2.txt").arg(QLatin1String(fixture)).arg(sheet - 1)));
      ASSERT_TRUE(theirs.open(QIODevice::ReadOnly)) << sheet;
      file.SetActiveSheet(sheet);
      const QStringList rows = QString::fromUtf8(theirs.readAll()).split(u'\n');
      for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList fields = rows[r].split(u'|');
        for (qsizetype c = 0; c < fields.size(); ++c) {
          const QString cell = QChar(u'A' + static_cast<char16_t>(c)) + QString::number(r + 1);
          const std::string where = std::string(fixture) + "!" + std::to_string(sheet) + "!" + cell.toStdString();
          TCellValue v = file.GetCellValue(static_cast<std::int32_t>(r + 1), static_cast<std::int32_t>(c + 1));
          TSingleFormulaValue mine;
          if (v.Kind == cvkFormula) mine = v.CachedResult;
          else if (v.Kind == cvkString) mine = TFormulaValue::FromString(v.Text.Text());
          else if (v.Kind == cvkError) mine = TFormulaValue::FromError(static_cast<int>(v.Number));
          else if (v.Kind == cvkBoolean) mine = TFormulaValue::FromBoolean(v.Number != 0);
          else if (v.Kind != cvkEmpty) mine = TFormulaValue::FromNumber(v.Number);
          const QString& gnumeric = fields[c];
          bool same = false;
          bool isNumber = false;
          const double number = gnumeric.toDouble(&isNumber);
          switch (mine.Kind) {
            case fvkNumber:
            case fvkDateTime:
              same = isNumber && std::fabs(number - mine.Number) <= 1e-9 * std::max(1.0, std::fabs(number));
              break;
            case fvkBoolean: same = gnumeric == (mine.Number != 0 ? u"TRUE" : u"FALSE"); break;
            case fvkError: same = gnumeric == ErrorCodeText(static_cast<int>(mine.Number)); break;
            case fvkStringValue: same = gnumeric == mine.Text; break;
            default: same = gnumeric.isEmpty(); break;
          }
          if (differences.count(where)) {
            EXPECT_FALSE(same) << where << " now agrees: take it off the list";
            continue;
          }
          EXPECT_TRUE(same) << where << ": gnumeric " << gnumeric.toStdString() << ", here "
                            << mine.ToString().toStdString();
        }
      }
    }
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
