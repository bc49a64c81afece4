#include "excel/model/recalc.h"

#include "excel/model/cellrecords.h"
#include "excel/model/celllist.h"
#include "excel/model/excelcolor.h"
#include "excel/model/engine/formulaeval.h"
#include "excel/model/numberformat.h"
#include "excel/model/workbook.h"

#include <ixion/address.hpp>
#include <ixion/cell.hpp>
#include <ixion/exceptions.hpp>
#include <ixion/formula.hpp>
#include <ixion/formula_name_resolver.hpp>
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
// Cells the formulas of one workbook may read, all together: a few seconds of reading. A file
// whose formulas sum a million-row range in every row would otherwise hold the conversion for
// hours; past this the formulas left keep their saved results.
constexpr std::int64_t kMaxCellReads = 200'000'000;

// What TEXT needs of the workbook: its date system.
class TWorkbookFormats : public TFormatWorkbook {
 public:
  explicit TWorkbookFormats(const TWorkbook& workbook) : FWorkbook(workbook) {}
  bool GetDates1904() const override { return FWorkbook.Globals->Dates1904 != 0; }
  bool HidesZeroValues() const override { return false; }
  bool PaletteColor(int index, std::uint32_t& argb) const override {
    if (index < 1 || index > 56) return false;
    const std::vector<std::uint32_t>& own = FWorkbook.Globals->Palette;
    const auto at = static_cast<std::size_t>(index - 1);
    argb = 0xFF000000u | (at < own.size() ? own[at] : StandardPaletteColor(index));
    return true;
  }

 private:
  const TWorkbook& FWorkbook;
};

struct TPendingFormula {
  TFormulaRecord* Record;
  ixion::abs_address_t Pos;
  ixion::formula_tokens_store_ptr_t Tokens;
  bool Done = false;  // its result (computed or kept) is known
};

// The engine holds the cells and formulas of every sheet, resolves the formulas' references
// and orders them by their dependencies; each formula is then evaluated in that order from the
// engine's tokens (formulaeval.h says why not by the engine itself), reading the results of the
// formulas before it.
class TEngineModel : public TFormulaCellSource {
 public:
  TEngineModel(TWorkbook& workbook, ixion::col_t cols)
      : FWorkbook(workbook), FFormats(workbook), FContext(ixion::rc_size_t(kSheetRows, cols)),
        FResolver(ixion::formula_name_resolver::get(ixion::formula_name_resolver_t::excel_a1, &FContext)) {}

  // The sheets by their names, so references to other sheets find them, then every cell.
  void Fill() {
    const std::int32_t sheets = FWorkbook.Sheets->Count();
    for (std::int32_t s = 0; s < sheets; ++s) FContext.append_sheet(FWorkbook.Globals->GetSheetName(s).toStdString());
    FUsed.assign(static_cast<std::size_t>(sheets), ixion::abs_range_t());
    for (std::int32_t s = 0; s < sheets; ++s) FillSheet(s);
  }

  // Evaluates in dependency order. A formula that cannot be evaluated takes its saved result
  // at once, before the formulas that refer to it are evaluated.
  void Evaluate(TRecalcCounts& counts) {
    // No pass over the references for cycles first: it walks every chain from each of its
    // cells, so a running balance down a long statement would cost the square of its rows. A
    // formula on a cycle finds a reference without a result and is kept at its saved result.
    const std::vector<ixion::abs_range_t> sorted =
        ixion::query_and_sort_dirty_cells(FContext, ixion::abs_range_set_t(), &FDirty);
    FResults.resize(FPending.size());
    for (const ixion::abs_range_t& range : sorted) {
      const auto found = FIndex.find(range.first);
      if (found != FIndex.end()) EvaluateOne(found->second, counts);
    }
    for (std::size_t i = 0; i < FPending.size(); ++i)
      if (!FPending[i].Done) EvaluateOne(i, counts);
    // Only now, with every result made, do the cells change.
    for (std::size_t i = 0; i < FPending.size(); ++i) FPending[i].Record->SetCachedValue(FResults[i]);
  }

  std::int32_t KeptWithoutEngine() const { return FKept; }
  bool HasFormulas() const { return !FPending.empty(); }

