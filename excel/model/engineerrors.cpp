#include "excel/model/engineerrors.h"

#include "excel/model/enginenumbers.h"
#include "excel/model/formulavalue.h"

#include <array>
#include <cmath>

namespace xls {

namespace {

constexpr int kErrorTextCount = 44;
constexpr std::array<const char*, 39> kFormulaTexts = {
    "#", "TRUE", "FALSE", "=", ".",  ",", ",",  ",", "",      "{", "}", "(", ")",
    ";", ",",    "$",     ":", "'",  "!", "[",  "]", "TABLE", "+", "-", "*", "/",
    "^", "%",    "&",     "<", "<=", "=", ">=", ">", "<>",    "R", "C", "[", "]"};

constexpr std::array<const char*, 4> kXlTexts = {"Custom", "Series", "AM", "PM"};

}  // namespace

QString GetErrorText(int code) {
  if (code < 0 || code >= kErrorTextCount) return ErrorCodeText(ErrNA);
  return ErrorCodeText(code);
}

int ErrorCodeFromText(const QString& text, bool raiseWhenUnknown) {
  // The order in which the texts are tried: the most common errors first.
  static constexpr int kOrder[] = {ErrDiv0, ErrNA,  ErrName,  ErrNull,
                                   ErrNum,  ErrRef, ErrValue, ErrGettingData};
  for (int code : kOrder)
    if (text == GetErrorText(code)) return code;
  if (raiseWhenUnknown) RaiseCoreError(105, {text});
  return ErrNA;
}

QString GetFormulaText(int index) {
  if (index < 0 || index >= static_cast<int>(kFormulaTexts.size())) throw ERangeError();
  const QString text = QString::fromLatin1(kFormulaTexts[static_cast<std::size_t>(index)]);
  // The blank of formula text has no visible resource text.
  return text.isEmpty() ? QStringLiteral(" ") : text;
}

QChar GetFormulaChar(int index) { return GetFormulaText(index)[0]; }

QString GetXlText(int index) {
  if (index < 0 || index >= static_cast<int>(kXlTexts.size())) throw ERangeError();
  return QString::fromLatin1(kXlTexts[static_cast<std::size_t>(index)]);
}

int GetRecordDataSize(std::span<const std::uint8_t, 4> header) {
  const int size = header[2] | (header[3] << 8);
  if (size > kMaxRecordDataSize) RaiseXlsAdapterError(4);
  return size;
}

void SetRecordDataSize(std::span<std::uint8_t, 4> header, int size) {
  header[2] = static_cast<std::uint8_t>(size & 0xFF);
  header[3] = static_cast<std::uint8_t>((size >> 8) & 0xFF);
}

QString FloatToTextFixed(double value) {
  const double magnitude = std::fabs(value);
  if (value == 0 || (magnitude > 0.001 && magnitude < 1e14) || !std::isfinite(value))
    return FloatToTextGeneral(value, 15, 0, u'.');
  // "#.##############E+00": up to 15 significant digits, a signed exponent of two digits at least.
  return FloatToTextScientific(value, 15, 2, true, u'.');
}

}  // namespace xls
