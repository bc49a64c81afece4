// What the files of one selection bring together: an account several statements go into
// closes with the statement that ends latest, a statement saved under two names is written
// once, a cut statement file is refused whole, and the command line names every row it
// leaves out.
#include "tests/app/main/sessionfixture.h"

#include "app/main/conversion.h"
#include "platform/filenames.h"
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"

#include <gtest/gtest.h>

namespace {

QString Truth(const char* name) { return TestDataPath(QStringLiteral("app/main/data/qbotruth/") + QLatin1String(name)); }

class LoadedStatementsTest : public SessionTest {
 protected:
  QStringList Messages() const {
    QStringList texts;
    for (const auto& m : fakeMessages.Messages) texts.append(m.Text);
    return texts;
  }
};

TEST_F(LoadedStatementsTest, AnAccountOfTwoStatementsClosesWithTheLaterOne) {
  const QString january = Truth("january-statement.pdf");
  const QString february = Truth("february-statement.pdf");
  // Whichever is read last, the account closes with February's balance.
  for (const QStringList& files : {QStringList{february, january}, QStringList{january, february}}) {
    SCOPED_TRACE(files.join(u' ').toStdString());
    fakeMessages.Messages.clear();
    ASSERT_TRUE(session->LoadSelection(files));
    ASSERT_EQ(session->Transactions().size(), 6u);
    const TParsedAccount* account = session->Transactions().front()->Account();
    for (const TParsedTransaction* t : session->Transactions()) EXPECT_EQ(t->Account(), account);
    EXPECT_DOUBLE_EQ(account->Balance(), 4022.31);
    EXPECT_EQ(session->Options.StatementBalance, "4022.31");
    const QString first = ExtractFileName(files[0]), second = ExtractFileName(files[1]);
    const QString said = first + " and " + second + " go into one account (" + account->AccountLabel() +
                         "); its closing balance is that of february-statement.pdf, whose transactions end latest.";
    EXPECT_TRUE(session->HelpText().contains(said)) << session->HelpText().toStdString();
    EXPECT_TRUE(Messages().join(u'\n').contains(said)) << Messages().join(u'\n').toStdString();
  }
  // One statement alone keeps its own balance and nothing is said.
  fakeMessages.Messages.clear();
  ASSERT_TRUE(session->LoadSelection({january}));
  EXPECT_DOUBLE_EQ(session->Transactions().front()->Account()->Balance(), 3036.41);
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'\n').toStdString();
}

TEST_F(LoadedStatementsTest, AStatementUnderTwoNamesIsWrittenOnce) {
  const QString first = Truth("may-statement.csv");
  const QString copy = Truth("may-statement-copy.csv");
  ASSERT_TRUE(session->LoadSelection({first, copy}));
  ASSERT_EQ(session->Transactions().size(), 6u);
  // Two coffees of one day in one file are two purchases; the copy repeats each of them.
  const std::vector<TRepeatedTransaction>& repeated = session->RepeatedTransactions();
  ASSERT_EQ(repeated.size(), 3u);
  for (std::size_t i = 0; i < repeated.size(); ++i) {
    EXPECT_EQ(repeated[i].Repeat, session->Transactions()[3 + i]);
    EXPECT_EQ(repeated[i].Original, session->Transactions()[i]);
    EXPECT_EQ(repeated[i].RepeatFile, copy);
    EXPECT_EQ(repeated[i].OriginalFile, first);
  }
  EXPECT_EQ(session->Review().PrepareTransactionList().size(), 3u);
  const QString said = Messages().join(u'\n');
  EXPECT_TRUE(said.contains("may-statement-copy.csv repeats 3 transactions of may-statement.csv (the same date, "
                            "amount, name and reference)"))
      << said.toStdString();
  EXPECT_TRUE(said.contains("check the repeated rows to write both")) << said.toStdString();
  // The user checks a repeat: both are written; a rebuild of the list keeps that choice.
  session->Review().SetChecked(4, true);
  session->UpdateTransactionsView();
  EXPECT_EQ(session->Review().PrepareTransactionList().size(), 4u);
}

TEST_F(LoadedStatementsTest, StatementsOfOtherDaysAreNoRepeats) {
  // Alike in all but the day (or the amount): two transactions, both written.
  const QString a = Out("a.csv"), b = Out("b.csv");
  for (const auto& [path, row] : {std::pair{a, "05/02/2025,CORNER COFFEE,-4.50"}, std::pair{b, "05/03/2025,CORNER COFFEE,-4.50"}}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("Date,Description,Amount\n") + row + "\n05/09/2025,PAYROLL,100.00\n");
  }
  ASSERT_TRUE(session->LoadSelection({a, b}));
  ASSERT_EQ(session->RepeatedTransactions().size(), 1u);  // only the payroll of 9 May
  EXPECT_EQ(session->Review().PrepareTransactionList().size(), 3u);
}

TEST_F(LoadedStatementsTest, ACutStatementFileIsRefusedWhole) {
  for (const char* name : {"cut-in-transaction.ofx", "cut-in-card.ofx", "cut-between-statements.ofx"}) {
    SCOPED_TRACE(name);
    fakeMessages.Messages.clear();
    ASSERT_TRUE(session->LoadSelection({Truth(name)}));
    EXPECT_TRUE(session->Transactions().empty());
    EXPECT_TRUE(session->Mapping().Rows().empty());
    EXPECT_TRUE(Messages().join(u'\n').contains("the file is cut short")) << Messages().join(u'\n').toStdString();
    EXPECT_EQ(session->Convert(), TConvertOutcome::NothingChecked);
  }
  ASSERT_TRUE(session->LoadSelection({Truth("bank-and-card.ofx")}));
  EXPECT_EQ(session->Transactions().size(), 7u);
}

TEST_F(LoadedStatementsTest, TheCommandLineNamesEveryRowItLeavesOut) {
  const QString output = Out("out.qbo");
  const TQuietResult r = session->LoadFromCommandLine({Truth("unreadable-row.csv"), output}, false);
  ASSERT_TRUE(r.Written) << r.Error.toStdString();
  EXPECT_EQ(r.LeftOut, QStringList{Truth("unreadable-row.csv") + " line 3: unreadable amount \"1e308\"; left out"});
  // Every row unreadable: nothing written, and the first one named.
  session->ClearForNewSelection();
  const QString bad = Out("bad.csv");
  {
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Date,Description,Amount\n05/02/2025,A,abc\n05/03/2025,B,1e308\n");
  }
  const TQuietResult none = session->LoadFromCommandLine({bad, Out("none.qbo")}, false);
  EXPECT_FALSE(none.Written);
  EXPECT_EQ(none.Error, bad + " line 2: unreadable amount \"abc\" (and 1 more unreadable row); nothing written");
  EXPECT_FALSE(QFileInfo::exists(Out("none.qbo")));
}

}  // namespace
