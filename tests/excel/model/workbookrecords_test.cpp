// Fonts, number formats, XFs and the XF map, named styles, column blocks and the sheet
// directory of the workbook model.

#include "excel/model/boundsheets.h"
#include "excel/model/engineerrors.h"
#include "excel/model/fontrecords.h"
#include "excel/model/formatrecords.h"
#include "excel/model/rowrecords.h"
#include "excel/model/sheet.h"
#include "excel/model/sst.h"
#include "excel/model/workbookglobals.h"
#include "excel/model/xfrecords.h"
#include "platform/formatsettings.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <memory>
#include <vector>

#include "tests/support/qstringprinter.h"

namespace xls {
namespace {

// Turns the outcome of an action into one number: an adapter error keeps its own, a core error
// gets 1000 added so the two kinds cannot be confused (core error 9 reads as 1009), and -1 means
// nothing was thrown. An exception of another type is not caught here and fails the calling test.
int AdapterErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EEngineXlsAdapterException& e) {
    return e.ErrorNumber;
  } catch (const EEngineCoreException& e) {
    return 1000 + e.ErrorNumber;
  }
  return -1;
}

// Only the name differs from the default font, so the name alone decides whether two of these
// fonts are equal.
TXlFont Font(const char* name) {
  TXlFont f = TXlFont::InitDefault();
  f.Name = QString::fromLatin1(name);
  return f;
}

TEST(FontRecordList, NumbersFontsTheBiffWay) {
  TFontRecordList fonts;
  std::vector<int> indexes;
  for (const char* n : {"A", "B", "C", "D", "E"}) indexes.push_back(fonts.AddFont(Font(n)));
  // Index 4 is never handed out: the fifth font gets 5. Code that stores an index must therefore
  // not take it for a position in the list.
  EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 5}));
  // An equal font is found again under its old index and the count stays at five. The count is of
  // stored fonts, not the highest index plus one.
  EXPECT_EQ(fonts.AddFont(Font("C")), 2);
  EXPECT_EQ(fonts.Count(), 5);
  // The skipped index 4 and the out-of-range 99 both fall back to the first font instead of
  // failing. An empty list still answers, with a default font.
  EXPECT_EQ(fonts.GetFont(4).Name, QStringLiteral("A"));
  EXPECT_EQ(fonts.GetFont(5).Name, QStringLiteral("E"));
  EXPECT_EQ(fonts.GetFont(99).Name, QStringLiteral("A"));
  EXPECT_EQ(TFontRecordList().GetFont(0).Name, QStringLiteral("Arial"));
}

TEST(FormatRecordList, CustomFormatsOverTheBuiltInOnes) {
  FormatSettingsScope scope;
  FormatSettings().ShortDateFormat = QStringLiteral("YYYY/MM/DD");
  TFormatRecordList formats;
  // Format 14 is not a fixed text: it follows the short date setting made above, in lower case.
  EXPECT_EQ(formats.GetFormatString(14), QStringLiteral("yyyy/mm/dd"));
  // An index without a text, such as 5 or 50 here, reads as an empty string and is no error.
  EXPECT_EQ(formats.GetFormatString(5), QString());
  EXPECT_EQ(formats.GetFormatString(50), QString());
  // A text equal to a built-in format gives the built-in index and adds nothing. Another text
  // takes the first custom index, 164.
  EXPECT_EQ(formats.FindOrAddFormat(QStringLiteral("0.00")), 2);
  EXPECT_EQ(formats.FindOrAddFormat(QStringLiteral("0.000")), 164);

  formats.Clear();
  formats.AddFormatRecord(TFormatRecord::Create(QStringLiteral("a"), {}, false, 170));
  formats.AddFormatRecord(TFormatRecord::Create(QStringLiteral("b"), {}, false, 164));
  // The slot count is the highest index plus one, 170 + 1, although only two records exist. The
  // records may arrive in any index order, and the lowest custom index is still found.
  EXPECT_EQ(formats.SlotCount(), 171);
  EXPECT_EQ(formats.LowestCustomIndex(), 164);
  EXPECT_EQ(formats.GetFormatString(165), QString());
  // A new text goes after the highest index and does not fill the gap: 165 to 169 are free, yet it
  // gets 171.
  EXPECT_EQ(formats.FindOrAddFormat(QStringLiteral("new")), 171);
  // A second record for an index replaces the first, whose text no longer finds it.
  formats.AddFormatRecord(TFormatRecord::Create(QStringLiteral("c"), {}, false, 164));
  EXPECT_EQ(formats.GetFormatString(164), QStringLiteral("c"));
  // Index 164 now belongs to "c", so "b" counts as new and takes 172, the number after "new".
  EXPECT_EQ(formats.FindOrAddFormat(QStringLiteral("b")), 172);
}

