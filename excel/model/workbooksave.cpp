#include "excel/model/workbooksave.h"

#include "excel/model/celllist.h"
#include "excel/model/engineerrors.h"
#include "excel/model/formatrecords.h"
#include "excel/model/sheet.h"
#include "excel/model/workbook.h"
#include "excel/model/workbookglobals.h"
#include "excel/model/xfrecords.h"
#include "excel/model/xlsfile.h"
#include "excel/writers/biff8sheetwriter.h"
#include "excel/writers/xlsxworkbook.h"

#include <QFile>
#include <QHash>
#include <QTemporaryFile>

#include <functional>

namespace xls {

namespace {

[[noreturn]] void RaiseCannotSave(const QString& why) {
  throw EEngineXlsAdapterException(
      QStringLiteral("The workbook cannot be saved in this format: %1.").arg(why), 65);
}

// The number format of a cell XF as a writer takes it: a built-in one by its number, one the
// workbook defines by its code, General for an XF that names neither.
struct TCellNumberFormat {
  bool BuiltIn = true;
  std::uint16_t Index = 0;
  QString Code;
};

TCellNumberFormat NumberFormatOf(const TWorkbookGlobals& globals, std::int32_t xf) {
  TCellNumberFormat f;
  if (xf < 0 || xf >= globals.CellXFs.Count()) return f;
  const std::int32_t index = globals.CellXFs.GetItem(xf).FormatIndex;
  if (const TFormatRecord* custom = globals.Formats.Find(index)) {
    f.BuiltIn = false;
    f.Code = custom->FormatString;
  } else if (index > 0 && index < 50) {
    f.Index = static_cast<std::uint16_t>(index);
  }
  return f;
}

// What one cell holds, as both writers take it.
enum class ECellKind { Blank, Number, Text, Boolean, Error };
struct TOutCell {
  ECellKind Kind = ECellKind::Blank;
  double Number = 0;
  QString Text;
  bool Boolean = false;
  int Error = 0;
};

TOutCell OutCellOf(const TCellValue& stored) {
  // A formula is written as the result it holds.
  const TCellValue value = stored.IsFormula() ? TCellValue::FromFormulaValue(stored.CachedResult) : stored;
  TOutCell c;
  switch (value.Kind) {
    case cvkNumber:
    case cvkDateTime:
      c.Kind = ECellKind::Number;
      c.Number = value.Number;
      break;
    case cvkString:
      c.Kind = ECellKind::Text;
      c.Text = value.Text.Text();
      break;
    case cvkBoolean:
      c.Kind = ECellKind::Boolean;
      c.Boolean = value.AsBoolean();
      break;
    case cvkError:
      c.Kind = ECellKind::Error;
      c.Error = value.AsError();
      if (!IsValidErrorCode(c.Error)) c.Error = ErrNA;
      break;
    default:
      break;
  }
  return c;
}

// Every stored cell of every sheet, row by row and left to right, with its XF.
// Every row a sheet lists goes to row first, whether or not it holds cells, with its hidden
// flag.
void WalkCells(
    const TXlsFile& file, const std::function<void(std::int32_t, std::int32_t, bool)>& row,
    const std::function<void(std::int32_t, std::int32_t, std::int32_t, std::int32_t, const TOutCell&)>& put) {
  const TWorkbook& book = file.Workbook();
  const IRichTextFonts* fonts = &book.Globals->Fonts;
  for (std::int32_t s = 0; s < book.Sheets->Count(); ++s) {
    const TSheet& sheet = book.Sheets->GetSheet(s);
    const TCellList& cells = sheet.Cells;
    for (std::int32_t r = 0; r < cells.RowCount(); ++r) {
      const TCellAndRowRecordList* entry = cells.RowAt(r);
      if (!entry) continue;
      row(s, r, sheet.IsRowHidden(r));
      for (std::int32_t i = 0; i < entry->Count(); ++i) {
        const TCell& cell = entry->GetCell(i);
        put(s, r, cell.GetCol(), cell.GetXF(), OutCellOf(cell.GetValue(fonts)));
      }
    }
  }
}

QString SheetName(const TXlsFile& file, std::int32_t sheet) {
  const QString name = file.Workbook().Globals->GetSheetName(sheet);
  return name.isEmpty() ? QStringLiteral("Sheet%1").arg(sheet + 1) : name;
}

void WriteAll(TStream& stream, const QByteArray& bytes) {
  if (stream.Write(bytes.constData(), bytes.size()) != bytes.size())
    throw EEngineException(QStringLiteral("The workbook could not be written."));
}

// The formula text of an error value, which spreadsheets evaluate back to the error.
QByteArray ErrorFormula(int code) { return ErrorCodeText(code).toUtf8(); }

}  // namespace

void SaveWorkbookAsXls(const TXlsFile& file, TStream& stream) {
  const TWorkbook& book = file.Workbook();
  const TWorkbookGlobals& globals = *book.Globals;
  TBiff8WorkbookWriter writer;
  for (std::int32_t s = 0; s < book.Sheets->Count(); ++s) {
    writer.AddSheet(SheetName(file, s));
    writer.SetHideZeros(s, !book.Sheets->GetSheet(s).ShowsZeroValues());
  }
  writer.SetActiveSheet(std::max(0, file.GetActiveSheet() - 1));
  writer.SetDates1904(file.GetDates1904());
  QHash<std::int32_t, int> formats;
  auto row = [&](std::int32_t s, std::int32_t r, bool hidden) {
    if (r >= TBiff8WorkbookWriter::kMaxRows)
      RaiseCannotSave(
          QStringLiteral("sheet \"%1\" has rows beyond the 65,536 of an XLS file").arg(SheetName(file, s)));
    writer.Row(s, r, hidden);
  };
  WalkCells(
      file, row, [&](std::int32_t s, std::int32_t r, std::int32_t c, std::int32_t xf, const TOutCell& cell) {
        auto known = formats.constFind(xf);
        int format = TBiff8WorkbookWriter::kGeneral;
        if (known != formats.constEnd()) {
          format = *known;
        } else {
          const TCellNumberFormat f = NumberFormatOf(globals, xf);
          format = f.BuiltIn
                       ? (f.Index == 0 ? TBiff8WorkbookWriter::kGeneral : writer.AddBuiltInFormat(f.Index))
                       : writer.AddNumberFormat(f.Code);
          if (format == -2) RaiseCannotSave(QStringLiteral("more than 200 number formats for an XLS file"));
          formats.insert(xf, format);
        }
        if (r >= TBiff8WorkbookWriter::kMaxRows || c >= TBiff8WorkbookWriter::kMaxColumns)
          RaiseCannotSave(
              QStringLiteral("sheet \"%1\" has cells beyond the 65,536 rows and 256 columns of an XLS file")
                  .arg(SheetName(file, s)));
        bool written = false;
        switch (cell.Kind) {
          case ECellKind::Blank:
            written = writer.Blank(s, r, c, format);
            break;
          case ECellKind::Number:
            written = writer.Number(s, r, c, cell.Number, format);
            break;
          case ECellKind::Text:
            written = writer.Text(s, r, c, cell.Text, format);
            break;
          case ECellKind::Boolean:
            written = writer.Boolean(s, r, c, cell.Boolean, format);
            break;
          case ECellKind::Error:
            written = writer.Error(s, r, c, static_cast<std::uint8_t>(cell.Error), format);
            break;
        }
        if (!written)
          RaiseCannotSave(QStringLiteral("the cell at row %1, column %2 of sheet \"%3\" cannot be written")
                              .arg(r + 1)
                              .arg(c + 1)
                              .arg(SheetName(file, s)));
      });
  WriteAll(stream, writer.Finish());
}

void SaveWorkbookAsXlsx(const TXlsFile& file, TStream& stream) {
  if (file.GetDates1904())
    RaiseCannotSave(QStringLiteral("the XLSX writer cannot keep dates counted from 1904"));
  const TWorkbook& book = file.Workbook();
  const TWorkbookGlobals& globals = *book.Globals;
  // The library writes to a file of its own; its bytes then go to the stream.
  QTemporaryFile temporary;
  if (!temporary.open()) RaiseCannotSave(QStringLiteral("no temporary file"));
  const QString path = temporary.fileName();
  temporary.close();
  {
    TXlsxWorkbook xlsx(path);
    if (!xlsx.Get()) RaiseCannotSave(QStringLiteral("the XLSX library is missing"));
    std::vector<lxw_worksheet*> sheets;
    for (std::int32_t s = 0; s < book.Sheets->Count(); ++s) {
      lxw_worksheet* sheet = workbook_add_worksheet(xlsx.Get(), SheetName(file, s).toUtf8().constData());
      if (!sheet)
        RaiseCannotSave(QStringLiteral("the sheet name \"%1\" is not allowed").arg(SheetName(file, s)));
      if (!book.Sheets->GetSheet(s).ShowsZeroValues()) worksheet_hide_zero(sheet);
      sheets.push_back(sheet);
    }
    const std::int32_t active = file.GetActiveSheet() - 1;
    if (active >= 0 && active < static_cast<std::int32_t>(sheets.size())) worksheet_activate(sheets[active]);
    // A blank cell is written only with a format, so General has a format object of its own.
    lxw_format* general = workbook_add_format(xlsx.Get());
    QHash<std::int32_t, lxw_format*> formats;
    auto row = [&](std::int32_t s, std::int32_t r, bool hidden) {
      lxw_row_col_options options = {static_cast<std::uint8_t>(hidden ? 1 : 0), 0, 0};
      worksheet_set_row_opt(sheets[static_cast<std::size_t>(s)], static_cast<lxw_row_t>(r),
                            LXW_DEF_ROW_HEIGHT, nullptr, &options);
    };
    WalkCells(
        file, row,
        [&](std::int32_t s, std::int32_t r, std::int32_t c, std::int32_t xf, const TOutCell& cell) {
          lxw_format* format = general;
          auto known = formats.constFind(xf);
          if (known != formats.constEnd()) {
            format = *known;
          } else {
            const TCellNumberFormat f = NumberFormatOf(globals, xf);
            if (!f.BuiltIn || f.Index != 0) {
              format = workbook_add_format(xlsx.Get());
              if (f.BuiltIn)
                format_set_num_format_index(format, static_cast<std::uint8_t>(f.Index));
              else
                format_set_num_format(format, f.Code.toUtf8().constData());
            }
            formats.insert(xf, format);
          }
          lxw_worksheet* sheet = sheets[static_cast<std::size_t>(s)];
          const auto row = static_cast<lxw_row_t>(r);
          const auto col = static_cast<lxw_col_t>(c);
          lxw_error e = LXW_NO_ERROR;
          switch (cell.Kind) {
            case ECellKind::Blank:
              e = worksheet_write_blank(sheet, row, col, format);
              break;
            case ECellKind::Number:
              e = worksheet_write_number(sheet, row, col, cell.Number, format);
              break;
            case ECellKind::Text:
              e = worksheet_write_string(sheet, row, col, cell.Text.toUtf8().constData(), format);
              break;
            case ECellKind::Boolean:
              e = worksheet_write_boolean(sheet, row, col, cell.Boolean ? 1 : 0, format);
              break;
            case ECellKind::Error: {
              // The format has no plain error cell in this library: the error is a formula of the
              // error itself with the error as its result.
              const QByteArray text = ErrorFormula(cell.Error);
              e = cell.Error == ErrGettingData
                      ? worksheet_write_string(sheet, row, col, text.constData(), format)
                      : worksheet_write_formula_str(sheet, row, col, text.constData(), format,
                                                    text.constData());
              break;
            }
          }
          if (e != LXW_NO_ERROR)
            RaiseCannotSave(QStringLiteral("the cell at row %1, column %2 of sheet \"%3\" cannot be written")
                                .arg(r + 1)
                                .arg(c + 1)
                                .arg(SheetName(file, s)));
        });
    if (!xlsx.Close()) RaiseCannotSave(QStringLiteral("the XLSX library could not write the file"));
  }
  QFile written(path);
  if (!written.open(QIODevice::ReadOnly)) RaiseCannotSave(QStringLiteral("the written file cannot be read"));
  WriteAll(stream, written.readAll());
}

}  // namespace xls
