#pragma once
// The engine's exceptions and its two numbered message tables: the core table of the workbook
// model and the adapter table of the file readers. Every failure of the engine is one of
// these exceptions, carrying its message number; callers format and raise through the
// routines below.

#include "excel/model/rtlexceptions.h"
#include "excel/model/varrec.h"

#include <QString>
#include <cstdint>
#include <span>

namespace xls {

class EEngineException : public Exception {
 public:
  using Exception::Exception;
};

class EEngineCoreException : public EEngineException {
 public:
  explicit EEngineCoreException(const QString& message, std::int32_t errorNumber = 0)
      : EEngineException(message), ErrorNumber(errorNumber) {}
  std::int32_t ErrorNumber;
};

class EEngineXlsAdapterException : public EEngineException {
 public:
  EEngineXlsAdapterException(const QString& message, std::int32_t errorNumber)
      : EEngineException(message), ErrorNumber(errorNumber) {}
  std::int32_t ErrorNumber;
};

class ETokenException : public EEngineXlsAdapterException {
 public:
  using EEngineXlsAdapterException::EEngineXlsAdapterException;
};

inline constexpr int kCoreMessageCount = 208;
inline constexpr int kAdapterMessageCount = 102;

// The message with its placeholders filled from arguments 0 .. lastIndex; lastIndex -1 gives
// the text unformatted. A number outside the table raises ERangeError.
QString GetCoreMessage(int number, const TVarRecs& arguments, int lastIndex);
QString GetXlsAdapterMessage(int number, const TVarRecs& arguments, int lastIndex);
// The same with every given argument (none: unformatted).
QString GetCoreMessage(int number, const TVarRecs& arguments = {});
QString GetXlsAdapterMessage(int number, const TVarRecs& arguments = {});

[[noreturn]] void RaiseCoreError(int number, const TVarRecs& arguments, int lastIndex);
[[noreturn]] void RaiseXlsAdapterError(int number, const TVarRecs& arguments, int lastIndex);
[[noreturn]] void RaiseCoreError(int number, const TVarRecs& arguments = {});
[[noreturn]] void RaiseXlsAdapterError(int number, const TVarRecs& arguments = {});

// The text of an Excel error code; codes 0 to 43 without an error of their own give the empty
// text, any other code "#N/A".
QString GetErrorText(int code);
// The code whose text equals text exactly; otherwise 42 (#N/A), or core error 105 when asked.
int ErrorCodeFromText(const QString& text, bool raiseWhenUnknown);
// The symbols of formula text, entries 0 to 38 (1 and 2 are "TRUE" and "FALSE"); another
// index raises ERangeError.
QString GetFormulaText(int index);
// The first character of each formula-text entry.
QChar GetFormulaChar(int index);
// 0 "Custom", 1 "Series", 2 "AM", 3 "PM"; another index raises ERangeError.
QString GetXlText(int index);

// The longest record payload any binary loader accepts. Writers put at most 8,224 bytes into
// one record; the slack above that accepts the files of writers that overshoot a little.
inline constexpr int kMaxRecordDataSize = 8233;
// The record size field of a BIFF record header; above kMaxRecordDataSize is adapter error 4.
int GetRecordDataSize(std::span<const std::uint8_t, 4> header);
void SetRecordDataSize(std::span<std::uint8_t, 4> header, int size);

// A number as formula text with the fixed settings: the general form with 15 digits from 0.001
// to 1E14 (and 0), scientific "d.ddE+nn" beyond.
QString FloatToTextFixed(double value);

}  // namespace xls