TEST(FormatRecordList, AFileSuppliedIndexCostsOneEntryNotOneSlotPerNumber) {
  TFormatRecordList formats;
  // This is the largest 32-bit signed index. Storage has to depend on the number of records, as an
  // array reaching up to this index would be enormous.
  formats.AddFormatRecord(TFormatRecord::Create(QStringLiteral("0.0"), {}, false, 2147483647));
  EXPECT_EQ(formats.Count(), 1);
  EXPECT_EQ(formats.GetFormatString(2147483647), QStringLiteral("0.0"));
  // The lookup takes a wider integer than 32 bits. Cut down to 32 bits this value would turn into
  // -1, so it must be compared at full width and reads as an absent format.
  EXPECT_EQ(formats.GetFormatString(4294967295LL), QString());
  // The next index would be one past the largest 32-bit value, so adding fails with error 82
  // instead of wrapping to a negative number.
  EXPECT_EQ(AdapterErrorOf([&] { formats.FindOrAddFormat(QStringLiteral("next")); }), 82);
}

TEST(FormatRecord, BadIndexesAndLongTextsAreEngineErrors) {
  EXPECT_EQ(AdapterErrorOf([] { TFormatRecord::Create(QStringLiteral("0"), {}, false, -1); }), 82);
  // One text of 256 characters is refused with error 81 when the third argument is false and
  // accepted when it is true, so the length limit depends on that argument.
  const QString longText(256, u'0');
  EXPECT_EQ(AdapterErrorOf([&] { TFormatRecord::Create(longText, {}, false, 164); }), 81);
  EXPECT_EQ(AdapterErrorOf([&] { TFormatRecord::Create(longText, {}, true, 164); }), -1);
}

// The map keeps one numbering over all XFs in file order, while each list numbers its own from 0.
// A record's IsStyle decides which list receives it, so it must be set before the record is handed
// over.
TEST(XFMap, SplitsTheFileSequenceIntoStyleAndCellLists) {
  TXFRecordList styles, cells;
  TBiff8XFMap map(styles, cells);
  for (int i = 0; i < 21; ++i) {
    auto xf = std::make_unique<TXFRecord>();
    xf->IsStyle = i < 15;
    xf->FormatIndex = i;
    map.AddXF(std::move(xf));
  }
  EXPECT_EQ(styles.Count(), 15);
  EXPECT_EQ(cells.Count(), 6);
  EXPECT_EQ(map.CellXFIndex(15), 0);
  // File index 17 comes after 15 style XFs, so it is cell XF 17 - 15 = 2. An index of the wrong
  // kind, a negative one and one past the end all give 0.
  EXPECT_EQ(map.CellXFIndex(17), 2);
  EXPECT_EQ(map.CellXFIndex(3), 0);
  EXPECT_EQ(map.CellXFIndex(-4), 0);
  EXPECT_EQ(map.CellXFIndex(21), 0);
  EXPECT_EQ(map.StyleXFIndex(3), 3);
  EXPECT_EQ(map.StyleXFIndex(16), 0);
  bool isStyle = false;
  // This lookup accepts either kind and reports which list the result belongs to: file index 16 is
  // the second cell XF, position 1.
  EXPECT_EQ(map.MapXF(16, isStyle), 1);
  EXPECT_FALSE(isStyle);
  EXPECT_EQ(map.TotalXFCount(), 21);
}

