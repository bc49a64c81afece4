#pragma once
// Problems in a file that loading works around are not raised: they are handed as reports to
// one optional, process-wide listener and loading goes on.

#include "excel/model/engineobject.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace xls {

enum TEngineErrorKind : std::int32_t {
  ekUnknown = 0,
  ekRecoveryInvalidFormat,
  ekXlsxMissingPart,
  ekXlsxInvalidName,
  ekRecoveryInvalidName,
  ekRecoveryInvalidFormulaTokens,
  ekXlsTooManyPageBreaks,
};

class TEngineErrorInfo : public TEngineObject {
 public:
  TEngineErrorInfo(std::int32_t kind, const QString& message) : ErrorKind(kind), Message(message) {}
  QString ClassName() const override { return QStringLiteral("TEngineErrorInfo"); }
  std::int32_t ErrorKind;
  QString Message;
};

// A number format whose text was cut while recovering a damaged record.
class TRecoveryInvalidFormat : public TEngineErrorInfo {
 public:
  TRecoveryInvalidFormat(const QString& message, const QString& formatText)
      : TEngineErrorInfo(ekRecoveryInvalidFormat, message), FormatText(formatText) {}
  QString ClassName() const override { return QStringLiteral("TRecoveryInvalidFormat"); }
  QString FormatText;
};

class TXlsxMissingPartError : public TEngineErrorInfo {
 public:
  TXlsxMissingPartError(const QString& message, const QString& partName)
      : TEngineErrorInfo(ekXlsxMissingPart, message), PartName(partName) {}
  QString ClassName() const override { return QStringLiteral("TXlsxMissingPartError"); }
  QString PartName;
};

class TXlsxInvalidNameError : public TEngineErrorInfo {
 public:
  TXlsxInvalidNameError(const QString& message, const QString& name)
      : TEngineErrorInfo(ekXlsxInvalidName, message), Name(name) {}
  QString ClassName() const override { return QStringLiteral("TXlsxInvalidNameError"); }
  QString Name;
};

class TRecoveryInvalidNameError : public TEngineErrorInfo {
 public:
  TRecoveryInvalidNameError(const QString& message, const QString& name)
      : TEngineErrorInfo(ekRecoveryInvalidName, message), Name(name) {}
  QString ClassName() const override { return QStringLiteral("TRecoveryInvalidNameError"); }
  QString Name;
};

class TRecoveryInvalidFormulaTokens : public TEngineErrorInfo {
 public:
  explicit TRecoveryInvalidFormulaTokens(const QString& message)
      : TEngineErrorInfo(ekRecoveryInvalidFormulaTokens, message) {}
  QString ClassName() const override { return QStringLiteral("TRecoveryInvalidFormulaTokens"); }
};

class TXlsTooManyPageBreaksError : public TEngineErrorInfo {
 public:
  explicit TXlsTooManyPageBreaksError(const QString& message)
      : TEngineErrorInfo(ekXlsTooManyPageBreaks, message) {}
  QString ClassName() const override { return QStringLiteral("TXlsTooManyPageBreaksError"); }
};

using TEngineTraceListener = std::function<void(const TEngineErrorInfo&)>;

// Tracing is on from the start; nothing in the program assigns a listener, tests do.
bool IsTracing();
void SetTracing(bool on);
void SetTraceListener(TEngineTraceListener listener);
bool HasTraceListeners();
// Hands the report to the listener when tracing is on and one is assigned; the report ends
// here in every case, also when the listener raises.
void TraceError(std::unique_ptr<TEngineErrorInfo> report);

}  // namespace xls
