// The PDF road of the window's session and of the quiet conversion: statements through both
// libraries into a QBO file read back independently, the password question, and files
// without a statement.
#include "statement/loading/pdfload.h"
#include "app/main/maintexts.h"
#include "statement/model/parsedtransaction.h"
#include "tests/app/main/qboreadback.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/pdf/tables/expectedstatement.h"
#include "tests/pdf/tables/layoutstatements.h"
#include "tests/support/qstringprinter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace {

QString PdfData(const QString& path) { return TestDataPath(QStringLiteral("pdf/") + path); }

// Takes the bare statement name, without folder or extension, so the same name finds both the PDF
// and its expected list.
TExpectedStatement Expected(const QString& name) { return ReadExpectedStatement(name); }

// "YYYY-MM-DD<TAB>amount<TAB>name<TAB>memo" for each transaction ofxparse read back.
QStringList ReadBackRows(const QJsonObject& readBack) {
  // Rows of several accounts are joined into one list, in the order read back, with nothing in a
  // row to tell its account.
  QStringList out;
  for (const auto& a : readBack["accounts"].toArray())
    for (const auto& t : a.toObject()["transactions"].toArray()) {
      const QJsonObject o = t.toObject();
      const QString date = o["date"].toString();
      // The date is cut by position, so 20240115 with anything after it becomes 2024-01-15. The
      // tabs and the field order must match the expected rows exactly, as the two are compared as
      // text.
      out << date.mid(0, 4) + u'-' + date.mid(4, 2) + u'-' + date.mid(6, 2) + u'\t' + o["amount"].toString() +
                 u'\t' + o["payee"].toString() + u'\t' + o["memo"].toString();
    }
  return out;
}

using namespace layoutstatements;

class PDFLoadTest : public SessionTest {
 protected:
  void ConvertEveryStatementQuietly(int library, std::span<const char* const> statements);
  // Converts one generated statement quietly with a library, reads the QBO back and compares
  // its transactions with the expected list; the label names the run.
  void ConvertQuietly(const char* name, int library, const QString& order, QString& label,
                      TExpectedStatement& expected, TQboReadBack& readBack);
};

// The results come back through reference parameters because gtest's ASSERT macros work only in a
// function that returns void. A failed ASSERT leaves this function but not its caller, so each
// caller has to check for it before using the results.
void PDFLoadTest::ConvertQuietly(const char* name, int library, const QString& order, QString& label,
                                 TExpectedStatement& expected, TQboReadBack& readBack) {
  session->ClearForNewSelection();
  session->Options.PDFLibrary = library;
  // A day/month statement confirms its order for the loads after it; each file here stands
  // alone.
  session->Options.InputDateFormat = order;
  // The label also names the output file, so the library's name in it keeps the two libraries'
  // runs of one statement apart in the shared folder.
  label = QString::fromLatin1(name) + u'-' + PDFLibraryDisplayNames()[library];
  const QString output = folder + u'/' + label + QStringLiteral(".qbo");
  const QString input =
      PdfData(QStringLiteral("tables/data/") + QLatin1String(name) + QStringLiteral(".pdf"));
  // The last path is the output and those before it are inputs.
  const TQuietResult r = session->LoadFromCommandLine({input, output}, false);
  ASSERT_TRUE(r.Written) << label.toStdString() << ": " << r.Error.toStdString();
  // The macro declares check, which holds what the independent reader found in the file.
  EXPECT_QBO_READS_BACK(output, check);
  readBack = check;
  expected = Expected(QLatin1String(name));
  // The writer orders the transactions by date.
  QStringList want = expected.Rows, written = ReadBackRows(check.ReadBack);
  // Sorting both lists takes only the order out of the comparison: a missing, extra or repeated
  // row still makes the joined texts differ.
  want.sort();
  written.sort();
  EXPECT_EQ(written.join(u'\n').toStdString(), want.join(u'\n').toStdString()) << label.toStdString();
}