  bool CellValue(const ixion::abs_address_t& pos, TSingleFormulaValue& value) const override {
    if (++FReads > kMaxCellReads) return false;
    value = TSingleFormulaValue();
    if (pos.sheet < 0 || pos.sheet >= static_cast<ixion::sheet_t>(FUsed.size()) || pos.row < 0 || pos.column < 0 ||
        pos.row > FUsed[static_cast<std::size_t>(pos.sheet)].last.row ||
        pos.column > FUsed[static_cast<std::size_t>(pos.sheet)].last.column)
      return true;
    switch (FContext.get_celltype(pos)) {
      case ixion::celltype_t::numeric: value = TFormulaValue::FromNumber(FContext.get_numeric_value(pos)); return true;
      case ixion::celltype_t::boolean: value = TFormulaValue::FromBoolean(FContext.get_boolean_value(pos)); return true;
      case ixion::celltype_t::string:
        value = TFormulaValue::FromString(QString::fromUtf8(FContext.get_string_value(pos)));
        return true;
      case ixion::celltype_t::formula: {
        const auto found = FIndex.find(pos);
        if (found == FIndex.end()) return true;
        if (!FPending[found->second].Done) return false;
        value = FResults[found->second];
        return true;
      }
      default:
        if (!FErrors.empty()) {
          const auto error = FErrors.find(pos);
          if (error != FErrors.end()) value = TFormulaValue::FromError(error->second);
        }
        return true;
    }
  }

  ixion::abs_range_t UsedRange(ixion::sheet_t sheet) const override {
    if (sheet < 0 || sheet >= static_cast<ixion::sheet_t>(FUsed.size())) return ixion::abs_range_t();
    return FUsed[static_cast<std::size_t>(sheet)];
  }

  QString StringOf(std::uint32_t id) const override {
    const std::string* s = FContext.get_string(id);
    return s ? QString::fromStdString(*s) : QString();
  }

  const TFormatWorkbook& Workbook() const override { return FFormats; }
  bool Dates1904() const override { return FFormats.GetDates1904(); }

 private:
  void EvaluateOne(std::size_t i, TRecalcCounts& counts) {
    TPendingFormula& pending = FPending[i];
    if (pending.Done) return;
    bool evaluated = false;
    try {
      evaluated = EvaluateFormula(pending.Tokens->get(), pending.Pos, *this, FResults[i]);
    } catch (const std::exception&) {
      // The engine's store refused a position: the formula is kept.
      evaluated = false;
    }
    if (evaluated) {
      ++counts.Evaluated;
    } else {
      FResults[i] = pending.Record->CachedResult;
      ++counts.Kept;
    }
    pending.Done = true;
  }

  void SetValue(const ixion::abs_address_t& pos, const TSingleFormulaValue& v) {
    switch (v.Kind) {
      case fvkNumber:
      case fvkDateTime: FContext.set_numeric_cell(pos, v.Number); break;
      case fvkBoolean: FContext.set_boolean_cell(pos, v.Number != 0); break;
      case fvkStringValue: FContext.set_string_cell(pos, v.Text.toStdString()); break;
      case fvkError: FErrors[pos] = static_cast<int>(std::lround(v.Number)); break;
      default: break;
    }
  }

  void FillSheet(std::int32_t s) {
    const TCellList& cells = FWorkbook.Sheets->GetSheet(s).Cells;
    const IRichTextFonts* fonts = &FWorkbook.Globals->Fonts;
    ixion::abs_range_t& used = FUsed[static_cast<std::size_t>(s)];
    used.first = ixion::abs_address_t(s, 0, 0);
    used.last = ixion::abs_address_t(s, -1, -1);
    for (std::int32_t r = 0; r < cells.RowCount(); ++r) {
      const TCellAndRowRecordList* row = cells.RowAt(r);
      if (!row) continue;
      for (std::int32_t i = 0; i < row->Count(); ++i) {
        const TCell& cell = row->GetCell(i);
        const ixion::abs_address_t pos(s, r, cell.GetCol());
        if (pos.column >= FContext.get_sheet_size().column) continue;
        used.last.row = std::max(used.last.row, pos.row);
        used.last.column = std::max(used.last.column, pos.column);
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
          case cvkError: FErrors[pos] = static_cast<int>(std::lround(value.Number)); break;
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
    if (!CanEvaluateFormula(tokens)) {
      SetValue(pos, record.CachedResult);
      ++FKept;
      return;
    }
    auto store = ixion::formula_tokens_store::create();
    store->get() = std::move(tokens);
    FContext.set_formula_cell(pos, store);
    ixion::register_formula_cell(FContext, pos);
    FDirty.insert(ixion::abs_range_t(pos));
    FIndex.emplace(pos, FPending.size());
    FPending.push_back({&record, pos, store});
  }

  TWorkbook& FWorkbook;
  TWorkbookFormats FFormats;
  ixion::model_context FContext;
  std::unique_ptr<ixion::formula_name_resolver> FResolver;
  ixion::abs_range_set_t FDirty;
  std::unordered_map<ixion::abs_address_t, std::size_t, ixion::abs_address_t::hash> FIndex;
  // Error values of cells, and the saved errors of formulas kept.
  std::unordered_map<ixion::abs_address_t, int, ixion::abs_address_t::hash> FErrors;
  std::vector<ixion::abs_range_t> FUsed;
  std::vector<TPendingFormula> FPending;
  std::vector<TSingleFormulaValue> FResults;
  std::int32_t FKept = 0;
  mutable std::int64_t FReads = 0;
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
