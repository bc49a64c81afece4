#pragma once
// A one-sheet XLS workbook: BIFF8 records (workbook globals with fonts, number formats and
// cell formats, a shared string table, one worksheet of text and number cells) in an OLE2
// compound file with a single "Workbook" stream.
//
// Cells are added row by row, left to right, as the sheet's records are written in that
// order. The sheet holds at most 65,536 rows and 256 columns.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

class TBiff8SheetWriter {
 public:
  static constexpr int kMaxRows = 65536;
  static constexpr int kMaxColumns = 256;

  explicit TBiff8SheetWriter(const QString& sheetName = QStringLiteral("Sheet1"));

  // A cell format showing numbers with the number format code ("0.00", "mm/dd/yyyy");
  // returns the index that Number takes. At most 200 of them.
  int AddNumberFormat(const QString& code);
  // False when the cell lies outside the sheet or before the last cell added.
  bool Text(int row, int column, const QString& text);
  bool Number(int row, int column, double value, int format);
  // The compound file's bytes.
  QByteArray Finish() const;

 private:
  bool Place(int row, int column);
  QByteArray Globals(std::uint32_t sheetOffset) const;
  QByteArray SharedStrings() const;
  QByteArray Sheet() const;

  QString FSheetName;
  QStringList FFormats;  // custom number format codes, from index 164 on
  QStringList FStrings;  // the shared string table in order of first use
  QHash<QString, std::uint32_t> FStringIndex;
  std::uint32_t FStringUses = 0;
  QByteArray FCells;  // the worksheet's cell records
  int FLastRow = -1;
  int FLastColumn = -1;
  int FMaxColumn = -1;
};

// The bytes of an OLE2 compound file (version 3, 512-byte sectors) that holds one stream of
// the given name; a stream below the mini-stream cutoff is padded up to it.
QByteArray CompoundFileWithStream(const QString& streamName, const QByteArray& stream);
