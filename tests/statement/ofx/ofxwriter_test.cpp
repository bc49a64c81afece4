// The QBO document: its layout, the statements and message sets, transactions, FITIDs,
// encodings and the save. Every file written here also passes the independent check
// (onsgmls against the OFX DTD, and a read-back with ofxparse).

#include "statement/text/utils.h"
#include "tests/statement/ofx/ofxwriterfixture.h"
#include "tests/statement/ofx/qbocheck.h"

#include "platform/codepage.h"
#include "platform/textutil.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace {

// These helpers look at what the independent reader found in the file, not at the written lines.
QJsonArray Accounts(const TQboCheck& check) { return check.ReadBack.value(u"accounts").toArray(); }
QJsonArray Transactions(const TQboCheck& check, int account) {
  return Accounts(check).at(account).toObject().value(u"transactions").toArray();
}
// Qt answers an index or key that does not exist with an undefined value, which turns into an
// empty string. A missing field therefore compares equal to an empty expectation.
QString Field(const TQboCheck& check, int account, int transaction, const char* name) {
  return Transactions(check, account).at(transaction).toObject().value(QLatin1String(name)).toString();
}

}  // namespace

// Compares the whole file byte for byte, so any change of layout, header or order shows here
// first. The dates, the balance and the generated id can be compared because the fixture's clock
// stands still.
TEST_F(OFXWriterTest, WorkedExampleMatchesGoldenFile) {
  TOFXParser::SetEncoding(QStringLiteral("Western"));
  TOFXParser::SetBalance(2500.00);
  TParsedAccount* a = Account(1, QStringLiteral("123-456-78"));
  Tx(a, {At13(2019, 9, 5), -45.67, QStringLiteral("Coffee Corner"), QStringLiteral("Card purchase"),
         QStringLiteral("201909050001")});
  // Has no reference of its own and so gets a generated one.
  Tx(a, {At13(2019, 9, 10), 1500.00, QStringLiteral("ACME PAYROLL")});
  Write();
  EXPECT_EQ(bytes_, ReadTestData(QStringLiteral("statement/ofx/data/worked-example.qbo")));
  EXPECT_QBO_PASSES(path_, check);
  // The id is R, then the clock's 2019-09-23 10:15:30.456 as 20190923101530456, then the counter,
  // here 1.
  EXPECT_EQ(Field(check, 0, 1, "id"), QStringLiteral("R201909231015304561"));
}

// Transactions of zero are left out, so a list of nothing but zeros must give the same file as an
// empty list: a sign-on and no message set.
TEST_F(OFXWriterTest, EmptyOrAllZeroListGivesSignOnOnly) {
  TParsedAccount* a = Account(1);
  Tx(a, {At13(2019, 9, 5), 0.0, QStringLiteral("Nothing")});
  for (const bool withZero : {false, true}) {
    // The first pass clears the list and writes it empty. The second pass writes the zero
    // transaction that the end of the first one added.
    if (!withZero) list_.clear();
    const QStringList lines = Write();
    ASSERT_GE(lines.size(), 3);
    // The sign-on's closing tag directly before </OFX> proves that no statement stands between
    // them.
    EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("</SIGNONMSGSRSV1>"));
    EXPECT_EQ(lines.last(), QStringLiteral("</OFX>"));
    EXPECT_FALSE(lines.contains(QStringLiteral("<BANKMSGSRSV1>")));
    EXPECT_QBO_PASSES(path_, check);
    EXPECT_TRUE(Accounts(check).isEmpty());
    Tx(a, {At13(2019, 9, 5), 0.0, QStringLiteral("Nothing")});
  }
}

// The sixth value of the transaction is a check number, 1001. On a bank account a debit with such
// a number would be written as CHECK.
TEST_F(OFXWriterTest, CreditCardStatementHasNoBankIdOrAccountType) {
  TParsedAccount* a = Account(2, QStringLiteral("123-456-78"));
  Tx(a, {At13(2019, 9, 5), -45.67, QStringLiteral("Coffee Corner"), QString(), QString(), QStringLiteral("1001")});
  const QStringList lines = Write();
  for (const char* expected : {"<CREDITCARDMSGSRSV1>", "<CCSTMTTRNRS>", "<CCSTMTRS>", "<CCACCTFROM>", "</CCACCTFROM>",
                               "</CCSTMTRS>", "</CCSTMTTRNRS>", "</CREDITCARDMSGSRSV1>"})
    EXPECT_TRUE(lines.contains(QLatin1String(expected))) << expected;
  EXPECT_TRUE(Values(lines, QStringLiteral("BANKID")).isEmpty());
  EXPECT_TRUE(Values(lines, QStringLiteral("ACCTTYPE")).isEmpty());
  // A check number on a card is no check.
  EXPECT_EQ(Values(lines, QStringLiteral("TRNTYPE")), QStringList{QStringLiteral("DEBIT")});
  EXPECT_TRUE(Values(lines, QStringLiteral("CHECKNUM")).isEmpty());
  EXPECT_QBO_PASSES(path_, check);
  // The id 123-456-78 is reduced to its digits for a card just as for a bank account.
  EXPECT_EQ(Accounts(check).at(0).toObject().value(u"account_id").toString(), QStringLiteral("12345678"));
}

