#include "statement/export/biff8sheetwriter.h"
#include "statement/csv/csvhelper.h"

#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/view/parsedtransactionview.h"
#include "tests/statement/support/exportread.h"
#include "tests/support/test_support.h"

#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/datetime.h"
#include "platform/formatsettings.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <memory>

#include "tests/support/qstringprinter.h"

namespace {

using View = TParsedTransactionView;

QStringList Strings(const QJsonValue& row) {
  QStringList out;
  for (const QJsonValue& v : row.toArray()) out << v.toString();
  return out;
}

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class CSVExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TParsedAccount::FreeAccounts();
    View::Initialize();
    FormatSettings() = TFormatSettings::EnglishUS();
    folder_ = MakeTempFolder();
    TParsedAccount* checking = TParsedAccount::Create();
    checking->SetAccountName("Everyday");
    checking->SetAccountRawType("CHECKING");
    checking->SetAccountID("555");
    TParsedAccount* card = TParsedAccount::Create();
    card->SetAccountName("Visa");
    card->SetAccountRawType("CREDITCARD");
    card->SetAccountID("4111");

    // Texts that break rows or run as formulas in a spreadsheet unless written with care.
    TParsedTransaction& rent = Add(*checking, 5, -1234.5, "Smith, Jones & \"Co\"", "line one\nline two");
    rent.SetCheckNum("1001");
    rent.SetRawCategory("Rent");
    rent.SetReference("FIT-1");
    TParsedTransaction& refund = Add(*checking, 6, 250, "=HYPERLINK(\"http://x\")", "-refund");
    refund.SetRawCategory("Refunds");
    TParsedTransaction& coffee = Add(*card, 7, -20, "Cafe; Bar", "@home");
    coffee.SetCheckNum("123456789012");
    coffee.SetRawCategory("Dining");
  }
  void TearDown() override {
    TParsedAccount::FreeAccounts();
    View::Initialize();
  }

  TParsedTransaction& Add(TParsedAccount& a, int day, double amount, const char* payee, const char* memo) {
    TParsedTransaction& t = *TParsedTransaction::Create(a);
    t.SetRow(static_cast<int>(list_.size()) + 1);
    t.SetDate(EncodeDate(2019, 3, day) + 13.0 / 24);
    t.SetAmount(amount);
    t.SetPayee(payee);
    t.SetMemo(memo);
    list_.push_back(&t);
    return t;
  }

  QString Path(const char* name) const { return folder_ + u'/' + QString::fromUtf8(name); }

  FormatSettingsScope settings_;
  QString folder_;
  std::vector<TParsedTransaction*> list_;
};

