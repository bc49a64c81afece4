#!/usr/bin/python3
"""Makes the workbooks of the recalculation tests: statements written as Python writers write
them, with formulas, fullCalcOnLoad="1" and no saved results, so only a recalculation shows the
balances. One workbook adds saved results to a few formula cells, to show which results a
recalculation keeps.

The statements of the class are saved by the two common Python writers: openpyxl, which saves
a formula with no result, and XlsxWriter, which saves 0 for it (its C library, libxlsxwriter,
through ctypes: the same writer, the same files). They use what such statements use: running
balances, ROUND of amounts, dates built with DATE, YEAR, MONTH and DAY, IF with AND, OR and NOT,
ABS, MOD, TEXT, VLOOKUP into another sheet, references to other sheets and error values.
recalc_test.cpp holds every cell of these workbooks to what gnumeric's ssconvert --recalc computes.

Run with /usr/bin/python3 (Debian's openpyxl) from this folder.
"""

import ctypes
import ctypes.util
import datetime
import re
import zipfile

import openpyxl


def workbook(title):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = title
    return wb, ws


def save_asking_for_recalculation(wb, path):
    wb.calculation.fullCalcOnLoad = True
    wb.save(path)


def statement(path, title, rows, balance_first):
    wb, ws = workbook(title)
    ws.append(["Date", "Description", "Amount", "Balance"])
    for i, (day, text, amount) in enumerate(rows, start=2):
        ws.cell(row=i, column=1, value=day).number_format = "yyyy-mm-dd"
        ws.cell(row=i, column=2, value=text)
        ws.cell(row=i, column=3, value=amount)
        ws.cell(row=i, column=4, value=balance_first if i == 2 else "=D%d+C%d" % (i - 1, i))
    save_asking_for_recalculation(wb, path)


def functions(path):
    """Cross-sheet references, the common functions and errors as values."""
    wb, ws = workbook("Summary")
    data = wb.create_sheet("Data 2024")
    data.append(["Amount", "Kind"])
    for amount, kind in [(100.5, "credit"), (-40.25, "debit"), (-10, "debit")]:
        data.append([amount, kind])
    rows = [
        ("Total", "=SUM('Data 2024'!A2:A4)"),
        ("Average", "=AVERAGE('Data 2024'!A2:A4)"),
        ("Sign", '=IF(B1>0,"in credit","overdrawn")'),
        ("Joined", '=A1&": "&B1'),
        ("Concatenated", '=CONCATENATE("Kind ",\'Data 2024\'!B3)'),
        ("Left", '=LEFT(\'Data 2024\'!B2,3)'),
        ("Length", "=LEN('Data 2024'!B2)"),
        ("Whole", "=INT(B1)"),
        ("Product", "=B1*2-1"),
        ("Power", "=2^10"),
        ("Divided by zero", "=B1/0"),
        ("Text as number", '=\'Data 2024\'!B2+1'),
        ("Positive", "=B1>0"),
        ("Next day", "=DATE_CELL+1"),
    ]
    for i, (label, formula) in enumerate(rows, start=1):
        ws.cell(row=i, column=1, value=label)
        ws.cell(row=i, column=2, value=formula.replace("DATE_CELL", "C%d" % i))
    last = len(rows)
    ws.cell(row=last, column=3, value=datetime.date(2024, 2, 28)).number_format = "yyyy-mm-dd"
    ws.cell(row=last, column=2).number_format = "yyyy-mm-dd"
    save_asking_for_recalculation(wb, path)


