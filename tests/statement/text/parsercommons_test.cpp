/*
 * Checks the clean-up of payee names and payment descriptions, and the reading of check numbers,
 * by comparing inputs with exact expected texts. Apart from the replacement rules and the long
 * text, the tests hand a function and a table of rows to one helper that runs every row.
 * Replacement rules need a rule list, a default text and a flag as well, so that test loops over
 * its own table. The fixture sets the shared format settings, date helper, default year and clock
 * before each body runs, because some results depend on which words count as dates. The rows are
 * the contract: blanks and letter case are compared too.
 */
#include "statement/text/parsercommons.h"

#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/formatsettings.h"
#include "statement/text/datehelper.h"
#include "tests/support/qstringprinter.h"

#include <gtest/gtest.h>

namespace {

// One row of a table: the input and the exact text expected back. Both are read as UTF-8 and point
// at string literals, so a row owns nothing and copies cheaply.
struct TextCase {
  const char* in;
  const char* out;
};

// The payee routines recognise dates, so they run with the recogniser pinned to 2019 and
// month/day/year.
class ParserCommonsTest : public ::testing::Test {
 protected:
  // clockScope_ is built from clock_, so clock_ must be declared before it: members are
  // initialised in the order of their declaration, not in the order written here.
  ParserCommonsTest() : clock_(EncodeDate(2019, 6, 15)), clockScope_(clock_) {}
  // Runs before each test body, after the members are built. The helper is initialised first and
  // given its year and date format afterwards, so that these settings are the last word when the
  // body starts.
  void SetUp() override {
    FormatSettings() = TFormatSettings::EnglishUS();
    TDateHelper::Initialize();
    TDateHelper::SetCurrentYear(2019);
    // A separate global from the year handed to the helper on the line before; the two are kept at
    // the same value.
    DefaultYear = 2019;
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
  }
  // The helper is reached through static calls, so its state outlives the fixture object. It is
  // initialised again here so that later tests do not depend on the year and format chosen in
  // SetUp.
  void TearDown() override { TDateHelper::Initialize(); }

