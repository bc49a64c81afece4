// Statement exports of three classes, made by data/columnclasses/make_columnclasses.py:
// income and expense columns under the titles of household and cash books in the program's
// languages, comma-separated exports whose last text column holds commas the bank did not
// quote, and statements without a date column. The first two convert through the quiet
// command line to exactly their transactions, whole texts included, read back by the
// independent readers, and load into the window with the same rows; the rows of the third
// are listed as unreadable, never dated with the day of the conversion.

#include "tests/app/main/layoutexpected.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>

#include <string>

namespace {

// The files of the script, in its order.
const char* const kFiles[] = {
    "einnahmen-ausgaben-de.csv",
    "ausgabe-einnahme-de.csv",
    "income-expenses-en.csv",
    "expense-income-en-ca.csv",
    "money-in-out-en.csv",
    "entrate-uscite-it.csv",
    "gastos-ingresos-es.csv",
    "recettes-depenses-fr.csv",
    "wplywy-wydatki-pl.csv",
    "despesas-receitas-pt.csv",
    "prihod-rashod-ru.csv",
    "ingresos-gastos-es.csv",
    "recettes-depenses-fr-ca.csv",
    "receitas-despesas-pt.csv",
    "vytraty-nadkhodzhennya-uk.csv",
    "einnahmen-ausgaben-de.xlsx",
    "expenses-income-en.xlsx",
    "receitas-despesas-pt.xlsx",
    "comma-in-description-en.csv",
    "comma-in-details-en-ca.csv",
    "comma-in-verwendungszweck-de.csv",
    "comma-in-libelle-fr.csv",
    "comma-in-payee-es.csv",
    "comma-in-opis-pl.csv",
    "untitled-after-description-en.csv",
    "untitled-after-text-it.csv",
    "no-date-column-en.csv",
    "no-date-column-de.csv",
    "no-date-column-fr.txt",
    "no-date-column-es.xlsx",
};

const TLayoutExpected& Expected() {
  static const TLayoutExpected expected(QStringLiteral("app/main/data/columnclasses/"));
  return expected;
}

QJsonObject Of(const char* file) { return Expected().All()[QString::fromUtf8(file)].toObject(); }

// "YYYYMMDD amount memo" of each transaction the file must give, in the file's order.
QStringList ExpectedRows(const char* file) {
  QStringList rows;
  for (const QJsonValue r : Of(file)[QStringLiteral("rows")].toArray()) {
    const QJsonArray f = r.toArray();
    rows.append(f[0].toString() + u' ' + f[1].toString() + u' ' + f[2].toString());
  }
  return rows;
}

std::vector<const char*> FilesOf(bool dated) {
  std::vector<const char*> files;
  for (const char* f : kFiles)
    if ((Of(f)[QStringLiteral("class")].toString() != QStringLiteral("nodate")) == dated) files.push_back(f);
  return files;
}

std::string CaseName(const ::testing::TestParamInfo<const char*>& info) { return FileCaseName(info.param); }

TEST(ColumnClasses, EveryFileOfTheScriptIsTested) { ExpectEveryFileListed(Expected(), kFiles); }

class ColumnClassesProgram : public ::testing::TestWithParam<const char*> {};

// Every transaction with its whole text, as the independent readers read the QBO back.
TEST_P(ColumnClassesProgram, WritesEveryTransactionWithItsWholeText) {
  if (!ProgramIsBuilt()) GTEST_SKIP() << "the program is not built";
  const char* file = GetParam();
  const QString folder = MakeTempFolder();
  const QString output = folder + QStringLiteral("/out.qbo");
  const TProgramRun run = RunTallyvane({Expected().Path(file), output}, folder + QStringLiteral("/config"),
                                       QStringLiteral("ofxoutputencoding=Unicode"));
  ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.toStdString();
  EXPECT_QBO_READS_BACK(output, check);
  QStringList rows;
  for (const QJsonValue& a : check.ReadBack[QStringLiteral("accounts")].toArray())
    for (const QJsonValue& v : a.toObject()[QStringLiteral("transactions")].toArray()) {
      const QJsonObject t = v.toObject();
      double amount = 0;
      TryStrToFloat(t[QStringLiteral("amount")].toString(), amount, u'.');
      rows.append(t[QStringLiteral("date")].toString().left(8) + u' ' + AmountText(amount) + u' ' +
                  t[QStringLiteral("memo")].toString());
    }
  EXPECT_EQ(rows.join(u'\n').toStdString(), ExpectedRows(file).join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Files, ColumnClassesProgram, ::testing::ValuesIn(FilesOf(true)), CaseName);

class ColumnClassesLoad : public SessionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ColumnClassesLoad, TheWindowListsTheSameTransactions) {
  const char* file = GetParam();
  session->ClearForNewSelection();
  ASSERT_EQ(session->LoadFileByExtension(Expected().Path(file)), TLoadOutcome::Loaded);
  QStringList rows;
  for (TParsedTransaction* t : session->Review().PrepareTransactionList())
    rows.append(DayText(t->Date()) + u' ' + AmountText(t->Amount()) + u' ' + t->Memo());
  QStringList expected = ExpectedRows(file);
  rows.sort();
  expected.sort();
  EXPECT_EQ(rows.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Files, ColumnClassesLoad, ::testing::ValuesIn(FilesOf(true)), CaseName);

// Without a date column the quiet run writes nothing and names the first row and how many
// more are left: nothing would be dated by the file.
class ColumnClassesUndatedProgram : public ::testing::TestWithParam<const char*> {};

TEST_P(ColumnClassesUndatedProgram, WritesNothingAndSaysTheFileHasNoDateColumn) {
  if (!ProgramIsBuilt()) GTEST_SKIP() << "the program is not built";
  const char* file = GetParam();
  const int rows = Of(file)[QStringLiteral("unreadable")].toInt();
  const QString folder = MakeTempFolder();
  const QString output = folder + QStringLiteral("/out.qbo");
  const TProgramRun run = RunTallyvane({Expected().Path(file), output}, folder + QStringLiteral("/config"));
  EXPECT_EQ(run.ExitCode, 1) << run.Errors.toStdString();
  const QString more = rows == 2   ? QStringLiteral(" (and 1 more unreadable row)")
                       : rows > 2 ? QStringLiteral(" (and %1 more unreadable rows)").arg(rows - 1)
                                  : QString();
  EXPECT_TRUE(run.Errors.trimmed().endsWith(QString::fromUtf8(file) +
                                            QStringLiteral(" line 2: no date (the file has no date column)") +
                                            more + QStringLiteral("; nothing written")))
      << run.Errors.toStdString();
  EXPECT_FALSE(QFileInfo::exists(output));
}

INSTANTIATE_TEST_SUITE_P(Files, ColumnClassesUndatedProgram, ::testing::ValuesIn(FilesOf(false)), CaseName);

class ColumnClassesUndatedLoad : public SessionTest, public ::testing::WithParamInterface<const char*> {};

// The window lists every row, unchecked and undated, saying why.
TEST_P(ColumnClassesUndatedLoad, ListsEveryRowAsUnreadable) {
  const char* file = GetParam();
  session->ClearForNewSelection();
  ASSERT_EQ(session->LoadFileByExtension(Expected().Path(file)), TLoadOutcome::Loaded);
  ASSERT_EQ(static_cast<int>(session->Review().Count()), Of(file)[QStringLiteral("unreadable")].toInt());
  for (const TReviewRow& row : session->Review().Rows()) {
    ASSERT_NE(row.T, nullptr);
    EXPECT_FALSE(row.Checked);
    EXPECT_EQ(row.T->Unreadable(), QStringLiteral("date (no date column)"));
    EXPECT_EQ(row.T->Date(), 0);
  }
  EXPECT_TRUE(session->Review().PrepareTransactionList().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, ColumnClassesUndatedLoad, ::testing::ValuesIn(FilesOf(false)), CaseName);

// Beside a dated statement, the undated one's rows are each named as left out and the dated
// rows are written: the run exits 2.
TEST(ColumnClassesUndated, BesideADatedStatementItsRowsAreLeftOut) {
  if (!ProgramIsBuilt()) GTEST_SKIP() << "the program is not built";
  const QString folder = MakeTempFolder();
  const QString output = folder + QStringLiteral("/out.qbo");
  const TProgramRun run =
      RunTallyvane({Expected().Path("comma-in-description-en.csv"), Expected().Path("no-date-column-de.csv"), output},
                   folder + QStringLiteral("/config"));
  ASSERT_EQ(run.ExitCode, 2) << run.Errors.toStdString();
  const QStringList said = run.Errors.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(said.size(), 2) << run.Errors.toStdString();
  for (int line : {2, 3})
    EXPECT_TRUE(said[line - 2].endsWith(QStringLiteral("no-date-column-de.csv line %1: no date (the file has no "
                                                       "date column); left out")
                                            .arg(line)))
        << said[line - 2].toStdString();
  EXPECT_QBO_READS_BACK(output, check);
  EXPECT_EQ(TransactionLines(check).size(), 3);
}

}  // namespace