// One library's quiet conversions of every statement (a test per library keeps each run
// short on a loaded machine).
void PDFLoadTest::ConvertEveryStatementQuietly(int library, std::span<const char* const> statements) {
  // Read once before the loop, so that an order confirmed by one statement is not taken as the
  // starting order of the next.
  const QString order = session->Options.InputDateFormat;
  {
    for (const char* name : statements) {
      QString label;
      TExpectedStatement expected;
      TQboReadBack check;
      ConvertQuietly(name, library, order, label, expected, check);
      // A fatal failure or a skip inside ConvertQuietly ends only that call. Without this check
      // the loop would go on with an empty or half-filled result.
      if (HasFatalFailure() || IsSkipped()) return;
      // The raw file is opened as well, because the statement type is judged here by the tag that
      // was written, not by what the reader made of it.
      QFile qbo(folder + u'/' + label + QStringLiteral(".qbo"));
      ASSERT_TRUE(qbo.open(QIODevice::ReadOnly));
      const QByteArray text = qbo.readAll();
      // One credit card statement tag anywhere in the file makes the whole file count as
      // CREDITCARD; without one it counts as CHECKING.
      EXPECT_EQ(text.contains("<CCSTMTRS>") ? QStringLiteral("CREDITCARD") : QStringLiteral("CHECKING"),
                expected.Type)
          << label.toStdString();
      const QJsonArray accounts = check.ReadBack["accounts"].toArray();
      // A lone dash in the expected list means that there is no balance to compare. Only the first
      // account is looked at here; files of several accounts have a test of their own below.
      if (expected.Balance != u"-" && !accounts.isEmpty()) {
        // Both sides are compared as text with two decimals, so a balance read back as 12.5
        // becomes 12.50 before the comparison.
        EXPECT_EQ(QString::asprintf("%.2f", accounts[0].toObject()["balance"].toString().toDouble()),
                  expected.Balance)
            << label.toStdString();
      }
      // The range is that of the dates as the statement gives them, after any year is mended.
      if (!expected.Range.isEmpty() && !accounts.isEmpty()) {
        // The expected range is one text, the start and end dates with a space between them, in
        // the form in which the reader gives them.
        const QJsonObject a = accounts[0].toObject();
        EXPECT_EQ(a["start_date"].toString() + u' ' + a["end_date"].toString(), expected.Range)
            << label.toStdString();
      }
    }
  }
  // Messages gather over the whole loop, so this one check covers every statement converted before
  // it: a quiet run reports through its result and shows nothing.
  EXPECT_TRUE(fakeMessages.Messages.empty());
}

// In this and the following tests library 0 is the block library and 1 the character library, the
// values that Options.PDFLibrary takes.
TEST_F(PDFLoadTest, StatementsConvertQuietlyThroughTheBlockLibrary) {
  ConvertEveryStatementQuietly(0, kGenerated);
}
TEST_F(PDFLoadTest, StatementsConvertQuietlyThroughTheCharacterLibrary) {
  ConvertEveryStatementQuietly(1, kGenerated);
}
TEST_F(PDFLoadTest, MoreLayoutsConvertQuietlyThroughTheBlockLibrary) {
  ConvertEveryStatementQuietly(0, kTableLayouts);
  ConvertEveryStatementQuietly(0, kRowLayouts);
}
TEST_F(PDFLoadTest, MoreLayoutsConvertQuietlyThroughTheCharacterLibrary) {
  ConvertEveryStatementQuietly(1, kTableLayouts);
  ConvertEveryStatementQuietly(1, kRowLayouts);
}

TEST_F(PDFLoadTest, SignLayoutsConvertQuietlyThroughTheBlockLibrary) {
  ConvertEveryStatementQuietly(0, kSignLayouts);
}
TEST_F(PDFLoadTest, SignLayoutsConvertQuietlyThroughTheCharacterLibrary) {
  ConvertEveryStatementQuietly(1, kSignLayouts);
}

TEST_F(PDFLoadTest, TitleLayoutsConvertQuietlyThroughTheBlockLibrary) {
  ConvertEveryStatementQuietly(0, kHeaderLayouts);
}
TEST_F(PDFLoadTest, TitleLayoutsConvertQuietlyThroughTheCharacterLibrary) {
  ConvertEveryStatementQuietly(1, kHeaderLayouts);
}
TEST_F(PDFLoadTest, ValueLayoutsConvertQuietlyThroughTheBlockLibrary) {
  ConvertEveryStatementQuietly(0, kValueLayouts);
}
TEST_F(PDFLoadTest, ValueLayoutsConvertQuietlyThroughTheCharacterLibrary) {
  ConvertEveryStatementQuietly(1, kValueLayouts);
}