// The order of the list differs from the order the document needs, so the writer has to sort
// statements by kind into their message sets while keeping each run of an account together.
TEST_F(OFXWriterTest, EachKindOfStatementGoesIntoItsOwnMessageSet) {
  // A card first, then a bank account, then an investment account, then the card again.
  TParsedAccount* card = Account(2, QStringLiteral("4111"));
  TParsedAccount* bank = Account(1, QStringLiteral("2222"));
  TParsedAccount* broker = Account(4, QStringLiteral("3333"));
  Tx(card, {At13(2019, 9, 5), -10.00, QStringLiteral("Card one")});
  Tx(bank, {At13(2019, 9, 6), -20.00, QStringLiteral("Bank one")});
  Tx(broker, {At13(2019, 9, 7), 30.00, QStringLiteral("Dividend")});
  Tx(card, {At13(2019, 9, 8), -40.00, QStringLiteral("Card two")});
  const QStringList lines = Write();
  const auto at = [&](const char* s) { return lines.indexOf(QLatin1String(s)); };
  // The document type wants bank, then card, then investment message sets, each once.
  EXPECT_LT(at("</SIGNONMSGSRSV1>"), at("<BANKMSGSRSV1>"));
  EXPECT_LT(at("</BANKMSGSRSV1>"), at("<CREDITCARDMSGSRSV1>"));
  EXPECT_LT(at("</CREDITCARDMSGSRSV1>"), at("<INVSTMTMSGSRSV1>"));
  EXPECT_EQ(lines.count(QStringLiteral("<CREDITCARDMSGSRSV1>")), 1);
  EXPECT_EQ(lines.count(QStringLiteral("<CCSTMTRS>")), 2);  // card, bank, card: two runs of the card
  EXPECT_EQ(lines.count(QStringLiteral("<INVBANKTRAN>")), 1);
  EXPECT_QBO_PASSES(path_, check);
  // Four statements for three accounts, as the card has two runs.
  ASSERT_EQ(Accounts(check).size(), 4);
  double total = 0;
  for (const QJsonValue& acc : Accounts(check))
    for (const QJsonValue& t : acc.toObject().value(u"transactions").toArray())
      total += t.toObject().value(u"amount").toString().toDouble();
  // -10 - 20 + 30 - 40 = -40, so no transaction got lost or was written twice on its way into the
  // message sets.
  EXPECT_DOUBLE_EQ(total, -40.00);
}

// A statement is a run of neighbouring transactions with the same account, not the account itself:
// a, a, b, b, a gives three statements. The zero transaction of account 2222 is left out without
// breaking its run.
TEST_F(OFXWriterTest, RunsOfOneAccountGiveOneStatementEach) {
  TParsedAccount* a = Account(1, QStringLiteral("1111"));
  TParsedAccount* b = Account(1, QStringLiteral("2222"));
  Tx(a, {At13(2019, 9, 5), -1.00, QStringLiteral("A1")});
  Tx(a, {At13(2019, 9, 6), -2.00, QStringLiteral("A2")});
  Tx(b, {At13(2019, 9, 7), -3.00, QStringLiteral("B1")});
  Tx(b, {At13(2019, 9, 7), 0.00, QStringLiteral("B zero")});
  Tx(a, {At13(2019, 9, 8), -4.00, QStringLiteral("A3")});
  const QStringList lines = Write();
  // Ids shorter than six digits are filled up with zeros in front, so 1111 is written as 001111.
  EXPECT_EQ(Values(lines, QStringLiteral("ACCTID")),
            (QStringList{QStringLiteral("001111"), QStringLiteral("002222"), QStringLiteral("001111")}));
  EXPECT_EQ(lines.count(QStringLiteral("<BANKMSGSRSV1>")), 1);
  // The statement's dates are the account's range, not that of the transactions written.
  EXPECT_EQ(Values(lines, QStringLiteral("DTSTART")).at(0), QStringLiteral("20190905130000.000[-5]"));
  // The first statement holds only 5 and 6 September, yet it ends on the 8th, the date of A3 in
  // the third statement, because both belong to one account.
  EXPECT_EQ(Values(lines, QStringLiteral("DTEND")).at(0), QStringLiteral("20190908130000.000[-5]"));
  EXPECT_QBO_PASSES(path_, check);
  EXPECT_EQ(Accounts(check).size(), 3);
}

// A transaction may come without an account. It must still get a complete statement, with the
// default id, type and currency.
TEST_F(OFXWriterTest, TransactionWithoutAccountGetsTheDefaults) {
  Tx(nullptr, {At13(2019, 9, 5), -12.34, QStringLiteral("Loose")});
  const QStringList lines = Write();
  EXPECT_EQ(Values(lines, QStringLiteral("ACCTID")), QStringList{QStringLiteral("10000001")});
  EXPECT_EQ(Values(lines, QStringLiteral("ACCTTYPE")), QStringList{QStringLiteral("CHECKING")});
  EXPECT_EQ(Values(lines, QStringLiteral("CURDEF")), QStringList{QStringLiteral("USD")});
  // With no account there is no range of dates to take, so the clock's moment is used.
  EXPECT_EQ(Values(lines, QStringLiteral("DTSTART")), QStringList{QStringLiteral("20190923101530.000[-5]")});
  EXPECT_QBO_PASSES(path_, check);
  EXPECT_EQ(Field(check, 0, 0, "amount"), QStringLiteral("-12.34"));
}

