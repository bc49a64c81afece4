#include "excel/model/engine/formulaeval.h"

#include "excel/model/cellvalue.h"
#include "excel/model/engineformatsettings.h"
#include "excel/model/enginenumbers.h"
#include "excel/model/numberformat.h"
#include "excel/model/richstring.h"
#include "excel/model/xldatetime.h"

#include <ixion/formula_function_opcode.hpp>
#include <ixion/formula_opcode.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace xls {

namespace {

using ixion::formula_function_t;
using F = ixion::formula_function_t;

// The functions evaluated here, and how many arguments each takes.
struct TFunctionArity {
  formula_function_t Function;
  int Min;
  int Max;  // -1: any number
};

constexpr TFunctionArity kFunctions[] = {
    {F::func_sum, 1, -1},      {F::func_average, 1, -1},  {F::func_min, 1, -1},
    {F::func_max, 1, -1},      {F::func_count, 1, -1},    {F::func_counta, 1, -1},
    {F::func_product, 1, -1},  {F::func_round, 2, 2},     {F::func_roundup, 2, 2},
    {F::func_rounddown, 2, 2}, {F::func_abs, 1, 1},       {F::func_int, 1, 1},
    {F::func_trunc, 1, 2},     {F::func_mod, 2, 2},       {F::func_sign, 1, 1},
    {F::func_sqrt, 1, 1},      {F::func_power, 2, 2},     {F::func_if, 2, 3},
    {F::func_and, 1, -1},      {F::func_or, 1, -1},       {F::func_not, 1, 1},
    {F::func_true, 0, 0},      {F::func_false, 0, 0},     {F::func_iferror, 2, 2},
    {F::func_iserror, 1, 1},   {F::func_isna, 1, 1},      {F::func_isblank, 1, 1},
    {F::func_isnumber, 1, 1},  {F::func_istext, 1, 1},    {F::func_na, 0, 0},
    {F::func_date, 3, 3},      {F::func_year, 1, 1},      {F::func_month, 1, 1},
    {F::func_day, 1, 1},       {F::func_text, 2, 2},      {F::func_concatenate, 1, -1},
    {F::func_left, 1, 2},      {F::func_right, 1, 2},     {F::func_mid, 3, 3},
    {F::func_len, 1, 1},       {F::func_upper, 1, 1},     {F::func_lower, 1, 1},
    {F::func_trim, 1, 1},      {F::func_value, 1, 1},     {F::func_vlookup, 3, 4},
    {F::func_hlookup, 3, 4},   {F::func_index, 2, 3},     {F::func_match, 2, 3},
    {F::func_sumif, 2, 3},     {F::func_countif, 2, 2},
};

const TFunctionArity* FindFunction(formula_function_t f) {
  for (const TFunctionArity& a : kFunctions)
    if (a.Function == f) return &a;
  return nullptr;
}

// Why a formula cannot be evaluated: it keeps its saved result.
struct TNotEvaluated {};

// Bounds on a formula that is evaluated: its tokens (Excel writes at most 8,192 characters),
// and the nesting of its parentheses, signs and calls. Operators in a row build a tree as deep
// as they are many, so the count of tokens bounds the evaluation's depth too.
constexpr std::size_t kMaxTokens = 4096;
constexpr int kMaxDepth = 128;

constexpr std::int64_t kSheetRows = 1048576;
constexpr std::int64_t kSheetCols = 16384;

// ---- values -------------------------------------------------------------------------------

struct TValue {
  enum TKind { Empty, Number, Text, Boolean, Error, Reference, Missing };
  TKind Kind = Empty;
  double Num = 0;  // the number, 1 or 0 for a boolean, the code of an error
  QString Str;
  ixion::abs_range_t Range;  // a reference, one cell or more

  static TValue OfNumber(double x) {
    TValue v;
    if (!std::isfinite(x)) return OfError(ErrNum);
    v.Kind = Number;
    v.Num = x == 0 ? 0 : x;  // no negative zero
    return v;
  }
  static TValue OfText(QString s) {
    TValue v;
    v.Kind = Text;
    v.Str = std::move(s);
    return v;
  }
  static TValue OfBoolean(bool b) {
    TValue v;
    v.Kind = Boolean;
    v.Num = b ? 1 : 0;
    return v;
  }
  static TValue OfError(int code) {
    TValue v;
    v.Kind = Error;
    v.Num = code;
    return v;
  }
  static TValue OfRange(const ixion::abs_range_t& r) {
    TValue v;
    v.Kind = Reference;
    v.Range = r;
    return v;
  }
  bool IsError() const { return Kind == Error; }
  int Code() const { return static_cast<int>(Num); }
};

TValue FromCell(const TSingleFormulaValue& v) {
  switch (v.Kind) {
    case fvkNumber:
    case fvkDateTime: return TValue::OfNumber(v.Number);
    case fvkStringValue: return TValue::OfText(v.Text);
    case fvkBoolean: return TValue::OfBoolean(v.Number != 0);
    case fvkError: return TValue::OfError(RoundHalfEvenToInt(v.Number));
    default: return TValue();
  }
}

// A number as a formula joins it to text: up to 15 significant digits, the current decimal
// separator.
QString NumberText(double x) { return TFormulaValue::FromNumber(x).ToString(); }

// Text that reads as a number where a number is needed ("12" + 1).
bool TextNumber(const QString& s, double& x) {
  const QString t = s.trimmed();
  if (t.isEmpty()) return false;
  return TryTextToFloat(t, CurrentFormatSettings(), x) && std::isfinite(x);
}

// ---- parsed formula -----------------------------------------------------------------------

struct TNode {
  enum TKind { Constant, Ref, Unary, Binary, Call };
  TKind Kind = Constant;
  TValue Value;                   // Constant
  ixion::abs_range_t Range;       // Ref
  ixion::fopcode_t Op = ixion::fop_unknown;  // Unary, Binary
  formula_function_t Function = F::func_unknown;
  std::vector<std::unique_ptr<TNode>> Args;
};
using TNodePtr = std::unique_ptr<TNode>;

class TParser {
 public:
  TParser(const ixion::formula_tokens_t& tokens, const ixion::abs_address_t& pos, const TFormulaCellSource& cells)
      : FTokens(tokens), FPos(pos), FCells(cells) {}

