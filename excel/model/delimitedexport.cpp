#include "excel/model/delimitedexport.h"

#include "excel/model/cellrecords.h"
#include "excel/model/engineerrors.h"
#include "excel/model/engineformatsettings.h"
#include "excel/model/numberformat.h"
#include "excel/model/quicknumbertext.h"
#include "excel/model/richstring.h"
#include "excel/model/sst.h"
#include "excel/model/workbook.h"
#include "excel/model/xlsfile.h"
#include "platform/texthash.h"

#include <algorithm>
#include <bit>
#include <typeinfo>
#include <vector>

namespace xls {

bool TextNeedsQuoting(QChar delimiter, const QString& text) {
  for (QChar c : text)
    if (c == delimiter || c == u'\r' || c == u'\n' || c == u'"') return true;
  return false;
}

QString QuoteText(const QString& text, QChar quote) {
  QString out;
  out.reserve(text.size() + 2);
  out.append(quote);
  for (QChar c : text) {
    out.append(c);
    if (c == quote) out.append(quote);
  }
  out.append(quote);
  return out;
}

namespace {

// A date format whose day and month are both numbers and come before the year, without a
// time: "dd/mm/yyyy", "mm.dd.yy". Its text alone says nothing of which number is the day, and the reader of
// the text guesses the order from the values, which fails whenever no day is above 12.
bool IsNumericDateFormat(const QString& format) {
  int years = 0, monthRun = 0, longestMonth = 0, dayRun = 0, dayNumbers = 0;
  QChar last, first;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c == u';') break;
    // A literal text or a [colour], [$-locale] or [condition] part: passed over whole.
    if (c == u'"' || c == u'[') {
      const qsizetype end = format.indexOf(c == u'"' ? u'"' : u']', i + 1);
      if (end < 0) return false;
      i = end;
      last = QChar();
      continue;
    }
    if (c == u'\\' || c == u'_' || c == u'*') {
      ++i;
      last = QChar();
      continue;
    }
    const QChar l = c.toLower();
    if (l == u'h' || l == u's' || l == u'a' || l == u'0' || l == u'#' || l == u'@' || l == u'e' || l == u'g')
      return false;
    monthRun = l == u'm' ? (last == u'm' ? monthRun + 1 : 1) : monthRun;
    dayRun = l == u'd' ? (last == u'd' ? dayRun + 1 : 1) : dayRun;
    if (l == u'm') longestMonth = std::max(longestMonth, monthRun);
    if (l == u'd' && dayRun == 1) ++dayNumbers;
    if (l == u'd' && dayRun > 2) return false;  // a weekday's name
    if (l == u'y') ++years;
    if (first.isNull() && (l == u'd' || l == u'm' || l == u'y')) first = l;
    last = l;
  }
  // Year first ("yyyy.mm.dd") is read one way only.
  return years > 0 && dayNumbers > 0 && longestMonth > 0 && longestMonth <= 2 && first != u'y';
}

// The format texts of the cell XFs, looked up once per XF. An XF the workbook does not have
// renders as General, so one damaged cell does not end the whole export.
class TFormatCache {
 public:
  explicit TFormatCache(const TXlsFile& file) : FFile(file) {
    FTexts.resize(static_cast<std::size_t>(file.Workbook().Globals->CellXFs.Count()));
    FKnown.resize(FTexts.size(), 0);
    FQuick.resize(FTexts.size());
  }
  const QString& Get(std::int32_t xf) {
    if (xf < 0 || static_cast<std::size_t>(xf) >= FTexts.size()) return FGeneral;
    auto i = static_cast<std::size_t>(xf);
    if (!FKnown[i]) Learn(i);
    return FTexts[i];
  }
  // The quick form of the XF's format, recognised with its text.
  const TQuickNumberFormat& Quick(std::int32_t xf) {
    if (xf < 0 || static_cast<std::size_t>(xf) >= FTexts.size()) return FQuickGeneral;
    auto i = static_cast<std::size_t>(xf);
    if (!FKnown[i]) Learn(i);
    return FQuick[i];
  }

 private:
  // Every cell asks for its XF's format: the lookup stays inline, the first one of an XF not.
  [[gnu::noinline]] void Learn(std::size_t i) {
    FTexts[i] = FFile.GetFormatString(static_cast<std::int32_t>(i));
    // A date cell's value is the date: written in the regional short date, as the built-in
    // date format is, so its day and month never depend on the reader's guess.
    if (IsNumericDateFormat(FTexts[i])) FTexts[i] = LocaleShortDateFormat();
    FQuick[i] = TQuickNumberFormat::For(FTexts[i]);
    FKnown[i] = 1;
  }

