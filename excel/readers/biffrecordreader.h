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
  explicit TBiffRecordReader(TOle2File& file);
  // Reads a record stream held in memory (one rewritten from an older BIFF version); the
  // bytes must outlive the reader.
  explicit TBiffRecordReader(const TBytes& stream);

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

  TOle2File* FFile = nullptr;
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
