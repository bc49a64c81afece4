/*
 * Checks how a number format is cut into up to four sections and how one is chosen for a number.
 * The constructor of TFormatSections splits the text and notes where each section's condition
 * starts; SelectSection and EvaluateCondition then work from that. Separate tests cover the
 * helpers for tags in square brackets: colour names, some of which need a palette, and hexadecimal
 * locale ids.
 */
#include "excel/model/formatsections.h"

#include "tests/support/qstringprinter.h"

#include <gtest/gtest.h>

namespace xls {
namespace {

// One row gives a format, a number and the expected choice. SignHandled is true where the chosen
// section already accounts for the sign, as in "(0)" for -5, and Undefined where a number meets a
// format that has only a text section.
struct SelectCase {
  const char* Format;
  double Value;
  bool Ok;
  int Index;
  bool SignHandled;
  bool Undefined;
};

// Without conditions the sections stand for positive, negative and zero, and a missing one falls
// back to the first. With conditions the number must pass one: 50 fails both [>100] and [<-100],
// so nothing is chosen. A limit of 50% is read as 0.5, which sends 0.4 to the first section and
// 0.6 to the second.
const SelectCase kSelectCases[] = {
    {"0;(0)", -5, true, 1, true, false},
    {"0;(0)", 0, true, 0, false, false},
    {"0;-0;\"zero\"", 0, true, 2, false, false},
    {"[<100]0.0;0.00", 150, true, 1, true, false},
    {"[<100]0.0;0.00", -5, true, 0, false, false},
    {"[>100]0;[<-100]0", 50, false, -1, false, false},
    {"[>100]0;[<-100]0", -150, true, 1, true, false},
    {"[=0]\"none\";0.00", 0, true, 0, true, false},
    {"@", 5, true, 0, false, true},
    {"@", 0, true, 0, false, true},
    {"0;@", -5, true, 0, false, false},
    {"0.00", -3, true, 0, false, false},
    {"0;-0;0;@", -1, true, 1, true, false},
    {"[<50%]\"low\";0", 0.4, true, 0, false, false},
    {"[<50%]\"low\";0", 0.6, true, 1, true, false},
};

TEST(FormatSections, SelectsTheSectionOfANumber) {
  for (const SelectCase& c : kSelectCases) {
    const TFormatSections s(QString::fromUtf8(c.Format));
    const TSectionChoice r = s.SelectSection(c.Value);
    SCOPED_TRACE(std::string(c.Format) + " with " + std::to_string(c.Value));
    EXPECT_EQ(r.Ok, c.Ok);
    // After a failed choice only the empty text is compared, so the -1 in the table is not
    // checked.
    if (!c.Ok) {
      EXPECT_TRUE(r.Text.isEmpty());
      continue;
    }
    EXPECT_EQ(r.Index, c.Index);
    EXPECT_EQ(r.SignHandled, c.SignHandled);
    EXPECT_EQ(r.Undefined, c.Undefined);
  }
}

// A semicolon splits only outside quotes, backslash escapes and brackets, even when the bracket is
// never closed. A fifth section is dropped. A section with @ that stands before the fourth place
// moves there, and what follows it is lost: "0;@;0.00" keeps "0" and "@" and reports a count of 4.
// An empty section between semicolons still counts as defined.
TEST(FormatSections, SplitsAndMovesTheTextSection) {
  struct Case {
    const char* Format;
    int Count;
    const char* Texts[4];
    bool Defined[4];
  };
  const Case cases[] = {
      {"a;b;c;d;e", 4, {"a", "b", "c", "d"}, {true, true, true, false}},
      {"\\;0", 1, {"\\;0", "", "", ""}, {true, false, false, false}},
      {"@", 4, {"", "", "", "@"}, {false, false, false, true}},
      {"0.00;@", 4, {"0.00", "", "", "@"}, {true, false, false, true}},
      {"0;@;0.00", 4, {"0", "", "", "@"}, {true, false, false, true}},
      {"0;-0;0;@", 4, {"0", "-0", "0", "@"}, {true, true, true, false}},
      {"0;;0", 3, {"0", "", "0", ""}, {true, true, true, false}},
      {"\"a;b\";0", 2, {"\"a;b\"", "0", "", ""}, {true, true, false, false}},
      {"[Red;x]0;1", 2, {"[Red;x]0", "1", "", ""}, {true, true, false, false}},
      {"0;[Red", 2, {"0", "[Red", "", ""}, {true, true, false, false}},
      {"", 0, {"", "", "", ""}, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    const TFormatSections s(QString::fromUtf8(c.Format));
    SCOPED_TRACE(c.Format);
    EXPECT_EQ(s.Count, c.Count);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(s.Sections[i].Text, QString::fromUtf8(c.Texts[i])) << i;
      EXPECT_EQ(s.Defined[i], c.Defined[i]) << i;
    }
  }
}

TEST(FormatSections, ReadsConditions) {
  // The three limits cover a percent sign, a thousands comma that is skipped, and the
  // two-character operators.
  const TFormatSections s(u"[<50%]0;[>=1,000.5]0;[<>3]0"_qs);
  TResultCondition c = s.EvaluateCondition(s.Sections[0].ConditionPos, 0.49);
  EXPECT_TRUE(c.Present);
  EXPECT_FALSE(c.Failed);
  EXPECT_TRUE(s.EvaluateCondition(s.Sections[0].ConditionPos, 0.5).Failed);
  c = s.EvaluateCondition(s.Sections[1].ConditionPos, 1000.5);
  EXPECT_FALSE(c.Failed);
  EXPECT_FALSE(c.HandlesSign);
  EXPECT_FALSE(c.SecondFlag);
  EXPECT_TRUE(s.EvaluateCondition(s.Sections[2].ConditionPos, 3).Failed);
  // Not conditions: no number, no closing bracket, a colour.
  EXPECT_EQ(TFormatSections(u"[<x]0"_qs).Sections[0].ConditionPos, 0);
  EXPECT_EQ(TFormatSections(u"[<5"_qs).Sections[0].ConditionPos, 0);
  EXPECT_EQ(TFormatSections(u"[Red]0"_qs).Sections[0].ConditionPos, 0);
  // A position of 0 means no condition. Here 6 lies past the five characters of [Red], so a colour
  // tag in front does not hide the condition.
  EXPECT_EQ(TFormatSections(u"[Red][<5]0"_qs).Sections[0].ConditionPos, 6);
}

// A bare @ changes nothing and so does not count as formatting, even in fourth place. An empty
// fourth section does count, since it hides the text.
TEST(FormatSections, KnowsWhetherTextIsFormatted) {
  const std::pair<const char*, bool> cases[] = {
      {"0;0;0;\"Name: \"@", true}, {"@", false},     {"0.00", false},        {"\"x\"@", true},
      {"0;0;0;@", false},          {"0;0;0;", true}, {"General;0", false},
  };
  for (const auto& [format, expected] : cases)
    EXPECT_EQ(TFormatSections(QString::fromUtf8(format)).HasTextFormat(), expected) << format;
}

// Accepts every index, so the refusal of color0 and color57 must come from FormatColorFromName.
// The 0x10 in the red byte tells a palette answer from a fixed colour: COLOR56 gives 0xFF100038.
class Palette : public TFormatPalette {
 public:
  bool PaletteColor(int index, std::uint32_t& argb) const override {
    argb = 0xFF100000u + std::uint32_t(index);
    return true;
  }
};

TEST(FormatSections, NamesColours) {
  Palette palette;
  const std::tuple<const char*, bool, std::uint32_t> cases[] = {
      {"Red", true, 0xFFFF0000u},    {"green", true, 0xFF008000u}, {"BLACK", true, 0xFF000000u},
      {"Color10", true, 0xFF10000Au}, {"COLOR56", true, 0xFF100038u}, {"color57", false, 0},
      {"color0", false, 0},           {"Reddish", false, 0},          {"COLOR", false, 0},
  };
  for (const auto& [name, ok, argb] : cases) {
    TFormatColor c;
    EXPECT_EQ(FormatColorFromName(QString::fromUtf8(name), &palette, c), ok) << name;
    if (ok) { EXPECT_EQ(c.Argb, argb) << name; }
  }
  TFormatColor c;
  // Numbered colours need a palette; without one the lookup fails and the colour stays empty.
  EXPECT_FALSE(FormatColorFromName(u"COLOR10"_qs, nullptr, c));
  EXPECT_TRUE(c.IsEmpty());
}

TEST(FormatSections, LooksUpLocaleIds) {
  std::uint32_t lcid = 0;
  EXPECT_TRUE(LcidOfLocaleTag(u"407"_qs, lcid));
  EXPECT_EQ(CultureNameOfLcid(lcid), u"de-DE"_qs);
  // The tag is hexadecimal and only its low 16 bits are kept: 0x1010409 becomes 0x0409.
  EXPECT_TRUE(LcidOfLocaleTag(u"1010409"_qs, lcid));
  EXPECT_EQ(lcid, 0x0409u);
  EXPECT_FALSE(LcidOfLocaleTag(u"40x"_qs, lcid));
  EXPECT_FALSE(LcidOfLocaleTag(QString(), lcid));
  EXPECT_EQ(CultureNameOfLcid(0x40A), u"es-ES"_qs);
  EXPECT_EQ(CultureNameOfLcid(0xC0A), u"es-ES"_qs);
  EXPECT_EQ(CultureNameOfLcid(0x540A), u"es-US"_qs);
  EXPECT_EQ(CultureNameOfLcid(0x10409), u"en-US"_qs);
  EXPECT_EQ(CultureNameOfLcid(0x999), QString());
}

}  // namespace
}  // namespace xls
