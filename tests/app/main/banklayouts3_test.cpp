// Layouts of real statements that no earlier test had seen, each through the built program
// (read back by the independent readers) and through the window's load: every transaction
// with its date, signed amount and name, the account type and the closing balance where
// the statement gives one. The fixtures are made by data/layouts3/make_layouts3.py.

#include "app/main/accountmapping.h"
#include "platform/textutil.h"
#include "tests/app/main/layoutrows.h"
#include "tests/app/main/programrun.h"
#include "tests/app/main/qboreadback.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace {

struct TExpectedRow {
  const char* Date;  // YYYYMMDD
  const char* Amount;
  const char* Name;  // as the review list shows it
};

struct TLayoutCase {
  const char* File;  // under tests/app/main/data/layouts3/
  std::vector<TExpectedRow> Rows;
  const char* Balance = "";  // the written closing balance, "" when the file states none
  // The rows written where they differ from those listed: a split record is written as
  // its split lines.
  std::vector<TExpectedRow> Written = {};
  const char* Type = "";  // the account type where the layout decides it, "" for a bank account's
};

const TLayoutCase kLayouts[] = {
    // Days of 12 and less: dotted dates, a decimal comma, a second date column with a day
    // above 12, day-first titles decide the order before the locale.
    {"dotted-dates-de.csv",
     {{"20240304", "-12.50", "Corner Shop"},
      {"20240307", "2100.00", "Sample Payroll"},
      {"20240311", "-45.10", "City Water"}}},
    {"dotted-short-years.csv",
     {{"20180404", "-3.20", "Corner Shop"},
      {"20180405", "-17.90", "Example Books"},
      {"20180409", "8.00", "Sample Refund"}}},
    {"decimal-comma-slashes.csv",
     {{"20240403", "-12.50", "Corner Shop"},
      {"20240405", "1500.00", "Sample Payroll"},
      {"20240410", "-45.10", "City Water"}}},
    {"second-date-column.csv",
     {{"20240502", "-12.50", "Corner Shop"},
      {"20240506", "1500.00", "Sample Payroll"},
      {"20240511", "-45.10", "City Water"}}},
    {"day-first-title-fr.csv",
     {{"20240302", "-4.20", "CB Boulangerie Minta"},
      {"20240305", "2100.00", "VIR Salaire Exemple"},
      {"20240309", "-61.35", "PRLV Electricite Exemple"}}},
    // The booking or transaction date is the posted date, wherever the value date stands.
    {"value-date-first-de.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}}},
    {"transactiedatum-nl.csv",
     {{"20240202", "-23.40", "Albert Voorbeeld"},
      {"20240208", "1850.00", "Werkgever BV"},
      {"20240213", "-96.00", "Energie NV"}}},
    {"wertstellungstag-de.csv",
     {{"20240318", "-9.99", "Corner Shop"},
      {"20240322", "1200.00", "Sample Payroll"},
      {"20240328", "-30.00", "City Water"}}},
    // Titles the lists lacked.
    {"umsatz-kontostand-de.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}},
     "3042.40"},
    {"suma-debit-credit-ro.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}}},
    {"inn-ut-nb.csv",
     {{"20240115", "-150.50", "Corner Shop"},
      {"20240119", "5000.00", "Sample Payroll"},
      {"20240131", "-45.00", "City Water"}}},
    {"in-out-en.csv",
     {{"20240115", "-150.50", "Corner Shop"},
      {"20240119", "5000.00", "Sample Payroll"},
      {"20240131", "-45.00", "City Water"}}},
    {"belastung-gutschrift-ch.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}},
     "3042.40"},
    {"cargos-abonos-es.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}},
     "3042.40"},
    // Minus signs and digits of other scripts.
    {"unicode-minus.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240123", "-45.10", "City Water"},
      {"20240131", "-17.90", "Example Books"}}},
    {"cp1252-en-dash.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Café Exemple"},
      {"20240131", "-45.10", "City Water"}}},
    {"wide-digits.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}}},
    {"cyrillic-cp1251.csv",
     {{"20240115", "-12.50", "Магазин Пример"},
      {"20240119", "2100.00", "Зарплата Образец"},
      {"20240131", "-45.10", "Водоканал Город"}}},
    // A preamble or a title block above the header is not the header.
    {"preamble-iban-sv.txt",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}},
     "3042.40"},
    {"preamble-iban-fi.txt",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}}},
    {"title-block-en.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}},
     "3042.40"},
    {"title-block-de.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}}},
    // Blanks that pad the fields of a comma-separated file are no separator.
    {"space-padded-comma.txt",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}}},
    {"space-padded-right.txt",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}}},
    // A card's export is a card account; charges unmarked beside "CR" credits are money out.
    {"card-number-en.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "500.00", "Payment Thank You"},
      {"20240131", "-45.10", "City Water"}},
     "",
     {},
     "CREDITCARD"},
    {"card-kreditkarte-de.csv",
     {{"20240116", "-12.50", "Corner Shop"},
      {"20240120", "500.00", "Einzahlung"},
      {"20240201", "-45.10", "City Water"}},
     "",
     {},
     "CREDITCARD"},
    // A card's one unsigned amount column lists charges: money out.
    {"card-unsigned-en.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "-17.90", "Example Books"},
      {"20240131", "-45.10", "City Water"}},
     "",
     {},
     "CREDITCARD"},
    {"card-unsigned-it.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "-17.90", "Example Books"},
      {"20240131", "-45.10", "City Water"}},
     "",
     {},
     "CREDITCARD"},
    // A card workbook names its transactions in the description, not the id or the city.
    {"card-id-city-en.xlsx",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "-17.90", "Example Books"},
      {"20240131", "-45.10", "City Water"}},
     "",
     {},
     "CREDITCARD"},
    {"card-id-city-hu.xlsx",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "-17.90", "Example Books"},
      {"20240131", "-45.10", "City Water"}},
     "",
     {},
     "CREDITCARD"},
    {"card-cr-marker.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "500.00", "Payment Received"},
      {"20240131", "-45.10", "City Water"}}},
    // Two date orders in one file: each date column reads in the order its values show.
    {"short-dots-beside-slashes.csv",
     {{"20240105", "-12.50", "Corner Shop"},
      {"20240109", "2100.00", "Sample Payroll"},
      {"20240211", "-45.10", "City Water"}}},
    {"short-dots-beside-iso.csv",
     {{"20240203", "-12.50", "Corner Shop"},
      {"20240207", "2100.00", "Sample Payroll"},
      {"20240310", "-45.10", "City Water"}}},
    // Month words of the program's languages, dotted abbreviations, times after the date.
    {"month-words-it.csv",
     {{"20240724", "-12.50", "Corner Shop"},
      {"20240903", "2100.00", "Sample Payroll"},
      {"20241212", "-45.10", "City Water"}}},
    {"month-words-fr.csv",
     {{"20240112", "-12.50", "Corner Shop"},
      {"20240203", "2100.00", "Sample Payroll"},
      {"20240715", "-45.10", "City Water"}}},
    {"month-words-en.csv",
     {{"20240903", "-12.50", "Corner Shop"},
      {"20240115", "2100.00", "Sample Payroll"},
      {"20241009", "-45.10", "City Water"}}},
    {"month-words-pl.csv",
     {{"20241112", "-12.50", "Corner Shop"},
      {"20240905", "2100.00", "Sample Payroll"},
      {"20241003", "-45.10", "City Water"}}},
    {"month-words-pt.csv",
     {{"20240912", "-12.50", "Corner Shop"},
      {"20241003", "2100.00", "Sample Payroll"},
      {"20240207", "-45.10", "City Water"}}},
    {"month-words-de.csv",
     {{"20241005", "-12.50", "Corner Shop"},
      {"20240512", "2100.00", "Sample Payroll"},
      {"20241203", "-45.10", "City Water"}}},
    {"month-words-ru.csv",
     {{"20240112", "-12.50", "Corner Shop"},
      {"20241003", "2100.00", "Sample Payroll"},
      {"20240505", "-45.10", "City Water"}}},
    {"month-words-uk.csv",
     {{"20241112", "-12.50", "Corner Shop"},
      {"20240903", "2100.00", "Sample Payroll"},
      {"20240307", "-45.10", "City Water"}}},
    {"month-words-es.csv",
     {{"20240112", "-12.50", "Corner Shop"},
      {"20240903", "2100.00", "Sample Payroll"},
      {"20241220", "-45.10", "City Water"}}},
    // Short rows: the amount is the field under its title however a line ends.
    {"trailing-separator.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}},
     "3042.40"},
    {"quoted-line-breaks.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll January"},
      {"20240131", "-45.10", "City Water"}}},
    {"short-amounts.csv",
     {{"20240115", "-0.46", "Corner Shop"},
      {"20240119", "12.00", "Sample Payroll"},
      {"20240131", "-7.80", "City Water"}}},
    {"headerless-trailing.csv",
     {{"20240115", "-0.46", "Corner Shop"},
      {"20240119", "12.00", "Sample Payroll"},
      {"20240131", "-7.80", "City Water"}}},
    // The payee is the column naming the other party.
    {"concepto-movimiento-es.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}},
     "3042.40"},
    {"booking-text-only.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}},
     "3042.40"},
    {"tegenrekeninghouder-nl.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}}},
    {"headerless-iban.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}}},
    {"type-column-en.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}}},
    {"umsatzart-de.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}}},
    // Closing balances from a closing row, the newest of one day's rows, local titles.
    {"closing-row-en.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}},
     "3042.40"},
    {"closing-row-it.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}},
     "3042.40"},
    {"newest-first-one-day.csv",
     {{"20240131", "-45.10", "City Water"},
      {"20240131", "2100.00", "Sample Payroll"},
      {"20240131", "-12.50", "Corner Shop"}},
     "3042.40"},
    {"balance-title-ru.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}},
     "3042.40"},
    // Rows not yet booked are listed unchecked and not written.
    {"pending-booking-en.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}}},
    {"pending-kind-de.csv",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}}},
    {"pending-booking-hu.xlsx",
     {{"20240115", "-12.50", "Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"},
      {"20240131", "-45.10", "City Water"}}},
    // A split's own date line leaves the record's date.
    {"split-dates.qif",
     {{"20240115", "-30.00", "Corner Shop"}, {"20240119", "2100.00", "Sample Payroll"}},
     "",
     {{"20240115", "-20.00", "Groceries- Corner Shop"},
      {"20240115", "-10.00", "Household- Corner Shop"},
      {"20240119", "2100.00", "Sample Payroll"}}},
};

void PrintTo(const TLayoutCase& c, std::ostream* os) { *os << c.File; }

QString LayoutPath(const char* file) {
  return TestDataPath(QStringLiteral("app/main/data/layouts3/") + QString::fromUtf8(file));
}

QStringList Expected(const TLayoutCase& c, bool written = false) {
  QStringList rows;
  for (const TExpectedRow& r : written && !c.Written.empty() ? c.Written : c.Rows) {
    const QString name = QString::fromUtf8(r.Name);
    rows.append(QString::fromUtf8(r.Date) + u' ' + QString::fromUtf8(r.Amount) + u' ' + name);
  }
  rows.sort();
  return rows;
}

std::string CaseName(const ::testing::TestParamInfo<TLayoutCase>& info) {
  return FileCaseName(info.param.File);
}

class BankLayouts3Program : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(BankLayouts3Program, WritesEveryTransactionAndNothingElse) {
  const TLayoutCase& c = GetParam();
  if (!ProgramIsBuilt()) GTEST_SKIP() << "the program is not built";
  const QString folder = MakeTempFolder();
  const QString output = folder + QStringLiteral("/out.qbo");
  // The Unicode output keeps the Cyrillic names as they are.
  const TProgramRun run = RunTallyvane({LayoutPath(c.File), output}, folder + "/config",
                                       QStringLiteral("ofxoutputencoding=Unicode"));
  // Rows a statement shows as not yet booked are left out, each named (exit status 2).
  const QStringList said = run.Errors.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(run.ExitCode, said.isEmpty() ? 0 : 2) << run.Errors.toStdString();
  for (const QString& line : said)
    EXPECT_TRUE(line.contains(QStringLiteral("not yet posted")) &&
                line.endsWith(QStringLiteral("; left out")))
        << line.toStdString();
  EXPECT_QBO_READS_BACK(output, check);
  const QStringList rows = ReadBackRows(check);
  EXPECT_EQ(rows.join(u'\n').toStdString(), Expected(c, true).join(u'\n').toStdString());
  const QJsonArray accounts = check.ReadBack[QStringLiteral("accounts")].toArray();
  ASSERT_EQ(accounts.size(), 1);
  // ofxparse's account kinds: 1 bank, 2 credit card.
  const bool card = QByteArray(c.Type) == "CREDITCARD";
  EXPECT_EQ(accounts[0].toObject()[QStringLiteral("kind")].toString(),
            card ? QStringLiteral("2") : QStringLiteral("1"));
  if (*c.Balance) {
    double balance = 0;
    TryStrToFloat(accounts[0].toObject()[QStringLiteral("balance")].toString(), balance, u'.');
    EXPECT_EQ(AmountText(balance).toStdString(), c.Balance);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts3Program, ::testing::ValuesIn(kLayouts), CaseName);

class BankLayouts3Load : public SessionTest, public ::testing::WithParamInterface<TLayoutCase> {};

TEST_P(BankLayouts3Load, TheWindowListsTheSameTransactions) {
  const TLayoutCase& c = GetParam();
  session->ClearForNewSelection();
  ASSERT_EQ(session->LoadFileByExtension(LayoutPath(c.File)), TLoadOutcome::Loaded);
  EXPECT_EQ(ListedRows(*session).join(u'\n').toStdString(), Expected(c).join(u'\n').toStdString());
  session->UpdateAccountMapping();
  ASSERT_EQ(session->Mapping().Rows().size(), 1u);
  const QString type = TAccountMapping::AccountTypes().value(session->Mapping().Rows()[0].TypeIndex);
  if (*c.Type) {
    EXPECT_EQ(type, QLatin1String(c.Type));
  } else {
    EXPECT_NE(type, QStringLiteral("CREDITCARD"));
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankLayouts3Load, ::testing::ValuesIn(kLayouts), CaseName);

class UnsignedCardCharges : public SessionTest {};

// The file's evidence decides that a card's unsigned amounts are charges; the charges switch
// still turns the file round from there, as it does any other delimited statement.
TEST_F(UnsignedCardCharges, TheChargesSwitchTurnsTheFileRoundFromWhatItSays) {
  for (const int charges : {0, 1}) {
    SCOPED_TRACE(charges);
    session->Options.CreditCardSwitch = charges;
    session->ClearForNewSelection();
    ASSERT_EQ(session->LoadFileByExtension(LayoutPath("card-unsigned-en.csv")), TLoadOutcome::Loaded);
    const QString sign = charges == 1 ? QString() : QStringLiteral("-");
    const QStringList expected{QStringLiteral("20240115 ") + sign + QStringLiteral("12.50 Corner Shop"),
                               QStringLiteral("20240119 ") + sign + QStringLiteral("17.90 Example Books"),
                               QStringLiteral("20240131 ") + sign + QStringLiteral("45.10 City Water")};
    EXPECT_EQ(ListedRows(*session).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
  }
  session->Options.CreditCardSwitch = 0;
}

class NotBookedRows : public SessionTest {};

// A booking date left empty beside the transaction's own date or time, or a kind column
// saying pending: the row is listed, unchecked, dated by its own date, with the reason.
TEST_F(NotBookedRows, AreListedUncheckedWithTheReason) {
  const struct {
    const char* File;
    QStringList Unchecked;  // "date amount reason", sorted
  } cases[] = {
      {"pending-booking-en.csv", {QStringLiteral("20240130 -17.90 Booking date: empty")}},
      {"pending-kind-de.csv", {QStringLiteral("20240130 -17.90 Umsatzart: Vorgemerkt")}},
      {"pending-booking-hu.xlsx",
       {QStringLiteral("20240130 -17.90 Könyvelés dátuma: empty"),
        QStringLiteral("20240131 -23.10 Típus: FÜGGŐ TÉTEL")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    session->ClearForNewSelection();
    ASSERT_EQ(session->LoadFileByExtension(LayoutPath(c.File)), TLoadOutcome::Loaded);
    QStringList unchecked;
    for (const auto& row : session->Review().Rows())
      if (!row.Checked)
        unchecked.append(DayText(row.T->Date()) + u' ' + AmountText(row.T->Amount()) + u' ' +
                         row.T->NotPosted());
    unchecked.sort();
    EXPECT_EQ(unchecked.join(u'\n').toStdString(), c.Unchecked.join(u'\n').toStdString());
  }
}

}  // namespace