def kept(path):
    """Formulas that cannot be evaluated keep the result saved with them."""
    wb, ws = workbook("Sheet1")
    ws.append(["Amount", 12.345])
    ws.append(["Rounded", "=ROUND(B1,2)"])
    ws.append(["Twice rounded", "=B2*2"])
    ws.append(["Unknown", "=_xlfn.XLOOKUP(1,B1:B2,B1:B2)"])
    ws.append(["Never saved", "=ROUND(B1,1)"])
    ws.append(["Added", "=B1+1"])
    ws.append(["Cycle", "=B8+1"])
    ws.append(["Cycle back", "=B7+1"])
    save_asking_for_recalculation(wb, path)
    saved = {"B2": "12.35", "B3": "0", "B4": "7", "B6": "999", "B7": "5", "B8": "6"}
    with zipfile.ZipFile(path) as z:
        parts = {n: z.read(n) for n in z.namelist()}
    sheet = parts["xl/worksheets/sheet1.xml"].decode()
    for ref, value in saved.items():
        # openpyxl writes an empty v after each formula: the saved result goes into it.
        sheet, n = re.subn(r'(<c r="%s"[^>]*><f>.*?</f>)<v></v>' % ref, r"\1<v>%s</v>" % value, sheet)
        assert n == 1, ref
    parts["xl/worksheets/sheet1.xml"] = sheet.encode()
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for n, body in parts.items():
            z.writestr(n, body)


class LibXlsxWriter:
    """XlsxWriter's C library, the calls a statement needs."""

    def __init__(self, path):
        lib = ctypes.CDLL(ctypes.util.find_library("xlsxwriter") or "libxlsxwriter.so.4")
        vp, cp, u32, u16 = ctypes.c_void_p, ctypes.c_char_p, ctypes.c_uint32, ctypes.c_uint16
        for name, args, res in [
            ("workbook_new", [cp], vp), ("workbook_add_worksheet", [vp, cp], vp),
            ("workbook_add_format", [vp], vp), ("format_set_num_format", [vp, cp], None),
            ("worksheet_write_number", [vp, u32, u16, ctypes.c_double, vp], ctypes.c_int),
            ("worksheet_write_string", [vp, u32, u16, cp, vp], ctypes.c_int),
            ("worksheet_write_formula", [vp, u32, u16, cp, vp], ctypes.c_int),
            ("workbook_close", [vp], ctypes.c_int)]:
            f = getattr(lib, name)
            f.argtypes, f.restype = args, res
        self.lib = lib
        self.wb = lib.workbook_new(path.encode())
        self.formats = {}

    def sheet(self, name):
        return self.lib.workbook_add_worksheet(self.wb, name.encode())

    def format(self, num_format):
        if num_format not in self.formats:
            f = self.lib.workbook_add_format(self.wb)
            self.lib.format_set_num_format(f, num_format.encode())
            self.formats[num_format] = f
        return self.formats[num_format]

    def write(self, ws, ref, value, num_format=None):
        m = re.fullmatch(r"([A-Z]+)(\d+)", ref)
        col = 0
        for ch in m.group(1):
            col = col * 26 + ord(ch) - 64
        row, col = int(m.group(2)) - 1, col - 1
        fmt = self.format(num_format) if num_format else None
        if isinstance(value, str) and value.startswith("="):
            rc = self.lib.worksheet_write_formula(ws, row, col, value.encode(), fmt)
        elif isinstance(value, str):
            rc = self.lib.worksheet_write_string(ws, row, col, value.encode(), fmt)
        else:
            rc = self.lib.worksheet_write_number(ws, row, col, float(value), fmt)
        assert rc == 0, (ref, value, rc)

    def close(self):
        assert self.lib.workbook_close(self.wb) == 0


