/*
 * Checks statement accounts, the registry that owns them and the security list that transactions
 * are filled in from. Accounts made by Create or FindOrCreateAccount live in a static registry,
 * are found again by their label, and end through Free or FreeAccounts, while accounts on the
 * stack stay outside it. Transactions feed their account's date range and running balances, so
 * those tests build small accounts and compare exact figures. The security tests depend on
 * FreeAccounts dropping the security list as well, which lets them share the account fixture.
 */
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/model/security.h"

#include "platform/clock.h"
#include "platform/formatsettings.h"
#include "platform/textutil.h"

#include <gtest/gtest.h>

namespace {

// The registry is static and outlives a single test, so it is emptied on both sides. Without that,
// the exact account counts below would depend on which tests ran earlier.
class ParsedAccountTest : public ::testing::Test {
 protected:
  void SetUp() override { TParsedAccount::FreeAccounts(); }
  void TearDown() override { TParsedAccount::FreeAccounts(); }
};

TEST_F(ParsedAccountTest, StartsEmptyAndJoinsTheRegistry) {
  TParsedAccount* a = TParsedAccount::Create();
  EXPECT_EQ(TParsedAccount::Accounts().size(), 1u);
  EXPECT_EQ(TParsedAccount::Accounts()[0], a);
  EXPECT_EQ(a->MinDate(), 0);
  EXPECT_EQ(a->AccountType(), 0);
  EXPECT_EQ(a->OrderID(), 0);
  EXPECT_FALSE(a->HasTransactions());
  EXPECT_EQ(a->ParentAccount(), nullptr);
  // With no name, id or raw type the label falls through to the fixed text, which is how a blank
  // account can later be found under Default.
  EXPECT_EQ(a->AccountLabel(), "Default");
}

// The id is a serial, a dash and the tick count. The clock stands at the largest unsigned 32-bit
// value, so a signed reading would print -1 and its minus sign would split the id into three
// parts.
TEST_F(ParsedAccountTest, ListIdIsSerialAndTickCount) {
  FixedClock clock(43000);
  clock.SetTicks(4294967295u);
  ClockScope scope(clock);
  TParsedAccount* a = TParsedAccount::Create();
  const QStringList parts = a->ListID().split(u'-');
  ASSERT_EQ(parts.size(), 2);
  EXPECT_EQ(parts[1], "4294967295");
  int first = 0;
  ASSERT_TRUE(TryStrToInt(parts[0], first));
  // No exact serial is expected, just a floor and the step of one to the next account, so the test
  // holds however many accounts were made earlier.
  EXPECT_GT(first, 10000000);
  TParsedAccount* b = TParsedAccount::Create();
  EXPECT_EQ(b->ListID(), IntToStr(first + 1) + "-4294967295");
}

// With the ticks frozen, the serial alone keeps ids apart. When c is made the registry holds one
// account, just as when b was made, so a serial taken from the list's size would repeat b's id.
TEST_F(ParsedAccountTest, ListIdNeverRepeatsAfterAnAccountIsDestroyed) {
  FixedClock clock(43000);  // every account made in the same millisecond
  ClockScope scope(clock);
  TParsedAccount* a = TParsedAccount::Create();
  TParsedAccount* b = TParsedAccount::Create();
  const QString bId = b->ListID();
  ASSERT_TRUE(TParsedAccount::Free(a));
  TParsedAccount* c = TParsedAccount::Create();
  EXPECT_NE(c->ListID(), bId);
  EXPECT_EQ(TParsedAccount::Accounts().size(), 2u);
}

// The label is name:id when both are there, the one present otherwise, then the raw type, then
// Default. The static function and the account's own getter run on the same rows so that they
// cannot drift apart.
TEST_F(ParsedAccountTest, Labels) {
  struct Case {
    const char* name;
    const char* id;
    const char* type;
    const char* label;
  };
  const Case cases[] = {
      {"Checking", "1234", "BANK", "Checking:1234"},
      {"", "1234", "BANK", "1234"},
      {"Checking", "", "BANK", "Checking"},
      {"", "", "BANK", "BANK"},
      {"", "", "", "Default"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TParsedAccount::GetAccountLabel(c.name, c.id, c.type), c.label);
    TParsedAccount a;
    a.SetAccountName(c.name);
    a.SetAccountID(c.id);
    a.SetAccountRawType(c.type);
    EXPECT_EQ(a.AccountLabel(), c.label);
  }
}

// Rows with competing words pin which one wins: Credit Union gives 1 and Credit card bill gives
// 10, though CREDIT CARD gives 2. Bank account is 1 but My bank is 0, so containing the word bank
// is not enough.
TEST_F(ParsedAccountTest, AccountTypeFromText) {
  struct Case {
    const char* text;
    int code;
  };
  const Case cases[] = {
      {"Bank account", 1},
      {"Checking Account", 1},
      {"CHEQUING", 1},
      {"Credit Union", 1},
      {"PETTY CASH", 3},
      {"INVOICE", 9},
      {"Credit card bill", 10},
      {"CREDITLINE", 7},
      {"SAVINGS", 8},
      {"Investment", 4},
      {"401k plan", 4},
      {"INVST", 4},
      {"Visa Gold", 2},
      {"CREDIT CARD", 2},
      {"MasterCard", 2},
      {"American Express", 2},
      {"LOAN", 0},
      {"", 0},
      {"My bank", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TParsedAccount::GetAccountType(c.text), c.code) << c.text;

  TParsedAccount a;
  a.SetAccountRawType("  Savings  ");
  EXPECT_EQ(a.AccountRawType(), "Savings");
  EXPECT_EQ(a.AccountType(), 8);
  EXPECT_EQ(a.FinalAccountType(), 8);
  // A target type takes precedence over the account's own in both final getters, so the final code
  // goes from 8 to 2.
  a.SetTargetAccountRawType(" Visa ");
  EXPECT_EQ(a.TargetAccountRawType(), "Visa");
  EXPECT_EQ(a.FinalAccountType(), 2);
  EXPECT_EQ(a.FinalAccountRawType(), "Visa");
}

// The array index is the code. Codes 9 and 10, which the previous test gets from INVOICE and
// Credit card bill, have no text of their own and read UNKNOWN, so a code does not always survive
// the trip to text and back.
TEST_F(ParsedAccountTest, RawTypeTexts) {
  const char* texts[] = {"UNKNOWN",   "CHECKING",   "CREDITCARD", "CASH",    "INVESTMENT", "ASSET",
                         "LIABILITY", "CREDITLINE", "SAVING",     "UNKNOWN", "UNKNOWN",    "UNKNOWN"};
  for (int code = 0; code < 12; ++code)
    EXPECT_EQ(TParsedAccount::GetAccountRawType(static_cast<std::uint8_t>(code)), texts[code]) << code;
}

// The sub-account id is appended with a dash when it adds something: 1234 and 01 give 1234-01, an
// equal pair is not doubled, and a missing half leaves no stray dash.
TEST_F(ParsedAccountTest, AccountIdsAndFinalValues) {
  struct Case {
    const char* id;
    const char* sub;
    const char* expected;
  };
  const Case cases[] = {
      {"1234", "1234", "1234"}, {"1234", "01", "1234-01"}, {"", "01", "01"}, {"1234", "", "1234"}};
  for (const Case& c : cases) {
    TParsedAccount a;
    a.SetAccountID(c.id);
    a.SetSubAccountID(c.sub);
    EXPECT_EQ(a.GetAccountID(), c.expected);
    EXPECT_EQ(a.FinalAccountID(), c.expected);
    // The target id replaces the composed id whole; the sub-account id is not appended to it.
    a.SetTargetAccountID("T1");
    EXPECT_EQ(a.FinalAccountID(), "T1");
  }
  TParsedAccount a;
  a.SetAccountName("Own");
  EXPECT_EQ(a.FinalAccountName(), "Own");
  a.SetTargetAccountName("Target");
  EXPECT_EQ(a.FinalAccountName(), "Target");
}

// Lookup goes by the label an account has now, not the one it was asked for under: d is obtained
// as Default and found as Checking:1234 once its name and id are set. Case counts, so
// checking:1234 makes another account.
TEST_F(ParsedAccountTest, FindOrCreateAccountComparesLabelsExactly) {
  TParsedAccount* d = TParsedAccount::FindOrCreateAccount("Default");
  EXPECT_EQ(TParsedAccount::FindOrCreateAccount("Default"), d);
  d->SetAccountName("Checking");
  d->SetAccountID("1234");
  EXPECT_EQ(TParsedAccount::FindOrCreateAccount("Checking:1234"), d);
  TParsedAccount* other = TParsedAccount::FindOrCreateAccount("checking:1234");
  EXPECT_NE(other, d);
  EXPECT_NE(TParsedAccount::FindOrCreateAccount(""), d) << "an empty label is never found";
  EXPECT_EQ(TParsedAccount::Accounts().size(), 3u);

  TParsedAccount::ClearAccounts();
  EXPECT_TRUE(TParsedAccount::Accounts().empty());
  TParsedAccount* again = TParsedAccount::FindOrCreateAccount("Checking:1234");
  EXPECT_NE(again, d);
  EXPECT_EQ(TParsedAccount::Accounts().size(), 1u);
}

TEST_F(ParsedAccountTest, ParentAccount) {
  TParsedAccount* child = TParsedAccount::Create();
  child->SetAccountName("Child");
  TParsedAccount* parent = child->AssignParentAccount("Brokerage:9", "stmt.qif");
  EXPECT_EQ(child->ParentAccount(), parent);
  EXPECT_EQ(parent->FileName(), "stmt.qif");
  parent->SetAccountName("Brokerage");
  parent->SetAccountID("9");
  TParsedAccount* second = TParsedAccount::Create();
  // The parent's label became Brokerage:9 when its name and id were set, so the second child finds
  // it instead of creating a new account.
  EXPECT_EQ(second->AssignParentAccount("Brokerage:9", "other.qif"), parent);
  // A parent that goes away leaves no dangling reference behind.
  EXPECT_TRUE(TParsedAccount::Free(parent));
  EXPECT_EQ(child->ParentAccount(), nullptr);
  EXPECT_EQ(second->ParentAccount(), nullptr);
}

TEST_F(ParsedAccountTest, DateRange) {
  TParsedAccount* a = TParsedAccount::Create();
  TParsedTransaction* t1 = TParsedTransaction::Create(*a);
  t1->SetDate(43010.5);
  TParsedTransaction* t2 = TParsedTransaction::Create(*a);
  t2->SetDate(43001.5);
  TParsedTransaction* t3 = TParsedTransaction::Create(*a);
  EXPECT_EQ(a->MinDate(), 43001.5);
  EXPECT_EQ(a->MaxDate(), 43010.5);
  // A transaction not dated yet keeps the range as it is.
  t3->SetDate(43020.5);
  EXPECT_EQ(a->MinDate(), 43001.5);
  EXPECT_EQ(a->MaxDate(), 43020.5);
  // This transaction held the minimum, so the range must be worked out again from those left: it
  // rises from 43001.5 to 43010.5.
  EXPECT_TRUE(TParsedTransaction::Free(t2));
  EXPECT_EQ(a->MinDate(), 43010.5);
  EXPECT_TRUE(TParsedTransaction::Free(t1));
  EXPECT_TRUE(TParsedTransaction::Free(t3));
  EXPECT_EQ(a->MinDate(), 43020.5) << "the last range stays when none remain";
  EXPECT_FALSE(a->HasTransactions());
}

TEST_F(ParsedAccountTest, AddAndRemoveTransactions) {
  TParsedAccount* a = TParsedAccount::Create();
  auto owned = std::make_unique<TParsedTransaction>();
  TParsedTransaction* t = a->AddTransaction(std::move(owned));
  a->AddTransaction(t);  // already there
  EXPECT_EQ(a->Transactions().size(), 1u);
  // Removal hands the ownership back, so t stays valid through back for the checks that follow. A
  // second removal finds nothing and returns null.
  std::unique_ptr<TParsedTransaction> back = a->RemoveTransaction(t);
  EXPECT_EQ(back.get(), t);
  EXPECT_EQ(t->Account(), nullptr);
  EXPECT_FALSE(a->HasTransactions());
  EXPECT_EQ(a->RemoveTransaction(t), nullptr);
  EXPECT_EQ(a->AddTransaction(std::unique_ptr<TParsedTransaction>()), nullptr);
  a->AddTransaction(static_cast<TParsedTransaction*>(nullptr));
  EXPECT_FALSE(a->HasTransactions());
}

// Free answers whether the registry held the account. The pointer kept by the callback is compared
// as an address afterwards and must not be dereferenced, since the account is gone by then.
TEST_F(ParsedAccountTest, NotifiersHearTheDestruction) {
  TParsedAccount* a = TParsedAccount::Create();
  TParsedAccount* heard = nullptr;
  a->AddViewNotify([&heard](TParsedAccount* sender) { heard = sender; });
  EXPECT_TRUE(TParsedAccount::Free(a));
  EXPECT_EQ(heard, a);
  EXPECT_FALSE(TParsedAccount::Free(a)) << "already gone";
  TParsedAccount stack;
  EXPECT_FALSE(TParsedAccount::Free(&stack)) << "not the store's";
}

// Each transaction gets the running balance before its own amount is applied. From the closing
// end, the second gets 1000 and the first 1000 - (-50) = 1050; from the opening end, the first
// gets 1000 and the second 1000 + 100 = 1100.
TEST_F(ParsedAccountTest, ApplyBalance) {
  struct Case {
    const char* what;
    // The first flag picks the end of the list where the balance text applies, the second whether
    // amounts are taken off or added on the way. Starting at the first, backwards gives 1000 - 100
    // = 900 for the second; starting at the last, it gives 1000 + (-50) = 950 for the first.
    bool fromBeginning, backwards;
    double first, second;
  };
  // Amounts 100 then -50 from the balance text 1000.
  const Case cases[] = {
      {"back from the closing balance", false, false, 1050, 1000},
      {"closing balance, reversed list", true, true, 1000, 900},
      {"on from the opening balance", true, false, 1000, 1100},
      {"last first, backwards", false, true, 950, 1000},
  };
  FormatSettingsScope fs;
  FormatSettings() = TFormatSettings::EnglishUS();
  for (const Case& c : cases) {
    TParsedAccount a;
    a.SetRawBalance("1000");
    auto t1 = std::make_unique<TParsedTransaction>();
    t1->SetAmount(100);
    auto t2 = std::make_unique<TParsedTransaction>();
    t2->SetAmount(-50);
    TParsedTransaction* p1 = a.AddTransaction(std::move(t1));
    TParsedTransaction* p2 = a.AddTransaction(std::move(t2));
    a.ApplyBalance(c.fromBeginning, c.backwards);
    // The account keeps the parsed figure; the running sum is not written back to it.
    EXPECT_EQ(a.Balance(), 1000) << c.what;
    EXPECT_EQ(p1->Balance(), c.first) << c.what;
    EXPECT_EQ(p2->Balance(), c.second) << c.what;
  }
}

// The text n/a is no number, so the run starts from the stored 20. A lone transaction takes the
// starting balance itself, which is why its amount and rate leave no trace in the result.
TEST_F(ParsedAccountTest, ApplyBalanceFallsBackToTheStoredBalance) {
  FormatSettingsScope fs;
  FormatSettings() = TFormatSettings::EnglishUS();
  TParsedAccount a;
  a.SetBalance(20);
  a.SetRawBalance("n/a");
  auto t = std::make_unique<TParsedTransaction>();
  t->SetAmount(5);
  t->SetRate(2);
  TParsedTransaction* p = a.AddTransaction(std::move(t));
  a.ApplyBalance(true, false);
  EXPECT_EQ(a.Balance(), 20);
  EXPECT_EQ(p->Balance(), 20);
  // The separator is looked up when the balance is applied, so after this change 12,5 reads as
  // 12.5 and replaces the stored 20.
  FormatSettings().DecimalSeparator = u',';
  a.SetRawBalance("12,5");
  a.ApplyBalance(true, false);
  EXPECT_EQ(a.Balance(), 12.5);
}

// Reuses the account fixture because FreeAccounts also drops the security list, so each of these
// tests starts without one.
class SecurityTest : public ParsedAccountTest {};

// The key is the type, a colon and the given id, with a blank type becoming INTERNAL. The record's
// own ID is a number in order of adding, from 0 on this route.
TEST_F(SecurityTest, UniqueIdRegistryAndPopulate) {
  TSecurity* s = AddSecurityByUniqueID("123456789", "", "ACME", "ACM");
  ASSERT_EQ(SecurityList().Count(), 1);
  EXPECT_EQ(SecurityList().Key(0), "INTERNAL:123456789");
  EXPECT_EQ(s->ID, "0");
  EXPECT_EQ(s->TypeID, "INTERNAL");
  TSecurity* cusip = AddSecurityByUniqueID("999", "cusip", "Other", "OTH");
  EXPECT_EQ(cusip->ID, "1");
  // Types match whatever their case, so this is the same record. A repeat overwrites the name and
  // also the ticker, even with an empty one.
  EXPECT_EQ(AddSecurityByUniqueID("999", "CUSIP", "Renamed", ""), cusip);
  EXPECT_EQ(cusip->Name, "Renamed");
  EXPECT_EQ(cusip->Ticker, "");

  TParsedTransaction t;
  t.SetSecurityType("internal");
  t.SetSecurityID("123456789");
  t.SetNotTouched();
  t.PopulateSecurityById();
  EXPECT_EQ(t.SecurityName(), "ACME");
  EXPECT_EQ(t.Ticker(), "ACM");
  EXPECT_FALSE(t.isTouched());
}

// A lookup must not bring the list into being, and without a list it leaves the transaction's id
// alone. Once a list exists, a name that is not found clears id and type, as the next test shows.
TEST_F(SecurityTest, PopulateDoesNothingBeforeTheRegistryExists) {
  ASSERT_FALSE(SecurityListExists());
  TParsedTransaction t;
  t.SetSecurityID("1");
  t.SetSecurityName("");
  t.PopulateSecurityByName();
  t.PopulateSecurityById();
  EXPECT_EQ(t.SecurityID(), "1");
  EXPECT_FALSE(SecurityListExists());
}

// On this route the key is the trimmed name in capitals, and numbering starts at 1.
TEST_F(SecurityTest, ByNameRegistry) {
  TSecurity* s = AddSecurityByName(" Acme Corp ", "ACM", "");
  EXPECT_EQ(s->ID, "1");
  EXPECT_EQ(s->TypeID, "");
  EXPECT_EQ(SecurityList().Key(0), "ACME CORP");
  // The same key again: an empty ticker keeps the known ACM, the given type fills the blank one,
  // and the name takes the latest spelling.
  EXPECT_EQ(AddSecurityByName("acme corp", "", "STOCK"), s);
  EXPECT_EQ(s->Ticker, "ACM");
  EXPECT_EQ(s->TypeID, "STOCK");
  EXPECT_EQ(s->Name, "acme corp");

  TParsedTransaction a;
  a.SetSecurityName("Widgets Inc");
  a.SetNotTouched();
  a.RegisterSecurityByName();
  EXPECT_EQ(a.SecurityID(), "2");
  EXPECT_EQ(a.SecurityType(), "INTERNAL");
  EXPECT_TRUE(a.isTouched());

  // Capitals and the trailing blank lead to the record that a registered, so b's ticker is added
  // to it and c, which brings none, receives it.
  TParsedTransaction b;
  b.SetSecurityName("WIDGETS INC ");
  b.SetTicker("WID");
  b.RegisterSecurityByName();
  EXPECT_EQ(SecurityList().Item(1)->Ticker, "WID");
  TParsedTransaction c;
  c.SetSecurityName("widgets inc");
  c.RegisterSecurityByName();
  EXPECT_EQ(c.Ticker(), "WID") << "takes the record's ticker";
  EXPECT_EQ(c.SecurityID(), "2");

  TParsedTransaction d;
  d.SetSecurityName("Acme Corp");
  d.PopulateSecurityByName();
  EXPECT_EQ(d.SecurityID(), "1");
  EXPECT_EQ(d.SecurityType(), "STOCK");
  EXPECT_EQ(d.Ticker(), "ACM");
  TParsedTransaction e;
  e.SetSecurityID("5");
  e.SetSecurityType("X");
  e.PopulateSecurityByName();
  EXPECT_EQ(e.SecurityID(), "");
  EXPECT_EQ(e.SecurityType(), "");

  // A name of blanks trims to nothing and is not registered, so the count stays at two.
  TParsedTransaction blank;
  blank.SetSecurityName("   ");
  blank.RegisterSecurityByName();
  EXPECT_EQ(SecurityList().Count(), 2);
}

TEST_F(SecurityTest, PopulateSecuritiesOfAnAccount) {
  AddSecurityByUniqueID("77", "CUSIP", "Fund", "FND");
  TParsedAccount* a = TParsedAccount::Create();
  TParsedTransaction* t = TParsedTransaction::Create(*a);
  t->SetSecurityType("CUSIP");
  t->SetSecurityID("77");
  a->PopulateSecurities();
  EXPECT_EQ(t->SecurityName(), "Fund");
  // This destroys a and t too, so neither pointer may be used afterwards.
  TParsedAccount::FreeAccounts();
  EXPECT_FALSE(SecurityListExists()) << "shut-down frees the securities";
}

}  // namespace