// The cases run in order and share the bank id setting, so they must not be rearranged: "abc" and
// "-5" are refused and expect the 1234567890 that the case before them set. The target id, where
// given, wins over the account's own: " 98-76 " is written as 009876 although the account is 1234.
// A bank id from the settings is filled up to nine digits, so 123 becomes 000000123.
TEST_F(OFXWriterTest, AccountIdsAndBankIds) {
  struct Case {
    const char* target;
    const char* accountID;
    const char* bankOption;  // nullptr: left alone
    const char* acctid;
    const char* bankid;
  } cases[] = {
      // An id with letters is written as it stands: its digits alone would name another
      // account, and two such ids would both become 000001.
      {"", "12-AB", nullptr, "12-AB", "122000661"},
      {"", "ABC", nullptr, "ABC", "122000661"},
      {"", "X0000001", nullptr, "X0000001", "122000661"},
      {"", "A<B>&C", nullptr, "ABC", "122000661"},  // what the format cannot carry is left out
      // A number keeps its digits, at least six, as every earlier conversion wrote it.
      {"", "123-456-78", nullptr, "12345678", "122000661"},
      {"", "12300 000012345678", nullptr, "12300000012345678", "122000661"},
      {"", " - ", nullptr, "000001", "122000661"},
      {"", "", nullptr, "10000001", "122000661"},
      {"", "1234567890123", nullptr, "1234567890123", "122000661"},
      {" 98-76 ", "1234", nullptr, "009876", "122000661"},
      {"", "1", "123", "000001", "000000123"},
      {"", "1", "1234567890", "000001", "1234567890"},
      {"", "1", "abc", "000001", "1234567890"},  // refused: the previous id stays
      {"", "1", "-5", "000001", "1234567890"},
      {"", "1", "", "000001", "122000661"},      // empty restores the start-up id
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accountID);
    accounts_.clear();
    list_.clear();
    TParsedAccount* a = Account(1, QString::fromLatin1(c.accountID));
    a->SetTargetAccountID(QString::fromLatin1(c.target));
    // Null leaves the setting alone, which is not the same as the empty text, which resets it.
    if (c.bankOption) TOFXParser::SetDefaultBankID(QString::fromLatin1(c.bankOption));
    Tx(a, {At13(2019, 9, 5), -1.00, QStringLiteral("X")});
    const QStringList lines = Write();
    EXPECT_EQ(Values(lines, QStringLiteral("ACCTID")), QStringList{QLatin1String(c.acctid)});
    EXPECT_EQ(Values(lines, QStringLiteral("BANKID")), QStringList{QLatin1String(c.bankid)});
  }
  // Only the file of the last case is still at path_ here, so the independent check covers that
  // one.
  EXPECT_QBO_PASSES(path_, check);
}

// Blanks around a branch id are trimmed, and a refused value leaves the earlier one in force, so
// 42 is written after both calls.
TEST_F(OFXWriterTest, BranchIdAndCurrency) {
  TOFXParser::SetBranchID(QStringLiteral(" 42 "));
  TOFXParser::SetBranchID(QStringLiteral("x"));  // refused
  TParsedAccount* eur = Account(1, QStringLiteral("1"), QStringLiteral("eur"));
  Tx(eur, {At13(2019, 9, 5), -1.00, QStringLiteral("X")});
  QStringList lines = Write();
  EXPECT_EQ(Values(lines, QStringLiteral("BRANCHID")), QStringList{QStringLiteral("42")});
  EXPECT_EQ(Values(lines, QStringLiteral("CURDEF")), QStringList{QStringLiteral("EUR")});
  // The forced currency wins over the account's EUR. Like the account's own, it is given in lower
  // case and written in upper case.
  TOFXParser::SetForceCurrency(true, QStringLiteral("cad"));
  lines = Write();
  EXPECT_EQ(Values(lines, QStringLiteral("CURDEF")), QStringList{QStringLiteral("CAD")});
  EXPECT_QBO_PASSES(path_, check);
  EXPECT_EQ(Accounts(check).at(0).toObject().value(u"curdef").toString(), QStringLiteral("CAD"));
}

// NAME holds at most 32 characters, so 40 times N is cut to 32. MEMO holds 160 and the second
// reference must fit into that, so the memo is cut to 155 characters to leave room for " REF9"
// with its five. An ampersand becomes a blank, which is why "A & B" ends up with three blanks in a
// row. Western drops accents, while UTF8 keeps them.
TEST_F(OFXWriterTest, NameAndMemoTexts) {
  struct Case {
    const char* encoding;
    QString payee;
    QString memo;
    QString reference2;
    QString name;      // expected NAME, empty: no NAME line
    QString memoLine;  // expected MEMO, empty: no MEMO line
  } cases[] = {
      {"Western", QString(40, u'N'), QString(), QString(), QString(32, u'N'), QString()},
      {"Western", QStringLiteral("Caf\u00E9 D\u00E9j\u00E0"), QStringLiteral("\u00DCber"), QString(),
       QStringLiteral("Cafe Deja"), QStringLiteral("Uber")},
      {"Western", QStringLiteral("A & B"), QStringLiteral("x&y"), QString(), QStringLiteral("A   B"),
       QStringLiteral("x y")},
      {"Western", QStringLiteral("Pay<br>ee <b>"), QStringLiteral("line<BR>two"), QString(),
       QStringLiteral("Payee b"), QStringLiteral("linetwo")},
      {"Western", QStringLiteral("X"), QString(200, u'm'), QStringLiteral("REF9"), QStringLiteral("X"),
       QString(155, u'm') + QStringLiteral(" REF9")},
      {"Western", QStringLiteral("Tab\tbed"), QString(), QString(), QStringLiteral("Tab bed"), QString()},
      // A character beyond the BMP is one unknown character in ASCII output.
      {"Western", QStringLiteral("Joy \U0001F600!"), QString(), QString(), QStringLiteral("Joy ?!"), QString()},
      // A cut never splits a surrogate pair: the pair at units 32 and 33 goes whole.
      {"UTF8", QString(31, u'a') + QStringLiteral("\U0001F600"), QString(), QString(), QString(31, u'a'), QString()},
      {"UTF8", QString(30, u'a') + QStringLiteral("\U0001F600"), QString(), QString(),
       QString(30, u'a') + QStringLiteral("\U0001F600"), QString()},
      {"UTF8", QStringLiteral("Caf\u00E9"), QString(), QString(), QStringLiteral("Caf\u00E9"), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payee.toStdString());
    // Accounts and list are emptied so that the file holds just this case and account 0,
    // transaction 0 is the one to look at.
    accounts_.clear();
    list_.clear();
    TOFXParser::SetEncoding(QString::fromLatin1(c.encoding));
    TParsedAccount* a = Account(1, QStringLiteral("1"));
    Tx(a, {At13(2019, 9, 5), -1.00, c.payee, c.memo, QString(), QString(), c.reference2});
    const QStringList lines = Write();
    EXPECT_QBO_PASSES(path_, check);
    // Compares what the independent reader got, so the expected texts have to survive both the
    // writing and its parsing.
    EXPECT_EQ(Field(check, 0, 0, "payee"), c.name);
    EXPECT_EQ(Field(check, 0, 0, "memo"), c.memoLine);
  }
}

