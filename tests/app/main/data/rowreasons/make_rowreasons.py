#!/usr/bin/env python3
"""Writes the statements whose rows do not all read: delimited files and workbooks in which
some rows lack a date or an amount, hold words or spreadsheet errors where the amount
belongs, or cells with references that name no cell; beside them the lines that are no
transactions at all (blank lines, notes, repeated titles, totals). Every name and amount is
made up. Run from anywhere: python3 tests/app/main/data/rowreasons/make_rowreasons.py"""

import os
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, text):
    with open(os.path.join(HERE, name), "w", encoding="utf-8", newline="") as f:
        f.write(text.replace("\n", "\r\n"))


# ---------------------------------------------------------------------- delimited text

# Rows that are transactions but do not read, each with the reason the list gives.
write("reasons.csv", """Date,Description,Amount
06/01/2025,CORNER COFFEE,-4.50
,UNDATED FEE,-2.00
06/03/2025,MYSTERY,abc
06/04/2025,NO AMOUNT GIVEN,
06/05/2025,PAYROLL,1500.00
99/99/2025,BAD DATE,-9.00
""")

# Lines that are no transactions: they are passed over without a word and the rest converts.
write("not-rows.csv", """Date,Description,Amount
06/01/2025,CORNER COFFEE,-4.50

Notes:,amounts in USD,
,Statement continues on the next page,
Date,Description,Amount
06/05/2025,PAYROLL,1500.00
,Total,1495.50
,Closing balance,2495.50
,,1495.50
""")

# Debit and credit columns: a word in the column a row does not use is no amount missing.
write("debit-credit.csv", """Date,Description,Debit,Credit
06/01/2025,CORNER COFFEE,4.50,N/A
06/02/2025,REFUND,N/A,3.00
06/03/2025,MYSTERY,abc,
""")

# A dinar account's export: amounts of three decimals and a whole one, written as given.
write("dinars.csv", """Date,Description,Amount,Balance
12/03/2025,SALARY TRANSFER,1250.500,2750.500
12/10/2025,SUPERMARKET,-45.125,2705.375
12/15/2025,ATM WITHDRAWAL,-100,2605.375
12/18/2025,MOBILE BILL,-12.750,2592.625
""")


# ---------------------------------------------------------------------- workbooks

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
CT = "application/vnd.openxmlformats-officedocument.spreadsheetml"


def text(ref, s):
    return f'<c r="{ref}" t="inlineStr"><is><t>{s}</t></is></c>'


def date(ref, serial):
    return f'<c r="{ref}" s="1"><v>{serial}</v></c>'


def number(ref, value):
    return f'<c r="{ref}" s="2"><v>{value}</v></c>'


def workbook(name, rows):
    """rows: lists of cell elements; row numbers follow the list."""
    body = "".join(f'<row r="{i + 1}">{"".join(cells)}</row>' for i, cells in enumerate(rows))
    sheet = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<worksheet xmlns="{MAIN}">'
             f'<sheetData>{body}</sheetData></worksheet>')
    styles = (f'<?xml version="1.0" encoding="UTF-8"?>\n<styleSheet xmlns="{MAIN}">'
              '<numFmts count="1"><numFmt numFmtId="164" formatCode="#,##0.00"/></numFmts>'
              '<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>'
              '<fills count="1"><fill><patternFill patternType="none"/></fill></fills>'
              '<borders count="1"><border/></borders>'
              '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
              '<cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>'
              '<xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>'
              '<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>'
              '</cellXfs></styleSheet>')
    with zipfile.ZipFile(os.path.join(HERE, name), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml",
                   '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                   '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   f'<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/>'
                   f'<Override PartName="/xl/workbook.xml" ContentType="{CT}.sheet.main+xml"/>'
                   f'<Override PartName="/xl/worksheets/sheet1.xml" ContentType="{CT}.worksheet+xml"/>'
                   f'<Override PartName="/xl/styles.xml" ContentType="{CT}.styles+xml"/></Types>')
        z.writestr("_rels/.rels", f'<?xml version="1.0" encoding="UTF-8"?>\n<Relationships xmlns="{PKG}">'
                   f'<Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/>'
                   '</Relationships>')
        z.writestr("xl/workbook.xml", f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                   f'<workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets>'
                   '<sheet name="Statement" sheetId="1" r:id="rId1"/></sheets></workbook>')
        z.writestr("xl/_rels/workbook.xml.rels", f'<?xml version="1.0" encoding="UTF-8"?>\n'
                   f'<Relationships xmlns="{PKG}">'
                   f'<Relationship Id="rId1" Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/>'
                   f'<Relationship Id="rId2" Type="{REL}/styles" Target="styles.xml"/></Relationships>')
        z.writestr("xl/worksheets/sheet1.xml", sheet)
        z.writestr("xl/styles.xml", styles)


HEADER = [text("A1", "Date"), text("B1", "Description"), text("C1", "Amount")]
JUNE_1 = 45809  # 2025-06-01


def entry(row, day, name, amount_cell):
    return [date(f"A{row}", JUNE_1 + day - 1), text(f"B{row}", name), amount_cell]


# Amount cells that hold no amount, and a date too large to show: each row is unreadable.
workbook("cell-values.xlsx", [
    HEADER,
    entry(2, 1, "CORNER COFFEE", number("C2", -4.5)),
    entry(3, 2, "DIVIDED BY ZERO", '<c r="C3" t="e"><f>1/0</f><v>#DIV/0!</v></c>'),
    entry(4, 3, "NEVER CALCULATED", '<c r="C4" s="2"><f>SUM(C2:C3)</f></c>'),
    entry(5, 4, "A BOOLEAN", '<c r="C5" t="b"><v>1</v></c>'),
    [date("A6", 99999999), text("B6", "FAR FUTURE"), number("C6", -7)],
    entry(7, 6, "PAYROLL", number("C7", 1500)),
])

# Cells whose reference names no cell of their row: they keep their place after the cell
# before them, so no amount lands on the date.
BAD_REFERENCES = ["A0", "A1048577", "A4294967297", "a4", "A1:B2"]
SHOPS = ["BAKERY", "BOOKSHOP", "FLORIST", "GROCER", "TAILOR"]
workbook("cell-references.xlsx", [HEADER] + [
    [date(f"A{i + 2}", JUNE_1 + i), text(f"B{i + 2}", SHOPS[i]),
     f'<c r="{ref}" s="2"><v>-{i + 1}</v></c>']
    for i, ref in enumerate(BAD_REFERENCES)
])
