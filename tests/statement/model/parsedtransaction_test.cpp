/*
 * Checks a transaction record: how its setters clean texts, derive values and mark it touched, how
 * its getters read through the account it stands in, and who destroys it. The ownership tests rest
 * on one distinction: an account or a parent transaction destroys the records it owns, while a
 * record owned elsewhere is merely listed in an account. A split line can be listed in an account
 * and owned by its parent at the same time, so freeing any of them has to keep both lists
 * consistent. Text cleaning is compared with a slow reference, and dates with plain variables.
 */
#include "statement/model/parsedtransaction.h"
#include "statement/model/parsedaccount.h"
#include "statement/view/parsedtransactionview.h"

#include "platform/formatsettings.h"
#include "platform/textutil.h"
#include "statement/text/parsercommons.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>

namespace {

// Several tests leave accounts in the static registry when they end. Emptying it around each test
// destroys those accounts with the transactions they own, so that nothing carries over into the
// next one.
class ParsedTransactionTest : public ::testing::Test {
 protected:
  void SetUp() override { TParsedAccount::FreeAccounts(); }
  void TearDown() override { TParsedAccount::FreeAccounts(); }
};

// The replacements of punctuation, each over the whole text, as the reference.
QString ReplacedPunctuation(const QString& s) {
  // Case is ignored so that &AMP; is replaced like &amp;. No replacement text contains an
  // ampersand or one of the three signs, so one pass makes no new work for the next.
  const unsigned all = rfReplaceAll | rfIgnoreCase;
  QString t = StringReplace(s, QStringLiteral("\u00B7"), QStringLiteral("-"), all);
  t = StringReplace(t, QStringLiteral(" &amp; "), QStringLiteral(" and "), all);
  t = StringReplace(t, QStringLiteral("&amp;"), QStringLiteral("and"), all);
  t = StringReplace(t, QStringLiteral("\u2022"), QStringLiteral("-"), all);
  return StringReplace(t, QStringLiteral("\u2018"), QStringLiteral("'"), all);
}

// The setters and NormalizePunctuation skip the texts the replacements cannot change with a
// quick test of their units, eight at a time. Generated texts of every length up to a few
// such blocks, of units around the ones looked for, must come out as the replacements give
// them, and the quick test must say what a test of each unit says.
TEST(NormalizedText, GivesWhatTheReplacementsGive) {
  // The units next to the ampersand and the three signs show up a comparison that is off by one.
  // The surrogates and 0xFFFF do the same for one that treats large 16-bit units as negative.
  const char16_t units[] = {u'a', u'Z', u' ', u'&', u'm', u'p', u';', u'A', u'M', u'P', 0x0025, 0x0027,
                            0x00B6, 0x00B7, 0x00B8, 0x00E9, 0x2022, 0x2018, 0x2019, 0xD800, 0xDC00, 0xFFFF};
  const char16_t* pieces[] = {u" &amp; ", u"&AMP;", u"&amp", u"\u00B7", u"\u2022", u"\u2018", u"Caf\u00E9"};
  // A fixed seed gives the same texts in each run, so a failure can be repeated.
  std::mt19937 random(47);
  int changed = 0;
  for (int round = 0; round < 60000; ++round) {
    QString text;
    // Lengths run from 0 to 40, which covers five blocks of eight units and each possible
    // remainder. A piece added last may carry the text a few units further.
    const int length = int(random() % 41);
    // Most texts hold no special unit at all, as statement texts do; the rest hold a few.
    const unsigned specials = round % 3 == 0 ? 0 : 1 + random() % 3;
    while (text.size() < length) {
      // With specials at 2, a draw of 0 adds a whole piece, 1 or 2 a single listed unit, and the
      // other thirteen a plain character from the blank to the tilde.
      const unsigned pick = random() % 16;
      if (specials != 0 && pick == 0)
        text += QString::fromUtf16(pieces[random() % std::size(pieces)]);
      else if (specials != 0 && pick < 1 + specials)
        text += QChar(units[random() % std::size(units)]);
      else
        text += QChar(char16_t(u' ' + random() % 95));
    }
    const QString expected = ReplacedPunctuation(text);
    changed += expected != text;
    ASSERT_EQ(NormalizePunctuation(text), expected) << text.toStdString();
    ASSERT_EQ(TParsedTransaction::NormalizedText(text), expected) << text.toStdString();
    // Worked out from the finished text, because the plain characters include the ampersand. The
    // quick test may say yes for a text that stays as it is, such as one with a lone ampersand or
    // an accented letter, but a no where a replacement applies would leave that text uncleaned.
    bool special = false;
    for (QChar c : text) special = special || c == u'&' || c.unicode() >= 0x00B7;
    ASSERT_EQ(MayNeedPunctuationChange(text), special) << text.toStdString();
  }
  // Guards the generator: if it stopped producing texts that change, the comparisons above would
  // pass without having tried a replacement.
  EXPECT_GT(changed, 1000);
}

TEST_F(ParsedTransactionTest, StartsEmptyAndUntouched) {
  TParsedTransaction t;
  EXPECT_TRUE(t.Selected());
  EXPECT_EQ(t.Rate(), 1.0);
  EXPECT_EQ(t.Amount(), 0);
  EXPECT_FALSE(t.isTouched());
  // This tells whether an amount was set, not whether it is nonzero: Amount reads 0 here too,
  // while SetAmount(0) in the next test makes it true.
  EXPECT_FALSE(t.HasAmount());
  EXPECT_EQ(t.Id(), 0);
  EXPECT_TRUE(t.Splits().empty());
  EXPECT_EQ(t.Account(), nullptr);
}

// The expected parts are those after the step, given what the earlier steps left in the record.
struct AmountStep {
  const char* what;
  std::function<void(TParsedTransaction&)> apply;
  double in, out;
};

// One record goes through the steps in order, so the setters meet parts already filled. A nonzero
// part clears the opposite one and a zero part leaves it: with 5 out, setting 0 in keeps the 5,
// and setting 3 in then gives 3 and 0. SetAmount replaces both, storing -12.5 as 12.5 out.
TEST_F(ParsedTransactionTest, AmountKeepsAtMostOnePart) {
  const AmountStep steps[] = {
      {"negative amount", [](TParsedTransaction& t) { t.SetAmount(-12.5); }, 0, 12.5},
      {"positive amount", [](TParsedTransaction& t) { t.SetAmount(7); }, 7, 0},
      {"zero amount", [](TParsedTransaction& t) { t.SetAmount(0); }, 0, 0},
      {"out part", [](TParsedTransaction& t) { t.SetAmountOut(5); }, 0, 5},
      {"zero in part keeps out", [](TParsedTransaction& t) { t.SetAmountIn(0); }, 0, 5},
      {"in part clears out", [](TParsedTransaction& t) { t.SetAmountIn(3); }, 3, 0},
      {"zero out part keeps in", [](TParsedTransaction& t) { t.SetAmountOut(0); }, 3, 0},
      {"out part clears in", [](TParsedTransaction& t) { t.SetAmountOut(2); }, 0, 2},
  };
  TParsedTransaction t;
  for (const AmountStep& step : steps) {
    step.apply(t);
    EXPECT_EQ(t.AmountIn(), step.in) << step.what;
    EXPECT_EQ(t.AmountOut(), step.out) << step.what;
    EXPECT_EQ(t.Amount(), step.in - step.out) << step.what;
    EXPECT_TRUE(t.HasAmount()) << step.what;
    EXPECT_TRUE(t.isTouched()) << step.what;
  }
}

struct TouchCase {
  const char* what;
  std::function<void(TParsedTransaction&)> apply;
  bool touched;
};

// Selected and the raw investment action are the two listed setters that leave the mark alone.
// Each case takes a new record, since an earlier touch would hide a setter that fails to mark.
TEST_F(ParsedTransactionTest, SettersMarkTheRecordTouched) {
  const TouchCase cases[] = {
      {"Selected", [](TParsedTransaction& t) { t.SetSelected(false); }, false},
      {"RawInvestmentAction", [](TParsedTransaction& t) { t.SetRawInvestmentAction("BUY"); }, false},
      {"Payee", [](TParsedTransaction& t) { t.SetPayee("x"); }, true},
      {"Date", [](TParsedTransaction& t) { t.SetDate(43000); }, true},
      {"Balance", [](TParsedTransaction& t) { t.SetBalance(1); }, true},
      {"Row", [](TParsedTransaction& t) { t.SetRow(1); }, true},
      {"MappedCategory", [](TParsedTransaction& t) { t.SetMappedCategory("x"); }, true},
      {"SplitPart", [](TParsedTransaction& t) { t.SetSplitPart(true); }, true},
      {"Ticker", [](TParsedTransaction& t) { t.SetTicker("ACM"); }, true},
  };
  for (const TouchCase& c : cases) {
    TParsedTransaction t;
    c.apply(t);
    EXPECT_EQ(t.isTouched(), c.touched) << c.what;
    t.SetNotTouched();
    EXPECT_FALSE(t.isTouched()) << c.what;
    t.SetTouched();
    EXPECT_TRUE(t.isTouched()) << c.what;
  }
}

// The raw category is cut at its first slash: Food/Dining/Out gives Food and the tag Dining/Out.
// RawCategory joins them again with a blank before the slash, so it does not return the text
// exactly as it was set.
TEST_F(ParsedTransactionTest, CategoryAndTagTexts) {
  TParsedTransaction t;
  t.SetRawCategory("Food/Dining/Out");
  EXPECT_EQ(t.RawJustCategory(), "Food");
  EXPECT_EQ(t.RawTag(), "Dining/Out");
  EXPECT_EQ(t.MappedCategory(), "Food");
  EXPECT_EQ(t.RawCategory(), "Food /Dining/Out");
  EXPECT_TRUE(t.HasCategory());
  EXPECT_TRUE(t.HasCategoryOrMemo());
  EXPECT_FALSE(t.HasMemo());

  // A category without a slash also clears the tag left by the previous call.
  t.SetRawCategory("Travel");
  EXPECT_EQ(t.RawJustCategory(), "Travel");
  EXPECT_EQ(t.RawTag(), "");
  EXPECT_EQ(t.RawCategory(), "Travel");

  // Commas separate tags as well: each part is trimmed and the parts are joined with a blank and a
  // slash. The class tag shows this text until a raw class is set, which then takes precedence.
  t.SetRawTag("a , b, c ,d");
  EXPECT_EQ(t.RawTag(), "a /b /c /d");
  EXPECT_EQ(t.ClassTag(), "a /b /c /d");
  t.SetRawClass("Office");
  EXPECT_EQ(t.ClassTag(), "Office");
}

// The description is the payee, or the memo when there is no payee. Notes join memo and second
// reference with a blank, and the last getter joins payee and memo with a colon. A missing part
// leaves no separator, and a second reference alone does not become a description.
TEST_F(ParsedTransactionTest, ComposedTexts) {
  struct Case {
    const char* payee;
    const char* memo;
    const char* ref2;
    const char* description;
    const char* notes;
    const char* withoutCategory;
  };
  const Case cases[] = {
      {"Shop", "Coffee", "R1", "Shop", "Coffee R1", "Shop: Coffee"},
      {"", "Coffee", "", "Coffee", "Coffee", "Coffee"},
      {"Shop", "", "", "Shop", "", "Shop"},
      {"", "", "R1", "", "R1", ""},
  };
  for (const Case& c : cases) {
    TParsedTransaction t;
    t.SetPayee(c.payee);
    t.SetMemo(c.memo);
    t.SetReference2(c.ref2);
    EXPECT_EQ(t.Description(), c.description) << c.payee << "/" << c.memo;
    EXPECT_EQ(t.DescriptionOriginal(), c.description);
    EXPECT_EQ(t.Notes(), c.notes) << c.payee << "/" << c.memo;
    EXPECT_EQ(t.NotesWithoutCategory(), c.withoutCategory) << c.payee << "/" << c.memo;
  }
}

// The payee is cleaned and then fills the mapped payee too. The copy goes one way: changing the
// mapped payee leaves the payee alone.
TEST_F(ParsedTransactionTest, PayeeAlsoSetsMappedPayee) {
  TParsedTransaction t;
  t.SetPayee("Smith &amp; Sons");
  EXPECT_EQ(t.Payee(), "Smith and Sons");
  EXPECT_EQ(t.MappedPayee(), "Smith and Sons");
  t.SetMappedPayee("Smith");
  EXPECT_EQ(t.Payee(), "Smith and Sons");
}

// Setting memo and raw memo at once leaves what the two setters leave, with or without a
// batch open and over texts the record held before.
TEST_F(ParsedTransactionTest, MemoAndRawMemoAtOnceAsBothSetters) {
  for (const bool batch : {false, true}) {
    for (const char* text : {"Tom &AMP; Jerry \u2022 x", "COFFEE SHOP 12", "", "  padded  "}) {
      SCOPED_TRACE(std::string(text) + (batch ? " in a batch" : ""));
      TParsedTransaction both, each;
      for (TParsedTransaction* t : {&both, &each}) {
        // The earlier raw memo shows whether the old text is really replaced, also by an empty
        // one, and the payee shows whether a neighbouring text is disturbed.
        t->SetRawMemo("held before");
        t->SetPayee("Payee");
      }
      {
        // Optionals allow the batches to be opened in half of the runs. They are destroyed at the
        // closing brace, before the getters are compared, so the results are read with the batch
        // over.
        std::optional<TParsedTransaction::TTextBatch> a, b;
        if (batch) {
          a.emplace(both);
          b.emplace(each);
        }
        both.SetMemoAndRawMemo(QString::fromUtf8(text));
        each.SetMemo(QString::fromUtf8(text));
        each.SetRawMemo(QString::fromUtf8(text));
      }
      EXPECT_EQ(both.Memo(), each.Memo());
      EXPECT_EQ(both.RawMemo(), each.RawMemo());
      // QString compares a null and an empty text as equal, so nullness needs a check of its own.
      EXPECT_EQ(both.Memo().isNull(), each.Memo().isNull());
      EXPECT_EQ(both.HasMemo(), each.HasMemo());
      EXPECT_EQ(both.Payee(), "Payee");
    }
  }
}

// One text with a capitalised entity and a bullet goes through each setter in the table. The flag
// separates the setters that clean it from raw class, mapped category and transaction type, which
// store it as given.
TEST_F(ParsedTransactionTest, StatementTextsAreNormalised) {
  using Setter = void (TParsedTransaction::*)(const QString&);
  using Getter = std::function<QString(const TParsedTransaction&)>;
  struct Case {
    const char* what;
    Setter set;
    Getter get;
    bool normalised;
  };
  const Case cases[] = {
      {"Memo", &TParsedTransaction::SetMemo, &TParsedTransaction::Memo, true},
      {"RawMemo", &TParsedTransaction::SetRawMemo, &TParsedTransaction::RawMemo, true},
      {"RawName", &TParsedTransaction::SetRawName, &TParsedTransaction::RawName, true},
      {"NameType", &TParsedTransaction::SetNameType, &TParsedTransaction::NameType, true},
      {"Reference", &TParsedTransaction::SetReference, &TParsedTransaction::Reference, true},
      {"Reference2", &TParsedTransaction::SetReference2, &TParsedTransaction::Reference2, true},
      {"CheckNum", &TParsedTransaction::SetCheckNum, &TParsedTransaction::CheckNum, true},
      {"Address", &TParsedTransaction::SetAddress, &TParsedTransaction::Address, true},
      {"Address2", &TParsedTransaction::SetAddress2, &TParsedTransaction::Address2, true},
      {"MappedPayee", &TParsedTransaction::SetMappedPayee, &TParsedTransaction::MappedPayee, true},
      {"RawClass", &TParsedTransaction::SetRawClass, &TParsedTransaction::RawClass, false},
      {"MappedCategory", &TParsedTransaction::SetMappedCategory, &TParsedTransaction::MappedCategory, false},
      {"TransType", &TParsedTransaction::SetTransType, &TParsedTransaction::TransType, false},
  };
  for (const Case& c : cases) {
    TParsedTransaction t;
    (t.*c.set)(QStringLiteral("Tom &AMP; Jerry \u2022 x"));
    EXPECT_EQ(c.get(t),
              c.normalised ? QStringLiteral("Tom and Jerry - x") : QStringLiteral("Tom &AMP; Jerry \u2022 x"))
        << c.what;
  }
  TParsedTransaction t;
  t.SetCurrency("E&amp;U");
  EXPECT_EQ(t.Currency(), "EandU");
  // The slash sends Work to the tag, and what remains as the category is cleaned.
  t.SetRawCategory("Food &amp; Drink/Work");
  EXPECT_EQ(t.RawJustCategory(), "Food and Drink");
}

// The first date also becomes the initiated date. A later change moves the date alone, so the
// initiated date keeps 43529.5.
TEST_F(ParsedTransactionTest, DateFillsInitiatedDateOnce) {
  TParsedTransaction t;
  t.SetDate(43529.5);
  EXPECT_EQ(t.InitiatedDate(), 43529.5);
  t.SetDate(43600.5);
  EXPECT_EQ(t.Date(), 43600.5);
  EXPECT_EQ(t.InitiatedDate(), 43529.5);
}

// A stored price other than 0 is returned as it is. Otherwise the price is the amount less the
// commission, divided by the quantity, all as magnitudes and rounded to four decimals: for
// quantity -4, amount 10 and commission -2 that is (10 - 2) / 4 = 2. A zero quantity or amount
// gives 0, which avoids both a division by zero and a price made of commission alone.
TEST_F(ParsedTransactionTest, PriceIsDerivedWhenNotStored) {
  struct Case {
    double price, quantity, amount, commission, expected;
  };
  const Case cases[] = {
      {0, 3, -100, 1, 33.0},      // (100 - 1) / 3
      {0, 7, 10, 0, 1.4286},      // four decimals
      {2.5, 3, -100, 1, 2.5},     // stored price wins
      {0, 0, -100, 1, 0},         // no quantity
      {0, 3, 0, 1, 0},            // no amount
      {0, -4, 10, -2, 2.0},       // magnitudes
      {0, 8, 0.0001, 0, 0},       // 0.0000125 rounds to 0
      {0, 4, 0.0001, 0, 0},       // 0.000025: the tie goes to the even neighbour
      {0, 4, 0.0003, 0, 0.0001},  // 0.000075 goes up
  };
  for (const Case& c : cases) {
    TParsedTransaction t;
    t.SetPrice(c.price);
    t.SetQuantity(c.quantity);
    t.SetAmount(c.amount);
    t.SetCommission(c.commission);
    EXPECT_DOUBLE_EQ(t.Price(), c.expected) << c.quantity << " " << c.amount;
  }
}

// The answer is evidence about the sign of the amounts: 1 speaks for reversing, -1 against it, and
// 0 for neither. A purchase at a recognised shop gives 1 when positive, and a payment gives 1 when
// negative. The size counts too, as 250 at the same shop where 4.5 gives 1 gives 0.
TEST_F(ParsedTransactionTest, NeedReverse) {
  struct Case {
    const char* payee;
    const char* memo;
    double amount;
    int expected;
  };
  const Case cases[] = {
      {"STARBUCKS #123", "", 4.5, 1},     {"STARBUCKS #123", "", -4.5, -1},
      {"STARBUCKS #123", "", 250, 0},     {"Shell Oil 55", "", 30, 1},
      {"", "PAYMENT THANK YOU", -300, 1}, {"", "PAYMENT THANK YOU", 300, -1},
      {"", "PAYMENT - THANK YOU", 0, 0},  {"GROCERY", "", 4.5, 0},
  };
  for (const Case& c : cases) {
    TParsedTransaction t;
    t.SetPayee(c.payee);
    t.SetMemo(c.memo);
    t.SetAmount(c.amount);
    EXPECT_EQ(t.NeedReverse(), c.expected) << c.payee << c.memo << " " << c.amount;
  }
}

// When the payee is a generic purchase text, the memo becomes the payee, and the old payee is kept
// at the end of the memo if it says more, as POS PURCHASE 4411 does. When the memo is the generic
// one, the payee is put in front of it instead. An empty memo leaves the payee in place, and runs
// of blanks shrink to one.
TEST_F(ParsedTransactionTest, EnhanceMemo) {
  struct Case {
    const char* payee;
    const char* memo;
    const char* newPayee;
    const char* newMemo;
  };
  const Case cases[] = {
      {"POS PURCHASE", "COFFEE SHOP 12", "COFFEE SHOP 12", "COFFEE SHOP 12"},
      {"POS PURCHASE 4411", "COFFEE SHOP 12", "COFFEE SHOP 12", "COFFEE SHOP 12 POS PURCHASE 4411"},
      {"POS PURCHASE 4411", "", "POS PURCHASE 4411", ""},
      {"ACME LTD", "BILL PAYMENT 991", "ACME LTD", "ACME LTD BILL PAYMENT 991"},
      {"ACME  LTD", "PAID   IN", "ACME LTD", "PAID IN"},
      {"ACME LTD", "INVOICE 7", "ACME LTD", "INVOICE 7"},
  };
  for (const Case& c : cases) {
    TParsedTransaction t;
    t.SetPayee(c.payee);
    t.SetMemo(c.memo);
    // The two setters have marked the record, so the mark is cleared to show that EnhanceMemo adds
    // none.
    t.SetNotTouched();
    t.EnhanceMemo();
    EXPECT_EQ(t.Payee(), c.newPayee) << c.payee << " | " << c.memo;
    EXPECT_EQ(t.Memo(), c.newMemo) << c.payee << " | " << c.memo;
    EXPECT_EQ(t.MappedPayee(), QString::fromUtf8(c.payee)) << "the mapped payee stays";
    EXPECT_FALSE(t.isTouched());
  }
}

// Getters that read through the account must cope with having none: texts come back empty and
// numbers 0, while the currency is the record's own.
TEST_F(ParsedTransactionTest, WithoutAccountReadsEmpty) {
  TParsedTransaction t;
  t.SetCurrency("EUR");
  EXPECT_EQ(t.AccountName(), "");
  EXPECT_EQ(t.AccountID(), "");
  EXPECT_EQ(t.BankID(), "");
  EXPECT_EQ(t.ParentAccountName(), "");
  EXPECT_EQ(t.AccountType(), 0);
  EXPECT_EQ(t.FinalAccountType(), 0);
  EXPECT_EQ(t.AccountOrderId(), 0);
  EXPECT_EQ(t.AccountBalance(), 0);
  EXPECT_EQ(t.Currency(), "EUR");
  EXPECT_EQ(t.SwitchAccount(nullptr), nullptr);
}

TEST_F(ParsedTransactionTest, ReadsThroughItsAccount) {
  TParsedAccount* a = TParsedAccount::Create();
  a->SetAccountName("Checking");
  a->SetAccountID("1234");
  a->SetSubAccountID("01");
  a->SetCurrency("CAD");
  a->SetAccountRawType("CREDIT CARD");
  a->SetOrderID(3);
  TParsedAccount* parent = a->AssignParentAccount("Main", "x.ofx");
  parent->SetAccountName("Main");
  parent->SetAccountID("99");
  TParsedTransaction* t = TParsedTransaction::Create(*a);
  EXPECT_EQ(t->AccountName(), "Checking");
  // The id read through the account is the composed one, with the sub-account id joined on.
  EXPECT_EQ(t->AccountID(), "1234-01");
  EXPECT_EQ(t->Currency(), "CAD");
  EXPECT_EQ(t->AccountType(), 2);
  EXPECT_EQ(t->AccountOrderId(), 3);
  EXPECT_EQ(t->ParentAccountName(), "Main");
  EXPECT_EQ(t->ParentAccountID(), "99");
  // A currency set on the transaction takes precedence over the account's CAD.
  t->SetCurrency("USD");
  EXPECT_EQ(t->Currency(), "USD");
}

// Each split line prints as its category, a colon and the amount with two decimals, and commas
// separate the lines. B/x appears as B /x because the raw category is joined again with a blank
// before the slash. The number format is global, so it is set first.
TEST_F(ParsedTransactionTest, SplitsString) {
  TParsedTransactionView::Initialize();
  FormatSettingsScope scope;
  FormatSettings() = TFormatSettings::EnglishUS();
  TParsedTransaction parent;
  EXPECT_EQ(TParsedTransactionView::SplitsString(parent), "");
  auto a = std::make_unique<TParsedTransaction>();
  a->SetRawCategory("A");
  a->SetAmount(-10);
  auto b = std::make_unique<TParsedTransaction>();
  b->SetRawCategory("B/x");
  b->SetAmount(-5.5);
  // Adding returns the line's index and links both sides: the parent becomes a split parent, and
  // the line a split part that knows its owner.
  EXPECT_EQ(parent.AddSplitTransaction(std::move(a)), 0);
  EXPECT_EQ(parent.AddSplitTransaction(std::move(b)), 1);
  EXPECT_TRUE(parent.SplitParent());
  EXPECT_TRUE(parent.Splits()[0]->SplitPart());
  EXPECT_EQ(parent.Splits()[0]->SplitOwner(), &parent);
  EXPECT_EQ(TParsedTransactionView::SplitsString(parent), "A: -10.00, B /x: -5.50");
}

// A refusal is -1, which cannot be mistaken for an index because those start at 0.
TEST_F(ParsedTransactionTest, AddSplitTransactionRefusesWhatItCannotOwn) {
  TParsedTransaction parent;
  EXPECT_EQ(parent.AddSplitTransaction(std::unique_ptr<TParsedTransaction>()), -1);
  EXPECT_EQ(parent.AddSplitTransaction(static_cast<TParsedTransaction*>(nullptr)), -1);
  EXPECT_EQ(parent.AddSplitTransaction(&parent), -1);
  // Owned by a stack variable: only its owner can hand it over.
  TParsedTransaction outside;
  EXPECT_EQ(parent.AddSplitTransaction(&outside), -1);
  // A cycle through a split line is refused.
  parent.AddSplitTransaction(std::make_unique<TParsedTransaction>());
  TParsedTransaction* child = parent.Splits()[0].get();
  EXPECT_EQ(child->AddSplitTransaction(&parent), -1);
  // Adding a line that the parent already has returns its present index and does not count as a
  // refusal.
  EXPECT_EQ(parent.AddSplitTransaction(child), 0) << "already a split line here";
}

TEST_F(ParsedTransactionTest, SplitLineInTheParentsAccountIsDestroyedOnce) {
  TParsedAccount* a = TParsedAccount::Create();
  TParsedTransaction* parent = TParsedTransaction::Create(*a);
  // As a QIF reader does: split lines are born in the parent's account, then given to it.
  TParsedTransaction* s1 = TParsedTransaction::Create(*a);
  TParsedTransaction* s2 = TParsedTransaction::Create(*a);
  EXPECT_EQ(parent->AddSplitTransaction(s1), 0);
  EXPECT_EQ(parent->AddSplitTransaction(s2), 1);
  // The lines stay listed in the account beside their parent, hence three entries, although the
  // parent is now the one that destroys them. An account that destroyed whatever it lists would
  // destroy them twice.
  ASSERT_EQ(a->Transactions().size(), 3u);
  EXPECT_EQ(s1->SplitOwner(), parent);
  EXPECT_EQ(s1->Account(), a);

  // Destroying the parent takes its split lines out of the account too.
  EXPECT_TRUE(TParsedTransaction::Free(parent));
  EXPECT_TRUE(a->Transactions().empty());
}

TEST_F(ParsedTransactionTest, AccountWithSplitLinesIsDestroyedCleanly) {
  // Sanitizer builds turn a second destruction into a failure; here the lists must come
  // out consistent whichever order the account meets parent and lines in.
  TParsedAccount* a = TParsedAccount::Create();
  TParsedTransaction* s0 = TParsedTransaction::Create(*a);
  TParsedTransaction* parent = TParsedTransaction::Create(*a);
  TParsedTransaction* s1 = TParsedTransaction::Create(*a);
  // One line stands before its parent in the account's list and the other after it, so freeing the
  // account has to cope with both orders.
  parent->AddSplitTransaction(s0);
  parent->AddSplitTransaction(s1);
  TParsedAccount* other = TParsedAccount::Create();
  // This changes where s0 is listed, not who owns it. Freeing the first account destroys the
  // parent, the parent destroys s0, and s0 must then leave the second account's list or a dangling
  // pointer would stay there.
  s0->SwitchAccount(other);
  EXPECT_EQ(other->Transactions().size(), 1u);
  EXPECT_TRUE(TParsedAccount::Free(a));
  EXPECT_TRUE(other->Transactions().empty()) << "the split line went with its parent";
}

TEST_F(ParsedTransactionTest, FreeingASplitLineLeavesTheParent) {
  TParsedAccount* a = TParsedAccount::Create();
  TParsedTransaction* parent = TParsedTransaction::Create(*a);
  TParsedTransaction* s = TParsedTransaction::Create(*a);
  parent->AddSplitTransaction(s);
  // The line has to leave two lists, the parent's splits and the account's transactions, while the
  // parent itself stays.
  EXPECT_TRUE(TParsedTransaction::Free(s));
  EXPECT_TRUE(parent->Splits().empty());
  ASSERT_EQ(a->Transactions().size(), 1u);
  EXPECT_EQ(a->Transactions()[0], parent);
  TParsedTransaction outside;
  // The record on the stack belongs to no account or parent, so Free answers false and leaves it
  // to its scope; null gives the same answer.
  EXPECT_FALSE(TParsedTransaction::Free(&outside));
  EXPECT_FALSE(TParsedTransaction::Free(nullptr));
}

TEST_F(ParsedTransactionTest, AssignAccountMovesBetweenRegistryAccounts) {
  auto t = std::make_unique<TParsedTransaction>();
  // Dated before it joins an account, so the range of the account it moves to has to take in a
  // date that was already set.
  t->SetDate(43700.5);
  TParsedTransaction* raw = t.get();
  TParsedAccount* a = TParsedAccount::FindOrCreateAccount("Default");
  a->AddTransaction(std::move(t));
  EXPECT_EQ(raw->Account(), a);
  raw->SetNotTouched();
  // No account has this label yet, so one is created. The record moves there together with its
  // ownership, and the move marks it touched.
  TParsedAccount* b = raw->AssignAccount("Savings:1");
  EXPECT_NE(b, a);
  EXPECT_EQ(raw->Account(), b);
  EXPECT_TRUE(raw->isTouched());
  EXPECT_TRUE(a->Transactions().empty());
  ASSERT_EQ(b->Transactions().size(), 1u);
  EXPECT_EQ(b->MinDate(), 43700.5);
  // The ownership went along: freeing the first account leaves the transaction alone.
  EXPECT_TRUE(TParsedAccount::Free(a));
  EXPECT_EQ(raw->Account(), b);
  raw->SetNotTouched();
  // Switching to the account it is already in does not list the record twice, yet it still marks
  // it touched.
  EXPECT_EQ(raw->SwitchAccount(b), b);
  EXPECT_TRUE(raw->isTouched());
  EXPECT_EQ(b->Transactions().size(), 1u);
}

TEST_F(ParsedTransactionTest, TransactionOwnedOutsideOnlyStandsInTheAccount) {
  TParsedAccount* a = TParsedAccount::Create();
  {
    // The account lists this record without owning it. The record's destruction at the brace must
    // take it off the list, or the account would hold a dangling pointer.
    TParsedTransaction t;
    t.SwitchAccount(a);
    EXPECT_EQ(a->Transactions().size(), 1u);
  }
  EXPECT_TRUE(a->Transactions().empty()) << "its owner destroyed it and it left the list";
  auto t = std::make_unique<TParsedTransaction>();
  // The opposite order: here the account goes first, so it must clear the record's link to it and
  // leave the record to its owner.
  t->SwitchAccount(a);
  EXPECT_TRUE(TParsedAccount::Free(a));
  EXPECT_EQ(t->Account(), nullptr) << "the account let go of what it did not own";
}

TEST_F(ParsedTransactionTest, FreeAllDestroysEachOnce) {
  TParsedAccount* a = TParsedAccount::Create();
  TParsedAccount* b = TParsedAccount::Create();
  std::vector<TParsedTransaction*> shown;
  for (int i = 0; i < 6; ++i) {
    // Even numbers go to b and odd ones to a, so one call has to clear records from two accounts,
    // and shown[0], the later parent, stands in b like its split line.
    TParsedTransaction* t = TParsedTransaction::Create(i % 2 ? *a : *b);
    t->SetDate(43000 + i);
    shown.push_back(t);
  }
  TParsedTransaction* parent = shown[0];
  TParsedTransaction* line = TParsedTransaction::Create(*b);
  parent->AddSplitTransaction(line);
  TParsedTransaction* kept = TParsedTransaction::Create(*a);
  // This record is not in the list to free. Its date lies before the others, so the maximum has to
  // fall from 43005 to 42000, which shows that the range is worked out again after the removal.
  kept->SetDate(42000);
  shown.push_back(line);      // a split line whose parent goes too
  shown.push_back(shown[1]);  // a repeat
  shown.push_back(nullptr);
  // Destroying shown[0] takes its split line along, so the later entry for that line must not lead
  // to a second destruction. The repeated pointer and the null entry must be harmless as well.
  TParsedTransaction::FreeAll(shown);
  EXPECT_TRUE(b->Transactions().empty());
  ASSERT_EQ(a->Transactions().size(), 1u);
  EXPECT_EQ(a->Transactions()[0], kept);
  EXPECT_EQ(a->MinDate(), 42000);
  EXPECT_EQ(a->MaxDate(), 42000);
}

}  // namespace