TEST_F(CSVExportTest, TargetsAndTheirKinds) {
  QStringList targets;
  TCSVHelper::FillCSVTargets(&targets);
  EXPECT_EQ(targets, QStringList({"Regular CSV", "XLSX Excel", "XLS Excel", "CSV Quickbooks Online",
                                  "CSV Xero", "Quicken Mac (CSV Mint)", "POSH", "Quickbooks Batch Checks",
                                  "Quickbooks Batch Deposits", "Quickbooks Batch CCard", "Positive Pay",
                                  "Clipboard", "FreeAgent", "CSV with Splits"}));
  const struct {
    int Target;
    bool File;
    bool Header;
  } cases[] = {{ctRegularCSV, true, true},
               {ctXLSX, true, true},
               {ctQuickBooksOnline, true, true},
               {ctMint, true, true},
               {ctPOSH, true, true},
               {ctQBBatchChecks, false, false},
               {ctQBBatchDeposits, false, false},
               {ctQBBatchCCard, false, false},
               {ctPositivePay, true, false},
               {ctClipboard, false, true},
               {ctFreeAgent, true, false},
               {ctCSVWithSplits, true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(TCSVHelper::IsFile(c.Target), c.File) << targets[c.Target].toStdString();
    EXPECT_EQ(TCSVHelper::HasHeader(c.Target), c.Header) << targets[c.Target].toStdString();
  }
}

TEST_F(CSVExportTest, FieldQuoting) {
  const struct {
    const char* Field;
    char ListSeparator;
    char Separator;
    const char* Written;
  } cases[] = {
      {"plain", ',', ',', "plain"},
      {"", ',', ',', ""},
      {"say \"hi\"", ',', ',', "\"say \"\"hi\"\"\""},
      {"two\nlines", ',', ',', "\"two\nlines\""},
      {"cr\rhere", ',', ',', "\"cr\rhere\""},
      {"a,b", ',', ',', "\"a,b\""},
      // Either separator triggers the quotes: the process's list separator and the one written.
      {"a;b", ';', ',', "\"a;b\""},
      {"a,b", ';', ',', "\"a,b\""},
      {"a;b", ',', ',', "a;b"},
      {"123456789012", ',', ',', "\"123456789012\""},
      {"12345678901", ',', ',', "12345678901"},
      {"1234567890123x", ',', ',', "1234567890123x"},
      // Text a spreadsheet would run is led by an apostrophe; amounts stay numbers.
      {"=1+1", ',', ',', "'=1+1"},
      {"+cmd|' /C calc'!A0", ',', ',', "'+cmd|' /C calc'!A0"},
      {"-refund", ',', ',', "'-refund"},
      {"@SUM(A1)", ',', ',', "'@SUM(A1)"},
      {"=A1,B1", ',', ',', "\"'=A1,B1\""},
      {"-1234.50", ',', ',', "-1234.50"},
      {"+12", ',', ',', "+12"},
      {"-", ',', ',', "'-"},
  };
  for (const auto& c : cases) {
    FormatSettings().ListSeparator = QChar(c.ListSeparator);
    EXPECT_EQ(TCSVHelper::QuoteCSVField(QString::fromUtf8(c.Field), QChar(c.Separator)),
              QString::fromUtf8(c.Written))
        << c.Field;
  }
}

TEST_F(CSVExportTest, EveryFileTargetReadsBackWithPythonsCsv) {
  struct Case {
    int Target;
    QList<QStringList> Rows;
  };
  const QString rentPayee = "Smith, Jones & \"Co\"";
  const QString formula = "'=HYPERLINK(\"http://x\")";
  const Case cases[] = {
      {ctQuickBooksOnline,
       {{"Date", "Description", "Amount"},
        {"03/05/2019", rentPayee, "-1234.50"},
        {"03/06/2019", formula, "250.00"},
        {"03/07/2019", "Cafe; Bar", "-20.00"}}},
      {ctXero,
       {{"Date", "Amount", "Payee", "Description", "Reference", "Check Number"},
        {"03/05/2019", "-1234.50", rentPayee, "line one\nline two", "", "1001"},
        {"03/06/2019", "250.00", formula, "'-refund", "", ""},
        {"03/07/2019", "-20.00", "Cafe; Bar", "'@home", "", "123456789012"}}},
      {ctMint,
       {{"Date", "Description", "Original Description", "Amount", "Transaction Type", "Category",
         "Account Name", "Labels", "Notes"},
        {"3/05/2019", rentPayee, rentPayee, "1234.50", "debit", "Rent", "Everyday", "", "line one\nline two"},
        {"3/06/2019", formula, formula, "250.00", "credit", "Refunds", "Everyday", "", "'-refund"},
        {"3/07/2019", "Cafe; Bar", "Cafe; Bar", "20.00", "debit", "Dining", "Visa", "", "'@home"}}},
      {ctPOSH,
       {{"tran_date", "tran_amount", "description"},
        {"05/03/2019", "-1234.50", "line one\nline two"},
        {"06/03/2019", "250.00", "'-refund"},
        {"07/03/2019", "-20.00", "'@home"}}},
      // Money out with a check number only.
      {ctPositivePay, {{"03/05/2019", "1001", rentPayee, "1234.50"}}},
      {ctFreeAgent,
       {{"05/03/2019", "-1234.50", rentPayee},
        {"06/03/2019", "250.00", formula},
        {"07/03/2019", "-20.00", "Cafe; Bar"}}},
  };
  for (const Case& c : cases) {
    const QString path = Path("out.csv");
    ASSERT_TRUE(TCSVHelper::CreateCSV(c.Target, list_, path, codepage::kUtf8)) << c.Target;
    EXPECT_EXPORT_READS(read, {"csv", path, "utf-8-sig", ","});
    const QJsonArray rows = read.Result["rows"].toArray();
    ASSERT_EQ(rows.size(), c.Rows.size()) << c.Target;
    EXPECT_EQ(FileBytes(path).count("\r\n"), rows.size()) << "every record ends with CR LF";
    for (qsizetype i = 0; i < rows.size(); ++i)
      EXPECT_EQ(Strings(rows[i]), c.Rows[i]) << c.Target << " row " << i;
  }
}

TEST_F(CSVExportTest, RegularCsvHasTheListColumns) {
  FormatSettings().DecimalSeparator = u',';
  const QString path = Path("regular.csv");
  ASSERT_TRUE(TCSVHelper::CreateCSV(ctRegularCSV, list_, path, codepage::kUtf8));
  EXPECT_EQ(FormatSettings().DecimalSeparator, u',') << "the decimal separator is put back";
  EXPECT_EXPORT_READS(read, {"csv", path, "utf-8-sig", ","});
  const QJsonArray rows = read.Result["rows"].toArray();
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(Strings(rows[0]), View::Header());
  EXPECT_EQ(Strings(rows[1]),
            QStringList({"1", "03/05/2019", "-1234.50", "", "1234.50", "Smith, Jones & \"Co\"",
                         "line one\nline two", "1001", "0.00", "FIT-1", "", "", "", "CHECKING", "555"}));
  EXPECT_EQ(Strings(rows[3]).mid(5, 3), QStringList({"Cafe; Bar", "'@home", "123456789012"}));
  EXPECT_EQ(Strings(rows[3]).mid(13), QStringList({"CREDITCARD", "4111"}));
  // The long card-style number is quoted so that it stays text.
  EXPECT_TRUE(FileBytes(path).contains("\"123456789012\""));
}

TEST_F(CSVExportTest, SplitsTargetWritesALinePerSplit) {
  auto food = std::make_unique<TParsedTransaction>();
  food->SetAmount(-1000);
  food->SetMemo("rent part");
  auto fee = std::make_unique<TParsedTransaction>();
  fee->SetAmount(-234.5);
  fee->SetMemo("=fee");
  TParsedTransaction* feeLine = fee.get();
  list_[0]->AddSplitTransaction(std::move(food));
  list_[0]->AddSplitTransaction(std::move(fee));
  // A split line that also stands in the list is written once, under its parent.
  list_.push_back(feeLine);
  const QString path = Path("splits.csv");
  ASSERT_TRUE(TCSVHelper::CreateCSV(ctCSVWithSplits, list_, path, codepage::kUtf8));
  EXPECT_EXPORT_READS(read, {"csv", path, "utf-8-sig", ","});
  const QJsonArray rows = read.Result["rows"].toArray();
  ASSERT_EQ(rows.size(), 6);
  EXPECT_EQ(Strings(rows[0]), View::CSVSplitsHeader());
  EXPECT_EQ(Strings(rows[1]).mid(1, 5), QStringList({"03/05/2019", "-1234.50", "", "", ""}));
  EXPECT_EQ(Strings(rows[2]).mid(2, 4), QStringList({"", "-1000.00", "", "1000.00"}));
  EXPECT_EQ(Strings(rows[3]).mid(2, 6), QStringList({"", "-234.50", "", "234.50", "", "'=fee"}))
      << "enclosing quotes do not stop a spreadsheet from running a formula";
  EXPECT_EQ(Strings(rows[4]).mid(1, 3), QStringList({"03/06/2019", "250.00", ""}));
  EXPECT_TRUE(FileBytes(path).contains("\"-234.50\",\"\",\"234.50\""));
}

TEST_F(CSVExportTest, ListSeparatorSemicolonStillQuotesCommas) {
  FormatSettings().ListSeparator = u';';
  const QString path = Path("semicolon.csv");
  ASSERT_TRUE(TCSVHelper::CreateCSV(ctQuickBooksOnline, list_, path, codepage::kUtf8));
  EXPECT_EXPORT_READS(read, {"csv", path, "utf-8-sig", ","});
  const QJsonArray rows = read.Result["rows"].toArray();
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(Strings(rows[1])[1], "Smith, Jones & \"Co\"");
  EXPECT_EQ(Strings(rows[3])[1], "Cafe; Bar");
}

TEST_F(CSVExportTest, GroupedAmountsUnderADecimalCommaLocale) {
  FormatSettings().DecimalSeparator = u',';
  FormatSettings().ThousandSeparator = u'.';
  View::SetOutputAmountFormat(",0.00;-,0.00");
  const QString path = Path("grouped.csv");
  ASSERT_TRUE(TCSVHelper::CreateCSV(ctQuickBooksOnline, list_, path, codepage::kUtf8));
  EXPECT_EXPORT_READS(read, {"csv", path, "utf-8-sig", ","});
  EXPECT_EQ(Strings(read.Result["rows"].toArray()[1])[2], "-1,234.50")
      << "the point is the decimal separator, so it cannot group thousands as well";
  EXPECT_EQ(FormatSettings().ThousandSeparator, u'.');
}

TEST_F(CSVExportTest, EncodingsOfTheFile) {
  list_[2]->SetMappedPayee(QString::fromUtf8("Café Zürich"));
  const struct {
    int CodePage;
    const char* Python;
    QByteArray Start;
  } cases[] = {{codepage::kUtf8, "utf-8-sig", "\xEF\xBB\xBF"},
               {1252, "cp1252", "Date,"},
               {codepage::kUtf16LE, "utf-16", "\xFF\xFE"}};
  for (const auto& c : cases) {
    const QString path = Path("enc.csv");
    ASSERT_TRUE(TCSVHelper::CreateCSV(ctQuickBooksOnline, list_, path, c.CodePage)) << c.CodePage;
    EXPECT_TRUE(FileBytes(path).startsWith(c.Start)) << c.CodePage;
    EXPECT_EXPORT_READS(read, {"csv", path, c.Python, ","});
    EXPECT_EQ(Strings(read.Result["rows"].toArray()[3])[1], QString::fromUtf8("Café Zürich")) << c.CodePage;
  }
}

TEST_F(CSVExportTest, ClipboardTargetsPasteTabSeparatedRows) {
  TFakeClipboardService clipboard;
  ClipboardServiceScope scope(clipboard);
  const struct {
    int Target;
    int Rows;
    QStringList First;
  } cases[] = {
      {ctQBBatchChecks,
       3,
       {"03/05/2019", "1001", "Smith, Jones & \"Co\"", "Rent", "1234.50", "line one line two"}},
      {ctQBBatchDeposits,
       3,
       {"03/05/2019", "Smith, Jones & \"Co\"", "Rent", "line one line two", "1001", "-1234.50"}},
      {ctQBBatchCCard, 3, {"03/05/2019", "Smith, Jones & \"Co\"", "Rent", "1234.50", "line one line two"}},
      {ctClipboard, 4, View::Header()},
  };
  for (const auto& c : cases) {
    clipboard.Text.clear();
    ASSERT_TRUE(TCSVHelper::CreateCSV(c.Target, list_, Path("ignored.csv"), codepage::kUtf8)) << c.Target;
    EXPECT_FALSE(QFile::exists(Path("ignored.csv")));
    // Pasted fields go unquoted: a line break inside one would open a new row.
    EXPECT_EQ(clipboard.Text.count(u'\n'), c.Rows) << c.Target;
    const QString path = Path("clip.txt");
    WriteFile(path, clipboard.Text.toUtf8());
    EXPECT_EXPORT_READS(read, {"csv", path, "utf-8", "TAB"});
    const QJsonArray rows = read.Result["rows"].toArray();
    ASSERT_EQ(rows.size(), c.Rows) << c.Target;
    EXPECT_EQ(Strings(rows[0]), c.First) << c.Target;
    for (const QJsonValue& row : rows) EXPECT_EQ(row.toArray().size(), c.First.size()) << c.Target;
  }
  ASSERT_TRUE(TCSVHelper::CreateCSV(ctClipboard, list_, QString(), codepage::kUtf8));
  EXPECT_TRUE(clipboard.Text.contains("\t'=HYPERLINK("))
      << "the list's columns are pasted into a spreadsheet";
  ASSERT_TRUE(TCSVHelper::CreateCSV(ctQBBatchDeposits, list_, QString(), codepage::kUtf8));
  EXPECT_TRUE(clipboard.Text.contains("\t=HYPERLINK("))
      << "batch rows go into the accounting program as they are";
  clipboard.Accept = false;
  EXPECT_FALSE(TCSVHelper::CreateCSV(ctClipboard, list_, QString(), codepage::kUtf8))
      << "a clipboard that refuses the text is a failed export";
}

TEST_F(CSVExportTest, FailedWritesReportFalseAndKeepTheOldFile) {
  const QString path = Path("keep.csv");
  WriteFile(path, "old contents");
  EXPECT_FALSE(TCSVHelper::CreateCSV(ctRegularCSV, list_, path, 99999)) << "an unknown code page";
  EXPECT_EQ(FileBytes(path), "old contents");
  EXPECT_FALSE(TCSVHelper::CreateCSV(ctRegularCSV, list_, Path("no-such-folder/x.csv"), codepage::kUtf8));
  EXPECT_FALSE(TCSVHelper::CreateCSV(ctRegularCSV, list_, QString(), codepage::kUtf8));
  EXPECT_FALSE(TCSVHelper::CreateCSV(99, list_, path, codepage::kUtf8));
  EXPECT_FALSE(TCSVHelper::CreateCSV(-1, list_, path, codepage::kUtf8));
  EXPECT_EQ(FileBytes(path), "old contents");
  EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList({"keep.csv"}))
      << "no temporary file is left behind";
}

