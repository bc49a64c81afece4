#include "statement/csv/csvparser.h"

#include "tests/statement/csv/csvtestsupport.h"
#include "tests/support/qstringprinter.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

class CSVParserTest : public CSVTest {
 protected:
  // A profile with a header on line 1 and the given columns.
  TCSVConfig Profile(std::initializer_list<std::pair<QString TCSVConfig::*, const char*>> columns) {
    TCSVConfig c;
    ResetCSVConfig(c);
    for (const auto& [field, name] : columns) c.*field = QString::fromUtf8(name);
    return c;
  }
  std::vector<TParsedTransaction*> Parse(QStringList lines, const TCSVConfig& c) {
    std::vector<TParsedTransaction*> list;
    ParseCSVLines(lines, c, nullptr, &list, {}, {}, QString());
    return list;
  }
};

struct MarkerCase {
  const char* marker;
  double amount;
  int transactionType;
};

TEST_F(CSVParserTest, MarkerColumnSignsTheAmount) {
  const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"},
                                {&TCSVConfig::AmountField, "Amount"},
                                {&TCSVConfig::ColumnTypeField, "Type"}});
  const MarkerCase cases[] = {
      {"DR", -12.5, 1},    {"CR", 12.5, 2},  {"475", -12.5, 1}, {"Debit", -12.5, 1},
      {"debit", -12.5, 1}, {"399", 12.5, 0}, {"C", 12.5, 2},    {"xfer", 12.5, 0},
      {"-", 12.5, 0},      {"+", 12.5, 0},
  };
  for (const MarkerCase& tc : cases) {
    SCOPED_TRACE(tc.marker);
    TParsedAccount::FreeAccounts();
    const auto list = Parse(
        {"Date,Amount,Type", QStringLiteral("01/15/2019,12.50,%1").arg(tc.marker), "01/16/2019,-1.00,DR"}, c);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_DOUBLE_EQ(list[0]->Amount(), tc.amount);
    EXPECT_EQ(list[0]->TransactionType(), tc.transactionType);
    EXPECT_EQ(list[0]->TransType(), tc.marker);
  }
}

// A column titled as a sign signs the amount with its "-" and "+"; its other values are
// markers as in any marker column.
TEST_F(CSVParserTest, SignColumnSignsTheAmount) {
  const MarkerCase cases[] = {{"-", -12.5, 1}, {"+", 12.5, 2}, {" - ", -12.5, 1}, {"DR", -12.5, 1}, {"x", 12.5, 0}};
  for (const char* title : {"Sign", "Vorzeichen", "Znak"}) {
    const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"},
                                  {&TCSVConfig::AmountField, "Amount"},
                                  {&TCSVConfig::ColumnTypeField, title}});
    for (const MarkerCase& tc : cases) {
      SCOPED_TRACE(std::string(title) + " " + tc.marker);
      TParsedAccount::FreeAccounts();
      const auto list =
          Parse({QStringLiteral("Date,Amount,") + QString::fromUtf8(title),
                 QStringLiteral("01/15/2019,12.50,%1").arg(tc.marker), "01/16/2019,-1.00,-"},
                c);
      ASSERT_EQ(list.size(), 2u);
      EXPECT_DOUBLE_EQ(list[0]->Amount(), tc.amount);
      EXPECT_EQ(list[0]->TransactionType(), tc.transactionType);
      EXPECT_DOUBLE_EQ(list[1]->Amount(), -1.0);
    }
  }
}

struct InOutCase {
  const char* name;
  const char* line;
  double in;
  double out;
};

TEST_F(CSVParserTest, InAndOutColumns) {
  const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"},
                                {&TCSVConfig::AmountInField, "In"},
                                {&TCSVConfig::AmountOutField, "Out"}});
  const InOutCase cases[] = {
      {"out only", "01/15/2019,,12.50", 0, 12.5},
      {"negative in", "01/15/2019,-12.50,", 12.5, 0},
      {"both, out wins", "01/15/2019,3.00,12.50", 0, 12.5},
      {"out zero keeps in", "01/15/2019,3.00,0.00", 3, 0},
  };
  for (const InOutCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    const auto list = Parse({"Date,In,Out", tc.line}, c);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_DOUBLE_EQ(list[0]->AmountIn(), tc.in);
    EXPECT_DOUBLE_EQ(list[0]->AmountOut(), tc.out);
  }
}

TEST_F(CSVParserTest, OneColumnForInAndOutWithMarker) {
  const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"},
                                {&TCSVConfig::AmountInField, "Value"},
                                {&TCSVConfig::AmountOutField, "Value"},
                                {&TCSVConfig::ColumnTypeField, "DC"}});
  const auto list = Parse({"Date,Value,DC", "01/15/2019,12.50,D", "01/15/2019,-2.00,C"}, c);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_DOUBLE_EQ(list[0]->Amount(), -12.5);
  EXPECT_DOUBLE_EQ(list[1]->Amount(), -2.0);
}