  const TXlsFile& FFile;
  std::vector<QString> FTexts;
  std::vector<unsigned char> FKnown;
  std::vector<TQuickNumberFormat> FQuick;
  QString FGeneral;
  TQuickNumberFormat FQuickGeneral = TQuickNumberFormat::For(QString());
};

// The fields of numbers already rendered with a format, quoted as written: a statement repeats
// its dates and many of its amounts, and rendering is the dearest step of the export. A fixed
// table where a new text takes the place of the one before it, so the cache never grows and
// never allocates a node.
class TRenderCache {
 public:
  static constexpr std::size_t kSlots = 1 << 13;
  TRenderCache() : FSlots(kSlots) {}
  const QString* Find(std::int32_t xf, double x) const {
    const TSlot& slot = FSlots[SlotOf(xf, x)];
    return slot.Used && slot.XF == xf && slot.Bits == std::bit_cast<std::uint64_t>(x) ? &slot.Text : nullptr;
  }
  void Add(std::int32_t xf, double x, const QString& text) {
    TSlot& slot = FSlots[SlotOf(xf, x)];
    slot.Bits = std::bit_cast<std::uint64_t>(x);
    slot.XF = xf;
    slot.Used = true;
    slot.Text = text;
  }

 private:
  struct TSlot {
    std::uint64_t Bits = 0;
    std::int32_t XF = 0;
    bool Used = false;
    QString Text;
  };
  static std::size_t SlotOf(std::int32_t xf, double x) {
    const std::uint64_t h = MixBits(std::bit_cast<std::uint64_t>(x) ^ (static_cast<std::uint64_t>(xf) << 47));
    return static_cast<std::size_t>(h & (kSlots - 1));
  }
  std::vector<TSlot> FSlots;
};

// A number in one of the everyday formats, written without a string of its own; false when
// the full renderer must write it.
template <class TWriter>
bool WriteQuickNumber(TWriter& writer, const TQuickNumberFormat& quick, double x,
                      const TFormatSettings& settings, QChar delimiter) {
  if (!quick.Known()) return false;
  char16_t text[TQuickNumberFormat::kMaxChars + 2];
  const int n = quick.Render(x, settings, text + 1);
  if (n == 0) return false;
  bool quote = false, quoteInside = false;
  for (int i = 1; i <= n; ++i) {
    const char16_t c = text[i];
    quote = quote || c == delimiter.unicode() || c == u'\r' || c == u'\n';
    quoteInside = quoteInside || c == u'"';
  }
  if (quoteInside) {
    writer.Write(QuoteText(QString(reinterpret_cast<const QChar*>(text + 1), n), u'"'));
  } else if (quote) {  // a thousands separator that is the delimiter
    text[0] = text[n + 1] = u'"';
    writer.Write(text, static_cast<std::size_t>(n) + 2);
  } else {
    writer.Write(text + 1, static_cast<std::size_t>(n));
  }
  return true;
}

// The shared-string entry a cell refers to when its text has no runs; null for any other cell.
const TSSTEntry* PlainSharedString(const TBaseRecord* record) {
  // The class is final: its own type is the only one to look for.
  if (!record || typeid(*record) != typeid(TSSTEntry)) return nullptr;
  const auto* entry = static_cast<const TSSTEntry*>(record);
  return !entry->HasRuns() ? entry : nullptr;
}

[[noreturn]] void RaiseTooLarge(std::int64_t rows, std::int64_t cols) {
  throw EEngineXlsAdapterException(
      QStringLiteral("The sheet is too large to write as text: %1 rows by %2 columns, more than %3 cells.")
          .arg(rows)
          .arg(cols)
          .arg(kMaxExportFields),
      49);
}

