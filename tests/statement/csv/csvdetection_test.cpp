#include "statement/csv/csvdetection.h"

#include "tests/statement/csv/csvtestsupport.h"
#include "tests/support/qstringprinter.h"

namespace {

using CSVDetectionTest = CSVTest;

TCSVConfig Detect(const QStringList& lines) {
  TCSVConfig c;
  DetectCSVConfig(lines, TDateHelper::GetCurrentDateFormat(), c);
  return c;
}

TEST_F(CSVDetectionTest, SimpleHeaderFile) {
  const TCSVConfig c = Detect({"Date,Description,Amount", "01/15/2019,Coffee,-3.50"});
  EXPECT_EQ(c.CFieldSeparator, u',');
  EXPECT_EQ(c.StartLine, 1);
  EXPECT_TRUE(c.CHasHeader);
  EXPECT_EQ(c.DateField, "Date");
  EXPECT_EQ(c.MemoField, "Description");
  EXPECT_EQ(c.AmountField, "Amount");
  EXPECT_TRUE(c.ReadyWithoutReview);
}

TEST_F(CSVDetectionTest, SemicolonFileWithDebitAndCredit) {
  const TCSVConfig c = Detect({"Date;Debit;Credit;Balance", "01/15/2019;3,50;;100,00"});
  EXPECT_EQ(c.CFieldSeparator, u';');
  EXPECT_EQ(c.AmountOutField, "Debit");
  EXPECT_EQ(c.AmountInField, "Credit");
  EXPECT_EQ(c.BalanceField, "Balance");
  EXPECT_EQ(c.AmountField, "");
}

struct TitleCase {
  const char* name;
  QString header;
  const char* amount;
  const char* amountOut;
  const char* marker;
};

TEST_F(CSVDetectionTest, TitlesTakeTheirRoles) {
  const TitleCase cases[] = {
      {"lone debit is the amount", "Date,Description,Debit", "Debit", "", ""},
      {"payment method is no debit", "Date,Payment Method,Amount", "Amount", "", ""},
      {"transaction type is the marker", "Date,Transaction Type,Amount", "Amount", "", "Transaction Type"},
      {"tax type is no marker", "Date,Tax Type,Amount", "Amount", "", ""},
      {"a sign column is the marker", "Date,Description,Amount,Sign", "Amount", "", "Sign"},
      {"a German sign column", "Date,Vorzeichen,Amount", "Amount", "", "Vorzeichen"},
      {"a Russian sign column", "Date,Amount,Знак", "Amount", "", "Знак"},
      {"a sign inside a title is no marker", "Date,Designation,Amount", "Amount", "", ""},
  };
  for (const TitleCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    TCSVConfig c;
    ResetCSVConfig(c);
    MatchColumnsByHeader({tc.header, "01/15/2019,x,1.00"}, c);
    EXPECT_EQ(c.AmountField, tc.amount);
    EXPECT_EQ(c.AmountOutField, tc.amountOut);
    EXPECT_EQ(c.ColumnTypeField, tc.marker);
    EXPECT_EQ(c.DateField, "Date");
  }
}

TEST_F(CSVDetectionTest, TransactionInATitleIsNoInvestmentAction) {
  TCSVConfig c;
  ResetCSVConfig(c);
  MatchColumnsByHeader({"Date,Transaction Time,Card Used For Transaction,Action,Amount", "x"}, c);
  EXPECT_EQ(c.InvestmentActionField, "Action");
}

TEST_F(CSVDetectionTest, SplitsAndGrossFee) {
  TCSVConfig c;
  ResetCSVConfig(c);
  MatchColumnsByHeader({"Date,Amount,Split1,SplitCategory1,Split2", "x"}, c);
  EXPECT_EQ(c.SplitCount, 2);
  EXPECT_EQ(c.SplitFields, (QStringList{"Split1", "Split2"}));
  EXPECT_EQ(c.SplitCategoryFields, (QStringList{"SplitCategory1", ""}));

  ResetCSVConfig(c);
  MatchColumnsByHeader({"Date,Name,Gross,Fee,Net", "x"}, c);
  EXPECT_EQ(c.SplitCount, 2);
  EXPECT_EQ(c.SplitFields, (QStringList{"Gross", "Fee"}));
  EXPECT_EQ(c.AmountField, "Net");
}

struct DateColumnCase {
  const char* name;
  QStringList lines;
  const char* dateField;
};

// Of two date columns the one whose values are dates is the date column.
TEST_F(CSVDetectionTest, DateColumnIsTheOneHoldingDates) {
  const DateColumnCase cases[] = {
      {"value date empty",
       {"Booking Date,Value Date,Description,Amount", "01/15/2019,,Coffee,-3.50"},
       "Booking Date"},
      {"booking date empty",
       {"Booking Date,Value Date,Description,Amount", ",01/15/2019,Coffee,-3.50"},
       "Value Date"},
      // The booking date is the posted date; the value date only counts interest.
      {"both filled",
       {"Booking Date,Value Date,Description,Amount", "01/15/2019,01/16/2019,Coffee,-3.50"},
       "Booking Date"},
      {"first rows empty",
       {"Value Date,Posting Date,Amount", ",,-1.00", ",01/15/2019,-3.50"},
       "Posting Date"},
      {"no column holds dates", {"Date,Description,Amount", ",Coffee,-3.50"}, "Date"},
      {"a title starting like a date title holds none",
       {"Description,Created,Amount,Transfer", "Coffee,2021-02-03 13:12,-3.50,", "Tea,2021-02-04 06:53,-2.00,"},
       "Created"},
      {"its values are codes, not dates",
       {"Trans Code,Description,Posted On,Amount", "POS,Coffee,01/15/2019,-3.50", "ATM,Cash,01/16/2019,-20.00"},
       "Posted On"},
      {"an untitled column of amounts is no date column",
       {"Trans,Description,Amount", ",Coffee,12.05", ",Tea,3.50"},
       "Trans"},
  };
  for (const DateColumnCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    TCSVConfig c;
    ResetCSVConfig(c);
    c.StartLine = 1;
    c.CHasHeader = true;
    c.CFieldSeparator = u',';
    c.CDateFormat = QStringLiteral("m/d/y");
    MatchColumnsByHeader(tc.lines, c);
    EXPECT_EQ(c.DateField, tc.dateField);
  }
}

TEST_F(CSVDetectionTest, MatchingKeepsOnlyTheLayout) {
  TCSVConfig c;
  ResetCSVConfig(c);
  c.EntryField = QStringLiteral("Entry");
  c.CheckField = QStringLiteral("Old");
  c.StartLine = 2;
  c.CFieldSeparator = u';';
  MatchColumnsByHeader({}, c);
  EXPECT_EQ(c.EntryField, "");
  EXPECT_EQ(c.CheckField, "");
  EXPECT_EQ(c.StartLine, 2);
  EXPECT_EQ(c.CFieldSeparator, u';');
}

struct HeaderLineCase {
  const char* name;
  QStringList lines;
  int headerLine;
};

TEST_F(CSVDetectionTest, FindsTheHeaderLine) {
  const HeaderLineCase cases[] = {
      {"title line before the data",
       {"12345678,01/31/2019,Statement", "01/02/2019,Coffee,-3.50", "01/03/2019,Tea,-2.00"},
       1},
      {"header below a preamble",
       {"Account statement", "Account: 1234", "Date,Description,Debit,Credit", "01/02/2019,Coffee,3.50,"},
       2},
      {"opening balance line skipped",
       {"Opening balance Date Amount Description", "Date,Description,Amount"},
       1},
      {"no header", {"01/02/2019,Coffee,-3.50", "01/03/2019,Tea,-2.00"}, 0},
      {"no lines", {}, 0},
  };
  for (const HeaderLineCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    EXPECT_EQ(FindHeaderLine(tc.lines, u','), tc.headerLine);
  }
}

// A header of two lines under a merged group title takes the lower titles in their columns;
// a lower line of values or of other texts, or one that no group title spills over, leaves
// the lines as they are.
TEST_F(CSVDetectionTest, GroupTitlesOverTwoLinesJoin) {
  struct GroupCase {
    const char* name;
    QStringList lines;
    QStringList joined;  // empty where nothing joins
  };
  const QString row = QStringLiteral("01/15/2019,Shop,12.50,");
  const GroupCase cases[] = {
      {"a money group", {"Date,Description,Amount,", ",,Debit,Credit", row},
       {"Date,Description,Debit,Credit", "", row}},
      {"below a title line", {"Example Bank", "Date,Text,Betrag,,Saldo", ",,Soll,Haben,", row},
       {"Example Bank", "Date,Text,Soll,Haben,Saldo", "", row}},
      {"a lower line of values", {"Date,Description,Amount,", "01/14/2019,Pay,,20.00", row}, {}},
      {"a lower line of other texts", {"Date,Description,Amount,", ",,Shop,Coffee", row}, {}},
      {"lower titles under titles only", {"Date,Description,Debit,Credit", ",,Debit,Credit", row}, {}},
      {"a lower title left of every upper one", {",Date,Description,Amount", "Debit,,,", row}, {}},
  };
  for (const GroupCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    QStringList lines = tc.lines;
    EXPECT_EQ(JoinGroupedTitles(lines, u','), !tc.joined.isEmpty());
    EXPECT_EQ(lines, tc.joined.isEmpty() ? tc.lines : tc.joined);
  }
  QStringList lines{"Date,Description,Amount,", ",,Debit,Credit", "01/15/2019,Shop,12.50,", "01/16/2019,Pay,,20.00"};
  JoinGroupedTitles(lines, u',');
  const TCSVConfig c = Detect(lines);
  EXPECT_EQ(c.AmountOutField, "Debit");
  EXPECT_EQ(c.AmountInField, "Credit");
}

TEST_F(CSVDetectionTest, TitleLineGivesDataStartWithoutHeader) {
  const TCSVConfig c =
      Detect({"12345678,01/31/2019,Statement", "01/02/2019,Coffee,-3.50", "01/03/2019,Tea,-2.00"});
  EXPECT_EQ(c.StartLine, 2);
  EXPECT_FALSE(c.CHasHeader);
}

TEST_F(CSVDetectionTest, NoBodyFlagSkipsTheHeaderSearch) {
  SetNoBodyDetection(true);
  const QStringList lines{"Date,Description,Amount", "01/15/2019,Coffee,-3.50"};
  EXPECT_EQ(FindHeaderLine(lines, u','), 0);
  const TCSVConfig c = Detect(lines);
  EXPECT_EQ(c.StartLine, 0);
  EXPECT_FALSE(c.CHasHeader);
}

struct IsHeaderCase {
  const char* name;
  QString line;
  bool header;
};

TEST_F(CSVDetectionTest, HeaderLineTest) {
  const IsHeaderCase cases[] = {
      {"titles", "Date,Description,Amount", true},
      {"a number", "Date,12,Amount", false},
      {"bracketed amount", "Date,(12.00),x", false},
      {"negative", "x,-3", false},
      {"single digit", "x,7", false},
      {"separators only", ",,,", false},
      {"digit inside words", "Field 2,Amount", true},
  };
  for (const IsHeaderCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    EXPECT_EQ(IsHeaderLine({tc.line}, u',', 1), tc.header);
  }
  EXPECT_FALSE(IsHeaderLine({"Date"}, u',', 2));
}

TEST_F(CSVDetectionTest, HeaderlessColumnsByContent) {
  const QStringList lines{"01/02/2019,Coffee shop,-3.50", "01/03/2019,Tea room,-2.00",
                          "01/04/2019,Book,12.25"};
  TCSVConfig c;
  ResetCSVConfig(c);
  c.CHasHeader = false;
  EXPECT_FALSE(DetectColumnsByContent(lines, c));
  EXPECT_EQ(c.DateField, "Field1");
  EXPECT_EQ(c.AmountField, "Field3");
  EXPECT_EQ(c.MemoField, "Field2");
  const TCSVConfig d = Detect(lines);
  EXPECT_FALSE(d.CHasHeader);
  EXPECT_FALSE(d.ReadyWithoutReview);
  EXPECT_EQ(d.AmountField, "Field3");
}

TEST_F(CSVDetectionTest, ContentFindsTwoAmountColumnsAndAMarker) {
  const QStringList lines{"01/02/2019,Coffee,3.50,,DR", "01/03/2019,Salary,,100.00,CR"};
  TCSVConfig c;
  ResetCSVConfig(c);
  c.CHasHeader = false;
  DetectColumnsByContent(lines, c);
  EXPECT_EQ(c.AmountOutField, "Field3");
  EXPECT_EQ(c.AmountInField, "Field4");
  EXPECT_EQ(c.ColumnTypeField, "Field5");
}

// Beside a debit and a credit column, a third money column is the balance where it runs
// with them on every line; one that does not stays no balance.
TEST_F(CSVDetectionTest, ContentFindsTheBalanceBesideDebitAndCredit) {
  const struct {
    const char* name;
    QStringList lines;
    const char* balance;
  } cases[] = {
      {"balance after each row",
       {"01/15/2024,Shop,12.50,,987.50", "01/19/2024,Payroll,,2345.67,3333.17", "01/31/2024,Water,1234.50,,2098.67"},
       "Field5"},
      {"numbers that do not run",
       {"01/15/2024,Shop,12.50,,4.00", "01/19/2024,Payroll,,2345.67,9.00", "01/31/2024,Water,1234.50,,3.00"},
       ""},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    TCSVConfig c;
    ResetCSVConfig(c);
    c.CHasHeader = false;
    DetectColumnsByContent(tc.lines, c);
    EXPECT_EQ(c.AmountOutField, "Field3");
    EXPECT_EQ(c.AmountInField, "Field4");
    EXPECT_EQ(c.BalanceField, tc.balance);
  }
}

// A kind column that names the side of every row in the words of a language is the marker
// column; one that names a side on some rows only (a refund's "Accredito") is not.
TEST_F(CSVDetectionTest, ContentFindsKindColumnsOfSideWords) {
  const struct {
    const char* name;
    QStringList lines;
    const char* marker;
  } cases[] = {
      {"Polish", {"15.01.2024;Shop;Obciążenie;12,50", "19.01.2024;Payroll;Uznanie;2345,67"}, "Field3"},
      {"Russian", {"15.01.2024;Shop;Списание;12,50", "19.01.2024;Payroll;Зачисление;2345,67"}, "Field3"},
      {"Italian", {"15.01.2024;Shop;Addebito;12,50", "19.01.2024;Payroll;Accredito;2345,67"}, "Field3"},
      {"one side on some rows", {"15.01.2024;Shop;;-12,50", "19.01.2024;Refund;Accredito;27,90"}, ""},
      {"one side only", {"15.01.2024;Shop;Uznanie;12,50", "19.01.2024;Payroll;Uznanie;2345,67"}, ""},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    TCSVConfig c;
    ResetCSVConfig(c);
    c.CHasHeader = false;
    c.CFieldSeparator = u';';
    DetectColumnsByContent(tc.lines, c);
    EXPECT_EQ(c.ColumnTypeField, tc.marker);
  }
}

// A column of small record codes ("10" opening, "20" entry) beside amounts with decimals is
// never the amount, also where it comes first.
TEST_F(CSVDetectionTest, RecordCodesAreNoAmounts) {
  const QStringList lines{"LT01,10,01/01/2019,Opening,1000.00", "LT01,20,01/03/2019,Shop,-25.50",
                          "LT01,20,01/05/2019,Salary,1500.00", "LT01,86,01/31/2019,Closing,2474.50"};
  TCSVConfig c;
  ResetCSVConfig(c);
  c.CHasHeader = false;
  DetectColumnsByContent(lines, c);
  EXPECT_EQ(c.AmountField, "Field5");
  // Without amounts with decimals, whole numbers stay amount candidates.
  TCSVConfig whole;
  ResetCSVConfig(whole);
  whole.CHasHeader = false;
  DetectColumnsByContent({"01/03/2019,Shop,25", "01/05/2019,Salary,15"}, whole);
  EXPECT_EQ(whole.AmountField, "Field3");
}

struct PayeeCase {
  const char* name;
  QStringList lines;
  const char* payee;
  const char* memo;
};

// The payee and the description are the texts of each transaction, not of the account.
TEST_F(CSVDetectionTest, AccountTextsAreNoPayee) {
  const PayeeCase cases[] = {
      {"an account name column gives way to the description",
       {"Account Name,Date,Description,Amount", "Checking,01/02/2019,Shop,-1.00", "Checking,01/03/2019,Cafe,-2.00",
        "Checking,01/04/2019,Pay,3.00"},
       "",
       "Description"},
      {"a payee repeated on every line gives way to the description",
       {"Date,Name,Description,Amount", "01/02/2019,My Card,Shop,-1.00", "01/03/2019,My Card,Cafe,-2.00",
        "01/04/2019,My Card,Pay,3.00"},
       "",
       "Description"},
      {"a repeated description gives way to another description",
       {"Date,Libellé compte,Libellé opération,Amount", "01/02/2019,Compte personnel,Shop,-1.00",
        "01/03/2019,Compte personnel,Cafe,-2.00", "01/04/2019,Compte personnel,Pay,3.00"},
       "",
       "Libellé opération"},
      {"a payee that varies stays",
       {"Date,Name,Description,Amount", "01/02/2019,Shop,Card,-1.00", "01/03/2019,Cafe,Card,-2.00",
        "01/04/2019,Shop,Card,3.00"},
       "Name",
       "Description"},
      {"two lines that repeat are no proof",
       {"Date,Name,Description,Amount", "01/02/2019,Shop,Card,-1.00", "01/03/2019,Shop,Card,-2.00"},
       "Name",
       "Description"},
  };
  for (const PayeeCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    const TCSVConfig c = Detect(tc.lines);
    EXPECT_EQ(c.NameField, QString::fromUtf8(tc.payee));
    EXPECT_EQ(c.MemoField, QString::fromUtf8(tc.memo));
  }
}

// A column titled as check numbers keeps its role only while its values can be check numbers:
// a counterparty's IBAN or a masked card number is an account, whatever the title says.
TEST_F(CSVDetectionTest, AccountNumbersAreNoCheckNumbers) {
  struct CheckCase {
    const char* name;
    QStringList lines;
    const char* check;
  };
  const CheckCase cases[] = {
      {"IBANs under Number",
       {"Date;Amount;Name;Number", "2/20/19;100,00;Jane Doe;DE21290466325050683191",
        "2/8/19;-63,89;Shell;DE33 6746 4354 8447 2464 70"},
       ""},
      {"masked cards under Nummer",
       {"Datum;Betrag;Empfänger;Nummer", "20.02.2019;-10,00;Shop;4111********1111",
        "21.02.2019;-12,00;Cafe;4111********1111"},
       ""},
      {"check numbers stay", {"Date,Amount,Payee,Check Number", "01/02/2019,-1.00,Shop,1042", "01/03/2019,-2.00,Cafe,"},
       "Check Number"},
      {"one IBAN among check numbers is no account column",
       {"Date,Amount,Payee,Number", "01/02/2019,-1.00,Shop,1042", "01/03/2019,-2.00,Cafe,DE21290466325050683191"},
       "Number"},
  };
  for (const CheckCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    const TCSVConfig c = Detect(tc.lines);
    EXPECT_EQ(c.CheckField, QString::fromUtf8(tc.check));
    EXPECT_FALSE(c.AmountField.isEmpty());
  }
}

TEST_F(CSVDetectionTest, EmptyInputGivesTheResetProfile) {
  const TCSVConfig c = Detect({});
  EXPECT_FALSE(c.ReadyWithoutReview);
  EXPECT_EQ(c.DateField, "");
  EXPECT_EQ(c.StartLine, 1);
}

}  // namespace