TEST_F(CSVParserTest, MemoContinuationColumns) {
  TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"},
                          {&TCSVConfig::AmountField, "Amount"},
                          {&TCSVConfig::MemoField, "Description1"}});
  auto list =
      Parse({"Date,Amount,Description1,Description2,Description3", "01/15/2019,1.00,Card,Coffee,Shop"}, c);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->Memo(), "Card Coffee Shop");
  EXPECT_EQ(list[0]->RawMemo(), "Card Coffee Shop");

  c.CHasHeader = false;
  c.DateField = QStringLiteral("Field1");
  c.AmountField = QStringLiteral("Field2");
  c.MemoField = QStringLiteral("Field1");
  list = Parse({"01/15/2019,1.00,x", "01/16/2019,2.00,y"}, c);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->Memo(), "01/15/2019");
}

struct CheckCase {
  const char* name;
  const char* check;
  const char* memo;
  const char* expected;
};

TEST_F(CSVParserTest, CheckNumbers) {
  const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"},
                                {&TCSVConfig::AmountField, "Amount"},
                                {&TCSVConfig::CheckField, "Check"},
                                {&TCSVConfig::MemoField, "Memo"}});
  const CheckCase cases[] = {
      {"plain number", "1234", "x", "1234"},
      {"marker is no check", "DR", "x", ""},
      {"marker, memo has one", "DR", "CHECK 1234", "1234"},
      {"zero ignored", "0", "CHK 77", "77"},
      {"quotes removed", "'55'", "x", "55"},
      {"number one is a check", "1", "x", "1"},
  };
  for (const CheckCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    const auto list =
        Parse({"Date,Amount,Check,Memo", QStringLiteral("01/15/2019,-1.00,%1,%2").arg(tc.check, tc.memo)}, c);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->CheckNum(), tc.expected);
  }
}

// The check word is found in a memo wherever it stands, in either case and spelling; a memo
// without one gives no check number.
TEST_F(CSVParserTest, CheckWordFoundAnywhereInTheMemo) {
  const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"},
                                {&TCSVConfig::AmountField, "Amount"},
                                {&TCSVConfig::MemoField, "Memo"}});
  for (const char* word : {"CHECK", "cheque", "Chq", "CHK"}) {
    for (int before = 0; before < 20; ++before) {
      const QString filler(before, QChar(u'x'));
      const QString memo = (before > 0 ? filler + u' ' : QString()) + QString::fromLatin1(word) + " 4321";
      SCOPED_TRACE(memo.toStdString());
      const auto list = Parse({"Date,Amount,Memo", "01/15/2019,-1.00," + memo}, c);
      ASSERT_EQ(list.size(), 1u);
      EXPECT_EQ(list[0]->CheckNum(), "4321");
      const auto none = Parse({"Date,Amount,Memo", "01/15/2019,-1.00," + filler + " CH 4321"}, c);
      ASSERT_EQ(none.size(), 1u);
      EXPECT_EQ(none[0]->CheckNum(), "");
    }
  }
}

TEST_F(CSVParserTest, CheckNumberFromMemoWithoutCheckColumn) {
  const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"},
                                {&TCSVConfig::AmountField, "Amount"},
                                {&TCSVConfig::MemoField, "Memo"}});
  const auto list = Parse({"Date,Amount,Memo", "01/15/2019,-1.00,CHECK 1234"}, c);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->CheckNum(), "1234");
}

struct BalanceCase {
  const char* name;
  const char* line;
  std::size_t kept;
};

TEST_F(CSVParserTest, BalanceAndTotalLines) {
  const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"},
                                {&TCSVConfig::MemoField, "Description"},
                                {&TCSVConfig::AmountField, "Amount"}});
  const BalanceCase cases[] = {
      {"opening balance without date and amount", ",Opening balance,", 0},
      {"closing balance without date", ",Closing balance,5000.00", 0},
      {"closing balance in the date column", "Closing balance,,5000.00", 0},
      {"balance with a date and no amount", "01/31/2019,New balance,0.00", 0},
      // A line that is only a balance, turnover or total states the statement's figures,
      // dated and with an amount or not.
      {"opening balance with date and amount", "01/01/2019,Opening balance,100.00", 0},
      {"opening balance with its date in the text", "01/01/2019,Opening balance 01/01/2019,100.00", 0},
      {"closing balance, Lithuanian", "01/31/2019,Likutis pabaigai,2462.16", 0},
      {"turnover, Lithuanian", "01/31/2019,Apyvarta,-37.84", 0},
      {"turnover, Polish", "01/31/2019,Obroty,-37.84", 0},
      {"total alone", "01/31/2019,Total:,500.00", 0},
      {"a payee named Total stays", "01/02/2019,TOTAL 1234 PARIS,-40.00", 1},
      {"a transfer of an opening balance stays", "01/02/2019,Opening balance transfer from savings,100.00", 1},
      {"a turnover fee stays", "01/02/2019,Turnover fee,-2.00", 1},
      {"ordinary line", "01/02/2019,Coffee,-3.50", 1},
      // An undated line whose text begins with a total word as a word of its own.
      {"undated total of one side, German", ",Summe Soll,-1247.00", 0},
      {"undated total, Russian", ",Итого за период,1098.67", 0},
      {"an undated word that only begins like a total is no total", ",Totalenergies,-40.00", 1},
  };
  for (const BalanceCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    const auto list = Parse({"Date,Description,Amount", tc.line}, c);
    EXPECT_EQ(list.size(), tc.kept);
  }
}

