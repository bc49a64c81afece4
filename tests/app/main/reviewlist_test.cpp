#include "app/main/reviewlist.h"

#include "tests/app/main/modelfixture.h"

#include "statement/text/parsercommons.h"

namespace {

class ReviewListTest : public ModelTest {};

struct PayeeCase {
  const char* Name;
  QString RawName, RawMemo, CheckNum, Reference;
  bool Switch, AllowEmpty, MemoFromName;
  QString Payee, Memo;
};

TEST_F(ReviewListTest, FillsPayeeAndMemoFromTheRawTexts) {
  const PayeeCase cases[] = {
      {"name and memo", "ACME", "invoice 7", "", "", false, false, true, "ACME", "invoice 7"},
      {"memo from name", "ACME", "", "", "", false, false, true, "ACME", "ACME"},
      {"memo not from name", "ACME", "", "", "", false, false, false, "ACME", ""},
      {"switched", "ACME", "invoice 7", "", "", true, false, true, "invoice 7", "ACME"},
      {"check number", "", "", "1042", "", false, false, true, "CHECK 1042", ""},
      {"reference", "", "", "", "R1", false, false, true, "No payee", "Reference R1"},
      {"empty name allowed", "", "", "1042", "", false, true, true, "", ""},
      {"name from memo", "", "SHOP", "", "", false, false, true, "SHOP", "SHOP"},
  };
  TParsedAccount* a = Account("1");
  for (const PayeeCase& c : cases) {
    TParsedTransaction* t = Add(a, 2025, 1, 2, -1, c.RawName, c.RawMemo);
    t->SetCheckNum(c.CheckNum);
    t->SetReference(c.Reference);
    TMainOptions o;
    o.SwitchPayeeMemo = c.Switch;
    o.AllowEmptyName = c.AllowEmpty;
    o.DuplicateMemoPayee = c.MemoFromName;
    TReviewList::ApplyPayeeMemoOptions(*t, o);
    EXPECT_EQ(t->Payee(), c.Payee) << c.Name;
    EXPECT_EQ(t->Memo(), c.Memo) << c.Name;
  }
}

TEST_F(ReviewListTest, ACategoryRuleWinsOverThePayeeRule) {
  TParsedAccount* a = Account("1");
  TParsedTransaction* t = Add(a, 2025, 1, 2, -4.5, "BEST COFFEE CO");
  t->SetRawCategory("Dining");
  TMainOptions o;
  o.PayeeMapping = {"*COFFEE*=Coffee House"};
  o.PayeeCategoryMapping = {"*COFFEE*=Drinks"};
  TReviewList::FillTransaction(*t, o);
  EXPECT_EQ(t->MappedPayee(), "Coffee House");
  EXPECT_EQ(t->MappedCategory(), "Drinks");
  o.CategoryMapping = {"Dining=Meals"};
  TReviewList::FillTransaction(*t, o);
  EXPECT_EQ(t->MappedCategory(), "Meals");
}

// Filling a row the way the setters do it one after the other, as the reference for the
// fill that works the texts out first and stores them at once.
void FillOneByOne(TParsedTransaction& T, const TMainOptions& options) {
  QString memo = T.RawMemo();
  QString name = T.RawName();
  if (options.SwitchPayeeMemo) std::swap(memo, name);
  T.SetMemo(memo);
  if (!name.isEmpty()) {
    T.SetPayee(name);
  } else if (options.AllowEmptyName) {
    T.SetPayee(QString());
  } else {
    T.SetPayee(CleanPayee(T.Memo()));
  }
  if (memo.isEmpty() && options.DuplicateMemoPayee) T.SetMemo(T.Payee());
  if (T.Memo().isEmpty() && !T.Reference().isEmpty()) T.SetMemo(QStringLiteral("Reference ") + T.Reference());
  if (T.Payee().isEmpty() && !options.AllowEmptyName)
    T.SetPayee(T.CheckNum().isEmpty() ? QStringLiteral("No payee") : QStringLiteral("CHECK ") + T.CheckNum());
  T.SetMappedPayee(ApplyReplacementRules(T.Payee(), options.PayeeMapping, T.Payee(), false));
  const QString c = ApplyReplacementRules(T.Payee(), options.PayeeCategoryMapping, T.RawJustCategory(), true);
  T.SetMappedCategory(ApplyReplacementRules(T.RawJustCategory(), options.CategoryMapping, c, true));
}

// Every option combination and rule set on texts with punctuation the setters normalise,
// letters beyond ASCII, and empty names, memos, check numbers and references.
TEST_F(ReviewListTest, AFillStoresWhatTheSettersStoreOneByOne) {
  struct TTexts {
    const char* RawName;
    const char* RawMemo;
    const char* CheckNum;
    const char* Reference;
    const char* Category;
  };
  const TTexts texts[] = {
      {"", "POS PURCHASE COFFEE SHOP 100000", "", "REF1", ""},
      {"ACME &amp; SONS", "invoice \u00B7 7", "", "", "Office/Supplies"},
      {"", "", "1042", "", ""},
      {"", "", "", "R1", "Dining"},
      {"", "", "", "", ""},
      {"", "Tom &amp; Jerry \u2022 Caf\u00E9 CARD 1234", "", "", ""},
      {"\u041A\u0410\u0420\u0422\u0410", "\u5546\u5E97 DEBIT 12345", "7", "X", "\u00C9picerie"},
      {"BEST COFFEE CO", "", "", "", "Dining"},
      {"", "CARD", "", "", ""},
  };
  const QStringList noRules;
  const struct {
    QStringList Payee, PayeeCategory, Category;
  } ruleSets[] = {
      {noRules, noRules, noRules},
      {{"*COFFEE*=Coffee House", "COFFEE=Caf\u00E9 &amp; Co"}, {"*COFFEE*=Drinks"}, {"Dining=Meals"}},
      {{"ACME*=Acme &amp; Co", "*SHOP=Shop \u2018s"}, {"SHOP=Shops"}, {"*=Everything"}},
  };
  TParsedAccount* a = Account("1");
  for (const TTexts& x : texts) {
    for (int options = 0; options < 8; ++options) {
      for (const auto& rules : ruleSets) {
        TMainOptions o;
        o.SwitchPayeeMemo = options & 1;
        o.AllowEmptyName = options & 2;
        o.DuplicateMemoPayee = options & 4;
        o.PayeeMapping = rules.Payee;
        o.PayeeCategoryMapping = rules.PayeeCategory;
        o.CategoryMapping = rules.Category;
        TParsedTransaction* filled = Add(a, 2025, 1, 2, -1, QString::fromUtf8(x.RawName), QString::fromUtf8(x.RawMemo));
        TParsedTransaction* expected = Add(a, 2025, 1, 2, -1, QString::fromUtf8(x.RawName), QString::fromUtf8(x.RawMemo));
        for (TParsedTransaction* t : {filled, expected}) {
          t->SetCheckNum(QString::fromUtf8(x.CheckNum));
          t->SetReference(QString::fromUtf8(x.Reference));
          if (*x.Category) t->SetRawCategory(QString::fromUtf8(x.Category));
        }
        // Filled twice: the second fill starts from what the first stored.
        for (int round = 0; round < 2; ++round) {
          TReviewList::FillTransaction(*filled, o);
          FillOneByOne(*expected, o);
          const std::string what = std::string(x.RawName) + " | " + x.RawMemo + " | options " +
                                   std::to_string(options) + " | round " + std::to_string(round);
          EXPECT_EQ(filled->Payee(), expected->Payee()) << what;
          EXPECT_EQ(filled->MappedPayee(), expected->MappedPayee()) << what;
          EXPECT_EQ(filled->Memo(), expected->Memo()) << what;
          EXPECT_EQ(filled->MappedCategory(), expected->MappedCategory()) << what;
          EXPECT_EQ(filled->HasMemo(), expected->HasMemo()) << what;
          TParsedTransaction::TWrittenTexts a1, b1;
          ASSERT_TRUE(filled->WrittenTexts(a1));
          ASSERT_TRUE(expected->WrittenTexts(b1));
          EXPECT_EQ(a1.MappedPayee, b1.MappedPayee) << what;
          EXPECT_EQ(a1.Memo, b1.Memo) << what;
        }
        TParsedTransaction::Free(filled);
        TParsedTransaction::Free(expected);
      }
    }
  }
}

// A fill that changes nothing leaves the record's packed texts where they are.
TEST_F(ReviewListTest, AFillThatChangesNothingKeepsTheRecordsTexts) {
  TParsedAccount* a = Account("1");
  TParsedTransaction* t = Add(a, 2025, 1, 2, -1, "", "POS PURCHASE COFFEE SHOP 100000");
  t->SetReference("REF1");
  TMainOptions o;
  TReviewList::FillTransaction(*t, o);
  TParsedTransaction::TWrittenTexts before, after;
  ASSERT_TRUE(t->WrittenTexts(before));
  EXPECT_EQ(before.MappedPayee, "COFFEE SHOP");
  TReviewList::FillTransaction(*t, o);
  ASSERT_TRUE(t->WrittenTexts(after));
  EXPECT_EQ(after.Memo.data(), before.Memo.data());
  EXPECT_EQ(after.MappedPayee.data(), before.MappedPayee.data());
}

TEST_F(ReviewListTest, ARebuildKeepsTheRowsTheUserUnchecked) {
  TParsedAccount* a = Account("1");
  std::vector<TParsedTransaction*> list{Add(a, 2025, 1, 2, -1, "A"), Add(a, 2025, 1, 3, -2, "B"),
                                        Add(a, 2025, 1, 4, -3, "C")};
  TMainOptions o;
  TReviewList review;
  review.UpdateTransactionsView(list, o);
  review.SetChecked(1, false);
  review.UpdateTransactionsView(list, o);  // an option changed
  ASSERT_EQ(review.Count(), 3);
  EXPECT_TRUE(review.Rows()[0].Checked);
  EXPECT_FALSE(review.Rows()[1].Checked);
  EXPECT_TRUE(review.Rows()[2].Checked);
  const auto out = review.PrepareTransactionList();
  EXPECT_EQ(out, (std::vector<TParsedTransaction*>{list[0], list[2]}));
  // A new transaction comes in checked.
  list.push_back(Add(a, 2025, 1, 5, -4, "D"));
  review.UpdateTransactionsView(list, o);
  EXPECT_TRUE(review.Rows()[3].Checked);
  EXPECT_EQ(list[3]->Row(), 4);
  review.Clear();
  review.UpdateTransactionsView(list, o);
  EXPECT_TRUE(review.Rows()[1].Checked);
}

TEST_F(ReviewListTest, OutputIsGroupedByAccountThenDateThenRow) {
  TParsedAccount* a = Account("1");
  TParsedAccount* b = Account("2");
  std::vector<TParsedTransaction*> list{Add(b, 2025, 1, 3, -1), Add(a, 2025, 1, 5, -2), Add(b, 2025, 1, 1, -3),
                                        Add(a, 2025, 1, 5, -4), Add(a, 2025, 1, 2, -5)};
  TReviewList review;
  review.UpdateTransactionsView(list, TMainOptions());
  const auto out = review.PrepareTransactionList();
  // Account a was made first, so its list id sorts first.
  EXPECT_EQ(out, (std::vector<TParsedTransaction*>{list[4], list[1], list[3], list[2], list[0]}));
}

TEST_F(ReviewListTest, ChangeSignNegatesTheSplitsToo) {
  TParsedAccount* a = Account("1");
  TParsedTransaction* t = Add(a, 2025, 1, 2, -10, "SPLIT");
  auto s1 = std::make_unique<TParsedTransaction>();
  s1->SetAmount(-4);
  auto s2 = std::make_unique<TParsedTransaction>();
  s2->SetAmount(-6);
  t->AddSplitTransaction(std::move(s1));
  t->AddSplitTransaction(std::move(s2));
  TReviewList review;
  TMainOptions o;
  review.UpdateTransactionsView({t}, o);
  review.ChangeSign(0, o);
  EXPECT_DOUBLE_EQ(t->Amount(), 10);
  EXPECT_DOUBLE_EQ(t->Splits()[0]->Amount(), 4);
  EXPECT_DOUBLE_EQ(t->Splits()[1]->Amount(), 6);
  review.ChangeSign(7, o);  // no such row
}

TEST_F(ReviewListTest, ANewYearChangesOnlyDatesWrittenWithoutOne) {
  TParsedAccount* a = Account("1");
  TParsedTransaction* dec = Add(a, 2019, 12, 30, -1);
  dec->SetRawDate("12/30/2019");
  TParsedTransaction* jan = Add(a, 2020, 1, 2, -1);
  jan->SetRawDate("01/02/2020");
  TParsedTransaction* noYear = Add(a, 2025, 3, 4, -1);
  noYear->SetRawDate("03/04");
  TParsedTransaction* leap = Add(a, 2024, 2, 29, -1);
  leap->SetRawDate("Feb 29");
  TReviewList::AdjustYear({dec, jan, noYear, leap}, 2018);
  EXPECT_EQ(YearOf(dec->Date()), 2019);
  EXPECT_EQ(YearOf(jan->Date()), 2020);
  EXPECT_EQ(YearOf(noYear->Date()), 2018);
  EXPECT_EQ(MonthOf(noYear->Date()), 3);
  EXPECT_EQ(DayOf(noYear->Date()), 4);
  EXPECT_EQ(YearOf(leap->Date()), 2018);
  EXPECT_EQ(DayOf(leap->Date()), 28);
  EXPECT_EQ(DefaultYear, 2018);
}

TEST_F(ReviewListTest, MappingTablesListEveryPayeeAndCategoryOnce) {
  TParsedAccount* a = Account("1");
  TParsedTransaction* t1 = Add(a, 2025, 1, 2, -1, "zeta");
  t1->SetRawCategory("Food");
  TParsedTransaction* t2 = Add(a, 2025, 1, 3, -1, "Alpha");
  TParsedTransaction* t3 = Add(a, 2025, 1, 4, -1, "ZETA");
  t3->SetRawCategory("food");
  TMainOptions o;
  o.PayeeMapping = {"Alpha=Alpha Inc", "=orphan", "half="};
  TReviewList::FillPayeeCategoryMapping({t1, t2, t3}, o);
  EXPECT_EQ(o.PayeeMapping, (QStringList{"Alpha=Alpha Inc", "zeta="}));
  EXPECT_EQ(o.PayeeCategoryMapping, (QStringList{"Alpha=", "zeta="}));
  EXPECT_EQ(o.CategoryMapping, (QStringList{"Food="}));
  TReviewList::MappingCleanup(o.PayeeCategoryMapping);
  EXPECT_TRUE(o.PayeeCategoryMapping.isEmpty());
}

TEST_F(ReviewListTest, SortsNumericColumnsByValue) {
  TParsedAccount* a = Account("1");
  TParsedTransaction* small = Add(a, 2025, 1, 2, -9);
  TParsedTransaction* big = Add(a, 2025, 1, 1, 100);
  struct Case {
    TColumnKind Kind;
    int Expected;
    bool Numeric;
  };
  const Case cases[] = {{TColumnKind::Date, 1, true},      {TColumnKind::Amount, -1, true},
                        {TColumnKind::Withdrawal, 1, true}, {TColumnKind::Deposit, -1, true},
                        {TColumnKind::Payee, 0, false}};
  for (const Case& c : cases) {
    bool numeric = false;
    EXPECT_EQ(TReviewList::CompareByColumn(small, big, c.Kind, numeric), c.Expected) << int(c.Kind);
    EXPECT_EQ(numeric, c.Numeric);
  }
  bool numeric = false;
  EXPECT_EQ(TReviewList::CompareByColumn(nullptr, big, TColumnKind::Date, numeric), 0);
}

}  // namespace