// Collects the export's text as lines of UTF-8 instead of a stream's bytes. Each write is
// encoded as the stream writer encodes it (a surrogate pair within it as one character, a
// lone surrogate as the replacement character), and each row is cut at its line ends as the
// decoded text would be: a CR or LF byte is never part of a longer UTF-8 sequence.
// A row's writes wait as UTF-16 and are encoded once the row ends: nearly every row is ASCII
// without a line end, which one pass over the whole row finds and narrows to bytes several
// units at a time. A surrogate at either end of a write can never pair with one of another
// write, so it waits as the replacement character already.
class TLineCollector {
 public:
  explicit TLineCollector(TTextLines& lines) : FLines(lines), FUnits(256) {}
  void Write(QChar c) {
    const char16_t u = c.unicode();
    Write(&u, 1);
  }
  void Write(const QString& text) {
    Write(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
  }
  // A text of a byte a character (Latin-1) as its field, when it needs no quotes (holds no
  // delimiter, line end or quote); false, writing nothing, when it does.
  bool WritePlainLatin1(const std::uint8_t* text, std::size_t n, QChar delimiter) {
    const char16_t d = delimiter.unicode();
    for (std::size_t i = 0; i < n; ++i) {
      const char16_t c = text[i];
      if (c == d || c == u'\r' || c == u'\n' || c == u'"') return false;
    }
    if (n == 0) return true;
    if (FUsed + n > FUnits.size()) FUnits.resize(std::max(2 * FUnits.size(), FUsed + n));
    char16_t* out = FUnits.data() + FUsed;
    for (std::size_t i = 0; i < n; ++i) out[i] = text[i];
    FUsed += n;
    return true;
  }
  void Write(const char16_t* text, std::size_t n) {
    if (n == 0) return;
    if (FUsed + n > FUnits.size()) FUnits.resize(std::max(2 * FUnits.size(), FUsed + n));
    char16_t* out = FUnits.data() + FUsed;
    for (std::size_t i = 0; i < n; ++i) out[i] = text[i];
    // Every quote of a row is in a field written quoted, which starts with one: a quote
    // within such a field is one of its text, written doubled.
    if (text[0] == u'"')
      for (std::size_t i = 1; i + 1 < n; ++i)
        if (text[i] == u'"') FLines.NoteUnplainRow();
    if ((out[0] & 0xFC00) == 0xDC00) out[0] = 0xFFFD;
    if ((out[n - 1] & 0xFC00) == 0xD800) out[n - 1] = 0xFFFD;
    FUsed += n;
  }
  void WriteLine() {
    const char16_t* units = FUnits.data();
    const std::size_t n = FUsed;
    char16_t all = 0, least = 0xFFFF;
    for (std::size_t i = 0; i < n; ++i) {
      all |= units[i];
      least = std::min(least, units[i]);
    }
    // Line ends among them.
    const bool control = least < u' ';
    if (control) FLines.NoteUnplainRow();
    if (all < 0x80 && !control) {
      char* out = FLines.Extend(n);
      for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>(units[i]);
      FLines.EndLine();
    } else {
      for (std::size_t i = 0; i < n; ++i)
        if (units[i] == 0x009D || units[i] == 0x00A0) FLines.NoteUnplainRow();
      EncodeRow();
      CutRow();
    }
    FUsed = 0;
  }

 private:
  // The row's units into FRow as UTF-8, a lone surrogate as the replacement character.
  void EncodeRow() {
    // At most three bytes per code unit (a surrogate pair gives four for two units).
    FRow.resize(3 * FUsed);
    char* out = FRow.data();
    const char16_t* text = FUnits.data();
    const std::size_t n = FUsed;
    for (std::size_t i = 0; i < n; ++i) {
      std::uint32_t c = text[i];
      if (c < 0x80) {
        *out++ = static_cast<char>(c);
      } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
      } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
        ++i;
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
      } else {
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    FRow.resize(static_cast<std::size_t>(out - FRow.data()));
  }
  // FRow as the lines its line ends make.
  void CutRow() {
    const char* u = FRow.data();
    const std::size_t n = FRow.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (u[i] != '\r' && u[i] != '\n') continue;
      FLines.Append(u + start, i - start);
      if (u[i] == '\r' && i + 1 < n && u[i + 1] == '\n') ++i;
      start = i + 1;
    }
    FLines.Append(u + start, n - start);
  }

  TTextLines& FLines;
  std::vector<char16_t> FUnits;
  std::size_t FUsed = 0;
  std::string FRow;
};

template <class TWriter>
void ExportRange(TWriter& writer, const TXlsFile& file, QChar delimiter, const TXlsCellRange& range,
                 bool exportHidden);

}  // namespace