  TNodePtr Parse() {
    TNodePtr n = Comparison();
    if (FAt != FTokens.size()) throw TNotEvaluated();
    return n;
  }

 private:
  ixion::fopcode_t Peek() const { return FAt < FTokens.size() ? FTokens[FAt]->get_opcode() : ixion::fop_unknown; }
  bool AtEnd() const { return FAt >= FTokens.size(); }

  static TNodePtr MakeBinary(ixion::fopcode_t op, TNodePtr a, TNodePtr b) {
    auto n = std::make_unique<TNode>();
    n->Kind = TNode::Binary;
    n->Op = op;
    n->Args.push_back(std::move(a));
    n->Args.push_back(std::move(b));
    return n;
  }

  TNodePtr Comparison() {
    TNodePtr left = Concat();
    for (;;) {
      const ixion::fopcode_t op = Peek();
      if (op != ixion::fop_equal && op != ixion::fop_not_equal && op != ixion::fop_less && op != ixion::fop_greater &&
          op != ixion::fop_less_equal && op != ixion::fop_greater_equal)
        return left;
      ++FAt;
      left = MakeBinary(op, std::move(left), Concat());
    }
  }

  TNodePtr Concat() {
    TNodePtr left = Additive();
    while (Peek() == ixion::fop_concat) {
      ++FAt;
      left = MakeBinary(ixion::fop_concat, std::move(left), Additive());
    }
    return left;
  }

  TNodePtr Additive() {
    TNodePtr left = Multiplicative();
    while (Peek() == ixion::fop_plus || Peek() == ixion::fop_minus) {
      const ixion::fopcode_t op = FTokens[FAt++]->get_opcode();
      left = MakeBinary(op, std::move(left), Multiplicative());
    }
    return left;
  }

  TNodePtr Multiplicative() {
    TNodePtr left = Power();
    while (Peek() == ixion::fop_multiply || Peek() == ixion::fop_divide) {
      const ixion::fopcode_t op = FTokens[FAt++]->get_opcode();
      left = MakeBinary(op, std::move(left), Power());
    }
    return left;
  }

  // A sign binds closer than a power: -2^2 is 4.
  TNodePtr Power() {
    TNodePtr left = Sign();
    while (Peek() == ixion::fop_exponent) {
      ++FAt;
      left = MakeBinary(ixion::fop_exponent, std::move(left), Sign());
    }
    return left;
  }

  TNodePtr Sign() {
    // Nesting this deep comes from no statement: the formula keeps its saved result rather
    // than take the stack that deep.
    const TDepth depth(FDepth);
    if (Peek() == ixion::fop_minus || Peek() == ixion::fop_plus) {
      auto n = std::make_unique<TNode>();
      n->Kind = TNode::Unary;
      n->Op = FTokens[FAt++]->get_opcode();
      n->Args.push_back(Sign());
      return n;
    }
    return Primary();
  }

  TNodePtr Primary() {
    if (AtEnd()) throw TNotEvaluated();
    const ixion::formula_token& t = *FTokens[FAt++];
    auto n = std::make_unique<TNode>();
    switch (t.get_opcode()) {
      case ixion::fop_value: n->Value = TValue::OfNumber(t.get_value()); return n;
      case ixion::fop_string: n->Value = TValue::OfText(FCells.StringOf(t.get_uint32())); return n;
      case ixion::fop_single_ref: {
        const ixion::abs_address_t a = t.get_single_ref().to_abs(FPos);
        n->Kind = TNode::Ref;
        n->Range = ixion::abs_range_t(a);
        return n;
      }
      case ixion::fop_range_ref: {
        ixion::abs_range_t r = t.get_range_ref().to_abs(FPos);
        // A range across sheets is beyond this evaluator.
        if (r.first.sheet != r.last.sheet) throw TNotEvaluated();
        n->Kind = TNode::Ref;
        n->Range = r;
        return n;
      }
      case ixion::fop_function: {
        n->Kind = TNode::Call;
        n->Function = static_cast<formula_function_t>(t.get_uint32());
        // TRUE and FALSE come without parentheses.
        if (Peek() == ixion::fop_open) {
          ++FAt;
          Arguments(*n);
        }
        const TFunctionArity* a = FindFunction(n->Function);
        const int count = static_cast<int>(n->Args.size());
        if (!a || count < a->Min || (a->Max >= 0 && count > a->Max)) throw TNotEvaluated();
        return n;
      }
      case ixion::fop_open: {
        TNodePtr inner = Comparison();
        if (Peek() != ixion::fop_close) throw TNotEvaluated();
        ++FAt;
        return inner;
      }
      default: throw TNotEvaluated();
    }
  }

  // The arguments up to the closing parenthesis; an argument left out is Missing.
  void Arguments(TNode& call) {
    if (Peek() == ixion::fop_close) {
      ++FAt;
      return;
    }
    for (;;) {
      if (Peek() == ixion::fop_sep || Peek() == ixion::fop_close) {
        auto missing = std::make_unique<TNode>();
        missing->Value.Kind = TValue::Missing;
        call.Args.push_back(std::move(missing));
      } else {
        call.Args.push_back(Comparison());
      }
      if (Peek() == ixion::fop_sep) {
        ++FAt;
        continue;
      }
      if (Peek() == ixion::fop_close) {
        ++FAt;
        return;
      }
      throw TNotEvaluated();
    }
  }

  struct TDepth {
    explicit TDepth(int& depth) : Depth(++depth) {
      if (depth > kMaxDepth) {
        --depth;
        throw TNotEvaluated();
      }
    }
    ~TDepth() { --Depth; }
    int& Depth;
  };

