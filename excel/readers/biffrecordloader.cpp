#include "excel/readers/biffrecordloader.h"

#include "excel/model/engineerrors.h"
#include "excel/model/rowrecords.h"
#include "excel/model/xfextension.h"

namespace xls {

namespace {

constexpr int kBiff8Version = 0x0600;

}  // namespace

TXlsRecordLoader::TXlsRecordLoader(TOle2File& file, TWorkbookGlobals& globals, TSST& sst,
                                   const QString& password)
    : FReader(file), FDispatcher(globals, sst, FReader, password) {}

TXlsRecordLoader::TXlsRecordLoader(const TBytes& stream, TWorkbookGlobals& globals, TSST& sst)
    : FReader(stream), FDispatcher(globals, sst, FReader, QString()) {}

std::unique_ptr<TBOFRecord> TXlsRecordLoader::LoadSubstreamBof() {
  FReader.ReadRecord();
  FLastId = FReader.Id();
  if (FReader.Id() != kBofId) return nullptr;
  if (UInt16OrZero(FReader.Payload(), 0) != kBiff8Version) RaiseXlsAdapterError(16);
  return std::make_unique<TBOFRecord>(FReader.Payload());
}

void TXlsRecordLoader::LoadNextRecord(bool globals) {
  FReader.ReadRecord();
  FLastId = FReader.Id();
  if (FLastId == 0x00E0 && globals) {
    XFChecksum = xls::XFChecksum(XFChecksum, FReader.Payload());
    ++XFCount;
  }
  FDispatcher.Dispatch(globals);
}

void TXlsRecordLoader::SkipSubstream() {
  // The stream's end reads as EOF records, so this always comes back.
  int depth = 1;
  while (depth > 0) {
    FReader.ReadRecord();
    FLastId = FReader.Id();
    if (FLastId == kBofId)
      ++depth;
    else if (FLastId == kEofId)
      --depth;
  }
}

void TXlsRecordLoader::LoadRawRecord(std::vector<std::unique_ptr<TBaseRecord>>& records, int& depth) {
  FReader.ReadRecord();
  FLastId = FReader.Id();
  if (FLastId == kBofId) {
    records.push_back(std::make_unique<TBOFRecord>(FReader.Payload()));
    ++depth;
  } else if (FLastId == kEofId) {
    records.push_back(std::make_unique<TEOFRecord>());
    --depth;
  } else {
    records.push_back(FReader.TakeRecord());
  }
}

}  // namespace xls