TEST_F(PDFLoadTest, BankLayoutsConvertQuietlyThroughTheBlockLibrary) {
  ConvertEveryStatementQuietly(0, kBankLayouts);
}
TEST_F(PDFLoadTest, BankLayoutsConvertQuietlyThroughTheCharacterLibrary) {
  ConvertEveryStatementQuietly(1, kBankLayouts);
}
// The unseen layouts are many: each library's run is split in quarters, so that no part
// comes near the suite's time limit on a slow or busy machine.
constexpr std::size_t kUnseenParts = 4;
// The parameter is the pair of library index and part number; the fixture and its conversion
// helpers are inherited unchanged.
class PDFLoadUnseenTest : public PDFLoadTest, public testing::WithParamInterface<std::tuple<int, std::size_t>> {};
TEST_P(PDFLoadUnseenTest, UnseenLayoutsConvertQuietly) {
  const auto [library, part] = GetParam();
  // Multiplying before dividing makes each part end where the next begins, so no layout is left
  // out or run twice when the count does not divide evenly. With 10 layouts the parts start at 0,
  // 2, 5 and 7 and hold 2, 3, 2 and 3.
  const std::size_t n = std::size(kUnseenLayouts), from = n * part / kUnseenParts;
  ConvertEveryStatementQuietly(library, std::span(kUnseenLayouts).subspan(from, n * (part + 1) / kUnseenParts - from));
}
// Two libraries times four parts give eight tests, which a runner can time and schedule
// separately.
INSTANTIATE_TEST_SUITE_P(Parts, PDFLoadUnseenTest,
                         testing::Combine(testing::Values(0, 1), testing::Range<std::size_t>(0, kUnseenParts)),
                         [](const testing::TestParamInfo<std::tuple<int, std::size_t>>& info) {
                           // The names have to be unique and may hold only letters and digits
                           // here, and parts are counted from 1 in them: library 1 with part 2
                           // becomes CharacterLibraryPart3.
                           return std::string(std::get<0>(info.param) == 0 ? "BlockLibrary" : "CharacterLibrary") +
                                  "Part" + std::to_string(std::get<1>(info.param) + 1);
                         });
TEST_F(PDFLoadTest, CloseRowLayoutsConvertQuietlyThroughTheBlockLibrary) {
  ConvertEveryStatementQuietly(0, kCloseRowLayouts);
}
TEST_F(PDFLoadTest, CloseRowLayoutsConvertQuietlyThroughTheCharacterLibrary) {
  ConvertEveryStatementQuietly(1, kCloseRowLayouts);
}
TEST_F(PDFLoadTest, SectionLayoutsConvertQuietlyThroughTheBlockLibrary) {
  ConvertEveryStatementQuietly(0, kSectionLayouts);
}
TEST_F(PDFLoadTest, SectionLayoutsConvertQuietlyThroughTheCharacterLibrary) {
  ConvertEveryStatementQuietly(1, kSectionLayouts);
}

// Files of several accounts (make_layout_statements_signs.py and _banks.py): a statement for each account
// in the QBO, with the account's own number, type and printed closing balance, and each
// transaction in the statement of its account.
TEST_F(PDFLoadTest, EachAccountOfAFileIsAStatementOfItsOwn) {
  const QString order = session->Options.InputDateFormat;
  for (const char* name : kTwoAccountFiles) {
    for (int library : {0, 1}) {
      QString label;
      TExpectedStatement expected;
      TQboReadBack check;
      ConvertQuietly(name, library, order, label, expected, check);
      if (HasFatalFailure() || IsSkipped()) return;
      QStringList accounts;
      for (const auto& a : check.ReadBack["accounts"].toArray()) {
        // Each account becomes one text of number, type and balance, such as "123 CHECKING 12.50".
        // Kind 2 is read as a credit card and any other kind as checking.
        const QJsonObject o = a.toObject();
        accounts << o["account_id"].toString() + u' ' +
                        (o["kind"].toString() == u"2" ? QStringLiteral("CREDITCARD")
                                                      : QStringLiteral("CHECKING")) +
                        u' ' + QString::asprintf("%.2f", o["balance"].toString().toDouble());
      }
      // The lists are not sorted, so the accounts also have to stand in the QBO in the order in
      // which the expected list gives them.
      EXPECT_EQ(accounts, expected.Accounts) << label.toStdString();
    }
  }
  EXPECT_TRUE(fakeMessages.Messages.empty());
}