  const ixion::formula_tokens_t& FTokens;
  ixion::abs_address_t FPos;
  const TFormulaCellSource& FCells;
  std::size_t FAt = 0;
  int FDepth = 0;
};

// ---- dates ---------------------------------------------------------------------------------

// Days from 1 January 1970 of a date of the proleptic Gregorian calendar, and back.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

// 30 December 1899, day 0 of the engine's date-times.
const std::int64_t kDateTimeEpoch = DaysFromCivil(1899, 12, 30);

// ---- evaluation ----------------------------------------------------------------------------

class TEvaluator {
 public:
  TEvaluator(const TFormulaCellSource& cells) : FCells(cells) {}

  TValue Eval(const TNode& n) {
    switch (n.Kind) {
      case TNode::Constant: return n.Value;
      case TNode::Ref: return TValue::OfRange(n.Range);
      case TNode::Unary: {
        const TValue v = Scalar(*n.Args[0]);
        double x = 0;
        if (!ToNumber(v, x)) return ErrorOf(v);
        return TValue::OfNumber(n.Op == ixion::fop_minus ? -x : x);
      }
      case TNode::Binary: return Binary(n.Op, Scalar(*n.Args[0]), Scalar(*n.Args[1]));
      case TNode::Call: return Call(n);
    }
    throw TNotEvaluated();
  }

  // The value of a node where one value is needed: a reference gives its cell's value.
  TValue Scalar(const TNode& n) { return Deref(Eval(n)); }

  TValue Deref(const TValue& v) {
    if (v.Kind == TValue::Missing) return TValue();
    if (v.Kind != TValue::Reference) return v;
    const ixion::abs_range_t& r = v.Range;
    // A range where one value is needed takes the cell in the formula's row or column; that
    // intersection is beyond this evaluator.
    if (r.first.row != r.last.row || r.first.column != r.last.column || r.all_rows() || r.all_columns())
      throw TNotEvaluated();
    return Cell(r.first);
  }

  TValue Cell(const ixion::abs_address_t& a) {
    TSingleFormulaValue cell;
    if (!FCells.CellValue(a, cell)) throw TNotEvaluated();
    return FromCell(cell);
  }

  // Every cell of a range that holds a value, row by row.
  template <typename Visit>
  void ForEachCell(const ixion::abs_range_t& range, Visit visit) {
    const ixion::abs_range_t used = FCells.UsedRange(range.first.sheet);
    const ixion::row_t top = range.all_rows() ? 0 : range.first.row;
    const ixion::row_t bottom = std::min(range.all_rows() ? used.last.row : range.last.row, used.last.row);
    const ixion::col_t left = range.all_columns() ? 0 : range.first.column;
    const ixion::col_t right =
        std::min(range.all_columns() ? used.last.column : range.last.column, used.last.column);
    for (ixion::row_t r = top; r <= bottom; ++r)
      for (ixion::col_t c = left; c <= right; ++c) {
        const TValue v = Cell(ixion::abs_address_t(range.first.sheet, r, c));
        if (v.Kind != TValue::Empty && !visit(v, r - top, c - left)) return;
      }
  }

  static bool ToNumber(const TValue& v, double& x) {
    switch (v.Kind) {
      case TValue::Empty:
      case TValue::Missing: x = 0; return true;
      case TValue::Number:
      case TValue::Boolean: x = v.Num; return true;
      case TValue::Text: return TextNumber(v.Str, x);
      default: return false;
    }
  }

  // The error an operand that is no number gives: its own error, else #VALUE!.
  static TValue ErrorOf(const TValue& v) { return v.IsError() ? v : TValue::OfError(ErrValue); }

  static QString ToText(const TValue& v) {
    switch (v.Kind) {
      case TValue::Number: return NumberText(v.Num);
      case TValue::Text: return v.Str;
      case TValue::Boolean: return v.Num != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
      default: return QString();
    }
  }

