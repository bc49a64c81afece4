// The substream loops of a BIFF8 workbook: the globals first, then one sheet per BOF in
// stream order until there are as many sheets as BOUNDSHEET entries.

#include "excel/readers/biff8workbook.h"

#include "excel/model/engineerrors.h"
#include "excel/model/sheet.h"
#include "excel/model/virtualcells.h"
#include "excel/model/workbook.h"
#include "excel/model/workbookglobals.h"
#include "excel/model/xfextension.h"
#include "excel/model/xfrecords.h"
#include "excel/model/xlsfile.h"
#include "excel/readers/biffdispatch.h"
#include "excel/readers/biffrecordloader.h"
#include "excel/readers/ole2file.h"

#include <QUuid>

namespace xls {

void TWorkbookGlobals::LoadFromStream(TBaseRecordLoader& loader, std::unique_ptr<TBOFRecord> bof) {
  const bool bofWanted = !bof;
  SetBOF(std::move(bof));
  TWorkbookLoader state;
  loader.AttachWorkbookLoader(&state);
  try {
    do {
      loader.LoadNextRecord(true);
    } while (loader.LastRecordId() != kEofId);
  } catch (...) {
    loader.AttachWorkbookLoader(nullptr);
    throw;
  }
  loader.AttachWorkbookLoader(nullptr);
  // The extensions hold only for the XF records they were written beside: a writer that knew
  // nothing of them may have changed the XFs and left the extensions as they were.
  if (XFMap && !state.XFExt.empty() && state.XFExtApply(loader.XFCount, loader.XFChecksum) &&
      loader.OptionWord != 1) {
    std::vector<TXFExtension> extensions;
    for (const auto& record : state.XFExt) {
      TXFExtension extension;
      if (TXFExtension::Parse(record->Data(), extension)) extensions.push_back(std::move(extension));
    }
    XFMap->ApplyXFExtensions(extensions, *this);
  }
  // A globals section without XF, FONT or WINDOW1 records still gives every cell a format, a
  // font and an active sheet.
  EnsureDefaults(bofWanted);
  AddOutlineStyles();
  MakeAllXFsUnique();
}

void TSheet::LoadFromStream(TBaseRecordLoader& loader, std::unique_ptr<TBOFRecord> bof) {
  SetBOF(std::move(bof));
  if (Kind() == skChart || Kind() == skUnsupported) {
    // No cell of a chart sheet or of an unknown kind of sheet reaches the text; its records
    // are kept for writers, nested substreams included. The stream's end reads as EOF
    // records, so this always comes back.
    int depth = 1;
    while (depth > 0) {
      loader.LoadRawRecord(MiscRecords, depth);
      // Tiny records would take far more memory than the file: past the limit they are read
      // for their nesting only.
      if (MiscRecords.size() > kMaxKeptRecords) MiscRecords.pop_back();
    }
    SetEOF(std::make_unique<TEOFRecord>());
    return;
  }
  loader.EnterSheet(*this);
  try {
    do {
      loader.LoadNextRecord(false);
    } while (!loader.SheetEnded());
  } catch (...) {
    loader.LeaveSheet();
    throw;
  }
  loader.LeaveSheet();
}

void TWorkbook::LoadFromStream(TBaseRecordLoader& loader) {
  Loaded = false;
  Globals->Patterns.EnsureStandardEntries();
  loader.ReadRecordHeader();
  bool globalsRead = false;
  while (!loader.AtEnd() && loader.HeaderId() != 0) {
    const int id = loader.HeaderId();
    std::unique_ptr<TBOFRecord> bof = loader.LoadSubstreamBof();
    if (bof) {
      loader.CurrentSheetIndex = Sheets->Count();
      const std::int32_t type = bof->GetSubstreamType();
      if (type == kBofGlobals && globalsRead) {
        // A workbook has one globals section. A second one cannot redefine the fonts,
        // formats and sheet directory the sheets read so far rely on: it is passed over and
        // takes no place among the sheets.
        loader.SkipSubstream();
      } else if (type == kBofGlobals) {
        Globals->LoadFromStream(loader, std::move(bof));
        globalsRead = true;
        Loaded = true;
        if (VirtualReader) VirtualReader->StartReading(Globals->SheetNames());
      } else if (VirtualReader && !VirtualReader->Wants(Sheets->Count())) {
        // A sheet the handlers do not want keeps its place, empty.
        loader.SkipSubstream();
        AddEmptySheetsUpTo(Sheets->Count() + 1);
      } else {
        std::unique_ptr<TSheet> sheet;
        const QUuid guid = QUuid::createUuid();
        if (type == kBofWorksheet)
          sheet = std::make_unique<TWorkSheet>(Globals.get(), guid);
        else if (type == kBofChart)
          sheet = std::make_unique<TXlChart>(Globals.get(), guid);
        else if (type == kBofMacroSheet)
          sheet = std::make_unique<TMacroSheet>(Globals.get(), guid);
        else {
          auto unsupported = std::make_unique<TXlUnsupportedSheet>(Globals.get(), guid);
          unsupported->SubstreamType = type;
          sheet = std::move(unsupported);
        }
        TSheet& added = *sheet;
        Sheets->Add(std::move(sheet));
        added.LoadFromStream(loader, std::move(bof));
        added.AfterLoad();
        if (VirtualReader) VirtualReader->Flush(added, Sheets->Count() - 1);
      }
    } else if (id != kEofId) {
      // Only BOF and EOF records stand between substreams.
      RaiseXlsAdapterError(4);
    }
    const std::int32_t declared = Globals->BoundSheets.Count();
    if (declared > 0 && Sheets->Count() >= declared) break;
    if (globalsRead && VirtualReader && VirtualReader->Done()) {
      // The handlers want no further sheet: the rest of the stream is not read.
      AddEmptySheetsUpTo(declared);
      break;
    }
  }
  // A stream without a globals section gets the same defaults.
  if (!globalsRead) {
    Globals->EnsureDefaults(true);
    Globals->MakeAllXFsUnique();
  }
  EndOfLoad();
}

void LoadBiff8Workbook(TXlsFile& xls, TOle2File& file) {
  QString password = xls.Protection().OpenPassword();
  const std::int64_t start = file.Position();
  for (;;) {
    TWorkbook& workbook = xls.Workbook();
    workbook.Clear();
    TWorkbookGlobals& globals = *workbook.Globals;
    globals.CreateXFMap();
    try {
      TXlsRecordLoader loader(file, globals, workbook.LoadingSst(), password);
      loader.OptionWord = xls.LoaderOptions;
      workbook.LoadFromStream(loader);
    } catch (const EEngineXlsAdapterException& e) {
      globals.FreeXFMap();
      // A wrong password: a handler, when one is assigned, may give another, and the stream
      // is read again from its start. An empty answer gives up.
      if (e.ErrorNumber != 52 || !xls.Protection().HasOnPassword()) throw;
      TOnPasswordEventArgs args(ffXls);
      xls.Protection().CallOnPassword(args);
      if (args.Password.isEmpty() || args.Password == password) throw;
      password = args.Password;
      file.SetPosition(start);
      continue;
    } catch (...) {
      globals.FreeXFMap();
      throw;
    }
    globals.FreeXFMap();
    // The password that opened the file is kept for a later save.
    xls.Protection().SetOpenPassword(password);
    return;
  }
}

void LoadBiff8Records(TWorkbook& workbook, const TBytes& biff8, bool mapXFs) {
  TWorkbookGlobals& globals = *workbook.Globals;
  if (mapXFs) globals.CreateXFMap();
  try {
    TXlsRecordLoader loader(biff8, globals, workbook.LoadingSst());
    workbook.LoadFromStream(loader);
  } catch (...) {
    globals.FreeXFMap();
    workbook.Clear();
    throw;
  }
  globals.FreeXFMap();
}

}  // namespace xls
