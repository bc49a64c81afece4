#pragma once
// Expansion of numbered placeholders ("{0}", "{1:X4}") in the engine's message texts, and the
// loading of a message text under the engine's one resource lock.

#include "excel/model/varrec.h"

#include <QString>

namespace xls {

// A placeholder whose index has no argument, or that is not closed by "}", expands to nothing
// and loses only its "{"; the rest is copied as it stands ("{x}" gives "x}").
QString FormatPlaceholders(const QString& pattern, const TVarRecs& arguments);
QString BooleanText(bool value);
// The text of one of the program's built-in message strings, loaded under the engine's lock.
QString LoadResourceStringLocked(const char* resource);

}  // namespace xls
