#include "excel/model/formulavalue.h"

#include "excel/model/engineerrors.h"
#include "excel/model/engineformatsettings.h"
#include "excel/model/enginenumbers.h"
#include "excel/model/placeholders.h"
#include "platform/pictureformat.h"

#include <cmath>

namespace xls {

namespace {

[[noreturn]] void RaiseWrongKind(std::int32_t actual, std::int32_t wanted) {
  throw EEngineCoreException(
      FormatPlaceholders(LoadResourceStringLocked("Formula value is of type {0} and should be of type {1}"),
                         {FormulaValueKindName(actual), FormulaValueKindName(wanted)}));
}

void Require(const TSingleFormulaValue& v, std::int32_t kind) {
  if (v.Kind != kind) RaiseWrongKind(v.Kind, kind);
}

TSingleFormulaValue Make(std::int32_t kind, double number) {
  TSingleFormulaValue v;
  v.Kind = kind;
  v.Number = number;
  return v;
}

QString GeneralText(double value) {
  return FloatToTextGeneral(value, 15, 0, CurrentFormatSettings().Active().DecimalSeparator);
}

}  // namespace

bool IsValidErrorCode(int code) {
  switch (code) {
    case ErrNull:
    case ErrDiv0:
    case ErrValue:
    case ErrRef:
    case ErrName:
    case ErrNum:
    case ErrNA:
    case ErrGettingData:
      return true;
    default:
      return false;
  }
}

QString ErrorCodeText(int code) {
  switch (code) {
    case ErrNull:
      return QStringLiteral("#NULL!");
    case ErrDiv0:
      return QStringLiteral("#DIV/0!");
    case ErrValue:
      return QStringLiteral("#VALUE!");
    case ErrRef:
      return QStringLiteral("#REF!");
    case ErrName:
      return QStringLiteral("#NAME?");
    case ErrNum:
      return QStringLiteral("#NUM!");
    case ErrNA:
      return QStringLiteral("#N/A");
    case ErrGettingData:
      return QStringLiteral("#GETTING_DATA");
    default:
      return QString();
  }
}

QString FormulaValueKindName(std::int32_t kind) {
  static const char* const kNames[] = {"Empty",     "Number",  "DateTime",   "StringValue",
                                       "Boolean",   "Error",   "MissingArg", "CellAddress",
                                       "CellRange", "Range3D", "Average"};
  if (kind < 0 || kind > fvkAverage) return QString();
  return QString::fromLatin1(kNames[kind]);
}

void TSingleFormulaValue::Reset() {
  Kind = fvkEmpty;
  Number = 0;
  Text.clear();
  References.clear();
  Count = 0;
}

QString TSingleFormulaValue::ToString() const {
  switch (Kind) {
    case fvkEmpty:
    case fvkMissingArg:
      return QString();
    case fvkNumber:
      return GeneralText(Number);
    case fvkDateTime:
      return FormatDateTime(QStringLiteral("c"), Number, CurrentFormatSettings().Active());
    case fvkStringValue:
      return Text;
    case fvkBoolean:
      return BooleanText(Number != 0);
    case fvkError:
      return GetErrorText(RoundHalfEvenToInt(Number));
    case fvkAverage:
      return Count == 0 ? GetErrorText(ErrDiv0) : GeneralText(Number / static_cast<double>(Count));
    case fvkCellAddress:
    case fvkCellRange:
    case fvkRange3D:
      // References come only from formula evaluation, which this program does not carry.
      return QString();
    default:
      return QStringLiteral("ERROR");
  }
}

TSingleFormulaValue TFormulaValue::FromNumber(double value) { return Make(fvkNumber, value); }
TSingleFormulaValue TFormulaValue::FromInteger(std::int64_t value) {
  return Make(fvkNumber, static_cast<double>(value));
}
TSingleFormulaValue TFormulaValue::FromDateTime(double serial) { return Make(fvkDateTime, serial); }
TSingleFormulaValue TFormulaValue::FromString(const QString& text) {
  TSingleFormulaValue v;
  v.Kind = fvkStringValue;
  v.Text = text;
  return v;
}
TSingleFormulaValue TFormulaValue::FromBoolean(bool value) { return Make(fvkBoolean, value ? 1.0 : 0.0); }
TSingleFormulaValue TFormulaValue::FromError(int code) { return Make(fvkError, code); }

double TFormulaValue::AsNumber(const TSingleFormulaValue& v) {
  Require(v, fvkNumber);
  return v.Number;
}
double TFormulaValue::AsDateTime(const TSingleFormulaValue& v) {
  Require(v, fvkDateTime);
  return v.Number;
}
QString TFormulaValue::AsString(const TSingleFormulaValue& v) {
  Require(v, fvkStringValue);
  return v.Text;
}
bool TFormulaValue::AsBoolean(const TSingleFormulaValue& v) {
  Require(v, fvkBoolean);
  return v.Number != 0;
}
int TFormulaValue::AsError(const TSingleFormulaValue& v) {
  Require(v, fvkError);
  return RoundHalfEvenToInt(v.Number);
}

TFormulaSpan TFormulaSpan::Create(std::int32_t rows, std::int32_t columns, bool isTopLeft) {
  TFormulaSpan span;
  span.RowsMinusOne = rows - 1;
  span.ColsMinusOne = columns - 1;
  span.NotTopLeft = !isTopLeft;
  return span;
}

}  // namespace xls
