// The built program on statements in the layouts real banks export (data/layouts, made by
// make_layouts.py with made-up names and numbers): every transaction comes out with its
// date, signed amount and name, read back from the QBO by independent readers, and nothing
// else does.

#include "platform/datetime.h"
#include "platform/pictureformat.h"
#include "tests/app/main/programrun.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>

namespace {

struct TLayoutCase {
  const char* File;  // under data/layouts
  const char* What;  // the layout and what it needs
};

const TLayoutCase kLayouts[] = {
    {"month-first.qif", "8/15/13 proves month first for every date of the file"},
    {"two-digit-years.csv", "28.03.18 proves day first for 03.04.18"},
    {"two-digit-years-17.csv", "the same layout over 17 rows"},
    {"creditdebet.csv", "C/D column beside unsigned amounts with a decimal comma"},
    {"dk-marker.csv", "D/K column beside unsigned amounts"},
    {"transaction-type.csv", "debit/credit column"},
    {"transaction-type-trailer.csv", "debit/credit column and the header repeated at the end"},
    {"be-ki-signed.csv", "in/out column beside amounts that carry their sign"},
    {"soll-haben.csv", "debit and credit columns with 0,00 in the unused one"},
    {"pair-de.csv", "Soll/Haben"},
    {"pair-fr.csv", "Débit/Crédit"},
    {"pair-es.csv", "Cargo/Abono"},
    {"pair-it.csv", "Dare/Avere"},
    {"pair-pl.csv", "Obciążenia/Uznania"},
    {"pair-pt.csv", "Débito/Crédito"},
    {"pair-ru.csv", "Расход/Приход"},
    {"pair-nl.csv", "Af/Bij"},
    {"amount-de.csv", "Betrag"},
    {"amount-fr.csv", "Montant"},
    {"amount-es.csv", "Importe"},
    {"amount-it.csv", "Importo"},
    {"amount-pl.csv", "Kwota"},
    {"amount-pt.csv", "Valor"},
    {"amount-ru.csv", "Сумма"},
    {"amount-nl.csv", "Bedrag"},
    {"amount-hu.csv", "Összeg"},
    {"amount-lt.csv", "Suma"},
    {"card-export-ru.csv", "signed amount in the account's currency beside the operation's"},
    {"balance-before.csv", "headerless, the balance before each entry ahead of its amount"},
};

void PrintTo(const TLayoutCase& c, std::ostream* os) { *os << c.File << " (" << c.What << ")"; }

class BankLayoutsTest : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(BankLayoutsTest, ConvertsEveryTransaction) {
  if (!ProgramIsBuilt()) GTEST_SKIP() << "the program is not built";
  const QString file = QStringLiteral("app/main/data/layouts/") + QString::fromUtf8(GetParam().File);
  const QString folder = MakeTempFolder();
  const QString output = folder + QStringLiteral("/out.qbo");
  const TProgramRun run = RunTallyvane({TestDataPath(file), output}, folder + QStringLiteral("/config"),
                                       QStringLiteral("ofxoutputencoding=Unicode"));
  ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_QBO_READS_BACK(output, check);
  QStringList rows = TransactionLines(check);
  rows.sort();
  QStringList expected = QString::fromUtf8(ReadTestData(file + QStringLiteral(".expected"))).split(u'\n', Qt::SkipEmptyParts);
  expected.sort();
  EXPECT_EQ(rows, expected);
}

std::string CaseName(const ::testing::TestParamInfo<TLayoutCase>& info) {
  std::string n;
  for (const char* c = info.param.File; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayoutsTest, ::testing::ValuesIn(kLayouts), CaseName);

// The window's load of the same files lists the same transactions for converting.
class BankLayoutsLoad : public SessionTest, public ::testing::WithParamInterface<TLayoutCase> {};

TEST_P(BankLayoutsLoad, TheWindowListsTheSameTransactions) {
  const QString file = QStringLiteral("app/main/data/layouts/") + QString::fromUtf8(GetParam().File);
  session->ClearForNewSelection();
  ASSERT_EQ(session->LoadFileByExtension(TestDataPath(file)), TLoadOutcome::Loaded);
  QStringList rows = ListedTransactions();
  rows.sort();
  QStringList expected = QString::fromUtf8(ReadTestData(file + QStringLiteral(".expected"))).split(u'\n', Qt::SkipEmptyParts);
  expected.sort();
  EXPECT_EQ(rows.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayoutsLoad, ::testing::ValuesIn(kLayouts), CaseName);

}  // namespace
