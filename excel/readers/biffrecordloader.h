#pragma once
// The BIFF8 record loader: reads the workbook stream record by record through the record
// reader and hands each record to the dispatcher, which files it into the workbook model.
// The substream loops of the workbook, its globals and its sheets drive it through the
// operations of TBaseRecordLoader.

#include "excel/readers/biffdispatch.h"
#include "excel/readers/biffrecordreader.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace xls {

class TBaseRecord;
class TBOFRecord;
class TOle2File;
class TSheet;
class TSST;
class TWorkbookGlobals;

class TBaseRecordLoader {
 public:
  virtual ~TBaseRecordLoader() = default;
  virtual void ReadRecordHeader() = 0;
  virtual int HeaderId() const = 0;
  virtual bool AtEnd() = 0;
  // Reads the record under the header: a BOF comes back as a record (adapter error 16 for a
  // version other than BIFF8), any other record is dropped and null returned.
  virtual std::unique_ptr<TBOFRecord> LoadSubstreamBof() = 0;
  // Reads the record under the header and files it into the globals or the current sheet.
  virtual void LoadNextRecord(bool globals) = 0;
  virtual int LastRecordId() const = 0;
  // True once the current sheet has been given its EOF.
  virtual bool SheetEnded() const = 0;
  virtual void EnterSheet(TSheet& sheet) = 0;
  virtual void LeaveSheet() = 0;
  // Passes over the rest of a substream this reader does not read, nested ones included.
  virtual void SkipSubstream() = 0;
  // Reads the record under the header into the list as it stands (a BOF raises the nesting
  // depth, an EOF lowers it), for a substream whose records are only kept.
  virtual void LoadRawRecord(std::vector<std::unique_ptr<TBaseRecord>>& records, int& depth) = 0;

  // The globals' loading state, which keeps the XFCRC values and XFEXT records while the
  // globals are read; none outside them.
  virtual void AttachWorkbookLoader(TWorkbookLoader* state) = 0;

  // The number of sheets loaded before the substream being read.
  std::int32_t CurrentSheetIndex = -1;
  // Every XF payload read goes into the checksum and the count, which the globals compare
  // with what an XFCRC record announces.
  std::uint32_t XFChecksum = 0;
  std::int32_t XFCount = 0;
  // The workbook interface's loader option word; 1 leaves the XF extensions unapplied.
  std::int32_t OptionWord = 0;
};

class TXlsRecordLoader final : public TBaseRecordLoader {
 public:
  // file has its workbook stream selected; password opens an encrypted file (empty: the
  // default password).
  TXlsRecordLoader(TOle2File& file, TWorkbookGlobals& globals, TSST& sst, const QString& password);
  // Over a BIFF8 record stream held in memory, which must outlive the loader.
  TXlsRecordLoader(const TBytes& stream, TWorkbookGlobals& globals, TSST& sst);

  void ReadRecordHeader() override { FReader.ReadRecordHeader(); }
  int HeaderId() const override { return FReader.HeaderId(); }
  bool AtEnd() override { return FReader.AtEnd(); }
  std::unique_ptr<TBOFRecord> LoadSubstreamBof() override;
  void LoadNextRecord(bool globals) override;
  int LastRecordId() const override { return FLastId; }
  bool SheetEnded() const override { return FDispatcher.SheetEnded(); }
  void EnterSheet(TSheet& sheet) override { FDispatcher.EnterSheet(sheet); }
  void LeaveSheet() override { FDispatcher.LeaveSheet(); }
  void SkipSubstream() override;
  void LoadRawRecord(std::vector<std::unique_ptr<TBaseRecord>>& records, int& depth) override;
  void AttachWorkbookLoader(TWorkbookLoader* state) override { FDispatcher.AttachWorkbookLoader(state); }

 private:
  TBiffRecordReader FReader;
  RecordDispatcher FDispatcher;
  int FLastId = 0;
};

}  // namespace xls
