// Texts from damaged or unexpected files must give a plain result from every recogniser:
// no crash, no hang, no out-of-range access (the sanitizer build runs this too).
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/formatsettings.h"
#include "statement/text/amounthelper.h"
#include "statement/text/datehelper.h"
#include "statement/text/matchhelper.h"
#include "statement/text/parsercommons.h"
#include "statement/text/utils.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Builds a fixed set of awkward texts and runs each through the date, amount, payee, check number,
// replacement and phrase matching helpers. Hand-picked fragments come first, then very long runs
// of one character, then 3000 random strings. Most calls discard their result, since returning at
// all is what is tested; only date and amount conversion have their output checked.
QStringList HostileTexts() {
  QStringList texts = {
      QString(),
      QStringLiteral(" "),
      QStringLiteral(","),
      QStringLiteral(",.."),
      QStringLiteral("()"),
      QStringLiteral(")("),
      QStringLiteral("--"),
      QStringLiteral("-"),
      QStringLiteral("::"),
      QStringLiteral("'''''"),
      QStringLiteral("#"),
      QStringLiteral("\"\"\""),
      QStringLiteral("CR"),
      QStringLiteral("D"),
      QStringLiteral("12:34:56"),
      QStringLiteral("1:2:3:4:5:6"),
      QStringLiteral("FROM TO DU AU THROUGH THRU - DE ATÉ"),
      QStringLiteral("CHECK"),
      QStringLiteral("VISA DEBIT PURCHASE"),
      QString(1, QChar(0xD800)),  // a lone surrogate
      QString(3, QChar(0)),
  };
  texts << QString(10000, u'9') << QString(10000, u'/') << QString(10000, u' ') << QString(5000, u'.');
  // Random texts over the characters the recognisers treat specially.
  const QString alphabet = QStringLiteral("0123456789/-.,: '()#$€CRDTOAUJANDECSTNDRH\u00A0\u0096");
  // The constant seed makes a failing text come up again on the next run with the same standard
  // library.
  std::mt19937 random(20190115);
  std::uniform_int_distribution<int> length(0, 40);
  // Both bounds are inclusive, hence the minus one to keep the index inside the alphabet.
  std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
  for (int i = 0; i < 3000; ++i) {
    QString t;
    // The length is drawn once, in the loop's initialiser; a draw of 0 adds an empty text.
    for (int n = length(random); n > 0; --n) t += alphabet[pick(random)];
    texts << t;
  }
  return texts;
}

TEST(HostileInputTest, EveryRecogniserReturns) {
  FormatSettingsScope formatScope;
  FormatSettings() = TFormatSettings::EnglishUS();
  FixedClock clock(EncodeDate(2019, 6, 15));
  // Declared after the clock it refers to, so it is destroyed first.
  ClockScope clockScope(clock);
  TDateHelper::Initialize();
  for (const QString& t : HostileTexts()) {
    // Fresh zeros for each text, so no result carries over from the one before.
    TDateTime d1 = 0, d2 = 0;
    QString s1, s2;
    double amount = 0;
    if (TDateHelper::ConvertDate(t, d1, QString(), 0)) {
      EXPECT_GT(d1, -700000) << t.toStdString();
      EXPECT_LT(d1, 3000000) << t.toStdString();
    } else {
      // A refused text must leave the date at zero, not half converted.
      EXPECT_EQ(d1, 0) << t.toStdString();
    }
    TDateHelper::FindDateRange(t, d1, d2);
    TDateHelper::TwoDatesTogether(t, s1, s2);
    TDateHelper::LocateMonth(t);
    if (TAmountHelper::TryConvertAmount(t, amount)) {
      EXPECT_LE(amount, TAmountHelper::kMaxAmount) << t.toStdString();
    }
    TAmountHelper::isThisAmount(t);
    TAmountHelper::isThisEAmount(t);
    CleanPayee(t);
    ExtractCheckNumber(t);
    // The text serves as input, as rule pattern and behind a leading asterisk, so its special
    // characters also reach the rule handling.
    ApplyReplacementRules(t, {t + QStringLiteral("=x"), QStringLiteral("*") + t + QStringLiteral("=y")}, t,
                          false);
    ReplaceOddSpaces(t);
    // Here the text is both the value and the phrase list.
    TMatchHelper::Match(t, t);
    TMatchHelper::SplitPhrases(t);
  }
  TDateHelper::Initialize();
}

}  // namespace
