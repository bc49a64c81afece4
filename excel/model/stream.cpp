/*
 * Moves bytes to and from a memory block or a file behind one seekable interface. Read and Write
 * may move fewer bytes than asked; the two file overrides turn a device error into a count of
 * zero, and the free functions ReadStreamFully and WriteStreamFully loop over partial moves and
 * raise an exception once nothing moves. In the memory stream, Write and SetSize get their room
 * from Reserve, which changes the block and capacity_ but leaves size_ and position_ to its
 * callers.
 */
#include "excel/model/stream.h"

#include "excel/model/rtlexceptions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace xls {

// Measures by seeking to the end and back, so the position moves during the call and is restored
// before the return.
std::int64_t TStream::Size() {
  const std::int64_t position = Seek(0, TSeekOrigin::soCurrent);
  const std::int64_t size = Seek(0, TSeekOrigin::soEnd);
  Seek(position, TSeekOrigin::soBeginning);
  return size;
}

namespace {

// Streams from this size on live in a mapping of their own (see TMemoryStream::Reserve).
constexpr std::int64_t kMappedFrom = std::int64_t{8} << 20;
constexpr std::int64_t kPageSize = 4096;

}  // namespace

TMemoryStream::~TMemoryStream() { Clear(); }

// Makes room without changing size_. The block may move, so pointers taken from Memory() earlier
// must be fetched again. When it throws, the old block and its capacity are still in place.
void TMemoryStream::Reserve(std::int64_t needed) {
  if (needed <= capacity_) return;
  // Grow by doubling at least, so a stream written in small pieces is moved a few times only.
  std::int64_t capacity = std::max(needed, 2 * capacity_);
#ifdef __linux__
  // The doubled capacity decides, not the bytes needed: a full block of 5 MiB that needs one byte
  // more asks for 10 MiB and so becomes a mapping.
  if (capacity >= kMappedFrom) {
    if (capacity > std::numeric_limits<std::int64_t>::max() - kPageSize) throw std::bad_alloc();
    // Rounds up to whole pages, 8388609 to 8392704 for example; capacity_ is later the length
    // given to mremap and munmap.
    capacity = (capacity + kPageSize - 1) & ~(kPageSize - 1);
    // No advice for large pages: advice over part of the mapping splits it, and the kernel
    // then refuses to move it as one.
    const auto bytes = static_cast<std::size_t>(capacity);
    void* block = mapped_ ? mremap(data_, static_cast<std::size_t>(capacity_), bytes, MREMAP_MAYMOVE)
                          : mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    // First change from the C allocator to a mapping: only the bytes in use are copied, then the
    // old block is freed. An empty stream may have no block at all, which free accepts.
    if (!mapped_) {
      if (size_ > 0) std::memcpy(block, data_, static_cast<std::size_t>(size_));
      std::free(data_);
    }
    data_ = static_cast<std::uint8_t*>(block);
    capacity_ = capacity;
    mapped_ = true;
    return;
  }
#endif
  // With no block yet, realloc allocates a new one.
  auto* grown = static_cast<std::uint8_t*>(std::realloc(data_, static_cast<std::size_t>(capacity)));
  if (!grown) throw std::bad_alloc();
  data_ = grown;
  capacity_ = capacity;
}

// At or past the end this returns 0; with 10 bytes, position 8 and count 5 it returns 2.
std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
  if (count <= 0 || position_ >= size_) return 0;
  const std::int64_t n = std::min(count, size_ - position_);
  std::memcpy(buffer, data_ + position_, static_cast<std::size_t>(n));
  position_ += n;
  return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
  if (count <= 0 || position_ < 0) return 0;
  // Tested by subtraction because position_ + count itself would overflow.
  if (count > std::numeric_limits<std::int64_t>::max() - position_) return 0;
  const std::int64_t end = position_ + count;
  if (end > size_) {
    // Only a gap left by a seek past the end is cleared; the written bytes are copied anyway.
    const std::int64_t start = position_;
    // With 10 bytes and position 15, a write of 3 first zeros bytes 10 to 14, then ends with size
    // 18.
    if (start > size_) SetSize(start);
    Reserve(end);
    size_ = end;
  }
  std::memcpy(data_ + position_, buffer, static_cast<std::size_t>(count));
  position_ = end;
  return count;
}

