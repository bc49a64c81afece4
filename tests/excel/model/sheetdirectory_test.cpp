// The sheet directory's ids and renames, and the owning record list with its hooks.

#include "excel/model/baserecordlist.h"
#include "excel/model/boundsheets.h"
#include "excel/model/rowrecords.h"
#include "excel/readers/workbookloader.h"

#include "tests/excel/readers/readertestutil.h"

#include <gtest/gtest.h>

namespace xls {
namespace {

using testing::ErrorOf;

// Ids are 16-bit with the low byte first, so the bytes 3, 0, 1, 0 read as ids 3 and 1. A zero id
// discards even the ids read before it.
TEST(SheetDirectory, TabIdsAreTrustedUntilAZeroId) {
  struct Case {
    const char* name;
    TBytes payload;
    std::vector<std::uint32_t> ids;
    std::uint32_t highest;
  } cases[] = {
      {"ids in sheet order", {3, 0, 1, 0, 2, 0}, {3, 1, 2}, 3},
      {"a zero id empties the list", {1, 0, 2, 0, 0, 0, 3, 0}, {}, 0},
      {"an odd last byte is no id", {5, 0, 7}, {5}, 5},
      {"empty", {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBoundSheetList sheets;
    // This id is there beforehand to show that loading replaces the list: even an empty payload
    // must leave no ids and a highest id of 0.
    sheets.AddSheetId(9);
    sheets.LoadTabIds(c.payload);
    EXPECT_EQ(sheets.SheetIds(), c.ids);
    EXPECT_EQ(sheets.HighestSheetId(), c.highest);
  }
}

TEST(SheetDirectory, RenameKeepsTheIndexAndRefusesATakenName) {
  TSheetNameList names;
  names.Add(QStringLiteral("Data"), 0);
  names.Add(QStringLiteral("Notes"), 1);
  names.Rename(QStringLiteral("Data"), QStringLiteral("Ledger"));
  EXPECT_EQ(names.IndexOf(QStringLiteral("Ledger")), 0);
  EXPECT_EQ(names.IndexOfOrNegative(QStringLiteral("Data")), -1);
  // Case alone may change.
  names.Rename(QStringLiteral("Ledger"), QStringLiteral("LEDGER"));
  EXPECT_EQ(names.IndexOf(QStringLiteral("ledger")), 0);
  // Names clash regardless of case, so "notes" collides with "Notes"; the message quotes the name
  // as requested.
  EXPECT_EQ(ErrorOf([&] { names.Rename(QStringLiteral("LEDGER"), QStringLiteral("notes")); }),
            QStringLiteral("Sheet name already exists: \"notes\""));
  EXPECT_EQ(ErrorOf([&] { names.Rename(QStringLiteral("Missing"), QStringLiteral("Other")); }),
            QStringLiteral("Assertion failure"));
  // Renaming a name to itself is accepted even when the list doesn't hold it, and adds nothing.
  names.Rename(QStringLiteral("Missing"), QStringLiteral("Missing"));
  EXPECT_EQ(names.Count(), 2);
}

// Characters not allowed in a sheet name are replaced, here the slash by an underscore and the
// colon by a dot, and the result is what the name list holds.
TEST(SheetDirectory, ANewSheetNameIsMadeLegalAndKeptUnique) {
  TBoundSheetList sheets;
  sheets.Add(TBoundSheetRecord::CreateFromValues(0, QStringLiteral("Data"), 0));
  sheets.Add(TBoundSheetRecord::CreateFromValues(0, QStringLiteral("Notes"), 0));
  sheets.SetSheetName(0, QStringLiteral("a/b:c"));
  EXPECT_EQ(sheets.GetSheetName(0), QStringLiteral("a_b.c"));
  EXPECT_EQ(sheets.Names().IndexOf(QStringLiteral("A_B.C")), 0);
  EXPECT_EQ(ErrorOf([&] { sheets.SetSheetName(0, QStringLiteral("NOTES")); }),
            QStringLiteral("Sheet name already exists: \"NOTES\""));
  // A refused name must leave the sheet with its former one.
  EXPECT_EQ(sheets.GetSheetName(0), QStringLiteral("a_b.c"));
  sheets.SetSheetVisibility(1, sv_VeryHidden);
  EXPECT_EQ(sheets.GetSheetVisibility(1), sv_VeryHidden);
}

// A list that notes its hooks.
class TNotingList : public TBaseRecordList<TBOFRecord> {
 public:
  // One entry per hook call in call order, such as "add 16@0" for substream type 16 at index 0.
  std::vector<std::string> Calls;

 protected:
  void OnAdd(TBOFRecord* record, std::int32_t index) override {
    Calls.push_back("add " + std::to_string(record ? record->GetSubstreamType() : -1) + "@" +
                    std::to_string(index));
  }
  // The record is null when the slot was emptied by Detach; the log then shows -1 as its type.
  void OnDelete(TBOFRecord* record, std::int32_t index) override {
    Calls.push_back("delete " + std::to_string(record ? record->GetSubstreamType() : -1) + "@" +
                    std::to_string(index));
  }
};

// Arguments 0, 1 and 3 give records of substream types 16, 32 and 64. After the insert the order
// is 64, 16, 32, and sorting makes it 16, 32, 64.
TEST(RecordList, OwnsItsRecordsAndCallsItsHooks) {
  TNotingList list;
  list.Add(CreateSheetBofRecord(0));
  list.Add(CreateSheetBofRecord(1));
  list.Insert(0, CreateSheetBofRecord(3));
  EXPECT_FALSE(list.Sorted());
  list.Sort(
      [](const TBOFRecord& a, const TBOFRecord& b) { return a.GetSubstreamType() < b.GetSubstreamType(); });
  EXPECT_TRUE(list.Sorted());
  EXPECT_EQ(list.GetItem(0)->GetSubstreamType(), 0x10);
  EXPECT_EQ(list.GetItem(2)->GetSubstreamType(), 0x40);
  list.Replace(1, CreateSheetBofRecord(0));
  // Detaching hands the record to the caller but keeps its slot as null, so the count doesn't
  // shrink.
  const auto detached = list.Detach(2);
  EXPECT_EQ(list.GetItem(2), nullptr);
  list.Delete(0);
  TNotingList copy;
  copy.CopyFrom(&list);
  // The list now holds a 16 and the null slot, and the copy counts both. Its records are new
  // objects, not shared pointers.
  EXPECT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.GetItem(0)->GetSubstreamType(), 0x10);
  EXPECT_NE(copy.GetItem(0), list.GetItem(0));
  EXPECT_EQ(ErrorOf([&] { copy.CopyFrom(&copy); }), QStringLiteral("Engine: Internal Error"));
  EXPECT_EQ(ErrorOf([&] { copy.GetItem(2); }), QStringLiteral("Index out of bounds"));
  list.Clear();
  // Replace logs a delete and then an add at the same index, while Sort and Detach log nothing.
  // The last two entries come from Clear, which runs from the end to the front.
  EXPECT_EQ(list.Calls, (std::vector<std::string>{"add 16@0", "add 32@1", "add 64@0", "delete 32@1",
                                                  "add 16@1", "delete 16@0", "delete -1@1", "delete 16@0"}));
  // The detached record belongs to the test, so it outlives the clearing of its list.
  EXPECT_EQ(detached->GetSubstreamType(), 0x40);
}

// Extensions apply only when both the XF count and the checksum match those announced. The count,
// 21, is read from byte 14 and the checksum from byte 16, low byte first, so 0x78, 0x56 gives
// 0x5678.
TEST(WorkbookLoader, XFExtensionsApplyToTheXFsAnnounced) {
  TWorkbookLoader loader;
  // Before an announcement is read nothing applies, not even zeros that would equal empty fields.
  EXPECT_FALSE(loader.XFExtApply(0, 0));
  TBytes xfcrc(20, 0);
  xfcrc[14] = 21;
  xfcrc[16] = 0x78;
  xfcrc[17] = 0x56;
  loader.ReadXFCRC(xfcrc);
  EXPECT_TRUE(loader.XFExtApply(21, 0x5678));
  EXPECT_FALSE(loader.XFExtApply(22, 0x5678));
  // One byte short of the 20 used above, this payload is ignored and the earlier count stays.
  loader.ReadXFCRC(TBytes(19, 0));
  EXPECT_EQ(loader.XFCount, 21);
}

}  // namespace
}  // namespace xls
