#include "excel/model/recalc.h"

#include "excel/model/cellrecords.h"
#include "excel/model/celllist.h"
#include "excel/model/workbook.h"

#include <ixion/address.hpp>
#include <ixion/cell.hpp>
#include <ixion/exceptions.hpp>
#include <ixion/formula.hpp>
#include <ixion/formula_name_resolver.hpp>
#include <ixion/formula_result.hpp>
#include <ixion/formula_tokens.hpp>
#include <ixion/model_context.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace xls {

namespace {

constexpr ixion::row_t kSheetRows = 1048576;
constexpr ixion::col_t kSheetCols = 16384;
// Columns the engine is given beyond the last one that holds a cell: the engine keeps one store
// per column of every sheet, and a formula rarely looks further right than its table.
constexpr ixion::col_t kSpareCols = 256;

// The engine's result as the workbook's value, or false when the result is one the engine gave
// because it could not evaluate the formula (an unknown name, a reference it cannot follow, an
// internal failure): the saved result is kept then.
bool ErrorCodeOf(ixion::formula_error_t error, int& code) {
  switch (error) {
    case ixion::formula_error_t::division_by_zero: code = ErrDiv0; return true;
    case ixion::formula_error_t::invalid_value_type:
    // Text where a number is needed ("abc"+1) comes back as an invalid expression.
    case ixion::formula_error_t::invalid_expression: code = ErrValue; return true;
    case ixion::formula_error_t::no_range_intersection: code = ErrNull; return true;
    default: return false;
  }
}

// The engine's error for an error the workbook holds, so formulas that refer to an error cell
// give that error. The engine has no "#N/A" and no "#NUM!": formulas that meet them are kept.
ixion::formula_error_t EngineErrorOf(int code) {
  switch (code) {
    case ErrDiv0: return ixion::formula_error_t::division_by_zero;
    case ErrValue: return ixion::formula_error_t::invalid_value_type;
    case ErrNull: return ixion::formula_error_t::no_range_intersection;
    case ErrRef: return ixion::formula_error_t::ref_result_not_available;
    case ErrName: return ixion::formula_error_t::name_not_found;
    default: return ixion::formula_error_t::general_error;
  }
}

ixion::formula_result EngineResultOf(const TSingleFormulaValue& v) {
  switch (v.Kind) {
    case fvkNumber:
    case fvkDateTime:
    case fvkBoolean: return ixion::formula_result(v.Number);
    case fvkStringValue: return ixion::formula_result(v.Text.toStdString());
    case fvkError: return ixion::formula_result(EngineErrorOf(static_cast<int>(std::lround(v.Number))));
    default: return ixion::formula_result(0.0);
  }
}

// A formula whose whole value is a comparison gives TRUE or FALSE, which the engine hands back
// as 1 or 0.
bool IsComparison(const ixion::formula_tokens_t& tokens) {
  int depth = 0;
  for (const auto& token : tokens) {
    switch (token->get_opcode()) {
      case ixion::fop_open: ++depth; break;
      case ixion::fop_close: --depth; break;
      case ixion::fop_equal:
      case ixion::fop_not_equal:
      case ixion::fop_less:
      case ixion::fop_greater:
      case ixion::fop_less_equal:
      case ixion::fop_greater_equal:
        if (depth == 0) return true;
        break;
      default: break;
    }
  }
  return false;
}

// Names the engine would take for defined names (it knows none of the workbook's), tables,
// and formulas it could not parse: it cannot evaluate those.
bool EngineCanEvaluate(const ixion::formula_tokens_t& tokens) {
  if (tokens.empty()) return false;
  return std::none_of(tokens.begin(), tokens.end(), [](const auto& token) {
    const ixion::fopcode_t op = token->get_opcode();
    return op == ixion::fop_named_expression || op == ixion::fop_table_ref || op == ixion::fop_error ||
           op == ixion::fop_unknown;
  });
}

struct TPendingFormula {
  TFormulaRecord* Record;
  ixion::abs_address_t Pos;
  bool Boolean;
};

class TEngineModel {
 public:
  TEngineModel(TWorkbook& workbook, ixion::col_t cols)
      : FWorkbook(workbook), FContext(ixion::rc_size_t(kSheetRows, cols)),
        FResolver(ixion::formula_name_resolver::get(ixion::formula_name_resolver_t::excel_a1, &FContext)) {}

