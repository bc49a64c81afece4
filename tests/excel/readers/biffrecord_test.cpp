#include "excel/readers/biffrecord.h"
#include "excel/model/biffstrings.h"
#include "excel/model/rowrecords.h"
#include "excel/model/rtlexceptions.h"
#include "excel/readers/excelstring.h"

#include "tests/excel/readers/readertestutil.h"

#include <gtest/gtest.h>

namespace xls {
namespace {

using testing::ErrorOf;

TBytes Hex(const char* text) {
  TBytes out;
  const QByteArray bytes = QByteArray::fromHex(QByteArray(text).replace(' ', ""));
  out.assign(bytes.begin(), bytes.end());
  return out;
}

// A record whose payload is the first piece, with each further piece as a CONTINUE link.
std::unique_ptr<TxBaseRecord> Chain(std::initializer_list<const char*> pieces) {
  auto it = pieces.begin();
  auto record = std::make_unique<TxBaseRecord>(0x00FC, Hex(*it++));
  TxBaseRecord* last = record.get();
  for (; it != pieces.end(); ++it) {
    auto link = std::make_unique<TContinueRecord>(0x003C, Hex(*it));
    TxBaseRecord* raw = link.get();
    last->AddContinue(std::move(link));
    last = raw;
  }
  return record;
}

TEST(BiffStringField, ReadsFlatPayloads) {
  struct Case {
    const char* name;
    const char* payload;
    bool wideCount;
    QString text;
    std::int64_t size;
  } cases[] = {
      {"UTF-16 with 2-byte count", "03 00 01 41 00 42 00 43 00", true, QStringLiteral("ABC"), 9},
      {"compressed with 1-byte count", "02 00 E9 41", false, QStringLiteral("\u00e9A"), 4},
      {"runs and phonetic counted, not read", "01 00 0C 02 00 0A 00 00 00 5A", true, QStringLiteral("Z"),
       2 + 1 + 2 + 4 + 1 + 8 + 10},
      {"8-bit characters past the payload are cut off", "05 00 00 41 42", true, QStringLiteral("AB"), 8},
      {"count only: empty text", "04 00", true, QString(), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TBiff8StringField field = ReadBiff8UnicodeString(c.wideCount, Hex(c.payload), 0);
    EXPECT_EQ(field.Text, c.text);
    EXPECT_EQ(field.Size, c.size);
  }
  EXPECT_THROW(ReadBiff8UnicodeString(true, Hex("03 00 01 41 00 42"), 0), ERangeError);
}

TEST(BiffStringContinue, CharactersChangeWidthAtEachContinuation) {
  // 10 characters: 4 compressed in the record, 6 as UTF-16 in the CONTINUE.
  auto record = Chain({"0A 00 00 41 42 43 44", "01 45 00 46 00 47 00 48 00 49 00 AC 20"});
  const TxBaseRecord* at = record.get();
  int offset = 0;
  TExcelString s(2);
  s.LoadFromRecord(at, offset, true);
  EXPECT_EQ(s.Text(), QStringLiteral("ABCDEFGHI\u20ac"));
  EXPECT_EQ(s.Flags() & 1, 1);
  EXPECT_EQ(at, record->Continue());
  EXPECT_EQ(offset, 13);
}

TEST(BiffStringContinue, HeaderEndingAtARecordEndGoesOnWithoutAnOptionByte) {
  // Count and option byte fill the record; the characters begin the CONTINUE after a fresh
  // option byte.
  auto record = Chain({"03 00 00", "00 78 79 7A"});
  const TxBaseRecord* at = record.get();
  int offset = 0;
  TExcelString s(2);
  s.LoadFromRecord(at, offset, false);
  EXPECT_EQ(s.Text(), QStringLiteral("xyz"));
  // The count itself split across the boundary.
  auto split = Chain({"02", "00 00 61 62"});
  at = split.get();
  offset = 0;
  s.LoadFromRecord(at, offset, false);
  EXPECT_EQ(s.Text(), QStringLiteral("ab"));
}

TEST(BiffStringContinue, RunsAndPhoneticBlocksAreKeptOnlyWhenAsked) {
  // Text "hi", 1 run, a 3-byte phonetic block, then a trailing byte 0x77.
  const char* payload = "02 00 0C 01 00 03 00 00 00 68 69 00 00 05 00 AA BB CC 77";
  auto record = Chain({payload});
  const TxBaseRecord* at = record.get();
  int offset = 0;
  TExcelString kept(2);
  kept.LoadFromRecord(at, offset, true);
  EXPECT_EQ(kept.Text(), QStringLiteral("hi"));
  EXPECT_EQ(kept.RunBytes(), Hex("00 00 05 00"));
  EXPECT_EQ(kept.PhoneticBytes(), Hex("AA BB CC"));
  EXPECT_EQ(offset, 18);
  at = record.get();
  offset = 0;
  TExcelString plain(2);
  plain.LoadFromRecord(at, offset, false);
  EXPECT_EQ(plain.Text(), QStringLiteral("hi"));
  EXPECT_TRUE(plain.RunBytes().empty());
  EXPECT_TRUE(plain.PhoneticBytes().empty());
  EXPECT_EQ(offset, 11);

  // A phonetic block that goes on in a CONTINUE record (no option byte of its own there).
  auto split = Chain({"02 00 04 03 00 00 00 68 69 AA", "BB CC"});
  at = split.get();
  offset = 0;
  TExcelString across(2);
  across.LoadFromRecord(at, offset, true);
  EXPECT_EQ(across.PhoneticBytes(), Hex("AA BB CC"));
  EXPECT_EQ(offset, 2);
}

TEST(BiffStringContinue, APhoneticSizeBeyondTheRecordIsAReadErrorNotAnAllocation) {
  auto record = Chain({"01 00 04 FF FF FF 7F 41"});
  const TxBaseRecord* at = record.get();
  int offset = 0;
  TExcelString s(2);
  EXPECT_EQ(ErrorOf([&] { s.LoadFromRecord(at, offset, true); }), QStringLiteral("Error reading record"));
}

TEST(BiffStringContinue, EmptyLabelWithoutOptionByte) {
  TxBaseRecord label(0x0204, Hex("01 00 02 00 0F 00 00 00"));
  const TxBaseRecord* at = &label;
  int offset = 6;
  TExcelString s(2);
  s.LoadFromRecord(at, offset, false);
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(offset, 8);
}

TEST(BiffStringContinue, StringsLongerThanTheirChainFail) {
  for (const auto& pieces :
       {std::vector<const char*>{"05 00 00 41 42"}, {"05 00 00 41 42", ""}, {"05 00 01 41 00 42"}}) {
    auto record = std::make_unique<TxBaseRecord>(0x00FC, Hex(pieces[0]));
    if (pieces.size() > 1) record->AddContinue(std::make_unique<TContinueRecord>(0x003C, Hex(pieces[1])));
    const TxBaseRecord* at = record.get();
    int offset = 0;
    TExcelString s(2);
    EXPECT_EQ(ErrorOf([&] { s.LoadFromRecord(at, offset, false); }), QStringLiteral("Error reading record"));
  }
}

TEST(BiffRecord, PayloadReadsAndChainsAreChecked) {
  TxBaseRecord record(0x0203, Hex("01 02 03"));
  EXPECT_EQ(record.ReadUInt16(1), 0x0302);
  EXPECT_THROW(record.ReadUInt16(2), ERangeError);
  record.AddContinue(std::make_unique<TContinueRecord>(0x003C, TBytes{}));
  EXPECT_EQ(ErrorOf([&] { record.AddContinue(std::make_unique<TContinueRecord>(0x003C, TBytes{})); }),
            QStringLiteral("Engine: Internal Error."));

  auto chain = Chain({"01 02", "03", "04 05"});
  const TxBaseRecord* at = chain.get();
  int offset = 1;
  std::uint8_t out[4] = {};
  ReadBytesAcrossContinue(at, offset, out, 4);
  EXPECT_EQ(TBytes(out, out + 4), Hex("02 03 04 05"));
  EXPECT_EQ(ErrorOf([&] { ReadBytesAcrossContinue(at, offset, out, 1); }),
            QStringLiteral("Error reading record"));
}

TEST(BiffRecord, AVeryLongChainIsFreedWithoutRecursion) {
  auto record = std::make_unique<TxBaseRecord>(0x00FC, TBytes{});
  TxBaseRecord* last = record.get();
  for (int i = 0; i < 1000000; ++i) {
    auto link = std::make_unique<TContinueRecord>(0x003C, TBytes{});
    TxBaseRecord* raw = link.get();
    last->AddContinue(std::move(link));
    last = raw;
  }
  record.reset();
  SUCCEED();
}

TEST(BiffRecordWriting, RawRecordsWriteBackWithTheirChain) {
  const auto record = Chain({"01 02 03", "04", ""});
  TBytes out;
  record->WriteBiff(out);
  EXPECT_EQ(out, Hex("FC 00 03 00 01 02 03 3C 00 01 00 04 3C 00 00 00"));
  EXPECT_EQ(record->SizeWithHeaders(), 16);
  EXPECT_EQ(record->SizeWithoutHeaders(), 4);
  // A copy owns its own payload and chain, and writes the same bytes.
  std::unique_ptr<TBaseRecord> copy(record->CloneFor(nullptr));
  TBytes copied;
  copy->WriteBiff(copied);
  EXPECT_EQ(copied, out);
  EXPECT_EQ(copy->RecordId(), 0x00FC);
  EXPECT_NE(static_cast<TxBaseRecord*>(copy.get())->Continue(), record->Continue());
  // A record class with no BIFF form refuses to be written.
  EXPECT_EQ(ErrorOf([] {
              TBytes none;
              TEOFRecord().WriteBiff(none);
            }),
            QStringLiteral("Engine: Internal Error."));
}

TEST(BiffRecordReading, ArraysFillAcrossContinuations) {
  const auto record = Chain({"01 02", "03 04 05"});
  const TxBaseRecord* at = record.get();
  int offset = 1;
  TBytes bytes(3);
  ReadArrayAcrossContinue(at, offset, bytes);
  EXPECT_EQ(bytes, Hex("02 03 04"));
  EXPECT_EQ(at, record->Continue());
  EXPECT_EQ(offset, 2);
  ReadBytesAcrossContinueChecked(at, offset, nullptr, 0);
  EXPECT_EQ(ErrorOf([&] { ReadBytesAcrossContinueChecked(at, offset, nullptr, 1); }),
            QStringLiteral("Engine: Internal Error."));
  TBytes tooMany(2);
  EXPECT_EQ(ErrorOf([&] { ReadArrayAcrossContinue(at, offset, tooMany); }),
            QStringLiteral("Error reading record"));
}

TEST(BiffRecordWriting, PayloadHelpersCheckTheirRange) {
  TBytes data(6, 0);
  WriteUInt16At(data, 0, 0xBEEF);
  WriteUInt32At(data, 2, 0x01020304);
  EXPECT_EQ(data, Hex("EF BE 04 03 02 01"));
  EXPECT_EQ(ReadInt32At(Hex("FF FF FF FF"), 0), -1);
  ZeroBytes(data, 1, 2);
  EXPECT_EQ(data, Hex("EF 00 00 03 02 01"));
  EXPECT_THROW(WriteUInt16At(data, 5, 1), ERangeError);
  EXPECT_THROW(WriteUInt32At(data, 3, 1), ERangeError);
  EXPECT_THROW(ReadInt32At(data, 3), ERangeError);
  EXPECT_THROW(ZeroBytes(data, 4, 3), ERangeError);
  TxBaseRecord record(0x0208, TBytes(4, 0));
  record.WriteUInt16(2, 0x1234);
  EXPECT_EQ(record.ReadUInt16(2), 0x1234);
  EXPECT_THROW(record.WriteUInt32(1, 0), ERangeError);

  struct Case {
    const char* a;
    const char* b;
    int order;
  } orders[] = {
      {"01", "01 00", -1}, {"02 00", "01", 1}, {"01 FF", "01 FF", 0}, {"01 7F", "01 80", -1}, {"", "", 0}};
  for (const Case& c : orders) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(CompareByteArrays(Hex(c.a), Hex(c.b)), c.order);
    const TBytes a = Hex(c.a), b = Hex(c.b);
    EXPECT_EQ(SameMemory(a.data(), static_cast<std::int64_t>(a.size()), b.data(),
                         static_cast<std::int64_t>(b.size())),
              c.order == 0);
  }
  EXPECT_TRUE(BytesMatchAt(Hex("00 01 02 03"), 1, Hex("01 02")));
  EXPECT_FALSE(BytesMatchAt(Hex("00 01 02 03"), 3, Hex("03 04")));
  EXPECT_FALSE(BytesMatchAt(Hex("00 01"), 0, TBytes()));
  EXPECT_EQ(PackBooleanFlags({true, false, true, true}), 0x0Du);
  EXPECT_EQ(BitIf(true, 6) | BitIf(false, 7), 0x40u);
  EXPECT_EQ(AddClamped(8000, 500, MaxRowHeight, 0), MaxRowHeight);
  EXPECT_EQ(AddClamped(-5, 2, 10, 0), 0);
  EXPECT_EQ(AddClamped(3, 4, 10, 0), 7);
  EXPECT_THROW(AddClamped(INT64_MAX, 1, INT64_MAX, 0), EIntOverflow);
  EXPECT_EQ(MaxRowXF, 65535);
}

TEST(BiffRecordWriting, StringsWriteTheLayoutTheyAreReadFrom) {
  struct Case {
    const char* name;
    int lengthKind;
    QString text;
    bool forceWide;
    const char* bytes;
  } cases[] = {
      {"compressed, 2-byte count", 2, QStringLiteral("abc"), false, "03 00 00 61 62 63"},
      {"1-byte count", 1, QStringLiteral("\u00e9"), false, "01 00 E9"},
      {"a character above U+00FF widens the string", 2, QStringLiteral("A\u0416"), false,
       "02 00 01 41 00 16 04"},
      {"forced UTF-16", 1, QStringLiteral("A"), true, "01 01 41 00"},
      {"empty", 2, QString(), false, "00 00 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TExcelString text;
    text.InitFromText(nullptr, c.lengthKind, c.text, c.forceWide, {});
    TBytes out = Hex("FF");
    text.CopyToBytes(out, 1);
    TBytes expected = Hex("FF");
    const TBytes body = Hex(c.bytes);
    expected.insert(expected.end(), body.begin(), body.end());
    EXPECT_EQ(out, expected);
    EXPECT_EQ(text.TotalSize(), static_cast<std::int64_t>(Hex(c.bytes).size()));
    // Read back from a record, it is the same string.
    const TxBaseRecord record(0x0204, Hex(c.bytes));
    const TxBaseRecord* at = &record;
    int offset = 0;
    TExcelString back(c.lengthKind);
    back.LoadFromRecord(at, offset, true);
    EXPECT_TRUE(back.Equals(text));
  }
  TBytes without;
  TExcelString plain;
  plain.InitFromText(nullptr, 2, QStringLiteral("xy"), false, {});
  plain.WriteBytes(without, 0, false);
  EXPECT_EQ(without, Hex("00 78 79"));
  // Adapter error 15: too long for a 1-byte count.
  EXPECT_EQ(ErrorOf([] {
              TExcelString longText;
              longText.InitFromText(nullptr, 1, QString(256, QChar('x')), false, {});
            }),
            QStringLiteral("Invalid String. Probably too long."));
}

}  // namespace
}  // namespace xls
