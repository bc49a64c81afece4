#pragma once
// The value of one cell as the workbook model hands it out and takes it in. Fields the kind
// does not use keep what they held; comparisons, hashes and conversions read only the fields
// of the current kind.

#include "excel/model/formula.h"
#include "excel/model/formulavalue.h"
#include "excel/model/richstring.h"

#include <QString>
#include <cstdint>

namespace xls {

enum TCellValueKind : std::int32_t {
  cvkEmpty = 0,
  cvkNumber = 1,
  cvkDateTime = 2,
  cvkString = 3,
  cvkBoolean = 4,
  cvkError = 5,
  cvkFormula = 6,
};

QString CellValueKindName(std::int32_t kind);

struct TCellValue {
  std::int32_t Kind = cvkEmpty;
  // Number; date-time (days since 30 December 1899); 1 or 0 for booleans; the error code.
  double Number = 0;
  // The string with its runs, or the formula text.
  TRichString Text;
  TSingleFormulaValue CachedResult;
  TFormulaSpan Span;

  static TCellValue Empty();
  // Every field emptied, for resetting a cell list entry.
  static TCellValue Clear();
  static TCellValue FromNumber(double number);
  static TCellValue FromInt64(std::int64_t number);
  static TCellValue FromDateTime(double dateTime);
  static TCellValue FromString(const QString& text);
  static TCellValue FromRichString(const TRichString& text);
  static TCellValue FromBoolean(bool value);
  static TCellValue FromError(int code);
  static TCellValue FromFormula(const TFormula& formula);
  // Formula-value kinds 0 to 5 give the same kind, kind 7 a string of its text, others empty.
  static TCellValue FromFormulaValue(const TSingleFormulaValue& value);

  bool IsEmpty() const { return Kind == cvkEmpty; }
  bool IsNumber() const { return Kind == cvkNumber; }
  bool IsDateTime() const { return Kind == cvkDateTime; }
  bool IsString() const { return Kind == cvkString; }
  bool IsBoolean() const { return Kind == cvkBoolean; }
  bool IsError() const { return Kind == cvkError; }
  bool IsFormula() const { return Kind == cvkFormula; }

  // Each requires its kind; another raises EEngineCoreException "The TCellValue contains a X
  // and it can't be automatically converted to Y".
  double AsNumber() const;
  double AsDateTime() const;
  QString AsString() const;
  const TRichString& AsRichString() const;
  bool AsBoolean() const;
  // The stored code rounded to the nearest integer, halves to even.
  int AsError() const;
  TFormula AsFormula() const;

  // With the current regional settings; booleans are always "TRUE" and "FALSE".
  QString ToString() const;
  TRichString ToRichString() const;
  TSingleFormulaValue ToFormulaValue() const;

  static bool Equals(const TCellValue& a, const TCellValue& b);
  std::int32_t GetHashCode() const;
  friend bool operator==(const TCellValue& a, const TCellValue& b) { return Equals(a, b); }
};

QString CellValueToTextWrapper(const TCellValue& value);

// 0 for "0", "false" and "off", 1 for "1", "true" and "on" (exact case); any other word is
// core error 1.
int ParseXmlBoolean(const QString& text);
// A number written as text, with a leading or trailing "%" (divided by 100). A currency
// symbol is noticed but not accepted.
bool TryParseNumberText(const QString& text, bool useRegionalSettings, double& number);
bool TryParseNumberText(const QString& text, bool useRegionalSettings, double& number, bool& hasPercent,
                        bool& hasCurrency, bool& hasExponent);

// The parameter names the workbook interface's range checks put into their messages; the
// empty text for an unknown kind.
QString GetParameterName(int kind);

}  // namespace xls
