// The writer's texts and options: date texts with their time-zone suffix, ASCII folding,
// ids, element lines, account types, INTU.BID injection; and the investment pieces.

#include "statement/model/security.h"
#include "statement/ofx/ofxtransliteration.h"
#include "statement/ofx/ofxwritertext.h"
#include "tests/statement/ofx/ofxwriterfixture.h"
#include "tests/statement/ofx/qbocheck.h"

#include <QFile>
#include <QJsonArray>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

// The suffix comes from the clock's offset at the call, not from the date being written: At13's
// 13:00 prints as 130000 in each case. The offset is cut toward zero to whole hours, so -210
// minutes is -3.5 hours and gives [-3], 345 gives [5] and -59 gives [0]. Beyond twelve hours it is
// held at 12, so 780 and 840 minutes both give [12].
TEST_F(OFXWriterTest, DateTextCarriesTheOffsetAtTheMomentOfWriting) {
  struct Case {
    int offsetMinutes;
    const char* suffix;
  } cases[] = {
      {-300, "[-5]"}, {60, "[1]"}, {0, "[0]"}, {840, "[12]"}, {780, "[12]"}, {-210, "[-3]"},
      {345, "[5]"},   {-59, "[0]"}, {-720, "[-12]"}, {-600, "[-10]"},
  };
  for (const Case& c : cases) {
    // The offset must be set before the call, since the text is built from the clock as it stands
    // then.
    clock_.SetUtcOffsetMinutes(c.offsetMinutes);
    EXPECT_EQ(TOFXParser::OFXDateToStr(At13(2019, 9, 5)), QStringLiteral("20190905130000.000") + QLatin1String(c.suffix))
        << c.offsetMinutes;
  }
}

// Dates that cannot be written fall back to the fixture clock's present time, 10:15:30 on 23
// September 2019 at -5 hours, so the output still has a valid date. That covers zero,
// not-a-number, infinity and day numbers far outside the calendar on either side.
TEST_F(OFXWriterTest, DateTextOfMissingOrBadDatesIsTheCurrentMoment) {
  const QString now = QStringLiteral("20190923101530.000[-5]");
  EXPECT_EQ(TOFXParser::OFXDateToStr(0), now);
  EXPECT_EQ(TOFXParser::OFXDateToStr(std::numeric_limits<double>::quiet_NaN()), now);
  EXPECT_EQ(TOFXParser::OFXDateToStr(std::numeric_limits<double>::infinity()), now);
  EXPECT_EQ(TOFXParser::OFXDateToStr(1e12), now);
  EXPECT_EQ(TOFXParser::OFXDateToStr(-1e9), now);
  // Before 1899 the day counts away from zero and the time stays a positive fraction.
  EXPECT_EQ(TOFXParser::OFXDateToStr(-1.25),
            QStringLiteral("18991229060000.000[-5]"));
  // The milliseconds are dropped, not rounded: 23:59:59.999 on 29 February stays on that day
  // instead of rolling over into March.
  EXPECT_EQ(TOFXParser::OFXDateToStr(EncodeDate(2020, 2, 29) + EncodeTime(23, 59, 59, 999)),
            QStringLiteral("20200229235959.000[-5]"));
  // The short form leaves out the time but keeps the zone suffix.
  EXPECT_EQ(TOFXParser::OFXDateToStrShort(At13(2019, 9, 5)), QStringLiteral("20190905[-5]"));
}