// The memo is joined to the payee first and the result cut afterwards. "Shop " takes five
// characters, which leaves 27 of the description and ends the name at "the p".
TEST_F(OFXWriterTest, AddDescriptionToPayeeJoinsMemoBeforeTheCut) {
  TOFXParser::SetAddDescriptionToPayee(true);
  TParsedAccount* a = Account(1, QStringLiteral("1"));
  Tx(a, {At13(2019, 9, 5), -1.00, QStringLiteral("Shop"), QStringLiteral("a long description of the purchase")});
  const QStringList lines = Write();
  EXPECT_EQ(Values(lines, QStringLiteral("NAME")), QStringList{QStringLiteral("Shop a long description of the p")});
}

// A debit with a usable check number is written as CHECK, while a credit keeps its type and still
// carries the number. Numbers are cut to twelve characters. With nonNumeric off, "ABC" is not
// accepted, and "0" counts as no number. Markup is removed before the decision: "<br>" leaves
// nothing and the line stays a DEBIT, while "<12>" leaves 12.
TEST_F(OFXWriterTest, CheckNumbers) {
  struct Case {
    double amount;
    const char* checkNum;
    bool nonNumeric;
    const char* trnType;
    const char* checkLine;  // empty: no CHECKNUM line
  } cases[] = {
      {-10, "1234", true, "CHECK", "1234"},
      {10, "1234", true, "CREDIT", "1234"},
      {-10, "12345678901234", true, "CHECK", "123456789012"},
      {-10, "ABC", true, "CHECK", "ABC"},
      {-10, "ABC", false, "DEBIT", ""},
      {-10, "0", false, "DEBIT", ""},
      {-10, "77", false, "CHECK", "77"},
      {-10, "<br>", true, "DEBIT", ""},
      {-10, "<12>", true, "CHECK", "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.checkNum);
    accounts_.clear();
    list_.clear();
    TOFXParser::SetNonNumericChecks(c.nonNumeric);
    TParsedAccount* a = Account(1, QStringLiteral("1"));
    TParsedTransaction* t =
        Tx(a, {At13(2019, 9, 5), c.amount, QStringLiteral("X"), QString(), QString(), QLatin1String(c.checkNum)});
    const QStringList lines = Write();
    EXPECT_EQ(Values(lines, QStringLiteral("TRNTYPE")), QStringList{QLatin1String(c.trnType)});
    // Joining turns "no such line" into an empty text, so one comparison serves both kinds of
    // case.
    EXPECT_EQ(Values(lines, QStringLiteral("CHECKNUM")).join(QString()), QLatin1String(c.checkLine));
    EXPECT_FALSE(t->CheckNum().contains(u'<'));  // the markup is gone from the model too
    EXPECT_QBO_PASSES(path_, check);
  }
}

// The ids in the settings only fill gaps: what the statement itself gave comes first, provided it
// can be written as a bank id.
TEST_F(OFXWriterTest, AStatementsOwnBankAndBranchIdsAreKept) {
  // The settings' ids differ from those of the cases, so the written value tells which source was
  // used. The setting 123 is filled up to 000000123, whereas the statement's own 0004 is not.
  TOFXParser::SetDefaultBankID(QStringLiteral("123"));
  TOFXParser::SetBranchID(QStringLiteral("42"));
  struct Case {
    const char* bankID;    // the account's own, as its statement gave it
    const char* branchID;
    const char* bankid;    // written
    const char* branchid;  // written; "" for none
  } cases[] = {
      {"011000015", "7", "011000015", "7"},  // a routing number and branch of the statement
      {"0004", "", "0004", "42"},             // a short bank number stays as the bank gave it
      {"", "", "000000123", "42"},            // none given: the settings' ids
      {"broker.example.com", "", "000000123", "42"},  // a broker's name is no bank id
      {"1234567890", "", "000000123", "42"},  // longer than a BANKID may be
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bankID);
    accounts_.clear();
    list_.clear();
    TParsedAccount* a = Account(1, QStringLiteral("9000"));
    a->SetBankID(QString::fromLatin1(c.bankID));
    a->SetBranchID(QString::fromLatin1(c.branchID));
    Tx(a, {At13(2019, 9, 5), -1.00, QStringLiteral("X")});
    const QStringList lines = Write();
    EXPECT_EQ(Values(lines, QStringLiteral("BANKID")), QStringList{QLatin1String(c.bankid)});
    EXPECT_EQ(Values(lines, QStringLiteral("BRANCHID")),
              *c.branchid ? QStringList{QLatin1String(c.branchid)} : QStringList{});
  }
  EXPECT_QBO_PASSES(path_, check);
}