// A position past the end is allowed and allocates nothing; a later Write fills the gap. Negative
// results become 0.
std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  switch (origin) {
    case TSeekOrigin::soBeginning:
      position_ = offset;
      break;
    case TSeekOrigin::soCurrent:
      position_ += offset;
      break;
    case TSeekOrigin::soEnd:
      position_ = size_ + offset;
      break;
  }
  if (position_ < 0) position_ = 0;
  return position_;
}

// Shrinking keeps the block and its old bytes, which is why growing has to clear them again. A
// position beyond the new size is pulled back to it.
void TMemoryStream::SetSize(std::int64_t newSize) {
  if (newSize < 0) newSize = 0;
  Reserve(newSize);
  // Bytes a larger size exposes read as zeros, as a stream's new bytes always have.
  if (newSize > size_) std::memset(data_ + size_, 0, static_cast<std::size_t>(newSize - size_));
  size_ = newSize;
  if (position_ > size_) position_ = size_;
}

// The block must go back the way it came, and munmap needs capacity_, so the fields are reset only
// afterwards. The stream can be written again from empty.
void TMemoryStream::Clear() {
#ifdef __linux__
  if (mapped_) munmap(data_, static_cast<std::size_t>(capacity_));
  else
#endif
    std::free(data_);
  data_ = nullptr;
  capacity_ = 0;
  mapped_ = false;
  size_ = 0;
  position_ = 0;
}

TFileStream::TFileStream(const QString& fileName, TMode mode) : fileName_(fileName), file_(fileName) {
  if (mode == fmOpenRead) {
    if (!file_.open(QIODevice::ReadOnly))
      throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file_.errorString()));
  } else if (mode == fmCreateNew) {
    // NewOnly refuses an existing file; exists() is asked only after the failure, to choose the
    // message.
    if (!file_.open(QIODevice::ReadWrite | QIODevice::NewOnly))
      throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(fileName, file_.exists() ? QStringLiteral("The file exists.") : file_.errorString()));
  } else {
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Truncate))
      throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file_.errorString()));
  }
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
  if (count <= 0) return 0;
  const qint64 n = file_.read(static_cast<char*>(buffer), count);
  return n < 0 ? 0 : n;
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
  if (count <= 0) return 0;
  const qint64 n = file_.write(static_cast<const char*>(buffer), count);
  return n < 0 ? 0 : n;
}

// Returns where the file really stands after the seek, not the target asked for.
std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  std::int64_t target = offset;
  if (origin == TSeekOrigin::soCurrent) target += file_.pos();
  if (origin == TSeekOrigin::soEnd) target += file_.size();
  if (target < 0) target = 0;
  file_.seek(target);
  return file_.pos();
}

void TFileStream::SetSize(std::int64_t newSize) {
  if (!file_.resize(std::max<std::int64_t>(newSize, 0)))
    throw EWriteError(QStringLiteral("Cannot resize file \"%1\". %2").arg(fileName_, file_.errorString()));
}

// A count of zero or less reads nothing and raises nothing.
void ReadStreamFully(TStream& stream, void* buffer, std::int64_t count) {
  auto* p = static_cast<std::uint8_t*>(buffer);
  while (count > 0) {
    const std::int64_t n = stream.Read(p, count);
    if (n < 1) throw EReadError(QStringLiteral("Stream read error"));
    p += n;
    count -= n;
  }
}

void WriteStreamFully(TStream& stream, const void* buffer, std::int64_t count) {
  const auto* p = static_cast<const std::uint8_t*>(buffer);
  while (count > 0) {
    const std::int64_t n = stream.Write(p, count);
    if (n < 1) throw EWriteError(QStringLiteral("Stream write Error"));
    p += n;
    count -= n;
  }
}

std::unique_ptr<TMemoryStream> MemoryStreamFromBytes(const TBytes& bytes) {
  auto stream = std::make_unique<TMemoryStream>();
  if (!bytes.empty()) {
    WriteStreamFully(*stream, bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Writing left the position at the end; an empty input skips both steps, as a new stream
    // already stands at 0.
    stream->SetPosition(0);
  }
  return stream;
}

TBytes BytesOfMemoryStream(const TMemoryStream& stream) {
  return TBytes(stream.Memory(), stream.Memory() + stream.Length());
}

}  // namespace xls