// Each character is folded in place: accents come off, curly quotes and dashes become their plain
// forms, and a tab, line feed or control character becomes one blank. A folded character may grow,
// as the sharp s gives ss, and a character outside the basic plane gives a single question mark
// although it takes two UTF-16 units.
TEST_F(OFXWriterTest, NormalizeAsciiFoldsOnlyForWestern) {
  struct Case {
    QString in;
    QString out;
  } cases[] = {
      {QStringLiteral("Caf\u00E9 D\u00E9j\u00E0"), QStringLiteral("Cafe Deja")},
      {QStringLiteral("\u00DCBER \u00C7a \u00F1"), QStringLiteral("UBER Ca n")},
      {QStringLiteral("\u00C6sir \u00D8st \u0141\u00F3d\u017A"), QStringLiteral("Asir Ost Lodz")},
      {QStringLiteral("\u201Cq\u201D \u2018s\u2019 a\u2013b"), QStringLiteral("\"q\" 's' a-b")},
      {QStringLiteral("a\tb\nc\x01"), QStringLiteral("a b c ")},
      // Letters of other scripts are transliterated; what has no Latin form stays unknown.
      {QStringLiteral("\u20AC5 \u00DF \u6771"), QStringLiteral("?5 ss dong")},
      {QStringLiteral("\u0418\u0432\u0430\u043D\u043E\u0432 \u041F\u0451\u0442\u0440"), QStringLiteral("Ivanov Petr")},
      {QStringLiteral("Caf\u00E9 \u041C\u043E\u0441\u043A\u0432\u0430"), QStringLiteral("Cafe Moskva")},
      {QStringLiteral("\u0391\u03B8\u03AE\u03BD\u03B1-2"), QStringLiteral("Athena-2")},
      {QStringLiteral("x\U0001F600y"), QStringLiteral("x?y")},
      {QStringLiteral("plain ASCII 123"), QStringLiteral("plain ASCII 123")},
  };
  for (const Case& c : cases) EXPECT_EQ(TOFXParser::NormalizeASCII(c.in), c.out);
  // The encoding is a shared setting of the writer, so switching it changes what the same call
  // does: the first case now keeps its accents.
  TOFXParser::SetEncoding(QStringLiteral("UTF8"));
  EXPECT_EQ(TOFXParser::NormalizeASCII(cases[0].in), cases[0].in);
  TOFXParser::SetEncoding(QStringLiteral("western"));  // the names compare exactly
  EXPECT_EQ(TOFXParser::NormalizeASCII(cases[0].in), cases[0].in);
}

