#pragma once
// The date and time parts of number formats. A run of Excel date tokens («d-mmm-yy»,
// «h:mm AM/PM») becomes a pattern of the renderer's own pattern language, which RenderPattern
// applies to the value's date-time; elapsed-time brackets («[h]», «[mm]») and the system
// date and time tags are rendered here too.

#include "excel/model/formatsectionstate.h"
#include "platform/formatsettings.h"

#include <QString>

namespace xls {

// The calendar parts of a date-time, rounded as a whole to the nearest millisecond.
struct TDateTimeParts {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
  int DayOfWeek = 0;  // 0 Sunday
};
bool DecodeDateTimeParts(double dateTime, TDateTimeParts& parts);

// Applies a pattern: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes after h), y yy yyy,
// h hh, n nn, s ss, z zz zzz, t tt, c, am/pm, a/p, ampm, aaa aaaa, e, g, "/", ":" and
// quoted texts. False when the date-time cannot be rendered.
bool RenderPattern(const QString& pattern, const TFormatSettings& settings, double dateTime, QString& text);

// A run of date and time tokens at the section's position; false (position unchanged) when
// the run holds no token. May end the section with the overflow text.
bool TryDateTimeRun(TSectionState& state);

// An elapsed-time bracket («[h]», «[mm]», «[ss]») at the position; false when none.
bool TryElapsedTime(TSectionState& state);

// The section is the system long date ("[$-F800]") or long time ("[$-F400]").
enum class TSystemTag { None, LongDate, LongTime };
TSystemTag FindSystemTag(const QString& section);
// The date-time rendered with the current settings' long date or long time pattern.
QString RenderSystemDateTime(TSystemTag tag, double dateTime);

}  // namespace xls