TEST_F(CSVParserTest, TotalAloneInThePayeeColumnOfAnUndatedLine) {
  const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Fecha"},
                                {&TCSVConfig::NameField, "Concepto"},
                                {&TCSVConfig::AmountField, "Importe"}});
  const auto list = Parse({"Fecha,Concepto,Importe", "01/02/2019,TOTAL,-40.00", ",Total,1098.67"}, c);
  ASSERT_EQ(list.size(), 1u);  // the dated one is a payee of that name
  EXPECT_EQ(list[0]->RawName(), QStringLiteral("TOTAL"));
}

struct SignCase {
  const char* name;
  QStringList lines;
  std::vector<double> amounts;
};

// An unsigned amount column takes its signs from what the file says of it: credits marked
// "CR" after the number beside plain debits, the Soll or Haben letter after every number, or
// a running balance that moves by each amount
// from the opening balance the file states.
TEST_F(CSVParserTest, TheFileSaysWhichWayUnsignedAmountsGo) {
  const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"},
                                {&TCSVConfig::MemoField, "Description"},
                                {&TCSVConfig::AmountField, "Amount"},
                                {&TCSVConfig::BalanceField, "Balance"}});
  const QString head = QStringLiteral("Date,Description,Amount,Balance");
  const SignCase cases[] = {
      {"credits marked CR, plain debits", {head, "01/02/2019,Shop,12.50,", "01/03/2019,Refund,20.00CR,"}, {-12.5, 20}},
      {"CR with a blank", {head, "01/02/2019,Shop,12.50,", "01/03/2019,Refund,20.00 Cr,"}, {-12.5, 20}},
      {"CR beside a minus keeps the signs", {head, "01/02/2019,Shop,12.50,", "01/03/2019,Refund,20.00CR,",
                                             "01/04/2019,Fee,-3.00,"}, {12.5, 20, -3}},
      {"opening balance, oldest first", {head, ",Opening balance,,100.00", "01/02/2019,Shop,12.50,87.50",
                                         "01/03/2019,Pay,20.00,107.50"}, {-12.5, 20}},
      {"opening balance, newest first", {head, "01/03/2019,Pay,20.00,107.50", "01/02/2019,Shop,12.50,87.50",
                                         ",Saldo iniziale,,100.00"}, {20, -12.5}},
      {"no opening balance: the first row could go either way", {head, "01/02/2019,Shop,12.50,87.50",
                                                                  "01/03/2019,Pay,20.00,107.50"}, {12.5, 20}},
      {"balances that add up as written", {head, ",Opening balance,,100.00", "01/02/2019,Pay,10.00,110.00",
                                           "01/03/2019,Pay,5.00,115.00"}, {10, 5}},
      {"balances that move by other sums", {head, ",Opening balance,,100.00", "01/02/2019,Shop,12.50,80.00",
                                            "01/03/2019,Pay,20.00,107.50"}, {12.5, 20}},
      {"Soll and Haben letters on every amount", {head, "01/02/2019,Shop,12.50 S,", "01/03/2019,Pay,20.00 H,",
                                                  "01/04/2019,Fee,3.00S,"}, {-12.5, 20, -3}},
      {"Haben letters only", {head, "01/02/2019,Pay,12.50 H,", "01/03/2019,Pay,20.00 H,"}, {12.5, 20}},
      {"an amount without its letter keeps them all", {head, "01/02/2019,Shop,12.50 S,", "01/03/2019,Pay,20.00,"},
       {12.5, 20}},
      {"a letter beside a minus keeps the signs", {head, "01/02/2019,Shop,12.50 S,", "01/03/2019,Fee,-3.00 S,"},
       {12.5, -3}},
  };
  for (const SignCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    TParsedAccount::FreeAccounts();
    const auto list = Parse(tc.lines, c);
    ASSERT_EQ(list.size(), tc.amounts.size());
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_DOUBLE_EQ(list[i]->Amount(), tc.amounts[i]) << i;
  }
}

// Dates written without a year take the year of the period an account line above the table
// states, for that file only.
TEST_F(CSVParserTest, ThePeriodAboveTheTableGivesTheYear) {
  TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"},
                          {&TCSVConfig::MemoField, "Description"},
                          {&TCSVConfig::AmountField, "Amount"}});
  c.StartLine = 2;
  const int before = DefaultYear;
  auto list = Parse({"Statement period: 01/01/2017 to 01/31/2017", "Date,Description,Amount", "01/15,Shop,-1.00"}, c);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(YearOf(list[0]->Date()), 2017);
  EXPECT_EQ(DefaultYear, before);
  // The period in a field of its own, dotted.
  c.CFieldSeparator = u';';
  list = Parse({"Zeitraum;01.01.2017 - 31.01.2017", "Date;Description;Amount", "15.01.;Shop;-1,00"}, c);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(YearOf(list[0]->Date()), 2017);
  c.CFieldSeparator = u',';
  // A period across the new year gives each day the year it falls in within the period;
  // a row that writes its own year keeps it.
  list = Parse({"Statement period: 12/15/2016 to 01/14/2017", "Date,Description,Amount", "12/20,Shop,-1.00",
                "01/10,Shop,-2.00", "12/10/2016,Shop,-3.00"},
               c);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(YearOf(list[0]->Date()), 2016);
  EXPECT_EQ(YearOf(list[1]->Date()), 2017);
  EXPECT_EQ(YearOf(list[2]->Date()), 2016);
  EXPECT_EQ(DefaultYear, before);
  // Longer than a year, a period names no one year.
  list = Parse({"Statement period: 12/15/2016 to 01/14/2018", "Date,Description,Amount", "01/10,Shop,-1.00"}, c);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(YearOf(list[0]->Date()), before);
}

