/*
 * Feeds OFX and OFC text to TOFXParser::ParseStrings and checks the transactions, accounts,
 * balances and problem texts that come out. Tables of named cases drive the parametrised tests,
 * while single tests look at fields, callbacks, dates, noise and very long input. A text is split
 * into lines, read into the fixture's list_, and compared either as one dump or through the
 * transactions and their accounts. Accounts, securities and the last read problem are reached
 * through static calls rather than through the list, so a test has to look at them before its next
 * read.
 */
#include "statement/ofx/ofxparser.h"

#include "statement/model/security.h"
#include "tests/statement/support/readerfixture.h"

#include "platform/datetime.h"

#include <QRandomGenerator>

#include <utility>

namespace {

// The base fixture supplies list_, Lines and Dump; this class adds the two ways of reading that
// the tests below share.
class OFXReaderTest : public StatementReaderTest {
 protected:
  // Returns the parser's own count and leaves the transactions in list_. With the default empty
  // callback nobody can stop the reading, so a count of 0 then comes from the text alone.
  int Read(const QStringList& lines, const TLoadCallback& cb = {}) {
    return TOFXParser::ParseStrings(lines, list_, cb);
  }
  // Compares the returned count with the size of the list before dumping, so each table case
  // checks both. The check is not fatal: on a mismatch the dump is still returned and the
  // difference in content shows as well.
  std::string ReadDump(const char* text) {
    const int n = Read(Lines(text));
    EXPECT_EQ(n, static_cast<int>(list_.size()));
    return Dump(list_);
  }
};

// A bank statement frame around the transactions text.
#define BANK(trns)                                                                                \
  "OFXHEADER:100\nDATA:OFXSGML\n\n<OFX>\n<BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD\n"          \
  "<BANKACCTFROM><BANKID>111<ACCTID>9000<ACCTTYPE>CHECKING</BANKACCTFROM>\n<BANKTRANLIST>\n" trns \
  "\n</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>"

// Name turns into the test's name, so two names must still differ once everything but letters and
// digits has become an underscore. Expected is the whole dump: a line in brackets with the
// account's type number, type and id, then a line per transaction with date, amount and
// payee|memo.
struct TReadCase {
  const char* Name;
  const char* Text;
  const char* Expected;
};

// Amounts are dumped with two decimals, so a TRNAMT of 100 is expected as 100.00, and a missing
// date as "nodate". Line breaks are treated in two ways: in a plain value the break and the blanks
// after it vanish, so "Card", break, "   purchase" gives Cardpurchase and "-1", break, ".5" gives
// -1.50, while inside a CDATA section the break becomes a blank and "TWO", break, "LINES" gives
// TWO LINES. Where no ACCTTYPE is given, the expected type follows from the kind of statement.
const TReadCase kReadCases[] = {
    {"sgml without closing tags reads every transaction",
     BANK("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20190905<TRNAMT>-12.50<NAME>SHOP\n"
          "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20190906<TRNAMT>100<NAME>PAY"),
     "[1 CHECKING 9000]\n2019-09-05 -12.50 SHOP|\n2019-09-06 100.00 PAY|"},
    {"xml form reads as its sgml form",
     BANK("<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20190905</DTPOSTED><TRNAMT>-12.50</TRNAMT>"
          "<NAME>SHOP</NAME></STMTTRN>\n<STMTTRN><TRNTYPE>CREDIT</TRNTYPE><DTPOSTED>20190906</DTPOSTED>"
          "<TRNAMT>100</TRNAMT><NAME>PAY</NAME></STMTTRN>"),
     "[1 CHECKING 9000]\n2019-09-05 -12.50 SHOP|\n2019-09-06 100.00 PAY|"},
    {"marked sections are text, angle brackets and all",
     BANK("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20190905<TRNAMT>-1<NAME><![CDATA[EFTPOS WDL HANDYWAY ALDI STORE  ]]>\n"
          "<MEMO>a <![CDATA[<b> & c]]> d</STMTTRN>\n"
          "<STMTTRN><DTPOSTED>20190906<TRNAMT>2<NAME><![CDATA[TWO\nLINES]]></NAME></STMTTRN>"),
     "[1 CHECKING 9000]\n2019-09-05 -1.00 EFTPOS WDL HANDYWAY ALDI STORE|a <b> & c d\n2019-09-06 2.00 TWO LINES|"},
    {"a value broken over two lines joins without a blank",
     BANK("<STMTTRN><DTPOSTED>20190905<TRNAMT>-1<NAME>X<MEMO>Card\n   purchase\n</STMTTRN>"),
     "[1 CHECKING 9000]\n2019-09-05 -1.00 X|Cardpurchase"},
    {"two statements give two accounts",
     "<OFX><STMTRS><BANKACCTFROM><ACCTID>A1</BANKACCTFROM><STMTTRN><DTPOSTED>20190101<TRNAMT>1</STMTTRN>"
     "</STMTRS><CCSTMTRS><CCACCTFROM><ACCTID>C2</CCACCTFROM><STMTTRN><DTPOSTED>20190102<TRNAMT>-2</STMTTRN>"
     "</CCSTMTRS></OFX>",
     "[1 CHECKING A1]\n2019-01-01 1.00 |\n[2 CREDITCARD C2]\n2019-01-02 -2.00 |"},
    {"a statement that is never closed ends where the next begins",
     "<OFX><STMTRS><ACCTID>A1<STMTTRN><DTPOSTED>20190101<TRNAMT>1"
     "<STMTRS><ACCTID>A2<STMTTRN><DTPOSTED>20190102<TRNAMT>2</STMTRS>",
     "[1 CHECKING A1]\n2019-01-01 1.00 |\n[1 CHECKING A2]\n2019-01-02 2.00 |"},
    {"lower-case ofx is not an OFX body", "<ofx><STMTRS><STMTTRN><DTPOSTED>20190101<TRNAMT>1</STMTRS>", ""},
    {"an ofc body reads too", "<OFC><STMTRS><ACCTID>7<STMTTRN><DTPOSTED>20190101<TRNAMT>3</STMTTRN></STMTRS>",
     "[1 CHECKING 7]\n2019-01-01 3.00 |"},
    {"a bank list outside a statement starts a bank statement",
     "<OFX><BANKTRANLIST><STMTTRN><DTPOSTED>20190101<TRNAMT>4</STMTTRN></BANKTRANLIST></OFX>",
     "[1 CHECKING ]\n2019-01-01 4.00 |"},
    {"an investment list starts nothing",
     "<OFX><INVTRANLIST><STMTTRN><DTPOSTED>20190101<TRNAMT>4</STMTTRN></INVTRANLIST></OFX>", ""},
    {"a transaction still open at the end is dropped",
     "<OFX><STMTRS><STMTTRN><DTPOSTED>20190101<TRNAMT>4</STMTTRN><STMTTRN><DTPOSTED>20190102<TRNAMT>5",
     "[1 CHECKING ]\n2019-01-01 4.00 |"},
    {"ampersand entities in names and memos",
     BANK("<STMTTRN><DTPOSTED>20190101<TRNAMT>1<NAME>A &amp; B<MEMO>C &AMP; D &lt;E</STMTTRN>"),
     "[1 CHECKING 9000]\n2019-01-01 1.00 A & B|C & D &lt;E"},
    {"the account aggregate of a transfer does not replace the statement's",
     BANK("<STMTTRN><TRNTYPE>XFER<DTPOSTED>20190101<TRNAMT>-5<BANKACCTTO><BANKID>222<ACCTID>7777"
          "<ACCTTYPE>SAVINGS</BANKACCTTO></STMTTRN><STMTTRN><DTPOSTED>20190102<TRNAMT>6</STMTTRN>"),
     "[1 CHECKING 9000]\n2019-01-01 -5.00 |\n2019-01-02 6.00 |"},
    {"only whole investment aggregate names open a transaction",
     "<OFX><INVSTMTRS><INVACCTFROM><ACCTID>I1</INVACCTFROM><INVTRANLIST>"
     "<INCOME><INVTRAN><FITID>1<DTTRADE>20190301</INVTRAN><INCOMETYPE>DIV<TOTAL>7.5</INCOME>"
     "<BUY><TOTAL>99</BUY><><TOTAL>98</>"
     "</INVTRANLIST></INVSTMTRS></OFX>",
     "[4 INVESTMENT I1]\n2019-03-01 7.50 |"},
    {"dates fall back from posted to user, settle and trade",
     BANK("<STMTTRN><DTUSER>20190102<TRNAMT>1</STMTTRN><STMTTRN><DTSETTLE>20190103<TRNAMT>2</STMTTRN>"
          "<STMTTRN><TRNAMT>3</STMTTRN>"),
     "[1 CHECKING 9000]\n2019-01-02 1.00 |\n2019-01-03 2.00 |\nnodate 3.00 |"},
    {"random text before the body and junk between tags",
     "garbage > more <? ignored\nOFXHEADER:100\n<OFX>junk>>><STMTRS><ACCTID>Z<STMTTRN><DTPOSTED>20190101"
     "<TRNAMT>1</STMTTRN></STMTRS>",
     "[1 CHECKING Z]\n2019-01-01 1.00 |"},
    {"a tag left open at the end of the text",
     "<OFX><STMTRS><STMTTRN><DTPOSTED>20190101<TRNAMT>1</STMTTRN></STMTRS",
     "[1 CHECKING ]\n2019-01-01 1.00 |"},
    {"a body of nothing", "<OFX></OFX>", ""},
    {"a tag and a value broken over lines",
     "<OFX><STMTRS><STMT\nTRN><DTPOSTED>2019\n\n0101<TRNAMT>\n-1\n.5\n<NAME>A\n B</STMTTRN></STMTRS>",
     "[1 CHECKING ]\n2019-01-01 -1.50 AB|"},
};

class OFXReadCaseTest : public OFXReaderTest, public ::testing::WithParamInterface<TReadCase> {};

// One string comparison covers the order of the transactions, their grouping under accounts and
// their number, so a transaction too many fails as surely as a missing one.
TEST_P(OFXReadCaseTest, Reads) { EXPECT_EQ(ReadDump(GetParam().Text), GetParam().Expected); }

INSTANTIATE_TEST_SUITE_P(Cases, OFXReadCaseTest, ::testing::ValuesIn(kReadCases), [](const auto& info) {
  std::string n;
  // GoogleTest accepts only letters, digits and underscores in a parameter name, and the names
  // must be unique. "a body of nothing" becomes a_body_of_nothing.
  for (const char* p = info.param.Name; *p; ++p) n += std::isalnum(*p) ? *p : '_';
  return n;
});

// An account comes into being with a transaction, not with its ACCTID or its balance: the first
// statement has both an id and a LEDGERBAL and still leaves nothing behind.
TEST_F(OFXReaderTest, AStatementWithoutTransactionsLeavesNoAccount) {
  EXPECT_EQ(Read(Lines("<OFX><STMTRS><ACCTID>1<LEDGERBAL><BALAMT>5</LEDGERBAL></STMTRS>"
                       "<STMTRS><ACCTID>2</STMTRS></OFX>")),
            0);
  EXPECT_TRUE(TParsedAccount::Accounts().empty());
  // Without an OFX body the header line alone must not create an account either.
  EXPECT_EQ(Read(Lines("OFXHEADER:100\nno body here")), 0);
  EXPECT_TRUE(TParsedAccount::Accounts().empty());
}

// The list must be emptied even when the text has no OFX body at all. The stale entry lives on the
// stack, so the parser may drop the pointer but must not delete it.
TEST_F(OFXReaderTest, EmptiesTheOutputListFirst) {
  TParsedTransaction stale;
  list_.push_back(&stale);
  EXPECT_EQ(Read(Lines("no ofx")), 0);
  EXPECT_TRUE(list_.empty());
}

// The sign-on block carries its own ORG, FID and INTU.BID (SIGNON, 1 and 1). They stand before the
// statement and must not reach the account, which is expected to show Bank, 77 and 3000 from
// inside STMTRS.
TEST_F(OFXReaderTest, AccountValuesOfTheStatement) {
  ASSERT_EQ(Read(Lines("<OFX><SONRS><FI><ORG>SIGNON<FID>1</FI><INTU.BID>1</SONRS>"
                       "<STMTRS><CURDEF>CAD<BANKACCTFROM><BANKID>B1<BRANCHID>BR<ACCTID>A1<ACCTTYPE>SAVINGS"
                       "</BANKACCTFROM><INTU.BID>3000<ORG>Bank<FID>77<STMTTRN><DTPOSTED>20190101<TRNAMT>1"
                       "</STMTTRN></STMTRS>")),
            1);
  const TParsedAccount* a = list_[0]->Account();
  EXPECT_EQ(a->BankID(), "B1");
  EXPECT_EQ(a->BranchID(), "BR");
  EXPECT_EQ(a->AccountID(), "A1");
  EXPECT_EQ(a->AccountRawType(), "SAVINGS");
  // The expected type is asked from GetAccountType, so this line checks that the raw text was
  // passed through that mapping and does not pin the mapping itself.
  EXPECT_EQ(a->AccountType(), TParsedAccount::GetAccountType(QStringLiteral("SAVINGS")));
  EXPECT_EQ(a->Currency(), "CAD");
  EXPECT_EQ(a->IntuBID(), "3000");
  EXPECT_EQ(a->FinancialOrganization(), "Bank");
  EXPECT_EQ(a->FinancialOrganizationID(), "77");
}

// One option sale fills nearly every field a transaction has. The values sit at different depths
// (INVTRAN, SECID, CURRENCY, and SELLOPT itself), and all of them must land in the one transaction
// that SELLOPT opened.
TEST_F(OFXReaderTest, TransactionFields) {
  ASSERT_EQ(Read(Lines("<OFX><INVSTMTRS><INVTRANLIST><SELLOPT><INVSELL><INVTRAN><FITID>F1<DTTRADE>20190102"
                       "<DTSETTLE>20190105<MEMO>M</INVTRAN><SECID><UNIQUEID>123<UNIQUEIDTYPE>CUSIP</SECID>"
                       "<UNITS>-10<UNITPRICE>2.5<COMMISSION>1.25<FEES>0.5<MARKUP>0.1<TOTAL>23.15"
                       "<CURRENCY><CURRATE>1.3<CURSYM>EUR</CURRENCY></INVSELL><OPTSELLTYPE>SELLTOCLOSE"
                       "<CHECKNUM>12<REFNUM>R2<TRNTYPE>X</SELLOPT></INVTRANLIST></INVSTMTRS>")),
            1);
  const TParsedTransaction* t = list_[0];
  EXPECT_EQ(DumpDate(t->Date()), "2019-01-05");  // settle comes before trade
  EXPECT_EQ(DumpDate(t->TradeDate()), "2019-01-02");
  EXPECT_EQ(DumpDate(t->SettleDate()), "2019-01-05");
  // There is no DTUSER here, so the initiated date is expected to be the settle date as well.
  EXPECT_EQ(DumpDate(t->InitiatedDate()), "2019-01-05");
  EXPECT_EQ(t->Reference(), "F1");
  // The action is the name of the outer aggregate that opened the transaction, not that of the
  // INVSELL nested in it.
  EXPECT_EQ(t->InvestmentAction(), "SELLOPT");
  EXPECT_EQ(t->SecurityID(), "123");
  EXPECT_EQ(t->SecurityType(), "CUSIP");
  EXPECT_DOUBLE_EQ(t->Quantity(), -10);
  EXPECT_DOUBLE_EQ(t->Price(), 2.5);
  EXPECT_DOUBLE_EQ(t->Commission(), 1.25);
  EXPECT_DOUBLE_EQ(t->Fees(), 0.5);
  EXPECT_DOUBLE_EQ(t->Markup(), 0.1);
  EXPECT_DOUBLE_EQ(t->Amount(), 23.15);
  EXPECT_DOUBLE_EQ(t->Rate(), 1.3);
  EXPECT_EQ(t->Currency(), "EUR");
  EXPECT_EQ(t->OptionSellType(), "SELLTOCLOSE");
  EXPECT_EQ(t->CheckNum(), "12");
  EXPECT_EQ(t->Reference2(), "R2");
  EXPECT_EQ(t->TransType(), "X");
  // Rows count from 1, unlike the index into list_.
  EXPECT_EQ(t->Row(), 1);
}

// The ACCTID inside CCACCTTO names the card a transaction was made with. Transactions 1 and 2
// share card A and therefore one account; card B in transaction 3 starts a second account, which
// keeps the id MAIN and the credit card type of the statement and differs in its SubAccountID.
TEST_F(OFXReaderTest, CardNumbersSplitACardStatement) {
  ASSERT_EQ(Read(Lines("<OFX><CCSTMTRS><CCACCTFROM><ACCTID>MAIN</CCACCTFROM>"
                       "<STMTTRN><DTPOSTED>20190101<TRNAMT>1<CCACCTTO><ACCTID>A</CCACCTTO></STMTTRN>"
                       "<STMTTRN><DTPOSTED>20190102<TRNAMT>2<CCACCTTO><ACCTID>A</CCACCTTO></STMTTRN>"
                       "<STMTTRN><DTPOSTED>20190103<TRNAMT>3<CCACCTTO><ACCTID>B</CCACCTTO></STMTTRN>"
                       "</CCSTMTRS>")),
            3);
  const TParsedAccount* first = list_[0]->Account();
  const TParsedAccount* second = list_[2]->Account();
  EXPECT_EQ(list_[1]->Account(), first);
  // Fatal, because the checks below only mean something when there really are two accounts.
  ASSERT_NE(first, second);
  EXPECT_EQ(first->SubAccountID(), "A");
  EXPECT_EQ(second->SubAccountID(), "B");
  EXPECT_EQ(second->AccountID(), "MAIN");
  EXPECT_EQ(second->AccountType(), atCreditCard);
}

// Decimal is the process separator during the read, and RawBalance is written with that separator.
// FirstBalance and LastBalance are the balances after the first and the last transaction in list
// order, whichever of them is older.
struct TBalanceCase {
  const char* Name;
  QChar Decimal;
  const char* Text;
  const char* RawBalance;
  double FirstBalance;
  double LastBalance;
};

const TBalanceCase kBalanceCases[] = {
    // Oldest first: the ledger balance is the balance after the last transaction.
    {"oldest first", u'.',
     "<OFX><STMTRS><STMTTRN><DTPOSTED>20190101<TRNAMT>10</STMTTRN><STMTTRN><DTPOSTED>20190102<TRNAMT>-3"
     "</STMTTRN><LEDGERBAL><BALAMT>1234.56</LEDGERBAL><AVAILBAL><BALAMT>1</AVAILBAL></STMTRS>",
     "1234.56", 1237.56, 1234.56},
    {"newest first", u'.',
     "<OFX><STMTRS><STMTTRN><DTPOSTED>20190102<TRNAMT>10</STMTTRN><STMTTRN><DTPOSTED>20190101<TRNAMT>-3"
     "</STMTTRN><LEDGERBAL><BALAMT>100</LEDGERBAL></STMTRS>",
     "100", 100, 90},
    {"decimal comma", u',',
     "<OFX><STMTRS><STMTTRN><DTPOSTED>20190101<TRNAMT>1</STMTTRN><LEDGERBAL><BALAMT>1234.56</LEDGERBAL>"
     "</STMTRS>",
     "1234,56", 1234.56, 1234.56},
    // As the bank wrote it: a decimal comma, blanks around and between the digits, a
    // typeset minus.
    {"decimal comma in the file", u'.',
     "<OFX><STMTRS><STMTTRN><DTPOSTED>20190101<TRNAMT>1</STMTTRN><LEDGERBAL><BALAMT>1234,56</LEDGERBAL>"
     "</STMTRS>",
     "1234.56", 1234.56, 1234.56},
    {"padded with blanks", u'.',
     "<OFX><STMTRS><STMTTRN><DTPOSTED>20190101<TRNAMT>1</STMTTRN><LEDGERBAL><BALAMT>   1 234.56   "
     "</LEDGERBAL></STMTRS>",
     "1234.56", 1234.56, 1234.56},
    {"grouped with a decimal comma", u'.',
     "<OFX><STMTRS><STMTTRN><DTPOSTED>20190101<TRNAMT>1</STMTTRN><LEDGERBAL><BALAMT> 1.234,56 </LEDGERBAL>"
     "</STMTRS>",
     "1234.56", 1234.56, 1234.56},
    {"unicode minus", u'.',
     "<OFX><STMTRS><STMTTRN><DTPOSTED>20190101<TRNAMT>1</STMTTRN><LEDGERBAL><BALAMT>\u221250.25</LEDGERBAL>"
     "</STMTRS>",
     "-50.25", -50.25, -50.25},
};

class OFXBalanceTest : public OFXReaderTest, public ::testing::WithParamInterface<TBalanceCase> {};

TEST_P(OFXBalanceTest, LedgerBalanceOnly) {
  const TBalanceCase& c = GetParam();
  // Set before the read so that it holds throughout: with a comma, the file's 1234.56 is expected
  // as the raw text 1234,56, while the numeric balance stays the same.
  FormatSettings().DecimalSeparator = c.Decimal;
  // Fatal, since list_[0], front() and back() below need at least one transaction. With exactly
  // one, front and back are the same, which is why those cases give the same balance twice.
  ASSERT_GE(Read(Lines(c.Text)), 1);
  EXPECT_EQ(list_[0]->Account()->RawBalance(), QString::fromUtf8(c.RawBalance));
  EXPECT_NEAR(list_.front()->Balance(), c.FirstBalance, 1e-9);
  EXPECT_NEAR(list_.back()->Balance(), c.LastBalance, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, OFXBalanceTest, ::testing::ValuesIn(kBalanceCases), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.Name; *p; ++p) n += std::isalnum(*p) ? *p : '_';
  return n;
});

