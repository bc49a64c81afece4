/*
 * Builds cell formats in layers: CreateEmpty sets the mark and every link flag, and the other two
 * factories start from its result and change only what differs.
 */
#include "excel/model/xlformat.h"

namespace xls {

void TLinkedStyle::SetAllApplyFlags(bool value) {
  AutomaticChoice = NumberFormat = Font = Alignment = Border = Fill = Protection = value;
}

// AutomaticChoice keeps the target's value here, whereas SetAllApplyFlags writes it too.
void TLinkedStyle::CopyMemberFlags(const TLinkedStyle& source) {
  NumberFormat = source.NumberFormat;
  Font = source.Font;
  Alignment = source.Alignment;
  Border = source.Border;
  Fill = source.Fill;
  Protection = source.Protection;
}

TXlFormat TXlFormat::CreateEmpty() {
  TXlFormat f;
  f.InitialisedMark = QStringLiteral("n");
  f.StyleLinks.SetAllApplyFlags(true);
  return f;
}

TXlFormat TXlFormat::InitEmpty() {
  TXlFormat f = CreateEmpty();
  f.Font = TXlFont::InitEmpty();
  // IsNull tests this mark alone, so clearing it makes the format null although its link flags
  // stay set.
  f.InitialisedMark.clear();
  return f;
}

TXlFormat TXlFormat::CreateDefault() {
  TXlFormat f = CreateEmpty();
  f.FillPattern = TXlFillPattern::Create();
  f.Font = TXlFont::Create(QStringLiteral("Calibri"), 220, TExcelColor::FromTheme(257), 0, 0, 2, 0, 1);
  f.Borders = TXlBorders::Create();
  f.VerticalAlignment = 2;
  f.Locked = true;
  return f;
}

QString TXlFormat::GetParentStyleName() const {
  return ParentStyle.isEmpty() ? QStringLiteral("Normal") : ParentStyle;
}

}  // namespace xls