  // Text, numbers and booleans compare within their kind (text without regard to case); across
  // kinds a number is less than text, text less than a boolean. An empty cell is 0, "" or FALSE
  // beside the other side's kind.
  static int Compare(TValue a, TValue b) {
    auto rank = [](const TValue& v) { return v.Kind == TValue::Number ? 0 : v.Kind == TValue::Text ? 1 : 2; };
    auto blank = [](TValue& v, const TValue& other) {
      if (v.Kind != TValue::Empty) return;
      if (other.Kind == TValue::Text) v = TValue::OfText(QString());
      else if (other.Kind == TValue::Boolean) v = TValue::OfBoolean(false);
      else v = TValue::OfNumber(0);
    };
    blank(a, b);
    blank(b, a);
    if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;
    if (a.Kind == TValue::Text) {
      const int c = a.Str.compare(b.Str, Qt::CaseInsensitive);
      return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    return a.Num < b.Num ? -1 : a.Num > b.Num ? 1 : 0;
  }

  TValue Binary(ixion::fopcode_t op, const TValue& a, const TValue& b) {
    if (a.IsError()) return a;
    if (b.IsError()) return b;
    if (op == ixion::fop_concat) return TValue::OfText(ToText(a) + ToText(b));
    if (op >= ixion::fop_equal && op <= ixion::fop_greater_equal) {
      const int c = Compare(a, b);
      switch (op) {
        case ixion::fop_equal: return TValue::OfBoolean(c == 0);
        case ixion::fop_not_equal: return TValue::OfBoolean(c != 0);
        case ixion::fop_less: return TValue::OfBoolean(c < 0);
        case ixion::fop_greater: return TValue::OfBoolean(c > 0);
        case ixion::fop_less_equal: return TValue::OfBoolean(c <= 0);
        default: return TValue::OfBoolean(c >= 0);
      }
    }
    double x = 0, y = 0;
    if (!ToNumber(a, x)) return ErrorOf(a);
    if (!ToNumber(b, y)) return ErrorOf(b);
    switch (op) {
      case ixion::fop_plus: return TValue::OfNumber(x + y);
      case ixion::fop_minus: return TValue::OfNumber(x - y);
      case ixion::fop_multiply: return TValue::OfNumber(x * y);
      case ixion::fop_divide: return y == 0 ? TValue::OfError(ErrDiv0) : TValue::OfNumber(x / y);
      case ixion::fop_exponent:
        if (x == 0 && y < 0) return TValue::OfError(ErrDiv0);
        if (x == 0 && y == 0) return TValue::OfError(ErrNum);
        return TValue::OfNumber(std::pow(x, y));
      default: throw TNotEvaluated();
    }
  }

  // An argument as a number: an error, or text that is no number, ends the function.
  bool NumberArg(const TNode& n, double& x, TValue& error) {
    const TValue v = Scalar(n);
    if (ToNumber(v, x)) return true;
    error = ErrorOf(v);
    return false;
  }

  bool TextArg(const TNode& n, QString& s, TValue& error) {
    const TValue v = Scalar(n);
    if (v.IsError()) {
      error = v;
      return false;
    }
    s = ToText(v);
    return true;
  }

  // The numbers of the arguments as SUM and its kin take them: in a range only numbers count,
  // given directly numbers, booleans and numeric text do. An error ends the walk.
  bool Numbers(const TNode& call, std::vector<double>& out, TValue& error) {
    for (const TNodePtr& arg : call.Args) {
      const TValue v = Eval(*arg);
      if (v.Kind == TValue::Reference) {
        bool ok = true;
        ForEachCell(v.Range, [&](const TValue& cell, ixion::row_t, ixion::col_t) {
          if (cell.IsError()) {
            error = cell;
            ok = false;
            return false;
          }
          if (cell.Kind == TValue::Number) out.push_back(cell.Num);
          return true;
        });
        if (!ok) return false;
        continue;
      }
      double x = 0;
      if (v.Kind == TValue::Missing) continue;
      if (!ToNumber(v, x)) {
        error = ErrorOf(v);
        return false;
      }
      out.push_back(x);
    }
    return true;
  }

  // The truth of a condition: numbers and booleans; text is #VALUE!.
  bool Truth(const TValue& v, bool& t, TValue& error) {
    switch (v.Kind) {
      case TValue::Empty:
      case TValue::Missing: t = false; return true;
      case TValue::Number:
      case TValue::Boolean: t = v.Num != 0; return true;
      case TValue::Text:
        if (v.Str.compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0) return t = true, true;
        if (v.Str.compare(QStringLiteral("FALSE"), Qt::CaseInsensitive) == 0) return t = false, true;
        error = TValue::OfError(ErrValue);
        return false;
      default: error = v; return false;
    }
  }

  // AND and OR: booleans and numbers count, text in a range is passed over; none at all is
  // #VALUE!.
  TValue Logical(const TNode& call, bool isAnd) {
    bool any = false;
    bool result = isAnd;
    TValue error;
    bool failed = false;
    auto take = [&](bool t) {
      any = true;
      result = isAnd ? (result && t) : (result || t);
    };
    for (const TNodePtr& arg : call.Args) {
      const TValue v = Eval(*arg);
      if (v.Kind == TValue::Reference) {
        ForEachCell(v.Range, [&](const TValue& cell, ixion::row_t, ixion::col_t) {
          if (cell.IsError()) {
            error = cell;
            failed = true;
            return false;
          }
          if (cell.Kind == TValue::Number || cell.Kind == TValue::Boolean) take(cell.Num != 0);
          return true;
        });
        if (failed) return error;
        continue;
      }
      if (v.Kind == TValue::Missing) continue;
      bool t = false;
      if (!Truth(v, t, error)) return error;
      take(t);
    }
    return any ? TValue::OfBoolean(result) : TValue::OfError(ErrValue);
  }

  // ROUND, ROUNDUP and ROUNDDOWN count decimal digits: the scaled value is first taken to 15
  // significant digits, so 2.675 rounds to 2.68 as its decimal text says.
  static double RoundDecimal(double x, double digitsArg, int mode) {
    const int digits = static_cast<int>(std::clamp(std::trunc(digitsArg), -400.0, 400.0));
    if (x == 0) return 0;
    const double magnitude = std::floor(std::log10(std::fabs(x)));
    if (digits + magnitude >= 15) return x;  // nothing to round at 15 significant digits
    if (digits + magnitude < -1) return mode == 1 ? std::copysign(std::pow(10.0, -digits), x) : 0;
    const double scale = std::pow(10.0, std::abs(digits));
    double scaled = digits >= 0 ? x * scale : x / scale;
    // A tiny value asked for hundreds of digits has nothing to round either.
    if (!std::isfinite(scale) || !std::isfinite(scaled)) return x;
    char buffer[64];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, scaled, std::chars_format::general, 15);
    std::from_chars(buffer, done.ptr, scaled);
    const double a = std::fabs(scaled);
    const double r = mode == 0 ? std::floor(a + 0.5) : mode == 1 ? std::ceil(a) : std::floor(a);
    const double back = digits >= 0 ? r / scale : r * scale;
    return std::copysign(back, x);
  }

