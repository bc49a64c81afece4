#pragma once
// Reads the records of a BIFF8 workbook stream one at a time: a 4-byte header (id, payload
// length), the payload, and the continuation records that follow it, which are attached to it
// in the same pass. After every read the header of the next record is waiting. Once a
// FILEPASS record has been accepted, payloads are decrypted as they are read.

#include "excel/model/bytes.h"
#include "excel/readers/biffcrypt.h"
#include "excel/readers/biffrecord.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace xls {

class TOle2File;

inline constexpr int kBofId = 0x0809;
inline constexpr int kEofId = 0x000A;
inline constexpr int kFilePassId = 0x002F;
inline constexpr int kInterfaceHdrId = 0x00E1;
inline constexpr int kBoundSheetId = 0x0085;

// The BIFF8 substream types of a BOF record.
inline constexpr int kBofGlobals = 0x0005;
inline constexpr int kBofWorksheet = 0x0010;
inline constexpr int kBofChart = 0x0020;
inline constexpr int kBofMacroSheet = 0x0040;

class TBiffRecordReader {
 public:
  // The file is read ahead in pieces of aheadSize bytes (tests pass small ones).
  static constexpr std::int64_t kAheadSize = 64 * 1024;
  explicit TBiffRecordReader(TOle2File& file, std::int64_t aheadSize = kAheadSize);
  // Reads a record stream held in memory (one rewritten from an older BIFF version); the
  // bytes must outlive the reader.
  explicit TBiffRecordReader(const TBytes& stream);
  // Leaves the file at the end of the last record read, as if it had been read unbuffered.
  ~TBiffRecordReader();
  TBiffRecordReader(const TBiffRecordReader&) = delete;
  TBiffRecordReader& operator=(const TBiffRecordReader&) = delete;

  void ReadRecordHeader();
  int HeaderId() const { return FHeaderId; }
  // True when fewer than 4 bytes remain.
  bool AtEnd();

  // Reads the record under the header and its continuations; the header then holds the next
  // record (a synthetic EOF at the end of the stream).
  void ReadRecord();
  int Id() const { return FId; }
  const TBytes& Payload() const { return FPayload; }
  const TContinueRecord* Chain() const { return FChain.get(); }
  // The record just read as an object of its own; the reader keeps nothing of it.
  std::unique_ptr<TxBaseRecord> TakeRecord();

  // Accepts a FILEPASS payload: decryption starts with the next record when the password
  // (empty: the default one) opens the file, else adapter error 52.
  void StartDecryption(const TBytes& filePass, const QString& password);

 private:
  void ReadPayload(int id, int size, TBytes& into);
  void ReadBytes(std::uint8_t* into, std::int64_t count);
  std::int64_t StreamPosition() const;

  // Refills the read-ahead from the position of the next unread byte; false when the request
  // is to be read straight from the file instead.
  bool FillAhead(std::int64_t count);

  TOle2File* FFile = nullptr;
  // A workbook stream is read ahead in large pieces: hundreds of thousands of records of a few
  // bytes each would otherwise each walk the compound file's sector chain. The file stands at
  // the end of the read-ahead; the bytes from FAheadPos on are not yet read.
  std::int64_t FAheadSize = kAheadSize;
  std::vector<std::uint8_t> FAhead;
  std::size_t FAheadPos = 0;
  std::size_t FAheadEnd = 0;
  // Set once a piece could not be read ahead (a damaged chain beyond the next record): from
  // then on every request goes to the file itself, so that it fails where and as it did.
  bool FDirect = false;
  const TBytes* FMemory = nullptr;
  std::int64_t FMemoryPosition = 0;
  int FHeaderId = 0;
  int FHeaderSize = 0;
  int FId = 0;
  TBytes FPayload;
  std::unique_ptr<TContinueRecord> FChain;
  std::unique_ptr<TBiffDecryptor> FDecryptor;
};

// The 16-bit value at offset of a payload, 0 when the payload is too short for it: the
// fixed fields of the records that the format lets writers shorten.
std::uint16_t UInt16OrZero(const TBytes& payload, int offset);

}  // namespace xls
