#pragma once
// Core error 5 for a date serial or date-time outside the valid range.

namespace xls {

[[noreturn]] void RaiseDateOutOfRange(double value);

}  // namespace xls