TEST_F(CSVParserTest, DroppedLinesLeaveNoAccount) {
  const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"},
                                {&TCSVConfig::AmountField, "Amount"},
                                {&TCSVConfig::AccountField, "Account"}});
  const auto list = Parse({"Date,Amount,Account", "x,,Ghost", "01/02/2019,1.00,Real"}, c);
  ASSERT_EQ(list.size(), 1u);
  ASSERT_EQ(TParsedAccount::Accounts().size(), 1u);
  EXPECT_EQ(TParsedAccount::Accounts()[0]->AccountName(), "Real");
}

struct TotalCase {
  const char* name;
  QStringList lines;
  std::size_t count;
};

TEST_F(CSVParserTest, TotalOnTheLastLine) {
  TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"}, {&TCSVConfig::AmountField, "Amount"}});
  c.StartLine = 2;
  const TotalCase late[] = {
      {"data from index 2: total dropped",
       {"Statement", "Date,Amount", "01/02/2019,1.00", "Total:,100.00"},
       1},
  };
  for (const TotalCase& tc : late) {
    SCOPED_TRACE(tc.name);
    EXPECT_EQ(Parse(tc.lines, c).size(), tc.count);
  }
  c.StartLine = 1;
  c.DateField.clear();  // an undated record: the total line gives one too
  EXPECT_EQ(Parse({"Date,Amount", "01/02/2019,1.00", "Total:,100.00"}, c).size(), 2u);
}

TEST_F(CSVParserTest, CreditOnlyMarkersNegateTheRest) {
  const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"},
                                {&TCSVConfig::AmountField, "Amount"},
                                {&TCSVConfig::ColumnTypeField, "Type"}});
  // A transaction an earlier file appended keeps its sign.
  auto earlier = std::make_unique<TParsedTransaction>();
  earlier->SetAmount(7);
  TParsedAccount* account = TParsedAccount::FindOrCreateAccount(QStringLiteral("Earlier"));
  std::vector<TParsedTransaction*> list{account->AddTransaction(std::move(earlier))};
  QStringList lines{"Date,Amount,Type", "01/02/2019,100.00,C", "01/03/2019,3.50,", "01/04/2019,2.00,"};
  EXPECT_EQ(ParseCSVLines(lines, c, nullptr, &list, {}, {}, QString()), 3);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_DOUBLE_EQ(list[0]->Amount(), 7);
  EXPECT_DOUBLE_EQ(list[1]->Amount(), 100);
  EXPECT_DOUBLE_EQ(list[2]->Amount(), -3.5);
  EXPECT_DOUBLE_EQ(list[3]->Amount(), -2);
  EXPECT_EQ(list[3]->Row(), 4);
}

TEST_F(CSVParserTest, ConfirmedDateOrderRedatesAndFixesThePeriod) {
  const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"}, {&TCSVConfig::AmountField, "Amount"}});
  QStringList lines{"Date,Amount", "01/02/2019,1.00", "15/01/2019,2.00", "03/02/2019,3.00"};
  std::vector<TParsedTransaction*> list;
  ParseCSVLines(lines, c, nullptr, &list, {}, {}, QString());
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), "d/m/y");
  EXPECT_EQ(list[0]->Date(), Day(2019, 2, 1));
  EXPECT_EQ(list[1]->Date(), Day(2019, 1, 15));
  EXPECT_EQ(list[2]->Date(), Day(2019, 2, 3));
  EXPECT_EQ(list[0]->InitiatedDate(), Day(2019, 2, 1));
  TParsedAccount* account = list[0]->Account();
  ASSERT_NE(account, nullptr);
  // Read first as 2 January and 2 March; the period must follow the new reading.
  EXPECT_EQ(account->MinDate(), Day(2019, 1, 15));
  EXPECT_EQ(account->MaxDate(), Day(2019, 2, 3));
}

TEST_F(CSVParserTest, QuoteInsideAFieldKeepsTheAmount) {
  const auto list =
      LoadText(QStringLiteral("Date,Description,Amount\n01/02/2019,5\" PIPE,-12.50\n01/03/2019,Tea,-2.00\n"));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_DOUBLE_EQ(list[0]->Amount(), -12.5);
  EXPECT_EQ(list[0]->Memo(), "5\" PIPE");
}

