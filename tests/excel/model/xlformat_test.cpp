/*
 * Checks when borders, fills, gradients and cell formats count as equal, and that equal values
 * give equal hash codes, which hashed lookups depend on. Equality here is about what shows: a
 * colour that the border style or fill pattern does not use is left out of both the comparison and
 * the hash. The gradient tests add ownership, since a fill holds its own clone and its pattern and
 * gradient change together. The last test sets apart three starting states of a format: empty,
 * default and unset.
 */
#include "excel/model/xlformat.h"
#include "excel/model/engineerrors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace xls {
namespace {

TEST(Borders, EqualBordersHashAlike) {
  struct Case {
    TXlOneBorder a, b;
    bool equal;
  };
  // With style 0 the colour is ignored, so index 3 equals RGB 1, 2, 3. Automatic colours match
  // each other whatever number they were made with (1 and 8 here), but with style 1 automatic does
  // not match index 3.
  const Case cases[] = {
      {TXlOneBorder::Create(0, TExcelColor::FromIndex(3)),
       TXlOneBorder::Create(0, TExcelColor::FromRgb(1, 2, 3)), true},
      {TXlOneBorder::Create(1, TExcelColor::FromAutomatic(1)),
       TXlOneBorder::Create(1, TExcelColor::FromAutomatic(8)), true},
      {TXlOneBorder::Create(1, TExcelColor::FromIndex(3)), TXlOneBorder::Create(1, TExcelColor::FromIndex(3)),
       true},
      {TXlOneBorder::Create(1, TExcelColor::FromIndex(3)), TXlOneBorder::Create(1, TExcelColor::FromIndex(4)),
       false},
      {TXlOneBorder::Create(1, TExcelColor::FromIndex(3)), TXlOneBorder::Create(2, TExcelColor::FromIndex(3)),
       false},
      {TXlOneBorder::Create(1, TExcelColor::Automatic()), TXlOneBorder::Create(1, TExcelColor::FromIndex(3)),
       false},
      {TXlOneBorder::Create(0, TExcelColor::Automatic()), TXlOneBorder::Create(1, TExcelColor::Automatic()),
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.Equals(c.b), c.equal);
    EXPECT_EQ(c.b.Equals(c.a), c.equal);
    // Hashes are compared for equal pairs only, because unequal values may still collide.
    if (c.equal) {
      EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
    }
    // The other sides stay as Create left them, so Top alone decides the result.
    TXlBorders x = TXlBorders::Create(), y = TXlBorders::Create();
    x.Top = c.a;
    y.Top = c.b;
    EXPECT_EQ(TBorderEqualityComparer().Equals(x, y), c.equal);
    if (c.equal) {
      EXPECT_EQ(TBorderEqualityComparer().GetHashCode(x), TBorderEqualityComparer().GetHashCode(y));
    }
  }
}

TEST(Borders, CreateAndNull) {
  const TXlBorders created = TXlBorders::Create();
  EXPECT_TRUE(created.HasValue());
  EXPECT_EQ(created.Left.Color.ColorType(), ctAutomatic);
  EXPECT_TRUE(TXlBorders().IsNull());
  TXlBorders diagonal = TXlBorders::Create();
  // The diagonal lines count in equality even while the Diagonal border itself keeps its initial
  // style.
  diagonal.DiagonalLines = 3;
  EXPECT_FALSE(diagonal.Equals(created));
  TXlBorders sides = TXlBorders::Create();
  // SetAllSides leaves the diagonal out: Bottom takes style 2 while Diagonal stays at 0.
  sides.SetAllSides(2, TExcelColor::FromIndex(9));
  EXPECT_EQ(sides.Bottom.Style, 2);
  EXPECT_EQ(sides.Diagonal.Style, 0);
}

TXlFillPattern Fill(TXlPatternStyle pattern, const TExcelColor& fg, const TExcelColor& bg) {
  TXlFillPattern f = TXlFillPattern::Create();
  f.Pattern = pattern;
  f.FgColor = fg;
  f.BgColor = bg;
  return f;
}

TEST(Fills, EqualFillsHashAlike) {
  const TExcelColor red = TExcelColor::FromRgb(255, 0, 0), blue = TExcelColor::FromRgb(0, 0, 255);
  struct Case {
    const char* name;
    TXlFillPattern a, b;
    bool equal;
  };
  // The pattern decides which colours count: 1 uses neither, 2 only the foreground, 5 both.
  // Pattern 40 ignores both as well, so red and blue fills match when neither has a gradient.
  const Case cases[] = {
      {"solid fills differing in background", Fill(2, red, red), Fill(2, red, blue), true},
      {"solid fills differing in colour", Fill(2, red, red), Fill(2, blue, red), false},
      {"no fill, any colours", Fill(1, red, red), Fill(1, blue, blue), true},
      {"no fill against solid", Fill(1, red, red), Fill(2, red, red), false},
      {"hatch differing in background", Fill(5, red, red), Fill(5, red, blue), false},
      {"hatch alike", Fill(5, red, blue), Fill(5, red, blue), true},
      {"gradient fills without gradients", Fill(40, red, red), Fill(40, blue, blue), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.Equals(c.b), c.equal) << c.name;
    EXPECT_EQ(c.b.Equals(c.a), c.equal) << c.name;
    if (c.equal) {
      EXPECT_EQ(TPatternEqualityComparer().GetHashCode(c.a), TPatternEqualityComparer().GetHashCode(c.b))
          << c.name;
    }
  }
}

TEST(Fills, GradientsAreClonedNeverShared) {
  TExcelLinearGradient gradient;
  gradient.RotationAngle = 90;
  gradient.SetStops({TGradientStop::Create(TExcelColor::FromIndex(2), 0),
                     TGradientStop::Create(TExcelColor::FromIndex(3), 1)});
  TXlFillPattern fill = TXlFillPattern::Create();
  // Setting a gradient clones it and also moves Pattern to 40.
  fill.SetGradient(&gradient);
  EXPECT_EQ(fill.Pattern, 40);
  ASSERT_NE(fill.GetGradient(), nullptr);
  EXPECT_NE(fill.GetGradient(), &gradient);
  const TXlFillPattern copy = fill;
  // The copy owns a separate clone, so the pointers differ while Equals and the hash, which go by
  // content, agree.
  EXPECT_NE(copy.GetGradient(), fill.GetGradient());
  EXPECT_TRUE(copy.Equals(fill));
  EXPECT_EQ(copy.GetHashCode(), fill.GetHashCode());
  EXPECT_EQ(static_cast<const TExcelLinearGradient*>(copy.GetGradient())->RotationAngle, 90);

  TExcelRectangularGradient rectangular;
  rectangular.SetStops(gradient.GetStops());
  // The stops are the same, so only the kind of gradient makes these two differ.
  EXPECT_FALSE(gradient.Equals(&rectangular));
  TExcelLinearGradient fewer;
  fewer.SetStopCount(1);
  EXPECT_FALSE(gradient.Equals(&fewer));
  const TExcelLinearGradient noStopsA, noStopsB;
  EXPECT_TRUE(noStopsA.Equals(&noStopsB));

  // Null removes the gradient but leaves the pattern at 40, whereas changing the pattern to 2
  // below leaves no gradient to get.
  fill.SetGradient(nullptr);
  EXPECT_EQ(fill.Pattern, 40);
  EXPECT_EQ(fill.GetGradient(), nullptr);
  fill.SetGradient(&gradient);
  fill.Pattern = 2;
  EXPECT_EQ(fill.GetGradient(), nullptr);
}

TEST(Fills, StopPositionsLieOnZeroToOne) {
  // NaN is neither below 0 nor above 1, so a plain test for values outside the range would let it
  // through.
  for (double bad : {-0.1, 1.5, std::nan("")}) {
    try {
      TGradientStop::Create(TExcelColor::Automatic(), bad);
      FAIL() << bad;
    } catch (const EEngineCoreException& e) {
      EXPECT_EQ(e.ErrorNumber, 5);
    }
  }
  try {
    TGradientStop::Create(TExcelColor::Automatic(), 1.5);
  } catch (const EEngineCoreException& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("Invalid value for parameter \"Position\": 1.5 is not on the range 0 - 1"));
  }
  // The upper end is part of the range.
  EXPECT_EQ(TGradientStop::Create(TExcelColor::Automatic(), 1).Position, 1);
}

