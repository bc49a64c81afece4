#pragma once
// The reading side of the update archive: a single-disk ZIP archive with stored and
// deflated entries. The end record is searched for in the archive's last 65557 bytes, the
// central directory is read and every entry's local header checked; an entry opens as a
// read stream over its window of the archive (inflated by the workbook reader's raw-deflate
// stream when deflated). Every size and offset is checked against the archive before it is
// used. Failures raise xls::Exception with a message that says what was wrong.
//
// Names in the archive are lookup keys only: nothing here makes a path of them.

#include "app/update/xlshash.h"
#include "excel/model/rtlexceptions.h"
#include "excel/model/stream.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

enum class TCompressionMethod : std::uint16_t {
  cmStored = 0,
  cmShrunk,
  cmReduced1,
  cmReduced2,
  cmReduced3,
  cmReduced4,
  cmImploded,
  cmTokenizingReserved,
  cmDeflated,  // 8
  cmDeflated64,
  cmDCLImploding,
  cmPKWAREReserved,
};

enum class TArchiveMode { ArchiveModeNone, ArchiveModeOpen, ArchiveModeCreate };

class TEndOfCentralDirectoryRecord {
 public:
  static constexpr int FMinSize = 22;
  static constexpr int FMaxSize = 22 + 65535;  // the record and the longest comment

  // Finds the last record signature among the stream's last FMaxSize bytes and reads the
  // record; false when there is none.
  bool Locate(xls::TStream& stream);

  std::uint32_t OffsetOfStartCD() const { return FOffsetOfStartCD; }
  std::uint32_t SizeOfCD() const { return FSizeOfCD; }
  std::uint16_t TotalEntries() const { return FTotalEntries; }
  int Size() const { return FMinSize + FCommentLen; }
  std::int64_t OffsetEOCD() const { return FOffsetEOCD; }

 private:
  std::uint16_t FDiskNumber = 0;
  std::uint16_t FStartDisk = 0;
  std::uint16_t FThisDiskEntries = 0;
  std::uint16_t FTotalEntries = 0;
  std::uint32_t FSizeOfCD = 0;
  std::uint32_t FOffsetOfStartCD = 0;
  std::uint16_t FCommentLen = 0;
  std::int64_t FOffsetEOCD = -1;
};

class TCentralDirectoryFile {
 public:
  static constexpr int FMinSize = 46;
  static constexpr std::uint32_t FfaDirectory = 16;
  static constexpr std::uint32_t FfaArchive = 32;

  // Reads the header at the stream's position, which must lie before limit; false when the
  // signature is wrong or the header runs past limit.
  bool Read(xls::TStream& stream, std::int64_t limit);

  TCompressionMethod CompressionMethod() const { return static_cast<TCompressionMethod>(FCompressionMethod); }
  std::uint16_t RawCompressionMethod() const { return FCompressionMethod; }
  std::uint32_t LocalFileHeaderOffset() const { return FRelativeOffsetOfLocalHeader; }
  const QString& FileName() const { return FFileName; }
  bool IsFolder() const { return (FExternalFileAttributes & FfaDirectory) != 0; }
  // An archive made on Unix keeps the file's mode in the high half of the attributes; a
  // symbolic link's data is the path it points to.
  bool IsSymLink() const {
    constexpr std::uint16_t kMadeOnUnix = 3;
    constexpr std::uint32_t kFileTypeMask = 0170000;
    constexpr std::uint32_t kSymLinkType = 0120000;
    return (FVersionMadeBy >> 8) == kMadeOnUnix && ((FExternalFileAttributes >> 16) & kFileTypeMask) == kSymLinkType;
  }
  std::uint32_t Size() const { return FCompressedSize; }
  std::uint32_t UnCompressedSize() const { return FUnCompressedSize; }
  std::uint32_t Crc32() const { return FCrc32; }

 private:
  std::uint16_t FVersionMadeBy = 0;
  std::uint16_t FVersionNeededToExtract = 0;
  std::uint16_t FGeneralPurposeBitFlags = 0;
  std::uint16_t FCompressionMethod = 0;
  std::uint32_t FLastmodFileTimeDate = 0;
  std::uint32_t FCrc32 = 0;
  std::uint32_t FCompressedSize = 0;
  std::uint32_t FUnCompressedSize = 0;
  std::uint16_t FFileNameLength = 0;
  std::uint16_t FExtraFieldLength = 0;
  std::uint16_t FFileCommentLength = 0;
  std::uint16_t FDiscNumberStart = 0;
  std::uint16_t FInternalFileAttributes = 0;
  std::uint32_t FExternalFileAttributes = 0;
  std::uint32_t FRelativeOffsetOfLocalHeader = 0;
  QString FFileName;
};