TEST_F(PDFLoadTest, StatementsLoadInTheWindowThroughBothLibraries) {
  const QString order = session->Options.InputDateFormat;
  // Joins the layout lists that the quiet tests run one by one. A list added for those tests has
  // to be inserted here too, or its files are not loaded in the window.
  std::vector<const char*> every(std::begin(kGenerated), std::end(kGenerated));
  every.insert(every.end(), std::begin(kTableLayouts), std::end(kTableLayouts));
  every.insert(every.end(), std::begin(kRowLayouts), std::end(kRowLayouts));
  every.insert(every.end(), std::begin(kSignLayouts), std::end(kSignLayouts));
  every.insert(every.end(), std::begin(kHeaderLayouts), std::end(kHeaderLayouts));
  every.insert(every.end(), std::begin(kValueLayouts), std::end(kValueLayouts));
  every.insert(every.end(), std::begin(kBankLayouts), std::end(kBankLayouts));
  every.insert(every.end(), std::begin(kUnseenLayouts), std::end(kUnseenLayouts));
  every.insert(every.end(), std::begin(kSectionLayouts), std::end(kSectionLayouts));
  every.insert(every.end(), std::begin(kCloseRowLayouts), std::end(kCloseRowLayouts));
  every.insert(every.end(), std::begin(kTwoAccountFiles), std::end(kTwoAccountFiles));
  for (int library : {0, 1}) {
    for (const char* name : every) {
      // Loads add to the transactions already in the session, so without clearing, the count below
      // would include those of the files before.
      session->ClearForNewSelection();
      session->Options.PDFLibrary = library;
      session->Options.InputDateFormat = order;
      const QString input =
          PdfData(QStringLiteral("tables/data/") + QLatin1String(name) + QStringLiteral(".pdf"));
      EXPECT_EQ(session->LoadFileByExtension(input), TLoadOutcome::Loaded) << name;
      QStringList memos;
      // The memos serve only the failure text, where they show which rows were read when the count
      // is wrong.
      for (const TParsedTransaction* t : session->Transactions()) memos << t->RawMemo();
      // Only the number of rows is compared here; the quiet tests compare their contents.
      EXPECT_EQ(static_cast<qsizetype>(session->Transactions().size()),
                Expected(QLatin1String(name)).Rows.size())
          << name << " " << library << " " << memos.join(u'|').toStdString();
    }
  }
  EXPECT_TRUE(fakeMessages.Messages.empty());
}

// A statement with slash dates turns the dot off as a date separator for its own run only:
// the dotted dates of the next file of the same selection still read, in both orders.
TEST_F(PDFLoadTest, DottedDatesReadAfterAStatementWithSlashDates) {
  const QString uk = PdfData(QStringLiteral("tables/data/uk-statement-date-day-month.pdf"));
  const QString german = PdfData(QStringLiteral("tables/data/german-giro-continental.pdf"));
  // Both files go into one result, so the rows of the two statements are expected together. If the
  // dotted dates were no longer read, the German rows would be missing from the count.
  const qsizetype both = Expected(QStringLiteral("uk-statement-date-day-month")).Rows.size() +
                         Expected(QStringLiteral("german-giro-continental")).Rows.size();
  for (int library : {0, 1}) {
    session->ClearForNewSelection();
    session->Options.PDFLibrary = library;
    const QString output = Out(library == 0 ? "two-mupdf.qbo" : "two-poppler.qbo");
    const TQuietResult r = session->LoadFromCommandLine({uk, german, output}, false);
    ASSERT_TRUE(r.Written) << library << ": " << r.Error.toStdString();
    EXPECT_QBO_READS_BACK(output, check);
    EXPECT_EQ(ReadBackRows(check.ReadBack).size(), both) << library;
    // Starts the window's half of the test from an empty session. Nothing is cleared between the
    // two loads that follow, because what the first leaves behind for the second is what is being
    // tested.
    session->ClearForNewSelection();
    EXPECT_EQ(session->LoadFileByExtension(uk), TLoadOutcome::Loaded);
    EXPECT_EQ(session->LoadFileByExtension(german), TLoadOutcome::Loaded);
    EXPECT_EQ(static_cast<qsizetype>(session->Transactions().size()), both) << library;
  }
  EXPECT_TRUE(fakeMessages.Messages.empty());
}

TEST_F(PDFLoadTest, ALockedFileAsksInTheWindowAndShowsThePasswordAfterwards) {
  // A password already in the options would open the file without a question, as the remembered
  // password test below shows.
  session->Options.PDFPassword.clear();
  // The answer has to be queued before the load, since the question is asked and answered within
  // that call.
  fakeMessages.Inputs.push_back(QStringLiteral("secret"));
  EXPECT_EQ(session->LoadFileByExtension(PdfData(QStringLiteral("page/data/password-protected.pdf"))),
            TLoadOutcome::Loaded);
  // An ASSERT, because the next lines index the first prompt.
  ASSERT_EQ(fakeMessages.Prompts.size(), 1u);
  EXPECT_EQ(fakeMessages.Prompts[0].Prompt, QStringLiteral("PDF Password:"));
  EXPECT_TRUE(fakeMessages.Prompts[0].Masked);
  EXPECT_EQ(session->Transactions().size(), 6u);
  // An accepted password is kept in the options, where later loads find it.
  EXPECT_EQ(session->Options.PDFPassword, QStringLiteral("secret"));
}

