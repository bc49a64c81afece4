/*
 * Covers the value a formula returns and the cell span of a shared result. TFormulaValue builds
 * values of one kind and its As... functions read them back, throwing on a kind that does not fit.
 * ToString goes by the kind alone, using the process date settings, and the error code helpers
 * convert codes to text and back.
 */
#include "excel/model/formulavalue.h"
#include "excel/model/engineerrors.h"

#include <gtest/gtest.h>

#include "platform/formatsettings.h"

namespace xls {
namespace {

TEST(FormulaValue, TypedAccessChecksTheKind) {
  const TSingleFormulaValue b = TFormulaValue::FromBoolean(true);
  EXPECT_TRUE(TFormulaValue::AsBoolean(b));
  try {
    // A boolean is not turned into 1; reading it as a number throws, and the message names both
    // kinds.
    TFormulaValue::AsNumber(b);
    FAIL();
  } catch (const EEngineCoreException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Formula value is of type Boolean and should be of type Number"));
  }
  // An integer is the exception: it may be read as a number.
  EXPECT_EQ(TFormulaValue::AsNumber(TFormulaValue::FromInteger(3)), 3.0);
  EXPECT_EQ(TFormulaValue::AsDateTime(TFormulaValue::FromDateTime(45000.5)), 45000.5);
  EXPECT_EQ(TFormulaValue::AsString(TFormulaValue::FromString(QStringLiteral("x"))), QStringLiteral("x"));
  EXPECT_EQ(TFormulaValue::AsError(TFormulaValue::FromError(ErrNA)), 42);
  EXPECT_THROW(TFormulaValue::AsString(TFormulaValue::FromNumber(1)), EEngineCoreException);
}

TEST(FormulaValue, ToStringByKind) {
  FormatSettingsScope scope;
  FormatSettings().ShortDateFormat = QStringLiteral("yyyy/mm/dd");
  FormatSettings().LongTimeFormat = QStringLiteral("hh:nn:ss");
  TSingleFormulaValue unlisted;
  // A kind that ToString does not know has to give the text ERROR and must not throw.
  unlisted.Kind = 11;
  TSingleFormulaValue average;
  // An average holds its sum and count apart until it is shown: 10 / 4 gives 2.5. A count of 0
  // gives #DIV/0! in place of a division.
  average.Kind = fvkAverage;
  average.Number = 10;
  average.Count = 4;
  TSingleFormulaValue emptyAverage = average;
  emptyAverage.Count = 0;
  struct Case {
    TSingleFormulaValue value;
    QString text;
  };
  // 0.1 + 0.2 is stored slightly above 0.3, so the expected "0.3" shows that the text is rounded.
  // A date serial shows a time only if it has a fraction: .75 is 18:00:00.
  const Case cases[] = {
      {TSingleFormulaValue(), QString()},
      {TFormulaValue::FromNumber(0.1 + 0.2), QStringLiteral("0.3")},
      {TFormulaValue::FromNumber(-1234.5), QStringLiteral("-1234.5")},
      {TFormulaValue::FromDateTime(45292), QStringLiteral("2024/01/01")},
      {TFormulaValue::FromDateTime(45292.75), QStringLiteral("2024/01/01 18:00:00")},
      {TFormulaValue::FromString(QStringLiteral("abc")), QStringLiteral("abc")},
      {TFormulaValue::FromBoolean(false), QStringLiteral("FALSE")},
      {TFormulaValue::FromError(0x2A), QStringLiteral("#N/A")},
      {TFormulaValue::FromError(0x07), QStringLiteral("#DIV/0!")},
      {average, QStringLiteral("2.5")},
      {emptyAverage, QStringLiteral("#DIV/0!")},
      {unlisted, QStringLiteral("ERROR")},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.ToString(), c.text) << c.value.Kind;
}

TEST(FormulaValue, ClearKeepsFieldsResetEmptiesThem) {
  TSingleFormulaValue v = TFormulaValue::FromString(QStringLiteral("kept"));
  // Clear resets only the kind. The old text stays in its field, but ToString no longer shows it;
  // Reset empties the field too.
  v.Clear();
  EXPECT_EQ(v.Kind, fvkEmpty);
  EXPECT_EQ(v.Text, QStringLiteral("kept"));
  EXPECT_EQ(v.ToString(), QString());
  v.Reset();
  EXPECT_TRUE(v.Text.isEmpty());
}

// Tries each byte value: a valid code must have a text that leads back to the same code, an
// invalid one must have none. The count catches a code added or lost in both directions at once.
TEST(FormulaValue, ErrorCodes) {
  int valid = 0;
  for (int code = 0; code < 256; ++code) {
    if (!IsValidErrorCode(code)) {
      EXPECT_TRUE(ErrorCodeText(code).isEmpty()) << code;
      continue;
    }
    ++valid;
    EXPECT_FALSE(ErrorCodeText(code).isEmpty());
    EXPECT_EQ(ErrorCodeFromText(ErrorCodeText(code), true), code);
  }
  EXPECT_EQ(valid, 8);
  EXPECT_FALSE(IsValidErrorCode(0x2C));
}

// The fields hold the counts minus one, so a span of all zeros is a valid single cell. Create and
// SetRowCount take real counts: 3 rows are stored as 2.
TEST(FormulaSpan, CountsAreStoredMinusOne) {
  const TFormulaSpan zero;
  EXPECT_EQ(zero.RowCount(), 1);
  EXPECT_EQ(zero.ColCount(), 1);
  EXPECT_TRUE(zero.IsTopLeft());
  EXPECT_EQ(TFormulaSpan::SingleCell(), zero);
  TFormulaSpan span = TFormulaSpan::Create(3, 2, false);
  EXPECT_EQ(span.RowsMinusOne, 2);
  EXPECT_EQ(span.ColsMinusOne, 1);
  EXPECT_FALSE(span.IsTopLeft());
  span.SetRowCount(5);
  EXPECT_EQ(span.RowCount(), 5);
}

}  // namespace
}  // namespace xls
