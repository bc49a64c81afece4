/*
 * Pins down how one colour value moves between its kinds: automatic, palette index, RGB and theme.
 * Colours are built by the static From... functions, which sort, clamp or reject their input, and
 * are read back by getters that belong to one kind each. The later tests cover equality, hashing
 * and order, which must agree whichever function built the colour. The last test applies the same
 * conversion to the colour of a font.
 */
#include "excel/model/excelcolor.h"
#include "excel/model/engineerrors.h"
#include "excel/model/xlfont.h"

#include <gtest/gtest.h>

#include <cmath>

namespace xls {
namespace {

// Values 8 to 63 map to palette index biff - 7, so 63 gives 56, while 0 to 7 map to biff + 1, so 0
// and 8 both give index 1. Bit 15 makes no difference: 0x8008 reads as 8 and 0xFFFF as 0x7FFF. A
// value with no entry in the automatic table, such as 90, becomes automatic 0.
TEST(ExcelColor, FromBiffColorIndex) {
  struct Case {
    std::uint16_t biff;
    std::int32_t kind;
    std::int32_t value;  // palette index or automatic colour
  };
  const Case cases[] = {
      {8, ctIndexed, 1},        {0, ctIndexed, 1},        {7, ctIndexed, 8},      {63, ctIndexed, 56},
      {64, ctAutomatic, 1},     {65, ctAutomatic, 2},     {81, ctAutomatic, 6},   {127, ctAutomatic, 7},
      {0x7FFF, ctAutomatic, 8}, {0xFFFF, ctAutomatic, 8}, {0x8008, ctIndexed, 1}, {90, ctAutomatic, 0},
      {80, ctAutomatic, 20},
  };
  for (const Case& c : cases) {
    const TExcelColor color = TExcelColor::FromBiffColorIndex(c.biff);
    // The assertion ends the test on a wrong kind, because the getter chosen below is only valid
    // for the expected one.
    ASSERT_EQ(color.ColorType(), c.kind) << c.biff;
    EXPECT_EQ(c.kind == ctIndexed ? color.GetIndex() : color.GetAutomatic(), c.value) << c.biff;
  }
}

TEST(ExcelColor, AutomaticTableBothWays) {
  for (int a = 1; a <= 20; ++a) {
    const int biff = AutomaticColorToBiffIndex(a);
    EXPECT_EQ(BiffIndexToAutomaticColor(biff), a) << a;
  }
  // Automatic 0 is written as 0x7FFF, which FromBiffColorIndex reads as automatic 8, so 0 does not
  // survive a round trip.
  EXPECT_EQ(AutomaticColorToBiffIndex(0), 0x7FFF);
  EXPECT_EQ(BiffIndexToAutomaticColor(100), 0);
}

// Indexes 1 to 56 are palette colours. A number outside that range raises no error but turns the
// colour automatic, while StoredIndex still returns the number that was given.
TEST(ExcelColor, PaletteRangeRule) {
  const TExcelColor high = TExcelColor::FromIndex(57);
  EXPECT_EQ(high.ColorType(), ctAutomatic);
  EXPECT_EQ(high.GetAutomatic(), 1);
  EXPECT_EQ(high.StoredIndex(), 57);
  const TExcelColor zero = TExcelColor::FromIndex(0);
  EXPECT_EQ(zero.ColorType(), ctAutomatic);
  EXPECT_EQ(zero.GetAutomatic(), 0);
  EXPECT_EQ(TExcelColor::FromIndex(56).GetIndex(), 56);
  EXPECT_EQ(TExcelColor::FromIndex(-100000).GetAutomatic(), 0);
}

TEST(ExcelColor, TintIsClamped) {
  EXPECT_EQ(TExcelColor::FromArgb(0xFF112233, 1.5).Tint(), 1);
  EXPECT_EQ(TExcelColor::FromArgb(0xFF112233, -7).Tint(), -1);
  // NaN compares false with everything, so the clamp has to place it on purpose; it ends at the
  // lower bound.
  EXPECT_EQ(TExcelColor::FromArgb(0xFF112233, std::nan("")).Tint(), -1);
  // FromRgb takes no alpha and fills in 0xFF, fully opaque.
  EXPECT_EQ(TExcelColor::FromRgb(0x11, 0x22, 0x33).GetRGB(), 0xFF112233);
}

TEST(ExcelColor, Themes) {
  EXPECT_EQ(TExcelColor::FromTheme(257).GetTheme(), 257);
  for (int bad : {-1, 12, 255, 260}) {
    try {
      TExcelColor::FromTheme(bad);
      // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
      FAIL() << bad;
    } catch (const EEngineCoreException& e) {
      EXPECT_EQ(e.ErrorNumber, 165);
      EXPECT_EQ(e.Message(),
                QStringLiteral("The value is invalid for TExcelColor.Theme. It must be a member of the "
                               "enumeration, and not be \"None\"."));
    }
  }
}

TEST(ExcelColor, WrongKindGetter) {
  try {
    TExcelColor::Automatic().GetRGB();
    FAIL();
  } catch (const EEngineCoreException& e) {
    EXPECT_EQ(e.ErrorNumber, 163);
    EXPECT_EQ(e.Message(),
              QStringLiteral(
                  "Cannot read property \"TExcelColor.RGB\". The class contains a color of type "
                  "\"Automatic\" and the property \"TExcelColor.RGB\" is only valid when ColorType is of "
                  "kind \"RGB\"."));
  }
  EXPECT_THROW(TExcelColor::FromTheme(1).GetIndex(), EEngineCoreException);
  EXPECT_FALSE(TExcelColor::Automatic().HasColor());
  EXPECT_TRUE(TExcelColor::FromIndex(3).HasColor());
}

// Tints that differ by 1E-9 count as equal, so the hash may not use the raw tint bits. BIFF index
// 12 equals palette index 5 because 12 - 7 = 5, while index 5 and automatic 5 differ by kind
// alone.
TEST(ExcelColor, EqualColoursHashAlike) {
  struct Case {
    TExcelColor a, b;
    bool equal;
  };
  const Case cases[] = {
      {TExcelColor::FromTheme(1, 0.3), TExcelColor::FromTheme(1, 0.300000001), true},
      {TExcelColor::FromTheme(1, 0.3), TExcelColor::FromTheme(1, 0.31), false},
      {TExcelColor::FromTheme(1), TExcelColor::FromTheme(2), false},
      {TExcelColor::FromArgb(0xFF000000), TExcelColor::FromRgb(0, 0, 0), true},
      {TExcelColor::FromIndex(5), TExcelColor::FromBiffColorIndex(12), true},
      {TExcelColor::FromIndex(5), TExcelColor::FromAutomatic(5), false},
      {TExcelColor::Automatic(), TExcelColor::FromAutomatic(0), true},
      {TExcelColor::FromAutomatic(1), TExcelColor::FromAutomatic(8), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.Equals(c.b), c.equal);
    // Only this direction is required: unequal colours may still share a hash.
    if (c.equal) {
      EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
    }
  }
  EXPECT_LT(TExcelColor::Automatic().CompareTo(TExcelColor::FromRgb(1, 2, 3)), 0);
  EXPECT_GT(TExcelColor::FromIndex(9).CompareTo(TExcelColor::FromIndex(3)), 0);
}

TEST(XlFont, DefaultAndEmpty) {
  const TXlFont def = TXlFont::InitDefault();
  EXPECT_EQ(def.Name, QStringLiteral("Arial"));
  EXPECT_EQ(def.Height, 200);
  EXPECT_EQ(def.Color.GetAutomatic(), 8);
  // A FONT record with the same members: colour index 0x7FFF.
  const TXlFont fromRecord =
      TXlFont::Create(QStringLiteral("Arial"), 200, TExcelColor::FromBiffColorIndex(0x7FFF), 0, 0, 0, 0, 0);
  // Holds because 0x7FFF converts to automatic 8, the colour of the default font.
  EXPECT_TRUE(def.Equals(fromRecord));
  const TXlFont empty = TXlFont::InitEmpty();
  EXPECT_EQ(empty.Height, -1);
  EXPECT_FALSE(empty.Equals(def));
  TXlFont bold = def;
  bold.Style = fsBold;
  EXPECT_FALSE(bold.Equals(def));
  TXlFont copy;
  copy.Assign(bold);
  EXPECT_TRUE(copy.Equals(bold));
}

}  // namespace
}  // namespace xls
