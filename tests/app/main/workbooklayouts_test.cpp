// Workbook layouts and what a file holds rather than what its name says, through the built
// program (a quiet conversion, every written QBO read back by the independent readers) and
// through the window's load and Convert. The fixtures are made by
// data/wblayouts/make_wblayouts.py.

#include "app/main/maintexts.h"
#include "platform/pictureformat.h"
#include "platform/textutil.h"
#include "statement/model/parsedtransaction.h"
#include "statement/ofx/ofxparser.h"
#include "statement/loading/statementreader.h"
#include "tests/app/main/qboreadback.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>

#include <vector>

namespace {

QString Layout(const char* name) {
  return TestDataPath(QStringLiteral("app/main/data/wblayouts/") + QString::fromUtf8(name));
}

// One written transaction: its posting day, its signed amount as the file writes it, its name.
struct TRow {
  const char* Day;  // YYYYMMDD
  const char* Amount;
  const char* Name;
};

struct TLayoutCase {
  const char* Title;
  const char* File;      // under data/wblayouts/, or under tests/ when it holds a '/'
  const char* Encoding;  // the stored output encoding; empty: the default ("Western")
  std::vector<TRow> Rows;  // empty: the conversion is refused
  const char* Said;        // what standard error says (part of it); empty: nothing
};

// The card statement's movements, whether its cells hold numbers or texts.
const std::vector<TRow> kCardRows = {{"20240302", "-54.30", "SUPERMERCATO FIORDALISO"},
                                     {"20240305", "-3.20", "BAR CENTRALE LIVORNO"},
                                     {"20240309", "-27.90", "LIBRERIA IL GABBIANO"},
                                     {"20240312", "27.90", "RIMBORSO LIBRERIA IL GABBIANO"},
                                     {"20240318", "-61.00", "CARBURANTI VIA AURELIA"},
                                     {"20240325", "-18.45", "FARMACIA SAN MARCO"}};

const TLayoutCase kCases[] = {
    // The table starts in column B below a title block; the total line is no transaction.
    {"CardTableOffset",
     "card-table-offset.xlsx",
     "",
     kCardRows,
     ""},
    // The same with dates and amounts written as texts with the euro sign.
    {"CardTableOffsetText",
     "card-table-offset-text.xlsx",
     "",
     kCardRows,
     ""},
    // A bank's .xls download that is delimited text.
    {"TextNamedXls",
     "text-named.xls",
     "",
     {{"20240201", "-12.40", "Greenleaf Bakery"},
      {"20240203", "-86.15", "Northwind Energy"},
      {"20240207", "2450.00", "Harbor Tech Ltd"},
      {"20240212", "-4.50", "City Parking"}},
     ""},
    // Workbooks named .csv: a ZIP package and an OLE2 compound file.
    {"XlsxNamedCsv",
     "xlsx-named.csv",
     "",
     {{"20240108", "-23.75", "Maple Hardware"}, {"20240115", "-700.00", "Rent January"},
      {"20240131", "1.12", "Interest"}},
     ""},
    {"XlsNamedCsv",
     "xls-named.csv",
     "",
     {{"20240108", "-23.75", "Maple Hardware"}, {"20240115", "-700.00", "Rent January"},
      {"20240131", "1.12", "Interest"}},
     ""},
    // Names the encoding cannot hold are written in Latin letters, and that is said once.
    {"OtherScriptsWestern",
     "names-other-scripts.csv",
     "",
     {{"20240502", "-120.00", "Ivanov Petr"},
      {"20240503", "-4.80", "Kapheneio Athena"},
      {"20240504", "-9.90", "Cafe Deja Vu"},
      {"20240506", "-35.00", "slwm khn"},
      {"20240507", "-15.25", "arigatou shang dian"},
      {"20240509", "300.00", "Ivanov Petr"},
      {"20240510", "-2.10", "Plain Market"}},
     "4 names or memos written in Latin letters"},
    {"OtherScriptsHebrew",
     "names-other-scripts.csv",
     "Hebrew",
     {{"20240502", "-120.00", "Ivanov Petr"},
      {"20240503", "-4.80", "Kapheneio Athena"},
      {"20240504", "-9.90", "Cafe Deja Vu"},
      {"20240506", "-35.00", "\u05E9\u05DC\u05D5\u05DD \u05DB\u05D4\u05DF"},
      {"20240507", "-15.25", "arigatou shang dian"},
      {"20240509", "300.00", "Ivanov Petr"},
      {"20240510", "-2.10", "Plain Market"}},
     "4 names or memos written in Latin letters"},
    {"OtherScriptsUnicode",
     "names-other-scripts.csv",
     "Unicode",
     {{"20240502", "-120.00", "\u0418\u0432\u0430\u043D\u043E\u0432 \u041F\u0451\u0442\u0440"},
      {"20240503", "-4.80", "\u039A\u03B1\u03C6\u03B5\u03BD\u03B5\u03AF\u03BF \u0391\u03B8\u03AE\u03BD\u03B1"},
      {"20240504", "-9.90", "Caf\u00E9 D\u00E9j\u00E0 Vu"},
      {"20240506", "-35.00", "\u05E9\u05DC\u05D5\u05DD \u05DB\u05D4\u05DF"},
      {"20240507", "-15.25", "\u3042\u308A\u304C\u3068\u3046\u5546\u5E97"},
      {"20240509", "300.00", "\u0418\u0432\u0430\u043D\u043E\u0432 \u041F\u0451\u0442\u0440"},
      {"20240510", "-2.10", "Plain Market"}},
     ""},
    // Workbooks that cannot be read say why.
    {"EncryptedXlsx", "encrypted.xlsx", "", {}, "encrypted.xlsx: the workbook is password-protected"},
    {"EncryptedXlsxOfAnotherProject",
     "pass_protected.xlsx",
     "",
     {},
     "pass_protected.xlsx: the workbook is password-protected"},
    {"DamagedXls", "damaged.xls", "", {}, "damaged.xls: the workbook is damaged: "},
    {"NoTable", "no-table.xlsx", "", {}, "no transaction table found in "},
    {"NoAmounts", "no-amounts.xlsx", "", {}, "no transaction table found in "},
};

void PrintTo(const TLayoutCase& c, std::ostream* os) { *os << c.Title; }

struct TRun {
  int ExitCode = -1;
  QString Errors;
};

TRun RunProgram(const QStringList& args, const QString& configFolder, const QString& encoding) {
  if (!encoding.isEmpty()) {
    // The settings of an installed program that chose this output encoding.
    QDir().mkpath(configFolder + "/Quillmark");
    QFile settings(configFolder + "/Quillmark/Tallyvane.ini");
    if (settings.open(QIODevice::WriteOnly))
      settings.write("[main]\ninstalled=46000\nofxoutputencoding=" + encoding.toUtf8() + "\n");
  }
  MarkInstalled(configFolder);
  QProcess process;
  QProcessEnvironment env;
  for (const QByteArray& entry : EnvironmentWithoutDisplay(configFolder)) {
    const qsizetype eq = entry.indexOf('=');
    env.insert(QString::fromUtf8(entry.left(eq)), QString::fromUtf8(entry.mid(eq + 1)));
  }
  process.setProcessEnvironment(env);
  process.start(QCoreApplication::applicationDirPath() + "/tallyvane", args);
  process.closeWriteChannel();
  process.waitForFinished(-1);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardError())};
}