TEST_F(CSVParserTest, UnclosedQuoteKeepsTheRowsAfterIt) {
  const auto list = LoadText(QStringLiteral(
      "Date,Description,Amount\n01/02/2019,\"Coffee,-3.50\n01/03/2019,Tea,-2.00\n01/04/2019,Cake,-4.00\n"));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_DOUBLE_EQ(list[0]->Amount(), -3.5);
  EXPECT_DOUBLE_EQ(list[1]->Amount(), -2.0);
  EXPECT_DOUBLE_EQ(list[2]->Amount(), -4.0);
}

TEST_F(CSVParserTest, MultiLineQuotedMemo) {
  const auto list = LoadText(QStringLiteral(
      "Date,Description,Amount\n01/02/2019,\"Coffee\nand cake\",-3.50\n01/03/2019,Tea,-2.00\n"));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->Memo(), "Coffee and cake");
  EXPECT_DOUBLE_EQ(list[0]->Amount(), -3.5);
}

TEST_F(CSVParserTest, SplitColumns) {
  TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"},
                          {&TCSVConfig::AmountField, "Amount"},
                          {&TCSVConfig::CategoryField, "Category"}});
  c.SplitCount = 2;
  c.SplitFields = QStringList{QStringLiteral("Food"), QStringLiteral("Drink")};
  c.SplitCategoryFields = QStringList{QString(), QString()};
  auto list = Parse({"Date,Amount,Category,Food,Drink", "01/02/2019,-5.00,,3.00,2.00",
                     "01/03/2019,-5.00,,5.00,0", "01/04/2019,-5.00,Mine,5.00,"},
                    c);
  ASSERT_EQ(list.size(), 3u);
  ASSERT_EQ(list[0]->Splits().size(), 2u);
  EXPECT_DOUBLE_EQ(list[0]->Splits()[0]->Amount(), -3.0);
  EXPECT_EQ(list[0]->Splits()[1]->RawCategory(), "Drink");
  EXPECT_TRUE(list[0]->SplitParent());
  // One split only: folded into the transaction.
  EXPECT_TRUE(list[1]->Splits().empty());
  EXPECT_FALSE(list[1]->SplitParent());
  EXPECT_EQ(list[1]->RawCategory(), "Food");
  EXPECT_EQ(list[2]->RawCategory(), "Mine");
}

TEST_F(CSVParserTest, AccountColumns) {
  const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"},
                                {&TCSVConfig::AmountField, "Amount"},
                                {&TCSVConfig::AccountField, "Account"},
                                {&TCSVConfig::AccountIDField, "Number"},
                                {&TCSVConfig::CurrencyField, "Ccy"}});
  const auto list = Parse({"Date,Amount,Account,Number,Ccy", "01/02/2019,1.00,Visa card,1234,EUR",
                           "01/03/2019,2.00,Visa card,1234,840", "01/04/2019,3.00,,,"},
                          c);
  ASSERT_EQ(list.size(), 3u);
  TParsedAccount* card = list[0]->Account();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card, list[1]->Account());
  EXPECT_EQ(card->AccountLabel(), "Visa card:1234");
  EXPECT_EQ(card->AccountID(), "1234");
  EXPECT_EQ(card->Currency(), "");  // the second line's "840" is a number, not a code
  EXPECT_EQ(list[2]->Account()->AccountLabel(), "Default");
}

TEST_F(CSVParserTest, InvestmentRows) {
  const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"},
                                {&TCSVConfig::AmountField, "Amount"},
                                {&TCSVConfig::MemoField, "Memo"},
                                {&TCSVConfig::ColumnTypeField, "Type"},
                                {&TCSVConfig::QuantityField, "Qty"},
                                {&TCSVConfig::PriceField, "Price"}});
  const auto list = Parse(
      {"Date,Amount,Memo,Type,Qty,Price", "01/02/2019,-100.00,ACME CORP CL A COMMON,Purchase,-10,10.00"}, c);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->SecurityName(), "ACME CORP");
  EXPECT_EQ(list[0]->InvestmentAction(), "BUY");
  EXPECT_DOUBLE_EQ(list[0]->Quantity(), 10);
  EXPECT_DOUBLE_EQ(list[0]->Price(), 10);
}

TEST_F(CSVParserTest, CallbacksAndNoList) {
  const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"}, {&TCSVConfig::AmountField, "Amount"}});
  QStringList lines{"", "Date,Amount", "no separator here", ",", "01/02/2019,1.00", "01/03/2019,2.00"};
  QStringList header;
  std::vector<unsigned> rows;
  int headers = 0;
  const int count = ParseCSVLines(
      lines, c, &header, nullptr, [&](const QStringList& h) { headers += int(h.size()); },
      [&](unsigned row, const QStringList&, const QStringList& fields, const TCSVConfig&,
          const QString& label) {
        EXPECT_EQ(label, "file.csv");
        EXPECT_EQ(fields.size(), 2);
        rows.push_back(row);
        return true;
      },
      QStringLiteral("file.csv"));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(headers, 2);
  EXPECT_EQ(header, (QStringList{"Date", "Amount"}));
  EXPECT_EQ(rows, (std::vector<unsigned>{3, 4}));  // after the leading blank line went
  EXPECT_EQ(lines.size(), 5);
}

