#include "app/main/accountmapping.h"

#include "platform/textutil.h"
#include "tests/app/main/modelfixture.h"

namespace {

class AccountMappingTest : public ModelTest {};

TEST_F(AccountMappingTest, AccountsWithOneLabelBecomeOneRow) {
  TParsedAccount* a = Account("");
  a->SetAccountName("Everyday");
  TParsedAccount* b = Account("");
  b->SetAccountName("EVERYDAY");
  TParsedTransaction* t1 = Add(a, 2025, 1, 2, -1);
  TParsedTransaction* t2 = Add(b, 2025, 1, 3, -2);
  TAccountMapping mapping;
  EXPECT_EQ(mapping.UpdateAccountMapping({t1, t2}, nullptr), 1);
  ASSERT_EQ(mapping.Rows().size(), 1u);
  EXPECT_EQ(t2->Account(), a);
  EXPECT_EQ(a->Transactions().size(), 2u);
  // A second run adds nothing.
  EXPECT_EQ(mapping.UpdateAccountMapping({t1, t2}, nullptr), 0);
}

TEST_F(AccountMappingTest, ProposesTheStatementIdThenACounter) {
  TParsedAccount* withId = Account("12345");
  TParsedAccount* first = Account("");
  first->SetAccountName("First");
  TParsedAccount* second = Account("");
  second->SetAccountName("Second");
  TAccountMapping mapping;
  mapping.UpdateAccountMapping({Add(withId, 2025, 1, 1, 1), Add(first, 2025, 1, 1, 1), Add(second, 2025, 1, 1, 1)},
                               nullptr);
  ASSERT_EQ(mapping.Rows().size(), 3u);
  EXPECT_EQ(withId->TargetAccountID(), "12345");
  EXPECT_EQ(first->TargetAccountID(), "1000002");
  EXPECT_EQ(second->TargetAccountID(), "1000003");
  EXPECT_EQ(first->OrderID(), 1);
  EXPECT_EQ(withId->TargetAccountRawType(), "CHECKING");
}

TEST_F(AccountMappingTest, ARememberedIdGoesToTheSameAccountOnly) {
  TAccountMapping mapping;
  {
    TParsedAccount* card = Account("", "CREDITCARD");
    card->SetAccountName("Visa");
    mapping.UpdateAccountMapping({Add(card, 2025, 1, 1, 1)}, nullptr);
    mapping.AccountIDChanged(0, " 55 ");
    EXPECT_EQ(card->TargetAccountID(), "55");
    mapping.AccountTypeChanged(0, "CREDITLINE");
    mapping.MemorizeAccountMapping();
    EXPECT_EQ(mapping.MemorizedAccounts(), QStringList{"55"});
  }
  const QStringList remembered = mapping.MemorizedAccounts();
  const QStringList choices = mapping.MemorizedAccountMapping();
  TearDown();
  TAccountMapping next;
  next.SetMemorized(remembered, choices);
  // Another account in the first row keeps its own proposal.
  TParsedAccount* other = Account("", "CREDITCARD");
  other->SetAccountName("Mastercard");
  TParsedAccount* card = Account("", "CREDITCARD");
  card->SetAccountName("Visa");
  next.UpdateAccountMapping({Add(other, 2025, 2, 1, 1), Add(card, 2025, 2, 1, 1)}, nullptr);
  EXPECT_EQ(other->TargetAccountID(), "1000001");
  EXPECT_EQ(card->TargetAccountID(), "55");
  EXPECT_EQ(card->TargetAccountRawType(), "CREDITCARD");  // the statement's type comes first
}

TEST_F(AccountMappingTest, TheProfileOutputIdWinsOverEverything) {
  TAccountMapping mapping;
  TCSVProfileOutputs profile;
  profile.OutputAccountID = "777";
  profile.OutputAccountOFXType = "SAVINGS";
  TParsedAccount* a = Account("123");
  mapping.SetMemorized({}, {TAccountMapping::IDKey(*a) + "=55"});
  mapping.UpdateAccountMapping({Add(a, 2025, 1, 1, 1)}, &profile);
  EXPECT_EQ(a->TargetAccountID(), "777");
  EXPECT_EQ(a->TargetAccountRawType(), "SAVINGS");
}

TEST_F(AccountMappingTest, RemembersTheTenNewestIdsOnly) {
  TAccountMapping mapping;
  TParsedAccount* a = Account("OWN");
  mapping.UpdateAccountMapping({Add(a, 2025, 1, 1, 1)}, nullptr);
  mapping.MemorizeAccountMapping();
  EXPECT_TRUE(mapping.MemorizedAccounts().isEmpty());  // the statement's own id is never remembered
  for (int i = 1; i <= 12; ++i) {
    mapping.AccountIDChanged(0, IntToStr(i));
    mapping.MemorizeAccountMapping();
  }
  mapping.AccountIDChanged(0, "5");  // listed already: keeps its place
  mapping.MemorizeAccountMapping();
  EXPECT_EQ(mapping.MemorizedAccounts(),
            (QStringList{"12", "11", "10", "9", "8", "7", "6", "5", "4", "3"}));
  mapping.AccountIDChanged(3, "x");  // no such row
  mapping.AccountIDChanged(0, "");
  EXPECT_TRUE(mapping.MemorizedAccountMapping().filter(TAccountMapping::IDKey(*a)).isEmpty());
}

}  // namespace
