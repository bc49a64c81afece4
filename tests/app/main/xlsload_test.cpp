// XLS (BIFF8) statements on the main window's load road and the quiet conversion.

#include "statement/loading/excelload.h"
#include "statement/model/parsedtransaction.h"
#include "tests/app/main/qboreadback.h"
#include "tests/app/main/sessionfixture.h"

#include <QFile>
#include <QJsonArray>
#include <cmath>

#include <gtest/gtest.h>

namespace {

class XlsLoadTest : public SessionTest {};

TEST_F(XlsLoadTest, AnXlsStatementBecomesTransactions) {
  // The second workbook is encrypted with the default password: it reads the same.
  for (const char* name : {"statement.xls", "statement-encrypted.xls"}) {
    SCOPED_TRACE(name);
    session->ClearForNewSelection();
    fakeMessages.Messages.clear();
    EXPECT_EQ(session->LoadFileByExtension(Data(name)), TLoadOutcome::Loaded);
    EXPECT_TRUE(fakeMessages.Messages.empty());
    ASSERT_EQ(session->Transactions().size(), 4u);
    const TParsedTransaction* rent = session->Transactions()[2];
    EXPECT_DOUBLE_EQ(rent->Amount(), -1234.56);
    EXPECT_DOUBLE_EQ(std::floor(rent->Date()), 45300.0);  // 2024-01-09
    EXPECT_EQ(session->Transactions()[1]->Memo(), QStringLiteral("SALARY ACME, INC."));
    EXPECT_DOUBLE_EQ(session->Transactions()[3]->Amount(), -3.5);
  }
}

TEST_F(XlsLoadTest, AnXlsStatementConvertsQuietly) {
  const QString output = Out("statement-xls.qbo");
  const TQuietResult r = session->LoadFromCommandLine({Data("statement.xls"), output}, false);
  ASSERT_TRUE(r.Written) << r.Error.toStdString();
  EXPECT_QBO_READS_BACK(output, check);
  int count = 0;
  for (const auto& a : check.ReadBack["accounts"].toArray())
    count += a.toObject()["transactions"].toArray().size();
  EXPECT_EQ(count, 4);
}

// A Pocket Excel file reaches the Excel road under its own extension and under an Excel name.
TEST_F(XlsLoadTest, APocketExcelStatementBecomesTransactions) {
  const QString input = Out("pocket.pxl");
  ASSERT_TRUE(QFile::copy(TestDataPath(QStringLiteral("excel/readers/data/pxl/statement-v2.pxl")), input));
  EXPECT_EQ(session->LoadFileByExtension(input), TLoadOutcome::Loaded);
  EXPECT_TRUE(fakeMessages.Messages.empty());
  ASSERT_EQ(session->Transactions().size(), 4u);
  EXPECT_EQ(Payees(), QStringList({"Caf\u00e9 Z\u00fcrich", "Salary March", "\u0141\u00f3d\u017a market",
                                   "Rent \u20ac"}));
  EXPECT_DOUBLE_EQ(session->Transactions()[3]->Amount(), -1234.56);
  EXPECT_DOUBLE_EQ(std::floor(session->Transactions()[3]->Date()), 45309.0);  // 2024-01-18

  const QString named = Out("pocket.xls");
  ASSERT_TRUE(QFile::copy(input, named));
  const TQuietResult r = session->LoadFromCommandLine({named, Out("pocket.qbo")}, false);
  EXPECT_TRUE(r.Written) << r.Error.toStdString();
}

}  // namespace
