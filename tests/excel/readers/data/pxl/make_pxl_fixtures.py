#!/usr/bin/python3
"""Writes the Pocket Excel (.pxl) fixtures of the workbook reader tests.

Run from anywhere: /usr/bin/python3 make_pxl_fixtures.py. A Pocket Excel file is a bare
stream of records: one type byte, a payload whose size the type and the file's version fix
(SIZES below), and for some types a text or formula bytes whose length the payload gives.
Version 1 files (BOF version 9) store texts one byte per character (US-ASCII), version 2
files (270) as UTF-16LE.

Next to every file that opens, NAME.expected holds the delimited text the reader must give
for its active sheet (comma separated, CR LF lines), written from the values below, so the
test compares the reader with what the file was made of.
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Type: (payload size in version 1, in version 2).
SIZES = {
    0x01: (5, 5), 0x03: (13, 13), 0x04: (7, 7), 0x05: (7, 7), 0x06: (16, 16), 0x07: (2, 2),
    0x08: (8, 8), 0x09: (4, 4), 0x0A: (0, 0), 0x18: (5, 7), 0x1D: (9, 9), 0x1E: (1, 1),
    0x25: (4, 4), 0x2F: (14, 14), 0x31: (15, 15), 0x3D: (4, 4), 0x3E: (3, 5), 0x41: (9, 9),
    0x42: (2, 2), 0x55: (6, 6), 0x7D: (6, 9), 0x85: (2, 2), 0x8C: (4, 4), 0xE0: (22, 22),
}

# A statement: date serial, payee, amount.
ROWS = [(45306.0, "Coffee shop", -4.5), (45307.0, "Salary March", 2500.0),
        (45308.0, "Grocery", -40.25), (45309.0, "Rent", -1234.56)]
ROWS_V2 = [(45306.0, "Caf\u00e9 Z\u00fcrich", -4.5), (45307.0, "Salary March", 2500.0),
           (45308.0, "\u0141\u00f3d\u017a market", -40.25), (45309.0, "Rent \u20ac", -1234.56)]


class Pxl:
    def __init__(self, version):
        self.version = version
        self.out = b""

    def text(self, s):
        return s.encode("ascii") if self.version == 1 else s.encode("utf-16-le")

    def rec(self, rtype, payload=b"", follows=b""):
        size = SIZES[rtype][0 if self.version == 1 else 1]
        assert len(payload) == size, (hex(rtype), len(payload), size)
        self.out += bytes([rtype]) + payload + follows

    def bof(self, substream):
        self.rec(0x09, struct.pack("<HH", 9 if self.version == 1 else 270, substream))

    def eof(self):
        self.rec(0x0A)

    def font(self, name, colour=0):
        # The BIFF8 FONT fields (height, options, colour, weight, escapement, underline,
        # family, character set, reserved) and the name's length.
        payload = struct.pack("<HHBBHHBBBB", 200, 0, colour, 0, 400, 0, 0, 0, 0, 0)
        self.rec(0x31, payload + bytes([len(name)]), self.text(name))

    def format(self, text):
        self.rec(0x1E, bytes([len(text)]), self.text(text))

    def xf(self, font, fmt, fill=255):
        p = bytearray(22)
        a = 2 if self.version == 1 else 0
        struct.pack_into("<H", p, 0, font)
        struct.pack_into("<H", p, 2 + a, fmt)
        p[10 + a] = 0x20  # bottom aligned
        p[14] = fill
        self.rec(0xE0, bytes(p))

    def boundsheet(self, name):
        self.rec(0x85, bytes([0, len(name)]), self.text(name))

    def window1(self, active):
        self.rec(0x3D, struct.pack("<HH", 0, active))

    def cell(self, row, col, xf):
        return struct.pack("<HBH", row, col, xf)

    def label(self, row, col, xf, s):
        self.rec(0x04, self.cell(row, col, xf) + struct.pack("<H", len(s)), self.text(s))

    def number(self, row, col, xf, value):
        self.rec(0x03, self.cell(row, col, xf) + struct.pack("<d", value))

    def formula_number(self, row, col, xf, value, tokens=b"\x1e\x01\x00"):
        self.rec(0x06, self.cell(row, col, xf) + struct.pack("<dBH", value, 0, len(tokens)), tokens)

    def formula_text(self, row, col, xf, s, tokens=b"\x17\x00\x00"):
        result = bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF])
        self.rec(0x06, self.cell(row, col, xf) + result + struct.pack("<BH", 0, len(tokens)), tokens)
        count = bytes([len(s), 0]) if self.version == 1 else struct.pack("<H", len(s))
        self.rec(0x07, count, self.text(s))

    def row(self, row, height, xf=0):
        self.rec(0x08, struct.pack("<HHBBH", row, height, 0, 0, xf))

    def window2(self):
        self.rec(0x3E, bytes(3 if self.version == 1 else 5))


def amount(v):
    return "%.2f" % v


def iso(serial):
    import datetime
    d = datetime.date(1899, 12, 30) + datetime.timedelta(days=int(serial))
    return d.isoformat()


def ymd(serial):
    """The import road's short date, year first."""
    import datetime
    d = datetime.date(1899, 12, 30) + datetime.timedelta(days=int(serial))
    return "%04d/%02d/%02d" % (d.year, d.month, d.day)


def write(name, data, expected=None):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
    if expected is not None:
        with open(os.path.join(HERE, name + ".expected"), "wb") as f:
            f.write("".join(line + "\r\n" for line in expected).encode("utf-8"))


