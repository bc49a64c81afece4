#include "excel/model/workbookglobals.h"

#include "excel/model/engineerrors.h"
#include "excel/model/lists.h"

#include <algorithm>

namespace xls {

TWorkbookGlobals::TWorkbookGlobals(TXlsFile* file) : File(file) {}

TWorkbookGlobals::~TWorkbookGlobals() { File = nullptr; }

void TWorkbookGlobals::EnsureDefaults(bool bofWanted) {
  if (bofWanted && !Bof) Bof = CreateBiff8BofRecord(4);
  if (!Eof) Eof = std::make_unique<TEOFRecord>();
  if (Window1.empty()) Window1.push_back(TWindow1Record::CreateDefault());
  // A slot the loader opened but never filled gets the default record too.
  for (auto& slot : Window1)
    if (!slot) slot = TWindow1Record::CreateDefault();
  CellXFs.EnsureDefaultXF(*this);
  TXFRecordList::EnsureNormalStyle(Styles);
  if (Fonts.Count() == 0) Fonts.Add(TFontRecord::CreateFromFont(TXlFont::InitDefault(), false));
}

void TWorkbookGlobals::AddOutlineStyles() {
  const std::int32_t normal = Styles.StyleXFOfName(BuiltInStyleName(0));
  if (normal < 0 || normal >= StyleXFs.Count()) return;
  for (const std::int32_t number : {1, 2})
    for (std::int32_t level = 0; level < 7; ++level) {
      const QString name = BuiltInStyleName(number, level);
      if (Styles.Contains(name)) continue;
      // A style XF of its own: a cell's style is named by the last style pointing at its
      // style XF, and the styles the file gave must keep their names.
      TStyleRecordList::TStyle style;
      style.Name = name;
      style.StyleXF = StyleXFs.Add(std::make_unique<TXFRecord>(StyleXFs.GetItem(normal)));
      style.BuiltInId = number;
      style.Level = level;
      style.Hidden = true;
      Styles.Add(std::move(style));
    }
}

void TWorkbookGlobals::MakeAllXFsUnique() {
  for (TXFRecordList* list : {&CellXFs, &StyleXFs}) {
    for (std::int32_t i = 0; i < list->Count(); ++i) {
      const TXFRecord& xf = list->GetItem(i);
      const std::int32_t border = Borders.Add(Borders.GetItem(xf.BorderIndex));
      const std::int32_t fill = Patterns.Add(Patterns.GetItem(xf.FillIndex));
      if (border == xf.BorderIndex && fill == xf.FillIndex) continue;
      auto copy = std::make_unique<TXFRecord>(xf);
      copy->BorderIndex = border;
      copy->FillIndex = fill;
      list->SetItem(i, std::move(copy));
    }
  }
}

std::int32_t TWorkbookGlobals::AddStyleFormat(const TXlFormat& format, const QString& styleName) {
  TXlFormat style = format;
  style.IsStyle = true;
  const std::int32_t existing = Styles.StyleXFOfName(styleName);
  if (existing < 0 || existing >= StyleXFs.Count()) {
    const std::int32_t added = StyleXFs.Add(TXFRecord::CreateFromFormat(style, false, false, *this));
    Styles.SetStyle(styleName, added);
    return added;
  }
  std::unique_ptr<TXFRecord> replacement = TXFRecord::CreateFromFormat(style, false, false, *this);
  const TXFRecord& s = *replacement;
  for (std::int32_t i = 0; i < CellXFs.Count(); ++i) {
    const TXFRecord& cell = CellXFs.GetItem(i);
    if (cell.Parent != existing) continue;
    auto copy = std::make_unique<TXFRecord>(cell);
    copy->HashCache = 0;
    if (cell.LinkFlags.Font) copy->FontIndex = s.FontIndex;
    if (cell.LinkFlags.NumberFormat) copy->FormatIndex = s.FormatIndex;
    if (cell.LinkFlags.Border) copy->BorderIndex = s.BorderIndex;
    if (cell.LinkFlags.Fill) copy->FillIndex = s.FillIndex;
    if (cell.LinkFlags.Protection) copy->Locked = s.Locked, copy->Hidden = s.Hidden;
    if (cell.LinkFlags.Alignment) {
      copy->HorizontalAlignment = s.HorizontalAlignment;
      copy->VerticalAlignment = s.VerticalAlignment;
      copy->WrapText = s.WrapText;
      copy->JustifyLast = s.JustifyLast;
      copy->Rotation = s.Rotation;
      copy->Indent = s.Indent;
      copy->ShrinkToFit = s.ShrinkToFit;
      copy->ReadingOrder = s.ReadingOrder;
    }
    CellXFs.SetItem(i, std::move(copy));
  }
  StyleXFs.SetItem(existing, std::move(replacement));
  return existing;
}

void TWorkbookGlobals::CreateXFMap() { XFMap = std::make_unique<TBiff8XFMap>(StyleXFs, CellXFs); }

std::int32_t TWorkbookGlobals::GetActiveSheet() const {
  return (Window1.empty() || !Window1[0]) ? 0 : Window1[0]->ActiveSheet();
}

void TWorkbookGlobals::SetActiveSheet(std::int32_t index) {
  if (Window1.empty()) Window1.push_back(TWindow1Record::CreateDefault());
  if (!Window1[0]) Window1[0] = TWindow1Record::CreateDefault();
  Window1[0]->SetActiveSheet(index);
}

std::int32_t TWorkbookGlobals::GetFirstVisibleTab() const {
  return (Window1.empty() || !Window1[0]) ? 0 : Window1[0]->FirstVisibleTab();
}

void TWorkbookGlobals::SetFirstVisibleTab(std::int32_t index) {
  if (Window1.empty()) Window1.push_back(TWindow1Record::CreateDefault());
  if (!Window1[0]) Window1[0] = TWindow1Record::CreateDefault();
  Window1[0]->SetFirstVisibleTab(index);
}

void TWorkbookGlobals::AddBoundSheet(std::uint32_t sheetId, std::unique_ptr<TBoundSheetRecord> record) {
  BoundSheets.Add(std::move(record));
  BoundSheets.AddSheetId(sheetId);
}

void TWorkbookGlobals::TakeSheetDataFrom(TWorkbookGlobals& other) {
  if (&other == this) RaiseXlsAdapterError(0);
  Bof = std::move(other.Bof);
  Sst.TakeFrom(other.Sst);
  BoundSheets = std::move(other.BoundSheets);
  other.BoundSheets.Clear();
  // The other's fonts from 1 on are appended after this workbook's last font, and its font 0
  // takes the place of font 0. A workbook without fonts has its font 0 appended instead.
  const std::int32_t fontOffset = std::max(Fonts.Count(), 1) - 1;
  CellXFs.MergePocketExcelXFs(other.CellXFs, fontOffset, other, *this);
  Fonts.TakeFontsFrom(other.Fonts);
  Window1 = std::move(other.Window1);
  other.Window1.clear();
  CodePage = other.CodePage;
}

TXlFormat TWorkbookGlobals::GetCellFormat(std::int32_t xf) const {
  if (xf < 0 || xf >= CellXFs.Count()) xf = 0;
  return CellXFs.GetItem(xf).GetFormat(Styles, Fonts, Patterns, Borders, Formats);
}

TXlFormat TWorkbookGlobals::GetStyleFormat(std::int32_t xf) const {
  if (xf < 0 || xf >= StyleXFs.Count()) xf = 0;
  return StyleXFs.GetItem(xf).GetFormat(Styles, Fonts, Patterns, Borders, Formats);
}

}  // namespace xls
