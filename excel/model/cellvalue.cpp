/*
 * Builds, reads, compares and hashes the value of one cell, held as a kind plus a few shared
 * fields. Numbers, dates, booleans and error codes all sit in the double Number, while strings and
 * formula text sit in Text, so Kind decides how a field is read. The From functions set both
 * together, the As functions throw when the kind differs, and the To functions convert instead. A
 * formula is shown and converted through its cached result. Parsers for XML booleans and number
 * text stand beside this.
 */
#include "excel/model/cellvalue.h"

#include "excel/model/engineerrors.h"
#include "excel/model/engineformatsettings.h"
#include "excel/model/enginenumbers.h"
#include "excel/model/hashing.h"
#include "excel/model/placeholders.h"
#include "platform/pictureformat.h"

#include "platform/textutil.h"

#include <array>

namespace xls {

namespace {

TCellValue Make(std::int32_t kind, double number) {
  TCellValue v;
  v.Kind = kind;
  v.Number = number;
  return v;
}

// The match is exact: a DateTime does not pass as a Number although both use the same field.
void Require(const TCellValue& v, std::int32_t kind) {
  if (v.Kind != kind)
    throw EEngineCoreException(FormatPlaceholders(
        LoadResourceStringLocked(
            "The TCellValue contains a {0} and it can't be automatically converted to {1}"),
        {CellValueKindName(v.Kind), CellValueKindName(kind)}));
}

}  // namespace

// The table runs in the order of TCellValueKind, so a new kind needs a name here and a new upper
// bound. A kind outside the range gives a null string.
QString CellValueKindName(std::int32_t kind) {
  static const char* const kNames[] = {"Empty",   "Number", "DateTime", "StringValue",
                                       "Boolean", "Error",  "Formula"};
  if (kind < cvkEmpty || kind > cvkFormula) return QString();
  return QString::fromLatin1(kNames[kind]);
}

TCellValue TCellValue::Empty() { return TCellValue(); }

TCellValue TCellValue::Clear() { return TCellValue(); }

TCellValue TCellValue::FromNumber(double number) { return Make(cvkNumber, number); }
// Whole numbers beyond 2^53 may be rounded by the double: 9007199254740993 is stored as
// 9007199254740992.
TCellValue TCellValue::FromInt64(std::int64_t number) { return Make(cvkNumber, static_cast<double>(number)); }
TCellValue TCellValue::FromDateTime(double dateTime) { return Make(cvkDateTime, dateTime); }

TCellValue TCellValue::FromString(const QString& text) { return FromRichString(TRichString::Create(text)); }

TCellValue TCellValue::FromRichString(const TRichString& text) {
  TCellValue v;
  v.Kind = cvkString;
  v.Text = text;
  return v;
}

TCellValue TCellValue::FromBoolean(bool value) { return Make(cvkBoolean, value ? 1.0 : 0.0); }
TCellValue TCellValue::FromError(int code) { return Make(cvkError, code); }

// Takes over the text, cached result and span, the same three that AsFormula hands back to
// TFormula::Create.
TCellValue TCellValue::FromFormula(const TFormula& formula) {
  TCellValue v;
  v.Kind = cvkFormula;
  v.Text = TRichString::Create(formula.Text);
  v.CachedResult = formula.CachedResult;
  v.Span = formula.Span;
  return v;
}

TCellValue TCellValue::FromFormulaValue(const TSingleFormulaValue& value) {
  switch (value.Kind) {
    case fvkEmpty:
      return Empty();
    case fvkNumber:
      return FromNumber(value.Number);
    case fvkDateTime:
      return FromDateTime(value.Number);
    case fvkStringValue:
      return FromString(value.Text);
    case fvkBoolean:
      return FromBoolean(value.Number != 0);
    case fvkError:
      // Make keeps the code as the double it came in; FromError takes an int and would cut off a
      // fraction before AsError could round it.
      return Make(cvkError, value.Number);
    case fvkCellAddress:
      return FromString(value.ToString());
    default:
      return Empty();
  }
}

double TCellValue::AsNumber() const {
  Require(*this, cvkNumber);
  return Number;
}

double TCellValue::AsDateTime() const {
  Require(*this, cvkDateTime);
  return Number;
}

QString TCellValue::AsString() const {
  Require(*this, cvkString);
  return Text.Text();
}

const TRichString& TCellValue::AsRichString() const {
  Require(*this, cvkString);
  return Text;
}

bool TCellValue::AsBoolean() const {
  Require(*this, cvkBoolean);
  return Number != 0;
}

int TCellValue::AsError() const {
  Require(*this, cvkError);
  return RoundHalfEvenToInt(Number);
}

TFormula TCellValue::AsFormula() const {
  Require(*this, cvkFormula);
  return TFormula::Create(Text.Text(), CachedResult, Span);
}

QString TCellValue::ToString() const {
  switch (Kind) {
    case cvkEmpty:
      return QString();
    case cvkNumber:
      return FloatToTextGeneral(Number, 15, 0, CurrentFormatSettings().Active().DecimalSeparator);
    case cvkDateTime:
      return FormatDateTime(QStringLiteral("c"), Number, CurrentFormatSettings().Active());
    case cvkString:
      return Text.Text();
    case cvkBoolean:
      return GetFormulaText(Number != 0 ? 1 : 2);
    case cvkError:
      return GetErrorText(RoundHalfEvenToInt(Number));
    case cvkFormula:
      // FromFormulaValue returns no formula kind, so this recursion goes one level deep.
      return FromFormulaValue(CachedResult).ToString();
    default:
      return QStringLiteral("ERROR");
  }
}

TRichString TCellValue::ToRichString() const {
  if (Kind == cvkString) return Text;
  return TRichString::Create(ToString());
}

TSingleFormulaValue TCellValue::ToFormulaValue() const {
  switch (Kind) {
    case cvkNumber:
      return TFormulaValue::FromNumber(Number);
    case cvkDateTime:
      return TFormulaValue::FromDateTime(Number);
    case cvkString:
      return TFormulaValue::FromString(Text.Text());
    case cvkBoolean:
      return TFormulaValue::FromBoolean(Number != 0);
    case cvkError: {
      // Copied field by field to keep an unrounded code, so an error survives the way to a formula
      // value and back unchanged.
      TSingleFormulaValue v;
      v.Kind = fvkError;
      v.Number = Number;
      return v;
    }
    case cvkFormula:
      return CachedResult;
    default:
      return TSingleFormulaValue();
  }
}

// Kinds are compared first, so number 1 and boolean true differ, and so do a number and a date
// with the same Number.
bool TCellValue::Equals(const TCellValue& a, const TCellValue& b) {
  if (a.Kind != b.Kind) return false;
  switch (a.Kind) {
    case cvkEmpty:
      return true;
    case cvkNumber:
    case cvkDateTime:
      return a.Number == b.Number;
    case cvkString:
      return a.Text.Equals(b.Text);
    case cvkBoolean:
      return (a.Number != 0) == (b.Number != 0);
    case cvkError:
      // Codes are compared after rounding, so 7.2 and 7 are the same error; the hash rounds in the
      // same way.
      return a.AsError() == b.AsError();
    case cvkFormula:
      return a.AsFormula().Equals(b.AsFormula());
    default:
      return true;
  }
}

// Values that Equals calls equal must hash alike. Kind is not mixed in: a number and a date with
// the same Number collide, and Equals then tells them apart.
std::int32_t TCellValue::GetHashCode() const {
  switch (Kind) {
    case cvkEmpty:
      return 17;
    case cvkNumber:
    case cvkDateTime:
      return HashDouble(Number);
    case cvkString:
      return GetStringHashCode(Text.Text());
    case cvkBoolean:
      return HashBoolean(Number != 0);
    case cvkError:
      return HashInt64(AsError());
    case cvkFormula:
      return GetStringHashCode(Text.Text());
    default:
      return 0;
  }
}

QString CellValueToTextWrapper(const TCellValue& value) { return value.ToString(); }

int ParseXmlBoolean(const QString& text) {
  // The words are told apart by their hash alone, as every name switch of the XML readers.
  struct TWord {
    std::uint32_t hash;
    int value;
  };
  static const std::array<TWord, 6> kWords = {{
      {SwitchHash(QStringLiteral("0")), 0},
      {SwitchHash(QStringLiteral("false")), 0},
      {SwitchHash(QStringLiteral("off")), 0},
      {SwitchHash(QStringLiteral("1")), 1},
      {SwitchHash(QStringLiteral("true")), 1},
      {SwitchHash(QStringLiteral("on")), 1},
  }};
  // The text goes in untrimmed, so blanks around a word count. When no entry matches, the raise
  // below has to throw, since there is nothing to return.
  const std::uint32_t hash = SwitchHash(text);
  for (const TWord& w : kWords)
    if (w.hash == hash) return w.value;
  RaiseCoreError(1, {text});
}

bool TryParseNumberText(const QString& text, bool useRegionalSettings, double& number) {
  bool percent = false, currency = false, exponent = false;
  return TryParseNumberText(text, useRegionalSettings, number, percent, currency, exponent);
}

// The flags are set before the number is parsed, so they are also filled for text that fails.
// number is written only on success.
bool TryParseNumberText(const QString& text, bool useRegionalSettings, double& number, bool& hasPercent,
                        bool& hasCurrency, bool& hasExponent) {
  const TEngineFormatSettings& settings =
      useRegionalSettings ? CurrentFormatSettings() : FixedFormatSettings();
  hasPercent = false;
  hasCurrency = false;
  // Looks from the second character on: "1e5" sets it, "e5" does not. Ordinary words such as
  // "hello" set it too.
  hasExponent = text.toLower().indexOf(u'e', 1) >= 1;
  const QString trimmed = Trim(text);
  QString work = text;
  // One sign is taken off, the leading one first, so "%5%" leaves "5%" to the parser.
  if (trimmed.startsWith(u'%')) {
    work = trimmed.mid(1);
    hasPercent = true;
  } else if (trimmed.endsWith(u'%')) {
    work = trimmed.left(trimmed.size() - 1);
    hasPercent = true;
  }
  const QString& symbol = settings.Active().CurrencyString;
  // Percent wins over currency, so text with both reports percent alone. An empty symbol would be
  // found at position 0 of anything, hence the test.
  if (!hasPercent && !symbol.isEmpty()) {
    const qsizetype at = trimmed.indexOf(symbol);
    if (at >= 0) {
      auto allOf = [](const QString& s, QStringView allowed) {
        for (QChar c : s)
          if (!allowed.contains(c)) return false;
        return true;
      };
      const QString before = trimmed.left(at);
      const QString after = trimmed.mid(at + symbol.size());
      // The symbol must stand near an end, with at most two sign or bracket characters outside it.
      // With "$" as symbol, "-$5" passes by the "-" before it, and "12$34" fails on both sides.
      hasCurrency = (at <= 2 && allOf(before, u"-(")) || (after.size() <= 2 && allOf(after, u"-)"));
    }
  }
  double value = 0;
  if (!TryTextToFloat(work, settings, value)) return false;
  // "50%" reaches the parser as "50" and ends as 0.5.
  number = hasPercent ? value / 100 : value;
  return true;
}

QString GetParameterName(int kind) {
  static const char* const kNames[] = {"ActiveSheet",
                                       "SheetFrom",
                                       "SheetDest",
                                       "SheetCount",
                                       "CellMergedIndex",
                                       "NamedRangeIndex",
                                       "ImageIndex",
                                       "ObjectIndex",
                                       "CommentIndex",
                                       "SourceSheet",
                                       "HyperLinkIndex",
                                       "OutlineLevel",
                                       "IgnoreCase",
                                       "AutoShapeIndex",
                                       "ChartIndex",
                                       "SeriesIndex",
                                       "ConditionalFormatIndex",
                                       "PercentOfUsedSheet",
                                       "Level",
                                       "PageScale",
                                       "DataValidationIndex",
                                       "FormatIndex",
                                       "NumberOfThreads",
                                       "Index",
                                       "FirstSheetVisible",
                                       "ScreenScaling",
                                       "Position"};
  // Callers pass a position in the table, so the order is fixed: 0 is ActiveSheet, 6 ImageIndex
  // and 26 Position. New names go at the end.
  if (kind < 0 || kind >= static_cast<int>(std::size(kNames))) return QString();
  return QString::fromLatin1(kNames[kind]);
}

}  // namespace xls
