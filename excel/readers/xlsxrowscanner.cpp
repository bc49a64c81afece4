#include "excel/readers/xlsxrowscanner.h"

namespace xls {

namespace {

inline bool IsXmlSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

inline bool EndsName(char16_t c) { return IsXmlSpace(c) || c == u'/' || c == u'=' || c == u'>'; }

class TCursor {
 public:
  explicit TCursor(QStringView text) : FText(reinterpret_cast<const char16_t*>(text.utf16())), FSize(text.size()) {}

  qsizetype Position() const { return FPos; }
  bool AtEnd() const { return FPos >= FSize; }
  char16_t Peek() const { return FText[FPos]; }

  void SkipWhitespace() {
    while (FPos < FSize && IsXmlSpace(FText[FPos])) ++FPos;
  }
  // Takes literal when the text goes on with it.
  bool Take(QStringView literal) {
    const qsizetype n = literal.size();
    if (FSize - FPos < n || QStringView(FText + FPos, n) != literal) return false;
    FPos += n;
    return true;
  }
  // A start tag's name, which must be name and end as a name ends.
  bool TakeName(QStringView name) {
    const qsizetype n = name.size();
    if (FSize - FPos <= n || QStringView(FText + FPos, n) != name) return false;
    const char16_t next = FText[FPos + n];
    if (!EndsName(next) || next == u'=') return false;
    FPos += n;
    return true;
  }

  // The attributes and the close of a start tag whose name was just taken. False for any form
  // the general reader would read otherwise or refuse.
  bool TakeAttributes(TXlsxScannedAttributes& attributes, bool& isEmptyElement) {
    attributes.Clear();
    for (;;) {
      SkipWhitespace();
      if (AtEnd()) return false;
      if (Peek() == u'>') {
        ++FPos;
        isEmptyElement = false;
        return true;
      }
      if (Peek() == u'/') {
        if (FSize - FPos < 2 || FText[FPos + 1] != u'>') return false;
        FPos += 2;
        isEmptyElement = true;
        return true;
      }
      const qsizetype start = FPos;
      qsizetype colon = -1;
      while (FPos < FSize && !EndsName(FText[FPos])) {
        if (FText[FPos] == u':') colon = FPos;
        ++FPos;
      }
      if (FPos == start || AtEnd()) return false;
      const QStringView name(FText + start, FPos - start);
      const QStringView local = colon < 0 ? name : QStringView(FText + colon + 1, FPos - colon - 1);
      // Namespace declarations change what names mean: the general reader keeps track of them.
      if (name.startsWith(u"xmlns")) return false;
      SkipWhitespace();
      if (AtEnd() || FText[FPos++] != u'=') return false;
      SkipWhitespace();
      if (AtEnd()) return false;
      const char16_t quote = FText[FPos++];
      if (quote != u'"' && quote != u'\'') return false;
      const qsizetype valueStart = FPos;
      while (FPos < FSize && FText[FPos] != quote) {
        // References and _xHHHH_ escapes are decoded by the general reader.
        if (FText[FPos] == u'&' || FText[FPos] == u'_') return false;
        ++FPos;
      }
      if (AtEnd()) return false;
      if (!attributes.Add(local, QStringView(FText + valueStart, FPos - valueStart))) return false;
      ++FPos;
    }
  }

  // Element text up to "<"; false for text the general reader would decode.
  bool TakeText(QStringView& text) {
    const qsizetype start = FPos;
    while (FPos < FSize) {
      const char16_t c = FText[FPos];
      if (c == u'<') {
        text = QStringView(FText + start, FPos - start);
        return true;
      }
      if (c == u'&' || c == u'_' || c == u'\r') return false;
      ++FPos;
    }
    return false;
  }

 private:
  const char16_t* FText;
  qsizetype FSize;
  qsizetype FPos = 0;
};

bool ScanCellContent(TCursor& in, TXlsxScannedCell& cell) {
  for (;;) {
    in.SkipWhitespace();
    if (in.Take(u"</c>")) return true;
    if (cell.HasValue || !in.Take(u"<v>")) return false;
    if (!in.TakeText(cell.Value) || !in.Take(u"</v>")) return false;
    cell.HasValue = true;
  }
}

}  // namespace

bool TXlsxScannedAttributes::Add(QStringView localName, QStringView value) {
  if (FCount == kMax) return false;
  FNames[FCount] = localName;
  FValues[FCount] = value;
  ++FCount;
  return true;
}

QStringView TXlsxScannedAttributes::Find(QStringView localName) const {
  for (int i = 0; i < FCount; ++i)
    if (FNames[i] == localName) return FValues[i];
  return QStringView();
}

bool ScanXlsxRow(QStringView text, TXlsxScannedRow& row) {
  TCursor in(text);
  row.CellCount = 0;
  in.SkipWhitespace();
  bool rowIsEmpty = false;
  if (!in.Take(u"<") || !in.TakeName(u"row") || !in.TakeAttributes(row.Attributes, rowIsEmpty)) return false;
  if (!rowIsEmpty) {
    for (;;) {
      in.SkipWhitespace();
      if (in.Take(u"</row>")) break;
      if (!in.Take(u"<") || !in.TakeName(u"c")) return false;
      if (row.CellCount == static_cast<int>(row.Cells.size())) row.Cells.emplace_back();
      TXlsxScannedCell& cell = row.Cells[static_cast<std::size_t>(row.CellCount++)];
      cell.HasValue = false;
      cell.Value = QStringView();
      if (!in.TakeAttributes(cell.Attributes, cell.IsEmptyElement)) return false;
      if (!cell.IsEmptyElement && !ScanCellContent(in, cell)) return false;
    }
  }
  row.Length = static_cast<int>(in.Position());
  return true;
}

}  // namespace xls
