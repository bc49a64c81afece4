#pragma once
// Renders a cell value with its number-format text into the text a user would see: General,
// number runs with grouping, scaling, percent and exponents, fractions, dates and times,
// text sections, colour and locale tags. The delimited-text export calls it for every cell.

#include "excel/model/formatsections.h"

#include <QString>

namespace xls {

struct TCellValue;
class TRichString;

// What the renderer asks of the workbook a value belongs to.
class TFormatWorkbook : public TFormatPalette {
 public:
  virtual bool GetDates1904() const = 0;
  // The active sheet's window lacks the show-zeros option.
  virtual bool HidesZeroValues() const = 0;
};

struct TXlNumberFormat {
  // colour is changed only by a colour tag of the section used; workbook may be null (the
  // 1900 system, zeros shown, no palette). Out-of-range dates give the overflow text.
  static void FormatValue(const TCellValue& value, const QString& format, TFormatColor& colour,
                          TRichString& result, const TFormatWorkbook* workbook);

  // The renderings of the plain kinds of values.
  static QString FormatNumber(double x, const QString& format, TFormatColor& colour, const TFormatWorkbook* workbook);
  static QString FormatDateTime(double dateTime, const QString& format, TFormatColor& colour,
                                const TFormatWorkbook* workbook);
  // A string value: sets keepRuns when the value's own rich text is the result.
  static QString FormatString(const QString& text, const QString& format, TFormatColor& colour,
                              const TFormatWorkbook* workbook, bool& keepRuns);

  // One section rendered by the general section renderer, never by the short cut of the
  // common amount formats: tests hold the two to the same text.
  static QString RenderedSection(double x, const QString& section);

  // The General form of a number with the current settings.
  static QString GeneralNumberText(double x);
};

// The format texts of the built-in formats 14 (short date) and 22 (short date and time),
// made from the current short date and long time patterns.
QString LocaleShortDateFormat();
QString LocaleShortDateTimeFormat();

}  // namespace xls