  // The serial of a date, as DATE makes it: months and days beyond their range carry over.
  TValue DateSerial(double yArg, double mArg, double dArg) const {
    std::int64_t y = static_cast<std::int64_t>(std::trunc(yArg));
    const std::int64_t m0 = static_cast<std::int64_t>(std::trunc(mArg)) - 1;
    const double d = std::trunc(dArg);
    if (y < 0 || y >= 10000 || std::fabs(m0) > 1e6 || std::fabs(d) > 1e8) return TValue::OfError(ErrNum);
    if (y < 1900) y += 1900;
    y += m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    const int m = static_cast<int>(((m0 % 12) + 12) % 12) + 1;
    const double dateTime = static_cast<double>(DaysFromCivil(y, m, 1) - kDateTimeEpoch) + d - 1;
    double serial = 0;
    if (FCells.Dates1904()) {
      serial = dateTime - XlDateTime::Offset1904;
    } else {
      // Serial 60 is the 29 February 1900 that never was: the days before it count one less.
      serial = dateTime < XlDateTime::FirstShiftedSerial1900 + 1 ? dateTime - 1 : dateTime;
    }
    if (serial < 0 || dateTime >= XlDateTime::MaxDateTime) return TValue::OfError(ErrNum);
    return TValue::OfNumber(serial);
  }

  // YEAR, MONTH and DAY of a serial (part 0, 1, 2).
  TValue DatePart(double serialArg, int part) const {
    if (serialArg < 0) return TValue::OfError(ErrNum);
    const double serial = std::floor(serialArg);
    if (!FCells.Dates1904()) {
      // Serial 0 reads as 0 January 1900, serial 60 as 29 February 1900.
      if (serial == 0) return TValue::OfNumber(part == 0 ? 1900 : part == 1 ? 1 : 0);
      if (serial == 60) return TValue::OfNumber(part == 0 ? 1900 : part == 1 ? 2 : 29);
    }
    double dateTime = 0;
    if (!XlDateTime::TryToDateTime(FCells.Dates1904(), serial, dateTime)) return TValue::OfError(ErrNum);
    std::int64_t y = 0;
    int m = 0, d = 0;
    CivilFromDays(static_cast<std::int64_t>(dateTime) + kDateTimeEpoch, y, m, d);
    return TValue::OfNumber(part == 0 ? static_cast<double>(y) : part == 1 ? m : d);
  }

  TValue Text(const TValue& v, const QString& format) {
    TFormatColor colour;
    switch (v.Kind) {
      case TValue::Text: {
        bool keepRuns = false;
        return TValue::OfText(TXlNumberFormat::FormatString(v.Str, format, colour, &FCells.Workbook(), keepRuns));
      }
      case TValue::Boolean: return TValue::OfText(ToText(v));
      default: return TValue::OfText(TXlNumberFormat::FormatNumber(v.Num, format, colour, &FCells.Workbook()));
    }
  }

  // The height and width of a range as written: a whole column has every row of a sheet.
  static std::int64_t Rows(const ixion::abs_range_t& r) {
    return r.all_rows() ? kSheetRows : static_cast<std::int64_t>(r.last.row) - r.first.row + 1;
  }
  static std::int64_t Cols(const ixion::abs_range_t& r) {
    return r.all_columns() ? kSheetCols : static_cast<std::int64_t>(r.last.column) - r.first.column + 1;
  }

  // The position (0-based) of a value in a row or column of a range: an exact match (text
  // without regard to case), or with approximate the last value not above it among a sorted
  // column; -1 when there is none.
  std::int64_t Find(const TValue& key, const ixion::abs_range_t& range, bool byRow, bool approximate) {
    std::int64_t found = -1;
    ForEachCell(range, [&](const TValue& cell, ixion::row_t r, ixion::col_t c) {
      if ((byRow ? c : r) != 0) return true;
      const std::int64_t at = byRow ? r : c;
      if (cell.IsError()) return true;
      const bool sameKind = (cell.Kind == TValue::Text) == (key.Kind == TValue::Text) &&
                            (cell.Kind == TValue::Boolean) == (key.Kind == TValue::Boolean);
      if (!sameKind) return true;
      const int cmp = Compare(cell, key);
      if (!approximate) {
        if (cmp == 0) {
          found = at;
          return false;
        }
        return true;
      }
      if (cmp > 0) return false;
      found = at;
      return true;
    });
    return found;
  }

  // A cell of a range by its 0-based offsets.
  TValue At(const ixion::abs_range_t& range, std::int64_t row, std::int64_t col) {
    const ixion::row_t top = range.all_rows() ? 0 : range.first.row;
    const ixion::col_t left = range.all_columns() ? 0 : range.first.column;
    return Cell(ixion::abs_address_t(range.first.sheet, static_cast<ixion::row_t>(top + row),
                                     static_cast<ixion::col_t>(left + col)));
  }

  TValue Lookup(const TNode& call, bool vertical) {
    const TValue key = Scalar(*call.Args[0]);
    if (key.IsError()) return key;
    const TValue table = Eval(*call.Args[1]);
    if (table.Kind != TValue::Reference) return TValue::OfError(ErrValue);
    double index = 0;
    TValue error;
    if (!NumberArg(*call.Args[2], index, error)) return error;
    bool approximate = true;
    if (call.Args.size() > 3 && call.Args[3]->Value.Kind != TValue::Missing) {
      if (!Truth(Scalar(*call.Args[3]), approximate, error)) return error;
    }
    const std::int64_t i = static_cast<std::int64_t>(std::trunc(index));
    const std::int64_t span = vertical ? Cols(table.Range) : Rows(table.Range);
    if (i < 1) return TValue::OfError(ErrValue);
    if (i > span) return TValue::OfError(ErrRef);
    const TValue k = key.Kind == TValue::Empty ? TValue::OfNumber(0) : key;
    const std::int64_t at = Find(k, table.Range, vertical, approximate);
    if (at < 0) return TValue::OfError(ErrNA);
    const TValue v = vertical ? At(table.Range, at, i - 1) : At(table.Range, i - 1, at);
    return v.Kind == TValue::Empty ? TValue::OfNumber(0) : v;
  }

  // A criterion of SUMIF and COUNTIF: "=x", "<>x", "<x", ">x", "<=x", ">=x" or a plain value,
  // compared as a number when both sides are numbers, else as text without regard to case.
  struct TCriterion {
    ixion::fopcode_t Op = ixion::fop_equal;
    TValue Operand;
  };

