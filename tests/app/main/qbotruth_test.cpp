// What a written QBO says is what the statement says: the built program converts small
// statements without a window, and the main window loads and converts them offscreen;
// every QBO is read back by the independent readers (onsgmls, ofxparse, ofxdump) and its
// balances, account ids and types, statement dates, names and transaction counts are
// compared with what the statement holds.

#include "app/main/fmmain.h"
#include "app/services/businessmodel.h"
#include "app/services/storage.h"
#include "tests/app/main/programrun.h"
#include "tests/app/main/qboreadback.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/app/support/envscope.h"
#include "tests/support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

QString Fixture(const QString& name) {
  if (name.contains(u'/')) return TestDataPath(name);
  return TestDataPath(QStringLiteral("app/main/data/qbotruth/") + name);
}

// The fixture folder's profiles in the profile folder of a settings folder.
void InstallProfiles(const QString& configFolder) {
  const QString target = configFolder + QStringLiteral("/Quillmark/CSV Mappings/");
  QDir().mkpath(target);
  const QDir source(QFileInfo(Fixture(QStringLiteral("swiss.csvmap"))).absolutePath());
  for (const QString& f : source.entryList({QStringLiteral("*.csvmap")}, QDir::Files))
    QFile::copy(source.filePath(f), target + f);
}

