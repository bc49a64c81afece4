#include "excel/model/formatrecords.h"

#include "excel/model/biffstrings.h"

#include "excel/model/engineerrors.h"
#include "excel/model/enginetrace.h"
#include "excel/model/numberformat.h"

#include <algorithm>
#include <array>

namespace xls {

namespace {

constexpr std::int32_t kFirstCustomIndex = 164;
// Formats of 256 characters or more are damage unless the file is read in recovery mode.
constexpr qsizetype kMaxFormatLength = 255;

const char* const kBuiltIn[50] = {
    "",          // 0 General
    "0",         // 1
    "0.00",      // 2
    "#,##0",     // 3
    "#,##0.00",  // 4
    "",
    "",
    "",
    "",               // 5 - 8
    "0%",             // 9
    "0.00%",          // 10
    "0.00E+00",       // 11
    "# ?/?",          // 12
    "# ?\?/?\?",      // 13
    nullptr,          // 14 regional short date
    "d-mmm-yy",       // 15
    "d-mmm",          // 16
    "mmm-yy",         // 17
    "h:mm AM/PM",     // 18
    "h:mm:ss AM/PM",  // 19
    "h:mm",           // 20
    "h:mm:ss",        // 21
    nullptr,          // 22 regional short date and time
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",                               // 23 - 36
    "#,##0 _$;-#,##0 _$",             // 37
    "#,##0 _$;[Red]-#,##0 _$",        // 38
    "#,##0.00 _$;-#,##0.00 _$",       // 39
    "#,##0.00 _$;[Red]-#,##0.00 _$",  // 40
    "",
    "",
    "",
    "",           // 41 - 44
    "mm:ss",      // 45
    "[h]:mm:ss",  // 46
    "mm:ss.0",    // 47
    "##0.0E+0",   // 48
    "@",          // 49
};

struct TPocketFormat {
  std::int32_t Index;
  const char* Text;
};

const TPocketFormat kPocket[] = {
    {1, "0.00"},
    {2, "0.00_);(0.00)"},
    {3, "#,##0.00"},
    {4, "#,##0.00_);(#,##0.00)"},
    {5, "#,##0"},
    {6, "#,##0_);(#,##0)"},
    {7, "0"},
    {8, "0);(0)"},
    {9, "$#,##0.00"},
    {10, "$#,##0.00_);($#,##0.00)"},
    {11, "$#,##0"},
    {12, "$#,##0_);($#,##0)"},
    {13, "_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"?\?_);_(@_)"},
    {14, "_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"?\?_);_(@_)"},
    {15, "_($* #,##0_);_($* (#,##0);_($* \"-\"_);_(@_)"},
    {16, "_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)"},
    {17, "m/d"},
    {18, "m/d/yy"},
    {19, "mm/dd/yy"},
    {20, "d-mmm"},
    {21, "d-mmm-yy"},
    {22, "dd-mmm-yy"},
    {23, "mmm-yy"},
    {24, "mmmm-yy"},
    {25, "mmmm d\\, yyyy"},
    {26, "m/d/yy h:mm AM/PM"},
    {27, "m/d/yy h:mm"},
    {28, "h:mm AM/PM"},
    {29, "h:mm"},
    {30, "h:mm:ss AM/PM"},
    {31, "h:mm:ss"},
    {32, "0.00%"},
    {33, "0%"},
    {34, "?/?"},
    {35, "# ?\?/?\?"},
    {36, "# ?\?\?/?\?\?"},
    {37, "0.00E+00"},
    {38, "0.E+00"},
    {39, "@"},
    {40, "mm:ss.0"},
    {41, "[hh]:mm:ss"},
    {50, "yyyy/m/d"},
    {51, "yyyy/m/d h:mm AM/PM"},
    {52, "yy-mm-dd"},
    {53, "d\\.m"},
    {54, "d\\.m\\.yy"},
    {58, "d\\. mmm"},
    {59, "d\\. mmm yy"},
    {60, "mmmm yy"},
    {61, "d\\. mmmm yyyy"},
    {62, "d\\.m\\.yy h:mm AM/PM"},
    {63, "d\\.m\\.yy h:mm"},
    {64, "dd mm yy"},
    {65, "d/m"},
    {66, "d/m/yy"},
    {67, "dd/mm/yy"},
    {68, "d mmmm yyyy"},
    {69, "d/m/yy h:mm AM/PM"},
    {70, "d/m/yy h:mm"},
    {71, "d \\d\\e mmmm \\d\\e yyyy"},
    {155, "mmmm"},
    {156, "m/d/yyyy"},
    {157, "m/d/yyyy h:mm AM/PM"},
};

}  // namespace

QString BuiltInFormatString(std::int32_t index) {
  if (index == 14) return LocaleShortDateFormat();
  if (index == 22) return LocaleShortDateTimeFormat();
  if (index < 0 || index >= 50) return QString();
  return QString::fromLatin1(kBuiltIn[index]);
}

QString PocketExcelBuiltInFormatString(std::int32_t index) {
  for (const auto& f : kPocket)
    if (f.Index == index) return QString::fromLatin1(f.Text);
  return QString();
}

std::unique_ptr<TFormatRecord> TFormatRecord::CreateFromBiff8(const TBytes& payload) {
  auto record = std::make_unique<TFormatRecord>();
  record->Index = UInt16AtOffset(payload, 0);
  record->FormatString = ReadBiff8UnicodeString(true, payload, 2).Text;
  return record;
}

std::unique_ptr<TFormatRecord> TFormatRecord::Create(const QString& text, const QString& fileName,
                                                     bool allowRecovery, std::int32_t index) {
  if (index < 0) RaiseXlsAdapterError(82);
  if (text.size() > kMaxFormatLength) {
    if (!allowRecovery) RaiseXlsAdapterError(81, {text});
    if (HasTraceListeners())
      TraceError(std::make_unique<TRecoveryInvalidFormat>(GetXlsAdapterMessage(93, {text, fileName}), text));
  }
  auto r = std::make_unique<TFormatRecord>();
  r->Index = index;
  r->FormatString = text;
  return r;
}

void TFormatRecordList::AddFormatRecord(std::unique_ptr<TFormatRecord> record) {
  const std::int32_t i = record->Index;
  FLowestCustomIndex = FByIndex.empty() ? i : std::min(FLowestCustomIndex, i);
  auto old = FByIndex.find(i);
  if (old != FByIndex.end()) {
    auto mapped = FByText.find(old->second->FormatString);
    if (mapped != FByText.end() && mapped.value() == i) FByText.erase(mapped);
  }
  FByText[record->FormatString] = i;
  FByIndex[i] = std::move(record);
}

QString GetPocketExcelFormat(const TFormatRecordList& list, std::int32_t index) {
  if (const TFormatRecord* stored = list.Find(index)) return stored->FormatString;
  return PocketExcelBuiltInFormatString(index);
}

const TFormatRecord* TFormatRecordList::Find(std::int32_t index) const {
  auto it = FByIndex.find(index);
  return it == FByIndex.end() ? nullptr : it->second.get();
}

QString TFormatRecordList::GetFormatString(std::int64_t index) const {
  if (index >= 0 && index <= INT32_MAX) {
    if (const TFormatRecord* r = Find(static_cast<std::int32_t>(index))) return r->FormatString;
    if (index < 50) return BuiltInFormatString(static_cast<std::int32_t>(index));
  }
  return QString();
}

std::int32_t TFormatRecordList::FindOrAddFormat(const QString& text) {
  auto custom = FByText.constFind(text);
  if (custom != FByText.constEnd()) return custom.value();
  // Built-in texts from 49 down, so that a text found twice keeps the lower index.
  for (std::int32_t i = 0; i < 50; ++i)
    if (BuiltInFormatString(i) == text && (i == 0 || !text.isEmpty())) return i;
  const std::int64_t next = std::max<std::int64_t>(kFirstCustomIndex, SlotCount());
  if (next > INT32_MAX) RaiseXlsAdapterError(82);
  const auto index = static_cast<std::int32_t>(next);
  AddFormatRecord(TFormatRecord::Create(text, QString(), false, index));
  return index;
}

void TFormatRecordList::Clear() {
  FByIndex.clear();
  FByText.clear();
  FLowestCustomIndex = 0;
}

}  // namespace xls
