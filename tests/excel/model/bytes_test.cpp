/*
 * Checks how the model's byte-array helpers and streams behave at their edges: a range that does
 * not fit raises ERangeError, and a transfer cut short raises a read or write error. Refused
 * copies are followed by a look at the target, so a partial write would show. The full-transfer
 * tests run against TPieceStream, which moves a few bytes per call and so makes the helpers loop.
 * Each test builds its own arrays and streams, so none depends on another having run.
 */
#include "excel/model/bytes.h"
#include "excel/model/resources.h"
#include "excel/model/rtlexceptions.h"
#include "excel/model/stream.h"

#include <gtest/gtest.h>

#include <vector>

#include <QDir>
#include <QFile>

#include "tests/support/test_support.h"

namespace xls {
namespace {

// The whole range is checked before a byte moves. With six source bytes, offset 4 and count 4
// would need bytes 4 to 7, so the call raises and the target stays all zeros instead of receiving
// the two bytes that exist. A count of 0 touches nothing and passes even with offsets of 100.
TEST(ByteArrays, CopyRangeChecksBothArraysBeforeCopying) {
  struct Case {
    const char* name;
    std::int64_t sourceOffset, targetOffset, count;
    bool raises;
    TBytes expected;
  };
  const TBytes source = {1, 2, 3, 4, 5, 6};
  const Case cases[] = {
      {"count 0 with offsets past both arrays", 100, 100, 0, false, {0, 0, 0, 0}},
      {"whole target", 2, 0, 4, false, {3, 4, 5, 6}},
      {"into the middle", 0, 1, 2, false, {0, 1, 2, 0}},
      {"four bytes from length - 2", 4, 0, 4, true, {0, 0, 0, 0}},
      {"target too short", 0, 2, 3, true, {0, 0, 0, 0}},
      {"negative offset", -1, 0, 1, true, {0, 0, 0, 0}},
      {"negative count", 0, 0, -1, true, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    TBytes target(4, 0);
    if (c.raises) {
      EXPECT_THROW(CopyByteArrayRange(source, c.sourceOffset, target, c.targetOffset, c.count), ERangeError)
          << c.name;
    } else {
      CopyByteArrayRange(source, c.sourceOffset, target, c.targetOffset, c.count);
    }
    // Compared after raising calls as well, which is what catches a copy that starts before its
    // checks are done.
    EXPECT_EQ(target, c.expected) << c.name;
  }
}

// The count has to fit both sides: {1, 2} is too short to give three bytes, and a three-byte
// target cannot take four. Zero bytes from an empty array is a valid request.
TEST(ByteArrays, MoveBytesToArrayRefusesEmptyAndShortArrays) {
  TBytes target(3, 0);
  MoveBytesToArray({7, 8, 9, 10}, target, 3);
  EXPECT_EQ(target, (TBytes{7, 8, 9}));
  MoveBytesToArray({}, target, 0);
  EXPECT_THROW(MoveBytesToArray({}, target, 1), ERangeError);
  EXPECT_THROW(MoveBytesToArray({1, 2}, target, 3), ERangeError);
  EXPECT_THROW(MoveBytesToArray({1, 2, 3, 4}, target, 4), ERangeError);
  EXPECT_EQ(target, (TBytes{7, 8, 9}));
}

// The number passed to ByteArrayFromBuffer is the index of the last byte, so 0 yields one byte and
// 1 yields two. ByteArrayFromBufferCount takes a real count and refuses 0. Mixing the two up is
// off by one.
TEST(ByteArrays, FromBufferForms) {
  const std::uint8_t buffer[] = {0xAA, 0xBB};
  EXPECT_EQ(ByteArrayFromBuffer(buffer, 0), (TBytes{0xAA}));
  EXPECT_EQ(ByteArrayFromBuffer(buffer, 1), (TBytes{0xAA, 0xBB}));
  EXPECT_THROW(ByteArrayFromBuffer(buffer, -1), ERangeError);
  EXPECT_EQ(ByteArrayFromBufferCount(buffer, 2), (TBytes{0xAA, 0xBB}));
  EXPECT_THROW(ByteArrayFromBufferCount(buffer, 0), ERangeError);
  // The checked form answers a null buffer with last index -1 by an empty array, where the plain
  // form raises for -1.
  EXPECT_TRUE(ByteArrayFromBufferChecked(nullptr, -1).empty());
  EXPECT_EQ(ByteArrayFromBufferChecked(buffer, 0), (TBytes{0xAA}));
  TBytes target(3, 0);
  // The arguments run source index, target, target index, count: buffer[1], which is 0xBB, lands
  // in target[2]. Two bytes from index 2 would need a fourth slot, hence the exception below.
  CopyBufferToByteArray(buffer, 1, target, 2, 1);
  EXPECT_EQ(target, (TBytes{0, 0, 0xBB}));
  EXPECT_THROW(CopyBufferToByteArray(buffer, 0, target, 2, 2), ERangeError);
}

TEST(ByteArrays, SameByteArrays) {
  EXPECT_TRUE(SameByteArrays({}, {}));
  EXPECT_TRUE(SameByteArrays({1, 2}, {1, 2}));
  EXPECT_FALSE(SameByteArrays({1, 2}, {1, 2, 3}));
  EXPECT_FALSE(SameByteArrays({1, 2}, {1, 3}));
}

// The array has 14 bytes, so the last valid offset is 12 for two bytes, 10 for four and 6 for
// eight; the throwing calls each start one past that, at 13, 11 and 7. Nothing is aligned: offset
// 1 reads 12 FF FF FF as 0xFFFFFF12, which is -238.
TEST(ByteArrays, LittleEndianReadsAreCheckedAtTheEnd) {
  const TBytes data = {0x34, 0x12, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
  EXPECT_EQ(UInt16AtOffset(data, 0), 0x1234);
  EXPECT_EQ(UInt16AtOffset(data, 12), 0x3FF0);
  EXPECT_EQ(Int32AtOffset(data, 2), 0x7FFFFFFF);
  EXPECT_EQ(Int32AtOffset(data, 1), static_cast<std::int32_t>(0xFFFFFF12));
  EXPECT_EQ(DoubleAtOffset(data, 6), 1.0);
  EXPECT_THROW(UInt16AtOffset(data, 13), ERangeError);
  EXPECT_THROW(Int32AtOffset(data, 11), ERangeError);
  EXPECT_THROW(DoubleAtOffset(data, 7), ERangeError);
  EXPECT_THROW(UInt16AtOffset(data, -1), ERangeError);
  EXPECT_THROW(UInt16AtOffset({}, 0), ERangeError);
  EXPECT_EQ(Int16ToBytes(-2), (TBytes{0xFE, 0xFF}));
}

// Delivers its bytes at most `piece` at a time, as a pipe or a socket might.
class TPieceStream : public TMemoryStream {
 public:
  explicit TPieceStream(std::int64_t piece) : piece_(piece) {}
  std::int64_t Read(void* buffer, std::int64_t count) override {
    return TMemoryStream::Read(buffer, std::min(count, piece_));
  }
  std::int64_t Write(const void* buffer, std::int64_t count) override {
    // Returning 0 is how this stream says it is full. The check also keeps limit_ - Position()
    // above zero in the line below.
    if (Position() >= limit_) return 0;
    return TMemoryStream::Write(buffer, std::min({count, piece_, limit_ - Position()}));
  }
  std::int64_t limit_ = 1 << 20;

 private:
  std::int64_t piece_;
};

TEST(Streams, ReadFullyGathersPiecesAndReportsShortStreams) {
  TPieceStream stream(1);
  const TBytes data = {1, 2, 3, 4, 5, 6, 7};
  // The qualified call bypasses the override, which would store one byte of the seven.
  stream.TMemoryStream::Write(data.data(), 7);
  stream.SetPosition(0);
  TBytes buffer(7, 0);
  ReadStreamFully(stream, buffer.data(), 7);
  EXPECT_EQ(buffer, data);

  // Four bytes remain from position 3, so four reads succeed and the fifth returns 0, which has to
  // end the loop with an error.
  stream.SetPosition(3);
  TBytes shortBuffer(7, 0);
  try {
    ReadStreamFully(stream, shortBuffer.data(), 7);
    FAIL() << "a stream 3 bytes short must raise";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Stream read error"));
  }
  // What arrived before the error stays in the caller's buffer, and the stream stays at its end;
  // nothing is rolled back.
  EXPECT_EQ(shortBuffer, (TBytes{4, 5, 6, 7, 0, 0, 0}));
  EXPECT_EQ(stream.Position(), 7);
}

TEST(Streams, WriteFullyReportsAFullTarget) {
  TPieceStream stream(2);
  // Pieces of 2 against a limit of 5 are accepted as 2, 2 and 1 bytes; the next write returns 0
  // and raises, with five bytes already stored.
  stream.limit_ = 5;
  const TBytes data = {1, 2, 3, 4, 5, 6};
  try {
    WriteStreamFully(stream, data.data(), 6);
    FAIL() << "a full target must raise";
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Stream write Error"));
  }
  EXPECT_EQ(BytesOfMemoryStream(stream), (TBytes{1, 2, 3, 4, 5}));
}

TEST(Streams, MemoryStreamsFromAndToBytes) {
  auto empty = MemoryStreamFromBytes({});
  EXPECT_EQ(empty->Size(), 0);
  EXPECT_EQ(empty->Position(), 0);
  auto stream = MemoryStreamFromBytes({9, 8, 7});
  EXPECT_EQ(stream->Position(), 0);
  // The position is moved to the end first, to show that BytesOfMemoryStream returns the whole
  // content wherever the stream stands and leaves the position there: the read below still finds
  // nothing.
  stream->Seek(0, TSeekOrigin::soEnd);
  EXPECT_EQ(BytesOfMemoryStream(*stream), (TBytes{9, 8, 7}));
  std::uint8_t b = 0;
  EXPECT_EQ(stream->Read(&b, 1), 0);
}

// A stream that grows from small to tens of megabytes moves its block to a mapping of its own
// on the way: every byte written, a gap a seek leaves and a size set beyond the end read back
// as they should, small and large, before and after the stream is cleared and used again.
TEST(Streams, MemoryStreamsKeepTheirBytesAsTheyGrowLarge) {
  TMemoryStream stream;
  for (int round = 0; round < 2; ++round) {
    std::vector<std::uint8_t> piece(65521);
    std::int64_t written = 0;
    // Stops at the first multiple of 65521 that reaches 20 MiB, which is 321 pieces or 21032241
    // bytes.
    for (int i = 0; written < (std::int64_t{20} << 20); ++i) {
      // Each byte depends on its position in the stream and on the round, so misplaced pieces and
      // bytes left over from the first round both show. Position 1 holds 7 in round 0 and 8 in
      // round 1.
      for (std::size_t k = 0; k < piece.size(); ++k) piece[k] = static_cast<std::uint8_t>((written + k) * 7 + round);
      ASSERT_EQ(stream.Write(piece.data(), static_cast<std::int64_t>(piece.size())),
                static_cast<std::int64_t>(piece.size()));
      written += static_cast<std::int64_t>(piece.size());
    }
    ASSERT_EQ(stream.Size(), written);
    for (std::int64_t at = 0; at < written; ++at)
      ASSERT_EQ(stream.Memory()[at], static_cast<std::uint8_t>(at * 7 + round)) << at;
    // A gap past the end and a larger size both read as zeros.
    stream.Seek(written + 3 * (std::int64_t{1} << 20), TSeekOrigin::soBeginning);
    ASSERT_EQ(stream.Write("z", 1), 1);
    stream.SetSize(stream.Size() + 17 * (std::int64_t{1} << 20));
    for (std::int64_t at = written; at < stream.Size(); ++at)
      if (stream.Memory()[at] != (at == written + 3 * (std::int64_t{1} << 20) ? 'z' : 0)) FAIL() << at;
    stream.Seek(1, TSeekOrigin::soBeginning);
    std::uint8_t b = 0;
    EXPECT_EQ(stream.Read(&b, 1), 1);
    EXPECT_EQ(b, static_cast<std::uint8_t>(7 + round));
    stream.Clear();
    EXPECT_EQ(stream.Size(), 0);
  }
}

TEST(Streams, FileStreamOpensReadOnlyAndNamesAMissingFile) {
  const QString folder = MakeTempFolder();
  const QString path = folder + QStringLiteral("/data.bin");
  {
    // The inner scope closes the writer before the file is opened for reading.
    TFileStream out(path, TFileStream::fmCreate);
    WriteStreamFully(out, "abc", 3);
  }
  TFileStream in(path, TFileStream::fmOpenRead);
  EXPECT_EQ(in.Size(), 3);
  char text[3];
  ReadStreamFully(in, text, 3);
  EXPECT_EQ(std::string(text, 3), "abc");
  // A write to a read-only stream reports 0 bytes and does not raise.
  EXPECT_EQ(in.Write("x", 1), 0);
  EXPECT_THROW(TFileStream(folder + QStringLiteral("/missing.xls"), TFileStream::fmOpenRead), EFOpenError);
  EXPECT_TRUE(TryDeleteFile(path));
  EXPECT_FALSE(TryDeleteFile(path));
}

TEST(Resources, MissingResourceRaises) {
  EXPECT_THROW(OpenEmbeddedResource(QStringLiteral("NoSuch.zip")), EResNotFound);
}

}  // namespace
}  // namespace xls
