// The workbook export: the list's columns on one sheet, dates and amounts as numbers with
// their formats, everything else as text. XLSX is written with libxlsxwriter, XLS with the
// project's BIFF8 writer.

#include "excel/writers/biff8sheetwriter.h"
#include "excel/writers/xlsxworkbook.h"
#include "statement/csv/csvhelper.h"
#include "statement/model/parsedtransaction.h"
#include "statement/text/decimalscope.h"
#include "statement/view/parsedtransactionview.h"

#include "platform/datetime.h"
#include "platform/formatsettings.h"
#include "platform/textutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cstdio>

namespace {

using View = TParsedTransactionView;

// A worksheet has this many rows; the header takes the first.
constexpr int kMaxSheetRows = 1048576;

// The date picture of the list in the workbook's own format code: date letters in lower
// case, quoted literals kept.
QString ExcelDateFormat(const QString& picture) {
  QString code;
  bool quoted = false;
  bool dateLetter = false;
  for (const QChar c : picture) {
    if (c == u'"') quoted = !quoted;
    const QChar lower = c.toLower();
    if (!quoted && (lower == u'd' || lower == u'm' || lower == u'y')) {
      code += lower;
      dateLetter = true;
    } else {
      code += c;
    }
  }
  return dateLetter && !quoted ? code : QStringLiteral("yyyy-mm-dd");
}

// The amount picture's decimals and grouping as a workbook format code ("#,##0.00").
QString ExcelAmountFormat(const QString& picture) {
  const QString positive = picture.section(u';', 0, 0);
  const qsizetype point = positive.indexOf(u'.');
  int decimals = 0;
  if (point >= 0)
    for (qsizetype i = point + 1; i < positive.size() && (positive[i] == u'0' || positive[i] == u'#'); ++i)
      ++decimals;
  const bool grouped = positive.left(point < 0 ? positive.size() : point).contains(u',');
  QString code = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
  if (decimals > 0) code += u'.' + QString(decimals, u'0');
  return code;
}

// The date of a date column at position column, or no column kind of dates.
bool DateOfColumn(const TParsedTransaction& t, int column, TDateTime& date) {
  struct TDateColumn {
    TColumnKind Kind;
    TDateTime (TParsedTransaction::*Get)() const;
  };
  static const TDateColumn kDates[] = {{TColumnKind::Date, &TParsedTransaction::Date},
                                       {TColumnKind::Initiated, &TParsedTransaction::InitiatedDate},
                                       {TColumnKind::SettleDate, &TParsedTransaction::SettleDate},
                                       {TColumnKind::TradeDate, &TParsedTransaction::TradeDate}};
  for (const TDateColumn& d : kDates)
    if (View::ColumnIndex(d.Kind) == column) {
      // The cell shows the day only, as the text does.
      date = DateOf((t.*d.Get)());
      return true;
    }
  return false;
}

// The number an amount text shows, with the output's decimal point and grouping.
bool AmountOfText(const QString& text, double& value) {
  QString s = text;
  s.remove(FormatSettings().ThousandSeparator);
  return !s.isEmpty() && TryStrToFloat(s, value, u'.');
}

// Where the cells of the sheet go: the XLSX library or the XLS writer.
enum class ECellFormat { Date, Amount, Count };

class TSheetSink {
 public:
  virtual ~TSheetSink() = default;
  virtual int MaxRows() const = 0;
  virtual bool Text(int row, int column, const QString& text) = 0;
  virtual bool Number(int row, int column, double value, ECellFormat format) = 0;
};

class TXlsxSink : public TSheetSink {
 public:
  explicit TXlsxSink(const QString& path) : FBook(path) {
    if (!FBook.Get()) return;
    FSheet = workbook_add_worksheet(FBook.Get(), nullptr);
    const QByteArray date = ExcelDateFormat(View::ViewDateFormat()).toUtf8();
    const QByteArray amount = ExcelAmountFormat(View::OutputAmountFormat()).toUtf8();
    FDate = workbook_add_format(FBook.Get());
    FAmount = workbook_add_format(FBook.Get());
    FCount = workbook_add_format(FBook.Get());
    format_set_num_format(FDate, date.constData());
    format_set_num_format(FAmount, amount.constData());
    format_set_num_format(FCount, "0");
  }
  bool Ready() const { return FSheet != nullptr; }
  int MaxRows() const override { return kMaxSheetRows; }
  bool Text(int row, int column, const QString& text) override {
    return worksheet_write_string(FSheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                  text.toUtf8().constData(), nullptr) == LXW_NO_ERROR;
  }
  bool Number(int row, int column, double value, ECellFormat format) override {
    lxw_format* f = format == ECellFormat::Date ? FDate : format == ECellFormat::Amount ? FAmount : FCount;
    return worksheet_write_number(FSheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), value,
                                  f) == LXW_NO_ERROR;
  }
  bool Close() { return FBook.Close(); }