TEST_F(CSVExportTest, EmptyListGivesTheHeaderOnly) {
  const QString path = Path("empty.csv");
  ASSERT_TRUE(TCSVHelper::CreateCSV(ctXero, {}, path, codepage::kUtf8));
  EXPECT_EQ(FileBytes(path),
            "\xEF\xBB\xBF"
            "Date,Amount,Payee,Description,Reference,Check Number\r\n");
  ASSERT_TRUE(TCSVHelper::CreateCSV(ctFreeAgent, {}, path, codepage::kUtf8));
  EXPECT_EQ(FileBytes(path), "\xEF\xBB\xBF");
}

}  // namespace

namespace {

class ExcelExportTest : public CSVExportTest {};

QString CellText(const QJsonValue& cell) {
  const QJsonObject o = cell.toObject();
  const QString type = o["type"].toString();
  QString value =
      o["value"].isDouble() ? QString::number(o["value"].toDouble(), 'f', 2) : o["value"].toString();
  return type + u':' + value + u'|' + o["format"].toString();
}

TEST_F(ExcelExportTest, XlsxReadsBackWithOpenpyxl) {
  const QString path = Path("out.xlsx");
  WriteFile(path, "an older export");
  FormatSettings().DecimalSeparator = u',';
  FormatSettings().ThousandSeparator = u'.';
  ASSERT_TRUE(TCSVHelper::CreateCSV(ctXLSX, list_, path, codepage::kUtf8));
  EXPECT_EQ(FormatSettings().DecimalSeparator, u',') << "the decimal separator is put back";
  EXPECT_EXPORT_READS(read, {"xlsx", path});
  const QJsonArray rows = read.Result["rows"].toArray();
  ASSERT_EQ(rows.size(), 4);
  QStringList header;
  for (const QJsonValue& cell : rows[0].toArray()) header << cell.toObject()["value"].toString();
  EXPECT_EQ(header, View::Header());
  const QJsonArray rent = rows[1].toArray();
  ASSERT_EQ(rent.size(), 15);
  EXPECT_EQ(CellText(rent[0]), "number:1.00|0");
  EXPECT_EQ(CellText(rent[1]), "date:2019-03-05|mm\"/\"dd\"/\"yyyy");
  EXPECT_EQ(CellText(rent[2]), "number:-1234.50|0.00");
  EXPECT_EQ(CellText(rent[3]), "empty:|General") << "no deposit";
  EXPECT_EQ(CellText(rent[4]), "number:1234.50|0.00");
  EXPECT_EQ(CellText(rent[5]), "text:Smith, Jones & \"Co\"|General");
  EXPECT_EQ(CellText(rent[6]), "text:line one\nline two|General");
  EXPECT_EQ(CellText(rent[7]), "text:1001|General") << "a check number stays text";
  EXPECT_EQ(CellText(rent[8]), "number:0.00|0.00");
  EXPECT_EQ(CellText(rent[14]), "text:555|General");
  // A workbook cell holds text as text: nothing runs, so no apostrophe is needed.
  EXPECT_EQ(CellText(rows[2].toArray()[5]), "text:=HYPERLINK(\"http://x\")|General");
  EXPECT_EQ(CellText(rows[3].toArray()[7]), "text:123456789012|General");
  EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList({"out.xlsx"}));
}