def globals_v1(p, sheets=("Sheet1",), active=0):
    p.bof(0x05)
    p.rec(0x42, struct.pack("<H", 1252))
    p.window1(active)
    p.font("Tahoma")
    p.font("Tahoma", 2)
    p.format("yyyy-mm-dd")  # 233
    p.format("0.00;-0.00")  # 234
    p.xf(0, 0)    # XF 0: General
    p.xf(0, 233)  # XF 1: the date
    p.xf(1, 234)  # XF 2: the amount
    p.xf(0, 1)    # XF 3: built-in 1 of Pocket Excel, "0.00"
    # A defined name: its text and its expression are read past.
    p.rec(0x18, struct.pack("<BHH", 4, 3, 0xFFFF), p.text("Data") + b"\x1e\x01\x00")
    for s in sheets:
        p.boundsheet(s)
    p.eof()


def statement_sheet(p, rows, date_xf=1, amount_xf=2, balance_xf=3, row_height=20):
    p.bof(0x10)
    p.rec(0x25, struct.pack("<HH", 0, 255))
    p.rec(0x55, bytes([0, 0, 0, 8, 0, 0]))
    if p.version == 1:
        p.rec(0x7D, struct.pack("<HHH", 1, 120, 0))
    else:
        p.rec(0x7D, struct.pack("<HHHHB", 1, 1, 4000, 0, 0))
    p.row(0, row_height)
    for col, text in enumerate(("Date", "Payee", "Amount", "Balance")):
        p.label(0, col, 0, text)
    balance = 0.0
    for i, (date, payee, value) in enumerate(rows, start=1):
        balance += value
        p.number(i, 0, date_xf, date)
        p.label(i, 1, 0, payee)
        p.number(i, 2, amount_xf, value)
        p.formula_number(i, 3, balance_xf, round(balance, 2))
    p.window2()
    p.rec(0x1D, struct.pack("<HBHBHB", 0, 0, 0, 0, 0, 0))
    p.eof()


def expected_statement(rows, date_text):
    lines = ["Date,Payee,Amount,Balance"]
    balance = 0.0
    for date, payee, value in rows:
        balance += value
        lines.append("%s,%s,%s,%s" % (date_text(date), payee, amount(value), amount(round(balance, 2))))
    return lines


def v1_statement():
    p = Pxl(1)
    globals_v1(p)
    statement_sheet(p, ROWS)
    return p.out


def v2_statement(sheets=("Statement",), active=0, second_rows=None):
    p = Pxl(2)
    p.bof(0x05)
    p.window1(active)
    p.font("Tahoma")
    p.font("Tahoma", 200)
    p.format("#,##0.00")  # 233, not used by a cell
    p.format("0.00")      # 234
    p.xf(0, 0)            # XF 0: General
    p.xf(0, 156)          # XF 1: built-in 156 of Pocket Excel, "m/d/yyyy"
    p.xf(1, 234, fill=4)  # XF 2: the amount, filled
    p.xf(0, 1)            # XF 3: built-in 1, "0.00"
    p.rec(0x18, struct.pack("<HBHH", 1, 4, 3, 0), p.text("Data") + b"\x1e\x01\x00")
    for s in sheets:
        p.boundsheet(s)
    p.rec(0x8C, struct.pack("<HH", 1, 1))
    p.eof()
    statement_sheet(p, ROWS_V2)
    if second_rows is not None:
        statement_sheet(p, second_rows)
    return p.out


def v2_text_formula():
    p = Pxl(2)
    p.bof(0x05)
    p.font("Tahoma")
    p.xf(0, 0)
    p.boundsheet("Texts")
    p.eof()
    p.bof(0x10)
    p.label(0, 0, 0, "Payee")
    p.formula_text(1, 0, 0, "Stra\u00dfe \u65e5\u672c")
    p.rec(0x05, p.cell(2, 0, 0) + bytes([1, 0]))  # TRUE
    p.rec(0x01, p.cell(3, 0, 0))
    p.label(4, 0, 0, "x" * 5000)  # longer than one BIFF8 record holds
    p.eof()
    return p.out


def main():
    write("statement-v1.pxl", v1_statement(), expected_statement(ROWS, iso))
    # Dates in "m/d/yyyy" are written year first, as the import road writes every date whose
    # day and month are numbers before the year.
    write("statement-v2.pxl", v2_statement(), expected_statement(ROWS_V2, ymd))
    second = [(45337.0, "Salary February", 2500.0), (45338.0, "Books", -19.99)]
    write("two-sheets.pxl", v2_statement(("January", "February"), 1, second),
          expected_statement(second, ymd))
    write("text-formula.pxl", v2_text_formula(),
          ["Payee", "Stra\u00dfe \u65e5\u672c", "TRUE", "", "x" * 5000])

    # Damaged and refused files.
    p = Pxl(1)
    p.bof(0x05)
    p.rec(0x2F, bytes(14))
    p.out += b"\xff\xff\xff"  # never read: the password stops the load first
    write("filepass.pxl", p.out)
    p = Pxl(1)
    p.bof(0x05)
    p.out += b"\x77" + bytes(8)
    write("unknown-type.pxl", p.out)
    # Version word 8 and a worksheet BOF first: no Pocket Excel file.
    write("version-8.pxl", b"\x09\x08\x00\x05\x00" + v1_statement()[5:])
    write("sheet-bof-first.pxl", b"\x09\x09\x00\x10\x00" + v1_statement()[5:])
    whole = v1_statement()
    # Cut inside the first NUMBER of the sheet.
    cut = whole.index(bytes([0x03, 1, 0, 0]))
    write("truncated.pxl", whole[:cut + 6])


if __name__ == "__main__":
    main()
