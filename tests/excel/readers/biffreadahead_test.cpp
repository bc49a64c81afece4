// The record reader reads a workbook stream ahead in large pieces. Over every workbook of the
// tests, whole and damaged, it must give the records, the errors and the final position that
// reading each header and payload straight from the compound file gives.
#include "excel/readers/biffrecord.h"
#include "excel/readers/biffrecordreader.h"
#include "excel/readers/ole2file.h"

#include "excel/model/engineerrors.h"
#include "tests/excel/readers/readertestutil.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <span>

namespace xls {
namespace {

using testing::TextStream;

// What one pass over a stream gave: the records (id, payload, continuations, each with its
// own id), the message that ended it ("" at the stream's end) and where the file stood.
struct TPass {
  std::vector<std::pair<int, TBytes>> Records;
  QString Error;
  std::int64_t Position = -1;
};

// Header by header and payload by payload from the file, each read on its own.
TPass ReadStraight(TOle2File& file) {
  TPass pass;
  try {
    auto header = [&](int& id, int& size) {
      std::array<std::uint8_t, 4> h{};
      file.Read(h.data(), 4);
      id = h[0] | (h[1] << 8);
      size = GetRecordDataSize(std::span<const std::uint8_t, 4>(h));
    };
    int id = 0, size = 0;
    header(id, size);
    while (true) {
      TBytes payload(static_cast<std::size_t>(size));
      file.Read(payload.data(), size);
      pass.Records.emplace_back(id, std::move(payload));
      if (file.Eof(3)) break;
      header(id, size);
    }
  } catch (const Exception& e) {
    pass.Error = e.Message();
  }
  pass.Position = file.Position();
  return pass;
}

// The same through the record reader, continuations taken apart again.
TPass ReadAhead(TOle2File& file, std::int64_t piece) {
  TPass pass;
  {
    TBiffRecordReader reader(file, piece);
    try {
      reader.ReadRecordHeader();
      std::int64_t used = 0;
      auto take = [&](int id, const TBytes& data) {
        pass.Records.emplace_back(id, data);
        used += 4 + static_cast<std::int64_t>(data.size());
      };
      // After each record the reader holds the next header, or a made-up end once fewer than
      // 4 bytes are left.
      do {
        reader.ReadRecord();
        take(reader.Id(), reader.Payload());
        for (const TxBaseRecord* link = reader.Chain(); link; link = link->Continue())
          take(link->RecordId(), link->Data());
      } while (file.Size() - used >= 4);
    } catch (const Exception& e) {
      pass.Error = e.Message();
    }
  }
  pass.Position = file.Position();
  return pass;
}

std::vector<QString> Workbooks() {
  std::vector<QString> names;
  QDirIterator it(TestDataPath(QString()), {QStringLiteral("*.xls")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) names.push_back(it.next());
  std::sort(names.begin(), names.end());
  return names;
}

QByteArray ReadFileBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Compares both passes over one container's workbook stream; false when it has none.
bool CompareOn(const QByteArray& container, std::int64_t piece, int& compared, int* failed = nullptr) {
  auto straightStream = TextStream(container);
  auto aheadStream = TextStream(container);
  try {
    TOle2File straight(straightStream.get(), true);
    TOle2File ahead(aheadStream.get(), true);
    bool found = false;
    for (const QString& name : {QStringLiteral("Workbook"), QStringLiteral("Book")}) {
      if (!straight.TrySelectStream(name, true)) continue;
      ahead.SelectStream(name);
      found = true;
      break;
    }
    if (!found || straight.Size() < 4) return false;
    const TPass a = ReadStraight(straight);
    const TPass b = ReadAhead(ahead, piece);
    EXPECT_EQ(a.Error, b.Error);
    EXPECT_EQ(a.Position, b.Position);
    // Each pass makes the same reads in the same order. A record whose continuation or next
    // header fails is not handed out by the reader, so after an error its records are the
    // first ones of the straight pass.
    if (a.Error.isEmpty())
      EXPECT_EQ(a.Records.size(), b.Records.size());
    else
      EXPECT_LE(b.Records.size(), a.Records.size());
    for (std::size_t i = 0; i < std::min(a.Records.size(), b.Records.size()); ++i) {
      EXPECT_EQ(a.Records[i].first, b.Records[i].first) << "record " << i;
      EXPECT_TRUE(a.Records[i].second == b.Records[i].second) << "record " << i;
    }
    ++compared;
    if (failed && !a.Error.isEmpty()) ++*failed;
    return true;
  } catch (const Exception&) {
    return false;  // no compound file to compare on
  }
}

TEST(BiffReadAhead, GivesWhatReadingStraightFromTheFileGives) {
  int compared = 0;
  for (const QString& path : Workbooks()) {
    SCOPED_TRACE(path.toStdString());
    const QByteArray bytes = ReadFileBytes(path);
    for (std::int64_t piece : {std::int64_t{1}, std::int64_t{5}, std::int64_t{100}, std::int64_t{4096},
                               TBiffRecordReader::kAheadSize}) {
      SCOPED_TRACE(piece);
      CompareOn(bytes, piece, compared);
    }
  }
  EXPECT_GT(compared, 300);
}

TEST(BiffReadAhead, DamagedContainersFailWhereAndAsBefore) {
  // Cut short at many lengths and with bytes overwritten: sector chains that end early, loop or
  // point outside the file, met ahead of the records that need them or by them.
  std::mt19937 random(47);
  int compared = 0, failed = 0;
  for (const QString& path : Workbooks()) {
    SCOPED_TRACE(path.toStdString());
    const QByteArray bytes = ReadFileBytes(path);
    if (bytes.size() < 1024) continue;
    for (int variant = 0; variant < 24; ++variant) {
      QByteArray damaged = bytes;
      if (variant % 2 == 0) {
        damaged.truncate(512 + static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size() - 512)));
      } else {
        for (int k = 0; k < 1 + variant / 4; ++k)
          damaged[static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size()))] =
              static_cast<char>(random() & 0xFF);
      }
      SCOPED_TRACE(variant);
      CompareOn(damaged, 1 + static_cast<std::int64_t>(random() % 9000), compared, &failed);
      CompareOn(damaged, TBiffRecordReader::kAheadSize, compared, &failed);
    }
  }
  EXPECT_GT(compared, 500);
  EXPECT_GT(failed, 100);
}

}  // namespace
}  // namespace xls