def card_statement_xlsxwriter(path):
    """A card statement as XlsxWriter saves it: every formula with the result 0. Dates made by
    DATE, net amounts by ROUND, debit and credit columns by IF and ABS, a running balance from
    an opening balance on another sheet, categories by VLOOKUP into a sheet of payees (one not
    there: #N/A), the month by TEXT and weekend days by MOD."""
    w = LibXlsxWriter(path)
    ws = w.sheet("Statement")
    payees = w.sheet("Payees")
    summary = w.sheet("Summary")
    w.write(summary, "A1", "Opening balance")
    w.write(summary, "B1", 250.4)
    w.write(summary, "A2", "Closing balance")
    w.write(summary, "B2", "=Statement!J8")
    for i, (payee, category) in enumerate([("Grocer", "Food"), ("Fuel Stop", "Car"),
                                           ("Salary", "Income"), ("Cinema", "Leisure")], start=1):
        w.write(payees, "A%d" % i, payee)
        w.write(payees, "B%d" % i, category)
    for col, title in zip("ABCDEFGHIJK", ["Date", "Description", "Amount", "Net of VAT", "Debit",
                                          "Credit", "Category", "Month", "Weekend", "Balance",
                                          "Check"]):
        w.write(ws, col + "1", title)
    rows = [(3, "Grocer", -45.678), (4, "Salary", 2100), (9, "Fuel Stop", -60.555),
            (10, "Cinema", -12.5), (16, "Bookshop", -19.99), (23, "Grocer", -102.345),
            (31, "Fuel Stop", -0.005)]
    for r, (day, text, amount) in enumerate(rows, start=2):
        w.write(ws, "A%d" % r, "=DATE(2024,3,%d)" % day, "dd/mm/yyyy")
        w.write(ws, "B%d" % r, text)
        w.write(ws, "C%d" % r, amount)
        w.write(ws, "D%d" % r, "=ROUND(C%d/1.19,2)" % r, "0.00")
        w.write(ws, "E%d" % r, '=IF(C%d<0,ABS(ROUND(C%d,2)),"")' % (r, r))
        w.write(ws, "F%d" % r, '=IF(C%d>=0,ROUND(C%d,2),"")' % (r, r))
        w.write(ws, "G%d" % r, "=VLOOKUP(B%d,Payees!$A$1:$B$4,2,FALSE)" % r)
        w.write(ws, "H%d" % r, '=TEXT(A%d,"mmm yyyy")' % r)
        w.write(ws, "I%d" % r, '=IF(OR(MOD(A%d,7)=0,MOD(A%d,7)=1),"yes","no")' % (r, r))
        prev = "Summary!B1" if r == 2 else "J%d" % (r - 1)
        w.write(ws, "J%d" % r, "=ROUND(%s+C%d,2)" % (prev, r), "#,##0.00")
        w.write(ws, "K%d" % r, '=IF(AND(E%d<>"",E%d>50,NOT(G%d="Car")),"review","")' % (r, r, r))
    w.close()


def kontoauszug_openpyxl(path):
    """A German statement as openpyxl saves it: no results. The value date is built from the
    booking date with YEAR, MONTH and DAY, the amount is quantity times price rounded, the
    balance runs from the opening balance on another sheet, and the category is looked up in a
    sorted table of amounts (VLOOKUP's approximate match); one row divides by zero."""
    wb, ws = workbook("Buchungen")
    rates = wb.create_sheet("Kategorien")
    start = wb.create_sheet("Anfang")
    start["A1"], start["B1"] = "Anfangssaldo", 1000
    for i, (lower, name) in enumerate([(-100000, "groß"), (-100, "mittel"), (-10, "klein"),
                                       (0, "Eingang")], start=1):
        rates.cell(row=i, column=1, value=lower)
        rates.cell(row=i, column=2, value=name)
    ws.append(["Buchungstag", "Valuta", "Verwendungszweck", "Menge", "Preis", "Betrag", "Saldo",
               "Größe", "Monat", "Anteil"])
    rows = [(datetime.date(2024, 1, 30), "Miete Januar", 1, -850), (datetime.date(2024, 2, 2), "Strom", 1, -64.335),
            (datetime.date(2024, 2, 28), "Heizöl", 300, -0.8765), (datetime.date(2024, 2, 29), "Gehalt", 1, 3200.1),
            (datetime.date(2024, 12, 31), "Zinsen", 1, 0.125), (datetime.date(2024, 3, 1), "Kaffee", 0, 2.5)]
    for r, (day, text, qty, price) in enumerate(rows, start=2):
        ws.cell(row=r, column=1, value=day).number_format = "dd.mm.yyyy"
        ws.cell(row=r, column=2, value="=DATE(YEAR(A%d),MONTH(A%d),DAY(A%d)+2)" % (r, r, r)).number_format = "dd.mm.yyyy"
        ws.cell(row=r, column=3, value=text)
        ws.cell(row=r, column=4, value=qty)
        ws.cell(row=r, column=5, value=price)
        ws.cell(row=r, column=6, value="=ROUND(D%d*E%d,2)" % (r, r)).number_format = "#,##0.00"
        prev = "Anfang!B1" if r == 2 else "G%d" % (r - 1)
        ws.cell(row=r, column=7, value="=%s+F%d" % (prev, r)).number_format = "#,##0.00"
        ws.cell(row=r, column=8, value="=VLOOKUP(F%d,Kategorien!$A$1:$B$4,2)" % r)
        ws.cell(row=r, column=9, value="=MONTH(B%d)&\"/\"&YEAR(B%d)" % (r, r))
        ws.cell(row=r, column=10, value="=ROUND(F%d/D%d,4)" % (r, r))
    save_asking_for_recalculation(wb, path)


