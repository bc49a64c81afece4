// The workbook library is opened at the first XLSX written (an export or a workbook save) instead of at every start.
// libxlsxwriter brings OpenSSL's libcrypto with it, whose symbol relocations outnumber the
// toolkit's own, so linking it made the dynamic linker's work at start-up more than double
// for a library few runs call. The program therefore does not link it: the functions the
// export calls are defined here, load the library by its name at their first call and
// forward to it. Without the library no workbook is made, and the export fails as for a
// folder it cannot write to.

#include <xlsxwriter.h>

#include <dlfcn.h>

namespace {

// The library's own functions, all of them or none.
struct TXlsxWriterLibrary {
  decltype(&::workbook_new) New = nullptr;
  decltype(&::workbook_add_worksheet) AddWorksheet = nullptr;
  decltype(&::workbook_add_format) AddFormat = nullptr;
  decltype(&::workbook_close) Close = nullptr;
  decltype(&::format_set_num_format) SetNumFormat = nullptr;
  decltype(&::worksheet_write_string) WriteString = nullptr;
  decltype(&::worksheet_write_number) WriteNumber = nullptr;
  decltype(&::worksheet_write_boolean) WriteBoolean = nullptr;
  decltype(&::worksheet_write_blank) WriteBlank = nullptr;
  decltype(&::worksheet_write_formula_str) WriteFormulaStr = nullptr;
  decltype(&::format_set_num_format_index) SetNumFormatIndex = nullptr;
  decltype(&::worksheet_activate) Activate = nullptr;
  decltype(&::worksheet_hide_zero) HideZero = nullptr;
  decltype(&::worksheet_set_row_opt) SetRowOpt = nullptr;
};

template <typename F>
bool Resolve(void* handle, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(handle, name));
  return f != nullptr;
}

const TXlsxWriterLibrary& Library() {
  static const TXlsxWriterLibrary library = [] {
    TXlsxWriterLibrary l;
    // Local binding: the library's calls among its own functions stay inside it.
    void* handle = dlopen(TALLYVANE_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return l;
    TXlsxWriterLibrary found;
    if (Resolve(handle, "workbook_new", found.New) && Resolve(handle, "workbook_add_worksheet", found.AddWorksheet) &&
        Resolve(handle, "workbook_add_format", found.AddFormat) && Resolve(handle, "workbook_close", found.Close) &&
        Resolve(handle, "format_set_num_format", found.SetNumFormat) &&
        Resolve(handle, "worksheet_write_string", found.WriteString) &&
        Resolve(handle, "worksheet_write_number", found.WriteNumber) &&
        Resolve(handle, "worksheet_write_boolean", found.WriteBoolean) &&
        Resolve(handle, "worksheet_write_blank", found.WriteBlank) &&
        Resolve(handle, "worksheet_write_formula_str", found.WriteFormulaStr) &&
        Resolve(handle, "format_set_num_format_index", found.SetNumFormatIndex) &&
        Resolve(handle, "worksheet_activate", found.Activate) && Resolve(handle, "worksheet_hide_zero", found.HideZero) &&
        Resolve(handle, "worksheet_set_row_opt", found.SetRowOpt))
      return found;
    return l;
  }();
  return library;
}

}  // namespace

// A workbook is only ever made through workbook_new, so the other functions see one only
// when the library is open. The program's exports leave these out, so the library's own
// calls among its functions never come back through here.
#define TALLYVANE_FORWARD __attribute__((visibility("hidden")))

TALLYVANE_FORWARD lxw_workbook* workbook_new(const char* filename) {
  const auto f = Library().New;
  return f ? f(filename) : nullptr;
}

TALLYVANE_FORWARD lxw_worksheet* workbook_add_worksheet(lxw_workbook* workbook, const char* sheetname) {
  return Library().AddWorksheet(workbook, sheetname);
}

TALLYVANE_FORWARD lxw_format* workbook_add_format(lxw_workbook* workbook) { return Library().AddFormat(workbook); }

TALLYVANE_FORWARD lxw_error workbook_close(lxw_workbook* workbook) { return Library().Close(workbook); }

TALLYVANE_FORWARD void format_set_num_format(lxw_format* format, const char* num_format) {
  Library().SetNumFormat(format, num_format);
}

TALLYVANE_FORWARD lxw_error worksheet_write_string(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col, const char* string,
                                 lxw_format* format) {
  return Library().WriteString(worksheet, row, col, string, format);
}

TALLYVANE_FORWARD lxw_error worksheet_write_number(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col, double number,
                                 lxw_format* format) {
  return Library().WriteNumber(worksheet, row, col, number, format);
}

TALLYVANE_FORWARD lxw_error worksheet_write_boolean(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col, int value,
                                                    lxw_format* format) {
  return Library().WriteBoolean(worksheet, row, col, value, format);
}

TALLYVANE_FORWARD lxw_error worksheet_write_blank(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col,
                                                  lxw_format* format) {
  return Library().WriteBlank(worksheet, row, col, format);
}

TALLYVANE_FORWARD lxw_error worksheet_write_formula_str(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col,
                                                        const char* formula, lxw_format* format, const char* result) {
  return Library().WriteFormulaStr(worksheet, row, col, formula, format, result);
}

TALLYVANE_FORWARD void format_set_num_format_index(lxw_format* format, uint8_t index) {
  Library().SetNumFormatIndex(format, index);
}

TALLYVANE_FORWARD void worksheet_activate(lxw_worksheet* worksheet) { Library().Activate(worksheet); }

TALLYVANE_FORWARD void worksheet_hide_zero(lxw_worksheet* worksheet) { Library().HideZero(worksheet); }

TALLYVANE_FORWARD lxw_error worksheet_set_row_opt(lxw_worksheet* worksheet, lxw_row_t row, double height,
                                                   lxw_format* format, lxw_row_col_options* options) {
  return Library().SetRowOpt(worksheet, row, height, format, options);
}
