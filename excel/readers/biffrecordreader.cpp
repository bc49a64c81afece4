#include "excel/readers/biffrecordreader.h"

#include "excel/model/engineerrors.h"
#include "excel/readers/ole2file.h"

#include <algorithm>
#include <array>

namespace xls {

TBiffRecordReader::TBiffRecordReader(TOle2File& file, std::int64_t aheadSize)
    : FFile(&file), FAheadSize(std::max<std::int64_t>(1, aheadSize)) {}

TBiffRecordReader::TBiffRecordReader(const TBytes& stream) : FMemory(&stream) {}

TBiffRecordReader::~TBiffRecordReader() {
  if (!FFile || FAheadPos == FAheadEnd) return;
  try {
    FFile->SetPosition(StreamPosition());
  } catch (...) {
    // The position was inside the stream when the read-ahead was made; nothing to undo.
  }
}

bool TBiffRecordReader::AtEnd() {
  if (FMemory) return FMemoryPosition + 3 >= static_cast<std::int64_t>(FMemory->size());
  if (FAheadPos == FAheadEnd) return FFile->Eof(3);
  return StreamPosition() + 3 >= FFile->Size();
}

std::int64_t TBiffRecordReader::StreamPosition() const {
  if (FMemory) return FMemoryPosition;
  return FFile->Position() - static_cast<std::int64_t>(FAheadEnd - FAheadPos);
}

bool TBiffRecordReader::FillAhead(std::int64_t count) {
  // Back to the next unread byte, so that a request read straight from the file starts there.
  const std::int64_t position = StreamPosition();
  if (FAheadPos != FAheadEnd) FFile->SetPosition(position);
  FAheadPos = FAheadEnd = 0;
  if (FDirect || count <= 0 || count >= FAheadSize) return false;
  const std::int64_t piece = std::min(FAheadSize, FFile->Size() - position);
  // A request beyond the stream's end fails in the file's own words.
  if (piece < count) return false;
  FAhead.resize(static_cast<std::size_t>(FAheadSize));
  try {
    FFile->Read(FAhead.data(), piece);
  } catch (...) {
    FFile->SetPosition(position);
    FDirect = true;
    return false;
  }
  FAheadEnd = static_cast<std::size_t>(piece);
  return true;
}

void TBiffRecordReader::ReadBytes(std::uint8_t* into, std::int64_t count) {
  if (!FMemory) {
    if (count <= 0) {
      // Nothing to read, or a request the file refuses in its own words.
      if (count < 0) {
        FillAhead(count);
        FFile->Read(into, count);
      }
      return;
    }
    if (static_cast<std::int64_t>(FAheadEnd - FAheadPos) < count && !FillAhead(count)) {
      FFile->Read(into, count);
      return;
    }
    std::copy_n(FAhead.data() + FAheadPos, count, into);
    FAheadPos += static_cast<std::size_t>(count);
    return;
  }
  const auto left = static_cast<std::int64_t>(FMemory->size()) - FMemoryPosition;
  if (count > left) RaiseXlsAdapterError(13, {count - left});
  std::copy_n(FMemory->begin() + FMemoryPosition, count, into);
  FMemoryPosition += count;
}

void TBiffRecordReader::ReadRecordHeader() {
  std::array<std::uint8_t, 4> header{};
  ReadBytes(header.data(), 4);
  FHeaderId = header[0] | (header[1] << 8);
  FHeaderSize = GetRecordDataSize(std::span<const std::uint8_t, 4>(header));
}

void TBiffRecordReader::ReadPayload(int id, int size, TBytes& into) {
  const std::int64_t position = StreamPosition();
  into.resize(static_cast<std::size_t>(size));
  ReadBytes(into.data(), size);
  if (FDecryptor && id != kBofId && id != kInterfaceHdrId && id != kFilePassId && size > 0) {
    if (id == kBoundSheetId && size >= 4) {
      // The sheet's stream position stays readable.
      std::array<std::uint8_t, 4> kept{into[0], into[1], into[2], into[3]};
      FDecryptor->Decrypt(into.data(), size, position);
      std::copy(kept.begin(), kept.end(), into.begin());
    } else {
      FDecryptor->Decrypt(into.data(), size, position);
    }
  }
}

void TBiffRecordReader::ReadRecord() {
  FId = FHeaderId;
  FChain.reset();
  auto next = [this] {
    if (AtEnd()) {
      FHeaderId = kEofId;
      FHeaderSize = 0;
    } else {
      ReadRecordHeader();
    }
  };
  if (!FMemory && !FDecryptor && FHeaderSize >= 0 &&
      FAheadEnd - FAheadPos >= static_cast<std::size_t>(FHeaderSize) + 4) {
    // Nearly every record lies in the read-ahead with the next header after it: both are
    // taken from there at once. The stream holds those four bytes, so it has not ended.
    const std::uint8_t* p = FAhead.data() + FAheadPos;
    FPayload.assign(p, p + FHeaderSize);
    p += FHeaderSize;
    FAheadPos += static_cast<std::size_t>(FHeaderSize) + 4;
    FHeaderId = p[0] | (p[1] << 8);
    FHeaderSize = GetRecordDataSize(std::span<const std::uint8_t, 4>(p, 4));
  } else {
    ReadPayload(FHeaderId, FHeaderSize, FPayload);
    next();
  }
  TContinueRecord* last = nullptr;
  while (IsContinueRecordId(FHeaderId)) {
    TBytes data;
    ReadPayload(FHeaderId, FHeaderSize, data);
    auto link = std::make_unique<TContinueRecord>(FHeaderId, std::move(data));
    TContinueRecord* raw = link.get();
    if (last)
      last->AddContinue(std::move(link));
    else
      FChain = std::move(link);
    last = raw;
    next();
  }
}

std::unique_ptr<TxBaseRecord> TBiffRecordReader::TakeRecord() {
  auto record = std::make_unique<TxBaseRecord>(FId, FChain, std::move(FPayload));
  FPayload = TBytes();
  return record;
}

void TBiffRecordReader::StartDecryption(const TBytes& filePass, const QString& password) {
  auto decryptor = CreateBiffDecryptor(filePass, false);
  if (!decryptor->CheckPassword(password)) RaiseXlsAdapterError(52);
  FDecryptor = std::move(decryptor);
}

std::uint16_t UInt16OrZero(const TBytes& payload, int offset) {
  if (offset < 0 || static_cast<std::size_t>(offset) + 2 > payload.size()) return 0;
  return static_cast<std::uint16_t>(payload[static_cast<std::size_t>(offset)] |
                                    (payload[static_cast<std::size_t>(offset) + 1] << 8));
}

}  // namespace xls
