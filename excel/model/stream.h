#pragma once
// Seekable byte streams as the readers use them: Read and Write move at most count bytes and
// return how many moved; Seek returns the new position. A memory stream keeps its bytes in one
// block that can be read directly; a file stream opens a file read-only (other programs may
// keep writing it) or creates it.

#include "excel/model/bytes.h"

#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>

namespace xls {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
 public:
  virtual ~TStream() = default;
  virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
  virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
  virtual std::int64_t Size();
  virtual void SetSize(std::int64_t newSize) = 0;
  std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
};

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  ~TMemoryStream() override;
  TMemoryStream(const TMemoryStream&) = delete;
  TMemoryStream& operator=(const TMemoryStream&) = delete;
  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return size_; }
  void SetSize(std::int64_t newSize) override;
  void Clear();
  // Bytes in use, without going through the stream interface.
  std::int64_t Length() const { return size_; }
  // The stream's block; Size() bytes of it are in use.
  const std::uint8_t* Memory() const { return data_; }
  std::uint8_t* Memory() { return data_; }

 private:
  void Reserve(std::int64_t needed);
  // A block of capacity_ bytes, from the C allocator while small and a mapping of its own once
  // large: growing the mapping moves its pages instead of copying them, so the text of a big
  // sheet is never held twice while it grows, whatever allocator the program links. Bytes
  // beyond size_ are never cleared for nothing.
  std::uint8_t* data_ = nullptr;
  std::int64_t capacity_ = 0;
  bool mapped_ = false;
  std::int64_t size_ = 0;
  std::int64_t position_ = 0;
};

class TFileStream : public TStream {
 public:
  // fmCreateNew fails when the file exists, in the same step that creates it.
  enum TMode { fmOpenRead, fmCreate, fmCreateNew };
  // Raises EFOpenError (read) or EFCreateError (create) with the file name and the reason.
  TFileStream(const QString& fileName, TMode mode);
  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return file_.size(); }
  void SetSize(std::int64_t newSize) override;
  const QString& FileName() const { return fileName_; }

 private:
  QString fileName_;
  QFile file_;
};

// Reads until count bytes have arrived; a Read that brings nothing before that raises
// EReadError "Stream read error" (the bytes read so far stay in buffer).
void ReadStreamFully(TStream& stream, void* buffer, std::int64_t count);
// Writes until count bytes are taken; a Write that takes nothing raises EWriteError
// "Stream write Error".
void WriteStreamFully(TStream& stream, const void* buffer, std::int64_t count);
// A new stream holding a copy of bytes, at position 0.
std::unique_ptr<TMemoryStream> MemoryStreamFromBytes(const TBytes& bytes);
// The whole content, whatever the position.
TBytes BytesOfMemoryStream(const TMemoryStream& stream);

}  // namespace xls