// A built BOF starts from the template; the generation and the build set the saving version
// and the history flags.
TEST(BofRecord, BuiltFromTheTemplate) {
  // Kind selects the generation. A Build of -1 leaves the template's build number in place, any
  // other value is written over it, low byte first: 0x1234 appears as 0x34, 0x12.
  struct Case {
    int Kind, Build;
    TBytes Payload;
    TExcelFileFormat Version;
  };
  // Builds 14419 and 14420 of the same kind stand on either side of a boundary: the first is read
  // back as v2013, the second as v2016. The last two rows differ only in the build bytes, so there
  // the build alone separates v2016 from v2019.
  const Case cases[] = {
      {4, -1, {0x00, 0x06, 0x05, 0x00, 0xAA, 0x1F, 0xCD, 0x07, 0xC9, 0x00, 0x01, 0x00, 0x06, 0x04, 0x00, 0x00}, v2007},
      {5, 0x1234, {0x00, 0x06, 0x05, 0x00, 0x34, 0x12, 0xCD, 0x07, 0xC9, 0x00, 0x01, 0x00, 0x06, 0x06, 0x00, 0x00},
       v2010},
      {6, 14419, {0x00, 0x06, 0x05, 0x00, 0x53, 0x38, 0xCD, 0x07, 0xC9, 0xC0, 0x01, 0x00, 0x06, 0x07, 0x00, 0x00},
       v2013},
      {6, 14420, {0x00, 0x06, 0x05, 0x00, 0x54, 0x38, 0xCD, 0x07, 0xC9, 0x00, 0x02, 0x00, 0x06, 0x08, 0x00, 0x00},
       v2016},
      {7, 16730, {0x00, 0x06, 0x05, 0x00, 0x5A, 0x41, 0xCD, 0x07, 0xC9, 0x00, 0x02, 0x00, 0x06, 0x08, 0x00, 0x00},
       v2019},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Build);
    const auto bof = CreateBiff8BofRecord(c.Kind, c.Build);
    EXPECT_EQ(bof->Payload, c.Payload);
    EXPECT_EQ(bof->GetExcelVersion(), c.Version);
  }
  // Kinds 0 and 2 share one substream type, so the kind cannot be recovered from the type.
  EXPECT_EQ(CreateSheetBofRecord(0)->GetSubstreamType(), 0x0010);
  EXPECT_EQ(CreateSheetBofRecord(1)->GetSubstreamType(), 0x0020);
  EXPECT_EQ(CreateSheetBofRecord(2)->GetSubstreamType(), 0x0010);
  EXPECT_EQ(CreateSheetBofRecord(3)->GetSubstreamType(), 0x0040);
  EXPECT_EQ(CreateSheetBofRecord(4)->GetSubstreamType(), 0x0005);
  // Only the substream type, 0x0010, is carried over from the shorter record. Its build and the
  // bytes after it are dropped, and the template supplies everything else.
  EXPECT_EQ(ConvertBiff5BofRecord({0x00, 0x05, 0x10, 0x00, 0xBB, 0x0D, 0xCA, 0x07})->Payload,
            (TBytes{0x00, 0x06, 0x10, 0x00, 0xAA, 0x1F, 0xCD, 0x07, 0xC9, 0x00, 0x01, 0x00, 0x06, 0x04, 0x00, 0x00}));
}

TEST(WorkbookGlobals, DefaultsGiveAWindowACellXFTheNormalStyleAndAFont) {
  TWorkbookGlobals globals(nullptr);
  globals.EnsureDefaults(true);
  ASSERT_EQ(globals.Window1.size(), 1u);
  EXPECT_EQ(globals.GetActiveSheet(), 0);
  ASSERT_EQ(globals.CellXFs.Count(), 1);
  // "Normal" has to stand at style XF 0, because 0 is also what a failed XF lookup falls back to.
  EXPECT_EQ(globals.Styles.StyleXFOfName(QStringLiteral("Normal")), 0);
  ASSERT_GE(globals.Fonts.Count(), 1);
  // The default cell format's font becomes font 0.
  EXPECT_EQ(globals.Fonts.GetFont(0).Name, QStringLiteral("Calibri"));
  // There is one cell XF, so 99 is out of range and yields a default format instead of an error.
  EXPECT_EQ(globals.GetCellFormat(99).Font.Name, QStringLiteral("Calibri"));
  ASSERT_TRUE(globals.Bof);
  EXPECT_EQ(globals.Bof->GetSubstreamType(), 5);
}

