#pragma once
// Virtual mode: a load hands the cells of the sheets to the workbook interface's virtual-cell
// handlers instead of keeping them. The handlers choose the sheets: the start event names the
// first sheet to read, and each cell may name a later one, or none, to end the reading there.
// Sheets not read, and those after the reading ended, stay empty, so that sheet i still
// matches directory entry i.

#include <QStringList>
#include <cstdint>

namespace xls {

class TExcelFile;
class TSheet;

class TVirtualCellReader {
 public:
  explicit TVirtualCellReader(TExcelFile& file) : FFile(file) {}

  // Once the sheet directory is known: the start event gets the sheet names and says which
  // sheet (1-based) comes first; 0 reads none. Left alone, it is the first.
  void StartReading(const QStringList& sheetNames);
  // The sheet at this 0-based place is to be read.
  bool Wants(std::int32_t index) const { return index == FNext; }
  // No further sheet is to be read.
  bool Done() const { return FNext < 0 || FNext >= FCount; }
  // The cells the sheet at index holds, row by row, go to the read event, and the sheet is
  // left without cells or rows. A cell's event may name a later sheet, which ends this one, or
  // 0, which ends the reading; one already read or being read is adapter error 90. Left alone,
  // the sheet after this one comes next.
  void Flush(TSheet& sheet, std::int32_t index);
  // The sheet at index was wanted but gave no sheet to read (a part of a kind no reader
  // reads): the one after it comes next.
  void Passed(std::int32_t index) {
    if (FNext == index) FNext = index + 1;
  }

 private:
  TExcelFile& FFile;
  QStringList FNames;
  std::int32_t FCount = 0;
  std::int32_t FNext = -1;
};

}  // namespace xls