QStringList Expected(const std::vector<TRow>& rows) {
  QStringList out;
  for (const TRow& r : rows)
    out.append(QString::fromUtf8(r.Day) + u' ' + QString::fromUtf8(r.Amount) + u' ' + QString::fromUtf8(r.Name));
  return out;
}

QStringList ReadBackRows(const TQboReadBack& check) {
  QStringList rows;
  for (const QJsonValue& a : check.ReadBack["accounts"].toArray()) {
    for (const QJsonValue& v : a.toObject()["transactions"].toArray()) {
      const QJsonObject t = v.toObject();
      double amount = 0;
      TryStrToFloat(t["amount"].toString(), amount, u'.');
      rows.append(t["date"].toString().left(8) + u' ' + FormatFloat(QStringLiteral("0.00;-0.00"), amount) + u' ' +
                  t["payee"].toString());
    }
  }
  return rows;
}

class WorkbookLayoutProgramTest : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(WorkbookLayoutProgramTest, ConvertsEveryTransactionOrSaysWhyNot) {
  const TLayoutCase& c = GetParam();
  if (!QFileInfo::exists(QCoreApplication::applicationDirPath() + "/tallyvane"))
    GTEST_SKIP() << "the program is not built";
  const QString folder = MakeTempFolder();
  // The program reads the file under its own name, wherever it lies.
  const QString input = folder + u'/' + QString::fromUtf8(c.File);
  ASSERT_TRUE(QFile::copy(Layout(c.File), input));
  const QString output = folder + QStringLiteral("/out.qbo");
  const TRun run = RunProgram({input, output}, folder + "/config", QString::fromUtf8(c.Encoding));
  if (*c.Said) { EXPECT_TRUE(run.Errors.contains(QString::fromUtf8(c.Said))) << run.Errors.toStdString(); }
  if (c.Rows.empty()) {
    EXPECT_EQ(run.ExitCode, 1) << run.Errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(output));
    // One line that says why.
    EXPECT_EQ(run.Errors.count(u'\n'), 1) << run.Errors.toStdString();
    return;
  }
  ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  if (!*c.Said) { EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.toStdString(); }
  EXPECT_QBO_READS_BACK(output, check);
  EXPECT_EQ(ReadBackRows(check), Expected(c.Rows));
}