  // The sheets by their names, so references to other sheets find them, then every cell.
  void Fill() {
    const std::int32_t sheets = FWorkbook.Sheets->Count();
    for (std::int32_t s = 0; s < sheets; ++s) FContext.append_sheet(FWorkbook.Globals->GetSheetName(s).toStdString());
    for (std::int32_t s = 0; s < sheets; ++s) FillSheet(s);
  }

  // Evaluates in dependency order. A formula the engine fails on takes its saved result at
  // once, before the formulas that refer to it are evaluated.
  void Evaluate(TRecalcCounts& counts) {
    const std::vector<ixion::abs_range_t> sorted =
        ixion::query_and_sort_dirty_cells(FContext, ixion::abs_range_set_t(), &FDirty);
    // No pass over the references for cycles first: it walks every chain from each of its
    // cells, so a running balance down a long statement would cost the square of its rows. A
    // formula on a cycle finds a reference without a result and is kept at its saved result.
    std::vector<TSingleFormulaValue> results(FPending.size());
    for (const ixion::abs_range_t& range : sorted) {
      const auto found = FIndex.find(range.first);
      ixion::formula_cell* cell = FContext.get_formula_cell(range.first);
      if (found == FIndex.end() || !cell) continue;
      const TPendingFormula& pending = FPending[found->second];
      bool evaluated = false;
      try {
        cell->interpret(FContext, range.first);
        evaluated = ResultOf(cell->get_result_cache(ixion::formula_result_wait_policy_t::throw_exception),
                             pending.Boolean, results[found->second]);
      } catch (const std::exception&) {
        // A function the engine lists but does not implement yet, or a result it never made.
      }
      if (evaluated) {
        ++counts.Evaluated;
      } else {
        results[found->second] = pending.Record->CachedResult;
        cell->set_result_cache(EngineResultOf(pending.Record->CachedResult));
        ++counts.Kept;
      }
    }
    // Only now, with every result made, do the cells change.
    for (std::size_t i = 0; i < FPending.size(); ++i) FPending[i].Record->SetCachedValue(results[i]);
  }

  std::int32_t KeptWithoutEngine() const { return FKept; }
  bool HasFormulas() const { return !FPending.empty(); }

 private:
  static bool ResultOf(const ixion::formula_result& result, bool boolean, TSingleFormulaValue& value) {
    switch (result.get_type()) {
      case ixion::formula_result::result_type::value: {
        const double x = result.get_value();
        if (!std::isfinite(x)) {
          value = TFormulaValue::FromError(ErrNum);
        } else if (boolean && (x == 0 || x == 1)) {
          value = TFormulaValue::FromBoolean(x != 0);
        } else {
          value = TFormulaValue::FromNumber(x);
        }
        return true;
      }
      case ixion::formula_result::result_type::string:
        value = TFormulaValue::FromString(QString::fromStdString(result.get_string()));
        return true;
      case ixion::formula_result::result_type::error: {
        int code = 0;
        if (!ErrorCodeOf(result.get_error(), code)) return false;
        value = TFormulaValue::FromError(code);
        return true;
      }
      default:
        // An array result belongs to an array formula, which stays as saved.
        return false;
    }
  }

  void SetValue(const ixion::abs_address_t& pos, const TSingleFormulaValue& v) {
    switch (v.Kind) {
      case fvkNumber:
      case fvkDateTime: FContext.set_numeric_cell(pos, v.Number); break;
      case fvkBoolean: FContext.set_boolean_cell(pos, v.Number != 0); break;
      case fvkStringValue: FContext.set_string_cell(pos, v.Text.toStdString()); break;
      case fvkError: SetError(pos, static_cast<int>(std::lround(v.Number))); break;
      default: break;
    }
  }

  // An error value is a formula whose result is the error and which is never evaluated.
  void SetError(const ixion::abs_address_t& pos, int code) {
    auto store = ixion::formula_tokens_store::create();
    store->get() = ixion::create_formula_error_tokens(FContext, "", "");
    FContext.set_formula_cell(pos, store, ixion::formula_result(EngineErrorOf(code)));
  }