// What a statement that is not whole lacks is said; what was read is handed out all the
// same, and the caller decides.
struct TProblemCase {
  const char* Name;
  const char* Text;
  // Compared as a substring, so a case can name just the part it is about.
  const char* Problem;  // a part of the problem; "" when the statement is whole
  // Complete transactions only: one that the end of the text cuts off is not counted.
  int Read;
};

// Complete transactions with a closing tag. Being plain string literals, they join with their
// neighbours, which lets several of them pass as the single argument of BANK.
#define TRN1 "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250301<TRNAMT>-1.00<FITID>1<NAME>A</STMTTRN>"
#define TRN2 "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250302<TRNAMT>-2.00<FITID>2<NAME>B</STMTTRN>"
// Opens a card statement and closes only the account block, so any text that starts with it and
// simply stops is a cut file.
#define CARD_HEAD "<OFX><CREDITCARDMSGSRSV1><CCSTMTTRNRS><CCSTMTRS><CCACCTFROM><ACCTID>44</CCACCTFROM><BANKTRANLIST>"

// Missing tags are named from the inside out, and only for the transaction, the statement and the
// body. In "cut inside a transaction" BANKTRANLIST, STMTTRNRS and BANKMSGSRSV1 are open too, yet
// the text lists just </STMTTRN>, </STMTRS> and </OFX>. The balance cases close BANKTRANLIST,
// insert the LEDGERBAL and open the list again, so that the closing tags BANK adds still fit and
// the balance is the only thing to report.
const TProblemCase kProblemCases[] = {
    {"whole", BANK(TRN1 TRN2), "", 2},
    {"whole without closing transaction tags", BANK("<STMTTRN><DTPOSTED>20250301<TRNAMT>-1<STMTTRN><DTPOSTED>20250302<TRNAMT>-2"), "", 2},
    {"cut inside a transaction",
     "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>" TRN1 "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>2025",
     "ends inside a transaction after 1 complete transaction (</STMTTRN>, </STMTRS> and </OFX> are missing)", 1},
    {"cut inside a value", "<OFX><STMTRS><BANKTRANLIST>" TRN1 TRN2 "<STMTTRN><DTPOSTED>20250303<TRNAMT>-3<NAME>SHO",
     "ends inside a transaction after 2 complete transactions", 2},
    {"cut inside a tag", "<OFX><STMTRS><BANKTRANLIST>" TRN1 "<STMTTRN><DTPOSTED>20250303<TRNA",
     "</STMTTRN>, </STMTRS> and </OFX> are missing", 1},
    {"cut after a transaction", "<OFX><STMTRS><BANKTRANLIST>" TRN1 "</BANKTRANLIST><LEDGERBAL><BALAMT>10",
     "ends inside a statement after 1 complete transaction (</STMTRS> and </OFX> are missing)", 1},
    {"card statement cut", CARD_HEAD TRN1 "<STMTTRN><DTPOSTED>20250302", "</STMTTRN>, </CCSTMTRS> and </OFX>", 1},
    {"cut between two statements",
     "<OFX><STMTRS><BANKTRANLIST>" TRN1 "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1><CREDITCARDMSGSRSV1>",
     "ends before its closing tag after 1 complete transaction (</OFX> is missing)", 1},
    {"investment transaction cut", "<OFX><INVSTMTRS><INVTRANLIST><BUYSTOCK><INVBUY><INVTRAN><DTTRADE>20250301",
     "</BUYSTOCK>, </INVSTMTRS> and </OFX> are missing", 0},
    {"no body at all", "OFXHEADER:100\nDATA:OFXSGML", "", 0},
    {"balance abc", BANK(TRN1 "</BANKTRANLIST><LEDGERBAL><BALAMT>abc<DTASOF>20250302</LEDGERBAL><BANKTRANLIST>"),
     "the closing balance (LEDGERBAL) \"abc\" is not an amount", 1},
    {"balance 1e308", BANK(TRN1 "</BANKTRANLIST><LEDGERBAL><BALAMT>1e308</LEDGERBAL><BANKTRANLIST>"),
     "(LEDGERBAL) \"1e308\" is not an amount", 1},
    {"balance past every amount",
     BANK(TRN1 "</BANKTRANLIST><LEDGERBAL><BALAMT>999999999999999.99</LEDGERBAL><BANKTRANLIST>"),
     "\"999999999999999.99\" is not an amount", 1},
    {"an empty balance is none", BANK(TRN1 "</BANKTRANLIST><LEDGERBAL><BALAMT></LEDGERBAL><BANKTRANLIST>"), "", 1},
};