TEST_F(ExcelExportTest, AmountFormatAndDatePictureFollowTheSettings) {
  View::SetOutputAmountFormat(",0.000;-,0.000");
  View::SetViewDateFormat("DD.MM.YYYY");
  const QString path = Path("formats.xlsx");
  ASSERT_TRUE(TCSVHelper::CreateExcel(ctXLSX, list_, path));
  EXPECT_EXPORT_READS(read, {"xlsx", path});
  const QJsonArray rent = read.Result["rows"].toArray()[1].toArray();
  EXPECT_EQ(CellText(rent[1]), "date:2019-03-05|dd\".\"mm\".\"yyyy");
  EXPECT_EQ(CellText(rent[2]), "number:-1234.50|#,##0.000");
}

TEST_F(ExcelExportTest, XlsReadsBackWithXlrd) {
  const QString path = Path("out.xls");
  WriteFile(path, "an older export");
  ASSERT_TRUE(TCSVHelper::CreateCSV(ctXLS, list_, path, codepage::kUtf8));
  EXPECT_TRUE(FileBytes(path).startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")));
  EXPECT_EXPORT_READS(read, {"xls", path});
  EXPECT_EQ(read.Result["sheets"].toArray().size(), 1);
  const QJsonArray rows = read.Result["rows"].toArray();
  ASSERT_EQ(rows.size(), 4);
  QStringList header;
  for (const QJsonValue& cell : rows[0].toArray()) header << cell.toObject()["value"].toString();
  EXPECT_EQ(header, View::Header());
  const QJsonArray rent = rows[1].toArray();
  ASSERT_EQ(rent.size(), 15);
  EXPECT_EQ(CellText(rent[0]), "number:1.00|0");
  EXPECT_EQ(CellText(rent[1]), "date:2019-03-05|mm\"/\"dd\"/\"yyyy");
  EXPECT_EQ(CellText(rent[2]), "number:-1234.50|0.00");
  EXPECT_EQ(CellText(rent[3]), "empty:|General");
  EXPECT_EQ(CellText(rent[5]), "text:Smith, Jones & \"Co\"|General");
  EXPECT_EQ(CellText(rent[6]), "text:line one\nline two|General");
  EXPECT_EQ(CellText(rows[2].toArray()[5]), "text:=HYPERLINK(\"http://x\")|General");
  EXPECT_EQ(CellText(rows[3].toArray()[2]), "number:-20.00|0.00");
  EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList({"out.xls"}));
}