TEST(XFRecord, EqualFormatsShareTheirBorderAndFill) {
  // Borders and fills are stored once in the globals and shared by the records, so both records
  // must be built against the same globals to be comparable.
  TWorkbookGlobals globals(nullptr);
  TXlFormat format = TXlFormat::CreateDefault();
  auto a = TXFRecord::CreateFromFormat(format, false, false, globals);
  auto b = TXFRecord::CreateFromFormat(format, false, false, globals);
  EXPECT_TRUE(a->Equals(*b));
  EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
  // Two records were made, yet each list holds one entry: the second record found the first one's
  // border and fill.
  EXPECT_EQ(globals.Borders.Count(), 1);
  EXPECT_EQ(globals.Patterns.Count(), 1);
  format.Format = QStringLiteral("0.00");
  EXPECT_FALSE(a->Equals(*TXFRecord::CreateFromFormat(format, false, false, globals)));
}

TEST(SharedStrings, EqualStringsShareOneEntry) {
  TSST sst;
  // The announced count is far larger than the three strings that follow. It must not decide how
  // much is allocated, and the counts below come from the strings really added.
  sst.BeginLoading(2147483647);
  for (const char* s : {"a", "b", "a"}) sst.AddLoadedEntry(TSSTEntry::FromText(QString::fromLatin1(s)));
  // Count is the number of different strings, LoadedCount the number of positions in the loaded
  // sequence. Cells refer to positions, so a repeat still needs one.
  EXPECT_EQ(sst.Count(), 2);
  EXPECT_EQ(sst.LoadedCount(), 3);
  // Each UseEntry adds a reference. Positions 0 and 2 lead to the same "a", so two uses leave Refs
  // at 2.
  TSSTEntry* first = sst.UseEntry(0);
  EXPECT_EQ(sst.UseEntry(2), first);
  EXPECT_EQ(first->Refs, 2);
  // Position 3 is one past the end and gives adapter error 4. A negative position also throws, but
  // here only the general exception type is expected.
  EXPECT_EQ(AdapterErrorOf([&] { sst.UseEntry(3); }), 4);
  EXPECT_THROW(sst.UseEntry(-1), Exception);
  // By value: the same text shares the entry; with runs it is another string.
  EXPECT_EQ(sst.AddString(QStringLiteral("a")), first);
  EXPECT_NE(sst.AddString(QStringLiteral("a"), TBytes{0, 0, 1, 0}), first);
  sst.EndLoading();
  // Ending the load drops the positions but keeps the entries: "a", "b" and the "a" with runs.
  EXPECT_EQ(sst.LoadedCount(), 0);
  EXPECT_EQ(sst.Count(), 3);
}