// Without a date column no row says when it was booked: a row with an amount or a quantity
// is listed as unreadable and undated, never dated by the day of the conversion; a row of
// neither is no record.
TEST_F(CSVParserTest, WithoutDateColumnRowsAreUnreadable) {
  struct Case {
    const char* name;
    TCSVConfig profile;
    QStringList lines;
    QStringList unreadable;  // of each record, in order
  };
  const Case cases[] = {
      {"amount and memo",
       Profile({{&TCSVConfig::AmountField, "Amount"}, {&TCSVConfig::MemoField, "Memo"}}),
       {"Amount,Memo", "1.00,x", ",note", "-2.50,y"},
       {"date (no date column)", "date (no date column)"}},
      {"debit and credit",
       Profile({{&TCSVConfig::AmountOutField, "Debit"}, {&TCSVConfig::AmountInField, "Credit"}}),
       {"Debit,Credit", "12.50,", ",2345.67"},
       {"date (no date column)", "date (no date column)"}},
      {"a word for the amount says so alone",
       Profile({{&TCSVConfig::AmountField, "Amount"}, {&TCSVConfig::MemoField, "Memo"}}),
       {"Amount,Memo", "--5,x"},
       {"amount \"--5\""}},
      {"quantity only", Profile({{&TCSVConfig::QuantityField, "Qty"}}), {"Qty,Memo", "3,x"},
       {"date (no date column)"}},
      {"nothing to read", Profile({{&TCSVConfig::AmountField, "Amount"}}), {"Amount,Memo", ",x", "abc,y"},
       {}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    const auto list = Parse(tc.lines, tc.profile);
    QStringList unreadable;
    for (const auto& t : list) {
      EXPECT_EQ(t->Date(), 0);
      unreadable.append(t->Unreadable());
    }
    EXPECT_EQ(unreadable, tc.unreadable);
  }
}

TEST_F(CSVParserTest, FieldValues) {
  const QStringList names{"Date", "Amount"};
  const QStringList fields{" 01/02/2019 "};
  QString value = QStringLiteral("stale");
  EXPECT_TRUE(TryGetFieldValue(QStringLiteral("date"), names, fields, value));
  EXPECT_EQ(value, "01/02/2019");
  EXPECT_TRUE(TryGetFieldValue(QStringLiteral("Amount"), names, fields, value));
  EXPECT_EQ(value, "");
  EXPECT_FALSE(TryGetFieldValue(QStringLiteral("Memo"), names, fields, value));
  EXPECT_EQ(GetFieldValue(QStringLiteral("DATE"), names, fields), "01/02/2019");
}

// Without account columns every row of a reading stands in the one account of the empty
// label: the one an earlier reading left, or, once the accounts are freed, a new one that the
// next reading makes for itself and every row after its first.
TEST_F(CSVParserTest, RowsWithoutAccountColumnsShareTheAccountOfTheirReading) {
  const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"}, {&TCSVConfig::AmountField, "Amount"}});
  TParsedAccount::FreeAccounts();
  const auto first = Parse({"Date,Amount", "01/02/2019,1.00", "01/03/2019,2.00", "01/04/2019,3.00"}, c);
  ASSERT_EQ(first.size(), 3u);
  TParsedAccount* account = first[0]->Account();
  ASSERT_NE(account, nullptr);
  for (const TParsedTransaction* t : first) EXPECT_EQ(t->Account(), account);
  const auto again = Parse({"Date,Amount", "02/02/2019,4.00", "02/03/2019,5.00"}, c);
  ASSERT_EQ(again.size(), 2u);
  for (const TParsedTransaction* t : again) EXPECT_EQ(t->Account(), account);
  EXPECT_EQ(account->Transactions().size(), 5u);
  TParsedAccount::FreeAccounts();
  const auto fresh = Parse({"Date,Amount", "03/02/2019,6.00", "03/03/2019,7.00", "03/04/2019,8.00"}, c);
  ASSERT_EQ(fresh.size(), 3u);
  TParsedAccount* made = fresh[0]->Account();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(TParsedAccount::FirstLabelled(made->AccountLabel()), made);
  for (const TParsedTransaction* t : fresh) EXPECT_EQ(t->Account(), made);
  EXPECT_EQ(made->Transactions().size(), 3u);
  EXPECT_DOUBLE_EQ(fresh[2]->Amount(), 8);
}

struct CardSignCase {
  const char* name;
  const char* cardTitle;  // the title of the card number's column
  const char* amounts[3];
  const char* written;  // the amounts as read, joined by blanks
};

// A card's month is mostly charges: an export whose positive amounts outnumber the negative
// ones prints its charges positive, and every amount turns round; a bank's export, or one
// whose charges are already negative, is kept as written.
TEST_F(CSVParserTest, ACardExportThatPrintsItsChargesPositiveTurnsRound) {
  const CardSignCase cases[] = {
      {"every charge unsigned", "Card No.", {"12.50", "17.90", "4.00"}, "-12.50 -17.90 -4.00"},
      {"charges positive, the payment negative", "Card No.", {"12.50", "17.90", "-500.00"}, "-12.50 -17.90 500.00"},
      {"charges negative, the payment positive", "Card No.", {"-12.50", "-17.90", "500.00"},
       "-12.50 -17.90 500.00"},
      {"as many of each side", "Card No.", {"12.50", "-17.90", "0.00"}, "12.50 -17.90 0.00"},
      {"a bank account's export", "Reference", {"12.50", "17.90", "-500.00"}, "12.50 17.90 -500.00"},
  };
  for (const CardSignCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    TParsedAccount::FreeAccounts();
    const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"}, {&TCSVConfig::AmountField, "Amount"}});
    const QString header = QStringLiteral("Date,Amount,") + QString::fromUtf8(tc.cardTitle);
    const auto list = Parse({header, QStringLiteral("01/15/2019,%1,4111").arg(tc.amounts[0]),
                             QStringLiteral("01/16/2019,%1,4111").arg(tc.amounts[1]),
                             QStringLiteral("01/17/2019,%1,4111").arg(tc.amounts[2])},
                            c);
    ASSERT_EQ(list.size(), 3u);
    QStringList written;
    for (const TParsedTransaction* t : list) written.append(QString::number(t->Amount(), 'f', 2));
    EXPECT_EQ(written.join(u' '), tc.written);
  }
}

struct BalanceOnlyCase {
  const char* name;
  QStringList lines;
  const char* written;  // the amounts as read, joined by blanks
};

// A table of balances without amounts: each row's amount is the move of the balance from the
// row before it, the opening balance before the first, in the order its dates run. Without
// an opening balance no amount is made up.
TEST_F(CSVParserTest, ATableOfBalancesOnlyGivesEachRowTheMoveOfItsBalance) {
  const BalanceOnlyCase cases[] = {
      {"oldest first",
       {"Date,Description,Balance", "01/01/2019,Opening Balance,1000.00", "01/15/2019,Shop,987.50",
        "01/19/2019,Payroll,3333.17"},
       "-12.50 2345.67"},
      {"newest first",
       {"Date,Description,Balance", "01/19/2019,Payroll,3333.17", "01/15/2019,Shop,987.50",
        "01/01/2019,Opening Balance,1000.00"},
       "2345.67 -12.50"},
      {"no opening balance", {"Date,Description,Balance", "01/15/2019,Shop,987.50", "01/19/2019,Payroll,3333.17"},
       "0.00 0.00"},
  };
  const TCSVConfig c = Profile({{&TCSVConfig::DateField, "Date"},
                                {&TCSVConfig::MemoField, "Description"},
                                {&TCSVConfig::BalanceField, "Balance"}});
  for (const BalanceOnlyCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    TParsedAccount::FreeAccounts();
    const auto list = Parse(tc.lines, c);
    ASSERT_EQ(list.size(), 2u);
    QStringList written;
    for (const TParsedTransaction* t : list) written.append(QString::number(t->Amount(), 'f', 2));
    EXPECT_EQ(written.join(u' '), tc.written);
  }
}

}  // namespace