  static TCriterion MakeCriterion(const TValue& v) {
    TCriterion c;
    if (v.Kind != TValue::Text) {
      c.Operand = v.Kind == TValue::Empty ? TValue::OfNumber(0) : v;
      return c;
    }
    QString s = v.Str;
    static const struct {
      const char* Text;
      ixion::fopcode_t Op;
    } ops[] = {{"<=", ixion::fop_less_equal}, {">=", ixion::fop_greater_equal}, {"<>", ixion::fop_not_equal},
               {"<", ixion::fop_less},        {">", ixion::fop_greater},        {"=", ixion::fop_equal}};
    for (const auto& o : ops)
      if (s.startsWith(QLatin1String(o.Text))) {
        c.Op = o.Op;
        s = s.mid(static_cast<int>(std::char_traits<char>::length(o.Text)));
        break;
      }
    double x = 0;
    if (TextNumber(s, x)) c.Operand = TValue::OfNumber(x);
    else if (s.compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0) c.Operand = TValue::OfBoolean(true);
    else if (s.compare(QStringLiteral("FALSE"), Qt::CaseInsensitive) == 0) c.Operand = TValue::OfBoolean(false);
    else c.Operand = TValue::OfText(s);
    return c;
  }

  static bool Meets(const TValue& cell, const TCriterion& c) {
    if (cell.IsError()) return false;
    const bool numeric = c.Operand.Kind == TValue::Number;
    if (numeric && cell.Kind != TValue::Number) return c.Op == ixion::fop_not_equal;
    if (c.Operand.Kind == TValue::Text && cell.Kind != TValue::Text) return c.Op == ixion::fop_not_equal;
    if (c.Operand.Kind == TValue::Boolean && cell.Kind != TValue::Boolean) return c.Op == ixion::fop_not_equal;
    const int cmp = Compare(cell, c.Operand);
    switch (c.Op) {
      case ixion::fop_equal: return cmp == 0;
      case ixion::fop_not_equal: return cmp != 0;
      case ixion::fop_less: return cmp < 0;
      case ixion::fop_greater: return cmp > 0;
      case ixion::fop_less_equal: return cmp <= 0;
      default: return cmp >= 0;
    }
  }

  TValue ConditionalSum(const TNode& call, bool count) {
    const TValue range = Eval(*call.Args[0]);
    if (range.Kind != TValue::Reference) return TValue::OfError(ErrValue);
    const TValue criterion = Scalar(*call.Args[1]);
    if (criterion.IsError()) return criterion;
    const TCriterion c = MakeCriterion(criterion);
    ixion::abs_range_t sumRange = range.Range;
    if (!count && call.Args.size() > 2 && call.Args[2]->Value.Kind != TValue::Missing) {
      const TValue s = Eval(*call.Args[2]);
      if (s.Kind != TValue::Reference) return TValue::OfError(ErrValue);
      sumRange = s.Range;
    }
    double total = 0;
    bool failed = false;
    TValue error;
    ForEachCell(range.Range, [&](const TValue& cell, ixion::row_t r, ixion::col_t col) {
      if (!Meets(cell, c)) return true;
      if (count) {
        total += 1;
        return true;
      }
      const TValue v = At(sumRange, r, col);
      if (v.IsError()) {
        error = v;
        failed = true;
        return false;
      }
      if (v.Kind == TValue::Number) total += v.Num;
      return true;
    });
    if (failed) return error;
    // "<>x" counts every cell that is not x, the empty ones and the errors too: all the cells
    // of the range but those equal to x.
    if (count && c.Op == ixion::fop_not_equal) {
      TCriterion equal = c;
      equal.Op = ixion::fop_equal;
      double matches = 0;
      ForEachCell(range.Range, [&](const TValue& cell, ixion::row_t, ixion::col_t) {
        if (Meets(cell, equal)) matches += 1;
        return true;
      });
      total = static_cast<double>(Rows(range.Range) * Cols(range.Range)) - matches;
    }
    return TValue::OfNumber(total);
  }

