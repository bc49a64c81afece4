// A cell format turned into an XF: the built-in style it names is made when the workbook
// lacks it, and with an automatic choice each attribute follows that style exactly when it
// is the style's.

#include "excel/model/formatrecords.h"
#include "excel/model/workbookglobals.h"
#include "excel/model/xfrecords.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/qstringprinter.h"

namespace xls {
namespace {

// Each case starts from fresh globals, because a style made for one case would be found by the
// next.
TEST(XFFromFormat, AMissingBuiltInStyleIsMadeWhenAskedFor) {
  struct Case {
    QString Style;
    bool Create;
    bool Made;
    QString NumberFormat;  // of the style made
  };
  // A style is made only if it is asked for and its name is a built-in one, so the last two rows
  // each lack one condition. Currency, Percent and Comma [0] bring a number format with them,
  // while that of "Heading 1" reads as empty.
  const Case cases[] = {
      {QStringLiteral("Currency"), true, true, BuiltInFormatString(44)},
      {QStringLiteral("Percent"), true, true, BuiltInFormatString(9)},
      {QStringLiteral("Comma [0]"), true, true, BuiltInFormatString(41)},
      {QStringLiteral("Heading 1"), true, true, QString()},
      {QStringLiteral("Currency"), false, false, QString()},
      {QStringLiteral("My own style"), true, false, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Style.toStdString() + (c.Create ? " create" : ""));
    TWorkbookGlobals globals(nullptr);
    globals.EnsureDefaults(true);
    // The one style XF present is "Normal" at index 0. A style made below therefore lands at index
    // 1.
    ASSERT_EQ(globals.StyleXFs.Count(), 1);
    TXlFormat format = TXlFormat::CreateDefault();
    format.ParentStyle = c.Style;
    auto xf = TXFRecord::CreateFromFormat(format, c.Create, false, globals);
    if (!c.Made) {
      // Without its style the cell falls back to parent 0. The lookup by name still gives -1, so
      // the missing name has not been registered along the way.
      EXPECT_EQ(xf->Parent, 0);
      EXPECT_EQ(globals.StyleXFs.Count(), 1);
      EXPECT_EQ(globals.Styles.StyleXFOfName(c.Style), -1);
      continue;
    }
    EXPECT_EQ(globals.StyleXFs.Count(), 2);
    EXPECT_EQ(xf->Parent, 1);
    EXPECT_EQ(globals.Styles.StyleXFOfName(c.Style), 1);
    const TXFRecord& style = globals.StyleXFs.GetItem(1);
    EXPECT_TRUE(style.IsStyle);
    // A style XF has no parent of its own. The special value keeps it from being read as a child
    // of style 0.
    EXPECT_EQ(style.Parent, TXFRecord::kNoParent);
    EXPECT_EQ(globals.Formats.GetFormatString(style.FormatIndex), c.NumberFormat);
    // A second cell of that style finds it.
    EXPECT_EQ(TXFRecord::CreateFromFormat(format, c.Create, false, globals)->Parent, 1);
    EXPECT_EQ(globals.StyleXFs.Count(), 2);
  }
}

TEST(XFFromFormat, AnAutomaticChoiceLinksWhatEqualsTheStyle) {
  struct Case {
    const char* Name;
    std::function<void(TXlFormat&)> Change;
    // The values are given by position, so the order of the fields in this comment must match the
    // type. AutomaticChoice is expected to be false throughout: it is used up once the links are
    // decided.
    TLinkedStyle Links;  // AutomaticChoice, NumberFormat, Font, Alignment, Border, Fill, Protection
  };
  const Case cases[] = {
      {"same", [](TXlFormat&) {}, {false, true, true, true, true, true, true}},
      {"number format", [](TXlFormat& f) { f.Format = QStringLiteral("0.00"); },
       {false, false, true, true, true, true, true}},
      {"font", [](TXlFormat& f) { f.Font.Height = 400; }, {false, true, false, true, true, true, true}},
      {"alignment", [](TXlFormat& f) { f.WrapText = true; }, {false, true, true, false, true, true, true}},
      {"fill", [](TXlFormat& f) { f.FillPattern.Pattern = 2; }, {false, true, true, true, true, false, true}},
      {"protection", [](TXlFormat& f) { f.Hidden = true; }, {false, true, true, true, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TWorkbookGlobals globals(nullptr);
    globals.EnsureDefaults(true);
    TXlFormat format = TXlFormat::CreateDefault();
    c.Change(format);
    // All links are cleared first, so a true flag in the result can only come from comparing the
    // format with its style. Changing the font height, for example, leaves just the font unlinked.
    format.StyleLinks.SetAllApplyFlags(false);
    format.StyleLinks.AutomaticChoice = true;
    const auto xf = TXFRecord::CreateFromFormat(format, true, false, globals);
    EXPECT_EQ(xf->Parent, 0);
    EXPECT_EQ(xf->LinkFlags, c.Links);
  }
  // Without the automatic choice the format's own flags are kept.
  TWorkbookGlobals globals(nullptr);
  globals.EnsureDefaults(true);
  TXlFormat format = TXlFormat::CreateDefault();
  format.StyleLinks.SetAllApplyFlags(false);
  const TLinkedStyle none{};
  // The format equals its style here too, yet no attribute becomes linked: equality counts only
  // when the automatic choice is on.
  EXPECT_EQ(TXFRecord::CreateFromFormat(format, true, false, globals)->LinkFlags, none);
}

}  // namespace
}  // namespace xls
