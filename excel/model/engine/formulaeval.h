#pragma once
// Evaluation of one formula the calculation engine (libixion) has parsed, with the spreadsheet
// meaning of its operators and of the common functions of statements: arithmetic and
// comparisons, SUM, AVERAGE, MIN, MAX, COUNT, COUNTA, ROUND and its kin, ABS, INT, TRUNC, MOD,
// IF, AND, OR, NOT, IFERROR, the IS functions, DATE, YEAR, MONTH, DAY, TEXT and the text
// functions, VLOOKUP, HLOOKUP, INDEX, MATCH, SUMIF and COUNTIF.
//
// The engine of Debian's libixion 0.17 parses formulas, resolves their references to the
// workbook's sheets and orders the cells by their dependencies, but it implements few functions
// (no ROUND, DATE, ABS, AND, MOD, TEXT, VLOOKUP...) and evaluates even those it has differently
// from a spreadsheet ("x"&0.1+0.2 joins before it adds, "a"="A" is false, SUM counts TRUE in a
// range, numbers join with six digits), so the results are computed here, from its tokens.

#include "excel/model/formulavalue.h"

#include <ixion/address.hpp>
#include <ixion/formula_tokens.hpp>

#include <cstdint>

namespace xls {

class TFormatWorkbook;

// What a formula reads: the cells of the workbook as they stand during the recalculation.
class TFormulaCellSource {
 public:
  virtual ~TFormulaCellSource() = default;
  // The value of a cell (kind Empty for an empty cell); false when the cell is a formula whose
  // result is not known yet (it lies on a cycle): the formula reading it cannot be evaluated.
  virtual bool CellValue(const ixion::abs_address_t& pos, TSingleFormulaValue& value) const = 0;
  // The rows and columns of a sheet that hold cells: a range is read no further.
  virtual ixion::abs_range_t UsedRange(ixion::sheet_t sheet) const = 0;
  // The text of a string constant of a formula, by the engine's string id.
  virtual QString StringOf(std::uint32_t id) const = 0;
  virtual const TFormatWorkbook& Workbook() const = 0;
  virtual bool Dates1904() const = 0;
};

// Whether every operator and function of the tokens is one this evaluator knows; a formula
// with any other (a defined name, a table, an unknown function) keeps its saved result.
bool CanEvaluateFormula(const ixion::formula_tokens_t& tokens);

// Evaluates the formula of the cell at pos. False when it cannot be evaluated (a reference to a
// formula without a result yet, a form of expression this evaluator does not take): the cell
// keeps its saved result then.
bool EvaluateFormula(const ixion::formula_tokens_t& tokens, const ixion::abs_address_t& pos,
                     const TFormulaCellSource& cells, TSingleFormulaValue& result);

}  // namespace xls