class OFXProblemTest : public OFXReaderTest, public ::testing::WithParamInterface<TProblemCase> {};

TEST_P(OFXProblemTest, SaysWhatTheStatementLacks) {
  const TProblemCase& c = GetParam();
  EXPECT_EQ(Read(Lines(c.Text)), c.Read);
  // Fetched straight after the read, because the problem belongs to the parser's last read and not
  // to list_.
  const QString problem = TOFXParser::LastReadProblem();
  // An empty text is contained in any string, so the whole statements need a check of their own
  // that no problem was reported.
  if (*c.Problem == '\0')
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
  else
    EXPECT_TRUE(problem.contains(QString::fromUtf8(c.Problem))) << problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, OFXProblemTest, ::testing::ValuesIn(kProblemCases), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.Name; *p; ++p) n += std::isalnum(*p) ? *p : '_';
  return n;
});

// A balance that cannot be read costs only the balance: the transaction is still handed out and
// the raw balance stays empty.
TEST_F(OFXReaderTest, AnUnreadableBalanceIsNoBalance) {
  ASSERT_EQ(Read(Lines(BANK(TRN1 "</BANKTRANLIST><LEDGERBAL><BALAMT>1e308</LEDGERBAL><BANKTRANLIST>"))), 1);
  EXPECT_TRUE(list_[0]->Account()->RawBalance().isEmpty());
  // A stopped reading is no cut file.
  EXPECT_EQ(Read(Lines("<OFX><STMTRS>" TRN1), [](int stage, int) { return stage != kLoadProgress; }), 0);
  // This text lacks </STMTRS> and </OFX>, which a full reading reports, and the read before it had
  // a bad balance to report. Neither may show once the callback has stopped the reading.
  EXPECT_TRUE(TOFXParser::LastReadProblem().isEmpty()) << TOFXParser::LastReadProblem().toStdString();
}