// Remembered account choices, as the window keeps them, in the settings of configFolder.
void StoreAccountMapping(const QString& configFolder, const QStringList& lines) {
  QDir().mkpath(configFolder + QStringLiteral("/Quillmark"));
  QFile ini(configFolder + QStringLiteral("/Quillmark/Tallyvane.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  QByteArray text = "[main]\ninstalled=46000\n";
  if (!lines.isEmpty()) {
    text += "AccountMapping=" + QByteArray::number(lines.size()) + "\n[main_AccountMapping]\n";
    for (qsizetype i = 0; i < lines.size(); ++i) text += QByteArray::number(i) + '=' + lines[i].toUtf8() + '\n';
  }
  ini.write(text);
}

// One statement as read back: "BANK X0000001 CHECKING 812.34 2 20250401-20250405"; the
// kind (BANK, CC, INV), ACCTID, ACCTTYPE (BROKERID for INV, "-" for a card), BALAMT ("-"
// without a ledger balance), the transactions, DTSTART-DTEND.
QStringList Statements(const TQboReadBack& check) {
  QStringList out;
  for (const QJsonValue& v : check.ReadBack[QStringLiteral("accounts")].toArray()) {
    const QJsonObject a = v.toObject();
    const QString kind = a[QStringLiteral("kind")].toString();
    // ofxparse's account kinds: 1 bank, 2 credit card, 3 investment.
    const QString shortKind = kind == u"2"   ? QStringLiteral("CC")
                              : kind == u"3" ? QStringLiteral("INV")
                                             : QStringLiteral("BANK");
    QString type = shortKind == u"INV" ? a[QStringLiteral("brokerid")].toString()
                                       : a[QStringLiteral("account_type")].toString();
    if (type.isEmpty()) type = QStringLiteral("-");
    QString balance = a[QStringLiteral("balance")].toString();
    if (balance.isEmpty()) balance = QStringLiteral("-");
    out.append(shortKind + u' ' + a[QStringLiteral("account_id")].toString() + u' ' + type + u' ' + balance + u' ' +
               QString::number(a[QStringLiteral("transactions")].toArray().size()) + u' ' +
               a[QStringLiteral("start_date")].toString() + u'-' + a[QStringLiteral("end_date")].toString());
  }
  return out;
}

QStringList Field(const TQboReadBack& check, const char* name) {
  QStringList out;
  for (const QJsonValue& a : check.ReadBack[QStringLiteral("accounts")].toArray())
    for (const QJsonValue& t : a.toObject()[QStringLiteral("transactions")].toArray())
      out.append(t.toObject()[QLatin1String(name)].toString());
  return out;
}

QStringList Routing(const TQboReadBack& check) {
  QStringList out;
  for (const QJsonValue& v : check.ReadBack[QStringLiteral("accounts")].toArray()) {
    const QJsonObject a = v.toObject();
    out.append(a[QStringLiteral("routing_number")].toString() + u'/' + a[QStringLiteral("branch_id")].toString());
  }
  return out;
}

QStringList CurrencyOf(const TQboReadBack& check) {
  QStringList out;
  for (const QJsonValue& a : check.ReadBack[QStringLiteral("accounts")].toArray())
    out.append(a.toObject()[QStringLiteral("curdef")].toString().toUpper());
  return out;
}

// --- conversions without a window ---------------------------------------------------------

struct TQuietCase {
  const char* Name;
  QStringList Args;  // a profile name and fixtures; the output name is added
  QStringList Remembered{}; // account mapping lines kept in the settings
  const char* Error;       // a part of the one error line; nullptr: the file is written
  QStringList Statements{};
  QStringList Payees{};  // empty: not compared
  QStringList Memos{};
  QStringList Types{};
  const char* Currency = nullptr;
  int Exit = 0;                    // of a written file: 2 when rows were left out
  QStringList LeftOut{};           // parts of the lines that name the rows left out
  QStringList Amounts{};           // empty: not compared
  QStringList Ids{};               // FITIDs; empty: not compared
  QStringList Routing{};           // "BANKID/BRANCHID" of each statement; empty: not compared
};

class QboTruthQuietTest : public ::testing::TestWithParam<TQuietCase> {};

TEST_P(QboTruthQuietTest, TheQboHoldsWhatTheStatementHolds) {
  const TQuietCase& c = GetParam();
  if (!ProgramIsBuilt()) GTEST_SKIP() << "the program is not built";
  const QString folder = MakeTempFolder();
  const QString config = folder + QStringLiteral("/config");
  StoreAccountMapping(config, c.Remembered);
  InstallProfiles(config);
  QStringList args;
  for (const QString& a : c.Args) args.append(a.contains(u'.') ? Fixture(a) : a);
  const QString output = folder + QStringLiteral("/out.qbo");
  args.append(output);
  const TProgramRun run = RunTallyvane(args, config);
  if (c.Error) {
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_TRUE(run.Errors.contains(QLatin1String(c.Error))) << run.Errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(output));
    return;
  }
  ASSERT_EQ(run.ExitCode, c.Exit) << run.Errors.toStdString();
  // Each row left out on a line of its own, and nothing else said.
  EXPECT_EQ(run.Errors.split(u'\n', Qt::SkipEmptyParts).size(), c.LeftOut.size()) << run.Errors.toStdString();
  for (const QString& part : c.LeftOut) EXPECT_TRUE(run.Errors.contains(part)) << run.Errors.toStdString();
  EXPECT_QBO_READS_BACK(output, check);
  EXPECT_EQ(Statements(check), c.Statements);
  if (!c.Amounts.isEmpty()) { EXPECT_EQ(Field(check, "amount"), c.Amounts); }
  if (!c.Ids.isEmpty()) { EXPECT_EQ(Field(check, "id"), c.Ids); }
  if (!c.Routing.isEmpty()) { EXPECT_EQ(Routing(check), c.Routing); }
  if (!c.Payees.isEmpty()) { EXPECT_EQ(Field(check, "payee"), c.Payees); }
  if (!c.Memos.isEmpty()) { EXPECT_EQ(Field(check, "memo"), c.Memos); }
  if (!c.Types.isEmpty()) { EXPECT_EQ(Field(check, "type"), c.Types); }
  if (c.Currency) { EXPECT_EQ(CurrencyOf(check).value(0), QLatin1String(c.Currency)); }
}

const TQuietCase kQuietCases[] = {
    {"SampleStatementEndsAtItsLastBalance", {"sample-statement.csv"}, {}, nullptr,
     {"BANK 1000001 CHECKING 4165.69 12 20251201-20260109"}},
    {"NewestFirstEndsAtTheTopRow", {"newest-first.csv"}, {}, nullptr,
     {"BANK 1000001 CHECKING 980.00 4 20250201-20250220"}},
    {"NoBalanceColumnWritesNoBalance", {"no-balance.csv"}, {}, nullptr,
     {"BANK 1000001 CHECKING 0.00 2 20250301-20250302"}},
    {"PdfEndsAtItsLastBalance", {"pdf/tables/data/withdrawals-deposits-balance.pdf"}, {}, nullptr,
     {"BANK 1000001 CHECKING 3032.08 7 20250102-20250128"}},
    {"PdfOfACardIsACard", {"pdf/tables/data/card-cr-amounts.pdf"}, {}, nullptr,
     {"CC 1000001 - 0.00 5 20250502-20250521"}},
    // No running total the statement does not print; the range is its first and last day;
    // split lines carry their categories in their names.
    {"QifWithoutBalancesAndItsDates", {"january.qif"}, {}, nullptr,
     {"BANK 1000001 CHECKING 0.00 4 20250103-20250131"},
     {"GREEN GROCER", "PAYROLL ACME", "Rent- LANDLORD LTD", "Fees- LANDLORD LTD"}},
    {"OfxIdWithALetterAndMarkedSections", {"letter-id.ofx"}, {}, nullptr,
     {"BANK X0000001 CHECKING 812.34 2 20250401-20250405"},
     {"EFTPOS WDL HANDYWAY ALDI STORE", "SALARY ACME"},
     {"Card 1234   more", "SALARY ACME"},
     {"debit", "credit"}},
    {"BrokerIsKept", {"broker.ofx"}, {}, nullptr, {"INV IRA-77 broker.example.com - 1 20250402-20250402"}},
    {"AccountsNamedByIdsKeepTheirIds", {"account-ids", "two-accounts.csv"}, {}, nullptr,
     {"BANK Savings CHECKING 0.00 2 20250401-20250403", "BANK Checking CHECKING 0.00 1 20250402-20250402"}},
    {"AccountsNamedByNamesGetIdsOfTheirOwn", {"account-names", "two-accounts.csv"}, {}, nullptr,
     {"BANK 1000001 SAVINGS 0.00 2 20250401-20250403", "BANK 1000002 CHECKING 0.00 1 20250402-20250402"}},
    {"CardAccountNameMakesACard", {"account-names", "card.csv"}, {}, nullptr,
     {"CC 1000001 - 0.00 2 20250501-20250503"}},
    {"CardTypeColumnMakesACard", {"card-type.csv"}, {}, nullptr, {"CC 1000001 - 0.00 2 20250501-20250503"}},
    {"RememberedAccountIdIsUsed", {"no-balance.csv"}, {"AUNKNOWN@Default=987654321"}, nullptr,
     {"BANK 987654321 CHECKING 0.00 2 20250301-20250302"}},
    {"AStatementFileAfterAWorkbookIsRefused", {"app/main/data/statement.xlsx", "january.qif"}, {},
     "together with the files before it: its transactions would replace theirs"},
    {"ProfileCurrency", {"swiss", "categories.csv"}, {}, nullptr,
     {"BANK 1000001 CHECKING 0.00 2 20250701-20250702"}, {}, {}, {}, "CHF"},
    {"CategoryColumnReadAsMemo", {"category-memo", "categories.csv"}, {}, nullptr,
     {"BANK 1000001 CHECKING 0.00 2 20250701-20250702"}, {"GREEN GROCER", "CITY WATER"},
     {"Groceries", "Utilities"}},
    // A statement file that ends before its structure does is refused, whole, with what it
    // lacks; the same file whole converts every statement.
    {"BankAndCardWhole", {"bank-and-card.ofx"}, {}, nullptr,
     {"BANK 123456789 CHECKING 1000.00 5 20250502-20250520", "CC 4111000011112222 - -250.00 2 20250503-20250511"}},
    {"CutInATransactionIsRefused", {"cut-in-transaction.ofx"}, {},
     "cut-in-transaction.ofx: the file is cut short: it ends inside a transaction after 1 complete transaction "
     "(</STMTTRN>, </STMTRS> and </OFX> are missing)"},
    {"CutInTheCardStatementIsRefused", {"cut-in-card.ofx"}, {},
     "it ends inside a transaction after 5 complete transactions (</STMTTRN>, </CCSTMTRS> and </OFX> are missing)"},
    {"CutBetweenStatementsIsRefused", {"cut-between-statements.ofx"}, {},
     "it ends before its closing tag after 5 complete transactions (</OFX> is missing)"},
    // The statement's routing and branch numbers, not the settings' bank id.
    {"OwnRoutingNumberIsKept", {"own-routing.qfx"}, {}, nullptr,
     {"BANK 055501 CHECKING 1000.00 2 20250502-20250505"}, {}, {}, {}, nullptr, 0, {}, {}, {},
     {"026009593/0042"}},
    // Closing balances are read as amounts are: refused when they are none.
    {"BalanceThatIsAWordIsRefused", {"balance-word.ofx"}, {}, "the closing balance (LEDGERBAL) \"abc\" is not an amount"},
    {"BalanceInExponentFormIsRefused", {"balance-exponent.ofx"}, {}, "(LEDGERBAL) \"1e308\" is not an amount"},
    {"BalancePastEveryAmountIsRefused", {"balance-past-amounts.ofx"}, {},
     "(LEDGERBAL) \"999999999999999.99\" is not an amount"},
    {"BalanceWithADecimalCommaIsRead", {"balance-decimal-comma.ofx"}, {}, nullptr,
     {"BANK 123456789 CHECKING 1234.56 2 20250502-20250505"}},
    {"TypesetMinusSignsAreDebits", {"typeset-minus.ofx"}, {}, nullptr,
     {"BANK 123456789 CHECKING -22.75 4 20250502-20250505"}, {}, {}, {"debit", "debit", "debit", "credit"}, nullptr, 0,
     {}, {"-12.50", "-7.25", "-3.00", "100.00"}},
    {"ARepeatedReferenceIsRanked", {"repeated-reference.csv"}, {}, nullptr,
     {"BANK 1000001 CHECKING 0.00 3 20250502-20250516"}, {}, {}, {}, nullptr, 0, {}, {}, {"TRF", "TRF-2", "TRF-3"}},
    // The readable rows are written, and the one left out is named with its line.
    {"AnUnreadableRowIsLeftOutAndNamed", {"unreadable-row.csv"}, {}, nullptr,
     {"BANK 1000001 CHECKING 0.00 2 20250502-20250505"}, {"GREEN GROCER", "PAYROLL ACME"}, {}, {}, nullptr, 2,
     {"unreadable-row.csv line 3: unreadable amount \"1e308\"; left out"}},
    // One statement under two names: each transaction once, the repeats named.
    {"AStatementUnderTwoNamesIsWrittenOnce", {"may-statement.csv", "may-statement-copy.csv"}, {}, nullptr,
     {"BANK 1000001 CHECKING 0.00 3 20250502-20250505"}, {"CORNER COFFEE", "CORNER COFFEE", "PAYROLL ACME"}, {}, {},
     nullptr, 2,
     {"may-statement-copy.csv transaction 1: the same transaction as ",
      "may-statement-copy.csv transaction 2: the same transaction as ",
      "may-statement.csv transaction 3 (date, amount, name and reference); left out"}},
    // Two months of one account read newest first: the account closes with February, and
    // no word of a payee is cut (the flat's number goes whole, as numbers at the end do).
    {"TwoMonthsCloseWithTheLaterOne", {"february-statement.pdf", "january-statement.pdf"}, {}, nullptr,
     {"BANK 1000001 CHECKING 4022.31 6 20250103-20250225"},
     {"GROCERY MARKET", "PAYROLL ACME INC", "ELECTRIC COMPANY", "GROCERY MARKET", "PAYROLL ACME INC", "RENT FLAT 2"}},
};

INSTANTIATE_TEST_SUITE_P(Statements, QboTruthQuietTest, ::testing::ValuesIn(kQuietCases),
                         [](const ::testing::TestParamInfo<TQuietCase>& info) { return std::string(info.param.Name); });

// --- the window ---------------------------------------------------------------------------

class QboTruthWindowTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    InitializeBusinessModel();
    config = folder + QStringLiteral("/config");
    env.Set("XDG_CONFIG_HOME", config.toLocal8Bit());
    programFolder = folder + QStringLiteral("/program/");
    QDir().mkpath(programFolder);
    for (const QString& f : TfmMain::PDFLibraryFiles()) {
      QFile file(programFolder + f);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    InstallProfiles(config);
  }
  void TearDown() override {
    AssignStorageFiles(QString());
    SessionTest::TearDown();
  }
  std::unique_ptr<TfmMain> Create(const QStringList& args = {}) {
    TMainWindowSetup setup;
    setup.Arguments = args;
    setup.ProgramFolder = programFolder;
    return std::make_unique<TfmMain>(std::move(setup));
  }
  void LoadFromPathBox(TfmMain& w, const QString& file) {
    w.edFileName->setText(file);
    w.edFileNameReturn();
  }
  // Converts through the save dialog; the statements read back, empty when nothing was written.
  QString Convert(TfmMain& w, const char* name) {
    const QString output = Out(name);
    fakeDialogs.SaveAnswers.push_back(output);
    w.btSaveClick();
    return QFileInfo::exists(output) ? output : QString();
  }
  QStringList Messages() const {
    QStringList texts;
    for (const auto& m : fakeMessages.Messages) texts.append(m.Text);
    return texts;
  }
  QComboBox* IDBox(TfmMain& w, int row) {
    const QString label = w.Session().Mapping().Rows()[static_cast<std::size_t>(row)].Label;
    for (QGroupBox* g : w.findChildren<QGroupBox*>())
      if (g->title() == label) return g->findChildren<QComboBox*>().value(0);
    return nullptr;
  }

  EnvScope env;
  QString config;
  QString programFolder;
};