  // Declared first, so it exists before SetUp writes to FormatSettings() and is destroyed last,
  // after TearDown has run.
  FormatSettingsScope formatScope_;
  FixedClock clock_;
  // Must stay below clock_. Members are destroyed in reverse order, so the scope goes while the
  // clock it was given still exists.
  ClockScope clockScope_;
};

// Takes anything callable with a QString, a plain function or a lambda. A function with further
// default parameters needs a lambda, since its defaults are lost once it is passed as a pointer.
template <typename F>
void ExpectTexts(F f, std::initializer_list<TextCase> cases) {
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the input is
  // printed to show which row failed.
  for (const auto& c : cases) EXPECT_EQ(f(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(ParserCommonsTest, NormalizePunctuation) {
  // The entity matches in either letter case and becomes the bare word "and" with no blanks added,
  // so "Tom&amp;Jerry" closes up to "TomandJerry". Middle dots and bullets become hyphens, and a
  // curly quote becomes a straight one.
  ExpectTexts(NormalizePunctuation, {
                                        {"Tom &AMP; Jerry", "Tom and Jerry"},
                                        {"Tom&amp;Jerry", "TomandJerry"},
                                        {"A\u00B7B\u2022C", "A-B-C"},
                                        {"\u2018quoted'", "'quoted'"},
                                        {"plain", "plain"},
                                    });
}

// A rule is "pattern=replacement", matched without regard to case and with blanks around the
// pattern ignored. A star in front also swallows what precedes the match, and a star behind
// swallows what follows. A rule without "=", with an empty pattern or with an empty replacement
// does nothing. The first rule in the list that matches wins and the rest are not applied:
// "mktplace=Place" before "AMAZON=Amazon" gives "AMAZON Place 123", although AMAZON stands earlier
// in the text.
TEST_F(ParserCommonsTest, ApplyReplacementRules) {
  const QString text = QStringLiteral("AMAZON MKTPLACE 123");
  const struct {
    QStringList rules;
    // When true, a match replaces the whole text instead of the matched part: "MKT=Mkt" gives
    // "Mkt" rather than "AMAZON MktPLACE 123".
    bool whole;
    const char* expected;
  } cases[] = {
      {{"AMAZON*=Amazon"}, false, "Amazon"},
      {{"*MKTPLACE=Market"}, false, "Market 123"},
      {{"MKT=Mkt"}, false, "AMAZON MktPLACE 123"},
      {{"MKT=Mkt"}, true, "Mkt"},
      {{"*MKT*=Shop"}, false, "Shop"},
      {{"=X"}, false, "AMAZON MKTPLACE 123"},
      {{"AMAZON="}, false, "AMAZON MKTPLACE 123"},
      {{"no rule here"}, false, "AMAZON MKTPLACE 123"},
      {{"*=Everything"}, false, "Everything"},
      {{"EBAY=Ebay", " amazon =Amazon Inc"}, true, "Amazon Inc"},
      {{"mktplace=Place", "AMAZON=Amazon"}, false, "AMAZON Place 123"},
  };
  // The same text serves as the one searched and as the default, so the parts a rule keeps can be
  // read off the result. With "*MKTPLACE=Market" the match ends at offset 15 and " 123" is kept
  // behind the replacement.
  for (const auto& c : cases)
    EXPECT_EQ(ApplyReplacementRules(text, c.rules, text, c.whole), QString::fromUtf8(c.expected))
        << c.rules.join('|').toStdString();
  // The kept part comes from the default text; cuts beyond its end give nothing.
  EXPECT_EQ(ApplyReplacementRules(text, {"*MKTPLACE=Market"}, QStringLiteral("short"), false),
            QStringLiteral("Market"));
  EXPECT_EQ(ApplyReplacementRules(text, {"*123=End"}, QStringLiteral("Default"), false),
            QStringLiteral("End"));
  // With no matching rule the default text comes back, not the text that was searched.
  EXPECT_EQ(ApplyReplacementRules(text, {"NOTHING=X"}, QStringLiteral("Default"), false),
            QStringLiteral("Default"));
}

TEST_F(ParserCommonsTest, StripDigitsAndSeparators) {
  // Digits, slashes, hyphens, commas, periods and blanks all go, inside words too, so the letters
  // close up: "A,B.C" becomes "ABC".
  ExpectTexts(StripDigitsAndSeparators, {{"12/15/2019 - A,B.C", "ABC"}, {"", ""}});
}

TEST_F(ParserCommonsTest, StripPaymentPhrases) {
  // A date goes from either end only when it is written with its year; "12/15" alone stays here,
  // though CleanPayee drops it. The "#" turns into a blank rather than vanishing, which is why
  // "ACME #55" comes back with two blanks before 55.
  ExpectTexts(StripPaymentPhrases, {
                                       {"12/15/2019 COFFEE SHOP", "COFFEE SHOP"},
                                       {"SHOP 12/15/2019", "SHOP"},
                                       {"12/15 COFFEE", "12/15 COFFEE"},
                                       {"Bill payment to ACME #55", "ACME  55"},
                                       {"direct debit payment to GYM", "GYM"},
                                       {"^^", ""},
                                   });
}

// A row's description keeps a date written behind its words; the rest of the clean-up is the
// same, and a payee name made from it still goes without the date.
TEST_F(ParserCommonsTest, StripPaymentPhrasesKeepingTrailingDate) {
  // Only the date at the end is spared. A date in front still goes, and so do the leading phrase
  // and the "#" when a date closes the text, as the "Bill payment to" row shows.
  ExpectTexts(StripPaymentPhrasesKeepingTrailingDate,
              {
                  {"ONLINE STORE ORDER FV 12/03/2025", "ONLINE STORE ORDER FV 12/03/2025"},
                  {"SHOP 12/15/2019", "SHOP 12/15/2019"},
                  {"12/15/2019 COFFEE SHOP", "COFFEE SHOP"},
                  {"Bill payment to ACME #55 12/15/2019", "ACME  55 12/15/2019"},
                  {"12/15 COFFEE", "12/15 COFFEE"},
                  {"^^", ""},
              });
  // The same text as the first row above, now without its date. The year 2025 differs from the
  // fixture's 2019, so the removal must not hang on the current year.
  EXPECT_EQ(CleanPayee(QStringLiteral("ONLINE STORE ORDER FV 12/03/2025")),
            QStringLiteral("ONLINE STORE ORDER FV"));
}

TEST_F(ParserCommonsTest, CleanPayee) {
  // Digits are judged word by word: in "SHOP 12 345 END" the two-digit 12 stays and the
  // three-digit 345 goes. "1A2B3" goes as well, its three digits being counted across the letters,
  // while "12AB" with two stays. When the clean-up would leave nothing, the text survives, as with
  // "123456" and "ACH DEBIT". Phrases match whole words, so "PURCHASE" goes but "PURCHASES" stays.
  ExpectTexts(CleanPayee, {
                              {"VISA DEBIT PURCHASE 12/15 STARBUCKS #123 SEATTLE WA", "STARBUCKS SEATTLE WA"},
                              {"SHOP 7-ELEVEN 123", "SHOP 7-ELEVEN"},
                              {"POS PURCHASE", "POS"},
                              {"PURCHASE AUTHORIZED ON 12/15 10:30P S123456 AT CORNER CAFE", "CORNER CAFE"},
                              {"ACH DEBIT", "ACH DEBIT"},
                              {"", ""},
                              {"Tom &amp; Jerry Ltd", "Tom and Jerry Ltd"},
                              {"AMAZON PURCHASES 555", "AMAZON PURCHASES"},
                              {"SHOP 12AB", "SHOP 12AB"},
                              {"SHOP 12 345 END", "SHOP 12 END"},
                              {"SHOP 1A2B3 END", "SHOP END"},
                              {"SHOP 1-2-3", "SHOP"},
                              {"123456", "123456"},
                              {"AT THE MARKET, 55 MAIN", "THE MARKET 55 MAIN"},
                              // Removed words go only where they stand as words.
                              {"Addebito SDD ENEL ENERGIA", "Addebito SDD ENEL ENERGIA"},
                              {"ADDEBITO CARTA DEBITO BAR ROMA", "ADDEBITO CARTA DEBITO BAR ROMA"},
                              {"MASTERCARD DEBIT GAS STATION", "MASTERCARD GAS STATION"},
                              {"DEBITCARD SHOP", "DEBITCARD SHOP"},
                              {"CARD1234 SHOP", "1234 SHOP"},
                              {"PAYMENT RECEIVED ACME", "ACME"},
                              {"UNRECEIVED GOODS REFUND", "UNRECEIVED GOODS REFUND"},
                              {"SHOP XXXXXXXX1234", "SHOP"},
                              {"PAY*COFFEE", "PAYCOFFEE"},
                              // Leading phrases go only where they start a word: "AT " ends
                              // "FLAT", "REF" ends "PREF", "DEPOSIT" ends "REDEPOSIT".
                              {"RENT FLAT 2", "RENT FLAT 2"},
                              {"RENT FLAT 2 MAIN ST", "RENT FLAT 2 MAIN ST"},
                              {"CAT 5 CABLES", "CAT 5 CABLES"},
                              {"SHOP PREF 12", "SHOP PREF 12"},
                              {"REDEPOSIT 12 CHEQUE", "REDEPOSIT 12 CHEQUE"},
                              {"PRESCRIPTION REF 4471 PHARMACY", "PRESCRIPTION PHARMACY"},
                              {"FLAT 2 AT 10:30 CAFE", "FLAT 2 CAFE"},
                              {"DEPOSIT 12/15 BRANCH", "BRANCH"},
                              {"SHOP XXXXXX1234 AT CAFE", "SHOP CAFE"},
                          });
}

// A payment description carries the other party's account, bank code, mandate and creditor
// ids and a masked card beside the name: they go, each word of the name stays.
TEST_F(ParserCommonsTest, RemovePaymentIds) {
  // The lambda supplies the default for the second parameter, with which ids go even without a
  // naming word before them. Near misses are as important as hits: "XXX LUTZ 2024" stays because a
  // masked card needs words of at least four characters, while "4971 49** **** 1234" has six masks
  // and ten digits and goes. The words left are joined by single blanks, and a comma that closed
  // an id goes with it, as in the Utrecht row.
  ExpectTexts([](const QString& s) { return RemovePaymentIds(s); },
              {
                  // IBANs of several countries, in groups of four or whole, before or after the name.
                  {"DE89 3704 0044 0532 0130 00 Max Mustermann", "Max Mustermann"},
                  {"Max Mustermann DE89370400440532013000", "Max Mustermann"},
                  {"Loyer FR76 3000 6000 0112 3456 7890 189", "Loyer"},
                  {"Affitto IT60 X054 2811 1010 0000 0123 456 Rossi", "Affitto Rossi"},
                  {"Endesa Energia ES91 2100 0418 4502 0005 1332", "Endesa Energia"},
                  {"Albert Heijn NL91 ABNA 0417 1643 00, Utrecht", "Albert Heijn Utrecht"},
                  {"JOHN SMITH GB29 NWBK 6016 1331 9268 19", "JOHN SMITH"},
                  {"Miete CH93 0076 2011 6238 5295 7", "Miete"},
                  {"EDP Comercial PT50 0002 0123 1234 5678 9015 4", "EDP Comercial"},
                  {"TOV Kiivenergo UA92 3052 9900 0002 6000 0123 4567 8", "TOV Kiivenergo"},
                  {"Orange Polska PL61 1090 1014 0000 0712 1981 2874", "Orange Polska"},
                  {"Orange Polska 61 1090 1014 0000 0712 1981 2874", "Orange Polska"},
                  // The word that names an IBAN or a bank code goes with it.
                  {"Max Mustermann IBAN: DE89 3704 0044 0532 0130 00 BIC: COBADEFFXXX", "Max Mustermann"},
                  {"Amazon EU BIC DEUTDEFFXXX", "Amazon EU"},
                  {"Virement SWIFT BNPAFRPP Dupont", "Virement Dupont"},
                  {"IBAN:BE68539007547034 Proximus", "Proximus"},
                  // Mandates, creditor ids and references after their words, in the languages.
                  {"Stadtwerke Mandatsreferenz MR-2024-001 Gläubiger-ID DE98ZZZ09999999999", "Stadtwerke"},
                  {"Stadtwerke EREF+ABC123 MREF+M-77 CRED+DE98ZZZ09999999999", "Stadtwerke"},
                  {"Versicherung Mandatsref.: 4711-A Glaeubiger-ID: DE98ZZZ09999999999", "Versicherung"},
                  {"Location Voiture Exemple Réf. 00458712", "Location Voiture Exemple"},
                  {"EDF RUM ++FR123 ICS FR12ZZZ123456", "EDF"},
                  {"Free Mobile Réf: FM-2025-04", "Free Mobile"},
                  {"Enel Energia Rif. mandato 123456789", "Enel Energia"},
                  {"Vodafone Referencia mandato: ES-2024-99 ID acreedor ES12000B12345678", "Vodafone"},
                  {"PGE Obrot Nr ref. 2025/04/1234", "PGE Obrot"},
                  {"EDP Referência: 5522 Mandato 778899", "EDP"},
                  {"Gym Mandate ref 88-1234 Creditor ID GB12ZZZSDDBARC0000007495895", "Gym"},
                  {"Киевэнерго Реф. 123456", "Киевэнерго"},
                  {"Київенерго ІД кредитора UA12ZZZ12345678", "Київенерго"},
                  {"ACME REF:12345", "ACME"},
                  // Card numbers masked in several ways.
                  {"Restaurant du Port 4971 XXXX XXXX 1234", "Restaurant du Port"},
                  {"SHOP 4971 49** **** 1234", "SHOP"},
                  {"Bar Roma carta ****1234", "Bar Roma carta"},
                  {"HOTEL 497149******1234 LISBOA", "HOTEL LISBOA"},
                  {"Tankstelle xxxx xxxx xxxx 9876", "Tankstelle"},
                  // Names with digits, words without an id after them and short codes stay.
                  {"Relais A6", "Relais A6"},
                  {"Café 21", "Café 21"},
                  {"SHOP 7-ELEVEN 123", "SHOP 7-ELEVEN 123"},
                  {"DE12 Bar", "DE12 Bar"},
                  {"Reference Books Ltd", "Reference Books Ltd"},
                  {"Mandato", "Mandato"},
                  {"BIC CAMERA", "BIC CAMERA"},
                  {"XXX LUTZ 2024", "XXX LUTZ 2024"},
                  {"PL 1234 5678", "PL 1234 5678"},
                  {"", ""},
                  // An id alone leaves nothing.
                  {"DE89 3704 0044 0532 0130 00", ""},
              });
}

// A payee keeps every word of the name, its digits too, and loses the ids.
TEST_F(ParserCommonsTest, CleanPayeeKeepsNamesAndLosesIds) {
  // Id removal and the digit rule work together here: "A6" and "21" stay with one and two digits,
  // "R1001" goes with four. In the last row removing the IBAN would leave nothing, so the digit
  // rule alone decides: the groups of four digits go, while "DE89" and "00", with two digits each,
  // remain.
  ExpectTexts(CleanPayee, {
                              {"DE89 3704 0044 0532 0130 00 Max Mustermann", "Max Mustermann"},
                              {"Nomina Ejemplo SA ES79 2100 0813 6101 2345 6789", "Nomina Ejemplo SA"},
                              {"SEPA Lastschrift Stadtwerke Mandatsreferenz MR-2024-001", "SEPA Lastschrift Stadtwerke"},
                              {"Relais A6", "Relais A6"},
                              {"Shell A1", "Shell A1"},
                              {"Total M4", "Total M4"},
                              {"Caf\u00e9 21", "Caf\u00e9 21"},
                              {"TOTAL ACCESS Relais A6 4971 XXXX XXXX 1234", "TOTAL ACCESS Relais A6"},
                              {"OFFICE SUPPLIES R1001", "OFFICE SUPPLIES"},
                              {"DIRECT DEBIT GYM MANDATE REF 88-1234", "GYM"},
                              {"ACH CREDIT ACME REF: 99812 PAYROLL", "ACME PAYROLL"},
                              {"STARBUCKS #1234 SEATTLE", "STARBUCKS SEATTLE"},
                              {"SHOP 12/15 CAFE", "SHOP CAFE"},
                              // A text of nothing but an id keeps today's name.
                              {"DE89 3704 0044 0532 0130 00", "DE89 00"},
                          });
}

TEST_F(ParserCommonsTest, CleanPayeeOnLongTexts) {
  QString text = QStringLiteral("SHOP");
  // Builds about 120,000 characters with 20,000 numbers to remove, so work that grows with the
  // square of the length, or recursion for each word, would show up as a slow or failing run.
  for (int i = 0; i < 20000; ++i) text += QStringLiteral(" 123 A");
  const QString cleaned = CleanPayee(text);
  // Each removed number must leave exactly one blank between its neighbours.
  EXPECT_TRUE(cleaned.startsWith(QStringLiteral("SHOP A A")));
  // Every inserted number starts with 1 and nothing else in the text holds that digit, so this one
  // check covers all 20,000 of them.
  EXPECT_FALSE(cleaned.contains(u'1'));
}

TEST_F(ParserCommonsTest, StripSpecialCharacters) {
  // In the second row the bullet is dropped, where NormalizePunctuation would turn it into a
  // hyphen, and the blanks at both ends go too.
  ExpectTexts(StripSpecialCharacters, {{"PAY TO THE ORDER*", "PAYOHE ORDER"}, {" <a|b> ^\u2022 ", "ab"}});
}

TEST_F(ParserCommonsTest, ExtractCheckNumber) {
  // The number is returned as text, so "000123" keeps its zeros. A check word with no number
  // behind it does not end the search: "CHECK CARD PURCHASE CHK 5678" finds 5678 after the later
  // CHK. Zero, an eleven-digit number and a check mentioned after "PAYMENT FOR" give an empty
  // text, the same answer as for no check at all, so callers cannot tell these cases apart.
  ExpectTexts(ExtractCheckNumber, {
                                      {"CHECK # 1234", "1234"},
                                      {"CHECK CARD PURCHASE CHK 5678", "5678"},
                                      {"CHECK 0", ""},
                                      {"PAYMENT FOR CHECK 55", ""},
                                      {"CHEQUE NO. 000123", "000123"},
                                      {"chk#77", "77"},
                                      {"DEPOSIT", ""},
                                      {"CHECK 99999999999", ""},
                                      {"", ""},
                                  });
}

}  // namespace
