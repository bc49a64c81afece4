/*
 * Checks how rich strings, formulas and cell values are joined, compared, hashed, converted and
 * turned into text, and how text is read as a boolean or a number. Several tests walk a table of
 * cases and print the kind or the text of the failing one, so a broken row can be found. The tests
 * of font runs go through a fake font list that makes the encoded bytes predictable. Tests whose
 * results depend on separators or date formats declare a FormatSettingsScope first and then change
 * FormatSettings().
 */
#include "excel/model/cellvalue.h"
#include "excel/model/engineerrors.h"

#include <gtest/gtest.h>

#include "platform/formatsettings.h"

namespace xls {
namespace {

// A font list of two fonts that records what it is asked to add.
class TFakeFonts : public IRichTextFonts {
 public:
  // Index 5 gives height 400 and every other index 200, so the height of a decoded run tells which
  // index was read from the bytes.
  TXlFont GetFont(int biffIndex) const override {
    TXlFont f = TXlFont::InitDefault();
    f.Height = biffIndex == 5 ? 400 : 200;
    return f;
  }
  // The index returned is the height divided by 100, so a font of height 400 can be recognised as
  // index 4 in the encoded bytes. Heights less than 100 apart can share an index, so use whole
  // hundreds in tests that encode.
  int AddFont(const TXlFont& font) override {
    added.push_back(font.Height);
    return font.Height / 100;
  }
  std::vector<int> added;
};

// Only the height departs from the default font, so fonts made here differ from each other in that
// one field.
TXlFont FontOfHeight(int height) {
  TXlFont f = TXlFont::InitDefault();
  f.Height = height;
  return f;
}

// Joining moves the runs of the second string by the length of the first: the run at 0 of "cd"
// lands at 0 + 2 = 2 in "abcd" and keeps its font. An empty string on either side must leave the
// other unchanged, runs included. A run index outside 0 to RunCount() - 1 throws.
TEST(RichString, Concat) {
  const TRichString runs =
      TRichString::CreateWithRuns(QStringLiteral("cd"), {TRTFRun::Create(0, FontOfHeight(300))});
  const TRichString joined = TRichString::Concat(TRichString::Create(QStringLiteral("ab")), runs);
  EXPECT_EQ(joined.Text(), QStringLiteral("abcd"));
  ASSERT_EQ(joined.RunCount(), 1);
  EXPECT_EQ(joined.GetRun(0).FirstChar, 2);
  EXPECT_EQ(joined.GetRun(0).Font.Height, 300);
  EXPECT_TRUE(TRichString::Concat(runs, TRichString::Create(QString())).Equals(runs));
  EXPECT_TRUE(TRichString::Concat(TRichString::Empty(), runs).Equals(runs));
  EXPECT_THROW(joined.GetRun(1), ERangeError);
  EXPECT_THROW(joined.GetRun(-1), ERangeError);
}

// Text, runs and the fonts inside the runs all count for equality. Heights of 200 and 220 are
// enough to tell two strings apart, and the text is compared with its case.
TEST(RichString, Equality) {
  const TRichString plain = TRichString::Create(QStringLiteral("x"));
  const TRichString withRun =
      TRichString::CreateWithRuns(QStringLiteral("x"), {TRTFRun::Create(0, FontOfHeight(200))});
  EXPECT_FALSE(plain.Equals(withRun));
  EXPECT_TRUE(withRun.Equals(withRun.Clone()));
  EXPECT_FALSE(withRun.Equals(
      TRichString::CreateWithRuns(QStringLiteral("x"), {TRTFRun::Create(0, FontOfHeight(220))})));
  EXPECT_FALSE(plain.Equals(TRichString::Create(QStringLiteral("X"))));
}

TEST(RichString, Biff8RunsDecodeAndEncode) {
  TFakeFonts fonts;
  // A run takes four bytes: the first character and the font index, each a little-endian 16-bit
  // number. Here 0, 0, 5, 0 is character 0 with font 5, and 3, 0, 1, 0 is character 3 with font 1.
  // The two bytes left over are too few for a run and must be ignored.
  const std::uint8_t bytes[10] = {0, 0, 5, 0, 3, 0, 1, 0, 0xEE, 0xEE};
  const TRichString decoded = TRichString::CreateFromBiff8Runs(QStringLiteral("abcdef"), bytes, fonts);
  ASSERT_EQ(decoded.RunCount(), 2);
  EXPECT_EQ(decoded.GetRun(0).FirstChar, 0);
  EXPECT_EQ(decoded.GetRun(0).Font.Height, 400);
  EXPECT_EQ(decoded.GetRun(1).FirstChar, 3);
  EXPECT_EQ(decoded.GetRun(1).Font.Height, 200);

  const TRTFRuns runs = {TRTFRun::Create(0, FontOfHeight(100)), TRTFRun::Create(5, FontOfHeight(200)),
                         TRTFRun::Create(5, FontOfHeight(300)), TRTFRun::Create(3, FontOfHeight(400))};
  std::int32_t count = 0;
  const TBytes encoded = EncodeBiff8RichTextRuns(fonts, runs, count);
  // Three of the four runs remain, at four bytes each.
  EXPECT_EQ(count, 12);
  // Ordered 0, 3, 5; of the two runs at 5 the later one stays.
  EXPECT_EQ(encoded, (TBytes{0, 0, 1, 0, 3, 0, 4, 0, 5, 0, 3, 0}));
  // The font of the dropped run, height 200, is never added, and the others arrive in the sorted
  // order of their runs. Duplicates therefore have to go before fonts are added, or the font list
  // would gain an entry that no run uses.
  EXPECT_EQ(fonts.added, (std::vector<int>{100, 400, 300}));
  // count still holds 12 from the call above, so this also checks that an empty list resets it.
  const TBytes none = EncodeBiff8RichTextRuns(fonts, {}, count);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(count, 0);
}

// A formula is identified by its text, compared with case, and by its span. The results 2 and 3 do
// not make two formulas differ, but another span does.
TEST(Formula, EqualityIgnoresTheCachedResult) {
  const TFormulaSpan single = TFormulaSpan::SingleCell();
  const TFormula a = TFormula::Create(QStringLiteral("=A1+1"), TFormulaValue::FromNumber(2), single);
  EXPECT_TRUE(a.Equals(TFormula::Create(QStringLiteral("=A1+1"), TFormulaValue::FromNumber(3), single)));
  EXPECT_FALSE(a.Equals(TFormula::Create(QStringLiteral("=A1+1"), TFormulaValue::FromNumber(2),
                                         TFormulaSpan::Create(2, 1, true))));
  EXPECT_FALSE(TFormula::Create(QStringLiteral("=a1"), {}, single)
                   .Equals(TFormula::Create(QStringLiteral("=A1"), {}, single)));
  const TFormula cleared = TFormula::Create(QString(), TSingleFormulaValue(), TFormulaSpan());
  EXPECT_EQ(cleared.CachedResult.Kind, fvkEmpty);
  EXPECT_TRUE(cleared.Text.isEmpty());
  EXPECT_EQ(cleared.Span, TFormulaSpan());
}

TEST(CellValue, ToStringByKind) {
  FormatSettingsScope scope;
  FormatSettings().DecimalSeparator = u',';
  FormatSettings().ShortDateFormat = QStringLiteral("YYYY/MM/DD");
  FormatSettings().LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
  struct Case {
    TCellValue value;
    QString text;
  };
  TCellValue unknown;
  // No factory is used here: the kind is set by hand to a number outside the known ones, which
  // must give the text "ERROR" instead of throwing.
  unknown.Kind = 9;
  // A whole date serial prints the date alone, while a fraction adds the time: 45292 is 1 January
  // 2024 and the extra 0.5 is noon. A formula prints its cached result by the same rules as a
  // plain value, so 0.5 also takes the comma, and a formula without a result prints nothing.
  const Case cases[] = {
      {TCellValue::Empty(), QString()},
      {TCellValue::FromNumber(1234.5), QStringLiteral("1234,5")},
      {TCellValue::FromNumber(1e20), QStringLiteral("1E20")},
      {TCellValue::FromInt64(-3), QStringLiteral("-3")},
      {TCellValue::FromDateTime(45292), QStringLiteral("2024/01/01")},
      {TCellValue::FromDateTime(45292.5), QStringLiteral("2024/01/01 12:00:00 PM")},
      {TCellValue::FromString(QStringLiteral("text")), QStringLiteral("text")},
      {TCellValue::FromBoolean(true), QStringLiteral("TRUE")},
      {TCellValue::FromBoolean(false), QStringLiteral("FALSE")},
      {TCellValue::FromError(ErrRef), QStringLiteral("#REF!")},
      {TCellValue::FromFormula(TFormula::Create(QStringLiteral("=1/0"), TFormulaValue::FromError(7), {})),
       QStringLiteral("#DIV/0!")},
      {TCellValue::FromFormula(TFormula::Create(QStringLiteral("=0.5"), TFormulaValue::FromNumber(0.5), {})),
       QStringLiteral("0,5")},
      {TCellValue::FromFormula(TFormula::Create(QStringLiteral("=X"), TSingleFormulaValue(), {})), QString()},
      {unknown, QStringLiteral("ERROR")},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.ToString(), c.text) << c.value.Kind;
}

TEST(CellValue, TypedAccess) {
  EXPECT_EQ(TCellValue::FromError(0).AsError(), 0);
  TCellValue error = TCellValue::FromError(0);
  error.Number = 7.4;
  EXPECT_EQ(error.AsError(), 7);
  // An error value keeps its code in Number. Getting 6 from 6.5 rules out rounding halves up;
  // together with 7.4 giving 7 it fits both truncation and rounding halves to even.
  error.Number = 6.5;
  EXPECT_EQ(error.AsError(), 6);
  try {
    TCellValue::FromString(QStringLiteral("x")).AsNumber();
    // FAIL() returns from the test and does not throw, so the handler below cannot swallow it.
    FAIL();
  } catch (const EEngineCoreException& e) {
    EXPECT_EQ(e.ErrorNumber, 0);
    EXPECT_EQ(e.Message(),
              QStringLiteral(
                  "The TCellValue contains a StringValue and it can't be automatically converted to Number"));
  }
  const TFormula f =
      TFormula::Create(QStringLiteral("=A1"), TFormulaValue::FromNumber(4), TFormulaSpan::Create(2, 3, true));
  const TFormula back = TCellValue::FromFormula(f).AsFormula();
  EXPECT_TRUE(back.Equals(f));
  // Equals ignores the cached result, so the round trip has to check it separately.
  EXPECT_EQ(back.CachedResult.Number, 4);
  EXPECT_THROW(TCellValue::FromNumber(1).AsFormula(), EEngineCoreException);
  EXPECT_TRUE(TCellValue::FromBoolean(true).AsBoolean());
  EXPECT_TRUE(TCellValue::FromNumber(1).IsNumber());
}

// Values that compare equal must have equal hashes, or hashed containers would lose them. The pair
// 0.0 and -0.0 is the delicate one, because the two are equal but differ in their bits. The kind
// takes part in equality, so the number 1 and the date 1 are different.
TEST(CellValue, EqualValuesHashAlike) {
  const TRichString withRun =
      TRichString::CreateWithRuns(QStringLiteral("x"), {TRTFRun::Create(0, TXlFont::InitDefault())});
  struct Case {
    TCellValue a, b;
    bool equal;
  };
  const Case cases[] = {
      {TCellValue::Empty(), TCellValue::Clear(), true},
      {TCellValue::FromNumber(0.0), TCellValue::FromNumber(-0.0), true},
      {TCellValue::FromNumber(1), TCellValue::FromDateTime(1), false},
      {TCellValue::FromString(QStringLiteral("x")), TCellValue::FromRichString(withRun), false},
      {TCellValue::FromRichString(withRun), TCellValue::FromRichString(withRun), true},
      {TCellValue::FromBoolean(true), TCellValue::FromBoolean(true), true},
      {TCellValue::FromError(7), TCellValue::FromError(7), true},
      {TCellValue::FromError(7), TCellValue::FromError(15), false},
      {TCellValue::FromFormula(TFormula::Create(QStringLiteral("=A1"), TFormulaValue::FromNumber(1), {})),
       TCellValue::FromFormula(TFormula::Create(QStringLiteral("=A1"), TFormulaValue::FromNumber(2), {})),
       true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TCellValue::Equals(c.a, c.b), c.equal) << c.a.Kind;
    // Unequal values may share a hash, so hashes are compared only for the equal pairs.
    if (c.equal) {
      EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode()) << c.a.Kind;
    }
  }
  // Same text, different runs: unequal, yet the same hash.
  EXPECT_EQ(TCellValue::FromString(QStringLiteral("x")).GetHashCode(),
            TCellValue::FromRichString(withRun).GetHashCode());
  // Pins the exact number, so a change to the hash formula can fail here even when equal values
  // still hash alike.
  EXPECT_EQ(TCellValue::Empty().GetHashCode(), 17);
}

TEST(CellValue, FormulaValueConversions) {
  struct Case {
    TSingleFormulaValue value;
    std::int32_t kind;
  };
  // A missing argument and a cell range have no counterpart among the cell kinds tested here, so
  // both must turn into an empty value.
  TSingleFormulaValue missing;
  missing.Kind = fvkMissingArg;
  TSingleFormulaValue range;
  range.Kind = fvkCellRange;
  const Case cases[] = {
      {TFormulaValue::FromNumber(1), cvkNumber},
      {TFormulaValue::FromDateTime(2), cvkDateTime},
      {TFormulaValue::FromString(QStringLiteral("s")), cvkString},
      {TFormulaValue::FromBoolean(true), cvkBoolean},
      {TFormulaValue::FromError(42), cvkError},
      {TSingleFormulaValue(), cvkEmpty},
      {missing, cvkEmpty},
      {range, cvkEmpty},
  };
  for (const Case& c : cases) EXPECT_EQ(TCellValue::FromFormulaValue(c.value).Kind, c.kind) << c.value.Kind;
  EXPECT_EQ(TCellValue::FromString(QStringLiteral("s")).ToFormulaValue().Text, QStringLiteral("s"));
  EXPECT_EQ(TCellValue::FromError(42).ToFormulaValue().Kind, fvkError);
  // A formula converts to its cached result, not to its text. The empty text given here does not
  // discard that result.
  EXPECT_EQ(TCellValue::FromFormula(TFormula::Create(QString(), TFormulaValue::FromBoolean(true), {}))
                .ToFormulaValue()
                .Kind,
            fvkBoolean);
  EXPECT_EQ(TCellValue::FromBoolean(true).ToRichString().Text(), QStringLiteral("TRUE"));
}

// Only the lower-case words are accepted, so "TRUE" is refused although "true" is read. The
// exception carries error number 1 and quotes the refused text, even when it is empty.
TEST(CellValue, XmlBooleans) {
  struct Case {
    const char* word;
    int value;
  };
  const Case cases[] = {{"0", 0}, {"false", 0}, {"off", 0}, {"1", 1}, {"true", 1}, {"on", 1}};
  for (const Case& c : cases) EXPECT_EQ(ParseXmlBoolean(QString::fromLatin1(c.word)), c.value) << c.word;
  for (const char* bad : {"TRUE", "yes", "", "2"}) {
    try {
      ParseXmlBoolean(QString::fromLatin1(bad));
      FAIL() << bad;
    } catch (const EEngineCoreException& e) {
      EXPECT_EQ(e.ErrorNumber, 1);
      EXPECT_EQ(e.Message(), QStringLiteral("Invalid cell value: \"%1\"").arg(QString::fromLatin1(bad)));
    }
  }
}

TEST(CellValue, NumberText) {
  FormatSettingsScope scope;
  FormatSettings().CurrencyString = QStringLiteral("$");
  struct Case {
    QString text;
    bool regional;
    bool ok;
    double value;
    bool percent, currency, exponent;
  };
  // Percent divides by 100, so 12.5% gives 0.125 with the sign on either side, but two signs are
  // refused. The flags tell what was met in the text even when parsing fails: "12.5%%" still
  // reports a percent and "-$12" a currency.
  const Case cases[] = {
      {QStringLiteral(" 12.5% "), false, true, 0.125, true, false, false},
      {QStringLiteral("%12.5"), false, true, 0.125, true, false, false},
      {QStringLiteral("12.5%%"), false, false, 0, true, false, false},
      {QStringLiteral("-$12"), true, false, 0, false, true, false},
      {QStringLiteral("12$"), true, false, 0, false, true, false},
      {QStringLiteral("($12)"), true, false, 0, false, true, false},
      {QStringLiteral("1,234.5"), false, true, 1234.5, false, false, false},
      {QStringLiteral("1.5E3"), false, true, 1500, false, false, true},
      {QStringLiteral("abc"), false, false, 0, false, false, false},
      {QStringLiteral("e5"), false, false, 0, false, false, false},
  };
  for (const Case& c : cases) {
    double v = -1;
    bool percent = false, currency = false, exponent = false;
    EXPECT_EQ(TryParseNumberText(c.text, c.regional, v, percent, currency, exponent), c.ok)
        << c.text.toStdString();
    // The value is compared only on success, while the flags are checked for refused texts as
    // well.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text.toStdString();
    }
    EXPECT_EQ(percent, c.percent) << c.text.toStdString();
    EXPECT_EQ(currency, c.currency) << c.text.toStdString();
    EXPECT_EQ(exponent, c.exponent) << c.text.toStdString();
  }
  // With the separators swapped, "1.234,5" reads as 1234.5 only when regional is true. The same
  // text fails with false, so that mode must not follow these settings.
  FormatSettings().DecimalSeparator = u',';
  FormatSettings().ThousandSeparator = u'.';
  double v = 0;
  EXPECT_TRUE(TryParseNumberText(QStringLiteral("1.234,5"), true, v));
  EXPECT_EQ(v, 1234.5);
  EXPECT_FALSE(TryParseNumberText(QStringLiteral("1.234,5"), false, v));
}

// Indexes 0 and 26 are the first and last with a name. One step beyond either end gives an empty
// string and must not read outside the list.
TEST(CellValue, ParameterNames) {
  EXPECT_EQ(GetParameterName(0), QStringLiteral("ActiveSheet"));
  EXPECT_EQ(GetParameterName(16), QStringLiteral("ConditionalFormatIndex"));
  EXPECT_EQ(GetParameterName(26), QStringLiteral("Position"));
  EXPECT_EQ(GetParameterName(27), QString());
  EXPECT_EQ(GetParameterName(-1), QString());
}

}  // namespace
}  // namespace xls