namespace {

struct AccountBlockCase {
  const char* name;
  const char* text;
  // Each statement the rows give, in the order they first appear: its id, the amounts of its
  // rows joined by blanks and its closing balance as written ("" for none).
  std::vector<std::array<const char*, 3>> accounts;
};

// A file of one block per account, each under a heading line that names the account's
// number, gives a statement for each block with its own rows and closing balance. A heading
// that names the same account again, or one heading alone, names no block; a line with more
// than a title and a number is no heading.
TEST_F(CSVParserTest, BlocksUnderAccountHeadingsGiveAStatementEach) {
  const AccountBlockCase cases[] = {
      {"headings in one field",
       "Konto 0532013000\nBuchungstag;Text;Betrag\n15.01.2024;A;-12,50\n19.01.2024;B;2.345,67\n;Endsaldo;3.333,17\n"
       "\nKonto 0532013018\nBuchungstag;Text;Betrag\n20.01.2024;C;-3,00\n;Endsaldo;97,00\n",
       {{"0532013000", "-12.5 2345.67", "3333.17"}, {"0532013018", "-3", "97"}}},
      {"headings in two fields, IBANs",
       "Cuenta;ES91 2100 0418 4502 0005 1332;\nFecha;Concepto;Importe\n15/01/2024;A;-12,50\n"
       "Cuenta;ES79 2100 0813 6101 2345 6789;\nFecha;Concepto;Importe\n31/01/2024;C;-1.234,50\n20/01/2024;D;-3,00\n",
       {{"21000418450200051332", "-12.5", ""}, {"21000813610123456789", "-1234.5 -3", ""}}},
      {"a colon after the title, a blank before it",
       "Account : 12345678\nDate,Description,Amount\n01/15/2024,A,-12.50\nAccount: 87654321\n"
       "Date,Description,Amount\n01/31/2024,C,7.00\n",
       {{"12345678", "-12.5", ""}, {"87654321", "7", ""}}},
      {"the same account again",
       "Konto 0532013000\nBuchungstag;Text;Betrag\n15.01.2024;A;-12,50\nKonto 0532013000\nBuchungstag;Text;Betrag\n"
       "20.01.2024;C;-3,00\n",
       {{"", "-12.5 -3", ""}}},
      {"one heading",
       "Konto 0532013000\nBuchungstag;Text;Betrag\n15.01.2024;A;-12,50\n20.01.2024;C;-3,00\n", {{"", "-12.5 -3", ""}}},
      {"a heading with more words",
       "Konto 0532013000 Girokonto\nBuchungstag;Text;Betrag\n15.01.2024;A;-12,50\nKonto 0532013018\n"
       "20.01.2024;C;-3,00\n",
       {{"", "-12.5 -3", ""}}},
  };
  for (const AccountBlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    TParsedAccount::FreeAccounts();
    const auto list = LoadText(QString::fromUtf8(c.text), QStringLiteral("d/m/y"));
    std::vector<TParsedAccount*> order;
    for (const TParsedTransaction* t : list) {
      ASSERT_NE(t->Account(), nullptr);
      EXPECT_FALSE(t->IsUnreadable()) << t->RawDate().toStdString();
      if (std::find(order.begin(), order.end(), t->Account()) == order.end()) order.push_back(t->Account());
    }
    ASSERT_EQ(order.size(), c.accounts.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      QStringList amounts;
      for (const TParsedTransaction* t : list)
        if (t->Account() == order[i]) amounts.append(QString::number(t->Amount(), 'g', 15));
      EXPECT_EQ(order[i]->AccountID(), QString::fromUtf8(c.accounts[i][0]));
      EXPECT_EQ(amounts.join(u' '), QString::fromUtf8(c.accounts[i][1]));
      EXPECT_EQ(order[i]->RawBalance(), QString::fromUtf8(c.accounts[i][2]));
    }
  }
}

}  // namespace

