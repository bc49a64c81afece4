// Opens the input as a workbook with the program's format detection and takes its active
// sheet down the program's workbook road to a QBO document.

#include "fuzz/fuzzworkbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ConvertWorkbook(data, size, xls::ffAutomatic);
  return 0;
}
