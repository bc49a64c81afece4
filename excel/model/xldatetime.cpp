#include "excel/model/xldatetime.h"

#include "excel/model/datetimeparse.h"
#include "excel/model/xldatetimeerror.h"

#include <cmath>

namespace xls {

bool XlDateTime::IsOutOfRange(bool dates1904, int delta, double x) {
  if (x > MaxDateTime + RangeMargin || x < MinDateTime - RangeMargin) return true;
  if (dates1904)
    x += delta * Offset1904;
  else if (x < FirstShiftedSerial1900)
    x += delta;
  // NaN fails both comparisons and so counts as out of range.
  return !(x > MinDateTime && x < MaxDateTime);
}

bool XlDateTime::TryToDateTime(bool dates1904, double serial, double& dateTime) {
  if (IsOutOfRange(dates1904, +1, serial)) {
    dateTime = 0;
    return false;
  }
  if (dates1904)
    dateTime = serial + Offset1904;
  else
    dateTime = serial < FirstShiftedSerial1900 ? serial + 1 : serial;
  return true;
}

double XlDateTime::ToDateTime(bool dates1904, double serial) {
  double dt = 0;
  if (!TryToDateTime(dates1904, serial, dt)) RaiseDateOutOfRange(serial);
  return dt;
}

bool XlDateTime::TryToSerial(bool dates1904, double dateTime, double& serial) {
  if (dates1904)
    serial = dateTime - Offset1904;
  else
    serial = (dateTime > 1 && dateTime < FirstShiftedSerial1900) ? dateTime - 1 : dateTime;
  return !IsOutOfRange(dates1904, -1, dateTime);
}

double XlDateTime::ToSerial(bool dates1904, double dateTime) {
  double serial = 0;
  if (!TryToSerial(dates1904, dateTime, serial)) RaiseDateOutOfRange(dateTime);
  return serial;
}

bool XlDateTime::IsValidSerial(bool dates1904, double serial) { return !IsOutOfRange(dates1904, +1, serial); }

double IsoDateTextToSerial(const QString& text, bool dates1904) {
  if (text.isEmpty()) return 0;
  const double dt = TextToDateTime(text, 0);
  if (text.contains(u'-')) return XlDateTime::ToSerial(dates1904, dt);
  // A time alone: the same fraction in both systems.
  return dt - std::trunc(dt);
}

TCellValue CellValueDateToNumber(const TCellValue& value, bool dates1904) {
  if (value.Kind == cvkDateTime) return TCellValue::FromNumber(XlDateTime::ToSerial(dates1904, value.Number));
  if (value.Kind == cvkFormula) return TCellValue::FromFormulaValue(value.CachedResult);
  return value;
}

void CellValueToNumberAndKind(const TCellValue& value, double& number, std::int32_t& kind, std::uint8_t& errorCode) {
  const TCellValue v = CellValueDateToNumber(value, true);
  kind = v.Kind;
  errorCode = 255;
  number = 0;
  switch (v.Kind) {
    case cvkNumber: number = v.Number; break;
    case cvkError:
      errorCode = std::uint8_t(v.AsError());
      break;
    case cvkBoolean: number = v.Number != 0 ? 1 : 0; break;
    case cvkString: number = v.Text.Text().isEmpty() ? 0 : 1; break;
    default: break;
  }
}

}  // namespace xls
