// The sheet parts of an XLSX package: rows, cells with their values and formats, column
// information and the sheet's default row height.

#include "excel/model/celladdress.h"
#include "excel/model/cellrecords.h"
#include "excel/model/engineerrors.h"
#include "excel/model/enginenumbers.h"
#include "excel/model/enginetrace.h"
#include "excel/model/workbook.h"
#include "excel/model/xldatetime.h"
#include "excel/model/xlsfile.h"
#include "excel/readers/xlsxrecordloader.h"

#include <QUuid>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace xls {

namespace {

// A number as XLSX writes it, read with the invariant settings. False when it is none.
bool ParseXlsxNumber(QStringView text, double& value) {
  char buffer[64];
  const qsizetype n = text.size();
  if (n == 0 || n >= static_cast<qsizetype>(sizeof buffer)) return TryParseDecimalText(text.toString(), u'.', value);
  const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
  for (qsizetype i = 0; i < n; ++i) {
    if (p[i] > 0x7F) return false;
    buffer[i] = static_cast<char>(p[i]);
  }
  const char* begin = buffer;
  if (*begin == '+') ++begin;
  const auto [end, ec] = std::from_chars(begin, buffer + n, value);
  if (ec == std::errc() && end == buffer + n && std::isfinite(value)) return true;
  return TryParseDecimalText(text.toString(), u'.', value);
}

// "NaN", "INF", "-Infinity": a number no workbook can hold. The cell stays a number, so a date
// cell holding one shows as a date out of range, and the statement says which row it is on,
// instead of a text that would drop the row without a word.
bool ParseNonFiniteNumber(QStringView text, double& value) {
  char buffer[16];
  const qsizetype n = text.size();
  if (n == 0 || n >= static_cast<qsizetype>(sizeof buffer)) return false;
  for (qsizetype i = 0; i < n; ++i) {
    if (text[i].unicode() > 0x7F) return false;
    buffer[i] = static_cast<char>(text[i].unicode());
  }
  const char* begin = buffer[0] == '+' ? buffer + 1 : buffer;
  const auto [end, ec] = std::from_chars(begin, buffer + n, value);
  return ec == std::errc() && end == buffer + n && !std::isfinite(value);
}

// A number cell; one an RK word holds is made inline, without a record object.
TCell NumberCell(std::int32_t col, std::int32_t xf, double x) { return TCell::MakeNumber(col, xf, x); }

// QStringView::toLongLong, with plain digits (nearly every index a sheet holds) read at once.
qlonglong TextToLongLong(QStringView text, bool& ok) {
  const qsizetype n = text.size();
  if (n > 0 && n <= 9) {
    qlonglong value = 0;
    qsizetype i = 0;
    for (; i < n; ++i) {
      const char16_t c = text[i].unicode();
      if (c < u'0' || c > u'9') break;
      value = value * 10 + (c - u'0');
    }
    if (i == n) {
      ok = true;
      return value;
    }
  }
  return text.toLongLong(&ok);
}

// A value the cell's type cannot hold is kept as the text the file gave, so that the export
// shows what a spreadsheet would and one damaged cell does not end the whole open.
TBaseRecord* KeptAsText(QStringView text) { return new TxLabelRecord(text.toString()); }

bool TryBoolean(QStringView text, bool& value) {
  if (text == u"1" || text == u"true" || text == u"on") return value = true, true;
  if (text == u"0" || text == u"false" || text == u"off") return value = false, true;
  return false;
}

// The error code of an error text, -1 for a text that names no error the format knows
// (#SPILL!, #CALC! and the other texts of newer versions).
int KnownErrorCode(const QString& text) {
  const int code = ErrorCodeFromText(text, false);
  if (code == ErrNA && text != GetErrorText(ErrNA)) return -1;
  return code;
}

bool TryIsoDate(const QString& text, bool dates1904, double& serial) {
  try {
    serial = IsoDateTextToSerial(text, dates1904);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// What a cell's "t" attribute says its value is; a type the format does not know reads as a
// number.
enum class TCellType { Number, Shared, Boolean, Error, Date, Inline, FormulaString };

// The place, style and type of a c element from its r, s and t attributes.
TCellType ReadCellAttributes(QStringView ref, QStringView s, QStringView type, const TWorkbookGlobals& globals,
                             std::int32_t& col, std::int32_t& xf) {
  if (!ref.isEmpty()) {
    // A whole cell reference ("C5", "$B$2") places the cell wherever it names. Otherwise the
    // letters of the reference name the column, in either case and after a leading "$", and
    // its row part is not read ("c5", "D", "E0"): the enclosing row gives the row. Such a
    // damaged reference only moves the cell forward, though: one naming a column at or
    // before the cell before it ("a4" after B4, "A1:B2") would land on what stands there, as
    // an amount on the date of its own row, so the cell keeps its place after that one. A
    // reference without letters of a column ("12", "XFE1") leaves the cell there as well.
    const auto lower = [](QChar c) { return c >= u'a' && c <= u'z'; };
    std::int32_t column = 0;
    if (TCellAddress address;
        std::none_of(ref.cbegin(), ref.cend(), lower) && TCellAddress::TryParseA1(ref, address))
      col = address.Col - 1;
    else if (ColumnLettersToIndex(ref, 0, true, column) >= 0 && column - 1 >= col)
      col = column - 1;
  }
  {
    // A style index the styles part does not have reads as the default format.
    if (!s.isEmpty()) {
      bool ok = false;
      const qlonglong n = TextToLongLong(s, ok);
      if (ok && n >= 0 && n < globals.CellXFs.Count()) xf = static_cast<std::int32_t>(n);
    }
  }
  if (type == u"s") return TCellType::Shared;
  if (type == u"b") return TCellType::Boolean;
  if (type == u"e") return TCellType::Error;
  if (type == u"d") return TCellType::Date;
  if (type == u"inlineStr") return TCellType::Inline;
  if (type == u"str") return TCellType::FormulaString;
  return TCellType::Number;
}

}  // namespace

void TXlsxRecordLoader::ReadSheetPart(const QString& relationshipId, TSheetList& sheets,
                                      TWorkbookGlobals& globals) {
  if (relationshipId.trimmed().isEmpty()) {
    sheets.Add(std::make_unique<TWorkSheet>(&globals, QUuid::createUuid()));
    return;
  }
  // A sheet whose part is not there says so, by the sheet's name and the part's.
  bool exists = false;
  const QString part = FReader.FindRelatedPart(relationshipId, exists);
  const QString sheetName = globals.GetSheetName(sheets.Count());
  if (part.isEmpty())
    throw EEngineXlsAdapterException(
        QStringLiteral("The sheet \"%1\" names the relationship %2, which the workbook does not have.")
            .arg(sheetName, relationshipId),
        88);
  if (!exists)
    throw EEngineXlsAdapterException(
        QStringLiteral("The sheet \"%1\" is the part %2, which the file does not contain.").arg(sheetName, part), 88);
  if (!FSheetParts.contains(part.toLower())) {
    FSheetParts.insert(part.toLower());
  } else {
    throw EEngineXlsAdapterException(
        QStringLiteral("Sheet %1 names the part %2, which an earlier sheet already names.")
            .arg(sheets.Count() + 1)
            .arg(part),
        4);
  }
  FReader.OpenRelatedPart(relationshipId);
  const std::int32_t before = sheets.Count();
  if (FReader.NextTag()) {
    while (!FReader.AtEnd() && !FReader.IsEndTag()) {
      const QString name = FReader.GetQualifiedName();
      std::unique_ptr<TSheet> sheet;
      if (name == u"worksheet")
        sheet = std::make_unique<TWorkSheet>(&globals, QUuid::createUuid());
      else if (name == u"chartsheet")
        sheet = std::make_unique<TXlChart>(&globals, QUuid::createUuid());
      else if (name == u"dialogsheet")
        sheet = std::make_unique<TWorkSheet>(&globals, QUuid::createUuid(), true);
      else if (FReader.GetLocalName() == u"macrosheet")
        sheet = std::make_unique<TMacroSheet>(&globals, QUuid::createUuid());
      if (!sheet) {
        sheets.Add(std::make_unique<TXlUnsupportedSheet>(&globals, QUuid::createUuid()));
        Skip();
        continue;
      }
      TSheet& target = *sheet;
      sheets.Add(std::move(sheet));
      ReadSheetElement(target, globals);
    }
  }
  // A part without a root element still takes its place in the sheet order.
  if (sheets.Count() == before) sheets.Add(std::make_unique<TWorkSheet>(&globals, QUuid::createUuid()));
}

void TXlsxRecordLoader::ReadSheetElement(TSheet& sheet, TWorkbookGlobals& globals) {
  sheet.ResetPrinterSettings();
  const QString raw = FReader.GetRawName();
  if (FReader.IsEmptyElement()) {
    FReader.NextTag();
    return;
  }
  FReader.PushFileFormat(v2013);
  if (!FReader.NextTag()) RaiseXlsAdapterError(4);
  while (!FReader.AtEndOfElementPopFormat(raw)) {
    const QString name = FReader.GetQualifiedName();
    if (name == u"sheetData")
      ReadSheetData(sheet, globals);
    else if (name == u"cols")
      ReadCols(sheet);
    else if (name == u"sheetFormatPr")
      ReadSheetFormatPr(sheet);
    else if (name == u"sheetViews")
      ReadSheetViews(sheet);
    else
      Skip();
  }
}

void TXlsxRecordLoader::ReadSheetViews(TSheet& sheet) {
  // The first view is the sheet's window, as the one WINDOW2 record of a BIFF sheet.
  bool first = true;
  ForEachChild([&] {
    if (first && FReader.GetLocalName() == u"sheetView") {
      first = false;
      // Only a plain "off" hides zeros; a damaged view attribute is no reason to refuse the file.
      const QString show = FReader.GetAttribute(QStringLiteral("showZeros"));
      sheet.SetShowsZeroValues(show != u"0" && show != u"false" && show != u"off");
    }
    Skip();
  });
}

void TXlsxRecordLoader::ReadSheetFormatPr(TSheet& sheet) {
  const double points = FReader.ReadDoubleAttribute(QStringLiteral("defaultRowHeight"), 15);
  auto record = std::make_unique<TDefaultRowHeightRecord>();
  if (std::isfinite(points) && points >= 0 && points <= 409.5)
    record->Height = RoundHalfEvenToInt(points * 20);
  if (FReader.ReadBoolAttribute(QStringLiteral("customHeight"), false)) record->Options |= 1;
  if (FReader.ReadBoolAttribute(QStringLiteral("zeroHeight"), false)) record->Options |= 2;
  sheet.SheetGlobals.DefaultRowHeight = std::move(record);
  Skip();
}

void TXlsxRecordLoader::ReadCols(TSheet& sheet) {
  ForEachChild([&] {
    if (FReader.GetLocalName() != u"col") {
      Skip();
      return;
    }
    const std::int64_t min = FReader.ReadInt64Attribute(QStringLiteral("min"), -1);
    const std::int64_t max = FReader.ReadInt64Attribute(QStringLiteral("max"), -1);
    if (min > 0 && max > 0) {
      const bool hasWidth = !FReader.GetAttribute(QStringLiteral("width")).isEmpty();
      const double width = FReader.ReadDoubleAttribute(QStringLiteral("width"), 8.43);
      const std::int64_t style = FReader.ReadInt64Attribute(QStringLiteral("style"), 0);
      std::int32_t options = 0;
      if (FReader.ReadBoolAttribute(QStringLiteral("hidden"), false)) options |= 1;
      if (hasWidth && FReader.ReadBoolAttribute(QStringLiteral("customWidth"), false)) options |= 2;
      if (FReader.ReadBoolAttribute(QStringLiteral("bestFit"), false)) options |= 4;
      if (FReader.ReadBoolAttribute(QStringLiteral("phonetic"), false)) options |= 8;
      options |= (FReader.ReadIntAttribute(QStringLiteral("outlineLevel"), 0) & 7) << 8;
      if (FReader.ReadBoolAttribute(QStringLiteral("collapsed"), false)) options |= 0x1000;
      const std::int32_t xf = (style >= 0 && style <= 0xFFFF) ? static_cast<std::int32_t>(style) : 0;
      // Columns beyond the sheet are clipped to its end by the column list.
      const auto first = static_cast<std::int32_t>(std::min<std::int64_t>(min - 1, TColInfoList::kBound + 1));
      const auto last = static_cast<std::int32_t>(std::min<std::int64_t>(max - 1, TColInfoList::kBound));
      if (first <= last)
        sheet.ColInfo.AddColInfo(TColInfo(first, last, RoundHalfEvenToInt(width * 256), xf, options, true));
    }
    Skip();
  });
}

void TXlsxRecordLoader::ReadSheetData(TSheet& sheet, TWorkbookGlobals& globals) {
  const QString raw = FReader.GetRawName();
  if (FReader.IsEmptyElement()) {
    FReader.NextTag();
    return;
  }
  std::int32_t currentRow = -1;
  FKeepFormulas = false;
  // Whether the reader's current tag (the sheetData start tag, or the end of a row the general
  // reader read) is dealt with, so that rows of the plain form can be taken from the text
  // after it before the next tag is read.
  bool handled = true;
  for (;;) {
    if (handled) {
      while (ReadPlainRow(sheet, globals, currentRow)) {
      }
      if (!FReader.NextTag()) RaiseTruncated();
    }
    if (FReader.AtEndOfElement(raw)) return;
    if (FReader.GetLocalName() == u"row") {
      ReadRow(sheet, globals, currentRow);
      handled = true;
    } else {
      Skip();
      handled = false;
    }
  }
}

namespace {

// A count written as plain digits, which the integer attribute readers read as this value;
// false for any other form, left to them.
bool PlainDigits(QStringView text, std::int64_t& value) {
  if (text.isEmpty() || text.size() > 9) return false;
  std::int64_t n = 0;
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return false;
    n = n * 10 + (c.unicode() - u'0');
  }
  value = n;
  return true;
}

// A flag as the boolean attribute reader reads it (absent is false); false for a text it
// refuses.
bool PlainFlag(const TXlsxScannedAttributes& attributes, QStringView name, bool& value) {
  const QStringView text = attributes.Find(name);
  value = false;
  return text.isEmpty() || TryBoolean(text, value);
}

}  // namespace

bool TXlsxRecordLoader::ReadPlainRow(TSheet& sheet, TWorkbookGlobals& globals, std::int32_t& currentRow) {
  TXlsxScannedRow& scan = FScannedRow;
  if (!ScanXlsxRow(FReader.PendingText(), scan)) return false;
  // Everything is checked before anything is stored: a row the general reader would read
  // differently, or refuse, is left to it whole.
  const TXlsxScannedAttributes& a = scan.Attributes;
  std::int64_t r = std::int64_t{currentRow} + 2;
  if (const QStringView text = a.Find(u"r"); !text.isEmpty() && !PlainDigits(text, r)) return false;
  if (r < 1 || r > MaxRowIndex + 1) return false;
  std::int64_t xf = 0;
  if (const QStringView text = a.Find(u"s"); !text.isEmpty() && !PlainDigits(text, xf)) return false;
  if (xf >= globals.CellXFs.Count()) xf = 0;
  std::int64_t outlineLevel = 0;
  if (const QStringView text = a.Find(u"outlineLevel"); !text.isEmpty() && !PlainDigits(text, outlineLevel))
    return false;
  bool hidden, collapsed, customHeight, customFormat, thickTop, thickBot, phonetic;
  if (!PlainFlag(a, u"hidden", hidden) || !PlainFlag(a, u"collapsed", collapsed) ||
      !PlainFlag(a, u"customHeight", customHeight) || !PlainFlag(a, u"customFormat", customFormat) ||
      !PlainFlag(a, u"thickTop", thickTop) || !PlainFlag(a, u"thickBot", thickBot) ||
      !PlainFlag(a, u"ph", phonetic))
    return false;
  std::int32_t height = sheet.GetDefaultRowHeight();
  if (const QStringView ht = a.Find(u"ht"); !ht.isEmpty()) {
    double points = 0;
    if (ParseXlsxNumber(ht, points) && points >= 0 && points < 1e6) height = RoundHalfEvenToInt(points * 20);
  }
  std::int32_t col = -1;
  for (int i = 0; i < scan.CellCount; ++i) {
    TXlsxScannedCell& cell = scan.Cells[static_cast<std::size_t>(i)];
    const TXlsxScannedAttributes& c = cell.Attributes;
    std::int32_t cellXF = 0;
    ++col;
    cell.Type = static_cast<int>(ReadCellAttributes(c.Find(u"r"), c.Find(u"s"), c.Find(u"t"), globals, col, cellXF));
    if (col > MaxColIndex) return false;
    cell.Column = col;
    cell.XF = cellXF;
  }

  const auto row = static_cast<std::int32_t>(r - 1);
  currentRow = row;
  sheet.Cells.SetRowRecord(row, TRowRecord::FromValues(static_cast<std::int32_t>(xf), height, hidden, collapsed,
                                                       customHeight, customFormat,
                                                       static_cast<std::int32_t>(outlineLevel), thickTop,
                                                       thickBot, phonetic));
  const bool dates1904 = globals.Dates1904 != 0;
  for (int i = 0; i < scan.CellCount; ++i) {
    const TXlsxScannedCell& cell = scan.Cells[static_cast<std::size_t>(i)];
    sheet.Cells.AddRecordAt(cell.IsEmptyElement
                                ? TCell::MakeBlank(cell.Column, cell.XF)
                                : ValueCell(cell.Column, cell.XF, cell.Type, cell.Value, dates1904),
                            row, FKeepFormulas);
  }
  FReader.SkipText(scan.Length);
  return true;
}

void TXlsxRecordLoader::ReadRow(TSheet& sheet, TWorkbookGlobals& globals, std::int32_t& currentRow) {
  const QString raw = FReader.GetRawName();
  const std::int64_t r = FReader.ReadInt64Attribute(QStringLiteral("r"), std::int64_t{currentRow} + 2);
  // Rows are 1 .. 1,048,576 in the file; anything else would make row entries nobody can see.
  if (r < 1 || r > MaxRowIndex + 1) RaiseXlsAdapterError(37, {r});
  const auto row = static_cast<std::int32_t>(r - 1);
  currentRow = row;

  std::int64_t xf = FReader.ReadInt64Attribute(QStringLiteral("s"), 0);
  if (xf < 0 || xf >= globals.CellXFs.Count()) xf = 0;
  std::int32_t height = sheet.GetDefaultRowHeight();
  {
    // Not kept while the cells are read (see ReadCell).
    const QString ht = FReader.GetAttribute(QStringLiteral("ht"));
    double points = 0;
    if (!ht.isEmpty() && ParseXlsxNumber(ht, points) && points >= 0 && points < 1e6)
      height = RoundHalfEvenToInt(points * 20);
  }
  sheet.Cells.SetRowRecord(
      row, TRowRecord::FromValues(static_cast<std::int32_t>(xf), height,
                                  FReader.ReadBoolAttribute(QStringLiteral("hidden"), false),
                                  FReader.ReadBoolAttribute(QStringLiteral("collapsed"), false),
                                  FReader.ReadBoolAttribute(QStringLiteral("customHeight"), false),
                                  FReader.ReadBoolAttribute(QStringLiteral("customFormat"), false),
                                  FReader.ReadIntAttribute(QStringLiteral("outlineLevel"), 0),
                                  FReader.ReadBoolAttribute(QStringLiteral("thickTop"), false),
                                  FReader.ReadBoolAttribute(QStringLiteral("thickBot"), false),
                                  FReader.ReadBoolAttribute(QStringLiteral("ph"), false)));

  // The row's end tag (or its empty tag) is left current, so that the rows after it can be
  // taken from the text in their plain form.
  if (FReader.IsEmptyElement()) return;
  if (!FReader.NextTag()) RaiseTruncated();
  std::int32_t currentCol = -1;
  while (!FReader.AtEndTagOf(raw)) {
    if (FReader.GetSingleCharName() == u'c')
      ReadCell(sheet, globals, row, currentCol);
    else
      Skip();
  }
}

void TXlsxRecordLoader::ReadCell(TSheet& sheet, TWorkbookGlobals& globals, std::int32_t row,
                                 std::int32_t& currentCol) {
  std::int32_t col = currentCol + 1;
  // The attributes are read into values before the children: a copy of an attribute text
  // kept alive while the next tag is read would make the reader copy its buffers again.
  std::int32_t xf = 0;
  TCellType type;
  {
    const QString ref = FReader.GetAttribute(QStringLiteral("r"));
    const QString s = FReader.GetAttribute(QStringLiteral("s"));
    const QString t = FReader.GetAttribute(QStringLiteral("t"));
    type = ReadCellAttributes(ref, s, t, globals, col, xf);
  }
  if (col > MaxColIndex) RaiseXlsAdapterError(38, {std::int64_t{col} + 1});
  currentCol = col;

  if (FReader.IsEmptyElement()) {
    FReader.NextTag();
    sheet.Cells.AddRecordAt(TCell::MakeBlank(col, xf), row, FKeepFormulas);
    return;
  }

  bool hasFormula = false;
  // The cells an array formula or a data table covers, as its master cell's f names them.
  QString formulaRange;
  QString formula;
  bool hasValue = false;
  QString value;
  bool hasInline = false;
  QString inlineText;
  TRTFRuns inlineRuns;
  ForEachChild([&] {
    switch (FReader.GetSingleCharName()) {
      case u'f': {
        // An f without text is no formula, unless it is a member of a shared formula whose
        // text stands in the master cell: the cell is then read by its value alone.
        const QString kind = FReader.GetAttribute(QStringLiteral("t"));
        const bool sharedMember = kind == u"shared" && !FReader.GetAttribute(QStringLiteral("si")).isEmpty();
        if (kind == u"array" || kind == u"dataTable") formulaRange = FReader.GetAttribute(QStringLiteral("ref"));
        formula = FReader.ReadElementText();
        if (!formula.isEmpty() || sharedMember) hasFormula = true;
        return;
      }
      case u'v':
        hasValue = true;
        value = FReader.ReadElementText();
        return;
      default:
        break;
    }
    if (FReader.GetLocalName() == u"is") {
      hasInline = true;
      ReadRichString(globals, inlineText, inlineRuns);
    } else {
      Skip();
    }
  });

  const bool dates1904 = globals.Dates1904 != 0;
  TBaseRecord* record = nullptr;
  if (hasFormula) {
    TSingleFormulaValue result;
    if (hasValue) {
      double x = 0;
      bool flag = false;
      if (type == TCellType::Boolean) {
        result =
            TryBoolean(value, flag) ? TFormulaValue::FromBoolean(flag) : TFormulaValue::FromString(value);
      } else if (type == TCellType::Date) {
        result =
            TryIsoDate(value, dates1904, x) ? TFormulaValue::FromNumber(x) : TFormulaValue::FromString(value);
      } else if (type == TCellType::Error) {
        const int code = KnownErrorCode(value);
        result = code >= 0 ? TFormulaValue::FromError(code) : TFormulaValue::FromString(value);
      } else if (type == TCellType::FormulaString) {
        result = TFormulaValue::FromString(value);
      } else if (type == TCellType::Shared || type == TCellType::Inline) {
        RaiseXlsAdapterError(4);
      } else if (value.isEmpty()) {
        result = TFormulaValue::FromNumber(0);
      } else {
        result = ParseXlsxNumber(value, x) ? TFormulaValue::FromNumber(x) : TFormulaValue::FromString(value);
      }
    }
    record = TFormulaRecord::CreateFromText(row, col, formula, result).release();
  } else if (type == TCellType::Inline && hasInline) {
    record = FSST.AddRichString(TRichString::CreateWithRuns(inlineText, inlineRuns), &globals.Fonts);
  } else {
    sheet.Cells.AddRecordAt(
        ValueCell(col, xf, static_cast<int>(type), hasValue ? QStringView(value) : QStringView(), dates1904), row,
        FKeepFormulas);
    return;
  }
  sheet.Cells.AddRecordAt(TCell::Make(col, xf, record), row, FKeepFormulas);
  if (hasFormula && !formulaRange.isEmpty()) SpreadFormulaRange(sheet, formulaRange, row, col);
}

namespace {

// An array formula spread over more cells than this is left in its master cell: a whole
// column or sheet as its range would make millions of formula cells that show nothing.
constexpr std::int64_t kMaxSpreadFormulaCells = 65536;

}  // namespace

void TXlsxRecordLoader::SpreadFormulaRange(TSheet& sheet, QStringView ref, std::int32_t row, std::int32_t col) {
  const qsizetype colon = ref.indexOf(u':');
  TCellAddress first, last;
  if (!TCellAddress::TryParseA1(colon < 0 ? ref : ref.left(colon), first)) return;
  if (colon < 0)
    last = first;
  else if (!TCellAddress::TryParseA1(ref.mid(colon + 1), last))
    return;
  const std::int32_t top = std::min(first.Row, last.Row) - 1, bottom = std::max(first.Row, last.Row) - 1;
  const std::int32_t left = std::min(first.Col, last.Col) - 1, right = std::max(first.Col, last.Col) - 1;
  const std::int64_t cells = (std::int64_t{bottom} - top + 1) * (std::int64_t{right} - left + 1);
  // The master cell stands first in its range; a range that does not begin at it is not spread
  // over the cells it names.
  if (cells <= 1 || cells > kMaxSpreadFormulaCells || top != row || left != col) return;
  const TCellAndRowRecordList* entry = sheet.Cells.RowAt(row);
  std::int32_t at = 0;
  if (!entry || !entry->Find(col, at)) return;
  const TCell& master = entry->GetCell(at);
  const TFormulaRecord* formula = master.GetFormulaRecord();
  if (!formula) return;
  const QString text = formula->Text;
  const std::int32_t masterXF = master.GetXF();
  FKeepFormulas = true;
  // Every member but the first holds the master's formula with no result yet; the cells the
  // file gives for them later bring their values in.
  for (std::int32_t r = top; r <= bottom; ++r)
    for (std::int32_t c = left; c <= right; ++c) {
      if (r == row && c == col) continue;
      sheet.Cells.AddRecord(
          TCell::Make(c, masterXF, TFormulaRecord::CreateFromText(r, c, text, TSingleFormulaValue()).release()), r);
    }
}

TCell TXlsxRecordLoader::ValueCell(std::int32_t col, std::int32_t xf, int kind, QStringView value, bool dates1904) {
  const auto type = static_cast<TCellType>(kind);
  TBaseRecord* record = nullptr;
  if (value.isEmpty() && type != TCellType::Inline) {
    record = SharedBlankRecord();
  } else if (type == TCellType::Number) {
    double x = 0;
    if (ParseXlsxNumber(value, x) || ParseNonFiniteNumber(value, x)) return NumberCell(col, xf, x);
    record = KeptAsText(value);
  } else if (type == TCellType::Shared) {
    bool ok = false;
    const qlonglong index = TextToLongLong(value.trimmed(), ok);
    if (!ok) RaiseXlsAdapterError(4);
    record = FSST.UseEntry(index);
  } else if (type == TCellType::Boolean) {
    bool flag = false;
    record = TryBoolean(value, flag)
                 ? static_cast<TBaseRecord*>(TBoolErrRecord::CreateFromBoolean(flag).release())
                 : KeptAsText(value);
  } else if (type == TCellType::Error) {
    const int code = KnownErrorCode(value.toString());
    record = code >= 0 ? static_cast<TBaseRecord*>(TBoolErrRecord::CreateFromError(code).release())
                       : KeptAsText(value);
  } else if (type == TCellType::Date) {
    double x = 0;
    if (TryIsoDate(value.toString(), dates1904, x)) return NumberCell(col, xf, x);
    record = KeptAsText(value);
  } else if (type == TCellType::Inline) {
    // An inline-string cell without its is element holds an empty text.
    record = FSST.AddString(QString());
  } else if (type == TCellType::FormulaString) {
    record = new TxLabelRecord(value.toString());
  } else {
    double x = 0;
    if (ParseXlsxNumber(value, x) || ParseNonFiniteNumber(value, x)) return NumberCell(col, xf, x);
    record = KeptAsText(value);
  }
  return TCell::Make(col, xf, record);
}

}  // namespace xls
