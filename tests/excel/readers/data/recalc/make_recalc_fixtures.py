#!/usr/bin/python3
"""Makes the workbooks of the recalculation tests: statements written as Python writers write
them, with formulas, fullCalcOnLoad="1" and no saved results, so only a recalculation shows the
balances. One workbook adds saved results to a few formula cells, to show which results a
recalculation keeps.

Run with /usr/bin/python3 (Debian's openpyxl) from this folder. check_with_gnumeric() compares
the expected texts of recalc_test.cpp with gnumeric's ssconvert --recalc where it is installed.
"""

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
    """Formulas the engine cannot evaluate keep the result saved with them."""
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


if __name__ == "__main__":
    main()