def releve_openpyxl(path):
    """A French card statement as openpyxl saves it, with debit and credit columns: the balance
    is the previous one plus credit minus debit (empty cells count 0), the month comes from
    TEXT, the label is joined with CONCATENATE and UPPER, an error value typed into a cell
    passes into the formulas that read it, and IFERROR mends one of them."""
    wb, ws = workbook("Relevé")
    ws.append(["Date opération", "Libellé", "Débit", "Crédit", "Solde", "Mois", "Contrôle", "Code"])
    ws["E1"] = "Solde"
    rows = [(datetime.date(2024, 5, 2), "carte boulangerie", 3.8, None),
            (datetime.date(2024, 5, 3), "virement reçu", None, 1500),
            (datetime.date(2024, 5, 6), "prélèvement edf", 78.45, None),
            (datetime.date(2024, 5, 7), "retrait dab", "#N/A", None),
            (datetime.date(2024, 5, 31), "frais", 2.5, None)]
    for r, (day, text, debit, credit) in enumerate(rows, start=2):
        ws.cell(row=r, column=1, value=day).number_format = "dd/mm/yyyy"
        ws.cell(row=r, column=2, value=text)
        if debit == "#N/A":
            ws.cell(row=r, column=3).value = "#N/A"
            ws.cell(row=r, column=3).data_type = "e"
        elif debit is not None:
            ws.cell(row=r, column=3, value=debit)
        if credit is not None:
            ws.cell(row=r, column=4, value=credit)
        prev = "0" if r == 2 else "E%d" % (r - 1)
        ws.cell(row=r, column=5, value="=IFERROR(ROUND(%s+D%d-C%d,2),%s)" % (prev, r, r, prev))
        ws.cell(row=r, column=6, value='=TEXT(A%d,"mm/yyyy")' % r)
        ws.cell(row=r, column=7, value='=IF(ISNUMBER(C%d),IF(C%d>50,"élevé","normal"),IF(ISBLANK(C%d),"crédit",C%d))' % (r, r, r, r))
        ws.cell(row=r, column=8, value='=CONCATENATE(UPPER(LEFT(B%d,1)),MID(B%d,2,20)," ",TEXT(DAY(A%d),"00"))' % (r, r, r))
    last = len(rows) + 1
    ws.cell(row=last + 1, column=2, value="Total débit")
    ws.cell(row=last + 1, column=3, value="=SUMIF(C2:C%d,\">0\")" % last)
    ws.cell(row=last + 2, column=2, value="Nombre")
    ws.cell(row=last + 2, column=3, value="=COUNT(C2:C%d)" % last)
    ws.cell(row=last + 3, column=2, value="Moyenne")
    ws.cell(row=last + 3, column=3, value="=AVERAGE(C2:C%d)" % last)
    save_asking_for_recalculation(wb, path)