TEST(SharedStrings, ManyStringsKeepTheirTextsAndTheirSharing) {
  // Texts of one-byte characters, of characters beyond eight bits, the empty text, texts that
  // differ in one unit or only in their length, and more strings than the table starts with.
  TSST sst;
  sst.BeginLoading(0);
  std::vector<QString> texts = {QString(), QStringLiteral("Caf\u00e9 \u00a3"), QStringLiteral("\u0416\u0435\u043d\u044f"),
                                QStringLiteral("Ab"), QStringLiteral("Ab "), QStringLiteral("\u20ac 5")};
  for (int i = 0; i < 5000; ++i) texts.push_back(QStringLiteral("PAYMENT %1").arg(i));
  // Texts longer than the blocks the entries stand in, between short ones, and repeated.
  texts.insert(texts.begin() + 2000, QString(300000, QChar(u'x')));
  // The three insertions go from low to high, so none moves an earlier one and the long texts stay
  // at indexes 2000, 3000 and 4000, which the checks below rely on.
  texts.insert(texts.begin() + 3000, QString(140000, QChar(u'\u0416')));
  texts.insert(texts.begin() + 4000, QString(300000, QChar(u'x')) + QChar(u'y'));
  // Texts about as long as the length an entry keeps in its own field, and longer ones, which
  // keep their length beside the entry.
  const qsizetype longest = (qsizetype{1} << 22) - 1;
  for (qsizetype length : {longest - 1, longest, longest + 1}) texts.push_back(QString(length, QChar(u'l')));
  texts.push_back(QString(longest, QChar(u'\u0416')));
  // Taken before the repeats are appended: 6 + 5000 + 3 + 4 = 5013 different texts. The last four
  // are the very long ones, from unique - 4 to unique - 1.
  const std::size_t unique = texts.size();
  // The repeat at position unique + k is a copy of text 7 * k, which is how the check below finds
  // its original.
  for (std::size_t i = 0; i < unique; i += 7) texts.push_back(texts[i]);
  // Eight more repeats close the list, all of very long texts. Their order matters, since the
  // checks after the loop address them from the end.
  for (std::size_t i : {std::size_t{2000}, std::size_t{3000}, std::size_t{4000}, unique - 3, unique - 2,
                        unique - 1, unique - 4, std::size_t{2000}})
    texts.push_back(texts[i]);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The two ways of loading alternate and must share entries with each other. As unique is odd,
    // each repeat of a seventh text goes in by the other way than its original.
    if (i % 2)
      sst.AddLoadedEntry(TSSTEntry::FromText(texts[i]));
    else
      sst.AddLoadedText(texts[i]);
  }
  EXPECT_EQ(sst.Count(), static_cast<std::int32_t>(unique));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    TSSTEntry* e = sst.UseEntry(static_cast<std::int64_t>(i));
    ASSERT_EQ(e->ReadValue(nullptr).AsString(), texts[i]) << i;
    // Bit 0 of the flags must be set exactly when a character lies above 0xFF. "Café £" stays at
    // one byte a character, while a single euro sign makes the whole text wide.
    ASSERT_EQ(e->OptionFlags() & 1, texts[i].contains(QRegularExpression(QStringLiteral("[^\\x00-\\xff]"))) ? 1 : 0)
        << i;
    // The last eight positions are left out because their originals do not follow the rule of
    // seven.
    if (i >= unique && i < texts.size() - 8) {
      ASSERT_EQ(e, sst.UseEntry(static_cast<std::int64_t>((i - unique) * 7))) << i;
    }
  }
  EXPECT_EQ(sst.UseEntry(static_cast<std::int64_t>(texts.size()) - 1), sst.UseEntry(2000));
  EXPECT_EQ(sst.UseEntry(static_cast<std::int64_t>(texts.size()) - 2),
            sst.UseEntry(static_cast<std::int64_t>(unique) - 4));
  EXPECT_EQ(sst.UseEntry(static_cast<std::int64_t>(texts.size()) - 3),
            sst.UseEntry(static_cast<std::int64_t>(unique) - 1));
  EXPECT_EQ(sst.UseEntry(static_cast<std::int64_t>(texts.size()) - 6), sst.UseEntry(4000));
  // A second table's strings move in: equal texts that cells still use stay apart, found
  // once; the other table is left empty and usable.
  TSST other;
  // Keeps a reference to an "Ab" in the receiving table, so that the equal text arriving from the
  // other table meets an entry in use.
  TSSTEntry* kept = other.AddString(QStringLiteral("Ab"));
  other.AddString(QStringLiteral("only there"));
  sst.EndLoading();
  other.TakeFrom(sst);
  EXPECT_EQ(sst.Count(), 0);
  // Only "only there" adds to the count. "Ab" is counted once, although the kept entry still
  // exists with its one reference.
  EXPECT_EQ(other.Count(), static_cast<std::int32_t>(unique) + 1);
  EXPECT_EQ(kept->Refs, 1);
  // A lookup now answers with the entry that moved in, so a pointer obtained before the move may
  // differ from what the same text finds afterwards.
  EXPECT_NE(other.AddString(QStringLiteral("Ab")), kept);
  EXPECT_EQ(sst.AddString(QStringLiteral("Ab"))->Refs, 1);
  // The moved entries are found by their texts and keep them; new ones join them.
  for (std::size_t i :
       {std::size_t{1}, std::size_t{2000}, std::size_t{3000}, std::size_t{4000}, unique - 3, unique - 1}) {
    TSSTEntry* moved = other.AddString(texts[i]);
    EXPECT_EQ(moved->Text(), texts[i]) << i;
    EXPECT_EQ(other.AddString(texts[i]), moved) << i;
  }
  EXPECT_EQ(other.Count(), static_cast<std::int32_t>(unique) + 1);
  TSSTEntry* fresh = other.AddString(QString(400000, QChar(u'z')));
  EXPECT_EQ(other.AddString(QString(400000, QChar(u'z'))), fresh);
  EXPECT_EQ(other.Count(), static_cast<std::int32_t>(unique) + 2);
}

