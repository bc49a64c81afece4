#pragma once
// Number and date pictures of the kind the statement side prints with ("0.00;-0.00",
// "#,##0.00", "MM/DD/YYYY", "yyyymmddhhnnss"). Separators, month and day names and the
// AM/PM texts come from the process format settings (or the ones passed in).
//
// Numbers: up to three sections separated by ";" (positive; negative; zero). "0" is a
// digit that is always written, "#" a digit written only when significant, "." marks the
// place of the decimal separator, a "," anywhere before it asks for thousands grouping,
// "E+" / "E-" / "e+" / "e-" followed by "0"s asks for scientific notation, and text in
// single or double quotes is written as it stands. A negative value printed with the
// first section gets a leading "-"; a second section writes its own sign. A value that
// rounds to zero at the section's precision takes the zero section when there is one,
// else the first section, and is never printed with a minus sign.
//
// Rounding is half away from zero on the shortest decimal text that reads back as the
// same double, so 1.005 prints "1.01" with "0.00" although its binary value lies below
// 1.005. Infinite and NaN values print as "INF", "-INF" and "NAN".
//
// Dates: d dd ddd dddd ddddd (short date) dddddd (long date), m mm mmm mmmm (m after an
// h or hh is minutes), yy yyyy, h hh, n nn, s ss, z zzz, t (short time), tt (long time),
// am/pm, a/p, ampm, c (short date and long time), "/" the date separator, ":" the time
// separator, quoted text literally; letters in either case.

#include "platform/clock.h"
#include "platform/formatsettings.h"

#include <QString>

QString FormatFloat(const QString& picture, double value);
QString FormatFloat(const QString& picture, double value, const TFormatSettings& settings);

QString FormatDateTime(const QString& picture, TDateTime dateTime);
QString FormatDateTime(const QString& picture, TDateTime dateTime, const TFormatSettings& settings);