TEST_F(OFXWriterTest, AReferenceAStatementRepeatsIsRanked) {
  // One reference on three lines (a CSV whose reference column repeats one value) and a
  // reference that already reads as a rank: every FITID of the statement is its own, and
  // another account keeps its references as they are.
  TParsedAccount* a = Account(1, QStringLiteral("1"));
  TParsedAccount* b = Account(1, QStringLiteral("2"));
  // The second REF would become REF-2, but B already has that as its own reference, so C moves on
  // to REF-3. " REF " and "R<EF" turn into REF once blanks and brackets are removed and therefore
  // count as repeats too, giving REF-4 and REF-5. Comparing the raw references instead would let
  // equal FITIDs through.
  Tx(a, {At13(2019, 9, 5), -1.00, QStringLiteral("A"), QString(), QStringLiteral("REF")});
  Tx(a, {At13(2019, 9, 5), -2.00, QStringLiteral("B"), QString(), QStringLiteral("REF-2")});
  Tx(a, {At13(2019, 9, 6), -3.00, QStringLiteral("C"), QString(), QStringLiteral("REF")});
  Tx(a, {At13(2019, 9, 7), -4.00, QStringLiteral("D"), QString(), QStringLiteral(" REF ")});
  Tx(a, {At13(2019, 9, 8), -5.00, QStringLiteral("E"), QString(), QStringLiteral("R<EF")});
  Tx(b, {At13(2019, 9, 5), -6.00, QStringLiteral("F"), QString(), QStringLiteral("REF")});
  // Ranking has to give the same result whether the text is written as ANSI or as UTF-8.
  for (const char* encoding : {"Western", "Unicode"}) {
    SCOPED_TRACE(encoding);
    TOFXParser::SetEncoding(QString::fromLatin1(encoding));
    const QStringList fitids = Values(Write(), QStringLiteral("FITID"));
    EXPECT_EQ(fitids, (QStringList{"REF", "REF-2", "REF-3", "REF-4", "REF-5", "REF"}));
  }
  EXPECT_QBO_PASSES(path_, check);
  EXPECT_EQ(Transactions(check, 0).size(), 5);
}

// Three purchases agree in date, amount and payee and so share a hash. They are told apart by
// rank, while a transaction with its own reference keeps it.
TEST_F(OFXWriterTest, DeterministicReferencesKeepIdenticalPurchasesApart) {
  TOFXParser::SetDeterministicReference(true);
  TParsedAccount* a = Account(1, QStringLiteral("1"));
  for (int i = 0; i < 3; ++i) Tx(a, {At13(2019, 9, 5), -4.50, QStringLiteral("Coffee Corner")});
  Tx(a, {At13(2019, 9, 5), -4.50, QStringLiteral("Tea Room")});
  Tx(a, {At13(2019, 9, 5), -4.50, QStringLiteral("Coffee Corner"), QString(), QStringLiteral("BANK-1")});
  const QStringList first = Write();
  // The id is hashed from the texts as they are written, date with zone and amount with two
  // decimals, and from the payee in upper case. A change in any of these formats changes the ids,
  // and a repeated import would no longer recognise its transactions.
  const QString hash =
      u'R' + FNV1aHash(QStringLiteral("20190905130000.000[-5]") + QStringLiteral("-4.50") + QStringLiteral("COFFEE CORNER"));
  const QStringList fitids = Values(first, QStringLiteral("FITID"));
  ASSERT_EQ(fitids.size(), 5);
  EXPECT_EQ(fitids.at(0), hash);
  EXPECT_EQ(fitids.at(1), hash + QStringLiteral("-2"));
  EXPECT_EQ(fitids.at(2), hash + QStringLiteral("-3"));
  // The same day and amount with another payee must give another id, not a further rank.
  EXPECT_NE(fitids.at(3), hash);
  EXPECT_EQ(fitids.at(4), QStringLiteral("BANK-1"));
  // Another run gives the same ids, so a repeated import finds the same transactions.
  EXPECT_EQ(Values(Write(), QStringLiteral("FITID")), fitids);
  EXPECT_QBO_PASSES(path_, check);
  EXPECT_EQ(Transactions(check, 0).size(), 5);
}

TEST_F(OFXWriterTest, GeneratedReferencesUseClockAndCounter) {
  // The counter is raised before it is used, so the first generated id ends in 42.
  OFXReferenceCounter() = 41;
  TParsedAccount* a = Account(1, QStringLiteral("1"));
  // A transaction with its own reference uses up no number: the next one still gets 42.
  Tx(a, {At13(2019, 9, 5), -1.00, QStringLiteral("X"), QString(), QStringLiteral("KEEP")});
  Tx(a, {At13(2019, 9, 5), -1.00, QStringLiteral("X")});
  EXPECT_EQ(Values(Write(), QStringLiteral("FITID")),
            (QStringList{QStringLiteral("KEEP"), QStringLiteral("R2019092310153045642")}));
  // From here on a reference of its own no longer protects a transaction: KEEP is replaced too.
  // The counter goes on from the write before, hence 43 and 44.
  TOFXParser::SetGenerateUniqueReference(true);
  EXPECT_EQ(Values(Write(), QStringLiteral("FITID")),
            (QStringList{QStringLiteral("R2019092310153045643"), QStringLiteral("R2019092310153045644")}));
}

// The parent itself is not written. Each split that has an amount stands in for it, with its
// category put in front of the parent's payee and memo and with the parent's date.
TEST_F(OFXWriterTest, SplitParentIsWrittenAsItsSplits) {
  TParsedAccount* a = Account(1, QStringLiteral("1"));
  TParsedTransaction* parent = Tx(a, {At13(2019, 9, 5), -30.00, QStringLiteral("Coffee Corner")});
  parent->SetRawMemo(QStringLiteral("Visit"));
  auto split = std::make_unique<TParsedTransaction>();
  split->SetRawCategory(QStringLiteral("Food"));
  split->SetAmount(-30.00);
  // Gets no amount, so only one STMTTRN is expected although the parent has two splits.
  auto zero = std::make_unique<TParsedTransaction>();
  zero->SetRawCategory(QStringLiteral("Tip"));
  // The parent takes over ownership of the splits, so the pointers here are empty afterwards.
  parent->AddSplitTransaction(std::move(split));
  parent->AddSplitTransaction(std::move(zero));
  QStringList lines = Write();
  EXPECT_EQ(lines.count(QStringLiteral("<STMTTRN>")), 1);
  // The two separators differ: the name has no blank before its hyphen, the memo has one.
  EXPECT_EQ(Values(lines, QStringLiteral("NAME")), QStringList{QStringLiteral("Food- Coffee Corner")});
  EXPECT_EQ(Values(lines, QStringLiteral("MEMO")), QStringList{QStringLiteral("Food - Visit")});
  EXPECT_EQ(Values(lines, QStringLiteral("DTPOSTED")), QStringList{QStringLiteral("20190905130000.000[-5]")});
  EXPECT_QBO_PASSES(path_, check);

  // Switched off, the parent is written as an ordinary transaction and its splits do not appear.
  TOFXParser::MakeSplitTransactionsSeparate(false);
  lines = Write();
  EXPECT_EQ(Values(lines, QStringLiteral("NAME")), QStringList{QStringLiteral("Coffee Corner")});
}