TEST(SharedStrings, TextIndexSetAsideIsMadeAgainWhenNeeded) {
  // Short texts, texts beyond eight bits, repeats, a text longer than a block, and texts with
  // runs or phonetic data (which keep data of their own beside the entry).
  std::vector<QString> texts = {QStringLiteral("Rent"), QStringLiteral("\u0416\u0435\u043d\u044f"), QString(),
                                QString(300000, QChar(u'x'))};
  for (int i = 0; i < 3000; ++i) texts.push_back(QStringLiteral("PAYMENT %1").arg(i));
  texts.push_back(QStringLiteral("Rent"));
  texts.push_back(QString(300000, QChar(u'x')));
  const TBytes runs{0, 0, 1, 0};
  auto load = [&](TSST& sst) {
    sst.BeginLoading(0);
    for (const QString& text : texts) sst.AddLoadedText(text);
    // Three strings read "Rent" but are different entries: one plain, one with runs and one with
    // phonetic data. The index made again must tell them apart by more than their text.
    sst.AddLoadedString(QStringLiteral("Rent"), 8, runs);
    sst.AddLoadedString(QStringLiteral("Rent"), 4, {}, TBytes{1, 0, 2});
    sst.SetTextIndexAside();
  };
  // The two repeats share entries; the two texts with data of their own are strings apart.
  const auto unique = static_cast<std::int32_t>(texts.size());
  // What follows the set-aside: looked up by text, loaded on, moved into another table or
  // out of it, set aside twice, or only destroyed.
  enum class TNext { AddString, LoadMore, TakenInto, TakesFrom, AsideTwice, Destroyed };
  for (TNext next : {TNext::AddString, TNext::LoadMore, TNext::TakenInto, TNext::TakesFrom, TNext::AsideTwice,
                     TNext::Destroyed}) {
    SCOPED_TRACE(static_cast<int>(next));
    auto sst = std::make_unique<TSST>();
    load(*sst);
    ASSERT_EQ(sst->Count(), unique);
    std::vector<TSSTEntry*> loaded;
    // The entries are noted by position first, because ending the load or starting another
    // discards these positions.
    for (std::int64_t i = 0; i < sst->LoadedCount(); ++i) loaded.push_back(sst->UseEntry(i));
    TSST other;
    TSST* table = sst.get();
    switch (next) {
      case TNext::AddString:
        break;
      case TNext::LoadMore:
        // A new load numbers its positions from 0 again but still shares the old entries. "PAYMENT
        // 7" was loaded after four other texts, hence position 4 + 7 = 11.
        sst->BeginLoading(3);
        sst->AddLoadedText(QStringLiteral("PAYMENT 7"));
        EXPECT_EQ(sst->UseEntry(0), loaded[11]);
        break;
      case TNext::TakenInto:
        other.AddString(QStringLiteral("only there"));
        sst->EndLoading();
        other.TakeFrom(*sst);
        EXPECT_EQ(other.Count(), unique + 1);
        table = &other;
        break;
      case TNext::TakesFrom:
        other.AddString(QStringLiteral("only there"));
        // Here both tables have their index set aside when one takes the other's strings.
        other.SetTextIndexAside();
        sst->EndLoading();
        sst->TakeFrom(other);
        EXPECT_EQ(sst->Count(), unique + 1);
        EXPECT_EQ(other.Count(), 0);
        break;
      case TNext::AsideTwice:
        // The lookup needs the index, so it is made again before the second set-aside. "PAYMENT 1"
        // stands at 4 + 1 = 5.
        EXPECT_EQ(sst->AddString(QStringLiteral("PAYMENT 1")), loaded[5]);
        sst->SetTextIndexAside();
        break;
      case TNext::Destroyed:
        sst.reset();
        // The table no longer exists, so this case goes on to the next one and skips the lookups
        // below.
        continue;
    }
    // Every text is found again as the entry it was loaded as, and a new one is added once.
    for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(table->AddString(texts[i]), loaded[i]) << i;
    // The string with runs was loaded straight after the plain texts, so its position is
    // texts.size().
    EXPECT_EQ(table->AddString(QStringLiteral("Rent"), runs), loaded[texts.size()]);
    TSSTEntry* fresh = table->AddString(QStringLiteral("new"));
    EXPECT_EQ(table->AddString(QStringLiteral("new")), fresh);
    EXPECT_EQ(fresh->Text(), QStringLiteral("new"));
    // "new" adds one entry in each case. The two cases that joined tables also hold "only there".
    EXPECT_EQ(table->Count(), unique + (table == &other || next == TNext::TakesFrom ? 2 : 1));
  }
}

