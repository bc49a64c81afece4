#pragma once
// XLS workbooks: BIFF8 records (workbook globals with fonts, number formats and cell formats,
// a shared string table, one substream per worksheet of text, number, boolean, error and
// blank cells) in an OLE2 compound file with a single "Workbook" stream.
//
// Each sheet takes its cells row by row, left to right, as its records are written in that
// order. A sheet holds at most 65,536 rows and 256 columns.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TBiff8WorkbookWriter {
 public:
  static constexpr int kMaxRows = 65536;
  static constexpr int kMaxColumns = 256;
  // The cell format of cells without one of their own: the General number format.
  static constexpr int kGeneral = -1;

  // Returns the sheet's number (from 0). The name is cut to 31 characters.
  int AddSheet(const QString& name);
  int SheetCount() const { return static_cast<int>(FSheets.size()); }
  // A cell format showing numbers with the number format code ("0.00", "mm/dd/yyyy"); returns
  // the format the cell calls take, -2 when the 200 workbook-defined codes are used up.
  int AddNumberFormat(const QString& code);
  // A cell format of one of the built-in number formats (0 - 163) that every reader knows by
  // its number, such as 14 for the system's short date.
  int AddBuiltInFormat(std::uint16_t index);
  // The sheet shown when the workbook opens (the first by default).
  void SetActiveSheet(int sheet) { FActiveSheet = sheet; }
  // Dates count from 1 January 1904 instead of 1900.
  void SetDates1904(bool dates1904) { FDates1904 = dates1904; }
  // Zero values show as empty cells on the sheet.
  void SetHideZeros(int sheet, bool hide);

  // Each is false when the sheet does not exist, the cell lies outside the sheet or before the
  // last cell added to it, or the format is unknown.
  bool Text(int sheet, int row, int column, const QString& text, int format = kGeneral);
  bool Number(int sheet, int row, int column, double value, int format = kGeneral);
  bool Boolean(int sheet, int row, int column, bool value, int format = kGeneral);
  // One of the format's error codes (0x07 #DIV/0!, 0x2A #N/A and the others).
  bool Error(int sheet, int row, int column, std::uint8_t code, int format = kGeneral);
  // A cell with a format and no value.
  bool Blank(int sheet, int row, int column, int format = kGeneral);
  // A row of the default height, shown or hidden, that the sheet lists whether or not it
  // holds cells; rows are given in ascending order.
  bool Row(int sheet, int row, bool hidden);

  // The compound file's bytes.
  QByteArray Finish() const;

 private:
  struct TSheetData {
    TSheetData() {}
    QString Name;
    QByteArray Cells;  // the worksheet's cell records
    int LastRow = -1;
    int LastColumn = -1;
    int MaxColumn = -1;
    int LastRowEntry = -1;
    QByteArray Rows;  // the ROW records
    bool HideZeros = false;
  };
  // The cell's position checked and taken; the XF index of the format, or -1.
  int Place(int sheet, int row, int column, int format);
  void CellRecord(int sheet, std::uint16_t id, int row, int column, int xf, const QByteArray& value);
  QByteArray Globals(const std::vector<std::uint32_t>& sheetOffsets) const;
  QByteArray SharedStrings() const;
  QByteArray Sheet(int sheet) const;

  std::vector<TSheetData> FSheets;
  QStringList FFormats;                 // workbook-defined number format codes, from index 164 on
  std::vector<std::uint16_t> FCellXfs;  // the number format of each cell format, in order
  QStringList FStrings;                 // the shared string table in order of first use
  QHash<QString, std::uint32_t> FStringIndex;
  std::uint32_t FStringUses = 0;
  int FActiveSheet = 0;
  bool FDates1904 = false;
};

// A one-sheet XLS workbook of text and number cells.
class TBiff8SheetWriter {
 public:
  static constexpr int kMaxRows = TBiff8WorkbookWriter::kMaxRows;
  static constexpr int kMaxColumns = TBiff8WorkbookWriter::kMaxColumns;

  explicit TBiff8SheetWriter(const QString& sheetName = QStringLiteral("Sheet1"));

  // A cell format showing numbers with the number format code ("0.00", "mm/dd/yyyy");
  // returns the index that Number takes. At most 200 of them.
  int AddNumberFormat(const QString& code);
  // False when the cell lies outside the sheet or before the last cell added.
  bool Text(int row, int column, const QString& text) { return FBook.Text(0, row, column, text); }
  bool Number(int row, int column, double value, int format);
  // The compound file's bytes.
  QByteArray Finish() const { return FBook.Finish(); }

 private:
  TBiff8WorkbookWriter FBook;
  QStringList FCodes;
};

// The bytes of an OLE2 compound file (version 3, 512-byte sectors) that holds one stream of
// the given name; a stream below the mini-stream cutoff is padded up to it.
QByteArray CompoundFileWithStream(const QString& streamName, const QByteArray& stream);