def semantics(path):
    """One formula a row, each held to gnumeric's result: the operators' order and their
    conversions, comparisons across kinds, the rounding functions on both sides of a half,
    dates over the ends of months and years, TEXT's formats, the lookups exact and
    approximate, criteria, and errors passing through."""
    wb, ws = workbook("Cases")
    data = wb.create_sheet("Data")
    values = [12.345, -7.5, "12", "abc", True, None, "#N/A", 0, "  two  spaces  ", 45350.75]
    for i, v in enumerate(values, start=1):
        c = data.cell(row=i, column=1)
        if v == "#N/A":
            c.value = v
            c.data_type = "e"
        elif v is not None:
            c.value = v
    table = [(0, "none"), (10, "small"), (100, "medium"), (1000, "large")]
    for i, (k, name) in enumerate(table, start=1):
        data.cell(row=i, column=3, value=k)
        data.cell(row=i, column=4, value=name)
    formulas = [
        "-2^2", "2^3^2", '"x"&0.1+0.2', '"a"="A"', '"a"<"b"', "1<\"a\"", '"z"<TRUE', "Data!A1>Data!A2",
        "Data!A3+1", "Data!A4+1", "Data!A5+1", "Data!A6+1", "Data!A6&\"/\"", "Data!A7+1", "1/3&\"\"",
        "SUM(Data!A1:A10)", "SUM(Data!A3,Data!A5)", "COUNT(Data!A1:A10)", "COUNTA(Data!A1:A10)",
        "AVERAGE(Data!A1:A2)", "MIN(Data!A1:A2)", "MAX(Data!A1:A2,3)", "PRODUCT(Data!A1:A2)",
        "ROUND(12.345,2)", "ROUND(-12.345,2)", "ROUND(1234.5,-2)", "ROUNDUP(-1.234,1)", "ROUNDDOWN(-1.299,1)",
        "ROUND(0.5,0)", "ROUND(Data!A1,-1)", "TRUNC(-2.789,2)", "INT(-2.5)", "ABS(-3)", "SIGN(-0.1)",
        "SQRT(-1)", "POWER(2,-1)", "MOD(-7,3)", "MOD(7,-3)", "MOD(5.5,2)", "MOD(1,0)",
        "IF(Data!A2<0,\"neg\")", "IF(Data!A1>0,,1)", "IF(Data!A4,1,2)", "IF(\"TRUE\",1,2)",
        "AND(Data!A1:A2)", "AND(Data!A1:A10)", "OR(Data!A8,Data!A6)", "NOT(Data!A8)", "AND(Data!A4:A4)",
        "IFERROR(Data!A7,\"none\")", "IFERROR(1/0,\"div\")", "ISERROR(Data!A7)", "ISNA(1/0)",
        "ISBLANK(Data!A6)", "ISNUMBER(Data!A3)", "ISTEXT(Data!A3)", "NA()",
        "DATE(2024,13,1)", "DATE(2024,3,0)", "DATE(2024,0,1)", "DATE(99,1,1)", "DATE(2024,2,29)+1",
        "YEAR(Data!A10)", "MONTH(Data!A10)", "DAY(Data!A10)", "DAY(60)", "MONTH(1)",
        'TEXT(Data!A1,"0.0")', 'TEXT(Data!A10,"yyyy-mm-dd")', 'TEXT(-1234.5,"#,##0.00")', 'TEXT(0.25,"0%")',
        'TEXT(Data!A10,"dddd d mmmm")', 'TEXT("12","0.00")', 'TEXT("abc","0")',
        'CONCATENATE("a",1,TRUE)', "LEFT(Data!A4)", "RIGHT(Data!A4,2)", "MID(Data!A4,2,5)", "MID(Data!A4,9,1)",
        "LEN(Data!A9)", "UPPER(\"straße\")", "LOWER(\"ÉTÉ\")", "TRIM(Data!A9)", "VALUE(\" 12.5 \")",
        "VALUE(\"x\")", "VLOOKUP(50,Data!C1:D4,2)", "VLOOKUP(5000,Data!C1:D4,2,TRUE)", "VLOOKUP(-1,Data!C1:D4,2)",
        "VLOOKUP(100,Data!C1:D4,2,FALSE)", "VLOOKUP(\"MEDIUM\",Data!D1:D4,1,FALSE)", "VLOOKUP(10,Data!C1:D4,3,FALSE)",
        "VLOOKUP(10,Data!C1:D4,0,FALSE)", "HLOOKUP(10,Data!C1:D4,1,FALSE)", "INDEX(Data!C1:D4,3,2)",
        "INDEX(Data!C1:C4,2)", "INDEX(Data!C1:D4,5,1)", "MATCH(100,Data!C1:C4,0)", "MATCH(150,Data!C1:C4)",
        "MATCH(\"LARGE\",Data!D1:D4,0)", "MATCH(5,Data!C1:C4,0)", 'SUMIF(Data!C1:C4,">=100")',
        'SUMIF(Data!D1:D4,"small",Data!C1:C4)', 'COUNTIF(Data!A1:A10,"<>abc")', 'COUNTIF(Data!C1:C4,10)',
        'COUNTIF(Data!D1:D4,"MEDIUM")', "SUM(Data!C:C)", "COUNTA(Data!D:D)",
    ]
    for i, f in enumerate(formulas, start=1):
        ws.cell(row=i, column=1, value=f)
        ws.cell(row=i, column=2, value="=" + f)
    save_asking_for_recalculation(wb, path)