class TLocalFile {
 public:
  static constexpr int FMinSize = 30;
  // The flag that says the sizes and the CRC follow the data instead of standing here.
  static constexpr std::uint16_t kDataDescriptorFlag = 8;

  // Reads the header at offset; false when the signature is wrong or it runs past limit.
  bool Read(xls::TStream& stream, std::int64_t offset, std::int64_t limit);

  std::int64_t DataOffset() const { return FOffset; }
  std::uint32_t CompressedSize() const { return FCompressedSize; }
  bool HasDataDescriptor() const { return (FGeneralPurposeBitFlags & kDataDescriptorFlag) != 0; }
  const QString& FileName() const { return FFileName; }

 private:
  std::uint16_t FVersionNeededToExtract = 0;
  std::uint16_t FGeneralPurposeBitFlags = 0;
  std::uint16_t FCompressionMethod = 0;
  std::uint32_t FLastModFileTimeDate = 0;
  std::uint32_t FCrc32 = 0;
  std::uint32_t FCompressedSize = 0;
  std::uint32_t FUncompressedSize = 0;
  std::uint16_t FFilenameLength = 0;
  std::uint16_t FExtrafieldLength = 0;
  QString FFileName;
  std::int64_t FOffset = 0;
};

class TZipEntry {
 public:
  TCentralDirectoryFile FCdFile;
  TLocalFile FLFile;

  // The stored name normalised by ZipEntryName.
  QString ZipFileName() const;
  const QString& FileName() const { return FCdFile.FileName(); }
  bool IsFolder() const { return FCdFile.IsFolder(); }
  TCompressionMethod CompressionMethod() const { return FCdFile.CompressionMethod(); }
  // The bytes of the entry's data in the archive: the local header's count, or the central
  // directory's when the local header defers its sizes to a data descriptor.
  std::int64_t DataSize() const;
  // The entry's data as a read stream over input (not owned, must outlive the stream).
  std::unique_ptr<xls::TStream> GetStream(xls::TStream* input) const;
};

// "\" becomes "/"; a drive part ending in ":/" after the first character is dropped, then one
// leading "/".
QString ZipEntryName(const QString& name);

class TZipEntries {
 public:
  int Count() const { return FIndexItem.Count(); }
  TZipEntry* Entry(int index) const { return FIndexItem.At(static_cast<std::uint32_t>(index)); }
  // Adds the next entry in directory order; a later one with the same key wins the lookup.
  void Add(std::unique_ptr<TZipEntry> entry);
  // Looked up by the normalised name, letter case A-Z ignored; nullptr when absent.
  TZipEntry* Find(const QString& name) const;
  bool Exists(const QString& name) const { return Find(name) != nullptr; }
  // The central directory's uncompressed size, 0 when there is no such entry.
  std::uint32_t GetUncompressedSize(const QString& name) const;
  // nullptr when there is no such entry.
  std::unique_ptr<xls::TStream> OpenFile(const QString& name, xls::TStream* stream) const;

  static QString Key(const QString& name);

 private:
  THashInteger FNameIndex;
  TObjectArray<TZipEntry> FIndexItem;
};

// The window of a base stream (not owned) that an entry's data occupies.
class TZipSubStream : public xls::TStream {
 public:
  TZipSubStream(xls::TStream* base, std::int64_t offset, std::int64_t size);
  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, xls::TSeekOrigin origin) override;
  std::int64_t Size() override { return FSize; }
  void SetSize(std::int64_t newSize) override;

 private:
  xls::TStream* FBaseStream;
  std::int64_t FOffset;
  std::int64_t FPosition = 0;
  std::int64_t FSize;
};

class TZipArchive {
 public:
  TZipArchive() = default;
  ~TZipArchive();
  TZipArchive(const TZipArchive&) = delete;
  TZipArchive& operator=(const TZipArchive&) = delete;

  // Raises "Can't open zip archive: ..." for anything that is not a readable archive.
  void OpenArchive(const QString& fileName);
  // The stream is not owned and must outlive the archive.
  void OpenArchive(xls::TStream* stream);
  // nullptr when the name is not in the archive; raises for a folder or an unsupported method.
  std::unique_ptr<xls::TStream> OpenFile(const QString& name) const;
  const TZipEntries& ZipEntries() const { return FEntries; }

 private:
  void ReadDirectory();

  xls::TStream* FInputStream = nullptr;
  std::unique_ptr<xls::TStream> FOwnedStream;  // when the archive opened its file itself
  TEndOfCentralDirectoryRecord FEOCD;
  TZipEntries FEntries;
  TArchiveMode FMode = TArchiveMode::ArchiveModeNone;
};