TEST(SharedStrings, RunsAndPhoneticDataMakeOtherStrings) {
  TSST sst;
  sst.BeginLoading(4);
  const TBytes runs{0, 0, 1, 0};
  const TBytes phonetic{1, 0, 2, 0, 3};
  sst.AddLoadedString(QStringLiteral("Rent"), 0);
  sst.AddLoadedString(QStringLiteral("Rent"), 8, runs);
  sst.AddLoadedString(QStringLiteral("Rent"), 4, {}, phonetic);
  sst.AddLoadedString(QStringLiteral("Rent"), 8, runs);
  // Positions 1 and 3 have the same text and the same runs and share an entry, so four loaded
  // strings make three.
  EXPECT_EQ(sst.Count(), 3);
  EXPECT_EQ(sst.UseEntry(1), sst.UseEntry(3));
  EXPECT_FALSE(sst.UseEntry(0)->HasRuns());
  EXPECT_TRUE(sst.UseEntry(1)->HasRuns());
  EXPECT_EQ(sst.UseEntry(2)->PhoneticBytes(), phonetic);
  EXPECT_EQ(sst.UseEntry(2)->OptionFlags(), 4);
  EXPECT_TRUE(sst.UseEntry(0)->PhoneticBytes().empty());
  for (std::int64_t i = 0; i < 4; ++i) EXPECT_EQ(sst.UseEntry(i)->Text(), QStringLiteral("Rent"));
}

TEST(ColumnBlocks, MergeCutsAndJoins) {
  TRleList list(16384);
  list.MergeItem(TColInfo(0, 9, 10, 0, 0, true));
  // This block touches the first and has the same settings, so the two become one block, 0 to 19.
  list.MergeItem(TColInfo(10, 19, 10, 0, 0, true));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetItem(0).LastColumn, 19);
  // A block with another width cuts the existing one in three: 0 to 4 as before, 5 to 7 at width
  // 20, and 8 to 19 as before.
  list.MergeItem(TColInfo(5, 7, 20, 0, 0, true));
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.GetItem(0).LastColumn, 4);
  EXPECT_EQ(list.GetItem(1).Width, 20);
  EXPECT_EQ(list.GetItem(2).FirstColumn, 8);
  // The last column is cut down to the list's limit of 16384, and that column itself is still
  // included. The lookup one past it finds nothing.
  list.MergeItem(TColInfo(16000, 99999, 1, 0, 0, true));
  EXPECT_EQ(list.GetItem(list.Count() - 1).LastColumn, 16384);
  EXPECT_EQ(list.ItemAt(16384 + 1), nullptr);
}

TEST(ColumnInformation, BiffBlocksReachingColumn255CoverTheRestOfTheSheet) {
  struct Case {
    int First, Last;
    int UsedColCount;
    bool Hidden16000;
  };
  // A block up to column 255 is stretched so that 16000 is hidden too, yet adds nothing to the
  // used columns. The block 3 to 5 gives 5 + 1 = 6 used columns, and one whose last column
  // precedes its first has no effect.
  const Case cases[] = {{0, 255, 0, true}, {3, 5, 6, false}, {10, 9, 0, false}};
  for (const Case& c : cases) {
    TWorkbookGlobals globals(nullptr);
    TWorkSheet sheet(&globals, QUuid::createUuid());
    sheet.ColInfo.AddColInfoRecord(c.First, c.Last, 3000, 0, 1);
    EXPECT_EQ(sheet.ColInfo.UsedColCount(), c.UsedColCount) << c.First;
    EXPECT_EQ(sheet.IsColHidden(16000), c.Hidden16000) << c.First;
  }
  TColInfoList widths(nullptr, true);
  EXPECT_EQ(widths.DefaultColWidth(), 2340);
  // The result scales with the set width: 10 * 292.5 = 2925. At the same ratio the initial 2340
  // corresponds to a width of 8.
  widths.DefaultWidth = 10;
  EXPECT_EQ(widths.DefaultColWidth(), 2925);
}