TEST_F(QboTruthWindowTest, EndBalanceIsEachStatementsOwn) {
  auto w = Create({Fixture(QStringLiteral("sample-statement.csv"))});
  EXPECT_EQ(w->OFXBalance->text(), "4165.69");
  {
    const QString out = Convert(*w, "sample.qbo");
    ASSERT_FALSE(out.isEmpty()) << Messages().join(u'\n').toStdString();
    EXPECT_QBO_READS_BACK(out, check);
    EXPECT_EQ(Statements(check), QStringList{"BANK 1000001 CHECKING 4165.69 12 20251201-20260109"});
  }
  // A balance typed by hand is written, and goes with the next statement's load.
  w->OFXBalance->setText(QStringLiteral("999.00"));
  {
    const QString out = Convert(*w, "typed.qbo");
    EXPECT_QBO_READS_BACK(out, check);
    EXPECT_EQ(Statements(check), QStringList{"BANK 1000001 CHECKING 999.00 12 20251201-20260109"});
  }
  LoadFromPathBox(*w, Fixture(QStringLiteral("no-balance.csv")));
  EXPECT_EQ(w->OFXBalance->text(), "0.00");
  const QString out = Convert(*w, "next.qbo");
  EXPECT_QBO_READS_BACK(out, check);
  EXPECT_EQ(Statements(check), QStringList{"BANK 1000001 CHECKING 0.00 2 20250301-20250302"});
}