// The fourth amount has its minus behind the digits, and the last one is the plain ASCII form that
// the others must equal.
TEST_F(OFXReaderTest, TypesetMinusSignsAreMinusSigns) {
  // A Unicode minus, an en dash and a full-width hyphen: each a debit, never a credit.
  for (const char* amount : {"\u2212" "12.50", "\u2013" "12.50", "\uFF0D" "12.50", "12.50\u2212", "-12.50"}) {
    list_.clear();
    const QString text = QStringLiteral("<OFX><STMTRS><STMTTRN><DTPOSTED>20250301<TRNAMT>") +
                         QString::fromUtf8(amount) + QStringLiteral("</STMTTRN></STMTRS></OFX>");
    ASSERT_EQ(Read(QStringList{text}), 1) << amount;
    // An exact comparison is fine here, as -12.5 has an exact binary form.
    EXPECT_EQ(list_[0]->Amount(), -12.5) << amount;
    EXPECT_FALSE(list_[0]->IsUnreadable()) << amount;
  }
}

// SECLIST comes after the transactions in the text, so names and tickers can only be filled in
// once it has been read. The link is the UNIQUEID: 999 gives the purchase its name Acme and its
// ticker ACM.
TEST_F(OFXReaderTest, SecurityListFillsTransactions) {
  ASSERT_EQ(Read(Lines("<OFX><INVSTMTRS><BUYSTOCK><INVTRAN><DTTRADE>20190101</INVTRAN><SECID><UNIQUEID>999"
                       "<UNIQUEIDTYPE>CUSIP</SECID><TOTAL>-5</BUYSTOCK></INVSTMTRS>"
                       "<SECLIST><STOCKINFO><SECINFO><SECID><UNIQUEID>999<UNIQUEIDTYPE>CUSIP</SECID>"
                       "<SECNAME>Acme<TICKER>ACM</SECINFO></STOCKINFO>"
                       "<MFINFO><SECINFO><SECID><UNIQUEID>555<UNIQUEIDTYPE>CUSIP</SECID><SECNAME>Fund"
                       "</SECLIST></OFX>")),
            1);
  // Security 555 is listed without any transaction using it, and its SECINFO and MFINFO are never
  // closed. It must be kept all the same.
  ASSERT_EQ(SecurityList().Count(), 2);
  EXPECT_EQ(SecurityList().Item(1)->Name, "Fund");
  EXPECT_EQ(list_[0]->SecurityName(), "Acme");
  EXPECT_EQ(list_[0]->Ticker(), "ACM");
}