namespace {

struct CardKindCase {
  const char* name;
  const char* kinds[3];
  const char* amounts[3];
  const char* read;  // the amounts as read, joined by blanks
};

// An amount column written without a sign on every row, beside a kind column naming each row
// a purchase or a payment, reads the purchases as money out; a row of another kind, a signed
// amount, or no purchase at all leaves the amounts as they are written.
TEST_F(CSVParserTest, CardKindsSignUnsignedAmounts) {
  const CardKindCase cases[] = {
      {"purchases and a payment", {"Purchase", "Payment", "purchase"}, {"12.50", "250.00", "54.30"},
       "-12.5 250 -54.3"},
      {"other languages", {"Kauf", "Gutschrift", "Achat"}, {"12.50", "8.00", "54.30"}, "-12.5 8 -54.3"},
      {"a kind no list holds", {"Purchase", "Payment", "Transfer"}, {"12.50", "250.00", "54.30"}, "12.5 250 54.3"},
      {"a signed amount", {"Purchase", "Payment", "Purchase"}, {"-12.50", "250.00", "54.30"}, "-12.5 250 54.3"},
      {"payments only", {"Payment", "Refund", "Payment"}, {"12.50", "250.00", "54.30"}, "12.5 250 54.3"},
  };
  for (const CardKindCase& c : cases) {
    SCOPED_TRACE(c.name);
    QString text = QStringLiteral("Date,Description,Type,Amount\n");
    for (int i = 0; i < 3; ++i)
      text += QStringLiteral("01/%1/2024,Row %1,").arg(15 + i) + QString::fromUtf8(c.kinds[i]) + u',' +
              QString::fromUtf8(c.amounts[i]) + u'\n';
    const auto list = LoadText(text);
    ASSERT_EQ(list.size(), 3u);
    QStringList read;
    for (const TParsedTransaction* t : list) read.append(QString::number(t->Amount(), 'g', 15));
    EXPECT_EQ(read.join(u' '), QString::fromUtf8(c.read));
  }
}

}  // namespace

namespace {

// A key and value line above the header that names the book or current balance as a whole
// states the closing balance; an available balance, an opening one, or a key of more words
// states none.
TEST_F(CSVParserTest, CurrentBalanceAboveTheHeaderClosesTheStatement) {
  const struct {
    const char* key;
    const char* balance;
  } cases[] = {
      {"Saldo contabile", "2098.67"}, {"Current balance:", "2098.67"}, {"Solde comptable", "2098.67"},
      {"Текущий остаток", "2098.67"}, {"Saldo disponibile", ""},       {"Saldo contabile iniziale", ""},
      {"Available balance", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    TParsedAccount::FreeAccounts();
    const auto list = LoadText(QStringLiteral("Conto;IT60X0542811101000000123456\n") + QString::fromUtf8(c.key) +
                                   QStringLiteral(";2.098,67\n\nData;Descrizione;Importo\n15/01/2024;A;-12,50\n"
                                                  "19/01/2024;B;2.345,67\n"),
                               QStringLiteral("d/m/y"));
    ASSERT_EQ(list.size(), 2u);
    ASSERT_NE(list[0]->Account(), nullptr);
    EXPECT_EQ(list[0]->Account()->RawBalance(), QString::fromUtf8(c.balance));
  }
}

}  // namespace