TEST_F(ExcelExportTest, GnumericReadsBothWorkbooks) {
  for (const int target : {ctXLSX, ctXLS}) {
    const QString path = Path(target == ctXLSX ? "g.xlsx" : "g.xls");
    ASSERT_TRUE(TCSVHelper::CreateExcel(target, list_, path));
    EXPECT_EXPORT_READS(read, {"ssconvert", path});
    const QJsonArray rows = read.Result["rows"].toArray();
    ASSERT_EQ(rows.size(), 4) << target;
    EXPECT_EQ(Strings(rows[0]), View::Header()) << target;
    // Shown through the cells' own formats.
    EXPECT_EQ(Strings(rows[1]).mid(0, 8),
              QStringList({"1", "03/05/2019", "-1234.50", "", "1234.50", "Smith, Jones & \"Co\"",
                           "line one\nline two", "1001"}))
        << target;
    EXPECT_EQ(Strings(rows[3]).mid(5, 3), QStringList({"Cafe; Bar", "@home", "123456789012"})) << target;
  }
}

TEST_F(ExcelExportTest, ControlCharactersAndBrokenPairsStillGiveAWorkbook) {
  QString memo = QStringLiteral("bell\x07 tab\t nul");
  memo += QChar(0);
  memo += QChar(0xD800);  // half of a surrogate pair
  memo += QStringLiteral(" end");
  list_[0]->SetMemo(memo);
  for (const int target : {ctXLSX, ctXLS}) {
    const QString path = Path(target == ctXLSX ? "odd.xlsx" : "odd.xls");
    ASSERT_TRUE(TCSVHelper::CreateExcel(target, list_, path)) << target;
    EXPECT_EXPORT_READS(read, {target == ctXLSX ? "xlsx" : "xls", path});
    const QString back = read.Result["rows"].toArray()[1].toArray()[6].toObject()["value"].toString();
    EXPECT_EQ(back, QString::fromUtf8("bell  tab\t nul \uFFFD end")) << target;
  }
}

