#pragma once
// The few ways the container readers fail, in one place: plain run-time errors with fixed
// texts, engine adapter errors by number, and the stream-read error.

#include "excel/model/rtlexceptions.h"

#include <QString>
#include <cstdint>

namespace xls {

// A plain run-time exception with a fixed text.
[[noreturn]] void RaisePlainError(const QString& text);
// Engine adapter error n without arguments, or with one text or number argument.
[[noreturn]] void RaiseAdapterError(int number);
[[noreturn]] void RaiseAdapterError(int number, const QString& argument);
[[noreturn]] void RaiseAdapterError(int number, std::int64_t argument);
// Adapter message n's text raised as a plain exception (where the original raised the plain
// class with that text).
[[noreturn]] void RaisePlainAdapterMessage(int number);
// The read error of a stream that yields no byte: "End of stream reached with {0} bytes left
// to read".
[[noreturn]] void RaiseEndOfStream(std::int64_t bytesLeft);
// "Index out of bounds", the error of a list index outside its list.
[[noreturn]] void RaiseIndexError();
[[noreturn]] void RaiseKeyNotFoundError();

}  // namespace xls