// POS PURCHASE says nothing about the shop, so the reader is expected to take the payee from the
// memo instead.
TEST_F(OFXReaderTest, GenericPayeesAreEnhanced) {
  ASSERT_EQ(Read(Lines(BANK("<STMTTRN><DTPOSTED>20190101<TRNAMT>-4<NAME>POS PURCHASE<MEMO>COFFEE SHOP 12"))),
            1);
  EXPECT_EQ(list_[0]->Payee(), "COFFEE SHOP 12");
}

// Pins the order of the callback: stage 0 at the start, stage 1 with a number while transactions
// go through, stage 2 at the end. Returning true goes on, returning false stops.
TEST_F(OFXReaderTest, CallbackStagesAndCancel) {
  std::vector<std::pair<int, int>> calls;
  const QStringList lines =
      Lines(BANK("<STMTTRN><DTPOSTED>20190101<TRNAMT>1</STMTTRN>"
                 "<STMTTRN><DTPOSTED>20190102<TRNAMT>2</STMTTRN>"));
  ASSERT_EQ(Read(lines,
                 [&](int stage, int n) {
                   calls.emplace_back(stage, n);
                   return true;
                 }),
            2);
  // The start, two hand-outs and the end make at least four calls. This must be fatal, as the
  // checks below index backwards from the end.
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls.front(), std::make_pair(0, 0));
  EXPECT_EQ(calls.back(), std::make_pair(2, 0));
  // The hand-out reports the index of each transaction within its account.
  EXPECT_EQ(calls[calls.size() - 3], std::make_pair(1, 0));
  EXPECT_EQ(calls[calls.size() - 2], std::make_pair(1, 1));

  // Stopping as soon as one transaction is read still hands that one out.
  list_.clear();
  // The list was emptied first, so no entry in it is left pointing at a freed account. With the
  // accounts gone the second read starts from none.
  TParsedAccount::FreeAccounts();
  bool ending = false;
  EXPECT_EQ(Read(lines,
                 [&](int stage, int n) {
                   if (stage == 2) ending = true;
                   // Only stage 1 from n = 1 on answers false. The closing stage 2 call must still
                   // arrive after that, which the ending flag records.
                   return !(stage == 1 && n >= 1);
                 }),
            1);
  EXPECT_TRUE(ending);
  EXPECT_EQ(list_.size(), 1u);
}