// The parent's amount is 0, which for a transaction without splits means it is left out. Here the
// splits must be looked at first, or 100 and -100 would both be lost.
TEST_F(OFXWriterTest, SplitsThatCancelOutAreStillWritten) {
  TParsedAccount* a = Account(1, QStringLiteral("1"));
  TParsedTransaction* parent = Tx(a, {At13(2019, 9, 5), 0.0, QStringLiteral("Transfer")});
  for (double v : {100.0, -100.0}) {
    auto s = std::make_unique<TParsedTransaction>();
    s->SetRawCategory(v > 0 ? QStringLiteral("In") : QStringLiteral("Out"));
    s->SetAmount(v);
    parent->AddSplitTransaction(std::move(s));
  }
  const QStringList lines = Write();
  EXPECT_EQ(Values(lines, QStringLiteral("TRNAMT")), (QStringList{QStringLiteral("100.00"), QStringLiteral("-100.00")}));
  EXPECT_QBO_PASSES(path_, check);
}

TEST_F(OFXWriterTest, DecimalCommaIsUsedForTheRunOnly) {
  TOFXParser::SetBalance(2500);
  TParsedAccount* a = Account(1, QStringLiteral("1"));
  Tx(a, {At13(2019, 9, 5), -45.67, QStringLiteral("X")});
  // Set to a point on purpose, so that the check after the write can tell whether the separator
  // was put back.
  FormatSettings().DecimalSeparator = u'.';
  const QStringList lines = Write(QStringLiteral("3000"), true);
  EXPECT_EQ(Values(lines, QStringLiteral("TRNAMT")), QStringList{QStringLiteral("-45,67")});
  EXPECT_EQ(Values(lines, QStringLiteral("BALAMT")), QStringList{QStringLiteral("2500,00")});
  EXPECT_EQ(FormatSettings().DecimalSeparator, QChar(u'.'));
  EXPECT_QBO_PASSES(path_, check);
  // The independent reader understands the comma and gives the amount back with a point.
  EXPECT_EQ(Field(check, 0, 0, "amount"), QStringLiteral("-45.67"));
}

TEST_F(OFXWriterTest, EncodingsDeclareAndUseTheirCodePage) {
  struct Case {
    const char* encoding;
    const char* encodingLine;
    const char* charsetLine;
    int codePage;
    QString payee;
  } cases[] = {
      {"Japanese", "ENCODING:USASCII", "CHARSET:932", 932, QStringLiteral("\u6771\u4EAC\u30AB\u30D5\u30A7")},
      {"Hebrew", "ENCODING:USASCII", "CHARSET:1255", 1255, QStringLiteral("\u05E9\u05DC\u05D5\u05DD")},
      {"UTF8", "ENCODING:UTF-8", "CHARSET:CSUNICODE", codepage::kUtf8, QStringLiteral("Caf\u00E9 \u6771\u4EAC")},
      {"Unicode", "ENCODING:UTF-8", "CHARSET:CSUNICODE", codepage::kUtf8, QStringLiteral("Stra\u00DFe")},
      {"Polish", "ENCODING:USASCII", "CHARSET:1252", codepage::kAnsi, QStringLiteral("Caf\u00E9")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding);
    accounts_.clear();
    list_.clear();
    TOFXParser::SetEncoding(QLatin1String(c.encoding));
    TParsedAccount* a = Account(1, QStringLiteral("1"));
    Tx(a, {At13(2019, 9, 5), -1.00, c.payee});
    const QStringList lines = Write();
    // Only the UTF-8 files start with a byte order mark.
    const bool bom = c.codePage == codepage::kUtf8;
    EXPECT_EQ(bytes_.startsWith("\xEF\xBB\xBF"), bom);
    // The encoding and the character set are the fifth and sixth lines of the header, which fixes
    // their place as well as their text.
    EXPECT_EQ(lines.at(4), QLatin1String(c.encodingLine));
    EXPECT_EQ(lines.at(5), QLatin1String(c.charsetLine));
    // Searches the raw bytes for the payee in the expected code page, so a header that declares
    // one code page over text written in another is caught here.
    EXPECT_TRUE(bytes_.contains("<NAME>" + codepage::Encode(c.payee, c.codePage) + "\r\n"));
    EXPECT_QBO_PASSES(path_, check);
    EXPECT_EQ(Field(check, 0, 0, "payee"), c.payee);
  }
}