TEST_F(QboTruthWindowTest, RememberedAccountIdHoldsOnEveryRoad) {
  StoreAccountMapping(config, {QStringLiteral("AUNKNOWN@Default=987654321")});
  const QString file = Fixture(QStringLiteral("no-balance.csv"));
  struct Road {
    const char* Name;
    bool AtStartUp;
  } roads[] = {{"opened at start-up", true}, {"path box", false}};
  for (const Road& road : roads) {
    SCOPED_TRACE(road.Name);
    auto w = road.AtStartUp ? Create({file}) : Create();
    if (!road.AtStartUp) LoadFromPathBox(*w, file);
    ASSERT_EQ(w->Session().Mapping().Rows().size(), 1u);
    EXPECT_EQ(IDBox(*w, 0)->currentText(), "987654321");
    const QString out = Convert(*w, road.AtStartUp ? "startup.qbo" : "pathbox.qbo");
    EXPECT_QBO_READS_BACK(out, check);
    EXPECT_EQ(Statements(check), QStringList{"BANK 987654321 CHECKING 0.00 2 20250301-20250302"});
  }
}

TEST_F(QboTruthWindowTest, AStatementFileAfterAWorkbookIsRefusedInTheCommandLinesWords) {
  auto w = Create();
  const QString workbook = TestDataPath(QStringLiteral("app/main/data/statement.xlsx"));
  const QString qif = Fixture(QStringLiteral("january.qif"));
  fakeDialogs.OpenAnswers.push_back(QStringList{workbook, qif});
  w->btReadFileClick();
  const QString words = QStringLiteral("cannot convert ") + qif +
                        QStringLiteral(" together with the files before it: its transactions would replace theirs");
  EXPECT_TRUE(Messages().contains(words)) << Messages().join(u'\n').toStdString();
  // What the workbook gave stays, and is all the list and the QBO hold.
  const std::size_t kept = w->Session().Transactions().size();
  ASSERT_GT(kept, 0u);
  for (const TParsedTransaction* t : w->Session().Transactions()) EXPECT_FALSE(t->RawDate().startsWith("01/"));
  const QString out = Convert(*w, "mixed.qbo");
  EXPECT_QBO_READS_BACK(out, check);
  EXPECT_EQ(static_cast<std::size_t>(Field(check, "payee").size()), kept);
}