 private:
  TXlsxWorkbook FBook;
  lxw_worksheet* FSheet = nullptr;
  lxw_format* FDate = nullptr;
  lxw_format* FAmount = nullptr;
  lxw_format* FCount = nullptr;
};

class TXlsSink : public TSheetSink {
 public:
  TXlsSink()
      : FDate(FWriter.AddNumberFormat(ExcelDateFormat(View::ViewDateFormat()))),
        FAmount(FWriter.AddNumberFormat(ExcelAmountFormat(View::OutputAmountFormat()))),
        FCount(FWriter.AddNumberFormat(QStringLiteral("0"))) {}
  int MaxRows() const override { return TBiff8SheetWriter::kMaxRows; }
  bool Text(int row, int column, const QString& text) override { return FWriter.Text(row, column, text); }
  bool Number(int row, int column, double value, ECellFormat format) override {
    return FWriter.Number(row, column, value,
                          format == ECellFormat::Date     ? FDate
                          : format == ECellFormat::Amount ? FAmount
                                                          : FCount);
  }
  QByteArray Finish() const { return FWriter.Finish(); }

 private:
  TBiff8SheetWriter FWriter;
  int FDate;
  int FAmount;
  int FCount;
};

// What a cell cannot hold plainly becomes a stand-in, so the rest of the text is kept:
// control characters other than tab and line breaks (a NUL would end the text, and the
// workbook XML has no place for the others) a blank, half of a surrogate pair the
// replacement character.
QString CellText(const QString& text) {
  QString s = text;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
      ++i;
    else if (c.isSurrogate())
      s[i] = QChar::ReplacementCharacter;
    else if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
      s[i] = u' ';
  }
  return s;
}

// Row 1 holds the titles; each transaction fills a row below, its date and amount columns
// as numbers, the others as text. False when a cell could not be stored (the sheet is full).
bool FillSheet(TSheetSink& sink, const std::vector<TParsedTransaction*>& tlist) {
  const QStringList header = View::CSVHeader();
  const QStringList noted = View::DateAmountColumns();
  const int rowNumber = View::ColumnIndex(TColumnKind::RowNumber);
  std::vector<bool> converted(header.size());
  for (qsizetype c = 0; c < header.size(); ++c) {
    converted[c] = noted.contains(header[c]);
    if (!sink.Text(0, static_cast<int>(c), CellText(header[c]))) return false;
  }
  int row = 1;
  for (const TParsedTransaction* t : tlist) {
    if (!t) continue;
    if (row >= sink.MaxRows()) return false;
    const QStringList fields = View::CSVRow(*t, true);
    for (qsizetype c = 0; c < fields.size() && c < header.size(); ++c) {
      const QString& text = fields[c];
      const int column = static_cast<int>(c);
      TDateTime date = 0;
      double amount = 0;
      if (text.isEmpty()) continue;
      bool stored = false;
      if (converted[c] && DateOfColumn(*t, column, date))
        stored = sink.Number(row, column, date, ECellFormat::Date);
      else if (converted[c] && AmountOfText(text, amount))
        stored = sink.Number(row, column, amount, c == rowNumber ? ECellFormat::Count : ECellFormat::Amount);
      else
        stored = sink.Text(row, column, CellText(text));
      if (!stored) return false;
    }
    ++row;
  }
  return true;
}

bool WriteXLSX(const std::vector<TParsedTransaction*>& tlist, const QString& path) {
  TXlsxSink sink(path);
  return sink.Ready() && FillSheet(sink, tlist) && sink.Close();
}

bool WriteXLS(const std::vector<TParsedTransaction*>& tlist, const QString& path) {
  TXlsSink sink;
  if (!FillSheet(sink, tlist)) return false;
  const QByteArray bytes = sink.Finish();
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const bool written = out.write(bytes) == bytes.size();
  out.close();
  return written && out.error() == QFile::NoError;
}

}  // namespace

bool TCSVHelper::CreateExcel(int CSVTarget, const std::vector<TParsedTransaction*>& tlist,
                             const QString& filename) {
  if ((CSVTarget != ctXLSX && CSVTarget != ctXLS) || filename.isEmpty()) return false;
  const TDecimalSeparatorScope decimal(u'.');
  const QFileInfo target(filename);
  // The workbook is written beside the target and renamed over it only when complete, so a
  // failed export never costs the file that was there.
  QTemporaryFile temporary(
      target.absoluteDir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX")));
  if (!temporary.open()) return false;
  const QString temporaryName = temporary.fileName();
  temporary.close();
  // The new file takes the old one's permissions, or those of a fresh document.
  temporary.setPermissions(target.exists()
                               ? QFile::permissions(target.absoluteFilePath())
                               : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  if (!(CSVTarget == ctXLSX ? WriteXLSX(tlist, temporaryName) : WriteXLS(tlist, temporaryName))) return false;
  if (std::rename(QFile::encodeName(temporaryName).constData(),
                  QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
    return false;
  temporary.setAutoRemove(false);
  return true;
}
