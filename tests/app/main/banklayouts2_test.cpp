// Bank layouts that once converted wrong, each through the built program and through the
// window's load: every transaction with its date, signed amount and name, nothing extra.
// The fixtures are made by data/layouts2/make_layouts2.py.

#include "platform/pictureformat.h"
#include "tests/app/main/layoutrows.h"
#include "tests/app/main/programrun.h"
#include "tests/app/main/qboreadback.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

struct TExpectedRow {
  const char* Date;  // YYYYMMDD
  const char* Amount;
  const char* Name;  // as the review list shows it (the payee clean-up drops store numbers)
};

struct TLayoutCase {
  const char* File;  // under tests/app/main/data/layouts2/
  std::vector<TExpectedRow> Rows;
};

const TLayoutCase kLayouts[] = {
    // An untitled record-code column (10, 20, 82, 86) left of the amounts; the opening,
    // turnover and closing records are no transactions.
    {"lithuanian-record-codes.csv",
     {{"20230103", "-25.50", "UAB Pavyzdys"},
      {"20230105", "1500.00", "Jonas Jonaitis"},
      {"20230109", "-12.34", "Maxima LT"}}},
    // Account numbers of three groups of eight digits beside whole-number amounts, under a
    // title block; as a workbook and as delimited text.
    {"hungarian-title-block.xlsx",
     {{"20230201", "-5990.00", "Minta Bolt Kft."},
      {"20230203", "450000.00", "Példa Munkáltató Zrt."},
      {"20230210", "-18250.00", "Közüzemi Szolgáltató Nyrt."}}},
    {"hungarian-title-block.csv",
     {{"20230201", "-5990.00", "Minta Bolt Kft."},
      {"20230203", "450000.00", "Példa Munkáltató Zrt."},
      {"20230210", "-18250.00", "Közüzemi Szolgáltató Nyrt."}}},
    // The older layout: In/Out words beside signed amounts, an account name on every row.
    {"hungarian-older.xlsx",
     {{"20230301", "-1250.00", "Minta Pékség Bt."},
      {"20230304", "20000.00", "Példa Béla"},
      {"20230308", "-7990.00", "Távközlési Zrt."}}},
    {"hungarian-older.csv",
     {{"20230301", "-1250.00", "Minta Pékség Bt."},
      {"20230304", "20000.00", "Példa Béla"},
      {"20230308", "-7990.00", "Távközlési Zrt."}}},
    // Dates written 2012:03:01, rows shorter than the header, memos across lines.
    {"colon-dates-short-rows.csv",
     {{"20120301", "-1200.00", "ACME STORE"},
      {"20120305", "250000.00", "SAMPLE PAYROLL"},
      {"20120309", "-3400.00", "CITY WATER WORKS"},
      {"20120315", "-5800.00", "EXAMPLE TELECOM"}}},
    // Pending rows are not written; the product column is never the name.
    {"pending-state.csv",
     {{"20230401", "-4.50", "Sample Cafe"},
      {"20230403", "100.00", "Top-Up by"},
      {"20230405", "-17.90", "Example Books"}}},
    // The account's product label on every row is no payee, nor an "Account Name" column.
    {"french-account-label.csv",
     {{"20230301", "-4.20", "CB BOULANGERIE MINTA"},
      {"20230302", "2100.00", "VIR SALAIRE EXEMPLE SA"},
      {"20230306", "-61.35", "PRLV ELECTRICITE EXEMPLE"},
      {"20230315", "-18.90", "CB LIBRAIRIE DU COIN"}}},
    {"account-name-column.csv",
     {{"20230117", "-54.12", "SAMPLE GROCERY"},
      {"20230118", "1820.00", "EXAMPLE PAYROLL DEP"},
      {"20230120", "-96.40", "CITY UTILITIES AUTOPAY"}}},
};

void PrintTo(const TLayoutCase& c, std::ostream* os) { *os << c.File; }

QString LayoutPath(const char* file) {
  return TestDataPath(QStringLiteral("app/main/data/layouts2/") + QString::fromUtf8(file));
}