namespace {

TEST_F(ParsedTransactionTest, FreeAllKeepsWhatItDoesNotOwn) {
  TParsedAccount* a = TParsedAccount::Create();
  auto outside = std::make_unique<TParsedTransaction>();
  outside->SwitchAccount(a);
  TParsedTransaction* line = TParsedTransaction::Create(*a);
  // The line was created in the account, but from here on the outside record owns it, though both
  // are listed in the account.
  outside->AddSplitTransaction(line);
  TParsedTransaction loose;
  // The parent is owned outside, so only its split line goes.
  TParsedTransaction::FreeAll({outside.get(), line, &loose});
  EXPECT_TRUE(outside->Splits().empty());
  ASSERT_EQ(a->Transactions().size(), 1u);
  EXPECT_EQ(a->Transactions()[0], outside.get());
  // A second pass over the survivors treats them afresh.
  TParsedTransaction* owned = TParsedTransaction::Create(*a);
  TParsedTransaction::FreeAll({owned, outside.get()});
  ASSERT_EQ(a->Transactions().size(), 1u);
  EXPECT_EQ(a->Transactions()[0], outside.get());
}

}  // namespace

// The dates of a record, which the record may keep in more than one way, read back as set
// whatever order they were set in and however the posted date moved afterwards.
TEST_F(ParsedTransactionTest, DatesReadBackAsSetInAnyOrder) {
  enum EStep { kDate, kSettle, kTrade, kRate };
  struct TStep {
    EStep What;
    double Value;
  };
  // The runs let dates become equal and then part again. After date 100 and settle date 100,
  // moving the date to 200 must leave the settle date at 100, so a record that stored a mere "same
  // as the posted date" would have to write out the old value before the date moves.
  const std::vector<std::vector<TStep>> runs = {
      {{kDate, 100}, {kSettle, 100}, {kTrade, 100}},
      {{kDate, 100}, {kSettle, 100}, {kTrade, 100}, {kDate, 200}},
      {{kDate, 100}, {kSettle, 100}, {kDate, 200}, {kSettle, 200}, {kDate, 300}},
      {{kSettle, 0}, {kTrade, 0}, {kDate, 100}},
      {{kDate, 100}, {kSettle, 101}, {kTrade, 100}, {kDate, 101}, {kDate, 0}},
      {{kRate, 2.5}, {kDate, 100}, {kSettle, 100}, {kDate, 50}, {kSettle, 0}, {kRate, 1}},
      {{kDate, 100}, {kSettle, 100}, {kRate, 3}, {kDate, 7}, {kTrade, 7}, {kDate, 8}},
  };
  for (std::size_t r = 0; r < runs.size(); ++r) {
    TParsedTransaction t;
    // The expected values start as a new record reads: dates at 0 and the rate at 1.
    double date = 0, settle = 0, trade = 0, rate = 1;
    for (const TStep& step : runs[r]) {
      switch (step.What) {
        // The assignment inside the call gives the model and the record the same value in one
        // step.
        case kDate: t.SetDate(date = step.Value); break;
        case kSettle: t.SetSettleDate(settle = step.Value); break;
        case kTrade: t.SetTradeDate(trade = step.Value); break;
        case kRate: t.SetRate(rate = step.Value); break;
      }
      // The four values are checked after each step, not just the one that was set, because the
      // error looked for is a setter that changes a neighbouring value.
      ASSERT_EQ(t.Date(), date) << "run " << r;
      ASSERT_EQ(t.SettleDate(), settle) << "run " << r;
      ASSERT_EQ(t.TradeDate(), trade) << "run " << r;
      ASSERT_EQ(t.Rate(), rate) << "run " << r;
    }
  }
}
