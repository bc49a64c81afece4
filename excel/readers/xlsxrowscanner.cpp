#include "excel/readers/xlsxrowscanner.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace xls {

namespace {

// What the scanner stops at, by ASCII character: one table look-up per character instead of a
// chain of comparisons, on text that is nearly all names, values and digits.
enum : std::uint8_t {
  kSpace = 1,        // XML whitespace
  kEndsName = 2,     // whitespace, "/", "=", ">"
  kStopsValue = 4,   // the quotes, and the "&" and "_" the general reader decodes
  kStopsText = 8,    // "<", and the "&", "_" and CR the general reader decodes
};

constexpr std::array<std::uint8_t, 128> MakeClasses() {
  std::array<std::uint8_t, 128> classes{};
  for (const char c : {' ', '\t', '\n', '\r'}) classes[static_cast<std::size_t>(c)] |= kSpace | kEndsName;
  for (const char c : {'/', '=', '>'}) classes[static_cast<std::size_t>(c)] |= kEndsName;
  for (const char c : {'"', '\'', '&', '_'}) classes[static_cast<std::size_t>(c)] |= kStopsValue;
  for (const char c : {'<', '&', '_', '\r'}) classes[static_cast<std::size_t>(c)] |= kStopsText;
  return classes;
}

constexpr std::array<std::uint8_t, 128> kClasses = MakeClasses();

inline bool Is(char16_t c, std::uint8_t what) { return c < 128 && (kClasses[c] & what) != 0; }

inline bool IsXmlSpace(char16_t c) { return Is(c, kSpace); }

inline bool EndsName(char16_t c) { return Is(c, kEndsName); }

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
  template <std::size_t N>
  bool Take(const char16_t (&literal)[N]) {
    constexpr qsizetype n = N - 1;
    if (FSize - FPos < n || !Matches(literal, n)) return false;
    FPos += n;
    return true;
  }
  // A start tag's name, which must be name and end as a name ends.
  template <std::size_t N>
  bool TakeName(const char16_t (&name)[N]) {
    constexpr qsizetype n = N - 1;
    if (FSize - FPos <= n || !Matches(name, n)) return false;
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
      if (FPos - start >= 5 && FText[start] == u'x' && FText[start + 1] == u'm' && FText[start + 2] == u'l' &&
          FText[start + 3] == u'n' && FText[start + 4] == u's')
        return false;
      SkipWhitespace();
      if (AtEnd() || FText[FPos++] != u'=') return false;
      SkipWhitespace();
      if (AtEnd()) return false;
      const char16_t quote = FText[FPos++];
      if (quote != u'"' && quote != u'\'') return false;
      const qsizetype valueStart = FPos;
      while (FPos < FSize) {
        const char16_t c = FText[FPos];
        if (Is(c, kStopsValue)) {
          if (c == quote) break;
          // References and _xHHHH_ escapes are decoded by the general reader.
          if (c == u'&' || c == u'_') return false;
        }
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
      if (Is(c, kStopsText)) {
        if (c != u'<') return false;
        text = QStringView(FText + start, FPos - start);
        return true;
      }
      ++FPos;
    }
    return false;
  }

 private:
  bool Matches(const char16_t* literal, qsizetype n) const {
    for (qsizetype i = 0; i < n; ++i)
      if (FText[FPos + i] != literal[i]) return false;
    return true;
  }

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
  const qsizetype n = localName.size();
  for (int i = 0; i < FCount; ++i) {
    if (FNames[i].size() != n) continue;
    const QChar* a = FNames[i].data();
    const QChar* b = localName.data();
    qsizetype k = 0;
    while (k < n && a[k] == b[k]) ++k;
    if (k == n) return FValues[i];
  }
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