// A Year of 0 marks a text that is no date, for which the parser is expected to return 0; the
// remaining fields are then unused.
struct TDateCase {
  const char* Text;
  int Year, Month, Day, Hour, Minute, Second, Msec;
};

// The zone in brackets does not move the time: 13:00 with [-5:EST] stays 13:00. What follows the
// point is a fraction, not a count of milliseconds, so .5 and .500 both give 500. Missing parts
// count as zero, as the seconds do in 201909051307, and 31 February gives 0 rather than a day in
// March.
const TDateCase kDateCases[] = {
    {"20190905", 2019, 9, 5, 0, 0, 0, 0},
    {"20190905130000.500[-5:EST]", 2019, 9, 5, 13, 0, 0, 500},
    {"20190905130000[+1]", 2019, 9, 5, 13, 0, 0, 0},
    {"201909051307", 2019, 9, 5, 13, 7, 0, 0},
    {"20190905130000.5", 2019, 9, 5, 13, 0, 0, 500},
    {"2019-09-05", 2019, 9, 5, 13, 0, 0, 0},  // the date recogniser's dates carry 13:00
    {"20190231", 0, 0, 0, 0, 0, 0, 0},
    {"", 0, 0, 0, 0, 0, 0, 0},
    {"garbage", 0, 0, 0, 0, 0, 0, 0},
    {"[-5:EST]", 0, 0, 0, 0, 0, 0, 0},
};