TEST_F(ExcelExportTest, XlsTextsCrossRecordBoundaries) {
  // Strings longer than a record go on in continuation records, cut between characters.
  QString memo;
  for (int i = 0; memo.size() < 20000; ++i) memo += QString::fromUtf8("Zürich-%1 ").arg(i);
  list_[0]->SetMemo(memo);
  for (int i = 0; i < 2000; ++i)
    Add(*list_[0]->Account(), 8, i, QString("Payee %1").arg(i).toUtf8().constData(), "");
  const QString path = Path("long.xls");
  ASSERT_TRUE(TCSVHelper::CreateExcel(ctXLS, list_, path));
  EXPECT_EXPORT_READS(read, {"xls", path});
  const QJsonArray rows = read.Result["rows"].toArray();
  ASSERT_EQ(rows.size(), 2004);
  EXPECT_EQ(rows[1].toArray()[6].toObject()["value"].toString(), memo);
  EXPECT_EQ(rows[2003].toArray()[5].toObject()["value"].toString(), "Payee 1999");
  EXPECT_EQ(rows[2003].toArray()[2].toObject()["value"].toDouble(), 1999);
}

TEST_F(ExcelExportTest, CompoundFileHoldsStreamsOfAnySize) {
  // Past 109 FAT sectors (about 7 MB) the FAT sector list goes on in DIFAT sectors.
  for (const int size : {0, 100, 4096, 4097, 512 * 1000, 8 * 1024 * 1024 + 3}) {
    QByteArray stream(size, '\0');
    for (int i = 0; i < size; ++i) stream[i] = static_cast<char>(i * 7 + i / 513);
    const QString path = Path("stream.ole");
    WriteFile(path, CompoundFileWithStream("Workbook", stream));
    EXPECT_EXPORT_READS(read, {"ole", path, "Workbook"});
    // Short streams are padded up to the mini-stream cutoff.
    QByteArray expected = stream;
    if (expected.size() < 4096) expected.append(QByteArray(4096 - expected.size(), '\0'));
    EXPECT_EQ(read.Result["size"].toInt(), expected.size()) << size;
    EXPECT_EQ(read.Result["sha256"].toString().toLatin1(),
              QCryptographicHash::hash(expected, QCryptographicHash::Sha256).toHex())
        << size;
  }
}