namespace {

// A column naming the statement's own account on every row, by a whole title of its own,
// becomes the account column: by number (digits, groups, an IBAN) or by name. The other
// party's account, a title that only holds an account word, a column with an empty or
// non-number value under a number title, or two such columns, give none.
TEST_F(CSVDetectionTest, OwnAccountColumnsByWholeTitlesOverEveryRow) {
  const struct {
    const char* header;
    const char* row1;
    const char* row2;
    const char* id;
    const char* name;
  } cases[] = {
      {"Konto;Buchungstag;Text;Betrag", "0532013000;15.01.2024;A;-1,00", "0532013018;16.01.2024;B;2,00",
       "Konto", ""},
      {"Date;Description;Amount;Account Number", "01/15/2024;A;-1.00;000123456789",
       "01/16/2024;B;2.00;000123456789", "Account Number", ""},
      {"Cuenta;Fecha;Concepto;Importe", "0049 1500 05;15/01/2024;A;-1,00", "0049 1500 13;16/01/2024;B;2,00",
       "Cuenta", ""},
      {"Rachunek;Data;Opis;Kwota", "PL61 1090 1014 0000 0712 1981 2874;2024-01-15;A;-1,00",
       "PL61 1090 1014 0000 0712 1981 2874;2024-01-16;B;2,00", "Rachunek", ""},
      // An IBAN whose national part holds letters.
      {"Conto;Data;Descrizione;Importo", "IT60X0542811101000000123456;15/01/2024;A;-1,00",
       "IT02L1234512345123456789012;16/01/2024;B;2,00", "Conto", ""},
      {"Счёт;Дата;Описание;Сумма", "40817810099910004312;15.01.2024;A;-1,00",
       "40817810099910004325;16.01.2024;B;2,00", "Счёт", ""},
      {"Date;Description;Amount;Account Name", "01/15/2024;A;-1.00;Checking", "01/16/2024;B;2.00;Savings", "",
       "Account Name"},
      // The other party's account, and titles that are no whole account title.
      {"Buchungstag;Text;Betrag;Gegenkonto", "15.01.2024;A;-1,00;0532013000", "16.01.2024;B;2,00;0532013018",
       "", ""},
      {"Buchungstag;Text;Betrag;Kontonummer/IBAN", "15.01.2024;A;-1,00;DE89370400440532013000",
       "16.01.2024;B;2,00;DE89370400440532013000", "", ""},
      // Under a number title, a value that is no number, or none, on some row.
      {"Date;Description;Amount;Account", "01/15/2024;A;-1.00;Office supplies", "01/16/2024;B;2.00;Rent", "", ""},
      {"Konto;Buchungstag;Text;Betrag", "0532013000;15.01.2024;A;-1,00", ";16.01.2024;B;2,00", "", ""},
      // Two number columns: which is the statement's cannot be told.
      {"Konto;Buchungstag;Text;Betrag;Kontonummer", "0532013000;15.01.2024;A;-1,00;0532013018",
       "0532013000;16.01.2024;B;2,00;0532013018", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    const TCSVConfig config =
        Detect({QString::fromUtf8(c.header), QString::fromUtf8(c.row1), QString::fromUtf8(c.row2)});
    EXPECT_EQ(config.AccountIDField, QString::fromUtf8(c.id));
    EXPECT_EQ(config.AccountField, QString::fromUtf8(c.name));
    EXPECT_EQ(config.AccountColumnsFound, *c.id != 0 || *c.name != 0);
  }
}

}  // namespace