TEST_F(OFXReaderTest, DateTexts) {
  for (const TDateCase& c : kDateCases) {
    // EncodeDate is called only for real dates, as a year, month and day of 0 make none. Date
    // values count in days, so the tolerance of 1e-9 below is about 0.09 milliseconds and a
    // fraction that is off by one millisecond still fails.
    const TDateTime expected =
        c.Year ? EncodeDate(c.Year, c.Month, c.Day) + EncodeTime(c.Hour, c.Minute, c.Second, c.Msec) : 0;
    EXPECT_NEAR(TOFXParser::OFXStrToDate(QString::fromUtf8(c.Text)), expected, 1e-9) << c.Text;
  }
  // The fraction of a second does not depend on the process decimal separator.
  FormatSettings().DecimalSeparator = u',';
  EXPECT_NEAR(TOFXParser::OFXStrToDate(QStringLiteral("20190905130000.250")),
              EncodeDate(2019, 9, 5) + EncodeTime(13, 0, 0, 250), 1e-9);
}

// Bad input: each gives a clear count and no crash or hang.
TEST_F(OFXReaderTest, RandomBytesReadAsNothing) {
  // The fixed seed gives the same noise on each run, so a failure can be repeated.
  QRandomGenerator rng(20190905);
  for (int round = 0; round < 20; ++round) {
    QByteArray bytes(20000, '\0');
    for (char& b : bytes) b = static_cast<char>(rng.bounded(256));
    if (round % 2) bytes.prepend("<OFX><STMTRS>");  // a body that starts and then is noise
    // Latin-1 has a character for any byte value, so the noise reaches the parser without being
    // rejected as bad text.
    const QStringList lines = QString::fromLatin1(bytes).split(u'\n');
    list_.clear();
    const int n = Read(lines);
    // How many transactions noise yields is not laid down, only that the count and the list agree
    // and that the read returns.
    EXPECT_EQ(n, static_cast<int>(list_.size()));
  }
}