void UsedRange(const TXlsFile& file, std::int32_t& lastRow, std::int32_t& lastCol) {
  // Every row with a row entry and every column with a stored cell, blank cells that only
  // carry a format included, as a spreadsheet saves its text.
  lastRow = file.GetRowCount();
  lastCol = file.GetColCount(file.GetActiveSheet(), false);
  std::int32_t valueRow = 0, valueCol = 0;
  file.GetValueExtent(valueRow, valueCol);
  // Beyond the last value only formatted blanks (or bare row entries) can lie. One styled
  // cell at the sheet's far corner would turn them into a million lines of delimiters, so
  // past the values they are written only while they stay few.
  if (std::int64_t{lastRow - valueRow} * std::max(lastCol, 1) > kMaxBlankPaddingFields) {
    lastRow = valueRow;
    // The rows left out may have held the far column.
    const TCellList& cells = file.Workbook().Sheets->GetSheet(file.GetActiveSheet() - 1).Cells;
    lastCol = 0;
    for (std::int32_t r = 0; r < lastRow; ++r)
      if (const TCellAndRowRecordList* entry = cells.RowAt(r))
        if (const TCell* last = entry->LastCell()) lastCol = std::max(lastCol, last->GetCol() + 1);
  }
  if (std::int64_t{lastCol - valueCol} * std::max(lastRow, 1) > kMaxBlankPaddingFields) lastCol = valueCol;
}

void ExportRangeAsDelimitedText(TXmlStreamWriter& writer, const TXlsFile& file, QChar delimiter,
                                const TXlsCellRange& range, bool exportHidden) {
  ExportRange(writer, file, delimiter, range, exportHidden);
}

QStringList TTextLines::Take() {
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(FEnds.size()));
  std::size_t start = 0;
  for (std::size_t end : FEnds) {
    const char* bytes = FBytes.data() + start;
    const auto n = static_cast<qsizetype>(end - start);
    lines.append(FAscii ? QString::fromLatin1(bytes, n) : QString::fromUtf8(bytes, n));
    start = end;
  }
  FBytes = std::string();
  FEnds = std::vector<std::size_t>();
  return lines;
}

void ExportDelimitedLines(TTextLines& lines, const TXlsFile& file, QChar delimiter, bool exportHidden) {
  TLineCollector collector(lines);
  ExportRange(collector, file, delimiter, TXlsCellRange(), exportHidden);
}

