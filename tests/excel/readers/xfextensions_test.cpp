// The XF extensions of a BIFF8 file (theme and RGB colours, gradients, indents beyond 15)
// apply to the XF they name only while the XF records are those they were written beside.

#include "excel/model/fontrecords.h"
#include "excel/model/workbook.h"
#include "excel/model/workbookglobals.h"
#include "excel/model/xfextension.h"
#include "excel/model/xfrecords.h"
#include "excel/model/xlsfile.h"

#include "tests/excel/readers/readertestutil.h"
#include "tests/excel/readers/sheetexport.h"

#include <gtest/gtest.h>

namespace xls {
namespace {

using testing::FixtureStream;

QString Fixture(const char* name) { return QStringLiteral("biff/") + QString::fromLatin1(name); }

// The cell XF of the sheet's cells (file XF 15, the first cell XF).
const TXFRecord& CellXF(const TXlsFile& file) { return file.Workbook().Globals->CellXFs.GetItem(0); }

TEST(XFExtensions, AnExtensionOfTheXFsAsTheyAreSetsColoursIndentAndGradient) {
  TXlsFile file;
  file.OpenStream(*FixtureStream(Fixture("xfext-applied.xls")));
  const TWorkbookGlobals& globals = *file.Workbook().Globals;
  const TXFRecord& xf = CellXF(file);
  EXPECT_EQ(xf.Indent, 20);

  const TXlFillPattern fill = globals.Patterns.GetItem(xf.FillIndex);
  ASSERT_EQ(fill.Pattern, kPatternGradient);
  const TExcelGradient* gradient = fill.GetGradient();
  ASSERT_NE(gradient, nullptr);
  ASSERT_EQ(gradient->GradientType(), gtLinear);
  EXPECT_EQ(static_cast<const TExcelLinearGradient*>(gradient)->RotationAngle, 90.0);
  ASSERT_EQ(gradient->GetStops().size(), 2u);
  EXPECT_EQ(gradient->GetStops()[0].Color.GetRGB(), 0xFF0000FF);
  EXPECT_EQ(gradient->GetStops()[1].Color.GetTheme(), 4);
  EXPECT_DOUBLE_EQ(gradient->GetStops()[1].Color.Tint(), -0.25);
  EXPECT_EQ(gradient->GetStops()[1].Position, 1.0);
  EXPECT_EQ(fill.FgColor.GetRGB(), 0xFF112233);

  const TXlFont font = globals.Fonts.GetFont(xf.FontIndex);
  ASSERT_EQ(font.Color.ColorType(), ctTheme);
  EXPECT_EQ(font.Color.GetTheme(), 4);
  EXPECT_NEAR(font.Color.Tint(), 0.5, 1e-4);

  const TXlBorders borders = globals.Borders.GetItem(xf.BorderIndex);
  EXPECT_EQ(borders.Top.Color.GetIndex(), 3);  // BIFF colour 10, palette red
  // The texts are as they were.
  EXPECT_EQ(testing::ExportOfStream(*FixtureStream(Fixture("xfext-applied.xls"))), QStringLiteral("1.5,x\r\n"));
}

TEST(XFExtensions, NothingAppliesWhenTheXFsChangedOrTheCallerSaysSo) {
  struct Case {
    const char* Fixture;
    std::int32_t Options;
  };
  const Case cases[] = {{"xfext-checksum-stale.xls", 0}, {"xfext-count-stale.xls", 0}, {"xfext-applied.xls", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fixture);
    TXlsFile file;
    file.LoaderOptions = c.Options;
    file.OpenStream(*FixtureStream(Fixture(c.Fixture)));
    const TWorkbookGlobals& globals = *file.Workbook().Globals;
    const TXFRecord& xf = CellXF(file);
    EXPECT_EQ(xf.Indent, 0);
    EXPECT_NE(globals.Patterns.GetItem(xf.FillIndex).Pattern, kPatternGradient);
    EXPECT_NE(globals.Fonts.GetFont(xf.FontIndex).Color.ColorType(), ctTheme);
    EXPECT_EQ(testing::ExportOfStream(*FixtureStream(Fixture(c.Fixture))), QStringLiteral("1.5,x\r\n"));
  }
}

TEST(XFExtensions, AnUnknownKindIsPassedOverAndAListCutShortEndsWhereItIsCut) {
  TXlsFile file;
  file.OpenStream(*FixtureStream(Fixture("xfext-cut-short.xls")));
  // The RGB fill colour came whole; the text colour after it was cut.
  const TWorkbookGlobals& globals = *file.Workbook().Globals;
  const TXFRecord& xf = CellXF(file);
  EXPECT_EQ(globals.Patterns.GetItem(xf.FillIndex).FgColor.ColorType(), ctRGB);
  EXPECT_NE(globals.Fonts.GetFont(xf.FontIndex).Color.ColorType(), ctTheme);
  EXPECT_EQ(xf.Indent, 0);
}

TEST(XFExtensions, ParseRefusesAHeadCutShortAndLeavesOutColoursThatCannotBe) {
  TXFExtension out;
  EXPECT_FALSE(TXFExtension::Parse(TBytes(19, 0), out));
  // XF 7, two properties: a theme colour beyond the scheme, an indent beyond 250.
  const TBytes payload = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 2, 0,
                          0x0D, 0, 20, 0, 3, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                          0x0F, 0, 6, 0, 0xFF, 0x00};
  ASSERT_TRUE(TXFExtension::Parse(payload, out));
  EXPECT_EQ(out.XFNumber, 7);
  ASSERT_EQ(out.Properties.size(), 1u);
  EXPECT_EQ(out.Properties[0].Kind, xekIndent);
  EXPECT_EQ(out.Properties[0].Value, 255);
}

TEST(XFExtensions, TheChecksumContinuesOverPieces) {
  const TBytes whole = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(XFChecksum(0, TBytes{}), 0u);
  EXPECT_NE(XFChecksum(0, whole), 0u);
  EXPECT_EQ(XFChecksum(XFChecksum(0, TBytes(whole.begin(), whole.begin() + 4)), TBytes(whole.begin() + 4, whole.end())),
            XFChecksum(0, whole));
  // One byte: the table entry of that byte, as the polynomial gives it.
  EXPECT_EQ(XFChecksum(0, TBytes{1}), 0xAFu);
}

TEST(XFExtensions, AWorkbookExcelSavedHasItsChecksumAndItsThemeFonts) {
  // Excel writes the text colour and font scheme of every XF; the font scheme in one byte.
  TXlsFile file;
  file.OpenStream(*FixtureStream(QStringLiteral("xlsref/merged_range.xls")));
  const TWorkbookGlobals& globals = *file.Workbook().Globals;
  const TXlFont normal = globals.Fonts.GetFont(globals.StyleXFs.GetItem(0).FontIndex);
  ASSERT_EQ(normal.Color.ColorType(), ctTheme);
  EXPECT_EQ(normal.Color.GetTheme(), 1);
  EXPECT_EQ(normal.Scheme, 2);
}

}  // namespace
}  // namespace xls