  TValue Call(const TNode& n) {
    const auto& a = n.Args;
    TValue error;
    double x = 0, y = 0;
    QString s;
    switch (n.Function) {
      case F::func_sum:
      case F::func_average:
      case F::func_min:
      case F::func_max:
      case F::func_product:
      case F::func_count: {
        std::vector<double> numbers;
        if (n.Function == F::func_count) return Count(n);
        if (!Numbers(n, numbers, error)) return error;
        if (n.Function == F::func_sum) {
          double t = 0;
          for (double v : numbers) t += v;
          return TValue::OfNumber(t);
        }
        if (n.Function == F::func_product) {
          double t = numbers.empty() ? 0 : 1;
          for (double v : numbers) t *= v;
          return TValue::OfNumber(t);
        }
        if (n.Function == F::func_average) {
          if (numbers.empty()) return TValue::OfError(ErrDiv0);
          double t = 0;
          for (double v : numbers) t += v;
          return TValue::OfNumber(t / static_cast<double>(numbers.size()));
        }
        if (numbers.empty()) return TValue::OfNumber(0);
        return TValue::OfNumber(n.Function == F::func_min ? *std::min_element(numbers.begin(), numbers.end())
                                                          : *std::max_element(numbers.begin(), numbers.end()));
      }
      case F::func_counta: {
        double t = 0;
        for (const TNodePtr& arg : a) {
          const TValue v = Eval(*arg);
          if (v.Kind == TValue::Reference) {
            ForEachCell(v.Range, [&](const TValue&, ixion::row_t, ixion::col_t) {
              t += 1;
              return true;
            });
          } else if (v.Kind != TValue::Missing) {
            t += 1;
          }
        }
        return TValue::OfNumber(t);
      }
      case F::func_round:
      case F::func_roundup:
      case F::func_rounddown:
        if (!NumberArg(*a[0], x, error) || !NumberArg(*a[1], y, error)) return error;
        return TValue::OfNumber(
            RoundDecimal(x, y, n.Function == F::func_round ? 0 : n.Function == F::func_roundup ? 1 : 2));
      case F::func_trunc:
        if (!NumberArg(*a[0], x, error)) return error;
        if (a.size() > 1 && !NumberArg(*a[1], y, error)) return error;
        return TValue::OfNumber(RoundDecimal(x, y, 2));
      case F::func_abs:
        if (!NumberArg(*a[0], x, error)) return error;
        return TValue::OfNumber(std::fabs(x));
      case F::func_int:
        if (!NumberArg(*a[0], x, error)) return error;
        return TValue::OfNumber(std::floor(x));
      case F::func_sign:
        if (!NumberArg(*a[0], x, error)) return error;
        return TValue::OfNumber(x > 0 ? 1 : x < 0 ? -1 : 0);
      case F::func_sqrt:
        if (!NumberArg(*a[0], x, error)) return error;
        return x < 0 ? TValue::OfError(ErrNum) : TValue::OfNumber(std::sqrt(x));
      case F::func_power:
        if (!NumberArg(*a[0], x, error) || !NumberArg(*a[1], y, error)) return error;
        return Binary(ixion::fop_exponent, TValue::OfNumber(x), TValue::OfNumber(y));
      case F::func_mod: {
        if (!NumberArg(*a[0], x, error) || !NumberArg(*a[1], y, error)) return error;
        if (y == 0) return TValue::OfError(ErrDiv0);
        // The remainder takes the divisor's sign: MOD(-1,3) is 2.
        double r = std::fmod(x, y);
        if (r != 0 && ((r < 0) != (y < 0))) r += y;
        return TValue::OfNumber(r);
      }
      case F::func_if: {
        bool t = false;
        if (!Truth(Scalar(*a[0]), t, error)) return error;
        if (t) return Result(*a[1]);
        if (a.size() < 3) return TValue::OfBoolean(false);
        return Result(*a[2]);
      }
      case F::func_and: return Logical(n, true);
      case F::func_or: return Logical(n, false);
      case F::func_not: {
        bool t = false;
        if (!Truth(Scalar(*a[0]), t, error)) return error;
        return TValue::OfBoolean(!t);
      }
      case F::func_true: return TValue::OfBoolean(true);
      case F::func_false: return TValue::OfBoolean(false);
      case F::func_na: return TValue::OfError(ErrNA);
      case F::func_iferror: {
        const TValue v = Result(*a[0]);
        return v.IsError() ? Result(*a[1]) : v;
      }
      case F::func_iserror: return TValue::OfBoolean(Scalar(*a[0]).IsError());
      case F::func_isna: {
        const TValue v = Scalar(*a[0]);
        return TValue::OfBoolean(v.IsError() && v.Code() == ErrNA);
      }
      case F::func_isblank: return TValue::OfBoolean(Scalar(*a[0]).Kind == TValue::Empty);
      case F::func_isnumber: return TValue::OfBoolean(Scalar(*a[0]).Kind == TValue::Number);
      case F::func_istext: return TValue::OfBoolean(Scalar(*a[0]).Kind == TValue::Text);
      case F::func_date: {
        double d = 0;
        if (!NumberArg(*a[0], x, error) || !NumberArg(*a[1], y, error) || !NumberArg(*a[2], d, error)) return error;
        return DateSerial(x, y, d);
      }
      case F::func_year:
      case F::func_month:
      case F::func_day:
        if (!NumberArg(*a[0], x, error)) return error;
        return DatePart(x, n.Function == F::func_year ? 0 : n.Function == F::func_month ? 1 : 2);
      case F::func_text: {
        const TValue v = Scalar(*a[0]);
        if (v.IsError()) return v;
        if (!TextArg(*a[1], s, error)) return error;
        double number = 0;
        // Text that reads as a number is formatted as that number.
        if (v.Kind == TValue::Text && TextNumber(v.Str, number)) return Text(TValue::OfNumber(number), s);
        return Text(v.Kind == TValue::Empty ? TValue::OfNumber(0) : v, s);
      }
      case F::func_concatenate: {
        QString joined;
        for (const TNodePtr& arg : a) {
          if (!TextArg(*arg, s, error)) return error;
          joined += s;
        }
        return TValue::OfText(joined);
      }
      case F::func_left:
      case F::func_right: {
        if (!TextArg(*a[0], s, error)) return error;
        x = 1;
        if (a.size() > 1 && a[1]->Value.Kind != TValue::Missing && !NumberArg(*a[1], x, error)) return error;
        if (x < 0) return TValue::OfError(ErrValue);
        const qsizetype count = static_cast<qsizetype>(std::min<double>(std::trunc(x), s.size()));
        return TValue::OfText(n.Function == F::func_left ? s.left(count) : s.right(count));
      }
      case F::func_mid: {
        double count = 0;
        if (!TextArg(*a[0], s, error) || !NumberArg(*a[1], x, error) || !NumberArg(*a[2], count, error)) return error;
        if (x < 1 || count < 0) return TValue::OfError(ErrValue);
        const double start = std::trunc(x) - 1;
        if (start >= static_cast<double>(s.size())) return TValue::OfText(QString());
        const double take = std::min<double>(std::trunc(count), static_cast<double>(s.size()) - start);
        return TValue::OfText(s.mid(static_cast<qsizetype>(start), static_cast<qsizetype>(take)));
      }
      case F::func_len:
        if (!TextArg(*a[0], s, error)) return error;
        return TValue::OfNumber(static_cast<double>(s.size()));
      case F::func_upper:
        if (!TextArg(*a[0], s, error)) return error;
        return TValue::OfText(s.toUpper());
      case F::func_lower:
        if (!TextArg(*a[0], s, error)) return error;
        return TValue::OfText(s.toLower());
      case F::func_trim: {
        if (!TextArg(*a[0], s, error)) return error;
        // Spaces at both ends go, and a run of spaces inside becomes one.
        QString out;
        bool space = false;
        for (QChar ch : s) {
          if (ch == u' ') {
            space = !out.isEmpty();
            continue;
          }
          if (space) out += u' ';
          space = false;
          out += ch;
        }
        return TValue::OfText(out);
      }
      case F::func_value: {
        const TValue v = Scalar(*a[0]);
        if (v.IsError()) return v;
        if (v.Kind == TValue::Number) return v;
        if (v.Kind == TValue::Empty) return TValue::OfNumber(0);
        if (v.Kind == TValue::Text && TextNumber(v.Str, x)) return TValue::OfNumber(x);
        return TValue::OfError(ErrValue);
      }
      case F::func_vlookup: return Lookup(n, true);
      case F::func_hlookup: return Lookup(n, false);
      case F::func_index: return Index(n);
      case F::func_match: return Match(n);
      case F::func_sumif: return ConditionalSum(n, false);
      case F::func_countif: return ConditionalSum(n, true);
      default: throw TNotEvaluated();
    }
  }

