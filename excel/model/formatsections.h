#pragma once
// The language of number-format texts: the split into up to four sections, the conditions
// that choose among them, the text section, and the colour and locale tables that section
// tokens refer to. A format text is parsed afresh for each value rendered.

#include <QString>
#include <array>
#include <cstdint>

namespace xls {

struct TFormatSection {
  QString Text;          // brackets, quotes and condition included
  int ConditionPos = 0;  // 0: none; else the position in the format text after the "["
};

struct TResultCondition {
  bool HandlesSign = false;  // the section writes its own sign
  bool SecondFlag = false;
  bool Failed = false;       // the condition does not hold for the value
  bool Present = false;      // the section has a condition
};

// The outcome of choosing a section for a number.
struct TSectionChoice {
  bool Ok = false;           // false: no section applies (the overflow text is shown)
  QString Text;
  bool SignHandled = false;
  bool Undefined = false;    // not a numeric section the text gives: render as General
  int Index = -1;
};

class TFormatSections {
 public:
  explicit TFormatSections(const QString& formatText);

  TSectionChoice SelectSection(double x) const;
  bool HasTextFormat() const;
  // The section used for text values.
  const TFormatSection& TextSection() const { return Count >= 4 ? Sections[3] : Sections[0]; }
  // Reads the condition at a position after "[" and tests it against x; Present is false
  // when no valid condition starts there.
  TResultCondition EvaluateCondition(int pos, double x) const;

  QString FormatText;
  std::array<TFormatSection, 4> Sections;
  int Count = 0;
  std::array<bool, 4> Defined{};

 private:
  void Split();
  void Finish();
};

// A colour of a format: ARGB and a second word (0 for named colours, the palette index for
// "COLORn"); the empty colour has both words all ones.
struct TFormatColor {
  std::uint32_t Argb = 0xFFFFFFFFu;
  std::uint32_t Index = 0xFFFFFFFFu;
  bool IsEmpty() const { return Argb == 0xFFFFFFFFu && Index == 0xFFFFFFFFu; }
  friend bool operator==(const TFormatColor&, const TFormatColor&) = default;
};

// The palette colour n (1..56) of a workbook; false when it has none.
class TFormatPalette {
 public:
  virtual ~TFormatPalette() = default;
  virtual bool PaletteColor(int index, std::uint32_t& argb) const = 0;
};

// The colour named by a bracket's content ("Red", "color10"); false when it names none.
bool FormatColorFromName(const QString& content, const TFormatPalette* palette, TFormatColor& colour);

// The culture name of a locale id (low 16 bits), empty when the table has none.
QString CultureNameOfLcid(std::uint32_t lcid);

// The locale id of a "[$text-LCID]" tag from the text between its "-" and "]": the last up
// to 4 characters, which must all be hexadecimal digits. False when there is none.
bool LcidOfLocaleTag(const QString& lcidText, std::uint32_t& lcid);

}  // namespace xls
