#include "excel/model/workbook.h"

#include "excel/model/engineerrors.h"
#include "excel/model/templates.h"
#include "excel/model/virtualcells.h"
#include "excel/readers/xlsxrecordloader.h"

#include <QUuid>

namespace xls {

TWorkbook::TWorkbook(TXlsFile* file)
    : File(file), Globals(std::make_unique<TWorkbookGlobals>(file)), Sheets(std::make_unique<TSheetList>()) {}

TWorkbook::~TWorkbook() {
  Sheets.reset();
  Globals.reset();
}

void TWorkbook::Clear() {
  Sheets = std::make_unique<TSheetList>();
  Globals = std::make_unique<TWorkbookGlobals>(File);
  Loaded = false;
}

void TWorkbook::LoadFromXlsx(TXlsxRecordLoader& loader, bool& isMacroEnabled) {
  Loaded = false;
  loader.ReadWorkbook(*Globals, isMacroEnabled);
  Globals->References.LocalSheetCount = Globals->SheetCount();
  loader.ReadStyles(*Globals);
  Globals->EnsureDefaults(true);
  Globals->MakeAllXFsUnique();
  Loaded = true;
  if (Globals->SheetCount() == 0) RaiseXlsAdapterError(4);
  if (VirtualReader) VirtualReader->StartReading(Globals->SheetNames());
  loader.ReadSharedStrings(*Globals);
  for (std::int32_t i = 0; i < Globals->SheetCount(); ++i) {
    if (VirtualReader && !VirtualReader->Wants(i)) {
      // A sheet the handlers do not want keeps its place, empty.
      if (VirtualReader->Done()) break;
      AddEmptySheetsUpTo(Sheets->Count() + 1);
      continue;
    }
    const std::int32_t before = Sheets->Count();
    loader.ReadSheetPart(Globals->GetSheetPartId(i), *Sheets, *Globals);
    if (TSheet* last = Sheets->Last()) last->AfterLoad();
    if (VirtualReader && Sheets->Count() > before)
      VirtualReader->Flush(*Sheets->Last(), i);
    else if (VirtualReader)
      VirtualReader->Passed(i);
  }
  if (VirtualReader) AddEmptySheetsUpTo(Globals->SheetCount());
  Globals->Patterns.EnsureStandardEntries();
  EndOfLoad();
}

void TWorkbook::EndOfLoad() {
  LoadingSst().EndLoading();
  NormalizeAllRows();
  Loaded = true;
}

void TWorkbook::SetActiveSheetIndex(std::int32_t index) {
  for (std::int32_t i = 0; i < Sheets->Count(); ++i) Sheets->GetSheet(i).SetSelected(false);
  Globals->SetFirstVisibleTab(0);
  Globals->SetActiveSheet(index);
  if (index >= 0 && index < Sheets->Count()) Sheets->GetSheet(index).SetSelected(true);
}

bool TWorkbook::IsWorkSheet(std::int32_t index) const {
  const TSheetKind kind = Sheets->GetSheet(index).Kind();
  return kind == skWorksheet || kind == skDialog;
}

TWorkSheet& TWorkbook::AsWorkSheet(std::int32_t index) const {
  auto* sheet = dynamic_cast<TWorkSheet*>(&Sheets->GetSheet(index));
  if (!sheet) throw EInvalidCast();
  return *sheet;
}

void TWorkbook::AddEmptySheetsUpTo(std::int32_t count) {
  while (Sheets->Count() < count) {
    auto sheet = std::make_unique<TWorkSheet>(Globals.get(), QUuid::createUuid());
    TSheet& added = *sheet;
    Sheets->Add(std::move(sheet));
    added.AfterLoad();
  }
}

void TWorkbook::InsertSheets(bool, std::int32_t sourceIndex, TWorkbook* source, std::int32_t count,
                             std::int32_t position, std::int32_t version) {
  // Copying sheets from another workbook (with their names and formats) is not part of this
  // program.
  if (source && source != this) RaiseXlsAdapterError(0);
  const std::int32_t sheetCount = Sheets->Count();
  if (sourceIndex >= sheetCount) RaiseXlsAdapterError(34, {sourceIndex, -1, sheetCount - 1});
  if (position < 0 || position > sheetCount) RaiseXlsAdapterError(34, {position, 0, sheetCount});
  if (count <= 0) return;
  const TSheet* original = sourceIndex >= 0 ? &Sheets->GetSheet(sourceIndex) : nullptr;
  const std::int32_t options = original ? Globals->GetSheetOptions(sourceIndex) : 0;

  // The sheets are made before anything changes, so a failure leaves the workbook as it was.
  std::vector<std::unique_ptr<TSheet>> added;
  added.reserve(static_cast<std::size_t>(count));
  if (original) {
    for (std::int32_t j = 0; j < count; ++j) added.push_back(original->Clone(Globals.get()));
  } else {
    const TTemplateWorkbook empty(version);
    for (std::int32_t j = 0; j < count; ++j) {
      auto sheet = std::make_unique<TWorkSheet>(Globals.get(), QUuid::createUuid());
      sheet->LoadFromTemplate(empty);
      added.push_back(std::move(sheet));
    }
  }
  Globals->InsertBoundSheets(position, options, count, GetXlsAdapterMessage(46));
  Sheets->InsertRange(position, std::move(added));
}

void TWorkbook::MergePxlWorkbook(TWorkbook& other) {
  if (&other == this) RaiseXlsAdapterError(0);
  Globals->TakeSheetDataFrom(*other.Globals);
  Sheets->SwapContentsWith(*other.Sheets);
}

void TWorkbook::NormalizeAllRows() {
  for (std::int32_t i = 0; i < Sheets->Count(); ++i) Sheets->GetSheet(i).NormalizeRows();
}

}  // namespace xls