// The name without its accents: a QBO in the default encoding writes "Példa" as "Pelda".
QString WithoutAccents(const QString& s) {
  QString out;
  for (const QChar c : s.normalized(QString::NormalizationForm_D))
    if (c.category() != QChar::Mark_NonSpacing) out += c;
  return out;
}

QStringList Expected(const TLayoutCase& c, bool written = false) {
  QStringList rows;
  for (const TExpectedRow& r : c.Rows) {
    const QString name = QString::fromUtf8(r.Name);
    rows.append(QString::fromUtf8(r.Date) + u' ' + QString::fromUtf8(r.Amount) + u' ' +
                (written ? WithoutAccents(name) : name));
  }
  rows.sort();
  return rows;
}

class BankLayouts2Program : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(BankLayouts2Program, WritesEveryTransactionAndNothingElse) {
  const TLayoutCase& c = GetParam();
  if (!ProgramIsBuilt()) GTEST_SKIP() << "the program is not built";
  const QString folder = MakeTempFolder();
  const QString output = folder + QStringLiteral("/out.qbo");
  const TProgramRun run = RunTallyvane({LayoutPath(c.File), output}, folder + "/config");
  // Rows a statement marks as pending are left out, each named (exit status 2).
  const QStringList said = run.Errors.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(run.ExitCode, said.isEmpty() ? 0 : 2) << run.Errors.toStdString();
  for (const QString& line : said)
    EXPECT_TRUE(line.contains(QStringLiteral("not yet posted")) && line.endsWith(QStringLiteral("; left out")))
        << line.toStdString();
  EXPECT_QBO_READS_BACK(output, check);
  const QStringList rows = ReadBackRows(check, WithoutAccents);
  EXPECT_EQ(rows.join(u'\n').toStdString(), Expected(c, true).join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts2Program, ::testing::ValuesIn(kLayouts), [](const auto& info) { return FileCaseName(info.param.File); });

class BankLayouts2Load : public SessionTest, public ::testing::WithParamInterface<TLayoutCase> {};

TEST_P(BankLayouts2Load, TheWindowListsTheSameTransactions) {
  const TLayoutCase& c = GetParam();
  session->ClearForNewSelection();
  ASSERT_EQ(session->LoadFileByExtension(LayoutPath(c.File)), TLoadOutcome::Loaded);
  EXPECT_EQ(ListedRows(*session).join(u'\n').toStdString(), Expected(c).join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts2Load, ::testing::ValuesIn(kLayouts), [](const auto& info) { return FileCaseName(info.param.File); });

class NotPostedRows : public SessionTest {};

// The rows a statement marks as pending are listed, unchecked, with the reason; the user
// may still check one, and the mark survives a rebuild of the list.
TEST_F(NotPostedRows, AreListedUncheckedWithTheReason) {
  session->ClearForNewSelection();
  ASSERT_EQ(session->LoadFileByExtension(LayoutPath("pending-state.csv")), TLoadOutcome::Loaded);
  const int memo = TParsedTransactionView::ColumnIndex(TColumnKind::Memo);
  ASSERT_GE(memo, 0);
  QStringList unchecked;
  int marketRow = -1;
  const auto& rows = session->Review().Rows();
  ASSERT_EQ(rows.size(), 5u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].Checked) continue;
    unchecked.append(rows[i].Cells.value(memo));
    if (rows[i].T->RawMemo() == u"Sample Market") marketRow = int(i);
  }
  EXPECT_EQ(unchecked, (QStringList{QStringLiteral("Not yet posted (State: PENDING): Sample Market"),
                                    QStringLiteral("Not yet posted (State: PENDING): To Jane Example")}));
  ASSERT_GE(marketRow, 0);
  session->Review().SetChecked(marketRow, true);
  session->Review().UpdateTransactionsView(session->Transactions(), session->Options);
  EXPECT_TRUE(session->Review().Rows()[std::size_t(marketRow)].Checked);
  EXPECT_EQ(session->Review().PrepareTransactionList().size(), 4u);
}

}  // namespace