TEST(Formats, DefaultEmptyAndUnset) {
  // An empty format still has a value, unlike the unset one from InitEmpty below, which is null
  // and has font height -1.
  const TXlFormat empty = TXlFormat::CreateEmpty();
  EXPECT_FALSE(empty.Locked);
  EXPECT_EQ(empty.VerticalAlignment, 0);
  EXPECT_TRUE(empty.HasValue());
  EXPECT_TRUE(empty.StyleLinks.AutomaticChoice && empty.StyleLinks.Protection);

  const TXlFormat def = TXlFormat::CreateDefault();
  EXPECT_TRUE(def.Locked);
  EXPECT_EQ(def.VerticalAlignment, 2);
  EXPECT_EQ(def.Font.Name, QStringLiteral("Calibri"));
  EXPECT_EQ(def.Font.Height, 220);
  EXPECT_EQ(def.Font.Color.GetTheme(), 257);
  EXPECT_EQ(def.Font.Family, 2);
  EXPECT_EQ(def.Font.Scheme, 1);
  EXPECT_EQ(def.FillPattern.Pattern, 1);
  EXPECT_TRUE(def.Borders.HasValue());
  EXPECT_EQ(def.GetParentStyleName(), QStringLiteral("Normal"));

  const TXlFormat unset = TXlFormat::InitEmpty();
  EXPECT_TRUE(unset.IsNull());
  EXPECT_EQ(unset.Font.Height, -1);

  // A format with its own ParentStyle reports that name, while the default one reports Normal.
  TXlFormat child = def.Clone();
  child.ParentStyle = QStringLiteral("Heading 1");
  EXPECT_EQ(child.GetParentStyleName(), QStringLiteral("Heading 1"));

  TLinkedStyle links;
  TLinkedStyle source;
  source.SetAllApplyFlags(true);
  // Only the flags of the single members are copied; AutomaticChoice keeps its own value, and the
  // two still compare unequal.
  links.CopyMemberFlags(source);
  EXPECT_FALSE(links.AutomaticChoice);
  EXPECT_TRUE(links.NumberFormat && links.Protection);
  EXPECT_FALSE(links == source);
}

}  // namespace
}  // namespace xls