  void FillSheet(std::int32_t s) {
    const TCellList& cells = FWorkbook.Sheets->GetSheet(s).Cells;
    const IRichTextFonts* fonts = &FWorkbook.Globals->Fonts;
    for (std::int32_t r = 0; r < cells.RowCount(); ++r) {
      const TCellAndRowRecordList* row = cells.RowAt(r);
      if (!row) continue;
      for (std::int32_t i = 0; i < row->Count(); ++i) {
        const TCell& cell = row->GetCell(i);
        const ixion::abs_address_t pos(s, r, cell.GetCol());
        if (pos.column >= FContext.get_sheet_size().column) continue;
        if (TFormulaRecord* formula = cell.GetFormulaRecord()) {
          AddFormula(pos, *formula);
          continue;
        }
        const TCellValue value = cell.GetValue(fonts);
        switch (value.Kind) {
          case cvkNumber:
          case cvkDateTime: FContext.set_numeric_cell(pos, value.Number); break;
          case cvkBoolean: FContext.set_boolean_cell(pos, value.Number != 0); break;
          case cvkString: FContext.set_string_cell(pos, value.Text.Text().toStdString()); break;
          case cvkError: SetError(pos, static_cast<int>(std::lround(value.Number))); break;
          default: break;
        }
      }
    }
  }

  void AddFormula(const ixion::abs_address_t& pos, TFormulaRecord& record) {
    QString text = record.Text.trimmed();
    if (text.startsWith(u'=')) text.remove(0, 1);
    // A member of a shared or array formula has no text of its own here, and an array
    // formula's result is spread over its cells: both stay as saved.
    const bool single = record.Span.RowsMinusOne == 0 && record.Span.ColsMinusOne == 0 && record.Span.IsTopLeft();
    ixion::formula_tokens_t tokens;
    if (single && !text.isEmpty()) {
      try {
        tokens = ixion::parse_formula_string(FContext, pos, *FResolver, text.toStdString());
      } catch (const std::exception&) {
        tokens.clear();
      }
    }
    if (!EngineCanEvaluate(tokens)) {
      SetValue(pos, record.CachedResult);
      ++FKept;
      return;
    }
    const bool boolean = IsComparison(tokens) || record.CachedResult.Kind == fvkBoolean;
    auto store = ixion::formula_tokens_store::create();
    store->get() = std::move(tokens);
    FContext.set_formula_cell(pos, store);
    ixion::register_formula_cell(FContext, pos);
    FDirty.insert(ixion::abs_range_t(pos));
    FIndex.emplace(pos, FPending.size());
    FPending.push_back({&record, pos, boolean});
  }

  TWorkbook& FWorkbook;
  ixion::model_context FContext;
  std::unique_ptr<ixion::formula_name_resolver> FResolver;
  ixion::abs_range_set_t FDirty;
  std::unordered_map<ixion::abs_address_t, std::size_t, ixion::abs_address_t::hash> FIndex;
  std::vector<TPendingFormula> FPending;
  std::int32_t FKept = 0;
};

// The columns the engine is given: the last one holding a cell on any sheet, and some to spare.
ixion::col_t EngineColumns(const TWorkbook& workbook) {
  std::int32_t cols = 0;
  for (std::int32_t s = 0; s < workbook.Sheets->Count(); ++s)
    cols = std::max(cols, workbook.Sheets->GetSheet(s).Cells.GetColCount());
  return std::min<ixion::col_t>(kSheetCols, cols + kSpareCols);
}

}  // namespace

TRecalcCounts RecalcWorkbook(TWorkbook& workbook) {
  TRecalcCounts counts;
  if (workbook.Sheets->Count() == 0) return counts;
  try {
    TEngineModel model(workbook, EngineColumns(workbook));
    model.Fill();
    counts.Kept = model.KeptWithoutEngine();
    if (model.HasFormulas()) model.Evaluate(counts);
  } catch (const std::exception&) {
    // The engine refused the workbook as a whole (two sheets of one name, say): every formula
    // keeps the result saved in the file.
    return TRecalcCounts{0, counts.Kept};
  }
  return counts;
}

}  // namespace xls
