// Opens the input as an XLS workbook and takes its active sheet down the program's workbook
// road to a QBO document, as the statement import does.

#include "fuzz/fuzzworkbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ConvertWorkbook(data, size, xls::ffXls);
  return 0;
}
