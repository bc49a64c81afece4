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
bool ParseXlsxNumber(const QString& text, double& value) {
  char buffer[64];
  const qsizetype n = text.size();
  if (n == 0 || n >= static_cast<qsizetype>(sizeof buffer)) return TryParseDecimalText(text, u'.', value);
  const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
  for (qsizetype i = 0; i < n; ++i) {
    if (p[i] > 0x7F) return false;
    buffer[i] = static_cast<char>(p[i]);
  }
  const char* begin = buffer;
  if (*begin == '+') ++begin;
  const auto [end, ec] = std::from_chars(begin, buffer + n, value);
  if (ec == std::errc() && end == buffer + n && std::isfinite(value)) return true;
  return TryParseDecimalText(text, u'.', value);
}

TBaseRecord* NumberRecord(double x) {
  std::uint32_t rk = 0;
  if (DoubleToRK(x, rk)) return new TRKRecord(rk);
  return new TNumberRecord(x);
}

// A value the cell's type cannot hold is kept as the text the file gave, so that the export
// shows what a spreadsheet would and one damaged cell does not end the whole open.
TBaseRecord* KeptAsText(const QString& text) { return new TxLabelRecord(text); }

bool TryBoolean(const QString& text, bool& value) {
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

// The place, style and type of the current c element.
TCellType ReadCellAttributes(TOpenXmlReader& reader, const TWorkbookGlobals& globals, std::int32_t& col,
                             std::int32_t& xf) {
  {
    const QString ref = reader.GetAttribute(QStringLiteral("r"));
    // Only a whole cell reference places the cell ("C5", "$B$2"); one whose row part is
    // missing, out of range or followed by more ("A0", "A1048577", "A1:B2", "a4") names no
    // cell, and the cell keeps its place after the one before it, as a cell without a
    // reference does, rather than landing on column A over what stands there.
    const auto lower = [](QChar c) { return c >= u'a' && c <= u'z'; };
    if (TCellAddress address; !ref.isEmpty() && std::none_of(ref.cbegin(), ref.cend(), lower) &&
                              TCellAddress::TryParseA1(ref, address))
      col = address.Col - 1;
  }
  {
    // A style index the styles part does not have reads as the default format.
    const QString s = reader.GetAttribute(QStringLiteral("s"));
    if (!s.isEmpty()) {
      bool ok = false;
      const qlonglong n = s.toLongLong(&ok);
      if (ok && n >= 0 && n < globals.CellXFs.Count()) xf = static_cast<std::int32_t>(n);
    }
  }
  const QString type = reader.GetAttribute(QStringLiteral("t"));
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
  const QString part = FReader.RelatedPartName(relationshipId);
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
  std::int32_t currentRow = -1;
  ForEachChild([&] {
    if (FReader.GetLocalName() == u"row")
      ReadRow(sheet, globals, currentRow);
    else
      Skip();
  });
}

void TXlsxRecordLoader::ReadRow(TSheet& sheet, TWorkbookGlobals& globals, std::int32_t& currentRow) {
  const std::int64_t r = FReader.ReadInt64Attribute(QStringLiteral("r"), std::int64_t{currentRow} + 2);
  // Rows are 1 .. 1,048,576 in the file; anything else would make row entries nobody can see.
  if (r < 1 || r > MaxRowIndex + 1) RaiseXlsAdapterError(37, {r});
  const auto row = static_cast<std::int32_t>(r - 1);
  currentRow = row;

  std::int64_t xf = FReader.ReadInt64Attribute(QStringLiteral("s"), 0);
  if (xf < 0 || xf >= globals.CellXFs.Count()) xf = 0;
  std::int32_t height = sheet.GetDefaultRowHeight();
  {
    // Not kept while the cells are read (see ReadCellAttributes).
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

  std::int32_t currentCol = -1;
  ForEachChild([&] {
    if (FReader.GetSingleCharName() == u'c')
      ReadCell(sheet, globals, row, currentCol);
    else
      Skip();
  });
}

void TXlsxRecordLoader::ReadCell(TSheet& sheet, TWorkbookGlobals& globals, std::int32_t row,
                                 std::int32_t& currentCol) {
  std::int32_t col = currentCol + 1;
  // The attributes are read into values before the children: a copy of an attribute text
  // kept alive while the next tag is read would make the reader copy its buffers again.
  std::int32_t xf = 0;
  const TCellType type = ReadCellAttributes(FReader, globals, col, xf);
  if (col > MaxColIndex) RaiseXlsAdapterError(38, {std::int64_t{col} + 1});
  currentCol = col;

  if (FReader.IsEmptyElement()) {
    FReader.NextTag();
    sheet.Cells.AddRecord(TCell::MakeBlank(col, xf), row);
    return;
  }

  bool hasFormula = false;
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
        const bool sharedMember = FReader.GetAttribute(QStringLiteral("t")) == u"shared" &&
                                  !FReader.GetAttribute(QStringLiteral("si")).isEmpty();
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
  } else if ((!hasValue || value.isEmpty()) && type != TCellType::Inline) {
    record = SharedBlankRecord();
  } else if (type == TCellType::Number) {
    double x = 0;
    record = ParseXlsxNumber(value, x) ? NumberRecord(x) : KeptAsText(value);
  } else if (type == TCellType::Shared) {
    bool ok = false;
    const qlonglong index = value.trimmed().toLongLong(&ok);
    if (!ok) RaiseXlsAdapterError(4);
    record = FSST.UseEntry(index);
  } else if (type == TCellType::Boolean) {
    bool flag = false;
    record = TryBoolean(value, flag)
                 ? static_cast<TBaseRecord*>(TBoolErrRecord::CreateFromBoolean(flag).release())
                 : KeptAsText(value);
  } else if (type == TCellType::Error) {
    const int code = KnownErrorCode(value);
    record = code >= 0 ? static_cast<TBaseRecord*>(TBoolErrRecord::CreateFromError(code).release())
                       : KeptAsText(value);
  } else if (type == TCellType::Date) {
    double x = 0;
    record = TryIsoDate(value, dates1904, x) ? NumberRecord(x) : KeptAsText(value);
  } else if (type == TCellType::Inline) {
    record = hasInline
                 ? FSST.AddRichString(TRichString::CreateWithRuns(inlineText, inlineRuns), &globals.Fonts)
                 : FSST.AddString(QString());
  } else if (type == TCellType::FormulaString) {
    record = new TxLabelRecord(value);
  } else {
    double x = 0;
    record = ParseXlsxNumber(value, x) ? NumberRecord(x) : KeptAsText(value);
  }
  sheet.Cells.AddRecord(TCell::Make(col, xf, record), row);
}

}  // namespace xls