TEST_F(OFXReaderTest, UnclosedTagsAndValues) {
  const char* texts[] = {
      "<OFX><STMTRS><STMTTRN><DTPOSTED",
      "<OFX><<<<<<<<<<",
      "<OFX>>>>>>>>>>>",
      "<OFX",
      "<OFX><STMTRS><STMTTRN><TRNAMT>1</STMTTRN><STMTTRN><TRNAMT",
  };
  // Runs parallel to texts, and the loop below goes over five entries, so a new text needs its
  // count here and a new bound there. Only the last text has a complete transaction before it
  // breaks off.
  const int expected[] = {0, 0, 0, 0, 1};
  for (int i = 0; i < 5; ++i) {
    list_.clear();
    EXPECT_EQ(Read(Lines(texts[i])), expected[i]) << texts[i];
  }
}

TEST_F(OFXReaderTest, LongRunsOfBracketsReadOnce) {
  // Each case would take a pass over the rest of the line per bracket if searches did not
  // resume where they stopped.
  const QString close(2000000, u'>');
  // With a million brackets, a pass over the rest of the line for each would take about 10^12
  // steps. The test sets no time limit: a reader that slow shows by not finishing in any
  // reasonable time.
  const QString open = QString(QStringLiteral("x<")).repeated(1000000);
  // One complete transaction, so an expected count of 1 proves that the reader got past the
  // brackets. They stand before it on the same line, after it on a line of their own, and last
  // inside the NAME of a transaction that is still open.
  const QString tail = QStringLiteral("<STMTTRN><DTPOSTED>20190101<TRNAMT>1</STMTTRN></STMTRS>");
  EXPECT_EQ(Read({QStringLiteral("<OFX><STMTRS>") + close + tail}), 1);
  list_.clear();
  EXPECT_EQ(Read({QStringLiteral("<OFX><STMTRS>") + tail, open}), 1);
  list_.clear();
  EXPECT_EQ(Read({QStringLiteral("<OFX><STMTRS><STMTTRN><DTPOSTED>20190101<TRNAMT>1<NAME>"), open,
                  QStringLiteral("</STMTTRN></STMTRS>")}),
            1);
}

// The whole statement is a single line of 20000 transactions, so work that grows with the line's
// length for each of them would show here.
TEST_F(OFXReaderTest, AWholeStatementOnOneLine) {
  QString line = QStringLiteral("<OFX><STMTRS><BANKACCTFROM><ACCTID>1</BANKACCTFROM><BANKTRANLIST>");
  constexpr int kCount = 20000;
  for (int i = 0; i < kCount; ++i)
    line +=
        QStringLiteral("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20190101<TRNAMT>-%1.25<FITID>%1<NAME>P%1</STMTTRN>")
            .arg(i);
  // All three %1 in the text above are filled by the one arg call: i = 7 gives the amount -7.25,
  // the reference 7 and the name P7.
  line += QStringLiteral("</BANKTRANLIST></STMTRS></OFX>");
  EXPECT_EQ(Read({line}), kCount);
  ASSERT_EQ(list_.size(), static_cast<std::size_t>(kCount));
  // The last reference is 19999 and its amount -19999.25, which shows that order and content hold
  // to the end and not just the count.
  EXPECT_EQ(list_.back()->Reference(), QString::number(kCount - 1));
  EXPECT_DOUBLE_EQ(list_.back()->Amount(), -(kCount - 1) - 0.25);
}

}  // namespace
