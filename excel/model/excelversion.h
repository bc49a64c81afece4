#pragma once
// The Excel generations a workbook can name (the application that saved it), and so the
// template that new workbooks and new sheets of that generation are made from.

namespace xls {

enum TExcelFileFormat { v2003 = 0, v2007 = 1, v2010 = 2, v2013 = 3, v2016 = 4, v2019 = 5 };

}  // namespace xls
