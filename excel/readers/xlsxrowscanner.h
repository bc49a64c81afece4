#pragma once
// Reads a sheet row in the plain form nearly every writer gives it straight from the decoded
// text: "<row ...>", cells "<c .../>" or "<c ...><v>text</v></c>", "</row>", with only
// whitespace between the tags. Anything else (a formula, an inline string, a reference or
// escape, a comment, a prefixed or namespace-declaring name, a row cut by the end of the text)
// is not taken, and the general reader reads that row, so both roads give the same cells.

#include <QStringView>
#include <cstdint>
#include <vector>

namespace xls {

// The attributes of one tag as views into the text, in the order written.
class TXlsxScannedAttributes {
 public:
  // As many as the general reader keeps by position; a tag with more is left to it.
  static constexpr int kMax = 11;

  void Clear() { FCount = 0; }
  bool Add(QStringView localName, QStringView value);
  // The value of the first attribute with this local name whatever its prefix, as the general
  // reader's lookup answers; empty when there is none.
  QStringView Find(QStringView localName) const;
  int Count() const { return FCount; }

 private:
  QStringView FNames[kMax];
  QStringView FValues[kMax];
  int FCount = 0;
};

struct TXlsxScannedCell {
  TXlsxScannedAttributes Attributes;
  bool IsEmptyElement = false;
  bool HasValue = false;
  QStringView Value;
  // Left to the caller, which places and types the cell.
  std::int32_t Column = 0;
  std::int32_t XF = 0;
  int Type = 0;
};

struct TXlsxScannedRow {
  TXlsxScannedAttributes Attributes;
  // Cells [0, CellCount) are this row's; the vector keeps its capacity from row to row.
  std::vector<TXlsxScannedCell> Cells;
  int CellCount = 0;
  // Characters the row took, with the whitespace before it.
  int Length = 0;
};

// True when text starts with a whole row element in the plain form (after whitespace); row
// then holds views into text.
bool ScanXlsxRow(QStringView text, TXlsxScannedRow& row);

}  // namespace xls
