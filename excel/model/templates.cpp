/*
 * Supplies new workbooks and sheets from templates stored in an embedded archive.
 * LoadTemplateWorkbook copies one entry into memory; TTemplateWorkbook opens that copy as a
 * compound file, passes over the globals and keeps the records after them;
 * TWorkSheet::LoadFromTemplate runs those kept records through the record loader.
 */
#include "excel/model/templates.h"

#include "excel/model/engineerrors.h"
#include "excel/model/resources.h"
#include "excel/model/sheet.h"
#include "excel/model/workbookglobals.h"
#include "excel/readers/biffrecordloader.h"
#include "excel/readers/ole2file.h"
#include "excel/readers/streambytes.h"
#include "excel/readers/zippyreader.h"

namespace xls {

namespace {

const QString kArchiveResource = QStringLiteral("EmptyFiles_zip");
// Far above the few kilobytes of a template: a damaged resource cannot make this allocate.
constexpr std::int64_t kMaxTemplateStream = 1 << 20;

// Reads a little-endian word: bytes 34 12 give 0x1234. The caller must make sure that both bytes
// exist.
std::uint16_t HeaderWord(const TBytes& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace

QString TemplateEntryName(std::int32_t version) {
  // The generations from 2007 on, in their order.
  static const char* const kYears[] = {"2007", "2010", "2013", "2016", "2019"};
  // The table is indexed by the distance from v2007, so it needs one entry for each value up to
  // v2019, in the same order.
  if (version < v2007 || version > v2019) return QStringLiteral("EmptyWorkbook.xls");
  return QStringLiteral("EmptyWorkbook%1.xls").arg(QLatin1String(kYears[version - v2007]));
}

std::unique_ptr<TMemoryStream> LoadTemplateWorkbook(std::int32_t version) {
  TZippyReader reader(true);
  reader.Open(OpenEmbeddedResource(kArchiveResource).release(), true);
  std::unique_ptr<TStream> entry = reader.OpenEntry(TemplateEntryName(version));
  auto memory = std::make_unique<TMemoryStream>();
  // The copy lets the result outlive the reader and the entry, which both end with this function.
  CopyStreamToMemory(*entry, *memory);
  memory->SetPosition(0);
  return memory;
}

TTemplateWorkbook::TTemplateWorkbook(std::int32_t version) {
  std::unique_ptr<TMemoryStream> stream = LoadTemplateWorkbook(version);
  // The file reads through a plain pointer to stream, so stream is declared first and destroyed
  // last.
  TOle2File file(stream.get(), false);
  file.SelectStream(QStringLiteral("Workbook"));
  const std::int64_t size = file.Size();
  // Checked before the buffer is allocated from this size.
  if (size > kMaxTemplateStream) RaiseXlsAdapterError(4);
  TBytes bytes(static_cast<std::size_t>(size));
  file.Read(bytes.data(), size);

  // Pass over the template's globals substream, up to and including its EOF.
  std::size_t at = 0;
  bool ended = false;
  while (!ended && at + 4 <= bytes.size()) {
    const int id = HeaderWord(bytes, at);
    // A record is a four-byte header, id then data length, followed by its data: a length of 16 at
    // offset 0 leads to offset 20.
    at += 4 + HeaderWord(bytes, at + 2);
    ended = id == kEofId;
  }
  if (!ended || at + 6 > bytes.size() || HeaderWord(bytes, at) != kBofId ||
      HeaderWord(bytes, at + 6) != kBofWorksheet)
    RaiseXlsAdapterError(4);
  FSheetRecords.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
}

// Each call makes its own loader over the constant records, so one source can fill many sheets.
// The first header is read before the BOF is loaded, and the BOF is then handed on to
// LoadFromStream. The sheet ends unselected, whatever the template held.
void TWorkSheet::LoadFromTemplate(const TTemplateWorkbook& source) {
  TXlsRecordLoader loader(source.SheetRecords(), *Globals, Globals->Sst);
  loader.ReadRecordHeader();
  std::unique_ptr<TBOFRecord> bof = loader.LoadSubstreamBof();
  if (!bof) RaiseXlsAdapterError(4);
  LoadFromStream(loader, std::move(bof));
  AfterLoad();
  DropPrinterDriverData();
  SetSelected(false);
}

}  // namespace xls
