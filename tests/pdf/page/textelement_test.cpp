// Typing of element values, the value tests and the box arithmetic.
#include "pdf/page/textelement.h"

#include "pagetestsupport.h"
#include "pdf/page/line.h"
#include "statement/text/amounthelper.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

namespace {

class TextElementTest : public PageModelTest {};

TEST_F(TextElementTest, ValuesAreTrimmedAndTyped) {
  struct Case {
    const char* input;
    const char* value;
    TTextElementType type;
  } cases[] = {
      {"  12/31/2019  ", "12/31/2019", tedate},
      {"NIL", "NIL", tenumber},
      {"nil", "nil", tenumber},
      // Read without its punctuation and blanks, in any letter case; "ı" upper-cases to "I".
      {"N.I.L.", "N.I.L.", tenumber},
      {"n i l", "n i l", tenumber},
      {"(Nil)", "(Nil)", tenumber},
      {"nıl", "nıl", tenumber},
      {"NILS", "NILS", tetext},
      {"N-I-L", "N-I-L", tenumber},
      {"NIL 1", "NIL 1", tetext},
      {"IL", "IL", tetext},
      {"12.50", "12.50", tenumber},
      {"1,234.56", "1,234.56", tenumber},
      {"COFFEE SHOP", "COFFEE SHOP", tetext},
      {"Statement period 01/01/2019 to 01/31/2019", "Statement period 01/01/2019 to 01/31/2019", tetext},
      {"", "", tetext},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    TTextElement e(QString::fromUtf8(c.input));
    EXPECT_EQ(e.Value(), QString::fromUtf8(c.value));
    EXPECT_EQ(e.ElementType, c.type);
  }
}

TEST_F(TextElementTest, SlashDateStopsTheDotCountingAsSeparator) {
  ASSERT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
  TTextElement e(QStringLiteral(" 12/31/2019 "));
  EXPECT_EQ(e.ElementType, tedate);
  EXPECT_FALSE(TDateHelper::IsDotConsideredAsSeparator());
}

TEST_F(TextElementTest, NumberWithCommaAfterDotKeepsSeparatorState) {
  ASSERT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
  TTextElement e(QStringLiteral("1.234,56"));
  EXPECT_EQ(e.ElementType, tenumber);
  EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
}

TEST_F(TextElementTest, CompactDatesNeedFiveSevenOrNineCharacters) {
  TDateHelper::ConsiderDotAsSeparator(false);
  struct Case {
    const char* input;
    TTextElementType type;
  } cases[] = {
      {"01JAN", tedate},
      {"01JAN19", tedate},
      {"01JAN2019", tedate},
      {"012019", tetext},    // six characters
      {"20190101", tetext},  // eight characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    ASSERT_TRUE(TDateHelper::IsDate(QString::fromUtf8(c.input)));
    EXPECT_EQ(TTextElement(QString::fromUtf8(c.input)).ElementType, c.type);
  }
}

TEST_F(TextElementTest, AmountAfterAFirstCharacterIsANumberKeepingThatCharacter) {
  const QString v = QStringLiteral("X12.50");
  ASSERT_FALSE(TAmountHelper::isThisAmount(v));
  ASSERT_TRUE(TAmountHelper::isThisAmount(v.mid(1)));
  TTextElement e(v);
  EXPECT_EQ(e.ElementType, tenumber);
  EXPECT_EQ(e.Value(), v);
}

TEST_F(TextElementTest, TreatAsTextHoldsUntilTheValueIsSetAgain) {
  TTextElement e(QStringLiteral("12/31/2019"));
  ASSERT_EQ(e.ElementType, tedate);
  e.SetTreatAsText(true);
  EXPECT_EQ(e.ElementType, tetext);
  e.SetTreatAsText(false);
  EXPECT_EQ(e.ElementType, tetext);
  e.SetValue(QStringLiteral("12/31/2019"));
  EXPECT_EQ(e.ElementType, tedate);
  e.SetTreatAsText(true);
  e.SetValue(QStringLiteral("01/02/2019"));
  EXPECT_EQ(e.ElementType, tetext);
}

TEST_F(TextElementTest, ValueTests) {
  struct Case {
    const char* value;
    bool checkIfAmount;
    bool checkIfNumber;
  } cases[] = {
      {"1234", false, true},  // no separator: never an amount here
      {"12.50", true, false},
      {"1,234.56", true, false},
      {"12^", false, true},
      {"*42*", false, true},
      {"0", false, false},
      {"-5", false, false},
      {"ABC", false, false},
      {"12.", false, false},
      // Carets and stars go before the blanks are trimmed, wherever they stand.
      {" ^ 7 * ", false, true},
      {"+12", false, true},
      {"1 2", false, false},
      {"1^2", false, true},
      {"-", false, false},
      {"+*", false, false},
      {"-^3", false, false},
      {"00", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(TTextElement::CheckIfAmount(QString::fromUtf8(c.value)), c.checkIfAmount);
    EXPECT_EQ(TTextElement::CheckIfNumber(QString::fromUtf8(c.value)), c.checkIfNumber);
  }
}

TEST_F(TextElementTest, WholeNumbers) {
  TTextElement shortNumber(QStringLiteral("-1234"));
  ASSERT_EQ(shortNumber.ElementType, tenumber);
  EXPECT_TRUE(shortNumber.isWholeNumber());
  TTextElement caret(QStringLiteral("12^"));
  EXPECT_TRUE(caret.isWholeNumber());
  TTextElement amount(QStringLiteral("12.50"));
  EXPECT_FALSE(amount.isWholeNumber());
  EXPECT_TRUE(amount.isAmount());
  EXPECT_EQ(amount.Map(), emAmount);
  EXPECT_EQ(shortNumber.Map(), emText);
  EXPECT_EQ(TTextElement(QStringLiteral("12/31/2019")).Map(), emDate);
}

TEST_F(TextElementTest, ExtractDateTakesTheLongestLeadingDate) {
  TTextElement e(QStringLiteral("12/31 PAYMENT"));
  QString d = QStringLiteral("x"), m = QStringLiteral("y");
  ASSERT_TRUE(TDateHelper::IsDate(QStringLiteral("12/31")));
  ASSERT_TRUE(e.ExtractDate(d, m));
  EXPECT_EQ(d, QStringLiteral("12/31"));
  EXPECT_EQ(m, QStringLiteral("PAYMENT"));
  EXPECT_TRUE(e.StartsWithDate());

  // The blank after the date must lie within the first 20 characters.
  TTextElement late(QStringLiteral("XXXXXXXXXXXXXXXXXXXXX 12/31"));
  d = QStringLiteral("x");
  EXPECT_FALSE(late.ExtractDate(d, m));
  EXPECT_EQ(d, QStringLiteral("x"));

  TTextElement amount(QStringLiteral("12.50 FEE"));
  ASSERT_TRUE(amount.ExtractAmount(d, m));
  EXPECT_EQ(d, QStringLiteral("12.50"));
  EXPECT_EQ(m, QStringLiteral("FEE"));
}

// A date printed without a blank before its text is taken off it where the text begins with
// a letter, a sign or a reference mark; numbers, references and amounts that only look glued
// keep their text whole.
TEST_F(TextElementTest, ExtractDateTakesADateGluedToItsText) {
  struct Case {
    const char* text;
    const char* date;  // null: no date taken off
    const char* memo;
  };
  const Case cases[] = {
      {"22.01.2024Miete Januar", "22.01.2024", "Miete Januar"},
      {"2024-01-22PAYPAL *SHOP", "2024-01-22", "PAYPAL *SHOP"},
      {"22/01Tesco Stores", "22/01", "Tesco Stores"},
      {"22/01/2024TESCO", "22/01/2024", "TESCO"},
      {"22 janv.Loyer", "22 janv.", "Loyer"},
      {"03 SEPTesco", "03 SEP", "Tesco"},
      {"22-Jan-2024Netflix", "22-Jan-2024", "Netflix"},
      {"22.01.2024-800,00", "22.01.2024", "-800,00"},
      {"22.01.2024*Amazon", "22.01.2024", "*Amazon"},
      {"14.03.2025REF0012345 Oplata", "14.03.2025", "REF0012345 Oplata"},
      {"12/31 PAYMENT", "12/31", "PAYMENT"},
      {"22.01.2024 Miete", "22.01.2024", "Miete"},
      {"12.2024", nullptr, nullptr},
      {"2024-001", nullptr, nullptr},
      {"2024-001 Rechnung", nullptr, nullptr},
      {"FV12/03/2024", nullptr, nullptr},
      {"XXXX1234", nullptr, nullptr},
      {"Miete 22.01.2024Ref", nullptr, nullptr},
      {"12.03CR", nullptr, nullptr},
      {"12,50EUR", nullptr, nullptr},
      {"03 SEPTESCO", nullptr, nullptr},
      {"3 MARKS AND SONS", nullptr, nullptr},
      {"1 Decathlon", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TTextElement e(QString::fromUtf8(c.text));
    QString d = QStringLiteral("x"), m = QStringLiteral("y");
    if (!c.date) {
      EXPECT_FALSE(e.ExtractDate(d, m)) << d.toStdString();
      EXPECT_EQ(d, QStringLiteral("x"));
      continue;
    }
    ASSERT_TRUE(e.ExtractDate(d, m));
    EXPECT_EQ(d, QString::fromUtf8(c.date));
    EXPECT_EQ(m, QString::fromUtf8(c.memo));
    EXPECT_TRUE(e.StartsWithDate());
  }
}

TEST_F(TextElementTest, DateRangeWords) {
  EXPECT_TRUE(TTextElement(QStringLiteral("From January")).DateRangePattern());
  EXPECT_TRUE(TTextElement(QStringLiteral("01/01 THROUGH 01/31")).DateRangePattern());
  EXPECT_FALSE(TTextElement(QStringLiteral("PAYMENT")).DateRangePattern());
}

TEST_F(TextElementTest, BoxArithmetic) {
  TTextElement e(QStringLiteral("X"), 100, 200, 10, 31);
  EXPECT_EQ(e.Right(), 230);
  EXPECT_EQ(e.Bottom(), 109);
  EXPECT_EQ(e.Middle(), 104);
  EXPECT_EQ(e.HMiddle(), 214);
  TTextElement tiny(QStringLiteral("X"), 5, 5, 1, 1);
  EXPECT_EQ(tiny.Middle(), 5);
  EXPECT_EQ(tiny.HMiddle(), 5);
  EXPECT_EQ(tiny.Right(), 5);
}

TEST_F(TextElementTest, GeometricTestsIncludeTheEdges) {
  TLine line;
  line.Left = 100;
  line.Right = 200;
  line.Top = 50;
  line.Bottom = 60;
  struct Case {
    int top, left, height, width;
    bool fitsLine, horizontally, vertically, under;
  } cases[] = {
      {60, 200, 5, 5, true, true, true, false},     // touching the bottom-right corner
      {61, 150, 5, 5, false, false, true, true},    // below the band, under the span
      {40, 90, 11, 11, true, true, true, false},    // HMiddle 94 is left of the line
      {40, 90, 11, 30, true, true, true, true},     // HMiddle 104
      {55, 201, 5, 5, false, true, false, false},   // right of the span
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.top << "," << c.left);
    TTextElement e(QStringLiteral("X"), c.top, c.left, c.height, c.width);
    EXPECT_EQ(e.FitsLine(line), c.fitsLine);
    EXPECT_EQ(e.FitsLineHorizontally(line), c.horizontally);
    EXPECT_EQ(e.FitsLineVertically(line), c.vertically);
    EXPECT_EQ(e.UnderLine(line), c.under);
  }
  TTextElement a(QStringLiteral("A"), 0, 0, 10, 10), b(QStringLiteral("B"), 50, 9, 10, 10), c(QStringLiteral("C"), 0, 10, 10, 10);
  EXPECT_TRUE(a.FitsElementVertically(b));
  EXPECT_FALSE(a.FitsElementVertically(c));
}

TEST_F(TextElementTest, TypeWords) {
  EXPECT_EQ(TTextElement(QStringLiteral("12/31/2019")).ElementTypeAsString(), QStringLiteral("date"));
  EXPECT_EQ(TTextElement(QStringLiteral("12.50")).ElementTypeAsString(), QStringLiteral("number"));
  EXPECT_EQ(TTextElement(QStringLiteral("A")).ElementTypeAsString(), QStringLiteral("text"));
}

}  // namespace

namespace {

// What typing a run of texts gives, and the recogniser state it leaves: each text is typed,
// asked whether it is a date (as word breaking asks), then typed again (as a joined cell is).
struct TTypingRun {
  std::vector<int> Answers;
  bool DotSeparator = false;
  QString Preferred;
  int Weights[3] = {0, 0, 0};
};

TTypingRun TypeAll(const std::vector<QString>& texts) {
  TTypingRun run;
  for (const QString& t : texts) {
    TTextElement e(t);
    run.Answers.push_back(e.ElementType);
    run.Answers.push_back(TTextElement::CheckIfDate(t) ? 1 : 0);
    e.SetValue(t);
    run.Answers.push_back(e.ElementType);
  }
  run.DotSeparator = TDateHelper::IsDotConsideredAsSeparator();
  run.Preferred = TDateHelper::PreferredDateFormat();
  for (int k = 0; k < 3; ++k) run.Weights[k] = TDateHelper::DateFormatWeight(k);
  return run;
}

// The same questions asked twice from one recogniser state: afresh, then with the answers a
// parse keeps.
template <typename Run>
auto FreshAndKept(Run run) {
  const TDateHelperState start = TDateHelper::SaveState();
  const auto fresh = run();
  TDateHelper::RestoreState(start);
  TRecogniserMemoScope memo;
  return std::make_pair(fresh, run());
}

}  // namespace

// The answers a parse keeps (the no of the date recogniser shared by typing, breaking and
// joining; the month words) are those asked afresh, and leave the same separator and order.
TEST_F(TextElementTest, KeptAnswersAreThoseAskedAfresh) {
  std::vector<QString> texts;
  for (const char16_t* t : {u"ITEM 5", u"ITEM 45", u"99,995.00", u"12.05", u"1,012.00", u"-6.50", u"13.05.2024",
                            u"MAY 5", u"ITEM 5", u"5 JAN", u"01/15X", u"29.02.", u"02/29", u"Addebito 3",
                            u"MONDAY 5", u"ARTHUR 12", u"31/01/2024", u"TOTAL 1,234.50", u"12.05", u"NIL",
                            u"DEC 12 2024", u"01JAN19", u"25/12/2024", u"ITEM 5", u"Page total", u"5.12",
                            u"2024-03-01", u"1 2 3"})
    texts.push_back(QString::fromUtf16(t));
  const auto [fresh, kept] = FreshAndKept([&] { return TypeAll(texts); });
  EXPECT_EQ(fresh.Answers, kept.Answers);
  EXPECT_EQ(fresh.DotSeparator, kept.DotSeparator);
  EXPECT_EQ(fresh.Preferred, kept.Preferred);
  // A kept answer confirms no order again: a distinct date text counts once for its typing
  // and once for the date question, where asking afresh counts every question. "29.02." is
  // a day and a month, day first.
  EXPECT_EQ(kept.Weights[0], 5);
  EXPECT_EQ(kept.Weights[1], 5);
  EXPECT_EQ(kept.Weights[2], fresh.Weights[2]);
}

namespace {

// The date values of a run of texts asked over and over, with the default year, the dot and
// the preferred order changed part way as a parse changes them, and the weights the run
// confirms. The elements are made before the run: only the values are asked in it.
struct TDateRun {
  std::vector<double> Values;
  QString Confirmed;
  int Weights[3] = {0, 0, 0};
};

TDateRun ConvertAll(std::vector<TTextElement>& elements) {
  TDateRun run;
  TDateHelper::ResetDateFormatWeights();
  for (int round = 0; round < 4; ++round) {
    if (round == 1) DefaultYear = 2023;
    if (round == 2) TDateHelper::ConsiderDotAsSeparator(false);
    if (round == 3) TDateHelper::SetConfirmedAsPreferredDateFormat();
    for (TTextElement& e : elements) {
      for (int year : {0, 2021, -1}) {
        e.SetYear(year);
        run.Values.push_back(e.DateValue());
      }
    }
  }
  run.Confirmed = TDateHelper::ConfirmedDateFormat();
  for (int k = 0; k < 3; ++k) run.Weights[k] = TDateHelper::DateFormatWeight(k);
  return run;
}

}  // namespace

// A date conversion kept for the parse gives what converting again gives, and confirms its
// order again each time it is reused, as converting again would.
TEST_F(TextElementTest, KeptDatesConvertAndConfirmAsConvertingAgain) {
  std::vector<QString> texts;
  for (const char16_t* t : {u"01/02/2025", u"13/01/2025", u"01/13/2025", u"2025-03-01", u"15.01.2025", u"01.15",
                            u"15JAN19", u"01/15X", u"02/29", u"29.02.", u"12/31", u"31/12", u"ITEM 46", u"-18.50",
                            u"100,425.00", u"15 Jan 2025 ITEM 3", u"01/02/2025 ITEM 4", u"Jan 15, 2025",
                            u"25122019", u"20190115", u"1/2/99", u"13/13/2025", u"13/01/2025", u"01/02/2025"})
    texts.push_back(QString::fromUtf16(t));
  std::vector<TTextElement> elements;
  for (const QString& t : texts) elements.emplace_back(t);
  const auto [fresh, kept] = FreshAndKept([&] { return ConvertAll(elements); });
  EXPECT_EQ(fresh.Values, kept.Values);
  EXPECT_EQ(fresh.Confirmed, kept.Confirmed);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(fresh.Weights[k], kept.Weights[k]) << k;
  EXPECT_GT(fresh.Weights[0] + fresh.Weights[1], 0);
}

// Texts typed again after the default year changed, as a joined cell is typed after the
// statement period set the year, are typed as afresh.
TEST_F(TextElementTest, TypingAgainAfterTheYearChangedIsTypingAfresh) {
  std::vector<QString> texts;
  for (const char16_t* t : {u"ITEM 46", u"-18.50", u"100,425.00", u"1.234,56", u"12,50", u"$12.00", u"(12.00)",
                            u"12.00 CR", u"X12.00", u"01/02/2025", u"15.01.2025", u"NIL", u"12,345", u"1,5"})
    texts.push_back(QString::fromUtf16(t));
  auto typeAll = [&] {
    std::vector<int> types;
    for (int round = 0; round < 3; ++round) {
      if (round > 0) DefaultYear = 2020 + round;
      for (const QString& t : texts) types.push_back(TTextElement(t).ElementType);
    }
    return types;
  };
  const auto [fresh, kept] = FreshAndKept(typeAll);
  EXPECT_EQ(fresh, kept);
}

// Words, numbers and dates typed, and asked whether they are dates, before and after the
// default year and the dot changed, as a parse does between reading the page and reading the
// table: a typing kept from an earlier state is the typing of the state at hand.
TEST_F(TextElementTest, TypingHoldsAcrossTheYearAndTheDot) {
  std::vector<QString> texts;
  for (const char16_t* t :
       {u"ITEM 46", u"REF 12 ABC", u"MONDAY 5", u"MAY 5", u"Addebito 3", u"Juni 12", u"12 MARCH", u"FROM 1 JAN",
        u"TUESDAY 12 MARCH 2024", u"46", u"0229", u"02/29", u"29.02.", u"29 FEB", u"20240101", u"120524", u"NIL",
        u"nil", u"ITEM-46", u"A1", u"1A", u"EST 5", u"12 DE MAYO", u"01/02 TO 03/04", u"JAN 1 THRU JAN 31",
        u"CARD PURCHASE HARDWARE STORE 4000 SPRINGFIELD IL 90000", u"ONLINE PAYMENT TO 4002 CITY 90026",
        u"PAYMENT 12.50", u"ST. MARY 12", u"12.05", u"-6.50", u"1,5"})
    texts.push_back(QString::fromUtf16(t));
  auto typeAll = [&] {
    TTypingRun run;
    for (int round = 0; round < 4; ++round) {
      if (round == 1) DefaultYear = 2023;
      if (round == 2) TDateHelper::ConsiderDotAsSeparator(false);
      if (round == 3) {
        DefaultYear = 2024;
        TDateHelper::ConsiderDotAsSeparator(true);
      }
      for (const QString& t : texts) {
        run.Answers.push_back(TTextElement(t).ElementType);
        run.Answers.push_back(TTextElement::CheckIfDate(t) ? 1 : 0);
      }
    }
    run.DotSeparator = TDateHelper::IsDotConsideredAsSeparator();
    run.Preferred = TDateHelper::PreferredDateFormat();
    return run;
  };
  const auto [fresh, kept] = FreshAndKept(typeAll);
  EXPECT_EQ(fresh.Answers, kept.Answers);
  EXPECT_EQ(fresh.DotSeparator, kept.DotSeparator);
  EXPECT_EQ(fresh.Preferred, kept.Preferred);
}

namespace {

// Random texts built from the pieces the amount clean-up reads: currency codes, markers, signs,
// digits, separators and plain words, in both letter cases.
QString AmountShapedText(std::mt19937& random) {
  static const char16_t* const pieces[] = {
      u"USD", u"EUR", u"GBP", u"US$", u"CR", u"DR", u"DB", u"OD", u"D", u"C", u"R", u"KT", u"POS", u"RD",
      u"E", u"ATM", u"WITHDRAWAL", u"MAIN", u"ST", u"cr", u"dr", u"usd", u"Kt", u"pos", u"PAYMENT", u"UR",
      u"SD", u"US", u"U", u"S", u"A", u"X", u"K", u"T", u"P", u"O", u"B", u"0", u"1", u"12", u"1,234",
      u"4037", u"99", u".", u",", u" ", u" ", u" ", u"-", u"+", u"(", u")", u"#", u"$", u"'", u"_", u"\t",
      u"/", u"\u00A0", u"\u20AC", u"e",
      // Rupees, markers against the number or in brackets or with a full stop, in any case, and
      // codes against the number ("9,99EUR", "12.50Dr", "(Cr)", "DR 12.50").
      u"Rs.", u"RS.", u"rs.", u"Rs", u"RS", u"\u20B9", u"Dr", u"Cr", u"dR", u"cR", u"Dr.", u"CR.", u"(Cr)",
      u"(Dr)", u"(CR)", u"(dr)", u"9,99", u"12.50", u"DR ", u"CR ", u"INR", u"EUR.", u"usdEUR"};
  std::uniform_int_distribution<int> count(1, 9);
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
  QString s;
  for (int k = count(random); k > 0; --k) s += QString::fromUtf16(pieces[pick(random)]);
  return s;
}

}  // namespace

// The shape check that spares the amount recogniser a text refuses only texts the recogniser
// refuses, with either decimal separator guessed or fixed and with a decimal comma, and it does
// refuse ordinary descriptions.
TEST_F(TextElementTest, AmountShapeRefusesOnlyWhatTheRecogniserRefuses) {
  std::mt19937 random(47);
  std::vector<QString> texts;
  for (const char16_t* t : {u"ATM WITHDRAWAL 4037",
                            u"MAIN ST BRANCH 90481",
                            u"12.50 CR",
                            u"12.50CR",
                            u"12.50Dr",
                            u"12.50dr.",
                            u"9,99EUR",
                            u"9,99 eur",
                            u"Rs. 12.50",
                            u"Rs.12.50",
                            u"\u20B912.50",
                            u"1,234.56 (Cr)",
                            u"12.50 (dr)",
                            u"DR 12.50",
                            u"dr 12.50",
                            u"USD 12.50",
                            u"12.50 USD",
                            u"EURUSD 12",
                            u"UUSDSD 12",
                            u"KRT 12",
                            u"DR 12.00",
                            u"D 12",
                            u"OD12",
                            u"ARR 5",
                            u"R 5",
                            u"RRR 5",
                            u"E 5",
                            u"POS 12.00",
                            u"CRD 1",
                            u"(12.00) US$",
                            u"DB 1",
                            u"12 ABC",
                            u"ABC",
                            u"ABC 12",
                            u"abc 12",
                            u"PAYMENT TO 4042 CITY WATER 90546"})
    texts.push_back(QString::fromUtf16(t));
  for (int k = 0; k < 60000; ++k) texts.push_back(AmountShapedText(random));
  int refused = 0;
  for (int setting = 0; setting < 4; ++setting) {
    FormatSettings() = TFormatSettings();
    if (setting == 3) FormatSettings().DecimalSeparator = u',';
    TAmountHelper::SetDecimalSeparator(setting == 1   ? QStringLiteral(",")
                                       : setting == 2 ? QStringLiteral(".")
                                                      : QString());
    for (const QString& t : texts) {
      if (!CannotBeAmount(t)) continue;
      ++refused;
      EXPECT_FALSE(TAmountHelper::isThisAmount(t)) << t.toStdString() << " setting " << setting;
    }
  }
  TAmountHelper::SetDecimalSeparator(QString());
  EXPECT_GT(refused, 8000);
  EXPECT_TRUE(CannotBeAmount(QStringLiteral("ATM WITHDRAWAL 4037")));
  EXPECT_TRUE(CannotBeAmount(QStringLiteral("PAYMENT TO 4042 CITY WATER 90546")));
  EXPECT_TRUE(CannotBeAmount(QString(121, u'1')));
  EXPECT_FALSE(CannotBeAmount(QStringLiteral("12.50 CR")));
  EXPECT_FALSE(CannotBeAmount(QStringLiteral("USD 12.50")));
  EXPECT_FALSE(CannotBeAmount(QStringLiteral("12.50 USD")));
  EXPECT_FALSE(CannotBeAmount(QStringLiteral("9,99EUR")));
  EXPECT_FALSE(CannotBeAmount(QStringLiteral("Rs. 1,234.50")));
  EXPECT_FALSE(CannotBeAmount(QStringLiteral("1,234.56 (Cr)")));
  EXPECT_FALSE(CannotBeAmount(QStringLiteral("DR 12.50")));
  EXPECT_FALSE(CannotBeAmount(QStringLiteral("12.50dr")));
}

// The look that spares the range reading a text says no only to texts the reading turns down,
// and then the reading has confirmed no date order: random texts of date, range and row
// pieces, in three recogniser states.
TEST_F(TextElementTest, RangeShapeRefusesOnlyWhatTheRangeReadingRefuses) {
  static const char16_t* const pieces[] = {
      u"01/15/2019", u"15.01.2019",  u"2019-01-15", u"JAN 15",   u"15 Jan 2019", u"Dec 1", u"31, 2018",
      u" to ",       u" TO ",        u" au ",       u" du ",     u" from ",      u"FROM ", u" THROUGH ",
      u" thru ",     u" - ",         u"-",          u" at ",     u"ATÉ ",        u"12",    u"13/01/2025",
      u"ATM ",       u"WITHDRAWAL ", u"STORE ",     u"PAYMENT ", u"TH",          u"AU",    u"T",
      u"O",          u"A",           u"U",          u"H",        u" ",           u"4037"};
  // The range reading's own words, between blanks and bare, in both letter cases, so that a
  // word added to the reading is drawn here too.
  std::vector<QString> drawn;
  for (const char16_t* p : pieces) drawn.push_back(QString::fromUtf16(p));
  for (const TDateRangeWord& w : TDateHelper::DateRangeWords()) {
    for (const QString& word : {w.Word, w.Word.toLower()}) {
      drawn.push_back(u' ' + word + u' ');
      drawn.push_back(word);
    }
    if (!w.Opening.isEmpty()) drawn.push_back(u' ' + w.Opening.toLower() + u' ');
  }
  std::mt19937 random(42);
  std::uniform_int_distribution<int> count(1, 7);
  std::uniform_int_distribution<size_t> pick(0, drawn.size() - 1);
  int refused = 0;
  for (int state = 0; state < 3; ++state) {
    TDateHelper::Initialize();
    TDateHelper::SetPreferredDateFormat(state == 1 ? QStringLiteral("d/m/y") : QStringLiteral("m/d/y"));
    if (state == 2) TDateHelper::ConsiderDotAsSeparator(false);
    for (int k = 0; k < 20000; ++k) {
      QString s;
      for (int n = count(random); n > 0; --n) s += drawn[pick(random)];
      if (!CannotBeDateRange(s)) continue;
      ++refused;
      const int before[3] = {TDateHelper::DateFormatWeight(0), TDateHelper::DateFormatWeight(1),
                             TDateHelper::DateFormatWeight(2)};
      TDateTime d1 = -1, d2 = -1;
      EXPECT_FALSE(TDateHelper::FindDateRange(s, d1, d2)) << s.toStdString();
      for (int i = 0; i < 3; ++i) EXPECT_EQ(TDateHelper::DateFormatWeight(i), before[i]) << s.toStdString();
    }
  }
  EXPECT_GT(refused, 3000);
  EXPECT_TRUE(CannotBeDateRange(QStringLiteral("POS PURCHASE GROCERY MARKET 4035")));
  EXPECT_FALSE(CannotBeDateRange(QStringLiteral("01/01/2019 to 12/31/2019")));
  EXPECT_FALSE(CannotBeDateRange(QStringLiteral("Dec 1 - Dec 31, 2018")));
  EXPECT_FALSE(CannotBeDateRange(QStringLiteral("01.01.2024 al 31.01.2024")));
  EXPECT_FALSE(CannotBeDateRange(QStringLiteral("vom 01.01.2024 bis 31.01.2024")));
  EXPECT_FALSE(CannotBeDateRange(QStringLiteral("01/01/2024 a 31/01/2024")));
  EXPECT_FALSE(CannotBeDateRange(QStringLiteral("01-01-2024 t/m 31-01-2024")));
  // One run of digits cannot be two dates, and no text without a digit is one.
  EXPECT_TRUE(CannotBeDateRange(QStringLiteral("PAGO A PROVEEDOR 4035")));
  EXPECT_TRUE(CannotBeDateRange(QStringLiteral("TRANSFER TO SAVINGS")));
}

// A text without letters that begins with its first dash (a negative amount or balance, on
// most rows of a statement) gives the dash reading nothing before the dash: the look turns it
// down and the reading agrees, whatever follows; a dash further in is still read.
TEST_F(TextElementTest, RangeShapeRefusesTextsThatBeginWithTheirOnlyDashBeforeAnyDate) {
  struct TCase {
    const char16_t* text;
    bool refused;
  };
  const TCase cases[] = {
      {u"-80.19", true},
      {u"-1,188.85", true},
      {u"-610,847.95", true},
      {u"-12,50", true},
      {u"-01/15/2019", true},
      {u"-01/15/2019 12/31/2019", true},
      {u"-15.01.2019-31.01.2019", true},
      {u"- 12.50", true},
      {u"01/01/2019 - 12/31/2019", false},
      {u"01/01/2019-12/31/2019", false},
      {u"15.01.2019 - 31.01.2019", false},
      {u" -01/01/2019 - 12/31/2019", false},
      {u"12.50-", false},
  };
  for (int state = 0; state < 3; ++state) {
    TDateHelper::Initialize();
    TDateHelper::SetPreferredDateFormat(state == 1 ? QStringLiteral("d/m/y") : QStringLiteral("m/d/y"));
    if (state == 2) TDateHelper::ConsiderDotAsSeparator(false);
    for (const TCase& c : cases) {
      const QString s = QString::fromUtf16(c.text);
      EXPECT_EQ(CannotBeDateRange(s), c.refused) << s.toStdString();
      if (!c.refused) continue;
      const int before[3] = {TDateHelper::DateFormatWeight(0), TDateHelper::DateFormatWeight(1),
                             TDateHelper::DateFormatWeight(2)};
      TDateTime d1 = -1, d2 = -1;
      EXPECT_FALSE(TDateHelper::FindDateRange(s, d1, d2)) << s.toStdString();
      for (int i = 0; i < 3; ++i) EXPECT_EQ(TDateHelper::DateFormatWeight(i), before[i]) << s.toStdString();
    }
  }
}

// The range look finds its words in an upper-case copy of an ASCII text; the same look with
// the toolkit's search in any letter case gives the same answers, over random texts of the
// reading's words in mixed case, digits, dashes and letters glued to the words.
TEST_F(TextElementTest, RangeShapeFindsItsWordsAsTheCaseFreeSearchDoes) {
  auto general = [](const QString& s) {
    const qsizetype n = s.size();
    int runs = 0;
    bool inRun = false, counted = false, dash = false;
    for (qsizetype i = 0; i < n; ++i) {
      const char16_t c = s[i].unicode();
      if (c >= 0x80) return false;
      dash = dash || c == u'-';
      if (c >= u'0' && c <= u'9') {
        if (!inRun) counted = false;
        inRun = true;
        if (c != u'0' && !counted) {
          counted = true;
          ++runs;
        }
      } else {
        inRun = false;
      }
    }
    if (runs == 0) return true;
    auto letter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    const bool letters = std::any_of(s.begin(), s.end(), letter);
    for (const TDateRangeWord& w : TDateHelper::DateRangeWords()) {
      if (w.Join == TRangeJoin::Dash) {
        // A text without letters is read at its first dash, which needs a date before it.
        if (dash && (letters || s[0] != u'-')) return false;
        continue;
      }
      if (w.Join != TRangeJoin::EitherEnd && runs < 2) continue;
      for (qsizetype from = 0;;) {
        const qsizetype at = s.indexOf(w.Word, from, Qt::CaseInsensitive);
        if (at < 0) break;
        const qsizetype end = at + w.Word.size();
        if ((at == 0 || !letter(s[at - 1])) && (end >= n || !letter(s[end]))) return false;
        from = at + 1;
      }
    }
    return true;
  };
  std::vector<QString> drawn = {QStringLiteral("12"), QStringLiteral("0"),  QStringLiteral("2024"),
                                QStringLiteral(" "),  QStringLiteral("-"),  QStringLiteral("/"),
                                QStringLiteral("X"),  QStringLiteral("ab"), QStringLiteral("\u00E9")};
  for (const TDateRangeWord& w : TDateHelper::DateRangeWords()) {
    drawn.push_back(w.Word);
    drawn.push_back(w.Word.toLower());
    QString mixed = w.Word;
    for (qsizetype i = 0; i < mixed.size(); i += 2) mixed[i] = mixed[i].toLower();
    drawn.push_back(mixed);
  }
  std::mt19937 random(4747);
  std::uniform_int_distribution<int> count(1, 8);
  std::uniform_int_distribution<size_t> pick(0, drawn.size() - 1);
  int refused = 0;
  for (int k = 0; k < 60000; ++k) {
    QString s;
    for (int n = count(random); n > 0; --n) s += drawn[pick(random)];
    const bool expected = general(s);
    refused += expected ? 1 : 0;
    EXPECT_EQ(CannotBeDateRange(s), expected) << s.toStdString();
  }
  EXPECT_GT(refused, 5000);
  EXPECT_LT(refused, 55000);
}

namespace {

bool SameState(const TDateHelperState& a, const TDateHelperState& b) {
  return a.Preferred == b.Preferred && a.Confirmed == b.Confirmed && a.Weights[0] == b.Weights[0] &&
         a.Weights[1] == b.Weights[1] && a.Weights[2] == b.Weights[2] && a.CurrentYear == b.CurrentYear &&
         a.DotAsSeparator == b.DotAsSeparator && a.DotConfirmed == b.DotConfirmed &&
         a.DefaultYear == b.DefaultYear && a.DefaultMonth == b.DefaultMonth;
}

}  // namespace

// A text that the join of a column's cells leaves untyped on its way (the setter would change
// nothing) is kept by the setter as it is, and typing it leaves every part of the recogniser's
// state as it was: random joins of description words, numbers, dates, amounts, range words and
// typeset dashes, in several states, with and without kept answers, asked twice.
TEST_F(TextElementTest, TextsWhoseSettingChangesNothingChangeNothingWhenTyped) {
  static const char16_t* const pieces[] = {
      u"CARD",  u"PURCHASE", u"STORE", u"4000",       u"90013",     u"IL",     u"TO",    u"FROM",  u"-",
      u"1.00",  u"-80.19",   u"25,001.00", u"01/15/2019", u"15.01.2019", u"JAN", u"15",   u"2019",  u"NIL",
      u"N",     u"IL.",      u"MONDAY", u"DE",        u"12:30",     u"\u2212", u"12,50\u2212", u"ST.", u"1ST",
      u"AU",    u"29",       u"02/29", u"$12.00",     u"REF",       u"12.5",   u"THRU",  u"Juni",  u"X",
      u"CR",    u"DR",       u"USD",   u"12.50"};
  std::mt19937 random(1090);
  std::uniform_int_distribution<int> count(2, 6);
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
  std::vector<QString> texts;
  for (int k = 0; k < 4000; ++k) {
    QString s = QString::fromUtf16(pieces[pick(random)]);
    for (int n = count(random) - 1; n > 0; --n) s += u' ' + QString::fromUtf16(pieces[pick(random)]);
    texts.push_back(s);
  }
  int quiet = 0, typedOnes = 0;
  for (int state = 0; state < 4; ++state) {
    TDateHelper::Initialize();
    TDateHelper::SetPreferredDateFormat(state == 1 ? QStringLiteral("d/m/y") : QStringLiteral("m/d/y"));
    if (state == 2) TDateHelper::ConsiderDotAsSeparator(false);
    if (state == 3) DefaultYear = 2023;
    for (bool kept : {false, true}) {
      std::unique_ptr<TRecogniserMemoScope> memo;
      if (kept) memo = std::make_unique<TRecogniserMemoScope>();
      for (int round = 0; round < 2; ++round) {
        for (const QString& s : texts) {
          const bool says = TTextElement::SettingChangesNothing(s);
          if (!says) {
            ++typedOnes;
            continue;
          }
          ++quiet;
          const TDateHelperState before = TDateHelper::SaveState();
          const TTextElement e(s);
          EXPECT_EQ(e.Value(), s);
          EXPECT_TRUE(SameState(before, TDateHelper::SaveState())) << s.toStdString();
        }
      }
    }
  }
  EXPECT_GT(quiet, 10000);
  EXPECT_GT(typedOnes, 10000);
  // Texts the setter changes or that read as a date, a range or a dotted amount are typed.
  for (const char16_t* t : {u"01/15/2019 X", u"\u2212 12.50", u"12.50 \u2212", u"CARD ", u"JAN 15 2019",
                            u"01/01/2019 TO 12/31/2019", u"12.50 CR", u"USD 12.50"}) {
    TDateHelper::Initialize();
    EXPECT_FALSE(TTextElement::SettingChangesNothing(QString::fromUtf16(t))) << QString::fromUtf16(t).toStdString();
  }
  EXPECT_TRUE(TTextElement::SettingChangesNothing(QStringLiteral("CARD PURCHASE HARDWARE STORE 4000 SPRINGFIELD")));
}

namespace {

// Whether converting s now reads a date, and whether it changed the recogniser's state.
std::pair<bool, bool> ConvertAndSeeChange(const QString& s) {
  const TDateHelperState before = TDateHelper::SaveState();
  TDateTime d = 0;
  const bool date = !TDateHelper::CannotBeDate(s, 0) && TDateHelper::ConvertDate(s, d, 0);
  return {date, !SameState(before, TDateHelper::SaveState())};
}

}  // namespace

// A text known to be no date, in the state at hand, converts to no date and changes nothing:
// a caller that asked already need not convert it again. Texts led by a month word, whose
// shape lets them through to the conversion, are known so once asked; dates never are.
TEST_F(TextElementTest, TextsKnownAsNoDateConvertToNoneAndChangeNothing) {
  static const char16_t* const texts[] = {
      u"MARKET 4003",    u"MAIN ST BRANCH 90065", u"MAR 2019 STATEMENT", u"01/15X",     u"103195",
      u"13/01/2025",     u"01/13/2025",           u"ITEM 46",            u"15.01.2025", u"01.15",
      u"JAN 15 2019",    u"SPRINGFIELD IL 90000", u"DEC 2024 FEES",      u"29.02.",     u"02/29",
      u"MAI 12 BOUTIQUE", u"31/12/2024",          u"-80.19",             u"12/31",      u"MONDAY 5"};
  EXPECT_FALSE(TTextElement::KnownNotADate(QStringLiteral("MARKET 4003"))) << "without kept answers";
  int known = 0;
  for (int state = 0; state < 4; ++state) {
    TDateHelper::Initialize();
    TDateHelper::SetPreferredDateFormat(state == 1 ? QStringLiteral("d/m/y") : QStringLiteral("m/d/y"));
    if (state == 2) TDateHelper::ConsiderDotAsSeparator(false);
    if (state == 3) DefaultYear = 2023;
    TRecogniserMemoScope memo;
    for (int round = 0; round < 2; ++round) {
      for (const char16_t* t : texts) {
        const QString s = QString::fromUtf16(t);
        const bool date = TTextElement::CheckIfDate(s);
        if (!TTextElement::KnownNotADate(s)) continue;
        ++known;
        EXPECT_FALSE(date) << s.toStdString();
        const auto [converted, changed] = ConvertAndSeeChange(s);
        EXPECT_FALSE(converted) << s.toStdString() << " in state " << state;
        EXPECT_FALSE(changed) << s.toStdString() << " in state " << state;
      }
    }
    for (const char16_t* t : {u"MARKET 4003", u"MAIN ST BRANCH 90065"})
      EXPECT_TRUE(TTextElement::KnownNotADate(QString::fromUtf16(t))) << QString::fromUtf16(t).toStdString();
    EXPECT_FALSE(TTextElement::KnownNotADate(QStringLiteral("31/12/2024")));
  }
  EXPECT_GT(known, 40);
}