// The code pages of other scripts keep what they hold and write the rest in Latin letters.
TEST_F(OFXWriterTest, TextsAreFittedToTheCodePage) {
  // Whether a letter is replaced depends on the code page and not on the script alone. Hebrew
  // stays as it is under 1255 but becomes slwm under 932, while 932 holds the Greek capitals next
  // to the Japanese text.
  struct Case {
    int CodePage;
    QString In;
    QString Out;
    // True when at least one character had to be replaced; a text that fits as it stands reports
    // false.
    bool Changed;
  } cases[] = {
      {1255, QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u041C\u0438\u0440"), QStringLiteral("\u05E9\u05DC\u05D5\u05DD Mir"), true},
      {1255, QStringLiteral("plain 12"), QStringLiteral("plain 12"), false},
      {932, QStringLiteral("\u6771\u4EAC \u0394\u0398"), QStringLiteral("\u6771\u4EAC \u0394\u0398"), false},
      {932, QStringLiteral("\u05E9\u05DC\u05D5\u05DD"), QStringLiteral("slwm"), true},
      {1255, QStringLiteral("x\U0001F600y"), QStringLiteral("x?y"), true},
  };
  for (const Case& c : cases) {
    // The flag is an output argument, reset for each case so that one case's true cannot carry
    // over to the next.
    bool changed = false;
    EXPECT_EQ(ofxwriter::FitToCodePage(c.In, c.CodePage, changed), c.Out) << c.In.toStdString();
    EXPECT_EQ(changed, c.Changed) << c.In.toStdString();
  }
}

TEST_F(OFXWriterTest, SmallTextOperations) {
  // Just the ASCII digits survive. The last character is an Arabic-Indic three, a digit by
  // Unicode's rules, and it is dropped like the letters and the dash.
  EXPECT_EQ(TOFXParser::CleanAccountID(QStringLiteral("12-AB 3\u0663")), QStringLiteral("123"));
  EXPECT_EQ(TOFXParser::EscapeSGMLText(QStringLiteral("A&B <x>")), QStringLiteral("A&amp;B &lt;x&gt;"));
  // The action is recognized by its start, after trimming and without regard to case: the leading
  // blank and the rest of " buy shares" do not matter, and SELLSHORT counts as SELL. An empty text
  // gives an empty action.
  struct Action {
    const char* in;
    const char* out;
  } actions[] = {{" buy shares", "BUY"}, {"SELLSHORT", "SELL"}, {"reinvest", "REINVEST"}, {"", ""}};
  for (const Action& a : actions)
    EXPECT_EQ(TOFXParser::GetInvestmentAction(QLatin1String(a.in)), QLatin1String(a.out)) << a.in;
  // The limit counts UTF-16 units, and the emoji takes two. A limit of 3 would cut the pair in
  // half, so the whole character goes; a limit of 4 keeps it. A negative limit gives an empty
  // text.
  EXPECT_EQ(ofxwriter::LeftUnits(QStringLiteral("ab\U0001F600"), 3), QStringLiteral("ab"));
  EXPECT_EQ(ofxwriter::LeftUnits(QStringLiteral("ab\U0001F600"), 4), QStringLiteral("ab\U0001F600"));
  EXPECT_EQ(ofxwriter::LeftUnits(QStringLiteral("abc"), -1), QString());
}

TEST_F(OFXWriterTest, ElementLines) {
  QStringList lines;
  // The last argument decides whether a closing tag is written. The value is trimmed first.
  TOFXParser::AddOFXTag(lines, QStringLiteral("NAME"), QStringLiteral("  x  "), false);
  // A value that is blank after trimming adds no line at all, while the "0" of the next call is a
  // value and is written.
  TOFXParser::AddOFXTag(lines, QStringLiteral("NAME"), QStringLiteral("   "), true);
  TOFXParser::AddOFXTag(lines, QStringLiteral("CODE"), QStringLiteral("0"), true);
  // Angle brackets are removed here rather than escaped, the ampersand is escaped, and the
  // carriage return and line feed turn into one blank each, which is why two blanks stand before
  // the c.
  TOFXParser::TransactionItemToOFX(lines, QStringLiteral("MEMO"), QStringLiteral(" <a> & b\r\nc "));
  // Nothing is left once the brackets are gone, so no empty MEMO line appears in the expected
  // list.
  TOFXParser::TransactionItemToOFX(lines, QStringLiteral("MEMO"), QStringLiteral("<>"));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("<NAME>x"), QStringLiteral("<CODE>0</CODE>"),
                                QStringLiteral("<MEMO>a &amp; b  c")}));
}

// Free texts are matched to the OFX type names, so "Visa Gold" becomes CREDITCARD. What is not
// recognized falls back to CHECKING, and that includes LOAN, PETTY CASH and the empty text.
TEST_F(OFXWriterTest, AccountTypes) {
  struct Case {
    const char* raw;
    const char* type;
  } cases[] = {{"Checking Account", "CHECKING"}, {"Visa Gold", "CREDITCARD"}, {"Investment", "INVESTMENT"},
               {"CREDITLINE", "CREDITLINE"},     {"SAVINGS", "SAVINGS"},      {"PETTY CASH", "CHECKING"},
               {"LOAN", "CHECKING"},             {"", "CHECKING"}};
  for (const Case& c : cases) EXPECT_EQ(TOFXParser::OFXAccountType(QLatin1String(c.raw)), QLatin1String(c.type)) << c.raw;
  // The list starts with an entry to show that filling replaces the contents instead of adding to
  // them.
  QStringList items{QStringLiteral("old")};
  TOFXParser::FillAccountTypes(items);
  EXPECT_EQ(items, (QStringList{QStringLiteral("CHECKING"), QStringLiteral("SAVINGS"), QStringLiteral("CREDITCARD"),
                                QStringLiteral("CREDITLINE"), QStringLiteral("INVESTMENT")}));
}