TEST(SheetDirectory, NamesAreUniqueWithoutRegardToAsciiCase) {
  TBoundSheetList sheets;
  sheets.Add(TBoundSheetRecord::CreateFromValues(0, QStringLiteral("Data"), 0));
  // "DATA" differs from "Data" only in ASCII case and is refused with error 35. The refused sheet
  // is not added, as the count of three below shows.
  EXPECT_EQ(
      AdapterErrorOf([&] { sheets.Add(TBoundSheetRecord::CreateFromValues(0, QStringLiteral("DATA"), 0)); }),
      35);
  sheets.Add(TBoundSheetRecord::CreateFromValues(0, QStringLiteral("\u00C9t\u00E9"), 0));
  // Letters outside ASCII are compared as they stand, so É and é make two different names.
  sheets.Add(TBoundSheetRecord::CreateFromValues(0, QStringLiteral("\u00E9t\u00E9"), 0));
  EXPECT_EQ(sheets.Count(), 3);
  EXPECT_EQ(sheets.Names().IndexOf(QStringLiteral("data")), 0);
  // A missing name is a core error, number 9, and not a result of -1.
  EXPECT_EQ(AdapterErrorOf([&] { sheets.Names().IndexOf(QStringLiteral("none")); }), 1009);
  // Visibility bits 1 and 2 read as hidden and very hidden, 0 and 3 as visible.
  const std::pair<int, TXlsSheetVisible> visibility[] = {
      {0, sv_Visible}, {1, sv_Hidden}, {2, sv_VeryHidden}, {3, sv_Visible}};
  for (const auto& [bits, expected] : visibility)
    EXPECT_EQ(TBoundSheetRecord::CreateFromValues(bits, QStringLiteral("x"), 0)->Visibility(), expected);
}

TEST(SheetDirectory, LegalNames) {
  // Names are cut to 31 characters, forbidden characters are replaced one for one, and an empty
  // name becomes a space. The colon turns into a dot, the others into an underscore. An apostrophe
  // is replaced at the end but kept at the start.
  const std::pair<QString, QString> cases[] = {
      {QString(40, u'x'), QString(31, u'x')},
      {QStringLiteral("a/b:c"), QStringLiteral("a_b.c")},
      {QString(), QStringLiteral(" ")},
      {QStringLiteral("x'"), QStringLiteral("x_")},
      {QStringLiteral("'x"), QStringLiteral("'x")},
      {QStringLiteral("[a]*?\\"), QStringLiteral("_a____")},
  };
  for (const auto& [name, legal] : cases) EXPECT_EQ(MakeValidSheetName(name), legal) << name.toStdString();
}

TEST(NamedStyles, BuiltInNamesAreRecognised) {
  int level = 0;
  // Surrounding spaces and letter case do not matter when a built-in name is looked up.
  EXPECT_EQ(BuiltInStyleNumber(QStringLiteral(" normal "), level), 0);
  EXPECT_EQ(BuiltInStyleNumber(QStringLiteral("RowLevel_3"), level), 1);
  // The level is returned counted from 0, so "RowLevel_3" gives 2.
  EXPECT_EQ(level, 2);
  EXPECT_EQ(BuiltInStyleNumber(QStringLiteral("40% - Accent2"), level), 35);
  EXPECT_EQ(BuiltInStyleNumber(QStringLiteral("Mine"), level), -1);
  EXPECT_EQ(BuiltInStyleName(53), QStringLiteral("Explanatory Text"));
}

}  // namespace
}  // namespace xls
