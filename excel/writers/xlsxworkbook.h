#pragma once
// An XLSX workbook of libxlsxwriter, written to its file and freed once, whatever happens on the
// way.

#include <QFile>
#include <QString>

#include <xlsxwriter.h>

class TXlsxWorkbook {
 public:
  // No workbook (Get gives null) when the library cannot be loaded or the file not started.
  explicit TXlsxWorkbook(const QString& path) : FBook(workbook_new(QFile::encodeName(path).constData())) {}
  ~TXlsxWorkbook() {
    if (FBook) workbook_close(FBook);
  }
  TXlsxWorkbook(const TXlsxWorkbook&) = delete;
  TXlsxWorkbook& operator=(const TXlsxWorkbook&) = delete;
  lxw_workbook* Get() const { return FBook; }
  // Writes the file; false when it could not be written.
  bool Close() {
    lxw_workbook* book = FBook;
    FBook = nullptr;
    return book && workbook_close(book) == LXW_NO_ERROR;
  }

 private:
  lxw_workbook* FBook;
};