namespace {

template <class TWriter>
void ExportRange(TWriter& writer, const TXlsFile& file, QChar delimiter, const TXlsCellRange& range,
                 bool exportHidden) {
  std::int32_t firstRow = range.Top, firstCol = range.Left, lastRow = range.Bottom, lastCol = range.Right;
  if (!range.IsSet) {
    firstRow = 1;
    firstCol = 1;
    UsedRange(file, lastRow, lastCol);
  }
  if (lastRow < firstRow || lastCol < firstCol) return;
  const std::int64_t rows = std::int64_t{lastRow} - firstRow + 1;
  const std::int64_t cols = std::int64_t{lastCol} - firstCol + 1;

  const TSheet& sheet = file.Workbook().Sheets->GetSheet(file.GetActiveSheet() - 1);
  const TCellList& cells = sheet.Cells;
  // The last column of each line: the range's own in a set range; in the used range the
  // table's width or the row's last value, so the text grows with the values, not with the
  // rectangle they span.
  // A sheet whose lines would carry fewer empty fields than this right of its table keeps
  // every line as wide as the range, as spreadsheets write it.
  constexpr std::int64_t kMaxPaddingFields = 1000000;
  std::int32_t tableWidth = lastCol;
  if (!range.IsSet) {
    const std::int32_t table = cells.TableWidth();
    if (table > 0 && rows * (lastCol - table) > kMaxPaddingFields) tableWidth = table;
  }
  auto lineEnd = [&](std::int32_t r) {
    if (range.IsSet || tableWidth == lastCol) return lastCol;
    return std::max(tableWidth, std::min(lastCol, cells.LastValueColumn(r - 1)));
  };
  std::int64_t fields = rows * tableWidth;
  if (tableWidth < lastCol)
    for (std::int32_t r = firstRow; r <= lastRow && fields <= kMaxExportFields; ++r)
      fields += lineEnd(r) - tableWidth;
  if (fields > kMaxExportFields) RaiseTooLarge(rows, cols);
  const IRichTextFonts* fonts = &file.Workbook().Globals->Fonts;
  TFormatCache formats(file);
  std::vector<bool> hiddenCols;
  if (!exportHidden) {
    hiddenCols.resize(static_cast<std::size_t>(cols));
    for (std::int32_t g = firstCol; g <= lastCol; ++g)
      hiddenCols[static_cast<std::size_t>(g - firstCol)] = sheet.IsColHidden(g - 1);
  }
  auto colHidden = [&](std::int32_t g) {
    return !exportHidden && hiddenCols[static_cast<std::size_t>(g - firstCol)];
  };
  std::int32_t rowEnd = lastCol;
  // The empty fields from column c to column k - 1 and the delimiters after them.
  auto fillGap = [&](std::int32_t c, std::int32_t k) {
    for (std::int32_t g = c; g < k; ++g) {
      if (colHidden(g)) continue;
      if (g < rowEnd) writer.Write(delimiter);
    }
  };

  const TFormatSettings& settings = CurrentFormatSettings().Active();
  TFormatColor colour;
  TRichString rendered;
  TRenderCache cache;
  // A text as its field: quoted when it holds the delimiter, a line end or a quote.
  auto field = [&](const QString& text) {
    return TextNeedsQuoting(delimiter, text) ? QuoteText(text, u'"') : text;
  };
  // The field of one cell value.
  auto render = [&](const TCellValue& value, std::int32_t xf) -> QString {
    const QString& format = formats.Get(xf);
    if (value.Kind == cvkString && format.isEmpty()) return field(value.Text.Text());
    const bool numeric = value.Kind == cvkNumber || value.Kind == cvkDateTime;
    if (numeric)
      if (const QString* known = cache.Find(xf, value.Number)) return *known;
    colour = TFormatColor();
    TXlNumberFormat::FormatValue(value, format, colour, rendered, &file);
    QString text = field(rendered.Text());
    if (numeric) cache.Add(xf, value.Number, text);
    return text;
  };
  for (std::int32_t r = firstRow; r <= lastRow; ++r) {
    if (!exportHidden && sheet.IsRowHidden(r - 1)) continue;
    std::int32_t c = firstCol;
    rowEnd = lineEnd(r);
    if (const TCellAndRowRecordList* entry = cells.RowAt(r - 1)) {
      std::int32_t index = 0;
      entry->Find(firstCol - 1, index);
      for (; index < entry->Count(); ++index) {
        const TCell& cell = entry->SettledCell(index);
        const std::int32_t k = cell.GetCol() + 1;
        if (k > rowEnd) break;
        fillGap(c, k);
        c = k + 1;
        if (colHidden(k)) continue;
        const std::int32_t xf = cell.GetXF();
        if (cell.IsInline()) {
          // An inline number is written from the cell, without a cell value of its own; one
          // of another format (a date) is rendered once and found again in the cache.
          const double x = cell.InlineNumber();
          if (!WriteQuickNumber(writer, formats.Quick(xf), x, settings, delimiter)) {
            if (const QString* known = cache.Find(xf, x))
              writer.Write(*known);
            else
              writer.Write(render(TCellValue::FromNumber(x), xf));
          }
        } else if (const auto* entry = PlainSharedString(cell.GetRecord());
                   entry && formats.Get(xf).isEmpty()) {
          // A shared string without runs in the General format is its own text, copied from
          // the entry where it needs no quotes.
          bool written = false;
          if constexpr (requires { writer.WritePlainLatin1(entry->StoredUnits(), std::size_t{0}, delimiter); })
            written = !entry->WideUnits() &&
                      writer.WritePlainLatin1(entry->StoredUnits(), static_cast<std::size_t>(entry->TextLength()),
                                              delimiter);
          if (!written) writer.Write(field(entry->Text()));
        } else {
          const TCellValue value = cell.GetValue(fonts);
          const bool quick = value.Kind == cvkNumber &&
                             WriteQuickNumber(writer, formats.Quick(xf), value.Number, settings, delimiter);
          if (!quick && !value.IsEmpty()) writer.Write(render(value, xf));
        }
        if (k < rowEnd) writer.Write(delimiter);
      }
    }
    fillGap(c, rowEnd + 1);
    writer.WriteLine();
  }
}

}  // namespace

void ExportDelimitedText(TXmlStreamWriter& writer, const TXlsFile& file, QChar delimiter, bool exportHidden) {
  ExportRangeAsDelimitedText(writer, file, delimiter, TXlsCellRange(), exportHidden);
}

}  // namespace xls