def deep_formulas(path):
    """A statement whose balances are formulas nested or chained past what Excel itself accepts
    (64 levels, 8,192 characters): 5,000 parentheses, 3,000 terms, 10,000 signs, 3,000 nested
    ROUNDs. They keep their saved results (none, so 0) and the rest of the statement converts."""
    wb, ws = workbook("Statement")
    ws.append(["Date", "Description", "Amount", "Balance"])
    for r in range(2, 6):
        ws.cell(row=r, column=1, value=datetime.date(2024, 1, r)).number_format = "yyyy-mm-dd"
        ws.cell(row=r, column=2, value="Row %d" % r)
        ws.cell(row=r, column=3, value=r * 10)
    ws["D2"] = "=" + "(" * 5000 + "C2" + ")" * 5000
    ws["D3"] = "=D2+" + "+".join(["C3"] * 3000)
    ws["D4"] = "=" + "-" * 10000 + "C4"
    ws["D5"] = "=" + "ROUND(" * 3000 + "C5" + ",2)" * 3000
    save_asking_for_recalculation(wb, path)


def dates_1904(path):
    """A statement of the 1904 date system (a Mac workbook): dates made by DATE and taken apart
    by YEAR, MONTH and DAY count from 1 January 1904."""
    from openpyxl.utils.datetime import CALENDAR_MAC_1904
    wb, ws = workbook("Statement")
    wb.epoch = CALENDAR_MAC_1904
    ws.append(["Date", "Description", "Amount", "Month end", "Year", "Month", "Day"])
    for r, (y, m, d, text, amount) in enumerate([(2024, 2, 27, "Rent", -700), (2023, 12, 31, "Fee", -1.5),
                                                 (1904, 1, 2, "Opening", 10)], start=2):
        ws.cell(row=r, column=1, value="=DATE(%d,%d,%d)" % (y, m, d)).number_format = "yyyy-mm-dd"
        ws.cell(row=r, column=2, value=text)
        ws.cell(row=r, column=3, value=amount)
        ws.cell(row=r, column=4, value="=DATE(YEAR(A%d),MONTH(A%d)+1,0)" % (r, r)).number_format = "yyyy-mm-dd"
        ws.cell(row=r, column=5, value="=YEAR(A%d)" % r)
        ws.cell(row=r, column=6, value="=MONTH(A%d)" % r)
        ws.cell(row=r, column=7, value="=DAY(D%d)" % r)
    save_asking_for_recalculation(wb, path)


def main():
    statement("balance-running.xlsx", "Statement",
              [(datetime.date(2024, 1, 2), "Opening deposit", 100),
               (datetime.date(2024, 1, 5), "Grocer", -40),
               (datetime.date(2024, 1, 9), "Refund", 12.5)], 100)
    statement("balance-kontoauszug.xlsx", "Umsätze",
              [(datetime.date(2023, 12, 30), "Gehalt", 2500),
               (datetime.date(2024, 1, 3), "Miete", -950.75),
               (datetime.date(2024, 1, 4), "Bäckerei", -3.2),
               (datetime.date(2024, 1, 6), "Überweisung", -120)], "=C2")
    functions("functions.xlsx")
    kept("kept-results.xlsx")
    card_statement_xlsxwriter("card-xlsxwriter.xlsx")
    kontoauszug_openpyxl("kontoauszug-dates.xlsx")
    releve_openpyxl("releve-carte.xlsx")
    semantics("semantics.xlsx")
    deep_formulas("deep-formulas.xlsx")
    dates_1904("dates-1904.xlsx")


if __name__ == "__main__":
    main()