TEST_F(PDFLoadTest, AWrongPasswordInTheWindowSaysSoAndAddsNothing) {
  session->Options.PDFPassword.clear();
  fakeMessages.Inputs.push_back(QStringLiteral("wrong"));
  EXPECT_EQ(session->LoadFileByExtension(PdfData(QStringLiteral("page/data/password-protected.pdf"))),
            TLoadOutcome::Unreadable);
  EXPECT_TRUE(session->Transactions().empty());
  ASSERT_EQ(fakeMessages.Messages.size(), 1u);
  EXPECT_EQ(fakeMessages.Messages[0].Text,
            QStringLiteral("The PDF file is password protected and the password was not accepted."));
  // A refused password is not kept, so it cannot stand in for the question at the next load.
  EXPECT_TRUE(session->Options.PDFPassword.isEmpty());
}

TEST_F(PDFLoadTest, ALockedFileFailsQuietlyWithAClearMessage) {
  session->Options.PDFPassword.clear();
  const QString output = Out("locked.qbo");
  const TQuietResult r = session->LoadFromCommandLine(
      {PdfData(QStringLiteral("page/data/password-protected.pdf")), output}, false);
  // No answer is queued here: a quiet run must not ask at all, but fail with the reason in its
  // result and leave no output file behind.
  EXPECT_FALSE(r.Written);
  EXPECT_TRUE(r.Error.contains(QStringLiteral("password protected"))) << r.Error.toStdString();
  EXPECT_TRUE(fakeMessages.Prompts.empty());
  EXPECT_TRUE(fakeMessages.Messages.empty());
  EXPECT_FALSE(QFile::exists(output));
}

TEST_F(PDFLoadTest, ARememberedPasswordOpensALockedFileQuietly) {
  // With the password in the options the same quiet call that fails in the test above succeeds.
  session->Options.PDFPassword = QStringLiteral("secret");
  const QString output = Out("locked.qbo");
  const TQuietResult r = session->LoadFromCommandLine(
      {PdfData(QStringLiteral("page/data/password-protected.pdf")), output}, false);
  EXPECT_TRUE(r.Written) << r.Error.toStdString();
}

TEST_F(PDFLoadTest, FilesWithoutAStatementSaySo) {
  struct Case {
    QString File;
    TLoadOutcome Outcome;
    QString Message;
  };
  // A file that opens but yields no rows still counts as Loaded and only its message tells what
  // was lacking, text or transactions. Bytes that are no PDF count as Unreadable.
  const Case cases[] = {
      {PdfData(QStringLiteral("page/data/scan-no-text.pdf")), TLoadOutcome::Loaded, sNoPDFText},
      {PdfData(QStringLiteral("page/data/text-drawn-twice.pdf")), TLoadOutcome::Loaded, sNoPDFTransactions},
      {PdfData(QStringLiteral("page/data/random-bytes.pdf")), TLoadOutcome::Unreadable,
       QStringLiteral("The PDF file is damaged or is not a PDF file.")},
  };
  for (int library : {0, 1}) {
    for (const Case& c : cases) {
      session->ClearForNewSelection();
      session->Options.PDFLibrary = library;
      // Messages would otherwise add up over the cases, and the check for exactly one would fail
      // from the second file on.
      fakeMessages.Messages.clear();
      EXPECT_EQ(session->LoadFileByExtension(c.File), c.Outcome) << c.File.toStdString();
      EXPECT_TRUE(session->Transactions().empty());
      ASSERT_EQ(fakeMessages.Messages.size(), 1u) << c.File.toStdString();
      EXPECT_EQ(fakeMessages.Messages[0].Text, c.Message) << c.File.toStdString();
    }
  }
}

TEST_F(PDFLoadTest, AnotherLibraryReadsTheLoadedFileAgain) {
  // ReparsePDF is given only the session, so the path has to stand in FileName before it is
  // called.
  session->FileName = PdfData(QStringLiteral("tables/data/card-cr-amounts.pdf"));
  session->Options.PDFLibrary = 0;
  session->LoadFileByExtension(session->FileName);
  ASSERT_EQ(session->Transactions().size(), 5u);
  session->Options.PDFLibrary = 1;
  EXPECT_TRUE(ReparsePDF(*session));
  // Still 5 and not 10: reading again replaces the rows of the first library instead of adding to
  // them.
  EXPECT_EQ(session->Transactions().size(), 5u);
  // With a CSV file as the current one there is no PDF to read again, and the call answers false.
  session->FileName = Data("first.csv");
  EXPECT_FALSE(ReparsePDF(*session));
}

}  // namespace