TEST_F(OFXWriterTest, OptionTextsAndCounter) {
  EXPECT_EQ(TOFXParser::GetDefaultBankID(), QStringLiteral("122000661"));
  EXPECT_EQ(TOFXParser::GetDefaultAccountID(), QStringLiteral("10000001"));
  EXPECT_EQ(TOFXParser::GetDefaultAccountType(), QStringLiteral("CHECKING"));
  EXPECT_EQ(TOFXParser::GetDefaultCurrency(), QStringLiteral("USD"));
  TOFXParser::SetDefaultAccountID(QStringLiteral(" 77 "));
  EXPECT_EQ(TOFXParser::GetDefaultAccountID(), QStringLiteral("77"));
  // A blank text brings the built-in account number back, so the default is not left empty.
  TOFXParser::SetDefaultAccountID(QStringLiteral(" "));
  EXPECT_EQ(TOFXParser::GetDefaultAccountID(), QStringLiteral("10000001"));
  TOFXParser::SetDefaultBankID(QStringLiteral(" 0 "));  // not above 0: refused
  EXPECT_EQ(TOFXParser::GetDefaultBankID(), QStringLiteral("122000661"));
  TOFXParser::SetDefaultBankingINTUBID(QStringLiteral("1"));
  TOFXParser::SetDefaultCreditCardINTUBID(QStringLiteral("2"));
  TOFXParser::SetDefaultInvestmentINTUBID(QStringLiteral("3"));
  // Joining the three ids in one text shows that each setter has its own place; if two shared one,
  // the result could not be 123.
  EXPECT_EQ(TOFXParser::GetDefaultBankingINTUBID() + TOFXParser::GetDefaultCreditCardINTUBID() +
                TOFXParser::GetDefaultInvestmentINTUBID(),
            QStringLiteral("123"));
  EXPECT_EQ(TOFXParser::NextReferenceNumber(), 1);
  EXPECT_EQ(TOFXParser::NextReferenceNumber(), 2);
  // The counter is raised first and then returned, so at the largest 32-bit value the next number
  // wraps to the smallest one. The reference gives the test direct access to the shared counter.
  OFXReferenceCounter() = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(TOFXParser::NextReferenceNumber(), std::numeric_limits<std::int32_t>::min());
}