TEST_F(QboTruthWindowTest, ProfileCurrencyLeavesWithItsFile) {
  auto w = Create();
  w->ForceCurrency->setChecked(true);
  w->cbProfiles->setCurrentIndex(w->cbProfiles->findText(QStringLiteral("swiss")));
  LoadFromPathBox(*w, Fixture(QStringLiteral("categories.csv")));
  {
    const QString out = Convert(*w, "swiss.qbo");
    EXPECT_QBO_READS_BACK(out, check);
    EXPECT_EQ(CurrencyOf(check), QStringList{"CHF"});
  }
  w->cbProfiles->setCurrentIndex(0);
  LoadFromPathBox(*w, Fixture(QStringLiteral("no-balance.csv")));
  const QString out = Convert(*w, "auto.qbo");
  EXPECT_QBO_READS_BACK(out, check);
  EXPECT_EQ(CurrencyOf(check), QStringList{"USD"});
}

TEST_F(QboTruthWindowTest, AccountIdsThatCannotBeWrittenAsShownAreSaidBeforeSaving) {
  auto w = Create();
  w->cbProfiles->setCurrentIndex(w->cbProfiles->findText(QStringLiteral("account-ids")));
  LoadFromPathBox(*w, Fixture(QStringLiteral("two-accounts.csv")));
  ASSERT_EQ(w->Session().Mapping().Rows().size(), 2u);
  EXPECT_EQ(IDBox(*w, 0)->currentText(), "Savings");
  EXPECT_EQ(IDBox(*w, 1)->currentText(), "Checking");
  const struct {
    const char* First;
    const char* Second;
    const char* Said;  // nullptr: written
  } cases[] = {
      {"S<1", "Checking", "the character \"<\" cannot be written"},
      {"12345678901234567890ABC", "Checking", "longer than 22 characters"},
      {"Same", "Same", "would both be written with the account id Same"},
      {"00042", "42", "would both be written with the account id 000042"},
      {"Savings", "Checking", nullptr},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.First);
    fakeMessages.Messages.clear();
    IDBox(*w, 0)->setCurrentText(QLatin1String(c.First));
    IDBox(*w, 1)->setCurrentText(QLatin1String(c.Second));
    const QString name = QStringLiteral("ids%1.qbo").arg(++n);
    const std::size_t dialogs = fakeDialogs.SaveCalls.size();
    fakeDialogs.SaveAnswers.clear();
    const QString out = Convert(*w, name.toLatin1().constData());
    if (c.Said) {
      EXPECT_TRUE(out.isEmpty());
      EXPECT_EQ(fakeDialogs.SaveCalls.size(), dialogs);  // said before the file is chosen
      EXPECT_TRUE(Messages().join(u'\n').contains(QLatin1String(c.Said))) << Messages().join(u'\n').toStdString();
      continue;
    }
    ASSERT_FALSE(out.isEmpty()) << Messages().join(u'\n').toStdString();
    EXPECT_QBO_READS_BACK(out, check);
    EXPECT_EQ(Statements(check), (QStringList{"BANK Savings CHECKING 0.00 2 20250401-20250403",
                                              "BANK Checking CHECKING 0.00 1 20250402-20250402"}));
  }
}