  // COUNT: numbers in ranges; given directly, numbers, booleans and numeric text.
  TValue Count(const TNode& n) {
    double t = 0;
    for (const TNodePtr& arg : n.Args) {
      const TValue v = Eval(*arg);
      if (v.Kind == TValue::Reference) {
        ForEachCell(v.Range, [&](const TValue& cell, ixion::row_t, ixion::col_t) {
          if (cell.Kind == TValue::Number) t += 1;
          return true;
        });
        continue;
      }
      double x = 0;
      if (v.Kind == TValue::Number || v.Kind == TValue::Boolean || (v.Kind == TValue::Text && TextNumber(v.Str, x)))
        t += 1;
    }
    return TValue::OfNumber(t);
  }

  TValue Index(const TNode& n) {
    const TValue range = Eval(*n.Args[0]);
    if (range.Kind != TValue::Reference) return TValue::OfError(ErrValue);
    double row = 0, col = 0;
    TValue error;
    if (!NumberArg(*n.Args[1], row, error)) return error;
    if (n.Args.size() > 2 && !NumberArg(*n.Args[2], col, error)) return error;
    const std::int64_t rows = Rows(range.Range), cols = Cols(range.Range);
    std::int64_t r = static_cast<std::int64_t>(std::trunc(row)), c = static_cast<std::int64_t>(std::trunc(col));
    // One row or one column takes its single index as the position along it.
    if (n.Args.size() == 2 && rows == 1) std::swap(r, c);
    if (r == 0 && rows == 1) r = 1;
    if (c == 0 && cols == 1) c = 1;
    if (r < 0 || c < 0) return TValue::OfError(ErrValue);
    // Row or column 0 asks for a whole column or row, an array.
    if (r == 0 || c == 0) throw TNotEvaluated();
    if (r > rows || c > cols) return TValue::OfError(ErrRef);
    const TValue v = At(range.Range, r - 1, c - 1);
    return v.Kind == TValue::Empty ? TValue::OfNumber(0) : v;
  }

  TValue Match(const TNode& n) {
    const TValue key = Scalar(*n.Args[0]);
    if (key.IsError()) return key;
    const TValue range = Eval(*n.Args[1]);
    if (range.Kind != TValue::Reference) return TValue::OfError(ErrNA);
    double type = 1;
    TValue error;
    if (n.Args.size() > 2 && n.Args[2]->Value.Kind != TValue::Missing && !NumberArg(*n.Args[2], type, error))
      return error;
    // Descending order (-1) is beyond this evaluator.
    if (type < 0) throw TNotEvaluated();
    const bool vertical = Cols(range.Range) == 1;
    if (!vertical && Rows(range.Range) != 1) return TValue::OfError(ErrNA);
    const std::int64_t at = Find(key, range.Range, vertical, type > 0);
    return at < 0 ? TValue::OfError(ErrNA) : TValue::OfNumber(static_cast<double>(at + 1));
  }

  // The value a branch of IF or IFERROR gives: a reference stays one for the caller.
  TValue Result(const TNode& n) {
    const TValue v = Eval(n);
    return v.Kind == TValue::Reference ? Deref(v) : v;
  }

 private:
  const TFormulaCellSource& FCells;
};

}  // namespace

bool CanEvaluateFormula(const ixion::formula_tokens_t& tokens) {
  if (tokens.empty() || tokens.size() > kMaxTokens) return false;
  return std::all_of(tokens.begin(), tokens.end(), [](const auto& token) {
    switch (token->get_opcode()) {
      case ixion::fop_named_expression:
      case ixion::fop_table_ref:
      case ixion::fop_error:
      case ixion::fop_unknown: return false;
      case ixion::fop_function:
        return FindFunction(static_cast<formula_function_t>(token->get_uint32())) != nullptr;
      default: return true;
    }
  });
}

bool EvaluateFormula(const ixion::formula_tokens_t& tokens, const ixion::abs_address_t& pos,
                     const TFormulaCellSource& cells, TSingleFormulaValue& result) {
  if (!CanEvaluateFormula(tokens)) return false;
  try {
    TParser parser(tokens, pos, cells);
    const TNodePtr root = parser.Parse();
    TEvaluator evaluator(cells);
    const TValue v = evaluator.Scalar(*root);
    switch (v.Kind) {
      case TValue::Number: result = TFormulaValue::FromNumber(v.Num); break;
      case TValue::Text: result = TFormulaValue::FromString(v.Str); break;
      case TValue::Boolean: result = TFormulaValue::FromBoolean(v.Num != 0); break;
      case TValue::Error: result = TFormulaValue::FromError(v.Code()); break;
      // A formula that refers to an empty cell shows 0.
      default: result = TFormulaValue::FromNumber(0); break;
    }
    return true;
  } catch (const TNotEvaluated&) {
    return false;
  }
}

}  // namespace xls