// The id belongs inside the sign-on block: an existing INTU.BID there gets the new value, and a
// forced call adds one right after the opening tag when there is none. An INTU.BID after the
// closing tag does not count, as the second case shows. Tags match in any case, and a document on
// one line is edited within that line.
TEST_F(OFXWriterTest, InjectIntuitID) {
  struct Case {
    const char* name;
    QStringList in;
    // With force the currency is rewritten too, in capitals; without it "eur" stays, as in the
    // first case.
    bool force;
    // The result speaks for the id alone. Without a sign-on block the call returns false although
    // the currency has become CAD; without an OFX tag it returns false and changes nothing.
    bool result;
    QStringList out;
  } cases[] = {
      {"replaces the value",
       {"OFXHEADER:100", "<OFX>", "<SONRS>", "<INTU.BID>1111", "</SONRS>", "<CURDEF>eur"},
       false,
       true,
       {"OFXHEADER:100", "<OFX>", "<SONRS>", "<INTU.BID>3000", "</SONRS>", "<CURDEF>eur"}},
      {"inserts after the sign-on",
       {"<OFX>", "<sonrs>", "<DTSERVER>1", "</SONRS>", "<INTU.BID>9", "<CURDEF>eur"},
       true,
       true,
       {"<OFX>", "<sonrs>", "<INTU.BID>3000", "<DTSERVER>1", "</SONRS>", "<INTU.BID>9", "<CURDEF>CAD"}},
      {"one line",
       {"<OFX><SONRS><DTSERVER>1</SONRS><STMTRS><CURDEF>eur<BANKACCTFROM>"},
       true,
       true,
       {"<OFX><SONRS><INTU.BID>3000<DTSERVER>1</SONRS><STMTRS><CURDEF>CAD<BANKACCTFROM>"}},
      {"one line with a value",
       {"<OFX><SONRS><INTU.BID>12<DTSERVER>1</SONRS>"},
       false,
       true,
       {"<OFX><SONRS><INTU.BID>3000<DTSERVER>1</SONRS>"}},
      {"no sign-on", {"<OFX>", "<CURDEF>eur"}, true, false, {"<OFX>", "<CURDEF>CAD"}},
      {"no document", {"<CURDEF>eur"}, true, false, {"<CURDEF>eur"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The call edits its list in place, so it works on a copy and the case keeps its input.
    QStringList list = c.in;
    EXPECT_EQ(TOFXParser::InjectIntuitID(list, QStringLiteral("3000"), c.force, QStringLiteral("cad")), c.result);
    EXPECT_EQ(list, c.out);
  }
}

TEST_F(OFXWriterTest, InvestmentPiecesMakeAValidDocument) {
  TParsedAccount* a = Account(4, QStringLiteral("555"));
  TParsedTransaction* buy = Tx(a, {At13(2019, 9, 5), -1000.0, QStringLiteral("Buy fund"), QString(), QStringLiteral("B1")});
  buy->SetInvestmentAction(QStringLiteral("Buy"));
  buy->SetQuantity(10);
  // A negative commission is written without its sign, as 5.00 further down.
  buy->SetCommission(-5);
  buy->SetSecurityID(QStringLiteral("123456789"));
  buy->SetSecurityType(QStringLiteral("CUSIP"));
  buy->SetReference2(QStringLiteral("ORDER 7"));
  TParsedTransaction* sell = Tx(a, {At13(2019, 9, 6), 500.0, QStringLiteral("Sell fund")});
  // This action names neither a purchase nor a sale, yet with its negative units and positive
  // amount the record is written as a sale.
  sell->SetInvestmentAction(QStringLiteral("Transfer"));
  sell->SetQuantity(-4);
  sell->SetSecurityID(QStringLiteral("123456789"));
  sell->SetSecurityType(QStringLiteral("CUSIP"));
  // Neither this record nor the dividend has a quantity. Sent through the investment call it adds
  // no lines; the dividend gets into the document through the bank transaction call.
  TParsedTransaction* none = Tx(a, {At13(2019, 9, 6), 1.0, QStringLiteral("No units")});
  TParsedTransaction* cash = Tx(a, {At13(2019, 9, 7), 12.5, QStringLiteral("Dividend")});
  TSecurityList securities;
  TSecurity* s = securities.Add(QStringLiteral("CUSIP:123456789"));
  s->ID = QStringLiteral("123456789");
  s->TypeID = QStringLiteral("CUSIP");
  // In a security name the angle brackets are kept as escaped text, unlike in a MEMO line, where
  // they are removed.
  s->Name = QStringLiteral("Growth & Income <A>");
  s->Ticker = QStringLiteral("GRW");

  const QString amountFormat = QStringLiteral("0.00;-0.00");
  const QString sharesFormat = QStringLiteral("0.0000;-0.0000");
  // Each call appends its piece to the same list, so the order of the calls is the order of the
  // document: the account's header and footer must enclose its transactions, and the type header
  // and footer must enclose the account.
  QStringList lines;
  TOFXParser::AddOFXHeader(lines, QStringLiteral("3000"));
  TOFXParser::AddAccountTypeHeader(lines, a);
  TOFXParser::AddAccountHeader(lines, a, amountFormat, sharesFormat);
  TOFXParser::AddInvestmentTransaction(lines, buy, amountFormat, sharesFormat);
  TOFXParser::AddInvestmentTransaction(lines, sell, amountFormat, sharesFormat);
  TOFXParser::AddInvestmentTransaction(lines, none, amountFormat, sharesFormat);  // writes nothing
  TOFXParser::AddInvestmentBankTransaction(lines, cash, amountFormat, sharesFormat);
  TOFXParser::AddAccountFooter(lines, a, amountFormat, sharesFormat);
  TOFXParser::AddAccountTypeFooter(lines, a);
  TOFXParser::OFXSecurities(lines, securities);
  TOFXParser::AddOFXFooter(lines);

  EXPECT_EQ(lines.count(QStringLiteral("<INVBUY>")), 1);
  EXPECT_EQ(lines.count(QStringLiteral("<INVSELL>")), 1);
  EXPECT_EQ(Values(lines, QStringLiteral("UNITS")), (QStringList{QStringLiteral("10.0000"), QStringLiteral("-4.0000")}));
  EXPECT_EQ(Values(lines, QStringLiteral("TOTAL")), (QStringList{QStringLiteral("-1000.00"), QStringLiteral("500.00")}));
  EXPECT_EQ(Values(lines, QStringLiteral("COMMISSION")).at(0), QStringLiteral("5.00"));
  EXPECT_EQ(Values(lines, QStringLiteral("FITID")).at(0), QStringLiteral("B1"));
  // The sale came without an id, so one is made: R, then the date and time 20190906130000, then 1.
  EXPECT_EQ(Values(lines, QStringLiteral("FITID")).at(1), QStringLiteral("R201909061300001"));
  EXPECT_EQ(Values(lines, QStringLiteral("SECNAME")), QStringList{QStringLiteral("Growth &amp; Income &lt;A&gt;")});
  // An investment statement carries no ledger balance.
  EXPECT_TRUE(Values(lines, QStringLiteral("LEDGERBAL")).isEmpty());

  const QString path = MakeTempFolder() + QStringLiteral("/invest.qbo");
  {
    // The inner block closes the file at its end, so all bytes are on disk before another process
    // reads them.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ofxwriter::EncodeOFXLines(lines, QStringLiteral("Western")));
  }
  // This declares check and leaves the test when a tool is missing or the file fails, so the lines
  // below run just for a file that passed.
  EXPECT_QBO_PASSES(path, check);
  const QJsonArray accounts = check.ReadBack.value(u"accounts").toArray();
  ASSERT_EQ(accounts.size(), 1);
  // Purchase, sale and dividend are read back; the record without units is not among them.
  EXPECT_EQ(accounts.at(0).toObject().value(u"transactions").toArray().size(), 3);
}

// The writer skips the look at each byte of a value whose bytes the quick test, sixteen at a
// time (a short value as its first and its last eight), finds plain. Generated values of every length up to a few such blocks, mostly plain
// bytes with now and then one that is not anywhere in them, must be told apart as a test of
// each byte tells them.
TEST(PlainItemBytes, SaysWhatATestOfEachByteSays) {
  // Most of these sit at the edges of the plain range, such as 0x1F beside 0x20 and 0x7F beside
  // 0x80, or next to a reserved sign, such as the semicolon and the equals sign. Some are plain
  // themselves, so placing one does not by itself make the text unplain.
  const unsigned char special[] = {0x00, 0x09, 0x1F, 0x20, '&', '<', '>', 0x7E, 0x7F, 0x80, 0xC3, 0xFF, '=', ';'};
  // The fixed start value gives the same texts on every run, so a failure can be repeated.
  std::uint32_t seed = 47;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    // The lowest bits of such a generator repeat after a short cycle, so they are shifted out
    // before the remainder is taken. The result lies from 0 to n - 1, and n must not be zero.
    return (seed >> 8) % n;
  };
  int plainCount = 0;
  for (int round = 0; round < 60000; ++round) {
    // Lengths run from 0 to 49, which covers the empty text, texts shorter than eight bytes, and
    // up to three full blocks of sixteen with a rest.
    std::string bytes(next(50), ' ');
    for (char& c : bytes) c = static_cast<char>(0x20 + next(95));
    // Up to two bytes are overwritten at random places. An empty text is left out because the
    // position is drawn from its length, and that would divide by zero.
    for (unsigned k = next(3); k > 0 && !bytes.empty(); --k)
      bytes[next(std::uint32_t(bytes.size()))] = static_cast<char>(special[next(sizeof special)]);
    // The slow answer to compare with. An empty text counts as plain, and so does 0x7F, since just
    // the bytes below 0x20 and from 0x80 up are ruled out by value.
    bool plain = true;
    for (char b : bytes) {
      const unsigned char c = static_cast<unsigned char>(b);
      plain = plain && c >= 0x20 && c < 0x80 && c != '<' && c != '>' && c != '&';
    }
    plainCount += plain;
    ASSERT_EQ(ofxwriter::HasOnlyPlainItemBytes(bytes), plain) << bytes;
  }
  // These bounds guard the test itself: if nearly all texts were plain, or nearly none, a function
  // that gave one fixed answer would hardly be put to the test.
  EXPECT_GT(plainCount, 10000);
  EXPECT_LT(plainCount, 50000);
}

// The FITIDs of a document: each text is noted once, whatever its shape, across the table's
// growth, beside a plain set that says what was noted before.
TEST(ByteTextSet, NotesEachTextOnce) {
  // The texts with a zero byte are built with an explicit length, because a plain literal would
  // end at it. The set must tell the empty text from a lone zero byte, and "A" from "A" with a
  // zero byte behind it.
  std::vector<std::string> texts = {"", "A", std::string(1, '\0'), std::string("A\0", 2), "REF1", "REF1 "};
  // Counting references (side by side in the table), 256 texts that differ only in their
  // last byte, references of other lengths, and long ones sharing a start.
  for (int i = 0; i < 5000; ++i) texts.push_back("REF" + std::to_string(1000000 + i));
  for (int b = 0; b < 256; ++b) texts.push_back(std::string("LAST") + char(b));
  for (int i = 0; i < 300; ++i) texts.push_back(std::to_string(i * 7919));
  for (int i = 0; i < 50; ++i) texts.push_back(std::string(300, 'x') + std::to_string(i));
  // Texts about the longest one a slot holds itself, and the shortest kept apart, alike
  // but for their last byte or their length.
  for (const std::size_t length : {14, 15, 16, 17})
    for (const char last : {'0', '1', '\0'}) texts.push_back(std::string(length - 1, 'R') + last);
  // Each again, some at once and some after many others.
  const std::size_t distinct = texts.size();
  for (std::size_t i = 0; i < distinct; i += 3) texts.push_back(texts[i]);
  // Each copy lands right behind its original and shifts the rest by one, which tests a repeat
  // that follows at once; the loop above adds repeats far behind.
  for (std::size_t i = 0; i < distinct; i += 7) texts.insert(texts.begin() + std::ptrdiff_t(i + 1), texts[i]);
  // Run once growing from the start size and once with room reserved, since the answers must not
  // depend on how the table got its size.
  for (const bool reserved : {false, true}) {
    TByteTextSet set;
    if (reserved) set.Reserve(distinct);
    std::set<std::string> plain;
    // Both inserts report true for a new text and false for a repeat, so the plain set gives the
    // right answer at every step and not just at the end.
    for (const std::string& t : texts) ASSERT_EQ(set.Insert(t), plain.insert(t).second) << reserved << " " << t;
    EXPECT_EQ(set.Size(), plain.size());
    // Checks the test's own data: the starting list must hold no text twice.
    EXPECT_EQ(plain.size(), distinct);
  }
}