TEST_F(ExcelExportTest, FullXlsSheetIsRefused) {
  const QString path = Path("full.xls");
  WriteFile(path, "old contents");
  std::vector<std::unique_ptr<TParsedTransaction>> many(TBiff8SheetWriter::kMaxRows);
  std::vector<TParsedTransaction*> list;
  for (auto& t : many) {
    t = std::make_unique<TParsedTransaction>();
    list.push_back(t.get());
  }
  EXPECT_FALSE(TCSVHelper::CreateExcel(ctXLS, list, path)) << "the titles and 65,536 rows do not fit";
  EXPECT_EQ(FileBytes(path), "old contents");
  list.pop_back();
  EXPECT_TRUE(TCSVHelper::CreateExcel(ctXLS, list, path));
}

TEST(Biff8SheetWriterTest, CellsGoInRowOrderInsideTheSheet) {
  TBiff8SheetWriter w;
  const int f = w.AddNumberFormat("0.00");
  EXPECT_EQ(w.AddNumberFormat("0.00"), f);
  EXPECT_TRUE(w.Text(0, 1, "a"));
  EXPECT_FALSE(w.Text(0, 1, "again")) << "the same cell twice";
  EXPECT_FALSE(w.Number(0, 0, 1, f)) << "left of the last cell";
  EXPECT_TRUE(w.Number(1, 0, 1, f));
  EXPECT_FALSE(w.Number(1, 2, 1, f + 1)) << "no such format";
  EXPECT_FALSE(w.Text(2, 256, "x"));
  EXPECT_FALSE(w.Text(65536, 0, "x"));
  EXPECT_FALSE(w.Text(-1, 0, "x"));
  EXPECT_FALSE(w.Text(3, 0, QString(32768, u'x'))) << "longer than a cell holds";
}

TEST_F(ExcelExportTest, FailedWorkbookKeepsTheOldFile) {
  const QString path = Path("keep.xlsx");
  WriteFile(path, "old contents");
  // A folder of the target's name: the finished workbook cannot take its place.
  const QString blocked = Path("blocked.xlsx");
  ASSERT_TRUE(QDir().mkpath(blocked + "/inside"));
  EXPECT_FALSE(TCSVHelper::CreateExcel(ctXLSX, list_, blocked));
  EXPECT_FALSE(TCSVHelper::CreateExcel(ctXLS, list_, blocked));
  EXPECT_FALSE(TCSVHelper::CreateExcel(ctXLSX, list_, Path("no-such-folder/x.xlsx")));
  EXPECT_FALSE(TCSVHelper::CreateExcel(ctXLSX, list_, QString()));
  EXPECT_FALSE(TCSVHelper::CreateExcel(ctRegularCSV, list_, path)) << "not a workbook target";
  EXPECT_EQ(FileBytes(path), "old contents");
  EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList({"keep.xlsx"}))
      << "no temporary file is left behind";
}

}  // namespace