INSTANTIATE_TEST_SUITE_P(Layouts, WorkbookLayoutProgramTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Title); });

// What the first bytes of a file are, whatever it is called.
TEST(StatementContentTest, TheBytesDecideTheReader) {
  struct Case {
    const char* File;
    TStatementContent Content;
    TStatementRoad Road;
    bool ContentDecided;
  } cases[] = {
      {"card-table-offset.xlsx", TStatementContent::Package, TStatementRoad::Workbook, false},
      {"text-named.xls", TStatementContent::Text, TStatementRoad::Delimited, true},
      {"xlsx-named.csv", TStatementContent::Package, TStatementRoad::Workbook, true},
      {"xls-named.csv", TStatementContent::Ole2, TStatementRoad::Workbook, true},
      {"damaged.xls", TStatementContent::Ole2, TStatementRoad::Workbook, false},
      {"encrypted.xlsx", TStatementContent::Ole2, TStatementRoad::Workbook, false},
      {"names-other-scripts.csv", TStatementContent::Text, TStatementRoad::Delimited, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    const TStatementReaderChoice choice = ChooseStatementReader(Layout(c.File));
    EXPECT_EQ(choice.Content, c.Content);
    EXPECT_EQ(choice.Road, c.Road);
    EXPECT_EQ(choice.ContentDecided, c.ContentDecided);
  }
  // An OFX file is read by its name alone.
  EXPECT_EQ(ChooseStatementReader(TestDataPath(QStringLiteral("app/main/data/checking.ofx"))).Road,
            TStatementRoad::OFXOrQIF);
}

// The window's load road takes the same readers and says the same reasons.
class WorkbookLayoutWindowTest : public SessionTest {
 protected:
  QStringList Rows() const {
    QStringList rows;
    for (TParsedTransaction* t : session->Transactions())
      rows.append(FormatDateTime(QStringLiteral("YYYYMMDD"), t->Date()) + u' ' +
                  FormatFloat(QStringLiteral("0.00;-0.00"), t->Amount()) + u' ' + t->Payee());
    return rows;
  }
};

TEST_F(WorkbookLayoutWindowTest, LoadsWhatTheBytesHold) {
  struct Case {
    const char* File;
    std::vector<TRow> Rows;
  } cases[] = {
      {"text-named.xls", kCases[2].Rows},
      {"xlsx-named.csv", kCases[3].Rows},
      {"xls-named.csv", kCases[4].Rows},
      {"card-table-offset.xlsx", kCases[0].Rows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    session->ClearForNewSelection();
    fakeMessages.Messages.clear();
    EXPECT_EQ(session->LoadFileByExtension(Layout(c.File)), TLoadOutcome::Loaded);
    EXPECT_TRUE(fakeMessages.Messages.empty());
    EXPECT_EQ(Rows(), Expected(c.Rows));
  }
}

TEST_F(WorkbookLayoutWindowTest, SaysWhyAWorkbookGivesNothing) {
  struct Case {
    const char* File;
    TLoadOutcome Outcome;
    QString Said;
  } cases[] = {
      {"encrypted.xlsx", TLoadOutcome::Unreadable, QStringLiteral("the workbook is password-protected")},
      {"damaged.xls", TLoadOutcome::Unreadable, QStringLiteral("the workbook is damaged: ")},
      {"no-table.xlsx", TLoadOutcome::Loaded, sNoTransactionTable},
      {"no-amounts.xlsx", TLoadOutcome::Loaded, sNoTransactionTable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    session->ClearForNewSelection();
    fakeMessages.Messages.clear();
    EXPECT_EQ(session->LoadFileByExtension(Layout(c.File)), c.Outcome);
    ASSERT_EQ(fakeMessages.Messages.size(), 1u);
    EXPECT_TRUE(fakeMessages.Messages[0].Text.contains(c.Said)) << fakeMessages.Messages[0].Text.toStdString();
    if (c.Outcome == TLoadOutcome::Unreadable) { EXPECT_TRUE(session->Transactions().empty()); }
    for (TParsedTransaction* t : session->Transactions()) EXPECT_EQ(t->Amount(), 0.0);
  }
}

// At Convert the window says once how many names were written in Latin letters; the list
// keeps them as the statement wrote them.
TEST_F(WorkbookLayoutWindowTest, ConvertSaysOnceThatNamesWereTransliterated) {
  session->FileName = Layout("names-other-scripts.csv");
  ASSERT_EQ(session->LoadFileByExtension(session->FileName), TLoadOutcome::Loaded);
  ASSERT_EQ(session->Transactions().size(), 7u);
  const QString original = session->Transactions()[0]->Payee();
  EXPECT_EQ(original, QStringLiteral("\u0418\u0432\u0430\u043D\u043E\u0432 \u041F\u0451\u0442\u0440"));
  for (const char* encoding : {"Western", "Unicode"}) {
    SCOPED_TRACE(encoding);
    session->Options.OutputEncoding = QString::fromUtf8(encoding);
    fakeMessages.Messages.clear();
    fakeDialogs.SaveAnswers.push_back(Out("names.qbo"));
    ASSERT_EQ(session->Convert(), TConvertOutcome::Written);
    std::vector<QString> said;
    for (const auto& m : fakeMessages.Messages) said.push_back(m.Text);
    if (QString::fromUtf8(encoding) == u"Western")
      EXPECT_EQ(said, std::vector<QString>{NamesTransliteratedText(4)});
    else
      EXPECT_TRUE(said.empty());
    EXPECT_EQ(session->Transactions()[0]->Payee(), original);
    EXPECT_QBO_READS_BACK(Out("names.qbo"), check);
    const QJsonArray tx = check.ReadBack["accounts"].toArray()[0].toObject()["transactions"].toArray();
    ASSERT_EQ(tx.size(), 7);
    EXPECT_EQ(tx[0].toObject()["payee"].toString(),
              QString::fromUtf8(encoding) == u"Western" ? QStringLiteral("Ivanov Petr") : original);
  }
}

}  // namespace
