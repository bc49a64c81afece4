#pragma once
// Regional names and patterns of a named culture ("de-DE"), for the locale tags of number
// formats. They come from Qt's own locale data, so they do not depend on what locales the
// machine has installed.

#include "platform/formatsettings.h"

#include <QString>

namespace xls {

// Fills the month and day names, AM and PM texts and the date and time patterns of the
// culture into settings, leaving its separators and currency fields alone. False (and
// settings unchanged) when the culture is unknown.
bool ApplyCultureSettings(const QString& cultureName, TFormatSettings& settings);

// A Qt date or time picture in the pattern language of the date renderer.
QString PatternFromQtPicture(const QString& picture);

}  // namespace xls
