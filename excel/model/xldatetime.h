#pragma once
// Date serials of the two date systems of a workbook and the engine's date-times (days since
// 30 December 1899, the fraction the time of day). In the 1900 system serial 1 is 1 January
// 1900 and serial 60 the 29 February 1900 that never was; in the 1904 system serial 0 is
// 1 January 1904. dates1904 chooses the system (false: 1900).

#include "excel/model/cellvalue.h"

#include <QString>
#include <cstdint>

namespace xls {

struct XlDateTime {
  // The valid date-times lie strictly between these: 31 December 99 and 1 January 10000.
  static constexpr double MinDateTime = -657435.0;
  static constexpr double MaxDateTime = 2958466.0;
  // Slack of the quick test, in days, before the system's shift is applied.
  static constexpr double RangeMargin = 2924.0;
  // Date-time of serial 0 in the 1904 system.
  static constexpr double Offset1904 = 1462.0;
  // The 1900 system counts the fictitious 29 February 1900 from this serial on.
  static constexpr double FirstShiftedSerial1900 = 60.0;

  // delta +1 tests a serial (before its conversion to a date-time), -1 a date-time.
  static bool IsOutOfRange(bool dates1904, int delta, double x);
  // Raise core error 5 outside the range.
  static double ToDateTime(bool dates1904, double serial);
  static double ToSerial(bool dates1904, double dateTime);
  static bool TryToDateTime(bool dates1904, double serial, double& dateTime);
  // The serial is always computed; the result says whether it is in range.
  static bool TryToSerial(bool dates1904, double dateTime, double& serial);
  static bool IsValidSerial(bool dates1904, double serial);
};

// The serial of an ISO-like date and time text of an XLSX cell of type "d": 0 for the empty
// text, the time of day alone when the text has no date part. Raises the parser's
// conversion error and core error 5.
double IsoDateTextToSerial(const QString& text, bool dates1904);

// A date-time value becomes a number holding its serial (core error 5 out of range); a
// formula becomes the value of its cached result; anything else is copied.
TCellValue CellValueDateToNumber(const TCellValue& value, bool dates1904);

// The number, kind and error code (255 when none) of a value, date-times counted in the 1904
// system: numbers themselves, booleans 1 or 0, strings 1 when not empty, errors 0.
void CellValueToNumberAndKind(const TCellValue& value, double& number, std::int32_t& kind, std::uint8_t& errorCode);

}  // namespace xls
