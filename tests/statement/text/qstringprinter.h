#pragma once
// Lets GoogleTest show texts in failure messages as UTF-8 rather than as code units.
// Internal linkage, so another test file's printer for the same type cannot clash.

#include <QString>

#include <ostream>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