// The statements of the command-line cases above, chosen together in the window's open
// dialog and converted: the same statements in the QBO, or the same refusal said.
TEST_F(QboTruthWindowTest, TheWindowWritesWhatTheStatementsSay) {
  const struct {
    QStringList Files;
    const char* Said;         // a part of a message; nullptr for none expected
    QStringList Statements;   // empty: nothing is converted
    QStringList Routing{};
    QStringList Amounts{};
    QStringList Ids{};
  } cases[] = {
      {{"cut-in-transaction.ofx"}, "the file is cut short: it ends inside a transaction after 1 complete transaction", {}},
      {{"cut-in-card.ofx"}, "(</STMTTRN>, </CCSTMTRS> and </OFX> are missing)", {}},
      {{"balance-exponent.ofx"}, "(LEDGERBAL) \"1e308\" is not an amount", {}},
      {{"bank-and-card.ofx"}, nullptr,
       {"BANK 123456789 CHECKING 1000.00 5 20250502-20250520", "CC 4111000011112222 - -250.00 2 20250503-20250511"},
       {"011000015/", "/"}},
      {{"own-routing.qfx"}, nullptr, {"BANK 055501 CHECKING 1000.00 2 20250502-20250505"}, {"026009593/0042"}},
      {{"balance-decimal-comma.ofx"}, nullptr, {"BANK 123456789 CHECKING 1234.56 2 20250502-20250505"}},
      {{"typeset-minus.ofx"}, nullptr, {"BANK 123456789 CHECKING -22.75 4 20250502-20250505"}, {},
       {"-12.50", "-7.25", "-3.00", "100.00"}},
      {{"repeated-reference.csv"}, nullptr, {"BANK 1000001 CHECKING 0.00 3 20250502-20250516"}, {}, {},
       {"TRF", "TRF-2", "TRF-3"}},
      {{"unreadable-row.csv"}, nullptr, {"BANK 1000001 CHECKING 0.00 2 20250502-20250505"}},
      {{"may-statement.csv", "may-statement-copy.csv"}, "may-statement-copy.csv repeats 3 transactions of may-statement.csv",
       {"BANK 1000001 CHECKING 0.00 3 20250502-20250505"}},
      {{"february-statement.pdf", "january-statement.pdf"},
       "its closing balance is that of february-statement.pdf, whose transactions end latest",
       {"BANK 1000001 CHECKING 4022.31 6 20250103-20250225"}},
  };
  auto w = Create();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Files.join(u' ').toStdString());
    fakeMessages.Messages.clear();
    QStringList files;
    for (const QString& f : c.Files) files.append(Fixture(f));
    fakeDialogs.OpenAnswers.push_back(files);
    w->btReadFileClick();
    if (c.Said) { EXPECT_TRUE(Messages().join(u'\n').contains(QLatin1String(c.Said))) << Messages().join(u'\n').toStdString(); }
    if (c.Statements.isEmpty()) {
      // Refused whole: nothing is listed, so nothing can be converted.
      EXPECT_TRUE(w->Session().Transactions().empty());
      EXPECT_TRUE(w->Session().Review().PrepareTransactionList().empty());
      continue;
    }
    const QString out = Convert(*w, QStringLiteral("window%1.qbo").arg(++n).toLatin1().constData());
    ASSERT_FALSE(out.isEmpty()) << Messages().join(u'\n').toStdString();
    EXPECT_QBO_READS_BACK(out, check);
    EXPECT_EQ(Statements(check), c.Statements);
    if (!c.Routing.isEmpty()) { EXPECT_EQ(Routing(check), c.Routing); }
    if (!c.Amounts.isEmpty()) { EXPECT_EQ(Field(check, "amount"), c.Amounts); }
    if (!c.Ids.isEmpty()) { EXPECT_EQ(Field(check, "id"), c.Ids); }
  }
}

TEST_F(QboTruthWindowTest, CardAccountIsProposedAndWrittenAsACard) {
  auto w = Create();
  w->cbProfiles->setCurrentIndex(w->cbProfiles->findText(QStringLiteral("account-names")));
  LoadFromPathBox(*w, Fixture(QStringLiteral("card.csv")));
  ASSERT_EQ(w->Session().Mapping().Rows().size(), 1u);
  EXPECT_EQ(TAccountMapping::AccountTypes().value(w->Session().Mapping().Rows()[0].TypeIndex), "CREDITCARD");
  const QString out = Convert(*w, "card.qbo");
  EXPECT_QBO_READS_BACK(out, check);
  EXPECT_EQ(Statements(check), QStringList{"CC 1000001 - 0.00 2 20250501-20250503"});
}

}  // namespace