// The header declares the encoding the bytes are written in, also when the encoding
// option (which a quiet conversion never sets) names another one.
TEST_F(OFXWriterTest, HeaderDeclaresTheEncodingOfTheBytes) {
  // option is what SetEncoding is given, file is the encoding passed to CreateOFXFile. The two
  // disagree in both cases, and the file's must decide the header, the byte order mark and whether
  // accents survive.
  struct Case {
    const char* option;
    const char* file;
    const char* encodingLine;
    const char* charsetLine;
    bool bom;
    QString payee;    // as given
    QString written;  // as read back
  } cases[] = {
      {"Western", "Unicode", "ENCODING:UTF-8", "CHARSET:CSUNICODE", true,
       QStringLiteral("Caf\u00E9 \u0141\u00F3d\u017A"), QStringLiteral("Caf\u00E9 \u0141\u00F3d\u017A")},
      {"Unicode", "Western", "ENCODING:USASCII", "CHARSET:1252", false, QStringLiteral("Caf\u00E9"),
       QStringLiteral("Cafe")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    accounts_.clear();
    list_.clear();
    TOFXParser::SetEncoding(QLatin1String(c.option));
    TParsedAccount* a = Account(1, QStringLiteral("1"));
    Tx(a, {At13(2019, 9, 5), -1.00, c.payee});
    path_ = MakeTempFolder() + QStringLiteral("/out.qbo");
    // Calls the parser directly instead of through Write, because the encoding of the file has to
    // differ from the option.
    ASSERT_TRUE(TOFXParser::CreateOFXFile(path_, QLatin1String(c.file), 0, list_, QString(), QString(),
                                          QStringLiteral("3000"), false, 2, 4));
    bytes_ = ReadFile(path_);
    EXPECT_EQ(bytes_.startsWith("\xEF\xBB\xBF"), c.bom);
    // The three bytes of the mark are cut off so that they do not turn into characters of the
    // first line.
    const QStringList lines = QString::fromLatin1(bytes_.mid(c.bom ? 3 : 0)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.at(4), QLatin1String(c.encodingLine));
    EXPECT_EQ(lines.at(5), QLatin1String(c.charsetLine));
    EXPECT_QBO_PASSES(path_, check);
    EXPECT_EQ(Field(check, 0, 0, "payee"), c.written);
  }
}

// An empty value must leave the whole line out, as an INTU.BID element without content would say
// nothing.
TEST_F(OFXWriterTest, EmptyIntuBidWritesNoIntuBidLine) {
  TParsedAccount* a = Account(1, QStringLiteral("1"));
  Tx(a, {At13(2019, 9, 5), -1.00, QStringLiteral("X")});
  const QStringList lines = Write(QString());
  EXPECT_TRUE(Values(lines, QStringLiteral("INTU.BID")).isEmpty());
  EXPECT_QBO_PASSES(path_, check);
}

// By default a value's element has no closing tag, as SGML allows. With the option on, the value
// and its closing tag share one line, and the file must still pass the same check.
TEST_F(OFXWriterTest, CloseAllTagsClosesEveryElement) {
  TOFXParser::SetCloseAllTags(true);
  TParsedAccount* a = Account(1, QStringLiteral("1"));
  Tx(a, {At13(2019, 9, 5), -1.00, QStringLiteral("X")});
  const QStringList lines = Write();
  EXPECT_TRUE(lines.contains(QStringLiteral("<NAME>X</NAME>")));
  EXPECT_TRUE(lines.contains(QStringLiteral("<TRNTYPE>DEBIT</TRNTYPE>")));
  EXPECT_QBO_PASSES(path_, check);
}

// An id must stay distinct, so its ampersand is escaped and read back as it was, whereas a name or
// memo gets a blank instead. Angle brackets are dropped in both.
TEST_F(OFXWriterTest, AmpersandOutsideNameAndMemoIsEscaped) {
  TParsedAccount* a = Account(1, QStringLiteral("1"));
  Tx(a, {At13(2019, 9, 5), -1.00, QStringLiteral("X"), QString(), QStringLiteral("A&B<1>")});
  const QStringList lines = Write();
  EXPECT_EQ(Values(lines, QStringLiteral("FITID")), QStringList{QStringLiteral("A&amp;B1")});
  EXPECT_QBO_PASSES(path_, check);
  EXPECT_EQ(Field(check, 0, 0, "id"), QStringLiteral("A&B1"));
}

// Three ways to fail: a folder that does not exist, a path that is itself a folder, and an empty
// path. Each has to be answered with false.
TEST_F(OFXWriterTest, FailedSaveReturnsFalseAndLeavesNoFile) {
  TParsedAccount* a = Account(1, QStringLiteral("1"));
  Tx(a, {At13(2019, 9, 5), -1.00, QStringLiteral("X")});
  const QString folder = MakeTempFolder();
  const QString missing = folder + QStringLiteral("/no/such/folder/out.qbo");
  EXPECT_FALSE(TOFXParser::CreateOFXFile(missing, QStringLiteral("Western"), 0, list_, QString(), QString(),
                                         QStringLiteral("3000"), false, 2, 4));
  EXPECT_FALSE(QFileInfo::exists(missing));
  EXPECT_FALSE(TOFXParser::CreateOFXFile(folder, QStringLiteral("Western"), 0, list_, QString(), QString(),
                                         QStringLiteral("3000"), false, 2, 4));
  EXPECT_FALSE(TOFXParser::CreateOFXFile(QString(), QStringLiteral("Western"), 0, list_, QString(), QString(),
                                         QStringLiteral("3000"), false, 2, 4));
  // Hidden and temporary files would matter as much as a half-written target, and the folder that
  // was given as a path must still be there and empty.
  EXPECT_TRUE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(OFXWriterTest, SavingReplacesAnExistingFile) {
  TParsedAccount* a = Account(1, QStringLiteral("1"));
  Tx(a, {At13(2019, 9, 5), -1.00, QStringLiteral("X")});
  const QString path = MakeTempFolder() + QStringLiteral("/out.qbo");
  {
    // The inner block closes the file before it is replaced. Its 100000 bytes are far more than
    // the new document needs, so text that is written over the old content without cutting the
    // rest off fails the check of the ending below.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100000, 'x'));
  }
  ASSERT_TRUE(TOFXParser::CreateOFXFile(path, QStringLiteral("Western"), 0, list_, QString(), QString(),
                                        QStringLiteral("3000"), false, 2, 4));
  EXPECT_TRUE(ReadFile(path).startsWith("OFXHEADER:100\r\n"));
  EXPECT_TRUE(ReadFile(path).endsWith("</OFX>\r\n"));
}

TEST_F(OFXWriterTest, LargeDocumentIsWrittenWhole) {
  // Several times the size of one piece handed to the file.
  TParsedAccount* a = Account(1, QStringLiteral("1"));
  // The second half of the transactions goes to a card, so the long document also crosses from one
  // message set to the next.
  TParsedAccount* c = Account(2, QStringLiteral("2"));
  constexpr int kCount = 3000;
  for (int i = 0; i < kCount; ++i)
    Tx(i < kCount / 2 ? a : c, {At13(2019, 1, 1) + i % 300, -(1.0 + i), QStringLiteral("Payee ") + IntToStr(i)});
  const QStringList lines = Write();
  // Makes sure that the document really is large, more than 262144 bytes; otherwise the test would
  // pass without testing what it is for.
  EXPECT_GT(bytes_.size(), 4 * 65536);
  EXPECT_EQ(lines.count(QStringLiteral("<STMTTRN>")), kCount);
  EXPECT_QBO_PASSES(path_, check);
  int read = 0;
  for (const QJsonValue& acc : Accounts(check)) read += acc.toObject().value(u"transactions").toArray().size();
  // Counting in the read-back as well shows that no piece was lost or repeated in a way that the
  // line count alone would miss.
  EXPECT_EQ(read, kCount);
}

namespace {

// Dates repeat from one transaction to the next; a transaction without a date between them
// is dated with the moment of writing, and the next one gets its own date again.
TEST_F(OFXWriterTest, RepeatedDatesAndUndatedTransactions) {
  TParsedAccount* a = Account(1, QStringLiteral("1111"));
  Tx(a, {At13(2019, 9, 5), -1.00, QStringLiteral("A1")});
  Tx(a, {At13(2019, 9, 5), -2.00, QStringLiteral("A2")});
  // A date of 0 means that the transaction has none.
  Tx(a, {0, -3.00, QStringLiteral("Undated")});
  Tx(a, {At13(2019, 9, 5), -4.00, QStringLiteral("A3")});
  Tx(a, {At13(2019, 9, 6), -5.00, QStringLiteral("A4")});
  const QStringList lines = Write();
  // The third date is the clock's 2019-09-23 10:15:30; the others carry their own day at 13:00.
  EXPECT_EQ(Values(lines, QStringLiteral("DTPOSTED")),
            (QStringList{QStringLiteral("20190905130000.000[-5]"), QStringLiteral("20190905130000.000[-5]"),
                         QStringLiteral("20190923101530.000[-5]"), QStringLiteral("20190905130000.000[-5]"),
                         QStringLiteral("20190906130000.000[-5]")}));
}

}  // namespace

// An account whose statement prints three decimals, whose currency has three or one of whose
// amounts has a third decimal keeps them: 12.125 dinars is no 12.13. Every other account is
// written with the two decimals asked for, in the same file too, binary noise and all.
TEST_F(OFXWriterTest, ThreeDecimalAccountsKeepTheirDecimals) {
  // Printed is the number of decimals the statement itself shows, with 0 where nothing is known.
  // Currency may be given in lower case, as the Omani case does.
  struct TCase {
    const char* Name;
    const char* Currency;
    int Printed;
    double Amount;
    double Balance;
    const char* AmountText;
    const char* BalanceText;
  };
  // The sums are there because 0.1 + 0.2 is stored as slightly more than 0.3. Such noise must not
  // pass for a third decimal, so 0.30 and 8.01 are expected. A true third decimal in one amount,
  // -12.125, switches the whole account, so its balance of 1000.555 keeps three as well.
  const TCase cases[] = {
      {"two decimals", "EUR", 0, -12.5, 1000.56, "-12.50", "1000.56"},
      {"two decimals of a sum", "EUR", 0, 0.1 + 0.2, 2.67 * 3, "0.30", "8.01"},
      {"printed with three", "EUR", 3, -12.5, 1000.555, "-12.500", "1000.555"},
      {"a third decimal", "EUR", 0, -12.125, 1000.555, "-12.125", "1000.555"},
      {"Kuwaiti dinars", "KWD", 0, -12.5, 1000.555, "-12.500", "1000.555"},
      {"Omani rials", "omr", 0, -12.5, 1000.555, "-12.500", "1000.555"},
      {"Tunisian dinars", "TND", 0, -12.5, 1000.555, "-12.500", "1000.555"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    list_.clear();
    TParsedAccount* a = Account(1, QStringLiteral("1"), QLatin1String(c.Currency));
    a->SetPrintedDecimals(c.Printed);
    a->SetBalance(c.Balance);
    // The second account goes into the same file and must keep its two decimals, -4.50 and 5.00,
    // in each case, which shows that the choice is made per account and not per file.
    TParsedAccount* usd = Account(1, QStringLiteral("2"), QStringLiteral("USD"));
    usd->SetBalance(5);
    Tx(a, {At13(2019, 9, 5), c.Amount, QStringLiteral("X")});
    Tx(usd, {At13(2019, 9, 6), -4.5, QStringLiteral("Y")});
    const QStringList lines = Write();
    EXPECT_EQ(Values(lines, QStringLiteral("TRNAMT")),
              (QStringList{QLatin1String(c.AmountText), QStringLiteral("-4.50")}));
    EXPECT_EQ(Values(lines, QStringLiteral("BALAMT")),
              (QStringList{QLatin1String(c.BalanceText), QStringLiteral("5.00")}));
    EXPECT_QBO_PASSES(path_, check);
    EXPECT_EQ(Field(check, 0, 0, "amount"), QLatin1String(c.AmountText));
  }
}
